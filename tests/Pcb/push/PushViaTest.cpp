// Moving a via out of the way: the dogleg reconnections, the choice of a free grid point, the
// position tests, and the via push that the route tool asks for after placing a via.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/push/Probe.h"
#include "Pcb/push/PushEngine.h"
#include "Pcb/route/RouteToolUtils.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/MorvelObj.h"
#include "tests/Pcb/route/RouteToolBoard.h"
#include "tests/support/AssertRecorder.h"

namespace viapush {

using builtboard::Mil;
using builtboard::P;

class PushViaTest : public routetool::RouteToolBoard {
protected:
    PushViaTest() {
        AddRule(*design.GetAttrMgr(), PcbRulesMgr::kDefaultClearance, "10mil");
        ViolationUtils::ClearViolationShapes();
        PushEngine::ResetForTests();
        engine = PushEngine::Instance();
        config.obstacleMode = 2;
        config.pushLevel = 0;
        config.glossLevel = 1;
    }
    ~PushViaTest() override {
        engine->detector = nullptr;
        engine->ClearQueue();
        ViolationUtils::ClearViolationShapes();
    }

    // The engine as a running operation holds it, for the steps called on their own.
    void HoldOperation() {
        auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
        ASSERT_NE(rules, nullptr);
        engine->detector = &detector;
        engine->clearanceReach = rules->GetMaxClearance();
        engine->violationLimit = 30;
        engine->depthLimit = 10;
    }

    Line* BottomTrace(const AppPoint& a, const AppPoint& b, const PcbNet* of) {
        return AddLine(PcbLayerMgr::kBottom, a, b, Mil(10), of->GetIndex());
    }
    Line* FixedTrace(const AppPoint& a, const AppPoint& b, const PcbNet* of,
                     int32_t width = Mil(10)) {
        Line* line = Trace(a, b, of, width);
        line->SetFixed(1);
        return line;
    }
    PadVia* FixedVia(const AppPoint& at, const PcbNet* of) {
        PadVia* via = Via(at, of);
        via->SetFixed(1);
        return via;
    }

    // What lies on the board (kind, layer, net, two points), for comparing a board before and
    // after.
    using Placed = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>;
    std::vector<Placed> OnBoard() {
        std::vector<Placed> found;
        for (PcbNet* of : {net, other}) {
            for (DrawObj* m = of->GetHead(); m != nullptr; m = m->GetNextInNet()) {
                if (m->removedInBatch) {
                    continue;
                }
                AppPoint a;
                AppPoint b;
                if (m->GetKind() == ObjKind::kLine) {
                    a = static_cast<Line*>(m)->StartPoint();
                    b = static_cast<Line*>(m)->EndPoint();
                } else if (m->GetKind() == ObjKind::kVia) {
                    a = static_cast<PadVia*>(m)->location;
                }
                found.emplace_back(m->GetKind(), m->GetLayer(), m->GetNetIndex(), a.x, a.y, b.x,
                                   b.y);
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    std::vector<PadVia*> ViasOf(PcbNet& of) {
        std::vector<PadVia*> vias;
        for (DrawObj* m : Members(of, ObjKind::kVia)) {
            vias.push_back(static_cast<PadVia*>(m));
        }
        return vias;
    }
    bool Violates(DrawObj* object) {
        std::vector<ViolationDetector::Violation> violations;
        detector.Detect(design, {object}, Mil(50), violations);
        return !violations.empty();
    }

    ViolationDetector detector;
    PushEngine* engine = nullptr;
};

TEST_F(PushViaTest, ADoglegIsOneSegmentForAStraightMoveAndTwoWithTheDiagonalFirstOtherwise) {
    struct Case {
        const char* what;
        int32_t routeMode;
        AppPoint to;
        std::vector<AppPoint> joints;
    };
    const AppPoint from = P(100, 100);
    for (const Case& c :
         {Case{"east", 1, P(160, 100), {P(100, 100), P(160, 100)}},
          Case{"south", 1, P(100, 20), {P(100, 100), P(100, 20)}},
          Case{"north-west", 1, P(40, 160), {P(100, 100), P(40, 160)}},
          Case{"mostly east", 1, P(170, 130), {P(100, 100), P(130, 130), P(170, 130)}},
          Case{"mostly south", 1, P(80, 0), {P(100, 100), P(80, 80), P(80, 0)}},
          // At 90 degrees a right angle, along x first.
          Case{"north-west at 90 degrees", 2, P(40, 160), {P(100, 100), P(40, 100), P(40, 160)}},
          Case{"east at 90 degrees", 2, P(160, 100), {P(100, 100), P(160, 100)}}}) {
        SCOPED_TRACE(c.what);
        config.routeMode = c.routeMode;
        Probe group(static_cast<const std::vector<DrawObj*>*>(nullptr));
        PushEngine::Dogleg(PcbLayerMgr::kBottom, Mil(12), net->GetIndex(), from, c.to, group);
        ASSERT_EQ(group.Objects().size(), c.joints.size() - 1);
        for (size_t i = 0; i < group.Objects().size(); ++i) {
            auto* line = static_cast<Line*>(group.Objects()[i]);
            EXPECT_EQ(line->StartPoint(), c.joints[i]);
            EXPECT_EQ(line->EndPoint(), c.joints[i + 1]);
            EXPECT_EQ(line->GetLayer(), PcbLayerMgr::kBottom);
            EXPECT_EQ(line->GetWidth(), Mil(12));
            EXPECT_EQ(line->GetNetIndex(), net->GetIndex());
            delete line;
        }
    }
}

TEST_F(PushViaTest, TheOctantOfAVectorCountsFortyFiveDegreeSectorsCentredOnTheAxes) {
    struct Case {
        AppPoint to;
        int32_t octant;
    };
    const AppPoint from = P(0, 0);
    for (const Case& c :
         {Case{P(100, 0), 0}, Case{P(100, 40), 0}, Case{P(100, 43), 1}, Case{P(100, 100), 1},
          Case{P(0, 100), 2}, Case{P(-100, 100), 3}, Case{P(-100, 0), 4}, Case{P(-100, -100), 5},
          Case{P(0, -100), 6}, Case{P(100, -100), 7}, Case{P(100, -43), 7}, Case{P(100, -40), 0}}) {
        EXPECT_EQ(PushEngine::Octant(from, c.to), c.octant) << c.to.x << "," << c.to.y;
    }
}

TEST_F(PushViaTest, TracesOnOneLayerShareADoglegAndATraceOnAnotherLayerGetsItsOwn) {
    PadVia* via = Via(P(0, 0), net);
    Line* west = Trace(P(-100, 0), P(0, 0), net);
    Line* south = Trace(P(0, -100), P(0, 0), net);
    Line* below = BottomTrace(P(0, 100), P(0, 0), net);
    const std::vector<Placed> before = OnBoard();
    const int32_t mark = RouteToolUtils::ChangeStamp() + 1;

    ASSERT_TRUE(RouteToolUtils::BeginBatch());
    std::vector<std::unique_ptr<Probe>> groups;
    engine->ReconnectTraces(via->location, P(30, 10), via, groups);
    PadVia* moved = engine->MoveVia(P(30, 10), via);
    ASSERT_TRUE(RouteToolUtils::EndBatch());

    ASSERT_EQ(groups.size(), 2U);
    EXPECT_EQ(RouteToolUtils::FirstLayer(groups[0]->Objects()), PcbLayerMgr::kTop);
    EXPECT_EQ(RouteToolUtils::FirstLayer(groups[1]->Objects()), PcbLayerMgr::kBottom);
    for (const auto& group : groups) {
        ASSERT_EQ(group->Objects().size(), 2U);
        EXPECT_EQ(static_cast<Line*>(group->Objects()[0])->EndPoint(), P(10, 10));
        EXPECT_EQ(static_cast<Line*>(group->Objects()[1])->EndPoint(), P(30, 10));
    }
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->location, P(30, 10));
    EXPECT_TRUE(via->removedInBatch);
    EXPECT_EQ(ViasOf(*net), std::vector<PadVia*>{moved});
    // One island: every old trace reaches the moved via through its layer's dogleg.
    const int32_t island = moved->UpdateNetConnections();
    for (DrawObj* trace : std::vector<DrawObj*>{west, south, below}) {
        EXPECT_EQ(trace->UpdateNetConnections(), island);
    }

    ASSERT_TRUE(RouteToolUtils::UndoToGroup(mark));
    EXPECT_EQ(OnBoard(), before);
}

TEST_F(PushViaTest, AMovedViaIsJudgedWhereItNowLiesThoughItsOldShapeWasCached) {
    PadVia* via = Via(P(0, 0), net);
    Trace(P(300, -100), P(300, 100), other);
    ASSERT_FALSE(Violates(via));
    ASSERT_TRUE(RouteToolUtils::BeginBatch());
    PadVia* moved = engine->MoveVia(P(290, 0), via);
    ASSERT_TRUE(RouteToolUtils::EndBatch());
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(Violates(moved));
}

TEST_F(PushViaTest, APositionIsBadOnASameNetViaOrWhereItViolatesWhatThePushCannotMove) {
    HoldOperation();
    PadVia* via = Via(P(0, 0), net);
    Via(P(500, 500), net);
    PadViaStyle* wider = AddStyle(ObjKind::kViaStyle, "V40", PadShape::kEllipse, 40, 40, 20);
    auto* widerVia =
        new PadVia(ObjKind::kVia, static_cast<uint16_t>(wider->GetIndex()), P(500, 900), 0);
    widerVia->SetNetIndex(net->GetIndex());
    Add(widerVia);
    Trace(P(-700, -500), P(-300, -500), other);
    FixedTrace(P(300, -500), P(700, -500), other);
    struct Case {
        const char* what;
        AppPoint at;
        int32_t obstacleMode;
        bool bad;
    };
    for (const Case& c :
         {Case{"free", P(-500, 500), 2, false},
          Case{"on a via of its own net and style", P(500, 500), 2, true},
          Case{"on its net's via of a style on the same layers", P(500, 900), 2, true},
          Case{"on a movable trace, pushing", P(-500, -500), 2, false},
          Case{"on a movable trace, walking around", P(-500, -500), 1, true},
          Case{"on a fixed trace, pushing", P(500, -500), 2, true}}) {
        SCOPED_TRACE(c.what);
        config.obstacleMode = c.obstacleMode;
        const int32_t serials = MorvelObj::GetSerialCounter();
        EXPECT_EQ(engine->PositionIsBad(c.at, via), c.bad);
        // The trial via is made for the test only and never reaches the board.
        EXPECT_EQ(MorvelObj::GetSerialCounter(), serials + 1);
        EXPECT_EQ(ViasOf(*net).size(), 3U);
    }
}

// A pushed via at the origin and a fixed trace of another net below the grid row y = 0, so
// that a via on that row violates it and one a row higher keeps clear.
class GridCornerTest : public PushViaTest {
protected:
    GridCornerTest() {
        HoldOperation();
        via = Via(P(0, 0), net);
        Line* probe = Trace(P(1000, 1000), P(1100, 1000), other);
        clearance = ViolationUtils::Clearance(*via, *probe, PcbLayerMgr::kTop);
        const int32_t below = -(Mil(15) + clearance);
        FixedTrace(AppPoint(Mil(20), below), AppPoint(Mil(50), below), other);
    }
    PadVia* via = nullptr;
    int32_t clearance = 0;
};

TEST_F(GridCornerTest, AnOffGridPointTriesItsOwnOctantsCornersBeforeTheNeighbouringOnes) {
    ASSERT_TRUE(engine->PositionIsBad(P(30, 0), via));
    ASSERT_TRUE(engine->PositionIsBad(P(40, 0), via));
    ASSERT_FALSE(engine->PositionIsBad(P(30, 10), via));
    // East of the via: rounding up in x, to the nearest row first, then up, then down.
    AppPoint point;
    ASSERT_TRUE(engine->TryGridCorners(P(25, 4), via, 0, 6, point));
    EXPECT_EQ(point, P(30, 10));
}

TEST_F(GridCornerTest, AnOnGridPointThatIsBadIsNotImproved) {
    AppPoint point(-1, -1);
    EXPECT_FALSE(engine->TryGridCorners(P(30, 0), via, 0, 6, point));
    EXPECT_EQ(point, AppPoint(-1, -1));
}

TEST_F(GridCornerTest, SixTriesOrNineAtPushLevelTwoAndTwoCornersEachOffTheGrid) {
    // Everything round the via is in the way; counted by the trial vias made, one a test.
    FixedTrace(P(0, -100), P(0, 100), other, Mil(200));
    auto testsMade = [](auto&& attempt) {
        const int32_t serials = MorvelObj::GetSerialCounter();
        EXPECT_FALSE(attempt());
        return MorvelObj::GetSerialCounter() - serials;
    };
    AppPoint point;
    // On the grid (nothing to leave but the via's own place): the point itself, once a try.
    for (const auto& [level, tests] :
         {std::pair{0, 1 + 6}, std::pair{1, 1 + 6}, std::pair{2, 1 + 9}}) {
        SCOPED_TRACE(level);
        config.pushLevel = level;
        EXPECT_EQ(testsMade([&] { return engine->NewViaPosition({}, via, point); }), tests);
    }
    EXPECT_EQ(testsMade([&] { return engine->TryGridCorners(P(25, 4), via, 0, 6, point); }), 12);
}

// A third net for a second obstacle that is not touching the first.
class ViaPushTest : public PushViaTest {
protected:
    ViaPushTest() : third(&AddNet("N3")) {}
    PcbNet* third;
};

TEST_F(ViaPushTest, APlacedViaMovesOffAFixedViaAndItsTraceFollowsByADogleg) {
    PadVia* via = Via(P(0, 0), net);
    Line* trace = Trace(P(-200, 0), P(0, 0), net);
    PadVia* fixed = FixedVia(P(40, 0), other);
    ASSERT_TRUE(Violates(via));

    ASSERT_TRUE(engine->PushVia(via, &detector, 0, 1));
    EXPECT_FALSE(engine->IsRunning());
    const std::vector<PadVia*> vias = ViasOf(*net);
    ASSERT_EQ(vias.size(), 1U);
    PadVia* moved = vias[0];
    EXPECT_NE(moved, via);
    // Away from the fixed via, on the grid, clear of it, and still at the trace's end.
    EXPECT_LT(moved->location.x, via->location.x);
    EXPECT_TRUE(design.gridMngr->IsOnGrid(moved->location));
    EXPECT_FALSE(Violates(moved));
    EXPECT_EQ(trace->UpdateNetConnections(), moved->UpdateNetConnections());
    EXPECT_FALSE(fixed->removedInBatch);
    EXPECT_FALSE(moved->IsRouteLocked());
}

TEST_F(ViaPushTest, AViaWithNoFreePointNearIsRefusedAndTheBoardIsLeftAsItWas) {
    PadVia* via = Via(P(0, 0), net);
    Trace(P(-200, 0), P(0, 0), net);
    FixedVia(P(40, 0), other);
    // Where the via would go, a second fixed via of another net that it does not violate now.
    FixedVia(P(-45, 0), third);
    const std::vector<Placed> before = OnBoard();
    const int32_t stamp = RouteToolUtils::ChangeStamp();

    EXPECT_FALSE(engine->PushVia(via, &detector, 0, 1));
    EXPECT_FALSE(engine->IsRunning());
    EXPECT_EQ(OnBoard(), before);
    EXPECT_EQ(RouteToolUtils::ChangeStamp(), stamp);
}

// The moved via does not push again: where its new place breaks the clearance to copper that
// could be pushed, the push has made no room and is refused like one without a free point.
TEST_F(ViaPushTest, AViaThatLandsOnOtherCopperIsRefusedAndTheBoardIsLeftAsItWas) {
    PadVia* via = Via(P(0, 0), net);
    Trace(P(-200, 0), P(0, 0), net);
    FixedVia(P(40, 0), other);
    Via(P(-45, 0), third);
    const std::vector<Placed> before = OnBoard();

    EXPECT_FALSE(engine->PushVia(via, &detector, 0, 1));
    EXPECT_FALSE(engine->IsRunning());
    EXPECT_EQ(OnBoard(), before);
    EXPECT_FALSE(via->removedInBatch);
}

// Four traces of one net closed into a square ring: their grown outlines unite into an outline
// with a hole, which no polygon holds. The union's failure was taken for a programming error;
// a cluster of touching obstacles may well close a ring. The via has no region to leave, so no
// new position.
TEST_F(ViaPushTest, AClusterClosedIntoARingGivesNoPositionAndNoAssertion) {
    PadVia* via = Via(P(0, 130), net);
    const std::vector<DrawObj*> ring = {
        FixedTrace(P(-100, -100), P(100, -100), other), FixedTrace(P(100, -100), P(100, 100), other),
        FixedTrace(P(100, 100), P(-100, 100), other), FixedTrace(P(-100, 100), P(-100, -100), other)};
    test::AssertRecorder recorder;
    AppPoint point;
    EXPECT_FALSE(engine->NewViaPosition(ring, via, point));
    EXPECT_EQ(recorder.Count(), 0U);
}

TEST_F(ViaPushTest,
       AViaThatViolatesNothingStaysAndNoneIsPushedOnANonUniformGridOrDuringAnotherPush) {
    PadVia* via = Via(P(0, 0), net);
    const std::vector<Placed> before = OnBoard();
    EXPECT_TRUE(engine->PushVia(via, &detector, 0, 1));
    EXPECT_EQ(OnBoard(), before);

    FixedVia(P(30, 0), other);
    const std::vector<Placed> crowded = OnBoard();
    {
        // A via push started while an operation runs is a programming error.
        test::AssertRecorder recorder;
        engine->detector = &detector;
        EXPECT_FALSE(engine->PushVia(via, &detector, 0, 1));
        EXPECT_TRUE(recorder.Raised("Pcb/PushEngine"));
        EXPECT_EQ(OnBoard(), crowded);
        engine->detector = nullptr;
    }
    UseGrid({Mil(10), Mil(20)});
    EXPECT_FALSE(engine->PushVia(via, &detector, 0, 1));
    EXPECT_FALSE(engine->IsRunning());
    EXPECT_EQ(OnBoard(), crowded);
}

TEST_F(ViaPushTest, AShovedViaMovesOutOfThePushersWayAndPushesFromItsNewPlace) {
    PadVia* via = Via(P(0, 0), other);
    Line* trace = Trace(P(-200, 0), P(0, 0), other);
    Line* pusher = FixedTrace(P(25, -200), P(25, 200), net);
    engine->detector = &detector;
    engine->BeginOperation(1);

    ASSERT_TRUE(engine->ShoveVia(via, {pusher}));
    const std::vector<PadVia*> vias = ViasOf(*other);
    ASSERT_EQ(vias.size(), 1U);
    PadVia* moved = vias[0];
    EXPECT_LT(moved->location.x, 0);
    EXPECT_FALSE(Violates(moved));
    EXPECT_EQ(trace->UpdateNetConnections(), moved->UpdateNetConnections());
    for (Line* line : Lines(*other)) {
        EXPECT_FALSE(Violates(line));
    }
    engine->EndOperation();

    // A fixed via does not give way.
    moved->SetFixed(1);
    engine->detector = &detector;
    engine->BeginOperation(1);
    EXPECT_FALSE(engine->ShoveVia(moved, {pusher}));
    engine->EndOperation();
}

TEST_F(ViaPushTest, TheRouteToolPushesAViaItPlacesInsteadOfRefusingIt) {
    config.obstacleMode = 1;
    PadVia* start = Via(P(1000, 1000), net);
    ASSERT_TRUE(Begin(P(1000, 1000), start));
    FixedVia(P(1640, 1000), other);
    Layers().SetCurrentLayer(PcbLayerMgr::kBottom);

    ASSERT_TRUE(tool.PlaceVia(P(1600, 1000), false));
    ASSERT_EQ(tool.chain.back()->GetKind(), ObjKind::kVia);
    auto* placed = static_cast<PadVia*>(tool.chain.back());
    EXPECT_FALSE(placed->removedInBatch);
    EXPECT_LT(placed->location.x, P(1600, 1000).x);
    EXPECT_FALSE(Violates(placed));
    EXPECT_EQ(tool.GetHeadPoint(), placed->location);
    EXPECT_EQ(start->UpdateNetConnections(), placed->UpdateNetConnections());
}

TEST_F(ViaPushTest, AOneSegmentReconnectionHugsWhatItViolatesAndFailsWhenItsEndCannotLeave) {
    HoldOperation();
    Via(P(-100, 0), net);
    Via(P(100, 0), net);
    Line* run = Trace(P(-100, 0), P(100, 0), net);
    PadVia* blocker = FixedVia(P(0, 30), other);
    ASSERT_TRUE(Violates(run));

    Probe group(run);
    ASSERT_TRUE(engine->ResolveGroup(group, true));
    EXPECT_TRUE(run->removedInBatch);
    ASSERT_GT(group.Objects().size(), 1U);
    // From one via to the other, round the blocker.
    auto* first = static_cast<Line*>(group.Objects().front());
    auto* last = static_cast<Line*>(group.Objects().back());
    EXPECT_TRUE(first->StartPoint() == P(-100, 0) || first->EndPoint() == P(-100, 0));
    EXPECT_TRUE(last->StartPoint() == P(100, 0) || last->EndPoint() == P(100, 0));
    EXPECT_EQ(first->UpdateNetConnections(), last->UpdateNetConnections());
    for (DrawObj* segment : group.Objects()) {
        EXPECT_FALSE(Violates(segment));
        EXPECT_FALSE(segment->removedInBatch);
    }
    EXPECT_FALSE(blocker->removedInBatch);

    // An obstacle over the run's end, where a via holds it, cannot be hugged.
    FixedVia(P(100, 30), third);
    Probe stuck(group.Objects().back());
    ASSERT_TRUE(Violates(stuck.Objects().front()));
    EXPECT_FALSE(engine->ResolveGroup(stuck, true));
}

}  // namespace viapush
