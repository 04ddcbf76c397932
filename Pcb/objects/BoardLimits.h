// The largest workspace bounds every length and coordinate a board object takes from a file:
// values beyond it are refused, so that no outline, shape or drawing is built of them.
#pragma once

#include <cstdint>

#include "cmn/database/LayerMgr.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/AppRect.h"

inline constexpr int64_t kMaxBoardLength = LayerMgr::kDefaultWorkspaceSize;

inline bool IsBoardLength(int64_t v) {
    return v >= -kMaxBoardLength && v <= kMaxBoardLength;
}

inline bool IsBoardPoint(const AppPoint& p) {
    return IsBoardLength(p.x) && IsBoardLength(p.y);
}

inline bool IsBoardRect(const AppRect& r) {
    return IsBoardLength(r.left) && IsBoardLength(r.right) && IsBoardLength(r.bottom) &&
           IsBoardLength(r.top);
}

// Every vertex within the board's reach (its bounds are the vertices').
inline bool IsBoardPolygon(const AppPoly& polygon) {
    return polygon.GetCount() == 0 || IsBoardRect(polygon.GetBounds());
}
