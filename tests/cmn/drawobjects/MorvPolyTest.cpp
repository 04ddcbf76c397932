/*
 * Drives polygon editing step by step, as a user would: placing corners, dragging a handle or
 * dragging the whole shape, then compares the resulting vertices and bounds with exact values.
 * DragHandle runs one complete handle edit, and the tests judge it by its return value and the
 * vertices that remain. The grabbed vertex and the vertex backup are static, so polygons share
 * them, and an edit has to leave both cleared before the next one starts.
 */
#include "cmn/drawobjects/MorvPoly.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cmn/drawobjects/MorvelArc.h"
#include "tests/cmn/fixtures/PolyFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

using test::MakePoly;
using test::PointsOf;
using Points = std::vector<AppPoint>;

class MorvPolyEdit : public test::PolyDrawTest {
protected:
    // Grabs the handle at the point, moves it to the target and lets go.
    bool DragHandle(MorvelPoly& poly, const AppPoint& from, const AppPoint& to) {
        // Handles have to exist before BeginMove for it to grab one; without them it takes hold of
        // the whole polygon. After the grab the handles can go, while the vertex backup stays
        // until EndMove.
        EXPECT_TRUE(poly.CanEditHandles(true));
        EXPECT_TRUE(poly.BeginMove(from, {}, nullptr));
        EXPECT_TRUE(poly.CanEditHandles(false));
        EXPECT_TRUE(MorvelPoly::HasVertexBackup());
        poly.MoveBy(to, {}, nullptr);
        // The result is held until the shared state has been checked. True means that the edit
        // stands, false that the polygon has its former vertices again.
        const bool kept = poly.EndMove(to, {}, nullptr);
        EXPECT_FALSE(MorvelPoly::HasVertexBackup());
        EXPECT_EQ(VPolyObj::GetGrabbedVertex(), -1);
        EXPECT_FALSE(poly.IsDragging());
        return kept;
    }
};

TEST_F(MorvPolyEdit, PlacingCornerByCorner) {
    MorvelPoly poly;
    ASSERT_TRUE(poly.BeginDrag({0, 0}));
    EXPECT_TRUE(poly.IsDragging());
    ASSERT_TRUE(poly.DragTo({50, 50}));
    for (const AppPoint& corner : {AppPoint(100, 0), AppPoint(100, 100), AppPoint(0, 100)}) {
        ASSERT_TRUE(poly.DragTo(corner));
        ASSERT_TRUE(poly.AddPlacementVertex(corner));
    }
    // Clockwise clicks end counterclockwise.
    ASSERT_TRUE(poly.EndDrag({0, 100}));
    EXPECT_FALSE(poly.IsDragging());
    // The start point and the three added corners make four. The passing position (50, 50) leaves
    // no vertex, and ending on the last corner does not add a fifth.
    EXPECT_EQ(poly.GetVertexCount(), 4);
    EXPECT_FALSE(poly.GetPolygonRef().IsClockwise());
    EXPECT_EQ(poly.GetBounds(), AppRect(AppRect::kCorners, 0, 0, 100, 100));
    EXPECT_TRUE(Logged("SetRop xor")) << Log();

    MorvelPoly twoCorners;
    ASSERT_TRUE(twoCorners.BeginDrag({0, 0}));
    ASSERT_TRUE(twoCorners.AddPlacementVertex({100, 0}));
    // Ending on the corner just placed adds no third vertex, and two are too few for a polygon.
    EXPECT_FALSE(twoCorners.EndDrag({100, 0}));

    // The edges (0, 0)-(100, 100) and (100, 0)-(0, 100) cross at (50, 50), so the placement is
    // refused.
    MorvelPoly crossing;
    ASSERT_TRUE(crossing.BeginDrag({0, 0}));
    for (const AppPoint& corner : {AppPoint(100, 100), AppPoint(100, 0), AppPoint(0, 100)}) {
        ASSERT_TRUE(crossing.AddPlacementVertex(corner));
    }
    EXPECT_FALSE(crossing.EndDrag({0, 100}));
    EXPECT_EQ(crossing.GetVertexCount(), 4);  // kept as it is
}

TEST_F(MorvPolyEdit, DraggingAVertexOntoItsNeighbourRemovesIt) {
    auto square = MakePoly({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
    EXPECT_TRUE(DragHandle(*square, {10000, 10000}, {10000, 0}));
    EXPECT_EQ(PointsOf(square->GetPolygonRef()), (Points{{0, 0}, {10000, 0}, {0, 10000}}));
    // (10000, 0) and (0, 10000) still span the whole square, so losing the far corner does not
    // shrink the bounds.
    EXPECT_EQ(square->GetBounds(), AppRect(AppRect::kCorners, 0, 0, 10000, 10000));
    // A triangle cannot lose a vertex.
    EXPECT_FALSE(DragHandle(*square, {0, 10000}, {0, 0}));
    EXPECT_EQ(PointsOf(square->GetPolygonRef()), (Points{{0, 0}, {10000, 0}, {0, 10000}}));
}

TEST_F(MorvPolyEdit, CoincidingNeighboursGoWithTheVertex) {
    auto spike = MakePoly({{0, 0}, {10000, 0}, {20000, 5000}, {10000, 0}, {10000, 10000}});
    // With the tip on (10000, 0), vertices 1, 2 and 3 coincide. One of them stays, so five
    // vertices become three, not four.
    EXPECT_TRUE(DragHandle(*spike, {20000, 5000}, {10000, 0}));
    EXPECT_EQ(PointsOf(spike->GetPolygonRef()), (Points{{0, 0}, {10000, 0}, {10000, 10000}}));
}

TEST_F(MorvPolyEdit, CrossingEditsAreUndone) {
    const Points square = {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}};
    auto poly = MakePoly(square);
    // The moved corner would take the edge from (10000, 0) across the left side at about (0,
    // 3333).
    EXPECT_FALSE(DragHandle(*poly, {10000, 10000}, {-5000, 5000}));
    EXPECT_EQ(PointsOf(poly->GetPolygonRef()), square);
}

TEST_F(MorvPolyEdit, AnEdgeMidpointGrowsAVertex) {
    auto poly = MakePoly({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
    // (10000, 5000) is halfway along the right edge. The new vertex goes between that edge's two
    // ends, so the order around the polygon is kept.
    EXPECT_TRUE(DragHandle(*poly, {10000, 5000}, {15000, 5000}));
    EXPECT_EQ(PointsOf(poly->GetPolygonRef()),
              (Points{{0, 0}, {10000, 0}, {15000, 5000}, {10000, 10000}, {0, 10000}}));
}

TEST_F(MorvPolyEdit, MovingTheWholePolygon) {
    auto poly = MakePoly({{0, 0}, {10000, 0}, {0, 10000}});
    ASSERT_TRUE(poly->BeginMove({3000, 3000}, {}, nullptr));  // no handles: the whole polygon
    EXPECT_FALSE(MorvelPoly::HasVertexBackup());
    // A whole-polygon move goes by the offset in the second argument, not by the point. EndMove
    // applies its own offset too: (100, 0) and (0, 100) add up to (100, 100).
    ASSERT_TRUE(poly->MoveBy({}, {100, 0}, nullptr));
    ASSERT_TRUE(poly->EndMove({}, {0, 100}, nullptr));
    EXPECT_EQ(poly->GetBounds(), AppRect(AppRect::kCorners, 100, 100, 10100, 10100));
}

TEST(MorvPolyTest, PrototypesCloneAndFixedState) {
    auto poly = MakePoly({{0, 0}, {10, 0}, {0, 10}});
    poly->SetLayer(6);
    poly->SetNetIndex(4);
    std::unique_ptr<MorvelArc> arc(MorvelArc::MorvelArcFromArc(0, 0, 10, 0, 900, 1));
    // A prototype of another kind is refused. One of the same kind is accepted, but its vertices
    // are not taken over.
    EXPECT_FALSE(poly->ApplyPrototype(arc.get()));
    auto other = MakePoly({{5, 5}, {50, 5}, {5, 50}});
    EXPECT_TRUE(poly->ApplyPrototype(other.get()));
    EXPECT_EQ(PointsOf(poly->GetPolygonRef()), (Points{{0, 0}, {10, 0}, {0, 10}}));

    // Polygons do not take the fixed state: the setter leaves it at 0.
    poly->SetFixed(1);
    EXPECT_EQ(poly->GetFixed(), 0);

    std::unique_ptr<DrawObj> clone(poly->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetKind(), ObjKind::kPoly);
    EXPECT_TRUE(clone->IsEqual(poly.get()));
    EXPECT_EQ(clone->GetLayer(), 6);
    EXPECT_EQ(clone->GetNetIndex(), 4);
}

}  // namespace
