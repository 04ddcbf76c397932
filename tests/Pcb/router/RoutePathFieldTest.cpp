// Paths over seeded obstacle fields, judged by the design rule checks' violation detector: a
// path the router hands out keeps the rule clearance to every other net.
#include <gtest/gtest.h>

#include <vector>

#include "tests/Pcb/router/RouterFixture.h"
#include "tests/support/RouterOracles.h"

namespace routepathfieldtest {

using routertest::Mil;

// Routes one path through each of many seeded obstacle fields and measures it against the design
// itself, not against the router's own cells, so a wrong decomposition cannot vouch for its own
// path. PickEnds chooses two ends in free space, Route collects the router's segments into one
// polyline, and the test passes that polyline to the violation detector with the same width and
// layer it was routed with.
class RoutePathFieldTest : public routertest::RouterTest {
protected:
    // Two distinct samples of the window that some cell holds.
    bool PickEnds(const Point2PointRouter& router, const AppRect& window, uint32_t seed,
                  AppPoint* from, AppPoint* to) {
        std::vector<AppPoint> free;
        for (const AppPoint& p : routeroracles::SamplePoints(window, 60, seed)) {
            // Being held by a cell does not mean the two points are connected, so a later route
            // between them may still fail.
            if (routeroracles::Covered(router, p) && (free.empty() || free[0] != p)) {
                free.push_back(p);
            }
            if (free.size() == 2) {
                *from = free[0];
                *to = free[1];
                return true;
            }
        }
        // With fewer than two such samples, the outputs stay unwritten.
        return false;
    }
    std::vector<AppPoint> Route(Point2PointRouter& router, const AppPoint& from, const AppPoint& to) {
        AppPoint a;
        AppPoint b;
        if (!router.FindPath(from, to, false, line.get(), width, layer, &a, &b, design.gridMngr, 0,
                             0, 0, 0)) {
            return {};
        }
        // FindPath hands out the first segment, NextSegment the rest; each later segment adds only
        // its far end. An empty list therefore means no path.
        std::vector<AppPoint> points{a, b};
        AppPoint c;
        AppPoint d;
        while (router.NextSegment(&c, &d)) {
            points.push_back(d);
        }
        return points;
    }
};

TEST_F(RoutePathFieldTest, EveryPathOfTheSeededFieldsKeepsTheRuleClearance) {
    int32_t routed = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        // All seeds share one design, so each gets its own square: 15 to a row, 1000 mil wide, 300
        // mil apart. Seed 17 falls in column 1, row 1, with left and bottom at -8500.
        const double left = -9800 + 1300.0 * ((seed - 1) % 15);
        const double bottom = -9800 + 1300.0 * ((seed - 1) / 15);
        const AppRect square = routertest::MilRect(left, bottom, left + 1000, bottom + 1000);
        const auto objects = routerfields::MakeField(design, seed, 30, square, layer);
        Point2PointRouter router(0);
        // The window is inset 100 mil on each side, leaving 800 by 800.
        const AppRect window(AppRect::kCorners, square.left + Mil(100), square.bottom + Mil(100),
                             square.right - Mil(100), square.top - Mil(100));
        ASSERT_TRUE(Build(router, window, objects, seed % 2 == 1)) << "seed " << seed;
        AppPoint from;
        AppPoint to;
        if (!PickEnds(router, window, seed, &from, &to)) {
            continue;
        }
        const std::vector<AppPoint> path = Route(router, from, to);
        if (path.empty()) {
            continue;
        }
        ++routed;
        EXPECT_EQ(path.front(), from) << "seed " << seed;
        EXPECT_EQ(path.back(), to) << "seed " << seed;
        const auto violations = routeroracles::PathViolations(design, path, width, layer,
                                                              routerfields::kRoutedNet);
        EXPECT_TRUE(violations.empty()) << "seed " << seed << ": segment "
                                        << (violations.empty() ? -1 : violations[0].first);
    }
    // Most fields leave their two ends connected; a field that routes nothing proves nothing.
    EXPECT_GT(routed, 100);
}

}  // namespace routepathfieldtest
