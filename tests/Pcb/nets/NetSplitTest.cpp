// Crossing traces cut at their crossing points when a trace is added, and chains of connection
// lines through empty points laid anew between their anchors.
#include <gtest/gtest.h>

#include "cmn/database/LocIter.h"
#include "cmn/view/Tool.h"
#include "tests/Pcb/nets/NetFixture.h"

namespace {

using nettest::NetBoard;
using boardtest::Mil;

// A routing tool as far as the split decision reads it.
class SplitTool : public Tool {
public:
    SplitTool() { kind = 50; }
    // The answer is a plain public field, so a test can change it from case to case.
    int32_t GetSplitFlag() const override { return flag; }
    int32_t flag = 0;
};

// Tests lay down the starting copper with the fixture's helpers and then place the crossing trace
// through PlaceTrace, whose rebuild does the cutting. Results are compared as sorted text, so
// neither list order nor drawing direction matters.
class NetSplitTest : public NetBoard {
public:
    // The switch is static and shared by all boards. Resetting it here also covers a test that an
    // ASSERT ended early.
    ~NetSplitTest() override { PcbNetConnectivityGraph::SetSplitCrossingTraces(true); }

    // Places the trace as an edit does and rebuilds the nets.
    Line* PlaceTrace(int32_t netIndex, AppPoint from, AppPoint to) {
        Line* line = Line::LineFromPoints(from, to, Mil(10), Line::kPenContinuous);
        line->SetLayer(1);
        line->SetNetIndex(netIndex);
        line->UpdateBounds();
        // The batch spans both the placing and the rebuild, so the new trace and the cuts it
        // causes form one undo step.
        Mgr().BeginBatch();
        EXPECT_TRUE(Mgr().PlaceObject(line, 1, 1));
        Mgr().RebuildAll();
        Mgr().EndBatch(false);
        return line;
    }

    // The traces of the net as their ends, relative to At(0).
    static std::vector<std::string> Traces(PcbNet& net) {
        std::vector<std::string> out;
        for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
            if (m->GetKind() != ObjKind::kLine) {
                continue;
            }
            AppPoint s;
            AppPoint e;
            static_cast<Line*>(m)->GetEndPoints(s, e);
            auto text = [](AppPoint p) {
                return std::to_string(p.x - At(0).x) + "," + std::to_string(p.y - At(0).y);
            };
            std::string a = text(s);
            std::string b = text(e);
            // The end that sorts first as text is written first: "-508000,0" precedes "0,0"
            // because the minus sign sorts before digits.
            out.push_back(a < b ? a + " " + b : b + " " + a);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Counts what the layer's own index holds, independently of the net's list, so a whole trace
    // left behind after a cut would show up.
    static int32_t CountOnLayer(PcbLayer& layer, int32_t kind) {
        int32_t n = 0;
        LocIter iter(layer.GetLocator());
        // The list of kinds ends with 0.
        const int32_t kinds[] = {kind, 0};
        for (DrawObj* obj = iter.StartAll(kinds); obj != nullptr; obj = iter.Next()) {
            ++n;
        }
        return n;
    }
};

// 200 mil are 508000 units, so these are the four arms from the crossing at (0, 0), in the text
// order that Traces returns.
const std::vector<std::string> kCrossed = {"-508000,0 0,0", "0,-508000 0,0", "0,0 0,508000",
                                           "0,0 508000,0"};

TEST_F(NetSplitTest, AnAddedTraceCutsTheTraceItCrossesAndItself) {
    PcbNet& net = AddNet("N1");
    AddTrace(net, At(-Mil(200)), At(Mil(200)));
    // This rebuild settles the net and clears the undo history, leaving the edit below as the only
    // step to undo.
    Mgr().RebuildAfterLoad();
    PlaceTrace(net.GetIndex(), At(0, -Mil(200)), At(0, Mil(200)));
    EXPECT_EQ(Traces(net), kCrossed);
    // The four pieces meet at the crossing and form one island: no connection line.
    EXPECT_TRUE(ConnectionLines(net).empty());
    // Four on the layer means that the two uncut traces are no longer filed beside their pieces.
    EXPECT_EQ(CountOnLayer(Layer(1), ObjKind::kLine), 4);
    // The edit is one undo step, which gives back the one whole trace.
    ASSERT_TRUE(Mgr().GetUndoMgr().CanUndo());
    Mgr().GetUndoMgr().Undo();
    EXPECT_EQ(Traces(net), std::vector<std::string>{"-508000,0 508000,0"});
}

TEST_F(NetSplitTest, ATraceWithoutANetThatIsCrossedJoinsTheNet) {
    PcbNet& net = AddNet("N1");
    // No net index is set, so the trace is filed on the layer without belonging to a net.
    Line* free = Line::LineFromPoints(At(-Mil(200)), At(Mil(200)), Mil(10), Line::kPenContinuous);
    free->SetLayer(1);
    free->UpdateBounds();
    ASSERT_TRUE(Mgr().AddObject(free));
    PlaceTrace(net.GetIndex(), At(0, -Mil(200)), At(0, Mil(200)));
    // Traces lists members of the net only, so finding all four arms shows that both halves of the
    // free trace have joined.
    EXPECT_EQ(Traces(net), kCrossed);
}

TEST_F(NetSplitTest, AFreePadUnderTheTraceJoinsTheNetAndCutsIt) {
    PcbNet& net = AddNet("N1");
    // The pad is filed but not added as a node, so it starts without a net. It lies at the middle
    // of the trace placed below.
    auto* pad = new PadVia(ObjKind::kPad, static_cast<uint16_t>(padStyle->GetIndex()), At(0), 1);
    ASSERT_TRUE(Mgr().AddObject(pad));
    PlaceTrace(net.GetIndex(), At(-Mil(200)), At(Mil(200)));
    EXPECT_EQ(Traces(net), (std::vector<std::string>{"-508000,0 0,0", "0,0 508000,0"}));
    int32_t padsOnNet = 0;
    for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
        padsOnNet += m->GetKind() == ObjKind::kPad ? 1 : 0;
    }
    EXPECT_EQ(padsOnNet, 1);
}

TEST_F(NetSplitTest, NothingIsCutThatWouldLeaveAPieceUnderATenthOfAMil) {
    PcbNet& net = AddNet("N1");
    AddTrace(net, At(0), At(Mil(200)));
    Mgr().RebuildAfterLoad();
    // The crossing lies 200 units from the first trace's end: that trace stays whole, the
    // one placed across it is cut.
    PlaceTrace(net.GetIndex(), At(200, -Mil(100)), At(200, Mil(100)));
    // A tenth of a mil is 254 units, so a piece of 200 would be too short. The placed trace is cut
    // into two pieces of 100 mil, 254000 units each, well above the limit.
    EXPECT_EQ(Traces(net), (std::vector<std::string>{"0,0 508000,0", "200,-254000 200,0",
                                                     "200,0 200,254000"}));
}

TEST_F(NetSplitTest, TheToolOrTheDesignSwitchDecidesWhetherToCut) {
    struct Case {
        int32_t state;
        int32_t step;
        int32_t flag;
        bool designSwitch;
        bool cut;
    };
    // In state 0, and in state 1 at step 0, the design switch decides. In state 1 at steps 2 to 4
    // the tool's flag decides instead: 1/3 with flag 1 cuts although the switch is off, and 1/3
    // with flag 0 does not although it is on.
    const Case cases[] = {
        {0, 0, 0, true, true},   {0, 0, 0, false, false}, {1, 0, 0, true, true},
        {1, 2, 0, true, false},  {1, 3, 1, false, true},  {1, 4, 1, false, true},
        {1, 3, 0, true, false},
    };
    SplitTool tool;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.step) + "/" +
                     std::to_string(c.flag) + (c.designSwitch ? " on" : " off"));
        // The name encodes the case, as in N131B for state 1, step 3, flag 1 and switch off, so
        // every round gets a net name of its own.
        PcbNet& net = AddNet(("N" + std::to_string(c.state * 100 + c.step * 10 + c.flag) +
                              (c.designSwitch ? "A" : "B"))
                                 .c_str());
        // Each net gets its own band 1000 mil from the next. The traces reach only 200 mil from
        // its middle, so one case cannot cross another.
        const int32_t y = net.GetIndex() * Mil(1000);
        AddTrace(net, At(-Mil(200), y), At(Mil(200), y));
        Mgr().RebuildAfterLoad();
        tool.SetState(c.state);
        tool.SetSubState(c.step);
        tool.flag = c.flag;
        design.SetCurrentTool(&tool, 1);
        PcbNetConnectivityGraph::SetSplitCrossingTraces(c.designSwitch);
        PlaceTrace(net.GetIndex(), At(0, y - Mil(200)), At(0, y + Mil(200)));
        // Cutting gives four arms; otherwise the two whole traces remain.
        EXPECT_EQ(Traces(net).size(), c.cut ? 4u : 2u);
        PcbNetConnectivityGraph::SetSplitCrossingTraces(true);
    }
}

TEST_F(NetSplitTest, AChainThroughAnEmptyPointBecomesOneLineBetweenItsAnchors) {
    PcbNet& net = AddNet("N1");
    AddPad(net, At(0));
    AddPad(net, At(Mil(300)));
    Mgr().RebuildAfterLoad();
    // The line drawn by the rebuild is taken away, so that only the three lines added below
    // connect the pads.
    for (PcbFromTo* line : ConnectionLines(net)) {
        DrawObj* ref = line;
        ASSERT_TRUE(Mgr().UnplaceAndHide(ref));
    }
    // Two lines and a third through the empty points (100, 50) and (200, 50).
    Mgr().BeginBatch();
    // Each point is put together from the x of one At call and the y of another.
    net.AddConnectionLine(At(0).x, At(0).y, At(Mil(100)).x, At(0, Mil(50)).y);
    net.AddConnectionLine(At(Mil(100)).x, At(0, Mil(50)).y, At(Mil(200)).x, At(0, Mil(50)).y);
    net.AddConnectionLine(At(Mil(200)).x, At(0, Mil(50)).y, At(Mil(300)).x, At(0).y);
    ASSERT_EQ(ConnectionLines(net).size(), 3u);
    // No copper lies at the two middle points, so the rebuild replaces the three lines with one
    // from pad to pad, 300 mil or 762000 units long.
    Mgr().RebuildAll();
    Mgr().EndBatch(false);
    EXPECT_EQ(Describe(net), std::vector<std::string>{"0-762000"});
    const PcbFromTo* line = ConnectionLines(net).front();
    // Describe leaves y out, so the ends are checked here: both lie at the pads' height, not at
    // the 50 mil of the dropped points.
    EXPECT_EQ(line->StartPoint().y, At(0).y);
    EXPECT_EQ(line->EndPoint().y, At(0).y);
}

TEST_F(NetSplitTest, AConnectionLineBetweenCopperEndsStays) {
    PcbNet& net = AddNet("N1");
    AddPad(net, At(0));
    AddPad(net, At(Mil(300)));
    Mgr().RebuildAfterLoad();
    ASSERT_EQ(ConnectionLines(net).size(), 1u);
    const PcbFromTo* before = ConnectionLines(net).front();
    // Nothing has changed since the last rebuild, so the graph is marked dirty to have the net's
    // members examined again.
    net.GetPcbGraph()->MarkAllDirty();
    Mgr().RebuildAll();
    ASSERT_EQ(ConnectionLines(net).size(), 1u);
    // The pointers are compared: the same line object must survive, not an equal one drawn in its
    // place.
    EXPECT_EQ(ConnectionLines(net).front(), before);
}

}  // namespace
