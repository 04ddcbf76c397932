// The shared text helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "gen/GenStr.h"
#include "tests/support/AssertRecorder.h"

namespace {

// The comparisons promise only the sign of their result, so tests reduce it to -1, 0 or 1 before
// comparing.
int Sign(int32_t v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// StrUnquote hands over memory that the caller must release with free, so the text is copied
// first. The marker keeps a null result apart from an empty string; free accepts null.
std::string Unquoted(const char* text) {
    char* result = StrUnquote(text);
    std::string copy = result != nullptr ? result : "<null>";
    std::free(result);
    return copy;
}

// The result is copied into a string before the local buffer disappears.
std::string Stripped(const char* text) {
    char buffer[64];
    return StripTildes(text, buffer, sizeof(buffer));
}

// Builds the expected values independently of the parser. mktime counts years from 1900 and months
// from 0, and -1 for tm_isdst lets the library decide whether daylight saving time applies on that
// date.
int64_t LocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    when.tm_isdst = -1;
    return std::mktime(&when);
}

// Uses local time, as LocalTime does, for the dates below that are written without a year or with
// two digits.
int CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

}  // namespace

TEST(GenStr, SearchCopyAndCompare) {
    const char* text = "Board TOP layer";
    // These comparisons are of addresses: the result points into the searched text, here at the T
    // of TOP.
    EXPECT_EQ(StrFindNoCase(text, "top"), text + 6);
    EXPECT_EQ(StrFindNoCase(text, ""), text);
    EXPECT_EQ(StrFindNoCase(text, "bottom"), nullptr);
    EXPECT_EQ(StrFindNoCase("ab", "abc"), nullptr);
    // The first match wins, so this is the r of Board and not the one that ends layer.
    EXPECT_EQ(StrFindNoCase(text, "R"), text + 3);

    char buffer[4] = "zzz";
    // The size counts the terminator, so 4 bytes hold three characters. With size 0 there is no
    // room even for the terminator, and the answer is null.
    EXPECT_STREQ(StrCopyBounded(buffer, "abcdef", 4), "abc");
    EXPECT_STREQ(StrCopyBounded(buffer, "x", 4), "x");
    EXPECT_EQ(StrCopyBounded(buffer, "x", 0), nullptr);
    EXPECT_EQ(StrCopyBounded(nullptr, "x", 4), nullptr);

    // Null is treated as an empty text, so it equals "" and sorts before anything longer.
    EXPECT_EQ(StrCompareNoCase(nullptr, ""), 0);
    EXPECT_EQ(StrCompareNoCase(nullptr, nullptr), 0);
    EXPECT_EQ(StrCompareNoCase("a", nullptr), 1);
    EXPECT_EQ(StrCompareNoCase(nullptr, "a"), -1);
    EXPECT_EQ(StrCompareNoCase("Net", "nET"), 0);
    EXPECT_LT(StrCompareNoCase("abc", "ABD"), 0);
    EXPECT_EQ(StrLengthSafe(nullptr), 0);
    EXPECT_EQ(StrLengthSafe("four"), 4);
}

TEST(GenStr, NumberTests) {
    // Blanks may stand around the sign and the digits, and a lone sign or only blanks pass. A
    // blank between digits does not, nor does an empty text.
    for (const char* text : {" - 12 ", "12", "+", "  ", "-7", "+ 3"}) {
        EXPECT_TRUE(IsSignedInteger(text)) << text;
    }
    for (const char* text : {"12 3", "1-2", "", "--1", "1a", "1.0"}) {
        EXPECT_FALSE(IsSignedInteger(text)) << text;
    }
    // Digits with at most one point, which may come first, last or alone. Signs, blanks and
    // exponents are refused.
    for (const char* text : {".", "1.5", "007", ".5", "5."}) {
        EXPECT_TRUE(IsDecimalNumber(text)) << text;
    }
    for (const char* text : {"1.2.3", "", "-1", " 1", "1e3"}) {
        EXPECT_FALSE(IsDecimalNumber(text)) << text;
    }
    test::AssertRecorder rec;
    EXPECT_FALSE(IsSignedInteger(nullptr));
    EXPECT_TRUE(rec.Raised("gen/GenStr"));
}

TEST(GenStr, DuplicateUnquoteUpperTrimSkip) {
    char* copy = StrDuplicate("text");
    EXPECT_STREQ(copy, "text");
    // The copy belongs to the caller and was allocated for free, not for delete.
    std::free(copy);
    // Without the C++ escapes the input is "a\"b\\c" with its quotes, and the result is a"b\c.
    EXPECT_EQ(Unquoted("\"a\\\"b\\\\c\""), "a\"b\\c");
    EXPECT_EQ(Unquoted("\"\""), "");
    EXPECT_EQ(Unquoted("\"x\\\""), "x");  // a backslash before the closing quote
    {
        test::AssertRecorder rec;
        EXPECT_EQ(Unquoted("abc"), "<null>");
        EXPECT_EQ(Unquoted("\""), "<null>");
        EXPECT_EQ(StrDuplicate(nullptr), nullptr);
        // One report for each of the three calls: a text without quotes, a single quote and a null
        // pointer.
        EXPECT_EQ(rec.Count(), 3u);
    }
    // StrToUpper and StrTrim are given writable arrays rather than literals because they may
    // change the text in place.
    char upper[] = "pin1a";
    EXPECT_STREQ(StrToUpper(upper), "PIN1A");
    EXPECT_EQ(StrToUpper(nullptr), nullptr);
    char padded[] = " \t\r\nkeep  me\n ";
    // Only the ends are trimmed; the two blanks inside stay.
    EXPECT_STREQ(StrTrim(padded), "keep  me");
    char blank[] = "  \t ";
    EXPECT_STREQ(StrTrim(blank), "");
    EXPECT_STREQ(SkipChars("  \tx y", " \t"), "x y");
    // When every character is skipped, the result points at the terminator, not to null.
    EXPECT_STREQ(SkipChars("   ", " "), "");
}

TEST(GenStr, NaturalOrder) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Runs of digits compare by value, so 9 comes before 10 and leading zeros do not count. Digits
    // after a point are a fraction, which puts 1.25 before 1.5. In a2b and a10a the numbers decide
    // before the letters after them are reached.
    const Case cases[] = {
        {"item9", "item10", -1}, {"a01", "a1", 0},    {"abc", "abcd", -1}, {"x1.25", "x1.5", -1},
        {"a", "a", 0},           {"", "", 0},         {"", "a", -1},       {"b", "a", 1},
        {"1.2.3", "1.2.4", -1},  {"a2b", "a10a", -1}, {"a.", "a.5", -1},   {"U10", "U9", 1},
        {"5", "a", -1},          {"R1", "R1a", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(StrCompareNumeric(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, which sorting relies on.
        EXPECT_EQ(Sign(StrCompareNumeric(c.b, c.a)), -c.sign) << c.b << " vs " << c.a;
    }
    std::vector<std::string> pins = {"Pin10", "pin2", "PIN1"};
    std::sort(pins.begin(), pins.end(), [](const std::string& a, const std::string& b) {
        return StrCompareNumericNoCase(a.c_str(), b.c_str()) < 0;
    });
    EXPECT_EQ(pins, (std::vector<std::string>{"PIN1", "pin2", "Pin10"}));
    test::AssertRecorder rec;
    StrCompareNumericNoCase(nullptr, "a");
    EXPECT_TRUE(rec.Raised("gen/GenStr"));
}

TEST(GenStr, NaturalOrderOfAListSortsAsTheComparisonDoes) {
    // Numbers past 15 digits and past a double, points, leading zeros, bytes above 127, equal
    // texts of different spellings (kept in their given order), a zero byte inside, texts
    // that differ only after their fourth run or in a first run longer than eight bytes.
    const std::string big(40, '9');
    // The text with a zero byte needs the constructor with a length, since a literal alone would
    // end at the zero. Read through c_str it is just U1 and ties with the plain U1.
    std::vector<std::string> texts = {
        "U10", "U9", "u9", "U09", "U9:2", "U9:10", "U9A", "U", "", "1.5", "1.25", ".5", "a.",
        "a.5", "a..5", "1.2.3", "1.2.4", "R1", "R1a", "x" + big, "x1" + big, "x" + big + ".5",
        "x0" + big, "1234567890123456", "1234567890123457", "999999999999999", "\xe9t\xe9",
        "\x80", "a01", "a1", "5", "a", std::string("U1\0z", 4), "U1", "a1b2c3", "a1b2c4",
        "a1b2", "a1b2c", "a1b02", "abcdefghi1", "abcdefgh1", "abcdefgh", "U9:\xe9",
    };
    // Each text twice, the second copies in reverse, so that ties must keep the given order.
    const size_t count = texts.size();
    for (size_t i = count; i-- > 0;) {
        texts.push_back(texts[i]);
    }
    std::vector<int32_t> expected(texts.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        expected[i] = static_cast<int32_t>(i);
    }
    // A stable sort of indices with the pairwise comparison is the reference for NaturalOrder. U9
    // and U09 are equal, at indices 1 and 3 with copies at 84 and 82, so they must come out as 1,
    // 3, 82, 84.
    std::stable_sort(expected.begin(), expected.end(), [&](int32_t a, int32_t b) {
        return StrCompareNumeric(texts[static_cast<size_t>(a)].c_str(),
                                 texts[static_cast<size_t>(b)].c_str()) < 0;
    });
    EXPECT_EQ(NaturalOrder(texts), expected);
    EXPECT_TRUE(NaturalOrder({}).empty());
}

TEST(GenStr, NaturalOrderHandlesRunsLongerThanItsOldBuffer) {
    // Runs far beyond 151 characters: compared whole, never overflowing.
    const std::string longText(400, 'n');
    EXPECT_LT(StrCompareNumeric((longText + "a").c_str(), (longText + "b").c_str()), 0);
    EXPECT_EQ(StrCompareNumeric((longText + "7").c_str(), (longText + "07").c_str()), 0);
    // Numbers of 400 digits are beyond a double: they still order by value.
    const std::string big(400, '9');
    // This is exactly one more than the 400 nines, with 401 digits. As doubles both would be
    // infinite and would look equal.
    const std::string bigger = "1" + std::string(400, '0');
    EXPECT_LT(StrCompareNumeric(("x" + big).c_str(), ("x" + bigger).c_str()), 0);
    EXPECT_GT(StrCompareNumeric(("x" + bigger).c_str(), ("x" + big).c_str()), 0);
    // Zeros before the whole part and after the fraction change nothing, even at this length.
    EXPECT_EQ(StrCompareNumeric(("x" + big + ".50").c_str(), ("x00" + big + ".5").c_str()), 0);
    EXPECT_LT(StrCompareNumeric(("x" + big + ".4").c_str(), ("x" + big + ".5").c_str()), 0);
    // With equal numbers the text behind them decides.
    EXPECT_LT(StrCompareNumeric(("x" + big + "a").c_str(), ("x" + big + "b").c_str()), 0);
}

TEST(GenStr, ParsesDatesAndTimes) {
    // Integer division drops the last two digits of the year, so a year written as 05 falls in the
    // current century.
    const int century = CurrentYear() / 100 * 100;
    struct Case {
        const char* text;
        int64_t expected;
    };
    // Numeric dates put the month first. The day is limited to 31 whatever the month: February 30
    // passes and carries over to March 2, while March 32 is refused below.
    const Case cases[] = {
        {"3/4/05", LocalTime(century + 5, 3, 4)},
        {"3/4/2005", LocalTime(2005, 3, 4)},
        {"12/31", LocalTime(CurrentYear(), 12, 31)},
        {"March 4, 2005 13:30", LocalTime(2005, 3, 4, 13, 30)},
        {"mar 4", LocalTime(CurrentYear(), 3, 4)},
        {"Sep 30,  1999", LocalTime(1999, 9, 30)},
        {"1/2/2000 23:59:58", LocalTime(2000, 1, 2, 23, 59, 58)},
        {"2/30/2001", LocalTime(2001, 3, 2)},  // carried into March
        {"May 1", LocalTime(CurrentYear(), 5, 1)},
    };
    for (const Case& c : cases) {
        // The preset shows whether the output was written. Success must replace it, and failure
        // must leave it at -7.
        int64_t value = -7;
        EXPECT_TRUE(ParseDateTime(c.text, &value)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
    // A time needs both hour and minute, and hour 24 is out of range. Month names are either the
    // three letters or the full word, so Marc fails, as do leading blanks and a name without a
    // day.
    for (const char* text : {"13/1/2000", "0/1/2000", "1/32/2000", "1/1/2000 24:00", "1/1/2000 12",
                             " 3/4/05", " March 4", "Marc 4", "March", "March 32", "3-4-05", "",
                             "1/1/2000 12:60", "1/1/2000 1:2:60", "March 4,", "3//4"}) {
        int64_t value = -7;
        EXPECT_FALSE(ParseDateTime(text, &value)) << text;
        EXPECT_EQ(value, -7) << text;
    }
    int64_t value = -7;
    EXPECT_FALSE(ParseDateTime(nullptr, &value));
}

TEST(GenStr, StripsOverlineMarks) {
    EXPECT_EQ(Stripped("~RESET~"), "RESET");
    // A single tilde is a mark and disappears; two in a row stand for one literal tilde.
    EXPECT_EQ(Stripped("A~~B"), "A~B");
    EXPECT_EQ(Stripped("~A~~B"), "AB");  // a closing tilde does not pair with the next one
    // The first two make one tilde, and the third is a mark on its own.
    EXPECT_EQ(Stripped("~~~"), "~");
    EXPECT_EQ(Stripped("x\n~y"), "x\ny");
    // A double-byte character whose second byte is a tilde is copied whole.
    EXPECT_EQ(Stripped("\x81~~B"), "\x81~B");
    char small[4];
    test::AssertRecorder rec;
    // Three characters and the terminator fill the buffer. The rest is cut off, and the cut is
    // reported once.
    EXPECT_STREQ(StripTildes("ABCDEFG", small, sizeof(small)), "ABC");
    EXPECT_EQ(rec.Count(), 1u);
}
