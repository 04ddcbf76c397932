// List views.
#include "platform/framework/ListView.h"

#include <algorithm>

#include "platform/framework/ControlNotify.h"
#include "platform/framework/ItemList.h"

namespace plat {

int32_t ListView::InsertColumn(int32_t index, Column column) {
    index = std::clamp(index, 0, ColumnCount());
    columns_.insert(columns_.begin() + index, std::move(column));
    NotifyChanged();
    return index;
}

bool ListView::DeleteColumn(int32_t index) {
    if (index < 0 || index >= ColumnCount()) {
        return false;
    }
    columns_.erase(columns_.begin() + index);
    for (Item& item : items_) {
        if (index > 0 && static_cast<size_t>(index) < item.texts.size()) {
            item.texts.erase(item.texts.begin() + index);
        }
    }
    NotifyChanged();
    return true;
}

const ListView::Column* ListView::GetColumn(int32_t index) const {
    return index >= 0 && index < ColumnCount() ? &columns_[static_cast<size_t>(index)] : nullptr;
}

bool ListView::SetColumnWidth(int32_t index, int32_t width) {
    if (index < 0 || index >= ColumnCount()) {
        return false;
    }
    columns_[static_cast<size_t>(index)].width = width;
    NotifyChanged();
    return true;
}

int32_t ListView::InsertItem(int32_t index, std::string text) {
    index = std::clamp(index, 0, Count());
    Item item;
    item.texts.push_back(std::move(text));
    items_.insert(items_.begin() + index, std::move(item));
    if (editing_ >= index) {
        ++editing_;
    }
    NotifyChanged();
    return index;
}

bool ListView::DeleteItem(int32_t index) {
    if (!Valid(index)) {
        return false;
    }
    items_.erase(items_.begin() + index);
    top_ = std::min(top_, std::max(0, Count() - 1));
    // An edit follows its item; the edit of a deleted item is dropped.
    if (editing_ == index) {
        editing_ = -1;
    } else if (editing_ > index) {
        --editing_;
    }
    NotifyChanged();
    return true;
}

void ListView::DeleteAllItems() {
    items_.clear();
    top_ = 0;
    editing_ = -1;
    NotifyChanged();
}

std::string ListView::ItemText(int32_t item, int32_t subItem) const {
    if (!Valid(item) || subItem < 0) {
        return {};
    }
    const auto& texts = items_[static_cast<size_t>(item)].texts;
    return static_cast<size_t>(subItem) < texts.size() ? texts[static_cast<size_t>(subItem)]
                                                       : std::string();
}

bool ListView::SetItemText(int32_t item, int32_t subItem, std::string text) {
    // Sub-items beyond the columns have nowhere to show.
    if (!Valid(item) || subItem < 0 || (subItem > 0 && subItem >= ColumnCount())) {
        return false;
    }
    auto& texts = items_[static_cast<size_t>(item)].texts;
    if (texts.size() <= static_cast<size_t>(subItem)) {
        texts.resize(static_cast<size_t>(subItem) + 1);
    }
    texts[static_cast<size_t>(subItem)] = std::move(text);
    NotifyChanged();
    return true;
}

int64_t ListView::ItemData(int32_t item) const {
    return Valid(item) ? items_[static_cast<size_t>(item)].data : 0;
}

bool ListView::SetItemData(int32_t item, int64_t data) {
    if (!Valid(item)) {
        return false;
    }
    items_[static_cast<size_t>(item)].data = data;
    return true;
}

int32_t ListView::ItemIndent(int32_t item) const {
    return Valid(item) ? items_[static_cast<size_t>(item)].indent : 0;
}

bool ListView::SetItemIndent(int32_t item, int32_t indent) {
    if (!Valid(item)) {
        return false;
    }
    items_[static_cast<size_t>(item)].indent = indent;
    NotifyChanged();
    return true;
}

int32_t ListView::FindItem(int32_t start, std::string_view text, bool exact) const {
    for (int32_t i = std::max(start + 1, 0); i < Count(); ++i) {
        const std::string& item = items_[static_cast<size_t>(i)].texts[0];
        if (exact ? CompareNoCase(item, text) == 0
                  : item.size() >= text.size() &&
                        CompareNoCase(std::string_view(item).substr(0, text.size()), text) == 0) {
            return i;
        }
    }
    return -1;
}

bool ListView::IsSelected(int32_t item) const {
    return Valid(item) && items_[static_cast<size_t>(item)].selected;
}

bool ListView::SetSelected(int32_t item, bool selected) {
    if (!Valid(item)) {
        return false;
    }
    if (selected && HasStyle(style::kSingleSel)) {
        for (int32_t i = 0; i < Count(); ++i) {
            if (i != item && items_[static_cast<size_t>(i)].selected) {
                items_[static_cast<size_t>(i)].selected = false;
                Notify(kNotifyListViewItemChanged, i);
            }
        }
    }
    Item& target = items_[static_cast<size_t>(item)];
    if (target.selected != selected) {
        target.selected = selected;
        NotifyChanged();
        Notify(kNotifyListViewItemChanged, item);
    }
    return true;
}

bool ListView::IsChecked(int32_t item) const {
    return Valid(item) && items_[static_cast<size_t>(item)].checked;
}

bool ListView::SetChecked(int32_t item, bool checked) {
    if (!Valid(item)) {
        return false;
    }
    Item& target = items_[static_cast<size_t>(item)];
    if (target.checked != checked) {
        target.checked = checked;
        NotifyChanged();
        Notify(kNotifyListViewItemChanged, item);
    }
    return true;
}

int32_t ListView::SelectedCount() const {
    return static_cast<int32_t>(SelectedItems().size());
}

std::vector<int32_t> ListView::SelectedItems() const {
    std::vector<int32_t> selected;
    for (int32_t i = 0; i < Count(); ++i) {
        if (items_[static_cast<size_t>(i)].selected) {
            selected.push_back(i);
        }
    }
    return selected;
}

int32_t ListView::FocusedItem() const {
    for (int32_t i = 0; i < Count(); ++i) {
        if (items_[static_cast<size_t>(i)].focused) {
            return i;
        }
    }
    return -1;
}

bool ListView::SetFocused(int32_t item, bool focused) {
    if (!Valid(item)) {
        return false;
    }
    if (focused) {
        for (Item& other : items_) {
            other.focused = false;
        }
    }
    Item& target = items_[static_cast<size_t>(item)];
    if (target.focused != focused) {
        target.focused = focused;
        Notify(kNotifyListViewItemChanged, item);
    }
    return true;
}

void ListView::Scroll(int32_t dy) {
    const int32_t lines = dy / ItemHeight();
    top_ = std::clamp(top_ + lines, 0, std::max(0, Count() - 1));
    NotifyChanged();
}

void ListView::Click(int32_t item) {
    if (!IsUsable() || !Valid(item)) {
        return;
    }
    for (int32_t i = 0; i < Count(); ++i) {
        if (i != item) {
            SetSelected(i, false);
        }
    }
    SetFocused(item, true);
    SetSelected(item, true);
}

void ListView::ClickCell(int32_t item, int32_t subItem) {
    if (!IsUsable() || !Valid(item) || subItem < 0 || subItem >= std::max(ColumnCount(), 1)) {
        return;
    }
    // A row already chosen alone is not chosen again: that would tell its change anew.
    if (FocusedItem() != item || !IsSelected(item) || SelectedCount() != 1) {
        Click(item);
    }
    focusedSubItem_ = subItem;
    if ((extendedStyle_ & kExEditCells) != 0) {
        Notify(kNotifyListViewCellClick, item);
    }
}

void ListView::DoubleClick(int32_t item) {
    if (!IsUsable() || !Valid(item)) {
        return;
    }
    Click(item);
    Notify(kNotifyListViewItemActivate, item);
}

void ListView::BeginDrag(int32_t item) {
    if (!IsUsable() || !Valid(item)) {
        return;
    }
    if (!IsSelected(item)) {
        Click(item);
    }
    Notify(kNotifyListViewBeginDrag, item);
}

void ListView::RightClick(int32_t item, Point client) {
    if (!IsUsable()) {
        return;
    }
    if (Valid(item) && !IsSelected(item)) {
        Click(item);
    }
    Notify(kNotifyRightClick, PackPoint(client.x, client.y));
}

bool ListView::EditLabel(int32_t item) {
    if (!HasStyle(style::kEditLabels) || !Valid(item)) {
        return false;
    }
    editing_ = item;
    editingSubItem_ = 0;
    NotifyChanged();
    return true;
}

bool ListView::EditCell(int32_t item, int32_t subItem) {
    if (subItem == 0 && HasStyle(style::kEditLabels)) {
        return EditLabel(item);
    }
    if ((extendedStyle_ & kExEditCells) == 0 || !Valid(item) || subItem < 0 ||
        subItem >= std::max(ColumnCount(), 1)) {
        return false;
    }
    editing_ = item;
    editingSubItem_ = subItem;
    NotifyChanged();
    return true;
}

void ListView::EndLabelEdit(std::optional<std::string> text) {
    if (editing_ < 0) {
        return;
    }
    const int32_t item = editing_;
    editedSubItem_ = editingSubItem_;
    editing_ = -1;
    if (text && labelLimit_ > 0 && text->size() > static_cast<size_t>(labelLimit_)) {
        text->resize(static_cast<size_t>(labelLimit_));
    }
    edited_ = std::move(text);
    NotifyChanged();
    Notify(kNotifyListViewEndLabelEdit, item);
}

void ListView::ClickColumn(int32_t column) {
    if (IsUsable() && column >= 0 && column < ColumnCount()) {
        Notify(kNotifyListViewColumnClick, column);
    }
}

}  // namespace plat
