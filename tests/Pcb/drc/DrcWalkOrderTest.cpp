// The walk order of a few filed objects, against the walk of the whole index itself, and the
// online connectivity check that takes its changed objects in that order.
#include "Pcb/drc/DrcWalkOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/DrcChangedObjects.h"
#include "Pcb/drc/DrcConnectivity.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/docobjects/InfoPt.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"
#include "tests/bench/GeneratedBoards.h"

namespace {

std::vector<DrawObj*> WalkAll(Locator& index) {
    std::vector<DrawObj*> all;
    LocIter walk(&index);
    for (DrawObj* obj = walk.StartAll(); obj != nullptr; obj = walk.Next()) {
        all.push_back(obj);
    }
    return all;
}

// The walk's order of the chosen objects.
std::vector<DrawObj*> WalkOrderOf(const std::vector<DrawObj*>& walk,
                                  const std::vector<DrawObj*>& chosen) {
    const std::unordered_set<DrawObj*> wanted(chosen.begin(), chosen.end());
    std::vector<DrawObj*> out;
    std::copy_if(walk.begin(), walk.end(), std::back_inserter(out),
                 [&](DrawObj* obj) { return wanted.count(obj) != 0; });
    return out;
}

// Every layer of two generated boards, the routed one with a few connection lines left and the
// unrouted one with its connections in the side list: any choice of filed objects, handed over
// in any order, comes back in the order of the whole walk.
TEST(DrcWalkOrder, AnyChoiceOfFiledObjectsComesBackInTheWalksOrder) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    for (const bool finished : {true, false}) {
        boardgen::Options options;
        options.objects = 3000;
        options.finished = finished;
        options.outline = true;
        options.faults = finished;
        auto board = test::MakeGeneratedBoard(options);
        ASSERT_NE(board, nullptr);
        std::mt19937 random(7);
        int32_t sideListObjects = 0;
        for (Layer* layer : board->Design().layerMgr->GetLayers()) {
            Locator* index = layer->GetLocator();
            if (index == nullptr) {
                continue;
            }
            sideListObjects += static_cast<int32_t>(index->GetSideList().size());
            const std::vector<DrawObj*> walk = WalkAll(*index);
            for (const size_t size : {size_t{1}, size_t{2}, size_t{100}, walk.size()}) {
                std::vector<DrawObj*> chosen = walk;
                std::shuffle(chosen.begin(), chosen.end(), random);
                chosen.resize(std::min(size, chosen.size()));
                std::vector<DrawObj*> ordered;
                ASSERT_TRUE(FiledInWalkOrder(*index, chosen, &ordered))
                    << "layer " << layer->GetNumber() << ", " << size << " objects";
                EXPECT_EQ(ordered, WalkOrderOf(walk, chosen))
                    << "layer " << layer->GetNumber() << ", " << size << " objects";
            }
        }
        if (!finished) {
            EXPECT_GT(sideListObjects, 0);
        }
    }
}

class DrcWalkOrderOnline : public builtboard::BuiltBoard {
protected:
    DrcWalkOrderOnline() {
        DrcMgr::InitChecks();
        EXPECT_TRUE(design.CreateDrcMgr());
    }
    DrcMgr& Mgr() { return *design.drcMgr; }
    Locator& Top() { return *Layers().GetLayer(PcbLayerMgr::kTop)->GetLocator(); }

    Line* Trace(double x1, double y1, double x2, double y2, int32_t net = 0) {
        return AddLine(PcbLayerMgr::kTop, builtboard::P(x1, y1), builtboard::P(x2, y2),
                       builtboard::Mil(10), net);
    }

    // The island numbers an online run of connectivity gives the changed unnetted traces.
    std::vector<int32_t> IslandsOf(const std::vector<Line*>& changedInOrder) {
        DrcChangedObjects changed;
        for (Line* line : changedInOrder) {
            changed.Add(line);
        }
        Mgr().Reset();
        Mgr().BeginOnline(changed);
        DrcConnectivity check(Mgr(), design, true, nullptr);
        check.Run();
        std::vector<int32_t> islands;
        for (Line* line : changedInOrder) {
            islands.push_back(check.RecordedConnection(line));
        }
        Mgr().EndOnline();
        return islands;
    }
};

// Islands are numbered as the walk meets their first object, whatever order the batch changed
// them in.
TEST_F(DrcWalkOrderOnline, IslandsAreNumberedInTheWalksOrderNotTheBatchsOrder) {
    // Unchanged copper elsewhere, so that the changed traces are a few of the layer's objects.
    for (int32_t i = 0; i < 40; ++i) {
        Trace(100 + 200 * i, 8000, 200 + 200 * i, 8000);
    }
    Line* right = Trace(5000, 100, 5200, 100);
    Line* left = Trace(100, 100, 300, 100);
    Line* middle = Trace(2500, 100, 2700, 100);
    const std::vector<DrawObj*> walk = WalkOrderOf(WalkAll(Top()), {right, left, middle});
    const std::vector<Line*> batch = {middle, right, left};
    const std::vector<int32_t> islands = IslandsOf(batch);
    std::vector<int32_t> firstIsland(3);
    for (size_t i = 0; i < batch.size(); ++i) {
        const auto rank = std::find(walk.begin(), walk.end(), batch[i]) - walk.begin();
        firstIsland[i] = islands[i] - static_cast<int32_t>(rank);
    }
    // One base number for all three: the n-th met gets base + n.
    EXPECT_EQ(firstIsland[0], firstIsland[1]);
    EXPECT_EQ(firstIsland[1], firstIsland[2]);
    EXPECT_GT(firstIsland[0], 0);
}

// A filed object whose bounds moved without filing it again is out of its cell: its place in
// the walk cannot be had from its bounds, so the caller walks the index.
TEST_F(DrcWalkOrderOnline, AnObjectOutOfItsCellIsRefused) {
    Line* moved = Trace(100, 100, 300, 100);
    Line* other = Trace(3000, 3000, 3200, 3000);
    const AppRect filed = moved->GetBounds();
    AppRect away = filed;
    away.left += builtboard::Mil(2000);
    away.right += builtboard::Mil(2000);
    moved->SetBounds(away);
    std::vector<DrawObj*> ordered;
    EXPECT_FALSE(FiledInWalkOrder(Top(), {other, moved}, &ordered));
    moved->SetBounds(filed);
    EXPECT_TRUE(FiledInWalkOrder(Top(), {other, moved}, &ordered));
    EXPECT_EQ(ordered, WalkOrderOf(WalkAll(Top()), {moved, other}));
}

// An object that no index holds is never in its order.
TEST(DrcWalkOrder, AnUnfiledObjectIsRefused) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    auto board = test::MakeGeneratedBoard(200);
    ASSERT_NE(board, nullptr);
    Locator& index = *board->Design().layerMgr->GetLayer(PcbLayerMgr::kTop)->GetLocator();
    const std::unique_ptr<Line> loose(Line::LineFromPoints(
        builtboard::P(100, 100), builtboard::P(200, 100), builtboard::Mil(10), Line::kPenContinuous));
    loose->SetLayer(PcbLayerMgr::kTop);
    std::vector<DrawObj*> ordered;
    EXPECT_FALSE(FiledInWalkOrder(index, {loose.get()}, &ordered));
    EXPECT_FALSE(FiledInWalkOrder(index, {nullptr}, &ordered));
    EXPECT_TRUE(FiledInWalkOrder(index, {}, &ordered));
    EXPECT_TRUE(ordered.empty());
}

}  // namespace
