// The schematic's engineering-change manager on small schematics built through the object
// model, with a library of a resistor and a three-part gate.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Sch/eco/SchEcMgr.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/select/SchSelectToolHooks.h"
#include "Sch/sheets/Sheet.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/Observer.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/shell/LibraryTable.h"
#include "cmn/shell/WinUtil.h"
#include "etc/CmpPin.h"
#include "etc/LibFile.h"
#include "etc/LibraryFiles.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;
using test::SchSheetBuilder;

// What the design's observers are told of components.
class Heard : public Observer {
public:
    // Keeps just the component's name. The text is copied into a std::string, so what was heard
    // can be compared after the call has returned.
    void OnCompAttrModify(const AString& component, const Attr*) override {
        attrModified.push_back(component.c_str());
    }
    void OnWasIs(const AString& was, const AString& is) override {
        // Was and is are joined into one entry, so a rename of R1 to R2 is kept as "R1>R2" and a
        // swapped order would show.
        renamed.push_back(std::string(was.c_str()) + ">" + is.c_str());
    }
    void OnNetNodeAdd(const AString&, const AString& component, const AString&) override {
        nodesAdded.push_back(component.c_str());
    }
    std::vector<std::string> attrModified;
    std::vector<std::string> renamed;
    std::vector<std::string> nodesAdded;
};

// A library component whose parts each have the pins 1 to perPart, numbered on from part to
// part, all of one gate, with the named symbol for every part.
void LibraryPart(Cmponent& c, const char* name, int32_t parts, int32_t perPart,
                 const char* symbol) {
    c.SetName(name);
    c.alphanumeric = parts > 1;
    // The part texts are sized first because the loop below sets the symbol name of parts 1 to
    // parts.
    c.ResizePartTexts(parts, true, false, false);
    for (int32_t p = 1; p <= parts; ++p) {
        c.SetPartText(symbol, p, 0);
        for (int32_t n = 1; n <= perPart; ++n) {
            auto* pin = new CmpPin();
            // The designator runs on over the parts while the symbol pin number starts again at 1.
            // With perPart 2, pin 1 of part 3 gets (3 - 1) * 2 + 1 = 5, so GATE3 has the pins 1,2
            // / 3,4 / 5,6.
            pin->SetDesignator(std::to_string((p - 1) * perPart + n).c_str());
            pin->SetPartNumber(p);
            pin->SetSymbolPinNumber(n);
            // Parts of a multi-part component share gate number 1, which lets the gate swap test
            // trade them; a single-part component gets 0.
            pin->gateEquivalence = parts > 1 ? 1 : 0;
            c.AddPin(pin);
        }
    }
}

// Gives each test a new schematic and a library file of its own holding RES, RESB and GATE3 with
// their two symbols. The tests call the manager's Apply and Record methods directly, then look at
// nets, symbols and sheets through the net manager to see what changed.
class SchEcMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.created);
        // The placement position is reached through a free function and not through the design, so
        // it is reset here; otherwise where one test's symbols land could depend on the test run
        // before it.
        ResetSchEcoPlacement();
        ClearAttributeRegistry();
        InitAttributeRegistry();
        LibraryTable::CloseAll();
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests in one process share the name, so leftovers are removed before the folder is made.
        folder_ = fs::temp_directory_path() / ("schecmgr-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const std::string path = (folder_ / "eco.lib").string();
        std::unique_ptr<LibFile> lib = OpenLibraryFile(path);
        ASSERT_NE(lib, nullptr);
        Cmponent res;
        LibraryPart(res, "RES", 1, 2, "RESSYM");
        Cmponent gate;
        LibraryPart(gate, "GATE3", 3, 2, "GATESYM");
        // Each record is closed with EndWrite before the next one is written; a failure of either
        // call stops the setup, and the test body is then not run.
        ASSERT_TRUE(lib->WriteRecord(LibFile::kComponent, "RES", &res) && lib->EndWrite());
        ASSERT_TRUE(lib->WriteRecord(LibFile::kComponent, "GATE3", &gate) && lib->EndWrite());
        // RESB has the same pin count and symbol as RES, so one can replace the other pin for pin.
        Cmponent other;
        LibraryPart(other, "RESB", 1, 2, "RESSYM");
        ASSERT_TRUE(lib->WriteRecord(LibFile::kComponent, "RESB", &other) && lib->EndWrite());
        // The symbol names must match those given to LibraryPart, and two pins suffice for both,
        // since every part here has two.
        ASSERT_TRUE(StoreSymbol(*lib, "RESSYM", 2) && StoreSymbol(*lib, "GATESYM", 2));
        // The table takes the file over and lib is empty afterwards, so all records have to be
        // written before this line.
        ASSERT_TRUE(LibraryTable::Add(path, std::move(lib)));
        // The design owns the manager and holds it under another type; eco is a borrowed pointer,
        // null if the manager is of a different kind.
        eco = dynamic_cast<SchEcMgr*>(s.design->ecoMgr);
        ASSERT_NE(eco, nullptr);
    }
    void TearDown() override {
        // The library table is closed before the folder is removed, so the file is no longer in
        // use when it is deleted.
        LibraryTable::CloseAll();
        ClearAttributeRegistry();
        fs::remove_all(folder_);
    }
    static bool StoreSymbol(LibFile& lib, const char* name, int32_t pins) {
        Symbol symbol;
        symbol.SetSymbolName(name);
        // Pin n sits at y = n * 254000 and carries the symbol pin number n, the number the library
        // pins refer to through SetSymbolPinNumber.
        for (int32_t n = 1; n <= pins; ++n) {
            symbol.AddPin(new Pin(Pin::kDefaultLength, AppPoint(0, n * 254000), 1800, n, 0, 0, 0,
                                  0, 1, 1, nullptr, nullptr));
        }
        return lib.WriteRecord(LibFile::kSymbol, name, &symbol) && lib.EndWrite();
    }

    SchNetMgr& Nets() { return *s.design->GetSchNetMgr(); }
    SchNet* Net(const char* name) { return dynamic_cast<SchNet*>(Nets().FindNet(name)); }
    // Gives -1 when the symbol is not placed or lacks the pin, and the pin's net index otherwise,
    // where 0 means on no net. A check against 0 therefore also proves that the part is placed.
    int32_t NetOf(const char* symbol, const char* pin) {
        Symbol* placed = Nets().FindSymbol(symbol);
        Pin* shown = placed != nullptr ? placed->FindPinByDesignator(pin) : nullptr;
        return shown != nullptr ? shown->GetNetIndex() : -1;
    }
    // R1 and R2 on sheet 1, their pins 1 joined by net N1 (a wire), the pins 2 free.
    void TwoResistors() {
        b.Resistor("R1", SchSheetBuilder::Mil(1000, 1000));
        b.Resistor("R2", SchSheetBuilder::Mil(1000, 3000));
        // The wire runs between the two points the resistors were placed at, which is where their
        // pins 1 lie; the checks below confirm that both joined N1.
        b.WireFrom(SchSheetBuilder::Mil(1000, 1000), SchSheetBuilder::Mil(1000, 3000), 0,
                   SchSheetBuilder::NetId("N1"));
        ASSERT_NE(Net("N1"), nullptr);
        ASSERT_EQ(NetOf("R1", "1"), Net("N1")->GetIndex());
        ASSERT_EQ(NetOf("R2", "1"), Net("N1")->GetIndex());
    }

    test::NewSchematic s;
    SchSheetBuilder b;
    SchEcMgr* eco = nullptr;

private:
    fs::path folder_;
};

// Covers a target name in use, a source that does not exist and, last, a free name. The final
// rename works on the same R1, which shows that the refusals left it usable.
TEST_F(SchEcMgrTest, ARenameOntoAnExistingReferenceFailsAndChangesNothing) {
    TwoResistors();
    EXPECT_FALSE(eco->ApplyWasIs("R1", "R2"));
    EXPECT_FALSE(eco->ApplyWasIs("R1", "R1")) << "its own name is taken too";
    EXPECT_FALSE(eco->ApplyWasIs("R7", "R8"));
    EXPECT_NE(Nets().FindComponentByName("R1"), nullptr);
    EXPECT_TRUE(eco->ApplyWasIs("R1", "R10"));
    EXPECT_EQ(Nets().FindComponentByName("R1"), nullptr);
    EXPECT_NE(Nets().FindSymbol("R10"), nullptr);
}

TEST_F(SchEcMgrTest, OnlyAComponentWithoutConnectedPinsIsDeleted) {
    TwoResistors();
    // R3 stands apart with no wire at its pins, so it is the one that may be deleted.
    b.Resistor("R3", SchSheetBuilder::Mil(5000, 5000));
    EXPECT_FALSE(eco->ApplyCompDelete("R1")) << "pin 1 is on N1";
    EXPECT_NE(Nets().FindSymbol("R1"), nullptr);
    EXPECT_TRUE(eco->ApplyCompDelete("R3"));
    EXPECT_EQ(Nets().FindComponentByName("R3"), nullptr);
    EXPECT_EQ(Nets().FindSymbol("R3"), nullptr);
}

TEST_F(SchEcMgrTest, AnAddedComponentPlacesPartOneOnANewEcoSheetAndLaterPartsWhenConnected) {
    TwoResistors();
    // The highest sheet number before the change; the ECO sheet must be numbered one above it,
    // both now and after later additions.
    const int32_t last = s.Sheets().GetLayers().back()->GetNumber();
    // Adding U9 creates the component with its three parts but places part A alone. B and C stay
    // without a symbol until one of their pins is connected.
    ASSERT_TRUE(eco->ApplyCompAdd("GATE3", "U9", "74X"));
    Sheet* sheet = s.Sheets().FindSheetByName("ECO");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetNumber(), last + 1);
    Symbol* first = Nets().FindSymbol("U9:A");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetLayer(), sheet->GetNumber());
    EXPECT_EQ(Nets().FindSymbol("U9:B"), nullptr);
    EXPECT_EQ(Nets().FindSymbol("U9:C"), nullptr);
    EXPECT_EQ(first->GetValue().value_or(""), "74X");

    // Pin 5 belongs to part 3: connecting it places that part beside the first.
    ASSERT_TRUE(eco->ApplyNetNodeAdd("N1", "U9", "5"));
    Symbol* third = Nets().FindSymbol("U9:C");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetLayer(), sheet->GetNumber());
    EXPECT_GT(third->GetBounds().left, first->GetBounds().right);
    EXPECT_EQ(NetOf("U9:C", "5"), Net("N1")->GetIndex());
    EXPECT_EQ(Nets().FindSymbol("U9:B"), nullptr);

    // The sheet is made once.
    ASSERT_TRUE(eco->ApplyCompAdd("RES", "R99", ""));
    // Compared by pointer: the second addition must reuse the very same sheet and not make another
    // of that name.
    EXPECT_EQ(s.Sheets().FindSheetByName("ECO"), sheet);
    EXPECT_EQ(s.Sheets().GetLayers().back()->GetNumber(), last + 1);
    EXPECT_FALSE(eco->ApplyCompAdd("RES", "R99", "")) << "the reference is taken";
    EXPECT_FALSE(eco->ApplyCompAdd("NOPE", "R98", ""));
    // The reference R98 is free and RES exists, so the value of 81 characters is what gets this
    // one refused.
    EXPECT_FALSE(eco->ApplyCompAdd("RES", "R98", std::string(81, 'v').c_str()));
}

TEST_F(SchEcMgrTest, WithSheet999PresentTheEcoSheetIsRefusedWith5508) {
    // The ECO sheet would take the number after the last one. With 999 in use there is none left
    // to give, so the addition has to fail.
    ASSERT_TRUE(s.Sheets().AddSheet(test::NewSheet(999, "LAST", *s.design)));
    // Must exist before the call, so that the message is caught and counted here and not shown.
    test::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(eco->ApplyCompAdd("RES", "R99", ""));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, LoadResString(5508));
    EXPECT_EQ(s.Sheets().FindSheetByName("ECO"), nullptr);
    EXPECT_EQ(Nets().FindComponentByName("R99"), nullptr) << "the component goes again";
}

TEST_F(SchEcMgrTest, ASymbolThatWouldLeaveTheSheetsIsRefusedAndThePlaceStays) {
    ASSERT_TRUE(eco->ApplyCompAdd("RES", "R90", ""));
    // A copy, taken after R90 was placed. SchEcoPlacement() gives access to the live state, which
    // the lines below change.
    const SchEcoPlacementState before = SchEcoPlacement();
    // Moved to the top of the workspace the next row starts outside it.
    SchEcoPlacement().rowTopY = s.Sheets().GetWorkspace().top;
    // With nextX at the wrap limit the next symbol has to start a new row, and that row is
    // measured from the rowTopY just moved to the workspace's top.
    SchEcoPlacement().nextX = SchEcoPlacement().wrapLimitX;
    // The comparison is with the state as pushed here, not with the one before: a refused
    // placement must not advance the position or leave it wrapped to a new row.
    const SchEcoPlacementState pushed = SchEcoPlacement();
    EXPECT_FALSE(eco->ApplyCompAdd("RES", "R91", ""));
    EXPECT_EQ(SchEcoPlacement().nextX, pushed.nextX);
    EXPECT_EQ(SchEcoPlacement().nextY, pushed.nextY);
    EXPECT_EQ(SchEcoPlacement().rowTopY, pushed.rowTopY);
    EXPECT_EQ(Nets().FindComponentByName("R91"), nullptr);
    EXPECT_GT(before.nextX, 0);
}

// Pin for pin the new symbols take the old ones' places; otherwise the component goes and comes
// back new, its pins reconnected where the new one has them.
TEST_F(SchEcMgrTest, AReplacedComponentKeepsItsReferenceAndConnections) {
    SchSelectToolHooks tools;
    // The hooks are set for the whole process and point at a local object, so the previous ones
    // are put back at the end of the test.
    SchToolHooks* previous = SetSchToolHooks(&tools);
    TwoResistors();
    ASSERT_TRUE(eco->ApplyCompAdd("RES", "R5", ""));
    // Pin 2 is connected and pin 1 left free, so a replacement that mixed up the pins would show.
    ASSERT_TRUE(eco->ApplyNetNodeAdd("N1", "R5", "2"));
    const int32_t n1 = Net("N1")->GetIndex();

    // The like-for-like case: RES and RESB agree in pins and symbol, and pin 2 stays on N1.
    ASSERT_TRUE(eco->ApplyCompReplace("R5", "RES", "RESB"));
    CmpInst* replaced = Nets().FindComponentByName("R5");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->GetOriginalNameString(), "RESB");
    EXPECT_EQ(NetOf("R5", "2"), n1);

    // Here the shapes differ, one part against three. Pin 2 of GATE3 belongs to part 1, so the
    // connection returns on R5:A, while pin 1 comes back on no net.
    ASSERT_TRUE(eco->ApplyCompReplace("R5", "RESB", "GATE3"));
    replaced = Nets().FindComponentByName("R5");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->GetOriginalNameString(), "GATE3");
    EXPECT_EQ(NetOf("R5:A", "2"), n1);
    EXPECT_EQ(NetOf("R5:A", "1"), 0);
    {
        test::ScriptedMessageBoxes boxes;
        // The new library component cannot be loaded. The old R5 must survive, so it may not be
        // removed before the load has succeeded.
        EXPECT_FALSE(eco->ApplyCompReplace("R5", "GATE3", "NOPE"));
        EXPECT_EQ(boxes.Count(), 1u) << "the loader's message";
    }
    EXPECT_NE(Nets().FindComponentByName("R5"), nullptr);
    SetSchToolHooks(previous);
}

TEST_F(SchEcMgrTest, GateSwaps) {
    ASSERT_TRUE(eco->ApplyCompAdd("GATE3", "U1", ""));
    ASSERT_TRUE(eco->ApplyCompAdd("GATE3", "U2", ""));
    ASSERT_TRUE(eco->ApplyCompAdd("RES", "R1", ""));
    Symbol* a = Nets().FindSymbol("U1:A");
    ASSERT_NE(a, nullptr);
    // A part swapped with itself succeeds and changes nothing; the names are matched without
    // regard to case.
    EXPECT_TRUE(eco->ApplyGateSwap("U1:A", "u1:a"));
    EXPECT_EQ(Nets().FindSymbol("U1:A"), a);
    EXPECT_FALSE(eco->ApplyGateSwap("U1:A", "R1")) << "two library components";
    EXPECT_EQ(Nets().FindSymbol("U1:A"), a);
    EXPECT_FALSE(eco->ApplyGateSwap("U9:A", "U1:A"));

    // Within one component a placed part trades places with an unplaced one of its gate.
    ASSERT_TRUE(eco->ApplyGateSwap("U1:A", "U1:B"));
    EXPECT_EQ(Nets().FindSymbol("U1:B"), a);
    EXPECT_EQ(a->GetPartNumber(), 2);
    EXPECT_EQ(Nets().FindSymbol("U1:A"), nullptr);
    // Across components of one library component the two symbols trade components.
    Symbol* other = Nets().FindSymbol("U2:A");
    // By now a is U1:B. After the swap a stands for U2:A and the former U2:A symbol for U1:B; the
    // symbol objects stay the same and change their component and part.
    ASSERT_TRUE(eco->ApplyGateSwap("U1:B", "U2:A"));
    EXPECT_EQ(Nets().FindSymbol("U2:A"), a);
    EXPECT_EQ(Nets().FindSymbol("U1:B"), other);
    EXPECT_EQ(a->GetComponentId(), Nets().FindComponentByName("U2")->GetIndex());
}

TEST_F(SchEcMgrTest, APinSwapWithOnlyPinAOnANetMovesTheNetToPinB) {
    TwoResistors();
    const int32_t n1 = Net("N1")->GetIndex();
    // Pin 1 is on N1 and pin 2 is free, so this swap is a move of the net: pin 1 ends with index 0
    // and pin 2 with N1's.
    ASSERT_TRUE(eco->ApplyPinSwap("R1", "1", "R1", "2"));
    EXPECT_EQ(NetOf("R1", "1"), 0);
    EXPECT_EQ(NetOf("R1", "2"), n1);
    EXPECT_FALSE(eco->ApplyPinSwap("R1", "9", "R1", "2"));
}

TEST_F(SchEcMgrTest, NetRenamesMergesAndDeletes) {
    TwoResistors();
    b.Resistor("R3", SchSheetBuilder::Mil(5000, 5000));
    ASSERT_TRUE(eco->ApplyNetAdd("EMPTY"));
    EXPECT_FALSE(eco->ApplyNetAdd("EMPTY"));
    // EMPTY gets a node of its own, so the later rename of N1 merges into a net already in use.
    ASSERT_TRUE(eco->ApplyNetNodeAdd("EMPTY", "R3", "1"));
    SchNet* n1 = Net("N1");

    // Merging a net into itself counts as done and leaves the net as it is.
    EXPECT_TRUE(eco->ApplyNetMerge("N1", "N1"));
    EXPECT_EQ(Net("N1"), n1);
    EXPECT_FALSE(eco->ApplyNetDelete("N1")) << "it has nodes";

    // Onto an existing name: a merge, the emptied net stays in the manager.
    ASSERT_TRUE(eco->ApplyNetRename("N1", "EMPTY"));
    EXPECT_EQ(Net("N1"), n1);
    EXPECT_EQ(n1->GetNodeCount(), 0);
    EXPECT_EQ(NetOf("R1", "1"), Net("EMPTY")->GetIndex());

    // A net of wires and ports only goes with them.
    ASSERT_TRUE(eco->ApplyNetAdd("WIRED"));
    b.WireFrom(SchSheetBuilder::Mil(9000, 9000), SchSheetBuilder::Mil(9500, 9000), 0,
               Net("WIRED")->GetIndex());
    // Makes sure the net really holds the wire; otherwise the deletion would merely prove that a
    // bare net can go.
    ASSERT_GT(Net("WIRED")->GetObjectCount(), 0);
    EXPECT_TRUE(eco->ApplyNetDelete("WIRED"));
    EXPECT_EQ(Net("WIRED"), nullptr);
}

TEST_F(SchEcMgrTest, AFailedRenameLeavesTheNetUnderItsOldNameAndIndex) {
    TwoResistors();
    SchNet* n1 = Net("N1");
    const int16_t index = n1->GetIndex();
    const int32_t nodes = n1->GetNodeCount();
    // A name of 40 characters is refused. The net must then still be found both by its old name
    // and by its index, with its nodes in place.
    EXPECT_FALSE(eco->ApplyNetRename("N1", std::string(40, 'Q').c_str()));
    EXPECT_EQ(Net("N1"), n1);
    EXPECT_EQ(Nets().GetNet(index), n1);
    EXPECT_EQ(n1->GetNodeCount(), nodes);
    // A free name of fitting length renames the net in place: same object, same index, and the old
    // name no longer finds anything.
    ASSERT_TRUE(eco->ApplyNetRename("N1", "SIG"));
    EXPECT_EQ(Net("SIG"), n1);
    EXPECT_EQ(Net("N1"), nullptr);
    EXPECT_EQ(Nets().GetNet(index), n1);
}

TEST_F(SchEcMgrTest, NodeAddAndDeleteFollowTheFirstEquivalenceNumber) {
    TwoResistors();
    const int32_t n1 = Net("N1")->GetIndex();
    EXPECT_FALSE(eco->ApplyNetNodeAdd("N1", "R1", "1")) << "already on it";
    EXPECT_FALSE(eco->ApplyNetNodeDelete("N1", "R1", "2")) << "on no net";
    CmpPin* library = Nets().FindComponentByName("R1")->FindPin("1");
    // With -1 as the pin's equivalence number, the addition refused above is accepted although the
    // pin is on the net already.
    library->pinEquivalence = -1;
    EXPECT_TRUE(eco->ApplyNetNodeAdd("N1", "R1", "1"));
    Nets().FindComponentByName("R1")->FindPin("2")->pinEquivalence = -1;
    // The same for deletion: pin 2 is on no net, and with -1 the call succeeds instead of failing.
    EXPECT_TRUE(eco->ApplyNetNodeDelete("N1", "R1", "2"));
    // Pin 1 also carries -1 now but is on N1, so it really leaves; R2's pin 1 must stay behind on
    // the net.
    ASSERT_TRUE(eco->ApplyNetNodeDelete("N1", "R1", "1"));
    EXPECT_EQ(NetOf("R1", "1"), 0);
    EXPECT_EQ(NetOf("R2", "1"), n1);
}

// A pin leaving its net takes along only its own net's wires at its end: another net's wire
// that passes the same point stays, with its marks.
TEST_F(SchEcMgrTest, APinLeavingItsNetLeavesAnotherNetsWireAtItsEnd) {
    b.Resistor("R1", SchSheetBuilder::Mil(1000, 1000));
    // N1 runs left from the pin at (1000, 1000), while the N2 wire below runs from (1000, 500) to
    // (1000, 1500) and so passes the pin's end halfway along.
    b.WireFrom(SchSheetBuilder::Mil(1000, 1000), SchSheetBuilder::Mil(500, 1000), 0,
               SchSheetBuilder::NetId("N1"));
    // Filed as a file gives it, on a net of its own.
    const int32_t n2 = SchSheetBuilder::NetId("N2");
    // Derivation is off just while this wire is filed, so that it keeps N2 although it crosses a
    // point of N1; the checks below rely on that.
    b.SetDerivation(false);
    Wire* other = b.WireFrom(SchSheetBuilder::Mil(1000, 500), SchSheetBuilder::Mil(1000, 1500),
                             0, n2);
    b.SetDerivation(true);
    ASSERT_NE(other, nullptr);
    SchNet* net2 = Net("N2");
    ASSERT_NE(net2, nullptr);
    ASSERT_EQ(NetOf("R1", "1"), Net("N1")->GetIndex());
    ASSERT_EQ(other->GetNetIndex(), n2);
    // Brings N2's marks up to date first, so the marks noted below are a sound base for the
    // comparison after the deletion.
    ASSERT_TRUE(net2->UpdateAllEndMarks());
    const int32_t objects = net2->GetObjectCount();
    const int32_t marks = other->GetEndConnected();
    ASSERT_TRUE(eco->ApplyNetNodeDelete("N1", "R1", "1"));
    EXPECT_EQ(NetOf("R1", "1"), 0);
    ASSERT_EQ(Net("N2"), net2);
    EXPECT_EQ(net2->GetObjectCount(), objects);
    EXPECT_EQ(other->GetNetIndex(), n2);
    EXPECT_EQ(other->GetEndConnected(), marks);
    EXPECT_TRUE(net2->EndMarksCurrent());
}

TEST_F(SchEcMgrTest, APinOfEveryPartLeavesTheNetOnEveryPlacedPart) {
    b.Gate("U1", SchSheetBuilder::Mil(1000, 8000), 3);
    ASSERT_TRUE(eco->ApplyNetAdd("OE"));
    // The pin is named once, without a part, yet it has to join the net on A, B and C alike.
    ASSERT_TRUE(eco->ApplyNetNodeAdd("OE", "U1", "13"));
    const int32_t oe = Net("OE")->GetIndex();
    int32_t onNet = 0;
    for (const char* part : {"U1:A", "U1:B", "U1:C"}) {
        // A part that is not placed gives -1 and is not counted, so a count of 3 also shows that
        // all three symbols are there.
        onNet += NetOf(part, "13") == oe ? 1 : 0;
    }
    ASSERT_EQ(onNet, 3) << "the common pin joins the net on every part";
    ASSERT_TRUE(eco->ApplyNetNodeDelete("OE", "U1", "13"));
    for (const char* part : {"U1:A", "U1:B", "U1:C"}) {
        EXPECT_NE(NetOf(part, "13"), oe) << part;
    }
}

TEST_F(SchEcMgrTest, RecordsLeaveOutComponentsThatAreNotNormal) {
    TwoResistors();
    b.Power("VCC", SchSheetBuilder::Mil(8000, 8000));
    Heard heard;
    s.design->GetObserverMgr()->AddObserver(&heard);
    eco->SetRecording(true);
    ASSERT_TRUE(eco->SetLogging(true, false));
    // Drops whatever building the schematic may have recorded, so HasPendingEcos answers for the
    // calls below alone.
    eco->DeleteAllEcos();

    // A record that is left out still returns true: leaving it out is not a failure. The rename
    // must not reach the observers either, as the final list holds R1>R2 alone.
    EXPECT_TRUE(eco->RecordWasIs("PWR0", "PWR1", false));
    EXPECT_TRUE(eco->RecordNetNodeAdd("VCC", "PWR1", "1", false));
    EXPECT_FALSE(eco->HasPendingEcos());

    // Logging off: the observers still hear of a component's attribute, the list does not.
    ASSERT_TRUE(eco->SetLogging(false, false));
    Attr value;
    value.SetName("TOL");
    value.SetValue("1%");
    EXPECT_TRUE(eco->RecordCompAttrModify("R1", &value, false));
    // Unlike the attribute change, a node added with logging off reaches neither the list nor the
    // observers, so nodesAdded stays empty.
    EXPECT_TRUE(eco->RecordNetNodeAdd("N1", "R1", "2", false));
    eco->SetRecording(false);
    EXPECT_TRUE(eco->RecordWasIs("R1", "R2", false)) << "heard even while not recording";
    // Flushed before the lists are read, so that notices still held back are delivered. The
    // observer is then removed, because it is a local object that goes before the design does.
    s.design->GetObserverMgr()->Flush();
    s.design->GetObserverMgr()->RemoveObserver(&heard);
    EXPECT_EQ(heard.attrModified, std::vector<std::string>{"R1"});
    EXPECT_EQ(heard.renamed, std::vector<std::string>{"R1>R2"});
    EXPECT_TRUE(heard.nodesAdded.empty());
    EXPECT_FALSE(eco->HasPendingEcos());
}

TEST_F(SchEcMgrTest, AttributesOfComponentsPartsAndNets) {
    TwoResistors();
    EXPECT_TRUE(eco->ApplyCompAttrAdd("R1", "TOL", "5%", nullptr, nullptr, nullptr));
    // Adding an attribute the component already has changes its value from 5% to 1%. For nets,
    // further down, the same call is refused.
    EXPECT_TRUE(eco->ApplyCompAttrAdd("R1", "TOL", "1%", nullptr, nullptr, nullptr))
        << "present: changed";
    CmpInst* r1 = Nets().FindComponentByName("R1");
    ASSERT_NE(r1->FindAttrByName("TOL"), nullptr);
    EXPECT_EQ(r1->FindAttrByName("TOL")->GetValue(), "1%");
    EXPECT_FALSE(eco->ApplyCompAttrModify("R1", "NONE", "x", nullptr, nullptr, nullptr));
    EXPECT_TRUE(eco->ApplyCompAttrDelete("R1", "TOL"));
    EXPECT_EQ(r1->FindAttrByName("TOL"), nullptr);
    EXPECT_FALSE(eco->ApplyCompAttrDelete("R1", "TOL"));

    EXPECT_TRUE(eco->ApplyPartAttrAdd("R2", "NOTE", "a"));
    // The attribute was added as NOTE and is found as note, so its name is matched without regard
    // to case.
    EXPECT_TRUE(eco->ApplyPartAttrModify("R2", "note", "b"));
    EXPECT_EQ(Nets().FindSymbol("R2")->FindAttributeByName("NOTE")->GetValue(), "b");
    EXPECT_TRUE(eco->ApplyPartAttrDelete("R2", "NOTE"));
    EXPECT_FALSE(eco->ApplyPartAttrDelete("R2", "NOTE"));

    EXPECT_TRUE(eco->ApplyNetAttrAdd("N1", "WIDTH", "10", nullptr, nullptr, nullptr));
    EXPECT_FALSE(eco->ApplyNetAttrAdd("N1", "WIDTH", "10", nullptr, nullptr, nullptr));
    EXPECT_TRUE(eco->ApplyNetAttrModify("N1", "WIDTH", "12", nullptr, nullptr, nullptr));
    EXPECT_TRUE(eco->ApplyNetAttrDelete("N1", "WIDTH"));
    EXPECT_FALSE(eco->ApplyNetAttrDelete("N1", "WIDTH"));
}

// A longer shown value grows the symbol's bounds: the symbol must be filed again under them, or
// a walk of the sheet meets it under its old cell and a removal misses it.
TEST_F(SchEcMgrTest, AModifiedShownPartAttributeLeavesItsSymbolFiledUnderItsBounds) {
    TwoResistors();
    Symbol* r2 = Nets().FindSymbol("R2");
    ASSERT_NE(r2, nullptr);
    auto* note = new Attr(0);
    note->SetName("NOTE");
    note->SetValue("a");
    note->SetVisibility(1);
    ASSERT_TRUE(SchSheetBuilder::AddAttribute(r2, note));
    const AppRect before = r2->GetBounds();

    Locator* index = SchNetMgr::SheetIndex(r2->GetLayer());
    ASSERT_NE(index, nullptr);
    // Walks the whole index of the sheet and counts R2. Asking for exactly one catches both a
    // symbol lost from the index and one filed twice.
    const auto metOnce = [&] {
        int32_t met = 0;
        LocIter it(index);
        for (DrawObj* o = it.StartAll(); o != nullptr; o = it.Next()) {
            met += o == r2 ? 1 : 0;
        }
        return met == 1;
    };

    ASSERT_TRUE(eco->ApplyPartAttrModify("R2", "NOTE", std::string(60, 'W').c_str()));
    // Going from one character to 60 must more than triple the width; without real growth the
    // refiling would not be put to the test.
    EXPECT_GT(r2->GetBounds().right - r2->GetBounds().left, 3 * (before.right - before.left));
    EXPECT_TRUE(metOnce());

    // A value that would take the symbol past the workspace is refused, and nothing moves.
    const AppRect grown = r2->GetBounds();
    // The new bounds have to be tried before the change is final: on refusal the value, the bounds
    // and the place in the index are those of the 60 characters.
    EXPECT_FALSE(eco->ApplyPartAttrModify("R2", "NOTE", std::string(4000, 'W').c_str()));
    EXPECT_EQ(r2->FindAttributeByName("NOTE")->GetValue(), std::string(60, 'W'));
    EXPECT_EQ(r2->GetBounds(), grown);
    EXPECT_TRUE(metOnce());
    // Removal looks the symbol up by its bounds, so success shows it is filed where they say. It
    // is inserted again afterwards, leaving the sheet complete.
    EXPECT_TRUE(index->Remove(r2)) << "found under its present bounds";
    EXPECT_TRUE(index->Insert(r2));
}

}  // namespace
