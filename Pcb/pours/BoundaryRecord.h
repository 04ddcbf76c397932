// One record of a pour's boundary list: a contour start, a crossing or a plain vertex of the
// pour outline or an obstacle outline, as the fill computation makes them and older files
// store them.
#pragma once

#include <cstdint>

struct BoundaryRecord {
    int32_t x = 0;
    int32_t y = 0;
    // A crossing's +1 or -1; on a contour start the depth of its vertex; 0 on a vertex.
    int8_t direction = 0;
    // The serial number of the obstacle whose edge is crossed; 0 for the pour outline.
    int32_t reference = 0;
    uint8_t contourStart = 0;
    // 1 proper crossing, 2 touching, 0 plain vertex.
    uint8_t kind = 0;
};
