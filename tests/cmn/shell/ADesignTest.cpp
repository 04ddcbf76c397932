// The document base and the child frame: the untitled design a file replaces, the design that
// is never left alone, closing without questions, and the one show state of child windows.
#include "cmn/shell/ADesign.h"

#include <gtest/gtest.h>

#include "cmn/shell/AChildFrame.h"
#include "tests/cmn/shell/ShellFixtures.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// Each test starts with a main frame and no further set-up. If the frame cannot be created, the
// fatal assertion keeps the test body from running.
class ADesignTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scene_.CreateFrame()); }

    test::ShellScene scene_;
};

TEST_F(ADesignTest, AFileReplacesTheUntitledDesignThatWasNeverChanged) {
    scene_.frame->Show(plat::kShowNormal);
    // A child window takes the shared show state when it opens. Setting it to Normal gives the
    // check of the opened window's state a known answer.
    AChildFrame::SetShowState(plat::kShowNormal);
    test::ShellDesign* untitled = scene_.Open("");
    ASSERT_NE(untitled, nullptr);
    const plat::Rect placed{30, 40, 330, 240};
    test::ShellScene::FrameOf(untitled)->SetRect(placed);
    // A minimised window gives its place, not its state.
    test::ShellScene::FrameOf(untitled)->Show(plat::kShowMinimize);
    test::ShellDesign* opened = scene_.Open("/designs/board.pcb");
    ASSERT_NE(opened, nullptr);
    // The queue is run before counting, so that whatever opening the file has posted is done by
    // then. One document and one child frame must remain, with the file's window at the place of
    // the untitled one.
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(scene_.Documents(), (std::vector<plat::Document*>{opened}));
    EXPECT_EQ(scene_.frame->ChildFrames().size(), 1u);
    EXPECT_EQ(scene_.frame->GetActiveChild(), test::ShellScene::FrameOf(opened));
    EXPECT_FALSE(opened->IsReplacing());
    EXPECT_EQ(test::ShellScene::FrameOf(opened)->GetRect(), placed);
    EXPECT_EQ(test::ShellScene::FrameOf(opened)->GetShowState(), plat::ShowState::Normal);
    EXPECT_EQ(CurrentDesign, opened);
}

// Replacing needs an unmodified untitled design that is the only other one. In the first case it
// is modified, so two designs remain. In the second it is unmodified but first.pcb is open too, so
// three remain.
TEST_F(ADesignTest, NothingIsReplacedWhenTheOtherDesignCounts) {
    struct Case {
        const char* what;
        bool modify;
        bool third;
    };
    for (const Case& c :
         {Case{"modified untitled", true, false}, Case{"two other designs", false, true}}) {
        if (c.third) {
            scene_.Open("/designs/first.pcb");
        }
        test::ShellDesign* untitled = scene_.Open("");
        untitled->SetModifiedFlag(c.modify);
        scene_.Open("/designs/board.pcb");
        plat::TheMessageQueue().Pump();
        EXPECT_EQ(scene_.app.CountDocuments(), c.third ? 3u : 2u) << c.what;
        // Closes this case's designs and runs the queue, so that they are not counted in the next
        // case.
        scene_.app.CloseAllDocuments();
        plat::TheMessageQueue().Pump();
    }
}

// The design is marked as modified on purpose: even then closing its window shows no message box.
// The one document left afterwards has an empty path, so it is a new untitled design.
TEST_F(ADesignTest, ClosingTheLastDesignMakesANewOneWithoutAskingToSave) {
    test::ScriptedMessageBoxes boxes;
    test::ShellDesign* only = scene_.Open("/designs/board.pcb");
    only->SetModifiedFlag(true);
    test::ShellScene::FrameOf(only)->Send(plat::kMsgClose);
    plat::TheMessageQueue().Pump();
    ASSERT_EQ(scene_.app.CountDocuments(), 1u);
    plat::Document* fresh = scene_.Documents().front();
    EXPECT_NE(fresh, only);
    EXPECT_TRUE(fresh->GetPathName().empty());
    EXPECT_EQ(boxes.Count(), 0u);

    // The new design gives way to the next file; closing one of two leaves the other alone.
    test::ShellDesign* second = scene_.Open("/designs/second.pcb");
    // second.pcb has a path and is therefore not replaced. The count of 2 also shows that the
    // fresh untitled design went when second.pcb opened; otherwise it would be 3.
    scene_.Open("/designs/third.pcb");
    plat::TheMessageQueue().Pump();
    ASSERT_EQ(scene_.app.CountDocuments(), 2u);
    test::ShellScene::FrameOf(second)->Send(plat::kMsgClose);
    plat::TheMessageQueue().Pump();
    ASSERT_EQ(scene_.app.CountDocuments(), 1u);
    EXPECT_EQ(scene_.Documents().front()->GetPathName(), "/designs/third.pcb");
}

// The close message is posted, not sent, so it is handled inside Run, which then ends with code 0.
// No untitled design may appear while the frame closes, and the global frame pointer is cleared.
TEST_F(ADesignTest, ClosingTheMainWindowMakesNoNewDesign) {
    scene_.Open("/designs/board.pcb");
    scene_.frame->Post(plat::kMsgClose);
    EXPECT_EQ(scene_.app.Run(scene_.backend), 0);
    EXPECT_EQ(scene_.app.CountDocuments(), 0u);
    EXPECT_FALSE(scene_.frame->Exists());
    EXPECT_EQ(TheMainFrame, nullptr);
}

// Destroy skips the close message, so this path must hold back the new design without relying on
// the close handling.
TEST_F(ADesignTest, DestroyingTheMainWindowMakesNoNewDesign) {
    scene_.Open("/designs/board.pcb");
    scene_.frame->Destroy();
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(scene_.app.CountDocuments(), 0u);
}

// The end-session message with a first value of 1 marks the frame as closing. The design closed
// afterwards is the last one, and that mark keeps a new one from being made.
TEST_F(ADesignTest, AnEndingSessionMakesNoNewDesignEither) {
    test::ShellDesign* only = scene_.Open("/designs/board.pcb");
    scene_.frame->Send(plat::kMsgEndSession, 1);
    EXPECT_TRUE(scene_.frame->IsClosing());
    only->OnCloseDocument();
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(scene_.app.CountDocuments(), 0u);
}

// The state is shared by the class: showing the first child as normal makes the second open as
// normal too, though the first one opened maximised.
TEST_F(ADesignTest, ChildWindowsShareTheShowStateTheUserLastGaveOne) {
    scene_.frame->Show(plat::kShowNormal);
    test::ShellDesign* first = scene_.Open("/designs/a.pcb");
    plat::Window* frame = test::ShellScene::FrameOf(first);
    EXPECT_EQ(frame->GetShowState(), plat::ShowState::Maximized);
    frame->Show(plat::kShowNormal);
    EXPECT_EQ(AChildFrame::GetShowState(), plat::kShowNormal);
    // A minimised child leaves the state as it was.
    frame->Show(plat::kShowMinimize);
    EXPECT_EQ(AChildFrame::GetShowState(), plat::kShowNormal);
    test::ShellDesign* second = scene_.Open("/designs/b.pcb");
    EXPECT_EQ(test::ShellScene::FrameOf(second)->GetShowState(), plat::ShowState::Normal);

    AChildFrame::SaveShowState();
    EXPECT_NE(scene_.settings.Text().find("ChildWindowShowState=1"), std::string::npos);
    test::ShellScene::FrameOf(second)->Show(plat::kShowMaximized);
    AChildFrame::SaveShowState();
    // Memory is set to Normal after Maximized was saved, so the value read back can only have come
    // from the settings file.
    AChildFrame::SetShowState(plat::kShowNormal);
    AChildFrame::LoadShowState();
    EXPECT_EQ(AChildFrame::GetShowState(), plat::kShowMaximized);
}

// A missing number and one that does not parse, "wide", both lead to the legacy key. Loading also
// deletes that key, so it has no say the next time.
TEST(AChildFrameSettingsTest, TheLegacyKeyIsReadOnceWhenNoNumberIsStored) {
    for (const char* stored : {"", "ChildWindowShowState=wide\n"}) {
        test::ShellScene scene(std::string("[Brasca]\n") + stored + "MaximizeChildWindows=Yes\n");
        // Starts from the opposite state, so Maximized must be the work of the load.
        AChildFrame::SetShowState(plat::kShowNormal);
        AChildFrame::LoadShowState();
        EXPECT_EQ(AChildFrame::GetShowState(), plat::kShowMaximized) << stored;
        EXPECT_EQ(scene.settings.Text().find("MaximizeChildWindows"), std::string::npos);
    }
}

}  // namespace
