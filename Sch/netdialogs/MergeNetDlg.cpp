// The merge-net dialog: the candidates' names in natural order, the first picked; a name is
// taken when it names a candidate or no net at all.
#define ZASSERT_SOURCE "Sch/MergeNetDlg"

#include "Sch/netdialogs/MergeNetDlg.h"

#include <algorithm>
#include <cstring>

#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Lets the user settle on one name for several nets or bus nets. The combo box is filled once,
// when the controls are set up; OK or a double click on a name then runs TakeName, which ends the
// dialog only if the name is accepted. The text is stored in chosenName before it is checked, so
// after a refusal followed by Cancel it still holds the refused text. Callers must therefore look
// at the dialog's result before they read the name.
constexpr int32_t kTitleLength = 80;
constexpr int32_t kNameBuffer = MergeNetDlg::kMaxName + 1;
// The kind of name checks of net names.
constexpr int32_t kNetNameKind = 4;
// The combo box notification of a double click.
constexpr int32_t kDoubleClick = 2;

}  // namespace

MergeNetDlg::MergeNetDlg(const std::vector<int32_t>* candidates, bool isBus,
                         plat::Window* parent)
    : ADialog(kTemplateId, parent), candidates(candidates), isBus(isBus) {}

// Returns the number of characters copied, without the terminator: "RESET" with length 4 gives
// "RES" and 3. With no name chosen the buffer is left untouched, not even terminated, so test for
// 0 before reading it.
int32_t MergeNetDlg::GetChosenName(char* buffer, int32_t length) const {
    if (buffer == nullptr || length < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    if (chosenName.empty()) {
        return 0;
    }
    const size_t copied = std::min(chosenName.size(), static_cast<size_t>(length - 1));
    std::memcpy(buffer, chosenName.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int32_t>(copied);
}

bool MergeNetDlg::OnInitControls() {
    MakeComboNaturalSorted(kNames);
    if (candidates == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    if (isBus) {
        SetItemTextById(kPrompt, kBusNetsPrompt);
    }
    SetTitle(LoadResString(isBus ? kBusNetsTitle : kNetsTitle).substr(0, kTitleLength).c_str());
    SchNetMgr* mgr = CurrentSchNetMgr();
    for (const int32_t id : *candidates) {
        char name[kNameBuffer] = {};
        const bool read = mgr != nullptr && (isBus ? mgr->GetBusNetName(id, name, kNameBuffer)
                                                   : mgr->GetNetName(id, name, kNameBuffer));
        // A candidate whose name can't be read is left out of the list and the others are still
        // offered. Without a net manager the list stays empty.
        if (!read) {
            ZASSERT_FAILED();
            continue;
        }
        ComboAddString(kNames, name, nullptr);
    }
    // The list is sorted, so index 0 is the first name in that order and not necessarily the first
    // candidate's.
    ComboSetCurSel(kNames, 0);
    return true;
}

void MergeNetDlg::TakeName() {
    // The cut at 100 lies above the limit of 30 on purpose: 45 typed characters stay 45 and are
    // refused below, where a cut at 30 would turn them into another name.
    chosenName = GetItemText(kNames).substr(0, kMaxTyped);
    // Upper case comes before the checks, so the validity test, the lookup and the caller all see
    // the same text.
    StrToUpper(chosenName.data());
    // A name longer than a net's name is refused as an invalid one, not cut.
    if (chosenName.empty() || chosenName.size() > static_cast<size_t>(kMaxName) ||
        !IsValidName(kNetNameKind, chosenName.c_str())) {
        ErrorBox(kButtonsOk, kInvalidName, this);
        return;
    }
    SchNetMgr* mgr = CurrentSchNetMgr();
    int32_t found = 0;
    if (mgr != nullptr && isBus) {
        if (BusNet* bus = mgr->FindBusNetByName(chosenName.c_str())) {
            found = bus->GetIndex();
        }
    } else if (mgr != nullptr) {
        // The qualified call runs SetMgr's own lookup, not an override of it.
        if (SetObj* net = mgr->SetMgr::FindByName(chosenName.c_str())) {
            found = net->GetIndex();
        }
    }
    // With candidates 4 and 7, the name of net 7 passes and that of net 9 is refused. A name
    // nobody has leaves found at 0 and passes as a new one.
    if (found != 0 && std::find(candidates->begin(), candidates->end(), found) ==
                          candidates->end()) {
        ErrorBox(kButtonsOk, kNameElsewhere, this);
        FocusControl(kNames);
        return;
    }
    EndModal(plat::kIdOk);
}

bool MergeNetDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == plat::kIdCancel) {
        EndModal(0);
        return true;
    }
    if (id == plat::kIdOk || (id == kNames && code == kDoubleClick)) {
        // TakeName reads the candidates without a null test, so this check has to stay in front of
        // it.
        if (candidates != nullptr) {
            TakeName();
        }
        return true;
    }
    return false;
}
