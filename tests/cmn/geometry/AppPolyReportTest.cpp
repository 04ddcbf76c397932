// Report output of the application polygon: filled quadrilaterals by ear clipping, outline
// lines and the vertex list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

using Points = std::vector<AppPoint>;
using test::TextCollector;

// Corners of each quadrilateral line "Q <text> x1 y1 ... x4 y4", back in database units
// (unit 2 writes millimetres).
std::vector<Points> Quads(const std::string& out) {
    // The steps below undo the writer's scaling, so that tests can compare whole database units.
    std::vector<Points> quads;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string tag, text;
        in >> tag >> text;
        Points corners;
        double x = 0, y = 0;
        // Extraction stops at the first failure, the end of the line. Each line adds an entry,
        // even one without numbers, so the size of the result is the number of lines written.
        while (in >> x >> y) {
            // 0.001 mm times 100000 is 100 units. Rounding is needed because a decimal fraction
            // such as 0.001 has no exact binary form, and a plain cast could cut 99.999 to 99.
            corners.emplace_back(static_cast<int32_t>(std::lround(x * 100000)),
                                 static_cast<int32_t>(std::lround(y * 100000)));
        }
        quads.push_back(corners);
    }
    return quads;
}

// Half the cross product of two sides, taken in double so that large coordinates cannot overflow.
// It ignores the fourth corner and is therefore right only for lines that repeat their third.
// Example: (0, 0), (100, 0), (0, 100) gives 100 * 100 / 2 = 5000.
double TriangleArea(const Points& q) {
    return std::fabs(
               (static_cast<double>(q[1].x) - q[0].x) * (static_cast<double>(q[2].y) - q[0].y) -
               (static_cast<double>(q[2].x) - q[0].x) * (static_cast<double>(q[1].y) - q[0].y)) /
           2;
}

// One text and eight numbers. Five decimals of a millimetre resolve exactly one database unit, so
// Quads can restore the coordinates without loss. The text must hold no blank, since Quads reads
// it as one word.
const char* const kQuad = "Q %s %.5f %.5f %.5f %.5f %.5f %.5f %.5f %.5f\n";

TEST(AppPolyReportTest, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"triangle and quadrilateral are one line each",
         [] {
             // WriteReport takes its line format from string 2336, so the table has to stay in
             // scope while it runs.
             test::ScopedResourceStrings res{{2336, kQuad}};
             TextCollector w;
             ASSERT_TRUE(
                 AppPoly(Points{{0, 0}, {100, 0}, {0, 100}}).WriteReport(&w, 2, "T", false));
             ASSERT_TRUE(AppPoly(Points{{0, 0}, {100, 0}, {100, 100}, {0, 100}})
                             .WriteReport(&w, 2, "T", false));
             const auto quads = Quads(w.out);
             ASSERT_EQ(quads.size(), 2u);
             // A triangle fills the fourth place by repeating its last corner.
             EXPECT_EQ(quads[0], (Points{{0, 0}, {100, 0}, {0, 100}, {0, 100}}));
             // The quadrilateral is written in the order 0, 1, 3, 2 of the ring, so its last two
             // corners change places against the input.
             EXPECT_EQ(quads[1], (Points{{0, 0}, {100, 0}, {0, 100}, {100, 100}}));
         }},
        {"a straight corner is dropped without output",
         [] {
             test::ScopedResourceStrings res{{2336, kQuad}};
             TextCollector w;
             // (5, 0) lies on the line between its neighbours. A triangle cut there would have no
             // area, so the vertex goes without a line of its own; the four corners left over give
             // the two lines.
             ASSERT_TRUE(AppPoly(Points{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}})
                             .WriteReport(&w, 2, nullptr, false));
             const auto quads = Quads(w.out);
             ASSERT_EQ(quads.size(), 2u);
             for (const Points& q : quads) {
                 EXPECT_NE(q[0], AppPoint(5, 0));
                 EXPECT_NE(q[1], AppPoint(5, 0));
                 EXPECT_NE(q[2], AppPoint(5, 0));
             }
             // A null text is written as 0, which keeps the number of words on the line unchanged.
             EXPECT_EQ(w.out.substr(0, 4), "Q 0 ");
         }},
        {"an L-shaped hexagon writes four triangles outside the notch",
         [] {
             test::ScopedResourceStrings res{{2336, kQuad}};
             TextCollector w;
             const AppPoly ell(Points{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
             ASSERT_TRUE(ell.WriteReport(&w, 2, "L", false));
             const auto quads = Quads(w.out);
             // A simple ring of n corners splits into n - 2 triangles, here 6 - 2 = 4.
             ASSERT_EQ(quads.size(), 4u);
             double area = 0;
             for (const Points& q : quads) {
                 EXPECT_EQ(q[2], q[3]);
                 area += TriangleArea(q);
                 // Whole-number division shifts the centroid by less than one unit, too little to
                 // matter here. A triangle laid across the notch would have its centroid outside
                 // the polygon.
                 const AppPoint centroid((q[0].x + q[1].x + q[2].x) / 3,
                                         (q[0].y + q[1].y + q[2].y) / 3);
                 EXPECT_TRUE(ell.ContainsPoint(centroid)) << centroid.x << " " << centroid.y;
             }
             // 20 * 10 for the lower bar plus 10 * 10 for the upright. Together with the centroid
             // test, the exact sum speaks against gaps and overlaps.
             EXPECT_DOUBLE_EQ(area, 300.0);
         }},
        {"two vertices write nothing",
         [] {
             test::ScopedResourceStrings res{{2336, kQuad}};
             TextCollector w;
             EXPECT_FALSE(AppPoly(Points{{0, 0}, {5, 5}}).WriteReport(&w, 2, "T", false));
             EXPECT_TRUE(w.out.empty());
         }},
        {"outline of a triangle, closing edge last",
         [] {
             // Outline lines use string 2335 instead: two texts and the two end points of one
             // edge.
             test::ScopedResourceStrings res{{2335, "L %s %s %g %g %g %g\n"}};
             TextCollector w;
             ASSERT_TRUE(AppPoly(Points{{0, 0}, {100, 0}, {0, 100}}).WriteReport(&w, 2, "T", true));
             // 100 units are 0.001 mm. The third line leads from the last vertex back to the
             // first, which the ring itself does not store twice.
             EXPECT_EQ(w.out,
                       "L T CONTINUOUS 0 0 0.001 0\n"
                       "L T CONTINUOUS 0.001 0 0 0.001\n"
                       "L T CONTINUOUS 0 0.001 0 0\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

TEST(AppPolyReportTest, ReflexRingsAreCoveredExactly) {
    // A comb with three teeth, counterclockwise and reversed.
    Points comb = {{0, 0},   {70, 0},  {70, 30}, {60, 30}, {60, 10}, {50, 10}, {50, 30}, {40, 30},
                   {40, 10}, {30, 10}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    for (int pass = 0; pass < 2; ++pass) {
        test::ScopedResourceStrings res{{2336, kQuad}};
        TextCollector w;
        // The polygon takes the corners as they stand in this pass; the reversal at the end of the
        // loop body makes the second pass clockwise.
        const AppPoly poly(comb);
        ASSERT_TRUE(poly.WriteReport(&w, 2, "C", false));
        double area = 0;
        for (const Points& q : Quads(w.out)) {
            area += TriangleArea(q);
            const AppPoint centroid((q[0].x + q[1].x + q[2].x) / 3, (q[0].y + q[1].y + q[2].y) / 3);
            EXPECT_TRUE(poly.ContainsPoint(centroid)) << pass;
        }
        // The base strip is 70 * 10 = 700 and the four uprights of 10 * 20 add 800, so both
        // directions must cover 1500. Triangle areas on whole coordinates are multiples of 0.5,
        // which double adds exactly.
        EXPECT_DOUBLE_EQ(area, 70 * 10 + 4 * 10 * 20.0) << pass;
        std::reverse(comb.begin(), comb.end());
    }
}

TEST(AppPolyReportTest, VertexListAndFailures) {
    ConfigMgr config;
    config.m_nDisplayUnits = 2;
    ConfigMgr* previous = GetConfigMgr();
    SetConfigMgr(&config);
    test::ScopedResourceStrings res{{2336, kQuad}};
    TextCollector w;
    const AppPoint origin(100, 0);
    // Coordinates are written relative to the origin: (200, 100000) less (100, 0) gives the (100,
    // 100000) expected below.
    ASSERT_TRUE(AppPoly(Points{{100, 0}, {200, 100000}}).WriteVertices(&w, &origin));
    char x[60], y[60];
    const std::string second = std::string("(PT ") + UnitsToDesignText(100, x, 60, true, false) +
                               " " + UnitsToDesignText(100000, y, 60, true, false) + ") \n";
    // Compares the tail only, so the test does not depend on what is written before the last
    // vertex.
    EXPECT_EQ(w.out.substr(w.out.size() - second.size()), second);

    TextCollector failing;
    // Lets one write through and fails after it. The ring of five corners needs more than one
    // line, so the error strikes in the middle of the clipping and must still reach the caller.
    failing.failAfter = 1;
    EXPECT_FALSE(AppPoly(Points{{0, 0}, {10, 0}, {10, 10}, {5, 12}, {0, 10}})
                     .WriteReport(&failing, 2, "T", false));
    {
        // An empty table leaves WriteReport without a template, which has to end in false.
        test::ScopedResourceStrings none{};
        test::AssertRecorder rec;
        EXPECT_FALSE(AppPoly(Points{{0, 0}, {1, 0}, {0, 1}}).WriteReport(&w, 2, "T", false));
        EXPECT_FALSE(AppPoly().WriteReport(&w, 2, "T", true));
        EXPECT_FALSE(AppPoly().WriteVertices(nullptr, nullptr));
        EXPECT_TRUE(rec.Raised("cmn/AppPoly"));
    }
    // A template that asks for anything but texts and numbers is refused, not formatted.
    test::ScopedResourceStrings hostile{{2336, "%s %n %f %f %f %f %f %f %f"}};
    EXPECT_FALSE(AppPoly(Points{{0, 0}, {1, 0}, {0, 1}}).WriteReport(&w, 2, "T", false));
    SetConfigMgr(previous);
}

}  // namespace
