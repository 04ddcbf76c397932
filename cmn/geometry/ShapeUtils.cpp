// Interval tests of the separating-axis checks.
#include "cmn/geometry/ShapeUtils.h"

#include "gen/Assert.h"

bool IntervalsOverlap(int64_t a, int64_t b, int64_t c, int64_t d) {
    ZASSERT(a <= b);
    ZASSERT(c <= d);
    return a < d && c < b;
}

bool IntervalsTouch(int64_t a, int64_t b, int64_t c, int64_t d) {
    ZASSERT(a <= b);
    ZASSERT(c <= d);
    return !(d < a || b < c);
}

namespace {

// b is wider than a on both sides while a is taller on both sides.
bool WiderAndLower(const Shape& a, const Shape& b, bool strict) {
    if (strict) {
        return b.GetLeft() < a.GetLeft() && a.GetRight() < b.GetRight() &&
               b.GetTop() < a.GetTop() && a.GetBottom() < b.GetBottom();
    }
    return b.GetLeft() <= a.GetLeft() && a.GetRight() <= b.GetRight() && b.GetTop() <= a.GetTop() &&
           a.GetBottom() <= b.GetBottom();
}

}  // namespace

bool BoxesCross(const Shape& a, const Shape& b, bool strict) {
    return WiderAndLower(a, b, strict) || WiderAndLower(b, a, strict);
}
