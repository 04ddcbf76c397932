/*
 * Pins down how polygons are turned into octilinear outlines (edges horizontal, vertical or at 45
 * degrees) or axis-parallel ones, cleaned of needless vertices, spikes and loops, and fitted to a
 * grid. Small cases compare exact coordinates worked out by hand; where the coordinates are not
 * the point, a predicate is run over the closed ring of edges instead. Winding matters throughout,
 * because growing, shrinking and the side of a dogleg all follow the direction in which the ring
 * is walked. The tests share only constant data, so they can run in any order. The last one hashes
 * thousands of snap results into one number to catch changes the small cases miss.
 */
#include "cmn/geometry/Ortho45PolyUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/geometry/ShapeUtils.h"
#include "cmn/view/GridMngr.h"
#include "tests/cmn/fixtures/RandomOctilinearPolygons.h"
#include "tests/cmn/fixtures/UniformTestGrid.h"
#include "tests/support/AssertRecorder.h"

namespace {

using Points = std::vector<AppPoint>;

// Comparing the extracted vectors is strict: the starting vertex and the direction must match too,
// not just the shape.
Points OrthoPointsOf(const AppPoly& poly) {
    Points points;
    poly.GetPoints(points);
    return points;
}

// An empty polygon passes, since the loop never runs, so a caller that needs a real outline must
// check its count or bounds as well.
bool AllEdges(const AppPoly& poly, bool (*test)(const AppPoint&, const AppPoint&)) {
    for (int32_t i = 0; i < poly.GetCount(); ++i) {
        // The modulo closes the ring: with 4 vertices, i = 3 tests the edge from vertex 3 back to
        // vertex 0.
        if (!test(poly[i], poly[(i + 1) % poly.GetCount()])) {
            return false;
        }
    }
    return true;
}

// An edge of length zero passes as well, as both coordinates agree.
bool AxisParallel(const AppPoint& a, const AppPoint& b) {
    return a.x == b.x || a.y == b.y;
}

const Points kOrthoSquare = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};

// The slanted edge covers 1000 in x and 300 in y, so its dogleg takes 300 diagonally from (1000,
// 0) to (700, 300) and the remaining 700 flat.
TEST(Ortho45PolyUtilsTest, DoglegsOfASlantedEdge) {
    const AppPoly triangle(Points{{0, 0}, {1000, 0}, {0, 300}});
    AppPoly out;
    DoglegPolygon(out, triangle, 0);
    // One corner for the slanted edge; the clean-up starts at the anchor vertex.
    EXPECT_EQ(OrthoPointsOf(out), (Points{{1000, 0}, {700, 300}, {0, 300}, {0, 0}}));
    // The corner stands about 201 from the edge: a tolerance of 50 cuts it into 5 pieces.
    DoglegPolygon(out, triangle, 50);
    // Four pieces would leave corners 201 / 4 = 50.3 from the edge, just over the tolerance; five
    // leave 40.2. The 12 vertices are the 3 of the triangle, 4 cut points and 5 dogleg corners.
    EXPECT_EQ(out.GetCount(), 12);
    EXPECT_TRUE(AllEdges(out, IsOctilinear));
    for (int32_t i = 0; i < out.GetCount(); ++i) {
        const AppPoint& p = out[i];
        if (p.x == 0 || p.y == 0) {
            continue;  // the other two edges
        }
        // The edge lies on 300x + 1000y = 300000; dividing the residue by the length of (300,
        // 1000) gives the perpendicular distance. The 1e-9 only absorbs floating-point error.
        EXPECT_LE(std::fabs(300.0 * p.x + 1000.0 * p.y - 300000.0) / std::hypot(300.0, 1000.0),
                  50.0 + 1e-9)
            << p.x << "," << p.y;  // never farther than the tolerance beyond the edge
    }
}

TEST(Ortho45PolyUtilsTest, OrthogonalStaircaseOfASlantedEdge) {
    const AppPoly triangle(Points{{0, 0}, {20320, 0}, {0, 10160}});
    AppPoly out;
    // One piece per 2 mil of the smaller extent, plus one: three steps.
    OrthogonalizePolygon(out, triangle, 0);
    // The smaller extent is 10160, which is 4 mil at 2540 units to the mil, hence 4 / 2 + 1 = 3
    // steps. Thirds of 20320 and 10160 round to x = 13547 and 6773 and y = 3387 and 6773. The 3
    // triangle vertices, 2 step ends and 3 step corners make 8.
    EXPECT_TRUE(AllEdges(out, AxisParallel));
    EXPECT_EQ(out.GetCount(), 8);
    EXPECT_TRUE(out.IsEqual(AppPoly(Points{{0, 0},
                                           {20320, 0},
                                           {20320, 3387},
                                           {13547, 3387},
                                           {13547, 6773},
                                           {6773, 6773},
                                           {6773, 10160},
                                           {0, 10160}})));
    test::AssertRecorder rec;
    AppPoly same;
    // The tolerance is 0 as in the call above, so the fallback must give the identical staircase.
    OctilinearizePolygon(same, triangle, 7, 0);  // an unknown mode runs the orthogonal one
    EXPECT_TRUE(rec.Raised("cmn/Ortho45Utils"));
    EXPECT_TRUE(same.IsEqual(out));
}

// Both clean-ups edit the polygon in place and keep the order of the vertices that survive.
TEST(Ortho45PolyUtilsTest, CollinearVerticesAndSpikes) {
    AppPoly poly(Points{{0, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}});
    RemoveCollinearVertices(poly, 0);
    EXPECT_EQ(OrthoPointsOf(poly), (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    // (103, 100) stands 3 off the line x = 100, inside the tolerance of 5. It goes together with
    // (100, 50) and (100, 150)'s other needless neighbours on that side, leaving the four corners.
    AppPoly near(Points{{0, 0}, {100, 0}, {100, 50}, {103, 100}, {100, 150}, {0, 150}});
    RemoveCollinearVertices(near, 5);
    EXPECT_EQ(near.GetCount(), 4);

    struct Case {
        const char* what;
        Points in;
        Points out;
    };
    // A spike is a vertex where the outline turns straight back on itself. In the first case (10,
    // 10) is the tip: the walk goes up to it and back down to (10, 5), so only the tip is dropped.
    // When both neighbours of the tip coincide, one of them goes too. A ring that folds away
    // completely, or has too few vertices to enclose anything, comes back empty rather than as a
    // leftover segment.
    const Case spikes[] = {
        {"doubling back along the incoming edge",
         {{0, 0}, {10, 0}, {10, 10}, {10, 5}, {0, 10}},
         {{0, 0}, {10, 0}, {10, 5}, {0, 10}}},
        {"with coinciding neighbours",
         {{0, 0}, {10, 0}, {20, 0}, {10, 0}, {10, 10}},
         {{0, 0}, {10, 0}, {10, 10}}},
        {"at vertex 0", {{20, 0}, {10, 0}, {10, 10}, {0, 0}, {10, 0}}, {{10, 0}, {10, 10}, {0, 0}}},
        {"at the last vertex, whose next is vertex 0",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 20}},
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"nothing but spikes", {{0, 0}, {10, 0}, {0, 0}, {10, 0}}, {}},
        {"two vertices", {{0, 0}, {10, 0}}, {}},
    };
    for (const Case& c : spikes) {
        AppPoly spiky(c.in);
        RemoveSpikes(spiky);
        EXPECT_EQ(OrthoPointsOf(spiky), c.out) << c.what;
    }

    // A staircase outline snapped at a fine step: a comb of 100,000 teeth, each up and back
    // down, folds to its base in one pass.
    constexpr int32_t kTeeth = 100000;
    // The input has 300,003 vertices and the result 100,003. Starting over after each removed
    // tooth would make the work grow with the square of the count, which this size makes
    // noticeable. The points (i, 0) are collinear yet expected to stay: removing spikes does not
    // merge straight runs.
    Points comb{{0, -10}};
    Points base{{0, -10}};
    for (int32_t i = 0; i < kTeeth; ++i) {
        comb.insert(comb.end(), {{i, 0}, {i, 5}, {i, 0}});
        base.push_back({i, 0});
    }
    // These two points bring the ring down to y = -10, so that the closing edge runs below the
    // base instead of back along it.
    for (const AppPoint end : {AppPoint(kTeeth, 0), AppPoint(kTeeth, -10)}) {
        comb.push_back(end);
        base.push_back(end);
    }
    AppPoly teeth(comb);
    RemoveSpikes(teeth);
    EXPECT_EQ(OrthoPointsOf(teeth), base);
}

// Edges 0 and 2 of the bow tie cross at (50, 50), while edges 0 and 1 merely share the vertex
// (100, 100), which is no crossing. Cutting the loop replaces (100, 100) and (100, 0) by the
// crossing point and keeps the lobe that holds vertex 0. An outline without loops keeps its points
// and its starting vertex.
TEST(Ortho45PolyUtilsTest, OutlineLoopsAreCut) {
    AppPoly bowTie(Points{{0, 0}, {100, 100}, {100, 0}, {0, 100}});
    EXPECT_TRUE(IsLoopCrossing(bowTie, 0, 2));
    EXPECT_FALSE(IsLoopCrossing(bowTie, 0, 1));
    RemoveOutlineLoops(bowTie);
    EXPECT_EQ(OrthoPointsOf(bowTie), (Points{{0, 0}, {50, 50}, {0, 100}}));
    AppPoly square(kOrthoSquare);
    RemoveOutlineLoops(square);
    EXPECT_EQ(OrthoPointsOf(square), kOrthoSquare);
}

TEST(Ortho45PolyUtilsTest, AnchorIsTheLoneliestVertexOnTheBox) {
    // (1000, 0) stands 10 from its neighbour; (0, 1000) is farthest from every other vertex.
    const AppPoly poly(Points{{0, 0}, {990, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    // Index 3 is (1000, 1000). Its nearest vertex is 1000 away, as is that of (0, 1000) at index
    // 4; of the two, the lower index is expected.
    EXPECT_EQ(FindAnchorVertex(poly), 3);
}

// A point 2 units off an edge still counts as on the boundary and one 3 units off does not. The
// index names the edge by its starting vertex, and a miss resets it to -1.
TEST(Ortho45PolyUtilsTest, BoundaryPoints) {
    const AppPoly square(Points{{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    int32_t index = -1;
    uint8_t isVertex = 9;
    ASSERT_TRUE(FindPointOnBoundary(square, {50, 2}, index, isVertex));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(isVertex, 0);
    EXPECT_FALSE(FindPointOnBoundary(square, {50, 3}, index, isVertex));
    EXPECT_EQ(index, -1);
    ASSERT_TRUE(FindPointOnBoundary(square, {100, 0}, index, isVertex));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(isVertex, 1);

    std::vector<BoundaryPoint> nearest;
    NearestBoundaryPoints(square, {50, 50}, nullptr, nearest);
    ASSERT_EQ(nearest.size(), 4u);  // the four feet tie
    EXPECT_EQ(nearest[0].point, AppPoint(50, 0));
    EXPECT_EQ(nearest[3].point, AppPoint(0, 50));
    EXPECT_EQ(nearest[3].index, 3);
    EXPECT_EQ(nearest[3].isVertex, 0);
    const AppPoint excluded(50, 0);
    NearestBoundaryPoints(square, {50, 50}, &excluded, nearest);
    // Three rather than seven: the result vector is refilled by each call, not appended to.
    EXPECT_EQ(nearest.size(), 3u);
    NearestBoundaryPoints(square, {110, 120}, nullptr, nearest);
    // The nearest points of the right and the top edge are both the corner (100, 100), which is
    // reported once.
    ASSERT_EQ(nearest.size(), 1u);
    EXPECT_EQ(nearest[0].point, AppPoint(100, 100));
    EXPECT_EQ(nearest[0].isVertex, 1);
}

TEST(Ortho45PolyUtilsTest, SnapOntoBoundary) {
    const UniformTestGrid grid(1000);
    const AppPoly square(Points{{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}});
    AppPoint out;
    // The flag picks the direction along the edge, not the nearer grid point: 1400 goes on to 2000
    // although 1000 is closer.
    SnapOntoBoundary(&grid, square, {1400, 0}, false, out);
    EXPECT_EQ(out, AppPoint(2000, 0));  // on with the edge's direction
    SnapOntoBoundary(&grid, square, {1400, 0}, true, out);
    EXPECT_EQ(out, AppPoint(1000, 0));  // against it
    SnapOntoBoundary(&grid, square, {3000, 3000}, false, out);
    EXPECT_EQ(out, AppPoint(3000, 3000));  // a vertex answers itself
    // Off the grid lines the edge's end on the side asked for answers.
    const AppPoly offGrid(Points{{0, 0}, {3000, 0}, {3000, 2500}, {0, 2500}});
    // The top edge runs from (3000, 2500) to (0, 2500), and no point with y = 2500 lies on a grid
    // of 1000. Going forward therefore ends at x = 0 and going back at x = 3000.
    SnapOntoBoundary(&grid, offGrid, {1400, 2500}, false, out);
    EXPECT_EQ(out, AppPoint(0, 2500));
    SnapOntoBoundary(&grid, offGrid, {1400, 2500}, true, out);
    EXPECT_EQ(out, AppPoint(3000, 2500));
}

TEST(Ortho45PolyUtilsTest, StaircasesOfDiagonals) {
    const UniformTestGrid grid(100000);
    std::vector<AppPoint> corners;
    // The list leaves out both ends of the diagonal, which the caller already has. Three cells
    // give 3 step corners and the 2 points between them on the diagonal.
    DiagonalToStaircase(&grid, {0, 0}, {300000, 300000}, corners);
    EXPECT_EQ(
        corners,
        (Points{
            {100000, 0}, {100000, 100000}, {200000, 100000}, {200000, 200000}, {300000, 200000}}));
    DiagonalToStaircase(&grid, {0, 300000}, {300000, 0}, corners);  // falling: y first
    EXPECT_EQ(corners.front(), AppPoint(0, 200000));
    EXPECT_EQ(corners.back(), AppPoint(200000, 0));
    // An edge that is not diagonal needs no steps; the list is emptied, so nothing is left from
    // the call before.
    DiagonalToStaircase(&grid, {0, 0}, {300000, 0}, corners);
    EXPECT_TRUE(corners.empty());

    AppPoly triangle(Points{{0, 0}, {0, 300000}, {300000, 300000}});  // clockwise
    ASSERT_TRUE(StaircasePolygon(&grid, triangle));
    EXPECT_TRUE(AllEdges(triangle, AxisParallel));
    // The 3 vertices of the triangle plus the 5 staircase points of its one diagonal edge.
    EXPECT_EQ(triangle.GetCount(), 8);
    EXPECT_TRUE(triangle.IsClockwise());  // orientation kept
    AppPoly slanted(Points{{0, 0}, {1000, 0}, {0, 300}});
    // An edge of 1000 by 300 is neither axis-parallel nor diagonal, so the polygon is refused and
    // keeps its vertices.
    EXPECT_FALSE(StaircasePolygon(&grid, slanted));
    EXPECT_EQ(slanted.GetCount(), 3);
}

TEST(Ortho45PolyUtilsTest, OctilinearOutlineOfObjects) {
    std::unique_ptr<Line> diagonal(Line::LineFromPoints({0, 0}, {1000, 1000}, 100, 0));
    AppPoly out;
    // Clearance 0: the line's rectangle, whose edges are octilinear already.
    ASSERT_TRUE(GetOctilinearOutline(*diagonal, 1, kOctilinearDogleg, 0, out));
    // The rectangle reaches half the width, 50, to the side and 50 beyond the end. At 45 degrees
    // each contributes 35.4 to x, so the first corner is at x = -71, while their y parts cancel to
    // 0.
    EXPECT_EQ(OrthoPointsOf(out), (Points{{-71, 0}, {0, -71}, {1071, 1000}, {1000, 1071}}));
    // A clearance grows it with mitred corners.
    ASSERT_TRUE(GetOctilinearOutline(*diagonal, 1, kOctilinearDogleg, 100, out));
    EXPECT_TRUE(AllEdges(out, IsOctilinear));
    // Strictly less, because a mitred corner moves farther than the 100 by which its two edges
    // move.
    EXPECT_LT(out.GetBounds().left, -71 - 100);

    std::unique_ptr<Line> slanted(Line::LineFromPoints({0, 0}, {3000, 1000}, 100, 0));
    ASSERT_TRUE(GetOctilinearOutline(*slanted, 1, kOctilinearOrthogonal, 50, out));
    EXPECT_TRUE(AllEdges(out, AxisParallel));
    EXPECT_TRUE(out.ContainsPoint({1500, 500}));

    AppPoly square(kOrthoSquare);
    ASSERT_TRUE(FinishOctilinearOutline(square, kOctilinearDogleg, 100));
    // Each side ends up 102 out, 2 more than the clearance asked for, and the corners stay square.
    EXPECT_EQ(OrthoPointsOf(square),
              (Points{{-102, 1102}, {-102, -102}, {1102, -102}, {1102, 1102}}));
}

// A line without width outlines as a bare segment; its octilinear outline and its shapes
// must still cover the segment, grown by the clearance, without raising anything.
TEST(Ortho45PolyUtilsTest, LinesWithoutWidth) {
    struct Case {
        AppPoint end;
        int32_t mode;
        int32_t clearance;
    };
    // The falling line has a negative end y, which is why the bounds below take the minimum and
    // maximum against 0. For (1000, -1000) with clearance 100 the box must reach at least from
    // -100 to 1100 in x and from -1100 to 100 in y.
    const Case cases[] = {
        {{3000, 1000}, kOctilinearDogleg, 0},    {{3000, 1000}, kOctilinearDogleg, 100},
        {{3000, 1000}, kOctilinearOrthogonal, 0}, {{3000, 1000}, kOctilinearOrthogonal, 50},
        {{1000, 1000}, kOctilinearDogleg, 0},    {{1000, 1000}, kOctilinearDogleg, 100},
        {{1000, -1000}, kOctilinearOrthogonal, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.end.x << "," << c.end.y << " mode " << c.mode
                                        << " clearance " << c.clearance);
        std::unique_ptr<Line> line(Line::LineFromPoints({0, 0}, c.end, 0, 0));
        // A new recorder for each case keeps the final count of zero tied to this line's outline
        // and shapes.
        test::AssertRecorder rec;
        AppPoly out;
        ASSERT_TRUE(GetOctilinearOutline(*line, 1, c.mode, c.clearance, out));
        EXPECT_TRUE(AllEdges(out, c.mode == kOctilinearDogleg ? IsOctilinear : AxisParallel));
        const AppRect box = out.GetBounds();
        EXPECT_LE(box.left, std::min(0, c.end.x) - c.clearance);
        EXPECT_GE(box.right, std::max(0, c.end.x) + c.clearance);
        EXPECT_LE(box.bottom, std::min(0, c.end.y) - c.clearance);
        EXPECT_GE(box.top, std::max(0, c.end.y) + c.clearance);
        for (const bool exact : {false, true}) {
            // The returned shape is owned here and freed at the end of each pass.
            std::unique_ptr<Shape> shape(line->GetShape(1, c.clearance, exact));
            ASSERT_NE(shape, nullptr);
            EXPECT_TRUE(shape->ContainsPoint({c.end.x / 2, c.end.y / 2}));
        }
        EXPECT_EQ(rec.Count(), 0U);
    }
}

TEST(Ortho45PolyUtilsTest, EdgesToOutlineWithLinesAndArcs) {
    std::unique_ptr<Line> bottom(Line::LineFromPoints({0, 0}, {1000, 0}, 10, 0));
    std::unique_ptr<Line> slant(Line::LineFromPoints({1000, 0}, {0, 300}, 10, 0));
    std::unique_ptr<Line> side(Line::LineFromPoints({0, 300}, {0, 0}, 10, 0));
    AppPoly out;
    ASSERT_TRUE(EdgesToOctilinearOutline({bottom.get(), slant.get(), side.get()}, false, out));
    // The edges form a counterclockwise ring, each starting where the one before ends. With the
    // flag false the dogleg corner (700, 300) lies outside the triangle; with true it moves to
    // (300, 0), on the inner side.
    EXPECT_EQ(OrthoPointsOf(out), (Points{{0, 0}, {1000, 0}, {700, 300}, {0, 300}}));
    ASSERT_TRUE(EdgesToOctilinearOutline({bottom.get(), slant.get(), side.get()}, true, out));
    EXPECT_EQ(out[2], AppPoint(300, 0));  // the dogleg on the other side

    // A half disc: the diameter, then the arc back; inner or outer octagon by the flag.
    std::unique_ptr<Line> diameter(Line::LineFromPoints({-10000, 0}, {10000, 0}, 10, 0));
    // The angle is in tenths of a degree: 1800 is a half turn, from (10000, 0), where the diameter
    // ends, back to (-10000, 0), where it starts.
    std::unique_ptr<MorvelArc> arc(MorvelArc::MorvelArcFromArc(0, 0, 10000, 0, 1800, 10));
    for (bool outward : {true, false}) {
        ASSERT_TRUE(EdgesToOctilinearOutline({diameter.get(), arc.get()}, outward, out));
        EXPECT_TRUE(AllEdges(out, IsOctilinear)) << outward;
        EXPECT_GT(out.GetCount(), 4) << outward;
        for (int32_t i = 0; i < out.GetCount(); ++i) {
            // Distance from the arc's centre. An octagon inside the circle has no vertex beyond
            // the radius and one around it has none short of it; the half unit allows for rounding
            // to integer coordinates.
            const double r = std::hypot(out[i].x, out[i].y);
            if (outward) {
                EXPECT_LE(r, 10000.5) << i;  // walked forward outward: the inner octagon
            } else {
                EXPECT_GE(r, 9999.5) << i;
            }
        }
    }
    // No edges is a success, and the outline of the previous call is cleared.
    EXPECT_TRUE(EdgesToOctilinearOutline({}, true, out));
    EXPECT_EQ(out.GetCount(), 0);
}

TEST(Ortho45PolyUtilsTest, SnappingAnOctilinearPolygonToTheGrid) {
    const UniformTestGrid grid(1000);
    // Counterclockwise: every edge moves out onto the next grid line.
    AppPoly grows(Points{{150, 150}, {2850, 150}, {2850, 2850}, {150, 2850}});
    ASSERT_TRUE(SnapOctilinearPolygonToGrid(&grid, grows, 0));
    EXPECT_EQ(OrthoPointsOf(grows), (Points{{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}}));
    // Clockwise: in.
    AppPoly shrinks(Points{{150, 150}, {150, 2850}, {2850, 2850}, {2850, 150}});
    // Edges move to the right of the walking direction, whichever grid line is nearer: the left
    // edge at x = 150 goes to 1000, not to 0.
    ASSERT_TRUE(SnapOctilinearPolygonToGrid(&grid, shrinks, 0));
    EXPECT_TRUE(
        shrinks.IsEqual(AppPoly(Points{{1000, 1000}, {1000, 2000}, {2000, 2000}, {2000, 1000}})));
    // A diagonal edge lands on a diagonal grid line too.
    AppPoly chamfered(Points{{150, 150}, {2850, 150}, {2850, 1850}, {1850, 2850}, {150, 2850}});
    ASSERT_TRUE(SnapOctilinearPolygonToGrid(&grid, chamfered, 0));
    EXPECT_TRUE(AllEdges(chamfered, IsOctilinear));
    for (int32_t i = 0; i < chamfered.GetCount(); ++i) {
        // The diagonal edge lies on x + y = 4700; the next grid diagonal outward is 5000, which
        // meets x = 3000 at (3000, 2000), a grid point.
        EXPECT_TRUE(grid.IsOnGrid(chamfered[i])) << i;
    }
    const Points slanted = {{0, 0}, {1000, 0}, {0, 300}};
    AppPoly refused(slanted);
    EXPECT_FALSE(SnapOctilinearPolygonToGrid(&grid, refused, 0));
    EXPECT_EQ(OrthoPointsOf(refused), slanted);
    AppPoly modeOne(kOrthoSquare);
    // Refused for its mode alone, as the square is octilinear and already on the grid.
    EXPECT_FALSE(SnapOctilinearPolygonToGrid(&grid, modeOne, 1));
}


// Every answer of the snap over a seeded table of rings on a grid of one step, one off the
// origin and one of two steps, folded into one number: snapping, refusing or hitting the visit
// bound anywhere differently changes it. Rings that touch themselves reach assertions of the
// line helpers; their count is part of the answer.
TEST(Ortho45PolyUtilsTest, SnapAnswersOverManyPolygonsStayTheSame) {
    GridMngr twoSteps;
    twoSteps.Init(true);
    int32_t index = 0;
    // This call fills in the index that selects the grid in the next line, so the order matters.
    twoSteps.FindOrAddGrid(GridMngr::Grid{300, 700}, &index, nullptr);
    twoSteps.SetAbsoluteGrid(index);
    twoSteps.SetAbsoluteMode(true);
    const UniformTestGrid plain(1000);
    const UniformTestGrid shifted(500, AppPoint(130, -70));
    const Ortho45Grid* grids[] = {&plain, &shifted, &twoSteps};
    // The fixed seed makes the table repeatable. One more or one fewer draw shifts every ring
    // after it and so changes the digest.
    RandomOctilinearPolygons random(4242);
    uint64_t digest = 1469598103934665603ULL;
    // Mixes in the value byte by byte, lowest first, with an xor and a multiplication. The result
    // depends on the order of the values, so reordering the grids or the calls to fold changes it.
    // The unsigned product wraps by definition.
    auto fold = [&digest](int64_t v) {
        for (int32_t i = 0; i < 8; ++i) {
            digest = (digest ^ static_cast<uint64_t>((v >> (8 * i)) & 0xff)) * 1099511628211ULL;
        }
    };
    int32_t snapped = 0;
    int32_t refused = 0;
    test::AssertRecorder recorder;
    auto snap = [&](const Points& ring, int32_t mode) {
        for (const Ortho45Grid* grid : grids) {
            // Snapping works in place, so each grid gets its own copy of the ring.
            AppPoly polygon(ring);
            // Without this the count folded below would include the assertions of earlier snaps.
            recorder.Clear();
            const bool done = SnapOctilinearPolygonToGrid(grid, polygon, mode);
            fold(static_cast<int64_t>(recorder.Count()));
            (done ? snapped : refused) += 1;
            fold(done ? 1 : 0);
            // The count goes in before the coordinates, so that rings of different length stay
            // distinct. Refused polygons are folded as well, which also pins what a refusal leaves
            // behind.
            fold(polygon.GetCount());
            for (int32_t i = 0; i < polygon.GetCount(); ++i) {
                fold(polygon[i].x);
                fold(polygon[i].y);
            }
        }
    };
    // Three quanta and two values of the star's flag give every combination once in 6 rounds.
    // Every 50th round, 30 in all, uses the orthogonal mode instead of the dogleg one.
    for (int32_t round = 0; round < 1500; ++round) {
        const int32_t quantum = round % 3 == 0 ? 10 : (round % 3 == 1 ? 50 : 250);
        // One draw to a statement: the order of a call's arguments is the compiler's.
        const int32_t corners = random.Between(3, 60);
        const int32_t radius = random.Between(3000, 40000);
        snap(random.Star(corners, radius, quantum, round % 2 == 0),
             round % 50 == 0 ? kOctilinearOrthogonal : kOctilinearDogleg);
    }
    for (int32_t round = 0; round < 600; ++round) {
        const int32_t steps = random.Between(3, 40);
        const int32_t reach = random.Between(600, 6000);
        snap(random.Walk(steps, reach, 50), kOctilinearDogleg);
    }
    // Rings long enough for the visit bound, either way.
    for (const int32_t corners : {300, 480, 700}) {
        snap(random.Star(corners, 400000, 10, false), kOctilinearDogleg);
        snap(random.Star(corners, 400000, 10, true), kOctilinearDogleg);
    }
    // The table makes (1500 + 600 + 6) x 3 = 6318 snaps. These floors ensure that both outcomes
    // stay well represented, so the digest cannot come to rest on one of them alone.
    EXPECT_GT(snapped, 1000);
    EXPECT_GT(refused, 500);
    // The value covers the ring generator, the grids and the assertion count as well as the snap
    // itself. A mismatch tells that something differs, not where; the two counters above give a
    // first hint.
    EXPECT_EQ(digest, 0xf0b82222eefab685ULL);
}

}  // namespace
