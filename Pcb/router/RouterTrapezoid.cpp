// The router's cell: corners, bounds, containment, hit and adjacency tests, and the stretch
// two touching cells share.
#define ZASSERT_SOURCE "Pcb/Point2PointRouter"
#include "Pcb/router/RouterTrapezoid.h"

#include "Pcb/router/Point2PointRouter.h"

#include <algorithm>

#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/util/MorvelLibGeom.h"
#include "gen/Assert.h"

namespace {

using TrapezoidWide = __int128;

bool TrapezoidIntervalsMeet(int32_t lo1, int32_t hi1, int32_t lo2, int32_t hi2) {
    return std::max(lo1, lo2) <= std::min(hi1, hi2);
}

// A cell's four corners in outline order with their bounds, tested as polygons are without
// building two on the heap: adjacency is asked for every pair of touching cells the
// decomposition and the search meet.
struct CellOutline {
    explicit CellOutline(const RouterTrapezoid& t)
        : corners{t.Origin(), t.LowerRight(), t.UpperRight(), t.UpperLeft()},
          bounds(GenRect::Around(corners, kCount)) {}

    static constexpr int32_t kCount = 4;
    AppPoint corners[kCount];
    GenRect bounds;
};

// Both horizontal sides run left to right, so the outline is convex (or a segment or a point).
bool IsConvexOutline(const CellOutline& c) {
    return c.corners[1].x >= c.corners[0].x && c.corners[2].x >= c.corners[3].x;
}

// Where the cell meets a line that bounds its box: between its corners on the line, the cell
// being convex. The line is x = at (vertical) or y = at; false when no corner lies on it.
bool StretchOnBoxSide(const CellOutline& c, bool vertical, int32_t at, int32_t& from, int32_t& to) {
    bool any = false;
    for (const AppPoint& p : c.corners) {
        if ((vertical ? p.x : p.y) != at) {
            continue;
        }
        const int32_t along = vertical ? p.y : p.x;
        from = any ? std::min(from, along) : along;
        to = any ? std::max(to, along) : along;
        any = true;
    }
    return any;
}

// The sign of (right side of r) - (left side of l) at height y, inside both cells' bands with
// height: where r's right side passes y against where l's left side does, exactly.
int32_t SideGapSign(const CellOutline& r, const CellOutline& l, int64_t y) {
    const AppPoint& rLow = r.corners[1];
    const AppPoint& rHigh = r.corners[2];
    const AppPoint& lLow = l.corners[0];
    const AppPoint& lHigh = l.corners[3];
    const int64_t rHeight = int64_t{rHigh.y} - rLow.y;
    const int64_t lHeight = int64_t{lHigh.y} - lLow.y;
    // x = low.x + (high.x - low.x) * (y - low.y) / height on each side, compared over the
    // product of both heights.
    const TrapezoidWide rx =
        TrapezoidWide{rLow.x} * rHeight + TrapezoidWide{int64_t{rHigh.x} - rLow.x} * (y - rLow.y);
    const TrapezoidWide lx =
        TrapezoidWide{lLow.x} * lHeight + TrapezoidWide{int64_t{lHigh.x} - lLow.x} * (y - lLow.y);
    const TrapezoidWide gap = rx * lHeight - lx * rHeight;
    return gap > 0 ? 1 : gap < 0 ? -1 : 0;
}

// Whether two convex cells share a point, without the general polygon test: 1 or 0 for that
// answer, -1 when a cell is not convex and the general test decides. Cells whose boxes meet
// only along a line meet, if at all, on that line, where each is the stretch between its
// corners on it. Otherwise both have height over a common band, in which each spans from its
// left to its right side: they meet where a's right side is not left of b's left side nor b's
// right side left of a's. Both gaps change linearly over the band and cannot both be negative,
// so the cells meet unless one gap is negative at both ends of the band.
int32_t ConvexOutlinesMeet(const CellOutline& a, const CellOutline& b) {
    const GenRect& p = a.bounds;
    const GenRect& q = b.bounds;
    if (p.left > q.right || q.left > p.right || p.bottom > q.top || q.bottom > p.top) {
        return 0;
    }
    if (!IsConvexOutline(a) || !IsConvexOutline(b)) {
        return -1;
    }
    bool vertical = true;
    int32_t at = 0;
    if (p.right == q.left || q.right == p.left) {
        at = p.right == q.left ? p.right : p.left;
    } else if (p.top == q.bottom || q.top == p.bottom) {
        vertical = false;
        at = p.top == q.bottom ? p.top : p.bottom;
    } else {
        // Both boxes have height here (they overlap in an area), and so do both cells.
        if (a.corners[3].y <= a.corners[0].y || b.corners[3].y <= b.corners[0].y) {
            return -1;
        }
        const int64_t low = std::max(p.bottom, q.bottom);
        const int64_t high = std::min(p.top, q.top);
        const bool abLow = SideGapSign(a, b, low) < 0;
        const bool baLow = SideGapSign(b, a, low) < 0;
        const bool abHigh = SideGapSign(a, b, high) < 0;
        const bool baHigh = SideGapSign(b, a, high) < 0;
        return (abLow && abHigh) || (baLow && baHigh) ? 0 : 1;
    }
    int32_t aFrom = 0;
    int32_t aTo = 0;
    int32_t bFrom = 0;
    int32_t bTo = 0;
    if (!StretchOnBoxSide(a, vertical, at, aFrom, aTo) ||
        !StretchOnBoxSide(b, vertical, at, bFrom, bTo)) {
        return 0;
    }
    return TrapezoidIntervalsMeet(aFrom, aTo, bFrom, bTo) ? 1 : 0;
}

bool TrapezoidOutlinesOverlap(const RouterTrapezoid& a, const RouterTrapezoid& b) {
    const CellOutline first(a);
    const CellOutline second(b);
    const int32_t convex = ConvexOutlinesMeet(first, second);
    if (convex >= 0) {
        return convex == 1;
    }
    return AppPoly::RingsOverlap(first.corners, CellOutline::kCount, first.bounds, second.corners,
                                 CellOutline::kCount, second.bounds);
}

// The horizontal contacts of IsAdjacent: a top on a bottom, or two cells of one band that
// touch at a bottom corner.
bool TrapezoidsTouchHorizontally(const RouterTrapezoid& a, const RouterTrapezoid& b) {
    if (a.Top() == b.origin.y &&
        TrapezoidIntervalsMeet(a.UpperLeft().x, a.UpperRight().x, b.origin.x, b.LowerRight().x)) {
        return true;
    }
    if (a.origin.y == b.Top() &&
        TrapezoidIntervalsMeet(b.UpperLeft().x, b.UpperRight().x, a.origin.x, a.LowerRight().x)) {
        return true;
    }
    return a.origin.y == b.origin.y &&
           (a.LowerRight().x == b.origin.x || a.origin.x == b.LowerRight().x);
}

// Where the cell spans at height y (inside its band), as x from and to.
void TrapezoidCrossSection(const RouterTrapezoid& t, int32_t y, int32_t& from, int32_t& to) {
    if (t.height == 0) {
        from = t.origin.x;
        to = t.LowerRight().x;
        return;
    }
    const double share = static_cast<double>(int64_t{y} - t.origin.y) / t.height;
    from = t.origin.x + RoundToCoord(t.topLeftOffset * share);
    to = t.LowerRight().x + RoundToCoord((int64_t{t.topRightOffset} - t.bottomWidth) * share);
}

}  // namespace

RouterTrapezoid::RouterTrapezoid() = default;

RouterTrapezoid::RouterTrapezoid(const RouterTrapezoid& other) : FixedDrawObj() {
    CopyGeometry(other);
}

RouterTrapezoid::~RouterTrapezoid() = default;

void RouterTrapezoid::CopyGeometry(const RouterTrapezoid& other) {
    origin = other.origin;
    bottomWidth = other.bottomWidth;
    topLeftOffset = other.topLeftOffset;
    height = other.height;
    topRightOffset = other.topRightOffset;
    anchor = other.anchor;
    SetBounds(other.GetBounds());
    SetPinned(other.IsPinned());
}

void RouterTrapezoid::UpdateBounds() {
    // A copy of the bounds with all four sides set: no rectangle is built out of line.
    AppRect box = GetBounds();
    box.left = std::min(origin.x, UpperLeft().x);
    box.right = std::max(LowerRight().x, UpperRight().x);
    box.bottom = origin.y;
    box.top = Top();
    if (box.bottom > box.top) {
        std::swap(box.bottom, box.top);
    }
    if (box.left > box.right) {
        std::swap(box.left, box.right);
    }
    SetBounds(box);
}

bool RouterTrapezoid::ContainsPoint(const AppPoint& p) const {
    if (p.y < origin.y || p.y > Top()) {
        return false;
    }
    const int64_t px = int64_t{p.x} - origin.x;
    if (height == 0) {
        return px >= 0 && px <= bottomWidth;
    }
    const int64_t dy = int64_t{p.y} - origin.y;
    return TrapezoidWide{height} * px >= TrapezoidWide{dy} * topLeftOffset &&
           TrapezoidWide{height} * (px - bottomWidth) <=
               TrapezoidWide{dy} * (int64_t{topRightOffset} - bottomWidth);
}

bool RouterTrapezoid::HitTestRect(const AppRect& r) const {
    const AppRect& box = GetBounds();
    if (std::min(box.right, r.right) < std::max(box.left, r.left) ||
        std::min(box.top, r.top) < std::max(box.bottom, r.bottom)) {
        return false;
    }
    if (height == 0) {
        const AppPoint far = UpperRight();
        return RectsTouch(AppRect(AppRect::kCorners, origin.x, origin.y, far.x, far.y), r);
    }
    const AppPoint corners[4] = {Origin(), LowerRight(), UpperRight(), UpperLeft()};
    for (const AppPoint& c : corners) {
        if (r.ContainsPoint(c)) {
            return true;
        }
    }
    const AppPoint rectCorners[4] = {AppPoint(r.left, r.bottom), AppPoint(r.right, r.bottom),
                                     AppPoint(r.right, r.top), AppPoint(r.left, r.top)};
    for (const AppPoint& c : rectCorners) {
        if (ContainsPoint(c)) {
            return true;
        }
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (SegmentsIntersectExact(corners[i], corners[(i + 1) % 4], rectCorners[j],
                                       rectCorners[(j + 1) % 4]) != 0) {
                return true;
            }
        }
    }
    return false;
}

bool RouterTrapezoid::IsAdjacent(const RouterTrapezoid& other) const {
    if (!RectsTouch(GetBounds(), other.GetBounds())) {
        return false;
    }
    return TrapezoidsTouchHorizontally(*this, other) || TrapezoidOutlinesOverlap(*this, other);
}

bool Point2PointRouter::SharedEdgeSpan(const Trapezoid& a, const Trapezoid& b, AppPoint& low,
                                       AppPoint& high) {
    if (!RectsTouch(a.GetBounds(), b.GetBounds())) {
        return false;
    }
    if (!TrapezoidsTouchHorizontally(a, b) && !TrapezoidOutlinesOverlap(a, b)) {
        return false;
    }
    int32_t xs[4];
    int32_t y = 0;
    if (a.Top() == b.origin.y) {
        xs[0] = a.UpperLeft().x;
        xs[1] = a.UpperRight().x;
        xs[2] = b.origin.x;
        xs[3] = b.LowerRight().x;
        y = a.Top();
    } else if (a.origin.y == b.Top()) {
        xs[0] = a.origin.x;
        xs[1] = a.LowerRight().x;
        xs[2] = b.UpperLeft().x;
        xs[3] = b.UpperRight().x;
        y = a.origin.y;
    } else if (a.Origin() == b.LowerRight() || a.LowerRight() == b.Origin()) {
        xs[0] = a.origin.x;
        xs[1] = a.LowerRight().x;
        xs[2] = b.origin.x;
        xs[3] = b.LowerRight().x;
        y = a.origin.y;
    } else if (a.UpperLeft() == b.UpperRight() || a.UpperRight() == b.UpperLeft()) {
        xs[0] = a.UpperLeft().x;
        xs[1] = a.UpperRight().x;
        xs[2] = b.UpperLeft().x;
        xs[3] = b.UpperRight().x;
        y = a.Top();
    } else {
        // A contact along a slanted or vertical side: the two cross-sections half-way up the
        // heights both cells span, which meet where the sides touch.
        const int32_t from = std::max(a.origin.y, b.origin.y);
        const int32_t to = std::min(a.Top(), b.Top());
        y = static_cast<int32_t>((int64_t{from} + to) / 2);
        TrapezoidCrossSection(a, y, xs[0], xs[1]);
        TrapezoidCrossSection(b, y, xs[2], xs[3]);
    }
    // The two middle ends of the four, in ascending order.
    std::sort(xs, xs + 4);
    low = AppPoint(xs[1], y);
    high = AppPoint(xs[2], y);
    return true;
}

TrapezoidLocator::TrapezoidLocator()
    : Locator(AppRect(AppRect::kCorners, -152400000, -152400000, 152400000, 152400000), true,
              Locator::kCellSize, Locator::kCellSize, Locator::kFactor, Locator::kFactor) {
    SetMarksDesignModified(false);
}

// The router deletes its cells itself.
TrapezoidLocator::~TrapezoidLocator() {
    Clear(false);
}
