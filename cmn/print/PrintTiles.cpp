// The tiling of a print area.
#include "cmn/print/PrintTiles.h"

#include <algorithm>
#include <cmath>

namespace {

// Walks a print area in overlapping tiles. The constructor turns the paper overlap and offset into
// world units and sets the start and steps; Next moves the caller's tile up, then starts the next
// column. Starts are kept in 64 bits and clamped only when a tile is built.
int32_t ClampToCoord(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t Trunc(double value) {
    // The negated test also catches NaN, which gives INT32_MAX.
    if (!(std::fabs(value) < 2147483647.0)) {
        return value < 0 ? INT32_MIN : INT32_MAX;
    }
    return static_cast<int32_t>(std::trunc(value));
}

}  // namespace

int32_t PrintTiles::PageWorldSize(int32_t pixels, int32_t pixelsPerInch) {
    if (pixelsPerInch <= 0) {
        return 0;
    }
    // 600 pixels at 300 per inch are 2 inches, giving 5,080,000.
    return Trunc(pixels / static_cast<double>(pixelsPerInch) * 2540000.0);
}

PrintTiles::PrintTiles(const GenRect& extents, int32_t tileWidth, int32_t tileHeight,
                       double xScale, double yScale, const AppPoint& offset)
    : extents_(extents), width_(std::max(tileWidth, 1)), height_(std::max(tileHeight, 1)) {
    const int32_t overlapX = Trunc(kOverlap / xScale);
    const int32_t overlapY = Trunc(kOverlap / yScale);
    // A page no larger than the overlap would never move on: its tiles then lie side by side.
    stepX_ = width_ - overlapX > 0 ? width_ - overlapX : width_;
    stepY_ = height_ - overlapY > 0 ? height_ - overlapY : height_;
    x0_ = int64_t{extents.left} - Trunc(offset.x / xScale) - overlapX;
    y0_ = int64_t{extents.bottom} - Trunc(offset.y / yScale) - overlapY;
    first_ = Column(x0_);
}

GenRect PrintTiles::Column(int64_t x0) const {
    GenRect tile(ClampToCoord(x0), ClampToCoord(y0_), ClampToCoord(x0 + width_),
                 ClampToCoord(y0_ + height_));
    tile.Normalize();
    return tile;
}

bool PrintTiles::Next(GenRect& tile) {
    const bool up = tile.top <= extents_.top;
    if (!up && tile.right >= extents_.right) {
        return false;
    }
    // count_ starts at 1 for the first tile, so the bound includes it.
    if (++count_ > kMaxTiles) {
        limitReached_ = true;
        return false;
    }
    if (up) {
        tile.bottom = ClampToCoord(int64_t{tile.bottom} + stepY_);
        tile.top = ClampToCoord(int64_t{tile.top} + stepY_);
        // A top saturated at the limit could not move further, so the walk ends.
        return tile.top != INT32_MAX;
    }
    x0_ += stepX_;
    tile = Column(x0_);
    return tile.right != INT32_MAX;
}
