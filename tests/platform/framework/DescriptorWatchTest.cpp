// Descriptors watched by the headless backend: served from its wait, waited for when the
// program serves others, and SIGTERM turned into a quit through the loop, or ending a program
// whose loop is busy with a long operation.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/QuitSignals.h"
#include "platform/ipc/UniqueFd.h"

namespace {

class DescriptorWatchTest : public testing::Test {
protected:
    void SetUp() override {
        plat::TheMessageQueue().Reset();
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
        readEnd_.Reset(ends[0]);
        writeEnd_.Reset(ends[1]);
    }
    void TearDown() override { plat::TheMessageQueue().Reset(); }

    void Drain() {
        char bytes[16];
        while (::read(readEnd_.Get(), bytes, sizeof bytes) > 0) {
            ++reads_;
        }
    }

    plat::HeadlessBackend backend_;
    plat::UniqueFd readEnd_;
    plat::UniqueFd writeEnd_;
    int reads_ = 0;
};

TEST_F(DescriptorWatchTest, AReadableDescriptorIsServedFromTheWaitAndNothingWaitsByDefault) {
    ASSERT_TRUE(backend_.WatchReadable(readEnd_.Get(), [this] { Drain(); }));
    // Nothing to read and no timer: the wait ends at once, as before.
    EXPECT_FALSE(backend_.WaitForEvents(plat::TheMessageQueue()));
    ASSERT_EQ(::write(writeEnd_.Get(), "x", 1), 1);
    backend_.WaitForEvents(plat::TheMessageQueue());
    EXPECT_EQ(reads_, 1);
    backend_.Unwatch(readEnd_.Get());
    ASSERT_EQ(::write(writeEnd_.Get(), "x", 1), 1);
    backend_.WaitForEvents(plat::TheMessageQueue());
    EXPECT_EQ(reads_, 1);
}

TEST_F(DescriptorWatchTest, AWaitingProgramWaitsForItsDescriptorsAndQuitsOnSigterm) {
    // A bounded wait: should the quit never come, the loop ends instead of hanging.
    backend_.SetDescriptorWait(5000);
    ASSERT_TRUE(backend_.WatchReadable(readEnd_.Get(), [this] {
        Drain();
        ::kill(::getpid(), SIGTERM);
    }));
    ASSERT_TRUE(plat::QuitOnSignals(plat::TheMessageQueue(), 0));
    std::thread writer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        [[maybe_unused]] const ssize_t written = ::write(writeEnd_.Get(), "x", 1);
    });
    // The loop waits for the write, whose callback sends the signal that quits it.
    EXPECT_EQ(plat::TheMessageQueue().Run(backend_), std::optional<int32_t>(0));
    writer.join();
    plat::StopQuitOnSignals();
    EXPECT_EQ(reads_, 1);
}

// A program busy with a long operation takes no quit from its loop: SIGTERM and SIGINT end it
// all the same, as they end a command-line program.
TEST_F(DescriptorWatchTest, ASignalEndsAProgramWhoseLoopIsBusy) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!plat::QuitOnSignals(plat::TheMessageQueue(), 0)) {
                ::_exit(3);
            }
            ::kill(::getpid(), signal);
            // The long operation: long past the grace the quit is given, without the loop.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
    }
}

}  // namespace
