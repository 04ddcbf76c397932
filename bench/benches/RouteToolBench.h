// route_bench --tool: the manual route tool's step times on a routing board.
#pragma once

#include <cstdint>

class PcbDesign;

namespace routetoolbench {

// Per sampled connection: a press on its first end, tentative steps (mouse moves) towards the
// far end, one committed step there with walk-around and gloss, then a cancel. Prints the
// median and 95th percentile of the tentative steps, the committed steps' median, 95th
// percentile and worst, whether the board came back unchanged, and a digest of the heads, which
// it returns.
uint64_t Run(const char* name, PcbDesign& design, int32_t samples);

}  // namespace routetoolbench
