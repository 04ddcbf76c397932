// CGAL's arrangement of the window and the outlines, decomposed by vertical walls; the free
// cells are the free faces plus one for every wall that runs through free space.
#include "bench/peers/RouteCgalTwin.h"

#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arr_vertical_decomposition_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>

#include <chrono>
#include <iterator>
#include <utility>

namespace routetwin {

namespace {

using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Traits = CGAL::Arr_segment_traits_2<Kernel>;
using Arrangement = CGAL::Arrangement_2<Traits>;
using Point = Traits::Point_2;
using Segment = Traits::Curve_2;
using Feature = CGAL::Object;
using VertexWalls = std::pair<Arrangement::Vertex_const_handle, std::pair<Feature, Feature>>;

// An outline's corners as doubles, the first not repeated at the end; InsideRing joins the last to
// it.
struct Ring {
    std::vector<std::pair<double, double>> points;
};

// Even-odd rule: a ray from the point towards greater x flips the answer at each edge it crosses,
// so the direction the ring runs in does not matter. An empty ring contains nothing, as the loop
// does not start.
bool InsideRing(const Ring& ring, double x, double y) {
    bool inside = false;
    const size_t n = ring.points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const auto [xi, yi] = ring.points[i];
        const auto [xj, yj] = ring.points[j];
        // Comparing both ends with the same strict > counts a corner shared by two edges once when
        // the ray passes through it. Horizontal edges never satisfy the first half, so the
        // division by yj - yi cannot be by zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

// Points on the window's border count as outside it. A point is free only if no ring contains it,
// so overlapping outlines need no merging first.
bool Free(const AppRect& window, const std::vector<Ring>& rings, double x, double y) {
    if (x <= window.left || x >= window.right || y <= window.bottom || y >= window.top) {
        return false;
    }
    for (const Ring& ring : rings) {
        if (InsideRing(ring, x, y)) {
            return false;
        }
    }
    return true;
}

// Where the wall from the vertex meets the feature above or below it; false for none.
bool WallEnd(const Feature& feature, double x, double& y) {
    Arrangement::Halfedge_const_handle edge;
    Arrangement::Vertex_const_handle vertex;
    // The feature is a type-erased CGAL object, and assign succeeds only for the type it holds.
    // Whatever is neither an edge nor a vertex gives no wall.
    if (CGAL::assign(edge, feature)) {
        const Point& a = edge->source()->point();
        const Point& b = edge->target()->point();
        const double ax = CGAL::to_double(a.x());
        const double bx = CGAL::to_double(b.x());
        const double ay = CGAL::to_double(a.y());
        const double by = CGAL::to_double(b.y());
        // The edge's height at x by linear interpolation: from (0, 0) to (10, 20), x = 4 gives y =
        // 8. A vertical edge has no single height, and its source's is taken to avoid dividing by
        // zero.
        y = ax == bx ? ay : ay + (by - ay) * (x - ax) / (bx - ax);
        return true;
    }
    if (CGAL::assign(vertex, feature)) {
        y = CGAL::to_double(vertex->point().y());
        return true;
    }
    return false;
}

}  // namespace

Decomposition Decompose(const AppRect& window, const std::vector<std::vector<AppPoint>>& outlines) {
    std::vector<Segment> segments;
    std::vector<Ring> rings;
    auto corner = [](int32_t x, int32_t y) { return Point(x, y); };
    // The window's border goes into the arrangement as well, which closes off the space around the
    // outlines as bounded faces. These four are added without a test for equal ends, so the window
    // needs a width and a height.
    segments.emplace_back(corner(window.left, window.bottom), corner(window.right, window.bottom));
    segments.emplace_back(corner(window.right, window.bottom), corner(window.right, window.top));
    segments.emplace_back(corner(window.right, window.top), corner(window.left, window.top));
    segments.emplace_back(corner(window.left, window.top), corner(window.left, window.bottom));
    for (const auto& outline : outlines) {
        Ring ring;
        for (size_t i = 0; i < outline.size(); ++i) {
            const AppPoint& a = outline[i];
            const AppPoint& b = outline[(i + 1) % outline.size()];
            ring.points.emplace_back(a.x, a.y);
            // CGAL's segment traits do not accept a segment of zero length, so repeated points add
            // none. They may stay in the ring, where an edge with equal ends is never crossed.
            if (!(a == b)) {
                segments.emplace_back(corner(a.x, a.y), corner(b.x, b.y));
            }
        }
        rings.push_back(std::move(ring));
    }
    Arrangement arrangement;
    std::vector<VertexWalls> walls;
    // The time covers inserting the segments and finding the walls. Building the input before and
    // counting the cells after are left out.
    const auto start = std::chrono::steady_clock::now();
    CGAL::insert(arrangement, segments.begin(), segments.end());
    CGAL::decompose(arrangement, std::back_inserter(walls));
    const auto end = std::chrono::steady_clock::now();

    Decomposition result;
    result.ms = std::chrono::duration<double, std::milli>(end - start).count();
    // A face is free when a point just left of one of its outer boundary's edges is.
    for (auto face = arrangement.faces_begin(); face != arrangement.faces_end(); ++face) {
        // The unbounded face has no outer boundary, so outer_ccb must not be called on it.
        if (face->is_unbounded()) {
            continue;
        }
        const auto edge = face->outer_ccb();
        const double ax = CGAL::to_double(edge->source()->point().x());
        const double ay = CGAL::to_double(edge->source()->point().y());
        const double bx = CGAL::to_double(edge->target()->point().x());
        const double by = CGAL::to_double(edge->target()->point().y());
        const double length = std::hypot(bx - ax, by - ay);
        if (length == 0) {
            continue;
        }
        // The outer boundary runs with its face on the left, so the midpoint is moved half a unit
        // to the left of the edge. From (0, 0) to (10, 0) this tests (5, 0.5).
        const double x = (ax + bx) / 2 - 0.5 * (by - ay) / length;
        const double y = (ay + by) / 2 + 0.5 * (bx - ax) / length;
        result.cells += Free(window, rings, x, y) ? 1 : 0;
    }
    for (const VertexWalls& entry : walls) {
        const double x = CGAL::to_double(entry.first->point().x());
        const double y = CGAL::to_double(entry.first->point().y());
        // Each entry pairs a vertex with the features below and above it, so a vertex can send out
        // two walls.
        for (const Feature* feature : {&entry.second.first, &entry.second.second}) {
            double other = 0;
            // A wall of zero length is dropped. For the others the middle decides: the features
            // bound the wall at both ends with nothing between, so one point shows whether it runs
            // inside an outline, outside the window or through free space.
            if (WallEnd(*feature, x, other) && other != y &&
                Free(window, rings, x, (y + other) / 2)) {
                ++result.cells;
            }
        }
    }
    return result;
}

}  // namespace routetwin
