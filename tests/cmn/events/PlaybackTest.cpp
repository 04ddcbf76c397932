// Playing sessions back into a headless window and recording from the input tap: key and
// button sequences as the window receives them, the Pause key, waits and delays on the
// queue's clock, command records, and what recording keeps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cmn/events/EventRecordMgr.h"
#include "cmn/events/UserEvent.h"
#include "platform/framework/AcceleratorTable.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/Input.h"
#include "platform/framework/InputTap.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Window.h"
#include "platform/resources/AcceleratorTemplate.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

struct Received {
    uint32_t id;
    int32_t key;  // the key, or x of a point
    int32_t y;
    bool alt;
    bool operator==(const Received&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Received& r) {
    return out << "{" << r.id << " " << r.key << " " << r.y << (r.alt ? " alt" : "") << "}";
}

class SpyWindow : public plat::Window {
public:
    using plat::Window::MapMessage;
};

class PlaybackTest : public testing::Test {
protected:
    PlaybackTest() : folder(fs::temp_directory_path() / ("playback-" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
        plat::TheMessageQueue().Reset();
        plat::ResetInputTap();
        plat::ResetHeadlessInput();
        frame.Create(nullptr, {0, 0, 800, 600}, true);
        for (uint32_t id : {plat::kMsgKeyDown, plat::kMsgSysKeyDown, plat::kMsgKeyUp}) {
            frame.MapMessage(id, [this](const plat::Message& m) {
                log.push_back({m.id, static_cast<int32_t>(m.first), 0,
                               (m.second & plat::kModifierAlt) != 0});
                return int64_t{0};
            });
        }
        for (uint32_t id : {plat::kMsgLeftDown, plat::kMsgLeftUp, plat::kMsgMouseMove,
                            plat::kMsgRightDown, plat::kMsgRightUp, plat::kMsgLeftDoubleClick}) {
            frame.MapMessage(id, [this](const plat::Message& m) {
                log.push_back({m.id, plat::PointX(m.second), plat::PointY(m.second), false});
                return int64_t{0};
            });
        }
        // The main frame routes the playback's own messages to the recorder.
        for (uint32_t id = EventRecordMgr::kMsgWait; id <= EventRecordMgr::kMsgDelay; ++id) {
            frame.MapMessage(id, [this](const plat::Message& m) {
                std::string text;
                if (m.data != nullptr) {
                    text.assign(m.data->begin(), m.data->end());
                }
                recorder->HandlePlaybackMessage(m.id, m.second, text);
                return int64_t{0};
            });
        }
        plat::SetFocus(&frame);
        recorder = std::make_unique<EventRecordMgr>(&frame);
    }
    ~PlaybackTest() override {
        recorder.reset();
        frame.Destroy();
        plat::ResetInputTap();
        plat::ResetHeadlessInput();
        plat::TheMessageQueue().Reset();
        fs::remove_all(folder);
    }

    std::string Session(const std::string& body) {
        const std::string path = (folder / "s.rec").string();
        std::ofstream(path, std::ios::binary) << "BrascaSession s me now\n" << body;
        return path;
    }
    // Runs the queue on its clock until the playback has ended.
    void Run(int32_t rounds = 100000) {
        plat::MessageQueue& queue = plat::TheMessageQueue();
        for (int32_t i = 0; i < rounds; ++i) {
            queue.Pump();
            if (recorder->IsIdle() && !plat::IsInputPlaying() && queue.IsEmpty()) {
                return;
            }
            if (!backend.WaitForEvents(queue)) {
                return;
            }
        }
    }

    test::ScopedBuiltResourceModule module{"Brasca"};
    fs::path folder;
    plat::HeadlessBackend backend;
    SpyWindow frame;
    std::unique_ptr<EventRecordMgr> recorder;
    std::vector<Received> log;
};

TEST_F(PlaybackTest, AltFPlaysAltDownThenFThenAltUp) {
    ASSERT_TRUE(recorder->PlayFile(Session("Keys \"{Alt+F}{Ctrl+G}\"\n")));
    EXPECT_TRUE(recorder->IsPlayingBack());
    Run();
    const std::vector<Received> expected = {
        {plat::kMsgSysKeyDown, plat::kKeyAlt, 0, true},
        {plat::kMsgSysKeyDown, 'F', 0, true},
        {plat::kMsgKeyUp, plat::kKeyAlt, 0, false},
        {plat::kMsgKeyDown, 'G', 0, false},
    };
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(recorder->IsIdle());
    EXPECT_FALSE(plat::IsAsyncKeyDown(plat::kKeyAlt));
}

// Played keys install Ctrl and Shift as held without a key up to follow: they stayed held
// after the session, and the user's next click was a Ctrl+Shift click.
TEST_F(PlaybackTest, TheModifiersOfAPlayedKeyAreNoLongerHeldOnceThePlaybackEnds) {
    ASSERT_TRUE(recorder->PlayFile(Session("Keys \"{Ctrl+Shift+G}\"\n")));
    Run();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(recorder->IsIdle());
    EXPECT_FALSE(plat::IsAsyncKeyDown(plat::kKeyControl));
    EXPECT_FALSE(plat::IsAsyncKeyDown(plat::kKeyShift));
}

TEST_F(PlaybackTest, ADragPlaysPressMoveReleaseAndAClickNoMove) {
    ASSERT_TRUE(recorder->PlayFile(Session("LeftDown 10 Frame 20 Frame\n"
                                           "LeftUp 110 Window 220 Window\n"
                                           "RightDown 5 Frame 5 Frame\n"
                                           "RightUp 5 Frame 5 Frame\n")));
    Run();
    const std::vector<Received> expected = {
        {plat::kMsgLeftDown, 10, 20, false},  {plat::kMsgMouseMove, 110, 220, false},
        {plat::kMsgLeftUp, 110, 220, false},  {plat::kMsgRightDown, 5, 5, false},
        {plat::kMsgRightUp, 5, 5, false},
    };
    EXPECT_EQ(log, expected);
}

TEST_F(PlaybackTest, APointOutsideTheMainWindowStopsThePlaybackWithItsMessage) {
    test::ScriptedMessageBoxes boxes;
    ASSERT_TRUE(recorder->PlayFile(Session("LeftDown 900 Frame 20 Frame\nKeys \"{A}\"\n")));
    Run();
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("outside its window"), std::string::npos);
    EXPECT_TRUE(recorder->GetQueue().empty());
}

TEST_F(PlaybackTest, ThePauseKeyAbortsThePlaybackAndEmptiesTheQueue) {
    ASSERT_TRUE(recorder->PlayFile(Session("Keys \"{A}{B}{C}{D}\"\nKeys \"{E}{F}{G}{H}\"\n")));
    plat::MessageQueue& queue = plat::TheMessageQueue();
    while (log.empty()) {
        queue.Pump();
        ASSERT_TRUE(backend.WaitForEvents(queue));
    }
    backend.KeyDown(0x13);  // held off from the window, noted by the tap
    backend.KeyUp(0x13);
    Run();
    EXPECT_LT(log.size(), 8u);
    EXPECT_TRUE(recorder->IsIdle());
    EXPECT_TRUE(recorder->GetQueue().empty());
}

TEST_F(PlaybackTest, WaitsAndDelaysAdvanceTheClockWithoutSleeping) {
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(recorder->PlayFile(Session("Keys \"{A}\"\nWait 3\nKeys \"{B}\"\nDelay 0.5\n"
                                           "Keys \"{C}\"\n")));
    Run();
    EXPECT_TRUE(recorder->IsIdle()) << recorder->GetState() << " wait " << recorder->IsWaitRunning()
                                    << " delay " << recorder->IsDelayRunning() << " now "
                                    << plat::TheMessageQueue().Now() << " focus "
                                    << (plat::FocusWindow() == &frame);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].key, 'C');
    EXPECT_GE(plat::TheMessageQueue().Now(), 3500);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(recorder->GetCountdownDialog(), nullptr);
}

TEST_F(PlaybackTest, ASuspendPointWaitsForResumeAndCancelEndsThePlayback) {
    ASSERT_TRUE(recorder->PlayFile(Session("Keys \"{A}\"\nSuspend\nKeys \"{B}\"\n"
                                           "Suspend\nKeys \"{C}\"\n")));
    Run();
    EXPECT_TRUE(recorder->IsSuspended());
    ASSERT_NE(recorder->GetResumeDialog(), nullptr);
    recorder->ResumePlayback();
    Run();
    EXPECT_TRUE(recorder->IsSuspended());
    recorder->AbortPlayback();
    Run();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].key, 'B');
    EXPECT_TRUE(recorder->IsIdle());
    EXPECT_TRUE(recorder->GetQueue().empty());
}

TEST_F(PlaybackTest, PlayFileAnswersFalseWithItsMessageWhenTheFileDoesNotOpen) {
    test::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(recorder->PlayFile((folder / "missing.rec").string()));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("cannot be opened"), std::string::npos);
    EXPECT_FALSE(recorder->PlayFile(Session("")));  // nothing to play
    EXPECT_TRUE(recorder->IsIdle());
}

// A command record's text is split into an argument vector: shell characters arrive as parts
// of the arguments and nothing runs two commands.
TEST_F(PlaybackTest, ACommandRecordStartsItsProgramWithoutAShell) {
    const fs::path a = folder / "a";
    const fs::path b = folder / "b";
    const std::string line = "touch " + a.string() + "&&touch " + b.string() + ";x";
    ASSERT_TRUE(recorder->PlayFile(Session("Command \"" + line + "\"\nKeys \"{A}\"\n")));
    Run();
    const fs::path literal = folder / "a&&touch";
    for (int32_t i = 0; i < 200 && !fs::exists(literal); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(fs::exists(literal));
    EXPECT_FALSE(fs::exists(a));
    ASSERT_EQ(log.size(), 1u);
}

TEST_F(PlaybackTest, RecordingKeepsKeysAndClicksInOwnWindowsAndPauseAsASuspendPoint) {
    test::AssertRecorder asserts;  // there is no status line to show the state on
    recorder->RecordToFile((folder / "r.rec").string());
    EXPECT_TRUE(asserts.Raised("cmn/EventRecordMgr"));
    ASSERT_TRUE(recorder->IsRecording());
    backend.KeyDown(plat::kKeyShift);
    backend.KeyDown('Q');
    backend.KeyUp('Q');
    backend.KeyUp(plat::kKeyShift);
    backend.KeyDown(0x13);
    backend.KeyUp(0x13);
    // Three presses within the double-click time: press, double click, press.
    for (int32_t i = 0; i < 3; ++i) {
        backend.MouseDown(plat::MouseButton::Left, {30, 40});
        backend.MouseUp(plat::MouseButton::Left, {30, 40});
        plat::TheMessageQueue().AdvanceClock(100);
    }
    const EventQueue& queue = recorder->GetQueue();
    ASSERT_EQ(queue.size(), 8u);
    const auto& q = static_cast<const KeyStrokeEvent&>(*queue[0]);
    EXPECT_EQ(q.keyCode, 'Q');
    EXPECT_EQ(q.shift, 1);
    EXPECT_EQ(static_cast<const UserEvent&>(*queue[1]).GetUserKind(), UserEvent::kSuspend);
    const int32_t actions[] = {MouseEvent::kLeftDown, MouseEvent::kLeftUp,
                               MouseEvent::kLeftDouble, MouseEvent::kLeftUp,
                               MouseEvent::kLeftDown, MouseEvent::kLeftUp};
    for (size_t i = 0; i < 6; ++i) {
        const auto& mouse = static_cast<const MouseEvent&>(*queue[i + 2]);
        EXPECT_EQ(mouse.action, actions[i]) << i;
        EXPECT_EQ(mouse.space, MouseEvent::kFrame);
        EXPECT_EQ(mouse.x, 30);
    }
    EXPECT_TRUE(recorder->CancelRecording());
    EXPECT_TRUE(recorder->GetQueue().empty());
    EXPECT_FALSE(plat::IsInputRecording());
}

}  // namespace
