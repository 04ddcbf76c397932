// The rectangle shape: line, rectangle and octagon tests, meeting points, edges, quarter turns.
#include <gtest/gtest.h>

#include <cstdint>

#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "tests/support/AssertRecorder.h"

namespace {

Abstract45Line RectLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Abstract45Line(AppPoint(x1, y1), AppPoint(x2, y2));
}

const AbstractRectangle kBox(0, 0, 10, 10);

// The line's box overlapping the rectangle's used to be taken as an overlap.
TEST(AbstractRectangleTest, DiagonalPassingBesideCornerDoesNotOverlapThoughBoxesOverlap) {
    Abstract45Line beside = RectLine(5, 20, 20, 5);  // x + y = 25, the corner has 20
    ASSERT_LT(beside.GetLeft(), kBox.GetRight());
    ASSERT_LT(beside.GetBottom(), kBox.GetTop());
    EXPECT_FALSE(kBox.OverlapsLine(beside));
    EXPECT_FALSE(kBox.Overlaps(beside));
    EXPECT_FALSE(beside.Overlaps(kBox));
    EXPECT_FALSE(kBox.TouchesLine(beside));
}

TEST(AbstractRectangleTest, LineTests) {
    struct Case {
        const char* what;
        Abstract45Line line;
        bool overlap, touch;
    } cases[] = {
        {"through the corner only", RectLine(5, 15, 15, 5), false, true},
        {"cutting the corner", RectLine(5, 14, 14, 5), true, true},
        {"across, between bottom and top", RectLine(-5, 5, 15, 5), true, true},
        {"along the top side", RectLine(-5, 10, 15, 10), false, true},
        {"end on the right side", RectLine(10, 5, 20, 5), false, true},
        {"strictly inside: the touch test looks at the boundary", RectLine(2, 2, 4, 4), true,
         false},
        {"strictly inside, along y", RectLine(5, 2, 5, 8), true, false},
        {"a point strictly inside", RectLine(5, 5, 5, 5), true, false},
        {"corner to corner", RectLine(0, 0, 10, 10), true, true},
        {"through two opposite corners", RectLine(-5, -5, 15, 15), true, true},
        {"from inside to a corner", RectLine(5, 5, 10, 10), true, true},
        {"from inside to a side", RectLine(5, 5, 10, 5), true, true},
        {"left of it", RectLine(-1, 0, -1, 10), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kBox.OverlapsLine(c.line), c.overlap) << c.what;
        EXPECT_EQ(c.line.Overlaps(kBox), c.overlap) << c.what;
        EXPECT_EQ(kBox.TouchesLine(c.line), c.touch) << c.what;
        EXPECT_EQ(c.line.Touches(kBox), c.touch) << c.what;
    }
}

TEST(AbstractRectangleTest, RectangleTests) {
    struct Case {
        AbstractRectangle other;
        bool overlap, touch;
    } cases[] = {
        {{10, 0, 20, 10}, false, true},                               // shared side
        {{10, 10, 20, 20}, false, true},                              // shared corner
        {{5, 5, 15, 15}, true, true},    {{2, 2, 4, 4}, true, true},  // inside
        {{11, 0, 20, 10}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kBox.Overlaps(c.other), c.overlap)
            << c.other.GetLeft() << "," << c.other.GetBottom();
        EXPECT_EQ(kBox.Touches(c.other), c.touch)
            << c.other.GetLeft() << "," << c.other.GetBottom();
        EXPECT_EQ(c.other.Touches(kBox), c.touch);
    }
}

TEST(AbstractRectangleTest, OctagonCutKeepsCornersApart) {
    // The octagon's box meets the rectangle at (10, 10), which its bottom-left cut removes.
    Abstract45Octagon cut(10, 10, 10, 10, 0, 4);
    EXPECT_FALSE(kBox.TouchesOctagon(cut));
    EXPECT_FALSE(cut.Touches(kBox));
    Abstract45Octagon square(10, 10, 10, 10, 0, 0);
    EXPECT_TRUE(kBox.TouchesOctagon(square));
    EXPECT_FALSE(kBox.OverlapsOctagon(square));
    Abstract45Octagon across(-5, 3, 20, 4, 1, 1);  // crossing boxes
    EXPECT_TRUE(kBox.OverlapsOctagon(across));
    EXPECT_TRUE(across.Overlaps(kBox));
}

TEST(AbstractRectangleTest, IntersectLineFindsTwoDistinctPointsInEdgeOrder) {
    struct Case {
        Abstract45Line line;
        int32_t count;
        AppPoint a;
        int32_t edgeA;
        AppPoint b;
        int32_t edgeB;
    } cases[] = {
        {RectLine(-5, 5, 15, 5), 2, {0, 5}, 0, {10, 5}, 2},
        {RectLine(-5, -5, 15, 15), 2, {0, 0}, 0, {10, 10}, 1},
        {RectLine(5, 15, 15, 5), 1, {10, 10}, 1, {-1, -1}, -1},  // the corner is met twice
        {RectLine(20, 0, 20, 10), 0, {-1, -1}, -1, {-1, -1}, -1},
    };
    for (const Case& c : cases) {
        AppPoint a(-1, -1), b(-1, -1);
        int32_t ea = -1, eb = -1;
        EXPECT_EQ(kBox.IntersectLine(c.line, a, ea, b, eb), c.count);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(ea, c.edgeA);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(eb, c.edgeB);
    }
}

TEST(AbstractRectangleTest, EdgesVerticesAndBounds) {
    AbstractRectangle r(10, 20, 0, 5);  // normalised
    EXPECT_EQ(r.GetLeft(), 0);
    EXPECT_EQ(r.GetBottom(), 5);
    EXPECT_EQ(r.GetWidth(), 10);
    EXPECT_EQ(r.GetHeight(), 15);
    struct Edge {
        AppPoint start, end;
    } edges[] = {{{0, 5}, {0, 20}}, {{0, 20}, {10, 20}}, {{10, 5}, {10, 20}}, {{0, 5}, {10, 5}}};
    for (int32_t i = 0; i < 4; ++i) {
        Abstract45Line e;
        ASSERT_TRUE(r.GetEdge(i, e));
        EXPECT_EQ(e.GetStart(), edges[i].start) << i;
        EXPECT_EQ(e.GetEnd(), edges[i].end) << i;
    }
    Abstract45Line e;
    EXPECT_FALSE(r.GetEdge(4, e));
    EXPECT_TRUE(r.GetEdge(-1, e));  // a negative index gives edge 0
    EXPECT_EQ(e.GetEnd(), AppPoint(0, 20));
    AppPoint v;
    ASSERT_TRUE(r.GetVertex(2, v));
    EXPECT_EQ(v, AppPoint(10, 20));
    EXPECT_FALSE(r.GetVertex(4, v));
    test::AssertRecorder rec;
    EXPECT_TRUE(r.GetVertex(-1, v));
    EXPECT_EQ(v, AppPoint(0, 5));
    EXPECT_TRUE(rec.Raised("cmn/AbstractRectangle"));

    EXPECT_TRUE(kBox.ContainsPoint(AppPoint(10, 5)));
    EXPECT_FALSE(kBox.ContainsPointStrictly(AppPoint(10, 5)));
    EXPECT_TRUE(kBox.ContainsPointStrictly(AppPoint(9, 1)));
}

TEST(AbstractRectangleTest, QuarterTurnsBothWays) {
    AbstractRectangle ccw(0, 0, 10, 20);
    ccw.Rotate90(AppPoint(0, 0), 900);
    EXPECT_EQ(ccw.GetRect(), GenRect(-20, 0, 0, 10));
    // A clockwise quarter turn used to leave the rectangle where it was.
    AbstractRectangle cw(0, 0, 10, 20);
    cw.Rotate90(AppPoint(0, 0), -900);
    EXPECT_EQ(cw.GetRect(), GenRect(0, -10, 20, 0));
}

}  // namespace
