// The prompt bar in a headless main frame: prompts shown at once or at the next idle update,
// the frame's idle text that never replaces the prompt, busy prompts with their prefix and the
// wait cursor, and the Esc poll of long operations.
#include "cmn/shell/Prompt.h"

#include <gtest/gtest.h>

#include "cmn/database/Design.h"
#include "cmn/view/ACursor.h"
#include "platform/framework/Frame.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/MessageQueue.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

class PromptTest : public testing::Test {
protected:
    PromptTest() {
        plat::TheMessageQueue().Reset();
        ResetCursorModule();
        frame.Create(nullptr, {0, 0, 640, 480}, true);
        EXPECT_TRUE(prompt.Create(frame, 59393));
    }
    ~PromptTest() override {
        frame.Destroy();
        plat::TheMessageQueue().Reset();
        ResetCursorModule();
    }
    std::string Pane() const { return prompt.PaneAt(0).text; }

    plat::HeadlessBackend backend;
    test::ScopedResourceStrings strings{{3060, "Busy: "},
                                        {3061, "Please wait: "},
                                        {3070, "Click the origin of the relative grid."}};
    plat::MainFrame frame;
    Prompt prompt;
};

TEST_F(PromptTest, PromptsShowAtOnceOrAtTheNextIdleUpdate) {
    prompt.ShowPrompt(3070, Prompt::kPlain);
    EXPECT_EQ(Pane(), "Click the origin of the relative grid.");
    EXPECT_EQ(prompt.GetPrompt(), "Click the origin of the relative grid.");

    prompt.StoreText("Pick a net");
    EXPECT_EQ(Pane(), "Click the origin of the relative grid.");
    frame.UpdateCommandUi();
    EXPECT_EQ(Pane(), "Pick a net");

    prompt.Clear();
    EXPECT_EQ(Pane(), "");
    EXPECT_EQ(prompt.GetPrompt(), "");
}

TEST_F(PromptTest, TheFramesIdleTextNeverReplacesThePrompt) {
    prompt.ShowText("Pick a component", Prompt::kPlain);
    frame.SetMessageText("Opens a design file");
    EXPECT_EQ(Pane(), "Opens a design file");
    frame.SetMessageText(plat::MainFrame::kIdleMessage);
    EXPECT_EQ(Pane(), "Pick a component");
    // Letter case counts.
    frame.SetMessageText("READY");
    EXPECT_EQ(Pane(), "READY");
    frame.UpdateCommandUi();
    EXPECT_EQ(Pane(), "READY");
}

TEST_F(PromptTest, BusyPromptsHaveTheirPrefixAndTheWaitCursorUntilTheyEnd) {
    Design design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    prompt.ShowText("reading the nets", Prompt::kBusy);
    EXPECT_EQ(Pane(), "Busy: reading the nets");
    EXPECT_EQ(prompt.GetMode(), Prompt::kBusy);
    EXPECT_EQ(GetCursorShape(), kCursorShapeWait);
    prompt.EndBusy();
    EXPECT_EQ(prompt.GetMode(), Prompt::kPlain);
    EXPECT_NE(GetCursorShape(), kCursorShapeWait);

    prompt.ShowText("printing", Prompt::kBusyOther);
    EXPECT_EQ(Pane(), "Please wait: printing");
    prompt.EndBusy();
}

TEST_F(PromptTest, CheckAbortStaysTrueAfterEscUntilTheNextPrompt) {
    plat::Window target;
    ASSERT_TRUE(target.Create(&frame, {0, 0, 10, 10}, true));
    plat::SetFocus(&target);
    prompt.ShowText("copying", Prompt::kPlain);
    EXPECT_FALSE(prompt.CheckAbort());
    backend.KeyDown(plat::kKeyEscape);
    EXPECT_TRUE(prompt.CheckAbort());
    EXPECT_TRUE(prompt.CheckAbort());
    prompt.ShowText("copying again", Prompt::kPlain);
    EXPECT_FALSE(prompt.CheckAbort());
    plat::SetFocus(nullptr);
}

TEST_F(PromptTest, GetTextCopiesWhatFitsTheCallersBuffer) {
    prompt.StoreText("Pick a component");
    char small[5];
    EXPECT_EQ(prompt.GetText(small, sizeof small), 4);
    EXPECT_STREQ(small, "Pick");
    char large[64];
    EXPECT_EQ(prompt.GetText(large, sizeof large), 16);
    EXPECT_STREQ(large, "Pick a component");
}

}  // namespace
