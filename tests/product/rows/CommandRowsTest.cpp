// Rows of commands and damaged copies of the bundled designs that once reached an internal
// assertion or a leak, each run through the viewer as it ships, headless, in folders of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ChildProgram.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

// Runs the shipped viewers as child programs on bundled designs, some with bytes overwritten, and
// judges each run by its exit code and error output. Each table row describes one run: Copy puts
// its design into a fresh folder, and the first test turns the other fields into arguments,
// commands and a settings file. The second test takes the two damaged rows by their place at the
// end of the table, so new rows must go in before them.
struct Row {
    const char* what;
    const char* program;
    const char* example;  // in examples/, copied into the run's folder
    std::vector<std::pair<size_t, unsigned char>> bytes;  // offset and value changed in the copy
    std::vector<std::string> arguments;                  // before the file; "--headless" if none
    // One command number to a line. The damaged rows give empty text, because reading or writing
    // the file is what they exercise.
    const char* commands;
    // Null, the default, writes no settings file, so a row may leave this field out.
    const char* settings = nullptr;                      // the program's settings file
};

// Returns the bare file name, not a path: the copy lies in the run folder, and the child is given
// the name relative to it.
std::string Copy(const Row& row, const test::ScopedTempConfig& folders) {
    const std::filesystem::path source =
        std::filesystem::path(ZENTOR_TEST_DATA) / "../../examples" / row.example;
    std::ifstream in(source, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An ASSERT cannot stand in a function that returns a value, so a missing example is reported
    // here and the run goes on with an empty file.
    EXPECT_FALSE(data.empty()) << source;
    for (const auto& [at, value] : row.bytes) {
        // An offset past the end is skipped and does not lengthen the copy, so a shortened example
        // would quietly lose part of its damage.
        if (at < data.size()) {
            data[at] = static_cast<char>(value);
        }
    }
    const std::string name = std::filesystem::path(row.example).filename().string();
    folders.WriteFile("run/" + name, data);
    return name;
}

// Both ends are included: Zeroed(16645, 16648) gives four changes, at 16645, 16646, 16647 and
// 16648. A first offset above the last gives none.
std::vector<std::pair<size_t, unsigned char>> Zeroed(size_t first, size_t last) {
    std::vector<std::pair<size_t, unsigned char>> bytes;
    for (size_t at = first; at <= last; ++at) {
        bytes.emplace_back(at, 0);
    }
    return bytes;
}

const std::vector<Row>& Rows() {
    // Built once and kept until the program ends, so the references the tests take into it stay
    // valid.
    static const std::vector<Row> rows = {
        {"unroute all, select all, rotate: pads the import left out of their nets", "brasca",
         "older.db", {}, {}, "32983\n32796\n32978\n"},
        {"unroute all, select all, rotate the other way", "brasca", "older.db", {}, {},
         "32983\n32796\n32977\n"},
        {"a zoom pick, then a new window", "selvane", "generated.sch", {}, {}, "32810\n57648\n"},
        {"a pan pick, then a new window", "selvane", "generated.sch", {}, {}, "32809\n57648\n"},
        {"a zoom-out pick, then a new window", "selvane", "generated.sch", {}, {},
         "32811\n57648\n"},
        {"a zoom window, then a new window", "selvane", "generated.sch", {}, {}, "32812\n57648\n"},
        {"the program ends while a band is drawn", "selvane", "generated.sch", {}, {},
         "33027\n33024\n33010\n"},
        {"select highlighted while a band is drawn", "selvane", "generated.sch", {}, {},
         "33014\n33024\n33034\n"},
        {"the design manager's select mode while a band is drawn", "selvane", "generated.sch",
         {}, {}, "33010\n33024\n33010\n32896\n32902\n33024\n"},
        {"measure, then new: the measure tool of the board left behind", "brasca", "older.db", {},
         {}, "32815\n32768\n"},
        {"measure, then a recent file", "brasca", "older.db", {}, {}, "32815\n57616\n"},
        {"measure, then new: the measure tool of the schematic left behind", "selvane",
         "generated.sch", {}, {}, "32797\n32768\n"},
        {"a settings file's diagonal cursor, which the schematic has not, then a new window",
         "selvane", "generated.sch", {}, {}, "57648\n",
         "[Selvane]\nCursorStyle=DiagonalCross\n"},
        {"a damaged pad stack whose outline leaves out the pad", "brasca", "older.db",
         {{5972, 0x0f}, {5979, 0x00}, {18503, 0x7a}, {18681, 0x23}, {19394, 0x80},
          {19395, 0x00}, {19396, 0x03}, {19397, 0xef}, {23608, 0xf7}, {31535, 0x06},
          {31537, 0x00}},
         {}, ""},
        {"a damaged text justification, written as text", "selvane", "generated.sch",
         Zeroed(16645, 16648), {"-a"}, ""},
    };
    return rows;
}

TEST(CommandRows, NoRowReachesAnInternalErrorOrLeaks) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(std::string(row.program) + " " + row.example + ": " + row.what);
        // New folders for each row keep the settings and files of one run from reaching the next.
        test::ScopedTempConfig folders;
        if (row.settings != nullptr) {
            const std::string name = std::string(row.program) == "brasca" ? "Brasca" : "Selvane";
            folders.WriteFile("config/zentor/" + name + ".INI", row.settings);
        }
        std::vector<std::string> arguments = row.arguments;
        // A row with arguments of its own replaces the headless switch instead of adding to it.
        if (arguments.empty()) {
            arguments.push_back("--headless");
        }
        arguments.push_back(Copy(row, folders));
        // The output name has to follow the input, so the text row ends up as "-a",
        // "generated.sch", "written.txt".
        if (arguments.front() == "-a") {
            arguments.push_back("written.txt");
        }
        const std::string program = std::string(row.program) == "brasca" ? BRASCA_PROGRAM
                                                                          : SELVANE_PROGRAM;
        const test::ChildRun run =
            test::RunChildProgram(program, folders, arguments, row.commands);
        EXPECT_TRUE(test::WritesNoInternalError(run));
        // Reports of the address and leak sanitizers carry this word; a build without them has no
        // such text to find, so leaks show only in a sanitizer build.
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
        // Done, or not done and said so; never a crash.
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode << "\n" << run.err;
    }
}

// A damaged copy is read with the import's warnings, or refused with the reader's message.
TEST(CommandRows, DamagedCopiesSayWhatTheyGive) {
    // The pad stack row is the last but one and the text row the last; any other order would pair
    // a design with the wrong program and message.
    const Row& stack = Rows()[Rows().size() - 2];
    const Row& text = Rows().back();
    {
        test::ScopedTempConfig folders;
        const test::ChildRun run = test::RunChildProgram(
            BRASCA_PROGRAM, folders, {"--headless", Copy(stack, folders)}, "");
        // The damaged board still opens: the bad record costs a warning, not the run.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("A Poly record of pad stack PAD4XCZSU is no pad shape"),
                  std::string::npos)
            << run.err;
    }
    {
        test::ScopedTempConfig folders;
        const test::ChildRun run =
            test::RunChildProgram(SELVANE_PROGRAM, folders, {"-a", Copy(text, folders), "written.txt"}, "");
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("(5239)"), std::string::npos) << run.err;
        // A refused export must leave no partial file behind under the output name.
        EXPECT_FALSE(std::filesystem::exists(folders.Root() / "run/written.txt"));
    }
}

}  // namespace
