// Double-byte (Shift-JIS) character helpers: stepping over two-byte characters and mapping a
// double-byte code to its glyph in the stroke fonts.
#pragma once

#include <cstdint>

// 0x81 to 0x9F and 0xE0 to 0xFC start a two-byte character.
bool IsDbcsLeadByte(unsigned char byte);

// The first single-byte occurrence of the character; a trail byte never matches. Null when
// absent.
const char* DbcsStrChr(const char* text, int character);
inline char* DbcsStrChr(char* text, int character) {
    return const_cast<char*>(DbcsStrChr(static_cast<const char*>(text), character));
}

bool HasDoubleByteChars(const char* text);

// Compares without regard to the case of single-byte letters; the trail byte of a double-byte
// character is never folded. A null text counts as empty.
int32_t DbcsCompareNoCase(const char* a, const char* b);

inline constexpr uint16_t kNoGlyph = 0xFFFF;
// The stroke-font glyph of a two-byte code (lead byte high); the first JIS character is
// glyph 256, right after the single-byte glyphs. kNoGlyph when the code has none.
uint16_t SjisToGlyphIndex(uint16_t code);
