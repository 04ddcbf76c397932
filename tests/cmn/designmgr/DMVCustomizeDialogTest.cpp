// The column customise dialog: the key column stays ticked and moves with its entry, widths
// move with their columns, and the result gives the key's place among the shown columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/dialogs/AStringSelectionList.h"
#include "cmn/designmgr/DMVCustomizeDialog.h"
#include "platform/framework/ListBox.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

AStringSelectionList Columns() {
    AStringSelectionList columns;
    columns.Add("RefDes", 1);
    columns.Add("Type", 1);
    columns.Add("Value", 0);
    columns.Add("Pattern", 2);  // indeterminate counts as not shown
    return columns;
}

TEST(DMVCustomizeDialog, TheKeyColumnCannotBeUntickedButMovesWithItsWidth) {
    DMVCustomizeDialog dialog(Columns(), 0, {80, 70, 60, 60});
    dialog.SelectLine(0);
    dialog.HideSelected();
    dialog.SetTicked(0, false);
    EXPECT_TRUE(dialog.IsTicked(0));

    dialog.MoveDown();
    EXPECT_EQ(dialog.GetKeyIndex(), 1);
    EXPECT_EQ(dialog.GetLineText(1), "RefDes");
    EXPECT_EQ(dialog.GetWidth(1), 80);
    EXPECT_EQ(dialog.GetWidth(0), 70);
    dialog.SelectLine(1);
    dialog.SetTicked(1, false);
    EXPECT_TRUE(dialog.IsTicked(1));

    // Moving past either end does nothing.
    dialog.SelectLine(0);
    dialog.MoveUp();
    EXPECT_EQ(dialog.GetLineText(0), "Type");
    dialog.SelectLine(3);
    dialog.MoveDown();
    EXPECT_EQ(dialog.GetLineText(3), "Pattern");

    dialog.SelectLine(2);
    dialog.ShowSelected();
    dialog.SelectLine(0);
    dialog.HideSelected();
    dialog.Ok();
    DMVCustomizeDialog::ColumnDefs defs;
    EXPECT_EQ(dialog.GetResult(defs), 0);
    EXPECT_EQ(defs, (DMVCustomizeDialog::ColumnDefs{{"RefDes", 80}, {"Value", 60}}));
}

// In its window: the buttons act on the check list's selection, the key column's tick comes
// back when the user clears it, and only OK hands the lines back.
TEST(DMVCustomizeDialog, ItsWindowsButtonsAndTicksWorkTheLinesAndOnlyOkHandsThemBack) {
    test::ScopedBuiltResourceModule resources("Brasca");
    test::ScriptedDialogs dialogs;
    std::vector<std::string> shown;
    dialogs.On(DMVCustomizeDialog::kTemplateId, [&](plat::Dialog& d) {
        auto* list = d.GetControlAs<plat::CheckListBox>(DMVCustomizeDialog::kCheckList);
        ASSERT_NE(list, nullptr);
        for (int32_t i = 0; i < list->Count(); ++i) {
            shown.push_back(list->ItemText(i) + (list->GetCheck(i) == 1 ? "+" : "-"));
        }
        list->Click(3);
        d.Click(DMVCustomizeDialog::kShow);
        d.Click(DMVCustomizeDialog::kMoveUp);
        EXPECT_EQ(list->ItemText(2), "Pattern");
        EXPECT_EQ(list->GetCheck(2), 1);
        EXPECT_EQ(list->CurSel(), 2);
        // The key column (Type) keeps its tick, by the check box and by Hide alike.
        list->ToggleCheck(1);
        EXPECT_EQ(list->GetCheck(1), 1);
        list->Click(1);
        d.Click(DMVCustomizeDialog::kHide);
        EXPECT_EQ(list->GetCheck(1), 1);
        list->Click(0);
        d.Click(DMVCustomizeDialog::kHide);
        list->ToggleCheck(3);
        d.Click(plat::kIdOk);
    });
    DMVCustomizeDialog dialog(Columns(), 1, {80, 70, 60, 50});
    ASSERT_TRUE(dialog.Run());
    EXPECT_EQ(shown, (std::vector<std::string>{"RefDes+", "Type+", "Value-", "Pattern-"}));
    DMVCustomizeDialog::ColumnDefs defs;
    EXPECT_EQ(dialog.GetResult(defs), 0);
    EXPECT_EQ(defs, (DMVCustomizeDialog::ColumnDefs{{"Type", 70}, {"Pattern", 50}, {"Value", 60}}));

    // Cancelled, the columns stay as they came.
    dialogs.On(DMVCustomizeDialog::kTemplateId, [](plat::Dialog& d) {
        d.GetControlAs<plat::CheckListBox>(DMVCustomizeDialog::kCheckList)->ToggleCheck(2);
        d.Click(plat::kIdCancel);
    });
    DMVCustomizeDialog cancelled(Columns(), 1, {60, 60, 60, 60});
    EXPECT_FALSE(cancelled.Run());
    EXPECT_EQ(cancelled.GetResult(defs), 1);
    EXPECT_EQ(defs, (DMVCustomizeDialog::ColumnDefs{{"RefDes", 60}, {"Type", 60}}));
}

}  // namespace
