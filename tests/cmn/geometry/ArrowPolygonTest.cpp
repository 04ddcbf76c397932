// Arrowheads: the triangle for each axis direction, a slanted one turned about its tip, the
// coordinates kept in range at the edge, and the arguments that give none.
#include "cmn/geometry/ArrowPolygon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/geometry/AppPoly.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Reads the arrow's corners in order, so that the tests can check the tip as the first vertex.
std::vector<AppPoint> Vertices(const MorvelPoly& arrow) {
    const AppPoly& poly = arrow.GetPolygonRef();
    std::vector<AppPoint> out;
    for (int32_t i = 0; i < poly.GetCount(); ++i) {
        out.push_back(poly[i]);
    }
    return out;
}

TEST(ArrowPolygonTest, AxisDirectionsGiveTheTipAndTheBaseAcross) {
    struct Case {
        AppPoint toward;
        std::vector<AppPoint> expected;
    };
    const AppPoint tip(1000, 2000);
    const Case cases[] = {
        {{5000, 2000}, {{1000, 2000}, {1100, 2010}, {1100, 1990}}},
        {{-5000, 2000}, {{1000, 2000}, {900, 2010}, {900, 1990}}},
        {{1000, 9000}, {{1000, 2000}, {990, 2100}, {1010, 2100}}},
        {{1000, -9000}, {{1000, 2000}, {990, 1900}, {1010, 1900}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toward.x << "," << c.toward.y);
        // The half width is 21 / 2 = 10 in whole numbers. The second point gives only the
        // direction: 4000 or 7000 units away, the base still lies 100 from the tip. The caller
        // owns the returned arrow, hence the unique_ptr.
        std::unique_ptr<MorvelPoly> arrow(MakeArrowPolygon(tip, c.toward, 100, 21));
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(Vertices(*arrow), c.expected);
    }
}

TEST(ArrowPolygonTest, SlantedArrowIsTurnedAboutItsTip) {
    std::unique_ptr<MorvelPoly> arrow(MakeArrowPolygon({0, 0}, {1000, 1000}, 1000, 200));
    ASSERT_NE(arrow, nullptr);
    const std::vector<AppPoint> v = Vertices(*arrow);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], AppPoint(0, 0));
    // (1000, +-100) turned by 45 degrees: mirror images across the diagonal.
    EXPECT_NEAR(v[1].x, 636, 2);
    EXPECT_NEAR(v[1].y, 778, 2);
    EXPECT_NEAR(v[2].x, 778, 2);
    EXPECT_NEAR(v[2].y, 636, 2);
}

TEST(ArrowPolygonTest, BaseBeyondTheCoordinateRangeIsHeldAtItsEdge) {
    // Only 5 units are left to the right of the tip and 3 below it. The base at x + 100 and its
    // lower corner at y - 10 would both leave the range, so each coordinate is held at the limit
    // on its own, while y + 10 still fits.
    const AppPoint tip(INT32_MAX - 5, INT32_MIN + 3);
    std::unique_ptr<MorvelPoly> arrow(MakeArrowPolygon(tip, {INT32_MAX, tip.y}, 100, 20));
    ASSERT_NE(arrow, nullptr);
    const std::vector<AppPoint> v = Vertices(*arrow);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1], AppPoint(INT32_MAX, tip.y + 10));
    EXPECT_EQ(v[2], AppPoint(INT32_MAX, INT32_MIN));
}

TEST(ArrowPolygonTest, NoArrowForAnEmptySizeOrNoDirection) {
    struct Case {
        AppPoint toward;
        int32_t length;
        int32_t width;
    };
    // Zero length, zero width, a negative length, and a target equal to the tip, which leaves no
    // direction.
    const Case cases[] = {{{10, 0}, 0, 10}, {{10, 0}, 10, 0}, {{10, 0}, -5, 10}, {{0, 0}, 10, 10}};
    for (const Case& c : cases) {
        // A new recorder for each case, so an assertion raised by an earlier one cannot stand in
        // for a missing one.
        test::AssertRecorder rec;
        EXPECT_EQ(MakeArrowPolygon({0, 0}, c.toward, c.length, c.width), nullptr);
        EXPECT_TRUE(rec.Raised("cmn/MorvelLib"));
    }
}

}  // namespace
