// What a service needs of the program's event loop: to be called back, on the program's one
// thread, when a descriptor has something to read (or was closed). The window backends watch
// descriptors for the viewers; PollSet does it for a program or test without one.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "platform/ipc/UniqueFd.h"

namespace plat {

class DescriptorWatcher {
public:
    virtual ~DescriptorWatcher() = default;
    // Replaces an earlier watch of the descriptor. False when it cannot be watched.
    virtual bool WatchReadable(int fd, std::function<void()> readable) = 0;
    virtual void Unwatch(int fd) = 0;
};

// Watches through one epoll set: watching, unwatching and a wait cost the same however many
// descriptors are watched.
class PollSet : public DescriptorWatcher {
public:
    PollSet() = default;
    ~PollSet() override = default;
    PollSet(const PollSet&) = delete;
    PollSet& operator=(const PollSet&) = delete;

    bool WatchReadable(int fd, std::function<void()> readable) override;
    void Unwatch(int fd) override;
    bool Empty() const { return watched_.empty(); }
    size_t Count() const { return watched_.size(); }

    // Waits at most the time (-1: without end) for a watched descriptor and calls back each
    // that became readable. False when the time ran out with nothing to read (a signal that
    // interrupts the wait answers true).
    bool PollOnce(int timeoutMs);
    // Polls until the condition holds or the time is up; whether it holds.
    bool PollUntil(const std::function<bool()>& done, int timeoutMs);

    // One shot: a descriptor is not reported again while its own callback runs (a callback
    // that runs the program's loop is not called into anew), as a window system's notifier
    // that is switched off until its handler returns. The set is touched only when that
    // happens: a callback that returns costs no call to the kernel.
    void SetOneShot(bool oneShot) { oneShot_ = oneShot; }
    // The epoll set's own descriptor, readable while a watched descriptor is: a window
    // system's loop watches it and calls PollOnce(0). -1 until something is watched.
    int Descriptor();

private:
    struct Watch {
        uint32_t generation;
        std::function<void()> readable;
        // Its callback runs; it was reported meanwhile and left the set until the callback ends.
        bool running = false;
        bool setAside = false;
    };
    // The set of this process: a child made by fork shares its parent's set, so it makes
    // its own with the watches it inherited.
    bool Owned() const;
    bool Ready();
    bool Arm(int fd, const Watch& watch, int operation);

    UniqueFd epoll_;
    // The forks counted when the set was made.
    uint32_t forks_ = 0;
    std::unordered_map<int, Watch> watched_;
    uint32_t nextGeneration_ = 0;
    bool oneShot_ = false;
};

}  // namespace plat
