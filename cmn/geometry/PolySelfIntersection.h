// Whether a closed ring of points meets itself: a vertex within one unit of an edge that does
// not end at it, or two edges that really cross. A repeated last vertex is ignored. The fast
// form walks a tree of edge boxes; the pairwise form is the plain walk over every pair and
// gives the same answer.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"

bool RingSelfIntersects(const AppPoint* points, int32_t count);
bool RingSelfIntersectsPairwise(const AppPoint* points, int32_t count);
// Edges i and j of the ring cross (a repeated closing vertex is skipped; neighbours wrap on
// the full count).
bool RingEdgesCross(const AppPoint* points, int32_t count, int32_t i, int32_t j);
