/*
 * Exercises LayerMgr through a subclass that fills the layer list directly, with four layers whose
 * numbers have a gap. The fixture tests add a design set as the current one, so the workspace test
 * can read the new size back from it. Objects go in through each layer's own index, and the
 * manager is then asked for results that span the layers, such as the joined extent or a workspace
 * change. Misuse is checked with an assert recorder that must be alive before the faulty call is
 * made.
 */
#include "cmn/database/LayerMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelLayerIterator.h"
#include "tests/cmn/fixtures/IndexedBox.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using test::IndexedBox;

AppRect Rect(int32_t l, int32_t b, int32_t r, int32_t t) {
    return AppRect(AppRect::kCorners, l, b, r, t);
}

class NamedLayer : public Layer {
public:
    NamedLayer(int32_t number, uint8_t flag, std::string name)
        : Layer(number, flag), name(std::move(name)) {}
    std::string GetNameString() const override { return name; }
    std::string name;
};

// A manager with the layers 0 "Board", 1 "Top", 2 "Bottom" and 7 "Silk" (flag 1).
class TestLayerMgr : public LayerMgr {
public:
    // Silk sits at position 3 but has number 7, so a lookup that confused position with number
    // would fail these tests.
    TestLayerMgr() {
        const char* names[] = {"Board", "Top", "Bottom", "Silk"};
        const int32_t numbers[] = {0, 1, 2, 7};
        for (int32_t i = 0; i < 4; ++i) {
            auto* layer = new NamedLayer(numbers[i], numbers[i] == 7 ? 1 : 0, names[i]);
            layer->CreateIndex(workspace);
            layers.push_back(layer);
        }
        // Set once the list is complete; a walk before this flag is set is reported and yields
        // null.
        layersReady = true;
    }
    // The number must belong to an existing layer, because GetLayer gives null for the others.
    Locator* IndexOf(int32_t number) { return GetLayer(number)->GetLocator(); }
};

// Member order matters: the context takes the design's address, so the design is built first and
// destroyed last, after the manager.
class LayerMgrFixture : public ::testing::Test {
protected:
    Design design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    TestLayerMgr mgr;
};

TEST_F(LayerMgrFixture, WalkCursor) {
    EXPECT_EQ(mgr.GetKind(), 31);
    EXPECT_EQ(mgr.GetWorkspace(), Rect(0, 0, 152400000, 152400000));
    EXPECT_EQ(mgr.FirstLayer()->GetNumber(), 0);
    // Stepping back from the first layer yields null; the walk is then restarted explicitly.
    EXPECT_EQ(mgr.PrevLayer(), nullptr);
    EXPECT_EQ(mgr.FirstLayer()->GetNumber(), 0);
    EXPECT_EQ(mgr.NextLayer()->GetNumber(), 1);
    EXPECT_EQ(mgr.NextLayer()->GetNumber(), 2);
    // Last leaves the cursor alone: Prev goes back from 2, not from the end.
    EXPECT_EQ(mgr.LastLayer()->GetNumber(), 7);
    EXPECT_EQ(mgr.PrevLayer()->GetNumber(), 1);
    EXPECT_EQ(mgr.NextLayer()->GetNumber(), 2);
    EXPECT_EQ(mgr.NextLayer()->GetNumber(), 7);
    EXPECT_EQ(mgr.NextLayer(), nullptr);

    std::unique_ptr<MorvelLayerIterator> it(mgr.NewLayerIterator());
    void* out = nullptr;
    ASSERT_TRUE(it->Last(&out));
    EXPECT_EQ(static_cast<Layer*>(out)->GetNumber(), 7);
}

TEST_F(LayerMgrFixture, CurrentLayerTakesExistingNumbersAboveZero) {
    ASSERT_TRUE(mgr.SetCurrentLayer(2));
    // Layer 0 exists and is still refused; the other three numbers have no layer. After all four
    // refusals the current layer must still be 2.
    for (const int32_t n : {0, 1000, 5, -1}) {
        EXPECT_FALSE(mgr.SetCurrentLayer(n)) << n;
    }
    EXPECT_EQ(mgr.GetCurrentLayer()->GetNumber(), 2);
}

TEST_F(LayerMgrFixture, LookupsByNumberAndName) {
    EXPECT_EQ(mgr.IsLayerFlagSet(7), 1);
    EXPECT_EQ(mgr.IsLayerFlagSet(2), 0);
    EXPECT_EQ(mgr.IsLayerFlagSet(999), 0);
    EXPECT_EQ(mgr.GetLayerName(2), "Bottom");
    EXPECT_EQ(mgr.GetLayer(9), nullptr);
    EXPECT_FALSE(mgr.IsFull());
    // Puts the cursor on layer 1, so that the next step after the two name searches has to be
    // layer 2. The search ignores case.
    mgr.FirstLayer();
    mgr.NextLayer();
    EXPECT_EQ(mgr.FindByName("sILK")->GetNumber(), 7);
    EXPECT_EQ(mgr.FindByName("Inner"), nullptr);
    EXPECT_EQ(mgr.NextLayer()->GetNumber(), 2);  // the walk was not disturbed

    test::AssertRecorder rec;
    EXPECT_EQ(mgr.IsLayerFlagSet(1000), 0);
    // Both calls fall back to a neutral result. The check below asks for a report from the manager
    // without telling which call raised it.
    EXPECT_EQ(mgr.GetLayerName(9), "");
    EXPECT_TRUE(rec.Raised("cmn/LayerMgr"));
}

TEST(LayerMgr, WalkingBeforeTheLayersAreReadyIsReported) {
    LayerMgr mgr;
    test::AssertRecorder rec;
    EXPECT_EQ(mgr.FirstLayer(), nullptr);
    EXPECT_TRUE(rec.Raised("cmn/LayerMgr"));
    EXPECT_EQ(mgr.GetLayerCount(), 0);
}

// With true, layer 0 counts: the smallest left and bottom are 100 and 100. With false it is left
// out and they become 1000 and 500. The right and top edges, 6000 and 7000, come from layer 7 both
// times.
TEST_F(LayerMgrFixture, ObjectsExtentJoinsTheLayers) {
    EXPECT_EQ(mgr.GetObjectsExtent(true), AppRect());
    ASSERT_TRUE(mgr.IndexOf(0)->Insert(new IndexedBox(8, 100, 100, 200, 200)));
    ASSERT_TRUE(mgr.IndexOf(1)->Insert(new IndexedBox(5, 1000, 500, 2000, 600)));
    ASSERT_TRUE(mgr.IndexOf(7)->Insert(new IndexedBox(13, 5000, 5000, 6000, 7000)));
    EXPECT_EQ(mgr.GetObjectsExtent(true), Rect(100, 100, 6000, 7000));
    EXPECT_EQ(mgr.GetObjectsExtent(false), Rect(1000, 500, 6000, 7000));
}

TEST_F(LayerMgrFixture, WorkspaceMovesOnlyWhenEveryObjectStaysInside) {
    auto* box = new IndexedBox(5, 1000000, 1000000, 3000000, 2000000);
    ASSERT_TRUE(mgr.IndexOf(2)->Insert(box));

    // The box reaches to 3000000, past the new right edge of 2500000. The refusal must leave the
    // manager unchanged, and also layer 1, which holds nothing that would object.
    EXPECT_FALSE(mgr.SetWorkspace(Rect(0, 0, 2500000, 2500000)));
    EXPECT_EQ(mgr.GetWorkspace(), Rect(0, 0, 152400000, 152400000));
    EXPECT_EQ(mgr.IndexOf(1)->GetWorkspace(), mgr.GetWorkspace());

    ASSERT_TRUE(mgr.SetWorkspace(Rect(-1000, 0, 9999000, 5000000)));
    // The width is 9999000 minus -1000, which is 10000000.
    EXPECT_EQ(design.workspaceWidth, 10000000);
    EXPECT_EQ(design.workspaceHeight, 5000000);
    for (const int32_t n : {0, 1, 2, 7}) {
        EXPECT_EQ(mgr.IndexOf(n)->GetWorkspace(), Rect(-1000, 0, 9999000, 5000000)) << n;
    }
    // The walk is started and not run to its end, so it stays active. The box would fit the next
    // workspace, which leaves the open walk as the only reason to refuse.
    LocIter it(mgr.IndexOf(2));
    EXPECT_EQ(it.StartAll(), box);
    // A layer whose index is being walked refuses.
    EXPECT_FALSE(mgr.SetWorkspace(Rect(-2000, 0, 9999000, 5000000)));
}

TEST(LayerMgr, EmptyLayersAcceptAnyWorkspace) {
    TestLayerMgr mgr;
    EXPECT_TRUE(mgr.SetWorkspace(Rect(5, 5, 10, 10)));
    EXPECT_EQ(mgr.GetWorkspace(), Rect(5, 5, 10, 10));
}

TEST(LayerMgr, DestroyingTheManagerDeletesLayersAndTheirObjects) {
    // Counts from the present number of live boxes, so the result does not depend on other tests.
    const int32_t before = IndexedBox::Alive();
    {
        TestLayerMgr mgr;
        ASSERT_TRUE(mgr.IndexOf(1)->Insert(new IndexedBox(5, 10, 10, 20, 20)));
        ASSERT_TRUE(mgr.IndexOf(7)->Insert(new IndexedBox(6, 10, 10, 20, 20)));
        EXPECT_EQ(IndexedBox::Alive(), before + 2);
    }
    EXPECT_EQ(IndexedBox::Alive(), before);
}

}  // namespace
