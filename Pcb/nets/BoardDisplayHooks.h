// The display services of the board program: those of the current display manager, and the
// names of nets from the current board's net manager, which lines, arcs, pads and pours write
// into the text design format.
#pragma once

#include <string>

#include "cmn/view/CurrentDisplayHooks.h"

class BoardDisplayHooks : public CurrentDisplayHooks {
public:
    bool GetNetName(int32_t netIndex, std::string& name) override;
};
