// Assertion hub.
#include "gen/GenStr.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {
// The only variable here that outlives a call: ReportAssertion reads it, SetAssertionCallback
// replaces it, and the text helpers below reach it through their assertions. While it is null,
// reports go to standard error. No lock guards it, so it is best set before other threads can
// report.
AssertionCallbackFn installedCallback = nullptr;
}

namespace {

// The area subfolders of cmn, Pcb and Sch are a map for readers, not part of a source's name:
// "cmn/util/MorvelLib.cpp" reports as "cmn/MorvelLib.cpp", in the crash log as everywhere.
// A compiler that is handed sources by a relative path (a compiler cache does that) leaves
// "../" in front of them: the name starts after those.
std::string SourceNameOf(const char* path) {
    // Only a view moves along the path; a string is built at the return, so the caller's text
    // stays untouched and the result owns its bytes.
    std::string_view full(path);
    // Repeats for stacked prefixes: "../../cmn/util/A.cpp" loses three characters twice, and the
    // folder test below then sees "cmn/" at the start.
    while (full.substr(0, 3) == "../" || full.substr(0, 2) == "./") {
        full.remove_prefix(full[0] == '.' && full[1] == '/' ? 2 : 3);
    }
    for (const std::string_view top : {"cmn/", "Pcb/", "Sch/"}) {
        if (full.substr(0, top.size()) != top) {
            continue;
        }
        // The search starts behind the top folder's own slash. "cmn/A.cpp" has no further slash
        // and falls through to be returned whole; "cmn/util/sub/A.cpp" loses just the first
        // subfolder and gives "cmn/sub/A.cpp".
        const size_t areaEnd = full.find('/', top.size());
        if (areaEnd != std::string_view::npos) {
            return std::string(top) + std::string(full.substr(areaEnd + 1));
        }
    }
    return std::string(full);
}

}  // namespace

// A null path is reported as an empty name. With a callback installed nothing is printed, so the
// callback alone decides what becomes of the report.
void ReportAssertion(const char* path, int32_t line) {
    const std::string source = SourceNameOf(path != nullptr ? path : "");
    if (installedCallback != nullptr) {
        // The name lives in a local string, so the pointer is valid only during the call; a
        // callback that keeps the name has to copy it.
        installedCallback(source.c_str(), line);
        return;
    }
    // The runtime's own report, without ending the process: callers go on after a report.
    std::fprintf(stderr, "Assertion failed: Ombrix Assertion Failed, file %s, line %d\n",
                 source.c_str(), static_cast<int>(line));
}

// The previous callback is not handed back: a caller that wants to restore it later reads it with
// GetAssertionCallback first.
void SetAssertionCallback(AssertionCallbackFn callback) {
    installedCallback = callback;
}

AssertionCallbackFn GetAssertionCallback() {
    return installedCallback;
}

// Text helpers.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "gen/Assert.h"

namespace {

// A to Z only, as the C locale folds, whatever locale the program runs in; inline, as font and
// style lookups by name fold every character of every text measured.
unsigned char Fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// Lead byte of a two-byte character of the Japanese code page.
bool IsLeadByte(char c) {
    // Compared as unsigned, since a plain char may be signed and bytes from 0x80 up would then be
    // negative. The gap between the two ranges, 0xA0 to 0xDF, counts as single bytes.
    const unsigned char b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// memcmp promises no more than the sign of its result; this narrows it to -1, 0 or 1.
int32_t Sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Byte-wise compare of two runs as unsigned characters; a run that starts the other sorts first.
int32_t CompareBytes(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    // An empty view may carry a null data pointer, which memcmp must not be given, hence the test
    // for a common length above zero.
    const int result = common > 0 ? std::memcmp(a.data(), b.data(), common) : 0;
    if (result != 0) {
        return Sign(result);
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The next run of a natural-order text starting at pos: numeric (digits with at most one point,
// or a point followed by a digit) or not (up to the next digit; a lone point is a run of its own).
std::string_view NextRun(std::string_view text, size_t& pos, bool& numeric) {
    const size_t start = pos;
    const char c = text[pos];
    // Decided before the loop because a point begins a number only when a digit follows it; at the
    // end of the text it cannot.
    const bool pointNumber = c == '.' && pos + 1 < text.size() && IsDigitChar(text[pos + 1]);
    if (IsDigitChar(c) || pointNumber) {
        numeric = true;
        bool point = false;
        // The first point joins the number and a second one ends it. A trailing point stays in the
        // run, so "7." is one numeric run.
        while (pos < text.size() && (IsDigitChar(text[pos]) || (text[pos] == '.' && !point))) {
            point = point || text[pos] == '.';
            ++pos;
        }
    } else if (c == '.') {
        numeric = false;
        ++pos;
    } else {
        numeric = false;
        while (pos < text.size() && !IsDigitChar(text[pos])) {
            ++pos;
        }
    }
    return text.substr(start, pos - start);
}

// Exact decimal comparison of two numeric runs, for runs too long for a double.
int32_t CompareDecimal(std::string_view a, std::string_view b) {
    // Strips the zeros that carry no value, so that equal values leave equal digits: "007.50"
    // becomes whole "7" and fraction "5", and "0.0" leaves both parts empty.
    auto split = [](std::string_view run, std::string_view& whole, std::string_view& fraction) {
        const size_t point = run.find('.');
        whole = run.substr(0, point);
        fraction = point == std::string_view::npos ? std::string_view() : run.substr(point + 1);
        const size_t first = whole.find_first_not_of('0');
        whole = first == std::string_view::npos ? std::string_view() : whole.substr(first);
        const size_t last = fraction.find_last_not_of('0');
        fraction =
            last == std::string_view::npos ? std::string_view() : fraction.substr(0, last + 1);
    };
    std::string_view wholeA, fractionA, wholeB, fractionB;
    split(a, wholeA, fractionA);
    split(b, wholeB, fractionB);
    // With leading zeros gone, the longer whole part is the larger number; the digits need
    // comparing only at equal length.
    if (wholeA.size() != wholeB.size()) {
        return wholeA.size() < wholeB.size() ? -1 : 1;
    }
    const int32_t whole = CompareBytes(wholeA, wholeB);
    // Fractions line up at the point, so byte order is value order whatever their lengths: "5"
    // sorts after "45", as .5 is more than .45.
    return whole != 0 ? whole : CompareBytes(fractionA, fractionB);
}

int32_t CompareNumbers(std::string_view a, std::string_view b) {
    // Whole numbers short enough for a double to hold exactly compare as their digits do, by
    // count and then digit by digit: designator lists sort by the hundred thousand.
    if (a.find('.') == std::string_view::npos && b.find('.') == std::string_view::npos) {
        // For a run of zeros only, find_first_not_of gives npos, and the min turns that into the
        // run's length. "000" thus becomes an empty view and equals "0".
        const std::string_view digitsA = a.substr(std::min(a.find_first_not_of('0'), a.size()));
        const std::string_view digitsB = b.substr(std::min(b.find_first_not_of('0'), b.size()));
        if (digitsA.size() <= 15 && digitsB.size() <= 15) {
            if (digitsA.size() != digitsB.size()) {
                return digitsA.size() < digitsB.size() ? -1 : 1;
            }
            const int order = digitsA.compare(digitsB);
            return order < 0 ? -1 : (order > 0 ? 1 : 0);
        }
    }
    // strtod needs a terminated text, and a view into the middle of a longer one has no
    // terminator, hence the copies.
    const double valueA = std::strtod(std::string(a).c_str(), nullptr);
    const double valueB = std::strtod(std::string(b).c_str(), nullptr);
    // A run of several hundred digits overflows to infinity, and two infinities would compare as
    // equal; such runs go to the digit comparison instead.
    if (std::isfinite(valueA) && std::isfinite(valueB)) {
        return valueA < valueB ? -1 : (valueA > valueB ? 1 : 0);
    }
    return CompareDecimal(a, b);
}

// Date parser state.
struct DateParts {
    // The one field without a default: ParseDateTime fills in the current year before parsing, so
    // a date without a year falls in this year. The other defaults make a missing time midnight.
    int32_t year;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

// Keeps digit accumulation from overflowing: at the cap, one more digit gives at most 99999999 *
// 10 + 9 = 999999999, which still fits an int32_t before min cuts it back. The value is also far
// outside the month, day and time ranges, so overlong fields there are refused.
constexpr int32_t kNumberCap = 99999999;

// Years below 100 are placed in the current century: with currentYear 2031, 7 becomes 2007 and 99
// becomes 2099. Years from 100 up are taken as written.
int32_t WithCentury(int32_t year, int32_t currentYear) {
    return year < 100 ? year + currentYear / 100 * 100 : year;
}

bool InRange(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

// The numeric date (separator '/') or time (separator ':') machine. On success `rest` points
// behind the character that ended it.
bool ParseNumericFields(const char* text, char separator, bool isTime, DateParts& parts,
                        int32_t currentYear, const char*& rest) {
    // Odd states are inside a number (1, 3 and 5 for the first, second and third), even ones wait
    // for a number to begin. "3/15/24" runs through 1, 2, 3, 4, 5 and finishes at the terminator.
    int32_t state = 0;
    int32_t number = 0;
    const char* p = text;
    for (;;) {
        const char c = *p;
        const bool end = c == '\0';
        // The pointer never steps over the terminator. At the end of the text rest therefore
        // points at the zero byte, which ParseDateTime takes to mean that no time follows; after a
        // blank it points at the character behind it.
        if (!end) {
            ++p;
        }
        const bool blank = c == ' ';
        const bool digit = IsDigitChar(c);
        const bool sep = c == separator;
        if (digit) {
            // A digit in a waiting state opens the next field and clears the number; within a
            // field the state stays and the digit is appended.
            const int32_t next = state == 0 ? 1 : (state == 2 ? 3 : (state == 4 ? 5 : state));
            if (next != state) {
                number = 0;
            }
            number = std::min(number * 10 + (c - '0'), kNumberCap);
            state = next;
            continue;
        }
        // Blanks are skipped only before the first number. Later a blank ends the text being
        // parsed or makes it fail, so "3/ 15" is refused.
        if (state == 0 && blank) {
            continue;
        }
        if (state == 1 && sep) {
            // First number: month or hour.
            if (isTime ? !InRange(number, 0, 23) : !InRange(number, 1, 12)) {
                return false;
            }
            (isTime ? parts.hour : parts.month) = number;
            state = 2;
            continue;
        }
        if (state == 3 && sep) {
            if (isTime ? !InRange(number, 0, 59) : !InRange(number, 1, 31)) {
                return false;
            }
            (isTime ? parts.minute : parts.day) = number;
            state = 4;
            continue;
        }
        // Two fields are enough: "3/15" leaves the year and "10:30" the seconds at the values
        // parts came in with.
        if (state == 3 && (blank || end)) {
            if (isTime ? !InRange(number, 0, 59) : !InRange(number, 1, 31)) {
                if (isTime) {
                    parts.minute = 0;
                }
                return false;
            }
            (isTime ? parts.minute : parts.day) = number;
            rest = p;
            return true;
        }
        // The third field is the last: a separator behind it, as in "1/2/24/", falls through to
        // the failure below.
        if (state == 5 && (blank || end)) {
            if (isTime) {
                if (!InRange(number, 0, 59)) {
                    parts.second = 0;
                    return false;
                }
                parts.second = number;
            } else {
                parts.year = WithCentury(number, currentYear);
            }
            rest = p;
            return true;
        }
        // Reached by whatever the current state does not allow, such as a lone "3", "3//5", a
        // trailing separator or a letter.
        return false;
    }
}

// Full name and abbreviation alternate, two entries to a month; LookUpMonth computes the month
// from the position, so the pairing has to stay. "May" appears twice to fill both places.
constexpr const char* kMonthNames[24] = {"January", "Jan", "February", "Feb", "March",     "Mar",
                                         "April",   "Apr", "May",      "May", "June",      "Jun",
                                         "July",    "Jul", "August",   "Aug", "September", "Sep",
                                         "October", "Oct", "November", "Nov", "December",  "Dec"};

// Names must match in full apart from case; 0 means no month. "mar" is found at index 5, and 5 / 2
// + 1 = 3.
int32_t LookUpMonth(std::string_view name) {
    for (int32_t i = 0; i < 24; ++i) {
        const std::string_view entry = kMonthNames[i];
        if (entry.size() != name.size()) {
            continue;
        }
        bool same = true;
        for (size_t k = 0; k < entry.size() && same; ++k) {
            same = Fold(entry[k]) == Fold(name[k]);
        }
        if (same) {
            return i / 2 + 1;
        }
    }
    return 0;
}

// The month-name date machine: "Month day" or "Month day, year".
bool ParseMonthNameDate(const char* text, DateParts& parts, int32_t currentYear,
                        const char*& rest) {
    // States: 0 before the name, 1 in it, 2 before the day, 3 in the day, 4 after the comma, 5 in
    // the year. Each continue inside the switch fetches the next character.
    int32_t state = 0;
    int32_t number = 0;
    const char* p = text;
    for (;;) {
        const char c = *p;
        const bool end = c == '\0';
        // Remembers the current character before p steps past it, so the name's length leaves out
        // the blank that ended it: 3 for "Mar 5".
        const char* at = p;
        if (!end) {
            ++p;
        }
        const bool blank = c == ' ';
        const bool comma = c == ',';
        const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
        const bool digit = IsDigitChar(c);
        switch (state) {
            case 0:
                if (blank) {
                    continue;
                }
                if (letter) {
                    state = 1;
                    continue;
                }
                return false;
            case 1:
                if (letter) {
                    continue;
                }
                if (blank) {
                    // The name runs from the text's first character, so leading blanks spoil it.
                    parts.month =
                        LookUpMonth(std::string_view(text, static_cast<size_t>(at - text)));
                    if (parts.month == 0) {
                        return false;
                    }
                    state = 2;
                    continue;
                }
                return false;
            case 2:
                if (blank) {
                    continue;
                }
                if (digit) {
                    number = c - '0';
                    state = 3;
                    continue;
                }
                return false;
            case 3:
                if (digit) {
                    number = std::min(number * 10 + (c - '0'), kNumberCap);
                    continue;
                }
                // A comma promises a year, so "March 5," fails in state 4. A blank ends the date
                // instead, and what follows is left for the time parser: "March 5 10:30" hands on
                // "10:30".
                if (comma || blank || end) {
                    if (!InRange(number, 1, 31)) {
                        return false;
                    }
                    parts.day = number;
                    if (comma) {
                        state = 4;
                        continue;
                    }
                    rest = p;
                    return true;
                }
                return false;
            case 4:
                if (blank) {
                    continue;
                }
                if (digit) {
                    number = c - '0';
                    state = 5;
                    continue;
                }
                return false;
            case 5:
                if (digit) {
                    number = std::min(number * 10 + (c - '0'), kNumberCap);
                    continue;
                }
                if (blank || end) {
                    parts.year = WithCentury(number, currentYear);
                    rest = p;
                    return true;
                }
                return false;
            default:
                return false;
        }
    }
}

}  // namespace

const char* StrFindNoCase(const char* text, const char* pattern) {
    if (text == nullptr || pattern == nullptr) {
        return nullptr;
    }
    const size_t textLength = std::strlen(text);
    const size_t patternLength = std::strlen(pattern);
    // Returning here keeps a pattern longer than the text out of the search; below, start +
    // patternLength stays within the text, so neither index runs past its end.
    if (patternLength > textLength) {
        return nullptr;
    }
    for (size_t start = 0; start + patternLength <= textLength; ++start) {
        size_t k = 0;
        while (k < patternLength && Fold(text[start + k]) == Fold(pattern[k])) {
            ++k;
        }
        if (k == patternLength) {
            return text + start;
        }
    }
    return nullptr;
}

// The destination must really hold size bytes: the last one is set to zero even when the text is
// shorter.
char* StrCopyBounded(char* destination, const char* source, int32_t size) {
    if (destination == nullptr || source == nullptr || size < 1) {
        return nullptr;
    }
    size_t count = 0;
    while (count < static_cast<size_t>(size - 1) && source[count] != '\0') {
        ++count;
    }
    // memmove allows source and destination to overlap, for instance when a text is shifted within
    // its own buffer.
    std::memmove(destination, source, count);
    destination[count] = '\0';
    destination[size - 1] = '\0';
    return destination;
}

// Only the sign of the result has meaning, as it is a difference of bytes. Letters fold to lower
// case here, so '_' sorts before them, whereas StrCompareNumericNoCase folds to upper case and
// sorts '_' after them.
int32_t StrCompareNoCase(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        const bool aEmpty = a == nullptr || *a == '\0';
        const bool bEmpty = b == nullptr || *b == '\0';
        return aEmpty && bEmpty ? 0 : (aEmpty ? -1 : 1);
    }
    for (;; ++a, ++b) {
        const unsigned char ca = Fold(*a);
        const unsigned char cb = Fold(*b);
        // The test for zero ends the loop on equal texts; when one text is shorter, its terminator
        // differs from the other's character and ends it too.
        if (ca != cb || ca == 0) {
            return static_cast<int32_t>(ca) - static_cast<int32_t>(cb);
        }
    }
}

bool IsDecimalNumber(const char* text) {
    if (text == nullptr || *text == '\0') {
        return false;
    }
    bool point = false;
    for (; *text != '\0'; ++text) {
        if (*text == '.') {
            if (point) {
                return false;
            }
            point = true;
        } else if (!IsDigitChar(*text)) {
            return false;
        }
    }
    return true;
}

bool IsSignedInteger(const char* text) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (*text == '\0') {
        return false;
    }
    // The first flag refuses a sign after another sign or after a digit, as in "+-5" or "5-". The
    // other two refuse digits that resume after a blank, as in "1 2", while "- 5 " passes.
    bool signOrDigit = false;
    bool digit = false;
    bool blankAfterDigits = false;
    for (; *text != '\0'; ++text) {
        const char c = *text;
        if (IsDigitChar(c)) {
            if (blankAfterDigits) {
                return false;
            }
            signOrDigit = true;
            digit = true;
        } else if (c == '+' || c == '-') {
            if (signOrDigit) {
                return false;
            }
            signOrDigit = true;
        } else if (c == ' ') {
            blankAfterDigits = blankAfterDigits || digit;
        } else {
            return false;
        }
    }
    return true;
}

char* StrDuplicate(const char* text) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const size_t length = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // The extra byte copies the terminator along with the text.
    std::memcpy(copy, text, length + 1);
    return copy;
}

char* StrUnquote(const char* text) {
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length < 2 || text[0] != '"' || text[length - 1] != '"') {
        ZASSERT_FAILED();
        return nullptr;
    }
    // Without the two quotes at most length - 2 characters remain, plus the terminator; dropped
    // backslashes only make the text shorter.
    char* result = static_cast<char*>(std::malloc(length - 1));
    if (result == nullptr) {
        return nullptr;
    }
    size_t out = 0;
    for (size_t i = 1; i + 1 < length; ++i) {
        if (text[i] == '\\') {
            ++i;
            // A backslash right before the closing quote has no character of its own to keep.
            // Stopping here prevents the quote from being copied as content.
            if (i + 1 >= length) {
                break;
            }
        }
        result[out++] = text[i];
    }
    result[out] = '\0';
    return result;
}

// Works in place and returns the same pointer. Unlike Fold it uses toupper, which follows the
// program's C locale.
char* StrToUpper(char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    for (char* p = text; *p != '\0'; ++p) {
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    }
    return text;
}

// Walks both texts run by run, and the first unequal pair decides. The result can be any integer,
// so callers may test only its sign. A null text counts as empty.
int32_t StrCompareNumeric(const char* a, const char* b) {
    const std::string_view textA = a != nullptr ? a : "";
    const std::string_view textB = b != nullptr ? b : "";
    size_t posA = 0;
    size_t posB = 0;
    while (posA < textA.size() && posB < textB.size()) {
        bool numericA;
        bool numericB;
        const std::string_view runA = NextRun(textA, posA, numericA);
        const std::string_view runB = NextRun(textB, posB, numericB);
        // A number against a text run has no common value to compare, so the raw bytes decide: "5"
        // sorts before "a".
        if (numericA != numericB) {
            return CompareBytes(runA, runB);
        }
        const int32_t result = numericA ? CompareNumbers(runA, runB) : CompareBytes(runA, runB);
        if (result != 0) {
            return result;
        }
    }
    // One text has run out or both have. "a1" against "a" leaves '1' over and gives 49. The byte
    // is read as signed, so a leftover starting at 0x80 or above is negative and puts the longer
    // text first.
    const signed char endA = posA < textA.size() ? static_cast<signed char>(textA[posA]) : 0;
    const signed char endB = posB < textB.size() ? static_cast<signed char>(textB[posB]) : 0;
    return static_cast<int32_t>(endA) - static_cast<int32_t>(endB);
}

// Stops at the first run that does not fit the pattern, leaving whole false and the runs so far
// usable. "R12" gives the runs "R" and 12 and is whole; "12R" begins with a number, so its head is
// empty and comparisons need the full text.
NaturalHead MakeNaturalHead(std::string_view text, int32_t index) {
    NaturalHead head;
    head.index = index;
    size_t pos = 0;
    while (pos < text.size() && head.count < NaturalHead::kRuns) {
        size_t next = pos;
        bool numeric = false;
        const std::string_view run = NextRun(text, next, numeric);
        // Even places hold text runs and odd places numbers. Two heads thus have the same kind of
        // run at each index, and the plain integers can be compared.
        const bool wantNumber = head.count % 2 == 1;
        uint64_t value = 0;
        if (numeric != wantNumber) {
            return head;
        }
        if (numeric) {
            // Leading zeros are dropped before the limit of 15 digits is applied, so "a0001" and
            // "a1" get equal heads, in keeping with StrCompareNumeric.
            const std::string_view digits =
                run.substr(std::min(run.find_first_not_of('0'), run.size()));
            if (run.find('.') != std::string_view::npos || digits.size() > 15) {
                return head;
            }
            for (char c : digits) {
                value = value * 10 + static_cast<uint64_t>(c - '0');
            }
        } else {
            if (run.size() > 8) {
                return head;
            }
            for (size_t k = 0; k < 8; ++k) {
                // The first byte lands in the highest bits and missing bytes become zero: "ab" is
                // 0x6162000000000000 and sorts below "abc", 0x6162630000000000, just as a shorter
                // run sorts before one it begins.
                value = value << 8 | (k < run.size() ? static_cast<unsigned char>(run[k]) : 0u);
            }
        }
        head.run[head.count] = value;
        // Kept as signed char because StrCompareNumeric reads the leftover character that way; the
        // two have to agree on the sign.
        head.lead[head.count] = static_cast<signed char>(run[0]);
        ++head.count;
        pos = next;
    }
    // False when the loop stopped because all places were filled and text remains, so that four
    // equal runs are not mistaken for equal texts.
    head.whole = pos >= text.size();
    return head;
}

// Must never contradict StrCompareNumeric, since NaturalOrder mixes the answers of both in one
// sort. When in doubt it gives 2.
int32_t CompareNaturalHeads(const NaturalHead& a, const NaturalHead& b) {
    const int32_t common = std::min(a.count, b.count);
    for (int32_t i = 0; i < common; ++i) {
        if (a.run[i] != b.run[i]) {
            return a.run[i] < b.run[i] ? -1 : 1;
        }
    }
    // As StrCompareNumeric ends: the first character left over against none.
    const bool endA = a.whole && a.count == common;
    const bool endB = b.whole && b.count == common;
    if (endA && endB) {
        return 0;
    }
    // The first text is used up and the other has a further run. "R" against "R5" finds lead '5',
    // which is positive, so "R" comes first.
    if (endA && b.count > common) {
        return b.lead[common] > 0 ? -1 : 1;
    }
    if (endB && a.count > common) {
        return a.lead[common] > 0 ? 1 : -1;
    }
    // Either head broke off at a run it could not hold. "R1.5" keeps just "R", so against "R1"
    // nothing is decided here and the full texts have to be compared.
    return 2;
}

// The heads are sorted, not the texts, and each index leads back to its text for the comparisons
// that need it. Texts must stay unchanged during the sort.
std::vector<int32_t> NaturalOrder(const std::vector<std::string>& texts) {
    std::vector<NaturalHead> heads;
    heads.reserve(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        heads.push_back(
            MakeNaturalHead(std::string_view(texts[i].c_str()), static_cast<int32_t>(i)));
    }
    // The stable sort is what keeps equal texts, such as "a01" and "a1", in their given order.
    std::stable_sort(heads.begin(), heads.end(), [&](const NaturalHead& a, const NaturalHead& b) {
        const int32_t result = CompareNaturalHeads(a, b);
        // 2 is the undecided answer and not an order; taken as one it would read as "not before".
        if (result != 2) {
            return result < 0;
        }
        return StrCompareNumeric(texts[static_cast<size_t>(a.index)].c_str(),
                                 texts[static_cast<size_t>(b.index)].c_str()) < 0;
    });
    std::vector<int32_t> order;
    order.reserve(heads.size());
    for (const NaturalHead& head : heads) {
        order.push_back(head.index);
    }
    return order;
}

int32_t StrCompareNumericNoCase(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        ZASSERT_FAILED();
    }
    // Upper-casing happens in copies, so the arguments stay as they are. After the report a null
    // is treated as an empty text.
    std::string upperA = a != nullptr ? a : "";
    std::string upperB = b != nullptr ? b : "";
    StrToUpper(upperA.data());
    StrToUpper(upperB.data());
    return StrCompareNumeric(upperA.c_str(), upperB.c_str());
}

const char* SkipChars(const char* text, const char* set) {
    if (text == nullptr) {
        return nullptr;
    }
    // A null set skips nothing. If every character is in the set, the result points at the
    // terminator, not null.
    return set != nullptr ? text + std::strspn(text, set) : text;
}

char* StrTrim(char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    auto isTrimmed = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t length = std::strlen(text);
    // The end is trimmed first, which gives the search for the start its bound: a text of blanks
    // alone reaches length 0 and comes out empty.
    while (length > 0 && isTrimmed(text[length - 1])) {
        --length;
    }
    size_t start = 0;
    while (start < length && isTrimmed(text[start])) {
        ++start;
    }
    // The ranges overlap when leading characters are removed, hence memmove; the terminator is not
    // part of the move and is set afterwards.
    std::memmove(text, text + start, length - start);
    text[length - start] = '\0';
    return text;
}

int32_t StrLengthSafe(const char* text) {
    return text != nullptr ? static_cast<int32_t>(std::strlen(text)) : 0;
}

bool ParseDateTime(const char* text, int64_t* out) {
    if (text == nullptr || out == nullptr) {
        return false;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int32_t currentYear = local.tm_year + 1900;
    DateParts parts;
    parts.year = currentYear;
    const char* rest = nullptr;
    // The first character picks the parser: a digit means month/day, anything else a month name.
    // Both leave rest behind the character that ended the date.
    const bool dated = IsDigitChar(text[0])
                           ? ParseNumericFields(text, '/', false, parts, currentYear, rest)
                           : ParseMonthNameDate(text, parts, currentYear, rest);
    if (!dated) {
        return false;
    }
    // Text after the date has to be a valid time, or the whole call fails. The time parser stops
    // at a blank after the time and does not look at what follows.
    if (*rest != '\0') {
        if (!ParseNumericFields(rest, ':', true, parts, currentYear, rest)) {
            return false;
        }
    }
    // tm counts years from 1900 and months from 0, hence the offsets: March 2024 is stored as 124
    // and 2.
    std::tm when{};
    when.tm_year = parts.year - 1900;
    when.tm_mon = parts.month - 1;
    when.tm_mday = parts.day;
    when.tm_hour = parts.hour;
    when.tm_min = parts.minute;
    when.tm_sec = parts.second;
    // A negative value lets mktime work out whether daylight saving applies on that date; 0 would
    // declare standard time and could shift summer times by an hour.
    when.tm_isdst = -1;
    const std::time_t value = std::mktime(&when);
    if (value == static_cast<std::time_t>(-1)) {
        return false;
    }
    *out = static_cast<int64_t>(value);
    return true;
}

// A bad argument is reported and output is returned unwritten. Text that may not fit is reported
// as well but still copied, cut at the limit; the length test counts the marks, so it can report a
// text whose stripped form would fit.
char* StripTildes(const char* text, char* output, int32_t size) {
    if (text == nullptr || output == nullptr || size < 1) {
        ZASSERT_FAILED();
        return output;
    }
    if (std::strlen(text) >= static_cast<size_t>(size)) {
        ZASSERT_FAILED();
    }
    const size_t limit = static_cast<size_t>(size - 1);
    size_t out = 0;
    char previous = '\0';
    // Whether a mark is open; previous is '~' only directly after an opening tilde. "~AB~" gives
    // "AB", "~~" gives "~", and "~A~~B" gives "AB", as its second tilde closes and its third
    // opens.
    bool inside = false;
    for (const char* p = text; *p != '\0' && out < limit; ++p) {
        const char c = *p;
        // A two-byte character is copied as a unit because its second byte can have the value of
        // '~' and must not be taken for a mark. If only one byte of room is left, the copy stops
        // rather than leave half a character.
        if (IsLeadByte(c) && p[1] != '\0') {
            if (out + 2 > limit) {
                break;
            }
            output[out++] = c;
            output[out++] = *++p;
            previous = '\0';
        } else if (c == '\n' || c == '\r') {
            // A mark does not carry over a line end. In "~A\n~~B" the tildes after the line feed
            // therefore count as a fresh pair and give one tilde.
            inside = false;
            output[out++] = c;
            previous = c;
        } else if (c == '~') {
            // The first tilde of the pair had opened a mark; that is taken back, and clearing
            // previous keeps a third tilde from pairing with the second.
            if (previous == '~') {
                output[out++] = '~';
                inside = false;
                previous = '\0';
            } else if (inside) {
                // A closing tilde never pairs with the next one.
                inside = false;
                previous = '\0';
            } else {
                inside = true;
                previous = c;
            }
        } else {
            output[out++] = c;
            previous = c;
        }
    }
    // The loop stops at limit, size - 1, so there is room for the terminator even when the text
    // was cut.
    output[out] = '\0';
    return output;
}
