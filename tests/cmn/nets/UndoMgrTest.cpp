// Undo groups: the ten-group limit, empty batches, cancelled batches and the object records.
#include <gtest/gtest.h>

#include <set>

#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/nets/UndoMgr.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"

namespace {

using test::BoxObj;

// Objects "on the design" are the ones in the set.
class BoardLike : public NetMgr {
public:
    bool TakeOutForUndo(DrawObj* obj) override { return onBoard.erase(obj) == 1; }
    bool PutBackForUndo(DrawObj* obj) override { return onBoard.insert(obj).second; }
    std::set<DrawObj*> onBoard;
};

TEST(UndoMgr, AnEleventhBatchDropsTheOldestGroup) {
    BoardLike mgr;
    std::vector<BoxObj*> objects;
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(mgr.BeginBatch());
        auto* obj = new BoxObj({i, i});
        mgr.onBoard.insert(obj);
        ASSERT_TRUE(mgr.RecordObjectUndo(0, obj));
        ASSERT_TRUE(mgr.EndBatch(false));
    }
    UndoMgr& undo = mgr.GetUndoMgr();
    EXPECT_EQ(undo.GetGroupCount(), 10);
    EXPECT_EQ(undo.GetCurrent(), 9);
    EXPECT_EQ(undo.GetGroup(0).batchKey, 2);
    // Undo takes the last object out; the redo side goes at the next batch, deleting it.
    undo.Undo();
    EXPECT_EQ(mgr.onBoard.size(), 10u);
    EXPECT_TRUE(undo.CanRedo());
    mgr.BeginBatch();
    mgr.EndBatch(false);
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.GetGroupCount(), 9);
    // Clearing forgets the done additions: the objects stay the design's.
    undo.Clear();
    for (DrawObj* obj : mgr.onBoard) {
        delete obj;
    }
}

TEST(UndoMgr, AnEmptyBatchLeavesNoGroup) {
    NetMgr mgr;
    mgr.BeginBatch();
    EXPECT_TRUE(mgr.GetUndoMgr().IsGroupOpen());
    mgr.EndBatch(false);
    EXPECT_EQ(mgr.GetUndoMgr().GetGroupCount(), 0);
    EXPECT_FALSE(mgr.GetUndoMgr().CanUndo());
    // Outside a batch nothing is recorded and the recording answers success.
    BoxObj obj;
    EXPECT_TRUE(mgr.RecordObjectUndo(0, &obj));
    EXPECT_EQ(mgr.GetUndoMgr().GetGroupCount(), 0);
}

TEST(UndoMgr, ACancelledBatchRestoresEverything) {
    BoardLike mgr;
    auto* kept = new BoxObj({1, 1});
    mgr.onBoard.insert(kept);
    auto* added = new BoxObj({2, 2});
    auto net = std::make_unique<Net>(static_cast<int16_t>(mgr.FindFreeIndex()));
    net->SetName("N1");
    Net* raw = net.get();

    mgr.BeginBatch();
    mgr.onBoard.insert(added);
    mgr.RecordObjectUndo(0, added);
    mgr.onBoard.erase(kept);
    mgr.RecordObjectUndo(1, kept);
    ASSERT_TRUE(mgr.Add(net.release()));
    mgr.RecordNetUndo(0, raw);
    ASSERT_TRUE(mgr.EndBatch(true));

    EXPECT_EQ(mgr.onBoard, std::set<DrawObj*>{kept});
    EXPECT_EQ(mgr.FindByName("N1"), nullptr);
    EXPECT_FALSE(mgr.GetUndoMgr().CanUndo());
    EXPECT_FALSE(mgr.GetUndoMgr().CanRedo());
    EXPECT_EQ(mgr.GetUndoMgr().GetGroupCount(), 0);
    delete kept;
}

// A group whose history is cleared at its end keeps only the records that own something: the
// deleted object is still freed by the group (a leak or a double delete shows under the
// sanitizers), the added one stays the design's.
TEST(UndoMgr, AGroupThatKeepsNoAdditionsStillOwnsWhatItDeleted) {
    BoardLike mgr;
    UndoMgr& undo = mgr.GetUndoMgr();
    ASSERT_TRUE(mgr.BeginBatch());
    undo.SetKeepingAdditions(false);
    BoxObj added({1, 1});
    auto* deleted = new BoxObj({2, 2});
    EXPECT_TRUE(mgr.RecordObjectUndo(0, &added));
    EXPECT_TRUE(mgr.RecordNodeUndo(0, &added, 1));
    EXPECT_TRUE(mgr.RecordObjectUndo(1, deleted));
    undo.SetKeepingAdditions(true);
    ASSERT_TRUE(mgr.EndBatch(false));
    ASSERT_EQ(undo.GetGroupCount(), 1);
    ASSERT_EQ(undo.GetGroup(0).records.size(), 1u);
    EXPECT_EQ(undo.GetGroup(0).records[0]->DeletedObject(), deleted);
    undo.Clear();
    EXPECT_EQ(undo.GetGroupCount(), 0);
}

// A route of more steps than the history keeps: one batch adding an object per step, after an
// empty first batch whose group is dropped at once.
struct HeldRoute {
    explicit HeldRoute(BoardLike& mgr, int32_t steps) : mgr(mgr) {
        mgr.BeginBatch();
        mgr.EndBatch(false);
        mark = mgr.GetBatchGeneration();
        mgr.GetUndoMgr().HoldGroupsFrom(mark);
        for (int32_t i = 0; i < steps; ++i) {
            mgr.BeginBatch();
            auto* obj = new BoxObj({i, i});
            mgr.onBoard.insert(obj);
            mgr.RecordObjectUndo(0, obj);
            mgr.EndBatch(false);
        }
    }
    BoardLike& mgr;
    int32_t mark = 0;
};

TEST(UndoMgr, AHeldRouteOfTwelveStepsKeepsEveryGroupAndUndoesFromItsDroppedMark) {
    BoardLike mgr;
    // Groups before the route still go when the history is full.
    for (int32_t i = 0; i < 3; ++i) {
        mgr.BeginBatch();
        auto* obj = new BoxObj({100 + i, 0});
        mgr.onBoard.insert(obj);
        mgr.RecordObjectUndo(0, obj);
        mgr.EndBatch(false);
    }
    const size_t before = mgr.onBoard.size();
    HeldRoute route(mgr, 12);
    UndoMgr& undo = mgr.GetUndoMgr();
    EXPECT_EQ(undo.GetGroupCount(), 12);
    EXPECT_EQ(undo.FindGroup(route.mark), -1);
    ASSERT_EQ(undo.FindGroupFrom(route.mark), 0);
    EXPECT_TRUE(undo.UndoTo(route.mark));
    EXPECT_EQ(mgr.onBoard.size(), before);  // the older groups were forgotten, not undone
    EXPECT_EQ(undo.GetCurrent(), -1);
    undo.ReleaseHeldGroups();
    undo.Clear();
    for (DrawObj* obj : mgr.onBoard) {
        delete obj;
    }
}

TEST(UndoMgr, MergingAHeldRouteFromItsDroppedMarkLeavesOneGroupThatUndoesIt) {
    BoardLike mgr;
    HeldRoute route(mgr, 11);
    UndoMgr& undo = mgr.GetUndoMgr();
    undo.MergeGroupsFrom(route.mark);
    undo.ReleaseHeldGroups();
    ASSERT_EQ(undo.GetGroupCount(), 1);
    EXPECT_EQ(undo.GetGroup(0).records.size(), 11u);
    for (const auto& record : undo.GetGroup(0).records) {
        EXPECT_EQ(record->AddedObject()->addedInBatch, route.mark);
    }
    undo.Undo();
    EXPECT_TRUE(mgr.onBoard.empty());
    // Released, the history keeps its limit again: ten batches on, the route's group is gone.
    mgr.BeginBatch();
    mgr.EndBatch(false);
    EXPECT_FALSE(undo.CanRedo());
    for (int32_t i = 0; i < 11; ++i) {
        mgr.BeginBatch();
        auto* obj = new BoxObj({i, 0});
        mgr.onBoard.insert(obj);
        mgr.RecordObjectUndo(0, obj);
        mgr.EndBatch(false);
    }
    EXPECT_EQ(undo.GetGroupCount(), 10);
    undo.Clear();
    for (DrawObj* obj : mgr.onBoard) {
        delete obj;
    }
}

}  // namespace
