// The generic circular arc: end points, construction from points or an edge, bounds and
// tessellation.
#include "gen/GenArc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gen/Assert.h"
#include "gen/EnhPoly.h"
#include "gen/GenMath.h"
#include "gen/GenPoly.h"
#include "gen/GenRect.h"
#include "gen/GeometricUtils.h"

namespace {

bool AngleInRange(int32_t a) {
    return a >= 0 && a <= 3600;
}

// Centre plus the rounded offset, saturated to the coordinate range.
int32_t Offset(int32_t c, double v) {
    const double r = RoundHalfAway(v);
    if (!(r > -4.0e18 && r < 4.0e18)) {
        return r > 0 ? INT32_MAX : (r < 0 ? INT32_MIN : c);
    }
    return Clamp32(int64_t{c} + static_cast<int64_t>(r));
}

AppPoint PointAtAngle(int32_t cx, int32_t cy, int32_t radius, int32_t angle) {
    double ux;
    double uy;
    switch (angle) {
        case 0:
            ux = 1.0, uy = 0.0;
            break;
        case 900:
            ux = 0.0, uy = 1.0;
            break;
        case 1800:
            ux = -1.0, uy = 0.0;
            break;
        case 2700:
            ux = 0.0, uy = -1.0;
            break;
        default: {
            const double a = angle * std::numbers::pi / 1800.0;
            ux = std::cos(a);
            uy = std::sin(a);
        }
    }
    return AppPoint(Offset(cx, radius * ux), Offset(cy, radius * uy));
}

}  // namespace

GenArc::GenArc(const AppPoint& centre, int32_t r, int32_t s, int32_t e)
    : cx(centre.x), cy(centre.y), radius(r), start(s), end(e) {
    ZASSERT(r >= 0);
    ZASSERT(AngleInRange(s));
    ZASSERT(AngleInRange(e));
}

GenArc::GenArc(int32_t x, int32_t y, int32_t r, int32_t s, int32_t e)
    : cx(x), cy(y), radius(r), start(s), end(e) {
    ZASSERT(r >= 0);
    ZASSERT(AngleInRange(s));
    ZASSERT(AngleInRange(e));
}

void GenArc::SetRadius(int32_t r) {
    ZASSERT(r >= 0);
    radius = r;
}

void GenArc::SetStart(int32_t angle) {
    ZASSERT(AngleInRange(angle));
    start = angle;
}

void GenArc::SetEnd(int32_t angle) {
    ZASSERT(AngleInRange(angle));
    end = angle;
}

AppPoint GenArc::Centre() const {
    return AppPoint(cx, cy);
}

AppPoint GenArc::StartPoint() const {
    return PointAtAngle(cx, cy, radius, start);
}

AppPoint GenArc::EndPoint() const {
    return PointAtAngle(cx, cy, radius, end);
}

void GenArc::SetByEndPoints(const AppPoint& p1, const AppPoint& p2, const AppPoint& hint) {
    const int64_t mx = (int64_t{p1.x} + p2.x) / 2;
    const int64_t my = (int64_t{p1.y} + p2.y) / 2;
    AppPoint centre;
    if (p1.x == p2.x) {
        centre = AppPoint(hint.x, Clamp32(my));
    } else if (p1.y == p2.y) {
        centre = AppPoint(Clamp32(mx), hint.y);
    } else {
        const double e = (double(p2.y) - p1.y) / (double(p2.x) - p1.x);
        const double f = -1.0 / e;
        const double g = double(my) - f * double(mx);
        const double h = hint.y - e * hint.x;
        centre = AppPoint(RoundToCoord((g - h) / (e - f)), RoundToCoord((e * g - h * f) / (e - f)));
    }
    cx = centre.x;
    cy = centre.y;
    radius = PointDistance(centre, p1);
    start = AngleTenths(centre, p1);
    end = AngleTenths(centre, p2);
}

void GenArc::SetFromEdge(const EnhVertex& vertex, const EnhVertex& next, GenArc& out) {
    const AppPoint v = vertex.Point();
    const AppPoint n = next.Point();
    AppPoint centre;
    ArcCentre(centre, v, n, vertex.sweep);
    out.cx = centre.x;
    out.cy = centre.y;
    if (vertex.sweep > 0) {
        out.start = AngleTenths(centre, v);
        out.end = AngleTenths(centre, n);
    } else {
        out.start = AngleTenths(centre, n);
        out.end = AngleTenths(centre, v);
    }
    out.radius = PointDistance(centre, v);
    out.spare = 0;
}

void GenArc::GetBounds(GenRect& out) const {
    ZASSERT(start == -1 || AngleInRange(start));
    ZASSERT(end == -1 || AngleInRange(end));
    const AppPoint a = StartPoint();
    const AppPoint b = EndPoint();
    out = GenRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    const int32_t s = start;
    const int32_t e = s >= end ? end + 3600 : end;
    ZASSERT(e >= 0 && e <= 7199);
    const int64_t r = radius;
    if ((s < 900 && 900 < e) || (s > 900 && e > 4500)) {
        out.top = std::max(out.top, Clamp32(cy + r));
    }
    if ((s < 1800 && 1800 < e) || (s > 1800 && e > 5400)) {
        out.left = std::min(out.left, Clamp32(cx - r));
    }
    if ((s < 2700 && 2700 < e) || (s > 2700 && e > 6300)) {
        out.bottom = std::min(out.bottom, Clamp32(cy - r));
    }
    if (e > 3600) {
        out.right = std::max(out.right, Clamp32(cx + r));
    }
}

bool GenArc::Tessellate(GenPoly& poly, double step) const {
    // The default step gives some 63 segments on a full circle; below a radius of 10 the
    // integer tenth of the radius would be 0 and the walk would never advance, so those arcs
    // take the step of radius 10.
    const double defaultStep =
        radius >= 10 ? std::atan(double(radius / 10) / radius) : std::atan(0.1);
    if (!(step > 0.0)) {
        step = defaultStep;
    }
    const double s = start * std::numbers::pi / 1800.0;
    const double e = (start >= end ? end + 3600 : end) * std::numbers::pi / 1800.0;
    // A step too small to walk in reasonable time is widened (an arc never needs more points).
    constexpr double kMaxSteps = 1 << 20;
    if ((e - s) / step > kMaxSteps) {
        step = (e - s) / kMaxSteps;
    }
    auto pointAt = [this](double t) {
        return AppPoint(RoundToCoord(cx + radius * std::cos(t)),
                        RoundToCoord(cy + radius * std::sin(t)));
    };
    double last = s;
    AppPoint lastPoint;
    for (int64_t i = 0;; ++i) {
        const double t = s + double(i) * step;
        if (t > e) {
            break;
        }
        lastPoint = pointAt(t);
        poly.Append(lastPoint);
        last = t;
    }
    if (last != e) {
        const AppPoint p = pointAt(e);
        if (p != lastPoint) {
            poly.Append(p);
        }
    }
    return true;
}
