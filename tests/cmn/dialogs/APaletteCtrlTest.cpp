// Colour palettes: cell rectangles, keys that move the current cell or scroll the owner's
// scroll bar, the mouse, colour editing through the picker and the standard colours, the
// modified flag, and painting.
#include "cmn/dialogs/APaletteCtrl.h"

#include <gtest/gtest.h>

#include <vector>

#include "cmn/dialogs/SolidColorPicker.h"
#include "cmn/view/AColor.h"
#include "platform/framework/ScrollBar.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Palettes of 144 by 26 pixels (8 by 2 cells of 18 by 13), 75 pixels wide (4 cells of 18.75)
// and a single cell; one of them without the tab-stop style.
const char* const kAPaletteCtrlTemplates = R"(
DIALOG 700 0 0 200 120
    CAPTION "Colours"
    STATIC 1701 4 4 96 16 TABSTOP
    STATIC 1702 4 30 50 10 TABSTOP
    STATIC 1703 4 50 10 10 TABSTOP
    STATIC 1704 4 70 96 16
    SCROLLBAR 1705 150 4 10 80 VERTICAL
    PUSHBUTTON 2 150 100 40 14 "Cancel"
END
)";

class RecordingPicker : public SolidColorPicker {
public:
    RecordingPicker() : previous_(SetSolidColorPicker(this)) {}
    ~RecordingPicker() override { SetSolidColorPicker(previous_); }
    plat::Colour Pick(plat::Colour initial, int32_t x, int32_t y, plat::Window*) override {
        asked.push_back({x, y});
        return answer.value_or(initial);
    }
    std::vector<plat::Point> asked;
    std::optional<plat::Colour> answer;

private:
    SolidColorPicker* previous_;
};

// Records the vertical scrolls the palette sends.
class ScrollDialog : public dlgtest::HookDialog {
public:
    using HookDialog::HookDialog;
    struct Scroll {
        int32_t code;
        int32_t position;
        plat::Window* bar;
        bool operator==(const Scroll&) const = default;
    };
    std::vector<Scroll> scrolls;

protected:
    bool OnDialogVScroll(int32_t code, int32_t position, plat::Window* bar) override {
        scrolls.push_back({code, position, bar});
        return true;
    }
};

class APaletteCtrlTest : public dlgtest::DialogTest {
protected:
    APaletteCtrlTest() : DialogTest(kAPaletteCtrlTemplates) {
        dialog.SetCentred(false);
        EXPECT_TRUE(dialog.CreateModeless(false));
        for (int32_t i = 0; i < 16; ++i) {
            colours.push_back(AColor::StandardColor(i));
        }
        EXPECT_TRUE(wide.AttachToDialog(colours.data(), 1701, &dialog));
    }

    bool Key(APaletteCtrl& palette, int32_t key) {
        return palette.PreTranslateMessage(plat::Message{
            palette.GetWindow()->Id(), plat::kMsgKeyDown, static_cast<uint64_t>(key), 0, {}});
    }
    plat::Point ScreenOf(APaletteCtrl& palette, int32_t x, int32_t y) {
        return palette.GetWindow()->ClientToScreen({x, y});
    }

    ScrollDialog dialog{700};
    std::vector<plat::Colour> colours;
    APaletteCtrl wide{8, 2, 0, 1705};
    RecordingPicker picker;
};

TEST_F(APaletteCtrlTest, CellsTileThePaletteWithRoundedEdges) {
    EXPECT_EQ(wide.CellRect(1, 7), (plat::Rect{126, 13, 144, 26}));
    EXPECT_EQ(wide.CellRectOfIndex(9), (plat::Rect{18, 13, 36, 26}));
    APaletteCtrl narrow(4, 1, 0, 0);
    ASSERT_TRUE(narrow.AttachToDialog(colours.data(), 1702, &dialog));
    const int32_t lefts[] = {0, 19, 38, 56};
    const int32_t rights[] = {19, 38, 56, 75};
    for (int32_t cell = 0; cell < 4; ++cell) {
        EXPECT_EQ(narrow.CellRectOfIndex(cell).left, lefts[cell]);
        EXPECT_EQ(narrow.CellRectOfIndex(cell).right, rights[cell]);
    }
    test::AssertRecorder rec;
    EXPECT_EQ(narrow.CellRectOfIndex(4), narrow.CellRectOfIndex(0));
    narrow.SetCurrent(-1);
    EXPECT_EQ(narrow.GetCurrent(), 0);
    EXPECT_EQ(rec.Count(), 2u);
}

TEST_F(APaletteCtrlTest, ArrowsMoveWithinTheGridAndScrollPastIt) {
    auto* bar = dialog.GetControlAs<plat::ScrollBar>(1705);
    bar->SetPosition(7);
    // Left in the first column and right in the last do nothing, but are taken.
    EXPECT_TRUE(Key(wide, plat::kKeyLeft));
    EXPECT_EQ(wide.GetCurrent(), 0);
    wide.SetCurrent(7);
    EXPECT_TRUE(Key(wide, plat::kKeyRight));
    EXPECT_EQ(wide.GetCurrent(), 7);
    EXPECT_TRUE(Key(wide, plat::kKeyDown));
    EXPECT_EQ(wide.GetCurrent(), 15);
    EXPECT_TRUE(Key(wide, plat::kKeyLeft));
    EXPECT_EQ(wide.GetCurrent(), 14);
    EXPECT_TRUE(dialog.scrolls.empty());

    // Past the last row, past the first, and the paging keys scroll the owner's bar.
    EXPECT_TRUE(Key(wide, plat::kKeyDown));
    wide.SetCurrent(2);
    EXPECT_TRUE(Key(wide, plat::kKeyUp));
    EXPECT_TRUE(Key(wide, plat::kKeyPageUp));
    EXPECT_TRUE(Key(wide, plat::kKeyPageDown));
    EXPECT_TRUE(Key(wide, plat::kKeyHome));
    EXPECT_TRUE(Key(wide, plat::kKeyEnd));
    using S = ScrollDialog::Scroll;
    EXPECT_EQ(dialog.scrolls, (std::vector<S>{{plat::kScrollLineDown, 7, bar},
                                              {plat::kScrollLineUp, 7, bar},
                                              {plat::kScrollPageUp, 7, bar},
                                              {plat::kScrollPageDown, 7, bar},
                                              {plat::kScrollTop, 7, bar},
                                              {plat::kScrollBottom, 7, bar}}));
    EXPECT_FALSE(Key(wide, 'A'));

    // Without a scroll bar those keys are not taken.
    APaletteCtrl plain(4, 1, 0, 0);
    ASSERT_TRUE(plain.AttachToDialog(colours.data(), 1702, &dialog));
    EXPECT_FALSE(Key(plain, plat::kKeyUp));
    EXPECT_FALSE(Key(plain, plat::kKeyPageDown));
    EXPECT_TRUE(Key(plain, plat::kKeyRight));
    EXPECT_EQ(plain.GetCurrent(), 1);
}

TEST_F(APaletteCtrlTest, KeysReachTheFocusedPaletteBeforeTheDialog) {
    plat::SetFocus(wide.GetWindow());
    backend.KeyDown(plat::kKeyRight);
    backend.KeyDown(plat::kKeySpace);
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(wide.GetCurrent(), 1);
    const plat::Rect cell = wide.CellRectOfIndex(1);
    EXPECT_EQ(picker.asked, std::vector<plat::Point>{ScreenOf(wide, cell.right, cell.top)});
    EXPECT_TRUE(dialog.IsShown());
}

TEST_F(APaletteCtrlTest, MouseChoosesAndEditsCells) {
    backend.MouseDown(plat::MouseButton::Left, ScreenOf(wide, 40, 20));
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(wide.GetCurrent(), 8 + 2);
    EXPECT_EQ(plat::FocusWindow(), wide.GetWindow());

    // A right press released on the current cell edits it, released elsewhere not.
    picker.answer = 0x123456;
    backend.MouseDown(plat::MouseButton::Right, ScreenOf(wide, 5, 5));
    backend.MouseUp(plat::MouseButton::Right, ScreenOf(wide, 100, 20));
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(wide.GetCurrent(), 0);
    EXPECT_TRUE(picker.asked.empty());
    backend.MouseDown(plat::MouseButton::Right, ScreenOf(wide, 5, 5));
    backend.MouseUp(plat::MouseButton::Right, ScreenOf(wide, 6, 6));
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(picker.asked.size(), 1u);
    EXPECT_EQ(plat::CaptureWindow(), nullptr);
    std::vector<plat::Colour> now(16);
    wide.GetColors(now.data());
    EXPECT_EQ(now[0], 0x123456u);
    EXPECT_TRUE(wide.modified);
}

TEST_F(APaletteCtrlTest, SingleCellKeepsItsCellAndStillEdits) {
    APaletteCtrl single(false);
    ASSERT_TRUE(single.AttachToDialog(colours.data(), 1703, &dialog));
    backend.MouseDown(plat::MouseButton::Left, ScreenOf(single, 3, 3));
    backend.DoubleClick(ScreenOf(single, 3, 3));
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(single.GetCurrent(), 0);
    EXPECT_EQ(picker.asked.size(), 1u);
}

TEST_F(APaletteCtrlTest, PaletteWithoutTabStopIgnoresTheMouseAndRefusesTheFocus) {
    APaletteCtrl still(8, 2, 0, 0);
    ASSERT_TRUE(still.AttachToDialog(colours.data(), 1704, &dialog));
    plat::SetFocus(wide.GetWindow());
    backend.MouseDown(plat::MouseButton::Left, ScreenOf(still, 40, 20));
    backend.DoubleClick(ScreenOf(still, 40, 20));
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(still.GetCurrent(), 0);
    EXPECT_TRUE(picker.asked.empty());
    plat::SetFocus(still.GetWindow());
    EXPECT_EQ(plat::FocusWindow(), wide.GetWindow());
}

TEST_F(APaletteCtrlTest, ModifiedFlagFollowsRealChangesAndStandardColoursStep) {
    wide.SetColor(3, colours[3]);
    EXPECT_FALSE(wide.modified);
    // The picker's answer equal to the colour changes nothing either.
    wide.SetCurrent(3);
    wide.EditCurrentColor();
    EXPECT_FALSE(wide.modified);

    EXPECT_TRUE(Key(wide, plat::kKeyAdd));
    std::vector<plat::Colour> now(16);
    wide.GetColors(now.data());
    AColor expected(colours[3]);
    expected.NextStandardColor();
    EXPECT_EQ(now[3], expected.value);
    EXPECT_TRUE(wide.modified);
    EXPECT_TRUE(Key(wide, 0x2D));
    wide.GetColors(now.data());
    EXPECT_EQ(now[3], colours[3]);
}

TEST_F(APaletteCtrlTest, PaintingFillsEveryCellWithItsColour) {
    surfaces.dc.Clear();
    wide.Redraw();
    std::vector<std::string> fills;
    const std::vector<std::string>& lines = surfaces.dc.Lines();
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].find("patcopy") != std::string::npos) {
            fills.push_back(lines[i - 1]);
        }
    }
    ASSERT_EQ(fills.size(), 16u);
    EXPECT_EQ(fills[1], "SetBrush solid 0x000080");
    EXPECT_EQ(fills[15], "SetBrush solid 0xffffff");
}

}  // namespace
