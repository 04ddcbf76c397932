// Pad and via geometry: outlines, abstract shapes, octagons, bounds, hole queries, hit tests
// and transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "cmn/geometry/OctagonUtils.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

using boardtest::Mil;

// A uniform 25 mil grid from the origin.
class StepGrid : public Ortho45Grid {
public:
    // At 2540 units to the mil, 25 mil is 63500 units, so a coordinate is on the grid when it
    // divides by 63500 without remainder.
    static constexpr int32_t kStep = 2540 * 25;
    void SnapPointDirectional(AppPoint& p, int32_t xMode, int32_t yMode, int32_t) const override {
        p.x = Snap(p.x, xMode);
        p.y = Snap(p.y, yMode);
    }
    bool IsOnGrid(const AppPoint& p) const override { return p.x % kStep == 0 && p.y % kStep == 0; }
    int32_t GridPeriod(int32_t) const override { return kStep; }
    bool IsAbsolute() const override { return true; }
    AppPoint GetOrigin() const override { return {}; }

private:
    // Mode 1 takes the grid value at or below v, mode 2 the one at or above, and other modes the
    // nearer one. A tie goes down: 31750 gives 0 and 31751 gives 63500.
    static int32_t Snap(int32_t v, int32_t mode) {
        // The % operator keeps the sign of v, so the remainder is lifted into 0..kStep-1 before it
        // is taken off. For v = -1 it is 63499 and down becomes -63500; a plain v % kStep would
        // give 0, which is above v.
        const int32_t down = v - ((v % kStep) + kStep) % kStep;
        // A value already on the grid stays put in each mode; without this test mode 2 would push
        // it a whole step further.
        if (mode == 1 || v == down) {
            return down;
        }
        if (mode == 2) {
            return down + kStep;
        }
        return v - down <= kStep / 2 ? down : down + kStep;
    }
};

// Hands out one fixed grid whatever design is asked about. It borrows the pointer, so the grid has
// to outlive it.
class GridOf : public GridSource {
public:
    explicit GridOf(const Ortho45Grid* g) : grid(g) {}
    const Ortho45Grid* GetGrid(Design*) override { return grid; }
    const Ortho45Grid* grid;
};

class PadViaGeomTest : public testing::Test {
protected:
    // A pad style whose copper layers all carry the shape.
    PadViaStyle* StyleOf(int32_t shape, int32_t width, int32_t height, int32_t hole = 0) {
        // The running count gives the names G1, G2 and so on, so one test can add several styles
        // to the same board without a clash.
        PadViaStyle* style =
            board.AddStyle(ObjKind::kPadStyle, ("G" + std::to_string(++count)).c_str(), hole);
        style->SetSimpleShapes(0, shape, hole, hole > 0, width, height, PadShape::kDirect);
        return style;
    }
    // Rotation counts tenths of a degree: 900 is a quarter turn.
    PadVia* PadOf(const PadViaStyle* style, int16_t rotation = 0) {
        return board.Place(ObjKind::kPad, style, centre, rotation);
    }

    boardtest::Board board;
    const AppPoint centre{Mil(1000), Mil(2000)};
    int count = 0;
};

// In mode 1 a round pad becomes an octagon whose sides touch the circle, so its corners lie
// further out by 1 / cos 22.5° = 1.0824. A radius of 30 mil puts them 32.47 mil from the centre,
// and 10 mil of added distance makes that 43.30.
TEST_F(PadViaGeomTest, RoundOutlinesCircumscribeTheCircle) {
    PadVia* pad = PadOf(StyleOf(PadShape::kEllipse, Mil(60), Mil(60)));
    for (const int32_t d : {0, Mil(10)}) {
        AppPoly outline;
        ASSERT_TRUE(pad->GetOutline(outline, d, 1, 1));
        ASSERT_EQ(outline.GetCount(), 8);
        const double radius = 1.0824 * (d + Mil(30));
        for (int32_t k = 0; k < 8; ++k) {
            const double dx = outline[k].x - centre.x;
            const double dy = outline[k].y - centre.y;
            EXPECT_NEAR(std::hypot(dx, dy), radius, radius * 1e-4) << k;
            // atan2 answers in -180..180, so corners past the half turn are expected less 360: k =
            // 5 is 225 - 360 = -135.
            EXPECT_NEAR(std::atan2(dy, dx) * 180 / 3.14159265358979, k <= 4 ? k * 45 : k * 45 - 360,
                        0.01);
        }
    }
    // Finer steps in modes 2 and 3.
    AppPoly twelve;
    ASSERT_TRUE(pad->GetOutline(twelve, 0, 1, 2));
    EXPECT_EQ(twelve.GetCount(), 12);
    AppPoly sixteen;
    ASSERT_TRUE(pad->GetOutline(sixteen, 0, 1, 3));
    EXPECT_EQ(sixteen.GetCount(), 16);
    // No copper on the non-signal layer: empty, and still a success.
    AppPoly none;
    EXPECT_TRUE(pad->GetOutline(none, 0, 3, 1));
    EXPECT_EQ(none.GetCount(), 0);
}

// Twelve points for four corners make three to a corner. At distance 0 the three coincide but are
// not merged, so code that walks the outline meets repeated vertices.
TEST_F(PadViaGeomTest, RectangleOutlineWithoutDistanceRepeatsItsCorners) {
    PadVia* pad = PadOf(StyleOf(PadShape::kRect, Mil(40), Mil(20)));
    AppPoly outline;
    ASSERT_TRUE(pad->GetOutline(outline, 0, 1, 1));
    ASSERT_EQ(outline.GetCount(), 12);
    EXPECT_EQ(outline[0], AppPoint(centre.x + Mil(20), centre.y + Mil(10)));
    EXPECT_EQ(outline[1], outline[0]);
    EXPECT_EQ(outline[2], outline[0]);
    EXPECT_EQ(outline.GetBounds(), pad->GetLayerRect(1));
}

// The 100 by 50 oval is a 50-wide line whose ends are (100 - 50) / 2 = 25 from the centre. Turned
// by 900 the line runs vertically, and a distance of 8 on both sides widens it to 66. GetShape and
// BuildOctagon must both agree with the octagon around that line.
TEST_F(PadViaGeomTest, OvalsTurnedAQuarterBecomeVerticalOctagons) {
    PadVia* pad = PadOf(StyleOf(PadShape::kOval, 100, 50), 900);
    const int32_t d = 8;
    std::unique_ptr<Shape> shape(pad->GetShape(1, d, false));
    auto* octagon = dynamic_cast<Abstract45Octagon*>(shape.get());
    ASSERT_NE(octagon, nullptr);
    Abstract45Octagon expected;
    OctagonAroundLine(
        Abstract45Line(AppPoint(centre.x, centre.y - 25), AppPoint(centre.x, centre.y + 25)),
        50 + 2 * d, expected);
    EXPECT_EQ(octagon->GetLeft(), expected.GetLeft());
    EXPECT_EQ(octagon->GetBottom(), expected.GetBottom());
    EXPECT_EQ(octagon->GetWidth(), expected.GetWidth());
    EXPECT_EQ(octagon->GetHeight(), expected.GetHeight());
    EXPECT_EQ(octagon->GetChamfer1(), expected.GetChamfer1());

    PadShapeParams params;
    ASSERT_TRUE(pad->GetLayerShape(1, params));
    Abstract45Octagon built;
    pad->BuildOctagon(d, params, built);
    EXPECT_EQ(built.GetLeft(), expected.GetLeft());
    EXPECT_EQ(built.GetBottom(), expected.GetBottom());
    EXPECT_EQ(built.GetWidth(), expected.GetWidth());
    EXPECT_EQ(built.GetHeight(), expected.GetHeight());

    // Mode 1 asks for the bounding rectangle instead.
    std::unique_ptr<Shape> box(pad->GetShape(1, d, true));
    ASSERT_NE(dynamic_cast<AbstractRectangle*>(box.get()), nullptr);
    EXPECT_EQ(box->GetWidth(), expected.GetWidth());
}

TEST_F(PadViaGeomTest, RoundShapesGiveTheRegularOctagonAroundTheCircle) {
    struct Case {
        int32_t size;
        int32_t distance;
    };
    // The odd size shows the roundings: half of 1001 goes up to 501, plus 3 makes r = 504, and 504
    // * 0.5858 = 295.2 is cut to 295 and then to the even 294. That octagon is 1008 wide.
    for (const Case& c : {Case{Mil(60), 0}, Case{Mil(60), 777}, Case{1001, 3}}) {
        PadVia* pad = PadOf(StyleOf(PadShape::kEllipse, c.size, c.size));
        std::unique_ptr<Shape> shape(pad->GetShape(1, c.distance, false));
        auto* octagon = dynamic_cast<Abstract45Octagon*>(shape.get());
        ASSERT_NE(octagon, nullptr);
        const int32_t r = c.distance + (c.size + 1) / 2;
        // The factor is 2 - sqrt(2), the corner cut that makes the eight sides of an octagon of
        // half-width r equally long.
        int32_t cut = static_cast<int32_t>(r * 0.585786437626905);
        cut -= cut % 2;
        EXPECT_EQ(octagon->GetChamfer1(), cut) << c.size;
        EXPECT_EQ(octagon->GetChamfer2(), cut);
        EXPECT_EQ(octagon->GetWidth(), 2 * r);
        EXPECT_EQ(octagon->GetLeft(), centre.x - r);
    }
}

TEST_F(PadViaGeomTest, ATallOvalAtTheLastDiagonalStaysWithinOneTurn) {
    // Exchanging the sides adds 900 to 3150: without the reduction there is no diagonal.
    PadVia* pad = PadOf(StyleOf(PadShape::kOval, 50, 100), 3150);
    // 3150 + 900 = 4050 has to fold to 450. The recorder is set up before GetShape so that an
    // assertion raised inside it is counted.
    test::AssertRecorder asserts;
    std::unique_ptr<Shape> shape(pad->GetShape(1, 0, false));
    EXPECT_EQ(asserts.Count(), 0u);
    auto* octagon = dynamic_cast<Abstract45Octagon*>(shape.get());
    ASSERT_NE(octagon, nullptr);
    // The long axis runs at 45 degrees: the octagon is cut deeper at the rising corners.
    EXPECT_GT(octagon->GetChamfer1(), octagon->GetChamfer2());
}

TEST_F(PadViaGeomTest, ShapesWithoutCopperAreTheirHole) {
    PadViaStyle* style = StyleOf(PadShape::kEllipse, Mil(60), Mil(60), Mil(30));
    // With zero-sized copper on layer 1, GetShape falls back to the drill. Its half-width is
    // rounded up to a whole unit, so the result can be one unit wider than the hole but not
    // narrower.
    style->SetLayerShape(1, PadShape::kDirect, 0, 0, 0, false, nullptr);
    PadVia* pad = PadOf(style);
    std::unique_ptr<Shape> hole(pad->GetShape(1, 0, false));
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->GetWidth(), 2 * ((Mil(30) + 1) / 2));
    // Not drilled on the layer: nothing.
    style->SetSpan(board.kInner, 2);
    EXPECT_EQ(pad->GetShape(1, 0, false), nullptr);
}

TEST_F(PadViaGeomTest, PolygonShapesStayPolygonsInEveryMode) {
    PadViaStyle* style = StyleOf(PadShape::kEllipse, Mil(60), Mil(60));
    PolyShape hexagon(6, 0, Mil(80));
    // Build comes first because the width and height given to the style are measured from the
    // finished outline.
    ASSERT_TRUE(hexagon.Build(nullptr, nullptr, true));
    const AppRect& box = hexagon.GetOutline().GetBounds();
    ASSERT_TRUE(style->SetLayerShape(1, PadShape::kPolygon, box.right - box.left,
                                     box.top - box.bottom, 0, false, &hexagon));
    PadVia* pad = PadOf(style);
    for (const bool mode1 : {false, true}) {
        std::unique_ptr<Shape> shape(pad->GetShape(1, Mil(2), mode1));
        auto* polygon = dynamic_cast<AbstractPolygon*>(shape.get());
        ASSERT_NE(polygon, nullptr);
        // Across its flats a hexagon measures cos 30° = 0.866 of its size across the corners, so
        // 0.86 of 80 mil is a lower bound whichever way it is turned.
        EXPECT_GE(polygon->GetWidth(), Mil(80) * 0.86);
    }
}

// A flipped pad turns the other way: 300 with Rotate(100) gives 200. Unflipped, the angle is added
// and folded: 200 + 3500 = 3700 becomes 100. A full turn of 3600 is refused with an assertion.
TEST_F(PadViaGeomTest, TransformsOfFlippedAndMixedPads) {
    PadVia* pad = PadOf(StyleOf(PadShape::kRect, Mil(40), Mil(20)), 300);
    pad->SetFlipped(1);
    ASSERT_TRUE(pad->Rotate(100, nullptr, 0));
    EXPECT_EQ(pad->rotation, 200);
    pad->SetFlipped(0);
    ASSERT_TRUE(pad->Rotate(3500, nullptr, 0));
    EXPECT_EQ(pad->rotation, 100);
    {
        test::AssertRecorder asserts;
        EXPECT_FALSE(pad->Rotate(3600, nullptr, 0));
        EXPECT_TRUE(asserts.Raised("Pcb/PadVia"));
    }
    // A flip state of 2 also counts as flipped, so Flip takes it to 0. Without an axis the pad
    // stays in place; with one, x is mirrored about it (1000 mil becomes -1000 mil) and y is kept.
    pad->SetFlipped(2);
    pad->Flip(nullptr, 0);
    EXPECT_EQ(pad->GetFlipped(), 0);
    const AppPoint axis(0, 0);
    pad->Flip(&axis, 0);
    EXPECT_EQ(pad->GetFlipped(), 1);
    EXPECT_EQ(pad->location, AppPoint(-centre.x, centre.y));
    pad->Translate(AppPoint(10, 20), 0);
    EXPECT_EQ(pad->location, AppPoint(10 - centre.x, centre.y + 20));
}

TEST_F(PadViaGeomTest, BoundsFollowTheStyleAndTheRotation) {
    PadVia* pad = PadOf(StyleOf(PadShape::kRect, Mil(40), Mil(20)));
    // The plane entry (direct) and the default ellipse of 0 add nothing beyond the copper.
    EXPECT_EQ(pad->GetBounds(), AppRect(AppRect::kCorners, centre.x - Mil(20), centre.y - Mil(10),
                                        centre.x + Mil(20), centre.y + Mil(10)));
    pad->Rotate(900, nullptr, 0);
    EXPECT_EQ(pad->GetBounds(), AppRect(AppRect::kCorners, centre.x - Mil(10), centre.y - Mil(20),
                                        centre.x + Mil(10), centre.y + Mil(20)));
    pad->Rotate(450, nullptr, 0);
    // At 900 + 450 = 1350 both half sides project at 45 degrees: (20 + 10) * 0.7071 = 21.2 mil on
    // each axis. The tolerance of 2 units covers rounding.
    const int32_t half = static_cast<int32_t>(std::lround(Mil(30) * std::sqrt(0.5)));
    EXPECT_NEAR(pad->GetBounds().right - centre.x, half, 2);
    EXPECT_EQ(pad->GetLayerBounds(1), pad->GetBounds());
}

TEST_F(PadViaGeomTest, HolesSpansAndSurfacePads) {
    PadViaStyle* through = StyleOf(PadShape::kEllipse, Mil(60), Mil(60), Mil(30));
    PadVia* pad = PadOf(through);
    EXPECT_FALSE(pad->IsSurfaceMount());
    EXPECT_TRUE(pad->IsDrilledOnLayer(board.kInner));
    EXPECT_FALSE(pad->IsDrilledOnLayer(3));
    EXPECT_TRUE(pad->IsHoleThroughLayer(board.kPlane));
    EXPECT_TRUE(pad->HasShapeOnAnyLayer());

    PadViaStyle* smd = board.AddStyle(ObjKind::kPadStyle, "SMD", 0);
    // The leading 1 gives copper to the top side. Flipping the pad moves it to side 2 while the
    // style stays as it is.
    smd->SetSimpleShapes(1, PadShape::kRect, 0, false, Mil(40), Mil(20), PadShape::kDirect);
    PadVia* top = PadOf(smd);
    EXPECT_TRUE(top->IsSurfaceMount());
    EXPECT_EQ(top->GetSurfaceMountSide(), 1);
    EXPECT_FALSE(top->IsOnLayer(2));
    top->SetFlipped(1);
    EXPECT_TRUE(top->IsSurfaceMount());
    EXPECT_EQ(top->GetSurfaceMountSide(), 2);
    EXPECT_TRUE(top->IsOnLayer(2));
    // Its own mask is allowed; the other side's mask is not.
    smd->SetLayerShape(5, PadShape::kRect, Mil(44), Mil(24), 0, false, nullptr);
    top->SetFlipped(0);
    EXPECT_FALSE(top->IsSurfaceMount());

    // The hole of a turned, flipped pad with an offset.
    auto* shifted = new PadViaStyle(ObjKind::kPadStyle, int16_t{0});
    ASSERT_TRUE(shifted->Create("SH", "shifted", Mil(20), true, Mil(10), 0, true));
    StyleObj* added = shifted;
    board.design.GetPadStyles().AddStyle(added);
    PadVia* turned = PadOf(static_cast<PadViaStyle*>(added), 900);
    // The hole offset of (10, 0) mil follows the pad: a quarter turn makes it (0, 10), and a flip
    // at rotation 0 mirrors it to (-10, 0).
    EXPECT_EQ(turned->GetHolePosition(), AppPoint(centre.x, centre.y + Mil(10)));
    turned->rotation = 0;
    turned->SetFlipped(1);
    EXPECT_EQ(turned->GetHolePosition(), AppPoint(centre.x - Mil(10), centre.y));
}

TEST_F(PadViaGeomTest, HitTestsOnTheCurrentLayerAndAnywhere) {
    PadVia* pad = PadOf(StyleOf(PadShape::kEllipse, Mil(60), Mil(60)));
    EXPECT_TRUE(pad->ContainsPoint(AppPoint(centre.x + Mil(29), centre.y)));
    // This point is 29 * 1.414 = 41 mil from the centre, inside the bounding box but outside the
    // 30 mil circle, so a test against the bounds alone would fail here.
    EXPECT_FALSE(pad->ContainsPoint(AppPoint(centre.x + Mil(29), centre.y + Mil(29))));
    EXPECT_TRUE(pad->ShapeContainsPoint(centre, 1));
    EXPECT_FALSE(pad->ShapeContainsPoint(centre, 3));
    EXPECT_TRUE(pad->HitTestRect(AppRect(AppRect::kCorners, centre.x + Mil(20), centre.y - 5,
                                         centre.x + Mil(100), centre.y + 5)));
    // The current layer has no copper: the first sized entry answers.
    board.Layers().SetCurrentLayer(3);
    EXPECT_FALSE(pad->ContainsPoint(centre));
    EXPECT_TRUE(pad->HitTestPoint(centre));

    PadVia* rect = board.Place(ObjKind::kPad, StyleOf(PadShape::kRect, Mil(40), Mil(10)),
                               {Mil(3000), Mil(3000)}, 450);
    board.Layers().SetCurrentLayer(1);
    // The point is 14.1 mil out along the turned long axis, where the half length is 20. The next
    // one is 14.1 mil out across it, where the half width is 5.
    EXPECT_TRUE(rect->ContainsPoint(AppPoint(Mil(3010), Mil(3010))));
    EXPECT_FALSE(rect->ContainsPoint(AppPoint(Mil(3010), Mil(2990))));

    // Clearance tests through the octagon.
    PadVia* near = board.Place(ObjKind::kPad, StyleOf(PadShape::kEllipse, Mil(60), Mil(60)),
                               {centre.x + Mil(70), centre.y});
    // The centres are 70 mil apart and the radii take up 60, leaving a gap of 10: clear at
    // distance 0, too close at 20. The point below is 40 mil out, within 30 + 15 = 45.
    EXPECT_FALSE(pad->IntersectsObject(0, 1, near));
    EXPECT_TRUE(pad->IntersectsObject(Mil(20), 1, near));
    EXPECT_TRUE(pad->ContainsPointOnLayer(Mil(15), 1, AppPoint(centre.x + Mil(40), centre.y)));
}

TEST_F(PadViaGeomTest, GridOutlinesPutEveryVertexOnTheGrid) {
    StepGrid grid;
    GridOf source(&grid);
    // The earlier source is kept to be put back at the end, because this one and its grid live on
    // the stack.
    GridSource* previous = SetGridSource(&source);
    PadVia* pad = PadOf(StyleOf(PadShape::kEllipse, Mil(60), Mil(60)));
    for (const int32_t mode : {4, 5}) {
        AppPoly outline;
        ASSERT_TRUE(pad->GetOutline(outline, Mil(10), 1, mode));
        EXPECT_EQ(outline.GetCount(), mode == 4 ? 4 : 8);
        for (int32_t i = 0; i < outline.GetCount(); ++i) {
            EXPECT_TRUE(grid.IsOnGrid(outline[i])) << mode << " " << i;
        }
        // The pad grown by the distance lies inside.
        for (int32_t k = 0; k < 16; ++k) {
            // The grown radius is 30 + 10 = 40 mil, no multiple of 25, so the corners have to snap
            // outward. The probes are 22.5 degrees apart, and the cast truncates toward zero,
            // which keeps them on or inside the circle.
            const double a = k * 3.14159265358979 / 8;
            const AppPoint p(centre.x + static_cast<int32_t>(std::cos(a) * Mil(40)),
                             centre.y + static_cast<int32_t>(std::sin(a) * Mil(40)));
            EXPECT_TRUE(outline.ContainsPoint(p)) << mode << " " << k;
        }
    }
    SetGridSource(previous);
}

}  // namespace
