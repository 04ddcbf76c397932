// Point and segment queries against a clearance outline.
#define ZASSERT_SOURCE "Pcb/PushUtils"
#include "Pcb/push/OutlineGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cmn/database/Design.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/Ortho45PolyUtils.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

namespace PushUtils::outline {

namespace {

using Wide = __int128;

// Finds where points and segments meet a closed outline and gives boundary points a sortable
// position. SegmentHits passes each edge to EdgeHits, which collects distinct points through
// AddHit, and NearestHit then picks one of them. KeyOf turns a boundary point into an edge number
// and an offset, which the comparison operators order along the outline. Whether segments cross is
// decided in exact integers; floating point serves to place the rounded hit and to measure.
Wide Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    return Wide{ax} * by - Wide{ay} * bx;
}

AppPoint Round(double x, double y) {
    return AppPoint(static_cast<int32_t>(std::llround(x)), static_cast<int32_t>(std::llround(y)));
}

// The position of p along a-b (0 at a, 1 at b), for a point on the line through them.
double Along(const AppPoint& a, const AppPoint& b, const AppPoint& p) {
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double len2 = dx * dx + dy * dy;
    return len2 > 0
               ? ((static_cast<double>(p.x) - a.x) * dx + (static_cast<double>(p.y) - a.y) * dy) /
                     len2
               : 0.0;
}

// The first edge to report a point keeps it, so a crossing at a corner shared by two edges counts
// once, under the edge tested first. Points are compared after rounding, so crossings that round
// to the same coordinates merge too.
void AddHit(std::vector<Hit>& hits, const AppPoint& p, int32_t edge) {
    for (const Hit& h : hits) {
        if (h.point == p) {
            return;
        }
    }
    hits.push_back({p, edge});
}

// Crossings of a-b with the edge p-q (both closed segments).
void EdgeHits(const AppPoint& a, const AppPoint& b, const AppPoint& p, const AppPoint& q,
              int32_t edge, std::vector<Hit>& hits) {
    const int64_t dx = int64_t{b.x} - a.x;
    const int64_t dy = int64_t{b.y} - a.y;
    const int64_t ex = int64_t{q.x} - p.x;
    const int64_t ey = int64_t{q.y} - p.y;
    const int64_t px = int64_t{p.x} - a.x;
    const int64_t py = int64_t{p.y} - a.y;
    // Differences of 32-bit coordinates need 33 bits and their products can pass 64, hence the
    // wide type. For a-b from (0,0) to (10,0) and p-q from (4,-2) to (4,2), denom is 40, tNum 16
    // and uNum 20, so t is 0.4, u is 0.5 and the hit is (4,0).
    const Wide denom = Cross(dx, dy, ex, ey);
    if (denom != 0) {
        const Wide tNum = Cross(px, py, ex, ey);
        const Wide uNum = Cross(px, py, dx, dy);
        const bool positive = denom > 0;
        auto within = [&](Wide num) {
            // Compares numerators with denom instead of dividing, which keeps the end points
            // exact; a negative denom turns the range around.
            return positive ? (num >= 0 && num <= denom) : (num <= 0 && num >= denom);
        };
        if (!within(tNum) || !within(uNum)) {
            return;
        }
        const double t = static_cast<double>(tNum) / static_cast<double>(denom);
        AddHit(hits, Round(a.x + t * static_cast<double>(dx), a.y + t * static_cast<double>(dy)),
               edge);
        return;
    }
    // Parallel segments on different lines never meet, and a zero-length a-b has no direction to
    // measure along, so it yields no hit here.
    if (Cross(px, py, dx, dy) != 0 || (dx == 0 && dy == 0)) {
        return;
    }
    // Collinear: the ends of the shared stretch.
    const double s0 = Along(a, b, p);
    const double s1 = Along(a, b, q);
    // Clips the edge to a-b. With a-b from (0,0) to (10,0) and an edge from x 6 to x 14, the range
    // 0.6 to 1.4 becomes 0.6 to 1, giving (6,0) and (10,0). If they touch at one end, lo equals hi
    // and AddHit drops the repeat.
    const double lo = std::max(0.0, std::min(s0, s1));
    const double hi = std::min(1.0, std::max(s0, s1));
    if (lo > hi) {
        return;
    }
    for (double s : {lo, hi}) {
        AddHit(hits, Round(a.x + s * static_cast<double>(dx), a.y + s * static_cast<double>(dy)),
               edge);
    }
}

}  // namespace

bool OnBoundary(const AppPoly& outline, const AppPoint& p, int32_t& index, bool& atVertex) {
    uint8_t vertex = 0;
    const bool found = FindPointOnBoundary(outline, p, index, vertex);
    atVertex = vertex != 0;
    return found;
}

bool StrictlyInside(const AppPoly& outline, const AppPoint& p) {
    int32_t index = -1;
    bool atVertex = false;
    // The boundary is ruled out first, so the result does not depend on how IsInside treats points
    // on an edge.
    return !OnBoundary(outline, p, index, atVertex) && outline.IsInside(p);
}

// Hits come in edge order, not in order along a-b. The modulo joins the last vertex to the first,
// and an outline without points gives an empty list.
void SegmentHits(const AppPoly& outline, const AppPoint& a, const AppPoint& b,
                 std::vector<Hit>& hits) {
    hits.clear();
    const int32_t n = outline.GetCount();
    for (int32_t i = 0; i < n; ++i) {
        EdgeHits(a, b, outline[i], outline[(i + 1) % n], i, hits);
    }
}

// On equal distances the earlier hit wins. With no hits, nearest is left untouched.
bool NearestHit(const std::vector<Hit>& hits, const AppPoint& to, Hit& nearest) {
    bool found = false;
    double best = 0;
    for (const Hit& h : hits) {
        const double d = outline::Distance(h.point, to);
        if (!found || d < best) {
            nearest = h;
            best = d;
            found = true;
        }
    }
    return found;
}

BoundaryKey KeyOf(const AppPoly& outline, const Crossing& point) {
    const int32_t n = outline.GetCount();
    BoundaryKey key;
    if (n == 0 || point.index < 0) {
        ZASSERT_FAILED();
        return key;
    }
    key.edge = point.index % n;
    if (point.atVertex) {
        return key;
    }
    const AppPoint& from = outline[key.edge];
    // The end of an edge is keyed as the start of the next, so a corner has a single key: with 4
    // vertices, the end of edge 3 becomes edge 0.
    if (point.point == outline[(key.edge + 1) % n]) {
        key.edge = (key.edge + 1) % n;
        return key;
    }
    // The larger axis offset grows steadily along a straight edge and stays an exact integer,
    // which is enough for ordering. It is not a length: (3,3) from the start gives 3.
    key.along = std::max(std::llabs(int64_t{point.point.x} - from.x),
                         std::llabs(int64_t{point.point.y} - from.y));
    return key;
}

bool operator<(const BoundaryKey& a, const BoundaryKey& b) {
    return a.edge != b.edge ? a.edge < b.edge : a.along < b.along;
}

bool operator==(const BoundaryKey& a, const BoundaryKey& b) {
    return a.edge == b.edge && a.along == b.along;
}

double Distance(const AppPoint& a, const AppPoint& b) {
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

// The grid point on the segment from p towards q nearest to p, or p itself when there is
// none.
AppPoint GridPointTowards(const Ortho45Grid& grid, const AppPoint& p, const AppPoint& q) {
    // Other directions are turned away because the step below moves x and y by equal amounts on a
    // diagonal. Returning p therefore does not tell whether p is on the grid.
    if (grid.IsOnGrid(p) || p == q || !IsOctilinear(p, q)) {
        return p;
    }
    const int64_t dx = int64_t{q.x} - p.x;
    const int64_t dy = int64_t{q.y} - p.y;
    AppPoint snapped = p;
    if (dx != 0) {
        grid.SnapPointDirectional(snapped, dx > 0 ? 2 : 1, 0, -1);
        const int64_t t = std::llabs(int64_t{snapped.x} - p.x);
        // Carries the x step over to y to stay on the segment: from (3,5) towards (13,15), a snap
        // to x 10 moves y by 7 to 12.
        snapped.y = static_cast<int32_t>(p.y + (dy > 0 ? t : dy < 0 ? -t : 0));
    } else {
        grid.SnapPointDirectional(snapped, 0, dy > 0 ? 2 : 1, -1);
    }
    // The snap may have gone past q, and the derived y need not be on the grid, so both are
    // checked before the point is accepted.
    const bool within = std::llabs(int64_t{snapped.x} - p.x) <= std::llabs(dx) &&
                        std::llabs(int64_t{snapped.y} - p.y) <= std::llabs(dy);
    return within && grid.IsOnGrid(snapped) ? snapped : p;
}

}  // namespace PushUtils::outline
