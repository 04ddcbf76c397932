// Older text schematics: the scanner's tokens, the records' checks with the log lines they
// give, and the read of a file or a set of sheet files with its boxes and its log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Sch/library/SchImportSheets.h"
#include "Sch/oldtext/ImportOlderTextSchematic.h"
#include "Sch/oldtext/OldSchReader.h"
#include "Sch/oldtext/OldSchScan.h"
#include "cmn/shell/WinUtil.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kWire = kOldSchFirstKeyword + 19;
constexpr int32_t kRectan = kOldSchFirstKeyword + 17;

const std::string kHeader =
    "MORVEL_SCHEMATIC 1 0 A\n"
    "SHEET 0 0 11000 8500 0\n"
    "SIZE 0 0 0 0 0 0\n";

// The tokens of the text, names and strings with their text after them.
std::vector<std::string> Tokens(const std::string& text) {
    OldSchScan scan;
    scan.OpenMemory(text.data(), text.size());
    std::vector<std::string> out;
    OldSchValue value{};
    for (int32_t token = scan.Next(value); token != kOldSchEndOfInput; token = scan.Next(value)) {
        std::string item = std::to_string(token);
        if (token == kOldSchName || token == kOldSchString) {
            item += ":" + *value.text;
            delete value.text;
        } else if (token == kOldSchInteger) {
            item += ":" + std::to_string(value.number);
        }
        out.push_back(item + "@" + std::to_string(scan.TokenLine()));
        if (token == kOldSchTooLong) {
            break;
        }
    }
    return out;
}

std::string T(int32_t token, int32_t line, const char* text = nullptr) {
    return std::to_string(token) + (text == nullptr ? "" : ":" + std::string(text)) + "@" +
           std::to_string(line);
}

TEST(OldSchScan, KeywordsAreWholeWordsOfAnyCaseAndCommentsAreLineEnds) {
    const int32_t nl = kOldSchEndOfLine;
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
        EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
    }
}

TEST(OldSchScan, ATokenMayHold2000CharactersAndNoMore) {
    const std::string fits = "\"" + std::string(1998, 'x') + "\"";
    ASSERT_EQ(Tokens(fits).size(), 1u);
    EXPECT_EQ(Tokens(fits)[0].size(), T(kOldSchString, 1, std::string(1998, 'x').c_str()).size());
    EXPECT_EQ(Tokens("1\n\"" + std::string(1999, 'x') + "\""),
              (std::vector<std::string>{T(kOldSchInteger, 1, "1"), T(kOldSchEndOfLine, 1),
                                        T(kOldSchTooLong, 2)}));
    EXPECT_EQ(Tokens(std::string(2001, 'a')), std::vector<std::string>{T(kOldSchTooLong, 1)});
    EXPECT_EQ(Tokens(std::string(2001, '7')), std::vector<std::string>{T(kOldSchTooLong, 1)});
}

TEST(OldSchScan, StrayCharactersAreToldAndSkipped) {
    OldSchScan scan;
    std::string stray;
    scan.onStrayCharacter = [&stray](char c) { stray += c; };
    const std::string text = "1 @_ 2";
    scan.OpenMemory(text.data(), text.size());
    OldSchValue value{};
    EXPECT_EQ(scan.Next(value), kOldSchInteger);
    EXPECT_EQ(scan.Next(value), kOldSchInteger);
    EXPECT_EQ(value.number, 2);
    EXPECT_EQ(stray, "@_");
}

// --- one sheet from memory ---

class OldSchSheet : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(s.created); }

    struct Outcome {
        int32_t result;
        int32_t errors;
        int32_t warnings;
        std::string log;
    };
    Outcome Read(const std::string& text) {
        OldSchReader reader(*s.design);
        auto log = std::make_unique<test::TextCollector>();
        test::TextCollector* lines = log.get();
        reader.log = std::move(log);
        const int32_t result = ReadOlderTextSheet(reader, text.data(), text.size());
        return {result, reader.errorCount, reader.warningCount, lines->out};
    }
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
    const std::string part = "PART 100 100 0 0 0 0 ";
    const std::string type = "ATTR \"" + LoadResString(14527) + "\" 1 \"R\" 0 0 0 0 0\n";
    const std::string partItems = "LINE 0 0 10 0 0 0\nPARTEND\n";
    struct Case {
        std::string records;
        int32_t result;
        int32_t errors;
        int32_t warnings;
        std::string logLine;
    } cases[] = {
        {"wire 0 0 100 0\nJUNC 5 5\n", 0, 0, 0, ""},
        {"WIRES 0 0 100 0\n", 1, 1, 0, Line(kOldSchParseMessage, 4, "Syntax error")},
        {"JUNC 1 1\n; between\n\nWIRE 0 0 100\n", 1, 1, 0,
         Line(kOldSchParseMessage, 7, "Syntax error")},
        {"WIRE 0 0 100 0 , \n", 1, 1, 0, Line(kOldSchParseMessage, 4, "Syntax error")},
        // Coordinates are signed; units beyond 32 bits are the record's failure.
        {"WIRE -100 -100 100 0\nBUS -5 0 5 0\n", 0, 0, 0, ""},
        {"JUNC 1\nWIRE 845490 0 0 0\n", 1, 1, 0, Line(kOldSchParseMessage, 4, "Syntax error")},
        {"WIRE 845490 0 0 0\n", 1, 1, 0, Line(kOldSchObjectFailed, 4)},
        {"JUNC -845490 0\n", 1, 1, 0, Line(kOldSchObjectFailed, 4)},
        {part + "45 0 1 0 0 0 0 1 0\n" + partItems, 1, 1, 0, Line(kOldSchPartRange, 4)},
        {part + "90 0 1 0 0 0 0 2 0\n" + partItems, 1, 1, 0, Line(kOldSchPartRange, 4)},
        {part + "90 0 1 0 0 0 0 1\n" + partItems, 0, 0, 1, Line(kOldSchNoPartType, 4)},
        {"WIRE 0 0 1 0\nATTR \"" + std::string(21, 'N') + "\" 1 \"v\" 0 0 0 0 2\n", 1, 1, 0,
         Line(kOldSchAttrRange, 5)},
        {"WIRE 0 0 1 0\nATTR \"N\" 1 \"v\" 0 0 0 0 4\n", 1, 1, 0, Line(kOldSchAttrRange, 5)},
        {"LINE 0 0 10 0 0 3\n", 1, 1, 0, Line(kOldSchLineRange, 4)},
        {"TEXT 20 \"\" 0 0 0 0 0\nJUNC 0 0\n", 0, 0, 1, Line(kOldSchTextRange, 4)},
        {"TEXT 20 \"t\" 0 0 256 0 0\n", 0, 0, 1, Line(kOldSchTextRange, 4)},
        {"TEXT 20 \"" + std::string(1998, 't') + "\" 0 0 0 0 0\n", 0, 0, 0, ""},
        {"JUNC 0 0\nTEXT 20 \"" + std::string(1999, 't') + "\" 0 0 0 0 0\n", 1, 1, 0,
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
    struct Case {
        std::string text;
        int32_t result;
    } cases[] = {
        {"", 0},
        {"\n; lead\n" + kHeader, 1},  // a header without a record
        {"\n; lead\n" + kHeader + "JUNC 0 0\n", 0},
        {"MORVEL_SCHEMATIC 1 2 3 4 B\nSHEET 0 0 11000 8500 0\nSIZE 0 0 0 0 0 0\n"
         "ATTR \"D\" 1 \"v\" 0 0 0 0 3\nJUNC 0 0\n", 0},
        {"morvxyz 1 0 A\nSHEET 0 0 11000 8500 0\nSIZE 0 0 0 0 0 0\nJUNC 0 0\n", 1},
        {"SHEET 0 0 11000 8500 0\nSIZE 0 0 0 0 0 0\nJUNC 0 0\n", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.text).result, c.result) << c.text;
    }
}

TEST_F(OldSchSheet, TheSheetLineGrowsTheWorkspaceOnlyWhenBothSidesExceedIt) {
    const AppRect before = s.Sheets().GetWorkspace();
    const int32_t width = (before.right - before.left) / 2540;
    const std::string narrow = "MORVEL_SCHEMATIC 1 0 A\nSHEET 0 0 100 99999 0\n"
                               "SIZE 0 0 0 0 0 0\nJUNC 0 0\n";
    ASSERT_EQ(Read(narrow).result, 0);
    EXPECT_EQ(s.Sheets().GetWorkspace().top, before.top);
    const std::string wide = "MORVEL_SCHEMATIC 1 0 A\nSHEET 0 0 " + std::to_string(width + 500) +
                             " 99999 0\nSIZE 0 0 0 0 0 0\nJUNC 0 0\n";
    ASSERT_EQ(Read(wide).result, 0);
    EXPECT_EQ(s.Sheets().GetWorkspace().top, 99999 * 2540);
}

// --- whole reads from files ---

class OldSchImport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.created);
        firstSheets = static_cast<int32_t>(s.Numbers().size()) - 1;
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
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
    fs::path folder =
        fs::temp_directory_path() / ("oldsch-" + std::to_string(::getpid()));
    const std::string cannotOpen = "cannot be opened";
    const std::string series = "belongs to a series";
    const std::string offerAfterErrors = "stopped with";
    const std::string offerAfterWarnings = "warning(s). View";
};

TEST_F(OldSchImport, AFileWithoutItsHeaderOrMissingIsRefused) {
    const std::string wrong = Write("wrong.sch", "; lead\n\n  MOR\nSHEET 0 0 1 1 0\n");
    EXPECT_FALSE(IsOlderTextSchematic(wrong.c_str()));
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, wrong.c_str()), SchFileReaders::kFailed);
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, (folder / "gone.S01").c_str()),
              SchFileReaders::kFailed);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_NE(boxes.Shown()[0].text.find("wrong.sch"), std::string::npos);
    EXPECT_NE(boxes.Shown()[1].text.find("gone.S01"), std::string::npos);
    EXPECT_TRUE(Shown(cannotOpen));
    EXPECT_FALSE(fs::exists(folder / "wrong.ERR"));
}

TEST_F(OldSchImport, TheHeaderTestTakesFourLettersAndTheParserTheRest) {
    const std::string path = Write("odd.sch", ";\n  morvxyz 1 0 A\n" + kHeader.substr(23));
    EXPECT_TRUE(IsOlderTextSchematic(path.c_str()));
    boxes.Queue(plat::MessageAnswer::No);
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, path.c_str()), SchFileReaders::kFailed);
    EXPECT_TRUE(Shown(offerAfterErrors));
    std::ifstream log(folder / "odd.ERR");
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("Syntax error"), std::string::npos) << text;
}

TEST_F(OldSchImport, TheFirstOfASetReadsEverySheetAfterOneQuestion) {
    Write("set.S01", kHeader + "JUNC 0 0\n");
    Write("set.s02", kHeader + "JUNC 0 0\n");
    Write("set.S03", kHeader + "JUNC 0 0\n");
    Write("set.T04", kHeader + "JUNC 0 0\n");
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, (folder / "set.S01").c_str()),
              SchFileReaders::kRead);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(Shown(series));
    ASSERT_EQ(SheetCount(), 3);
    const std::string prefix = LoadResString(kImportSheetNamePrefix);
    EXPECT_EQ(s.Sheets().GetSheet(s.Sheets().NumberAt(firstSheets + 1))->GetNameString(), prefix + "2");
    EXPECT_EQ(s.Sheets().GetSheet(s.Sheets().NumberAt(firstSheets + 2))->GetNameString(), prefix + "3");
    // Without warnings no log is left.
    EXPECT_FALSE(fs::exists(folder / "set.ERR"));

    // Another extension is read alone, into the current sheet.
    boxes.Clear();
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, (folder / "set.T04").c_str()),
              SchFileReaders::kRead);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(SheetCount(), 3);
}

TEST_F(OldSchImport, ASheetFileWithoutHeaderStopsTheReadAfterTheSheetsBefore) {
    Write("cut.S01", kHeader + "JUNC 0 0\n");
    const std::string second = Write("cut.S02", "JUNC 0 0\n");
    Write("cut.S03", kHeader + "JUNC 0 0\n");
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, (folder / "cut.S01").c_str()),
              SchFileReaders::kFailed);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_TRUE(Shown(series));
    EXPECT_NE(boxes.Last().text.find("cut.S02"), std::string::npos);
    EXPECT_TRUE(Shown(cannotOpen));
    EXPECT_FALSE(Shown(offerAfterErrors));
    EXPECT_EQ(SheetCount(), 1);
}

TEST_F(OldSchImport, WarningsOfferTheLogAndStayInIt) {
    const std::string path = Write("warn.sch", kHeader + "TEXT 20 \"\" 0 0 0 0 0\n");
    boxes.Queue(plat::MessageAnswer::No);
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, path.c_str()), SchFileReaders::kRead);
    EXPECT_TRUE(Shown(offerAfterWarnings));
    std::ifstream log(folder / "warn.ERR");
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find(path), std::string::npos);
    EXPECT_NE(text.find("1 warning(s)"), std::string::npos) << text;
    EXPECT_NE(text.find("0 error(s)"), std::string::npos) << text;

    // A log the user already has is never written over.
    boxes.Clear();
    boxes.Queue(plat::MessageAnswer::No);
    EXPECT_EQ(ImportOlderTextSchematic(*s.design, path.c_str()), SchFileReaders::kRead);
    EXPECT_TRUE(fs::exists(folder / "warn_1.ERR"));
}

}  // namespace
