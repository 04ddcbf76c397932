// The text tokenizer: line splitting (blanks, comments, quotes over lines, backslashes),
// keyword lookup with punctuation keywords, number reads that leave the rest pending, and
// texts cut to the caller's buffer.
#include "cmn/files/FileTok.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "tests/support/ScopedResourceStrings.h"

namespace {

// Feeds short texts to FileTok through a temporary file and checks which words, numbers and
// keyword ids come back. The fixture's Open writes a text and hands the rewound file to the
// tokenizer with a shared keyword table, and Word then takes the next plain token. One tokenizer
// serves a whole test, so its line count carries over from one Open to the next. Several checks
// rest on one rule: a read that fails leaves its token pending for the next read.
struct MemoryFile {
    explicit MemoryFile(const std::string& text) : file(std::tmpfile()) {
        std::fputs(text.c_str(), file);
        // Writing leaves the position at the end of the text, so without the rewind the tokenizer
        // would start at the end of the file.
        std::rewind(file);
    }
    ~MemoryFile() { std::fclose(file); }
    std::FILE* file;
};

// A keyword's id is its index here, "{" 0 up to "END" 3, so reordering the entries changes the ids
// the tests expect. The null pointer ends the list.
const char* const kWords[] = {"{", "}", "Begin", "END", nullptr};

class FileTokTest : public testing::Test {
protected:
    void Open(const std::string& text, char comment = '%', const char* delimiters = nullptr,
              const char* skip = nullptr) {
        file = std::make_unique<MemoryFile>(text);
        ASSERT_TRUE(tok.OpenWithKeywords(file->file, kWords, comment, delimiters, skip, '"', 80));
    }
    std::string Word() {
        char buffer[80];
        // The marker keeps a failed read apart from a successful read of an empty token, which
        // gives "".
        return tok.ReadText(buffer, sizeof buffer, nullptr) ? std::string(buffer) : "<none>";
    }

    // Declared before the tokenizer and so destroyed after it: the stream stays open for as long
    // as the tokenizer exists.
    std::unique_ptr<MemoryFile> file;
    FileTok tok;
};

TEST_F(FileTokTest, BlankAndCommentLinesYieldNothingAndAWordGluedToTheCommentIsLost) {
    Open("   \n% only a comment\n");
    EXPECT_TRUE(tok.AtEnd());

    Open("word% gone\nnext %kept before\n");
    // "word" touches the comment sign and is dropped with it, while the blank after "next" has
    // already ended that token.
    EXPECT_EQ(Word(), "next");
    EXPECT_TRUE(tok.AtEnd());
    EXPECT_EQ(tok.GetLineNumber(), 4);  // the count goes on over a new open
}

TEST_F(FileTokTest, QuotedTextsKeepBlanksRunOverLinesAndKeepTheirBackslashes) {
    Open("\"one two\" \"a\\\"b\" \"first\nsecond\" tail\n");
    char buffer[80];
    ASSERT_TRUE(tok.ReadQuoted(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "one two");
    ASSERT_TRUE(tok.ReadQuoted(buffer, sizeof buffer));
    // The text holds a, backslash, quote, b: the backslash stops the quote from ending the text
    // but is itself kept.
    EXPECT_STREQ(buffer, "a\\\"b");
    ASSERT_TRUE(tok.ReadQuoted(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "firstsecond");
    EXPECT_FALSE(tok.ReadQuoted(buffer, sizeof buffer));  // not quoted: stays
    EXPECT_EQ(Word(), "tail");
}

TEST_F(FileTokTest, AQuotedTextThatTheFileEndsInFailsTheRead) {
    Open("\"never closed\n");
    char buffer[80];
    EXPECT_FALSE(tok.ReadQuoted(buffer, sizeof buffer));
}

TEST_F(FileTokTest, KeywordsIgnoreCaseAndSplitOffPunctuation) {
    Open("begin {word 12} End unknown\n");
    int32_t id = -1;
    ASSERT_TRUE(tok.ReadKeyword(id));
    EXPECT_EQ(id, 2);
    ASSERT_TRUE(tok.ReadKeyword(id));
    EXPECT_EQ(id, 0);  // "{" off "{word"
    // "word" is no keyword, so the lookup fails and leaves it for ReadWord below.
    EXPECT_FALSE(tok.ReadKeyword(id));
    char buffer[80];
    ASSERT_TRUE(tok.ReadWord(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "word");
    int32_t number = 0;
    ASSERT_TRUE(tok.ReadInt(number));
    EXPECT_EQ(number, 12);
    ASSERT_TRUE(tok.ReadKeyword(id));
    EXPECT_EQ(id, 1);  // the "}" left of "12}"
    ASSERT_TRUE(tok.ReadKeyword(id));
    EXPECT_EQ(id, 3);
    id = -1;
    EXPECT_FALSE(tok.ReadKeyword(id));
    EXPECT_EQ(id, -1);
    EXPECT_EQ(Word(), "unknown");
}

TEST_F(FileTokTest, NumbersTakeTheirLeadingRunAndLeaveTheRestOrEverythingPending) {
    struct Case {
        const char* text;
        bool real;
        bool ok;
        double value;
        const char* rest;
    };
    // The value column is compared only when the read succeeds, so the 0 in the failing rows is a
    // filler. The last row shows clamping to the int32_t maximum with the surplus digits consumed,
    // not left pending.
    const Case cases[] = {
        {"12abc", false, true, 12, "abc"},   {"abc", false, false, 0, "abc"},
        {"-", false, false, 0, "-"},         {"1.5e3}", true, true, 1500, "}"},
        {"+7", false, true, 7, "<none>"},    {"99999999999", false, true, 2147483647, "<none>"},
    };
    for (const Case& c : cases) {
        Open(std::string(c.text) + "\n");
        double got = 0;
        bool ok = false;
        if (c.real) {
            ok = tok.ReadDouble(got);
        } else {
            int32_t value = 0;
            ok = tok.ReadInt(value);
            got = value;
        }
        EXPECT_EQ(ok, c.ok) << c.text;
        if (ok) {
            EXPECT_EQ(got, c.value) << c.text;
        }
        EXPECT_EQ(Word(), c.rest) << c.text;
    }
}

TEST_F(FileTokTest, TwoDelimitersMakeAnEmptyTokenAndLongTextsAreCut) {
    Open("a,,b\n", '%', ",\n", " ");
    EXPECT_EQ(Word(), "a");
    EXPECT_EQ(Word(), "");
    // Room for two characters and the terminator: "b" fits whole, "abcdefgh" comes back as "ab".
    char small[3];
    ASSERT_TRUE(tok.ReadText(small, sizeof small, nullptr));
    EXPECT_STREQ(small, "b");

    Open("abcdefgh\n");
    ASSERT_TRUE(tok.ReadText(small, sizeof small, nullptr));
    EXPECT_STREQ(small, "ab");
}

TEST_F(FileTokTest, ResourceKeywordsComeFromTheModuleAndAMissingOneFailsTheOpen) {
    test::ScopedResourceStrings strings{{100, "Alpha"}, {101, "beta"}};
    MemoryFile text("BETA alpha\n");
    // The list ends at 0, and ReadKeyword reports the resource number itself, not an index as with
    // kWords.
    const uint32_t ids[] = {100, 101, 0};
    ASSERT_TRUE(tok.OpenWithResourceKeywords(text.file, ids, '\'', nullptr, nullptr, '"', 80));
    int32_t id = 0;
    ASSERT_TRUE(tok.ReadKeyword(id));
    EXPECT_EQ(id, 101);
    ASSERT_TRUE(tok.ReadKeyword(id));
    EXPECT_EQ(id, 100);

    const uint32_t missing[] = {100, 102, 0};
    EXPECT_FALSE(tok.OpenWithResourceKeywords(text.file, missing, '\'', nullptr, nullptr, '"', 80));
    EXPECT_TRUE(tok.AtEnd());
}

}  // namespace
