// The viewers' command-line options over the framework's parsing.
#include "cmn/shell/ACommandLineInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Shell = plat::CommandLineInfo::ShellCommand;

// Runs the framework's parser over the parameters alone, without a program name in front, and
// returns the filled object by value.
ACommandLineInfo Parse(const std::vector<std::string>& parameters) {
    ACommandLineInfo info;
    plat::ParseCommandLine(info, parameters);
    return info;
}

TEST(ACommandLineInfoTest, PrintFlagsAreTheViewersOwnWhateverTheirCase) {
    for (const char* flag : {"/P", "/p", "-p"}) {
        const ACommandLineInfo info = Parse({flag, "board.pcb"});
        EXPECT_EQ(info.m_bPrint, 1) << flag;
        EXPECT_EQ(info.m_bPrintTo, 0) << flag;
        // The framework's own print command is never set from here.
        EXPECT_EQ(info.shellCommand, Shell::OpenFile) << flag;
        EXPECT_EQ(info.fileName, "board.pcb");
    }
    // The first plain parameter after /Pt is taken as the printer, and the next one falls through
    // to the file name.
    const ACommandLineInfo printTo = Parse({"/Pt", "Office", "board.pcb"});
    EXPECT_EQ(printTo.m_bPrintTo, 1);
    EXPECT_EQ(printTo.printerName, "Office");
    EXPECT_EQ(printTo.fileName, "board.pcb");
}

// Each of -c, -e, -r and -o takes the plain parameter that follows it. -d takes none, so a.pcb is
// left for the file name. -o and -d count here because -r came before them.
TEST(ACommandLineInfoTest, PlainParametersGoToTheFirstFlagThatWantsOne) {
    const ACommandLineInfo info =
        Parse({"-c", "Top Layer", "-e", "east", "-r", "rfile", "-o", "ofile", "-d", "a.pcb"});
    EXPECT_EQ(info.m_strPrintSelection, "Top Layer");
    EXPECT_EQ(info.m_strOptionE, "east");
    EXPECT_EQ(info.m_bOptionR, 1);
    EXPECT_EQ(info.m_strOptionR, "rfile");
    EXPECT_EQ(info.m_bOptionO, 1);
    EXPECT_EQ(info.m_strOptionO, "ofile");
    EXPECT_EQ(info.m_bOptionD, 1);
    EXPECT_EQ(info.fileName, "a.pcb");
    EXPECT_EQ(info.m_bMinimized, 0);
}

// Without -r neither flag is set and -o claims no parameter, so first.pcb becomes the file name.
// second.pcb does not replace it.
TEST(ACommandLineInfoTest, OAndDWithoutAnEarlierRAreTheFrameworksToIgnore) {
    const ACommandLineInfo info = Parse({"-o", "first.pcb", "-d", "second.pcb"});
    EXPECT_EQ(info.m_bOptionO, 0);
    EXPECT_EQ(info.m_bOptionD, 0);
    EXPECT_TRUE(info.m_strOptionO.empty());
    EXPECT_EQ(info.fileName, "first.pcb");
}

// Nothing follows /c, so the flag is set with no text. The file name given earlier is not pulled
// in to fill it.
TEST(ACommandLineInfoTest, SelectionFlagLastLeavesTheSelectionEmpty) {
    const ACommandLineInfo info = Parse({"/p", "board.pcb", "/c"});
    EXPECT_EQ(info.m_bPrintSelection, 1);
    EXPECT_TRUE(info.m_strPrintSelection.empty());
    EXPECT_EQ(info.fileName, "board.pcb");
    EXPECT_EQ(info.shellCommand, Shell::OpenFile);
}

// in.sch fills the first slot; the second is overwritten by each later parameter, so "middle"
// gives way to out.txt. None of them reaches the file name, which is why the shell command stays
// NewFile.
TEST(ACommandLineInfoTest, BatchFlagsStartMinimisedAndKeepTheFirstAndLastParameter) {
    const ACommandLineInfo info = Parse({"-a", "in.sch", "middle", "out.txt"});
    EXPECT_EQ(info.m_bBatchA, 1);
    EXPECT_EQ(info.m_bMinimized, 1);
    EXPECT_EQ(info.m_strBatch1, "in.sch");
    EXPECT_EQ(info.m_strBatch2, "out.txt");
    EXPECT_TRUE(info.fileName.empty());
    EXPECT_EQ(info.shellCommand, Shell::NewFile);

    const ACommandLineInfo second = Parse({"-B", "in.sch"});
    EXPECT_EQ(second.m_bBatchB, 1);
    EXPECT_EQ(second.m_bMinimized, 1);
    EXPECT_EQ(Parse({"-i"}).m_bMinimized, 1);
}

// A leading slash also marks a flag, so a full path must be told apart from one or the file would
// never open. -embedding still reaches the framework, which hides the splash screen for it.
TEST(ACommandLineInfoTest, AbsolutePathsAreNotFlags) {
    const ACommandLineInfo info = Parse({"/home/user/board.pcb", "-embedding"});
    EXPECT_EQ(info.fileName, "/home/user/board.pcb");
    EXPECT_TRUE(info.runEmbedded);
    EXPECT_FALSE(info.showSplash);
    EXPECT_EQ(info.shellCommand, Shell::OpenFile);
}

}  // namespace
