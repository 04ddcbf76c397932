// The axis-parallel ellipse of circular and oval pads, junction dots and round handles.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"

class AppPoly;
class AppRect;

class AppEllps {
public:
    int32_t cx = 0;
    int32_t cy = 0;
    int32_t rx = 0;  // x radius, >= 0
    int32_t ry = 0;  // y radius, >= 0

    AppEllps() = default;
    // Negative radii are reported.
    AppEllps(int32_t centreX, int32_t centreY, int32_t radiusX, int32_t radiusY);

    // Angle 1..3599 (tenths): the polygon becomes the ellipse outline rotated about the centre;
    // 0 and 3600 leave it as it was. Always true.
    bool ToRotatedPolygon(const AppPoint& centre, int32_t angle, AppPoly& polygon) const;
    // Boundary included.
    bool ContainsPoint(const AppPoint& p) const;
    bool IntersectsRect(const AppRect& rect) const;
    // The point of the ellipse on the ray from the centre towards p (p off both axes through
    // the centre).
    AppPoint PointToward(const AppPoint& p) const;
};
