// The board's custom reports read by outside readers: delimited reports of the generated board
// (with quotes, commas, a long value, a "J-1" designator and negative coordinates) through
// Python's csv module, formatted columns against their dashed underline, the report tree
// through the tree library; the run operations of the report manager.
#include "Pcb/reports/PcbCustomReports.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/reports/PcbReportMgr.h"
#include "bench/generators/BoardGenerator.h"
#include "ckelp/CKelp.h"
#include "cmn/attributes/AttrMgr.h"
#include "etc/Cmponent.h"
#include "tests/cmn/attributes/AttrFixtures.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/RunPython.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

// Writes reports of a generated board into a temporary folder and judges the resulting files from
// outside the writer. The fixture makes a board for each test, plants one component with awkward
// text and keeps its designator in golden. A test then has Prepare reset the definition of one
// kind, generates the report and reads the file back through Python, by column position or as a
// tree. Expected row counts come from walking the same board's component table. The settings of
// PagedReportWriter outlive a test, so they are reset on both sides of it.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, just like an empty file.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits at CRLF only and keeps empty lines. Text after the last CRLF is dropped: a, CRLF, CRLF, b
// gives "a" and "", without b.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    return lines;
}

using test::RunPython;

// Every row of the file (blank lines are no records) against the header's field count; the
// sum of the named column's numbers; the named columns of the row whose key column holds the
// key.
constexpr const char* kCsvReader = R"(
import csv, sys
path, sep, count_col, key_col, key = sys.argv[1:6]
wanted = sys.argv[6:]
with open(path, newline='', encoding='latin-1') as f:
    rows = [r for r in csv.reader(f, delimiter=sep) if r]
header = rows[0]
bad = [i for i, r in enumerate(rows) if len(r) != len(header)]
total = 0
if count_col in header:
    c = header.index(count_col)
    total = sum(int(r[c]) for r in rows[1:] if r[c] != '')
print('rows', len(rows) - 1, 'bad', len(bad), 'total', total)
k = header.index(key_col)
for r in rows[1:]:
    if r[k] == key:
        for w in wanted:
            print(w + '=' + r[header.index(w)])
)";

class PcbCustomReportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs from sharing a folder, which the tests that
        // list or empty it depend on.
        folder = fs::temp_directory_path() /
                 ("board_reports_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        boardgen::Options options;
        options.objects = 600;
        options.fontFolder = test::BuiltFontFolder().string();
        std::string error;
        generated = boardgen::GeneratedBoard::Make(options, &error);
        // A failed assertion here skips the test body, but TearDown still runs and copes with a
        // null board and an unset context.
        ASSERT_NE(generated, nullptr) << error;
        PcbDesign& design = generated->Design();
        // The path gives the report manager's own runs their folder and the stem gen; no board
        // file is saved under it.
        design.SetDocumentPath((folder / "gen.pcb").string());
        context.emplace(nullptr, nullptr, &design);
        AddGoldenComponent(design);
        PagedReportWriter::ResetSettings();
    }
    void TearDown() override {
        PagedReportWriter::ResetSettings();
        // The context was made with a pointer to the design that generated owns, so it goes first.
        context.reset();
        generated.reset();
        // With an error code remove_all reports a failure instead of throwing, so a leftover file
        // cannot fail the test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // A component of the board gets a value with quotes and a comma and a note over 400
    // characters; the report origin lies beyond the board's corner, so that locations are
    // negative.
    void AddGoldenComponent(PcbDesign& design) {
        NetMgr* nets = design.netMgr;
        for (DrawObj* c = nets->FirstComponent(); c != nullptr; c = nets->NextComponent()) {
            auto* pattern = static_cast<Pattern*>(c);
            // The bill of materials takes only type 0, so a component of another type could not be
            // looked up there by its RefDes.
            if (pattern->GetComponent() == nullptr || pattern->GetComponent()->componentType != 0) {
                continue;
            }
            golden = pattern->GetNameString();
            pattern->SetValueAttr(kGoldenValue);
            // release gives up the smart pointer's ownership; the attribute stays with the
            // component's manager.
            pattern->GetAttrMgr()->Add(test::MakeAttr("Note", longNote.c_str()).release());
            return;
        }
        FAIL() << "no normal component";
    }

    // Counts the whole table, including components without a library part, since the placement
    // report has a row for each. The walk takes no cursor, so its position is kept by the net
    // manager and two walks must not be nested.
    int32_t AllComponents() {
        NetMgr* nets = generated->Design().netMgr;
        int32_t count = 0;
        for (DrawObj* c = nets->FirstComponent(); c != nullptr; c = nets->NextComponent()) {
            ++count;
        }
        return count;
    }

    // Normal components, as the bill of materials takes them.
    int32_t NormalComponents() {
        NetMgr* nets = generated->Design().netMgr;
        int32_t count = 0;
        for (DrawObj* c = nets->FirstComponent(); c != nullptr; c = nets->NextComponent()) {
            const Cmponent* library = static_cast<Pattern*>(c)->GetComponent();
            count += library != nullptr && library->componentType == 0 ? 1 : 0;
        }
        return count;
    }

    // Returns the dialog's own definition of the kind, so the reference is valid only as long as
    // the dialog. The tests use format 0 for delimited, 1 for formatted and 3 for the tree.
    // LoadSettings comes first so that the values set afterwards stand.
    ReportDefinition& Prepare(PcbCustomReportsDlg& dialog, int32_t kind, int32_t format) {
        dialog.LoadSettings();
        dialog.format = format;
        dialog.destination = 1;
        dialog.separator = AString(";");
        dialog.reportPath = (folder / "gen").string();
        // 20000 mils are 50,800,000 units, well inside int32_t.
        dialog.origin = AppPoint(kMil * 20000, kMil * 20000);
        for (auto& definition : dialog.definitions) {
            if (definition->kind != kind) {
                continue;
            }
            // Nothing may precede the column titles: the Python reader takes the first non-blank
            // row as the header and looks up columns by title.
            definition->designInfoOn = 0;
            definition->originLinesOn = 0;
            definition->columnTitlesOn = 1;
            definition->variantName.clear();
            definition->pagingOn = 0;
            definition->datePageOn = 0;
            definition->topTitleOn = 0;
            definition->bottomTitleOn = 0;
            // Stored criteria could leave out rows and hidden fields would lack their columns, and
            // the tests count both.
            for (int32_t section = 0; section < 2; ++section) {
                for (int32_t i = 0; i < definition->GetFieldCount(section); ++i) {
                    definition->GetField(i, section)->criteria.clear();
                    definition->GetField(i, section)->shown = 1;
                }
            }
            return *definition;
        }
        // An unknown kind fails the test without stopping it; the first definition is returned
        // only because a reference is needed.
        ADD_FAILURE() << "no kind " << kind;
        return *dialog.definitions[0];
    }

    static constexpr int32_t kMil = 2540;
    static constexpr const char* kGoldenValue = "He said \"hi\", twice";
    std::string golden;
    // 200 + 12 + 250 = 462 characters, with the quotes and commas between two long runs, so that a
    // cut at any place would show.
    const std::string longNote = std::string(200, 'n') + ", \"quoted\", " + std::string(250, 'm');
    // These three are members and not locals of SetUp, so they are in place before the board is
    // made and until TearDown has ended.
    test::ScopedBuiltResourceModule strings{"Brasca"};
    test::ScriptedMessageBoxes boxes;
    test::ScopedMilConfig mil;
    fs::path folder;
    std::unique_ptr<boardgen::GeneratedBoard> generated;
    std::optional<test::ScopedCurrentContext> context;
};

TEST_F(PcbCustomReportsTest, PythonsCsvReaderReadsTheDelimitedReportsOfTheGeneratedBoard) {
    PcbCustomReportsDlg dialog;
    ReportDefinition& bom = Prepare(dialog, 3, 0);
    ASSERT_TRUE(dialog.GenerateReport(bom, false));
    const fs::path bomPath = folder / ("gen." + std::string(bom.fileName));
    const std::string bomResult =
        RunPython(kCsvReader, {bomPath.string(), ";", "Count", "RefDes", golden, "Value"});
    // One row can stand for several components, so the Count column is summed instead of the rows
    // being counted. The closing newline keeps an expected 12 from matching 120.
    EXPECT_NE(bomResult.find("bad 0 total " + std::to_string(NormalComponents()) + "\n"),
              std::string::npos)
        << bomResult;
    EXPECT_NE(bomResult.find(std::string("Value=") + kGoldenValue + "\n"), std::string::npos)
        << bomResult;

    PcbCustomReportsDlg placementDialog;
    ReportDefinition& placement = Prepare(placementDialog, 4, 0);
    // The attribute gets its column through this user field, and its name is also the title the
    // reader looks for.
    placement.AddField(ReportDefinition::kUserField, 0, true, 0, 0, AString("Note"));
    ASSERT_TRUE(placementDialog.GenerateReport(placement, false));
    const fs::path placementPath = folder / ("gen." + std::string(placement.fileName));
    // No column is titled "-", so the reader adds nothing up and total stays 0; only rows and bad
    // are compared.
    const std::string placed = RunPython(
        kCsvReader, {placementPath.string(), ";", "-", "RefDes", golden, "Note", "Location X"});
    EXPECT_NE(placed.find("rows " + std::to_string(AllComponents()) + " bad 0"),
              std::string::npos)
        << placed;
    EXPECT_NE(placed.find("Note=" + longNote + "\n"), std::string::npos) << placed;
    // Only the sign is checked, which is enough to show that locations are taken relative to the
    // origin.
    EXPECT_NE(placed.find("Location X=-"), std::string::npos) << placed;
}

TEST_F(PcbCustomReportsTest, FormattedPlacementColumnsFollowTheDashedUnderline) {
    PcbCustomReportsDlg dialog;
    ReportDefinition& placement = Prepare(dialog, 4, 1);
    ASSERT_TRUE(dialog.GenerateReport(placement, false));
    const std::vector<std::string> lines =
        Lines(ReadFile(folder / ("gen." + std::string(placement.fileName))));
    size_t rule = 0;
    // The rule is the first line that starts with a dash; the empty check guards the access to its
    // first character.
    while (rule < lines.size() && (lines[rule].empty() || lines[rule][0] != '-')) {
        ++rule;
    }
    ASSERT_LT(rule, lines.size());
    const std::string& dashes = lines[rule];
    std::vector<size_t> gaps;
    for (size_t i = 0; i < dashes.size(); ++i) {
        if (dashes[i] == ' ') {
            gaps.push_back(i);
        } else {
            ASSERT_EQ(dashes[i], '-');
        }
    }
    // Five spaces mean six columns with a single space between neighbours.
    EXPECT_EQ(gaps.size(), 5u);
    size_t rows = 0;
    size_t line = rule + 2;  // the empty line after the header
    for (; line < lines.size() && !lines[line].empty(); ++line, ++rows) {
        // A row as wide as the rule shows that no cell overflowed and the last one was padded; it
        // also keeps the indexing by gap in range.
        ASSERT_EQ(lines[line].size(), dashes.size()) << lines[line];
        for (const size_t gap : gaps) {
            EXPECT_EQ(lines[line][gap], ' ') << lines[line];
        }
    }
    EXPECT_EQ(rows, static_cast<size_t>(AllComponents()));
    // Here line stands on the empty line that ended the rows, and the quantity follows it.
    ASSERT_LT(line + 1, lines.size());
    EXPECT_EQ(lines[line + 1], "Qty = " + std::to_string(AllComponents()));

    // Delimited output has no quantity line.
    PcbCustomReportsDlg delimited;
    ReportDefinition& again = Prepare(delimited, 4, 0);
    ASSERT_TRUE(delimited.GenerateReport(again, false));
    EXPECT_EQ(ReadFile(folder / ("gen." + std::string(again.fileName))).find("Qty ="),
              std::string::npos);
}

// The rows of the tree: nodes whose first parameter names a row type.
int32_t CountRows(CKelp& cursor) {
    int32_t rows = 0;
    // The cursor must already stand on a node: that node is examined first, then its following
    // siblings.
    for (bool more = true; more; more = cursor.szNextNode(true) != nullptr) {
        const char* parm = cursor.szFirstParm();
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (parm != nullptr && std::string(parm).rfind("Row of ", 0) == 0) {
            ++rows;
        }
        if (cursor.bHaveChildren()) {
            // The copy goes down a level while cursor keeps its place for the next sibling.
            CKelp child(cursor);
            child.szChildNode(true);
            rows += CountRows(child);
        }
    }
    return rows;
}

TEST_F(PcbCustomReportsTest, ThePlacementTreeReadsBackWithItsRowCount) {
    PcbCustomReportsDlg dialog;
    ReportDefinition& placement = Prepare(dialog, 4, 3);
    ASSERT_TRUE(dialog.GenerateReport(placement, false));
    // The tree format joins the name with an underscore and adds an extension, unlike the gen.
    // names of the other formats.
    const fs::path path = folder / ("gen_" + std::string(placement.fileName) + ".kelp");
    ASSERT_TRUE(fs::exists(path));
    CKelp tree;
    ASSERT_TRUE(tree.bOpenFile(path.c_str(), nullptr, nullptr));
    tree.bAttach(1u);
    CKelp cursor(tree);
    ASSERT_NE(cursor.szChildNode(true), nullptr);
    int32_t rows = 0;
    for (bool more = true; more; more = cursor.szNextNode(true) != nullptr) {
        const char* parm = cursor.szFirstParm();
        // Rows count only below DOC_STRUCT. The result is assigned and not added, so the last such
        // node would decide.
        if (parm != nullptr && std::string(parm) == "DOC_STRUCT" && cursor.bHaveChildren()) {
            CKelp child(cursor);
            child.szChildNode(true);
            rows = CountRows(child);
        }
    }
    EXPECT_EQ(rows, AllComponents());
}

TEST_F(PcbCustomReportsTest, RunningAllReportsWritesEachFileBesideTheDesignOnce) {
    PcbDesign& design = generated->Design();
    ASSERT_NE(design.reportMgr, nullptr);
    design.reportMgr->format = 0;
    design.reportMgr->destination = 1;
    // An empty name runs every definition.
    design.reportMgr->Run(AString());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    for (const auto& definition : design.reportMgr->definitions) {
        EXPECT_TRUE(fs::exists(folder / ("gen." + std::string(definition->fileName))))
            << definition->fileName;
    }
    // One named report alone; a name no definition has writes nothing.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".pcb") {
            fs::remove(entry.path());
        }
    }
    design.reportMgr->Run(AString("no such report"));
    // This holds because gen.pcb is only a path given to the design: a saved board would survive
    // the loop above and fill the folder.
    EXPECT_TRUE(fs::is_empty(folder));
    const ReportDefinition& first = *design.reportMgr->definitions[0];
    design.reportMgr->Run(AString(first.name));
    EXPECT_TRUE(fs::exists(folder / ("gen." + std::string(first.fileName))));
}

TEST_F(PcbCustomReportsTest, KindsThatAreNoBoardReportsWriteNothing) {
    PcbCustomReportsDlg dialog;
    // Only the dialog's settings are wanted here; the definitions tried are made in the loop.
    Prepare(dialog, 4, 0);
    test::AssertRecorder notBoardReports;
    // None of these is among the kinds of a board's defaults, which are 1 to 5, 7, 9 and 12 to 16.
    for (const int32_t kind : {6, 8, 10, 11, 17}) {
        ReportDefinition definition{AString("odd")};
        definition.kind = kind;
        definition.fileName = AString("odd");
        // The steps are called one by one, so that the body can be seen to succeed without output.
        ASSERT_TRUE(dialog.BeginReport(definition, false));
        EXPECT_TRUE(dialog.WriteReportBody(definition));
        // Closed before reading, or text still buffered would be missed.
        dialog.writer.Close(true);
        EXPECT_EQ(ReadFile(folder / "gen.odd"), "");
    }
}

}  // namespace
