// The octilinear world of board traces: infinite lines in the eight directions, direction
// arithmetic, corner points joining two points, grid alignment of points and lines, and the
// octagons that stand in for circles and arcs.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/Ortho45PolyUtils.h"

// What the octilinear helpers need of a design's grid manager. Callers pass the current
// design's grid; a null grid (no current design) is reported wherever a grid is used.
class Ortho45Grid {
public:
    virtual ~Ortho45Grid() = default;
    // Moves each coordinate onto a grid line by its mode: 0 the nearest (half-way goes down),
    // 1 at or below, 2 at or above. Grid index -1 is the active grid.
    virtual void SnapPointDirectional(AppPoint& p, int32_t xMode, int32_t yMode,
                                      int32_t grid) const = 0;
    virtual bool IsOnGrid(const AppPoint& p) const = 0;
    // The sum of the active grid's steps.
    virtual int32_t GridPeriod(int32_t grid) const = 0;
    virtual bool IsAbsolute() const = 0;
    // (0, 0) for an absolute grid.
    virtual AppPoint GetOrigin() const = 0;
};

class Design;

// Where the octilinear helpers and the grid-aligned outlines find a design's grid; the grid
// manager's owner installs it.
class GridSource {
public:
    virtual ~GridSource() = default;
    // The design's active grid; null when it has none.
    virtual const Ortho45Grid* GetGrid(Design* design) = 0;
};

// Install (not owned); null removes. Answers the previous source.
GridSource* SetGridSource(GridSource* source);
// The current design's grid; null without a current design or a source.
const Ortho45Grid* CurrentGrid();

// Direction codes, counterclockwise in 45-degree steps.
enum : int32_t {
    kDirEast = 0,
    kDirNorthEast = 1,
    kDirNorth = 2,
    kDirNorthWest = 3,
    kDirWest = 4,
    kDirSouthWest = 5,
    kDirSouth = 6,
    kDirSouthEast = 7,
    kDirUndefined = -1,
};

// An infinite line in one of the eight directions: y = slope x + constant, or x = constant
// for a vertical one. The constant is 64-bit: y - x and y + x of int32 points need 33 bits.
class Ortho45Line {
public:
    Ortho45Line() = default;
    // Undefined (-1, constant 0) for equal points or a segment that is not octilinear.
    Ortho45Line(const AppPoint& a, const AppPoint& b);
    Ortho45Line(int32_t direction, const AppPoint& through);
    Ortho45Line(const Ortho45Line&) = default;
    Ortho45Line& operator=(const Ortho45Line&) = default;
    virtual ~Ortho45Line() = default;

    int32_t GetDirection() const { return direction; }
    int64_t GetConstant() const { return constant; }
    bool IsDefined() const { return direction >= 0 && direction <= 7; }

    // Keeps the direction and moves the line through the point.
    void SetThroughPoint(const AppPoint& p);
    // Moves the line parallel to itself onto the nearest grid line on its right (or left);
    // with force, a line already on the grid moves on to the next one.
    void SnapToGrid(const Ortho45Grid* grid, bool leftSide, bool force);
    // 2 on the line, 0 on its left, 1 on its right.
    int32_t SideOf(const AppPoint& p) const;

private:
    int32_t direction = kDirUndefined;
    int64_t constant = 0;
};

// 0 for east, north, west and south; 1 for north-east and south-west; -1 for north-west and
// south-east; another code is reported and gives 0.
int32_t DirectionSlope(int32_t direction);
// Horizontal, vertical or exactly diagonal (equal points count).
bool IsOctilinear(const AppPoint& a, const AppPoint& b);
bool AreParallel(const Ortho45Line& p, const Ortho45Line& q);
int32_t TurnDirection(int32_t direction, bool left);
int32_t OppositeDirection(int32_t direction);
bool IntersectLines(const Ortho45Line& p, const Ortho45Line& q, AppPoint& out);
// The point where the ray from the origin in the direction meets the octilinear segment a-b;
// (-1, -1) and false when it does not.
bool RayHitsSegment(const AppPoint& origin, int32_t direction, const AppPoint& a, const AppPoint& b,
                    AppPoint& out);
// The line's point on the axis through the grid origin.
AppPoint LineReferencePoint(const Ortho45Grid* grid, const Ortho45Line& line);
// The octilinear line through a and b lies on the grid.
bool IsOnGridLine(const Ortho45Grid* grid, const AppPoint& a, const AppPoint& b);
// Moves the point by one grid period (or half of one) along the direction, or against it;
// answers the amount.
int32_t StepAlongDirection(const Ortho45Grid* grid, AppPoint& p, int32_t direction, bool backward,
                           bool half);
void AdvanceInDirection(AppPoint& p, int32_t direction, int32_t distance);
// Snap codes that move a point to the grid in the direction's own sense (flag clear) or
// against it (flag set).
void GridSnapCodes(int32_t direction, bool flag, int32_t& xCode, int32_t& yCode);
void ShiftLineToGrid(const Ortho45Grid* grid, Ortho45Line& line, int32_t direction,
                     int32_t distance);
// The corner of two octilinear segments from a to b in neighbouring directions; false when
// a-b is octilinear already.
bool DoglegCorner(const AppPoint& a, const AppPoint& b, AppPoint& out);
// The corner of the L-shaped path from a to b; false when they share an x or a y.
bool OrthoCorner(const AppPoint& a, const AppPoint& b, AppPoint& out);

// Eight vertices counterclockwise, vertex k at 22.5 + 45 k degrees.
void InscribedOctagon(const AppPoint& centre, int32_t radius, std::vector<AppPoint>& out);
void CircumscribedOctagon(const AppPoint& centre, int32_t radius, std::vector<AppPoint>& out);
// Sides at the distance that balances the outward and inward deviation from the circle.
void BalancedOctagon(const AppPoint& centre, int32_t radius, std::vector<AppPoint>& out,
                     int32_t& deviation);
// Octilinear paths along the counterclockwise arc from start to end (tenths), inside or
// outside the circle, or on the balanced octagon.
void ArcToOctilinearInner(const AppPoint& centre, int32_t radius, int32_t start, int32_t end,
                          std::vector<AppPoint>& out);
void ArcToOctilinearOuter(const AppPoint& centre, int32_t radius, int32_t start, int32_t end,
                          std::vector<AppPoint>& out);
void ArcToOctagonRadial(const AppPoint& centre, int32_t radius, int32_t start, int32_t end,
                        std::vector<AppPoint>& out, int32_t& deviation);

// The octilinear helpers under the names the routing code calls them by.
struct Ortho45Utils {
    static bool IsOctilinearPair(const AppPoint& a, const AppPoint& b) {
        return IsOctilinear(a, b);
    }
    // A quarter turn counterclockwise (positive) or clockwise.
    static int32_t RotateQuarter(int32_t direction, bool positive) {
        return TurnDirection(direction, positive);
    }
    static int32_t Opposite(int32_t direction) { return OppositeDirection(direction); }
    // ShiftLineToGrid on the current design's grid.
    static void ShiftLineOnGrid(Ortho45Line& line, int32_t direction, int32_t distance) {
        ShiftLineToGrid(CurrentGrid(), line, direction, distance);
    }
    // The outline points nearest to the point (vertices and feet on the edges, every one at
    // the smallest distance, in outline order); a point equal to the excluded one is left
    // out, and (-1, -1) excludes nothing.
    static void NearestOutlinePoints(const AppPoly& polygon, const AppPoint& point,
                                     const AppPoint& excluded, std::vector<BoundaryPoint>& out);
};
