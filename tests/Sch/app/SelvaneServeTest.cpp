// The schematic viewer serving other programs, as it ships: started with --serve on the example
// schematic, reached by kyxcall, ended by SIGTERM with its sockets removed.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/Process.h"
#include "tests/Sch/app/SchAppFixture.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ServingViewer.h"


namespace {

// Holds one serving viewer to its whole contract: the endpoints it opens under the runtime folder,
// the exact text kyxcall prints for a few calls, and what is left after Stop. The viewer must be
// listening before its pid and endpoint are read, since each later path and command is built from
// them.
TEST(SelvaneServeTest, KyxcallReachesTheServingViewerWhichEndsOnSigtermWithItsSocketsGone) {
    test::ScopedTempConfig folders;
    test::ServingViewer selvane(
        folders, "selvane",
        {SELVANE_PROGRAM, "--headless", "--serve", test::ExampleSchematic().string()}, "");
    ASSERT_TRUE(selvane.Listening()) << selvane.Said();
    const pid_t pid = selvane.Pid();
    const std::filesystem::path endpoint = selvane.Endpoint();
    const std::filesystem::path sockets = folders.RuntimeFolder() / "zentor";
    // Both names carry the process id: pid 4711 gives selvane-4711.kyx and SCH-4711.topics.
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
        // A call answered with status -1 still leaves kyxcall's own exit code at 0, so the answers
        // are told apart by the exact printed text.
        EXPECT_EQ(plat::RunProgramForOutput(command, 65536, printed, true), 0) << printed;
        EXPECT_EQ(printed, call.printed);
    }

    EXPECT_EQ(selvane.Stop(), 0) << selvane.Said();
    // is_empty throws when the folder is missing, so the viewer has to remove its sockets but
    // leave their folder.
    EXPECT_TRUE(std::filesystem::is_empty(sockets));
}

}  // namespace
