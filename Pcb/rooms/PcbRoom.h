// The board's room (kind 69) and the board's room manager, which keeps rooms on non-signal
// layers.
#pragma once

#include "cmn/rooms/Room.h"
#include "cmn/rooms/RoomMgr.h"

class PcbRoom : public Room {
public:
    PcbRoom();
    // The rectangle (x1, y1) to (x2, y2) on the layer; the name must be valid.
    PcbRoom(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& name, int16_t layer,
            int32_t fillPattern, int32_t placementSide);

    // Null when the attributes cannot be copied.
    DrawObj* Clone() const override;
};

class PcbRoomMgr : public RoomMgr {
public:
    // Board layers of the non-signal type only.
    bool AcceptsLayer(const Layer* layer) const override;
};
