// Natural order of the items of list boxes, combo boxes and list views: where a new text goes,
// found by a binary search over the whole item texts (a text sorting equal to an item goes
// before the equal item the search meets).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plat {
class ItemControl;
}

int32_t NaturalInsertPosition(int32_t count, const std::function<std::string(int32_t)>& itemText,
                              std::string_view text);

// Makes AddString of the box place every text in natural order.
void KeepNaturalOrder(plat::ItemControl& box);
