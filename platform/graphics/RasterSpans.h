// Unsmoothed scan conversion on Cairo's 1/256-pixel grid, giving a polygon exactly the pixels
// that Cairo's own unsmoothed rasterizer gives it, and the outline that Cairo strokes a
// segment with round caps into, so that the raster can draw wide lines without Cairo and
// still cover the same pixels.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/graphics/Dc.h"

namespace plat::raster {

// A point in 1/256 pixel.
struct FixedPoint {
    int64_t x = 0;
    int64_t y = 0;
};

// Runs kept as set bits, as the raster keeps a colour's pending runs: bit x % 64 of word
// (x / 64) * height + y, the words of a 64-pixel column lying row after row. Given to
// ForEachSpan as its callback, it sets the runs' bits, the rows between two parallel sides (a
// wide line's) without a call per row.
struct ColumnBits {
    uint64_t* words = nullptr;
    int64_t height = 0;

    // Columns [x0, x1) of row y, within the words.
    void operator()(int32_t y, int32_t x0, int32_t x1) const;
};

// Each row is sampled 127/256 below its top; columns round the same way; on a row, a run
// that leaves a single pixel before the next joins it; runs are then cut to the clip. The
// callback gets (row, first column, end column).
template <typename Run>
void ForEachSpan(const std::vector<FixedPoint>& polygon, bool winding, const DevRect& clip,
                 Run&& run);

// Whether the runs between two parallel sides may be set in blocks of rows where the processor
// can (they may unless turned off); both ways set the same bits.
void UseVectorRows(bool on);

// The closed outline of a segment between two pixel centres stroked with round caps and the
// given width in pixels (at least 2), as Cairo's stroker makes it at its default tolerance:
// the two sides at the half width, and at each end the vertices of Cairo's pen that face
// outwards. False when the ends coincide or lie too far out for the 1/256 grid. Only the
// pixels of |shown| are to be converted: an end whose cap crosses none of its rows, or lies a
// pixel or more clear of its columns, is closed straight across, which leaves the runs there,
// cut to the columns, as they are.
bool RoundCapSegment(const DevPoint& a, const DevPoint& b, int32_t width,
                     std::vector<FixedPoint>& outline,
                     const DevRect& shown = DevRect{
                         std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
                         std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()});

// The runs of that outline of a segment within |shown|, set into the bits, as ForEachSpan sets
// the runs of RoundCapSegment's outline with the winding rule; the rows of its caps row by row
// from its pen's crossings kept for the width, the others between its parallel sides. False,
// having set nothing, where RoundCapSegment is.
bool StrokeSpans(const DevPoint& a, const DevPoint& b, int32_t width, const DevRect& shown,
                 const ColumnBits& bits);

}  // namespace plat::raster

#include "platform/graphics/RasterSpans.inl"
