// The import's error log: lines past the width break between words, a word longer than a line
// fills lines of its own, and the text's own line ends are kept.
#include "etc/ascii/FileReportWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Written(const std::string& text, int32_t width) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("report-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(std::hash<std::string>{}(text)) + ".ERR");
    std::filesystem::remove(path);
    {
        FileReportWriter writer;
        writer.SetLineWidth(width);
        EXPECT_TRUE(writer.Create(path.c_str(), "log"));
        // Written in two pieces, as a line and its end come from separate writes.
        EXPECT_TRUE(writer.WriteText(text.substr(0, text.size() / 2).c_str()));
        EXPECT_TRUE(writer.WriteText(text.substr(text.size() / 2).c_str()));
        EXPECT_TRUE(writer.Close(false));
    }
    std::ifstream in(path, std::ios::binary);
    const std::string out{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(path);
    return out;
}

TEST(FileReportWriter, LinesBreakBetweenWordsNeverInsideOne) {
    const struct {
        const char* text;
        int32_t width;
        const char* expected;
    } cases[] = {
        {"Error, line 693: The file holds a board design; the schematic viewer does not open it.\n",
         80,
         "Error, line 693: The file holds a board design; the schematic viewer does not\n"
         "open it.\n"},
        {"short line\nnext\n", 80, "short line\nnext\n"},
        {"abcdefghij klm\n", 4, "abcd\nefgh\nij\nklm\n"},
        {"one two three", 7, "one two\nthree"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Written(c.text, c.width), c.expected) << c.text;
    }
}

}  // namespace
