/*
 * Checks line bounds and point rotation, mainly at the 32-bit limits, where results must saturate
 * instead of wrapping.
 */
#include "gen/GenLine.h"

#include <gtest/gtest.h>

#include <climits>
#include <numbers>

#include "gen/GenRect.h"
#include "tests/support/AssertRecorder.h"

namespace {

TEST(GenLineTest, BoundsGrowByHalfTheWidth) {
    GenLine line;
    GenRect r;
    line.Set(AppPoint(INT32_MIN, 0), AppPoint(INT32_MAX, 0), 100);
    line.GetBounds(r);
    EXPECT_EQ(r, GenRect(INT32_MIN, -50, INT32_MAX, 50));

    test::AssertRecorder rec;
    GenLine bad(-1);
    EXPECT_TRUE(rec.Raised("gen/GenLine"));
}

TEST(GenLineTest, PointRotation) {
    struct Case {
        AppPoint p;
        int32_t angle;
        AppPoint centre, result;
    };
    // In the last case the offset from the centre is -(2^32 - 1) on both axes, too large for 32
    // bits. After the turn x stops at INT32_MAX, while y lands exactly on INT32_MIN.
    const Case cases[] = {
        {{15, 5}, 1800, {5, 5}, {-5, 5}},
        {{10, 0}, 2700, {0, 0}, {0, -10}},
        {{10, 0}, 0, {3, 3}, {10, 0}},
        {{1000, 0}, 300, {0, 0}, {866, 500}},
        {{INT32_MAX, 0}, 1800, {0, 0}, {-INT32_MAX, 0}},
        {{INT32_MIN, INT32_MIN}, 900, {INT32_MAX, INT32_MAX}, {INT32_MAX, INT32_MIN}},
    };
    for (const Case& c : cases) {
        AppPoint p = c.p;
        EXPECT_EQ(p.Rotate(c.angle, c.centre), c.result) << c.p.x << " by " << c.angle;
    }
    AppPoint p(10, 0);
    // These calls change p, so each starts from the previous result. The mirror uses only the
    // centre's x: 2 * 2 + 7 = 11.
    EXPECT_EQ(p.RotateRad(std::numbers::pi / 2, AppPoint(0, 0)), AppPoint(0, 10));
    EXPECT_EQ(p.RotateRad(std::numbers::pi / 4, AppPoint(0, 0)), AppPoint(-7, 7));
    EXPECT_EQ(p.MirrorAboutX(AppPoint(2, 100)), AppPoint(11, 7));
}

}  // namespace
