// The schematic viewer as it ships opens the example's older text sheet set: a batch conversion
// of its first file writes a text design with every sheet and the nets the sheets name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/Sch/app/SchAppFixture.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

namespace fs = std::filesystem;

TEST(SelvaneOlderText, TheFirstFileOfTheExampleSetOpensEverySheet) {
    test::ScopedTempConfig folders;
    // A copy, so that the read's log goes beside it.
    const fs::path examples = test::ExampleSchematic().parent_path() / "older";
    for (const char* name : {"generated.S01", "generated.S02", "generated.S03"}) {
        fs::copy_file(examples / name, folders.Root() / name);
    }
    const std::string output = (folders.Root() / "older.txt").string();
    const test::ChildRun run = test::RunChildProgram(
        SELVANE_PROGRAM, folders,
        {"--headless", "-a", (folders.Root() / "generated.S01").string(), output}, "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(test::WritesNoInternalError(run));
    const std::string text = test::ReadFileText(output);
    for (const char* name : {"\"S1N0\"", "\"S2N29\"", "\"S3N29\"", "\"S3T5\"", "\"B3\""}) {
        EXPECT_NE(text.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(text.find("\"S3N30\""), std::string::npos);
    EXPECT_FALSE(fs::exists(folders.Root() / "generated.ERR"));
}

}  // namespace
