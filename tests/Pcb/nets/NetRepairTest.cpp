// Repairs of board nets after edits: trace ends joined to pad centres, splits, dissolution,
// chains, placeholder nodes.
#include <gtest/gtest.h>

#include <algorithm>

#include "cmn/nets/NetMgr.h"
#include "tests/Pcb/nets/NetFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;
using nettest::NetBoard;

// Each test builds a small net through the fixture, disturbs it, runs one repair or collection
// call and then checks the member list, the node count and the manager's slots. Removing an object
// does not itself split or dissolve a net. It leaves a mark on the net or its graph, and
// CheckAndPrune acts on that mark, so the removal has to come first. Nets may cease to exist
// during the call, which is why indexes are copied beforehand.
class NetRepairTest : public NetBoard {
protected:
    // Rectangles of 60 mil on the signal layers reach 30 mil from the centre, so a trace end 10
    // mil off in x and y still lies on the pad.
    NetRepairTest() {
        for (int32_t layer : {1, 2}) {
            padStyle->SetLayerShape(layer, PadShape::kRect, Mil(60), Mil(60), 0, false, nullptr);
        }
        padStyle->SetClassShape(LayerClass::kSignal, PadShape::kRect, Mil(60), Mil(60), 0, false,
                                nullptr);
    }

    // The member list mixes pads, traces and connection lines, hence the filter by kind.
    static int32_t CountKind(PcbNet& net, int32_t kind) {
        int32_t n = 0;
        for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
            n += m->GetKind() == kind ? 1 : 0;
        }
        return n;
    }
};

TEST_F(NetRepairTest, AnOffCentreTraceEndOnADiagonalGetsOneTraceToTheCentre) {
    for (bool on : {true, false}) {
        PcbNet& net = AddNet(on ? "ON" : "OFF");
        // The two rounds lie 2000 mil apart, so the copper of the first net does not touch that of
        // the second.
        PadVia* pad = AddPad(net, At(on ? 0 : Mil(2000)));
        const AppPoint end{pad->location.x + Mil(10), pad->location.y + Mil(10)};
        AddTrace(net, {end.x + Mil(300), end.y}, end);
        // The setting is read from the manager during the repair, so it is set in each round
        // before Revalidate.
        Mgr().SetSetting(PcbNet::kCompleteTraceEndsSetting, on);
        net.Revalidate(1);
        // With the setting on, the original trace plus the piece to the centre make 2; with it off
        // the original stays alone.
        EXPECT_EQ(CountKind(net, ObjKind::kLine), on ? 2 : 1);
        if (!on) {
            continue;
        }
        // The added piece is recognised by ending at the pad's centre. It starts where the old
        // trace stopped and has that trace's width.
        for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
            if (m->GetKind() == ObjKind::kLine && static_cast<Line*>(m)->EndPoint() == pad->location) {
                EXPECT_EQ(static_cast<Line*>(m)->StartPoint(), end);
                EXPECT_EQ(static_cast<Line*>(m)->GetWidth(), Mil(10));
            }
        }
        // Joined now: the pad and both traces form one island.
        EXPECT_TRUE(ConnectionLines(net).empty());
    }
}

TEST_F(NetRepairTest, ASplitNamesTheNewNetByDefaultAndSaysSoOnce) {
    // The counter outlives a test, so it is reset here to make the first default name NET00000,
    // and again at the end for the tests that follow.
    NetMgr::ResetDefaultNameCounter();
    test::ScriptedMessageBoxes boxes;
    PcbNet& net = AddNet("SIG");
    PadVia* a1 = AddPad(net, At(0));
    PadVia* a2 = AddPad(net, At(Mil(100)));
    PadVia* b1 = AddPad(net, At(Mil(400)));
    PadVia* b2 = AddPad(net, At(Mil(500)));
    AddTrace(net, a1->location, a2->location);
    AddTrace(net, b1->location, b2->location);
    // The traces form two islands, 0 to 100 and 400 to 500 mil, so the rebuild draws exactly one
    // connection line.
    Mgr().RebuildAfterLoad();
    auto lines = ConnectionLines(net);
    ASSERT_EQ(lines.size(), 1u);
    // The only connection line between the two groups goes, leaving its connection to check.
    ASSERT_TRUE(Mgr().UnplaceObject(lines[0], 1, 1, 0, false));
    delete lines[0];
    // The removal only flags the net: all four pads are still its nodes until CheckAndPrune moves
    // two of them to the new net.
    EXPECT_NE(net.displayFlags & PcbNet::kSplitPending, 0);
    EXPECT_EQ(net.GetNodeCount(), 4);
    ASSERT_TRUE(net.CheckAndPrune(false));

    PcbNet* split = static_cast<PcbNet*>(Mgr().FindNet("NET00000"));
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(net.GetNodeCount(), 2);
    EXPECT_EQ(split->GetNodeCount(), 2);
    EXPECT_EQ(CountKind(*split, ObjKind::kLine), 1);
    EXPECT_EQ(net.displayFlags & PcbNet::kSplitPending, 0);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("SIG"), std::string::npos);
    NetMgr::ResetDefaultNameCounter();
}

TEST_F(NetRepairTest, ALonePadNetIsDissolvedAfterARemoval) {
    PcbNet& net = AddNet("LONE");
    const int32_t index = net.GetIndex();
    PadVia* pad = AddPad(net, At(0));
    Line* trace = AddTrace(net, pad->location, At(Mil(200)));
    DrawObj* ref = trace;
    ASSERT_TRUE(Mgr().UnplaceAndHide(ref));
    ASSERT_TRUE(net.CheckAndPrune(false));
    // The net object is gone by now, so its slot is looked up by the index copied earlier. The pad
    // survives with net index 0.
    EXPECT_EQ(Mgr().GetNet(index), nullptr);
    EXPECT_EQ(pad->GetNetIndex(), 0);
}

TEST_F(NetRepairTest, AnObjectThatCannotLeaveTheBoardEndsTheDissolution) {
    PcbNet& net = AddNet("STUCK");
    const int32_t index = net.GetIndex();
    // A via in the net that no layer index holds: taking it off the board is refused.
    PadVia stray(ObjKind::kVia, static_cast<uint16_t>(viaStyle->GetIndex()), At(0), 0);
    // The via is a local object entered straight into the net, bypassing the manager that would
    // have filed it on a layer.
    stray.SetNetIndex(index);
    ASSERT_TRUE(net.AddObject(&stray));
    // No member was really removed, so the mark that makes CheckAndPrune examine the net is set by
    // hand.
    net.GetPcbGraph()->membersRemoved = true;
    {
        test::AssertRecorder recorder;
        // The refusal raises an assertion, which the recorder catches, yet the call still returns
        // true and the net keeps its slot.
        EXPECT_TRUE(net.CheckAndPrune(false));
        EXPECT_TRUE(recorder.Raised("Pcb/PcbNet"));
    }
    EXPECT_EQ(Mgr().GetNet(index), &net);
    // The via has to leave the net before it goes out of scope, or the member list would point at
    // a dead object.
    ASSERT_TRUE(net.RemoveObject(&stray));
}

TEST_F(NetRepairTest, LongChainsAreCollectedWithoutRecursion) {
    PcbNet& net = AddNet("CHAIN");
    PadVia* start = AddPad(net, At(0));
    AppPoint at = start->location;
    constexpr int32_t kTraces = 1500;
    for (int32_t i = 0; i < kTraces; ++i) {
        // The path zigzags through (2, 2), (4, 0), (6, 2) mil and so on. x always grows, so no
        // joint is met twice and the chain has no branch.
        const AppPoint next{at.x + Mil(2), at.y + (i % 2 == 0 ? Mil(2) : -Mil(2))};
        AddTrace(net, at, next);
        at = next;
    }
    std::vector<DrawObj*> chain;
    PadVia* end = AddPad(net, at);
    // New members go to the head of the list: the head is the end pad and the next member is the
    // last trace, where collecting starts.
    net.CollectChain(net.GetHead()->GetNextInNet(), chain);
    // The last trace, every trace back to the first pad, then the pad at the far end.
    ASSERT_EQ(chain.size(), static_cast<size_t>(kTraces + 2));
    // Traces fill places 0 to 1499, the first pad has place 1500 and the far pad 1501.
    EXPECT_EQ(chain[static_cast<size_t>(kTraces)], start);
    EXPECT_EQ(chain.back(), end);
}

TEST_F(NetRepairTest, AMissingComponentLeavesNoPadHoldingTheNet) {
    PcbNet& net = AddNet("ECO");
    // A free pad on the board, named by its key; a component that is not on the board.
    auto* pad = new PadVia(ObjKind::kPad, static_cast<uint16_t>(padStyle->GetIndex()), At(0), 0);
    ASSERT_TRUE(Mgr().AddObject(pad));
    char key[128];
    pad->FormatFreePadKey(key, sizeof key);
    ASSERT_TRUE(net.AddTempNode("U9", "1"));
    ASSERT_TRUE(net.AddTempNode("", key));
    // The missing component U9 makes the call fail as a whole, and the free pad must not stay in
    // the net although its own key could be matched.
    EXPECT_FALSE(net.ResolvePlaceholderNodes(true));
    EXPECT_EQ(pad->GetNetIndex(), 0);
    EXPECT_EQ(net.GetNodeCount(), 0);
}

}  // namespace
