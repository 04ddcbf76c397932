// The grid definitions of a text design file's header.
#pragma once

#include <cstdint>

#include "etc/ascii/AsciiLists.h"

class AppPoint;

inline constexpr uint32_t kTextBadGridText = 5287;
inline constexpr uint32_t kTextGridNotAdded = 5320;

// "(GRIDDFNS": the relative origin when given, then each grid text, last first, into the
// design's grid manager in the file's unit. A text the manager rejects is error 5287, one it
// cannot add 5320; the others are still added and the result is false. Takes both pointers.
bool AddTextGrids(AppPoint* origin, TextStringList* grids, int32_t unitCode);
