// The object stream of the schematic: copying the selection to the clipboard with its picture,
// pasting it into another design (nets by name, styles and components merged), the readers
// for the paste tool, and block files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/SetMgr.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/select/Clipbrd.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TxtStyle.h"
#include "gen/BitArray.h"
#include "platform/framework/Clipboard.h"
#include "platform/graphics/Metafile.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/SchBlockFileWriter.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using test::SchSheetBuilder;

// Adds 2000 mil to both coordinates, so a negative position such as -1000 still reaches the
// builder as 1000 mil.
AppPoint Mil(int32_t x, int32_t y) { return SchSheetBuilder::Mil(x + 2000, y + 2000); }

// The design copied from (current unless a paste scope is open) and a second design pasted
// into, both with the program's clipboard of schematic objects.
class ObjectStreamTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the source design exists and is current here. The
    // registry, the name counters and the clipboard are set up before the target, whose
    // new-document step runs with the target as the current design.
    void SetUp() override {
        ASSERT_TRUE(source.created);
        seams = std::make_unique<SelectionSeams>();
        ClearAttributeRegistry();
        InitAttributeRegistry();
        // These counters are static and would carry on from one test to the next. Restarting them
        // keeps the names made in a test independent of the tests run before it.
        NetMgr::ResetDefaultNameCounter();
        SchNetMgr::ResetBusNameCounter();
        plat::TheLocalClipboard().Reset();
        ASSERT_TRUE(clipboard.Init(Clipboard::kSchematicFormatName));
        // The program-wide clipboard pointer now refers to a member of this fixture, so the old
        // pointer is kept for TearDown to put back.
        previous_ = SetTheClipboard(&clipboard);
        target = std::make_unique<SchDesign>();
        test::ScopedCurrentContext current(nullptr, nullptr, target.get());
        ASSERT_TRUE(target->OnNewDocument());
    }
    void TearDown() override {
        {
            // The target is destroyed while it is the current design, as it was initialised. The
            // inner block ends the scope before the rest of the teardown, which runs with the
            // source current again.
            test::ScopedCurrentContext current(nullptr, nullptr, target.get());
            target.reset();
        }
        // Has to happen before the fixture's members are destroyed, or the program-wide pointer
        // would be left pointing at a dead clipboard.
        SetTheClipboard(previous_);
        plat::TheLocalClipboard().Reset();
        ClearAttributeRegistry();
    }

    SchNetMgr& SourceNets() { return *source.design->GetSchNetMgr(); }
    SchNetMgr& TargetNets() { return *target->GetSchNetMgr(); }

    // Adds to the source's selection and does not clear it first, so a test that copies twice
    // calls ClearSelection in between. A failed assertion here ends this helper, not the calling
    // test.
    void Select(const std::vector<DrawObj*>& objects) {
        for (DrawObj* obj : objects) {
            ASSERT_TRUE(GetDesignHooks().Select(source.design->selectTool, obj));
        }
    }
    // Uses Mil(0, 0) as the origin and the fixed extent below for each copy. The result is false
    // when nothing is selected.
    bool Copy() {
        return source.design->CopySelectionToClipboard(Mil(0, 0), Extent());
    }
    // Covers -1000 to 3000 mil across and -1000 to 2000 mil up, before the shift that Mil adds.
    // Bottom is the smaller y, so y grows upwards.
    static AppRect Extent() {
        AppRect r;
        r.left = Mil(-1000, 0).x;
        r.right = Mil(3000, 0).x;
        r.bottom = Mil(0, -1000).y;
        r.top = Mil(0, 2000).y;
        return r;
    }

    // What the paste tool gets from the clipboard, in the source's own numbers.
    struct Pasted {
        bool read = false;
        SchDesign::ObjectList objects;
        SetMgr nets;
        SetMgr busNets;
        BitArray global{0};
        SchDesign::StyleList styles;
        SchDesign::ComponentList components;
    };
    // Reads without merging into the design, so net and component numbers can be compared directly
    // with those of the placed objects. The lists mean something only when read is true, which
    // callers assert first.
    std::unique_ptr<Pasted> ReadForPaste(SchDesign& design) {
        auto p = std::make_unique<Pasted>();
        AppPoint origin;
        AppRect extent;
        p->read = design.ReadClipboardForPaste(&origin, &extent, p->objects, p->nets, p->busNets,
                                              p->global, p->styles, p->components);
        return p;
    }

    // The clipboard merged into the target, which is current meanwhile; the objects filed
    // there when asked, as the paste tool files them once placed.
    bool PasteIntoTarget(SchDesign::ObjectList& objects, bool file) {
        test::ScopedCurrentContext current(nullptr, nullptr, target.get());
        AppPoint origin;
        AppRect extent;
        // Nets, styles and components are merged during this call, so even with file false the
        // target can gain nets and components while the objects stay with the caller.
        if (!target->ReadClipboard(&origin, &extent, objects)) {
            return false;
        }
        if (file) {
            for (std::unique_ptr<DrawObj>& obj : objects) {
                // The design gets a plain pointer while the list still owns the object. If filing
                // is refused, the early return leaves ownership with the list and the object is
                // freed there.
                if (!TargetNets().AddObject(obj.get(), false, true)) {
                    return false;
                }
                // Ownership is given up only after the design has accepted the object. Otherwise
                // both the list and the design would delete it.
                obj.release();
            }
            // After the releases the list holds nothing but null pointers. Clearing it lets the
            // caller pass the same list to the next paste.
            objects.clear();
        }
        return true;
    }

    // Builds a style whose name and height are what the tests vary. It returns the index read back
    // after the style was added, not the 0 it was constructed with. The check is an EXPECT because
    // a gtest ASSERT cannot be used in a function that returns a value.
    int16_t AddStyle(SchDesign& design, const char* name, int32_t heightMil) {
        Morvel3Font font;
        font.Select("QUALITY", 3, heightMil * SchSheetBuilder::kMil, 1000, 400, 0);
        StyleObj* style = new TextStyle(0);
        static_cast<TextStyle*>(style)->Set(name, name, &font, nullptr, false, false);
        EXPECT_TRUE(design.GetTextStyles().AddStyle(style));
        return style->GetIndex();
    }

    // Fetches the enhanced metafile that a copy leaves beside the object stream. The result stays
    // empty when the clipboard cannot be opened.
    std::vector<uint8_t> PlacedPicture() {
        std::vector<uint8_t> bytes;
        plat::LocalClipboard& local = plat::TheLocalClipboard();
        if (local.Open(0)) {
            local.GetData(plat::kClipboardEnhMetafile, bytes);
            local.Close();
        }
        return bytes;
    }

    // Created in SetUp but declared before the source, so by the reverse order of destruction it
    // outlives the source design.
    std::unique_ptr<SelectionSeams> seams;
    test::NewSchematic source;
    test::ScriptedMessageBoxes boxes;
    test::ScriptedDialogs dialogs;
    test::TestDisplay display;
    // Holds a pointer to the display declared just above. That order makes the hooks go away
    // before the display does.
    test::ScopedDisplayHooks scopedDisplay{&display};
    Clipboard clipboard;
    std::unique_ptr<SchDesign> target;
    SchSheetBuilder b;

private:
    Clipboard* previous_ = nullptr;
};

TEST_F(ObjectStreamTest, NothingSelectedLeavesTheClipboardAsItWas) {
    plat::LocalClipboard& local = plat::TheLocalClipboard();
    ASSERT_TRUE(local.Open(0));
    local.Empty();
    // Three marker bytes stand in for an earlier copy. A copy that emptied the clipboard before
    // looking at the selection would lose them.
    local.SetData(clipboard.GetFormat(), {1, 2, 3});
    local.Close();
    EXPECT_FALSE(Copy());
    std::vector<uint8_t> held;
    ASSERT_TRUE(local.Open(0));
    local.GetData(clipboard.GetFormat(), held);
    local.Close();
    EXPECT_EQ(held, (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(ObjectStreamTest, OnlyStyleOneAndTheUsersStylesTravel) {
    const int16_t big = AddStyle(*source.design, "BIG", 100);
    // The user's styles start at index 5, so the new one must land there or later. The expected
    // list below relies on this boundary.
    ASSERT_GE(big, 5);
    auto* text = new MorvelText(big);
    text->SetText("NOTE");
    text->SetLocation(Mil(0, 0));
    text->SetLayer(1);
    text->UpdateBounds();
    ASSERT_TRUE(b.File(text) != nullptr);
    Select({text});
    ASSERT_TRUE(Copy());
    // Read back into the source itself, so the style indexes in the stream can be compared with
    // the source's own table.
    const std::unique_ptr<Pasted> p = ReadForPaste(*source.design);
    ASSERT_TRUE(p->read);
    std::vector<int32_t> indexes;
    for (const auto& style : p->styles) {
        indexes.push_back(style->GetIndex());
    }
    // Index 1 travels whether or not an object uses it, and 2 to 4 must be absent. With one user
    // style at 5 the list is 1, 5.
    std::vector<int32_t> expected{1};
    for (int32_t i = 5; i < source.design->GetTextStyles().GetCount(); ++i) {
        // The table can have gaps, and an empty slot has no style to send.
        if (source.design->GetTextStyles().GetByIndex(static_cast<uint16_t>(i)) != nullptr) {
            expected.push_back(i);
        }
    }
    EXPECT_EQ(indexes, expected);
}

TEST_F(ObjectStreamTest, ACopiedPinKeepsItsNetOnlyWhereASelectedWireMeetsIt) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    // The resistor's pins lie at x 0 and x 1000, so this wire ends on the first pin and the next
    // one starts on the second. Both pins have a net in the design, but only the left wire is
    // selected with the symbol.
    Wire* left = b.WireFrom(Mil(-500, 0), Mil(0, 0));
    Wire* right = b.WireFrom(Mil(1000, 0), Mil(1500, 0));
    ASSERT_TRUE(r1 && left && right);
    // Both pins must be on a net before the copy, or the zero expected for the second copied pin
    // would prove nothing.
    ASSERT_GT(r1->Pins()[0]->GetNetIndex(), 0);
    ASSERT_GT(r1->Pins()[1]->GetNetIndex(), 0);
    Select({r1, left});
    ASSERT_TRUE(Copy());

    const std::unique_ptr<Pasted> p = ReadForPaste(*source.design);
    ASSERT_TRUE(p->read);
    ASSERT_EQ(p->objects.size(), 2u);
    ASSERT_EQ(p->objects[0]->GetKind(), ObjKind::kSymbol);
    const auto& copied = static_cast<const Symbol&>(*p->objects[0]);
    EXPECT_EQ(copied.Pins()[0]->GetNetIndex(), left->GetNetIndex());
    // The right wire stayed out of the selection, so the copied pin is put on net 0 instead of
    // keeping a number whose net is not in the stream.
    EXPECT_EQ(copied.Pins()[1]->GetNetIndex(), 0);
    // The stream carries the selected wire's net and the resistor's component only.
    EXPECT_NE(p->nets.GetByIndex(static_cast<uint16_t>(left->GetNetIndex())), nullptr);
    EXPECT_EQ(p->nets.GetByIndex(static_cast<uint16_t>(right->GetNetIndex())), nullptr);
    ASSERT_EQ(p->components.size(), 1u);
    EXPECT_EQ(p->components[0]->GetNameString(), "R1");
    // The placed symbol itself is untouched.
    EXPECT_GT(r1->Pins()[1]->GetNetIndex(), 0);
}

TEST_F(ObjectStreamTest, PastedWiresJoinTheTargetsNetsByNameAndJunctionsStayBehind) {
    // Filed with the nets they carry, as a reader files them.
    b.SetDerivation(false);
    // NetId works on the current design, here the source, where CLK is asked for before DATA. The
    // target below uses another order so that the two designs number CLK differently.
    const int32_t clkId = SchSheetBuilder::NetId("CLK");
    const int32_t dataId = SchSheetBuilder::NetId("DATA");
    Wire* clk = b.WireFrom(Mil(0, 0), Mil(1000, 0), 0, clkId);
    Wire* data = b.WireFrom(Mil(0, 500), Mil(1000, 500), 0, dataId);
    Wire* branch = b.WireFrom(Mil(500, 500), Mil(500, 1000), 0, dataId);
    ASSERT_TRUE(clk && data && branch);
    Junction* dot = b.Dot(Mil(500, 500), data->GetNetIndex());
    std::vector<DrawObj*> selected{clk, data, branch};
    // Dot may give no junction, and the test holds either way: three wires are expected whether or
    // not a junction was copied.
    if (dot != nullptr) {
        selected.push_back(dot);
    }
    Select(selected);
    ASSERT_TRUE(Copy());

    int32_t targetClk = 0;
    {
        test::ScopedCurrentContext current(nullptr, nullptr, target.get());
        // The target knows CLK under another id.
        SchSheetBuilder::NetId("OTHER");
        // Asked for after OTHER, so CLK gets a later id than in the source. A wire pasted with its
        // source number unchanged would miss this net.
        targetClk = SchSheetBuilder::NetId("CLK");
        ASSERT_GT(targetClk, 0);
    }
    SchDesign::ObjectList pasted;
    ASSERT_TRUE(PasteIntoTarget(pasted, false));
    // Four objects at most were copied and three arrive, because the junction is not pasted.
    ASSERT_EQ(pasted.size(), 3u);
    for (const auto& obj : pasted) {
        EXPECT_EQ(obj->GetKind(), ObjKind::kWire);
        EXPECT_EQ(obj->GetLayer(), 1);
    }
    EXPECT_EQ(pasted[0]->GetNetIndex(), targetClk);
    // The target had no DATA, so the merge has to make it. Both DATA wires must end on that one
    // net, not on one new net each.
    SetObj* created = TargetNets().FindByName("DATA");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(pasted[1]->GetNetIndex(), created->GetIndex());
    EXPECT_EQ(pasted[2]->GetNetIndex(), created->GetIndex());
}

TEST_F(ObjectStreamTest, ABusEntryWithoutItsBusIsDropped) {
    Wire* bus = b.Bus(Mil(0, 0), Mil(0, 1000));
    ASSERT_NE(bus, nullptr);
    // Both entries name the same bus net, so what sets them apart is whether the bus wire itself
    // is in the selection.
    ChicFoot* withBus = b.Entry(Mil(0, 200), 0, bus->GetNetIndex(), SchSheetBuilder::NetId("D0"));
    ChicFoot* alone = b.Entry(Mil(0, 600), 0, bus->GetNetIndex(), SchSheetBuilder::NetId("D1"));
    ASSERT_TRUE(withBus && alone);
    Select({alone});
    ASSERT_TRUE(Copy());
    SchDesign::ObjectList pasted;
    // Dropping the last object is no failure: the read still succeeds and gives an empty list.
    ASSERT_TRUE(PasteIntoTarget(pasted, false));
    EXPECT_TRUE(pasted.empty());

    GetDesignHooks().ClearSelection(source.design->selectTool);
    Select({bus, withBus});
    ASSERT_TRUE(Copy());
    ASSERT_TRUE(PasteIntoTarget(pasted, false));
    ASSERT_EQ(pasted.size(), 2u);
    // The bus net is looked up by the source's name, since its number in the target may differ.
    BusNet* made = TargetNets().FindBusNetByName(
        SourceNets().GetBusNetById(bus->GetNetIndex())->GetNameText());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(pasted[0]->GetNetIndex(), made->GetIndex());
    // An entry carries its bus net in a field apart from its own net index, so the merge has to
    // renumber that field as well as the index of the bus wire.
    EXPECT_EQ(static_cast<ChicFoot&>(*pasted[1]).GetBusNet(), made->GetIndex());
}

// A bus net the merge makes in the target is recorded with the group it is read in: undone,
// it leaves the design.
TEST_F(ObjectStreamTest, ABusNetMadeByTheMergeFollowsUndoAndRedo) {
    Wire* bus = b.Bus(Mil(0, 0), Mil(0, 1000));
    ASSERT_NE(bus, nullptr);
    // Copied into a string of its own, because the name is used for lookups after the paste and
    // the undo.
    const std::string name = SourceNets().GetBusNetById(bus->GetNetIndex())->GetNameText();
    Select({bus});
    ASSERT_TRUE(Copy());
    UndoMgr& undo = TargetNets().GetUndoMgr();
    // The group must be open before the paste, so that the bus net made during the read is
    // recorded in it.
    ASSERT_TRUE(undo.BeginGroup());
    SchDesign::ObjectList pasted;
    ASSERT_TRUE(PasteIntoTarget(pasted, false));
    ASSERT_TRUE(undo.EndGroup(false));
    ASSERT_NE(TargetNets().FindBusNetByName(name.c_str()), nullptr);
    // The pasted wire was never filed, so what this checks is the bus net added by the merge
    // alone.
    undo.Undo();
    EXPECT_EQ(TargetNets().FindBusNetByName(name.c_str()), nullptr);
    // The undone record holds the bus net until the redo side lets it go.
    undo.DiscardRedoGroups();
}

TEST_F(ObjectStreamTest, PastedSymbolsTakeFreeReferencesJoinPlacedGatesOrGetNewOnes) {
    const std::vector<Symbol*> gate = b.Gate("U1", Mil(0, 0), 2);
    ASSERT_EQ(gate.size(), 2u);
    // Only the first of the two parts is copied. The second is kept back for the last step, where
    // U1 must still have room for it.
    Select({gate[0]});
    ASSERT_TRUE(Copy());

    SchDesign::ObjectList pasted;
    // Filed this time, because a part counts as taken once its symbol is placed. U1 is free in the
    // target, so the component keeps its name.
    ASSERT_TRUE(PasteIntoTarget(pasted, true));
    CmpInst* u1 = TargetNets().FindComponentByName("U1");
    ASSERT_NE(u1, nullptr);
    // Part A is placed now: pasted again, the gate gets a component of its own.
    ASSERT_TRUE(PasteIntoTarget(pasted, false));
    // The clipboard still holds the same part, since reading it does not use it up. Part A of U1
    // is now taken, so the symbol moves to a new component named U2 and its reference becomes
    // U2:A.
    ASSERT_EQ(pasted.size(), 1u);
    const auto& again = static_cast<const Symbol&>(*pasted[0]);
    CmpInst* u2 = TargetNets().FindComponentByName("U2");
    ASSERT_NE(u2, nullptr);
    EXPECT_EQ(again.GetComponentId(), u2->GetIndex());
    EXPECT_EQ(again.GetRefDes().value_or(""), "U2:A");
    // This symbol was not filed, so the list still owns it and clearing destroys it.
    pasted.clear();

    // Part B of the same component joins U1.
    GetDesignHooks().ClearSelection(source.design->selectTool);
    Select({gate[1]});
    ASSERT_TRUE(Copy());
    ASSERT_TRUE(PasteIntoTarget(pasted, false));
    ASSERT_EQ(pasted.size(), 1u);
    // The stream again names U1, and its part B has no symbol in the target yet. The paste
    // therefore uses the existing component, where part A had needed a new one.
    EXPECT_EQ(static_cast<const Symbol&>(*pasted[0]).GetComponentId(), u1->GetIndex());
}

TEST_F(ObjectStreamTest, AHiddenPowerPinWhoseNetDidNotTravelIsOnNoNet) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    ASSERT_NE(r1, nullptr);
    // A hidden power pin on a net id the source has no net for.
    auto* hidden = new CmpPin();
    hidden->SetDesignator("7");
    hidden->SetPinName("VDD");
    hidden->partNumber = 0;
    hidden->pinType = CmpInst::kPowerPinType;
    // For this pin the field holds a net id, not a pin number, which is why the last check
    // compares it with a net index. The value 3 has no net in the source, so none can travel with
    // it.
    hidden->symbolPinNumber = 3;
    ASSERT_TRUE(SourceNets().FindComponentById(r1->GetComponentId())->AddPin(hidden));
    Select({r1});
    ASSERT_TRUE(Copy());
    {
        test::ScopedCurrentContext current(nullptr, nullptr, target.get());
        // Three nets fill the target's first ids. If 3 were carried over as it stands, the power
        // pin would join one of these instead of VDD.
        for (const char* name : {"N1", "N2", "N3"}) {
            SchSheetBuilder::NetId(name);
        }
    }
    test::AssertRecorder asserts;
    SchDesign::ObjectList pasted;
    ASSERT_TRUE(PasteIntoTarget(pasted, false));
    CmpInst* made = TargetNets().FindComponentByName("R1");
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->FindPin("7"), nullptr);
    // Not the unrelated N3 of the target: the pin joins the net of its own name.
    SetObj* vdd = TargetNets().FindByName("VDD");
    ASSERT_NE(vdd, nullptr);
    EXPECT_EQ(made->FindPin("7")->symbolPinNumber, vdd->GetIndex());
}

// A paste's components go in together or not at all: a refused one takes out those added
// before it.
TEST_F(ObjectStreamTest, PastedComponentsThatCannotAllBeAddedLeaveTheNetlistAsItWas) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    ASSERT_NE(r1, nullptr);
    SchDesign::ComponentList components;
    // The order matters: R7 is free and goes in first, then R1 is refused because the design
    // already has that name. The other way round there would be nothing to take out again.
    for (const char* name : {"R7", "R1"}) {
        components.push_back(std::make_unique<CmpInst>());
        ASSERT_TRUE(r1->GetComponent()->CopyTo(*components.back()));
        components.back()->InitPartFlags();
        components.back()->SetName(name);
        // The size is taken after the push, so R7 gets the free id plus 1 and R1 the free id plus
        // 2. Neither is in the design yet, so asking for a free id alone would give both the same
        // number.
        components.back()->SetIndex(static_cast<int16_t>(SourceNets().FindFreeComponentId() +
                                                         static_cast<int32_t>(components.size())));
    }
    const int32_t before = SourceNets().CountComponents();
    EXPECT_EQ(source.design->AddPastedComponents(components, {}), 0);
    EXPECT_EQ(SourceNets().FindComponentByName("R7"), nullptr);
    EXPECT_EQ(SourceNets().CountComponents(), before);
    // The list is emptied even when the paste is refused, so a caller cannot try again with the
    // same components.
    EXPECT_TRUE(components.empty());

    components.push_back(std::make_unique<CmpInst>());
    ASSERT_TRUE(r1->GetComponent()->CopyTo(*components.back()));
    components.back()->InitPartFlags();
    components.back()->SetName("R8");
    // A single component needs no offset and takes the free id itself. The success of this call
    // also shows that the refused one left the netlist usable.
    components.back()->SetIndex(static_cast<int16_t>(SourceNets().FindFreeComponentId()));
    EXPECT_EQ(source.design->AddPastedComponents(components, {}), 1);
    EXPECT_NE(SourceNets().FindComponentByName("R8"), nullptr);
}

TEST_F(ObjectStreamTest, ASymbolOfADifferentDefinitionIsShownAndLeftOut) {
    const std::vector<Symbol*> gate = b.Gate("U1", Mil(0, 0), 1);
    // Copied along with the gate to show that refusing one symbol does not stop the rest of the
    // paste.
    Wire* w = b.WireFrom(Mil(0, 2000), Mil(1000, 2000));
    ASSERT_TRUE(gate.size() == 1 && w != nullptr);
    Select({gate[0], w});
    ASSERT_TRUE(Copy());
    {
        // The builder files into whichever design is current, so the same builder puts this
        // resistor in the target.
        test::ScopedCurrentContext current(nullptr, nullptr, target.get());
        // The same type name with one part of two pins.
        ASSERT_NE(b.Resistor("R1", Mil(0, 0)), nullptr);
    }
    SchDesign::ObjectList pasted;
    // Leaving out a symbol does not fail the read. The user learns of it from the message box
    // checked below, which names the type and says where the clash lies.
    ASSERT_TRUE(PasteIntoTarget(pasted, false));
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0]->GetKind(), ObjKind::kWire);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("type PART"), std::string::npos) << boxes.Last().text;
    EXPECT_NE(boxes.Last().text.find("design's component"), std::string::npos)
        << boxes.Last().text;
    // The refused symbol must not leave its component behind in the netlist.
    EXPECT_EQ(TargetNets().FindComponentByName("U1"), nullptr);
}

// Power symbols of two nets and a sheet connector are three library components: all of them
// paste, none refused as a different definition of another's type.
TEST_F(ObjectStreamTest, PowerSymbolsOfEachNetAndSheetConnectorsAllPaste) {
    Symbol* vcc = b.Power("VCC", Mil(0, 0));
    Symbol* gnd = b.Power("GND", Mil(500, 0));
    Symbol* connector = b.SheetConnector("CLK", Mil(1000, 0));
    ASSERT_TRUE(vcc != nullptr && gnd != nullptr && connector != nullptr);
    Select({vcc, gnd, connector});
    ASSERT_TRUE(Copy());
    // The target holds none of these definitions beforehand, so a refusal could come only from
    // comparing the three pasted ones with each other.
    SchDesign::ObjectList pasted;
    ASSERT_TRUE(PasteIntoTarget(pasted, false));
    EXPECT_EQ(pasted.size(), 3u);
    EXPECT_EQ(boxes.Count(), 0u) << (boxes.Count() > 0 ? boxes.Last().text : "");
}

TEST_F(ObjectStreamTest, TextStylesMergeAndEachReferenceIsRenumberedOnce) {
    // Source: A at 5 and B at 6. Target: B's twin at 5, so B goes to 5 and A to 6.
    const int16_t a = AddStyle(*source.design, "ALPHA", 100);
    const int16_t bStyle = AddStyle(*source.design, "BETA", 150);
    // The two styles must be neighbours, because the test needs the renumbering to cross: one
    // index turns into the other and back.
    ASSERT_EQ(bStyle, a + 1);
    int16_t twin = 0;
    {
        test::ScopedCurrentContext current(nullptr, nullptr, target.get());
        // Same name and same height as the source's BETA, so the merge reuses this style and adds
        // no second one.
        twin = AddStyle(*target, "BETA", 150);
    }
    ASSERT_EQ(twin, a);
    auto* first = new MorvelText(a);
    auto* second = new MorvelText(bStyle);
    for (MorvelText* t : {first, second}) {
        t->SetText("T");
        t->SetLocation(Mil(0, t == first ? 0 : 500));
        t->SetLayer(1);
        t->UpdateBounds();
        ASSERT_NE(b.File(t), nullptr);
    }
    Select({first, second});
    ASSERT_TRUE(Copy());
    SchDesign::ObjectList pasted;
    ASSERT_TRUE(PasteIntoTarget(pasted, false));
    ASSERT_EQ(pasted.size(), 2u);
    const int32_t alphaThere = target->GetTextStyles().IndexOfName("ALPHA");
    EXPECT_NE(alphaThere, a);
    // With A at 5 and B at 6, the first text goes from 5 to 6 and the second from 6 to 5.
    // Replacing one index after the other across all texts would turn the first into 6 and then
    // back into 5, leaving both on one style.
    EXPECT_EQ(static_cast<MorvelText&>(*pasted[0]).GetStyleIndex(), alphaThere);
    EXPECT_EQ(static_cast<MorvelText&>(*pasted[1]).GetStyleIndex(), twin);
}

TEST_F(ObjectStreamTest, TheEnhancedPictureDrawsArcsWithAPointEveryTenthOfPi) {
    // A half circle of 100 mil: ten steps of pi/10, eleven points; no radius: one point.
    MorvelArc* half = MorvelArc::MorvelArcFromArc(Mil(0, 0).x, Mil(0, 0).y, 254000, 0, 1800, 2540);
    MorvelArc* none = MorvelArc::MorvelArcFromArc(Mil(500, 0).x, Mil(500, 0).y, 0, 0, 1800, 2540);
    half->SetLayer(1);
    none->SetLayer(1);
    // This arc is selected but never filed, so the test keeps ownership. It is declared outside
    // the block below because the selection refers to it until the end of the test.
    std::unique_ptr<MorvelArc> unfiled(none);
    {
        // Filing an arc and showing its edit handles check their arguments on the way.
        test::AssertRecorder arcChecks;
        ASSERT_NE(b.File(half), nullptr);
        Select({half, none});
    }
    ASSERT_TRUE(Copy());
    const std::vector<uint8_t> bits = PlacedPicture();
    plat::Metafile picture;
    std::string error;
    ASSERT_TRUE(plat::Metafile::Parse(bits.data(), bits.size(), picture, &error)) << error;
    std::vector<size_t> polylines;
    int32_t pixels = 0;
    for (const plat::MetaRecord& r : picture.Records()) {
        // A metafile can store a polyline with 32-bit or 16-bit points, so both record types are
        // counted.
        if (r.type == plat::emr::kPolyline || r.type == plat::emr::kPolyline16) {
            polylines.push_back(r.points.size());
        }
        pixels += r.type == plat::emr::kSetPixel ? 1 : 0;
    }
    // One list entry of 11 means the half circle is a single polyline. The arc without radius adds
    // none and shows up as the one pixel below.
    EXPECT_EQ(polylines, std::vector<size_t>{11});
    EXPECT_EQ(pixels, 1);
    test::AssertRecorder handles;
    // Clears the selection before the unfiled arc is destroyed at the end of the test, so the
    // selection tool keeps no pointer to it.
    GetDesignHooks().ClearSelection(source.design->selectTool);
}

TEST_F(ObjectStreamTest, ASelectionPictureFileAnswersWhetherItWasWritten) {
    Wire* w = b.WireFrom(Mil(0, 0), Mil(1000, 0));
    ASSERT_NE(w, nullptr);
    test::TempPath path(".emf");
    // Nothing is selected yet, so the same call that succeeds below has to answer false here.
    EXPECT_FALSE(source.design->WriteSelectionMetafile(path.c_str(), Extent()));
    Select({w});
    ASSERT_TRUE(source.design->WriteSelectionMetafile(path.c_str(), Extent()));
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    ASSERT_NE(file, nullptr);
    // Room for 65536 bytes, cut down afterwards to what was read, so the parser sees the true
    // length. A picture larger than this would arrive truncated.
    std::vector<uint8_t> bits(1 << 16);
    bits.resize(std::fread(bits.data(), 1, bits.size(), file.get()));
    plat::Metafile picture;
    EXPECT_TRUE(plat::Metafile::Parse(bits.data(), bits.size(), picture));
    // The wire is still selected, so this false comes from the path that cannot be opened and not
    // from an empty selection.
    EXPECT_FALSE(source.design->WriteSelectionMetafile("/nonexistent-folder/x.emf", Extent()));
}

TEST_F(ObjectStreamTest, NetIdsAboveTheOldBitSetStillTravel) {
    // 0x7FFF is 32767, the highest index a signed 16-bit number can hold.
    auto* high = new SchNet(0x7FFF);
    ASSERT_TRUE(high->SetName("HIGH"));
    ASSERT_TRUE(SourceNets().Add(high));
    Wire* w = Wire::WireFromPoints(ObjKind::kWire, Mil(0, 0), Mil(1000, 0), 0, 0);
    // The wire is made without the builder and given its net by number before it is inserted,
    // which ties it to exactly this index.
    w->SetNetIndex(0x7FFF);
    w->SetLayer(1);
    w->UpdateBounds();
    ASSERT_TRUE(SourceNets().InsertObject(w));
    Select({w});
    ASSERT_TRUE(Copy());
    const std::unique_ptr<Pasted> p = ReadForPaste(*source.design);
    ASSERT_TRUE(p->read);
    ASSERT_NE(p->nets.GetByIndex(0x7FFF), nullptr);
    EXPECT_STREQ(p->nets.GetByIndex(0x7FFF)->GetNameText(), "HIGH");
}

// A design that holds nets 1 to 32767 has no index left for a pasted net it lacks: the paste
// is refused rather than given a net whose index wraps round.
TEST_F(ObjectStreamTest, APasteIntoADesignWithEveryNetIndexTakenIsRefused) {
    b.SetDerivation(false);
    Wire* data = b.WireFrom(Mil(0, 0), Mil(1000, 0), 0, SchSheetBuilder::NetId("DATA"));
    ASSERT_NE(data, nullptr);
    Select({data});
    ASSERT_TRUE(Copy());
    // Starts at the first free index and fills the rest, with each add asserted. The counter is 32
    // bits wide, so it can step past 32767 and end the loop, which a 16-bit one could not.
    for (int32_t id = TargetNets().FindFreeIndex(); id <= INT16_MAX; ++id) {
        auto* filler = new SchNet(static_cast<int16_t>(id));
        // Each filler has a name of its own and none is called DATA, so the paste finds no net to
        // join and has to look for a free index.
        ASSERT_TRUE(filler->SetName(("F" + std::to_string(id)).c_str()));
        ASSERT_TRUE(TargetNets().Add(filler));
    }
    SchDesign::ObjectList pasted;
    EXPECT_FALSE(PasteIntoTarget(pasted, false));
    EXPECT_EQ(TargetNets().FindByName("DATA"), nullptr);
}

// Streams made by hand: what another program may put on the clipboard.
class HandMadeStreamTest : public ObjectStreamTest {
protected:
    // Parts 1 to 6 empty, then the objects the body writes.
    static void Place(const std::function<bool(FileObj&)>& objects) {
        test::MemoryRecordStream s;
        ASSERT_TRUE(s.OpenWrite());
        // Each end record closes a section with nothing in it. The origin and the extent follow,
        // and then the object list, in the order the reader expects.
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(s.WriteEndRecord());
        }
        ASSERT_TRUE(Mil(0, 0).Write(&s));
        ASSERT_TRUE(Extent().Write(&s));
        // The body returns false when one of its writes fails, which stops the test before an
        // incomplete stream reaches the clipboard.
        ASSERT_TRUE(objects(s));
        ASSERT_TRUE(s.WriteEndRecord());
        ASSERT_TRUE(s.Close());
        plat::LocalClipboard& local = plat::TheLocalClipboard();
        ASSERT_TRUE(local.Open(0));
        local.Empty();
        // A static function cannot use the fixture's clipboard member, so the format comes from
        // the program-wide pointer that SetUp installed.
        local.SetData(TheClipboard()->GetFormat(), s.Bytes());
        local.Close();
    }
};

TEST_F(HandMadeStreamTest, AnObjectWhoseNetDidNotTravelIsOnNoNetAndTitleBlocksStayBehind) {
    int32_t unrelated = 0;
    {
        test::ScopedCurrentContext current(nullptr, nullptr, target.get());
        unrelated = SchSheetBuilder::NetId("UNRELATED");
    }
    Place([&](FileObj& s) {
        Wire* w = Wire::WireFromPoints(ObjKind::kWire, Mil(0, 0), Mil(1000, 0), 0, 0);
        // The wire carries the id of UNRELATED, but the stream has an empty net section and so no
        // name for that id. Taken as it stands, the number would connect the wire to a net it has
        // nothing to do with.
        w->SetNetIndex(unrelated);
        w->SetLayer(1);
        const bool ok = w->Write(&s);
        delete w;
        // An old title block: a symbol on sheet 0 naming its title-sheet file.
        Symbol title;
        auto* file = new Attr(0);
        file->SetName("TITLESHEET");
        file->SetValue("A4.sch");
        title.AddAttribute(file);
        title.SetLayer(0);
        return ok && title.Write(&s);
    });
    test::AssertRecorder asserts;
    SchDesign::ObjectList pasted;
    ASSERT_TRUE(PasteIntoTarget(pasted, false));
    // The wire alone remains, since the title block is read and then left out.
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0]->GetNetIndex(), 0);
}

TEST_F(ObjectStreamTest, BlockFilesOfANewerFormatOrWithoutObjectsAreRefused) {
    Wire* w = b.WireFrom(Mil(0, 0), Mil(1000, 0));
    Junction* dot = b.Dot(Mil(500, 0), w->GetNetIndex());
    std::vector<DrawObj*> objects{w};
    if (dot != nullptr) {
        objects.push_back(dot);
    }
    struct Case {
        const char* name;
        test::SchBlockFileOptions options;
        // The expected answer of ReadBlockFile, which merges into the design. The next field is
        // that of ReadBlockFileForPaste, which does not merge. They differ for a file without
        // objects, which the merge refuses and the paste reader accepts as empty.
        bool merged;
        bool forPaste;
        // The number of objects a successful read gives. The whole file gives 1, because the wire
        // arrives and the junction is left behind.
        size_t pasted;
    };
    const Case cases[] = {
        {"whole", {5, true}, true, true, 1},
        {"format 6", {6, true}, false, false, 0},
        {"no objects", {5, false}, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempPath path(".blk");
        // Written before the target becomes current, so the file is made while the source is the
        // current design.
        ASSERT_TRUE(test::WriteSchBlockFile(path.str(), *source.design, objects, Mil(0, 0),
                                            Extent(), c.options));
        test::ScopedCurrentContext current(nullptr, nullptr, target.get());
        AppPoint origin;
        AppRect extent;
        SchDesign::ObjectList merged;
        EXPECT_EQ(target->ReadBlockFile(path.c_str(), &origin, &extent, merged), c.merged);
        EXPECT_EQ(merged.size(), c.merged ? c.pasted : 0u);
        // Made anew for each case, so the counts below cannot include objects from the case
        // before.
        Pasted p;
        p.read = target->ReadBlockFileForPaste(path.c_str(), &origin, &extent, p.objects, p.nets,
                                               p.busNets, p.global, p.styles, p.components);
        EXPECT_EQ(p.read, c.forPaste);
        EXPECT_EQ(p.objects.size(), c.pasted);
    }
}

}  // namespace
