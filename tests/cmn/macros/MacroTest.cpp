// Macro files: commands carried out as they are read, errors reported with their line while
// the run goes on, nested calls, batch files, and the limits of tokens, arguments and nesting.
#include "cmn/macros/Macro.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cmn/shell/ErrorBx.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

int32_t calls = 0;
int32_t lastCount = 0;
void CountingFunction(const std::string&, int32_t count, const std::vector<MacroArg>& args) {
    ++calls;
    lastCount = count;
}

class MacroTest : public testing::Test {
protected:
    MacroTest()
        : folder(fs::temp_directory_path() / ("macros-" + std::to_string(::getpid()))),
          previous(fs::current_path()) {
        fs::create_directories(folder);
        fs::current_path(folder);
        ResetMacroState();
        calls = 0;
    }
    ~MacroTest() override {
        ResetMacroState();
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    void File(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    // Runs the text as a macro file; the texts of the boxes it showed.
    std::vector<std::string> Run(const std::string& text) {
        File("run.mac", text);
        boxes.Clear();
        RunMacroFile("run.mac");
        EXPECT_EQ(GetMacroState(), kMacroIdle);
        std::vector<std::string> texts;
        for (const plat::MessageBoxRequest& box : boxes.Shown()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    test::ScopedBuiltResourceModule module{"Brasca"};
    test::ScriptedMessageBoxes boxes;
    fs::path folder;
    fs::path previous;
};

using Texts = std::vector<std::string>;

TEST_F(MacroTest, KeywordsInAnyCaseAndAnEmptyFile) {
    EXPECT_EQ(Run(""), Texts{});
    EXPECT_EQ(Run("macro m message \"hi \\\"there\\\"\" ; END # done\n"), Texts{"hi \"there\""});
    EXPECT_EQ(Run("Macro m\n  Message 007;\n  Message -12;\n  Message word_1;\nEnd\n"),
              (Texts{"007", "-12", "word_1"}));
}

TEST_F(MacroTest, ABrokenStatementIsReportedOnceWithItsLineAndTheRestStillRuns) {
    const Texts shown = Run("Macro m\n  Message ;\n  Message \"after\";\nEnd\n");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "File run.mac: Syntax error in line 2.");
    EXPECT_EQ(shown[1], "after");

    for (const char* reserved : {"Key", "Menu", "Shortcut"}) {
        const Texts again = Run(std::string("Macro m\n  ") + reserved +
                                " x;\n  Message \"on\";\nEnd\n");
        ASSERT_EQ(again.size(), 2u) << reserved;
        EXPECT_NE(again[0].find("Syntax error"), std::string::npos);
    }
}

TEST_F(MacroTest, ADecimalPointIsAForeignCharacterAndMakesTheStatementASyntaxError) {
    const Texts shown = Run("Macro m\n  Print 1.5;\n  Message \"next\";\nEnd\n");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "The character '.' (46) has no meaning here; it is left out.");
    EXPECT_NE(shown[1].find("Syntax error in line 2"), std::string::npos);
    EXPECT_EQ(shown[2], "next");
}

TEST_F(MacroTest, AStringWithoutItsClosingQuoteIsReadAsTokens) {
    const Texts shown = Run("Macro m\n  Message \"open;\n  Message \"x\";\nEnd\n");
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "The character '\"' (34) has no meaning here; it is left out.");
    EXPECT_EQ(shown.back(), "x");
}

TEST_F(MacroTest, AStatementOutsideABlockEndsTheRun) {
    const Texts shown = Run("Message \"x\";\nMacro m Message \"y\"; End\n");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Syntax error in line 1"), std::string::npos);
}

TEST_F(MacroTest, CallsRunBetweenTheStatementsAroundThemAndTheNinthFileIsRefused) {
    File("inner", "Message \"inner\";\n");
    EXPECT_EQ(Run("Macro m\n Message \"a\";\n Call inner;\n Message \"b\";\nEnd\n"),
              (Texts{"a", "inner", "b"}));

    for (int32_t i = 2; i <= 8; ++i) {
        File("c" + std::to_string(i), "Call c" + std::to_string(i + 1) + ";\n");
    }
    File("c9", "Message \"nine\";\n");
    const Texts shown = Run("Macro m\n Call c2;\n Message \"back\";\nEnd\n");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "The macro file c9 cannot be opened.");
    EXPECT_EQ(shown[1], "back");
}

TEST_F(MacroTest, BatchOnSendsTheMessagesIntoTheBatchFile) {
    const Texts shown = Run(
        "Macro m\n BatchOn \"batch.txt\";\n Message \"logged\";\n BatchOff;\n"
        " Message \"shown\";\nEnd\n");
    EXPECT_EQ(shown, Texts{"shown"});
    std::ifstream in(folder / "batch.txt");
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_NE(all.str().find("logged"), std::string::npos);
    EXPECT_FALSE(IsMessageRedirectActive());
}

// A token of 100 characters used to end the whole program with exit code 1.
TEST_F(MacroTest, ATokenOfAHundredCharactersIsASyntaxErrorNotTheEndOfTheProgram) {
    const std::string word(100, 'w');
    const std::string quoted = "\"" + std::string(99, 'q') + "\"";
    const Texts shown = Run("Macro m\n Message " + word + ";\n Message \"ok\";\n Message " +
                            quoted + ";\n Message \"still\";\nEnd\n");
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NE(shown[0].find("Syntax error in line 2"), std::string::npos);
    EXPECT_EQ(shown[1], "ok");
    EXPECT_NE(shown[2].find("Syntax error in line 4"), std::string::npos);
    EXPECT_EQ(shown[3], "still");
    EXPECT_EQ(Run("Macro m Message " + std::string(99, 'w') + "; End"), Texts{std::string(99, 'w')});
}

TEST_F(MacroTest, NamedFunctionsGetTheirArgumentsUpToTwoHundred) {
    module.Module().SetString(40001, "Zoom");
    const MacroFunctionEntry table[] = {{40001, CountingFunction}, {0, nullptr}};
    SetMacroFunctionTable(table);
    EXPECT_EQ(Run("Macro m\n zoom;\n Zoom 1, .scale=2 name=\"x\";\nEnd\n"), Texts{});
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(lastCount, 3);

    std::string many;
    for (int32_t i = 0; i < 201; ++i) {
        many += " a" + std::to_string(i);
    }
    const Texts shown = Run("Macro m\n Zoom" + many + ";\n Message \"after\";\nEnd\n");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("Too many arguments"), std::string::npos);
    EXPECT_EQ(shown[1], "after");
    EXPECT_EQ(calls, 2);
}

TEST_F(MacroTest, NestingBeyondTheParserStackIsReportedAndEndsTheRun) {
    std::string text;
    for (int32_t i = 0; i < 100; ++i) {
        text += "Macro a ";
    }
    const Texts shown = Run(text);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Parser stack overflow"), std::string::npos);
}

TEST_F(MacroTest, AFileThatDoesNotOpenIsReportedAndNothingRuns) {
    boxes.Clear();
    RunMacroFile("absent.mac");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "The macro file absent.mac cannot be opened.");
    EXPECT_EQ(GetMacroState(), kMacroIdle);
}

}  // namespace
