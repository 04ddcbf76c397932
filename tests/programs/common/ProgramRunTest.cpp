// The viewers' shared run as they ship: batch runs where a window system is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProgram.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

std::filesystem::path Example(const char* name) {
    return std::filesystem::path(ZENTOR_TEST_DATA) / "../../examples" / name;
}

// A print or a conversion on the command line, with Qt able to open windows: the run is the
// headless one, its boxes answered and said on standard error, no window shown, and it ends
// with a status that says how it went. A box of the batch waited for an OK nobody gives.
TEST(ProgramRun, BatchRunsWithAWindowSystemAnswerAsHeadlessAndEnd) {
    test::ScopedTempConfig folders;
    const std::string board = folders.WriteFile("run/board.pcb", test::ReadFileText(Example("generated.pcb"))).string();
    const std::string schematic =
        folders.WriteFile("run/design.sch", test::ReadFileText(Example("generated.sch"))).string();
    const std::string missing = (folders.Root() / "missing").string();
    const struct Case {
        const char* program;
        std::vector<std::string> arguments;
        int exitCode;
        std::string said;     // on standard error
        std::string written;  // the file the run writes
    } cases[] = {
        {SELVANE_PROGRAM, {"-a", schematic, missing + "/out.txt"}, 1, "5396", ""},
        {SELVANE_PROGRAM, {"-p", missing + ".sch"}, 1, "could not be opened", ""},
        {BRASCA_PROGRAM, {"-p", missing + ".pcb"}, 1, "could not be opened", ""},
        {BRASCA_PROGRAM, {"/p"}, 1, "no design file is named", ""},
        {SELVANE_PROGRAM, {"-p", schematic}, 0, "", (folders.Root() / "run/design.pdf").string()},
        {BRASCA_PROGRAM, {"-p", board}, 0, "", (folders.Root() / "run/board.pdf").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments.front());
        const test::ChildRun run =
            test::RunChildProgram(c.program, folders, c.arguments, "", {"QT_QPA_PLATFORM=offscreen"}, 90);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_TRUE(test::WritesNoInternalError(run));
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // Qt's offscreen platform says so when a window is shown or raised.
        EXPECT_EQ(run.err.find("This plugin does not support"), std::string::npos) << run.err;
        if (!c.written.empty()) {
            EXPECT_TRUE(std::filesystem::exists(c.written)) << c.written;
        }
    }
}

}  // namespace
