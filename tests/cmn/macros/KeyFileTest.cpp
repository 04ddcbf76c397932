// Key-definition files read into the keyboard manager: every statement form with and without
// its comma and ';', a file that replaces the whole table, a missing file that keeps it,
// broken statements that are reported and skipped while the rest of the file still binds, and
// a file read while a macro file is open.
#include "cmn/macros/KeyFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "cmn/macros/Macro.h"
#include "cmn/macros/MacroLex.h"
#include "cmn/macros/MacroValue.h"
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
    return (std::filesystem::path(ZENTOR_TEST_DATA) / "keys" / name).string();
}

// A key-definition file of the text in the test's temporary folder.
std::string WriteKeyFile(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file != nullptr) {
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
    return path;
}

class KeyFileTest : public testing::Test {
protected:
    ~KeyFileTest() override { ResetMacroState(); }

    std::vector<Binding> Bound() const { return test::BoundKeys(keys); }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const plat::MessageBoxRequest& box : boxes.Shown()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    test::ScopedBuiltResourceModule module{"Selvane"};
    test::ScriptedMessageBoxes boxes;
    KeybdMgr keys{kMenuCommands, kMenuNames, kKeyCommands, kKeyNames};
};

TEST_F(KeyFileTest, AStatementBindsAlikeWithOrWithoutItsCommaAndSemicolonInAnyCase) {
    const Binding ctrlF5{116, 1, 3, 0};
    const Binding shortcutJ{'J', 0, 2, 1};
    const struct {
        const char* text;
        Binding bound;
    } cases[] = {
        {"KEY \"Ctrl+F5\" \"RUN x\"", ctrlF5},        {"KEY \"Ctrl+F5\", \"RUN x\"", ctrlF5},
        {"KEY \"Ctrl+F5\" \"RUN x\";", ctrlF5},       {"KEY \"Ctrl+F5\", \"RUN x\";", ctrlF5},
        {"keY \"Ctrl+F5\"\n\"RUN x\"", ctrlF5},       {"macro \"ctrl+f5\" \"RUN x\"", ctrlF5},
        {"Shortcut \"J\" \"promptpane\"", shortcutJ},
    };
    for (const auto& c : cases) {
        KeybdMgr fresh{kMenuCommands, kMenuNames, kKeyCommands, kKeyNames};
        // A second statement after it shows that the first one ended where it should.
        const std::string path =
            WriteKeyFile("forms.key", std::string(c.text) + "\nMENU \"Shift+Z\" \"FileOpen\"\n");
        ASSERT_TRUE(fresh.LoadKeyDefinitionFile(path)) << c.text;
        EXPECT_EQ(test::BoundKeys(fresh), (std::vector<Binding>{c.bound, {'Z', 2, 1, 0}}))
            << c.text;
        if (std::get<2>(c.bound) == KeybdMgr::kMacro) {
            EXPECT_EQ(fresh.MacroName(0), "RUN x") << c.text;
        }
        std::remove(path.c_str());
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(KeyFileTest, EveryStatementFormBindsAndTheFileReplacesTheWholeTable) {
    keys.AssignById('Z', 0, 1, 14205);
    ASSERT_TRUE(keys.LoadKeyDefinitionFile(Data("all-forms.key")));
    // The commented-out Ctrl+Z binds nothing.
    const std::vector<Binding> expected = {
        {'J', 0, 1, 1}, {111, 0, 2, 1}, {113, 0, 3, 0},
        {'O', 1, 1, 0}, {113, 2, 3, 0}, {123, 3, 1, 2},
    };
    EXPECT_EQ(Bound(), expected);
    // Two keys of one macro text in other case share one text.
    EXPECT_EQ(keys.MacroSlotCount(), 1);
    EXPECT_EQ(keys.MacroName(0), "Measure");
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(keys.KeyFileName(), Data("all-forms.key"));
    EXPECT_TRUE(keys.IsChanged());
}

TEST_F(KeyFileTest, AMissingFileKeepsEveryBindingAndAnEmptyOneUnbindsAll) {
    keys.AssignById('Z', 0, 1, 14205);
    const std::vector<Binding> before = Bound();
    ASSERT_TRUE(keys.LoadKeyDefinitionFile(Data("no-such.key")));
    EXPECT_EQ(Bound(), before);
    EXPECT_FALSE(keys.IsChanged());
    EXPECT_EQ(keys.KeyFileName(), Data("no-such.key"));
    EXPECT_FALSE(keys.RunKeyDefinitionParser()) << "a file that does not open";
    ASSERT_TRUE(keys.LoadKeyDefinitionFile(Data("empty.key")));
    EXPECT_TRUE(Bound().empty());
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(KeyFileTest, BrokenStatementsAreReportedAndSkippedAndTheRestStillBinds) {
    ASSERT_TRUE(keys.LoadKeyDefinitionFile(Data("broken.key")));
    // A: '=' for the comma. NoSuchKey, without its ';', is reported on its own line, not on
    // the line of the token after it. C names no command, without a word. D binds with the unknown
    // character left out, E without its ';'. H lacks its target: the error is seen at the
    // next statement, which recovery skips up to its ';', so J is lost and I binds.
    const std::vector<Binding> expected = {{'B', 0, 1, 1}, {'D', 0, 1, 0}, {'E', 0, 1, 2},
                                           {'F', 0, 2, 1}, {'G', 0, 3, 0}, {'I', 0, 1, 0}};
    EXPECT_EQ(Bound(), expected);
    const std::vector<std::string> texts = Shown();
    ASSERT_EQ(texts.size(), 4u);
    const std::string file = Data("broken.key");
    EXPECT_EQ(texts[0], "File " + file + ": Syntax error in line 1.");
    EXPECT_EQ(texts[1], "File " + file + ", line 3: NoSuchKey is not the name of a key.");
    EXPECT_NE(texts[2].find("'@'"), std::string::npos) << texts[2];
    EXPECT_EQ(texts[3], "File " + file + ": Syntax error in line 10.");
}

TEST_F(KeyFileTest, AStatementOrAnErrorAtTheEndOfTheFileStillNamesTheFileAndItsLine) {
    // The scanner lets go of the file at its end, before the last statement is reduced.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"MENU \"B\" \"FileOpen\"\nMENU \"NoSuchKey\" \"FileOpen\"\n\n",
         ", line 2: NoSuchKey is not the name of a key."},
        {"MENU \"B\" \"FileOpen\"\n\nMENU \"C\"\n\n", ": Syntax error in line 3."},
    };
    for (const auto& c : cases) {
        boxes.Clear();
        const std::string path = WriteKeyFile("end.key", c.text);
        ASSERT_TRUE(keys.LoadKeyDefinitionFile(path));
        EXPECT_EQ(Bound(), (std::vector<Binding>{{'B', 0, 1, 0}})) << c.text;
        EXPECT_EQ(Shown(), (std::vector<std::string>{"File " + path + c.shown})) << c.text;
        std::remove(path.c_str());
    }
}

TEST_F(KeyFileTest, OverlongNamesAndStrayTokensBindNothingAndNeverReachTheTable) {
    const std::string path =
        WriteKeyFile("stray.key", "MACRO \"F3\", \"" + std::string(150, 'x') +
                                      "\";\nMENU 12 , \"FileOpen\";\nEnd;\nMACRO \"F4\", \"" +
                                      std::string(90, 'y') + "\";\n");
    ASSERT_TRUE(keys.LoadKeyDefinitionFile(path));
    EXPECT_EQ(Bound(), (std::vector<Binding>{{115, 0, 3, 0}}));
    EXPECT_EQ(keys.MacroName(0), std::string(90, 'y'));
    EXPECT_GE(boxes.Count(), 1u);
    std::remove(path.c_str());
}

TEST_F(KeyFileTest, AFileReadWhileAMacroFileIsOpenLeavesThatFileWhereItWas) {
    const std::string macro = WriteKeyFile("open.mac", "Macro m\n  Beep;\nEnd\n");
    ASSERT_TRUE(MacroPushFile(macro));
    // Read up to "Beep" on line 2.
    MacroValue value{};
    for (int i = 0; i < 3; ++i) {
        mmlex(&value);
        delete value.text;
    }
    ASSERT_EQ(MacroLineNumber(), 2);
    const std::string broken = Data("broken.key");
    ASSERT_TRUE(keys.LoadKeyDefinitionFile(broken));
    EXPECT_EQ(Bound().size(), 6u);
    // Its messages name the key-definition file; the macro file goes on after "Beep".
    ASSERT_FALSE(Shown().empty());
    EXPECT_NE(Shown().front().find(broken), std::string::npos);
    EXPECT_EQ(MacroFileName(), macro);
    EXPECT_EQ(MacroLineNumber(), 2);
    EXPECT_EQ(mmlex(&value), ';');
    MacroPopFile();
    std::remove(macro.c_str());
}

}  // namespace
