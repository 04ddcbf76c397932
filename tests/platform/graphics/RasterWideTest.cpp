// Wide lines straight onto the pixels against Cairo's own stroke through masks, where the
// direct path takes its shortcuts: runs kept as bits a 64-pixel word column at a time, set four
// rows at a time or one at a time, runs that end on or next to a word's edge, steep lines
// walking across word columns, a raster whose width is not a whole number of words, and clips
// cut anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/RasterDc.h"
#include "platform/graphics/RasterSpans.h"
#include "tests/platform/graphics/RasterCompare.h"
#include "tests/platform/graphics/Scene.h"

namespace {

using namespace plat;
using test::Pixels;
using test::Sequence;

constexpr int32_t kWidth = 333;
constexpr int32_t kHeight = 260;

// The scene drawn straight onto the pixels and through masks only; the pixels of each.
template <typename Draw>
std::pair<std::vector<Colour>, std::vector<Colour>> DrawnDirectAndMasked(Draw&& scene) {
    auto direct = RasterDc::Create(kWidth, kHeight, 0xEEEEEE);
    auto masked = RasterDc::Create(kWidth, kHeight, 0xEEEEEE);
    masked->DrawThroughMasks(true);
    scene(*direct);
    scene(*masked);
    return {Pixels(*direct), Pixels(*masked)};
}

// Runs between parallel sides set one row at a time while it lives, as on a processor without
// the vector instructions.
class RowsByOne {
public:
    RowsByOne() { raster::UseVectorRows(false); }
    ~RowsByOne() { raster::UseVectorRows(true); }
};

TEST(RasterWide, LinesAcrossWordColumnsDrawTheSamePixelsAsTheMaskPath) {
    const int32_t widths[] = {2, 3, 4, 5, 6, 7, 8, 9, 11, 16};
    const Colour colours[] = {test::kRed, test::kBlue, 0x123456};
    // Few lines to a raster, so that a wrong pixel is seldom drawn over.
    auto scene = [&](RasterDc& dc, uint32_t seed) {
        Sequence next(seed);
        for (int32_t i = 0; i < 60; ++i) {
            if (i % 20 == 0) {
                // Clip edges on, next to and between the words' edges, or none.
                auto edge = [&](int32_t limit) {
                    const int32_t k = next(6) * 64 + next(5) - 2;
                    return next(2) ? std::clamp(k, 0, limit) : next(limit);
                };
                const int32_t l = edge(kWidth), r = edge(kWidth);
                const int32_t t = next(kHeight / 2), b = kHeight / 2 + next(kHeight / 2);
                dc.SetClipRect(DevRect{std::min(l, r), t, std::max(l, r) + 1, b});
            } else if (i % 20 == 10) {
                dc.RemoveClip();
            }
            const int32_t width = widths[next(10)];
            dc.SetPen(Pen{PenStyle::Solid, width, colours[(i / 3) % 3]});
            // Centres on or about a word's edge, so that runs start and end at it.
            const int32_t x = next(6) * 64 + next(2 * width + 5) - width - 2;
            int32_t x0 = x, y0 = -next(3000), x1 = x, y1 = kHeight + next(3000);
            switch (i % 6) {
                case 0:  // Upright.
                    break;
                case 1:  // Steep, walking across a word column or two.
                    x1 = x + next(161) - 80;
                    break;
                case 2:  // Steep, ending inside.
                    x1 = x + next(41) - 20;
                    y1 = next(kHeight);
                    break;
                case 3:  // Any slope, ends far out.
                    x0 = next(6000) - 3000, x1 = next(6000) - 3000;
                    break;
                case 4:  // Shallow.
                    x0 = -next(2000), x1 = kWidth + next(2000);
                    y0 = next(kHeight), y1 = y0 + next(201) - 100;
                    break;
                default:  // Short, anywhere.
                    x0 = next(kWidth), y0 = next(kHeight);
                    x1 = x0 + next(81) - 40, y1 = y0 + next(81) - 40;
                    break;
            }
            dc.MoveTo(x0, y0);
            dc.LineTo(x1, y1);
        }
    };
    int64_t seen[4] = {};
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // Every other scene with the rows set one at a time.
        std::optional<RowsByOne> byOne;
        if (seed % 2 == 0) {
            byOne.emplace();
        }
        const auto [direct, masked] = DrawnDirectAndMasked([&](RasterDc& dc) { scene(dc, seed); });
        ASSERT_EQ(direct.size(), masked.size());
        for (size_t k = 0; k < direct.size(); ++k) {
            ASSERT_EQ(direct[k], masked[k]) << "seed " << seed << (byOne ? " by one" : "")
                                            << ", pixel " << k % kWidth << ", " << k / kWidth;
        }
        for (int32_t c = 0; c < 3; ++c) {
            seen[c] += std::count(direct.begin(), direct.end(), colours[c]);
        }
        seen[3] += std::count(direct.begin(), direct.end(), 0xEEEEEEu);
    }
    for (const int64_t count : seen) {
        EXPECT_GT(count, 100000);
    }
}

// A segment scanned from its sides and round ends sets the bits that its outline, scanned as a
// polygon, sets: for pens of every usual width and a few far wider, ends inside, just outside and
// far off, clips cut at and beside word edges or anywhere, the parallel rows set either way.
TEST(RasterWide, SegmentsScannedFromTheirEndsSetTheBitsOfTheirOutlines) {
    constexpr int32_t kWords = (kWidth + 63) / 64;
    const int32_t widths[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 33, 60, 1000};
    Sequence next(83);
    std::vector<raster::FixedPoint> outline;
    for (int32_t i = 0; i < 6000; ++i) {
        std::optional<RowsByOne> byOne;
        if (i % 2 == 1) {
            byOne.emplace();
        }
        const int32_t width = widths[next(14)];
        const int32_t reach = i % 3 == 0 ? 40 : i % 3 == 1 ? 600 : 20000;
        const DevPoint a{next(kWidth + 2 * reach) - reach, next(kHeight + 2 * reach) - reach};
        DevPoint b{a.x + next(2 * reach + 1) - reach, a.y + next(2 * reach + 1) - reach};
        if (i % 7 == 0) {
            b.y = a.y + next(3) - 1;  // Level, or nearly.
        } else if (i % 7 == 1) {
            b.x = a.x + next(3) - 1;  // Upright, or nearly.
        }
        auto edge = [&](int32_t limit) {
            return next(2) ? std::clamp(next(6) * 64 + next(5) - 2, 0, limit) : next(limit + 1);
        };
        const int32_t l = edge(kWidth), r = edge(kWidth), t = next(kHeight), u = next(kHeight);
        const DevRect shown = next(3) == 0 ? DevRect{0, 0, kWidth, kHeight}
                                           : DevRect{std::min(l, r), std::min(t, u),
                                                     std::max(l, r) + 1, std::max(t, u) + 1};
        std::vector<uint64_t> scanned(static_cast<size_t>(kWords) * kHeight + 1, 0);
        std::vector<uint64_t> filled(scanned.size(), 0);
        const bool done =
            raster::StrokeSpans(a, b, width, shown, raster::ColumnBits{scanned.data(), kHeight});
        ASSERT_EQ(done, raster::RoundCapSegment(a, b, width, outline, shown));
        if (done) {
            raster::ForEachSpan(outline, true, shown, raster::ColumnBits{filled.data(), kHeight});
        }
        ASSERT_EQ(scanned, filled) << "segment " << i << ": " << a.x << ", " << a.y << " to " << b.x
                                   << ", " << b.y << ", width " << width;
    }
}

// A polyline of two points (as a stroke font draws most strokes) goes where a line goes: the
// same pixels as Cairo's stroke for every pen and operation, wide or thin, on the raster or cut.
TEST(RasterWide, TwoPointPolylinesDrawTheSamePixelsAsTheMaskPath) {
    const Pen pens[] = {Pen{PenStyle::Solid, 7, test::kRed}, Pen{PenStyle::Solid, 2, test::kBlue},
                        Pen{PenStyle::Solid, 1, 0x123456}, Pen{PenStyle::Dash, 1, test::kRed},
                        Pen{PenStyle::Solid, 12, test::kGreen}};
    const RasterOp rops[] = {RasterOp::Copy, RasterOp::Copy, RasterOp::Xor, RasterOp::Merge};
    auto scene = [&](RasterDc& dc) {
        Sequence next(41);
        for (int32_t i = 0; i < 400; ++i) {
            if (i % 100 == 50) {
                dc.SetClipRect(DevRect{next(100), next(80), 200 + next(130), 150 + next(110)});
            } else if (i % 100 == 0) {
                dc.RemoveClip();
            }
            dc.SetPen(pens[next(5)]);
            dc.SetRop(rops[next(4)]);
            const DevPoint a{next(kWidth + 40) - 20, next(kHeight + 40) - 20};
            // Now and then a dot, or an end far out.
            const DevPoint b = i % 37 == 0   ? a
                               : i % 11 == 0 ? DevPoint{next(8000) - 4000, next(8000) - 4000}
                                             : DevPoint{a.x + next(121) - 60, a.y + next(121) - 60};
            const DevPoint segment[] = {a, b};
            dc.Polyline(segment, 2);
        }
    };
    const auto [direct, masked] = DrawnDirectAndMasked(scene);
    EXPECT_EQ(direct, masked);
    EXPECT_GT(std::count(direct.begin(), direct.end(), test::kRed), 1000);
    EXPECT_GT(std::count(direct.begin(), direct.end(), 0xEEEEEEu), 10000);
}

// Wide polylines drawn again elsewhere (as a stroke font's glyphs are) from the pixels kept the
// first time: at every position, beside the visible box's edge and cut by it, in another pen
// width, and among other drawing, the same pixels as Cairo's stroke of each.
TEST(RasterWide, PolylinesDrawnAgainAnywhereMatchTheMaskPath) {
    // A few glyph-like shapes: sharp and shallow turns, a turn back, a repeated point.
    std::vector<std::vector<DevPoint>> shapes;
    Sequence make(53);
    for (int32_t k = 0; k < 8; ++k) {
        std::vector<DevPoint> shape{{0, 0}};
        const int32_t n = 3 + make(18);
        for (int32_t i = 1; i < n; ++i) {
            const DevPoint last = shape.back();
            shape.push_back(DevPoint{last.x + make(15) - 7, last.y + make(15) - 7});
        }
        shapes.push_back(shape);
    }
    shapes.push_back({{0, 0}, {12, 0}, {0, 1}, {12, 1}});
    shapes.push_back({{0, 0}, {5, 5}, {5, 5}, {0, 10}});
    shapes.push_back({{3, 3}, {3, 3}, {3, 3}});
    const int32_t widths[] = {2, 3, 7, 12};
    auto scene = [&](RasterDc& dc) {
        Sequence next(59);
        for (int32_t i = 0; i < 700; ++i) {
            if (i % 100 == 60) {
                dc.SetClipRect(DevRect{next(80), next(60), 200 + next(130), 150 + next(110)});
            } else if (i % 100 == 0) {
                dc.RemoveClip();
            }
            dc.SetPen(Pen{PenStyle::Solid, widths[next(4)], (i / 5) % 2 ? test::kRed : test::kBlue});
            if (i % 50 == 25) {
                // Something else between: another operation over the kept pixels.
                dc.SetRop(RasterOp::Xor);
                dc.MoveTo(next(kWidth), next(kHeight));
                dc.LineTo(next(kWidth), next(kHeight));
                dc.SetRop(RasterOp::Copy);
            }
            const std::vector<DevPoint>& shape = shapes[static_cast<size_t>(next(11))];
            const int32_t dx = next(kWidth + 40) - 20, dy = next(kHeight + 40) - 20;
            std::vector<DevPoint> placed;
            for (const DevPoint& p : shape) {
                placed.push_back(DevPoint{p.x + dx, p.y + dy});
            }
            dc.Polyline(placed.data(), static_cast<int32_t>(placed.size()));
        }
    };
    const auto [direct, masked] = DrawnDirectAndMasked(scene);
    EXPECT_EQ(direct, masked);
    EXPECT_GT(std::count(direct.begin(), direct.end(), test::kRed), 3000);
    EXPECT_GT(std::count(direct.begin(), direct.end(), test::kBlue), 3000);
    EXPECT_GT(std::count(direct.begin(), direct.end(), 0xEEEEEEu), 10000);
}

// Wide arcs drawn again elsewhere from the pixels kept the first time, as footprints' arcs are:
// the same pixels as Cairo's stroke of each, at every position, by the visible box's edge and
// cut by it, with pies and chords (which fill) between.
TEST(RasterWide, ArcsDrawnAgainAnywhereMatchTheMaskPath) {
    struct Shape {
        int32_t w, h, sx, sy, ex, ey;
    };
    const Shape shapes[] = {{29, 29, 28, 14, 0, 14},  {43, 43, 42, 21, 21, 42},
                            {99, 99, 98, 49, 84, 14}, {71, 71, 70, 35, 60, 10},
                            {57, 31, 8, 30, 28, 0},   {113, 113, 112, 56, 112, 56},
                            {6, 6, 5, 3, 0, 3},       {300, 40, 299, 20, 0, 20}};
    const int32_t widths[] = {2, 3, 6, 9};
    auto scene = [&](RasterDc& dc) {
        Sequence next(67);
        for (int32_t i = 0; i < 500; ++i) {
            if (i % 100 == 60) {
                dc.SetClipRect(DevRect{next(80), next(60), 200 + next(130), 150 + next(110)});
            } else if (i % 100 == 0) {
                dc.RemoveClip();
            }
            dc.SetPen(Pen{PenStyle::Solid, widths[next(4)], (i / 5) % 2 ? test::kRed : test::kBlue});
            const Shape& a = shapes[next(8)];
            const int32_t x = next(kWidth + 60) - 40, y = next(kHeight + 60) - 40;
            if (i % 40 == 17) {
                dc.SetBrush(test::SolidBrush(test::kGreen));
                dc.Pie(x, y, x + a.w, y + a.h, x + a.sx, y + a.sy, x + a.ex, y + a.ey);
                dc.Chord(x, y, x + a.w, y + a.h, x + a.ex, y + a.ey, x + a.sx, y + a.sy);
            }
            dc.Arc(x, y, x + a.w, y + a.h, x + a.sx, y + a.sy, x + a.ex, y + a.ey);
        }
    };
    const auto [direct, masked] = DrawnDirectAndMasked(scene);
    EXPECT_EQ(direct, masked);
    EXPECT_GT(std::count(direct.begin(), direct.end(), test::kRed), 3000);
    EXPECT_GT(std::count(direct.begin(), direct.end(), test::kBlue), 3000);
    EXPECT_GT(std::count(direct.begin(), direct.end(), 0xEEEEEEu), 10000);
}

// Round ends in every direction a few pixels long gives: each line in a cell of its own, so
// that nothing covers a wrong pixel, against Cairo's stroke, for pens of each width from 2 to
// 16 (each pen's vertices, found a faster way in the directions that allow it).
TEST(RasterWide, RoundEndsInEveryDirectionMatchTheMaskPath) {
    constexpr int32_t kReach = 8;
    constexpr int32_t kCell = 40;
    constexpr int32_t kSide = (2 * kReach + 1) * kCell;
    for (int32_t width = 2; width <= 16; ++width) {
        auto direct = RasterDc::Create(kSide, kSide, 0xEEEEEE);
        auto masked = RasterDc::Create(kSide, kSide, 0xEEEEEE);
        masked->DrawThroughMasks(true);
        for (RasterDc* dc : {direct.get(), masked.get()}) {
            dc->SetPen(Pen{PenStyle::Solid, width, test::kRed});
            for (int32_t dy = -kReach; dy <= kReach; ++dy) {
                for (int32_t dx = -kReach; dx <= kReach; ++dx) {
                    const int32_t x = (dx + kReach) * kCell + kCell / 2;
                    const int32_t y = (dy + kReach) * kCell + kCell / 2;
                    dc->MoveTo(x, y);
                    dc->LineTo(x + dx, y + dy);
                }
            }
        }
        ASSERT_EQ(Pixels(*direct), Pixels(*masked)) << "width " << width;
    }
}

// Polygons whose outline goes down and up once (two chains, with level edges and steps back of
// less than a row, as round shapes have) are filled by walking their chains: the same pixels as
// Cairo's fill, with either rule, cut by a clip or not, among polygons that turn more often.
TEST(RasterWide, PolygonsGoingDownAndUpOnceFillTheSamePixelsAsTheMaskPath) {
    auto scene = [](RasterDc& dc) {
        Sequence next(71);
        for (int32_t i = 0; i < 300; ++i) {
            if (i % 60 == 30) {
                dc.SetClipRect(DevRect{next(100), next(80), 200 + next(130), 150 + next(110)});
            } else if (i % 60 == 0) {
                dc.RemoveClip();
            }
            dc.SetFillMode(i % 2 ? FillMode::Winding : FillMode::Alternate);
            dc.SetPen(kNullPen);
            dc.SetBrush(test::SolidBrush((i / 3) % 2 ? test::kRed : test::kBlue));
            // Down one side and up the other, each with level stretches; now and then a turn
            // back on the way.
            const int32_t x = next(kWidth + 40) - 20, y = next(kHeight + 40) - 20;
            std::vector<DevPoint> points{{x, y}};
            int32_t row = y;
            for (int32_t k = next(6) + 1; k > 0; --k) {
                row += next(3) == 0 ? 0 : next(30);
                points.push_back({x - next(40), row});
            }
            const int32_t bottom = row + next(5);
            for (int32_t k = next(6) + 1; k > 0; --k) {
                row -= next(3) == 0 ? 0 : next(30);
                points.push_back({x + next(40), std::max(row, y)});
            }
            if (i % 7 == 0) {
                points.insert(points.begin() + 1, DevPoint{x + next(20), bottom + 3});
            }
            points.push_back({x + next(40), bottom});
            dc.Polygon(points.data(), static_cast<int32_t>(points.size()));
        }
        // Round shapes cut into pieces of less than a row.
        dc.SetBrush(test::SolidBrush(0x123456));
        for (int32_t i = 0; i < 40; ++i) {
            const int32_t x = next(kWidth), y = next(kHeight), w = 1 + next(60), h = 1 + next(60);
            dc.Ellipse(x, y, x + w, y + h);
            dc.Chord(x, y, x + w, y + h, x + next(w), y, x, y + next(h));
        }
    };
    const auto [direct, masked] = DrawnDirectAndMasked(scene);
    EXPECT_EQ(direct, masked);
    EXPECT_GT(std::count(direct.begin(), direct.end(), test::kRed), 3000);
    EXPECT_GT(std::count(direct.begin(), direct.end(), test::kBlue), 3000);
    EXPECT_GT(std::count(direct.begin(), direct.end(), 0xEEEEEEu), 10000);
}

}  // namespace
