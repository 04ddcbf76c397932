// The symbol property sheet: its pages in order and which of them apply, the symbol page's
// fields and the sheet's one close button, over templates of one component, of several, and
// of components a damaged file does not hold.
#include "Sch/dialogs/SymSht.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Sch/dialogs/SheetConnectorPage.h"
#include "Sch/dialogs/SymPg.h"
#include "Sch/dialogs/SymPinPg.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/AttrsPg.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/shell/WinUtil.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/EditControl.h"
#include "tests/Sch/fixtures/SchScene.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "Sch/dialogs/SchPageMakers.h"
#include "Sch/objects/SchObjectHooks.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "platform/framework/ControlNotify.h"

namespace {

// A sheet that takes a command as its controls send it.
class CommandedSheet : public SymSht {
public:
    using SymSht::SymSht;
    // Sends notification code 0, the plain button command; CommandWithCode is for controls such as
    // combo boxes that report what happened to them.
    void Command(uint32_t id) { OnControlCommand(id, 0, 0); }
    void CommandWithCode(uint32_t id, int32_t code) { OnControlCommand(id, code, 0); }
};

class SymShtTest : public testing::Test {
protected:
    // Starts every test without a remembered page, so an earlier sheet cannot decide which page
    // this one opens on.
    SymShtTest() { MorvelPropertySheet::ForgetRememberedPages(); }

    // A symbol of part 2 of component U3 (two parts of two pins), turned 90 degrees.
    std::unique_ptr<Symbol> PlacedSymbol(int32_t componentId = 3) {
        auto symbol = std::make_unique<Symbol>(componentId);
        symbol->SetRefDes("U3:2");
        symbol->SetValue("74HC00");
        symbol->SetTypeName("7400");
        symbol->SetPartNumber(2);
        symbol->AddPin(new Pin(Pin::kDefaultLength, AppPoint(), 0, 1, 0, 0, 0, 0, 1, 1, nullptr,
                               nullptr));
        // The angle is in tenths of a degree, so 900 appears as 90.0 in the rotation field.
        symbol->Rotate(900, &symbol->GetOrigin(), 0);
        return symbol;
    }

    // Runs the sheet on the template, hands it to the check, and closes it.
    int32_t Run(Symbol* symbol, int32_t mode, const std::function<void(SymSht&)>& check) {
        int runs = 0;
        dialogs.On(SymSht::kTemplateId, [&](plat::Dialog& d) {
            ++runs;
            check(dynamic_cast<SymSht&>(d));
            d.Click(plat::kIdCancel);
        });
        Symbol* shown = symbol;
        SymSht sheet(&shown, mode, nullptr);
        const int32_t result = sheet.RunModal();
        // Makes sure the check really ran, and ran once.
        EXPECT_EQ(runs, 1);
        return result;
    }

    // Asks the symbol page itself and not the sheet, so the answer does not depend on which page
    // is in front. A page of another type at that index makes the cast throw.
    static bool Enabled(SymSht& sheet, uint32_t id) {
        return dynamic_cast<SymPg&>(*sheet.GetPage(SymSht::kSymbolPage)).IsItemEnabled(id);
    }
    static std::string Text(SymSht& sheet, uint32_t id) {
        return dynamic_cast<SymPg&>(*sheet.GetPage(SymSht::kSymbolPage)).GetItemText(id);
    }
    // One flag per page in tab order, so that a test can compare all the tabs at once.
    static std::vector<bool> Tabs(SymSht& sheet) {
        std::vector<bool> enabled;
        for (int32_t i = 0; i < sheet.GetPageCount(); ++i) {
            enabled.push_back(sheet.IsTabEnabled(i));
        }
        return enabled;
    }

    schtest::Scene scene;
    test::ScopedBuiltResourceModule resources{"Selvane"};
    test::ScriptedDialogs dialogs;
};

// The component is not a connector, hence five pages; the connector test further down gets a
// sixth. Text fields are expected to be read-only, while combos, check boxes and radios are
// expected to be disabled.
TEST_F(SymShtTest, EditModeShowsFivePagesReadOnlyWithOnlyAClosedButton) {
    scene.netlist.AddComponent(3, "U3", 2, 2);
    std::unique_ptr<Symbol> symbol = PlacedSymbol();
    const int32_t result = Run(symbol.get(), SymSht::kEditMode, [](SymSht& sheet) {
        ASSERT_EQ(sheet.GetPageCount(), 5);
        EXPECT_NE(dynamic_cast<SymPg*>(sheet.GetPage(0)), nullptr);
        EXPECT_NE(dynamic_cast<SymPinPg*>(sheet.GetPage(1)), nullptr);
        EXPECT_NE(dynamic_cast<AttrPropertyPage*>(sheet.GetPage(4)), nullptr);
        EXPECT_EQ(Tabs(sheet), (std::vector<bool>{true, true, true, true, true}));
        // The OK button is hidden but still exists, and its command still works, which the OK
        // tests below rely on.
        EXPECT_FALSE(sheet.GetControl(plat::kIdOk)->IsShown());
        EXPECT_EQ(sheet.GetControl(plat::kIdCancel)->Text(), "Close");
        EXPECT_EQ(sheet.Text(), "Symbol Properties");
        // The designator without its part, the part as the component numbers it.
        EXPECT_EQ(Text(sheet, SymPg::kRefDes), "U3");
        EXPECT_EQ(Text(sheet, SymPg::kValue), "74HC00");
        EXPECT_EQ(Text(sheet, SymPg::kRotation), "90.0\u00b0");
        EXPECT_FALSE(Text(sheet, SymPg::kPart).empty());
        auto& page = dynamic_cast<SymPg&>(*sheet.GetPage(0));
        for (const uint32_t id : {SymPg::kRefDes, SymPg::kValue, SymPg::kOriginX, SymPg::kOriginY,
                                  SymPg::kPattern, SymPg::kPart}) {
            EXPECT_TRUE(sheet.GetControlAs<plat::EditControl>(id)->IsReadOnly()) << id;
        }
        for (const uint32_t id : {SymPg::kTypeName, SymPg::kLibrary, SymPg::kShowRefDes,
                                  SymPg::kShowTypeName, SymPg::kShowValue, SymPg::kMirrored,
                                  SymPg::kAlternate0, SymPg::kAlternate1, SymPg::kAlternate2}) {
            EXPECT_FALSE(page.IsItemEnabled(id)) << id;
        }
        EXPECT_FALSE(sheet.GetControl(SymPg::kStyleButton)->IsShown());
        EXPECT_FALSE(sheet.GetControl(SymPg::kUnused)->IsShown());
        // No library is open: the type combo holds the type name alone.
        EXPECT_EQ(page.ComboGetCount(SymPg::kTypeName), 1);
    });
    // Closing it is a cancel: the template is discarded.
    EXPECT_EQ(result, 0);
}

// The mirror box shows whether the symbol stands mirrored.
TEST_F(SymShtTest, TheMirrorBoxShowsAMirroredSymbol) {
    scene.netlist.AddComponent(3, "U3", 2, 2);
    // Runs both states, so a box that is stuck on or off fails one of them.
    for (const bool mirrored : {false, true}) {
        std::unique_ptr<Symbol> symbol = PlacedSymbol();
        if (mirrored) {
            // A copy, so the pivot handed to Flip cannot change while the symbol is being turned
            // over.
            const AppPoint origin = symbol->GetOrigin();
            ASSERT_TRUE(symbol->Flip(&origin, 0));
        }
        Run(symbol.get(), SymSht::kEditMode, [&](SymSht& sheet) {
            EXPECT_EQ(sheet.GetControlAs<plat::ButtonControl>(SymPg::kMirrored)->Check(),
                      mirrored ? 1 : 0);
        });
    }
}

TEST_F(SymShtTest, PagesThatDoNotApplyAreDisabled) {
    scene.netlist.AddComponent(3, "U3", 2, 2);
    // `change` alters a fresh template before the sheet opens, and `tabs` holds the expected tab
    // states in page order. Without a usable component pages 2 and 3 go; with a differing type or
    // part 0 the pins page goes; in defaults mode just the first and last pages stay.
    struct Case {
        const char* what;
        std::function<void(Symbol&)> change;
        int32_t mode;
        std::vector<bool> tabs;
    };
    // The text that stands for differing values. Used as a type name, it makes the template one of
    // several types, which have no common pins to show.
    const std::string differs = LoadResString(2037);
    const Case cases[] = {
        {"several components", [](Symbol& s) { s.SetComponentId(-1); }, SymSht::kEditMode,
         {true, true, false, false, true}},
        // A damaged file's component id that names no component.
        {"missing component", [](Symbol& s) { s.SetComponentId(77); }, SymSht::kEditMode,
         {true, true, false, false, true}},
        {"differs type", [&](Symbol& s) { s.SetTypeName(differs.c_str()); }, SymSht::kEditMode,
         {true, false, true, true, true}},
        {"part 0", [](Symbol& s) { s.SetPartNumber(0); }, SymSht::kEditMode,
         {true, false, true, true, true}},
        {"defaults", [](Symbol&) {}, SymSht::kDefaultsMode, {true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Symbol> symbol = PlacedSymbol();
        c.change(*symbol);
        Run(symbol.get(), c.mode, [&](SymSht& sheet) {
            EXPECT_EQ(Tabs(sheet), c.tabs) << c.what;
            // Holds for the rows with component ids -1 and 77. The fields that need a component
            // must be disabled there, in addition to the tabs.
            if (symbol->GetComponentId() != 3 && c.mode == SymSht::kEditMode) {
                EXPECT_FALSE(Enabled(sheet, SymPg::kRefDes)) << c.what;
                EXPECT_FALSE(Enabled(sheet, SymPg::kPart)) << c.what;
                EXPECT_FALSE(Enabled(sheet, SymPg::kAlternate0)) << c.what;
            }
        });
    }
}

TEST_F(SymShtTest, ADamagedAlternateChecksNoRadio) {
    scene.netlist.AddComponent(3, "U3", 2, 2);
    // Alternate 1 has a radio button and 7 has none. Alternate 0 must stay unchecked in both runs,
    // so an unknown value may not fall back to the first choice.
    for (const int32_t alternate : {1, 7}) {
        std::unique_ptr<Symbol> symbol = PlacedSymbol();
        symbol->SetAlternate(alternate);
        Run(symbol.get(), SymSht::kEditMode, [&](SymSht& sheet) {
            auto& page = dynamic_cast<SymPg&>(*sheet.GetPage(0));
            EXPECT_EQ(page.IsButtonChecked(SymPg::kAlternate1), alternate == 1 ? 1 : 0);
            EXPECT_EQ(page.IsButtonChecked(SymPg::kAlternate0), 0);
        });
    }
}

TEST_F(SymShtTest, APinOnASignalNetHoldsTheOrigin) {
    scene.netlist.AddComponent(3, "U3", 2, 2);
    scene.netlist.MakeNet(5, "N5");
    std::unique_ptr<Symbol> symbol = PlacedSymbol();
    // Puts the template's one pin on net 5. The origin fields are then disabled but still show
    // their coordinates.
    symbol->Pins().front()->SetNetIndex(5);
    Run(symbol.get(), SymSht::kEditMode, [](SymSht& sheet) {
        EXPECT_FALSE(Enabled(sheet, SymPg::kOriginX));
        EXPECT_FALSE(Enabled(sheet, SymPg::kOriginY));
        EXPECT_FALSE(Text(sheet, SymPg::kOriginX).empty());
    });
}

TEST_F(SymShtTest, TheConnectorJumpClosesAsOkAndLeavesTheSymbolAlone) {
    CmpInst& connector = scene.netlist.AddComponent(3, "U3", 2, 2);
    // This type is what brings in the sixth page, the sheet connector's, at index 5.
    connector.componentType = 2;
    std::unique_ptr<Symbol> symbol = PlacedSymbol();
    int runs = 0;
    // Does not use Run, because the jump command ends the sheet itself and Run would click cancel
    // afterwards.
    dialogs.On(SymSht::kTemplateId, [&](plat::Dialog& d) {
        ++runs;
        auto& sheet = dynamic_cast<SymSht&>(d);
        ASSERT_EQ(sheet.GetPageCount(), 6);
        EXPECT_NE(dynamic_cast<SheetConnectorPage*>(sheet.GetPage(5)), nullptr);
        // Brings the connector page to the front first, as a user would before pressing its
        // button.
        ASSERT_TRUE(sheet.SelectTab(5));
        sheet.ShowCurrentPage();
        // The jump button's command, as the page sends it.
        static_cast<CommandedSheet&>(sheet).Command(SymSht::kJumpCommand);
    });
    Symbol* shown = symbol.get();
    CommandedSheet sheet(&shown, SymSht::kEditMode, nullptr);
    // The jump answers OK where closing answers 0, so a caller can tell the two apart. The pointer
    // and the designator checked below show that the template was neither replaced nor edited.
    EXPECT_EQ(sheet.RunModal(), plat::kIdOk);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(shown, symbol.get());
    EXPECT_EQ(symbol->GetRefDes().value_or(""), "U3:2");
}

}  // namespace

namespace {

// Reports exactly one selected object and drops whatever the vector held. `selected` has to be set
// before the hooks are used.
class OneSelected : public SchToolHooks {
public:
    void GetSelection(std::vector<DrawObj*>& out) override { out = {selected}; }
    DrawObj* selected = nullptr;
};

TEST_F(SymShtTest, ASymbolsPropertiesRunTheSheetAndComeBackCancelled) {
    scene.netlist.AddComponent(3, "U3", 2, 2);
    std::unique_ptr<Symbol> symbol = PlacedSymbol();
    OneSelected tools;
    tools.selected = symbol.get();
    // `tools` is a local, so the previous hooks must be back in place before the test returns.
    SchToolHooks* previous = SetSchToolHooks(&tools);
    int runs = 0;
    dialogs.On(SymSht::kTemplateId, [&](plat::Dialog& d) {
        ++runs;
        EXPECT_EQ(dynamic_cast<SymSht&>(d).GetMode(), SymSht::kEditMode);
        d.Click(plat::kIdCancel);
    });
    // A cancelled sheet yields no replacement symbol, hence the null result.
    EXPECT_EQ(symbol->EditProperties(true, nullptr, 0), nullptr);
    EXPECT_EQ(runs, 1);
    SetSchToolHooks(previous);
}

}  // namespace

// The symbol page's OK: what it refuses, with which message, and that a refusal keeps the
// sheet open with the template as it was; a reload from a library replaces the template.
namespace {

class SymPgOkTest : public SymShtTest {
protected:
    // The template of part 2 of U3 (two parts of two pins of gate `gate`, part 1 `firstUsed`).
    void MakeU3(int32_t gate = 0, bool firstUsed = true) {
        CmpInst& u3 = scene.netlist.AddComponent(3, "U3", 2, 2, gate);
        u3.SetOriginalName("7400");
        u3.SetPartFlag(2);
        if (firstUsed) {
            u3.SetPartFlag(1);
        }
        symbol = PlacedSymbol();
    }

    // Runs the sheet, lets `edit` change the symbol page, presses OK and answers whether the
    // sheet ended; a sheet still open is closed with the close button.
    bool PressOk(const std::function<void(SymPg&, CommandedSheet&)>& edit) {
        bool ended = true;
        dialogs.On(SymSht::kTemplateId, [&](plat::Dialog& d) {
            auto& sheet = static_cast<CommandedSheet&>(dynamic_cast<SymSht&>(d));
            auto& page = dynamic_cast<SymPg&>(*sheet.GetPage(SymSht::kSymbolPage));
            edit(page, sheet);
            sheet.Command(plat::kIdOk);
            // A refused OK leaves the sheet running, and this is how a refusal is told from an
            // accepted OK.
            if (d.IsRunningModal()) {
                ended = false;
                d.Click(plat::kIdCancel);
            }
        });
        // Points at the fixture's symbol again for each press. Afterwards it holds whatever the
        // sheet left there, which is a different symbol if the template was reloaded.
        shown = symbol.get();
        CommandedSheet sheet(&shown, SymSht::kEditMode, nullptr);
        sheet.RunModal();
        return ended;
    }

    std::unique_ptr<Symbol> symbol;
    // Equal to `symbol` unless a reload replaced the template; in that case the test must take
    // over ownership by hand.
    Symbol* shown = nullptr;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(SymPgOkTest, RefusalsKeepTheSheetOpenAndTheTemplateAsItWas) {
    struct Case {
        const char* name;
        uint32_t field;
        const char* text;
        const char* message;
    };
    // `message` is a fragment looked for in the box text. U3 has two parts: 2 is the template's
    // own and 1 is flagged as used, so 0, 1, 5 and "?" are all refused with the same message.
    const Case cases[] = {
        {"designator with a part", SymPg::kRefDes, "U3:1", "not a valid reference designator"},
        {"designator with a blank", SymPg::kRefDes, "U 3", "not a valid reference designator"},
        {"part 0", SymPg::kPart, "0", "part number is not valid"},
        {"part past the parts", SymPg::kPart, "5", "part number is not valid"},
        {"part in use", SymPg::kPart, "1", "part number is not valid"},
        {"not a part", SymPg::kPart, "?", "part number is not valid"},
        {"bad coordinate", SymPg::kOriginX, "east", "not a valid coordinate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Component, symbol and boxes start afresh for each row, so the single box counted below
        // belongs to this row.
        scene.netlist.components.clear();
        MakeU3();
        boxes.Clear();
        const bool ended = PressOk([&](SymPg& page, CommandedSheet&) {
            page.SetItemText(c.field, c.text);
            // Flags the field as edited, as typing into it would.
            page.SetEditModified(c.field, true);
        });
        EXPECT_FALSE(ended);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_NE(boxes.Last().text.find(c.message), std::string::npos) << boxes.Last().text;
        EXPECT_EQ(symbol->GetRefDes().value_or(""), "U3:2");
        EXPECT_EQ(symbol->GetPartNumber(), 2);
    }
}

TEST_F(SymPgOkTest, AnotherPartOfTheSameGateIsTakenAnotherGateRefused) {
    // Part 1 is free in both halves of this test, so the gate alone decides: with gate 0 the move
    // is refused, with gate 4 it is taken.
    MakeU3(/*gate=*/0, /*firstUsed=*/false);
    EXPECT_FALSE(PressOk([](SymPg& page, CommandedSheet&) { page.SetItemText(SymPg::kPart, "1"); }));
    EXPECT_NE(boxes.Last().text.find("another gate"), std::string::npos);

    scene.netlist.components.clear();
    MakeU3(/*gate=*/4, /*firstUsed=*/false);
    // Also changes the value, to show that one OK takes several fields together.
    EXPECT_TRUE(PressOk([](SymPg& page, CommandedSheet&) {
        page.SetItemText(SymPg::kPart, "1");
        page.SetItemText(SymPg::kValue, "74HC02");
    }));
    EXPECT_EQ(symbol->GetPartNumber(), 1);
    EXPECT_EQ(symbol->GetValue().value_or(""), "74HC02");
}

TEST_F(SymPgOkTest, JoiningAnotherComponentNeedsAFreePartOfTheSameType) {
    MakeU3();
    // U7 has free parts, since none is flagged, so the differing type 7402 is what stands in the
    // way.
    scene.netlist.AddComponent(7, "U7", 2, 2).SetOriginalName("7402");
    EXPECT_FALSE(PressOk([](SymPg& page, CommandedSheet&) {
        page.SetItemText(SymPg::kRefDes, "U7");
    }));
    EXPECT_NE(boxes.Last().text.find("cannot join component U7"), std::string::npos);

    // Nothing but the type changes. The refused press left the template on U3, so the second press
    // starts from the same state and now succeeds.
    scene.netlist.components[7]->SetOriginalName("7400");
    EXPECT_TRUE(PressOk([](SymPg& page, CommandedSheet&) {
        page.SetItemText(SymPg::kRefDes, "U7");
    }));
    // The designator is stored without a part suffix after OK, although the template began as
    // "U3:2".
    EXPECT_EQ(symbol->GetRefDes().value_or(""), "U7");
}

// Libraries an owner would open: one of them holds 7402, whose symbol loads.
class OneLibrary : public SchPageMakers {
public:
    void ListOpenLibraries(std::vector<std::string>& names) override { names = {"logic.lib"}; }
    // Succeeds for whatever name is asked and records it. The component it hands out has two parts
    // whose text is "7402G", deliberately unlike the type name, and a value attribute of "74LS02"
    // for the sheet to offer.
    bool LoadLibraryComponent(int32_t index, const std::string& name,
                              std::unique_ptr<CmpInst>& out, uint32_t& errorId) override {
        loads.push_back(name);
        out = std::make_unique<CmpInst>();
        out->ResizePartTexts(2, true, false, false);
        out->SetPartText("7402G", 1, 0);
        out->SetPartText("7402G", 2, 0);
        auto* value = new Attr();
        value->SetName(LoadResString(Attr::kValueId).c_str());
        value->SetValue("74LS02");
        out->MakeAttrMgr()->Add(value);
        return true;
    }
    void SetMostRecentLibrary(int32_t index, bool changed) override { recent = index; }
    std::vector<std::string> loads;
    // Stays -1 until a library is reported as the most recent one, so an index of 0 proves that
    // the call was made.
    int32_t recent = -1;
};

class SymbolLoads : public SchToolHooks {
public:
    // Answers with a new symbol of the requested part and keeps the name it was asked for. The
    // caller owns the symbol.
    bool LoadLibrarySymbol(const CmpInst&, const char* name, int32_t part,
                           std::unique_ptr<Symbol>& out) override {
        asked = name;
        out = std::make_unique<Symbol>(1);
        out->SetPartNumber(part);
        return true;
    }
    std::string asked;
};

TEST_F(SymPgOkTest, AnotherTypeReloadsTheTemplateFromItsLibrary) {
    MakeU3();
    // Without an open library the reload is refused.
    EXPECT_FALSE(PressOk([](SymPg& page, CommandedSheet& sheet) {
        // The text is set from code, so the combo's change notification is sent by hand. From then
        // on the pins page no longer fits the typed type and its tab must be disabled.
        page.SetItemText(SymPg::kTypeName, "7402");
        sheet.CommandWithCode(SymPg::kTypeName, plat::kNotifyComboEditChange);
        EXPECT_FALSE(sheet.IsTabEnabled(SymSht::kPinsPage));
    }));
    EXPECT_NE(boxes.Last().text.find("No library is chosen"), std::string::npos);
    EXPECT_EQ(shown, symbol.get());

    OneLibrary libraries;
    SymbolLoads tools;
    // Installed for the second press alone. Both objects are locals, so the previous hooks are put
    // back as soon as that press is over.
    SchPageMakers* previousMakers = SetSchPageMakers(&libraries);
    SchToolHooks* previousTools = SetSchToolHooks(&tools);
    boxes.Clear();
    // Queued beforehand, because the question about the value comes up while the sheet is running.
    boxes.Queue(plat::MessageAnswer::Yes);
    // Kept for comparing addresses only; after the reload it points to a deleted symbol.
    Symbol* original = symbol.get();
    EXPECT_TRUE(PressOk([](SymPg& page, CommandedSheet& sheet) {
        // The library is chosen first and the type typed after it, each followed by the
        // notification its combo would send.
        page.ComboSetCurSel(SymPg::kLibrary, 0);
        sheet.CommandWithCode(SymPg::kLibrary, plat::kNotifyComboSelChange);
        page.SetItemText(SymPg::kTypeName, "7402");
        sheet.CommandWithCode(SymPg::kTypeName, plat::kNotifyComboEditChange);
    }));
    SetSchToolHooks(previousTools);
    SetSchPageMakers(previousMakers);
    // The sheet deleted the template it was given; the new one is the caller's.
    ASSERT_NE(shown, original);
    // Releases without deleting, as the sheet has already destroyed that symbol; a plain reset
    // would delete it a second time. The fixture then owns the new one.
    static_cast<void>(symbol.release());
    symbol.reset(shown);
    EXPECT_EQ(libraries.loads, std::vector<std::string>{"7402"});
    // The symbol is asked for by the part text of the loaded component, "7402G", and not by the
    // type name "7402" that was typed.
    EXPECT_EQ(tools.asked, "7402G");
    EXPECT_EQ(libraries.recent, 0);
    // The library's value was offered against the typed one and taken.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("74LS02"), std::string::npos);
    EXPECT_EQ(symbol->GetValue().value_or(""), "74LS02");
    EXPECT_EQ(symbol->GetRefDes().value_or(""), "U3");
    EXPECT_EQ(symbol->GetTypeName().value_or(""), "7402");
}

}  // namespace
