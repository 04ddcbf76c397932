// route_bench --push: the push engine's costs on crowded routing boards.
#pragma once

#include <cstdint>
#include <vector>

class PcbDesign;

namespace boardgen {
namespace routeboard {
struct Connection;
}  // namespace routeboard
}  // namespace boardgen

namespace pushbench {

// Over up to samples tiles of each kind of a crowded board (its connections in tile order), at
// push level 1: committed route steps through the route tool into the bus, and into the bus
// and a fixed pad; the engine's push of one straight route that the fixed pad moves (kept)
// and of the same route fixed (a fourth ring, rolled back); and a via placed beside the row of
// vias and pushed. Prints the medians, the rolled-back push over the kept one, displaced
// objects per push, the share of steps kept, what the checks after each push found, and a
// digest, which it returns.
uint64_t Run(const char* name, PcbDesign& design,
         const std::vector<boardgen::routeboard::Connection>& tiles, int32_t samples);

}  // namespace pushbench
