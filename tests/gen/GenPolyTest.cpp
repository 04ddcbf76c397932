/*
 * Checks GenPoly as a container of vertices and as a closed outline: indexing, rotation of the
 * start, orientation, inclusion and search near a point. Most polygons are written as point lists
 * and built by GenPolyOf, and kCcwSquare is the shared plain example. Tests that modify a polygon
 * work on their own copy, so they do not depend on the order in which they run. Arguments that
 * GenPoly refuses are tested last, with an AssertRecorder counting the reports.
 */
#include "gen/GenPoly.h"

#include <gtest/gtest.h>

#include <vector>

#include "gen/GenRect.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Appends in list order, so a position in the list is also the vertex index that the tests use.
GenPoly GenPolyOf(const std::vector<AppPoint>& points) {
    GenPoly p;
    for (const AppPoint& v : points) {
        p.Append(v);
    }
    return p;
}

// Counterclockwise with y pointing up. Index 2 is (1000, 1000), and the edge from index 3 back to
// index 0 is the closing one.
const std::vector<AppPoint> kCcwSquare = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};

TEST(GenPoly, EdgeCases) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; kCcwSquare is
        // reachable from them as a namespace constant.
        bool (*holds)();
    } cases[] = {
        {"bounds of an empty polygon",
         [] {
             // The rectangle starts with other values to show that an empty polygon still
             // overwrites it, with zeros.
             GenRect r(1, 2, 3, 4);
             GenPoly().GetBounds(r);
             return r == GenRect(0, 0, 0, 0);
         }},
        {"bounds of one vertex",
         [] {
             GenRect r;
             GenPolyOf({{-3, 8}}).GetBounds(r);
             return r == GenRect(-3, 8, -3, 8);
         }},
        {"start at the last smallest x",
         [] {
             GenPoly p = GenPolyOf({{5, 1}, {0, 2}, {7, 3}, {0, 4}});
             p.RotateStart(-1);
             return p == GenPolyOf({{0, 4}, {5, 1}, {0, 2}, {7, 3}});
         }},
        {"counterclockwise square", [] { return !GenPolyOf(kCcwSquare).IsClockwise(); }},
        {"made clockwise, first vertex last",
         [] {
             // Orientation is changed by reversing the whole list, so the first vertex ends up at
             // index 3 instead of staying in front.
             GenPoly p = GenPolyOf(kCcwSquare);
             p.MakeClockwise();
             return p.IsClockwise() && p.At(3) == AppPoint(0, 0);
         }},
        {"clockwise stays as it is",
         [] {
             GenPoly p = GenPolyOf({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}});
             const GenPoly before = p;
             p.MakeClockwise();
             return p == before;
         }},
        {"collinear is not clockwise",
         [] {
             // Without a turn anywhere there is no orientation to find, and the answer is false.
             return !GenPolyOf({{0, 0}, {10, 10}, {20, 20}, {5, 5}}).IsClockwise();
         }},
        {"point on an edge",
         [] {
             // The two inclusion tests differ only on the outline: IsInside leaves it out and
             // ContainsPoint counts it in.
             return !GenPolyOf(kCcwSquare).IsInside({500, 0}) &&
                    GenPolyOf(kCcwSquare).ContainsPoint({500, 0});
         }},
        {"point on a vertex",
         [] {
             return !GenPolyOf(kCcwSquare).IsInside({1000, 1000}) &&
                    GenPolyOf(kCcwSquare).ContainsPoint({1000, 1000});
         }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.holds()) << c.name;
    }
}

TEST(GenPoly, ContainerEdges) {
    GenPoly p = GenPolyOf({{5, 1}, {0, 2}, {7, 3}, {0, 4}});
    EXPECT_EQ(p.AtWrapped(-1), AppPoint(0, 4));
    // Indices wrap in both directions: 9 modulo 4 is 1, and -1 is the last vertex.
    EXPECT_EQ(p.AtWrapped(9), AppPoint(0, 2));
    // Index 4 is one past the end. SetVertex refuses it and does not append.
    EXPECT_FALSE(p.SetVertex({1, 1}, 4));
    p.RemoveAt(4);  // out of range: nothing
    EXPECT_EQ(p.Count(), 4);

    GenPoly tail;
    // An end of -1 stands for the last vertex, so the range from 2 copies indices 2 and 3.
    EXPECT_TRUE(tail.AppendRange(p, 2, -1));
    EXPECT_EQ(tail, GenPolyOf({{7, 3}, {0, 4}}));

    GenRect r;
    p.GetBounds(r);
    EXPECT_EQ(r, GenRect(0, 1, 7, 4));

    EXPECT_FALSE(GenPoly().MirrorAboutX(10));
    EXPECT_TRUE(p.MirrorAboutX(10));
    // Reflection in the vertical line x = 10 gives 2 * 10 - 5 = 15 and keeps y.
    EXPECT_EQ(p.At(0), AppPoint(15, 1));
}

TEST(GenPoly, RotateStartKeepsTheCyclicOrder) {
    // x values 5, 0, 7, 0: -1 takes the last vertex of smallest x.
    const GenPoly base = GenPolyOf({{5, 1}, {0, 2}, {7, 3}, {0, 4}});
    struct Case {
        int32_t start;
        int32_t chosen;
    } cases[] = {{-1, 3}, {2, 2}, {-2, 2}, {-7, 1}, {6, 2}, {0, 0}};
    // Indices outside the range wrap modulo 4: -2 gives 2, -7 gives 1 and 6 gives 2.
    for (const Case& c : cases) {
        GenPoly p = base;
        p.RotateStart(c.start);
        for (int32_t k = 0; k < 4; ++k) {
            // Comparing all four positions with the wrapped original proves that only the start
            // moved and no vertex was lost or reordered.
            EXPECT_EQ(p.At(k), base.AtWrapped(c.chosen + k)) << "start " << c.start;
        }
    }
    GenPoly empty;
    // There is no smallest x to look for here, so the call must return before it reads a vertex or
    // divides by the count.
    empty.RotateStart(-1);
    EXPECT_EQ(empty.Count(), 0);
}

TEST(GenPoly, OrientationWalksPastCollinearTurns) {
    GenPoly square = GenPolyOf(kCcwSquare);
    square.MakeClockwise();
    square.MakeCounterClockwise();
    // Two full reversals restore the list exactly, including its first vertex.
    EXPECT_EQ(square, GenPolyOf(kCcwSquare));
    // A repeated lowest vertex is walked past instead of deciding on a zero turn.
    EXPECT_FALSE(GenPolyOf({{0, 0}, {0, 0}, {10, 0}, {10, 10}}).IsClockwise());
    // At the int32 ends, tested next, a side is 4294967295 long, and the product of two such sides
    // does not even fit in an int64.
    EXPECT_TRUE(GenPolyOf({{0, 0}, {0, 0}, {10, 10}, {10, 0}}).IsClockwise());
    // Coordinates at the int32 ends must not overflow the turn test.
    EXPECT_TRUE(GenPolyOf({{-2147483647 - 1, -2147483647 - 1},
                           {-2147483647 - 1, 2147483647},
                           {2147483647, 2147483647},
                           {2147483647, -2147483647 - 1}})
                    .IsClockwise());
}

TEST(GenPoly, InclusionTests) {
    // The shapes place vertices and a whole edge on the horizontal line through the tested points,
    // where a count of ray crossings is easily one off. At the notch the outline only touches the
    // line, at the diamond's vertex it crosses once, and both ends of the U's floor turn upward.
    const GenPoly square = GenPolyOf(kCcwSquare);
    // A notch from the top down to the reflex vertex (5, 5).
    const GenPoly notch = GenPolyOf({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}});
    // The ray of (2, 5) passes the vertex (10, 5) where the outline crosses its line.
    const GenPoly diamond = GenPolyOf({{5, 0}, {10, 5}, {5, 10}, {0, 5}});
    // A U whose inner floor (6, 5)-(3, 5) lies on the ray's line.
    const GenPoly u =
        GenPolyOf({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 5}, {3, 5}, {3, 10}, {0, 10}});
    // The rows point to the polygons above, which must therefore outlive the table. Where the two
    // expected answers differ, the point lies on the outline.
    struct Case {
        const GenPoly* poly;
        AppPoint p;
        bool inside;
        bool contains;
    } cases[] = {
        {&square, {500, 500}, true, true}, {&square, {1001, 500}, false, false},
        {&notch, {2, 5}, true, true},      {&notch, {7, 5}, true, true},
        {&notch, {5, 7}, false, false},    {&notch, {5, 5}, false, true},
        {&diamond, {2, 5}, true, true},    {&diamond, {9, 9}, false, false},
        {&u, {1, 5}, true, true},          {&u, {4, 7}, false, false},
        {&u, {4, 5}, false, true},         {&u, {8, 5}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.poly->IsInside(c.p), c.inside) << c.p.x << "," << c.p.y;
        EXPECT_EQ(c.poly->ContainsPoint(c.p), c.contains) << c.p.x << "," << c.p.y;
    }
    EXPECT_FALSE(GenPoly().IsInside({0, 0}));
    EXPECT_FALSE(GenPoly().ContainsPoint({0, 0}));
}

TEST(GenPoly, NearVertexAndEdge) {
    const GenPoly square = GenPolyOf(kCcwSquare);
    AppPoint v;
    int32_t index = -1;
    // The tolerance applies to x and y separately. This point is 10 away in both, about 14.1 in a
    // straight line, and is still found.
    EXPECT_TRUE(square.FindVertexNear({1010, 990}, 10, v, index));  // bounds of the square included
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(square.FindVertexNear({1011, 990}, 10, v, index));

    AppPoint a;
    AppPoint b;
    // (0, 500) lies only on the closing edge.
    EXPECT_FALSE(square.FindEdgeNear(a, b, false, {-3, 500}, 3));
    // The flag adds the edge from the last vertex to the first, returned in that direction. A
    // distance equal to the tolerance of 3 still counts as near.
    ASSERT_TRUE(square.FindEdgeNear(a, b, true, {-3, 500}, 3));
    EXPECT_EQ(a, AppPoint(0, 1000));
    EXPECT_EQ(b, AppPoint(0, 0));
    EXPECT_FALSE(GenPoly().FindEdgeNear(a, b, true, {0, 0}, 5));
}

TEST(GenPoly, RefusedArgumentsAreReported) {
    GenPoly p = GenPolyOf(kCcwSquare);
    AppPoint v;
    int32_t index = 0;
    test::AssertRecorder rec;
    EXPECT_EQ(p.At(-1), AppPoint());
    // This read has to come before InsertAt, which adds a fifth vertex and so makes index 4 valid.
    EXPECT_EQ(p.At(4), AppPoint());
    p.InsertAt({1, 1}, 6);
    EXPECT_FALSE(GenPoly().IsClockwise());
    p.FindVertexNear({0, 0}, -1, v, index);
    // One report from each of the calls above: two reads out of range, the insertion, the
    // orientation of an empty polygon and the negative tolerance.
    EXPECT_EQ(rec.Count(), 5u);
    EXPECT_TRUE(rec.Raised("gen/GenPoly"));
    EXPECT_EQ(p.AtWrapped(-1), AppPoint(1, 1));  // the refused insertion appended
}

}  // namespace
