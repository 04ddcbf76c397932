// Watching descriptors by poll(2).
#include "platform/ipc/DescriptorWatcher.h"

#include <algorithm>
#include <cerrno>

#include "platform/ipc/LocalSocket.h"

namespace plat {

bool PollSet::WatchReadable(int fd, std::function<void()> readable) {
    if (fd < 0 || !readable) {
        return false;
    }
    Unwatch(fd);
    watched_.push_back(Watch{fd, std::move(readable)});
    return true;
}

void PollSet::Unwatch(int fd) {
    std::erase_if(watched_, [fd](const Watch& watch) { return watch.fd == fd; });
}

bool PollSet::PollOnce(int timeoutMs) {
    std::vector<pollfd> entries;
    entries.reserve(watched_.size());
    for (const Watch& watch : watched_) {
        entries.push_back(pollfd{watch.fd, POLLIN, 0});
    }
    const int ready = ::poll(entries.data(), entries.size(), timeoutMs);
    if (ready < 0 && errno == EINTR) {
        // A signal came: the caller looks at what it did and polls again.
        return true;
    }
    if (ready <= 0) {
        return false;
    }
    // A callback may watch or unwatch descriptors: each ready one is looked up again.
    for (const pollfd& entry : entries) {
        if ((entry.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) {
            continue;
        }
        const auto watch = std::find_if(watched_.begin(), watched_.end(),
                                        [&](const Watch& w) { return w.fd == entry.fd; });
        if (watch != watched_.end()) {
            std::function<void()> readable = watch->readable;
            readable();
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
