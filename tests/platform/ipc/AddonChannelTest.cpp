// The add-on channel's socket under load: what a request touches, what waits while one is
// served, requests queued at once, the cap on connections and a process out of descriptors;
// and the epoll set that watches them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ipc/AddonChannel.h"
#include "platform/ipc/AddonPacket.h"
#include "platform/ipc/DescriptorWatcher.h"
#include "platform/ipc/LocalSocket.h"
#include "tests/platform/ipc/IpcTestSupport.h"

namespace {

// A poll set that counts what it is asked to do and how often each descriptor is called back.
class CountingWatcher : public plat::DescriptorWatcher {
public:
    bool WatchReadable(int fd, std::function<void()> readable) override {
        ++changes;
        return polls.WatchReadable(fd, [this, fd, readable = std::move(readable)] {
            ++calls[fd];
            readable();
        });
    }
    void Unwatch(int fd) override {
        ++changes;
        polls.Unwatch(fd);
    }
    void PollFor(int milliseconds) {
        const int64_t end = plat::MonotonicMilliseconds() + milliseconds;
        while (plat::MonotonicMilliseconds() < end) {
            polls.PollOnce(5);
        }
    }

    plat::PollSet polls;
    int64_t changes = 0;
    std::map<int, int64_t> calls;
};

// Answers each request with its operation number; the first request of operation 9 runs the
// program's loop until told to stop, as a handler that shows a dialog.
class LoopingHandler : public plat::AddonChannel::Handler {
public:
    explicit LoopingHandler(CountingWatcher& watcher) : watcher_(watcher) {}
    int64_t OnRequest(uint32_t operation, plat::BlockHandle) override {
        served.push_back(operation);
        if (operation == 9 && !looping_) {
            looping_ = true;
            while (!stop) {
                watcher_.polls.PollOnce(5);
                if (whileLooping) {
                    whileLooping();
                }
            }
            looping_ = false;
        }
        return operation;
    }
    void OnClientGone(const std::vector<plat::BlockHandle>&) override {}

    std::vector<uint32_t> served;
    std::function<void()> whileLooping;
    bool stop = false;

private:
    CountingWatcher& watcher_;
    bool looping_ = false;
};

class AddonChannelSocketTest : public testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(channel_.Open(folder_ / "viewer.kyx", &problem)) << problem;
    }
    plat::UniqueFd Connect() { return plat::ConnectLocal(folder_ / "viewer.kyx", 1000); }
    static bool Send(const plat::UniqueFd& client, uint32_t operation) {
        return plat::SendPacket(client.Get(), plat::EncodeAddonRequest({operation, 0}));
    }
    // The answer waiting on the client, or nothing (-1 when the channel closed it).
    static std::optional<int64_t> Answer(const plat::UniqueFd& client) {
        uint8_t bytes[16];
        plat::ReceivedPacket packet;
        switch (plat::ReceivePacket(client.Get(), bytes, &packet)) {
            case plat::Received::Packet:
                return plat::DecodeAddonAnswer(std::span<const uint8_t>(bytes, packet.size));
            case plat::Received::Closed:
                return -1;
            case plat::Received::Nothing:
                return std::nullopt;
        }
        return std::nullopt;
    }
    std::optional<int64_t> Call(const plat::UniqueFd& client, uint32_t operation) {
        if (!Send(client, operation)) {
            return std::nullopt;
        }
        for (int round = 0; round < 200 && !plat::WaitReadable(client.Get(), 0); ++round) {
            watcher_.polls.PollOnce(5);
        }
        return Answer(client);
    }

    test::TempFolder folder_;
    CountingWatcher watcher_;
    LoopingHandler handler_{watcher_};
    plat::AddonChannel channel_{handler_, watcher_};
};

TEST_F(AddonChannelSocketTest, ARequestTouchesOnlyItsOwnConnectionHoweverManyAreOpen) {
    std::vector<plat::UniqueFd> idle;
    for (int i = 0; i < 300; ++i) {
        idle.push_back(Connect());
        ASSERT_TRUE(idle.back().Valid()) << i;
        watcher_.polls.PollOnce(0);
    }
    const plat::UniqueFd client = Connect();
    watcher_.PollFor(50);
    ASSERT_EQ(channel_.ConnectionCount(), 301u);
    const int64_t before = watcher_.changes;
    for (uint32_t i = 0; i < 50; ++i) {
        ASSERT_EQ(Call(client, 4), 4) << i;
    }
    EXPECT_EQ(watcher_.changes, before);
}

TEST_F(AddonChannelSocketTest, NothingElseIsReadWhileARequestIsServedAndWhatWaitedIsServedAfter) {
    const plat::UniqueFd first = Connect();
    const plat::UniqueFd second = Connect();
    watcher_.PollFor(20);
    // While the first request runs the loop: the second client asks, a third connects, and
    // the first sends its next request at once.
    plat::UniqueFd third;
    int32_t rounds = 0;
    handler_.whileLooping = [&] {
        if (++rounds == 1) {
            ASSERT_TRUE(Send(second, 4));
            third = Connect();
            ASSERT_TRUE(Send(first, 1));
        }
        handler_.stop = rounds == 40;
    };
    ASSERT_TRUE(Send(first, 9));
    watcher_.PollFor(20);
    EXPECT_EQ(handler_.served, std::vector<uint32_t>{9});
    EXPECT_EQ(channel_.ConnectionCount(), 2u);
    EXPECT_EQ(Answer(first), 9);
    // Then each is served in turn and the third is taken.
    watcher_.PollFor(50);
    EXPECT_EQ(handler_.served.size(), 3u);
    EXPECT_EQ(Answer(first), 1);
    EXPECT_EQ(Answer(second), 4);
    EXPECT_EQ(channel_.ConnectionCount(), 3u);
    EXPECT_EQ(Call(third, 2), 2);
}

// Requests a connection queued at once are answered, in order, by the one call back that
// found the first.
TEST_F(AddonChannelSocketTest, RequestsQueuedAtOnceAreAnsweredInOneCallBack) {
    const plat::UniqueFd client = Connect();
    watcher_.PollFor(20);
    ASSERT_EQ(channel_.ConnectionCount(), 1u);
    for (const uint32_t operation : {1u, 2u, 3u}) {
        ASSERT_TRUE(Send(client, operation));
    }
    const auto callBacks = [&] {
        int64_t sum = 0;
        for (const auto& [fd, count] : watcher_.calls) {
            sum += count;
        }
        return sum;
    };
    const int64_t before = callBacks();
    ASSERT_TRUE(watcher_.polls.PollOnce(1000));
    EXPECT_EQ(callBacks(), before + 1);
    EXPECT_EQ(handler_.served, (std::vector<uint32_t>{1, 2, 3}));
    for (const int64_t operation : {1, 2, 3}) {
        EXPECT_EQ(Answer(client), operation);
    }
}

TEST_F(AddonChannelSocketTest, AtTheCapTheSocketWaitsUntilAConnectionGoes) {
    channel_.SetMostConnections(2);
    plat::UniqueFd first = Connect();
    const plat::UniqueFd second = Connect();
    const plat::UniqueFd waiting = Connect();
    ASSERT_TRUE(waiting.Valid());
    ASSERT_TRUE(Send(waiting, 4));
    watcher_.PollFor(50);
    EXPECT_EQ(channel_.ConnectionCount(), 2u);
    EXPECT_TRUE(channel_.IsListenerPaused());
    EXPECT_EQ(Answer(waiting), std::nullopt);
    // The one that waited takes the place that was freed.
    first.Reset();
    watcher_.PollFor(50);
    EXPECT_EQ(channel_.ConnectionCount(), 2u);
    EXPECT_EQ(Answer(waiting), 4);
    EXPECT_EQ(Call(second, 2), 2);
}

// Every descriptor of the process taken, and given back at the end, with the limit lowered
// meanwhile.
class AllDescriptorsTaken {
public:
    AllDescriptorsTaken() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 512);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        Take();
    }
    ~AllDescriptorsTaken() {
        taken_.clear();
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }
    void GiveBack(size_t count) {
        for (size_t i = 0; i < count && !taken_.empty(); ++i) {
            taken_.pop_back();
        }
    }
    // Takes what is free again.
    void Take() {
        for (int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC); fd >= 0;
             fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) {
            taken_.emplace_back(fd);
        }
    }

private:
    rlimit saved_ = {};
    std::vector<plat::UniqueFd> taken_;
};

TEST_F(AddonChannelSocketTest, OutOfDescriptorsWhatWaitsIsRefusedAtOnceWithoutSpinning) {
    std::vector<plat::UniqueFd> clients;
    for (int i = 0; i < 4; ++i) {
        clients.push_back(Connect());
        ASSERT_TRUE(clients.back().Valid());
    }
    {
        // Two can be taken; the other two are taken with the reserve and closed.
        AllDescriptorsTaken full;
        full.GiveBack(2);
        watcher_.calls.clear();
        watcher_.PollFor(100);
        EXPECT_EQ(channel_.ConnectionCount(), 2u);
        EXPECT_FALSE(channel_.IsListenerPaused());
        EXPECT_EQ(Answer(clients[2]), -1);
        EXPECT_EQ(Answer(clients[3]), -1);
        int64_t callbacks = 0;
        for (const auto& [fd, count] : watcher_.calls) {
            callbacks += count;
        }
        EXPECT_LE(callbacks, 3);
        EXPECT_EQ(Call(clients[0], 4), 4);
        // So is one that comes meanwhile, with nothing of the channel's to wait for.
        clients.clear();
        watcher_.PollFor(50);
        EXPECT_EQ(channel_.ConnectionCount(), 0u);
        full.GiveBack(1);
        const plat::UniqueFd late = Connect();
        full.Take();
        watcher_.PollFor(50);
        EXPECT_EQ(Answer(late), -1);
    }
    const plat::UniqueFd after = Connect();
    EXPECT_EQ(Call(after, 4), 4);
}

TEST(PollSetTest, ACallbackSeesOnlyItsOwnWatchAndAForkedChildWatchesApart) {
    int first[2];
    int second[2];
    ASSERT_EQ(::pipe(first), 0);
    ASSERT_EQ(::pipe(second), 0);
    plat::PollSet polls;
    std::vector<std::string> called;
    // Both are ready in one wait; whichever runs first replaces the other's watch.
    polls.WatchReadable(first[0], [&] {
        called.push_back("first");
        polls.WatchReadable(second[0], [&] { called.push_back("second, watched anew"); });
    });
    polls.WatchReadable(second[0], [&] {
        called.push_back("second");
        polls.Unwatch(first[0]);
    });
    ASSERT_EQ(::write(first[1], "x", 1), 1);
    ASSERT_EQ(::write(second[1], "x", 1), 1);
    ASSERT_TRUE(polls.PollOnce(100));
    ASSERT_EQ(called.size(), 1u) << called.size();

    // A child that unwatches in its own set leaves the parent's alone.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        polls.Unwatch(first[0]);
        polls.Unwatch(second[0]);
        ::_exit(polls.Empty() ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    called.clear();
    ASSERT_TRUE(polls.PollOnce(100));
    EXPECT_FALSE(called.empty());

    // One shot: a callback that runs the loop is not called into again for its descriptor.
    plat::PollSet once;
    once.SetOneShot(true);
    int depth = 0;
    int most = 0;
    bool reportedAgain = true;
    once.WatchReadable(second[0], [&] {
        most = std::max(most, ++depth);
        if (depth == 1) {
            once.PollOnce(20);
            // Nor is it reported to the loop again meanwhile (which would spin on it).
            reportedAgain = once.PollOnce(0);
        }
        --depth;
    });
    ASSERT_TRUE(once.PollOnce(100));
    EXPECT_EQ(most, 1);
    EXPECT_FALSE(reportedAgain);
    // And is reported again once it has returned.
    depth = 0;
    EXPECT_TRUE(once.PollOnce(100));
    for (int fd : {first[0], first[1], second[0], second[1]}) {
        ::close(fd);
    }
}

}  // namespace
