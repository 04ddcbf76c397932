// The pages of a printed area at its scale: tiles of the page's world size, the first one 250 mil
// on paper left of and below the area (moved by the offset, a distance on paper), each next one
// overlapping the one before by 250 mil on paper, column by column and each column from the
// bottom up; every tile is printed whole. The board prints at one scale, a schematic sheet at
// an x and a y scale of its own.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"
#include "gen/GenRect.h"

class PrintTiles {
public:
    // 250 mil in world units.
    static constexpr int32_t kOverlap = 635000;
    // No area prints more tiles than this: a page so small, or a scale so large, that the area
    // needs more would otherwise keep a job going for ever.
    static constexpr int32_t kMaxTiles = 100000;

    // A page's world size: trunc(pixels / pixels per inch x 2,540,000), saturated.
    static int32_t PageWorldSize(int32_t pixels, int32_t pixelsPerInch);

    // The tile is the page's world size at the scales (width and height already exchanged for
    // a rotated area); both scales must be positive.
    PrintTiles(const GenRect& extents, int32_t tileWidth, int32_t tileHeight, double xScale,
               double yScale, const AppPoint& offset);

    const GenRect& First() const { return first_; }
    int32_t StepX() const { return stepX_; }
    int32_t StepY() const { return stepY_; }
    // From the tile just printed to the next one; false when the area is covered or the
    // bound on the count is reached.
    bool Next(GenRect& tile);
    // Whether Next stopped at the bound rather than at the end of the area.
    bool LimitReached() const { return limitReached_; }

private:
    GenRect Column(int64_t x0) const;

    GenRect extents_;
    GenRect first_;
    int64_t x0_ = 0;
    int64_t y0_ = 0;
    int32_t width_ = 1;
    int32_t height_ = 1;
    int32_t stepX_ = 1;
    int32_t stepY_ = 1;
    int32_t count_ = 1;
    bool limitReached_ = false;
};
