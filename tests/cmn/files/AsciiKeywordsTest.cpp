#include "cmn/files/AsciiKeywords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(AsciiKeywordsTest, ListsAreSortedAndShaped) {
    for (int32_t i = 0; i < kTextOpenerCount; ++i) {
        EXPECT_EQ(TextOpeners[i][0], '(') << TextOpeners[i];
        if (i > 0) {
            EXPECT_LT(std::strcmp(TextOpeners[i - 1], TextOpeners[i]), 0) << TextOpeners[i];
        }
    }
    for (int32_t i = 0; i < kTextBareWordCount; ++i) {
        EXPECT_NE(TextBareWords[i][0], '(') << TextBareWords[i];
        if (i > 0) {
            EXPECT_LT(std::strcmp(TextBareWords[i - 1], TextBareWords[i]), 0) << TextBareWords[i];
        }
    }
}

TEST(AsciiKeywordsTest, LookupIgnoresCaseButNotTheParenthesis) {
    EXPECT_TRUE(IsTextKeyword("(PAD"));
    EXPECT_TRUE(IsTextKeyword("(pad"));
    EXPECT_TRUE(IsTextKeyword("Ombrix_Ascii"));
    EXPECT_FALSE(IsTextKeyword("PCBDESIGN"));
    EXPECT_FALSE(IsTextKeyword("(TRUE"));
    EXPECT_FALSE(IsTextKeyword(""));
    EXPECT_FALSE(IsTextKeyword(nullptr));
}

// What a writer spells, the reader must know: each writer keyword, without its trailing blank,
// is a reserved word, and the ids are in order for the lookup.
TEST(AsciiKeywordsTest, EveryWriterKeywordIsAReservedWord) {
    for (int32_t i = 0; i < AsciiKeywordCount; ++i) {
        const AsciiKeyword& k = AsciiKeywordTable[i];
        std::string word(k.text);
        if (word[0] == ')' || word == "\n") {
            // The layout of blocks: closers (with or without their line end) and a line end.
            EXPECT_TRUE(word == ")\n" || word == ")" || word == "\n") << k.id;
            continue;
        }
        const bool opener = word[0] == '(';
        if (opener && word.back() == ' ') {
            word.pop_back();
        }
        EXPECT_TRUE(IsTextKeyword(word.c_str())) << k.id << " " << k.text;
        EXPECT_EQ(word.find(' '), std::string::npos) << k.id;
        if (i > 0) {
            EXPECT_LT(AsciiKeywordTable[i - 1].id, k.id);
        }
        EXPECT_EQ(GetAsciiKeyword(k.id), k.text);
    }
    EXPECT_EQ(GetAsciiKeyword(0), nullptr);
    EXPECT_EQ(GetAsciiKeyword(10184), nullptr);
    EXPECT_STREQ(GetAsciiKeyword(10182), "(LINE ");
}

}  // namespace
