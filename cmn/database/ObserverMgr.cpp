// The observer manager: registration, posting, and the batches of Flush and Discard.
#include "cmn/database/ObserverMgr.h"

#include <algorithm>
#include <unordered_set>

#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/Observer.h"
#include "gen/Assert.h"

ObserverMgr::~ObserverMgr() {
    std::unordered_set<DesignChangeEvent*> dying;
    for (const PendingEvent& posted : pending) {
        dying.insert(posted.event);
    }
    for (Observer* observer : observers) {
        if (observer == nullptr) {
            continue;
        }
        // An observer that outlives the manager keeps none of the events deleted here.
        auto& queue = observer->queue;
        queue.erase(std::remove_if(queue.begin(), queue.end(),
                                   [&](DesignChangeEvent* e) { return dying.count(e) != 0; }),
                    queue.end());
        auto& list = observer->managers;
        auto it = std::find(list.begin(), list.end(), this);
        if (it != list.end()) {
            list.erase(it);
        }
    }
    DeleteEvents(pending);
}

void ObserverMgr::AddObserver(Observer* observer) {
    if (observer == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    observers.push_back(observer);
    observer->managers.push_back(this);
}

void ObserverMgr::RemoveObserver(Observer* observer) {
    if (observer == nullptr) {
        return;
    }
    for (Observer*& slot : observers) {
        if (slot == observer) {
            slot = nullptr;
            hasHoles = true;
        }
    }
    auto& list = observer->managers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (walking == 0) {
        EndWalk();
    }
}

size_t ObserverMgr::GetObserverCount() const {
    return static_cast<size_t>(std::count_if(observers.begin(), observers.end(),
                                             [](Observer* o) { return o != nullptr; }));
}

void ObserverMgr::Notify(DesignChangeEvent* event) {
    if (!enabled) {
        delete event;
        return;
    }
    if (event == nullptr) {
        return;
    }
    Post(event, false);
}

void ObserverMgr::Post(DesignChangeEvent* event, bool inStore) {
    pending.push_back({event, inStore});
    // By index: an observer may be removed meanwhile, but none is added by queueing.
    for (Observer* observer : observers) {
        if (observer != nullptr && observer->IsEnabled()) {
            observer->QueueEvent(event);
        }
    }
}

void ObserverMgr::Flush() {
    // An empty batch (a design brackets every object it files, most of which post nothing)
    // still tells every observer its events are processed, but has no events to hand over.
    if (pending.empty()) {
        NotifyProcessed();
        return;
    }
    // The batch is what is pending now. Whatever an observer posts while it processes stays
    // pending, and queued, until the next flush, so no queue is left holding a deleted event.
    Batch batch = TakeBatch();
    NotifyProcessed();
    EndBatch(batch);
}

void ObserverMgr::NotifyProcessed() {
    ++walking;
    for (size_t i = 0; i < observers.size(); ++i) {
        if (Observer* observer = observers[i]) {
            observer->ProcessEvents();
        }
    }
    --walking;
    EndWalk();
}

void ObserverMgr::Discard() {
    Batch batch = TakeBatch();
    for (Observer* observer : observers) {
        if (observer != nullptr) {
            observer->DiscardEvents();
        }
    }
    EndBatch(batch);
}

ObserverMgr::Batch ObserverMgr::TakeBatch() {
    Batch batch;
    batch.events.swap(pending);
    batch.store = std::move(store);
    pending.swap(spare.events);
    store = std::move(spare.store);
    return batch;
}

void ObserverMgr::EndBatch(Batch& batch) {
    DeleteEvents(batch.events);
    batch.store.Clear();
    spare = std::move(batch);
}

void ObserverMgr::DeleteEvents(std::vector<PendingEvent>& events) {
    for (PendingEvent& posted : events) {
        if (posted.event == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (posted.inStore) {
            posted.event->~DesignChangeEvent();
        } else {
            delete posted.event;
        }
        posted.event = nullptr;
    }
    events.clear();
}

void* ObserverMgr::EventStore::Allocate(size_t size) {
    // Whole slots keep every event aligned as the blocks are.
    const size_t slot = alignof(std::max_align_t);
    size = (size + slot - 1) / slot * slot;
    if (current < blocks.size() && used + size > kBlockBytes) {
        ++current;
        used = 0;
    }
    if (current == blocks.size()) {
        blocks.emplace_back(new (std::nothrow) Block);
        if (blocks.back() == nullptr) {
            blocks.pop_back();
            return nullptr;
        }
        used = 0;
    }
    void* memory = blocks[current]->bytes + used;
    used += size;
    return memory;
}

void ObserverMgr::EventStore::Clear() {
    current = 0;
    used = 0;
}

void ObserverMgr::DropHoles() {
    observers.erase(std::remove(observers.begin(), observers.end(), nullptr), observers.end());
    hasHoles = false;
}
