// The board options sheet on a small board: the page's checks of its texts, and what Apply
// writes back into the board (swells, work area) and into a macro being recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/options/GeneralOptionsPage.h"
#include "Pcb/options/PcbOptionsSheet.h"
#include "cmn/shell/WinUtil.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/support/MacroLineShell.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

class BoardOptionsSheetTest : public testing::Test {
protected:
    // Runs the sheet with the script on its page; the script answers whether to press OK.
    int32_t Run(const std::function<bool(PcbOptionsSheet&, GeneralOptionsPage&)>& script) {
        dialogs.On(PcbOptionsSheet::kTemplateId, [&script](plat::Dialog& dialog) {
            auto& sheet = dynamic_cast<PcbOptionsSheet&>(dialog);
            auto* page = dynamic_cast<GeneralOptionsPage*>(sheet.GetCurrentPage());
            ASSERT_NE(page, nullptr);
            dialog.Click(script(sheet, *page) ? 1 : 2);
        });
        PcbOptionsSheet sheet;
        const int32_t result = sheet.RunModal();
        if (ADialog::IsConfirmed(result)) {
            EXPECT_TRUE(sheet.Apply());
        }
        return result;
    }

    boardtest::Board board;
    test::ScriptedDialogs dialogs;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(BoardOptionsSheetTest, TheAutoPanShareAndTheZoomFactorAreChecked) {
    struct Case {
        const char* pan;
        const char* zoom;
        uint32_t message;  // 0: accepted
    };
    const Case cases[] = {
        {"100", "1.5", 0},
        {"0", "1.01", 0},
        {"101", "1.5", GeneralOptionsPage::kMsgNotPercentage},
        {"-1", "1.5", GeneralOptionsPage::kMsgNotPercentage},
        {"abc", "1.5", GeneralOptionsPage::kMsgNotInteger},
        {"12x", "1.5", GeneralOptionsPage::kMsgNotInteger},
        {"50", "1", GeneralOptionsPage::kMsgBadZoomFactor},
        {"50", "zoom", GeneralOptionsPage::kMsgBadZoomFactor},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        bool left = false;
        int32_t pan = -1;
        Run([&](PcbOptionsSheet& sheet, GeneralOptionsPage& page) {
            page.SetItemText(GeneralOptionsPage::kAutoPan, c.pan);
            page.SetItemText(GeneralOptionsPage::kZoomFactor, c.zoom);
            left = page.OnLeavePage();
            pan = sheet.Working().m_nOption7366;
            return false;
        });
        EXPECT_EQ(left, c.message == 0) << c.pan << " " << c.zoom;
        ASSERT_EQ(boxes.Count(), c.message == 0 ? 0u : 1u) << c.pan << " " << c.zoom;
        if (c.message != 0) {
            EXPECT_NE(boxes.Last().text.find(LoadResString(c.message)), std::string::npos)
                << boxes.Last().text;
        } else {
            EXPECT_EQ(pan, std::stoi(c.pan));
        }
    }
}

TEST_F(BoardOptionsSheetTest, ApplyWritesSwellsAndTheWorkAreaAndRecordsTheMacro) {
    test::MacroLineShell macro;
    const int32_t width = board.design.workspaceWidth;
    const int32_t height = board.design.workspaceHeight;
    ASSERT_FALSE(board.design.IsModified());
    Run([&](PcbOptionsSheet& sheet, GeneralOptionsPage&) {
        sheet.maskSwell = boardtest::Mil(4);
        sheet.workWidth = width / 2;
        sheet.workHeight = height / 2;
        return true;
    });
    EXPECT_EQ(board.design.solderMaskSwell, boardtest::Mil(4));
    EXPECT_EQ(board.design.workspaceWidth, width / 2);
    const AppRect& area = board.Layers().GetWorkspace();
    EXPECT_EQ(area.right - area.left, width / 2);
    EXPECT_EQ(area.top - area.bottom, height / 2);
    EXPECT_TRUE(board.design.IsModified());
    ASSERT_EQ(macro.lines.size(), 1u);
    EXPECT_EQ(macro.lines[0].rfind("BoardOptions ", 0), 0u) << macro.lines[0];
    const std::string swell =
        "SolderMaskSwell=" + UnitsToCString(boardtest::Mil(4), kUnitApp, true);
    EXPECT_NE(macro.lines[0].find(swell), std::string::npos)
        << macro.lines[0];
}

TEST_F(BoardOptionsSheetTest, CancelChangesNothing) {
    const int32_t swell = board.design.planeSwell;
    EXPECT_FALSE(ADialog::IsConfirmed(Run([](PcbOptionsSheet& sheet, GeneralOptionsPage&) {
        sheet.planeSwell += 100;
        return false;
    })));
    EXPECT_EQ(board.design.planeSwell, swell);
    EXPECT_FALSE(board.design.IsModified());
}

}  // namespace
