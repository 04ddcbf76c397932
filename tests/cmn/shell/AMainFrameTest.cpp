// The main frame base: placement and settings in the settings file, the timer, the copy-data
// relay, the add-on message and the option values.
#include "cmn/shell/AMainFrame.h"

#include <gtest/gtest.h>

#include "cmn/shell/IniFile.h"
#include "platform/framework/CopyData.h"
#include "tests/cmn/shell/ShellFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

using test::ShellScene;

// The second stored number is the show state and the last four are the normal rectangle. A stored
// 3 or 2 holds against a normal or default start-up command, but a start-up command to minimise
// overrides a stored 1.
TEST(AMainFramePlacementTest, TheStoredPlacementAndTheStartUpCommandDecideTheShowState) {
    struct Case {
        const char* stored;
        int32_t command;
        plat::ShowState expected;
    };
    const Case cases[] = {
        {"0,3,-1,-1,-1,-1,10,20,410,320", plat::kShowNormal, plat::ShowState::Maximized},
        {"0,2,-1,-1,-1,-1,10,20,410,320", plat::kShowDefault, plat::ShowState::Minimized},
        {"0,1,-1,-1,-1,-1,10,20,410,320", plat::kShowMinimize, plat::ShowState::Minimized},
        {"0,1,-1,-1,-1,-1,10,20,410,320", plat::kShowNormal, plat::ShowState::Normal},
    };
    for (const Case& c : cases) {
        ShellScene scene(std::string("[Brasca]\nMainWindowPlacement=") + c.stored + "\n");
        ASSERT_TRUE(scene.CreateFrame());
        scene.frame->ShowMainWindow(c.command);
        EXPECT_TRUE(scene.frame->IsVisible()) << c.stored;
        EXPECT_EQ(scene.frame->GetShowState(), c.expected) << c.stored << " " << c.command;
        // The normal rectangle must survive whichever state the window is shown in, since it is
        // where the window goes when restored.
        plat::WindowPlacement placement;
        ASSERT_TRUE(scene.frame->GetPlacement(placement));
        EXPECT_EQ(placement.normalRect, (plat::Rect{10, 20, 410, 320})) << c.stored;
    }
}

// The legacy answer is matched by its letter in either case. A start-up command to minimise still
// wins over "Y", and the key is removed even when the answer is "no".
TEST(AMainFramePlacementTest, WithoutAPlacementTheLegacyKeyGoesAndMayMaximise) {
    struct Case {
        const char* legacy;
        int32_t command;
        plat::ShowState expected;
    };
    const Case cases[] = {
        {"y", plat::kShowNormal, plat::ShowState::Maximized},
        {"no", plat::kShowNormal, plat::ShowState::Normal},
        {"Y", plat::kShowMinimize, plat::ShowState::Minimized},
    };
    for (const Case& c : cases) {
        // A placement of fewer than ten numbers counts as none.
        ShellScene scene(std::string("[Brasca]\nMainWindowPlacement=0,3,1,2\nMaximizeMainWindow=") +
                         c.legacy + "\n");
        ASSERT_TRUE(scene.CreateFrame());
        scene.frame->ShowMainWindow(c.command);
        EXPECT_EQ(scene.frame->GetShowState(), c.expected) << c.legacy;
        EXPECT_EQ(scene.settings.Text().find("MaximizeMainWindow"), std::string::npos);
    }
}

// A minimised window is stored with show state 1, so the next start does not bring it up
// minimised. A maximised one keeps its 3.
TEST(AMainFrameCloseTest, ClosingStoresAPlacementThatRestoresNormally) {
    struct Case {
        int32_t state;
        const char* stored;
    };
    for (const Case& c : {Case{plat::kShowMinimize, "MainWindowPlacement=0,1,"},
                          Case{plat::kShowMaximized, "MainWindowPlacement=2,3,"}}) {
        // Just the font face is in the file. The size falls back to 8, and closing writes out
        // both, along with SnapToGrid, which was not there before.
        ShellScene scene("[Brasca]\nBarFontFace=Tahoma\n");
        ASSERT_TRUE(scene.CreateFrame());
        EXPECT_EQ(scene.frame->GetBarFontFace(), "Tahoma");
        EXPECT_EQ(scene.frame->GetBarFontSize(), 8);
        EXPECT_TRUE(scene.frame->IsBarFontFound());
        scene.frame->Show(c.state);
        scene.frame->Send(plat::kMsgClose);
        EXPECT_FALSE(scene.frame->Exists());
        const std::string text = scene.settings.Text();
        EXPECT_NE(text.find(c.stored), std::string::npos) << text;
        EXPECT_NE(text.find("SnapToGrid=no"), std::string::npos);
        EXPECT_NE(text.find("BarFontFace=Tahoma"), std::string::npos);
        EXPECT_NE(text.find("BarFontSize=8"), std::string::npos);
    }
}

// One design that answers false to SaveModified stops the close. The closing mark must then be off
// again, or designs closed later would be treated as part of a shutdown and not replaced by a new
// one. The placement is in the settings file even though the close was refused.
TEST(AMainFrameCloseTest, ADesignThatRefusesKeepsTheFrameOpenAndNotClosing) {
    struct Refusing : test::ShellDesign {
        bool SaveModified() override { return false; }
    };
    ShellScene scene;
    ASSERT_TRUE(scene.CreateFrame());
    // A second template is added so that the refusing design opens in the same application and
    // child frame type as the ordinary ones.
    plat::DocTemplate* refusing = scene.app.AddDocTemplate(
        AMultiDocTemplate::Make<Refusing, test::ShellChildFrame, test::ShellView>(142));
    ASSERT_NE(refusing->OpenDocumentFile("/designs/board.pcb"), nullptr);
    scene.frame->Send(plat::kMsgClose);
    EXPECT_TRUE(scene.frame->Exists());
    EXPECT_FALSE(scene.frame->IsClosing());
    EXPECT_EQ(TheMainFrame, scene.frame.get());
    EXPECT_NE(scene.settings.Text().find("MainWindowPlacement="), std::string::npos);
}

// The clock starts at 0, so the first tick is due at 10000. Advancing by 30000 gives ticks at 10,
// 20 and 30 seconds, and each one starts another idle round: three more than before.
TEST(AMainFrameTimerTest, TheTenSecondTimerKeepsTheIdleUpdatesGoing) {
    ShellScene scene;
    ASSERT_TRUE(scene.CreateFrame());
    EXPECT_NE(scene.frame->GetTimerId(), 0u);
    EXPECT_EQ(plat::TheMessageQueue().NextTimerDue(), 10000);
    int32_t idleRuns = 0;
    // Only the call with count 0, the first of an idle round, is counted. Returning false asks for
    // no further calls in that round.
    plat::TheMessageQueue().AddIdleHandler([&idleRuns](int32_t count) {
        idleRuns += count == 0 ? 1 : 0;
        return false;
    });
    plat::TheMessageQueue().Pump();
    const int32_t before = idleRuns;
    plat::TheMessageQueue().AdvanceClock(30000);
    EXPECT_EQ(idleRuns, before + 3);

    // Starting it twice is reported; destroying the window stops it.
    test::AssertRecorder asserts;
    scene.frame->StartTimer();
    EXPECT_TRUE(asserts.Raised("cmn/AMainFrame"));
    scene.frame->Destroy();
    EXPECT_EQ(scene.frame->GetTimerId(), 0u);
    // No timer at all may be pending, which also shows that the second start left no extra timer
    // behind.
    EXPECT_EQ(plat::TheMessageQueue().NextTimerDue(), std::nullopt);
}

// The relay hands the handler the number of bytes as the first value and the block as data. The
// handler copies the bytes, so the checks after the pump do not depend on the message still
// existing.
TEST(AMainFrameRelayTest, CopyDataBecomesOneOfTheProgramsOwnMessagesWithACopy) {
    ShellScene scene;
    ASSERT_TRUE(scene.CreateFrame());
    std::vector<std::pair<uint64_t, std::vector<uint8_t>>> received;
    scene.frame->MapMessage(2304, [&received](const plat::Message& m) {
        received.emplace_back(m.first, m.data != nullptr ? *m.data : std::vector<uint8_t>());
        return int64_t{77};
    });
    std::vector<uint8_t> block(12);
    for (size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<uint8_t>(i + 1);
    }
    const plat::WindowId target = scene.frame->Id();

    // Bit 31 clear: sent, and the handler's result answers.
    EXPECT_EQ(plat::SendCopyData(target, 2304, block), 77);
    // Bit 31 set: posted; the sender's block may change at once.
    EXPECT_EQ(plat::SendCopyData(target, 0x80000000u | 2304, block), 1);
    // Overwrites the sender's block before the queue runs. If the posted message merely referred
    // to it, the second entry would hold 0xEE instead of 1 to 12.
    block.assign(12, 0xEE);
    plat::TheMessageQueue().Pump();
    ASSERT_EQ(received.size(), 2u);
    for (const auto& [count, bytes] : received) {
        EXPECT_EQ(count, 12u);
        ASSERT_EQ(bytes.size(), 12u);
        EXPECT_EQ(bytes[0], 1);
        EXPECT_EQ(bytes[11], 12);
    }
    // The framework's own messages and registered ones cannot be reached this way.
    EXPECT_EQ(plat::SendCopyData(target, plat::kMsgClose, block), 0);
    // A registered message number is 0xC000 or above. The mask keeps bit 31 clear, so this asks
    // for a direct send, which is refused with 0.
    EXPECT_EQ(plat::SendCopyData(target, RegisterMmfAppMessage() & 0xFFFF, block), 0);
    EXPECT_TRUE(scene.frame->Exists());
    EXPECT_EQ(received.size(), 2u);
}

// Without a handler the message answers 0 and nothing is recorded. With one, both values are
// passed on and the handler's 5 comes back, so the log holds only the pair 4 and 99.
TEST(AMainFrameRelayTest, TheAddOnMessageGoesToTheChannel) {
    struct Channel : MmfAppMessageHandler {
        int64_t OnAppMessage(uint64_t first, int64_t second) override {
            calls.emplace_back(first, second);
            return 5;
        }
        std::vector<std::pair<uint64_t, int64_t>> calls;
    } channel;
    ShellScene scene;
    ASSERT_TRUE(scene.CreateFrame());
    const uint32_t id = RegisterMmfAppMessage();
    ASSERT_GE(id, 0xC000u);
    EXPECT_EQ(scene.frame->Send(id, 1, 99), 0);
    SetMmfAppMessageHandler(&channel);
    EXPECT_EQ(scene.frame->Send(id, 4, 99), 5);
    // The handler is a local object behind a global pointer, so it is taken out before the test
    // ends and the pointer would dangle.
    SetMmfAppMessageHandler(nullptr);
    EXPECT_EQ(channel.calls, (std::vector<std::pair<uint64_t, int64_t>>{{4, 99}}));
}

// Each setter answers the value it replaces, which shows the defaults 30, 3 and true. The period
// is held to 1 to 120, so 0 becomes 1 and 500 becomes 120; the count stops at 99. No window is
// created, as the options do not need one.
TEST(AMainFrameOptionsTest, OptionValuesAreClampedAndAnswerThePreviousValue) {
    ShellScene scene;
    AMainFrame& frame = *scene.frame;
    EXPECT_EQ(frame.SetOptionPeriod(0), 30);
    EXPECT_EQ(frame.GetOptionPeriod(), 1);
    frame.SetOptionPeriod(500);
    EXPECT_EQ(frame.GetOptionPeriod(), 120);
    frame.SetOptionPeriod(99);
    EXPECT_EQ(frame.GetOptionPeriod(), 99);
    EXPECT_EQ(frame.SetOptionCount(100), 3);
    EXPECT_EQ(frame.GetOptionCount(), 99);
    EXPECT_TRUE(frame.SetOptionSwitch(false));
    // Restoring reads the settings again and drops the values set above, so the defaults return.
    frame.RestoreSettings();
    EXPECT_EQ(frame.GetOptionPeriod(), 30);
    EXPECT_EQ(frame.GetOptionCount(), 3);
    EXPECT_TRUE(frame.GetOptionSwitch());
}

}  // namespace
