/*
 * Checks the vertices Line::GetOutline yields for its cap styles, and the shapes and clearance
 * answers a line gives. One helper builds a line from two points and another returns the vertices
 * of its outline, which the tests compare with worked lists or with distances from the centre
 * line. Half the width plus the distance asked for, called r below, sets how far the caps and
 * sides reach. Styles that snap to a grid get it through a global grid source, so their tests run
 * in a fixture that installs a 100-unit grid and restores the previous source afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "gen/Geom.h"
#include "tests/cmn/fixtures/UniformTestGrid.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

// LineFromPoints hands back a raw pointer that the caller owns, so it is wrapped at once.
std::unique_ptr<Line> MakeLine(AppPoint a, AppPoint b, int32_t width) {
    return std::unique_ptr<Line>(Line::LineFromPoints(a, b, width, 0));
}

// The stray point makes a GetOutline that appends without clearing show up as an extra vertex.
// Success is checked apart from the vertices, because a style without an outline also answers
// true.
std::vector<AppPoint> Outline(const Line& line, int32_t distance, int32_t style) {
    AppPoly poly;
    poly.Append({123, 456});  // emptied first
    EXPECT_TRUE(line.GetOutline(poly, distance, 0, style));
    std::vector<AppPoint> points;
    poly.GetPoints(points);
    return points;
}

// Style 0 extends the segment by r at both ends and to both sides; in the first row r = 5 + 10 / 2
// = 10, so x runs from -10 to 110. Vertex order counts: the outline starts behind the left or, for
// a vertical line, the lower end and runs counter-clockwise. The second and third rows give their
// ends the other way round, and the first vertex does not follow them.
TEST(LineOutlineTest, SquareCaps) {
    struct Case {
        AppPoint a, b;
        int32_t width, distance;
        std::vector<AppPoint> expected;
    };
    const Case cases[] = {
        {{0, 0}, {100, 0}, 10, 5, {{-10, 10}, {-10, -10}, {110, -10}, {110, 10}}},
        {{0, 100}, {0, 0}, 10, 0, {{-5, -5}, {5, -5}, {5, 105}, {-5, 105}}},
        // 45 degrees: s = RoundHalfAway(5 x 1.414213562) = 7.
        {{100, 100}, {0, 0}, 10, 0, {{-7, 0}, {0, -7}, {107, 100}, {100, 107}}},
        {{0, 100}, {100, 0}, 10, 0, {{0, 107}, {-7, 100}, {100, -7}, {107, 0}}},
    };
    for (const Case& c : cases) {
        auto line = MakeLine(c.a, c.b, c.width);
        EXPECT_EQ(Outline(*line, c.distance, 0), c.expected) << c.a.x << "," << c.a.y;
    }
}

// The octagon is drawn around a circle of radius r = 10, and d is the distance of its corners from
// the end point. An end contributes five corners, ten in all.
TEST(LineOutlineTest, OctagonCaps) {
    auto line = MakeLine({0, 0}, {100, 0}, 10);
    // d = RoundHalfAway(20 x 0.5411961) = 11, c = RoundHalfAway(11 x 0.7071067) = 8.
    const std::vector<AppPoint> expected = {{0, 11},    {-8, 8},   {-11, 0}, {-8, -8}, {0, -11},
                                            {100, -11}, {108, -8}, {111, 0}, {108, 8}, {100, 11}};
    for (int32_t style : {1, 2, 3}) {
        EXPECT_EQ(Outline(*line, 5, style), expected) << style;
    }
    // With both ends on one point, the corners where the caps meet the sides coincide in pairs, so
    // ten vertices drop to eight.
    auto dot = MakeLine({50, 50}, {50, 50}, 10);
    EXPECT_EQ(Outline(*dot, 5, 1).size(), 8u);
}

// Every vertex of a cap outline lies at least r from the segment and close to the cap's
// circumscribed radius, and the outline runs counter-clockwise.
void ExpectCapsAround(const Line& line, int32_t distance, int32_t style, size_t count,
                      double maxFactor) {
    AppPoly poly;
    // A failed ASSERT returns from this helper only; the calling test goes on with its next line.
    ASSERT_TRUE(line.GetOutline(poly, distance, 0, style));
    ASSERT_EQ(static_cast<size_t>(poly.GetCount()), count);
    EXPECT_FALSE(poly.IsClockwise());
    // An integer division, exact for the even widths used here. Width 100 and distance 20 give r =
    // 70, and with a factor of 1.0824 a vertex may lie between 68.5 and 77.3 from the segment.
    const double r = distance + line.GetWidth() / 2;
    const AppPoint a = line.StartPoint();
    const AppPoint b = line.EndPoint();
    for (int32_t i = 0; i < poly.GetCount(); ++i) {
        const double d = PointSegmentDistance(poly[i].x, poly[i].y, a.x, a.y, b.x, b.y);
        EXPECT_GE(d, r - 1.5) << i;
        EXPECT_LE(d, r * maxFactor + 1.5) << i;
    }
}

// 1.0824 is 1 / cos(22.5 degrees), the ratio of an octagon's corner radius to its inner radius.
// The slopes cover exactly 45 degrees, a shallow rise and a line drawn from right to left.
TEST(LineOutlineTest, OctagonCapsOnSlantedLines) {
    ExpectCapsAround(*MakeLine({0, 0}, {1000, 1000}, 100), 20, 1, 10, 1.0824);
    ExpectCapsAround(*MakeLine({0, 0}, {3000, 1000}, 100), 20, 1, 10, 1.0824);
    ExpectCapsAround(*MakeLine({3000, 0}, {0, 1000}, 100), 0, 1, 10, 1.0824);
}

// 1.0196 is 1 / cos(11.25 degrees), the same ratio for a regular sixteen-gon. Unlike the octagon
// style, this one keeps its vertex count on a zero-length line, as in the last call.
TEST(LineOutlineTest, SixteenGonCapsAlwaysGiveSixteenVertices) {
    ExpectCapsAround(*MakeLine({0, 0}, {1000, 0}, 100), 20, 6, 16, 1.0196);
    ExpectCapsAround(*MakeLine({0, 1000}, {0, 0}, 100), 20, 6, 16, 1.0196);
    ExpectCapsAround(*MakeLine({0, 0}, {3000, -1000}, 100), 0, 6, 16, 1.0196);
    ExpectCapsAround(*MakeLine({500, 500}, {500, 500}, 100), 0, 6, 16, 1.0196);
}

// A style outside the known range, on either side, counts as success with no vertices, so callers
// must look at the count as well as the result.
TEST(LineOutlineTest, UnknownStylesGiveAnEmptyOutline) {
    auto line = MakeLine({0, 0}, {100, 0}, 10);
    EXPECT_TRUE(Outline(*line, 5, 7).empty());
    EXPECT_TRUE(Outline(*line, 5, -1).empty());
}

// GetShape answers null when the line's layer does not match the one asked for; a line on layer 0
// or 3 does match a request for 5. The caller owns the result. Its class depends on the slope and
// the exactness flag, and since dynamic_cast turns null into null, the casts also catch an absent
// shape.
TEST(LineOutlineTest, ShapesByLayerAndExactness) {
    auto line = MakeLine({0, 0}, {1000, 1000}, 20);
    line->SetLayer(1);
    EXPECT_EQ(std::unique_ptr<Shape>(line->GetShape(5, 0, false)), nullptr);
    for (int16_t layer : {0, 3}) {
        line->SetLayer(layer);
        EXPECT_NE(std::unique_ptr<Shape>(line->GetShape(5, 0, false)), nullptr) << layer;
    }
    line->SetLayer(5);
    std::unique_ptr<Shape> octagon(line->GetShape(5, 10, false));
    EXPECT_NE(dynamic_cast<Abstract45Octagon*>(octagon.get()), nullptr);
    std::unique_ptr<Shape> polygon(line->GetShape(5, 10, true));
    EXPECT_NE(dynamic_cast<AbstractPolygon*>(polygon.get()), nullptr);
    auto flat = MakeLine({0, 0}, {1000, 0}, 20);
    flat->SetLayer(5);
    std::unique_ptr<Shape> rect(flat->GetShape(5, 10, true));
    ASSERT_NE(dynamic_cast<AbstractRectangle*>(rect.get()), nullptr);
    // Half of 20 plus the clearance of 10 puts the left edge at -20. The border belongs to the
    // shape, even at its corner, and one unit further is outside.
    EXPECT_TRUE(rect->ContainsPoint({-20, 20}));
    EXPECT_FALSE(rect->ContainsPoint({-21, 0}));
    // A slanted line answers its octilinear outline grown by the clearance.
    auto slanted = MakeLine({0, 0}, {3000, 1000}, 20);
    slanted->SetLayer(5);
    std::unique_ptr<Shape> stepped(slanted->GetShape(5, 10, false));
    ASSERT_NE(dynamic_cast<AbstractPolygon*>(stepped.get()), nullptr);
    for (int32_t i = 0; i < stepped->GetVertexCount(); ++i) {
        AppPoint a;
        AppPoint b;
        ASSERT_TRUE(stepped->GetVertex(i, a));
        // The modulo pairs the last vertex with the first, so the closing edge is checked too.
        ASSERT_TRUE(stepped->GetVertex((i + 1) % stepped->GetVertexCount(), b));
        EXPECT_TRUE(IsOctilinear(a, b)) << i;
    }
    EXPECT_TRUE(stepped->ContainsPoint({1500, 500}));
    test::AssertRecorder rec;
    // A negative clearance raises an assertion; the recorder has to exist before the call to catch
    // it.
    std::unique_ptr<Shape> bad(flat->GetShape(0, -1, true));
    EXPECT_TRUE(rec.Raised("cmn/Line"));
}

// Twice the signed area, exact.
int64_t DoubleArea(const AppPoly& poly) {
    // A counter-clockwise polygon gives a positive sum, so a match with the table below also fixes
    // the direction. For an empty polygon the loop is skipped and the remainder by zero is not
    // reached.
    int64_t sum = 0;
    for (int32_t i = 0; i < poly.GetCount(); ++i) {
        const AppPoint& a = poly[i];
        const AppPoint& b = poly[(i + 1) % poly.GetCount()];
        // One factor is widened before multiplying: coordinates near 2.5 million give products
        // around 6 x 10^12, far beyond 32 bits.
        sum += int64_t{a.x} * b.y - int64_t{b.x} * a.y;
    }
    return sum;
}

// Count, area and bounds pin down outlines of up to 352 vertices without listing them. The first
// row's bounds can be traced: half the width, 12700, times cos 30 + sin 30 is about 17349, the
// reach of a square cap's corner; the clearance of 20320 and a fortieth of it, 508, bring that to
// 38177. Without clearance the fifth row stays at 17349.
TEST(LineOutlineTest, SlantedShapesKeepTheirOutlines) {
    struct Case {
        AppPoint start;
        AppPoint end;
        int32_t width;
        int32_t clearance;
        bool exact;
        int32_t vertices;
        int64_t doubleArea;
        std::vector<int32_t> bounds;  // left, bottom, right, top
    };
    // An inch or a tenth of one at 30, 10, 60, 80 and 45 degrees, at a rule's clearance, none,
    // and exactly (orthogonal staircases).
    const Case cases[] = {
        {{0, 0}, {2199704, 1270000}, 25400, 20320, false, 154, 465438023782,
         {-38177, -38177, 2237881, 1308177}},
        {{0, 0}, {2501411, 441066}, 25400, 30480, false, 52, 633607930962,
         {-45954, -45954, 2547365, 487020}},
        {{100000, -50000}, {1370000, 2149704}, 12700, 50800, false, 44, 894772872416,
         {39256, -110744, 1430744, 2210448}},
        {{0, 0}, {44106, 250141}, 25400, 5080, false, 44, 24011918286,
         {-19919, -19919, 64025, 270060}},
        {{0, 0}, {2199704, 1270000}, 25400, 0, false, 8, 2539478481192,
         {-17349, -17349, 2217053, 1287349}},
        {{0, 0}, {2199704, 1270000}, 25400, 20320, true, 220, 532833534460,
         {-38177, -38177, 2237881, 1308177}},
        {{0, 0}, {2501411, 441066}, 25400, 1, true, 352, 156132392082,
         {-14713, -14713, 2516124, 455779}},
        {{0, 0}, {1000000, 1000000}, 25400, 20320, true, 144, 307428641448,
         {-38789, -38789, 1038789, 1038789}},
    };
    for (const Case& c : cases) {
        auto line = MakeLine(c.start, c.end, c.width);
        line->SetLayer(5);
        std::unique_ptr<Shape> shape(line->GetShape(5, c.clearance, c.exact));
        const auto* polygon = dynamic_cast<const AbstractPolygon*>(shape.get());
        ASSERT_NE(polygon, nullptr);
        const AppRect& box = polygon->GetBounds();
        EXPECT_EQ(polygon->GetCount(), c.vertices) << c.end.x << " " << c.clearance;
        EXPECT_EQ(DoubleArea(*polygon), c.doubleArea) << c.end.x << " " << c.clearance;
        // The parentheses keep the preprocessor from splitting the macro's arguments at the commas
        // inside the braces.
        EXPECT_EQ((std::vector<int32_t>{box.left, box.bottom, box.right, box.top}), c.bounds)
            << c.end.x << " " << c.clearance;
    }
}

TEST(LineOutlineTest, TinyClearanceDoglegsStayCoarseAndOutside) {
    // A keepout's clearance of one unit: the doglegs follow the inch-long edges to a mil, not
    // to a unit (which took nearly two million vertices).
    const AppPoint start{0, 0};
    const AppPoint end{2199704, 1270000};
    const int32_t width = 25400;
    auto line = MakeLine(start, end, width);
    line->SetLayer(5);
    std::unique_ptr<Shape> shape(line->GetShape(5, 1, false));
    const auto* polygon = dynamic_cast<const AbstractPolygon*>(shape.get());
    ASSERT_NE(polygon, nullptr);
    EXPECT_LT(polygon->GetCount(), 1000);
    const AppRect& box = polygon->GetBounds();
    // The clearance of 1 moves the corners out from 17349, their place without clearance, to
    // 17350.
    EXPECT_EQ((std::vector<int32_t>{box.left, box.bottom, box.right, box.top}),
              (std::vector<int32_t>{-17350, -17350, 2217054, 1287350}));
    const double length = std::hypot(static_cast<double>(end.x), static_cast<double>(end.y));
    const double ux = end.x / length;
    const double uy = end.y / length;
    for (int32_t i = 0; i < polygon->GetCount(); ++i) {
        const AppPoint& a = (*polygon)[i];
        const AppPoint& b = (*polygon)[(i + 1) % polygon->GetCount()];
        EXPECT_TRUE(IsOctilinear(a, b)) << i;
        // Never farther than a mil (and rounding) beyond the square-capped outline.
        const double across = std::fabs(-uy * a.x + ux * a.y);
        // The limit is 12700 + 1 + 2540 + 4 = 15245. The distance is taken to the endless line
        // through the origin, so it limits the sides; the bounds above limit the ends.
        EXPECT_LE(across, width / 2 + 1 + 2540 + 4) << a.x << "," << a.y;
    }
    // The outline holds the line grown by the clearance: its corners and points along its
    // sides.
    const double h = width / 2 + 1 - 2;  // rounding aside
    // Twenty-one stations run from h before the start to h beyond the end, with a point on either
    // side, so the first and last stations test the corners of the square caps.
    for (int32_t k = 0; k <= 20; ++k) {
        const double along = -h + (length + 2 * h) * k / 20.0;
        for (const double side : {-h, h}) {
            const AppPoint p(static_cast<int32_t>(std::lround(ux * along - uy * side)),
                             static_cast<int32_t>(std::lround(uy * along + ux * side)));
            EXPECT_TRUE(polygon->ContainsPoint(p)) << p.x << "," << p.y;
        }
    }
}

// With half widths of 10 the facing edges lie at y = 10 and y = 90. Outlines that merely touch do
// not intersect, whereas a point on the outline, such as y = 110, is contained.
TEST(LineOutlineTest, ClearanceBetweenParallelLines) {
    // Edges 80 apart: a clearance of 80 only touches, 81 overlaps.
    auto a = MakeLine({0, 0}, {1000, 0}, 20);
    auto b = MakeLine({0, 100}, {1000, 100}, 20);
    EXPECT_FALSE(a->IntersectsObject(80, 0, b.get()));
    EXPECT_TRUE(a->IntersectsObject(81, 0, b.get()));
    EXPECT_TRUE(b->ContainsPointOnLayer(0, 0, {500, 110}));
    EXPECT_FALSE(b->ContainsPointOnLayer(0, 0, {500, 111}));
    // A slanted line uses its octagon-capped outline.
    auto slant = MakeLine({0, 300}, {1000, 0}, 20);
    // The lines share the end (1000, 0), so they meet without any clearance. At x = 500 the
    // slanted centre line is at y = 150, and the point 30 above it is about 28.7 away, well past
    // the half width of 10.
    EXPECT_TRUE(slant->IntersectsObject(0, 0, a.get()));
    EXPECT_TRUE(slant->ContainsPointOnLayer(0, 0, {500, 150}));
    EXPECT_FALSE(slant->ContainsPointOnLayer(0, 0, {500, 180}));
    test::AssertRecorder rec;
    EXPECT_FALSE(a->IntersectsObject(0, 0, nullptr));
    EXPECT_TRUE(rec.Raised("cmn/Line"));
}

// A 100-unit grid as the current design's grid.
class GridOutline : public ::testing::Test {
protected:
    struct Source : GridSource {
        // The design is ignored, and the caller gets a pointer to a grid that lives as long as the
        // source.
        const Ortho45Grid* GetGrid(Design*) override { return &grid; }
        UniformTestGrid grid{100};
    };
    Source source;
    // Members initialise in declaration order: the source must exist before it is registered, and
    // the design before the context refers to it.
    GridSource* previous = SetGridSource(&source);
    Design design;
    test::ScopedCurrentContext ctx{nullptr, nullptr, &design};
    // TearDown runs before the members are destroyed, so the global pointer has left source by
    // then.
    void TearDown() override { SetGridSource(previous); }
};

// With r = 240 the raw box spans 760 to 2240 in x and widens to 700 and 2300; edges already on a
// grid line stay there.
TEST_F(GridOutline, BoxReachesTheNextGridLineOutward) {
    auto line = MakeLine({1000, 1000}, {2000, 1000}, 200);
    // r = 200: exactly two grid steps.
    EXPECT_EQ(Outline(*line, 100, 4),
              (std::vector<AppPoint>{{2200, 800}, {2200, 1200}, {800, 1200}, {800, 800}}));
    // r = 240: the box reaches the grid line at 300.
    EXPECT_EQ(Outline(*line, 140, 4),
              (std::vector<AppPoint>{{2300, 700}, {2300, 1300}, {700, 1300}, {700, 700}}));
    // Near the workspace's lower edge the points stop at 0.
    auto low = MakeLine({0, 50}, {500, 50}, 200);
    // The raw left and bottom edges, -200 and -150, are cut to 0, while the top at 250 still goes
    // outward to 300.
    EXPECT_EQ(Outline(*low, 100, 4),
              (std::vector<AppPoint>{{700, 0}, {700, 300}, {0, 300}, {0, 0}}));
    // A slanted line gets the box of its extremes.
    auto slant = MakeLine({1000, 1000}, {3000, 2000}, 0);
    EXPECT_EQ(Outline(*slant, 50, 4),
              (std::vector<AppPoint>{{900, 900}, {3100, 900}, {3100, 2100}, {900, 2100}}));
}

// The leg of 117 is r x (2 - sqrt 2) for r = 200. Cut by 100, the corner (2200, 800) becomes
// (2100, 800) and (2200, 900), and the cut passes 212 from the end. A leg of 200 would pass at
// 141, closer than r.
TEST_F(GridOutline, Style5ChamfersTheCornersOnGridPoints) {
    auto line = MakeLine({1000, 1000}, {2000, 1000}, 200);
    // The 45-degree cut r from each end wants a leg of 117; the grid fits it to 100.
    EXPECT_EQ(Outline(*line, 100, 5), (std::vector<AppPoint>{{2100, 800},
                                                             {2200, 900},
                                                             {2200, 1100},
                                                             {2100, 1200},
                                                             {900, 1200},
                                                             {800, 1100},
                                                             {800, 900},
                                                             {900, 800}}));
    // A vertical line chamfers the same way.
    auto upright = MakeLine({1000, 1000}, {1000, 2000}, 200);
    EXPECT_EQ(Outline(*upright, 100, 5).size(), 8u);
}

TEST_F(GridOutline, DiagonalLinesGetAGridOctagon) {
    // Near a 45-degree line its sides stay diagonal and r away; the corners at the ends are
    // cut as far as the ends allow.
    auto rising = MakeLine({1000, 1000}, {2000, 2000}, 0);
    // The lower side runs 500 below the centre line, which is 354 away at right angles; one grid
    // step less would leave 283, short of r = 300. The cut at the start passes at 354 for the same
    // reason.
    EXPECT_EQ(Outline(*rising, 300, 4), (std::vector<AppPoint>{{700, 800},
                                                               {800, 700},
                                                               {1200, 700},
                                                               {2300, 1800},
                                                               {2300, 2200},
                                                               {2200, 2300},
                                                               {1800, 2300},
                                                               {700, 1200}}));
    auto falling = MakeLine({1000, 2000}, {2000, 1000}, 0);
    EXPECT_EQ(Outline(*falling, 300, 5), (std::vector<AppPoint>{{2300, 1200},
                                                                {1200, 2300},
                                                                {800, 2300},
                                                                {700, 2200},
                                                                {700, 1800},
                                                                {1800, 700},
                                                                {2200, 700},
                                                                {2300, 800}}));
    // With a small r the end corners cannot be cut on this grid and stay square.
    EXPECT_EQ(Outline(*rising, 100, 4),
              (std::vector<AppPoint>{
                  {900, 900}, {1100, 900}, {2100, 1900}, {2100, 2100}, {1900, 2100}, {900, 1100}}));
}

TEST_F(GridOutline, AlignDiagonalStepMovesOnePointOneStep) {
    Line line(0, 0);
    AppPoint a(0, 0);
    AppPoint b(300, 300);
    EXPECT_FALSE(line.AlignDiagonalStep(a, b, false));  // already at 45 degrees
    b = AppPoint(300, 200);                             // too shallow
    // The differences are 300 and 200. The flag picks the point that moves: the first goes to x =
    // 100 or the second to x = 200, and either way both differences become 200.
    EXPECT_TRUE(line.AlignDiagonalStep(a, b, false));
    EXPECT_EQ(a, AppPoint(100, 0));
    a = AppPoint(0, 0);
    EXPECT_TRUE(line.AlignDiagonalStep(a, b, true));
    EXPECT_EQ(b, AppPoint(200, 200));
    int64_t leg = 117;
    // The leg is passed in and changed in place.
    line.FitGridChamfer(leg, {2200, 800}, 2, 1);
    EXPECT_EQ(leg, 100);
}

// A plain TEST, so the grid fixture is not in force. A grid style without a grid fails with an
// assertion, unlike an unknown style, which succeeds with no vertices.
TEST(LineOutlineTest, GridStylesNeedAGrid) {
    auto line = MakeLine({1000, 1000}, {2000, 1000}, 200);
    AppPoly none;
    test::AssertRecorder rec;
    EXPECT_FALSE(line->GetOutline(none, 0, 0, 4));
    EXPECT_TRUE(rec.Raised("cmn/Line"));
    EXPECT_EQ(none.GetCount(), 0);
}

}  // namespace
