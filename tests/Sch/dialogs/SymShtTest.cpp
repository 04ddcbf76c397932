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
#include "platform/framework/EditControl.h"
#include "tests/Sch/fixtures/SchScene.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// A sheet that takes a command as its controls send it.
class CommandedSheet : public SymSht {
public:
    using SymSht::SymSht;
    void Command(uint32_t id) { OnControlCommand(id, 0, 0); }
};

class SymShtTest : public testing::Test {
protected:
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
        EXPECT_EQ(runs, 1);
        return result;
    }

    static bool Enabled(SymSht& sheet, uint32_t id) {
        return dynamic_cast<SymPg&>(*sheet.GetPage(SymSht::kSymbolPage)).IsItemEnabled(id);
    }
    static std::string Text(SymSht& sheet, uint32_t id) {
        return dynamic_cast<SymPg&>(*sheet.GetPage(SymSht::kSymbolPage)).GetItemText(id);
    }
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

TEST_F(SymShtTest, EditModeShowsFivePagesReadOnlyWithOnlyAClosedButton) {
    scene.netlist.AddComponent(3, "U3", 2, 2);
    std::unique_ptr<Symbol> symbol = PlacedSymbol();
    const int32_t result = Run(symbol.get(), SymSht::kEditMode, [](SymSht& sheet) {
        ASSERT_EQ(sheet.GetPageCount(), 5);
        EXPECT_NE(dynamic_cast<SymPg*>(sheet.GetPage(0)), nullptr);
        EXPECT_NE(dynamic_cast<SymPinPg*>(sheet.GetPage(1)), nullptr);
        EXPECT_NE(dynamic_cast<AttrPropertyPage*>(sheet.GetPage(4)), nullptr);
        EXPECT_EQ(Tabs(sheet), (std::vector<bool>{true, true, true, true, true}));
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

TEST_F(SymShtTest, PagesThatDoNotApplyAreDisabled) {
    scene.netlist.AddComponent(3, "U3", 2, 2);
    struct Case {
        const char* what;
        std::function<void(Symbol&)> change;
        int32_t mode;
        std::vector<bool> tabs;
    };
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
    symbol->Pins().front()->SetNetIndex(5);
    Run(symbol.get(), SymSht::kEditMode, [](SymSht& sheet) {
        EXPECT_FALSE(Enabled(sheet, SymPg::kOriginX));
        EXPECT_FALSE(Enabled(sheet, SymPg::kOriginY));
        EXPECT_FALSE(Text(sheet, SymPg::kOriginX).empty());
    });
}

TEST_F(SymShtTest, TheConnectorJumpClosesAsOkAndLeavesTheSymbolAlone) {
    CmpInst& connector = scene.netlist.AddComponent(3, "U3", 2, 2);
    connector.componentType = 2;
    std::unique_ptr<Symbol> symbol = PlacedSymbol();
    int runs = 0;
    dialogs.On(SymSht::kTemplateId, [&](plat::Dialog& d) {
        ++runs;
        auto& sheet = dynamic_cast<SymSht&>(d);
        ASSERT_EQ(sheet.GetPageCount(), 6);
        EXPECT_NE(dynamic_cast<SheetConnectorPage*>(sheet.GetPage(5)), nullptr);
        ASSERT_TRUE(sheet.SelectTab(5));
        sheet.ShowCurrentPage();
        // The jump button's command, as the page sends it.
        static_cast<CommandedSheet&>(sheet).Command(SymSht::kJumpCommand);
    });
    Symbol* shown = symbol.get();
    CommandedSheet sheet(&shown, SymSht::kEditMode, nullptr);
    EXPECT_EQ(sheet.RunModal(), plat::kIdOk);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(shown, symbol.get());
    EXPECT_EQ(symbol->GetRefDes().value_or(""), "U3:2");
}

}  // namespace

namespace {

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
    SchToolHooks* previous = SetSchToolHooks(&tools);
    int runs = 0;
    dialogs.On(SymSht::kTemplateId, [&](plat::Dialog& d) {
        ++runs;
        EXPECT_EQ(dynamic_cast<SymSht&>(d).GetMode(), SymSht::kEditMode);
        d.Click(plat::kIdCancel);
    });
    EXPECT_EQ(symbol->EditProperties(true, nullptr, 0), nullptr);
    EXPECT_EQ(runs, 1);
    SetSchToolHooks(previous);
}

}  // namespace
