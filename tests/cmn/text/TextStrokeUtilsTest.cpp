// Stroke text as polylines in database units.
#include "cmn/text/TextStrokeUtils.h"

#include <gtest/gtest.h>

#include "cmn/geometry/AppPoly.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TTfont.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

using Line = StrokePolyline;

class TextStrokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The font file has to be in the scope's folder before Select looks for the face.
        test::WriteFile(scope.fonts / "QUALITY.chr", test::MakeTestChr());
        ASSERT_TRUE(font.Select("QUALITY", 3, 1000, 100, 400, 0));
    }
    // Declared before the font, so the folder is set up first and outlives it.
    test::FontScope scope;
    Morvel3Font font;
};

TEST_F(TextStrokeTest, StrokeTextYieldsEachMoveInCharacterOrderWithTheLastStrokeKept) {
    struct Case {
        const char* text;
        int32_t angle;
        bool mirror;
        StrokePolylineList expected;
    };
    // Coordinates are relative to the text's corner, with letter tops at negative y. Mirroring
    // negates x and leaves y. An angle is in tenths of a degree: at 900 B's stem from (0, -200) to
    // (0, -1000) becomes (-200, 0) to (-1000, 0). In "AB" the stem is at 1000, A's advance; in
    // "DB" it is at 500. Each case with strokes ends in B, so losing the last stroke would fail
    // them. Characters without strokes still succeed, with an empty list.
    const Case cases[] = {
        {"AB",
         0,
         false,
         {Line{{0, -200}, {400, -1000}, {800, -200}}, Line{{1000, -200}, {1000, -1000}}}},
        {"AB",
         0,
         true,
         {Line{{0, -200}, {-400, -1000}, {-800, -200}}, Line{{-1000, -200}, {-1000, -1000}}}},
        {"B", 900, false, {Line{{-200, 0}, {-1000, 0}}}},
        // "D" has no strokes but moves "B" on by its width.
        {"DB", 0, false, {Line{{500, -200}, {500, -1000}}}},
        {"zz", 0, false, {}},
    };
    for (const Case& c : cases) {
        StrokePolylineList out;
        ASSERT_TRUE(TextStrokeUtils::StrokeTextBox(font, c.text, GenRect(0, 0, 1400, 1000), c.angle,
                                                   c.mirror, out));
        EXPECT_EQ(c.expected.size(), out.size()) << c.text << " " << c.angle;
        // Bounded by the shorter list, since the size check above is an EXPECT and the loop runs
        // even when the sizes differ.
        for (size_t i = 0; i < std::min(out.size(), c.expected.size()); ++i) {
            // An ASSERT here, because the inner loop indexes the expected points by the size of
            // the actual ones.
            ASSERT_EQ(c.expected[i].size(), out[i].size()) << c.text;
            for (size_t k = 0; k < out[i].size(); ++k) {
                EXPECT_EQ(c.expected[i][k].x, out[i][k].x) << c.text << " " << i << "/" << k;
                EXPECT_EQ(c.expected[i][k].y, out[i][k].y) << c.text << " " << i << "/" << k;
            }
        }
    }
}

TEST_F(TextStrokeTest, FontWithoutDataIsRefused) {
    Morvel3Font unselected;
    StrokePolylineList out;
    // Takes the assertion that the refusal raises, so the test can look for its source.
    test::AssertRecorder rec;
    EXPECT_FALSE(
        TextStrokeUtils::StrokeTextBox(unselected, "AB", GenRect(0, 0, 1400, 1000), 0, false, out));
    EXPECT_TRUE(rec.Raised("cmn/TextStrokeUtils"));
    EXPECT_TRUE(out.empty());
}

}  // namespace

namespace {

TEST(TrueTypeOutlineTest, LetterWithAHoleGivesOneClockwiseOuterAndOneCounterClockwiseHole) {
    TTFont font;
    ASSERT_TRUE(font.Select("Arial", 3, 100000, 0, 400, 0));
    struct Case {
        int32_t rotation;
        bool mirrored;
        bool leftOfAnchor;
    };
    // The third case matters for winding: mirroring alone reverses the direction of a contour, so
    // the orientation checks pass there only if the point order is turned round again.
    for (const Case& c : {Case{0, false, false}, Case{900, false, true}, Case{0, true, true}}) {
        SCOPED_TRACE(c.rotation);
        GlyphOutlineSets sets;
        ASSERT_TRUE(TextStrokeUtils::StrokeTrueTypeOutlines(font, "O", 100000, c.rotation,
                                                            c.mirrored, AppPoint(0, 0), sets));
        ASSERT_EQ(1u, sets.size());
        ASSERT_EQ(1u, sets[0].outers.size());
        // Holes are grouped by outer contour: holes[0] belongs to outers[0].
        ASSERT_EQ(1u, sets[0].holes[0].size());
        const AppPoly& outer = sets[0].outers[0];
        EXPECT_TRUE(outer.IsClockwise());
        EXPECT_FALSE(sets[0].holes[0][0].IsClockwise());
        // The modulo compares the last point with the first, so a contour must not repeat its
        // start to close itself, nor hold the same point twice in a row.
        for (int32_t i = 0; i < outer.GetCount(); ++i) {
            EXPECT_FALSE(outer[i] == outer[(i + 1) % outer.GetCount()]) << i;
        }
        const AppRect& b = outer.GetBounds();
        // More than half the 100000-unit cell. In the turned case this span is the letter's width.
        EXPECT_GT(b.top - b.bottom, 50000);
        if (c.leftOfAnchor) {
            // A quarter turn counter-clockwise and a mirroring both bring the letter to the left
            // of the anchor at x = 0.
            EXPECT_LE(std::max(b.left, b.right), 0);
        } else {
            EXPECT_GE(std::min(b.left, b.right), 0);
            // A hundredth of the cell is allowed below the anchor.
            EXPECT_GE(std::min(b.bottom, b.top), -1000);
            EXPECT_LE(std::max(b.bottom, b.top), 100000);
        }
    }
}

TEST(TrueTypeOutlineTest, LinesBreakAtCrLfAndSpacesHaveNoOutline) {
    TTFont font;
    ASSERT_TRUE(font.Select("Arial", 3, 100000, 0, 400, 0));
    GlyphOutlineSets sets;
    ASSERT_TRUE(TextStrokeUtils::StrokeTrueTypeOutlines(font, "I I\r\nI", 100000, 0, false,
                                                        AppPoint(0, 0), sets));
    // One set for each "I"; the space gives none.
    ASSERT_EQ(3u, sets.size());
    // The second line's letter sits one cell below the first line's.
    const AppRect& first = sets[0].outers[0].GetBounds();
    const AppRect& third = sets[2].outers[0].GetBounds();
    // The second line starts again at the anchor's x.
    EXPECT_EQ(first.left, third.left);
    // World y grows upwards, so the lower line has the smaller y and the difference is a positive
    // 100000, the text height.
    EXPECT_EQ(100000, std::min(first.bottom, first.top) - std::min(third.bottom, third.top));
}

}  // namespace
