// The board's room (kind 69) and the board's room manager, which keeps rooms on non-signal
// layers.
#pragma once

#include <memory>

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
    // "(ROOM": the name, fill, side, fixed state, members, rules and the outline.
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    // The properties dialog on an edit template of the selected rooms (null comes back: the
    // viewer changes no room), or without a selection on the environment's default room.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;

    // The template of several rooms: no name, corners (-1, -1) where the rectangles differ, 0
    // where fill or side differ, mixed members and fixed state, the rules they share. Null when
    // an object is not a room or the first cannot be copied.
    static std::unique_ptr<PcbRoom> MakeEditTemplate(MorvelCollection& selection);
};

class PcbRoomMgr : public RoomMgr {
public:
    // Board layers of the non-signal type only.
    bool AcceptsLayer(const Layer* layer) const override;
};
