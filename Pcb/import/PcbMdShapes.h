// Geometry the older database import shares: area objects from corner lists and the circles
// it tessellates.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class VPcbPolyObj;

// The object takes the corners (made counter-clockwise unless told otherwise) and its bounds.
void SetAreaCorners(VPcbPolyObj& area, const std::vector<AppPoint>& corners,
                    bool counterClockwise = true);
// The circle as 20 corners, one every 18 degrees from the positive x axis.
std::vector<AppPoint> CirclePoints(const AppPoint& centre, int32_t radius);
