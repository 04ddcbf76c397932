// Rectangle tests and transforms.
#include "gen/GenRect.h"

#include <algorithm>

#include "gen/AppPoint.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/GenPoly.h"

namespace {

// The rectangle as a polygon turned about the centre.
GenPoly RotatedPolygon(const GenRect& r, int32_t angle, const AppPoint& centre) {
    GenPoly poly;
    poly.SetRectCorners(AppPoint(r.left, r.bottom), AppPoint(r.right, r.top));
    poly.Rotate(centre, angle);
    return poly;
}

}  // namespace

// Smallest rectangle holding the points. An empty list gives the zero rectangle, which looks the
// same as a single point at the origin.
GenRect GenRect::Around(const AppPoint* points, size_t count) {
    if (count == 0) {
        return GenRect(0, 0, 0, 0);
    }
    // Seeded from the first point, as starting from zeros would always draw the origin in.
    GenRect out(points[0].x, points[0].y, points[0].x, points[0].y);
    for (size_t i = 1; i < count; ++i) {
        out.left = std::min(out.left, points[i].x);
        out.bottom = std::min(out.bottom, points[i].y);
        out.right = std::max(out.right, points[i].x);
        out.top = std::max(out.top, points[i].y);
    }
    return out;
}

// Points on the border are outside. The tolerance widens each side: with left = 0 and tolerance 5,
// x = -4 passes and x = -5 does not, while ContainsPoint accepts both.
bool GenRect::ContainsPointStrict(const AppPoint& p, int32_t tolerance, int32_t angle,
                                  const AppPoint* centre) const {
    ZASSERT(tolerance >= 0);
    if (angle != 0) {
        if (centre != nullptr) {
            // Turned like ContainsPoint, so that the two tests agree on rotated rectangles.
            return RotatedPolygon(*this, angle, *centre).IsInside(p);
        }
        ZASSERT_FAILED();
    }
    // Widened to 64 bits so that adding the tolerance near the int32 limits cannot overflow.
    const int64_t x = p.x;
    const int64_t y = p.y;
    const int64_t tol = tolerance;
    return left < x + tol && bottom < y + tol && x - tol < right && y - tol < top;
}

bool GenRect::ContainsPoint(const AppPoint& p, int32_t tolerance, int32_t angle,
                            const AppPoint* centre) const {
    ZASSERT(tolerance >= 0);
    if (angle != 0) {
        if (centre != nullptr) {
            return RotatedPolygon(*this, angle, *centre).ContainsPoint(p);
        }
        ZASSERT_FAILED();
    }
    const int64_t x = p.x;
    const int64_t y = p.y;
    const int64_t tol = tolerance;
    return x + tol >= left && y + tol >= bottom && right >= x - tol && top >= y - tol;
}

bool GenRect::Union(const GenRect& other) {
    const GenRect u(std::min(left, other.left), std::min(bottom, other.bottom),
                    std::max(right, other.right), std::max(top, other.top));
    // This can happen only when both rectangles are inverted on the same axis; the rectangle is
    // then left unchanged.
    if (u.left > u.right || u.bottom > u.top) {
        return false;
    }
    *this = u;
    return true;
}

// Turns the rectangle about the centre in quarter turns. Only an angle of 0 returns false; 3600 or
// a negative multiple returns true with no turn made.
bool GenRect::Rotate90(const AppPoint& centre, int32_t angle) {
    ZASSERT(angle % 900 == 0);
    if (angle == 0) {
        return false;
    }
    // Four quarter turns are the identity; a negative multiple turns nothing.
    const int32_t turns = angle > 0 ? (angle / 900) % 4 : 0;
    int64_t x1 = left - int64_t{centre.x};
    int64_t y1 = bottom - int64_t{centre.y};
    int64_t x2 = right - int64_t{centre.x};
    int64_t y2 = top - int64_t{centre.y};
    for (int32_t i = 0; i < turns; ++i) {
        // Each pass maps (x, y) to (-y, x), so an offset of (3, 1) becomes (-1, 3).
        int64_t t = x1;
        x1 = -y1;
        y1 = t;
        t = x2;
        x2 = -y2;
        y2 = t;
    }
    left = Clamp32(x1 + centre.x);
    bottom = Clamp32(y1 + centre.y);
    right = Clamp32(x2 + centre.x);
    top = Clamp32(y2 + centre.y);
    // A turn can leave the corners in the wrong order: offsets (1, 0) and (3, 1) become (0, 1) and
    // (-1, 3), with left above right.
    Normalize();
    return true;
}

// Reflects across the vertical line through centre.x; centre.y plays no part. With the line at 10,
// 12 to 15 becomes 5 to 8.
bool GenRect::MirrorAboutX(const AppPoint& centre) {
    const int64_t twice = 2 * int64_t{centre.x};
    // Both new sides are computed before either is stored, as each needs the old value of the
    // other.
    const int32_t l = Clamp32(twice - right);
    const int32_t r = Clamp32(twice - left);
    left = l;
    right = r;
    Normalize();
    return true;
}

void GenRect::Normalize() {
    if (left > right) {
        std::swap(left, right);
    }
    if (bottom > top) {
        std::swap(bottom, top);
    }
}
