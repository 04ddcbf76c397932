// Text objects as geometry: stroke texts as polylines with their overline bars, TrueType texts
// as outlines, and which conversion each text is left to.
#include <gtest/gtest.h>

#include <vector>

#include "cmn/geometry/AppPoly.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TextStrokeUtils.h"
#include "tests/cmn/fixtures/TextFixtures.h"

namespace {

using test::MakeText;
using Line = StrokePolyline;

class TextStrokeTextTest : public ::testing::Test {
protected:
    // The stroke style has height 1000 and stroke width 100, the TrueType one height 100000, so
    // the numbers expected below scale from these.
    TextStrokeTextTest()
        : style(scene.AddStyle("Small", 1000, 100)), trueType(scene.AddTrueTypeStyle(100000)) {}

    // Declared before the two indexes, because members are initialised in declaration order and
    // both indexes come from calls on the scene.
    test::TextScene scene;
    int16_t style;
    int16_t trueType;
};

TEST_F(TextStrokeTextTest, StrokeTextGivesTheBarsThenTheStrokesInWorldUnits) {
    // With the 1000-unit font the letters run 800 high, from 10175 to 10975, and B's stem stands
    // 1000 to the right of A's start.
    const StrokePolylineList letters = {Line{{10000, 10175}, {10400, 10975}, {10800, 10175}},
                                        Line{{11000, 10175}, {11000, 10975}}};
    StrokePolylineList out;
    ASSERT_TRUE(TextStrokeUtils::StrokeText(*MakeText("AB", style, {10000, 10000}), out));
    EXPECT_EQ(out, letters);

    // The same list is passed again without clearing, so equality also shows that a call replaces
    // what the list held.
    ASSERT_TRUE(TextStrokeUtils::StrokeText(*MakeText("~A~B", style, {10000, 10000}), out));
    // Two marked letters in a row share one bar, 100 above the letter tops at 10975 and ending at
    // B's stem.
    StrokePolylineList barred = {Line{{10000, 11075}, {11000, 11075}}};
    barred.insert(barred.end(), letters.begin(), letters.end());
    EXPECT_EQ(out, barred);

    // An empty text succeeds and empties the list that still held the bar and letters.
    ASSERT_TRUE(TextStrokeUtils::StrokeText(*MakeText("", style, {10000, 10000}), out));
    EXPECT_TRUE(out.empty());
}

TEST_F(TextStrokeTextTest, EachTextGoesToTheConversionOfItsFont) {
    auto stroked = MakeText("AB", style, {500000, 500000});
    auto outlined = MakeText("I", trueType, {500000, 500000});
    StrokePolylineList lines;
    GlyphOutlineSets sets;
    EXPECT_FALSE(TextStrokeUtils::StrokeText(*outlined, lines));
    EXPECT_FALSE(TextStrokeUtils::StrokeTrueTypeText(*stroked, sets));
    ASSERT_TRUE(TextStrokeUtils::StrokeTrueTypeText(*outlined, sets));
    EXPECT_EQ(sets.size(), 1u);
    // Mirrored, a TrueType text is stroked where the platform cannot mirror outlines.
    outlined->Flip(nullptr, 0);
    EXPECT_TRUE(TextStrokeUtils::StrokeText(*outlined, lines));
    // A global that other tests share. The check before the reset is an EXPECT, which lets the
    // reset run even when the check fails.
    PlatformIsNT = false;
    EXPECT_FALSE(TextStrokeUtils::StrokeTrueTypeText(*outlined, sets));
    PlatformIsNT = true;
}

TEST_F(TextStrokeTextTest, TrailingLineBreaksGiveNoOutlines) {
    // Returns the outer contours as plain point lists, so that two texts compare by number, order
    // and position of their points. Holes are left out.
    auto sets = [&](const char* text) {
        GlyphOutlineSets out;
        EXPECT_TRUE(
            TextStrokeUtils::StrokeTrueTypeText(*MakeText(text, trueType, {500000, 500000}), out));
        std::vector<std::vector<AppPoint>> points;
        for (const GlyphOutlineSet& set : out) {
            for (const AppPoly& outer : set.outers) {
                std::vector<AppPoint> p;
                outer.GetPoints(p);
                points.push_back(p);
            }
        }
        return points;
    };
    const auto plain = sets("IO");
    ASSERT_EQ(plain.size(), 2u);
    // Neither the trailing breaks nor the overline marks may add a contour or move the letters.
    EXPECT_EQ(sets("IO\r\n\r\n"), plain);
    EXPECT_EQ(sets("~IO~"), plain);
}

}  // namespace
