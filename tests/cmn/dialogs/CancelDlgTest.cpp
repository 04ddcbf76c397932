// Cancel dialogs on the program's own templates: progress shown while a long operation polls,
// a press on Cancel that reaches the operation, dialogs that cannot be cancelled, the
// percentage and when the bar is redrawn, and the playback hold.
#include "cmn/dialogs/CancelDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "cmn/dialogs/DialogHold.h"
#include "cmn/dialogs/PercentCancelDlg.h"
#include "cmn/shell/WinUtil.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

// The shared resource text of the programs, with a string of the test's own.
std::string SharedResources() {
    // Only 64000 is added here. The status text test relies on 64001 having no string.
    return dlgtest::ShippedResources() + "STRINGTABLE\n    64000 \"Reading the nets\"\nEND\n";
}

class CancelDlgTest : public dlgtest::DialogTest {
protected:
    CancelDlgTest() : DialogTest(SharedResources()) {}

    // A press of the button, as the user makes it.
    void Press(const plat::Dialog& dialog, uint32_t id) {
        // The press is made in screen coordinates through the backend, so it takes the user's
        // route to the button instead of being sent to the dialog as a command.
        const plat::Rect r = dialog.GetControl(id)->ScreenRect();
        const plat::Point centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        backend.MouseDown(plat::MouseButton::Left, centre);
        backend.MouseUp(plat::MouseButton::Left, centre);
    }
    // The percentages the bar was painted with, one entry per painting (each sets the font).
    std::vector<std::string> BarTexts() const {
        // A painting writes its text more than once, in different colours, so only the first
        // TextOut after each SetFont counts. Entries keep the quotes of the log line, which is why
        // the expected values contain escaped quotes.
        std::vector<std::string> texts;
        bool painting = false;
        for (const std::string& line : surfaces.dc.Lines()) {
            if (line.rfind("SetFont", 0) == 0) {
                painting = true;
            } else if (painting && line.rfind("TextOut", 0) == 0) {
                texts.push_back(line.substr(line.find('"')));
                painting = false;
            }
        }
        return texts;
    }
};

TEST_F(CancelDlgTest, LongOperationShowsProgressUntilTheUserPressesCancel) {
    PercentCancelDlg dialog(&main, "Printing", "Starting", 0, 200, true, true);
    ASSERT_TRUE(dialog.IsShown());
    EXPECT_FALSE(main.IsEnabled());
    EXPECT_EQ(dialog.Text(), "Printing");
    EXPECT_EQ(dialog.GetItemText(CancelDlg::kStatusId), "Starting");

    // Stays at -1 if the loop runs to its end without a cancel.
    int32_t stoppedAt = -1;
    for (int32_t position = 0; position < 200; ++position) {
        dialog.SetProgress(("Page " + std::to_string(position)).c_str(), position);
        if (position == 60) {
            EXPECT_EQ(dialog.GetItemText(CancelDlg::kStatusId), "Page 60");
            // The press comes in the middle of the operation, and the same pass of the loop has to
            // notice it: the poll below follows at once, and the loop must stop at 60, not 61.
            Press(dialog, plat::kIdCancel);
        }
        // This answers true on each pass, before the press as well as after it. It is called for
        // the poll; whether the user has cancelled is told by Cancelled.
        EXPECT_TRUE(dialog.IsCancelled());
        if (dialog.Cancelled()) {
            stoppedAt = position;
            break;
        }
    }
    EXPECT_EQ(stoppedAt, 60);
    // The cancel has already taken the window down and enabled the parent, while the object lives
    // on and can still be asked for its percentage.
    EXPECT_FALSE(dialog.Exists());
    EXPECT_TRUE(main.IsEnabled());
    // Every whole percent was painted once, white over the filled part and blue beside it.
    const std::vector<std::string> bars = BarTexts();
    // Positions 0 to 60 of 200 give 0 to 30 percent, two positions to each percent. The dialog
    // starts at 0 percent, so the first painting comes at position 2 with 1 percent, and 30
    // paintings follow in all.
    ASSERT_EQ(bars.size(), 30u);
    EXPECT_EQ(bars.front(), "\"  1%\"");
    EXPECT_EQ(bars.back(), "\" 30%\"");
    EXPECT_EQ(dialog.ShownPercentage(), 30);
    // Polling after the cancel and more reports are harmless.
    dialog.SetStatusText("Page 61");
    EXPECT_TRUE(dialog.IsCancelled());
}

TEST_F(CancelDlgTest, DialogWithoutCancellingHasNoCancelButtonAndIgnoresOkAndCancel) {
    CancelDlg dialog(&main, "Reading", "Nets", true, false);
    ASSERT_TRUE(dialog.Exists());
    // The button is hidden, not missing, so its control can still be looked up.
    EXPECT_FALSE(dialog.GetControl(plat::kIdCancel)->IsShown());
    // Escape comes as a key and OK as a command, so both routes are tried. The dialog must stay up
    // and the parent stay disabled.
    backend.KeyDown(plat::kKeyEscape);
    dialog.Send(plat::kMsgCommand, plat::PackCommand(plat::kIdOk));
    EXPECT_TRUE(dialog.IsCancelled());
    EXPECT_FALSE(dialog.Cancelled());
    EXPECT_TRUE(dialog.Exists());
    EXPECT_FALSE(main.IsEnabled());
}

TEST_F(CancelDlgTest, EnterAndOkCancelLikeTheCancelButton) {
    // Each round has a dialog of its own, because a cancelled one has lost its window.
    for (const bool byKey : {true, false}) {
        CancelDlg dialog(&main, "Reading", "Nets", true, true);
        if (byKey) {
            backend.KeyDown(plat::kKeyEnter);
        } else {
            dialog.Send(plat::kMsgCommand, plat::PackCommand(plat::kIdOk));
        }
        // Polled as an operation would do after input. The answer is dropped, since it is true
        // with or without a cancel.
        dialog.IsCancelled();
        EXPECT_TRUE(dialog.Cancelled()) << byKey;
        EXPECT_TRUE(main.IsEnabled());
    }
}

TEST_F(CancelDlgTest, StatusTextsFromResourceStringsAndDeletionEnablesTheParent) {
    {
        auto dialog = std::make_unique<CancelDlg>(&main, "Reading", "", true, true);
        dialog->SetStatusTextId(64000);
        EXPECT_EQ(dialog->GetItemText(CancelDlg::kStatusId), "Reading the nets");
        // Starts after the valid string has been set, so the count of 2 belongs to the null text
        // and to the id without a string, one assert each.
        test::AssertRecorder rec;
        dialog->SetStatusText(nullptr);
        dialog->SetStatusTextId(64001);
        EXPECT_EQ(rec.Count(), 2u);
        EXPECT_FALSE(main.IsEnabled());
    }
    // This dialog was never cancelled, so it is its deletion that enables the parent.
    EXPECT_TRUE(main.IsEnabled());

    // A dialog without a parent, made and deleted at once, accounts for the two asserts counted
    // below.
    test::AssertRecorder rec;
    { CancelDlg orphan(nullptr, "Reading", "", false, true); }
    EXPECT_EQ(rec.Count(), 2u);
}

TEST_F(CancelDlgTest, PercentageOfPositionAndRange) {
    struct Case {
        int32_t position;
        int32_t range;
        int32_t percent;
    };
    // Fractions are cut off: 199 of 200 is 99.5 and gives 99. Results are held between 0 and 100,
    // so 150 of 100 gives 100 and -20 gives 0. An empty range counts as complete. INT32_MAX checks
    // that multiplying by 100 does not overflow.
    const Case cases[] = {{0, 200, 0},    {1, 200, 0},         {2, 200, 1},
                          {199, 200, 99}, {150, 100, 100},     {5, 0, 100},
                          {-20, 100, 0},  {INT32_MAX, 1, 100}, {1, 3, 33}};
    for (const Case& c : cases) {
        PercentCancelDlg dialog(&main, "Working", "", c.position, c.range, false, true);
        EXPECT_EQ(dialog.Percentage(), c.percent) << c.position << "/" << c.range;
    }
}

TEST_F(CancelDlgTest, EmptyRangeShowsAFullBarOnlyWhenPainted) {
    PercentCancelDlg dialog(&main, "Working", "", 0, 0, true, true);
    // With a range of 0 the percentage is 100 before and after, so the new position gives no
    // reason to paint. Only the paint message brings out the bar.
    dialog.SetPosition(5);
    EXPECT_TRUE(BarTexts().empty());
    dialog.Send(plat::kMsgPaint);
    EXPECT_EQ(BarTexts(), std::vector<std::string>{"\"100%\""});

    // A falling position is not painted until it passes the shown percentage again.
    PercentCancelDlg falling(&main, "Working", "", 50, 100, true, true);
    // Counted after the second dialog is made, so that its opening and the first dialog's painting
    // are left out. Then 20 is below the shown 50 and 50 is equal to it; only 51 is painted.
    const size_t before = BarTexts().size();
    falling.SetPosition(20);
    falling.SetPosition(50);
    EXPECT_EQ(BarTexts().size(), before);
    falling.SetPosition(51);
    EXPECT_EQ(BarTexts().back(), "\" 51%\"");
}

TEST_F(CancelDlgTest, PrintAbortAsksTheRunningJobsDialog) {
    CancelDlg dialog(&main, "Printing", "", true, true);
    // Serves only as a non-null address for the port argument. It is not a real print port, so
    // nothing may read through it.
    char port = 0;
    InstallPrintAbortProc(&dialog, reinterpret_cast<PrintPort*>(&port), nullptr, nullptr);
    // True lets the print job go on and false stops it, the usual meaning of an abort procedure's
    // answer.
    EXPECT_TRUE(PrintAbortProc(nullptr, 0));
    dialog.Click(plat::kIdCancel);
    EXPECT_FALSE(PrintAbortProc(nullptr, 0));
    // The installed procedure refers to the dialog on this stack frame, so it is removed before
    // the dialog goes.
    RemovePrintAbortProc();
}

class CancelPlayingRecorder : public DialogHoldRecorder {
public:
    // Claims that a playback is running, the situation in which a dialog has to hold it.
    bool IsPlayingBack() const override { return true; }
    bool TickDelay() override { return false; }
    bool IsDialogHoldSet() const override { return hold; }
    void SetDialogHold(bool set) override { hold = set; }
    bool hold = false;
};

TEST_F(CancelDlgTest, DialogHoldsThePlaybackWhileItExists) {
    CancelPlayingRecorder recorder;
    // The inner blocks make each dialog end while the recorder is still installed, so its release
    // of the hold can be seen. The earlier recorder goes back before this local one is destroyed.
    DialogHoldRecorder* previous = SetDialogHoldRecorder(&recorder);
    {
        CancelDlg dialog(&main, "Reading", "", true, true);
        EXPECT_TRUE(recorder.hold);
    }
    EXPECT_FALSE(recorder.hold);
    {
        // Not yet shown: the first report takes the hold.
        CancelDlg quiet(&main, "Reading", "", false, true);
        EXPECT_FALSE(recorder.hold);
        quiet.SetStatusText("Nets");
        EXPECT_TRUE(recorder.hold);
    }
    EXPECT_FALSE(recorder.hold);
    SetDialogHoldRecorder(previous);
}

}  // namespace
