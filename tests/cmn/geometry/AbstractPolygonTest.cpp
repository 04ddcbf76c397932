// The polygon shape: its rectangle and line tests, the crossings of a 45-degree line with its
// outline, edges and vertices, and the octagon hand-over.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "tests/support/AssertRecorder.h"

namespace {

Abstract45Line PolyLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Abstract45Line(AppPoint(x1, y1), AppPoint(x2, y2));
}

AbstractPolygon Poly(const std::vector<AppPoint>& points) {
    return AbstractPolygon(AppPoly(points));
}

const std::vector<AppPoint> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

struct Crossings {
    int32_t count;
    AppPoint a;
    int32_t edgeA;
    AppPoint b;
    int32_t edgeB;
    bool operator==(const Crossings&) const = default;
};

// IntersectLine with both edges preset to -1 and both points to (-1, -1).
Crossings Cross(const Shape& s, const Abstract45Line& line) {
    Crossings c{0, {-1, -1}, -1, {-1, -1}, -1};
    c.count = s.IntersectLine(line, c.a, c.edgeA, c.b, c.edgeB);
    return c;
}

TEST(AbstractPolygonTest, EdgeCases) {
    const AbstractPolygon square = Poly(kSquare);
    struct Case {
        const char* what;
        std::function<bool()> holds;
    } cases[] = {
        {"boxes sharing only a side touch without overlapping",
         [&] {
             AbstractRectangle beside(10, 0, 20, 10);
             return !square.OverlapsRectangle(beside) && square.TouchesRectangle(beside);
         }},
        {"a line crossing once: B cleared",
         [&] {
             return Cross(square, PolyLine(5, 5, 15, 5)) == Crossings{1, {10, 5}, 1, {0, 0}, -1};
         }},
        {"a line entering and leaving: A nearer the start, B nearer the end",
         [&] {
             return Cross(square, PolyLine(-5, 5, 15, 5)) == Crossings{2, {0, 5}, 3, {10, 5}, 1};
         }},
        {"crossings equally near the start: the lower edge is A",
         [&] {
             return Cross(square, PolyLine(-5, -5, 0, 0)) == Crossings{1, {0, 0}, 0, {0, 0}, -1};
         }},
        {"the last edge closes the ring, smaller x then smaller y first",
         [&] {
             Abstract45Line e;
             return square.GetEdge(3, e) && e.GetStart() == AppPoint(0, 0) &&
                    e.GetEnd() == AppPoint(0, 10);
         }},
        {"a 30-degree edge keeps its ends",
         [] {
             Abstract45Line e;
             return Poly({{0, 0}, {100, 58}, {0, 100}}).GetEdge(0, e) &&
                    e.GetEnd() == AppPoint(100, 58) && e.GetDirection() == Abstract45Line::kRising;
         }},
        {"vertex n and vertex -1 are refused",
         [&] {
             AppPoint v(-1, -1);
             return !square.GetVertex(4, v) && !square.GetVertex(-1, v) && v == AppPoint(-1, -1);
         }},
        {"a zero-length line overlaps only strictly inside",
         [&] {
             return square.OverlapsLine(PolyLine(5, 5, 5, 5)) &&
                    !square.OverlapsLine(PolyLine(10, 5, 10, 5));
         }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.holds()) << c.what;
    }
}

TEST(AbstractPolygonTest, RectangleTestsDispatchAndLookPastTheBoxes) {
    AbstractPolygon square = Poly(kSquare);
    struct Case {
        const char* what;
        AbstractRectangle rect;
        bool overlap, touch;
    } cases[] = {
        {"overlapping", {5, 5, 15, 15}, true, true},
        {"inside", {2, 2, 4, 4}, true, true},
        {"apart", {11, 0, 20, 10}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(square.OverlapsRectangle(c.rect), c.overlap) << c.what;
        EXPECT_EQ(c.rect.Overlaps(square), c.overlap) << c.what;
        EXPECT_EQ(square.TouchesRectangle(c.rect), c.touch) << c.what;
        EXPECT_EQ(c.rect.Touches(square), c.touch) << c.what;
    }
    // Boxes overlap, but the rectangle lies beyond the triangle's hypotenuse.
    AbstractPolygon triangle = Poly({{0, 0}, {10, 0}, {0, 10}});
    EXPECT_FALSE(triangle.OverlapsRectangle(AbstractRectangle(8, 8, 12, 12)));
}

TEST(AbstractPolygonTest, LineTests) {
    AbstractPolygon square = Poly(kSquare);
    struct Case {
        const char* what;
        Abstract45Line line;
        bool overlap, touch;
    } cases[] = {
        {"across", PolyLine(-5, 5, 15, 5), true, true},
        {"along a side", PolyLine(0, 10, 10, 10), false, true},
        {"apart", PolyLine(20, 0, 30, 10), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(square.OverlapsLine(c.line), c.overlap) << c.what;
        EXPECT_EQ(c.line.Overlaps(square), c.overlap) << c.what;
        EXPECT_EQ(square.TouchesLine(c.line), c.touch) << c.what;
        EXPECT_EQ(c.line.Touches(square), c.touch) << c.what;
    }
}

TEST(AbstractPolygonTest, NoCrossingKeepsThePresetsAndClearsAnEqualB) {
    // The caller's equal presets take part in the last step: B counts as A and is cleared.
    EXPECT_EQ(Cross(Poly(kSquare), PolyLine(20, 0, 30, 10)),
              (Crossings{0, {-1, -1}, -1, {0, 0}, -1}));
    EXPECT_EQ(Cross(AbstractPolygon(), PolyLine(0, 0, 10, 0)),
              (Crossings{0, {-1, -1}, -1, {0, 0}, -1}));
    Abstract45Line e;
    EXPECT_FALSE(AbstractPolygon().GetEdge(0, e));
}

TEST(AbstractPolygonTest, OctagonPairsAreAnsweredByTheOctagon) {
    // Covers the corner of the octagon's box but stops short of its cut (x + y >= 3).
    AbstractPolygon corner = Poly({{-6, -6}, {8, -6}, {-6, 8}});
    Abstract45Octagon oct(0, 0, 10, 10, 3, 3);
    EXPECT_FALSE(corner.Touches(oct));
    EXPECT_FALSE(oct.Touches(corner));
    EXPECT_TRUE(corner.Touches(AbstractRectangle(0, 0, 10, 10)));

    AbstractPolygon across = Poly({{-6, -6}, {12, -6}, {-6, 12}});  // x + y <= 6
    EXPECT_TRUE(across.Overlaps(oct));
    EXPECT_TRUE(oct.Overlaps(across));
    EXPECT_TRUE(oct.Touches(across));
}

TEST(AbstractPolygonTest, QuarterTurnBoundsAndPointTests) {
    AbstractPolygon square = Poly(kSquare);
    EXPECT_TRUE(square.ContainsPointStrictly(AppPoint(5, 5)));
    EXPECT_FALSE(square.ContainsPointStrictly(AppPoint(10, 5)));
    EXPECT_TRUE(square.ContainsPoint(AppPoint(10, 5)));
    square.Rotate90(AppPoint(0, 0), -900);
    EXPECT_EQ(square.GetLeft(), 0);
    EXPECT_EQ(square.GetTop(), 0);
    EXPECT_EQ(square.GetBottom(), -10);
    EXPECT_EQ(square.GetWidth(), 10);
    EXPECT_TRUE(square.ContainsPointStrictly(AppPoint(5, -5)));
    test::AssertRecorder rec;
    square.Rotate90(AppPoint(0, 0), 450);
    EXPECT_TRUE(rec.Raised("cmn/AbstractPolygon"));
}

}  // namespace
