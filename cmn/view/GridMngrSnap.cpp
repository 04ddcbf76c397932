// Snapping and stepping points on a grid. A grid of several steps repeats its list from the
// zero point (or the origin); below the origin the list is applied downward, so the grid is
// mirrored about it. Arithmetic is done in 64 bits and the results kept within 32.
#define ZASSERT_SOURCE "cmn/GridMngr"

#include <algorithm>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Moves points onto or along grid lines, one axis at a time, as distances from a base: the origin
// in relative mode, zero in absolute mode. The point operations get their grid and the sum of its
// steps from GridWithPeriod and leave the point alone when that fails. One axis function finds the
// nearest line and another picks a line by mode, while StepPoint moves by a whole step and snaps
// first when the point is off the grid. SnapPointInWorkspace steps a copy and drops it when it
// lands outside a known workspace.
int64_t Period(const GridMngr::Grid& grid) {
    int64_t sum = 0;
    for (const int32_t step : grid) {
        sum += step;
    }
    return sum;
}

int64_t Distance(int64_t a, int64_t b) {
    return a > b ? a - b : b - a;
}

// The nearest line to v, walking the steps away from zero from the period below.
int64_t SnapAxis(int64_t v, const GridMngr::Grid& grid, int64_t period) {
    // Division truncates toward zero, so the walk starts on the zero side of v for either sign.
    // With steps 10 and 20, v = 44 starts at 30, takes 40 and stops before 60; v = -44 gives -40.
    int64_t line = v / period * period;
    const int64_t sign = v >= 0 ? 1 : -1;
    for (const int32_t step : grid) {
        const int64_t next = line + sign * step;
        // A tie also ends the walk, so a point midway between two lines goes to the one closer to
        // zero: 35 gives 30, not 40.
        if (Distance(next, v) >= Distance(line, v)) {
            break;
        }
        line = next;
    }
    return line;
}

int64_t SnapAxisDirectional(int64_t v, int32_t mode, const GridMngr::Grid& grid, int64_t period) {
    // A C++ remainder takes the sign of v, so the period is added to bring it into 0 to period -
    // 1. For v = -5 and period 30 this gives 25, which puts the line below at -30.
    const int64_t remainder = ((v % period) + period) % period;
    if (remainder == 0) {
        return v;
    }
    const int64_t below = v - remainder;
    if (grid.size() == 1) {
        // Halving rounds down and the comparison is strict, so ties go down: with step 10 a
        // remainder of 5 stays below and 6 goes up.
        if (mode == GridMngr::kAtOrAbove ||
            (mode == GridMngr::kNearest && remainder > period / 2)) {
            return below + period;
        }
        return below;
    }
    int64_t lower = below;
    int64_t upper = below;
    // Brackets v between neighbouring lines: with steps 10 and 20, v = 44 ends with lower 40 and
    // upper 60.
    for (const int32_t step : grid) {
        upper += step;
        if (upper >= v) {
            break;
        }
        lower = upper;
    }
    // On a line every mode must return v itself; without this kAtOrBelow would give the line
    // before it.
    if (upper == v) {
        lower = v;
    }
    switch (mode) {
        case GridMngr::kAtOrAbove:
            return upper;
        case GridMngr::kAtOrBelow:
            return lower;
        default:
            return upper - v < v - lower ? upper : lower;
    }
}

// The index of the step whose running sum equals the position; -1 when none does.
int32_t StepEndingAt(int64_t position, const GridMngr::Grid& grid) {
    // Zero is where the last step of the previous period ended, and no running sum of positive
    // steps would match it.
    if (position == 0) {
        return static_cast<int32_t>(grid.size()) - 1;
    }
    int64_t sum = 0;
    for (size_t i = 0; i < grid.size(); ++i) {
        sum += grid[i];
        if (sum == position) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool Workspace(AppRect& workspace) {
    if (CurrentDesign == nullptr || CurrentDesign->layerMgr == nullptr) {
        return false;
    }
    workspace = CurrentDesign->layerMgr->GetWorkspace();
    return true;
}

}  // namespace

const GridMngr::Grid* GridMngr::GridWithPeriod(int32_t index, int64_t& period) const {
    const Grid* grid = ActiveOrIndexed(index);
    if (grid == nullptr) {
        return nullptr;
    }
    period = Period(*grid);
    // Callers divide by the period, so a sum of zero or less is refused here.
    if (period <= 0) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return grid;
}

void GridMngr::SnapPoint(AppPoint& point, int32_t index) const {
    int64_t period = 0;
    const Grid* grid = GridWithPeriod(index, period);
    if (grid == nullptr) {
        return;
    }
    const AppPoint base = absoluteMode != 0 ? AppPoint() : origin;
    // Negative coordinates are raised to 0 before snapping, which SnapPointDirectional does not
    // do. The 64-bit base keeps the subtraction from overflowing.
    const int64_t x = std::max(point.x, 0) - int64_t{base.x};
    const int64_t y = std::max(point.y, 0) - int64_t{base.y};
    point.x = Clamp32(SnapAxis(x, *grid, period) + base.x);
    point.y = Clamp32(SnapAxis(y, *grid, period) + base.y);
}

void GridMngr::SnapPointDirectional(AppPoint& point, int32_t xMode, int32_t yMode,
                                    int32_t index) const {
    int64_t period = 0;
    const Grid* grid = GridWithPeriod(index, period);
    if (grid == nullptr) {
        return;
    }
    const AppPoint base = absoluteMode != 0 ? AppPoint() : origin;
    const int64_t x = int64_t{point.x} - base.x;
    const int64_t y = int64_t{point.y} - base.y;
    point.x = Clamp32(SnapAxisDirectional(x, xMode, *grid, period) + base.x);
    point.y = Clamp32(SnapAxisDirectional(y, yMode, *grid, period) + base.y);
}

void GridMngr::StepPoint(AppPoint& point, int32_t xDirection, int32_t yDirection,
                         int32_t index) const {
    if (xDirection < kStay || xDirection > kUp || yDirection < kStay || yDirection > kUp) {
        ZASSERT_FAILED();
        return;
    }
    int64_t period = 0;
    const Grid* grid = GridWithPeriod(index, period);
    if (grid == nullptr) {
        return;
    }
    const bool relative = absoluteMode == 0;
    const int32_t count = static_cast<int32_t>(grid->size());
    int32_t* coords[2] = {&point.x, &point.y};
    const int32_t origins[2] = {relative ? origin.x : 0, relative ? origin.y : 0};
    const int32_t directions[2] = {xDirection, yDirection};
    // Reads the coordinates through the pointers, so after SnapPoint has moved the point it
    // answers for the new position.
    auto stepEnding = [&](int32_t axis) {
        const int64_t distance = Distance(*coords[axis], origins[axis]);
        return StepEndingAt(distance % period, *grid);
    };
    // One axis off the grid sends both through SnapPoint, even when both directions are kStay.
    if (stepEnding(0) < 0 || stepEnding(1) < 0) {
        SnapPoint(point, index);
    }
    for (int32_t axis = 0; axis < 2; ++axis) {
        if (directions[axis] == kStay) {
            continue;
        }
        const int32_t ending = stepEnding(axis);
        if (ending < 0) {
            continue;
        }
        // Seen from the origin, ending is the step that leads back and next the one that leads
        // outward, wrapping to the first step at the end of a period.
        const int32_t next = (ending + 1) % count;
        const int64_t v = *coords[axis];
        const bool belowOrigin = relative && v < origins[axis];
        const bool atOrBelowOrigin = relative && v <= origins[axis];
        int64_t moved = v;
        // The side of the origin decides which step applies. With origin 100 and steps 10 and 20,
        // up from 110 adds 20 but up from 90 adds 10; down from 110 takes 10 and down from 90
        // takes 20.
        if (directions[axis] == kUp) {
            moved += (*grid)[belowOrigin ? ending : next];
        } else {
            moved -= (*grid)[atOrBelowOrigin ? next : ending];
        }
        *coords[axis] = Clamp32(moved);
    }
}

void GridMngr::SnapPointInWorkspace(AppPoint& point, int32_t xDirection, int32_t yDirection,
                                    int32_t index) const {
    AppPoint stepped = point;
    StepPoint(stepped, xDirection, yDirection, index);
    AppRect workspace;
    // Without a design or layer manager there is no boundary to test, and the step is accepted.
    if (Workspace(workspace) && !workspace.ContainsPoint(stepped)) {
        return;
    }
    point = stepped;
}
