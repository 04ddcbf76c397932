// The clear chord search across right-angle corners, from (x, 0) by (x + 100, 0) to
// (x + 100, 100) in mils: which objects block the ideal chord, the grid bisection toward the
// corner, and legs too short to bisect.
#include "Pcb/gloss/GlossingUtils.h"

#include <gtest/gtest.h>

#include "Pcb/options/PcbConfigMgr.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/view/GridMngr.h"
#include "tests/Pcb/gloss/GlossBoard.h"

namespace {

using glossboard::Mil;
using glossboard::P;

class GlossingChordTest : public glossboard::GlossBoard {
protected:
    GlossingChordTest() { UseGrid(10); }

    void UseGrid(double mils) {
        int32_t index = -1;
        ASSERT_TRUE(design.gridMngr->FindOrAddGrid({Mil(mils)}, &index, nullptr));
        design.gridMngr->SetActiveGrid(index);
    }
    // The corner's two legs on the trace's net.
    void Corner(double x) {
        cornerX = x;
        reference = Trace(x, 0, x + 100, 0);
        Trace(x + 100, 0, x + 100, 100);
        ideal1 = P(x, 0);
        ideal2 = P(x + 100, 100);
        corner = P(x + 100, 0);
    }
    bool Blocked(const AppPoint& s, const AppPoint& t) {
        std::vector<const Shape*> obstacles;
        GlossingUtils::CollectObstacles(*reference, ideal1, ideal2, corner, corner, obstacles);
        return GlossingUtils::IsPathBlocked(obstacles, s, t);
    }
    bool Find(AppPoint& s, AppPoint& t) {
        return GlossingUtils::FindClearChord(*reference, ideal1, ideal2, corner, corner, s, t);
    }

    double cornerX = 0;
    Line* reference = nullptr;
    AppPoint ideal1;
    AppPoint ideal2;
    AppPoint corner;
};

TEST_F(GlossingChordTest, OnlyOtherNetsCopperOnTheTracesLayerOrTheBoardLayerBlocks) {
    struct Case {
        const char* what;
        // Places the object relative to the corner at x.
        std::function<void(GlossingChordTest&, double x)> place;
        bool blocks;
    };
    const Case cases[] = {
        {"nothing", [](GlossingChordTest&, double) {}, false},
        {"a via of the trace's own net", [](GlossingChordTest& t, double x) { t.Via(x + 50, 50); },
         false},
        {"a via of another net",
         [](GlossingChordTest& t, double x) { t.Via(x + 50, 50, t.other); }, true},
        {"another net's line on the trace's layer",
         [](GlossingChordTest& t, double x) { t.Trace(x + 20, 60, x + 60, 60, t.other); }, true},
        {"another net's line on another layer",
         [](GlossingChordTest& t, double x) {
             t.Trace(x + 20, 60, x + 60, 60, t.other, PcbLayerMgr::kBottom);
         },
         false},
        {"a board-layer line",
         [](GlossingChordTest& t, double x) {
             t.Trace(x + 20, 60, x + 60, 60, 0, PcbLayerMgr::kBoard);
         },
         true},
    };
    double x = -5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 1000;
        Corner(x);
        c.place(*this, x);
        EXPECT_EQ(Blocked(ideal1, ideal2), c.blocks);
        AppPoint s;
        AppPoint t;
        const bool found = Find(s, t);
        if (!c.blocks) {
            // A clear ideal chord comes back as it is.
            EXPECT_TRUE(found);
            EXPECT_EQ(s, ideal1);
            EXPECT_EQ(t, ideal2);
        } else if (found) {
            EXPECT_FALSE(Blocked(s, t));
        }
    }
}

TEST_F(GlossingChordTest, ABlockedChordSlidesTowardTheCornerOnTheGridToTheNearestClearOne) {
    Corner(0);
    Via(40, 40, other);
    ASSERT_TRUE(Blocked(ideal1, ideal2));
    AppPoint s;
    AppPoint t;
    ASSERT_TRUE(Find(s, t));
    EXPECT_FALSE(Blocked(s, t));
    // On the legs, parallel to the ideal chord, on the grid, short of the corner.
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(t.x, Mil(100));
    EXPECT_EQ(t.y - s.y, t.x - s.x);
    EXPECT_EQ(s.x % Mil(10), 0);
    EXPECT_GT(s.x, 0);
    EXPECT_LT(s.x, Mil(100));
    // One grid step nearer to the ideal chord is blocked.
    const AppPoint nearer1(s.x - Mil(10), 0);
    const AppPoint nearer2(t.x, t.y + Mil(10));
    EXPECT_TRUE(Blocked(nearer1, nearer2));
}

// A diagonal chord would lead a trace routed at 90 degrees off the axes: none is laid then,
// however clear.
TEST_F(GlossingChordTest, AtNinetyDegreesADiagonalChordIsNeverClear) {
    Corner(0);
    PcbConfigMgr config;
    ConfigMgr* previous = GetConfigMgr();
    SetConfigMgr(&config);
    AppPoint s;
    AppPoint t;
    for (const int32_t mode : {1, 2}) {
        config.routeMode = mode;
        EXPECT_EQ(Find(s, t), mode == 1) << mode;
    }
    SetConfigMgr(previous);
}

TEST_F(GlossingChordTest, ABlockedChordWithLegsOfOneGridPeriodGivesNothing) {
    UseGrid(100);
    Corner(0);
    Via(50, 50, other);
    AppPoint s;
    AppPoint t;
    EXPECT_FALSE(Find(s, t));
    // The legs are not longer than a grid period: no chord half way.
    AppPoint m1;
    AppPoint m2;
    EXPECT_FALSE(GlossingUtils::MidChord(ideal1, ideal2, corner, corner, m1, m2));
    UseGrid(10);
    ASSERT_TRUE(GlossingUtils::MidChord(ideal1, ideal2, corner, corner, m1, m2));
    EXPECT_EQ(m1, P(50, 0));
    EXPECT_EQ(m2, P(100, 50));
}

}  // namespace

// A top hat whose two sides differ in length: the crown from (0, 400) down to (0, 0), the long
// side from (475, 400) and the short one to (75, 0), and its diagonal ideal chord from (475,
// 400) to (75, 0). Halfway along the long side the chord's other end came out 162 mil past the
// short side's end, beyond the area whose obstacles the search collects: the gloss laid it
// through another net's pad there and came back along the short side.
TEST_F(GlossingChordTest, AChordBetweenSidesOfUnequalLengthStaysOnBothSides) {
    reference = Trace(475, 400, 0, 400);
    Trace(0, 400, 0, 0);
    Trace(0, 0, 75, 0);
    const AppPoint p1 = P(475, 400);
    const AppPoint p2 = P(75, 0);
    const AppPoint q1 = P(0, 400);
    const AppPoint q2 = P(0, 0);
    const auto onSide = [](const AppPoint& from, const AppPoint& to, const AppPoint& p) {
        return p.x >= std::min(from.x, to.x) && p.x <= std::max(from.x, to.x) &&
               p.y >= std::min(from.y, to.y) && p.y <= std::max(from.y, to.y);
    };
    AppPoint m1;
    AppPoint m2;
    ASSERT_TRUE(GlossingUtils::MidChord(p1, p2, q1, q2, m1, m2));
    EXPECT_TRUE(onSide(p1, q1, m1)) << m1.x << " " << m1.y;
    EXPECT_TRUE(onSide(p2, q2, m2)) << m2.x << " " << m2.y;
    EXPECT_EQ(m1.x - m2.x, m1.y - m2.y);
    // The ideal chord blocked: the clear one found lies between the two positions.
    Via(275, 200, other);
    AppPoint s;
    AppPoint t;
    ASSERT_TRUE(GlossingUtils::FindClearChord(*reference, p1, p2, q1, q2, s, t));
    EXPECT_TRUE(onSide(p1, q1, s)) << s.x << " " << s.y;
    EXPECT_TRUE(onSide(p2, q2, t)) << t.x << " " << t.y;
}
