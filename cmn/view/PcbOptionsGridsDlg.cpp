// The board's grid options dialog: the via grid, the grid option and the current tool's checks.
#include "cmn/view/PcbOptionsGridsDlg.h"

#include <array>
#include <string>

#include "cmn/shell/ErrorBx.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Shows the board's via grid and grid option beside the shared grid controls and checks the choice
// before it is applied. OnInitControls fills the controls from working_, and ReadControls goes the
// other way, into whichever GridMngr it is handed. OnOk reads into a scratch copy, lets RefusedBy
// judge that copy, and only then hands over to GridOptionsDlg. The values here are the message ids
// ErrorBox receives for a refusal.
constexpr uint32_t kActiveNotUniform = 57552;
constexpr uint32_t kViaNotUniform = 57553;
constexpr uint32_t kActiveOdd = 57554;
constexpr uint32_t kOriginOdd = 57555;
constexpr uint32_t kViaOdd = 57556;

// The option buttons by the option's value, and the range of their ids.
constexpr uint32_t kFirstOptionId = PcbOptionsGridsDlg::kOption0Id;
// The range follows the ids, not the option values: options 0, 1 and 2 have ids 3582, 3584 and
// 3583, so option 1 has the highest id and ends the group.
constexpr uint32_t kLastOptionId = PcbOptionsGridsDlg::kOption1Id;
constexpr std::array<uint32_t, 3> kOptionButtons = {
    PcbOptionsGridsDlg::kOption0Id, PcbOptionsGridsDlg::kOption1Id, PcbOptionsGridsDlg::kOption2Id};

}  // namespace

PcbOptionsGridsDlg::PcbOptionsGridsDlg(GridMngr* designGrids, bool acceptsSeveralSteps,
                                       bool acceptsOddSteps, uint32_t templateId,
                                       plat::Window* parent)
    : GridOptionsDlg(templateId, designGrids, parent),
      acceptsSeveralSteps_(acceptsSeveralSteps ? 1 : 0),
      acceptsOddSteps_(acceptsOddSteps ? 1 : 0) {}

bool PcbOptionsGridsDlg::OnInitControls() {
    if (!GridOptionsDlg::OnInitControls()) {
        return false;
    }
    const int32_t option = working_.GetGridOption();
    if (option >= 0 && option < static_cast<int32_t>(kOptionButtons.size())) {
        CheckRadioButton(kOptionButtons[option], kFirstOptionId, kLastOptionId);
    } else {
        ZASSERT_FAILED();
    }
    FillViaCombo();
    return true;
}

// Also runs from OnGridsChanged, so it empties the combo first. The via grid's index doubles as a
// combo position and relies on entries keeping the manager's order: with three grids, index 2
// selects the last entry, while index 3 asserts and selects none.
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

bool PcbOptionsGridsDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == kViaGridId) {
        if (code == plat::kNotifyComboSelChange) {
            changed_ = 1;
        }
        return true;
    }
    return GridOptionsDlg::OnControlCommand(id, code, extra);
}

bool PcbOptionsGridsDlg::ReadControls(GridMngr& grids) const {
    int32_t via = -1;
    if (ComboGetCurSel(kViaGridId, &via) && via >= 0) {
        grids.SetViaGrid(via);
    }
    bool changed = GridOptionsDlg::ReadControls(grids);
    const int32_t option = grids.GetGridOption();
    const bool known = option >= 0 && option < static_cast<int32_t>(kOptionButtons.size());
    // If the stored option's button is still checked, nothing is written. With option 0 stored and
    // button 3583 checked, the loop stops at 2, stores it and reports a change.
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

// Stops at the first failure, so one message appears even when several checks would fail.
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
    // The result is ignored because the checks must run even when nothing was changed.
    ReadControls(pending);
    if (const uint32_t refused = RefusedBy(pending); refused != 0) {
        ErrorBox(kButtonsOk, refused, this);
        return;
    }
    GridOptionsDlg::OnOk();
}
