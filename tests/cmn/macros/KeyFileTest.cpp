// Key files read into the keyboard manager: every statement form, a file that replaces the
// whole table, a missing file that keeps it, and broken statements that are reported and
// skipped while the rest of the file still binds.
#include "cmn/macros/KeyFile.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "cmn/macros/Macro.h"
#include "cmn/shell/KeybdMgr.h"
#include "tests/cmn/shell/ShellFixtures.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

const uint32_t kMenuCommands[] = {32769, 32770, 32773, 0};
const uint32_t kMenuNames[] = {14201, 14202, 14205, 0};  // FileOpen, FileClose, FilePrint
const uint32_t kKeyCommands[] = {33000, 33001, 33004, 0};
const uint32_t kKeyNames[] = {14400, 14401, 14404, 0};  // JumpToCoordinates, PromptPane, NextSheet

using Binding = test::KeyBinding;

std::string Data(const std::string& name) {
    return std::string(ZENTOR_TEST_DATA) + "/keys/" + name;
}

class KeyFileTest : public testing::Test {
protected:
    ~KeyFileTest() override { ResetMacroState(); }

    std::vector<Binding> Bound() const { return test::BoundKeys(keys); }

    test::ScopedBuiltResourceModule module{"Selvane"};
    test::ScriptedMessageBoxes boxes;
    KeybdMgr keys{kMenuCommands, kMenuNames, kKeyCommands, kKeyNames};
};

TEST_F(KeyFileTest, EveryStatementFormBindsAndTheFileReplacesTheWholeTable) {
    keys.AssignById('Z', 0, 1, 14205);
    ASSERT_TRUE(keys.SetKeyFile(Data("all-forms.key")));
    const std::vector<Binding> expected = {
        {'J', 0, 1, 1}, {111, 0, 2, 1}, {113, 0, 3, 0}, {'O', 1, 1, 0}, {113, 2, 3, 0},
        {123, 3, 1, 2},
    };
    EXPECT_EQ(Bound(), expected);
    EXPECT_EQ(keys.MacroSlotCount(), 1);
    EXPECT_EQ(keys.MacroName(0), "Measure");
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(keys.KeyFileName(), Data("all-forms.key"));
}

TEST_F(KeyFileTest, AMissingFileKeepsEveryBindingAndAnEmptyOneUnbindsAll) {
    keys.AssignById('Z', 0, 1, 14205);
    const std::vector<Binding> before = Bound();
    ASSERT_TRUE(keys.SetKeyFile(Data("no-such.key")));
    EXPECT_EQ(Bound(), before);
    EXPECT_FALSE(keys.IsChanged());
    char path[8];
    EXPECT_EQ(keys.GetKeyFile(path, sizeof path), 7);
    EXPECT_FALSE(keys.LoadKeyFile()) << "a file that does not open";
    ASSERT_TRUE(keys.SetKeyFile(Data("empty.key")));
    EXPECT_TRUE(Bound().empty());
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(KeyFileTest, BrokenStatementsAreReportedAndSkippedAndTheRestStillBinds) {
    ASSERT_TRUE(keys.SetKeyFile(Data("broken.key")));
    // B and D bind (the unknown character is left out), C names no command, F is swallowed
    // by the statement before it that lacks its ';'.
    const std::vector<Binding> expected = {{'B', 0, 1, 1}, {'D', 0, 1, 0}, {'G', 0, 3, 0}};
    EXPECT_EQ(Bound(), expected);
    std::vector<std::string> texts;
    for (const plat::MessageBoxRequest& box : boxes.Shown()) {
        texts.push_back(box.text);
    }
    ASSERT_EQ(texts.size(), 4u);
    const std::string file = Data("broken.key");
    EXPECT_EQ(texts[0], "File " + file + ": Syntax error in line 1.");
    EXPECT_NE(texts[1].find(file + ", line 3: NoSuchKey"), std::string::npos) << texts[1];
    EXPECT_NE(texts[2].find("'@'"), std::string::npos) << texts[2];
    EXPECT_EQ(texts[3], "File " + file + ": Syntax error in line 7.");
}

TEST_F(KeyFileTest, OverlongNamesAndStrayTokensBindNothingAndNeverReachTheTable) {
    const std::string folder = testing::TempDir();
    const std::string path = folder + "/stray.key";
    {
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fprintf(file, "MACRO \"F3\", \"%s\";\nMENU 12 , \"FileOpen\";\nEnd;\n",
                     std::string(150, 'x').c_str());
        std::fprintf(file, "MACRO \"F4\", \"%s\";\n", std::string(90, 'y').c_str());
        std::fclose(file);
    }
    ASSERT_TRUE(keys.SetKeyFile(path));
    EXPECT_EQ(Bound(), (std::vector<Binding>{{115, 0, 3, 0}}));
    EXPECT_EQ(keys.MacroName(0), std::string(90, 'y'));
    EXPECT_GE(boxes.Count(), 1u);
    std::remove(path.c_str());
}

}  // namespace
