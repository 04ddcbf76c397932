// Geometry of integer points, segments, circular arcs and circles computed in doubles:
// directions, distances, arc centres, intersections, segment and crossing classification,
// projections and a small two-dimensional vector kit.
#pragma once

#include <cstdint>

#include "gen/AppPoint.h"

class GenArc;
class GenLine;
class GenRect;

struct DVector {
    double x = 0.0;
    double y = 0.0;
};

// v projected onto w: the projection, the rejection and their lengths.
struct Projection {
    DVector projection;
    DVector rejection;
    double projectionLength = 0.0;
    double rejectionLength = 0.0;
};

// An arc as three points, counterclockwise from start to end; its radius is the start
// point's distance from the centre.
struct ArcPoints {
    AppPoint centre;
    AppPoint start;
    AppPoint end;
};

// Directions, distances and sides.
// Direction from one point to the other in tenths, 0..3599 (900 for equal points).
int32_t AngleTenths(const AppPoint& from, const AppPoint& to);
// Angle of (dx, dy) in radians, 0 to below 2 pi, exact on the axes and the diagonals.
double AngleRad(double dy, double dx);
// Direction from one point to the other in radians, 0 to below 2 pi.
double DirectionRad(const AppPoint& from, const AppPoint& to);
// Distance rounded half away from zero, exact on the axes.
int32_t PointDistance(const AppPoint& a, const AppPoint& b);
// The same with a diagonal (equal offsets) taken as the offset times the given factor.
int32_t PointDistanceByDiagonal(const AppPoint& a, const AppPoint& b, double diagonal);
double PointDistanceD(double ax, double ay, double bx, double by);
double Square(double x);
// +1 when p lies left of the directed line a -> b, -1 right, 0 on it.
int32_t SideOfLine(const AppPoint& a, const AppPoint& b, const AppPoint& p);
// Whether two segments share a point (outcode and side tests).
bool SegmentsIntersect(const AppPoint& p1, const AppPoint& p2, const AppPoint& q1,
                       const AppPoint& q2);
// u.x * w.y - u.y * w.x; a zero vector is an internal error.
double CrossProduct(const AppPoint& u, const AppPoint& w);

// Arcs and circles.
// Centre of the arc from p1 to p2 through sweep tenths (positive counterclockwise); written
// to centre and answered.
AppPoint ArcCentre(AppPoint& centre, const AppPoint& p1, const AppPoint& p2, int16_t sweep);
// p's distance from the centre differs from the radius by less than the tolerance and p lies
// in the arc's angular range.
bool IsOnArc(const AppPoint& centre, const AppPoint& start, const AppPoint& end, const AppPoint& p,
             double tolerance);
// p lies strictly inside the circle and in the arc's angular range.
bool IsInArcSector(const AppPoint& centre, const AppPoint& start, const AppPoint& end,
                   const AppPoint& p);
// Intersection points of a circle and a segment; answers 0, 1 or 2.
int32_t CircleSegmentIntersection(const AppPoint& centre, double radius, const AppPoint& p1,
                                  const AppPoint& p2, AppPoint& out1, AppPoint& out2);
// Intersection points of two circles; answers 0, 1 or 2.
int32_t CircleCircleIntersection(const AppPoint& centre1, double radius1, const AppPoint& centre2,
                                 double radius2, AppPoint& out1, AppPoint& out2);
// Whether the segment p1-p2 meets the arc.
bool ArcSegmentIntersects(const AppPoint& centre, const AppPoint& start, const AppPoint& end,
                          const AppPoint& p1, const AppPoint& p2, double tolerance);
// The points where the segment meets the arc; answers their number.
int32_t ArcSegmentIntersection(const AppPoint& centre, const AppPoint& start, const AppPoint& end,
                               const AppPoint& p1, const AppPoint& p2, double tolerance,
                               AppPoint& out1, AppPoint& out2);
// Whether two arcs drawn with widths meet.
bool ArcArcIntersectionWidths(const ArcPoints& arc1, const ArcPoints& arc2, int32_t width1,
                              int32_t width2);
// The points where two arcs meet; answers their number.
int32_t ArcArcIntersection(const ArcPoints& arc1, const ArcPoints& arc2, AppPoint& out1,
                           AppPoint& out2);
// A width-1 line of the length leaving the arc along its direction of travel at the end
// (atEnd) or arriving at its start.
void ArcEndLine(const GenArc& arc, bool atEnd, int32_t length, GenLine& out);

// Segments and lines.
// 0 apart, 1 proper crossing, 2 touching, 3 collinear overlap (exact in 64 bits).
int32_t ClassifySegments(const AppPoint& a0, const AppPoint& a1, const AppPoint& b0,
                         const AppPoint& b1);
// Integer intersection point of the lines a0a1 and b0b1; written to out and answered.
AppPoint LineIntersectionPoint(const AppPoint& a0, const AppPoint& a1, const AppPoint& b0,
                               const AppPoint& b1, AppPoint& out);
// Intersection of the lines of segments A and B with the end points it equals: bit 1 b0,
// 2 b1, 4 a0, 8 a1.
int32_t LineIntersectionCode(const AppPoint& a0, const AppPoint& a1, const AppPoint& b0,
                             const AppPoint& b1, DVector& out);
// How two polylines meet where the segments A and B meet, given the neighbouring points:
// s0 + 8 s1 + 64 s2 of the sorted arm labels (66 or 129 for a clean crossing), -1 when
// undecidable.
int32_t ClassifyCrossing(const AppPoint& a0, const AppPoint& a1, const AppPoint& b0,
                         const AppPoint& b1, const AppPoint& aPrev, const AppPoint& aNext,
                         const AppPoint& bPrev, const AppPoint& bNext, AppPoint& out);
// Whether the segment meets the rectangle (bounds included).
bool SegmentMeetsRect(const AppPoint& a, const AppPoint& b, const GenRect& rect);
// Where direction c lies against the counterclockwise sector from a to b seen from o:
// 1 strictly inside, 0 strictly outside, 2 on a bounding direction (or c = o), -1 undefined.
int32_t SectorTest(const AppPoint& o, const AppPoint& a, const AppPoint& b, const AppPoint& c);
// p lies within the tolerance of the segment.
bool IsNearSegment(const AppPoint& a, const AppPoint& b, const AppPoint& p, int32_t tolerance);
// Foot of the perpendicular from p onto the segment and p's distance from its line; false
// (foot (-1, -1), distance -1) when the foot lies outside the segment or a = b.
bool ProjectOntoSegment(const AppPoint& a, const AppPoint& b, const AppPoint& p, AppPoint& foot,
                        double& distance);
// Intersection of the lines p + s d1 and q + t d2; false when parallel.
bool LinesIntersectD(const DVector& p, const DVector& d1, const DVector& q, const DVector& d2,
                     DVector& out);

// Vector kit.
DVector VectorBetween(const AppPoint& a, const AppPoint& b);
AppPoint PointPlusVector(const AppPoint& origin, const DVector& v);
DVector VectorSub(const DVector& a, const DVector& b);
DVector VectorAdd(const DVector& a, const DVector& b);
DVector VectorScale(const DVector& v, double factor);
double VectorLength2(const DVector& v);
double VectorLength(const DVector& v);
DVector VectorNormalize(const DVector& v);
double VectorDot(const DVector& a, const DVector& b);
// ccw: turned 90 degrees counterclockwise (-y, x), else clockwise (y, -x).
DVector VectorPerp(const DVector& v, bool ccw);
Projection VectorProject(const DVector& v, const DVector& w);
DVector UnitVectorTenths(int32_t angle);
DVector UnitVector(double angle);
