/*
 * Checks double-byte text handling: a character search that respects two-byte boundaries,
 * detection of lead bytes, and the mapping of Shift-JIS codes to glyph numbers.
 */
#include "gen/Dbcs.h"

#include <gtest/gtest.h>

#include "tests/support/AssertRecorder.h"

namespace {

TEST(DbcsTest, StrChrStepsOverTwoByteCharacters) {
    // 0x95 0x5C is one character whose trail byte is a backslash.
    const char text[] = "a\x95\x5C\\b";
    EXPECT_EQ(DbcsStrChr(text, '\\'), text + 3);
    EXPECT_EQ(DbcsStrChr("\x95\x5C", '\\'), nullptr);
    EXPECT_EQ(DbcsStrChr(text, 'b'), text + 4);
    EXPECT_EQ(DbcsStrChr(text, 'z'), nullptr);
    // A lead byte at the very end does not swallow the terminator.
    const char dangling[] = "ab\x95";
    EXPECT_EQ(DbcsStrChr(dangling, 'q'), nullptr);
    test::AssertRecorder rec;
    EXPECT_EQ(DbcsStrChr(static_cast<const char*>(nullptr), 'a'), nullptr);
    EXPECT_TRUE(rec.Raised("gen/Dbcs"));
}

TEST(DbcsTest, HasDoubleByteChars) {
    EXPECT_FALSE(HasDoubleByteChars("plain \xA0\xDF text"));
    EXPECT_TRUE(HasDoubleByteChars("x\x81y"));
    EXPECT_TRUE(HasDoubleByteChars("\xFC"));
    EXPECT_FALSE(HasDoubleByteChars(""));
}

TEST(DbcsTest, SjisToGlyphIndex) {
    struct Case {
        uint16_t code;
        uint16_t glyph;
    };
    // Trail byte 0x7F is skipped, so 0x817E gives 318 and 0x8180 gives 319. A row of 94 characters
    // takes 96 glyph numbers: 0x819E is 349, but 0x819F starts the next row at 256 + 96 = 352.
    // Likewise 0xE040 starts row 62, at 256 + 62 * 96 = 6208.
    const Case cases[] = {
        {0x8140, 256},      {0x8141, 257},      {0x817E, 318},      {0x8180, 319},
        {0x819E, 349},      {0x819F, 352},      {0x829F, 544},      {0x889F, 1696},
        {0xE040, 6208},     {0x813F, kNoGlyph}, {0x817F, kNoGlyph}, {0xF040, kNoGlyph},
        {0x813E, kNoGlyph}, {0x81FD, kNoGlyph}, {0xEAA5, kNoGlyph}, {0x0041, kNoGlyph},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SjisToGlyphIndex(c.code), c.glyph) << std::hex << c.code;
    }
}

}  // namespace
