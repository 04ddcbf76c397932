// The design's point: the value type is the generic geometry's (gen/AppPoint.h); its record
// and report item are defined here, in AppPoint.cpp, beside the design files they belong to.
#pragma once

#include <cstdint>

#include "gen/AppPoint.h"

// The record type of a point in the design files.
inline constexpr uint8_t kPointRecord = 4;
