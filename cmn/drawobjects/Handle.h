// The edit handle: a small square grip at one of an object's points, a fixed number of screen
// pixels wide at every zoom, drawn in XOR so that drawing it twice removes it.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"

class DrawObj;
class MorvelArray;

class Handle {
public:
    Handle(int32_t x, int32_t y) : location(x, y) {}
    explicit Handle(const AppPoint& p) : location(p) {}
    virtual ~Handle() = default;

    // A white XOR square on the current port.
    virtual void Draw();

    // The grip's square in design units: half the caption height less one pixel, converted
    // through the current port (pixels when it has no mapping).
    AppRect GetRect() const;
    // Edges included.
    bool Contains(const AppPoint& p) const;

    const AppPoint& GetPoint() const { return location; }
    void SetPoint(const AppPoint& p) { location = p; }

protected:
    AppPoint location;
};

// The current design's handle list when obj owns it, else null.
MorvelArray* OwnHandles(const DrawObj& obj);
// Entry i of a handle list, null when there is none.
Handle* HandleNo(MorvelArray* list, int32_t i);
// Draws each of obj's own handles once (XOR: a second call removes them).
void DrawOwnHandles(const DrawObj& obj);
// The number (from 1) of the first handle of the list that contains p; 0 for none or no list.
int32_t HandleNumberAt(MorvelArray* list, const AppPoint& p);
// True when one of obj's own handles contains p.
bool OwnHandleAt(const DrawObj& obj, const AppPoint& p);
