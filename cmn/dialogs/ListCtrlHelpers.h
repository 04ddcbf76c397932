// Selection helpers of list views: each first checks that the item exists and otherwise does
// nothing.
#pragma once

#include <cstdint>

namespace plat {
class ListView;
}

bool ListCtrlIsSelected(const plat::ListView& list, int32_t item);
bool ListCtrlSelect(plat::ListView& list, int32_t item, bool select);
bool ListCtrlFocus(plat::ListView& list, int32_t item, bool focus);
// Clears every item's selection, then selects the item when it exists.
bool ListCtrlSelectOnly(plat::ListView& list, int32_t item);
// -1 when none is selected.
int32_t ListCtrlFirstSelected(const plat::ListView& list);
// The indent in image widths.
bool ListCtrlSetIndent(plat::ListView& list, int32_t item, int32_t indent);
