// Ellipse containment, rectangle overlap and the rotated ellipse outline.
#include "cmn/geometry/AppEllps.h"

#include <algorithm>
#include <cmath>

#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/util/MorvelLibGeom.h"
#include "gen/Assert.h"

// Answers geometric questions about an axis-parallel ellipse given by a centre and two radii. The
// rectangle test rejects on bounding boxes, then tries the rectangle's corners through the
// containment test, and leaves what remains to a distance helper. Containment settles points on
// the two axes directly and compares the others with the boundary point on the same ray.
AppEllps::AppEllps(int32_t centreX, int32_t centreY, int32_t radiusX, int32_t radiusY)
    : cx(centreX), cy(centreY), rx(radiusX), ry(radiusY) {
    ZASSERT(rx >= 0 && ry >= 0);
}

bool AppEllps::ToRotatedPolygon(const AppPoint& centre, int32_t angle, AppPoly& polygon) const {
    ZASSERT(angle >= 0 && angle <= 3600);
    if (angle == 0 || angle == 3600) {
        return true;
    }
    polygon.MakeEllipse(AppPoint(cx, cy), rx, ry, 0, 256);
    polygon.Rotate(centre, angle);
    return true;
}

AppPoint AppEllps::PointToward(const AppPoint& p) const {
    const double large = std::max(rx, ry);
    const double small = std::min(rx, ry);
    if (small <= 0.0) {
        return AppPoint(cx, cy);  // a flat ellipse has no point off its axis
    }
    double dx = static_cast<double>(p.x) - cx;
    double dy = static_cast<double>(p.y) - cy;
    // Stretching the short axis by large / small turns the ellipse into a circle of radius large,
    // where the ray is simply scaled to that length; the last step undoes the stretch. With centre
    // (0, 0), rx 200, ry 100 and p (300, 200), dy becomes 400, the length 500, the scaled vector
    // (120, 160) and the result (120, 80).
    const bool stretchY = rx >= ry;
    if (stretchY) {
        dy *= large / small;
    } else {
        dx *= large / small;
    }
    const double length = std::hypot(dx, dy);
    if (length == 0.0) {
        return AppPoint(cx, cy);
    }
    dx *= large / length;
    dy *= large / length;
    if (stretchY) {
        dy *= small / large;
    } else {
        dx *= small / large;
    }
    return AppPoint(TruncToCoord(cx + std::trunc(dx)), TruncToCoord(cy + std::trunc(dy)));
}

bool AppEllps::ContainsPoint(const AppPoint& p) const {
    const int64_t x = p.x;
    const int64_t y = p.y;
    if (x == cx) {
        return static_cast<int64_t>(cy) - ry <= y && y <= static_cast<int64_t>(cy) + ry;
    }
    if (y == cy) {
        return static_cast<int64_t>(cx) - rx <= x && x <= static_cast<int64_t>(cx) + rx;
    }
    const AppPoint q = PointToward(p);
    // p and q share a ray from the centre, so p is within the ellipse when it lies in the box
    // spanned by the centre and q. A flat ellipse gives q at the centre, which no off-axis point
    // matches.
    return std::min(cx, q.x) <= p.x && p.x <= std::max(cx, q.x) && std::min(cy, q.y) <= p.y &&
           p.y <= std::max(cy, q.y);
}

bool AppEllps::IntersectsRect(const AppRect& rect) const {
    const int64_t rl = std::min(rect.left, rect.right);
    const int64_t rr = std::max(rect.left, rect.right);
    const int64_t rb = std::min(rect.bottom, rect.top);
    const int64_t rt = std::max(rect.bottom, rect.top);
    const int64_t el = static_cast<int64_t>(cx) - rx;
    const int64_t er = static_cast<int64_t>(cx) + rx;
    const int64_t eb = static_cast<int64_t>(cy) - ry;
    const int64_t et = static_cast<int64_t>(cy) + ry;
    const int64_t l = std::max(el, rl);
    const int64_t r = std::min(er, rr);
    const int64_t b = std::max(eb, rb);
    const int64_t t = std::min(et, rt);
    if (r < l || t < b) {
        return false;
    }
    if (l == el && r == er && b == eb && t == et) {
        return true;
    }
    const AppPoint corners[4] = {AppPoint(static_cast<int32_t>(rl), static_cast<int32_t>(rb)),
                                 AppPoint(static_cast<int32_t>(rr), static_cast<int32_t>(rb)),
                                 AppPoint(static_cast<int32_t>(rr), static_cast<int32_t>(rt)),
                                 AppPoint(static_cast<int32_t>(rl), static_cast<int32_t>(rt))};
    for (const AppPoint& corner : corners) {
        if (ContainsPoint(corner)) {
            return true;
        }
    }
    // Left over are overlaps without a corner in the ellipse, such as one side cutting through it,
    // and boxes that meet only where the curve does not reach.
    GenRect normal(static_cast<int32_t>(rl), static_cast<int32_t>(rb), static_cast<int32_t>(rr),
                   static_cast<int32_t>(rt));
    return EllipseRoundRectGap(*this, normal, 0) == 0;
}
