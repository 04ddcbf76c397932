// Shift-JIS stepping and glyph mapping.
#include "gen/Dbcs.h"

#include <cstring>

#include "gen/Assert.h"

bool IsDbcsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Trail bytes can equal ASCII characters: in 0x83 0x5C the second byte is a backslash code, and a
// plain search would stop there. Skipping the pair prevents it. Searching for the null character
// gives the terminator, as strchr does.
const char* DbcsStrChr(const char* text, int character) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const char wanted = static_cast<char>(character);
    for (const char* p = text; *p != '\0'; ++p) {
        // A lead byte right before the terminator stands alone.
        if (IsDbcsLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') {
            ++p;
            continue;
        }
        if (*p == wanted) {
            return p;
        }
    }
    return wanted == '\0' ? text + std::strlen(text) : nullptr;
}

bool HasDoubleByteChars(const char* text) {
    if (text == nullptr) {
        return false;
    }
    for (const char* p = text; *p != '\0'; ++p) {
        if (IsDbcsLeadByte(static_cast<unsigned char>(*p))) {
            return true;
        }
    }
    return false;
}

// Converts to a JIS row and column, then counts 96 glyphs to a row. For 0x8140 the row is 2 * 129
// - 225 = 33 and the column 64 - 31 = 33, so the index is 33 * 96 + 33 - 2945 = 256. For 0x889F
// the trail passes 0x9D after the step over 0x7F, which selects the second row of the lead byte:
// row 48, column 33, glyph 1696.
uint16_t SjisToGlyphIndex(uint16_t code) {
    int32_t lead = code >> 8;
    int32_t trail = code & 0xFF;
    if (lead >= 0xF0 || trail < 0x3F || trail == 0x7F || trail > 0xFC) {
        return kNoGlyph;
    }
    if (lead >= 0xE0) {
        lead -= 0x40;
    }
    int32_t row = 2 * lead - 0xE1;
    if (trail > 0x7F) {
        trail -= 1;
    }
    if (trail > 0x9D) {
        row += 1;
        trail -= 0x7D;
    } else {
        trail -= 0x1F;
    }
    const int32_t jis = (row << 8) | trail;
    if ((jis >= 0x7380 && jis <= 0x791E) || jis == 0x2120) {
        return kNoGlyph;
    }
    const int32_t index = row * 96 + trail - 0xB81;
    // A byte that is no lead byte would land before the first glyph.
    if (index < 0 || index >= kNoGlyph) {
        return kNoGlyph;
    }
    return static_cast<uint16_t>(index);
}

int32_t DbcsCompareNoCase(const char* a, const char* b) {
    const auto* p = reinterpret_cast<const unsigned char*>(a != nullptr ? a : "");
    const auto* q = reinterpret_cast<const unsigned char*>(b != nullptr ? b : "");
    auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    // One flag serves both texts, because the loop goes on only while they agree, so a lead byte
    // in one is matched by the same byte in the other.
    bool trail = false;
    for (;; ++p, ++q) {
        const int x = trail ? *p : fold(*p);
        const int y = trail ? *q : fold(*q);
        if (x != y || *p == 0) {
            return x - y;
        }
        trail = !trail && IsDbcsLeadByte(*p);
    }
}
