// The export as a whole: its failures and the files they leave, the log, the file of a small
// board as the formats give it, and a generated board read back by the reader and left
// unchanged.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "bench/generators/BoardGenerator.h"
#include "tests/Pcb/dsn/DsnFixture.h"
#include "tests/bench/GeneratedBoards.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace dsntest {
namespace {

namespace fs = std::filesystem;

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the text is on disk when the function returns. Binary mode keeps the bytes as given.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Binary mode keeps CR and LF as they are in the file, which the line end check needs. A file that
// cannot be opened gives an empty string, so a comparison with known text then fails.
std::string ReadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A board with an outline, a resistor on a net with a trace and a via.
class DSNExportTest : public DsnBoard {
protected:
    // Both pads of R1, the trace and the via carry the index of the net SIG, so the export has one
    // connected net to write. The trace runs from R1's position at (500, 500) to the via at (800,
    // 500). Tests that need a failure for lack of an outline must export before calling this.
    void AddSmallBoard() {
        AddOutline(0, 0, 2000, 1000);
        const PadViaStyle* pad = AddStyle(ObjKind::kPadStyle, "R60X40", PadShape::kRect, 60, 40, 0);
        const PadViaStyle* via = AddStyle(ObjKind::kViaStyle, "V24", PadShape::kEllipse, 24, 24, 12);
        const Cmponent* res = Define("RES", 2);
        Pattern* r1 = Place(res, "R0805", "R1", P(500, 500), pad, {P(0, 0), P(100, 0)});
        PcbNet& sig = AddNet("SIG");
        for (PadVia* p : r1->Pads()) {
            EXPECT_TRUE(sig.AddNode(p));
        }
        AddLine(PcbLayerMgr::kTop, P(500, 500), P(800, 500), Mil(10), sig.GetIndex());
        // The via refers to its style by index, so the style has to exist in the design first. The
        // object is handed to Add and not deleted here.
        auto* v = new PadVia(ObjKind::kVia, static_cast<uint16_t>(via->GetIndex()), P(800, 500), 0);
        v->SetNetIndex(sig.GetIndex());
        Add(v);
    }
};

TEST_F(DSNExportTest, SmallBoardIsWrittenAsTheFormatsGiveIt) {
    AddSmallBoard();
    const std::string text = Exported();
    std::string expected = Read(std::string(ZENTOR_TEST_DATA) + "/dsn/small.dsn");
    const std::string mark = "@PATH@";
    // The exported file names its own path, which differs from run to run, so the stored file has
    // a mark in its place. Only the first mark is replaced, and the stored file must contain one:
    // otherwise find gives npos and replace throws.
    expected.replace(expected.find(mark), mark.size(), DsnPath());
    EXPECT_EQ(expected, text);
    // Every line ends with CR LF.
    const std::string raw = ReadRaw(DsnPath());
    // Works on the raw bytes, where each LF must have a CR before it; `i > 0` keeps the look back
    // inside the string. The total is then compared with the text from Read, so both views of the
    // file must have the same number of lines.
    size_t lineEnds = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\n') {
            ++lineEnds;
            EXPECT_TRUE(i > 0 && raw[i - 1] == '\r') << "line end at " << i;
        }
    }
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), lineEnds);
}

TEST_F(DSNExportTest, LogAnnouncesEverySectionBetweenItsHeadAndItsEnd) {
    AddSmallBoard();
    ASSERT_EQ(DSNExporter::kExported, Export());
    EXPECT_EQ(LogPath(), DSNExporter::LogPathFor(DsnPath()));
    const std::vector<std::string> lines = Lines(Read(LogPath()));
    // The 25 lines are the title, the free bytes, 20 sections, the used bytes and two closing
    // lines. Everything below indexes by these fixed positions, so a different count ends the test
    // here.
    ASSERT_EQ(25u, lines.size());
    EXPECT_EQ("# Exporting Specctra DSN file: " + DsnPath(), lines[0]);
    // Accepts "# ", digits and then exactly `tail`, since the number itself varies. For "# 1234
    // bytes used." the blank is found at 6, the digits are the four characters from 2, and the
    // rest is " bytes used.". The npos test has to come before the substr calls, because substr
    // throws for a start past the end.
    const auto isNumberLine = [](const std::string& line, const std::string& tail) {
        const size_t blank = line.find(' ', 2);
        return line.rfind("# ", 0) == 0 && blank != std::string::npos &&
               line.substr(2, blank - 2).find_first_not_of("0123456789") == std::string::npos &&
               line.substr(blank) == tail;
    };
    EXPECT_TRUE(isNumberLine(lines[1], " bytes currently free.")) << lines[1];
    const std::vector<std::string> sections = {
        "Parser section.", "Resolution section.", "Structure section.",
        "Structure section Boundaries.", "Structure section Layers.",
        "Structure section Keepouts.", "Structure section Grids.", "Structure section Vias.",
        "Placement section.", "Library section.", "Library section Images.",
        "Library section Padstacks.", "Network section.", "Network section Nets.",
        "Network section Net Classes.", "Network section Class-To-Class definitions.",
        "Network section Wiring.", "Wiring section Wire definitions.",
        "Wiring section Via definitions.", "Wiring section Testpoints."};
    for (size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ("# Writing DSN file " + sections[i], lines[2 + i]);
    }
    EXPECT_TRUE(isNumberLine(lines[22], " bytes used.")) << lines[22];
    EXPECT_EQ("# Zentor to Specctra export is complete.", lines[23]);
    EXPECT_EQ("# Specctra DSN file is: " + DsnPath(), lines[24]);
}

// In each case one path is bad and the other usable, so the status can be traced to a single
// cause.
TEST_F(DSNExportTest, FailuresStopBeforeAnyFileChangesAndSayWhy) {
    AddSmallBoard();
    const std::string missing = (folder / "none" / "board.DSN").string();
    const std::string blocked = (folder / "dir.DSN").string();
    // A folder with the target's name has an existing parent, so the folder check passes and the
    // failure comes only when the file is to be written.
    fs::create_directory(blocked);
    // An empty name and a bare file name without a folder are expected to give the same status as
    // a folder that does not exist.
    const struct {
        std::string design;
        std::string log;
        int32_t status;
        uint32_t message;
    } cases[] = {
        {"", LogPath(), DSNExporter::kNoDesignFolder, DSNExporter::kMsgNoFolder},
        {"board.DSN", LogPath(), DSNExporter::kNoDesignFolder, DSNExporter::kMsgNoFolder},
        {missing, LogPath(), DSNExporter::kNoDesignFolder, DSNExporter::kMsgNoFolder},
        {DsnPath(), "", DSNExporter::kNoLogFolder, DSNExporter::kMsgNoFolder},
        {DsnPath(), (folder / "none" / "x.LOG").string(), DSNExporter::kNoLogFolder,
         DSNExporter::kMsgNoFolder},
        {blocked, LogPath(), DSNExporter::kDesignFileNotWritten, DSNExporter::kMsgFileNotWritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design + " / " + c.log);
        // New for each case, so that the count of one and the last text belong to this case alone.
        test::ScriptedMessageBoxes boxes;
        DSNExporter exporter(design);
        const int32_t status = exporter.ExportDsnFile(0, c.design, c.log);
        EXPECT_EQ(c.status, status);
        exporter.ReportError(status, nullptr);
        ASSERT_EQ(1u, boxes.Count());
        // Compares only the first eight characters of the resource text, so arguments formatted in
        // further on do not matter.
        EXPECT_NE(std::string::npos, boxes.Last().text.find(LoadResString(c.message).substr(0, 8)));
        // Holds for both targets in every case: a bad log path must not leave a design file
        // behind, nor a bad design path a log.
        EXPECT_FALSE(fs::exists(LogPath()));
        EXPECT_FALSE(fs::exists(DsnPath()));
    }
    // Nothing of ours stays beside the targets.
    EXPECT_EQ(1, std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST_F(DSNExportTest, EachFailureShowsItsMessageWithItsArguments) {
    // @DSN@ and @LOG@ stand for the paths, which are known only at run time and are put in before
    // the comparison.
    const struct {
        int32_t status;
        const char* text;  // the message formatted with its arguments
    } cases[] = {
        {DSNExporter::kNoDesignFolder, "The folder of the DSN file does not exist."},
        {DSNExporter::kNoLogFolder, "The folder of the LOG file does not exist."},
        {DSNExporter::kDesignFolderUnusable, "@DSN@ cannot be used"},
        {DSNExporter::kLogFolderUnusable, "@LOG@ cannot be used"},
        {DSNExporter::kDesignFileReadOnly, "The DSN file @DSN@ is read-only"},
        {DSNExporter::kLogFileReadOnly, "The LOG file @LOG@ is read-only"},
        {DSNExporter::kDesignFileNotWritten, "The file @DSN@ could not be written."},
        {DSNExporter::kLogFileNotWritten, "The file @LOG@ could not be written."},
        {DSNExporter::kNoBoardOutline, "no closed outline"},
    };
    DSNExporter exporter(design);
    // ReportError receives only a status, so the paths in its messages come from the ones given to
    // Open.
    exporter.Open(0, DsnPath(), LogPath());
    for (const auto& c : cases) {
        std::string text = c.text;
        for (const auto& [mark, path] : {std::pair{std::string("@DSN@"), DsnPath()},
                                          std::pair{std::string("@LOG@"), LogPath()}}) {
            // Texts without the mark stay as they are, so one loop serves the messages with and
            // without a path.
            if (const size_t at = text.find(mark); at != std::string::npos) {
                text.replace(at, mark.size(), path);
            }
        }
        test::ScriptedMessageBoxes boxes;
        exporter.ReportError(c.status, nullptr);
        ASSERT_EQ(1u, boxes.Count()) << c.status;
        EXPECT_NE(std::string::npos, boxes.Last().text.find(text)) << boxes.Last().text;
    }
    test::ScriptedMessageBoxes boxes;
    // Codes other than the nine in the table, success included, must show no message box.
    for (const int32_t other : {0, 10, -1}) {
        exporter.ReportError(other, nullptr);
    }
    EXPECT_EQ(0u, boxes.Count());
}

// The steps build on each other: the files exist before the first export, and each later step has
// only one obstacle left. The design file is made writable again before the log is locked,
// otherwise the design's status would be returned instead of the log's.
TEST_F(DSNExportTest, ReadOnlyFileOrNoOutlineLeavesTheEarlierFilesAsTheyWere) {
    WriteFile(DsnPath(), "old design");
    WriteFile(LogPath(), "old log");
    // No outline yet: the earlier files stay whole.
    EXPECT_EQ(DSNExporter::kNoBoardOutline, Export());
    EXPECT_EQ("old design", ReadRaw(DsnPath()));
    EXPECT_EQ("old log", ReadRaw(LogPath()));
    AddSmallBoard();
    ::chmod(DsnPath().c_str(), 0444);
    EXPECT_EQ(DSNExporter::kDesignFileReadOnly, Export());
    EXPECT_EQ("old design", ReadRaw(DsnPath()));
    ::chmod(DsnPath().c_str(), 0644);
    ::chmod(LogPath().c_str(), 0444);
    EXPECT_EQ(DSNExporter::kLogFileReadOnly, Export());
    EXPECT_EQ("old log", ReadRaw(LogPath()));
    ::chmod(LogPath().c_str(), 0644);
    EXPECT_EQ(DSNExporter::kExported, Export());
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this prefix.
    EXPECT_EQ(0u, ReadRaw(DsnPath()).rfind("(PCB ", 0));
    EXPECT_EQ(0u, ReadRaw(LogPath()).rfind("# Exporting", 0));
    // Only the DSN and the LOG file may be in the folder, so neither the failed exports nor the
    // good one leave a working file.
    EXPECT_EQ(2, std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Blanks and parentheses separate tokens in the DSN syntax, so an unquoted path like this would
// break up the opening line. The reader's empty answer shows that the quoted form still parses.
TEST_F(DSNExportTest, PathWithBlanksAndParenthesesIsQuotedOnTheFirstLine) {
    AddSmallBoard();
    const fs::path odd = folder / "my (new) boards";
    fs::create_directory(odd);
    const std::string path = (odd / "board.DSN").string();
    DSNExporter exporter(design);
    ASSERT_EQ(DSNExporter::kExported,
              exporter.ExportDsnFile(0, path, DSNExporter::LogPathFor(path)));
    const std::string text = Read(path);
    EXPECT_EQ("(PCB " + DSNExporter::QuoteName(path), Lines(text)[0]);
    EXPECT_EQ("", DsnReader().Check(text));
}

// A generated board with every kind the export reads, as the bench and the example make it.
class DSNGeneratedBoardTest : public ::testing::Test {
protected:
    test::ScopedBuiltResourceModule resources{"Brasca"};
};

// Takes a digest of the design before and after the export; equal values show that nothing the
// digest covers was altered.
TEST_F(DSNGeneratedBoardTest, ExportReadsTheBoardWithoutChangingIt) {
    auto board = test::MakeRoutedBoard(600, 3);
    ASSERT_NE(nullptr, board);
    test::ScopedCurrentContext context(nullptr, nullptr, &board->Design());
    const uint64_t before = boardgen::DesignDigest(board->Design());
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const fs::path folder = fs::temp_directory_path() / ("zentor-dsn-gen-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "gen.DSN").string();
    DSNExporter exporter(board->Design());
    ASSERT_EQ(DSNExporter::kExported, exporter.ExportDsnFile(0, path, DSNExporter::LogPathFor(path)));
    EXPECT_EQ(before, boardgen::DesignDigest(board->Design()));
    // The text is read into memory before the folder is removed, and the checks below use only
    // this copy.
    const std::string text = ReadText(path);
    fs::remove_all(folder);
    EXPECT_EQ("", DsnReader().Check(text));
    // What the routing detail brings shows in the file.
    for (const char* line : {"(rule (testpoint (side both)))", "(direction horizontal)",
                             "(opposite_side off", "(lock_type position)", "(test_points",
                             "(type protect)", "(attr test)", "(rule (power_fanout (order pin_cap_via)))"}) {
        // Looks for each piece anywhere in the file, without regard to its place or number, and
        // names the missing one on failure.
        EXPECT_NE(std::string::npos, text.find(line)) << line;
    }
}

}  // namespace
}  // namespace dsntest
