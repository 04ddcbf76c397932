// A closed outline whose edges are straight segments or circular arcs (board outlines and
// cutouts): bounds with the arcs, validity, edge and point tests, rectangle overlap and the
// transforms.
#pragma once

#include <cstdint>
#include <vector>

#include "gen/AppPoint.h"
#include "gen/GenRect.h"

class GenPoly;

// One vertex; the sweep (tenths, counterclockwise when positive) belongs to the edge from this
// vertex to the next: 0 a straight edge, else a circular arc.
struct EnhVertex {
    int32_t x = 0;
    int32_t y = 0;
    int16_t sweep = 0;

    AppPoint Point() const { return AppPoint(x, y); }
    bool operator==(const EnhVertex& o) const = default;
};

class EnhPoly {
public:
    // Distance within which a point counts as on an edge.
    static constexpr int32_t kTolerance = 10;

    EnhPoly() = default;

    // --- Container ---
    int32_t Count() const { return static_cast<int32_t>(vertices_.size()); }
    // 0 <= index < count (internal error otherwise; the answer is then a zero vertex).
    EnhVertex At(int32_t index) const;
    // Vertex index and its successor, each with its sweep.
    void GetEdge(int32_t index, EnhVertex& first, EnhVertex& second) const;
    void Append(const EnhVertex& v) { vertices_.push_back(v); }
    void AppendPoint(int32_t x, int32_t y) { vertices_.push_back(EnhVertex{x, y, 0}); }
    // index = count appends.
    void SetVertex(const EnhVertex& v, int32_t index);
    void RemoveAt(int32_t index);
    void Clear() { vertices_.clear(); }
    const std::vector<EnhVertex>& Vertices() const { return vertices_; }

    // --- Geometry ---
    // The chord polygon (sweeps dropped) into an empty target; needs 3 vertices or more.
    void ToGenPoly(GenPoly& out) const;
    // Bounds with the arcs' extreme points; the running box starts at (60 in, 60 in, 0, 0).
    GenRect GetBounds() const;
    // Reverses the vertex order keeping every edge and its arc.
    void Reverse();
    bool IsClockwise() const;
    void MakeClockwise();
    void MakeCounterClockwise();
    bool IsValid() const;
    bool HasProblems() const;
    bool HasAdjacentOverlap() const;
    bool HasSelfIntersection() const;
    bool EdgesIntersect(int32_t a, int32_t b) const;
    // Index of the first edge within the tolerance of the point (its two vertices out), -1.
    int32_t FindEdgeNear(EnhVertex& first, EnhVertex& second, const AppPoint& p,
                         int32_t tolerance) const;
    bool IsInside(const AppPoint& p) const;
    bool OnBoundary(const AppPoint& p) const;
    bool ContainsPoint(const AppPoint& p) const;
    bool SegmentInside(const AppPoint& p1, const AppPoint& p2) const;
    bool IntersectsRect(const GenRect& rect) const;
    // Same vertex points in the same order; sweeps are not compared.
    bool IsEqual(const EnhPoly& other) const;

    // --- Transforms ---
    EnhPoly& Translate(int32_t dx, int32_t dy);
    EnhPoly& Rotate(const AppPoint& centre, int32_t angle);
    // Exact quarter turns (angle a multiple of 900).
    EnhPoly& Rotate90(const AppPoint& centre, int32_t angle);
    // x becomes 2c - x and every sweep is negated; true.
    bool MirrorAboutX(int32_t c);

private:
    std::vector<EnhVertex> vertices_;
};
