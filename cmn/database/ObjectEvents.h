// The events of a drawing object entering and leaving a design, raised by the netlist manager
// as it files and takes out objects. The object is not owned and is valid during delivery only.
#pragma once

#include "cmn/database/DesignChangeEvent.h"

class ObjectAddedEvent
    : public EventOf<ObjectAddedEvent, ObjectEventBase, EventKind::ObjectAdded> {
public:
    using EventOf::EventOf;
};

class ObjectDeletedEvent
    : public EventOf<ObjectDeletedEvent, ObjectEventBase, EventKind::ObjectDeleted> {
public:
    using EventOf::EventOf;
};
