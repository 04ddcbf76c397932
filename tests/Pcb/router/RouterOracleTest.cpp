// The judges of the router's tests and fuzzing, fed wrong answers on purpose: a cover that
// leaves blocked space in a cell or free space out of one must be caught, and a point must be
// placed against a staircase outline as the outline's own shape places it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Pcb/router/Point2PointRouter.h"
#include "cmn/drawobjects/Line.h"
#include "tests/Pcb/router/RouterFixture.h"
#include "tests/support/RouterOracles.h"

namespace routeroracletest {

using routertest::Mil;
using routertest::MilRect;
using routertest::P;

class RouterOracleTest : public routertest::RouterTest {
protected:
    // A trace of the net between the points (mils), kept off the board.
    Line* Trace(const AppPoint& a, const AppPoint& b, double widthMils, int32_t net) {
        Line* trace = Line::LineFromPoints(a, b, Mil(widthMils), Line::kPenContinuous);
        trace->SetLayer(layer);
        trace->SetNetIndex(net);
        trace->UpdateBounds();
        traces_.emplace_back(trace);
        return trace;
    }

private:
    std::vector<std::unique_ptr<Line>> traces_;
};

TEST_F(RouterOracleTest, ACoverOverBlockedSpaceOrMissingFreeSpaceIsCaught) {
    const AppRect window = MilRect(0, 0, 1000, 1000);
    const auto samples = routeroracles::SamplePoints(window, 400, 7);
    std::vector<DrawObj*> obstacles{Pad(P(500, 500), 1),
                                    Trace(P(150, 200), P(700, 850), 20, 2)};
    Point2PointRouter built(0);
    ASSERT_TRUE(Build(built, window, obstacles));
    const auto outlines = routeroracles::GrownOutlines(built, *line, width, layer);
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_TRUE(routeroracles::CoverFaults(built, outlines, samples).empty());

    // One cell over the whole window, judged against the obstacles it never saw: every fault
    // is blocked space in a cell.
    Point2PointRouter empty(0);
    ASSERT_TRUE(Build(empty, window, {}));
    const auto overBlocked = routeroracles::CoverFaults(empty, outlines, samples);
    ASSERT_FALSE(overBlocked.empty());
    for (const AppPoint& p : overBlocked) {
        EXPECT_TRUE(routeroracles::Covered(empty, p)) << p.x << ", " << p.y;
    }

    // The cells around the obstacles, judged as if there were none: every fault is free
    // space without a cell.
    const auto missedFree =
        routeroracles::CoverFaults(built, std::vector<const Shape*>{}, samples);
    ASSERT_FALSE(missedFree.empty());
    for (const AppPoint& p : missedFree) {
        EXPECT_FALSE(routeroracles::Covered(built, p)) << p.x << ", " << p.y;
    }
}

TEST_F(RouterOracleTest, PointsLieAgainstAStaircaseOutlineAsItsShapeSaysAndAPathInsideIsSeen) {
    // A slanted trace's outline, snapped to the grid, is a staircase of many vertices: placed
    // through its banded edges. Points on a fine grid over its box, at its vertices and on its
    // edges must get the shape's own answer.
    const AppRect window = MilRect(0, 0, 1000, 1000);
    Point2PointRouter router(0);
    ASSERT_TRUE(Build(router, window, {Trace(P(130, 210), P(820, 655), 30, 1)}));
    const auto outlines = routeroracles::GrownOutlines(router, *line, width, layer);
    ASSERT_EQ(outlines.size(), 1u);
    const Shape& outline = *outlines[0];
    ASSERT_GE(outline.GetVertexCount(), 12);
    const routeroracles::OutlineSides sides(outline);
    const auto expected = [&](const AppPoint& p) {
        return outline.ContainsPointStrictly(p) ? routeroracles::OutlineSides::kInside
               : outline.ContainsPoint(p)       ? routeroracles::OutlineSides::kOn
                                                : routeroracles::OutlineSides::kOutside;
    };
    std::vector<AppPoint> points;
    const int32_t step = Mil(5);
    for (int32_t x = outline.GetLeft() - step; x <= outline.GetRight() + step; x += step) {
        for (int32_t y = outline.GetBottom() - step; y <= outline.GetTop() + step; y += step) {
            points.emplace_back(x, y);
        }
    }
    for (int32_t i = 0; i < outline.GetVertexCount(); ++i) {
        AppPoint a;
        AppPoint b;
        ASSERT_TRUE(outline.GetVertex(i, a));
        ASSERT_TRUE(outline.GetVertex((i + 1) % outline.GetVertexCount(), b));
        const AppPoint middle((a.x + b.x) / 2, (a.y + b.y) / 2);
        for (const AppPoint& p : {a, middle, AppPoint(a.x + 1, a.y), AppPoint(a.x, a.y - 1)}) {
            points.push_back(p);
        }
    }
    int32_t counts[3] = {};
    for (const AppPoint& p : points) {
        const auto side = sides.Of(p);
        ASSERT_EQ(side, expected(p)) << p.x << ", " << p.y;
        ++counts[side];
    }
    EXPECT_GT(counts[routeroracles::OutlineSides::kInside], 0);
    EXPECT_GT(counts[routeroracles::OutlineSides::kOn], 0);
    EXPECT_GT(counts[routeroracles::OutlineSides::kOutside], 0);
    // A path across the trace's middle has a point inside its outline.
    EXPECT_EQ(sides.Of(P(475, 432.5)), routeroracles::OutlineSides::kInside);
}

}  // namespace routeroracletest
