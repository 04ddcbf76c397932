// The raster's shortcuts for copies of pixels, rectangles and one-pixel lines against the
// pixel-by-pixel paths they stand for.
#include <cairo.h>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/graphics/RasterDc.h"
#include "tests/platform/graphics/RasterCompare.h"
#include "tests/platform/graphics/Scene.h"

namespace {

using namespace plat;
using test::Sequence;
using test::kBlue;
using test::kGreen;
using test::kRed;

// Every pixel as stored, its alpha included.
std::vector<uint32_t> Stored(const RasterDc& dc) {
    cairo_surface_t* surface = dc.Surface();
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < dc.Height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        out.insert(out.end(), row, row + dc.Width());
    }
    return out;
}

// The scene drawn on two rasters, the second through masks and pixel by pixel only.
template <typename Draw>
std::pair<std::unique_ptr<RasterDc>, std::unique_ptr<RasterDc>> DrawnDirectAndPlain(
    Draw&& scene, int32_t width = 120, int32_t height = 90) {
    auto direct = RasterDc::Create(width, height, 0xEEEEEE);
    auto plain = RasterDc::Create(width, height, 0xEEEEEE);
    plain->DrawThroughMasks(true);
    scene(*direct);
    scene(*plain);
    return {std::move(direct), std::move(plain)};
}

// A picture with no two neighbours alike, so that a copy off by a pixel shows.
void Speckle(RasterDc& dc, uint32_t seed) {
    Sequence next(seed);
    for (int32_t y = 0; y < dc.Height(); ++y) {
        for (int32_t x = 0; x < dc.Width(); ++x) {
            dc.SetPixel(x, y, static_cast<Colour>(next(1u << 24)));
        }
    }
}

TEST(RasterDirect, CopiesAndPatternFillsGiveThePixelsOfThePixelByPixelPath) {
    struct Blit {
        int32_t x, y, width, height;
        bool sameRaster;
        int32_t srcX, srcY;
        BlitOp op;
        int32_t brush;  // 0 solid, 1 null, 2 hatched
        bool clip;
    };
    const Blit blits[] = {
        // Within one raster, overlapping, each way.
        {10, 12, 40, 30, true, 12, 15, BlitOp::SourceCopy, 0, false},
        {12, 15, 40, 30, true, 10, 12, BlitOp::SourceCopy, 0, false},
        {30, 10, 50, 20, true, 20, 10, BlitOp::SourceCopy, 0, false},
        {20, 10, 50, 20, true, 30, 10, BlitOp::SourceCopy, 0, false},
        {5, 40, 60, 40, true, 5, 41, BlitOp::SourceCopy, 0, true},
        // From another raster, partly beyond its edges and the target's.
        {-7, -5, 60, 50, false, 0, 0, BlitOp::SourceCopy, 0, false},
        {70, 50, 80, 60, false, -10, 20, BlitOp::SourceCopy, 0, false},
        {10, 10, 100, 70, false, 30, -15, BlitOp::SourceCopy, 0, true},
        {0, 0, 120, 90, false, 0, 0, BlitOp::SourceCopy, 0, false},
        {10, 10, 30, 30, false, 200, 0, BlitOp::SourceCopy, 0, false},
        {10, 10, 30, 30, false, 5, 5, BlitOp::SourceInvert, 0, true},
        // Fills by the brush.
        {-5, 30, 50, 20, false, 0, 0, BlitOp::PatternCopy, 0, true},
        {40, 5, 50, 70, false, 0, 0, BlitOp::PatternCopy, 1, false},
        {40, 5, 50, 70, false, 0, 0, BlitOp::PatternCopy, 2, false},
        {60, 60, 90, 90, false, 0, 0, BlitOp::PatternInvert, 0, false},
    };
    auto source = RasterDc::Create(70, 60);
    ASSERT_TRUE(source);
    Speckle(*source, 3);
    for (const Blit& blit : blits) {
        auto [direct, plain] = DrawnDirectAndPlain([&](RasterDc& dc) {
            Speckle(dc, 11);
            if (blit.clip) {
                dc.SetClipRect(DevRect{8, 14, 95, 70});
            }
            const Brush brushes[] = {test::SolidBrush(kRed), kNullBrush,
                                     Brush{BrushStyle::Hatched, Hatch::Cross, kBlue}};
            dc.SetBrush(brushes[blit.brush]);
            EXPECT_TRUE(dc.BitBlt(blit.x, blit.y, blit.width, blit.height,
                                  blit.sameRaster ? &dc : source.get(), blit.srcX, blit.srcY,
                                  blit.op));
        });
        EXPECT_EQ(Stored(*direct), Stored(*plain))
            << "blit to " << blit.x << ", " << blit.y << " from " << blit.srcX << ", " << blit.srcY;
    }
}

}  // namespace

namespace {

TEST(RasterDirect, RectanglesGiveThePixelsOfTheMaskPath) {
    // Single pixels, single rows and columns, and boxes cut on each side by the clip or the
    // raster's edge, with a pen, a fill or both.
    const DevRect rects[] = {
        {20, 20, 21, 21}, {20, 20, 21, 30}, {20, 20, 35, 21}, {20, 20, 22, 22}, {20, 20, 23, 23},
        {5, 5, 60, 40},   {-4, 10, 30, 30}, {90, 10, 130, 30}, {30, -6, 50, 20}, {30, 70, 50, 95},
        {-10, -10, 130, 100}, {9, 14, 40, 30}, {8, 13, 40, 30}, {60, 50, 95, 70}, {60, 50, 96, 71},
    };
    for (const DevRect& rect : rects) {
        for (int32_t style = 0; style < 3; ++style) {
            for (const bool clip : {false, true}) {
                auto [direct, plain] = DrawnDirectAndPlain([&](RasterDc& dc) {
                    if (clip) {
                        dc.SetClipRect(DevRect{9, 14, 95, 70});
                    }
                    dc.SetPen(style == 1 ? kNullPen : Pen{PenStyle::Solid, 1, kRed});
                    dc.SetBrush(style == 2 ? kNullBrush : test::SolidBrush(kGreen));
                    dc.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
                });
                EXPECT_EQ(Stored(*direct), Stored(*plain))
                    << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
                    << " style " << style << (clip ? " clipped" : "");
            }
        }
    }
}

TEST(RasterDirect, ThinLinesGiveThePixelsOfTheMaskPath) {
    // Runs within a word, across word edges and longer than a word, columns of one or two
    // rows; each octant, the axes and diagonals, ends on and beside the clip, and lines
    // passing wholly outside it.
    struct Line {
        int32_t x0, y0, x1, y1;
    };
    const Line lines[] = {
        {0, 5, 119, 5},    {119, 6, 0, 6},    {60, 0, 60, 89},   {61, 89, 61, 0},
        {0, 0, 89, 89},    {89, 0, 0, 89},    {2, 10, 118, 12},  {118, 13, 2, 15},
        {1, 20, 119, 21},  {119, 22, 1, 23},  {60, 30, 70, 31},  {70, 32, 60, 33},
        {62, 40, 67, 42},  {66, 44, 61, 46},  {3, 2, 9, 85},     {10, 85, 4, 2},
        {63, 50, 64, 51},  {64, 52, 63, 53},  {0, 60, 65, 61},   {65, 62, 0, 63},
        {-50, -20, 170, 110}, {170, -20, -50, 110}, {-5, 14, 200, 14}, {9, -10, 9, 200},
        {94, -3, 94, 95},  {95, 0, 95, 80},   {8, 70, 100, 69},  {100, 69, 8, 70},
        {20, 13, 80, 14},  {20, 70, 80, 71},  {30, 75, 100, 80}, {40, 3, 41, 3},
        // Up to twice as steep as a diagonal, down to the last row in either word column.
        {119, 60, 99, 95}, {40, 60, 63, 95},  {70, 95, 90, 60},  {10, 3, 30, 33},
        // Runs carried across a word's edge, each way.
        {58, 0, 70, 89},   {70, 0, 58, 89},   {50, 30, 80, 60},  {80, 30, 50, 60},
    };
    for (const bool clip : {false, true}) {
        auto [direct, plain] = DrawnDirectAndPlain([&](RasterDc& dc) {
            if (clip) {
                dc.SetClipRect(DevRect{9, 14, 95, 70});
            }
            const Colour colours[] = {kRed, kBlue};
            for (size_t i = 0; i < std::size(lines); ++i) {
                dc.SetPen(Pen{PenStyle::Solid, 1, colours[(i / 3) % 2]});
                dc.MoveTo(lines[i].x0, lines[i].y0);
                dc.LineTo(lines[i].x1, lines[i].y1);
            }
        });
        EXPECT_EQ(Stored(*direct), Stored(*plain)) << (clip ? "clipped" : "whole");
    }
    // Runs between a line's ends longer than a word, each way, on a wider raster.
    const Line shallow[] = {{0, 5, 399, 8}, {399, 12, 0, 15}, {3, 20, 390, 22}, {390, 25, 3, 27},
                            {-40, 30, 420, 34}, {420, 35, -40, 39}};
    auto [direct, plain] = DrawnDirectAndPlain(
        [&](RasterDc& dc) {
            dc.SetPen(Pen{PenStyle::Solid, 1, kRed});
            for (const Line& line : shallow) {
                dc.MoveTo(line.x0, line.y0);
                dc.LineTo(line.x1, line.y1);
            }
        },
        400, 40);
    EXPECT_EQ(Stored(*direct), Stored(*plain));
}

}  // namespace
