// The length of a router step as paths and nearest points count it: exact along the axes and
// the diagonals, Euclidean otherwise.
#pragma once

#include <cmath>
#include <numbers>

#include "gen/AppPoint.h"

inline double StepLength(const AppPoint& from, const AppPoint& to) {
    const double dx = std::fabs(double(to.x) - from.x);
    const double dy = std::fabs(double(to.y) - from.y);
    if (dx == 0 || dy == 0) {
        return dx + dy;
    }
    if (dx == dy) {
        return dx * std::numbers::sqrt2;
    }
    return std::sqrt(dx * dx + dy * dy);
}
