// Rubber-banding while board objects move: traces stretched behind a moving pad, stubs that
// join a moving trace to the pad it leaves, connection lines laid anew for the moved copy, and
// the end of a move that commits or puts everything back, and a moving pattern that switches
// its graphics.
#include <gtest/gtest.h>

#include <memory>

#include "Pcb/objects/Pattern.h"
#include "tests/Pcb/fixtures/PatternFixture.h"
#include "tests/Pcb/nets/NetFixture.h"

namespace {

using boardtest::Mil;
using nettest::NetBoard;

class RubberMgrTest : public NetBoard {
public:
    ~RubberMgrTest() override { RubberMgr::SetDraggedEnd(0); }

    // A selected copy of the object, as the selection tool moves it.
    static std::unique_ptr<DrawObj> MovingCopy(DrawObj* obj) {
        obj->SetSelected(true);
        std::unique_ptr<DrawObj> copy(obj->Clone());
        copy->SetNetIndex(obj->GetNetIndex());
        copy->SetSelected(true);
        return copy;
    }

    static bool InNet(PcbNet& net, const DrawObj* obj) {
        for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
            if (m == obj) {
                return true;
            }
        }
        return false;
    }

    static std::vector<Line*> Traces(PcbNet& net) {
        std::vector<Line*> out;
        for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
            if (m->GetKind() == ObjKind::kLine) {
                out.push_back(static_cast<Line*>(m));
            }
        }
        return out;
    }
};

TEST_F(RubberMgrTest, ATraceOnAMovingPadStretchesAndIsCommittedAtTheEnd) {
    PcbNet& net = AddNet("N1");
    PadVia* pad = AddPad(net, At(0));
    AddTrace(net, At(0), At(Mil(100)));
    auto copy = MovingCopy(pad);

    ASSERT_TRUE(Mgr().BeginRubberBand(pad, copy.get()));
    EXPECT_TRUE(Mgr().IsRubberBanding());
    EXPECT_FALSE(InNet(net, pad));
    EXPECT_TRUE(InNet(net, copy.get()));
    Mgr().StartRubberBand();
    RubberMgr& rubber = net.GetRubberMgr();
    ASSERT_EQ(rubber.Records().size(), 1u);
    EXPECT_EQ(rubber.Records()[0].mode, RubberMgr::kStartFollows);
    EXPECT_TRUE(rubber.Records()[0].line->IsRubberBand());

    Mgr().MoveRubberBand(AppPoint{Mil(20), 0});
    auto* image = static_cast<Line*>(rubber.Records()[0].line);
    EXPECT_EQ(image->EndPoint(), At(Mil(100)));
    EXPECT_EQ(image->StartPoint(), At(Mil(20)));

    Mgr().EndRubberBand();
    EXPECT_FALSE(Mgr().IsRubberBanding());
    EXPECT_FALSE(rubber.IsActive());
    EXPECT_TRUE(InNet(net, pad));
    EXPECT_FALSE(InNet(net, copy.get()));
    // The old trace left the board; the stretched one took its place.
    std::vector<Line*> traces = Traces(net);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], image);
    EXPECT_FALSE(image->IsRubberBand());
    EXPECT_EQ(image->StartPoint(), At(Mil(20)));
}

TEST_F(RubberMgrTest, ACancelledMovePutsTheTraceBackUnchanged) {
    PcbNet& net = AddNet("N1");
    PadVia* pad = AddPad(net, At(0));
    Line* trace = AddTrace(net, At(Mil(100)), At(0));
    auto copy = MovingCopy(pad);
    ASSERT_TRUE(Mgr().BeginRubberBand(pad, copy.get()));
    Mgr().StartRubberBand();
    ASSERT_EQ(net.GetRubberMgr().Records().size(), 1u);
    EXPECT_EQ(net.GetRubberMgr().Records()[0].mode, RubberMgr::kEndFollows);
    EXPECT_FALSE(InNet(net, trace));
    Mgr().FlipRubberBand(At(Mil(50)));

    Mgr().CancelRubberBand();
    EXPECT_TRUE(InNet(net, trace));
    EXPECT_TRUE(InNet(net, pad));
    EXPECT_EQ(Traces(net), std::vector<Line*>{trace});
    EXPECT_EQ(trace->EndPoint(), At(0));
    EXPECT_TRUE(net.GetRubberMgr().Records().empty());
    EXPECT_FALSE(Mgr().IsRubberBanding());
}

// A trace that moves away from a pad is joined to it by a stub of its own width; a move that
// ends where it began leaves no zero-length stub on the board.
TEST_F(RubberMgrTest, AMovingTraceKeepsAStubToThePadItLeaves) {
    for (int32_t dy : {Mil(50), 0}) {
        PcbNet& net = AddNet(dy != 0 ? "MOVED" : "STILL");
        AddPad(net, At(0, dy * 4));
        Line* trace = AddTrace(net, At(0, dy * 4), At(Mil(100), dy * 4));
        auto copy = MovingCopy(trace);
        RubberMgr::SetDraggedEnd(0);
        ASSERT_TRUE(Mgr().BeginRubberBand(trace, copy.get()));
        Mgr().StartRubberBand();
        ASSERT_EQ(net.GetRubberMgr().Records().size(), 1u) << dy;
        EXPECT_EQ(net.GetRubberMgr().Records()[0].replaced, nullptr);
        Mgr().MoveRubberBand(AppPoint{0, dy});
        Mgr().EndRubberBand();

        std::vector<Line*> traces = Traces(net);
        ASSERT_EQ(traces.size(), dy != 0 ? 2u : 1u) << dy;
        if (dy != 0) {
            Line* stub = traces[0] == trace ? traces[1] : traces[0];
            EXPECT_EQ(stub->StartPoint(), At(0, dy * 5));
            EXPECT_EQ(stub->EndPoint(), At(0, dy * 4));
            EXPECT_EQ(stub->GetWidth(), trace->GetWidth());
        }
    }
}

TEST_F(RubberMgrTest, ConnectionLinesAreLaidAnewForTheMovedCopy) {
    PcbNet& net = AddNet("N1");
    PadVia* moving = AddPad(net, At(0));
    AddPad(net, At(Mil(300)));
    Mgr().RebuildAfterLoad();
    ASSERT_EQ(ConnectionLines(net).size(), 1u);
    ASSERT_TRUE(net.GetRubberMgr().ShowsConnections());

    auto copy = MovingCopy(moving);
    ASSERT_TRUE(Mgr().BeginRubberBand(moving, copy.get()));
    Mgr().StartRubberBand();
    EXPECT_TRUE(ConnectionLines(net).empty());
    copy->Translate(AppPoint{0, Mil(100)}, 0);
    copy->UpdateBounds();
    Mgr().MoveRubberBand(AppPoint{0, Mil(100)});
    ASSERT_EQ(net.GetRubberMgr().TemporaryLines().size(), 1u);
    Mgr().EndRubberBand();

    std::vector<PcbFromTo*> lines = ConnectionLines(net);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0]->IsRubberBand());
    const AppPoint s = lines[0]->StartPoint();
    const AppPoint e = lines[0]->EndPoint();
    EXPECT_TRUE(s == At(0, Mil(100)) || e == At(0, Mil(100)));
}

TEST_F(RubberMgrTest, StepsWithoutABeginDoNothing) {
    PcbNet& net = AddNet("N1");
    AddPad(net, At(0));
    Mgr().StartRubberBand();
    Mgr().MoveRubberBand(AppPoint{1, 1});
    Mgr().EndRubberBand();
    Mgr().CancelRubberBand();
    EXPECT_FALSE(net.GetRubberMgr().IsActive());
    EXPECT_FALSE(Mgr().IsRubberBanding());
}

// The trace on the pad of the old graphics ends where the pad of the same position in the new
// graphics lies on the board, and that pad takes the old one's place in the net.
TEST_F(RubberMgrTest, APatternSwitchingGraphicsHandsItsConnectionsToTheNewPads) {
    test::FontScope fonts;
    boardtest::AddDefaultTextStyle(design, fonts);
    boardtest::ScopedRuleNames names;
    PcbNet& net = AddNet("N1");
    auto* pattern = new Pattern(0);
    pattern->EnsureCurrentGraphics();
    pattern->SetRefDesAttr("U1");
    PatternGraphics* first = pattern->GetCurrentGraphics();
    const auto pad = [&](double x) {
        return new PadVia(ObjKind::kPad, static_cast<uint16_t>(padStyle->GetIndex()),
                          AppPoint(Mil(x), 0), 1);
    };
    ASSERT_TRUE(pattern->AddPad(pad(0)));
    auto* wide = new PatternGraphics();
    wide->SetName("WIDE");
    wide->AddPad(pad(50));
    ASSERT_TRUE(pattern->AddGraphics(wide));
    ASSERT_TRUE(pattern->Translate(At(0), 0));
    pattern->UpdateBounds();
    ASSERT_TRUE(Mgr().AddObject(pattern));
    PadVia* old = pattern->GetPadAt(0);
    ASSERT_TRUE(net.AddNode(old));
    Line* trace = AddTrace(net, At(0), At(Mil(200)));
    Mgr().RebuildAll();
    ASSERT_TRUE(net.GetPcbGraph()->HasLink(old, trace));

    Mgr().OnPatternGraphicsChange(pattern, first, wide);
    EXPECT_EQ(trace->StartPoint(), At(Mil(50)));
    EXPECT_EQ(trace->EndPoint(), At(Mil(200)));
    EXPECT_TRUE(InNet(net, wide->GetPad(0)));
    EXPECT_FALSE(InNet(net, old));
    // Graphics of one kind, or the same graphics, change nothing.
    Mgr().OnPatternGraphicsChange(pattern, wide, wide);
    EXPECT_EQ(trace->StartPoint(), At(Mil(50)));
}

}  // namespace
