// One candidate of a board pick: the object under the cursor, whether its row in the picker
// is ticked, and the object that contains it (the component of a pad picked as its part).
#pragma once

#include <cstdint>

class DrawObj;

class PickObject {
public:
    PickObject(DrawObj* object, bool checked, DrawObj* owner)
        : object(object), checked(checked ? 1 : 0), owner(owner) {}
    virtual ~PickObject() = default;
    PickObject(const PickObject&) = default;
    PickObject& operator=(const PickObject&) = default;

    DrawObj* object;
    uint8_t checked;
    DrawObj* owner;
};
