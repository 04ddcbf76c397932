// The column customise dialog: the key column stays ticked and moves with its entry, widths
// move with their columns, and the result gives the key's place among the shown columns.
#include <gtest/gtest.h>

#include "cmn/dialogs/AStringSelectionList.h"
#include "cmn/designmgr/DMVCustomizeDialog.h"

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

TEST(DMVCustomizeDialog, RunsThroughItsRunnerAndEndsCancelledWithoutOne) {
    DMVCustomizeDialog dialog(Columns(), 1, {60, 60, 60, 60});
    EXPECT_FALSE(dialog.RunModal());
    DMVCustomizeDialog::Runner previous = DMVCustomizeDialog::SetRunner([](DMVCustomizeDialog& d) {
        d.SelectLine(3);
        d.ShowSelected();
        return true;
    });
    EXPECT_TRUE(dialog.RunModal());
    DMVCustomizeDialog::ColumnDefs defs;
    EXPECT_EQ(dialog.GetResult(defs), 1);
    EXPECT_EQ(defs.size(), 3u);
    DMVCustomizeDialog::SetRunner(previous);
}

}  // namespace
