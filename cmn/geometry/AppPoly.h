// The integer polygon of both viewers: a closed ring of points in database units with cached
// bounds. Hit tests, clearance checks, outline builders, transforms and its record (type 5).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"

class FileObj;
class ReportWriter;

class AppPoly {
public:
    AppPoly();
    explicit AppPoly(const std::vector<AppPoint>& points);
    AppPoly(const AppPoly& other);
    AppPoly& operator=(const AppPoly& other);
    AppPoly(AppPoly&& other) noexcept;
    AppPoly& operator=(AppPoly&& other) noexcept;
    virtual ~AppPoly();

    // --- Storage ---
    int32_t GetCount() const { return count_; }
    // Slots of the vertex block: grows by 8 on a full insertion; copies keep the source's.
    int32_t GetCapacity() const { return capacity_; }
    const AppRect& GetBounds() const { return bounds_; }
    // The used vertices, contiguous; null when there are none.
    const AppPoint* GetData() const { return count_ > 0 ? points_.data() : nullptr; }
    // Unchecked access for callers that loop over 0..GetCount() - 1.
    const AppPoint& operator[](int32_t i) const { return points_[static_cast<size_t>(i)]; }

    // Gives the target a copy (same capacity, vertices, count, bounds).
    bool CopyTo(AppPoly& target) const;
    void SetPoints(const std::vector<AppPoint>& points);
    void LoadPoints(const std::vector<AppPoint>& points);
    void GetPoints(std::vector<AppPoint>& points) const;

    // --- Vertex editing (bounds follow) ---
    bool Append(const AppPoint& p) { return InsertAt(p, count_); }
    bool InsertAt(const AppPoint& p, int32_t i);
    void RemoveAt(int32_t i);
    void RemoveLast() { RemoveAt(count_ - 1); }
    bool SetVertex(const AppPoint& p, int32_t i);
    bool GetVertex(int32_t i, AppPoint& p) const;
    void Clear();
    // Vertices from..to inclusive of the source (to < 0: its last).
    bool AppendRange(const AppPoly& source, int32_t from, int32_t to);
    void RemoveDuplicateVertices();
    // k = -1: the vertex of smallest x (the last of equals); others modulo the count.
    bool SetStartVertex(int32_t k);
    bool SetRectCorners(const AppPoint& p1, const AppPoint& p2);
    bool SetRect(const AppRect& rect);
    void UpdateBounds();

    // --- Orientation ---
    bool IsClockwise() const;
    void MakeClockwise();
    void MakeCounterClockwise();
    void Reverse();

    // --- Queries ---
    bool FindVertexNear(AppPoint& vertex, int32_t& index, const AppPoint& p,
                        int32_t tolerance) const;
    bool FindEdgeAt(AppPoint& a, AppPoint& b, bool closed, const AppPoint& p) const;
    // Strict interior: a point on the boundary is outside.
    bool IsInside(const AppPoint& p) const;
    // IsInside and Overlaps on rings of points with their bounds, for callers that hold
    // corners without a polygon.
    static bool RingIsInside(const AppPoint* ring, int32_t count, const GenRect& bounds,
                             const AppPoint& p);
    static bool RingsOverlap(const AppPoint* a, int32_t aCount, const GenRect& aBounds,
                             const AppPoint* b, int32_t bCount, const GenRect& bBounds);
    // Boundary included.
    bool ContainsPoint(const AppPoint& p) const;
    bool ContainsPointWithin(const AppPoint& p, int32_t tolerance) const;
    bool IntersectsRect(const AppRect& rect) const;
    bool Overlaps(const AppPoly& other) const;
    bool EdgesEnterInterior(const AppPoly& other) const;
    bool IsSegmentInside(const AppPoint& a, const AppPoint& b) const;
    bool IsSegmentWithin(const AppPoint& a, const AppPoint& b) const;
    bool SegmentTouches(const AppPoint& a, const AppPoint& b) const;
    bool SegmentEntersInterior(const AppPoint& a, const AppPoint& b, bool flag) const;
    bool IsPolygonInside(const AppPoly& other) const;
    bool IsPolygonWithin(const AppPoly& other) const;
    // Same vertices in the same cyclic order; two empty polygons are not equal.
    bool IsEqual(const AppPoly& other) const;

    // --- Transforms (bounds follow) ---
    AppPoly& Translate(int32_t dx, int32_t dy);
    void Rotate(const AppPoint& centre, int32_t angle);
    void RotateRadians(const AppPoint& centre, double angle);
    void RotateQuarterTurns(const AppPoint& centre, int32_t angle);
    bool MirrorAboutX(const AppPoint& p);

    // --- Outline builders (each replaces the vertices) ---
    // Angles in radians; centre, radius and step real.
    bool MakeArcPolyline(double cx, double cy, double start, double end, double radius, double step,
                         bool exactCount);
    // Angles in tenths; width 0 with a step gives the arc's points.
    bool MakeArcOutline(const AppPoint& centre, int32_t start, int32_t end, int32_t radius,
                        int32_t width, int32_t step, bool exactCount);
    bool MakeLineOutline(const AppPoint& p1, const AppPoint& p2, int32_t width, int32_t step);
    bool MakeEllipse(const AppPoint& centre, int32_t rx, int32_t ry, int32_t step,
                     int32_t maxPoints);
    // About the origin; answers the vertex count or -1. The bounds are left to the caller.
    int32_t MakeEllipseByQuadrants(int32_t a, int32_t b, int32_t maxPoints);
    bool MakeRoundedRect(const AppPoint& p1, const AppPoint& p2, int32_t divisor, int32_t step,
                         bool exactCount, int32_t maxPoints);

    // --- Records (type 5: capacity, count as int16, then one point record per vertex) ---
    bool Read(FileObj* stream);
    bool Write(FileObj* stream) const;

    // --- Reports ---
    // Filled quadrilaterals (format string 2336) or outline lines; unit 0 mil .. 3 cm.
    virtual bool WriteReport(ReportWriter* writer, int32_t unit, const char* text,
                             bool outline) const;
    // One point item per vertex, relative to the origin.
    virtual bool WriteVertices(ReportWriter* writer, const AppPoint* origin) const;

private:
    // Makes room for the slots: the logical block grows by 8 at a time.
    bool Reserve(int32_t slots);
    // Takes the builders' vertices with a block of the given slot count.
    void Adopt(std::vector<AppPoint>&& points, int32_t capacity);

    std::vector<AppPoint> points_;  // exactly count_ entries
    int32_t count_ = 0;
    int32_t capacity_ = 0;
    AppRect bounds_;
};
