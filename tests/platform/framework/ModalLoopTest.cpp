// The main window's close while modal dialogs run: they end as cancelled, innermost first, and
// the frame closes once the outermost has returned.
#include "platform/framework/ModalLoop.h"

#include <gtest/gtest.h>

#include "platform/framework/Dialog.h"
#include "platform/framework/MessageBox.h"
#include "tests/platform/framework/FrameworkFixture.h"
#include "tests/support/ScopedResourceModule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using namespace fwtest;

const char* const kNestedDialogs = R"(
DIALOG 300 0 0 100 50
    CAPTION "Outer"
    PUSHBUTTON 1 4 30 40 12 "OK" DEFAULT TABSTOP
    PUSHBUTTON 2 50 30 40 12 "Cancel" TABSTOP
END
DIALOG 301 0 0 100 50
    CAPTION "Inner"
    PUSHBUTTON 1 4 30 40 12 "OK" DEFAULT TABSTOP
    PUSHBUTTON 2 50 30 40 12 "Cancel" TABSTOP
END
)";

class ModalLoopTest : public FrameworkTest {
protected:
    void TearDown() override {
        ResetModalLoops();
        FrameworkTest::TearDown();
    }
    test::ScopedResourceModule module{kNestedDialogs};
};

// The close came inside the inner dialog's loop: the frame and its document went under both
// dialogs, which went on over nothing (in a window the loop then waited forever).
TEST_F(ModalLoopTest, TheMainWindowsCloseWhileDialogsRunEndsThemCancelledThenCloses) {
    ASSERT_NE(Open("a.pcb"), nullptr);
    test::ScriptedDialogs scripts;
    test::ScriptedMessageBoxes boxes;
    int32_t inner = 0;
    bool frameStayedUnderTheDialogs = false;
    int32_t startedMeanwhile = 0;
    scripts.On(300, [&](Dialog&) {
        inner = Dialog(301).RunModal();
        frameStayedUnderTheDialogs = main->Exists() && app.CountDocuments() == 1;
        // Until the outermost dialog has returned nobody is asked anything.
        startedMeanwhile = Dialog(301).RunModal();
        EXPECT_EQ(ShowMessageBox({"Outer", "Go on?", MessageButtons::YesNo}), MessageAnswer::No);
    });
    scripts.On(301, [&](Dialog&) {
        // The window manager's close, as the frame's window reports it, while the user waits.
        main->Post(kMsgClose);
        while (TheMessageQueue().DispatchOne()) {
        }
    });
    EXPECT_EQ(Dialog(300).RunModal(), kIdCancel);
    EXPECT_EQ(inner, kIdCancel);
    EXPECT_TRUE(frameStayedUnderTheDialogs);
    EXPECT_EQ(startedMeanwhile, kIdCancel);
    EXPECT_EQ(scripts.Count(), 2u);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_FALSE(ModalLoopsUnwinding());
    EXPECT_EQ(ModalLoopDepth(), 0u);

    // The close itself runs from the main loop, as the user's close of a frame without dialogs.
    ASSERT_TRUE(main->Exists());
    TheMessageQueue().Pump();
    EXPECT_FALSE(main->Exists());
    EXPECT_EQ(app.CountDocuments(), 0u);
    EXPECT_TRUE(TheMessageQueue().IsQuitting());

    // Afterwards dialogs run as before.
    scripts.Answer(301, kIdOk);
    EXPECT_EQ(Dialog(301).RunModal(), kIdOk);
}

}  // namespace
