// The board's library component definitions held by the board net manager: the set by index
// and name, its undo records, the pruning of definitions no pattern names, the component seam
// of the board objects answering from it, and the patterns' on-board state after the board
// outline changed.
#include <gtest/gtest.h>

#include "Pcb/nets/PcbNetHooks.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "tests/Pcb/fixtures/PatternFixture.h"
#include "tests/Pcb/nets/NetFixture.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"

namespace {

using boardtest::Mil;
using nettest::NetBoard;

// Test-side kind 19 that the component table files under its reference designator.
class Component : public test::BoxObj {
public:
    explicit Component(std::string name) : BoxObj(NetBoard::At(0), 100, ObjKind::kPattern), name_(std::move(name)) {}
    std::string GetNameString() const override { return name_; }
    bool SetName(const char* name) override {
        name_ = name;
        return true;
    }
    DrawObj* Clone() const override { return new Component(name_); }

private:
    std::string name_;
};

class NetComponentsTest : public NetBoard {
public:
    Cmponent* Define(const char* name) {
        auto* c = new Cmponent(static_cast<int16_t>(Mgr().GetFreeLibComponentIndex()));
        c->SetName(name);
        EXPECT_TRUE(Mgr().AddLibComponent(c));
        return c;
    }

    // A pattern of the definition filed on layer 0, which owns it.
    void PlacePattern(const Cmponent* definition) {
        auto* pattern = new Pattern(definition->GetIndex());
        pattern->EnsureCurrentGraphics();
        pattern->UpdateBounds();
        ASSERT_TRUE(Layer(0).GetLocator()->Insert(pattern));
    }
};

TEST_F(NetComponentsTest, DefinitionsAreFoundByIndexAndNameAndTheirAddIsUndone) {
    EXPECT_EQ(Mgr().GetFreeLibComponentIndex(), 1);
    Cmponent* first = Define("LM3");
    Mgr().BeginBatch();
    Cmponent* second = Define("NE555");
    Mgr().EndBatch(false);
    EXPECT_EQ(second->GetIndex(), 2);
    EXPECT_EQ(Mgr().GetLibComponent(1), first);
    EXPECT_EQ(Mgr().FindLibComponent("NE555"), second);
    EXPECT_EQ(Mgr().FindLibComponent("ne555"), nullptr);
    EXPECT_EQ(Mgr().GetLibComponent(0), nullptr);
    // The board objects' seam answers from the same set and gives new ones the free index.
    BoardComponentHooks& hooks = GetBoardComponentHooks();
    EXPECT_EQ(hooks.GetLibComponent(2), second);
    auto* third = new Cmponent();
    third->SetName("TL072");
    ASSERT_TRUE(hooks.AddLibComponent(third));
    EXPECT_EQ(third->GetIndex(), 3);
    hooks.RemoveLibComponent(third);
    EXPECT_EQ(Mgr().GetLibComponent(3), nullptr);
    delete third;

    Mgr().GetUndoMgr().Undo();
    EXPECT_EQ(Mgr().GetLibComponent(2), nullptr);
    EXPECT_EQ(Mgr().GetFreeLibComponentIndex(), 2);
    // The redo side owns the definition until it is dropped with the history.
}

TEST_F(NetComponentsTest, PruningKeepsWhatPatternsNameAndAnOpenGroupKeepsTheRest) {
    Cmponent* used = Define("LM3");
    Define("NE555");
    Define("TL072");
    PlacePattern(used);
    Mgr().BeginBatch();
    Mgr().PruneUnusedLibComponents();
    Mgr().EndBatch(false);
    EXPECT_EQ(Mgr().GetLibComponent(1), used);
    EXPECT_EQ(Mgr().GetLibComponent(2), nullptr);
    EXPECT_EQ(Mgr().GetLibComponent(3), nullptr);
    // The group took the pruned definitions, so undo brings them back.
    Mgr().GetUndoMgr().Undo();
    ASSERT_NE(Mgr().GetLibComponent(2), nullptr);
    EXPECT_EQ(Mgr().GetLibComponent(3)->GetNameString(), "TL072");
    // Without a group they are deleted at once (the sanitizers see a leak otherwise).
    Mgr().PruneUnusedLibComponents();
    EXPECT_EQ(Mgr().FindLibComponent("NE555"), nullptr);
}

TEST_F(NetComponentsTest, UniqueDesignatorsAvoidTheComponentsOnTheBoard) {
    BoardComponentHooks& hooks = GetBoardComponentHooks();
    EXPECT_EQ(hooks.MakeUniqueRefDes("U1"), "U1");
    ASSERT_TRUE(Mgr().AddObject(new Component("U1")));
    ASSERT_TRUE(Mgr().AddObject(new Component("U2")));
    EXPECT_EQ(hooks.MakeUniqueRefDes("U1"), "U3");
    EXPECT_EQ(hooks.MakeUniqueRefDes("R"), "R1");
}

// A pattern of three pads whose component joins pins 1 and 2 inside; the test takes the pads
// out of their nets before the pattern goes.
class JoinedPads {
public:
    explicit JoinedPads(NetComponentsTest& board) : pattern_(1) {
        auto* c = new Cmponent(1);
        c->SetName("BRIDGE");
        for (int32_t i = 1; i <= 3; ++i) {
            auto* pin = new CmpPin();
            pin->SetDesignator(std::to_string(i).c_str());
            pin->pinEquivalence = i <= 2 ? -1 : 0;
            c->AddPin(pin);
        }
        c->AttachPattern("PAT", 3);
        EXPECT_TRUE(board.Mgr().AddLibComponent(c));
        pattern_.EnsureCurrentGraphics();
        for (int16_t n = 1; n <= 3; ++n) {
            pads[n - 1] = new PadVia(ObjKind::kPad, static_cast<uint16_t>(board.padStyle->GetIndex()),
                                     NetBoard::At(n * 1000), n);
            pattern_.AddPad(pads[n - 1]);
        }
    }
    ~JoinedPads() {
        for (PadVia* pad : pads) {
            if (pad->GetNetIndex() != 0) {
                static_cast<PcbNetMgr*>(CurrentDesign->netMgr)->GetNet(pad->GetNetIndex())->RemoveNode(pad);
            }
        }
    }
    PadVia* pads[3] = {};

private:
    Pattern pattern_;
};

TEST_F(NetComponentsTest, PadsJoinedInsideTheirComponentFollowTheNewestNet) {
    JoinedPads part(*this);
    PcbNet& a = AddNet("A");
    PcbNet& b = AddNet("B");
    // A pad newly in a net draws its unassigned mate in; the third pad is not joined.
    ASSERT_TRUE(a.AddNode(part.pads[0]));
    Mgr().RebuildAll();
    EXPECT_EQ(part.pads[1]->GetNetIndex(), a.GetIndex());
    EXPECT_EQ(part.pads[2]->GetNetIndex(), 0);
    EXPECT_TRUE(a.GetPcbGraph()->HasLink(part.pads[0], part.pads[1]));
    // A mate moved to another net since takes the unchanged pad with it.
    ASSERT_TRUE(a.RemoveNode(part.pads[1]));
    ASSERT_TRUE(b.AddNode(part.pads[1]));
    Mgr().RebuildAll();
    EXPECT_EQ(part.pads[0]->GetNetIndex(), b.GetIndex());
    EXPECT_EQ(part.pads[1]->GetNetIndex(), b.GetIndex());
}

// The group alone is what GetPadPin tells of the pad's pin, and 0 wherever it tells no pin:
// pad numbers outside the component's map, and components the board does not hold.
TEST_F(NetComponentsTest, APadsPinGroupIsThePinsOwnAndZeroWithoutAPin) {
    JoinedPads part(*this);
    BoardComponentHooks& hooks = GetBoardComponentHooks();
    hooks.GetLibComponent(1)->GetPin(2)->pinEquivalence = 4;
    for (const int32_t component : {0, 1, 2}) {
        for (int32_t pad = 0; pad <= 4; ++pad) {
            PadPinInfo pin;
            const bool found = hooks.GetPadPin(component, pad, pin) && pin.hasPin;
            EXPECT_EQ(hooks.GetPadPinGroup(component, pad), found ? pin.group : 0)
                << "component " << component << ", pad " << pad;
        }
    }
    EXPECT_EQ(hooks.GetPadPinGroup(1, 2), -1);
    EXPECT_EQ(hooks.GetPadPinGroup(1, 3), 4);
}

// The board outline's lines come and go through the manager; the next rebuild makes the
// document's polygon again and tells each pattern whether it lies on the board.
TEST_F(NetComponentsTest, PatternsFollowTheBoardOutline) {
    test::FontScope fonts;
    boardtest::AddDefaultTextStyle(design, fonts);
    boardtest::ScopedRuleNames names;
    const auto place = [&](const char* refDes, AppPoint at) {
        auto* p = new Pattern(0);
        p->EnsureCurrentGraphics();
        p->AddPad(new PadVia(ObjKind::kPad, static_cast<uint16_t>(padStyle->GetIndex()),
                             AppPoint(), 1));
        Line* silk = Line::LineFromCoords(Mil(-50), Mil(60), Mil(50), Mil(60), Mil(10), 0);
        silk->SetLayer(6);
        p->AddItem(silk);
        p->SetRefDesAttr(refDes);
        p->Translate(at, 0);
        p->UpdateBounds();
        EXPECT_TRUE(Mgr().AddObject(p));
        return p;
    };
    Pattern* inside = place("U1", At(Mil(500), Mil(500)));
    Pattern* outside = place("U2", At(Mil(5000), Mil(5000)));
    const AppPoint corners[] = {At(0), At(Mil(2000)), At(Mil(2000), Mil(2000)), At(0, Mil(2000))};
    std::vector<Line*> outline;
    for (int i = 0; i < 4; ++i) {
        Line* edge = Line::LineFromPoints(corners[i], corners[(i + 1) % 4], Mil(10),
                                          Line::kPenContinuous);
        edge->SetLayer(PcbLayerMgr::kBoard);
        edge->UpdateBounds();
        ASSERT_TRUE(Mgr().AddObject(edge));
        outline.push_back(edge);
    }
    EXPECT_FALSE(inside->IsOnBoard());
    Mgr().RebuildAll();
    EXPECT_GT(design.GetBoardPolygon().GetCount(), 0);
    EXPECT_TRUE(inside->IsOnBoard());
    EXPECT_FALSE(outside->IsOnBoard());

    for (Line* edge : outline) {
        ASSERT_TRUE(Mgr().RemoveObject(edge));
        delete edge;
    }
    Mgr().RebuildAll();
    EXPECT_EQ(design.GetBoardPolygon().GetCount(), 0);
    EXPECT_FALSE(inside->IsOnBoard());
}

}  // namespace
