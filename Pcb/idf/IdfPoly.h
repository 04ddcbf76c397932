// Loose lines and arcs (their ends P and Q as SegmentEnds gives them) chained into connected
// outlines, and arcs rebuilt from two points and an included angle: how board and component
// outlines become IDF loops and back.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"

class DrawObj;

// Two points touch when they lie within 5 mil of each other on both axes.
constexpr int32_t kIdfTouchTolerance = 12700;
bool IdfPointsTouch(const AppPoint& a, const AppPoint& b);

// A chain of segments (not owned), each touching the next.
class CIdfPoly {
public:
    // False when the segment is there already.
    bool AddUnique(DrawObj* segment);
    // Whether the point touches an end of the segment at the index (a negative index is the
    // last, one past the end the first); never for a chain of one segment.
    bool IsConnectedTo(const AppPoint& point, int32_t index) const;
    bool IsClosed() const;
    // The union of the segments' bounds; all zero for none.
    AppRect GetBounds() const;
    // The orientation of the ring of the segments' ends (false for fewer than three).
    bool IsClockwise() const;
    void Reverse();

    int32_t GetCount() const { return static_cast<int32_t>(segments_.size()); }
    DrawObj* GetAt(int32_t index) const { return segments_[static_cast<size_t>(index)]; }

private:
    friend class CIdfPolyList;
    // The list's walk marks the segments it takes, so it appends without the search.
    void Append(DrawObj* segment) { segments_.push_back(segment); }

    std::vector<DrawObj*> segments_;
};

// The chains of a list of loose segments (not owned); board cutouts in the list are dropped.
class CIdfPolyList {
public:
    explicit CIdfPolyList(std::vector<DrawObj*> source);
    ~CIdfPolyList();
    CIdfPolyList(const CIdfPolyList&) = delete;
    CIdfPolyList& operator=(const CIdfPolyList&) = delete;

    // Null when no chain is closed; of the closed ones the first with the largest bounds.
    CIdfPoly* FindLargestClosed() const;
    AppRect GetBounds() const;
    int32_t GetCount() const { return static_cast<int32_t>(chains_.size()); }
    CIdfPoly& GetAt(int32_t index) const { return *chains_[static_cast<size_t>(index)]; }

private:
    struct Segment {
        DrawObj* object;
        AppPoint p;
        AppPoint q;
        // The chain that took it; -1 while it is free.
        int32_t chain;
    };

    void Build(std::vector<DrawObj*> source);
    void Index(size_t segment);
    // The free segments with an end within the tolerance of the point, in source order.
    std::vector<size_t> SegmentsNear(const AppPoint& point) const;
    // The depth-first walk from the point, on a stack of its own so that a long outline
    // cannot exhaust the call stack.
    void Grow(int32_t chain, const AppPoint& point);
    bool Take(int32_t chain, size_t segment);

    std::vector<Segment> segments_;
    std::vector<std::unique_ptr<CIdfPoly>> chains_;
    // Segment end points by cells of the tolerance's size.
    std::unordered_map<uint64_t, std::vector<size_t>> cells_;
};

// The arc from (x0, y0) to (x1, y1) whose included angle (radians, positive counter-
// clockwise) is given: its centre, radius and start and end angles in degrees, running
// counter-clockwise from start to end. Without a fitting centre, a full circle round the
// first point through the second.
struct IdfArc {
    double centreX = 0.0;
    double centreY = 0.0;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
};
IdfArc ArcFromChord(double x0, double y0, double x1, double y1, double angle);
