// The align dialog.
#define ZASSERT_SOURCE "cmn/Align"

#include "cmn/select/Align.h"

#include <algorithm>
#include <string>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Turns the controls of the align dialog into five integers that belong to the caller. The command
// handler enables the distribute box and the spacing field to suit the chosen mode, and OK leads
// to Accept, which clears the results, sets one mode flag and, when distributing, reads and checks
// the spacing. A refused spacing leaves the dialog open after some results have been written, so
// they count only when the dialog ends with OK.
constexpr uint32_t kSpacingOutOfRange = 5359;
constexpr int32_t kEditLimit = 20;
// One more than the edit limit, and the buffer adds a byte for the terminator, so the 20
// characters the field takes fit whole.
constexpr int32_t kSpacingTextLimit = 21;

}  // namespace

AlignDlg::AlignDlg(int32_t* alignY, int32_t* alignX, int32_t* distribute, int32_t* step,
                   int32_t* snap)
    : ADialog(kTemplateId, nullptr),
      alignY_(alignY),
      alignX_(alignX),
      distribute_(distribute),
      step_(step),
      snap_(snap) {
    ZASSERT(alignY != nullptr && alignX != nullptr && distribute != nullptr && step != nullptr &&
            snap != nullptr);
}

void AlignDlg::EnableSpacing(bool enable) {
    EnableItem(kSpacing, enable);
    EnableItem(kSpacingLabel, enable);
}

bool AlignDlg::OnInitControls() {
    SelectTool* tool = CurrentSelectTool();
    const bool marker = tool != nullptr && tool->GetReferenceMarker().IsShown();
    if (marker) {
        CheckRadioButton(kOnY, kOnY, kSnap);
    } else {
        CheckRadioButton(kSnap, kOnY, kSnap);
        for (uint32_t id : {kOnY, kOnX, kDistribute}) {
            EnableItem(id, false);
        }
    }
    CheckButton(kDistribute, false);
    EditLimitText(kSpacing, kEditLimit);
    SetItemText(kSpacing, "");
    EnableSpacing(false);
    return true;
}

bool AlignDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    switch (id) {
        case kOnY:
        case kOnX:
            EnableItem(kDistribute, true);
            // Choosing snap disables the distribute box but does not uncheck it, so a return to y
            // or x has to take the state of the spacing field from the check mark.
            EnableSpacing(IsButtonChecked(kDistribute) == 1);
            return true;
        case kSnap:
            EnableItem(kDistribute, false);
            EnableSpacing(false);
            return true;
        case kDistribute:
            EnableSpacing(IsButtonChecked(kDistribute) == 1);
            return true;
        case plat::kIdOk:
            Accept();
            return true;
        case plat::kIdCancel:
            EndModal(plat::kIdCancel);
            return true;
        default:
            return false;
    }
}

void AlignDlg::Accept() {
    *alignY_ = 0;
    *alignX_ = 0;
    *distribute_ = 0;
    *step_ = 0;
    *snap_ = 0;
    // Snap is tested first and leaves at once: a distribute mark still checked from y or x would
    // otherwise set that result and demand a spacing the user can no longer edit.
    if (IsButtonChecked(kSnap) == 1) {
        *snap_ = 1;
        EndModal(plat::kIdOk);
        return;
    }
    if (IsButtonChecked(kOnY) == 1) {
        ZASSERT(*alignX_ == 0);
        *alignY_ = 1;
    } else if (IsButtonChecked(kOnX) == 1) {
        ZASSERT(*alignY_ == 0);
        *alignX_ = 1;
    }
    if (IsButtonChecked(kDistribute) == 1) {
        *distribute_ = 1;
        Design* design = CurrentDesign;
        const AppRect workspace = design != nullptr && design->layerMgr != nullptr
                                      ? design->layerMgr->GetWorkspace()
                                      : AppRect();
        // The shorter side of the workspace bounds the spacing, whichever axis is chosen: 30000 by
        // 20000 allows 0 to 20000, both ends included. The subtraction is done in 64 bits because
        // the difference of two 32-bit coordinates may not fit in 32.
        const int64_t limit =
            std::min<int64_t>(int64_t{workspace.right} - workspace.left,
                              int64_t{workspace.top} - workspace.bottom);
        const ConfigMgr* config = GetConfigMgr();
        const int32_t unit = config != nullptr ? config->m_nDisplayUnits : 0;
        char typed[kSpacingTextLimit + 1] = {};
        GetItemTextBuf(kSpacing, typed, sizeof typed);
        const std::string text = StrTrim(typed);
        int32_t spacing = 0;
        // The converter refuses a length beyond the 32-bit range rather than wrapping it.
        if (text.empty() || !TextToUnits(text.c_str(), &spacing, unit) || spacing < 0 ||
            spacing > limit) {
            char limitText[64] = {};
            // The converter takes a 32-bit value, so the limit is clamped first; a negative extent
            // is shown as 0.
            if (!UnitsToText(static_cast<int32_t>(std::clamp<int64_t>(limit, 0, INT32_MAX)),
                             limitText, sizeof limitText, unit, true)) {
                ZASSERT_FAILED();
            }
            ErrorBox(kButtonsOk, kSpacingOutOfRange, this, std::string("Spacing"), text,
                     std::string("0"), std::string(limitText));
            FocusItem(kSpacing);
            return;
        }
        *step_ = spacing;
    }
    EndModal(plat::kIdOk);
}
