// List and combo box items.
#include "platform/framework/ItemList.h"

#include <algorithm>

namespace plat {
namespace {
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

int32_t CompareNoCase(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(Lower(a[i]));
        const unsigned char y = static_cast<unsigned char>(Lower(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int32_t ItemList::Add(std::string text, bool sorted) {
    size_t at = items_.size();
    if (sorted) {
        at = static_cast<size_t>(std::upper_bound(items_.begin(), items_.end(), text,
                                                  [](const std::string& t, const Item& item) {
                                                      return CompareNoCase(t, item.text) < 0;
                                                  }) -
                                 items_.begin());
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Item{std::move(text)});
    return static_cast<int32_t>(at);
}

int32_t ItemList::Insert(int32_t index, std::string text) {
    if (index == -1) {
        index = Count();
    }
    if (index < 0 || index > Count()) {
        return -1;
    }
    items_.insert(items_.begin() + index, Item{std::move(text)});
    return index;
}

bool ItemList::Remove(int32_t index) {
    if (!Valid(index)) {
        return false;
    }
    items_.erase(items_.begin() + index);
    return true;
}

int32_t ItemList::Find(int32_t start, std::string_view text, bool exact) const {
    const int32_t count = Count();
    if (count == 0) {
        return -1;
    }
    const int32_t first = Valid(start) ? start + 1 : 0;
    for (int32_t n = 0; n < count; ++n) {
        const int32_t i = (first + n) % count;
        const std::string& item = At(i).text;
        const bool match =
            exact ? CompareNoCase(item, text) == 0
                  : item.size() >= text.size() &&
                        CompareNoCase(std::string_view(item).substr(0, text.size()), text) == 0;
        if (match) {
            return i;
        }
    }
    return -1;
}

}  // namespace plat
