// Outline builders of the application polygon.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "cmn/geometry/AppPoly.h"
#include "tests/support/AssertRecorder.h"

namespace {

using Points = std::vector<AppPoint>;

// Copies the ring into a vector, so one EXPECT_EQ compares the count, the order and the points
// together.
Points Vertices(const AppPoly& poly) {
    Points out;
    poly.GetPoints(out);
    return out;
}

// Table of named lambdas. A failed ASSERT returns from its own lambda only, so the loop at the end
// still runs the cases after it.
TEST(AppPolyOutlineTest, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"fixed division of a quarter arc and of a full circle",
         [] {
             AppPoly p;
             // Angles are in tenths of a degree, 900 being a quarter turn. With step 0 the outline
             // takes a fixed division, whatever the radius.
             ASSERT_TRUE(p.MakeArcOutline({0, 0}, 0, 900, 1000, 100, 0, false));
             EXPECT_EQ(p.GetCount(), 42);
             EXPECT_EQ(p.GetCapacity(), 42);
             // Equal start and end angles mean a full turn, not an empty arc. The 34 vertices are
             // two circles of 17, with the closing point of the inner one repeated.
             ASSERT_TRUE(p.MakeArcOutline({0, 0}, 450, 450, 1000, 100, 0, false));
             EXPECT_EQ(p.GetCount(), 34);
             // Inner circle from the end back to the start, then the outer one.
             EXPECT_EQ(p[0], p[16]);
             // The circles lie half the width to either side of the radius: 950 * cos 45 = 671.8
             // gives 672, and 1050 * cos 45 = 742.5 (742.46) gives 742.
             EXPECT_EQ(p[0], AppPoint(672, 672));
             EXPECT_EQ(p[17], AppPoint(742, 742));
         }},
        {"arc polyline has at least 17 points and a full turn closes",
         [] {
             AppPoly p;
             // Angles are in radians here. The arc is 100 * 0.1 = 10 units long, far below the
             // step of 1000, so the lower limit decides the count.
             ASSERT_TRUE(p.MakeArcPolyline(0, 0, 0, 0.1, 100, 1000, false));
             EXPECT_EQ(p.GetCount(), 17);
             ASSERT_TRUE(
                 p.MakeArcPolyline(50, 50, 1.0, 1.0 + 2 * std::numbers::pi, 1000, 10, true));
             // Both ends must round to the same point, or the ring would keep a tiny closing edge.
             // The length 2 * pi * 1000 over a step of 10 gives 628.3, so 629 chords and 630
             // points.
             EXPECT_EQ(p[0], p[p.GetCount() - 1]);
             EXPECT_EQ(p.GetCount(), 630);
         }},
        {"ellipse by quadrants",
         [] {
             AppPoly p;
             // The return value is the vertex count: 24 is four quadrants of 6. The ring starts at
             // (10, 0), runs counterclockwise and holds the four axis points once, although
             // neighbouring quadrants share them.
             ASSERT_EQ(p.MakeEllipseByQuadrants(10, 10, 256), 24);
             const Points want = {{10, 0},  {9, 4},   {8, 6},   {7, 7},   {6, 8},   {4, 9},
                                  {0, 10},  {-4, 9},  {-6, 8},  {-7, 7},  {-8, 6},  {-9, 4},
                                  {-10, 0}, {-9, -4}, {-8, -6}, {-7, -7}, {-6, -8}, {-4, -9},
                                  {0, -10}, {4, -9},  {6, -8},  {7, -7},  {8, -6},  {9, -4}};
             EXPECT_EQ(Vertices(p), want);
         }},
        {"stepped ellipse has a multiple of 4 vertices",
         [] {
             AppPoly p;
             // The steps run from one unit to far more than the whole ellipse; symmetry about both
             // axes needs the multiple of 4 in either case. The first vertex is the centre plus
             // the half axis, 5 + 300 = 305.
             for (int32_t step : {1, 7, 33, 100, 5000}) {
                 ASSERT_TRUE(p.MakeEllipse({5, 5}, 300, 120, step, 0));
                 EXPECT_EQ(p.GetCount() % 4, 0) << step;
                 EXPECT_EQ(p[0], AppPoint(305, 5));
             }
         }},
        {"small corner radius gives the plain rectangle",
         [] {
             AppPoly p;
             // A side of 3 leaves room for a corner radius of at most 1.5, too little for an arc
             // on whole coordinates.
             ASSERT_TRUE(p.MakeRoundedRect({0, 0}, {100, 3}, 2, 0, false, 0));
             EXPECT_EQ(Vertices(p), (Points{{0, 0}, {100, 0}, {100, 3}, {0, 3}}));
         }},
        {"wide line with round caps",
         [] {
             AppPoly p;
             // The half width is 10. The first half of the ring is the cap round the start point,
             // from (0, 10) by way of (-10, 0) to (0, -10); the second half is the cap round the
             // end point, so the long sides are just the joins between the halves.
             ASSERT_TRUE(p.MakeLineOutline({0, 0}, {100, 0}, 20, 1));
             EXPECT_EQ(p[0], AppPoint(0, 10));
             const int32_t n = p.GetCount();
             ASSERT_EQ(n % 2, 0);
             EXPECT_EQ(p[n / 2 - 1], AppPoint(0, -10));
             EXPECT_EQ(p[n / 2], AppPoint(100, -10));
             EXPECT_EQ(p[n - 1], AppPoint(100, 10));
             EXPECT_EQ(p[n / 4], AppPoint(-10, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

// The cases also cover an arc that passes through angle 0 (2700 to 900) and a full turn (0 to 0).
TEST(AppPolyOutlineTest, WideArcsStayOnTheirRing) {
    struct Case {
        int32_t start, end, radius, width, step;
    };
    // The last two leave a gap narrower than the width, so the caps are cut where they meet.
    const Case cases[] = {{0, 900, 1000, 100, 10},
                          {2700, 900, 500, 60, 5},
                          {0, 0, 800, 40, 8},
                          {100, 3500, 1000, 400, 20},
                          {10, 3590, 2000, 500, 25}};
    for (const Case& c : cases) {
        AppPoly p;
        ASSERT_TRUE(p.MakeArcOutline({100, -100}, c.start, c.end, c.radius, c.width, c.step, false))
            << c.start << " " << c.end;
        ASSERT_GT(p.GetCount(), 16);
        for (int32_t i = 0; i < p.GetCount(); ++i) {
            // The centre is (100, -100), hence the plus for y. The double constants also keep the
            // differences out of integer arithmetic.
            const double d = std::hypot(p[i].x - 100.0, p[i].y + 100.0);
            // A round cap has half the width as its radius and its centre on the centre line, so
            // it cannot leave the ring either. The 2 allows for rounding: the first case may reach
            // 1000 + 50 + 2 = 1052 outside and 1000 - 50 - 10 - 2 = 938 inside.
            EXPECT_LE(d, c.radius + c.width / 2 + 2) << i;
            EXPECT_GE(d, c.radius - c.width / 2 - c.step - 2) << i;
        }
    }
}

TEST(AppPolyOutlineTest, OverlappingCapsAreCutWhereTheirCirclesCrossInsteadOfFailing) {
    // Gap of 20 degrees at radius 1000 (about 349 units) under a width of 400.
    AppPoly p;
    ASSERT_TRUE(p.MakeArcOutline({0, 0}, 100, 3500, 1000, 400, 20, false));
    // 1000 * cos 10 = 984.8 and 1000 * sin 10 = 173.6, rounded.
    const AppPoint s(985, 174);  // the centre line's ends at 10 and 350 degrees
    const AppPoint e(985, -174);
    int32_t onBoth = 0;
    for (int32_t i = 0; i < p.GetCount(); ++i) {
        const double ds = std::hypot(p[i].x - s.x, p[i].y - s.y);
        const double de = std::hypot(p[i].x - e.x, p[i].y - e.y);
        // Cap circles of radius 200 about both ends cross where y is 0, at x = 985 +- sqrt(200 *
        // 200 - 174 * 174), about 886 and 1084. A vertex close to both circles must therefore be
        // one of these two points.
        if (std::fabs(ds - 200) < 2 && std::fabs(de - 200) < 2) {
            ++onBoth;
            EXPECT_EQ(p[i].y, 0);
        }
    }
    EXPECT_GE(onBoth, 4);  // each meeting point is passed by both cuts
}

TEST(AppPolyOutlineTest, RoundedRectanglesFitTheirBox) {
    for (int32_t step : {0, 5}) {
        for (int32_t divisor : {2, 4}) {
            AppPoly p;
            ASSERT_TRUE(p.MakeRoundedRect({-100, 0}, {300, 100}, divisor, step, false, 64));
            EXPECT_EQ(static_cast<GenRect>(p.GetBounds()), GenRect(-100, 0, 300, 100))
                << step << " " << divisor;
            EXPECT_FALSE(p.IsClockwise());
            EXPECT_FALSE(p.ContainsPoint({-100, 0}));  // the corner is cut
            EXPECT_TRUE(p.ContainsPoint({100, 50}));
            // With divisor 2 the corner arcs can use up the short side of 100, so two arcs end in
            // the same point. That point must not be stored twice; with divisor 4 the check is
            // left out.
            for (int32_t i = 1; i < p.GetCount() && divisor == 2; ++i) {
                EXPECT_NE(p[i], p[i - 1]);
            }
        }
    }
}

TEST(AppPolyOutlineTest, DegenerateArgumentsEndWithoutHangingOrOverflow) {
    test::AssertRecorder rec;
    // Starts with three vertices to show that a refused call empties the polygon instead of
    // leaving the old ring.
    AppPoly p(Points{{1, 1}, {2, 2}, {3, 1}});
    EXPECT_FALSE(p.MakeArcPolyline(0, 0, 0, 1, 100, 0, false));  // no step
    EXPECT_EQ(p.GetCount(), 0);
    // 6 * 2e9 / 1e-9 is about 1.2e19 points, which no 32-bit count can hold, so the size has to be
    // judged before it is converted to an integer.
    EXPECT_FALSE(p.MakeArcPolyline(0, 0, 0, 6, 2e9, 1e-9, false));  // beyond any block
    // Comparisons with NaN are false, so a plain range check could let it through.
    EXPECT_FALSE(p.MakeArcPolyline(0, 0, 0, NAN, 10, 1, false));
    EXPECT_FALSE(p.MakeLineOutline({0, 0}, {10, 0}, 4, 0));  // the line object's own outline
    EXPECT_FALSE(p.MakeArcOutline({0, 0}, INT32_MIN, 3600, INT32_MAX, INT32_MAX, 0, false));
    EXPECT_EQ(p.MakeEllipseByQuadrants(INT32_MAX, INT32_MAX, INT32_MAX), -1);
    EXPECT_EQ(p.MakeEllipseByQuadrants(INT32_MAX, 1, INT32_MAX), 4);
    EXPECT_GT(p.MakeEllipseByQuadrants(INT32_MAX, INT32_MAX, 0), 0);
    EXPECT_GT(p.MakeEllipseByQuadrants(1000, 1, 8), 0);  // one walk gets no points of its own
    EXPECT_GT(p.MakeEllipseByQuadrants(3, 3000, 1), 0);
    // The sides are 4294967295 long, more than int32_t holds, yet the bounds must come out exact.
    EXPECT_TRUE(p.MakeRoundedRect({INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, 2, 0, false, 0));
    EXPECT_EQ(static_cast<GenRect>(p.GetBounds()),
              GenRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    // Divisor 0 gives the four plain corners instead of a division by zero.
    EXPECT_TRUE(p.MakeRoundedRect({0, 0}, {100, 100}, 0, 0, false, 0));
    EXPECT_EQ(p.GetCount(), 4);
    EXPECT_TRUE(rec.Raised("cmn/AppPoly"));
}

}  // namespace
