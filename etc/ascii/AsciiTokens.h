// The terminal numbers that the scanner returns and the grammar expects: the fixed tokens and
// one number per keyword, in the order of the keyword lists (openers, then bare words).
#pragma once

#include <cstdint>

#include "cmn/files/AsciiKeywords.h"

inline constexpr int32_t kTokenEnd = 0;
// The user pressed Cancel: no terminal of the grammar, so the parse ends at it.
inline constexpr int32_t kTokenCancel = 1;
// A match longer than the token buffer; already logged.
inline constexpr int32_t kTokenOverflow = -2;
// A word that is not a keyword, or a stray character.
inline constexpr int32_t kTokenUnknown = 257;
inline constexpr int32_t kTokenString = 258;
inline constexpr int32_t kTokenReal = 259;
inline constexpr int32_t kTokenInteger = 260;
inline constexpr int32_t kTokenHex = 261;
inline constexpr int32_t kTokenClose = 263;
inline constexpr int32_t kFirstKeywordToken = 264;

constexpr int32_t OpenerToken(int32_t index) {
    return kFirstKeywordToken + index;
}
constexpr int32_t BareWordToken(int32_t index) {
    return kFirstKeywordToken + kTextOpenerCount + index;
}
inline constexpr int32_t kLastKeywordToken = BareWordToken(kTextBareWordCount - 1);
