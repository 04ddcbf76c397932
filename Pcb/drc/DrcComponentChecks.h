// The geometry the component and room checks judge with.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppRect.h"

class Pattern;

// The smallest edge-to-edge distance between the two components' lines and arcs on their
// outline layers; the largest int32 when either has none.
int32_t DrcComponentOutlineDistance(const Pattern& a, const Pattern& b);
// On both axes the larger low edge lies below the smaller high edge.
bool DrcRectsOverlap(const AppRect& a, const AppRect& b);
// What a room judges of a member on its side (1 top, 2 bottom, 3 both): the outline's extent
// and the pads' on that side; all zero when both are empty.
AppRect DrcRoomExtent(int32_t side, const Pattern& component);
