// The ODB++ standard font that every job carries: the strokes of the printable characters
// '!' to '~', in millionths of an inch on the font's 0.302 inch cell. The table is made at
// build time from the Hershey simplex glyphs (res/fonts/OdbFontGenerator.cpp).
#pragma once

#include <cstdint>

struct OdbFontStroke {
    int32_t x1;
    int32_t y1;
    int32_t x2;
    int32_t y2;
};

// A character's strokes: count entries of kOdbFontStrokes from first.
struct OdbFontGlyph {
    int32_t first;
    int32_t count;
};

inline constexpr char kOdbFontFirstChar = '!';
inline constexpr int32_t kOdbFontGlyphCount = '~' - '!' + 1;

extern const OdbFontStroke kOdbFontStrokes[];
extern const OdbFontGlyph kOdbFontGlyphs[kOdbFontGlyphCount];
extern const int32_t kOdbFontStrokeCount;
