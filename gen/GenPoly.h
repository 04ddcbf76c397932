// The generic library's plain polygon: an ordered, implicitly closed ring of integer points.
// Inclusion and orientation tests, the rounded-corner offset and the shape builders.
#pragma once

#include <cstdint>
#include <vector>

#include "gen/AppPoint.h"

class GenRect;

class GenPoly {
public:
    GenPoly() = default;

    // --- Container ---
    int32_t Count() const { return static_cast<int32_t>(vertices_.size()); }
    // 0 <= index < count (internal error otherwise; the answer is then (0, 0)).
    AppPoint At(int32_t index) const;
    // Vertex (index + count) mod count: -1 is the last vertex; (0, 0) on an empty polygon.
    AppPoint AtWrapped(int32_t index) const;
    // False when index is outside the vertices.
    bool SetVertex(const AppPoint& p, int32_t index);
    void Append(const AppPoint& p) { vertices_.push_back(p); }
    // Inserts before vertex index; index = count appends (above the count: internal error).
    void InsertAt(const AppPoint& p, int32_t index);
    void RemoveLast();
    // Nothing when index is outside the vertices.
    void RemoveAt(int32_t index);
    void Clear() { vertices_.clear(); }
    // Appends the source's vertices from..to inclusive (to = -1: its last); true.
    bool AppendRange(const GenPoly& source, int32_t from, int32_t to);
    // Exactly four vertices (p1.x, p1.y), (p2.x, p1.y), (p2.x, p2.y), (p1.x, p2.y); true.
    bool SetRectCorners(const AppPoint& p1, const AppPoint& p2);
    void Translate(int32_t dx, int32_t dy);
    void Rotate(const AppPoint& centre, int32_t angle);
    // x becomes 2c - x; false on an empty polygon.
    bool MirrorAboutX(int32_t c);
    const std::vector<AppPoint>& Points() const { return vertices_; }

    // --- Geometry and tests ---
    // (0, 0, 0, 0) for an empty polygon.
    void GetBounds(GenRect& out) const;
    // Renumbers cyclically so that the chosen vertex becomes vertex 0; -1 chooses the last
    // vertex of smallest x, other values are taken modulo the count.
    void RotateStart(int32_t start);
    bool IsClockwise() const;
    void MakeClockwise();
    void MakeCounterClockwise();
    // The first vertex within the square p +/- tolerance (bounds included).
    bool FindVertexNear(const AppPoint& p, int32_t tolerance, AppPoint& out, int32_t& index) const;
    // The first edge meeting the square p +/- tolerance; without closed the closing edge is
    // left out.
    bool FindEdgeNear(AppPoint& a, AppPoint& b, bool closed, const AppPoint& p,
                      int32_t tolerance) const;
    // Strict: a point on the outline is outside.
    bool IsInside(const AppPoint& p) const;
    // The outline counts as inside.
    bool ContainsPoint(const AppPoint& p) const;

    // --- Offset ---
    // Grows (distance > 0) or shrinks the outline into result with rounded corners and cuts
    // the loops the raw offset forms. Corner types 0..3 offset, 4 and 5 copy. False when a
    // shrink cannot be classified or loses a part of the area (result holds what was built).
    bool Offset(GenPoly& result, int32_t distance, int32_t cornerType) const;
    // Whether edges a and b really cross (a touch of the outline with itself does not count).
    bool EdgesCross(int32_t a, int32_t b) const;

    // --- Shape builders (each replaces the vertices) ---
    // Angles in radians; n + 1 points, at least 17 unless exactCount. A step of 0 answers
    // false with no vertices.
    bool MakeArcPolyline(double cx, double cy, double start, double end, double radius, double step,
                         bool exactCount);
    // Angles in tenths (0..3600, equal angles a full circle); a wide arc with semicircular
    // ends, or the arc's points for width 0 with a step.
    bool MakeArcOutline(const AppPoint& centre, int32_t start, int32_t end, int32_t radius,
                        int32_t width, int32_t step, bool exactCount);
    bool MakeEllipse(const AppPoint& centre, int32_t a, int32_t b, int32_t step, int32_t maxPoints);
    // About the origin by an integer walk (maxPoints 0 means 255); answers the vertex count.
    int32_t MakeEllipseByQuadrants(int32_t a, int32_t b, int32_t maxPoints);
    // Corners rounded with radius min(width, height) / divisor.
    bool MakeRoundedRect(const AppPoint& p1, const AppPoint& p2, int32_t divisor, int32_t step,
                         bool exactCount, int32_t maxPoints);

    bool operator==(const GenPoly& other) const = default;

private:
    std::vector<AppPoint> vertices_;
};
