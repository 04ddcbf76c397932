// The line's outline polygons (square, octagonal and 16-gon caps), its shapes and the clearance
// tests built on them.
#define ZASSERT_SOURCE "cmn/Line"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/OctagonUtils.h"
#include "cmn/geometry/Ortho45PolyUtils.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Rounds to a whole number before narrowing, so that 54.7 becomes 55 and not 54.
int32_t RoundTrunc(double v) {
    return TruncToCoord(RoundHalfAway(v));
}

// The sum is formed in 64 bits and then narrowed, so the caller has to keep the result within the
// 32-bit coordinate range.
AppPoint Add(const AppPoint& p, int64_t dx, int64_t dy) {
    return AppPoint(static_cast<int32_t>(p.x + dx), static_cast<int32_t>(p.y + dy));
}

// Appends each vertex unless it equals its successor (cyclically).
bool AppendTail(AppPoly& polygon, const std::vector<AppPoint>& v) {
    // Of a run of equal vertices the last one stays, and the run may wrap around the end: a, a, b,
    // a becomes a, b. When all vertices coincide the polygon ends up empty and the result is still
    // true.
    polygon.Clear();
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        if (v[i] == v[(i + 1) % n]) {
            continue;
        }
        if (!polygon.Append(v[i])) {
            polygon.Clear();
            return false;
        }
    }
    return true;
}

// The 8 cap points of the 16-gon, computed once.
struct CapAngles {
    // Both in radians. Eight steps of 22.5 degrees from 281.25 end at 438.75, that is -78.75 to
    // +78.75 degrees: the half of a 16-gon that faces along positive x.
    double start;
    double step;
};

const CapAngles& Cap16() {
    static const CapAngles angles{281.25 * std::numbers::pi / 180.0,
                                  22.5 * std::numbers::pi / 180.0};
    return angles;
}

}  // namespace

// Dispatches on the style: 0 gives square caps, 1 to 3 octagonal ones, 4 and 5 the grid outlines
// of GridOutline, 6 the 16-gon. A style outside 0 to 6 yields an empty polygon with true, so true
// alone does not promise vertices; false means that GridOutline or an append failed, and the
// polygon is then cleared.
bool Line::GetOutline(AppPoly& polygon, int32_t distance, int32_t, int32_t outlineStyle) const {
    if (outlineStyle < 0 || outlineStyle > 6) {
        polygon.Clear();
        return true;
    }
    // The half width is an integer division, so a width of 5 counts as 2 here. The octagonal
    // styles below start from the full width instead and keep the odd unit.
    const int64_t r = int64_t{distance} + width / 2;
    if (outlineStyle == 4 || outlineStyle == 5) {
        std::vector<AppPoint> v;
        if (!GridOutline(v, r, outlineStyle == 5)) {
            polygon.Clear();
            return false;
        }
        return AppendTail(polygon, v);
    }
    // A the end of smaller x (the second when equal), B the other.
    const bool firstIsA = start.x < end.x;
    const AppPoint A = firstIsA ? start : end;
    const AppPoint B = firstIsA ? end : start;

    if (outlineStyle == 6) {
        // The angle is 11.25 degrees, half a 16-gon step. Dividing by its cosine turns r from the
        // distance of the flat sides into that of the vertices, so the flats do not cut into the
        // clearance: r = 100 gives about 101.96.
        const double r16 = static_cast<double>(r) / std::cos(112.5 * std::numbers::pi / 1800.0);
        const CapAngles& a = Cap16();
        double phi = 0.0;
        const double dx = static_cast<double>(end.x) - start.x;
        const double dy = static_cast<double>(end.y) - start.y;
        if (dx == 0.0) {
            // A line of zero length has dx and dy of 0 and lands here with 90 degrees, so it still
            // gets two opposite caps.
            phi = dy < 0.0 ? 1.5 * std::numbers::pi : 0.5 * std::numbers::pi;
        } else {
            phi = std::atan2(dy, dx);
            if (phi < 0.0) {
                phi += 2.0 * std::numbers::pi;
            }
        }
        polygon.Clear();
        for (int32_t cap = 0; cap < 2; ++cap) {
            const AppPoint& c = cap == 0 ? start : end;
            // The end cap faces along the line and the start cap is turned half a circle to face
            // back. Both run through their angles in the same sense, so listing one after the
            // other closes the outline without crossing it.
            const double rot = cap == 0 ? phi + std::numbers::pi : phi;
            for (int32_t k = 0; k < 8; ++k) {
                const double ak = a.start + a.step * k;
                AppPoint p(RoundToCoord(r16 * std::cos(ak)), RoundToCoord(r16 * std::sin(ak)));
                p = Add(c, p.x, p.y);
                p.RotateRad(rot, c);
                if (!polygon.Append(p)) {
                    polygon.Clear();
                    return false;
                }
            }
        }
        return true;
    }

    std::vector<AppPoint> v;
    if (outlineStyle == 0) {
        // A zero-length line takes this branch too and becomes a square of side 2r around its
        // point.
        if (start.y == end.y) {
            const int32_t y = start.y;
            const int64_t xmin = std::min(start.x, end.x);
            const int64_t xmax = std::max(start.x, end.x);
            v = {Add({0, y}, xmin - r, r), Add({0, y}, xmin - r, -r), Add({0, y}, xmax + r, -r),
                 Add({0, y}, xmax + r, r)};
        } else if (start.x == end.x) {
            const int32_t x = start.x;
            const int64_t ymin = std::min(start.y, end.y);
            const int64_t ymax = std::max(start.y, end.y);
            v = {Add({x, 0}, -r, ymin - r), Add({x, 0}, r, ymin - r), Add({x, 0}, r, ymax + r),
                 Add({x, 0}, -r, ymax + r)};
        } else if (std::llabs(int64_t{B.x} - A.x) == std::llabs(int64_t{B.y} - A.y)) {
            // At 45 degrees a square cap's corners lie straight along the axes from the line's
            // end, at r times the square root of 2. With r = 100 each corner is 141 units away,
            // and the sides stay exactly diagonal after rounding.
            const int64_t s = RoundTrunc(static_cast<double>(r) * 1.414213562);
            if (B.y < A.y) {  // falling
                v = {Add(A, 0, s), Add(A, -s, 0), Add(B, 0, -s), Add(B, s, 0)};
            } else {
                v = {Add(A, -s, 0), Add(A, 0, -s), Add(B, s, 0), Add(B, 0, s)};
            }
        } else {
            // Theta is the line's direction plus 45 degrees, so (c, s) points from an end to a cap
            // corner and its quarter turns give the others. For A (0, 0), B (400, 300) and r = 50,
            // c is 10 and s is 70: the corners are (-70, 10), (-10, -70), (470, 290) and (410,
            // 370).
            const double theta =
                std::atan2(static_cast<double>(B.y) - A.y, static_cast<double>(B.x) - A.x) +
                std::numbers::pi / 4.0;
            const int64_t c = RoundTrunc(std::cos(theta) * static_cast<double>(r) * 1.414213562);
            const int64_t s = RoundTrunc(std::sin(theta) * static_cast<double>(r) * 1.414213562);
            v = {Add(A, -s, c), Add(A, -c, -s), Add(B, s, -c), Add(B, c, s)};
        }
        return AppendTail(polygon, v);
    }

    // Styles 1 to 3: octagonal caps.
    const int64_t d = RoundTrunc((2.0 * distance + width) * 0.5411961);
    const int64_t c = RoundTrunc(static_cast<double>(d) * 0.7071067);
    if (start.y == end.y) {
        const int32_t y = start.y;
        const AppPoint L(std::min(start.x, end.x), y);
        const AppPoint R(std::max(start.x, end.x), y);
        // Five vertices go around the left end from top to bottom, then five around the right end
        // from bottom to top, which keeps the polygon counterclockwise.
        v = {Add(L, 0, d),  Add(L, -c, c), Add(L, -d, 0), Add(L, -c, -c), Add(L, 0, -d),
             Add(R, 0, -d), Add(R, c, -c), Add(R, d, 0),  Add(R, c, c),   Add(R, 0, d)};
    } else if (start.x == end.x) {
        const AppPoint lo(start.x, std::min(start.y, end.y));
        const AppPoint hi(start.x, std::max(start.y, end.y));
        v = {Add(lo, -d, 0), Add(lo, -c, -c), Add(lo, 0, -d), Add(lo, c, -c), Add(lo, d, 0),
             Add(hi, d, 0),  Add(hi, c, c),   Add(hi, 0, d),  Add(hi, -c, c), Add(hi, -d, 0)};
    } else {
        const double theta =
            std::atan2(static_cast<double>(B.y) - A.y, static_cast<double>(B.x) - A.x);
        const bool diagonal = std::llabs(int64_t{B.x} - A.x) == std::llabs(int64_t{B.y} - A.y);
        // Kept unrounded, because at a general angle each coordinate of a vertex is rounded by
        // itself.
        const double D = (width * 0.5 + distance) * 1.0823922;
        // Offsets at multiples of 45 degrees from the direction.
        auto offset = [&](const AppPoint& p, int32_t eighths) -> AppPoint {
            if (diagonal) {
                // Axis vertices at d, diagonal ones at (c, c): the angle is a multiple of 45.
                const double a = theta + eighths * std::numbers::pi / 4.0;
                // The cosine and sine of a multiple of 45 degrees round to -1, 0 or 1, which
                // leaves a pure direction. At 135 degrees that is (-1, 1), so the vertex is offset
                // by (-c, c).
                const int32_t ix = static_cast<int32_t>(std::lround(std::cos(a)));
                const int32_t iy = static_cast<int32_t>(std::lround(std::sin(a)));
                const int64_t m = (ix != 0 && iy != 0) ? c : d;
                return Add(p, ix * m, iy * m);
            }
            const double a = theta + eighths * std::numbers::pi / 4.0;
            return Add(p, RoundTrunc(D * std::cos(a)), RoundTrunc(D * std::sin(a)));
        };
        // A's vertices run from 90 to 270 degrees off the line's direction and B's from -90 to 90,
        // so the last of A and the first of B lie on the same side of the line.
        v = {offset(A, 2),  offset(A, 3),  offset(A, 4), offset(A, 5), offset(A, 6),
             offset(B, -2), offset(B, -1), offset(B, 0), offset(B, 1), offset(B, 2)};
    }
    return AppendTail(polygon, v);
}

namespace {

// Layer 3 counts for every layer.
constexpr int16_t kAllLayers = 3;

}  // namespace

// Returns a newly allocated shape that the caller must release, or null when the line is not on
// the asked layer or its outline fails. A line on layer 0 or on kAllLayers matches whatever layer
// is asked for.
Shape* Line::GetShape(int32_t askedLayer, int32_t clearance, bool exact) const {
    ZASSERT(askedLayer != 0);
    ZASSERT(clearance >= 0);
    if (layer != askedLayer && layer != 0 && layer != kAllLayers) {
        return nullptr;
    }
    // Keepouts and lines on all layers count as bare centre lines, so only the clearance widens
    // them.
    const int32_t w = (GetKind() == ObjKind::kLineKeepout || layer == kAllLayers) ? 0 : width;
    const int64_t h = w / 2;
    const bool axis = start.x == end.x || start.y == end.y;
    // An exact axis-parallel line is a plain rectangle, lengthened by g at both ends as well as
    // widened.
    if (axis && exact) {
        const int64_t g = h + clearance;
        return new AbstractRectangle(
            TruncToCoord(static_cast<double>(std::min(start.x, end.x) - g)),
            TruncToCoord(static_cast<double>(std::min(start.y, end.y) - g)),
            TruncToCoord(static_cast<double>(std::max(start.x, end.x) + g)),
            TruncToCoord(static_cast<double>(std::max(start.y, end.y) + g)));
    }
    if (!IsOctilinear(start, end) || exact) {
        AppPoly outline;
        if (!GetOctilinearOutline(*this, askedLayer, exact ? 1 : 0, clearance, outline)) {
            return nullptr;
        }
        // The winding is settled first, then vertices on straight runs are dropped, before the
        // polygon becomes a shape.
        outline.MakeCounterClockwise();
        RemoveCollinearVertices(outline, 0);
        return new AbstractPolygon(outline);
    }
    auto* octagon = new Abstract45Octagon();
    // The octagon takes a full width, hence the clearance twice: width 80 and clearance 10 give
    // 100.
    OctagonAroundLine(Abstract45Line(start, end), w + 2 * clearance, *octagon);
    return octagon;
}

// The clearance must count once. An octilinear line is passed as its bare centre line, with half
// its width added to the clearance (80 and 10 give 50); for other lines the outline already
// contains both, so the clearance passed on is 0.
bool Line::IntersectsObject(int32_t clearance, int32_t value, const DrawObj* other) const {
    if (other == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (IsOctilinear(start, end)) {
        const Abstract45Line shape(start, end);
        return other->IntersectsShape(clearance + width / 2, value, &shape);
    }
    AppPoly outline;
    if (!GetOutline(outline, clearance, 0, 1)) {
        return false;
    }
    const AbstractPolygon shape(outline);
    return other->IntersectsShape(0, value, &shape);
}

// Here the line itself is grown by the clearance, so the other shape is tested for plain overlap.
// An outline that cannot be built counts as no intersection.
bool Line::IntersectsShape(int32_t clearance, int32_t, const Shape* shape) const {
    if (shape == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (IsOctilinear(start, end)) {
        // In the octilinear case only objects of kind kLine bring their width; other kinds count
        // as a centre line.
        const int32_t w = GetKind() == ObjKind::kLine ? width : 0;
        Abstract45Octagon octagon;
        OctagonAroundLine(Abstract45Line(start, end), w + 2 * clearance, octagon);
        return shape->OverlapsOctagon(octagon);
    }
    AppPoly outline;
    if (!GetOutline(outline, clearance, 0, 1)) {
        return false;
    }
    return shape->OverlapsPolygon(AbstractPolygon(outline));
}

// Grows the line as IntersectsShape does and tests the point against the result; the layer is left
// to the caller.
bool Line::ContainsPointOnLayer(int32_t clearance, int32_t, const AppPoint& point) const {
    if (IsOctilinear(start, end)) {
        const int32_t w = GetKind() == ObjKind::kLine ? width : 0;
        Abstract45Octagon octagon;
        OctagonAroundLine(Abstract45Line(start, end), w + 2 * clearance, octagon);
        return octagon.ContainsPoint(point);
    }
    AppPoly outline;
    if (!GetOutline(outline, clearance, 0, 1)) {
        return false;
    }
    return outline.IsInside(point);
}
