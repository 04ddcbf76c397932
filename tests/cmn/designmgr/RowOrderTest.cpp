// The design manager lists' row order: natural order of digit runs, ties broken by the key
// column in the sort's direction, descending the exact reverse, and a strict comparison so
// that the sort is defined.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/designmgr/RowOrder.h"
#include "cmn/util/AString.h"

namespace {

class RowOrderTest : public ::testing::Test {
protected:
    RowOrderTest() { AString::SetNaturalOrder(true); }
    ~RowOrderTest() override { AString::ResetSwitches(); }

    static std::vector<std::string> Column(const std::vector<DMVRow>& rows, size_t c) {
        std::vector<std::string> out;
        for (const DMVRow& row : rows) {
            out.push_back(row[c]);
        }
        return out;
    }
};

TEST_F(RowOrderTest, DigitRunsSortByValueAndTiesFollowTheKeyInTheSameDirection) {
    std::vector<DMVRow> rows = {{"R2", "10K"}, {"R10", "1K"}, {"R1", "10K"}, {"R3", "1K"}};
    SortRowRange(rows, 0, {true, 0, 0});
    EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{"R1", "R2", "R3", "R10"}));

    // By value: 1K before 10K, each group in key order, in the direction of the sort.
    SortRowRange(rows, 0, {true, 0, 1});
    EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{"R3", "R10", "R1", "R2"}));
    SortRowRange(rows, 0, {false, 0, 1});
    EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{"R2", "R1", "R10", "R3"}));
}

TEST_F(RowOrderTest, TheFirstRowStaysWhereTheListKeepsItOnTop) {
    std::vector<DMVRow> rows = {{"<All>"}, {"B"}, {"A10"}, {"A9"}};
    for (bool ascending : {true, false}) {
        SortRowRange(rows, 1, {ascending, 0, 0});
        EXPECT_EQ(rows.front().front(), "<All>");
    }
    EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{"<All>", "B", "A10", "A9"}));
}

TEST_F(RowOrderTest, TheComparisonIsStrictEvenForTextsThatSortAlike) {
    const DMVRow a01 = {"a01"};
    const DMVRow a1 = {"a1"};
    for (bool ascending : {true, false}) {
        const RowOrder order{ascending, 0, 0};
        EXPECT_FALSE(RowCompare(a1, a1, order));
        // Equal by value, told apart by their bytes: exactly one comes first.
        EXPECT_NE(RowCompare(a01, a1, order), RowCompare(a1, a01, order));
    }
    // A column past a short row reads as empty, not past its end.
    EXPECT_TRUE(RowCompare({"x"}, {"x", "b"}, {true, 0, 1}) ||
                RowCompare({"x", "b"}, {"x"}, {true, 0, 1}));
}

}  // namespace
