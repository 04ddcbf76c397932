// List boxes with title tips: the fit test, the tip's place on the screen, the capture while
// it shows, what hides it, check lists whose tips start after the check box, check lists
// passing their items through selection lists, and combo boxes whose lists get tips once
// dropped down.
#include "cmn/dialogs/TitleTipListBox.h"

#include <gtest/gtest.h>

#include <string>

#include "cmn/dialogs/ACheckListBox.h"
#include "cmn/dialogs/AStringSelectionList.h"
#include "cmn/dialogs/TitleTipComboBox.h"
#include "platform/framework/Cursor.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Each control has its own id, and the fixture attaches a different class to each: 1601 is a plain
// list, 1602 a check list, 1603 a drop-down combo box. The kinds matter, because some tests attach
// the wrong class to an id and expect null.
const char* const kTitleTipListBoxTemplates = R"(
DIALOG 600 0 0 200 100
    CAPTION "Nets"
    LISTBOX 1601 10 10 60 40
    CHECKLIST 1602 80 10 60 40
    COMBOBOX 1603 10 55 60 40 DROPDOWNLIST
    PUSHBUTTON 2 150 80 40 14 "Cancel"
END
)";

// This is the text that gets clipped. It must stay clearly wider than "VCC", since the tests
// narrow boxes until this name no longer fits while "VCC" still does.
const std::string kLongName = "GND_PLANE_LAYER_TWO";

// Runs every test against a live dialog. The constructor creates the dialog before it attaches the
// boxes, fills them, then measures the long name. The box pointers are borrowed: nothing here
// deletes them.
class TitleTipListBoxTest : public dlgtest::DialogTest {
protected:
    TitleTipListBoxTest() : DialogTest(kTitleTipListBoxTemplates) {
        dialog.SetCentred(false);
        EXPECT_TRUE(dialog.CreateModeless(false));
        list = TitleTipListBox::Attach(dialog, 1601);
        checks = ACheckListBox::Attach(dialog, 1602);
        combo = TitleTipComboBox::Attach(dialog, 1603);
        list->AddString(kLongName);
        list->AddString("VCC");
        checks->AddString(kLongName);
        combo->AddString(kLongName);
        combo->AddString("VCC");
        // The list needs the focus before any mouse test: with the focus nowhere, a mouse move
        // brings up no tip.
        plat::SetFocus(list);
        // Measured with the list's own font, so expected widths and edges follow that font instead
        // of fixed pixel numbers.
        textWidth = MeasureControlText(*list, kLongName).width;
    }

    // Makes the list's client area the width.
    void SetListWidth(plat::ListBox& box, int32_t width) {
        // Just the right edge moves; the top and the height stay, so the item rows keep their
        // place.
        const plat::Rect r = box.GetRect();
        box.SetRect({r.left, r.top, r.left + width, r.bottom});
    }
    // The pointer goes there, and the list hears of it.
    void MoveMouse(plat::ListBox& box, int32_t x, int32_t y) {
        // The pointer takes screen coordinates and the message client ones, so both name the same
        // point. The pointer must really be there, because the rest timer looks at its position
        // and not at the last message.
        plat::SetPointerPosition(box.ClientToScreen({x, y}));
        box.Send(plat::kMsgMouseMove, 0, plat::PackPoint(x, y));
    }

    dlgtest::HookDialog dialog{600};
    TitleTipListBox* list = nullptr;
    ACheckListBox* checks = nullptr;
    TitleTipComboBox* combo = nullptr;
    // Pixel width of kLongName in the list's font.
    int32_t textWidth = 0;
};

TEST_F(TitleTipListBoxTest, TipShowsWhenTheTextIsLessThanFivePixelsNarrowerThanItsItem) {
    ASSERT_NE(list, nullptr);
    ASSERT_GT(textWidth, 0);
    struct Case {
        int32_t extra;
        bool tip;
    };
    // An item 5 pixels wider than its text still counts as fitting; at 4 the tip comes, as it does
    // at -10, where the text is cut. The last case leaves the tip showing for the checks below.
    for (const Case c : {Case{5, false}, Case{4, true}, Case{-10, true}}) {
        SetListWidth(*list, textWidth + c.extra);
        list->ShowTip(0);
        EXPECT_EQ(list->Tip().IsVisible(), c.tip) << c.extra;
    }
    // The tip lies over the item, grown by 2, 1, 6 and 2 pixels, with the item's text.
    const plat::Point origin = list->ClientToScreen({0, 0});
    // The right edge follows the text's width, not the narrower item's. The bottom at 18 is an
    // item height of 16 plus 2.
    EXPECT_EQ(list->Tip().ScreenRect(),
              (plat::Rect{origin.x - 2, origin.y - 1, origin.x + textWidth + 6, origin.y + 18}));
    EXPECT_EQ(list->Tip().text, kLongName);
    // Item 1 is "VCC", which fits, so asking for its tip takes away the one that item 0 had.
    list->ShowTip(1);
    EXPECT_FALSE(list->Tip().IsVisible());
}

TEST_F(TitleTipListBoxTest, TipStaysOnTheScreen) {
    SetListWidth(*list, 20);
    const plat::Rect box = dialog.ScreenRect();
    // Puts the dialog's left edge 40 pixels before the right edge of a screen 1280 wide, so the
    // tip would run past it.
    dialog.MoveToRect({1280 - 40, 0, 1280 - 40 + box.Width(), box.Height()});
    list->ShowTip(0);
    const plat::Rect right = list->Tip().ScreenRect();
    EXPECT_EQ(right.right, 1280);
    // The tip is pushed back whole, not cut: the width is still the text plus 2 pixels on the left
    // and 6 on the right.
    EXPECT_EQ(right.Width(), textWidth + 8);

    // Now the list starts left of the screen, and the tip is moved right to 0 at its full width.
    dialog.MoveToRect({-200, 0, -200 + box.Width(), box.Height()});
    list->ShowTip(0);
    EXPECT_EQ(list->Tip().ScreenRect().left, 0);
    EXPECT_EQ(list->Tip().ScreenRect().Width(), textWidth + 8);
}

TEST_F(TitleTipListBoxTest, MouseOverAClippedItemShowsTheTipAndHoldsTheCapture) {
    SetListWidth(*list, 30);
    // Rows are 16 pixels high, so y 5 is in item 0 and y 20, further down, in item 1.
    MoveMouse(*list, 10, 5);
    EXPECT_TRUE(list->Tip().IsVisible());
    EXPECT_EQ(plat::CaptureWindow(), list);

    // The same point again changes nothing.
    list->ShowTip(-1);
    // ShowTip(-1) hid the tip without the pointer moving. If a repeated point were handled afresh,
    // the tip would come straight back here.
    MoveMouse(*list, 10, 5);
    EXPECT_FALSE(list->Tip().IsVisible());

    MoveMouse(*list, 10, 6);
    EXPECT_TRUE(list->Tip().IsVisible());
    // Leaving the list, or an item that fits, hides it and gives the capture up.
    MoveMouse(*list, 100, 6);
    EXPECT_FALSE(list->Tip().IsVisible());
    EXPECT_EQ(plat::CaptureWindow(), nullptr);
    MoveMouse(*list, 10, 20);
    EXPECT_FALSE(list->Tip().IsVisible());
}

TEST_F(TitleTipListBoxTest, KeysButtonsLostFocusAndRestHideTheTip) {
    SetListWidth(*list, 30);
    // Each call needs a y not used just before, because a repeated point is ignored and the tip
    // would not return. The assertion leaves just the lambda, not the test.
    auto showTip = [&](int32_t y) {
        MoveMouse(*list, 10, y);
        ASSERT_TRUE(list->Tip().IsVisible());
    };
    showTip(1);
    list->Send(plat::kMsgKeyDown, 0x28);
    EXPECT_FALSE(list->Tip().IsVisible());

    showTip(2);
    const plat::Point at = list->ClientToScreen({10, 2});
    // The press goes in through the backend and reaches the list when the queue is pumped, so this
    // covers the delivered message, not a direct call.
    backend.MouseDown(plat::MouseButton::Left, at);
    plat::TheMessageQueue().Pump();
    EXPECT_FALSE(list->Tip().IsVisible());

    showTip(3);
    plat::SetFocus(checks);
    EXPECT_FALSE(list->Tip().IsVisible());

    // Inactive program: no tip at all.
    plat::SetFocus(nullptr);
    MoveMouse(*list, 10, 4);
    EXPECT_FALSE(list->Tip().IsVisible());

    plat::SetFocus(list);
    showTip(5);
    // The pointer is still where it was when the tip came up, so the tip goes once the rest time
    // has passed.
    plat::TheMessageQueue().AdvanceClock(TitleTip::kRestMs);
    EXPECT_FALSE(list->Tip().IsVisible());
    showTip(6);
    // Moves the pointer one pixel without telling the list. When the time runs out the position
    // differs from the remembered one, so the tip stays.
    plat::SetPointerPosition(list->ClientToScreen({11, 6}));
    plat::TheMessageQueue().AdvanceClock(TitleTip::kRestMs);
    EXPECT_TRUE(list->Tip().IsVisible());
}

TEST_F(TitleTipListBoxTest, CheckListTipStartsAfterTheCheckBox) {
    ASSERT_NE(checks, nullptr);
    SetListWidth(*checks, 40);
    // x 5 falls on the check box, which is as wide as an item is high, and brings no tip; x 20 is
    // past it, over the text.
    MoveMouse(*checks, 5, 5);
    EXPECT_FALSE(checks->Tip().IsVisible());
    MoveMouse(*checks, 20, 5);
    ASSERT_TRUE(checks->Tip().IsVisible());
    EXPECT_EQ(checks->CheckBoxWidth(), checks->ItemHeight());
    const plat::Point textStart = checks->ClientToScreen({checks->CheckBoxWidth(), 0});
    // The left edge sits exactly at the text start, without the 2 pixels a plain list adds, so the
    // tip leaves the check box uncovered. The right edge is at 7 instead of 6.
    EXPECT_EQ(
        checks->Tip().ScreenRect(),
        (plat::Rect{textStart.x, textStart.y - 1, textStart.x + textWidth + 7, textStart.y + 18}));
}

TEST_F(TitleTipListBoxTest, CheckListItemsPassThroughASelectionList) {
    checks->AddString("Top");
    checks->AddString("Bottom");
    checks->SetCheck(0, 1);
    // The states are now 1, 0 and 2. The selected count of 2 shows that the third state counts as
    // selected too.
    checks->SetCheck(2, 2);
    const std::unique_ptr<AStringSelectionList> taken = checks->GetSelection();
    ASSERT_EQ(taken->GetCount(), 3);
    EXPECT_EQ(taken->GetSelectedCount(), 2);

    checks->ResetContent();
    // Hands over a copy, so that taken stays intact for the comparison below.
    checks->SetSelection(AStringSelectionList(*taken));
    ASSERT_EQ(checks->Count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(checks->ItemText(i), taken->GetText(i));
        EXPECT_EQ(checks->GetCheck(i), taken->GetFlag(i));
    }
    // State 2 must come back as 2 and not shrink to a plain check.
    EXPECT_EQ(checks->GetCheck(2), 2);

    test::AssertRecorder rec;
    // Index 3 is one past the last item: the result is an empty string and one assertion, which
    // the recorder must already be in place to count.
    EXPECT_EQ(taken->GetText(3), "");
    EXPECT_EQ(rec.Count(), 1u);
    EXPECT_EQ(TitleTipListBox::Attach(dialog, 1602), nullptr);
}

TEST_F(TitleTipListBoxTest, ComboListGetsTipsOnlyOnceItHasDroppedDown) {
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->TipList(), nullptr);
    // A colour request of the closed list attaches nothing.
    combo->DropList()->RequestColour();
    EXPECT_EQ(combo->TipList(), nullptr);

    combo->DropDown();
    TitleTipListBox* tips = combo->TipList();
    ASSERT_NE(tips, nullptr);
    // The combo box hands out the tip list itself as its drop list, with both items still in it.
    EXPECT_EQ(combo->DropList(), tips);
    EXPECT_TRUE(tips->IsVisible());
    ASSERT_EQ(tips->Count(), 2);
    EXPECT_EQ(tips->ItemText(0), kLongName);
    combo->CloseUp();
    combo->DropDown();
    // Attaching happens once: closing and dropping again gives the same object, so a kept pointer
    // stays good.
    EXPECT_EQ(combo->TipList(), tips);
    // A click on item 1 both chooses "VCC" and closes the list.
    tips->Click(1);
    EXPECT_EQ(combo->Text(), "VCC");
    EXPECT_FALSE(tips->IsVisible());
    EXPECT_EQ(TitleTipComboBox::Attach(dialog, 1601), nullptr);
}

TEST_F(TitleTipListBoxTest, ClippedItemOfTheDroppedComboListShowsWholeInATip) {
    const int32_t fitting = MeasureControlText(*list, "VCC").width + 10;
    // Guards the set-up: an item at most 4 pixels wider than the long name counts as clipped,
    // while "VCC" keeps 10 pixels to spare.
    ASSERT_GE(textWidth + 4, fitting);
    const plat::Rect r = combo->GetRect();
    // The box is narrowed while closed, before the first drop.
    combo->SetRect({r.left, r.top, r.left + fitting, r.bottom});
    combo->DropDown();
    TitleTipListBox* tips = combo->TipList();
    ASSERT_NE(tips, nullptr);

    MoveMouse(*tips, 5, 5);
    ASSERT_TRUE(tips->Tip().IsVisible());
    EXPECT_EQ(tips->Tip().text, kLongName);
    const plat::Point origin = tips->ClientToScreen({0, 0});
    EXPECT_EQ(tips->Tip().ScreenRect(),
              (plat::Rect{origin.x - 2, origin.y - 1, origin.x + textWidth + 6, origin.y + 18}));
    MoveMouse(*tips, 5, 20);
    EXPECT_FALSE(tips->Tip().IsVisible());
}

}  // namespace
