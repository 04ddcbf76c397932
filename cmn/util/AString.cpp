// Comparisons, hashing, wildcard matching and line wrapping of AString.
#include "cmn/util/AString.h"

#include <vector>

#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/resources/ResourceModule.h"

namespace {

// Both switches are read at each comparison, so changing one affects every AString at once. A
// container sorted with operator< under one setting may be out of order under another; keep the
// switches steady while it is in use.
bool gCaseSensitive = true;
bool gNaturalOrder = false;

// Only A to Z change; other bytes pass through untouched, whatever the locale.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Bytes as unsigned values, case-sensitive or in lower case, as the runtime compares.
int CompareBytes(const char* a, const char* b, bool caseSensitive) {
    // Unsigned bytes keep the order the same where char is signed: 0xE4 counts as 228 and sorts
    // after 'z' (122).
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    for (;; ++x, ++y) {
        unsigned char cx = *x;
        unsigned char cy = *y;
        if (!caseSensitive) {
            cx = static_cast<unsigned char>(LowerAscii(static_cast<char>(cx)));
            cy = static_cast<unsigned char>(LowerAscii(static_cast<char>(cy)));
        }
        // Ends at the first difference or at the common terminator. "ab" against "abc" compares 0
        // with 'c' and gives -99, so a prefix sorts first.
        if (cx != cy || cx == 0) {
            return static_cast<int>(cx) - static_cast<int>(cy);
        }
    }
}

int Equality(const char* a, const char* b) {
    return CompareBytes(a, b, gCaseSensitive);
}

// Only the ordering operators come through here; equality goes to Equality and ignores the
// natural-order switch. In byte order "net10" sorts before "net9", because '1' is below '9'.
int Order(const char* a, const char* b) {
    if (gNaturalOrder) {
        return gCaseSensitive ? StrCompareNumeric(a, b) : StrCompareNumericNoCase(a, b);
    }
    return CompareBytes(a, b, gCaseSensitive);
}

}  // namespace

AString AString::LoadResString(uint32_t id) {
    const plat::ResourceModule* module = plat::CurrentResourceModule();
    const std::string* text = module != nullptr ? module->FindString(id) : nullptr;
    // A missing current module and an unknown id end the same way.
    if (text == nullptr) {
        ZASSERT_FAILED();
        return AString();
    }
    return AString(*text);
}

void AString::SetCaseSensitive(bool on) {
    gCaseSensitive = on;
}
bool AString::IsCaseSensitive() {
    return gCaseSensitive;
}
void AString::SetNaturalOrder(bool on) {
    gNaturalOrder = on;
}
bool AString::IsNaturalOrder() {
    return gNaturalOrder;
}
void AString::ResetSwitches() {
    gCaseSensitive = true;
    gNaturalOrder = false;
}

// True means equal, unlike the zero of the C comparison functions. The test works on C strings, so
// it ends at the first zero byte.
bool AString::Compare(const AString& other) const {
    return Equality(c_str(), other.c_str()) == 0;
}
bool AString::Equals(const char* text) const {
    // Null counts as the empty string, so an empty AString equals null.
    return Equality(c_str(), text != nullptr ? text : "") == 0;
}
bool AString::Differs(const AString& other) const {
    return !Compare(other);
}
bool AString::NotEquals(const char* text) const {
    return !Equals(text);
}
bool AString::LessThan(const AString& other) const {
    return Order(c_str(), other.c_str()) < 0;
}
bool AString::GreaterThan(const AString& other) const {
    return Order(c_str(), other.c_str()) > 0;
}
bool AString::LessOrEqual(const AString& other) const {
    return Order(c_str(), other.c_str()) <= 0;
}
bool AString::GreaterOrEqual(const AString& other) const {
    return Order(c_str(), other.c_str()) >= 0;
}

// Case is folded whatever the switch says, so strings that are equal under either setting share a
// bucket. For "AB" and a table of 100: 'a' is 97, then 98 ^ (97 * 256) = 24930, which gives bucket
// 30. The arithmetic wraps at 32 bits.
uint32_t AString::Hash(uint32_t tableSize) const {
    if (tableSize == 0) {
        ZASSERT_FAILED();
        return 0;
    }
    const char* text = c_str();
    // Characters count as signed 8-bit values.
    auto value = [](char c) {
        return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(LowerAscii(c))));
    };
    uint32_t h = 0;
    if (*text != '\0') {
        h = value(*text);
        for (const char* p = text + 1; *p != '\0'; ++p) {
            h ^= value(*p) + h * 256u;
        }
    }
    return h % tableSize;
}

// Compiles the pattern into tokens, then walks the text once, going back only to the latest "*".
// With "*ab" on "aab", the 'b' fails at the second 'a', the run grows by one character, and "ab"
// then matches from there.
bool AString::MatchWildcard(const char* pattern) const {
    if (pattern == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Compiled pattern: a literal byte, any one character, or any run.
    enum class Kind { kLiteral, kAnyOne, kAnyRun };
    struct Token {
        Kind kind;
        char c;
    };
    const bool fold = !gCaseSensitive;
    std::vector<Token> tokens;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (*p == '*') {
            tokens.push_back({Kind::kAnyRun, 0});
        } else if (*p == '?' || *p == '\x01') {
            tokens.push_back({Kind::kAnyOne, 0});
        } else if (*p == '\\') {
            // A lone backslash at the end has nothing to escape and is dropped, so the pattern
            // "ab\" matches "ab".
            if (p[1] == '\0') {
                break;
            }
            ++p;
            tokens.push_back({Kind::kLiteral, fold ? UpperAscii(*p) : *p});
        } else {
            tokens.push_back({Kind::kLiteral, fold ? UpperAscii(*p) : *p});
        }
    }
    const std::string& text = *this;
    size_t t = 0;
    size_t s = 0;
    size_t starToken = SIZE_MAX;
    size_t starText = 0;
    while (s < text.size()) {
        const char c = fold ? UpperAscii(text[s]) : text[s];
        // The run token has to be tested first: the next branch compares the character of any
        // token that is not kAnyOne, and a run holds only a placeholder there.
        if (t < tokens.size() && tokens[t].kind == Kind::kAnyRun) {
            starToken = t++;
            starText = s;
        } else if (t < tokens.size() && (tokens[t].kind == Kind::kAnyOne || tokens[t].c == c)) {
            ++t;
            ++s;
        } else if (starToken != SIZE_MAX) {
            // Retry what followed the last "*" one character further on.
            t = starToken + 1;
            s = ++starText;
        } else {
            return false;
        }
    }
    // The text is used up; remaining "*" tokens match an empty run, so "ab*" accepts "ab", while
    // any other token left over means no match.
    while (t < tokens.size() && tokens[t].kind == Kind::kAnyRun) {
        ++t;
    }
    return t == tokens.size();
}

// With width 5, "hello world" becomes "hello\nworld\n": the blank at index 5 is swallowed by the
// first break, and the second piece fills the width exactly, so it gets a newline too.
AString AString::WrapLines(int32_t width) const {
    if (width < 1) {
        ZASSERT_FAILED();
        return *this;
    }
    const size_t w = static_cast<size_t>(width);
    AString result;
    size_t pos = 0;
    for (;;) {
        const size_t remaining = size() - pos;
        if (remaining < w) {
            result.append(*this, pos, remaining);
            break;
        }
        // A break right after a full line still counts, so the window looks one further.
        const std::string window = substr(pos, w + 1);
        size_t line;
        size_t consumed = 0;
        const size_t newline = window.find('\n');
        const size_t blank = window.rfind(' ');
        // A newline wins over a blank, even a later one. The character broken at is consumed, so
        // the position advances even when it stands at index 0 and the line is empty.
        if (newline != std::string::npos) {
            line = newline;
            consumed = 1;
        } else if (blank != std::string::npos) {
            line = blank;
            consumed = 1;
        } else {
            // No place to break: the text is split after w characters and nothing is skipped.
            line = w;
        }
        result.append(window, 0, line);
        result += '\n';
        pos += line + consumed;
    }
    return result;
}
