// The offset pipeline under GenPoly::Offset (raw outline with pen corners, the shrink
// pre-pass, loop cutting), open to the polygon drawing objects, which run it with their own
// cut-point rule and with mitred corners.
#pragma once

#include <cstdint>
#include <vector>

#include "gen/AppPoint.h"

namespace genpoly {

// The cut point of the lines a0a1 and b0b1, written to out and answered.
using LineCutFn = AppPoint (*)(const AppPoint& a0, const AppPoint& a1, const AppPoint& b0,
                               const AppPoint& b1, AppPoint& out);

struct OffsetMethod {
    // Null: the generic library's LineIntersectionPoint.
    LineCutFn cut = nullptr;
    // Left turns up to this turn code (1800..3599) get one mitre point instead of pen points;
    // 0 rounds every left turn.
    int32_t maxMitreTurn = 0;
};

enum class OffsetEnd {
    kBuilt,          // loops cut; out holds the outline, not yet made counterclockwise
    kShortAfterFix,  // the shrink pre-pass left two vertices or fewer (out holds them)
    kUndecided,      // the shrink pre-pass met an unclassifiable crossing or no start crossing
    kLost,           // built, but a cut loop held a further crossing: part of the area is lost
};

// Offsets a ring already oriented for the distance (counterclockwise to grow, clockwise to
// shrink; the distance is not 0).
OffsetEnd OffsetRing(const std::vector<AppPoint>& ring, int32_t distance,
                     const OffsetMethod& method, std::vector<AppPoint>& out);

}  // namespace genpoly
