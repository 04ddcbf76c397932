// Pads and vias: the copper outline grown by a distance (circumscribing polygons or the
// design grid) and the abstract shapes of the clearance and connectivity tests.
#define ZASSERT_SOURCE "Pcb/PadVia"
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "cmn/geometry/OctagonUtils.h"
#include "cmn/geometry/Ortho45PolyUtils.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Unit vectors at k x step, scaled by 1 / cos(step / 2) so that the polygon through them
// circumscribes the unit circle.
struct CircleTable {
    // Number of directions in one full turn, equal to the size of points. It must be divisible by
    // four, because the outline code starts and ends arcs at quarter turns.
    int32_t count;
    // Entry 0 points along positive x. The scaling puts the corners slightly outside the circle,
    // at about 1.082 radii for 8 points, so that the edges touch it and do not cut through.
    std::vector<std::array<double, 2>> points;
};

// Modes 0 and 1 share the 8-point table, 2 uses 12 points and 3 uses 16; other modes give null.
// The tables are built once, on the first call, and last until the program ends, so callers may
// keep the pointer.
const CircleTable* CircleTableFor(int32_t mode) {
    static const std::array<CircleTable, 3> tables = [] {
        std::array<CircleTable, 3> t;
        const double kPi = 4.0 * std::atan(1.0);
        const int32_t counts[3] = {8, 12, 16};
        for (int32_t i = 0; i < 3; ++i) {
            const int32_t n = counts[i];
            const double step = 2.0 * kPi / n;
            const double scale = 1.0 / std::cos(step / 2.0);
            t[i].count = n;
            for (int32_t k = 0; k < n; ++k) {
                t[i].points.push_back({std::cos(k * step) * scale, std::sin(k * step) * scale});
            }
        }
        return t;
    }();
    if (mode == 0 || mode == 1) {
        return &tables[0];
    }
    if (mode == 2) {
        return &tables[1];
    }
    if (mode == 3) {
        return &tables[2];
    }
    return nullptr;
}

// Collects the outline's points about the origin, rounded toward zero.
class OutlinePoints {
public:
    // Keeps a reference, so the table must outlive this object; the static tables of
    // CircleTableFor do.
    explicit OutlinePoints(const CircleTable& table) : table_(table) {}
    // Table points from..to (inclusive, modulo n) scaled about a centre.
    void Arc(double cx, double cy, double rx, double ry, int32_t from, int32_t to) {
        const int32_t n = table_.count;
        for (int32_t i = from; i <= to; ++i) {
            // The double remainder lets a range run past the end or start below 0. With 8 points,
            // 6 to 10 visits 6, 7, 0, 1 and 2, which carries an arc across the positive x axis.
            const auto& u = table_.points[static_cast<size_t>(((i % n) + n) % n)];
            points_.emplace_back(TruncToCoord(cx + u[0] * rx), TruncToCoord(cy + u[1] * ry));
        }
    }
    const std::vector<AppPoint>& Points() const { return points_; }

private:
    const CircleTable& table_;
    std::vector<AppPoint> points_;
};

// Snaps one coordinate by placing it on its axis with the other at 0. The direction code is 2 for
// upward, 1 for downward and 0 for the axis not in use. Without a grid the clamped value comes
// back unsnapped.
int32_t GridSnap(const Ortho45Grid* grid, int64_t value, bool xAxis, bool upward) {
    int32_t v = Clamp32(value);
    if (grid == nullptr) {
        return v;
    }
    AppPoint p(xAxis ? v : 0, xAxis ? 0 : v);
    grid->SnapPointDirectional(p, xAxis ? (upward ? 2 : 1) : 0, xAxis ? 0 : (upward ? 2 : 1), -1);
    return xAxis ? p.x : p.y;
}

// Along one side from the corner inward by whole grid steps: the longest walk that stays
// within the limit.
int64_t GridWalk(const Ortho45Grid* grid, int32_t corner, bool xAxis, bool inwardUp,
                 int64_t limit) {
    if (limit <= 0) {
        return 0;
    }
    const int32_t target = Clamp32(inwardUp ? int64_t{corner} + limit : int64_t{corner} - limit);
    // The grid point at or inside the limit, seen from the corner.
    const int32_t at = GridSnap(grid, target, xAxis, !inwardUp);
    // With a grid of 25, a corner at 100 and a limit of 60 going up, the target 160 snaps back to
    // 150 and the walk is 50. If snapping lands behind the corner, the length is negative and the
    // clamp turns it into 0.
    const int64_t length = inwardUp ? int64_t{at} - corner : int64_t{corner} - at;
    return std::clamp<int64_t>(length, 0, limit);
}

}  // namespace

// True with an empty polygon means that the pad has nothing to outline on this layer; false means
// a failure. Callers therefore have to look at the polygon as well as the result.
bool PadVia::GetOutline(AppPoly& polygon, int32_t distance, int32_t layer, int32_t mode) const {
    polygon.Clear();
    const PadViaStyle* style = GetStyle();
    if (style == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    const PcbLayer* found = layers != nullptr ? layers->GetPcbLayer(layer) : nullptr;
    PadShapeParams params;
    // On a plane the outline is the layer shape if the pad is connected, or the clearance if it is
    // not and its hole passes through. In the remaining case the pad does not meet the plane.
    if (found != nullptr && found->IsPlane()) {
        if (IsConnectedToPlane(found)) {
            if (!GetLayerShape(layer, params)) {
                return true;
            }
        } else if (style->GetHoleDiameter() > 0 && IsHoleThroughLayer(layer)) {
            style->GetPlaneClearance(layer, params);
        } else {
            return true;
        }
    } else if (!GetLayerShape(layer, params)) {
        return true;
    }
    if (!params.HasSize() || params.shape == PadShape::kDirect ||
        params.shape == PadShape::kNoConnect) {
        return true;
    }
    // The grid modes leave before the circle tables are consulted, since CircleTableFor has none
    // for 4 and 5. They also take polygon shapes, which GridOutline handles by width and height.
    if (mode == 4 || mode == 5) {
        return GridOutline(polygon, params, distance, mode == 5);
    }
    if (mode < 0 || mode > 5) {
        ZASSERT_FAILED();
        return false;
    }
    // The polygon is placed on the board first: moved, turned, then mirrored about location. A
    // temporary MorvelPoly then does the growing, so this path does not use the tables below.
    if (params.shape == PadShape::kPolygon) {
        AppPoly moved = params.polygon.GetOutline();
        moved.Translate(location.x, location.y);
        moved.Rotate(location, rotation);
        if (flipped != 0) {
            moved.MirrorAboutX(location);
        }
        MorvelPoly temp;
        return temp.SetPolygon(moved, false) && temp.GetOutline(polygon, distance, layer, mode);
    }
    const CircleTable* table = CircleTableFor(mode);
    if (table == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t n = table->count;
    const int64_t d = distance;
    int64_t w = params.width;
    int64_t h = params.height;
    // A thermal's copper lies within its outer ring.
    if (PadShape::IsThermal(params.shape)) {
        h = w;
    }
    OutlinePoints points(*table);
    const bool rounded = params.shape == PadShape::kEllipse || PadShape::IsThermal(params.shape) ||
                         params.shape == PadShape::kTarget ||
                         params.shape == PadShape::kMountingHole;
    // The circle stops at n - 1 because entry n is entry 0 again and would repeat the first point.
    if (rounded && w == h) {
        const double r = static_cast<double>(d + w / 2);
        points.Arc(0, 0, r, r, 0, n - 1);
    } else if (rounded || params.shape == PadShape::kOval) {
        // An oval is two half circles whose centres lie on the long axis; the straight sides
        // appear where the arcs join. For 100 by 40 with a distance of 10, the radius is 30 and
        // the centres are 30 either side. Dividing as a double keeps the half unit of an odd
        // difference.
        const double r = static_cast<double>(d + std::min(w, h) / 2);
        const double half = static_cast<double>(std::max(w, h) - std::min(w, h)) / 2.0;
        if (w < h) {
            points.Arc(0, half, r, r, 0, n / 2);
            points.Arc(0, -half, r, r, n / 2, n);
        } else {
            // Runs from the bottom of the right-hand cap up to its top, and the next arc carries
            // on round the left. Both arcs go the same way, so the outline does not cross itself.
            points.Arc(half, 0, r, r, 3 * n / 4, 3 * n / 4 + n / 2);
            points.Arc(-half, 0, r, r, n / 4, 3 * n / 4);
        }
    } else {
        int64_t q = 0;
        if (params.shape == PadShape::kRoundRect) {
            q = std::min(w, h) / 4;
        }
        // The corner radius grows with the distance while its centre stays put. A rounded
        // rectangle of 100 by 40 has q of 10, so with a distance of 10 the radius is 20 about
        // centres at 40 and 10, reaching 60 and 30. A plain rectangle has q of 0 and is rounded by
        // the distance alone.
        const double r = static_cast<double>(d + q);
        const double cx = static_cast<double>(w / 2 - q);
        const double cy = static_cast<double>(h / 2 - q);
        const double signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        // Corner k takes the k-th quarter of the table, both ends included. The signs go round in
        // the same direction as the table, which keeps the points in order.
        for (int32_t k = 0; k < 4; ++k) {
            points.Arc(signs[k][0] * cx, signs[k][1] * cy, r, r, k * n / 4, (k + 1) * n / 4);
        }
    }
    std::vector<AppPoint> placed = points.Points();
    // The shapes that get here are symmetrical about both axes, so a flip can be done as a turn: a
    // long axis at 300 appears at 1500 in the mirror.
    const int32_t turn = flipped != 0 ? 1800 - rotation : rotation;
    for (AppPoint& p : placed) {
        p = AppPoint(Clamp32(int64_t{p.x} + location.x), Clamp32(int64_t{p.y} + location.y));
        // At rotation 0 the turn would be 0 or 1800, and neither changes a shape with this
        // symmetry.
        if (rotation != 0) {
            p.Rotate(turn, location);
        }
    }
    polygon.SetPoints(placed);
    return true;
}

// Works from width and height alone, as a box or cut box centred on location, so a flip makes no
// difference here.
bool PadVia::GridOutline(AppPoly& polygon, const PadShapeParams& params, int32_t distance,
                         bool octagon) const {
    const Ortho45Grid* grid = CurrentGrid();
    const int64_t d = distance;
    const int64_t w = params.width;
    const int64_t h = params.height;
    // A circle looks the same at each angle, so it skips the swap and the turned box below.
    const bool round =
        (params.shape == PadShape::kEllipse || params.shape == PadShape::kOval ||
         params.shape == PadShape::kTarget || params.shape == PadShape::kMountingHole) &&
        w == h;
    int64_t ex = d + w / 2;
    int64_t ey = d + h / 2;
    const bool quarter = rotation % 900 == 0;
    if (!round && (rotation == 900 || rotation == 2700)) {
        std::swap(ex, ey);
    } else if (!round && !quarter) {
        AppPoly box;
        // At other angles the ungrown box is turned about the origin and its bounds are halved. A
        // shape of 100 by 20 at 450 spans about 85 each way, so both reaches become the distance
        // plus about 42.
        AppRect flat(AppRect::kCorners, Clamp32(-(w / 2)), Clamp32(-(h / 2)), Clamp32(w / 2),
                     Clamp32(h / 2));
        flat.ToPolygon(AppPoint(), rotation, box);
        const AppRect& b = box.GetBounds();
        ex = d + (int64_t{b.right} - b.left) / 2;
        ey = d + (int64_t{b.top} - b.bottom) / 2;
    }
    constexpr int64_t kFar = 152400000;
    // The edges are held within 0 and kFar and then snapped away from the pad, right and top
    // upward, left and bottom downward, so that snapping does not eat into the distance.
    const int32_t right = GridSnap(grid, std::min(kFar, location.x + ex), true, true);
    const int32_t top = GridSnap(grid, std::min(kFar, location.y + ey), false, true);
    const int32_t left = GridSnap(grid, std::max<int64_t>(0, location.x - ex), true, false);
    const int32_t bottom = GridSnap(grid, std::max<int64_t>(0, location.y - ey), false, false);
    std::vector<AppPoint> points;
    auto add = [&points](int32_t x, int32_t y) {
        const AppPoint p(x, y);
        // A corner without a cut yields the same point twice in a row, and the second is dropped
        // here.
        if (points.empty() || points.back() != p) {
            points.push_back(p);
        }
    };
    // Corners are cut at quarter turns alone; at other angles an octagon request gets the plain
    // rectangle too.
    if (!octagon || !quarter) {
        add(right, top);
        add(left, top);
        add(left, bottom);
        add(right, bottom);
        polygon.SetPoints(points);
        return true;
    }
    // Corners cut at 45 degrees where the cut clears the grown shape's rounded corner.
    int64_t allowance = 0;
    // The allowance is the shape's own corner radius, half the shorter side for ellipses and ovals
    // and a quarter for rounded rectangles. It stays 0 for other shapes.
    const int64_t small = std::min(w, h);
    if (params.shape == PadShape::kEllipse || params.shape == PadShape::kOval) {
        allowance = small / 2;
    } else if (params.shape == PadShape::kRoundRect) {
        allowance = small / 4;
    }
    const bool sideways = rotation == 900 || rotation == 2700;
    // Distance from location to the centres of the corner circles, with the sides exchanged when
    // the pad lies sideways.
    const int64_t hw = (sideways ? h : w) / 2 - allowance;
    const int64_t hh = (sideways ? w : h) / 2 - allowance;
    const double radius = static_cast<double>(d + allowance);
    // Half of each side limits a cut, so two cuts that share a side cannot overlap.
    const int64_t spanX = (int64_t{right} - left) / 2;
    const int64_t spanY = (int64_t{top} - bottom) / 2;
    // Cut length at a corner (sx, sy: the corner's side) from its distance to the corner centre.
    auto cut = [&](int32_t cornerX, int32_t cornerY, int32_t sx, int32_t sy) {
        const double ccx = static_cast<double>(location.x) + sx * static_cast<double>(hw);
        const double ccy = static_cast<double>(location.y) + sy * static_cast<double>(hh);
        // A 45 degree cut may go in until its line touches the corner circle. With the corner 50
        // from the circle's centre on both axes and a radius of 50, that is 100 minus 70.7, or
        // 29.3; the conversion below drops the fraction, which stays on the outside of the circle.
        const double reach =
            sx * (cornerX - ccx) + sy * (cornerY - ccy) - radius * 1.4142135623730951;
        int64_t limit = reach > 0 ? static_cast<int64_t>(reach) : 0;
        limit = std::min({limit, spanX, spanY});
        const int64_t alongX = GridWalk(grid, cornerX, true, sx < 0, limit);
        const int64_t alongY = GridWalk(grid, cornerY, false, sy < 0, limit);
        // The shorter walk is used on both sides, since unequal lengths would tilt the cut away
        // from 45 degrees.
        return std::min(alongX, alongY);
    };
    const int64_t c1 = cut(right, top, 1, 1);
    const int64_t c2 = cut(left, top, -1, 1);
    const int64_t c3 = cut(left, bottom, -1, -1);
    const int64_t c4 = cut(right, bottom, 1, -1);
    // The points go counter-clockwise from the right end of the top edge, two for each corner, and
    // add merges a pair whose cut is 0.
    add(Clamp32(right - c1), top);
    add(Clamp32(left + c2), top);
    add(left, Clamp32(top - c2));
    add(left, Clamp32(bottom + c3));
    add(Clamp32(left + c3), bottom);
    add(Clamp32(right - c4), bottom);
    add(right, Clamp32(bottom + c4));
    add(right, Clamp32(top - c1));
    // The comparison in add looks back one point, so it misses the last point meeting the first.
    // That happens when the top right corner has no cut.
    if (points.size() > 1 && points.back() == points.front()) {
        points.pop_back();
    }
    polygon.SetPoints(points);
    return true;
}

// Returns a new shape that the caller must delete, or null when the pad has neither copper nor a
// drilled hole on this layer. Passing true for exact gives the enclosing rectangle in place of the
// octagon, while the polygon branch passes the choice on to its outline helper.
Shape* PadVia::GetShape(int32_t layer, int32_t distance, bool exact) const {
    ZASSERT(layer != 0);
    ZASSERT(distance >= 0);
    const bool boundsOnly = exact;  // mode 1
    PadShapeParams params;
    if (!GetLayerShape(layer, params)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const int64_t d = distance;
    const int32_t x = location.x;
    const int32_t y = location.y;
    int64_t w = params.width;
    int64_t h = params.height;
    // A flip is again expressed as 1800 minus the rotation, with a full turn added so the
    // remainder is not negative: 2700 stays 2700, and 300 becomes 1500.
    int32_t r = flipped != 0 ? (3600 + 1800 - rotation % 3600) % 3600 : rotation % 3600;
    if (r < 0) {
        r += 3600;
    }
    const int32_t code = params.shape;
    const bool roundish = code == PadShape::kEllipse || code == PadShape::kOval ||
                          code == PadShape::kTarget || code == PadShape::kMountingHole;
    // The hole is considered when the shape code carries no copper, or when a size that the shape
    // needs is 0. A thermal needs its width alone.
    const bool noCopper = code == PadShape::kDirect || code == PadShape::kNoConnect ||
                          ((roundish || code == PadShape::kRect || code == PadShape::kRoundRect) &&
                           (w == 0 || h == 0)) ||
                          (PadShape::IsThermal(code) && w == 0);
    Shape* shape = nullptr;
    if (noCopper) {
        const int32_t hole = params.holeDiameter;
        if (hole <= 0 || !IsDrilledOnLayer(layer)) {
            return nullptr;
        }
        auto* octagon = new Abstract45Octagon();
        // Half the diameter is rounded up, 25 giving 13, so that the octagon does not come out
        // smaller than the hole.
        OctagonAroundCircle(x, y, Clamp32(d + (int64_t{hole} + 1) / 2), *octagon);
        shape = octagon;
    } else if ((roundish && w == h) || PadShape::IsThermal(code)) {
        auto* octagon = new Abstract45Octagon();
        OctagonAroundCircle(x, y, Clamp32(d + (w + 1) / 2), *octagon);
        shape = octagon;
    } else if (roundish && r % 450 == 0) {
        if (h > w) {
            std::swap(w, h);
            // The longer side runs along the turn a quarter further; kept within one turn,
            // since a tall oval at 3150 would otherwise ask for 4050.
            r = (r + 900) % 3600;
        }
        // Half the distance between the centres of the end caps, and g is its share along each
        // axis for a diagonal. For 100 by 40, half is 30 and g is 21.
        const int64_t half = (w + 1) / 2 - (h + 1) / 2;
        const int64_t g = static_cast<int64_t>(RoundHalfAway(std::cos(4.0 * std::atan(1.0) / 4.0) *
                                                             static_cast<double>(w / 2 - h / 2)));
        AppPoint a;
        AppPoint b;
        // Only multiples of 450 get here. Opposite directions share a case because the line is
        // centred on the pad; 1350 and 3150 fall to the default, the diagonal that runs down to
        // the right.
        switch (r) {
            case 0:
            case 1800:
                a = AppPoint(Clamp32(x - half), y);
                b = AppPoint(Clamp32(x + half), y);
                break;
            case 900:
            case 2700:
                a = AppPoint(x, Clamp32(y - half));
                b = AppPoint(x, Clamp32(y + half));
                break;
            case 450:
            case 2250:
                a = AppPoint(Clamp32(x - g), Clamp32(y - g));
                b = AppPoint(Clamp32(x + g), Clamp32(y + g));
                break;
            default:
                a = AppPoint(Clamp32(x - g), Clamp32(y + g));
                b = AppPoint(Clamp32(x + g), Clamp32(y - g));
                break;
        }
        auto* octagon = new Abstract45Octagon();
        // The line's thickness is the full shorter side plus the distance on both sides: 40 with a
        // distance of 10 gives 60.
        OctagonAroundLine(Abstract45Line(a, b), Clamp32(h + 2 * d), *octagon);
        shape = octagon;
    } else if ((code == PadShape::kRect || code == PadShape::kRoundRect) && r % 450 == 0) {
        // The core rectangle is drawn in by the corner radius e and then grown by d + e. The sides
        // still end up d outside the copper, while the corners are cut further in than those of a
        // plain rectangle.
        const int64_t e = code == PadShape::kRoundRect ? std::min(w, h) / 4 : 0;
        auto* octagon = new Abstract45Octagon();
        if (r % 900 == 0) {
            int64_t hx = (w + 1) / 2 - e;
            int64_t hy = (h + 1) / 2 - e;
            if (r == 900 || r == 2700) {
                std::swap(hx, hy);
            }
            const AbstractRectangle core(Clamp32(x - hx), Clamp32(y - hy), Clamp32(x + hx),
                                         Clamp32(y + hy));
            OctagonAroundRectangle(core, Clamp32(d + e), *octagon);
        } else if (!OctagonAroundDiagonalOblong(location, Clamp32(h - 2 * e), Clamp32(w - 2 * e), r,
                                                Clamp32(d + e), *octagon)) {
            ZASSERT_FAILED();
        }
        shape = octagon;
    } else {
        // Takes polygons and angles that are not multiples of 450. It returns directly, because
        // the choice of bounds has already gone into the outline call.
        AppPoly outline;
        if (!GetOctilinearOutline(*this, layer, boundsOnly ? 1 : 0, distance, outline)) {
            ZASSERT_FAILED();
            return nullptr;
        }
        return new AbstractPolygon(outline);
    }
    if (boundsOnly) {
        // The rectangle copies the octagon's extremes, after which the octagon has no owner left
        // and is deleted here.
        auto* box = new AbstractRectangle(shape->GetLeft(), shape->GetBottom(), shape->GetRight(),
                                          shape->GetTop());
        delete shape;
        return box;
    }
    return shape;
}
