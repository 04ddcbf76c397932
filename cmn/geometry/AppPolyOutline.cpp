// Outline builders of the application polygon: arc polylines, wide arcs and lines with round
// ends, ellipses and rounded rectangles. Each sizes its vertex list before building.
#define ZASSERT_SOURCE "cmn/AppPoly"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <utility>
#include <vector>

#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppPoly.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Beyond this a builder answers as if its vertex block could not be allocated.
constexpr int64_t kMaxVertices = int64_t{1} << 24;

// Angles arrive in tenths of a degree, so 900 becomes pi / 2; the trigonometry below works in
// radians.
double Radians(double tenths) {
    return tenths * std::numbers::pi / 1800.0;
}

AppPoint PolarPoint(double cx, double cy, double radius, double angle) {
    return AppPoint(RoundToCoord(cx + radius * std::cos(angle)),
                    RoundToCoord(cy + radius * std::sin(angle)));
}

// The tolerance is a square, tested per axis, not a circle. The differences are taken in 64 bits
// because two 32-bit coordinates can lie further apart than an int32_t can hold.
bool WithinStep(const AppPoint& p, const AppPoint& q, int32_t step) {
    return std::llabs(static_cast<int64_t>(p.x) - q.x) <= step &&
           std::llabs(static_cast<int64_t>(p.y) - q.y) <= step;
}

// Turns both an excessive count and a failed allocation into false, so that the builders report
// failure instead of throwing. Pushing up to count vertices afterwards causes no reallocation.
bool ReserveVertices(std::vector<AppPoint>& points, int64_t count) {
    if (count < 0 || count > kMaxVertices) {
        return false;
    }
    try {
        points.reserve(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The index of the first vertex of the polyline within step of the point, -1 when none.
int32_t FirstWithin(const AppPoly& poly, const AppPoint& p, int32_t step) {
    for (int32_t i = 0; i < poly.GetCount(); ++i) {
        if (WithinStep(poly[i], p, step)) {
            return i;
        }
    }
    return -1;
}

// Both ends are inclusive and clamped to the polygon, and a range with from > to appends nothing.
// Callers can therefore pass ranges such as 1 to GetCount() - 1 for a polygon of a single vertex.
void AppendFrom(std::vector<AppPoint>& out, const AppPoly& poly, int32_t from, int32_t to) {
    for (int32_t i = std::max(from, 0); i <= to && i < poly.GetCount(); ++i) {
        out.push_back(poly[i]);
    }
}

// A cap cut short where it meets the other cap: up to its vertex near `first`, the two meeting
// points, then on from just after its vertex near `second`.
bool AppendCutCap(std::vector<AppPoint>& out, const AppPoly& cap, const AppPoint& first,
                  const AppPoint& second, int32_t step) {
    // The caps are divided so that neighbouring vertices lie at most step apart along the arc,
    // which is why the same step serves as the search tolerance. When no vertex is close enough
    // nothing is appended, and the caller gives up with its polygon empty.
    const int32_t upTo = FirstWithin(cap, first, step);
    const int32_t resume = FirstWithin(cap, second, step);
    if (upTo < 0 || resume < 0) {
        return false;
    }
    AppendFrom(out, cap, 1, upTo);
    out.push_back(second);
    out.push_back(first);
    int32_t from = resume + 1;
    if (from < cap.GetCount() && cap[from] == second) {
        ++from;
    }
    AppendFrom(out, cap, from, cap.GetCount() - 1);
    return true;
}

}  // namespace

// Replaces the whole state in one place: count_ must equal the vector's size, capacity_ must not
// fall below it, and the bounds are computed last because they depend on the new vertices. A
// capacity smaller than the vertex count is raised to it.
void AppPoly::Adopt(std::vector<AppPoint>&& points, int32_t capacity) {
    Clear();
    points_ = std::move(points);
    count_ = static_cast<int32_t>(points_.size());
    capacity_ = std::max(capacity, count_);
    UpdateBounds();
}

// Divides the sweep into equal segments no longer than step along the arc and emits both end
// points, so n segments give n + 1 vertices. A radius of 100, a quarter turn and a step of 10 give
// 157.08 / 10, rounded up to 16 segments and 17 vertices.
bool AppPoly::MakeArcPolyline(double cx, double cy, double start, double end, double radius,
                              double step, bool exactCount) {
    ZASSERT(step >= 0.0);
    ZASSERT(radius > 0.0);
    // Cleared before the checks, so each refusal below leaves an empty polygon rather than the
    // previous outline.
    Clear();
    // A zero step has no division; the arc is refused rather than divided into nothing.
    if (!(step > 0.0) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(start) ||
        !std::isfinite(end) || !std::isfinite(radius) || !std::isfinite(step)) {
        return false;
    }
    double sweep = end - start;
    // The arc runs counterclockwise from start to end, so an end below the start gets one turn
    // added. From pi to 0 the sweep of -pi becomes +pi; MakeArcOutline relies on this for its
    // start cap.
    if (sweep < 0.0) {
        sweep += 2 * std::numbers::pi;
    }
    const double segments = std::ceil(sweep * radius / step);
    // Tested while still a double, because converting an out-of-range value to int64_t is
    // undefined. The negated form also refuses a NaN.
    if (!(segments <= static_cast<double>(kMaxVertices))) {
        return false;
    }
    int64_t n = static_cast<int64_t>(segments);
    // Short arcs still get 16 segments unless the caller insists on the count that step yields.
    if (!exactCount && n < 16) {
        n = 16;
    }
    std::vector<AppPoint> points;
    if (!ReserveVertices(points, std::max<int64_t>(n + 1, 1))) {
        return false;
    }
    // With exactCount a zero sweep gives no segments. The start point alone is stored, which also
    // keeps the division by n below away from zero.
    if (n <= 0) {
        points.push_back(PolarPoint(cx, cy, radius, start));
    } else {
        for (int64_t k = 0; k <= n; ++k) {
            points.push_back(
                PolarPoint(cx, cy, radius, start + static_cast<double>(k) * sweep / n));
        }
    }
    // std::move only casts here, and Adopt takes a reference, so points.size() still reads the
    // full vector in whichever order the arguments are evaluated.
    Adopt(std::move(points), static_cast<int32_t>(points.size()));
    return true;
}

// Has three ways to a ring: a fixed division when step is 0, the bare centre line when width is 0,
// and otherwise outer arc, end cap, reversed inner arc and start cap joined in that order. A full
// turn needs no caps. exactCount matters only for the bare centre line; the wide outline's arcs
// take the minimum of 16 segments.
bool AppPoly::MakeArcOutline(const AppPoint& centre, int32_t start, int32_t end, int32_t radius,
                             int32_t width, int32_t step, bool exactCount) {
    ZASSERT(start >= 0 && start <= 3600);
    ZASSERT(end >= 0 && end <= 3600);
    ZASSERT(width >= 0);
    ZASSERT(step >= 0);
    ZASSERT(radius >= 1);
    int64_t endAngle = end;
    // Equal angles mean a full circle, not an empty arc. A start of 2700 with an end of 900
    // becomes 2700 to 4500, a sweep of 1800; the sweep thus stays within 1 to 3600 for angles in
    // the asserted range.
    if (endAngle <= start) {
        endAngle += 3600;
    }
    ZASSERT(endAngle < 7200);
    const int64_t sweep = endAngle - start;
    const bool partial = sweep < 3600;
    Clear();

    if (step <= 0) {
        // The sweep is at most 3600, so the quotient never passes 16 and j starts at 16. A partial
        // sweep that 16 does not divide gets one more segment: 900 leaves a remainder of 4, so j
        // becomes 17.
        int64_t j = std::max<int64_t>(16 * sweep / 3600, 16);
        if (partial && sweep % j != 0) {
            ++j;
        }
        // Each arc has j + 1 vertices, and the two round ends share six more: two before the inner
        // arc, three between the arcs and one after the outer arc. A sweep of 900 plans 2 * 18 + 6
        // = 42, which the assertion after building compares with the real count.
        const int64_t planned = 2 * (j + 1) + (partial ? 6 : 0);
        std::vector<AppPoint> points;
        if (!ReserveVertices(points, planned)) {
            return false;
        }
        const double w = width / 2.0;
        const double cx = centre.x;
        const double cy = centre.y;
        auto arcAngle = [&](int64_t k) {
            return Radians(start + static_cast<double>(k) * static_cast<double>(sweep) / j);
        };
        const double inner = radius - w;
        const double outer = radius + w;
        if (partial) {
            const AppPoint s = PolarPoint(cx, cy, radius, Radians(start));
            const AppPoint e = PolarPoint(cx, cy, radius, Radians(static_cast<double>(endAngle)));
            const double endRad = Radians(static_cast<double>(endAngle));
            const double startRad = Radians(start);
            // The round ends advance in steps of 45 degrees. The ends of the inner and outer arcs
            // supply the cap points at 180 and 0 degrees, so only those between them are added
            // here. The point at endRad + pi / 2 is the tip that sticks out past the end of the
            // arc.
            points.push_back(PolarPoint(e.x, e.y, w, endRad + std::numbers::pi / 2));
            points.push_back(PolarPoint(e.x, e.y, w, endRad + 3 * std::numbers::pi / 4));
            for (int64_t k = j; k >= 0; --k) {
                points.push_back(PolarPoint(cx, cy, inner, arcAngle(k)));
            }
            points.push_back(PolarPoint(s.x, s.y, w, startRad - 3 * std::numbers::pi / 4));
            points.push_back(PolarPoint(s.x, s.y, w, startRad - std::numbers::pi / 2));
            points.push_back(PolarPoint(s.x, s.y, w, startRad - std::numbers::pi / 4));
            for (int64_t k = 0; k <= j; ++k) {
                points.push_back(PolarPoint(cx, cy, outer, arcAngle(k)));
            }
            points.push_back(PolarPoint(e.x, e.y, w, endRad + std::numbers::pi / 4));
        } else {
            // The inner circle runs backwards and the outer one forwards, which makes a single
            // ring with a seam at the start angle. Both circles repeat their first point at the
            // end, so the seam is walked once in each direction.
            for (int64_t k = j; k >= 0; --k) {
                points.push_back(PolarPoint(cx, cy, inner, arcAngle(k)));
            }
            for (int64_t k = 0; k <= j; ++k) {
                points.push_back(PolarPoint(cx, cy, outer, arcAngle(k)));
            }
        }
        ZASSERT(static_cast<int64_t>(points.size()) == planned);
        Adopt(std::move(points), static_cast<int32_t>(planned));
        return true;
    }

    const double startRad = Radians(start);
    const double endRad = Radians(static_cast<double>(endAngle));
    // Gives an open run of points along the arc, not an outline around it. MakeRoundedRect uses
    // this case for its corners.
    if (width <= 0) {
        return MakeArcPolyline(centre.x, centre.y, startRad, endRad, radius, step, exactCount);
    }

    // Halved as an integer, so a width of 5 gives caps and arcs offset by 2, whereas the fixed
    // division above uses 2.5.
    const int32_t half = width / 2;
    AppPoly outerArc;
    AppPoly innerArc;
    if (!outerArc.MakeArcPolyline(centre.x, centre.y, startRad, endRad,
                                  static_cast<double>(radius) + half, step, false) ||
        !innerArc.MakeArcPolyline(centre.x, centre.y, startRad, endRad,
                                  static_cast<double>(radius) - half, step, false)) {
        return false;
    }
    std::vector<AppPoint> points;
    if (!partial) {
        if (!ReserveVertices(points,
                             static_cast<int64_t>(outerArc.GetCount()) + innerArc.GetCount())) {
            return false;
        }
        AppendFrom(points, outerArc, 0, outerArc.GetCount() - 1);
        for (int32_t i = innerArc.GetCount() - 1; i >= 0; --i) {
            points.push_back(innerArc[i]);
        }
        Adopt(std::move(points), static_cast<int32_t>(points.size()));
        return true;
    }

    const AppArc arc(centre, radius, start, static_cast<int32_t>(endAngle % 3600));
    const AppPoint s = arc.GetStartPoint();
    const AppPoint e = arc.GetEndPoint();
    AppPoly endCap;
    AppPoly startCap;
    // Each cap is a half turn that starts where the preceding arc stops. The end cap leads from
    // the outer to the inner side; the start cap is given an end below its start, so
    // MakeArcPolyline adds a turn and leads it from the inner side back to the outer.
    if (!endCap.MakeArcPolyline(e.x, e.y, endRad, endRad + std::numbers::pi, half, step, false) ||
        !startCap.MakeArcPolyline(s.x, s.y, startRad + std::numbers::pi, startRad, half, step,
                                  false)) {
        return false;
    }
    // The four extra places are for the two meeting points that each of the two caps receives when
    // they are cut.
    if (!ReserveVertices(points, static_cast<int64_t>(outerArc.GetCount()) + innerArc.GetCount() +
                                     endCap.GetCount() + startCap.GetCount() + 4)) {
        return false;
    }
    // The remainder of a negative number is negative in C++, hence the added 3600. A start of 0
    // and an end of 3500 leave a gap of 100; at radius 1000 that is about 174.5 units long, so
    // caps of width 200 overlap.
    const int64_t gap = ((start - endAngle) % 3600 + 3600) % 3600;
    const double gapLength = radius * Radians(static_cast<double>(gap));
    // Vertex 0 is left out because the start cap, appended last, ends at that place and closes the
    // ring.
    AppendFrom(points, outerArc, 1, outerArc.GetCount() - 1);
    AppPoint innerMeet;
    AppPoint outerMeet;
    const bool capsOverlap = gapLength < width;
    if (capsOverlap) {
        // The caps are circles of radius width / 2 about S and E; they cross on the radius
        // that halves the gap, the chord's half-length from the chord's midpoint.
        const double halfGap = Radians(static_cast<double>(gap)) / 2;
        const double chordHalf =
            std::hypot(static_cast<double>(s.x) - e.x, static_cast<double>(s.y) - e.y) / 2;
        // Half the length of the line joining the two crossings, by Pythagoras. With radius 1000,
        // width 200 and a gap of 100, half the chord is about 87.2, so the spread is about 49 and
        // the crossings lie near 947 and 1045 from the centre. The clamp keeps rounded cap centres
        // from putting a negative value under the root.
        const double spread =
            std::sqrt(std::max(0.0, width / 2.0 * (width / 2.0) - chordHalf * chordHalf));
        const double middle = radius * std::cos(halfGap);
        const double angle = endRad + halfGap;
        innerMeet = AppPoint(TruncToCoord(centre.x + (middle - spread) * std::cos(angle)),
                             TruncToCoord(centre.y + (middle - spread) * std::sin(angle)));
        outerMeet = AppPoint(TruncToCoord(centre.x + (middle + spread) * std::cos(angle)),
                             TruncToCoord(centre.y + (middle + spread) * std::sin(angle)));
        ZASSERT(innerMeet != outerMeet);
        if (!AppendCutCap(points, endCap, outerMeet, innerMeet, step)) {
            return false;
        }
    } else {
        AppendFrom(points, endCap, 1, endCap.GetCount() - 1);
    }
    // The last inner vertex is skipped because the end cap stops there; in the same way the start
    // cap leaves out its first vertex, where this loop finishes.
    for (int32_t i = innerArc.GetCount() - 2; i >= 0; --i) {
        points.push_back(innerArc[i]);
    }
    if (capsOverlap) {
        if (!AppendCutCap(points, startCap, innerMeet, outerMeet, step)) {
            return false;
        }
    } else {
        AppendFrom(points, startCap, 1, startCap.GetCount() - 1);
    }
    Adopt(std::move(points), static_cast<int32_t>(points.size()));
    return true;
}

// Builds two half circles; the straight sides are simply the edges from the end of one cap to the
// start of the other. For p1 (100, 0), p2 (0, 0) and width 20, the first cap runs from (100, -10)
// through (110, 0) to (100, 10), the second from (0, 10) through (-10, 0) to (0, -10).
bool AppPoly::MakeLineOutline(const AppPoint& p1, const AppPoint& p2, int32_t width, int32_t step) {
    ZASSERT(width >= 0);
    ZASSERT(step >= 0);
    Clear();
    // The fixed division is the line object's own outline, which this module does not build.
    if (step <= 0) {
        return false;
    }
    // The direction points from p2 to p1. Coinciding points keep 0, and the two caps then form a
    // full circle.
    double theta = 0.0;
    if (p1 != p2) {
        theta = std::atan2(static_cast<double>(p1.y) - p2.y, static_cast<double>(p1.x) - p2.x);
    }
    const double radius = width / 2.0;
    AppPoly cap1;
    AppPoly cap2;
    if (!cap1.MakeArcPolyline(p1.x, p1.y, theta - std::numbers::pi / 2,
                              theta + std::numbers::pi / 2, radius, step, false) ||
        !cap2.MakeArcPolyline(p2.x, p2.y, theta + std::numbers::pi / 2,
                              theta + 3 * std::numbers::pi / 2, radius, step, false)) {
        return false;
    }
    std::vector<AppPoint> points;
    if (!ReserveVertices(points, static_cast<int64_t>(cap1.GetCount()) + cap2.GetCount())) {
        return false;
    }
    AppendFrom(points, cap1, 0, cap1.GetCount() - 1);
    AppendFrom(points, cap2, 0, cap2.GetCount() - 1);
    Adopt(std::move(points), static_cast<int32_t>(points.size()));
    return true;
}

bool AppPoly::MakeEllipse(const AppPoint& centre, int32_t rx, int32_t ry, int32_t step,
                          int32_t maxPoints) {
    Clear();
    if (step <= 0) {
        if (MakeEllipseByQuadrants(rx, ry, maxPoints) < 0) {
            return false;
        }
        Translate(centre.x, centre.y);
        UpdateBounds();
        return true;
    }
    const double r = std::max(rx, ry);
    // Uses the circumference of a circle with the larger radius, so a flat ellipse gets more
    // vertices than its own perimeter would ask for. maxPoints has no effect on this path.
    const double segments = std::ceil(2 * std::numbers::pi * r / step);
    if (!(segments <= static_cast<double>(kMaxVertices))) {
        return false;
    }
    int64_t n = static_cast<int64_t>(segments);
    // Rounded up to a multiple of four so that the four axis points are vertices: radius 100 and
    // step 50 give 13, raised to 16. Radii that give no segments leave an empty polygon and still
    // answer true.
    n = std::max<int64_t>(0, (n + 3) / 4 * 4);
    std::vector<AppPoint> points;
    if (!ReserveVertices(points, n)) {
        return false;
    }
    for (int64_t k = 0; k < n; ++k) {
        const double a = static_cast<double>(k) * 2 * std::numbers::pi / static_cast<double>(n);
        points.push_back(AppPoint(RoundToCoord(centre.x + rx * std::cos(a)),
                                  RoundToCoord(centre.y + ry * std::sin(a))));
    }
    Adopt(std::move(points), static_cast<int32_t>(n));
    return true;
}

// Walks the first quadrant from (a, 0) to (0, b) and mirrors it into the other three. The walk
// steps x first and y afterwards, changing over where the tangent has a slope of -1, so the
// stepped coordinate is the one that changes more slowly.
int32_t AppPoly::MakeEllipseByQuadrants(int32_t a, int32_t b, int32_t maxPoints) {
    ZASSERT(a > 0 && b > 0);
    Clear();
    if (maxPoints <= 0) {
        maxPoints = 256;
    }
    // Half away from zero, then truncated to an integer.
    auto round = [](double v) { return static_cast<int64_t>(RoundHalfAway(v)); };
    const double a2 = static_cast<double>(round(static_cast<double>(a) * a));
    const double b2 = static_cast<double>(round(static_cast<double>(b) * b));
    const double s = std::sqrt(a2 + b2);
    // The changeover point is (a * a / s, b * b / s). For a = b = 100 it rounds to (71, 71), which
    // makes u = 29 + 29 + 1 = 59 places for steps of one unit.
    const int64_t x0 = s > 0.0 ? round(a * (a / s)) : 0;
    const int64_t y0 = s > 0.0 ? round(b * (b / s)) : 0;
    const int64_t q = maxPoints / 4;
    const int64_t u = (a - x0) + (b - y0) + 1;
    int64_t v = 0;
    int64_t stepX = 1;
    int64_t stepY = 1;
    if (u <= q) {
        v = u;
    } else {
        // Too few places for unit steps, so they are shared between the two walks in proportion to
        // their lengths. For a = b = 100 and maxPoints 40, q is 10 and split is 4, giving an x
        // step of 29 / 4 + 1 = 8 and a y step of 29 / 6 + 1 = 5.
        v = q;
        const int64_t split = q * (a - x0) / u;
        // A walk left without points of its own takes its whole run in one step.
        stepX = split != 0 ? (a - x0) / split + 1 : (a - x0) + 1;
        stepY = q - split != 0 ? (b - y0) / (q - split) + 1 : (b - y0) + 1;
    }
    if (4 * v > kMaxVertices) {
        return -1;
    }
    // Rounds the slot count up to a multiple of 8, with a minimum of 8: v = 59 needs 236 and gets
    // 240.
    const int64_t slots = ((4 * v - 1) / 8) * 8 + 8;
    std::vector<AppPoint> quadrant;
    try {
        quadrant.reserve(static_cast<size_t>(std::max<int64_t>(v, 0) + 1));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    quadrant.push_back(AppPoint(a, 0));
    int64_t x = a;
    int64_t y = 0;
    // Stops one short of v to keep a place for (0, b), which is added after the loop unless the
    // walk has already reached it.
    while (static_cast<int64_t>(quadrant.size()) < v - 1) {
        if (x > x0) {
            x -= stepX;
            if (x < 0) {
                break;
            }
            const double xx = static_cast<double>(x);
            y = round(std::sqrt(std::max(0.0, static_cast<double>(round(b2 - xx * xx * b2 / a2)))));
        } else {
            y += stepY;
            if (y >= b) {
                break;
            }
            const double yy = static_cast<double>(y);
            x = round(std::sqrt(std::max(0.0, static_cast<double>(round(a2 - yy * yy * a2 / b2)))));
        }
        quadrant.push_back(AppPoint(Clamp32(x), Clamp32(y)));
    }
    if (quadrant.back() != AppPoint(0, b)) {
        quadrant.push_back(AppPoint(0, b));
    }
    const int32_t m = static_cast<int32_t>(quadrant.size());
    std::vector<AppPoint> points;
    if (!ReserveVertices(points, std::max<int64_t>(slots, 4 * m - 4))) {
        return -1;
    }
    points.insert(points.end(), quadrant.begin(), quadrant.end());
    // Each mirrored run leaves out the axis point it shares with its neighbour, and the last also
    // omits (a, 0), so the ring has 4 * m - 4 vertices. The axis points therefore sit at multiples
    // of a quarter of the count, which MakeRoundedRect depends on.
    for (int32_t i = m - 2; i >= 0; --i) {
        points.push_back(AppPoint(Clamp32(-static_cast<int64_t>(quadrant[i].x)), quadrant[i].y));
    }
    for (int32_t i = 1; i <= m - 1; ++i) {
        points.push_back(AppPoint(Clamp32(-static_cast<int64_t>(quadrant[i].x)),
                                  Clamp32(-static_cast<int64_t>(quadrant[i].y))));
    }
    for (int32_t i = m - 2; i >= 1; --i) {
        points.push_back(AppPoint(quadrant[i].x, Clamp32(-static_cast<int64_t>(quadrant[i].y))));
    }
    const int32_t count = static_cast<int32_t>(points.size());
    Adopt(std::move(points), static_cast<int32_t>(std::max<int64_t>(slots, count)));
    return count;
}

bool AppPoly::MakeRoundedRect(const AppPoint& p1, const AppPoint& p2, int32_t divisor, int32_t step,
                              bool exactCount, int32_t maxPoints) {
    ZASSERT(divisor >= 2);
    ZASSERT(p2.x >= p1.x && p2.y >= p1.y);
    Clear();
    const int64_t w = static_cast<int64_t>(p2.x) - p1.x;
    const int64_t h = static_cast<int64_t>(p2.y) - p1.y;
    const int64_t r = divisor > 0 ? std::min(w, h) / divisor : 0;
    // A radius below 2 leaves nothing to round, so the plain rectangle is built. The radius is the
    // shorter side over the divisor: 100 by 60 with divisor 4 gives 15.
    if (r < 2) {
        return SetRectCorners(p1, p2);
    }
    const int64_t cx = (static_cast<int64_t>(p1.x) + p2.x) >> 1;
    const int64_t cy = (static_cast<int64_t>(p1.y) + p2.y) >> 1;
    // The corner centres are ordered counterclockwise from the one with largest x and y, so that
    // corner k matches the quarter from 900 * k to 900 * (k + 1).
    const AppPoint corners[4] = {AppPoint(Clamp32(cx + w / 2 - r), Clamp32(cy + h / 2 - r)),
                                 AppPoint(Clamp32(cx - w / 2 + r), Clamp32(cy + h / 2 - r)),
                                 AppPoint(Clamp32(cx - w / 2 + r), Clamp32(cy - h / 2 + r)),
                                 AppPoint(Clamp32(cx + w / 2 - r), Clamp32(cy - h / 2 + r))};
    const int32_t radius = Clamp32(r);
    std::vector<AppPoint> points;
    if (step > 0) {
        for (int32_t k = 0; k < 4; ++k) {
            AppPoly quarter;
            if (!quarter.MakeArcOutline(corners[k], 900 * k, 900 * (k + 1), radius, 0, step,
                                        exactCount) ||
                static_cast<int64_t>(points.size()) + quarter.GetCount() > kMaxVertices) {
                Clear();
                return false;
            }
            AppendFrom(points, quarter, 0, quarter.GetCount() - 1);
        }
    } else {
        if (!MakeEllipse(AppPoint(Clamp32(p2.x - r), Clamp32(p2.y - r)), radius, radius, 0,
                         maxPoints)) {
            return false;
        }
        points.assign(points_.begin(), points_.end());
        const int32_t n = static_cast<int32_t>(points.size());
        const int32_t i = n / 4;
        // One circle is built at the corner of p2 and pulled apart. With i a quarter of the count,
        // vertices i to 3i - 1 move in x and those from 2i on move in y; for 100 by 60 and radius
        // 15 the shifts are -70 and -30.
        for (int32_t k = i; k < n; ++k) {
            AppPoint& p = points[static_cast<size_t>(k)];
            const int64_t dx = k < 3 * i ? 2 * r - w : 0;
            const int64_t dy = k >= 2 * i ? 2 * r - h : 0;
            p = AppPoint(Clamp32(p.x + dx), Clamp32(p.y + dy));
        }
    }
    // With divisor 2 the shorter sides shrink to nothing and neighbouring corners can meet in the
    // same point. The loop runs backwards so that an erase does not shift entries still to be
    // compared; the pair across the ring's end is checked separately.
    if (divisor == 2) {
        for (size_t k = points.size(); k-- > 1;) {
            if (points[k] == points[k - 1]) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(k));
            }
        }
        if (points.size() >= 2 && points.back() == points.front()) {
            points.pop_back();
        }
    }
    Adopt(std::move(points), static_cast<int32_t>(points.size()));
    return true;
}
