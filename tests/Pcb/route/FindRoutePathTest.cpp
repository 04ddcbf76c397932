// The route path front end: the density and the search window it gives, the cache key of the
// decomposition, the preferred direction of the router and the points it refuses.
#include "Pcb/route/FindRoutePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/router/Point2PointRouter.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/view/GridMngr.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"
#include "tests/support/AssertRecorder.h"

namespace {


class FindRoutePathTest : public builtboard::BuiltBoard {
protected:
    FindRoutePathTest() : previous(GetConfigMgr()) {
        SetConfigMgr(&config);
        Layers().SetCurrentLayer(PcbLayerMgr::kTop);
    }
    ~FindRoutePathTest() override { SetConfigMgr(previous); }

    AppRect RouterWindow(FindRoutePath& finder) {
        AppRect window = finder.GetRouter().window;
        return finder.GetRouter().FromRouterRect(window);
    }

    PcbConfigMgr config;
    ConfigMgr* previous;
};

TEST_F(FindRoutePathTest, AnEmptyLayerGivesTheFloorDensityAndASquareBoxAroundEqualPoints) {
    FindRoutePath finder;
    EXPECT_DOUBLE_EQ(finder.GetDensity(), FindRoutePath::kEmptyDensity);
    // 120 objects at that density need 12,000,000 square mils: a side of about 3464 mils,
    // snapped outward onto the 100 mil grid.
    const AppRect box = finder.SearchBox(builtboard::P(5000, 5000), builtboard::P(5000, 5000));
    EXPECT_EQ(box.right - box.left, box.top - box.bottom);
    EXPECT_EQ(box.left, builtboard::Mil(3200));
    EXPECT_EQ(box.right, builtboard::Mil(6800));
    EXPECT_EQ(box.bottom, builtboard::Mil(3200));

    // Ten lines over a 1000 by 500 mil extent.
    for (int32_t i = 0; i < 10; ++i) {
        AddLine(PcbLayerMgr::kTop, builtboard::P(100 * i, 0), builtboard::P(100 * i, 500), builtboard::Mil(10));
    }
    finder.ComputeDensity();
    const double width = 900 + 10;   // the lines' bounds include their width
    const double height = 500 + 10;
    EXPECT_NEAR(finder.GetDensity(), 10 / (width * height), 1e-9);
}

// A route recounts the layer after its own decomposition: the objects added since the front
// end was made count, and a second front end over the unchanged layer gets the same density.
TEST_F(FindRoutePathTest, ARouteCountsTheObjectsAddedSinceTheFrontEndWasMade) {
    FindRoutePath finder;
    Line* anchor = AddLine(PcbLayerMgr::kTop, builtboard::P(0, 0), builtboard::P(0, 500));
    for (int32_t i = 1; i < 10; ++i) {
        AddLine(PcbLayerMgr::kTop, builtboard::P(100 * i, 0), builtboard::P(100 * i, 500),
                builtboard::Mil(10));
    }
    finder.RouteToPoint(1, builtboard::P(200, 200), builtboard::P(700, 200), builtboard::Mil(10),
                        PcbLayerMgr::kTop, 0, anchor);
    const double routed = finder.GetDensity();
    finder.ComputeDensity();
    EXPECT_DOUBLE_EQ(routed, finder.GetDensity());
    EXPECT_GT(routed, FindRoutePath::kEmptyDensity);

    // Nothing changed: the next front end's route keeps the count it made itself.
    FindRoutePath next;
    next.RouteToPoint(1, builtboard::P(200, 200), builtboard::P(700, 200), builtboard::Mil(10),
                      PcbLayerMgr::kTop, 0, anchor);
    EXPECT_DOUBLE_EQ(next.GetDensity(), routed);
}

TEST_F(FindRoutePathTest, PointsLeftOfTheOriginGiveABoxFromTheirRightSideToZero) {
    FindRoutePath finder;
    const AppRect box = finder.SearchBox(builtboard::P(-5000, 500), builtboard::P(-4000, 500));
    // Grown by 1732 mils each way, the left side is raised to 0 and swapped with the right.
    EXPECT_EQ(box.right, 0);
    EXPECT_EQ(box.left, builtboard::Mil(-2300));
}

TEST_F(FindRoutePathTest, TheAlternateGridMattersOnlyWhileItIsInUse) {
    FindRoutePath finder;
    for (const bool absolute : {true, false}) {
        SCOPED_TRACE(absolute ? "absolute grid in use" : "relative grid in use");
        design.gridMngr->SetAbsoluteMode(absolute);
        finder.Remember(1);
        EXPECT_FALSE(finder.IsStale(1));
        EXPECT_TRUE(finder.IsStale(2));
        int32_t index = -1;
        ASSERT_TRUE(design.gridMngr->FindOrAddGrid({absolute ? 127000 : 63500}, &index, nullptr));
        design.gridMngr->SetRelativeGrid(index);
        EXPECT_EQ(finder.IsStale(1), !absolute);
        config.obstacleMode = 3;
        EXPECT_TRUE(finder.IsStale(1));
        config.obstacleMode = 1;
    }
}

TEST_F(FindRoutePathTest, TheRouterTurnsForAnchorsThatRunMoreHorizontallyThanVertically) {
    FindRoutePath finder;
    struct Case {
        const char* what;
        AppPoint end;
        bool horizontal;
    };
    for (const Case& c : {Case{"flat", builtboard::P(100, 10), true}, Case{"45 degrees", builtboard::P(100, 100), false},
                          Case{"steep", builtboard::P(10, 100), false}}) {
        Line* anchor = AddLine(PcbLayerMgr::kTop, builtboard::P(0, 0), c.end);
        EXPECT_EQ(finder.PreferHorizontal(anchor, PcbLayerMgr::kTop), c.horizontal) << c.what;
    }
    // A pad or any other anchor that is not a trace asks for vertical.
    EXPECT_FALSE(finder.PreferHorizontal(AddText(PcbLayerMgr::kTop, "T", builtboard::P(0, 0), 0),
                                         PcbLayerMgr::kTop));
}

TEST_F(FindRoutePathTest, AnEndOnTheWindowBorderGrowsTheWindow) {
    FindRoutePath finder;
    Line* anchor = AddLine(PcbLayerMgr::kTop, builtboard::P(0, 0), builtboard::P(0, 100));
    finder.RouteToPoint(1, builtboard::P(5000, 5000), builtboard::P(5100, 5000), builtboard::Mil(10), PcbLayerMgr::kTop, 0, anchor);
    const AppRect first = RouterWindow(finder);
    ASSERT_GT(first.right, first.left);
    // The right border itself counts as outside.
    finder.RouteToPoint(1, builtboard::P(5000, 5000), AppPoint(first.right, builtboard::Mil(5000)), builtboard::Mil(10),
                        PcbLayerMgr::kTop, 0, anchor);
    const AppRect grown = RouterWindow(finder);
    EXPECT_GT(grown.right, first.right);
    EXPECT_EQ(grown.left, first.left);
}

// A route that walks around the layer's obstacles must stay on the board: the outline's
// segments are obstacles of every signal layer, the Board layer's other objects are not.
TEST_F(FindRoutePathTest, TheBoardOutlineIsAnObstacleOfEverySignalLayer) {
    FindRoutePath finder;
    Line* outline = AddLine(PcbLayerMgr::kBoard, builtboard::P(0, 0), builtboard::P(1000, 0));
    Line* trace = AddLine(PcbLayerMgr::kTop, builtboard::P(0, 100), builtboard::P(1000, 100));
    Line* other = AddLine(PcbLayerMgr::kBottom, builtboard::P(0, 200), builtboard::P(1000, 200));
    const AppRect box(AppRect::kCorners, builtboard::Mil(-100), builtboard::Mil(-100),
                      builtboard::Mil(1100), builtboard::Mil(300));
    for (const int32_t layer : {PcbLayerMgr::kTop, PcbLayerMgr::kBottom}) {
        std::vector<DrawObj*> found;
        finder.CollectObstacles(box, layer, found);
        const auto has = [&](const DrawObj* o) {
            return std::find(found.begin(), found.end(), o) != found.end();
        };
        EXPECT_TRUE(has(outline)) << layer;
        EXPECT_EQ(has(trace), layer == PcbLayerMgr::kTop);
        EXPECT_EQ(has(other), layer == PcbLayerMgr::kBottom);
    }
}

// In the push modes the walk around leaves to the push only what it can move: a fixed trace
// and a keepout stay obstacles, or a step could never get past them.
TEST_F(FindRoutePathTest, InThePushModesOnlyWhatCanBePushedIsNoObstacle) {
    const int32_t net = AddNet("N7").GetIndex();
    Line* pushable = AddLine(PcbLayerMgr::kTop, builtboard::P(4900, 5100),
                             builtboard::P(5100, 5100), builtboard::Mil(10), net);
    Line* fixed = AddLine(PcbLayerMgr::kTop, builtboard::P(4900, 4900), builtboard::P(5100, 4900),
                          builtboard::Mil(10), net);
    fixed->SetFixed(DrawObj::kFixed);
    Line* anchor = AddLine(PcbLayerMgr::kTop, builtboard::P(0, 0), builtboard::P(0, 100));
    for (const int32_t mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        config.obstacleMode = mode;
        FindRoutePath finder;
        finder.RouteToPoint(1, builtboard::P(4950, 5000), builtboard::P(5050, 5000),
                            builtboard::Mil(10), PcbLayerMgr::kTop, 0, anchor);
        bool hasPushable = false;
        bool hasFixed = false;
        LocIter it(finder.GetRouter().obstacles.get());
        for (DrawObj* o = it.StartAll(); o != nullptr; o = it.Next()) {
            hasPushable = hasPushable || o == pushable;
            hasFixed = hasFixed || o == fixed;
        }
        EXPECT_EQ(hasPushable, mode == 1);
        EXPECT_TRUE(hasFixed);
    }
}

// A slanted trace's octilinear outline reaches past its box grown by the margin: one standing
// off the window by more than the margin is still an obstacle, where an upright one is not. The
// window follows the board's density: many objects far off keep it nearly where it was once the
// traces are added, and the traces stand at several distances, judged by the window the route
// got.
TEST_F(FindRoutePathTest, ASlantedTraceBeyondTheMarginIsAnObstacleAndAnUprightOneIsNot) {
    const int32_t width = builtboard::Mil(10);
    Line* anchor = AddLine(PcbLayerMgr::kTop, builtboard::P(0, 0), builtboard::P(0, 100));
    AddLine(PcbLayerMgr::kTop, builtboard::P(10000, 10000), builtboard::P(10000, 10100));
    for (int32_t i = 0; i < 2000; ++i) {
        const AppPoint at = builtboard::P(200 + 20 * (i % 400), 9000 + 20 * (i / 400));
        AddLine(PcbLayerMgr::kTop, at, AppPoint(at.x + builtboard::Mil(5), at.y));
    }
    const auto route = [&](FindRoutePath& finder) {
        finder.RouteToPoint(1, builtboard::P(4950, 5000), builtboard::P(5050, 5000), width,
                            PcbLayerMgr::kTop, 0, anchor);
    };
    FindRoutePath first;
    route(first);
    const AppRect estimate = RouterWindow(first);
    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    ASSERT_NE(rules, nullptr);
    const int32_t margin = rules->GetMaxClearance() + (width + 1) / 2;
    std::vector<std::pair<Line*, bool>> traces;  // with whether it is slanted
    for (int32_t k = 0; k < 8; ++k) {
        const int32_t y = estimate.top + margin + margin * k / 4;
        const int32_t x = estimate.left + builtboard::Mil(60) * k;
        traces.emplace_back(AddLine(PcbLayerMgr::kTop, AppPoint(x, y),
                                    AppPoint(x + builtboard::Mil(10), y + builtboard::Mil(30))),
                            true);
        traces.emplace_back(AddLine(PcbLayerMgr::kTop, AppPoint(x + builtboard::Mil(30), y),
                                    AppPoint(x + builtboard::Mil(30), y + builtboard::Mil(30))),
                            false);
    }
    FindRoutePath finder;
    route(finder);
    const AppRect window = RouterWindow(finder);
    int32_t judged = 0;
    for (const auto& [trace, slanted] : traces) {
        const int32_t off = trace->GetBounds().bottom - window.top;
        if (off <= margin || off >= 2 * margin) {
            continue;
        }
        bool held = false;
        LocIter it(finder.GetRouter().obstacles.get());
        for (DrawObj* o = it.StartAll(); o != nullptr; o = it.Next()) {
            held = held || o == trace;
        }
        EXPECT_EQ(held, slanted) << (slanted ? "slanted" : "upright") << " trace " << off
                                 << " off the window";
        judged += slanted ? 1 : 0;
    }
    EXPECT_GT(judged, 2);
}

TEST_F(FindRoutePathTest, PointsPastTheWorkspaceAndAMissingLineAreRefused) {
    FindRoutePath finder;
    Line* anchor = AddLine(PcbLayerMgr::kTop, builtboard::P(0, 0), builtboard::P(0, 100));
    finder.RouteToPoint(1, builtboard::P(0, 0), AppPoint(INT32_MAX, 0), builtboard::Mil(10), PcbLayerMgr::kTop, 0,
                        anchor);
    EXPECT_TRUE(finder.IsStale(1));  // nothing was built for it

    AppPoint result;
    test::AssertRecorder asserts;
    EXPECT_FALSE(finder.NearestReachable(builtboard::P(0, 0), result, nullptr));
    EXPECT_TRUE(asserts.Raised("Pcb/FindRoutePath"));
    EXPECT_FALSE(finder.NearestReachable(AppPoint(INT32_MIN, 0), result, anchor));

    std::unique_ptr<Line> far(Line::LineFromPoints(builtboard::P(0, 0), AppPoint(INT32_MAX, 0), builtboard::Mil(10),
                                                   Line::kPenContinuous));
    std::vector<Line*> out;
    EXPECT_FALSE(finder.RouteAlong(*far, {far.get()}, nullptr, out));
    EXPECT_TRUE(out.empty());
}

}  // namespace
