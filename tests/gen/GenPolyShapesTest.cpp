/*
 * Checks the GenPoly builders that turn an ellipse, an arc or a rounded rectangle into vertices.
 * Small shapes are compared with exact points or counts, larger ones by properties such as bounds,
 * orientation and distance from the centre. MakeArcOutline is given its angles in tenths of a
 * degree, so 3600 is a full turn, while MakeArcPolyline is given radians. The last test feeds
 * sizes and steps that have no usable outline and expects a quick answer, with an AssertRecorder
 * catching the reports.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "gen/GenPoly.h"
#include "gen/GenRect.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Both differences are taken in double, because the cast comes before the subtraction, so far
// apart points cannot overflow int32.
double DistanceFrom(const AppPoint& c, const AppPoint& p) {
    return std::hypot(static_cast<double>(p.x) - c.x, static_cast<double>(p.y) - c.y);
}

TEST(GenPolyShapes, EllipseByQuadrantsWalk) {
    GenPoly p;
    ASSERT_EQ(p.MakeEllipseByQuadrants(10, 10, 0), 24);
    const std::vector<AppPoint> quadrant = {{10, 0}, {9, 4}, {8, 6}, {7, 7},
                                            {6, 8},  {4, 9}, {0, 10}};
    // The other three quadrants are mirrored from the first, leaving out the points on the axes
    // that are already listed. The parts hold 7 + 6 + 6 + 5 = 24 vertices, and the start (10, 0)
    // is not repeated at the end.
    std::vector<AppPoint> expected = quadrant;
    for (int k = 5; k >= 0; --k) {
        expected.emplace_back(-quadrant[k].x, quadrant[k].y);
    }
    for (int k = 1; k <= 6; ++k) {
        expected.emplace_back(-quadrant[k].x, -quadrant[k].y);
    }
    for (int k = 5; k >= 1; --k) {
        expected.emplace_back(quadrant[k].x, -quadrant[k].y);
    }
    EXPECT_EQ(p.Points(), expected);

    // A small budget spreads the walk with larger steps; it still ends on the apex.
    GenPoly coarse;
    const int32_t n = coarse.MakeEllipseByQuadrants(1000, 800, 16);
    EXPECT_EQ(n, coarse.Count());
    // A budget of 16 asks for four points a quadrant; the bound leaves room for one more in each.
    EXPECT_LE(n, 4 * 5);
    EXPECT_EQ(coarse.At(0), AppPoint(1000, 0));
    // The quadrants contribute equally many vertices, so the top of the ellipse sits a quarter of
    // the way through the list. In the walk of 24 above that is index 6, the point (0, 10).
    EXPECT_EQ(coarse.At(n / 4), AppPoint(0, 800));
}

TEST(GenPolyShapes, EdgeCases) {
    GenPoly p;
    struct Case {
        const char* name;
        bool (*build)(GenPoly&);
        int32_t count;
    } cases[] = {
        {"ellipse with a step",
         [](GenPoly& g) {
             return g.MakeEllipse({0, 0}, 100, 50, 100, 0);
         },
         7},
        {"ellipse walk", [](GenPoly& g) { return g.MakeEllipseByQuadrants(10, 10, 0) == 24; }, 24},
        {"full ring, fixed",
         [](GenPoly& g) {
             // The arguments after the centre are start angle, end angle, radius, width and step.
             // A step of 0 selects the fixed subdivision, whose counts do not depend on a length.
             return g.MakeArcOutline({0, 0}, 0, 3600, 1000, 100, 0, false);
         },
         34},
        {"equal angles, fixed",
         [](GenPoly& g) {
             // Equal angles mean a full turn, not an empty arc, hence the same 34 vertices as the
             // ring from 0 to 3600.
             return g.MakeArcOutline({0, 0}, 900, 900, 1000, 100, 0, false);
         },
         34},
        {"half arc, fixed",
         [](GenPoly& g) {
             return g.MakeArcOutline({0, 0}, 0, 1800, 1000, 100, 0, false);
         },
         42},
        {"1600 arc, fixed",
         [](GenPoly& g) {
             return g.MakeArcOutline({0, 0}, 0, 1600, 1000, 100, 0, false);
         },
         40},
        {"quarter arc, fixed",
         [](GenPoly& g) {
             return g.MakeArcOutline({0, 0}, 0, 900, 1000, 100, 0, false);
         },
         42},
        {"short polyline",
         [](GenPoly& g) { return g.MakeArcPolyline(0, 0, 0, 0.1, 100, 1000, false); }, 17},
        {"exact polyline",
         [](GenPoly& g) { return g.MakeArcPolyline(0, 0, 0, std::numbers::pi / 2, 100, 50, true); },
         5},
        {"zero sweep, exact",
         [](GenPoly& g) { return g.MakeArcPolyline(5, 5, 1, 1, 100, 10, true); }, 1},
        {"zero sweep", [](GenPoly& g) { return g.MakeArcPolyline(5, 5, 1, 1, 100, 10, false); },
         17},
        {"arc points with a step",
         [](GenPoly& g) {
             // The step is a length along the arc: a quarter of radius 1000 is about 1571 long,
             // which at 100 takes 16 segments and so 17 points.
             return g.MakeArcOutline({0, 0}, 0, 900, 1000, 0, 100, true);
         },
         17},
        {"flat rounded rect",
         [](GenPoly& g) {
             return g.MakeRoundedRect({0, 0}, {1000, 3}, 2, 0, false, 0);
         },
         4},
        {"round by arcs",
         [](GenPoly& g) {
             return g.MakeRoundedRect({0, 0}, {200, 200}, 2, 10, false, 0);
         },
         64},
        {"rounded by arcs",
         [](GenPoly& g) {
             // Four corners of 17 points give 68. The round case above ends at 64, which is what
             // remains when neighbouring corners meet and their four shared points are kept once.
             return g.MakeRoundedRect({0, 0}, {400, 200}, 4, 10, false, 0);
         },
         68},
    };
    // One polygon serves all the rows, so the counts also show that a builder discards the
    // vertices of the previous shape instead of adding to them.
    for (const Case& c : cases) {
        EXPECT_TRUE(c.build(p)) << c.name;
        EXPECT_EQ(p.Count(), c.count) << c.name;
    }
}

TEST(GenPolyShapes, PolylineFullTurnEndsOnItsFirstPoint) {
    GenPoly p;
    // The turn is about 6283 long, so a step of 100 gives 63 segments and 64 points. The last
    // point repeats the first, which a polyline needs in order to close. The first is (100 + 1000
    // cos 1, -50 + 1000 sin 1), rounded to (640, 791).
    ASSERT_TRUE(p.MakeArcPolyline(100, -50, 1, 1 + 2 * std::numbers::pi, 1000, 100, false));
    EXPECT_EQ(p.Count(), 64);
    EXPECT_EQ(p.At(0), p.At(p.Count() - 1));
    EXPECT_EQ(p.At(0), AppPoint(640, 791));
}

// A width of 100 around radius 1000 puts the two sides at 950 and 1050; the limits add 1.5 for
// rounding to whole coordinates. Only vertices are measured, not the chords between them.
TEST(GenPolyShapes, WideArcOutlineStaysInItsBand) {
    const AppPoint c(5000, -3000);
    struct Case {
        const char* name;
        int32_t start, end, step;
        int32_t count;
    } cases[] = {
        {"fixed quarter", 0, 900, 0, 42},
        {"stepped quarter", 0, 900, 50, 95},
        {"stepped, ends almost meet", 0, 3590, 50, -1},
        {"stepped full ring", 0, 3600, 50, -1},
    };
    for (const Case& k : cases) {
        GenPoly p;
        ASSERT_TRUE(p.MakeArcOutline(c, k.start, k.end, 1000, 100, k.step, false)) << k.name;
        // A count of -1 marks a row whose number of vertices is left open, so that only the band
        // is tested.
        if (k.count >= 0) {
            EXPECT_EQ(p.Count(), k.count) << k.name;
        }
        for (const AppPoint& v : p.Points()) {
            const double d = DistanceFrom(c, v);
            EXPECT_GE(d, 948.5) << k.name;
            EXPECT_LE(d, 1051.5) << k.name;
        }
    }
}

TEST(GenPolyShapes, RoundedRectangleWalkKeepsTheBox) {
    GenPoly p;
    ASSERT_TRUE(p.MakeRoundedRect({-500, 100}, {500, 300}, 2, 0, false, 0));
    GenRect r;
    p.GetBounds(r);
    EXPECT_EQ(r, GenRect(-500, 100, 500, 300));
    for (int32_t i = 0; i < p.Count(); ++i) {
        // AtWrapped takes the last vertex back to the first, so this also catches a copy of the
        // start at the end.
        EXPECT_NE(p.At(i), p.AtWrapped(i + 1)) << i;  // no repeated vertex, none closing
    }
    EXPECT_FALSE(p.IsClockwise());
}

TEST(GenPolyShapes, DegenerateInputsEndQuickly) {
    GenPoly p;
    // The vertex is there to be lost: a refused build must leave the polygon empty, not holding
    // its old contents.
    p.Append({1, 1});
    EXPECT_FALSE(p.MakeArcPolyline(0, 0, 0, 1, 100, 0, false));  // step 0: no finite count
    EXPECT_EQ(p.Count(), 0);
    EXPECT_FALSE(p.MakeArcPolyline(0, 0, 0, 6, 2e9, 1e-6, true));  // far too many points
    EXPECT_FALSE(p.MakeEllipse({0, 0}, INT_MAX, INT_MAX, 1, 0));
    // Zero radii are accepted and give no vertices, unlike the huge ellipse before, which is
    // refused.
    EXPECT_TRUE(p.MakeEllipse({0, 0}, 0, 0, 10, 0));
    EXPECT_EQ(p.Count(), 0);
    const int32_t n = p.MakeEllipseByQuadrants(INT_MAX, INT_MAX, 64);
    EXPECT_EQ(n, p.Count());
    EXPECT_EQ(p.At(0), AppPoint(INT_MAX, 0));
    // So elongated that the budget leaves the x walk without points.
    EXPECT_GT(p.MakeEllipseByQuadrants(10000, 100, 0), 0);
    EXPECT_EQ(p.At(p.Count() / 4), AppPoint(0, 100));

    test::AssertRecorder rec;
    EXPECT_TRUE(p.MakeRoundedRect({0, 0}, {1000, 1000}, 0, 0, false, 0));  // no radius
    EXPECT_EQ(p.Count(), 4);
    // The span from INT_MIN to INT_MAX does not fit in an int32, so these angles must be refused
    // without being subtracted in that type.
    EXPECT_FALSE(p.MakeArcOutline({0, 0}, INT_MIN, INT_MAX, 10, 1, 0, false));
    p.MakeEllipseByQuadrants(0, 5, 0);
    EXPECT_TRUE(rec.Raised("gen/GenPoly"));
}

}  // namespace
