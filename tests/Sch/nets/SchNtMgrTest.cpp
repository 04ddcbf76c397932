// The schematic netlist manager: ids and names, components and placed symbols, the filing of
// objects with their nets derived, merges and renames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "Sch/netdialogs/MergeNetDlg.h"
#include "Sch/nets/SchNetMgrHooks.h"
#include "Sch/objects/SchPort.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/ObjectEvents.h"
#include "cmn/database/Observer.h"
#include "cmn/database/ObserverMgr.h"
#include "etc/CmpPin.h"
#include "tests/Sch/nets/SchNetsFixture.h"

namespace schnets {
namespace {

using Ids = NetsTest;

// Ids are handed out from the lowest free number: three components take 1, 2 and 3, so the next is
// 4, and removing id 2 makes 2 the next again. The two refused adds must leave the count and both
// lookups as they were.
TEST_F(Ids, ComponentIdsReuseTheLowestHoleAndRefuseIdZeroOrATakenReference) {
    for (const char* ref : {"R1", "R2", "R3"}) {
        auto* c = new CmpInst();
        c->SetIndex(static_cast<int16_t>(mgr->FindFreeComponentId()));
        c->SetName(ref);
        ASSERT_TRUE(mgr->AddComponent(c, false, false, nullptr, false));
    }
    EXPECT_EQ(mgr->FindFreeComponentId(), 4);
    CmpInst* second = mgr->FindComponentById(2);
    // Removal only takes the component out of the manager; the caller then owns it and deletes it.
    ASSERT_TRUE(mgr->RemoveComponent(second));
    delete second;
    EXPECT_EQ(mgr->FindFreeComponentId(), 2);
    EXPECT_EQ(mgr->CountComponents(), 2);

    // A refused add leaves the component with the caller, so both rejects sit in unique_ptrs. This
    // one never gets an index and so tests id 0; the other has a free id, 7, but a reference
    // already in use.
    auto zero = std::make_unique<CmpInst>();
    zero->SetName("R9");
    auto taken = std::make_unique<CmpInst>();
    taken->SetIndex(7);
    taken->SetName("R1");
    {
        test::AssertRecorder asserts;
        EXPECT_FALSE(mgr->AddComponent(zero.get(), false, false, nullptr, false));
    }
    EXPECT_FALSE(mgr->AddComponent(taken.get(), false, false, nullptr, false));
    EXPECT_EQ(mgr->CountComponents(), 2);
    EXPECT_EQ(mgr->FindComponentByName("R9"), nullptr);
    EXPECT_EQ(mgr->FindComponentById(7), nullptr);
}

// The order of removal must not matter. With 1 to 4 taken and 3 and 2 removed, the free ids come
// as 2, 3 and then 5, because 4 is still in use.
TEST_F(Ids, BusNetIdsReuseTheLowestHoleAfterRemovalsAndAClear) {
    for (int32_t n = 1; n <= 4; ++n) {
        ASSERT_EQ(mgr->FindFreeBusNetId(), n);
        ASSERT_NE(mgr->CreateDefaultBusNet(), nullptr);
    }
    // Holes at 3 then 2: the lowest comes first, then the higher one, then the end.
    for (int32_t id : {3, 2}) {
        delete mgr->RemoveBusNetById(id);
    }
    EXPECT_EQ(mgr->FindFreeBusNetId(), 2);
    ASSERT_NE(mgr->CreateDefaultBusNet(), nullptr);
    EXPECT_EQ(mgr->FindFreeBusNetId(), 3);
    ASSERT_NE(mgr->CreateDefaultBusNet(), nullptr);
    EXPECT_EQ(mgr->FindFreeBusNetId(), 5);
    // Clearing drops the bus nets still filed, so the search for a free id starts again at 1.
    ASSERT_TRUE(mgr->Clear(false));
    EXPECT_EQ(mgr->FindFreeBusNetId(), 1);
}

// A hidden pin has no drawn symbol, so filing the component itself has to put it on the net that
// its pin name gives. The net is created on the way, since nothing else in this test makes VCC.
TEST_F(Ids, HiddenPowerPinsJoinTheirNetsAsPlaceholders) {
    auto* c = new CmpInst();
    c->SetIndex(static_cast<int16_t>(mgr->FindFreeComponentId()));
    c->SetName("U1");
    auto* hidden = new CmpPin();
    hidden->SetDesignator("14");
    hidden->SetPinName("VCC");
    hidden->SetPartNumber(0);
    hidden->SetPinType(10);
    c->AddPin(hidden);
    // The second argument is true here, while the tests that file plain components pass false;
    // this is the call that joins the hidden pin to VCC.
    ASSERT_TRUE(mgr->AddComponent(c, true, false, nullptr, false));
    SchNet* vcc = static_cast<SchNet*>(mgr->FindNet("VCC"));
    ASSERT_NE(vcc, nullptr);
    EXPECT_EQ(vcc->GetNodeCount(), 1);
    // For a hidden pin symbolPinNumber carries the index of the net it joined, and removing the
    // component sets it back to 0.
    EXPECT_EQ(hidden->symbolPinNumber, vcc->GetIndex());
    EXPECT_TRUE(vcc->IsPowerNet());
    ASSERT_TRUE(mgr->RemoveComponent(c));
    // The net outlives its last node: it is empty but still filed, so the pointer taken earlier
    // can still be read.
    EXPECT_EQ(vcc->GetNodeCount(), 0);
    EXPECT_EQ(hidden->symbolPinNumber, 0);
    delete c;
}

// Asking for a unique bus name reserves nothing, so two calls in a row give the same answer. Only
// a filed net of that name moves the next answer on to BUS00001.
TEST_F(Ids, NamesBusNetsAndLooksUpByTheRightCase) {
    EXPECT_EQ(mgr->MakeUniqueBusName(), "BUS00000");
    EXPECT_EQ(mgr->MakeUniqueBusName(), "BUS00000");
    BusNet* made = mgr->CreateDefaultBusNet();
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetNameText(), "BUS00000");
    EXPECT_EQ(mgr->MakeUniqueBusName(), "BUS00001");
    EXPECT_EQ(mgr->FindBusNetByName("bus00000"), made);

    // Bus nets are found whatever the case of the name, but component references must match
    // exactly: "U1" is found and "u1" is not.
    b.Resistor("U1", Mil(1000, 1000));
    EXPECT_NE(mgr->FindComponentByName("U1"), nullptr);
    EXPECT_EQ(mgr->FindComponentByName("u1"), nullptr);
}

// A bare reference answers the first part that is still placed: gate[0], then gate[1] once gate[0]
// is gone. A suffix picks one part, and ":B" and ":2" both mean the second. R5 shows that a
// component without parts is found by its plain name.
TEST_F(Ids, FindSymbolTriesEachPartInNumberThenLetterForm) {
    std::vector<Symbol*> gate = b.Gate("U3", Mil(1000, 3000));
    ASSERT_EQ(gate.size(), 4u);
    EXPECT_EQ(mgr->FindSymbol("U3"), gate[0]);
    ASSERT_TRUE(mgr->RemoveObject(gate[0], false, 1, 0, false));
    delete gate[0];
    EXPECT_EQ(mgr->FindSymbol("U3"), gate[1]);
    EXPECT_EQ(mgr->FindSymbol("U3:B"), gate[1]);
    EXPECT_EQ(mgr->FindSymbol("U3:2"), gate[1]);
    b.Resistor("R5", Mil(1000, 6000));
    EXPECT_NE(mgr->FindSymbol("R5"), nullptr);
}

// A pin whose number the component lacks is passed over: the pins after it are still found by
// their designators, in any case.
TEST_F(Ids, APinWithoutALibraryPinDoesNotHideThePinsAfterIt) {
    Symbol* r = b.Resistor("R6", Mil(1000, 6000));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->Pins().size(), 2u);
    // The resistor has two pins, so number 9 matches no component pin and GetComponentPin gives
    // null. The search has to step over that null to reach the second pin.
    r->Pins()[0]->SetPinNumber(9);
    ASSERT_EQ(r->Pins()[0]->GetComponentPin(), nullptr);
    const std::string designator = r->Pins()[1]->GetComponentPin()->GetDesignator();
    EXPECT_EQ(r->FindPinByDesignator(designator.c_str()), r->Pins()[1]);
    // The 9 is only the number on the symbol's pin. Designators are read from the component's pin,
    // which is missing here, so searching for "9" finds nothing.
    EXPECT_EQ(r->FindPinByDesignator("9"), nullptr);
}

// Components filed in no order of their ids: each answers its own symbols in the order the
// component table walks them, an id without symbols answers none, and a removal or a move to
// another component is seen.
TEST_F(Ids, SymbolsOfComponentFollowTheirComponentsThroughChanges) {
    // The yardstick for this test: a plain scan of the whole component table that keeps the
    // symbols of one id. Comparing vectors checks the order as well as the members.
    const auto walked = [&](int32_t id) {
        std::vector<Symbol*> symbols;
        mgr->ForEachComponent([&](DrawObj* obj) {
            if (auto* symbol = static_cast<Symbol*>(obj); symbol->GetComponentId() == id) {
                symbols.push_back(symbol);
            }
        });
        return symbols;
    };
    Symbol* r2 = b.Resistor("R2", Mil(1000, 1000));
    std::vector<Symbol*> gate = b.Gate("U3", Mil(1000, 3000));
    Symbol* r1 = b.Resistor("R1", Mil(1000, 6000));
    ASSERT_EQ(gate.size(), 4u);
    const int32_t gateId = gate[0]->GetComponentId();
    ASSERT_EQ(walked(gateId).size(), 4u);
    EXPECT_EQ(mgr->SymbolsOfComponent(gateId), walked(gateId));
    EXPECT_EQ(mgr->SymbolsOfComponent(r1->GetComponentId()), std::vector<Symbol*>{r1});
    EXPECT_EQ(mgr->SymbolsOfComponent(r2->GetComponentId()), std::vector<Symbol*>{r2});
    EXPECT_TRUE(mgr->SymbolsOfComponent(0).empty());
    // An id well past those in use must give an empty list, just as id 0 does.
    EXPECT_TRUE(mgr->SymbolsOfComponent(gateId + 100).empty());

    ASSERT_TRUE(mgr->RemoveObject(gate[1], false, 1, 0, false));
    delete gate[1];
    ASSERT_EQ(walked(gateId).size(), 3u);
    EXPECT_EQ(mgr->SymbolsOfComponent(gateId), walked(gateId));
    // The rename gives r1 the reference R2 and moves the other component aside. The ids are read
    // again from the symbols afterwards, so the checks hold whichever component changed its id.
    ASSERT_TRUE(mgr->ChangeRefDes(r1, "R2", false));
    EXPECT_EQ(mgr->SymbolsOfComponent(r1->GetComponentId()), std::vector<Symbol*>{r1});
    EXPECT_EQ(mgr->SymbolsOfComponent(r2->GetComponentId()), std::vector<Symbol*>{r2});
}

// Taking a reference that is in use does not fail: the previous holder gets a suffix, here R2_1,
// and keeps its symbol. R1 is then free, so nothing answers to it.
TEST_F(Ids, ChangeRefDesOntoAnotherComponentMovesThatOneAside) {
    Symbol* r1 = b.Resistor("R1", Mil(1000, 1000));
    b.Resistor("R2", Mil(1000, 2000));
    ASSERT_TRUE(mgr->ChangeRefDes(r1, "R2", false));
    EXPECT_EQ(mgr->FindComponentByName("R2")->GetIndex(), r1->GetComponentId());
    ASSERT_NE(mgr->FindComponentByName("R2_1"), nullptr);
    EXPECT_NE(mgr->FindSymbol("R2_1"), nullptr);
    EXPECT_EQ(mgr->FindSymbol("R2"), r1);
    EXPECT_EQ(mgr->FindSymbol("R1"), nullptr);
}

TEST_F(Ids, RenameRefusedAtTheWorkspaceBorderChangesNothing) {
    Symbol* r = b.Resistor("R1", Mil(1000, 1000));
    ASSERT_NE(r, nullptr);
    // Moved so that its box touches the workspace's left edge.
    const AppRect area = GetSchSheetHooks().DrawingArea();
    // The symbol is taken out before it is moved, because the sheet index files objects by their
    // bounds. Moving it while filed would leave it under its old place.
    ASSERT_TRUE(mgr->ExtractObject(r, 0, 1, 0));
    // The shift is the gap between the two left edges, so it is negative when the symbol lies to
    // the right of the border. With an edge at 0 and a box starting at 500 it moves by -500.
    r->Translate(AppPoint(area.left - r->GetBounds().left, 0), 0);
    r->UpdateBounds();
    ASSERT_EQ(r->GetBounds().left, area.left);
    ASSERT_TRUE(mgr->InsertObject(r));
    CmpInst* c = mgr->FindComponentByName("R1");
    EXPECT_FALSE(mgr->RenameComponent(c, "R100", false));
    // The refusal must leave both lookups alone, so the component and its symbol still answer to
    // R1.
    EXPECT_EQ(mgr->FindComponentByName("R1"), c);
    EXPECT_EQ(mgr->FindSymbol("R1"), r);
}

// The index refuses changes while it is walked: a rename that meets the refusal keeps the
// symbol in its sheet and in the symbol table.
TEST_F(Ids, RenameMeetingAnOpenWalkLeavesTheSymbolFiled) {
    Symbol* r = b.Resistor("R1", Mil(1000, 1000));
    Locator* index = SchNetMgr::SheetIndex(1);
    LocIter walk(index);
    // Starting the walk is what locks the index; it stays locked until Reset.
    ASSERT_NE(walk.StartAll(), nullptr);
    // The probe shows that the index really refuses inserts at this moment. Without it, a rename
    // that failed for some other reason would pass the test as well.
    auto probe = std::make_unique<Junction>(Mil(5000, 5000));
    probe->SetLayer(1);
    probe->UpdateBounds();
    {
        test::AssertRecorder asserts;
        EXPECT_FALSE(index->Insert(probe.get()));
        EXPECT_FALSE(mgr->RenameComponent(mgr->FindComponentByName("R1"), "R7", false));
    }
    // The walk has to be closed first, or the index would refuse the remove and insert below too.
    walk.Reset();
    EXPECT_NE(mgr->FindComponent(r->GetNameString().c_str()), nullptr);
    // Remove succeeds only if the failed rename left the symbol in the sheet index, and the insert
    // then puts it back.
    EXPECT_TRUE(index->Remove(r));
    EXPECT_TRUE(index->Insert(r));
}

using Filing = NetsTest;

// The edge cases of deriving a wire's net from what it touches, one row each.
TEST_F(Filing, WireDerivationPicksTheSurvivingNet) {
    // A pin of a default net to a wire of a user-named net: the user's name survives.
    Symbol* r = b.Resistor("R1", Mil(1000, 1000));
    // The wire starts on a pin that has no net yet, so both end up on a new net with a default
    // name.
    b.WireFrom(SchSheetBuilder::End(r, 1), Mil(500, 1000));
    const int32_t pinNet = r->Pins()[0]->GetNetIndex();
    ASSERT_NE(pinNet, 0);
    EXPECT_TRUE(Net(pinNet)->HasDefaultName());
    Wire* vcc = NamedWire("VCC", Mil(500, 2000), Mil(200, 2000));
    // The bridge runs from the end of the default net's wire at (500, 1000) to the end of the VCC
    // wire at (500, 2000), so it touches one net of each sort.
    Wire* bridge = b.WireFrom(Mil(500, 1000), Mil(500, 2000));
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(NameOf(bridge->GetNetIndex()), "VCC");
    // The pin does not touch the bridge itself, so finding it on VCC shows that the whole default
    // net was merged, not just the wires that meet.
    EXPECT_EQ(r->Pins()[0]->GetNetIndex(), vcc->GetNetIndex());

    // Two user-named nets, not interactive: the lower id survives.
    Wire* a = NamedWire("ALPHA", Mil(3000, 1000), Mil(3000, 1500));
    Wire* z = NamedWire("ZETA", Mil(3500, 1000), Mil(3500, 1500));
    Wire* join = b.WireFrom(Mil(3000, 1500), Mil(3500, 1500));
    ASSERT_NE(join, nullptr);
    // The expected id is worked out with min, so the test does not depend on which of the two
    // names was given the lower id.
    EXPECT_EQ(join->GetNetIndex(), std::min(a->GetNetIndex(), z->GetNetIndex()));
    EXPECT_EQ(a->GetNetIndex(), z->GetNetIndex());
}

// Between default nets the higher id survives, the reverse of the rule for two user-named nets.
// The two nets created in between stay without objects and only widen the gap.
TEST_F(Filing, TheHighestDefaultNetWins) {
    const int32_t two = mgr->CreateDefaultNet()->GetIndex();
    mgr->CreateDefaultNet();
    mgr->CreateDefaultNet();
    const int32_t five = mgr->CreateDefaultNet()->GetIndex();
    ASSERT_LT(two, five);
    Wire* w2 = Wire::WireFromPoints(ObjKind::kWire, Mil(0, 0), Mil(0, 500), 0, 0);
    Wire* w5 = Wire::WireFromPoints(ObjKind::kWire, Mil(1000, 0), Mil(1000, 500), 0, 0);
    for (auto [w, id] : {std::pair{w2, two}, std::pair{w5, five}}) {
        w->SetLayer(1);
        w->SetNetIndex(id);
        w->UpdateBounds();
        // InsertObject files each wire under the net already set on it and derives nothing, which
        // is how the two wires come to sit on chosen nets.
        ASSERT_TRUE(mgr->InsertObject(w));
    }
    Wire* join = b.WireFrom(Mil(0, 500), Mil(1000, 500));
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->GetNetIndex(), five);
    EXPECT_EQ(w2->GetNetIndex(), five);
    // The emptied net stays until a pass removes it.
    ASSERT_NE(Net(two), nullptr);
    EXPECT_TRUE(Net(two)->IsEmpty());
    mgr->ValidateAll();
    EXPECT_EQ(Net(two), nullptr);
}

TEST_F(Filing, InteractiveChoiceAsksAndCancelFilesNothing) {
    Wire* a = NamedWire("ALPHA", Mil(0, 0), Mil(0, 500));
    Wire* z = NamedWire("ZETA", Mil(500, 0), Mil(500, 500));
    auto* join = Wire::WireFromPoints(ObjKind::kWire, Mil(0, 500), Mil(500, 500), 0, 0);
    join->SetLayer(1);
    join->UpdateBounds();
    // The answer is queued before the add, because the dialog opens inside AddObject.
    dialogs.Answer(MergeNetDlg::kTemplateId, plat::kIdCancel);
    EXPECT_FALSE(mgr->AddObject(join, true, true));
    EXPECT_EQ(mgr->lastError, SchNetMgr::kErrorCancelled);
    EXPECT_EQ(dialogs.Count(), 1u);
    EXPECT_NE(a->GetNetIndex(), z->GetNetIndex());
    // After a cancel the wire has no net, the two named nets are still apart and the sheet index
    // does not hold the wire. The caller still owns it and deletes it below.
    EXPECT_EQ(join->GetNetIndex(), 0);
    LocIter it(SchNetMgr::SheetIndex(1));
    for (DrawObj* o = it.StartAll(); o != nullptr; o = it.Next()) {
        EXPECT_NE(o, join);
    }
    delete join;
}

TEST_F(Filing, ZeroLengthWiresAndBusesAreRefused) {
    b.SetFiling(false);
    struct Row {
        int32_t kind;
        AppPoint a;
        AppPoint z;
    };
    for (const Row& row : {Row{ObjKind::kWire, Mil(0, 0), Mil(0, 0)},
                           Row{ObjKind::kBus, Mil(0, 0), Mil(0, 0)}}) {
        std::unique_ptr<Wire> w(Wire::WireFromPoints(row.kind, row.a, row.z, 0, 0));
        w->SetLayer(1);
        w->UpdateBounds();
        // Both kinds are refused with the zero-length error itself, not the general refusal, and
        // ownership stays with the unique_ptr.
        EXPECT_FALSE(mgr->AddObject(w.get(), false, true));
        EXPECT_EQ(mgr->lastError, SchNetMgr::kErrorZeroLength);
    }
}

TEST_F(Filing, AWireEndSnappedOntoAPinEndConnectsWhatTheMovedWireTouches) {
    // The new wire starts on pin 1's line, 200 mil from its end, and leaves it to the right;
    // snapped to the pin's end it runs diagonally, through the end of SIG, which lies below
    // everything the wire touched where it was drawn.
    Symbol* r = b.Resistor("R1", Mil(1000, 1000), true);
    ASSERT_NE(r, nullptr);
    // The snapped wire runs from (1000, 1000) to (2000, 1200). Halfway along, at x = 1500, it is
    // at y = 1100, exactly the upper end of SIG. As drawn, at y = 1200 throughout, it would miss
    // SIG by 100 mil.
    Wire* sig = NamedWire("SIG", Mil(1500, 1100), Mil(1500, 500));
    ASSERT_NE(sig, nullptr);
    Wire* drawn = b.WireFrom(Mil(1000, 1200), Mil(2000, 1200));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->StartPoint(), Mil(1000, 1000));
    EXPECT_EQ(drawn->EndPoint(), Mil(2000, 1200));
    // SIG is found only if the net is derived from the wire's place after the snap, so the search
    // has to be made again once the end has moved.
    EXPECT_EQ(NameOf(drawn->GetNetIndex()), "SIG");
    EXPECT_EQ(r->Pins()[0]->GetNetIndex(), sig->GetNetIndex());
}

TEST_F(Filing, AResistorOnAWireOfItsNetCutsTheWireAtItsPins) {
    // The wire passes under both pins, at x = 1000 and 2000. The stretch between them would short
    // the resistor, so it goes, leaving 0 to 1000 and 2000 to 3000.
    ASSERT_NE(b.WireFrom(Mil(0, 1000), Mil(3000, 1000)), nullptr);
    Symbol* r = b.Resistor("R1", Mil(1000, 1000));
    ASSERT_NE(r, nullptr);
    // The two pieces end at the pins; each side keeps its pin.
    std::vector<std::pair<AppPoint, AppPoint>> wires;
    // The list of kinds ends with 0.
    const int32_t kinds[] = {ObjKind::kWire, 0};
    LocIter it(SchNetMgr::SheetIndex(1));
    for (DrawObj* o = it.StartAll(kinds); o != nullptr; o = it.Next()) {
        auto* w = static_cast<Wire*>(o);
        AppPoint s0 = w->StartPoint();
        AppPoint e0 = w->EndPoint();
        // The test does not care which way a piece runs or which one the index gives first. Each
        // is turned to start at its left end, and the pieces are then sorted by x.
        if (e0.x < s0.x) {
            std::swap(s0, e0);
        }
        wires.emplace_back(s0, e0);
    }
    std::sort(wires.begin(), wires.end(), [](const auto& l, const auto& r2) { return l.first.x < r2.first.x; });
    ASSERT_EQ(wires.size(), 2u);
    EXPECT_EQ(wires[0], std::make_pair(Mil(0, 1000), Mil(1000, 1000)));
    EXPECT_EQ(wires[1], std::make_pair(Mil(2000, 1000), Mil(3000, 1000)));
    EXPECT_NE(r->Pins()[0]->GetNetIndex(), 0);
    EXPECT_NE(r->Pins()[1]->GetNetIndex(), 0);
}

// The name decides here, not the id: DATA is filed after the first bus has its default net, so it
// has the higher id and still survives.
TEST_F(Filing, ANewBusTouchingTwoBusNetsKeepsTheNamedOne) {
    Wire* first = b.Bus(Mil(0, 0), Mil(0, 1000));
    ASSERT_NE(first, nullptr);
    BusNet* data = new BusNet(mgr->FindFreeBusNetId());
    data->SetName("DATA");
    ASSERT_TRUE(mgr->AddBusNet(data));
    Wire* second = b.Bus(Mil(1000, 0), Mil(1000, 1000), data->GetIndex());
    ASSERT_NE(second, nullptr);
    Wire* join = b.Bus(Mil(0, 1000), Mil(1000, 1000));
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->GetNetIndex(), data->GetIndex());
    EXPECT_EQ(first->GetNetIndex(), data->GetIndex());
    // The default bus net that lost is gone at once, whereas an emptied wire net stays until a
    // validation pass.
    EXPECT_EQ(mgr->FindBusNetByName("BUS00000"), nullptr);
}

// A power pin dropped on a power net of another name asks first (message 5534).
TEST_F(Filing, APowerPinOnAnotherPowerNetAsksBeforeJoining) {
    for (const plat::MessageAnswer answer : {plat::MessageAnswer::No, plat::MessageAnswer::Yes}) {
        SCOPED_TRACE(answer == plat::MessageAnswer::Yes ? "yes" : "no");
        // The two rounds are drawn 2000 mil apart, so that what the first leaves on the sheet does
        // not touch the second.
        const int32_t y = answer == plat::MessageAnswer::Yes ? 2000 : 0;
        const int32_t vcc = IdOf("VCC");
        ASSERT_NE(b.Port(vcc, 1, Mil(3000, y)), nullptr);
        Wire* w = NamedWire("VCC", Mil(0, y), Mil(1000, y));
        // With filing off the builder only makes the symbol. It is then filed by the interactive
        // AddObject below, which is where the question is asked.
        b.SetFiling(false);
        Symbol* gnd = b.Power("GND", Mil(1000, y));
        b.SetFiling(true);
        // The box count is cleared in each round, so exactly one question is expected every time.
        boxes.Clear();
        boxes.Queue(answer);
        ASSERT_TRUE(mgr->AddObject(gnd, true, true));
        EXPECT_EQ(boxes.Count(), 1u);
        const int32_t pinNet = gnd->Pins()[0]->GetNetIndex();
        if (answer == plat::MessageAnswer::No) {
            // Answering No still files the symbol, but its pin stays without a net and the wire
            // keeps VCC.
            EXPECT_EQ(pinNet, 0);
            EXPECT_EQ(w->GetNetIndex(), vcc);
        } else {
            EXPECT_EQ(NameOf(pinNet), "GND");
            // Only the piece of VCC at the pin moved; its port keeps VCC.
            EXPECT_EQ(CountKind(pinNet, ObjKind::kWire), 1);
            // Yes is the second round, so VCC holds one port from each round, two in all.
            EXPECT_EQ(Net(vcc)->Ports().size(), 2u);
        }
    }
}

TEST_F(Filing, ReadObjectsMustNameExistingNets) {
    std::unique_ptr<Wire> w(Wire::WireFromPoints(ObjKind::kWire, Mil(0, 0), Mil(0, 500), 0, 0));
    w->SetLayer(1);
    // Inserting trusts the net index on the object, so an index that names no net must be refused;
    // 77 is not in use, and neither is bus net 3 below.
    w->SetNetIndex(77);
    w->UpdateBounds();
    EXPECT_FALSE(mgr->InsertObject(w.get()));
    EXPECT_EQ(mgr->lastError, SchNetMgr::kErrorRefused);
    std::unique_ptr<Wire> bus(Wire::WireFromPoints(ObjKind::kBus, Mil(0, 0), Mil(0, 500), 0, 0));
    bus->SetLayer(1);
    bus->SetNetIndex(3);
    bus->UpdateBounds();
    EXPECT_FALSE(mgr->InsertObject(bus.get()));
}

// Counts what the design's observers are told.
class Seen : public Observer {
public:
    void OnObjectAdded(MorvelObj*) override { ++added; }
    void OnObjectDeleted(MorvelObj*) override { ++deleted; }
    void OnNetRename(const AString&, const AString&) override { ++renames; }
    void OnNetMerge(const AString&, const AString&) override { ++merges; }
    int added = 0;
    int deleted = 0;
    int renames = 0;
    int merges = 0;
};

// Observing the current design for a scope; the counts as delivered.
class Watch {
public:
    Watch() : observers_(CurrentDesign->GetObserverMgr()) { observers_->AddObserver(&seen); }
    // The manager keeps a pointer to seen, so it has to be taken off before this object goes.
    ~Watch() { observers_->RemoveObserver(&seen); }
    const Seen& Counts() {
        // Events wait in a queue until they are flushed, so reading the counts without this would
        // miss the latest ones.
        observers_->Flush();
        return seen;
    }

private:
    ObserverMgr* observers_;
    Seen seen;
};

// The wire is filed while the observer listens, yet only one addition is counted: symbols raise
// object events and wires do not.
TEST_F(Filing, SymbolsAndPortsRaiseObjectEvents) {
    Watch watch;
    Symbol* r = b.Resistor("R1", Mil(1000, 1000));
    b.WireFrom(Mil(0, 0), Mil(0, 500));
    ASSERT_TRUE(mgr->RemoveObject(r, false, 1, 0, false));
    EXPECT_EQ(watch.Counts().added, 1);
    EXPECT_EQ(watch.Counts().deleted, 1);
    delete r;
}

TEST_F(Filing, AnObjectFiledWithNotificationsOffIsSeenByNoObserver) {
    Watch watch;
    CurrentDesign->SetObserversEnabled(false);
    b.Resistor("R1", Mil(1000, 1000));
    // The queue itself is empty, so the event was never recorded. Had it only been held back,
    // turning notifications on again would deliver it and the count below would be 1.
    EXPECT_EQ(CurrentDesign->GetObserverMgr()->GetPendingCount(), 0u);
    CurrentDesign->SetObserversEnabled(true);
    EXPECT_EQ(watch.Counts().added, 0);
}

using Merges = NetsTest;

TEST_F(Merges, RenamesAndMergesRecordWhatTheyDid) {
    NamedWire("GND", Mil(0, 0), Mil(0, 500));
    const int32_t gnd = IdOf("GND");
    Watch watch;
    // A rename that differs only in case succeeds but changes nothing, so the net stays "GND".
    // Merging a net with itself is likewise a success without effect, and neither is reported to
    // observers.
    EXPECT_TRUE(mgr->RenameNet(false, "GND", "gnd"));
    EXPECT_EQ(NameOf(gnd), "GND");
    EXPECT_TRUE(mgr->MergeNets(gnd, gnd));
    EXPECT_EQ(watch.Counts().renames + watch.Counts().merges, 0);

    // To a new name: one rename, the net class carried over.
    NamedWire("SIG", Mil(1000, 0), Mil(1000, 500));
    Net(IdOf("SIG"))->SetClassIndex(3);
    ASSERT_TRUE(mgr->RenameNet(false, "SIG", "DATA0"));
    EXPECT_EQ(mgr->FindNet("SIG"), nullptr);
    ASSERT_NE(mgr->FindNet("DATA0"), nullptr);
    EXPECT_EQ(CountKind(IdOf("DATA0"), ObjKind::kWire), 1);
    EXPECT_EQ(Net(IdOf("DATA0"))->GetClassIndex(), 3);
    EXPECT_EQ(watch.Counts().renames, 1);
    EXPECT_EQ(watch.Counts().merges, 0);

    // Onto an existing net: a merge.
    ASSERT_TRUE(mgr->RenameNet(false, "DATA0", "GND"));
    EXPECT_EQ(mgr->FindNet("DATA0"), nullptr);
    EXPECT_EQ(CountKind(gnd, ObjKind::kWire), 2);
    EXPECT_EQ(watch.Counts().renames, 1);
    EXPECT_EQ(watch.Counts().merges, 1);
}

// The flag is set by hand to stand for a conflict met earlier. Both kinds of pass clear it, but
// only the full one shows a box, so the count stays at 1 to the end.
TEST_F(Merges, AConflictIsShownOnceByAFullPassAndClearedSilentlyByADirtyOne) {
    mgr->conflictSeen = true;
    mgr->ValidateAll();
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_FALSE(mgr->conflictSeen);
    mgr->ValidateAll();
    EXPECT_EQ(boxes.Count(), 1u);
    mgr->conflictSeen = true;
    mgr->ValidateDirty();
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_FALSE(mgr->conflictSeen);
}

// A re-filing that the manager refuses puts the object back where it was.
TEST_F(Merges, ARefusedRefilingKeepsTheObjectInTheDesign) {
    Wire* good = NamedWire("A", Mil(0, 0), Mil(0, 500));
    Wire* bad = NamedWire("A", Mil(2000, 0), Mil(2000, 500));
    NamedWire("B", Mil(4000, 0), Mil(4000, 500));
    // A wire gone to a point refuses to be filed again.
    bad->SetPoints(Mil(2000, 0), Mil(2000, 0), 0);
    const int32_t a = IdOf("A");
    {
        test::AssertRecorder asserts;
        EXPECT_FALSE(mgr->MergeNets(a, IdOf("B")));
    }
    EXPECT_EQ(bad->GetNetIndex(), a);
    // The sum over both nets must still be 3: however far the merge got before the refusal, no
    // wire may be lost.
    EXPECT_EQ(CountKind(a, ObjKind::kWire) + CountKind(IdOf("B"), ObjKind::kWire), 3);
    bool indexed = false;
    {
        // The wire was changed while filed: the walk meets it under its old cell and says so.
        test::AssertRecorder walkAsserts;
        LocIter it(SchNetMgr::SheetIndex(1));
        for (DrawObj* o = it.StartAll(); o != nullptr; o = it.Next()) {
            indexed = indexed || o == bad;
        }
    }
    EXPECT_TRUE(indexed);
    (void)good;
}

TEST_F(Merges, ABatchIsOneUndoStep) {
    NamedWire("A", Mil(0, 0), Mil(0, 500));
    NamedWire("B", Mil(1000, 0), Mil(1000, 500));
    const int32_t a = IdOf("A");
    const int32_t bId = IdOf("B");
    ASSERT_TRUE(mgr->BeginBatch());
    // The serial is read after the batch opens, because objects filed inside it are stamped with
    // that number.
    const int32_t serial = mgr->GetEditSerial();
    Wire* join = b.WireFrom(Mil(0, 500), Mil(1000, 500));
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->addedInBatch, serial);
    ASSERT_TRUE(mgr->EndBatch(false));
    // The join merges B into A, so A has its own wire, B's wire and the join: 3.
    EXPECT_EQ(CountKind(a, ObjKind::kWire), 3);
    EXPECT_EQ(CountKind(bId, ObjKind::kWire), 0);
    // A single Undo takes back the join and the merge together, which gives each net its one wire
    // again.
    mgr->GetUndoMgr().Undo();
    EXPECT_EQ(CountKind(a, ObjKind::kWire), 1);
    EXPECT_EQ(CountKind(bId, ObjKind::kWire), 1);
}

TEST_F(Merges, TheSeamAnswersFromTheCurrentDesignsManager) {
    EXPECT_TRUE(SchNetlistHooksInstalled());
    const int32_t id = IdOf("NETX");
    ASSERT_NE(id, 0);
    EXPECT_EQ(GetSchNetlistHooks().FindNet(id), Net(id));
    std::string name;
    EXPECT_TRUE(GetSchNetlistHooks().GetNetName(id, name));
    EXPECT_EQ(name, "NETX");
}

// A net's index is a signed 16-bit number: once 1 to 32767 are taken, the next free slot is
// no index a net can carry, and every maker of nets refuses it instead of wrapping it round.
TEST_F(Merges, ANetIndexPastTheSignedRangeIsRefusedWhereNetsAreMade) {
    // The counter is 32 bits wide so that it can pass 32767 and end the loop; a 16-bit one could
    // never exceed the limit.
    for (int32_t id = mgr->FindFreeIndex(); id <= INT16_MAX; ++id) {
        auto* filler = new SchNet(static_cast<int16_t>(id));
        ASSERT_TRUE(filler->SetName(("F" + std::to_string(id)).c_str()));
        ASSERT_TRUE(mgr->Add(filler));
    }
    const int32_t next = GetSchNetlistHooks().FindFreeNetIndex();
    ASSERT_EQ(next, INT16_MAX + 1);
    // Cast to 16 bits, 32768 would become -32768, so the index has to be checked before a net is
    // made from it.
    EXPECT_EQ(GetSchNetlistHooks().AddNet(next, "WRAPPED"), nullptr);
    ASSERT_NE(s.design->ecoMgr, nullptr);
    // This path is given only a name and no index, so it has to notice by itself that no usable
    // one is left.
    EXPECT_FALSE(s.design->ecoMgr->ApplyNetAdd("ADDED"));
    for (const char* name : {"WRAPPED", "ADDED"}) {
        EXPECT_EQ(mgr->FindNet(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace schnets
