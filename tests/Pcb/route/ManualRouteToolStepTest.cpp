// Route steps on a small board: the legs of the corner mode joined to the route, the walk
// around another net's copper and when it is skipped, the push modes, arcs and the
// Ctrl constraint, neck-down at pads, snapping onto the target, vias and their styles, the
// gloss that runs at gloss level 0, and a step that throws.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/gloss/Glossing.h"
#include "Pcb/gloss/GlossingPhase.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/route/RouteToolUtils.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "gen/GeometricUtils.h"
#include "platform/framework/MessageBox.h"
#include "tests/Pcb/route/RouteToolBoard.h"
#include "tests/support/AssertRecorder.h"

namespace {

using routetool::Mil;
using routetool::P;

// A phase that records the engine's level when it runs, and may open a batch and throw.
class RecordingPhase : public GlossingPhase {
public:
    explicit RecordingPhase(const char* name) : name(name) {}
    bool Run(GlossEngine* engine, PcbConfigMgr*, PcbDesign*, GlossingChain&) override {
        levels.push_back(engine->GetLevel());
        if (throws) {
            RouteToolUtils::BeginBatch();
            throw std::runtime_error("phase failed");
        }
        return false;
    }
    std::string GetName() const override { return name; }
    const char* SourceName() const override { return "tests/RecordingPhase"; }

    std::string name;
    std::vector<int32_t> levels;
    bool throws = false;
};

class ManualRouteToolStepTest : public routetool::RouteToolBoard {
protected:
    ~ManualRouteToolStepTest() override {
        for (int32_t code = 0; code < GlossEngine::kOptionCount; ++code) {
            if (code != 4) {
                GlossEngine::Instance()->SetPhase(code, nullptr);
            }
        }
        GlossEngine::Instance()->EnableAll();
    }

    // A route begun on a via of the net at the point.
    PadVia* Start(const AppPoint& at) {
        PadVia* via = Via(at, net);
        EXPECT_TRUE(Begin(at, via));
        return via;
    }

    std::vector<ViolationDetector::Violation> Violations(const std::vector<Line*>& lines) {
        std::vector<DrawObj*> objects(lines.begin(), lines.end());
        std::vector<ViolationDetector::Violation> found;
        ViolationDetector().Detect(design, objects, Mil(50), found);
        return found;
    }
};

TEST_F(ManualRouteToolStepTest, ACommittedStepLaysTheModesLegsJoinedToTheRoute) {
    PadVia* start = Start(P(1000, 1000));
    const size_t records = tool.records.size();
    ASSERT_TRUE(tool.RouteStep(P(2000, 1400), true));
    const std::vector<Line*> lines = Lines(*net);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(tool.chain.size(), 3u);
    EXPECT_EQ(tool.chain[0], start);
    const auto* first = static_cast<const Line*>(tool.chain[1]);
    const auto* second = static_cast<const Line*>(tool.chain[2]);
    // Straight leg first: the cursor stayed in octant 0.
    EXPECT_EQ(first->StartPoint(), P(1000, 1000));
    EXPECT_EQ(first->EndPoint(), P(1600, 1000));
    EXPECT_EQ(second->EndPoint(), P(2000, 1400));
    EXPECT_EQ(tool.GetHeadPoint(), P(2000, 1400));
    EXPECT_EQ(tool.records.size(), records + 1);
    EXPECT_EQ(tool.tentative, 1);
    // Now the cursor swings over the diagonal into octant 1: the diagonal leg comes first.
    ASSERT_TRUE(tool.RouteStep(P(2400, 2400), true));
    ASSERT_EQ(tool.chain.size(), 5u);
    EXPECT_EQ(static_cast<const Line*>(tool.chain[3])->EndPoint(), P(2400, 1800));
    EXPECT_EQ(static_cast<const Line*>(tool.chain[4])->EndPoint(), P(2400, 2400));
}

// In the 90-degree mode the tool judges by grown boxes: a trace lying wholly inside another
// net's via box broke the clearance unseen, so a push could shorten a trace into one and keep
// the step.
TEST_F(ManualRouteToolStepTest, AShortTraceWithinAViasClearanceIsAViolationInEveryRouteMode) {
    Via(P(0, 0), other);
    // 25 mil from the 30 mil via's centre: 5 mil from its copper where 10 are required.
    Line* stub = Trace(P(25, -25), P(25, 0), net);
    for (const int32_t mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        config.routeMode = mode;
        ViolationUtils::ClearViolationShapes();
        EXPECT_EQ(Violations({stub}).size(), 1u);
    }
    ViolationUtils::ClearViolationShapes();
}

TEST_F(ManualRouteToolStepTest, AStepThroughAnotherNetWalksAroundItButNotOnAGridOfTwoSteps) {
    Trace(P(1500, 700), P(1500, 1300), other);
    struct Case {
        const char* what;
        GridMngr::Grid grid;
        bool walks;
    };
    for (const Case& c : {Case{"one grid step", {Mil(10)}, true},
                          Case{"two grid steps", {Mil(10), Mil(20)}, false}}) {
        SCOPED_TRACE(c.what);
        UseGrid(c.grid);
        Start(P(1000, 1000));
        ASSERT_TRUE(tool.RouteStep(P(2000, 1000), true));
        const std::vector<Line*> lines = Lines(*net);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(tool.GetHeadPoint(), P(2000, 1000));
        EXPECT_EQ(Violations(lines).empty(), c.walks);
        EXPECT_EQ(lines.size() > 1, c.walks);
        tool.CancelRoute();
        EXPECT_TRUE(Lines(*net).empty());
    }
}

TEST_F(ManualRouteToolStepTest, PushModesShoveAnotherNetsTraceOutOfACommittedStepsWay) {
    for (int32_t mode : {2, 3}) {
        SCOPED_TRACE(mode);
        // Each mode on a row of its own.
        const double y = 1000 + 2000 * (mode - 2);
        Line* crossing = Trace(P(1500, y - 300), P(1500, y + 300), other);
        const size_t others = Lines(*other).size();
        Start(P(1000, y));
        config.obstacleMode = mode;
        EXPECT_TRUE(tool.RouteStep(P(2000, y), true));
        // The step is laid straight; the trace in its way gave way instead.
        const std::vector<Line*> laid = Lines(*net);
        ASSERT_EQ(laid.size(), 1u);
        EXPECT_EQ(laid[0]->EndPoint(), P(2000, y));
        EXPECT_TRUE(crossing->removedInBatch);
        EXPECT_GT(Lines(*other).size(), others);
        EXPECT_TRUE(Violations(laid).empty());
        EXPECT_FALSE(Nets().GetUndoMgr().IsGroupOpen());
        // Cancelling the route takes the push back with it.
        tool.CancelRoute();
        EXPECT_FALSE(crossing->removedInBatch);
        EXPECT_EQ(Lines(*other).size(), others);
    }
}

// At push level 0 a step that meets more than 30 traces is refused and undone; the step's snap
// to the far via goes with it, so completing the route walks around the traces to that via
// instead of stopping at the head it never left.
TEST_F(ManualRouteToolStepTest, AStepThatCannotPushLeavesNoTargetAndCompletingWalksAround) {
    std::vector<Line*> wall;
    for (int32_t i = 0; i < 32; ++i) {
        wall.push_back(Trace(P(1100 + 25 * i, 800), P(1100 + 25 * i, 1200), other));
    }
    Via(P(2000, 1000), net);
    Connection(P(1000, 1000), P(2000, 1000), net);
    Start(P(1000, 1000));
    config.obstacleMode = 2;
    config.pushLevel = 0;
    EXPECT_FALSE(tool.RouteStep(P(2000, 1000), true));
    EXPECT_EQ(tool.target, nullptr);
    EXPECT_EQ(tool.onTarget, 0);
    EXPECT_TRUE(Lines(*net).empty());
    tool.OnCommand(ManualRouteTool::kCmdComplete);
    EXPECT_EQ(tool.GetState(), ManualRouteTool::kIdle);
    EXPECT_EQ(config.obstacleMode, 2);
    const std::vector<Line*> laid = Lines(*net);
    ASSERT_GT(laid.size(), 1u);
    EXPECT_TRUE(Violations(laid).empty());
    EXPECT_TRUE(Connections(*net).empty());
    EXPECT_TRUE(std::none_of(wall.begin(), wall.end(),
                             [](const Line* l) { return l->removedInBatch != 0; }));
}

TEST_F(ManualRouteToolStepTest, WalkingAroundTrimsACommittedStepAtTheBoardOutline) {
    AddLine(PcbLayerMgr::kBoard, P(1500, 0), P(1500, 2000));
    Start(P(1000, 1000));
    config.obstacleMode = 1;
    EXPECT_TRUE(tool.RouteStep(P(2000, 1000), true));
    // Cut back to the outline's clearance band.
    const std::vector<Line*> laid = Lines(*net);
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_EQ(std::max(laid[0]->StartPoint().x, laid[0]->EndPoint().x), P(1490, 1000).x);
}

TEST_F(ManualRouteToolStepTest, ArcModeContinuesTheLastSegmentAndCtrlHoldsTheDirection) {
    config.obstacleMode = 0;
    Start(P(1000, 1000));
    ASSERT_TRUE(tool.RouteStep(P(2000, 1000), true));
    tool.arcMode = 1;
    std::vector<DrawObj*> segments;
    // 30 degrees off the incoming line.
    tool.BuildSegments(false, P(2000, 1000), AppPoint(Mil(2000) + 173200, Mil(1000) + 100000),
                       segments);
    ASSERT_EQ(segments.size(), 1u);
    ASSERT_EQ(segments[0]->GetKind(), ObjKind::kArc);
    const auto* arc = static_cast<const MorvelArc*>(segments[0]);
    EXPECT_EQ(arc->PathStart(), P(2000, 1000));
    const AppArc& a = arc->GetAppArc();
    const int32_t sweep =
        (AngleTenths(a.centre, a.endPoint) - AngleTenths(a.centre, a.startPoint) + 3600) % 3600;
    EXPECT_NEAR(sweep, 450, 2);
    EXPECT_EQ(arc->GetWidth(), Mil(10));
    delete segments[0];
    // Without a line or arc to continue, arc mode goes off and nothing is built.
    tool.chain.resize(1);
    tool.BuildSegments(false, P(1000, 1000), P(1500, 1300), segments);
    EXPECT_TRUE(segments.empty());
    EXPECT_EQ(tool.arcMode, 0);
    // Ctrl: a cursor 22.5 degrees off stays horizontal.
    tool.SetCtrlDown(true);
    tool.BuildSegments(false, AppPoint(0, 0), AppPoint(100000, 41421), segments);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(static_cast<Line*>(segments[0])->EndPoint(), AppPoint(100000, 0));
    delete segments[0];
}

TEST_F(ManualRouteToolStepTest, TheStepSnapsOntoANetViaMadeBeforeTheRouteAndNecksDownAtIt) {
    config.obstacleMode = 0;
    PadViaStyle* small = AddStyle(ObjKind::kViaStyle, "V6", PadShape::kEllipse, 6, 6, 3);
    auto* target = new PadVia(ObjKind::kVia, static_cast<uint16_t>(small->GetIndex()),
                              P(2000, 1000), 0);
    target->SetNetIndex(net->GetIndex());
    Add(target);
    Start(P(1000, 1000));
    ASSERT_TRUE(tool.RouteStep(P(2001, 1002), true));
    EXPECT_EQ(tool.target, target);
    EXPECT_EQ(tool.onTarget, 1);
    EXPECT_EQ(tool.GetHeadPoint(), P(2000, 1000));
    const std::vector<Line*> lines = Lines(*net);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->GetWidth(), Mil(6));
}

TEST_F(ManualRouteToolStepTest, AStepThatWouldLeaveTheWorkspaceLaysNothing) {
    Start(P(1000, 1000));
    std::vector<DrawObj*> segments;
    AppPoint end;
    ASSERT_TRUE(RouteToolUtils::BeginBatch());
    tool.BuildStep(P(1000, 1000), P(1000, 10000), segments, end, false);
    ASSERT_TRUE(RouteToolUtils::EndBatch());
    EXPECT_TRUE(segments.empty());
    EXPECT_TRUE(Lines(*net).empty());
}

TEST_F(ManualRouteToolStepTest, AViaEndsTheStepOnTheOldLayerAndTheRouteGoesOnFromItOnTheNew) {
    config.obstacleMode = 0;
    Start(P(1000, 1000));
    Layers().SetCurrentLayer(PcbLayerMgr::kBottom);
    ASSERT_TRUE(tool.PlaceVia(P(1600, 1000), false));
    const std::vector<Line*> lines = Lines(*net);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->GetLayer(), PcbLayerMgr::kTop);
    EXPECT_EQ(lines[0]->EndPoint(), P(1600, 1000));
    ASSERT_EQ(tool.chain.back()->GetKind(), ObjKind::kVia);
    EXPECT_EQ(static_cast<PadVia*>(tool.chain.back())->location, P(1600, 1000));
    EXPECT_EQ(tool.GetHeadPoint(), P(1600, 1000));
    EXPECT_EQ(tool.records.back().layer, PcbLayerMgr::kBottom);
    EXPECT_EQ(tool.records.back().previousLayer, PcbLayerMgr::kTop);
    EXPECT_EQ(Layers().GetCurrentLayerNumber(), PcbLayerMgr::kBottom);
    // The next step runs on the new layer from the via.
    ASSERT_TRUE(tool.RouteStep(P(2000, 1000), true));
    EXPECT_EQ(static_cast<Line*>(tool.chain.back())->GetLayer(), PcbLayerMgr::kBottom);
    // Changing layer on a drilled via of the net places none: only the record's layer moves.
    Layers().SetCurrentLayer(PcbLayerMgr::kTop);
    const size_t vias = Members(*net, ObjKind::kVia).size();
    EXPECT_FALSE(tool.PlaceVia(P(1600, 1000), false));
    EXPECT_EQ(Members(*net, ObjKind::kVia).size(), vias);
    EXPECT_EQ(tool.records.back().layer, PcbLayerMgr::kTop);
}

TEST_F(ManualRouteToolStepTest, ATerminatingViaWithoutAPadOnTheLayerShowsItsBoxAndChangesNothing) {
    PadViaStyle* bottomOnly = AddStyle(ObjKind::kViaStyle, "VB", PadShape::kEllipse, 30, 30, 15);
    ASSERT_TRUE(bottomOnly->SetLayerShape(PcbLayerMgr::kTop, PadShape::kEllipse, 0, 0, 0, false,
                                          nullptr));
    ASSERT_FALSE(bottomOnly->HasShapeOnLayer(PcbLayerMgr::kTop));
    design.defaultViaStyle = static_cast<int16_t>(bottomOnly->GetIndex());
    config.obstacleMode = 0;
    Start(P(1000, 1000));
    const size_t records = tool.records.size();
    EXPECT_FALSE(tool.PlaceVia(P(1500, 1000), true));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("via style VB has no pad on layer"), std::string::npos);
    EXPECT_EQ(tool.records.size(), records);
    EXPECT_TRUE(Lines(*net).empty());
    EXPECT_EQ(Members(*net, ObjKind::kVia).size(), 1u);
}

TEST_F(ManualRouteToolStepTest, AViaStyleRuleNamingNoStyleFallsBackOnTheDefaultElseBeeps) {
    Start(P(1000, 1000));
    AddRule(net->GetAttrs(), ManualRouteTool::kRuleViaStyle, "99");
    PadVia* via = tool.CreateVia(P(1500, 1000), PcbLayerMgr::kBottom, false);
    ASSERT_NE(via, nullptr);
    EXPECT_EQ(via->GetStyle(), viaStyle);
    delete via;
    design.defaultViaStyle = 98;
    const int64_t beeps = plat::BeepCount();
    EXPECT_EQ(tool.CreateVia(P(1500, 1000), PcbLayerMgr::kBottom, false), nullptr);
    EXPECT_EQ(plat::BeepCount(), beeps + 1);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ManualRouteToolStepTest, AtGlossLevelZeroEveryCommittedStepGetsCollinearAndLoopAtLevelTwo) {
    RecordingPhase collinear("Collinear");
    RecordingPhase loop("Loop");
    RecordingPhase topHat("Top Hat");
    GlossEngine::Instance()->SetPhase(GlossEngine::kCollinear, &collinear);
    GlossEngine::Instance()->SetPhase(GlossEngine::kLoop, &loop);
    GlossEngine::Instance()->SetPhase(GlossEngine::kTopHat, &topHat);
    config.glossLevel = 0;
    Start(P(1000, 1000));
    ASSERT_TRUE(tool.RouteStep(P(2000, 1400), true));
    ASSERT_FALSE(collinear.levels.empty());
    ASSERT_FALSE(loop.levels.empty());
    EXPECT_EQ(collinear.levels.front(), 2);
    EXPECT_EQ(loop.levels.front(), 2);
    EXPECT_TRUE(topHat.levels.empty());
}

TEST_F(ManualRouteToolStepTest, AStepThatThrowsClosesItsOpenBatchesBeforeItReports) {
    RecordingPhase collinear("Collinear");
    collinear.throws = true;
    GlossEngine::Instance()->SetPhase(GlossEngine::kCollinear, &collinear);
    config.glossLevel = 0;
    Start(P(1000, 1000));
    test::AssertRecorder asserts;
    tool.RouteStep(P(2000, 1400), true);
    EXPECT_FALSE(collinear.levels.empty());
    EXPECT_TRUE(asserts.Raised("Pcb/ManualRouteTool"));
    // No group was left open: the next edit lands in a batch of its own that closes.
    EXPECT_FALSE(Nets().GetUndoMgr().IsGroupOpen());
    collinear.throws = false;
    EXPECT_TRUE(tool.RouteStep(P(2000, 1400), true));
    EXPECT_FALSE(Nets().GetUndoMgr().IsGroupOpen());
}

}  // namespace

namespace {

// Finishing re-evaluates what the route made without spreading to what it touches: a trace of
// the net that the route crosses stays whole, and the switch is on again afterwards.
TEST_F(ManualRouteToolStepTest, FinishingARouteAcrossItsNetsOwnTraceLeavesTheTraceWhole) {
    config.obstacleMode = 0;
    Line* crossed = Trace(P(1500, 500), P(1500, 1500), net);
    Start(P(1000, 1000));
    ASSERT_TRUE(tool.LeftClick(P(2000, 1000)));
    std::vector<Line*> lines = Lines(*net);
    ASSERT_EQ(lines.size(), 2u);
    tool.FinishRoute();
    EXPECT_TRUE(PcbNetConnectivityGraph::IsSplitCrossingTraces());
    lines = Lines(*net);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), crossed), lines.end());
}

}  // namespace
