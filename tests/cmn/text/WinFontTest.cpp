// The Windows font: its logical font, comparison, measuring and line-by-line drawing.
#include "cmn/text/WinFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmn/view/APort.h"
#include "tests/cmn/fixtures/PortFixtures.h"

namespace {

TEST(WinFontTest, FaceDefaultsToModernAndTheFamilyPicksThePitch) {
    WinFont font;
    EXPECT_EQ(font.kind, MorvelFont::kKindWindows);
    EXPECT_EQ(font.family, 0);
    EXPECT_EQ(font.weight, 400);
    // There is no logical font until Select has run, so callers must expect null.
    EXPECT_EQ(font.GetLogFont(), nullptr);
    ASSERT_TRUE(font.Select("", 3, 5000, 40, 700, 1));
    EXPECT_STREQ(font.Face(), "Modern");
    ASSERT_NE(font.GetLogFont(), nullptr);
    EXPECT_STREQ(font.GetLogFont()->face, "Modern");
    // Family 3 gives 0x22; further down family 2 gives 0x12.
    EXPECT_EQ(font.GetLogFont()->pitchAndFamily, 0x22);
    EXPECT_EQ(font.GetLogFont()->charSet, 255);
    EXPECT_EQ(font.GetStrokeWidth(), 40);
    EXPECT_EQ(font.GetRecordType(), 48);

    std::unique_ptr<MorvelFont> copy(font.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->height, 5000);
    EXPECT_EQ(copy->weight, 700);
    // The clone has a logical font with the same values, not just the common fields. The cast
    // holds because the clone is of the Windows kind.
    EXPECT_EQ(static_cast<WinFont*>(copy.get())->GetLogFont()->pitchAndFamily, 0x22);
    WinFont other;
    ASSERT_TRUE(other.Select("Roman", 2, 1, 1, 400, 0));
    EXPECT_EQ(other.GetLogFont()->pitchAndFamily, 0x12);
    EXPECT_TRUE(font.IsEqual(other));  // Windows fonts always compare equal
}

TEST(WinFontTest, LinesMeasureOneFontHeightEach) {
    WinFont font;
    ASSERT_TRUE(font.Select("Modern", 1, 2540, 0, 400, 0));
    TextExtent one;
    TextExtent two;
    ASSERT_TRUE(font.Measure("AB", one));
    // Three lines with an empty one between: the empty line adds no height, so 2 * 2540, and the
    // width is that of "AB".
    ASSERT_TRUE(font.Measure("AB\r\n\r\nA", two));
    EXPECT_GT(one.width, 0);
    EXPECT_EQ(one.height, 2540);
    EXPECT_EQ(two.height, 2 * 2540);
    EXPECT_EQ(two.width, one.width);
}

TEST(WinFontTest, DrawsEachLineFromTheBoxTopTurnedAboutItsCorner) {
    test::RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    test::MapHundredUnitsPerPixel(port);
    ASSERT_TRUE(port.BeginDraw());
    WinFont font;
    ASSERT_TRUE(font.Select("Modern", 1, 1000, 0, 400, 0));
    // Draws at the angle and returns the font selection and the text calls, leaving out whatever
    // else the port recorded. rfind with position 0 tests how a line begins.
    auto textOuts = [&](int32_t angle) {
        // Drops the calls of the previous drawing, so that the counts below hold for one drawing.
        window.dc.Clear();
        EXPECT_TRUE(font.Draw(&port, "A\r\nB", GenRect(1000, 1000, 3000, 5000), 0x0000FF, angle,
                              false, true));
        std::vector<std::string> out;
        for (const std::string& line : window.dc.Lines()) {
            if (line.rfind("TextOut", 0) == 0 || line.rfind("SetFont \"Modern\"", 0) == 0) {
                out.push_back(line);
            }
        }
        return out;
    };
    std::vector<std::string> flat = textOuts(0);
    ASSERT_EQ(flat.size(), 3u);
    // At 100 units a pixel the 1000-unit font is 10 pixels high.
    EXPECT_EQ(flat[0].rfind("SetFont \"Modern\" 10 0 0 0 400", 0), 0u);
    // The box's left, 1000, is pixel 10 and its top, 5000, pixel 50. The second line follows 10
    // pixels lower.
    EXPECT_EQ(flat[1], "TextOut 10 50 \"A\"");
    EXPECT_EQ(flat[2], "TextOut 10 60 \"B\"");
    std::vector<std::string> turned = textOuts(900);
    ASSERT_EQ(turned.size(), 3u);
    EXPECT_EQ(turned[0].rfind("SetFont \"Modern\" 10 0 900 900", 0), 0u);
    EXPECT_EQ(turned[1], "TextOut 10 50 \"A\"");
    // After a quarter turn the lines advance sideways: the second starts 10 pixels to the right at
    // the same y.
    EXPECT_EQ(turned[2], "TextOut 20 50 \"B\"");
    port.EndDraw();
}

}  // namespace
