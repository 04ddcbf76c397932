// The board's room properties dialog, which the board room's properties command opens. What it
// adds serves the select-by-attribute button, which the viewer hides.
#pragma once

#include "cmn/rulesdialogs/RoomPropertiesDlg.h"

class PcbRoomPropertiesDlg : public RoomPropertiesDlg {
public:
    PcbRoomPropertiesDlg(Room* room, plat::Window* parent, bool multiMode)
        : RoomPropertiesDlg(room, parent, multiMode) {}
};
