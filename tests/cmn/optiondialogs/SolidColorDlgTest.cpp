// The colour cell popup: its start cell, the arrow keys that wrap round the twenty cells,
// Space, Esc and the mouse, and the picker that the palettes call.
#include "cmn/optiondialogs/SolidColorDlg.h"

#include <gtest/gtest.h>

#include "platform/framework/Message.h"
#include "tests/cmn/fixtures/DialogFixture.h"

namespace {

constexpr uint32_t kKeyLeft = 0x25;
constexpr uint32_t kKeyUp = 0x26;
constexpr uint32_t kKeyRight = 0x27;
constexpr uint32_t kKeyDown = 0x28;
constexpr uint32_t kKeySpace = 0x20;

class SolidColorDlgTest : public dlgtest::DialogTest {
protected:
    SolidColorDlgTest() : DialogTest(dlgtest::ShippedResources()) {}

    // The colour a run ends with after the keys, starting from the colour.
    plat::Colour AfterKeys(plat::Colour start, std::initializer_list<uint32_t> keys) {
        OnRun<SolidColorDlg>(SolidColorDlg::kTemplateId, [keys](SolidColorDlg& dialog) {
            for (uint32_t key : keys) {
                EXPECT_TRUE(dialog.OnKey(key)) << key;
            }
            dialog.OnKey(kKeySpace);
        });
        SolidColorDlgPicker picker;
        return picker.Pick(start, 0, 0, nullptr);
    }
    static plat::Colour Cell(int32_t index) { return SolidColorDlg::kCells[index].colour; }
};

TEST_F(SolidColorDlgTest, ArrowsWrapRoundTheCells) {
    struct Case {
        int32_t start;
        std::initializer_list<uint32_t> keys;
        int32_t end;
    };
    const Case cases[] = {
        {0, {kKeyLeft}, 19},  {19, {kKeyRight}, 0}, {1, {kKeyUp}, 17},
        {17, {kKeyDown}, 1},  {5, {kKeyDown, kKeyDown, kKeyRight}, 14},
        {7, {}, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AfterKeys(Cell(c.start), c.keys), Cell(c.end)) << c.start;
    }
    // A colour of no cell starts on the first cell, and Space alone keeps that colour.
    EXPECT_EQ(AfterKeys(0x123456, {kKeyRight}), Cell(1));
    EXPECT_EQ(AfterKeys(0x123456, {}), 0x123456u);
    EXPECT_EQ(SolidColorDlg::CellIndex(0x123456), 0);
}

TEST_F(SolidColorDlgTest, EscKeepsTheGivenColourAndAClickTakesTheCellUnderTheMouse) {
    OnRun<SolidColorDlg>(SolidColorDlg::kTemplateId, [](SolidColorDlg& dialog) {
        dialog.OnKey(kKeyRight);
        EXPECT_EQ(dialog.GetCurrentColor(), Cell(3));
        dialog.Click(2);
    });
    SolidColorDlgPicker picker;
    EXPECT_EQ(picker.Pick(Cell(2), 0, 0, nullptr), Cell(2));

    OnRun<SolidColorDlg>(SolidColorDlg::kTemplateId, [](SolidColorDlg& dialog) {
        const plat::Rect cell = dialog.GetControl(SolidColorDlg::kCells[9].controlId)->GetRect();
        const int64_t at = plat::PackPoint(cell.left + 1, cell.top + 1);
        dialog.Send(plat::kMsgMouseMove, 0, at);
        EXPECT_EQ(dialog.GetCurrentColor(), Cell(9));
        dialog.Send(plat::kMsgLeftDown, 0, at);
    });
    EXPECT_EQ(picker.Pick(Cell(0), 0, 0, nullptr), Cell(9));

    // A popup the framework ended without a choice keeps the colour.
    OnRun<SolidColorDlg>(SolidColorDlg::kTemplateId, [](SolidColorDlg& dialog) {
        dialog.OnKey(kKeyDown);
    });
    EXPECT_EQ(picker.Pick(Cell(4), 0, 0, nullptr), Cell(4));
}

TEST_F(SolidColorDlgTest, ThePopupOpensAtTheGivenCorner) {
    plat::Rect placed;
    OnRun<SolidColorDlg>(SolidColorDlg::kTemplateId, [&placed](SolidColorDlg& dialog) {
        dialog.GetDialogRect(placed);
        dialog.Click(2);
    });
    SolidColorDlgPicker picker;
    picker.Pick(Cell(0), 300, 200, nullptr);
    EXPECT_EQ(placed.left, 300);
    EXPECT_EQ(placed.top, 200);
}

}  // namespace
