// The pen colour of a documentation point symbol (reference and info points) in its object's
// state: the XOR white while dragged, the given colour, the selection, the highlight, else the
// default colour, dimmed while the display dims.
#pragma once

#include "cmn/database/DrawObj.h"

// Erasing answers the background; xorSet tells that the port now draws in XOR.
plat::Colour DocPointColour(const DrawObj& obj, bool drawing, bool useGiven, plat::Colour given,
                            plat::Colour defaultColour, bool& xorSet);
