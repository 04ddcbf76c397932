// Octilinear lines, corners, grid alignment and octagon approximations of circles and arcs.
#include "cmn/geometry/Ortho45Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "cmn/geometry/ShapeUtils.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/GeometricUtils.h"

namespace {

// Represents an octilinear line as a direction code 0 to 7 plus one integer constant, and builds
// everything else on the crossing of two such lines. Points become lines through the constructors,
// IntersectLines turns lines back into points, and DoglegCorner uses it to join two arbitrary
// points with two octilinear segments. The grid functions move a line by snapping one reference
// point on it and passing the line through the result. The arc functions pick vertices from an
// octagon around the circle and then fit the two ends, with angles in tenths of a degree. The only
// state kept between calls is the installed grid source.
constexpr int32_t kStepX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
// Both tables are indexed by direction code: entry 3 is (-1, 1), north-west. A diagonal entry
// moves one unit on both axes, so its step is longer than an axis step by the square root of 2.
constexpr int32_t kStepY[8] = {0, 1, 1, 1, 0, -1, -1, -1};

bool ValidDirection(int32_t d) {
    return d >= 0 && d <= 7;
}

int32_t Mod8(int32_t v) {
    // The remainder of a negative number is negative in C++, so 8 is added before the second
    // remainder: -1 gives -1, then 7. Callers rely on this for indices such as first - 1.
    return ((v % 8) + 8) % 8;
}

bool IsVertical(int32_t d) {
    return d == kDirNorth || d == kDirSouth;
}

// Gives y for a horizontal line, x for a vertical one and the y-intercept for a diagonal. One
// operand is widened first, since the difference or sum of two int32 values can overflow 32 bits.
// An invalid code gives 0.
int64_t ConstantThrough(int32_t d, const AppPoint& p) {
    switch (d) {
        case kDirEast:
        case kDirWest:
            return p.y;
        case kDirNorth:
        case kDirSouth:
            return p.x;
        case kDirNorthEast:
        case kDirSouthWest:
            return static_cast<int64_t>(p.y) - p.x;
        case kDirNorthWest:
        case kDirSouthEast:
            return static_cast<int64_t>(p.y) + p.x;
    }
    return 0;
}

AppPoint Offset(const AppPoint& p, int64_t dx, int64_t dy) {
    // The 64-bit offsets make the sums 64-bit, so a point past the coordinate range is clamped to
    // its edge and does not wrap round.
    return AppPoint(Clamp32(p.x + dx), Clamp32(p.y + dy));
}

// A grid is needed: report its absence.
bool HaveGrid(const Ortho45Grid* grid) {
    ZASSERT(grid != nullptr);
    // The result repeats the asserted condition so that callers can return early instead of
    // dereferencing a null grid.
    return grid != nullptr;
}

AppPoint GridOrigin(const Ortho45Grid* grid) {
    if (grid == nullptr || grid->IsAbsolute()) {
        return AppPoint(0, 0);
    }
    return grid->GetOrigin();
}

GridSource* gGridSource = nullptr;

}  // namespace

GridSource* SetGridSource(GridSource* source) {
    // Handing back the old pointer lets a caller install a source for a while and then restore the
    // former one.
    GridSource* previous = gGridSource;
    gGridSource = source;
    return previous;
}

const Ortho45Grid* CurrentGrid() {
    if (gGridSource == nullptr || CurrentDesign == nullptr) {
        return nullptr;
    }
    return gGridSource->GetGrid(CurrentDesign);
}

Ortho45Line::Ortho45Line(const AppPoint& a, const AppPoint& b) {
    if (a == b || !IsOctilinear(a, b)) {
        // Leaves the member defaults in place, so IsDefined() is false and IntersectLines will
        // refuse the line.
        return;
    }
    // Exact octilinear vectors: the angle windows reduce to the signs.
    int32_t sx = (b.x > a.x) - (b.x < a.x);
    int32_t sy = (b.y > a.y) - (b.y < a.y);
    for (int32_t d = 0; d < 8; ++d) {
        if (kStepX[d] == sx && kStepY[d] == sy) {
            direction = d;
            break;
        }
    }
    // Any point of the line gives the same constant, so a serves as well as b. The order of a and
    // b matters only for the direction, and through it for SideOf.
    constant = ConstantThrough(direction, a);
}

Ortho45Line::Ortho45Line(int32_t dir, const AppPoint& through) : direction(dir) {
    if (!ValidDirection(direction)) {
        direction = kDirUndefined;
        return;
    }
    constant = ConstantThrough(direction, through);
}

void Ortho45Line::SetThroughPoint(const AppPoint& p) {
    ZASSERT(IsDefined());
    constant = ConstantThrough(direction, p);
}

int32_t Ortho45Line::SideOf(const AppPoint& p) const {
    if (!IsDefined()) {
        ZASSERT_FAILED();
        return 1;
    }
    // The side is decided exactly by the cross product with the direction. Dropping a rounded
    // perpendicular foot instead would put points half a unit off a diagonal on the line.
    const int64_t x0 = IsVertical(direction) ? constant : 0;
    const int64_t y0 = IsVertical(direction) ? 0 : constant;
    // For the north-east line with constant 0 and the point (0, 1) this is 1 * 1 - 1 * 0 = 1,
    // positive, so the point is on the left. Reversing the direction swaps the sides.
    const int64_t cross = kStepX[direction] * (p.y - y0) - kStepY[direction] * (p.x - x0);
    if (cross == 0) {
        return 2;
    }
    return cross > 0 ? 0 : 1;
}

void Ortho45Line::SnapToGrid(const Ortho45Grid* grid, bool leftSide, bool force) {
    if (!IsDefined()) {
        SetThroughPoint(AppPoint());  // reports the undefined direction
        return;
    }
    if (!HaveGrid(grid)) {
        return;
    }
    // Snapping this one point is enough: it lies on an axis through the grid origin, so one of its
    // coordinates is already aligned and the other alone says where the line runs.
    AppPoint ref = LineReferencePoint(grid, *this);
    int32_t xCode = 0;
    int32_t yCode = 0;
    // The codes translate left and right into below (1) and above (2). Left of east is up, so y
    // gets 2; left of north is towards smaller x, so x gets 1. Diagonals move by their
    // y-intercept, so they set only yCode.
    switch (direction) {
        case kDirEast:
        case kDirNorthEast:
        case kDirSouthEast:
            yCode = leftSide ? 2 : 1;
            break;
        case kDirNorth:
            xCode = leftSide ? 1 : 2;
            break;
        case kDirNorthWest:
        case kDirWest:
        case kDirSouthWest:
            yCode = leftSide ? 1 : 2;
            break;
        case kDirSouth:
            xCode = leftSide ? 2 : 1;
            break;
    }
    // A point already on the grid satisfies both "at or below" and "at or above", so without this
    // nudge a forced snap would leave the line where it is.
    if (force && grid->IsOnGrid(ref)) {
        // Off the grid line by one unit toward the chosen side, so the snap reaches the next.
        if (xCode != 0) {
            ref.x = Clamp32(static_cast<int64_t>(ref.x) + (xCode == 2 ? 1 : -1));
        } else {
            ref.y = Clamp32(static_cast<int64_t>(ref.y) + (yCode == 2 ? 1 : -1));
        }
    }
    grid->SnapPointDirectional(ref, xCode, yCode, -1);
    SetThroughPoint(ref);
}

// North and south also give 0, the same as a horizontal line, so callers must handle vertical
// lines before using the slope.
int32_t DirectionSlope(int32_t direction) {
    switch (direction) {
        case kDirEast:
        case kDirNorth:
        case kDirWest:
        case kDirSouth:
            return 0;
        case kDirNorthEast:
        case kDirSouthWest:
            return 1;
        case kDirNorthWest:
        case kDirSouthEast:
            return -1;
    }
    ZASSERT_FAILED();
    return 0;
}

bool IsOctilinear(const AppPoint& a, const AppPoint& b) {
    // Widened before subtracting, as two int32 coordinates can lie further apart than an int32 can
    // hold.
    int64_t dx = static_cast<int64_t>(b.x) - a.x;
    int64_t dy = static_cast<int64_t>(b.y) - a.y;
    return dx == 0 || dy == 0 || std::llabs(dx) == std::llabs(dy);
}

bool AreParallel(const Ortho45Line& p, const Ortho45Line& q) {
    ZASSERT(p.IsDefined());
    // Opposite directions count as parallel: 1 and 5 differ by -4, whose remainder is 0 whatever
    // its sign.
    return (p.GetDirection() - q.GetDirection()) % 4 == 0;
}

int32_t TurnDirection(int32_t direction, bool left) {
    // Adding 6 is a turn by -2 modulo 8, which keeps the sum non-negative. A left turn from 7
    // gives 9, then 1.
    return Mod8(Mod8(direction) + (left ? 2 : 6));
}

int32_t OppositeDirection(int32_t direction) {
    if (!ValidDirection(direction)) {
        ZASSERT_FAILED();
        return 0;
    }
    return (direction + 4) % 8;
}

// The crossing of two diagonals can fall between integers, and then it is rounded to a point that
// lies on p but not on q. The order of the arguments therefore matters. Parallel lines give false
// even when they coincide, and out is then left unchanged.
bool IntersectLines(const Ortho45Line& p, const Ortho45Line& q, AppPoint& out) {
    if (!p.IsDefined() || !q.IsDefined() || AreParallel(p, q)) {
        return false;
    }
    // A vertical line has no y = slope x + constant form, so its constant supplies x directly and
    // the other line supplies y.
    if (IsVertical(p.GetDirection())) {
        int64_t x = p.GetConstant();
        out = AppPoint(Clamp32(x), Clamp32(q.GetConstant() + x * DirectionSlope(q.GetDirection())));
        return true;
    }
    const int32_t sp = DirectionSlope(p.GetDirection());
    int64_t x = 0;
    if (IsVertical(q.GetDirection())) {
        x = q.GetConstant();
    } else {
        const int32_t sq = DirectionSlope(q.GetDirection());
        if (sp == sq) {
            ZASSERT_FAILED();
            return false;
        }
        // Half-way crossings of two diagonals round away from zero.
        x = static_cast<int64_t>(
            RoundHalfAway(static_cast<double>(q.GetConstant() - p.GetConstant()) / (sp - sq)));
    }
    // Taking y from p's own equation puts the rounded point exactly on p: (2, 2) in the case of
    // 1.5 above.
    out = AppPoint(Clamp32(x), Clamp32(p.GetConstant() + sp * x));
    return true;
}

bool RayHitsSegment(const AppPoint& origin, int32_t direction, const AppPoint& a, const AppPoint& b,
                    AppPoint& out) {
    out = AppPoint(-1, -1);
    if (!ValidDirection(direction)) {
        ZASSERT_FAILED();
        return false;
    }
    if (!IsOctilinear(a, b)) {
        ZASSERT_FAILED();
        return false;
    }
    AppPoint hit;
    // The ray's line goes first so that a rounded hit still lies on it and the direction test
    // below sees an octilinear vector. A segment of equal points gives an undefined line and no
    // hit, and neither does a segment parallel to the ray, even one that overlaps it.
    if (!IntersectLines(Ortho45Line(direction, origin), Ortho45Line(a, b), hit)) {
        return false;
    }
    // A hit at the origin itself has no direction to compare, so it is accepted without this test.
    if (hit != origin && Ortho45Line(origin, hit).GetDirection() != direction) {
        return false;  // behind the ray
    }
    // The crossing was computed with the infinite line through a and b; this box test limits it to
    // the segment, ends included.
    if (hit.x < std::min(a.x, b.x) || hit.x > std::max(a.x, b.x) || hit.y < std::min(a.y, b.y) ||
        hit.y > std::max(a.y, b.y)) {
        return false;
    }
    out = hit;
    return true;
}

AppPoint LineReferencePoint(const Ortho45Grid* grid, const Ortho45Line& line) {
    ZASSERT(grid != nullptr);
    const int64_t c = line.GetConstant();
    const bool vertical = IsVertical(line.GetDirection());
    AppPoint origin = GridOrigin(grid);
    // With the origin at zero the constant already is the wanted coordinate, so no crossing has to
    // be computed.
    if (origin == AppPoint(0, 0)) {
        return vertical ? AppPoint(Clamp32(c), 0) : AppPoint(0, Clamp32(c));
    }
    if (vertical) {
        return AppPoint(Clamp32(c), origin.y);
    }
    AppPoint ref;
    // The second line is vertical, so x is the origin's and y comes out exact, without the
    // rounding that two diagonals can need.
    if (!IntersectLines(line, Ortho45Line(kDirNorth, origin), ref)) {
        ZASSERT_FAILED();
    }
    return ref;
}

bool IsOnGridLine(const Ortho45Grid* grid, const AppPoint& a, const AppPoint& b) {
    if (!IsOctilinear(a, b) || !HaveGrid(grid)) {
        return false;
    }
    AppPoint ref = LineReferencePoint(grid, Ortho45Line(a, b));
    AppPoint origin = GridOrigin(grid);
    const int64_t period = grid->GridPeriod(-1);
    // One of the two differences is 0 by the choice of the reference point; the other is the
    // line's offset from the origin and must be a whole number of periods.
    const int64_t dx = static_cast<int64_t>(ref.x) - origin.x;
    const int64_t dy = static_cast<int64_t>(ref.y) - origin.y;
    if (period <= 0) {
        return dx == 0 && dy == 0;  // no spacing: only the origin's lines
    }
    return dx % period == 0 && dy % period == 0;
}

int32_t StepAlongDirection(const Ortho45Grid* grid, AppPoint& p, int32_t direction, bool backward,
                           bool half) {
    if (!HaveGrid(grid)) {
        return 0;
    }
    int32_t amount = grid->GridPeriod(-1);
    if (half) {
        // Integer division: half of a period of 25 is 12.
        amount /= 2;
    }
    if (ValidDirection(direction)) {
        const int64_t sign = backward ? -1 : 1;
        // The amount is applied to each axis separately, so a diagonal step covers a whole period
        // in x and in y, unlike AdvanceInDirection, which measures distance along the diagonal. An
        // invalid direction leaves p alone, yet the amount is still returned.
        p = Offset(p, sign * kStepX[direction] * amount, sign * kStepY[direction] * amount);
    }
    return amount;
}

void AdvanceInDirection(AppPoint& p, int32_t direction, int32_t distance) {
    if (!ValidDirection(direction)) {
        return;
    }
    int64_t step = distance;
    if (direction % 2 == 1) {
        // Odd codes are the diagonals. A distance of 100 becomes 71 on each axis, so the length
        // travelled is about 100. A negative distance moves backwards.
        step = RoundToCoord(std::cos(std::numbers::pi / 4) * distance);
    }
    p = Offset(p, kStepX[direction] * step, kStepY[direction] * step);
}

void GridSnapCodes(int32_t direction, bool flag, int32_t& xCode, int32_t& yCode) {
    const int32_t f = flag ? 1 : 2;
    const int32_t g = flag ? 2 : 1;
    xCode = 0;
    yCode = 0;
    if (!ValidDirection(direction)) {
        return;
    }
    // An axis the direction does not move along keeps code 0, nearest. With the flag clear,
    // north-west gives x code 1 and y code 2.
    if (kStepX[direction] != 0) {
        xCode = kStepX[direction] > 0 ? f : g;
    }
    if (kStepY[direction] != 0) {
        yCode = kStepY[direction] > 0 ? f : g;
    }
}

void ShiftLineToGrid(const Ortho45Grid* grid, Ortho45Line& line, int32_t direction,
                     int32_t distance) {
    // Moving a line along itself changes nothing, so both of its own senses return before the grid
    // is needed.
    if (direction == line.GetDirection() ||
        (ValidDirection(direction) && OppositeDirection(direction) == line.GetDirection())) {
        return;
    }
    if (!HaveGrid(grid)) {
        return;
    }
    const int64_t c = line.GetConstant();
    AppPoint advanced =
        IsVertical(line.GetDirection()) ? AppPoint(Clamp32(c), 0) : AppPoint(0, Clamp32(c));
    // The line is shifted first and aligned second, so the result is the grid position nearest to
    // the requested distance. A horizontal line at y = 100 moved north by 30 reaches 130; with
    // grid lines every 50 the candidates are 150 and 100, and 150 is closer.
    AdvanceInDirection(advanced, direction, distance);
    AppPoint first = advanced;
    AppPoint second = advanced;
    int32_t xCode = 0;
    int32_t yCode = 0;
    GridSnapCodes(direction, false, xCode, yCode);
    grid->SnapPointDirectional(first, xCode, yCode, -1);
    GridSnapCodes(direction, true, xCode, yCode);
    grid->SnapPointDirectional(second, xCode, yCode, -1);
    // A tie goes to second, the position snapped back against the direction of travel.
    line.SetThroughPoint(PointDistance(first, advanced) < PointDistance(second, advanced) ? first
                                                                                          : second);
}

// The path leaves a along the lower of the two directions around the vector and reaches b along
// the next one counterclockwise. From (0, 0) to (10, 4) that is east, then north-east, with the
// corner at (6, 0). Swapping the points gives the other corner, (4, 4), and the arc functions
// choose their side of the circle this way.
bool DoglegCorner(const AppPoint& a, const AppPoint& b, AppPoint& out) {
    if (IsOctilinear(a, b)) {
        return false;
    }
    const int64_t adx = std::llabs(static_cast<int64_t>(b.x) - a.x);
    const int64_t ady = std::llabs(static_cast<int64_t>(b.y) - a.y);
    // The angle is rounded to a tenth of a degree, so a vector such as (10000, 1) can come out as
    // 0 although it is not horizontal. The branches below use exact coordinate comparisons to
    // decide on which side of the boundary it really lies.
    int32_t t = AngleTenths(a, b);
    int32_t first = -1;
    int32_t second = -1;
    // Exact angles that a vector off the octilinear directions can still round to.
    if (t == 0 || t == 3600) {
        t = a.y < b.y ? 1 : 3599;
    } else if (t == 450 || t == 2250) {
        // A vector steeper than 45 degrees belongs just above 450 or 2250, a flatter one just
        // below. For 1350 and 3150 the relation is reversed.
        t += adx < ady ? 1 : -1;
    } else if (t == 1350 || t == 3150) {
        t += adx < ady ? -1 : 1;
    } else if (t == 900) {
        first = a.x < b.x ? 1 : 2;
    } else if (t == 1800) {
        first = a.y < b.y ? 3 : 4;
    } else if (t == 2700) {
        first = a.x < b.x ? 6 : 5;
    }
    if (first < 0) {
        if (t >= 1 && t <= 3599 && t % 450 != 0) {
            // Whole-number division gives the sector's lower direction: 218 / 450 is 0, east.
            first = t / 450;
        } else {
            ZASSERT_FAILED();
            return false;
        }
    }
    // Neighbouring directions pair an axis line with a diagonal, so the lines are never parallel
    // and cross at integer coordinates.
    second = (first + 1) % 8;
    if (!IntersectLines(Ortho45Line(first, a), Ortho45Line(second, b), out)) {
        ZASSERT_FAILED();
    }
    return true;
}

bool OrthoCorner(const AppPoint& a, const AppPoint& b, AppPoint& out) {
    if (a.x == b.x || a.y == b.y) {
        return false;
    }
    // Both choices put the corner to the right of the vector from a to b, so the path turns left
    // there: (0, 0) to (4, 3) gives (4, 0), and (0, 0) to (-4, 3) gives (0, 3). Swapping a and b
    // gives the opposite corner.
    const bool sameSign = (b.x > a.x) == (b.y > a.y);
    out = sameSign ? AppPoint(b.x, a.y) : AppPoint(a.x, b.y);
    return true;
}

namespace {

// The eight vertices from the first-quadrant offsets (d, e): (d, e), (e, d), (-e, d), ...
void SymmetricOctagon(const AppPoint& c, int64_t d, int64_t e, std::vector<AppPoint>& out) {
    out.clear();
    // Using the same two numbers throughout keeps the sides exactly octilinear however d and e
    // were rounded: (d, e) to (e, d) changes x and y by equal amounts.
    const int64_t xs[8] = {d, e, -e, -d, -d, -e, e, d};
    const int64_t ys[8] = {e, d, d, e, -e, -d, -d, -e};
    for (int32_t k = 0; k < 8; ++k) {
        out.push_back(Offset(c, xs[k], ys[k]));
    }
}

// Index of the first octagon vertex counterclockwise after the angle; a vertex angle counts
// as the next vertex.
int32_t VertexAfter(int32_t angle) {
    // Vertices lie at 225 + 450 k. Counting in units of 225 and then halving finds the next one:
    // 224 gives 0, 225 gives 1, 675 gives 2, and 3375 gives 8, which wraps to 0.
    return Mod8((angle / 225 + 1) / 2);
}

bool IsVertexAngle(int32_t angle) {
    return (angle + 225) % 450 == 0;
}

AppPoint PointAtAngle(const AppPoint& c, int32_t radius, int32_t angle) {
    const double a = angle * std::numbers::pi / 1800.0;
    return Offset(c, RoundToCoord(radius * std::cos(a)), RoundToCoord(radius * std::sin(a)));
}

int32_t Sweep(int32_t start, int32_t end) {
    // Equal angles mean a full turn of 3600, not an empty arc. An arc across zero is unwrapped:
    // 3500 to 100 gives 200.
    return end <= start ? end - start + 3600 : end - start;
}

// n octagon vertices from index `from` on.
void AppendVertices(const std::vector<AppPoint>& octagon, int32_t from, int32_t n,
                    std::vector<AppPoint>& out) {
    for (int32_t k = 0; k < n; ++k) {
        out.push_back(octagon[static_cast<size_t>(Mod8(from + k))]);
    }
}

// The line through two octagon vertices, which must be octilinear.
Ortho45Line SideLine(const std::vector<AppPoint>& octagon, int32_t i, int32_t j) {
    Ortho45Line line(octagon[static_cast<size_t>(Mod8(i))], octagon[static_cast<size_t>(Mod8(j))]);
    ZASSERT(line.IsDefined());
    return line;
}

}  // namespace

void InscribedOctagon(const AppPoint& centre, int32_t radius, std::vector<AppPoint>& out) {
    ZASSERT(radius > 0);
    const double a = 22.5 * std::numbers::pi / 180.0;
    // Truncation shortens both offsets, so a vertex cannot land outside the circle. Radius 1000
    // gives (923, 382).
    SymmetricOctagon(centre, TruncToCoord(radius * std::cos(a)), TruncToCoord(radius * std::sin(a)),
                     out);
}

void CircumscribedOctagon(const AppPoint& centre, int32_t radius, std::vector<AppPoint>& out) {
    ZASSERT(radius > 0);
    // Half the side length of an octagon whose sides touch the circle: radius 1000 gives 414, and
    // the first vertex is (1000, 414) from the centre.
    const int64_t t = RoundToCoord(radius * std::tan(22.5 * std::numbers::pi / 180.0));
    SymmetricOctagon(centre, radius, t, out);
}

void BalancedOctagon(const AppPoint& centre, int32_t radius, std::vector<AppPoint>& out,
                     int32_t& deviation) {
    ZASSERT(radius > 0);
    out.clear();
    const double k = std::cos(22.5 * std::numbers::pi / 180.0);
    const double r = radius;
    // With sides at distance A the vertices are at A / k. Setting r - A equal to A / k - r gives A
    // = 2rk / (1 + k), which is this expression rearranged. Radius 1000 gives about 960.4, some 40
    // inside at the sides and 40 outside at the vertices.
    const double big = r - (r - r * k) / (k + 1);
    const int32_t u = TruncToCoord(big);
    const int32_t h = TruncToCoord(big * std::cos(std::numbers::pi / 4));
    // Only the first-quadrant vertices p and q are computed, as crossings of three side lines. For
    // radius 1000, u is 960 and h is 679, so the diagonal is x + y = 1358 and p is (960, 398). The
    // other six are mirror images, pushed in counterclockwise order.
    Ortho45Line side(kDirNorth, Offset(centre, u, 0));
    Ortho45Line diagonal(kDirNorthWest, Offset(centre, h, h));
    Ortho45Line topSide(kDirEast, Offset(centre, 0, u));
    AppPoint p, q;
    if (!IntersectLines(side, diagonal, p)) {
        ZASSERT_FAILED();
    }
    if (!IntersectLines(topSide, diagonal, q)) {
        ZASSERT_FAILED();
    }
    const int64_t px = static_cast<int64_t>(p.x) - centre.x;
    const int64_t py = static_cast<int64_t>(p.y) - centre.y;
    const int64_t qx = static_cast<int64_t>(q.x) - centre.x;
    const int64_t qy = static_cast<int64_t>(q.y) - centre.y;
    out.push_back(p);
    out.push_back(q);
    out.push_back(Offset(centre, -qx, qy));
    out.push_back(Offset(centre, -px, py));
    out.push_back(Offset(centre, -px, -py));
    out.push_back(Offset(centre, -qx, -qy));
    out.push_back(Offset(centre, qx, -qy));
    out.push_back(Offset(centre, px, -py));
    const double onCircle = r * std::cos(std::numbers::pi / 4);
    const double gap = std::sqrt(2.0) * std::fabs(onCircle - h);
    // Axis and diagonal sides are truncated separately, so their distances from the circle can
    // differ and the larger one is reported.
    deviation = std::max(Clamp32(static_cast<int64_t>(radius) - u), RoundToCoord(gap));
}

void ArcToOctilinearInner(const AppPoint& centre, int32_t radius, int32_t start, int32_t end,
                          std::vector<AppPoint>& out) {
    out.clear();
    const AppPoint s = PointAtAngle(centre, radius, start);
    const AppPoint e = PointAtAngle(centre, radius, end);
    const int32_t sweep = Sweep(start, end);
    const int32_t first = VertexAfter(start);
    int32_t n = Mod8(VertexAfter(end) - first);
    AppPoint corner;
    // No vertex between the ends can mean a short arc or an almost full one. Start 100 and end 50
    // also give n = 0, but their sweep is 3550, so all eight vertices are used.
    if (n == 0 && sweep <= 450) {
        out.push_back(s);
        // The end is passed first on purpose: the reversed order puts the corner on the centre's
        // side of the chord. The two calls further down are reversed for the same reason.
        if (DoglegCorner(e, s, corner)) {
            out.push_back(corner);
        }
        out.push_back(e);
        return;
    }
    if (n == 0) {
        n = 8;
    }
    std::vector<AppPoint> octagon;
    InscribedOctagon(centre, radius, octagon);
    AppendVertices(octagon, first, n, out);
    if (IsVertexAngle(start)) {
        // VertexAfter skips a vertex lying exactly at the start angle, so it is put back here in
        // place of the rounded circle point. At the end angle such a vertex is already the last
        // one appended.
        out.insert(out.begin(), octagon[static_cast<size_t>(Mod8(first - 1))]);
    } else if (s != out.front()) {
        if (DoglegCorner(out.front(), s, corner)) {
            out.insert(out.begin(), corner);
        }
        out.insert(out.begin(), s);
    }
    if (!IsVertexAngle(end)) {
        if (DoglegCorner(e, out.back(), corner)) {
            out.push_back(corner);
        }
        out.push_back(e);
    }
}

void ArcToOctilinearOuter(const AppPoint& centre, int32_t radius, int32_t start, int32_t end,
                          std::vector<AppPoint>& out) {
    out.clear();
    const AppPoint s = PointAtAngle(centre, radius, start);
    const AppPoint e = PointAtAngle(centre, radius, end);
    const int32_t sweep = Sweep(start, end);
    const int32_t first = VertexAfter(start);
    const int32_t last = VertexAfter(end);
    int32_t n = Mod8(last - first);
    AppPoint corner;
    if (n == 0 && sweep <= 450) {
        out.push_back(s);
        // Here the points go in arc order, which puts the corner on the outer side of the chord,
        // opposite to ArcToOctilinearInner.
        if (DoglegCorner(s, e, corner)) {
            out.push_back(corner);
        }
        out.push_back(e);
        return;
    }
    if (n == 0) {
        n = 8;
    }
    std::vector<AppPoint> octagon;
    CircumscribedOctagon(centre, radius, octagon);
    AppendVertices(octagon, first, n, out);
    Ortho45Line fromStart;  // defined when the first vertex gave way to a cut from s
    // At a multiple of 45 degrees an end lies on a side, up to rounding: a corner is added
    // only where the rounded end point has left the side.
    if (start % 450 != 0 && start % 450 <= 224) {
        Ortho45Line side = SideLine(octagon, first, first + 1);
        // The start lies between a side's touching point and the next vertex, so the path runs
        // from s parallel to that side until it meets the following one. For start 100 it goes
        // north from s to the diagonal side, and the crossing replaces vertex 0.
        fromStart = Ortho45Line(SideLine(octagon, first - 1, first).GetDirection(), s);
        if (!IntersectLines(side, fromStart, out.front())) {
            ZASSERT_FAILED();
        }
    } else if (DoglegCorner(s, out.front(), corner)) {
        out.insert(out.begin(), corner);
    }
    // Inserted after the front vertex has been replaced or given a corner, since both steps work
    // on out.front().
    out.insert(out.begin(), s);
    // Mirror of the start case: the end lies past the last vertex but before the next touching
    // point. For end 400, last is 1, so vertex 0 gives way to a cut that reaches e parallel to the
    // side from vertex 0 to vertex 1.
    if (end % 450 != 0 && end % 450 > 225) {
        Ortho45Line side = SideLine(octagon, last - 2, last - 1);
        Ortho45Line parallel(SideLine(octagon, last - 1, last).GetDirection(), e);
        // With a single vertex already cut from the start, the cut from s meets the one
        // to e; the side through the vertex would leave s off the eight directions.
        if (n == 1 && fromStart.IsDefined()) {
            side = fromStart;
        }
        if (!IntersectLines(side, parallel, out.back())) {
            ZASSERT_FAILED();
        }
        if (n == 1 && !fromStart.IsDefined()) {
            // The corner from s led to the vertex that this cut replaced: lead it to the cut.
            const AppPoint cut = out.back();
            out.assign(1, s);
            if (DoglegCorner(s, cut, corner)) {
                out.push_back(corner);
            }
            out.push_back(cut);
        }
    } else if (DoglegCorner(out.back(), e, corner)) {
        out.push_back(corner);
    }
    out.push_back(e);
}

void ArcToOctagonRadial(const AppPoint& centre, int32_t radius, int32_t start, int32_t end,
                        std::vector<AppPoint>& out, int32_t& deviation) {
    out.clear();
    ZASSERT(radius >= 1);
    std::vector<AppPoint> octagon;
    BalancedOctagon(centre, radius, octagon, deviation);
    const int32_t sweep = Sweep(start, end);
    const int32_t first = VertexAfter(start);
    const int32_t last = VertexAfter(end);
    int32_t n = Mod8(last - first);
    // As in the other arc functions, a long sweep with no vertex difference means going round the
    // whole octagon. A short one leaves n at 0, and the path is then just its two end points on
    // one side.
    if (n == 0 && sweep >= 451) {
        n = 8;
    }
    AppendVertices(octagon, first, n, out);
    auto vertex = [&octagon](int32_t i) { return octagon[static_cast<size_t>(Mod8(i))]; };
    AppPoint crossing;
    if (!IsVertexAngle(start)) {
        // The end point is where the radius at the start angle crosses the octagon side between
        // the vertices around it, so the path begins on the octagon rather than on the circle.
        LineIntersectionPoint(centre, PointAtAngle(centre, radius, start), vertex(first - 1),
                              vertex(first), crossing);
        out.insert(out.begin(), crossing);
    } else {
        out.insert(out.begin(), vertex(first - 1));
    }
    if (!IsVertexAngle(end)) {
        LineIntersectionPoint(centre, PointAtAngle(centre, radius, end), vertex(last - 1),
                              vertex(last), crossing);
        out.push_back(crossing);
    }
}

void Ortho45Utils::NearestOutlinePoints(const AppPoly& polygon, const AppPoint& point,
                                        const AppPoint& excluded,
                                        std::vector<BoundaryPoint>& out) {
    // Translates the callers' marker point into the null pointer that stands for no exclusion in
    // NearestBoundaryPoints, which does the search.
    const bool excludesNothing = excluded == AppPoint(-1, -1);
    NearestBoundaryPoints(polygon, point, excludesNothing ? nullptr : &excluded, out);
}
