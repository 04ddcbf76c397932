// Point arithmetic and the saturating conversions of computed coordinates. The rotate and
// mirror transforms live with the generic transforms (gen/GenLine).
#include "gen/AppPoint.h"

#include <cmath>

#include "gen/GenMath.h"

namespace {

int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

int32_t Saturate(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 2147483647.0) {
        return INT32_MAX;
    }
    if (v <= -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(v);
}

}  // namespace

int32_t RoundToCoord(double v) {
    return Saturate(RoundHalfAway(v));
}

int32_t TruncToCoord(double v) {
    return Saturate(std::trunc(v));
}

void AppPoint::Sum(const AppPoint& b, AppPoint& result) const {
    result.x = Wrap(static_cast<int64_t>(x) + b.x);
    result.y = Wrap(static_cast<int64_t>(y) + b.y);
}

void AppPoint::Difference(const AppPoint& b, AppPoint& result) const {
    result.x = Wrap(static_cast<int64_t>(x) - b.x);
    result.y = Wrap(static_cast<int64_t>(y) - b.y);
}
