// Descriptors watched from Qt's loop. While there are few, each has its own socket notifier,
// so that a readable connection wakes the loop and is served with nothing between; beyond
// that, the rest go into one epoll set that one notifier watches, so that Qt's loop looks at a
// bounded number of descriptors however many connections are open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/ipc/DescriptorWatcher.h"

class QSocketNotifier;

namespace plat {

class QtDescriptorWatcher : public DescriptorWatcher {
public:
    // Descriptors with a notifier of their own, at most.
    static constexpr size_t kOwnNotifiers = 64;

    // The callbacks run through `defer`, from where the loop runs what the user did, never
    // inside Qt's dispatch of a notifier. A descriptor is not called into again while its own
    // callback runs (a callback may run the program's loop).
    using Defer = std::function<void(std::function<void()>)>;
    explicit QtDescriptorWatcher(Defer defer);
    ~QtDescriptorWatcher() override;
    QtDescriptorWatcher(const QtDescriptorWatcher&) = delete;
    QtDescriptorWatcher& operator=(const QtDescriptorWatcher&) = delete;

    bool WatchReadable(int fd, std::function<void()> readable) override;
    void Unwatch(int fd) override;

    size_t OwnNotifierCount() const { return own_.size(); }
    size_t SetCount() const { return set_.Count(); }

private:
    struct OwnWatch {
        uint32_t generation;
        std::function<void()> readable;
        std::unique_ptr<QSocketNotifier> notifier;
        // Told and not yet served: the notifier stays on, the callback is deferred once.
        bool pending = false;
        bool running = false;
    };
    void Activated(int fd, uint32_t generation);
    void Serve(int fd, uint32_t generation);
    void WatchSet();

    Defer defer_;
    std::unordered_map<int, OwnWatch> own_;
    uint32_t nextGeneration_ = 0;
    PollSet set_;
    std::unique_ptr<QSocketNotifier> setNotifier_;
    bool setPending_ = false;
};

}  // namespace plat
