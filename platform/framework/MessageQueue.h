// The framework's one message queue: posted and sent messages to windows by id, timers on a
// virtual clock, idle processing when the queue runs empty, and quitting.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/framework/Message.h"

namespace plat {

class Backend;

class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    virtual int64_t HandleMessage(const Message& message) = 0;
    // Offered every posted message before it is handled (shortcut keys, dialog keys); true
    // when it was taken.
    virtual bool PreTranslate(const Message& message) { return false; }
};

class MessageQueue {
public:
    // Handlers are known by id, so that a message posted to a window that has gone is dropped.
    WindowId Register(MessageHandler* handler);
    void Unregister(WindowId id);
    MessageHandler* Find(WindowId id) const;

    // False when the target does not exist.
    bool Post(WindowId target, uint32_t id, uint64_t first = 0, int64_t second = 0,
              std::shared_ptr<const std::vector<uint8_t>> data = nullptr);
    // The handler's result; 0 when the target does not exist.
    int64_t Send(WindowId target, uint32_t id, uint64_t first = 0, int64_t second = 0,
                 std::shared_ptr<const std::vector<uint8_t>> data = nullptr);

    // The loop ends once the messages posted before have been handled.
    void PostQuit(int32_t exitCode);
    bool IsQuitting() const { return quitting_; }
    int32_t ExitCode() const { return exitCode_; }

    // A message of the id changes by itself nothing that update handlers read (another
    // program's request: what its handling changes is noted where it changes). Kept across
    // Reset, as registered windows are.
    void SetQuiet(uint32_t id) { quiet_.insert(id); }
    // Grows with every message handled but the quiet ones, and with NoteChange: while it stays,
    // the command items show what they showed.
    uint64_t Changes() const { return changes_; }
    // A change the update handlers read that comes without a message (the clipboard's content).
    void NoteChange() { ++changes_; }

    // Drops the waiting posted messages of the id to the target; how many went.
    size_t RemovePosted(WindowId target, uint32_t id);

    bool IsEmpty() const { return posted_.empty(); }
    size_t PendingCount() const { return posted_.size(); }
    // Handles one posted message; false when there was none.
    bool DispatchOne();
    // Takes the next posted message out of the queue unhandled, for a pump that sorts what
    // waits; nothing when none waits. DispatchTaken handles it as DispatchOne would have.
    std::optional<Message> TakeNext();
    void DispatchTaken(const Message& message) { Dispatch(message); }
    // Handles the posted messages of one window, leaving the others waiting in their order.
    void DispatchPostedTo(WindowId target);
    // Handles posted messages until none is left, then runs idle processing.
    void Pump();

    // Timers: setting an existing (window, id) again restarts it with the new period. Returns the
    // timer id, 0 when the window does not exist or the id is 0.
    uint32_t SetTimer(WindowId target, uint32_t timerId, uint32_t periodMs);
    bool KillTimer(WindowId target, uint32_t timerId);
    // Virtual milliseconds since the queue was reset.
    int64_t Now() const { return now_; }
    std::optional<int64_t> NextTimerDue() const;
    // Moves the clock forward, firing every timer that falls due in time order (ties in the
    // order they were set) and pumping the queue after each.
    void AdvanceClock(int64_t milliseconds);
    // Moves the clock forward without firing or handling anything, as a thread that sleeps
    // lets time pass; timers that fell due meanwhile fire at the next wait.
    void PassTime(int64_t milliseconds);

    // Idle handlers are called with a count from 0 while the queue is empty, until each answers
    // false; any handled message starts idle processing again.
    using IdleHandler = std::function<bool(int32_t count)>;
    int32_t AddIdleHandler(IdleHandler handler);
    void RemoveIdleHandler(int32_t handle);
    void RunIdle();

    // The main loop: pump, then let the backend wait for events. Returns the exit code once quit
    // is posted; nothing when the backend reports that no event can come any more.
    std::optional<int32_t> Run(Backend& backend);

    // Runs the action once no message is being handled any more: objects that a handler
    // closes (frames, documents) go only after the handler has returned.
    void DeleteLater(std::function<void()> action);
    void FlushDeferred();
    // Holds deferred actions back for a scope that takes windows or documents down.
    class DeferScope {
    public:
        explicit DeferScope(MessageQueue& queue) : queue_(queue) { ++queue_.depth_; }
        ~DeferScope() {
            --queue_.depth_;
            queue_.FlushDeferred();
        }
        DeferScope(const DeferScope&) = delete;
        DeferScope& operator=(const DeferScope&) = delete;

    private:
        MessageQueue& queue_;
    };

    // Back to the state at start-up: no messages, timers, idle handlers, clock at 0. Windows
    // stay registered.
    void Reset();

private:
    struct TimerKey {
        WindowId target;
        uint32_t id;
        bool operator==(const TimerKey&) const = default;
    };
    struct TimerKeyHash {
        size_t operator()(const TimerKey& k) const {
            return std::hash<uint64_t>()((static_cast<uint64_t>(k.target) << 32) | k.id);
        }
    };
    struct Timer {
        uint32_t periodMs;
        std::pair<int64_t, uint64_t> slot;  // (due, sequence) in the schedule
    };
    struct IdleEntry {
        int32_t handle;
        IdleHandler handler;
        bool wantsMore;
    };

    void Dispatch(const Message& message);
    void KillTimersOf(WindowId target);

    std::unordered_map<WindowId, MessageHandler*> handlers_;
    WindowId nextWindowId_ = 1;
    std::deque<Message> posted_;
    bool quitting_ = false;
    int32_t exitCode_ = 0;

    int64_t now_ = 0;
    uint64_t timerSequence_ = 0;
    std::unordered_map<TimerKey, Timer, TimerKeyHash> timers_;
    std::map<std::pair<int64_t, uint64_t>, TimerKey> schedule_;

    std::vector<IdleEntry> idle_;
    int32_t nextIdleHandle_ = 1;
    bool idleArmed_ = true;
    int32_t depth_ = 0;
    std::vector<std::function<void()>> deferred_;
    std::unordered_set<uint32_t> quiet_;
    uint64_t changes_ = 0;
};

// The process's queue.
MessageQueue& TheMessageQueue();

}  // namespace plat
