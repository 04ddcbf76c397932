// The parts page's three lists on a small schematic made through the object model: the sheets
// list with its all-sheets row, the parts of the chosen sheets with their columns, the pins of
// the chosen parts, how each follows the design's changes, and what a damaged design gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Sch/designmgr/DMVComponentPinsList.h"
#include "Sch/designmgr/DMVModifyPins.h"
#include "Sch/designmgr/DMVPartsList.h"
#include "Sch/designmgr/DMVSheetsList.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/PartRef.h"
#include "Sch/options/SchDisplayMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/database/ObjectEvents.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/designmgr/DMVCustomizeDialog.h"
#include "platform/framework/ListBox.h"
#include "cmn/designmgr/DMVRequest.h"
#include "cmn/shell/WinUtil.h"
#include "platform/framework/HeadlessBackend.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using Names = std::vector<std::string>;
using test::SchSheetBuilder;

// The lists count their refills and sorts.
template <class List>
class Counted : public List {
public:
    void LoadRows() override {
        ++loads;
        List::LoadRows();
    }
    void SortRows() override {
        ++sorts;
        List::SortRows();
    }
    int loads = 0;
    int sorts = 0;
};

Attr* NewAttr(const char* name, const char* value) {
    auto* attr = new Attr(0);
    attr->SetName(name);
    attr->SetValue(value);
    return attr;
}

// Sheet 1 "Sheet1" holds R10, R2 and R1; sheet 2 "Logic" the two parts U1:1 and U1:2 of a
// gate; sheet 3 has no name.
class PartsPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.created);
        ClearAttributeRegistry();
        InitAttributeRegistry();
        previousDisplay_ = TheDisplayMgr;
        TheDisplayMgr = &display;
        ASSERT_TRUE(s.Sheets().AddSheet(test::NewSheet(2, "Logic", *s.design)));
        ASSERT_TRUE(s.Sheets().AddSheet(test::NewSheet(3, "", *s.design)));
        nets = s.design->GetSchNetMgr();
        ASSERT_NE(nets, nullptr);
        for (const char* ref : {"R10", "R2", "R1"}) {
            resistors.push_back(Resistor(ref, SchSheetBuilder::Mil(1000, 1000 + 500 * resistors.size())));
            ASSERT_NE(resistors.back(), nullptr);
        }
        b.SetSheet(2);
        gate = b.Gate("U1", SchSheetBuilder::Mil(1000, 4000), 2);
        ASSERT_EQ(gate.size(), 2u);
        // Parts named as files name them, with the part's number.
        for (size_t p = 0; p < gate.size(); ++p) {
            gate[p]->SetRefDes(MakePartRef("U1", static_cast<int32_t>(p + 1), false).c_str());
            gate[p]->SetTypeName("GATE");
        }
        s.design->GetObserverMgr()->Discard();
    }
    void TearDown() override {
        pins.reset();
        parts.reset();
        sheets.reset();
        TheDisplayMgr = previousDisplay_;
        ClearAttributeRegistry();
    }

    // The three lists made and attached as the page attaches them, top first.
    void MakePage() {
        sheets = std::make_unique<Counted<DMVSheetsList>>();
        parts = std::make_unique<Counted<DMVPartsList>>();
        pins = std::make_unique<Counted<DMVComponentPinsList>>();
        for (DMVListControl* list : std::vector<DMVListControl*>{sheets.get(), parts.get(), pins.get()}) {
            ASSERT_TRUE(list->CreateList(nullptr, {0, 0, 300, 150}));
        }
        sheets->Attach(s.design.get(), parts.get());
        parts->Attach(s.design.get(), pins.get());
        pins->Attach(s.design.get(), nullptr);
    }
    // A resistor with its type, as a library part has one.
    Symbol* Resistor(const char* ref, AppPoint at) {
        Symbol* part = b.Resistor(ref, at);
        if (part != nullptr) {
            part->SetTypeName("RES");
        }
        return part;
    }
    void Deliver(DesignChangeEvent* event) {
        s.design->GetObserverMgr()->Notify(event);
        s.design->GetObserverMgr()->Flush();
    }
    static Names Keys(DMVListControl& list) {
        Names keys;
        for (int32_t i = 0; i < list.GetRowCount(); ++i) {
            keys.push_back(list.KeyOf(i));
        }
        return keys;
    }
    static std::string Cell(DMVListControl& list, const std::string& key, int32_t column) {
        const int32_t row = list.FindRow(key);
        return row >= 0 ? list.GetRows()[static_cast<size_t>(row)][static_cast<size_t>(column)]
                        : "(none)";
    }
    // Picks sheet rows as the user does: the first alone, the others added with Ctrl.
    void PickSheets(const Names& names) {
        for (size_t i = 0; i < names.size(); ++i) {
            const int32_t row = sheets->FindRow(names[i]);
            ASSERT_GE(row, 0) << names[i];
            if (i == 0) {
                sheets->ClickRow(row);
            } else {
                sheets->CtrlClickRow(row);
            }
        }
    }
    void PickParts(const Names& names) {
        for (size_t i = 0; i < names.size(); ++i) {
            const int32_t row = parts->FindRow(names[i]);
            ASSERT_GE(row, 0) << names[i];
            if (i == 0) {
                parts->ClickRow(row);
            } else {
                parts->CtrlClickRow(row);
            }
        }
    }

    plat::HeadlessBackend backend;
    test::NewSchematic s;
    SchDisplayMgr display;
    SchSheetBuilder b;
    SchNetMgr* nets = nullptr;
    std::vector<Symbol*> resistors;
    std::vector<Symbol*> gate;
    std::unique_ptr<Counted<DMVSheetsList>> sheets;
    std::unique_ptr<Counted<DMVPartsList>> parts;
    std::unique_ptr<Counted<DMVComponentPinsList>> pins;

private:
    DisplayMgr* previousDisplay_ = nullptr;
};

TEST_F(PartsPage, TheSheetsListKeepsItsAllSheetsRowFirstAndNamesUnnamedSheets) {
    MakePage();
    EXPECT_EQ(Keys(*sheets), (Names{"<All Sheets>", "Logic", "Sheet1", "Sheet3"}));
    // The unnamed sheet took the name it is listed under.
    EXPECT_STREQ(s.Sheets().GetSheet(3)->NameText(), "Sheet3");
    // Attached, the all-sheets row is chosen, and the parts list does not know yet.
    EXPECT_TRUE(sheets->IsRowSelected(0));
    EXPECT_EQ(parts->GetRowCount(), 0);
    sheets->ClickColumn(0);
    EXPECT_FALSE(sheets->IsAscending());
    EXPECT_EQ(Keys(*sheets), (Names{"<All Sheets>", "Sheet3", "Sheet1", "Logic"}));
    sheets->ClickColumn(0);
    EXPECT_EQ(Keys(*sheets), (Names{"<All Sheets>", "Logic", "Sheet1", "Sheet3"}));

    // Opening the all-sheets row does nothing; opening a sheet makes it current.
    const int32_t current = s.Sheets().GetCurrentSheet()->GetNumber();
    sheets->ClickRow(0);
    EXPECT_FALSE(sheets->IsCommandGreyed(DMVSheetsList::kOpenSheetCommand));
    sheets->RunCommand(DMVSheetsList::kOpenSheetCommand);
    EXPECT_EQ(s.Sheets().GetCurrentSheet()->GetNumber(), current);
    sheets->ClickRow(sheets->FindRow("Logic"));
    sheets->RunCommand(DMVSheetsList::kOpenSheetCommand);
    EXPECT_EQ(s.Sheets().GetCurrentSheet()->GetNumber(), 2);
    sheets->SelectAll();
    EXPECT_TRUE(sheets->IsCommandGreyed(DMVSheetsList::kOpenSheetCommand));
}

TEST_F(PartsPage, TheSheetsListFollowsAddedRemovedAndRenamedSheets) {
    MakePage();
    PickSheets({"Logic"});
    EXPECT_EQ(Keys(*parts), (Names{"U1:1", "U1:2"}));

    // The chosen sheet renamed: its row keeps the choice under the new name, sorted at the end
    // of the batch, and the parts list follows it.
    ASSERT_TRUE(s.Sheets().GetSheet(2)->SetSheetName("Zeta"));
    Deliver(new SheetNameChangedEvent(AString("Logic"), AString("Zeta")));
    EXPECT_EQ(Keys(*sheets), (Names{"<All Sheets>", "Sheet1", "Sheet3", "Zeta"}));
    EXPECT_EQ(sheets->GetSelectedKeys(), (Names{"Zeta"}));
    EXPECT_EQ(parts->GetFilter(), (Names{"Zeta"}));
    EXPECT_EQ(Keys(*parts), (Names{"U1:1", "U1:2"}));

    ASSERT_TRUE(s.Sheets().AddSheet(test::NewSheet(4, "Alpha", *s.design)));
    s.Sheets().GetSheet(3)->SetSheetName("Gone");
    Deliver(new SheetDeletedEvent(AString("Sheet3")));
    EXPECT_EQ(Keys(*sheets), (Names{"<All Sheets>", "Alpha", "Sheet1", "Zeta"}));
}

TEST_F(PartsPage, ASheetAddedWithNotificationsOffShowsOnlyAfterTheReset) {
    MakePage();
    s.design->SetObserversEnabled(false);
    ASSERT_TRUE(s.Sheets().AddSheet(test::NewSheet(5, "Beta", *s.design)));
    EXPECT_EQ(Keys(*sheets), (Names{"<All Sheets>", "Logic", "Sheet1", "Sheet3"}));
    s.design->SetObserversEnabled(true);
    s.design->ResetObservers();
    EXPECT_EQ(Keys(*sheets), (Names{"<All Sheets>", "Beta", "Logic", "Sheet1", "Sheet3"}));
}

TEST_F(PartsPage, ThePartsListShowsThePartsOfTheChosenSheetsInNaturalOrder) {
    MakePage();
    // Default columns, 60 pixels each.
    EXPECT_EQ(parts->GetColumnDefs(),
              (DMVListControl::ColumnDefs{
                  {"RefDes", 60}, {"Type", 60}, {"Value", 60}, {"Selected", 60}, {"Sheet", 60}}));
    PickSheets({"Sheet1"});
    EXPECT_EQ(Keys(*parts), (Names{"R1", "R2", "R10"}));
    EXPECT_EQ(Cell(*parts, "R2", 4), "Sheet1");
    EXPECT_EQ(Cell(*parts, "R2", 3), "No");
    // Two sheet rows list exactly their parts; the all-sheets row every part.
    PickSheets({"Sheet1", "Logic"});
    EXPECT_EQ(Keys(*parts), (Names{"R1", "R2", "R10", "U1:1", "U1:2"}));
    PickSheets({"Sheet3"});
    EXPECT_EQ(parts->GetRowCount(), 0);
    PickSheets({"<All Sheets>"});
    EXPECT_EQ(parts->GetRowCount(), 5);

    // The same sheets again refill nothing; a refresh of the sheets list refills them all.
    const int loads = parts->loads;
    PickSheets({"<All Sheets>"});
    EXPECT_EQ(parts->loads, loads);
    sheets->RunCommand(DMVSchList::kRefreshCommand);
    EXPECT_EQ(parts->loads, loads + 1);

    // Centring wants one part; unselecting, a design selection.
    PickParts({"R10"});
    EXPECT_FALSE(parts->IsCommandGreyed(DMVPartsList::kCenter));
    EXPECT_TRUE(parts->IsCommandGreyed(DMVPartsList::kDeselect));
    // Kinds 0 and 1 collect the chosen parts and stop there; kind 3 names the list.
    PickParts({"R10", "R1"});
    EXPECT_TRUE(parts->IsCommandGreyed(DMVPartsList::kCenter));
    std::vector<DrawObj*> collected;
    DMVCollectRequest show(DMVRequest::kShowObjects, &collected);
    parts->HandleRequest(show);
    EXPECT_EQ(collected, (std::vector<DrawObj*>{resistors[2], resistors[0]}));
    DMVObjectRequest identify(dmvkind::kPartsList);
    pins->SetNextHandler(parts.get());
    pins->HandleRequest(identify);
    EXPECT_EQ(identify.answer, parts.get());
}

TEST_F(PartsPage, StoredColumnsShowFixedCellsAndAttributes) {
    resistors[1]->AddAttribute(NewAttr("Tolerance", "5%"));
    ASSERT_TRUE(resistors[1]->Rotate(900, nullptr, 0));
    ASSERT_EQ(resistors[1]->GetRotation(), 900);
    display.SetColumns(0, {{"RefDes", 50}, {"Rotation", 40}, {"Flipped", 40}, {"Pins", 40},
                           {"Tolerance", 70}, {"", 30}});
    MakePage();
    // The empty heading is dropped; an attribute name is a column of its own.
    ASSERT_EQ(parts->GetColumnDefs().size(), 5u);
    PickSheets({"Sheet1"});
    EXPECT_EQ(parts->GetRows()[static_cast<size_t>(parts->FindRow("R2"))],
              (DMVRow{"R2", "90.0", "No", "2", "5%"}));
    EXPECT_EQ(Cell(*parts, "R1", 1), "0.0");
    EXPECT_EQ(Cell(*parts, "R1", 4), "");

    // Every attribute name of the parts can be chosen, after the fixed headings.
    const std::vector<std::string> titles = parts->GetAllColumnTitles();
    ASSERT_GE(titles.size(), 10u);
    EXPECT_EQ(Names(titles.begin(), titles.begin() + 9),
              (Names{"RefDes", "Type", "Value", "Selected", "Sheet", "Flipped", "Rotation", "Pins",
                     "Pattern"}));
    EXPECT_NE(std::find(titles.begin() + 9, titles.end(), "Tolerance"), titles.end());
}

TEST_F(PartsPage, CustomizingAddsAnAttributeColumnAndDroppingTheSortColumnSortsByKey) {
    resistors[2]->AddAttribute(NewAttr("Tolerance", "1%"));
    MakePage();
    PickSheets({"Sheet1"});
    parts->ClickColumn(1);
    parts->ClickColumn(1);
    ASSERT_FALSE(parts->IsAscending());
    PickParts({"R2"});
    // The user ticks the attribute and unticks the sort column (Type).
    test::ScopedBuiltResourceModule resources("Selvane");
    test::ScriptedDialogs dialogs;
    dialogs.On(DMVCustomizeDialog::kTemplateId, [](plat::Dialog& dialog) {
        auto* list = dialog.GetControlAs<plat::CheckListBox>(DMVCustomizeDialog::kCheckList);
        for (int32_t line = 0; line < list->Count(); ++line) {
            if (list->ItemText(line) == "Tolerance" || list->ItemText(line) == "Type") {
                list->ToggleCheck(line);
            }
        }
        dialog.Click(plat::kIdOk);
    });
    parts->RunCommand(parts->GetOptions().customizeId);
    EXPECT_EQ(dialogs.Count(), 1u);

    const DMVListControl::ColumnDefs defs = parts->GetColumnDefs();
    ASSERT_EQ(defs.size(), 5u);
    EXPECT_EQ(defs.back(), (std::pair<std::string, int32_t>{"Tolerance", 60}));
    EXPECT_EQ(parts->GetSortColumn(), 0);
    EXPECT_TRUE(parts->IsAscending());
    EXPECT_EQ(Keys(*parts), (Names{"R1", "R2", "R10"}));
    EXPECT_EQ(parts->GetSelectedKeys(), (Names{"R2"}));
    EXPECT_EQ(Cell(*parts, "R1", 4), "1%");
    EXPECT_EQ(Cell(*parts, "R2", 4), "");
}

TEST_F(PartsPage, ASelectionInTheDrawingFlipsTheSelectedCellAndSortsOnlyByIt) {
    MakePage();
    PickSheets({"Sheet1"});
    for (bool sortedBySelected : {false, true}) {
        const bool on = !sortedBySelected;
        if (sortedBySelected) {
            parts->ClickColumn(3);
        }
        const int sorts = parts->sorts;
        resistors[0]->SetSelected(on);
        Deliver(new ObjectSelectionChangedEvent(resistors[0]));
        EXPECT_EQ(Cell(*parts, "R10", 3), on ? "Yes" : "No");
        EXPECT_EQ(parts->sorts, sorts + (sortedBySelected ? 1 : 0));
    }
    // A change of tool clears the selection with one notification for everything.
    resistors[1]->SetSelected(true);
    Deliver(new ObjectSelectionChangedEvent(resistors[1]));
    ASSERT_EQ(Cell(*parts, "R2", 3), "Yes");
    resistors[1]->SetSelected(false);
    Deliver(new AllObjectSelectionChangedEvent(false));
    EXPECT_EQ(Cell(*parts, "R2", 3), "No");
}

TEST_F(PartsPage, ARenamedComponentKeepsItsRowsChosenAndTheirPartSuffixes) {
    MakePage();
    PickSheets({"Logic"});
    PickParts({"U1:1", "U1:2"});
    EXPECT_EQ(pins->GetFilter(), (Names{"U1:1", "U1:2"}));
    CmpInst* component = nets->FindComponentByName("U1");
    ASSERT_NE(component, nullptr);
    ASSERT_TRUE(nets->RenameComponent(component, "U7", false));
    s.design->GetObserverMgr()->Discard();
    auto* wasIs = new WasIsEvent();
    ASSERT_TRUE(wasIs->Init("U1", "U7"));
    Deliver(wasIs);
    EXPECT_EQ(Keys(*parts), (Names{"U7:1", "U7:2"}));
    EXPECT_EQ(parts->GetSelectedKeys(), (Names{"U7:1", "U7:2"}));
    // The pins list heard of the new names once, at the end of the batch.
    EXPECT_EQ(pins->GetFilter(), (Names{"U7:1", "U7:2"}));
    EXPECT_EQ(pins->GetRowCount(), 8);
}

TEST_F(PartsPage, AddedPartsAreListedOnlyOnTheChosenSheets) {
    MakePage();
    PickSheets({"Logic"});
    b.SetSheet(1);
    // Each part is made whole inside one update, as an editor makes it.
    s.design->BeginUpdate();
    ASSERT_NE(Resistor("R5", SchSheetBuilder::Mil(5000, 1000)), nullptr);
    s.design->EndUpdate();
    EXPECT_EQ(parts->FindRow("R5"), -1);
    PickSheets({"<All Sheets>"});
    s.design->BeginUpdate();
    ASSERT_NE(Resistor("R6", SchSheetBuilder::Mil(5000, 2000)), nullptr);
    s.design->EndUpdate();
    EXPECT_EQ(Keys(*parts), (Names{"R1", "R2", "R5", "R6", "R10", "U1:1", "U1:2"}));
    Deliver(new ObjectDeletedEvent(resistors[1]));
    EXPECT_EQ(parts->FindRow("R2"), -1);
}

TEST_F(PartsPage, ThePinsListShowsThePinsOfTheChosenPartsAndFollowsTheirNets) {
    MakePage();
    PickSheets({"<All Sheets>"});
    EXPECT_EQ(pins->GetColumnDefs(),
              (DMVListControl::ColumnDefs{{"Name", 60}, {"Sheet", 60}, {"Net", 60}}));
    // Two parts of one component: the pins of both, the common pin once per part.
    PickParts({"U1:1", "U1:2"});
    EXPECT_EQ(Keys(*pins),
              (Names{"U1-1", "U1-2", "U1-3", "U1-4", "U1-5", "U1-6", "U1-13", "U1-13"}));
    EXPECT_EQ(Cell(*pins, "U1-5", 1), "Logic");
    EXPECT_EQ(Cell(*pins, "U1-5", 2), "");

    // A connection changes the net cell without a refill; a disconnection empties it.
    const int loads = pins->loads;
    auto* added = new NetNodeAddEvent();
    ASSERT_TRUE(added->Init("CLK", "U1", "5"));
    Deliver(added);
    EXPECT_EQ(Cell(*pins, "U1-5", 2), "CLK");
    auto* removed = new NetNodeDeleteEvent();
    ASSERT_TRUE(removed->Init("CLK", "U1", "5"));
    Deliver(removed);
    EXPECT_EQ(Cell(*pins, "U1-5", 2), "");
    EXPECT_EQ(pins->loads, loads);
    // The same parts again, unforced, change nothing.
    pins->SelectRowsByKey({"U1-4"});
    pins->SetFilterKeys({"U1:1", "U1:2"}, false);
    EXPECT_EQ(pins->loads, loads);
    EXPECT_EQ(pins->GetSelectedKeys(), (Names{"U1-4"}));

    // Kind 1 collects the chosen pins.
    std::vector<DrawObj*> collected;
    DMVCollectRequest show(DMVRequest::kShowObjects, &collected);
    pins->HandleRequest(show);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected.front(), gate[1]->Pins()[0]);
}

TEST_F(PartsPage, PinKeysOfHyphenatedComponentsAreFoundAndKeysWithoutAPinSkipped) {
    b.SetSheet(1);
    ASSERT_NE(Resistor("J-1", SchSheetBuilder::Mil(6000, 1000)), nullptr);
    ASSERT_NE(Resistor("J", SchSheetBuilder::Mil(6000, 2000)), nullptr);
    struct Case {
        const char* key;
        const char* component;  // null: no pin
        const char* designator;
    };
    const Case cases[] = {
        {"J-1-2", "J-1", "2"}, {"J-1", "J", "1"}, {"J-1-9", nullptr, nullptr},
        {"-1", nullptr, nullptr}, {"J-", nullptr, nullptr}, {"R2", nullptr, nullptr},
        {"Q7-1", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Pin* pin = FindPinByKey(nets, c.key);
        if (c.component == nullptr) {
            EXPECT_EQ(pin, nullptr) << c.key;
            continue;
        }
        ASSERT_NE(pin, nullptr) << c.key;
        char component[32];
        pin->GetComponentName(component, sizeof component);
        EXPECT_STREQ(component, c.component) << c.key;
        EXPECT_EQ(pin->GetDesignatorString(), c.designator) << c.key;
        EXPECT_EQ(FindPinByKey(nets, PinKeyOf(pin)), pin);
    }

    MakePage();
    PickSheets({"Sheet1"});
    PickParts({"J-1"});
    EXPECT_EQ(Keys(*pins), (Names{"J-1-1", "J-1-2"}));
    pins->SelectAll();
    EXPECT_EQ(pins->GetSelectedPins().size(), 2u);
}

// A pin dialog that answers as told, after changing the template's designator.
class PinDialog : public SchToolHooks {
public:
    bool RunPinDialog(Pin* prototype, bool multiple) override {
        ++runs;
        prototype->SetDefaultDesignator("X");
        if (length != 0) {
            prototype->SetLength(length);
        }
        return confirm;
    }
    int runs = 0;
    bool confirm = false;
    int32_t length = 0;
};

TEST_F(PartsPage, PinEditingRunsTheDialogOnPinsAloneAndAppliesOnlyWhatItConfirms) {
    PinDialog dialog;
    SchToolHooks* previous = SetSchToolHooks(&dialog);
    MakePage();
    PickSheets({"Sheet1"});
    PickParts({"R1"});
    pins->SelectAll();
    EXPECT_FALSE(pins->IsCommandGreyed(DMVComponentPinsList::kModifyPins));
    Wire* wire = b.WireFrom(SchSheetBuilder::Mil(100, 100), SchSheetBuilder::Mil(200, 100));
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(DMVModifyPins({resistors[2]->Pins()[0], wire}), nullptr);
    EXPECT_EQ(dialog.runs, 0);

    // Cancelled, as the viewer's read-only dialog always ends: the symbol stays.
    Symbol* r1 = resistors[2];
    EXPECT_EQ(DMVModifyPins({r1->Pins()[0]}), nullptr);
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_EQ(nets->FindSymbol("R1"), r1);

    dialog.confirm = true;
    std::unique_ptr<Pin> prototype(DMVModifyPins({r1->Pins()[1]}));
    ASSERT_NE(prototype, nullptr);
    Symbol* edited = nets->FindSymbol("R1");
    ASSERT_NE(edited, nullptr);
    ASSERT_NE(edited, r1);
    ASSERT_EQ(edited->Pins().size(), 2u);
    EXPECT_STRNE(edited->Pins()[0]->GetDefaultDesignator(), "X");
    EXPECT_STREQ(edited->Pins()[1]->GetDefaultDesignator(), "X");

    // A pin that would reach past the workspace leaves its symbol as it was, and says so once.
    test::ScriptedMessageBoxes boxes;
    dialog.length = 200000000;
    prototype.reset(DMVModifyPins({edited->Pins()[0], resistors[1]->Pins()[0]}));
    EXPECT_NE(prototype, nullptr);
    EXPECT_EQ(nets->FindSymbol("R1"), edited);
    EXPECT_EQ(nets->FindSymbol("R2"), resistors[1]);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, LoadResString(5142));
    SetSchToolHooks(previous);
}

TEST_F(PartsPage, ADamagedDesignFillsTheListsWithoutAnInternalError) {
    // A part without its type, a pin whose net names no net, a key whose part went.
    Attr* type = resistors[1]->FindAttribute(Attr::kTypeId);
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->SetValue(""));
    resistors[2]->Pins()[0]->SetNetIndex(4321);
    // Two parts of one name, and a part without a name.
    b.SetSheet(1);
    ASSERT_NE(Resistor("R7", SchSheetBuilder::Mil(7000, 1000)), nullptr);
    Symbol* twin = Resistor("R8", SchSheetBuilder::Mil(7000, 2000));
    Symbol* nameless = Resistor("R9", SchSheetBuilder::Mil(7000, 3000));
    ASSERT_TRUE(twin != nullptr && nameless != nullptr);
    twin->FindAttribute(Attr::kFirstSpecialId)->SetValue("R7");
    nameless->FindAttribute(Attr::kFirstSpecialId)->SetValue("");
    s.design->GetObserverMgr()->Discard();
    MakePage();
    PickSheets({"Sheet1"});
    EXPECT_EQ(Keys(*parts), (Names{"", "R1", "R2", "R7", "R7", "R10"}));
    EXPECT_EQ(Cell(*parts, "R2", 1), "");
    PickParts({"R1"});
    EXPECT_EQ(Cell(*pins, "R1-1", 2), "");

    // The nameless row and a part gone from the net manager are skipped.
    parts->SelectAll();
    ASSERT_TRUE(nets->RemoveComponent(resistors[0]));
    EXPECT_EQ(parts->GetSelectedParts().size(), 4u);
    nets->AddComponent(resistors[0]);

    // Settings from the file: unknown headings are dropped from the pins and sheets lists, a
    // key position past the end reads as a shown column.
    display.SetColumns(1, {{"Bogus", 10}, {"Net", 80}, {"Name", 70}});
    display.SetColumns(5, {{"Name", 90}, {"Other", 20}});
    display.SetListSetting(2, 99);
    EXPECT_EQ(pins->GetColumnDefs(), (DMVListControl::ColumnDefs{{"Net", 80}, {"Name", 70}}));
    EXPECT_EQ(sheets->GetColumnDefs(), (DMVListControl::ColumnDefs{{"Name", 90}}));
    EXPECT_EQ(pins->GetKeyColumn(), 1);
}

}  // namespace
