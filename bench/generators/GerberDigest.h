// The parts of the board digest over the Gerber and NC drill output items, the drill symbol
// display configurations and the grid state.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class PcbDesign;

namespace boardgen {

// "apertures" (with the assignments), "CAM queues" (Gerber then NC drill), "drill symbol
// display configurations" and "grid state" (the current grids by their texts and the via grid
// visibility).
std::map<std::string, uint64_t> GerberDigestParts(PcbDesign& design);

}  // namespace boardgen
