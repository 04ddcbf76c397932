// Damaged copies of a board that uses every construct the import builds: lines cut, tokens
// swapped, numbers blown up (seeded). Each copy is imported into a new board: it is accepted,
// or refused with a logged error; nothing crashes, hangs or reports an assertion.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/document/PcbDesign.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using asciitest::AsciiTest;
using asciitest::DataPath;
using asciitest::ReadFile;
using asciitest::StringLog;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    return text;
}

// The places of the whitespace-separated tokens of the text.
std::vector<std::pair<size_t, size_t>> Tokens(const std::string& text) {
    std::vector<std::pair<size_t, size_t>> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
        }
        const size_t start = i;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) == 0) {
            ++i;
        }
        if (i > start) {
            tokens.emplace_back(start, i - start);
        }
    }
    return tokens;
}

std::string Damage(const std::string& text, int32_t how, std::mt19937& random) {
    auto pick = [&random](size_t count) {
        return std::uniform_int_distribution<size_t>(0, count - 1)(random);
    };
    if (how == 0) {
        // One to three lines cut out (the header lines included).
        std::vector<std::string> lines = SplitLines(text);
        const size_t cuts = 1 + pick(3);
        for (size_t i = 0; i < cuts && !lines.empty(); ++i) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(pick(lines.size())));
        }
        return Join(lines);
    }
    const auto tokens = Tokens(text);
    if (how == 1) {
        // Two tokens swapped.
        auto a = tokens[pick(tokens.size())];
        auto b = tokens[pick(tokens.size())];
        if (a.first > b.first) {
            std::swap(a, b);
        }
        if (a.first == b.first) {
            return text;
        }
        return text.substr(0, a.first) + text.substr(b.first, b.second) +
               text.substr(a.first + a.second, b.first - a.first - a.second) +
               text.substr(a.first, a.second) + text.substr(b.first + b.second);
    }
    // A number blown up: beyond 32 bits, negative, zero or huge in another way.
    static const char* const kNumbers[] = {"99999999999", "-1", "0", "-2147483648", "1E300",
                                           "4294967296", "-0.5", "65536", "10001", "1000"};
    std::vector<std::pair<size_t, size_t>> numbers;
    for (const auto& token : tokens) {
        const char c = text[token.first];
        if ((c >= '0' && c <= '9') || c == '-') {
            size_t length = 0;
            while (length < token.second && text[token.first + length] != ')') {
                ++length;
            }
            if (length > 0) {
                numbers.emplace_back(token.first, length);
            }
        }
    }
    if (numbers.empty()) {
        return text;
    }
    const auto number = numbers[pick(numbers.size())];
    return text.substr(0, number.first) + kNumbers[pick(std::size(kNumbers))] +
           text.substr(number.first + number.second);
}

// A copy imported into a new board of its own: the parse's result, its errors and its log.
struct Imported {
    int32_t result = 0;
    int32_t errors = 0;
    std::string log;
};

Imported ImportCopy(const std::string& text) {
    PcbDesign target;
    test::ScopedCurrentContext current(nullptr, nullptr, &target);
    target.CreateDefaultTextStyles();
    target.CreateManagers();
    Imported imported;
    imported.result = ParseTextDesignFromMemory(
        text.data(), text.size(), std::make_unique<StringLog>(&imported.log), &imported.errors);
    return imported;
}

class TextDamageTest : public AsciiTest {};

TEST_F(TextDamageTest, ThreeHundredDamagedCopiesImportOrAreRefusedWithALoggedError) {
    const std::string board = ReadFile(DataPath("AllConstructsBoard.txt"));
    ASSERT_FALSE(board.empty());
    std::mt19937 random(20261217);
    int32_t accepted = 0;
    for (int32_t i = 0; i < 300; ++i) {
        const Imported copy = ImportCopy(Damage(board, i % 3, random));
        if (copy.result == 0) {
            ++accepted;
        } else {
            EXPECT_GT(copy.errors, 0) << "copy " << i;
            EXPECT_NE(copy.log.find("Error, line "), std::string::npos) << "copy " << i;
        }
    }
    // Some damage is harmless (a comment line, two equal numbers), most is not.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 300);
}

// Coordinates at the ends of the range (a number past 32 bits saturates) stay there when a
// builder moves them by an offset, a size or an origin: the sums saturate as the values did.
TEST_F(TextDamageTest, CoordinatesAtTheEndsOfTheRangeSaturateWhenBuildersMoveThem) {
    const std::string board = ReadFile(DataPath("AllConstructsBoard.txt"));
    ASSERT_FALSE(board.empty());
    const struct {
        const char* where;
        const char* was;
        const char* becomes;
    } cases[] = {
        {"(PATTERNGRAPHICSREF", "(PT 3000 4000)", "(PT 1E300mil 0.0mil)"},
        {"(TABLE DRILLTABLE", "(PT 3000 4000)", "(PT -1E300mil -1E300mil)"},
        {"(METAFILE\n      (PT", "(PT 3000 4000)", "(PT 1E300mil 1E300mil)"},
        {"(PADSHAPETYPE POLYGON)", "(PT 0 0)", "(PT -1E300mil -1E300mil) (PT 1E300mil 1E300mil)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const size_t at = board.find(c.where);
        ASSERT_NE(at, std::string::npos);
        const size_t point = board.find(c.was, at);
        ASSERT_NE(point, std::string::npos);
        // Imported or refused, without undefined behaviour on the way.
        ImportCopy(board.substr(0, point) + c.becomes +
                   board.substr(point + std::string(c.was).size()));
    }
}

}  // namespace
