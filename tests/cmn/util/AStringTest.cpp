#include "cmn/util/AString.h"

#include <gtest/gtest.h>

#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

class AStringTest : public ::testing::Test {
protected:
    void TearDown() override { AString::ResetSwitches(); }
};

TEST_F(AStringTest, CaseSwitchRulesEqualityAndOrder) {
    const AString lower = "abc";
    const AString upper = "ABC";
    EXPECT_TRUE(AString::IsCaseSensitive());
    EXPECT_TRUE(lower.GreaterThan(upper));
    EXPECT_TRUE(lower.Differs(upper));
    EXPECT_TRUE(lower.NotEquals("ABC"));
    // Bytes compare unsigned: a high byte sorts after ASCII.
    EXPECT_TRUE(AString("a").LessThan(AString("\xE4")));

    AString::SetCaseSensitive(false);
    EXPECT_TRUE(lower.Compare(upper));
    EXPECT_TRUE(lower.Equals("aBc"));
    EXPECT_FALSE(lower.LessThan(upper));
    EXPECT_TRUE(lower.LessOrEqual(upper));
    EXPECT_TRUE(lower.GreaterOrEqual(upper));
    EXPECT_TRUE(lower == upper);
    // Without case, letters compare in lower case, so "_" sorts before "a" but after "A".
    EXPECT_TRUE(AString("_").LessThan(AString("A")));
}

TEST_F(AStringTest, NaturalOrderSwitchOrdersDigitRunsByValue) {
    const AString r9 = "R9";
    const AString r10 = "R10";
    EXPECT_TRUE(r10.LessThan(r9));
    AString::SetNaturalOrder(true);
    EXPECT_TRUE(r10.GreaterThan(r9));
    EXPECT_TRUE(r9 < r10);
    // Equality stays byte-wise.
    EXPECT_FALSE(AString("a01").Compare(AString("a1")));
    AString::SetCaseSensitive(false);
    EXPECT_TRUE(AString("r10").GreaterThan(r9));
    EXPECT_TRUE(AString("r9").LessOrEqual(r9));
    AString::ResetSwitches();
    EXPECT_TRUE(AString::IsCaseSensitive());
    EXPECT_FALSE(AString::IsNaturalOrder());
}

TEST_F(AStringTest, HashIgnoresCaseAndFollowsTheMixingRule) {
    EXPECT_EQ(AString("Net").Hash(13), AString("NET").Hash(13));
    EXPECT_EQ(AString("").Hash(13), 0u);
    // h = 'a'; h ^= 'b' + h * 256.
    const uint32_t h = 0x61u ^ (0x62u + 0x61u * 256u);
    EXPECT_EQ(AString("AB").Hash(1000003), h % 1000003);
    // Characters above 0x7F count as negative.
    EXPECT_EQ(AString("\xFF").Hash(0xFFFFFFFFu), 0xFFFFFFFFu % 0xFFFFFFFFu);
    EXPECT_EQ(AString("\xFF").Hash(1000), 0xFFFFFFFFu % 1000);
}

TEST_F(AStringTest, MatchWildcard) {
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"abc", "a*c", true},    {"ac", "a*c", true},      {"abd", "a*c", false},
        {"ab", "*b", true},      {"abc", "*b", false},     {"abc", "a?c", true},
        {"ac", "a?c", false},    {"", "**", true},         {"", "?", false},
        {"*", "\\*", true},      {"a", "\\*", false},      {"ab*", "ab\\", false},
        {"ab", "ab\\", true},    {"aXbXc", "a*b*c", true}, {"abcbd", "a*bd", true},
        {"x1y", "x\x01y", true}, {"abc", "abc", true},     {"abc", "ab", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AString(c.text).MatchWildcard(c.pattern), c.match) << c.text << " " << c.pattern;
    }
    EXPECT_FALSE(AString("ABC").MatchWildcard("a*"));
    AString::SetCaseSensitive(false);
    EXPECT_TRUE(AString("ABC").MatchWildcard("a*"));
}

TEST_F(AStringTest, WrapLines) {
    struct Case {
        const char* text;
        int32_t width;
        const char* wrapped;
    };
    const Case cases[] = {
        {"hello world\n", 5, "hello\nworld\n"},  {"helloworld", 5, "hello\nworld\n"},
        {"ab\ncdefghijk", 8, "ab\ncdefghij\nk"}, {"ab", 5, "ab"},
        {"one two three", 8, "one two\nthree"},  {"", 3, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AString(c.text).WrapLines(c.width), c.wrapped) << c.text;
    }
    test::AssertRecorder rec;
    EXPECT_EQ(AString("abc").WrapLines(0), "abc");
    EXPECT_TRUE(rec.Raised("cmn/AString"));
}

TEST_F(AStringTest, LoadResString) {
    test::ScopedResourceStrings res{{5002, "Net"}};
    EXPECT_EQ(AString::LoadResString(5002), "Net");
    test::AssertRecorder rec;
    EXPECT_EQ(AString::LoadResString(5003), "");
    EXPECT_TRUE(rec.Raised("cmn/AString"));
}

}  // namespace
