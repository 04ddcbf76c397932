// Watching descriptors through an epoll set.
#include "platform/ipc/DescriptorWatcher.h"

#include <pthread.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

#include "platform/ipc/LocalSocket.h"

namespace plat {
namespace {

// Ready descriptors taken by one wait; more wait for the next one.
constexpr int kEventsPerWait = 64;

// An event names the descriptor and the watch it was armed for, so that a descriptor
// unwatched and watched again by an earlier callback of the same wait is not called for.
uint64_t EventKey(int fd, uint32_t generation) {
    return static_cast<uint64_t>(generation) << 32 | static_cast<uint32_t>(fd);
}

std::atomic<uint32_t> forks{0};

void CountFork() {
    forks.fetch_add(1, std::memory_order_relaxed);
}

// How many times this process has been forked off its parents. Counted as each fork happens,
// so that a wait need not ask the kernel who it is.
uint32_t ForksSoFar() {
    [[maybe_unused]] static const int registered = ::pthread_atfork(nullptr, nullptr, CountFork);
    return forks.load(std::memory_order_relaxed);
}

}  // namespace

bool PollSet::Owned() const {
    return epoll_ && forks_ == ForksSoFar();
}

bool PollSet::Ready() {
    if (Owned()) {
        return true;
    }
    epoll_.Reset(::epoll_create1(EPOLL_CLOEXEC));
    forks_ = ForksSoFar();
    if (!epoll_) {
        return false;
    }
    for (const auto& [fd, watch] : watched_) {
        if (!watch.setAside) {
            Arm(fd, watch, EPOLL_CTL_ADD);
        }
    }
    return true;
}

bool PollSet::Arm(int fd, const Watch& watch, int operation) {
    epoll_event event = {};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.u64 = EventKey(fd, watch.generation);
    return ::epoll_ctl(epoll_.Get(), operation, fd, &event) == 0;
}

bool PollSet::WatchReadable(int fd, std::function<void()> readable) {
    if (fd < 0 || !readable || !Ready()) {
        return false;
    }
    Unwatch(fd);
    Watch watch{++nextGeneration_, std::move(readable), false, false};
    if (!Arm(fd, watch, EPOLL_CTL_ADD)) {
        return false;
    }
    watched_.emplace(fd, std::move(watch));
    return true;
}

void PollSet::Unwatch(int fd) {
    if (watched_.erase(fd) != 0 && Owned()) {
        // A descriptor closed before it was unwatched has left the set by itself, and one set
        // aside while its callback runs is out of it already.
        ::epoll_ctl(epoll_.Get(), EPOLL_CTL_DEL, fd, nullptr);
    }
}

int PollSet::Descriptor() {
    return !watched_.empty() && Ready() ? epoll_.Get() : -1;
}

bool PollSet::PollOnce(int timeoutMs) {
    if (!Ready()) {
        return false;
    }
    epoll_event events[kEventsPerWait];
    const int ready = ::epoll_wait(epoll_.Get(), events, kEventsPerWait, timeoutMs);
    if (ready < 0 && errno == EINTR) {
        // A signal came: the caller looks at what it did and polls again.
        return true;
    }
    if (ready <= 0) {
        return false;
    }
    // A callback may watch or unwatch descriptors: each ready one is looked up again.
    for (int i = 0; i < ready; ++i) {
        const int fd = static_cast<int>(static_cast<uint32_t>(events[i].data.u64));
        const uint32_t generation = static_cast<uint32_t>(events[i].data.u64 >> 32);
        const auto watch = watched_.find(fd);
        if (watch == watched_.end() || watch->second.generation != generation) {
            continue;
        }
        if (oneShot_ && watch->second.running) {
            // Readable again inside its own callback (which ran the loop): out of the set
            // until the callback returns, so that the loop does not spin on it meanwhile.
            if (!watch->second.setAside) {
                watch->second.setAside = true;
                ::epoll_ctl(epoll_.Get(), EPOLL_CTL_DEL, fd, nullptr);
            }
            continue;
        }
        std::function<void()> readable = watch->second.readable;
        watch->second.running = oneShot_;
        readable();
        if (oneShot_) {
            const auto still = watched_.find(fd);
            if (still != watched_.end() && still->second.generation == generation) {
                still->second.running = false;
                if (still->second.setAside) {
                    still->second.setAside = false;
                    Arm(fd, still->second, EPOLL_CTL_ADD);
                }
            }
        }
    }
    return true;
}

bool PollSet::PollUntil(const std::function<bool()>& done, int timeoutMs) {
    const int64_t deadline = MonotonicMilliseconds() + timeoutMs;
    while (!done()) {
        const int64_t left = deadline - MonotonicMilliseconds();
        if (left <= 0) {
            return done();
        }
        PollOnce(static_cast<int>(std::min<int64_t>(left, 50)));
    }
    return true;
}

}  // namespace plat
