// The schematic's design information sheet with its statistics page, counted on a new design
// and again after objects and a sheet are added, and the pages of the design rules sheet.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/netdialogs/SchNetRulesPage.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/options/DsgnStat.h"
#include "Sch/options/SchCfMgr.h"
#include "Sch/options/SchDesInfoSht.h"
#include "Sch/options/SchDesignRulesSheet.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/rulesdialogs/ClassPg.h"
#include "cmn/rulesdialogs/ClsClsPg.h"
#include "cmn/rulesdialogs/DefaultRulesPage.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/Sch/fixtures/ScopedSchConfig.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using Page = DesignStatisticsPage;

// Each test builds up a new schematic, opens a property sheet through a dialog script and checks
// what its pages hold. OpenStatistics may be called several times in one test, and each call
// creates a new sheet, so its numbers show the design as it is at that moment.
class SchDesignInfoTest : public testing::Test {
protected:
    // Property sheets remember pages beyond their own lifetime. That is cleared here, so that one
    // test does not affect the next.
    ~SchDesignInfoTest() override { MorvelPropertySheet::ForgetRememberedPages(); }

    struct Shown {
        std::string sheets, components, pins, nets, size;
    };
    // Opens the sheet, shows its fourth page and reads the page's fields.
    Shown OpenStatistics() {
        // Filled by the script while RunModal is running. If the page is missing or its tab cannot
        // be selected, the texts stay empty and the caller's comparisons fail.
        Shown shown;
        dialogs.On(SchDesignInfoSheet::kTemplateId, [&shown](plat::Dialog& dialog) {
            auto& sheet = dynamic_cast<SchDesignInfoSheet&>(dialog);
            EXPECT_EQ(sheet.GetPageCount(), 4);
            auto* page = dynamic_cast<Page*>(sheet.GetPage(3));
            EXPECT_NE(page, nullptr);
            // Page index 3 is the fourth tab. It is selected and shown before its fields are read.
            if (page != nullptr && sheet.SelectTab(3)) {
                sheet.ShowCurrentPage();
                // The values must follow the order in which Shown declares its members, because
                // all of them are strings and a swap would still compile.
                shown = {page->GetItemText(Page::kSheets), page->GetItemText(Page::kComponents),
                         page->GetItemText(Page::kPins), page->GetItemText(Page::kNets),
                         page->GetItemText(Page::kWorkspaceSize)};
            }
            // Pressed whether or not the page was found, so that RunModal returns.
            dialog.Click(plat::kIdCancel);
        });
        SchDesignInfoSheet sheet(doc.design.get());
        sheet.RunModal();
        return shown;
    }

    // A symbol of the pins filed on sheet 1, belonging to no component.
    void PlaceSymbol(int32_t pins) {
        auto* symbol = new Symbol(0);
        symbol->SetLayer(1);
        // The pins stand 100 mil apart: three of them end at y 1100, 1200 and 1300. With 0 the
        // loop does not run and the symbol has no pins.
        for (int32_t n = 1; n <= pins; ++n) {
            const AppPoint end = test::SchSheetBuilder::Mil(1000, 1000 + 100 * n);
            symbol->AddPin(
                new Pin(Pin::kDefaultLength, end, 1800, n, 0, 0, 0, 0, 1, 1, nullptr, nullptr));
        }
        // Done after the last pin and before the insertion, so that the locator receives a symbol
        // whose bounds are up to date.
        symbol->UpdateBounds();
        ASSERT_TRUE(doc.Sheets().GetSheet(1)->GetLocator()->Insert(symbol));
    }

    test::NewSchematic doc;
    test::ScopedSchConfig installed;
    test::ScriptedDialogs dialogs;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(SchDesignInfoTest, ANewDesignShowsOneSheetAndNothingElse) {
    const Shown shown = OpenStatistics();
    EXPECT_EQ(shown.sheets, "1");
    EXPECT_EQ(shown.components, "0");
    EXPECT_EQ(shown.pins, "0");
    EXPECT_EQ(shown.nets, "0");
    // The size is expected in mils, as width, " x " and height.
    EXPECT_EQ(shown.size, UnitsToCString(doc.design->workspaceWidth, kUnitMil, true) + " x " +
                              UnitsToCString(doc.design->workspaceHeight, kUnitMil, true));
}

TEST_F(SchDesignInfoTest, PinsComponentsAndSheetsAreCountedAfreshEachTime) {
    // Two loose symbols with 3 and 0 pins give 3. The resistor adds its 2 pins, which makes 5, and
    // is the only component, as symbols without a component do not count as one.
    PlaceSymbol(3);
    PlaceSymbol(0);
    EXPECT_EQ(OpenStatistics().pins, "3");
    test::SchSheetBuilder(1).Resistor("R1", test::SchSheetBuilder::Mil(3000, 3000));
    ASSERT_TRUE(doc.Sheets().AddSheet(test::NewSheet(2, "Sheet2", *doc.design)));
    const Shown shown = OpenStatistics();
    EXPECT_EQ(shown.sheets, "2");
    EXPECT_EQ(shown.components, "1");
    EXPECT_EQ(shown.pins, "5");
}

TEST_F(SchDesignInfoTest, TheRulesSheetHoldsTheSchematicNetPage) {
    dialogs.On(SchDesignRulesSheet::kTemplateId, [](plat::Dialog& dialog) {
        auto& sheet = dynamic_cast<SchDesignRulesSheet&>(dialog);
        // Fatal, since the casts below ask for pages 0 to 3. The order of the pages is checked
        // along with their types.
        ASSERT_EQ(sheet.GetPageCount(), 4);
        EXPECT_NE(dynamic_cast<DefaultRulesPage*>(sheet.GetPage(0)), nullptr);
        EXPECT_NE(dynamic_cast<NetClassRulesPage*>(sheet.GetPage(1)), nullptr);
        EXPECT_NE(dynamic_cast<SchNetRulesPage*>(sheet.GetPage(2)), nullptr);
        EXPECT_NE(dynamic_cast<ClassToClassRulesPage*>(sheet.GetPage(3)), nullptr);
        dialog.Click(plat::kIdCancel);
    });
    SchDesignRulesSheet sheet;
    sheet.RunModal();
}

}  // namespace
