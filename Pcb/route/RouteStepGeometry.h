// The geometry of one step of the manual route tool, free of the design: the direction sectors
// that remember from which side the cursor swung in, the corner of a two-leg step in the 45-
// and 90-degree modes, the Ctrl constraints that snap the cursor to a direction, and the arc
// that continues the previous segment. Angles are tenths of a degree, counter-clockwise from
// the positive x axis.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"

namespace RouteStepGeometry {

// Corner modes of the route options.
constexpr int32_t kAnyAngle = 0;
constexpr int32_t kDiagonal = 1;
constexpr int32_t kOrthogonal = 2;

// The octant (mode 1) or quadrant (mode 2) of the vector; 0 in any other mode.
int32_t SectorOf(int32_t routeMode, int32_t dx, int32_t dy);
// Records a move of the cursor in the vector's direction: the sector becomes the vector's, and
// the previous sector keeps the side it came from. Mode 0 leaves both.
void UpdateSectors(int32_t routeMode, int32_t dx, int32_t dy, int32_t& sector,
                   int32_t& previousSector);

// With Ctrl held: the cursor point made horizontal or vertical from `from` (mode 2), or put
// on the nearest of the eight directions (mode 1).
AppPoint ConstrainOrthogonal(const AppPoint& from, const AppPoint& to);
AppPoint ConstrainDiagonal(const AppPoint& from, const AppPoint& to);

// The corner between the two legs of a step from `from` to `to`, in the leg order the sectors
// give; false when one segment suffices.
bool OrthogonalCorner(const AppPoint& from, const AppPoint& to, int32_t sector,
                      int32_t previousSector, AppPoint& corner);
bool DiagonalCorner(const AppPoint& from, const AppPoint& to, int32_t sector,
                    int32_t previousSector, AppPoint& corner);

// An arc step: the arc leaves `from` along the incoming direction (a vector ending at `from`)
// and turns towards `to`.
struct ArcStep {
    // Signed, tenths; 0 for a straight segment.
    int32_t sweep = 0;
    AppPoint end;
    AppPoint centre;
};
// The signed turn from the incoming direction to the chord from -> to, tenths, clamped to a
// right angle each way.
int32_t ArcTurn(const AppPoint& incoming, const AppPoint& from, const AppPoint& to);
// The sweep the corner mode makes of the turn: twice it at any angle, otherwise the nearest
// step of 45 or 90 degrees.
int32_t ArcSweep(int32_t routeMode, int32_t turn);
// The arc's sweep, end and centre; false when the lines do not meet (the incoming direction
// is a zero vector or parallel to the end's direction).
bool BuildArcStep(int32_t routeMode, const AppPoint& incoming, const AppPoint& from,
                  const AppPoint& to, ArcStep& step);

}  // namespace RouteStepGeometry
