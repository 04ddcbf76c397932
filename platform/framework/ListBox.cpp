// List boxes and check lists.
#include "platform/framework/ListBox.h"

#include <algorithm>

#include "platform/framework/ControlNotify.h"
#include "platform/framework/Input.h"

namespace plat {

bool ListBox::Show(int32_t showCommand) {
    const bool wasVisible = ItemControl::Show(showCommand);
    if (!wasVisible && IsShown()) {
        // Last: the parent may put another list in this one's place while it answers.
        RequestColour();
    }
    return wasVisible;
}

void ListBox::ItemInserted(int32_t index) {
    if (caret_ >= index) {
        ++caret_;
    }
}

void ListBox::ItemRemoved(int32_t index) {
    if (caret_ == index) {
        caret_ = -1;
    } else if (caret_ > index) {
        --caret_;
    }
    top_ = std::min(top_, std::max(0, Count() - 1));
}

void ListBox::ItemsCleared() {
    caret_ = -1;
    top_ = 0;
}

int32_t ListBox::SelectString(int32_t start, std::string_view prefix) {
    const int32_t found = FindString(start, prefix);
    if (found >= 0) {
        if (IsMultipleSelection()) {
            SetSel(found, true);
        } else {
            SetCurSel(found);
        }
    }
    return found;
}

bool ListBox::SetCurSel(int32_t index) {
    if (IsMultipleSelection()) {
        return false;
    }
    for (int32_t i = 0; i < Count(); ++i) {
        items_.At(i).selected = i == index;
    }
    NotifyChanged();
    if (!items_.Valid(index)) {
        return false;
    }
    caret_ = index;
    return true;
}

int32_t ListBox::CurSel() const {
    if (IsMultipleSelection()) {
        return caret_;
    }
    for (int32_t i = 0; i < Count(); ++i) {
        if (items_.At(i).selected) {
            return i;
        }
    }
    return -1;
}

bool ListBox::SetSel(int32_t index, bool select) {
    if (!IsMultipleSelection()) {
        return false;
    }
    if (index == -1) {
        return SelectRange(0, Count() - 1, select) || Count() == 0;
    }
    if (!items_.Valid(index)) {
        return false;
    }
    items_.At(index).selected = select;
    NotifyChanged();
    return true;
}

bool ListBox::SelectRange(int32_t first, int32_t last, bool select) {
    if (!IsMultipleSelection() || first > last || !items_.Valid(first)) {
        return false;
    }
    last = std::min(last, Count() - 1);
    for (int32_t i = first; i <= last; ++i) {
        items_.At(i).selected = select;
    }
    NotifyChanged();
    return true;
}

bool ListBox::IsSelected(int32_t index) const {
    return items_.Valid(index) && items_.At(index).selected;
}

int32_t ListBox::SelCount() const {
    return static_cast<int32_t>(SelectedItems().size());
}

std::vector<int32_t> ListBox::SelectedItems() const {
    std::vector<int32_t> selected;
    for (int32_t i = 0; i < Count(); ++i) {
        if (items_.At(i).selected) {
            selected.push_back(i);
        }
    }
    return selected;
}

bool ListBox::SetCaretIndex(int32_t index) {
    if (!items_.Valid(index)) {
        return false;
    }
    caret_ = index;
    return true;
}

bool ListBox::SetTopIndex(int32_t index) {
    if (!items_.Valid(index)) {
        return false;
    }
    top_ = index;
    NotifyChanged();
    return true;
}

Rect ListBox::ItemRect(int32_t index) const {
    if (!items_.Valid(index)) {
        return Rect{};
    }
    const int32_t top = (index - top_) * ItemHeight();
    return Rect{0, top, ClientRect().Width(), top + ItemHeight()};
}

void ListBox::Click(int32_t index) {
    if (!IsUsable() || !items_.Valid(index)) {
        return;
    }
    if (IsMultipleSelection()) {
        items_.At(index).selected = !items_.At(index).selected;
        caret_ = index;
        NotifyChanged();
    } else {
        SetCurSel(index);
    }
    Notify(kNotifyListSelChange);
}

void ListBox::DoubleClick(int32_t index) {
    if (!IsUsable() || !items_.Valid(index)) {
        return;
    }
    Click(index);
    Notify(kNotifyListDoubleClick);
}

void ListBox::OnFocusChanged(bool gained) {
    Notify(gained ? kNotifyListSetFocus : kNotifyListKillFocus);
}

int32_t CheckListBox::GetCheck(int32_t index) const {
    return items_.Valid(index) ? items_.At(index).check : 0;
}

bool CheckListBox::SetCheck(int32_t index, int32_t check) {
    if (!items_.Valid(index) || check < 0 || check > 2) {
        return false;
    }
    items_.At(index).check = check;
    NotifyChanged();
    return true;
}

void CheckListBox::ToggleCheck(int32_t index) {
    if (!IsUsable() || !items_.Valid(index)) {
        return;
    }
    SetCheck(index, GetCheck(index) == 0 ? 1 : 0);
    Notify(kNotifyCheckChange, index);
}

int64_t CheckListBox::DefaultMessage(const Message& message) {
    // The space bar toggles the caret item's box.
    if (message.id == kMsgChar && message.first == ' ') {
        ToggleCheck(CaretIndex());
        return 0;
    }
    return ListBox::DefaultMessage(message);
}

}  // namespace plat
