// The router's query: the search for a chain of trapezoids, the two candidate polylines through
// it, their merge and the path handed out segment by segment.
#include <gtest/gtest.h>

#include <climits>
#include <numbers>
#include <vector>

#include "tests/Pcb/router/RouterField.h"
#include "tests/support/AssertRecorder.h"

namespace routesearchtest {

using routerfield::Mil;
using routerfield::P;
using Trapezoid = Point2PointRouter::Trapezoid;

class RouteSearchTest : public routerfield::HandField {
protected:
    bool Search(Trapezoid* root, Trapezoid* goalCell, const AppPoint& rootPoint,
                const AppPoint& goalPoint) {
        if (tree != nullptr) {
            tree->Clear();
        }
        tree = std::make_unique<Point2PointRouter::TrapezoidGraph>(true);
        return router.SearchTrapezoids(root, goalCell, rootPoint, goalPoint, router.decomposition,
                                       router.adjacency.get(), tree.get());
    }
    Trapezoid* ParentOf(Trapezoid* t) {
        std::vector<Trapezoid*> parents;
        tree->Neighbours(t, parents);
        return parents.size() == 1 ? parents[0] : nullptr;
    }
    // The whole path of a query, first segment and the rest, in board coordinates.
    std::vector<AppPoint> Route(const AppPoint& from, const AppPoint& to) {
        AppPoint a;
        AppPoint b;
        if (!router.FindPath(from, to, false, nullptr, Mil(10), 1, &a, &b, nullptr, 0, 0, 0, 0)) {
            return {};
        }
        std::vector<AppPoint> points{a};
        if (b != a) {
            points.push_back(b);
        }
        AppPoint c;
        AppPoint d;
        while (router.NextSegment(&c, &d)) {
            EXPECT_EQ(c, points.back());
            points.push_back(d);
        }
        return points;
    }

    ~RouteSearchTest() override {
        if (tree != nullptr) {
            tree->Clear();
        }
    }

    std::unique_ptr<Point2PointRouter::TrapezoidGraph> tree;
};

TEST_F(RouteSearchTest, TheSearchEndsAtTheGoalWithParentLinksBackToTheRoot) {
    Ring();
    Trapezoid* far = Rect(5000, 5000, 6000, 6000);  // linked to nothing

    EXPECT_TRUE(Search(below, below, P(500, 500), P(600, 600)));
    EXPECT_EQ(tree->Members().size(), 1u);

    EXPECT_TRUE(Search(below, left, P(500, 500), P(500, 1500)));
    EXPECT_EQ(ParentOf(left), below);

    // The first entry that comes up unreached ends the search.
    EXPECT_FALSE(Search(below, far, P(500, 500), P(5500, 5500)));

    // From the left end the chain runs up the left side, from the right end up the right.
    EXPECT_TRUE(Search(below, above, P(100, 500), P(100, 2500)));
    EXPECT_EQ(ParentOf(above), left);
    EXPECT_TRUE(Search(below, above, P(2900, 500), P(2900, 2500)));
    EXPECT_EQ(ParentOf(above), right);
    EXPECT_EQ(ParentOf(right), below);
}

TEST_F(RouteSearchTest, AStepCrossesAtTheEntryClampedToTheSharedSpanOrEntersAtTheAnchor) {
    Ring();
    Trapezoid* far = Rect(5000, 5000, 6000, 6000);
    struct Case {
        const char* what;
        Trapezoid* from;
        AppPoint entry;
        Trapezoid* to;
        AppPoint crossing;
    };
    const Case cases[] = {
        {"entry over the span", below, P(400, 500), left, P(400, 1000)},
        {"entry right of the span", below, P(1500, 500), left, P(1000, 1000)},
        {"entry left of the span", below, P(500, 200), right, P(2000, 1000)},
        {"no shared side", below, P(500, 500), far, far->Anchor()},
        {"the goal", below, P(500, 500), above, P(123, 2500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppPoint crossing;
        const int32_t cost = router.StepCost(c.from, c.entry, c.to, above, P(123, 2500), &crossing);
        EXPECT_EQ(crossing, c.crossing);
        EXPECT_EQ(cost, std::abs(crossing.x - c.entry.x) + std::abs(crossing.y - c.entry.y));
    }
}

TEST_F(RouteSearchTest, APathAroundTheObstacleHugsTheNearerSide) {
    Ring();
    const std::vector<AppPoint> expected{P(1400, 500), P(1400, 1000), P(1000, 1000),
                                         P(1000, 2500), P(1400, 2500)};
    EXPECT_EQ(Route(P(1400, 500), P(1400, 2500)), expected);
    // Within one cell the path turns once, on the forward candidate's corner; equal ends give
    // one point as both ends.
    const std::vector<AppPoint> inOneCell{P(100, 100), P(100, 900), P(2900, 900)};
    EXPECT_EQ(Route(P(100, 100), P(2900, 900)), inOneCell);
    AppPoint a;
    AppPoint b;
    ASSERT_TRUE(router.FindPath(P(200, 200), P(200, 200), false, nullptr, Mil(10), 1, &a, &b,
                                nullptr, 0, 0, 0, 0));
    EXPECT_EQ(a, P(200, 200));
    EXPECT_EQ(b, P(200, 200));
    EXPECT_FALSE(router.NextSegment(&a, &b));
    // The tree of an earlier query leaves no parent links behind.
    EXPECT_EQ(Route(P(1400, 500), P(1400, 2500)), expected);
}

// Cells that meet only at a corner of their lower sides, or along part of a side, lie neither
// above nor below each other: the path still runs only horizontally, vertically or along a
// side, through the point or the stretch they share.
TEST_F(RouteSearchTest, APathIntoACellTouchingOnlyAtACornerOrASideStaysOctilinear) {
    struct Case {
        const char* what;
        AppPoint from;
        AppPoint to;
        AppPoint through;
    };
    const Case cases[] = {
        // Two cells whose slanted sides meet at their lower corners, (1000, 0).
        {"lower corner", P(500, 50), P(1300, 50), P(1000, 0)},
        // A narrower cell against the right side of a taller one.
        {"part of a side", P(500, 100), P(1500, 700), P(1000, 500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        router.ClearDecomposition();
        router.decomposition = new Point2PointRouter::TrapezoidLocator();
        router.needsRebuild = false;
        if (c.through == P(1000, 0)) {
            Link(Cell(0, 0, 1000, 0, 100, 900), Cell(1000, 0, 600, 100, 100, 700));
        } else {
            Link(Rect(0, 0, 1000, 1000), Rect(1000, 200, 2000, 800));
        }
        router.window = AppRect(AppRect::kCorners, 0, 0, Mil(2000), Mil(1000));
        const std::vector<AppPoint> path = Route(c.from, c.to);
        ASSERT_GE(path.size(), 2u);
        EXPECT_EQ(path.front(), c.from);
        EXPECT_EQ(path.back(), c.to);
        bool passes = false;
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const AppPoint& a = path[i];
            const AppPoint& b = path[i + 1];
            const int64_t dx = std::abs(int64_t{b.x} - a.x);
            const int64_t dy = std::abs(int64_t{b.y} - a.y);
            EXPECT_TRUE(dx == 0 || dy == 0 || dx == dy) << "segment " << i;
            // The shared point lies on this segment.
            const int64_t cross = (int64_t{b.x} - a.x) * (int64_t{c.through.y} - a.y) -
                                  (int64_t{b.y} - a.y) * (int64_t{c.through.x} - a.x);
            passes = passes || (cross == 0 && std::min(a.x, b.x) <= c.through.x &&
                                c.through.x <= std::max(a.x, b.x) &&
                                std::min(a.y, b.y) <= c.through.y &&
                                c.through.y <= std::max(a.y, b.y));
        }
        EXPECT_TRUE(passes);
    }
}

TEST_F(RouteSearchTest, ACellDeletedBetweenQueriesLeavesNoLinkOfTheLastSearchBehind) {
    // A repair of the decomposition deletes cells that the last query's search reached.
    Ring();
    ASSERT_FALSE(Route(P(1400, 500), P(1400, 2500)).empty());
    router.adjacency->Remove(left);
    router.decomposition->Remove(left);
    delete left;
    const std::vector<AppPoint> path = Route(P(1400, 500), P(1400, 2500));
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path[1], P(1400, 1000));
    EXPECT_EQ(path[2], P(2000, 1000));  // round the right side now
}

TEST_F(RouteSearchTest, ATurnedRouterTakesAndHandsOutBoardPoints) {
    // The same cells, in a router working a quarter turn from the board: router (x, y) is
    // board (y, -x).
    Ring();
    router.rotated = true;
    const auto board = [](const AppPoint& r) { return AppPoint(r.y, -r.x); };
    std::vector<AppPoint> expected;
    for (const AppPoint& p : {P(1400, 500), P(1400, 1000), P(1000, 1000), P(1000, 2500), P(1400, 2500)}) {
        expected.push_back(board(p));
    }
    EXPECT_EQ(Route(board(P(1400, 500)), board(P(1400, 2500))), expected);
}

TEST_F(RouteSearchTest, EndsOutsideTheFreeSpaceOrOutOfReachGiveNoPath) {
    Ring();
    Rect(5000, 5000, 6000, 6000);
    EXPECT_TRUE(Route(P(1500, 1500), P(500, 500)).empty());   // inside the obstacle
    EXPECT_TRUE(Route(P(500, 500), P(5500, 5500)).empty());   // not connected
    EXPECT_TRUE(Route(P(500, 500), AppPoint(INT32_MIN, 0)).empty());  // past the workspace
    AppPoint a;
    AppPoint b;
    EXPECT_FALSE(router.NextSegment(&a, &b));
}

TEST_F(RouteSearchTest, AnEscapeMovesTheEndFirstAndKeepsTheOriginalEndOnThePath) {
    Ring();
    // 300 mil up from the start, then round the left side.
    AppPoint a;
    AppPoint b;
    ASSERT_TRUE(router.FindPath(P(500, 500), P(500, 2500), false, nullptr, Mil(10), 1, &a, &b,
                                nullptr, Mil(300), 900, 0, 0));
    EXPECT_EQ(a, P(500, 500));
    EXPECT_EQ(b, P(500, 2500));  // the escape runs on the path's own line

    // A diagonal escape that ends on a cell's side carries on in the neighbour holding it.
    AppPoint point = P(200, 500);
    Trapezoid* cell = below;
    router.AdvanceAlong(&point, 450, Mil(800) * std::numbers::sqrt2, &cell);
    EXPECT_EQ(cell, left);
    EXPECT_NEAR(point.x, Mil(1000), 1);
    EXPECT_NEAR(point.y, Mil(1300), 1);

    // No length leaves the point alone.
    point = P(500, 500);
    cell = below;
    router.AdvanceAlong(&point, 450, 0, &cell);
    EXPECT_EQ(point, P(500, 500));
}

TEST_F(RouteSearchTest, TheMergeKeepsTheLongerStretchOrTheShorterByPreferenceAndForwardOnTies) {
    using List = Point2PointRouter::RouteVertexList;
    // Both candidates run from (0, 0) to (10, 10): forward over (0, 10), backward over (10, 0).
    struct Case {
        const char* what;
        int32_t preference;
        int32_t forwardFirst;
        int32_t backwardFirst;
        AppPoint kept;
    };
    const Case cases[] = {
        {"equal, preference 0", 0, 10, 10, {0, 10}},
        {"equal, preference 1", 1, 10, 10, {0, 10}},
        {"forward longer, preference 0", 0, 12, 10, {0, 10}},
        {"forward longer, preference 1", 1, 12, 10, {10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        router.mergePreference = c.preference;
        router.forwardPath = List{{{0, 0}, c.forwardFirst}, {{0, 10}, 10}, {{10, 10}, 0}};
        router.backwardPath = List{{{0, 0}, c.backwardFirst}, {{10, 0}, 10}, {{10, 10}, 0}};
        router.pathPoints.clear();
        ASSERT_TRUE(router.FinishPath());
        const std::vector<AppPoint> expected{{0, 0}, c.kept, {10, 10}};
        EXPECT_EQ(router.pathPoints, expected);
    }
    // Candidates that never meet again give no path.
    router.forwardPath = List{{{0, 0}, 10}, {{0, 10}, 0}};
    router.backwardPath = List{{{0, 0}, 10}, {{10, 0}, 0}};
    router.pathPoints.clear();
    EXPECT_FALSE(router.FinishPath());
}

TEST_F(RouteSearchTest, CollinearVerticesAndTurningPointsOnOneLineAreDropped) {
    struct Case {
        const char* what;
        std::vector<AppPoint> points;
        std::vector<AppPoint> kept;
    };
    const Case cases[] = {
        {"straight run", {{0, 0}, {5, 0}, {10, 0}}, {{0, 0}, {10, 0}}},
        {"diagonal run then a corner", {{0, 0}, {5, 5}, {10, 10}, {10, 20}}, {{0, 0}, {10, 10}, {10, 20}}},
        {"doubling back", {{0, 0}, {10, 0}, {5, 0}}, {{0, 0}, {5, 0}}},
        {"repeated point", {{0, 0}, {0, 0}, {0, 10}}, {{0, 0}, {0, 10}}},
        {"a real corner", {{0, 0}, {10, 0}, {10, 10}}, {{0, 0}, {10, 0}, {10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        router.forwardPath.clear();
        router.backwardPath.clear();
        router.pathPoints = c.points;
        EXPECT_TRUE(router.FinishPath());
        EXPECT_EQ(router.pathPoints, c.kept);
    }
}

TEST_F(RouteSearchTest, AMissingOrBrokenChainIsReportedAndGivesNoPath) {
    Ring();
    test::AssertRecorder recorder;
    Point2PointRouter::RouteVertexList list;
    std::vector<Trapezoid*> empty;
    EXPECT_FALSE(router.BuildChannelPath(P(500, 500), P(500, 2500), &empty, &list));
    std::vector<Trapezoid*> wrongStart{left, above};
    EXPECT_FALSE(router.BuildChannelPath(P(500, 500), P(500, 2500), &wrongStart, &list));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(wrongStart.empty());  // consumed either way
    EXPECT_TRUE(recorder.Raised("Pcb/Point2PointRouter"));
    EXPECT_FALSE(router.SearchTrapezoids(below, above, P(1, 1), P(2, 2), router.decomposition,
                                         router.adjacency.get(), nullptr));
}

}  // namespace routesearchtest
