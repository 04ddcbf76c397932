// Whole polygons whose edges run in the eight octilinear directions: objects' outlines grown by
// a clearance, arcs and slanted edges turned into octilinear paths, staircases, the clean-up of
// collinear vertices, spikes and self-crossing loops, and the snapping of an octilinear polygon
// onto the grid for the push engine. Vertex indices i + 1 and i - 1 wrap around.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class AppPoly;
class DrawObj;
class Ortho45Grid;

// A point of a polygon's boundary: a vertex (isVertex 1) or a point on the edge that starts at
// the index.
struct BoundaryPoint {
    AppPoint point;
    int32_t index = -1;
    uint8_t isVertex = 0;
};

// Conversion modes: 45-degree doglegs or orthogonal L-corners.
inline constexpr int32_t kOctilinearDogleg = 0;
inline constexpr int32_t kOctilinearOrthogonal = 1;

// The finest tolerance an outline's doglegs follow slanted edges to (1 mil). The clearance is
// the tolerance, but a clearance of a few units (a keepout's is one) would cut a slanted edge an
// inch long into hundreds of thousands of doglegs, each then grown and checked for loops.
inline constexpr int32_t kMinDoglegTolerance = 2540;

// The object's outline on the layer made octilinear and grown by the clearance; false when the
// object has no outline or the growth fails. In dogleg mode the corners stand within the
// clearance of the slanted edges they replace, or within kMinDoglegTolerance when the clearance
// is smaller but not nought.
bool GetOctilinearOutline(const DrawObj& object, int32_t layer, int32_t mode, int32_t clearance,
                          AppPoly& out);
// The same outline grown by a positive clearance with its slanted edges kept as they are: what
// a dogleg outline grown by less than kMinDoglegTolerance stands out beyond. False when the
// outline has no slanted edge (the octilinear outline is then as close) or the growth fails.
bool GetSlantedGrownOutline(const DrawObj& object, int32_t layer, int32_t clearance,
                            AppPoly& out);
AppPoly& OctilinearizePolygon(AppPoly& out, const AppPoly& polygon, int32_t mode,
                              int32_t tolerance);
// Slanted edges become 45-degree doglegs, or orthogonal staircases; with a positive tolerance
// no corner stands farther than it from the edge it replaces.
AppPoly& DoglegPolygon(AppPoly& out, const AppPoly& polygon, int32_t tolerance);
AppPoly& OrthogonalizePolygon(AppPoly& out, const AppPoly& polygon, int32_t tolerance);
// Grows an octilinear outline by the distance with mitred corners and cleans it.
bool FinishOctilinearOutline(AppPoly& polygon, int32_t mode, int32_t distance);
// The outline through lines and arcs given in outline order, arcs approximated outside the
// copper when outward is set.
bool EdgesToOctilinearOutline(const std::vector<const DrawObj*>& edges, bool outward, AppPoly& out);
// 45-degree edges become orthogonal staircases of at least 50 mil steps.
bool StaircasePolygon(const Ortho45Grid* grid, AppPoly& polygon);
// The corners of the staircase from a to b (not a or b themselves).
void DiagonalToStaircase(const Ortho45Grid* grid, const AppPoint& a, const AppPoint& b,
                         std::vector<AppPoint>& out);
void SimplifyOctilinear(AppPoly& polygon);
void RemoveCollinearVertices(AppPoly& polygon, int32_t tolerance);
void RemoveSpikes(AppPoly& polygon);
// Cuts every loop that the outline forms by crossing itself.
void RemoveOutlineLoops(AppPoly& polygon);
bool IsLoopCrossing(const AppPoly& polygon, int32_t i, int32_t j);
// The vertex on the bounding box that stands farthest from its nearest other vertex.
int32_t FindAnchorVertex(const AppPoly& polygon);
bool FindPointOnBoundary(const AppPoly& polygon, const AppPoint& point, int32_t& index,
                         uint8_t& isVertex);
// The boundary points nearest to the point (ties all listed), leaving out the excluded point.
void NearestBoundaryPoints(const AppPoly& polygon, const AppPoint& point, const AppPoint* excluded,
                           std::vector<BoundaryPoint>& out);
// The grid point of the boundary nearest to the point on the side given.
void SnapOntoBoundary(const Ortho45Grid* grid, const AppPoly& polygon, const AppPoint& point,
                      bool side, AppPoint& out);
// Moves every edge onto grid lines without letting corners cross the input outline. False, the
// polygon unchanged, for an edge off the eight directions, neighbouring edges that do not meet,
// or a ring the corner scan cannot finish within its 1,000 visits (any of more vertices).
bool SnapOctilinearPolygonToGrid(const Ortho45Grid* grid, AppPoly& polygon, int32_t mode);
