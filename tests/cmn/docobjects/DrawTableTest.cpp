// Tables: the layout into lines and texts, the empty table's placeholder, cell lines, the
// records with their long cells, the bounds put on what a file may claim, and note tables
// filled from the design's notes; the sparse cells of a column.
#include "cmn/docobjects/DrawTable.h"

#include <gtest/gtest.h>

#include <random>

#include "cmn/attributes/FieldMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "tests/cmn/docobjects/DocFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using doctest::Mil;
using doctest::TextsOf;

// A table whose filling is what the test put in.
class PlainTable : public DrawTable {
public:
    PlainTable() : DrawTable("PLAIN") { tableType = kDrillTable; }
    bool Fill() override { return Layout(); }
    DrawObj* Clone() const override {
        auto* copy = new PlainTable();
        CopyFrom(*copy);
        return copy;
    }
};

// A plain table that says it handles no cell, as the tables that fill themselves do: its
// empty cells are then passed over.
class NoHandlerTable : public PlainTable {
public:
    bool HasCellHandler() const override { return false; }
};

class DrawTableTest : public ::testing::Test {
protected:
    DrawTableTest() { scene.design.fieldMgr = &fields; }
    ~DrawTableTest() override { scene.design.fieldMgr = nullptr; }
    void AddNotes(std::initializer_list<const char*> texts) {
        NoteTable& notes = fields.GetNoteTable(0);
        for (const char* text : texts) {
            const int32_t number = notes.AppendNote(0);
            notes.SetNote(number, text, number % 4, 0);
        }
    }
    doctest::DocScene scene;
    FieldMgr fields;
};

TEST_F(DrawTableTest, EmptyTableShowsOnlyItsPlaceholderAndDropsItsColumns) {
    PlainTable table;
    table.InsertColumn("A", -1, false);
    table.title = "Holes";
    ASSERT_TRUE(table.Layout());
    EXPECT_EQ(TextsOf(table.GetMembers()), std::vector<std::string>{"{Holes}"});
    EXPECT_EQ(table.GetMembers().size(), 1u);
    EXPECT_EQ(table.ColumnCount(), 0);
    table.title.clear();
    ASSERT_TRUE(table.Layout());
    EXPECT_EQ(TextsOf(table.GetMembers()), std::vector<std::string>{"{PLAIN}"});
    EXPECT_EQ(table.GetMembers().front()->GetBounds().left, 0);
    EXPECT_EQ(table.GetMembers().front()->GetBounds().bottom, 0);
}

TEST_F(DrawTableTest, CellTextsSplitAtLineFeeds) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    for (const Case& c : std::vector<Case>{{"A\r\nB", {"A", "", "B"}},
                                           {"A\rB", {"A\rB"}},
                                           {"A\n", {"A"}},
                                           {"", {}},
                                           {"A\n\nB", {"A", "", "B"}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DrawTable::SplitCellLines(c.text), c.lines);
    }
    PlainTable table;
    table.InsertColumn("H", -1, false);
    table.SetCell(0, 0, "A\r\nB");
    ASSERT_TRUE(table.Layout());
    EXPECT_EQ(TextsOf(table.GetMembers()),
              (std::vector<std::string>{"", "H", "A", "", "B"}));  // title, heading, lines
}

TEST_F(DrawTableTest, LayoutPlacesTitleGridAndCells) {
    PlainTable table;
    table.title = "TITLE";
    table.InsertColumn("ONE", -1, false);
    table.InsertColumn("TWO", -1, false);
    table.SetCell(0, 0, "a");
    table.SetCell(1, 1, "b");
    ASSERT_TRUE(table.Layout());
    EXPECT_FALSE(table.modified);
    int32_t lines = 0;
    for (const DrawObj* m : table.GetMembers()) {
        lines += m->GetKind() == ObjKind::kLine ? 1 : 0;
    }
    // Top border, under the title, below the heading row and both rows, left, one
    // separator, right.
    EXPECT_EQ(lines, 8);
    // The borders end at x = 0 and y = 0; the box holds half their width beyond.
    EXPECT_EQ(table.GetBounds().bottom, -Mil(5));
    EXPECT_EQ(table.GetBounds().left, -Mil(5));

    // Without grid lines there are none, and the rows still end at y = 0.
    table.Clear();
    table.gridLines = false;
    table.InsertColumn("ONE", -1, false);
    table.SetCell(0, 0, "a");
    ASSERT_TRUE(table.Layout());
    for (const DrawObj* m : table.GetMembers()) {
        EXPECT_NE(m->GetKind(), ObjKind::kLine);
    }
}

// Columns of different lengths with gaps, a row only empty cells reach and a row past every
// column's cells: passing over the empty cells draws the same table as visiting every one.
TEST_F(DrawTableTest, EmptyCellsPassedOverLayOutAsWhenEachIsVisited) {
    auto fill = [](DrawTable& table) {
        table.title = "T";
        table.InsertColumn("LONG HEADING", -1, false);
        table.InsertColumn("B", -1, false);
        table.InsertColumn("EMPTY", -1, false);
        table.InsertColumn("NONE", -1, false);
        table.SetCell(0, 0, "a");
        table.SetCell(0, 3, "");
        table.SetCell(1, 1, "two\nlines");
        table.SetCell(1, 5, "WWWWWWWWWWWW");
        table.SetCell(1, 6, "");
        table.SetCell(2, 8, "");
        table.rowCount = 10;
    };
    auto drawn = [](const DrawTable& table) {
        std::vector<std::vector<int64_t>> out;
        for (const DrawObj* m : table.GetMembers()) {
            const AppRect& b = m->GetBounds();
            out.push_back({int64_t{m->GetKind()}, b.left, b.bottom, b.right, b.top});
        }
        return out;
    };
    for (bool grid : {true, false}) {
        PlainTable every;
        NoHandlerTable passed;
        every.gridLines = grid;
        passed.gridLines = grid;
        fill(every);
        fill(passed);
        ASSERT_TRUE(every.Layout());
        ASSERT_TRUE(passed.Layout());
        EXPECT_EQ(drawn(passed), drawn(every)) << "grid lines " << grid;
        EXPECT_EQ(TextsOf(passed.GetMembers()),
                  (std::vector<std::string>{"T", "LONG HEADING", "a", "B", "two", "lines",
                                            "WWWWWWWWWWWW", "EMPTY", "NONE"}));
    }
}

TEST_F(DrawTableTest, ColumnsAreReplacedInsertedAndCellsKeptPerColumn) {
    PlainTable table;
    EXPECT_EQ(table.InsertColumn("A", -1, false), 0);
    EXPECT_EQ(table.InsertColumn("B", -1, false), 1);
    EXPECT_EQ(table.InsertColumn("C", 0, true), 0);
    EXPECT_EQ(table.InsertColumn("D", 1, false), 1);  // replaces A
    EXPECT_EQ(table.InsertColumn("E", 3, false), -1);
    std::string heading;
    ASSERT_TRUE(table.GetColumnHeading(1, heading));
    EXPECT_EQ(heading, "D");
    ASSERT_TRUE(table.SetCell(2, 3, "x"));
    EXPECT_EQ(table.rowCount, 4);
    std::string cell;
    EXPECT_TRUE(table.GetCell(2, 0, cell));
    EXPECT_EQ(cell, "");
    EXPECT_FALSE(table.GetCell(0, 0, cell));  // never received a cell
    EXPECT_FALSE(table.SetCell(5, 0, "x"));
}

TEST_F(DrawTableTest, LongCellsSpanRecordsAndReadBack) {
    test::MemoryRecordStream stream(4096, 64);
    PlainTable table;
    table.InsertColumn("H", -1, false);
    const std::string fits(63, 'x');
    const std::string longer(64, 'y');
    table.SetCell(0, 0, fits.c_str());
    table.SetCell(0, 1, longer.c_str());
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(table.Write(&stream));
    ASSERT_TRUE(stream.Rewind());
    int32_t cellRecords = 0;
    int32_t moreRecords = 0;
    {
        test::MemoryRecordStream scan(4096, 64);
        ASSERT_TRUE(scan.OpenRead(stream.Bytes()));
        while (scan.ReadRecord(FileObj::kAnyType)) {
            cellRecords += scan.GetRecordType() == DrawTable::kCellRecord ? 1 : 0;
            moreRecords += scan.GetRecordType() == DrawTable::kCellMoreRecord ? 1 : 0;
        }
    }
    EXPECT_EQ(cellRecords, 2);
    EXPECT_EQ(moreRecords, 1);
    ASSERT_TRUE(stream.ReadRecord(DrawTable::kRecordType));
    PlainTable read;
    ASSERT_TRUE(read.Read(&stream));
    std::string cell;
    ASSERT_TRUE(read.GetCell(0, 1, cell));
    EXPECT_EQ(cell, longer);
    EXPECT_EQ(read.tableType, DrawTable::kDrillTable);
    EXPECT_TRUE(read.gridLines);
}

// Record 99 of a file: the row count sized the layout's tables and its lines, the minimum
// width the text it measures, and a column with more cells than rows was laid out past them.
TEST_F(DrawTableTest, CountsAndWidthsFromFilesAreBounded) {
    struct Case {
        const char* name;
        int32_t rowCount;
        int32_t minimumWidth;
        int32_t cells;
        bool reads;
    };
    for (const Case& c : std::vector<Case>{{"good", 2, 3, 2, true},
                                           {"no grid flag", 0, 0, 0, true},
                                           {"huge row count", INT32_MAX, 0, 0, false},
                                           {"negative row count", -1, 0, 0, false},
                                           {"huge minimum width", 2, 5000, 1, false},
                                           {"more cells than rows", 1, 0, 3, false}}) {
        SCOPED_TRACE(c.name);
        test::MemoryRecordStream s;
        ASSERT_TRUE(s.OpenWrite());
        s.BeginRecord(DrawTable::kRecordType);
        s.PutString("T");
        s.PutInt32(Mil(10));
        s.PutInt32(0);
        s.PutInt16(0);
        s.PutInt32(c.rowCount);
        s.PutInt32(1);
        s.PutString("N");
        s.PutInt32(DrawTable::kNoteTable);
        s.EndRecord();
        DrawCollection().Write(&s);
        s.BeginRecord(DrawTable::kColumnRecord);
        s.PutString("H");
        s.PutInt32(c.minimumWidth);
        s.PutInt32(-1);
        s.PutInt32(c.cells);
        s.EndRecord();
        for (int32_t i = 0; i < c.cells; ++i) {
            s.BeginRecord(DrawTable::kCellRecord);
            s.PutString("c");
            s.EndRecord();
        }
        s.WriteEndRecord();
        s.WriteEndRecord();
        ASSERT_TRUE(s.Rewind());
        ASSERT_TRUE(s.ReadRecord(DrawTable::kRecordType));
        PlainTable table;
        EXPECT_EQ(table.Read(&s), c.reads);
        if (c.reads) {
            EXPECT_TRUE(table.gridLines);
        }
    }
}

TEST_F(DrawTableTest, NoteTableListsTheLayersNotesInItsOrder) {
    AddNotes({"first", "second", "third"});
    NoteDrawTbl table(0);
    table.SetLayer(1);
    table.ascending = 0;
    ASSERT_TRUE(table.Fill());
    std::string cell;
    std::vector<std::string> numbers;
    std::vector<std::string> texts;
    for (int32_t row = 1; row <= 3; ++row) {
        ASSERT_TRUE(table.GetCell(0, row, cell));
        numbers.push_back(cell);
        ASSERT_TRUE(table.GetCell(1, row, cell));
        texts.push_back(cell);
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"third\n", "second\n", "first\n"}));
    // Shapes 3 (triangle), 2 (circle) and 1 (square) draw around the numbers.
    int32_t arcs = 0;
    int32_t lines = 0;
    for (const DrawObj* m : table.GetMembers()) {
        arcs += m->GetKind() == ObjKind::kArc ? 1 : 0;
        lines += m->GetKind() == ObjKind::kLine ? 1 : 0;
    }
    EXPECT_EQ(arcs, 1);
    EXPECT_EQ(lines, 3 + 4);

    NoteDrawTbl second(1);
    ASSERT_TRUE(second.Fill());
    EXPECT_EQ(second.ColumnCount(), 0);  // empty: the placeholder dropped its columns
    EXPECT_EQ(TextsOf(second.GetMembers()), std::vector<std::string>{"{DEFAULT TABLE}"});
}

TEST_F(DrawTableTest, NoteTableRecordKeepsTheFactoryKindWithoutPayload) {
    // Record 107, and 109 that the record table makes a revision-note table for, alike.
    for (const uint8_t type : {NoteDrawTbl::kRecordType, NoteDrawTbl::kSecondKindRecordType}) {
        test::MemoryRecordStream s;
        ASSERT_TRUE(s.OpenWrite());
        s.BeginRecord(type);
        s.EndRecord();
        PlainTable().DrawTable::Write(&s);
        ASSERT_TRUE(s.Rewind());
        ASSERT_TRUE(s.ReadRecord(type));
        NoteDrawTbl read(1);
        ASSERT_TRUE(read.Read(&s)) << int{type};
        EXPECT_EQ(read.noteKind, 1);
        EXPECT_EQ(read.ascending, 1);
        EXPECT_EQ(read.wrapWidth, 80);
    }

    NoteDrawTbl written(0);
    written.ascending = 0;
    written.wrapWidth = 30;
    test::MemoryRecordStream t;
    ASSERT_TRUE(t.OpenWrite());
    ASSERT_TRUE(written.Write(&t));
    ASSERT_TRUE(t.Rewind());
    ASSERT_TRUE(t.ReadRecord(NoteDrawTbl::kRecordType));
    NoteDrawTbl back(1);
    ASSERT_TRUE(back.Read(&t));
    EXPECT_EQ(back.noteKind, 0);
    EXPECT_EQ(back.ascending, 0);
    EXPECT_EQ(back.wrapWidth, 30);
}

TEST_F(DrawTableTest, TablesAreRefilledWhenTheDesignOpens) {
    AddNotes({"only"});
    auto* table = new NoteDrawTbl(0);
    table->SetLayer(1);
    table->SetOrigin({Mil(1000), Mil(1000)});
    table->SetBounds(AppRect(AppRect::kCorners, Mil(1000), Mil(1000), Mil(1100), Mil(1100)));
    ASSERT_TRUE(scene.layers.Index(1)->Insert(table));
    ASSERT_TRUE(scene.design.RefreshDocumentationObjects(false, false));
    LocIter it(scene.layers.Index(1));
    DrawObj* refilled = it.StartAll();
    ASSERT_NE(refilled, nullptr);
    EXPECT_NE(refilled, table);
    const auto texts = TextsOf(static_cast<DrawTable*>(refilled)->GetMembers());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "only"), texts.end());
}

// A column's cells held sparsely: every way of filling them reads as the same cells held one
// by one would, and the held ones stay in row order.
// The cells as a plain list would hold them, beside the sparse store.
void ExpectSameCells(const TableCells& cells, const std::vector<std::string>& plain) {
    ASSERT_EQ(cells.size(), plain.size());
    std::vector<std::string> walked(cells.begin(), cells.end());
    EXPECT_EQ(walked, plain);
    for (size_t row = 0; row < plain.size(); ++row) {
        EXPECT_EQ(cells[row], plain[row]) << "row " << row;
    }
    EXPECT_EQ(cells[plain.size()], "");
    size_t lastRow = 0;
    size_t heldCount = 0;
    cells.ForEachHeld([&](size_t row, std::string_view text) {
        EXPECT_LT(row, plain.size());
        if (heldCount > 0) {
            EXPECT_LT(lastRow, row);
        }
        if (row < plain.size()) {
            EXPECT_EQ(text, plain[row]) << "held row " << row;
        }
        lastRow = row;
        ++heldCount;
    });
    EXPECT_EQ(heldCount, cells.HeldCount());
}

TEST(TableCellsTest, ReadsAsAPlainListUnderEveryChange) {
    std::mt19937 random(50);
    for (int round = 0; round < 20; ++round) {
        TableCells cells;
        std::vector<std::string> plain;
        for (int step = 0; step < 200; ++step) {
            const uint32_t what = random() % 6;
            const size_t row = random() % 40;
            const std::string text = random() % 3 == 0 ? "" : "t" + std::to_string(step);
            switch (what) {
                case 0:
                case 1:  // set a cell anywhere, out of order
                    if (row >= plain.size()) {
                        plain.resize(row + 1);
                    }
                    plain[row] = text;
                    cells.Set(row, text);
                    break;
                case 2:
                    plain.push_back(text);
                    cells.push_back(text);
                    break;
                case 3:  // a text continued, at the column's end as a long cell is read, or
                         // anywhere as a table adds to a cell
                    if (!plain.empty()) {
                        const size_t at = random() % 2 == 0 ? plain.size() - 1 : row % plain.size();
                        plain[at] += "+" + text;
                        cells.Append(at, "+" + text);
                    }
                    break;
                case 4:
                    plain.resize(row);
                    cells.resize(row);
                    break;
                default:
                    plain.emplace_back();
                    cells.emplace_back();
                    break;
            }
            ExpectSameCells(cells, plain);
        }
        TableCells copy = cells;
        EXPECT_EQ(copy, cells);
        copy.Set(copy.size(), "");
        EXPECT_NE(copy, cells);  // one cell more, though empty
        cells.clear();
        EXPECT_TRUE(cells.empty());
        EXPECT_EQ(cells.HeldCount(), 0u);
    }
}

TEST(TableCellsTest, ACellSetFromTheColumnsOwnTextsKeepsThem) {
    TableCells cells;
    cells.push_back("alpha");
    cells.push_back("beta");
    cells.Set(1, cells[1]);  // the last text, from itself
    cells.Set(1, cells[1].substr(1));
    cells.Append(1, cells[1]);
    cells.Set(0, cells[1]);  // a text before another, from the one after it
    cells.Append(0, cells[0]);
    ExpectSameCells(cells, {"etaetaetaeta", "etaeta"});
}

TEST(TableCellsTest, EmptyCellsAddedAtTheEndAreNotHeld) {
    TableCells cells;
    cells.push_back("");
    cells.emplace_back();
    cells.resize(100000);
    cells.Set(70000, "x");
    EXPECT_EQ(cells.size(), 100000u);
    EXPECT_EQ(cells.HeldCount(), 1u);
    EXPECT_EQ(cells[70000], "x");
}

}  // namespace
