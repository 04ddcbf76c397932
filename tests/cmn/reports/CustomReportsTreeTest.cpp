// Report trees: the sections and nodes of one report and of an appended one, row names and
// parameters, angles in tenths, the tree file's path and the errors of writing it.
#include "cmn/reports/CustomReportsTree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cmn/reports/ReportDefinition.h"
#include "cmn/util/MorvelLibFiles.h"
#include "tests/ckelp/KelpTestHelpers.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

// Builds report trees through CustomReportsTree and compares sections of them, rendered as outline
// text, with expected strings. A test calls StartReportTree once, then WriteReport for each
// report, which begins it and writes its header and rows. TestTree only replaces the design path,
// from which Design nodes and the tree file's location are derived. The static appendingReport
// flag decides whether a report joins the tree already built.
class TestTree : public CustomReportsTree {
public:
    std::string GetDesignPath() const override { return designPath; }
    std::string designPath = "/boards/cpu.pcb";
};

// Cells carry only a field id and a text, with an empty own name, so columns are matched by id.
// Ids left out give rows with missing cells.
std::unique_ptr<PropertyList> TreeRow(
    std::initializer_list<std::pair<int32_t, const char*>> cells) {
    auto row = std::make_unique<PropertyList>();
    for (const auto& [id, text] : cells) {
        row->Add(std::make_unique<Property>(id, AString(),
                                            std::make_unique<PropertyValueString>(AString(text))));
    }
    return row;
}

class CustomReportsTreeTest : public ::testing::Test {
protected:
    CustomReportsTreeTest() : bom(AString("BOM")) {
        bom.kind = 3;
        bom.fileName = AString("bom");
        // Columns follow the order of these calls: Count, RefDes, Value. The fourth field is added
        // as not shown and stays out of the tree until a test turns it on.
        bom.AddField(18036, 0, true, 0, 0, AString());
        bom.AddField(18021, 0, true, 0, 0, AString());
        bom.AddField(18029, 0, true, 0, 0, AString());
        bom.AddField(18025, 0, false, 0, 0, AString());
        CustomReportsTree::appendingReport = false;
    }
    // The flag is static and outlives the fixture, so a test that sets it would otherwise make
    // later reports append.
    ~CustomReportsTreeTest() override { CustomReportsTree::appendingReport = false; }

    // The outline of the tree's top-level section named by its first parameter.
    std::string Section(const char* type) {
        CKelp cursor(tree.GetTree());
        cursor.bAttach(1u);
        // szChildNode and szNextNode move the cursor itself, so on a match it already stands on
        // the node to outline. Nodes without parameters are skipped.
        for (const char* name = cursor.szChildNode(true); name != nullptr;
             name = cursor.szNextNode(true)) {
            const char* parm = cursor.szFirstParm();
            if (parm != nullptr && std::string(parm) == type) {
                return kelptest::OutlineNode(cursor);
            }
        }
        return "<none>";
    }
    // Stops at the first step that fails. StartReportTree is left to the caller, because starting
    // again between two reports would defeat appending.
    bool WriteReport(ReportDefinition& definition, ReportRows rows) {
        return tree.BeginTreeReport(definition) && tree.WriteTreeHeader(definition, 0) &&
               tree.WriteTreeRows(definition, rows, 0);
    }

    // Members are built in declaration order, so the string module is loaded before bom and tree
    // exist and outlasts both.
    test::ScopedBuiltResourceModule strings{"Brasca"};
    ReportDefinition bom;
    TestTree tree;
};

TEST_F(CustomReportsTreeTest, AppendedReportsShareOneTitleNode) {
    ASSERT_TRUE(tree.StartReportTree(bom));
    ReportRows rows;
    rows.push_back(TreeRow({{18036, "5"}, {18021, "R1"}, {18029, "10k"}}));
    rows.push_back(TreeRow({{18036, "2"}}));
    ASSERT_TRUE(WriteReport(bom, std::move(rows)));
    // Must be set before the second BeginTreeReport, which then adds its Design and Table nodes
    // under the existing Report Title.
    CustomReportsTree::appendingReport = true;
    ReportDefinition second(AString("Extra"));
    second.AddField(18021, 0, true, 0, 0, AString());
    ReportRows more;
    more.push_back(TreeRow({{18021, "C1"}}));
    ASSERT_TRUE(WriteReport(second, std::move(more)));

    // A row node is named by its RefDes and lists its row type, then one parameter per shown
    // column. The second row has only a Count, so it gets a placeholder name and two empty
    // parameters.
    EXPECT_EQ(Section("DOC_STRUCT"),
              "Report(DOC_STRUCT){Bill of Materials(Report Title){"
              "cpu.pcb(Design)[__Url=file:///boards/cpu.pcb] "
              "BOM(Table){R1(Row of BOM,5,R1,10k) node name (Row of BOM,2,,)} "
              "cpu.pcb(Design)[__Url=file:///boards/cpu.pcb] "
              "Extra(Table){C1(Row of Extra,C1)}}}");
    EXPECT_EQ(Section("NODE_TYPE_DEF"),
              "Report Types(NODE_TYPE_DEF){Report Title(NODE_TYPE) Table(NODE_TYPE) "
              "Design(NODE_TYPE) "
              "Row of BOM(NODE_TYPE)[COLUMNS=Count,RefDes,Value;TITLES=Count,RefDes,Value;"
              "PERCENTS=100,100,100] "
              "Row of Extra(NODE_TYPE)[COLUMNS=RefDes;TITLES=RefDes;PERCENTS=100]}");
    // Widths here equal the heading lengths, 5 for Count and 6 for RefDes, as the cells are
    // shorter. The appended row type nests inside the first one.
    EXPECT_EQ(Section("CONFIGURATION"),
              "Report Configuration(CONFIGURATION)[Version=1.0]{"
              "Row of BOM(BOM)[WIDTHS=5,6,5]{Row of Extra(Extra)[WIDTHS=6]}}");
}

TEST_F(CustomReportsTreeTest, LongAndMultiLineValuesBecomeProperties) {
    ASSERT_TRUE(tree.StartReportTree(bom));
    bom.GetField(3, 0)->shown = 1;
    ReportRows rows;
    auto row = TreeRow({{18021, "ab\ncd"}, {18029, std::string(31, 'v').c_str()}});
    // The angle is stored in tenths, so 905 is written as 90.5.
    row->Add(std::make_unique<Property>(18025, AString(), std::make_unique<PropertyValueInt>(905)));
    rows.push_back(std::move(row));
    ASSERT_TRUE(WriteReport(bom, std::move(rows)));
    const std::string doc = Section("DOC_STRUCT");
    // Parameters hold the first line, cut to 30 characters: "ab" for the two-line text and 30 of
    // the 31 v's. The full texts follow as properties, while the node name keeps both lines.
    const std::string expected =
        "ab\ncd(Row of BOM,,"
        "ab," +
        std::string(30, 'v') + ",90.5)[RefDes=ab\ncd;Value=" + std::string(31, 'v') + "]";
    EXPECT_NE(doc.find(expected), std::string::npos) << doc;
}

TEST_F(CustomReportsTreeTest, ATableIsNamedAfterItsSectionOrElseItsDefinition) {
    ASSERT_TRUE(tree.StartReportTree(bom));
    bom.kind = 13;
    bom.InitBuiltIn();
    // Even without rows the Table node is written.
    ASSERT_TRUE(WriteReport(bom, {}));
    EXPECT_NE(Section("DOC_STRUCT").find("Room Properties(Table)"), std::string::npos);
}

TEST_F(CustomReportsTreeTest, TheTreeFileLiesBesideTheDesign) {
    std::string path;
    ASSERT_TRUE(CustomReportsTree::TreeFilePath("C:\\boards\\cpu.pcb", bom, path));
    EXPECT_EQ(path, "C:\\boards\\cpu_bom.kelp");
    ASSERT_TRUE(CustomReportsTree::TreeFilePath("/boards/cpu.pcb", bom, path));
    EXPECT_EQ(path, "/boards/cpu_bom.kelp");
    // The resulting path would have 264 characters, which is refused.
    EXPECT_FALSE(
        CustomReportsTree::TreeFilePath("/" + std::string(250, 'd') + "/cpu.pcb", bom, path));
    bom.fileName = AString("../../etc/x");
    EXPECT_FALSE(CustomReportsTree::TreeFilePath("/boards/cpu.pcb", bom, path));
}

TEST_F(CustomReportsTreeTest, WritingTheTreeFileReportsWhatFailed) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zentor-tree-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    tree.designPath = (folder / "cpu.pcb").string();
    ASSERT_TRUE(tree.StartReportTree(bom));
    ASSERT_TRUE(tree.WriteTreeFile(bom, nullptr));
    // Binary mode and getline keep the carriage return, which shows that lines end in CR LF.
    std::ifstream in(folder / "cpu_bom.kelp", std::ios::binary);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "KELP Version 1.00\r");

    tree.designPath = (folder / "missing" / "cpu.pcb").string();
    EXPECT_FALSE(tree.WriteTreeFile(bom, nullptr));
    EXPECT_EQ(LastFileCheckId, kFileNoFolder);
    // This folder exists, but the file name alone would have 264 characters, so the error is a
    // failed open, not a missing folder.
    tree.designPath = (folder / std::string(255, 'd')).string() + ".pcb";
    EXPECT_FALSE(tree.WriteTreeFile(bom, nullptr));
    EXPECT_EQ(LastFileCheckId, kFileOpenFailed);
    std::filesystem::remove_all(folder);
}

}  // namespace
