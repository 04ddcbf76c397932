// The push engine's operations on small hand-placed scenes: limits by push level, the wave
// loop and its rollback, protection marks, trimming at the board outline, re-entry, and the
// triage of a push step.
#include "Pcb/push/PushEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Pcb/push/Probe.h"
#include "Pcb/push/ProbeUtils.h"
#include "Pcb/route/RouteToolUtils.h"
#include "tests/Pcb/push/PushScene.h"
#include "tests/support/AssertRecorder.h"

namespace {

class PushEngineTest : public pushscene::PushScene {
protected:
    // The engine as an operation leaves it running, at the wave.
    void Running(int32_t wave) {
        Engine().BeginOperation(1);
        Engine().detector = &detector;
        Engine().wave = wave;
    }
    // A queued front probe, as the wave loop has it while it works on the probe.
    void Front(DrawObj* object) { Engine().queue.push_back({std::make_unique<Probe>(object), 0}); }

    bool Queued(const DrawObj* object) { return Engine().IsQueued(object); }
};

TEST_F(PushEngineTest, PushLevelsSetTheDepthAndViolationLimits) {
    struct Case {
        int32_t level;
        int32_t depth;
        int32_t violations;
    };
    for (const Case& c : {Case{0, 10, 30}, Case{1, 25, 100}, Case{2, 50, 300}}) {
        SCOPED_TRACE(c.level);
        Engine().BeginOperation(c.level);
        EXPECT_EQ(Engine().depthLimit, c.depth);
        EXPECT_EQ(Engine().violationLimit, c.violations);
        EXPECT_EQ(Engine().pushLevel, c.level);
        EXPECT_EQ(Engine().clearanceReach, MaxClearance());
        EXPECT_EQ(Engine().operationMark, RouteToolUtils::ChangeStamp());
    }
    // Any other level is a programming error; the operation goes on with level 0's limits.
    test::AssertRecorder recorder;
    Engine().BeginOperation(3);
    EXPECT_TRUE(recorder.Raised("Pcb/PushEngine"));
    EXPECT_EQ(Engine().depthLimit, 10);
    EXPECT_EQ(Engine().violationLimit, 30);
}

TEST_F(PushEngineTest, APusherWithMoreViolationsThanLevelZeroAllowsIsRefusedThereAndHandledAtOne) {
    // A route crossing 31 separate traces of another net: 31 violations of one pusher object.
    std::vector<DrawObj*> routeLines{Trace(0, 0, 3200, 0, route)};
    for (int32_t i = 0; i < 31; ++i) {
        Trace(100 + 100 * i, -300, 100 + 100 * i, 300, a);
    }
    ASSERT_EQ(Violations(routeLines).size(), 31u);
    const uint64_t before = Digest();
    uint8_t touched = 1;
    EXPECT_FALSE(Engine().PushRoute(routeLines, &detector, 1, false, 0, 0, touched));
    EXPECT_EQ(Digest(), before);
    EXPECT_EQ(touched, 0);
    EXPECT_TRUE(Engine().PushRoute(routeLines, &detector, 1, false, 1, 0, touched));
    EXPECT_NE(Digest(), before);
    EXPECT_TRUE(Violations(routeLines).empty());
}

TEST_F(PushEngineTest, ARouteThatDisplacesNothingIsDoneAndLeavesTheBoardAsItWas) {
    Trace(0, 500, 1000, 500, a);
    const std::vector<DrawObj*> routeLines = Polyline({{0, 0}, {500, 0}, {700, 200}}, route);
    ASSERT_TRUE(Violations(routeLines).empty());
    const uint64_t before = Digest();
    uint8_t touched = 1;
    EXPECT_TRUE(Engine().PushRoute(routeLines, &detector, 1, false, 1, 0, touched));
    EXPECT_EQ(Digest(), before);
    EXPECT_EQ(touched, 0);
    // Between operations: nothing queued, no wave, no depth, no detector, no marks.
    EXPECT_TRUE(Engine().queue.empty());
    EXPECT_EQ(Engine().wave, 0);
    EXPECT_EQ(Engine().depth, 0);
    EXPECT_FALSE(Engine().IsRunning());
    for (const DrawObj* line : routeLines) {
        EXPECT_FALSE(PushEngine::IsProtected(line));
    }
}

TEST_F(PushEngineTest, ARouteAgainstAFixedPadNeedsAFourthRingAndIsTakenBackWhole) {
    // The pad and the route push each other in turn: the pad is a pusher of wave 1, the route
    // (fixed, so not movable) of wave 2, the pad again of wave 3, and a fourth ring is refused.
    // The trace the route displaces at once goes back too.
    Pad(1000, 40, a);
    Trace(500, -300, 500, 300, b);
    Line* routeLine = Trace(0, 0, 2000, 0, route);
    routeLine->SetFixed(DrawObj::kFixed);
    const std::vector<DrawObj*> routeLines{routeLine};
    const uint64_t before = Digest();
    uint8_t touched = 0;
    EXPECT_FALSE(Engine().PushRoute(routeLines, &detector, 1, false, 1, 0, touched));
    EXPECT_EQ(Digest(), before);
    EXPECT_TRUE(Engine().queue.empty());
    EXPECT_FALSE(Engine().IsRunning());
    EXPECT_FALSE(PushEngine::IsProtected(routeLine));
}

TEST_F(PushEngineTest, APushThroughFortyBatchesThatFailsLeavesTheBoardAsItWas) {
    // Forty traces displaced one batch each, then the fixed route and a fixed pad push each
    // other into a fourth ring: everything goes back, past the history's ten-group limit.
    for (int32_t i = 0; i < 40; ++i) {
        Trace(100 + 50 * i, -300, 100 + 50 * i, 300, a);
    }
    Pad(3500, 40, b);
    Line* routeLine = Trace(0, 0, 4000, 0, route);
    routeLine->SetFixed(DrawObj::kFixed);
    const std::vector<DrawObj*> routeLines{routeLine};
    const uint64_t before = Digest();
    const int32_t stamp = RouteToolUtils::ChangeStamp();
    uint8_t touched = 0;
    EXPECT_FALSE(Engine().PushRoute(routeLines, &detector, 1, false, 1, 0, touched));
    EXPECT_GE(RouteToolUtils::ChangeStamp() - stamp, 40);
    EXPECT_EQ(Digest(), before);
    EXPECT_FALSE(Nets().GetUndoMgr().IsHolding());
}

TEST_F(PushEngineTest, RollbackReachesBackThroughFortyBatchesWhileTheHistoryIsHeld) {
    Trace(0, 0, 100, 0, a);
    const uint64_t before = Digest();
    Engine().BeginOperation(1);
    {
        const PushEngine::HeldUndoHistory held(Engine().operationMark);
        for (int32_t i = 0; i < 40; ++i) {
            ASSERT_TRUE(RouteToolUtils::BeginBatch());
            Line* line =
                Line::LineFromPoints(pushscene::P(0, 100 + 20 * i), pushscene::P(100, 100 + 20 * i),
                                     pushscene::Mil(10), Line::kPenContinuous);
            line->SetLayer(PcbLayerMgr::kTop);
            line->SetNetIndex(a->GetIndex());
            line->UpdateBounds();
            ASSERT_TRUE(RouteToolUtils::AddObject(line));
            ASSERT_TRUE(RouteToolUtils::EndBatch());
        }
        EXPECT_NE(Digest(), before);
        Engine().Rollback(Engine().operationMark);
    }
    EXPECT_EQ(Digest(), before);
    EXPECT_FALSE(Nets().GetUndoMgr().IsHolding());
}

TEST_F(PushEngineTest, TheHistoryHoldOfTheRouteToolOutlivesAnOperation) {
    Nets().GetUndoMgr().HoldGroupsFrom(1);
    {
        const PushEngine::HeldUndoHistory held(5);
        EXPECT_EQ(Nets().GetUndoMgr().HeldFrom(), 1);
    }
    EXPECT_TRUE(Nets().GetUndoMgr().IsHolding());
    EXPECT_EQ(Nets().GetUndoMgr().HeldFrom(), 1);
    Nets().GetUndoMgr().ReleaseHeldGroups();
}

TEST_F(PushEngineTest, RollbackDropsTheEntriesQueuedAfterItsMarkButNeverTheFront) {
    Running(1);
    PadVia* front = Pad(0, 0, a);
    PadVia* older = Pad(200, 0, a);
    PadVia* newer = Pad(400, 0, b);
    Engine().queue.push_back({std::make_unique<Probe>(front), 9});
    Engine().queue.push_back({std::make_unique<Probe>(older), 3});
    Engine().queue.push_back({});
    Engine().queue.push_back({std::make_unique<Probe>(newer), 5});
    Engine().Rollback(4);
    // The newer entry and the separator before it went; one separator keeps the waves apart.
    ASSERT_EQ(Engine().queue.size(), 3u);
    EXPECT_EQ(Engine().queue[0].probe->Objects().front(), front);
    EXPECT_EQ(Engine().queue[1].probe->Objects().front(), older);
    EXPECT_EQ(Engine().queue[2].probe, nullptr);
    EXPECT_FALSE(Queued(newer));
    Engine().EndOperation();
}

TEST_F(PushEngineTest, ProtectionMarksStayOnQueuedProbesOnly) {
    Running(1);
    PadVia* pad = Pad(0, 0, a);
    Line* trace = Trace(200, 0, 400, 0, a);
    Line* unnetted = Trace(200, 200, 400, 200, nullptr);
    // The user's route lock outlasts the push's marks.
    Line* locked = Trace(200, 400, 400, 400, a);
    locked->SetRouteLock(1);
    Engine().Enqueue(std::make_unique<Probe>(pad));
    EXPECT_TRUE(PushEngine::IsProtected(pad));
    EXPECT_FALSE(pad->CanBePushed());
    // A probe without a net is queued unmarked.
    Engine().Enqueue(std::make_unique<Probe>(unnetted));
    EXPECT_FALSE(PushEngine::IsProtected(unnetted));
    Probe step(trace);
    Engine().Protect(step);
    EXPECT_TRUE(PushEngine::IsProtected(trace));
    EXPECT_FALSE(trace->CanBePushed());
    Probe lockedStep(locked);
    Engine().Protect(lockedStep);
    EXPECT_GE(Nets().GetNet(a->GetIndex())->changeStamp, Engine().operationMark);
    Engine().ClearMarksSince(Engine().operationMark);
    EXPECT_FALSE(PushEngine::IsProtected(trace));
    EXPECT_TRUE(PushEngine::IsProtected(pad));
    EXPECT_TRUE(Queued(pad) && Queued(unnetted) && !Queued(trace));
    Engine().EndOperation();
    EXPECT_FALSE(PushEngine::IsProtected(pad));
    EXPECT_TRUE(locked->IsRouteLocked());
    EXPECT_FALSE(locked->CanBePushed());
    EXPECT_TRUE(Engine().queue.empty());
}

TEST_F(PushEngineTest, TrimAtBoardOutlineCutsTheTailBackToTheClearanceBand) {
    // A board outline segment across the route's tail.
    Line* edge = AddLine(PcbLayerMgr::kBoard, pushscene::P(1500, -1000), pushscene::P(1500, 1000));
    std::vector<DrawObj*> routeLines = Polyline({{0, 0}, {1000, 0}, {2000, 0}}, route);
    const DrawObj* kept = routeLines.front();
    uint8_t touched = 1;
    ASSERT_TRUE(Engine().TrimAtBoardOutline(&detector, routeLines, touched));
    EXPECT_FALSE(Engine().IsRunning());
    // The cut end counts as inside the outline, and the cut is the route's own.
    EXPECT_EQ(touched, 1);
    ASSERT_EQ(routeLines.size(), 2u);
    EXPECT_EQ(routeLines.front(), kept);
    ASSERT_EQ(routeLines.back()->GetKind(), ObjKind::kLine);
    // Cut at the clearance plus half the width before the edge, on the grid.
    const auto* cut = static_cast<const Line*>(routeLines.back());
    const bool forward = cut->StartPoint().x < cut->EndPoint().x;
    EXPECT_EQ(forward ? cut->StartPoint() : cut->EndPoint(), pushscene::P(1000, 0));
    EXPECT_EQ(forward ? cut->EndPoint() : cut->StartPoint(), pushscene::P(1490, 0));
    EXPECT_TRUE(Violations(routeLines).empty());
    // The dropped tail left the board; the route's lines on the board are the trimmed ones.
    std::vector<DrawObj*> onBoard = Lines(*route);
    std::sort(onBoard.begin(), onBoard.end());
    std::vector<DrawObj*> expected = routeLines;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(onBoard, expected);
    EXPECT_FALSE(edge->removedInBatch);
    // Nothing left to trim: done, and the detector is not kept either.
    EXPECT_TRUE(Engine().TrimAtBoardOutline(&detector, routeLines, touched));
    EXPECT_FALSE(Engine().IsRunning());
}

TEST_F(PushEngineTest, TrimAtBoardOutlineRefusesNewSegmentsAtTheWorkspaceEdgeAndChangesNothing) {
    // The route's wide start reaches the workspace's left edge: so would the part kept.
    AddLine(PcbLayerMgr::kBoard, pushscene::P(-9000, -1000), pushscene::P(-9000, 1000));
    std::vector<DrawObj*> routeLines{Trace(-9990, 0, -8000, 0, route, PcbLayerMgr::kTop, 20)};
    ASSERT_EQ(routeLines.front()->GetBounds().left, pushscene::P(-10000, 0).x);
    const std::vector<DrawObj*> original = routeLines;
    const uint64_t before = Digest();
    uint8_t touched = 1;
    EXPECT_FALSE(Engine().TrimAtBoardOutline(&detector, routeLines, touched));
    EXPECT_EQ(routeLines, original);
    EXPECT_EQ(Digest(), before);
    EXPECT_EQ(touched, 0);
    EXPECT_FALSE(Engine().IsRunning());
}

TEST_F(PushEngineTest, TrimmingThenPushingIsNotTakenForARunningOperation) {
    // The route tool's order: trim, then push. The trim must not leave its detector behind.
    AddLine(PcbLayerMgr::kBoard, pushscene::P(1500, -1000), pushscene::P(1500, 1000));
    std::vector<DrawObj*> routeLines{Trace(0, 0, 2000, 0, route)};
    test::AssertRecorder recorder;
    uint8_t touched = 0;
    ASSERT_TRUE(Engine().TrimAtBoardOutline(&detector, routeLines, touched));
    EXPECT_TRUE(Engine().PushRoute(routeLines, &detector, 1, false, 1, 0, touched));
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST_F(PushEngineTest, ASecondOperationWhileOneRunsIsAProgrammingError) {
    std::vector<DrawObj*> routeLines{Trace(0, 0, 1000, 0, route)};
    Running(0);
    const uint64_t before = Digest();
    test::AssertRecorder recorder;
    uint8_t touched = 0;
    EXPECT_FALSE(Engine().PushRoute(routeLines, &detector, 1, false, 1, 0, touched));
    EXPECT_TRUE(recorder.Raised("Pcb/PushEngine"));
    recorder.Clear();
    EXPECT_FALSE(Engine().TrimAtBoardOutline(&detector, routeLines, touched));
    EXPECT_TRUE(recorder.Raised("Pcb/PushEngine"));
    // The running operation keeps its detector; the board is untouched.
    EXPECT_EQ(Engine().detector, &detector);
    EXPECT_EQ(Digest(), before);
    Engine().EndOperation();
}

TEST_F(PushEngineTest, TriageQueuesWhatCannotMoveAndLeavesMovableTracesToTheDisplacement) {
    PadVia* pad = Pad(500, 40, a);
    Line* trace = Trace(1200, -300, 1200, 300, b);
    PadVia* via = Via(1600, 0, a);
    Probe pusher(Trace(0, 0, 2000, 0, route));
    ASSERT_EQ(Violations(pusher.Objects()).size(), 3u);
    struct Case {
        int32_t wave;
        bool viaHugged;
    };
    // Wave 0 leaves vias with a net alone; wave 1 hugs a via that the all-movable pusher
    // crosses on a layer where nothing is connected to it.
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.wave);
        Running(c.wave);
        if (c.wave > 0) {
            Front(Pad(-3000, -3000, b));
        }
        std::vector<PadVia*> hugList;
        std::vector<PadVia*> shoveList;
        Engine().TriageObstacles(pusher, hugList, shoveList);
        EXPECT_TRUE(Queued(pad));
        EXPECT_TRUE(PushEngine::IsProtected(pad));
        EXPECT_FALSE(Queued(trace));
        EXPECT_FALSE(Queued(via));
        EXPECT_EQ(hugList, c.viaHugged ? std::vector<PadVia*>{via} : std::vector<PadVia*>{});
        EXPECT_TRUE(shoveList.empty());
        Engine().EndOperation();
    }
}

TEST_F(PushEngineTest, AStepQueuesAFixedPadAndDisplacesAMovableTraceAtOnce) {
    PadVia* pad = Pad(500, 40, a);
    Line* trace = Trace(1500, -300, 1500, 300, b);
    Probe pusher(Trace(0, 0, 2000, 0, route));
    Running(1);
    Front(Pad(-3000, -3000, b));
    EXPECT_TRUE(Engine().PushProbe(pusher));
    EXPECT_EQ(Engine().depth, 0);
    // The pad waits for the next wave; the trace moved in this step and is not queued.
    EXPECT_TRUE(Queued(pad));
    EXPECT_FALSE(pad->removedInBatch);
    EXPECT_TRUE(trace->removedInBatch);
    EXPECT_FALSE(Queued(trace));
    std::vector<DrawObj*> moved = Lines(*b);
    ASSERT_FALSE(moved.empty());
    for (const DrawObj* line : moved) {
        EXPECT_FALSE(Queued(line));
    }
    // What is left against the pusher is the queued pad.
    const auto left = Violations(pusher.Objects());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().second, pad);
    Engine().EndOperation();
}

TEST_F(PushEngineTest, TriageShovesAViaThatCannotBeHugged) {
    // A trace of the via's net on the pusher's layer: the via is not free there.
    PadVia* via = Via(1000, 0, a);
    Trace(1000, 0, 1000, 500, a);
    Probe pusher(Trace(0, 0, 2000, 0, route));
    struct Case {
        int32_t wave;
        bool frontVia;
        bool shoved;
    };
    for (const Case& c : {Case{1, false, true}, Case{1, true, false}, Case{2, true, true},
                          Case{3, false, false}, Case{3, true, true}}) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << " front via " << c.frontVia);
        Running(c.wave);
        Front(c.frontVia ? static_cast<DrawObj*>(Via(-3000, -3000, b)) : Pad(-3000, -3000, b));
        std::vector<PadVia*> hugList;
        std::vector<PadVia*> shoveList;
        Engine().TriageObstacles(pusher, hugList, shoveList);
        EXPECT_TRUE(hugList.empty());
        EXPECT_EQ(shoveList, c.shoved ? std::vector<PadVia*>{via} : std::vector<PadVia*>{});
        Engine().EndOperation();
    }
}

TEST_F(PushEngineTest, AViaHuggedInWaveOneStaysWhereItIsAndThePushersRunGoesAround) {
    PadVia* via = Via(1000, 0, a);
    const AppPoint at = via->location;
    std::vector<DrawObj*> run = Polyline({{0, 0}, {500, 0}, {2000, 0}}, route);
    Probe pusher(&run);
    Running(1);
    Front(Pad(-3000, -3000, b));
    std::vector<PadVia*> shoveList;
    Engine().HugVias({via}, pusher, shoveList);
    EXPECT_TRUE(shoveList.empty());
    EXPECT_EQ(via->location, at);
    EXPECT_FALSE(via->removedInBatch);
    // The line before the run stays first; the crossing line gave way to segments around the
    // via, in probe order.
    ASSERT_GT(pusher.Objects().size(), 2u);
    EXPECT_EQ(pusher.Objects().front(), run.front());
    EXPECT_TRUE(run[1]->removedInBatch);
    for (size_t i = 1; i < pusher.Objects().size(); ++i) {
        EXPECT_NE(ProbeUtils::TouchingEnd(pusher.Objects()[i - 1], pusher.Objects()[i], true), 0)
            << i;
    }
    EXPECT_TRUE(Violations(pusher.Objects()).empty());
    Engine().EndOperation();
}

TEST_F(PushEngineTest, AStepPastTheDepthLimitFailsAndTheViaShoveAboveItGivesUp) {
    Line* trace = Trace(1000, -300, 1000, 300, a);
    Probe pusher(Trace(0, 0, 2000, 0, route));
    Running(1);
    Engine().depth = Engine().depthLimit;
    const uint64_t before = Digest();
    EXPECT_FALSE(Engine().PushProbe(pusher));
    // The counter stays raised past the limit, and nothing changed.
    EXPECT_EQ(Engine().depth, Engine().depthLimit + 1);
    EXPECT_EQ(Digest(), before);
    EXPECT_FALSE(trace->removedInBatch);
    // With the depth exhausted a via that cannot be shoved fails the step, even when the front
    // probe has a movable via that could have taken it along.
    Front(Via(-3000, -3000, b));
    PadVia* via = Via(1500, 0, a);
    const size_t queued = Engine().queue.size();
    EXPECT_FALSE(Engine().ShoveVias({via}, pusher.Objects()));
    EXPECT_EQ(Engine().queue.size(), queued);
    Engine().EndOperation();
}

}  // namespace
