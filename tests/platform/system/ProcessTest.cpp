// Starting programs with an argument vector.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/Process.h"

TEST(Process, ArgumentsReachTheProgramUnsplitAndUnexpanded) {
    // The child compares its own arguments; a shell would split or expand them.
    const plat::StartResult result = plat::StartProgram(
        {"sh", "-c", "[ \"$#\" = 2 ] && [ \"$1\" = 'a b;$(x)' ] && [ \"$2\" = '*' ]", "sh",
         "a b;$(x)", "*"});
    ASSERT_TRUE(result.started);
    EXPECT_EQ(plat::WaitForProgram(result.pid), 0);
}

TEST(Process, FailuresCarryTheError) {
    EXPECT_EQ(plat::StartProgram({"/nonexistent/program"}).error, ENOENT);
    EXPECT_EQ(plat::StartProgram({"no-such-program-on-path-xyz"}).error, ENOENT);
    EXPECT_EQ(plat::StartProgram({}).error, EINVAL);
    EXPECT_EQ(plat::StartProgram({""}).error, EINVAL);
    const plat::StartResult failing = plat::StartProgram({"sh", "-c", "exit 3"});
    ASSERT_TRUE(failing.started);
    EXPECT_EQ(plat::WaitForProgram(failing.pid), 3);
}

TEST(Process, AWaitWithALimitEndsTheChildPastIt) {
    bool timedOut = true;
    const plat::StartResult quick = plat::StartProgram({"sh", "-c", "exit 5"});
    ASSERT_TRUE(quick.started);
    EXPECT_EQ(plat::WaitForProgramFor(quick.pid, 10000, &timedOut), 5);
    EXPECT_FALSE(timedOut);
    const plat::StartResult slow = plat::StartProgram({"sleep", "30"});
    ASSERT_TRUE(slow.started);
    EXPECT_EQ(plat::WaitForProgramFor(slow.pid, 50, &timedOut), -1);
    EXPECT_TRUE(timedOut);
    // Killed and reaped: nothing is left to wait for.
    EXPECT_EQ(plat::WaitForProgram(slow.pid), -1);
}

TEST(Process, OutputIsKeptUpToItsBoundAndErrorsOnlyWhenAskedFor) {
    std::string output;
    EXPECT_EQ(
        plat::RunProgramForOutput({"sh", "-c", "echo out; echo err >&2; exit 4"}, 100, output), 4);
    EXPECT_EQ(output, "out\n");
    EXPECT_EQ(plat::RunProgramForOutput({"sh", "-c", "echo err >&2"}, 100, output, true), 0);
    EXPECT_EQ(output, "err\n");
    // Far more than the bound: read to its end (the child is not left blocked), kept in part.
    EXPECT_EQ(plat::RunProgramForOutput({"sh", "-c", "yes | head -c 200000"}, 10, output), 0);
    EXPECT_EQ(output, "y\ny\ny\ny\ny\n");
    EXPECT_EQ(plat::RunProgramForOutput({"no-such-program-on-path-xyz"}, 10, output), -1);
    EXPECT_EQ(plat::RunProgramForOutput({}, 10, output), -1);
}

namespace {

// The state letter of a process in /proc; '\0' once it is gone.
char StateOf(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t end = text.rfind(')');
    return end != std::string::npos && end + 2 < text.size() ? text[end + 2] : '\0';
}

}  // namespace

// Nobody waits for a detached program: it was left as a zombie until this process ended. A
// child that is waited for keeps its status for the wait.
TEST(Process, ADetachedProgramIsReapedOnceItEndsAndAWaitedOneKeepsItsStatus) {
    std::vector<int> detached;
    for (const char* code : {"exit 0", "exit 3", "sleep 0.2"}) {
        const plat::StartResult started = plat::StartDetachedProgram({"sh", "-c", code});
        ASSERT_TRUE(started.started);
        detached.push_back(started.pid);
    }
    EXPECT_EQ(plat::StartDetachedProgram({"no-such-program-on-path-xyz"}).error, ENOENT);
    const plat::StartResult waited = plat::StartProgram({"sh", "-c", "sleep 0.1; exit 4"});
    ASSERT_TRUE(waited.started);
    EXPECT_EQ(plat::WaitForProgram(waited.pid), 4);
    for (int pid : detached) {
        for (int tries = 0; tries < 500 && StateOf(pid) != '\0'; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(StateOf(pid), '\0') << "child " << pid << " is left in state " << StateOf(pid);
    }
}
