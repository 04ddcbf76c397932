// The shared records and state colours of point objects.
#include "cmn/docobjects/PointSymbol.h"

#include "cmn/drawobjects/Line.h"
#include "cmn/files/FileObj.h"
#include "cmn/geometry/AppPoint.h"
#include "gen/Assert.h"

namespace {


}  // namespace

// Handles the records and the colour choice that point objects share. Reading expects the object's
// own record to be current, then moves on to the point record; writing emits the own record empty
// before the point's data. Both name the VPointObj method explicitly, because a virtual call would
// come back to the derived class and recurse.
bool ReadPointRecords(VPointObj& point, FileObj* stream, uint8_t type) {
    return IsOwnRecord(stream, type) && stream->ReadRecord(kPointRecord) &&
           point.VPointObj::Read(stream);
}

bool WritePointRecords(VPointObj& point, FileObj* stream, uint8_t type) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(type) && stream->EndRecord() && point.VPointObj::Write(stream);
}

bool PointStateColour(const DrawObj& obj, bool drawing, bool useGiven, plat::Colour given,
                      plat::Colour& colour, bool& xorSet) {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    xorSet = false;
    if (!drawing) {
        // An XOR image is removed by drawing it a second time, so a dragged object must not come
        // here to be erased.
        ZASSERT(!obj.IsDragging());
        colour = display->BackgroundColor();
    } else if (obj.IsDragging()) {
        CurrentPort->SetRop(APort::kRopXor);
        xorSet = true;
        colour = 0xFFFFFF;
    } else if (useGiven) {
        colour = given;
    } else if (obj.IsSelected()) {
        colour = display->SelectionColor();
    } else if (obj.GetHighlight() != 0) {
        colour = display->PaletteColor(obj.GetHighlight());
    } else {
        // The colour is left unset, so the caller has to supply its own.
        return false;
    }
    return true;
}

plat::Colour DocPointColour(const DrawObj& obj, bool drawing, bool useGiven, plat::Colour given,
                            plat::Colour defaultColour, bool& xorSet) {
    plat::Colour colour = 0;
    if (PointStateColour(obj, drawing, useGiven, given, colour, xorSet)) {
        return colour;
    }
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    // Dimming applies to the default colour alone; a state colour is returned unchanged.
    return display->IsDimming() ? display->DimColor(defaultColour) : defaultColour;
}
