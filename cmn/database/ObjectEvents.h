// The events of a drawing object entering and leaving a design, raised by the netlist manager
// as it files and takes out objects. The object is not owned and is valid during delivery only.
#pragma once

#include "cmn/database/DesignChangeEvent.h"

// Both deliver themselves through Dispatch; a null object is refused by the assertion hub.
class ObjectAddedEvent
    : public EventOf<ObjectAddedEvent, ObjectEventBase, EventKind::ObjectAdded> {
public:
    explicit ObjectAddedEvent(MorvelObj* object);
    void Dispatch(Observer* observer) override;
};

class ObjectDeletedEvent
    : public EventOf<ObjectDeletedEvent, ObjectEventBase, EventKind::ObjectDeleted> {
public:
    explicit ObjectDeletedEvent(MorvelObj* object);
    void Dispatch(Observer* observer) override;
};
