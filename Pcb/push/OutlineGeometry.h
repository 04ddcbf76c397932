// Point and segment queries against a counter-clockwise clearance outline, shared by the
// contour computation and its outline walks: where a point lies, where a segment meets the
// boundary, and a boundary point's place in the outline's vertex order.
#pragma once

#include <cstdint>
#include <vector>

#include "Pcb/push/PushUtils.h"
#include "cmn/geometry/AppPoint.h"

class AppPoly;
class Ortho45Grid;

namespace PushUtils::outline {

// On the boundary (a vertex or an edge, within the boundary tolerance).
bool OnBoundary(const AppPoly& outline, const AppPoint& p, int32_t& index, bool& atVertex);
bool StrictlyInside(const AppPoly& outline, const AppPoint& p);

// Every point where the segment a-b meets an edge: crossings, and the ends of collinear
// overlaps; each with the edge it lies on.
struct Hit {
    AppPoint point;
    int32_t edge = -1;
};
void SegmentHits(const AppPoly& outline, const AppPoint& a, const AppPoint& b,
                 std::vector<Hit>& hits);
// The hit nearest to the point; false without hits.
bool NearestHit(const std::vector<Hit>& hits, const AppPoint& to, Hit& nearest);

// A boundary point as (edge, distance from the edge's first vertex): vertex k is (k, 0).
// Comparing these keys orders boundary points along the vertex order.
struct BoundaryKey {
    int32_t edge = 0;
    int64_t along = 0;
};
BoundaryKey KeyOf(const AppPoly& outline, const Crossing& point);
bool operator<(const BoundaryKey& a, const BoundaryKey& b);
bool operator==(const BoundaryKey& a, const BoundaryKey& b);

double Distance(const AppPoint& a, const AppPoint& b);

// The grid point on the octilinear segment from p towards q nearest to p; p itself when it
// is on the grid or the segment has none.
AppPoint GridPointTowards(const Ortho45Grid& grid, const AppPoint& p, const AppPoint& q);

}  // namespace PushUtils::outline
