// The scan conversion of RasterSpans.h: an active edge list over the clip's rows, taken a
// stretch of rows at a time between the rows where an edge starts or ends.
#pragma once

#include <algorithm>
#include <limits>

namespace plat::raster {

namespace detail {

inline int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Rows and columns: the pixel whose sample lies at or after the coordinate (the shift
// floors).
inline int64_t Cell(int64_t fixed) {
    return (fixed + 127) >> 8;
}

// An edge from its upper end, with its crossing of the current row carried from row to row as
// a quotient and remainder against dy: x = upper x + floor((row sample - upper y) * dx / dy).
struct Edge {
    int64_t x = 0;
    int64_t rest = 0;  // in [0, dy)
    int64_t stepX = 0;  // floor(256 dx / dy)
    int64_t stepRest = 0;
    int64_t dy = 0;  // > 0
    int64_t firstRow = 0;
    int64_t endRow = 0;
    int32_t dir = 0;

    void Start(const FixedPoint& top, int64_t dx, int64_t row) {
        const int64_t numerator = (row * 256 + 127 - top.y) * dx;
        const int64_t q = FloorDiv(numerator, dy);
        x = top.x + q;
        rest = numerator - q * dy;
        stepX = FloorDiv(256 * dx, dy);
        stepRest = 256 * dx - stepX * dy;
    }
    // Without a branch: the carry is as often taken as not.
    void Step() {
        rest += stepRest;
        const int64_t carry = rest >= dy ? 1 : 0;
        rest -= carry * dy;
        x += stepX + carry;
    }
};

struct Crossing {
    int64_t x = 0;
    int32_t dir = 0;
};

// Rows crossed by just two edges, as most rows of a convex shape are: one run between them,
// whatever the rule, since their directions differ.
template <typename Run>
void TwoEdgeRows(Edge& a, Edge& b, int64_t from, int64_t to, const DevRect& clip, Run& run) {
    Edge p = a;
    Edge q = b;
    for (int64_t y = from; y < to; ++y) {
        const int64_t u = Cell(p.x);
        const int64_t v = Cell(q.x);
        const int64_t left = std::max<int64_t>(std::min(u, v), clip.left);
        const int64_t right = std::min<int64_t>(std::max(u, v), clip.right);
        if (left < right) {
            run(static_cast<int32_t>(y), static_cast<int32_t>(left), static_cast<int32_t>(right));
        }
        p.Step();
        q.Step();
    }
    a = p;
    b = q;
}

// Any other row: its crossings in order, runs joined across single-pixel gaps.
template <typename Run>
void OneRow(std::vector<Edge>& active, std::vector<Crossing>& crossings, int32_t mask, int64_t y,
            const DevRect& clip, Run& run) {
    constexpr int64_t kNone = std::numeric_limits<int64_t>::min();
    crossings.clear();
    for (Edge& e : active) {
        const int64_t x = e.x;
        // Insertion: rows cross few edges.
        size_t k = crossings.size();
        crossings.push_back(Crossing{x, e.dir});
        while (k > 0 && crossings[k - 1].x > x) {
            crossings[k] = crossings[k - 1];
            --k;
        }
        crossings[k] = Crossing{x, e.dir};
        e.Step();
    }
    int32_t sum = 0;
    int64_t start = kNone;
    for (size_t i = 0; i < crossings.size(); ++i) {
        const int64_t end = Cell(crossings[i].x);
        sum += crossings[i].dir;
        if ((sum & mask) == 0) {
            if (i + 1 == crossings.size() || Cell(crossings[i + 1].x) > end + 1) {
                const int64_t from = std::max<int64_t>(start, clip.left);
                const int64_t to = std::min<int64_t>(end, clip.right);
                if (start != kNone && from < to) {
                    run(static_cast<int32_t>(y), static_cast<int32_t>(from),
                        static_cast<int32_t>(to));
                }
                start = kNone;
            }
        } else if (start == kNone) {
            start = end;
        }
    }
}

}  // namespace detail

template <typename Run>
void ForEachSpan(const std::vector<FixedPoint>& polygon, bool winding, const DevRect& clip,
                 Run&& run) {
    using detail::Cell;
    using detail::Edge;
    thread_local std::vector<Edge> edges;
    thread_local std::vector<Edge> active;
    thread_local std::vector<detail::Crossing> crossings;
    edges.clear();
    const size_t n = polygon.size();
    if (n < 3 || clip.IsEmpty()) {
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        FixedPoint a = polygon[i];
        FixedPoint b = polygon[i + 1 == n ? 0 : i + 1];
        if (a.y == b.y) {
            continue;
        }
        int32_t dir = 1;
        if (a.y > b.y) {
            std::swap(a, b);
            dir = -1;
        }
        Edge e;
        e.dy = b.y - a.y;
        e.firstRow = std::max<int64_t>(Cell(a.y), clip.top);
        e.endRow = std::min<int64_t>(Cell(b.y), clip.bottom);
        e.dir = dir;
        if (e.firstRow < e.endRow) {
            e.Start(a, b.x - a.x, e.firstRow);
            edges.push_back(e);
        }
    }
    if (edges.empty()) {
        return;
    }
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.firstRow < b.firstRow; });
    const int32_t mask = winding ? ~0 : 1;
    active.clear();
    size_t waiting = 0;
    int64_t y = edges.front().firstRow;
    while (waiting < edges.size() || !active.empty()) {
        if (active.empty()) {
            y = std::max(y, edges[waiting].firstRow);
        }
        while (waiting < edges.size() && edges[waiting].firstRow <= y) {
            active.push_back(edges[waiting++]);
        }
        // The stretch of rows over which the same edges stay active.
        int64_t until = waiting < edges.size() ? edges[waiting].firstRow
                                               : std::numeric_limits<int64_t>::max();
        for (const Edge& e : active) {
            until = std::min(until, e.endRow);
        }
        if (active.size() == 2) {
            detail::TwoEdgeRows(active[0], active[1], y, until, clip, run);
        } else {
            for (int64_t row = y; row < until; ++row) {
                detail::OneRow(active, crossings, mask, row, clip, run);
            }
        }
        y = until;
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](const Edge& e) { return e.endRow <= y; }),
                     active.end());
    }
}

}  // namespace plat::raster
