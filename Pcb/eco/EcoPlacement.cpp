// Row placement of added components.
#include "Pcb/eco/EcoPlacement.h"

#include <algorithm>

#include "gen/GenMath.h"

namespace {
// Finds a free place for a component's bounds by moving their lower left corner to the cursor,
// snapping the move to the grid and testing the result against the area. A success advances the
// cursor to the right edge, and the highest top reached so far is where a new row starts.
bool StrictlyInside(const AppRect& r, const AppRect& area) {
    return r.left > area.left && r.bottom > area.bottom && r.right < area.right &&
           r.top < area.top;
}

// The sum is formed in 64 bits and then limited, so extreme coordinates cannot wrap around.
int32_t Add(int32_t a, int64_t b) {
    return Clamp32(static_cast<int64_t>(a) + b);
}

AppRect Moved(const AppRect& r, const AppPoint& offset) {
    AppRect moved = r;
    moved.left = Add(r.left, offset.x);
    moved.right = Add(r.right, offset.x);
    moved.bottom = Add(r.bottom, offset.y);
    moved.top = Add(r.top, offset.y);
    return moved;
}
}  // namespace

bool EcoPlacement::Place(const AppRect& bounds, const AppRect& area, int32_t gridStep,
                         const Snap& snap, AppPoint& offset) {
    // Two tries at most: at the cursor, then at the start of a new row.
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        AppPoint shift(Add(cursor_.x, -static_cast<int64_t>(bounds.left)),
                       Add(cursor_.y, -static_cast<int64_t>(bounds.bottom)));
        if (snap) {
            snap(shift);
        }
        // Snapping can pull the component back over its neighbour. With the cursor at 100 and left
        // at -50, a shift of 150 snapped to 100 puts the edge at 50, and a step of 100 moves it to
        // 150.
        if (Add(bounds.left, shift.x) < cursor_.x) {
            shift.x = Add(shift.x, gridStep);
        }
        if (Add(bounds.bottom, shift.y) < cursor_.y) {
            shift.y = Add(shift.y, gridStep);
        }
        const AppRect moved = Moved(bounds, shift);
        if (!StrictlyInside(moved, area)) {
            // A new row helps only if this one has been started and the top still fits, as the
            // next row lies higher.
            if (cursor_.x != rowStartX_ && cursor_.y != reached_.y && moved.top < area.top) {
                cursor_ = AppPoint(rowStartX_, reached_.y);
                continue;
            }
            return false;
        }
        cursor_.x = moved.right;
        reached_.x = std::max(reached_.x, moved.right);
        reached_.y = std::max(reached_.y, moved.top);
        if (moved.right >= rowLimitX_) {
            cursor_ = AppPoint(rowStartX_, reached_.y);
        }
        offset = shift;
        return true;
    }
    return false;
}
