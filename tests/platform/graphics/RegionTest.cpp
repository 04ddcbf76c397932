// Regions combined the four ways and read back as banded rectangles.
#include "platform/graphics/Region.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using plat::DevRect;
using plat::Region;

TEST(RegionTest, TwoOverlappingSquaresCombineIntoTheBandsEachModeGives) {
    const Region a(DevRect{0, 0, 10, 10});
    const Region b(DevRect{5, 5, 15, 15});
    struct Case {
        Region::Mode mode;
        std::vector<DevRect> rects;
    };
    // In each list the rectangles run from the top band down, and left to right within a band. For
    // Or, rows 0 to 5 hold only a, giving 0 to 10. Rows 5 to 10 hold both, so 0 to 10 and 5 to 15
    // merge into 0 to 15. Xor drops the shared 5 to 10 there, which splits that band in two.
    const Case cases[] = {
        {Region::Mode::And, {{5, 5, 10, 10}}},
        {Region::Mode::Or, {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}},
        {Region::Mode::Diff, {{0, 0, 10, 5}, {0, 5, 5, 10}}},
        {Region::Mode::Xor, {{0, 0, 10, 5}, {0, 5, 5, 10}, {10, 5, 15, 10}, {5, 10, 15, 15}}},
        {Region::Mode::Copy, {{0, 0, 10, 10}}},
    };
    for (const Case& c : cases) {
        Region r;
        ASSERT_TRUE(r.Combine(a, b, c.mode));
        EXPECT_EQ(r.Rects(), c.rects) << static_cast<int>(c.mode);
    }
    Region joined;
    joined.Combine(a, b, Region::Mode::Or);
    EXPECT_EQ(joined.Bounds(), (DevRect{0, 0, 15, 15}));
    EXPECT_TRUE(joined.Contains({14, 14}));
    // The point lies inside the bounds but in no band: at row 2 the region ends at column 10.
    EXPECT_FALSE(joined.Contains({14, 2}));
    // The right and bottom edges lie outside.
    EXPECT_FALSE(joined.Contains({15, 14}));
}

TEST(RegionTest, EmptyAndInvertedRectanglesGiveEmptyRegionsThatCombineAsNothing) {
    const Region inverted(DevRect{10, 10, 0, 0});
    EXPECT_TRUE(inverted.IsEmpty());
    EXPECT_EQ(inverted.Bounds(), DevRect{});
    Region r(DevRect{-100, -100, 100, 100});
    // The region is both operand and target here, so the result has to replace what was read.
    ASSERT_TRUE(r.CombineWith(Region(DevRect{-100, -100, 100, 100}), Region::Mode::Diff));
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_TRUE(r.Rects().empty());
    Region moved(DevRect{0, 0, 2, 2});
    moved.Translate(-5, 7);
    EXPECT_EQ(moved, Region(DevRect{-5, 7, -3, 9}));
    // A region keeps its rectangles through copies and moves.
    Region copy = moved;
    Region taken = std::move(moved);
    EXPECT_EQ(copy, taken);
    // Reading the source after the move is deliberate: a region that was moved from must be empty.
    EXPECT_TRUE(moved.IsEmpty());
}

}  // namespace
