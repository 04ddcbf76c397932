/*
 * Checks integer clearance primitives on shapes whose answers can be worked out by hand, and
 * compares the ellipse functions with a brute-force search along the outline. Tables of rows feed
 * the calls, and a failing row prints a label or some of its coordinates. Clearances come back in
 * whole units, so 70.71 is expected as 71, while the sampled comparisons are given a tolerance.
 * Extreme coordinates check that distances clamp to INT32_MAX, and degenerate shapes check that
 * the calls return at all.
 */
#include "gen/Geom.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>

#include "gen/GenRect.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Distance from a point to an ellipse outline by dense sampling (0 inside).
double SampledEllipseDistance(double px, double py, double cx, double cy, double a, double b,
                              int n = 100000) {
    // Dividing by the radii maps the ellipse onto the unit circle, so one comparison decides
    // inside or outside, and a point on the outline counts as inside. Both radii must be nonzero.
    // For (50, 10) with radii 100 and 50 the sum is 0.25 + 0.04, which is inside.
    const double h = (px - cx) / a, v = (py - cy) / b;
    if (h * h + v * v <= 1.0) {
        return 0.0;
    }
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        // The sampled points lie on the outline itself, so apart from floating-point error the
        // minimum can only be too large. More samples bring it down towards the true distance.
        best = std::min(best, std::hypot(px - cx - a * std::cos(t), py - cy - b * std::sin(t)));
    }
    return best;
}

TEST(GeomTest, EdgeCasesOfTheClearancePrimitives) {
    const GenRect square(0, 0, 100, 100);
    struct Case {
        const char* what;
        int64_t got, want;
    };
    // The calls run while this array is being built, and the int64_t column takes numeric and
    // yes/no results alike. In the corner row the segment starts 50 right of and 50 above (100,
    // 100), so 70.71 becomes 71. The two ellipses on one vertical are 200 - 50 - 40 = 110 apart.
    const Case cases[] = {
        {"2.5 rounds down", RoundHalfDown(2.5), 2},
        {"-2.5 rounds down", RoundHalfDown(-2.5), -3},
        {"3-4-5", CoordDistance(0, 0, 3, 4), 5},
        {"collinear beyond", Ccw({0, 0}, {1, 0}, {2, 0}), 1},
        {"collinear within", Ccw({0, 0}, {2, 0}, {1, 0}), 0},
        {"collinear behind", Ccw({0, 0}, {1, 0}, {-1, 0}), -1},
        {"shared end", SegmentsIntersectCcw({0, 0}, {10, 0}, {10, 0}, {20, 5}), 1},
        {"segment beside a side", RoundedRectSegmentClearance(square, 0, 150, 20, 150, 80), 50},
        {"segment beyond a corner", RoundedRectSegmentClearance(square, 0, 150, 150, 200, 150), 71},
        {"rounded rectangles", RoundedRectClearance(square, 10, GenRect(150, 0, 250, 100), 0), 50},
        {"point at the ellipse centre", EllipsePointDistance(3, 4, 3, 4, 100, 50), 0},
        {"point beyond the x axis end", EllipsePointDistance(113, 4, 3, 4, 100, 50), 10},
        {"ellipses on one vertical", EllipseEllipseClearance(0, 0, 100, 50, 0, 200, 80, 40), 110},
        {"ellipses overlapping at once", EllipseEllipseClearance(0, 0, 100, 50, 30, 40, 60, 30), 0},
        {"empty text is plain", IsPlainAscii(""), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.what;
    }
}

TEST(GeomTest, RoundingAndPointDistances) {
    // Ties go towards minus infinity (2.5 to 2, -2.5 to -3), and other values go to the nearest
    // integer. NaN maps to 0, and a value too large for int32_t saturates instead of wrapping.
    EXPECT_EQ(RoundHalfDown(2.51), 3);
    EXPECT_EQ(RoundHalfDown(-2.4), -2);
    EXPECT_EQ(RoundHalfDown(std::nan("")), 0);
    EXPECT_EQ(RoundHalfDown(1e20), INT32_MAX);
    // The true distance is 2^32 - 1, which does not fit the result, so it is clamped.
    EXPECT_EQ(CoordDistance(INT32_MIN, 7, INT32_MAX, 7), INT32_MAX);
    EXPECT_DOUBLE_EQ(CoordDistanceD(1, 1, 1, -4), 5.0);
    EXPECT_DOUBLE_EQ(Min4(3, -1, 2, 0), -1.0);
}

TEST(GeomTest, OrientationAndSegmentIntersection) {
    // With y pointing up, a left turn gives 1 and a right turn -1. Collinear points share these
    // values, as the edge case table shows: 1 beyond the second point, 0 between the two and -1
    // behind the first. A result of 0 therefore means more than "on the line".
    EXPECT_EQ(Ccw({0, 0}, {1, 0}, {0, 1}), 1);
    EXPECT_EQ(Ccw({0, 0}, {1, 0}, {0, -1}), -1);

    struct Case {
        GeomPoint a, b, c, d;
        bool meet;
    };
    const Case cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true},  // crossing
        {{0, 0}, {10, 0}, {0, 1}, {10, 1}, false},   // parallel
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, false},     // collinear apart
        {{0, 0}, {10, 0}, {5, 0}, {20, 0}, true},    // collinear overlap
        {{0, 0}, {10, 0}, {5, 1}, {5, 9}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SegmentsIntersectCcw(c.a, c.b, c.c, c.d), c.meet) << c.c.x << "," << c.c.y;
    }
}

TEST(GeomTest, PointAndSegmentDistances) {
    EXPECT_DOUBLE_EQ(PointSegmentDistance(5, 3, 0, 0, 10, 0), 3.0);
    // Here the foot falls before the first end, so the distance is taken to that end: 3 across and
    // 4 up give 5. The next check does the same at the other end.
    EXPECT_DOUBLE_EQ(PointSegmentDistance(-3, 4, 0, 0, 10, 0), 5.0);
    EXPECT_DOUBLE_EQ(PointSegmentDistance(13, 4, 0, 0, 10, 0), 5.0);
    // A segment of zero length is treated as a point, so no division by its length may spoil the
    // result.
    EXPECT_DOUBLE_EQ(PointSegmentDistance(3, 4, 0, 0, 0, 0), 5.0);

    struct Case {
        // Holds x1, y1, x2, y2 of the first segment, then the same four of the second.
        int32_t s[8];
        int32_t distance;
    };
    const Case cases[] = {
        {{0, 0, 10, 10, 0, 10, 10, 0}, 0},     // crossing
        {{0, 0, 10, 0, 13, 4, 20, 4}, 5},      // horizontal pair, apart in x
        {{0, 0, 10, 0, 2, 7, 20, 7}, 7},       // horizontal pair, overlapping in x
        {{0, 0, 10, 0, 5, 3, 5, 20}, 3},       // horizontal and vertical
        {{0, 0, 10, 0, 13, 4, 13, 20}, 5},     // corner to corner
        {{0, 0, 10, 10, 20, 0, 30, -10}, 14},  // slanted: 10 * sqrt(2)
        {{INT32_MIN, 0, INT32_MIN, 10, INT32_MAX, 0, INT32_MAX, 10}, INT32_MAX},
    };
    for (const Case& c : cases) {
        const int32_t* s = c.s;
        EXPECT_EQ(SegmentSegmentDistance(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]),
                  c.distance)
            << s[4] << "," << s[5];
    }
}

TEST(GeomTest, FootOfPerpendicularNamesWhereItLies) {
    // The code says where the foot lies along the direction from the first end to the second: 1
    // before the first end, 2 on it, 3 between, 4 on the second end, 5 beyond it. Swapping the
    // ends turns the 5 for x = 12 into 1. A segment of zero length answers 3, with the foot on its
    // single point.
    struct Case {
        double px, py, x1, y1, x2, y2;
        int32_t code;
        GeomPoint foot;
    };
    const Case cases[] = {
        {-5, 3, 0, 0, 10, 0, 1, {-5, 0}}, {0, 3, 0, 0, 10, 0, 2, {0, 0}},
        {4, 3, 0, 0, 10, 0, 3, {4, 0}},   {10, 3, 0, 0, 10, 0, 4, {10, 0}},
        {12, 3, 0, 0, 10, 0, 5, {12, 0}}, {12, 3, 10, 0, 0, 0, 1, {12, 0}},  // reversed
        {3, 5, 0, 0, 0, 10, 3, {0, 5}},   {0, 10, 0, 0, 10, 10, 3, {5, 5}},
        {7, 7, 2, 2, 2, 2, 3, {2, 2}},
    };
    for (const Case& c : cases) {
        GeomPoint foot;
        EXPECT_EQ(FootOfPerpendicular(c.px, c.py, c.x1, c.y1, c.x2, c.y2, foot), c.code)
            << c.px << "," << c.py;
        EXPECT_DOUBLE_EQ(foot.x, c.foot.x);
        EXPECT_DOUBLE_EQ(foot.y, c.foot.y);
    }
}

TEST(GeomTest, RoundedRectangleGaps) {
    const GenRect square(0, 0, 100, 100);
    struct Case {
        GenRect b;
        int32_t ra, rb, gap;
    };
    // In the last row both rectangles shrink by their radius of 10, leaving core corners at (90,
    // 90) and (120, 120). These are 42.43 apart, and taking off both radii leaves 22.43, so 22.
    const Case rects[] = {
        {{0, 130, 100, 200}, 0, 0, 30},      // vertical gap
        {{103, 104, 200, 200}, 0, 0, 5},     // facing corners
        {{50, 50, 200, 200}, 0, 0, 0},       // overlap
        {{110, 110, 200, 200}, 10, 10, 22},  // rounded corners: cores 30, 30 apart
    };
    for (const Case& c : rects) {
        EXPECT_EQ(RoundedRectClearance(square, c.ra, c.b, c.rb), c.gap) << c.b.left;
        // Swapping the rectangles together with their radii must not change the gap.
        EXPECT_EQ(RoundedRectClearance(c.b, c.rb, square, c.ra), c.gap) << c.b.left;
    }

    struct Seg {
        int32_t r, x1, y1, x2, y2, gap;
    };
    // For the row beyond both top corners, the segment is at y = 115 when x = 100. Its
    // perpendicular distance to the corner (100, 100) is 15 / sqrt(1.01) = 14.93, so 15, although
    // both ends are much farther away.
    const Seg segs[] = {
        {0, -10, 50, 110, 50, 0},        // crossing
        {0, 20, 20, 30, 30, 0},          // inside
        {0, 50, 130, 60, 170, 30},       // both above
        {0, 50, 120, 130, 150, 20},      // side and corner region, side end nearer
        {0, -50, 130, 150, 110, 15},     // beyond both top corners: 14.93
        {0, 110, 400, -400, -110, 134},  // beyond opposite corners: 190 / sqrt 2
        {0, 150, -50, -50, 150, 0},      // opposite corners, crossing two sides
        {10, 150, 20, 150, 80, 50},      // core 60 away, less the radius
        {10, 100, 20, 100, 80, 0},       // touching the rounded side
    };
    for (const Seg& s : segs) {
        EXPECT_EQ(RoundedRectSegmentClearance(square, s.r, s.x1, s.y1, s.x2, s.y2), s.gap)
            << s.x1 << "," << s.y1;
        EXPECT_EQ(RoundedRectSegmentClearance(square, s.r, s.x2, s.y2, s.x1, s.y1), s.gap)
            << s.x2 << "," << s.y2;
    }
    // A radius beyond half the size and an inverted rectangle stay inside the region table.
    EXPECT_EQ(RoundedRectSegmentClearance(square, 80, 300, 50, 300, 60), 170);
    // The corners are given in swapped order, yet the gap equals that of the normal square for the
    // same segment.
    EXPECT_EQ(RoundedRectSegmentClearance(GenRect(100, 100, 0, 0), 0, 150, 20, 150, 80), 50);
}

TEST(GeomTest, EllipsePointDistanceMatchesTheOutline) {
    // The point is straight above the centre, so the answer is 61 - 50 = 11. The next check uses a
    // circle: 50 from the centre, less the radius of 20.
    EXPECT_EQ(EllipsePointDistance(7, 70, 7, 9, 100, 50), 11);
    EXPECT_EQ(EllipsePointDistance(30, 40, 0, 0, 20, 20), 30);
    const int32_t points[][2] = {{100, 100}, {-150, 20}, {60, -60}, {5, 51}, {300, 300}};
    for (const auto& p : points) {
        const double want = SampledEllipseDistance(p[0], p[1], 0, 0, 100, 50);
        EXPECT_NEAR(EllipsePointDistance(p[0], p[1], 0, 0, 100, 50), want, 1.5)
            << p[0] << "," << p[1];
    }
    // Flat and negative radii still end.
    EXPECT_EQ(EllipsePointDistance(0, 10, 0, 0, 100, 0), 10);
    EXPECT_GE(EllipsePointDistance(50, 50, 0, 0, -100, -20), 0);
}

TEST(GeomTest, EllipseEllipseClearance) {
    EXPECT_EQ(EllipseEllipseClearance(0, 0, 100, 50, 300, 0, 80, 40), 120);  // same y
    EXPECT_EQ(EllipseEllipseClearance(0, 0, 50, 50, 100, 100, 20, 20), 71);  // circles
    // The centres are 1.41 apart and the radii add up to 20, so -18.59 is expected as -19. Callers
    // can get a negative clearance for overlapping ellipses that share neither x nor y.
    EXPECT_EQ(EllipseEllipseClearance(0, 0, 10, 10, 1, 1, 10, 10), -19);     // not limited at 0
    // Two true ellipses against sampling: the gap is near the sampled point distances.
    struct Case {
        int32_t cx2, cy2;
    };
    for (const Case& c : {Case{250, 150}, Case{-250, 150}, Case{400, -30}, Case{60, 300}}) {
        double want = std::numeric_limits<double>::max();
        for (int i = 0; i < 2000; ++i) {
            const double t = 2 * std::numbers::pi * i / 2000;
            // Passing 2000 samples instead of the default keeps this nested search to 4 million
            // distances per case. Neighbouring samples are still less than a third of a unit
            // apart, well within the tolerance of 3.
            want = std::min(
                want, SampledEllipseDistance(c.cx2 + 80 * std::cos(t), c.cy2 + 30 * std::sin(t), 0,
                                             0, 100, 50, 2000));
            // Zero means a point of the second ellipse lies in the first, and no later sample can
            // go lower.
            if (want == 0.0) {
                break;
            }
        }
        EXPECT_NEAR(EllipseEllipseClearance(0, 0, 100, 50, c.cx2, c.cy2, 80, 30), want, 3.0)
            << c.cx2 << "," << c.cy2;
    }
    // Degenerate and extreme pairs end.
    EXPECT_GE(EllipseEllipseClearance(0, 0, 0, 50, 100, 100, 40, 0), 0);
    EXPECT_GE(EllipseEllipseClearance(INT32_MIN, INT32_MIN, INT32_MAX, 1, INT32_MAX, INT32_MAX, 1,
                                      INT32_MAX),
              0);
}

TEST(GeomTest, EllipseSegmentAndRectangleGaps) {
    struct Case {
        int32_t x1, y1, x2, y2, gap;
    };
    const Case segs[] = {
        {0, 0, 500, 500, 0},       // an end at the centre
        {50, 10, 500, 500, 0},     // an end inside
        {-200, 80, 200, 80, 30},   // parallel above
        {200, -10, 200, 10, 100},  // vertical, foot between the ends
        {150, 100, 300, 100, 0},   // placeholder replaced below
    };
    for (const Case& c : segs) {
        // The row starting at x = 150 takes its expected value from sampling. That segment runs
        // away from the ellipse, so its nearest point is its first end and one point distance is
        // enough. A new row with the same x1 would have its own gap ignored.
        const int32_t want =
            c.x1 == 150
                ? static_cast<int32_t>(std::lround(SampledEllipseDistance(150, 100, 0, 0, 100, 50)))
                : c.gap;
        EXPECT_NEAR(EllipseSegmentClearance(0, 0, 100, 50, c.x1, c.y1, c.x2, c.y2), want, 1)
            << c.x1 << "," << c.y1;
    }
    // A slanted segment passing the ellipse: the sampled minimum over the segment.
    double want = std::numeric_limits<double>::max();
    // Runs up to and including 2000 so that both ends of the segment are sampled.
    for (int i = 0; i <= 2000; ++i) {
        const double t = i / 2000.0;
        want = std::min(want,
                        SampledEllipseDistance(-200 + 400 * t, 200 - 100 * t, 0, 0, 100, 50, 2000));
    }
    EXPECT_NEAR(EllipseSegmentClearance(0, 0, 100, 50, -200, 200, 200, 100), want, 1.5);

    const GenRect rect(150, -20, 200, 20);
    EXPECT_EQ(EllipseRoundedRectClearance(0, 0, 100, 50, rect, 0), 50);
    // Rounding the corners by 10 leaves the left side straight from y = -10 to 10, which faces the
    // ellipse's end at (100, 0), so the gap stays 50.
    EXPECT_EQ(EllipseRoundedRectClearance(0, 0, 100, 50, rect, 10), 50);
    EXPECT_EQ(EllipseRoundedRectClearance(0, 0, 100, 50, GenRect(-20, 80, 20, 90), 0), 30);
    EXPECT_EQ(EllipseRoundedRectClearance(0, 0, 100, 50, GenRect(-500, -5, 500, 5), 0), 0);
    // The nearest part of this rectangle is its corner (150, 100), so the result must agree with
    // the point distance.
    EXPECT_EQ(EllipseRoundedRectClearance(0, 0, 100, 50, GenRect(150, 100, 200, 150), 0),
              EllipsePointDistance(150, 100, 0, 0, 100, 50));
}

TEST(GeomTest, OutcodesAndPlainText) {
    const GenRect r(0, 0, 10, 10);
    // Left of and above the rectangle gives 9, right of and below it gives 6. The two share no
    // bit, so opposite sides can be told apart with a bitwise AND. A point on the border has code
    // 0, as the third check shows.
    EXPECT_EQ(RectOutcode(-1, 11, r), 9);
    EXPECT_EQ(RectOutcode(11, -1, r), 6);
    EXPECT_EQ(RectOutcode(10, 0, r), 0);
    EXPECT_TRUE(IsPlainAscii(nullptr));
    // 0x7f is the highest value that fits in seven bits and still passes, while 0xe9 below has the
    // top bit set and fails.
    EXPECT_TRUE(IsPlainAscii("R12 \x7f"));
    EXPECT_FALSE(IsPlainAscii("caf\xe9"));
}

}  // namespace
