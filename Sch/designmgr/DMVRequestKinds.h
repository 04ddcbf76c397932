// The kinds of request the schematic panel sends down a page's chain of lists, beside the
// common ones of DMVRequest (0 the objects to select, 1 the objects to highlight or zoom to).
// A kind from 2 to 7 asks the one list of that kind to answer with itself.
#pragma once

#include <cstdint>

namespace dmvkind {

constexpr int32_t kSelect = 0;
constexpr int32_t kShow = 1;
constexpr int32_t kSheetsList = 2;
constexpr int32_t kPartsList = 3;
constexpr int32_t kPinsList = 4;
constexpr int32_t kNetNodesList = 5;
constexpr int32_t kNetsList = 6;
constexpr int32_t kNetClassesList = 7;
// The lists that can rebuild themselves (sheets, net classes) do.
constexpr int32_t kRefresh = 15;

}  // namespace dmvkind
