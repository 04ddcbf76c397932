// Integer segment geometry and the clearance family of the shared utility module.
#define ZASSERT_SOURCE "cmn/MorvelLib"

#include "cmn/util/MorvelLibGeom.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/geometry/AppPoly.h"
#include "gen/Assert.h"
#include "gen/GenLine.h"
#include "gen/GenMath.h"
#include "gen/GenRect.h"
#include "gen/Geom.h"
#include "gen/GeometricUtils.h"

namespace {

using Wide = __int128;

// Shapes that overlap give a negative difference once the widths are taken off, and that counts as
// clearance 0.
int32_t AtLeastZero(int64_t v) {
    return v < 0 ? 0 : Clamp32(v);
}

// Indices of the closest polygon edges from the latest clearance queries, shared by the whole
// module and by all threads. A query that finds nothing below its limit leaves the old values, so
// callers that need to tell reset them first. Queries with one polygon set only the first index.
int32_t gEdgeFirst = -1;
int32_t gEdgeSecond = -1;

// The arc's polyline, one segment per 5 degrees.
std::vector<AppPoint> ArcPoints5(const AppArc& arc) {
    // Angles are in tenths of a degree, 3600 to the turn.
    int32_t start = arc.GetStartAngle();
    if (start == 3600) {
        start = 0;
    }
    const int32_t endAngle = arc.GetEndAngle();
    // The end is lifted by a turn so that the difference stays positive across 0: from 2700 to 900
    // gives 4500 - 2700 = 1800. An end of 0 means 3600. Equal angles leave 0, which is taken as
    // the full circle.
    const int32_t end = endAngle == 0 ? 3600 : endAngle + 3600;
    int32_t sweep = std::abs(end - start) % 3600;
    if (sweep == 0) {
        sweep = 3600;
    }
    ZASSERT(start >= 0);
    ZASSERT(sweep >= 1 && sweep <= 3600);
    // A sweep of 900 gives 18 segments and 19 points. The division rounds down, so segments can be
    // a little longer than 5 degrees: 990 gives 19 of about 5.2. A sweep under 50 still gets one
    // segment, so callers can count on two points.
    const int32_t n = std::max(sweep / 50, 1);
    const double radius = arc.GetRadius();
    std::vector<AppPoint> points;
    points.reserve(static_cast<size_t>(n) + 1);
    for (int32_t i = 0; i <= n; ++i) {
        const double t = (start + double(i) * sweep / n) * std::numbers::pi / 1800.0;
        // The offset is rounded before the centre is added, so the same arc has the same shape
        // wherever it lies. The points lie on the circle and the chords inside it; at 5 degrees
        // the middle of a chord is about a thousandth of the radius inside.
        const int64_t x = RoundToCoord(radius * std::cos(t));
        const int64_t y = RoundToCoord(radius * std::sin(t));
        points.emplace_back(Clamp32(x + arc.centre.x), Clamp32(y + arc.centre.y));
    }
    return points;
}

GenRect BoundsOf(const GenLine& line) {
    GenRect r;
    line.GetBounds(r);
    return r;
}

GenRect BoundsOf(const AppEllps& e) {
    // Added in 64 bits, because a centre near the end of the coordinate range plus a radius would
    // overflow 32 bits.
    return GenRect(Clamp32(int64_t{e.cx} - e.rx), Clamp32(int64_t{e.cy} - e.ry),
                   Clamp32(int64_t{e.cx} + e.rx), Clamp32(int64_t{e.cy} + e.ry));
}

GenRect BoundsOf(const std::vector<AppPoint>& points, int32_t width) {
    // Needs at least one point. The box starts at the first point and not at 0, which would
    // wrongly draw the origin into it.
    GenRect r(points[0].x, points[0].y, points[0].x, points[0].y);
    for (const AppPoint& p : points) {
        r.left = std::min(r.left, p.x);
        r.bottom = std::min(r.bottom, p.y);
        r.right = std::max(r.right, p.x);
        r.top = std::max(r.top, p.y);
    }
    const int64_t half = width >> 1;
    return GenRect(Clamp32(r.left - half), Clamp32(r.bottom - half), Clamp32(r.right + half),
                   Clamp32(r.top + half));
}

// Whether a box grown by the gap on every side overlaps another box.
bool NearBoxes(const GenRect& a, int64_t grow, const GenRect& b) {
    // Boxes that just touch count as near, so a shape at exactly the gap is still measured. The
    // gap is 64 bits wide, which keeps the sums from overflowing.
    return a.left - grow <= b.right && b.left <= a.right + grow && a.bottom - grow <= b.top &&
           b.bottom <= a.top + grow;
}

// The shared edge walk: best starts at the limit (1 for limit 0); edges whose grown bounds
// miss the other shape are skipped; it stops at 0 or when the cancel check says so. gap(i)
// answers edge i's clearance and may itself use the best so far as its limit.
template <typename EdgeBounds, typename EdgeGap>
int32_t WalkEdges(int32_t edgeCount, const GenRect& other, ClearanceCancel* cancel, int32_t limit,
                  EdgeBounds edgeBounds, EdgeGap gap, int32_t* bestEdge) {
    // Limit 0 asks only whether the shapes touch: starting at 1, the walk can end with 0 or 1 and
    // nothing else.
    int32_t best = limit != 0 ? limit : 1;
    for (int32_t i = 0; i < edgeCount; ++i) {
        // A skipped edge lies at least the best gap away along one axis, so it could not improve
        // the result. At kNoClearance there is no useful gap to grow by, so the edge is measured
        // outright. With limit 100 and gaps of 140, 60 and 80 the answer is 60.
        if (best == kNoClearance || NearBoxes(edgeBounds(i), best, other)) {
            const int32_t d = gap(i, best);
            // Strictly smaller, so the first of several equally close edges keeps its index. When
            // none beats the limit, bestEdge is not written; callers preset it to -1.
            if (d < best) {
                best = d;
                if (bestEdge != nullptr) {
                    *bestEdge = i;
                }
            }
        }
        if (best == 0) {
            break;
        }
        // A cancelled walk answers the best gap so far, which may be larger than the true one, so
        // the caller has to ask the cancel object before relying on it.
        if (cancel != nullptr && cancel->IsCancelled()) {
            break;
        }
    }
    // A gap equal to the limit is not reported: any answer other than kNoClearance is below the
    // limit.
    if (limit != 0 && best == limit) {
        return kNoClearance;
    }
    return best;
}

GenLine PolygonEdge(const AppPoly& poly, int32_t i) {
    // The modulo closes the outline: with 4 points, edge 3 runs from point 3 to point 0. The
    // polygon must not be empty, which is why the callers test the count first.
    const int32_t n = poly.GetCount();
    return GenLine(poly[i], poly[(i + 1) % n], 0);
}

// A walk over the arc's segments (lines of the arc's width).
template <typename SegmentGap>
int32_t WalkArc(const AppArc& arc, int32_t width, const GenRect& other, ClearanceCancel* cancel,
                int32_t limit, SegmentGap gap) {
    // The gap function receives the best so far, so that a nested walk can use it as its own
    // limit. No segment index is kept, since it would mean nothing to the caller.
    const std::vector<AppPoint> points = ArcPoints5(arc);
    const int32_t segments = static_cast<int32_t>(points.size()) - 1;
    auto line = [&](int32_t i) { return GenLine(points[i], points[i + 1], width); };
    return WalkEdges(
        segments, other, cancel, limit, [&](int32_t i) { return BoundsOf(line(i)); },
        [&](int32_t i, int32_t best) { return gap(line(i), best); }, nullptr);
}

}  // namespace

int32_t Distance(const AppPoint& a, const AppPoint& b) {
    // The module's own diagonal factor, to seven places, gives its distances their rounding.
    return PointDistanceByDiagonal(a, b, 1.4142136);
}

bool ClipSegmentToRect(const GenRect& rect, const AppPoint& p1, const AppPoint& p2, AppPoint& out1,
                       AppPoint& out2) {
    if (p1 == p2 && rect.ContainsPoint(p1)) {
        return true;
    }
    const double dx = double(p2.x) - p1.x;
    const double dy = double(p2.y) - p1.y;
    double enter = 0.0;
    double leave = 1.0;
    // Each row is one side of the rectangle as den and num, with the inside where t * den >= num.
    // The segment is p1 + t * (dx, dy). For a box from 0 to 10 and a segment from (-5, 5) to (15,
    // 5), the left side gives 5 / 20 = 0.25 and the right -15 / -20 = 0.75, so the piece runs from
    // (0, 5) to (10, 5).
    const double tests[4][2] = {{dx, double(rect.left) - p1.x},
                                {-dx, double(p1.x) - rect.right},
                                {dy, double(rect.bottom) - p1.y},
                                {-dy, double(p1.y) - rect.top}};
    for (const auto& test : tests) {
        const double den = test[0];
        const double num = test[1];
        // The segment runs parallel to this side: it is either outside altogether or not limited
        // by the side at all. This also avoids the division by zero.
        if (den == 0.0) {
            if (num > 0.0) {
                return false;
            }
            continue;
        }
        const double t = num / den;
        // A positive den means the segment enters through this side, which can only raise enter; a
        // negative one means it leaves, which can only lower leave. Once the two cross, nothing is
        // left inside.
        if (den > 0.0) {
            if (t > leave) {
                return false;
            }
            enter = std::max(enter, t);
        } else {
            if (t < enter) {
                return false;
            }
            leave = std::min(leave, t);
        }
    }
    // out2 is written first because both results are computed from p1; in this order a caller may
    // pass its own end points as the outputs. An end that needs no cut is copied, so it suffers no
    // rounding.
    out2 = leave >= 1.0
               ? p2
               : AppPoint(TruncToCoord(p1.x + leave * dx), TruncToCoord(p1.y + leave * dy));
    out1 = enter > 0.0 ? AppPoint(TruncToCoord(p1.x + enter * dx), TruncToCoord(p1.y + enter * dy))
                       : p1;
    return true;
}

int32_t SegmentsIntersectExact(const AppPoint& p1, const AppPoint& p2, const AppPoint& q1,
                               const AppPoint& q2) {
    return ClassifySegments(p1, p2, q1, q2);
}

namespace {

// The same value as the wide one's own conversion: a long double holds every 64-bit integer
// exactly, and the 64-bit conversion is a single instruction where the wide one is a call.
long double WideToLongDouble(Wide v) {
    const auto narrow = static_cast<int64_t>(v);
    return narrow == v ? static_cast<long double>(narrow) : static_cast<long double>(v);
}

// Where the line b1b2 meets the line a1a2: a1 + u r / den, with u = a2 - a1; den is 0 for
// parallel lines.
struct LineMeeting {
    Wide ux;
    Wide uy;
    Wide den;
    // The cross product of b1 and b2, both taken relative to a1. For a from (0, 0) to (10, 0) and
    // b from (4, -2) to (4, 2), den is 10 * 4 = 40 and r is 2 * 4 + 4 * 2 = 16, so x is 10 * 16 /
    // 40 = 4.
    Wide r;
};

LineMeeting MeetingOf(const AppPoint& a1, const AppPoint& a2, const AppPoint& b1,
                      const AppPoint& b2) {
    // Differences of 32-bit coordinates need 33 bits, their products about 66 and u times r about
    // 100, so 64-bit arithmetic would overflow.
    const Wide ux = Wide{a2.x} - a1.x, uy = Wide{a2.y} - a1.y;
    const Wide sx = Wide{b1.x} - a1.x, sy = Wide{b1.y} - a1.y;
    const Wide tx = Wide{b2.x} - a1.x, ty = Wide{b2.y} - a1.y;
    return LineMeeting{ux, uy, ux * (ty - sy) - uy * (tx - sx), ty * sx - tx * sy};
}

// One coordinate of the meeting point, from a1's along the axis of u.
int32_t MeetingCoordinate(int32_t from, Wide u, const LineMeeting& m) {
    // Needs a den other than 0. Only the offset from a1 is rounded, and the sum is clamped,
    // because nearly parallel lines can meet far outside the coordinate range.
    const double offset = double(WideToLongDouble(u * m.r) / WideToLongDouble(m.den));
    return Clamp32(from + int64_t{RoundToCoord(offset)});
}

// Parallel lines meet at an end point they share.
AppPoint ParallelMeeting(const AppPoint& a1, const AppPoint& a2, const AppPoint& b1,
                         const AppPoint& b2) {
    // Both lines lie on one vertical. The shared end a2 is taken if b has it, otherwise a1, even
    // when b does not end there: (0, 0)-(0, 10) and (0, 10)-(0, 20) give (0, 10). The horizontal
    // case below works alike.
    if (b1.x == a1.x && b2.x == a1.x) {
        return (a2.y == b1.y || a2.y == b2.y) ? AppPoint(a1.x, a2.y) : a1;
    }
    if (b1.y == a1.y && b2.y == a1.y) {
        return (a2.x == b1.x || a2.x == b2.x) ? AppPoint(a2.x, a1.y) : a1;
    }
    if (b1 == a1 || b2 == a1) {
        return a1;
    }
    if (b1 == a2 || b2 == a2) {
        return a2;
    }
    // Parallel lines with no end in common have no meeting point; a1 is returned only so that the
    // result is defined.
    ZASSERT_FAILED();
    return a1;
}

}  // namespace

AppPoint LineIntersection(const AppPoint& a1, const AppPoint& a2, const AppPoint& b1,
                          const AppPoint& b2, AppPoint& out) {
    // Both lines are taken as endless, so the point may lie outside both segments. Callers that
    // need a true crossing have to test for it separately.
    const LineMeeting m = MeetingOf(a1, a2, b1, b2);
    out = m.den != 0 ? AppPoint(MeetingCoordinate(a1.x, m.ux, m), MeetingCoordinate(a1.y, m.uy, m))
                     : ParallelMeeting(a1, a2, b1, b2);
    return out;
}

int32_t LineIntersectionY(const AppPoint& a1, const AppPoint& a2, const AppPoint& b1,
                          const AppPoint& b2) {
    // Gives the same y as LineIntersection without working out x.
    const LineMeeting m = MeetingOf(a1, a2, b1, b2);
    return m.den != 0 ? MeetingCoordinate(a1.y, m.uy, m) : ParallelMeeting(a1, a2, b1, b2).y;
}

int32_t IntersectLineAtAngle(const AppPoint& p1, const AppPoint& p2, const AppPoint& through,
                             int32_t angle, double& x, double& y) {
    int64_t a = angle;
    // Brings the angle, in tenths of a degree, into 0 to 3599, as % keeps the sign of a negative
    // value: -450 becomes 3150. A negative whole turn comes out as 3600 and is set to 0 below.
    a = a >= 0 ? a % 3600 : 3600 - ((-a) % 3600);
    if (a == 3600) {
        a = 0;
    }
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    const double tx = through.x, ty = through.y;
    if (a == 0 || a == 1800) {
        // The answer is 0 when the endless line through the point misses the segment, 1 when it
        // meets it in one place, and 3 when the segment lies along it. The outputs are written
        // only for 1.
        if (ty < std::min(y1, y2) || ty > std::max(y1, y2)) {
            return 0;
        }
        if (y1 == y2) {
            return 3;
        }
        x = x1 + (ty - y1) * (x2 - x1) / (y2 - y1);
        y = ty;
        return 1;
    }
    if (a == 900 || a == 2700) {
        if (tx < std::min(x1, x2) || tx > std::max(x1, x2)) {
            return 0;
        }
        if (x1 == x2) {
            return 3;
        }
        y = y1 + (tx - x1) * (y2 - y1) / (x2 - x1);
        x = tx;
        return 1;
    }
    double slope;
    // The diagonals get exact slopes because tan of a rounded angle is slightly off 1, and the
    // tests against 0 below would then miss points lying right on the line.
    if (a == 450 || a == 2250) {
        slope = 1.0;
    } else if (a == 1350 || a == 3150) {
        slope = -1.0;
    } else {
        slope = std::tan(double(a) * std::numbers::pi / 1800.0);
    }
    const double sx = x1 - tx, sy = y1 - ty;
    const double ex = x2 - tx, ey = y2 - ty;
    // The heights of the two ends above the line. Equal signs put the whole segment on one side; a
    // single 0 means that an end touches the line, which counts as a meeting.
    const double ve = ey - slope * ex;
    const double vs = sy - slope * sx;
    if (ve == 0.0 && vs == 0.0) {
        return 3;
    }
    if ((ve > 0.0 && vs > 0.0) || (ve < 0.0 && vs < 0.0)) {
        return 0;
    }
    const double rise = y2 - y1;
    const double run = x2 - x1;
    // The divisor equals ve - vs, which cannot be 0 here, as the two differ in sign or just one of
    // them is 0. At 450 through (0, 0), the segment (0, 10)-(10, 0) gives -100 / -20 = 5, so the
    // point is (5, 5).
    const double lx = (sx * rise - sy * run) / (rise - slope * run);
    x = tx + lx;
    y = ty + slope * lx;
    return 1;
}

int32_t PointOutcode(const AppPoint& p, const GenRect& rect) {
    return RectOutcode(p.x, p.y, rect);
}

void ArcToPolyline(const AppArc& arc, AppPoly& poly) {
    // Earlier points are dropped first. A full circle yields 72 segments and so 73 points, the
    // last one back at the start.
    poly.Clear();
    for (const AppPoint& p : ArcPoints5(arc)) {
        poly.Append(p);
    }
}

int32_t LineLineGap(const GenLine& a, const GenLine& b) {
    const int32_t d =
        SegmentSegmentDistance(a.p1.x, a.p1.y, a.p2.x, a.p2.y, b.p1.x, b.p1.y, b.p2.x, b.p2.y);
    return AtLeastZero(int64_t{d} - (int64_t{a.width} + b.width) / 2);
}

int32_t LinePointGap(const GenLine& line, const AppPoint& p) {
    const double d = PointSegmentDistance(p.x, p.y, line.p1.x, line.p1.y, line.p2.x, line.p2.y);
    // The distance is cut to a whole number first and never rounded up, so the clearance is not
    // overstated here.
    return AtLeastZero(int64_t{TruncToCoord(d)} - line.width / 2);
}

int32_t LineRoundRectGap(const GenLine& line, const GenRect& rect, int32_t radius) {
    const int32_t d =
        RoundedRectSegmentClearance(rect, radius, line.p1.x, line.p1.y, line.p2.x, line.p2.y);
    // The helper measures to the centre line of the segment, so half the line's width comes off
    // afterwards.
    return AtLeastZero(int64_t{d} - line.width / 2);
}

int32_t EllipseLineGap(const AppEllps& e, const GenLine& line) {
    const int32_t d =
        EllipseSegmentClearance(e.cx, e.cy, e.rx, e.ry, line.p1.x, line.p1.y, line.p2.x, line.p2.y);
    return AtLeastZero(int64_t{d} - line.width / 2);
}

int32_t EllipseEllipseGap(const AppEllps& a, const AppEllps& b) {
    return AtLeastZero(EllipseEllipseClearance(a.cx, a.cy, a.rx, a.ry, b.cx, b.cy, b.rx, b.ry));
}

int32_t EllipseRoundRectGap(const AppEllps& e, const GenRect& rect, int32_t radius) {
    return AtLeastZero(EllipseRoundedRectClearance(e.cx, e.cy, e.rx, e.ry, rect, radius));
}

int32_t RoundRectRoundRectGap(const GenRect& a, int32_t radiusA, const GenRect& b,
                              int32_t radiusB) {
    return AtLeastZero(RoundedRectClearance(a, radiusA, b, radiusB));
}

int32_t LinePolygonGap(const GenLine& line, const AppPoly& poly, ClearanceCancel* cancel,
                       int32_t limit) {
    const int32_t n = poly.GetCount();
    if (n == 0) {
        // The same answer as a walk that found nothing, so callers need no special case for an
        // empty polygon.
        return limit != 0 ? kNoClearance : 1;
    }
    // A line wholly inside touches no edge, so its ends are tested. A line that crosses the
    // polygon with both ends outside is caught by the walk, where an edge gives 0. Index 0 stands
    // in, as no single edge is the closest.
    if (poly.ContainsPoint(line.p1) || poly.ContainsPoint(line.p2)) {
        gEdgeFirst = 0;
        return 0;
    }
    // Walked without asking the cancel dialog; the line is short work.
    int32_t edge = -1;
    const int32_t gap = WalkEdges(
        n, BoundsOf(line), nullptr, limit,
        [&](int32_t i) { return BoundsOf(PolygonEdge(poly, i)); },
        [&](int32_t i, int32_t) { return LineLineGap(PolygonEdge(poly, i), line); }, &edge);
    // -1 means that no edge came below the limit; the index of an earlier query is then kept.
    // PolygonPolygonGap reads the index only after a smaller gap.
    if (edge >= 0) {
        gEdgeFirst = edge;
    }
    return gap;
}

int32_t PointPolygonGap(const AppPoint& p, const AppPoly& poly, ClearanceCancel* cancel,
                        int32_t limit) {
    const int32_t n = poly.GetCount();
    if (n == 0) {
        return limit != 0 ? kNoClearance : 1;
    }
    if (poly.ContainsPoint(p)) {
        gEdgeFirst = 0;
        return 0;
    }
    int32_t edge = -1;
    // A point has no extent, so its bounds are a box of zero size.
    const int32_t gap = WalkEdges(
        n, GenRect(p.x, p.y, p.x, p.y), cancel, limit,
        [&](int32_t i) { return BoundsOf(PolygonEdge(poly, i)); },
        [&](int32_t i, int32_t) { return LinePointGap(PolygonEdge(poly, i), p); }, &edge);
    if (edge >= 0) {
        gEdgeFirst = edge;
    }
    return gap;
}

int32_t EllipsePolygonGap(const AppEllps& ellipse, const AppPoly& poly, ClearanceCancel* cancel,
                          int32_t limit) {
    const int32_t n = poly.GetCount();
    if (n == 0) {
        return limit != 0 ? kNoClearance : 1;
    }
    // The centre is enough: an ellipse inside the polygon that touches no edge has its centre
    // inside, and one that reaches across an edge is found by the walk.
    if (poly.ContainsPoint(AppPoint(ellipse.cx, ellipse.cy))) {
        gEdgeFirst = 0;
        return 0;
    }
    int32_t edge = -1;
    const int32_t gap = WalkEdges(
        n, BoundsOf(ellipse), cancel, limit,
        [&](int32_t i) { return BoundsOf(PolygonEdge(poly, i)); },
        [&](int32_t i, int32_t) { return EllipseLineGap(ellipse, PolygonEdge(poly, i)); }, &edge);
    if (edge >= 0) {
        gEdgeFirst = edge;
    }
    return gap;
}

int32_t PolygonRoundRectGap(const AppPoly& poly, const GenRect& rect, int32_t radius,
                            ClearanceCancel* cancel, int32_t limit) {
    const int32_t n = poly.GetCount();
    if (n == 0) {
        return limit != 0 ? kNoClearance : 1;
    }
    int32_t edge = -1;
    int32_t gap = WalkEdges(
        n, rect, cancel, limit, [&](int32_t i) { return BoundsOf(PolygonEdge(poly, i)); },
        [&](int32_t i, int32_t) { return LineRoundRectGap(PolygonEdge(poly, i), rect, radius); },
        &edge);
    if (edge >= 0) {
        gEdgeFirst = edge;
    }
    // Tested even when the walk answers kNoClearance, since the rectangle may lie deeper inside
    // than the limit. The edge index stays as the walk left it.
    if (gap != 0) {
        // The rectangle lying inside the polygon touches no edge.
        const AppPoint centre(Clamp32((int64_t{rect.left} + rect.right) / 2),
                              Clamp32((int64_t{rect.bottom} + rect.top) / 2));
        if (poly.ContainsPoint(centre)) {
            gap = 0;
        }
    }
    return gap;
}

int32_t PolygonPolygonGap(const AppPoly& a, const AppPoly& b, ClearanceCancel* cancel,
                          int32_t limit) {
    const int32_t na = a.GetCount();
    const int32_t nb = b.GetCount();
    if (na == 0 || nb == 0) {
        return limit != 0 ? kNoClearance : 1;
    }
    // Tells a result from a miss: with limit 0 only contact counts, otherwise anything below the
    // limit.
    auto found = [limit](int32_t gap) { return limit == 0 ? gap == 0 : gap < limit; };
    // A's edges against B: the inner walk leaves B's closest edge in the first index.
    int32_t edgeA = -1;
    int32_t edgeB = -1;
    int32_t gap = WalkEdges(
        na, b.GetBounds(), cancel, limit, [&](int32_t i) { return BoundsOf(PolygonEdge(a, i)); },
        [&](int32_t i, int32_t best) {
            // LinePolygonGap writes its edge into the shared index, so the old value is put back
            // after each call. The shared pair then changes only once the final result is known.
            const int32_t before = gEdgeFirst;
            // The best so far is the inner limit, so the inner walk skips more and more of B's
            // edges. The ends of A's edge are tested against B as well, so A lying inside B
            // already gives 0 here.
            const int32_t d = LinePolygonGap(PolygonEdge(a, i), b, nullptr, best);
            if (d < best) {
                edgeB = gEdgeFirst;
            }
            gEdgeFirst = before;
            return d;
        },
        &edgeA);
    if (found(gap)) {
        gEdgeFirst = edgeA;
        gEdgeSecond = edgeB;
        return gap;
    }
    // B's edges against A: finds A lying inside B.
    int32_t edgeA2 = -1;
    int32_t edgeB2 = -1;
    gap = WalkEdges(
        nb, a.GetBounds(), cancel, limit, [&](int32_t i) { return BoundsOf(PolygonEdge(b, i)); },
        [&](int32_t i, int32_t best) {
            const int32_t before = gEdgeFirst;
            // Reached only when the first walk found nothing within the limit. The ends of B's
            // edges are tested against A, which finds B deep inside A although none of A's edges
            // is near.
            const int32_t d = LinePolygonGap(PolygonEdge(b, i), a, nullptr, best);
            if (d < best) {
                edgeA2 = gEdgeFirst;
            }
            gEdgeFirst = before;
            return d;
        },
        &edgeB2);
    if (edgeB2 >= 0) {
        // The roles are swapped back, so that the first index always belongs to a and the second
        // to b.
        gEdgeFirst = edgeA2;
        gEdgeSecond = edgeB2;
    }
    return gap;
}

int32_t ArcArcGap(const AppArc& a, int32_t widthA, const AppArc& b, int32_t widthB,
                  ClearanceCancel* cancel, int32_t limit) {
    // The second arc is turned into points once, as its segments are walked again for each segment
    // of the first. Two full circles make up to 72 * 72 = 5184 pairs, which the box test and the
    // shrinking limit cut down.
    const std::vector<AppPoint> pb = ArcPoints5(b);
    const int32_t segmentsB = static_cast<int32_t>(pb.size()) - 1;
    auto lineB = [&](int32_t i) { return GenLine(pb[i], pb[i + 1], widthB); };
    return WalkArc(
        a, widthA, BoundsOf(pb, widthB), cancel, limit, [&](const GenLine& segA, int32_t best) {
            return WalkEdges(
                segmentsB, BoundsOf(segA), nullptr, best,
                [&](int32_t i) { return BoundsOf(lineB(i)); },
                [&](int32_t i, int32_t) { return LineLineGap(segA, lineB(i)); }, nullptr);
        });
}

int32_t ArcEllipseGap(const AppArc& arc, int32_t width, const AppEllps& ellipse,
                      ClearanceCancel* cancel, int32_t limit) {
    // No cancel object is handed on, so this walk runs to its end unless it reaches 0; the line
    // and rounded rectangle versions do the same.
    return WalkArc(arc, width, BoundsOf(ellipse), nullptr, limit,
                   [&](const GenLine& seg, int32_t) { return EllipseLineGap(ellipse, seg); });
}

int32_t ArcLineGap(const AppArc& arc, int32_t width, const GenLine& line, ClearanceCancel* cancel,
                   int32_t limit) {
    return WalkArc(arc, width, BoundsOf(line), nullptr, limit,
                   [&](const GenLine& seg, int32_t) { return LineLineGap(seg, line); });
}

int32_t ArcPolygonGap(const AppArc& arc, int32_t width, const AppPoly& poly,
                      ClearanceCancel* cancel, int32_t limit) {
    // Each closer segment makes LinePolygonGap record its edge, so after the walk the first index
    // names the polygon edge closest to the arc.
    return WalkArc(
        arc, width, poly.GetBounds(), cancel, limit,
        [&](const GenLine& seg, int32_t best) { return LinePolygonGap(seg, poly, nullptr, best); });
}

int32_t ArcRoundRectGap(const AppArc& arc, int32_t width, const GenRect& rect, int32_t radius,
                        ClearanceCancel* cancel, int32_t limit) {
    return WalkArc(arc, width, rect, nullptr, limit, [&](const GenLine& seg, int32_t) {
        return LineRoundRectGap(seg, rect, radius);
    });
}

void LastClearanceEdges(int32_t& first, int32_t& second) {
    // Read these right after the query, as the next polygon query may overwrite them. Together
    // with SetLastClearanceEdges this lets a caller save and restore the pair around another
    // query.
    first = gEdgeFirst;
    second = gEdgeSecond;
}

void SetLastClearanceEdges(int32_t first, int32_t second) {
    gEdgeFirst = first;
    gEdgeSecond = second;
}

void ResetClearanceEdges() {
    gEdgeFirst = -1;
    gEdgeSecond = -1;
}
