// TrueType fonts: the face behind a name, the code page, measuring, the record, and outlines
// drawn on a raster port, turned and mirrored.
#include "cmn/text/TTfont.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "cmn/view/APort.h"
#include "platform/graphics/FontFace.h"
#include "platform/graphics/RasterDc.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

TEST(TrueTypeFontTest, ArialResolvesToLiberationSansWithQuadraticOutlines) {
    // Arial is looked up by name and answered with Liberation Sans, whose character widths match
    // Arial's. The widths expected further on rest on that face.
    const auto face = plat::FontFace::Open("Arial", 400, false);
    ASSERT_NE(nullptr, face);
    EXPECT_EQ("Liberation Sans", face->FamilyName());
    std::vector<plat::OutlineContour> contours;
    ASSERT_TRUE(face->Outline('O', 96, contours));
    ASSERT_EQ(2u, contours.size());  // the ring and its hole
    bool quadratic = false;
    for (const auto& contour : contours) {
        // A contour opens with a point of kind 0; kind 1 marks the points that the test counts as
        // quadratic.
        EXPECT_EQ(0, contour.front().kind);
        for (const auto& p : contour) {
            quadratic = quadratic || p.kind == 1;
        }
    }
    EXPECT_TRUE(quadratic);
    // A character without contours makes Outline return false, so false does not mean that the
    // face is unusable.
    EXPECT_FALSE(face->Outline(' ', 96, contours));
}

TEST(TrueTypeFontTest, Windows1252UpperBytesMapToTheirCharacters) {
    // The code page departs from Unicode between 0x80 and 0x9F: 0x80 is the euro sign, U+20AC.
    // 0x81 has no character there and maps to itself, as do the values from 0xA0 up.
    const std::pair<uint8_t, uint32_t> cases[] = {{0x41, 0x41},   {0x80, 0x20AC}, {0x81, 0x81},
                                                  {0x93, 0x201C}, {0x9F, 0x0178}, {0xB0, 0xB0},
                                                  {0xE9, 0xE9},   {0xFF, 0xFF}};
    for (const auto& [byte, character] : cases) {
        EXPECT_EQ(character, plat::Windows1252ToUnicode(byte)) << int(byte);
    }
}

class TrueTypeMeasureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(font.Select("Arial", 3, 317500, 0, 400, 0)); }
    TTFont font;
};

TEST_F(TrueTypeMeasureTest, WidthsScaleWithTheTextAndLinesStackTheHeight) {
    TextExtent one, two, lines;
    ASSERT_TRUE(font.Measure("H", one));
    ASSERT_TRUE(font.Measure("HH", two));
    // The middle line is empty. It adds no height, so the three lines measure 2 * 317500, and the
    // width is that of the widest line.
    ASSERT_TRUE(font.Measure("HH\r\n\r\nH", lines));
    EXPECT_GT(one.width, 0);
    // Liberation Sans "H" is 0.722 em, its cell 1.149 em: 7.5 pixels of the 12-pixel cell
    // that 125 mil makes at 96 dpi, rounded to whole pixels.
    EXPECT_EQ(211667, one.width);
    // A pixel is 317500 / 12 = 26458.3 units, so the 7.5 pixels of "H" become 8, or 211667 units.
    // Two letters rounded together may differ by a pixel from twice one letter, hence a tolerance
    // just above one pixel.
    EXPECT_NEAR(2 * one.width, two.width, 30000);
    EXPECT_EQ(two.width, lines.width);
    EXPECT_EQ(2 * 317500, lines.height);
    TextExtent empty;
    ASSERT_TRUE(font.Measure("", empty));
    EXPECT_EQ(0, empty.width);
    EXPECT_EQ(0, empty.height);
    // The euro sign of the code page has a glyph of its own.
    TextExtent euro;
    ASSERT_TRUE(font.Measure("\x80", euro));
    EXPECT_GT(euro.width, 0);
    // The stroke width is derived from the height by integer division: 317500 / 16 gives 19843.
    EXPECT_EQ(317500 / 16, font.GetStrokeWidth());
}

TEST_F(TrueTypeMeasureTest, RecordRoundTripsAndAShortRecordReadsAsNormalWeight) {
    // The last byte, 0x22, is the pitch and family that is looked for after reading.
    ASSERT_TRUE(font.SetLogFontBytes(0, 4, 0x20, 2, 0x22));
    test::MemoryRecordStream s(256, 256);
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(font.Write(s));
    // A record that ends after the stroke width.
    ASSERT_TRUE(s.BeginRecord(89));
    ASSERT_TRUE(s.PutInt16(4));
    ASSERT_TRUE(s.PutInt16(2));
    ASSERT_TRUE(s.PutString("Times New Roman"));
    ASSERT_TRUE(s.PutInt32(160000));
    ASSERT_TRUE(s.PutInt32(12345));
    ASSERT_TRUE(s.EndRecord());
    ASSERT_TRUE(s.WriteEndRecord());
    ASSERT_TRUE(s.Rewind());

    ASSERT_TRUE(s.ReadRecord(89));
    TTFont read;
    ASSERT_TRUE(read.Read(s));
    EXPECT_TRUE(read.IsEqual(font));
    EXPECT_EQ(0x22, read.GetLogFont()->pitchAndFamily);

    ASSERT_TRUE(s.ReadRecord(89));
    TTFont shortRead;
    ASSERT_TRUE(shortRead.Read(s));
    // What the short record lacks takes its default: weight 400, upright, out precision 7.
    EXPECT_EQ(400, shortRead.weight);
    EXPECT_EQ(0, shortRead.italic);
    EXPECT_EQ(10000, shortRead.GetStrokeWidth());  // height / 16, not the stored width
    EXPECT_EQ(7, shortRead.GetLogFont()->outPrecision);

    test::AssertRecorder rec;
    // Reading already set this font up, so a Select afterwards is refused and raises an assertion.
    EXPECT_FALSE(read.Select("Arial", 3, 1000, 0, 400, 0));  // selected once only
    EXPECT_TRUE(rec.Raised("cmn/TTfont"));
}

struct InkBox {
    // Starts inside out, so the first ink pixel sets all four sides. With no ink left stays above
    // right, which callers test for.
    int32_t left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
};

InkBox Ink(const plat::RasterDc& dc) {
    InkBox box;
    for (int32_t y = 0; y < dc.Height(); ++y) {
        for (int32_t x = 0; x < dc.Width(); ++x) {
            // Anything but pure white counts as ink, soft edge pixels included. The sides are
            // inclusive.
            if (dc.GetPixel(x, y) != 0xFFFFFF) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

TEST_F(TrueTypeMeasureTest, TextDrawsOnTheRasterPortTurnedAndMirrored) {
    // 100 world units a pixel; the text's corner at device (100, 100); a 40-pixel cell.
    TTFont bar;
    // 4000 units at 100 a pixel make the 40-pixel cell.
    ASSERT_TRUE(bar.Select("Arial", 3, 4000, 0, 400, 0));
    TextExtent extent;
    ASSERT_TRUE(bar.Measure("I", extent));
    const GenRect box(10000, 10000, 10000 + extent.width, 10000 + extent.height);

    struct Case {
        int32_t angle;
        bool mirror;
        bool leftOfCorner;
        bool upright;
    };
    // Turned by 900 the "I" lies down to the left of the corner and above it; by 2700 it lies to
    // the right and below. Mirrored it stays upright but moves to the left.
    const Case cases[] = {{0, false, false, true},
                          {900, false, true, false},
                          {0, true, true, true},
                          {2700, false, false, false}};
    for (const Case& c : cases) {
        // A new white window for each case, so ink of the previous one cannot widen the box.
        test::RasterWindow window{200, 200, 0xFFFFFF};
        APort port(&window, APort::kKindWindow);
        port.SetDeviceWindow(0, 0, 200, 200);
        port.SetWorldWindow(0, 0, 20000, 20000, false);
        port.isMapped = true;
        ASSERT_TRUE(port.BeginDraw());
        ASSERT_TRUE(bar.Draw(&port, "I", box, 0x000000, c.angle, c.mirror, true));
        port.EndDraw();
        const InkBox ink = Ink(*window.dc);
        SCOPED_TRACE(testing::Message() << c.angle << (c.mirror ? " mirrored" : ""));
        ASSERT_LE(ink.left, ink.right);
        EXPECT_EQ(c.leftOfCorner, ink.right < 100);
        // Checked apart from the line above, since ink on both sides of the corner would satisfy
        // neither description.
        EXPECT_EQ(!c.leftOfCorner, ink.left >= 100);
        // "I" is much taller than wide, so comparing the sides tells whether it was turned.
        EXPECT_EQ(c.upright, ink.bottom - ink.top > ink.right - ink.left);
        if (c.angle == 2700) {
            EXPECT_GE(ink.top, 100);  // turned clockwise: below the corner
        } else {
            // World y grows upwards but device y downwards, so text above the corner has a device
            // y of at most 100.
            EXPECT_LE(ink.bottom, 100);
        }
    }
}

}  // namespace

namespace {

TEST_F(TrueTypeMeasureTest, HoleOfALetterStaysOpenOnTheRaster) {
    TTFont big;
    // A 100-pixel cell, large enough for the hole to be several pixels wide.
    ASSERT_TRUE(big.Select("Arial", 3, 10000, 0, 400, 0));
    TextExtent extent;
    ASSERT_TRUE(big.Measure("O", extent));
    test::RasterWindow window{200, 200, 0xFFFFFF};
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, 200, 200);
    port.SetWorldWindow(0, 0, 20000, 20000, false);
    port.isMapped = true;
    ASSERT_TRUE(port.BeginDraw());
    ASSERT_TRUE(big.Draw(&port, "O", GenRect(2000, 2000, 2000 + extent.width, 2000 + extent.height),
                         0x000000, 0, false, true));
    port.EndDraw();
    const InkBox ink = Ink(*window.dc);
    // Makes sure that the letter was drawn at a size where its centre lies well inside the hole.
    ASSERT_GT(ink.right - ink.left, 40);
    const int32_t cx = (ink.left + ink.right) / 2;
    const int32_t cy = (ink.top + ink.bottom) / 2;
    EXPECT_EQ(0xFFFFFFu, window.dc->GetPixel(cx, cy));
    // Two pixels in from the left edge at half height lies within the ring, so a blank raster
    // cannot pass as an open hole.
    EXPECT_NE(0xFFFFFFu, window.dc->GetPixel(ink.left + 2, cy));
}

}  // namespace
