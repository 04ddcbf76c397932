/*
 * Checks the pixels RasterDc produces, with exact colours and no tolerance. The smaller tests draw
 * a few shapes and probe chosen points, mostly in pairs on both sides of an edge. Most of the
 * larger ones hand a seeded random scene to DrawnBothWays, which draws it once directly and once
 * through masks, and then compare the two rasters whole. For that to work a scene has to build its
 * Sequence inside the lambda, so that both runs get the same numbers. Colour counts at the end
 * keep two equal but nearly blank rasters from passing.
 */
#include "platform/graphics/RasterDc.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/graphics/RecordingDc.h"
#include "tests/platform/graphics/RasterCompare.h"
#include "tests/platform/graphics/Scene.h"

namespace {

using namespace plat;
using test::Pixels;
using test::Sequence;
using test::kBlue;
using test::kGreen;
using test::kGrey;
using test::kRed;
using test::kWhite;

// A new raster is white unless a colour is given. The check is an EXPECT because an ASSERT needs a
// function that returns void; a failed creation is therefore recorded and null returned.
std::unique_ptr<RasterDc> Blank(int32_t w = 60, int32_t h = 40) {
    auto dc = RasterDc::Create(w, h);
    EXPECT_TRUE(dc);
    return dc;
}

// The scene drawn on two rasters of 300 by 200, straight onto the pixels where it can be and
// through masks only.
template <typename Draw>
std::pair<std::unique_ptr<RasterDc>, std::unique_ptr<RasterDc>> DrawnBothWays(Draw&& scene) {
    // The background is a light grey the scenes do not draw with, so untouched pixels can be told
    // apart.
    auto direct = RasterDc::Create(300, 200, 0xEEEEEE);
    auto masked = RasterDc::Create(300, 200, 0xEEEEEE);
    // Has to come before the scene, or the masked raster would be drawn directly too and the
    // comparison would prove nothing.
    masked->DrawThroughMasks(true);
    // The direct raster is drawn first; a scene that records results per run relies on this order.
    scene(*direct);
    scene(*masked);
    return {std::move(direct), std::move(masked)};
}

TEST(RasterDc, SceneRendersAtTheChosenPointsAndExportsAsPng) {
    auto dc = RasterDc::Create(test::kSceneWidth, test::kSceneHeight);
    ASSERT_TRUE(dc);
    test::DrawScene(*dc);

    // Wide line: 9 pixels across, round ends.
    EXPECT_EQ(dc->GetPixel(70, 20), kRed);
    EXPECT_EQ(dc->GetPixel(70, 16), kRed);
    EXPECT_EQ(dc->GetPixel(70, 24), kRed);
    EXPECT_EQ(dc->GetPixel(70, 26), kWhite);
    EXPECT_EQ(dc->GetPixel(124, 20), kRed);
    EXPECT_EQ(dc->GetPixel(126, 20), kWhite);
    // The circle's own right edge shows inside the clip; its left and top are cut away, and
    // the clip's bottom edge is outside it.
    EXPECT_EQ(dc->GetPixel(60, 90), kBlue);
    EXPECT_EQ(dc->GetPixel(99, 90), kBlue);
    EXPECT_EQ(dc->GetPixel(100, 90), kWhite);
    EXPECT_EQ(dc->GetPixel(40, 90), kBlue);
    EXPECT_EQ(dc->GetPixel(39, 90), kWhite);
    EXPECT_EQ(dc->GetPixel(60, 60), kBlue);
    EXPECT_EQ(dc->GetPixel(60, 59), kWhite);
    EXPECT_EQ(dc->GetPixel(60, 99), kBlue);
    EXPECT_EQ(dc->GetPixel(60, 100), kWhite);
    // A 3 by 3 ellipse still shows, and stays within its box.
    EXPECT_NE(dc->GetPixel(151, 31), kWhite);
    EXPECT_EQ(dc->GetPixel(153, 31), kWhite);
    EXPECT_EQ(dc->GetPixel(151, 33), kWhite);
    EXPECT_EQ(dc->GetPixel(149, 31), kWhite);

    // The XOR handle shows once drawn, and is gone when drawn again.
    const std::vector<Colour> before = Pixels(*dc);
    test::DrawXorHandle(*dc);
    // XOR with the grey pen turns white 0xFFFFFF into 0x7F7F7F.
    EXPECT_EQ(dc->GetPixel(140, 80), kGrey ^ kWhite);
    EXPECT_EQ(dc->GetPixel(149, 85), kGrey ^ kWhite);
    // Inside the handle the pixel keeps its grey, so only the outline is combined.
    EXPECT_EQ(dc->GetPixel(145, 85), kGrey);
    test::DrawXorHandle(*dc);
    // Compares the whole raster, so a pixel that the second drawing missed or hit twice would
    // show.
    EXPECT_EQ(Pixels(*dc), before);

    const std::string path = ::testing::TempDir() + "/scene.png";
    ASSERT_TRUE(dc->WritePng(path));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), test::kSceneWidth);
    const uint32_t* row = reinterpret_cast<const uint32_t*>(
        cairo_image_surface_get_data(png) + 90 * cairo_image_surface_get_stride(png));
    // Cairo leaves the top byte of a pixel open in formats without alpha, hence the mask.
    EXPECT_EQ(row[60] & 0xFFFFFF, 0x0000FFu);  // blue as 0xRRGGBB
    cairo_surface_destroy(png);
    std::remove(path.c_str());
    EXPECT_FALSE(dc->WritePng("/nonexistent-folder/scene.png"));
}

TEST(RasterDc, RasterOperationsCombinePenAndPixel) {
    // The colour called pen is applied as a brush, so the table tests fills. MaskPen ands the two:
    // 0x00FFFF with 0xFFFF00 leaves 0x00FF00. NotXorPen inverts the XOR within 24 bits: 0x0000FF
    // with 0x00FF00 gives 0x00FFFF, inverted 0xFF0000.
    struct Case {
        RasterOp op;
        Colour pen, dest, expected;
    } cases[] = {
        {RasterOp::Copy, 0x0000FF, 0x00FF00, 0x0000FF},
        {RasterOp::Xor, 0x0000FF, 0x00FF00, 0x00FFFF},
        {RasterOp::Xor, 0xFFFFFF, 0x808080, 0x7F7F7F},
        {RasterOp::Merge, 0x0000FF, 0xFF0000, 0xFF00FF},
        {RasterOp::MaskPen, 0x00FFFF, 0xFFFF00, 0x00FF00},
        {RasterOp::Not, 0x000000, 0x0F0F0F, 0xF0F0F0},
        {RasterOp::NotXorPen, 0x0000FF, 0x00FF00, 0xFF0000},
        {RasterOp::Nop, 0x0000FF, 0x00FF00, 0x00FF00},
        {RasterOp::Black, 0x0000FF, 0x00FF00, 0x000000},
    };
    for (const Case& c : cases) {
        auto dc = RasterDc::Create(10, 10, c.dest);
        dc->SetRop(c.op);
        dc->SetPen(kNullPen);
        dc->SetBrush(test::SolidBrush(c.pen));
        dc->Rectangle(2, 2, 8, 8);
        EXPECT_EQ(dc->GetPixel(5, 5), c.expected) << static_cast<int>(c.op);
        // The corner 8,8 is already outside the box and has to keep its colour under each
        // operation.
        EXPECT_EQ(dc->GetPixel(8, 8), c.dest) << static_cast<int>(c.op);
    }
}

TEST(RasterDc, BoxesAndLinesLeaveOutTheirFarEdge) {
    auto dc = Blank();
    // Without a brush only the outline is drawn, which keeps the middle white for the check at
    // 15,15.
    dc->SetBrush(kNullBrush);
    dc->Rectangle(10, 10, 20, 20);
    EXPECT_EQ(dc->GetPixel(10, 10), 0u);
    // The box runs from 10 to 20, so 19 is the last column and row it covers.
    EXPECT_EQ(dc->GetPixel(19, 19), 0u);
    EXPECT_EQ(dc->GetPixel(20, 19), kWhite);
    EXPECT_EQ(dc->GetPixel(15, 15), kWhite);

    dc->MoveTo(0, 30);
    dc->LineTo(10, 30);
    EXPECT_EQ(dc->GetPixel(9, 30), 0u);
    EXPECT_EQ(dc->GetPixel(10, 30), kWhite);
    // The position moves to the end point although that pixel was not painted. The next line can
    // then start there and paint it, which is what makes joined lines meet without overlap.
    EXPECT_EQ(dc->GetCurrentPosition(), (DevPoint{10, 30}));

    // Width 0 draws one pixel like width 1.
    dc->SetPen(Pen{PenStyle::Solid, 0, kRed});
    dc->MoveTo(30, 5);
    dc->LineTo(50, 5);
    EXPECT_EQ(dc->GetPixel(40, 5), kRed);
    EXPECT_EQ(dc->GetPixel(40, 4), kWhite);
    EXPECT_EQ(dc->GetPixel(40, 6), kWhite);
}

TEST(RasterDc, XorOutlineOfSeparateLinesTouchesEachCornerOnce) {
    auto dc = Blank();
    dc->SetRop(RasterOp::Xor);
    dc->SetPen(kWhitePen);
    // Four separate lines, each leaving out its last pixel, which the next one paints as its
    // first; the last line ends where the first began.
    auto frame = [&] {
        dc->MoveTo(10, 10);
        dc->LineTo(30, 10);
        dc->LineTo(30, 25);
        dc->LineTo(10, 25);
        dc->LineTo(10, 10);
    };
    frame();
    for (DevPoint corner :
         {DevPoint{10, 10}, DevPoint{30, 10}, DevPoint{30, 25}, DevPoint{10, 25}}) {
        // White XOR white is 0. A corner painted twice would be white again and one left out would
        // still be white, so 0 proves exactly one touch.
        EXPECT_EQ(dc->GetPixel(corner.x, corner.y), 0u) << corner.x << "," << corner.y;
    }
    // A second pass undoes the first and leaves the raster blank.
    frame();
    EXPECT_EQ(Pixels(*dc), Pixels(*Blank()));
}

TEST(RasterDc, StyledPensAndHatchesPaintTheirGapsOnlyWhenOpaque) {
    for (BackgroundMode mode : {BackgroundMode::Opaque, BackgroundMode::Transparent}) {
        auto dc = RasterDc::Create(60, 40, kGreen);
        dc->SetBackgroundMode(mode);
        dc->SetBackgroundColour(kBlue);
        // What shows between the strokes: the background colour when opaque, otherwise the green
        // the raster began with.
        const Colour gap = mode == BackgroundMode::Opaque ? kBlue : kGreen;

        dc->SetPen(Pen{PenStyle::Dash, 5, kRed});  // dashes are one pixel wide
        dc->MoveTo(0, 2);
        dc->LineTo(59, 2);
        EXPECT_EQ(dc->GetPixel(0, 2), kRed);
        // A dash covers 18 pixels, so column 17 is the last red one and column 18 the first of the
        // gap.
        EXPECT_EQ(dc->GetPixel(17, 2), kRed);
        EXPECT_EQ(dc->GetPixel(18, 2), gap);
        // The row below is untouched, although the pen asks for a width of 5.
        EXPECT_EQ(dc->GetPixel(10, 3), kGreen);

        dc->SetPen(kNullPen);
        dc->SetBrush(Brush{BrushStyle::Hatched, Hatch::DiagonalCross, kRed});
        dc->Rectangle(16, 16, 40, 40);
        // The diagonals repeat every 8 pixels, counted from the raster's origin and not from the
        // box. One passes where x - y is a multiple of 8, as at 16,16, the other where x + y
        // leaves 7, as at 17,22 (39 = 4 * 8 + 7). At 17,16 the difference is 1 and the sum 33
        // leaves 1, so the point lies on neither.
        EXPECT_EQ(dc->GetPixel(16, 16), kRed);  // on the diagonal
        EXPECT_EQ(dc->GetPixel(17, 22), kRed);  // on the other diagonal
        EXPECT_EQ(dc->GetPixel(17, 16), gap);
    }
}

TEST(RasterDc, PolygonFillModes) {
    // The points are joined so that the outline crosses itself and runs round the middle twice.
    const DevPoint star[] = {{20, 2}, {32, 38}, {2, 15}, {38, 15}, {8, 38}};
    auto alternate = Blank(40, 40);
    auto winding = Blank(40, 40);
    for (RasterDc* dc : {alternate.get(), winding.get()}) {
        dc->SetPen(kNullPen);
        dc->SetBrush(test::SolidBrush(kRed));
    }
    // Only this raster is switched; the other one shows that Alternate is the initial mode.
    winding->SetFillMode(FillMode::Winding);
    alternate->Polygon(star, 5);
    winding->Polygon(star, 5);
    // The middle is enclosed twice, an even number, so Alternate leaves it open and Winding fills
    // it. The tip at 20,8 is enclosed once and is filled by Alternate too.
    EXPECT_EQ(alternate->GetPixel(20, 22), kWhite);
    EXPECT_EQ(winding->GetPixel(20, 22), kRed);
    EXPECT_EQ(alternate->GetPixel(20, 8), kRed);
}

TEST(RasterDc, SaveAndRestorePutBackPenAndClip) {
    auto dc = Blank();
    dc->SetPen(Pen{PenStyle::Solid, 1, kRed});
    // The result is the depth of saved states, 1 after the first save.
    EXPECT_EQ(dc->SaveState(), 1);
    dc->SetPen(Pen{PenStyle::Solid, 3, kBlue});
    dc->SetClipRect(DevRect{0, 0, 5, 5});
    EXPECT_TRUE(dc->RestoreState());
    // Nothing is left to restore, and the call says so instead of changing the state.
    EXPECT_FALSE(dc->RestoreState());
    EXPECT_EQ(dc->GetPen(), (Pen{PenStyle::Solid, 1, kRed}));
    DevRect box;
    EXPECT_EQ(dc->GetClipBox(box), ClipKind::Simple);
    // With the clip gone the box is the whole raster.
    EXPECT_EQ(box, (DevRect{0, 0, 60, 40}));
    // Lies wholly to the right of the 60 columns, so nothing of the clip is left and SetPixel has
    // no effect.
    dc->SetClipRect(DevRect{70, 0, 80, 10});
    EXPECT_EQ(dc->GetClipBox(box), ClipKind::Null);
    dc->SetPixel(1, 1, kRed);
    EXPECT_EQ(dc->GetPixel(1, 1), kWhite);
}

TEST(RasterDc, BitmapCopiesCombineAndMayOverlap) {
    auto screen = Blank();
    auto bitmap = screen->CreateCompatible(10, 10);
    ASSERT_TRUE(bitmap);
    // Two opposite corners are marked, so that a shifted or mirrored copy would be noticed.
    bitmap->SetPixel(0, 0, kRed);
    bitmap->SetPixel(9, 9, kBlue);
    ASSERT_TRUE(screen->BitBlt(20, 20, 10, 10, bitmap.get(), 0, 0, BlitOp::SourceCopy));
    EXPECT_EQ(screen->GetPixel(20, 20), kRed);
    EXPECT_EQ(screen->GetPixel(29, 29), kBlue);
    EXPECT_EQ(screen->GetPixel(30, 30), kWhite);

    // Inverting twice gives the pixels back.
    const std::vector<Colour> before = Pixels(*screen);
    // Overlaps the copy made at 20,20, so the restored pixels include coloured ones.
    screen->BitBlt(15, 15, 10, 10, bitmap.get(), 0, 0, BlitOp::SourceInvert);
    EXPECT_EQ(screen->GetPixel(15, 15), kWhite ^ kRed);
    screen->BitBlt(15, 15, 10, 10, bitmap.get(), 0, 0, BlitOp::SourceInvert);
    EXPECT_EQ(Pixels(*screen), before);

    // A scroll by one pixel within the same raster copies the old pixels, not smeared ones.
    screen->BitBlt(21, 20, 10, 10, screen.get(), 20, 20, BlitOp::SourceCopy);
    EXPECT_EQ(screen->GetPixel(21, 20), kRed);
    // Source and target overlap by all but one column. Copied from left to right in place, the red
    // of column 20 would be read again at each step and smear along the row; white at column 22
    // shows that the old column 21 was used.
    EXPECT_EQ(screen->GetPixel(22, 20), kWhite);

    screen->SetBrush(test::SolidBrush(kGreen));
    // Covers columns and rows 0 to 4 with the brush; no source raster is involved.
    screen->PatBlt(0, 0, 5, 5, BlitOp::PatternCopy);
    EXPECT_EQ(screen->GetPixel(4, 4), kGreen);
    EXPECT_EQ(screen->GetPixel(5, 5), kWhite);

    RecordingDc recording;
    // A source without pixels of its own to read, as a recording is, makes the copy fail.
    EXPECT_FALSE(screen->BitBlt(0, 0, 5, 5, &recording, 0, 0, BlitOp::SourceCopy));
}

TEST(RasterDc, FloodFillStopsAtTheBorder) {
    auto dc = Blank();
    // Leaves a black outline one pixel wide and an empty inside, the border for the fill.
    dc->SetBrush(kNullBrush);
    dc->Rectangle(10, 10, 20, 20);
    dc->SetBrush(test::SolidBrush(kRed));
    // Spreads from 15,15 until it meets black, whatever other colours lie on the way.
    dc->FloodFill(15, 15, 0x000000);
    EXPECT_EQ(dc->GetPixel(11, 11), kRed);
    EXPECT_EQ(dc->GetPixel(10, 10), 0u);
    // White outside the box shows that the fill did not leak through the outline.
    EXPECT_EQ(dc->GetPixel(25, 25), kWhite);
}

TEST(RasterDc, TextDrawsInTheTextColourOnAnOpaqueBackground) {
    auto dc = Blank(80, 30);
    dc->SetTextColour(kRed);
    dc->SetBackgroundColour(kBlue);
    Font font;
    font.height = 16;
    dc->SetFont(font);
    dc->TextOut(5, 5, "HH");
    // Counts pixels of exactly the two colours. Only lower bounds are used, since the glyph shapes
    // depend on the font installed.
    int red = 0, blue = 0;
    for (Colour c : Pixels(*dc)) {
        red += c == kRed;
        blue += c == kBlue;
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(blue, 10);
    EXPECT_EQ(dc->GetPixel(2, 2), kWhite);  // nothing above and left of the reference point

    // Transparent: the glyphs in the text colour and nothing else, not smoothed edges.
    auto clear = Blank(80, 30);
    clear->SetTextColour(kRed);
    clear->SetBackgroundMode(BackgroundMode::Transparent);
    // The blue is set on purpose: in transparent mode it must not appear, and the loop below
    // accepts nothing but red and white.
    clear->SetBackgroundColour(kBlue);
    clear->SetFont(font);
    clear->TextOut(5, 5, "Wave");
    int glyph = 0;
    for (Colour c : Pixels(*clear)) {
        EXPECT_TRUE(c == kRed || c == kWhite) << std::hex << c;
        glyph += c == kRed;
    }
    EXPECT_GT(glyph, 20);
}

TEST(RasterDc, ZeroSizesAndFarCoordinatesAreSafe) {
    EXPECT_FALSE(RasterDc::Create(0, 10));
    EXPECT_FALSE(RasterDc::Create(10, -1));
    // The largest side is kMaxSide itself; one more is refused.
    EXPECT_FALSE(RasterDc::Create(RasterDc::kMaxSide + 1, 1));
    auto dc = Blank();
    EXPECT_FALSE(dc->CreateCompatible(0, 0));

    // The calls that follow have no width or height, no points, or corners with no rounding. None
    // may crash, and those without an area may not leave a mark at the points checked.
    dc->SetBrush(test::SolidBrush(kRed));
    dc->Rectangle(5, 5, 5, 9);
    dc->Ellipse(5, 5, 5, 5);
    // With corner sizes of 0 this is a plain box from 1 to 9; it supplies the red at 5,5.
    dc->RoundRect(1, 1, 9, 9, 0, 0);
    dc->Arc(10, 10, 10, 10, 10, 10, 10, 10);
    dc->Pie(0, 0, 0, 20, 0, 0, 0, 0);
    dc->Polygon(nullptr, 5);
    dc->Polyline(nullptr, 0);
    // A copy of no size succeeds, even with no source.
    EXPECT_TRUE(dc->BitBlt(0, 0, 0, 0, nullptr, 0, 0, BlitOp::PatternCopy));
    EXPECT_EQ(dc->GetPixel(5, 5), kRed);  // only the rounded box has an area
    EXPECT_EQ(dc->GetPixel(20, 20), kWhite);

    // Shapes reaching far outside the raster cost only the raster's size.
    const auto start = std::chrono::steady_clock::now();
    auto far = Blank();
    far->SetBrush(test::SolidBrush(kBlue));
    far->SetPen(Pen{PenStyle::Solid, 7, kRed});
    // The box is 4000000000 wide, more than an int32_t holds, so the size has to be worked out in
    // a wider type.
    far->Ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_EQ(far->GetPixel(30, 20), kBlue);
    far->SetPen(kBlackPen);
    // The difference between the ends is 4294967295 in both directions. The line runs along x = y,
    // which is why 10,10 has to be black.
    far->MoveTo(INT32_MIN, INT32_MIN);
    far->LineTo(INT32_MAX, INT32_MAX);
    EXPECT_EQ(far->GetPixel(10, 10), 0u);
    far->SetPen(Pen{PenStyle::Solid, 5, kGreen});
    far->MoveTo(-1500000000, 30);
    far->LineTo(1500000000, 30);
    EXPECT_EQ(far->GetPixel(40, 30), kGreen);
    // The limit is generous for a slow machine, yet work that grew with the coordinates, billions
    // of steps, would be expected to overrun it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(RasterDc, SolidCopiesDrawTheSamePixelsAsTheMaskPath) {
    // Many shapes of every kind, some cut by a clip or by the raster's edge, a few far out.
    auto scene = [](RasterDc& dc) {
        // A fixed seed, made anew in each run, so that both rasters get the same 500 shapes and a
        // failure can be repeated.
        Sequence next(7);
        const Colour colours[] = {kRed, kGreen, kBlue, kGrey, 0x123456};
        // The remainders of i by 3, 4, 5 and 7 choose pen, brush, colour and shape. They repeat
        // together after 420 rounds, so 500 rounds meet each combination.
        for (int32_t i = 0; i < 500; ++i) {
            const Colour c = colours[i % 5];
            // Positions run from -20 to 319 by -20 to 219, so some shapes hang over each edge of
            // the 300 by 200 raster.
            const int32_t x = next(340) - 20, y = next(240) - 20;
            const int32_t w = next(60) + 1, h = next(60) + 1;
            // A clip is set at rounds 0, 50, 100 and so on and removed 25 rounds later, so half
            // the shapes are drawn under one.
            if (i % 50 == 0) {
                dc.SetClipRect(DevRect{next(100), next(80), 150 + next(150), 120 + next(100)});
            } else if (i % 50 == 25) {
                dc.RemoveClip();
            }
            dc.SetFillMode(i % 2 ? FillMode::Winding : FillMode::Alternate);
            // Where there is a pen, three in four are 1 wide and the rest anywhere from 0 to 15.
            dc.SetPen(i % 3 == 0 ? kNullPen : Pen{PenStyle::Solid, next(4) ? 1 : next(16), c});
            dc.SetBrush(i % 4 == 0 ? kNullBrush : test::SolidBrush(colours[(i + 2) % 5]));
            switch (i % 7) {
                case 0:
                    // Replaces the pen chosen above, which may be the null pen, by one 2 to 15
                    // wide.
                    dc.SetPen(Pen{PenStyle::Solid, 2 + next(14), c});
                    dc.MoveTo(x, y);
                    dc.LineTo(x + next(201) - 100, y + next(201) - 100);
                    break;
                case 1:
                    dc.Ellipse(x, y, x + w, y + w);
                    break;
                case 2:
                    // Flat shapes; for h below 3 the division gives a height of 0.
                    dc.Ellipse(x, y, x + w, y + h / 3);
                    break;
                case 3: {
                    const DevPoint star[] = {{x + 20, y},
                                             {x + 32, y + 38},
                                             {x + 2, y + 13},
                                             {x + 38, y + 15},
                                             {x + 8, y + 37}};
                    dc.Polygon(star, 5);
                    dc.Polyline(star, 5);
                    // Self-crossing, with thin slivers between its edges.
                    DevPoint points[9];
                    // At most 3 + 6 = 9 points, the size of the array.
                    const int32_t count = 3 + next(7);
                    for (int32_t k = 0; k < count; ++k) {
                        points[k] = DevPoint{x + next(80), y + next(80)};
                    }
                    dc.Polygon(points, count);
                    break;
                }
                case 4:
                    dc.Rectangle(x, y, x + w, y + h);
                    break;
                case 5:
                    dc.RoundRect(x, y, x + w, y + h, next(30), next(30));
                    break;
                default:
                    // The last four numbers are the two points that give the directions of the
                    // cut, some of them on the box's own corners.
                    dc.Pie(x, y, x + w, y + h, x + next(w), y, x, y + next(h));
                    dc.Chord(x + 5, y + 5, x + w, y + h, x + w, y, x + next(w), y + h);
                    break;
            }
        }
        // The last shapes are far larger than the raster and unclipped, so they cross it from edge
        // to edge.
        dc.RemoveClip();
        dc.SetPen(Pen{PenStyle::Solid, 7, kRed});
        dc.SetBrush(test::SolidBrush(kBlue));
        dc.Ellipse(-2000000000, -1000000000, 2000000000, 100);
        dc.MoveTo(-1500000000, 30);
        dc.LineTo(1500000000, 170);
    };
    auto [direct, masked] = DrawnBothWays(scene);
    const std::vector<Colour> pixels = Pixels(*direct);
    // Each pixel has to agree; the first vector is kept for the checks after the second drawing.
    EXPECT_EQ(pixels, Pixels(*masked));
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), kRed), 1000);
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), 0xEEEEEEu), 300);

    // Masks still serve the other operations, drawn over the direct pixels.
    for (RasterDc* dc : {direct.get(), masked.get()}) {
        // Both rasters now use the same setting. They can differ only if the earlier direct
        // drawing left something behind that the XOR shapes bring out.
        dc->DrawThroughMasks(false);
        dc->SetRop(RasterOp::Xor);
        dc->SetPen(Pen{PenStyle::Solid, 5, kWhite});
        dc->SetBrush(test::SolidBrush(kGreen));
        dc->Ellipse(50, 50, 150, 120);
    }
    EXPECT_EQ(Pixels(*direct), Pixels(*masked));
    // The XOR ellipse must have changed something, or the comparison above would be empty.
    EXPECT_NE(Pixels(*direct), pixels);
}

TEST(RasterDc, HatchedFillsDrawTheSamePixelsAsTheMaskPath) {
    // Every hatch on a clear and an opaque background, under no pen, a thin and a wide one;
    // shapes cut by a clip and by the raster's edge, self-crossing ones in both fill modes.
    const Hatch hatches[] = {Hatch::Horizontal,       Hatch::Vertical, Hatch::ForwardDiagonal,
                             Hatch::BackwardDiagonal, Hatch::Cross,    Hatch::DiagonalCross};
    auto scene = [&](RasterDc& dc) {
        Sequence next(17);
        dc.SetBackgroundColour(kGrey);
        // Six rounds in a row share a hatch, and within them i % 2 and (i / 2) % 3 pair both
        // backgrounds with all three pens. The six hatches take 36 rounds, so 240 rounds go
        // through them six times.
        for (int32_t i = 0; i < 240; ++i) {
            if (i % 40 == 0) {
                dc.SetClipRect(DevRect{next(100), next(80), 150 + next(150), 120 + next(100)});
            } else if (i % 40 == 20) {
                dc.RemoveClip();
            }
            dc.SetBackgroundMode(i % 2 ? BackgroundMode::Opaque : BackgroundMode::Transparent);
            dc.SetFillMode(i % 4 < 2 ? FillMode::Winding : FillMode::Alternate);
            // The wide pen's width, 2 to 10, is drawn in each round, whether or not that pen is
            // then chosen.
            const int32_t pens[] = {0, 1, 2 + next(9)};
            const int32_t pen = pens[(i / 2) % 3];
            dc.SetPen(pen == 0 ? kNullPen : Pen{PenStyle::Solid, pen, kRed});
            dc.SetBrush(Brush{BrushStyle::Hatched, hatches[(i / 6) % 6], (i / 3) % 2 ? kBlue : kGreen});
            const int32_t x = next(340) - 20, y = next(240) - 20;
            DevPoint points[7];
            // At most 3 + 4 = 7 points, the size of the array.
            const int32_t count = 3 + next(5);
            for (int32_t k = 0; k < count; ++k) {
                points[k] = DevPoint{x + next(120) - 30, y + next(120) - 30};
            }
            dc.Polygon(points, count);
            if (i % 5 == 0) {
                dc.Ellipse(x, y, x + next(80) + 1, y + next(60) + 1);
            }
        }
    };
    const auto [direct, masked] = DrawnBothWays(scene);
    const std::vector<Colour> pixels = Pixels(*direct);
    EXPECT_EQ(pixels, Pixels(*masked));
    // Both brush colours, the opaque background and the pen must all show in quantity, which
    // proves that each kind of pixel was really compared.
    for (const Colour c : {kBlue, kGreen, kGrey, kRed}) {
        EXPECT_GT(std::count(pixels.begin(), pixels.end(), c), 500) << std::hex << c;
    }
}

// Small ellipses are drawn from the pixels kept for their size at its first place: the same
// sizes again at every other place (at the raster's edge, under a clip, with other pens and
// brushes and fill modes, between thin lines of their colours) cover what the mask path gives.
TEST(RasterDc, SmallEllipsesDrawnAgainAnywhereMatchTheMaskPath) {
    auto scene = [](RasterDc& dc) {
        Sequence next(3);
        const Colour colours[] = {kRed, kBlue, 0x123456};
        for (int32_t i = 0; i < 3000; ++i) {
            // The widths cycle through 1 to 23 and the heights through 1 to 19. The pairs repeat
            // after 23 * 19 = 437 rounds, so each size is drawn at least six times in 3000 rounds:
            // once new, then again elsewhere.
            const int32_t w = 1 + (i * 7) % 23, h = 1 + (i * 5) % 19;
            const int32_t x = next(330) - 15, y = next(230) - 15;
            if (i % 400 == 0) {
                dc.SetClipRect(DevRect{next(100), next(80), 150 + next(150), 120 + next(80)});
            } else if (i % 400 == 200) {
                dc.RemoveClip();
            }
            dc.SetFillMode(i % 3 ? FillMode::Winding : FillMode::Alternate);
            // The width alternates between 1 and, in every seventh round, 0, both of which draw a
            // thin outline.
            dc.SetPen(i % 5 == 0 ? kNullPen : Pen{PenStyle::Solid, i % 7 ? 1 : 0, colours[i % 3]});
            dc.SetBrush(i % 6 == 0 ? kNullBrush : test::SolidBrush(colours[(i + 1) % 3]));
            dc.Ellipse(x, y, x + w, y + h);
            // A thin line follows every fourth ellipse, starting at the corner of its box, in a
            // colour picked apart from the outline's.
            if (i % 4 == 0) {
                dc.SetPen(Pen{PenStyle::Solid, 1, colours[(i / 4) % 3]});
                dc.MoveTo(x, y);
                dc.LineTo(x + next(60) - 30, y + next(60) - 30);
            }
        }
    };
    const auto [direct, masked] = DrawnBothWays(scene);
    const std::vector<Colour> pixels = Pixels(*direct);
    EXPECT_EQ(pixels, Pixels(*masked));
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), kBlue), 2000);
}

TEST(RasterDc, LongAndWideLinesDrawTheSamePixelsAsTheMaskPath) {
    // Lines crossing the raster from far off, at every slope and the axis and diagonal ones,
    // thin and wide, some clipped: the direct walk and outline against Cairo's own stroke.
    auto scene = [](RasterDc& dc) {
        Sequence next(11);
        const int32_t widths[] = {1, 2, 3, 4, 6, 7, 12, 33, 60};
        const int32_t reaches[] = {150, 3000, 1000000};
        // Width repeats after 9 rounds, reach after 27 and slope after 5. All combinations are met
        // in 135 rounds, so 900 rounds draw each one at least six times.
        for (int32_t i = 0; i < 900; ++i) {
            if (i % 60 == 0) {
                dc.SetClipRect(DevRect{next(60), next(40), 150 + next(150), 100 + next(100)});
            } else if (i % 60 == 30) {
                dc.RemoveClip();
            }
            dc.SetPen(Pen{PenStyle::Solid, widths[i % 9], (i % 2) ? kRed : 0x123456});
            const int32_t reach = reaches[(i / 9) % 3];
            // Coordinates lie from -reach up to the raster's size plus reach. With a reach of
            // 1000000 most of such a line is far outside.
            const int32_t x = next(2 * reach + 300) - reach, y = next(2 * reach + 200) - reach;
            int32_t u = next(2 * reach + 300) - reach, v = next(2 * reach + 200) - reach;
            switch (i % 5) {
                case 0:
                    v = y;
                    break;
                case 1:
                    u = x;
                    break;
                // Moves the end to the same distance in y as in x, up or down at random, which
                // makes an exact diagonal: from 10,10 with u = 40 the end is 40,40 or 40,-20.
                case 2:
                    v = y + (next(2) ? u - x : x - u);
                    break;
                default:
                    break;
            }
            // Now and then a line of no length, whose two ends fall on the same point.
            if (i % 97 == 0) {
                u = x, v = y;
            }
            dc.MoveTo(x, y);
            dc.LineTo(u, v);
        }
    };
    const auto [direct, masked] = DrawnBothWays(scene);
    const std::vector<Colour> pixels = Pixels(*direct);
    EXPECT_EQ(pixels, Pixels(*masked));
    // Far-off lines often miss the raster, so these counts make sure that enough of both colours
    // landed on it.
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), kRed), 5000);
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), 0x123456u), 5000);
}

// A window's clip converts only the rows and columns it shows: long wide lines crossing it, and
// lines whose round ends lie just outside its rows or columns, inside or far off, cover inside
// it exactly the pixels they cover drawn whole.
TEST(RasterDc, WideLinesCutByAWindowCoverInsideItWhatTheyCoverWhole) {
    // Lies well inside the 320 by 220 raster, so there are pixels to check on all four sides of
    // it.
    const DevRect window{90, 60, 230, 150};
    const int32_t widths[] = {2, 3, 6, 7, 11, 24};
    auto scene = [&](RasterDc& dc) {
        Sequence next(23);
        for (int32_t i = 0; i < 1500; ++i) {
            const int32_t width = widths[i % 6];
            dc.SetPen(Pen{PenStyle::Solid, width, (i / 7) % 2 ? kRed : kBlue});
            // Ends on or near the window's edges (within the pen's reach), or far out.
            auto end = [&](int32_t lo, int32_t hi, int32_t far) {
                switch (next(4)) {
                    case 0:
                        // Within width + 1 of the edge on either side. For a width of 6 this is
                        // next(15) - 7, so -7 to 7, which puts the round end just inside, just
                        // outside or across the edge.
                        return lo + next(2 * width + 3) - width - 1;
                    case 1:
                        return hi + next(2 * width + 3) - width - 1;
                    case 2:
                        return lo + next(hi - lo);
                    default:
                        return next(2 * far) - far;
                }
            };
            const int32_t x0 = end(window.left, window.right, 3000);
            const int32_t y0 = end(window.top, window.bottom, 2000);
            const int32_t x1 = end(window.left, window.right, 3000);
            const int32_t y1 = end(window.top, window.bottom, 2000);
            dc.MoveTo(x0, y0);
            // Some lines are made exactly vertical or horizontal. All four coordinates are drawn
            // beforehand, so the sequence does not depend on this choice.
            dc.LineTo(i % 11 == 0 ? x0 : x1, i % 13 == 0 ? y0 : y1);
        }
    };
    auto whole = RasterDc::Create(320, 220, 0xEEEEEE);
    auto cut = RasterDc::Create(320, 220, 0xEEEEEE);
    scene(*whole);
    // The scene itself sets no clip, so this one holds for all 1500 lines; it is the only
    // difference between the two rasters.
    cut->SetClipRect(window);
    scene(*cut);
    int32_t red = 0;
    for (int32_t y = 0; y < 220; ++y) {
        for (int32_t x = 0; x < 320; ++x) {
            const bool inside =
                x >= window.left && x < window.right && y >= window.top && y < window.bottom;
            // Outside the window the background has to be untouched, so the test also catches a
            // line that spills over the clip.
            const Colour expected = inside ? whole->GetPixel(x, y) : 0xEEEEEEu;
            // An ASSERT, so that a fault is reported once at its first pixel and not thousands of
            // times.
            ASSERT_EQ(cut->GetPixel(x, y), expected) << x << ", " << y;
            red += inside && expected == kRed ? 1 : 0;
        }
    }
    EXPECT_GT(red, 2000);
}

// Lines of one colour are written out together: whatever comes between them (another colour,
// a fill, an XOR pen, a copy within the raster, a pixel read or written) sees and leaves the
// pixels as if each line had been drawn on its own.
TEST(RasterDc, RunsOfSameColourLinesMixWithEveryOtherDrawing) {
    // What GetPixel returned during each run: index 0 for the direct raster, 1 for the masked one,
    // following the order in DrawnBothWays.
    std::vector<Colour> readBack[2];
    int32_t which = 0;
    auto scene = [&](RasterDc& dc) {
        std::vector<Colour>& read = readBack[which++];
        Sequence next(5);
        for (int32_t i = 0; i < 1200; ++i) {
            // Blocks of 40 lines, in turn 2 to 10 wide and 1 wide. The colour below changes only
            // at block borders too, so long runs of one colour build up.
            const int32_t width = (i / 40) % 2 ? 1 : 2 + next(9);
            // Case 19 leaves XOR set, and case 7 a null pen. Operation and pen are therefore set
            // again for each line.
            dc.SetRop(RasterOp::Copy);
            dc.SetPen(Pen{PenStyle::Solid, width, (i / 40) % 3 ? kRed : 0x123456});
            const int32_t x = next(340) - 20, y = next(240) - 20;
            dc.MoveTo(x, y);
            dc.LineTo(x + next(200) - 100, y + next(200) - 100);
            // Since 53 does not divide evenly into the blocks of 40, the interruptions fall at
            // different places within the runs.
            switch (i % 53) {
                case 7:
                    dc.SetBrush(Brush{BrushStyle::Solid, Hatch::Horizontal, kBlue});
                    dc.SetPen(kNullPen);
                    // The corners come at random, so left may exceed right; both rasters get the
                    // same corners.
                    dc.Rectangle(next(300), next(200), next(300), next(200));
                    break;
                case 19:
                    dc.SetRop(RasterOp::Xor);
                    dc.SetPen(Pen{PenStyle::Solid, 1 + next(4), 0xFFFFFF});
                    dc.MoveTo(next(300), next(200));
                    dc.LineTo(next(300), next(200));
                    break;
                case 31:
                    // Source and target are the same raster, so lines drawn earlier must already
                    // be in the pixels that are copied.
                    dc.BitBlt(next(250), next(150), 50, 50, &dc, next(250), next(150),
                              BlitOp::SourceCopy);
                    break;
                case 43:
                    // The read has to see the lines drawn just before it, and the SetPixel after
                    // it must not be painted over by them later.
                    read.push_back(dc.GetPixel(next(300), next(200)));
                    dc.SetPixel(next(300), next(200), kBlue);
                    break;
                default:
                    break;
            }
        }
    };
    const auto [direct, masked] = DrawnBothWays(scene);
    EXPECT_EQ(Pixels(*direct), Pixels(*masked));
    // Wrong values read in the middle could vanish under later drawing, so they are compared apart
    // from the final pixels.
    EXPECT_EQ(readBack[0], readBack[1]);
    EXPECT_FALSE(readBack[0].empty());
}

TEST(RasterDc, PicturesLoadFromPngAndStretchOntoARectangle) {
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's picture.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("zentor-picture-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    auto picture = RasterDc::Create(2, 2, 0x0000FF);
    picture->SetPixel(1, 0, 0x00FF00);
    // With the base colour at 0,0 and 1,1 the picture has one odd pixel to the right and one
    // below, so swapped rows and columns would be noticed.
    picture->SetPixel(0, 1, 0xFF0000);
    ASSERT_TRUE(picture->WritePng(path));
    auto loaded = RasterDc::FromPng(path);
    // Removed before the checks, so that a failed ASSERT leaves no file, and so that the second
    // FromPng finds none and has to return null.
    std::filesystem::remove(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 2);
    EXPECT_EQ(loaded->GetPixel(1, 0), 0x00FF00u);
    EXPECT_EQ(RasterDc::FromPng(path), nullptr);

    // Each quarter of the picture fills a 3 by 2 cell of the rectangle; the clip cuts it.
    auto target = RasterDc::Create(10, 10, 0xFFFFFF);
    target->SetClipRect(DevRect{0, 0, 10, 5});
    // The rectangle is 6 by 4, so the source column is (x - 2) / 3 and the row (y - 1) / 2. The
    // point 4,2 takes pixel 0,0, the point 5,2 takes 1,0 and the point 2,3 takes 0,1.
    ASSERT_TRUE(StretchRaster(*target, DevRect{2, 1, 8, 5}, *loaded));
    EXPECT_EQ(target->GetPixel(2, 1), 0x0000FFu);
    EXPECT_EQ(target->GetPixel(4, 2), 0x0000FFu);
    EXPECT_EQ(target->GetPixel(5, 2), 0x00FF00u);
    EXPECT_EQ(target->GetPixel(2, 3), 0xFF0000u);
    EXPECT_EQ(target->GetPixel(7, 4), 0x0000FFu);
    // The right edge of the rectangle is left out, so column 8 keeps the target's own colour.
    EXPECT_EQ(target->GetPixel(8, 4), 0xFFFFFFu);
    EXPECT_EQ(target->GetPixel(1, 1), 0xFFFFFFu);
    // Left and right are equal, so the rectangle has no width and the call reports failure.
    EXPECT_FALSE(StretchRaster(*target, DevRect{3, 3, 3, 9}, *loaded));
}

}  // namespace
