// Edit fields.
#include "platform/framework/EditControl.h"

#include <algorithm>

#include "platform/framework/ControlNotify.h"
#include "platform/framework/Input.h"

namespace plat {

// Holds the text, selection and modified flag of an edit field and tells program changes from user
// changes. SetText is the program's way in: it clears the flag and puts the caret at the start.
// Typing, backspace and replacing the whole text end in ReplaceSelection, which applies the limit,
// sets the flag and notifies. Read-only and disabled are checked by its callers, not by
// ReplaceSelection itself.
void EditControl::SetText(std::string text) {
    const bool changed = text != Text();
    Window::SetText(std::move(text));
    modified_ = false;
    selStart_ = selEnd_ = 0;
    if (changed) {
        Notify(kNotifyEditChange);
    }
}

void EditControl::SetSelection(int32_t start, int32_t end) {
    const int32_t length = static_cast<int32_t>(Text().size());
    if (start < 0) {
        selEnd_ = selStart_;
        return;
    }
    // With "hello", (2, -1) selects 2 to 5, and (3, 1) is put in order as 1 to 3.
    if (end < 0 || end > length) {
        end = length;
    }
    start = std::min(start, length);
    selStart_ = std::min(start, end);
    selEnd_ = std::max(start, end);
}

void EditControl::ReplaceSelection(const std::string& text) {
    std::string now = Text();
    const size_t start = std::min<size_t>(static_cast<size_t>(selStart_), now.size());
    const size_t end = std::min<size_t>(static_cast<size_t>(selEnd_), now.size());
    std::string insert = text;
    if (limit_ != 0) {
        // Room is the limit less the text that stays. With limit 5, "abcd" and 1 to 3 selected,
        // two characters stay and three fit, so "wxyz" gives "awxyd". The comparison keeps the
        // unsigned subtraction from wrapping when the kept text already exceeds the limit.
        const size_t room =
            limit_ > now.size() - (end - start) ? limit_ - (now.size() - (end - start)) : 0;
        insert.resize(std::min(insert.size(), room));
    }
    if (insert.empty() && start == end) {
        return;
    }
    now.replace(start, end - start, insert);
    selStart_ = selEnd_ = static_cast<int32_t>(start + insert.size());
    // The base version on purpose: this class's SetText would clear the modified flag and move the
    // caret to 0.
    Window::SetText(std::move(now));
    modified_ = true;
    Notify(kNotifyEditChange);
}

void EditControl::TypeText(std::string_view typed) {
    if (IsReadOnly() || !IsEnabled()) {
        return;
    }
    std::string text;
    for (char c : typed) {
        if (HasStyle(style::kNumber) && (c < '0' || c > '9')) {
            continue;
        }
        if (!HasStyle(style::kMultiLine) && (c == '\n' || c == '\r')) {
            continue;
        }
        text += HasStyle(style::kUpperCase) && c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    ReplaceSelection(text);
}

void EditControl::UserSetText(std::string_view text) {
    // Selecting everything first makes the new text replace the old, so the limit counts the new
    // text alone.
    SetSelection(0, -1);
    if (text.empty()) {
        if (!IsReadOnly() && IsEnabled()) {
            ReplaceSelection({});
        }
        return;
    }
    TypeText(text);
}

void EditControl::Backspace() {
    if (IsReadOnly() || !IsEnabled()) {
        return;
    }
    if (selStart_ == selEnd_ && selStart_ > 0) {
        // Without a selection, the character before the caret becomes one: "abc" with the caret at
        // 2 turns into "ac" with the caret at 1. At position 0 nothing is selected and
        // ReplaceSelection returns without notifying.
        --selStart_;
    }
    ReplaceSelection({});
}

void EditControl::OnFocusChanged(bool gained) {
    Notify(gained ? kNotifyEditSetFocus : kNotifyEditKillFocus);
}

int64_t EditControl::DefaultMessage(const Message& message) {
    if (message.id == kMsgChar) {
        if (message.first == static_cast<uint64_t>(kKeyBackspace)) {
            Backspace();
        } else if (message.first >= 0x20 && message.first < 0x100) {
            TypeText(std::string(1, static_cast<char>(message.first)));
        }
        return 0;
    }
    return Control::DefaultMessage(message);
}

}  // namespace plat
