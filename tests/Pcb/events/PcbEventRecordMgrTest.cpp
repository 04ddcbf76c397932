// The board viewer's recorder inside the started program: the status line's record button
// starts and stops a recording into the default session file, and the main frame hands the
// playback's own messages to the recorder.
#include "Pcb/events/PcbEventRecordMgr.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cmn/dialogs/DialogHold.h"
#include "cmn/shell/StatusLine.h"
#include "tests/Pcb/app/PcbAppFixture.h"

namespace {

class PcbEventRecordMgrTest : public test::PcbAppTest {
protected:
    void SetUp() override {
        PcbAppTest::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folders_.Folder("work"));
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        PcbAppTest::TearDown();
    }
    void Pump() {
        plat::MessageQueue& queue = plat::TheMessageQueue();
        for (int32_t i = 0; i < 1000; ++i) {
            queue.Pump();
            if (!backend_.WaitForEvents(queue)) {
                return;
            }
        }
    }
    std::filesystem::path previous_;
};

TEST_F(PcbEventRecordMgrTest, TheRecordButtonRecordsIntoTheDefaultFileAndTheFramePlaysItsSteps) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    PcbEventRecordMgr* recorder = app.GetEventRecorder();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(TheEventRecorder, recorder);
    EXPECT_EQ(GetDialogHoldRecorder(), recorder);
    PcbMainFrame* frame = app.GetPcbMainFrame();

    frame->Post(StatusLine::kMsgRecordButton);
    Pump();
    ASSERT_TRUE(recorder->IsRecording());
    EXPECT_EQ(CurrentStatusLine->GetRecorderState(), StatusLine::kRecorderRecording);
    recorder->AddSuspendPoint();
    frame->Post(StatusLine::kMsgRecordButton);
    Pump();
    EXPECT_TRUE(recorder->IsIdle());
    std::ifstream written("brasca.rec");
    std::string header;
    std::string record;
    std::getline(written, header);
    std::getline(written, record);
    EXPECT_EQ(header.rfind("BrascaSession brasca ", 0), 0u) << header;
    EXPECT_EQ(record, "Suspend\r");

    // Played back, the suspend point reaches the recorder through the main frame.
    EXPECT_TRUE(recorder->StartPlayback());
    Pump();
    EXPECT_TRUE(recorder->IsSuspended());
    EXPECT_NE(recorder->GetResumeDialog(), nullptr);
    recorder->AbortPlayback();
    EXPECT_TRUE(recorder->IsIdle());
    app.CloseAllDocuments();
    app.ExitInstance(0);
    EXPECT_EQ(TheEventRecorder, nullptr);
}

}  // namespace
