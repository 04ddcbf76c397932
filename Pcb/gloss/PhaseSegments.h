// What the glossing phases share about the segments they look at: octilinear direction codes
// and their turns, and new segments made as copies of old ones.
#pragma once

#include <cstdint>
#include <vector>

#include "Pcb/gloss/GlossingChain.h"
#include "cmn/geometry/AppPoint.h"

class Line;

namespace PhaseSegments {

// The direction code of the segment from its first to its second end point (0 along +x,
// counterclockwise in 45-degree steps); -1 for a point or a segment that is not octilinear.
int32_t DirectionOf(const Line& line);
// The direction turned counterclockwise by the number of 45-degree steps.
int32_t Turn(int32_t direction, int32_t steps);
// (to - from) mod 8: the counterclockwise turn, in 45-degree steps, from one direction to
// the next.
int32_t TurnBetween(int32_t from, int32_t to);

// A copy of the segment (same layer, net, width and other properties) between two new end
// points; null when the copy cannot be made.
Line* CopyBetween(const Line& prototype, const AppPoint& from, const AppPoint& to);

// Replaces the old segments by the new ones in the chain and the design; when a copy could
// not be made (a null among the new segments), deletes the others and changes nothing.
bool Replace(GlossingChain& chain, const std::vector<Line*>& oldSegments,
             const std::vector<Line*>& newSegments);

}  // namespace PhaseSegments
