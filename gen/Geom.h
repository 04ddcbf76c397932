// Distance primitives behind the clearance checks (points, segments, rounded rectangles,
// ellipses and circles; 0 when shapes touch or overlap), the orientation and segment
// intersection tests, the outcodes and a plain-text test.
#pragma once

#include <cstdint>

class GenRect;

// A point in doubles.
struct GeomPoint {
    double x = 0.0;
    double y = 0.0;
};

// Nearest integer; an exact half goes to the smaller one (2.5 -> 2, -2.5 -> -3).
int32_t RoundHalfDown(double x);
// Distance of two points, exact on the axes, else RoundHalfDown of the length.
int32_t CoordDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
double CoordDistanceD(double x1, double y1, double x2, double y2);
// Distance of a point from the segment (x1, y1)-(x2, y2).
double PointSegmentDistance(double px, double py, double x1, double y1, double x2, double y2);
// 0 when the segments share a point, else their distance rounded half down.
int32_t SegmentSegmentDistance(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2, int32_t bx1,
                               int32_t by1, int32_t bx2, int32_t by2);
double Min4(double a, double b, double c, double d);

// 0 inside the ellipse (centre cx, cy; semi-axes a along x, b along y), else the distance of
// the point from it, rounded half down.
int32_t EllipsePointDistance(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t a, int32_t b);
// Gap between two ellipses (a circle when a = b); the iteration is bounded.
int32_t EllipseEllipseClearance(int32_t cx1, int32_t cy1, int32_t a1, int32_t b1, int32_t cx2,
                                int32_t cy2, int32_t a2, int32_t b2);
// Gap between an ellipse and the segment (x1, y1)-(x2, y2).
int32_t EllipseSegmentClearance(int32_t cx, int32_t cy, int32_t a, int32_t b, int32_t x1,
                                int32_t y1, int32_t x2, int32_t y2);
// The two points of the ellipse where its direction is parallel to the segment.
void EllipseParallelPoints(double cx, double cy, double a, double b, double x1, double y1,
                           double x2, double y2, GeomPoint& out1, GeomPoint& out2);
// Foot of the perpendicular from the point onto the segment's line; answers where it lies:
// 1 before the first end, 2 at it, 3 between the ends (also for a one-point segment),
// 4 at the second end, 5 beyond it.
int32_t FootOfPerpendicular(double px, double py, double x1, double y1, double x2, double y2,
                            GeomPoint& foot);

// Gaps between rounded rectangles (the set of points within the radius of the rectangle
// shrunk by the radius), ellipses and segments.
int32_t RoundedRectClearance(const GenRect& a, int32_t ra, const GenRect& b, int32_t rb);
int32_t EllipseRoundedRectClearance(int32_t cx, int32_t cy, int32_t a, int32_t b,
                                    const GenRect& rect, int32_t r);
int32_t RoundedRectSegmentClearance(const GenRect& rect, int32_t r, int32_t x1, int32_t y1,
                                    int32_t x2, int32_t y2);

// Orientation of p0 -> p1 -> p2: 1 counterclockwise (or collinear with p2 beyond p1),
// 0 collinear with p2 on p0-p1, -1 otherwise.
int32_t Ccw(const GeomPoint& p0, const GeomPoint& p1, const GeomPoint& p2);
// Whether the segments ab and cd share a point.
bool SegmentsIntersectCcw(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c,
                          const GeomPoint& d);
// 1 above (y > top), 2 below, 4 right, 8 left, combined.
int32_t RectOutcode(int32_t x, int32_t y, const GenRect& rect);
int32_t RectOutcodeD(double x, double y, const GenRect& rect);
// True when no byte of the zero-terminated text has its high bit set (null counts as empty).
bool IsPlainAscii(const char* text);
