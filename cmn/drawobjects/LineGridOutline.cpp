// The line's grid-aligned outlines (styles 4 and 5): a rectangle, a chamfered rectangle or an
// octagon whose every vertex lies on the current design's grid at least r from the line.
#define ZASSERT_SOURCE "cmn/Line"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/Geom.h"

namespace {

// Grid points are never stepped past the workspace's far edges.
constexpr int64_t kWorkspaceLimit = 152400000;

// Direction codes of a grid step.
constexpr int32_t kNone = 0;
constexpr int32_t kSmaller = 1;
constexpr int32_t kLarger = 2;

// The grid the outline is built on, with the layer manager's workspace that a step may not
// leave.
class OutlineGrid {
public:
    explicit OutlineGrid(const Ortho45Grid& grid) : grid_(grid) {
        Design* design = CurrentDesign;
        if (design != nullptr && design->layerMgr != nullptr) {
            workspace_ = design->layerMgr->GetWorkspace();
            hasWorkspace_ = true;
        }
    }

    AppPoint Snap(AppPoint p) const {
        grid_.SnapPointDirectional(p, 0, 0, -1);
        return p;
    }

    // One grid step per axis by the codes; the old point when the new one leaves the
    // workspace.
    AppPoint Step(const AppPoint& p, int32_t xCode, int32_t yCode) const {
        AppPoint q(Nudge(p.x, xCode), Nudge(p.y, yCode));
        grid_.SnapPointDirectional(q, xCode, yCode, -1);
        if (hasWorkspace_ && (q.x < workspace_.left || q.x > workspace_.right ||
                              q.y < workspace_.bottom || q.y > workspace_.top)) {
            return p;
        }
        return q;
    }

private:
    // Just past the coordinate, so that snapping toward the side finds the next grid line.
    static int32_t Nudge(int32_t v, int32_t code) {
        if (code == kLarger && v < INT32_MAX) {
            return v + 1;
        }
        if (code == kSmaller && v > INT32_MIN) {
            return v - 1;
        }
        return v;
    }

    const Ortho45Grid& grid_;
    AppRect workspace_;
    bool hasWorkspace_ = false;
};

// Steps the point along one axis while it lies short of the target and inside the limits; a
// step that does not move ends the walk.
AppPoint StepOut(const OutlineGrid& grid, AppPoint p, bool alongX, bool larger, int64_t target) {
    const int32_t code = larger ? kLarger : kSmaller;
    for (;;) {
        const int64_t v = alongX ? p.x : p.y;
        const bool shortOf = larger ? v < target : v > target;
        const bool inside = larger ? v < kWorkspaceLimit : v > 0;
        if (!shortOf || !inside) {
            return p;
        }
        const AppPoint next = grid.Step(p, alongX ? code : kNone, alongX ? kNone : code);
        if (next == p) {
            return p;
        }
        p = next;
    }
}

struct Extremes {
    AppPoint bottom;
    AppPoint top;
    AppPoint right;
    AppPoint left;
};

Extremes FindExtremes(const OutlineGrid& grid, const AppPoint& start, const AppPoint& end,
                      int64_t r) {
    const AppPoint& lower = start.y <= end.y ? start : end;
    const AppPoint& upper = start.y <= end.y ? end : start;
    const bool vertical = start.x == end.x;
    const AppPoint& rightEnd = vertical ? upper : (start.x > end.x ? start : end);
    const AppPoint& leftEnd = vertical ? lower : (start.x < end.x ? start : end);
    Extremes e;
    e.bottom = StepOut(grid, grid.Snap(lower), false, false, int64_t{lower.y} - r);
    e.top = StepOut(grid, grid.Snap(upper), false, true, int64_t{upper.y} + r);
    e.right = StepOut(grid, grid.Snap(rightEnd), true, true, int64_t{rightEnd.x} + r);
    e.left = StepOut(grid, grid.Snap(leftEnd), true, false, int64_t{leftEnd.x} - r);
    return e;
}

void PushUnlessRepeated(std::vector<AppPoint>& v, const AppPoint& p) {
    if (v.empty() || v.back() != p) {
        v.push_back(p);
    }
}

int64_t Clamp64(int64_t v, int64_t a, int64_t b) {
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

// One side of a 45-degree line's octagon: two extreme points on neighbouring box edges that
// step toward the box corner between them until the side between them stands r from the line.
struct DiagonalSide {
    AppPoint* first;   // steps along x
    AppPoint* second;  // steps along y
    int32_t firstCode;
    int32_t secondCode;
    int64_t sign;  // +1 when the side lies where the line's value grows
};

}  // namespace

void Line::FitGridChamfer(int64_t& leg, const AppPoint& corner, int32_t xDirection,
                          int32_t yDirection) const {
    const Ortho45Grid* grid = CurrentGrid();
    if (grid == nullptr || leg <= 0 || xDirection == kNone || yDirection == kNone ||
        !grid->IsOnGrid(corner)) {
        ZASSERT(grid != nullptr);
        return;
    }
    const OutlineGrid g(*grid);
    auto moved = [&](int32_t v, int32_t direction) {
        return static_cast<int32_t>(direction == kLarger ? int64_t{v} - leg : int64_t{v} + leg);
    };
    AppPoint a = g.Snap(AppPoint(moved(corner.x, xDirection), corner.y));
    AppPoint b = g.Snap(AppPoint(corner.x, moved(corner.y, yDirection)));
    if (std::llabs(int64_t{a.x} - corner.x) > leg) {
        a = g.Step(a, xDirection, kNone);
    }
    if (std::llabs(int64_t{b.y} - corner.y) > leg) {
        b = g.Step(b, kNone, yDirection);
    }
    for (;;) {
        const int64_t da = std::llabs(int64_t{a.x} - corner.x);
        const int64_t db = std::llabs(int64_t{b.y} - corner.y);
        if (da == db) {
            break;
        }
        AppPoint& farther = da > db ? a : b;
        const AppPoint next = da > db ? g.Step(a, xDirection, kNone) : g.Step(b, kNone, yDirection);
        if (next == farther) {
            break;
        }
        farther = next;
    }
    leg = std::llabs(int64_t{a.x} - corner.x);
}

bool Line::AlignDiagonalStep(AppPoint& a, AppPoint& b, bool flag) const {
    const int64_t dx = int64_t{b.x} - a.x;
    const int64_t dy = int64_t{b.y} - a.y;
    if (std::llabs(dx) == dy) {
        return false;
    }
    const Ortho45Grid* grid = CurrentGrid();
    if (grid == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const OutlineGrid g(*grid);
    const bool shallow = dy < std::llabs(dx);
    // Each case moves the point whose step brings the pair nearer to 45 degrees.
    if (dx <= 0 && flag) {
        if (shallow) {
            a = g.Step(a, kSmaller, kNone);
        } else {
            b = g.Step(b, kNone, kSmaller);
        }
    } else if (dx <= 0) {
        if (shallow) {
            b = g.Step(b, kLarger, kNone);
        } else {
            a = g.Step(a, kNone, kLarger);
        }
    } else if (flag) {
        if (shallow) {
            b = g.Step(b, kSmaller, kNone);
        } else {
            a = g.Step(a, kNone, kLarger);
        }
    } else if (shallow) {
        a = g.Step(a, kLarger, kNone);
    } else {
        b = g.Step(b, kNone, kSmaller);
    }
    return true;
}

bool Line::GridOutline(std::vector<AppPoint>& v, int64_t r, bool chamfer) const {
    const Ortho45Grid* grid = CurrentGrid();
    if (grid == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const OutlineGrid g(*grid);
    Extremes e = FindExtremes(g, start, end, r);
    v.clear();
    const int64_t adx = std::llabs(int64_t{end.x} - start.x);
    const int64_t ady = std::llabs(int64_t{end.y} - start.y);
    const AppPoint lowerRight(e.right.x, e.bottom.y);
    const AppPoint upperRight(e.right.x, e.top.y);
    const AppPoint upperLeft(e.left.x, e.top.y);
    const AppPoint lowerLeft(e.left.x, e.bottom.y);

    if (adx == 0 || ady == 0) {
        const AppPoint corners[4] = {lowerRight, upperRight, upperLeft, lowerLeft};
        if (!chamfer) {
            v.assign(corners, corners + 4);
            return true;
        }
        // The nearest line end of each corner, and the directions from the chamfer's ends
        // back to the corner.
        const bool horizontal = ady == 0;
        const AppPoint& lo =
            horizontal ? (start.x <= end.x ? start : end) : (start.y <= end.y ? start : end);
        const AppPoint& hi =
            horizontal ? (start.x <= end.x ? end : start) : (start.y <= end.y ? end : start);
        const AppPoint nearest[4] = {horizontal ? hi : lo, hi, horizontal ? lo : hi, lo};
        const int32_t xDirs[4] = {kLarger, kLarger, kSmaller, kSmaller};
        const int32_t yDirs[4] = {kSmaller, kLarger, kLarger, kSmaller};
        const int64_t sides[4] = {int64_t{e.top.y} - e.bottom.y, int64_t{e.right.x} - e.left.x,
                                  int64_t{e.top.y} - e.bottom.y, int64_t{e.right.x} - e.left.x};
        int64_t legs[4] = {};
        for (int k = 0; k < 4; ++k) {
            const int64_t ex = std::llabs(int64_t{corners[k].x} - nearest[k].x);
            const int64_t ey = std::llabs(int64_t{corners[k].y} - nearest[k].y);
            int64_t leg =
                TruncToCoord(RoundHalfAway(static_cast<double>(ex + ey) - r * std::numbers::sqrt2));
            // Side k - 1 runs from corner k - 1 to corner k.
            if (k > 0) {
                leg = std::min(leg, sides[k - 1] - legs[k - 1]);
            }
            if (k == 3) {
                leg = std::min(leg, sides[3] - legs[0]);
            }
            if (leg >= 1) {
                FitGridChamfer(leg, corners[k], xDirs[k], yDirs[k]);
            }
            legs[k] = leg;
        }
        for (int k = 0; k < 4; ++k) {
            const AppPoint& c = corners[k];
            if (legs[k] < 1) {
                PushUnlessRepeated(v, c);
                continue;
            }
            // Along the incoming side, then along the outgoing one (counterclockwise).
            const int64_t l = legs[k];
            const int64_t inX[4] = {-l, 0, l, 0};
            const int64_t inY[4] = {0, -l, 0, l};
            PushUnlessRepeated(v, AppPoint(static_cast<int32_t>(c.x + inX[k]),
                                           static_cast<int32_t>(c.y + inY[k])));
            const int64_t outX[4] = {0, -l, 0, l};
            const int64_t outY[4] = {l, 0, -l, 0};
            PushUnlessRepeated(v, AppPoint(static_cast<int32_t>(c.x + outX[k]),
                                           static_cast<int32_t>(c.y + outY[k])));
        }
        if (v.size() > 1 && v.back() == v.front()) {
            v.pop_back();
        }
        return true;
    }

    const AppPoint box[4] = {lowerLeft, lowerRight, upperRight, upperLeft};
    if (adx != ady) {
        v.assign(box, box + 4);
        return true;
    }

    // 45-degree lines: the two sides parallel to the line, then the cuts at the line's ends.
    const bool rising = (int64_t{end.x} - start.x > 0) == (int64_t{end.y} - start.y > 0);
    const AppPoint& endA = start.x < end.x ? start : end;  // smaller x
    const AppPoint& endB = start.x < end.x ? end : start;
    auto value = [rising](const AppPoint& p) {
        return rising ? int64_t{p.x} - p.y : int64_t{p.x} + p.y;
    };
    const int64_t lineValue = value(endA);
    DiagonalSide sides[2];
    if (rising) {
        sides[0] = {&e.bottom, &e.right, kLarger, kSmaller, +1};  // lower right
        sides[1] = {&e.top, &e.left, kSmaller, kLarger, -1};      // upper left
    } else {
        sides[0] = {&e.bottom, &e.left, kSmaller, kSmaller, -1};  // lower left
        sides[1] = {&e.top, &e.right, kLarger, kLarger, +1};      // upper right
    }
    for (const DiagonalSide& side : sides) {
        AppPoint& p = *side.first;
        AppPoint& q = *side.second;
        auto passed = [&]() { return side.firstCode == kLarger ? p.x >= q.x : p.x <= q.x; };
        while (!passed() && static_cast<double>(std::min(side.sign * (value(p) - lineValue),
                                                         side.sign * (value(q) - lineValue))) *
                                    std::numbers::sqrt2 / 2.0 <
                                r) {
            const AppPoint np = g.Step(p, side.firstCode, kNone);
            const AppPoint nq = g.Step(q, kNone, side.secondCode);
            if (np == p || nq == q) {
                break;
            }
            p = np;
            q = nq;
        }
    }
    // The pairs in the order AlignDiagonalStep expects: the lower point first.
    bool onDiagonals = true;
    if (rising) {
        AlignDiagonalStep(e.bottom, e.right, false);
        AlignDiagonalStep(e.left, e.top, true);
        onDiagonals = int64_t{e.right.x} - e.bottom.x == int64_t{e.right.y} - e.bottom.y &&
                      int64_t{e.top.x} - e.left.x == int64_t{e.top.y} - e.left.y;
    } else {
        AlignDiagonalStep(e.bottom, e.left, true);
        AlignDiagonalStep(e.right, e.top, false);
        onDiagonals = int64_t{e.bottom.x} - e.left.x == int64_t{e.left.y} - e.bottom.y &&
                      int64_t{e.right.x} - e.top.x == int64_t{e.top.y} - e.right.y;
    }
    const AppPoint lowerLeftNow(e.left.x, e.bottom.y);
    const AppPoint lowerRightNow(e.right.x, e.bottom.y);
    const AppPoint upperRightNow(e.right.x, e.top.y);
    const AppPoint upperLeftNow(e.left.x, e.top.y);
    if (e.bottom.x == e.left.x || e.bottom.x == e.right.x) {
        v = {lowerLeftNow, lowerRightNow, upperRightNow, upperLeftNow};
        return true;
    }
    // The cut of a box corner at a line end: its point on the vertical edge and on the
    // horizontal one, each walked away from the corner while the cut keeps r from the end.
    struct Cut {
        AppPoint onVertical;
        AppPoint onHorizontal;
    };
    const bool cutting = onDiagonals && e.bottom.x != e.left.x && e.bottom.y != e.left.y;
    auto cutCorner = [&](const AppPoint& corner, const AppPoint& lineEnd, int32_t xCode,
                         int32_t yCode, const AppPoint& verticalLimit,
                         const AppPoint& horizontalLimit) {
        Cut cut{corner, corner};
        if (!cutting) {
            return cut;
        }
        for (;;) {
            const AppPoint nv = g.Step(cut.onVertical, kNone, yCode);
            const AppPoint nh = g.Step(cut.onHorizontal, xCode, kNone);
            if (nv == cut.onVertical || nh == cut.onHorizontal ||
                PointSegmentDistance(lineEnd.x, lineEnd.y, nv.x, nv.y, nh.x, nh.y) <
                    static_cast<double>(r)) {
                break;
            }
            cut.onVertical = nv;
            cut.onHorizontal = nh;
        }
        cut.onVertical.y =
            static_cast<int32_t>(Clamp64(cut.onVertical.y, corner.y, verticalLimit.y));
        cut.onHorizontal.x =
            static_cast<int32_t>(Clamp64(cut.onHorizontal.x, corner.x, horizontalLimit.x));
        return cut;
    };
    if (rising) {
        const Cut low = cutCorner(lowerLeftNow, endA, kLarger, kLarger, e.left, e.bottom);
        const Cut high = cutCorner(upperRightNow, endB, kSmaller, kSmaller, e.right, e.top);
        v = {low.onVertical,  low.onHorizontal,  e.bottom, e.right,
             high.onVertical, high.onHorizontal, e.top,    e.left};
    } else {
        const Cut low = cutCorner(lowerRightNow, endB, kSmaller, kLarger, e.right, e.bottom);
        const Cut high = cutCorner(upperLeftNow, endA, kLarger, kSmaller, e.left, e.top);
        v = {e.right, e.top,    high.onHorizontal, high.onVertical,
             e.left,  e.bottom, low.onHorizontal,  low.onVertical};
    }
    return true;
}
