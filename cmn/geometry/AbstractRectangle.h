// The axis-parallel rectangle of the abstract shapes.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/geometry/ShapeUtils.h"

// Keeps one box and answers the Shape interface from it, so that code holding a plain Shape can
// test, measure and walk a rectangle like any other shape. Each pair of shapes has its own method,
// and the general Overlaps and Touches reach it through the other shape. Apart from construction,
// Rotate90 is what changes the box.
class AbstractRectangle : public Shape {
public:
    AbstractRectangle() = default;
    // Sides given in any order are normalised.
    AbstractRectangle(int32_t left, int32_t bottom, int32_t right, int32_t top);
    // Passes through the constructor above, so its sides are normalised too.
    explicit AbstractRectangle(const GenRect& r);

    // A reference to the member, valid no longer than this object and showing later rotations.
    const AppRect& GetRect() const { return rect; }

    // The angle is in tenths of a degree, 900 to a quarter turn; negative angles turn clockwise.
    void Rotate90(const AppPoint& centre, int32_t angle) override;

    bool Overlaps(const Shape& other) const override;
    bool OverlapsLine(const Abstract45Line& line) const override;
    bool OverlapsRectangle(const AbstractRectangle& other) const override;
    bool OverlapsOctagon(const Abstract45Octagon& oct) const override;
    bool OverlapsPolygon(const AbstractPolygon& poly) const override;

    // Unlike the overlap group, these accept a shared side or corner.
    bool Touches(const Shape& other) const override;
    bool TouchesLine(const Abstract45Line& line) const override;
    bool TouchesRectangle(const AbstractRectangle& other) const override;
    bool TouchesOctagon(const Abstract45Octagon& oct) const override;
    bool TouchesPolygon(const AbstractPolygon& poly) const override;

    bool ContainsPointStrictly(const AppPoint& p) const override;
    bool ContainsPoint(const AppPoint& p) const override;

    // The first two distinct meeting points in edge order.
    int32_t IntersectLine(const Abstract45Line& line, AppPoint& a, int32_t& edgeA, AppPoint& b,
                          int32_t& edgeB) const override;
    // Edges: 0 left, 1 top, 2 right, 3 bottom. Vertices: 0 (left, bottom), 1 (left, top),
    // 2 (right, top), 3 (right, bottom).
    bool GetEdge(int32_t i, Abstract45Line& out) const override;
    // Answers false for an index above 3 and leaves out unchanged.
    bool GetVertex(int32_t i, AppPoint& out) const override;
    int32_t GetVertexCount() const override { return 4; }

    int32_t GetLeft() const override { return rect.left; }
    int32_t GetRight() const override { return rect.right; }
    int32_t GetTop() const override { return rect.top; }
    int32_t GetBottom() const override { return rect.bottom; }
    int32_t GetHeight() const override;
    int32_t GetWidth() const override;

private:
    // The tests compare sides directly and depend on left <= right and bottom <= top.
    AppRect rect;
};
