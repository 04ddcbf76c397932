// What a service needs of the program's event loop: to be called back, on the program's one
// thread, when a descriptor has something to read (or was closed). The window backends watch
// descriptors for the viewers; PollSet does it for a program or test without one.
#pragma once

#include <poll.h>

#include <functional>
#include <vector>

namespace plat {

class DescriptorWatcher {
public:
    virtual ~DescriptorWatcher() = default;
    // Replaces an earlier watch of the descriptor. False when it cannot be watched.
    virtual bool WatchReadable(int fd, std::function<void()> readable) = 0;
    virtual void Unwatch(int fd) = 0;
};

// Watches by poll(2).
class PollSet : public DescriptorWatcher {
public:
    bool WatchReadable(int fd, std::function<void()> readable) override;
    void Unwatch(int fd) override;
    bool Empty() const { return watched_.empty(); }

    // Waits at most the time (-1: without end) for a watched descriptor and calls back each
    // that became readable. False when the time ran out with nothing to read (a signal that
    // interrupts the wait answers true).
    bool PollOnce(int timeoutMs);
    // Polls until the condition holds or the time is up; whether it holds.
    bool PollUntil(const std::function<bool()>& done, int timeoutMs);

private:
    struct Watch {
        int fd;
        std::function<void()> readable;
    };
    std::vector<Watch> watched_;
};

}  // namespace plat
