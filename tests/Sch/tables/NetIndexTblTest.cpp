// The net index table: which nets it lists with which sheets and zones, how it breaks a sheet
// list, how it spreads rows over column groups, its record and its properties.
#include "Sch/tables/NetIndexTbl.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Sch/sheets/Sheet.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "tests/Sch/nets/NetFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using test::SchSheetBuilder;

// Gives each test a design with sheets 1 to 6 and a table on sheet 1. The helpers place one part
// of a net on a chosen sheet, and Rows rebuilds the table and reads it back.
class NetIndexTblTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // manager without checking it.
        ASSERT_NE(scene.mgr, nullptr);
        // Unnamed sheets 1 to 3 show as "Sheet%d"; 4 to 6 carry long names.
        const std::string names[] = {"", "", "", std::string(29, 'D'), std::string(29, 'E'),
                                     std::string(28, 'F')};
        for (int16_t n = 1; n <= 6; ++n) {
            // A new design already has sheet 1, and adding an existing number is refused, so only
            // missing sheets are added.
            if (SchNetMgr::SheetIndex(n) == nullptr) {
                ASSERT_TRUE(scene.schematic.Sheets().AddSheet(
                    test::NewSheet(n, names[n - 1].c_str(), *scene.schematic.design)));
            }
        }
        // The table's own sheet, which the thisSheetOnly setting compares with.
        table.SetLayer(1);
    }

    int32_t NetId(const char* name) { return SchSheetBuilder::NetId(name); }
    Symbol* Insert(Symbol* symbol, const char* net) {
        EXPECT_NE(symbol, nullptr);
        if (symbol == nullptr) {
            return nullptr;
        }
        // The net is set on the first pin before the insertion, so the symbol goes into the design
        // already on its net.
        symbol->Pins()[0]->SetNetIndex(NetId(net));
        EXPECT_TRUE(scene.mgr->InsertObject(symbol)) << scene.mgr->lastError;
        return symbol;
    }
    // The x position is open so that a test can put two connectors of one net into different zones
    // of a sheet.
    Symbol* Connector(const char* net, int16_t sheet, int32_t x = 1000) {
        scene.builder.SetSheet(sheet);
        return Insert(scene.builder.SheetConnector(net, SchSheetBuilder::Mil(x, 1000)), net);
    }
    Symbol* Power(const char* net, int16_t sheet) {
        scene.builder.SetSheet(sheet);
        return Insert(scene.builder.Power(net, SchSheetBuilder::Mil(3000, 3000)), net);
    }
    void Port(const char* net, int16_t sheet) {
        scene.builder.SetSheet(sheet);
        SchPort* port = scene.builder.Port(NetId(net), 1, SchSheetBuilder::Mil(5000, 5000));
        ASSERT_NE(port, nullptr);
        ASSERT_TRUE(scene.mgr->InsertObject(port)) << scene.mgr->lastError;
    }
    // Net name to sheet list, after a rebuild.
    std::map<std::string, std::string> Rows() {
        // Rebuilding on each call lets a test change the table's settings or the design between
        // two calls and see the effect.
        EXPECT_TRUE(table.Rebuild());
        std::map<std::string, std::string> rows;
        for (int32_t r = 0; r < table.rowCount; ++r) {
            std::string name;
            std::string sheets;
            EXPECT_TRUE(table.GetCell(0, r, name) && table.GetCell(1, r, sheets));
            // Keyed by net name, so the order of the rows plays no part in the comparisons.
            rows[name] = sheets;
        }
        return rows;
    }

    // Declared before the table, so it is built first and outlives the table.
    test::NetScene scene;
    NetIndexTbl table;
};

TEST_F(NetIndexTblTest, ListsPowerNetsWithSheetConnectorsByTheirSheets) {
    // A port on sheet 2, a connector on 3.
    Port("CLK", 2);
    Connector("CLK", 3);
    // Connectors alone name no net: never listed.
    Connector("LOOSE", 2);
    Connector("LOOSE", 3);
    // A power pin makes it a power net; connectors on 1 and 3.
    Power("VDD", 1);
    Connector("VDD", 1);
    Connector("VDD", 3);
    // A port but no connector.
    Port("PLAIN", 2);
    const std::map<std::string, std::string> expected = {{"CLK", "Sheet2,Sheet3"},
                                                         {"VDD", "Sheet1,Sheet3"}};
    // The sheet of a port counts as well as that of a connector, which gives CLK its Sheet2. VDD
    // has a power pin and a connector on sheet 1, yet the sheet is listed once.
    EXPECT_EQ(Rows(), expected);
    std::string heading;
    ASSERT_TRUE(table.GetColumnHeading(1, heading));
    EXPECT_EQ(heading, LoadResString(NetIndexTbl::kSheetsHeading));

    // Only the nets with a connector on the table's own sheet 1.
    table.thisSheetOnly = 1;
    // The setting chooses nets, not sheets: CLK drops out with nothing on sheet 1, while VDD keeps
    // Sheet3 in its list.
    EXPECT_EQ(Rows(), (std::map<std::string, std::string>{{"VDD", "Sheet1,Sheet3"}}));
}

TEST_F(NetIndexTblTest, ABreakFollowsTheCommaWhenTheLastLineReachesTheWidth) {
    // 29 + 29 + 2 = 60 breaks; 28 + 29 + 2 = 59 does not.
    Port("WIDE", 4);
    Connector("WIDE", 5);
    Port("NARROW", 6);
    Connector("NARROW", 5);
    const std::string d(29, 'D');
    const std::string e(29, 'E');
    const std::string f(28, 'F');
    const std::map<std::string, std::string> rows = Rows();
    // The comma stays at the end of the first line and the next name starts the new one.
    EXPECT_EQ(rows.at("WIDE"), d + ",\n" + e);
    // Sheets are listed by number: 5 comes before 6, although the port on 6 was placed first.
    EXPECT_EQ(rows.at("NARROW"), e + "," + f);
}

TEST_F(NetIndexTblTest, ConnectorsOnOneSheetAppendTheirZonesInNodeOrder) {
    auto title = std::make_unique<TitleSheet>();
    title->SetFrame(false, SchSheetBuilder::Mil(0, 8000).y, SchSheetBuilder::Mil(8000, 0).x,
                    AppPoint(0, 0));
    // Four zones each way over 8000 mil are about 2000 mil apiece, so connectors at x 500 and 6500
    // lie well apart.
    title->horizontalZones.count = 4;
    title->verticalZones.count = 4;
    // The sheet takes over the title sheet by release below; this plain pointer is kept to ask for
    // zones afterwards.
    const TitleSheet* zones = title.get();
    Sheet* sheet3 = scene.schematic.Sheets().GetSheet(3);
    ASSERT_NE(sheet3, nullptr);
    sheet3->SetTitleSheet(title.release());
    Port("BUS", 2);
    Symbol* left = Connector("BUS", 3, 500);
    Symbol* right = Connector("BUS", 3, 6500);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const std::string a = zones->ZoneOfPoint(left->GetOrigin());
    const std::string b = zones->ZoneOfPoint(right->GetOrigin());
    // With equal zones the check at the end could not tell one zone listed twice from two
    // different ones.
    ASSERT_NE(a, b);
    const std::string cell = Rows().at("BUS");
    // Either order is accepted, as the test does not settle which connector comes first among the
    // net's nodes. Sheet2 has no title sheet and gets no zone.
    EXPECT_TRUE(cell == "Sheet2,Sheet3" + a + b || cell == "Sheet2,Sheet3" + b + a) << cell;
}

// What the writer puts, read back from its first record into the table; false when it reads
// not.
bool ReadBack(const std::function<bool(FileObj&)>& write, NetIndexTbl& back) {
    test::MemoryRecordStream stream;
    // Takes a first record of any type, so that a wrong one reaches the table's own Read, whose
    // refusal is what some tests look for.
    if (!stream.OpenWrite() || !write(stream) || !stream.Rewind() ||
        !stream.ReadRecord(FileObj::kAnyType)) {
        // Reported separately, because a plain false would look like the refusal that a caller may
        // expect.
        ADD_FAILURE() << "the stream did not take the records";
        return false;
    }
    return back.Read(&stream);
}

void AddRow(NetIndexTbl& table, int32_t row, const char* net, const char* sheets) {
    // The two columns are made on the first call only; later rows reuse them.
    if (table.ColumnCount() == 0) {
        table.InsertColumn("Net", -1, false);
        table.InsertColumn("Sheets", -1, false);
    }
    table.SetCell(0, row, net);
    table.SetCell(1, row, sheets);
}

// The x of every net-name text of the layout, with the number of rows at each.
std::map<int32_t, int32_t> RowsByGroup(const NetIndexTbl& table) {
    std::map<int32_t, int32_t> groups;
    for (const DrawObj* child : table.GetMembers()) {
        const auto* text = dynamic_cast<const MorvelText*>(child);
        // The rows are named "#0", "#1" and so on, and the layout puts a space in front. rfind
        // from position 0 matches only at the start, which leaves out headings and sheet lists.
        if (text != nullptr && text->GetTextString().rfind(" #", 0) == 0) {
            // Names in one column group share their x, and the map sorts by x, so the counts come
            // out from left to right.
            ++groups[text->GetLocation().x];
        }
    }
    return groups;
}

TEST_F(NetIndexTblTest, ColumnGroupsTakeOneRowMoreThanTheirShareWhenThereAreSeveral) {
    // With several groups each takes up to rows / groups + 1: 5 / 2 + 1 = 3 gives 3 and 2, 4 / 2 +
    // 1 = 3 gives 3 and 1, 7 / 3 + 1 = 3 gives 3, 3 and 1. A single group takes all 4 rows.
    const struct {
        int32_t groups;
        int32_t rows;
        std::vector<int32_t> perGroup;
    } cases[] = {{2, 5, {3, 2}}, {2, 4, {3, 1}}, {1, 4, {4}}, {3, 7, {3, 3, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.groups) + " groups, " + std::to_string(c.rows) + " rows");
        NetIndexTbl grouped;
        grouped.columnGroups = c.groups;
        for (int32_t r = 0; r < c.rows; ++r) {
            AddRow(grouped, r, ("#" + std::to_string(r)).c_str(), "Sheet1");
        }
        ASSERT_TRUE(grouped.Layout());
        std::vector<int32_t> counts;
        for (const auto& [x, count] : RowsByGroup(grouped)) {
            counts.push_back(count);
        }
        EXPECT_EQ(counts, c.perGroup);
    }
}

TEST_F(NetIndexTblTest, AnEmptyTableShowsOnlyThePlaceholder) {
    Port("PLAIN", 2);
    EXPECT_TRUE(Rows().empty());
    // The net has a port but no connector, so there are no rows, but the rebuild still leaves one
    // member to draw.
    ASSERT_EQ(table.GetMembers().size(), 1u);
    const auto* text = dynamic_cast<const MorvelText*>(table.GetMembers()[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetTextString(), "{DEFAULT TABLE}");
}

TEST_F(NetIndexTblTest, GroupCountsAndWidthsFromFilesAreHeldToWhatTheLayoutTakes) {
    // Counts below 1 become 1 and counts above 100 become 100; 7 is in range and stays.
    const struct {
        int16_t stored;
        int32_t groups;
    } cases[] = {{0, 1}, {-1, 1}, {30000, 100}, {7, 7}};
    NetIndexTbl written;
    AddRow(written, 0, "CLK", "Sheet1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        NetIndexTbl back;
        ASSERT_TRUE(ReadBack(
            [&](FileObj& out) {
                // The table's own record is put together by hand to hold any count, followed by
                // the base class part that Read needs after it.
                return out.BeginRecord(NetIndexTbl::kRecordType) && out.PutInt16(c.stored) &&
                       out.PutByte(1) && out.EndRecord() && written.DrawTable::Write(&out);
            },
            back));
        EXPECT_EQ(back.columnGroups, c.groups);
        EXPECT_TRUE(back.Layout());
        EXPECT_FALSE(back.GetMembers().empty());
    }
    // A width no layout can build is reported and held below 2000 letters.
    NetIndexTbl wide;
    AddRow(wide, 0, "CLK", "Sheet1");
    // 5000 letters is above the limit of 2000. The width is accepted here and only held back by
    // the layout, which still succeeds.
    ASSERT_TRUE(wide.SetColumnFormat(0, 5000, -1));
    test::AssertRecorder asserts;
    EXPECT_TRUE(wide.Layout());
    EXPECT_TRUE(asserts.Raised("Sch/NetIndexTbl"));
}

TEST_F(NetIndexTblTest, TheRecordKeepsItsSettingsAndRefusesOtherTypesAndAMissingTablePart) {
    NetIndexTbl written;
    written.columnGroups = 3;
    written.thisSheetOnly = 1;
    written.title = "Where nets go";
    written.textStyleIndex = 2;
    AddRow(written, 0, "CLK", "Sheet2,Sheet3");
    NetIndexTbl back;
    ASSERT_TRUE(ReadBack([&](FileObj& out) { return written.Write(&out); }, back));
    // The settings were given values other than the usual ones, so a match shows that they came
    // from the record.
    EXPECT_EQ(back.columnGroups, 3);
    EXPECT_EQ(back.thisSheetOnly, 1);
    EXPECT_EQ(back.title, written.title);
    EXPECT_EQ(back.textStyleIndex, 2);
    std::string cell;
    EXPECT_TRUE(back.GetCell(1, 0, cell));
    EXPECT_EQ(cell, "Sheet2,Sheet3");

    // Record 99 where 106 belongs, and 106 with nothing after it.
    NetIndexTbl other;
    // The qualified call writes the base class part alone, so the first record has the wrong type.
    EXPECT_FALSE(ReadBack([&](FileObj& out) { return written.DrawTable::Write(&out); }, other));
    NetIndexTbl alone;
    EXPECT_FALSE(ReadBack(
        [&](FileObj& out) {
            return out.BeginRecord(NetIndexTbl::kRecordType) && out.PutInt16(2) &&
                   out.EndRecord();
        },
        alone));
}

TEST_F(NetIndexTblTest, ApplyingAPrototypeKeepsWhatItMarksMixed) {
    table.title = "Own name";
    table.textStyleIndex = 0;
    table.columnGroups = 2;
    NetIndexTbl prototype;
    // Three kinds of mark say "keep your own value": this text as the title, -1 as the style and a
    // separate flag for the group count.
    prototype.title = LoadResString(NetIndexTbl::kMixedName);
    prototype.textStyleIndex = -1;
    prototype.lineWidth = 5080;
    prototype.columnGroups = 4;
    prototype.groupsVary = 1;
    prototype.thisSheetOnly = 1;
    EXPECT_TRUE(table.ApplyProperties(&prototype));
    EXPECT_EQ(table.title, "Own name");
    EXPECT_EQ(table.textStyleIndex, 0);
    EXPECT_EQ(table.lineWidth, 5080);
    // The prototype holds 4, but groupsVary keeps the table's 2.
    EXPECT_EQ(table.columnGroups, 2);
    EXPECT_EQ(table.thisSheetOnly, 1);

    prototype.title = "New name";
    // The second pass turns the flags round: the group count of 4 now goes through, while the
    // table keeps its thisSheetOnly of 1 against the prototype's 0.
    prototype.groupsVary = 0;
    prototype.thisSheetOnlyVaries = 1;
    prototype.thisSheetOnly = 0;
    EXPECT_TRUE(table.ApplyProperties(&prototype));
    EXPECT_EQ(table.title, "New name");
    EXPECT_EQ(table.columnGroups, 4);
    EXPECT_EQ(table.thisSheetOnly, 1);
}

}  // namespace
