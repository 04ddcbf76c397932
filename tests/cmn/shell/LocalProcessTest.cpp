#include "cmn/shell/LocalProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "platform/system/Process.h"
#include "tests/support/AssertRecorder.h"

namespace {

// A window system with windows owned by given processes.
class FakeWindows : public LocalWindowSystem {
public:
    bool GetWindowProcess(WindowHandle window, int32_t* pid, int32_t* tid) override {
        auto it = owners.find(window);
        if (it == owners.end()) {
            return false;
        }
        *pid = it->second;
        *tid = 77;
        return true;
    }
    bool IsWindow(WindowHandle window) override { return owners.count(window) != 0; }
    WindowHandle GetMainWindow() override { return mainWindow; }
    int32_t SendCopyData(WindowHandle to, WindowHandle from, uint16_t code, const void* data,
                         uint32_t size) override {
        sent.push_back({to, from, code, size});
        return 42;
    }

    struct Sent {
        WindowHandle to;
        WindowHandle from;
        uint16_t code;
        uint32_t size;
    };
    std::map<WindowHandle, int32_t> owners;
    WindowHandle mainWindow = 0;
    std::vector<Sent> sent;
};

class LocalProcessTest : public ::testing::Test {
protected:
    void SetUp() override { LocalProcess::SetWindowSystem(&windows); }
    void TearDown() override { LocalProcess::SetWindowSystem(nullptr); }
    FakeWindows windows;
};

TEST_F(LocalProcessTest, FollowsAChildProcessUntilItExits) {
    const plat::StartResult child = plat::StartProgram({"sleep", "30"});
    ASSERT_TRUE(child.started);
    windows.owners[5] = child.pid;
    windows.mainWindow = 1;

    LocalProcess process;
    ASSERT_TRUE(process.AttachToWindow(5));
    EXPECT_NE(process.GetProcessHandle(), 0);
    EXPECT_EQ(process.GetProcessId(), child.pid);
    EXPECT_EQ(process.GetThreadId(), 77);
    EXPECT_TRUE(process.IsRunning());
    EXPECT_EQ(process.SendData(0x12345, "abc", 3), 42);
    ASSERT_EQ(windows.sent.size(), 1u);
    EXPECT_EQ(windows.sent[0].to, 5u);
    EXPECT_EQ(windows.sent[0].from, 1u);
    EXPECT_EQ(windows.sent[0].code, 0x2345);

    ASSERT_EQ(::kill(child.pid, SIGKILL), 0);
    for (int i = 0; i < 200 && process.IsRunning(); ++i) {
        ::usleep(10000);
    }
    EXPECT_FALSE(process.IsRunning());
    EXPECT_EQ(process.SendData(1, "x", 1), 0);
    EXPECT_EQ(windows.sent.size(), 1u);
    // Watching never reaps: the child's starter still collects it.
    EXPECT_EQ(plat::WaitForProgram(child.pid), -1);

    EXPECT_NE(process.Close(), 0);
    EXPECT_EQ(process.GetProcessId(), 0);
    EXPECT_EQ(process.GetWindow(), 0u);
    EXPECT_EQ(process.Close(), 0);
    EXPECT_FALSE(process.IsRunning());
}

TEST_F(LocalProcessTest, WithoutAProcessHandleItFollowsTheWindow) {
    // A process that is gone cannot be opened; the window is what is watched then.
    const plat::StartResult child = plat::StartProgram({"true"});
    ASSERT_TRUE(child.started);
    plat::WaitForProgram(child.pid);
    windows.owners[9] = child.pid;

    LocalProcess process;
    ASSERT_TRUE(process.AttachToWindow(9));
    EXPECT_EQ(process.GetProcessHandle(), 0);
    EXPECT_TRUE(process.IsRunning());
    EXPECT_EQ(process.SendData(1, "x", 1), 42);
    windows.owners.erase(9);  // the window closed
    EXPECT_FALSE(process.IsRunning());
    EXPECT_EQ(process.SendData(1, "x", 1), 0);
    EXPECT_EQ(windows.sent.size(), 1u);
}

TEST_F(LocalProcessTest, AttachFailuresLeaveTheObjectAsItWas) {
    windows.owners[3] = static_cast<int32_t>(::getpid());
    LocalProcess process;
    ASSERT_TRUE(process.AttachToWindow(3));
    EXPECT_FALSE(process.AttachToWindow(4));  // no such window
    EXPECT_EQ(process.GetWindow(), 3u);
    test::AssertRecorder rec;
    EXPECT_FALSE(process.AttachToWindow(0));
    EXPECT_TRUE(rec.Raised("cmn/LocalProcess"));
    EXPECT_TRUE(process.IsRunning());

    LocalProcess::SetWindowSystem(nullptr);
    LocalProcess detached;
    EXPECT_FALSE(detached.AttachToWindow(3));
    EXPECT_FALSE(detached.IsRunning());
    EXPECT_EQ(detached.SendData(1, "x", 1), 0);
}

}  // namespace
