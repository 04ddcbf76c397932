// The polygon cutout (kind 29, record 24 before the board polygon's records): an area cut out
// of the copper pours of its layer, drawn as its closed outline.
#pragma once

#include "Pcb/objects/VPcbPolyObj.h"

class PolyCutout : public VPcbPolyObj {
public:
    static constexpr uint8_t kRecordType = 24;

    PolyCutout();
    ~PolyCutout() override;

    // The outline grown by the distance, past the cutout's own outline (which is never grown);
    // the copper pours cut around it.
    bool GetGrownOutline(AppPoly& polygon, int32_t distance, int32_t layer) const;

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // A template layer of -1 matches any layer.
    void SelectIfMatching(const DrawObj* prototype) override;
    void SetFixed(uint8_t) override {}
    // The outline itself made counterclockwise, whatever the distance and style.
    bool GetOutline(AppPoly& polygon, int32_t distance, int32_t layer,
                    int32_t style) const override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    // Nothing goes to the channel.
    bool WriteExchange(int32_t flag, void* context) override { return true; }

protected:
    // The cutout sheet.
    int32_t RunPropertiesWindow(VPcbPolyObj& shown, const PolyCommonInfo& info,
                                bool selectionMode) override;
};
