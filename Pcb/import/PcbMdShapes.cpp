// Corner lists into area objects, and tessellated circles.
#include "Pcb/import/PcbMdShapes.h"

#include <cmath>

#include "Pcb/objects/VPcbPolyObj.h"
#include "cmn/geometry/FilletPoly.h"
#include "cmn/geometry/AppPoint.h"

// Builds a corner polygon, turns it if asked, and only then hands it to the area, whose bounds are
// updated last because they depend on the new corners. CirclePoints makes corner lists that fit
// this function.
void SetAreaCorners(VPcbPolyObj& area, const std::vector<AppPoint>& corners,
                    bool counterClockwise) {
    FilletPoly polygon;
    for (const AppPoint& corner : corners) {
        polygon.AppendCorner(corner);
    }
    if (counterClockwise) {
        polygon.MakeCounterClockwise();
    }
    area.SetCornerPolygon(polygon, false);
    area.UpdateBounds();
}

std::vector<AppPoint> CirclePoints(const AppPoint& centre, int32_t radius) {
    constexpr int32_t kSteps = 20;
    const double pi = 4.0 * std::atan(1.0);
    std::vector<AppPoint> points;
    points.reserve(kSteps);
    for (int32_t k = 0; k < kSteps; ++k) {
        // k = 5 gives pi / 2, the point straight along y; k ends at 19, so the first corner is not
        // repeated.
        const double t = k * pi / 10.0;
        points.emplace_back(RoundToCoord(centre.x + radius * std::cos(t)),
                            RoundToCoord(centre.y + radius * std::sin(t)));
    }
    return points;
}
