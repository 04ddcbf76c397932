// The board's engineering-change manager: what it refuses before touching the board, net
// and component changes through the board net manager, attributes of components and nets, and
// the rows in which added components go.
#include "Pcb/eco/PcbEcMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbLib3.h"
#include "cmn/drawobjects/Line.h"
#include "etc/CmpPin.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "tests/Pcb/fixtures/ReportBoardFixture.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;

// Applies engineering changes to a small board one by one and checks the answer of each together
// with the state it leaves. The helpers define library components, place patterns with pads and
// put the pads into nets; each test then calls the Apply operations of the eco manager, which
// works on the same design. Results are read back through the net manager, the pads' net indexes
// and the recorded message boxes. Index 0 stands for a pad in no net. The last part checks the
// placement rows on their own, without a board.
class PcbEcMgrTest : public boardtest::ReportBoard {
protected:
    // A library component of pins "A1".."An", pin n on pad n.
    Cmponent* DefineWithPins(const char* name, int32_t pins) {
        Cmponent* c = Define(name);
        for (int32_t i = 1; i <= pins; ++i) {
            // The component takes over the pin, so it is not deleted here.
            auto* pin = new CmpPin();
            pin->SetDesignator(("A" + std::to_string(i)).c_str());
            c->AddPin(pin);
        }
        c->AttachPattern("PAT", pins);
        return c;
    }
    // A component with pads 1.. at the points (relative to the origin), filed at the origin.
    Pattern* PlaceAt(const char* refDes, const Cmponent* component, AppPoint origin,
                     std::initializer_list<AppPoint> points) {
        auto* pattern = new Pattern(component->GetIndex());
        pattern->EnsureCurrentGraphics();
        int16_t number = 1;
        for (const AppPoint& at : points) {
            // The pads are added at their relative points, and the Translate below moves the whole
            // pattern at once. Adding them at absolute points would shift them twice.
            pattern->AddPad(new PadVia(ObjKind::kPad, static_cast<uint16_t>(padStyle->GetIndex()),
                                       at, number++));
        }
        pattern->SetRefDesAttr(refDes);
        pattern->SetValueAttr("10K");
        pattern->Translate(origin, 0);
        // The bounds have to follow the move before the net manager takes the pattern.
        pattern->UpdateBounds();
        // From here on the pattern belongs to the board, and callers only borrow the returned
        // pointer.
        EXPECT_TRUE(Mgr().AddObject(pattern));
        return pattern;
    }
    // A component with pads 1.. at the points, in the net when one is given.
    Pattern* PlaceWithPads(const char* refDes, const Cmponent* component,
                           std::initializer_list<AppPoint> points, PcbNet* net = nullptr) {
        // The origin is 0, 0, so the points are board coordinates.
        Pattern* pattern = PlaceAt(refDes, component, AppPoint(), points);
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
    // Gives null when the pattern has no attribute of that name, which the deletion checks rely
    // on.
    static Attr* AttrOf(Pattern& pattern, const char* name) {
        return pattern.GetAttrMgr()->FindByName(name);
    }

    Cmponent* resistor = Define("RES");
    PcbEcoMgr eco{&design};
    // Records the message boxes, whose number tells apart refusals that all answer false.
    test::ScriptedMessageBoxes boxes;
};

TEST_F(PcbEcMgrTest, IsTheBoardsManagerAndRefusesWhatOnlySchematicsDo) {
    EXPECT_TRUE(eco.IsBoardManager());
    EXPECT_FALSE(eco.GetLibraryLoadFlag());
    eco.SetLibraryLoadFlag(true);
    EXPECT_TRUE(eco.GetLibraryLoadFlag());
    // These operations name a part of a component, as in "U1:A", or swap its pins, and a board
    // manager answers false to them.
    EXPECT_FALSE(eco.ApplyGateSwap("U1:A", "U1:B"));
    EXPECT_FALSE(eco.ApplyPinSwap("U1", "1", "U1", "2"));
    EXPECT_FALSE(eco.ApplyPartAttrAdd("U1:A", "X", "1"));
    EXPECT_FALSE(eco.ApplyPartAttrModify("U1:A", "X", "1"));
    EXPECT_FALSE(eco.ApplyPartAttrDelete("U1:A", "X"));
}

TEST_F(PcbEcMgrTest, AValueOfEightyOneCharactersIsRefusedBeforeTheLibraryIsAsked) {
    EXPECT_FALSE(eco.ApplyCompAdd("RES", "R1", std::string(81, 'v').c_str()));
    // Both calls fail, so the box count is what shows where: none for the text that is too long,
    // one for the library that cannot be found.
    EXPECT_EQ(boxes.Count(), 0u);
    // Eighty characters get as far as the library, which this board has none of.
    EXPECT_FALSE(eco.ApplyCompAdd("RES", "R1", std::string(80, 'v').c_str()));
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(PcbEcMgrTest, NetsAreAddedRenamedAndDeleted) {
    EXPECT_TRUE(eco.ApplyNetAdd("N1"));
    // A name already in use is refused, not taken as done.
    EXPECT_FALSE(eco.ApplyNetAdd("N1"));
    nettest::NetBoard::AddNet("TAKEN");
    EXPECT_FALSE(eco.ApplyNetRename("N1", "TAKEN"));
    EXPECT_FALSE(eco.ApplyNetRename("NONE", "N3"));
    EXPECT_TRUE(eco.ApplyNetRename("N1", "N2"));
    EXPECT_EQ(Mgr().FindNet("N1"), nullptr);
    // Deleting a net that does not exist counts as done, whereas deleting a missing component is
    // refused.
    EXPECT_TRUE(eco.ApplyNetDelete("MISSING"));
    EXPECT_TRUE(eco.ApplyNetDelete("N2"));
    EXPECT_EQ(Mgr().FindNet("N2"), nullptr);
}

// A net with members used to be refused: its free pads leave it, its traces go with it, and
// only a component's pad keeps it (that pad leaves through the node operation first).
TEST_F(PcbEcMgrTest, ANetGoesWithItsTracesAndFreePadsButNotWhileAComponentPadIsInIt) {
    PcbNet& held = nettest::NetBoard::AddNet("HELD");
    // One net with all three kinds of member: a component's pad, a free pad and a trace between
    // them.
    Pattern* u1 = PlaceWithPad("U1", At(Mil(500)), &held);
    PadVia* free = AddPad(held, At(0));
    AddTrace(held, At(0), At(Mil(500)));
    // The refusal comes before any change: the free pad is still in the net, and its one object,
    // the trace, is still there.
    EXPECT_FALSE(eco.ApplyNetDelete("HELD"));
    ASSERT_EQ(Mgr().FindNet("HELD"), &held);
    EXPECT_EQ(free->GetNetIndex(), held.GetIndex());
    EXPECT_EQ(held.GetObjectCount(), 1);

    PadVia* pad = u1->GetPadAt(0);
    // Taking out the component's pad is what allows the deletion below.
    ASSERT_TRUE(held.RemoveNode(pad));
    // Read while the net is still in place, because the reference must not be used once it has
    // been deleted.
    const int32_t index = held.GetIndex();
    EXPECT_TRUE(eco.ApplyNetDelete("HELD"));
    EXPECT_EQ(Mgr().FindNet("HELD"), nullptr);
    EXPECT_EQ(Mgr().GetNet(index), nullptr);
    EXPECT_EQ(free->GetNetIndex(), 0);
    int32_t lines = 0;
    // Walks everything filed on layer 1, so a trace line that had only lost its net would still be
    // counted.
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
    // The pad has to leave the net through the node operation first; the component stays in place
    // until then.
    EXPECT_FALSE(eco.ApplyCompDelete("U1"));
    EXPECT_EQ(Mgr().FindComponent("U1"), wired);
    // An unknown designator is a failure here, unlike an unknown name when deleting a net.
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
    // Pins are found by designator without regard to case.
    ASSERT_TRUE(eco.ApplyNetNodeAdd("N1", "U1", "a2"));
    EXPECT_EQ(a1->GetNetIndex(), n1.GetIndex());
    EXPECT_EQ(n1.GetNodeCount(), 2);
    // Each of the three calls has one wrong name: the net, the component, then the pin.
    EXPECT_FALSE(eco.ApplyNetNodeAdd("N9", "U1", "A1"));
    EXPECT_FALSE(eco.ApplyNetNodeAdd("N1", "U9", "A1"));
    EXPECT_FALSE(eco.ApplyNetNodeAdd("N1", "U1", "B7"));
    EXPECT_FALSE(eco.ApplyNetNodeAdd("N2", "U1", "A1"));  // in another net
    // A pad can only be taken out of the net it is in; A1 is in N1.
    EXPECT_FALSE(eco.ApplyNetNodeDelete("N2", "U1", "A1"));
    // A pad already in the net is done only when its pin belongs to no part.
    EXPECT_FALSE(eco.ApplyNetNodeAdd("N1", "U1", "A1"));
    // With the part number -1 the pin belongs to no part, which turns the same repeated call from
    // refused into done.
    dual->GetPin(0)->partNumber = -1;
    EXPECT_TRUE(eco.ApplyNetNodeAdd("N1", "U1", "A1"));

    EXPECT_FALSE(eco.ApplyNetSplit("N1", "N2", {"U1", "A2"}));  // the new name is taken
    // The list holds pairs of designator and pin. Only the pads named there move to the new net,
    // so A2 goes and A1 stays in N1.
    ASSERT_TRUE(eco.ApplyNetSplit("N1", "N3", {"U1", "A2"}));
    PcbNet* n3 = static_cast<PcbNet*>(Mgr().FindNet("N3"));
    ASSERT_NE(n3, nullptr);
    EXPECT_EQ(a2->GetNetIndex(), n3->GetIndex());
    EXPECT_EQ(a1->GetNetIndex(), n1.GetIndex());

    ASSERT_TRUE(eco.ApplyNetNodeDelete("N1", "U1", "A1"));
    EXPECT_EQ(a1->GetNetIndex(), 0);
    // A2 left with the split and A1 just now, which empties the net.
    EXPECT_EQ(n1.GetNodeCount(), 0);
    // A pad in no net is done only when its pin belongs to no part: A1's does now.
    EXPECT_TRUE(eco.ApplyNetNodeDelete("N1", "U1", "A1"));
    // The refused calls that named N2 have added nothing to it.
    EXPECT_EQ(n2.GetNodeCount(), 0);
}

TEST_F(PcbEcMgrTest, NetsMergeIntoTheOneThatStays) {
    PcbNet& goes = nettest::NetBoard::AddNet("GOES");
    PcbNet& stays = nettest::NetBoard::AddNet("STAYS");
    PadVia* a = AddPad(goes, At(0));
    PadVia* b = AddPad(stays, At(Mil(500)));
    // Both nets have to exist, whichever of the two names is wrong.
    EXPECT_FALSE(eco.ApplyNetMerge("GOES", "NONE"));
    EXPECT_FALSE(eco.ApplyNetMerge("NONE", "STAYS"));
    // The first net is the one that goes; its pad changes over to the second, which ends with two
    // nodes.
    ASSERT_TRUE(eco.ApplyNetMerge("GOES", "STAYS"));
    EXPECT_EQ(Mgr().FindNet("GOES"), nullptr);
    EXPECT_EQ(a->GetNetIndex(), stays.GetIndex());
    EXPECT_EQ(b->GetNetIndex(), stays.GetIndex());
    EXPECT_EQ(stays.GetNodeCount(), 2);
}

TEST_F(PcbEcMgrTest, ComponentAttributesAreAddedHiddenModifiedAndDeleted) {
    Pattern* r1 = PlaceWithPad("R1", At(0));
    // After the value come three further texts; the first and the last of them are read back below
    // as the extras.
    ASSERT_TRUE(eco.ApplyCompAttrAdd("R1", "Tolerance", "5%", "low", "mil", "high"));
    Attr* added = AttrOf(*r1, "Tolerance");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetValue(), "5%");
    // An added attribute starts hidden and sits at the component's origin.
    EXPECT_EQ(added->GetVisibility(), 0);
    EXPECT_EQ(added->GetLocation(), r1->GetOrigin());
    EXPECT_EQ(added->GetFirstExtra(), "low");
    EXPECT_EQ(added->GetSecondExtra(), "high");
    EXPECT_EQ(Mgr().FindComponent("R1"), r1);  // entered again

    // A name the component has, in another case, modifies; without the further texts they
    // are cleared.
    const int32_t count = r1->GetAttrMgr()->GetCount();
    // The existing attribute is changed in place: the count stays the same and the pointer taken
    // earlier shows the new value.
    ASSERT_TRUE(eco.ApplyCompAttrAdd("R1", "TOLERANCE", "1%", nullptr, nullptr, nullptr));
    EXPECT_EQ(r1->GetAttrMgr()->GetCount(), count);
    EXPECT_EQ(added->GetValue(), "1%");
    EXPECT_EQ(added->GetFirstExtra(), "");
    EXPECT_EQ(added->GetValueType(), 53);

    // The limit of 80 characters for a value holds here as it does when a component is added.
    EXPECT_FALSE(eco.ApplyCompAttrAdd("R1", "Value", std::string(81, 'v').c_str(), nullptr,
                                      nullptr, nullptr));
    EXPECT_FALSE(eco.ApplyCompAttrAdd("R9", "Tolerance", "5%", nullptr, nullptr, nullptr));
    // Modifying does not create an attribute that is missing.
    EXPECT_FALSE(eco.ApplyCompAttrModify("R1", "Missing", "x", nullptr, nullptr, nullptr));
    EXPECT_TRUE(eco.ApplyCompAttrModify("R1", "Value", "22K", nullptr, nullptr, nullptr));
    EXPECT_EQ(r1->GetValueAttr(), "22K");

    EXPECT_TRUE(eco.ApplyCompAttrDelete("R1", "Tolerance"));
    EXPECT_EQ(AttrOf(*r1, "Tolerance"), nullptr);
    // Deleting again is refused, since the attribute has already gone.
    EXPECT_FALSE(eco.ApplyCompAttrDelete("R1", "Tolerance"));
    // A value that stands for none is not deleted; a real one is.
    ASSERT_TRUE(eco.ApplyCompAttrModify("R1", "Value", "?", nullptr, nullptr, nullptr));
    // "?" stands for no value, so there is nothing to delete. Once 47K has been set, the same call
    // succeeds.
    EXPECT_FALSE(eco.ApplyCompAttrDelete("R1", "Value"));
    ASSERT_TRUE(eco.ApplyCompAttrModify("R1", "Value", "47K", nullptr, nullptr, nullptr));
    EXPECT_TRUE(eco.ApplyCompAttrDelete("R1", "Value"));
    EXPECT_FALSE(r1->GetValueAttr().has_value());
}

TEST_F(PcbEcMgrTest, NetAttributesAreAddedModifiedAndDeleted) {
    PcbNet& net = nettest::NetBoard::AddNet("N1");
    ASSERT_TRUE(eco.ApplyNetAttrAdd("N1", "Width", "10", nullptr, nullptr, nullptr));
    // Unlike with components, adding a name the net already has is refused even in another case; a
    // change has to go through the modify operation.
    EXPECT_FALSE(eco.ApplyNetAttrAdd("N1", "width", "12", nullptr, nullptr, nullptr));
    EXPECT_FALSE(eco.ApplyNetAttrAdd("N9", "Width", "12", nullptr, nullptr, nullptr));
    Attr* width = net.GetAttrs().FindByName("Width");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->GetVisibility(), 0);
    ASSERT_TRUE(eco.ApplyNetAttrModify("N1", "Width", "12", "a", "mil", "b"));
    // The pointer found earlier is still good, as the attribute is modified in place.
    EXPECT_EQ(width->GetValue(), "12");
    EXPECT_EQ(width->GetFirstExtra(), "a");
    EXPECT_FALSE(eco.ApplyNetAttrModify("N1", "Height", "1", nullptr, nullptr, nullptr));
    EXPECT_TRUE(eco.ApplyNetAttrDelete("N1", "Width"));
    EXPECT_EQ(net.GetAttrs().FindByName("Width"), nullptr);
    EXPECT_FALSE(eco.ApplyNetAttrDelete("N1", "Width"));
}

// A clearance rule that an applied change gives a net, changes or takes away moves the
// design's largest clearance with it.
TEST_F(PcbEcMgrTest, AppliedClearanceRulesMoveTheLargestClearance) {
    // The rules manager must exist before it is used below.
    ASSERT_TRUE(design.CreateManagers());
    auto& rules = static_cast<PcbRulesMgr&>(*design.rulesMgr);
    nettest::NetBoard::AddNet("N1");
    // Kept as the value to which the design has to return once the net has lost its rule.
    const int32_t before = rules.GetMaxClearance();
    // The attribute counts as a clearance rule by its name, which comes from the resources and so
    // must not be spelled out here.
    const std::string clearance = LoadResString(PcbRulesMgr::kDefaultClearance);
    ASSERT_TRUE(eco.ApplyNetAttrAdd("N1", clearance.c_str(), "200mil", nullptr, nullptr, nullptr));
    EXPECT_EQ(rules.GetMaxClearance(), Mil(200));
    ASSERT_TRUE(eco.ApplyNetAttrModify("N1", clearance.c_str(), "150mil", nullptr, nullptr,
                                       nullptr));
    // Going down from 200 to 150 shows that the maximum is worked out anew and does not merely
    // grow.
    EXPECT_EQ(rules.GetMaxClearance(), Mil(150));
    ASSERT_TRUE(eco.ApplyNetAttrDelete("N1", clearance.c_str()));
    EXPECT_EQ(rules.GetMaxClearance(), before);
}

// One open library. Each component has pins "A1".."An" and names the pattern "P" + its name,
// whose pads 1..n stand 100 mil apart on pins 1..n and whose value shows; the pattern also
// draws a line on layer 40, which the board lacks.
class Library : public ComponentLibraries {
public:
    // Installs itself as the program's component libraries for its own lifetime and keeps the
    // former ones for the destructor. Nested instances must therefore end in reverse order, as
    // locals do.
    Library(std::map<std::string, int32_t> pins, const StyleObj& padStyle)
        : pins_(std::move(pins)), padStyle_(padStyle.GetIndex()),
          previous_(SetComponentLibraries(this)) {}
    ~Library() override { SetComponentLibraries(previous_); }
    // Slot 0 is the only open library.
    std::string GetPath(int32_t slot) override { return slot == 0 ? "/libs/eco.lib" : ""; }
    bool HasComponent(int32_t slot, const char* name) override {
        return slot == 0 && pins_.count(name) > 0;
    }
    bool ReadComponent(int32_t, const char* name, Cmponent& out) override {
        // Throws for an unknown name, so HasComponent has to be asked first.
        const int32_t count = pins_.at(name);
        for (int32_t i = 1; i <= count; ++i) {
            auto* pin = new CmpPin();
            pin->SetDesignator(("A" + std::to_string(i)).c_str());
            out.AddPin(pin);
        }
        // TRIPLE names the pattern PTRIPLE, and the pattern functions below drop that first letter
        // to find the pin count.
        out.AttachPattern(("P" + std::string(name)).c_str(), count);
        return true;
    }
    bool HasPattern(int32_t, const char* name) override {
        // The first letter is checked before the rest is looked up, so an empty name never gets as
        // far as name + 1.
        return name[0] == 'P' && pins_.count(name + 1) > 0;
    }
    bool ReadPattern(int32_t, const char* name, Pattern& out) override {
        out.EnsureCurrentGraphics();
        for (int16_t n = 1; n <= pins_.at(name + 1); ++n) {
            out.AddPad(new PadVia(ObjKind::kPad, static_cast<uint16_t>(padStyle_),
                                  AppPoint(Mil(100) * (n - 1), 0), n));
        }
        Line* line = Line::LineFromCoords(0, Mil(50), Mil(100), Mil(50), Mil(10), 0);
        // The item that a board without layer 40 has to drop with a warning.
        line->SetLayer(40);
        out.AddItem(line);
        out.SetRefDesAttr("U?");
        out.SetValueAttr("VAL");
        // Shown here while the replacement test hides it on the old component, so a hidden one
        // afterwards can only have come from there.
        out.GetAttrById(Pattern::Attr14528)->SetVisibility(1);
        out.UpdateBounds();
        return true;
    }

private:
    std::map<std::string, int32_t> pins_;
    int16_t padStyle_;
    ComponentLibraries* previous_;
};

int32_t NetOfPin(const DrawObj* component, const char* pin) {
    const PadVia* pad = static_cast<const Pattern*>(component)->FindPadByPinDes(pin);
    // -1 means the pattern has no such pin, while 0 means its pad is in no net.
    return pad != nullptr ? pad->GetNetIndex() : -1;
}

// The new pattern takes the old one's place, designator, fixed state, the showing of its
// designator, type and value, and its connections pin by pin; items on layers the board lacks
// are dropped with warning 5560; undo brings the old component back into its nets.
TEST_F(PcbEcMgrTest, AReplacedComponentKeepsPlaceNetsAndStateAndUndoBringsTheOldOneBack) {
    // Must stay in scope during the replacement, which reads the new component from it.
    Library library({{"TRIPLE", 3}}, *padStyle);
    Pattern* old = PlaceAt("U1", DefineWithPins("DUAL", 2), At(0), {AppPoint(), AppPoint(Mil(100), 0)});
    PcbNet& n1 = nettest::NetBoard::AddNet("N1");
    PcbNet& n2 = nettest::NetBoard::AddNet("N2");
    ASSERT_TRUE(n1.AddNode(old->GetPadAt(0)));
    ASSERT_TRUE(n2.AddNode(old->GetPadAt(1)));
    old->GetAttrById(Pattern::Attr14528)->SetVisibility(0);
    // Set on the old component only; the library pattern is not fixed, so the state found later
    // was carried over.
    old->SetFixed(1);

    ASSERT_TRUE(eco.ApplyCompReplace("U1", "DUAL", "TRIPLE"));
    auto* now = static_cast<Pattern*>(Mgr().FindComponent("U1"));
    ASSERT_NE(now, nullptr);
    // The replacement is a new object, not the old one with changed pads.
    ASSERT_NE(now, old);
    EXPECT_EQ(now->GetPadCount(), 3);
    EXPECT_EQ(now->GetOrigin(), At(0));
    EXPECT_EQ(now->GetPadAt(1)->location, At(Mil(100)));
    EXPECT_EQ(now->GetCompTypeAttr(), "TRIPLE");
    EXPECT_EQ(now->GetAttrById(Pattern::Attr14528)->GetVisibility(), 0);
    EXPECT_EQ(now->GetFixed(), DrawObj::kFixed);
    EXPECT_EQ(NetOfPin(now, "A1"), n1.GetIndex());
    EXPECT_EQ(NetOfPin(now, "A2"), n2.GetIndex());
    // The old component had only two pins, so the third has no connection to take over.
    EXPECT_EQ(NetOfPin(now, "A3"), 0);
    // The old pads leave their nets, or each net would hold both the old and the new pad.
    EXPECT_EQ(old->GetPadAt(0)->GetNetIndex(), 0);
    EXPECT_EQ(Layers().GetLayer(40), nullptr);
    for (const DrawObj* item : now->Items()) {
        EXPECT_NE(item->GetLayer(), 40);
    }
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().caption.find("5560"), std::string::npos);

    // One undo step takes back the whole replacement. The old pattern was kept for it, which is
    // why the pointer is still valid.
    Mgr().GetUndoMgr().Undo();
    EXPECT_EQ(Mgr().FindComponent("U1"), old);
    EXPECT_EQ(old->GetPadAt(0)->GetNetIndex(), n1.GetIndex());
    EXPECT_EQ(old->GetPadAt(1)->GetNetIndex(), n2.GetIndex());
    // One node means that the new component's pad has left the net again.
    EXPECT_EQ(n1.GetNodeCount(), 1);
}

// Refusals leave the board as it was; the old name is only required to be given.
TEST_F(PcbEcMgrTest, AReplacementNeedsTheComponentAndTheNewPatternButNotAMatchingOldName) {
    Library library({{"TRIPLE", 3}}, *padStyle);
    Pattern* old = PlaceAt("U1", DefineWithPins("DUAL", 2), At(0), {AppPoint(), AppPoint(Mil(100), 0)});
    PcbNet& n1 = nettest::NetBoard::AddNet("N1");
    ASSERT_TRUE(n1.AddNode(old->GetPadAt(0)));
    struct Case {
        const char* what;
        const char* refDes;
        const char* newName;
        size_t boxes;
    };
    // A missing component is refused silently, while a name the library lacks raises one message
    // box.
    const Case refused[] = {
        {"no such component", "U9", "TRIPLE", 0},
        {"no such library component", "U1", "NOPE", 1},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // Boxes add up over the cases, so each case looks at the difference.
        const size_t before = boxes.Count();
        EXPECT_FALSE(eco.ApplyCompReplace(c.refDes, "DUAL", c.newName));
        EXPECT_EQ(boxes.Count() - before, c.boxes);
        EXPECT_EQ(Mgr().FindComponent("U1"), old);
        EXPECT_EQ(old->GetPadAt(0)->GetNetIndex(), n1.GetIndex());
    }
    {
        // The missing old name raises an assertion in addition to the refusal; the recorder
        // catches it for this block only.
        test::AssertRecorder missing;
        EXPECT_FALSE(eco.ApplyCompReplace("U1", nullptr, "TRIPLE"));
        EXPECT_TRUE(missing.Raised("Pcb/PcbEcMgr"));
    }
    EXPECT_EQ(Mgr().FindComponent("U1"), old);

    // U1 is of type DUAL, not RES, and is replaced all the same.
    EXPECT_TRUE(eco.ApplyCompReplace("U1", "RES", "TRIPLE"));
    EXPECT_NE(Mgr().FindComponent("U1"), old);
    EXPECT_EQ(NetOfPin(Mgr().FindComponent("U1"), "A1"), n1.GetIndex());
}

// Centred on 0, 0, so Square(1010) reaches 505 to each side and a placed offset is the centre.
AppRect Square(int32_t size) {
    return AppRect(AppRect::kCorners, -size / 2, -size / 2, size / 2, size / 2);
}

// Rounds coordinates from 0 upwards to the nearest 100: 549 becomes 500 and 550 becomes 600.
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
    // Snapping alone could give 500, which puts the left edge at -5; being a multiple of 100, x
    // has to be at least 600.
    EXPECT_GT(first.x - 505, 0);  // the left edge strictly inside
    AppPoint second;
    ASSERT_TRUE(rows.Place(Square(1010), area, 100, SnapTo100, second));
    EXPECT_EQ(second.x, first.x);
    // Two squares of 1010 in height need their centres at least that far apart.
    EXPECT_GE(second.y - 505, first.y + 505);  // above the first
    // The cursor stays at the left edge of the area; only its height moves on.
    EXPECT_EQ(rows.GetCursor().x, 0);

    const AppPoint before = rows.GetCursor();
    AppPoint none;
    // A component larger than the area is refused without using up a row, so smaller ones can
    // still follow.
    EXPECT_FALSE(rows.Place(Square(20000), area, 100, SnapTo100, none));
    EXPECT_EQ(rows.GetCursor(), before);
}

// The placement used to live for the whole program: after rows on a large board a small one
// refused every addition.
TEST(EcoPlacementTest, ASmallerBoardAfterALargerOneStartsAtItsOwnCorner) {
    PcbEcoMgr large;
    AppPoint offset;
    // Ten rows of 1010 reach higher than 10000, far above the top of the small area below.
    for (int32_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(large.GetPlacement().Place(Square(1010), AppRect(AppRect::kCorners, 0, 0, 50000, 50000),
                                               100, SnapTo100, offset));
    }
    // Each manager has a placement of its own, so this one starts at the corner of its area.
    PcbEcoMgr small;
    EXPECT_TRUE(small.GetPlacement().Place(Square(1010), AppRect(AppRect::kCorners, 0, 0, 3000, 3000),
                                           100, SnapTo100, offset));
}

}  // namespace
