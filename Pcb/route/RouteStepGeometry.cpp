// Sectors, legs, Ctrl constraints and the arc of a route step.
#include "Pcb/route/RouteStepGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "gen/GenMath.h"
#include "gen/GeometricUtils.h"

namespace RouteStepGeometry {

namespace {

int32_t Abs(int32_t v) {
    return v < 0 ? -v : v;
}

AppPoint Rounded(double x, double y) {
    return AppPoint(RoundToCoord(x), RoundToCoord(y));
}

// The unit vector of an angle; on the eight octilinear directions exactly (1, 0), (1, 1) and
// so on, so that 45-degree lines meet where integer arithmetic puts them.
void Direction(int32_t tenths, bool octilinear, double& x, double& y) {
    // The second remainder brings negative angles into 0 to 3599: -450 becomes 3150.
    tenths = ((tenths % 3600) + 3600) % 3600;
    if (octilinear) {
        static const int kX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
        static const int kY[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        // Adding half an octant rounds to the nearest direction: 225 to 674 give code 1, and 3375
        // gives 8, which the remainder wraps to 0. The diagonal entries are longer than 1, so a
        // caller that measures along them has to normalise first.
        const int32_t code = ((tenths + 225) / 450) % 8;
        x = kX[code];
        y = kY[code];
        return;
    }
    const double a = tenths * std::numbers::pi / 1800.0;
    x = std::cos(a);
    y = std::sin(a);
}

// The point where the line through p along (ux, uy) meets the line through q along (vx, vy).
bool Intersect(const AppPoint& p, double ux, double uy, const AppPoint& q, double vx, double vy,
               double& x, double& y) {
    const double det = ux * vy - uy * vx;
    if (std::fabs(det) < 1e-12) {
        return false;
    }
    // The coordinate differences are taken in double, so far-apart points cannot overflow. The
    // lengths of the two vectors cancel out of the meeting point, which is why the unnormalised
    // diagonals of Direction serve here.
    const double t = ((double(q.x) - p.x) * vy - (double(q.y) - p.y) * vx) / det;
    x = p.x + t * ux;
    y = p.y + t * uy;
    return true;
}

}  // namespace

int32_t SectorOf(int32_t routeMode, int32_t dx, int32_t dy) {
    if (routeMode != kDiagonal && routeMode != kOrthogonal) {
        return 0;
    }
    const double angle = AngleRad(double(dy), double(dx));
    const double span = routeMode == kDiagonal ? std::numbers::pi / 4.0 : std::numbers::pi / 2.0;
    const int32_t count = routeMode == kDiagonal ? 8 : 4;
    // The vector (-10, 5) lies at about 2.68 radians: 2.68 / 0.785 floors to octant 3, and 2.68 /
    // 1.571 to quadrant 1. The clamp below keeps a rounded angle at the edge of the circle inside
    // the valid sectors.
    const auto sector = static_cast<int32_t>(std::floor(angle / span));
    return sector < 0 ? 0 : (sector >= count ? count - 1 : sector);
}

void UpdateSectors(int32_t routeMode, int32_t dx, int32_t dy, int32_t& sector,
                   int32_t& previousSector) {
    if (routeMode != kDiagonal && routeMode != kOrthogonal) {
        return;
    }
    const int32_t s = SectorOf(routeMode, dx, dy);
    // Moves within one sector leave previousSector alone, so the side the cursor came from
    // survives until it crosses into another sector.
    if (s == sector) {
        return;
    }
    // Neighbours differ by one round the circle: 1 or 7 in octants (7 mod 6 is 1 as well),
    // an odd number in quadrants.
    const int32_t difference = Abs(s - sector);
    const bool neighbour =
        routeMode == kDiagonal ? difference % 6 == 1 : difference % 2 == 1;
    if (neighbour) {
        previousSector = sector;
    } else {
        // A jump over a sector shows no side, so one is made from the old sector: in quadrants a
        // jump from 0 to 2 stores 1, and OrthogonalCorner then puts the horizontal leg first.
        const int32_t n = routeMode == kDiagonal ? 7 : 3;
        previousSector = (sector % n) + 1;
    }
    sector = s;
}

AppPoint ConstrainOrthogonal(const AppPoint& from, const AppPoint& to) {
    const int32_t a = AngleTenths(from, to);
    // The ties on the diagonals are settled one by one: 450 and 2250 count as horizontal, 1350 and
    // 3150 as vertical.
    const bool horizontal = a > 3150 || a <= 450 || (a > 1350 && a <= 2250);
    return horizontal ? AppPoint(to.x, from.y) : AppPoint(from.x, to.y);
}

AppPoint ConstrainDiagonal(const AppPoint& from, const AppPoint& to) {
    // The shorter offset sets the diagonal's reach, so the snapped point does not pass the cursor
    // on either axis. From (0, 0) to (100, 60) the angle is about 310 tenths, and the result is
    // (60, 60).
    const int32_t e = std::min(Abs(to.x - from.x), Abs(to.y - from.y));
    const int32_t a = AngleTenths(from, to);
    const AppPoint horizontal(to.x, from.y);
    const AppPoint vertical(from.x, to.y);
    // This window wraps through zero, hence the "or"; the later tests rely on it having taken both
    // ends of the range, which leaves 2926 to 3375 for the final return.
    if (a >= 3376 || a < 226) {
        return horizontal;
    }
    if (a <= 675) {
        return AppPoint(from.x + e, from.y + e);
    }
    if (a <= 1125) {
        return vertical;
    }
    if (a <= 1575) {
        return AppPoint(from.x - e, from.y + e);
    }
    if (a < 2026) {
        return horizontal;
    }
    if (a <= 2475) {
        return AppPoint(from.x - e, from.y - e);
    }
    if (a <= 2925) {
        return vertical;
    }
    return AppPoint(from.x + e, from.y - e);
}

bool OrthogonalCorner(const AppPoint& from, const AppPoint& to, int32_t sector,
                      int32_t previousSector, AppPoint& corner) {
    if (to.x == from.x || to.y == from.y) {
        return false;
    }
    // The cursor swung in across the x axis: the horizontal leg comes first.
    const bool horizontalFirst = (sector == 0 && previousSector == 3) ||
                                 (sector == 1 && previousSector == 2) ||
                                 (sector == 2 && previousSector == 1) ||
                                 (sector == 3 && previousSector == 0);
    corner = horizontalFirst ? AppPoint(to.x, from.y) : AppPoint(from.x, to.y);
    return true;
}

bool DiagonalCorner(const AppPoint& from, const AppPoint& to, int32_t sector,
                    int32_t previousSector, AppPoint& corner) {
    const int32_t dx = to.x - from.x;
    const int32_t dy = to.y - from.y;
    if (dx == 0 || dy == 0 || Abs(dx) == Abs(dy)) {
        return false;
    }
    // Octants paired across a diagonal: the cursor came in over the diagonal, so the 45-degree
    // leg comes first.
    const bool diagonalFirst = sector / 2 == previousSector / 2 && sector != previousSector;
    if (diagonalFirst) {
        // The 45-degree leg uses up the shorter offset and the straight leg covers the rest. For
        // (4, 10) from the origin, octant 1 reached from 0 gives the corner (4, 4).
        switch (sector) {
            case 1:
            case 5:
                corner = AppPoint(to.x, from.y + to.x - from.x);
                return true;
            case 2:
            case 6:
                corner = AppPoint(to.x, from.y + from.x - to.x);
                return true;
            case 3:
            case 7:
                corner = AppPoint(from.x + from.y - to.y, to.y);
                return true;
            default:
                corner = AppPoint(from.x + to.y - from.y, to.y);
                return true;
        }
    }
    // Here the straight leg comes first, as long as the difference of the two offsets. For (4, 10)
    // in octant 1 reached from 2 the corner is (0, 6), and the diagonal runs on to (4, 10).
    switch (sector) {
        case 1:
        case 2:
            corner = AppPoint(from.x, from.y + dy - Abs(dx));
            return true;
        case 3:
        case 4:
            corner = AppPoint(from.x - (Abs(dx) - Abs(dy)), from.y);
            return true;
        case 5:
        case 6:
            corner = AppPoint(from.x, from.y - (Abs(dy) - Abs(dx)));
            return true;
        default:
            corner = AppPoint(from.x + dx - Abs(dy), from.y);
            return true;
    }
}

int32_t ArcTurn(const AppPoint& incoming, const AppPoint& from, const AppPoint& to) {
    const double cx = double(to.x) - from.x;
    const double cy = double(to.y) - from.y;
    // Products of two coordinates can exceed 32 bits, so they are formed in double. A positive
    // cross product is a counter-clockwise turn and gives a positive result.
    const double cross = double(incoming.x) * cy - double(incoming.y) * cx;
    const double dot = double(incoming.x) * cx + double(incoming.y) * cy;
    int32_t turn =
        static_cast<int32_t>(RoundHalfAway(std::atan2(cross, dot) * 1800.0 / std::numbers::pi));
    if (turn > 900) {
        turn = 900;
    } else if (turn < -900) {
        turn = -900;
    }
    return turn;
}

int32_t ArcSweep(int32_t routeMode, int32_t turn) {
    const int32_t t = Abs(turn);
    int32_t sweep = 0;
    if (routeMode == kAnyAngle) {
        // The angle between a circle's tangent and a chord is half the arc's sweep, so a turn of
        // 300 needs a sweep of 600. With the turn clamped to 900 the sweep stays within a half
        // circle.
        sweep = 2 * t;
    } else if (routeMode == kDiagonal) {
        // Sweeps of 450, 900, 1350 and 1800 have turns of 225, 450, 675 and 900, and the limits
        // lie midway between these. A turn of 1 already gives a full step, since 0 is kept for a
        // straight segment.
        sweep = t == 0 ? 0 : (t <= 337 ? 450 : (t <= 562 ? 900 : (t <= 787 ? 1350 : 1800)));
    } else if (routeMode == kOrthogonal) {
        sweep = t == 0 ? 0 : (t <= 674 ? 900 : 1800);
    }
    return turn < 0 ? -sweep : sweep;
}

bool BuildArcStep(int32_t routeMode, const AppPoint& incoming, const AppPoint& from,
                  const AppPoint& to, ArcStep& step) {
    // After a false result the step is not usable: with a zero incoming vector it holds the
    // defaults, and when the lines fail to meet it has a sweep and an end but no centre.
    step = ArcStep();
    if (incoming.x == 0 && incoming.y == 0) {
        return false;
    }
    const int32_t turn = ArcTurn(incoming, from, to);
    step.sweep = ArcSweep(routeMode, turn);
    step.end = to;
    if (step.sweep == 0) {
        return true;
    }
    const int32_t incomingAngle = AngleTenths(AppPoint(0, 0), incoming);
    const bool octilinear = routeMode != kAnyAngle;
    // A half circle leaves in the direction opposite to the incoming one; a line through the
    // cursor that way would be parallel to the incoming line and give no corner.
    const bool halfCircle = Abs(step.sweep) == 1800;
    // A half circle ends on the perpendicular through the cursor.
    const int32_t endAngle =
        incomingAngle + (halfCircle ? (step.sweep > 0 ? 900 : -900) : step.sweep);
    double ux = 0.0;
    double uy = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    Direction(incomingAngle, octilinear, ux, uy);
    Direction(endAngle, octilinear, vx, vy);
    double cornerX = 0.0;
    double cornerY = 0.0;
    if (!Intersect(from, ux, uy, to, vx, vy, cornerX, cornerY)) {
        return false;
    }
    if (halfCircle) {
        // The end is the cursor moved back along the incoming direction until it is square to the
        // start. From (0, 0) heading along +x with the cursor at (10, 30) in mode 2, the corner is
        // (10, 0) and the end (0, 30).
        step.end = Rounded(to.x + (from.x - cornerX), to.y + (from.y - cornerY));
    } else {
        // The corner lies as far from both arc ends, so the arc meets both lines smoothly.
        const double reach = std::hypot(cornerX - from.x, cornerY - from.y);
        // With the start (0, 0), heading +x, and the cursor at (10, 8) in mode 2, the sweep is
        // 900, the corner (10, 0) and the reach 10, so the arc ends at (10, 10), beyond the
        // cursor.
        double wx = to.x - cornerX;
        double wy = to.y - cornerY;
        const double length = std::hypot(wx, wy);
        if (length > 0.0) {
            wx /= length;
            wy /= length;
        } else {
            // A cursor exactly on the corner gives no direction of its own, so the end line's is
            // used, brought to unit length.
            wx = vx / std::hypot(vx, vy);
            wy = vy / std::hypot(vx, vy);
        }
        step.end = Rounded(cornerX + reach * wx, cornerY + reach * wy);
    }
    // Rounding can put the end back on the start, and no centre is computed for such an arc;
    // otherwise the sweep, at most 1800 either way, fits the 16-bit argument.
    if (step.end != from) {
        ArcCentre(step.centre, from, step.end, static_cast<int16_t>(step.sweep));
    }
    return true;
}

}  // namespace RouteStepGeometry
