// Pieces shared by the polygon code of gen: exact orientation arithmetic, saturating
// coordinate sums and an index-ordered tree of edge boxes that finds the edges near a
// segment without walking the whole outline.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "gen/AppPoint.h"
#include "gen/GenMath.h"
#include "gen/GeometricUtils.h"

namespace genpoly {

// Builders refuse to plan more vertices than this (it stands for the allocation failure of
// a block too large to hold).
inline constexpr int64_t kMaxBuilderPoints = int64_t{1} << 22;

inline AppPoint AddSat(const AppPoint& p, int64_t dx, int64_t dy) {
    return AppPoint(Clamp32(int64_t{p.x} + dx), Clamp32(int64_t{p.y} + dy));
}

// (b - a) x (c - b): the sign of the turn a -> b -> c, exact for every int32 point.
inline __int128 Turn(const AppPoint& a, const AppPoint& b, const AppPoint& c) {
    const __int128 ux = int64_t{b.x} - a.x;
    const __int128 uy = int64_t{b.y} - a.y;
    const __int128 wx = int64_t{c.x} - b.x;
    const __int128 wy = int64_t{c.y} - b.y;
    return ux * wy - uy * wx;
}

// Orientation of a ring of points: from the lowest vertex (smallest y, then x, first such),
// the first turn that is not collinear decides; collinear steps move cur and next on while
// prev stays. False when no such turn is found.
template <class At>
bool RingIsClockwise(int32_t n, At at) {
    if (n <= 0) {
        return false;
    }
    int32_t low = 0;
    AppPoint lowPt = at(0);
    for (int32_t i = 1; i < n; ++i) {
        const AppPoint p = at(i);
        if (p.y < lowPt.y || (p.y == lowPt.y && p.x < lowPt.x)) {
            low = i;
            lowPt = p;
        }
    }
    const AppPoint prev = at((low + n - 1) % n);
    AppPoint cur = lowPt;
    int32_t nextIndex = (low + 1) % n;
    AppPoint next = at(nextIndex);
    for (int32_t step = 0; step < n - 2; ++step) {
        // next - prev and next - cur parallel: the three points are collinear.
        const __int128 ax = int64_t{next.x} - prev.x;
        const __int128 ay = int64_t{next.y} - prev.y;
        const __int128 bx = int64_t{next.x} - cur.x;
        const __int128 by = int64_t{next.y} - cur.y;
        if (ax * by - ay * bx != 0) {
            return Turn(prev, cur, next) < 0;
        }
        cur = next;
        nextIndex = (nextIndex + 1) % n;
        next = at(nextIndex);
    }
    return false;
}

// The crossing classes of ClassifyCrossing where two pieces of an outline really cross;
// every other class is a touch that leaves the boundary on one side.
inline bool IsCrossingCode(int32_t code) {
    switch (code) {
        case 19:
        case 49:
        case 66:
        case 68:
        case 70:
        case 129:
        case 131:
            return true;
        default:
            return false;
    }
}

inline int64_t WrapIndex(int64_t i, int64_t n) {
    return (i % n + n) % n;
}

// Whether edges a and b of the ring cross. n is the count, one less when the last two
// vertices repeat the closing vertex; neighbours wrap on the full count.
template <class At>
bool RingEdgesCross(int64_t count, At at, int64_t a, int64_t b) {
    if (count <= 0) {
        return false;
    }
    int64_t n = count;
    if (count >= 2 && at(count - 1) == at(count - 2)) {
        n = count - 1;
    }
    const AppPoint a0 = at(WrapIndex(a, count));
    const AppPoint a1 = at(WrapIndex(a + 1, n));
    const AppPoint b0 = at(WrapIndex(b, count));
    const AppPoint b1 = at(WrapIndex(b + 1, n));
    const int32_t meet = ClassifySegments(a0, a1, b0, b1);
    if (meet != 1 && meet != 2) {
        return false;
    }
    AppPoint point;
    const int32_t code =
        ClassifyCrossing(a0, a1, b0, b1, at(WrapIndex(a - 1, count)), at(WrapIndex(a + 2, count)),
                         at(WrapIndex(b - 1, count)), at(WrapIndex(b + 2, count)), point);
    return IsCrossingCode(code);
}

// Closed axis-parallel box in 64 bits, so that grown boxes never overflow.
struct Box {
    int64_t left = 0;
    int64_t bottom = 0;
    int64_t right = -1;
    int64_t top = -1;

    static Box Of(const AppPoint& a, const AppPoint& b, int64_t margin = 0) {
        return Box{std::min<int64_t>(a.x, b.x) - margin, std::min<int64_t>(a.y, b.y) - margin,
                   std::max<int64_t>(a.x, b.x) + margin, std::max<int64_t>(a.y, b.y) + margin};
    }
    bool Meets(const Box& o) const {
        return left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top;
    }
    void Add(const Box& o) {
        left = std::min(left, o.left);
        bottom = std::min(bottom, o.bottom);
        right = std::max(right, o.right);
        top = std::max(top, o.top);
    }
};

// A static tree over the boxes of edges kept in index order (boxes of consecutive edges lie
// close together, so every node's box stays tight). Leaves stand for runs of kRun edges and
// only the nodes are stored, which keeps the tree a small fraction of the outline's size.
// Visit calls the callback, in ascending index order, for every index in [lo, hi] whose run
// meets the query (the callback makes the exact test), until the callback answers true.
class EdgeBoxTree {
public:
    template <class BoxOf>
    EdgeBoxTree(int64_t count, BoxOf boxOf) : count_(count) {
        const int64_t runs = (count_ + kRun - 1) / kRun;
        size_ = 1;
        while (size_ < runs) {
            size_ <<= 1;
        }
        nodes_.assign(static_cast<size_t>(2 * size_), Box32{});
        for (int64_t r = 0; r < runs; ++r) {
            Box32& leaf = nodes_[static_cast<size_t>(size_ + r)];
            for (int64_t i = r * kRun; i < std::min(count_, (r + 1) * kRun); ++i) {
                leaf.Add(Narrow(boxOf(i)));
            }
        }
        for (int64_t i = size_ - 1; i >= 1; --i) {
            Box32 b = nodes_[static_cast<size_t>(2 * i)];
            b.Add(nodes_[static_cast<size_t>(2 * i + 1)]);
            nodes_[static_cast<size_t>(i)] = b;
        }
    }

    // Answers true when the callback stopped the walk.
    template <class F>
    bool Visit(int64_t lo, int64_t hi, const Box& query, F&& f) const {
        lo = std::max<int64_t>(lo, 0);
        hi = std::min<int64_t>(hi, count_ - 1);
        if (lo > hi) {
            return false;
        }
        return VisitNode(1, 0, size_ - 1, lo, hi, Narrow(query), f);
    }

private:
    static constexpr int64_t kRun = 8;

    // Boxes clamped to the int32 range: clamping keeps every overlap, and every point lies
    // in that range anyway.
    struct Box32 {
        int32_t left = 1;
        int32_t bottom = 1;
        int32_t right = 0;
        int32_t top = 0;

        bool Empty() const { return left > right; }
        bool Meets(const Box32& o) const {
            return left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top;
        }
        void Add(const Box32& o) {
            if (o.Empty()) {
                return;
            }
            if (Empty()) {
                *this = o;
                return;
            }
            left = std::min(left, o.left);
            bottom = std::min(bottom, o.bottom);
            right = std::max(right, o.right);
            top = std::max(top, o.top);
        }
    };

    static Box32 Narrow(const Box& b) {
        return Box32{Clamp32(b.left), Clamp32(b.bottom), Clamp32(b.right), Clamp32(b.top)};
    }

    template <class F>
    bool VisitNode(int64_t node, int64_t from, int64_t to, int64_t lo, int64_t hi,
                   const Box32& query, F& f) const {
        if ((to + 1) * kRun - 1 < lo || from * kRun > hi) {
            return false;
        }
        const Box32& b = nodes_[static_cast<size_t>(node)];
        if (b.Empty() || !b.Meets(query)) {
            return false;
        }
        if (from == to) {
            const int64_t first = std::max(lo, from * kRun);
            const int64_t last = std::min({hi, (from + 1) * kRun - 1, count_ - 1});
            for (int64_t i = first; i <= last; ++i) {
                if (f(i)) {
                    return true;
                }
            }
            return false;
        }
        const int64_t mid = from + (to - from) / 2;
        return VisitNode(2 * node, from, mid, lo, hi, query, f) ||
               VisitNode(2 * node + 1, mid + 1, to, lo, hi, query, f);
    }

    int64_t count_ = 0;
    int64_t size_ = 1;
    std::vector<Box32> nodes_;
};

}  // namespace genpoly
