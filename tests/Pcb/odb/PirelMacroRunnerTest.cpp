// The hand-over of a job to the outside CAM platform: the program read from its open command,
// the macro made from its template, the script command sent to a running platform or the
// platform started with it, the busy platform (told over the viewer's main window), and nothing
// at all when nothing is set up.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "Pcb/odb/PirelMacroRunner.h"
#include "tests/Pcb/app/PcbAppFixture.h"
#include "platform/ipc/CopyDataPacket.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/ipc/LockFile.h"
#include "platform/ipc/RuntimeFolder.h"
#include "tests/Pcb/odb/CamPlatformFixture.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

TEST(PirelCommandTest, TheProgramIsTheTextBeforeItsFileArgument) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"'/opt/vantrell/designer' '%1'", "/opt/vantrell/designer"},
        {"/opt/vantrell/designer %1", "/opt/vantrell/designer"},
        {"'/opt/my cam/run' '%1' -x", "/opt/my cam/run"},
        {"  /opt/cam   '%1'", "/opt/cam"},
        // %1 only inside double quotes is not the file argument.
        {"\"/opt/vantrell/designer\" \"%1\"", std::nullopt},
        {"/opt/vantrell/designer", std::nullopt},
        {" '%1'", std::nullopt},
    };
    for (const auto& [command, program] : cases) {
        EXPECT_EQ(program, PirelMacroRunner::ProgramOfCommand(command)) << command;
    }
}

TEST(PirelCommandTest, TheTemplateTakesANumberAndThreeTextsAndNothingElse) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"Open %d %s (%s|%s) 100%%", "Open 7 /job/ (a|b) 100%"},
        {"Sub Main\n  Load \"%d\", \"%s\"\nEnd Sub\n",
         "Sub Main\n  Load \"7\", \"/job/\"\nEnd Sub\n"},
        {"no conversions", "no conversions"},
        {"%s first", std::nullopt},
        {"%d %d", std::nullopt},
        {"%d %s %s %s %s", std::nullopt},
        {"%d %5s", std::nullopt},
        {"%d %n", std::nullopt},
        {"%d %s%", std::nullopt},
    };
    for (const auto& [text, filled] : cases) {
        EXPECT_EQ(filled, PirelMacroRunner::FillTemplate(text, 7, "/job/", "a", "b")) << text;
    }
}

// The platform of the tests and the runner.
class PirelMacroRunnerTest : public ::testing::Test, protected odbtest::CamPlatform {
protected:
    test::ScopedBuiltResourceModule resources{"Brasca"};
    test::ScriptedMessageBoxes boxes;
    PirelMacroRunner runner{nullptr};
};

TEST_F(PirelMacroRunnerTest, ARunningPlatformGetsTheScriptCommandAndNoSecondOneStarts) {
    std::string problem;
    const plat::UniqueFd platform =
        plat::ListenLocal(runtime + "/" + PirelMacroRunner::kPlatformSocket, &problem);
    ASSERT_TRUE(platform) << problem;
    runner.Run(0, "/jobs/board/", "", "");
    EXPECT_EQ("Sub Main\n  OpenJob 0, \"/jobs/board/\"\nEnd Sub\n", Read(Macro()));
    // The runner's look for the platform, then its command.
    std::optional<plat::CopyDataBlock> command;
    for (int connection = 0; connection < 2 && !command; ++connection) {
        ASSERT_TRUE(plat::WaitReadable(platform.Get(), 1000));
        const plat::UniqueFd peer = plat::AcceptLocal(platform.Get());
        ASSERT_TRUE(peer);
        std::vector<uint8_t> buffer(plat::kCopyDataHeader + plat::kMaxCopyDataBlock);
        plat::ReceivedPacket packet;
        if (plat::WaitReadable(peer.Get(), 1000) &&
            plat::ReceivePacket(peer.Get(), buffer, &packet) == plat::Received::Packet) {
            command = plat::DecodeCopyData(std::span(buffer.data(), packet.size));
        }
    }
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(PirelMacroRunner::kRunScriptData, command->identifier);
    EXPECT_EQ("ScriptingSystem:RunScript|ProcName=" + Macro().string() + ">",
              std::string(command->bytes.begin(), command->bytes.end()));
    EXPECT_FALSE(fs::exists(Platform() / "started.txt"));
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(PirelMacroRunnerTest, WithoutARunningPlatformItIsStartedWithTheScriptCommand) {
    runner.Run(0, "/jobs/board/", "", "");
    EXPECT_EQ(
        (std::vector<std::string>{(Platform() / "designer").string(), "-r",
                                  "ScriptingSystem:RunScript(ProcName=" + Macro().string() + ">)"}),
        StartedWith());
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(PirelMacroRunnerTest, ABusyPlatformIsOnlyToldAbout) {
    plat::UniqueFd busy = plat::HoldLockFile(runtime + "/" + PirelMacroRunner::kBusyLock);
    ASSERT_TRUE(busy);
    runner.Run(0, "/jobs/board/", "", "");
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ("Client busy. Try again later.", boxes.Last().text);
    EXPECT_FALSE(fs::exists(Macro()));
    // A lock file its platform left behind, no longer held, is no busy platform.
    busy.Reset();
    EXPECT_TRUE(fs::exists(runtime + "/" + PirelMacroRunner::kBusyLock));
    EXPECT_FALSE(runner.IsClientBusy());
}

TEST_F(PirelMacroRunnerTest, NothingHappensWithoutAUsablePlatformOrTemplate) {
    const std::vector<std::function<void()>> setups = {
        [&] { Register("\"" + (Platform() / "designer").string() + "\" \"%1\""); },
        [&] { Register("'" + (Platform() / "missing").string() + "' '%1'"); },
        [&] { fs::remove(Platform() / "System" / "GrindleTemplate.bas"); },
        [&] { Template("Open %s with %d"); },
    };
    for (const auto& setup : setups) {
        setup();
        runner.Run(0, "/jobs/board/", "", "");
        EXPECT_FALSE(fs::exists(Macro()));
        EXPECT_FALSE(fs::exists(Platform() / "started.txt"));
        EXPECT_EQ(0u, boxes.Count());
        Template("Sub Main\n  OpenJob %d, \"%s\"\nEnd Sub\n");
        Register("'" + (Platform() / "designer").string() + "' '%1'");
    }
}

using PirelInTheViewer = test::PcbAppTest;

TEST_F(PirelInTheViewer, ABusyPlatformIsToldAboutOverTheMainWindow) {
    odbtest::CamPlatform platform;
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    const plat::UniqueFd busy =
        plat::HoldLockFile(platform.runtime + "/" + PirelMacroRunner::kBusyLock);
    ASSERT_TRUE(busy);
    boxes_.Clear();
    PirelMacroRunner(nullptr).Run(0, "/jobs/board/", "", "");
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].owner, app.GetPcbMainFrame());
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

}  // namespace
