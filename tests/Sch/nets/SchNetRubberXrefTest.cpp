// What a net records when its members start to move (which wires follow which end, whole
// wires between two moving objects, stubs where a member leaves one that stays, nothing in
// drag mode 3), that the steps move the followers, and the cross references of sheet
// connectors.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/nets/SchRubberMgr.h"
#include "tests/support/SchRubberFollowers.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/text/MorvText.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/Sch/nets/NetFixture.h"
#include "tests/support/SchSheetBuilder.h"

namespace {

using test::SchSheetBuilder;
// Coordinates pass through unshifted, so Mil(1000, 1000) here is that very point in the sheet
// builder's mils.
AppPoint Mil(int32_t x, int32_t y) {
    return SchSheetBuilder::Mil(x, y);
}

// A selected copy of a moving object, as the select tool drags it.
std::unique_ptr<DrawObj> DragCopy(const DrawObj& obj) {
    // The clone belongs to the caller. Begin lets it go on returning, before a test steps or
    // cancels the move.
    std::unique_ptr<DrawObj> copy(obj.Clone());
    copy->SetSelected(true);
    return copy;
}

// Selection is what tells moving objects from staying ones. The pins are selected besides their
// symbol because a test starts the move from a pin, not from the symbol.
void SelectPins(Symbol& symbol) {
    symbol.SetSelected(true);
    for (Pin* pin : symbol.Pins()) {
        pin->SetSelected(true);
    }
}

class RubberTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(scene.mgr, nullptr);
        netId = SchSheetBuilder::NetId("N1");
        ASSERT_GT(netId, 0);
        // The edit mode is state shared by all lines, so it is reset before and after each test;
        // otherwise a mode set by the drag mode test would change what later tests record.
        Line::ResetEditMode();
    }
    // Filed as a reader files them: the nets are the test's own, not derived.
    template <class T>
    T* Insert(T* obj) {
        // A refused object is still returned, so a refusal shows as a failed expectation with the
        // manager's last error and not as a null result.
        EXPECT_TRUE(scene.mgr->InsertObject(obj)) << scene.mgr->lastError;
        return obj;
    }
    // A resistor whose pins both join the test's net.
    Symbol* Resistor(const char* ref, AppPoint end1) {
        Symbol* r = Insert(sheet.Resistor(ref, end1));
        // InsertObject derives no nets and the builder was given none for the symbol, so each pin
        // has to be added to the net by hand.
        SchNet* net = FindSchNet(netId);
        for (Pin* pin : r->Pins()) {
            EXPECT_TRUE(net->AddNode(pin));
        }
        return r;
    }
    // The 0 is the width. The wire already carries the net's id when it is filed, so it needs no
    // AddNode as the pins do.
    Wire* WireOfNet(AppPoint a, AppPoint b) { return Insert(sheet.WireFrom(a, b, 0, netId)); }
    void TearDown() override { Line::ResetEditMode(); }
    // The net's records, cancelled afterwards so the followers go.
    std::vector<test::RubberFollower> Begin(DrawObj& moving) {
        // The net is looked up through the moving object, which must therefore already be a member
        // of one. Without a net the result is empty and the caller's size check fails.
        SchNet* net = FindSchNet(moving.GetNetIndex());
        EXPECT_NE(net, nullptr);
        if (net == nullptr) {
            return {};
        }
        auto copy = DragCopy(moving);
        EXPECT_TRUE(net->BeginRubber(&moving, copy.get()));
        // The records are read from the manager that the net keeps while the move is under way, so
        // a test must look at the followers before it calls Cancel.
        return test::Followers(net->GetRubberMgr());
    }
    void Cancel(DrawObj& moving) {
        SchNet* net = FindSchNet(moving.GetNetIndex());
        ASSERT_NE(net, nullptr);
        EXPECT_TRUE(net->CancelRubber(&moving, 0, 0));
    }

    test::ScopedSchEnvironment environment;
    test::NetScene scene;
    SchSheetBuilder& sheet = scene.builder;
    int32_t netId = 0;
};

TEST_F(RubberTest, APinStartingAnUnselectedWireStretchesItsStart) {
    Symbol* r1 = Resistor("R1", Mil(1000, 1000));
    ASSERT_NE(r1, nullptr);
    // End counts from 1 and Pins() from 0, so end 2 belongs to Pins()[1]. It lies at (2000, 1000),
    // 1000 mil to the right of end 1.
    Wire* wire = WireOfNet(SchSheetBuilder::End(r1, 2), Mil(2500, 1000));
    ASSERT_NE(wire, nullptr);
    SelectPins(*r1);
    Pin* pin = r1->Pins()[1];
    auto records = Begin(*pin);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].source, wire);
    // The wire was drawn from the pin outwards, so its first end is the one that moves; nothing
    // moves at (2500, 1000).
    EXPECT_EQ(records[0].end, SchRubberMgr::kFirstEnd);
    EXPECT_TRUE(wire->IsRubberBand());

    // The follower's start follows the pin, its end stays; a cancel leaves the net as it was.
    SchNet* net = FindSchNet(pin->GetNetIndex());
    // Steps are given in database units, hence the factor kMil. A step of 0 and 100 mil takes the
    // start from (2000, 1000) to (2000, 1100).
    ASSERT_TRUE(net->MoveRubber(pin, 0, 100 * SchSheetBuilder::kMil));
    EXPECT_EQ(records[0].follower->StartPoint(), Mil(2000, 1100));
    EXPECT_EQ(records[0].follower->EndPoint(), Mil(2500, 1000));
    Cancel(*pin);
    EXPECT_EQ(net->GetRubberMgr(), nullptr);
    EXPECT_FALSE(wire->IsRubberBand());
}

TEST_F(RubberTest, AWireBetweenTwoMovingSymbolsMovesWhole) {
    Symbol* r1 = Resistor("R1", Mil(1000, 1000));
    Symbol* r2 = Resistor("R2", Mil(3000, 1000));
    ASSERT_TRUE(r1 != nullptr && r2 != nullptr);
    Wire* wire = WireOfNet(SchSheetBuilder::End(r1, 2), SchSheetBuilder::End(r2, 1));
    ASSERT_NE(wire, nullptr);
    SelectPins(*r1);
    SelectPins(*r2);
    Pin* pin = r1->Pins()[1];
    auto records = Begin(*pin);
    ASSERT_EQ(records.size(), 1u);
    // Both ends lie on selected pins, so neither stays behind and the wire is carried along
    // instead of stretched.
    EXPECT_EQ(records[0].end, SchRubberMgr::kWhole);
    // The wire is recorded once: the other symbol's pin finds it taken.
    auto again = Begin(*r2->Pins()[0]);
    // Both pins are on one net and share its records, so the count covers both calls: 1, where a
    // second record of the wire would make 2.
    EXPECT_EQ(again.size(), 1u);
    Cancel(*pin);
}

TEST_F(RubberTest, APinOnAnotherSymbolsPinStartsAStubOfTheDefaultWidth) {
    Symbol* r1 = Resistor("R1", Mil(1000, 1000));
    // End 1 of R2 falls on end 2 of R1 at (2000, 1000) with no wire between them. R2 is left
    // unselected and so stays.
    Symbol* r2 = Resistor("R2", Mil(2000, 1000));
    ASSERT_TRUE(r1 != nullptr && r2 != nullptr);
    SelectPins(*r1);
    Pin* pin = r1->Pins()[1];
    auto records = Begin(*pin);
    ASSERT_EQ(records.size(), 1u);
    // A stub stands for no existing wire, so its source is null. It begins with no length, both
    // ends on the point where the pins met.
    EXPECT_EQ(records[0].source, nullptr);
    EXPECT_EQ(records[0].follower->StartPoint(), Mil(2000, 1000));
    EXPECT_EQ(records[0].follower->EndPoint(), Mil(2000, 1000));
    EXPECT_EQ(records[0].follower->GetWidth(), Wire::kWireWidth);
    Cancel(*pin);
}

TEST_F(RubberTest, AJunctionLeavingAPinStartsAStubAndDragsItsWires) {
    Symbol* r1 = Resistor("R1", Mil(1000, 1000));
    const AppPoint at = SchSheetBuilder::End(r1, 2);
    Junction* dot = Insert(sheet.Dot(at, netId));
    Wire* wire = WireOfNet(at, Mil(2000, 2000));
    dot->SetSelected(true);
    auto records = Begin(*dot);
    ASSERT_EQ(records.size(), 2u);
    // The order matters to these checks: the stub to the staying pin comes first, then the wire
    // that starts at the dot.
    EXPECT_EQ(records[0].source, nullptr);
    EXPECT_EQ(records[0].follower->StartPoint(), at);
    EXPECT_EQ(records[1].source, wire);
    EXPECT_EQ(records[1].end, SchRubberMgr::kFirstEnd);
    Cancel(*dot);
}

TEST_F(RubberTest, DragModesPickTheEndsOfAGrabbedWire) {
    Symbol* r1 = Resistor("R1", Mil(1000, 1000));
    ASSERT_NE(r1, nullptr);
    Wire* grabbed = WireOfNet(Mil(2500, 1000), Mil(2500, 2000));
    Wire* left = WireOfNet(SchSheetBuilder::End(r1, 2), Mil(2500, 1000));
    Wire* top = WireOfNet(Mil(2500, 2000), Mil(3500, 2000));
    ASSERT_TRUE(grabbed && left && top);
    grabbed->SetSelected(true);
    struct Case {
        int32_t mode;
        std::vector<Wire*> sources;
    };
    // The grabbed wire starts where left ends and ends where top starts. Mode 0 takes the
    // neighbours at both ends, 1 only the one at the start, 2 only the one at the end.
    const Case cases[] = {{0, {left, top}}, {1, {left}}, {2, {top}}, {3, {}}};
    for (const Case& c : cases) {
        Line::SetEditMode(c.mode);
        auto records = Begin(*grabbed);
        std::vector<Wire*> sources;
        for (const auto& r : records) {
            // A stub would add a null source here and fail the comparison, so the cases also check
            // that none is made.
            sources.push_back(r.source);
        }
        // Sorting both lists by address leaves the order of the records out of the comparison.
        std::sort(sources.begin(), sources.end());
        std::vector<Wire*> expected = c.sources;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sources, expected) << "mode " << c.mode;
        // Ending the move inside the loop keeps one mode's records out of the next. The cancel
        // must succeed in mode 3 too, where nothing was recorded.
        Cancel(*grabbed);
    }
}

// Three connectors of one net on three sheets; each shows the other two, a line apart.
TEST_F(RubberTest, SheetConnectorsShowTheOtherConnectorsOfTheirNet) {
    SchDesign& design = *scene.schematic.design;
    for (int number : {2, 3}) {
        ASSERT_TRUE(design.GetSheetMgr()->AddSheet(
            test::NewSheet(number, ("S" + std::to_string(number)).c_str(), design)));
    }
    SchNetMgr* mgr = scene.mgr;
    SchNet* net = mgr->GetSchNet(SchSheetBuilder::NetId("CLK"));
    ASSERT_NE(net, nullptr);
    std::vector<Symbol*> connectors;
    for (int16_t number = 1; number <= 3; ++number) {
        // The builder and the index are both switched to the sheet before its connector is made
        // and filed.
        sheet.SetSheet(number);
        scene.OpenIndex(number);
        Symbol* s = sheet.SheetConnector("CLK", Mil(3000, 3000));
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(mgr->InsertObject(s)) << mgr->lastError;
        ASSERT_TRUE(net->AddNode(s->Pins()[0]));
        connectors.push_back(s);
    }
    // The update runs only after all three connectors have joined, since each one's texts depend
    // on the others.
    ASSERT_TRUE(net->UpdateCrossReferences());
    // Texts follow the net's own order of its connectors.
    connectors.clear();
    ASSERT_TRUE(net->CollectSheetConnectors(connectors));
    ASSERT_EQ(connectors.size(), 3u);
    const AppPoint offset = GetSchDisplayHooks().CrossRefOffset();
    for (size_t i = 0; i < connectors.size(); ++i) {
        std::vector<const MorvelText*> texts;
        for (const DrawObj* g : connectors[i]->Graphics()) {
            // A connector's graphics may hold other kinds, so the kind is checked before the cast.
            if (g->GetKind() == ObjKind::kCrossReference) {
                texts.push_back(static_cast<const MorvelText*>(g));
            }
        }
        ASSERT_EQ(texts.size(), 2u) << i;
        const AppPoint anchor = connectors[i]->GetOrigin();
        EXPECT_EQ(texts[0]->GetLocation(), AppPoint(anchor.x + offset.x, anchor.y + offset.y));
        EXPECT_EQ(texts[1]->GetLocation().x, texts[0]->GetLocation().x);
        // Y grows upwards, so the smaller y puts the second text below the first.
        EXPECT_LT(texts[1]->GetLocation().y, texts[0]->GetLocation().y);
        std::vector<std::string> names;
        for (size_t j = 0; j < connectors.size(); ++j) {
            if (j != i) {
                // A connector's layer is its sheet number. For i = 1 the names are those of the
                // sheets of connectors 0 and 2, in that order.
                names.push_back(GetSchSheetHooks().SheetName(connectors[j]->GetLayer()));
            }
        }
        EXPECT_EQ(texts[0]->GetTextString(), names[0]);
        EXPECT_EQ(texts[1]->GetTextString(), names[1]);
        EXPECT_EQ(connectors[i]->GetValue().value_or(""), "CLK");
    }
    // A second update reuses the texts where they stand.
    const std::vector<DrawObj*> before = connectors[0]->Graphics();
    ASSERT_TRUE(net->UpdateCrossReferences());
    EXPECT_EQ(connectors[0]->Graphics(), before);
}

}  // namespace
