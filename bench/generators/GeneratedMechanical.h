// What a generated board carries for the mechanical tools it is exchanged with: cutouts in the
// board, rooms with height limits, mounting holes, components owned by the electrical or the
// mechanical side, rotated and on the bottom, and the board clearance of the Board layer. On
// request only, on top of the objects a board is asked for.
#pragma once

#include <string>

#include "bench/generators/GeneratedRouting.h"

namespace boardgen {

// Two cutouts on the Board layer, two rooms on Top Assy, two mounting holes, three components
// and the Board layer's rule.
bool AddMechanicalDetail(PcbDesign& design, const BoardFrame& frame, std::string* error);

}  // namespace boardgen
