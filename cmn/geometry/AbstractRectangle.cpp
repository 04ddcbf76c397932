// The rectangle shape: box tests, the crossing-box rule and its four edges as 45-degree lines.
#include "cmn/geometry/AbstractRectangle.h"

#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "gen/Assert.h"

// Answers overlap and touch tests for an axis-parallel box, relying on sides that are in order,
// which is why they are normalised here. Tests against lines and octagons go from cheap to costly:
// the bounding intervals, then the crossing-box rule, then the four edges from GetEdge. Pairs of
// rectangles need comparisons alone, and polygon pairs are handed to the polygon. Overlap and
// touch run through the same steps, with strict and inclusive comparisons respectively.
AbstractRectangle::AbstractRectangle(int32_t left, int32_t bottom, int32_t right, int32_t top) {
    rect.left = left;
    rect.bottom = bottom;
    rect.right = right;
    rect.top = top;
    rect.Normalize();
}

AbstractRectangle::AbstractRectangle(const GenRect& r)
    : AbstractRectangle(r.left, r.bottom, r.right, r.top) {}

void AbstractRectangle::Rotate90(const AppPoint& centre, int32_t angle) {
    // The remainder can be negative: -900 stays -900 here and is lifted to 2700 below, so the box
    // gets an angle from 0 to 3599.
    int32_t a = angle % 3600;
    if (a < 0) {
        a += 3600;  // a clockwise quarter turn is three counterclockwise ones
    }
    rect.Rotate90(centre, a);
}

// The first virtual call has settled this side as a rectangle; the call on the other shape settles
// its type and picks the pair's method. Touches works the same way.
bool AbstractRectangle::Overlaps(const Shape& other) const {
    return other.OverlapsRectangle(*this);
}
bool AbstractRectangle::Touches(const Shape& other) const {
    return other.TouchesRectangle(*this);
}

bool AbstractRectangle::OverlapsLine(const Abstract45Line& line) const {
    if (!IntervalsOverlap(line.GetLeft(), line.GetRight(), rect.left, rect.right) ||
        !IntervalsOverlap(line.GetBottom(), line.GetTop(), rect.bottom, rect.top)) {
        return false;
    }
    // The last argument tells the two kinds of test apart: true in the overlap tests, false in the
    // touch tests.
    if (BoxesCross(*this, line, true)) {
        return true;
    }
    // Overlapping boxes are not enough: a diagonal can pass beside a corner. A line that
    // crosses an edge enters the interior.
    Abstract45Line edge;
    bool meetsBoundary = false;
    for (int32_t i = 0; i < 4; ++i) {
        GetEdge(i, edge);
        if (line.OverlapsLine(edge)) {
            return true;
        }
        // Contact is remembered rather than answered at once, because a line that merely grazes
        // the boundary does not overlap, and a later edge may still be crossed.
        meetsBoundary = meetsBoundary || line.TouchesLine(edge);
    }
    // A line that meets no edge lies wholly inside or wholly outside: inside it overlaps, as
    // a short trace within a grown obstacle's box must be found. A line that meets the
    // boundary without crossing an edge (through a corner, or from a side inward) enters the
    // interior when no diagonal axis separates the two.
    if (!meetsBoundary) {
        return ContainsPointStrictly(line.GetStart());
    }
    AppPoint first, second;
    line.ProjectionEnds(first, second);
    // Over the box, y - x runs from the bottom right corner to the top left one, and x + y from
    // the bottom left to the top right. For the box (0, 0) to (10, 10), the line from (5, 15) to
    // (15, 5) only meets the corner (10, 10): its x + y is 20 throughout, the very end of the
    // range 0 to 20, so the answer is false.
    if (!IntervalsOverlap(static_cast<int64_t>(first.y) - first.x,
                          static_cast<int64_t>(second.y) - second.x,
                          static_cast<int64_t>(rect.bottom) - rect.right,
                          static_cast<int64_t>(rect.top) - rect.left)) {
        return false;
    }
    const AppPoint& s = line.GetStart();
    const AppPoint& e = line.GetEnd();
    // On a 45-degree line with ordered ends x + y does not fall from start to end, so the two ends
    // serve as the interval directly.
    return IntervalsOverlap(static_cast<int64_t>(s.x) + s.y, static_cast<int64_t>(e.x) + e.y,
                            static_cast<int64_t>(rect.left) + rect.bottom,
                            static_cast<int64_t>(rect.right) + rect.top);
}

// The inclusive counterpart of OverlapsLine. Contact with an edge is already the answer here, so
// the diagonal separation test is not needed.
bool AbstractRectangle::TouchesLine(const Abstract45Line& line) const {
    if (!IntervalsTouch(line.GetLeft(), line.GetRight(), rect.left, rect.right) ||
        !IntervalsTouch(line.GetBottom(), line.GetTop(), rect.bottom, rect.top)) {
        return false;
    }
    if (BoxesCross(*this, line, false)) {
        return true;
    }
    Abstract45Line edge;
    for (int32_t i = 0; i < 4; ++i) {
        GetEdge(i, edge);
        if (line.TouchesLine(edge)) {
            return true;
        }
    }
    return false;
}

// The octagon judges each edge of the box as a line, so its slanted sides are handled by its own
// code and not repeated here.
bool AbstractRectangle::OverlapsOctagon(const Abstract45Octagon& oct) const {
    if (!IntervalsOverlap(oct.GetLeft(), oct.GetRight(), rect.left, rect.right) ||
        !IntervalsOverlap(oct.GetBottom(), oct.GetTop(), rect.bottom, rect.top)) {
        return false;
    }
    if (BoxesCross(*this, oct, true)) {
        return true;
    }
    Abstract45Line edge;
    for (int32_t i = 0; i < 4; ++i) {
        GetEdge(i, edge);
        if (oct.OverlapsLine(edge)) {
            return true;
        }
    }
    return false;
}

// Follows OverlapsOctagon step by step with the touch variant of each test; a change to the order
// of steps in one belongs in the other too.
bool AbstractRectangle::TouchesOctagon(const Abstract45Octagon& oct) const {
    if (!IntervalsTouch(oct.GetLeft(), oct.GetRight(), rect.left, rect.right) ||
        !IntervalsTouch(oct.GetBottom(), oct.GetTop(), rect.bottom, rect.top)) {
        return false;
    }
    if (BoxesCross(*this, oct, false)) {
        return true;
    }
    Abstract45Line edge;
    for (int32_t i = 0; i < 4; ++i) {
        GetEdge(i, edge);
        if (oct.TouchesLine(edge)) {
            return true;
        }
    }
    return false;
}

// Strict on all four sides: boxes spanning 0..10 and 10..20 in x do not overlap, since 10 > 10
// fails, but TouchesRectangle accepts them.
bool AbstractRectangle::OverlapsRectangle(const AbstractRectangle& other) const {
    return other.rect.right > rect.left && other.rect.left < rect.right &&
           other.rect.top > rect.bottom && other.rect.bottom < rect.top;
}

bool AbstractRectangle::TouchesRectangle(const AbstractRectangle& other) const {
    return other.rect.right >= rect.left && other.rect.left <= rect.right &&
           other.rect.top >= rect.bottom && other.rect.bottom <= rect.top;
}

// The polygon does the work for both pair methods, so its rectangle methods must not hand the pair
// back.
bool AbstractRectangle::OverlapsPolygon(const AbstractPolygon& poly) const {
    return poly.OverlapsRectangle(*this);
}
bool AbstractRectangle::TouchesPolygon(const AbstractPolygon& poly) const {
    return poly.TouchesRectangle(*this);
}

// A box without width or height contains no point strictly, as no x or y fits between equal sides.
bool AbstractRectangle::ContainsPointStrictly(const AppPoint& p) const {
    return rect.left < p.x && p.x < rect.right && rect.bottom < p.y && p.y < rect.top;
}

bool AbstractRectangle::ContainsPoint(const AppPoint& p) const {
    return rect.left <= p.x && p.x <= rect.right && rect.bottom <= p.y && p.y <= rect.top;
}

int32_t AbstractRectangle::IntersectLine(const Abstract45Line& line, AppPoint& a, int32_t& edgeA,
                                         AppPoint& b, int32_t& edgeB) const {
    // Goes through GetEdge by index, so the edge numbers returned follow the numbering of that
    // method.
    return IntersectEdges(*this, 4, line, a, edgeA, b, edgeB);
}

bool AbstractRectangle::GetEdge(int32_t i, Abstract45Line& out) const {
    if (i > 3) {
        return false;
    }
    // Vertices run round the box, but edges 2 and 3 are passed against that direction, so that
    // each edge goes upwards or to the right, the order OrderEndPoints sets.
    AppPoint v0(rect.left, rect.bottom), v1(rect.left, rect.top), v2(rect.right, rect.top),
        v3(rect.right, rect.bottom);
    switch (i) {
        case 1:
            out.SetEnds(v1, v2);
            break;
        case 2:
            out.SetEnds(v3, v2);
            break;
        case 3:
            out.SetEnds(v0, v3);
            break;
        default:  // 0, and a negative index
            out.SetEnds(v0, v1);
            break;
    }
    return true;
}

bool AbstractRectangle::GetVertex(int32_t i, AppPoint& out) const {
    if (i > 3) {
        return false;
    }
    // An index above 3 is an ordinary refusal, while a negative one is a caller's error; if
    // execution goes on, it gets vertex 0. The vertices run clockwise, and ShapeToPolygon turns
    // them round for a polygon.
    ZASSERT(i >= 0);
    switch (i) {
        case 1:
            out = AppPoint(rect.left, rect.top);
            break;
        case 2:
            out = AppPoint(rect.right, rect.top);
            break;
        case 3:
            out = AppPoint(rect.right, rect.bottom);
            break;
        default:
            out = AppPoint(rect.left, rect.bottom);
            break;
    }
    return true;
}

int32_t AbstractRectangle::GetHeight() const {
    // Widened first, as the distance between two int32 sides can need 33 bits.
    return Clamp32(static_cast<int64_t>(rect.top) - rect.bottom);
}

int32_t AbstractRectangle::GetWidth() const {
    return Clamp32(static_cast<int64_t>(rect.right) - rect.left);
}
