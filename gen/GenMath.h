// Rounding and saturation shared by every conversion into database units.
#pragma once

#include <cmath>
#include <cstdint>

// Rounds half away from zero: x + 0.5 (x - 0.5 when negative), fraction dropped.
inline double RoundHalfAway(double x) {
    return std::trunc(x >= 0.0 ? x + 0.5 : x - 0.5);
}

// An angle in tenths of a degree in radians, pi taken as 4 atan(1) as the stroke fonts do.
inline double TenthsToRadians(int32_t tenths) {
    return tenths * (4.0 * std::atan(1.0)) / 1800.0;
}

// A 64-bit coordinate or extent brought back into int32, saturating at the ends.
constexpr int32_t Clamp32(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
}
