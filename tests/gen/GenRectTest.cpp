/*
 * Checks GenRect: containment with a tolerance, also in a rotated rectangle, then quarter turns,
 * mirroring and union. The operations that move corners must leave them in order, smaller
 * coordinates first, and the expected rectangles show it. Arguments that GenRect does not accept
 * are checked through the reports an AssertRecorder collects.
 */
#include "gen/GenRect.h"

#include <gtest/gtest.h>

#include <climits>

#include "cmn/geometry/AppPoint.h"
#include "tests/support/AssertRecorder.h"

namespace {

TEST(GenRectTest, ContainmentWithAndWithoutTheOutline) {
    const GenRect r(0, 0, 100, 50);
    struct Case {
        AppPoint p;
        int32_t tolerance;
        bool strict, inclusive;
    };
    // The tolerance widens the rectangle on every side. With 1 the right side moves to 101, so
    // (101, 25) lies on the outline and only the inclusive test accepts it; with 2 it is strictly
    // inside.
    const Case cases[] = {
        {{50, 25}, 0, true, true},    {{0, 25}, 0, false, true},   {{100, 50}, 0, false, true},
        {{101, 25}, 0, false, false}, {{101, 25}, 1, false, true}, {{101, 25}, 2, true, true},
        {{-3, -3}, 2, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.ContainsPointStrict(c.p, c.tolerance), c.strict) << c.p.x << "," << c.p.y;
        EXPECT_EQ(r.ContainsPoint(c.p, c.tolerance), c.inclusive) << c.p.x << "," << c.p.y;
    }
    // The tolerance must not overflow at the ends of the range.
    EXPECT_FALSE(GenRect(0, 0, 10, 10).ContainsPoint(AppPoint(INT32_MAX, 5), INT32_MAX - 100));
    // The right side becomes 10 + INT32_MAX, which must be computed in a wider type. It then lies
    // beyond the point, so even the strict test accepts it.
    EXPECT_TRUE(
        GenRect(0, 0, 10, 10).ContainsPointStrict(AppPoint(INT32_MAX, INT32_MAX), INT32_MAX));
}

TEST(GenRectTest, RotatedContainmentTurnsTheRectangleAboutTheCentre) {
    const GenRect r(0, 0, 100, 10);
    const AppPoint centre(0, 0);
    EXPECT_TRUE(r.ContainsPoint(AppPoint(-5, 50), 0, 900, &centre));
    // A turn of 900 is 90 degrees counterclockwise and takes (x, y) to (-y, x). The rectangle then
    // covers x from -10 to 0 and y from 0 to 100, so this point of the unturned rectangle is
    // outside.
    EXPECT_FALSE(r.ContainsPoint(AppPoint(50, 5), 0, 900, &centre));
    EXPECT_TRUE(r.ContainsPoint(AppPoint(-10, 100), 0, 900, &centre));         // corner
    EXPECT_FALSE(r.ContainsPointStrict(AppPoint(-10, 100), 0, 900, &centre));  // on the outline
    EXPECT_TRUE(r.ContainsPointStrict(AppPoint(-5, 50), 0, 900, &centre));

    test::AssertRecorder rec;
    r.ContainsPoint(AppPoint(1, 1), 0, 900, nullptr);
    EXPECT_TRUE(rec.Raised("gen/GenRect"));
}

TEST(GenRectTest, QuarterTurnsAndMirror) {
    GenRect r(0, 0, 10, 20);
    // The half turn sends (0, 0) to (10, 10) and (10, 20) to (0, -10); the corners change roles
    // and have to be put in order again.
    EXPECT_TRUE(r.Rotate90(AppPoint(5, 5), 1800));
    EXPECT_EQ(r, GenRect(0, -10, 10, 10));
    r = GenRect(0, 0, 10, 20);
    // Angle 0 answers false, while the full turn below answers true although it changes nothing
    // either.
    EXPECT_FALSE(r.Rotate90(AppPoint(0, 0), 0));
    EXPECT_TRUE(r.Rotate90(AppPoint(0, 0), 4 * 900));
    EXPECT_EQ(r, GenRect(0, 0, 10, 20));
    EXPECT_TRUE(r.MirrorAboutX(AppPoint(20, 0)));
    EXPECT_EQ(r, GenRect(30, 0, 40, 20));

    test::AssertRecorder rec;
    // Only multiples of 900 keep the sides parallel to the axes, so 450 is reported.
    r.Rotate90(AppPoint(0, 0), 450);
    EXPECT_TRUE(rec.Raised("gen/GenRect"));
}

TEST(GenRectTest, UnionGrowsAndRefusesAnInvertedResult) {
    GenRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Union(GenRect(-5, 3, 4, 20)));
    EXPECT_EQ(r, GenRect(-5, 0, 10, 20));
    GenRect inverted(10, 10, 0, 0);
    // The union would be (10, 10, 5, 5), still inverted, so it is refused and the rectangle keeps
    // its old values.
    EXPECT_FALSE(inverted.Union(GenRect(20, 20, 5, 5)));
    EXPECT_EQ(inverted, GenRect(10, 10, 0, 0));
}

}  // namespace
