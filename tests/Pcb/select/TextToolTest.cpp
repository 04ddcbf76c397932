// The text tool's preview in exclusive-or drawing, its defaults, and placing the text of the
// text dialog: the justification remembered for the next text, nothing placed from an empty
// dialog or from a dialog of another view.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cmn/select/TextTool.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/graphics/RecordingDc.h"
#include "tests/Pcb/select/SelectScene.h"

namespace {

using selecttest::Mil;
using selecttest::SelectScene;

class TextToolTest : public testing::Test {
protected:
    TextToolTest() { TextTool::SetLastJustification(0); }
    ~TextToolTest() override { TextTool::SetLastJustification(0); }

    size_t DrawnLines() {
        return static_cast<plat::RecordingDc*>(scene.surfaces.Of(*scene.view))->Lines().size();
    }

    // The placing dialog of the tool over the text, open beside the view.
    std::unique_ptr<TextDialog> OpenDialog(TextTool& tool, MorvelText& text, int32_t mode) {
        auto dialog = std::make_unique<TextDialog>(&text, mode, &tool, nullptr);
        EXPECT_TRUE(dialog->CreateModeless(false));
        tool.SetTextDialog(dialog.get());
        dialog->Preview().SetLocation(AppPoint(Mil(500), Mil(700)));
        return dialog;
    }

    SelectScene scene;
};

TEST_F(TextToolTest, ThePreviewIsDrawnOnceAndErasedOnceHoweverOftenAsked) {
    TextTool tool;
    const size_t before = DrawnLines();
    ASSERT_TRUE(tool.ShowPreview(false));
    const size_t drawn = DrawnLines() - before;
    EXPECT_GT(drawn, 0U);
    ASSERT_TRUE(tool.ShowPreview(false));
    EXPECT_EQ(DrawnLines() - before, drawn);
    ASSERT_TRUE(tool.HidePreview());
    ASSERT_TRUE(tool.HidePreview());
    EXPECT_EQ(DrawnLines() - before, 2 * drawn);
    EXPECT_FALSE(tool.IsPreviewShown());
    // Without a dialog the preview takes the defaults: the current layer, no rotation and the
    // justification of a new run.
    EXPECT_EQ(tool.GetPreview().GetJustification(), 0);
    EXPECT_EQ(tool.GetPreview().GetLayer(), scene.board.Layers().GetCurrentLayerNumber());
    EXPECT_EQ(tool.GetPreview().GetRotation(), 0);
}

TEST_F(TextToolTest, ATextPlacedInAddModeGivesItsJustificationToTheNextDefaults) {
    TextTool tool;
    MorvelText placed(0);
    std::unique_ptr<TextDialog> dialog = OpenDialog(tool, placed, TextDialog::kModePlace);
    dialog->SetItemText(TextDialog::kString, "R12");
    dialog->CheckRadioButton(1906, 1903, 1911);
    dialog->rotation = 900;
    EXPECT_TRUE(tool.HasPendingText());
    ASSERT_TRUE(dialog->PlaceText());
    EXPECT_EQ(placed.GetTextString(), "R12");
    EXPECT_EQ(placed.GetJustification(), 9);
    EXPECT_EQ(placed.GetRotation(), 900);
    EXPECT_EQ(tool.GetState(), 8);
    // The dialog's text went with the placing.
    EXPECT_FALSE(tool.HasPendingText());
    TextTool next;
    next.LoadDefaults();
    EXPECT_EQ(next.GetPreview().GetJustification(), 9);
    dialog->DestroyModeless();
}

TEST_F(TextToolTest, AnEmptyDialogOrADialogOfAnotherViewPlacesNothing) {
    TextTool tool;
    MorvelText placed(0);
    placed.SetText("OLD");
    std::unique_ptr<TextDialog> dialog = OpenDialog(tool, placed, TextDialog::kModePlace);
    dialog->CheckRadioButton(1906, 1903, 1911);
    EXPECT_FALSE(dialog->PlaceText());
    dialog->SetItemText(TextDialog::kString, "NEW");
    AView* view = CurrentView;
    CurrentView = nullptr;
    EXPECT_FALSE(dialog->PlaceText());
    CurrentView = view;
    EXPECT_EQ(placed.GetTextString(), "OLD");
    EXPECT_EQ(TextTool::LastJustification(), 0);
    EXPECT_NE(tool.GetState(), 8);
    dialog->DestroyModeless();
}

}  // namespace
