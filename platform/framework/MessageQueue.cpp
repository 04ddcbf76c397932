// The message queue, its timers and idle processing.
#include "platform/framework/MessageQueue.h"

#include <algorithm>

#include "platform/framework/Backend.h"

namespace plat {

// Delivers messages to window handlers looked up by id, and keeps timers, idle handlers and
// deferred actions in step with that delivery. Posted messages wait in one queue until Pump
// dispatches them, while Send calls the handler at once. Both paths raise depth_ around the
// handler, arm idle processing and end in FlushDeferred, which acts only at depth 0. Timers run on
// a virtual clock, and AdvanceClock turns each due one into a posted message. Run alternates Pump
// with the backend's wait until a quit is posted and the queue is empty.
WindowId MessageQueue::Register(MessageHandler* handler) {
    const WindowId id = nextWindowId_++;
    handlers_[id] = handler;
    return id;
}

void MessageQueue::Unregister(WindowId id) {
    handlers_.erase(id);
    KillTimersOf(id);
}

MessageHandler* MessageQueue::Find(WindowId id) const {
    auto found = handlers_.find(id);
    return found == handlers_.end() ? nullptr : found->second;
}

bool MessageQueue::Post(WindowId target, uint32_t id, uint64_t first, int64_t second,
                        std::shared_ptr<const std::vector<uint8_t>> data) {
    if (Find(target) == nullptr) {
        return false;
    }
    posted_.push_back(Message{target, id, first, second, std::move(data)});
    return true;
}

int64_t MessageQueue::Send(WindowId target, uint32_t id, uint64_t first, int64_t second,
                           std::shared_ptr<const std::vector<uint8_t>> data) {
    MessageHandler* handler = Find(target);
    if (handler == nullptr) {
        return 0;
    }
    // Idle processing is armed and the change counted before the handler runs, so a handler that
    // reads Changes() already sees its own message.
    idleArmed_ = true;
    if (quiet_.count(id) == 0) {
        ++changes_;
    }
    ++depth_;
    const int64_t result =
        handler->HandleMessage(Message{target, id, first, second, std::move(data)});
    --depth_;
    // A Send made inside a handler brings depth_ to 2 and back to 1, so nothing is flushed here;
    // the outermost call reaches 0 and runs the deferred actions.
    FlushDeferred();
    return result;
}

void MessageQueue::PostQuit(int32_t exitCode) {
    quitting_ = true;
    exitCode_ = exitCode;
}

// The message counts as a change and arms idle processing even when its target has gone.
void MessageQueue::Dispatch(const Message& message) {
    idleArmed_ = true;
    if (quiet_.count(message.id) == 0) {
        ++changes_;
    }
    // The target may have gone since the message was posted.
    if (MessageHandler* handler = Find(message.target)) {
        ++depth_;
        if (!handler->PreTranslate(message)) {
            // Translation may have taken the target down.
            if (MessageHandler* still = Find(message.target)) {
                still->HandleMessage(message);
            }
        }
        --depth_;
    }
    FlushDeferred();
}

void MessageQueue::DispatchPostedTo(WindowId target) {
    std::deque<Message> others;
    while (!posted_.empty()) {
        Message message = std::move(posted_.front());
        posted_.pop_front();
        if (message.target == target) {
            Dispatch(message);
        } else {
            others.push_back(std::move(message));
        }
    }
    // Messages posted meanwhile come after the ones that waited.
    for (auto it = others.rbegin(); it != others.rend(); ++it) {
        // Pushing to the front from last to first restores the order: with A1 B1 B2 A2 waiting and
        // target A, B2 goes in first and then B1, leaving B1 B2.
        posted_.push_front(std::move(*it));
    }
}

void MessageQueue::DeleteLater(std::function<void()> action) {
    deferred_.push_back(std::move(action));
}

void MessageQueue::FlushDeferred() {
    while (depth_ == 0 && !deferred_.empty()) {
        // The list is moved out before it runs, since an action may call DeleteLater and grow
        // deferred_; the outer loop then picks up what was added.
        auto actions = std::move(deferred_);
        deferred_.clear();
        for (auto& action : actions) {
            action();
        }
    }
}

size_t MessageQueue::RemovePosted(WindowId target, uint32_t id) {
    return std::erase_if(posted_,
                         [&](const Message& m) { return m.target == target && m.id == id; });
}

std::optional<Message> MessageQueue::TakeNext() {
    if (posted_.empty()) {
        return std::nullopt;
    }
    Message message = std::move(posted_.front());
    posted_.pop_front();
    return message;
}

bool MessageQueue::DispatchOne() {
    // The message leaves the queue before it is handled, so a handler that pumps the queue itself
    // does not meet it again.
    std::optional<Message> message = TakeNext();
    if (!message) {
        return false;
    }
    Dispatch(*message);
    return true;
}

void MessageQueue::Pump() {
    // Runs what was deferred outside any handler, since DeleteLater only stores the action.
    FlushDeferred();
    while (DispatchOne()) {
    }
    if (!quitting_) {
        RunIdle();
    }
}

uint32_t MessageQueue::SetTimer(WindowId target, uint32_t timerId, uint32_t periodMs) {
    if (timerId == 0 || Find(target) == nullptr) {
        return 0;
    }
    // Removes the old slot from schedule_ too; overwriting just the timers_ entry would leave that
    // slot behind to fire as well.
    KillTimer(target, timerId);
    // A period of 0 would make the timer due again at the same instant, and AdvanceClock would
    // never get past it.
    periodMs = std::max<uint32_t>(periodMs, 1);
    const TimerKey key{target, timerId};
    // The sequence number keeps slots with the same due time distinct and sorts them in the order
    // they were set.
    const std::pair<int64_t, uint64_t> slot{now_ + periodMs, timerSequence_++};
    timers_[key] = Timer{periodMs, slot};
    schedule_[slot] = key;
    return timerId;
}

bool MessageQueue::KillTimer(WindowId target, uint32_t timerId) {
    auto found = timers_.find(TimerKey{target, timerId});
    if (found == timers_.end()) {
        return false;
    }
    // The slot is read from the timer, so the schedule entry has to go before the timer itself.
    // The two maps must hold the same timers, as AdvanceClock looks up each scheduled key with
    // at().
    schedule_.erase(found->second.slot);
    timers_.erase(found);
    return true;
}

void MessageQueue::KillTimersOf(WindowId target) {
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->first.target == target) {
            schedule_.erase(it->second.slot);
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
}

std::optional<int64_t> MessageQueue::NextTimerDue() const {
    if (schedule_.empty()) {
        return std::nullopt;
    }
    return schedule_.begin()->first.first;
}

// A 10 ms timer set at 0 and an advance of 25 fire it at 10 and 20; the clock then ends at 25 with
// the next due time at 30.
void MessageQueue::AdvanceClock(int64_t milliseconds) {
    const int64_t end = now_ + std::max<int64_t>(milliseconds, 0);
    while (!schedule_.empty() && schedule_.begin()->first.first <= end) {
        auto next = schedule_.begin();
        const TimerKey key = next->second;
        // After PassTime a due time may lie in the past, and the clock must not go back to it. A
        // 10 ms timer set at 0 that slept through 35 ms fires once, at 35, and is next due at 45.
        now_ = std::max(now_, next->first.first);
        schedule_.erase(next);
        Timer& timer = timers_.at(key);
        // Rescheduled before its message is handled, so a handler that kills or resets the timer
        // acts on the new slot.
        timer.slot = {now_ + timer.periodMs, timerSequence_++};
        schedule_[timer.slot] = key;
        Post(key.target, kMsgTimer, key.id);
        Pump();
    }
    now_ = end;
}

void MessageQueue::PassTime(int64_t milliseconds) {
    now_ += std::max<int64_t>(milliseconds, 0);
}

int32_t MessageQueue::AddIdleHandler(IdleHandler handler) {
    const int32_t handle = nextIdleHandle_++;
    idle_.push_back(IdleEntry{handle, std::move(handler), true});
    idleArmed_ = true;
    return handle;
}

void MessageQueue::RemoveIdleHandler(int32_t handle) {
    std::erase_if(idle_, [handle](const IdleEntry& e) { return e.handle == handle; });
}

void MessageQueue::RunIdle() {
    if (!idleArmed_) {
        return;
    }
    // Disarmed before the handlers run, so a message one of them sends arms idle processing for
    // another round.
    idleArmed_ = false;
    for (IdleEntry& entry : idle_) {
        entry.wantsMore = true;
    }
    // Each pass calls just the handlers that asked for more in the pass before. If one answers
    // true and another false at count 0, the first alone is called with count 1.
    for (int32_t count = 0; posted_.empty() && !quitting_; ++count) {
        bool any = false;
        // By handle, since a handler may add or remove handlers.
        std::vector<int32_t> handles;
        for (const IdleEntry& entry : idle_) {
            if (entry.wantsMore) {
                handles.push_back(entry.handle);
            }
        }
        for (int32_t handle : handles) {
            auto it = std::find_if(idle_.begin(), idle_.end(),
                                   [handle](const IdleEntry& e) { return e.handle == handle; });
            if (it == idle_.end()) {
                continue;
            }
            // A copy is called because the handler may remove itself or add others, which would
            // destroy or move the stored function while it runs; the entry is looked up again
            // afterwards for the same reason.
            IdleHandler handler = it->handler;
            const bool more = handler(count);
            it = std::find_if(idle_.begin(), idle_.end(),
                              [handle](const IdleEntry& e) { return e.handle == handle; });
            if (it != idle_.end()) {
                it->wantsMore = more;
                any = any || more;
            }
        }
        if (!any) {
            break;
        }
    }
    // A handler that posted a message leaves idle processing to run again after it.
    if (!posted_.empty()) {
        idleArmed_ = true;
    }
}

std::optional<int32_t> MessageQueue::Run(Backend& backend) {
    for (;;) {
        Pump();
        if (quitting_ && posted_.empty()) {
            return exitCode_;
        }
        // An idle handler may post a message and quit in the same pass. The wait is then skipped,
        // and the next Pump handles that message before the exit code is returned.
        if (!quitting_ && !backend.WaitForEvents(*this)) {
            return std::nullopt;
        }
    }
}

void MessageQueue::Reset() {
    posted_.clear();
    quitting_ = false;
    exitCode_ = 0;
    now_ = 0;
    timerSequence_ = 0;
    timers_.clear();
    schedule_.clear();
    idle_.clear();
    idleArmed_ = true;
    // Set to 0 first so that the flush runs the waiting actions. The window and idle handle
    // counters are not reset, so earlier numbers are not handed out again.
    depth_ = 0;
    FlushDeferred();
}

MessageQueue& TheMessageQueue() {
    static MessageQueue queue;
    return queue;
}

namespace {
Backend* currentBackend = nullptr;
}

Backend* SetBackend(Backend* backend) {
    Backend* previous = currentBackend;
    currentBackend = backend;
    return previous;
}

Backend* CurrentBackend() {
    return currentBackend;
}

bool CurrentBackendWatcher::WatchReadable(int fd, std::function<void()> readable) {
    return currentBackend != nullptr && currentBackend->WatchReadable(fd, std::move(readable));
}

void CurrentBackendWatcher::Unwatch(int fd) {
    if (currentBackend != nullptr) {
        currentBackend->Unwatch(fd);
    }
}

}  // namespace plat
