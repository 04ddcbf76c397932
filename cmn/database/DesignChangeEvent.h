// Change events: small immutable records of what changed in a design, posted to the design's
// observer manager and delivered to its observers in one batch. This file holds the base, the
// copy of an attribute that events own, and the events that are not engineering changes.
#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "cmn/util/AString.h"

class Attr;
class MorvelObj;
class Observer;

// The class of an event as the observer's dispatch tells it apart; Other for a class the
// dispatch does not know (it then delivers itself).
enum class EventKind : int32_t {
    Other,
    NetsChanged,
    GateSwap,
    PinSwap,
    NetRename,
    NetAdd,
    NetDelete,
    NetNodeAdd,
    NetNodeDelete,
    NetMerge,
    NetSplit,
    CompMove,
    CompAdd,
    CompDelete,
    CompReplace,
    WasIs,
    AttrAdd,
    AttrModify,
    AttrDelete,
    NetClassAdd,
    NetClassDelete,
    NetClassRename,
    NetClassAttrAdd,
    NetClassAttrModify,
    NetClassAttrDelete,
    NetClassNetAdd,
    NetClassNetDelete,
    ClassToClassAdd,
    ClassToClassDelete,
    ClassToClassAttrAdd,
    ClassToClassAttrModify,
    ClassToClassAttrDelete,
    RoomAdd,
    RoomDelete,
    RoomRename,
    RoomComponentAdd,
    RoomComponentDelete,
    RoomPlacementSideChange,
    PadPropertyChange,
    PadStyleChange,
    PadStyleRename,
    ShowConnectionChanged,
    ObjectSelectionChanged,
    AllObjectSelectionChanged,
    ObjectRotated,
    ObjectFlipped,
    ObjectFixed,
    DesignCleared,
    LayerAttrAdded,
    LayerAttrModified,
    LayerAttrDeleted,
    RoomAttrAdded,
    RoomAttrModified,
    RoomAttrDeleted,
    SheetAdded,
    SheetDeleted,
    SheetNameChanged,
    ObjectAdded,
    ObjectDeleted,
    ResetObserver,
};

class DesignChangeEvent {
public:
    virtual ~DesignChangeEvent() = default;
    // A new event of the same class with an equal payload, owned by the caller; null when
    // memory runs out.
    virtual DesignChangeEvent* Clone() const = 0;
    // Delivery of a class the observer's typed chain does not know: the schematic's object
    // and sheet events call their notification here; the rest do nothing.
    virtual void Dispatch(Observer* observer) {}
    virtual EventKind GetEventKind() const { return EventKind::Other; }

protected:
    DesignChangeEvent() = default;
    DesignChangeEvent(const DesignChangeEvent&) = default;
    DesignChangeEvent& operator=(const DesignChangeEvent&) = delete;
};

// The texts of an attribute that events write out.
struct AttrText {
    AString name;
    AString value;
    AString firstExtra;
    AString secondExtra;
    int32_t valueType = 53;
};

// What events need of attributes: a full copy, its deletion and its texts. The defaults work
// on the attributes themselves; tests install their own.
class AttrCopyHooks {
public:
    virtual ~AttrCopyHooks() = default;
    // Owned by the caller; null when memory runs out.
    virtual Attr* CopyAttr(const Attr& attr) { return nullptr; }
    virtual void DeleteAttr(Attr* attr) {}
    virtual AttrText GetAttrText(const Attr& attr) { return {}; }
};

// Install (not owned); null goes back to the defaults. Answers the previous hooks.
AttrCopyHooks* SetAttrCopyHooks(AttrCopyHooks* hooks);
AttrCopyHooks& GetAttrCopyHooks();

// An attribute copy owned by an event. Copying copies the attribute again; a copy that cannot
// be made throws std::bad_alloc, so no event is left half built.
class AttrCopy {
public:
    AttrCopy() = default;
    explicit AttrCopy(const Attr& attr);
    AttrCopy(const AttrCopy& other);
    AttrCopy& operator=(const AttrCopy&) = delete;
    ~AttrCopy();

    // False, nothing kept, when the copy cannot be made.
    bool Assign(const Attr& attr);
    const Attr* Get() const { return attr_; }
    bool IsEmpty() const { return attr_ == nullptr; }

private:
    Attr* attr_ = nullptr;
};

// Gives a concrete event its class code and its copy.
template <typename Derived, typename Base, EventKind Kind>
class EventOf : public Base {
public:
    using Base::Base;
    EventKind GetEventKind() const override { return Kind; }
    DesignChangeEvent* Clone() const override {
        try {
            return new Derived(static_cast<const Derived&>(*this));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
};

// --- payload layouts ---

class NameEventBase : public DesignChangeEvent {
public:
    explicit NameEventBase(const AString& name) : name_(name) {}
    const AString& GetName() const { return name_; }

private:
    AString name_;
};

class TwoNameEventBase : public DesignChangeEvent {
public:
    TwoNameEventBase(const AString& first, const AString& second)
        : first_(first), second_(second) {}
    const AString& GetFirst() const { return first_; }
    const AString& GetSecond() const { return second_; }

private:
    AString first_;
    AString second_;
};

// The object is not owned and is valid during delivery only.
class ObjectEventBase : public DesignChangeEvent {
public:
    explicit ObjectEventBase(MorvelObj* object) : object_(object) {}
    MorvelObj* GetObject() const { return object_; }

private:
    MorvelObj* object_;
};

// An owner (layer or room) name and an owned attribute copy.
class OwnerAttrEventBase : public DesignChangeEvent {
public:
    OwnerAttrEventBase(const AString& owner, const Attr& attr) : owner_(owner), attr_(attr) {}
    const AString& GetOwnerName() const { return owner_; }
    const Attr* GetAttr() const { return attr_.Get(); }

private:
    AString owner_;
    AttrCopy attr_;
};

// --- events ---

class GateSwapEvent : public EventOf<GateSwapEvent, DesignChangeEvent, EventKind::GateSwap> {
public:
    GateSwapEvent(const AString& firstComponent, int32_t firstGate, const AString& secondComponent,
                  int32_t secondGate)
        : firstComponent_(firstComponent),
          secondComponent_(secondComponent),
          firstGate_(firstGate),
          secondGate_(secondGate) {}
    const AString& GetFirstComponent() const { return firstComponent_; }
    int32_t GetFirstGate() const { return firstGate_; }
    const AString& GetSecondComponent() const { return secondComponent_; }
    int32_t GetSecondGate() const { return secondGate_; }

private:
    AString firstComponent_;
    AString secondComponent_;
    int32_t firstGate_;
    int32_t secondGate_;
};

class PinSwapEvent : public EventOf<PinSwapEvent, DesignChangeEvent, EventKind::PinSwap> {
public:
    PinSwapEvent(const AString& firstComponent, const AString& firstPin,
                 const AString& secondComponent, const AString& secondPin)
        : texts_{firstComponent, firstPin, secondComponent, secondPin} {}
    // 0 first component, 1 its pin, 2 second component, 3 its pin.
    const AString& GetText(int32_t i) const { return texts_[i & 3]; }

private:
    AString texts_[4];
};

class NetMergeEvent : public EventOf<NetMergeEvent, TwoNameEventBase, EventKind::NetMerge> {
public:
    using EventOf::EventOf;
};

class CompMoveEvent : public EventOf<CompMoveEvent, NameEventBase, EventKind::CompMove> {
public:
    using EventOf::EventOf;
};

class RoomAddEvent : public EventOf<RoomAddEvent, NameEventBase, EventKind::RoomAdd> {
public:
    using EventOf::EventOf;
};

class RoomDeleteEvent : public EventOf<RoomDeleteEvent, NameEventBase, EventKind::RoomDelete> {
public:
    using EventOf::EventOf;
};

// Old name, new name.
class RoomRenameEvent : public EventOf<RoomRenameEvent, TwoNameEventBase, EventKind::RoomRename> {
public:
    using EventOf::EventOf;
};

// Room name, component name.
class RoomComponentAddEvent
    : public EventOf<RoomComponentAddEvent, TwoNameEventBase, EventKind::RoomComponentAdd> {
public:
    using EventOf::EventOf;
};

class RoomComponentDeleteEvent
    : public EventOf<RoomComponentDeleteEvent, TwoNameEventBase, EventKind::RoomComponentDelete> {
public:
    using EventOf::EventOf;
};

class RoomPlacementSideChangeEvent : public EventOf<RoomPlacementSideChangeEvent, NameEventBase,
                                                    EventKind::RoomPlacementSideChange> {
public:
    using EventOf::EventOf;
};

// The pad's node name, "component-pin" (see MakeNodeName).
class PadPropertyChangeEvent
    : public EventOf<PadPropertyChangeEvent, NameEventBase, EventKind::PadPropertyChange> {
public:
    using EventOf::EventOf;
    static AString MakeNodeName(const AString& component, const AString& pin);
};

class PadStyleChangeEvent
    : public EventOf<PadStyleChangeEvent, NameEventBase, EventKind::PadStyleChange> {
public:
    using EventOf::EventOf;
};

// Old style name, new style name.
class PadStyleRenameEvent
    : public EventOf<PadStyleRenameEvent, TwoNameEventBase, EventKind::PadStyleRename> {
public:
    using EventOf::EventOf;
};

// The schematic's sheet events and the observer reset deliver themselves through Dispatch.
// The names are copies; an empty one is refused by the assertion hub.
class SheetAddedEvent : public EventOf<SheetAddedEvent, NameEventBase, EventKind::SheetAdded> {
public:
    explicit SheetAddedEvent(const AString& name);
    void Dispatch(Observer* observer) override;
};

class SheetDeletedEvent
    : public EventOf<SheetDeletedEvent, NameEventBase, EventKind::SheetDeleted> {
public:
    explicit SheetDeletedEvent(const AString& name);
    void Dispatch(Observer* observer) override;
};

// Old name, new name.
class SheetNameChangedEvent
    : public EventOf<SheetNameChangedEvent, TwoNameEventBase, EventKind::SheetNameChanged> {
public:
    SheetNameChangedEvent(const AString& oldName, const AString& newName);
    void Dispatch(Observer* observer) override;
};

// Every observer starts over from the design as it stands (after work done with
// notifications off).
class ResetObserverEvent
    : public EventOf<ResetObserverEvent, DesignChangeEvent, EventKind::ResetObserver> {
public:
    ResetObserverEvent() = default;
    void Dispatch(Observer* observer) override;
};

class DesignClearedEvent
    : public EventOf<DesignClearedEvent, DesignChangeEvent, EventKind::DesignCleared> {
public:
    DesignClearedEvent() = default;
};

// The net's name.
class ShowConnectionChangedEvent
    : public EventOf<ShowConnectionChangedEvent, NameEventBase, EventKind::ShowConnectionChanged> {
public:
    using EventOf::EventOf;
};

// Null stands for several objects or none in particular.
class ObjectSelectionChangedEvent : public EventOf<ObjectSelectionChangedEvent, ObjectEventBase,
                                                   EventKind::ObjectSelectionChanged> {
public:
    using EventOf::EventOf;
};

class AllObjectSelectionChangedEvent
    : public EventOf<AllObjectSelectionChangedEvent, DesignChangeEvent,
                     EventKind::AllObjectSelectionChanged> {
public:
    explicit AllObjectSelectionChangedEvent(bool flag) : flag_(flag) {}
    bool GetFlag() const { return flag_; }

private:
    bool flag_;
};

class ObjectRotatedEvent
    : public EventOf<ObjectRotatedEvent, ObjectEventBase, EventKind::ObjectRotated> {
public:
    using EventOf::EventOf;
};

class ObjectFlippedEvent
    : public EventOf<ObjectFlippedEvent, ObjectEventBase, EventKind::ObjectFlipped> {
public:
    using EventOf::EventOf;
};

class ObjectFixedEvent : public EventOf<ObjectFixedEvent, ObjectEventBase, EventKind::ObjectFixed> {
public:
    using EventOf::EventOf;
};

// Layer name and attribute copy.
class LayerAttrAddedEvent
    : public EventOf<LayerAttrAddedEvent, OwnerAttrEventBase, EventKind::LayerAttrAdded> {
public:
    using EventOf::EventOf;
};

class LayerAttrModifiedEvent
    : public EventOf<LayerAttrModifiedEvent, OwnerAttrEventBase, EventKind::LayerAttrModified> {
public:
    using EventOf::EventOf;
};

class LayerAttrDeletedEvent
    : public EventOf<LayerAttrDeletedEvent, OwnerAttrEventBase, EventKind::LayerAttrDeleted> {
public:
    using EventOf::EventOf;
};

// Room name and attribute copy.
class RoomAttrAddedEvent
    : public EventOf<RoomAttrAddedEvent, OwnerAttrEventBase, EventKind::RoomAttrAdded> {
public:
    using EventOf::EventOf;
};

class RoomAttrModifiedEvent
    : public EventOf<RoomAttrModifiedEvent, OwnerAttrEventBase, EventKind::RoomAttrModified> {
public:
    using EventOf::EventOf;
};

class RoomAttrDeletedEvent
    : public EventOf<RoomAttrDeletedEvent, OwnerAttrEventBase, EventKind::RoomAttrDeleted> {
public:
    using EventOf::EventOf;
};

// The names of the nets whose connections changed, in the poster's order.
class NetsChangedEvent
    : public EventOf<NetsChangedEvent, DesignChangeEvent, EventKind::NetsChanged> {
public:
    explicit NetsChangedEvent(const std::vector<AString>& names) : names_(names) {}
    const std::vector<AString>& GetNames() const { return names_; }

private:
    std::vector<AString> names_;
};
