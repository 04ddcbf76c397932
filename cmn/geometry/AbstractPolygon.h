// The polygon of the abstract shapes: a shape that is its own copy of an AppPoly.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/ShapeUtils.h"

class AbstractPolygon : public Shape, public AppPoly {
public:
    AbstractPolygon() = default;
    explicit AbstractPolygon(const AppPoly& poly) : AppPoly(poly) {}

    const AppPoly& GetPoly() const { return *this; }

    void Rotate90(const AppPoint& centre, int32_t angle) override;

    bool Overlaps(const Shape& other) const override;
    bool OverlapsLine(const Abstract45Line& line) const override;
    bool OverlapsRectangle(const AbstractRectangle& rect) const override;
    bool OverlapsOctagon(const Abstract45Octagon& oct) const override;
    bool OverlapsPolygon(const AbstractPolygon& other) const override;

    bool Touches(const Shape& other) const override;
    bool TouchesLine(const Abstract45Line& line) const override;
    bool TouchesRectangle(const AbstractRectangle& rect) const override;
    bool TouchesOctagon(const Abstract45Octagon& oct) const override;
    bool TouchesPolygon(const AbstractPolygon& other) const override;

    bool ContainsPointStrictly(const AppPoint& p) const override;
    bool ContainsPoint(const AppPoint& p) const override;

    // The crossing nearest to the line's start (A) and the one nearest to its end (B), by
    // |dx| + |dy|, the lower edge winning a tie; a single crossing clears B to (0, 0), -1.
    // Answers how many of the two edge indices are 0 or more.
    int32_t IntersectLine(const Abstract45Line& line, AppPoint& a, int32_t& edgeA, AppPoint& b,
                          int32_t& edgeB) const override;
    // Edge i runs from vertex i to vertex i + 1 (the last closes the ring), ends ordered but
    // not snapped to 45 degrees.
    bool GetEdge(int32_t i, Abstract45Line& out) const override;
    bool GetVertex(int32_t i, AppPoint& out) const override;
    int32_t GetVertexCount() const override { return GetCount(); }

    int32_t GetLeft() const override { return GetBounds().left; }
    int32_t GetRight() const override { return GetBounds().right; }
    int32_t GetTop() const override { return GetBounds().top; }
    int32_t GetBottom() const override { return GetBounds().bottom; }
    int32_t GetHeight() const override;
    int32_t GetWidth() const override;
};
