// Clearance distance primitives and the orientation and segment tests.
#include "gen/Geom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/GenRect.h"

namespace {

// A double gap as int32: saturated, NaN as 0.
int32_t ToInt(double v) {
    // NaN is the one value unequal to itself. It has to leave here, because std::clamp would hand
    // it back and converting NaN to an integer is undefined.
    if (!(v == v)) {
        return 0;
    }
    // Both bounds are exact in a double, so the cast cannot overflow. The cast drops any fraction,
    // so a caller that wants rounding does it first.
    return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// Distance between two closed intervals, 0 when they overlap.
double IntervalGap(double lo1, double hi1, double lo2, double hi2) {
    // Both intervals must come with lo <= hi. Intervals that only touch pass both strict tests and
    // give 0.
    if (hi1 < lo2) {
        return lo2 - hi1;
    }
    if (hi2 < lo1) {
        return lo1 - hi2;
    }
    return 0.0;
}

// Inside test of an ellipse by its foci, boundary included.
bool InsideByFoci(double cx, double cy, double a, double b, double px, double py) {
    // c is the distance of each focus from the centre: a = 5, b = 3 gives sqrt(16) = 4. The
    // absolute value lets one formula serve whichever axis is longer.
    const double c = std::sqrt(std::fabs(a * a - b * b));
    double f1x = cx, f1y = cy, f2x = cx, f2y = cy;
    // The foci lie on the longer axis. For a circle c is 0 and both fall on the centre.
    if (a >= b) {
        f1x -= c;
        f2x += c;
    } else {
        f1y -= c;
        f2y += c;
    }
    // On the boundary the two focus distances add up to twice the longer semi-axis. With a = 5, b
    // = 3 the point (0, 3) gives 5 + 5 = 10, which still counts as inside.
    return std::hypot(px - f1x, py - f1y) + std::hypot(px - f2x, py - f2y) <= 2.0 * std::max(a, b);
}

// Core of a rounded rectangle: shrunk by the radius on every side.
struct CoreRect {
    // Nothing here keeps l <= r or b <= t: a width of 0..10 with radius 6 gives l = 6 and r = 4.
    double l, b, r, t;
};

CoreRect Core(const GenRect& rect, int32_t radius) {
    return {double(rect.left) + radius, double(rect.bottom) + radius, double(rect.right) - radius,
            double(rect.top) - radius};
}

// The iteration of two ellipses settles within a few steps on usual pairs; pairs on which it
// does not settle stop here with the last estimate.
constexpr int32_t kMaxEllipseSteps = 200;

}  // namespace

int32_t RoundHalfDown(double x) {
    // Taking off a half before rounding up sends exact halves down: 2.5 becomes ceil(2.0) = 2,
    // while 2.6 becomes ceil(2.1) = 3.
    return ToInt(std::ceil(x - 0.5));
}

int32_t CoordDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The difference of two int32 values can need 33 bits, so it is formed in 64.
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{y2} - y1;
    if (dy == 0) {
        return Clamp32(dx < 0 ? -dx : dx);
    }
    if (dx == 0) {
        return Clamp32(dy < 0 ? -dy : dy);
    }
    // The squares are formed in doubles because a difference near 2^32 would overflow int64 when
    // squared. Offsets 3 and 4 give 5; offsets 1 and 1 give 1.41, rounded to 1.
    return RoundHalfDown(std::sqrt(double(dx) * double(dx) + double(dy) * double(dy)));
}

double CoordDistanceD(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dx == 0.0) {
        return std::fabs(dy);
    }
    if (dy == 0.0) {
        return std::fabs(dx);
    }
    return std::hypot(dx, dy);
}

double PointSegmentDistance(double px, double py, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // A one-point segment has length 0, which would be the divisor below.
    if (dx == 0.0 && dy == 0.0) {
        return CoordDistanceD(px, py, x1, y1);
    }
    const double len = std::hypot(dx, dy);
    // t is a length along the segment from its first end, running from 0 to len, not a fraction.
    // For (0, 0)-(10, 0) and the point (3, 4) it is 30 / 10 = 3.
    const double t = ((px - x1) * dx + (py - y1) * dy) / len;
    if (t < 0.0) {
        return CoordDistanceD(px, py, x1, y1);
    }
    if (t > len) {
        return CoordDistanceD(px, py, x2, y2);
    }
    // The foot lies between the ends, so the distance is the cross product over the length: in the
    // same example (4 * 10 - 3 * 0) / 10 = 4.
    return std::fabs(((py - y1) * dx - (px - x1) * dy) / len);
}

double Min4(double a, double b, double c, double d) {
    return std::min(std::min(a, b), std::min(c, d));
}

int32_t SegmentSegmentDistance(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2, int32_t bx1,
                               int32_t by1, int32_t bx2, int32_t by2) {
    const GeomPoint a{double(ax1), double(ay1)}, b{double(ax2), double(ay2)};
    const GeomPoint c{double(bx1), double(by1)}, d{double(bx2), double(by2)};
    // Crossing has to be ruled out first: two segments that cross at their middles still have four
    // positive end distances, so the minimum below would not be 0.
    if (SegmentsIntersectCcw(a, b, c, d)) {
        return 0;
    }
    // A one-point segment passes these tests too and so counts as axis-parallel.
    const bool aAxis = ax1 == ax2 || ay1 == ay2;
    const bool bAxis = bx1 == bx2 || by1 == by2;
    if (aAxis && bAxis) {
        // Axis-parallel pairs: the gap of their boxes, exact in integers.
        auto gap = [](int32_t lo1, int32_t hi1, int32_t lo2, int32_t hi2) -> int64_t {
            // The ends arrive in drawing order, so they are sorted first; the parameters are
            // copies and the caller's values stay as they were.
            if (lo1 > hi1) {
                std::swap(lo1, hi1);
            }
            if (lo2 > hi2) {
                std::swap(lo2, hi2);
            }
            if (hi1 < lo2) {
                return int64_t{lo2} - hi1;
            }
            if (hi2 < lo1) {
                return int64_t{lo1} - hi2;
            }
            return 0;
        };
        const int64_t gx = gap(ax1, ax2, bx1, bx2);
        const int64_t gy = gap(ay1, ay2, by1, by2);
        // When the extents overlap on one axis, the gap on the other axis is the whole distance.
        // Only when both are apart do the nearest corners decide, so gaps of 3 and 4 give 5.
        if (gx == 0) {
            return Clamp32(gy);
        }
        if (gy == 0) {
            return Clamp32(gx);
        }
        return RoundHalfDown(std::sqrt(double(gx) * double(gx) + double(gy) * double(gy)));
    }
    // Two segments that do not cross are nearest at an end of one of them, so the four
    // end-to-segment distances cover every case.
    return RoundHalfDown(Min4(PointSegmentDistance(a.x, a.y, c.x, c.y, d.x, d.y),
                              PointSegmentDistance(b.x, b.y, c.x, c.y, d.x, d.y),
                              PointSegmentDistance(c.x, c.y, a.x, a.y, b.x, b.y),
                              PointSegmentDistance(d.x, d.y, a.x, a.y, b.x, b.y)));
}

int32_t EllipsePointDistance(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t ia,
                             int32_t ib) {
    // Radii are never negative; taking their size keeps the bisection step positive.
    const double a = std::fabs(double(ia));
    const double b = std::fabs(double(ib));
    // The ellipse is symmetric about both axes, so the point is folded into the first quadrant and
    // only its offsets h and v from the centre matter.
    const double h = std::fabs(double(px) - cx);
    const double v = std::fabs(double(py) - cy);
    // Outside the bounding box the point cannot be inside the ellipse. The test also keeps a * a -
    // h * h from going negative under the root.
    if (h <= a && v <= b) {
        // A flat ellipse is its axis segment.
        const bool inside = a > 0.0 ? v <= b * std::sqrt(a * a - h * h) / a : h == 0.0;
        if (inside) {
            return 0;
        }
    }
    // A point outside on an axis has its nearest ellipse point at the end of that axis. Taking
    // these cases here also keeps h and v nonzero for the bisection.
    if (px == cx) {
        return RoundHalfDown(v - b);
    }
    if (py == cy) {
        return RoundHalfDown(h - a);
    }
    if (ia == ib) {
        return RoundHalfDown(std::hypot(h, v) - a);
    }
    // Bisection on the parameter t of the ellipse point (a cos t, b sin t).
    const double g = 2.0 / std::max(a, b);
    // The nearest ellipse point lies no farther out than h and v, so t is at least acos(h / a) and
    // at most asin(v / b). Where a ratio exceeds 1 that bound does not exist, and the bracket
    // starts g away from the axis instead.
    double lo = h <= a ? std::acos(h / a) : g;
    double hi = v <= b ? std::asin(v / b) : std::numbers::pi / 2.0 - g;
    double x = 0.0;
    double y = 0.0;
    while (hi - lo > g) {
        const double t = (lo + hi) / 2.0;
        x = a * std::cos(t);
        y = b * std::sin(t);
        // m multiplies the slope from the ellipse point to the outer point by the slope of the
        // tangent at t. The product is -1 where the two are perpendicular, which is the nearest
        // point.
        const double m = ((v - y) / (h - x)) * (-(b / a) * std::cos(t) / std::sin(t));
        if (m == -1.0) {
            break;
        }
        // Below -1 the line to the outer point is steeper than the normal at t, so the nearest
        // point lies at a larger t.
        if (m < -1.0) {
            lo = t;
        } else {
            hi = t;
        }
    }
    return RoundHalfDown(std::hypot(h - x, v - y));
}

int32_t EllipseEllipseClearance(int32_t cx1, int32_t cy1, int32_t ia1, int32_t ib1, int32_t cx2,
                                int32_t cy2, int32_t ia2, int32_t ib2) {
    // With the centres on a common axis the facing axis ends are the nearest points, so the gap is
    // plain subtraction. It is negative when the shapes overlap and is raised to 0.
    if (cx1 == cx2) {
        const int64_t gap = std::llabs(int64_t{cy2} - cy1) - ib1 - ib2;
        return Clamp32(std::max<int64_t>(gap, 0));
    }
    if (cy1 == cy2) {
        const int64_t gap = std::llabs(int64_t{cx2} - cx1) - ia1 - ia2;
        return Clamp32(std::max<int64_t>(gap, 0));
    }
    if (ia1 == ib1) {
        if (ia2 == ib2) {
            return Clamp32(int64_t{CoordDistance(cx1, cy1, cx2, cy2)} - ia1 - ia2);
        }
        // A circle is handled as its centre with the radius taken off afterwards, which turns the
        // pair into a point and an ellipse.
        return Clamp32(int64_t{EllipsePointDistance(cx1, cy1, cx2, cy2, ia2, ib2)} - ia1);
    }
    if (ia2 == ib2) {
        return Clamp32(int64_t{EllipsePointDistance(cx2, cy2, cx1, cy1, ia1, ib1)} - ia2);
    }
    const double a1 = ia1, b1 = ib1, a2 = ia2, b2 = ib2;
    // By symmetry only the size of the centre offset matters; the second ellipse is treated as
    // lying up and to the right of the first.
    const double bigX = std::fabs(double(cx2) - cx1);
    const double bigY = std::fabs(double(cy2) - cy1);
    double w = bigX * bigX + bigY * bigY;
    const double m1 = std::min(a1, b1);
    const double m2 = std::min(a2, b2);
    // Early exit for deep overlap only. Radii 3 and 4 leave here when the centres are less than 5
    // apart, although their inner circles already meet below 7; the rest is left to the iteration.
    if (m1 * m1 + m2 * m2 > w) {
        return 0;
    }
    // The constants come from one condition: the line joining a point of each ellipse must follow
    // the normal that both points share. Solved for R, the tangent of the first ellipse's
    // parameter, this gives R = cJ / (cH * k + cB * l + cF).
    const double cJ = b1 * bigY;
    const double cF = a1 * bigX;
    const double cB = a1 * b1 * (b2 * b2 - a2 * a2);
    const double cH = b1 * b1 - a1 * a1;
    const double cD = a1 * a1 * b2 * b2;
    const double cI = a2 * a2 * b1 * b1;
    const double cE = a2 * a2 * b1;
    const double cG = a1 * b2 * b2;
    double p = bigX;
    double q = bigY;
    double o = w;
    // First phase: t from 0, R = tan t.
    double k = 1.0;
    // k and l start with the values their formulas below give for r = 0, where sqrt(cI) = a2 * b1.
    double l = 1.0 / (a2 * b1);
    bool second = false;
    bool settled = false;
    for (int32_t step = 0; step < kMaxEllipseSteps; ++step) {
        const double s = cH * k + cB * l + cF;
        double r;
        if (s == 0.0) {
            // A zero divisor would make r infinite; the fallback lets the iteration go on from a
            // finite value.
            ZASSERT_FAILED();
            r = 5.0;
        } else {
            r = cJ / s;
        }
        // A negative tangent leaves the quadrant between the centres. The search then starts again
        // from the other end with the cotangent, which stays small near 90 degrees.
        if (r < 0.0) {
            second = true;
            break;
        }
        l = 1.0 / std::sqrt(cD * r * r + cI);
        k = 1.0 / std::sqrt(r * r + 1.0);
        // (p, q) is the vector from the first ellipse's point (a1 cos t, b1 sin t) to the second
        // ellipse's point with the opposite normal; k is cos t here.
        p = bigX - cE * l - a1 * k;
        q = bigY - r * cG * l - r * b1 * k;
        o = p * p + q * q;
        // o and w are squared distances, so settling means that the square moved by at most 1. The
        // negated test also ends the loop on NaN.
        if (!(std::fabs(o - w) > 1.0)) {
            settled = true;
            break;
        }
        w = o;
    }
    if (second && !settled) {
        // Second phase: t from 90 degrees, R = cot t.
        k = 1.0;
        l = 1.0 / (a1 * b2);
        for (int32_t step = 0; step < kMaxEllipseSteps; ++step) {
            // The same condition written for the cotangent, so k now stands for sin t. w is
            // carried over from the first phase as the value to compare with.
            const double r = cF / (cJ - cB * l - cH * k);
            l = 1.0 / std::sqrt(cD + cI * r * r);
            k = 1.0 / std::sqrt(r * r + 1.0);
            p = bigX - r * cE * l - r * a1 * k;
            q = bigY - cG * l - b1 * k;
            o = p * p + q * q;
            if (!(std::fabs(o - w) > 1.0)) {
                break;
            }
            w = o;
        }
    }
    // With neither component positive the near points have passed each other on both axes, so the
    // ellipses overlap.
    return (p > 0.0 || q > 0.0) ? RoundHalfDown(std::sqrt(o)) : 0;
}

void EllipseParallelPoints(double cx, double cy, double a, double b, double x1, double y1,
                           double x2, double y2, GeomPoint& out1, GeomPoint& out2) {
    // The tangent is vertical at the left and right ends. A one-point segment also lands here,
    // which keeps the slope below from becoming 0 / 0.
    if (x1 == x2) {
        out1 = {cx - a, cy};
        out2 = {cx + a, cy};
        return;
    }
    if (y1 == y2) {
        out1 = {cx, cy - b};
        out2 = {cx, cy + b};
        return;
    }
    const double g = (y2 - y1) / (x2 - x1);
    // m and n are the x and y offsets at which the tangent has the slope g or its negative. For a
    // = b = 5 and g = 4/3, m is sqrt(25 / 1.5625) = 4 and n is 3, giving (-4, 3) and (4, -3).
    const double m = std::sqrt(a * a / (b * b / (a * a * g * g) + 1.0));
    // Rounding can push the difference slightly below 0, hence the floor. With a = 0 the quotient
    // has no value and b itself is the offset.
    const double n = a > 0.0 ? std::sqrt(std::max(0.0, b * b - b * b * m * m / (a * a))) : b;
    if (g >= 0.0) {
        out1 = {cx - m, cy + n};
        out2 = {cx + m, cy - n};
    } else {
        out1 = {cx + m, cy + n};
        out2 = {cx - m, cy - n};
    }
}

int32_t FootOfPerpendicular(double px, double py, double x1, double y1, double x2, double y2,
                            GeomPoint& foot) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dx == 0.0 && dy == 0.0) {
        foot = {x1, y1};
        return 3;
    }
    // On a nearly vertical or horizontal segment one coordinate is copied from the input
    // unchanged, so the equality tests for codes 2 and 4 can hit exactly.
    if (std::fabs(dx) < 1e-10) {
        foot = {x1, py};
    } else if (std::fabs(dy) < 1e-10) {
        foot = {px, y1};
    } else {
        const double t = ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy);
        foot = {x1 + t * dx, y1 + t * dy};
    }
    double f, s, e;
    // The position is judged on the axis where the segment extends farther, since the other
    // coordinate may hardly change between the ends.
    if (std::fabs(dx) < std::fabs(dy)) {
        f = foot.y, s = y1, e = y2;
    } else {
        f = foot.x, s = x1, e = x2;
    }
    // Negating all three keeps s as the first end, so the codes keep their meaning: s = 10, e = 0,
    // f = 4 becomes -10, 0, -4 and still answers 3.
    if (s > e) {
        // Walk the segment the other way round so that s < e.
        f = -f, s = -s, e = -e;
    }
    if (f < s) {
        return 1;
    }
    if (f == s) {
        return 2;
    }
    if (f < e) {
        return 3;
    }
    if (f == e) {
        return 4;
    }
    return 5;
}

int32_t EllipseSegmentClearance(int32_t cx, int32_t cy, int32_t ia, int32_t ib, int32_t x1,
                                int32_t y1, int32_t x2, int32_t y2) {
    if ((x1 == cx && y1 == cy) || (x2 == cx && y2 == cy)) {
        return 0;
    }
    const double a = ia, b = ib;
    if (InsideByFoci(cx, cy, a, b, x1, y1) || InsideByFoci(cx, cy, a, b, x2, y2)) {
        return 0;
    }
    GeomPoint e1, e2;
    // The ellipse point nearest to a line that misses it has its tangent parallel to the line, so
    // only these two candidates are measured.
    EllipseParallelPoints(cx, cy, a, b, x1, y1, x2, y2, e1, e2);
    GeomPoint f1, f2;
    const int32_t c1 = FootOfPerpendicular(e1.x, e1.y, x1, y1, x2, y2, f1);
    const int32_t c2 = FootOfPerpendicular(e2.x, e2.y, x1, y1, x2, y2, f2);
    const double d1 = std::hypot(e1.x - f1.x, e1.y - f1.y);
    const double d2 = std::hypot(e2.x - f2.x, e2.y - f2.y);
    const bool useFirst = !(d2 < d1);
    const int32_t code = useFirst ? c1 : c2;
    const GeomPoint& foot = useFirst ? f1 : f2;
    const double d = useFirst ? d1 : d2;
    // The foot is a point of the segment here, so a foot inside the ellipse means that the segment
    // enters it.
    if (code == 3) {
        return InsideByFoci(cx, cy, a, b, foot.x, foot.y) ? 0 : RoundHalfDown(d);
    }
    // The foot is one of the ends, and both ends were found outside the ellipse above, so no
    // inside test is needed.
    if (code == 2 || code == 4) {
        return RoundHalfDown(d);
    }
    return std::min(EllipsePointDistance(x1, y1, cx, cy, ia, ib),
                    EllipsePointDistance(x2, y2, cx, cy, ia, ib));
}

int32_t RoundedRectClearance(const GenRect& ra, int32_t radA, const GenRect& rb, int32_t radB) {
    const CoreRect a = Core(ra, radA);
    const CoreRect b = Core(rb, radB);
    double d;
    // The shapes are compared through their cores: each outline lies one radius outside its core,
    // so both radii come off the core distance at the end. Cores 3 and 4 apart with radii 1 and 2
    // give 5 - 3 = 2.
    const bool xApart = a.r < b.l || b.r < a.l;
    const bool yApart = a.t < b.b || b.t < a.b;
    if (xApart && yApart) {
        // Facing corners.
        const double gx = IntervalGap(a.l, a.r, b.l, b.r);
        const double gy = IntervalGap(a.b, a.t, b.b, b.t);
        d = std::hypot(gx, gy);
        ZASSERT(d != 0.0);
    } else if (xApart) {
        d = IntervalGap(a.l, a.r, b.l, b.r);
    } else if (yApart) {
        d = IntervalGap(a.b, a.t, b.b, b.t);
    } else {
        d = 0.0;
    }
    d -= double(radA) + double(radB);
    return d < 0.0 ? 0 : RoundHalfDown(d);
}

int32_t EllipseRoundedRectClearance(int32_t cx, int32_t cy, int32_t a, int32_t b,
                                    const GenRect& rect, int32_t r) {
    const CoreRect core = Core(rect, r);
    const bool inX = cx >= core.l && cx <= core.r;
    const bool inY = cy >= core.b && cy <= core.t;
    double d;
    if (inX && inY) {
        return 0;
    }
    // Level with the core on one axis, the ellipse faces a straight side, and its axis end is the
    // nearest point.
    if (inX) {
        d = cy > core.t ? (double(cy) - b) - core.t : core.b - (double(cy) + b);
        d -= r;
    } else if (inY) {
        d = cx > core.r ? (double(cx) - a) - core.r : core.l - (double(cx) + a);
        d -= r;
    } else {
        // Beyond the core on both axes, the rounded corner is a circle of radius r about the
        // core's corner, so the corner's distance from the ellipse less r is the gap.
        const double kx = cx > core.r ? core.r : core.l;
        const double ky = cy > core.t ? core.t : core.b;
        d = double(EllipsePointDistance(ToInt(kx), ToInt(ky), cx, cy, a, b)) - r;
    }
    return d < 0.0 ? 0 : RoundHalfDown(d);
}

namespace {

// Region table of the two end outcodes: 0 the segment meets the rectangle; else the high
// digit is the case, the low digit a side (1 left, 2 right, 4 top, 8 bottom) or a corner
// (5 top-left, 6 top-right, 9 bottom-left, 10 bottom-right).
constexpr uint8_t kRegion[11][11] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0x14, 0, 0, 0x26, 0x36, 0x26, 0, 0x25, 0x35, 0x25},
    {0, 0, 0x18, 0, 0x2a, 0x2a, 0x3a, 0, 0x29, 0x29, 0x39},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0x26, 0x2a, 0, 0x12, 0x36, 0x3a, 0, 0, 0x26, 0x2a},
    {0, 0x36, 0x2a, 0, 0x36, 0x26, 0x42, 0, 0x25, 0x44, 0x56},
    {0, 0x26, 0x3a, 0, 0x3a, 0x42, 0x2a, 0, 0x29, 0x5a, 0x48},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0x25, 0x29, 0, 0, 0x25, 0x29, 0, 0x11, 0x35, 0x39},
    {0, 0x35, 0x29, 0, 0x26, 0x44, 0x55, 0, 0x35, 0x25, 0x41},
    {0, 0x25, 0x39, 0, 0x2a, 0x59, 0x48, 0, 0x39, 0x41, 0x29},
};

struct Segment {
    double x1, y1, x2, y2;
};

// Gap of both ends beyond one side, from the nearer end.
double SideGap(const GenRect& r, int32_t side, const Segment& s) {
    switch (side) {
        case 1:
            return r.left - std::max(s.x1, s.x2);
        case 2:
            return std::min(s.x1, s.x2) - r.right;
        case 4:
            return std::min(s.y1, s.y2) - r.top;
        default:
            return r.bottom - std::max(s.y1, s.y2);
    }
}

GeomPoint CornerPoint(const GenRect& r, int32_t corner) {
    // The corner is a sum of side bits: 6 is 4 + 2, top and right. A clear left bit means right
    // and a clear top bit means bottom.
    return {double((corner & 1) != 0 ? r.left : r.right),
            double((corner & 4) != 0 ? r.top : r.bottom)};
}

// The rectangle's side as a segment.
void SideEnds(const GenRect& r, int32_t side, GeomPoint& p, GeomPoint& q) {
    switch (side) {
        case 1:
            p = {double(r.left), double(r.bottom)}, q = {double(r.left), double(r.top)};
            break;
        case 2:
            p = {double(r.right), double(r.bottom)}, q = {double(r.right), double(r.top)};
            break;
        case 4:
            p = {double(r.left), double(r.top)}, q = {double(r.right), double(r.top)};
            break;
        default:
            p = {double(r.left), double(r.bottom)}, q = {double(r.right), double(r.bottom)};
    }
}

bool CrossesSide(const GenRect& r, int32_t side, const Segment& s) {
    GeomPoint p, q;
    SideEnds(r, side, p, q);
    return SegmentsIntersectCcw({s.x1, s.y1}, {s.x2, s.y2}, p, q);
}

// Case 2: the corner's distance from the segment, 0 when it crosses a side next to it.
int32_t CornerGap(const GenRect& r, int32_t corner, const Segment& s) {
    const int32_t horizontal = corner & 12;  // top or bottom
    const int32_t vertical = corner & 3;     // left or right
    // The crossing tests must come first, because a segment that cuts off the corner still has a
    // positive distance from it.
    if (CrossesSide(r, horizontal, s) || CrossesSide(r, vertical, s)) {
        return 0;
    }
    const GeomPoint c = CornerPoint(r, corner);
    return RoundHalfDown(PointSegmentDistance(c.x, c.y, s.x1, s.y1, s.x2, s.y2));
}

// The side beyond which an end with a single-bit outcode lies.
int32_t SideOfOutcode(int32_t code) {
    // Outcodes and side codes number the sides differently: above is 1 as an outcode but 4 as a
    // side. Using one for the other picks the wrong side.
    switch (code) {
        case 1:
            return 4;
        case 2:
            return 8;
        case 4:
            return 2;
        default:
            return 1;
    }
}

// The end coordinate that measures nearness to a side (smaller is nearer).
double DistanceToSide(const GenRect& r, int32_t side, double x, double y) {
    switch (side) {
        case 1:
            return r.left - x;
        case 2:
            return x - r.right;
        case 4:
            return y - r.top;
        default:
            return r.bottom - y;
    }
}

int32_t PlainRectSegmentClearance(GenRect r, const Segment& s) {
    // Only a normalised rectangle gives the outcodes of the table.
    r.Normalize();
    // With a normalised rectangle no point is both above and below or both left and right, so the
    // largest outcode is 10 (below and left) and the indices stay within the 11 by 11 table.
    const int32_t o1 = RectOutcode(ToInt(s.x1), ToInt(s.y1), r);
    const int32_t o2 = RectOutcode(ToInt(s.x2), ToInt(s.y2), r);
    const int32_t entry = kRegion[o1][o2];
    if (entry == 0) {
        return 0;
    }
    // An end above (1) and an end to the right (4) read 0x26: case 2 with corner 6, top right.
    const int32_t kind = entry >> 4;
    const int32_t code = entry & 15;
    const bool axis = s.x1 == s.x2 || s.y1 == s.y2;
    switch (kind) {
        case 1:
            return RoundHalfDown(SideGap(r, code, s));
        case 3: {
            const bool firstOnSide = o1 == 1 || o1 == 2 || o1 == 4 || o1 == 8;
            const int32_t side = SideOfOutcode(firstOnSide ? o1 : o2);
            if (axis) {
                return RoundHalfDown(SideGap(r, side, s));
            }
            const double dSide = firstOnSide ? DistanceToSide(r, side, s.x1, s.y1)
                                             : DistanceToSide(r, side, s.x2, s.y2);
            const double dCorner = firstOnSide ? DistanceToSide(r, side, s.x2, s.y2)
                                               : DistanceToSide(r, side, s.x1, s.y1);
            // The end squarely beyond the side is the nearer one, so its straight distance is the
            // gap. Otherwise the segment slopes down toward the corner, which then decides.
            if (dSide <= dCorner) {
                return RoundHalfDown(dSide);
            }
            return CornerGap(r, code, s);
        }
        case 4: {
            if (axis) {
                return RoundHalfDown(SideGap(r, code, s));
            }
            // The corner on the side of the end that is nearer to the side line.
            const bool firstNearer =
                DistanceToSide(r, code, s.x1, s.y1) <= DistanceToSide(r, code, s.x2, s.y2);
            const int32_t near = firstNearer ? o1 : o2;
            const int32_t corner =
                code | ((code & 12) != 0 ? ((near & 4) ? 2 : 1) : ((near & 1) ? 4 : 8));
            return CornerGap(r, corner, s);
        }
        case 5: {
            // The ends lie beyond opposite corners, so the segment may run right through the
            // rectangle and every side is tested before a corner distance is taken.
            for (int32_t side : {1, 2, 4, 8}) {
                if (CrossesSide(r, side, s)) {
                    return 0;
                }
            }
            // The two corners off the ends' diagonal; the segment passes one of them.
            const int32_t other1 = (code == 5 || code == 10) ? 6 : 5;
            const int32_t other2 = (code == 5 || code == 10) ? 9 : 10;
            return std::min(CornerGap(r, other1, s), CornerGap(r, other2, s));
        }
        default:
            return CornerGap(r, code, s);
    }
}

}  // namespace

int32_t RoundedRectSegmentClearance(const GenRect& rect, int32_t r, int32_t x1, int32_t y1,
                                    int32_t x2, int32_t y2) {
    const Segment s{double(x1), double(y1), double(x2), double(y2)};
    if (r > 0) {
        GenRect core(Clamp32(int64_t{rect.left} + r), Clamp32(int64_t{rect.bottom} + r),
                     Clamp32(int64_t{rect.right} - r), Clamp32(int64_t{rect.top} - r));
        // A radius above half the size leaves the centre line as the core.
        if (core.left > core.right) {
            core.left = core.right = Clamp32((int64_t{rect.left} + rect.right) / 2);
        }
        if (core.bottom > core.top) {
            core.bottom = core.top = Clamp32((int64_t{rect.bottom} + rect.top) / 2);
        }
        // The segment is measured against the core and the radius is taken off afterwards. A width
        // of 0..10 with radius 7 gives 7 and 3, which collapse to 5 above.
        const int64_t d = int64_t{PlainRectSegmentClearance(core, s)} - r;
        return d < 1 ? 0 : Clamp32(d);
    }
    return PlainRectSegmentClearance(rect, s);
}

int32_t Ccw(const GeomPoint& p0, const GeomPoint& p1, const GeomPoint& p2) {
    const double d1x = p1.x - p0.x, d1y = p1.y - p0.y;
    const double d2x = p2.x - p0.x, d2y = p2.y - p0.y;
    const double c1 = d1x * d2y;
    const double c2 = d1y * d2x;
    if (c1 > c2) {
        return 1;
    }
    // Equal products mean the points are collinear; the sign tests then ask whether p2 lies on
    // p1's side of p0. From (0, 0) to (4, 0), the point (2, 0) gives 0, (6, 0) gives 1 and (-1, 0)
    // falls through to -1.
    if (c1 == c2 && d1x * d2x >= 0.0 && d1y * d2y >= 0.0) {
        return d2x * d2x + d2y * d2y > d1x * d1x + d1y * d1y ? 1 : 0;
    }
    return -1;
}

bool SegmentsIntersectCcw(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c,
                          const GeomPoint& d) {
    const int32_t abc = Ccw(a, b, c);
    // The same nonzero code for c and d puts both on one side of ab, or on the same collinear
    // stretch outside it. A 0 means the point lies on ab and must not count as a separation.
    if (abc != 0 && abc == Ccw(a, b, d)) {
        return false;
    }
    const int32_t cda = Ccw(c, d, a);
    return !(cda != 0 && cda == Ccw(c, d, b));
}

int32_t RectOutcode(int32_t x, int32_t y, const GenRect& rect) {
    return RectOutcodeD(x, y, rect);
}

int32_t RectOutcodeD(double x, double y, const GenRect& rect) {
    int32_t code = 0;
    // The comparisons are strict, so a point on an edge keeps that bit clear and a point on the
    // outline gets code 0.
    if (y > rect.top) {
        code |= 1;
    }
    if (y < rect.bottom) {
        code |= 2;
    }
    if (x > rect.right) {
        code |= 4;
    }
    if (x < rect.left) {
        code |= 8;
    }
    return code;
}

bool IsPlainAscii(const char* text) {
    if (text == nullptr) {
        return true;
    }
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if ((*p & 0x80) != 0) {
            return false;
        }
    }
    return true;
}
