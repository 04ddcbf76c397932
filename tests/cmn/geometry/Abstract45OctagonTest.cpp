// The octagon shape: vertices and edges, containment, shape class, quarter turns, and the
// line and octagon tests on the four axes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "cmn/geometry/OctagonUtils.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Checks octagons given as a box whose corners are cut by two chamfers, together with the
// rectangle and line tests they have to agree with. Chamfer 1 cuts the top-left and bottom-right
// corners, chamfer 2 the bottom-left and top-right ones. Containment and contact therefore limit
// x, y, x + y and y - x, and many expected values can be worked out by hand from those four
// ranges. OctLine passes its points through the line constructor, so its lines are already snapped
// and ordered before a shape sees them.
Abstract45Line OctLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Abstract45Line(AppPoint(x1, y1), AppPoint(x2, y2));
}

TEST(Abstract45OctagonTest, EdgeCases) {
    auto is = [](const Abstract45Octagon& o, int32_t l, int32_t b, int32_t w, int32_t h, int32_t c1,
                 int32_t c2) {
        return o.GetLeft() == l && o.GetBottom() == b && o.GetWidth() == w && o.GetHeight() == h &&
               o.GetChamfer1() == c1 && o.GetChamfer2() == c2;
    };
    const AbstractRectangle box(0, 0, 10, 10);
    struct Case {
        const char* what;
        std::function<bool()> holds;
    } cases[] = {
        {"around a circle: chamfers made even",
         [&] {
             Abstract45Octagon o;
             OctagonAroundCircle(0, 0, 1000, o);
             // A regular octagon around radius 1000 would cut 1000 * (2 - sqrt 2), about 585.8,
             // from each corner. The expected 584 is even and slightly smaller, which keeps the
             // cuts outside the circle.
             return is(o, -1000, -1000, 2000, 2000, 584, 584);
         }},
        {"around a rising line",
         [&] {
             Abstract45Octagon o;
             OctagonAroundLine(OctLine(0, 0, 100, 100), 20, o);
             // Half the width, 10, is added on each side, so the box runs from -10 to 110. Chamfer
             // 1 of 104 puts the long side on y - x = 16, just outside the 14.1 that a line of
             // width 20 reaches.
             return is(o, -10, -10, 120, 120, 104, 4);
         }},
        {"around a grown rectangle: chamfers rounded",
         [&] {
             Abstract45Octagon o;
             OctagonAroundRectangle(box, 10, o);
             return is(o, -10, -10, 30, 30, 6, 6);
         }},
        {"no chamfers: contains what its box contains, cut edges are points",
         [&] {
             Abstract45Octagon o(0, 0, 10, 10, 0, 0);
             Abstract45Line cut;
             // Edge 7 is the bottom-left cut; with chamfer 2 at 0 both its ends fall on the box
             // corner.
             o.GetEdge(7, cut);
             for (AppPoint p : {AppPoint(0, 0), AppPoint(10, 10), AppPoint(5, 5), AppPoint(11, 5),
                                AppPoint(0, 7), AppPoint(-1, -1)}) {
                 if (o.ContainsPoint(p) != box.ContainsPoint(p) ||
                     o.ContainsPointStrictly(p) != box.ContainsPointStrictly(p)) {
                     return false;
                 }
             }
             return cut.IsPoint();
         }},
        {"a quarter turn exchanges the chamfers, a half turn keeps them",
         [] {
             // A quarter turn carries the top-left corner to the bottom-left, which belongs to the
             // other chamfer, hence the exchange. A half turn carries it to the bottom-right,
             // which belongs to the same one.
             Abstract45Octagon quarter(0, 0, 20, 10, 10, 0);
             quarter.Rotate90(AppPoint(0, 0), 900);
             Abstract45Octagon half(0, 0, 20, 10, 10, 0);
             half.Rotate90(AppPoint(0, 0), 1800);
             return quarter.GetChamfer1() == 0 && quarter.GetChamfer2() == 10 &&
                    half.GetChamfer1() == 10 && half.GetChamfer2() == 0;
         }},
        {"boxes sharing a vertical side touch without overlapping",
         [] {
             Abstract45Octagon a(0, 0, 10, 10, 2, 2), b(10, 0, 10, 10, 2, 2);
             return a.TouchesOctagon(b) && !a.OverlapsOctagon(b);
         }},
        {"a line ending on the rectangle's edge touches it",
         [&] { return box.TouchesLine(OctLine(10, 5, 20, 5)); }},
        {"a horizontal line across the rectangle touches it",
         [&] { return box.TouchesLine(OctLine(-5, 5, 15, 5)); }},
        {"a short line strictly inside does not touch",
         [&] { return !box.TouchesLine(OctLine(2, 2, 4, 4)); }},
        {"edge 8 of an octagon and edge 4 of a rectangle are past the last",
         [&] {
             Abstract45Line e;
             return !Abstract45Octagon(0, 0, 10, 10, 2, 2).GetEdge(8, e) && !box.GetEdge(4, e);
         }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.holds()) << c.what;
    }
}

TEST(Abstract45OctagonTest, VerticesAndEdgesRunClockwiseWithCutsBetweenSides) {
    Abstract45Octagon o(0, 0, 20, 10, 3, 2);
    // Vertex 0 is the lower end of the left side, at the height of chamfer 2, and the order goes
    // up from there. Unequal chamfers, 3 and 2, make a mix-up of the two visible.
    const AppPoint vertices[8] = {{0, 2},  {0, 7},  {3, 10}, {18, 10},
                                  {20, 8}, {20, 3}, {17, 0}, {2, 0}};
    for (int32_t i = 0; i < 8; ++i) {
        AppPoint v;
        ASSERT_TRUE(o.GetVertex(i, v));
        EXPECT_EQ(v, vertices[i]) << i;
    }
    // Edge ends are stored in order, so the right side runs up from vertex 5.
    const struct {
        AppPoint start, end;
        int32_t direction;
    } edges[8] = {{{0, 2}, {0, 7}, 1},    {{0, 7}, {3, 10}, 2},  {{3, 10}, {18, 10}, 0},
                  {{18, 10}, {20, 8}, 3}, {{20, 3}, {20, 8}, 1}, {{17, 0}, {20, 3}, 2},
                  {{2, 0}, {17, 0}, 0},   {{0, 2}, {2, 0}, 3}};
    // Edge i joins vertex i and the next one, and edge 7 closes the ring back to vertex 0. Even
    // edges are the sides, odd edges the cuts.
    for (int32_t i = 0; i < 8; ++i) {
        Abstract45Line e;
        ASSERT_TRUE(o.GetEdge(i, e));
        EXPECT_EQ(e.GetStart(), edges[i].start) << i;
        EXPECT_EQ(e.GetEnd(), edges[i].end) << i;
        EXPECT_EQ(e.GetDirection(), edges[i].direction) << i;
    }
    Abstract45Line e;
    AppPoint v;
    EXPECT_FALSE(o.GetEdge(8, e));
    EXPECT_FALSE(o.GetVertex(8, v));
    test::AssertRecorder rec;
    // A negative index is reported but still answered with edge 0, whereas an index past the last
    // is refused with false.
    EXPECT_TRUE(o.GetEdge(-1, e));
    EXPECT_EQ(e.GetStart(), AppPoint(0, 2));
    EXPECT_TRUE(rec.Raised("cmn/Abstract45Octagon"));
    EXPECT_EQ(o.GetRight(), 20);
    EXPECT_EQ(o.GetTop(), 10);
}

// With chamfers of 3 the allowed sums x + y run from 3 to 17. (9, 9) has 18 and is outside
// although the box holds it, (9, 8) has 17 and lies on the cut, and (7, 8) has 15 and is inside.
TEST(Abstract45OctagonTest, ContainmentHonoursTheCuts) {
    Abstract45Octagon o(0, 0, 10, 10, 3, 3);
    struct Case {
        AppPoint p;
        bool strict, closed;
    } cases[] = {
        {{5, 5}, true, true},   {{0, 0}, false, false},  // a cut-off box corner
        {{1, 1}, false, false}, {{0, 3}, false, true},   // on the bottom-left cut
        {{2, 1}, false, true},  {{10, 5}, false, true}, {{9, 9}, false, false},
        {{9, 8}, false, true},  {{7, 8}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(o.ContainsPointStrictly(c.p), c.strict) << c.p.x << "," << c.p.y;
        EXPECT_EQ(o.ContainsPoint(c.p), c.closed) << c.p.x << "," << c.p.y;
    }
}

// Unequal chamfers decide first: 3 if chamfer 1 is larger, 4 if chamfer 2 is. Only with equal
// chamfers does the aspect count, where a square falls in with the wide shapes as 1 and a tall one
// gives 2.
TEST(Abstract45OctagonTest, ShapeClassFollowsChamfersAndAspect) {
    struct Case {
        int32_t w, h, c1, c2, shapeClass;
    } cases[] = {{10, 10, 2, 2, 1},
                 {20, 10, 2, 2, 1},
                 {10, 20, 2, 2, 2},
                 {10, 10, 5, 2, 3},
                 {10, 10, 2, 5, 4}};
    for (const Case& c : cases) {
        Abstract45Octagon o(0, 0, c.w, c.h, c.c1, c.c2);
        EXPECT_EQ(o.GetShapeClass(), c.shapeClass)
            << c.w << "x" << c.h << " " << c.c1 << "/" << c.c2;
    }
}

TEST(Abstract45OctagonTest, QuarterTurnsSwapChamfersAndTurnTheBox) {
    Abstract45Octagon o(0, 0, 20, 10, 10, 0);
    o.Rotate90(AppPoint(0, 0), 900);
    EXPECT_EQ(o.GetChamfer1(), 0);
    EXPECT_EQ(o.GetChamfer2(), 10);
    EXPECT_EQ(o.GetShapeClass(), 4);
    // The box covered x 0..20 and y 0..10; turned counterclockwise about the origin it covers x
    // -10..0 and y 0..20. Left and bottom must be taken anew, because another corner is now the
    // lowest left one.
    EXPECT_EQ(o.GetLeft(), -10);
    EXPECT_EQ(o.GetBottom(), 0);
    EXPECT_EQ(o.GetWidth(), 10);
    EXPECT_EQ(o.GetHeight(), 20);

    Abstract45Octagon half(0, 0, 20, 10, 10, 0);
    half.Rotate90(AppPoint(0, 0), 1800);
    EXPECT_EQ(half.GetChamfer1(), 10);
    EXPECT_EQ(half.GetLeft(), -20);
    EXPECT_EQ(half.GetBottom(), -10);

    Abstract45Octagon cw(0, 0, 20, 10, 10, 0);
    Abstract45Octagon ccw3 = cw;
    cw.Rotate90(AppPoint(3, 4), -900);
    ccw3.Rotate90(AppPoint(3, 4), 2700);
    EXPECT_EQ(cw.GetLeft(), ccw3.GetLeft());
    EXPECT_EQ(cw.GetBottom(), ccw3.GetBottom());
    EXPECT_EQ(cw.GetWidth(), 10);
    EXPECT_EQ(cw.GetChamfer2(), 10);

    test::AssertRecorder rec;
    o.Rotate90(AppPoint(0, 0), 450);
    EXPECT_TRUE(rec.Raised("cmn/Abstract45Octagon"));
}

// In the first pair the boxes overlap between 8 and 10, but the cuts keep the shapes apart: the
// first ends at x + y = 17 and the second begins at 16 + 3 = 19. Moved to (7, 7), the second
// begins at 14 + 3 = 17 and they meet. The crossing boxes overlap although neither has a corner
// inside the other.
TEST(Abstract45OctagonTest, OctagonPairs) {
    struct Case {
        const char* what;
        Abstract45Octagon a, b;
        bool overlap, touch;
    } cases[] = {
        {"cuts face each other apart", {0, 0, 10, 10, 0, 3}, {8, 8, 10, 10, 0, 3}, false, false},
        {"cuts face each other and meet", {0, 0, 10, 10, 0, 3}, {7, 7, 10, 10, 0, 3}, false, true},
        {"crossing boxes", {0, 4, 20, 2, 0, 0}, {9, 0, 2, 10, 0, 0}, true, true},
        {"one inside the other", {0, 0, 100, 100, 10, 10}, {40, 40, 10, 10, 2, 2}, true, true},
        {"apart", {0, 0, 10, 10, 2, 2}, {20, 0, 10, 10, 2, 2}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlap) << c.what;
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlap) << c.what;
        EXPECT_EQ(c.a.Touches(c.b), c.touch) << c.what;
        EXPECT_EQ(c.b.Touches(c.a), c.touch) << c.what;
    }
}

TEST(Abstract45OctagonTest, LinePassingTheCutMissesWhereTheBoxWouldBeHit) {
    Abstract45Octagon o(0, 0, 10, 10, 3, 3);
    AbstractRectangle box(0, 0, 10, 10);
    Abstract45Line corner = OctLine(8, 12, 12, 8);  // through the box corner (10, 10)
    EXPECT_TRUE(box.TouchesLine(corner));
    EXPECT_FALSE(o.TouchesLine(corner));
    // The same question asked from the line's side has to reach the same answer.
    EXPECT_FALSE(corner.Touches(o));

    struct Case {
        Abstract45Line line;
        bool overlap, touch;
    } cases[] = {
        {OctLine(5, 15, 15, 5), false, false},  // x + y = 20, the cut has 17
        {OctLine(-5, 3, 0, 8), false, false},   // y - x = 8, beside the top-left cut
        {OctLine(5, 12, 12, 5), false, true},   // x + y = 17, along the top-right cut
        {OctLine(5, 11, 11, 5), true, true},   {OctLine(-5, 5, 15, 5), true, true},
        {OctLine(0, -5, 0, 15), false, true},  // along the left side
    };
    // Running along a side or a cut is touching without overlap, since the line never enters the
    // interior. The top-left cut lies on y - x = 7, so the line with 8 misses it.
    for (const Case& c : cases) {
        EXPECT_EQ(o.OverlapsLine(c.line), c.overlap)
            << c.line.GetStart().x << "," << c.line.GetStart().y;
        EXPECT_EQ(o.TouchesLine(c.line), c.touch)
            << c.line.GetStart().x << "," << c.line.GetStart().y;
    }
}

TEST(Abstract45OctagonTest, IntersectLineOrdersByDistanceFromTheLineStart) {
    Abstract45Octagon o(0, 0, 20, 20, 4, 4);
    AppPoint a(-1, -1), b(-1, -1);
    int32_t ea = -1, eb = -1;
    // The top is met before the bottom in edge order; the bottom is nearer the start.
    EXPECT_EQ(o.IntersectLine(OctLine(5, -10, 5, 30), a, ea, b, eb), 2);
    EXPECT_EQ(a, AppPoint(5, 0));
    EXPECT_EQ(ea, 6);
    EXPECT_EQ(b, AppPoint(5, 20));
    EXPECT_EQ(eb, 2);

    // Through a vertex: the two edges meeting there give one point.
    a = b = AppPoint(-1, -1);
    ea = eb = -1;
    // The line enters at vertex 0, shared by edges 0 and 7, and ends inside at (5, 4). The double
    // hit counts once and is credited to edge 0.
    EXPECT_EQ(o.IntersectLine(OctLine(-5, 4, 5, 4), a, ea, b, eb), 1);
    EXPECT_EQ(a, AppPoint(0, 4));
    EXPECT_EQ(ea, 0);
    EXPECT_EQ(eb, -1);
}

TEST(Abstract45OctagonTest, ExtremeCoordinatesStayDefined) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // The right side is kMin + kMax = -1, so the box itself fits in int32_t. The sums for the cuts
    // do not: the corner (kMin, kMin) has x + y = -4294967296, and wrapping that to 0 would spoil
    // the test that it is cut off.
    Abstract45Octagon o(kMin, kMin, kMax, kMax, kMax / 4, kMax / 4);
    EXPECT_EQ(o.GetRight(), -1);
    EXPECT_TRUE(o.ContainsPoint(AppPoint(kMin / 2, kMin / 2)));
    EXPECT_FALSE(o.ContainsPoint(AppPoint(kMin, kMin)));
    EXPECT_TRUE(o.OverlapsLine(OctLine(kMin, kMin / 2, kMax, kMin / 2)));
    // This octagon lies at the opposite end of the range, where an overflow in a sum or difference
    // could make the two seem to meet.
    Abstract45Octagon far(kMax - 10, kMax - 10, 10, 10, 2, 2);
    EXPECT_FALSE(o.Touches(far));
}

}  // namespace
