// The dimension manager: dimensions by id, links resolved after a load and checked as a web,
// and the ids and reference indexes that come from files.
#include "cmn/docobjects/DimensionMgr.h"

#include <gtest/gtest.h>

#include "cmn/docobjects/Dimensin.h"
#include "tests/cmn/docobjects/DocFixtures.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

class BoardDimension : public Dimension {
public:
    explicit BoardDimension(int32_t kind, int32_t id = -1) : Dimension(kind) {
        SetKind(ObjKind::kPcbDimension);
        dimensionId = id;
    }
};

// A pad on layer 1 with the links given.
std::unique_ptr<test::BoxObj> Pad(std::initializer_list<std::pair<int32_t, int32_t>> links) {
    auto pad = std::make_unique<test::BoxObj>(AppPoint(1000, 1000), 10, ObjKind::kPad);
    pad->SetLayer(1);
    for (const auto& [id, index] : links) {
        pad->AddDimensionLink(id, index);
    }
    return pad;
}

class DimensionMgrTest : public ::testing::Test {
protected:
    DimensionMgrTest() { scene.design.dimensionMgr = &mgr; }
    doctest::DocScene scene;
    DimensionMgr mgr;
};

TEST_F(DimensionMgrTest, RegisteringByIdMakesEmptyEntriesFirst) {
    BoardDimension a(Dimension::kPointToPoint, 7);
    ASSERT_TRUE(mgr.RegisterDimension(&a));
    EXPECT_EQ(mgr.Count(), 8);
    for (int32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(mgr.At(i), nullptr);
    }
    EXPECT_EQ(mgr.At(7), &a);
    BoardDimension b(Dimension::kPointToPoint, 7);
    ASSERT_TRUE(mgr.RegisterDimension(&b));
    EXPECT_EQ(mgr.At(7), &b);
    EXPECT_EQ(mgr.Count(), 8);

    BoardDimension unattached(Dimension::kPointToPoint, -1);
    EXPECT_TRUE(mgr.RegisterDimension(&unattached));
    EXPECT_EQ(mgr.Count(), 8);
    test::AssertRecorder rec;
    Dimension plain(Dimension::kPointToPoint);
    plain.dimensionId = 1;
    EXPECT_FALSE(mgr.RegisterDimension(&plain));
    EXPECT_TRUE(rec.Raised("cmn/DimensionMgr"));
}

TEST_F(DimensionMgrTest, AttachGrowsTheReferencesAndRefusesBadLinks) {
    BoardDimension d(Dimension::kPointToPoint, 0);
    d.SetOffsets({{0, 0}, {0, 0}});
    d.SetReferences({nullptr, nullptr});
    ASSERT_TRUE(mgr.RegisterDimension(&d));
    auto pad = Pad({});
    ASSERT_TRUE(mgr.Attach(0, 2, pad.get(), false));
    EXPECT_EQ(d.ReferenceCount(), 3);
    EXPECT_EQ(d.GetOffsets().size(), 3u);
    EXPECT_EQ(d.GetReferenceAt(2), pad.get());

    // Links are 16-bit values from files: -2 and negative indexes are not entries.
    EXPECT_FALSE(mgr.Attach(5, 0, pad.get(), true));
    EXPECT_FALSE(mgr.Attach(-2, 0, pad.get(), true));
    EXPECT_FALSE(mgr.Attach(0, -1, pad.get(), true));
    {
        test::AssertRecorder rec;
        EXPECT_FALSE(mgr.Attach(-2, 0, pad.get(), false));
        EXPECT_FALSE(mgr.Detach(-2, 0, pad.get()));
        EXPECT_FALSE(mgr.Detach(0, -1, pad.get()));
        EXPECT_EQ(rec.Count(), 3u);
    }
    EXPECT_EQ(d.ReferenceCount(), 3);

    // A second object on a center mark is reported.
    BoardDimension mark(Dimension::kCenterMark, 1);
    mark.SetOffsets({{0, 0}});
    mark.SetReferences({pad.get()});
    ASSERT_TRUE(mgr.RegisterDimension(&mark));
    test::AssertRecorder rec;
    mgr.Attach(1, 1, pad.get(), false);
    EXPECT_TRUE(rec.Raised("cmn/DimensionMgr"));
}

TEST_F(DimensionMgrTest, LoadedLinksResolveAndAWrongOneDropsEveryAssociation) {
    BoardDimension d(Dimension::kPointToPoint, 0);
    d.SetLayer(1);
    d.SetOffsets({{1, 0}});
    d.SetReferences({nullptr});
    ASSERT_TRUE(mgr.RegisterDimension(&d));
    test::BoxObj* good = Pad({{0, 0}}).release();
    scene.layers.Index(1)->Insert(good);
    mgr.RegisterObject(good);
    ASSERT_TRUE(mgr.ResolvePending(true));
    EXPECT_EQ(d.GetReferenceAt(0), good);
    EXPECT_TRUE(scene.boxes.Shown().empty());

    // One object of the file links to an id nobody registered: warning 25174, and every
    // dimension stays as drawn, unattached.
    test::BoxObj* stray = Pad({{5, 0}}).release();
    scene.layers.Index(1)->Insert(stray);
    mgr.RegisterObject(stray);
    mgr.ResolvePending(true);
    ASSERT_EQ(scene.boxes.Count(), 1u);
    EXPECT_NE(scene.boxes.Last().caption.find("25174"), std::string::npos);
    EXPECT_EQ(d.dimensionId, -1);
    EXPECT_EQ(d.ReferenceCount(), 0);
    EXPECT_EQ(good->GetDimensionLinkCount(), 0);
    EXPECT_EQ(stray->GetDimensionLinkCount(), 0);
    EXPECT_EQ(mgr.Count(), 0);
}

// After a load the linked objects on the layers attach; with no linked object anywhere the
// layers are not walked, yet the dimensions are still checked.
TEST_F(DimensionMgrTest, AfterALoadLinkedObjectsAttach) {
    BoardDimension d(Dimension::kPointToPoint, 0);
    d.SetLayer(1);
    d.SetOffsets({{1, 0}});
    d.SetReferences({nullptr});
    ASSERT_TRUE(mgr.RegisterDimension(&d));
    test::BoxObj* linked = Pad({{0, 0}}).release();
    scene.layers.Index(1)->Insert(linked);
    scene.layers.Index(1)->Insert(Pad({}).release());
    ASSERT_TRUE(mgr.ResolveAfterLoad());
    EXPECT_EQ(d.GetReferenceAt(0), linked);
    EXPECT_TRUE(scene.boxes.Shown().empty());
}

TEST_F(DimensionMgrTest, AfterALoadWithoutAnyLinkDimensionsAreStillChecked) {
    // An offset more than its references, and no object linked anywhere.
    BoardDimension d(Dimension::kPointToPoint, 0);
    d.SetLayer(1);
    d.SetOffsets({{1, 0}, {2, 0}});
    d.SetReferences({nullptr});
    ASSERT_TRUE(mgr.RegisterDimension(&d));
    scene.layers.Index(1)->Insert(Pad({}).release());
    ASSERT_FALSE(DrawObj::AnyHasDimensionLinks());
    mgr.ResolveAfterLoad();
    ASSERT_EQ(scene.boxes.Count(), 1u);
    EXPECT_NE(scene.boxes.Last().caption.find("25174"), std::string::npos);
    EXPECT_EQ(d.dimensionId, -1);
}

// A file link naming a reference index past the dimension's stored offsets used to grow the
// dimension quietly before the check ran; it is now a wrong link the check finds.
TEST_F(DimensionMgrTest, FileLinkPastTheStoredOffsetsIsWrong) {
    BoardDimension d(Dimension::kPointToPoint, 0);
    d.SetOffsets({{1, 0}});
    d.SetReferences({nullptr});
    ASSERT_TRUE(mgr.RegisterDimension(&d));
    test::BoxObj* pad = Pad({{0, 9}}).release();
    scene.layers.Index(1)->Insert(pad);
    mgr.RegisterObject(pad);
    mgr.ResolvePending(true);
    EXPECT_EQ(scene.boxes.Count(), 1u);
    EXPECT_EQ(d.dimensionId, -1);
    EXPECT_EQ(d.ReferenceCount(), 0);
}

TEST_F(DimensionMgrTest, EditTransformAccumulatesAndMirrorsCancel) {
    mgr.SetTransform(900, {1, 2}, true);
    mgr.SetTransform(900, {3, 4}, true);
    EXPECT_EQ(mgr.GetRotation(), 1800);
    EXPECT_EQ(mgr.GetOffset(), AppPoint(3, 4));
    EXPECT_FALSE(mgr.GetFlip());
    mgr.Reset();
    EXPECT_EQ(mgr.GetRotation(), 0);
}

TEST_F(DimensionMgrTest, DeletingAMeasuredPadAsksOnceAndCancelChangesNothing) {
    BoardDimension a(Dimension::kPointToPoint, 0);
    BoardDimension b(Dimension::kPointToPoint, 1);
    auto pad = Pad({{0, 0}, {1, 0}});
    for (BoardDimension* d : {&a, &b}) {
        d->SetOffsets({{1, 0}});
        d->SetReferences({pad.get()});
        ASSERT_TRUE(mgr.RegisterDimension(d));
    }
    scene.boxes.Queue(plat::MessageAnswer::Cancel);
    mgr.Reset();
    mgr.AddEditObject(pad.get());
    EXPECT_FALSE(mgr.PrepareEdit(true));
    EXPECT_EQ(scene.boxes.Count(), 1u);
    EXPECT_FALSE(a.IsSelected());
    EXPECT_FALSE(b.IsSelected());

    mgr.Reset();
    mgr.AddEditObject(pad.get());
    EXPECT_TRUE(mgr.PrepareEdit(true));
    EXPECT_EQ(scene.boxes.Count(), 2u);  // asked once more, for both dimensions
    EXPECT_TRUE(a.IsSelected());
    EXPECT_TRUE(b.IsSelected());
    EXPECT_EQ(mgr.GetEditDimension(0), &a);
    EXPECT_EQ(mgr.GetEditDimension(1), &b);
}

}  // namespace
