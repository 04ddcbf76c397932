// The schematic selection tool on a new schematic: popups and highlighting, net information,
// snapping, net edits, the net names of array copies, pasting and component replacement.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Sch/highlight/SchHighlightTopicObj.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNetMgrHooks.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/select/SchSelectTool.h"
#include "Sch/sheets/Sheet.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/Observer.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/rulesdialogs/AddToNetDialog.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/LibraryTable.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/HighlightTool.h"
#include "etc/CmpPin.h"
#include "etc/LibFile.h"
#include "etc/LibraryFiles.h"
#include "platform/framework/MessageBox.h"
#include "tests/Sch/nets/SchNetsFixture.h"

namespace {

using schnets::NetsTest;
using test::SchSheetBuilder;

// The cross-probing partner stand-in: the items poked to it, in order.
class RecordingTopic : public SchHighlightTopicObj {
public:
    // Kept as strings, so the items can be read after the text passed to the call has gone.
    std::vector<std::string> items;

protected:
    // Answers true, as a partner that took the item would, and sends nothing anywhere. The data
    // and its length are ignored.
    bool SendToPartner(const char* item, const uint8_t*, int32_t) override {
        items.emplace_back(item);
        return true;
    }
};

// Runs the design's own selection tool against a configuration and a display manager that belong
// to the fixture. Both are reached through globals, so SetUp keeps the previous pointers and
// TearDown puts them back before the members die.
class SchSelectToolTest : public NetsTest {
protected:
    void SetUp() override {
        // The base comes first, since the design that holds the tool is read on the next line.
        NetsTest::SetUp();
        tool = dynamic_cast<SchSelectTool*>(s.design->selectTool);
        ASSERT_NE(tool, nullptr);
        previousConfig_ = GetConfigMgr();
        SetConfigMgr(&config_);
        previousDisplay_ = TheDisplayMgr;
        TheDisplayMgr = &display_;
    }
    void TearDown() override {
        // The selection is emptied while the fixture's managers are still installed and the
        // design's objects still exist; the base's teardown comes last.
        tool->DeselectAll(false, true, nullptr);
        TheDisplayMgr = previousDisplay_;
        SetConfigMgr(previousConfig_);
        NetsTest::TearDown();
    }

    // Selects the way a user action does, through AddToSelection. Tests that need an object in the
    // list twice call the tool's Select directly. A failed assertion in here ends just this
    // helper, and the calling test runs on.
    void Select(DrawObj* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(tool->AddToSelection(object, false, nullptr));
    }
    // Whether a box showed the message (its text up to the first argument).
    bool Showed(uint32_t id) const {
        std::string text = LoadResString(id);
        // Cuts the message at its first argument: a text such as "Net %s is gone" is looked for as
        // "Net ". Without a '%' find gives npos and the whole text is kept.
        text = text.substr(0, text.find('%'));
        for (const auto& box : boxes.Shown()) {
            // Compares the beginning of the box's text, so whatever was filled in for the
            // arguments does not matter. All boxes since the last Clear are looked at, not just
            // the latest.
            if (box.text.compare(0, text.size(), text) == 0) {
                return true;
            }
        }
        return false;
    }

    SchSelectTool* tool = nullptr;
    test::AssertRecorder asserts;

private:
    ConfigMgr config_;
    ConfigMgr* previousConfig_ = nullptr;
    SchDisplayMgr display_;
    DisplayMgr* previousDisplay_ = nullptr;
};

// Sends popup commands to a selection they do not fit, then highlights the nets of a wire and a
// bus that carry the same net number.
TEST_F(SchSelectToolTest, PopupsOnTheWrongObjectsAnswerFalseAndNetHighlightSkipsBuses) {
    Wire* wire = NamedWire("CLK", Mil(0, 0), Mil(500, 0));
    Wire* bus = b.Bus(Mil(0, 500), Mil(500, 500));
    ASSERT_NE(bus, nullptr);
    Select(wire);
    // Hierarchy navigation takes only a pin or a symbol.
    EXPECT_FALSE(tool->OnPopupCommand(2380));
    EXPECT_FALSE(tool->OnPopupCommand(2381));

    Select(bus);
    // With the wire's net number on the bus, the number cannot tell the two apart; the bus stays
    // at 0 because of its kind alone.
    bus->SetNetIndex(wire->GetNetIndex());
    EXPECT_TRUE(tool->HighlightSelectionNets(5));
    EXPECT_EQ(wire->GetHighlight(), 5);
    EXPECT_EQ(bus->GetHighlight(), 0);
    // Colour 0 takes the highlight away again, through the same call.
    EXPECT_TRUE(tool->HighlightSelectionNets(0));
    EXPECT_EQ(wire->GetHighlight(), 0);

    // Highlighting components needs a selection; nothing selected beeps.
    tool->DeselectAll(false, true, nullptr);
    const int64_t beeps = plat::BeepCount();
    // The second call runs just when the first answers true, since && stops at a false. Two beeps
    // are expected from the whole expression.
    EXPECT_FALSE(tool->OnPopupCommand(2298) && tool->HighlightComponents());
    EXPECT_EQ(plat::BeepCount(), beeps + 2);
}

// One part of a four-part gate is selected, yet the highlight belongs to the component: all four
// parts must take a colour, while the partner hears of it once and not four times.
TEST_F(SchSelectToolTest, HighlightingAComponentColoursEveryPartAndPokesThePartnerOnce) {
    std::vector<Symbol*> gate = b.Gate("U1", Mil(0, 2000));
    ASSERT_EQ(gate.size(), 4u);
    RecordingTopic topic;
    // The topic lives on this test's stack, so the previous one has to go back before the test
    // ends.
    HighlightTopicObj* previousTopic = SetHighlightTopic(&topic);
    Select(gate[1]);
    EXPECT_TRUE(tool->OnPopupCommand(2298));
    for (Symbol* part : gate) {
        EXPECT_NE(part->GetHighlightColor(1), 0);
    }
    // Comparing the whole list checks the text and the number of pokes together.
    EXPECT_EQ(topic.items, (std::vector<std::string>{"COMPONENT"}));
    SetHighlightTopic(previousTopic);
    EXPECT_TRUE(tool->UnhighlightComponents());
    for (Symbol* part : gate) {
        EXPECT_EQ(part->GetHighlightColor(1), 0);
    }
    // Only symbols may be highlighted as components.
    Select(NamedWire("CLK", Mil(0, 0), Mil(500, 0)));
    EXPECT_FALSE(tool->HighlightComponents());
    EXPECT_TRUE(asserts.Raised("Sch/SchSelTl"));
}

// ShowNetInfo answers true in all three cases, so the outcome is read from what was shown: a
// message for two nets, another for none, and a dialog for exactly one.
TEST_F(SchSelectToolTest, NetInformationNeedsExactlyOneNet) {
    Wire* a = NamedWire("A", Mil(0, 0), Mil(500, 0));
    Wire* c = NamedWire("C", Mil(0, 300), Mil(500, 300));
    Symbol* r = b.Resistor("R1", Mil(0, 3000));
    Select(a);
    Select(c);
    EXPECT_TRUE(tool->ShowNetInfo());
    EXPECT_TRUE(Showed(SchSelectTool::kSeveralNetsMessage));
    EXPECT_EQ(dialogs.Count(), 0u);

    // Showed and Count look at all boxes since the last Clear, so the first case's message must go
    // before the next case.
    boxes.Clear();
    tool->DeselectAll(false, true, nullptr);
    // The resistor has no wire on it, so its pins bring no net.
    Select(r);
    EXPECT_TRUE(tool->ShowNetInfo());
    EXPECT_TRUE(Showed(SchSelectTool::kNoNetMessage));
    EXPECT_EQ(dialogs.Count(), 0u);

    boxes.Clear();
    tool->DeselectAll(false, true, nullptr);
    Select(a);
    EXPECT_TRUE(tool->ShowNetInfo());
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(dialogs.Count(), 1u);
}

// Starts from a symbol alone. Its pin 2 ends at 1000 mil, where w1 begins, and w2 goes on from
// w1's far end; both must come in through the pin's net, while the wire at 3000 touches nothing
// and stays out.
TEST_F(SchSelectToolTest, SelectNetsTakesTheWholeNetsOfPinsAndWires) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    Wire* w1 = b.WireFrom(SchSheetBuilder::End(r1, 2), Mil(1500, 0));
    Wire* w2 = b.WireFrom(Mil(1500, 0), Mil(1500, 500));
    Wire* other = b.WireFrom(Mil(3000, 3000), Mil(3500, 3000));
    ASSERT_NE(w2, nullptr);
    // Precondition: the wires that touch must already share one net, or taking the whole net would
    // prove nothing about w2.
    ASSERT_EQ(w1->GetNetIndex(), w2->GetNetIndex());
    Select(r1);
    EXPECT_TRUE(tool->SelectNetObjects());
    EXPECT_TRUE(w1->IsSelected());
    EXPECT_TRUE(w2->IsSelected());
    EXPECT_FALSE(other->IsSelected());
}

// A net whose selected members are counted is passed over only when the count reaches every
// member: an object held twice, or a pin held beside its symbol, must not make up for the
// wire left unselected.
TEST_F(SchSelectToolTest, SelectNetsTakesTheLastWireWhateverTheSelectionHoldsTwice) {
    // Each case makes the tally of selected members come out one too high in a different way.
    struct Case {
        const char* what;
        bool wireTwice;
        bool pinBesideSymbol;
    };
    for (const Case& c : {Case{"a wire held twice", true, false},
                          Case{"a pin held beside its symbol", false, true}}) {
        tool->DeselectAll(false, true, nullptr);
        // The first case's objects stay on the sheet, so the second case is built 5000 mil higher,
        // where it cannot touch them and join their net.
        const int32_t y = c.wireTwice ? 0 : 5000;
        Symbol* r1 = b.Resistor(c.wireTwice ? "R1" : "R2", Mil(0, y));
        Wire* w1 = b.WireFrom(SchSheetBuilder::End(r1, 2), Mil(1500, y));
        Wire* w2 = b.WireFrom(Mil(1500, y), Mil(1500, y + 500));
        ASSERT_NE(w2, nullptr) << c.what;
        Pin* pin = r1->Pins()[1];
        SchNet* net = mgr->GetSchNet(w1->GetNetIndex());
        ASSERT_NE(net, nullptr) << c.what;
        ASSERT_EQ(pin->GetNetIndex(), w1->GetNetIndex()) << c.what;
        // Three members: pin 2 of the resistor and the two wires. With the wire held twice the
        // tally is pin, w1, w1, which is 3 although w2 is missing; with the pin beside its symbol
        // it is pin, pin, w1, again 3.
        ASSERT_EQ(net->GetNodeCount() + net->GetObjectCount(), 3) << c.what;
        Select(r1);
        // The places looked up, so that the list still knows it holds each object once.
        ASSERT_TRUE(tool->GetSelection().Contains(r1));
        Select(w1);
        if (c.wireTwice) {
            // Select enters the wire a second time; the flag on the object cannot show that, so
            // the list itself holds the duplicate.
            ASSERT_TRUE(tool->Select(w1, nullptr));
        }
        if (c.pinBesideSymbol) {
            ASSERT_TRUE(tool->Select(pin, nullptr));
            // The symbol and its pin are different objects, so the list is rightly distinct and
            // the pin still counts twice for its net. A distinct list is therefore no proof that
            // the tally is right.
            ASSERT_TRUE(tool->GetSelection().IsKnownDistinct());
        }
        // Guards the premise: the wire to be found must be unselected when the whole-net selection
        // starts.
        ASSERT_FALSE(w2->IsSelected()) << c.what;
        ASSERT_TRUE(tool->SelectNetObjects()) << c.what;
        EXPECT_TRUE(w2->IsSelected()) << c.what;
        EXPECT_TRUE(tool->GetSelection().Contains(w2)) << c.what;
    }
}

// Nets that lie mostly on a sheet not shown: whole-net selection takes, in net order, the
// members and ports left unselected on the shown sheet and nothing of the other, whether or
// not the nets' members outnumber what the shown sheet files; with both sheets shown it takes
// the other sheet's members too.
TEST_F(SchSelectToolTest, SelectNetsTakesWhatTheShownSheetsHoldOfNetsSpreadOverSheets) {
    // Sheet 1 gets three wires and a port: A has a1, a2 and the port there, B has b1 alone.
    Wire* a1 = NamedWire("A", Mil(0, 0), Mil(500, 0));
    Wire* a2 = NamedWire("A", Mil(500, 0), Mil(500, 500));
    Wire* b1 = NamedWire("B", Mil(0, 2000), Mil(500, 2000));
    SchPort* port = b.Port(IdOf("A"), 1, Mil(3000, 0));
    ASSERT_TRUE(a1 && a2 && b1 && port);
    ASSERT_EQ(port->GetNetIndex(), a1->GetNetIndex());
    std::vector<DrawObj*> elsewhere;
    // Six wires for each of the two nets, twelve in all, so that most members of both nets are on
    // sheet 2.
    for (int32_t i = 0; i < 6; ++i) {
        for (const char* name : {"A", "B"}) {
            Wire* w = Wire::WireFromPoints(ObjKind::kWire, Mil(1000 * i, 0), Mil(1000 * i, 500),
                                           0, 0);
            // Layer, net and bounds are set before InsertObject, so the wire is filed with its
            // final values. The layer is what puts it on sheet 2.
            w->SetLayer(2);
            w->SetNetIndex(IdOf(name));
            w->UpdateBounds();
            ASSERT_TRUE(mgr->InsertObject(w));
            elsewhere.push_back(w);
        }
    }
    Sheet* other = s.Sheets().GetSheet(2);
    ASSERT_NE(other, nullptr);
    for (const bool shown : {false, true}) {
        tool->DeselectAll(false, true, nullptr);
        // Visibility is changed after the deselection and before the selection, so each pass
        // selects under one setting from start to end.
        other->SetVisible(shown);
        Select(a1);
        Select(b1);
        ASSERT_TRUE(tool->SelectNetObjects()) << shown;
        const std::vector<DrawObj*> selection = tool->GetSelection().ToVector();
        if (!shown) {
            // a1 and b1 were selected by hand in that order. Then the nets are walked: A adds a2
            // and the port, and B has nothing left to add on this sheet.
            EXPECT_EQ(selection, (std::vector<DrawObj*>{a1, b1, a2, port}));
        } else {
            // The four objects of sheet 1 and the twelve of sheet 2 make 16. The order is left
            // open here.
            EXPECT_EQ(selection.size(), 4 + elsewhere.size());
        }
        for (const DrawObj* w : elsewhere) {
            EXPECT_EQ(w->IsSelected(), shown);
        }
    }
}

// The objects of each selection-changed event, in delivery order.
class SelectionEvents : public Observer {
public:
    // Notes the object alone, not whether it was selected or deselected; a test that needs to tell
    // them apart clears the list in between.
    void OnObjectSelectionChanged(MorvelObj* object) override { objects.push_back(object); }
    std::vector<MorvelObj*> objects;
};

// Select all takes the sheet's objects in the order of the index's walk, with one event each in
// that order; deselect all gives one event each in selection order.
TEST_F(SchSelectToolTest, SelectAllTakesTheIndexWalkOrderWithOneEventPerObject) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    ASSERT_NE(b.WireFrom(SchSheetBuilder::End(r1, 2), Mil(1500, 0)), nullptr);
    ASSERT_NE(b.WireFrom(Mil(1500, 0), Mil(1500, 500)), nullptr);
    ASSERT_NE(b.Power("GND", SchSheetBuilder::End(r1, 1)), nullptr);
    std::vector<DrawObj*> walk;
    // The expected order is taken with an iterator of the test's own over the same sheet index,
    // before anything is selected.
    LocIter iter(SchNetMgr::SheetIndex(1));
    for (DrawObj* found = iter.StartAll(); found != nullptr; found = iter.Next()) {
        walk.push_back(found);
    }
    // The resistor, two wires and the power symbol are at least four objects; with fewer the order
    // would be barely tested.
    ASSERT_GT(walk.size(), 3u);
    SelectionEvents events;
    // Added once the objects are in place, so building them leaves no events. The observer is a
    // local, so it has to be removed before the test returns.
    s.design->GetObserverMgr()->AddObserver(&events);

    tool->SelectAll();
    EXPECT_EQ(tool->GetSelection().ToVector(), walk);
    EXPECT_EQ(events.objects, std::vector<MorvelObj*>(walk.begin(), walk.end()));

    // Deselecting is reported through the same callback, so the list starts empty for the second
    // comparison.
    events.objects.clear();
    tool->DeselectAll(false, true, nullptr);
    EXPECT_EQ(events.objects, std::vector<MorvelObj*>(walk.begin(), walk.end()));
    s.design->GetObserverMgr()->RemoveObserver(&events);
}

// Every part a symbol or port draws: pins, graphics, attributes; pins, outline, name.
std::vector<const DrawObj*> PartsOf(const DrawObj* object) {
    std::vector<const DrawObj*> parts;
    // An object that is neither a symbol nor a port, such as a wire, gives an empty list.
    if (const auto* symbol = dynamic_cast<const Symbol*>(object)) {
        parts.insert(parts.end(), symbol->Pins().begin(), symbol->Pins().end());
        parts.insert(parts.end(), symbol->Graphics().begin(), symbol->Graphics().end());
        // A symbol may be without an attribute manager, and the loop below would go through a null
        // pointer.
        if (symbol->GetAttributes() != nullptr) {
            for (const Attr* attribute : symbol->GetAttributes()->Attributes()) {
                parts.push_back(attribute);
            }
        }
    } else if (const auto* port = dynamic_cast<const SchPort*>(object)) {
        parts = {port->FirstPin(), port->SecondPin(), port->NameText()};
        for (const auto& segment : port->Outline()) {
            parts.push_back(segment.get());
        }
    }
    // The parts of a port are put in unchecked above; those it lacks are null and are dropped
    // here, so callers can use each entry directly.
    std::erase(parts, nullptr);
    return parts;
}

// Selecting and deselecting all sets and clears the flag of every object on the sheet and of
// every part of its symbols and ports, which draw in the selection colour by their own flags.
TEST_F(SchSelectToolTest, SelectAllAndDeselectAllReachEveryPartOfSymbolsAndPorts) {
    const int32_t portNet = IdOf("PORTS");
    // Sixteen rows of a resistor and a port, 32 objects, with the ports alternating between two
    // types so that both are covered.
    for (int32_t i = 0; i < 16; ++i) {
        const std::string ref = "R" + std::to_string(i + 1);
        ASSERT_NE(b.Resistor(ref.c_str(), Mil(0, 1000 * i)), nullptr);
        ASSERT_NE(b.Port(portNet, i % 2 == 0 ? 1 : 9, Mil(3000, 1000 * i)), nullptr);
    }
    std::vector<DrawObj*> walk;
    LocIter iter(SchNetMgr::SheetIndex(1));
    for (DrawObj* found = iter.StartAll(); found != nullptr; found = iter.Next()) {
        walk.push_back(found);
    }
    size_t partCount = 0;
    // Checks every object of the walk and all of its parts against one state. The loops do not
    // stop at the first mismatch, so partCount is complete after each call.
    const auto partsSelected = [&](bool on) {
        partCount = 0;
        bool all = true;
        for (const DrawObj* object : walk) {
            all = all && object->IsSelected() == on;
            for (const DrawObj* part : PartsOf(object)) {
                all = all && part->IsSelected() == on;
                ++partCount;
            }
        }
        return all;
    };

    tool->SelectAll();
    ASSERT_EQ(tool->GetSelection().ToVector(), walk);
    EXPECT_TRUE(partsSelected(true));
    // Makes sure that parts were really visited: with empty part lists the check above would look
    // at the objects alone.
    EXPECT_GT(partCount, walk.size());
    tool->DeselectAll(false, true, nullptr);
    EXPECT_TRUE(partsSelected(false));
}

// After select all every net is whole: whole-net selection adds nothing, and a wire taken out
// of the selection is taken back, last.
TEST_F(SchSelectToolTest, SelectNetsAfterSelectAllTakesBackOnlyTheWireTakenOut) {
    // The resistor, two wires and a power symbol are all selected first, so there is no net with a
    // member outside the selection.
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    Wire* w1 = b.WireFrom(SchSheetBuilder::End(r1, 2), Mil(1500, 0));
    ASSERT_NE(b.WireFrom(Mil(1500, 0), Mil(1500, 500)), nullptr);
    ASSERT_NE(b.Power("GND", SchSheetBuilder::End(r1, 1)), nullptr);
    tool->SelectAll();
    const std::vector<DrawObj*> all = tool->GetSelection().ToVector();
    ASSERT_GT(all.size(), 3u);
    // The list has to know that it holds each object once before a tally of members can be taken
    // at its word.
    ASSERT_TRUE(tool->GetSelection().IsKnownDistinct());
    ASSERT_TRUE(tool->SelectNetObjects());
    // The order is compared too: a net that is whole must not be entered again or moved.
    EXPECT_EQ(tool->GetSelection().ToVector(), all);

    // The other wire and the resistor's pin stay selected, so the net is still reached and lacks
    // just w1.
    ASSERT_TRUE(tool->Deselect(w1));
    ASSERT_TRUE(tool->SelectNetObjects());
    std::vector<DrawObj*> expected = all;
    // Taking w1 from its old place and adding it at the end gives the expected list: it returns as
    // the newest entry, not where it stood before.
    expected.erase(std::find(expected.begin(), expected.end(), w1));
    expected.push_back(w1);
    EXPECT_EQ(tool->GetSelection().ToVector(), expected);
    EXPECT_TRUE(w1->IsSelected());
}

TEST_F(SchSelectToolTest, DeselectingAllClearsEveryEntryAndTheNextSelectionStartsAfresh) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    Wire* w1 = b.WireFrom(SchSheetBuilder::End(r1, 2), Mil(1500, 0));
    ASSERT_NE(w1, nullptr);
    Select(r1);
    Select(w1);
    // An object entered twice, the second time with an owner.
    ASSERT_TRUE(tool->Select(r1->Pins()[0], r1));
    // The same pin again, now without an owner, so one object has two entries that differ.
    ASSERT_TRUE(tool->Select(r1->Pins()[0], nullptr));
    // Four entries for three objects: the resistor, the wire, and the pin twice.
    ASSERT_EQ(tool->GetSelectedCount(), 4);
    EXPECT_TRUE(tool->DeselectAll(false, true, nullptr));
    EXPECT_EQ(tool->GetSelectedCount(), 0);
    // The list keeps lookups for membership and owner beside its entries, and both have to be
    // forgotten too. An owner left behind would attach to the pin when it is next selected.
    EXPECT_FALSE(tool->GetSelection().Contains(r1->Pins()[0]));
    EXPECT_FALSE(tool->GetSelection().HasOwner(r1->Pins()[0]));
    for (DrawObj* object : std::vector<DrawObj*>{r1, w1, r1->Pins()[0]}) {
        EXPECT_FALSE(object->IsSelected());
    }
    // A fresh selection must hold w1 alone, with nothing left over from the four earlier entries.
    Select(w1);
    EXPECT_EQ(tool->GetSelection().ToVector(), std::vector<DrawObj*>{w1});
}

// Only a single selected object holds the design's edit handles: a second one selected lets
// the first one's go, so that none are left once both are deselected.
TEST_F(SchSelectToolTest, SelectingASecondObjectTakesTheEditHandlesOfTheFirst) {
    Wire* w1 = b.WireFrom(Mil(0, 0), Mil(1500, 0));
    Wire* w2 = b.WireFrom(Mil(0, 500), Mil(1500, 500));
    Wire* w3 = b.WireFrom(Mil(0, 1000), Mil(1500, 1000));
    ASSERT_TRUE(w1 != nullptr && w2 != nullptr && w3 != nullptr);
    // The tool's Select is called directly here, so the object's own flag is set by hand first.
    w1->SetSelected(true);
    ASSERT_TRUE(tool->Select(w1, nullptr));
    ASSERT_NE(s.design->editHandles, nullptr);
    // The owner is remembered by serial number and not by pointer; 0 stands for no owner, as the
    // check after the second selection shows.
    EXPECT_EQ(s.design->editHandleOwner, w1->GetSerial());
    w2->SetSelected(true);
    ASSERT_TRUE(tool->Select(w2, nullptr));
    // With two objects selected neither holds the handles: they go at once and do not wait for the
    // deselection.
    EXPECT_EQ(s.design->editHandles, nullptr);
    EXPECT_EQ(s.design->editHandleOwner, 0);
    EXPECT_TRUE(tool->DeselectAll(false, true, nullptr));
    EXPECT_EQ(s.design->editHandles, nullptr);
    // The next single object gets handles of its own.
    w3->SetSelected(true);
    ASSERT_TRUE(tool->Select(w3, nullptr));
    // Checks that the state after the deselection does not keep a later single object from getting
    // handles.
    EXPECT_EQ(s.design->editHandleOwner, w3->GetSerial());
}

TEST_F(SchSelectToolTest, SnappingTakesOnlySelectedSymbolsAndKeepsTheFirstOfEqualEnds) {
    // Two resistors whose pins lie over one another: R1's pin 1 ends at 0, R2's pin 2 at 300.
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    Symbol* r2 = b.Resistor("R2", Mil(-700, 0));
    ASSERT_NE(r2, nullptr);
    // Snapping applies while the reference point is dragged. At the end of the test the same call
    // in the idle state answers false and raises an assertion.
    tool->SetState(SelectTool::kRefPointDragging);
    const AppPoint middle = Mil(150, 0);
    // The point is both input and result, so a copy is passed and the original kept for
    // comparison.
    AppPoint point = middle;
    EXPECT_FALSE(tool->SnapToConnection(point));
    // When there is nothing to snap to, the caller's point must come back unchanged.
    EXPECT_EQ(point, middle);

    Select(r1);
    Select(r2);
    // The first symbol the sheet's index finds there gives its pin end.
    LocIter iter(SchNetMgr::SheetIndex(1));
    // The list of kinds ends with 0, which the iterator needs in order to know where it stops.
    const int32_t kinds[] = {SchSelectTool::kSymbolKind, 0};
    DrawObj* first = iter.StartAtPoint(middle, kinds);
    ASSERT_TRUE(first == r1 || first == r2);
    EXPECT_TRUE(tool->SnapToConnection(point));
    // From 150 the end of R1's pin 1 at 0 and the end of R2's pin 2 at 300 are both 150 mil away.
    // With the distances equal the first one found stays, so the expected end depends on the order
    // of the index.
    EXPECT_EQ(point, first == r1 ? SchSheetBuilder::End(r1, 1) : SchSheetBuilder::End(r2, 2));

    tool->SetState(SelectTool::kIdle);
    EXPECT_FALSE(tool->SnapToConnection(point));
    EXPECT_TRUE(asserts.Raised("Sch/SchSelTl"));
}

// The two commands treat a selection they cannot use differently: adding with nothing selected
// answers true and shows no dialog, while removing with two pins selected answers false and raises
// an assertion.
TEST_F(SchSelectToolTest, PinNetEditsCheckTheSelection) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    // Nothing selected: nothing to ask.
    EXPECT_TRUE(tool->AddToNet());
    EXPECT_EQ(dialogs.Count(), 0u);
    Select(r1->Pins()[0]);
    Select(r1->Pins()[1]);
    EXPECT_FALSE(tool->RemoveFromNet());
    EXPECT_TRUE(asserts.Raised("Sch/SchSelTl"));
}

// The removal is tried twice on the same pin, first without and then with a change manager, to
// show that a refused removal changes nothing.
TEST_F(SchSelectToolTest, RemovingAPinTakesItOutOfItsNetThroughTheChangeManager) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    Wire* wire = b.WireFrom(SchSheetBuilder::End(r1, 2), Mil(1500, 0));
    ASSERT_NE(wire, nullptr);
    Pin* pin = r1->Pins()[1];
    const int32_t net = pin->GetNetIndex();
    ASSERT_GT(net, 0);
    Select(pin);
    // No change manager: an internal error, and the pin stays.
    EcoMgr* eco = s.design->ecoMgr;
    // The pointer goes back right after the call, before the checks, because the second half and
    // the teardown need the design whole.
    s.design->ecoMgr = nullptr;
    EXPECT_FALSE(tool->RemoveFromNet());
    s.design->ecoMgr = eco;
    EXPECT_TRUE(asserts.Raised("Sch/SchSelTl"));
    EXPECT_EQ(pin->GetNetIndex(), net);

    EXPECT_TRUE(tool->RemoveFromNet());
    EXPECT_EQ(pin->GetNetIndex(), 0);
    // A pin taken off its net also leaves the selection, both in its flag and in the tool's list.
    EXPECT_FALSE(pin->IsSelected());
    EXPECT_EQ(tool->GetSelectedCount(), 0);
    // The net outlives the removal: the wire keeps its number, so only the pin has moved.
    EXPECT_EQ(wire->GetNetIndex(), net);
}

TEST_F(SchSelectToolTest, PinsAddedToANetTakeItAndLeaveTheSelection) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    Wire* wire = NamedWire("CLK", Mil(3000, 0), Mil(3500, 0));
    ASSERT_NE(wire, nullptr);
    Pin* pin = r1->Pins()[0];
    Select(pin);
    // Set before AddToNet, which answers the dialog inside the call: the handler types the name of
    // an existing net and confirms.
    dialogs.On(AddToNetDialog::kTemplateId, [](plat::Dialog& d) {
        EXPECT_TRUE(d.TypeInto(AddToNetDialog::kNetBox, "CLK"));
        d.Click(plat::kIdOk);
    });
    EXPECT_TRUE(tool->AddToNet());
    EXPECT_EQ(pin->GetNetIndex(), wire->GetNetIndex());
    EXPECT_FALSE(pin->IsSelected());
    EXPECT_EQ(tool->GetSelectedCount(), 0);
    EXPECT_FALSE(asserts.Raised("Sch/SchSelTl"));
}

// A pin on a net that is added to another one leaves the first: no net lists it but its own.
TEST_F(SchSelectToolTest, APinAddedToAnotherNetLeavesTheNetItWasOn) {
    // A wire between pin 1 of each resistor makes a net with two nodes, so the pin to be moved has
    // a net to leave.
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    Symbol* r2 = b.Resistor("R2", Mil(0, 1500));
    ASSERT_NE(b.WireFrom(SchSheetBuilder::End(r1, 1), SchSheetBuilder::End(r2, 1)), nullptr);
    Wire* clk = NamedWire("CLK", Mil(3000, 0), Mil(3500, 0));
    ASSERT_NE(clk, nullptr);
    Pin* pin = r1->Pins()[0];
    // The net the pin is on is looked up before the change, because afterwards the pin's index
    // leads to the new net.
    SchNet* was = s.design->GetSchNetMgr()->GetSchNet(pin->GetNetIndex());
    ASSERT_NE(was, nullptr);
    ASSERT_EQ(was->GetNodeCount(), 2);
    Select(pin);
    dialogs.On(AddToNetDialog::kTemplateId, [](plat::Dialog& d) {
        EXPECT_TRUE(d.TypeInto(AddToNetDialog::kNetBox, "CLK"));
        d.Click(plat::kIdOk);
    });
    EXPECT_TRUE(tool->AddToNet());
    EXPECT_EQ(pin->GetNetIndex(), clk->GetNetIndex());
    SchNet* now = s.design->GetSchNetMgr()->GetSchNet(pin->GetNetIndex());
    ASSERT_NE(now, nullptr);
    std::vector<int32_t> listing;
    // Walks all the nets and notes each one that lists the pin. Indexes start at 1 and may have
    // gaps, hence the null check. FirstNode and NextNode step through one net, so its walk ends
    // before the next begins.
    for (int32_t i = 1; i < s.design->GetSchNetMgr()->GetCount(); ++i) {
        SchNet* net = s.design->GetSchNetMgr()->GetSchNet(i);
        for (DrawObj* node = net != nullptr ? net->FirstNode() : nullptr; node != nullptr;
             node = net->NextNode()) {
            if (node == pin) {
                listing.push_back(i);
            }
        }
    }
    // One entry shows two things together: the old net no longer lists the pin, and the new one
    // lists it once and not twice.
    EXPECT_EQ(listing, std::vector<int32_t>{now->GetIndex()});
}

namespace {

// The netlist seam as the program installs it, noting the nets checked for broken pieces.
class SplitChecks : public SchNetMgrHooks {
public:
    // Installs itself for as long as the object lives and keeps the previous hooks, which the
    // destructor puts back. A test therefore limits what is noted by where it declares the object.
    SplitChecks() { previous_ = SetSchNetlistHooks(this); }
    ~SplitChecks() override { SetSchNetlistHooks(previous_); }
    void CheckNetSplit(int32_t netId, bool message) override {
        checked.push_back(netId);
        // Passes the call on after noting it, so the check itself still takes place and the nets
        // end up as they would without the recorder.
        SchNetMgrHooks::CheckNetSplit(netId, message);
    }
    std::vector<int32_t> checked;

private:
    SchNetlistHooks* previous_ = nullptr;
};

}  // namespace

// A wire's net is renamed to the name of one that exists, once an ordinary net and once a power
// net. The first must be checked as target and then as source, the second as source alone.
TEST_F(SchSelectToolTest, ARenameOfWiresIntoAnotherNetChecksEveryNetButPowerNets) {
    Symbol* gnd = b.Power("GND", Mil(3000, 0));
    ASSERT_NE(gnd, nullptr);
    Wire* tie = b.WireFrom(SchSheetBuilder::End(gnd, 1), Mil(3000, -500));
    ASSERT_NE(tie, nullptr);
    const int32_t power = tie->GetNetIndex();
    ASSERT_EQ(NameOf(power), "GND");
    // Precondition of the second case: GND must count as a power net, since that is what keeps the
    // target from being checked.
    ASSERT_TRUE(Net(power)->IsPowerNet());
    struct Case {
        const char* target;
        bool targetChecked;
    };
    const Case cases[] = {{"N2", true}, {"GND", false}};
    int32_t y = 0;
    for (const Case& c : cases) {
        // Each case gets a source net of its own, N1_N2 and N1_GND, so the two do not meet.
        const std::string from = "N1_" + std::string(c.target);
        Wire* wire = NamedWire(from.c_str(), Mil(0, y), Mil(500, y));
        // N2 needs a wire to exist as a target; GND is already there from the symbol and its wire.
        if (std::string(c.target) == "N2") {
            ASSERT_NE(NamedWire("N2", Mil(0, y + 2000), Mil(500, y + 2000)), nullptr);
        }
        y += 500;
        ASSERT_NE(wire, nullptr);
        const int32_t source = wire->GetNetIndex();
        const int32_t target = c.target == std::string("GND") ? power : IdOf(c.target);
        // The prototype is a copy of the wire that carries the new label, as an edit would hand it
        // over. The wire on the sheet still has its old name when ApplyToWires is called.
        std::unique_ptr<DrawObj> prototype(wire->Clone());
        ASSERT_TRUE(static_cast<Wire*>(prototype.get())->SetLabelText(c.target));
        tool->DeselectAll(false, true, nullptr);
        Select(wire);
        // Declared after the wires are made and selected, so just the checks caused by the rename
        // are noted.
        SplitChecks checks;
        EXPECT_TRUE(tool->ApplyToWires(wire, prototype.get())) << c.target;
        const std::vector<int32_t> expected =
            c.targetChecked ? std::vector<int32_t>{target, source} : std::vector<int32_t>{source};
        EXPECT_EQ(checks.checked, expected) << c.target;
        // The source net had this one wire, so it must be gone once the wire has moved.
        EXPECT_EQ(mgr->FindNet(from.c_str()), nullptr) << c.target;
    }
}

TEST_F(SchSelectToolTest, ArrayCopyNetNamesCountUpPastNamesInUse) {
    // IdOf puts the names in use; the cases below are counted against these six.
    for (const char* name : {"N009", "N011", "N1", "N0", "N2", "CLK"}) {
        ASSERT_NE(IdOf(name), 0);
    }
    struct Case {
        const char* from;
        int32_t step;
        const char* expected;
    };
    // N009 goes to N010 with its leading zero kept. N010 would give N011, which is taken, so N012.
    // A name without a number starts at 1. N5 by -2 reaches N3 at once, and a step of 0 keeps the
    // name even though it is in use.
    const Case cases[] = {
        {"N009", 1, "N010"},
        {"N010", 1, "N012"},
        {"CLK", 1, "CLK1"},
        // Down to N0, all taken, then upwards past the source.
        {"N2", -1, "N3"},
        {"N5", -2, "N3"},
        {"N2", 0, "N2"},
    };
    for (const Case& c : cases) {
        std::string name = c.from;
        // The name is changed in place but not entered as a net, so the N010 of the first case is
        // still free for the second.
        EXPECT_TRUE(SchSelectTool::CountUpNetName(*mgr, name, c.step, true)) << c.from;
        EXPECT_EQ(name, c.expected) << c.from << " by " << c.step;
    }
    EXPECT_TRUE(boxes.Shown().empty());

    // 29 letters and a 9 make 30 characters; counting up to 10 would need 31. The call must then
    // answer false, leave the name alone and say so in a box.
    std::string longName(29, 'A');
    longName += "9";
    std::string name = longName;
    EXPECT_FALSE(SchSelectTool::CountUpNetName(*mgr, name, 1, true));
    EXPECT_EQ(name, longName);
    EXPECT_TRUE(Showed(SchSelectTool::kNetNameTooLong));
}

// The net has two wires. With one selected the preparation still succeeds but renames nothing;
// with both selected the net is whole and its name is kept for the copies.
TEST_F(SchSelectToolTest, ArrayCopyRenamesOnlyAWholeNet) {
    Wire* w1 = NamedWire("N009", Mil(0, 0), Mil(500, 0));
    Wire* w2 = NamedWire("N009", Mil(500, 0), Mil(500, 500));
    Select(w1);
    EXPECT_TRUE(tool->PrepareNetRenaming(true));
    EXPECT_FALSE(tool->IsNetRenaming());
    char buffer[8] = {};
    // Without a renaming under way there is no name to give, and the length is 0.
    EXPECT_EQ(tool->GetPendingNetName(buffer, sizeof buffer), 0);

    Select(w2);
    EXPECT_TRUE(tool->PrepareNetRenaming(true));
    EXPECT_TRUE(tool->IsNetRenaming());
    EXPECT_STREQ(tool->PendingNetName(), "N009");
    // The copies ask for at most size - 1 characters.
    char shortBuffer[3] = {};
    // A buffer of 3 takes 2 characters and the terminator, so N009 arrives as N0 and the answer is
    // the shortened length.
    EXPECT_EQ(tool->GetPendingNetName(shortBuffer, sizeof shortBuffer), 2);
    EXPECT_STREQ(shortBuffer, "N0");
    // The pending name would otherwise stay with the tool after the test's own check.
    tool->ClearNetRenaming();
}

// A design that holds nets 1 to 32767 has no index left for a pasted net it lacks: the net
// stays out (its objects on no net) rather than taking an index that wraps round.
TEST_F(SchSelectToolTest, APastedNetFindsNoIndexPastTheSignedRange) {
    SchNetMgr& nets = *s.design->GetSchNetMgr();
    // The counter is wider than the index on purpose: a 16-bit one could not pass 32767, and the
    // loop would not end. Every index from the first free one upwards gets a filler net with a
    // name of its own.
    for (int32_t id = nets.FindFreeIndex(); id <= INT16_MAX; ++id) {
        auto* filler = new SchNet(static_cast<int16_t>(id));
        ASSERT_TRUE(filler->SetName(("F" + std::to_string(id)).c_str()));
        ASSERT_TRUE(nets.Add(filler));
    }
    auto* pasted = new SchNet(7);
    // The pasted net has the number 7 in its own circuit, which is an entry in the design as well;
    // the two are told apart through the map.
    ASSERT_TRUE(pasted->SetName("NEW"));
    ASSERT_TRUE(tool->GetPastedNets().Add(pasted));
    tool->GetPasteOptions().keptNetNames = {"new"};
    std::map<int32_t, int32_t> map;
    // Merging succeeds as a whole even though this net found no place; that shows in the map, not
    // in the answer.
    EXPECT_TRUE(tool->MergePastedNets(map));
    EXPECT_EQ(nets.FindNet("NEW"), nullptr);
    // No entry for 7 means that the pasted objects on that net have nothing to be translated to.
    EXPECT_EQ(map.count(7), 0u);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(SchSelectToolTest, PastedComponentNamesTakeTheExtraTextAndStayShort) {
    Symbol* taken = b.Resistor("RX10", Mil(0, 0));
    ASSERT_NE(taken, nullptr);
    struct Case {
        const char* name;
        bool useExtra;
        const char* extra;
        int32_t position;
        std::vector<std::string> given;
        const char* expected;
    };
    // The position puts the extra text before the letters (1), before the number (2) or at the end
    // (3). R10 with X at 2 gives RX10, which is taken, so RX11. Names already given count as taken
    // whatever their case: r12 pushes R12 on to R13. A part suffix after the colon stays last, as
    // in U1X:2.
    const Case cases[] = {
        {"R10", true, "X", 2, {}, "RX11"},
        {"R12", true, "X", 2, {}, "RX12"},
        {"R12", true, "X", 1, {}, "XR12"},
        {"R12", true, "X", 3, {}, "R12X"},
        {"R12", false, "", 3, {"r12"}, "R13"},
        {"U1:2", true, "X", 3, {}, "U1X:2"},
        {"R9", false, "", 1, {"R9"}, "R10"},
    };
    for (const Case& c : cases) {
        std::string result;
        // The design is just read: the results are not entered, so the cases do not influence one
        // another.
        EXPECT_TRUE(SchSelectTool::MakePastedComponentName(*mgr, c.name, c.useExtra, c.extra,
                                                           c.position, c.given, result));
        EXPECT_EQ(result, c.expected) << c.name;
    }
    // A name at the limit loses its prefix's last character when its number grows.
    const std::string full = std::string(27, 'P').append("99");
    std::string result;
    EXPECT_TRUE(SchSelectTool::MakePastedComponentName(*mgr, full, false, "", 1, {full}, result));
    EXPECT_EQ(result, std::string(26, 'P').append("100"));
    EXPECT_LE(result.size(), 29u);
}

// Runs the step once cancelled and once confirmed. Both passes start idle, so a changed state can
// only come from the step itself.
TEST_F(SchSelectToolTest, ThePasteCircuitStepWaitsForThePastePointOnlyWhenConfirmed) {
    struct Case {
        int32_t button;
        bool confirmed;
    };
    for (const Case c : {Case{2, false}, Case{1, true}}) {
        std::vector<std::unique_ptr<SchNet>> nets;
        nets.push_back(std::make_unique<SchNet>(int16_t{3}));
        nets.back()->SetName("CLK");
        tool->SetPasteContents({}, {}, std::move(nets), {});
        tool->SetState(SelectTool::kIdle);
        // A marker: it survives when the options are left alone and is replaced when the dialog's
        // own are taken over.
        tool->PasteOptions().refDesAffix = "old";
        // Answers whichever dialog comes up with the button of this case, so the step cannot stop
        // and wait for input.
        dialogs.OnAny([&](plat::Dialog& dialog) { dialog.Click(static_cast<uint32_t>(c.button)); });
        EXPECT_EQ(tool->RunPasteCircuitStep(), c.confirmed) << c.button;
        EXPECT_EQ(tool->GetState(), c.confirmed ? SelectTool::kRepeatWaiting : SelectTool::kIdle);
        // Confirmed, the dialog's options are the paste's.
        EXPECT_EQ(tool->PasteOptions().refDesAffix == "old", !c.confirmed) << c.button;
        // Contents are handed over anew in each pass, so those of the cancelled paste are dropped
        // first.
        tool->ClearPasteContents();
    }
    tool->SetState(SelectTool::kIdle);
    EXPECT_EQ(dialogs.Count(), 2u);
}

// Pastes a resistor, a ground symbol, a wire, a junction and a bus entry back into the same
// design. Three of the five are put down, and just the ground symbol's pin keeps its net.
TEST_F(SchSelectToolTest, PasteDropsJunctionsAndUnmappedEntriesAndKeepsPowerNets) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    Symbol* gnd = b.Power("GND", SchSheetBuilder::End(r1, 1));
    Wire* wire = b.WireFrom(SchSheetBuilder::End(r1, 2), Mil(1500, 0));
    Junction* dot = b.Dot(Mil(3000, 3000));
    // A bus entry of a bus net the paste does not bring.
    b.SetFiling(false);
    // With filing off the entry is not placed on the sheet, so the test owns it through the
    // pointer. Filing goes on again straight afterwards for the objects that follow.
    std::unique_ptr<ChicFoot> entry(b.Entry(Mil(4000, 4000), 0, 7));
    b.SetFiling(true);
    ASSERT_NE(gnd, nullptr);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(dot, nullptr);
    const int32_t groundNet = gnd->Pins()[0]->GetNetIndex();
    ASSERT_GT(groundNet, 0);
    ASSERT_GT(r1->Pins()[1]->GetNetIndex(), 0);

    // What a reader would hand over: copies of the sheet's objects, components and nets.
    std::vector<std::unique_ptr<DrawObj>> objects;
    for (DrawObj* object : std::vector<DrawObj*>{r1, gnd, wire, dot, entry.get()}) {
        // The paste gets clones, which it takes over; the originals stay on the sheet and can be
        // compared with the result.
        objects.emplace_back(object->Clone());
    }
    std::vector<std::unique_ptr<CmpInst>> components;
    for (Symbol* symbol : {r1, gnd}) {
        auto copy = std::make_unique<CmpInst>();
        ASSERT_TRUE(symbol->GetComponent()->CopyTo(*copy));
        // The copy must have the number the cloned symbol refers to, or the paste could not match
        // symbol and component.
        copy->SetIndex(static_cast<int16_t>(symbol->GetComponentId()));
        components.push_back(std::move(copy));
    }
    std::vector<std::unique_ptr<SchNet>> nets;
    // The ground net and the wire's net come along, each under the number the cloned objects use.
    // No bus nets are handed over, so net 7 of the entry has nothing to map to.
    for (int32_t index : {groundNet, r1->Pins()[1]->GetNetIndex()}) {
        auto net = std::make_unique<SchNet>(static_cast<int16_t>(index));
        net->SetName(NameOf(index).c_str());
        nets.push_back(std::move(net));
    }
    tool->SetPasteContents(std::move(objects), std::move(components), std::move(nets), {});
    ASSERT_TRUE(tool->PasteObjects());

    int32_t symbols = 0;
    for (DrawObj* pasted : tool->GetSelection()) {
        EXPECT_NE(pasted->GetKind(), SchSelectTool::kJunctionKind);
        EXPECT_NE(pasted->GetKind(), SchSelectTool::kBusEntryKind);
        if (pasted->GetKind() != SchSelectTool::kSymbolKind) {
            continue;
        }
        ++symbols;
        auto* symbol = static_cast<Symbol*>(pasted);
        // Each pasted symbol gets a component of its own and does not share the resistor's.
        EXPECT_NE(symbol->GetComponentId(), r1->GetComponentId());
        if (symbol->GetComponentType() == Symbol::kPower) {
            EXPECT_EQ(symbol->Pins()[0]->GetNetIndex(), groundNet);
        } else {
            // R1 is in use in the design, so the pasted resistor takes the next number.
            EXPECT_EQ(symbol->GetRefDes().value_or(""), "R2");
            for (Pin* pin : symbol->Pins()) {
                // The pins of an ordinary symbol come in without a net, unlike the power pin
                // above.
                EXPECT_EQ(pin->GetNetIndex(), 0);
            }
        }
    }
    EXPECT_EQ(symbols, 2);
    // Two symbols and the wire; the junction and the bus entry are missing from the count.
    EXPECT_EQ(tool->GetSelectedCount(), 3);
    tool->EndPaste();
}

// Select all and whole-net selection take the frame's extent while they select: the frame,
// the turn flag and the reference point are those a walk over the finished selection gives.
TEST_F(SchSelectToolTest, SelectAllAndSelectNetsFrameWhatAWalkOverTheSelectionFrames) {
    // The objects reach out in different directions, with a bus to the left and above and a wire
    // to 4000 mil, so a frame that missed one of them would differ.
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    ASSERT_NE(b.Power("GND", SchSheetBuilder::End(r1, 1)), nullptr);
    Wire* near = b.WireFrom(SchSheetBuilder::End(r1, 2), Mil(2000, 0));
    ASSERT_NE(near, nullptr);
    ASSERT_NE(b.WireFrom(Mil(2000, 0), Mil(4000, -700)), nullptr);
    ASSERT_NE(b.Bus(Mil(-900, 2500), Mil(500, 2500)), nullptr);
    const auto expectFrameOfAWalk = [&](const char* what) {
        ASSERT_NE(tool->GetFrame(), nullptr) << what;
        ASSERT_NE(tool->GetReferencePoint(), nullptr) << what;
        // Frame, reference point and flag are copied first, because UpdateSelectionFrame works
        // them out again and the old values would be lost.
        const AppRect frame = tool->GetFrame()->GetBounds();
        const AppPoint reference = *tool->GetReferencePoint();
        const bool transformable = tool->IsTransformable();
        ASSERT_TRUE(tool->UpdateSelectionFrame());
        const AppRect walked = tool->GetFrame()->GetBounds();
        // The four sides are compared as one list, so a failure prints the whole frame and not
        // just the first side that differs.
        EXPECT_EQ(std::vector<int32_t>({frame.left, frame.bottom, frame.right, frame.top}),
                  std::vector<int32_t>({walked.left, walked.bottom, walked.right, walked.top}))
            << what;
        EXPECT_EQ(reference.x, tool->GetReferencePoint()->x) << what;
        EXPECT_EQ(reference.y, tool->GetReferencePoint()->y) << what;
        EXPECT_EQ(transformable, tool->IsTransformable()) << what;
        // The frame reaches the far wire end, not just the first object.
        EXPECT_GE(frame.right, Mil(4000, 0).x) << what;
    };
    tool->SelectAll();
    ASSERT_GT(tool->GetSelectedCount(), 3);
    expectFrameOfAWalk("select all");

    tool->DeselectAll(false, true, nullptr);
    // This wire ends at 1000 and 2000 mil; the frame can reach 4000 just by taking the wire
    // connected to it through the net.
    Select(near);
    ASSERT_TRUE(tool->SelectNetObjects());
    ASSERT_GT(tool->GetSelectedCount(), 1);
    expectFrameOfAWalk("select nets");
}

// A circuit of a ground symbol and a wire of CLK pasted into a design that has both nets: the
// power net joins the design's GND whatever the options kept, and CLK joins the design's CLK
// only when the paste keeps its name; otherwise it becomes a net of its own.
TEST_F(SchSelectToolTest, PastedPowerNetsJoinTheDesignsAndOtherNetsOnlyWhenKept) {
    // The same two objects are pasted twice, first with no names kept and then with CLK kept. The
    // ground symbol must behave alike both times, and the wire must not.
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    Symbol* gnd = b.Power("GND", SchSheetBuilder::End(r1, 1));
    Wire* clk = NamedWire("CLK", Mil(0, 1000), Mil(500, 1000));
    ASSERT_NE(gnd, nullptr);
    ASSERT_NE(clk, nullptr);
    const int32_t ground = gnd->Pins()[0]->GetNetIndex();
    const int32_t clock = clk->GetNetIndex();
    ASSERT_GT(ground, 0);
    ASSERT_EQ(NameOf(ground), "GND");
    ASSERT_GT(clock, 0);
    struct Case {
        std::vector<std::string> kept;
        bool clockJoins;
    };
    for (const Case& c : {Case{{}, false}, Case{{"CLK"}, true}}) {
        std::vector<std::unique_ptr<DrawObj>> objects;
        objects.emplace_back(gnd->Clone());
        objects.emplace_back(clk->Clone());
        std::vector<std::unique_ptr<CmpInst>> components;
        components.push_back(std::make_unique<CmpInst>());
        ASSERT_TRUE(gnd->GetComponent()->CopyTo(*components.back()));
        // The cloned symbol still names its component by this number, so the copy is given the
        // same one.
        components.back()->SetIndex(static_cast<int16_t>(gnd->GetComponentId()));
        // The circuit's nets under ids of their own, as another design numbered them.
        std::vector<std::unique_ptr<SchNet>> nets;
        for (const auto& [id, name] : {std::pair{ground, "GND"}, std::pair{clock, "CLK"}}) {
            nets.push_back(std::make_unique<SchNet>(static_cast<int16_t>(id)));
            nets.back()->SetName(name);
        }
        tool->SetPasteContents(std::move(objects), std::move(components), std::move(nets), {});
        // Set after the contents are handed over and before the paste, which reads it while
        // merging the nets.
        tool->PasteOptions().keptNetNames = c.kept;
        // Counted just before the paste, so each pass is measured against the design as it then
        // stands.
        const int32_t netsBefore = mgr->CountMembers();
        ASSERT_TRUE(tool->PasteObjects()) << c.clockJoins;

        const Symbol* pastedGround = nullptr;
        const DrawObj* pastedWire = nullptr;
        // The pasted objects are found through the selection, where the paste leaves them; their
        // order is not relied on.
        for (DrawObj* pasted : tool->GetSelection()) {
            if (pasted->GetKind() == SchSelectTool::kSymbolKind) {
                pastedGround = static_cast<Symbol*>(pasted);
            } else if (pasted->GetKind() == SchSelectTool::kWireKind) {
                pastedWire = pasted;
            }
        }
        ASSERT_NE(pastedGround, nullptr);
        ASSERT_NE(pastedWire, nullptr);
        // The power pin is on the design's ground net in both passes, even when no name is kept.
        EXPECT_EQ(pastedGround->Pins()[0]->GetNetIndex(), ground);
        EXPECT_EQ(mgr->FindNet("GND")->GetIndex(), ground);
        if (c.clockJoins) {
            EXPECT_EQ(pastedWire->GetNetIndex(), clock);
            // A kept name joins the existing net and adds none. Otherwise exactly one net is
            // added, the renamed one for the wire.
            EXPECT_EQ(mgr->CountMembers(), netsBefore);
        } else {
            EXPECT_NE(pastedWire->GetNetIndex(), clock);
            EXPECT_EQ(NameOf(pastedWire->GetNetIndex()), "NET00001");
            EXPECT_EQ(mgr->CountMembers(), netsBefore + 1);
        }
        // The pasted component must still be of the power type, not just be drawn like one.
        EXPECT_EQ(mgr->FindComponentById(pastedGround->GetComponentId())->componentType,
                  Symbol::kPower);
        tool->EndPaste();
        tool->DeselectAll(false, true, nullptr);
    }
    // The frame without a view reports its drawing; the paste itself raises nothing.
    for (const char* source : {"Sch/SchSelTl", "cmn/SelTool", "Sch/SchDesign"}) {
        EXPECT_FALSE(asserts.Raised(source)) << source;
    }
}

// A paste that renumbers steps each designator by the paste's step (R1 by 5 is R6, though R2
// is free); one that does not counts the number up to the first free name.
TEST_F(SchSelectToolTest, PastedComponentsAreRenumberedByTheStepOnlyWhenAsked) {
    // R1 is pasted twice under different options. Without a step the number rises to the first
    // free name, R2; with a step of 5 it is 1 + 5, so R6, although lower numbers are free.
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    ASSERT_NE(r1, nullptr);
    struct Case {
        bool renumber;
        int32_t step;
        const char* name;
    };
    for (const Case& c : {Case{false, 5, "R2"}, Case{true, 5, "R6"}}) {
        std::vector<std::unique_ptr<DrawObj>> objects;
        objects.emplace_back(r1->Clone());
        std::vector<std::unique_ptr<CmpInst>> components;
        components.push_back(std::make_unique<CmpInst>());
        ASSERT_TRUE(r1->GetComponent()->CopyTo(*components.back()));
        components.back()->SetIndex(static_cast<int16_t>(r1->GetComponentId()));
        tool->SetPasteContents(std::move(objects), std::move(components), {}, {});
        // Both options are set in each pass: the step is 5 in the first as well, which shows that
        // it has no effect while the switch is off.
        tool->PasteOptions().useRefDesStep = c.renumber;
        tool->PasteOptions().refDesStep = c.step;
        ASSERT_TRUE(tool->PasteObjects()) << c.name;
        ASSERT_EQ(tool->GetSelectedCount(), 1);
        auto* pasted = static_cast<Symbol*>(tool->GetSelection().First());
        CmpInst* made = mgr->FindComponentById(pasted->GetComponentId());
        ASSERT_NE(made, nullptr);
        // The name is held by the component and shown by the symbol; both have to follow.
        EXPECT_EQ(made->GetNameString(), c.name);
        EXPECT_EQ(pasted->GetRefDes().value_or(""), c.name);
        tool->EndPaste();
        tool->DeselectAll(false, true, nullptr);
    }
    tool->PasteOptions().useRefDesStep = false;
}

// A hidden power pin names its net: the net keeps its name, and the new component's pin joins
// the design's net of that name rather than a renamed copy.
TEST_F(SchSelectToolTest, APastedHiddenPowerPinJoinsTheDesignsNetOfItsName) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    ASSERT_NE(r1, nullptr);
    const int32_t vcc = IdOf("VCC");
    // The number VCC has inside the pasted circuit. The design numbers its own VCC separately, so
    // the paste has to translate it.
    constexpr int16_t kStreamId = 9;
    auto component = std::make_unique<CmpInst>();
    ASSERT_TRUE(r1->GetComponent()->CopyTo(*component));
    component->SetIndex(static_cast<int16_t>(r1->GetComponentId()));
    auto* hidden = new CmpPin();
    hidden->SetDesignator("7");
    hidden->SetPinName("VCC");
    hidden->partNumber = 0;
    hidden->pinType = CmpInst::kPowerPinType;
    // For this hidden power pin the field holds a net number, not the number of a pin on the
    // symbol: 9 going in and the design's VCC after the paste.
    hidden->symbolPinNumber = kStreamId;
    ASSERT_TRUE(component->AddPin(hidden));
    std::vector<std::unique_ptr<DrawObj>> objects;
    objects.emplace_back(r1->Clone());
    std::vector<std::unique_ptr<CmpInst>> components;
    components.push_back(std::move(component));
    std::vector<std::unique_ptr<SchNet>> nets;
    nets.push_back(std::make_unique<SchNet>(kStreamId));
    nets.back()->SetName("VCC");
    tool->SetPasteContents(std::move(objects), std::move(components), std::move(nets), {});
    // An unchanged count later on shows that the pin joined the existing net and that no second
    // VCC was made.
    const int32_t netsBefore = mgr->CountMembers();
    ASSERT_TRUE(tool->PasteObjects());
    CmpInst* made = mgr->FindComponentByName("R2");
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->FindPin("7"), nullptr);
    EXPECT_EQ(made->FindPin("7")->symbolPinNumber, vcc);
    EXPECT_EQ(mgr->CountMembers(), netsBefore);
    // The paste's net batch stays open until the objects are put down.
    EXPECT_TRUE(mgr->GetUndoMgr().IsGroupOpen());
    // The batch has to be closed here because the test does not put the objects down.
    mgr->EndBatch(false);
    tool->EndPaste();
}

// A bus net the paste brings into the design goes again with the paste's undo.
TEST_F(SchSelectToolTest, APastedBusNetLeavesWithItsPastesUndo) {
    // The bus is already in the design, but no bus net called ADDR is; that one comes in with the
    // paste, under the number the cloned bus uses.
    Wire* bus = b.Bus(Mil(-900, 2500), Mil(500, 2500));
    ASSERT_NE(bus, nullptr);
    std::vector<std::unique_ptr<DrawObj>> objects;
    objects.emplace_back(bus->Clone());
    std::vector<std::unique_ptr<BusNet>> busNets;
    busNets.push_back(std::make_unique<BusNet>(static_cast<int16_t>(bus->GetNetIndex())));
    busNets.back()->SetName("ADDR");
    tool->SetPasteContents(std::move(objects), {}, {}, std::move(busNets));
    ASSERT_TRUE(tool->PasteObjects());
    ASSERT_NE(mgr->FindBusNetByName("ADDR"), nullptr);
    // The group must be closed before Undo, which can then take the whole paste back as one step.
    mgr->EndBatch(false);
    mgr->GetUndoMgr().Undo();
    EXPECT_EQ(mgr->FindBusNetByName("ADDR"), nullptr);
    tool->EndPaste();
}

// A paste that puts nothing down closes the net batch it opened.
TEST_F(SchSelectToolTest, APasteOfNothingClosesItsNetBatch) {
    // A junction is not pasted, so a circuit of nothing else leaves no object to put down.
    Junction* dot = b.Dot(Mil(3000, 3000));
    ASSERT_NE(dot, nullptr);
    std::vector<std::unique_ptr<DrawObj>> objects;
    objects.emplace_back(dot->Clone());
    tool->SetPasteContents(std::move(objects), {}, {}, {});
    EXPECT_FALSE(tool->PasteObjects());
    // An open group would swallow the design's next changes, so the failed paste has to close it
    // itself.
    EXPECT_FALSE(mgr->GetUndoMgr().IsGroupOpen());
    EXPECT_EQ(tool->GetSelectedCount(), 0);
    tool->EndPaste();
}

}  // namespace

namespace {

// Library symbols as copies of a template symbol, in place of the open libraries.
class TemplateSymbols : public SchToolHooks {
public:
    // Installs itself on construction and restores the previous hooks on destruction. The template
    // is held by reference, so the symbol passed in must outlive this object.
    explicit TemplateSymbols(const Symbol& shape) : shape_(shape) { previous_ = SetSchToolHooks(this); }
    ~TemplateSymbols() override { SetSchToolHooks(previous_); }
    bool LoadLibrarySymbol(const CmpInst& component, const char* symbolName, int32_t part,
                           std::unique_ptr<Symbol>& out) override {
        // A library symbol stands at the origin.
        out.reset(shape_.CloneDetached());
        const AppPoint at = out->GetOrigin();
        // The copy still stands where the template does, so it is moved back by its own origin:
        // from (x, y) by (-x, -y) to (0, 0).
        out->Translate(AppPoint(-at.x, -at.y), 0);
        out->SetComponentId(component.GetIndex());
        // Lets a test see how many symbols were asked for, one for each part that is really built.
        ++loads;
        return true;
    }
    int32_t loads = 0;

private:
    const Symbol& shape_;
    SchToolHooks* previous_ = nullptr;
};

class SchReplaceTest : public SchSelectToolTest {
protected:
    // A library component of the parts, each drawn by symbol NEW.
    std::unique_ptr<CmpInst> LibraryComponent(int32_t parts) {
        auto c = std::make_unique<CmpInst>();
        c->SetIndex(90);
        c->SetName("U1");
        c->SetOriginalName("NEWPART");
        // Makes room for the part texts before they are set; the parts are numbered from 1.
        c->ResizePartTexts(parts, true, false, false);
        for (int32_t p = 1; p <= parts; ++p) {
            c->SetPartText("NEW", p, 0);
        }
        return c;
    }
};

// A gate of four parts is replaced by a component of two. All four old symbols are handed back,
// but just two new ones are loaded and built.
TEST_F(SchReplaceTest, AComponentWithFewerPartsBuildsNoSymbolForTheExtraParts) {
    std::vector<Symbol*> gate = b.Gate("U1", Mil(0, 2000));
    Symbol* shape = b.Resistor("R9", Mil(0, 6000));
    ASSERT_EQ(gate.size(), 4u);
    TemplateSymbols library(*shape);
    std::unique_ptr<CmpInst> replacement = LibraryComponent(2);
    std::vector<Symbol*> oldSymbols;
    std::vector<Symbol*> newSymbols;
    EXPECT_TRUE(tool->ReplaceComponentSymbols(gate[0]->GetComponent(), "U1", replacement.get(),
                                              oldSymbols, newSymbols))
        << (boxes.Count() > 0 ? boxes.Last().text : std::string());
    EXPECT_EQ(oldSymbols.size(), 4u);
    ASSERT_EQ(newSymbols.size(), 2u);
    EXPECT_EQ(library.loads, 2);
    // Parts 1 and 2 get symbols in the old parts' places, whatever order the walk takes.
    std::vector<int32_t> parts;
    for (Symbol* built : newSymbols) {
        const int32_t part = built->GetPartNumber();
        parts.push_back(part);
        // Must hold before the part number is used as an index into the old parts in the next
        // line.
        ASSERT_TRUE(part == 1 || part == 2);
        EXPECT_EQ(built->GetOrigin(), gate[static_cast<size_t>(part) - 1]->GetOrigin());
        EXPECT_EQ(built->GetTypeName().value_or(""), "NEWPART");
        // The new symbols were handed back to the test and are on no sheet, so they are deleted
        // here.
        delete built;
    }
    // The walk over the old parts may come in any order, so the numbers are sorted before they are
    // compared.
    std::sort(parts.begin(), parts.end());
    EXPECT_EQ(parts, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(SchReplaceTest, AReplacementReachingTheWorkspaceBorderIsRefused) {
    const AppRect& workspace = s.Sheets().GetWorkspace();
    // A one-part symbol whose body ends 200 mil inside the right border; the resistor that
    // replaces it is 1000 mil long.
    Symbol* old = b.Power("VCC", AppPoint(workspace.right - 200 * SchSheetBuilder::kMil,
                                          workspace.bottom + 3000 * SchSheetBuilder::kMil));
    Symbol* shape = b.Resistor("R9", Mil(0, 6000));
    ASSERT_NE(old, nullptr);
    TemplateSymbols library(*shape);
    std::unique_ptr<CmpInst> replacement = LibraryComponent(1);
    std::vector<Symbol*> oldSymbols;
    std::vector<Symbol*> newSymbols;
    EXPECT_FALSE(tool->ReplaceComponentSymbols(old->GetComponent(), "PWR1", replacement.get(),
                                               oldSymbols, newSymbols));
    // A refusal hands back no new symbols, so there is nothing for the caller to place or delete.
    EXPECT_TRUE(newSymbols.empty());
    EXPECT_TRUE(Showed(SchSelectTool::kReplacementRefused));
}

// Replacement as the symbol page asks for it: the library component loaded from a library file
// our writer made, its symbols from the template.
class SchReplaceWholeTest : public SchReplaceTest {
protected:
    // Builds the whole setting for a replacement: a library file with a one-part and a two-part
    // component, registered as open, then the tool pointed at it and the change manager recording.
    void SetUp() override {
        SchReplaceTest::SetUp();
        LibraryTable::CloseAll();
        folder_ = std::filesystem::temp_directory_path() /
                  ("schreplace-" + std::to_string(::getpid()));
        // The folder is named by process, so parallel runs keep apart. Whatever an earlier run
        // with the same number left is cleared first.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        library_ = (folder_ / "new.lib").string();
        std::unique_ptr<LibFile> lib = OpenLibraryFile(library_);
        ASSERT_NE(lib, nullptr);
        ASSERT_TRUE(Store(*lib, "NEWRES", 1, Symbol::kNormal));
        ASSERT_TRUE(Store(*lib, "NEWGATE", 2, Symbol::kNormal));
        ASSERT_TRUE(LibraryTable::Add(library_, std::move(lib)));
        // The pin report goes beside the design.
        s.design->SetDocumentPath((folder_ / "design.sch").string());
        tool->SetReplaceLibrary(library_.c_str());
        tool->SetReplaceRequested(true);
        eco = s.design->ecoMgr;
        ASSERT_NE(eco, nullptr);
        // Recording and logging are both switched on, because the tests read the events back from
        // the change manager.
        eco->SetRecording(true);
        ASSERT_TRUE(eco->SetLogging(true, false));
    }
    void TearDown() override {
        eco->DeleteAllEcos();
        eco->SetLogging(false, false);
        eco->SetRecording(false);
        // The library is closed before its folder is removed, and the base's teardown comes last,
        // since the change manager used above belongs to the design.
        LibraryTable::CloseAll();
        std::filesystem::remove_all(folder_);
        SchReplaceTest::TearDown();
    }
    // A library component of the parts, three pins a part, each part drawn by symbol NEW.
    static bool Store(LibFile& lib, const char* name, int32_t parts, int32_t type) {
        Cmponent c;
        c.SetName(name);
        c.componentType = type;
        c.alphanumeric = parts > 1;
        c.ResizePartTexts(parts, true, false, false);
        for (int32_t p = 1; p <= parts; ++p) {
            c.SetPartText("NEW", p, 0);
            for (int32_t n = 1; n <= 2; ++n) {
                auto* pin = new CmpPin();
                // Designators run on through the parts while symbol pin numbers start again: 2 *
                // (p - 1) + n gives 1 and 2 for part 1, 3 and 4 for part 2.
                pin->SetDesignator(std::to_string(2 * (p - 1) + n).c_str());
                pin->SetPartNumber(p);
                pin->SetSymbolPinNumber(n);
                c.AddPin(pin);
            }
        }
        // The record is written first, and EndWrite runs just when that worked; the answer is true
        // when both did.
        return lib.WriteRecord(LibFile::kComponent, name, &c) && lib.EndWrite();
    }
    // The prototype the symbol page makes: another component's symbol naming the library
    // component and the value.
    static std::unique_ptr<Symbol> Prototype(const char* type, const char* value) {
        auto prototype = std::make_unique<Symbol>(0);
        prototype->SetTypeName(type);
        prototype->SetValue(value);
        return prototype;
    }
    // The replacement with nothing recorded before it.
    bool Replace(const Symbol& prototype) {
        // Drops the events of building the sheet, so Logged shows those of this replacement alone.
        eco->DeleteAllEcos();
        return tool->ReplaceComponent(const_cast<Symbol*>(&prototype));
    }
    std::vector<std::string> Logged() const {
        // Turns the events into short texts in their recorded order, such as "replace R1 PART
        // NEWRES" with reference, old type and new type. Comparing the list thus also finds extra
        // or misplaced events.
        std::vector<std::string> logged;
        for (EcoEvent* e : eco->GetEcos()) {
            if (auto* replace = dynamic_cast<CompReplaceEvent*>(e)) {
                logged.push_back("replace " + std::string(replace->GetRefDes()) + " " +
                                 std::string(replace->GetOldType()) + " " +
                                 std::string(replace->GetNewType()));
            } else {
                logged.push_back(dynamic_cast<AttrModifyEvent*>(e) != nullptr ? "attribute"
                                                                              : "other");
            }
        }
        return logged;
    }
    std::string Report() const {
        // When no report was written the stream does not open and the result is an empty text.
        std::ifstream in(folder_ / LoadResString(SchSelectTool::kPinReportFile));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string Line(uint32_t id, const std::string& a, const std::string& b) {
        std::string text = LoadResString(id);
        // Fills the first and then the second %s. The resource must hold both: with one missing,
        // find gives npos and replace throws.
        text.replace(text.find("%s"), 2, a);
        text.replace(text.find("%s"), 2, b);
        return text;
    }

    EcoMgr* eco = nullptr;
    std::filesystem::path folder_;
    std::string library_;
};

// Replaces a wired resistor by one from the library and follows everything that has to carry over:
// reference, place, net and selection, along with the events recorded.
TEST_F(SchReplaceWholeTest, AReplacedComponentKeepsItsReferenceAndPlaceAndIsRecorded) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    Wire* wire = b.WireFrom(SchSheetBuilder::End(r1, 2), Mil(1500, 0));
    Symbol* shape = b.Resistor("R9", Mil(0, 6000));
    ASSERT_NE(wire, nullptr);
    // Origin and net are noted first, since the old symbol is replaced and must not be read
    // afterwards.
    const AppPoint origin = r1->GetOrigin();
    const int32_t net = wire->GetNetIndex();
    ASSERT_GT(net, 0);
    TemplateSymbols library(*shape);
    Select(r1);
    std::unique_ptr<Symbol> prototype = Prototype("NEWRES", "10k");
    ASSERT_TRUE(Replace(*prototype))
        << (boxes.Count() > 0 ? boxes.Last().text : std::string());

    CmpInst* replaced = mgr->FindComponentByName("R1");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->GetOriginalNameString(), "NEWRES");
    // The loaded component's temporary entry is gone again.
    EXPECT_EQ(mgr->FindComponentByName("R1_1"), nullptr);
    const std::vector<Symbol*> symbols = mgr->SymbolsOfComponent(replaced->GetIndex());
    ASSERT_EQ(symbols.size(), 1u);
    // The symbol is looked up again through the component, because the replacement builds a new
    // one.
    Symbol* built = symbols.front();
    EXPECT_EQ(built->GetOrigin(), origin);
    EXPECT_EQ(built->GetValue().value_or(""), "10k");
    EXPECT_TRUE(built->IsSelected());
    EXPECT_EQ(tool->GetSelectedCount(), 1);
    // The wire sits on pin 2, index 1; the new pin in the same place must take over its net.
    EXPECT_EQ(built->Pins().at(1)->GetNetIndex(), net);
    // Only the replacement and the value change are recorded, and recording is on again.
    EXPECT_EQ(Logged(), (std::vector<std::string>{"replace R1 PART NEWRES", "attribute"}));
    EXPECT_TRUE(eco->IsRecording());
    // Every pin kept its net: no report, no question.
    EXPECT_TRUE(tool->LastPinReport().empty());
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_FALSE(asserts.Raised("Sch/SchSelTl"));
}

TEST_F(SchReplaceWholeTest, AValueThatIsAPlaceholderIsNeitherSetNorRecorded) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    Symbol* shape = b.Resistor("R9", Mil(0, 6000));
    TemplateSymbols library(*shape);
    Select(r1);
    // The value is the placeholder text itself. In the test above a real value added an
    // "attribute" event; here the replacement must be the only one.
    std::unique_ptr<Symbol> prototype = Prototype("NEWRES", LoadResString(8024).c_str());
    ASSERT_TRUE(Replace(*prototype));
    EXPECT_EQ(Logged(), (std::vector<std::string>{"replace R1 PART NEWRES"}));
}

// Two of the gate's four parts are selected, but the component is replaced as a whole. Parts 3 and
// 4 have no counterpart in NEWGATE, so they go and are named in the report.
TEST_F(SchReplaceWholeTest, PartsTheNewComponentLacksAreRemovedAndReported) {
    std::vector<Symbol*> gate = b.Gate("U1", Mil(0, 2000));
    Symbol* shape = b.Resistor("R9", Mil(0, 6000));
    ASSERT_EQ(gate.size(), 4u);
    std::vector<std::string> gone;
    // The names are taken before the replacement, because these two symbols do not survive it.
    for (Symbol* part : {gate[2], gate[3]}) {
        char name[32] = {};
        part->GetName(name, sizeof name, 0);
        gone.emplace_back(name);
    }
    auto* sheetOne = dynamic_cast<Sheet*>(s.Sheets().GetLayer(1));
    ASSERT_NE(sheetOne, nullptr);
    const std::string sheet = sheetOne->GetNameString();
    TemplateSymbols library(*shape);
    Select(gate[0]);
    Select(gate[1]);
    // The report leads to a question; its answer has to be queued before the call that asks it.
    boxes.Queue(plat::MessageAnswer::No);
    std::unique_ptr<Symbol> prototype = Prototype("NEWGATE", "");
    ASSERT_TRUE(Replace(*prototype));

    CmpInst* replaced = mgr->FindComponentByName("U1");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(mgr->SymbolsOfComponent(replaced->GetIndex()).size(), 2u);
    EXPECT_EQ(library.loads, 2);
    const std::vector<std::string>& lines = tool->LastPinReport();
    const std::string report = Report();
    EXPECT_NE(report.find(LoadResString(SchSelectTool::kPinReportTitle) + ":"), std::string::npos);
    for (const std::string& name : gone) {
        // Each line is looked for twice, in the tool's own list and in the file, so the two cannot
        // drift apart unnoticed.
        const std::string line = Line(SchSelectTool::kPinReportSymbolGone, name, sheet);
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
        EXPECT_NE(report.find(line), std::string::npos) << line;
    }
    EXPECT_TRUE(Showed(SchSelectTool::kPinReportQuestion));
    // The prototype's value is empty, so there is no attribute event, even though parts were
    // removed.
    EXPECT_EQ(Logged(), (std::vector<std::string>{"replace U1 PART NEWGATE"}));
}

// The loaded component is entered under a temporary name before the symbols are tried, so a
// refusal has to take it out again and leave the design as it was.
TEST_F(SchReplaceWholeTest, ARefusedReplacementLeavesNoTemporaryComponentBehind) {
    const AppRect& workspace = s.Sheets().GetWorkspace();
    // A power symbol 200 mil inside the right border; the 1000 mil resistor cannot stand there.
    Symbol* old = b.Power("VCC", AppPoint(workspace.right - 200 * SchSheetBuilder::kMil,
                                          workspace.bottom + 3000 * SchSheetBuilder::kMil));
    Symbol* shape = b.Resistor("R9", Mil(0, 6000));
    ASSERT_NE(old, nullptr);
    // The reference is copied before the attempt, so the lookups below do not depend on the old
    // symbol.
    const std::string reference = old->GetComponent()->GetNameString();
    const int32_t components = mgr->CountComponents();
    TemplateSymbols library(*shape);
    Select(old);
    std::unique_ptr<Symbol> prototype = Prototype("NEWRES", "");
    EXPECT_FALSE(Replace(*prototype));
    EXPECT_TRUE(Showed(SchSelectTool::kReplacementRefused));
    // An equal count shows that the temporary component is gone and that the old one was not lost
    // with it.
    EXPECT_EQ(mgr->CountComponents(), components);
    EXPECT_EQ(mgr->FindComponentByName((reference + "_1").c_str()), nullptr);
    ASSERT_NE(mgr->FindComponentByName(reference.c_str()), nullptr);
    EXPECT_EQ(mgr->FindComponentByName(reference.c_str())->GetOriginalNameString(), "POWER_VCC");
    // A replacement that did not take place must not be recorded either.
    EXPECT_TRUE(Logged().empty());
}

// The name is not in the library. The message appears, but the call answers true: a component that
// cannot be loaded is passed over and does not stop the run, unlike the refusal at the border,
// which answers false.
TEST_F(SchReplaceWholeTest, AComponentTheLibraryLacksIsSkippedAndTheRestReplaced) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    Symbol* shape = b.Resistor("R9", Mil(0, 6000));
    TemplateSymbols library(*shape);
    Select(r1);
    std::unique_ptr<Symbol> prototype = Prototype("MISSING", "");
    EXPECT_TRUE(Replace(*prototype));
    EXPECT_TRUE(Showed(SchSelectTool::kReplacementRefused));
    CmpInst* kept = mgr->FindComponentByName("R1");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetOriginalNameString(), "PART");
    // The old component keeps its symbol, so nothing was removed before the library was found to
    // lack the new one.
    EXPECT_EQ(mgr->SymbolsOfComponent(kept->GetIndex()).size(), 1u);
    EXPECT_TRUE(Logged().empty());
}

}  // namespace
