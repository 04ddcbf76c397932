// Shape operations of the router's cells: anchors, cuts at a height and at a vertical line,
// merges and the outline drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "Pcb/router/Point2PointRouter.h"
#include "tests/Pcb/router/RouterCellFixture.h"
#include "tests/support/AssertRecorder.h"

namespace trapezoidshapetest {

using routercelltest::MakeCell;
using routercelltest::Trapezoid;

// Checks the five values that define a cell. Both top offsets count from the origin's x, not from
// the bottom corner below them: origin (-20, 40) with b = -30 and d = 170 has its top edge from x
// = -50 to x = 150.
void ExpectShape(const Trapezoid& t, AppPoint origin, int32_t a, int32_t b, int32_t c, int32_t d) {
    EXPECT_EQ(t.Origin(), origin);
    EXPECT_EQ(t.bottomWidth, a);
    EXPECT_EQ(t.topLeftOffset, b);
    EXPECT_EQ(t.height, c);
    EXPECT_EQ(t.topRightOffset, d);
}

// Each row is built at (100, 200), so an anchor given relative to the cell would fail. In the last
// row the parallel sides are 60 and 40 and the height is 30, so the centroid lies at 30 / 3 * (60
// + 2 * 40) / (60 + 40) = 14 above the bottom.
TEST(TrapezoidShapeTest, AnchorsOfTheCommonShapes) {
    struct Case {
        int32_t a, b, c, d;
        AppPoint anchor;  // from the origin (100, 200)
    } cases[] = {
        {0, 0, 0, 0, {0, 0}},        // a point
        {30, 10, 0, 20, {20, 0}},    // flat: middle of the extreme offsets
        {60, 30, 90, 30, {30, 30}},  // top apex: a third up
        {40, 0, 20, 40, {20, 10}},   // rectangle
        {0, 20, 30, 20, {10, 15}},   // needle leaning right
        {0, 0, 30, 0, {0, 15}},      // vertical needle
        {0, -30, 30, 30, {0, 20}},   // bottom apex: two thirds up
        {60, 10, 30, 50, {30, 14}},  // general centroid
    };
    for (const Case& k : cases) {
        const auto t = MakeCell(100, 200, k.a, k.b, k.c, k.d);
        EXPECT_EQ(t->Anchor(), AppPoint(100 + k.anchor.x, 200 + k.anchor.y))
            << k.a << " " << k.b << " " << k.c << " " << k.d;
    }
    // The recorder has to exist before the cell is made: the assertion comes while the shape is
    // being set, not when Anchor() is read. With the top right corner left of the top left one,
    // the anchor falls back to the origin.
    test::AssertRecorder rec;
    const auto degenerate = MakeCell(7, 8, 10, 20, 5, 10);  // 3 (a + d - b) = 0
    EXPECT_TRUE(rec.Raised("Pcb/Point2PointRouter"));
    EXPECT_EQ(degenerate->Anchor(), AppPoint(7, 8));
}

TEST(TrapezoidShapeTest, HeightCutsTileTheCell) {
    auto t = MakeCell(0, 0, 100, -50, 100, 150);  // both sides at 45 degrees outward
    // SplitBelow returns the part under the cut, which the caller then owns, and the cell itself
    // becomes the part above it. The left side has moved 50 * 40 / 100 = 20 outward at the cut, so
    // the cell's new origin is (-20, 40) and its offsets are counted again from there: -50 + 20 =
    // -30 and 150 + 20 = 170.
    std::unique_ptr<Trapezoid> lower(t->SplitBelow(40));
    ASSERT_NE(lower, nullptr);
    ExpectShape(*lower, {0, 0}, 100, -20, 40, 120);
    ExpectShape(*t, {-20, 40}, 140, -30, 60, 170);
    // SplitAbove works the other way round: the cell keeps the lower part and the upper one is
    // returned. A cut at the cell's own bottom is allowed and leaves it a flat segment from x =
    // -20 to x = 120, whose anchor is the middle, 50.
    std::unique_ptr<Trapezoid> upper(t->SplitAbove(40));  // at its own bottom
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(t->height, 0);
    EXPECT_EQ(t->Anchor(), AppPoint(50, 40));
    EXPECT_EQ(upper->UpperRight(), AppPoint(150, 100));
    EXPECT_FALSE(upper->IsPinned());

    // A slope that rounds: the upper part still ends at the cell's own top corners.
    auto odd = MakeCell(0, 0, 10, 1, 2, 11);
    // The left side crosses y = 1 at x = 0.5, which has no integer corner. Whichever way it
    // rounds, both parts must use the same corner, or a gap or an overlap would open between them.
    std::unique_ptr<Trapezoid> half(odd->SplitBelow(1));
    EXPECT_EQ(odd->UpperLeft(), AppPoint(1, 2));
    EXPECT_EQ(odd->UpperRight(), AppPoint(11, 2));
    EXPECT_EQ(half->UpperLeft(), odd->Origin());

    test::AssertRecorder rec;
    // After the cut the cell spans only y = 1 to 2, so a height of 5 misses it. That gives null
    // and an assertion, unlike a vertical cut that misses, which just answers -1.
    EXPECT_EQ(odd->SplitBelow(5), nullptr);
    EXPECT_TRUE(rec.Raised("Pcb/Point2PointRouter"));
}

// A damaged window can reach the ends of the coordinate range: sizes and products stay
// defined and corners saturate.
TEST(TrapezoidShapeTest, CellsNearTheCoordinateLimitsStayDefined) {
    const int32_t big = 2000000000;
    // The bottom edge runs from x = -2000000000 to 0 and the top edge, at y = 0, from -2500000000
    // before saturation to 100000000. Products of such sizes do not fit in 32 bits.
    auto t = MakeCell(-big, -big, big, -big / 4, big, big + big / 20);
    EXPECT_TRUE(t->ContainsPoint(t->Anchor()));
    // The cut is at the cell's own top, so the returned part has the full height and is the one to
    // cut further.
    std::unique_ptr<Trapezoid> lower(t->SplitBelow(0));
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->Top(), 0);
    Trapezoid* pieces[3] = {};
    // The right side climbs from x = 0 to x = 100000000, so the cut meets it halfway up. The area
    // left of the cut then has a corner too many for one trapezoid and is returned as two, while
    // the cell keeps the triangle on the right.
    EXPECT_EQ(lower->SplitLeftAtX(50000000, pieces), 2);  // through the right side
    EXPECT_NE(pieces[0], nullptr);
    EXPECT_NE(pieces[1], nullptr);
    EXPECT_EQ(pieces[2], nullptr);
    for (Trapezoid* piece : pieces) {
        delete piece;
    }
    // The right and top edges would lie at 4000000000, beyond the 32-bit range, so they stop at
    // INT32_MAX instead of wrapping to negative values.
    auto wide = MakeCell(big, big, big, 0, big, big);
    EXPECT_EQ(wide->LowerRight().x, INT32_MAX);
    EXPECT_EQ(wide->Top(), INT32_MAX);
}

TEST(TrapezoidShapeTest, DirectVerticalCutOfARectangle) {
    auto left = MakeCell(10, 20, 100, 0, 50, 100);
    Trapezoid* pieces[3] = {};
    // SplitLeftAtX hands out what lies left of the line and leaves the cell the rest;
    // SplitRightAtX does the reverse. Code 0 means one trapezoid on each side. Here 100 is divided
    // into 30 and 70, and both anchors are worked out anew.
    ASSERT_EQ(left->SplitLeftAtX(40, pieces), 0);
    std::unique_ptr<Trapezoid> piece(pieces[0]);
    ExpectShape(*piece, {10, 20}, 30, 0, 50, 30);
    ExpectShape(*left, {40, 20}, 70, 0, 50, 70);
    EXPECT_EQ(piece->Anchor(), AppPoint(25, 45));
    EXPECT_EQ(left->Anchor(), AppPoint(75, 45));
    EXPECT_EQ(pieces[1], nullptr);

    auto right = MakeCell(10, 20, 100, 0, 50, 100);
    ASSERT_EQ(right->SplitRightAtX(40, pieces), 0);
    std::unique_ptr<Trapezoid> rightPiece(pieces[0]);
    ExpectShape(*rightPiece, {40, 20}, 70, 0, 50, 70);
    ExpectShape(*right, {10, 20}, 30, 0, 50, 30);

    auto missed = MakeCell(10, 20, 100, 0, 50, 100);
    // The cell spans x = 10 to 110, so both lines miss it and it must stay as it was. The array
    // still holds the pointer from the cut before, so the null check below also shows that a miss
    // clears the slot.
    EXPECT_EQ(missed->SplitLeftAtX(5, pieces), -1);
    EXPECT_EQ(missed->SplitRightAtX(111, pieces), -1);
    ExpectShape(*missed, {10, 20}, 100, 0, 50, 100);
    EXPECT_EQ(pieces[0], nullptr);
}

// Cells with 45-degree or vertical sides, as the octilinear decomposition makes them, cut at
// every x across them: the pieces on each side lie on that side, keep the cell's area, and
// cover every lattice point of the cell. The result code says how many pieces each side got.
TEST(TrapezoidShapeTest, VerticalCutsOfOctilinearCellsPartitionThem) {
    std::mt19937 random(82);
    const int32_t slopes[3] = {-1, 0, 1};
    for (int round = 0; round < 150; ++round) {
        const int32_t c = 2 + static_cast<int32_t>(random() % 10) * 2;
        const int32_t a = static_cast<int32_t>(random() % 20);
        // With sides that are vertical or at 45 degrees, a line at an integer x meets them at an
        // integer y. No corner needs rounding, which is why the areas below can be compared
        // exactly.
        const int32_t b = slopes[random() % 3] * c;
        const int32_t d = a + slopes[random() % 3] * c;
        // Leaning inward, the sides may cross below the top: a = 3, b = 10, c = 10 gives d = -7
        // for a right side leaning left. That is no trapezoid.
        if (d < b) {
            continue;
        }
        const auto original = MakeCell(0, 0, a, b, c, d);
        // The range starts one unit before the leftmost corner and ends one past the rightmost,
        // top or bottom, so that lines missing the cell are tried too.
        const int32_t from = std::min(0, b) - 1;
        const int32_t to = std::max(a, d) + 1;
        for (int32_t x = from; x <= to; ++x) {
            for (const bool left : {true, false}) {
                // A cut changes the cell, so each x and each direction needs a new one.
                auto cell = MakeCell(0, 0, a, b, c, d);
                Trapezoid* raw[3] = {};
                const int32_t code =
                    left ? cell->SplitLeftAtX(x, raw) : cell->SplitRightAtX(x, raw);
                // The pieces belong to the caller. Taking over all three slots at once, null ones
                // included, frees them even when an ASSERT leaves the test early.
                std::vector<std::unique_ptr<Trapezoid>> made;
                for (Trapezoid* t : raw) {
                    made.emplace_back(t);
                }
                SCOPED_TRACE(testing::Message() << "a " << a << " b " << b << " c " << c << " d "
                                                << d << " x " << x << (left ? " left" : " right"));
                // A miss may be answered at the outermost x itself as well as beyond it, since
                // such a line has no area on one side.
                if (code == -1) {
                    EXPECT_TRUE(x <= std::min(0, b) || x >= std::max(a, d));
                    continue;
                }
                ASSERT_NE(made[0], nullptr);
                // Which pieces lie on the new side: slot 0 always, then by the code.
                std::vector<const Trapezoid*> newSide = {made[0].get()};
                std::vector<const Trapezoid*> keptSide = {cell.get()};
                // Code 3 arises when the line crosses both slanted sides. For a = 4, b = 10, c =
                // 10, d = 14 and x = 7 it meets the right side at y = 3 and the left one at y = 7,
                // so the left gets the bands 0 to 3 and 3 to 7, and the right 3 to 7 and 7 to 10.
                if (code == 1) {
                    keptSide.push_back(made[1].get());
                } else if (code == 2) {
                    newSide.push_back(made[1].get());
                } else if (code == 3) {
                    newSide.push_back(made[1].get());
                    keptSide.push_back(made[2].get());
                }
                for (const Trapezoid* t : newSide) {
                    ASSERT_NE(t, nullptr);
                    EXPECT_LE(t->topLeftOffset, t->topRightOffset);
                    const AppRect& box = t->GetBounds();
                    EXPECT_TRUE(left ? box.right <= x : box.left >= x);
                }
                for (const Trapezoid* t : keptSide) {
                    ASSERT_NE(t, nullptr);
                    EXPECT_LE(t->topLeftOffset, t->topRightOffset);
                    const AppRect& box = t->GetBounds();
                    EXPECT_TRUE(left ? box.left >= x : box.right <= x);
                }
                // Twice the area, height * (bottom + top width), stays an integer where the area
                // itself could end in a half.
                int64_t area2 = 0;
                std::vector<const Trapezoid*> all = newSide;
                all.insert(all.end(), keptSide.begin(), keptSide.end());
                for (const Trapezoid* t : all) {
                    area2 += int64_t{t->height} *
                             (int64_t{t->bottomWidth} + t->topRightOffset - t->topLeftOffset);
                }
                EXPECT_EQ(area2, int64_t{c} * (int64_t{a} + d - b));
                // Equal areas alone would let an overlap make up for a gap, so the lattice points
                // are checked as well.
                for (int32_t py = 0; py <= c; ++py) {
                    for (int32_t px = from; px <= to; ++px) {
                        if (!original->ContainsPoint({px, py})) {
                            continue;
                        }
                        bool covered = false;
                        for (const Trapezoid* t : all) {
                            covered = covered || t->ContainsPoint({px, py});
                        }
                        ASSERT_TRUE(covered) << px << "," << py;
                    }
                }
            }
        }
    }
}

// Values are in MakeCell's order. Stacked cells need the same shared edge and sides of unchanged
// slope: in the kink case the left side goes 5 over 5 units of height, then 2 over 5. Flat cells
// disappear into the edge they cover, and segments join only if they touch: one starting at 11
// does not meet one ending at 10.
TEST(TrapezoidShapeTest, MergesJoinOnlyCellsThatFormOneTrapezoid) {
    struct Case {
        const char* what;
        int32_t t[6];
        int32_t u[6];
        bool merges;
        int32_t result[6];
    } cases[] = {
        {"stacked equal rectangles",
         {0, 0, 10, 0, 5, 10},
         {0, 5, 10, 0, 7, 10},
         true,
         {0, 0, 10, 0, 12, 10}},
        {"narrower rectangle on top", {0, 0, 10, 0, 5, 10}, {0, 5, 8, 0, 7, 8}, false, {}},
        {"the same, the other way up",
         {0, 5, 10, 0, 7, 10},
         {0, 0, 10, 0, 5, 10},
         true,
         {0, 0, 10, 0, 12, 10}},
        {"sides going on straight",
         {0, 0, 20, 5, 5, 15},
         {5, 5, 10, 5, 5, 5},
         true,
         {0, 0, 20, 10, 10, 10}},
        {"a kink in the side", {0, 0, 20, 5, 5, 15}, {5, 5, 10, 2, 5, 5}, false, {}},
        {"a flat cap on top",
         {0, 0, 20, 5, 5, 15},
         {5, 5, 10, 0, 0, 10},
         true,
         {0, 0, 20, 5, 5, 15}},
        {"a flat floor under a cell",
         {5, 5, 10, 0, 0, 10},
         {0, 0, 20, 5, 5, 15},
         true,
         {0, 0, 20, 5, 5, 15}},
        {"two segments end to end",
         {10, 3, 5, 0, 0, 5},
         {0, 3, 10, 0, 0, 10},
         true,
         {0, 3, 15, 0, 0, 15}},
        {"two segments apart", {11, 3, 5, 0, 0, 5}, {0, 3, 10, 0, 0, 10}, false, {}},
        {"side by side in one band",
         {0, 0, 10, 2, 10, 12},
         {10, 0, 5, 2, 10, 4},
         true,
         {0, 0, 15, 2, 10, 14}},
    };
    for (const Case& k : cases) {
        auto t = MakeCell(k.t[0], k.t[1], k.t[2], k.t[3], k.t[4], k.t[5]);
        const auto u = MakeCell(k.u[0], k.u[1], k.u[2], k.u[3], k.u[4], k.u[5]);
        const AppPoint before = t->Origin();
        EXPECT_EQ(t->MergeTrapezoids(*u), k.merges) << k.what;
        if (k.merges) {
            ExpectShape(*t, {k.result[0], k.result[1]}, k.result[2], k.result[3], k.result[4],
                        k.result[5]);
            // The anchor must follow the merged shape and not stay that of either part: the
            // stacked rectangles end with height 12 and their anchor at (5, 6).
            const auto fresh = MakeCell(k.result[0], k.result[1], k.result[2], k.result[3],
                                        k.result[4], k.result[5]);
            EXPECT_EQ(t->Anchor(), fresh->Anchor()) << k.what;
        } else {
            EXPECT_EQ(t->Origin(), before) << k.what;
        }
    }
}

// The merge worked out on the values changes neither cell and answers what the merge makes,
// and it joins only a cell stacked on the other side to side or two that meet at a bottom
// corner (the decomposition tries no other pairs). Cells built on one another's corners with
// small measures make many pairs that merge and many that nearly do.
TEST(TrapezoidShapeTest, MergedFormIsTheMergeOfStackedOrCornerToCornerCells) {
    std::mt19937 random(7);
    const auto pick = [&random](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    // Anchor and bounds are compared along with the shape values, so a copy or merge that leaves
    // either of them out of date is noticed.
    const auto same = [](const Trapezoid& a, const Trapezoid& b) {
        return a.Origin() == b.Origin() && a.bottomWidth == b.bottomWidth &&
               a.topLeftOffset == b.topLeftOffset && a.height == b.height &&
               a.topRightOffset == b.topRightOffset && a.Anchor() == b.Anchor() &&
               a.GetBounds() == b.GetBounds();
    };
    // The upper cell's bottom edge must be exactly the lower cell's top edge, with both corners
    // matching.
    const auto stacks = [](const Trapezoid& lower, const Trapezoid& upper) {
        return lower.Top() == upper.origin.y && lower.UpperLeft().x == upper.origin.x &&
               lower.UpperRight().x == upper.LowerRight().x;
    };
    int32_t merged = 0;
    for (int32_t k = 0; k < 3000; ++k) {
        // Every fifth cell is flat, so that segments and flat caps come up often.
        const int32_t height = k % 5 == 0 ? 0 : pick(1, 4);
        const int32_t width = pick(0, 4);
        const int32_t topLeft = pick(-2, 2);
        const auto t = MakeCell(0, 0, width, topLeft, height, topLeft + pick(0, 4));
        // On the top, beside the lower right corner, or under the bottom.
        const int32_t where = pick(0, 2);
        const AppPoint origin = where == 0   ? t->UpperLeft()
                                : where == 1 ? t->LowerRight()
                                             : AppPoint(pick(-2, 2), -pick(0, 3));
        // The height is chosen so that the cells can meet: a neighbour at the side gets the same
        // height, and a cell starting below gets just enough to reach y = 0, the bottom of the
        // first.
        const int32_t uHeight = where == 1 ? height : origin.y < 0 ? -origin.y : pick(0, 4);
        // On top, about half of the cells take the exact width of the edge beneath them, without
        // which stacked pairs would seldom fit.
        const int32_t uWidth =
            where == 0 && pick(0, 1) == 0 ? t->UpperRight().x - t->UpperLeft().x : pick(0, 4);
        const int32_t uTopLeft = pick(-2, 2);
        const auto u =
            MakeCell(origin.x, origin.y, uWidth, uTopLeft, uHeight, uTopLeft + pick(0, 4));
        const auto tBefore = std::make_unique<Trapezoid>(*t);
        const auto uBefore = std::make_unique<Trapezoid>(*u);
        Trapezoid::Form form;
        const Trapezoid::MergeResult result = t->MergedForm(*u, &form);
        ASSERT_TRUE(same(*t, *tBefore) && same(*u, *uBefore)) << k;
        Trapezoid joined(*t);
        ASSERT_EQ(joined.MergeTrapezoids(*u), result != Trapezoid::MergeResult::kNone) << k;
        if (result == Trapezoid::MergeResult::kNone) {
            continue;
        }
        ++merged;
        EXPECT_TRUE(stacks(*t, *u) || stacks(*u, *t) || t->LowerRight() == u->Origin() ||
                    u->LowerRight() == t->Origin())
            << k;
        // The result says where the merged shape comes from. For kOther it is the second cell's,
        // for kNewForm the one written to form, and for the remaining success it is the first
        // cell's own, so the copy stays as it is.
        Trapezoid expected(*t);
        if (result == Trapezoid::MergeResult::kOther) {
            expected.CopyGeometry(*u);
        } else if (result == Trapezoid::MergeResult::kNewForm) {
            expected.SetTrapezoidShape(form);
        }
        EXPECT_TRUE(same(joined, expected)) << k;
    }
    // Keeps the test from passing with hardly a merge tried: more than a tenth of the 3000 pairs
    // must join.
    EXPECT_GT(merged, 300);
}

TEST(TrapezoidShapeTest, OutlineNeedsADrawingPort) {
    const auto t = MakeCell(0, 0, 10, 0, 10, 10);
    test::AssertRecorder rec;
    t->DrawOutline(true);
    EXPECT_TRUE(rec.Raised("Pcb/Point2PointRouter"));
    // Rotate takes (x, y) to (y, -x), a quarter turn clockwise with y pointing up.
    EXPECT_EQ(Trapezoid::Rotate({3, 4}), AppPoint(4, -3));
}

}  // namespace trapezoidshapetest
