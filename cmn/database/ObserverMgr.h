// The design's hub of change notification: the observers registered with it (not owned) and
// the change events posted since the last batch (owned). Events are queued on every enabled
// observer as they are posted and delivered in one batch by Flush.
#pragma once

#include <cstddef>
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
    // Every observer processes its queue, then the events of the batch are deleted.
    void Flush();
    // Every observer's queue is emptied undelivered and the pending events are deleted.
    void Discard();

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool flag) { enabled = flag; }

    size_t GetObserverCount() const;
    size_t GetPendingCount() const { return pending.size(); }

private:
    // Deletes the events in posting order.
    static void DeleteEvents(std::vector<DesignChangeEvent*>& events);
    // Drops the slots of observers removed during a walk, once no walk runs.
    void EndWalk();

    std::vector<Observer*> observers;
    std::vector<DesignChangeEvent*> pending;
    bool enabled = true;
    int walking = 0;
    bool hasHoles = false;
};
