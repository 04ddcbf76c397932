// The geometry of a route step: which leg comes first after the cursor's swing, the Ctrl
// constraints at their boundary angles and the arcs the corner modes make of one turn.
#include "Pcb/route/RouteStepGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gen/GeometricUtils.h"

namespace {

using namespace RouteStepGeometry;

// The corner of a mode-1 step after the sectors took in the move.
struct LegCase {
    const char* what;
    AppPoint to;
    int32_t sector;
    int32_t previousSector;
    int32_t sectorAfter;
    int32_t previousAfter;
    bool corner;
    AppPoint at;
};

TEST(RouteStepGeometryTest, TheCursorsSwingDecidesWhichDiagonalLegComesFirst) {
    const LegCase cases[] = {
        {"same octant, came from below: straight leg first", {1000, 400}, 0, 7, 0, 7, true,
         {600, 0}},
        {"swung over the diagonal into octant 1: diagonal leg first", {400, 1000}, 0, 7, 1, 0,
         true, {400, 400}},
        {"a pure diagonal needs no corner", {700, 700}, 1, 0, 1, 0, false, {}},
        {"a jump across octants leaves the side it came from", {-1000, -400}, 0, 7, 4, 1, true,
         {-600, 0}},
        {"from octant 7 across the axis to octant 0 (7 mod 6 is 1)", {1000, 300}, 7, 6, 0, 7,
         true, {700, 0}},
    };
    for (const LegCase& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t sector = c.sector;
        int32_t previous = c.previousSector;
        UpdateSectors(kDiagonal, c.to.x, c.to.y, sector, previous);
        EXPECT_EQ(sector, c.sectorAfter);
        EXPECT_EQ(previous, c.previousAfter);
        AppPoint corner;
        ASSERT_EQ(DiagonalCorner({0, 0}, c.to, sector, previous, corner), c.corner);
        if (c.corner) {
            EXPECT_EQ(corner, c.at);
        }
    }
}

TEST(RouteStepGeometryTest, EqualOffsetsMakeTwoOrthogonalLegsButOneDiagonal) {
    int32_t sector = 0;
    int32_t previous = 3;
    UpdateSectors(kOrthogonal, 500, 500, sector, previous);
    AppPoint corner;
    ASSERT_TRUE(OrthogonalCorner({0, 0}, {500, 500}, sector, previous, corner));
    EXPECT_EQ(corner, AppPoint(500, 0));
    // Swung in from quadrant 1 instead: the vertical leg first.
    EXPECT_TRUE(OrthogonalCorner({0, 0}, {500, 500}, 0, 1, corner));
    EXPECT_EQ(corner, AppPoint(0, 500));
    EXPECT_FALSE(DiagonalCorner({0, 0}, {500, 500}, 1, 0, corner));
    EXPECT_FALSE(OrthogonalCorner({0, 0}, {500, 0}, 0, 3, corner));
}

TEST(RouteStepGeometryTest, QuadrantsThatAreNotNeighboursStepThePreviousSectorOnByOne) {
    int32_t sector = 0;
    int32_t previous = 1;
    UpdateSectors(kOrthogonal, -10, -10, sector, previous);  // quadrant 2
    EXPECT_EQ(sector, 2);
    EXPECT_EQ(previous, 1);  // (0 mod 3) + 1
    UpdateSectors(kAnyAngle, 10, 10, sector, previous);
    EXPECT_EQ(sector, 2);
}

// A point at the angle (tenths), 100,000 units out.
AppPoint AtAngle(double tenths) {
    const double a = tenths * 3.14159265358979323846 / 1800.0;
    return AppPoint(static_cast<int32_t>(std::lround(100000 * std::cos(a))),
                    static_cast<int32_t>(std::lround(100000 * std::sin(a))));
}

TEST(RouteStepGeometryTest, CtrlSnapsTheCursorToTheNearestDirectionAtTheBoundaryAngles) {
    const AppPoint from(0, 0);
    const AppPoint at225 = AtAngle(225.0);
    ASSERT_EQ(AngleTenths(from, at225), 225);
    EXPECT_EQ(ConstrainDiagonal(from, at225), AppPoint(at225.x, 0));
    const AppPoint at226 = AtAngle(226.0);
    ASSERT_EQ(AngleTenths(from, at226), 226);
    EXPECT_EQ(ConstrainDiagonal(from, at226), AppPoint(at226.y, at226.y));
    // The other octants: up-left diagonal, vertical below, down-right diagonal.
    EXPECT_EQ(ConstrainDiagonal(from, {-300, 400}), AppPoint(-300, 300));
    EXPECT_EQ(ConstrainDiagonal(from, {50, -400}), AppPoint(0, -400));
    EXPECT_EQ(ConstrainDiagonal(from, {500, -400}), AppPoint(400, -400));
    // Orthogonal: 45 degrees is still horizontal, just past it vertical.
    EXPECT_EQ(ConstrainOrthogonal(from, {400, 400}), AppPoint(400, 0));
    EXPECT_EQ(ConstrainOrthogonal(from, {400, 401}), AppPoint(0, 401));
    EXPECT_EQ(ConstrainOrthogonal(from, {-400, 300}), AppPoint(-400, 0));
}

TEST(RouteStepGeometryTest, ATurnOfThirtyDegreesMakesAnArcOfTheModesStep) {
    const AppPoint incoming(1000, 0);
    const AppPoint from(1000, 0);
    const AppPoint to = AppPoint(from.x + 17320, from.y + 10000);  // 30 degrees off
    ASSERT_EQ(ArcTurn(incoming, from, to), 300);
    struct Case {
        int32_t mode;
        int32_t sweep;
    };
    for (const Case& c : {Case{kDiagonal, 450}, Case{kOrthogonal, 900}, Case{kAnyAngle, 600}}) {
        SCOPED_TRACE(c.mode);
        ArcStep step;
        ASSERT_TRUE(BuildArcStep(c.mode, incoming, from, to, step));
        EXPECT_EQ(step.sweep, c.sweep);
        // The arc leaves along the incoming direction: its centre lies straight above from.
        EXPECT_NEAR(step.centre.x, from.x, 1);
        const double r1 = std::hypot(from.x - step.centre.x, from.y - step.centre.y);
        const double r2 = std::hypot(step.end.x - step.centre.x, step.end.y - step.centre.y);
        EXPECT_NEAR(r1, r2, 2.0);
        // And it turns through the sweep.
        const int32_t swept =
            (AngleTenths(step.centre, step.end) - AngleTenths(step.centre, from) + 3600) % 3600;
        EXPECT_NEAR(swept, c.sweep, 2);
    }
}

TEST(RouteStepGeometryTest, ArcSweepsStepAtTheirThresholdsAndTurnRightIsNegative) {
    struct Case {
        int32_t mode;
        int32_t turn;
        int32_t sweep;
    };
    const Case cases[] = {{kDiagonal, 0, 0},      {kDiagonal, 337, 450},  {kDiagonal, 338, 900},
                          {kDiagonal, 787, 1350}, {kDiagonal, 788, 1800}, {kOrthogonal, 674, 900},
                          {kOrthogonal, 675, 1800}, {kDiagonal, -300, -450}, {kAnyAngle, -900, -1800}};
    for (const Case& c : cases) {
        EXPECT_EQ(ArcSweep(c.mode, c.turn), c.sweep) << c.mode << " " << c.turn;
    }
    // Behind the incoming line the turn is held at a right angle.
    EXPECT_EQ(ArcTurn({1000, 0}, {0, 0}, {-1000, -10}), -900);
}

TEST(RouteStepGeometryTest, AHalfCircleEndsBesideTheStartAcrossTheDiameter) {
    ArcStep step;
    ASSERT_TRUE(BuildArcStep(kOrthogonal, {1000, 0}, {0, 0}, {100, 1000}, step));
    EXPECT_EQ(step.sweep, 1800);
    EXPECT_EQ(step.end, AppPoint(0, 1000));
    EXPECT_EQ(step.centre, AppPoint(0, 500));
    // No incoming direction: no arc.
    EXPECT_FALSE(BuildArcStep(kDiagonal, {0, 0}, {0, 0}, {100, 100}, step));
}

}  // namespace
