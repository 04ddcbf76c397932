// The schematic viewer serving other programs, as it ships: started with --serve on the example
// schematic, reached by kyxcall, ended by SIGTERM with its sockets removed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/Process.h"
#include "tests/Sch/app/SchAppFixture.h"
#include "tests/support/ScopedTempConfig.h"

extern char** environ;

namespace {

// Waits at most the time for the child; its exit code, or -1 when it had to be killed.
int WaitOrKill(pid_t pid, int timeoutMs) {
    int status = 0;
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

TEST(SelvaneServeTest, KyxcallReachesTheServingViewerWhichEndsOnSigtermWithItsSocketsGone) {
    test::ScopedTempConfig folders;
    const std::filesystem::path out = folders.Folder("run") / "out.txt";
    const std::filesystem::path err = folders.Folder("run") / "err.txt";
    std::vector<std::string> argv = {SELVANE_PROGRAM, "--headless", "--serve",
                                     test::ExampleSchematic().string()};
    std::vector<char*> args;
    for (std::string& text : argv) {
        args.push_back(text.data());
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string runFolder = folders.Folder("run").string();
    posix_spawn_file_actions_addchdir_np(&actions, runFolder.c_str());
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    const std::string prefix = "add-on endpoint: ";
    std::string said;
    for (int waited = 0; waited < 30000 && said.find('\n') == std::string::npos; waited += 20) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        said = test::ReadFileText(out);
    }
    ASSERT_EQ(said.rfind(prefix, 0), 0u) << said << test::ReadFileText(err);
    const std::filesystem::path endpoint = said.substr(prefix.size(), said.find('\n') - prefix.size());
    const std::filesystem::path sockets = folders.RuntimeFolder() / "zentor";
    EXPECT_EQ(endpoint, sockets / ("selvane-" + std::to_string(pid) + ".kyx"));
    EXPECT_TRUE(std::filesystem::exists(sockets / ("SCH-" + std::to_string(pid) + ".topics")));

    const struct {
        std::vector<std::string> arguments;
        std::string printed;
    } calls[] = {
        {{"KYX_TMoveBus"}, "KYX_TMoveBus: status -1\n  53 = 32121\n"},
        {{"KYX_TGetNextLayer"}, "KYX_TGetNextLayer: status -1\n  53 = 32145\n"},
        {{"--open", "", "--close"},
         "KYX_TOpenDesign: status -1\n  13 = 18000\n  53 = 0\n"
         "KYX_TCloseDesign: status -1\n  53 = 0\n"},
    };
    for (const auto& call : calls) {
        std::vector<std::string> command = {KYXCALL_PROGRAM, "--viewer", "selvane", "--pid",
                                            std::to_string(pid)};
        command.insert(command.end(), call.arguments.begin(), call.arguments.end());
        std::string printed;
        EXPECT_EQ(plat::RunProgramForOutput(command, 65536, printed, true), 0) << printed;
        EXPECT_EQ(printed, call.printed);
    }

    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    EXPECT_EQ(WaitOrKill(pid, 10000), 0) << test::ReadFileText(err);
    EXPECT_TRUE(std::filesystem::is_empty(sockets));
}

}  // namespace
