// The display options sheet on a small board: the colour page's rows under the scroll bar,
// its defaults, the print manager kept apart, and the miscellaneous page's marker sizes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Pcb/options/OptionsDisplayPropertySheet.h"
#include "Pcb/options/OptionsGenPage.h"
#include "Pcb/options/OptionsMiscPage.h"
#include "cmn/database/Locator.h"
#include "cmn/optiondialogs/APropertySheet.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "cmn/view/PcbPrintDisplayMgr.h"
#include "platform/framework/Message.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// Runs the display options sheet modally against a screen and a print display manager that the
// fixture owns and installs in the two global pointers. A test hands Run a script, Run registers
// it with the scripted dialogs and opens the sheet, and the script works the pages before OK or
// Cancel ends the modal loop. The test then compares the managers, the board's marker sizes and
// the message boxes with what was chosen. Entries are first painted in the marker colour, so one
// that was left alone can be told from one reset to its default.
constexpr plat::Colour kMarked = 0x123456;

class DisplayOptionsTest : public testing::Test {
protected:
    // The old pointers are saved in the initialiser list, before the body overwrites the globals.
    // The last active page is shared by all sheets, so it is reset here and again in the
    // destructor; otherwise a test that switches pages could affect the next one.
    DisplayOptionsTest() : previousScreen_(TheDisplayMgr), previousPrint_(ThePrintDisplayMgr) {
        TheDisplayMgr = &screen;
        ThePrintDisplayMgr = &print;
        APropertySheet::ResetLastActivePage();
    }
    // The body runs before the members are destroyed, so the globals stop pointing at screen and
    // print while both still exist.
    ~DisplayOptionsTest() override {
        TheDisplayMgr = previousScreen_;
        ThePrintDisplayMgr = previousPrint_;
        APropertySheet::ResetLastActivePage();
    }
    // Runs the sheet with the script; the script answers whether to press OK.
    void Run(const std::function<bool(OptionsDisplayPropertySheet&)>& script) {
        // The handler holds the script by reference, which is sound because RunModal returns
        // before Run does. The cast to a reference throws if some other dialog arrives under this
        // id.
        dialogs.On(0, [&script](plat::Dialog& dialog) {
            auto& sheet = dynamic_cast<OptionsDisplayPropertySheet&>(dialog);
            const bool ok = script(sheet);
            // A script may press OK itself, as TypeGlueSize does. If that closed the sheet, there
            // is nothing left to click; if OK was refused, the click here still ends the loop so
            // that RunModal can return.
            if (dialog.IsRunningModal()) {
                dialog.Click(ok ? plat::kIdOk : plat::kIdCancel);
            }
        });
        OptionsDisplayPropertySheet sheet("Display");
        sheet.RunModal();
    }
    static void Scroll(OptionsGenPage& page, int32_t code, int32_t position = 0) {
        page.Scroll(code, position);
    }

    boardtest::Board board;
    PcbDisplayMgr screen;
    PcbPrintDisplayMgr print;
    test::ScriptedDialogs dialogs;
    test::ScriptedMessageBoxes boxes;

private:
    DisplayMgr* previousScreen_;
    DisplayMgr* previousPrint_;
};

TEST_F(DisplayOptionsTest, PagesOfNineRowsStayWithinLayersOneTo999) {
    Run([](OptionsDisplayPropertySheet& sheet) {
        OptionsGenPage& page = sheet.ColourPage();
        EXPECT_EQ(page.FirstVisibleLayer(), 1);
        // Nine rows must end at layer 999, so the first row can be at most 991 (991 + 8 = 999). A
        // page down from 985 would give 994 and is held at 991.
        Scroll(page, plat::kScrollThumbPosition, 985);
        Scroll(page, plat::kScrollPageDown);
        EXPECT_EQ(page.FirstVisibleLayer(), 991);
        // A page up from 5 would give -4 and stops at 1; a line up from 1 and a thumb dragged to 0
        // stop there too.
        Scroll(page, plat::kScrollThumbPosition, 5);
        Scroll(page, plat::kScrollPageUp);
        EXPECT_EQ(page.FirstVisibleLayer(), 1);
        Scroll(page, plat::kScrollLineUp);
        EXPECT_EQ(page.FirstVisibleLayer(), 1);
        Scroll(page, plat::kScrollThumbTrack, 0);
        EXPECT_EQ(page.FirstVisibleLayer(), 1);
        return false;
    });
    EXPECT_EQ(OptionsGenPage::RowLabel(1), "Top");
    EXPECT_EQ(OptionsGenPage::RowLabel(70), "(Layer70)");
    EXPECT_EQ(OptionsGenPage::RowLabel(123), "(Layer123)");
    // With no current context, the label still comes out, with the number padded to two digits.
    test::ScopedCurrentContext none{nullptr, nullptr, nullptr};
    EXPECT_EQ(OptionsGenPage::RowLabel(7), "(Layer07)");
}

TEST_F(DisplayOptionsTest, DefaultsReachOnlyTheVisibleRowsAndOnlyAtOk) {
    const PcbDisplayMgr defaults;
    for (bool ok : {false, true}) {
        // Both passes mark the entries afresh, so the OK pass does not rely on what the cancelled
        // one left.
        screen.SetLayerColor(3, kMarked, 1);
        screen.SetLayerColor(20, kMarked, 1);
        screen.SetColorEntry(DisplayMgr::kBackgroundEntry, kMarked);
        Run([ok](OptionsDisplayPropertySheet& sheet) {
            sheet.ColourPage().OnDefaults();
            return ok;
        });
        EXPECT_EQ(screen.GetLayerColor(3, 1), ok ? defaults.GetLayerColor(3, 1) : kMarked) << ok;
        // Layer 20 lies below the nine rows that show from layer 1, so even OK leaves its mark,
        // while layer 3 and the background entry return to their defaults.
        EXPECT_EQ(screen.GetLayerColor(20, 1), kMarked) << ok;
        EXPECT_EQ(screen.GetColorEntry(DisplayMgr::kBackgroundEntry),
                  ok ? defaults.GetColorEntry(DisplayMgr::kBackgroundEntry) : kMarked)
            << ok;
    }
}

TEST_F(DisplayOptionsTest, ThePrintColourPageLeavesTheScreenAlone) {
    screen.SetLayerColor(2, kMarked, 0);
    print.SetLayerColor(2, kMarked, 0);
    // Declared before the sheet that refers to it, so the page is destroyed after the sheet.
    OptionsGenPage page(true);
    APropertySheet sheet("Print colours");
    sheet.AddPage(&page);
    dialogs.On(0, [&page](plat::Dialog& dialog) {
        page.OnDefaults();
        dialog.Click(plat::kIdOk);
    });
    sheet.RunModal();
    EXPECT_EQ(print.GetLayerColor(2, 0), PcbPrintDisplayMgr().GetLayerColor(2, 0));
    EXPECT_EQ(screen.GetLayerColor(2, 0), kMarked);
}

// The glue size typed on the miscellaneous page, then OK: whether the sheet closed, and the
// message it gave.
class MarkerSizesTest : public DisplayOptionsTest {
protected:
    std::pair<bool, size_t> TypeGlueSize(const std::string& text) {
        // Forgets boxes from earlier calls, so the count returned belongs to this attempt alone.
        boxes.Clear();
        bool closed = false;
        Run([&](OptionsDisplayPropertySheet& sheet) {
            EXPECT_TRUE(sheet.SetActivePage(1));
            sheet.MiscPage().SetItemText(OptionsMiscPage::kSizes[OptionsMiscPage::kGlue].edit,
                                         text.c_str());
            sheet.Click(plat::kIdOk);
            // Read straight after the click, before Run cancels a sheet that stayed open; later it
            // would be closed in either case.
            closed = !sheet.IsRunningModal();
            return false;
        });
        return {closed, boxes.Count()};
    }
};

TEST_F(MarkerSizesTest, SizesFrom2540To1000000UnitsAreTaken) {
    struct Case {
        const char* typed;
        bool taken;
    };
    // The values sit on both sides of each limit, and both limits are themselves accepted. A
    // refusal gives exactly one message and keeps the sheet open.
    for (const Case c : {Case{"2539app", false}, Case{"2540app", true}, Case{"1000000app", true},
                         Case{"1000001app", false}}) {
        const auto [closed, messages] = TypeGlueSize(c.typed);
        EXPECT_EQ(closed, c.taken) << c.typed;
        EXPECT_EQ(messages, c.taken ? 0u : 1u) << c.typed;
    }
    // The last case was refused, so the size is still the one taken by the third.
    EXPECT_EQ(board.design.gluePointSize, 1000000);
}

TEST_F(MarkerSizesTest, AGlueSizeThatPushesAPointOutIsRefusedAndTheScreenSizeReachesPrint) {
    const AppRect& area = board.Layers().GetWorkspace();
    // The point lies 10 mil inside the left edge and midway up, so only that edge can matter. Half
    // of a 30 mil marker is 15 mil and crosses it; half of a 10 mil one is 5 mil and fits.
    auto* glue = new test::MarkObj({area.left + boardtest::Mil(10), (area.bottom + area.top) / 2},
                                   51, ObjKind::kGluePoint);
    ASSERT_TRUE(board.Layers().GetLayer(0)->GetLocator()->Insert(glue));
    const int32_t before = board.design.gluePointSize;
    const int32_t infoPrint = board.design.infoPointPrintSize;
    EXPECT_EQ(TypeGlueSize("30mil"), std::pair(false, size_t{1}));
    EXPECT_NE(boxes.Last().text.find("glue point"), std::string::npos) << boxes.Last().text;
    EXPECT_EQ(board.design.gluePointSize, before);

    EXPECT_EQ(TypeGlueSize("10mil"), std::pair(true, size_t{0}));
    EXPECT_EQ(board.design.gluePointSize, boardtest::Mil(10));
    EXPECT_EQ(board.design.gluePointPrintSize, boardtest::Mil(10));
    // Only the glue size was edited, so the print size of the info points must not follow.
    EXPECT_EQ(board.design.infoPointPrintSize, infoPrint);
}

}  // namespace
