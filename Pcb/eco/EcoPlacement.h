// Where the engineering-change manager puts components it adds: in rows from the lower left
// of the workspace, each snapped to the grid and strictly inside the workspace. The state is
// the board's own, so a smaller board after a larger one starts at its own corner.
#pragma once

#include <cstdint>
#include <functional>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"

class EcoPlacement {
public:
    // Snaps a point (an offset) to the active grid.
    using Snap = std::function<void(AppPoint&)>;

    // Finds the offset that moves the bounds to the next place; false when the component fits
    // nowhere (then nothing changes). gridStep is the sum of the current grid's steps.
    bool Place(const AppRect& bounds, const AppRect& area, int32_t gridStep, const Snap& snap,
               AppPoint& offset);

    const AppPoint& GetCursor() const { return cursor_; }
    const AppPoint& GetReached() const { return reached_; }

private:
    AppPoint cursor_;
    AppPoint reached_;
    int32_t rowStartX_ = 0;
    int32_t rowLimitX_ = 0;
};
