// A push scene made from bytes: the push level and route options, other nets' traces (any
// direction, any width, zero length too, on or off the grid), vias and fixed pads around the
// route net's pad, now and then an odd grid, then a route of up to four octilinear segments
// from the pad. The fuzz target and the tests that keep its findings read scenes alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/generators/PushBoard.h"

class DrawObj;

namespace pushboard {

struct BytesScene {
    int32_t pushLevel = 0;
    // The route as laid; empty when it could not be laid.
    std::vector<DrawObj*> route;
};

// Fills the scene from the bytes; missing bytes read as 0.
BytesScene SceneFromBytes(PushBoard& scene, const uint8_t* data, size_t size);

}  // namespace pushboard
