// The settings file: where it is found or created, turning off when it cannot be written, and
// the reads and writes by key name and by resource string id.
#include "cmn/shell/IniFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// The program folder and the current folder lie in the same temporary tree, and tests pass them to
// OpenIn directly, so the real working folder plays no part. The object does nothing until OpenIn
// is called.
class IniFileTest : public testing::Test {
protected:
    std::string Program() const { return tmp_.Folder("prog").string(); }
    std::string Current() const { return tmp_.Folder("cwd").string(); }

    test::ScopedTempConfig tmp_;
    // Text 5377 takes the file name twice and then text 5378 as its last part.
    test::ScopedResourceStrings res_{
        {5018, "Warning (%d)"},
        {5019, "Information (%d)"},
        {5101, "%s\nNo configuration changes will be saved!"},
        {5377, "No settings file %s.INI was found. A new %s.INI is made. %s"},
        {5378, "Settings start at their defaults."},
        {5386, "The settings file %s is read-only."},
        {6035, "Created %s."},
        {8001, "Units"},
        {8002, "Count"},
        {8003, "Flags"}};
    test::ScriptedMessageBoxes boxes_;
    IniFile ini_;
};

// Both files exist with different units, so the value read tells which one was opened.
TEST_F(IniFileTest, FileNextToTheProgramWinsOverTheCurrentFolder) {
    tmp_.WriteFile("prog/Brasca.INI", "[Brasca]\nUnits=mil\n");
    tmp_.WriteFile("cwd/Brasca.INI", "[Brasca]\nUnits=mm\n");
    ASSERT_TRUE(ini_.OpenIn("Ombrix", "Brasca", Program(), Current(), false));
    EXPECT_EQ(boxes_.Count(), 0u);
    EXPECT_EQ(ini_.GetSection(), "Brasca");
    char value[16];
    // The id is turned into the key name "Units" first. The result is the length of the copied
    // text, 3 for "mil"; "inch" would be the default.
    EXPECT_EQ(ini_.GetStringById(8001, value, sizeof value, "inch"), 3);
    EXPECT_STREQ(value, "mil");

    // With no such program folder, the file in the current folder is the one that is found.
    IniFile second;
    ASSERT_TRUE(
        second.OpenIn("Ombrix", "Brasca", (tmp_.Root() / "nowhere").string(), Current(), true));
    EXPECT_EQ(second.GetPath(), Current() + "/Brasca.INI");
}

// Neither folder has the file. The warning comes before the new file is made and the notice with
// its path after it, so the order of the two boxes matters.
TEST_F(IniFileTest, MissingFileIsCreatedNextToTheProgramWithWarningAndNotice) {
    ASSERT_TRUE(ini_.OpenIn("Ombrix", "Selvane", Program(), Current(), false));
    const std::string path = Program() + "/Selvane.INI";
    EXPECT_EQ(ini_.GetPath(), path);
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_EQ(boxes_.Count(), 2u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Warning (5377)");
    EXPECT_EQ(boxes_.Shown()[0].text,
              "No settings file Selvane.INI was found. A new Selvane.INI is made. Settings start "
              "at their defaults.");
    EXPECT_EQ(boxes_.Shown()[1].text, "Created " + path + ".");
    EXPECT_EQ(ini_.GetSection(), "Selvane");
}

// An existing file that cannot be written makes OpenIn fail, even though it could be read.
TEST_F(IniFileTest, UnwritableFileTurnsTheObjectOffAfterItsWarnings) {
    const std::string path = tmp_.WriteFile("prog/Brasca.INI", "[Brasca]\nUnits=mil\n").string();
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(ini_.OpenIn("Ombrix", "Brasca", Program(), Current(), false));
    ASSERT_EQ(boxes_.Count(), 2u);
    EXPECT_EQ(boxes_.Shown()[0].text, "The settings file " + path + " is read-only.");
    EXPECT_EQ(boxes_.Shown()[1].caption, "Warning (5101)");
    EXPECT_EQ(boxes_.Shown()[1].text, path + "\nNo configuration changes will be saved!");
    EXPECT_FALSE(ini_.IsEnabled());

    // An object that is off ignores the file: the read answers with the default "inch" and its
    // length 4, not the stored "mil". Writes return 0, and deleting a key changes nothing.
    char value[16];
    EXPECT_EQ(ini_.GetStringById(8001, value, sizeof value, "inch"), 4);
    EXPECT_STREQ(value, "inch");
    EXPECT_EQ(ini_.WriteString("Units", "mm"), 0);
    ini_.DeleteKey("Units");
    EXPECT_EQ(test::ReadFileText(path), "[Brasca]\nUnits=mil\n");
}

TEST_F(IniFileTest, FileTooLargeToReadWholeTurnsOffAndIsLeftAsItIs) {
    // The filling stands behind a semicolon, which makes it one long comment line. Real keys lie
    // before and after it, so a partial read followed by a write would lose Count.
    std::string text = "[Brasca]\nUnits=mil\n;";
    text.resize(text.size() + 16u * 1024 * 1024, '-');
    text += "\nCount=7\n";
    const std::string path = tmp_.WriteFile("prog/Brasca.INI", text).string();
    // A file of an earlier run, so that it is read once.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(1));
    EXPECT_FALSE(ini_.OpenIn("Ombrix", "Brasca", Program(), Current(), false));
    ASSERT_EQ(boxes_.Count(), 1u);
    // The only box is the one about changes not being saved, without the read-only warning before
    // it.
    EXPECT_EQ(boxes_.Shown()[0].text, path + "\nNo configuration changes will be saved!");
    EXPECT_EQ(ini_.WriteString("Units", "mm"), 0);
    // The size is compared after the refused write, to show that the file was neither cut nor
    // rewritten.
    EXPECT_EQ(std::filesystem::file_size(path), text.size());
}

// The file is missing and cannot be created in either folder. The warning about a new file is
// shown, but the "Created" notice is not; the message that nothing will be saved takes its place.
TEST_F(IniFileTest, NoFolderToCreateInTurnsOffWithoutANotice) {
    const std::string none = (tmp_.Root() / "missing").string();
    EXPECT_FALSE(ini_.OpenIn("Ombrix", "Brasca", none, none + "2", false));
    ASSERT_EQ(boxes_.Count(), 2u);
    EXPECT_EQ(boxes_.Shown()[0].caption, "Warning (5377)");
    EXPECT_EQ(boxes_.Shown()[1].caption, "Warning (5101)");
    EXPECT_FALSE(ini_.IsEnabled());

    // The last argument keeps the boxes away; the result is the same failure.
    IniFile quiet;
    boxes_.Clear();
    EXPECT_FALSE(quiet.OpenIn("Ombrix", "Brasca", none, none + "2", true));
    EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(IniFileTest, ReadsAndWritesGoStraightToTheFile) {
    const std::string path = tmp_.WriteFile("prog/Brasca.INI",
                                            "[Brasca]\n"
                                            "units=mil\n"
                                            "Count=\n"
                                            "Flags=abc\n"
                                            "[Other]\n"
                                            "Count=7\n")
                                 .string();
    ASSERT_TRUE(ini_.OpenIn("Ombrix", "Brasca", Program(), Current(), true));
    // Four characters hold "mil" and its terminator exactly. With a size of 3 the text becomes
    // "mi" and the result 2, and a default is cut in the same way.
    char value[4];
    // Truncated to the caller's size; the length is what was copied.
    EXPECT_EQ(ini_.GetString("UNITS", value, sizeof value, ""), 3);
    EXPECT_EQ(ini_.GetString("Units", value, 3, ""), 2);
    EXPECT_STREQ(value, "mi");
    EXPECT_EQ(ini_.GetString("Missing", value, sizeof value, "default"), 3);
    EXPECT_STREQ(value, "def");

    // The start value 99 shows whether a read touched the variable. "Count=" has no text and
    // counts as absent, so the result is false.
    int32_t number = 99;
    EXPECT_FALSE(ini_.GetIntById(8002, number));
    EXPECT_EQ(number, 99);
    EXPECT_TRUE(ini_.GetIntById(8003, number));  // not a number: true, unchanged
    EXPECT_EQ(number, 99);

    // The byte 0xFF is stored as the signed number -1, as the file text below shows, and reads
    // back as 0xFF.
    EXPECT_EQ(ini_.WriteByteById(8002, 0xFF), 1);
    EXPECT_EQ(ini_.WriteLongById(8003, -123456), 1);
    // The file spells this key "units". Lookup ignores case, and the write keeps the spelling that
    // was there.
    EXPECT_EQ(ini_.WriteIntById(8001, 42), 1);
    uint8_t byte = 0;
    EXPECT_TRUE(ini_.GetByteById(8002, byte));
    EXPECT_EQ(byte, 0xFF);
    EXPECT_TRUE(ini_.GetLongById(8003, number));
    EXPECT_EQ(number, -123456);
    EXPECT_TRUE(ini_.HasKeyById(8001, value, sizeof value));
    EXPECT_STREQ(value, "42");

    // Both sections have a Count key. Reading and deleting touch the one in the selected section,
    // so the -1 in the first section stays.
    ASSERT_TRUE(ini_.SetSection("Other"));
    EXPECT_TRUE(ini_.GetIntById(8002, number));
    EXPECT_EQ(number, 7);
    ini_.DeleteKeyById(8002);
    ASSERT_TRUE(ini_.SetSection("Brasca"));
    EXPECT_EQ(test::ReadFileText(path),
              "[Brasca]\n"
              "units=42\n"
              "Count=-1\n"
              "Flags=-123456\n"
              "[Other]\n");
}

// 99999999999 does not fit into 32 bits. It becomes the nearest limit, 2147483647, instead of
// wrapping round, and the negative value likewise stops at the lower limit.
TEST_F(IniFileTest, HugeNumbersAreClampedToThirtyTwoBits) {
    tmp_.WriteFile("prog/Brasca.INI", "[Brasca]\nCount=99999999999\nFlags=-99999999999\n");
    ASSERT_TRUE(ini_.OpenIn("Ombrix", "Brasca", Program(), Current(), true));
    int32_t number = 0;
    EXPECT_TRUE(ini_.GetIntById(8002, number));
    EXPECT_EQ(number, INT32_MAX);
    EXPECT_TRUE(ini_.GetIntById(8003, number));
    EXPECT_EQ(number, INT32_MIN);
}

TEST_F(IniFileTest, BrokenCallsAreReported) {
    ASSERT_TRUE(ini_.OpenIn("Ombrix", "Brasca", Program(), Current(), true));
    // Installed after the good OpenIn, so that the count holds the six broken calls alone.
    test::AssertRecorder rec;
    char value[8];
    EXPECT_EQ(ini_.GetString(nullptr, value, sizeof value, ""), 0);
    EXPECT_EQ(ini_.GetString("k", value, 0, ""), 0);
    EXPECT_EQ(ini_.WriteString("k", nullptr), 0);
    // Here an id without a string is an error and is one of the six, unlike the WriteStringById
    // call at the end, which is made after the count is checked.
    EXPECT_EQ(ini_.WriteTextById(8999, "v"), 0);
    EXPECT_FALSE(ini_.SetSection(nullptr));
    EXPECT_FALSE(ini_.OpenIn("Ombrix", nullptr, Program(), Current(), true));
    EXPECT_EQ(rec.Count(), 6u);
    // An id without a string is an empty key name: nothing is written.
    EXPECT_EQ(ini_.WriteStringById(8999, "v"), 0);
}

}  // namespace
