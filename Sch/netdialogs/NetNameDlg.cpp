// The net-name dialog: a name of at most 30 characters, checked when OK is pressed.
#define ZASSERT_SOURCE "Sch/NetNameDlg"

#include "Sch/netdialogs/NetNameDlg.h"

#include <cstring>
#include <string>

#include "Sch/nets/SchNtMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"

namespace {

// Edits a single net or bus name directly in a buffer the caller owns. The text found there is
// shown first, and OK writes the field back into the same buffer before checking it, so the buffer
// must outlive the dialog and holds a valid name only when the dialog ended with kIdOk.
constexpr int32_t kNameTitleLength = 80;
constexpr int32_t kNameDlgNetNameKind = 4;

}  // namespace

NetNameDlg::NetNameDlg(char* name, int32_t length, bool isBus, bool cancelAllowed,
                       plat::Window* parent)
    : ADialog(kTemplateId, parent),
      name(name),
      length(length),
      isBus(isBus),
      cancelAllowed(cancelAllowed) {
    ZASSERT(name != nullptr && length >= 1);
}

bool NetNameDlg::OnInitControls() {
    AddToolTip(kName, isBus ? kBusTitle : kNetTitle);
    SetTitle(LoadResString(isBus ? kBusTitle : kNetTitle).substr(0, kNameTitleLength).c_str());
    EditLimitText(kName, kMaxName);
    if (!cancelAllowed) {
        ShowItem(plat::kIdCancel, false);
    }
    ZASSERT(CurrentSchNetMgr() != nullptr);
    if (name != nullptr && length >= 1) {
        // The length is bounded by the buffer, so a text that fills it without a terminator is not
        // read past its end.
        SetItemText(kName, std::string(name, strnlen(name, static_cast<size_t>(length))).c_str());
    }
    FocusControl(kName);
    return true;
}

bool NetNameDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == plat::kIdOk) {
        // Without a usable buffer there is nowhere to put the name: OK is swallowed and the dialog
        // stays open.
        if (name == nullptr || length < 1) {
            return true;
        }
        GetItemTextBuf(kName, name, length);
        if (IsValidName(kNameDlgNetNameKind, name)) {
            EndModal(plat::kIdOk);
        } else {
            ErrorBox(kButtonsOk, kInvalidName, this);
            FocusControl(kName);
        }
        return true;
    }
    if (id == plat::kIdCancel) {
        // A Cancel that is not allowed is still reported as handled, so it goes no further.
        if (cancelAllowed) {
            EndModal(0);
        }
        return true;
    }
    return false;
}
