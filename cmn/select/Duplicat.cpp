// The duplicate dialog.
#define ZASSERT_SOURCE "cmn/Duplicat"

#include "cmn/select/Duplicat.h"

#include "cmn/database/Design.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Asks for the counts and steps of a duplicate and remembers accepted answers, so that the next
// dialog can offer them. OnInitControls fills the fields from that memory or from defaults and
// notes the step texts it showed. Accept reads and checks the four fields, asks the selection tool
// whether the repeats stay inside the workspace, and only then writes the caller's results and the
// memory. A refused entry is reported and leaves the dialog open with the results untouched.
constexpr uint32_t kNotANumber = 5025;
constexpr uint32_t kRepeatOutside = 5028;
constexpr uint32_t kCountOutOfRange = 5029;
constexpr int32_t kDuplicateEditLimit = 20;
constexpr int32_t kCountTextLimit = 128;
constexpr int32_t kRawUnits = 4;

// A count of 0 or an empty step stands for nothing remembered; 0 is free for this because accepted
// counts start at 1.
struct Remembered {
    int32_t countX = 0;
    int32_t countY = 0;
    std::string stepX;
    std::string stepY;
};

// One instance, made on first use, is shared by all duplicate dialogs and lasts until the program
// ends or ForgetRemembered resets it.
Remembered& TheRemembered() {
    static Remembered remembered;
    return remembered;
}

// The first word of the text of the grid in use.
std::string GridStepText() {
    Design* design = CurrentDesign;
    std::string text;
    const GridMngr* grids = design != nullptr ? design->gridMngr : nullptr;
    const bool read = grids != nullptr && (grids->IsAbsoluteMode()
                                               ? grids->GetAbsoluteGridText(text)
                                               : grids->GetRelativeGridText(text));
    if (!read || text.empty()) {
        ZASSERT_FAILED();
        return std::string();
    }
    // Without a space find returns npos and substr keeps the whole text; "25 mil" would give "25".
    return text.substr(0, text.find(' '));
}

}  // namespace

DuplicateDlg::DuplicateDlg(int32_t* countX, int32_t* countY, int32_t* stepX, int32_t* stepY,
                           plat::Window* parent)
    : ADialog(kTemplateId, parent), countX_(countX), countY_(countY), stepX_(stepX), stepY_(stepY) {
    ZASSERT(countX != nullptr && countY != nullptr && stepX != nullptr && stepY != nullptr);
}

void DuplicateDlg::ForgetRemembered() {
    TheRemembered() = Remembered();
}

bool DuplicateDlg::OnInitControls() {
    for (uint32_t id : {kCountX, kCountY, kStepX, kStepY}) {
        EditLimitText(id, kDuplicateEditLimit);
    }
    const Remembered& remembered = TheRemembered();
    // With nothing remembered the dialog offers 2 by 1, stepping by the grid in x and by 0 in y.
    SetItemText(kCountX, remembered.countX != 0 ? std::to_string(remembered.countX) : "2");
    SetItemText(kCountY, remembered.countY != 0 ? std::to_string(remembered.countY) : "1");
    shownStepX_ = !remembered.stepX.empty() ? remembered.stepX : GridStepText();
    shownStepY_ = !remembered.stepY.empty() ? remembered.stepY : std::string("0");
    SetItemText(kStepX, shownStepX_);
    SetItemText(kStepY, shownStepY_);
    FocusItem(kCountX);
    return false;
}

bool DuplicateDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    switch (id) {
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

bool DuplicateDlg::ReadCount(uint32_t id, int32_t& count) {
    const std::string text = GetItemText(id).substr(0, kCountTextLimit);
    // Text that fails either test is reported as not a number, while a number outside 1 to
    // kMaxCount gets its own message below.
    if (!IsSignedInteger(text.c_str()) || !TextToUnits(text.c_str(), &count, kRawUnits)) {
        ErrorBox(kButtonsOk, kNotANumber, this);
        FocusItem(id);
        return false;
    }
    if (count < 1 || count > kMaxCount) {
        ErrorBox(kButtonsOk, kCountOutOfRange, this);
        FocusItem(id);
        return false;
    }
    return true;
}

// Zero and negative steps pass here; whether the repeats fit is judged in Accept, once both counts
// and steps are known.
bool DuplicateDlg::ReadStep(uint32_t id, int32_t& step) {
    const ConfigMgr* config = GetConfigMgr();
    const int32_t unit = config != nullptr ? config->m_nDisplayUnits : 0;
    // The converter refuses a length beyond the 32-bit range rather than wrapping it.
    if (!TextToUnits(GetItemText(id).substr(0, kCountTextLimit).c_str(), &step, unit)) {
        ErrorBox(kButtonsOk, kNotANumber, this);
        FocusItem(id);
        return false;
    }
    return true;
}

void DuplicateDlg::Accept() {
    int32_t countX = 0;
    int32_t countY = 0;
    int32_t stepX = 0;
    int32_t stepY = 0;
    // The fields are read into locals, and the first bad one stops the chain, so the user sees one
    // message at a time and the focus stays on that field.
    if (!ReadCount(kCountX, countX) || !ReadCount(kCountY, countY) || !ReadStep(kStepX, stepX) ||
        !ReadStep(kStepY, stepY)) {
        return;
    }
    SelectTool* tool = CurrentSelectTool();
    if (tool == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (!tool->IsStepInsideWorkspace(countX, countY, stepX, stepY)) {
        ErrorBox(kButtonsOk, kRepeatOutside, this);
        // The check covers both axes at once, so the focus goes to the x step whichever axis
        // leaves the workspace.
        FocusItem(kStepX);
        return;
    }
    *countX_ = countX;
    *countY_ = countY;
    *stepX_ = stepX;
    *stepY_ = stepY;
    Remembered& remembered = TheRemembered();
    remembered.countX = countX;
    remembered.countY = countY;
    // A step the user typed is kept as typed; one left as shown is not.
    if (GetItemText(kStepX) != shownStepX_) {
        // Keeping only typed text lets an untouched step follow the grid: accept a shown 25,
        // change the grid to 50, and the next dialog offers 50. Once a step has been typed, it is
        // offered instead of the grid's.
        remembered.stepX = GetItemText(kStepX);
    }
    if (GetItemText(kStepY) != shownStepY_) {
        remembered.stepY = GetItemText(kStepY);
    }
    EndModal(plat::kIdOk);
}
