// The pages of a print item: the page's world size, the first tile 250 mil on paper left of and
// below the area, the 250 mil overlap, the column-by-column order from the bottom up, and
// pages too small to move on.
#include "cmn/print/PrintTiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int32_t kInch = 2540000;
constexpr int32_t kOverlap = kInch / 4;

std::vector<GenRect> AllTiles(PrintTiles& tiles) {
    std::vector<GenRect> out;
    GenRect tile = tiles.First();
    do {
        out.push_back(tile);
    } while (tiles.Next(tile));
    return out;
}

TEST(PrintTiles, APagesWorldSizeIsItsInchesTruncated) {
    struct Case {
        int32_t pixels, ppi, world;
    } cases[] = {
        {2550, 300, 21590000},  // 8.5 in
        {1000, 300, 8466666},   // 3.333... in, truncated
        {75, 300, kOverlap},    // a quarter inch page
        {1, 2400, 1058},       {100, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintTiles::PageWorldSize(c.pixels, c.ppi), c.world) << c.pixels << "/" << c.ppi;
    }
}

TEST(PrintTiles, TilesRunColumnByColumnFromTheBottomUpAndOverlapBy250Mil) {
    // A 10 by 5 inch area on 4 by 3 inch pages at scale 1.
    PrintTiles tiles(GenRect(0, 0, 10 * kInch, 5 * kInch), 4 * kInch, 3 * kInch, 1.0, 1.0,
                     AppPoint(0, 0));
    const int32_t stepX = 4 * kInch - kOverlap;
    const int32_t stepY = 3 * kInch - kOverlap;
    EXPECT_EQ(tiles.StepX(), stepX);
    EXPECT_EQ(tiles.StepY(), stepY);
    std::vector<GenRect> expected;
    for (int32_t column = 0; column < 3; ++column) {
        for (int32_t row = 0; row < 2; ++row) {
            const int32_t x = -kOverlap + column * stepX;
            const int32_t y = -kOverlap + row * stepY;
            expected.push_back(GenRect(x, y, x + 4 * kInch, y + 3 * kInch));
        }
    }
    EXPECT_EQ(AllTiles(tiles), expected);
}

TEST(PrintTiles, TheMarginAndOverlapAreOnPaperAndTheOffsetMovesTheFirstTile) {
    // At scale 2 a quarter inch on paper is an eighth of an inch on the board.
    PrintTiles scaled(GenRect(kInch, kInch, 2 * kInch, 2 * kInch), 2 * kInch, 2 * kInch, 2.0, 2.0,
                      AppPoint(0, 0));
    EXPECT_EQ(scaled.First(), GenRect(kInch - kOverlap / 2, kInch - kOverlap / 2,
                                      3 * kInch - kOverlap / 2, 3 * kInch - kOverlap / 2));
    EXPECT_EQ(scaled.StepX(), 2 * kInch - kOverlap / 2);
    // An offset of an inch right and up on paper, at scale 2: half an inch on the board.
    PrintTiles moved(GenRect(0, 0, kInch, kInch), 2 * kInch, 2 * kInch, 2.0, 2.0,
                     AppPoint(kInch, kInch));
    EXPECT_EQ(moved.First().left, -kInch / 2 - kOverlap / 2);
    EXPECT_EQ(moved.First().bottom, -kInch / 2 - kOverlap / 2);
    // The most negative offset a sheet's settings can hold moves the first tile as far as the
    // coordinates reach, on either axis alike.
    PrintTiles far(GenRect(0, 0, kInch, kInch), 2 * kInch, 2 * kInch, 1.0, 1.0,
                   AppPoint(INT32_MIN, INT32_MIN));
    EXPECT_EQ(far.First().left, far.First().bottom);
    EXPECT_EQ(far.First().right, INT32_MAX);
}

TEST(PrintTiles, EachAxisTakesItsOwnScale) {
    // A sheet at 2 across and 4 up: the margin and the overlap shrink on each axis by its own.
    PrintTiles tiles(GenRect(0, 0, kInch, kInch), kInch, kInch, 2.0, 4.0, AppPoint(kInch, kInch));
    EXPECT_EQ(tiles.First().left, -kOverlap / 2 - kInch / 2);
    EXPECT_EQ(tiles.First().bottom, -kOverlap / 4 - kInch / 4);
    EXPECT_EQ(tiles.StepX(), kInch - kOverlap / 2);
    EXPECT_EQ(tiles.StepY(), kInch - kOverlap / 4);
}

TEST(PrintTiles, PagesNoLargerThanTheOverlapStillCoverTheAreaAndEnd) {
    // A quarter-inch page would step by 0: the tiles then lie side by side.
    PrintTiles small(GenRect(0, 0, kInch, kInch), kOverlap, kOverlap, 1.0, 1.0, AppPoint(0, 0));
    EXPECT_EQ(small.StepX(), kOverlap);
    const std::vector<GenRect> tiles = AllTiles(small);
    // Columns end at the area's right edge, rows go on while a tile ends at or below its top.
    EXPECT_EQ(tiles.size(), 30u);
    EXPECT_EQ(tiles.back(), GenRect(3 * kOverlap, 4 * kOverlap, 4 * kOverlap, 5 * kOverlap));

    // Tiles of one world unit over a board: the count is bounded.
    PrintTiles tiny(GenRect(0, 0, kInch, kInch), 1, 1, 1.0, 1.0, AppPoint(0, 0));
    EXPECT_EQ(AllTiles(tiny).size(), static_cast<size_t>(PrintTiles::kMaxTiles));
    EXPECT_TRUE(tiny.LimitReached());
    EXPECT_FALSE(small.LimitReached());

    // Near the end of the coordinates the tiles stop instead of wrapping round.
    PrintTiles edge(GenRect(INT32_MAX - kInch, 0, INT32_MAX, kInch), 4 * kInch, 4 * kInch, 1.0, 1.0,
                    AppPoint(0, 0));
    EXPECT_LE(AllTiles(edge).size(), 2u);
}

}  // namespace
