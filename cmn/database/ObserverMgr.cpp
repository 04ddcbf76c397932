// The observer manager: registration, posting, and the batches of Flush and Discard.
#include "cmn/database/ObserverMgr.h"

#include <algorithm>
#include <unordered_set>

#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/Observer.h"
#include "gen/Assert.h"

ObserverMgr::~ObserverMgr() {
    const std::unordered_set<DesignChangeEvent*> dying(pending.begin(), pending.end());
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
    pending.push_back(event);
    // By index: an observer may be removed meanwhile, but none is added by queueing.
    for (Observer* observer : observers) {
        if (observer != nullptr && observer->IsEnabled()) {
            observer->QueueEvent(event);
        }
    }
}

void ObserverMgr::Flush() {
    // The batch is what is pending now. Whatever an observer posts while it processes stays
    // pending, and queued, until the next flush, so no queue is left holding a deleted event.
    std::vector<DesignChangeEvent*> batch;
    batch.swap(pending);
    ++walking;
    for (size_t i = 0; i < observers.size(); ++i) {
        if (Observer* observer = observers[i]) {
            observer->ProcessEvents();
        }
    }
    --walking;
    EndWalk();
    DeleteEvents(batch);
}

void ObserverMgr::Discard() {
    std::vector<DesignChangeEvent*> batch;
    batch.swap(pending);
    for (Observer* observer : observers) {
        if (observer != nullptr) {
            observer->DiscardEvents();
        }
    }
    DeleteEvents(batch);
}

void ObserverMgr::DeleteEvents(std::vector<DesignChangeEvent*>& events) {
    for (DesignChangeEvent*& event : events) {
        if (event == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        delete event;
        event = nullptr;
    }
    events.clear();
}

void ObserverMgr::EndWalk() {
    if (walking == 0 && hasHoles) {
        observers.erase(std::remove(observers.begin(), observers.end(), nullptr), observers.end());
        hasHoles = false;
    }
}
