// The display services of the board program: those of the current display manager, the board
// display manager's switches for net colours, the pour fill pattern and the drawing of texts,
// and the names and own colours of nets from the current board's net manager, which lines,
// arcs, pads and pours draw with and write into the text design format.
#pragma once

#include <string>

#include "cmn/view/CurrentDisplayHooks.h"

class BoardDisplayHooks : public CurrentDisplayHooks {
public:
    bool GetNetName(int32_t netIndex, std::string& name) override;
    // The net's own colour while the display shows net colours.
    bool GetNetColor(int32_t netIndex, plat::Colour& colour) override;
    bool ShowsPourFill() override;
    // Setting 7524: strokes of stroke text drawn as wide segments; 7409: texts drawn thin.
    bool DrawsWideTextLines() override;
    bool DrawsThinText() override;
};
