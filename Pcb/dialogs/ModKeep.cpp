// The keepout windows and the shared layer choice of the keepout and cutout windows.
#define ZASSERT_SOURCE "Pcb/ModKeep"
#include "Pcb/dialogs/ModKeep.h"

#include <memory>
#include <string>

#include "Pcb/dialogs/PolyGeomPage.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/LineKeep.h"
#include "Pcb/objects/PolyKeep.h"
#include "cmn/dialogs/TitleTipComboBox.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Layer value of a keepout whose merged objects lie on different layers. It is non-zero, so it has
// to be tested before the check that tells a real layer from 0.
constexpr int16_t kMixedLayer = -1;
constexpr size_t kMaxLayerName = 30;

// The layer radio buttons and the combo box as the keepout's layer says: neither button for a
// mixed layer, "no layer" for 0, else "on layer" with the layer chosen.
void ShowKeepoutLayer(DialogItemHelpers& window, const DrawObj& keepout, bool selectionMode) {
    using C = KeepoutLayerControls;
    // Both buttons are cleared first because the branches below check at most one, so a mixed
    // layer leaves neither checked.
    window.CheckButton(C::kOnLayer, false);
    window.CheckButton(C::kNoLayer, false);
    if (keepout.GetLayer() == kMixedLayer) {
        window.EnableItem(C::kLayer, false);
    } else if (keepout.GetLayer() != 0) {
        window.CheckButton(C::kOnLayer, true);
        window.EnableItem(C::kLayer, true);
        FillLayerCombo(window, C::kLayer, keepout, selectionMode);
    } else {
        window.CheckButton(C::kNoLayer, true);
        window.EnableItem(C::kLayer, false);
    }
}

// The selected row; -1 for none.
int32_t ComboRow(const DialogItemHelpers& window, uint32_t id) {
    // Row 0 is a valid selection, so callers test for a negative result and not for zero.
    int32_t row = -1;
    return window.ComboGetCurSel(id, &row) ? row : -1;
}

// The cast tells whether the control is already a title tip combo box, so a second call for the
// same id attaches nothing.
void AttachTitleTipCombo(plat::Dialog* window, uint32_t id) {
    if (window != nullptr && dynamic_cast<TitleTipComboBox*>(window->GetControl(id)) == nullptr) {
        TitleTipComboBox::Attach(*window, id);
    }
}

}  // namespace

// Rows are not positions: disabled, missing and nameless layers are skipped. With position 2
// disabled, positions 1 and 3 give only two rows, so the row to select is the one ComboAddString
// reports.
bool FillLayerCombo(DialogItemHelpers& window, uint32_t comboId, const DrawObj& object,
                    bool selectionMode) {
    (void)selectionMode;
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return false;
    }
    window.ComboReset(comboId);
    // Stays -1 when the object's layer is mixed or was skipped below, and the combo box then shows
    // no selection.
    int32_t chosen = -1;
    for (int32_t position = 1; position <= layers->GetMaxPosition(); ++position) {
        const PcbLayer* layer = layers->LayerAtPosition(position);
        if (layer == nullptr || !layer->IsEnabled()) {
            continue;
        }
        const std::string name = layer->GetNameString().substr(0, kMaxLayerName);
        int32_t row = -1;
        if (name.empty() || !window.ComboAddString(comboId, name.c_str(), &row)) {
            continue;
        }
        if (layer->GetNumber() == object.GetLayer()) {
            chosen = row;
        }
    }
    window.ComboSetCurSel(comboId, chosen);
    return true;
}

// The inverse of FillLayerCombo: the selected text is looked up by name, since the rows carry no
// layer number. False means that a row was selected but the lookup failed, and the object is then
// unchanged.
bool ApplyLayerCombo(DialogItemHelpers& window, uint32_t comboId, DrawObj& object,
                     bool selectionMode) {
    // An empty selection counts as success. For an object on layer 5, selection mode keeps 5,
    // while filter mode stores -1.
    if (ComboRow(window, comboId) < 0) {
        if (!selectionMode) {
            object.SetLayer(kMixedLayer);
        }
        return true;
    }
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    const PcbLayer* layer =
        layers != nullptr ? layers->FindByName(window.ComboGetCurSelText(comboId)) : nullptr;
    if (layer == nullptr) {
        return false;
    }
    object.SetLayer(static_cast<int16_t>(layer->GetNumber()));
    return true;
}

// --- the line keepout dialog ---

ModifyLineKeepoutDlg::ModifyLineKeepoutDlg(LineKeepout* keepout, bool selectionMode,
                                           plat::Window* parent)
    : ADialog(kTemplateId, parent), keepout_(keepout), selectionMode_(selectionMode) {
    ZASSERT(keepout != nullptr);
}

bool ModifyLineKeepoutDlg::OnInitControls() {
    AttachTitleTipCombo(this, kLayer);
    if (keepout_ != nullptr) {
        ShowKeepoutLayer(*this, *keepout_, selectionMode_);
    }
    // Has to follow ShowKeepoutLayer, which enables the combo box for a keepout on a layer and
    // would undo this.
    for (const uint32_t id : {kOnLayer, kNoLayer, kLayer}) {
        EnableItem(id, false);
    }
    ShowCloseButtonOnly();
    return true;
}

// Each command is reported as handled, including ids not listed here. OK and Cancel both end the
// dialog with 0, so the result does not tell them apart.
bool ModifyLineKeepoutDlg::OnControlCommand(uint32_t id, int32_t, int64_t) {
    switch (id) {
        case plat::kIdOk:
        case plat::kIdCancel:
            EndModal(0);
            break;
        case kLayer:
            if (selectionMode_ && ComboRow(*this, kLayer) >= 0) {
                EnableItem(plat::kIdOk, true);
            }
            break;
        // The combo box is filled before its row is tested. In selection mode OK is disabled while
        // no row is selected, and the kLayer case enables it again once one is.
        case kOnLayer:
            EnableItem(kLayer, true);
            if (keepout_ != nullptr) {
                FillLayerCombo(*this, kLayer, *keepout_, selectionMode_);
            }
            if (selectionMode_ && ComboRow(*this, kLayer) < 0) {
                EnableItem(plat::kIdOk, false);
            }
            break;
        // Without a layer there is nothing left to choose, so the rows are dropped and OK needs no
        // selected row.
        case kNoLayer:
            ComboReset(kLayer);
            if (selectionMode_) {
                EnableItem(plat::kIdOk, true);
            }
            EnableItem(kLayer, false);
            break;
        default:
            break;
    }
    return true;
}

// --- the polygon keepout sheet ---

ModifyPolyKeepoutDlg::ModifyPolyKeepoutDlg(PolyKeepout* keepout, const PolyCommonInfo& info,
                                           plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent), keepout_(keepout), info_(info) {
    ZASSERT(keepout != nullptr);
    // Set on the sheet's own copy before the pages are made. KeepoutPage copies the info again, so
    // a later change here would not reach that page.
    info_.objectsMode = 1;
}

ModifyPolyKeepoutDlg::ModifyPolyKeepoutDlg(PolyKeepout* keepout, plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent), keepout_(keepout) {
    ZASSERT(keepout != nullptr);
    info_ = PolyCommonInfo{};
    info_.objectsMode = 0;
}

// A null keepout stops here, before a page exists, because KeepoutPage dereferences its pointer
// without a check of its own.
bool ModifyPolyKeepoutDlg::OnInitControls() {
    if (keepout_ == nullptr) {
        return false;
    }
    if (info_.objectsMode == 0) {
        SetTitle(LoadResString(kFilterTitle).c_str());
    }
    InitPageArea(kTabControlId, kPageAreaId);
    // The keepout page is added first and the geometry page second. If the first cannot be added,
    // the second is not even created.
    if (!AddPage(KeepoutPage::kTemplateId, std::make_unique<KeepoutPage>(this, keepout_, info_)) ||
        !AddPage(PolygonGeomPage::kTemplateId,
                 std::make_unique<PolygonGeomPage>(this, keepout_, info_))) {
        ZASSERT_FAILED();
        return false;
    }
    // The result is kept so that the buttons are set up even when the base class reports failure.
    const bool ok = MorvelPropertySheet::OnInitControls();
    ShowCloseButtonOnly();
    return ok;
}

// Cancel ends the sheet with 0 and, like the other commands, still goes on to the base class.
bool ModifyPolyKeepoutDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == plat::kIdCancel) {
        EndModal(0);
    }
    return MorvelPropertySheet::OnControlCommand(id, code, extra);
}

// --- the keepout page ---

KeepoutPage::KeepoutPage(MorvelPropertySheet* sheet, PolyKeepout* keepout,
                         const PolyCommonInfo& info)
    : MorvelPropertyPage(sheet), keepout_(keepout), info_(info) {
    ZASSERT(keepout != nullptr);
}

// Shows the layer first and disables the controls afterwards, since showing a keepout on a layer
// enables the combo box.
bool KeepoutPage::OnInitPage() {
    AttachTitleTipCombo(ItemHost(), kLayer);
    ShowKeepoutLayer(*this, *keepout_, SelectionMode());
    for (const uint32_t id : {kNoLayer, kOnLayer, kLayer}) {
        EnableItem(id, false);
    }
    return true;
}

// The same layer choice as in the line keepout dialog, but OK belongs to the sheet and is reached
// through GetSheet.
bool KeepoutPage::OnControlCommand(uint32_t id, int32_t, int64_t) {
    switch (id) {
        case kLayer:
            if (SelectionMode() && ComboRow(*this, kLayer) >= 0) {
                GetSheet()->EnableItem(plat::kIdOk, true);
            }
            break;
        case kOnLayer:
            EnableItem(kLayer, true);
            FillLayerCombo(*this, kLayer, *keepout_, SelectionMode());
            if (SelectionMode() && ComboRow(*this, kLayer) < 0) {
                GetSheet()->EnableItem(plat::kIdOk, false);
            }
            break;
        case kNoLayer:
            ComboReset(kLayer);
            EnableItem(kLayer, false);
            break;
        default:
            break;
    }
    return true;
}

// Reads the controls even though they are disabled, as they still hold what OnInitPage showed. A
// mixed keepout has neither button checked and no row selected, so its layer stays -1 in both
// modes. The page can be left whatever the layer lookup returns.
bool KeepoutPage::OnLeavePage() {
    if (IsButtonChecked(kNoLayer) != 0) {
        keepout_->SetLayer(0);
    } else {
        // A name no layer has leaves the layer as it was.
        ApplyLayerCombo(*this, kLayer, *keepout_, SelectionMode());
    }
    return true;
}
