// Tables of text design files imported into a fresh board each: the body after the file
// header, the log lines it must give and the checks of the board it leaves.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/Pcb/ascii/AsciiFixture.h"

namespace asciitest {

template <class Board>
struct TextCase {
    const char* what;
    std::string body;
    // Fragments of log lines, in any order; an empty list means a clean import.
    std::vector<std::string> messages;
    std::function<void(Board&)> check;
    // Whether the parse ends in failure, where the case says.
    std::optional<bool> fails = std::nullopt;
};

template <class Board>
void RunTextCases(const std::vector<TextCase<Board>>& cases) {
    for (const TextCase<Board>& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        std::string text;
        int32_t errorCount = 0;
        int32_t warningCount = 0;
        const std::string file = std::string(kHeader) + c.body;
        const int32_t result = ParseTextDesignFromMemory(
            file.data(), file.size(), std::make_unique<StringLog>(&text), &errorCount,
            &warningCount);
        if (c.messages.empty()) {
            // Accepted without a message: nothing failed, silently or not.
            EXPECT_EQ(result, 0) << text;
            EXPECT_EQ(errorCount + warningCount, 0) << text;
        } else {
            // A failed parse has always logged why.
            EXPECT_TRUE(result == 0 || errorCount > 0) << text;
        }
        if (c.fails.has_value()) {
            EXPECT_EQ(result != 0, *c.fails) << text;
        }
        for (const std::string& m : c.messages) {
            EXPECT_NE(text.find(m), std::string::npos) << m << "\n" << text;
        }
        if (c.check) {
            c.check(board);
        }
    }
}

// Imports a whole file that must come in without an error or a warning.
inline void ImportCleanly(const std::string& text) {
    std::string log;
    int32_t errors = 0;
    int32_t warnings = 0;
    EXPECT_EQ(ParseTextDesignFromMemory(text.data(), text.size(),
                                        std::make_unique<StringLog>(&log), &errors, &warnings),
              0)
        << log;
    EXPECT_EQ(errors + warnings, 0) << log;
}

}  // namespace asciitest
