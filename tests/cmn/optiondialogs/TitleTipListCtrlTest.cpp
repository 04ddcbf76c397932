// Title tips of report-style list views: the cell under the mouse, the fit test with its four
// pixels to spare, the tip's place on the screen, and what hides it.
#include "cmn/optiondialogs/TitleTipListCtrl.h"

#include <gtest/gtest.h>

#include <string>

#include "cmn/dialogs/ControlLook.h"
#include "platform/framework/Cursor.h"
#include "tests/cmn/fixtures/DialogFixture.h"

namespace {

// Builds a modeless dialog with a two-column report list and checks when its title tip appears,
// where it lies and what takes it away. The fixture attaches the list control, fills two rows and
// measures the long name, from which the tests derive column widths and expected rectangles. Some
// tests call UpdateTip() directly to check fit and placement. The last one goes through mouse, key
// and focus events and checks the mouse capture as well.
const char* const kTitleTipTemplates = R"(
DIALOG 600 0 0 200 100
    CAPTION "Layers"
    LISTVIEW 1601 10 10 150 60 REPORT
    PUSHBUTTON 2 150 80 40 14 "Cancel"
END
)";

const std::string kLongName = "GND_PLANE_LAYER_TWO";

class TitleTipListCtrlTest : public dlgtest::DialogTest {
protected:
    TitleTipListCtrlTest() : DialogTest(kTitleTipTemplates) {
        dialog.SetCentred(false);
        EXPECT_TRUE(dialog.CreateModeless(false));
        list = TitleTipListCtrl::Attach(dialog, 1601);
        // A constructor cannot use the ASSERT macros, so a failed attach just returns here and the
        // tests check list themselves before using it.
        if (list == nullptr) {
            return;
        }
        list->InsertColumn(0, {"Name", plat::ListView::Align::Left, 40});
        list->InsertColumn(1, {"Net", plat::ListView::Align::Left, 200});
        list->InsertItem(0, kLongName);
        list->SetItemText(0, 1, "GND");
        list->InsertItem(1, "Top");
        // The list needs the focus from the start, since a later test moves it to the dialog to
        // see the tip go.
        plat::SetFocus(list);
        textWidth = MeasureControlText(*list, kLongName).width;
    }
    void MoveMouse(int32_t x, int32_t y) {
        // The pointer position is in screen coordinates and the message in client coordinates.
        // Both are set, so that code asking for either sees the same place.
        plat::SetPointerPosition(list->ClientToScreen({x, y}));
        list->Send(plat::kMsgMouseMove, 0, plat::PackPoint(x, y));
    }

    dlgtest::HookDialog dialog{600};
    TitleTipListCtrl* list = nullptr;
    int32_t textWidth = 0;
};

TEST_F(TitleTipListCtrlTest, CellsAreFoundByRowAndColumn) {
    ASSERT_NE(list, nullptr);
    // Neither a real column nor the -1 of a miss, so each value found below must have been written
    // by HitCell().
    int32_t column = -2;
    EXPECT_EQ(list->HitCell({5, 3}, column), 0);
    EXPECT_EQ(column, 0);
    // The first column is 40 wide, so x = 45 lies in the second. Rows are 16 high, so y = 20 is in
    // row 1 and y = 40 is below both rows.
    EXPECT_EQ(list->HitCell({45, 20}, column), 1);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(list->HitCell({5, 40}, column), -1);
    EXPECT_EQ(column, -1);
    plat::Rect cell;
    ASSERT_TRUE(list->CellRect(1, 1, cell));
    EXPECT_EQ(cell.left, 40);
    EXPECT_EQ(cell.top, list->ItemHeight());
    // The second column is wider than the list: its cell ends at the client area's edge.
    EXPECT_EQ(cell.right, list->ClientRect().right);
    EXPECT_FALSE(list->CellRect(2, 0, cell));
}

TEST_F(TitleTipListCtrlTest, ATipShowsUnlessTheTextFitsWithFourPixelsToSpare) {
    ASSERT_NE(list, nullptr);
    ASSERT_GT(textWidth, 0);
    // With 5 pixels to spare the text fits and no tip shows; with 4 it does. The last width, 10
    // too narrow, leaves the tip visible for the checks after the loop.
    for (const auto& [extra, tip] : {std::pair{5, false}, {4, true}, {-10, true}}) {
        list->SetColumnWidth(0, textWidth + extra);
        list->UpdateTip(0, 0);
        EXPECT_EQ(list->Tip().IsVisible(), tip) << extra;
    }
    // Laid over the cell, grown by 1 at the top, 7 at the right and 2 at the bottom.
    const plat::Point origin = list->ClientToScreen({0, 0});
    // The right edge follows from the text and not from the column, which is 10 pixels narrower
    // than the text at this point.
    EXPECT_EQ(list->Tip().ScreenRect(), (plat::Rect{origin.x, origin.y - 1,
                                                    origin.x + textWidth + 7, origin.y + 18}));
    EXPECT_EQ(list->Tip().text, kLongName);
    list->UpdateTip(1, 0);
    EXPECT_FALSE(list->Tip().IsVisible());
    // -1 is what HitCell() reports for a miss, and it must hide the tip.
    list->UpdateTip(0, -1);
    EXPECT_FALSE(list->Tip().IsVisible());
}

TEST_F(TitleTipListCtrlTest, TheTipStaysOnTheScreen) {
    ASSERT_NE(list, nullptr);
    list->SetColumnWidth(0, 20);
    const plat::Rect box = dialog.ScreenRect();
    // Puts the dialog's left edge 40 pixels from the right edge of a screen 1280 wide, so a tip
    // laid over the cell would stick out.
    dialog.MoveToRect({1280 - 40, 0, 1280 - 40 + box.Width(), box.Height()});
    list->UpdateTip(0, 0);
    EXPECT_EQ(list->Tip().ScreenRect().right, 1280);
    dialog.MoveToRect({-200, 0, -200 + box.Width(), box.Height()});
    list->UpdateTip(0, 0);
    EXPECT_EQ(list->Tip().ScreenRect().left, 0);
    // The full width shows that the tip was moved onto the screen and not cut off.
    EXPECT_EQ(list->Tip().ScreenRect().Width(), textWidth + 7);
}

TEST_F(TitleTipListCtrlTest, TheMouseShowsTheTipAndKeysButtonsAndLostFocusHideIt) {
    ASSERT_NE(list, nullptr);
    list->SetColumnWidth(0, 30);
    MoveMouse(10, 5);
    EXPECT_TRUE(list->Tip().IsVisible());
    // The list holds the mouse capture while the tip is up and gives it back when the tip goes.
    EXPECT_EQ(plat::CaptureWindow(), list);
    MoveMouse(10, 40);  // below the rows
    EXPECT_FALSE(list->Tip().IsVisible());
    EXPECT_EQ(plat::CaptureWindow(), nullptr);

    // Each way of hiding the tip needs it visible first, so the mouse moves to a slightly
    // different point over the long name before each one.
    MoveMouse(10, 6);
    list->Send(plat::kMsgKeyDown, 0x28, 0);
    EXPECT_FALSE(list->Tip().IsVisible());
    MoveMouse(11, 6);
    ASSERT_TRUE(list->Tip().IsVisible());
    // This press enters through the backend as real input does, so it reaches the list only once
    // the queue is pumped.
    backend.MouseDown(plat::MouseButton::Left, list->ClientToScreen({11, 6}));
    plat::TheMessageQueue().Pump();
    EXPECT_FALSE(list->Tip().IsVisible());
    MoveMouse(12, 6);
    ASSERT_TRUE(list->Tip().IsVisible());
    plat::SetFocus(&dialog);
    EXPECT_FALSE(list->Tip().IsVisible());
}

}  // namespace
