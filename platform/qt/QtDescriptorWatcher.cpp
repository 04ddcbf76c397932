// Watching descriptors from Qt's loop: notifiers of their own for the first few, one epoll set
// for the rest.
#include "platform/qt/QtDescriptorWatcher.h"

#include <fcntl.h>

#include <QSocketNotifier>
#include <utility>

namespace plat {

QtDescriptorWatcher::QtDescriptorWatcher(Defer defer) : defer_(std::move(defer)) {
    set_.SetOneShot(true);
}

QtDescriptorWatcher::~QtDescriptorWatcher() = default;

bool QtDescriptorWatcher::WatchReadable(int fd, std::function<void()> readable) {
    // A descriptor that is not open cannot be watched (a notifier would take it all the same).
    if (fd < 0 || !readable || ::fcntl(fd, F_GETFD) < 0) {
        return false;
    }
    Unwatch(fd);
    if (own_.size() >= kOwnNotifiers) {
        if (!set_.WatchReadable(fd, std::move(readable))) {
            return false;
        }
        WatchSet();
        return true;
    }
    const uint32_t generation = ++nextGeneration_;
    auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    if (!notifier->isValid()) {
        return false;
    }
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [this, fd, generation] { Activated(fd, generation); });
    own_.emplace(fd, OwnWatch{generation, std::move(readable), std::move(notifier)});
    return true;
}

void QtDescriptorWatcher::Unwatch(int fd) {
    // No callback runs inside a notifier's signal: its notifier can go at once.
    if (own_.erase(fd) == 0) {
        set_.Unwatch(fd);
    }
}

void QtDescriptorWatcher::Activated(int fd, uint32_t generation) {
    const auto found = own_.find(fd);
    if (found == own_.end() || found->second.generation != generation) {
        return;
    }
    OwnWatch& watch = found->second;
    if (watch.running) {
        // Readable again while its callback runs the loop: off until the callback returns,
        // so that the loop neither spins on it nor calls into it anew.
        watch.notifier->setEnabled(false);
        return;
    }
    if (watch.pending) {
        return;
    }
    // The notifier stays on (switching it at every request costs Qt's loop more than the
    // request): until the callback runs it is told once.
    watch.pending = true;
    defer_([this, fd, generation] { Serve(fd, generation); });
}

void QtDescriptorWatcher::Serve(int fd, uint32_t generation) {
    const auto found = own_.find(fd);
    if (found == own_.end() || found->second.generation != generation) {
        return;
    }
    found->second.pending = false;
    found->second.running = true;
    std::function<void()> readable = found->second.readable;
    readable();
    // The callback may have ended the watch, or watched the descriptor anew.
    const auto still = own_.find(fd);
    if (still != own_.end() && still->second.generation == generation) {
        still->second.running = false;
        if (!still->second.notifier->isEnabled()) {
            still->second.notifier->setEnabled(true);
        }
    }
}

void QtDescriptorWatcher::WatchSet() {
    const int set = set_.Descriptor();
    if (set < 0 || (setNotifier_ != nullptr && setNotifier_->socket() == set)) {
        return;
    }
    setNotifier_ = std::make_unique<QSocketNotifier>(set, QSocketNotifier::Read);
    setPending_ = false;
    QSocketNotifier* notifier = setNotifier_.get();
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this, notifier] {
        if (setPending_) {
            return;
        }
        setPending_ = true;
        defer_([this, notifier] {
            if (setNotifier_.get() != notifier) {
                return;
            }
            // Told again first: a callback that runs the loop leaves the others served.
            setPending_ = false;
            set_.PollOnce(0);
        });
    });
}

}  // namespace plat
