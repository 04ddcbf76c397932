// Octilinear lines, corners, grid alignment and octagon approximations of circles and arcs.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "tests/cmn/fixtures/UniformTestGrid.h"
#include "tests/support/AssertRecorder.h"

namespace {

using Points = std::vector<AppPoint>;

// Each case holds its own check as a callable and one loop runs them all, so a failing case shows
// up by its text while the others still run. The calls share the eight direction codes: 0 is east
// and the numbers go up counter-clockwise in steps of 45 degrees, so 2 is north, 5 south-west and
// 7 south-east.
TEST(Ortho45UtilsTest, EdgeCases) {
    auto line = [](AppPoint a, AppPoint b, int32_t direction, int64_t constant) {
        Ortho45Line l(a, b);
        return l.GetDirection() == direction && l.GetConstant() == constant;
    };
    struct Case {
        const char* what;
        std::function<bool()> holds;
    } cases[] = {
        {"a rising segment is north-east",
         [&] {
             return line({0, 0}, {10, 10}, 1, 0);
         }},
        {"reversed it is south-west",
         [&] {
             return line({10, 10}, {0, 0}, 5, 0);
         }},
        {"a segment off the eight directions is undefined",
         [&] {
             // From (0, 0) to (10, 5) the differences are neither equal in size nor zero on one
             // axis, so the line gets direction -1 and constant 0 rather than the nearest
             // octilinear direction.
             return line({0, 0}, {10, 5}, -1, 0);
         }},
        {"crossing diagonals round x = 0.5 away from zero",
         [] {
             AppPoint p;
             // y = x meets x + y = 1 at (0.5, 0.5). Both coordinates round up to 1, so the
             // reported point is no longer on the falling line itself; code that goes on from a
             // crossing cannot take for granted that it lies on both lines.
             return IntersectLines(Ortho45Line(1, {0, 0}), Ortho45Line(3, {0, 1}), p) &&
                    p == AppPoint(1, 1);
         }},
        {"sides of an east line",
         [] {
             Ortho45Line east(0, {0, 0});
             // SideOf answers 0 for left, 1 for right and 2 for on the line, seen along the line's
             // direction and not by a fixed axis. North of an east line is its left.
             return east.SideOf({5, 3}) == 0 && east.SideOf({5, -3}) == 1 &&
                    east.SideOf({5, 0}) == 2;
         }},
        {"a dogleg leaves east and arrives north-east",
         [] {
             AppPoint p;
             // The smaller difference, 3, is covered by the diagonal leg, which leaves 10 - 3 = 7
             // for the straight one. The straight leg comes first here, so the corner is (7, 0).
             return DoglegCorner({0, 0}, {10, 3}, p) && p == AppPoint(7, 0);
         }},
        {"an L corner by the signs of the differences",
         [] {
             AppPoint p, q;
             // With differences of the same sign the horizontal leg comes first, with opposite
             // signs the vertical one. Both examples therefore turn left at the corner.
             return OrthoCorner({0, 0}, {10, 5}, p) && p == AppPoint(10, 0) &&
                    OrthoCorner({0, 0}, {10, -5}, q) && q == AppPoint(0, -5);
         }},
        {"inscribed and circumscribed octagons start at 22.5 degrees",
         [] {
             Points in, out;
             InscribedOctagon({0, 0}, 100, in);
             CircumscribedOctagon({0, 0}, 100, out);
             // The inscribed vertices lie on the circle: 100 * cos 22.5 = 92.4 and 100 * sin 22.5
             // = 38.3. The circumscribed ones lie on its tangents: 100 * tan 22.5 = 41.4, paired
             // with the full radius.
             return in[0] == AppPoint(92, 38) && in[1] == AppPoint(38, 92) &&
                    out[0] == AppPoint(100, 41) && out[1] == AppPoint(41, 100);
         }},
        {"an inner quarter arc: start, corner, two vertices, corner, end",
         [] {
             Points path;
             ArcToOctilinearInner({0, 0}, 100, 0, 900, path);
             // Angles are in tenths of a degree, so 900 is a quarter turn. The start (100, 0) is
             // on the circle but not on the octagon side x = 92, so a diagonal step of 8 leads to
             // (92, 8) before the path follows that side; the end mirrors this.
             return path == Points{{100, 0}, {92, 8}, {92, 38}, {38, 92}, {8, 92}, {0, 100}};
         }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.holds()) << c.what;
    }
}

// The constant is y for a horizontal line, x for a vertical one and x + y for a falling one: (3,
// 4) to (0, 7) gives 7 at either end. Coincident points have no direction and give -1 with
// constant 0. It does not depend on the sense of travel, which only the direction records.
TEST(Ortho45UtilsTest, LineFromTwoPoints) {
    struct Case {
        AppPoint a, b;
        int32_t direction;
        int64_t constant;
    } cases[] = {
        {{5, 5}, {5, 5}, -1, 0},  {{3, 4}, {0, 7}, 3, 7}, {{2, 9}, {2, -1}, 6, 2},
        {{-4, 3}, {-1, 3}, 0, 3}, {{6, 0}, {1, 5}, 3, 6}, {{6, 1}, {9, -2}, 7, 7},
    };
    for (const Case& c : cases) {
        Ortho45Line line(c.a, c.b);
        EXPECT_EQ(line.GetDirection(), c.direction) << c.b.x << "," << c.b.y;
        EXPECT_EQ(line.GetConstant(), c.constant) << c.b.x << "," << c.b.y;
    }
}

TEST(Ortho45UtilsTest, DirectionArithmetic) {
    // A turn is two steps of the eight, wrapped round: 7 + 2 = 9 becomes 1 and, the other way, 1 -
    // 2 = -1 becomes 7.
    EXPECT_EQ(TurnDirection(7, true), 1);
    EXPECT_EQ(TurnDirection(1, false), 7);
    EXPECT_EQ(OppositeDirection(5), 1);
    EXPECT_EQ(DirectionSlope(5), 1);
    EXPECT_EQ(DirectionSlope(7), -1);
    // A vertical direction has slope 0 just as a horizontal one would, so the slope tells
    // diagonals from each other but not vertical from horizontal.
    EXPECT_EQ(DirectionSlope(6), 0);
    // Directions 1 and 5 are opposite senses of one slope and count as parallel.
    EXPECT_TRUE(AreParallel(Ortho45Line(1, AppPoint(0, 0)), Ortho45Line(5, AppPoint(3, 9))));
    EXPECT_FALSE(AreParallel(Ortho45Line(1, AppPoint(0, 0)), Ortho45Line(3, AppPoint(0, 0))));
    EXPECT_TRUE(IsOctilinear(AppPoint(0, 0), AppPoint(-7, 7)));
    EXPECT_FALSE(IsOctilinear(AppPoint(0, 0), AppPoint(-7, 6)));

    // Directions outside 0 to 7 are reported once for each call and answered with 0. As 0 is also
    // a valid result, only the report tells the two apart.
    test::AssertRecorder rec;
    EXPECT_EQ(OppositeDirection(8), 0);
    EXPECT_EQ(DirectionSlope(-1), 0);
    EXPECT_EQ(rec.Count(), 2u);
    EXPECT_TRUE(rec.Raised("cmn/Ortho45Utils"));
}

TEST(Ortho45UtilsTest, IntersectLinesRoundsHalfWayCrossingsAwayFromZero) {
    struct Case {
        Ortho45Line p, q;
        bool hit;
        AppPoint at;
    } cases[] = {
        {{1, {0, 0}}, {3, {0, -1}}, true, {-1, -1}},   // x = -0.5
        {{2, {4, 0}}, {1, {0, 0}}, true, {4, 4}},      // vertical first
        {{7, {0, 10}}, {6, {3, 0}}, true, {3, 7}},     // vertical second
        {{0, {0, 2}}, {4, {0, 5}}, false, {-9, -9}},   // parallel
        {{0, {0, 2}}, {-1, {0, 0}}, false, {-9, -9}},  // undefined
    };
    for (const Case& c : cases) {
        // The point starts as (-9, -9), which no crossing here gives, so the last two cases show
        // that a failed intersection leaves the output as it was.
        AppPoint out(-9, -9);
        EXPECT_EQ(IntersectLines(c.p, c.q, out), c.hit);
        EXPECT_EQ(out, c.at);
    }
}

TEST(Ortho45UtilsTest, SideOfASouthwardLine) {
    // The line counts as endless in both directions: the points at y = 9 lie behind its starting
    // point (2, 0) and still get a side.
    Ortho45Line south(6, AppPoint(2, 0));
    EXPECT_EQ(south.SideOf(AppPoint(5, 9)), 0);  // east of a southward line is its left
    EXPECT_EQ(south.SideOf(AppPoint(-5, 9)), 1);
}

// A rounded perpendicular foot used to land on the point itself and call it on the line.
TEST(Ortho45UtilsTest, SideOfDiagonalIsExactWhereThePerpendicularFootRounds) {
    // Along the north-east line through the origin the sign of y - x decides: 1 for (0, 1) is
    // left, -1 for (1, 0) is right and 0 for (-3, -3) is on the line.
    Ortho45Line northEast(1, AppPoint(0, 0));
    EXPECT_EQ(northEast.SideOf(AppPoint(0, 1)), 0);
    EXPECT_EQ(northEast.SideOf(AppPoint(1, 0)), 1);
    EXPECT_EQ(northEast.SideOf(AppPoint(-3, -3)), 2);
    Ortho45Line southEast(7, AppPoint(0, 5));
    EXPECT_EQ(southEast.SideOf(AppPoint(3, 3)), 0);  // x + y = 6: north-east, its left
    EXPECT_EQ(southEast.SideOf(AppPoint(2, 2)), 1);
}

TEST(Ortho45UtilsTest, RayHitsSegment) {
    AppPoint out;
    EXPECT_TRUE(RayHitsSegment(AppPoint(0, 0), 0, AppPoint(10, -5), AppPoint(10, 5), out));
    EXPECT_EQ(out, AppPoint(10, 0));
    // The segment is itself a falling diagonal, x + y = 8, and meets the ray y = x at (4, 4).
    EXPECT_TRUE(RayHitsSegment(AppPoint(0, 0), 1, AppPoint(0, 8), AppPoint(8, 0), out));
    EXPECT_EQ(out, AppPoint(4, 4));
    EXPECT_FALSE(RayHitsSegment(AppPoint(0, 0), 0, AppPoint(-10, -5), AppPoint(-10, 5), out));
    // Unlike IntersectLines, a miss here overwrites the output, with (-1, -1). That is also a
    // possible coordinate, so callers have to go by the returned value.
    EXPECT_EQ(out, AppPoint(-1, -1));  // behind the ray
    // The ray along y = 0 meets the segment's line at (10, 0), but the segment only covers y from
    // 1 to 5. The next call has a segment parallel to the ray.
    EXPECT_FALSE(RayHitsSegment(AppPoint(0, 0), 0, AppPoint(10, 1), AppPoint(10, 5), out));
    EXPECT_FALSE(RayHitsSegment(AppPoint(0, 0), 0, AppPoint(10, 10), AppPoint(20, 10), out));
    // The segment runs 2 across and 4 up, which is none of the eight directions: it is reported as
    // well as refused, while an ordinary miss is only refused.
    test::AssertRecorder rec;
    EXPECT_FALSE(RayHitsSegment(AppPoint(0, 0), 0, AppPoint(10, 1), AppPoint(12, 5), out));
    EXPECT_TRUE(rec.Raised("cmn/Ortho45Utils"));
}

TEST(Ortho45UtilsTest, Corners) {
    AppPoint out(-9, -9);
    // Here the diagonal leg comes first: the smaller difference, 3, leads south-west to (-3, -3),
    // and the remaining 7 go south.
    EXPECT_TRUE(DoglegCorner(AppPoint(0, 0), AppPoint(-3, -10), out));  // (5, 6)
    EXPECT_EQ(out, AppPoint(-3, -3));
    // A steep vector whose angle rounds to exactly 90 degrees still gets a corner.
    EXPECT_TRUE(DoglegCorner(AppPoint(0, 0), AppPoint(1, 2000), out));
    EXPECT_EQ(out, AppPoint(1, 1));
    EXPECT_TRUE(DoglegCorner(AppPoint(0, 0), AppPoint(-1, 2000), out));
    // Just past vertical the legs change places: 1999 north, then one diagonal step to (-1, 2000).
    EXPECT_EQ(out, AppPoint(0, 1999));
    out = AppPoint(-9, -9);
    // The points already lie on one diagonal, so there is no corner to give. The point was set
    // back to (-9, -9) first, to show that the refusal does not write to it.
    EXPECT_FALSE(DoglegCorner(AppPoint(0, 0), AppPoint(10, 10), out));
    EXPECT_EQ(out, AppPoint(-9, -9));

    // With one difference at zero the points are joined by a straight line, and an L corner does
    // not exist.
    EXPECT_FALSE(OrthoCorner(AppPoint(0, 0), AppPoint(0, 5), out));
}

TEST(Ortho45UtilsTest, Steps) {
    UniformTestGrid grid(10);
    AppPoint p(0, 0);
    // The returned step is the grid spacing on each axis, 10, and not the diagonal length of about
    // 14.
    EXPECT_EQ(StepAlongDirection(&grid, p, 1, false, false), 10);
    EXPECT_EQ(p, AppPoint(10, 10));
    // With both flags set the step is halved and goes against the direction: from (10, 10), east
    // becomes 5 to the west.
    EXPECT_EQ(StepAlongDirection(&grid, p, 0, true, true), 5);
    EXPECT_EQ(p, AppPoint(5, 10));

    AppPoint q(0, 0);
    // The distance is measured along the direction, so a diagonal spreads it over both axes: 10 /
    // 1.414 = 7.07, rounded to 7 on each.
    AdvanceInDirection(q, 3, 10);
    EXPECT_EQ(q, AppPoint(-7, 7));
    AdvanceInDirection(q, 6, 10);
    EXPECT_EQ(q, AppPoint(-7, -3));
    // Direction 9 does not exist, and the point stays where it is.
    AdvanceInDirection(q, 9, 10);
    EXPECT_EQ(q, AppPoint(-7, -3));

    struct Codes {
        int32_t direction;
        bool flag;
        int32_t x, y;
    } codes[] = {{0, false, 2, 0}, {0, true, 1, 0},  {5, false, 1, 1},
                 {3, true, 2, 1},  {2, false, 0, 2}, {6, true, 0, 2}};
    // Code 0 stands for an axis the direction does not move along, 2 for a rising coordinate and 1
    // for a falling one; the flag swaps 1 and 2. North-west with the flag set turns (1, 2) into
    // (2, 1). Starting both outputs at -1 shows that each is written even when its code is 0.
    for (const Codes& c : codes) {
        int32_t x = -1, y = -1;
        GridSnapCodes(c.direction, c.flag, x, y);
        EXPECT_EQ(x, c.x) << c.direction << c.flag;
        EXPECT_EQ(y, c.y) << c.direction << c.flag;
    }
}

TEST(Ortho45UtilsTest, GridLines) {
    UniformTestGrid grid(10);
    EXPECT_TRUE(IsOnGridLine(&grid, AppPoint(0, 10), AppPoint(10, 20)));
    // The diagonal passes between the grid points: at x = 0 it has y = 5, which is not a multiple
    // of 10. The next call fails for another reason, since 10 across and 15 up is not octilinear.
    EXPECT_FALSE(IsOnGridLine(&grid, AppPoint(0, 5), AppPoint(10, 15)));
    EXPECT_FALSE(IsOnGridLine(&grid, AppPoint(0, 10), AppPoint(10, 25)));
    // The grid is counted from the relative origin, so its vertical lines are at x = 3, 13, 23 and
    // x = 10 is not one of them.
    UniformTestGrid relative(10, AppPoint(3, 0));
    EXPECT_TRUE(IsOnGridLine(&relative, AppPoint(13, 0), AppPoint(13, 50)));
    EXPECT_FALSE(IsOnGridLine(&relative, AppPoint(10, 0), AppPoint(10, 50)));
    // A rising line through the relative origin's vertical at (3, 10).
    EXPECT_EQ(LineReferencePoint(&relative, Ortho45Line(1, AppPoint(0, 7))), AppPoint(3, 10));
    UniformTestGrid flat(0);
    EXPECT_FALSE(IsOnGridLine(&flat, AppPoint(0, 5), AppPoint(10, 5)));  // no division by 0

    // The second argument picks the side to move to, seen along the line: right of an east line at
    // y = 13 is down to 10, left is up to 20.
    Ortho45Line east(0, AppPoint(0, 13));
    Ortho45Line right = east;
    right.SnapToGrid(&grid, false, false);
    EXPECT_EQ(right.GetConstant(), 10);
    Ortho45Line left = east;
    left.SnapToGrid(&grid, true, false);
    EXPECT_EQ(left.GetConstant(), 20);
    Ortho45Line onGrid(0, AppPoint(0, 10));
    // A line already on the grid stays there unless the last argument forces it on, which then
    // takes it a whole spacing to its right, from 10 to 0.
    onGrid.SnapToGrid(&grid, false, false);
    EXPECT_EQ(onGrid.GetConstant(), 10);
    onGrid.SnapToGrid(&grid, false, true);  // forced on to the next line
    EXPECT_EQ(onGrid.GetConstant(), 0);
    Ortho45Line north(2, AppPoint(13, 0));
    north.SnapToGrid(&grid, false, false);  // the right of north is east
    EXPECT_EQ(north.GetConstant(), 20);

    Ortho45Line vertical(2, AppPoint(3, 0));
    ShiftLineToGrid(&grid, vertical, 0, 10);  // to 13, then the nearer grid line
    EXPECT_EQ(vertical.GetConstant(), 10);
    // Moving a vertical line south maps it onto itself, so neither the shift nor the snap changes
    // its constant.
    ShiftLineToGrid(&grid, vertical, 6, 10);  // along itself: nothing
    EXPECT_EQ(vertical.GetConstant(), 10);

    test::AssertRecorder rec;
    Ortho45Line undefined;
    undefined.SnapToGrid(&grid, false, false);
    EXPECT_TRUE(rec.Raised("cmn/Ortho45Utils"));
    // The recorder is emptied so that the next check speaks for the missing grid alone and not for
    // the undefined line before it.
    rec.Clear();
    right.SnapToGrid(nullptr, false, false);  // no current design
    EXPECT_TRUE(rec.Raised("cmn/Ortho45Utils"));
    EXPECT_EQ(right.GetConstant(), 10);
}

TEST(Ortho45UtilsTest, OctagonsAroundACentre) {
    Points in, out, balanced;
    InscribedOctagon(AppPoint(0, 0), 100, in);
    ASSERT_EQ(in.size(), 8u);
    // Vertices follow each other counter-clockwise by 45 degrees from 22.5, so index 4 is at 202.5
    // degrees, opposite index 0.
    EXPECT_EQ(in[4], AppPoint(-92, -38));
    CircumscribedOctagon(AppPoint(5, 5), 100, out);
    // The centre is added to the offsets: 5 + 100 = 105 and 5 + 41 = 46, and for the last vertex 5
    // - 41 = -36.
    EXPECT_EQ(out[0], AppPoint(105, 46));
    EXPECT_EQ(out[1], AppPoint(46, 105));
    EXPECT_EQ(out[7], AppPoint(105, -36));
    int32_t deviation = -1;
    BalancedOctagon(AppPoint(0, 0), 100, balanced, deviation);
    EXPECT_EQ(balanced, (Points{{96, 38},
                                {38, 96},
                                {-38, 96},
                                {-96, 38},
                                {-96, -38},
                                {-38, -96},
                                {38, -96},
                                {96, -38}}));
    // The result agrees with the diagonal side x + y = 96 + 38 = 134, which passes 134 / 1.414 =
    // 94.8 from the centre, about 5 inside the circle.
    EXPECT_EQ(deviation, 5);
}

// Compares each point with the one before it. Paths of fewer than two points also give true, so a
// test that needs a certain length has to check the size itself.
bool AllOctilinear(const Points& points) {
    for (size_t i = 1; i < points.size(); ++i) {
        if (!IsOctilinear(points[i - 1], points[i])) {
            return false;
        }
    }
    return true;
}

// Both ends of an arc around a single vertex used to cut that vertex, the second cut
// undoing the first and joining the start point off the eight directions.
TEST(Ortho45UtilsTest, OuterArcAroundOneVertexStaysOctilinearAndOutside) {
    Points path;
    ArcToOctilinearOuter(AppPoint(0, 0), 100, 100, 400, path);
    // The sides are laid through the rounded ends: x = 98 through the start and x + y = 77 + 64 =
    // 141 through the end. They cross at y = 141 - 98 = 43, which gives the middle vertex instead
    // of the octagon's own (100, 41).
    EXPECT_EQ(path, (Points{{98, 17}, {98, 43}, {77, 64}}));
    EXPECT_TRUE(AllOctilinear(path));
    EXPECT_GT(98 * 98 + 43 * 43, 100 * 100);
}

// Ends at 45 degrees whose rounded point has left the octagon side, and arcs around a single
// vertex, used to give paths with a step off the eight directions.
TEST(Ortho45UtilsTest, ArcPathsStayOctilinear) {
    Points path;
    ArcToOctilinearOuter(AppPoint(0, 0), 100, 0, 450, path);  // (71, 71) is off x + y = 141
    // The end lies on x + y = 142, one more than the octagon side. The extra point (100, 42) moves
    // the path onto that line with one step north, and the last leg is then a true diagonal.
    EXPECT_EQ(path, (Points{{100, 0}, {100, 41}, {100, 42}, {71, 71}}));
    // The pairs include ends before their starts, such as 3500 to 400, which pass through zero,
    // and ends at or close to multiples of 45 degrees, where rounding matters most. The centre
    // away from the origin keeps the offsets from hiding in zeros.
    for (int32_t radius : {100, 1000}) {
        for (int32_t start : {0, 100, 225, 425, 700, 1800, 2350, 3500}) {
            for (int32_t end : {400, 450, 700, 1000, 2250, 2650, 3000, 3600}) {
                ArcToOctilinearInner(AppPoint(7, -3), radius, start, end, path);
                EXPECT_TRUE(AllOctilinear(path))
                    << "inner " << radius << " " << start << " " << end;
                ArcToOctilinearOuter(AppPoint(7, -3), radius, start, end, path);
                EXPECT_TRUE(AllOctilinear(path))
                    << "outer " << radius << " " << start << " " << end;
            }
        }
    }
}

TEST(Ortho45UtilsTest, ArcApproximations) {
    Points path;
    ArcToOctilinearOuter(AppPoint(0, 0), 100, 0, 900, path);
    EXPECT_EQ(path, (Points{{100, 0}, {100, 41}, {41, 100}, {0, 100}}));
    // The same vector is passed again and must hold only the new path: earlier points are
    // replaced, not added to.
    ArcToOctilinearOuter(AppPoint(0, 0), 100, 100, 900, path);
    EXPECT_EQ(path, (Points{{98, 17}, {98, 43}, {41, 100}, {0, 100}}));

    // A short arc within one octagon side: its ends joined by one corner.
    ArcToOctilinearInner(AppPoint(0, 0), 100, 300, 500, path);
    // The ends, at 30 and 50 degrees, fall between the vertices at 22.5 and 67.5, so no vertex
    // lies on the way. They round to (87, 50) and (64, 77), 23 across and 27 up, which takes one
    // corner to join.
    EXPECT_EQ(path.size(), 3u);
    EXPECT_TRUE(AllOctilinear(path));

    int32_t deviation = -1;
    ArcToOctagonRadial(AppPoint(0, 0), 100, 0, 0, path, deviation);  // a full circle
    // Equal angles mean the whole circle: eight vertices between a start and an end that are the
    // same point (96, 0).
    ASSERT_EQ(path.size(), 10u);
    EXPECT_EQ(path.front(), AppPoint(96, 0));
    EXPECT_EQ(path.back(), AppPoint(96, 0));
    EXPECT_EQ(path[1], AppPoint(96, 38));
    EXPECT_EQ(deviation, 5);
}

TEST(Ortho45UtilsTest, RoutingNamesOfTheDirectionAndOutlineHelpers) {
    // True turns counter-clockwise and false clockwise, by two of the eight directions.
    EXPECT_EQ(Ortho45Utils::RotateQuarter(kDirEast, true), kDirNorth);
    EXPECT_EQ(Ortho45Utils::RotateQuarter(kDirEast, false), kDirSouth);
    EXPECT_EQ(Ortho45Utils::RotateQuarter(kDirSouthEast, true), kDirNorthEast);
    EXPECT_TRUE(Ortho45Utils::IsOctilinearPair({0, 0}, {-7, 7}));
    EXPECT_FALSE(Ortho45Utils::IsOctilinearPair({0, 0}, {7, 8}));
    AppPoly square;
    for (const AppPoint& p :
         {AppPoint(0, 0), AppPoint(100, 0), AppPoint(100, 100), AppPoint(0, 100)}) {
        square.Append(p);
    }
    std::vector<BoundaryPoint> nearest;
    // (-1, -1) leaves nothing out; any other point is left out where it comes up.
    Ortho45Utils::NearestOutlinePoints(square, {50, 50}, AppPoint(-1, -1), nearest);
    // The centre of the square has one nearest point on each side, which makes four.
    EXPECT_EQ(nearest.size(), 4u);
    Ortho45Utils::NearestOutlinePoints(square, {50, 50}, AppPoint(50, 0), nearest);
    ASSERT_EQ(nearest.size(), 3u);
    // Leaving out (50, 0), the point on the bottom side, puts the right side's (100, 50) first.
    EXPECT_EQ(nearest[0].point, AppPoint(100, 50));
}

}  // namespace
