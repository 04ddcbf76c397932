// Polygon union and difference through the clipper, and shapes turned into polygons.
#include "cmn/geometry/AbstractPolygonUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "cmn/geometry/AbstractPolygon.h"
#include "tests/support/AssertRecorder.h"

namespace {

using Points = std::vector<AppPoint>;

AppPoly Square(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return AppPoly(Points{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

Points Vertices(const AppPoly& poly) {
    Points out;
    poly.GetPoints(out);
    return out;
}

TEST(AbstractPolygonUtilsTest, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"overlapping squares unite into one 8-vertex ring",
         [] {
             AppPoly result;
             ASSERT_TRUE(PolygonUnion(Square(0, 0, 100, 100), Square(50, 50, 150, 150), result));
             EXPECT_EQ(Vertices(result), (Points{{0, 0},
                                                 {100, 0},
                                                 {100, 50},
                                                 {150, 50},
                                                 {150, 150},
                                                 {50, 150},
                                                 {50, 100},
                                                 {0, 100}}));
             EXPECT_EQ(static_cast<GenRect>(result.GetBounds()), GenRect(0, 0, 150, 150));
         }},
        {"squares apart give two outer rings",
         [] {
             AppPoly result = Square(1, 1, 2, 2);
             EXPECT_FALSE(PolygonUnion(Square(0, 0, 10, 10), Square(20, 20, 30, 30), result));
             EXPECT_EQ(result.GetCount(), 0);
         }},
        {"a covering square leaves nothing",
         [] {
             AppPoly result;
             EXPECT_FALSE(
                 PolygonDifference(Square(10, 10, 20, 20), Square(0, 0, 100, 100), result));
             EXPECT_EQ(result.GetCount(), 0);
         }},
        {"cut points are truncated toward zero",
         [] {
             // The slanted edges cross at (1.5, 0.5), and the mirrored ones at (-1.5, -0.5).
             AppPoly right;
             ASSERT_TRUE(PolygonUnion(AppPoly(Points{{0, 0}, {3, 1}, {0, 1}}),
                                      AppPoly(Points{{0, 0}, {3, 0}, {0, 1}}), right));
             const Points rv = Vertices(right);
             EXPECT_NE(std::find(rv.begin(), rv.end(), AppPoint(1, 0)), rv.end());
             AppPoly left;
             ASSERT_TRUE(PolygonUnion(AppPoly(Points{{0, 0}, {-3, -1}, {0, -1}}),
                                      AppPoly(Points{{0, 0}, {-3, 0}, {0, -1}}), left));
             const Points lv = Vertices(left);
             EXPECT_NE(std::find(lv.begin(), lv.end(), AppPoint(-1, 0)), lv.end());
         }},
        {"a shape without repeats becomes a counterclockwise ring",
         [] {
             AbstractPolygon shape(AppPoly(Points{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 0}}));
             AbstractPolygon target;
             EXPECT_TRUE(ShapeToPolygon(shape, target));
             EXPECT_EQ(Vertices(target), (Points{{10, 0}, {10, 10}, {0, 0}}));
             AbstractPolygon clockwise(AppPoly(Points{{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
             EXPECT_TRUE(ShapeToPolygon(clockwise, target));
             EXPECT_FALSE(target.IsClockwise());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

TEST(AbstractPolygonUtilsTest, DifferenceLeavingAHoleIsRefusedInsteadOfDroppingTheHole) {
    AppPoly result;
    EXPECT_FALSE(PolygonDifference(Square(0, 0, 100, 100), Square(25, 25, 75, 75), result));
    EXPECT_EQ(result.GetCount(), 0);
    // A union that closes a ring around a gap is refused the same way.
    const AppPoly u(
        Points{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}});
    EXPECT_FALSE(PolygonUnion(u, Square(0, 20, 30, 30), result));
}

TEST(AbstractPolygonUtilsTest, ResultMayBeAnInput) {
    AppPoly a = Square(0, 0, 100, 100);
    ASSERT_TRUE(PolygonDifference(a, Square(50, -10, 150, 50), a));
    EXPECT_EQ(Vertices(a), (Points{{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}, {0, 100}}));
}

TEST(AbstractPolygonUtilsTest, FullInt32RangeIsExact) {
    AppPoly result;
    ASSERT_TRUE(PolygonUnion(Square(INT32_MIN, INT32_MIN, 0, 0),
                             Square(-1, -1, INT32_MAX, INT32_MAX), result));
    EXPECT_EQ(static_cast<GenRect>(result.GetBounds()),
              GenRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    EXPECT_EQ(result.GetCount(), 8);
    EXPECT_FALSE(PolygonUnion(AppPoly(), AppPoly(), result));
}

}  // namespace
