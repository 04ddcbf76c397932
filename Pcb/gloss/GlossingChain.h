// A glossing chain: the ordered run of connected, movable, octilinear trace lines a phase
// works on, each segment's second end point the next one's first. The lines belong to the
// design; the engine owns the chains of one run.
#pragma once

#include <memory>
#include <vector>

class Line;

using GlossingChain = std::vector<Line*>;
using GlossingChainList = std::vector<std::unique_ptr<GlossingChain>>;
