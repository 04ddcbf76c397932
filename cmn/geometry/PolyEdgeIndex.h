// The edges of a polygon bucketed by their y-span, for many point-in-polygon and segment tests
// against one polygon: each test meets only the edges near it and answers exactly what the
// polygon's own IsInside and SegmentEntersInterior (without the inside-segment flag) answer.
// The polygon must outlive the index and stay unchanged while it is used.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class AppPoly;

class PolyEdgeIndex {
public:
    explicit PolyEdgeIndex(const AppPoly& polygon);

    bool IsInside(const AppPoint& p);
    bool SegmentEntersInterior(const AppPoint& a, const AppPoint& b);

private:
    // Small polygons are asked directly: a scan of a few edges beats the buckets.
    static constexpr int32_t kMinIndexedEdges = 32;

    // The edges filed by their span along one axis (0 x, 1 y) in buckets of equal width.
    struct Buckets {
        int64_t min = 0;
        int64_t span = 1;
        int32_t count = 1;
        std::vector<int32_t> start;  // count + 1 offsets into edges
        std::vector<int32_t> edges;

        int32_t Of(int64_t v) const;
        int64_t Size(int32_t first, int32_t last) const { return start[last + 1] - start[first]; }
    };

    void File(Buckets& buckets, int32_t axis) const;
    // The edges whose boxes meet [x0, x1] x [y0, y1], each once, from the buckets of the axis
    // whose range holds fewer.
    void Gather(int64_t x0, int64_t y0, int64_t x1, int64_t y1);
    bool HasVertexOn(const std::vector<int32_t>& sorted, int32_t v) const;
    // The crossing pass of the point test, as the polygon walks it, over the edges met by the
    // rightward ray from p (found_ holds every edge whose y-span holds p).
    bool RayCrossingsOdd(const AppPoint& p);
    // The crossings of a ray from p that meets no vertex, up or to the right.
    bool CrossingsUpOdd(const AppPoint& p);
    bool CrossingsRightOdd(const AppPoint& p);

    const AppPoly& polygon_;
    int32_t count_ = 0;
    bool direct_ = true;
    bool clockwise_ = false;
    // The vertex the crossing pass starts its walk from.
    int32_t rayStart_ = 0;
    Buckets byX_;
    Buckets byY_;
    std::vector<int32_t> vertexX_;  // sorted
    std::vector<int32_t> vertexY_;  // sorted
    std::vector<uint32_t> seen_;    // per edge, the gather that last took it
    uint32_t stamp_ = 0;
    std::vector<int32_t> found_;
    std::vector<int64_t> order_;
};
