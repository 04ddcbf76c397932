// The receiver of design-change notifications: it holds the events queued on it until the
// observer manager asks it to process them, and turns each into one typed notification. Every
// notification does nothing by default, so a subclass overrides only what it shows.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/util/AString.h"

class Attr;
class DesignChangeEvent;
class MorvelObj;
class ObserverMgr;
struct EcoNetCopy;

class Observer {
public:
    Observer() = default;
    // Leaves every manager it is registered with first, so none keeps a dangling entry.
    virtual ~Observer();
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    virtual void OnGateSwap(const AString& firstComponent, int32_t firstGate,
                            const AString& secondComponent, int32_t secondGate) {}
    virtual void OnPinSwap(const AString& firstComponent, const AString& firstPin,
                           const AString& secondComponent, const AString& secondPin) {}
    virtual void OnNetRename(const AString& oldName, const AString& newName) {}
    virtual void OnNetAdd(const AString& net) {}
    virtual void OnNetDelete(const AString& net) {}
    virtual void OnNetNodeAdd(const AString& net, const AString& component, const AString& pin) {}
    virtual void OnNetNodeDelete(const AString& net, const AString& component, const AString& pin) {
    }
    virtual void OnNetMerge(const AString& first, const AString& second) {}
    // Once per net split off, each time with the split net's name.
    virtual void OnNetSplit(const AString& net, const EcoNetCopy* newNet) {}
    virtual void OnCompMove(const AString& component) {}
    // The value is empty when absent.
    virtual void OnCompAdd(const AString& type, const AString& refDes, const AString& value) {}
    virtual void OnCompDelete(const AString& refDes) {}
    virtual void OnCompReplace(const AString& refDes, const AString& oldType,
                               const AString& newType) {}
    virtual void OnWasIs(const AString& was, const AString& is) {}
    virtual void OnAttrAdd(const Attr* attr) {}
    virtual void OnAttrModify(const Attr* attr) {}
    virtual void OnAttrDelete(const AString& attrName) {}
    virtual void OnDesignCleared() {}
    virtual void OnCompAttrAdd(const AString& component, const Attr* attr) {}
    virtual void OnCompAttrModify(const AString& component, const Attr* attr) {}
    virtual void OnCompAttrDelete(const AString& component, const AString& attrName) {}
    virtual void OnLayerAttrAdded(const AString& layer, const Attr* attr) {}
    virtual void OnLayerAttrModified(const AString& layer, const Attr* attr) {}
    virtual void OnLayerAttrDeleted(const AString& layer, const Attr* attr) {}
    virtual void OnNetsChanged(const std::vector<AString>& nets) {}
    virtual void OnNetAttrAdd(const AString& net, const Attr* attr) {}
    virtual void OnNetAttrModify(const AString& net, const Attr* attr) {}
    virtual void OnNetAttrDelete(const AString& net, const AString& attrName) {}
    virtual void OnNetClassAdd(const AString& className) {}
    virtual void OnNetClassDelete(const AString& className) {}
    virtual void OnNetClassRename(const AString& oldName, const AString& newName) {}
    virtual void OnNetClassAttrAdd(const AString& className, const Attr* attr) {}
    virtual void OnNetClassAttrModify(const AString& className, const Attr* attr) {}
    virtual void OnNetClassAttrDelete(const AString& className, const AString& attrName) {}
    virtual void OnNetClassNetAdd(const AString& className, const AString& net) {}
    virtual void OnNetClassNetDelete(const AString& className, const AString& net) {}
    virtual void OnClassToClassAdd(const AString& first, const AString& second) {}
    virtual void OnClassToClassDelete(const AString& first, const AString& second) {}
    virtual void OnClassToClassAttrAdd(const AString& first, const AString& second,
                                       const Attr* attr) {}
    virtual void OnClassToClassAttrModify(const AString& first, const AString& second,
                                          const Attr* attr) {}
    virtual void OnClassToClassAttrDelete(const AString& first, const AString& second,
                                          const AString& attrName) {}
    virtual void OnRoomAdd(const AString& room) {}
    virtual void OnRoomDelete(const AString& room) {}
    virtual void OnRoomRename(const AString& oldName, const AString& newName) {}
    virtual void OnRoomComponentAdd(const AString& room, const AString& component) {}
    virtual void OnRoomComponentDelete(const AString& room, const AString& component) {}
    virtual void OnRoomPlacementSideChange(const AString& room) {}
    virtual void OnRoomAttrAdded(const AString& room, const Attr* attr) {}
    virtual void OnRoomAttrModified(const AString& room, const Attr* attr) {}
    virtual void OnRoomAttrDeleted(const AString& room, const Attr* attr) {}
    virtual void OnPadPropertyChange(const AString& node) {}
    virtual void OnPadStyleChange(const AString& style) {}
    virtual void OnPadStyleRename(const AString& oldName, const AString& newName) {}
    virtual void OnShowConnectionChanged(const AString& net) {}
    // The objects are valid during the call only; null stands for several or none.
    virtual void OnObjectSelectionChanged(MorvelObj* object) {}
    virtual void OnAllObjectSelectionChanged(bool flag) {}
    virtual void OnObjectRotated(MorvelObj* object) {}
    virtual void OnObjectFlipped(MorvelObj* object) {}
    virtual void OnObjectFixed(MorvelObj* object) {}
    // A drawing object filed into the design or taken out of it.
    virtual void OnObjectAdded(MorvelObj* object) {}
    virtual void OnObjectDeleted(MorvelObj* object) {}
    // No event of either viewer raises it.
    virtual void OnObjectModified(MorvelObj* object) {}
    // Schematic sheets by name.
    virtual void OnSheetAdded(const AString& sheet) {}
    virtual void OnSheetDeleted(const AString& sheet) {}
    virtual void OnSheetNameChanged(const AString& oldName, const AString& newName) {}
    // Start over from the design as it stands.
    virtual void OnResetObserver() {}
    // Once after every processed batch, an empty one too.
    virtual void OnEventsProcessed() {}

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool flag) { enabled = flag; }
    // Appends; the observer manager's call. The event is not owned.
    void QueueEvent(DesignChangeEvent* event) { queue.push_back(event); }
    // Delivers every queued event in queue order, empties the queue, then ends the batch.
    // Events queued on it while it delivers wait for the next batch. Most batches of a read
    // bring this observer nothing: its batch just ends, without a call out of line.
    void ProcessEvents() {
        if (queue.empty()) {
            OnEventsProcessed();
            return;
        }
        DeliverQueued();
    }
    // Empties the queue without delivering.
    void DiscardEvents();
    size_t GetQueuedCount() const { return queue.size(); }

private:
    friend class ObserverMgr;

    void Deliver(DesignChangeEvent* event);
    // The batch of a non-empty queue.
    void DeliverQueued();

    bool enabled = true;
    std::vector<DesignChangeEvent*> queue;
    // The emptied queue of the last batch, taken up by the next.
    std::vector<DesignChangeEvent*> spareQueue;
    // One entry per registration.
    std::vector<ObserverMgr*> managers;
};
