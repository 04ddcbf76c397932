// Rounding of mapped coordinates inlined for the per-object drawing paths; equal to
// RoundToCoord for every input, the out-of-range and NaN cases taking the shared routine.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"

inline int32_t RoundDeviceCoord(double v) {
    // Inside these bounds the truncating cast equals trunc(v +- 0.5) and cannot saturate.
    if (v > -2147483647.0 && v < 2147483646.0) {
        return static_cast<int32_t>(v >= 0.0 ? v + 0.5 : v - 0.5);
    }
    return RoundToCoord(v);
}
