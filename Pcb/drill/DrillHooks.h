// The drill answers pads, vias and the style list ask for: the NC tool of a hole, the drill
// symbol of a hole, the hole range dialog; given by the current board's managers.
#pragma once

#include "Pcb/objects/BoardHooks.h"

class DesignDrillHooks : public BoardDrillHooks {
public:
    bool FindToolAssignment(int32_t holeDiameter, bool plated, int16_t& tool) override;
    void DrawDrillSymbol(int32_t holeDiameter, bool plated, const AppPoint& at, int32_t size,
                         plat::Colour colour) override;
    int32_t RunHoleRangeDialog(bool isPad, const char* styleName, BitArray& changed,
                               plat::Window* parent) override;
};

// The one the board objects use unless another is installed.
DesignDrillHooks& TheDesignDrillHooks();
