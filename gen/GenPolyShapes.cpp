// GenPoly shape builders: arc polylines, wide arcs with round ends, ellipses and rounded
// rectangles, for pad shapes and arcs that have to become point lists.
#define ZASSERT_SOURCE "gen/GenPoly"
#include "gen/Assert.h"
#include "gen/GenPoly.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gen/GenArc.h"
#include "gen/GenMath.h"
#include "gen/GenPolyDetail.h"

using genpoly::kMaxBuilderPoints;

namespace {

// Angles in tenths of a degree times this give radians, so 1800 becomes pi and 3600 is a full
// turn. MakeArcPolyline takes radians, while MakeArcOutline takes tenths and converts before
// calling it.
constexpr double kTenthToRad = std::numbers::pi / 1800.0;

// A point at the angle (tenths) on the circle of the radius about the centre.
AppPoint OnCircle(double cx, double cy, double radius, double tenths) {
    const double a = tenths * kTenthToRad;
    return AppPoint(RoundToCoord(cx + radius * std::cos(a)),
                    RoundToCoord(cy + radius * std::sin(a)));
}

// Half away from zero, then truncated: the rounding of the integer ellipse walk (64 bits,
// since squares of int32 half axes are formed; NaN gives 0).
int64_t RoundInt(double v) {
    const double r = RoundHalfAway(v);
    // NaN has to be caught here, because it would pass both range tests below and reach the cast.
    if (!(r == r)) {
        return 0;
    }
    // The limit lies just under 2^63, about 9.223e18, because casting a double outside the int64
    // range is undefined.
    if (r >= 9.2e18) {
        return INT64_MAX;
    }
    if (r <= -9.2e18) {
        return INT64_MIN;
    }
    return static_cast<int64_t>(r);
}

}  // namespace

// Plots an open polyline from start to end, both in radians and both included. The arc length
// divided by step, rounded up, is the number of segments: radius 1000, a quarter turn and step 100
// give 15.7, so 16 segments and 17 points. exactCount switches off the minimum of 16 segments. A
// false return leaves the list empty.
bool GenPoly::MakeArcPolyline(double cx, double cy, double start, double end, double radius,
                              double step, bool exactCount) {
    ZASSERT(step >= 0);
    ZASSERT(radius > 0);
    vertices_.clear();
    // A step that is not positive has no finite point count: no points, false.
    if (!(step > 0)) {
        return false;
    }
    double sweep = end - start;
    // One turn is added, so an arc whose end lies below its start runs on through zero; equal
    // angles keep a sweep of 0.
    if (sweep < 0) {
        sweep += 2 * std::numbers::pi;
    }
    const double planned = std::ceil(sweep * radius / step);
    // A non-finite end or radius already shows up in planned, so only the centre and start need
    // tests of their own.
    if (!std::isfinite(planned) || !std::isfinite(cx) || !std::isfinite(cy) ||
        !std::isfinite(start)) {
        return false;
    }
    // Limited before the cast, since a huge double does not fit int64; an oversized plan becomes a
    // count that the test below refuses.
    int64_t n = planned < 0 ? 0
                            : (planned > kMaxBuilderPoints ? kMaxBuilderPoints + 1
                                                           : static_cast<int64_t>(planned));
    if (!exactCount && n < 16) {
        n = 16;
    }
    if (n + 1 > kMaxBuilderPoints) {
        return false;
    }
    vertices_.reserve(static_cast<size_t>(n + 1));
    for (int64_t k = 0; k <= n; ++k) {
        // n is 0 only with exactCount, and then the start point stands alone without a division by
        // zero. Angles are worked out from k rather than summed, so rounding errors do not build
        // up along the arc.
        const double a = n == 0 ? start : start + k * sweep / n;
        vertices_.emplace_back(RoundToCoord(cx + radius * std::cos(a)),
                               RoundToCoord(cy + radius * std::sin(a)));
    }
    return true;
}

// Outlines an arc of the given width about its centreline radius, with angles in tenths. A step of
// zero or less uses a fixed division. A positive step with width 0 gives just the centreline as a
// polyline; with a larger width the method calls itself for two or four pieces of width 0 and
// strings them together. exactCount matters only for width 0, since the pieces are requested with
// false.
bool GenPoly::MakeArcOutline(const AppPoint& centre, int32_t start, int32_t end, int32_t radius,
                             int32_t width, int32_t step, bool exactCount) {
    ZASSERT(start >= 0 && start <= 3600);
    ZASSERT(end >= 0 && end <= 3600);
    ZASSERT(width >= 0);
    ZASSERT(step >= 0);
    ZASSERT(radius >= 1);
    vertices_.clear();
    const int64_t s = start;
    int64_t e = end;
    // Going one turn further keeps the sweep positive: 2700 to 900 becomes 2700 to 4500, a sweep
    // of 1800. Equal angles below 3600 thus mean a full circle, not an empty arc.
    if (e <= s) {
        e += 3600;
        ZASSERT(e >= 0 && e < 7200);
    }
    const int64_t sweep = e - s;
    const bool partial = sweep < 3600;
    const double cx = centre.x;
    const double cy = centre.y;

    if (step <= 0) {
        // Fixed division: inner arc back from the end, the start cap, the outer arc, the
        // end cap, in a block planned in advance.
        int64_t j = 16 * sweep / 3600;
        // A sweep of at most 3600 gives no more than 16 above, so j is 16 here. A partial sweep
        // that 16 does not divide gets one segment more: 900 leaves 4 over and uses 17.
        if (j < 16) {
            j = 16;
        }
        if (partial && sweep % j != 0) {
            ++j;
        }
        // Each arc has j + 1 points and the caps add three each. A quarter arc with j = 17
        // therefore plans 2 * 18 + 6 = 42 points, a full ring with j = 16 plans 34.
        const int64_t planned = 2 * (j + 1) + (partial ? 6 : 0);
        if (planned > kMaxBuilderPoints) {
            return false;
        }
        vertices_.resize(static_cast<size_t>(planned));
        // Kept as a double so that an odd width is not cut: width 5 gives 2.5 here, whereas the
        // stepped path below uses the integer 2.
        const double w = width / 2.0;
        const double inner = radius - w;
        const double outer = radius + w;
        auto arcAngle = [&](int64_t k) { return s + static_cast<double>(k) * sweep / j; };
        size_t at = 0;
        auto put = [&](const AppPoint& p) {
            // The bound keeps a wrong plan from writing past the block, while the counter still
            // advances so that the closing assertion can see the mismatch.
            if (at < vertices_.size()) {
                vertices_[at] = p;
            }
            ++at;
        };
        if (partial) {
            const AppPoint sp = OnCircle(cx, cy, radius, static_cast<double>(s));
            const AppPoint ep = OnCircle(cx, cy, radius, static_cast<double>(e));
            // The loop begins at the tip of the end cap, at a right angle to the radius, and goes
            // round to the inner arc. Its remaining point, at e + 450, is written last, so the
            // list closes across the end cap. The two cap points at e and e + 1800 are the arc
            // ends themselves and are not written again.
            put(OnCircle(ep.x, ep.y, w, e + 900.0));
            put(OnCircle(ep.x, ep.y, w, e + 1350.0));
            for (int64_t k = j; k >= 0; --k) {
                put(OnCircle(cx, cy, inner, arcAngle(k)));
            }
            put(OnCircle(sp.x, sp.y, w, s - 1350.0));
            put(OnCircle(sp.x, sp.y, w, s - 900.0));
            put(OnCircle(sp.x, sp.y, w, s - 450.0));
            for (int64_t k = 0; k <= j; ++k) {
                put(OnCircle(cx, cy, outer, arcAngle(k)));
            }
            put(OnCircle(ep.x, ep.y, w, e + 450.0));
        } else {
            // A full ring has no caps: the inner circle runs backwards and the outer one forwards,
            // joined by a seam at the start angle.
            for (int64_t k = j; k >= 0; --k) {
                put(OnCircle(cx, cy, inner, arcAngle(k)));
            }
            for (int64_t k = 0; k <= j; ++k) {
                put(OnCircle(cx, cy, outer, arcAngle(k)));
            }
        }
        ZASSERT(static_cast<int64_t>(at) == planned);
        return true;
    }

    // The pieces requested below have width 0 and a positive step, so they end here and the
    // recursion is one level deep.
    if (width == 0) {
        return MakeArcPolyline(cx, cy, s * kTenthToRad, e * kTenthToRad, radius, step, exactCount);
    }

    // Four pieces of width 0: outer arc, inner arc and the two caps.
    auto norm = [](int64_t a) { return static_cast<int32_t>((a % 3600 + 3600) % 3600); };
    auto piece = [&](GenPoly& poly, const AppPoint& c, int64_t from, int64_t to, int64_t r) {
        // An angle of exactly 3600 is kept, because folding it to 0 would change which end counts
        // as the later one; other angles are brought into 0 to 3599 as the assertions demand.
        const int32_t a = from == 3600 ? 3600 : norm(from);
        const int32_t b = to == 3600 ? 3600 : norm(to);
        return poly.MakeArcOutline(
            c, a, b, static_cast<int32_t>(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX)), 0, step,
            false);
    };
    const int64_t half = width / 2;
    GenPoly outerArc;
    GenPoly innerArc;
    if (!piece(outerArc, centre, s, end, int64_t{radius} + half) ||
        !piece(innerArc, centre, s, end, int64_t{radius} - half)) {
        return false;
    }
    GenPoly endCap;
    GenPoly startCap;
    if (partial) {
        const GenArc arc(centre, radius, norm(s), end == 3600 ? 3600 : norm(end));
        const AppPoint sp = arc.StartPoint();
        const AppPoint ep = arc.EndPoint();
        // The end cap is a half turn from the outer edge to the inner one, the start cap from the
        // inner edge back to the outer. Together with the outer arc forwards and the inner arc
        // backwards they form one loop.
        if (!piece(endCap, ep, e, e + 1800, half) || !piece(startCap, sp, s + 1800, s, half)) {
            return false;
        }
    }

    vertices_.clear();
    auto appendFrom = [this](const GenPoly& poly, int64_t from, int64_t to) {
        for (int64_t k = std::max<int64_t>(from, 0); k <= to && k < poly.Count(); ++k) {
            vertices_.push_back(poly.vertices_[static_cast<size_t>(k)]);
        }
    };
    // In a partial arc each piece leaves out the first point it would walk, since the piece before
    // it ends at the same place. Here that point is supplied by the end of the start cap, which
    // closes the loop.
    appendFrom(outerArc, partial ? 1 : 0, outerArc.Count() - 1);
    if (!partial) {
        for (int64_t k = innerArc.Count() - 1; k >= 0; --k) {
            vertices_.push_back(innerArc.vertices_[static_cast<size_t>(k)]);
        }
        return true;
    }

    // The opening left between end and start, measured along the centreline. For 0 to 3400 the gap
    // is 200 tenths; at radius 1000 that is a length of about 349, so caps of width 400 overlap
    // and caps of width 300 do not.
    const int64_t gap = ((s - e) % 3600 + 3600) % 3600;
    const double gapLength = radius * (gap * kTenthToRad);
    const bool capsOverlap = gapLength < width;
    AppPoint innerMeet;
    AppPoint outerMeet;
    if (capsOverlap) {
        const double h = gapLength / 2.0;
        const double wm = std::sqrt(std::fabs(4.0 * h * (width - h))) / 2.0;
        // Half the gap length over the radius is half the gap angle, so this direction runs
        // through the middle of the opening, 3500 tenths in the example above.
        const double a = e * kTenthToRad + h / radius;
        innerMeet = genpoly::AddSat(centre, TruncToCoord((radius - wm) * std::cos(a)),
                                    TruncToCoord((radius - wm) * std::sin(a)));
        outerMeet = genpoly::AddSat(centre, TruncToCoord((radius + wm) * std::cos(a)),
                                    TruncToCoord((radius + wm) * std::sin(a)));
        ZASSERT(innerMeet != outerMeet);
    }
    // A cap cut at the meeting points: up to its vertex near the first point, the two
    // meeting points, then on from just after its vertex near the second point.
    auto appendCut = [&](const GenPoly& cap, const AppPoint& upTo, const AppPoint& first,
                         const AppPoint& second, const AppPoint& resumeAfter) {
        AppPoint found;
        int32_t stop = 0;
        int32_t resume = 0;
        // Both searches come before the first append, so a cap without a matching vertex adds
        // nothing and the whole build returns false.
        if (!cap.FindVertexNear(upTo, step, found, stop) ||
            !cap.FindVertexNear(resumeAfter, step, found, resume)) {
            return false;
        }
        appendFrom(cap, 1, stop);
        vertices_.push_back(first);
        vertices_.push_back(second);
        int64_t from = int64_t{resume} + 1;
        if (from < cap.Count() && cap.vertices_[static_cast<size_t>(from)] == resumeAfter) {
            ++from;
        }
        appendFrom(cap, from, cap.Count() - 1);
        return true;
    };

    if (!capsOverlap) {
        appendFrom(endCap, 1, endCap.Count() - 1);
    } else if (!appendCut(endCap, outerMeet, innerMeet, outerMeet, innerMeet)) {
        return false;
    }
    // Starts at the last vertex but one, because the end cap has already reached the end of the
    // inner arc.
    for (int64_t k = innerArc.Count() - 2; k >= 0; --k) {
        vertices_.push_back(innerArc.vertices_[static_cast<size_t>(k)]);
    }
    if (!capsOverlap) {
        appendFrom(startCap, 1, startCap.Count() - 1);
    } else if (!appendCut(startCap, innerMeet, outerMeet, innerMeet, outerMeet)) {
        return false;
    }
    return true;
}

// With a positive step the points are spaced by equal angles and maxPoints is not used; otherwise
// maxPoints governs the quadrant walk.
bool GenPoly::MakeEllipse(const AppPoint& centre, int32_t a, int32_t b, int32_t step,
                          int32_t maxPoints) {
    vertices_.clear();
    if (step <= 0) {
        // The walk works about the origin, so the shift to the centre has to follow it.
        MakeEllipseByQuadrants(a, b, maxPoints);
        Translate(centre.x, centre.y);
        return true;
    }
    // The larger half axis gives the circumference of the enclosing circle, so the count errs on
    // the high side: 1000 by 500 with step 100 gives 63 points. There is no minimum count here,
    // and the first point is not repeated at the end.
    const double r = std::max(a, b);
    const double planned = std::ceil(2 * std::numbers::pi * r / step);
    if (planned > kMaxBuilderPoints) {
        return false;
    }
    const int64_t n = planned > 0 ? static_cast<int64_t>(planned) : 0;
    vertices_.reserve(static_cast<size_t>(n));
    const double da = n > 0 ? 2 * std::numbers::pi / static_cast<double>(n) : 0.0;
    double t = 0.0;
    for (int64_t k = 0; k < n; ++k) {
        vertices_.emplace_back(RoundToCoord(centre.x + a * std::cos(t)),
                               RoundToCoord(centre.y + b * std::sin(t)));
        t += da;
    }
    return true;
}

// Walks one quadrant from (a, 0) to (0, b) about the origin and mirrors it into the other three.
// maxPoints is a budget for the whole ellipse, with 0 meaning 255; a budget below 4 still yields
// the four axis points. Returns the number of points.
int32_t GenPoly::MakeEllipseByQuadrants(int32_t a, int32_t b, int32_t maxPoints) {
    ZASSERT(a > 0 && b > 0);
    vertices_.clear();
    if (maxPoints == 0) {
        maxPoints = 255;
    }
    // Beyond a few million points the walk stands for a block that cannot be had.
    const int64_t budget = std::min<int64_t>(maxPoints, kMaxBuilderPoints);
    const double a2 = static_cast<double>(a) * a;
    const double b2 = static_cast<double>(b) * b;
    const double s = std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b);
    // (x0, y0) is where the tangent slopes at 45 degrees. The walk steps x down until it reaches
    // x0, then steps y up towards b; for a circle of 1000 both are 707.
    const int64_t x0 = s > 0 ? RoundInt(a * (a / s)) : 0;
    const int64_t y0 = s > 0 ? RoundInt(b * (b / s)) : 0;
    const int64_t q = budget / 4;
    const int64_t u = (a - x0) + (b - y0) + 1;
    int64_t stepX = 1;
    int64_t stepY = 1;
    int64_t v = u;
    // When unit steps would exceed the quadrant's budget, it is shared out in proportion to the
    // two runs. For a circle of 1000 and 255 points, q is 63 and u is 587, so share is 31 and both
    // steps become 10. The added 1 makes the steps long enough to cover the run.
    if (u > q) {
        v = q;
        const int64_t share = u != 0 ? q * (a - x0) / u : 0;
        // A walk left without points gets one step that covers its whole run.
        stepX = share != 0 ? (a - x0) / share + 1 : (a - x0) + 1;
        stepY = q - share != 0 ? (b - y0) / (q - share) + 1 : (b - y0) + 1;
    }

    std::vector<AppPoint> quad;
    quad.reserve(static_cast<size_t>(std::max<int64_t>(v, 1) + 1));
    quad.emplace_back(a, 0);
    int64_t x = a;
    int64_t y = 0;
    // Stops one short of v to leave room for the closing (0, b).
    while (static_cast<int64_t>(quad.size()) < v - 1) {
        if (x > x0) {
            x -= stepX;
            if (x < 0) {
                break;
            }
            const double inner = static_cast<double>(
                a2 > 0 ? RoundInt(b2 - static_cast<double>(x) * x * b2 / a2) : 0);
            // Rounding can push the difference slightly below zero near the axis, which the square
            // root must not see.
            y = RoundInt(std::sqrt(std::max(inner, 0.0)));
        } else {
            y += stepY;
            if (y >= b) {
                break;
            }
            const double inner = static_cast<double>(
                b2 > 0 ? RoundInt(a2 - static_cast<double>(y) * y * a2 / b2) : 0);
            x = RoundInt(std::sqrt(std::max(inner, 0.0)));
        }
        quad.emplace_back(Clamp32(x), Clamp32(y));
    }
    // The mirroring relies on the quadrant ending exactly on the axis, also when the walk broke
    // off early.
    if (quad.back() != AppPoint(0, b)) {
        quad.emplace_back(0, b);
    }

    const int64_t m = static_cast<int64_t>(quad.size());
    vertices_.reserve(static_cast<size_t>(4 * m));
    auto neg = [](int32_t c) { return Clamp32(-int64_t{c}); };
    for (int64_t k = 0; k < m; ++k) {
        vertices_.push_back(quad[static_cast<size_t>(k)]);
    }
    // Points on the axes are shared by two quadrants, so each pass skips those already written.
    // The result is 4 * m - 4 points, and each quadrant begins at a multiple of m - 1, which
    // MakeRoundedRect depends on.
    for (int64_t k = m - 2; k >= 0; --k) {
        vertices_.emplace_back(neg(quad[static_cast<size_t>(k)].x), quad[static_cast<size_t>(k)].y);
    }
    for (int64_t k = 1; k < m; ++k) {
        vertices_.emplace_back(neg(quad[static_cast<size_t>(k)].x),
                               neg(quad[static_cast<size_t>(k)].y));
    }
    for (int64_t k = m - 2; k >= 1; --k) {
        vertices_.emplace_back(quad[static_cast<size_t>(k)].x, neg(quad[static_cast<size_t>(k)].y));
    }
    return Count();
}

// The corner radius is the shorter side over the divisor: 1000 by 400 with divisor 4 gives 100,
// and divisor 2 gives fully round ends. A positive step builds four corner arcs and uses
// exactCount; otherwise one circle is built within maxPoints and pulled apart.
bool GenPoly::MakeRoundedRect(const AppPoint& p1, const AppPoint& p2, int32_t divisor, int32_t step,
                              bool exactCount, int32_t maxPoints) {
    ZASSERT(divisor >= 2);
    ZASSERT(p2.x >= p1.x);
    ZASSERT(p2.y >= p1.y);
    vertices_.clear();
    const int64_t w = int64_t{p2.x} - p1.x;
    const int64_t h = int64_t{p2.y} - p1.y;
    // A divisor below 1 has no radius: the plain rectangle.
    const int64_t r = divisor >= 1 ? std::min(w, h) / divisor : 0;
    if (r < 2) {
        return SetRectCorners(p1, p2);
    }
    const int32_t radius = Clamp32(r);
    const int64_t cx = (int64_t{p1.x} + p2.x) >> 1;
    const int64_t cy = (int64_t{p1.y} + p2.y) >> 1;

    if (step > 0) {
        // The order must match the quarter turns in the loop: centre q carries the arc from q *
        // 900 to (q + 1) * 900. The straight sides arise where one corner's last point meets the
        // next corner's first.
        const AppPoint centres[4] = {
            AppPoint(Clamp32(cx + w / 2 - r), Clamp32(cy + h / 2 - r)),
            AppPoint(Clamp32(cx - w / 2 + r), Clamp32(cy + h / 2 - r)),
            AppPoint(Clamp32(cx - w / 2 + r), Clamp32(cy - h / 2 + r)),
            AppPoint(Clamp32(cx + w / 2 - r), Clamp32(cy - h / 2 + r)),
        };
        for (int32_t q = 0; q < 4; ++q) {
            GenPoly corner;
            if (!corner.MakeArcOutline(centres[q], q * 900, (q + 1) * 900, radius, 0, step,
                                       exactCount)) {
                // Drops the corners already added, so that a failure leaves no partial outline.
                vertices_.clear();
                return false;
            }
            vertices_.insert(vertices_.end(), corner.vertices_.begin(), corner.vertices_.end());
        }
    } else {
        MakeEllipse(AppPoint(Clamp32(int64_t{p2.x} - r), Clamp32(int64_t{p2.y} - r)), radius,
                    radius, 0, maxPoints);
        const int64_t n = Count();
        // The circle sits at the corner of p2 and its first quadrant stays there. The others move
        // by the side less twice the radius: with w = 1000 and r = 100 the shift is -800, which
        // puts the left centre 100 from the left side.
        const int64_t i = n / 4;
        for (int64_t k = i; k < n; ++k) {
            AppPoint& p = vertices_[static_cast<size_t>(k)];
            if (k < 2 * i) {
                p = genpoly::AddSat(p, 2 * r - w, 0);
            } else if (k < 3 * i) {
                p = genpoly::AddSat(p, 2 * r - w, 2 * r - h);
            } else {
                p = genpoly::AddSat(p, 0, 2 * r - h);
            }
        }
    }

    if (divisor == 2) {
        // With divisor 2 and an even shorter side, neighbouring corners meet and repeat a point.
        // Only adjacent repeats are removed by unique, so the last point is compared with the
        // first separately.
        vertices_.erase(std::unique(vertices_.begin(), vertices_.end()), vertices_.end());
        if (vertices_.size() > 1 && vertices_.back() == vertices_.front()) {
            vertices_.pop_back();
        }
    }
    return true;
}
