// The board's engineering-change manager: what it refuses before touching the board, net
// and component changes through the board net manager, attributes of components and nets, and
// the rows in which added components go.
#include "Pcb/eco/PcbEcMgr.h"

#include <gtest/gtest.h>

#include "Pcb/objects/PadVia.h"
#include "etc/CmpPin.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "tests/Pcb/fixtures/ReportBoardFixture.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;

class PcbEcMgrTest : public boardtest::ReportBoard {
protected:
    // A library component of pins "A1".."An", pin n on pad n.
    Cmponent* DefineWithPins(const char* name, int32_t pins) {
        Cmponent* c = Define(name);
        for (int32_t i = 1; i <= pins; ++i) {
            auto* pin = new CmpPin();
            pin->SetDesignator(("A" + std::to_string(i)).c_str());
            c->AddPin(pin);
        }
        c->AttachPattern("PAT", pins);
        return c;
    }
    // A component with pads 1.. at the points, in the net when one is given.
    Pattern* PlaceWithPads(const char* refDes, const Cmponent* component,
                           std::initializer_list<AppPoint> points, PcbNet* net = nullptr) {
        auto* pattern = new Pattern(component->GetIndex());
        pattern->EnsureCurrentGraphics();
        int16_t number = 1;
        for (const AppPoint& at : points) {
            pattern->AddPad(new PadVia(ObjKind::kPad, static_cast<uint16_t>(padStyle->GetIndex()),
                                       at, number++));
        }
        pattern->SetRefDesAttr(refDes);
        pattern->SetValueAttr("10K");
        pattern->UpdateBounds();
        EXPECT_TRUE(Mgr().AddObject(pattern));
        if (net != nullptr) {
            for (PadVia* pad : pattern->Pads()) {
                EXPECT_TRUE(net->AddNode(pad));
            }
        }
        return pattern;
    }
    Pattern* PlaceWithPad(const char* refDes, AppPoint at, PcbNet* net = nullptr) {
        return PlaceWithPads(refDes, resistor, {at}, net);
    }
    static Attr* AttrOf(Pattern& pattern, const char* name) {
        return pattern.GetAttrMgr()->FindByName(name);
    }

    Cmponent* resistor = Define("RES");
    PcbEcoMgr eco{&design};
    test::ScriptedMessageBoxes boxes;
};

TEST_F(PcbEcMgrTest, IsTheBoardsManagerAndRefusesWhatOnlySchematicsDo) {
    EXPECT_TRUE(eco.IsBoardManager());
    EXPECT_FALSE(eco.GetLibraryLoadFlag());
    eco.SetLibraryLoadFlag(true);
    EXPECT_TRUE(eco.GetLibraryLoadFlag());
    EXPECT_FALSE(eco.ApplyGateSwap());
    EXPECT_FALSE(eco.ApplyPinSwap());
    EXPECT_FALSE(eco.ApplyPartAttrAdd());
    EXPECT_FALSE(eco.ApplyPartAttrModify());
    EXPECT_FALSE(eco.ApplyPartAttrDelete());
}

TEST_F(PcbEcMgrTest, AValueOfEightyOneCharactersIsRefusedBeforeTheLibraryIsAsked) {
    EXPECT_FALSE(eco.ApplyCompAdd("RES", "R1", std::string(81, 'v').c_str()));
    EXPECT_EQ(boxes.Count(), 0u);
    // Eighty characters get as far as the library, which this board has none of.
    EXPECT_FALSE(eco.ApplyCompAdd("RES", "R1", std::string(80, 'v').c_str()));
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(PcbEcMgrTest, NetsAreAddedRenamedAndDeleted) {
    EXPECT_TRUE(eco.ApplyNetAdd("N1"));
    EXPECT_FALSE(eco.ApplyNetAdd("N1"));
    nettest::NetBoard::AddNet("TAKEN");
    EXPECT_FALSE(eco.ApplyNetRename("N1", "TAKEN"));
    EXPECT_FALSE(eco.ApplyNetRename("NONE", "N3"));
    EXPECT_TRUE(eco.ApplyNetRename("N1", "N2"));
    EXPECT_EQ(Mgr().FindNet("N1"), nullptr);
    EXPECT_TRUE(eco.ApplyNetDelete("MISSING"));
    EXPECT_TRUE(eco.ApplyNetDelete("N2"));
    EXPECT_EQ(Mgr().FindNet("N2"), nullptr);
}

// A net with members used to be refused: its free pads leave it, its traces go with it, and
// only a component's pad keeps it (that pad leaves through the node operation first).
TEST_F(PcbEcMgrTest, ANetGoesWithItsTracesAndFreePadsButNotWhileAComponentPadIsInIt) {
    PcbNet& held = nettest::NetBoard::AddNet("HELD");
    Pattern* u1 = PlaceWithPad("U1", At(Mil(500)), &held);
    PadVia* free = AddPad(held, At(0));
    AddTrace(held, At(0), At(Mil(500)));
    EXPECT_FALSE(eco.ApplyNetDelete("HELD"));
    ASSERT_EQ(Mgr().FindNet("HELD"), &held);
    EXPECT_EQ(free->GetNetIndex(), held.GetIndex());
    EXPECT_EQ(held.GetObjectCount(), 1);

    PadVia* pad = u1->GetPadAt(0);
    ASSERT_TRUE(held.RemoveNode(pad));
    const int32_t index = held.GetIndex();
    EXPECT_TRUE(eco.ApplyNetDelete("HELD"));
    EXPECT_EQ(Mgr().FindNet("HELD"), nullptr);
    EXPECT_EQ(Mgr().GetNet(index), nullptr);
    EXPECT_EQ(free->GetNetIndex(), 0);
    int32_t lines = 0;
    LocIter all(Layer(1).GetLocator());
    for (DrawObj* o = all.StartAll(); o != nullptr; o = all.Next()) {
        lines += o->GetKind() == ObjKind::kLine ? 1 : 0;
    }
    EXPECT_EQ(lines, 0);
}

TEST_F(PcbEcMgrTest, AComponentIsDeletedOnlyOnceNoneOfItsPadsIsInANet) {
    PcbNet& net = nettest::NetBoard::AddNet("N1");
    Pattern* wired = PlaceWithPad("U1", At(0), &net);
    PlaceWithPad("U2", At(Mil(500)));
    EXPECT_FALSE(eco.ApplyCompDelete("U1"));
    EXPECT_EQ(Mgr().FindComponent("U1"), wired);
    EXPECT_FALSE(eco.ApplyCompDelete("U9"));
    EXPECT_TRUE(eco.ApplyCompDelete("U2"));
    EXPECT_EQ(Mgr().FindComponent("U2"), nullptr);
}

TEST_F(PcbEcMgrTest, PadsJoinAndLeaveNetsByPinAndASplitMovesThemIntoTheNewNet) {
    Cmponent* dual = DefineWithPins("DUAL", 2);
    Pattern* u1 = PlaceWithPads("U1", dual, {At(0), At(Mil(100))});
    PadVia* a1 = u1->GetPadAt(0);
    PadVia* a2 = u1->GetPadAt(1);
    PcbNet& n1 = nettest::NetBoard::AddNet("N1");
    PcbNet& n2 = nettest::NetBoard::AddNet("N2");
    ASSERT_TRUE(eco.ApplyNetNodeAdd("N1", "U1", "A1"));
    ASSERT_TRUE(eco.ApplyNetNodeAdd("N1", "U1", "a2"));
    EXPECT_EQ(a1->GetNetIndex(), n1.GetIndex());
    EXPECT_EQ(n1.GetNodeCount(), 2);
    EXPECT_FALSE(eco.ApplyNetNodeAdd("N9", "U1", "A1"));
    EXPECT_FALSE(eco.ApplyNetNodeAdd("N1", "U9", "A1"));
    EXPECT_FALSE(eco.ApplyNetNodeAdd("N1", "U1", "B7"));
    EXPECT_FALSE(eco.ApplyNetNodeAdd("N2", "U1", "A1"));  // in another net
    EXPECT_FALSE(eco.ApplyNetNodeDelete("N2", "U1", "A1"));
    // A pad already in the net is done only when its pin belongs to no part.
    EXPECT_FALSE(eco.ApplyNetNodeAdd("N1", "U1", "A1"));
    dual->GetPin(0)->partNumber = -1;
    EXPECT_TRUE(eco.ApplyNetNodeAdd("N1", "U1", "A1"));

    EXPECT_FALSE(eco.ApplyNetSplit("N1", "N2", {"U1", "A2"}));  // the new name is taken
    ASSERT_TRUE(eco.ApplyNetSplit("N1", "N3", {"U1", "A2"}));
    PcbNet* n3 = static_cast<PcbNet*>(Mgr().FindNet("N3"));
    ASSERT_NE(n3, nullptr);
    EXPECT_EQ(a2->GetNetIndex(), n3->GetIndex());
    EXPECT_EQ(a1->GetNetIndex(), n1.GetIndex());

    ASSERT_TRUE(eco.ApplyNetNodeDelete("N1", "U1", "A1"));
    EXPECT_EQ(a1->GetNetIndex(), 0);
    EXPECT_EQ(n1.GetNodeCount(), 0);
    // A pad in no net is done only when its pin belongs to no part: A1's does now.
    EXPECT_TRUE(eco.ApplyNetNodeDelete("N1", "U1", "A1"));
    EXPECT_EQ(n2.GetNodeCount(), 0);
}

TEST_F(PcbEcMgrTest, NetsMergeIntoTheOneThatStays) {
    PcbNet& goes = nettest::NetBoard::AddNet("GOES");
    PcbNet& stays = nettest::NetBoard::AddNet("STAYS");
    PadVia* a = AddPad(goes, At(0));
    PadVia* b = AddPad(stays, At(Mil(500)));
    EXPECT_FALSE(eco.ApplyNetMerge("GOES", "NONE"));
    EXPECT_FALSE(eco.ApplyNetMerge("NONE", "STAYS"));
    ASSERT_TRUE(eco.ApplyNetMerge("GOES", "STAYS"));
    EXPECT_EQ(Mgr().FindNet("GOES"), nullptr);
    EXPECT_EQ(a->GetNetIndex(), stays.GetIndex());
    EXPECT_EQ(b->GetNetIndex(), stays.GetIndex());
    EXPECT_EQ(stays.GetNodeCount(), 2);
}

TEST_F(PcbEcMgrTest, ComponentAttributesAreAddedHiddenModifiedAndDeleted) {
    Pattern* r1 = PlaceWithPad("R1", At(0));
    ASSERT_TRUE(eco.ApplyCompAttrAdd("R1", "Tolerance", "5%", "low", "mil", "high"));
    Attr* added = AttrOf(*r1, "Tolerance");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetValue(), "5%");
    EXPECT_EQ(added->GetVisibility(), 0);
    EXPECT_EQ(added->GetLocation(), r1->GetOrigin());
    EXPECT_EQ(added->GetFirstExtra(), "low");
    EXPECT_EQ(added->GetSecondExtra(), "high");
    EXPECT_EQ(Mgr().FindComponent("R1"), r1);  // entered again

    // A name the component has, in another case, modifies; without the further texts they
    // are cleared.
    const int32_t count = r1->GetAttrMgr()->GetCount();
    ASSERT_TRUE(eco.ApplyCompAttrAdd("R1", "TOLERANCE", "1%", nullptr, nullptr, nullptr));
    EXPECT_EQ(r1->GetAttrMgr()->GetCount(), count);
    EXPECT_EQ(added->GetValue(), "1%");
    EXPECT_EQ(added->GetFirstExtra(), "");
    EXPECT_EQ(added->GetValueType(), 53);

    EXPECT_FALSE(eco.ApplyCompAttrAdd("R1", "Value", std::string(81, 'v').c_str(), nullptr,
                                      nullptr, nullptr));
    EXPECT_FALSE(eco.ApplyCompAttrAdd("R9", "Tolerance", "5%", nullptr, nullptr, nullptr));
    EXPECT_FALSE(eco.ApplyCompAttrModify("R1", "Missing", "x", nullptr, nullptr, nullptr));
    EXPECT_TRUE(eco.ApplyCompAttrModify("R1", "Value", "22K", nullptr, nullptr, nullptr));
    EXPECT_EQ(r1->GetValueAttr(), "22K");

    EXPECT_TRUE(eco.ApplyCompAttrDelete("R1", "Tolerance"));
    EXPECT_EQ(AttrOf(*r1, "Tolerance"), nullptr);
    EXPECT_FALSE(eco.ApplyCompAttrDelete("R1", "Tolerance"));
    // A value that stands for none is not deleted; a real one is.
    ASSERT_TRUE(eco.ApplyCompAttrModify("R1", "Value", "?", nullptr, nullptr, nullptr));
    EXPECT_FALSE(eco.ApplyCompAttrDelete("R1", "Value"));
    ASSERT_TRUE(eco.ApplyCompAttrModify("R1", "Value", "47K", nullptr, nullptr, nullptr));
    EXPECT_TRUE(eco.ApplyCompAttrDelete("R1", "Value"));
    EXPECT_FALSE(r1->GetValueAttr().has_value());
}

TEST_F(PcbEcMgrTest, NetAttributesAreAddedModifiedAndDeleted) {
    PcbNet& net = nettest::NetBoard::AddNet("N1");
    ASSERT_TRUE(eco.ApplyNetAttrAdd("N1", "Width", "10", nullptr, nullptr, nullptr));
    EXPECT_FALSE(eco.ApplyNetAttrAdd("N1", "width", "12", nullptr, nullptr, nullptr));
    EXPECT_FALSE(eco.ApplyNetAttrAdd("N9", "Width", "12", nullptr, nullptr, nullptr));
    Attr* width = net.GetAttrs().FindByName("Width");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->GetVisibility(), 0);
    ASSERT_TRUE(eco.ApplyNetAttrModify("N1", "Width", "12", "a", "mil", "b"));
    EXPECT_EQ(width->GetValue(), "12");
    EXPECT_EQ(width->GetFirstExtra(), "a");
    EXPECT_FALSE(eco.ApplyNetAttrModify("N1", "Height", "1", nullptr, nullptr, nullptr));
    EXPECT_TRUE(eco.ApplyNetAttrDelete("N1", "Width"));
    EXPECT_EQ(net.GetAttrs().FindByName("Width"), nullptr);
    EXPECT_FALSE(eco.ApplyNetAttrDelete("N1", "Width"));
}

AppRect Square(int32_t size) {
    return AppRect(AppRect::kCorners, -size / 2, -size / 2, size / 2, size / 2);
}

void SnapTo100(AppPoint& p) {
    p.x = (p.x + 50) / 100 * 100;
    p.y = (p.y + 50) / 100 * 100;
}

TEST(EcoPlacementTest, EachComponentGoesOneRowAboveTheHighestSoFarStrictlyInside) {
    EcoPlacement rows;
    const AppRect area(AppRect::kCorners, 0, 0, 10000, 10000);
    AppPoint first;
    ASSERT_TRUE(rows.Place(Square(1010), area, 100, SnapTo100, first));
    EXPECT_EQ(first.x % 100, 0);
    EXPECT_GT(first.x - 505, 0);  // the left edge strictly inside
    AppPoint second;
    ASSERT_TRUE(rows.Place(Square(1010), area, 100, SnapTo100, second));
    EXPECT_EQ(second.x, first.x);
    EXPECT_GE(second.y - 505, first.y + 505);  // above the first
    EXPECT_EQ(rows.GetCursor().x, 0);

    const AppPoint before = rows.GetCursor();
    AppPoint none;
    EXPECT_FALSE(rows.Place(Square(20000), area, 100, SnapTo100, none));
    EXPECT_EQ(rows.GetCursor(), before);
}

// The placement used to live for the whole program: after rows on a large board a small one
// refused every addition.
TEST(EcoPlacementTest, ASmallerBoardAfterALargerOneStartsAtItsOwnCorner) {
    PcbEcoMgr large;
    AppPoint offset;
    for (int32_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(large.GetPlacement().Place(Square(1010), AppRect(AppRect::kCorners, 0, 0, 50000, 50000),
                                               100, SnapTo100, offset));
    }
    PcbEcoMgr small;
    EXPECT_TRUE(small.GetPlacement().Place(Square(1010), AppRect(AppRect::kCorners, 0, 0, 3000, 3000),
                                           100, SnapTo100, offset));
}

}  // namespace
