// The scanner: which token each lexical form gives (longest match, ties to the earlier rule),
// string escapes and limits, the token limit, line counting over LF, CR LF and strings, and
// the cancel token at a line end.
#include "etc/ascii/AsciiScan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/Pcb/ascii/AsciiFixture.h"

namespace {

using namespace std::string_literals;
using asciitest::AsciiTest;
using asciitest::Keyword;
using asciitest::Token;

// A token as a short text: its kind and value.
std::string Describe(const Token& t) {
    // The value is printed with its kind as a prefix, so a table entry tells 5 read as an integer
    // (i5.000000) from 5 read as a real (r5.000000). Integers are held in the same double as
    // reals, which is why a minus zero shows as i-0.000000.
    switch (t.token) {
        case kTokenEnd:
            return "end";
        case kTokenCancel:
            return "cancel";
        case kTokenOverflow:
            return "overflow";
        case kTokenUnknown:
            return "?";
        case kTokenString:
            return "\"" + t.text + "\"";
        case kTokenReal:
            return "r" + std::to_string(t.real);
        case kTokenInteger:
            return "i" + std::to_string(t.real);
        case kTokenHex:
            return "x" + std::to_string(t.word);
        case kTokenClose:
            return ")";
        default:
            return "k" + std::to_string(t.token);
    }
}

class AsciiScanTest : public AsciiTest {
protected:
    // Scan returns the closing token too, so each expected text finishes with "end" when the input
    // was read to its end.
    std::string Tokens(std::string_view text) {
        std::string out;
        for (const Token& t : Scan(text)) {
            out += (out.empty() ? "" : " ") + Describe(t);
        }
        return out;
    }
    // Looks the keyword's number up, so the expected texts do not depend on how the keywords are
    // numbered.
    static std::string K(const char* keyword) { return "k" + std::to_string(Keyword(keyword)); }
};

TEST_F(AsciiScanTest, EachLexicalFormGivesItsToken) {
    struct Case {
        std::string input;
        std::string tokens;
    };
    // Where the longer form fails, the scanner falls back to the longest one that did match and
    // starts again behind it: "1E" is the integer 1 and an unknown E, while "1E+" is a whole real.
    // A leading point needs a sign, so "-.5" is one real but ".5" is an unknown point and the
    // integer 5. In "0x)" no hex digit follows, which leaves 0 and then the keyword X.
    const Case cases[] = {
        {"(pad", K("(PAD") + " end"},
        {"(PAD", K("(PAD") + " end"},
        {"( PAD", "? ? end"},
        {"(Pad1", "? end"},
        {"TRUE false", K("TRUE") + " " + K("FALSE") + " end"},
        {"(TRUE PCBDESIGN", "? ? end"},
        {"&x_1", "? end"},
        {"-.5 5. 1E+ -.", "r-0.500000 r5.000000 r1.000000 r0.000000 end"},
        {"1E", "i1.000000 ? end"},
        {"1.5E3 1.5E", "r1500.000000 r1.500000 ? end"},
        {".5", "? i5.000000 end"},
        {"- -12 3 -4", "i0.000000 i-12.000000 i3.000000 i-4.000000 end"},
        {"0xff 0x1F", "x255 x31 end"},
        {"0X1F", "i0.000000 ? end"},
        {"-0x1F", "i-0.000000 ? end"},
        {"0x)", "i0.000000 " + K("X") + " ) end"},
        {"\r)", "? ) end"},
        {"\0)"s, ") end"},
        {"\x80\xff", "? ? end"},
        {"q ;c", "? ? ? end"},
        {";c\n)", ") end"},
        {"\"a\\\"b\" \"a\\qb\" \"\\\\\\n\\t\\f\\r\"", "\"a\"b\" \"aqb\" \"\\\n\t\f\r\" end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tokens(c.input), c.tokens) << c.input;
    }
    EXPECT_EQ(warnings, 0);
}

// Every number's value is the nearest double to its text, the C library's, to the last bit:
// short ones with a point, the longest that fit in a double's digits, and longer ones.
TEST_F(AsciiScanTest, NumbersAreTheNearestDoubleToTheirText) {
    // The lengths lie around fifteen digits, which a double holds exactly. 9007199254740993 is
    // 2^53 + 1, halfway between two doubles, so a digit lost or rounded twice would show there.
    const char* numbers[] = {"0",
                             "-0",
                             "-0.0",
                             "7",
                             "-12",
                             "0.1",
                             "-2.675",
                             "3.14159",
                             "0.000000000000001",
                             "1.23456789012345",
                             "123456789012345",
                             "999999999999999",
                             "99999999999999.9",
                             "1234567890123456",
                             "9007199254740993",
                             "0.1000000000000000055511151231257827",
                             "5.",
                             "-.5",
                             "2.5e-3"};
    for (const char* number : numbers) {
        const std::vector<Token> tokens = Scan(number);
        ASSERT_EQ(tokens.size(), 2u) << number;
        const double expected = std::strtod(number, nullptr);
        // The bytes are compared because == would take 0 and -0 as equal, and the sign of "-0"
        // must survive.
        EXPECT_EQ(std::memcmp(&tokens[0].real, &expected, sizeof expected), 0)
            << number << ": " << tokens[0].real;
    }
}

TEST_F(AsciiScanTest, HexNumberBeyondThirtyTwoBitsIsSaturatedWithWarning) {
    // The first number is 2^32, one more than fits; the second is the largest that fits. Both give
    // 4294967295, but only the first warns.
    EXPECT_EQ(Tokens("0x100000000 0xFFFFFFFF"), "x4294967295 x4294967295 end");
    EXPECT_EQ(warnings, 1);
    EXPECT_NE(log.find("line 1"), std::string::npos);
}

TEST_F(AsciiScanTest, QuotedStringsDropLineBreaksAndStopAtNulOrTheLimit) {
    const std::vector<Token> spanning = Scan("\"a\r\nb\nc\" )");
    ASSERT_EQ(spanning.size(), 3u);
    EXPECT_EQ(spanning[0].text, "abc");
    EXPECT_EQ(spanning[1].line, 3);

    EXPECT_EQ(Scan("\"a\0b\")"s)[0].text, "a");
    // A backslash before a Windows line end keeps one line feed.
    EXPECT_EQ(Scan("\"a\\\r\nb\"")[0].text, "a\nb");

    // The string is never closed. Of its 2000 characters 1999 are kept and the last is dropped;
    // scanning then resumes right behind it, so the parenthesis is a token of its own and not part
    // of the text.
    const std::vector<Token> open = Scan("\"" + std::string(2000, 'x') + ")");
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0].text, std::string(1999, 'x'));
    EXPECT_EQ(open[1].token, kTokenClose);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(log, "Error, line 1: A quoted string is longer than 2000 characters; it is cut.\n");

    // 1999 characters with their quote are a whole string.
    EXPECT_EQ(Scan("\"" + std::string(1999, 'y') + "\"")[0].text, std::string(1999, 'y'));
    EXPECT_EQ(errors, 0);

    // The end of the input closes an open string: its text is kept, and one error is reported.
    const std::vector<Token> atEnd = Scan("\"ab");
    ASSERT_EQ(atEnd.size(), 2u);
    EXPECT_EQ(atEnd[0].text, "ab");
    EXPECT_EQ(atEnd[1].token, kTokenEnd);
    EXPECT_EQ(errors, 1);
}

TEST_F(AsciiScanTest, MatchOfTheTokenLimitOverflowsOnce) {
    // Each match is 2100 characters long, counting the opener's parenthesis, the semicolon and the
    // E. Blanks and comments are limited too, although they give no token. The digits with an E
    // reach the limit only because the scanner reads on in search of an exponent.
    for (const std::string& input :
         {std::string(2100, 'A'), "(" + std::string(2099, 'A'), std::string(2100, '7'),
          std::string(2099, '7') + "E", std::string(2100, ' ') + ")",
          ";" + std::string(2099, 'c') + "\n"}) {
        const std::vector<Token> tokens = Scan(input);
        // The overflow takes the place of the end token, so nothing is read after it.
        EXPECT_EQ(tokens.back().token, kTokenOverflow) << input.size();
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(log, "Error, line 1: Token buffer overflow\n");
    }
    // One character less is a token, and the comment below the limit a comment.
    EXPECT_EQ(Scan(std::string(2099, 'A') + " ").front().token, kTokenUnknown);
    // Here the E is character 2099, still below the limit. No exponent follows, so the scanner
    // returns to the 2098 digits and gives them as an integer.
    EXPECT_EQ(Scan(std::string(2098, '7') + "Ex").front().token, kTokenInteger);
    EXPECT_EQ(Scan(";" + std::string(2098, 'c') + "\n)").front().token, kTokenClose);
    EXPECT_EQ(errors, 0);
}

TEST_F(AsciiScanTest, LinesCountLineFeedsAndWindowsLineEndsButNotLoneCarriageReturns) {
    const std::vector<Token> tokens = Scan("(PAD\r\n)\n\n;c\r\n)\r)\0)"s);
    std::vector<int32_t> lines;
    for (const Token& t : tokens) {
        lines.push_back(t.line);
    }
    // "(PAD", ")", ")", the lone CR, ")", ")" after the NUL, the end.
    EXPECT_EQ(lines, (std::vector<int32_t>{1, 2, 5, 5, 5, 5, 5}));
}

TEST_F(AsciiScanTest, LongFileIsReadAcrossBlocks) {
    // Words and Windows line ends fall on every block boundary somewhere.
    std::string text;
    // One round is 18 characters, five tokens and one line end.
    for (int i = 0; i < 60000; ++i) {
        text += "(PT 12 -3.5)\r\n \"s\"";
    }
    const std::string path = ::testing::TempDir() + "scan_blocks.txt";
    {
        // Binary mode keeps CR LF as written on every platform, so the file has exactly the size
        // of the text that the offset is compared with. The block closes the stream, and so
        // flushes it, before the scanner opens the file.
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    // The scanner is called directly here, token by token, so the import state, the log and the
    // keyword table are set up by hand before the input is opened.
    TextImportState& state = TheTextImport();
    state.Reset();
    state.log = std::make_unique<asciitest::StringLog>(&log);
    BuildTextKeywordTable();
    ASSERT_TRUE(OpenTextInput(path.c_str()));
    int32_t count = 0;
    int32_t last = 0;
    for (;;) {
        TextValue value{};
        const int32_t token = LexTextToken(&value);
        // A string token hands its text over to the caller, who must delete it; the parser is not
        // there to do so.
        if (token == kTokenString) {
            delete value.text;
        }
        // A code of zero or less stops the loop, and last then tells the normal end from another
        // stop.
        if (token <= 0) {
            last = token;
            break;
        }
        ++count;
    }
    EXPECT_EQ(last, kTokenEnd);
    EXPECT_EQ(count, 60000 * 5);
    EXPECT_EQ(CurrentTextLine(), 60001);
    // The offset counts bytes of the file, carriage returns included: 60000 * 18 = 1080000.
    EXPECT_EQ(TextInputOffset(), static_cast<int64_t>(text.size()));
    CleanupTextImport();
    std::remove(path.c_str());
}

}  // namespace
