// The add-to-net dialog.
#include "cmn/rulesdialogs/AddToNetDialog.h"

#include "cmn/nets/Net.h"
#include "cmn/rulesdialogs/RuleOwners.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

// Fills a combo box with the names of the current nets and hands back the text it holds on OK. An
// accepted text is stored before the dialog ends with 1; Cancel ends it with kIdCancel and leaves
// the stored name as it was.
AddToNetDialog::AddToNetDialog(uint32_t titleId, plat::Window* parent)
    : ADialog(kTemplateId, parent), titleId_(titleId) {}

bool AddToNetDialog::OnInitControls() {
    SetTitle(LoadResString(titleId_).c_str());
    ComboReset(kNetBox);
    MakeComboNaturalSorted(kNetBox);
    bool any = false;
    for (Net* net : CurrentNets()) {
        ZASSERT(ComboAddString(kNetBox, net->GetNameString().c_str(), nullptr));
        any = true;
    }
    // An empty list has no row 0 to select, and the selection is asserted to succeed.
    if (any) {
        ZASSERT(ComboSetCurSel(kNetBox, 0));
    }
    return true;
}

bool AddToNetDialog::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == plat::kIdOk) {
        const std::string typed = GetItemText(kNetBox);
        // A net name holds at most 30 characters: a longer one is asked for again.
        if (static_cast<int32_t>(typed.size()) > kMaxName) {
            InfoBox(kButtonsOk, kMsgTooLong, this, kMaxName);
            FocusItem(kNetBox);
            return true;
        }
        // The text is kept as typed, so it may be empty or differ from the listed names.
        chosen_ = typed;
        EndModal(1);
        return true;
    }
    if (id == plat::kIdCancel) {
        EndModal(plat::kIdCancel);
    }
    return true;
}
