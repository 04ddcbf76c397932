// Displacement of obstacle clusters on small hand-placed boards: which obstacles form the
// cluster a pass handles and which pass takes the rest, where a line first enters an outline,
// clusters queued or joined to a queued via, the limits that fail a displacement, and the two
// edits every displacement makes: replacing a run in the design and splicing it into a chain.
#include "Pcb/push/PushEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/objects/LineKeep.h"
#include "Pcb/push/Probe.h"
#include "Pcb/push/PushUtils.h"
#include "Pcb/route/RouteToolUtils.h"
#include "tests/Pcb/route/RouteToolBoard.h"
#include "tests/support/AssertRecorder.h"

// Named rather than anonymous: the unity build joins test files.
namespace pushdisplacetest {

using routetool::Mil;
using routetool::P;

class PushDisplaceTest : public routetool::RouteToolBoard {
protected:
    PushDisplaceTest() {
        ViolationUtils::ClearViolationShapes();
        third = &AddNet("N3");
        engine.detector = &detector;
        engine.clearanceReach = Mil(50);
        engine.violationLimit = 100;
        engine.depthLimit = 25;
        engine.routeNet = net->GetIndex();
    }
    ~PushDisplaceTest() override {
        engine.queue.clear();
        engine.detector = nullptr;
        ViolationUtils::ClearViolationShapes();
    }

    // The pusher: a horizontal trace of the route's net along y = 1000 mil.
    Line* Route(double x1 = 1000, double x2 = 2000) { return Trace(P(x1, 1000), P(x2, 1000), net); }

    // A free line, not in the design; the test owns it.
    Line* Loose(const AppPoint& a, const AppPoint& b) {
        Line* line = Line::LineFromPoints(a, b, Mil(10), Line::kPenContinuous);
        line->SetLayer(PcbLayerMgr::kTop);
        line->SetNetIndex(other->GetIndex());
        loose.emplace_back(line);
        return line;
    }

    // The design took the loose lines over.
    void HandOver() {
        for (std::unique_ptr<Line>& line : loose) {
            line.release();
        }
        loose.clear();
    }

    // The net's lines on the board, in the order of the objects' serials.
    std::vector<DrawObj*> OnBoard(PcbNet& of) {
        std::vector<DrawObj*> found;
        for (Line* line : Lines(of)) {
            found.push_back(line);
        }
        std::sort(found.begin(), found.end(), [](const DrawObj* a, const DrawObj* b) {
            return a->GetSerial() < b->GetSerial();
        });
        return found;
    }

    // The whole push of a route, as the route tool asks for it at push level 1.
    bool PushRoute(const std::vector<DrawObj*>& route) {
        engine.detector = nullptr;
        uint8_t touched = 0;
        return engine.PushRoute(route, &detector, 1, false, 1, 0, touched);
    }

    // The objects of the net that violate any of the objects.
    std::vector<DrawObj*> ViolatedBy(const std::vector<DrawObj*>& objects, const PcbNet& of) {
        ViolationUtils::ClearViolationShapes();
        std::vector<ViolationDetector::Violation> violations;
        detector.Detect(design, objects, Mil(50), violations);
        std::vector<DrawObj*> found;
        for (const ViolationDetector::Violation& v : violations) {
            if (v.second->GetNetIndex() == of.GetIndex()) {
                found.push_back(v.second);
            }
        }
        return found;
    }

    // The net's lines run as one octilinear trace on the grid from one point to the other.
    void ExpectTrace(PcbNet& of, const AppPoint& from, const AppPoint& to) {
        std::vector<Line*> lines = Lines(of);
        ASSERT_FALSE(lines.empty());

        AppPoint at = from;
        while (!lines.empty()) {
            const auto next = std::find_if(lines.begin(), lines.end(), [&](const Line* l) {
                return l->StartPoint() == at || l->EndPoint() == at;
            });
            ASSERT_NE(next, lines.end()) << "the trace breaks off";
            Line* line = *next;
            EXPECT_TRUE(line->IsOrtho45());
            EXPECT_TRUE(design.gridMngr->IsOnGrid(line->StartPoint()));
            EXPECT_TRUE(design.gridMngr->IsOnGrid(line->EndPoint()));
            at = line->StartPoint() == at ? line->EndPoint() : line->StartPoint();
            lines.erase(next);
        }
        EXPECT_EQ(at, to);
    }

    ViolationDetector detector;
    PushEngine engine;
    PcbNet* third = nullptr;
    std::vector<std::unique_ptr<Line>> loose;
};

TEST_F(PushDisplaceTest, ANettedOctilinearTraceCanBePushedWhichUsedToBeNeverTrue) {
    struct Case {
        const char* what;
        AppPoint to;
        bool netted;
        bool fixed;
        bool pushable;
    };
    for (const Case& c : {Case{"horizontal", P(2000, 1000), true, false, true},
                          Case{"at 45 degrees", P(1500, 1500), true, false, true},
                          Case{"at another angle", P(2000, 1500), true, false, false},
                          Case{"without a net", P(2000, 1000), false, false, false},
                          Case{"fixed", P(2000, 1000), true, true, false}}) {
        SCOPED_TRACE(c.what);
        Line* line = Trace(P(1000, 1000), c.to, c.netted ? other : nullptr);
        line->SetFixed(c.fixed ? 1 : 0);
        EXPECT_EQ(line->CanBePushed(), c.pushable);
    }
}

TEST_F(PushDisplaceTest, TwoConnectedViolatedTracesOfOneNetFormTheClusterAndAnotherNetWaits) {
    Line* route = Route();
    // Just above the route, in two pieces; another net's trace just below it, further on.
    Line* near = Trace(P(1200, 1015), P(1500, 1015), other);
    Line* far = Trace(P(1500, 1015), P(1800, 1015), other);
    Trace(P(1300, 985), P(1700, 985), third);
    Probe probe(route);
    PushEngine::Conflict conflict;
    uint8_t tooMany = 0;
    ASSERT_TRUE(engine.NextConflict(probe, &detector, Mil(50), tooMany, conflict));
    EXPECT_EQ(tooMany, 0);
    EXPECT_EQ(conflict.pusher, route);
    EXPECT_EQ(conflict.cluster, (std::vector<DrawObj*>{near, far}));
}

TEST_F(PushDisplaceTest, ConnectedTracesOfOneNetMoveTogetherAndAnotherNetsTraceInALaterPass) {
    Line* route = Route();
    // A bus across the route's way: another net's trace in two pieces above it, a third net's
    // trace below.
    Line* near = Trace(P(500, 1020), P(1500, 1020), other);
    Line* far = Trace(P(1500, 1020), P(2500, 1020), other);
    Line* below = Trace(P(500, 980), P(2500, 980), third);
    ASSERT_TRUE(PushRoute({route}));
    for (const Line* gone : {near, far, below}) {
        EXPECT_TRUE(gone->removedInBatch);
    }
    EXPECT_TRUE(ViolatedBy({route}, *other).empty());
    EXPECT_TRUE(ViolatedBy({route}, *third).empty());
    ExpectTrace(*other, P(500, 1020), P(2500, 1020));
    ExpectTrace(*third, P(500, 980), P(2500, 980));
    // Each went round on its own side.
    for (const Line* line : Lines(*other)) {
        EXPECT_GE(line->GetBounds().bottom, Mil(1000));
    }
    for (const Line* line : Lines(*third)) {
        EXPECT_LE(line->GetBounds().top, Mil(1000));
    }
}

TEST_F(PushDisplaceTest, ATraceEndingAtAViaIsQueuedAsBlockersWithTheViaLast) {
    Line* route = Route();
    PadVia* via = Via(P(1500, 1060), other);
    Line* bend = Trace(P(1500, 1060), P(1540, 1020), other);
    Line* along = Trace(P(1540, 1020), P(2500, 1020), other);
    Probe pusher(route);
    Probe moved(static_cast<const std::vector<DrawObj*>*>(nullptr));
    std::vector<DrawObj*> cluster{along};
    ASSERT_TRUE(engine.DisplaceCluster(pusher, cluster, moved));
    EXPECT_TRUE(moved.Objects().empty());
    ASSERT_EQ(engine.queue.size(), 1u);
    EXPECT_EQ(engine.queue.back().probe->Objects(), (std::vector<DrawObj*>{along, bend, via}));
    EXPECT_FALSE(along->removedInBatch);
}

TEST_F(PushDisplaceTest, ATraceThatWouldLeaveTheWorkspaceIsNotMovedAndThePushIsRefused) {
    // The workspace ends at 10,000 mil: the short way round runs past it.
    Line* route = Trace(P(1000, 9980), P(2000, 9980), net);
    Line* edge = Trace(P(500, 9990), P(2500, 9990), other);
    EXPECT_FALSE(PushRoute({route}));
    EXPECT_FALSE(edge->removedInBatch);
    EXPECT_EQ(Lines(*other), std::vector<Line*>{edge});
    EXPECT_EQ(ViolatedBy({route}, *other), std::vector<DrawObj*>{edge});
}

TEST_F(PushDisplaceTest, ALoneViaPushesWithItsLineOnTheClustersLayerInFront) {
    // The via's own line runs down from it; the other net's trace passes just below the via's
    // centre, so that the short way round the via alone would cross the line.
    PadVia* via = Via(P(1500, 1000), net);
    Line* lead = Trace(P(1500, 1000), P(1500, 600), net);
    Line* crossing = Trace(P(1000, 990), P(2000, 990), other);
    Probe pusher(via);
    Probe moved(static_cast<const std::vector<DrawObj*>*>(nullptr));
    std::vector<DrawObj*> cluster{crossing};
    ASSERT_TRUE(engine.DisplaceCluster(pusher, cluster, moved));
    ASSERT_FALSE(moved.Objects().empty());
    EXPECT_TRUE(crossing->removedInBatch);
    EXPECT_TRUE(ViolatedBy({via, lead}, *other).empty());
    ExpectTrace(*other, P(1000, 990), P(2000, 990));
}

TEST_F(PushDisplaceTest, TheNearestObstacleIsTheOneTheLineEntersFirstFromItsStart) {
    Line* early = Trace(P(1300, 985), P(1400, 985), third);
    Line* late = Trace(P(1600, 1015), P(1700, 1015), other);
    struct Case {
        const char* what;
        AppPoint from;
        AppPoint to;
        DrawObj* nearest;
    };
    for (const Case& c : {Case{"drawn left to right", P(1000, 1000), P(2000, 1000), early},
                          Case{"drawn right to left", P(2000, 1000), P(1000, 1000), late}}) {
        SCOPED_TRACE(c.what);
        Line* route = Trace(c.from, c.to, net);
        std::vector<ViolationDetector::Violation> violations;
        detector.Detect(design, {route}, Mil(50), violations);
        ASSERT_EQ(violations.size(), 2u);
        PushEngine::Conflict conflict;
        engine.NearestObstacle(0, route, violations, conflict);
        EXPECT_EQ(conflict.pusher, route);
        EXPECT_EQ(conflict.cluster, std::vector<DrawObj*>{c.nearest});
    }
}

TEST_F(PushDisplaceTest, AViaPusherMeetsAKeepoutThatWasNeverTriagedWithoutAnAssertion) {
    PadVia* via = Via(P(1500, 1000), net);
    auto* keepout = new LineKeepout(P(1000, 1010), P(2000, 1010));
    keepout->SetLayer(PcbLayerMgr::kTop);
    Add(keepout);
    std::vector<ViolationDetector::Violation> violations;
    detector.Detect(design, {via}, Mil(50), violations);
    ASSERT_EQ(violations.size(), 1u);
    test::AssertRecorder assertions;
    PushEngine::Conflict conflict;
    engine.NearestObstacle(0, via, violations, conflict);
    EXPECT_EQ(conflict.cluster, std::vector<DrawObj*>{keepout});
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST_F(PushDisplaceTest, ALineEntersAViasOutlineOnTheSideItComesFrom) {
    PadVia* via = Via(P(1500, 1000), other);
    Line* forward = Loose(P(1000, 1000), P(2000, 1000));
    Line* backward = Loose(P(2000, 1000), P(1000, 1000));
    Line* shortOne = Loose(P(1000, 1000), P(1200, 1000));
    AppPoint in;
    AppPoint out;
    ASSERT_TRUE(PushEngine::LineEntryPoint(*forward, *via, in));
    ASSERT_TRUE(PushEngine::LineEntryPoint(*backward, *via, out));
    // The via's radius, the clearance and half the line's width, on either side.
    const int32_t reach = Mil(15) + ViolationUtils::Clearance(*forward, *via, 0) + Mil(5);
    EXPECT_EQ(in, AppPoint(Mil(1500) - reach, Mil(1000)));
    EXPECT_EQ(out, AppPoint(Mil(1500) + reach, Mil(1000)));
    EXPECT_FALSE(PushEngine::LineEntryPoint(*shortOne, *via, in));
}

TEST_F(PushDisplaceTest, AClusterHangingOffAQueuedViaJoinsItsProbeAndStaysPut) {
    Line* route = Route();
    PadVia* via = Via(P(1500, 1200), other);
    Line* drop = Trace(P(1500, 1200), P(1500, 1012), other);
    engine.Enqueue(std::make_unique<Probe>(via));
    Probe probe(route);
    EXPECT_TRUE(engine.DisplaceConflicts(probe));
    ASSERT_EQ(engine.queue.size(), 1u);
    EXPECT_EQ(engine.queue.front().probe->Objects(), (std::vector<DrawObj*>{via, drop}));
    EXPECT_EQ(OnBoard(*other), std::vector<DrawObj*>{drop});
}

TEST_F(PushDisplaceTest, AClusterWithAFixedPartIsQueuedAsOneChainEndingAtTheVia) {
    PadVia* via = Via(P(1500, 1200), other);
    Line* drop = Trace(P(1500, 1200), P(1500, 1012), other);
    engine.QueueCluster({via, drop});
    ASSERT_EQ(engine.queue.size(), 1u);
    EXPECT_EQ(engine.queue.back().probe->Objects(), (std::vector<DrawObj*>{drop, via}));
    // Without a pad or via each object is a pusher of its own.
    Line* a = Trace(P(3000, 1000), P(3100, 1000), other);
    Line* b = Trace(P(3100, 1000), P(3200, 1000), other);
    engine.QueueCluster({a, b});
    ASSERT_EQ(engine.queue.size(), 3u);
    EXPECT_EQ(engine.queue[1].probe->Objects(), std::vector<DrawObj*>{a});
    EXPECT_EQ(engine.queue[2].probe->Objects(), std::vector<DrawObj*>{b});
}

TEST_F(PushDisplaceTest, TooManyViolationsOrAProtectedObstacleFailThePassAndChangeNothing) {
    struct Case {
        const char* what;
        int32_t limit;
        bool protect;
    };
    double y = 1000;
    for (const Case& c :
         {Case{"over the violation limit", 1, false}, Case{"a protected obstacle", 100, true}}) {
        SCOPED_TRACE(c.what);
        y += 1000;
        Line* route = Trace(P(1000, y), P(2000, y), net);
        Line* a = Trace(P(1200, y + 15), P(1400, y + 15), other);
        Trace(P(1600, y - 15), P(1800, y - 15), third);
        PushEngine::SetProtected(a, c.protect);
        engine.violationLimit = c.limit;
        const int32_t stamp = RouteToolUtils::ChangeStamp();
        Probe probe(route);
        EXPECT_FALSE(engine.DisplaceConflicts(probe));
        EXPECT_EQ(RouteToolUtils::ChangeStamp(), stamp);
        EXPECT_TRUE(engine.queue.empty());
        PushEngine::SetProtected(a, false);
    }
}

TEST_F(PushDisplaceTest, AClusterGrowsAlongItsTraceInsideTheOutlineButNotPastAJunction) {
    Line* route = Route();
    Line* hit = Trace(P(1400, 1012), P(1500, 1012), other);
    Line* up = Trace(P(1500, 1012), P(1500, 1100), other);
    // Wholly outside the route's outline.
    Trace(P(1500, 1100), P(1600, 1100), other);
    std::vector<DrawObj*> cluster{hit};
    engine.GrowCluster({route}, cluster);
    EXPECT_EQ(cluster, (std::vector<DrawObj*>{hit, up}));
    // A third line where the two meet.
    Trace(P(1500, 1012), P(1412, 1100), other);
    cluster = {hit};
    engine.GrowCluster({route}, cluster);
    EXPECT_EQ(cluster, std::vector<DrawObj*>{hit});
}

TEST_F(PushDisplaceTest, TheRouteProbeTakesThePadAtItsFarEndOnce) {
    Line* route = Route();
    PadVia* end = Via(P(2000, 1000), net);
    Probe probe(route);
    EXPECT_TRUE(engine.ExtendToEndPad(probe));
    EXPECT_FALSE(engine.ExtendToEndPad(probe));
    EXPECT_EQ(probe.Objects(), (std::vector<DrawObj*>{route, end}));
}

TEST_F(PushDisplaceTest, ReplacingARunInTheDesignIsOneUndoGroupAndStampsTheNewSegments) {
    Line* old = Trace(P(1000, 1200), P(2000, 1200), other);
    const int32_t mark = RouteToolUtils::ChangeStamp();
    Line* up = Loose(P(1000, 1200), P(1500, 1300));
    Line* across = Loose(P(1500, 1300), P(2000, 1200));
    engine.ReplaceInDesign({old}, {up, across});
    HandOver();
    EXPECT_EQ(RouteToolUtils::ChangeStamp(), mark + 1);
    EXPECT_EQ(OnBoard(*other), (std::vector<DrawObj*>{up, across}));
    EXPECT_EQ(PushUtils::StampOf(*up), mark + 1);
    EXPECT_EQ(other->changeStamp, mark + 1);
    ASSERT_TRUE(RouteToolUtils::UndoToGroup(mark + 1));
    EXPECT_EQ(OnBoard(*other), std::vector<DrawObj*>{old});
    // Nothing in place of the run deletes it.
    engine.ReplaceInDesign({old}, {});
    EXPECT_TRUE(OnBoard(*other).empty());
}

TEST_F(PushDisplaceTest, NewSegmentsRunLikeTheOldOnes) {
    Line* old = Loose(P(0, 0), P(100, 0));
    Line* a = Loose(P(100, 0), P(50, 50));
    Line* b = Loose(P(50, 50), P(0, 0));
    std::vector<DrawObj*> segments{a, b};
    PushEngine::OrientLikeOld({old}, segments);
    ASSERT_EQ(segments, (std::vector<DrawObj*>{b, a}));
    EXPECT_EQ(b->StartPoint(), P(0, 0));
    EXPECT_EQ(b->EndPoint(), P(50, 50));
    EXPECT_EQ(a->EndPoint(), P(100, 0));
    // Already starting where the old run started: left alone.
    PushEngine::OrientLikeOld({old}, segments);
    EXPECT_EQ(segments, (std::vector<DrawObj*>{b, a}));
    EXPECT_EQ(b->StartPoint(), P(0, 0));
}

TEST_F(PushDisplaceTest, SplicingNewSegmentsKeepsTheChainConnectedInOrder) {
    Line* a = Loose(P(0, 0), P(100, 0));
    Line* b = Loose(P(100, 0), P(200, 0));
    Line* c = Loose(P(200, 0), P(300, 0));
    // Detours around a (n) and b (m), each given against the chain.
    Line* n1 = Loose(P(0, 0), P(50, 50));
    Line* n2 = Loose(P(50, 50), P(100, 0));
    Line* m1 = Loose(P(100, 0), P(150, 50));
    Line* m2 = Loose(P(150, 50), P(200, 0));
    // From c's end back to b's start, around both.
    Line* p1 = Loose(P(300, 0), P(200, 50));
    Line* p2 = Loose(P(200, 50), P(100, 0));
    struct Case {
        const char* what;
        std::vector<DrawObj*> chain;
        std::vector<DrawObj*> old;
        std::vector<DrawObj*> added;
        std::vector<DrawObj*> spliced;
    };
    const Case cases[] = {
        {"one segment at the chain's start", {a, b, c}, {a}, {n2, n1}, {n1, n2, b, c}},
        {"one segment inside the chain", {a, b, c}, {b}, {m2, m1}, {a, m1, m2, c}},
        {"a run lying against the chain", {a, b, c}, {c, b}, {p1, p2}, {a, p2, p1}},
        // A hug of a lone crossing segment: nothing to orient by.
        {"a chain of one segment", {a}, {a}, {n2, n1}, {n2, n1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<DrawObj*> chain = k.chain;
        std::vector<DrawObj*> old = k.old;
        std::vector<DrawObj*> added = k.added;
        PushEngine::SpliceChain(old, added, chain);
        EXPECT_EQ(chain, k.spliced);
    }
}

}  // namespace pushdisplacetest
