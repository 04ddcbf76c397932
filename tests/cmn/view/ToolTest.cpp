// The tool base: its default answers, Click, Exit with the tool dialog and the port, the
// prompt and status texts, and the null tool.
#include "cmn/view/Tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/view/NullTool.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/cmn/fixtures/ViewFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

// Logs the workspace flag that each button call receives. The two handlers answer differently,
// true for down and false for up, so a caller's result shows which answer it does not depend on.
class ButtonLog : public Tool {
public:
    explicit ButtonLog(int32_t k = 5) { kind = k; }
    bool OnLButtonDown(const AppPoint& p, bool in) override {
        log.push_back(std::string("down ") + (in ? "in" : "out"));
        return true;
    }
    bool OnLButtonUp(const AppPoint& p, bool in) override {
        log.push_back(std::string("up ") + (in ? "in" : "out"));
        return false;
    }
    std::vector<std::string> log;
};

class RecordingDialog : public ToolDialog {
public:
    void Close(bool apply) override { closes.push_back(apply); }
    void RedrawPreview(int32_t flag) override { previews.push_back(flag); }
    std::vector<bool> closes;
    std::vector<int32_t> previews;
};

TEST(Tool, BaseAnswersAndNullToolAnswerAlike) {
    NullTool null;
    EXPECT_EQ(null.GetKind(), Tool::kNullKind);
    Tool& tool = null;
    const AppPoint p(1, 2);
    EXPECT_TRUE(tool.OnLButtonDown(p, true));
    EXPECT_FALSE(tool.OnLButtonUp(p, true));
    EXPECT_FALSE(tool.OnRButtonDown(p, true));
    EXPECT_FALSE(tool.OnRButtonUp(p, true));
    EXPECT_FALSE(tool.OnLButtonDblClk(p, true));
    EXPECT_FALSE(tool.OnMouseMove(p, false, 1));
    EXPECT_TRUE(tool.WantsSnap());
    EXPECT_FALSE(tool.WantsFreeMoves());
    EXPECT_TRUE(tool.AcceptsNonUniformGrid());
    EXPECT_TRUE(tool.AcceptsOddGrid());
    EXPECT_FALSE(tool.OnKeyDown(KeyInfo{}));
    EXPECT_FALSE(tool.IsActive());
    tool.Suspend();
    // Suspending is a flag and not a count: after two calls to Suspend, one Resume is enough.
    tool.Suspend();
    tool.Resume();
    EXPECT_FALSE(tool.IsSuspended());
    tool.SetState(19);
    EXPECT_TRUE(tool.IsActive());
    // Installed after state 19 has been accepted, so the one assertion counted belongs to state
    // 20. The tool stays active after it.
    test::AssertRecorder rec;
    tool.SetState(20);
    EXPECT_TRUE(tool.IsActive());
    EXPECT_EQ(rec.Count(), 1u);
}

TEST(Tool, ClickPassesTheWorkspaceFlagAsTrue) {
    ButtonLog tool;
    // The flag passed is false, yet both handlers log "in". The answer is true although
    // OnLButtonUp answers false.
    EXPECT_TRUE(tool.Click(AppPoint(5, 5), false));
    EXPECT_EQ(tool.log, (std::vector<std::string>{"down in", "up in"}));
}

TEST(Tool, ExitClosesTheDialogAndEndsOneDrawingLevel) {
    test::RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    test::ScopedCurrentContext context(nullptr, &port, nullptr);
    RecordingDialog dialog;
    {
        ButtonLog select(Tool::kSelectKind);
        select.SetDialog(&dialog);
        select.SetState(3);
        select.RefreshDialog();
        ASSERT_TRUE(port.BeginDraw());
        ASSERT_TRUE(port.BeginDraw());
        // Two levels are open and Exit ends just one, which leaves the nesting at 1 for the test
        // to close.
        select.Exit();
        EXPECT_EQ(select.GetState(), 0);
        EXPECT_EQ(select.GetDialog(), nullptr);
        EXPECT_EQ(port.GetNesting(), 1);
        port.EndDraw();
        ButtonLog other;
        other.SetDialog(&dialog);
        other.Exit();
        // The first Exit has already let go of the dialog, so the second must not close it again.
        // The list of closes below would otherwise have a third entry.
        other.Exit();
        EXPECT_EQ(port.GetNesting(), 0);
    }
    // The select tool closes its dialog with true, the other kind with false. The check stands
    // outside the block so that anything the destructors did to the dialog would show too.
    EXPECT_EQ(dialog.closes, (std::vector<bool>{true, false}));
    EXPECT_EQ(dialog.previews, (std::vector<int32_t>{0}));

    test::ScopedCurrentContext noPort(nullptr, nullptr, nullptr);
    test::AssertRecorder rec;
    ButtonLog tool;
    // Without a current port there is no drawing level to end, and Exit reports that once.
    tool.Exit();
    EXPECT_EQ(rec.Count(), 1u);
}

TEST(Tool, TextsAreKeptAndShownOnTheBarsThatExist) {
    test::TestShell shell;
    test::ScopedResourceStrings strings{{3030, "Select objects"}};
    {
        ButtonLog tool;
        tool.SetPromptId(3030);
        tool.SetStatusText("3 selected");
        EXPECT_EQ(tool.GetPrompt(), "Select objects");
        tool.ShowPrompt();
        // Each text appears twice: once when it is set and once more from ShowPrompt, which sends
        // both the prompt and the status text.
        EXPECT_EQ(shell.prompts, (std::vector<std::string>{"Select objects", "Select objects"}));
        EXPECT_EQ(shell.statusTexts, (std::vector<std::string>{"3 selected", "3 selected"}));
        test::AssertRecorder rec;
        // No string has this id, so the prompt becomes empty and one assertion is raised.
        tool.SetPromptId(9999);
        EXPECT_EQ(tool.GetPrompt(), "");
        EXPECT_EQ(rec.Count(), 1u);
    }
    // Deleting any tool empties both bars.
    EXPECT_EQ(shell.prompts.back(), "");
    EXPECT_EQ(shell.statusTexts.back(), "");
}

}  // namespace
