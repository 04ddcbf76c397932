// The cutout sheet and its cutout page.
#define ZASSERT_SOURCE "Pcb/PcbModCt"
#include "Pcb/dialogs/PcbModCt.h"

#include <memory>

#include "Pcb/dialogs/ModKeep.h"
#include "Pcb/dialogs/PolyGeomPage.h"
#include "Pcb/objects/PolyCut.h"
#include "cmn/dialogs/TitleTipComboBox.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

// Shows one cutout on a sheet of two pages and carries the layer choice back to it. The
// constructor used fixes objectsMode, and the sheet's initialisation passes it on to the pages
// inside the record, so it must be set before they are made. The cutout page fills its layer combo
// on entry and applies it on leaving, both times with the same mode.
PcbModifyPolyCutoutDlg::PcbModifyPolyCutoutDlg(PolyCutout* cutout, const PolyCommonInfo& info,
                                               plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent), cutout_(cutout), info_(info) {
    ZASSERT(cutout != nullptr);
    info_.objectsMode = 1;
}

PcbModifyPolyCutoutDlg::PcbModifyPolyCutoutDlg(PolyCutout* cutout, plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent), cutout_(cutout) {
    ZASSERT(cutout != nullptr);
    // Starts from a default record, since this form has no selection to describe.
    info_ = PolyCommonInfo{};
    info_.objectsMode = 0;
}

bool PcbModifyPolyCutoutDlg::OnInitControls() {
    if (cutout_ == nullptr) {
        return false;
    }
    if (info_.objectsMode == 0) {
        SetTitle(LoadResString(kFilterTitle).c_str());
    }
    InitPageArea(kTabControlId, kPageAreaId);
    // The second page is not tried when the first cannot be added; either failure ends the
    // initialisation with false.
    if (!AddPage(CutoutPage::kTemplateId, std::make_unique<CutoutPage>(this, cutout_, info_)) ||
        !AddPage(PolygonGeomPage::kTemplateId,
                 std::make_unique<PolygonGeomPage>(this, cutout_, info_))) {
        ZASSERT_FAILED();
        return false;
    }
    const bool ok = MorvelPropertySheet::OnInitControls();
    ShowCloseButtonOnly();
    return ok;
}

bool PcbModifyPolyCutoutDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == plat::kIdCancel) {
        EndModal(0);
    }
    return MorvelPropertySheet::OnControlCommand(id, code, extra);
}

CutoutPage::CutoutPage(MorvelPropertySheet* sheet, PolyCutout* cutout, const PolyCommonInfo& info)
    : MorvelPropertyPage(sheet), cutout_(cutout), info_(info) {
    ZASSERT(cutout != nullptr);
}

bool CutoutPage::OnInitPage() {
    plat::Dialog* window = ItemHost();
    // Attached only when the control is not yet a TitleTipComboBox, so filling the page again does
    // not attach a second one.
    if (window != nullptr && dynamic_cast<TitleTipComboBox*>(window->GetControl(kLayer)) == nullptr) {
        TitleTipComboBox::Attach(*window, kLayer);
    }
    FillLayerCombo(*this, kLayer, *cutout_, info_.objectsMode != 0);
    // Disabled after the fill; the combo still holds the layer that OnLeavePage reads.
    EnableItem(kLayer, false);
    return true;
}

bool CutoutPage::OnLeavePage() {
    // A name no layer has leaves the layer as it was.
    ApplyLayerCombo(*this, kLayer, *cutout_, info_.objectsMode != 0);
    return true;
}
