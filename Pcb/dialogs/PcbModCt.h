// The cutout sheet (template 632): the cutout page (631) with the cutout's layer, then the
// geometry page. In the viewer it only shows: the layer is disabled, OK is hidden and Cancel
// closes with 0.
#pragma once

#include <cstdint>

#include "Pcb/objects/VPcbPolyObj.h"
#include "cmn/dialogs/MorvelPropertyPage.h"
#include "cmn/dialogs/MorvelPropertySheet.h"

class PolyCutout;

class PcbModifyPolyCutoutDlg : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 632;
    static constexpr uint32_t kFilterTitle = 14475;

    // The selected cutouts, merged into the cutout shown.
    PcbModifyPolyCutoutDlg(PolyCutout* cutout, const PolyCommonInfo& info,
                           plat::Window* parent = nullptr);
    // The block filter's cutout.
    explicit PcbModifyPolyCutoutDlg(PolyCutout* cutout, plat::Window* parent = nullptr);

    const PolyCommonInfo& GetInfo() const { return info_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    PolyCutout* cutout_;
    PolyCommonInfo info_;
};

class CutoutPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 631;
    static constexpr uint32_t kLayer = 2029;

    CutoutPage(MorvelPropertySheet* sheet, PolyCutout* cutout, const PolyCommonInfo& info);

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override { return true; }
    // The layer shown goes into the cutout.
    bool OnLeavePage() override;

private:
    PolyCutout* cutout_;
    PolyCommonInfo info_;
};
