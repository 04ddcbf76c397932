// The 45-degree octagon of the abstract shapes: an axis-parallel box with its four corners cut
// at 45 degrees.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/ShapeUtils.h"

class Abstract45Octagon : public Shape {
public:
    Abstract45Octagon() = default;
    // chamfer1 cuts the top-left and bottom-right corners, chamfer2 the bottom-left and
    // top-right ones.
    Abstract45Octagon(int32_t left, int32_t bottom, int32_t width, int32_t height, int32_t chamfer1,
                      int32_t chamfer2);

    void Set(int32_t left, int32_t bottom, int32_t width, int32_t height, int32_t chamfer1,
             int32_t chamfer2);

    int32_t GetChamfer1() const { return chamfer1; }
    int32_t GetChamfer2() const { return chamfer2; }
    int32_t GetShapeClass() const { return shapeClass; }
    // 1 equal chamfers and width >= height, 2 equal and narrower, 3 chamfer2 < chamfer1,
    // 4 chamfer2 > chamfer1.
    int32_t ComputeShapeClass() const;

    void Rotate90(const AppPoint& centre, int32_t angle) override;

    bool Overlaps(const Shape& other) const override;
    bool OverlapsLine(const Abstract45Line& line) const override;
    bool OverlapsRectangle(const AbstractRectangle& rect) const override;
    bool OverlapsOctagon(const Abstract45Octagon& other) const override;
    bool OverlapsPolygon(const AbstractPolygon& poly) const override;

    bool Touches(const Shape& other) const override;
    bool TouchesLine(const Abstract45Line& line) const override;
    bool TouchesRectangle(const AbstractRectangle& rect) const override;
    bool TouchesOctagon(const Abstract45Octagon& other) const override;
    bool TouchesPolygon(const AbstractPolygon& poly) const override;

    bool ContainsPointStrictly(const AppPoint& p) const override;
    bool ContainsPoint(const AppPoint& p) const override;

    // The first two distinct meeting points in edge order, nearer to the line's start first.
    int32_t IntersectLine(const Abstract45Line& line, AppPoint& a, int32_t& edgeA, AppPoint& b,
                          int32_t& edgeB) const override;
    // Edges: 0 left, 1 top-left cut, 2 top, 3 top-right cut, 4 right, 5 bottom-right cut,
    // 6 bottom, 7 bottom-left cut. Vertices clockwise from the lower end of the left side.
    bool GetEdge(int32_t i, Abstract45Line& out) const override;
    bool GetVertex(int32_t i, AppPoint& out) const override;
    int32_t GetVertexCount() const override { return 8; }

    int32_t GetLeft() const override { return left; }
    int32_t GetRight() const override { return Clamp32(Right()); }
    int32_t GetTop() const override { return Clamp32(Top()); }
    int32_t GetBottom() const override { return bottom; }
    int32_t GetHeight() const override { return height; }
    int32_t GetWidth() const override { return width; }

private:
    int64_t Right() const { return static_cast<int64_t>(left) + width; }
    int64_t Top() const { return static_cast<int64_t>(bottom) + height; }
    // The octagon's spans on the diagonal axes y - x and x + y.
    int64_t LowYX() const { return static_cast<int64_t>(bottom) + chamfer1 - Right(); }
    int64_t HighYX() const { return Top() - chamfer1 - left; }
    int64_t LowXY() const { return static_cast<int64_t>(left) + bottom + chamfer2; }
    int64_t HighXY() const { return Right() + Top() - chamfer2; }
    bool TestLine(const Abstract45Line& line, bool strict) const;
    bool TestOctagon(const Abstract45Octagon& other, bool strict) const;
    bool TestPolygon(const AbstractPolygon& poly, bool strict) const;
    bool TestPoint(const AppPoint& p, bool strict) const;
    AppPoint Vertex(int32_t i) const;

    int32_t left = 0;
    int32_t bottom = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t chamfer1 = 0;
    int32_t chamfer2 = 0;
    int32_t shapeClass = 1;
};
