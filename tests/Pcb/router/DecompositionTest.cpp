// The router's state and coordinate frame, its grid helpers, and the free-space decomposition
// judged against the free space it stands for.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Pcb/objects/PolyKeep.h"
#include "Pcb/router/Point2PointRouter.h"
#include "Pcb/router/SnappedOutlines.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/MorvelObj.h"
#include "tests/Pcb/router/RouterFixture.h"
#include "tests/support/RouterOracles.h"

namespace decompositiontest {

using routertest::Mil;
using routertest::MilRect;
using routertest::P;
using routertest::Trapezoid;

TEST(RouterGridTest, CommonStepIsTheDivisorOfAllStepsAndAZeroStepDividesNothing) {
    struct Case {
        int32_t a;
        int32_t b;
        int32_t gcd;
    };
    // (12, 0) divided by zero once: a grid step of 0 from a board file reaches it.
    for (const Case& c : {Case{0, 7, 7}, Case{12, 0, 12}, Case{12, 18, 6}, Case{18, 12, 6},
                          Case{250, 1000, 250}}) {
        EXPECT_EQ(Point2PointRouter::Gcd(c.a, c.b), c.gcd) << c.a << ", " << c.b;
    }
    int32_t steps[] = {250, 1000, 1500};
    EXPECT_EQ(Point2PointRouter::CommonGridStep(steps, 3), 250);
    int32_t withZero[] = {1500, 0, 1000};
    EXPECT_EQ(Point2PointRouter::CommonGridStep(withZero, 3), 500);
}

TEST(RouterFrameTest, TheTurnedFrameMapsBoardAndRouterCoordinatesBothWays) {
    Point2PointRouter router(0);
    EXPECT_EQ(router.ToRouterAngle(2700), 2700);
    router.rotated = true;
    EXPECT_EQ(router.ToRouterAngle(2700), 0);
    EXPECT_EQ(router.ToRouterAngle(900), 1800);

    AppPoint p = router.ToRouterPoint(AppPoint(3, 5));
    EXPECT_EQ(p, AppPoint(-5, 3));
    EXPECT_EQ(router.FromRouterPoint(p), AppPoint(3, 5));
    AppRect r(AppRect::kCorners, 1, 2, 10, 20);
    router.ToRouterRect(r);
    EXPECT_EQ(r, AppRect(AppRect::kCorners, -20, 1, -2, 10));
    router.FromRouterRect(r);
    EXPECT_EQ(r, AppRect(AppRect::kCorners, 1, 2, 10, 20));
}

class DecompositionTest : public routertest::RouterTest {};

TEST_F(DecompositionTest, AWindowWithoutSizeHasNothingToBuild) {
    // A point, a window without width and one without height: no free space lies inside.
    for (const AppRect& window : {MilRect(100, 100, 100, 100), MilRect(0, 100, 0, 15000),
                                  MilRect(100, 0, 15000, 0)}) {
        for (const bool rotated : {false, true}) {
            Point2PointRouter router(0);
            router.Begin(window, rotated);
            EXPECT_FALSE(Update(router));
            EXPECT_EQ(router.decomposition, nullptr);
        }
    }
}

TEST_F(DecompositionTest, AnEmptyAreaIsOneCellAnchoredAtItsHalvedCentre) {
    for (const bool rotated : {false, true}) {
        Point2PointRouter router(0);
        const AppRect window(AppRect::kCorners, 0, 0, 1270001, 635001);
        ASSERT_TRUE(Build(router, window, {}, rotated));
        const auto cells = Cells(router);
        ASSERT_EQ(cells.size(), 1u);
        AppRect bounds = cells[0]->GetBounds();
        router.FromRouterRect(bounds);
        EXPECT_EQ(bounds, window);
        AppPoint anchor = cells[0]->Anchor();
        EXPECT_EQ(router.FromRouterPoint(anchor), rotated ? AppPoint(635000, 317501)
                                                          : AppPoint(635000, 317500));
    }
}

TEST_F(DecompositionTest, OneSquareObstacleIsSurroundedByFourCellsAndNoFlatOne) {
    // A keepout keeps one unit from the trace, so a hairline trace sees its square as it is.
    auto keepout = std::make_unique<PolyKeepout>();
    AppPoly box;
    box.SetRectCorners(P(400, 400), P(600, 600));
    keepout->SetPolygon(box, false);
    keepout->SetLayer(layer);
    keepout->UpdateBounds();
    Point2PointRouter router(0);
    const AppRect window = MilRect(0, 0, 1000, 1000);
    router.Begin(window, false);
    router.AddObstacle(keepout.get(), 1);
    ASSERT_TRUE(router.Update(false, line.get(), 0, layer, design.gridMngr));
    const auto cells = Cells(router);
    ASSERT_EQ(cells.size(), 4u);
    for (const Trapezoid* cell : cells) {
        EXPECT_GT(cell->height, 0);
    }
    // Below spans the window; left and right share the obstacle's band; above spans again.
    EXPECT_EQ(cells[0]->origin, AppPoint(window.left, window.bottom));
    EXPECT_EQ(cells[0]->bottomWidth, window.right - window.left);
    EXPECT_EQ(cells[1]->origin.y, cells[2]->origin.y);
    EXPECT_EQ(cells[1]->origin.x, window.left);
    EXPECT_EQ(cells[2]->LowerRight().x, window.right);
    EXPECT_EQ(cells[3]->UpperLeft(), AppPoint(window.left, window.top));
    EXPECT_EQ(cells[3]->UpperRight(), AppPoint(window.right, window.top));
    // The four are linked around the obstacle: below and above each touch left and right.
    EXPECT_EQ(cells[0]->neighbours.size(), 2u);
    EXPECT_EQ(cells[3]->neighbours.size(), 2u);
    const auto faults = routeroracles::CoverFaults(
        router, routeroracles::GrownOutlines(router, *line, 0, layer),
        routeroracles::SamplePoints(window, 400, 1));
    EXPECT_TRUE(faults.empty()) << faults.size();
}

TEST_F(DecompositionTest, OwnNetObjectsAreNoObstacles) {
    Point2PointRouter router(0);
    ASSERT_TRUE(Build(router, MilRect(0, 0, 1000, 1000),
                      {Pad(P(500, 500), routerfields::kRoutedNet)}));
    EXPECT_EQ(Cells(router).size(), 1u);
}

TEST_F(DecompositionTest, NoCellReachesPastTheArea) {
    // The obstacle's grown outline starts one unit left of the window: the free stretch
    // between the two is outside and must not become a cell.
    Point2PointRouter router(0);
    PadVia* pad = Pad(P(0, 500), 1);
    ASSERT_TRUE(Build(router, MilRect(0, 0, 1000, 1000), {pad}));
    const auto outlines = routeroracles::GrownOutlines(router, *line, width, layer);
    ASSERT_EQ(outlines.size(), 1u);
    const int32_t outlineLeft = outlines[0]->GetLeft();
    const AppRect window(AppRect::kCorners, outlineLeft + 1, 0, Mil(1000), Mil(1000));
    ASSERT_TRUE(Build(router, window, {pad}));
    for (const Trapezoid* cell : Cells(router)) {
        const AppRect& b = cell->GetBounds();
        EXPECT_GE(b.left, window.left);
        EXPECT_LE(b.right, window.right);
    }
    EXPECT_TRUE(routeroracles::CoverFaults(router, outlines,
                                           routeroracles::SamplePoints(window, 400, 2))
                    .empty());
}

TEST_F(DecompositionTest, ObstaclesCloserThanTheirOutlinesLeaveNothingBetween) {
    Point2PointRouter router(0);
    const AppRect window = MilRect(0, 0, 1000, 1000);
    // 100 mil pads 110 mil apart: 10 mil of copper gap, 30 mil needed.
    ASSERT_TRUE(Build(router, window, {Pad(P(440, 500), 1), Pad(P(550, 500), 2)}));
    EXPECT_FALSE(routeroracles::Covered(router, P(495, 500)));
    EXPECT_FALSE(routeroracles::Covered(router, P(495, 440)));
    EXPECT_TRUE(routeroracles::Covered(router, P(495, 300)));
    EXPECT_TRUE(routeroracles::CoverFaults(router,
                                           routeroracles::GrownOutlines(router, *line, width, layer),
                                           routeroracles::SamplePoints(window, 400, 3))
                    .empty());
}

TEST_F(DecompositionTest, RoundPadsSmallBesideTheGridAreCoveredExactly) {
    // Snapped outward to the 25 mil grid, the corner cuts of a small pad's outline can meet
    // inside its box; the outline must still enclose the pad without crossing itself.
    for (const double diameter : {0.5, 1.0, 2.0}) {
        PadViaStyle* round = AddStyle(ObjKind::kPadStyle, "RND", PadShape::kEllipse, diameter,
                                      diameter, 0);
        for (const AppPoint& at : {AppPoint(919480, 730250), AppPoint(919988, 724154),
                                   AppPoint(952500, 698500)}) {
            Point2PointRouter router(0);
            const AppRect window(AppRect::kCorners, at.x - Mil(60), at.y - Mil(60),
                                 at.x + Mil(60), at.y + Mil(60));
            ASSERT_TRUE(Build(router, window, {Pad(at, 1, round)}));
            const auto faults = routeroracles::CoverFaults(
                router, routeroracles::GrownOutlines(router, *line, width, layer),
                routeroracles::SamplePoints(window, 600, static_cast<uint32_t>(diameter)));
            EXPECT_TRUE(faults.empty())
                << diameter << " mil at (" << at.x << ", " << at.y << "): " << faults.size()
                << " wrong, first at (" << (faults.empty() ? 0 : faults[0].x) << ", "
                << (faults.empty() ? 0 : faults[0].y) << ")";
        }
    }
}

TEST_F(DecompositionTest, ADamagedObjectPastTheWorkspaceIsNoObstacle) {
    // Bounds past the router's workspace would overflow the sweep's sums: such an object is
    // left out of the decomposition (and refused by AddObstacle).
    Point2PointRouter router(0);
    std::unique_ptr<Line> far(Line::LineFromPoints(AppPoint(-2000000000, Mil(500)),
                                                   AppPoint(2000000000, Mil(500)), Mil(10),
                                                   Line::kPenContinuous));
    far->SetLayer(layer);
    far->SetNetIndex(1);
    far->UpdateBounds();
    router.Begin(MilRect(0, 0, 1000, 1000), false);
    EXPECT_FALSE(router.AddObstacle(far.get(), Margin()));
    Locator wide(AppRect(AppRect::kCorners, -2100000000, -2100000000, 2100000000, 2100000000),
                 true, Locator::kCellSize, Locator::kCellSize, Locator::kFactor, Locator::kFactor);
    wide.SetMarksDesignModified(false);
    ASSERT_TRUE(wide.Insert(far.get()));
    router.grid = design.gridMngr;
    std::unique_ptr<Point2PointRouter::TrapezoidLocator> cells(
        router.Decompose(&wide, router.window, line.get(), width, layer));
    wide.Clear(false);
    ASSERT_NE(cells, nullptr);
    std::vector<DrawObj*> made;
    cells->GetTree().ForEachObject([&](DrawObj* cell) { made.push_back(cell); });
    EXPECT_EQ(made.size(), 1u);
    for (DrawObj* cell : made) {
        router.adjacency->Remove(static_cast<Trapezoid*>(cell));
        cells->Remove(cell);
        delete cell;
    }
}

TEST_F(DecompositionTest, FreeSpaceWhereTwoSidesMeetBetweenWholeHeightsIsCovered) {
    // On an odd grid the keepouts' outlines are snapped one step out, and their facing
    // 45-degree sides meet half a unit above a whole height: x - y = 101 g and x + y = 102 g.
    // The free wedge between them, below the meeting, must still be covered.
    const int32_t g = 127;
    int32_t index = -1;
    bool existed = false;
    ASSERT_TRUE(design.gridMngr->FindOrAddGrid(GridMngr::Grid{g}, &index, &existed));
    design.gridMngr->SetActiveGrid(index);
    const auto keepout = [&](const std::vector<AppPoint>& corners) {
        auto made = std::make_unique<PolyKeepout>();
        AppPoly outline;
        outline.SetPoints(corners);
        made->SetPolygon(outline, false);
        made->SetLayer(layer);
        made->UpdateBounds();
        return made;
    };
    const auto left = keepout({{0, 0}, {100 * g, 0}, {200 * g, 100 * g}, {0, 100 * g}});
    const auto right =
        keepout({{103 * g, 0}, {300 * g, 0}, {300 * g, 100 * g}, {3 * g, 100 * g}});
    Point2PointRouter router(0);
    router.Begin(AppRect(AppRect::kCorners, -50 * g, -50 * g, 350 * g, 150 * g), false);
    router.AddObstacle(left.get(), 1);
    router.AddObstacle(right.get(), 1);
    ASSERT_TRUE(router.Update(false, line.get(), 0, layer, design.gridMngr));
    const auto outlines = routeroracles::GrownOutlines(router, *line, 0, layer);
    EXPECT_TRUE(routeroracles::Covered(router, AppPoint(101 * g + 63, 30)));
    const auto faults = routeroracles::CoverFaults(
        router, outlines,
        routeroracles::SamplePoints(AppRect(AppRect::kCorners, 100 * g, 0, 103 * g, g), 300, 1));
    EXPECT_TRUE(faults.empty()) << faults.size() << " wrong, first at ("
                                << (faults.empty() ? 0 : faults[0].x) << ", "
                                << (faults.empty() ? 0 : faults[0].y) << ")";
}

TEST_F(DecompositionTest, ASteepTraceFartherThanItsClearanceIsAnObstacleWhereItsOutlineReaches) {
    // The octilinear outline of a steep trace without width reaches well past its bounds along
    // the axis: a window ending twice the margin below the trace still meets the outline. A
    // fine grid keeps the snap from reaching as far.
    int32_t index = -1;
    bool existed = false;
    ASSERT_TRUE(design.gridMngr->FindOrAddGrid(GridMngr::Grid{127}, &index, &existed));
    design.gridMngr->SetActiveGrid(index);
    std::unique_ptr<Line> steep(
        Line::LineFromPoints(P(500, 1000), P(600, 1300), 0, Line::kPenContinuous));
    steep->SetLayer(layer);
    steep->SetNetIndex(1);
    steep->UpdateBounds();
    const AppRect window(AppRect::kCorners, P(300, 600).x, P(300, 600).y, P(800, 0).x,
                         steep->GetBounds().bottom - 2 * Margin());
    // Offered to the first decomposition, or to one already standing, which must rebuild the
    // cells over the outline although the trace's box stays off the window.
    for (const auto& [rotated, later] :
         std::vector<std::pair<bool, bool>>{{false, false}, {true, false}, {false, true},
                                            {true, true}}) {
        SCOPED_TRACE(std::string(rotated ? "turned" : "upright") + (later ? ", later" : ""));
        Point2PointRouter router(0);
        router.Begin(window, rotated);
        if (later) {
            ASSERT_TRUE(Update(router));
        }
        ASSERT_TRUE(router.AddObstacle(steep.get(), Margin()));
        ASSERT_TRUE(Update(router));
        const auto outlines = routeroracles::GrownOutlines(router, *line, width, layer);
        ASSERT_EQ(outlines.size(), 1u);
        ASSERT_LT(outlines[0]->GetBottom(), window.top);
        const auto faults = routeroracles::CoverFaults(
            router, outlines,
            routeroracles::SamplePoints(AppRect(AppRect::kCorners, P(400, 0).x,
                                                outlines[0]->GetBottom(), P(600, 0).x, window.top),
                                        300, 7));
        EXPECT_TRUE(faults.empty()) << faults.size() << " wrong, first at ("
                                    << (faults.empty() ? 0 : faults[0].x) << ", "
                                    << (faults.empty() ? 0 : faults[0].y) << ")";
    }
}

TEST_F(DecompositionTest, SeededFieldsAreCoveredExactlyWhereTheTraceMayRun) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const AppRect square = MilRect(-9000 + 1400.0 * seed, -1000, -8000 + 1400.0 * seed, 0);
        const auto objects = routerfields::MakeField(design, seed, 40, square, layer);
        Point2PointRouter router(0);
        const AppRect window(AppRect::kCorners, square.left + Mil(100), square.bottom + Mil(100),
                             square.right - Mil(100), square.top - Mil(100));
        ASSERT_TRUE(Build(router, window, objects, seed % 2 == 1));
        const auto faults = routeroracles::CoverFaults(
            router, routeroracles::GrownOutlines(router, *line, width, layer),
            routeroracles::SamplePoints(window, 300, seed));
        EXPECT_TRUE(faults.empty()) << "seed " << seed << ": " << faults.size() << " at ("
                                    << (faults.empty() ? 0 : faults[0].x) << ", "
                                    << (faults.empty() ? 0 : faults[0].y) << ")";
    }
}

// Every object made takes the next serial number, and the numbers are stored with the objects:
// a decomposition must use up as many as it always did (its cells, its trial merges, the
// outlines it snaps), or whatever is made after it would be numbered otherwise.
TEST_F(DecompositionTest, ADecompositionUsesUpTheSameSerialNumbers) {
    const AppRect square = MilRect(-4800, -1000, -3800, 0);
    const auto objects = routerfields::MakeField(design, 3, 40, square, layer);
    const AppRect window(AppRect::kCorners, square.left + Mil(100), square.bottom + Mil(100),
                         square.right - Mil(100), square.top - Mil(100));
    Point2PointRouter router(0);
    const int32_t before = MorvelObj::GetSerialCounter();
    ASSERT_TRUE(Build(router, window, objects));
    EXPECT_EQ(Cells(router).size(), 97u);
    EXPECT_EQ(MorvelObj::GetSerialCounter() - before, 515);
}

// The decomposition works out each clearance once through the rules' cache, and leaves the
// cache as it found it: left on, later rule changes would go unseen.
TEST_F(DecompositionTest, ADecompositionLeavesTheRulesCacheAsItFoundIt) {
    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    ASSERT_NE(rules, nullptr);
    const AppRect square = MilRect(-7600, -1000, -6600, 0);
    const auto objects = routerfields::MakeField(design, 7, 40, square, layer);
    for (const bool on : {false, true}) {
        rules->SetCacheEnabled(on);
        Point2PointRouter router(0);
        ASSERT_TRUE(Build(router, square, objects));
        EXPECT_EQ(rules->IsCacheEnabled(), on);
    }
    rules->SetCacheEnabled(false);
}

// Each cell by its four corners, in one order whatever the filing order.
std::vector<std::array<AppPoint, 4>> CellCorners(const std::vector<Trapezoid*>& cells) {
    std::vector<std::array<AppPoint, 4>> corners;
    for (const Trapezoid* cell : cells) {
        corners.push_back(
            {cell->Origin(), cell->LowerRight(), cell->UpperRight(), cell->UpperLeft()});
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i])) {
                return a[i].x != b[i].x ? a[i].x < b[i].x : a[i].y < b[i].y;
            }
        }
        return false;
    });
    return corners;
}

// The outlines a window was decomposed around are kept for the next window; whatever changed
// in between, the next window's cells and the serial numbers it uses up are those of a window
// decomposed with nothing kept.
TEST_F(DecompositionTest, AWindowAfterAnotherHasTheCellsOfOneBuiltAfresh) {
    const AppRect square = MilRect(-6200, -1000, -5200, 0);
    auto objects = routerfields::MakeField(design, 5, 40, square, layer);
    PadVia* pad = Pad(P(-5700, -500), 1);
    objects.push_back(pad);
    const AppRect window(AppRect::kCorners, square.left + Mil(100), square.bottom + Mil(100),
                         square.right - Mil(100), square.top - Mil(100));
    struct Case {
        const char* change;
        bool rotated;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    const AppPoint padAt = pad->location;
    const auto movePad = [&](const AppPoint& to) {
        pad->location = to;
        pad->UpdateBounds();
        // As the push does when it moves an object: its grown shapes go.
        ViolationUtils::ForgetViolationShapes(*pad);
    };
    GridMngr& grid = *design.gridMngr;
    const int32_t routingGrid = grid.GetActiveGridIndex();
    const std::vector<Case> cases = {
        {"nothing", false, [] {}, [] {}},
        {"the turn", true, [] {}, [] {}},
        {"a moved pad", false, [&] { movePad(AppPoint(padAt.x + Mil(35), padAt.y)); },
         [&] { movePad(padAt); }},
        {"the grid", false,
         [&] {
             int32_t index = -1;
             bool existed = false;
             ASSERT_TRUE(grid.FindOrAddGrid(GridMngr::Grid{Mil(10)}, &index, &existed));
             grid.SetActiveGrid(index);
         },
         [&] { grid.SetActiveGrid(routingGrid); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        SnappedOutlines::Shared().Clear();
        Point2PointRouter first(0);
        ASSERT_TRUE(Build(first, window, objects));
        const auto before = CellCorners(Cells(first));
        c.apply();
        const int32_t keptStart = MorvelObj::GetSerialCounter();
        Point2PointRouter next(0);
        ASSERT_TRUE(Build(next, window, objects, c.rotated));
        const int32_t keptSerials = MorvelObj::GetSerialCounter() - keptStart;
        SnappedOutlines::Shared().Clear();
        const int32_t freshStart = MorvelObj::GetSerialCounter();
        Point2PointRouter fresh(0);
        ASSERT_TRUE(Build(fresh, window, objects, c.rotated));
        const int32_t freshSerials = MorvelObj::GetSerialCounter() - freshStart;
        c.undo();
        const auto after = CellCorners(Cells(next));
        EXPECT_EQ(after, CellCorners(Cells(fresh)));
        EXPECT_EQ(keptSerials, freshSerials);
        // The change must show, or the case would prove nothing.
        EXPECT_EQ(after == before, std::string(c.change) == "nothing");
    }
}

}  // namespace decompositiontest
