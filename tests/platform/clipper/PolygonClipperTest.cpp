/*
 * Runs unions and differences of small polygons and checks the rings that come back: their number,
 * hole flags, areas and coordinates. Ring and Square build the inputs, and SignedArea turns the
 * winding of a result ring into a sign. The answer is read from the ClipPolygon passed last, which
 * one test fills beforehand to see it emptied by a refusal.
 */
#include "platform/clipper/PolygonClipper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using plat::ClipContour;
using plat::ClipPoint;
using plat::ClipPolygon;

ClipPolygon Ring(std::vector<ClipPoint> points) {
    ClipPolygon polygon;
    polygon.AddContour(points.data(), static_cast<int32_t>(points.size()), false);
    return polygon;
}

ClipPolygon Square(double x0, double y0, double x1, double y1) {
    return Ring({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// Shoelace sum: positive for a counterclockwise ring with y pointing up, negative for a clockwise
// one. The modulo joins the last point back to the first.
double SignedArea(const ClipContour& c) {
    double a = 0.0;
    for (size_t i = 0; i < c.points.size(); ++i) {
        const ClipPoint& p = c.points[i];
        const ClipPoint& q = c.points[(i + 1) % c.points.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2.0;
}

TEST(PolygonClipper, UnionIsOneCounterclockwiseRingFromItsLowestVertex) {
    ClipPolygon result;
    ASSERT_TRUE(plat::ClipPolygons(plat::kClipUnion, Square(0, 0, 100, 100),
                                   Square(50, 50, 150, 150), result));
    ASSERT_EQ(result.contours.size(), 1u);
    const ClipContour& ring = result.contours[0];
    EXPECT_FALSE(ring.hole);
    // Three corners of either square stay outside the other, and the edges cross at (100,50) and
    // (50,100): 3 + 3 + 2 = 8.
    ASSERT_EQ(ring.points.size(), 8u);
    EXPECT_EQ(ring.points[0].x, 0.0);
    EXPECT_EQ(ring.points[0].y, 0.0);
    // The 50 by 50 overlap counts once: 20000 - 2500 = 17500.
    EXPECT_DOUBLE_EQ(SignedArea(ring), 100.0 * 100 * 2 - 50 * 50);
}

TEST(PolygonClipper, DifferenceReportsHoleAsClockwiseHoleContour) {
    ClipPolygon result;
    ASSERT_TRUE(plat::ClipPolygons(plat::kClipDifference, Square(0, 0, 100, 100),
                                   Square(25, 25, 75, 75), result));
    ASSERT_EQ(result.contours.size(), 2u);
    EXPECT_FALSE(result.contours[0].hole);
    EXPECT_GT(SignedArea(result.contours[0]), 0.0);
    EXPECT_TRUE(result.contours[1].hole);
    // With holes negative, the signed areas of all rings add up to the covered area, here 10000 -
    // 2500.
    EXPECT_DOUBLE_EQ(SignedArea(result.contours[1]), -2500.0);
}

TEST(PolygonClipper, OutcomesWithoutOrWithSeveralRings) {
    ClipPolygon result;
    ASSERT_TRUE(plat::ClipPolygons(plat::kClipDifference, Square(10, 10, 20, 20),
                                   Square(0, 0, 100, 100), result));
    // Nothing left over is a success with no contours, not a failure.
    EXPECT_TRUE(result.contours.empty());
    ASSERT_TRUE(
        plat::ClipPolygons(plat::kClipUnion, Square(0, 0, 10, 10), Square(20, 20, 30, 30), result));
    ASSERT_EQ(result.contours.size(), 2u);
    EXPECT_FALSE(result.contours[0].hole);
    EXPECT_FALSE(result.contours[1].hole);
}

TEST(PolygonClipper, CutPointsLieWithinTheFineGridOfTheExactPoint) {
    // The diagonals of (0,0)-(3,1) and (0,1)-(3,0) style edges cross off the integer grid.
    ClipPolygon a = Ring({{0, 0}, {3, 1}, {0, 1}});
    // The edge y = x/3 of the first triangle meets y = 1 - x/3 of the second at (1.5, 0.5).
    ClipPolygon b = Ring({{0, 0}, {3, 0}, {0, 1}});
    ClipPolygon result;
    ASSERT_TRUE(plat::ClipPolygons(plat::kClipUnion, a, b, result));
    ASSERT_EQ(result.contours.size(), 1u);
    bool found = false;
    for (const ClipPoint& p : result.contours[0].points) {
        if (std::fabs(p.x - 1.5) < 0.01) {
            found = true;
            EXPECT_NEAR(p.y, 0.5, 1.0 / 65536);
            // Result coordinates are whole multiples of 1/65536; here 1.5 * 65536 = 98304.
            EXPECT_EQ(p.x * 65536, std::floor(p.x * 65536));
        }
    }
    EXPECT_TRUE(found);
}

TEST(PolygonClipper, WholeInt32RangeStaysExact) {
    const double lo = -2147483648.0;
    const double hi = 2147483647.0;
    ClipPolygon result;
    // The second square starts at -1, so the two share a unit square around the origin's corner
    // and merge into one ring.
    ASSERT_TRUE(
        plat::ClipPolygons(plat::kClipUnion, Square(lo, lo, 0, 0), Square(-1, -1, hi, hi), result));
    ASSERT_EQ(result.contours.size(), 1u);
    double minX = 0, maxX = 0;
    for (const ClipPoint& p : result.contours[0].points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_EQ(minX, lo);
    EXPECT_EQ(maxX, hi);
}

TEST(PolygonClipper, RefusesUnknownOperationsAndCoordinatesOutOfRange) {
    ClipPolygon result;
    // The contour put in beforehand shows that a refused call empties the result.
    result.contours.resize(1);
    EXPECT_FALSE(plat::ClipPolygons(1, Square(0, 0, 1, 1), Square(0, 0, 2, 2), result));
    EXPECT_TRUE(result.contours.empty());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so a range check has to be written to reject it. The 3e9
    // below simply exceeds 2147483647.
    EXPECT_FALSE(
        plat::ClipPolygons(plat::kClipUnion, Square(0, 0, nan, 1), Square(0, 0, 2, 2), result));
    EXPECT_FALSE(
        plat::ClipPolygons(plat::kClipUnion, Square(0, 0, 1, 1), Square(0, 0, 3e9, 2), result));
    // Degenerate rings are no contours at all.
    ASSERT_TRUE(plat::ClipPolygons(plat::kClipUnion, Ring({{0, 0}, {5, 5}}), Ring({}), result));
    EXPECT_TRUE(result.contours.empty());
}

}  // namespace
