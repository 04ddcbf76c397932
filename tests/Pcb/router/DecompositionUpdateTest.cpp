// Keeping the router's decomposition current: the rectangles added obstacles record, the
// border strips of a growing window, and repaired decompositions against fresh ones.
#include <gtest/gtest.h>

#include <memory>

#include "Pcb/router/Point2PointRouter.h"
#include "tests/Pcb/router/RouterFixture.h"
#include "tests/support/RouterOracles.h"

namespace decompositionupdatetest {

using routertest::Mil;
using routertest::MilRect;
using routertest::P;

class DecompositionUpdateTest : public routertest::RouterTest {};

TEST_F(DecompositionUpdateTest, AnObstacleAlreadyCoveredRecordsNoFurtherRectangle) {
    Point2PointRouter router(0);
    ASSERT_TRUE(Build(router, MilRect(0, 0, 2000, 2000), {}));
    ASSERT_FALSE(router.needsRebuild);
    PadVia* big = Pad(P(1000, 1000), 1);
    EXPECT_TRUE(router.AddObstacle(big, Margin()));
    EXPECT_TRUE(router.needsRebuild);
    ASSERT_EQ(router.dirtyRects.size(), 1u);
    const AppRect recorded = router.dirtyRects[0];
    EXPECT_TRUE(router.AddObstacle(big, Margin()));
    // A smaller one inside the recorded rectangle, and a larger one that takes its place.
    PadViaStyle* small = AddStyle(ObjKind::kPadStyle, "SQ20", PadShape::kRect, 20, 20, 0);
    EXPECT_TRUE(router.AddObstacle(Pad(P(1000, 1000), 2, small), Margin()));
    ASSERT_EQ(router.dirtyRects.size(), 1u);
    EXPECT_EQ(router.dirtyRects[0], recorded);
    PadViaStyle* huge = AddStyle(ObjKind::kPadStyle, "SQ300", PadShape::kRect, 300, 300, 0);
    EXPECT_TRUE(router.AddObstacle(Pad(P(1000, 1000), 2, huge), Margin()));
    ASSERT_EQ(router.dirtyRects.size(), 1u);
    // The box grown by the clearance and by two grid periods that the snapping may add.
    EXPECT_EQ(router.dirtyRects[0].left, Mil(1000 - 150) - Margin() - 2 * routerfields::kGridStep);
    ASSERT_TRUE(Update(router));
    EXPECT_TRUE(router.dirtyRects.empty());
    EXPECT_FALSE(router.needsRebuild);
}

// An obstacle offered again, for a strip of the grown window or after the owner emptied the
// index, is filed once.
TEST_F(DecompositionUpdateTest, AnObstacleOfferedAgainIsFiledOnce) {
    Point2PointRouter router(0);
    PadVia* pad = Pad(P(1000, 1000), 1);
    PadVia* other = Pad(P(1990, 1000), 2);
    ASSERT_TRUE(Build(router, MilRect(0, 0, 2000, 2000), {pad, other}));
    EXPECT_EQ(router.obstacles->GetObjectCount(), 2);
    EXPECT_TRUE(router.AddObstacle(pad, Margin()));
    EXPECT_EQ(router.obstacles->GetObjectCount(), 2);
    router.ExtendBounds(MilRect(0, 0, 3000, 2000));
    EXPECT_TRUE(router.AddObstacle(other, Margin()));
    EXPECT_EQ(router.obstacles->GetObjectCount(), 2);
    ASSERT_TRUE(Update(router));
    router.obstacles->Clear(false);
    for (int32_t offered = 0; offered < 2; ++offered) {
        EXPECT_TRUE(router.AddObstacle(other, Margin()));
        EXPECT_EQ(router.obstacles->GetObjectCount(), 1);
    }
}

TEST_F(DecompositionUpdateTest, TheIgnoredNetIsFiledWithoutARebuild) {
    Point2PointRouter router(3);
    ASSERT_TRUE(Build(router, MilRect(0, 0, 2000, 2000), {}));
    EXPECT_TRUE(router.AddObstacle(Pad(P(1000, 1000), 3), Margin()));
    EXPECT_FALSE(router.needsRebuild);
    EXPECT_TRUE(router.dirtyRects.empty());
    EXPECT_EQ(router.obstacles->GetObjectCount(), 1);
}

TEST_F(DecompositionUpdateTest, WithoutAnIgnoredNetAnObstacleWithoutANetIsRebuiltAround) {
    Point2PointRouter router(0);
    ASSERT_TRUE(Build(router, MilRect(0, 0, 2000, 2000), {}));
    EXPECT_TRUE(router.AddObstacle(Pad(P(1000, 1000), 0), Margin()));
    EXPECT_TRUE(router.needsRebuild);
    ASSERT_EQ(router.dirtyRects.size(), 1u);
    ASSERT_TRUE(Update(router));
    const auto faults = routeroracles::CoverFaults(
        router, routeroracles::GrownOutlines(router, *line, width, layer),
        {P(1000, 1000), P(990, 1010), P(500, 500), P(1500, 1800)});
    EXPECT_TRUE(faults.empty()) << faults.size() << " wrong, first at ("
                                << (faults.empty() ? 0 : faults[0].x) << ", "
                                << (faults.empty() ? 0 : faults[0].y) << ")";
}

TEST_F(DecompositionUpdateTest, AnObstacleReachingBelowZeroIsRebuiltAroundWhole) {
    // The grid snaps nothing below 0: the rebuild must not stop at the axes.
    Point2PointRouter router(0);
    ASSERT_TRUE(Build(router, MilRect(-2000, -2000, 2000, 2000), {}));
    EXPECT_TRUE(router.AddObstacle(Pad(P(-100, -100), 1), Margin()));
    ASSERT_TRUE(Update(router));
    const auto faults = routeroracles::CoverFaults(
        router, routeroracles::GrownOutlines(router, *line, width, layer),
        {P(-100, -100), P(-90, 10), P(10, -90), P(-1500, 1500), P(1500, -1500)});
    EXPECT_TRUE(faults.empty()) << faults.size() << " wrong, first at ("
                                << (faults.empty() ? 0 : faults[0].x) << ", "
                                << (faults.empty() ? 0 : faults[0].y) << ")";
}

TEST_F(DecompositionUpdateTest, AnObstacleBoxPastTheWorkspaceRebuildsTheWindowOnly) {
    // A damaged file's traces: one from the window to far past the workspace (refused, as the
    // decomposition leaves it out), one inside the workspace with a clearance that reaches
    // past it.
    std::unique_ptr<Line> far(Line::LineFromPoints(P(500, 100), AppPoint(Mil(500), 1500000000),
                                                   Mil(10), Line::kPenContinuous));
    std::unique_ptr<Line> near(Line::LineFromPoints(P(1500, 1500), P(1600, 1500), Mil(10),
                                                    Line::kPenContinuous));
    for (Line* trace : {far.get(), near.get()}) {
        trace->SetLayer(layer);
        trace->SetNetIndex(1);
        trace->UpdateBounds();
    }
    const AppRect window = MilRect(0, 0, 2000, 2000);
    for (const bool rotated : {false, true}) {
        Point2PointRouter router(0);
        ASSERT_TRUE(Build(router, window, {}, rotated));
        EXPECT_FALSE(router.AddObstacle(far.get(), Margin()));
        EXPECT_TRUE(router.AddObstacle(near.get(), Point2PointRouter::kWorkspaceLimit));
        for (const AppRect& dirty : router.dirtyRects) {
            EXPECT_TRUE(dirty.left >= router.window.left && dirty.right <= router.window.right &&
                        dirty.bottom >= router.window.bottom && dirty.top <= router.window.top);
        }
        ASSERT_TRUE(Update(router));
        // The refused trace is no obstacle and the other's outline takes the rule clearance:
        // the window is free but around the short trace.
        const auto faults = routeroracles::CoverFaults(
            router, routeroracles::GrownOutlines(router, *line, width, layer),
            routeroracles::SamplePoints(window, 200, rotated ? 2 : 1));
        EXPECT_TRUE(faults.empty()) << faults.size() << " wrong, first at ("
                                    << (faults.empty() ? 0 : faults[0].x) << ", "
                                    << (faults.empty() ? 0 : faults[0].y) << ")";
        EXPECT_TRUE(routeroracles::Covered(router, P(500, 1000)));
        EXPECT_FALSE(routeroracles::Covered(router, P(1550, 1500)));
    }
}

// A pad beside the window, its box level with the window's span across, rebuilds nothing: the
// part of its box over the window is empty, not the gap between the two.
TEST_F(DecompositionUpdateTest, AnObstacleBesideTheWindowRecordsNoRectangle) {
    const AppRect window = MilRect(0, 0, 2000, 2000);
    // Pads across the window's sides, whose cells a rebuild beside the window would stitch.
    const std::vector<DrawObj*> across = {Pad(P(1000, 1980), 1), Pad(P(1980, 1000), 1),
                                          Pad(P(1000, 20), 1)};
    for (const bool rotated : {false, true}) {
        for (const AppPoint& beside : {P(1000, 4000), P(4000, 1000), P(1000, -2000)}) {
            Point2PointRouter router(0);
            ASSERT_TRUE(Build(router, window, across, rotated));
            EXPECT_TRUE(router.AddObstacle(Pad(beside, 2), Margin()));
            EXPECT_FALSE(router.needsRebuild);
            EXPECT_TRUE(router.dirtyRects.empty());
            ASSERT_TRUE(Update(router));
            const auto faults = routeroracles::CoverFaults(
                router, routeroracles::GrownOutlines(router, *line, width, layer),
                routeroracles::SamplePoints(window, 400, 4));
            EXPECT_TRUE(faults.empty()) << faults.size() << " wrong, first at ("
                                        << (faults.empty() ? 0 : faults[0].x) << ", "
                                        << (faults.empty() ? 0 : faults[0].y) << ")";
        }
    }
}

// A pad whose outline's side runs along the window's right side (in router coordinates) from
// inside leaves a cell of no width there; a second pad across that side, added once the
// decomposition stands, must take it out where its outline covers it. The side lies on the
// workspace's, which the grid does not snap the rebuild past; the window's bottom lies off the
// grid, which the rebuild is snapped past, and the fresh cell along the side must stop at the
// window too. The board turned for the turned router shows the router the same picture.
TEST_F(DecompositionUpdateTest, ARebuildAcrossTheWindowsSideTakesTheCellsAlongIt) {
    for (const bool rotated : {false, true}) {
        // Board points of the router's picture.
        const auto at = [&](int32_t x, int32_t y) {
            return rotated ? AppPoint(y, -x) : AppPoint(x, y);
        };
        Point2PointRouter probe(0);
        ASSERT_TRUE(Build(probe, MilRect(-1000, -1000, 1000, 1000), {Pad(AppPoint(), 1)}));
        const auto probed = routeroracles::GrownOutlines(probe, *line, width, layer);
        ASSERT_EQ(probed.size(), 1u);
        const int32_t reach = probed[0]->GetRight();
        const int32_t side = Mil(10000);
        const AppPoint low = at(side - Mil(600), Mil(1007));
        const AppPoint high = at(side, Mil(1500));
        const AppRect window(AppRect::kCorners, low.x, low.y, high.x, high.y);
        Point2PointRouter router(0);
        ASSERT_TRUE(Build(router, window, {Pad(at(side - reach, Mil(1000)), 1)}, rotated));
        EXPECT_TRUE(router.AddObstacle(Pad(at(side, Mil(1040)), 2), Margin()));
        ASSERT_TRUE(Update(router));

        for (const routertest::Trapezoid* cell : Cells(router)) {
            const AppRect& b = cell->GetBounds();
            EXPECT_TRUE(b.left >= router.window.left && b.right <= router.window.right &&
                        b.bottom >= router.window.bottom && b.top <= router.window.top)
                << "rotated " << rotated << ": a cell past the window at (" << b.left << ", "
                << b.bottom << ")-(" << b.right << ", " << b.top << ")";
        }
        const auto outlines = routeroracles::GrownOutlines(router, *line, width, layer);
        // The side's points inside an outline, and those of them a cell holds.
        std::vector<AppPoint> blocked;
        std::vector<AppPoint> covered;
        for (int32_t y = Mil(1007); y <= Mil(1500); y += Mil(1)) {
            const AppPoint p = at(side, y);
            for (const auto& outline : outlines) {
                if (routeroracles::OutlineSides(*outline).Of(p) ==
                    routeroracles::OutlineSides::kInside) {
                    blocked.push_back(p);
                    if (routeroracles::Covered(router, p)) {
                        covered.push_back(p);
                    }
                    break;
                }
            }
        }
        EXPECT_FALSE(blocked.empty()) << rotated;
        EXPECT_TRUE(covered.empty())
            << "rotated " << rotated << ": " << covered.size() << " of " << blocked.size()
            << " blocked points of the side in a cell, the first at ("
            << (covered.empty() ? 0 : covered[0].x) << ", " << (covered.empty() ? 0 : covered[0].y)
            << ")";
    }
}

TEST_F(DecompositionUpdateTest, GrowingTheWindowRecordsItsBorderStrips) {
    Point2PointRouter router(0);
    const AppRect old = MilRect(0, 0, 1000, 1000);
    ASSERT_TRUE(Build(router, old, {}));
    router.ExtendBounds(MilRect(100, 100, 900, 900));
    EXPECT_FALSE(router.grown);

    // Left and up: the side strip has the old height, the top strip spans from the new left
    // edge to the old right edge; the other two stay lines.
    router.ExtendBounds(MilRect(-500, 0, 1000, 1400));
    EXPECT_TRUE(router.grown);
    EXPECT_EQ(router.leftStrip, MilRect(-500, 0, 0, 1000));
    EXPECT_EQ(router.topStrip, MilRect(-500, 1000, 1000, 1400));
    EXPECT_EQ(router.rightStrip, MilRect(1000, 0, 1000, 1000));
    EXPECT_EQ(router.bottomStrip, MilRect(0, 0, 1000, 0));
    ASSERT_TRUE(Update(router));
    EXPECT_FALSE(router.grown);
    AppRect window = router.window;
    EXPECT_EQ(router.FromRouterRect(window), MilRect(-500, 0, 1000, 1400));
}

TEST_F(DecompositionUpdateTest, RepairedDecompositionsCoverWhatFreshOnesCover) {
    // Each field: a decomposition of part of the obstacles, the rest added (rebuild
    // rectangles), then on every other field the window grown on two or four sides with the
    // new obstacles of its strips; against a decomposition made afresh of the end state.
    int32_t checked = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        const int32_t row = static_cast<int32_t>(seed - 1) / 14;
        const int32_t column = static_cast<int32_t>(seed - 1) % 14;
        // Boards lie right of and above the origin: the grid snaps nothing below 0.
        const AppRect square = MilRect(650.0 * column, 650.0 * row, 650.0 * column + 600,
                                       650.0 * row + 600);
        const auto objects = routerfields::MakeField(design, seed, 16, square, layer);
        const bool rotated = seed % 3 == 0;
        const AppRect first(AppRect::kCorners, square.left + Mil(150), square.bottom + Mil(150),
                            square.right - Mil(150), square.top - Mil(150));
        std::vector<DrawObj*> early;
        std::vector<DrawObj*> late;
        for (size_t i = 0; i < objects.size(); ++i) {
            (i % 2 == 0 ? early : late).push_back(objects[i]);
        }
        Point2PointRouter repaired(0);
        ASSERT_TRUE(Build(repaired, first, early, rotated));
        AddTouching(repaired, first, late);
        ASSERT_TRUE(Update(repaired)) << seed;

        AppRect last = first;
        if (seed % 2 == 0) {
            last = seed % 4 == 0
                       ? AppRect(AppRect::kCorners, square.left + Mil(50), square.bottom + Mil(50),
                                 square.right - Mil(50), square.top - Mil(50))
                       : AppRect(AppRect::kCorners, first.left - Mil(100), first.bottom,
                                 first.right, first.top + Mil(75));
            repaired.ExtendBounds(last);
            for (const AppRect* strip : {&repaired.leftStrip, &repaired.rightStrip,
                                         &repaired.topStrip, &repaired.bottomStrip}) {
                AppRect board = *strip;
                repaired.FromRouterRect(board);
                if (board.right > board.left && board.top > board.bottom) {
                    AddTouching(repaired, board, objects);
                }
            }
            ASSERT_TRUE(Update(repaired)) << seed;
        }
        Point2PointRouter fresh(0);
        ASSERT_TRUE(Build(fresh, last, objects, rotated));

        const auto samples = routeroracles::SamplePoints(last, 120, seed);
        const auto differences = routeroracles::CoverDifferences(repaired, fresh, samples);
        EXPECT_TRUE(differences.empty())
            << "seed " << seed << ": " << differences.size() << " differ, first at ("
            << (differences.empty() ? 0 : differences[0].x) << ", "
            << (differences.empty() ? 0 : differences[0].y) << ")";
        if (seed % 5 == 0) {
            const auto faults = routeroracles::CoverFaults(
                repaired, routeroracles::GrownOutlines(fresh, *line, width, layer), samples);
            EXPECT_TRUE(faults.empty()) << "seed " << seed << ": " << faults.size() << " wrong";
        }
        ++checked;
    }
    EXPECT_EQ(checked, 200);
}

}  // namespace decompositionupdatetest
