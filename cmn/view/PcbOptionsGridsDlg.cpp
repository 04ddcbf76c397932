// The grid options dialog.
#include "cmn/view/PcbOptionsGridsDlg.h"

#include <array>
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

constexpr uint32_t kBadGridMessage = 5006;
constexpr uint32_t kReasonTooLong = 5010;
constexpr uint32_t kLastGridMessage = 5013;
constexpr uint32_t kActiveNotUniform = 57552;
constexpr uint32_t kViaNotUniform = 57553;
constexpr uint32_t kActiveOdd = 57554;
constexpr uint32_t kOriginOdd = 57555;
constexpr uint32_t kViaOdd = 57556;

// The option buttons by the option's value, and the range of their ids.
constexpr uint32_t kFirstOptionId = PcbOptionsGridsDlg::kOption0Id;
constexpr uint32_t kLastOptionId = PcbOptionsGridsDlg::kOption1Id;
constexpr std::array<uint32_t, 3> kOptionButtons = {
    PcbOptionsGridsDlg::kOption0Id, PcbOptionsGridsDlg::kOption1Id, PcbOptionsGridsDlg::kOption2Id};

}  // namespace

PcbOptionsGridsDlg::PcbOptionsGridsDlg(GridMngr* designGrids, bool acceptsSeveralSteps,
                                       bool acceptsOddSteps, uint32_t templateId,
                                       plat::Window* parent)
    : ADialog(templateId, parent),
      designGrids_(designGrids),
      acceptsSeveralSteps_(acceptsSeveralSteps ? 1 : 0),
      acceptsOddSteps_(acceptsOddSteps ? 1 : 0) {
    ZASSERT(designGrids_ != nullptr);
}

PcbOptionsGridsDlg::~PcbOptionsGridsDlg() {
    designGrids_ = nullptr;
}

bool PcbOptionsGridsDlg::OnInitControls() {
    EditLimitText(kGridTextId, kTextLimit);
    if (designGrids_ == nullptr || !designGrids_->CopyTo(working_)) {
        ZASSERT(designGrids_ != nullptr);
        return false;
    }
    const bool absolute = working_.IsAbsoluteMode();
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

    const int32_t option = working_.GetGridOption();
    if (option >= 0 && option < static_cast<int32_t>(kOptionButtons.size())) {
        CheckRadioButton(kOptionButtons[option], kFirstOptionId, kLastOptionId);
    } else {
        ZASSERT_FAILED();
    }
    FillViaCombo();
    return true;
}

void PcbOptionsGridsDlg::ShowTypeButtons(bool visible) {
    EnableItem(kDotsId, visible);
    EnableItem(kLinesId, visible);
    if (visible) {
        CheckRadioButton(working_.IsDotted() ? kDotsId : kLinesId, kDotsId, kLinesId);
    }
}

void PcbOptionsGridsDlg::EnableOriginFields(bool enable) {
    EnableItem(kOriginXId, enable);
    EnableItem(kOriginYId, enable);
}

void PcbOptionsGridsDlg::FillGridList() {
    ListReset(kGridListId);
    SetItemRedraw(kGridListId, false);
    std::string text;
    for (bool more = working_.FormatFirstGrid(text); more; more = working_.FormatNextGrid(text)) {
        ListAddString(kGridListId, text.c_str(), nullptr);
    }
    SetItemRedraw(kGridListId, true);
    const int32_t index =
        IsButtonChecked(kAbsoluteId) == 1 ? working_.GetAbsoluteGrid() : working_.GetRelativeGrid();
    if (index < 0 || index >= ListGetCount(kGridListId)) {
        ZASSERT_FAILED();
        return;
    }
    ListSetCurSel(kGridListId, index);
}

void PcbOptionsGridsDlg::FillViaCombo() {
    ComboReset(kViaGridId);
    std::string text;
    for (bool more = working_.FormatFirstGrid(text); more; more = working_.FormatNextGrid(text)) {
        ComboAddString(kViaGridId, text.c_str(), nullptr);
    }
    const int32_t index = working_.GetViaGrid();
    if (index < 0 || index >= ComboGetCount(kViaGridId)) {
        ZASSERT_FAILED();
        return;
    }
    ComboSetCurSel(kViaGridId, index);
}

void PcbOptionsGridsDlg::SelectModeGrid(int32_t index) {
    if (IsButtonChecked(kAbsoluteId) == 1) {
        working_.SetAbsoluteGrid(index);
    } else {
        working_.SetRelativeGrid(index);
    }
}

void PcbOptionsGridsDlg::OnAddGrid() {
    std::string text = GetItemText(kGridTextId);
    if (text.size() > static_cast<size_t>(kTextLimit)) {
        const std::string reason = LoadResString(kReasonTooLong);
        ErrorBox(kButtonsOk, kBadGridMessage, this, reason);
        FocusItem(kGridTextId);
        return;
    }
    if (!working_.ValidateGridText(text, true)) {
        return;
    }
    GridMngr::Grid grid;
    int32_t index = -1;
    bool existed = false;
    if (!working_.ParseGridText(text, grid, kUnitDisplay) ||
        !working_.FindOrAddGrid(grid, &index, &existed) || existed) {
        return;
    }
    SelectModeGrid(index);
    FillGridList();
    FillViaCombo();
    changed_ = 1;
    SetItemText(kGridTextId, text.c_str());
    FocusItem(kGridTextId);
}

void PcbOptionsGridsDlg::OnDeleteGrid() {
    int32_t index = -1;
    if (!ListGetCaret(kGridListId, &index)) {
        return;
    }
    if (working_.DeleteGrid(index)) {
        FillGridList();
        FillViaCombo();
        changed_ = 1;
        return;
    }
    ErrorBox(kButtonsOk, kLastGridMessage, this);
    FocusItem(kGridTextId);
}

void PcbOptionsGridsDlg::OnGridSelected() {
    int32_t index = -1;
    if (!ListGetCaret(kGridListId, &index) || working_.GetGrid(index) == nullptr) {
        return;
    }
    SelectModeGrid(index);
    SetItemText(kGridTextId, GridMngr::FormatGridString(*working_.GetGrid(index), false).c_str());
    changed_ = 1;
}

bool PcbOptionsGridsDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kGridListId:
            if (code == plat::kNotifyListSelChange) {
                OnGridSelected();
            } else if (code == plat::kNotifyListDoubleClick) {
                OnOk();
            }
            return true;
        case kAbsoluteId:
            ListSetCurSel(kGridListId, working_.GetAbsoluteGrid());
            EnableItem(kPromptOriginId, false);
            return true;
        case kRelativeId:
            ListSetCurSel(kGridListId, working_.GetRelativeGrid());
            EnableItem(kPromptOriginId, true);
            return true;
        case kPromptOriginId:
            EnableOriginFields(IsButtonChecked(kPromptOriginId) != 1);
            return true;
        case kVisibleId:
            ShowTypeButtons(IsButtonChecked(kVisibleId) == 1);
            return true;
        case kViaGridId:
            if (code == plat::kNotifyComboSelChange) {
                changed_ = 1;
            }
            return true;
        case kAddId:
            OnAddGrid();
            return true;
        case kDeleteId:
            OnDeleteGrid();
            return true;
        case plat::kIdCancel:
            EndModal(0);
            return true;
        case plat::kIdOk:
            OnOk();
            return true;
        default:
            return false;
    }
}

bool PcbOptionsGridsDlg::ReadTypedOrigin(AppPoint& origin) const {
    char x[kTextLimit + 1];
    char y[kTextLimit + 1];
    GetItemTextBuf(kOriginXId, x, sizeof x);
    GetItemTextBuf(kOriginYId, y, sizeof y);
    AppPoint typed;
    if (x[0] == '\0' || y[0] == '\0' || !TextToUnits(x, &typed.x, ConfiguredDisplayUnit()) ||
        !TextToUnits(y, &typed.y, ConfiguredDisplayUnit())) {
        return false;
    }
    if (CurrentDesign == nullptr || CurrentDesign->layerMgr == nullptr ||
        !CurrentDesign->layerMgr->GetWorkspace().ContainsPoint(typed)) {
        return false;
    }
    origin = typed;
    return true;
}

bool PcbOptionsGridsDlg::ReadControls(GridMngr& grids) const {
    bool changed = false;
    int32_t via = -1;
    if (ComboGetCurSel(kViaGridId, &via) && via >= 0) {
        grids.SetViaGrid(via);
    }
    const bool absolute = IsButtonChecked(kAbsoluteId) == 1;
    const bool visible = IsButtonChecked(kVisibleId) == 1;
    const bool prompt = IsButtonChecked(kPromptOriginId) == 1;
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
    if (!prompt && ReadTypedOrigin(origin)) {
        changed |= origin != designGrids_->GetRelativeOrigin();
        grids.SetOrigin(origin);
    }
    const int32_t option = grids.GetGridOption();
    const bool known = option >= 0 && option < static_cast<int32_t>(kOptionButtons.size());
    if (!known || IsButtonChecked(kOptionButtons[option]) != 1) {
        for (int32_t other = 0; other < static_cast<int32_t>(kOptionButtons.size()); ++other) {
            if (other != option && IsButtonChecked(kOptionButtons[other]) == 1) {
                grids.SetGridOption(other);
                changed = true;
                break;
            }
        }
    }
    return changed;
}

uint32_t PcbOptionsGridsDlg::RefusedBy(const GridMngr& grids) const {
    if (acceptsSeveralSteps_ == 0) {
        if (!grids.IsActiveGridUniform()) {
            return kActiveNotUniform;
        }
        if (!grids.IsViaGridUniform()) {
            return kViaNotUniform;
        }
    }
    if (acceptsOddSteps_ == 0) {
        if (!grids.AreActiveGridStepsEven()) {
            return kActiveOdd;
        }
        if (!grids.IsOriginEven()) {
            return kOriginOdd;
        }
        if (!grids.AreViaGridStepsEven()) {
            return kViaOdd;
        }
    }
    return 0;
}

void PcbOptionsGridsDlg::OnOk() {
    // The checks see the grids as OK would leave them: the mode and origin the dialog shows.
    GridMngr pending;
    if (!working_.CopyTo(pending)) {
        ZASSERT_FAILED();
        return;
    }
    ReadControls(pending);
    if (const uint32_t refused = RefusedBy(pending); refused != 0) {
        ErrorBox(kButtonsOk, refused, this);
        return;
    }
    const bool applied = Apply();
    ZASSERT(applied);
    EndModal(1);
}

bool PcbOptionsGridsDlg::Apply() {
    if (designGrids_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (ReadControls(working_)) {
        changed_ = 1;
    }
    if (working_.IsPromptForOrigin() && !working_.IsAbsoluteMode()) {
        // The design's manager waits for the click once the copy is back.
        working_.BeginPickOrigin();
    }
    if (changed_ != 0 && CurrentDesign != nullptr) {
        CurrentDesign->SetModified();
    }
    return working_.CopyTo(*designGrids_);
}
