// Resource-string comparisons, name rules and the small text transformations.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cmn/util/MorvelLib.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"

TEST(MorvelLibNames, ComparesAgainstResourceStrings) {
    test::ScopedResourceStrings res{{100, "Top"}, {101, std::string(300, 'x')}};
    EXPECT_EQ(ResStrCompare(100, "Top"), 0);
    EXPECT_EQ(ResStrCompare(100, "top"), -1);
    EXPECT_EQ(ResStrCompare(100, "Tn"), 1);
    EXPECT_EQ(ResStrCompareNoCase(100, "TOP"), 0);
    EXPECT_EQ(ResStrCompareNoCase(100, "TOPS"), -1);
    EXPECT_EQ(ResStrPrefixCompareNoCase(100, "toplayer"), 0);
    EXPECT_NE(ResStrPrefixCompareNoCase(100, "to"), 0);
    EXPECT_EQ(ResStrCompareNoCaseN(100, "TOxx", 2), 0);
    // Only 254 characters of a resource string take part.
    EXPECT_EQ(ResStrLength(101), 254);
    char buffer[16] = "Layer ";
    EXPECT_STREQ(ResStrAppend(buffer, 100), "Layer Top");
    EXPECT_STREQ(ResStrAppendN(buffer, 100, 1), "Layer TopT");
    char* copy = ResStrDup(100);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "Top");
    std::free(copy);
}

TEST(MorvelLibNames, MissingResourceStringsAreReportedExceptForDup) {
    test::ScopedResourceStrings res{};
    EXPECT_EQ(ResStrDup(5), nullptr);
    test::AssertRecorder rec;
    EXPECT_EQ(ResStrCompare(5, ""), 0);  // goes on with an empty text
    EXPECT_EQ(ResStrLength(5), 0);
    EXPECT_EQ(rec.Count(), 2u);
    EXPECT_TRUE(rec.Raised("cmn/MorvelLib"));
}

TEST(MorvelLibNames, NameRulesByKind) {
    const std::string letters24(24, 'A');
    struct Case {
        int32_t kind;
        std::string name;
        bool valid;
    };
    const Case cases[] = {
        {0, "", true},
        {0, "U12", true},
        {0, letters24 + "BC", false},
        {0, letters24 + "12345", true},
        {0, letters24 + "12345X", true},  // position 30 is free
        {0, letters24 + "123456X", false},
        {0, "R1-2", false},
        {0, "U:1", false},
        {0, "U\xB5", false},
        {1, "", false},
        {1, "a-b", true},
        {1, "a b", false},
        {2, "a b", true},
        {2, "a\tb", false},
        {3, "a b\t", true},
        {3, "", false},
        {4, "VCC", true},
        {4, "NET 1", false},
        {4, "N\x82\xA0", false},
        {4, "N\xB5", true},  // a single-byte character above 0x7F
        {5, "A-B", false},
        {5, "A_B", true},
        {6, "A-B", true},
        {6, "A\xB5", false},
        {7, std::string(20, 'a'), true},
        {7, std::string(21, 'a'), false},
        {7, "a[1]", false},
        {11, "Layer(1)", false},
        {11, std::string(30, 'L').append("(x)"), true},  // cut to 30 first
        {11, "", false},
        {12, "", true},
        {12, "A1", true},
        {12, "A(1)", false},
        {13, std::string(30, 'g'), true},
        {13, std::string(31, 'g'), false},
        {13, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidName(c.kind, c.name.c_str()), c.valid)
            << "kind " << c.kind << " '" << c.name << "'";
    }
}

TEST(MorvelLibNames, RoomNamesAskTheRoomManager) {
    SetRoomNameClassifier([](const char* name) -> int32_t {
        return std::strcmp(name, "taken") == 0 ? 4 : (std::strlen(name) > 20 ? 1 : 3);
    });
    EXPECT_TRUE(IsValidName(kNameRoom, "free"));
    EXPECT_TRUE(IsValidName(kNameRoom, "taken"));
    EXPECT_FALSE(IsValidName(kNameRoom, "a-name-longer-than-twenty"));
    SetRoomNameClassifier(nullptr);
    test::AssertRecorder rec;
    EXPECT_FALSE(IsValidName(kNameRoom, "free"));
    EXPECT_TRUE(IsValidName(14, "x"));
    EXPECT_FALSE(IsValidName(0, nullptr));
    EXPECT_EQ(rec.Count(), 3u);
}

TEST(MorvelLibNames, Escaping) {
    char buffer[32];
    EXPECT_STREQ(EscapeString("plain", buffer, sizeof(buffer)), "plain");
    EXPECT_STREQ(EscapeString("a\"b\\c\td\ne\rf\fg", buffer, sizeof(buffer)),
                 "a\\\"b\\\\c\\td\\ne\\rf\\fg");
    EXPECT_STREQ(EscapeString("plain", buffer, 3), "pl");
    EXPECT_EQ(EscapeCString("say \"hi\""), "say \\\"hi\\\"");
    test::AssertRecorder rec;
    EXPECT_STREQ(EscapeString("a\tb", buffer, 4), "a\\t");
    EXPECT_EQ(rec.Count(), 1u);
    EXPECT_EQ(EscapeString(nullptr, buffer, 4), nullptr);
    EXPECT_EQ(rec.Count(), 2u);
}

TEST(MorvelLibNames, StripsZeros) {
    struct Case {
        const char* text;
        bool leading;
        const char* expected;
    };
    const Case cases[] = {
        {"0.50", true, ".50"}, {"000", true, ""},   {"1.500", false, "1.5"},
        {"2.000", false, "2"}, {"0.0", false, "0"}, {"100", false, "100"},
        {"10.", false, "10"},
    };
    for (const Case& c : cases) {
        char buffer[32];
        std::strcpy(buffer, c.text);
        const int32_t length = c.leading ? StripLeadingZeros(buffer) : StripTrailingZeros(buffer);
        EXPECT_STREQ(buffer, c.expected) << c.text;
        EXPECT_EQ(length, static_cast<int32_t>(std::strlen(c.expected))) << c.text;
    }
}

TEST(MorvelLibNames, LabelsAndIndices) {
    struct Case {
        const char* label;
        int32_t index;
    };
    const Case cases[] = {
        {"a", 1},   {"Z", 26},       {"AA", 27}, {"ZZZ", 18278},           {"ABCD", INT_MAX},
        {"12", 12}, {"1A", INT_MIN}, {"", 0},    {"99999999999", INT_MAX}, {"A\x82\xA0", INT_MIN}};
    for (const Case& c : cases) {
        char buffer[32];
        std::strcpy(buffer, c.label);
        EXPECT_EQ(LabelToIndex(buffer), c.index) << c.label;
    }
    char label[] = "ab";
    LabelToIndex(label);
    EXPECT_STREQ(label, "AB");

    const std::pair<int32_t, const char*> letters[] = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {702, "ZZ"}, {703, "AAA"}, {18278, "ZZZ"}, {0, ""}};
    for (const auto& [index, expected] : letters) {
        char buffer[8] = "junk";
        IndexToLabel(index, true, buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, expected) << index;
    }
    char buffer[8];
    IndexToLabel(123, false, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "123");
    IndexToLabel(INT_MAX, false, buffer, 5);  // cut, not overrun
    EXPECT_STREQ(buffer, "2147");
    test::AssertRecorder rec;
    IndexToLabel(1, true, buffer, 4);
    EXPECT_EQ(rec.Count(), 1u);
}

TEST(MorvelLibNames, SplitsAndCountsDesignators) {
    std::string prefix, number, suffix;
    SplitDesignator("U12", prefix, number, suffix);
    EXPECT_EQ(prefix, "U");
    EXPECT_EQ(number, "12");
    EXPECT_EQ(suffix, "");

    prefix = number = suffix = "";
    SplitDesignator("U12:A", prefix, number, suffix);
    EXPECT_EQ(prefix, "U12:");
    EXPECT_EQ(number, "");
    EXPECT_EQ(suffix, "A");

    prefix = number = suffix = "keep";
    SplitDesignator("R", prefix, number, suffix);
    EXPECT_EQ(prefix, "R");
    EXPECT_EQ(number, "keep");
    SplitDesignator("42", prefix, number, suffix);
    EXPECT_EQ(prefix, "R");
    EXPECT_EQ(number, "42");
    SplitDesignator("C1:", prefix, number, suffix);  // trailing colon does not split
    EXPECT_EQ(prefix, "C1:");
    EXPECT_EQ(suffix, "keep");

    for (const auto& [from, to] :
         {std::pair{"", "1"}, std::pair{"099", "100"}, std::pair{"999", "1000"},
          std::pair{"9", "10"}, std::pair{"199", "200"}}) {
        std::string digits = from;
        IncrementDigits(digits);
        EXPECT_EQ(digits, to) << from;
    }
    char c = 'Z';
    EXPECT_TRUE(IncrementChar(c));
    EXPECT_EQ(c, 'A');
    c = 'y';
    EXPECT_FALSE(IncrementChar(c));
    EXPECT_EQ(c, 'z');
    c = '#';
    EXPECT_FALSE(IncrementChar(c));
    EXPECT_EQ(c, 'a');

    test::AssertRecorder rec;
    std::string bad = "1x";
    IncrementDigits(bad);
    EXPECT_TRUE(rec.Raised("cmn/MorvelLib"));
}

TEST(MorvelLibNames, TildeSegments) {
    const char* text = "AB~CD~EF";
    char buffer[16];
    bool marked = true;
    const struct {
        const char* segment;
        bool marked;
    } expected[] = {{"AB", false}, {"CD", true}, {"EF", false}};
    for (const auto& e : expected) {
        text = NextTildeSegment(text, buffer, sizeof(buffer), &marked);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(buffer, e.segment);
        EXPECT_EQ(marked, e.marked);
    }
    EXPECT_EQ(NextTildeSegment(text, buffer, sizeof(buffer), &marked), nullptr);

    EXPECT_NE(NextTildeSegment("A~~B", buffer, sizeof(buffer), &marked), nullptr);
    EXPECT_STREQ(buffer, "A~B");
    // A segment never overruns the buffer, even when the text fills it exactly.
    char exact[4];
    const char* rest = NextTildeSegment("WXYZ", exact, sizeof(exact), &marked);
    EXPECT_STREQ(exact, "WXY");
    EXPECT_STREQ(rest, "Z");

    test::AssertRecorder rec;
    EXPECT_EQ(NextTildeSegment("ABCDEF", buffer, 3, &marked), nullptr);
    EXPECT_EQ(rec.Count(), 1u);
}

TEST(MorvelLibNames, IdentifiersAndMathErrors) {
    std::string text = "a b$c-d_e.f\xB5";
    EXPECT_STREQ(MakeIdentifier(text), "a_b$c-d_e_f_");

    MathErrorRecord atan2Zero{kMathDomain, "atan2", 0.0, 0.0, 99.0};
    {
        // A main frame made by an earlier test installs the program's callback; taking it
        // away is reported.
        test::AssertRecorder removed;
        SetMathErrorCallback(nullptr);
    }
    EXPECT_EQ(MathErrorHandler(&atan2Zero), 0);
    SetMathErrorCallback(&Atan2DomainCallback);
    EXPECT_EQ(MathErrorHandler(&atan2Zero), 1);
    EXPECT_EQ(atan2Zero.retval, 0.0);
    MathErrorRecord other{kMathDomain, "sqrt", -1.0, 0.0, 99.0};
    EXPECT_EQ(MathErrorHandler(&other), 0);
    EXPECT_EQ(other.retval, 99.0);
}
