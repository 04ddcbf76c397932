// Runs of every length and starting column written straight onto the pixels (filled boxes and
// the pending runs of wide lines) against the mask path.
#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics/RasterDc.h"
#include "tests/platform/graphics/Scene.h"

namespace {

using namespace plat;

// Every pixel of the two rasters alike.
void ExpectSamePixels(const RasterDc& a, const RasterDc& b, const char* what) {
    for (int32_t y = 0; y < a.Height(); ++y) {
        for (int32_t x = 0; x < a.Width(); ++x) {
            ASSERT_EQ(a.GetPixel(x, y), b.GetPixel(x, y)) << what << " at " << x << ", " << y;
        }
    }
}

// The scene on a raster straight and on one through masks.
template <typename Scene>
void ExpectBothWaysAlike(Scene&& scene, const char* what) {
    auto direct = RasterDc::Create(160, 120, 0xEEEEEE);
    auto plain = RasterDc::Create(160, 120, 0xEEEEEE);
    plain->DrawThroughMasks(true);
    scene(*direct);
    scene(*plain);
    ExpectSamePixels(*direct, *plain, what);
}

TEST(RasterWindow, RunsOfEveryLengthAndStartGiveTheMaskPathsPixels) {
    // Filled boxes one row each, so that every row's run has its own length (1 to 80) and
    // its own first column.
    ExpectBothWaysAlike(
        [](RasterDc& dc) {
            dc.SetPen(kNullPen);
            dc.SetBrush(test::SolidBrush(test::kGreen));
            for (int32_t length = 1; length <= 80; ++length) {
                const int32_t left = (length * 7) % 64;
                dc.Rectangle(left, length, left + length + 1, length + 2);
            }
        },
        "filled rows");
    // Horizontal wide lines, written from the pending bits at once: runs within a word, across
    // one or two word edges, of every length to past two words.
    ExpectBothWaysAlike(
        [](RasterDc& dc) {
            dc.SetPen(Pen{PenStyle::Solid, 3, test::kRed});
            for (int32_t i = 0; i < 36; ++i) {
                const int32_t left = (i * 13) % 64;
                dc.MoveTo(left, 2 + i * 3);
                dc.LineTo(left + 1 + i * 4, 2 + i * 3);
            }
            // Another colour writes the first one's runs out first.
            dc.SetPen(Pen{PenStyle::Solid, 4, test::kBlue});
            dc.MoveTo(5, 118);
            dc.LineTo(150, 3);
        },
        "wide lines");
}

TEST(RasterWindow, SteepWideLinesBesideAWordEdgeGiveTheMaskPathsPixels) {
    // Runs that keep within one 64-pixel word for a whole stretch of rows, or touch, reach or
    // cross its edge at 64, upright and leaning a little either way; whole and cut by a clip
    // whose edges lie inside the word.
    for (const int32_t width : {2, 3, 6, 9}) {
        for (int32_t x = 54; x <= 74; ++x) {
            for (const int32_t lean : {-2, 0, 2}) {
                for (const bool clip : {false, true}) {
                    ExpectBothWaysAlike(
                        [&](RasterDc& dc) {
                            if (clip) {
                                dc.SetClipRect(DevRect{60, 10, 70, 110});
                            }
                            dc.SetPen(Pen{PenStyle::Solid, width, test::kRed});
                            dc.MoveTo(x, -10);
                            dc.LineTo(x + lean, 300);
                        },
                        "steep line");
                }
            }
        }
    }
}

}  // namespace
