// The grid options shared by both viewers' dialogs.
#define ZASSERT_SOURCE "cmn/GridOptn"

#include "cmn/view/GridOptionsDlg.h"

#include <string>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Runs the grid options dialog on a private copy of the design's grid manager, so that cancelling
// leaves the design's grids as they were. OnInitControls fills the copy and then the controls.
// Adding, deleting and selecting grids change the copy at once, whereas mode, visibility, type and
// origin stay in the controls until Apply reads them. Apply then copies everything back and marks
// the design modified if changed_ was set along the way.
constexpr uint32_t kBadGridOptionMessage = 5006;
constexpr uint32_t kGridReasonTooLong = 5010;
constexpr uint32_t kLastGridMessage = 5013;

}  // namespace

GridOptionsDlg::GridOptionsDlg(uint32_t templateId, GridMngr* designGrids, plat::Window* parent)
    : ADialog(templateId, parent), designGrids_(designGrids) {
    ZASSERT(designGrids_ != nullptr);
}

// The grid manager belongs to the design, so the pointer is only dropped, not deleted.
GridOptionsDlg::~GridOptionsDlg() {
    designGrids_ = nullptr;
}

bool GridOptionsDlg::OnInitControls() {
    EditLimitText(kGridTextId, kTextLimit);
    // Without a working copy the dialog has nothing to edit, so initialisation fails; the
    // assertion fires only for a missing manager, not for a failed copy.
    if (designGrids_ == nullptr || !designGrids_->CopyTo(working_)) {
        ZASSERT(designGrids_ != nullptr);
        return false;
    }
    const bool absolute = working_.IsAbsoluteMode();
    // The mode buttons must be set before FillGridList, which asks them, not the working copy,
    // which grid to select.
    CheckRadioButton(absolute ? kAbsoluteId : kRelativeId, kAbsoluteId, kRelativeId);
    EnableItem(kPromptOriginId, !absolute);
    CheckButton(kPromptOriginId, working_.IsPromptForOrigin());
    EnableOriginFields(!working_.IsPromptForOrigin());
    CheckButton(kVisibleId, working_.IsVisible());
    ShowTypeButtons(working_.IsVisible());
    FillGridList();

    std::string text;
    if (absolute ? working_.GetAbsoluteGridText(text) : working_.GetRelativeGridText(text)) {
        SetItemText(kGridTextId, text.c_str());
    }
    const AppPoint& origin = working_.GetRelativeOrigin();
    SetItemText(kOriginXId, UnitsToCString(origin.x, kUnitDisplay, true).c_str());
    SetItemText(kOriginYId, UnitsToCString(origin.y, kUnitDisplay, true).c_str());
    return true;
}

void GridOptionsDlg::ShowTypeButtons(bool visible) {
    EnableItem(kDotsId, visible);
    EnableItem(kLinesId, visible);
    // While the grid is hidden the choice of dots or lines is left as it was, and ReadControls
    // does not read it either.
    if (visible) {
        CheckRadioButton(working_.IsDotted() ? kDotsId : kLinesId, kDotsId, kLinesId);
    }
}

void GridOptionsDlg::EnableOriginFields(bool enable) {
    EnableItem(kOriginXId, enable);
    EnableItem(kOriginYId, enable);
}

void GridOptionsDlg::FillGridList() {
    ListReset(kGridListId);
    // Redrawing is held off while the list is rebuilt, and must be turned on again before the
    // early return below.
    SetItemRedraw(kGridListId, false);
    std::string text;
    for (bool more = working_.FormatFirstGrid(text); more; more = working_.FormatNextGrid(text)) {
        ListAddString(kGridListId, text.c_str(), nullptr);
    }
    SetItemRedraw(kGridListId, true);
    // A click on a mode button does not reach the working copy until OK, so the button is the
    // current truth here and in SelectModeGrid.
    const int32_t index =
        IsButtonChecked(kAbsoluteId) == 1 ? working_.GetAbsoluteGrid() : working_.GetRelativeGrid();
    // List rows and grid indices are the same numbers, so an index outside the list means the two
    // have come apart.
    if (index < 0 || index >= ListGetCount(kGridListId)) {
        ZASSERT_FAILED();
        return;
    }
    ListSetCurSel(kGridListId, index);
}

void GridOptionsDlg::SelectModeGrid(int32_t index) {
    if (IsButtonChecked(kAbsoluteId) == 1) {
        working_.SetAbsoluteGrid(index);
    } else {
        working_.SetRelativeGrid(index);
    }
}

void GridOptionsDlg::OnAddGrid() {
    std::string text = GetItemText(kGridTextId);
    if (text.size() > static_cast<size_t>(kTextLimit)) {
        const std::string reason = LoadResString(kGridReasonTooLong);
        ErrorBox(kButtonsOk, kBadGridOptionMessage, this, reason);
        FocusItem(kGridTextId);
        return;
    }
    // A grid text that fails validation ends the attempt with the working copy, the list and the
    // typed text unchanged.
    if (!working_.ValidateGridText(text, true)) {
        return;
    }
    GridMngr::Grid grid;
    int32_t index = -1;
    bool existed = false;
    // A grid that is already in the list counts as nothing to do: the selection stays where it is
    // and changed_ is not set.
    if (!working_.ParseGridText(text, grid, kUnitDisplay) ||
        !working_.FindOrAddGrid(grid, &index, &existed) || existed) {
        return;
    }
    // The new grid is selected before the refill, because FillGridList takes the row to highlight
    // from the working copy.
    SelectModeGrid(index);
    FillGridList();
    OnGridsChanged();
    // ReadControls does not compare the list of grids or the selected grid, so adding, deleting
    // and selecting must each record the change themselves.
    changed_ = 1;
    SetItemText(kGridTextId, text.c_str());
    FocusItem(kGridTextId);
}

void GridOptionsDlg::OnDeleteGrid() {
    int32_t index = -1;
    if (!ListGetCaret(kGridListId, &index)) {
        return;
    }
    if (working_.DeleteGrid(index)) {
        FillGridList();
        OnGridsChanged();
        changed_ = 1;
        return;
    }
    // A refused deletion is reported as the last grid, which has to stay.
    ErrorBox(kButtonsOk, kLastGridMessage, this);
    FocusItem(kGridTextId);
}

void GridOptionsDlg::OnGridSelected() {
    int32_t index = -1;
    // GetGrid is tested here because its result is dereferenced below to format the text.
    if (!ListGetCaret(kGridListId, &index) || working_.GetGrid(index) == nullptr) {
        return;
    }
    SelectModeGrid(index);
    SetItemText(kGridTextId, GridMngr::FormatGridString(*working_.GetGrid(index), false).c_str());
    changed_ = 1;
}

bool GridOptionsDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    switch (id) {
        case kGridListId:
            if (code == plat::kNotifyListSelChange) {
                OnGridSelected();
            } else if (code == plat::kNotifyListDoubleClick) {
                OnOk();
            }
            return true;
        case kAbsoluteId:
            // Each mode keeps its own selected grid, so switching modes moves the list selection.
            // Picking an origin applies to the relative grid alone, hence the checkbox is enabled
            // only there.
            ListSetCurSel(kGridListId, working_.GetAbsoluteGrid());
            EnableItem(kPromptOriginId, false);
            return true;
        case kRelativeId:
            ListSetCurSel(kGridListId, working_.GetRelativeGrid());
            EnableItem(kPromptOriginId, true);
            return true;
        case kPromptOriginId:
            // Typed coordinates and picking by click exclude each other, so the fields are
            // disabled while the box is checked.
            EnableOriginFields(IsButtonChecked(kPromptOriginId) != 1);
            return true;
        case kVisibleId:
            ShowTypeButtons(IsButtonChecked(kVisibleId) == 1);
            return true;
        case kAddId:
            OnAddGrid();
            return true;
        case kDeleteId:
            OnDeleteGrid();
            return true;
        case plat::kIdCancel:
            // The working copy is dropped without being copied back, and the caller gets 0 where
            // OnOk gives 1.
            EndModal(0);
            return true;
        case plat::kIdOk:
            OnOk();
            return true;
        default:
            return false;
    }
}

bool GridOptionsDlg::ReadTypedOrigin(AppPoint& origin) const {
    char x[kTextLimit + 1];
    char y[kTextLimit + 1];
    GetItemTextBuf(kOriginXId, x, sizeof x);
    GetItemTextBuf(kOriginYId, y, sizeof y);
    AppPoint typed;
    // Both coordinates must be present and readable. Otherwise origin is left untouched, so a
    // half-typed point cannot mix with the old one.
    if (x[0] == '\0' || y[0] == '\0' || !TextToUnits(x, &typed.x, ConfiguredDisplayUnit()) ||
        !TextToUnits(y, &typed.y, ConfiguredDisplayUnit())) {
        return false;
    }
    // The workspace test needs a design with a layer manager; without one the typed origin is
    // refused unless IsOriginFree lifts the rule.
    if (!IsOriginFree() &&
        (CurrentDesign == nullptr || CurrentDesign->layerMgr == nullptr ||
         !CurrentDesign->layerMgr->GetWorkspace().ContainsPoint(typed))) {
        return false;
    }
    origin = typed;
    return true;
}

bool GridOptionsDlg::ReadControls(GridMngr& grids) const {
    bool changed = false;
    const bool absolute = IsButtonChecked(kAbsoluteId) == 1;
    const bool visible = IsButtonChecked(kVisibleId) == 1;
    const bool prompt = IsButtonChecked(kPromptOriginId) == 1;
    // Values are compared with the design's manager, not with grids, because grids is normally the
    // working copy and is being overwritten here.
    changed |= absolute != designGrids_->IsAbsoluteMode();
    grids.SetAbsoluteMode(absolute);
    changed |= visible != designGrids_->IsVisible();
    grids.SetVisible(visible);
    if (visible) {
        const bool dotted = IsButtonChecked(kDotsId) == 1;
        changed |= dotted != designGrids_->IsDotted();
        grids.SetDotted(dotted);
    }
    changed |= prompt != designGrids_->IsPromptForOrigin();
    grids.SetPromptForOrigin(prompt);
    AppPoint origin;
    // With picking asked for, the typed fields are ignored. A refused origin is not reported:
    // grids keeps the one it had.
    if (!prompt && ReadTypedOrigin(origin)) {
        changed |= origin != designGrids_->GetRelativeOrigin();
        grids.SetOrigin(origin);
    }
    return changed;
}

void GridOptionsDlg::OnOk() {
    const bool applied = Apply();
    ZASSERT(applied);
    EndModal(1);
}

bool GridOptionsDlg::Apply() {
    if (designGrids_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // changed_ is only ever raised here, so an earlier add, delete or selection still counts when
    // the controls match the design.
    if (ReadControls(working_)) {
        changed_ = 1;
    }
    // This must follow ReadControls, which brings the checkbox and the mode into the working copy.
    if (working_.IsPromptForOrigin() && !working_.IsAbsoluteMode()) {
        // The design's manager waits for the click once the copy is back.
        working_.BeginPickOrigin();
    }
    if (changed_ != 0 && !IsOriginFree() && CurrentDesign != nullptr) {
        CurrentDesign->SetModified();
    }
    return working_.CopyTo(*designGrids_);
}
