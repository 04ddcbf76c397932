// One finding of the clearance pair test: the two objects, whether they overlap or only come
// too close, the measured and the required gap, the layer, the polygon edges where the gap was
// smallest and where the required value came from.
#pragma once

#include <cstdint>
#include <string>

class DrawObj;

class DrcViolation {
public:
    static constexpr int32_t kClearance = 1;
    static constexpr int32_t kOverlap = 2;

    // Fills every field; the edge indexes are those of the last polygon gap measured.
    void Set(DrawObj* first, DrawObj* second, int32_t kind, int32_t layer, int32_t required,
             int32_t actual, const char* explanation);

    DrawObj* first = nullptr;   // the object being checked
    DrawObj* second = nullptr;  // its neighbour
    int32_t kind = 0;
    int32_t actual = 0;  // 0 for an overlap
    int32_t required = 0;
    int32_t layer = 0;
    int32_t firstEdge = -1;
    int32_t secondEdge = -1;
    std::string explanation;
};
