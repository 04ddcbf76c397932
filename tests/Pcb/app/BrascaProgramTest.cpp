// The board viewer as it ships: the built program started as a child process, headless, with a
// settings folder of its own, driven by command ids on its standard input.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/PadVia.h"
#include "tests/Pcb/fixtures/BoardFileFixture.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/Pcb/dsn/DsnReader.h"
#include "tests/bench/GeneratedBoards.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/PdfPages.h"
#include "tests/support/PrintCommandRun.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

using ProgramRun = test::ChildRun;
using test::WritesNoInternalError;

ProgramRun RunBrasca(const test::ScopedTempConfig& folders, const std::vector<std::string>& arguments,
                     const std::string& commands) {
    return test::RunChildProgram(BRASCA_PROGRAM, folders, arguments, commands);
}

class BrascaProgramTest : public testing::Test {
protected:
    std::string Settings() const {
        return test::ReadFileText(folders_.ConfigHome() / "zentor/Brasca.INI");
    }
    test::ScopedTempConfig folders_;
};

TEST_F(BrascaProgramTest, HelpAndABadOptionSayHowToRunIt) {
    const ProgramRun help = RunBrasca(folders_, {"--help"}, "");
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_NE(help.out.find("Usage: brasca"), std::string::npos) << help.out;
    const ProgramRun bad = RunBrasca(folders_, {"--bogus"}, "");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--bogus"), std::string::npos) << bad.err;
}

TEST_F(BrascaProgramTest, RunsCommandsExitsWithZeroAndTheNextRunFindsItsSettings) {
    // Zoom, the layers and design information commands, the pick switch, then the end of input.
    const ProgramRun first = RunBrasca(folders_, {"--headless"}, "32818\n32883\n32784\n33082\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(WritesNoInternalError(first));
    std::string settings = Settings();
    ASSERT_NE(settings.find("PickCurrentLayerOnly=1"), std::string::npos) << settings;
    ASSERT_NE(settings.find("MainWindowPlacement="), std::string::npos) << settings;

    // A placement of our own: the second run must show the window there and keep it.
    const size_t at = settings.find("MainWindowPlacement=");
    settings.replace(at, settings.find('\n', at) - at,
                     "MainWindowPlacement=0,1,-1,-1,-1,-1,40,50,840,650");
    std::ofstream(folders_.ConfigHome() / "zentor/Brasca.INI", std::ios::binary) << settings;
    const ProgramRun second = RunBrasca(folders_, {"--headless"}, "32790\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(WritesNoInternalError(second));
    const std::string again = Settings();
    EXPECT_NE(again.find("MainWindowPlacement=0,1,-1,-1,-1,-1,40,50,840,650"), std::string::npos)
        << again;
    EXPECT_NE(again.find("PickCurrentLayerOnly=1"), std::string::npos) << again;
}

// A run that changes no setting rewrote the settings file at its exit, dozens of times, each a
// truncation in place; now the file it found is left as it is.
TEST_F(BrascaProgramTest, ARunThatChangesNoSettingRewroteTheSettingsFile) {
    const std::string board = (std::filesystem::path(ZENTOR_TEST_DATA) /
                               "../../examples/generated.pcb").string();
    ASSERT_EQ(RunBrasca(folders_, {"--headless", board}, "").exitCode, 0);
    const std::filesystem::path path = folders_.ConfigHome() / "zentor/Brasca.INI";
    // As a file of an earlier day, so that a rewrite shows in its time.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const ProgramRun again = RunBrasca(folders_, {"--headless", board}, "");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

TEST_F(BrascaProgramTest, ALineThatIsNoCommandAndAFailedPrintEndWithoutSuccess) {
    const ProgramRun script = RunBrasca(folders_, {"--headless"}, "zoom\n32818\n");
    EXPECT_EQ(script.exitCode, 2);
    EXPECT_NE(script.err.find("\"zoom\" is not a command id"), std::string::npos) << script.err;
    const std::string missing = (folders_.Root() / "missing.pcb").string();
    const ProgramRun print = RunBrasca(folders_, {"--headless", "-p", missing}, "");
    EXPECT_EQ(print.exitCode, 1);
}

// A macro file named on the command line runs to its end headless, its messages on the error
// stream, and the program ends with 0; a session file that does not open ends it with 1.
TEST_F(BrascaProgramTest, AMacroFromTheCommandLineRunsToItsEndAndTheProgramExitsWithZero) {
    const std::filesystem::path macro = folders_.WriteFile(
        "run/show.mac", "Macro show\n  Message \"first\";\n  Message ;\n  Message \"last\";\nEnd\n");
    const ProgramRun run = RunBrasca(folders_, {"--headless", "--play", macro.string()}, "");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(WritesNoInternalError(run));
    const size_t first = run.err.find("first");
    const size_t error = run.err.find("Syntax error in line 3");
    const size_t last = run.err.find("last");
    EXPECT_NE(first, std::string::npos) << run.err;
    EXPECT_NE(error, std::string::npos) << run.err;
    EXPECT_NE(last, std::string::npos) << run.err;
    EXPECT_LT(first, last);

    const ProgramRun session = RunBrasca(
        folders_, {"--headless", "--play", (folders_.Root() / "none.rec").string()}, "");
    EXPECT_EQ(session.exitCode, 1);
    EXPECT_NE(session.err.find("cannot be opened"), std::string::npos) << session.err;
}

// The example board from the command line, then zoom, the first layer set, design information, the
// layers sheet, the options and the display options (each dialog opens on the board and is
// closed by the headless policy), and the exit command; the next run keeps what was saved.
TEST_F(BrascaProgramTest, OpensTheExampleBoardDrivesCommandsAndExitsThroughTheExitCommand) {
    const std::filesystem::path board =
        std::filesystem::path(ZENTOR_TEST_DATA) / "../../examples/generated.pcb";
    ASSERT_TRUE(std::filesystem::exists(board)) << board;
    const ProgramRun first = RunBrasca(folders_, {"--headless", board.string()},
                                       "32818\n33072\n32784\n32883\n32879\n32881\n32790\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(WritesNoInternalError(first));
    EXPECT_EQ(first.err.find("cannot be read"), std::string::npos) << first.err;
    EXPECT_EQ(first.err.find("(5100)"), std::string::npos) << first.err;
    EXPECT_EQ(first.err.find("is not a command id"), std::string::npos) << first.err;
    std::string settings = Settings();
    ASSERT_NE(settings.find("MainWindowPlacement="), std::string::npos) << settings;

    const size_t at = settings.find("MainWindowPlacement=");
    settings.replace(at, settings.find('\n', at) - at,
                     "MainWindowPlacement=0,1,-1,-1,-1,-1,60,70,860,670");
    std::ofstream(folders_.ConfigHome() / "zentor/Brasca.INI", std::ios::binary) << settings;
    const ProgramRun second = RunBrasca(folders_, {"--headless", board.string()}, "32784\n32790\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(WritesNoInternalError(second));
    EXPECT_NE(Settings().find("MainWindowPlacement=0,1,-1,-1,-1,-1,60,70,860,670"),
              std::string::npos)
        << Settings();
}

// The bundled older text board opens from the command line, fits and the program exits with 0;
// the plane net it makes is said on the error stream, nothing else.
TEST_F(BrascaProgramTest, OpensTheOlderTextExampleAndFitsIt) {
    const std::filesystem::path board =
        std::filesystem::path(ZENTOR_TEST_DATA) / "../../examples/older-text.brd";
    ASSERT_TRUE(std::filesystem::exists(board)) << board;
    const ProgramRun run = RunBrasca(folders_, {"--headless", board.string()}, "32818\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(WritesNoInternalError(run));
    for (const char* refusal : {"(5100)", "(5015)", "(5588)", "(5596)", "cannot be read"}) {
        EXPECT_EQ(run.err.find(refusal), std::string::npos) << run.err;
    }
}

// A design named on the command line that does not open ends a headless run with 1, and the
// commands meant for it are not run.
TEST_F(BrascaProgramTest, ABoardThatCannotBeOpenedEndsTheRunWithOne) {
    const std::filesystem::path examples =
        std::filesystem::path(ZENTOR_TEST_DATA) / "../../examples";
    const std::string whole = test::ReadFileText(examples / "generated.pcb");
    const std::filesystem::path cut = folders_.WriteFile("cut.pcb", whole.substr(0, whole.size() / 3));
    const struct {
        std::filesystem::path board;
        const char* says;
    } cases[] = {
        {folders_.Root() / "missing.pcb", "(5394)"},
        {cut, "(5100)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board.string());
        const ProgramRun run = RunBrasca(folders_, {"--headless", c.board.string()}, "32818\n");
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(WritesNoInternalError(run));
    }
}

// An endless device and a FIFO nobody writes to are no boards: the open says so at once
// instead of reading or waiting for ever.
TEST_F(BrascaProgramTest, ADeviceOrFifoNamedAsTheBoardHungTheOpen) {
    const std::filesystem::path fifo = folders_.Root() / "board.pcb";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& board : {std::string("/dev/zero"), fifo.string()}) {
        SCOPED_TRACE(board);
        const ProgramRun run =
            test::RunChildProgram(BRASCA_PROGRAM, folders_, {"--headless", board}, "", {}, 60);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("(5398)"), std::string::npos) << run.err;
    }
}

// A board whose list of objects ends early opens without the objects after it: headless, the
// run says what the board lacks, still carries out its commands, and ends with 1.
TEST_F(BrascaProgramTest, ABoardOpenedWithoutAllOfItsFileEndsTheRunWithOne) {
    test::FontScope fonts;
    fonts.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
    boardtest::ScopedRuleNames names;
    boardtest::Board source;
    source.design.CreateDefaultStyles();
    boardtest::BoardFileOptions early;
    early.objects = [](FileObj& s) {
        PadVia via(ObjKind::kVia, 0, AppPoint(boardtest::Mil(1000), boardtest::Mil(1000)), 0);
        via.Write(&s);
        s.WriteEndRecord();
        via.Write(&s);
    };
    const std::filesystem::path board = folders_.Root() / "early.des";
    ASSERT_TRUE(boardtest::WriteBoardFile(source.design, board.string(), early));
    const ProgramRun run = RunBrasca(folders_, {"--headless", board.string()}, "32998\n");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("(55264)"), std::string::npos) << run.err;
    EXPECT_TRUE(WritesNoInternalError(run));
    EXPECT_TRUE(std::filesystem::exists(board.string() + ".pcb")) << run.err;
}

// Headless, Save as text takes the name its dialog proposes: the board's own name with the
// text extension, beside it. Where that is the open board itself, replacing it would need
// asking: the command is not carried out and the run ends with 1.
TEST_F(BrascaProgramTest, SaveAsTextTakesTheProposedNameOrEndsTheRunWithOne) {
    const std::filesystem::path examples =
        std::filesystem::path(ZENTOR_TEST_DATA) / "../../examples";
    const std::filesystem::path board = folders_.Root() / "board.pcb";
    const std::filesystem::path other = folders_.Root() / "board.des";
    std::filesystem::copy_file(examples / "generated.pcb", board);
    std::filesystem::copy_file(examples / "generated.pcb", other);
    const std::string before = test::ReadFileText(board);

    const ProgramRun refused = RunBrasca(folders_, {"--headless", board.string()}, "32998\n");
    EXPECT_EQ(refused.exitCode, 1) << refused.err;
    EXPECT_NE(refused.err.find("not carried out: " + board.string() + " exists"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(test::ReadFileText(board), before);

    const ProgramRun saved = RunBrasca(folders_, {"--headless", other.string()}, "32998\n");
    EXPECT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_TRUE(WritesNoInternalError(saved));
    const std::filesystem::path text = folders_.Root() / "board.des.pcb";
    ASSERT_TRUE(std::filesystem::exists(text)) << saved.err;
    const ProgramRun reopened = RunBrasca(folders_, {"--headless", text.string()}, "");
    EXPECT_EQ(reopened.exitCode, 0) << reopened.err;
}

// Boards whose design names no default clearance, converted from an older database and an older
// text file: Save as text raises no internal error and writes the six clearances of every layer.
TEST_F(BrascaProgramTest, SaveAsTextOfOlderBoardsWritesEveryLayersClearances) {
    const std::filesystem::path examples =
        std::filesystem::path(ZENTOR_TEST_DATA) / "../../examples";
    for (const char* name : {"older.db", "older-text.brd"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path board = folders_.Root() / name;
        std::filesystem::copy_file(examples / name, board);
        const ProgramRun run = RunBrasca(folders_, {"--headless", board.string()}, "32998\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(WritesNoInternalError(run)) << run.err;
        const std::string text = test::ReadFileText(board.string() + ".pcb");
        size_t layers = 0;
        for (size_t at = text.find("(LAYERDEF "); at != std::string::npos;
             at = text.find("(LAYERDEF ", at + 1)) {
            ++layers;
            const std::string def = text.substr(at, text.find("\n  )", at) - at);
            for (const char* clause : {"(PADTOPADCLEARANCE ", "(PADTOLINECLEARANCE ",
                                       "(LINETOLINECLEARANCE ", "(VIATOPADCLEARANCE ",
                                       "(VIATOLINECLEARANCE ", "(VIATOVIACLEARANCE "}) {
                EXPECT_NE(def.find(clause), std::string::npos) << def;
            }
        }
        EXPECT_GE(layers, 12u) << text.substr(0, 400);
    }
}

// Without a display a print ends the program: 0 once the PDF beside the board is written,
// 1 with the reason otherwise.
TEST_F(BrascaProgramTest, APrintFromTheCommandLineWritesThePdfBesideTheBoardOrSaysWhyNot) {
    const std::filesystem::path examples =
        std::filesystem::path(ZENTOR_TEST_DATA) / "../../examples";
    const std::filesystem::path board = folders_.Root() / "board.pcb";
    std::filesystem::copy_file(examples / "generated.pcb", board);
    const std::filesystem::path pdf = folders_.Root() / "board.pdf";
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        int pages;
        const char* says;
    } cases[] = {
        // The items marked in the file: Top and Bottom.
        {{"/p", board.string()}, 0, 2, ""},
        {{board.string(), "-p", "-c", "ALL"}, 0, 3, ""},
        {{"/P", "/C", "assembly,TOP", board.string()}, 0, 2, ""},
        {{"-p", "-c", "nothing", board.string()}, 1, -1, "no print item of the design is chosen"},
        {{"-p", (folders_.Root() / "missing.pcb").string()}, 1, -1, "could not be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        std::filesystem::remove(pdf);
        const ProgramRun run = RunBrasca(folders_, c.arguments, "");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(test::CountPdfFilePages(pdf), c.pages);
        if (c.exitCode != 0) {
            const size_t reason = run.err.find("brasca: nothing was printed: ");
            EXPECT_NE(reason, std::string::npos) << run.err;
            EXPECT_NE(run.err.find(c.says, reason), std::string::npos) << run.err;
        }
    }
}

// File > Print printed, then the dialog it left open for another print was cancelled and the run
// ended with 1 as if nothing had been printed.
TEST_F(BrascaProgramTest, ThePrintCommandHeadlessPrintsThePdfAndEndsWithZero) {
    test::ExpectHeadlessPrintCommand(BRASCA_PROGRAM, folders_,
                                     std::filesystem::path(ZENTOR_EXAMPLE_BOARD), 32774, 2);
}

}  // namespace

// The router export headless: the save dialog takes the name it proposes beside the board, and
// the design file and its log are written there.
TEST_F(BrascaProgramTest, TheRouterExportWritesTheDesignFileAndItsLogBesideTheBoard) {
    const std::filesystem::path board = folders_.Root() / "generated.pcb";
    {
        test::ScopedBuiltResourceModule resources("Brasca");
        auto generated = test::MakeRoutedBoard(400, 24);
        ASSERT_NE(generated, nullptr);
        ASSERT_TRUE(generated->Write(board.string()));
    }
    const ProgramRun run = RunBrasca(folders_, {"--headless", board.string()}, "33000\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(WritesNoInternalError(run));
    const std::string dsn = test::ReadFileText(folders_.Root() / "generated.DSN");
    const std::string log = test::ReadFileText(folders_.Root() / "generated_DSN.LOG");
    EXPECT_EQ(dsntest::DsnReader().Check(dsn), "");
    EXPECT_NE(log.find("# Zentor to Specctra export is complete.\r\n"), std::string::npos) << log;
}
