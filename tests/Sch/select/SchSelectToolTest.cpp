// The schematic selection tool on a new schematic: popups and highlighting, net information,
// snapping, net edits, the net names of array copies, pasting and component replacement.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Sch/highlight/SchHighlightTopicObj.h"
#include "Sch/nets/BusNet.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/select/SchSelectTool.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/HighlightTool.h"
#include "platform/framework/MessageBox.h"
#include "tests/Sch/nets/SchNetsFixture.h"

namespace {

using schnets::NetsTest;
using test::SchSheetBuilder;

// The cross-probing partner stand-in: the items poked to it, in order.
class RecordingTopic : public SchHighlightTopicObj {
public:
    std::vector<std::string> items;

protected:
    bool SendToPartner(const char* item, const uint8_t*, int32_t) override {
        items.emplace_back(item);
        return true;
    }
};

class SchSelectToolTest : public NetsTest {
protected:
    void SetUp() override {
        NetsTest::SetUp();
        tool = dynamic_cast<SchSelectTool*>(s.design->selectTool);
        ASSERT_NE(tool, nullptr);
        previousConfig_ = GetConfigMgr();
        SetConfigMgr(&config_);
        previousDisplay_ = TheDisplayMgr;
        TheDisplayMgr = &display_;
    }
    void TearDown() override {
        tool->DeselectAll(false, true, nullptr);
        TheDisplayMgr = previousDisplay_;
        SetConfigMgr(previousConfig_);
        NetsTest::TearDown();
    }

    void Select(DrawObj* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(tool->AddToSelection(object, false, nullptr));
    }
    // Whether a box showed the message (its text up to the first argument).
    bool Showed(uint32_t id) const {
        std::string text = LoadResString(id);
        text = text.substr(0, text.find('%'));
        for (const auto& box : boxes.Shown()) {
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

TEST_F(SchSelectToolTest, PopupsOnTheWrongObjectsAnswerFalseAndNetHighlightSkipsBuses) {
    Wire* wire = NamedWire("CLK", Mil(0, 0), Mil(500, 0));
    Wire* bus = b.Bus(Mil(0, 500), Mil(500, 500));
    ASSERT_NE(bus, nullptr);
    Select(wire);
    // Hierarchy navigation takes only a pin or a symbol.
    EXPECT_FALSE(tool->OnPopupCommand(2380));
    EXPECT_FALSE(tool->OnPopupCommand(2381));

    Select(bus);
    bus->SetNetIndex(wire->GetNetIndex());
    EXPECT_TRUE(tool->HighlightSelectionNets(5));
    EXPECT_EQ(wire->GetHighlight(), 5);
    EXPECT_EQ(bus->GetHighlight(), 0);
    EXPECT_TRUE(tool->HighlightSelectionNets(0));
    EXPECT_EQ(wire->GetHighlight(), 0);

    // Highlighting components needs a selection; nothing selected beeps.
    tool->DeselectAll(false, true, nullptr);
    const int64_t beeps = plat::BeepCount();
    EXPECT_FALSE(tool->OnPopupCommand(2298) && tool->HighlightComponents());
    EXPECT_EQ(plat::BeepCount(), beeps + 2);
}

TEST_F(SchSelectToolTest, HighlightingAComponentColoursEveryPartAndPokesThePartnerOnce) {
    std::vector<Symbol*> gate = b.Gate("U1", Mil(0, 2000));
    ASSERT_EQ(gate.size(), 4u);
    RecordingTopic topic;
    HighlightTopicObj* previousTopic = SetHighlightTopic(&topic);
    Select(gate[1]);
    EXPECT_TRUE(tool->OnPopupCommand(2298));
    for (Symbol* part : gate) {
        EXPECT_NE(part->GetHighlightColor(1), 0);
    }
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

TEST_F(SchSelectToolTest, NetInformationNeedsExactlyOneNet) {
    Wire* a = NamedWire("A", Mil(0, 0), Mil(500, 0));
    Wire* c = NamedWire("C", Mil(0, 300), Mil(500, 300));
    Symbol* r = b.Resistor("R1", Mil(0, 3000));
    Select(a);
    Select(c);
    EXPECT_TRUE(tool->ShowNetInfo());
    EXPECT_TRUE(Showed(SchSelectTool::kSeveralNetsMessage));
    EXPECT_EQ(dialogs.Count(), 0u);

    boxes.Clear();
    tool->DeselectAll(false, true, nullptr);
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

TEST_F(SchSelectToolTest, SelectNetsTakesTheWholeNetsOfPinsAndWires) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    Wire* w1 = b.WireFrom(SchSheetBuilder::End(r1, 2), Mil(1500, 0));
    Wire* w2 = b.WireFrom(Mil(1500, 0), Mil(1500, 500));
    Wire* other = b.WireFrom(Mil(3000, 3000), Mil(3500, 3000));
    ASSERT_NE(w2, nullptr);
    ASSERT_EQ(w1->GetNetIndex(), w2->GetNetIndex());
    Select(r1);
    EXPECT_TRUE(tool->SelectNetObjects());
    EXPECT_TRUE(w1->IsSelected());
    EXPECT_TRUE(w2->IsSelected());
    EXPECT_FALSE(other->IsSelected());
}

TEST_F(SchSelectToolTest, SnappingTakesOnlySelectedSymbolsAndKeepsTheFirstOfEqualEnds) {
    // Two resistors whose pins lie over one another: R1's pin 1 ends at 0, R2's pin 2 at 300.
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    Symbol* r2 = b.Resistor("R2", Mil(-700, 0));
    ASSERT_NE(r2, nullptr);
    tool->SetState(SelectTool::kRefPointDragging);
    const AppPoint middle = Mil(150, 0);
    AppPoint point = middle;
    EXPECT_FALSE(tool->SnapToConnection(point));
    EXPECT_EQ(point, middle);

    Select(r1);
    Select(r2);
    // The first symbol the sheet's index finds there gives its pin end.
    LocIter iter(SchNetMgr::SheetIndex(1));
    const int32_t kinds[] = {SchSelectTool::kSymbolKind, 0};
    DrawObj* first = iter.StartAtPoint(middle, kinds);
    ASSERT_TRUE(first == r1 || first == r2);
    EXPECT_TRUE(tool->SnapToConnection(point));
    EXPECT_EQ(point, first == r1 ? SchSheetBuilder::End(r1, 1) : SchSheetBuilder::End(r2, 2));

    tool->SetState(SelectTool::kIdle);
    EXPECT_FALSE(tool->SnapToConnection(point));
    EXPECT_TRUE(asserts.Raised("Sch/SchSelTl"));
}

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

TEST_F(SchSelectToolTest, ArrayCopyNetNamesCountUpPastNamesInUse) {
    for (const char* name : {"N009", "N011", "N1", "N0", "N2", "CLK"}) {
        ASSERT_NE(IdOf(name), 0);
    }
    struct Case {
        const char* from;
        int32_t step;
        const char* expected;
    };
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
        EXPECT_TRUE(SchSelectTool::CountUpNetName(*mgr, name, c.step, true)) << c.from;
        EXPECT_EQ(name, c.expected) << c.from << " by " << c.step;
    }
    EXPECT_TRUE(boxes.Shown().empty());

    std::string longName(29, 'A');
    longName += "9";
    std::string name = longName;
    EXPECT_FALSE(SchSelectTool::CountUpNetName(*mgr, name, 1, true));
    EXPECT_EQ(name, longName);
    EXPECT_TRUE(Showed(SchSelectTool::kNetNameTooLong));
}

TEST_F(SchSelectToolTest, ArrayCopyRenamesOnlyAWholeNet) {
    Wire* w1 = NamedWire("N009", Mil(0, 0), Mil(500, 0));
    Wire* w2 = NamedWire("N009", Mil(500, 0), Mil(500, 500));
    Select(w1);
    EXPECT_TRUE(tool->PrepareNetRenaming(true));
    EXPECT_FALSE(tool->IsNetRenaming());
    char buffer[8] = {};
    EXPECT_EQ(tool->GetPendingNetName(buffer, sizeof buffer), 0);

    Select(w2);
    EXPECT_TRUE(tool->PrepareNetRenaming(true));
    EXPECT_TRUE(tool->IsNetRenaming());
    EXPECT_STREQ(tool->PendingNetName(), "N009");
    // The copies ask for at most size - 1 characters.
    char shortBuffer[3] = {};
    EXPECT_EQ(tool->GetPendingNetName(shortBuffer, sizeof shortBuffer), 2);
    EXPECT_STREQ(shortBuffer, "N0");
    tool->ClearNetRenaming();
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
        EXPECT_TRUE(SchSelectTool::MakePastedComponentName(*mgr, c.name, c.useExtra, c.extra,
                                                           c.position, c.given, result));
        EXPECT_EQ(result, c.expected) << c.name;
    }
    // A name at the limit loses its prefix's last character when its number grows.
    const std::string full = std::string(27, 'P') + "99";
    std::string result;
    EXPECT_TRUE(SchSelectTool::MakePastedComponentName(*mgr, full, false, "", 1, {full}, result));
    EXPECT_EQ(result, std::string(26, 'P') + "100");
    EXPECT_LE(result.size(), 29u);
}

TEST_F(SchSelectToolTest, PasteDropsJunctionsAndUnmappedEntriesAndKeepsPowerNets) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    Symbol* gnd = b.Power("GND", SchSheetBuilder::End(r1, 1));
    Wire* wire = b.WireFrom(SchSheetBuilder::End(r1, 2), Mil(1500, 0));
    Junction* dot = b.Dot(Mil(3000, 3000));
    // A bus entry of a bus net the paste does not bring.
    b.SetFiling(false);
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
        objects.emplace_back(object->Clone());
    }
    std::vector<std::unique_ptr<CmpInst>> components;
    for (Symbol* symbol : {r1, gnd}) {
        auto copy = std::make_unique<CmpInst>();
        ASSERT_TRUE(symbol->GetComponent()->CopyTo(*copy));
        copy->SetIndex(static_cast<int16_t>(symbol->GetComponentId()));
        components.push_back(std::move(copy));
    }
    std::vector<std::unique_ptr<SchNet>> nets;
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
        EXPECT_NE(symbol->GetComponentId(), r1->GetComponentId());
        if (symbol->GetComponentType() == Symbol::kPower) {
            EXPECT_EQ(symbol->Pins()[0]->GetNetIndex(), groundNet);
        } else {
            EXPECT_EQ(symbol->GetRefDes().value_or(""), "R2");
            for (Pin* pin : symbol->Pins()) {
                EXPECT_EQ(pin->GetNetIndex(), 0);
            }
        }
    }
    EXPECT_EQ(symbols, 2);
    EXPECT_EQ(tool->GetSelectedCount(), 3);
    tool->EndPaste();
}

}  // namespace

namespace {

// Library symbols as copies of a template symbol, in place of the open libraries.
class TemplateSymbols : public SchToolHooks {
public:
    explicit TemplateSymbols(const Symbol& shape) : shape_(shape) { previous_ = SetSchToolHooks(this); }
    ~TemplateSymbols() override { SetSchToolHooks(previous_); }
    bool LoadLibrarySymbol(const CmpInst& component, const char* symbolName, int32_t part,
                           std::unique_ptr<Symbol>& out) override {
        // A library symbol stands at the origin.
        out.reset(shape_.CloneDetached());
        const AppPoint at = out->GetOrigin();
        out->Translate(AppPoint(-at.x, -at.y), 0);
        out->SetComponentId(component.GetIndex());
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
        c->ResizePartTexts(parts, true, false, false);
        for (int32_t p = 1; p <= parts; ++p) {
            c->SetPartText("NEW", p, 0);
        }
        return c;
    }
};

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
        ASSERT_TRUE(part == 1 || part == 2);
        EXPECT_EQ(built->GetOrigin(), gate[static_cast<size_t>(part) - 1]->GetOrigin());
        EXPECT_EQ(built->GetTypeName().value_or(""), "NEWPART");
        delete built;
    }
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
    EXPECT_TRUE(newSymbols.empty());
    EXPECT_TRUE(Showed(SchSelectTool::kReplacementRefused));
}

}  // namespace
