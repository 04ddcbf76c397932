// The segment with a width.
#include "gen/GenLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/GenRect.h"

// Builds and edits a segment with a width, and moves single points by rotation or reflection about
// a centre. Both rotations take the offset from the centre in 64 bits, turn it and hand it to
// PlaceAt, which adds the centre again and saturates. The point transforms change the point in
// place and answer it, so calls can be chained.
GenLine::GenLine(int32_t w) : width(w) {
    ZASSERT(w >= 0);
}

GenLine::GenLine(const AppPoint& first, const AppPoint& second, int32_t w)
    : width(w), p1(first), p2(second) {}

void GenLine::Set(const AppPoint& first, const AppPoint& second, int32_t w) {
    p1 = first;
    p2 = second;
    width = w;
}

void GenLine::SetWidth(int32_t w) {
    width = w;
}

void GenLine::GetBounds(GenRect& out) const {
    // The shift drops the half unit of an odd width: width 5 gives 2, so (0, 0) and (10, 0) get
    // left -2, bottom -2, right 12, top 2.
    const int64_t half = width >> 1;
    auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    out.left = clamp(std::min(p1.x, p2.x) - half);
    out.bottom = clamp(std::min(p1.y, p2.y) - half);
    out.right = clamp(std::max(p1.x, p2.x) + half);
    out.top = clamp(std::max(p1.y, p2.y) + half);
}

namespace {

// Moves the offset (dx, dy) back by the centre, saturating at the coordinate range.
void PlaceAt(AppPoint& p, const AppPoint& c, int64_t dx, int64_t dy) {
    p.x = Clamp32(c.x + dx);
    p.y = Clamp32(c.y + dy);
}

}  // namespace

AppPoint& AppPoint::Rotate(int32_t angle, const AppPoint& c) {
    if (angle == 0 || *this == c) {
        return *this;
    }
    const int64_t dx = int64_t{x} - c.x;
    const int64_t dy = int64_t{y} - c.y;
    // Quarter turns only swap and negate the offsets, so no rounding enters: (10, 0) about (0, 0)
    // by 900 becomes (0, 10). Other angles, -900 and 3600 among them, take the default branch.
    switch (angle) {
        case 900:
            PlaceAt(*this, c, -dy, dx);
            break;
        case 1800:
            PlaceAt(*this, c, -dx, -dy);
            break;
        case 2700:
            PlaceAt(*this, c, dy, -dx);
            break;
        default: {
            // The historical factor for tenths to radians, kept so that rotated designs land
            // on the same coordinates.
            const double a = angle * std::numbers::pi * 0.000555555555;
            const double ca = std::cos(a);
            const double sa = std::sin(a);
            PlaceAt(*this, c, RoundToCoord(double(dx) * ca - double(dy) * sa),
                    RoundToCoord(double(dx) * sa + double(dy) * ca));
        }
    }
    return *this;
}

AppPoint& AppPoint::RotateRad(double a, const AppPoint& c) {
    if (a == 0.0 || *this == c) {
        return *this;
    }
    const int64_t dx = int64_t{x} - c.x;
    const int64_t dy = int64_t{y} - c.y;
    constexpr double kPi = std::numbers::pi;
    // The comparison is exact: an angle one bit away goes through cosine, sine and rounding.
    if (a == kPi / 2.0) {
        PlaceAt(*this, c, -dy, dx);
    } else if (a == kPi) {
        PlaceAt(*this, c, -dx, -dy);
    } else if (a == 3.0 * kPi / 2.0) {
        PlaceAt(*this, c, dy, -dx);
    } else {
        const double ca = std::cos(a);
        const double sa = std::sin(a);
        PlaceAt(*this, c, RoundToCoord(double(dx) * ca - double(dy) * sa),
                RoundToCoord(double(dy) * ca + double(dx) * sa));
    }
    return *this;
}

AppPoint& AppPoint::MirrorAboutX(const AppPoint& c) {
    x = Clamp32(2 * int64_t{c.x} - x);
    return *this;
}
