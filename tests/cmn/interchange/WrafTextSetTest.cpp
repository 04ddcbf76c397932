// The set of texts an import keeps to write each message once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/interchange/WrafLog.h"

namespace {

using namespace std::string_literals;

TEST(WrafTextSet, EachTextIsNewOnceAndThenGivesBackTheKeptText) {
    // Message calls are spelt out with binary numbers: texts that differ only after a zero
    // byte, or only in length, are different texts.
    const std::vector<std::string> texts = {
        ""s, "a"s, "\0"s, "\0\0"s, "x\0a"s, "x\0b"s, "x\0"s, "x"s, std::string(300, 'm'),
    };
    WrafTextSet set;
    for (const std::string& text : texts) {
        const auto [kept, isNew] = set.insert(text);
        EXPECT_TRUE(isNew) << testing::PrintToString(text);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(*kept, text);
    }
    for (const std::string& text : texts) {
        std::string moved = text;
        const auto [kept, isNew] = set.insert(std::move(moved));
        EXPECT_FALSE(isNew) << testing::PrintToString(text);
        EXPECT_EQ(*kept, text);
    }
    EXPECT_EQ(set.size(), texts.size());
}

TEST(WrafTextSet, TextsStayFoundAsTheTableGrows) {
    WrafTextSet set;
    for (int i = 0; i < 5000; ++i) {
        ASSERT_TRUE(set.insert("Component DEF" + std::to_string(i)).second) << i;
        // One asked again at every size the table passes through.
        ASSERT_FALSE(set.insert("Component DEF" + std::to_string(i / 2)).second) << i;
    }
    for (int i = 0; i < 5000; ++i) {
        ASSERT_FALSE(set.insert("Component DEF" + std::to_string(i)).second) << i;
    }
    EXPECT_TRUE(set.insert("Component DEF5000").second);
    EXPECT_EQ(set.size(), 5001u);
}

}  // namespace
