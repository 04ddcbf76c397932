// The nearest point of the free space to a cursor point, with or without a direction, and the
// clips of a segment against a cell that it stands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cmn/view/AColor.h"
#include "tests/Pcb/router/RouterField.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"

namespace nearestreachabletest {

using routerfield::Mil;
using routerfield::P;

class NearestReachableTest : public routerfield::HandField {
protected:
    bool Nearest(const AppPoint& point, const AppPoint& direction, AppPoint* result) {
        return router.NearestReachable(point, result, nullptr, direction, nullptr);
    }
};

TEST_F(NearestReachableTest, APointIsPulledOntoTheNearestCell) {
    Ring();
    AppPoint result;
    ASSERT_TRUE(Nearest(P(500, 500), {0, 0}, &result));
    EXPECT_EQ(result, P(500, 500));
    // 1 mil inside the obstacle's top edge: the edge of the cell above it.
    ASSERT_TRUE(Nearest(P(1500, 1999), {0, 0}, &result));
    EXPECT_EQ(result, P(1500, 2000));
    // 1 mil inside its left edge, near the bottom corner: still the nearest edge, not a corner.
    ASSERT_TRUE(Nearest(P(1001, 1100), {0, 0}, &result));
    EXPECT_EQ(result, P(1000, 1100));
    // Over two inches from every cell in x and y.
    EXPECT_FALSE(Nearest(P(5100, 5100), {0, 0}, &result));
}

TEST_F(NearestReachableTest, ADirectionTakesTheNearestCrossingOfACellsSide) {
    Ring();
    AppPoint result;
    // From the obstacle's middle upward: the side of the cell above.
    ASSERT_TRUE(Nearest(P(1500, 1500), P(0, 1000), &result));
    EXPECT_EQ(result, P(1500, 2000));
    // Leftward and a little up: the left cell's right side, nearer than anything else.
    ASSERT_TRUE(Nearest(P(1500, 1500), P(-1000, 100), &result));
    EXPECT_EQ(result, P(1000, 1550));
}

TEST_F(NearestReachableTest, ADirectionThatMissesEveryCellFallsBackOnTheNearestPoint) {
    // A triangle with its right angle at the origin; the point and its direction lie beyond the
    // slanted side, inside the triangle's box.
    Cell(0, 0, 1000, 0, 1000, 0);
    router.window = AppRect(AppRect::kCorners, 0, 0, Mil(1000), Mil(1000));
    AppPoint result;
    ASSERT_TRUE(Nearest(P(900, 900), P(100, 100), &result));
    EXPECT_EQ(result, P(500, 500));
}

TEST_F(NearestReachableTest, APendingRebuildWithoutALineAnswersFalse) {
    Ring();
    router.needsRebuild = true;
    test::AssertRecorder recorder;
    AppPoint result(7, 7);
    EXPECT_FALSE(Nearest(P(500, 500), {0, 0}, &result));
    EXPECT_EQ(result, AppPoint(7, 7));
    EXPECT_TRUE(recorder.Raised("Pcb/Point2PointRouter"));
}

TEST_F(NearestReachableTest, ClipsOfASegmentAgainstASideAndACell) {
    struct Case {
        const char* what;
        AppPoint p1, p2, e1, e2;
        int32_t count;
        AppPoint a, b;
    };
    const Case cases[] = {
        {"collinear, one end of the side on the segment", {0, 0}, {0, 10}, {0, 5}, {0, 20}, 1, {0, 5}, {}},
        {"collinear, the side within the segment", {0, 0}, {0, 30}, {0, 5}, {0, 20}, 2, {0, 5}, {0, 20}},
        {"crossing", {-5, 5}, {5, 5}, {0, 0}, {0, 10}, 1, {0, 5}, {}},
        {"touching at the side's end", {-5, 10}, {5, 10}, {0, 0}, {0, 10}, 1, {0, 10}, {}},
        {"apart", {1, 0}, {1, 10}, {0, 0}, {0, 10}, 0, {}, {}},
        {"a segment of no length", {0, 5}, {0, 5}, {0, 0}, {0, 10}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppPoint a;
        AppPoint b;
        ASSERT_EQ(Point2PointRouter::ClipToEdge(c.p1, c.p2, c.e1, c.e2, &a, &b), c.count);
        if (c.count > 0) {
            EXPECT_EQ(a, c.a);
        }
        if (c.count > 1) {
            EXPECT_EQ(b, c.b);
        }
    }

    // Through two opposite sides, in the side order lower, right, upper, left.
    Point2PointRouter::Trapezoid square;
    square.SetTrapezoidShape({0, 0}, 10, 0, 10, 10);
    AppPoint a;
    AppPoint b;
    EXPECT_EQ(router.ClipToTrapezoid(&square, {5, -5}, {5, 15}, &a, &b), 2);
    EXPECT_EQ(a, AppPoint(5, 0));
    EXPECT_EQ(b, AppPoint(5, 10));
    EXPECT_EQ(router.ClipToTrapezoid(&square, {-5, 5}, {15, 5}, &a, &b), 2);
    EXPECT_EQ(a, AppPoint(10, 5));
    EXPECT_EQ(b, AppPoint(0, 5));
    // A flat cell is its one side.
    Point2PointRouter::Trapezoid flat;
    flat.SetTrapezoidShape({0, 0}, 10, 10, 0, 10);
    EXPECT_EQ(router.ClipToTrapezoid(&flat, {4, -5}, {4, 5}, &a, &b), 1);
    EXPECT_EQ(a, AppPoint(4, 0));
}

TEST_F(NearestReachableTest, TheDebugDrawingOutlinesTheVisibleCellsWithAHatchedBrush) {
    Ring();
    Rect(5000, 5000, 6000, 6000);  // out of sight
    test::RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, 100, 100);
    port.SetWorldWindow(0, 0, Mil(3000), Mil(3000), false);
    port.isMapped = true;
    test::ScopedCurrentContext context(nullptr, &port, nullptr);
    const auto count = [&](const std::string& prefix) {
        return std::count_if(window.dc.Lines().begin(), window.dc.Lines().end(),
                             [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    };

    router.DrawDebug(0, Mil(10), AColor(0x0000FF));
    EXPECT_EQ(count("MoveTo"), 4);  // one outline per cell in view
    EXPECT_EQ(count("SetBrush hatched 5"), 1);
    EXPECT_EQ(count("SetRop merge"), 1);
    EXPECT_EQ(count("SetBackgroundMode transparent"), 1);

    // Mode 1 keeps the context's raster operation and hatches one way only.
    window.dc.Clear();
    router.DrawDebug(1, Mil(10), AColor(0x0000FF));
    EXPECT_EQ(count("SetBrush hatched 3"), 1);
    EXPECT_EQ(count("SetRop merge"), 0);
    EXPECT_FALSE(port.IsDrawing());
}

}  // namespace nearestreachabletest
