// Items of list and combo boxes.
#include "platform/framework/ItemControl.h"

#include <algorithm>

namespace plat {

int32_t ItemControl::AddString(std::string text) {
    int32_t index;
    if (placement_) {
        const int32_t wanted = std::clamp(placement_(*this, text), 0, items_.Count());
        index = items_.Insert(wanted, std::move(text));
    } else {
        index = items_.Add(std::move(text), HasStyle(style::kSort));
    }
    ItemInserted(index);
    NotifyChanged();
    return index;
}

int32_t ItemControl::InsertString(int32_t index, std::string text) {
    const int32_t at = items_.Insert(index, std::move(text));
    if (at >= 0) {
        ItemInserted(at);
        NotifyChanged();
    }
    return at;
}

int32_t ItemControl::DeleteString(int32_t index) {
    if (!items_.Remove(index)) {
        return -1;
    }
    ItemRemoved(index);
    NotifyChanged();
    return items_.Count();
}

void ItemControl::ResetContent() {
    items_.Clear();
    ItemsCleared();
    NotifyChanged();
}

std::string ItemControl::ItemText(int32_t index) const {
    return items_.Valid(index) ? items_.At(index).text : std::string();
}

int64_t ItemControl::ItemData(int32_t index) const {
    return items_.Valid(index) ? items_.At(index).data : 0;
}

bool ItemControl::SetItemData(int32_t index, int64_t data) {
    if (!items_.Valid(index)) {
        return false;
    }
    items_.At(index).data = data;
    return true;
}

int32_t ItemControl::FindString(int32_t start, std::string_view prefix) const {
    return items_.Find(start, prefix, false);
}

int32_t ItemControl::FindStringExact(int32_t start, std::string_view text) const {
    return items_.Find(start, text, true);
}

}  // namespace plat
