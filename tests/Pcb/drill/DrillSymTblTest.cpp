// The drill table: its lines in hole order with counts, the message for holes without a
// symbol, the size texts, user columns, editing several tables and record 0x6E.
#include "Pcb/drill/DrillSymTbl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/drill/DrillSym.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "cmn/files/FileObj.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;

// The board reader's object factory, as far as an empty table needs it: the end of the
// table's list of drawn objects.
class ListEndBoard : public PcbDesign {
public:
    // Reports no drawn object by setting `out` to null, and succeeds only if the next record is
    // the list end, so a stream with anything else at this point makes the read fail.
    bool CreateObjectForRecord(FileObj* stream, DrawObj** out) override {
        *out = nullptr;
        return stream->ReadRecord(FileObj::kListEnd);
    }
};

// Members are destroyed in reverse order, so the message box script goes first, then the board,
// and the fonts last, after the text styles that use them.
class DrillTableTest : public testing::Test {
protected:
    // The font folder has to be set before the default styles are created, because creating them
    // loads the fonts.
    DrillTableTest() {
        fonts.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
        board.design.CreateDefaultStyles();
    }
    DrillSymMgr& Symbols() { return *board.design.GetDrillSymMgr(); }
    // Sizes are in mils and both pad dimensions are the hole plus 20, so a 28 mil hole gets a 48
    // mil round pad. The same hole goes to AddStyle and to the shapes.
    PadViaStyle* Style(int32_t kind, const char* name, double hole, bool plated) {
        PadViaStyle* style = board.AddStyle(kind, name, Mil(hole));
        style->SetSimpleShapes(0, PadShape::kEllipse, Mil(hole), plated, Mil(hole + 20),
                               Mil(hole + 20), PadShape::kDirect);
        return style;
    }
    // The position comes from the running total and not from `i`, so objects of later calls never
    // land on earlier ones: the first sits at x = 100 mil and the eleventh at 100 + 50 * 10 = 600.
    void PlaceMany(int32_t kind, const PadViaStyle* style, int n) {
        for (int i = 0; i < n; ++i) {
            board.Place(kind, style, {Mil(100 + 50 * placed), Mil(100)});
            ++placed;
        }
    }
    // Reads downwards until GetCell returns false, which is the only end of the loop. A column
    // without a cell in row 0 gives an empty list, and a gap would hide the cells below it.
    static std::vector<std::string> Column(const DrillSymTbl& table, int32_t column) {
        std::vector<std::string> cells;
        std::string text;
        for (int32_t row = 0; table.GetCell(column, row, text); ++row) {
            cells.push_back(text);
        }
        return cells;
    }

    // Before the board, whose text styles hold the fonts it loads.
    test::FontScope fonts;
    boardtest::Board board;
    test::ScriptedMessageBoxes boxes;
    int placed = 0;
};

// The symbols are numbered against the expected order: symbol 0 has the 40 mil hole, 1 the
// unplated 28 and 2 the plated 28. The lines must therefore come out as symbols 2, 1, 0, which
// shows that hole size and plating decide the order and not the symbol index or the order of
// placing.
TEST_F(DrillTableTest, LinesRunByDiameterPlatedFirstWithTheirCounts) {
    PlaceMany(ObjKind::kPad, Style(ObjKind::kPadStyle, "P28", 28, true), 10);
    PlaceMany(ObjKind::kPad, Style(ObjKind::kPadStyle, "N28", 28, false), 2);
    PlaceMany(ObjKind::kVia, Style(ObjKind::kViaStyle, "V40", 40, true), 3);
    // The last argument is the plating, 1 for plated and 0 for not, and it has to match the
    // style's for the hole to find its symbol.
    Symbols().SetSymbolHole(0, Mil(40), 1);
    Symbols().SetSymbolHole(1, Mil(28), 0);
    Symbols().SetSymbolHole(2, Mil(28), 1);
    DrillSymTbl table;
    ASSERT_TRUE(table.Fill());
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Column(table, DrillSymTbl::kSizeColumn),
              (std::vector<std::string>{"0.028", "0.028", "0.040"}));
    EXPECT_EQ(Column(table, DrillSymTbl::kCountColumn),
              (std::vector<std::string>{"10", "2", "3"}));
    EXPECT_EQ(Column(table, DrillSymTbl::kPlatedColumn),
              (std::vector<std::string>{"Yes", "No", "Yes"}));
    // Stops the test here if the count is wrong, since the next line indexes the first entry.
    ASSERT_EQ(table.GetHoleLines().size(), 3u);
    EXPECT_EQ(table.GetHoleLines()[0].symbol->GetIndex(), 2);
    EXPECT_FALSE(table.IsEmpty());
}

// Two different hole sizes, 20 and 21 mil, have no symbol, yet one Fill shows a single message.
// The second Fill shows it again, so the total is 2 and not 4.
TEST_F(DrillTableTest, HolesWithoutSymbolsAreLeftOutWithOneMessagePerRebuild) {
    PlaceMany(ObjKind::kPad, Style(ObjKind::kPadStyle, "A", 20, true), 1);
    PlaceMany(ObjKind::kPad, Style(ObjKind::kPadStyle, "B", 21, true), 1);
    PlaceMany(ObjKind::kPad, Style(ObjKind::kPadStyle, "C", 32, true), 2);
    Symbols().SetSymbolHole(4, Mil(32), 1);
    DrillSymTbl table;
    table.Fill();
    EXPECT_EQ(boxes.Count(), 1u);
    table.Fill();
    EXPECT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(Column(table, DrillSymTbl::kSizeColumn), (std::vector<std::string>{"0.032"}));
    // 32 mil is 0.032 inch, and 0.032 * 25.4 = 0.8128 mm, which two decimals show as 0.81.
    table.unit = DrillSymTbl::kMillimetres;
    table.precision = 2;
    table.Fill();
    EXPECT_EQ(Column(table, DrillSymTbl::kSizeColumn), (std::vector<std::string>{"0.81"}));
}

// The board gives two hole lines. "Short" has one text and leaves its second line without a cell,
// while "Long" has three texts and its "c" has no line to stand in.
TEST_F(DrillTableTest, UserColumnsShowAsManyTextsAsThereAreLines) {
    PlaceMany(ObjKind::kPad, Style(ObjKind::kPadStyle, "A", 20, true), 1);
    PlaceMany(ObjKind::kPad, Style(ObjKind::kPadStyle, "B", 30, true), 1);
    Symbols().SetSymbolHole(0, Mil(20), 1);
    Symbols().SetSymbolHole(1, Mil(30), 1);
    std::vector<DrillSymTbl::HoleLine> lines;
    std::vector<DrillSymTbl::UserColumn> columns = {{"Short", {"s"}, 4},
                                                    {"Long", {"a", "b", "c"}, 0}};
    DrillSymTbl table;
    // SetContents takes the columns out of the caller's vector, which is empty afterwards. The
    // hole lines passed in are empty as well, since Fill builds them from the board.
    table.SetContents(lines, columns);
    EXPECT_TRUE(columns.empty());
    ASSERT_TRUE(table.Fill());
    // User columns are numbered on from the built-in ones, so the first is column 4 and the second
    // column 5.
    EXPECT_EQ(Column(table, 4), (std::vector<std::string>{"s"}));
    EXPECT_EQ(Column(table, 5), (std::vector<std::string>{"a", "b"}));
    std::string heading;
    ASSERT_TRUE(table.GetColumnHeading(5, heading));
    EXPECT_EQ(heading, "Long");
}

TEST_F(DrillTableTest, RecordRoundTripsAndThePrecisionIsOptional) {
    DrillSymTbl table;
    std::vector<DrillSymTbl::HoleLine> lines;
    std::vector<DrillSymTbl::UserColumn> columns = {{"Tool", {"T1", "T2"}, 6}};
    table.SetContents(lines, columns);
    table.unit = DrillSymTbl::kMillimetres;
    table.precision = 4;
    const std::vector<uint8_t> bytes = boardtest::RecordBytes(table);
    ListEndBoard reader;
    // Makes `reader` the current design while the table is read, so that its factory answers for
    // the list of drawn objects.
    test::ScopedCurrentContext reading{nullptr, nullptr, &reader};
    DrillSymTbl read;
    ASSERT_TRUE(boardtest::ReadBack(bytes, read));
    EXPECT_EQ(read.unit, DrillSymTbl::kMillimetres);
    EXPECT_EQ(read.precision, 4);
    EXPECT_EQ(read.GetUserColumns(), table.GetUserColumns());
    // The own record comes back byte for byte (the drawing object's part carries the new
    // object's id).
    const std::vector<uint8_t> again = boardtest::RecordBytes(read);
    // The record starts with a type byte and a two-byte length, low byte first, and the length
    // leaves out these three bytes. Length bytes 0x2A 0x01 would mean 42 + 256 = 298, so the own
    // record would end at 301.
    const size_t own = 3 + (bytes[1] | (bytes[2] << 8));
    // Guards the iterator arithmetic below. The size must be strictly greater because the drawing
    // object's part follows the own record.
    ASSERT_GT(again.size(), own);
    EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.begin() + own),
              std::vector<uint8_t>(bytes.begin(), bytes.begin() + own));

    // The same record without its precision keeps the default; cut inside a column it fails.
    test::MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    s.BeginRecord(DrillSymTbl::kRecordType);
    // The unit comes first, then the number of user columns. With no columns the record ends here,
    // where the precision would follow.
    s.PutInt32(1);
    s.PutInt32(0);
    s.EndRecord();
    // The qualified call writes just the base class part, so it completes the handmade record
    // without adding the table's own record a second time.
    table.DrawTable::Write(&s);
    ASSERT_TRUE(s.Close());
    std::vector<uint8_t> old = s.Bytes();
    DrillSymTbl noPrecision;
    ASSERT_TRUE(boardtest::ReadBack(old, noPrecision));
    EXPECT_EQ(noPrecision.precision, DrillSymTbl::kDefaultPrecision);

    test::MemoryRecordStream cut;
    ASSERT_TRUE(cut.OpenWrite());
    cut.BeginRecord(DrillSymTbl::kRecordType);
    cut.PutInt32(1);
    // Two columns are announced, but the record holds one: its heading, width 3, one cell and the
    // text "x". The reader runs out of data at the second column and has to return false.
    cut.PutInt32(2);
    cut.PutString("Only one");
    cut.PutInt32(3);
    cut.PutInt32(1);
    cut.PutString("x");
    cut.EndRecord();
    ASSERT_TRUE(cut.Close());
    DrillSymTbl damaged;
    EXPECT_FALSE(boardtest::ReadBack(cut.Bytes(), damaged));
}

TEST_F(DrillTableTest, AnEditedCopyKeepsWhatDiffersAndUnchangedCells) {
    PlaceMany(ObjKind::kPad, Style(ObjKind::kPadStyle, "A", 20, true), 1);
    Symbols().SetSymbolHole(0, Mil(20), 1);
    std::vector<DrillSymTbl::HoleLine> none;
    DrillSymTbl first;
    std::vector<DrillSymTbl::UserColumn> a = {{"Note", {"first"}, 5}};
    first.SetContents(none, a);
    first.unit = DrillSymTbl::kInches;
    DrillSymTbl second;
    std::vector<DrillSymTbl::UserColumn> b = {{"Note", {"second"}, 5}};
    second.SetContents(none, b);
    second.unit = DrillSymTbl::kMillimetres;

    // What the dialog hands back for both: units differ, the cell left unchanged.
    DrillSymTbl copy;
    // Each marker tells ApplyPrototype to keep what the table has. "added" stands at a position
    // neither table has yet, so it is appended to both.
    std::vector<DrillSymTbl::UserColumn> edited = {
        {"Note", {DrillSymTbl::kUnchangedCell, "added"}, DrillSymTbl::kMixed}};
    copy.SetContents(none, edited);
    copy.unit = DrillSymTbl::kMixed;
    copy.precision = 2;
    ASSERT_TRUE(first.ApplyPrototype(&copy));
    // Uses the same prototype again, so the first call must have left its markers and texts in
    // place.
    ASSERT_TRUE(second.ApplyPrototype(&copy));
    EXPECT_EQ(first.unit, DrillSymTbl::kInches);
    EXPECT_EQ(second.unit, DrillSymTbl::kMillimetres);
    EXPECT_EQ(first.precision, 2);
    // Cells merge by position: {"first"} with {unchanged, "added"} gives {"first", "added"}, and
    // the mixed width below leaves the 5 alone.
    EXPECT_EQ(first.GetUserColumns()[0].cells, (std::vector<std::string>{"first", "added"}));
    EXPECT_EQ(second.GetUserColumns()[0].cells, (std::vector<std::string>{"second", "added"}));
    EXPECT_EQ(second.GetUserColumns()[0].width, 5);
}

}  // namespace
