// The polygon shape: its tests against lines, rectangles and polygons come from the polygon
// itself; octagons answer the octagon pairs.
#include "cmn/geometry/AbstractPolygon.h"

#include <cstdlib>
#include <limits>

#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "gen/Assert.h"

// Answers the shape tests of a polygon from the ring it inherits, fed with the ends or box of the
// other shape. A test against a plain Shape is turned round first: the other shape calls back the
// method for polygons, which settles both types. Overlap tests want a shared interior, while touch
// tests use the looser tests of the ring. Line crossings and edges walk the ring by vertex index,
// closing it from the last vertex to the first.
void AbstractPolygon::Rotate90(const AppPoint& centre, int32_t angle) {
    ZASSERT(angle % 900 == 0);
    // Angles are tenths of a degree and the remainder keeps its sign: 4500 becomes 900, and -900
    // stays negative until the next step makes it 2700.
    int32_t a = angle % 3600;
    if (a < 0) {
        a += 3600;  // a clockwise quarter turn is three counterclockwise ones
    }
    RotateQuarterTurns(centre, a);
}

bool AbstractPolygon::Overlaps(const Shape& other) const {
    return other.OverlapsPolygon(*this);
}
bool AbstractPolygon::Touches(const Shape& other) const {
    return other.TouchesPolygon(*this);
}

bool AbstractPolygon::OverlapsLine(const Abstract45Line& line) const {
    AppPoint s, e;
    line.GetVertex(0, s);
    line.GetVertex(1, e);
    return SegmentEntersInterior(s, e, false);
}

bool AbstractPolygon::TouchesLine(const Abstract45Line& line) const {
    AppPoint s, e;
    line.GetVertex(0, s);
    line.GetVertex(1, e);
    return SegmentTouches(s, e);
}

bool AbstractPolygon::OverlapsRectangle(const AbstractRectangle& rect) const {
    // Rejected on the boxes before any edge is walked; boxes that only share a side fail.
    if (!IntervalsOverlap(GetLeft(), GetRight(), rect.GetLeft(), rect.GetRight()) ||
        !IntervalsOverlap(GetBottom(), GetTop(), rect.GetBottom(), rect.GetTop())) {
        return false;
    }
    return IntersectsRect(rect.GetRect());
}

// The same ring test as for overlap but without the box check before it, so boxes that share just
// a side still reach it.
bool AbstractPolygon::TouchesRectangle(const AbstractRectangle& rect) const {
    return IntersectsRect(rect.GetRect());
}

// The octagon has to work this pair out itself; handing it back here would recurse without end.
bool AbstractPolygon::OverlapsOctagon(const Abstract45Octagon& oct) const {
    return oct.OverlapsPolygon(*this);
}
bool AbstractPolygon::TouchesOctagon(const Abstract45Octagon& oct) const {
    return oct.TouchesPolygon(*this);
}

bool AbstractPolygon::OverlapsPolygon(const AbstractPolygon& other) const {
    return EdgesEnterInterior(other);
}
bool AbstractPolygon::TouchesPolygon(const AbstractPolygon& other) const {
    // Qualified on purpose: the plain name would find this class's Overlaps(Shape), which leads to
    // the strict OverlapsPolygon.
    return AppPoly::Overlaps(other);
}

bool AbstractPolygon::ContainsPointStrictly(const AppPoint& p) const {
    return IsInside(p);
}
bool AbstractPolygon::ContainsPoint(const AppPoint& p) const {
    // Without the qualifier this method would call itself.
    return AppPoly::ContainsPoint(p);
}

// The outputs are written only when a crossing is found, so the caller sets both edge indices to
// -1 beforehand; otherwise old values enter the count.
int32_t AbstractPolygon::IntersectLine(const Abstract45Line& line, AppPoint& a, int32_t& edgeA,
                                       AppPoint& b, int32_t& edgeB) const {
    const AppPoint& s = line.GetStart();
    const AppPoint& e = line.GetEnd();
    // Manhattan distances in 64 bits: int32 differences need 33.
    auto manhattan = [](const AppPoint& p, const AppPoint& q) {
        return std::llabs(static_cast<int64_t>(p.y) - q.y) +
               std::llabs(static_cast<int64_t>(p.x) - q.x);
    };
    int64_t bestStart = std::numeric_limits<int64_t>::max();
    int64_t bestEnd = std::numeric_limits<int64_t>::max();
    const int32_t n = GetCount();
    for (int32_t i = 0; i < n; ++i) {
        AppPoint p;
        if (!line.IntersectSegment((*this)[i], (*this)[(i + 1) % n], p)) {
            continue;
        }
        // Each crossing competes for both ends. On a line from (0, 0) to (10, 0) crossed at (2, 0)
        // and (8, 0), a becomes (2, 0) and b (8, 0), each at distance 2.
        int64_t toStart = manhattan(p, s);
        if (toStart < bestStart) {
            bestStart = toStart;
            a = p;
            edgeA = i;
        }
        int64_t toEnd = manhattan(p, e);
        if (toEnd < bestEnd) {
            bestEnd = toEnd;
            b = p;
            edgeB = i;
        }
    }
    // Both searches ended at the same point. This also covers a line through a vertex, where two
    // neighbouring edges report one point that must count once.
    if (b == a) {
        edgeB = -1;
        b = AppPoint(0, 0);
    }
    return (edgeA >= 0 ? 1 : 0) + (edgeB >= 0 ? 1 : 0);
}

bool AbstractPolygon::GetEdge(int32_t i, Abstract45Line& out) const {
    const int32_t n = GetCount();
    if (i < 0 || i >= n) {
        return false;
    }
    out.SetEnds((*this)[i], (*this)[(i + 1) % n]);
    return true;
}

bool AbstractPolygon::GetVertex(int32_t i, AppPoint& out) const {
    if (i < 0 || i >= GetCount()) {
        return false;
    }
    out = (*this)[i];
    return true;
}

int32_t AbstractPolygon::GetHeight() const {
    // Subtracted in 64 bits, as a top of 2000000000 and a bottom of -2000000000 lie 4000000000
    // apart, more than int32 holds.
    return Clamp32(static_cast<int64_t>(GetTop()) - GetBottom());
}

int32_t AbstractPolygon::GetWidth() const {
    return Clamp32(static_cast<int64_t>(GetRight()) - GetLeft());
}
