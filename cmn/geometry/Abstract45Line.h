// The 45-degree line segment of the abstract shapes: horizontal, vertical or diagonal, with
// its exact meeting-point and collinearity tests.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/ShapeUtils.h"

class Abstract45Line : public Shape {
public:
    static constexpr int32_t kHorizontal = 0;
    static constexpr int32_t kVertical = 1;
    static constexpr int32_t kRising = 2;   // y - x constant
    static constexpr int32_t kFalling = 3;  // x + y constant

    // The point (0, 0): a target for GetEdge.
    Abstract45Line();
    // Orders the ends, snaps the end to a 45-degree direction from the start, orders again.
    Abstract45Line(const AppPoint& a, const AppPoint& b);

    // Takes the two points as they are (ordered, not snapped): the edges of a polygon, which
    // need not run at 45 degrees.
    void SetEnds(const AppPoint& a, const AppPoint& b);

    void Rotate90(const AppPoint& centre, int32_t angle) override;

    bool Overlaps(const Shape& other) const override;
    bool OverlapsLine(const Abstract45Line& line) const override;
    bool OverlapsRectangle(const AbstractRectangle& rect) const override;
    bool OverlapsOctagon(const Abstract45Octagon& oct) const override;
    bool OverlapsPolygon(const AbstractPolygon& poly) const override;

    bool Touches(const Shape& other) const override;
    bool TouchesLine(const Abstract45Line& line) const override;
    bool TouchesRectangle(const AbstractRectangle& rect) const override;
    bool TouchesOctagon(const Abstract45Octagon& oct) const override;
    bool TouchesPolygon(const AbstractPolygon& poly) const override;

    // On the segment, end points excluded / included.
    bool ContainsPointStrictly(const AppPoint& p) const override;
    bool ContainsPoint(const AppPoint& p) const override;

    int32_t IntersectLine(const Abstract45Line& line, AppPoint& a, int32_t& edgeA, AppPoint& b,
                          int32_t& edgeB) const override;
    bool GetEdge(int32_t i, Abstract45Line& out) const override;
    bool GetVertex(int32_t i, AppPoint& out) const override;
    int32_t GetVertexCount() const override { return 2; }

    int32_t GetLeft() const override { return start.x; }
    int32_t GetRight() const override { return end.x; }
    int32_t GetTop() const override { return direction == kFalling ? start.y : end.y; }
    int32_t GetBottom() const override { return direction == kFalling ? end.y : start.y; }
    int32_t GetHeight() const override;
    int32_t GetWidth() const override;

    // Exact meeting point of two lines of different directions, written whenever they are
    // not parallel; true when it lies on both. Collinear overlaps are not reported.
    bool IntersectLines(const Abstract45Line& other, AppPoint& out) const;
    // Meeting point of any segment a-b with this line (the polygon edges).
    bool IntersectSegment(const AppPoint& a, const AppPoint& b, AppPoint& out) const;
    // As IntersectLines for the unbounded lines: every non-parallel pair meets.
    bool IntersectInfinite(const Abstract45Line& other, AppPoint& out) const;

    int32_t Length() const;
    // The first shared end: 0 for a start, 1 for an end; nothing written when none is shared.
    void FindSharedEnd(const Abstract45Line& other, int32_t& thisEnd, int32_t& otherEnd) const;
    bool OverlapsCollinear(const Abstract45Line& other) const;
    bool AbutsCollinear(const Abstract45Line& other) const;
    bool InXRange(int32_t x) const { return start.x <= x && x <= end.x; }
    bool InYRange(int32_t y) const { return GetBottom() <= y && y <= GetTop(); }
    bool IsPoint() const { return start == end; }

    const AppPoint& GetStart() const { return start; }
    const AppPoint& GetEnd() const { return end; }
    int32_t GetDirection() const { return direction; }
    // The line's constant: y of a horizontal line, y - x of a rising one, x + y of a falling
    // one; a vertical line keeps start.y here and its tests use start.x. 64-bit because the
    // diagonal constants of int32 points need 33 bits.
    int64_t GetKey() const { return key; }

    // The ends as the diagonal projections see them: the first end has the smaller y - x.
    void ProjectionEnds(AppPoint& first, AppPoint& second) const;

private:
    void ComputeDirectionAndKey();
    bool Separated(const Abstract45Line& other, bool strict) const;
    // The meeting point of the unbounded lines in 64 bits; false when parallel.
    bool MeetingPoint(const Abstract45Line& other, int64_t& x, int64_t& y) const;
    bool OnLineRange(int64_t x, int64_t y) const;

    AppPoint start;
    AppPoint end;
    int32_t direction = kVertical;
    int64_t key = 0;
};
