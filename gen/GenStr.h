// The assertion hub that every module reports broken internal rules to, and the small text
// helpers shared by all subsystems.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using AssertionCallbackFn = void (*)(const char* path, int32_t line);

// Passes (path, line) to the installed callback; without one, writes the runtime's report
// ("Ombrix Assertion Failed", path, line) to standard error. Always returns to the caller.
void ReportAssertion(const char* path, int32_t line);

// Installs the callback that receives every report; null removes it.
void SetAssertionCallback(AssertionCallbackFn callback);
AssertionCallbackFn GetAssertionCallback();

// Text helpers. Texts are zero-terminated bytes; a new text is allocated with malloc and the
// caller frees it with free.

// First place in text where pattern matches without regard to case; an empty pattern matches
// at the start; null when absent or either text is null.
const char* StrFindNoCase(const char* text, const char* pattern);
inline char* StrFindNoCase(char* text, const char* pattern) {
    return const_cast<char*>(StrFindNoCase(static_cast<const char*>(text), pattern));
}
// Copies at most size - 1 characters and always terminates at size - 1 (or earlier). Null,
// nothing copied, for a null pointer or a size below 1.
char* StrCopyBounded(char* destination, const char* source, int32_t size);
// Case-insensitive compare; a null text counts as empty.
int32_t StrCompareNoCase(const char* a, const char* b);
// Digits with at most one point, not empty ("." alone passes).
bool IsDecimalNumber(const char* text);
// Blanks, at most one sign, blanks, digits, trailing blanks; not empty.
bool IsSignedInteger(const char* text);
char* StrDuplicate(const char* text);
// The text between the enclosing double quotes, each backslash dropped and the character after
// it taken as it is. Null when the text is not quoted or memory runs out.
char* StrUnquote(const char* text);
char* StrToUpper(char* text);
// Natural order: runs of digits (with at most one point) compare by value, other runs byte-wise,
// so item9 sorts before item10 and a01 equals a1.
int32_t StrCompareNumeric(const char* a, const char* b);
int32_t StrCompareNumericNoCase(const char* a, const char* b);
// The indices of the texts in natural order (as StrCompareNumeric orders them, each text taken
// up to its first zero byte), equal texts in their given order. Each text is split into its
// runs once, so a long list sorts without parsing both texts at every comparison.
std::vector<int32_t> NaturalOrder(const std::vector<std::string>& texts);
// The head of a text for natural order, held inline so that a sort of many texts moves and
// compares small records instead of reaching into every text: its first runs while they
// alternate a text run of at most 8 bytes (big-endian, zero-padded: compared as an integer it
// orders as the bytes do) and a number of at most 15 digits without a point (its value). The
// first byte of each run says how a text that ends there compares with a longer one.
struct NaturalHead {
    static constexpr int32_t kRuns = 4;
    uint64_t run[kRuns] = {};
    signed char lead[kRuns] = {};
    int32_t count = 0;
    // Every run of the text is in the head.
    bool whole = false;
    // The text's place in the caller's list.
    int32_t index = 0;
};
NaturalHead MakeNaturalHead(std::string_view text, int32_t index = 0);
// The heads' answer where they decide it, as StrCompareNumeric of their texts: 1 for a after b,
// -1 before, 0 equal; 2 when only the whole texts can tell.
int32_t CompareNaturalHeads(const NaturalHead& a, const NaturalHead& b);
// The first character of text that is not in set.
const char* SkipChars(const char* text, const char* set);
inline char* SkipChars(char* text, const char* set) {
    return const_cast<char*>(SkipChars(static_cast<const char*>(text), set));
}
// Removes leading and trailing blanks, tabs, line feeds and carriage returns in place.
char* StrTrim(char* text);
int32_t StrLengthSafe(const char* text);
// A date (month/day[/year] or "Month day[, year]") with an optional time (h:m[:s]) as local
// time; out is written only on success.
bool ParseDateTime(const char* text, int64_t* out);
// Copies the text without its overline marks: a single tilde opens or closes a mark, two in a
// row give one tilde. The output is cut to size - 1 characters.
char* StripTildes(const char* text, char* output, int32_t size);
