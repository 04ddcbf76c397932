// The items of list and combo boxes: texts with a data value each, kept in insertion or sorted
// order, and searched by prefix or whole text without regard to case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class ItemList {
public:
    struct Item {
        std::string text;
        int64_t data = 0;
        bool selected = false;
        int32_t check = 0;
    };

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    bool Valid(int32_t index) const { return index >= 0 && index < Count(); }
    Item& At(int32_t index) { return items_[static_cast<size_t>(index)]; }
    const Item& At(int32_t index) const { return items_[static_cast<size_t>(index)]; }

    // Sorted: before the first item that sorts after the text, ignoring case. Answers the
    // index.
    int32_t Add(std::string text, bool sorted);
    // -1 appends; any other index outside the items answers -1 and inserts nothing.
    int32_t Insert(int32_t index, std::string text);
    bool Remove(int32_t index);
    void Clear() { items_.clear(); }

    // The first item after start (-1: from the top) that begins with (or equals) the text,
    // going on from the top when the end is reached; -1 for none.
    int32_t Find(int32_t start, std::string_view text, bool exact) const;

private:
    std::vector<Item> items_;
};

// Compares without regard to ASCII letter case: negative, 0 or positive.
int32_t CompareNoCase(std::string_view a, std::string_view b);

}  // namespace plat
