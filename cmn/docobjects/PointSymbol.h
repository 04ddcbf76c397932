// What the point objects (reference, info, glue, pick and test points) share: the records of
// a point whose own record is empty, the pen colour of a symbol in its object's state, and
// the painting of the symbol in that pen.
#pragma once

#include <cstdint>

#include "cmn/database/DrawObj.h"
#include "cmn/drawobjects/VPointObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"

class FileObj;

// The object's own record of the type (already read, or written empty), then the point
// record and the base records.
bool ReadPointRecords(VPointObj& point, FileObj* stream, uint8_t type);
bool WritePointRecords(VPointObj& point, FileObj* stream, uint8_t type);

// The colour the object's state gives, tried in this order: erasing, the background; dragged,
// the XOR white (xorSet: the port now draws in XOR); the given colour; the selection; the
// highlight colour. False when the state gives none.
bool PointStateColour(const DrawObj& obj, bool drawing, bool useGiven, plat::Colour given,
                      plat::Colour& colour, bool& xorSet);

// The state colour, else the default colour, dimmed while the display dims.
plat::Colour DocPointColour(const DrawObj& obj, bool drawing, bool useGiven, plat::Colour given,
                            plat::Colour defaultColour, bool& xorSet);

// A solid pen of the width in the colour that colourOf(xorSet) answers, the symbol, and the
// raster operation back when the colour drew in XOR. The current port must exist.
template <class ColourOf>
void PaintPointSymbol(VPointObj& point, int32_t penWidth, ColourOf colourOf) {
    APort* port = CurrentPort;
    const int32_t savedRop = port->rop;
    bool xorSet = false;
    const plat::Colour colour = colourOf(xorSet);
    port->SelectPen(APort::kPenSolid, penWidth, colour);
    point.DrawSymbol();
    if (xorSet) {
        port->SetRop(savedRop);
    }
}
