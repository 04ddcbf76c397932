// The attribute files dialog: the viewer buttons follow their names, and a double quote is
// refused as the comment marker.
#include <gtest/gtest.h>

#include "cmn/reports/ImportFilesDlg.h"
#include "platform/framework/Control.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// Runs the attribute files dialog modally with a script acting as the user. Each test registers
// its script under the template id before RunModal, which plays it while the dialog is open.
// Results leave the script through captured locals and are checked after RunModal returns, along
// with the dialog's fields and the recorded message boxes.
class ImportFilesDlgTest : public testing::Test {
protected:
    test::ScopedBuiltResourceModule strings_{"Brasca"};
    test::ScriptedDialogs scripts;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(ImportFilesDlgTest, TheSecondViewButtonIsEnabledExactlyWhileItsNameIsNotEmpty) {
    std::vector<bool> enabled;
    scripts.On(ImportFilesDlg::kTemplateId, [&](plat::Dialog& dialog) {
        auto viewSecond = [&] { return dialog.GetControl(ImportFilesDlg::kViewSecond)->IsEnabled(); };
        // firstPath is set before RunModal, so this button starts enabled, while the second path
        // starts empty.
        EXPECT_TRUE(dialog.GetControl(ImportFilesDlg::kViewFirst)->IsEnabled());
        enabled.push_back(viewSecond());
        dialog.TypeInto(ImportFilesDlg::kSecondPath, "parts.txt");
        enabled.push_back(viewSecond());
        dialog.TypeInto(ImportFilesDlg::kSecondPath, "");
        enabled.push_back(viewSecond());
        dialog.TypeInto(ImportFilesDlg::kSecondPath, "costs.txt");
        // Ends the dialog with result 1, after which secondPath holds the last text typed.
        dialog.Click(1);
    });
    ImportFilesDlg dialog;
    dialog.firstPath = "bom.txt";
    ASSERT_EQ(dialog.RunModal(), 1);
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(dialog.firstPath, "bom.txt");
    EXPECT_EQ(dialog.secondPath, "costs.txt");
}

TEST_F(ImportFilesDlgTest, ADoubleQuoteAsCommentMarkerIsRefusedAndTheMarkerRestored) {
    std::string shown;
    scripts.On(ImportFilesDlg::kTemplateId, [&](plat::Dialog& dialog) {
        dialog.TypeInto(ImportFilesDlg::kCommentMarker, "\"");
        // Read before the next marker is typed, since an accepted ";" would hide whether "#" had
        // come back.
        shown = dialog.ItemText(ImportFilesDlg::kCommentMarker);
        dialog.TypeInto(ImportFilesDlg::kCommentMarker, ";");
        dialog.Click(1);
    });
    ImportFilesDlg dialog;
    dialog.commentMarker = "#";
    ASSERT_EQ(dialog.RunModal(), 1);
    // One box in total means that ";" was accepted without a message.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().caption.find("55275"), std::string::npos);
    EXPECT_EQ(shown, "#");
    EXPECT_EQ(dialog.commentMarker, ";");
}

}  // namespace
