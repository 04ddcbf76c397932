// Rounding shared by every conversion from floating point to database units.
#pragma once

#include <cmath>

// Rounds half away from zero: x + 0.5 (x - 0.5 when negative), fraction dropped.
inline double RoundHalfAway(double x) {
    return std::trunc(x >= 0.0 ? x + 0.5 : x - 0.5);
}
