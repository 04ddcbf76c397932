// Polygon pad shapes: regular outlines, free outlines, rotation and growth.
#include "Pcb/objects/PolyShape.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<AppPoint> ShapePoints(const AppPoly& poly) {
    std::vector<AppPoint> points;
    poly.GetPoints(points);
    return points;
}

TEST(PolyShapeTest, RegularOutlinesStartWithTheirBottomEdge) {
    PolyShape square(4, 0, 254000);
    ASSERT_TRUE(square.Build(nullptr, nullptr, true));
    EXPECT_EQ(ShapePoints(square.GetOutline()),
              (std::vector<AppPoint>{
                  {-89802, -89802}, {89802, -89802}, {89802, 89802}, {-89802, 89802}}));

    PolyShape triangle(3, 0, 100000);
    ASSERT_TRUE(triangle.Build(nullptr, nullptr, true));
    const auto t = ShapePoints(triangle.GetOutline());
    ASSERT_EQ(t.size(), 3u);
    // Truncation toward zero may leave the bottom edge one unit off level.
    EXPECT_LE(std::abs(t[0].y - t[1].y), 1);
    EXPECT_EQ(t[2].x, 0);
    EXPECT_EQ(t[2].y, 50000);
}

TEST(PolyShapeTest, ValidityOfSidesAndFreeOutlines) {
    EXPECT_FALSE(PolyShape(2, 0, 1000).IsValid(true));
    EXPECT_FALSE(PolyShape(11, 0, 1000).IsValid(true));
    EXPECT_TRUE(PolyShape(10, 0, 1000).IsValid(true));

    // A free outline (size 0) is judged by its vertices, not its side count.
    PolyShape free(99, 0, 0);
    const AppPoly beside({{1000, 1000}, {2000, 1000}, {2000, 2000}});
    const AppPoint location(0, 0);
    EXPECT_FALSE(free.Build(&beside, &location, true));
    ASSERT_TRUE(free.Build(&beside, &location, false));
    EXPECT_TRUE(free.IsValid(false));
    EXPECT_FALSE(free.IsValid(true));

    // Moved so that the pad location is the origin.
    const AppPoly around({{900, 900}, {1100, 900}, {1000, 1100}});
    const AppPoint pad(1000, 1000);
    ASSERT_TRUE(free.Build(&around, &pad, true));
    EXPECT_EQ(ShapePoints(free.GetOutline()),
              (std::vector<AppPoint>{{-100, -100}, {100, -100}, {0, 100}}));
    EXPECT_TRUE(free.IsValid(true));
}

TEST(PolyShapeTest, RegularRotationKeepsOnlyTheResidual) {
    struct Case {
        int32_t angle;
        int32_t residual;
        AppPoint point;
    };
    const Case cases[] = {
        {900, 0, {0, 1000}},     // a whole symmetry step: absorbed, the point turned
        {1000, 100, {0, 1000}},  // 100 left over, the point turned by the rest
    };
    for (const Case& c : cases) {
        PolyShape square(4, 0, 254000);
        ASSERT_TRUE(square.Build(nullptr, nullptr, true));
        int32_t angle = c.angle;
        int32_t x = 1000;
        int32_t y = 0;
        square.Rotate(angle, x, y);
        EXPECT_EQ(angle, c.residual) << c.angle;
        EXPECT_EQ(square.rotation, c.residual) << c.angle;
        EXPECT_EQ(AppPoint(x, y), c.point) << c.angle;
    }
    // A free outline turns whole and records the angle.
    PolyShape free(0, 0, 0);
    const AppPoly tri({{-100, -100}, {100, -100}, {0, 100}});
    const AppPoint origin;
    ASSERT_TRUE(free.Build(&tri, &origin, true));
    int32_t angle = 900;
    int32_t x = 5;
    int32_t y = 0;
    free.Rotate(angle, x, y);
    EXPECT_EQ(angle, 900);
    EXPECT_EQ(free.rotation, 900);
    EXPECT_EQ(ShapePoints(free.GetOutline())[0], AppPoint(100, -100));
}

TEST(PolyShapeTest, GrowthOfRegularAndFreeShapes) {
    PolyShape hexagon(6, 0, 152400);
    ASSERT_TRUE(hexagon.Build(nullptr, nullptr, true));
    PolyShape grown;
    ASSERT_TRUE(hexagon.CopyTo(grown));
    ASSERT_TRUE(grown.Grow(12700, 1));
    EXPECT_EQ(grown.size, 181729);
    EXPECT_FALSE(hexagon.Grow(-76200, 1));
    EXPECT_EQ(hexagon.size, 152400);

    PolyShape free(0, 0, 0);
    const AppPoly square({{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}});
    const AppPoint origin;
    ASSERT_TRUE(free.Build(&square, &origin, true));
    ASSERT_TRUE(free.Grow(100, 1));
    // Mitred corners: each side moves out by the amount, within the offset's rounding.
    const AppRect& box = free.GetOutline().GetBounds();
    EXPECT_EQ(free.GetOutline().GetCount(), 4);
    for (const int32_t side : {-box.left, -box.bottom, box.right, box.top}) {
        EXPECT_GE(side, 1100);
        EXPECT_LE(side, 1102);
    }
}

TEST(PolyShapeTest, EqualityComparesRegularFieldsOrFreeOutlines) {
    PolyShape a(5, 100, 5000);
    PolyShape b(5, 100, 5000);
    EXPECT_TRUE(a.IsEqual(b));
    b.size = 5001;
    EXPECT_FALSE(a.IsEqual(b));
    PolyShape free1(0, 0, 0);
    PolyShape free2(0, 0, 0);
    free1.SetOutline(AppPoly({{0, 0}, {10, 0}, {0, 10}}));
    free2.SetOutline(AppPoly({{10, 0}, {0, 10}, {0, 0}}));
    EXPECT_TRUE(free1.IsEqual(free2));
    EXPECT_FALSE(a.IsEqual(free1));
}

}  // namespace
