// The abstract shape interface of the exact interference tests, the interval tests that every
// shape runs its separating-axis checks with, and the edge walk of the straight-edged shapes.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"
#include "gen/GenMath.h"

class Abstract45Line;
class AbstractRectangle;
class Abstract45Octagon;
class AbstractPolygon;

// A shape asked about another shape hands itself to the other's typed test for its own kind
// (double dispatch), so each pair of kinds is answered by one implementation.
class Shape {
public:
    virtual ~Shape() = default;

    // Quarter turns only: another angle is reported and the turn runs with angle mod 3600.
    virtual void Rotate90(const AppPoint& centre, int32_t angle) = 0;

    // Strict: the shapes share more than boundary points.
    virtual bool Overlaps(const Shape& other) const = 0;
    virtual bool OverlapsLine(const Abstract45Line& line) const = 0;
    virtual bool OverlapsRectangle(const AbstractRectangle& rect) const = 0;
    virtual bool OverlapsOctagon(const Abstract45Octagon& oct) const = 0;
    virtual bool OverlapsPolygon(const AbstractPolygon& poly) const = 0;

    // Closed: the shapes share a point, boundary included.
    virtual bool Touches(const Shape& other) const = 0;
    virtual bool TouchesLine(const Abstract45Line& line) const = 0;
    virtual bool TouchesRectangle(const AbstractRectangle& rect) const = 0;
    virtual bool TouchesOctagon(const Abstract45Octagon& oct) const = 0;
    virtual bool TouchesPolygon(const AbstractPolygon& poly) const = 0;

    virtual bool ContainsPointStrictly(const AppPoint& p) const = 0;
    virtual bool ContainsPoint(const AppPoint& p) const = 0;

    // Where a 45-degree line meets the boundary: at most two distinct points with the index of
    // the edge each lies on; answers how many. Outputs of points not found are left unchanged,
    // so callers preset the edge indices to -1.
    virtual int32_t IntersectLine(const Abstract45Line& line, AppPoint& a, int32_t& edgeA,
                                  AppPoint& b, int32_t& edgeB) const = 0;

    // False (out untouched) past the last edge or vertex.
    virtual bool GetEdge(int32_t i, Abstract45Line& out) const = 0;
    virtual bool GetVertex(int32_t i, AppPoint& out) const = 0;
    virtual int32_t GetVertexCount() const = 0;

    virtual int32_t GetLeft() const = 0;
    virtual int32_t GetRight() const = 0;
    virtual int32_t GetTop() const = 0;
    virtual int32_t GetBottom() const = 0;
    virtual int32_t GetHeight() const = 0;
    virtual int32_t GetWidth() const = 0;

protected:
    Shape() = default;
    Shape(const Shape&) = default;
    Shape& operator=(const Shape&) = default;
};

// [a, b] against [c, d]; a <= b and c <= d are checked. 64-bit so that the diagonal
// projections (y - x, x + y) of any int32 coordinates fit.
// Overlap: the intervals share more than an end point.
bool IntervalsOverlap(int64_t a, int64_t b, int64_t c, int64_t d);
// Touch: the intervals share at least one point.
bool IntervalsTouch(int64_t a, int64_t b, int64_t c, int64_t d);

// IntersectLine of a shape with straight edges 0 to edgeCount - 1: the first two distinct points
// where the line meets an edge, in edge order, with the edge each lies on.
int32_t IntersectEdges(const Shape& shape, int32_t edgeCount, const Abstract45Line& line,
                       AppPoint& a, int32_t& edgeA, AppPoint& b, int32_t& edgeB);

// The crossing-box rule of the rectangle and octagon tests: one box is wider than the other on
// both sides while the other is taller on both sides (strictly, or with equality allowed).
bool BoxesCross(const Shape& a, const Shape& b, bool strict);
