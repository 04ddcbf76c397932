// Board dimensions: following the objects they measure (through the dimension manager), the
// properties template of a selection and what applying one changes.
#include "Pcb/docobjects/PcbDimen.h"

#include <gtest/gtest.h>

#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/Pcb/docobjects/BoardFixtures.h"
#include "tests/cmn/docobjects/DocFixtures.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

using doctest::Mil;

// These tests build dimensions by hand, tie them to pads or lines and check where their points
// land once those objects move. Following is tried both on a dimension directly and through the
// manager, which the fixture places in the scene's design. The later tests build one template from
// several dimensions and apply it to another, where marker values stand for settings the selection
// does not share and must not be copied.
class PcbDimensionTest : public ::testing::Test {
protected:
    PcbDimensionTest() { scene.design.dimensionMgr = &mgr; }
    // A pad on layer 1 at the point, filed in the layer's index.
    test::BoxObj* PadAt(const AppPoint& at) {
        auto* pad = new test::BoxObj(at, 10, ObjKind::kPad);
        pad->SetLayer(1);
        EXPECT_TRUE(scene.layers.Index(1)->Insert(pad));
        // The dimension takes the pad's place from this map. A test moves a pad by changing its
        // entry here, while the box in the index stays where it was.
        board.locations[pad] = at;
        return pad;
    }
    doctest::DocScene scene;
    boardtest::TestBoard board;
    DimensionMgr mgr;
};

TEST_F(PcbDimensionTest, CenterMarkFollowsItsPadAndPointsAlongX) {
    // A center mark of 50 mil on a pad, its second point straight up.
    auto mark = [&](test::BoxObj* pad) {
        auto* d = new PcbDimension(Dimension::kCenterMark);
        d->SetLayer(1);
        d->SetPoints({{Mil(500), Mil(500)}, {Mil(500), Mil(550)}});
        d->textStyleIndex = -1;
        d->Rebuild();
        // The dimension's id, its reference to the pad and the pad's link back are set together so
        // that both sides agree. The manager test later finds the dimension under the same number,
        // 0.
        d->dimensionId = 0;
        d->SetOffsets({{0, 0}});
        d->SetReferences({pad});
        pad->AddDimensionLink(0, 0);
        return d;
    };
    test::BoxObj* pad = PadAt({Mil(500), Mil(500)});
    std::unique_ptr<PcbDimension> alone(mark(pad));
    board.locations[pad] = {1000, 2000};
    // Each test that calls FollowTransform first selects an object the dimension refers to.
    pad->SetSelected(true);
    ASSERT_TRUE(alone->FollowTransform({0, 0}, 0, {}, false));
    // Mil(50) is 127000 units, so the second point is at 1000 + 127000 = 128000. The length is
    // kept, but the mark that pointed up now points along x.
    EXPECT_EQ(alone->GetPointList(), (std::vector<AppPoint>{{1000, 2000}, {128000, 2000}}));
    EXPECT_EQ(alone->referencePoint, AppPoint(1000, 2000));

    // Through the manager the dimension is replaced by its following clone.
    board.locations[pad] = {Mil(3000), Mil(3000)};
    // A plain pointer is used because this dimension is filed in the layer and registered. After
    // the manager's call it serves only for comparison, as a clone has taken its place.
    PcbDimension* registered = mark(pad);
    ASSERT_TRUE(scene.layers.Index(1)->Insert(registered));
    ASSERT_TRUE(mgr.RegisterDimension(registered));
    ASSERT_TRUE(mgr.FollowTransform({0, 0}));
    Dimension* followed = mgr.At(0);
    ASSERT_NE(followed, nullptr);
    EXPECT_NE(followed, registered);
    EXPECT_EQ(followed->GetPointList(),
              (std::vector<AppPoint>{{Mil(3000), Mil(3000)}, {Mil(3050), Mil(3000)}}));
    EXPECT_TRUE(scene.boxes.Shown().empty());
}

// Reference j set definition point 2j - 1 whatever the number of points.
TEST_F(PcbDimensionTest, ReferencesBeyondTheKindsPointsMoveNothing) {
    test::BoxObj* a = PadAt({Mil(100), Mil(100)});
    test::BoxObj* b = PadAt({Mil(1000), Mil(100)});
    test::BoxObj* c = PadAt({Mil(2000), Mil(100)});
    PcbDimension d(Dimension::kPointToPoint);
    d.SetPoints({{0, 0}, {Mil(1000), 0}, {Mil(500), Mil(500)}});
    d.textStyleIndex = 0;
    d.Rebuild();
    d.dimensionId = 0;
    d.SetOffsets({{0, 0}, {0, 0}, {0, 0}});
    // The third reference has j = 2 and so asks for point 2 * 2 - 1 = 3, but the last of the three
    // points is 2. The recorder catches the internal complaint, the call still succeeds and point
    // 2 keeps its place.
    d.SetReferences({a, b, c});
    a->SetSelected(true);
    test::AssertRecorder rec;
    EXPECT_TRUE(d.FollowTransform({10, 0}, 0, {}, false));
    EXPECT_TRUE(rec.Raised("Pcb/PcbDimen"));
    EXPECT_EQ(d.PointCount(), 3);
    EXPECT_EQ(d.GetPointList()[2], AppPoint(Mil(500), Mil(500)));
}

TEST_F(PcbDimensionTest, PointsFromLinesAndAtADistance) {
    AppPoint out;
    // On a vertical or horizontal line the step goes to the positive side, even though the second
    // point lies on the negative one.
    PcbDimension::PointAtDistance({0, 0}, {0, -100}, 50, out);
    EXPECT_EQ(out, AppPoint(0, 50));
    PcbDimension::PointAtDistance({0, 0}, {-100, 0}, 50, out);
    EXPECT_EQ(out, AppPoint(50, 0));
    // 100 along the diagonal is 70.7 on each axis, and the fraction is dropped.
    PcbDimension::PointAtDistance({0, 0}, {100, 100}, 100, out);
    EXPECT_EQ(out, AppPoint(70, 70));

    Line one(10, Line::kPenContinuous);
    one.SetCoords(0, 0, 1000, 0, 10, Line::kPenContinuous);
    Line two(10, Line::kPenContinuous);
    // This line ends at the shared corner while the first one starts there, so the corner must be
    // found whichever way a line was drawn. It becomes point 0, and the far ends become points 1
    // and 2.
    two.SetCoords(0, 1000, 0, 0, 10, Line::kPenContinuous);
    PcbDimension angular(Dimension::kAngular);
    angular.SetPoints({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    angular.SetOffsets({{}, {}});
    angular.SetReferences({&one, &two});
    ASSERT_TRUE(angular.AngularPointsFromLines());
    EXPECT_EQ(angular.GetPointList()[0], AppPoint(0, 0));
    EXPECT_EQ(angular.GetPointList()[1], AppPoint(1000, 0));
    EXPECT_EQ(angular.GetPointList()[2], AppPoint(0, 1000));
    // Moving the second line by 5 units leaves no common end point, and that is enough to refuse.
    two.SetCoords(5, 1000, 5, 5, 10, Line::kPenContinuous);
    EXPECT_FALSE(angular.AngularPointsFromLines());

    // Lines of an angular dimension that no longer meet: it cannot follow.
    one.SetSelected(true);
    angular.dimensionId = 0;
    EXPECT_FALSE(angular.FollowTransform({}, 0, {}, false));
}

TEST_F(PcbDimensionTest, TemplateMarksWhatTheSelectionDoesNotShare) {
    PcbDimension a(Dimension::kCenterMark);
    PcbDimension b(Dimension::kCenterMark);
    PcbDimension c(Dimension::kCenterMark);
    a.centerMarkExtension = b.centerMarkExtension = Mil(100);
    c.centerMarkExtension = Mil(150);
    std::unique_ptr<PcbDimension> t(PcbDimension::BuildTemplate({&a, &b, &c}));
    ASSERT_NE(t, nullptr);
    // 2001 mil is a marker for "not shared" and not a length: a and b have 100, c has 150. The
    // points flag is set as none of the three was given any points.
    EXPECT_EQ(t->centerMarkExtension, Mil(2001));
    EXPECT_EQ(t->dialogFlags[PcbDimension::kFlagPointsMissing], 1);
    // 2001 mil is never applied.
    PcbDimension target(Dimension::kCenterMark);
    target.centerMarkExtension = Mil(80);
    ASSERT_TRUE(target.ApplyPrototype(t.get()));
    EXPECT_EQ(target.centerMarkExtension, Mil(80));

    PcbDimension radius(Dimension::kRadius);
    PcbDimension diameter(Dimension::kDiameter);
    diameter.precision = 3;
    diameter.dimensionId = 4;
    std::unique_ptr<PcbDimension> mixed(PcbDimension::BuildTemplate({&radius, &diameter}));
    // Different kinds leave the template with kind -1, and each differing number gets its own
    // marker. Testing a value for being mixed therefore needs the constant that belongs to that
    // field.
    EXPECT_EQ(mixed->GetDimensionKind(), -1);
    EXPECT_EQ(mixed->dialogFlags[PcbDimension::kFlagTolerances], 1);
    EXPECT_EQ(mixed->precision, PcbDimension::kMixedFlag);
    EXPECT_EQ(mixed->dimensionId, PcbDimension::kMixedId);

    PcbDimension leader(Dimension::kLeader);
    std::unique_ptr<PcbDimension> withLeader(PcbDimension::BuildTemplate({&radius, &leader}));
    // One leader in the selection is enough to clear the units flag.
    EXPECT_EQ(withLeader->dialogFlags[PcbDimension::kFlagUnits], 0);
}

TEST_F(PcbDimensionTest, ApplyingATemplateTakesItsDefinedSettingsAndSkipsTheMixedOnes) {
    PcbDimension d(Dimension::kPointToPoint);
    d.SetPoints({{0, 0}, {Mil(1000), 0}, {Mil(500), Mil(500)}});
    d.textStyleIndex = 0;
    d.Rebuild();
    PcbDimension t(Dimension::kPointToPoint);
    t.precision = PcbDimension::kMixedFlag;
    t.displayUnits = 9;
    t.showUnits = PcbDimension::kMixedFlag;
    t.arrowLength = PcbDimension::kMixed;
    // A style index of -1 means no style to apply, so d must keep its index 0.
    t.textStyleIndex = -1;
    t.lineWidth = Mil(8);
    ASSERT_TRUE(d.ApplyPrototype(&t));
    EXPECT_EQ(d.precision, 1);  // a mixed precision is no number of decimals
    EXPECT_EQ(d.displayUnits, 9);
    EXPECT_EQ(d.showUnits, 0);
    EXPECT_EQ(d.arrowLength, MilsToUnits(187));
    EXPECT_EQ(d.lineWidth, Mil(8));
    EXPECT_EQ(d.textStyleIndex, 0);
    // A prototype that is a plain Dimension, and not a PcbDimension, is refused even when the kind
    // matches.
    Dimension plain(Dimension::kPointToPoint);
    EXPECT_FALSE(d.ApplyPrototype(&plain));
}

}  // namespace
