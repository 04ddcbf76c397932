// Interval tests of the separating-axis checks, the crossing-box rule and the edge walk.
#include "cmn/geometry/ShapeUtils.h"

#include "cmn/geometry/Abstract45Line.h"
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

int32_t IntersectEdges(const Shape& shape, int32_t edgeCount, const Abstract45Line& line,
                       AppPoint& a, int32_t& edgeA, AppPoint& b, int32_t& edgeB) {
    int32_t found = 0;
    Abstract45Line edge;
    for (int32_t i = 0; i < edgeCount && found < 2; ++i) {
        shape.GetEdge(i, edge);
        AppPoint p;
        if (!edge.IntersectLines(line, p)) {
            continue;
        }
        if (found == 0) {
            a = p;
            edgeA = i;
            found = 1;
        } else if (p != a) {
            b = p;
            edgeB = i;
            found = 2;
        }
    }
    return found;
}
