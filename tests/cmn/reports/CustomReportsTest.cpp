// The custom report engine: runs grouped by file name, the report frame's path checks,
// filter words, sorting, grouping and writing rows; the bill of materials with its attribute
// files; the variants report's delimited lines.
#include "cmn/reports/CustomReports.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cmn/reports/ATable.h"
#include "cmn/reports/AttributeFile.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps every \r\n and \f, which the tests compare byte for byte. A file that cannot
// be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Without a name the cell is known by its id alone, as the fields of a report definition look it
// up. The property owns the value.
std::unique_ptr<Property> TextCell(int32_t id, const char* text, const char* name = "") {
    return std::make_unique<Property>(id, AString(name),
                                      std::make_unique<PropertyValueString>(AString(text)));
}

// A row of text cells by field id.
std::unique_ptr<PropertyList> Row(std::initializer_list<std::pair<int32_t, const char*>> cells) {
    auto row = std::make_unique<PropertyList>();
    for (const auto& [id, text] : cells) {
        row->Add(TextCell(id, text));
    }
    return row;
}

// A cell that is absent and a cell whose value is null both give "-", so a test that must tell
// them apart has to look at the row's size as well.
std::string CellOf(const PropertyList& row, int32_t id) {
    for (int32_t i = 0; i < row.GetSize(); ++i) {
        if (row.GetAt(i)->GetId() == id && row.GetAt(i)->GetValue() != nullptr) {
            return row.GetAt(i)->GetValue()->GetString();
        }
    }
    return "-";
}

// The engine with a component table of its own and a body that names the report.
class TestDialog : public CustomReportsDlg {
public:
    // Kind 3 runs the real bill of materials. Any other kind writes just its name, so a test of
    // file handling can see which reports went into a file and in what order.
    bool WriteReportBody(ReportDefinition& definition) override {
        if (definition.kind == 3) {
            return WriteBillOfMaterials(definition);
        }
        writer.WriteText((std::string(definition.name) + "\n").c_str());
        return true;
    }
    // The report gets a copy to work on, so the components remain for the next report of the same
    // test.
    void FillTable(ATable& table, const ReportDefinition&) override { table.CopyFrom(components); }
    uint32_t GetReportTitleId(const ReportDefinition&) const override { return 13503; }

    ATable components;
};

// The writer's settings and the sort keys are static and outlive a dialog. The fixture resets them
// around each test so that no test depends on the one before it.
class CustomReportsTest : public ::testing::Test {
protected:
    CustomReportsTest() {
        // The process id and the test's name keep the folders of tests running at the same time
        // apart.
        folder = fs::temp_directory_path() /
                 ("custom_reports_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        // The report path has no extension. A definition's file name is added as one, so "bom" is
        // written to board.bom.
        dialog.reportPath = (folder / "board").string();
        dialog.destination = 1;
        dialog.separator = AString(",");
        PagedReportWriter::ResetSettings();
    }
    ~CustomReportsTest() override {
        // The overload with an error code does not throw on a file system error, which in a
        // destructor would end the program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        PagedReportWriter::ResetSettings();
        // The keys point to fields inside the dialog's definitions. They have to go before the
        // dialog member is destroyed, which happens right after this body.
        CustomReportsDlg::sortKeys.clear();
    }

    ReportDefinition& Add(const char* name, const char* fileName, int32_t kind = 4) {
        // The vector holds pointers, so the returned reference stays valid while more definitions
        // are added. Clearing the definitions ends it.
        dialog.definitions.push_back(std::make_unique<ReportDefinition>(AString(name)));
        ReportDefinition& definition = *dialog.definitions.back();
        definition.fileName = AString(fileName);
        definition.kind = kind;
        definition.columnTitlesOn = 1;
        return definition;
    }

    // A bill of materials over the columns: count, component name, RefDes, Value.
    ReportDefinition& Bom(bool nameShown = true) {
        // The third argument of AddField shows or hides the column; the next two are the sort
        // direction and the rank of the sort key. Rows are thus sorted by component name first and
        // by value second, both ascending.
        ReportDefinition& bom = Add("BOM", "bom", 3);
        bom.AddField(18036, 0, true, 0, 0, AString());
        bom.AddField(18205, 0, true, 1, 1, AString());
        bom.AddField(18021, 0, nameShown, 0, 0, AString());
        bom.AddField(18029, 0, true, 1, 2, AString());
        return bom;
    }

    void Component(const char* type, const char* refDes, const char* value) {
        ATable& table = dialog.components;
        // The first component makes the columns. Their titles are loaded by the field ids, so each
        // column can be matched to the report field of the same id.
        if (table.GetColumnCount() == 0) {
            for (uint32_t id : {18205u, 18021u, 18029u}) {
                table.AddColumnByName(AString::LoadResString(id), nullptr);
            }
        }
        const int32_t row = table.AddRow();
        const char* texts[] = {type, refDes, value};
        for (int32_t c = 0; c < 3; ++c) {
            const PropertyValueString text{AString(texts[c])};
            table.SetCell(row, c, &text);
        }
    }

    std::string Report(const char* extension) {
        return ReadFile(folder / (std::string("board.") + extension));
    }

    // Members are built in this order and destroyed in reverse, so the string resources are loaded
    // before the dialog exists and are still there while it is destroyed.
    test::ScopedBuiltResourceModule strings{"Brasca"};
    fs::path folder;
    TestDialog dialog;
};

// A design without a file names its reports after the untitled design's name, among the user's
// own files, never in whatever folder the program was started in.
TEST_F(CustomReportsTest, TheReportsOfADesignWithoutAFileGoAmongTheUsersOwnFiles) {
    test::ScopedTempConfig folders;
    // The fixture's own report path plays no part here: the default is built from the user's data
    // folder, which the temporary configuration redirects for this test.
    const fs::path path = dialog.DefaultReportPath();
    EXPECT_EQ(path.parent_path(), folders.DataHome() / "zentor");
    EXPECT_EQ(path.filename().string(), std::string(AString::LoadResString(2006)));
}

TEST_F(CustomReportsTest, ReportsOfOneFileNameShareTheFileTheSecondAppendedAfterABlankLine) {
    dialog.format = 0;
    Add("First", "bom");
    Add("Middle", "rep");
    Add("Last", "bom");
    // The flag marks an entry as chosen. "Last" stands behind "Middle" in the list but shares the
    // file name of "First", so it has to be appended to that file and not overwrite it.
    dialog.listEntries = {{AString("First"), true}, {AString("Middle"), true},
                          {AString("Last"), true}};
    ASSERT_TRUE(dialog.GenerateSelected());
    // The appended report starts on a new page, then an empty line parts the two.
    EXPECT_EQ(Report("bom"), "First\r\n\f\r\nLast\r\n");
    EXPECT_EQ(Report("rep"), "Middle\r\n");
}

TEST_F(CustomReportsTest, AnEntryNameHoldingAParenthesisStillFindsItsReport) {
    dialog.format = 0;
    Add("Parts (rev 2)", "bom");
    // The parenthesis is part of the report's name. A lookup that cut the entry at "(" would
    // search for "Parts" and find no definition.
    dialog.listEntries = {{AString("Parts (rev 2)"), true}};
    ASSERT_TRUE(dialog.GenerateSelected());
    EXPECT_EQ(Report("bom"), "Parts (rev 2)\r\n");
}

TEST_F(CustomReportsTest, AReportPathOrFileNameThatLeadsElsewhereFailsTheFrame) {
    dialog.format = 0;
    struct Case {
        std::string path;
        const char* fileName;
        bool opens;
    };
    const std::string plain = (folder / "board").string();
    // The second case has a report path of 260 characters. The third has only 257, but ".bom"
    // brings the finished path to 261, so the check has to count the extension too. The file names
    // refused below hold a folder step, a separator or a control character.
    const Case cases[] = {
        {plain, "bom", true},
        {plain + std::string(260 - plain.size(), 'x'), "bom", false},
        {plain + std::string(257 - plain.size(), 'x'), "bom", false},
        {plain, "../bom", false},
        {plain, "..", false},
        {plain, "b\nom", false},
        {plain, "sub/bom", false},
    };
    for (const Case& c : cases) {
        dialog.reportPath = c.path;
        ReportDefinition& definition = Add("R", c.fileName);
        EXPECT_EQ(dialog.BeginReport(definition, false), c.opens) << c.path << " " << c.fileName;
        // The writer's state must agree with the answer: after a refusal no file may be left open.
        EXPECT_EQ(dialog.writer.IsOpen(), c.opens);
        // Each case closes the writer whether it opened or not, so the next one starts from a
        // closed writer.
        dialog.writer.Close(true);
    }
    EXPECT_FALSE(fs::exists(folder.parent_path() / "bom"));
}

TEST_F(CustomReportsTest, TheLongestOperatorWordThatStartsTheFilterValueWins) {
    struct Case {
        const char* text;
        int32_t op;
        const char* operand;
    };
    // "<=" and "<>" both begin with "<", so trying the shorter word first would leave "= 5" or
    // ">R1" as the operand. Operator words match in any case and the blank behind them is dropped.
    // A text with no operator, such as "R1", is taken whole as the operand of Like.
    const Case cases[] = {
        {"<= 5", kQueryLessOrEqual, "5"}, {"<5", kQueryLess, "5"},
        {"<>R1", kQueryNotEqual, "R1"},   {"Not Like C*", kQueryNotLike, "C*"},
        {"like R*", kQueryLike, "R*"},    {"R1", kQueryLike, "R1"},
        {"Has No Value", kQueryHasNoValue, ""},
    };
    for (const Case& c : cases) {
        int32_t op = 0;
        AString operand;
        CustomReportsDlg::ParseFilterValue(AString(c.text), op, operand);
        EXPECT_EQ(op, c.op) << c.text;
        EXPECT_EQ(std::string(operand), c.operand) << c.text;
    }
}

TEST_F(CustomReportsTest, SortingIsStableAndPlacesMissingValuesByDirection) {
    ReportDefinition& definition = Add("R", "r");
    definition.AddField(18029, 0, true, 1, 1, AString());
    // This fills the static list of sort keys that SortRows reads; the rows themselves carry no
    // sort order.
    CustomReportsDlg::CollectSortFields(definition, 0);
    ReportRows rows;
    rows.push_back(Row({{18021, "A"}, {18029, "2"}}));
    rows.push_back(Row({{18021, "B"}}));
    rows.push_back(Row({{18021, "C"}, {18029, "1"}}));
    rows.push_back(Row({{18021, "D"}, {18029, "2"}}));
    rows.push_back(Row({{18021, "E"}}));
    const auto order = [&] {
        std::string names;
        for (const auto& row : rows) {
            names += CellOf(*row, 18021);
        }
        return names;
    };
    CustomReportsDlg::SortRows(rows);
    // Ascending, C with "1" leads, A and D tie on "2" and keep their order, and B and E without a
    // value go last.
    EXPECT_EQ(order(), "CADBE");
    // The sort keys point to the definition's fields, so changing the direction here is enough and
    // the keys need not be collected again. The second sort starts from CADBE: B and E now come
    // first, and within each tie the order stays.
    definition.GetField(0, 0)->sortDirection = 2;
    CustomReportsDlg::SortRows(rows);
    EXPECT_EQ(order(), "BEADC");
}

// The sort reads each text once; its order must stay the one the values' own comparisons give
// (equal ignoring case, then natural order ignoring case), ties and missing cells included.
TEST_F(CustomReportsTest, SortingTextsKeepsTheOrderOfTheValuesOwnComparisons) {
    // The list mixes what a prepared sort key could get wrong: pairs that differ only in case,
    // leading zeros, decimals, separators, digit runs longer than a machine word's share, an empty
    // text and bytes outside ASCII.
    const char* values[] = {
        "R10",   "r10",  "R2",     "R02",  "r2a",    "R2A",       "C1",         "c1",
        "",      "R1.5", "R1.50",  "R9",   "Q",      "q",         "R10",        "R1x",
        "AB",    "ABC5", "A5",     "ab",   "R01",    "ABCDEFGH1", "ABCDEFGHI1", "R0000000000000001",
        "1R",    "R-1",  "\xe9",   "\xc9", "R",      "gnd",       "GND2",       "U1:2",
        "U1:10", "u1:2", "U01:02", "U1",   "U1\xe9", "U1:2:3",    "U1-",        "R1.5a"};
    ReportRows rows;
    // 40 texts three times over make 120 rows, so equal keys are certain and a sort that is not
    // stable would show.
    for (size_t i = 0; i < std::size(values) * 3; ++i) {
        auto row = std::make_unique<PropertyList>();
        // The row's own number is not a sort key. It only identifies the row when the two orders
        // are compared.
        row->Add(TextCell(18021, std::to_string(i).c_str()));
        // Every fifth row lacks the first key; every seventh holds a number in the second.
        if (i % 5 != 4) {
            row->Add(TextCell(18029, values[i % std::size(values)]));
        }
        // Numbers among texts in one column make the sort compare values of different types, which
        // a key made for texts alone could not do.
        if (i % 7 == 3) {
            row->Add(std::make_unique<Property>(
                18017, AString(), std::make_unique<PropertyValueInt>(int32_t(i % 4))));
        } else {
            row->Add(TextCell(18017, values[(i * 5) % std::size(values)]));
        }
        rows.push_back(std::move(row));
    }
    const auto names = [](const ReportRows& list) {
        std::vector<std::string> out;
        for (const auto& row : list) {
            out.push_back(CellOf(*row, 18021));
        }
        return out;
    };
    // All four pairs of directions are tried. Each pass starts from the order the pass before
    // left, and the expected order is worked out from that same starting order, so ties stay
    // comparable.
    for (const int32_t first : {1, 2}) {
        for (const int32_t second : {1, 2}) {
            ReportDefinition definition(AString("R"));
            definition.AddField(18029, 0, true, first, 1, AString());
            definition.AddField(18017, 0, true, second, 2, AString());
            CustomReportsDlg::CollectSortFields(definition, 0);
            // The plain sort: every comparison through the values.
            std::vector<const PropertyList*> expected;
            // The expected order is made of plain pointers. The rows keep their ownership and are
            // not touched until SortRows runs.
            for (const auto& row : rows) {
                expected.push_back(row.get());
            }
            const auto value = [](const PropertyList& row, int32_t id) -> const PropertyValue* {
                for (int32_t i = 0; i < row.GetSize(); ++i) {
                    if (row.GetAt(i)->GetId() == id) {
                        return row.GetAt(i)->GetValue();
                    }
                }
                return nullptr;
            };
            std::stable_sort(
                expected.begin(), expected.end(),
                [&](const PropertyList* a, const PropertyList* b) {
                    for (const ReportField* key : CustomReportsDlg::sortKeys) {
                        const PropertyValue* va = value(*a, key->id);
                        const PropertyValue* vb = value(*b, key->id);
                        // With at least one side null, the two differ only when exactly one is
                        // missing. In direction 1 the row with a value goes first, otherwise the
                        // row without. When both are missing the next key decides.
                        if (va == nullptr || vb == nullptr) {
                            if (va != vb) {
                                return key->sortDirection == 1 ? va != nullptr : va == nullptr;
                            }
                            continue;
                        }
                        if (va->IsEqual(*vb)) {
                            continue;
                        }
                        if (key->sortDirection == 1 ? va->IsLess(*vb) : va->IsGreater(*vb)) {
                            return true;
                        }
                        // The reverse comparison settles the key when the second row goes first.
                        // If neither goes before the other, the loop carries on with the next key
                        // and does not call the rows equal too early.
                        if (key->sortDirection == 1 ? vb->IsLess(*va) : vb->IsGreater(*va)) {
                            return false;
                        }
                    }
                    return false;
                });
            std::vector<std::string> expectedNames;
            // The names are collected before SortRows rearranges the rows, so the expected list
            // cannot be affected by the sort under test.
            for (const PropertyList* row : expected) {
                expectedNames.push_back(CellOf(*row, 18021));
            }
            CustomReportsDlg::SortRows(rows);
            EXPECT_EQ(names(rows), expectedNames) << "directions " << first << ", " << second;
        }
    }
}

TEST_F(CustomReportsTest, GroupingCountsRowsThatDifferOnlyInTheName) {
    ReportDefinition& definition = Add("R", "r");
    // The name and the value are shown, 18040 is hidden. The name is left out when rows are
    // compared, and so is a hidden column.
    definition.AddField(18021, 0, true, 0, 0, AString());
    definition.AddField(18029, 0, true, 0, 0, AString());
    definition.AddField(18040, 0, false, 0, 0, AString());
    for (const bool keep : {true, false}) {
        dialog.format = 1;
        ReportRows rows;
        for (const char* name : {"R1", "R2", "R3", "R4", "R5"}) {
            rows.push_back(Row({{18021, name}, {18029, "10k"}}));
        }
        // A leader that carries a count from before gets the new one, not a second one.
        rows[0]->Add(std::make_unique<Property>(18036, AString(),
                                                std::make_unique<PropertyValueInt>(9)));
        rows[1]->Add(std::make_unique<Property>(18036, AString(),
                                                std::make_unique<PropertyValueInt>(9)));
        // The other rows carry an old count too, to show that it neither prevents grouping nor
        // survives in the rows that are kept.
        for (size_t i = 2; i < rows.size(); ++i) {
            rows[i]->Add(std::make_unique<Property>(18036, AString(),
                                                    std::make_unique<PropertyValueInt>(9)));
        }
        // Five rows with the value 10k form one group. With keep set all five stay and the first
        // one carries the count; without it only the first is left.
        dialog.GroupRows(rows, keep, &definition);
        ASSERT_EQ(rows.size(), keep ? 5u : 1u);
        int32_t counts = 0;
        // Reading the count by id would find just the first cell, so the cells are counted to make
        // sure no second one was added.
        for (int32_t i = 0; i < rows[0]->GetSize(); ++i) {
            counts += rows[0]->GetAt(i)->GetId() == 18036 ? 1 : 0;
        }
        EXPECT_EQ(counts, 1);
        EXPECT_EQ(CellOf(*rows[0], 18036), "5");
        for (size_t i = 1; i < rows.size(); ++i) {
            // A further member keeps its name and nothing else; the value and the old count are
            // gone. Without keep there is only one row and this loop does not run.
            EXPECT_EQ(rows[i]->GetSize(), 1);
            EXPECT_EQ(CellOf(*rows[i], 18021), "R" + std::to_string(i + 1));
        }
    }
    // One difference in a hidden column merges, one in a shown column does not.
    ReportRows rows;
    // The first two rows differ only in the hidden column and merge to a count of 2. The third
    // differs in the shown value, 2k against 1k, and stays alone with a count of 1.
    rows.push_back(Row({{18021, "R1"}, {18029, "1k"}, {18040, "A"}}));
    rows.push_back(Row({{18021, "R1"}, {18029, "1k"}, {18040, "B"}}));
    rows.push_back(Row({{18021, "R1"}, {18029, "2k"}, {18040, "B"}}));
    dialog.GroupRows(rows, false, &definition);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(CellOf(*rows[0], 18036), "2");
    EXPECT_EQ(CellOf(*rows[1], 18036), "1");
}

TEST_F(CustomReportsTest, DelimitedRowsQuoteEveryCellAndStayOneLineHoweverLong) {
    dialog.format = 0;
    ReportDefinition& definition = Add("R", "csv");
    definition.AddField(18021, 0, true, 0, 0, AString());
    definition.AddField(18029, 0, true, 0, 0, AString());
    ASSERT_TRUE(dialog.BeginReport(definition, false));
    // 450 characters are far more than a usual line holds. The delimited row must neither be cut
    // nor wrapped, or a reader would see two records.
    const std::string longValue(450, 'v');
    ReportRows rows;
    // Quotes inside a cell are doubled and the comma is protected by the quotes around the cell.
    // The third row has no value and still writes "" to keep its columns in place.
    rows.push_back(Row({{18021, "J-1"}, {18029, "say \"hi\", twice"}}));
    rows.push_back(Row({{18021, "J2"}, {18029, longValue.c_str()}}));
    rows.push_back(Row({{18021, "J3"}}));
    dialog.WriteRows(definition, rows, 0);
    dialog.writer.Close(true);
    // WriteRows uses the rows up; a caller that needs them afterwards has to keep its own.
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(Report("csv"), "\"J-1\",\"say \"\"hi\"\", twice\"\r\n\"J2\",\"" + longValue +
                                 "\"\r\n\"J3\",\"\"\r\n");
}

// Column titles in each delimited format: formats 2 and 4 keep the columns, titles empty.
TEST_F(CustomReportsTest, DelimitedFormatsTwoAndFourWriteEmptyColumnTitles) {
    const std::pair<int32_t, std::string> cases[] = {
        {0, "\"RefDes\";\"Val\"\r\n"}, {2, "\"\";\"\"\r\n"}, {4, "\"\";\"\"\r\n"}};
    for (const auto& [format, expected] : cases) {
        dialog.format = format;
        dialog.separator = AString(";");
        // Each format gets a file name of its own, f0, f2 and f4, so one case cannot read what
        // another wrote.
        ReportDefinition& definition = Add("R", ("f" + std::to_string(format)).c_str());
        definition.AddField(18021, 0, true, 0, 0, AString("RefDes"));
        definition.AddField(18029, 0, true, 0, 0, AString("Val"));
        // The hidden column leaves no trace in the header, not even an empty cell, so two cells
        // are expected for three fields.
        definition.AddField(18040, 0, false, 0, 0, AString("Hidden"));
        ASSERT_TRUE(dialog.BeginReport(definition, false));
        dialog.WriteColumnHeader(definition, 0);
        dialog.writer.Close(true);
        EXPECT_EQ(Report(definition.fileName.c_str()), expected) << format;
    }
}

TEST_F(CustomReportsTest, AFormattedCellLongerThanItsColumnGoesOnOverTheRowsLines) {
    dialog.format = 1;
    PagedReportWriter::showHeaderText = false;
    ReportDefinition& definition = Add("R", "txt");
    definition.AddField(18021, 0, true, 0, 0, AString())->width = 4;
    definition.AddField(18025, 0, true, 0, 0, AString())->width = 6;
    ReportRows rows;
    rows.push_back(Row({{18021, "ABCDEFGHIJ"}}));
    rows.back()->Add(std::make_unique<Property>(18025, AString(),
                                                std::make_unique<PropertyValueInt>(450)));
    dialog.reportPath = (folder / "board").string();
    // Paging, titles and the date line are turned off, leaving only the row's own lines in the
    // file. The settings are static; the fixture's destructor puts them back.
    PagedReportWriter::linesPerPage = 0;
    PagedReportWriter::showTopTitle = false;
    PagedReportWriter::showBottomTitle = false;
    PagedReportWriter::showDateAndPage = false;
    dialog.writer.usableLines = 0;
    // The writer is opened directly and not through BeginReport, so the test controls the file and
    // the settings by itself.
    ASSERT_TRUE(dialog.writer.Open((folder / "board.txt").string().c_str(), 0, nullptr, true));
    dialog.WriteRows(definition, rows, 0);
    dialog.writer.Close(false);
    // Ten letters in a column of 4 take three lines: ABCD, EFGH and IJ. The number 450 is printed
    // as 45.0, aligned right in its 6 characters on the first line, and the later lines are filled
    // with blanks.
    EXPECT_EQ(Report("txt"), "ABCD   45.0\r\nEFGH       \r\nIJ         \r\n");
}

TEST_F(CustomReportsTest, FiveEqualComponentsCountFiveWhetherTheNameColumnShowsOrNot) {
    dialog.format = 0;
    // The names are added out of order. The report lists R1 to R5, so the count belongs to R1 and
    // not to R3, which was added first.
    for (const char* name : {"R3", "R1", "R5", "R2", "R4"}) {
        Component("RES", name, "10k");
    }
    Component("CAP", "C1", "1u");
    Bom(true);
    ASSERT_TRUE(dialog.GenerateReport(*dialog.definitions.back(), false));
    EXPECT_EQ(Report("bom"),
              "\"Count\",\"Component Name\",\"RefDes\",\"Value\"\r\n\r\n"
              "\"1\",\"CAP\",\"C1\",\"1u\"\r\n"
              "\"5\",\"RES\",\"R1\",\"10k\"\r\n"
              "\"\",\"RES\",\"R2\",\"10k\"\r\n\"\",\"RES\",\"R3\",\"10k\"\r\n"
              "\"\",\"RES\",\"R4\",\"10k\"\r\n\"\",\"RES\",\"R5\",\"10k\"\r\n");
    // This destroys the earlier definition, so the next call makes a new one with the name column
    // hidden. The second report overwrites the file, and the count is still 5 although only one
    // line is left for the group.
    dialog.definitions.clear();
    Bom(false);
    ASSERT_TRUE(dialog.GenerateReport(*dialog.definitions.back(), false));
    EXPECT_EQ(Report("bom"),
              "\"Count\",\"Component Name\",\"Value\"\r\n\r\n\"1\",\"CAP\",\"1u\"\r\n"
              "\"5\",\"RES\",\"10k\"\r\n");
}

TEST_F(CustomReportsTest, FormattedBillOfMaterialsKeepsOnlyTheNamesOfFurtherMembers) {
    dialog.format = 1;
    PagedReportWriter::showHeaderText = false;
    for (const char* name : {"R1", "R2"}) {
        Component("RES", name, "10k");
    }
    // Every column is 6 wide with a blank between. The count is aligned right and the texts left,
    // so the name starts after 14 characters. On the second line that is all blanks, as R2 keeps
    // only its name.
    Bom(true).columnWidth = 6;
    ASSERT_TRUE(dialog.GenerateReport(*dialog.definitions.back(), false));
    const std::string report = Report("bom");
    EXPECT_NE(report.find("     2 RES    R1     10k   \r\n"
                          "              R2           \r\n"),
              std::string::npos)
        << report;
}

TEST_F(CustomReportsTest, AttributeFilesJoinByComponentNameAndTheUnmatchedGoToASecondTable) {
    dialog.format = 0;
    Component("RES", "R1", "10k");
    Component("CAP", "C1", "1u");
    // Tab-separated, quoted, with a long header name and a comment.
    WriteFile(folder / "parts.txt",
              "\"Component Name\"\tSupplierPartNumberLong\tCost\r\n"
              "# a comment line\r\n"
              "RES\t\"RS-12, 5%\"\t0.1\t extra\r\n");
    ReportDefinition& bom = Bom(true);
    // 18202 is the id shared by titles that are no known field, so this column finds its data by
    // the name "Cost".
    bom.AddField(18202, 0, true, 0, 0, AString("Cost"));
    bom.attributeFile1 = AString((folder / "parts.txt").string());
    // The scripted boxes have to exist before the report runs, since it shows its messages while
    // reading and joining the file.
    test::ScriptedMessageBoxes boxes;
    ASSERT_TRUE(dialog.GenerateReport(bom, false));
    ASSERT_EQ(boxes.Count(), 2u);
    // The first message gives the long header name in full and as it was shortened: 20 characters
    // and a dot. The second one tells of the components without a match.
    EXPECT_NE(boxes.Shown()[0].text.find("SupplierPartNumberLong"), std::string::npos);
    EXPECT_NE(boxes.Shown()[0].text.find("SupplierPartNumberLo."), std::string::npos);
    EXPECT_EQ(boxes.Shown()[1].text, std::string(AString::LoadResString(5952)));
    // RES is joined and gets its cost. CAP has no line in the file, so it follows in a second
    // table under its own heading, with an empty cost and a count of its own.
    EXPECT_EQ(Report("bom"),
              "\"Count\",\"Component Name\",\"RefDes\",\"Value\",\"Cost\"\r\n\r\n"
              "\"1\",\"RES\",\"R1\",\"10k\",\"0.1\"\r\n\r\n" +
                  AString::LoadResString(5961) + "\r\n\"1\",\"CAP\",\"C1\",\"1u\",\"\"\r\n");
}

TEST_F(CustomReportsTest, AnAttributeFileThatIsNoRegularFileIsRefusedAtOnce) {
    const fs::path fifo = folder / "fifo";
    // Opening a pipe for reading waits until someone writes to it. Without a check of the file
    // type this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ATable table;
    AttributeFile reader(AString(","), '#');
    EXPECT_FALSE(reader.Read(fifo.c_str(), table));
    EXPECT_FALSE(reader.Read(folder.c_str(), table));
    Component("RES", "R1", "10k");
    ReportDefinition& bom = Bom(true);
    bom.attributeFile1 = AString(fifo.string());
    dialog.format = 0;
    test::ScriptedMessageBoxes boxes;
    // An attribute file that cannot be used does not stop the report: one message names the path,
    // and the components are written without the attributes.
    ASSERT_TRUE(dialog.GenerateReport(bom, false));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find(fifo.string()), std::string::npos);
    EXPECT_NE(Report("bom").find("\"1\",\"RES\",\"R1\""), std::string::npos);
}

TEST_F(CustomReportsTest, AttributeFieldsLoseOneQuotePairAndBlanksAroundThem) {
    // Blanks around a field go first, then one pair of quotes, and a doubled quote inside becomes
    // a single one. A lone quote is no pair and stays as text. The empty line gives no row.
    WriteFile(folder / "a.txt", "Key, \"Two Words\" ,Third\n  k1 , \"a \"\"b\"\"\" ,\"\n\nk2\n");
    ATable table;
    AttributeFile reader(AString(","), '#');
    ASSERT_TRUE(reader.Read((folder / "a.txt").c_str(), table));
    ASSERT_EQ(table.GetColumnCount(), 3);
    EXPECT_EQ(std::string(table.GetColumnTitle(1)), "Two Words");
    ASSERT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetCell(0, 0)->GetString(), "k1");
    EXPECT_EQ(table.GetCell(0, 1)->GetString(), "a \"b\"");
    EXPECT_EQ(table.GetCell(0, 2)->GetString(), "\"");
    EXPECT_EQ(table.GetCell(1, 0)->GetString(), "k2");
    // The line "k2" ends after its first field. The missing cells stay null and are not filled
    // with empty texts.
    EXPECT_EQ(table.GetCell(1, 1), nullptr);
}

}  // namespace
