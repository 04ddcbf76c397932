// The rectangles the copper pours search with: a box grown by a distance on every side, its
// sides held to the coordinate range.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppRect.h"
#include "gen/GenMath.h"
#include "gen/GenRect.h"

inline AppRect GrownRect(const GenRect& r, int32_t d) {
    return AppRect(AppRect::kCorners, Clamp32(int64_t{r.left} - d), Clamp32(int64_t{r.bottom} - d),
                   Clamp32(int64_t{r.right} + d), Clamp32(int64_t{r.top} + d));
}
