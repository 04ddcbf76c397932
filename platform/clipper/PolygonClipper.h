// The polygon clipper: union and difference of polygons given as contours of double
// coordinates (whole database units), answering contours flagged outer or hole.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

struct ClipPoint {
    double x = 0.0;
    double y = 0.0;
};

struct ClipContour {
    std::vector<ClipPoint> points;
    bool hole = false;
};

// Contours are read with the even-odd rule.
struct ClipPolygon {
    std::vector<ClipContour> contours;

    void AddContour(const ClipPoint* points, int32_t count, bool hole);
};

inline constexpr int32_t kClipDifference = 0;
inline constexpr int32_t kClipUnion = 3;

// result = subject op clip. Outer contours run counterclockwise (y up), holes clockwise; each
// starts at its lowest vertex (smallest y, then smallest x). Result coordinates lie on a grid
// of 1/65536 unit, so callers that truncate them get the exact cut points truncated.
// False for another operation code, a coordinate that is not finite or lies beyond +-2^31,
// or when memory runs out; the result is then empty.
bool ClipPolygons(int32_t op, const ClipPolygon& subject, const ClipPolygon& clip,
                  ClipPolygon& result);

}  // namespace plat
