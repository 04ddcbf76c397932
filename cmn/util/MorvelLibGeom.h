// Integer segment geometry of the shared utility module: point distance, clipping, exact and
// fast segment tests, line intersections, outcodes, arcs as polylines, and the clearance
// family that measures the edge-to-edge gap between two copper shapes.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"
// SegmentsIntersect, the fast segment test, is the generic geometry's.
#include "gen/GeometricUtils.h"

class AppArc;
class AppEllps;
class AppPoly;
class GenLine;
class GenRect;

// Rounded distance of two points (exact on the axes and the diagonals).
int32_t Distance(const AppPoint& a, const AppPoint& b);
// The visible part of the segment p1-p2 (Liang-Barsky, truncated); false when none. A
// zero-length segment inside writes nothing, so callers preset the outputs with p1 and p2.
bool ClipSegmentToRect(const GenRect& rect, const AppPoint& p1, const AppPoint& p2, AppPoint& out1,
                       AppPoint& out2);
// 0 apart, 1 proper crossing, 2 touching, 3 collinear overlap (exact in 64 bits).
int32_t SegmentsIntersectExact(const AppPoint& p1, const AppPoint& p2, const AppPoint& q1,
                               const AppPoint& q2);
// Intersection of the lines a1a2 and b1b2 (parallel lines fall back on shared end points);
// written to out and answered.
AppPoint LineIntersection(const AppPoint& a1, const AppPoint& a2, const AppPoint& b1,
                          const AppPoint& b2, AppPoint& out);
// Its height alone, exactly as LineIntersection answers it, for callers that need no x.
int32_t LineIntersectionY(const AppPoint& a1, const AppPoint& a2, const AppPoint& b1,
                          const AppPoint& b2);
// The line through `through` at the angle (tenths) against the segment p1-p2: 0 none,
// 1 meeting point in x, y, 3 the segment lies on the line.
int32_t IntersectLineAtAngle(const AppPoint& p1, const AppPoint& p2, const AppPoint& through,
                             int32_t angle, double& x, double& y);
// Bit 1 above (y > top), 2 below, 4 right, 8 left.
int32_t PointOutcode(const AppPoint& p, const GenRect& rect);
// The arc as an open polyline, one segment per 5 degrees.
void ArcToPolyline(const AppArc& arc, AppPoly& poly);

// Asked after each edge by the long clearance walks; true ends the walk with the best gap so
// far. The cancel dialog stands behind it.
class ClearanceCancel {
public:
    virtual ~ClearanceCancel() = default;
    virtual bool IsCancelled() = 0;
};

// The gap value meaning "nothing closer than the limit".
inline constexpr int32_t kNoClearance = 2147483647;

// Clearance family: the edge-to-edge gap, never below 0. Arcs carry a track width, lines
// (GenLine) their own width, rounded rectangles a corner radius. Walks with a limit answer
// kNoClearance when nothing is closer than a non-zero limit; with limit 0 they answer 0 for
// touching shapes and 1 otherwise.
int32_t ArcArcGap(const AppArc& a, int32_t widthA, const AppArc& b, int32_t widthB,
                  ClearanceCancel* cancel, int32_t limit);
int32_t ArcEllipseGap(const AppArc& arc, int32_t width, const AppEllps& ellipse,
                      ClearanceCancel* cancel, int32_t limit);
int32_t ArcLineGap(const AppArc& arc, int32_t width, const GenLine& line, ClearanceCancel* cancel,
                   int32_t limit);
int32_t ArcPolygonGap(const AppArc& arc, int32_t width, const AppPoly& poly,
                      ClearanceCancel* cancel, int32_t limit);
int32_t ArcRoundRectGap(const AppArc& arc, int32_t width, const GenRect& rect, int32_t radius,
                        ClearanceCancel* cancel, int32_t limit);
int32_t EllipseEllipseGap(const AppEllps& a, const AppEllps& b);
int32_t EllipseLineGap(const AppEllps& ellipse, const GenLine& line);
int32_t EllipsePolygonGap(const AppEllps& ellipse, const AppPoly& poly, ClearanceCancel* cancel,
                          int32_t limit);
int32_t EllipseRoundRectGap(const AppEllps& ellipse, const GenRect& rect, int32_t radius);
int32_t LineLineGap(const GenLine& a, const GenLine& b);
int32_t LinePointGap(const GenLine& line, const AppPoint& p);
int32_t LinePolygonGap(const GenLine& line, const AppPoly& poly, ClearanceCancel* cancel,
                       int32_t limit);
int32_t LineRoundRectGap(const GenLine& line, const GenRect& rect, int32_t radius);
int32_t PointPolygonGap(const AppPoint& p, const AppPoly& poly, ClearanceCancel* cancel,
                        int32_t limit);
int32_t PolygonPolygonGap(const AppPoly& a, const AppPoly& b, ClearanceCancel* cancel,
                          int32_t limit);
int32_t PolygonRoundRectGap(const AppPoly& poly, const GenRect& rect, int32_t radius,
                            ClearanceCancel* cancel, int32_t limit);
int32_t RoundRectRoundRectGap(const GenRect& a, int32_t radiusA, const GenRect& b, int32_t radiusB);
// Edge indices where the last polygon clearance found its minimum (process-wide).
void LastClearanceEdges(int32_t& first, int32_t& second);
// A caller that measured with the operands swapped puts them back in its own order.
void SetLastClearanceEdges(int32_t first, int32_t second);
// Resets the stored edge indices to -1 (tests).
void ResetClearanceEdges();
