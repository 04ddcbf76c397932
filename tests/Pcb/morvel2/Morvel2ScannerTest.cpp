// The older text board scanner: tokens and their values by longest match, keywords of any case
// before identifiers, line ends and comments, strings and their escapes, the line of each
// token, and the 100-character limit of one token.
#include "Pcb/morvel2/Morvel2Lex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Pcb/morvel2/Morvel2Fixture.h"

namespace {

struct Token {
    int32_t token;
    std::string value;  // identifiers and strings as text, integers in decimal
    int32_t line = 0;
    bool operator==(const Token& o) const { return token == o.token && value == o.value; }
};

std::ostream& operator<<(std::ostream& out, const Token& t) {
    return out << t.token << "(" << t.value << ")@" << t.line;
}

constexpr int32_t kInt = kMorvel2Integer;
constexpr int32_t kId = kMorvel2Identifier;
constexpr int32_t kStr = kMorvel2String;
constexpr int32_t kEol = kMorvel2EndOfLine;

class ScannerTest : public testing::Test {
protected:
    // Every token to the end of the input (or the limit), with the characters no rule took.
    std::vector<Token> Scan(const std::string& text) {
        morvel2test::WriteFile(path_.str(), text);
        Morvel2Scanner scanner;
        stray.clear();
        strayRuns = 0;
        scanner.onStrayCharacter = [this](char c, int64_t count) {
            stray.append(static_cast<size_t>(count), c);
            ++strayRuns;
        };
        EXPECT_TRUE(scanner.Open(path_.c_str()));
        std::vector<Token> tokens;
        for (;;) {
            Morvel2Value value{};
            const int32_t token = scanner.Next(value);
            Token t{token, "", scanner.LineNumber()};
            if (token == kId || token == kStr) {
                t.value = *value.text;
                delete value.text;
            } else if (token == kInt) {
                t.value = std::to_string(value.number);
            }
            if (token == kMorvel2EndOfInput || token == kMorvel2Overflow) {
                tokens.push_back(t);
                return tokens;
            }
            tokens.push_back(t);
        }
    }
    std::string stray;
    // How many times the characters of `stray` were told.
    int32_t strayRuns = 0;

private:
    test::TempPath path_{".brd"};
};

TEST_F(ScannerTest, TokensAreTheLongestMatchOfTheFirstRule) {
    struct Case {
        std::string text;
        std::vector<Token> tokens;
        std::string stray = {};
    };
    const Token end{kMorvel2EndOfInput, ""};
    for (const Case& c : std::vector<Case>{
             {"Version 1 3 a\n",
              {{259, ""}, {kInt, "1"}, {kInt, "3"}, {kId, "a"}, {kEol, ""}, end}},
             // Keywords in any case; a longer word is an identifier.
             {"NETFILE NETX net np Pad",
              {{260, ""}, {kId, "NETX"}, {266, ""}, {274, ""}, {267, ""}, end}},
             {"x_y", {{kId, "x"}, {kId, "y"}, end}, "_"},
             {"3A -12 1.5",
              {{kInt, "3"}, {kId, "A"}, {kInt, "-12"}, {kInt, "1"}, {46, ""}, {kInt, "5"}, end}},
             {"- 7,=", {{kInt, "7"}, {44, ""}, {61, ""}, end}, "-"},
             // A value beyond 32 bits keeps its size, for the range checks to refuse.
             {"4294967298", {{kInt, "4294967298"}, end}},
             {"\"a\\\"b\"", {{kStr, "a\"b"}, end}},
             {"\"a\\\\\" x", {{kStr, "a\\"}, {kId, "x"}, end}},
             // A backslash-quote pair that no quote follows ends the string at its quote.
             {"\"p\\\" q\n", {{kStr, "p\""}, {kId, "q"}, {kEol, ""}, end}},
             {"\"open", {{kId, "open"}, end}, "\""},
             // A comment takes the blank lines around it; one without a line end is no comment.
             {"A\n\n;c\n\nB", {{kId, "A"}, {kEol, ""}, {kId, "B"}, end}},
             {"A ; note\nB\n\nC",
              {{kId, "A"}, {kEol, ""}, {kId, "B"}, {kEol, ""}, {kEol, ""}, {kId, "C"}, end}},
             {"A\n;c", {{kId, "A"}, {kEol, ""}, {kId, "c"}, end}, ";"},
             {"PAD", {{267, ""}, end}},
         }) {
        EXPECT_EQ(Scan(c.text), c.tokens) << c.text;
        EXPECT_EQ(stray, c.stray) << c.text;
    }
}

TEST_F(ScannerTest, ARunOfOneStrayCharacterIsToldOnce) {
    const std::string zeros(1097, '\0');
    EXPECT_EQ(Scan("A" + zeros + "B __ \"\"\"\n"),
              (std::vector<Token>{{kId, "A"}, {kId, "B"}, {kStr, ""}, {kEol, ""},
                                  {kMorvel2EndOfInput, ""}}));
    // The zeros, the two underscores; each quote that opens no string goes alone.
    EXPECT_EQ(stray, zeros + "__\"");
    EXPECT_EQ(strayRuns, 3);
}

TEST_F(ScannerTest, EachTokenHasTheLineItStartsOn) {
    const std::vector<Token> tokens = Scan("A\n\"two\nlines\" B\n\n;c\n\nC\n");
    ASSERT_EQ(tokens.size(), 8u);
    const int32_t lines[] = {1, 1, 2, 3, 3, 7, 7, 8};
    for (size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].line, lines[i]) << tokens[i];
    }
}

TEST_F(ScannerTest, ATokenOfTheLimitStopsTheScan) {
    // 99 newlines and a letter: every newline its own token; 100 newlines could still grow.
    std::vector<Token> tokens = Scan(std::string(99, '\n').append("a"));
    ASSERT_EQ(tokens.size(), 101u);
    EXPECT_EQ(tokens[98], (Token{kEol, ""}));
    EXPECT_EQ(tokens[99], (Token{kId, "a"}));
    EXPECT_EQ(Scan(std::string(100, '\n').append("a")).front().token, kMorvel2Overflow);
    struct Case {
        std::string text;
        bool overflows;
    };
    const std::string quoted98 = "\"" + std::string(98, 's') + "\"";
    for (const Case& c : std::vector<Case>{
             {std::string(99, 'w'), false},
             // The limit comes before the end of the input.
             {std::string(100, 'w'), true},
             {std::string(99, '7'), false},
             {std::string(100, '7'), true},
             {"x" + std::string(99, ' ') + "y", false},
             {"x" + std::string(100, ' ') + "y", true},
             // A string of 100 characters with its quotes cannot grow past its closing quote.
             {quoted98, false},
             {"\"" + std::string(99, 's') + "\"", true},
             {";" + std::string(97, 'c') + "\nx", false},
             {";" + std::string(98, 'c') + "\nx", true},
         }) {
        tokens = Scan(c.text);
        const bool overflowed = !tokens.empty() && (tokens.back().token == kMorvel2Overflow);
        EXPECT_EQ(overflowed, c.overflows)
            << c.text.size() << " characters: " << c.text.substr(0, 3);
    }
}

}  // namespace
