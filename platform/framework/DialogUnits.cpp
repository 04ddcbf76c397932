// Dialog units to pixels.
#include "platform/framework/DialogUnits.h"

#include <algorithm>

namespace plat {
namespace {
// value * numerator / denominator rounded half away from zero, in 64 bits.
int32_t Scale(int32_t value, int32_t numerator, int32_t denominator) {
    const int64_t product = int64_t{value} * numerator;
    const int64_t half = denominator / 2;
    return static_cast<int32_t>(product >= 0 ? (product + half) / denominator
                                             : -((-product + half) / denominator));
}
}  // namespace

DialogUnits::DialogUnits(int32_t fontPoints) {
    const int32_t points = std::clamp(fontPoints, 1, 72);
    baseX_ = std::max(1, Scale(points, 6, 8));
    baseY_ = std::max(1, Scale(points, 13, 8));
}

int32_t DialogUnits::ToPixelsX(int32_t units) const {
    return Scale(units, baseX_, 4);
}

int32_t DialogUnits::ToPixelsY(int32_t units) const {
    return Scale(units, baseY_, 8);
}

Rect DialogUnits::ToPixels(const DialogRect& rect) const {
    // Each edge is mapped, so that controls that meet in units meet in pixels.
    return Rect{ToPixelsX(rect.x), ToPixelsY(rect.y), ToPixelsX(rect.x + rect.width),
                ToPixelsY(rect.y + rect.height)};
}

}  // namespace plat
