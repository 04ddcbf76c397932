// Observers: the queue and the dispatch of each event class to its notification.
#include "cmn/database/Observer.h"

#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/database/ObjectEvents.h"
#include "cmn/database/ObserverMgr.h"
#include "gen/Assert.h"

namespace {

// A text the event must hold; the notification is made all the same.
void CheckText(const AString& text) {
    // Since the call goes ahead with whatever text is there, an override can still receive an
    // empty name and has to cope with it.
    ZASSERT(!text.empty());
}

}  // namespace

// RemoveObserver erases every entry of that manager from the list, so the list shrinks on each
// turn and the loop ends. With entries A, A, B the first turn removes B and the second removes
// both A entries. An iterator over the list would not survive those erasures, hence the fresh look
// at the back each time. Events still queued are not deleted here, because the manager owns them.
Observer::~Observer() {
    while (!managers.empty()) {
        managers.back()->RemoveObserver(this);
    }
}

// Only the pointers are dropped, and no OnEventsProcessed follows. The manager's Discard calls
// this on each observer before it deletes the events, so no queue is left pointing at freed ones.
void Observer::DiscardEvents() {
    queue.clear();
}

// Three vectors change places so that their storage is reused. If the queue holds 3 events and the
// spare has room for 8, the batch takes the 3 events, the queue takes the room for 8, and the
// batch's own storage becomes the next spare. The enabled flag is not consulted: switching an
// observer off stops new events from being queued, but those already queued are still delivered. A
// notification must not destroy this observer, as the loop and the lines after it still use its
// members.
void Observer::DeliverQueued() {
    // Taken out first: a notification may post new events, which join the fresh queue. That
    // queue is the emptied one of the last batch, so a batch as large as the last one does
    // not grow it again.
    std::vector<DesignChangeEvent*> batch;
    // The batch is local, so if a notification leads to another ProcessEvents call on this
    // observer, that inner call sees only events queued since this swap and none is delivered
    // twice.
    batch.swap(queue);
    // This has to come before the loop, because events posted by the notifications are appended to
    // the queue at once and would otherwise have to allocate new storage.
    queue.swap(spareQueue);
    for (DesignChangeEvent* event : batch) {
        // QueueEvent stores any pointer unchecked, so a null entry is reported here and skipped,
        // and the rest of the batch is still delivered.
        if (event == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // The same event object is handed to each observer it was queued on, and the manager
        // deletes it only after all of them have processed the batch. Delivery must therefore
        // neither delete nor keep it.
        Deliver(event);
    }
    // The spare must be empty when it is stored, since the next batch turns it into the live
    // queue. Pointers left in it would be delivered again after the manager had deleted their
    // events. Clearing a vector keeps its capacity, which is what makes the spare worth keeping.
    batch.clear();
    spareQueue.swap(batch);
    // Called last, when both queues are settled, so an event posted from this hook simply waits
    // for the next batch. ProcessEvents makes the same call itself for an empty queue, which gives
    // one call per batch either way.
    OnEventsProcessed();
}

// The kind code alone decides the cast, and static_cast checks nothing at run time, so a kind must
// be reported only by the class its case casts to. Each case that makes a typed notification
// returns; whatever leaves the switch by another way reaches the Dispatch call at the end.
void Observer::Deliver(DesignChangeEvent* event) {
    switch (event->GetEventKind()) {
        case EventKind::NetsChanged:
            OnNetsChanged(static_cast<NetsChangedEvent*>(event)->GetNames());
            return;
        case EventKind::GateSwap: {
            auto* e = static_cast<GateSwapEvent*>(event);
            CheckText(e->GetFirstComponent());
            CheckText(e->GetSecondComponent());
            OnGateSwap(e->GetFirstComponent(), e->GetFirstGate(), e->GetSecondComponent(),
                       e->GetSecondGate());
            return;
        }
        case EventKind::PinSwap: {
            auto* e = static_cast<PinSwapEvent*>(event);
            // The four texts are numbered in the order of the parameters: component, pin,
            // component, pin. Swapping pin 3 of U1 with pin 5 of U2 gives "U1", "3", "U2", "5",
            // and the checks on 0 and 2 cover the two components only.
            CheckText(e->GetText(0));
            CheckText(e->GetText(2));
            OnPinSwap(e->GetText(0), e->GetText(1), e->GetText(2), e->GetText(3));
            return;
        }
        case EventKind::NetRename: {
            auto* e = static_cast<NetRenameEvent*>(event);
            CheckText(e->GetOldName());
            CheckText(e->GetNewName());
            OnNetRename(e->GetOldName(), e->GetNewName());
            return;
        }
        case EventKind::NetAdd:
            OnNetAdd(static_cast<NetAddEvent*>(event)->GetNetName());
            return;
        case EventKind::NetDelete:
            OnNetDelete(static_cast<NetDeleteEvent*>(event)->GetNetName());
            return;
        case EventKind::NetNodeAdd: {
            auto* e = static_cast<NetNodeAddEvent*>(event);
            CheckText(e->GetNetName());
            CheckText(e->GetComponent());
            CheckText(e->GetPin());
            OnNetNodeAdd(e->GetNetName(), e->GetComponent(), e->GetPin());
            return;
        }
        case EventKind::NetNodeDelete: {
            auto* e = static_cast<NetNodeDeleteEvent*>(event);
            CheckText(e->GetNetName());
            CheckText(e->GetComponent());
            CheckText(e->GetPin());
            OnNetNodeDelete(e->GetNetName(), e->GetComponent(), e->GetPin());
            return;
        }
        case EventKind::NetMerge: {
            auto* e = static_cast<NetMergeEvent*>(event);
            OnNetMerge(e->GetFirst(), e->GetSecond());
            return;
        }
        case EventKind::NetSplit: {
            auto* e = static_cast<NetSplitEvent*>(event);
            // One event can give several calls: a net split into two new nets gives two, and an
            // empty list gives none. The pointer refers to an element of the list being walked, so
            // an override should copy what it needs rather than keep it.
            for (const EcoNetCopy& net : e->GetNewNets()) {
                OnNetSplit(e->GetNetName(), &net);
            }
            return;
        }
        case EventKind::CompMove:
            OnCompMove(static_cast<CompMoveEvent*>(event)->GetName());
            return;
        case EventKind::CompAdd: {
            auto* e = static_cast<CompAddEvent*>(event);
            // The type comes before the reference designator here, while OnCompReplace takes the
            // designator first. All are AString, so the compiler would not notice an exchange.
            OnCompAdd(e->GetType(), e->GetRefDes(), e->GetValue());
            return;
        }
        case EventKind::CompDelete:
            OnCompDelete(static_cast<CompDeleteEvent*>(event)->GetRefDes());
            return;
        case EventKind::CompReplace: {
            auto* e = static_cast<CompReplaceEvent*>(event);
            OnCompReplace(e->GetRefDes(), e->GetOldType(), e->GetNewType());
            return;
        }
        case EventKind::WasIs: {
            auto* e = static_cast<WasIsEvent*>(event);
            OnWasIs(e->GetWas(), e->GetIs());
            return;
        }
        case EventKind::AttrAdd:
        case EventKind::AttrModify: {
            // Both kinds are read through their shared base, so the event kind must be asked again
            // to tell an addition from a change. The owner kind then picks the method: AttrModify
            // with a net as owner ends in OnNetAttrModify.
            auto* e = static_cast<OwnedAttrEcoEvent*>(event);
            const bool add = event->GetEventKind() == EventKind::AttrAdd;
            switch (e->GetOwnerKind()) {
                case kEcoOwnerDesign:
                    // An attribute of the design itself has no owner to name, so only the
                    // attribute is passed.
                    add ? OnAttrAdd(e->GetAttr()) : OnAttrModify(e->GetAttr());
                    return;
                case kEcoOwnerComponent:
                    add ? OnCompAttrAdd(e->GetOwnerName(), e->GetAttr())
                        : OnCompAttrModify(e->GetOwnerName(), e->GetAttr());
                    return;
                case kEcoOwnerNet:
                    add ? OnNetAttrAdd(e->GetOwnerName(), e->GetAttr())
                        : OnNetAttrModify(e->GetOwnerName(), e->GetAttr());
                    return;
                default:
                    // An owner kind outside these three is reported and gives no notification; the
                    // return also keeps it away from Dispatch.
                    ZASSERT_FAILED();
                    return;
            }
        }
        // Kept apart from adding and changing because a deletion carries the attribute's name, not
        // the attribute.
        case EventKind::AttrDelete: {
            auto* e = static_cast<AttrDeleteEvent*>(event);
            switch (e->GetOwnerKind()) {
                case kEcoOwnerDesign:
                    OnAttrDelete(e->GetAttrName());
                    return;
                case kEcoOwnerComponent:
                    OnCompAttrDelete(e->GetOwnerName(), e->GetAttrName());
                    return;
                case kEcoOwnerNet:
                    OnNetAttrDelete(e->GetOwnerName(), e->GetAttrName());
                    return;
                default:
                    ZASSERT_FAILED();
                    return;
            }
        }
        case EventKind::NetClassAdd:
            OnNetClassAdd(static_cast<NetClassAddEvent*>(event)->GetClassName());
            return;
        case EventKind::NetClassDelete:
            OnNetClassDelete(static_cast<NetClassDeleteEvent*>(event)->GetClassName());
            return;
        case EventKind::NetClassRename: {
            auto* e = static_cast<NetClassRenameEvent*>(event);
            CheckText(e->GetOldName());
            CheckText(e->GetNewName());
            OnNetClassRename(e->GetOldName(), e->GetNewName());
            return;
        }
        case EventKind::NetClassAttrAdd: {
            auto* e = static_cast<NetClassAttrAddEvent*>(event);
            OnNetClassAttrAdd(e->GetClassName(), e->GetAttr());
            return;
        }
        case EventKind::NetClassAttrModify: {
            auto* e = static_cast<NetClassAttrModifyEvent*>(event);
            OnNetClassAttrModify(e->GetClassName(), e->GetAttr());
            return;
        }
        case EventKind::NetClassAttrDelete: {
            auto* e = static_cast<NetClassAttrDeleteEvent*>(event);
            OnNetClassAttrDelete(e->GetClassName(), e->GetAttrName());
            return;
        }
        case EventKind::NetClassNetAdd: {
            auto* e = static_cast<NetClassNetAddEvent*>(event);
            OnNetClassNetAdd(e->GetClassName(), e->GetNetName());
            return;
        }
        case EventKind::NetClassNetDelete: {
            auto* e = static_cast<NetClassNetDeleteEvent*>(event);
            OnNetClassNetDelete(e->GetClassName(), e->GetNetName());
            return;
        }
        case EventKind::ClassToClassAdd: {
            auto* e = static_cast<ClassToClassAddEvent*>(event);
            OnClassToClassAdd(e->GetFirstClass(), e->GetSecondClass());
            return;
        }
        case EventKind::ClassToClassDelete: {
            auto* e = static_cast<ClassToClassDeleteEvent*>(event);
            OnClassToClassDelete(e->GetFirstClass(), e->GetSecondClass());
            return;
        }
        case EventKind::ClassToClassAttrAdd: {
            // The owner of such an attribute is a pair of classes, so two names are passed where
            // the other attribute events pass one at most.
            auto* e = static_cast<ClassToClassAttrAddEvent*>(event);
            OnClassToClassAttrAdd(e->GetFirstClass(), e->GetSecondClass(), e->GetAttr());
            return;
        }
        case EventKind::ClassToClassAttrModify: {
            auto* e = static_cast<ClassToClassAttrModifyEvent*>(event);
            OnClassToClassAttrModify(e->GetFirstClass(), e->GetSecondClass(), e->GetAttr());
            return;
        }
        case EventKind::ClassToClassAttrDelete: {
            auto* e = static_cast<ClassToClassAttrDeleteEvent*>(event);
            OnClassToClassAttrDelete(e->GetFirstClass(), e->GetSecondClass(), e->GetAttrName());
            return;
        }
        case EventKind::RoomAdd:
            OnRoomAdd(static_cast<RoomAddEvent*>(event)->GetName());
            return;
        case EventKind::RoomDelete:
            OnRoomDelete(static_cast<RoomDeleteEvent*>(event)->GetName());
            return;
        case EventKind::RoomRename: {
            auto* e = static_cast<RoomRenameEvent*>(event);
            // For the room events with two texts, the meaning of first and second depends on the
            // kind: old and new name here, room and component in the two cases that follow.
            CheckText(e->GetFirst());
            CheckText(e->GetSecond());
            OnRoomRename(e->GetFirst(), e->GetSecond());
            return;
        }
        case EventKind::RoomComponentAdd: {
            auto* e = static_cast<RoomComponentAddEvent*>(event);
            OnRoomComponentAdd(e->GetFirst(), e->GetSecond());
            return;
        }
        case EventKind::RoomComponentDelete: {
            auto* e = static_cast<RoomComponentDeleteEvent*>(event);
            OnRoomComponentDelete(e->GetFirst(), e->GetSecond());
            return;
        }
        case EventKind::RoomPlacementSideChange:
            // Only the room's name is passed, so an override that needs the side must look it up.
            OnRoomPlacementSideChange(static_cast<RoomPlacementSideChangeEvent*>(event)->GetName());
            return;
        case EventKind::PadPropertyChange:
            // GetName means something different from kind to kind: a node here, a style for
            // PadStyleChange and a net for ShowConnectionChanged.
            OnPadPropertyChange(static_cast<PadPropertyChangeEvent*>(event)->GetName());
            return;
        case EventKind::PadStyleChange:
            OnPadStyleChange(static_cast<PadStyleChangeEvent*>(event)->GetName());
            return;
        case EventKind::PadStyleRename: {
            auto* e = static_cast<PadStyleRenameEvent*>(event);
            CheckText(e->GetFirst());
            CheckText(e->GetSecond());
            OnPadStyleRename(e->GetFirst(), e->GetSecond());
            return;
        }
        case EventKind::ShowConnectionChanged:
            OnShowConnectionChanged(static_cast<ShowConnectionChangedEvent*>(event)->GetName());
            return;
        case EventKind::ObjectSelectionChanged:
            // The object is passed on untested, because null is a meaningful value for this
            // notification.
            OnObjectSelectionChanged(static_cast<ObjectSelectionChangedEvent*>(event)->GetObject());
            return;
        case EventKind::AllObjectSelectionChanged:
            OnAllObjectSelectionChanged(
                static_cast<AllObjectSelectionChangedEvent*>(event)->GetFlag());
            return;
        case EventKind::ObjectRotated:
            OnObjectRotated(static_cast<ObjectRotatedEvent*>(event)->GetObject());
            return;
        case EventKind::ObjectFlipped:
            OnObjectFlipped(static_cast<ObjectFlippedEvent*>(event)->GetObject());
            return;
        case EventKind::ObjectFixed:
            OnObjectFixed(static_cast<ObjectFixedEvent*>(event)->GetObject());
            return;
        case EventKind::DesignCleared:
            OnDesignCleared();
            return;
        case EventKind::LayerAttrAdded: {
            auto* e = static_cast<LayerAttrAddedEvent*>(event);
            OnLayerAttrAdded(e->GetOwnerName(), e->GetAttr());
            return;
        }
        case EventKind::LayerAttrModified: {
            auto* e = static_cast<LayerAttrModifiedEvent*>(event);
            OnLayerAttrModified(e->GetOwnerName(), e->GetAttr());
            return;
        }
        case EventKind::LayerAttrDeleted: {
            auto* e = static_cast<LayerAttrDeletedEvent*>(event);
            // Unlike AttrDelete, the deletion of a layer or room attribute hands over the
            // attribute itself.
            OnLayerAttrDeleted(e->GetOwnerName(), e->GetAttr());
            return;
        }
        case EventKind::RoomAttrAdded: {
            auto* e = static_cast<RoomAttrAddedEvent*>(event);
            OnRoomAttrAdded(e->GetOwnerName(), e->GetAttr());
            return;
        }
        case EventKind::RoomAttrModified: {
            auto* e = static_cast<RoomAttrModifiedEvent*>(event);
            OnRoomAttrModified(e->GetOwnerName(), e->GetAttr());
            return;
        }
        case EventKind::RoomAttrDeleted: {
            auto* e = static_cast<RoomAttrDeletedEvent*>(event);
            OnRoomAttrDeleted(e->GetOwnerName(), e->GetAttr());
            return;
        }
        // The schematic's own events deliver themselves.
        case EventKind::SheetAdded:
        case EventKind::SheetDeleted:
        case EventKind::SheetNameChanged:
        case EventKind::ObjectAdded:
        case EventKind::ObjectDeleted:
        case EventKind::ResetObserver:
        case EventKind::Other:
            // The switch has no default, so a kind without a case of its own ends up at the same
            // Dispatch call as the kinds listed here.
            break;
    }
    // The event's virtual Dispatch chooses the notification and makes it on this observer, so such
    // an event class needs no cast in the switch above.
    event->Dispatch(this);
}
