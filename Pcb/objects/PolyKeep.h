// The polygon keepout (kind 21, record 19 before the board polygon's records): an area other
// objects keep out of, on one layer or (layer 0) on all; drawn hatched.
#pragma once

#include "Pcb/objects/VPcbPolyObj.h"

class PolyKeepout : public VPcbPolyObj {
public:
    static constexpr uint8_t kRecordType = 19;
    // The exchange channel's item of keepouts.
    static constexpr int32_t kExchangeItem = 31;

    PolyKeepout();
    ~PolyKeepout() override;

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // A template layer of -1 matches any layer.
    void SelectIfMatching(const DrawObj* prototype) override;
    void SetFixed(uint8_t) override {}
    // The outline unchanged for styles 4 and 5; for any other style none (an empty polygon).
    bool GetOutline(AppPoly& polygon, int32_t distance, int32_t layer,
                    int32_t style) const override;
    // These test the outline grown by the distance, whatever GetOutline offers.
    bool IntersectsObject(int32_t distance, int32_t layer, const DrawObj* other) const override;
    bool IntersectsShape(int32_t distance, int32_t layer, const Shape* shape) const override;
    // A point on the grown outline's edge is outside.
    bool ContainsPointOnLayer(int32_t distance, int32_t layer,
                              const AppPoint& point) const override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    bool WriteExchange(int32_t flag, void* context) override;

protected:
    // The keepout sheet.
    int32_t RunPropertiesWindow(VPcbPolyObj& shown, const PolyCommonInfo& info,
                                bool selectionMode) override;

private:
    bool GrownOutline(AppPoly& polygon, int32_t distance, int32_t layer) const;
};

class DisplayMgrHooks;

// The colour that keepouts and cutouts take before their own: the given one, the selection
// colour, the highlight, the fixed colour where fixed objects show in it. False when none
// applies.
bool AreaStateColour(const DrawObj& obj, DisplayMgrHooks& display, bool useGiven,
                     plat::Colour given, plat::Colour& out);

// The exchange channel's layer code: 0 for all layers, else the layer number plus one.
int32_t ExchangeLayerCode(int32_t layer);
