/*
 * Checks arcs together with the rectangles, lines and points they are measured by. Angles are
 * tenths of a degree, and an arc runs counterclockwise from start to end, passing 0 degrees when
 * start is not below end. The helpers turn results into text so that one table can compare
 * different types and show both values on failure. Later tests cover bounds, tessellation,
 * building an arc from points or from a polygon edge, refused arguments and saturation at the
 * 32-bit limits.
 */
#include "gen/GenArc.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "gen/EnhPoly.h"
#include "gen/GenLine.h"
#include "gen/GenPoly.h"
#include "gen/GenRect.h"
#include "tests/support/AssertRecorder.h"

namespace {

std::string Text(const AppPoint& p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

std::string Text(const GenRect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
           std::to_string(r.right) + "," + std::to_string(r.top) + ")";
}

std::string Bounds(int32_t start, int32_t end) {
    GenRect r;
    GenArc(0, 0, 100, start, end).GetBounds(r);
    return Text(r);
}

std::string Tessellated(const GenArc& arc) {
    GenPoly poly;
    arc.Tessellate(poly);
    return std::to_string(poly.Count()) + " ending " + Text(poly.At(poly.Count() - 1));
}

std::string ByEndPoints(const AppPoint& p1, const AppPoint& p2, const AppPoint& hint) {
    GenArc arc;
    arc.SetByEndPoints(p1, p2, hint);
    return Text(arc.Centre()) + " r" + std::to_string(arc.radius) + " " +
           std::to_string(arc.start) + ".." + std::to_string(arc.end);
}

// The rectangle is taken by value because Rotate90 changes it in place.
std::string Turned(GenRect r, const AppPoint& centre, int32_t angle) {
    r.Rotate90(centre, angle);
    return Text(r);
}

std::string Rotated(AppPoint p, int32_t angle) {
    return Text(p.Rotate(angle, AppPoint(0, 0)));
}

std::string LineBounds(const GenLine& line) {
    GenRect r;
    line.GetBounds(r);
    return Text(r);
}

TEST(GenArcTest, EdgeCasesOfArcsRectanglesLinesAndPoints) {
    const GenRect r(0, 0, 100, 100);
    struct Case {
        const char* what;
        std::string got, want;
    };
    // The bounds need more than the two end points: 450 to 1350 has both ends at y = 71, but
    // passes 900, which raises the top to 100. The line of width 11 grows by 5, as half the width
    // is rounded down.
    const Case cases[] = {
        {"bounds 0..900", Bounds(0, 900), "(0,0,100,100)"},
        {"bounds 450..1350", Bounds(450, 1350), "(-71,71,71,100)"},
        {"bounds 3150..450 pass 0 degrees", Bounds(3150, 450), "(71,-71,100,71)"},
        {"end point at 2700", Text(GenArc(AppPoint(5, 5), 100, 0, 2700).EndPoint()), "(5,-95)"},
        {"quarter circle tessellation", Tessellated(GenArc(0, 0, 1000, 0, 900)),
         "17 ending (0,1000)"},
        {"arc by end points", ByEndPoints({100, 0}, {0, 100}, {0, 0}), "(0,0) r100 0..900"},
        {"strict test on an edge", std::to_string(r.ContainsPointStrict({100, 50})), "0"},
        {"inclusive test on an edge", std::to_string(r.ContainsPoint({100, 50})), "1"},
        {"quarter turn", Turned(GenRect(0, 0, 10, 20), {0, 0}, 900), "(-20,0,0,10)"},
        {"point turned 900", Rotated({10, 0}, 900), "(0,10)"},
        {"point turned 450", Rotated({10, 0}, 450), "(7,7)"},
        {"line bounds", LineBounds(GenLine({0, 0}, {100, 0}, 11)), "(-5,-5,105,5)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.what;
    }
}

TEST(GenArcTest, BoundsCoverTheAxisCrossings) {
    struct Case {
        int32_t start, end;
        GenRect bounds;
    };
    // From 2000 the arc passes 2700, 0 and 900, reaching the bottom, right and top extremes. The
    // left edge is set by the start point: 100 * cos(200 degrees) rounds to -94.
    const Case cases[] = {
        {900, 2700, {-100, -100, 0, 100}},
        {0, 0, {-100, -100, 100, 100}},       // start >= end: the full turn
        {2000, 1000, {-94, -100, 100, 100}},  // 200 to 100 degrees misses 180
    };
    for (const Case& c : cases) {
        GenRect r;
        GenArc(0, 0, 100, c.start, c.end).GetBounds(r);
        EXPECT_EQ(r, c.bounds) << c.start << ".." << c.end;
    }
}

TEST(GenArcTest, EndPointsAreExactOnTheAxes) {
    const GenArc arc(AppPoint(5, 5), 100, 900, 1800);
    EXPECT_EQ(arc.StartPoint(), AppPoint(5, 105));
    EXPECT_EQ(arc.EndPoint(), AppPoint(-95, 5));
    EXPECT_EQ(GenArc(0, 0, 100, 450, 0).StartPoint(), AppPoint(71, 71));
}

TEST(GenArcTest, TessellatesAQuarterCircleWithTheDefaultStep) {
    GenPoly poly;
    EXPECT_TRUE(GenArc(0, 0, 1000, 0, 900).Tessellate(poly));
    // The default step here is atan(0.1), about 0.0997 radians. A quarter turn holds 15.76 of
    // them, giving points 0 to 15 plus the exact end point.
    ASSERT_EQ(poly.Count(), 17);
    EXPECT_EQ(poly.At(0), AppPoint(1000, 0));
    const double step = std::atan(0.1);
    EXPECT_EQ(poly.At(1), AppPoint(static_cast<int32_t>(std::lround(1000 * std::cos(step))),
                                   static_cast<int32_t>(std::lround(1000 * std::sin(step)))));
    EXPECT_EQ(poly.At(16), AppPoint(0, 1000));
}

TEST(GenArcTest, TessellateEndsForSmallRadiiAndDegenerateSteps) {
    // A radius below 10 made the default step 0; a negative or vanishing step never advanced.
    struct Case {
        int32_t radius;
        double step;
    };
    // Half a turn at a step of 1e-300 could never finish, since adding so little does not change
    // the angle. The point count must therefore be capped.
    const Case cases[] = {{0, 0.0}, {5, 0.0}, {9, 0.0}, {100, -0.5}, {100, 1e-300}};
    for (const Case& c : cases) {
        GenPoly poly;
        EXPECT_TRUE(GenArc(0, 0, c.radius, 0, 1800).Tessellate(poly, c.step));
        // A fatal check, because the last point is read at Count() - 1 below.
        ASSERT_GT(poly.Count(), 0);
        EXPECT_LE(poly.Count(), (1 << 20) + 2);
        EXPECT_EQ(poly.At(poly.Count() - 1), AppPoint(-c.radius, 0)) << c.radius;
    }
}

TEST(GenArcTest, SetByEndPointsFindsTheCentreFromTheHint) {
    GenArc arc;
    // A vertical chord takes the hint's x and the chord's middle.
    arc.SetByEndPoints(AppPoint(50, -40), AppPoint(50, 40), AppPoint(20, 999));
    // From the centre (20, 0) to (50, 40) is 30 across and 40 up, which gives the radius of 50.
    // The hint's y of 999 plays no part.
    EXPECT_EQ(arc.Centre(), AppPoint(20, 0));
    EXPECT_EQ(arc.radius, 50);
}

TEST(GenArcTest, SetFromEdgeOrdersTheAnglesBySweep) {
    GenArc arc;
    GenArc::SetFromEdge(EnhVertex{1000, 0, 900}, EnhVertex{0, 1000, 0}, arc);
    EXPECT_EQ(arc.Centre(), AppPoint(0, 0));
    EXPECT_EQ(arc.radius, 1000);
    EXPECT_EQ(arc.start, 0);
    EXPECT_EQ(arc.end, 900);
    // The clockwise edge puts the centre on the other side of the chord. As the stored arc runs
    // counterclockwise, the edge's end becomes its start.
    GenArc::SetFromEdge(EnhVertex{1000, 0, -900}, EnhVertex{0, 1000, 0}, arc);
    EXPECT_EQ(arc.Centre(), AppPoint(1000, 1000));
    EXPECT_EQ(arc.start, 1800);  // toward the next vertex
    EXPECT_EQ(arc.end, 2700);    // toward the vertex
}

TEST(GenArcTest, RefusedArgumentsAreReported) {
    test::AssertRecorder rec;
    GenArc arc(0, 0, -1, 0, 900);
    EXPECT_TRUE(rec.Raised("gen/GenArc"));
    // Drops the constructor's report so that the count below covers SetEnd alone.
    rec.Clear();
    arc.SetEnd(3601);
    EXPECT_EQ(rec.Count(), 1u);
}

TEST(GenArcTest, ExtremeCoordinatesSaturate) {
    GenRect r;
    // The left extreme is INT32_MAX - INT32_MAX = 0, which fits. The right and bottom extremes go
    // beyond the 32-bit range and must stop at its ends instead of wrapping round.
    GenArc(INT32_MAX, INT32_MIN, INT32_MAX, 450, 3150).GetBounds(r);
    EXPECT_EQ(r.right, INT32_MAX);
    EXPECT_EQ(r.bottom, INT32_MIN);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(GenArc(INT32_MAX, 0, INT32_MAX, 0, 900).StartPoint().x, INT32_MAX);
}

}  // namespace
