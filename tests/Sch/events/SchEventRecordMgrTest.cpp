// The schematic viewer's recorder inside the started program: its default session file, the
// header it writes, and what stopping does in each state.
#include "Sch/events/SchEventRecordMgr.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/Sch/app/SchAppFixture.h"

namespace {

// Reaches the base's state for the states a test cannot reach through the user's steps.
class StateSetter : public SchEventRecordMgr {
public:
    static void Set(SchEventRecordMgr* recorder, int32_t state) {
        (recorder->*(&StateSetter::SetState))(state);
    }
};

class SchEventRecordMgrTest : public test::SchAppTest {
protected:
    void SetUp() override {
        SchAppTest::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folders_.Folder("work"));
        app_ = std::make_unique<SchApp>(SettingsFolder());
        ASSERT_EQ(app_->InitInstance({}), 1);
        recorder_ = app_->GetEventRecorder();
        ASSERT_NE(recorder_, nullptr);
    }
    void TearDown() override {
        if (app_ != nullptr) {
            Shut(*app_);
        }
        std::filesystem::current_path(previous_);
        SchAppTest::TearDown();
    }
    static std::string FirstLine(const char* path) {
        std::ifstream file(path);
        std::string line;
        std::getline(file, line);
        return line;
    }

    std::unique_ptr<SchApp> app_;
    SchEventRecordMgr* recorder_ = nullptr;
    std::filesystem::path previous_;
};

TEST_F(SchEventRecordMgrTest, RecordsIntoItsOwnDefaultFileWithoutAskingBeforeOverwriting) {
    std::ofstream("selvane.rec") << "an older recording\n";
    ASSERT_TRUE(recorder_->StartRecording());
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_TRUE(recorder_->IsRecording());
    recorder_->AddSuspendPoint();
    EXPECT_TRUE(recorder_->StopRecording());
    EXPECT_TRUE(recorder_->IsIdle());
    EXPECT_EQ(recorder_->GetQueue().size(), 0u);
    EXPECT_EQ(FirstLine("selvane.rec").rfind("SelvaneSession selvane ", 0), 0u)
        << FirstLine("selvane.rec");
}

TEST_F(SchEventRecordMgrTest, StoppingWhileIdleOrPlayingBackIsRefusedAndLeavesTheQueue) {
    for (int32_t state : {EventRecordMgr::kIdle, EventRecordMgr::kPlaying}) {
        StateSetter::Set(recorder_, state);
        recorder_->AddSuspendPoint();
        test::AssertRecorder asserts;
        EXPECT_FALSE(recorder_->StopRecording()) << state;
        EXPECT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(recorder_->GetState(), state);
        EXPECT_EQ(recorder_->GetQueue().size(), 1u);
        recorder_->ClearQueue();
    }
    StateSetter::Set(recorder_, EventRecordMgr::kIdle);
    EXPECT_FALSE(std::filesystem::exists("selvane.rec"));
}

TEST_F(SchEventRecordMgrTest, WithWritingOffStoppingDiscardsTheRecordedEvents) {
    recorder_->SetWriteRecordedEvents(false);
    ASSERT_TRUE(recorder_->StartRecording());
    recorder_->AddSuspendPoint();
    recorder_->AddOriginPoint();
    EXPECT_TRUE(recorder_->StopRecording());
    EXPECT_EQ(recorder_->GetQueue().size(), 0u);
    EXPECT_FALSE(std::filesystem::exists("selvane.rec"));
    recorder_->SetWriteRecordedEvents(true);
}

}  // namespace
