// The design manager's inner report list.
#include "cmn/designmgr/DMVSubclassedListControl.h"

#include "cmn/designmgr/DMVListControl.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/KeybdMgr.h"
#include "cmn/view/AView.h"
#include "cmn/view/KeyInfo.h"
#include "gen/Assert.h"
#include "platform/framework/InputTap.h"
#include "platform/framework/Message.h"
#include "platform/resources/VirtualKeys.h"

// Lets the base list view handle each message, then adds what the owner and the current view need
// to know. Loss of focus is reported to the owner, and key messages go to OnKey. There the release
// of a navigation key hands the selection on, while a key press that stands for a listed command
// is sent to the current view.
DMVSubclassedListControl::DMVSubclassedListControl(DMVListControl* owner, uint32_t controlId)
    : plat::ListView(controlId, 0), owner_(owner) {
    ZASSERT(owner != nullptr);
}

bool DMVSubclassedListControl::IsNavigationKey(uint32_t key) {
    switch (static_cast<int32_t>(key)) {
        case plat::kKeyPageUp:
        case plat::kKeyPageDown:
        case plat::kKeyEnd:
        case plat::kKeyHome:
        case plat::kKeyUp:
        case plat::kKeyDown:
        case plat::kKeyAdd:
        case plat::kKeySubtract:
            return true;
        default:
            // Digits and letters have their upper-case character codes as key codes, so one range
            // covers both cases of a letter.
            return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
    }
}

bool DMVSubclassedListControl::IsViewShortcut(uint32_t command) {
    switch (command) {
        case 32928:
        case 32971:
        case 33083:
        case 33084:
        case 33085:
        case 33086:
        case 33087:
            return true;
        default:
            return false;
    }
}

bool DMVSubclassedListControl::IsSchematicViewShortcut(uint32_t command) {
    return command == 32888 || (command >= 32897 && command <= 32902);
}

int64_t DMVSubclassedListControl::HandleMessage(const plat::Message& message) {
    // The base list acts first, so the owner is called after the list has dealt with the key; its
    // result is returned whatever follows.
    const int64_t result = plat::ListView::HandleMessage(message);
    switch (message.id) {
        case plat::kMsgKillFocus:
            if (owner_ != nullptr) {
                owner_->NotifyOwnerOfFocusLoss();
            }
            break;
        case plat::kMsgKeyDown:
        case plat::kMsgKeyUp:
        case plat::kMsgSysKeyDown:
        case plat::kMsgSysKeyUp:
            OnKey(message);
            break;
        default:
            break;
    }
    return result;
}

void DMVSubclassedListControl::OnKey(const plat::Message& message) {
    const KeyInfo key{0, KeyInfo::ReadModifiers(), static_cast<uint32_t>(message.first & 0xFF),
                      1};
    if (message.id == plat::kMsgKeyUp) {
        // Waiting for the release means that a held arrow key, which repeats its key-down, reports
        // once at the end.
        if (!key.Test(KeyInfo::kCtrl) && IsNavigationKey(key.key)) {
            ZASSERT(owner_ != nullptr);
            if (owner_ != nullptr) {
                owner_->OnSelectionChanged();
            }
        }
    } else if (message.id == plat::kMsgKeyDown) {
        uint32_t command = 0;
        // The owner's option picks the set of commands: 32897 passes only with schematicShortcuts
        // on, 32928 only with it off. The view receives the key message itself, not the command
        // found.
        if (TheKeybdMgr != nullptr && TheKeybdMgr->LookupKeystroke(key, command) &&
            (owner_ != nullptr && owner_->GetOptions().schematicShortcuts
                 ? IsSchematicViewShortcut(command)
                 : IsViewShortcut(command)) &&
            CurrentView != nullptr) {
            CurrentView->Send(plat::kMsgKeyDown, message.first, message.second);
        }
    }
}
