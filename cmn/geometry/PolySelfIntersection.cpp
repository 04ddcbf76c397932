// The self-intersection test of polygon objects, by edge-box tree and by the pairwise walk.
#include "cmn/geometry/PolySelfIntersection.h"

#include "gen/GenPolyDetail.h"
#include "gen/GeometricUtils.h"

namespace {

// The distance within which a vertex counts as lying on an edge.
constexpr int32_t kNearTolerance = 1;

// The count with a repeated last vertex left out.
int32_t TestedCount(const AppPoint* v, int32_t count) {
    return count > 1 && v[count - 2] == v[count - 1] ? count - 1 : count;
}

// The crossing pairs run over m edges: m drops a further repeated last vertex, and the
// closing edge is not paired with edge 0.
int32_t CrossingEdges(const AppPoint* v, int32_t n) {
    return v[n - 1] == v[n - 2] ? n - 1 : n;
}

int32_t LastPartner(int32_t i, int32_t m) {
    return i == 0 ? m - 2 : m - 1;
}

}  // namespace

bool RingEdgesCross(const AppPoint* points, int32_t count, int32_t i, int32_t j) {
    return genpoly::RingEdgesCross(
        count, [points](int64_t k) { return points[k]; }, i, j);
}

bool RingSelfIntersectsPairwise(const AppPoint* v, int32_t count) {
    const int32_t n = TestedCount(v, count);
    if (n > 2) {
        for (int32_t a = 0; a < n; ++a) {
            for (int32_t i = a + 1; i <= a + n - 2; ++i) {
                if (IsNearSegment(v[i % n], v[(i + 1) % n], v[a], kNearTolerance)) {
                    return true;
                }
            }
        }
    }
    if (n > 3) {
        const int32_t m = CrossingEdges(v, n);
        for (int32_t i = 0; i <= m - 3; ++i) {
            for (int32_t j = i + 2; j <= LastPartner(i, m); ++j) {
                if (RingEdgesCross(v, n, i, j)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool RingSelfIntersects(const AppPoint* v, int32_t count) {
    using genpoly::Box;
    const int32_t n = TestedCount(v, count);
    if (n > 2) {
        // IsNearSegment only accepts points inside the edge's box grown by the tolerance.
        const genpoly::EdgeBoxTree edges(
            n, [v, n](int64_t e) { return Box::Of(v[e], v[(e + 1) % n], kNearTolerance); });
        for (int32_t a = 0; a < n; ++a) {
            const int32_t before = (a + n - 1) % n;
            const bool found = edges.Visit(0, n - 1, Box::Of(v[a], v[a]), [&](int64_t e) {
                return e != a && e != before &&
                       IsNearSegment(v[e], v[(e + 1) % n], v[a], kNearTolerance);
            });
            if (found) {
                return true;
            }
        }
    }
    if (n > 3) {
        // Edges that cross or touch have meeting boxes.
        const int32_t m = CrossingEdges(v, n);
        const genpoly::EdgeBoxTree edges(
            m, [v, m](int64_t e) { return Box::Of(v[e], v[(e + 1) % m]); });
        for (int32_t i = 0; i <= m - 3; ++i) {
            const Box query = Box::Of(v[i], v[(i + 1) % m]);
            const bool found = edges.Visit(i + 2, LastPartner(i, m), query, [&](int64_t j) {
                return Box::Of(v[j], v[(j + 1) % m]).Meets(query) &&
                       RingEdgesCross(v, n, i, static_cast<int32_t>(j));
            });
            if (found) {
                return true;
            }
        }
    }
    return false;
}
