// Geometry of points, segments, arcs and circles in doubles, and the vector kit.
#include "gen/GeometricUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gen/Assert.h"
#include "gen/GenArc.h"
#include "gen/GenLine.h"
#include "gen/GenMath.h"
#include "gen/GenRect.h"
#include "gen/Geom.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Points handed back by the circle intersections are rounded, so they lie up to about one
// unit off each circle; an on-arc test must allow that much to accept a real meeting point.
constexpr double kOnArcSlack = 2.0;

using Wide = __int128;

// Sign of the cross product (b - o) x (c - o), exact for every int32 input.
int32_t Orientation(const AppPoint& o, const AppPoint& b, const AppPoint& c) {
    // Each difference can need 33 bits and their product 66, more than int64 holds, so the whole
    // computation is done in 128 bits.
    const Wide ux = Wide{b.x} - o.x, uy = Wide{b.y} - o.y;
    const Wide wx = Wide{c.x} - o.x, wy = Wide{c.y} - o.y;
    const Wide cross = ux * wy - uy * wx;
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

bool BoxesOverlap(const AppPoint& a0, const AppPoint& a1, const AppPoint& b0, const AppPoint& b1) {
    // The comparisons include equality, so boxes that only touch count as overlapping;
    // ClassifySegments relies on this to find touching ends.
    return std::max(a0.x, a1.x) >= std::min(b0.x, b1.x) &&
           std::max(b0.x, b1.x) >= std::min(a0.x, a1.x) &&
           std::max(a0.y, a1.y) >= std::min(b0.y, b1.y) &&
           std::max(b0.y, b1.y) >= std::min(a0.y, a1.y);
}

// The three-point arc as a GenArc (for its bounds).
GenArc ArcOfPoints(const AppPoint& centre, const AppPoint& start, const AppPoint& end) {
    GenArc arc;
    arc.cx = centre.x;
    arc.cy = centre.y;
    // The radius is rounded to a whole unit and the angles to tenths of a degree, so the bounds
    // are those of the rounded arc.
    arc.radius = PointDistance(centre, start);
    arc.start = AngleTenths(centre, start);
    arc.end = AngleTenths(centre, end);
    return arc;
}

int32_t RelativeTenths(const AppPoint& centre, int32_t from, const AppPoint& q) {
    // Both angles lie in 0..3599, so adding a full turn keeps the left side of % from going
    // negative. From 3500 to 100 the result is 200.
    return (AngleTenths(centre, q) + 3600 - from) % 3600;
}

bool InAngularRange(const AppPoint& centre, const AppPoint& start, const AppPoint& end,
                    const AppPoint& p) {
    // Both angles are measured counterclockwise from the start, so an arc across the zero
    // direction needs no special case. With start 3500 and end 200, the limit is 300 and a point
    // at 100 measures 200, which is inside. Both ends are included.
    const int32_t s = AngleTenths(centre, start);
    return RelativeTenths(centre, s, p) <= RelativeTenths(centre, s, end);
}

}  // namespace

int32_t AngleTenths(const AppPoint& from, const AppPoint& to) {
    const double dx = double(to.x) - from.x;
    const double dy = double(to.y) - from.y;
    // Equal points also come through this branch and answer 900, unlike AngleRad, which gives 0
    // for a zero vector.
    double angle = dx == 0.0 ? (dy < 0.0 ? -std::numbers::pi / 2.0 : std::numbers::pi / 2.0)
                             : std::atan2(dy, dx);
    if (angle < 0.0) {
        angle += kTwoPi;
    }
    int32_t tenths = static_cast<int32_t>(RoundHalfAway(angle * 1800.0 / std::numbers::pi));
    // Angles just short of a full turn round up: 359.96 degrees becomes 3600 and has to wrap to 0
    // to stay in range.
    if (tenths == 3600) {
        tenths = 0;
    }
    ZASSERT(tenths >= 0 && tenths <= 3599);
    return tenths;
}

double AngleRad(double dy, double dx) {
    // The axes and exact diagonals return fixed constants instead of atan2 results.
    // ClassifyCrossing and SectorTest compare these angles with ==, and parallel directions along
    // such lines must give identical values.
    if (dx == 0.0 && dy == 0.0) {
        return 0.0;
    }
    if (dx == 0.0) {
        return dy > 0.0 ? std::numbers::pi / 2.0 : 3.0 * std::numbers::pi / 2.0;
    }
    if (dy == 0.0) {
        return dx > 0.0 ? 0.0 : std::numbers::pi;
    }
    if (std::fabs(dx) == std::fabs(dy)) {
        if (dx > 0.0) {
            return dy > 0.0 ? std::numbers::pi / 4.0 : 7.0 * std::numbers::pi / 4.0;
        }
        return dy > 0.0 ? 3.0 * std::numbers::pi / 4.0 : 5.0 * std::numbers::pi / 4.0;
    }
    double a = std::atan2(dy, dx);
    // Adding a full turn moves the result from atan2's range of -pi..pi to 0..2 pi.
    if (a <= 0.0) {
        a += kTwoPi;
    }
    return a;
}

double DirectionRad(const AppPoint& from, const AppPoint& to) {
    const double dx = double(to.x) - from.x;
    const double dy = double(to.y) - from.y;
    // Equal points answer pi / 2 here, as dy is not below 0.
    if (dx == 0.0) {
        return dy < 0.0 ? 3.0 * std::numbers::pi / 2.0 : std::numbers::pi / 2.0;
    }
    double a = std::atan2(dy, dx);
    if (a < 0.0) {
        a += kTwoPi;
    }
    return a;
}

int32_t PointDistance(const AppPoint& a, const AppPoint& b) {
    return PointDistanceByDiagonal(a, b, std::sqrt(2.0));
}

int32_t PointDistanceByDiagonal(const AppPoint& a, const AppPoint& b, double diagonal) {
    const int64_t dx = std::llabs(int64_t{b.x} - a.x);
    const int64_t dy = std::llabs(int64_t{b.y} - a.y);
    if (dx == 0) {
        return Clamp32(dy);
    }
    if (dy == 0) {
        return Clamp32(dx);
    }
    // An exact diagonal uses the caller's factor in place of the square root, so the factor alone
    // decides that length: offsets of 10 with sqrt(2) give 14.14 before rounding.
    if (dx == dy) {
        return RoundToCoord(double(dx) * diagonal);
    }
    return RoundToCoord(std::sqrt(double(dx) * double(dx) + double(dy) * double(dy)));
}

double PointDistanceD(double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    return std::sqrt(dx * dx + dy * dy);
}

double Square(double x) {
    return x * x;
}

int32_t SideOfLine(const AppPoint& a, const AppPoint& b, const AppPoint& p) {
    // The answer is 1 left of the direction a to b, -1 right of it and 0 on the line. If a equals
    // b this branch treats them as a horizontal line toward larger x.
    if (a.y == b.y) {
        if (p.y == a.y) {
            return 0;
        }
        const bool towardSmallerX = b.x < a.x;
        if (p.y < a.y) {
            return towardSmallerX ? 1 : -1;
        }
        return towardSmallerX ? -1 : 1;
    }
    if (a.x == b.x) {
        if (p.x == a.x) {
            return 0;
        }
        const bool towardSmallerY = b.y < a.y;
        if (p.x > a.x) {
            return towardSmallerY ? 1 : -1;
        }
        return towardSmallerY ? -1 : 1;
    }
    // Both products of the cross product are compared in 128 bits, so 0 means exactly on the line
    // however far apart the points are.
    const Wide lhs = (Wide{p.y} - a.y) * (Wide{b.x} - a.x);
    const Wide rhs = (Wide{b.y} - a.y) * (Wide{p.x} - a.x);
    return lhs > rhs ? 1 : (lhs == rhs ? 0 : -1);
}

bool SegmentsIntersect(const AppPoint& p1, const AppPoint& p2, const AppPoint& q1,
                       const AppPoint& q2) {
    const GenRect box(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x),
                      std::max(p1.y, p2.y));
    // This test is needed for collinear segments that lie apart: every side test below would
    // answer 0 and report a meeting. Such a second segment lies wholly beyond one side of the
    // first one's box.
    if ((RectOutcode(q1.x, q1.y, box) & RectOutcode(q2.x, q2.y, box)) != 0) {
        return false;
    }
    const int32_t s1 = SideOfLine(p1, p2, q1);
    // Both ends strictly on one side rule out a meeting. A 0 puts an end on the line, so the
    // decision passes to the other segment's test.
    if (s1 != 0 && s1 == SideOfLine(p1, p2, q2)) {
        return false;
    }
    const int32_t s2 = SideOfLine(q1, q2, p1);
    return !(s2 != 0 && s2 == SideOfLine(q1, q2, p2));
}

double CrossProduct(const AppPoint& u, const AppPoint& w) {
    ZASSERT(!(u.x == 0 && u.y == 0) && !(w.x == 0 && w.y == 0));
    return double(u.x) * w.y - double(u.y) * w.x;
}

AppPoint ArcCentre(AppPoint& centre, const AppPoint& p1, const AppPoint& p2, int16_t sweep) {
    ZASSERT(sweep != 0);
    ZASSERT(sweep <= 3600 && sweep >= -3600);
    const int32_t magnitude = sweep < 0 ? -int32_t{sweep} : sweep;
    // A full turn or two equal points leave the centre undetermined, so p1 is stored as the
    // answer.
    if (sweep == 0 || magnitude >= 3600 || p1 == p2) {
        centre = p1;
        return centre;
    }
    if (magnitude == 1800) {
        centre = AppPoint(Clamp32((int64_t{p1.x} + p2.x) / 2), Clamp32((int64_t{p1.y} + p2.y) / 2));
        return centre;
    }
    int32_t e = magnitude;
    bool inOrder = sweep > 0;
    // An arc of more than half a turn has the same centre as its complement drawn the other way:
    // 2700 from p1 to p2 becomes 900 from p2 to p1. From here on e is below 1800 and first to
    // second runs counterclockwise.
    if (e > 1800) {
        inOrder = !inOrder;
        e = 3600 - e;
    }
    const AppPoint& first = inOrder ? p1 : p2;
    const AppPoint& second = inOrder ? p2 : p1;
    const double chordX = double(second.x) - first.x;
    const double chordY = double(second.y) - first.y;
    // The chord's right-hand normal points from the centre to the chord's middle; turning it back
    // by half the sweep gives the direction from the centre to the first point. For (10, 0) to (0,
    // 10) with e = 900 that is 45 - 45 = 0 degrees.
    double a = AngleRad(-chordX, chordY) - e * std::numbers::pi / 3600.0;
    if (a < 0.0) {
        a += kTwoPi;
    }
    const int32_t k = static_cast<int32_t>(RoundHalfAway(a * 1800.0 / std::numbers::pi));
    DVector hit;
    // The centre is where the line through the first point at angle k meets the line through the
    // second at k + e. In the example these are the x axis and the y axis, which meet at (0, 0).
    if (LinesIntersectD({double(first.x), double(first.y)}, UnitVectorTenths(k),
                        {double(second.x), double(second.y)}, UnitVectorTenths((e + k) % 3600),
                        hit)) {
        centre = AppPoint(RoundToCoord(hit.x), RoundToCoord(hit.y));
    } else {
        // Directions that LinesIntersectD treats as parallel give no meeting point, and the middle
        // of the chord stands in.
        centre = AppPoint(Clamp32((int64_t{p1.x} + p2.x) / 2), Clamp32((int64_t{p1.y} + p2.y) / 2));
    }
    return centre;
}

bool IsOnArc(const AppPoint& centre, const AppPoint& start, const AppPoint& end, const AppPoint& p,
             double tolerance) {
    const int32_t radius = PointDistance(centre, start);
    // The comparison is strict, so a tolerance of 0 accepts nothing. Both distances are already
    // rounded to whole units.
    if (!(std::fabs(double(PointDistance(centre, p)) - radius) < tolerance)) {
        return false;
    }
    return InAngularRange(centre, start, end, p);
}

bool IsInArcSector(const AppPoint& centre, const AppPoint& start, const AppPoint& end,
                   const AppPoint& p) {
    // A point at the radius itself is not in the sector, while the two bounding directions are
    // included by InAngularRange.
    if (!(PointDistance(centre, p) < PointDistance(centre, start))) {
        return false;
    }
    return InAngularRange(centre, start, end, p);
}

int32_t CircleSegmentIntersection(const AppPoint& c, double r, const AppPoint& p1,
                                  const AppPoint& p2, AppPoint& out1, AppPoint& out2) {
    // The circle's centre becomes the origin here; back() adds it again to the points found.
    const double px = double(p1.x) - c.x, py = double(p1.y) - c.y;
    const double dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y;
    const double g = dx * dx + dy * dy;
    // A one-point segment has no direction and would make the quadratic's leading term 0. It
    // counts as a meeting when its rounded distance equals the truncated radius.
    if (g == 0.0) {
        if (PointDistance(c, p1) == std::trunc(r)) {
            out1 = p1;
            return 1;
        }
        return 0;
    }
    const double b = 2.0 * (px * dx + py * dy);
    const double cc = px * px + py * py - r * r;
    // The segment is p1 + t * d, and putting it into the circle's equation gives g * t^2 + b * t +
    // cc = 0. For radius 5 about the origin and (-10, 0)-(10, 0), g = 400, b = -400 and cc = 75,
    // so disc is 40000 and t is 0.75 and 0.25, giving x = 5 and x = -5.
    const double disc = b * b - 4.0 * g * cc;
    if (!(disc >= 0.0)) {
        return 0;
    }
    const double minX = std::min(px, px + dx), maxX = std::max(px, px + dx);
    const double minY = std::min(py, py + dy), maxY = std::max(py, py + dy);
    auto within = [&](double x, double y, double grow) {
        return x >= minX - grow && x <= maxX + grow && y >= minY - grow && y <= maxY + grow;
    };
    auto place = [&](double t) {
        return AppPoint(TruncToCoord(px + t * dx), TruncToCoord(py + t * dy));
    };
    auto back = [&](const AppPoint& q) {
        return AppPoint(Clamp32(int64_t{q.x} + c.x), Clamp32(int64_t{q.y} + c.y));
    };
    if (disc == 0.0) {
        // A tangent has the single root -b / (2g). Its point must lie within the segment's box
        // with no allowance.
        const AppPoint q = place(-b / (2.0 * g));
        if (within(q.x, q.y, 0.0)) {
            out1 = back(q);
            return 1;
        }
        return 0;
    }
    const double root = std::sqrt(disc);
    const AppPoint q1 = place((root - b) / (2.0 * g));
    const AppPoint q2 = place((-b - root) / (2.0 * g));
    // With two roots a point up to 25 units outside the segment's box is still accepted, so a
    // returned point may lie a little beyond an end.
    const bool first = within(q1.x, q1.y, 25.0);
    const bool second = within(q2.x, q2.y, 25.0);
    int32_t count = 0;
    if (first) {
        out1 = back(q1);
        count = 1;
    }
    if (second) {
        // A lone second point goes first, so that the count names the filled outputs.
        (first ? out2 : out1) = back(q2);
        ++count;
    }
    return count;
}

int32_t CircleCircleIntersection(const AppPoint& centre1, double radius1, const AppPoint& centre2,
                                 double radius2, AppPoint& out1, AppPoint& out2) {
    // Ordering the centres by x makes the outputs the same whichever circle is passed first, as
    // long as the two x values differ.
    const bool swap = centre2.x < centre1.x;
    const AppPoint& c1 = swap ? centre2 : centre1;
    const AppPoint& c2 = swap ? centre1 : centre2;
    const double r1 = swap ? radius2 : radius1;
    const double r2 = swap ? radius1 : radius2;
    // The rounded distance serves the comparisons below, so circles with whole radii can meet the
    // equality tests for touching; the direction comes from the unrounded len.
    const double d = PointDistance(c1, c2);
    // The local frame runs along the exact centre line (x toward the second centre).
    const double lx = double(c2.x) - c1.x, ly = double(c2.y) - c1.y;
    const double len = std::hypot(lx, ly);
    // Concentric circles have no centre line, so the x axis is used.
    const double ux = len > 0.0 ? lx / len : 1.0;
    const double uy = len > 0.0 ? ly / len : 0.0;
    auto place = [&](double l, double m) {
        // l runs along the centre line from c1 and m to its left, turned counterclockwise.
        return AppPoint(RoundToCoord(c1.x + l * ux - m * uy), RoundToCoord(c1.y + l * uy + m * ux));
    };
    const double sum = r1 + r2;
    if (sum == d) {
        out1 = place(std::trunc(r1), 0.0);
        return 1;
    }
    if (sum < d) {
        return 0;
    }
    // One circle lies wholly inside the other. With d = 0 unequal radii leave here and equal ones
    // in the next test, so the division by 2 * d further down does not meet 0.
    if (r1 > r2 + d || r2 > r1 + d) {
        return 0;
    }
    if (r1 == r2 + d) {
        out1 = place(r1, 0.0);
        return 1;
    }
    if (r2 == r1 + d) {
        out1 = place(-r1, 0.0);
        return 1;
    }
    // l is the distance from c1 to the line through both meeting points and m is half their
    // spacing. With r1 = r2 = 5 and d = 6, l is 36 / 12 = 3 and m is 4.
    const double l = (r1 * r1 + d * d - r2 * r2) / (2.0 * d);
    const double m = std::sqrt(std::fabs(r1 * r1 - l * l));
    out1 = place(l, m);
    out2 = place(l, -m);
    return 2;
}

bool ArcSegmentIntersects(const AppPoint& centre, const AppPoint& start, const AppPoint& end,
                          const AppPoint& p1, const AppPoint& p2, double tolerance) {
    GenRect box;
    ArcOfPoints(centre, start, end).GetBounds(box);
    // A quick rejection by boxes before the circle is solved; touching boxes go on to the exact
    // steps.
    if (!(std::max(p1.x, p2.x) >= box.left && std::min(p1.x, p2.x) <= box.right &&
          std::max(p1.y, p2.y) >= box.bottom && std::min(p1.y, p2.y) <= box.top)) {
        return false;
    }
    const double r = PointDistanceD(centre.x, centre.y, start.x, start.y);
    AppPoint q1, q2;
    const int32_t n = CircleSegmentIntersection(centre, r, p1, p2, q1, q2);
    if (n == 0) {
        return false;
    }
    // The second point has been set only when the count is 2, so the count is checked before q2 is
    // read.
    return IsOnArc(centre, start, end, q1, tolerance) ||
           (n == 2 && IsOnArc(centre, start, end, q2, tolerance));
}

int32_t ArcSegmentIntersection(const AppPoint& centre, const AppPoint& start, const AppPoint& end,
                               const AppPoint& p1, const AppPoint& p2, double tolerance,
                               AppPoint& out1, AppPoint& out2) {
    const double r = PointDistanceD(centre.x, centre.y, start.x, start.y);
    int32_t n = CircleSegmentIntersection(centre, r, p1, p2, out1, out2);
    // The segment may just miss the nominal circle, so the search is repeated with the radius
    // grown and then shrunk by the tolerance. IsOnArc still measures the result against the
    // nominal radius.
    if (n == 0) {
        n = CircleSegmentIntersection(centre, r + tolerance, p1, p2, out1, out2);
    }
    if (n == 0) {
        n = CircleSegmentIntersection(centre, r - tolerance, p1, p2, out1, out2);
    }
    // The original count is kept because n drops when the first point is rejected, and the second
    // must still be tested. The points keep their places and a rejected one becomes (0, 0), so
    // with a count of 1 the meeting point can be in either output.
    const int32_t found = n;
    if (found >= 1 && !IsOnArc(centre, start, end, out1, tolerance)) {
        out1 = AppPoint(0, 0);
        --n;
    }
    if (found == 2 && !IsOnArc(centre, start, end, out2, tolerance)) {
        out2 = AppPoint(0, 0);
        --n;
    }
    return n;
}

bool ArcArcIntersectionWidths(const ArcPoints& arc1, const ArcPoints& arc2, int32_t width1,
                              int32_t width2) {
    const double h1 = width1 / 2.0;
    const double h2 = width2 / 2.0;
    const double r1 = PointDistance(arc1.centre, arc1.start);
    const double r2 = PointDistance(arc2.centre, arc2.start);
    // Points on the circles grown (or shrunk) by half the widths lie that far off the centre
    // lines; the on-arc tests accept them with the rounding slack on top.
    auto meets = [&](double ra, double rb) {
        AppPoint q[2];
        const int32_t n = CircleCircleIntersection(arc1.centre, ra, arc2.centre, rb, q[0], q[1]);
        for (int32_t i = 0; i < n; ++i) {
            if (IsOnArc(arc1.centre, arc1.start, arc1.end, q[i], h1 + kOnArcSlack) &&
                IsOnArc(arc2.centre, arc2.start, arc2.end, q[i], h2 + kOnArcSlack)) {
                return true;
            }
        }
        return false;
    };
    // Only the outer edges and then the inner edges are paired with each other.
    if (meets(r1 + h1, r2 + h2)) {
        return true;
    }
    // With both widths 0 the shrunk radii equal the grown ones, so a second pass would repeat the
    // first.
    if (width1 > 0 || width2 > 0) {
        return meets(r1 - h1, r2 - h2);
    }
    return false;
}

int32_t ArcArcIntersection(const ArcPoints& arc1, const ArcPoints& arc2, AppPoint& out1,
                           AppPoint& out2) {
    const int32_t found =
        CircleCircleIntersection(arc1.centre, PointDistance(arc1.centre, arc1.start), arc2.centre,
                                 PointDistance(arc2.centre, arc2.start), out1, out2);
    if (found == 0) {
        return 0;
    }
    auto onBoth = [&](const AppPoint& p) {
        return IsOnArc(arc1.centre, arc1.start, arc1.end, p, kOnArcSlack) &&
               IsOnArc(arc2.centre, arc2.start, arc2.end, p, kOnArcSlack);
    };
    int32_t n = found;
    if (!onBoth(out1)) {
        out1 = AppPoint(0, 0);
        --n;
    }
    // The second point is tested whatever became of the first, so no point off the arcs is
    // ever counted.
    if (found == 2 && !onBoth(out2)) {
        out2 = AppPoint(0, 0);
        --n;
    }
    return n;
}

void ArcEndLine(const GenArc& arc, bool atEnd, int32_t length, GenLine& out) {
    ZASSERT(arc.radius > 0);
    ZASSERT(length > 0);
    const AppPoint q = atEnd ? arc.EndPoint() : arc.StartPoint();
    double tx = 0.0, ty = 0.0;
    if (arc.radius > 0) {
        // The tangent is the radius vector turned a quarter counterclockwise and scaled from the
        // radius to the wanted length. Radius vector (10, 0) with length 5 gives (0, 5).
        const double scale = double(length) / arc.radius;
        tx = -(double(q.y) - arc.cy) * scale;
        ty = (double(q.x) - arc.cx) * scale;
    }
    const int64_t rx = RoundToCoord(tx), ry = RoundToCoord(ty);
    // The line leaves the arc at its end and arrives at its start, so in both cases it runs on in
    // the arc's counterclockwise direction.
    if (atEnd) {
        out.Set(q, AppPoint(Clamp32(q.x + rx), Clamp32(q.y + ry)), 1);
    } else {
        out.Set(AppPoint(Clamp32(q.x - rx), Clamp32(q.y - ry)), q, 1);
    }
}

int32_t ClassifySegments(const AppPoint& a0, const AppPoint& a1, const AppPoint& b0,
                         const AppPoint& b1) {
    // The answers are 0 apart, 1 a true crossing inside both segments, 2 touching and 3 collinear
    // with a shared stretch.
    if (!BoxesOverlap(a0, a1, b0, b1)) {
        return 0;
    }
    const int32_t o1 = Orientation(b0, b1, a0);
    const int32_t o2 = Orientation(b0, b1, a1);
    const int32_t o3 = Orientation(a0, a1, b0);
    const int32_t o4 = Orientation(a0, a1, b1);
    if (o1 != 0 && o2 != 0 && o3 != 0 && o4 != 0) {
        return (o1 != o2 && o3 != o4) ? 1 : 0;
    }
    // Some end lies on the other segment's line, but the segments are not collinear. They touch
    // only if neither segment has both ends strictly on one side of the other.
    if (o1 != 0 || o2 != 0 || o3 != 0 || o4 != 0) {
        return (o1 * o2 <= 0 && o3 * o4 <= 0) ? 2 : 0;
    }
    // All four points are collinear from here on. The total extent is compared with the sum of the
    // lengths: 0..10 and 5..15 span 15 against 20, an overlap, while 0..10 and 10..20 span 20
    // against 20, a touch.
    auto extent = [](int32_t p, int32_t q, int32_t r, int32_t s) {
        return int64_t{std::max({p, q, r, s})} - std::min({p, q, r, s});
    };
    auto span = [](int32_t p, int32_t q) { return std::llabs(int64_t{p} - q); };
    int64_t all;
    int64_t sum;
    if (a0.x == a1.x) {
        all = extent(a0.y, a1.y, b0.y, b1.y);
        sum = span(a0.y, a1.y) + span(b0.y, b1.y);
    } else if (a0.y == a1.y) {
        all = extent(a0.x, a1.x, b0.x, b1.x);
        sum = span(a0.x, a1.x) + span(b0.x, b1.x);
    } else {
        all = extent(a0.x, a1.x, b0.x, b1.x) + extent(a0.y, a1.y, b0.y, b1.y);
        sum = span(a0.x, a1.x) + span(b0.x, b1.x) + span(a0.y, a1.y) + span(b0.y, b1.y);
    }
    return all < sum ? 3 : (all == sum ? 2 : 0);
}

AppPoint LineIntersectionPoint(const AppPoint& a0, const AppPoint& a1, const AppPoint& b0,
                               const AppPoint& b1, AppPoint& out) {
    const Wide ax = Wide{a1.x} - a0.x, ay = Wide{a1.y} - a0.y;
    const Wide sx = Wide{b0.x} - a0.x, sy = Wide{b0.y} - a0.y;
    const Wide tx = Wide{b1.x} - a0.x, ty = Wide{b1.y} - a0.y;
    // All points are taken relative to a0. den is the cross product of the two directions, so 0
    // means parallel, and num / den is the position along a0-a1. The lines are unbounded, so the
    // result may lie beyond the ends.
    const Wide den = ax * (ty - sy) - ay * (tx - sx);
    if (den != 0) {
        const Wide num = sx * ty - sy * tx;
        const long double t = static_cast<long double>(num) / static_cast<long double>(den);
        out = AppPoint(RoundToCoord(double(a0.x + static_cast<long double>(ax) * t)),
                       RoundToCoord(double(a0.y + static_cast<long double>(ay) * t)));
        return out;
    }
    const bool bHasA0 = b0 == a0 || b1 == a0;
    const bool bHasA1 = b0 == a1 || b1 == a1;
    // Parallel lines have no single meeting point, so an end shared by both segments is chosen. On
    // a common vertical or horizontal line a1 wins if b ends there, otherwise a0 is taken.
    if (b0.x == a0.x && b1.x == a0.x) {
        out = (b0.y == a1.y || b1.y == a1.y) ? a1 : a0;
    } else if (b0.y == a0.y && b1.y == a0.y) {
        out = (b0.x == a1.x || b1.x == a1.x) ? a1 : a0;
    } else if (bHasA0) {
        out = a0;
    } else if (bHasA1) {
        out = a1;
    } else {
        ZASSERT_FAILED();
        out = a0;
    }
    return out;
}

int32_t LineIntersectionCode(const AppPoint& a0, const AppPoint& a1, const AppPoint& b0,
                             const AppPoint& b1, DVector& out) {
    const Wide ax = Wide{a1.x} - a0.x, ay = Wide{a1.y} - a0.y;
    const Wide sx = Wide{b0.x} - a0.x, sy = Wide{b0.y} - a0.y;
    const Wide tx = Wide{b1.x} - a0.x, ty = Wide{b1.y} - a0.y;
    const Wide den = ax * (ty - sy) - ay * (tx - sx);
    int32_t code = 0;
    // The code collects where the meeting point P falls: 1 at b0, 2 at b1, 4 at a0 and 8 at a1. An
    // end shared by a1 and b0 gives 9, and 0 means P is on no end.
    if (den != 0) {
        // P = a1' * num / den, compared exactly as den-scaled products.
        const Wide num = sx * ty - sy * tx;
        if (ax * num == sx * den && ay * num == sy * den) {
            code |= 1;
        }
        if (ax * num == tx * den && ay * num == ty * den) {
            code |= 2;
        }
        if (num == 0) {
            code |= 4;
        }
        if (num == den) {
            code |= 8;
        }
        const long double t = static_cast<long double>(num) / static_cast<long double>(den);
        out = {double(static_cast<long double>(ax) * t), double(static_cast<long double>(ay) * t)};
    } else {
        // For parallel segments P is the shared end, relative to a0; (0, 0) therefore stands for
        // a0 itself.
        Wide px = 0, py = 0;
        if (sx == 0 && tx == 0) {
            if (sy == ay || ty == ay) {
                py = ay;
            }
        } else if (sy == 0 && ty == 0) {
            if (sx == ax || tx == ax) {
                px = ax;
            }
        } else if ((sx == 0 && sy == 0) || (tx == 0 && ty == 0)) {
            // P stays a0.
        } else if ((sx == ax && sy == ay) || (tx == ax && ty == ay)) {
            px = ax;
            py = ay;
        } else {
            ZASSERT_FAILED();
        }
        if (px == sx && py == sy) {
            code |= 1;
        }
        if (px == tx && py == ty) {
            code |= 2;
        }
        if (px == 0 && py == 0) {
            code |= 4;
        }
        if (px == ax && py == ay) {
            code |= 8;
        }
        out = {double(px), double(py)};
    }
    // P was computed relative to a0 and is moved back. When it falls on an end, the switch below
    // replaces it with that end's exact coordinates, so that later angle comparisons from P see no
    // rounding error.
    out.x += a0.x;
    out.y += a0.y;
    switch (code) {
        case 1:
        case 5:
        case 9:
            out = {double(b0.x), double(b0.y)};
            break;
        case 2:
        case 6:
        case 10:
            out = {double(b1.x), double(b1.y)};
            break;
        case 4:
            out = {double(a0.x), double(a0.y)};
            break;
        case 8:
            out = {double(a1.x), double(a1.y)};
            break;
        default:
            break;
    }
    return code;
}

int32_t ClassifyCrossing(const AppPoint& a0, const AppPoint& a1, const AppPoint& b0,
                         const AppPoint& b1, const AppPoint& aPrev, const AppPoint& aNext,
                         const AppPoint& bPrev, const AppPoint& bNext, AppPoint& out) {
    DVector p;
    const int32_t code = LineIntersectionCode(a0, a1, b0, b1, p);
    // These codes put P on both ends of one segment, which then has no length and no direction.
    // out is left unset whenever the answer is -1.
    if (code == 3 || code == 7 || code >= 11) {
        return -1;
    }
    const bool atA0 = code == 4 || code == 5 || code == 6;
    const bool atA1 = code == 8 || code == 9 || code == 10;
    const bool atB0 = code == 1 || code == 5 || code == 9;
    const bool atB1 = code == 2 || code == 6 || code == 10;
    auto armAngle = [&](const AppPoint& q) { return AngleRad(q.y - p.y, q.x - p.x); };
    // At P itself an end has no direction. When the crossing falls on a joint, the neighbouring
    // point of the path supplies the arm instead.
    const double base = armAngle(atA0 ? aPrev : a0);
    // Angles are measured counterclockwise from the arm on which a arrives, so that arm is always
    // at 0 and the result does not depend on how the drawing is turned.
    auto relative = [&](const AppPoint& q) {
        double g = armAngle(q) - base;
        if (g < 0.0) {
            g += kTwoPi;
        }
        return g;
    };
    // The labels name the other three arms: 0 where a leaves, 1 where b arrives and 2 where b
    // leaves. They travel with their angles through the sort.
    int32_t s[3] = {0, 1, 2};
    double g[3] = {relative(atA1 ? aNext : a1), relative(atB0 ? bPrev : b0),
                   relative(atB1 ? bNext : b1)};
    // Two passes over neighbouring pairs are enough to sort three values.
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (int32_t i = 0; i < 2; ++i) {
            if (g[i] > g[i + 1]) {
                std::swap(g[i], g[i + 1]);
                std::swap(s[i], s[i + 1]);
            }
        }
    }
    // One arm lies on a's arrival and the other two share a direction. Code 7 marks the paths as
    // running together, in the first place for the same sense and in the second for the opposite.
    // If a itself turns back, there is no answer.
    if (g[0] == 0.0 && g[1] == g[2]) {
        if (s[0] == 1 && (s[1] == 0 || s[1] == 2)) {
            s[0] = 7, s[1] = 0, s[2] = 0;
        } else if (s[0] == 2 && (s[1] == 0 || s[1] == 1)) {
            s[0] = 0, s[1] = 7, s[2] = 0;
        } else {
            return -1;
        }
    } else if (g[0] == 0.0) {
        if (s[0] == 1) {
            s[0] = 3;
        } else if (s[0] == 2) {
            s[0] = 4;
        }
    } else if (g[0] == g[1]) {
        if (s[1] == 1 || s[0] == 1) {
            s[0] = 5, s[1] = 0;
        } else if (s[1] == 2 || s[0] == 2) {
            s[0] = 6, s[1] = 0;
        }
    } else if (g[1] == g[2]) {
        if (s[1] == 1 || s[2] == 1) {
            s[1] = 5, s[2] = 0;
        } else if (s[1] == 2 || s[2] == 2) {
            s[1] = 6, s[2] = 0;
        }
    }
    out = AppPoint(RoundToCoord(p.x), RoundToCoord(p.y));
    // The three labels are packed as base-8 digits, the smallest angle lowest. The order b
    // arrives, a leaves, b leaves is 1, 0, 2 and gives 1 + 0 + 128 = 129.
    return s[0] + 8 * s[1] + 64 * s[2];
}

bool SegmentMeetsRect(const AppPoint& a, const AppPoint& b, const GenRect& rect) {
    double ax = a.x, ay = a.y, bx = b.x, by = b.y;
    // Halving in doubles reaches an end point within a few thousand steps at most.
    for (int32_t step = 0; step < 4096; ++step) {
        const int32_t oa = RectOutcodeD(ax, ay, rect);
        const int32_t ob = RectOutcodeD(bx, by, rect);
        // An end with outcode 0 is in the rectangle or on its edge, so touching counts as meeting.
        if (oa == 0 || ob == 0) {
            return true;
        }
        if ((oa & ob) != 0) {
            return false;
        }
        const double mx = (ax + bx) / 2.0, my = (ay + by) / 2.0;
        // The middle has rounded to one of the ends, so the segment cannot be halved any further.
        if ((mx == ax && my == ay) || (mx == bx && my == by)) {
            return false;
        }
        // If the middle shares an outer side with a, the half from a to the middle lies wholly
        // beyond that side and is dropped. Otherwise each outer side of the middle is one of b's,
        // so the other half can go. A middle inside the rectangle is recognised in the next round.
        if ((RectOutcodeD(mx, my, rect) & oa) != 0) {
            ax = mx, ay = my;
        } else {
            bx = mx, by = my;
        }
    }
    return false;
}

int32_t SectorTest(const AppPoint& o, const AppPoint& a, const AppPoint& b, const AppPoint& c) {
    // The answers are -1 for a sector that is not defined, 2 for a point on either bounding ray or
    // at the apex, 1 inside the counterclockwise turn from a to b and 0 outside.
    if (a == o || b == o || a == b) {
        return -1;
    }
    if (c == o) {
        return 2;
    }
    auto angle = [&](const AppPoint& q) { return AngleRad(double(q.y) - o.y, double(q.x) - o.x); };
    const double aa = angle(a), ab = angle(b), ac = angle(c);
    if (aa == ab) {
        return -1;
    }
    if (ac == aa || ac == ab) {
        return 2;
    }
    auto rel = [&](double x) {
        double r = x - aa;
        if (r < 0.0) {
            r += kTwoPi;
        }
        return r;
    };
    // Measuring from a's ray handles sectors across the zero direction: with a at 350 degrees, b
    // at 10 and c at 0, the comparison is 10 < 20, which is inside.
    return rel(ac) < rel(ab) ? 1 : 0;
}

bool IsNearSegment(const AppPoint& a, const AppPoint& b, const AppPoint& p, int32_t tolerance) {
    // The tolerance is widened so that adding it to a coordinate near the int32 limits cannot
    // overflow.
    const int64_t t = tolerance;
    if (p.x < std::min(a.x, b.x) - t || p.x > std::max(a.x, b.x) + t ||
        p.y < std::min(a.y, b.y) - t || p.y > std::max(a.y, b.y) + t) {
        return false;
    }
    return PointSegmentDistance(p.x, p.y, a.x, a.y, b.x, b.y) <= double(tolerance);
}

bool ProjectOntoSegment(const AppPoint& a, const AppPoint& b, const AppPoint& p, AppPoint& foot,
                        double& distance) {
    // Both outputs are set before any test, so a false answer leaves (-1, -1) and -1 in them.
    foot = AppPoint(-1, -1);
    distance = -1.0;
    // Equal ends would give VectorProject a zero vector to divide by.
    if (a == b) {
        return false;
    }
    const DVector v = VectorBetween(a, b);
    const DVector w = VectorBetween(a, p);
    const Projection pr = VectorProject(w, v);
    const double lv = VectorLength(v);
    const double lj = VectorLength(pr.projection);
    const double lvj = VectorLength(VectorAdd(v, pr.projection));
    // The place of the foot is judged by lengths alone. A projection longer than v ends beyond b;
    // one that points backward makes the sum shorter than v. With v = (10, 0) and projection (-3,
    // 0), the sum has length 7 and the foot is refused.
    if (lj > lv || lvj < lv || lvj < lj) {
        return false;
    }
    foot = PointPlusVector(a, pr.projection);
    distance = pr.rejectionLength;
    return true;
}

bool LinesIntersectD(const DVector& p, const DVector& d1, const DVector& q, const DVector& d2,
                     DVector& out) {
    // A direction with almost no x part has no usable slope, so such lines are handled by their
    // fixed x.
    const bool v1 = std::fabs(d1.x) < 1e-10;
    const bool v2 = std::fabs(d2.x) < 1e-10;
    if (v1 && v2) {
        return false;
    }
    if (v1) {
        const double m2 = d2.y / d2.x;
        out = {p.x, q.y + m2 * (p.x - q.x)};
        return true;
    }
    if (v2) {
        const double m1 = d1.y / d1.x;
        out = {q.x, p.y + m1 * (q.x - p.x)};
        return true;
    }
    const double m1 = d1.y / d1.x;
    const double m2 = d2.y / d2.x;
    // Equal slopes mean parallel, and coincident lines are refused here as well. out is left
    // untouched on a false answer.
    if (m1 == m2) {
        return false;
    }
    // This equates the two slope forms of y. The line of slope 1 through (0, 0) and the one of
    // slope -1 through (4, 0) give x = 4 / 2 = 2, and y = 2.
    const double x = (q.y - p.y + m1 * p.x - m2 * q.x) / (m1 - m2);
    out = {x, p.y + m1 * (x - p.x)};
    return true;
}

DVector VectorBetween(const AppPoint& a, const AppPoint& b) {
    return {double(b.x) - a.x, double(b.y) - a.y};
}

AppPoint PointPlusVector(const AppPoint& origin, const DVector& v) {
    // Each component is rounded on its own before it is added, and the sum is formed in 64 bits.
    return AppPoint(Clamp32(int64_t{origin.x} + RoundToCoord(v.x)),
                    Clamp32(int64_t{origin.y} + RoundToCoord(v.y)));
}

DVector VectorSub(const DVector& a, const DVector& b) {
    return {a.x - b.x, a.y - b.y};
}

DVector VectorAdd(const DVector& a, const DVector& b) {
    return {a.x + b.x, a.y + b.y};
}

DVector VectorScale(const DVector& v, double factor) {
    // A zero factor gives plain zeros even for an infinite component, where the product would be
    // NaN.
    if (factor == 0.0) {
        return {0.0, 0.0};
    }
    return {v.x * factor, v.y * factor};
}

double VectorLength2(const DVector& v) {
    return v.x * v.x + v.y * v.y;
}

double VectorLength(const DVector& v) {
    return std::sqrt(VectorLength2(v));
}

DVector VectorNormalize(const DVector& v) {
    // The vector must not be zero, as its length is the divisor.
    const double len = VectorLength(v);
    return {v.x / len, v.y / len};
}

double VectorDot(const DVector& a, const DVector& b) {
    return a.x * b.x + a.y * b.y;
}

DVector VectorPerp(const DVector& v, bool ccw) {
    return ccw ? DVector{-v.y, v.x} : DVector{v.y, -v.x};
}

Projection VectorProject(const DVector& v, const DVector& w) {
    Projection r;
    // v is split along w, which must not be zero. For v = (3, 4) and w = (10, 0), s is 30 / 100 =
    // 0.3, so the projection is (3, 0) and the rejection (0, 4), with lengths 3 and 4.
    const double s = VectorDot(v, w) / VectorDot(w, w);
    r.projection = VectorScale(w, s);
    r.rejection = VectorSub(v, r.projection);
    r.projectionLength = VectorLength(r.projection);
    r.rejectionLength = VectorLength(r.rejection);
    return r;
}

DVector UnitVectorTenths(int32_t angle) {
    // An angle of 900 gives a cosine that is tiny but not exactly 0; the 1e-10 limit in
    // LinesIntersectD still takes such a direction as vertical.
    const double a = angle * std::numbers::pi / 1800.0;
    return {std::cos(a), std::sin(a)};
}

DVector UnitVector(double angle) {
    return {std::cos(angle), std::sin(angle)};
}
