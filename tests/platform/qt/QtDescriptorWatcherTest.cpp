// Descriptors watched from Qt's loop: a notifier of their own for the first few, one epoll set
// for the rest; each served once per readiness, never called into again while its own callback
// runs the loop, and free to end its watch from its callback.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

#include "platform/ipc/UniqueFd.h"
#include "platform/qt/QtDescriptorWatcher.h"

namespace {

using plat::QtDescriptorWatcher;

struct Pipe {
    Pipe() {
        int ends[2];
        EXPECT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
        in.Reset(ends[0]);
        out.Reset(ends[1]);
    }
    void Write() const { EXPECT_EQ(::write(out.Get(), "x", 1), 1); }
    int Drain() const {
        char bytes[16];
        int read = 0;
        while (::read(in.Get(), bytes, sizeof bytes) > 0) {
            ++read;
        }
        return read;
    }
    plat::UniqueFd in;
    plat::UniqueFd out;
};

class QtDescriptorWatcherTest : public testing::Test {
protected:
    // One turn of the loop as the backend takes it: Qt's events, then the deferred callbacks.
    void Turn() {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        while (!deferred_.empty()) {
            std::function<void()> action = std::move(deferred_.front());
            deferred_.pop_front();
            action();
        }
    }
    void TurnUntil(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 2000) {
            Turn();
        }
    }

    std::deque<std::function<void()>> deferred_;
    QtDescriptorWatcher watcher_{[this](std::function<void()> action) {
        deferred_.push_back(std::move(action));
    }};
};

// The first descriptors have notifiers of their own, the rest share the set; either way each is
// served once per readiness, and one that ends its watch from its callback is heard no more.
TEST_F(QtDescriptorWatcherTest, EveryDescriptorIsServedOncePerReadinessBeyondTheOwnNotifiers) {
    constexpr size_t kCount = QtDescriptorWatcher::kOwnNotifiers + 6;
    std::vector<Pipe> pipes(kCount);
    std::vector<int> served(kCount, 0);
    for (size_t i = 0; i < kCount; ++i) {
        ASSERT_TRUE(watcher_.WatchReadable(pipes[i].in.Get(), [&, i] {
            served[i] += pipes[i].Drain();
            if (i % 2 == 0) {
                watcher_.Unwatch(pipes[i].in.Get());
            }
        }));
    }
    EXPECT_EQ(watcher_.OwnNotifierCount(), QtDescriptorWatcher::kOwnNotifiers);
    EXPECT_EQ(watcher_.SetCount(), 6u);
    for (int round = 1; round <= 2; ++round) {
        for (const Pipe& pipe : pipes) {
            pipe.Write();
        }
        const auto total = [&] {
            int sum = 0;
            for (int count : served) {
                sum += count;
            }
            return sum;
        };
        // Round one serves all, round two only the odd ones that kept watching.
        const int expected = round == 1 ? int(kCount) : int(kCount) + int(kCount / 2);
        TurnUntil([&] { return total() >= expected; });
        for (int i = 0; i < 20; ++i) {
            Turn();
        }
        for (size_t i = 0; i < kCount; ++i) {
            EXPECT_EQ(served[i], i % 2 == 0 || round == 1 ? 1 : 2) << "descriptor " << i;
        }
    }
    // A freed notifier goes to the next watch.
    Pipe next;
    ASSERT_TRUE(watcher_.WatchReadable(next.in.Get(), [] {}));
    EXPECT_EQ(watcher_.OwnNotifierCount(), QtDescriptorWatcher::kOwnNotifiers / 2 + 1);
}

TEST_F(QtDescriptorWatcherTest, ADescriptorThatIsNotOpenIsRefused) {
    int closed = -1;
    {
        Pipe pipe;
        closed = pipe.in.Get();
    }
    EXPECT_FALSE(watcher_.WatchReadable(-1, [] {}));
    EXPECT_FALSE(watcher_.WatchReadable(closed, [] {}));
    EXPECT_EQ(watcher_.OwnNotifierCount(), 0u);
}

// A callback that runs the loop while its descriptor is still readable is not called into anew;
// once it returns, the readiness left is served.
TEST_F(QtDescriptorWatcherTest, ACallbackThatRunsTheLoopIsNotCalledIntoAgain) {
    for (const bool inSet : {false, true}) {
        SCOPED_TRACE(inSet ? "in the set" : "own notifier");
        std::vector<Pipe> fillers(inSet ? QtDescriptorWatcher::kOwnNotifiers : 0);
        for (const Pipe& filler : fillers) {
            ASSERT_TRUE(watcher_.WatchReadable(filler.in.Get(), [] {}));
        }
        Pipe pipe;
        int depth = 0;
        int deepest = 0;
        int calls = 0;
        ASSERT_TRUE(watcher_.WatchReadable(pipe.in.Get(), [&] {
            ++calls;
            ++depth;
            deepest = std::max(deepest, depth);
            if (calls == 1) {
                for (int i = 0; i < 10; ++i) {
                    Turn();
                }
            } else {
                pipe.Drain();
            }
            --depth;
        }));
        EXPECT_EQ(watcher_.SetCount(), inSet ? 1u : 0u);
        pipe.Write();
        TurnUntil([&] { return calls >= 2; });
        for (int i = 0; i < 10; ++i) {
            Turn();
        }
        EXPECT_EQ(deepest, 1);
        EXPECT_EQ(calls, 2);
        watcher_.Unwatch(pipe.in.Get());
        for (const Pipe& filler : fillers) {
            watcher_.Unwatch(filler.in.Get());
        }
    }
}

}  // namespace
