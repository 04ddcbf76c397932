// The generic circular arc: centre, radius and start and end angles in tenths of a degree,
// running counterclockwise from start to end (past 0 degrees when start >= end).
#pragma once

#include <cstdint>

#include "gen/AppPoint.h"

struct EnhVertex;
class GenPoly;
class GenRect;

class GenArc {
public:
    int32_t cx = 0;
    int32_t cy = 0;
    int32_t radius = 0;
    int32_t start = 0;
    int32_t end = 0;
    int32_t spare = 0;  // kept for callers; nothing here reads it

    GenArc() = default;
    // Radius must not be negative, the angles must lie in 0..3600 (internal errors otherwise).
    GenArc(const AppPoint& centre, int32_t radius, int32_t start, int32_t end);
    GenArc(int32_t cx, int32_t cy, int32_t radius, int32_t start, int32_t end);

    void SetRadius(int32_t r);
    void SetStart(int32_t angle);
    void SetEnd(int32_t angle);

    AppPoint Centre() const;
    // Points at the start and end angles (exact on the four axes).
    AppPoint StartPoint() const;
    AppPoint EndPoint() const;

    // The arc from p1 to p2 whose centre lies on the chord's perpendicular bisector and on the
    // line through the hint parallel to the chord.
    void SetByEndPoints(const AppPoint& p1, const AppPoint& p2, const AppPoint& hint);
    // The arc of a polygon edge from the vertex to the next one, turning through the vertex's
    // sweep (tenths, positive counterclockwise).
    static void SetFromEdge(const EnhVertex& vertex, const EnhVertex& next, GenArc& out);

    // Bounding rectangle of the arc (angles may also be -1).
    void GetBounds(GenRect& out) const;
    // Appends points along the arc, every step radians (0: a step of about atan(0.1)); true.
    bool Tessellate(GenPoly& poly, double step = 0.0) const;
};
