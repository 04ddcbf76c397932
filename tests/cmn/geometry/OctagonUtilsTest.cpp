// Octagon builders, the octagon area and the grid fit.
#include <gtest/gtest.h>

#include <cstdint>

#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "cmn/geometry/OctagonUtils.h"
#include "tests/cmn/fixtures/UniformTestGrid.h"
#include "tests/support/AssertRecorder.h"

namespace {

struct Expected {
    int32_t left, bottom, width, height, c1, c2;
};

void ExpectOctagon(const Abstract45Octagon& o, const Expected& e, const char* what) {
    EXPECT_EQ(o.GetLeft(), e.left) << what;
    EXPECT_EQ(o.GetBottom(), e.bottom) << what;
    EXPECT_EQ(o.GetWidth(), e.width) << what;
    EXPECT_EQ(o.GetHeight(), e.height) << what;
    EXPECT_EQ(o.GetChamfer1(), e.c1) << what;
    EXPECT_EQ(o.GetChamfer2(), e.c2) << what;
    EXPECT_EQ(o.GetShapeClass(), o.ComputeShapeClass()) << what;
}

TEST(OctagonUtilsTest, Builders) {
    Abstract45Octagon o;
    OctagonAroundCircle(50, 50, 7, o);
    ExpectOctagon(o, {43, 43, 14, 14, 4, 4}, "small circle: 4.1 made even");

    const Abstract45Line falling(AppPoint(0, 100), AppPoint(100, 0));
    OctagonAroundLine(falling, 20, o);
    ExpectOctagon(o, {-10, -10, 120, 120, 4, 104}, "falling line");
    const Abstract45Line flat(AppPoint(0, 0), AppPoint(100, 0));
    OctagonAroundLine(flat, 21, o);
    ExpectOctagon(o, {-10, -10, 121, 21, 4, 4}, "horizontal line, odd width");

    OctagonAroundRectangle(AbstractRectangle(0, 0, 30, 20), 1, o);
    ExpectOctagon(o, {-1, -1, 32, 22, 1, 1}, "grown rectangle: 0.586 rounded up");
}

TEST(OctagonUtilsTest, DiagonalOblongOnlyAtDiagonalAngles) {
    Abstract45Octagon o(1, 2, 3, 4, 0, 0);
    EXPECT_FALSE(OctagonAroundDiagonalOblong(AppPoint(0, 0), 100, 20, 900, 0, o));
    ExpectOctagon(o, {1, 2, 3, 4, 0, 0}, "untouched");
    // Side 0.7071 x 120 + 0.9999 = 86.85 -> 86; w = 43 sqrt(2).
    ASSERT_TRUE(OctagonAroundDiagonalOblong(AppPoint(0, 0), 100, 20, 450, 0, o));
    ExpectOctagon(o, {-43, -43, 86, 86, 15, 71}, "450");
    ASSERT_TRUE(OctagonAroundDiagonalOblong(AppPoint(0, 0), 100, 20, 3150, 0, o));
    ExpectOctagon(o, {-43, -43, 86, 86, 71, 15}, "3150");
    // An odd side is raised to the next even number: 0.7071 x 100 + 10 + 0.9999 = 81.71 -> 82.
    ASSERT_TRUE(OctagonAroundDiagonalOblong(AppPoint(0, 0), 60, 40, 2250, 5, o));
    EXPECT_EQ(o.GetWidth(), 82);
    EXPECT_EQ(o.GetLeft(), -41);
}

TEST(OctagonUtilsTest, AreaInSquareMils) {
    EXPECT_DOUBLE_EQ(OctagonAreaSquareMils(2540, 2540, 0, 0), 1.0);
    EXPECT_DOUBLE_EQ(OctagonAreaSquareMils(2540, 2540, 1270, 1270), 0.5);
    EXPECT_DOUBLE_EQ(OctagonAreaSquareMils(2540 * 1000, 2540 * 100, 0, 0), 100000.0);
}

TEST(OctagonUtilsTest, FitToGridKeepsAnOctagonAlreadyOnTheGrid) {
    UniformTestGrid grid(10);
    Abstract45Octagon out;
    bool exact = false;
    ASSERT_TRUE(FitOctagonToGrid(&grid, Abstract45Octagon(0, 0, 100, 100, 20, 20), out, exact));
    EXPECT_TRUE(exact);
    ExpectOctagon(out, {0, 0, 100, 100, 20, 20}, "on the grid");
}

TEST(OctagonUtilsTest, FitToGridSnapsTheBoxOutwardAndTheCutsToGridLines) {
    UniformTestGrid grid(10);
    Abstract45Octagon out;
    bool exact = true;
    ASSERT_TRUE(FitOctagonToGrid(&grid, Abstract45Octagon(3, 3, 94, 94, 20, 20), out, exact));
    EXPECT_TRUE(exact);  // both cuts move out with the box and keep their length
    ExpectOctagon(out, {0, 0, 100, 100, 20, 20}, "off the grid");

    // A box that snaps out further at the top right than at the bottom left: every cut still
    // stays outside the octagon it was fitted to.
    UniformTestGrid coarse(63500);
    const Abstract45Octagon grown(6653494, -20243458, 238760, 238760, 69930, 69930);
    ASSERT_TRUE(FitOctagonToGrid(&coarse, grown, out, exact));
    for (int32_t i = 0; i < 8; ++i) {
        AppPoint v;
        grown.GetVertex(i, v);
        EXPECT_TRUE(out.ContainsPoint(v)) << "vertex " << i;
    }

    // An octagon small beside the grid: the snapped cuts meet inside the snapped box, and no
    // octagon with that box has them; none is handed out, rather than one that crosses itself.
    const Abstract45Octagon small(880618, 684784, 78740, 78740, 23062, 23062);
    EXPECT_FALSE(FitOctagonToGrid(&coarse, small, out, exact));

    test::AssertRecorder rec;
    FitOctagonToGrid(&grid, Abstract45Octagon(0, 0, 100, 100, 0, 20), out, exact);
    EXPECT_TRUE(rec.Raised("cmn/OctagonUtils"));  // a cut of length 0
}

}  // namespace
