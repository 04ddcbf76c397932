// The board's custom reports dialog scripted headless: its list entries, the separator's
// checks, OK and Cancel alike storing the settings, customising through the sheet (save-as
// names, the variants page's exact choice, the pages a kind keeps, the attribute columns
// imported as the bill of materials reads them), the variants manager's command, and the
// dialog that fits or leaves out components in variants.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <fstream>
#include <string>
#include <vector>

#include "Pcb/eco/PcbEcMgr.h"
#include "Pcb/reports/PcbCustomReports.h"
#include "Pcb/reports/PcbReportMgr.h"
#include "Pcb/variants/PcbVariantsMgr.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/reports/CustomReportsFieldsPage.h"
#include "cmn/reports/CustomReportsSheet.h"
#include "cmn/reports/ImportFilesDlg.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/variants/Variant.h"
#include "cmn/variants/VariantComponentDialog.h"
#include "cmn/variants/VariantReportPage.h"
#include "cmn/database/EcoEvent.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/ListView.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/TabControl.h"
#include "tests/Pcb/fixtures/ReportBoardFixture.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedResourceModule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/ShippedResources.h"

namespace {

namespace fs = std::filesystem;

// The message's text with its arguments, as the boxes show it.
std::string Message(uint32_t id, const std::string& arg = {}) {
    // The argument is wrapped even when it is empty, but the span then has length 0, so a message
    // without a placeholder is formatted with no arguments at all.
    const MessageArg args[] = {MessageArg(arg)};
    return FormatMessage(AString::LoadResString(id).c_str(),
                         std::span(args, arg.empty() ? 0 : 1));
}

// Shared base of the dialog, sheet and variant tests. A test registers a script for a dialog's
// template, the modal run carries the script out, and message boxes are answered from a queue and
// recorded. Controls exist while a dialog runs, so scripts copy what they see into locals that the
// test checks afterwards.
class CustomReportsDialogTest : public boardtest::ReportBoard {
protected:
    CustomReportsDialogTest()
        : resources_(test::ShippedResources("Brasca")), context_(nullptr, nullptr, &design) {
        // The message queue is shared by the whole process. It is emptied before the first window
        // is created so that messages left by an earlier test do not reach this one.
        plat::TheMessageQueue().Reset();
        main.Create(nullptr, {0, 0, 800, 600}, true);
        app.SetMainFrame(&main);
        reports.AddMissingDefaults();
        // The separator tests start from exactly this pair, "," between values and "#" for
        // comments.
        reports.listSeparator = AString(",");
        reports.commentMarker = AString("#");
        design.reportMgr = &reports;
        design.variantsMgr = &variants;
        // The dialog and the property sheet keep state between runs outside their objects. Both
        // are reset so that a test does not depend on which tests ran before it.
        CustomReportsDlg::ResetSeparatorSeen();
        MorvelPropertySheet::ForgetRememberedPages();
    }
    ~CustomReportsDialogTest() override {
        // The design's pointers are cleared while both managers still exist, since the members are
        // destroyed after this body. The queue is emptied last, so messages caused by destroying
        // the frame are dropped as well.
        design.reportMgr = nullptr;
        design.variantsMgr = nullptr;
        main.Destroy();
        app.SetMainFrame(nullptr);
        plat::TheMessageQueue().Reset();
    }

    static plat::CheckListBox& List(plat::Dialog& dialog) {
        return *dialog.GetControlAs<plat::CheckListBox>(CustomReportsDlg::kReportList);
    }
    // Gives the first definition of the kind, or -1 if there is none. The dialog lists the
    // definitions in the manager's order, so the same number is also used as an index into its
    // list.
    int32_t IndexOfKind(int32_t kind) const {
        for (size_t i = 0; i < reports.definitions.size(); ++i) {
            if (reports.definitions[i]->kind == kind) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }
    // The dialog on the board's settings, run with the script.
    void RunDialog(std::function<void(plat::Dialog&)> script) {
        scripts.On(CustomReportsDlg::kTemplateId, std::move(script));
        PcbCustomReportsDlg dialog(&design);
        dialog.LoadSettings();
        EXPECT_EQ(dialog.RunModal(), 1);
    }

    // The resources and the context are declared first. They are therefore constructed before the
    // windows and managers below and destroyed after them.
    test::ScopedResourceModule resources_;
    test::ScopedCurrentContext context_;
    plat::HeadlessBackend backend;
    plat::Application app;
    plat::MainFrame main;
    test::ScriptedDialogs scripts;
    test::ScriptedMessageBoxes boxes;
    PcbReportMgr reports{&design};
    PcbVariantsMgr variants{&design};
};

TEST_F(CustomReportsDialogTest, EntriesReadNameAndFileAndCancelStoresTheSettingsLikeOk) {
    const int32_t bom = IndexOfKind(3);
    ASSERT_GE(bom, 0);
    const ReportDefinition& bomDefinition = *reports.definitions[static_cast<size_t>(bom)];
    const std::string expected =
        std::string(bomDefinition.name) + "   (" + std::string(bomDefinition.fileName) + ")";
    int32_t expectedOrigin = 0;
    // The expected origin is converted from the same text in the configured display unit, so the
    // test does not depend on which unit that is.
    ASSERT_TRUE(TextToUnits("250", &expectedOrigin, ConfiguredDisplayUnit()));
    // Button 1 is OK and button 2 Cancel. Before each pass the format, origin and listed marks go
    // back to values that differ from the expected ones; otherwise the second pass would succeed
    // on what the first one stored.
    for (const uint32_t closer : {1u, 2u}) {
        reports.format = 1;
        reports.origin = AppPoint(0, 0);
        for (const auto& definition : reports.definitions) {
            definition->listed = 1;
        }
        std::string entry;
        RunDialog([&](plat::Dialog& dialog) {
            entry = List(dialog).ItemText(bom);
            EXPECT_EQ(List(dialog).GetCheck(bom), 1);
            List(dialog).SetCheck(bom, 0);
            dialog.Click(CustomReportsDlg::kDelimited);
            dialog.SetItemText(CustomReportsDlg::kOriginX, "250");
            dialog.Click(closer);
        });
        EXPECT_EQ(entry, expected);
        EXPECT_EQ(reports.format, 0) << closer;
        EXPECT_EQ(reports.origin.x, expectedOrigin) << closer;
        EXPECT_EQ(reports.definitions[static_cast<size_t>(bom)]->listed, 0) << closer;
        // The manager's list still has a definition of every kind.
        EXPECT_GE(IndexOfKind(16), 0);
    }

    // An origin that is no length keeps the dialog open with 5151.
    RunDialog([&](plat::Dialog& dialog) {
        dialog.SetItemText(CustomReportsDlg::kOriginY, "abc");
        dialog.Click(2);
        EXPECT_TRUE(dialog.IsRunningModal());
        EXPECT_EQ(boxes.Last().text, Message(CustomReportsDlg::kMsgBadOrigin));
        // The origin has to be valid again before the second click, because a refused text keeps
        // the dialog running and RunDialog would not return.
        dialog.SetItemText(CustomReportsDlg::kOriginY, "0");
        dialog.Click(2);
    });
}

TEST_F(CustomReportsDialogTest, TheSeparatorRefusesAQuoteAndTheCommentCharacterMoves) {
    RunDialog([&](plat::Dialog& dialog) {
        // Delimited reports put their values in quotes, so a quote cannot also separate them. The
        // box shows the refusal and the combo goes back to the separator it had.
        dialog.TypeInto(CustomReportsDlg::kSeparatorCombo, "\"");
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, Message(CustomReportsDlg::kMsgQuoteSeparator));
        EXPECT_EQ(dialog.ItemText(CustomReportsDlg::kSeparatorCombo), ",");

        // The comment character "#" as separator: the question, declined, changes nothing.
        boxes.Queue(plat::MessageAnswer::No);
        dialog.TypeInto(CustomReportsDlg::kSeparatorCombo, "#");
        ASSERT_EQ(boxes.Count(), 2u);
        EXPECT_EQ(boxes.Last().text, Message(CustomReportsDlg::kMsgCommentBecomesColon, "#"));
        EXPECT_EQ(reports.commentMarker, AString("#"));
        EXPECT_EQ(dialog.ItemText(CustomReportsDlg::kSeparatorCombo), ",");

        boxes.Queue(plat::MessageAnswer::Yes);
        dialog.TypeInto(CustomReportsDlg::kSeparatorCombo, "#");
        ASSERT_EQ(boxes.Count(), 3u);
        EXPECT_EQ(boxes.Last().text, Message(CustomReportsDlg::kMsgCommentBecomesColon, "#"));
        // The comment marker changes as soon as the question is answered with Yes, while the
        // dialog is still open. The new separator is checked after OK.
        EXPECT_EQ(reports.commentMarker, AString(":"));
        dialog.Click(1);
    });
    EXPECT_EQ(reports.listSeparator, AString("#"));

    // Now ":" is the comment character: taking it as separator makes the comment "#".
    RunDialog([&](plat::Dialog& dialog) {
        boxes.Queue(plat::MessageAnswer::Yes);
        dialog.TypeInto(CustomReportsDlg::kSeparatorCombo, ":");
        EXPECT_EQ(boxes.Last().text, Message(CustomReportsDlg::kMsgCommentBecomesHash, ":"));
        dialog.Click(1);
    });
    // The two characters have changed places without ever being equal: from separator "," and
    // comment "#" to "#" and ":", and then to ":" and "#".
    EXPECT_EQ(reports.commentMarker, AString("#"));
    EXPECT_EQ(reports.listSeparator, AString(":"));
}

TEST_F(CustomReportsDialogTest, SaveAsAddsADefinitionUnlessTheNameIsTaken) {
    const int32_t bom = IndexOfKind(3);
    const std::string existing = reports.definitions[static_cast<size_t>(IndexOfKind(4))]->name;
    const size_t before = reports.definitions.size();
    std::vector<std::string> typed;
    // The names in typed are tried in turn. An accepted name ends the dialog and the script
    // returns; if the list runs out, button 2 closes the dialog so that the modal run can end.
    // typed is captured by reference, which lets the second customising use another list.
    scripts.On(ReportNameDlg::kTemplateId, [&](plat::Dialog& name) {
        for (const std::string& text : typed) {
            name.SetItemText(ReportNameDlg::kNameEdit, text);
            name.Click(1);
            if (!name.IsRunningModal()) {
                return;
            }
        }
        name.Click(2);
    });
    // The sheet's script presses Save As at once, and that opens the name dialog scripted above.
    scripts.On(CustomReportsSheet::kTemplateId,
               [](plat::Dialog& sheet) { sheet.Click(CustomReportsSheet::kSaveAs); });
    std::vector<std::string> entries;
    RunDialog([&](plat::Dialog& dialog) {
        // A taken name in another case, then a one-character name, are refused by the name
        // dialog; a new one ends the sheet and is added.
        std::string otherCase = existing;
        for (char& c : otherCase) {
            // The cast to unsigned char is required: toupper is undefined for negative values,
            // which a plain char may hold for letters outside ASCII.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        typed = {otherCase, "X", "My BOM"};
        List(dialog).Click(bom);
        dialog.Click(CustomReportsDlg::kCustomize);
        const std::vector<plat::MessageBoxRequest> shown = boxes.Shown();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].text, Message(ReportNameDlg::kMsgNameExists, otherCase));
        EXPECT_EQ(shown[1].text, Message(ReportNameDlg::kMsgNameTooShort));
        // The same new name again: the manager does not know it yet, the dialog does.
        boxes.Clear();
        typed = {"my bom"};
        // SetSel selects the entry whatever its state is. A click toggles in this list and would
        // deselect the entry if it were still selected.
        List(dialog).SetSel(bom, true);
        dialog.Click(CustomReportsDlg::kCustomize);
        ASSERT_EQ(boxes.Count(), 1u);
        // The name dialog lets "my bom" pass, and the refusal comes from the reports dialog's own
        // check, which ignores case and includes definitions not yet stored. The message
        // identifier differs from the one used above.
        EXPECT_EQ(boxes.Last().text, Message(CustomReportsDlg::kMsgNameExists, "my bom"));
        for (int32_t i = 0; i < List(dialog).Count(); ++i) {
            entries.push_back(List(dialog).ItemText(i));
        }
        dialog.Click(1);
    });
    // Two Save As attempts reached the dialog, but one definition was added. It keeps the kind and
    // the file name of the bill of materials it was copied from and is marked as the user's own.
    ASSERT_EQ(reports.definitions.size(), before + 1);
    EXPECT_EQ(entries.back(), "My BOM   (bom)");
    const ReportDefinition& added = *reports.definitions.back();
    EXPECT_EQ(added.custom, 1);
    EXPECT_EQ(added.kind, 3);
}

TEST_F(CustomReportsDialogTest, ButtonsFollowTheSelectionAndOnlyUserDefinitionsAreDeleted) {
    reports.definitions[0]->custom = 1;
    reports.definitions[0]->name = AString("Mine");
    // The name is copied because the definition it belongs to is deleted during the run.
    const std::string custom = reports.definitions[0]->name;
    const size_t before = reports.definitions.size();
    RunDialog([&](plat::Dialog& dialog) {
        plat::CheckListBox& list = List(dialog);
        list.Click(0);
        EXPECT_TRUE(dialog.GetControl(CustomReportsDlg::kCustomize)->IsEnabled());
        EXPECT_TRUE(dialog.GetControl(CustomReportsDlg::kDelete)->IsEnabled());
        EXPECT_FALSE(dialog.GetControl(CustomReportsDlg::kRestore)->IsEnabled());
        // A click toggles an entry, so now entries 0 and 1 are both selected and the three buttons
        // are disabled. The second click on entry 1 leaves the user's definition selected alone
        // for Delete.
        list.Click(1);
        EXPECT_FALSE(dialog.GetControl(CustomReportsDlg::kCustomize)->IsEnabled());
        EXPECT_FALSE(dialog.GetControl(CustomReportsDlg::kDelete)->IsEnabled());
        EXPECT_FALSE(dialog.GetControl(CustomReportsDlg::kRestore)->IsEnabled());
        list.Click(1);
        dialog.Click(CustomReportsDlg::kDelete);
        EXPECT_EQ(list.Count(), static_cast<int32_t>(before) - 1);
        dialog.Click(1);
    });
    // The built-in definition of the same kind comes back when the manager takes the list.
    EXPECT_EQ(reports.FindDefinition(AString(custom)), nullptr);
    // The count falls by one in the dialog and is back at its old value after OK, since the
    // deleted definition was the one of its kind and a default takes its place.
    EXPECT_EQ(reports.definitions.size(), before);
}

// The sheet on its own, on a copy of a definition of the kind.
class CustomReportsSheetTest : public CustomReportsDialogTest {
protected:
    // The sheet works on the caller's definition through a pointer, so the definition has to
    // outlive the run and shows the result afterwards. Remembered pages are forgotten first, so
    // that a second run in the same test does not open on the page the first one left.
    int32_t RunSheet(ReportDefinition& definition, std::function<void(plat::Dialog&)> script) {
        scripts.On(CustomReportsSheet::kTemplateId, std::move(script));
        MorvelPropertySheet::ForgetRememberedPages();
        CustomReportsSheet sheet(nullptr);
        sheet.definition = &definition;
        sheet.format = 1;
        return sheet.RunModal();
    }
    static plat::TabControl& Tabs(plat::Dialog& sheet) {
        return *sheet.GetControlAs<plat::TabControl>(MorvelPropertySheet::kTabControlId);
    }
};

TEST_F(CustomReportsSheetTest, TheKindDecidesWhichPagesStay) {
    struct Case {
        int32_t kind;
        std::vector<bool> enabled;
    };
    // The four flags follow the tab order. The first page stays for each of these kinds; kind 9,
    // the library report, keeps nothing else, and the bill of materials, kind 3, keeps all four.
    const Case cases[] = {
        {9, {true, false, false, false}},
        {14, {true, false, false, true}},
        {16, {true, false, false, true}},
        {1, {true, true, true, false}},
        {3, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        ReportDefinition definition{AString("Report")};
        definition.kind = c.kind;
        // The states are collected while the sheet runs, because its tab control is gone once
        // RunModal returns.
        std::vector<bool> enabled;
        RunSheet(definition, [&](plat::Dialog& sheet) {
            auto& tabs = Tabs(sheet);
            for (int32_t i = 0; i < 4; ++i) {
                enabled.push_back(tabs.IsTabEnabled(i));
            }
            sheet.Click(2);
        });
        EXPECT_EQ(enabled, c.enabled) << c.kind;
    }
}

TEST_F(CustomReportsSheetTest, SortKeysInsertBeforeTheSelectedKeyAndCloseGapsWhenRemoved) {
    ReportDefinition definition{AString("Parts")};
    definition.kind = 4;
    for (const char* title : {"A", "B", "C", "D"}) {
        definition.AddField(ReportDefinition::kUserField, 0, true, 0, 0, AString(title));
    }
    // A, B and C become ascending keys 1 to 3 while D stays without a position. D is therefore the
    // one entry of the field list, at index 0.
    for (int32_t i = 0; i < 3; ++i) {
        definition.GetField(i, 0)->sortPosition = i + 1;
        definition.GetField(i, 0)->sortDirection = 1;
    }
    using Texts = std::vector<std::string>;
    Texts afterInsert;
    Texts afterRemove;
    std::string selectedAfterRemove;
    RunSheet(definition, [&](plat::Dialog& sheet) {
        ASSERT_TRUE(Tabs(sheet).Choose(CustomReportsSheet::kSortPageIndex));
        using Page = CustomReportsSheet::ReportsSortPage;
        auto& fields = *sheet.GetControlAs<plat::ListBox>(Page::kFieldList);
        auto& keys = *sheet.GetControlAs<plat::ListBox>(Page::kKeyList);
        const auto texts = [&] {
            Texts all;
            for (int32_t i = 0; i < keys.Count(); ++i) {
                all.push_back(keys.ItemText(i));
            }
            return all;
        };
        fields.SetCurSel(0);
        keys.SetCurSel(1);
        // The direction is chosen before the key is inserted, because the new key takes it over. D
        // goes in front of the selected B, at index 1, which gives A, D, B, C.
        sheet.Click(Page::kDescending);
        sheet.Click(Page::kInsertKey);
        afterInsert = texts();
        // Removing A closes the gap, and the selection stays at index 0, which is now D. A further
        // click on Remove would take D.
        keys.SetCurSel(0);
        sheet.Click(Page::kRemoveKey);
        afterRemove = texts();
        selectedAfterRemove = keys.ItemText(keys.CurSel());
        sheet.Click(1);
    });
    EXPECT_EQ(afterInsert, (Texts{"A   (A)", "D   (D)", "B   (A)", "C   (A)"}));
    EXPECT_EQ(afterRemove, (Texts{"D   (D)", "B   (A)", "C   (A)"}));
    EXPECT_EQ(selectedAfterRemove, "D   (D)");
    // Position 0 means that the field is no sort key. The fields keep their column order, so D is
    // still field 3 although it is now the first key.
    EXPECT_EQ(definition.GetField(0, 0)->sortPosition, 0);
    EXPECT_EQ(definition.GetField(3, 0)->sortPosition, 1);
    EXPECT_EQ(definition.GetField(1, 0)->sortPosition, 2);
    EXPECT_EQ(definition.GetField(2, 0)->sortPosition, 3);
}

TEST_F(CustomReportsSheetTest, OrRowsKeepTheFirstRowFirstAndTheShowHeadingTogglesEveryMark) {
    ReportDefinition definition{AString("Parts")};
    definition.kind = 4;
    definition.AddField(ReportDefinition::kUserField, 0, true, 0, 0, AString("A"));
    definition.AddField(ReportDefinition::kUserField, 0, true, 0, 0, AString("B"));
    definition.GetField(0, 0)->criteria = {AString("= 1"), AString("= 2"), AString("= 3")};
    // The page is used without being shown: the table is built, the grid filled from it, and
    // StoreGrid writes the cells back to the definition.
    CustomReportsSheet sheet(nullptr);
    sheet.definition = &definition;
    CustomReportsSheet::ReportsFieldsPage page(&sheet, &definition);
    page.BuildFieldTable();
    page.FillGrid();
    // Heading, show row and three criteria.
    EXPECT_EQ(page.Grid().rows, 5);
    // Column 0 is A and column 1 is B; rows 2 to 4 hold the criteria. Rows 2 and 3 are now empty
    // in both columns. Row 2 is kept as the first criterion, row 3 is dropped, and row 4 moves up
    // to second place with "= 3" for A and "> 5" for B.
    page.Grid().SetCell(0, 2, "");
    page.Grid().SetCell(0, 3, "");
    page.Grid().SetCell(1, 4, "> 5");
    page.StoreGrid();
    using Criteria = std::vector<AString>;
    EXPECT_EQ(definition.GetField(0, 0)->criteria, (Criteria{AString(""), AString("= 3")}));
    EXPECT_EQ(definition.GetField(1, 0)->criteria, (Criteria{AString(""), AString("> 5")}));

    // The show row's heading: the first click clears every mark, the second sets them all.
    page.Grid().selection = {1, -1, 1, -1};
    for (const uint8_t expected : {0, 1}) {
        page.ToggleShowRow();
        // The toggle changes the grid's marks, and they reach the definition with StoreGrid.
        page.StoreGrid();
        EXPECT_EQ(definition.GetField(0, 0)->shown, expected);
        EXPECT_EQ(definition.GetField(1, 0)->shown, expected);
    }
}

TEST_F(CustomReportsSheetTest, CellsTypedIntoTheFieldsGridReachTheDefinition) {
    ReportDefinition definition{AString("Parts")};
    definition.kind = 4;
    definition.AddField(ReportDefinition::kUserField, 0, true, 0, 0, AString("A"));
    definition.AddField(ReportDefinition::kUserField, 0, true, 0, 0, AString("B"));
    definition.GetField(1, 0)->criteria = {AString("= 1")};
    std::string shownCell;
    bool labelKept = false;
    RunSheet(definition, [&](plat::Dialog& sheet) {
        ASSERT_TRUE(Tabs(sheet).Choose(CustomReportsSheet::kFieldsPageIndex));
        using Page = CustomReportsSheet::ReportsFieldsPage;
        auto* view = sheet.GetControlAs<plat::ListView>(Page::kGrid);
        ASSERT_NE(view, nullptr);
        // Item 0 is the show row, item 1 the first criterion, items 2 and on the "Or" rows;
        // sub-item 0 holds the labels, sub-item c + 1 the field of column c.
        const auto type = [&](int32_t item, int32_t subItem, std::optional<std::string> text) {
            ASSERT_TRUE(view->EditCell(item, subItem)) << item << "," << subItem;
            view->EndLabelEdit(std::move(text));
        };
        type(2, 1, "> 5");         // an "Or" row of A alone
        type(0, 2, "");            // B's shown mark cleared
        type(1, 2, std::nullopt);  // cancelled: B keeps "= 1"
        type(2, 0, "And");         // the labels stay
        // The cells are read before OK, while the list view still exists.
        shownCell = view->ItemText(2, 1);
        labelKept = view->ItemText(2, 0) == "Or";
        sheet.Click(1);
    });
    EXPECT_EQ(shownCell, "> 5");
    EXPECT_TRUE(labelKept);
    using Criteria = std::vector<AString>;
    // A had no criterion, so its "Or" text is stored second behind an empty first one, which keeps
    // it in its row. B has nothing in the "Or" row and its list ends after "= 1", without an empty
    // entry behind it.
    EXPECT_EQ(definition.GetField(0, 0)->criteria, (Criteria{AString(""), AString("> 5")}));
    EXPECT_EQ(definition.GetField(0, 0)->shown, 1);
    EXPECT_EQ(definition.GetField(1, 0)->criteria, (Criteria{AString("= 1")}));
    EXPECT_EQ(definition.GetField(1, 0)->shown, 0);
}

TEST_F(CustomReportsSheetTest, ClickingACellOfTheFieldsGridChoosesItsColumnOrTheShowRow) {
    ReportDefinition definition{AString("Parts")};
    definition.kind = 4;
    for (const char* title : {"A", "B", "C"}) {
        definition.AddField(ReportDefinition::kUserField, 0, true, 0, 0, AString(title));
    }
    using Page = CustomReportsSheet::ReportsFieldsPage;
    std::vector<bool> moveButtons;
    std::vector<std::string> shownMarks;
    RunSheet(definition, [&](plat::Dialog& sheet) {
        ASSERT_TRUE(Tabs(sheet).Choose(CustomReportsSheet::kFieldsPageIndex));
        auto* view = sheet.GetControlAs<plat::ListView>(Page::kGrid);
        ASSERT_NE(view, nullptr);
        // The show row's label: every mark off.
        view->ClickCell(0, 0);
        for (int32_t subItem = 1; subItem <= 3; ++subItem) {
            shownMarks.push_back(view->ItemText(0, subItem));
        }
        // A cell of C, the last column: it moves left only.
        view->ClickCell(1, 3);
        // C is chosen through one of its criterion cells. As the last column it cannot move right,
        // and as a user field it may be deleted.
        moveButtons = {sheet.GetControl(Page::kMoveLeft)->IsEnabled(),
                       sheet.GetControl(Page::kMoveRight)->IsEnabled(),
                       sheet.GetControl(Page::kDeleteUserField)->IsEnabled()};
        sheet.Click(Page::kMoveLeft);
        sheet.Click(1);
    });
    EXPECT_EQ(shownMarks, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(moveButtons, (std::vector<bool>{true, false, true}));
    std::vector<std::string> order;
    for (int32_t i = 0; i < definition.GetFieldCount(0); ++i) {
        order.push_back(definition.GetField(i, 0)->title);
        EXPECT_EQ(definition.GetField(i, 0)->shown, 0);
    }
    // Moving C left swaps it with B. The cleared marks are still off for the three fields after
    // the move.
    EXPECT_EQ(order, (std::vector<std::string>{"A", "C", "B"}));
}

TEST_F(CustomReportsSheetTest, TheVariantsPageChoosesTheVariantOfTheWholeName) {
    // V10 is created before V1 on purpose of the check: a search by prefix would stop at V10 for
    // "v1". The comparison must take the whole name and ignore case.
    ASSERT_TRUE(variants.CreateVariant(AString("V10")));
    ASSERT_TRUE(variants.CreateVariant(AString("V1")));
    ReportDefinition definition{AString("Parts")};
    definition.kind = 3;
    definition.SetVariantName(AString("v1"));
    std::string chosen;
    bool listEnabled = false;
    RunSheet(definition, [&](plat::Dialog& sheet) {
        ASSERT_TRUE(Tabs(sheet).Choose(CustomReportsSheet::kVariantsPageIndex));
        auto* list = sheet.GetControlAs<plat::ListBox>(VariantReportPage::kList);
        ASSERT_NE(list, nullptr);
        chosen = list->ItemText(list->CurSel());
        listEnabled = list->IsEnabled();
        sheet.Click(1);
    });
    EXPECT_EQ(chosen, "V1");
    EXPECT_TRUE(listEnabled);
    // OK keeps the definition's own spelling "v1", although the list shows the variant as "V1".
    EXPECT_EQ(definition.GetVariantName(), AString("v1"));
    EXPECT_EQ(boxes.Count(), 0u);

    // OK without a visit to the page leaves the variant as it was.
    RunSheet(definition, [](plat::Dialog& sheet) { sheet.Click(1); });
    EXPECT_EQ(definition.GetVariantName(), AString("v1"));
}

TEST_F(CustomReportsSheetTest, AttributeColumnsImportAsTheBillOfMaterialsReadsThem) {
    const fs::path folder = fs::temp_directory_path() /
                            ("report_sheet_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path tabs = folder / "parts.txt";
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the sheet reads it. It has a comment line ahead of the headings, tabs between them
    // and a quoted heading containing a comma, which must come out as one title.
    std::ofstream(tabs) << "# parts list\nComponent Name\tCost\t\"Supplier, main\"\nRES\t1\tACME\n";
    const fs::path keyless = folder / "keyless.txt";
    std::ofstream(keyless) << "Part,Cost\n";

    // The dialog shows the definition's paths; OK takes them, a refused pair shows it again.
    int32_t importRuns = 0;
    // The script runs three times in this test. Run 1 accepts the good file, run 2 accepts the
    // file without the key column and is refused, and run 3 is the dialog shown again, closed with
    // Cancel because another OK would be refused once more.
    scripts.On(ImportFilesDlg::kTemplateId, [&](plat::Dialog& files) {
        ++importRuns;
        files.Click(importRuns == 3 ? 2 : 1);
    });
    ReportDefinition definition{AString("Parts")};
    definition.kind = 3;
    definition.attributeFile1 = AString(tabs.string());
    std::vector<std::string> titles;
    RunSheet(definition, [&](plat::Dialog& sheet) {
        ASSERT_TRUE(Tabs(sheet).Choose(CustomReportsSheet::kFieldsPageIndex));
        sheet.Click(CustomReportsSheet::ReportsFieldsPage::kAttributeFiles);
        sheet.Click(1);
    });
    for (int32_t i = 0; i < definition.GetFieldCount(0); ++i) {
        const ReportField* field = definition.GetField(i, 0);
        EXPECT_EQ(field->id, ReportDefinition::kAttributeField);
        titles.push_back(field->title);
    }
    // The titles come from the heading line alone; the comment and the RES row give no columns.
    EXPECT_EQ(titles, (std::vector<std::string>{"Component Name", "Cost", "Supplier, main"}));

    // A first file without the key column is refused and nothing is imported.
    ReportDefinition refused{AString("Parts")};
    refused.kind = 3;
    refused.attributeFile1 = AString(keyless.string());
    RunSheet(refused, [&](plat::Dialog& sheet) {
        ASSERT_TRUE(Tabs(sheet).Choose(CustomReportsSheet::kFieldsPageIndex));
        sheet.Click(CustomReportsSheet::ReportsFieldsPage::kAttributeFiles);
        sheet.Click(2);
    });
    EXPECT_EQ(importRuns, 3);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text,
              Message(CustomReportsSheet::ReportsFieldsPage::kMsgFirstLacksKey, keyless.string()));
    // The refusal comes before any column is added, so Cost is not imported either, although that
    // heading would be usable.
    EXPECT_EQ(refused.GetFieldCount(0), 0);
    fs::remove_all(folder);
}

TEST_F(CustomReportsDialogTest, TheVariantsManagerShowsTheDialog) {
    variants.ShowCustomReports();
    // No script is registered for the template here; the run is recorded all the same, and its
    // template identifier shows which dialog was opened.
    ASSERT_EQ(scripts.Count(), 1u);
    EXPECT_EQ(scripts.Runs()[0].templateId, CustomReportsDlg::kTemplateId);
}

// The board has R1, R2 and R3 and the variants A and B. R3 is already left out of B, so the two
// variants differ before a dialog opens.
class VariantComponentDialogTest : public CustomReportsDialogTest {
protected:
    VariantComponentDialogTest() {
        design.ecoMgr = &eco;
        const Cmponent* resistor = Define("RES");
        for (const char* name : {"R1", "R2", "R3"}) {
            Place(name, resistor, "10k", {{"Cost", "1"}});
        }
        EXPECT_TRUE(variants.CreateVariant(AString("A")));
        EXPECT_TRUE(variants.CreateVariant(AString("B")));
        EXPECT_TRUE(variants.ExcludeComponent(AString("B"), AString("R3")));
    }
    static plat::ListBox& ListOf(plat::Dialog& dialog, uint32_t id) {
        return *dialog.GetControlAs<plat::ListBox>(id);
    }
    static std::vector<std::string> Texts(plat::Dialog& dialog, uint32_t id) {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < ListOf(dialog, id).Count(); ++i) {
            texts.push_back(ListOf(dialog, id).ItemText(i));
        }
        return texts;
    }
    // This body runs before the eco member is destroyed and before the base destructor, so the
    // design does not keep a pointer to a manager that is gone.
    ~VariantComponentDialogTest() override { design.ecoMgr = nullptr; }

    PcbEcoMgr eco{&design};
    // These are the components handed to the dialog: index 0 of its component list is R1 and index
    // 1 is R3. R2 is on the board but not in that list.
    std::vector<AString> names{AString("R1"), AString("R3")};
};

TEST_F(VariantComponentDialogTest, LeavingOutMakesOneEventPerVariantAndTheFittedListFollows) {
    using Events = std::vector<std::string>;
    Events events;
    std::vector<std::string> fittedInBoth;
    bool buttonsAfter = true;
    scripts.On(VariantComponentDialog::kTemplateId, [&](plat::Dialog& dialog) {
        auto& self = dynamic_cast<VariantComponentDialog&>(dialog);
        // The click adds B to the selected variant A. The fitted list then holds what is fitted in
        // both, and that excludes R3 because B leaves it out.
        ListOf(dialog, VariantComponentDialog::kVariantList).Click(1);
        self.FillFittedList();
        fittedInBoth = Texts(dialog, VariantComponentDialog::kFittedList);
        // R1 is selected at the start: left out in A and B, then again (nothing new).
        dialog.Click(VariantComponentDialog::kExclude);
        // Leaving out clears the component selection, which disables the button. R1 has to be
        // clicked again before the second attempt.
        buttonsAfter = dialog.GetControl(VariantComponentDialog::kExclude)->IsEnabled();
        ListOf(dialog, VariantComponentDialog::kComponentList).Click(0);
        dialog.Click(VariantComponentDialog::kExclude);
        // R3 fitted again in both: only B left it out.
        ListOf(dialog, VariantComponentDialog::kComponentList).Click(1);
        dialog.Click(VariantComponentDialog::kInclude);
        // The pending events are read before OK, and the casts tell leaving out from fitting. A
        // change that alters nothing makes no event: the repeated exclusion of R1 adds none, and
        // fitting R3 adds one for B but none for A, which already had it.
        for (const auto& event : self.PendingEvents()) {
            if (const auto* out = dynamic_cast<const VariantComponentExcludeEvent*>(event.get())) {
                events.push_back("out " + out->GetVariantName() + " " + out->GetComponent());
            } else if (const auto* in =
                           dynamic_cast<const VariantComponentIncludeEvent*>(event.get())) {
                events.push_back("in " + in->GetVariantName() + " " + in->GetComponent());
            }
        }
        dialog.Click(1);
    });
    VariantComponentDialog dialog(&variants, &names);
    EXPECT_EQ(dialog.RunModal(), 1);
    // In the order of the board's component table.
    std::sort(fittedInBoth.begin(), fittedInBoth.end());
    EXPECT_EQ(fittedInBoth, (std::vector<std::string>{"R1", "R2"}));
    EXPECT_FALSE(buttonsAfter);
    EXPECT_EQ(events, (Events{"out A R1", "out B R1", "in B R3"}));
    EXPECT_TRUE(variants.FindVariant(AString("A"))->IsComponentExcluded(AString("R1")));
    EXPECT_FALSE(variants.FindVariant(AString("B"))->IsComponentExcluded(AString("R3")));
}

TEST_F(VariantComponentDialogTest, CancelPutsEveryVariantBack) {
    scripts.On(VariantComponentDialog::kTemplateId, [&](plat::Dialog& dialog) {
        ListOf(dialog, VariantComponentDialog::kVariantList).Click(1);
        // R1 is selected at the start and this click adds R3, so Exclude works on both components
        // in both variants. The variants are changed while the dialog is open, and Cancel has to
        // undo that.
        ListOf(dialog, VariantComponentDialog::kComponentList).Click(1);
        dialog.Click(VariantComponentDialog::kExclude);
        dialog.Click(VariantComponentDialog::kInclude);
        dialog.Click(2);
    });
    VariantComponentDialog dialog(&variants, &names);
    // Unlike the reports dialog, this one does not return 1 after Cancel.
    EXPECT_NE(dialog.RunModal(), 1);
    EXPECT_FALSE(variants.FindVariant(AString("A"))->IsComponentExcluded(AString("R1")));
    // Cancel restores the state from before the dialog and does not simply fit everything again: B
    // still leaves out R3, and A is back to no exclusions.
    EXPECT_TRUE(variants.FindVariant(AString("B"))->IsComponentExcluded(AString("R3")));
    EXPECT_EQ(variants.FindVariant(AString("A"))->GetExcludedCount(), 0);
}

}  // namespace
