// Where a route starts (a connection line's nearer end, a split line, an odd point with its
// stub), the chain of the route's objects and the connection lines recomputed at its head.
#include <gtest/gtest.h>

#include "Pcb/route/RouteToolUtils.h"
#include "bench/generators/BoardGenerator.h"
#include "tests/Pcb/route/RouteToolBoard.h"

namespace {

using routetool::Mil;
using routetool::P;

class ManualRouteToolStartTest : public routetool::RouteToolBoard {};

TEST_F(ManualRouteToolStartTest, AtAConnectionsSecondEndTheEndsSwapAndTheRouteStartsOnThePadThere) {
    PadVia* a = Via(P(1000, 1000), net);
    PadVia* b = Via(P(2000, 1000), net);
    PcbFromTo* connection = Connection(a->location, b->location, net);
    ASSERT_TRUE(Begin(P(1990, 1010), connection));
    EXPECT_EQ(tool.startObject, b);
    EXPECT_EQ(tool.startPoint, b->location);
    EXPECT_EQ(connection->StartPoint(), b->location);
    EXPECT_EQ(connection->EndPoint(), a->location);
    // The tentative step made the net's connections anew: one leads on from the head.
    const PcbFromTo* head = tool.GetHeadConnection();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->StartPoint(), tool.GetHeadPoint());
    EXPECT_EQ(head->EndPoint(), a->location);
}

TEST_F(ManualRouteToolStartTest, AStartInTheMiddleOfALineSplitsItAndCancellingRestoresTheLine) {
    // Wider than the current width, which the route takes from the line and a cancel gives back.
    Line* line = Trace(P(1000, 1000), P(2000, 1000), net, Mil(25));
    ASSERT_TRUE(Begin(P(1500, 1000), line));
    EXPECT_EQ(TheEnvironment->GetCurrentLineWidth(), Mil(25));
    ASSERT_NE(tool.splitParts[0], nullptr);
    ASSERT_NE(tool.splitParts[1], nullptr);
    EXPECT_TRUE(line->removedInBatch);
    const auto* first = static_cast<Line*>(tool.splitParts[0]);
    const auto* second = static_cast<Line*>(tool.splitParts[1]);
    // The first part ends where the route starts; both keep the line's net and layer.
    EXPECT_EQ(first->EndPoint(), P(1500, 1000));
    EXPECT_TRUE(second->StartPoint() == P(1500, 1000) || second->EndPoint() == P(1500, 1000));
    EXPECT_EQ(first->GetNetIndex(), net->GetIndex());
    EXPECT_EQ(second->GetLayer(), PcbLayerMgr::kTop);
    EXPECT_EQ(tool.startObject, tool.splitParts[0]);
    EXPECT_EQ(tool.firstGroupEdited, 1);

    tool.CancelRoute();
    // Back on the board with no removal stamp, the parts gone.
    const std::vector<Line*> lines = Lines(*net);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], line);
    EXPECT_EQ(line->StartPoint(), P(1000, 1000));
    EXPECT_EQ(line->EndPoint(), P(2000, 1000));
    EXPECT_EQ(TheEnvironment->GetCurrentLineWidth(), Mil(10));
}

TEST_F(ManualRouteToolStartTest, AnOddStartPointGetsAStubToTheNextEvenPoint) {
    PadVia* via = Via(AppPoint(101, 200), net);
    ASSERT_TRUE(Begin(AppPoint(101, 200), via));
    EXPECT_EQ(tool.startPoint, AppPoint(102, 200));
    EXPECT_EQ(tool.firstGroupEdited, 1);
    ASSERT_GE(tool.chain.size(), 2u);
    ASSERT_EQ(tool.chain[1]->GetKind(), ObjKind::kLine);
    const auto* stub = static_cast<const Line*>(tool.chain[1]);
    EXPECT_EQ(stub->StartPoint(), AppPoint(101, 200));
    EXPECT_EQ(stub->EndPoint(), AppPoint(102, 200));
    // Narrower than the via: the current width.
    EXPECT_EQ(stub->GetWidth(), Mil(10));
    // Both coordinates odd: one unit up each way.
    tool.CancelRoute();
    PadVia* odd = Via(AppPoint(301, 401), net);
    ASSERT_TRUE(Begin(AppPoint(301, 401), odd));
    EXPECT_EQ(tool.startPoint, AppPoint(302, 402));
}

TEST_F(ManualRouteToolStartTest, ANetAboveTheNodeLimitKeepsItsConnectionsAndAdoptsTheStartsOne) {
    PadVia* a = Via(P(1000, 1000), net);
    PadVia* b = Via(P(3000, 1000), net);
    PcbFromTo* connection = Connection(b->location, a->location, net);
    config.SetInteger(3, -1);
    ASSERT_FALSE(tool.ShouldRecomputeConnections() && tool.net != nullptr);
    ASSERT_TRUE(Begin(a->location, a));
    EXPECT_FALSE(tool.ShouldRecomputeConnections());
    const std::vector<PcbFromTo*> connections = Connections(*net);
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0], connection);
    // Re-anchored: it starts at the route's start and counts as the route's.
    EXPECT_EQ(connection->StartPoint(), a->location);
    EXPECT_EQ(connection->addedInBatch, tool.startStamp);
}

TEST_F(ManualRouteToolStartTest, AStartWhoseRecomputeOnlyDeletesAConnectionStillCancelsWhole) {
    // The pads are joined by copper already: the connection line between them is stale.
    PadVia* a = Via(P(1000, 1000), net);
    PadVia* b = Via(P(3000, 1000), net);
    Trace(a->location, b->location, net);
    Connection(a->location, b->location, net);
    const uint64_t before = boardgen::DesignDigest(design);
    ASSERT_TRUE(Begin(a->location, a));
    EXPECT_TRUE(Connections(*net).empty());
    EXPECT_EQ(tool.firstGroupEdited, 1);
    // Backing up to the first record keeps the mark before the recompute.
    tool.LeftClick(P(1000, 1400));
    tool.OnMouseMove(P(1200, 1600), false, 0);
    tool.OnCommand(ManualRouteTool::kCmdBackUp);
    tool.OnCommand(ManualRouteTool::kCmdBackUp);
    ASSERT_EQ(tool.records.size(), 2u);
    tool.CancelRoute();
    EXPECT_EQ(boardgen::DesignDigest(design), before);
}

TEST_F(ManualRouteToolStartTest, OnTheTargetOnlyTheRemainingIslandsAreJoinedNoneFromTheHead) {
    PadVia* a = Via(P(1000, 1000), net);
    PadVia* b = Via(P(2000, 1000), net);
    Trace(a->location, b->location, net);
    PadVia* c = Via(P(1000, 1400), net);
    tool.net = net;
    tool.startObject = a;
    tool.startStamp = RouteToolUtils::ChangeStamp() + 1;
    struct Case {
        uint8_t onTarget;
        size_t lines;
        bool fromHead;
    };
    for (const Case& k : {Case{1, 1, false}, Case{0, 1, true}}) {
        SCOPED_TRACE(k.onTarget);
        tool.onTarget = k.onTarget;
        ASSERT_TRUE(RouteToolUtils::BeginBatch());
        tool.RecomputeConnections(b, b->location);
        ASSERT_TRUE(RouteToolUtils::EndBatch());
        const std::vector<PcbFromTo*> connections = Connections(*net);
        ASSERT_EQ(connections.size(), k.lines);
        bool fromHead = false;
        bool toC = false;
        for (const PcbFromTo* line : connections) {
            fromHead = fromHead || line->StartPoint() == b->location ||
                       line->EndPoint() == b->location;
            toC = toC || line->StartPoint() == c->location || line->EndPoint() == c->location;
        }
        EXPECT_EQ(fromHead, k.fromHead);
        EXPECT_TRUE(toC);
    }
}

TEST_F(ManualRouteToolStartTest, ConnectionsAreMadeByTheToolItselfNotByTheDesignsCurrentTool) {
    PadVia* a = Via(P(1000, 1000), net);
    Via(P(1000, 1400), net);
    // Another tool is current: the spanning tree still hands its lines to this one.
    ManualRouteTool current;
    design.SetCurrentTool(&current, ManualRouteTool::kRouteKind);
    tool.net = net;
    tool.startObject = a;
    ASSERT_TRUE(RouteToolUtils::BeginBatch());
    tool.RecomputeConnections(a, a->location);
    ASSERT_TRUE(RouteToolUtils::EndBatch());
    EXPECT_EQ(tool.connectionsMade, 1);
    EXPECT_EQ(current.connectionsMade, 0);
    ASSERT_EQ(Connections(*net).size(), 1u);
    EXPECT_EQ(Connections(*net)[0]->GetWidth(), ManualRouteTool::kConnectionWidth);
    design.SetCurrentTool(&tool, ManualRouteTool::kRouteKind);
}

TEST_F(ManualRouteToolStartTest, TheChainFollowsTheRoutesOwnObjectsInOrderAndEndsAtTheHead) {
    PadVia* a = Via(P(1000, 1000), net);
    Trace(P(1000, 1000), P(900, 1000), net);  // older copper of the net stays out
    tool.net = net;
    tool.startObject = a;
    tool.startPoint = a->location;
    tool.startStamp = RouteToolUtils::ChangeStamp() + 1;
    ASSERT_TRUE(RouteToolUtils::BeginBatch());
    // Laid against the route's direction: the chain turns them round.
    Line* second = Trace(P(1200, 1200), P(1100, 1000), net);
    Line* first = Trace(P(1100, 1000), P(1000, 1000), net);
    ASSERT_TRUE(RouteToolUtils::EndBatch());
    tool.RebuildChain(true);
    ASSERT_EQ(tool.chain, (std::vector<DrawObj*>{a, first, second}));
    EXPECT_EQ(first->StartPoint(), P(1000, 1000));
    EXPECT_EQ(second->StartPoint(), P(1100, 1000));
    EXPECT_EQ(tool.GetHeadPoint(), P(1200, 1200));
    EXPECT_FALSE(first->IsFixed());
    config.fixNewRoutes = 1;
    tool.RebuildChain(true);
    EXPECT_TRUE(second->IsFixed());
}

}  // namespace
