/*
 * Checks the integer and floating-point geometry helpers: directions, arc centres, intersections
 * of circles, arcs and segments, and crossing codes. Many helpers return a count or code and write
 * points through output arguments, so the tests look at both. Calls on input without an answer,
 * such as parallel lines or a zero vector, run while an AssertRecorder is alive, and the test then
 * asks it what was reported. Angles are counterclockwise from the positive x axis, with y pointing
 * up, in tenths of a degree or in radians.
 */
#include "gen/GeometricUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

#include "gen/GenArc.h"
#include "gen/GenLine.h"
#include "gen/GenRect.h"
#include "tests/support/AssertRecorder.h"

namespace {

TEST(GeometricUtilsTest, EdgeCasesOfTheGeometricUtilities) {
    test::AssertRecorder rec;  // the parallel lines below report
    const AppPoint o(0, 0), p1(1000, 0), p2(0, 1000);
    AppPoint c, q1, q2;
    DVector d;
    // Overwrites q1, which the circle rows use as well, so it is called after they have been
    // compared.
    auto crossing = [&] {
        return ClassifyCrossing({1000, 100}, {0, 100}, {100, 0}, {100, 1000}, {}, {}, {}, {}, q1);
    };
    struct Case {
        const char* what;
        int64_t got, want;
    };
    // The rows are evaluated from top to bottom while the array is built, and some depend on that.
    // The circle call fills q1 and q2 for the two rows after it, and crossing() later fills q1 for
    // the row that follows. Moving a row away from the call that feeds it would compare stale
    // points.
    const Case cases[] = {
        {"direction to itself", AngleTenths(o, o), 900},
        {"direction south-east", AngleTenths(o, {10, -10}), 3150},
        {"direction west", AngleTenths(o, {-1, 0}), 1800},
        {"centre for 900", ArcCentre(c, p1, p2, 900) == AppPoint(0, 0), 1},
        {"centre for -900", ArcCentre(c, p1, p2, -900) == AppPoint(1000, 1000), 1},
        {"centre for 1800", ArcCentre(c, p1, p2, 1800) == AppPoint(500, 500), 1},
        {"on arc with tolerance 0", IsOnArc(o, {100, 0}, {0, 100}, {100, 0}, 0), 0},
        {"circle through a segment", CircleSegmentIntersection(o, 100, {-200, 0}, {200, 0}, q1, q2),
         2},
        {"first circle point", q1 == AppPoint(100, 0), 1},
        {"second circle point", q2 == AppPoint(-100, 0), 1},
        {"two vertical directions", LinesIntersectD({0, 0}, {0, 1}, {5, 0}, {0, 1}, d), 0},
        {"collinear end to end", ClassifySegments({0, 0}, {10, 0}, {10, 0}, {20, 0}), 2},
        {"collinear overlap", ClassifySegments({0, 0}, {10, 0}, {5, 0}, {20, 0}), 3},
        {"proper crossing", ClassifySegments({0, 0}, {10, 10}, {0, 10}, {10, 0}), 1},
        {"common end at an angle", ClassifySegments({0, 0}, {10, 0}, {10, 0}, {20, 5}), 2},
        {"clean crossing", crossing(), 66},
        {"crossing point", q1 == AppPoint(100, 100), 1},
        {"both ends left of the rectangle",
         SegmentMeetsRect({-10, 0}, {-5, 50}, GenRect(0, 0, 100, 100)), 0},
        {"left of the line", SideOfLine(o, {10, 0}, {5, 3}), 1},
        {"on the line", SideOfLine(o, {10, 0}, {5, 0}), 0},
        {"right of the reversed line", SideOfLine({10, 0}, o, {5, 3}), -1},
        {"inside the sector", SectorTest(o, {10, 0}, {0, 10}, {5, 5}), 1},
        {"outside the sector", SectorTest(o, {10, 0}, {0, 10}, {-5, -5}), 0},
        {"on the sector's side", SectorTest(o, {10, 0}, {0, 10}, {20, 0}), 2},
        {"lines meeting", LineIntersectionPoint(o, {10, 0}, {5, -5}, {5, 5}, c) == AppPoint(5, 0),
         1},
        {"parallel lines", LineIntersectionPoint(o, {10, 0}, {0, 5}, {10, 5}, c) == o, 1},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.got, k.want) << k.what;
    }
    // Of the calls above, just the parallel lines report. The two vertical directions given to
    // LinesIntersectD return 0 without a report, so a count of 2 would mean another call has
    // started to raise.
    EXPECT_EQ(rec.Count(), 1u);
}

TEST(GeometricUtilsTest, DirectionsAndDistances) {
    struct Angle {
        AppPoint to;
        int32_t tenths;
    };
    // The angle is rounded and then wrapped. For (1000, -1) it is 3599.43, so 3599, but for
    // (100000, -1) it is 3599.99, which rounds to 3600 and must come back as 0. The INT32_MIN row
    // would overflow if its coordinates were negated in 32 bits.
    const Angle angles[] = {
        {{0, -5}, 2700}, {{1000, -1}, 3599}, {{100000, -1}, 0}, {{INT32_MIN, INT32_MIN}, 2250}};
    for (const Angle& a : angles) {
        EXPECT_EQ(AngleTenths(AppPoint(0, 0), a.to), a.tenths) << a.to.x << "," << a.to.y;
    }
    // The vertical difference is the first argument, as in atan2, but results run from 0 up to a
    // full turn: (-3, 0) points straight down and gives 270 degrees. A zero vector gives 0 here,
    // whereas AngleTenths answers 900 for a point and itself.
    EXPECT_DOUBLE_EQ(AngleRad(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(AngleRad(-3, 0), 3 * std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(AngleRad(0, -3), std::numbers::pi);
    EXPECT_DOUBLE_EQ(AngleRad(-7, -7), 5 * std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(DirectionRad(AppPoint(5, 5), AppPoint(5, 0)), 3 * std::numbers::pi / 2);

    struct Dist {
        AppPoint a, b;
        int32_t d;
    };
    // Results are rounded, so 9.90 becomes 10. The last two rows exceed the int32_t range and are
    // clamped.
    const Dist dists[] = {{{0, 0}, {3, 4}, 5},
                          {{0, 0}, {7, 7}, 10},
                          {{0, 0}, {0, -9}, 9},
                          {{INT32_MIN, 0}, {INT32_MAX, 0}, INT32_MAX},
                          {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX - 1}, INT32_MAX}};
    for (const Dist& d : dists) {
        EXPECT_EQ(PointDistance(d.a, d.b), d.d) << d.b.x;
    }
}

TEST(GeometricUtilsTest, SideOfLineIsExactOverTheWholeRange) {
    struct Case {
        AppPoint a, b, p;
        int32_t side;
    };
    // The sign is 1 to the left of the direction from a to b and -1 to the right, so swapping a
    // and b flips it. In the last row the two products are close to 2^64 and differ by 2^32 - 1,
    // so signed 64-bit arithmetic could not hold them.
    const Case cases[] = {
        {{0, 0}, {0, 10}, {3, 5}, -1},
        {{0, 10}, {0, 0}, {3, 5}, 1},
        {{0, 0}, {10, 10}, {3, 4}, 1},
        {{0, 0}, {10, 10}, {4, 3}, -1},
        // Products beyond 64 bits: off the line by one unit.
        {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX - 1}, {INT32_MAX, INT32_MAX}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SideOfLine(c.a, c.b, c.p), c.side) << c.p.x << "," << c.p.y;
    }
}

TEST(GeometricUtilsTest, ArcCentreFollowsTheSweep) {
    const AppPoint p1(1000, 0), p2(0, 1000);
    struct Case {
        int16_t sweep;
        AppPoint centre;
    };
    // The sign and size of the sweep choose between the two possible centres. For 2700 the start
    // lies at 270 degrees seen from (1000, 1000), and 270 more leads to 180 degrees, where p2 is.
    // A full turn of 3600 gives the start point as the centre.
    const Case cases[] = {{2700, {1000, 1000}}, {-2700, {0, 0}}, {3600, {1000, 0}}};
    for (const Case& c : cases) {
        AppPoint centre;
        EXPECT_EQ(ArcCentre(centre, p1, p2, c.sweep), c.centre) << c.sweep;
        EXPECT_EQ(centre, c.centre);
    }
    test::AssertRecorder rec;
    AppPoint centre;
    // A sweep of 0 determines no centre, so the start point comes back and an assertion is raised.
    EXPECT_EQ(ArcCentre(centre, p1, p2, 0), p1);
    EXPECT_TRUE(rec.Raised("gen/GeometricUtils"));
}

TEST(GeometricUtilsTest, OnArcAndInSectorTests) {
    const AppPoint c(0, 0), s(100, 0), e(0, 100);
    // (71, 71) is 100.41 from the centre, within the tolerance of 1, and its 45 degrees lie
    // between the arc's 0 and 90. The next two checks fail on angle and on radius respectively.
    EXPECT_TRUE(IsOnArc(c, s, e, AppPoint(71, 71), 1));
    EXPECT_FALSE(IsOnArc(c, s, e, AppPoint(-71, 71), 1));
    EXPECT_FALSE(IsOnArc(c, s, e, AppPoint(60, 60), 1));
    EXPECT_TRUE(IsInArcSector(c, s, e, AppPoint(60, 60)));
    // The sector test has no tolerance, so the 100.41 that passed as on the arc is outside here.
    EXPECT_FALSE(IsInArcSector(c, s, e, AppPoint(71, 71)));
    EXPECT_FALSE(IsInArcSector(c, s, e, AppPoint(-10, -10)));
    // Counterclockwise past 0 degrees.
    EXPECT_TRUE(IsOnArc(c, AppPoint(0, -100), AppPoint(0, 100), AppPoint(100, 0), 1));
}

TEST(GeometricUtilsTest, CircleIntersections) {
    const AppPoint origin(0, 0);
    AppPoint a, b;
    // The line y = 100 touches the circle and counts as one point, not two equal ones. Moving it
    // out by one unit gives none.
    EXPECT_EQ(CircleSegmentIntersection(origin, 100, AppPoint(-200, 100), AppPoint(200, 100), a, b),
              1);
    EXPECT_EQ(a, AppPoint(0, 100));
    EXPECT_EQ(CircleSegmentIntersection(origin, 100, AppPoint(-200, 101), AppPoint(200, 101), a, b),
              0);
    // Both ends coincide on the circle: one point is reported, without a division by the zero
    // length.
    EXPECT_EQ(CircleSegmentIntersection(origin, 100, AppPoint(0, 100), AppPoint(0, 100), a, b), 1);

    struct Case {
        AppPoint c1;
        double r1;
        AppPoint c2;
        double r2;
        int32_t n;
        AppPoint p1, p2;
    };
    // In the first row the centres are 8 apart, so the points lie 4 along and sqrt(25 - 16) = 3 to
    // either side. Swapping the circles gives the same order of points; with equal x, the larger y
    // comes first.
    const Case cases[] = {
        {{0, 0}, 5, {8, 0}, 5, 2, {4, 3}, {4, -3}},
        {{8, 0}, 5, {0, 0}, 5, 2, {4, 3}, {4, -3}},  // ordered by x first
        {{0, 0}, 5, {10, 0}, 5, 1, {5, 0}, {}},      // touching outside
        {{0, 0}, 10, {5, 0}, 5, 1, {10, 0}, {}},     // touching inside
        {{0, 0}, 5, {0, 20}, 5, 0, {}, {}},          // apart
        {{0, 0}, 20, {1, 1}, 5, 0, {}, {}},          // nested
    };
    for (const Case& c : cases) {
        AppPoint p, q;
        // Stops the test on a wrong count, since the count decides which outputs are compared
        // below.
        ASSERT_EQ(CircleCircleIntersection(c.c1, c.r1, c.c2, c.r2, p, q), c.n) << c.c2.x;
        if (c.n >= 1) {
            EXPECT_EQ(p, c.p1);
        }
        if (c.n == 2) {
            EXPECT_EQ(q, c.p2);
        }
    }
    // Large circles on a skew centre line: the points lie on both circles to the unit.
    const AppPoint c1(0, 0), c2(1234567, 345678);
    ASSERT_EQ(CircleCircleIntersection(c1, 1000000, c2, 1000000, a, b), 2);
    for (const AppPoint& p : {a, b}) {
        // The points are rounded to whole units, which can shift them by up to 0.71, so a
        // tolerance of 1 is enough.
        EXPECT_NEAR(std::hypot(p.x - c1.x, p.y - c1.y), 1000000, 1.0);
        EXPECT_NEAR(std::hypot(p.x - c2.x, p.y - c2.y), 1000000, 1.0);
    }
}

TEST(GeometricUtilsTest, CircleSegmentIntersectionPutsALoneSecondPointFirst) {
    // Only the second root lies on the segment; it used to be answered as two points with
    // the first output never written.
    AppPoint a(-7, -7), b(-7, -7);
    // The segment runs from x = 200 down to 50 and meets the circle at (100, 0), while (-100, 0)
    // lies beyond its end. The outputs start as (-7, -7), so a point that was not written would
    // show.
    EXPECT_EQ(
        CircleSegmentIntersection(AppPoint(0, 0), 100, AppPoint(200, 0), AppPoint(50, 0), a, b), 1);
    EXPECT_EQ(a, AppPoint(100, 0));
}

TEST(GeometricUtilsTest, ArcSegmentIntersection) {
    const AppPoint c(0, 0), s(100, 0), e(0, 100);
    AppPoint a, b;
    // The line y = 50 meets the circle at x = 86.6 and -86.6, and just the first is within the
    // quarter. It is expected as 86, which puts it 99.48 from the centre, so the tolerance has to
    // absorb that half unit.
    EXPECT_EQ(ArcSegmentIntersection(c, s, e, AppPoint(-200, 50), AppPoint(200, 50), 2, a, b), 1);
    EXPECT_EQ(a, AppPoint(86, 50));
    EXPECT_EQ(b, AppPoint(0, 0));  // the point off the arc is cleared
    EXPECT_TRUE(ArcSegmentIntersects(c, s, e, AppPoint(-200, 50), AppPoint(200, 50), 2));
    EXPECT_FALSE(ArcSegmentIntersects(c, s, e, AppPoint(-200, -50), AppPoint(200, -50), 2));
    EXPECT_FALSE(ArcSegmentIntersects(c, s, e, AppPoint(200, 50), AppPoint(300, 50), 2));
}

TEST(GeometricUtilsTest, ArcArcIntersectionFindsARealCrossingThatToleranceZeroRejected) {
    // Tolerance 0 rejected every point, so overlapping arcs were never found to meet.
    const ArcPoints quarter{{0, 0}, {1000, 0}, {0, 1000}};
    const ArcPoints upper{{1000, 0}, {1000, 1000}, {0, 0}};  // 90 to 180 degrees
    AppPoint a, b;
    // Both circles have radius 1000 and centres 1000 apart, so they meet at x = 500 and y = 866 or
    // -866. Seen from the second centre, the upper point is at 120 degrees, within its 90 to 180.
    ASSERT_EQ(ArcArcIntersection(quarter, upper, a, b), 1);
    EXPECT_EQ(a, AppPoint(500, 866));
    EXPECT_EQ(b, AppPoint(0, 0));  // (500, -866) lies off the quarter

    const ArcPoints right{{0, 0}, {0, -1000}, {0, 1000}};
    const ArcPoints left{{1000, 0}, {1000, 1000}, {1000, -1000}};
    ASSERT_EQ(ArcArcIntersection(right, left, a, b), 2);
    // Which of the two points comes first is left open: the checks ask for the same x and opposite
    // y.
    EXPECT_EQ(a.x, 500);
    EXPECT_EQ(b.x, 500);
    EXPECT_EQ(std::abs(a.y), 866);
    EXPECT_EQ(a.y, -b.y);

    // A short arc that misses both circle points: nothing counts, both cleared.
    const ArcPoints shortArc{{1000, 0}, {1000, 1000}, {826, 985}};  // 90 to 100 degrees
    EXPECT_EQ(ArcArcIntersection(right, shortArc, a, b), 0);
    EXPECT_EQ(a, AppPoint(0, 0));
    EXPECT_EQ(b, AppPoint(0, 0));
}

TEST(GeometricUtilsTest, ArcArcIntersectionWidthsCountsTheStrokes) {
    const ArcPoints quarter{{0, 0}, {1000, 0}, {0, 1000}};
    const ArcPoints facing{{2100, 0}, {2100, 1000}, {2100, -1000}};  // 100 apart at (1050, 0)
    // Half of each width reaches out from its arc, so 50 + 50 just closes the gap of 100, and
    // touching counts as meeting. With widths of 50 the strokes cover 25 + 25 and stay apart.
    EXPECT_TRUE(ArcArcIntersectionWidths(quarter, facing, 100, 100));
    EXPECT_FALSE(ArcArcIntersectionWidths(quarter, facing, 50, 50));
    EXPECT_FALSE(ArcArcIntersectionWidths(quarter, facing, 0, 0));
}

TEST(GeometricUtilsTest, SegmentClassification) {
    struct Case {
        AppPoint a0, a1, b0, b1;
        int32_t kind;
    };
    // The kinds are 0 for apart, 1 for a crossing inside both segments, 2 for meeting at an end of
    // at least one, and 3 for a collinear overlap. The last row crosses the diagonals of the whole
    // coordinate range, where 32-bit differences would overflow.
    const Case cases[] = {
        {{0, 0}, {10, 0}, {11, 0}, {20, 0}, 0},
        {{0, 0}, {10, 10}, {5, 6}, {20, 30}, 0},
        {{0, 0}, {10, 10}, {5, 5}, {20, 20}, 3},
        {{0, 0}, {10, 0}, {5, 0}, {5, 8}, 2},
        {{INT32_MIN, INT32_MIN},
         {INT32_MAX, INT32_MAX},
         {INT32_MIN, INT32_MAX},
         {INT32_MAX, INT32_MIN},
         1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifySegments(c.a0, c.a1, c.b0, c.b1), c.kind) << c.b0.x << "," << c.b0.y;
    }
}

TEST(GeometricUtilsTest, LineIntersections) {
    AppPoint p;
    // The lines y = x and y = 3 + x / 10 meet at x = 3.33, which is rounded to (3, 3).
    EXPECT_EQ(LineIntersectionPoint({0, 0}, {10, 10}, {0, 3}, {10, 4}, p), AppPoint(3, 3));
    // These lines are parallel too, but they share the end (10, 0), and that point is the answer.
    EXPECT_EQ(LineIntersectionPoint({0, 0}, {10, 0}, {10, 0}, {20, 0}, p), AppPoint(10, 0));
    {
        test::AssertRecorder rec;
        LineIntersectionPoint({0, 0}, {10, 0}, {0, 5}, {10, 5}, p);
        EXPECT_TRUE(rec.Raised("gen/GeometricUtils"));
    }

    struct Code {
        AppPoint a0, a1, b0, b1;
        int32_t code;
        double x, y;
    };
    // Ends that lie on the other segment add up as flags: 1 for b0, 2 for b1 and 4 for a0. At (10,
    // 0) A's second end meets b0, and 9 is that 1 plus 8. A crossing away from the ends has code
    // 0.
    const Code codes[] = {
        {{0, 0}, {10, 0}, {4, -5}, {4, 5}, 0, 4, 0},
        {{0, 0}, {10, 0}, {5, 0}, {5, 5}, 1, 5, 0},
        {{0, 0}, {10, 0}, {5, 5}, {5, 0}, 2, 5, 0},
        {{0, 0}, {10, 0}, {0, 3}, {0, -3}, 4, 0, 0},
        {{0, 0}, {10, 0}, {10, 0}, {10, 5}, 9, 10, 0},
        {{0, 0}, {10, 0}, {10, 0}, {20, 0}, 9, 10, 0},
    };
    for (const Code& c : codes) {
        DVector out;
        EXPECT_EQ(LineIntersectionCode(c.a0, c.a1, c.b0, c.b1, out), c.code) << c.b0.x;
        EXPECT_DOUBLE_EQ(out.x, c.x);
        EXPECT_DOUBLE_EQ(out.y, c.y);
    }

    DVector out;
    // The arguments are a point and a direction, twice, not four end points. Directions (1, 1) and
    // (2, 2) are parallel, so there is no result.
    EXPECT_FALSE(LinesIntersectD({0, 0}, {1, 1}, {5, 0}, {2, 2}, out));
    ASSERT_TRUE(LinesIntersectD({3, 0}, {0, 1}, {0, 1}, {1, 1}, out));
    EXPECT_DOUBLE_EQ(out.x, 3);
    EXPECT_DOUBLE_EQ(out.y, 4);
}

TEST(GeometricUtilsTest, CrossingClassification) {
    struct Case {
        AppPoint a0, a1, b0, b1, aPrev, aNext, bPrev, bNext;
        int32_t result;
    };
    // The neighbouring points decide cases where an end lies on the other segment. In the touch
    // row, B arrives from (0, 100) and leaves to (100, 100), both above A, so it does not pass
    // through.
    const Case cases[] = {
        // The clean crossing with B reversed.
        {{1000, 100}, {0, 100}, {100, 1000}, {100, 0}, {}, {}, {}, {}, 129},
        // B starts on A and both of B's arms leave on the same side: a touch.
        {{0, 0}, {200, 0}, {100, 0}, {100, 100}, {}, {}, {0, 100}, {}, 80},
        // B a single point on A: undecidable.
        {{0, 0}, {200, 0}, {100, 0}, {100, 0}, {}, {}, {}, {}, -1},
    };
    for (const Case& c : cases) {
        AppPoint p;
        EXPECT_EQ(ClassifyCrossing(c.a0, c.a1, c.b0, c.b1, c.aPrev, c.aNext, c.bPrev, c.bNext, p),
                  c.result)
            << c.b0.x << "," << c.b0.y;
    }
}

TEST(GeometricUtilsTest, SegmentsAgainstRectanglesSectorsAndFeet) {
    const GenRect r(0, 0, 100, 100);
    EXPECT_TRUE(SegmentMeetsRect({-50, 50}, {150, 60}, r));
    EXPECT_TRUE(SegmentMeetsRect({50, 50}, {500, 500}, r));
    // The bounding boxes overlap, but the segment is already at y = 181 when it reaches x = 0, so
    // comparing boxes would not be enough.
    EXPECT_FALSE(SegmentMeetsRect({-50, 90}, {10, 200}, r));
    EXPECT_TRUE(SegmentMeetsRect({-50, 50}, {50, 150}, r));  // through the corner (0, 100)
    EXPECT_FALSE(SegmentMeetsRect({INT32_MIN, 101}, {INT32_MAX, 102}, r));

    const AppPoint o(0, 0), a(10, 0), b(0, 10);
    EXPECT_EQ(SectorTest(o, a, b, {0, 0}), 2);
    // The sector runs counterclockwise from the first arm to the second. From b to a it covers 90
    // to 360 degrees, which leaves out 45. Equal arms define no sector and give -1.
    EXPECT_EQ(SectorTest(o, b, a, {5, 5}), 0);  // the long way round
    EXPECT_EQ(SectorTest(o, a, a, {5, 5}), -1);

    // The limit is inclusive, so a distance of 3 passes and 4 does not. It holds past the ends as
    // well, where (104, 0) is 4 away.
    EXPECT_TRUE(IsNearSegment({0, 0}, {100, 0}, {50, 3}, 3));
    EXPECT_FALSE(IsNearSegment({0, 0}, {100, 0}, {50, 4}, 3));
    EXPECT_FALSE(IsNearSegment({0, 0}, {100, 0}, {104, 0}, 3));

    AppPoint foot;
    double distance;
    EXPECT_TRUE(ProjectOntoSegment({0, 0}, {100, 0}, {30, 40}, foot, distance));
    EXPECT_EQ(foot, AppPoint(30, 0));
    EXPECT_DOUBLE_EQ(distance, 40);
    // Without a foot on the segment both outputs are set to -1, so values from an earlier call do
    // not survive. The call also refuses a segment of zero length.
    EXPECT_FALSE(ProjectOntoSegment({0, 0}, {100, 0}, {-30, 40}, foot, distance));
    EXPECT_EQ(foot, AppPoint(-1, -1));
    EXPECT_DOUBLE_EQ(distance, -1);
    EXPECT_FALSE(ProjectOntoSegment({0, 0}, {100, 0}, {130, 40}, foot, distance));
    EXPECT_FALSE(ProjectOntoSegment({5, 5}, {5, 5}, {130, 40}, foot, distance));
}

TEST(GeometricUtilsTest, ArcEndLinesAndVectors) {
    const GenArc arc(0, 0, 100, 0, 900);
    GenLine line;
    ArcEndLine(arc, true, 50, line);
    // The line is tangent to the arc and follows its direction of travel. At the end it leaves (0,
    // 100) towards negative x; at the start it arrives at (100, 0) from below, so there the arc's
    // point is p2.
    EXPECT_EQ(line.p1, AppPoint(0, 100));
    EXPECT_EQ(line.p2, AppPoint(-50, 100));
    EXPECT_EQ(line.width, 1);
    ArcEndLine(arc, false, 50, line);
    EXPECT_EQ(line.p1, AppPoint(100, -50));
    EXPECT_EQ(line.p2, AppPoint(100, 0));
    {
        test::AssertRecorder rec;
        ArcEndLine(GenArc(0, 0, 0, 0, 900), true, 50, line);
        EXPECT_TRUE(rec.Raised("gen/GeometricUtils"));
    }

    const Projection pr = VectorProject({3, 4}, {10, 0});
    EXPECT_DOUBLE_EQ(pr.projection.x, 3);
    EXPECT_DOUBLE_EQ(pr.rejection.y, 4);
    EXPECT_DOUBLE_EQ(pr.rejectionLength, 4);
    // For (1, 2), true turns a quarter counterclockwise to (-2, 1) and false clockwise to (2, -1).
    EXPECT_DOUBLE_EQ(VectorPerp({1, 2}, true).x, -2);
    EXPECT_DOUBLE_EQ(VectorPerp({1, 2}, false).y, -1);
    // Halves go away from zero: 0.5 adds 1 and -0.5 takes 1 off, unlike RoundHalfDown, which would
    // send 0.5 to 0.
    EXPECT_EQ(PointPlusVector({10, 10}, {0.5, -0.5}), AppPoint(11, 9));
    EXPECT_DOUBLE_EQ(CrossProduct({2, 0}, {0, 3}), 6);
    test::AssertRecorder rec;
    CrossProduct({0, 0}, {1, 1});
    EXPECT_TRUE(rec.Raised("gen/GeometricUtils"));
}

}  // namespace
