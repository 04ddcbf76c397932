// The filled arrowhead of dimensions: a triangle with its tip on a point and its base across
// the direction towards another point.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"

class MorvelPoly;

// A new polygon of three vertices: the tip, then the two ends of a base of the width that lies
// the length away from the tip towards the direction point. Exact for axis-parallel
// directions; otherwise built along +x and turned about the tip by the direction's angle.
// Null (an internal failure) for a length or width below 1 or equal points, and when memory
// runs out.
MorvelPoly* MakeArrowPolygon(const AppPoint& tip, const AppPoint& toward, int32_t length,
                             int32_t width);
