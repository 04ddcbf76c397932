// Planes: their dividing lines and how they follow the plane, the grown outline, hit tests,
// the record over both polygon forms, templates and the text form.
#include "Pcb/objects/Plane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Pcb/objects/PcbPoly.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "tests/Pcb/fixtures/AreaFixtures.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/cmn/fixtures/PolyFixtures.h"
#include "tests/cmn/fixtures/TextCollector.h"

namespace {

using boardtest::Mil;
using boardtest::Points;
using boardtest::Poly;

// Builds planes from one right triangle with 1000 mil legs and checks that the lines a plane keeps
// along its edges stay in step with it. The tests start from Made, change or question the plane as
// a whole, then look at the single lines it hands out. Records are written to bytes and read into
// a second plane, while templates, clones and text are compared with the plane they came from.
const AppPoly kTriangle = Poly({{0, 0}, {Mil(1000), 0}, {0, Mil(1000)}});

class PlaneTest : public boardtest::AreaTest {
protected:
    // The caller owns the result. The defaults feed the expected values: net 7 is written as
    // "GND", and 20 mil lines reach 10 mil to each side of the outline.
    std::unique_ptr<Plane> Made(int32_t net = 7, int32_t width = Mil(20)) {
        PcbPoly outline;
        outline.SetPolygon(kTriangle, false);
        outline.SetLayer(Board::kPlane);
        return std::make_unique<Plane>(outline, net, width);
    }
    using Board = boardtest::Board;
};

TEST_F(PlaneTest, OneLinePerEdgeThatFollowsThePlane) {
    std::unique_ptr<Plane> plane = Made();
    ASSERT_EQ(plane->GetLineCount(), 3);
    // The last line closes the outline.
    EXPECT_EQ(plane->GetLine(2)->StartPoint(), AppPoint(0, Mil(1000)));
    EXPECT_EQ(plane->GetLine(2)->EndPoint(), AppPoint(0, 0));
    EXPECT_EQ(plane->GetLine(0)->GetWidth(), Mil(20));
    // The corners run from 0 to 1000 mil and half the 20 mil width is added all round: 0 - 10 =
    // -10 and 1000 + 10 = 1010.
    EXPECT_EQ(plane->GetBounds(),
              AppRect(AppRect::kCorners, -Mil(10), -Mil(10), Mil(1010), Mil(1010)));

    // Each line holds its own selection, highlight, layer and drag state, so a setter called on
    // the plane has to reach all three.
    plane->SetSelected(true);
    plane->SetHighlightColor(4);
    plane->SetLayer(2);
    plane->SetDragging(true);
    for (int32_t i = 0; i < 3; ++i) {
        const Line* line = plane->GetLine(i);
        EXPECT_TRUE(line->IsSelected());
        EXPECT_EQ(line->GetHighlight(), 4);
        EXPECT_EQ(line->GetLayer(), 2);
        EXPECT_TRUE(line->IsDragging());
    }
    plane->SetDragging(false);
    const AppPoint by(Mil(5), Mil(7));
    ASSERT_TRUE(plane->Translate(by, 0));
    EXPECT_EQ(plane->GetLine(0)->StartPoint(), by);
    plane->SetLineWidth(Mil(4));
    EXPECT_EQ(plane->GetLine(1)->GetWidth(), Mil(4));
    // A plane ignores the request to be fixed.
    plane->SetFixed(1);
    EXPECT_FALSE(plane->IsFixed());
}

TEST_F(PlaneTest, OutlineGrowsByHalfTheLineWidthAndOneUnit) {
    std::unique_ptr<Plane> plane = Made(7, Mil(20));
    auto same = test::MakePoly(Points(kTriangle));
    for (int32_t d : {0, 1000, 5000}) {
        AppPoly grown;
        AppPoly expected;
        ASSERT_TRUE(plane->GetOutline(grown, d, Board::kPlane, 0));
        ASSERT_TRUE(same->GetOutline(expected, d + Mil(10) + 1, Board::kPlane, 0));
        EXPECT_EQ(Points(grown), Points(expected)) << d;
    }
    // Hits on a dividing line even outside the outline, and inside away from the lines.
    EXPECT_TRUE(plane->ContainsPoint({-Mil(9), Mil(500)}));
    // The left edge lies at x = 0, so 11 mil away is past the half width of 10 mil, where 9 mil
    // was still a hit.
    EXPECT_FALSE(plane->ContainsPoint({-Mil(11), Mil(500)}));
    EXPECT_TRUE(plane->ContainsPoint({Mil(200), Mil(200)}));
    EXPECT_TRUE(plane->LinesContainPoint({-Mil(9), Mil(500)}));
    // Here the outline does not count: the point is inside the triangle but 200 mil from both legs
    // and about 424 mil from the slanted edge.
    EXPECT_FALSE(plane->LinesContainPoint({Mil(200), Mil(200)}));
    EXPECT_TRUE(plane->HitTestRect(AppRect(AppRect::kCorners, -Mil(9), 10, -Mil(8), 20)));
}

TEST_F(PlaneTest, ReadOverEitherPolygonFormBuildsTheLines) {
    std::unique_ptr<Plane> plane = Made(3, Mil(12));
    Plane read(1);
    ASSERT_TRUE(boardtest::ReadBack(boardtest::RecordBytes(*plane), read));
    EXPECT_TRUE(read.IsEqual(plane.get()));
    EXPECT_EQ(read.GetLineWidth(), Mil(12));
    EXPECT_EQ(read.GetNetIndex(), 3);
    EXPECT_EQ(read.GetLineCount(), 3);
    EXPECT_FALSE(read.IsLinesDirty());

    // Record 80 followed by the older polygon record 11.
    const auto older = boardtest::Records([](FileObj& s) {
        s.BeginRecord(Plane::kRecordType);
        // The width sits in the plane's own record; the polygon record, its corners and the base
        // record must follow in that order.
        s.PutInt32(Mil(8));
        s.EndRecord();
        s.BeginRecord(VPolyObj::kRecordType);
        s.EndRecord();
        kTriangle.Write(&s);
        PcbPoly base;
        base.DrawObj::Write(&s);
    });
    Plane fromOlder(1);
    ASSERT_TRUE(boardtest::ReadBack(older, fromOlder));
    EXPECT_EQ(Points(fromOlder.GetCornerPolygon()), Points(fromOlder.GetPolygonRef()));
    EXPECT_EQ(fromOlder.GetLineCount(), 3);
    EXPECT_EQ(fromOlder.GetLine(0)->GetWidth(), Mil(8));

    // A width no workspace could hold makes no plane.
    const auto wide = boardtest::Records([](FileObj& s) {
        s.BeginRecord(Plane::kRecordType);
        s.PutInt32(-1);
        s.EndRecord();
    });
    Plane refused(1);
    EXPECT_FALSE(boardtest::ReadBack(wide, refused));
}

TEST_F(PlaneTest, TemplatesAndTheTextForm) {
    std::unique_ptr<Plane> plane = Made(7, Mil(20));
    // Net -1 in a template matches a plane on any net, here 7.
    Plane any(-1);
    any.SetNetIndex(-1);
    VPcbPolyObj::InitPrototype(&any);
    plane->SelectIfMatching(&any);
    EXPECT_TRUE(plane->IsSelected());
    plane->SetSelected(false);
    Plane otherNet(-1);
    otherNet.SetNetIndex(3);
    VPcbPolyObj::InitPrototype(&otherNet);
    plane->SelectIfMatching(&otherNet);
    EXPECT_FALSE(plane->IsSelected());
    // Only the net comes across; the width and the lines stay as they were.
    ASSERT_TRUE(plane->ApplyPrototype(&otherNet));
    EXPECT_EQ(plane->GetNetIndex(), 3);
    EXPECT_EQ(plane->GetLineWidth(), Mil(20));
    EXPECT_EQ(plane->GetLineCount(), 3);
    PcbPoly notAPlane;
    EXPECT_FALSE(plane->ApplyPrototype(&notAPlane));

    std::unique_ptr<DrawObj> clone(plane->Clone());
    ASSERT_TRUE(clone->IsEqual(plane.get()));
    EXPECT_EQ(static_cast<Plane*>(clone.get())->GetLineCount(), 3);

    test::ScopedMilConfig mil;
    test::TextCollector out;
    // A new plane is needed because the template above moved the first one to net 3. The net name
    // appears twice, once inside the polygon entry and once for the plane itself.
    ASSERT_TRUE(Made(7, Mil(20))->WriteAscii(&out, nullptr));
    EXPECT_EQ(
        out.out,
        "(PLANEOBJ \n(WIDTH 20.0mil)\n(PCBPOLY \n(PT 0.0mil 0.0mil) \n(PT 1000.0mil 0.0mil) \n"
        "(PT 0.0mil 1000.0mil) \n(NETNAMEREF \"GND\")\n)\n(NETNAMEREF \"GND\")\n)\n")
        << out.out;
}

}  // namespace
