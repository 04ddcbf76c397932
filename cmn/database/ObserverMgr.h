// The design's hub of change notification: the observers registered with it (not owned) and
// the change events posted since the last batch (owned). Events are queued on every enabled
// observer as they are posted and delivered in one batch by Flush.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class DesignChangeEvent;
class Observer;

class ObserverMgr {
public:
    ObserverMgr() = default;
    // Deletes the pending events undelivered; the observers are not told, but forget this
    // manager so that none leaves it later.
    ~ObserverMgr();
    ObserverMgr(const ObserverMgr&) = delete;
    ObserverMgr& operator=(const ObserverMgr&) = delete;

    // Appended in registration order; the same observer twice is registered twice.
    void AddObserver(Observer* observer);
    // Takes every registration of the observer out; an observer that is destroyed does this
    // itself. Safe while a flush runs.
    void RemoveObserver(Observer* observer);
    // Takes the event over. Deleted at once while notifications are off; otherwise pending
    // and queued on every enabled observer. An event posted while a flush runs is kept for
    // the next batch.
    void Notify(DesignChangeEvent* event);
    // As Notify(new E(args...)), but the event is built in the manager's own storage, which
    // the batches reuse: for events posted by the hundred thousand, one per object.
    template <typename E, typename... Args>
    void NotifyInPlace(Args&&... args);
    // Every observer processes its queue, then the events of the batch are deleted.
    void Flush();
    // Every observer's queue is emptied undelivered and the pending events are deleted.
    void Discard();

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool flag) { enabled = flag; }

    size_t GetObserverCount() const;
    size_t GetPendingCount() const { return pending.size(); }

private:
    // Memory for events built in place: blocks filled one after the other, all of them kept
    // when emptied so that the next batch allocates nothing.
    class EventStore {
    public:
        EventStore() = default;
        // The blocks go over; the moved-from store is left empty.
        EventStore(EventStore&& other) noexcept { *this = std::move(other); }
        EventStore& operator=(EventStore&& other) noexcept {
            blocks = std::move(other.blocks);
            other.blocks.clear();
            current = std::exchange(other.current, 0);
            used = std::exchange(other.used, 0);
            return *this;
        }
        // Null when the block cannot be had.
        void* Allocate(size_t size);
        // Forgets every event (their destructors have run); keeps the blocks.
        void Clear();

        static constexpr size_t kBlockBytes = size_t{1} << 16;

    private:
        struct alignas(std::max_align_t) Block {
            std::byte bytes[kBlockBytes];
        };
        std::vector<std::unique_ptr<Block>> blocks;
        size_t current = 0;
        size_t used = 0;
    };

    // A posted event and whether it lives in the store (destroyed) or on the heap (deleted).
    struct PendingEvent {
        DesignChangeEvent* event;
        bool inStore;
    };

    // The pending events and the storage of those built in place, taken out together by a
    // flush or a discard.
    struct Batch {
        std::vector<PendingEvent> events;
        EventStore store;
    };

    // Queues the event on every enabled observer and keeps it pending.
    void Post(DesignChangeEvent* event, bool inStore);
    // What is pending now, in exchange for the emptied storage of an earlier batch.
    Batch TakeBatch();
    // Deletes the batch's events in posting order and keeps its emptied storage for a later
    // batch.
    void EndBatch(Batch& batch);
    static void DeleteEvents(std::vector<PendingEvent>& events);
    // Every observer processes its queue, in registration order.
    void NotifyProcessed();
    // Drops the slots of observers removed during a walk, once no walk runs.
    void EndWalk() {
        if (walking == 0 && hasHoles) {
            DropHoles();
        }
    }
    void DropHoles();

    std::vector<Observer*> observers;
    std::vector<PendingEvent> pending;
    EventStore store;
    // The emptied storage of the last batch.
    Batch spare;
    bool enabled = true;
    int walking = 0;
    bool hasHoles = false;
};

template <typename E, typename... Args>
void ObserverMgr::NotifyInPlace(Args&&... args) {
    static_assert(sizeof(E) <= EventStore::kBlockBytes && alignof(E) <= alignof(std::max_align_t));
    if (!enabled) {
        // Built and dropped at once, as a posted event would be.
        E dropped(std::forward<Args>(args)...);
        return;
    }
    void* memory = store.Allocate(sizeof(E));
    if (memory == nullptr) {
        Notify(new (std::nothrow) E(std::forward<Args>(args)...));
        return;
    }
    Post(new (memory) E(std::forward<Args>(args)...), true);
}
