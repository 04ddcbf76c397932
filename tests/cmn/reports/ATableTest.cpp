// Tables of typed values: column making, typed cells, stable sorts, duplicate numbering, joins
// (with the rows a join drops reported) and rows as property lists.
#include "cmn/reports/ATable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

// Fill and Cell share the "-" notation for a null cell, so expected columns can be written just as
// the input rows are. An empty text "" is something else: it is passed to SetCell as a value.
class ATableTest : public ::testing::Test {
protected:
    // A table of text columns with the given titles and rows; "-" is an empty cell.
    static void Fill(ATable& table, const std::vector<std::string>& titles,
                     const std::vector<std::vector<std::string>>& rows) {
        // Clearing first drops the old columns as well as the rows, so a table can be filled
        // again.
        table.Clear();
        for (const std::string& title : titles) {
            // 18202 is the id CreateColumnProperty gives a title it does not know. The title
            // therefore has to travel in the property's own name.
            Property column(18202, AString(title), std::make_unique<PropertyValueString>());
            table.AddColumn(column);
        }
        for (const auto& row : rows) {
            const int32_t r = table.AddRow();
            for (size_t c = 0; c < row.size(); ++c) {
                if (row[c] != "-") {
                    // The value dies at the end of this block while the cell is read much later,
                    // so SetCell must not hold on to the pointer.
                    PropertyValueString value{AString(row[c])};
                    table.SetCell(r, static_cast<int32_t>(c), &value);
                }
            }
        }
    }
    static std::string Cell(const ATable& table, int32_t row, int32_t column) {
        const PropertyValue* cell = table.GetCell(row, column);
        return cell == nullptr ? "-" : cell->GetString();
    }
    static std::vector<std::string> Column(const ATable& table, int32_t column) {
        std::vector<std::string> out;
        for (int32_t r = 0; r < table.GetRowCount(); ++r) {
            out.push_back(Cell(table, r, column));
        }
        return out;
    }

    test::ScopedBuiltResourceModule strings{"Brasca"};
};

TEST_F(ATableTest, ColumnPropertiesComeFromTheFieldRegistry) {
    // The lookup ignores case. A known field is identified by its id alone and its own name stays
    // empty, whereas the unknown "Cost" below has to carry its name itself.
    std::unique_ptr<Property> known = ATable::CreateColumnProperty(AString("component name"));
    EXPECT_EQ(known->GetId(), 18205);
    EXPECT_TRUE(known->GetOwnName().empty());
    EXPECT_EQ(known->GetValue()->GetType(), kPropertyTypeString);
    EXPECT_EQ(ATable::CreateColumnProperty(AString("Rotation"))->GetValue()->GetType(),
              kPropertyTypeInt);
    EXPECT_EQ(ATable::CreateColumnProperty(AString("Alias"))->GetId(), 18217);

    std::unique_ptr<Property> unknown = ATable::CreateColumnProperty(AString("Cost"));
    EXPECT_EQ(unknown->GetId(), 18202);
    EXPECT_EQ(unknown->GetName(), AString("Cost"));
    EXPECT_EQ(unknown->GetFlag(), 0);
}

TEST_F(ATableTest, CellsTakeTheTypeOfTheirColumn) {
    ATable table;
    const int32_t rotation = table.AddColumnByName(AString("Rotation"), nullptr);
    table.AddRow();
    PropertyValueString text(AString("905"));
    // The text "905" is turned into the integer 905 because the column decides the type, not the
    // value handed in.
    ASSERT_TRUE(table.SetCell(0, rotation, &text));
    EXPECT_EQ(table.GetCell(0, rotation)->GetType(), kPropertyTypeInt);
    EXPECT_EQ(table.GetCell(0, rotation)->GetInt(), 905);
    // The table has one row and one column, so row 1 and column 1 are both just past the end and
    // are refused.
    EXPECT_FALSE(table.SetCell(1, rotation, &text));
    EXPECT_FALSE(table.SetCell(0, 1, &text));
    // A null value empties the cell. The column keeps its integer type even with no value left in
    // it.
    EXPECT_TRUE(table.SetCell(0, rotation, nullptr));
    EXPECT_EQ(table.GetCell(0, rotation), nullptr);
    EXPECT_EQ(table.GetColumnType(rotation), kPropertyTypeInt);
}

TEST_F(ATableTest, SortingIsStableWithEmptyCellsFirst) {
    ATable table;
    // The Order column records the input position. The two "b" rows must come out as 1 then 4,
    // which shows that ties keep their order.
    Fill(table, {"Key", "Order"}, {{"b", "1"}, {"-", "2"}, {"a", "3"}, {"b", "4"}});
    ASSERT_TRUE(table.SortByColumn(0));
    EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"-", "a", "b", "b"}));
    EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"2", "3", "1", "4"}));
}

TEST_F(ATableTest, SortingByColumnsSortsEachRunOfEqualCells) {
    ATable table;
    Fill(table, {"Value", "RefDes"},
         {{"10k", "R10"}, {"1k", "R2"}, {"10K", "R9"}, {"1k", "R1"}, {"-", "R5"}});
    // Column 0 is sorted first, then column 1 within each run of equal cells. "10k" and "10K"
    // count as equal, so R9 and R10 form one run, and natural order puts R9 before R10. In the
    // same way "1k" comes before "10k".
    const int32_t columns[] = {0, 1};
    ASSERT_TRUE(table.SortByColumns(columns, 2));
    EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"R5", "R1", "R2", "R9", "R10"}));
}

TEST_F(ATableTest, DuplicateTextsAreNumberedWithinEachRun) {
    ATable table;
    // The run R1, r1, R1 is equal ignoring case: its first text stays and the others get _1 and _2
    // behind their own spelling. The empty cell parts the two R2 texts into separate runs, so
    // neither is numbered.
    Fill(table, {"Name"}, {{"R1"}, {"r1"}, {"R1"}, {"R2"}, {"-"}, {"R2"}});
    ASSERT_TRUE(table.NumberDuplicates(0));
    EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"R1", "r1_1", "R1_2", "R2", "-", "R2"}));
    const int32_t count = table.AddColumnByName(AString("Count"), nullptr);
    EXPECT_FALSE(table.NumberDuplicates(count));
}

TEST_F(ATableTest, AJoinAddsTheSecondTablesColumnsAndKeepsTheFirstMatch) {
    ATable components;
    // Rows come out in this table's order. R1 finds "r1" because keys compare without case, the
    // empty key pairs with the other table's first empty key, and U1 has no partner, so it goes to
    // the unmatched table.
    Fill(components, {"Name", "Cost"}, {{"R1", "1"}, {"C1", "2"}, {"-", "3"}, {"U1", "4"}});
    ATable attributes;
    Fill(attributes, {"name", "Cost"},
         {{"r1", "10"}, {"-", "30"}, {"R1", "11"}, {"c1", "20"}, {"-", "31"}, {"Q9", "0"}});
    PropertyList keys;
    // The key is given by title only, with no value: it names the column to compare in both
    // tables.
    keys.Add(std::make_unique<Property>(18202, AString("Name"), nullptr));

    ATable joined;
    ATable unmatched;
    std::vector<int32_t> dropped;
    ASSERT_TRUE(joined.Join(components, attributes, keys, &unmatched, &dropped));
    ASSERT_EQ(joined.GetColumnCount(), 3);
    EXPECT_EQ(joined.GetColumnTitle(2), AString("TARGET:Cost"));
    // The map has one entry for each column of the second table. The key column is not added again
    // and maps to -1; Cost became column 2, with a prefix because the first table already has a
    // Cost.
    EXPECT_EQ(joined.GetJoinMap(), (std::vector<int32_t>{-1, 2}));
    EXPECT_EQ(Column(joined, 0), (std::vector<std::string>{"R1", "C1", "-"}));
    EXPECT_EQ(Column(joined, 2), (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(Column(unmatched, 0), (std::vector<std::string>{"U1"}));
    // The second R1 row and the second empty key were shadowed by the first of each.
    EXPECT_EQ(dropped, (std::vector<int32_t>{2, 4}));
}

TEST_F(ATableTest, JoinsOnTypedKeysWalkTheSecondTable) {
    ATable first;
    first.AddColumnByName(AString("Rotation"), nullptr);
    ATable second;
    second.AddColumnByName(AString("Rotation"), nullptr);
    second.AddColumnByName(AString("Note"), nullptr);
    // The angles run opposite to the second table's order, so the expected "right", "zero" proves
    // that the first table sets the order of the result.
    for (const int32_t angle : {900, 0}) {
        PropertyValueInt value(angle);
        first.SetCell(first.AddRow(), 0, &value);
    }
    for (const char* row : {"0|zero", "900|right", "900|again"}) {
        const std::string text = row;
        const int32_t r = second.AddRow();
        PropertyValueString angle{AString(text.substr(0, text.find('|')))};
        PropertyValueString note{AString(text.substr(text.find('|') + 1))};
        // The angle arrives as text and is stored as an integer, since the column is typed. That
        // lets it match the integers of the first table.
        second.SetCell(r, 0, &angle);
        second.SetCell(r, 1, &note);
    }
    PropertyList keys;
    keys.Add(ATable::CreateColumnProperty(AString("Rotation")));
    ATable joined;
    std::vector<int32_t> dropped;
    ASSERT_TRUE(joined.Join(first, second, keys, nullptr, &dropped));
    EXPECT_EQ(Column(joined, 1), (std::vector<std::string>{"right", "zero"}));
    // Row 2, "900|again", loses to row 1, which has the same angle.
    EXPECT_EQ(dropped, (std::vector<int32_t>{2}));

    // A key that one table lacks matches nothing; no keys at all match the first row.
    PropertyList missing;
    missing.Add(ATable::CreateColumnProperty(AString("Side")));
    ATable none;
    ATable rest;
    ASSERT_TRUE(none.Join(first, second, missing, &rest, nullptr));
    EXPECT_EQ(none.GetRowCount(), 0);
    EXPECT_EQ(rest.GetRowCount(), 2);
    // Without keys no column is left out, so both columns of the second table are added and the
    // note stands at column 2. Each row of the first table pairs with row 0, "zero".
    ASSERT_TRUE(none.Join(first, second, PropertyList(), nullptr, nullptr));
    EXPECT_EQ(Column(none, 2), (std::vector<std::string>{"zero", "zero"}));
}

TEST_F(ATableTest, ARowBecomesPropertiesOfItsNonEmptyCells) {
    // Copied, the row keeps its cells; taken, its cells move into the properties.
    for (const bool take : {false, true}) {
        SCOPED_TRACE(take ? "taken" : "copied");
        ATable table;
        // In the first row "-" leaves column B null and yields no property, while the empty text
        // in C yields a property whose value is null. That is why the size is 2 and not 1 or 3.
        Fill(table, {"A", "B", "C"}, {{"x", "-", ""}, {"y", "z", "-"}});
        std::unique_ptr<PropertyList> row =
            take ? table.TakeRowProperties(0) : table.GetRowProperties(0);
        ASSERT_EQ(row->GetSize(), 2);
        EXPECT_EQ(row->GetAt(0)->GetName(), AString("A"));
        EXPECT_EQ(row->GetAt(0)->GetValue()->GetString(), AString("x"));
        EXPECT_EQ(row->GetAt(1)->GetName(), AString("C"));
        EXPECT_EQ(row->GetAt(1)->GetValue(), nullptr);
        // Taking empties the cells but leaves the row in the table, so row numbers held elsewhere
        // stay valid.
        EXPECT_EQ(Cell(table, 0, 0), take ? "-" : "x");
        EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"-", "z"})) << "other rows stay";
    }
}

TEST_F(ATableTest, MovingATableLeavesTheSourceEmpty) {
    ATable source;
    Fill(source, {"A", "B"}, {{"x", "y"}, {"z", "-"}});
    ATable target;
    // The target starts with a column and a row of its own to show that moving replaces the
    // contents and does not append to them.
    Fill(target, {"Old"}, {{"gone"}});
    target.MoveFrom(source);
    EXPECT_EQ(target.GetColumnCount(), 2);
    EXPECT_EQ(Column(target, 0), (std::vector<std::string>{"x", "z"}));
    EXPECT_EQ(Column(target, 1), (std::vector<std::string>{"y", "-"}));
    EXPECT_EQ(source.GetColumnCount(), 0);
    EXPECT_EQ(source.GetRowCount(), 0);
}

}  // namespace
