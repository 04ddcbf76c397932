// Older text schematics: the scanner's tokens, the records' checks with the log lines they
// give, and the read of a file or a set of sheet files with its boxes and its log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Sch/library/SchImportSheets.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/oldtext/ImportOlderTextSchematic.h"
#include "Sch/oldtext/OldSchReader.h"
#include "Sch/oldtext/OldSchScan.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/shell/WinUtil.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

// Keyword tokens are numbered on from kOldSchFirstKeyword, where MORVEL_SCHEMATIC itself stands at
// offset 0. The offsets 19 and 17 are tied to the scanner's keyword order, so a keyword put in
// before WIRE or RECTAN there needs these two changed as well.
constexpr int32_t kWire = kOldSchFirstKeyword + 19;
constexpr int32_t kRectan = kOldSchFirstKeyword + 17;

const std::string kHeader =
    "MORVEL_SCHEMATIC 1 0 A\n"
    "SHEET 0 0 11000 8500 0\n"
    "SIZE 0 0 0 0 0 0\n";

// The tokens of the text, names and strings with their text after them.
std::vector<std::string> Tokens(const std::string& text) {
    // Each token becomes one string of its number, its value if it has one, and its line, as in
    // "N:CLK@2" for a name of token number N. A failed comparison then shows kind, text and line
    // together.
    OldSchScan scan;
    scan.OpenMemory(text.data(), text.size());
    std::vector<std::string> out;
    OldSchValue value{};
    for (int32_t token = scan.Next(value); token != kOldSchEndOfInput; token = scan.Next(value)) {
        std::string item = std::to_string(token);
        if (token == kOldSchName || token == kOldSchString) {
            item += ":" + *value.text;
            // The scanner hands over the string of a name or a string token on the heap, and the
            // caller has to delete it. For other tokens value.text must not be touched.
            delete value.text;
        } else if (token == kOldSchInteger) {
            item += ":" + std::to_string(value.number);
        }
        out.push_back(item + "@" + std::to_string(scan.TokenLine()));
        // The too-long token ends the loop like the end of the input does, so nothing after it is
        // asked for and it is the last entry of the result.
        if (token == kOldSchTooLong) {
            break;
        }
    }
    return out;
}

// Builds an expected entry in the format of Tokens. A null text and an empty one differ: without
// text the entry is "N@1", while the empty string token gives "N:@1". Punctuation comes as its own
// character code, so T(',', 1) is "44@1".
std::string T(int32_t token, int32_t line, const char* text = nullptr) {
    return std::to_string(token) + (text == nullptr ? "" : ":" + std::string(text)) + "@" +
           std::to_string(line);
}

TEST(OldSchScan, KeywordsAreWholeWordsOfAnyCaseAndCommentsAreLineEnds) {
    const int32_t nl = kOldSchEndOfLine;
    // The rows also fix some less obvious results. A minus apart from its digits gives no token
    // and no sign, so "- 3" is 3. MORVEL_SCHEMATICS is no keyword and falls into two names at the
    // underscore. An empty line gives a line end of its own, while a line with just a comment
    // gives none.
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    } cases[] = {
        {"wire WIRES RECTANX Rectan", {T(kWire, 1), T(kOldSchName, 1, "WIRES"),
                                       T(kOldSchName, 1, "RECTANX"), T(kRectan, 1)}},
        {"morvel_schematic MORVEL_SCHEMATICS",
         {T(kOldSchFirstKeyword, 1), T(kOldSchName, 1, "MORVEL"), T(kOldSchName, 1, "SCHEMATICS")}},
        {"-12 007 - 3", {T(kOldSchInteger, 1, "-12"), T(kOldSchInteger, 1, "7"),
                         T(kOldSchInteger, 1, "3")}},
        {"\"a\\\"b\" \"\"", {T(kOldSchString, 1, "a\"b"), T(kOldSchString, 1, "")}},
        // A comment line between records, and one ending a record, are each one line end.
        {"1\n; note\n2 ; tail\n3", {T(kOldSchInteger, 1, "1"), T(nl, 1), T(kOldSchInteger, 3, "2"),
                                    T(nl, 3), T(kOldSchInteger, 4, "3")}},
        {"1\n\n2", {T(kOldSchInteger, 1, "1"), T(nl, 1), T(nl, 2), T(kOldSchInteger, 3, "2")}},
        {", . =", {T(',', 1), T('.', 1), T('=', 1)}},
    };
    for (const Case& c : cases) {
        // The text is printed with a failure, and the loop goes on, so one run shows all rows that
        // differ.
        EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
    }
}

TEST(OldSchScan, ATokenMayHold2000CharactersAndNoMore) {
    // The quotes count towards the limit: 1998 characters and two quotes make exactly 2000.
    const std::string fits = "\"" + std::string(1998, 'x') + "\"";
    ASSERT_EQ(Tokens(fits).size(), 1u);
    // Just the lengths are compared, which keeps a failure from printing two strings of 2000
    // characters.
    EXPECT_EQ(Tokens(fits)[0].size(), T(kOldSchString, 1, std::string(1998, 'x').c_str()).size());
    EXPECT_EQ(Tokens("1\n\"" + std::string(1999, 'x') + "\""),
              (std::vector<std::string>{T(kOldSchInteger, 1, "1"), T(kOldSchEndOfLine, 1),
                                        T(kOldSchTooLong, 2)}));
    // The limit holds for names and for integers too. A run of 2001 digits is refused for its
    // length and never reaches a conversion to a number.
    EXPECT_EQ(Tokens(std::string(2001, 'a')), std::vector<std::string>{T(kOldSchTooLong, 1)});
    EXPECT_EQ(Tokens(std::string(2001, '7')), std::vector<std::string>{T(kOldSchTooLong, 1)});
}

TEST(OldSchScan, StrayCharactersAreToldAndSkipped) {
    OldSchScan scan;
    std::vector<std::string> stray;
    // Called from within Next while it looks for the following token, with the character and the
    // length of its run. Setting it before the first Next matters, as strays met earlier would go
    // untold.
    scan.onStrayCharacter = [&stray](char c, int64_t count) {
        stray.push_back(std::string(static_cast<size_t>(count), c));
    };
    // A run of one character is told once; each of another comes by itself.
    const std::string text = "1 @_" + std::string(1097, '\0') + "@@ 2";
    // The size is passed along because the text holds zero characters. A length taken by looking
    // for the terminator would end it after "1 @_".
    scan.OpenMemory(text.data(), text.size());
    OldSchValue value{};
    EXPECT_EQ(scan.Next(value), kOldSchInteger);
    // This one call passes over all four runs, 1 + 1 + 1097 + 2 characters, and still returns the
    // integer behind them.
    EXPECT_EQ(scan.Next(value), kOldSchInteger);
    EXPECT_EQ(value.number, 2);
    EXPECT_EQ(stray, (std::vector<std::string>{"@", "_", std::string(1097, '\0'), "@@"}));
}

// --- one sheet from memory ---

class OldSchSheet : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests may use s.design
    // without a check of their own.
    void SetUp() override {
        ASSERT_TRUE(s.created);
        InitAttributeRegistry();
    }

    // What one read gave: 0 in result for a sheet that was taken and 1 for one that was refused,
    // the reader's two counts, and the whole log as text. Warnings alone leave the result at 0.
    struct Outcome {
        int32_t result;
        int32_t errors;
        int32_t warnings;
        std::string log;
    };
    // Makes a new reader for each call, so the counts and the log start afresh, but reads into the
    // fixture's one design, which is not renewed between calls.
    Outcome Read(const std::string& text) {
        OldSchReader reader(*s.design);
        auto log = std::make_unique<test::TextCollector>();
        // The reader takes over the collector, so a plain pointer is kept to look into it. It is
        // good just as long as the reader lives; the return copies the text out before the reader
        // goes.
        test::TextCollector* lines = log.get();
        reader.log = std::move(log);
        const int32_t result = ReadOlderTextSheet(reader, text.data(), text.size());
        return {result, reader.errorCount, reader.warningCount, lines->out};
    }
    // Builds the log line a message should give from the same string resource the program uses, so
    // a reworded message does not break the tests. A format that takes the line number alone
    // ignores the second argument. Text beyond 511 characters is cut off.
    static std::string Line(uint32_t id, int32_t line, const std::string& rest = "") {
        std::string format = LoadResString(id);
        char text[512];
        std::snprintf(text, sizeof text, format.c_str(), line, rest.c_str());
        return text;
    }

    test::NewSchematic s;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(OldSchSheet, RecordsAreCheckedWithTheirLine) {
    // The first six values of a PART record, all acceptable. The rows add the rest, so the value
    // under test stands at the start of what they append, or near its end.
    const std::string part = "PART 100 100 0 0 0 0 ";
    // The attribute that gives a part its type is known by a name from the string resources, so it
    // is loaded here and not spelled out.
    const std::string type = "ATTR \"" + LoadResString(14527) + "\" 1 \"R\" 0 0 0 0 0\n";
    const std::string partItems = "LINE 0 0 10 0 0 0\nPARTEND\n";
    struct Case {
        std::string records;
        int32_t result;
        int32_t errors;
        int32_t warnings;
        // Looked for as a part of the log, not compared with all of it. An empty one leaves the
        // log unchecked, and then the counts alone decide, as in the row of a part with its type,
        // which still expects one warning.
        std::string logLine;
    } cases[] = {
        {"wire 0 0 100 0\nJUNC 5 5\n", 0, 0, 1, ""},
        {"WIRES 0 0 100 0\n", 1, 1, 0, Line(kOldSchParseMessage, 4, "Syntax error")},
        {"LINE 1 1 2 2 0 0\n; between\n\nWIRE 0 0 100\n", 1, 1, 0,
         Line(kOldSchParseMessage, 7, "Syntax error")},
        {"WIRE 0 0 100 0 , \n", 1, 1, 0, Line(kOldSchParseMessage, 4, "Syntax error")},
        // Coordinates are signed; units beyond 32 bits are the record's failure.
        {"WIRE -100 -100 100 0\nBUS -5 0 5 0\n", 0, 0, 0, ""},
        {"LINE 1\nWIRE 845490 0 0 0\n", 1, 1, 0, Line(kOldSchParseMessage, 4, "Syntax error")},
        {"WIRE 845490 0 0 0\n", 1, 1, 0, Line(kOldSchObjectFailed, 4)},
        {"JUNC -845490 0\n", 1, 1, 0, Line(kOldSchObjectFailed, 4)},
        {part + "45 0 1 0 0 0 0 1 0\n" + partItems, 1, 1, 0, Line(kOldSchPartRange, 4)},
        {part + "90 0 1 0 0 0 0 2 0\n" + partItems, 1, 1, 0, Line(kOldSchPartRange, 4)},
        {part + "90 0 1 0 0 0 0 1\n" + partItems, 0, 0, 1, Line(kOldSchNoPartType, 4)},
        {"WIRE 0 0 1 0\nATTR \"" + std::string(21, 'N') + "\" 1 \"v\" 0 0 0 0 2\n", 1, 1, 0,
         Line(kOldSchAttrRange, 5)},
        {"WIRE 0 0 1 0\nATTR \"N\" 1 \"v\" 0 0 0 0 4\n", 1, 1, 0, Line(kOldSchAttrRange, 5)},
        {"LINE 0 0 10 0 0 3\n", 1, 1, 0, Line(kOldSchLineRange, 4)},
        {"TEXT 20 \"\" 0 0 0 0 0\nLINE 100 100 200 100 0 0\n", 0, 0, 1, Line(kOldSchTextRange, 4)},
        {"TEXT 20 \"t\" 0 0 256 0 0\n", 0, 0, 1, Line(kOldSchTextRange, 4)},
        {"TEXT 1 \"" + std::string(1998, 't') + "\" 100 100 0 0 0\n", 0, 0, 0, ""},
        {"LINE 100 100 200 100 0 0\nTEXT 20 \"" + std::string(1999, 't') + "\" 0 0 0 0 0\n", 1, 1, 0,
         Line(kOldSchParseMessage, 5, "Syntax error")},
        // Records that build nothing still follow the grammar.
        {"MODULE 1 2 3 4 5\nATTR \"M\" 1 \"v\" 0 0 0 0 2\nPORT 1 2 3 4\n"
         "ATTR \"P\" 1 \"v\" 0 0 0 0 2\n", 0, 0, 0, ""},
        {part + "0 0 1 0 0 0 0 1\n" + type +
             "ARC 1 2 3 4 5 6\nIEEE 1 2 3 4 5\nPOLY 0 0\nPNT 1 1\nPNT 2 2\n"
             "PIN 0 0 1 2 1 0 0 0 0 0 0 1\nATTR \"N\" 1 \"v\" 0 0 0 0 2\n"
             "PINDES 0 \"1\" 0 0 0 0 2\nRECTAN 0 0 1 1 0 0\nTEXT 10 \"t\" 0 0 0 0 0\nPARTEND\n",
         0, 0, 1, ""},
        {"PARTEND\n", 1, 1, 0, Line(kOldSchParseMessage, 4, "Syntax error")},
    };
    // The rows share one design, so what earlier rows put into it may still be there. A row whose
    // result depends on the wires or nets already present is better placed in the tables further
    // down that make a new schematic for each row.
    for (const Case& c : cases) {
        const Outcome got = Read(kHeader + c.records);
        EXPECT_EQ(got.result, c.result) << c.records;
        EXPECT_EQ(got.errors, c.errors) << c.records;
        EXPECT_EQ(got.warnings, c.warnings) << c.records;
        if (!c.logLine.empty()) {
            EXPECT_NE(got.log.find(c.logLine), std::string::npos) << c.records << got.log;
        }
    }
}

TEST_F(OldSchSheet, AHeaderOnlyLikeTheTestIsRefusedByTheParser) {
    // An empty text is accepted, but a header with no record after it is not. Comment and empty
    // lines may come before the header, and its first line may carry more numbers than the usual
    // two. The word "morvxyz" is refused here, although IsOlderTextSchematic takes it for its
    // first four letters.
    struct Case {
        std::string text;
        int32_t result;
    } cases[] = {
        {"", 0},
        {"\n; lead\n" + kHeader, 1},  // a header without a record
        {"\n; lead\n" + kHeader + "LINE 100 100 200 100 0 0\n", 0},
        {"MORVEL_SCHEMATIC 1 2 3 4 B\nSHEET 0 0 11000 8500 0\nSIZE 0 0 0 0 0 0\n"
         "ATTR \"D\" 1 \"v\" 100 100 0 0 3\nLINE 100 100 200 100 0 0\n", 0},
        {"morvxyz 1 0 A\nSHEET 0 0 11000 8500 0\nSIZE 0 0 0 0 0 0\nLINE 100 100 200 100 0 0\n", 1},
        {"SHEET 0 0 11000 8500 0\nSIZE 0 0 0 0 0 0\nLINE 100 100 200 100 0 0\n", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.text).result, c.result) << c.text;
    }
}

TEST_F(OldSchSheet, TheSheetLineGrowsTheWorkspaceOnlyWhenBothSidesExceedIt) {
    // A copy from before the reads, as both reads below work on the same design. The narrow sheet
    // has to come first: after the wide one the old top would be gone.
    const AppRect before = s.Sheets().GetWorkspace();
    // From the design's units to those of the SHEET line, 2540 to one, so the limit can be written
    // into the text below.
    const int32_t width = (before.right - before.left) / 2540;
    // A height of 99999 is beyond the workspace but a width of 100 is not, so the workspace must
    // stay as it was.
    const std::string narrow = "MORVEL_SCHEMATIC 1 0 A\nSHEET 0 0 100 99999 0\n"
                               "SIZE 0 0 0 0 0 0\nLINE 100 100 200 100 0 0\n";
    ASSERT_EQ(Read(narrow).result, 0);
    EXPECT_EQ(s.Sheets().GetWorkspace().top, before.top);
    // The width now exceeds the workspace by 500 and the height is as before, so both sides are
    // beyond it. The height arrives as the top, 99999 * 2540 = 253997460, which still fits 32
    // bits.
    const std::string wide = "MORVEL_SCHEMATIC 1 0 A\nSHEET 0 0 " + std::to_string(width + 500) +
                             " 99999 0\nSIZE 0 0 0 0 0 0\nLINE 100 100 200 100 0 0\n";
    ASSERT_EQ(Read(wide).result, 0);
    EXPECT_EQ(s.Sheets().GetWorkspace().top, 99999 * 2540);
}

// --- whole reads from files ---

class OldSchImport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.created);
        InitAttributeRegistry();
        // One less than the sheets there at the start, because the first file is read into a sheet
        // that already exists. SheetCount is therefore 1 before a read, and 3 after a set of three
        // files. The value is also the index of the last sheet from before the read.
        firstSheets = static_cast<int32_t>(s.Numbers().size()) - 1;
        fs::create_directories(folder);
        // The log goes into the current folder.
        fs::current_path(folder);
    }
    // Runs after a failed SetUp too. The old folder is entered first, since the process would
    // otherwise be left standing in a folder that has been removed, and later tests would inherit
    // it.
    void TearDown() override {
        fs::current_path(previousFolder);
        fs::remove_all(folder);
    }
    // Writes the bytes as given, with no change of line ends. The stream is a temporary, closed at
    // the end of its statement, so the file is complete when the path is returned. A folder within
    // the name must exist already.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Looks through the boxes shown since the start or the last Clear. It does not tell which box
    // matched or how many, so tests that care about that check Count or Last as well.
    bool Shown(const std::string& part) const {
        for (const auto& box : boxes.Shown()) {
            if (box.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // Sheets added by the read.
    int32_t SheetCount() { return static_cast<int32_t>(s.Numbers().size()) - firstSheets; }

    test::NewSchematic s;
    test::ScriptedMessageBoxes boxes;
    int32_t firstSheets = 0;
    // The process number keeps test programs running at the same time apart. Tests of one process
    // share the name, and rely on TearDown to remove what the one before them wrote.
    fs::path folder =
        fs::temp_directory_path() / ("oldsch-" + std::to_string(::getpid()));
    // Taken when the fixture is constructed, before SetUp changes the current folder.
    const fs::path previousFolder = fs::current_path();
    // This and the next three are pieces of the message texts, enough to tell the boxes apart.
    // They are written out here, so a change of wording in the messages has to be followed.
    const std::string cannotOpen = "cannot be opened";
    const std::string series = "belongs to a series";
    const std::string offerAfterErrors = "stopped with";
    const std::string offerAfterWarnings = "warning(s). View";
};

TEST_F(OldSchImport, AFileWithoutItsHeaderOrMissingIsRefused) {
    // The comment and the empty line are passed over and the first word is then "MOR", one letter
    // short of what the header test asks for.
    const std::string wrong = Write("wrong.sch", "; lead\n\n  MOR\nSHEET 0 0 1 1 0\n");
    EXPECT_FALSE(IsOlderTextSchematic(wrong.c_str()));
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, wrong.c_str()), SchFileReaders::kFailed);
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, (folder / "gone.S01").c_str()),
              SchFileReaders::kFailed);
    // One box for each refused file. The missing one ends in ".S01" but brings no question about a
    // series, as that would have made a third.
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_NE(boxes.Shown()[0].text.find("wrong.sch"), std::string::npos);
    EXPECT_NE(boxes.Shown()[1].text.find("gone.S01"), std::string::npos);
    EXPECT_TRUE(Shown(cannotOpen));
    // A file refused at its header leaves no log behind.
    EXPECT_FALSE(fs::exists(folder / "wrong.ERR"));
}

TEST_F(OldSchImport, TheHeaderTestTakesFourLettersAndTheParserTheRest) {
    // Puts another first line in place of the header's own: 23 characters are cut,
    // "MORVEL_SCHEMATIC 1 0 A" and its line end. The file passes the header test and fails in the
    // parser, which gives a different box and a log.
    const std::string path = Write("odd.sch", ";\n  morvxyz 1 0 A\n" + kHeader.substr(23));
    EXPECT_TRUE(IsOlderTextSchematic(path.c_str()));
    // The answer to the offer to view the log. It must be queued before the read, since the box
    // comes up during it.
    boxes.Queue(plat::MessageAnswer::No);
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, path.c_str()), SchFileReaders::kFailed);
    EXPECT_TRUE(Shown(offerAfterErrors));
    std::ifstream log(folder / "odd.ERR");
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("Syntax error"), std::string::npos) << text;
}

TEST_F(OldSchImport, TheFirstOfASetReadsEverySheetAfterOneQuestion) {
    Write("set.S01", kHeader + "LINE 100 100 200 100 0 0\n");
    // A small "s" in the extension belongs to the set as well. The T04 file below would continue
    // the numbers but has another letter, so the set ends at three sheets.
    Write("set.s02", kHeader + "LINE 100 100 200 100 0 0\n");
    Write("set.S03", kHeader + "LINE 100 100 200 100 0 0\n");
    Write("set.T04", kHeader + "LINE 100 100 200 100 0 0\n");
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, (folder / "set.S01").c_str()),
              SchFileReaders::kRead);
    // The single box is the question about the series: it is asked once for the whole set, and a
    // read without warnings offers no log.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(Shown(series));
    ASSERT_EQ(SheetCount(), 3);
    const std::string prefix = LoadResString(kImportSheetNamePrefix);
    // The two added sheets come after those from the start and are named by their place in the
    // set, from 2 on. The sheet read from the first file is not new, so its name is not checked.
    EXPECT_EQ(s.Sheets().GetSheet(s.Sheets().NumberAt(firstSheets + 1))->GetNameString(), prefix + "2");
    EXPECT_EQ(s.Sheets().GetSheet(s.Sheets().NumberAt(firstSheets + 2))->GetNameString(), prefix + "3");
    // Without warnings no log is left.
    EXPECT_FALSE(fs::exists(folder / "set.ERR"));

    // Another extension is read alone, into the current sheet.
    boxes.Clear();
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, (folder / "set.T04").c_str()),
              SchFileReaders::kRead);
    // No question about a series for this extension, and the count staying at 3 shows that no
    // sheet was added.
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(SheetCount(), 3);
}

TEST_F(OldSchImport, ASheetFileWithoutHeaderStopsTheReadAfterTheSheetsBefore) {
    Write("cut.S01", kHeader + "LINE 100 100 200 100 0 0\n");
    const std::string second = Write("cut.S02", "LINE 100 100 200 100 0 0\n");
    // A good file behind the bad one: if the read went on past cut.S02, the sheet count at the end
    // would show it.
    Write("cut.S03", kHeader + "LINE 100 100 200 100 0 0\n");
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, (folder / "cut.S01").c_str()),
              SchFileReaders::kFailed);
    // The question about the series, then the refusal of the second file. The order matters to the
    // check of the last box below.
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_TRUE(Shown(series));
    EXPECT_NE(boxes.Last().text.find("cut.S02"), std::string::npos);
    EXPECT_TRUE(Shown(cannotOpen));
    EXPECT_FALSE(Shown(offerAfterErrors));
    // The first sheet is kept although the whole read reports a failure, and no empty sheet is
    // left for the second file.
    EXPECT_EQ(SheetCount(), 1);
}

TEST_F(OldSchImport, ACharacterOfNoRuleIsSaidAndTheReadGoesOn) {
    // The stray stands right before a number. It is skipped and 100 is read as if it were not
    // there, so the LINE record keeps its six values.
    const std::string path = Write("stray.sch", kHeader + "LINE 100 100 200 @100 0 0\n");
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, path.c_str()), SchFileReaders::kRead);
    // The one box names the character with its code, 64 for '@'. There is no second box offering
    // the log, so a stray character is not counted among the warnings.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("'@' (64)"), std::string::npos) << boxes.Last().text;
}

TEST_F(OldSchImport, WarningsOfferTheLogAndStayInIt) {
    // A text with no characters is left at a warning, so the read still succeeds. This is the
    // shortest way to a log with one warning and no errors.
    const std::string path = Write("warn.sch", kHeader + "TEXT 20 \"\" 0 0 0 0 0\n");
    boxes.Queue(plat::MessageAnswer::No);
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, path.c_str()), SchFileReaders::kRead);
    EXPECT_TRUE(Shown(offerAfterWarnings));
    std::ifstream log(folder / "warn.ERR");
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    // The log names the file with the full path it was read from and closes with both counts, the
    // zero one too.
    EXPECT_NE(text.find(path), std::string::npos);
    EXPECT_NE(text.find("1 warning(s)"), std::string::npos) << text;
    EXPECT_NE(text.find("0 error(s)"), std::string::npos) << text;

    // A later read replaces the log; it added "warn_1.ERR" and on.
    boxes.Clear();
    // The second read has a warning as well and offers its log again, so it needs an answer of its
    // own after the Clear.
    boxes.Queue(plat::MessageAnswer::No);
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, path.c_str()), SchFileReaders::kRead);
    EXPECT_FALSE(fs::exists(folder / "warn_1.ERR"));
    std::ifstream again(folder / "warn.ERR");
    const std::string second((std::istreambuf_iterator<char>(again)), {});
    // Equal texts show that the second log was written over the first and not added to its end,
    // and that its counts started again from zero.
    EXPECT_EQ(second, text);
}

TEST_F(OldSchImport, TheLogGoesIntoTheCurrentFolderNotBesideTheFileRead) {
    fs::create_directory(folder / "sheets");
    // The file read is one folder below the current one, so the two places a log might go can be
    // told apart by the checks at the end.
    const std::string path = Write("sheets/warn.sch", kHeader + "TEXT 20 \"\" 0 0 0 0 0\n");
    boxes.Queue(plat::MessageAnswer::No);
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, path.c_str()), SchFileReaders::kRead);
    EXPECT_TRUE(fs::exists(folder / "warn.ERR"));
    EXPECT_FALSE(fs::exists(folder / "sheets" / "warn.ERR"));
}

}  // namespace

// --- what the records build ---

namespace built {

// Design units for one unit of the records' coordinates. Expected places are multiplied by it, and
// values taken from objects are divided by it to compare in the numbers of the text.
constexpr int32_t kMil = 2540;

// For tests that look at the objects a read leaves on the sheet. Read puts its log into logText so
// that a failed assertion can print it; the tables below make their own schematic and reader for
// each row instead.
class OldSchBuild : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.created);
        InitAttributeRegistry();
    }
    // The sheet after the records, with the log of the read.
    int32_t Read(const std::string& records) {
        OldSchReader reader(*s.design);
        auto log = std::make_unique<test::TextCollector>();
        test::TextCollector* lines = log.get();
        reader.log = std::move(log);
        const std::string text = kHeader + records;
        const int32_t result = ReadOlderTextSheet(reader, text.data(), text.size());
        // Copied while the reader, which owns the collector, is still alive.
        logText = lines->out;
        return result;
    }
    // The objects of the kind on the current sheet, in the sheet's order.
    std::vector<DrawObj*> Objects(int32_t kind) {
        std::vector<DrawObj*> found;
        Locator* index = s.Sheets().GetCurrentSheet()->GetLocator();
        // The list of kinds ends with a zero, which the iterator needs to find its end.
        const int32_t kinds[] = {kind, 0};
        LocIter it(index);
        for (DrawObj* obj = it.StartAll(kinds); obj != nullptr; obj = it.Next()) {
            found.push_back(obj);
        }
        return found;
    }
    test::NewSchematic s;
    test::ScriptedMessageBoxes boxes;
    std::string logText;
};

TEST_F(OldSchBuild, NetNameAttributesNameOrJoinTheNetsOfWiresAndBuses) {
    // Names longer than 20 characters are cut and warned about: 25 letters give 20. Where a second
    // wire or bus touches one whose net is already named, the first name stays and the second is
    // told in a warning, so "A" and "B" give "A" twice. Two separate wires given the same name end
    // in one net without a warning.
    struct Case {
        std::string records;
        std::vector<std::string> names;  // of each wire or bus, in the order read
        std::vector<uint32_t> warnings;
    } cases[] = {
        {"WIRE 1000 1000 2000 1000\nATTR \"NET\" 1 \"CLK\" 500 10 0 0 0\n", {"CLK"}, {}},
        // Two wires of default nets with one name become one net.
        {"WIRE 1000 1000 2000 1000\nATTR \"NET\" 1 \"CLK\" 500 10 0 0 0\n"
         "WIRE 1000 1500 2000 1500\nATTR \"SIGNAL\" 1 \"CLK\" 500 510 0 0 2\n",
         {"CLK", "CLK"}, {}},
        {"WIRE 1000 1000 2000 1000\nATTR \"NET\" 1 \"" + std::string(25, 'N') + "\" 5 5 0 0 0\n",
         {std::string(20, 'N')}, {5562}},
        // The second wire joins the first's net, which keeps its name.
        {"WIRE 1000 1000 2000 1000\nATTR \"NET\" 1 \"A\" 500 10 0 0 0\n"
         "WIRE 2000 1000 2000 1500\nATTR \"NET\" 1 \"B\" 1000 250 0 0 0\n",
         {"A", "A"}, {5552}},
        {"BUS 1000 1000 2000 1000\nATTR \"BUS\" 1 \"D\" 500 10 0 0 0\n", {"D"}, {}},
        {"BUS 1000 1000 2000 1000\nATTR \"BUS\" 1 \"" + std::string(25, 'B') + "\" 5 5 0 0 0\n",
         {std::string(20, 'B')}, {5563}},
        {"BUS 1000 1000 2000 1000\nATTR \"BUS\" 1 \"D\" 500 10 0 0 0\n"
         "BUS 2000 1000 2000 1500\nATTR \"BUS\" 1 \"E\" 1000 250 0 0 0\n",
         {"D", "D"}, {5551}},
        // A wire of no length is left out without a word.
        {"WIRE 1005 1005 1005 1005\nATTR \"NET\" 1 \"X\" 5 5 0 0 0\n", {}, {}},
    };
    for (const Case& c : cases) {
        // A new schematic for each row, as a net named "CLK" or a wire left by one row would
        // change the names and warnings of the next.
        test::NewSchematic fresh;
        InitAttributeRegistry();
        OldSchReader reader(*fresh.design);
        auto log = std::make_unique<test::TextCollector>();
        test::TextCollector* lines = log.get();
        reader.log = std::move(log);
        const std::string text = kHeader + c.records;
        ASSERT_EQ(ReadOlderTextSheet(reader, text.data(), text.size()), 0) << c.records;
        std::vector<DrawObj*> wires;
        LocIter it(fresh.Sheets().GetCurrentSheet()->GetLocator());
        const int32_t kinds[] = {ObjKind::kWire, ObjKind::kBus, 0};
        for (DrawObj* obj = it.StartAll(kinds); obj != nullptr; obj = it.Next()) {
            wires.push_back(obj);
        }
        std::vector<std::string> names;
        SchNetMgr* nets = fresh.design->GetSchNetMgr();
        for (DrawObj* wire : wires) {
            // Buses and wires have their nets in separate collections, so the index of an object
            // means something only together with its kind.
            if (wire->GetKind() == ObjKind::kBus) {
                names.push_back(nets->GetBusNetById(wire->GetNetIndex())->GetNameString());
            } else {
                names.push_back(nets->GetSchNet(wire->GetNetIndex())->GetNameString());
            }
        }
        EXPECT_EQ(names, c.names) << c.records;
        // The count is checked besides the words below, so a warning that no row asks for fails
        // the test too.
        EXPECT_EQ(reader.warningCount, static_cast<int32_t>(c.warnings.size())) << lines->out;
        for (const uint32_t id : c.warnings) {
            // The message's own words, between the line number and its first argument.
            const std::string format = LoadResString(id);
            // For a format such as "Line %d: words %s" this gives "words ". Without a '%' after
            // the colon the length is too great and substr takes the rest of the text. The words
            // alone are compared because the arguments differ from row to row.
            const size_t from = format.find(": ") + 2;
            const std::string words = format.substr(from, format.find('%', from) - from);
            EXPECT_NE(lines->out.find(words), std::string::npos) << id << lines->out;
        }
    }
}

TEST_F(OldSchBuild, ATopLevelBoxIsFourLinesAndOneInAPartNothing) {
    ASSERT_EQ(Read("RECTAN 1000 1000 2000 1500 1\n"), 0) << logText;
    // Each edge is its two ends and its width in a row of five numbers, so that sorting and
    // comparing work on whole rows. The ends keep their order, which means the direction is
    // checked too: the edges follow one another round the box.
    std::vector<std::vector<int32_t>> edges;
    for (DrawObj* obj : Objects(ObjKind::kLine)) {
        auto* line = static_cast<Line*>(obj);
        AppPoint a;
        AppPoint b;
        line->GetEndPoints(a, b);
        edges.push_back({a.x / kMil, a.y / kMil, b.x / kMil, b.y / kMil, line->GetWidth() / kMil});
    }
    // The sheet keeps its own order; the edges are all there, each once.
    std::sort(edges.begin(), edges.end());
    EXPECT_EQ(edges, (std::vector<std::vector<int32_t>>{{1000, 1000, 2000, 1000, 30},
                                                         {1000, 1500, 1000, 1000, 30},
                                                         {2000, 1000, 2000, 1500, 30},
                                                         {2000, 1500, 1000, 1500, 30}}));
    // A second schematic, as the first one already holds the four lines and the check below needs
    // a sheet without any.
    test::NewSchematic fresh;
    OldSchReader reader(*fresh.design);
    const std::string inPart = kHeader +
                               "PART 100 100 0 0 0 0 0 0 1 0 0 0 0 1\n"
                               "RECTAN 1000 1000 2000 1500 1\nPARTEND\n";
    EXPECT_EQ(ReadOlderTextSheet(reader, inPart.data(), inPart.size()), 0);
    LocIter it(fresh.Sheets().GetCurrentSheet()->GetLocator());
    const int32_t kinds[] = {ObjKind::kLine, 0};
    // No first object means no line at all on the sheet, while the read itself succeeds.
    EXPECT_EQ(it.StartAll(kinds), nullptr);
}

TEST_F(OldSchBuild, LinesGoInWithTheirPenAndWidthAfterTheSheet) {
    ASSERT_EQ(Read("LINE 1000 1000 1100 1000 1 2\nLINE 1000 1050 1100 1050 0 1\n"
                   "LINE 1000 1090 1100 1090 0 0\n"),
              0);
    std::vector<std::vector<int32_t>> lines;
    for (DrawObj* obj : Objects(ObjKind::kLine)) {
        auto* line = static_cast<Line*>(obj);
        // The lower bound comes first as the sort key. The lines lie 50 and 40 apart, far more
        // than their widths of 20 and 10 could shift it, so after sorting they are in the order of
        // the records.
        lines.push_back({line->GetBounds().bottom / kMil, line->GetPenStyle(),
                         line->GetWidth() / kMil});
    }
    std::sort(lines.begin(), lines.end());
    ASSERT_EQ(lines.size(), 3u);
    // From "1 2" at the end of the first record: the last value is the pen, 2, and the one before
    // it chooses the width, 1 for 20. In the second record 0 gives the width 10. A box above had
    // 30 for its 1, so the two kinds of record do not share their widths.
    EXPECT_EQ(lines[0][1], 2);
    EXPECT_EQ(lines[0][2], 20);
    EXPECT_EQ(lines[1][1], 1);
    EXPECT_EQ(lines[1][2], 10);
    EXPECT_EQ(lines[2][1], 0);
}

TEST_F(OldSchBuild, TextsAndAttributesTakeTheFormatsStylesAndPlaces) {
    ASSERT_EQ(Read("TEXT 21 \"up\" 1000 1000 0 0 0\nTEXT 21 \"turned\" 2000 2000 81 0 0\n"), 0)
        << logText;
    std::vector<MorvelText*> texts;
    for (DrawObj* obj : Objects(ObjKind::kText)) {
        texts.push_back(static_cast<MorvelText*>(obj));
    }
    ASSERT_EQ(texts.size(), 2u);
    // Sorted by x, as the sheet's own order is not that of the records. The texts are about 1000
    // apart, so the small shift of the second cannot swap them.
    std::sort(texts.begin(), texts.end(), [](MorvelText* a, MorvelText* b) {
        return a->GetLocation().x < b->GetLocation().x;
    });
    char style[64] = {};
    ASSERT_NE(texts[0]->GetTextStyle(), nullptr);
    texts[0]->GetTextStyle()->GetName(style, sizeof style, 0);
    EXPECT_STREQ(style, "T:H32W3");
    // Given at y 1000 and placed at 993: the text moves by 7 across its own direction. The turned
    // one below moves by the same 7 along x instead, from 2000 to 2007.
    EXPECT_EQ(texts[0]->GetLocation(), AppPoint(1000 * kMil, 993 * kMil));
    EXPECT_EQ(texts[0]->GetRotation(), 0);
    // Code 0x51: justification 5, turned by 90 degrees, shifted to the right.
    EXPECT_EQ(texts[1]->GetJustification(), 5);
    // Rotations are in tenths of a degree, so 900 is a quarter turn. The code 81 is 5 * 16 + 1,
    // the 5 being the justification and the 1 the turn.
    EXPECT_EQ(texts[1]->GetRotation(), 900);
    EXPECT_EQ(texts[1]->GetLocation(), AppPoint(2007 * kMil, 2000 * kMil));

    // The header's shown attributes go on the sheet, large for type 4 and small for type 5.
    test::NewSchematic fresh;
    InitAttributeRegistry();
    OldSchReader reader(*fresh.design);
    // The last value of each attribute decides whether it is shown: 2 and 3 are, 1 is not.
    // "HIDDEN" has the large type like "TITLE", so its absence from the result comes from that
    // value alone.
    const std::string header = "MORVEL_SCHEMATIC 1 0 A\nSHEET 0 0 11000 8500 0\n"
                               "SIZE 0 0 0 0 0 0\n"
                               "ATTR \"TITLE\" 4 \"big\" 1000 1000 0 0 2\n"
                               "ATTR \"DATE\" 5 \"small\" 2000 1000 0 0 3\n"
                               "ATTR \"HIDDEN\" 4 \"no\" 3000 1000 0 0 1\nLINE 100 100 200 100 0 0\n";
    ASSERT_EQ(ReadOlderTextSheet(reader, header.data(), header.size()), 0);
    std::vector<std::pair<std::string, std::string>> attrs;
    LocIter it(fresh.Sheets().GetCurrentSheet()->GetLocator());
    const int32_t kinds[] = {ObjKind::kAttr, 0};
    for (DrawObj* obj = it.StartAll(kinds); obj != nullptr; obj = it.Next()) {
        auto* attr = static_cast<Attr*>(obj);
        attr->GetTextStyle()->GetName(style, sizeof style, 0);
        attrs.emplace_back(attr->GetTextString(), style);
    }
    // The attributes come in the sheet's order, so both sides are compared sorted by text, "big"
    // before "small".
    std::sort(attrs.begin(), attrs.end());
    EXPECT_EQ(attrs, (std::vector<std::pair<std::string, std::string>>{
                         {"big", LoadResString(2893)}, {"small", LoadResString(2894)}}));
}

}  // namespace built

namespace built {

TEST_F(OldSchBuild, JunctionRecordsJoinCrossingWiresAndAreHeldAgainstTheSheetsJunctions) {
    // Two wires of two nets cross at (1500, 1500): the record makes them one net, named as the
    // one that had a name; the first wire is split there, and the net's validation splits the
    // second at the junction that makes.
    ASSERT_EQ(Read("WIRE 1000 1500 2000 1500\n"
                   "WIRE 1500 1000 1500 2000\nATTR \"NET\" 1 \"V\" 1500 1200 0 0 0\n"
                   "JUNC 1500 1500\n"),
              0)
        << logText;
    const std::vector<DrawObj*> wires = Objects(ObjKind::kWire);
    // Each of the two wires is cut in two at the crossing. A count of 3 would mean that one of
    // them still runs through the junction unsplit.
    EXPECT_EQ(wires.size(), 4u);
    // A set, so one entry left means that all four pieces share a net, whichever of the two ids
    // was kept.
    std::set<int32_t> netIds;
    for (DrawObj* wire : wires) {
        netIds.insert(wire->GetNetIndex());
    }
    ASSERT_EQ(netIds.size(), 1u);
    EXPECT_EQ(s.design->GetSchNetMgr()->GetSchNet(*netIds.begin())->GetNameString(), "V");
    EXPECT_EQ(Objects(ObjKind::kJunction).size(), 1u);
    EXPECT_EQ(logText.find("5560"), std::string::npos);

    // The rows compare records with the junctions the wires make themselves. Two wires meeting at
    // a corner make none, so a record there is told. Three ends meeting at (2000, 1000) do make
    // one: without a record that is told, and with the record nothing is.
    struct Case {
        std::string records;
        std::string finding;  // the words of the warning, "" for none
    } cases[] = {
        // Nothing at the record's place, or wires that meet at an end without crossing.
        {"JUNC 3000 3000\n", "No junction could be made at (3000.0, 3000.0)"},
        {"WIRE 1000 1000 2000 1000\nWIRE 2000 1000 2000 2000\nJUNC 2000 1000\n",
         "No junction could be made at (2000.0, 1000.0)"},
        // A junction of the sheet no record stands for.
        {"WIRE 1000 1000 2000 1000\nWIRE 2000 1000 3000 1000\nWIRE 2000 1000 2000 2000\n",
         "stands for no junction record"},
        {"WIRE 1000 1000 2000 1000\nWIRE 2000 1000 3000 1000\nWIRE 2000 1000 2000 2000\n"
         "JUNC 2000 1000\n",
         ""},
    };
    for (const Case& c : cases) {
        // Each row needs an empty sheet, since junctions left over from another row would be held
        // against its records too.
        test::NewSchematic fresh;
        InitAttributeRegistry();
        OldSchReader reader(*fresh.design);
        auto log = std::make_unique<test::TextCollector>();
        test::TextCollector* lines = log.get();
        reader.log = std::move(log);
        const std::string text = kHeader + c.records;
        ASSERT_EQ(ReadOlderTextSheet(reader, text.data(), text.size()), 0) << c.records;
        // One warning at most for each row, so a mismatch is told once and not from both the
        // record's side and the sheet's. The result of the read stays 0 either way.
        EXPECT_EQ(reader.warningCount, c.finding.empty() ? 0 : 1) << c.records << lines->out;
        if (!c.finding.empty()) {
            EXPECT_NE(lines->out.find(c.finding), std::string::npos) << lines->out;
        }
    }
}

}  // namespace built
