// Placement list rows, outline chains and placement constraint kinds.
#include "Pcb/commands/CommandUtility.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pcb/commands/Constraint.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AppPoly.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

// Checks the ordering and equality of placement rows, the joining of loose lines into a closed
// polygon, and the kind and hash a constraint takes from its name. The sorting tests compare rows
// through a joined text of text1, text2 and number1, which leaves number2 out. Bad columns and
// unknown names are expected to raise an assertion and carry on, so a recorder is in place around
// those calls.
std::vector<std::string> Firsts(const std::vector<PlacementListRow>& rows) {
    std::vector<std::string> texts;
    for (const PlacementListRow& r : rows) {
        texts.push_back(r.text1 + "/" + r.text2 + "/" + r.Number1Text());
    }
    return texts;
}

TEST(CommandUtilityTest, RowsSortByTheColumnWithFixedTieBreaks) {
    std::vector<PlacementListRow> rows = {{"R10", "x", 1, 5}, {"R9", "x", 1, 5}};
    SortRows(rows, false, 0);
    // Digits compare as numbers: R9 comes before R10, although a plain character comparison would
    // put R10 first.
    EXPECT_EQ(Firsts(rows), (std::vector<std::string>{"R9/x/1", "R10/x/1"}));
    SortRows(rows, true, 0);
    EXPECT_EQ(Firsts(rows), (std::vector<std::string>{"R10/x/1", "R9/x/1"}));

    // Equal in number2: text1, text2 and number1 decide, ascending in both directions.
    std::vector<PlacementListRow> tied = {
        {"B", "b", 2, 7}, {"A", "z", 9, 7}, {"B", "a", 3, 7}, {"B", "a", 1, 7}, {"C", "c", 0, 3}};
    for (const bool descending : {false, true}) {
        SortRows(tied, descending, 2);
        // text1 puts A first despite its number1 of 9, text2 puts B/b last, and number1 settles
        // B/a/1 before B/a/3.
        const std::vector<std::string> sevens = {"A/z/9", "B/a/1", "B/a/3", "B/b/2"};
        std::vector<std::string> order = Firsts(tied);
        if (descending) {
            EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4), sevens);
            EXPECT_EQ(order.back(), "C/c/0");
        } else {
            EXPECT_EQ(order.front(), "C/c/0");
            EXPECT_EQ(std::vector<std::string>(order.begin() + 1, order.end()), sevens);
        }
    }
    // A row never precedes itself, as a sort's comparison requires. CompareRows takes the column
    // before the direction, SortRows the direction before the column.
    EXPECT_FALSE(CompareRows(tied[0], tied[0], 1, false));
    test::AssertRecorder asserts;
    std::vector<PlacementListRow> before = tied;
    // Column 4 does not exist: the order stays as it was and one assertion is raised. Column 7
    // below raises the second.
    SortRows(tied, false, 4);
    EXPECT_EQ(Firsts(tied), Firsts(before));
    EXPECT_FALSE(CompareRows(tied[0], tied[1], 7, false));
    EXPECT_EQ(asserts.Count(), 2u);
}

TEST(CommandUtilityTest, RowsCompareTheirTextsIgnoringCase) {
    const PlacementListRow a("U1", "Soic8", 1, 2);
    const PlacementListRow b("u1", "SOIC8", 5, 9);
    const PlacementListRow c("U1", "SOIC-8", 1, 2);
    // Equality looks at the two texts alone, as the numbers 1, 2 and 5, 9 differ here.
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != c);
    PlacementListRow copy = a;
    const PlacementListRow& self = copy;
    copy = self;  // self-assignment keeps the row
    EXPECT_TRUE(copy == a);
    EXPECT_EQ(copy.Number2Text(), "2");
}

TEST(CommandUtilityTest, LinesChainIntoAClosedPolygon) {
    auto line = [](AppPoint a, AppPoint b) { return Line::LineFromPoints(a, b, 10, 0); };
    // A square given out of order and partly reversed, ends within the tolerance.
    std::vector<Line*> lines = {line({0, 0}, {1000, 0}), line({1000, 1001}, {0, 1000}),
                                line({1000, 1000}, {1001, 0}), line({0, 999}, {0, 1})};
    AppPoly polygon;
    ASSERT_TRUE(ChainLinesToPolygon(lines, 2, polygon));
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(polygon.GetCount(), 4);
    // The polygon starts at the far end of the first line and gains the far end of each line
    // joined. The last, (0, 1), lies within the tolerance of 2 from the start (0, 0), which closes
    // it.
    EXPECT_EQ(polygon[0], AppPoint(1000, 0));
    EXPECT_EQ(polygon[3], AppPoint(0, 1));

    // The ends at x 1000 and 1010 are 10 apart, beyond the tolerance of 2, so just the first line
    // is taken.
    std::vector<Line*> gap = {line({0, 0}, {1000, 0}), line({1010, 0}, {1000, 1000})};
    AppPoly untouched;
    EXPECT_FALSE(ChainLinesToPolygon(gap, 2, untouched));
    EXPECT_EQ(untouched.GetCount(), 0);
    ASSERT_EQ(gap.size(), 1u);  // the line not taken stays the caller's
    delete gap.front();

    std::vector<Line*> open = {line({0, 0}, {1000, 0}), line({1000, 0}, {1000, 1000})};
    EXPECT_FALSE(ChainLinesToPolygon(open, 2, untouched));
    // Both lines are used up although the chain fails to close, so an emptied list does not mean
    // success.
    EXPECT_TRUE(open.empty());
    std::vector<Line*> none;
    EXPECT_TRUE(ChainLinesToPolygon(none, 2, untouched));
}

TEST(ConstraintTest, KindsFromTheNames) {
    test::ScopedBuiltResourceModule resources("Brasca");
    Constraint c;
    c.SetName("KEEP-OUT");
    EXPECT_EQ(c.GetKind(), 57610);
    EXPECT_TRUE(c.IsKind57610());
    EXPECT_FALSE(c.IsKind57609());
    c.SetName("");
    EXPECT_EQ(c.GetKind(), 57610);
    EXPECT_EQ(c.GetNameHash(), 0);
    {
        test::AssertRecorder asserts;
        c.SetName("Nothing");
        EXPECT_TRUE(asserts.Raised("Pcb/Constraint"));
    }
    EXPECT_EQ(c.GetKind(), 0);
    test::AssertRecorder asserts;
    c.SetName(
        "\xE9"
        "A");  // bytes read as signed characters
    EXPECT_EQ(c.GetNameHash(), -23 * 33 + 65);
}

}  // namespace
