// The print output dialog scripted over a design of five sheets, two of them sharing a name
// but for its case: the selection kept as the flags whatever closes the dialog, the current
// view box, the arc width shown, the checks of the variant and of an empty list, a listed
// sheet that went; and the print of sheets named in a list, a job each and every one fitted.
#include "Sch/print/SchProut.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Sch/print/SchPrMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/WinUtil.h"
#include "platform/framework/Control.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/Sch/print/SchPrintFixture.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using OutputDlg = SchPrintOutputDlg;

// Drives the output dialog by script and checks how it shares its state with the print manager,
// whose sheet flags become the list's selection and are written back when the dialog closes. Every
// sheet of the design gets one short line, so each has something to print. Run registers a script,
// opens the dialog modally and makes sure it closes; Flags and Boxes then read the flags and the
// message texts left behind. The tests at the end bypass the list and print sheets by name, or
// check how the names are split.
class SchProutTest : public schprint::PrintTest {
protected:
    SchProutTest() {
        for (auto [number, name] : {std::pair{2, "A"}, {3, "B"}, {4, "Dup"}, {5, "dup"}}) {
            AddLine(AddSheet(number, name), 1000, 1000, 2000, 1500);
        }
        AddLine(SheetOne(), 1000, 1000, 2000, 1500);
    }
    // Runs the dialog on the script; Cancel closes it unless the script did.
    void Run(const std::function<void(OutputDlg&)>& script) {
        scripts.On(OutputDlg::kTemplateId, [&script](plat::Dialog& dialog) {
            auto& d = dynamic_cast<OutputDlg&>(dialog);
            script(d);
            if (d.IsRunningModal()) {
                d.Click(plat::kIdCancel);
            }
        });
        OutputDlg dialog(false, &main);
        dialog.RunModal();
    }
    std::vector<int> Flags() {
        std::vector<int> flags;
        for (int32_t number = 1; number <= 5; ++number) {
            flags.push_back(Mgr().GetSheetFlag(number));
        }
        return flags;
    }
    std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const plat::MessageBoxRequest& box : boxes.Shown()) {
            texts.push_back(box.text);
        }
        boxes.Clear();
        return texts;
    }

    // These are built before the constructor's body runs and destroyed before the base fixture
    // puts the globals back, so resources and scripted boxes are in place for the whole test.
    test::ScopedResourceModule resources{dlgtest::ShippedResources("Selvane")};
    test::ScopedSchEnvironment environment;
    test::ScriptedDialogs scripts;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(SchProutTest, TheListShowsTheSheetsWithTheFlaggedOnesSelectedAndClosingStoresTheSelection) {
    // Sheet 3 is the list's third item, so "B" is the one shown without the star that marks a
    // selected item.
    Mgr().SetSheetFlag(3, 0);
    std::vector<std::string> listed;
    Run([&](OutputDlg& d) {
        for (int32_t i = 0; i < d.ListGetCount(OutputDlg::kSheetList); ++i) {
            std::string text;
            d.ListGetTextString(OutputDlg::kSheetList, i, text);
            listed.push_back(text + (d.ListIsSelected(OutputDlg::kSheetList, i) > 0 ? "*" : ""));
        }
        d.ListSetSel(OutputDlg::kSheetList, false, 0);
        // Items count from 0: sheet 1 is deselected and sheet 3 selected. The stored flags
        // therefore go from 1, 1, 0, 1, 1 to 0, 1, 1, 1, 1, although the dialog is closed with
        // Cancel.
        d.ListSetSel(OutputDlg::kSheetList, true, 2);
    });
    EXPECT_EQ(listed, (std::vector<std::string>{"Sheet1*", "A*", "B", "Dup*", "dup*"}));
    // Cancel keeps the selection for the next print.
    EXPECT_EQ(Flags(), (std::vector<int>{0, 1, 1, 1, 1}));
}

// Each item stands for its own sheet, even where another sheet's name differs only in case.
TEST_F(SchProutTest, SheetsWhoseNamesDifferOnlyInCaseKeepAFlagEach) {
    std::vector<int32_t> chosen;
    Run([&](OutputDlg& d) {
        d.ListSelectRange(OutputDlg::kSheetList, false, 0, d.ListGetCount(OutputDlg::kSheetList) - 1);
        // Picks "dup", sheet 5. A lookup by name that ignores case would reach "Dup", sheet 4,
        // first and set the wrong flag.
        d.ListSetSel(OutputDlg::kSheetList, true, 4);
        for (Sheet* sheet : d.ListedSheets(true)) {
            chosen.push_back(sheet->GetNumber());
        }
    });
    EXPECT_EQ(chosen, std::vector<int32_t>{5});
    EXPECT_EQ(Flags(), (std::vector<int>{0, 0, 0, 0, 1}));
}

TEST_F(SchProutTest, TheCurrentViewBoxIsOnlyForTheCurrentSheetAlone) {
    std::vector<bool> enabled;
    Run([&](OutputDlg& d) {
        d.ListSelectRange(OutputDlg::kSheetList, false, 0, d.ListGetCount(OutputDlg::kSheetList) - 1);
        d.ListSetSel(OutputDlg::kSheetList, true, 0);
        // The selection was changed by code, so the buttons are refreshed explicitly before their
        // state is read.
        d.UpdateButtons();
        enabled.push_back(d.GetControl(OutputDlg::kCurrentView)->IsEnabled());
        d.CheckButton(OutputDlg::kCurrentView, true);
        // Adding a second sheet must both disable the box and clear its check, or a disabled but
        // checked box could still limit the print to the current view.
        d.ListSetSel(OutputDlg::kSheetList, true, 1);
        d.UpdateButtons();
        enabled.push_back(d.GetControl(OutputDlg::kCurrentView)->IsEnabled());
        enabled.push_back(d.IsButtonChecked(OutputDlg::kCurrentView) == 1);
        // Nothing selected: nothing to print or preview.
        d.ListSelectRange(OutputDlg::kSheetList, false, 0, d.ListGetCount(OutputDlg::kSheetList) - 1);
        d.UpdateButtons();
        enabled.push_back(d.GetControl(OutputDlg::kPrint)->IsEnabled());
        enabled.push_back(d.GetControl(OutputDlg::kPreview)->IsEnabled());
    });
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(SchProutTest, AStoredArcWidthOutsideTheStoredRangeShowsAsOne) {
    // 0 and 40000 fall outside the range and are shown as 1, while 7 is shown unchanged. The text
    // is read when the dialog has just opened, so it comes from the stored setting and not from
    // typing.
    for (const auto& [stored, shown] : {std::pair{0, "1"}, {40000, "1"}, {7, "7"}}) {
        TheEnvironment->SetMinPrintedLineWidth(stored);
        std::string text;
        Run([&text](OutputDlg& d) { text = d.ItemText(OutputDlg::kArcWidthEdit); });
        EXPECT_EQ(text, shown) << stored;
    }
}

TEST_F(SchProutTest, AnUnknownVariantAnEmptyListAndABadArcWidthEachPrintNothing) {
    printDisplay.SetVariantName("Proto");
    Run([](OutputDlg& d) { d.Click(OutputDlg::kPrint); });
    std::vector<std::string> shown = Boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Proto"), std::string::npos) << shown[0];
    // Cleared so that the next run gets past the variant check and reaches the one for an empty
    // list.
    printDisplay.SetVariantName("");

    Run([](OutputDlg& d) {
        d.ListReset(OutputDlg::kSheetList);
        // Called directly, so the check for an empty list is reached whatever state the print
        // button is in.
        d.Print();
    });
    // Boxes empties the record as it reads, so a single text here means this run showed exactly
    // one message.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{LoadResString(OutputDlg::kMsgNoSheets)}));

    Run([](OutputDlg& d) {
        d.SetItemText(OutputDlg::kArcWidthEdit, "101");
        d.Click(OutputDlg::kPrint);
    });
    EXPECT_EQ(Boxes(), (std::vector<std::string>{LoadResString(OutputDlg::kMsgBadArcWidth)}));
    // The log was never reset, so this covers all three attempts.
    EXPECT_TRUE(log.documents.empty());
}

TEST_F(SchProutTest, AListedSheetThatWentIsPassedOverWhenTheSelectionIsStored) {
    test::AssertRecorder asserts;
    Run([](OutputDlg& d) {
        int32_t item = -1;
        // An item with no sheet behind it stands in for one deleted while the dialog was open.
        // Storing the selection raises one assertion for it and goes on, so deselecting item 1
        // still clears sheet 2's flag.
        d.ListAddString(OutputDlg::kSheetList, "Gone", &item);
        d.ListSetSel(OutputDlg::kSheetList, true, item);
        d.ListSetSel(OutputDlg::kSheetList, false, 1);
    });
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(Flags(), (std::vector<int>{1, 0, 1, 1, 1}));
}

TEST_F(SchProutTest, SheetsNamedInAListPrintAJobEachFittedToOnePage) {
    // E size at scale 1 would tile; every sheet printed by name fits its page.
    SheetOne().printMode = SchPrintMgr::kPageE;
    // Leaves sheets 2 and 5 flagged, which is what the "marked" case prints: "A" and "dup", as two
    // documents and not one job as with PrintFlaggedSheets.
    Mgr().SetSheetFlag(1, 0);
    Mgr().SetSheetFlag(3, 0);
    Mgr().SetSheetFlag(4, 0);
    struct Case {
        const char* list;
        std::vector<std::string> jobs;
    } cases[] = {
        {"A,B", {"A", "B"}},
        // The blank stays part of the second name, which names no sheet.
        {"A, B", {"A"}},
        {"DUP", {"Dup", "dup"}},
        {",,b,,", {"B"}},
        {"ALL", {"Sheet1", "A", "B", "Dup", "dup"}},
        {"marked", {"A", "dup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Assigned in place because the held printer keeps a reference to this same log; each case
        // then sees only its own documents and pages.
        log = {};
        OutputDlg dialog(false, &main);
        // Succeeds when at least one name finds a sheet, as in "A, B", where only "A" does. Case
        // is ignored, so "DUP" prints both sheets of that name in table order.
        EXPECT_TRUE(dialog.PrintSheetsByName(c.list)) << dialog.GetFailureReason();
        std::vector<std::string> expected;
        for (const std::string& name : c.jobs) {
            expected.push_back("Schematic " + name);
        }
        EXPECT_EQ(log.documents, expected);
        EXPECT_EQ(log.pages.size(), c.jobs.size());
        // The call leaves its settings on the manager: fitting is on and the mode is set to whole
        // sheets.
        EXPECT_EQ(Mgr().fitAll, 1);
        EXPECT_EQ(Mgr().printMode, SchPrintMgr::kModeSheets);
    }
    log = {};
    OutputDlg dialog(false, &main);
    // No name matches, so nothing is printed and the dialog gives a reason. The trailing comma
    // does not count as a further name.
    EXPECT_FALSE(dialog.PrintSheetsByName("Nope,"));
    EXPECT_FALSE(dialog.GetFailureReason().empty());
    EXPECT_TRUE(log.documents.empty());
}

// The limit is 2 in these cases. "A,B,C" keeps the first two names and sets the flag; "A,,B," has
// two names once the empty ones are dropped and stays within it. Blanks around a name are kept,
// which is why " B" does not match sheet "B" when printing.
TEST(SheetListTest, NamesSplitAtCommasWithoutEmptyOnesAndUpToTheLimit) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
        bool tooMany;
    } cases[] = {
        {"A,B", {"A", "B"}, false},
        {" A , B", {" A ", " B"}, false},
        {",,,", {}, false},
        {"", {}, false},
        {"A,B,C", {"A", "B"}, true},
        {"A,,B,", {"A", "B"}, false},
    };
    for (const Case& c : cases) {
        bool tooMany = false;
        EXPECT_EQ(SplitSheetList(c.text, 2, tooMany), c.names) << c.text;
        EXPECT_EQ(tooMany, c.tooMany) << c.text;
    }
}

}  // namespace
