// Board edits while a pour keeps its fill: which objects the pour tracks, the refill of the
// islands they reach (a plow per island), cutouts dropped with their obstacle, the full repour
// of a reshaped pour, and the net manager's batches that drive it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/pours/CopperPlow.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "Pcb/pours/PourBoardHooks.h"
#include "bench/benches/ObstacleBoard.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "tests/Pcb/nets/NetFixture.h"
#include "tests/Pcb/pours/PourFixtures.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;

// A pour of net 1 on the top layer, cut in two by a wall of net 2 at x = wall.
class RefillTest : public testing::Test {
protected:
    RefillTest() {
        // Room for boards below and left of the origin.
        board.Layers().SetWorkspace(
            AppRect(AppRect::kCorners, -Mil(30000), -Mil(30000), Mil(30000), Mil(30000)));
        via = obstacleboard::MakeRoundStyle(board.design, ObjKind::kViaStyle, "V30", Mil(30), Mil(12));
    }

    void Pour(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t wall) {
        pour.SetRectangle(AppPoint(Mil(x0), Mil(y0)), AppPoint(Mil(x1), Mil(y1)));
        pour.SetLayer(1);
        pour.SetNetIndex(1);
        pour.SetBackoffFromRules(0);
        pour.SetBackoff(Mil(10));
        pour.SetIslandRemovalType(0);
        pour.UpdateBounds();
        Line* line = Line::LineFromPoints(AppPoint(Mil(wall), Mil(y0 - 100)),
                                          AppPoint(Mil(wall), Mil(y1 + 100)), Mil(10),
                                          Line::kPenContinuous);
        line->SetLayer(1);
        line->SetNetIndex(2);
        line->UpdateBounds();
        ASSERT_TRUE(Top()->Insert(line));
        ASSERT_TRUE(pour.ComputeFill(&board.Layers(), false, false, nullptr));
        ASSERT_EQ(pour.GetImage()->GetIslandCount(), 2);
    }

    Locator* Top() { return board.Layers().GetLayer(1)->GetLocator(); }
    Locator* Multi() { return board.Layers().GetLayer(0)->GetLocator(); }

    PadVia* AddVia(int32_t xMil, int32_t yMil, int32_t net) {
        auto* made = new PadVia(ObjKind::kVia, static_cast<uint16_t>(via->GetIndex()));
        made->location = AppPoint(Mil(xMil), Mil(yMil));
        made->SetNetIndex(net);
        made->UpdateBounds();
        EXPECT_TRUE(Multi()->Insert(made));
        return made;
    }

    CopperPourIsland* IslandRightOf(int32_t xMil) {
        for (CopperPourIsland* island : pour.GetImage()->GetIslands()) {
            if (island->GetOutlinePolygon().GetBounds().left > Mil(xMil)) {
                return island;
            }
        }
        return nullptr;
    }

    CopperPourIsland* IslandLeftOf(int32_t xMil) {
        for (CopperPourIsland* island : pour.GetImage()->GetIslands()) {
            if (island->GetOutlinePolygon().GetBounds().right < Mil(xMil)) {
                return island;
            }
        }
        return nullptr;
    }

    bool HoldsIsland(const CopperPourIsland* island) {
        const auto islands = pour.GetImage()->GetIslands();
        return std::find(islands.begin(), islands.end(), island) != islands.end();
    }

    boardtest::Board board;
    test::ScriptedMessageBoxes boxes;
    PadViaStyle* via = nullptr;
    CopperPour pour;
};

// On a board left of and below the origin, a new via in the left island re-pours that island
// only: the box of what was added must not reach up to the origin over the right island.
TEST_F(RefillTest, ANewObstacleRepoursOnlyTheIslandsItReaches) {
    Pour(-3000, -3000, -1000, -1000, -2000);
    CopperPourIsland* left = IslandLeftOf(-2000);
    CopperPourIsland* right = IslandRightOf(-2000);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ASSERT_EQ(left->GetCutoutCount(), 0);

    ASSERT_TRUE(pour.BeginIncrementalUpdate());
    ASSERT_TRUE(pour.OnObjectAdded(AddVia(-2600, -2500, 3)));
    EXPECT_EQ(pour.GetUpdateState(), CopperPour::kChangesPending);
    ASSERT_TRUE(pour.EndIncrementalUpdate());

    EXPECT_TRUE(HoldsIsland(right));
    EXPECT_FALSE(HoldsIsland(left));
    CopperPourIsland* refilled = IslandLeftOf(-2000);
    ASSERT_NE(refilled, nullptr);
    EXPECT_EQ(refilled->GetCutoutCount(), 1);
    EXPECT_EQ(pour.GetImage()->GetIslandCount(), 2);
    EXPECT_EQ(pour.GetUpdateState(), 0);
    EXPECT_FALSE(pour.IsTrackingChanges());
}

TEST_F(RefillTest, RemovingTheObstacleUnderACutoutDropsTheCutout) {
    PadVia* hole = AddVia(500, 500, 3);
    Pour(0, 0, 1000, 1000, 800);
    CopperPourIsland* left = IslandLeftOf(800);
    ASSERT_EQ(left->GetCutoutCount(), 1);

    ASSERT_TRUE(pour.BeginIncrementalUpdate());
    ASSERT_TRUE(Multi()->Remove(hole));
    ASSERT_TRUE(pour.OnObjectRemoved(hole));
    ASSERT_TRUE(pour.EndIncrementalUpdate());
    delete hole;

    // Nothing was added: the island stays itself, without its hole.
    EXPECT_TRUE(HoldsIsland(left));
    EXPECT_EQ(left->GetCutoutCount(), 0);
}

TEST_F(RefillTest, ACutoutWhoseObstacleStaysIsKept) {
    AddVia(500, 500, 3);
    PadVia* other = AddVia(200, 200, 4);
    Pour(0, 0, 1000, 1000, 800);
    CopperPourIsland* left = IslandLeftOf(800);
    ASSERT_EQ(left->GetCutoutCount(), 2);

    // Every cutout of an island that the removed via reaches is looked at: the one whose via
    // is still there stays.
    ASSERT_TRUE(pour.BeginIncrementalUpdate());
    ASSERT_TRUE(Multi()->Remove(other));
    ASSERT_TRUE(pour.OnObjectRemoved(other));
    ASSERT_TRUE(pour.EndIncrementalUpdate());
    delete other;
    EXPECT_EQ(left->GetCutoutCount(), 1);
    EXPECT_TRUE(left->GetCutout(0)->GetOutlinePolygon().IsInside(AppPoint(Mil(500), Mil(500))));
}

TEST_F(RefillTest, OnlyObjectsThatReachThePourOnItsLayerAreTracked) {
    Pour(0, 0, 1000, 1000, 800);
    struct Case {
        const char* what;
        DrawObj* object;
        bool tracked;
    };
    Line* bottom = Line::LineFromPoints(AppPoint(Mil(100), Mil(100)), AppPoint(Mil(300), Mil(100)),
                                        Mil(10), Line::kPenContinuous);
    bottom->SetLayer(2);
    bottom->SetNetIndex(3);
    bottom->UpdateBounds();
    Line* top = Line::LineFromPoints(AppPoint(Mil(100), Mil(300)), AppPoint(Mil(300), Mil(300)),
                                     Mil(10), Line::kPenContinuous);
    top->SetLayer(1);
    top->SetNetIndex(3);
    top->UpdateBounds();
    const Case cases[] = {
        {"a trace on another copper layer", bottom, false},
        {"a via outside the pour", AddVia(3000, 3000, 3), false},
        {"the pour itself", &pour, false},
        {"a via inside the pour", AddVia(300, 600, 3), true},
        {"a trace on the pour's layer", top, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(pour.BeginIncrementalUpdate());
        ASSERT_TRUE(pour.OnObjectAdded(c.object));
        EXPECT_EQ(pour.GetImage()->HasChanges(), c.tracked) << c.what;
        pour.CancelIncrementalUpdate();
        EXPECT_FALSE(pour.GetImage()->HasChanges()) << c.what;
    }
    delete bottom;
    delete top;
}

TEST_F(RefillTest, APourWithoutFillIgnoresABatchAndAReshapedPourIsPouredAgain) {
    CopperPour empty;
    empty.SetRectangle(AppPoint(0, 0), AppPoint(Mil(1000), Mil(1000)));
    empty.SetLayer(1);
    ASSERT_TRUE(empty.BeginIncrementalUpdate());
    ASSERT_TRUE(empty.OnObjectAdded(AddVia(500, 500, 3)));
    EXPECT_EQ(empty.GetUpdateState(), 0);
    EXPECT_FALSE(empty.IsTrackingChanges());

    Pour(0, 0, 1000, 1000, 800);
    ASSERT_TRUE(pour.BeginIncrementalUpdate());
    ASSERT_TRUE(pour.OnObjectAdded(AddVia(300, 300, 3)));
    // The outline moved during the batch: a full repour, not a refill.
    pour.SetRectangle(AppPoint(0, 0), AppPoint(Mil(700), Mil(1000)));
    pour.SetFillState(CopperPour::kRepourPending);
    EXPECT_EQ(pour.GetUpdateState(), CopperPour::kRepourPending);
    ASSERT_TRUE(pour.EndIncrementalUpdate());
    ASSERT_TRUE(pour.HasFill());
    // The wall at 800 mil no longer reaches the outline: one island with both vias' holes.
    EXPECT_EQ(pour.GetImage()->GetIslandCount(), 1);
    EXPECT_EQ(pour.GetImage()->GetIslands()[0]->GetCutoutCount(), 2);
    EXPECT_EQ(pour.GetFillState(), 0);
}

TEST_F(RefillTest, APlowTakesThePoursSettingsAndTheIslandsOutline) {
    Pour(0, 0, 1000, 1000, 800);
    pour.SetPadThermals(2, Mil(12), 2);
    pour.SetViaThermals(1, Mil(8), 3);
    std::unique_ptr<CopperPlow> plow = pour.CreatePlow();
    EXPECT_EQ(plow->GetThermalSpokes(), 2);
    EXPECT_EQ(plow->GetThermalType(), 2);
    EXPECT_EQ(plow->GetViaThermalSpokes(), 3);
    EXPECT_EQ(plow->GetViaThermalWidth(), Mil(8));
    EXPECT_EQ(plow->GetNetIndex(), 1);
    EXPECT_EQ(plow->GetLayer(), 1);
    EXPECT_FALSE(plow->HasFill());
    CopperPourIsland* left = IslandLeftOf(800);
    ASSERT_TRUE(plow->SetOutlineFromIsland(left));
    EXPECT_TRUE(plow->GetPolygonRef().IsEqual(left->GetOutlinePolygon()));
}

// The net manager's batches reach the pours it holds once the pours' seam is installed.
class PourBatchTest : public nettest::NetBoard {
protected:
    PourBatchTest() : previous(SetBoardPourHooks(&hooks)) {
        design.autoPourUpdate = true;
        via = obstacleboard::MakeRoundStyle(design, ObjKind::kViaStyle, "V30B", Mil(30), Mil(12));
    }
    ~PourBatchTest() override { SetBoardPourHooks(previous); }

    CopperPour* NewPour(int16_t layer) {
        auto* made = new CopperPour(CopperPour::kSolid);
        made->SetRectangle(At(0), At(Mil(1000), Mil(1000)));
        made->SetLayer(layer);
        made->SetIslandRemovalType(0);
        made->UpdateBounds();
        return made;
    }

    PourBoardHooks hooks;
    BoardPourHooks* previous;
    PadViaStyle* via = nullptr;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(PourBatchTest, APourOnANonSignalLayerKeepsItsBackoffButNotTheRules) {
    CopperPour* pour = NewPour(4);
    pour->SetBackoff(Mil(20));
    pour->SetBackoffFromRules(1);
    ASSERT_TRUE(Mgr().AddObject(pour));
    EXPECT_EQ(pour->GetBackoffFromRules(), 0);
    EXPECT_EQ(pour->GetBackoff(), Mil(20));
    EXPECT_EQ(Mgr().GetPours().size(), 1u);
    ASSERT_TRUE(Mgr().RemoveObject(pour));
    EXPECT_TRUE(Mgr().GetPours().empty());
    delete pour;
}

TEST_F(PourBatchTest, AViaPlacedInABatchCutsTheFillOfThePourAtItsEnd) {
    CopperPour* pour = NewPour(1);
    pour->SetBackoffFromRules(0);
    ASSERT_TRUE(Mgr().AddObject(pour));
    ASSERT_TRUE(pour->Repour(false, false));
    ASSERT_EQ(pour->GetImage()->GetIslands()[0]->GetCutoutCount(), 0);

    ASSERT_TRUE(Mgr().BeginBatch());
    auto* placed = new PadVia(ObjKind::kVia, static_cast<uint16_t>(via->GetIndex()),
                              At(Mil(500), Mil(500)), 1);
    ASSERT_TRUE(Mgr().PlaceObject(placed, 1, 1));
    Mgr().RefreshCopperPours();
    Mgr().EndBatch(false);

    // The undo group keeps the pour as it was; the board holds its refilled copy.
    ASSERT_EQ(Mgr().GetPours().size(), 1u);
    const auto* now = static_cast<const CopperPour*>(Mgr().GetPours()[0]);
    ASSERT_TRUE(now->HasFill());
    ASSERT_EQ(now->GetImage()->GetIslandCount(), 1);
    EXPECT_EQ(now->GetImage()->GetIslands()[0]->GetCutoutCount(), 1);
}

// A pour whose outline runs along the workspace's edge is poured again at the end of a batch:
// its copper stays inside the workspace, and the pour on the board, found where it lies.
TEST_F(PourBatchTest, APourAlongTheWorkspaceEdgeIsPouredAgainWithinIt) {
    const AppRect& workspace = design.GetPcbLayerMgr()->GetWorkspace();
    CopperPour* pour = NewPour(1);
    pour->SetRectangle(AppPoint(workspace.left, workspace.bottom),
                       AppPoint(workspace.left + Mil(1000), workspace.bottom + Mil(1000)));
    pour->UpdateBounds();
    pour->SetBackoffFromRules(0);
    pour->SetLineWidth(Mil(25));
    ASSERT_TRUE(Mgr().AddObject(pour));
    ASSERT_TRUE(Mgr().BeginBatch());
    pour->SetFillState(CopperPour::kRepourPending);
    Mgr().RefreshCopperPours();
    Mgr().EndBatch(false);

    ASSERT_EQ(Mgr().GetPours().size(), 1u);
    const auto* now = static_cast<const CopperPour*>(Mgr().GetPours()[0]);
    ASSERT_TRUE(now->HasFill());
    const AppRect& bounds = now->GetBounds();
    EXPECT_GE(bounds.left, workspace.left);
    EXPECT_GE(bounds.bottom, workspace.bottom);
    // Where the edge holds it back the copper stops half its width inside; elsewhere it
    // reaches the outline as before.
    EXPECT_EQ(now->GetImage()->GetIslands()[0]->GetBounds().right,
              workspace.left + Mil(1000) + Mil(25) / 2);
    std::vector<DrawObj*> found;
    LocIter walk(design.GetPcbLayerMgr()->GetLayer(1)->GetLocator());
    for (DrawObj* obj = walk.StartAtPoint(AppPoint(workspace.left + Mil(500),
                                                   workspace.bottom + Mil(500)));
         obj != nullptr;
         obj = walk.Next()) {
        found.push_back(obj);
    }
    EXPECT_NE(std::find(found.begin(), found.end(), now), found.end());
}

// A pour of a net meets the net's copper through the islands of its fill: without a fill it
// touches nothing (as pours read from other tools' boards come, their outline and net alone).
TEST_F(PourBatchTest, APourOfANetTouchesTheNetsCopperThroughItsFillAlone) {
    PcbNet& gnd = AddNet("GND");
    CopperPour* pour = NewPour(1);
    pour->SetBackoffFromRules(0);
    pour->SetNetIndex(gnd.GetIndex());
    ASSERT_TRUE(Mgr().AddObject(pour));
    Line* inside = AddTrace(gnd, At(Mil(400), Mil(500)), At(Mil(600), Mil(500)));
    Line* outside = AddTrace(gnd, At(Mil(1500), Mil(500)), At(Mil(1600), Mil(500)));
    EXPECT_FALSE(PcbNet::ObjectsTouch(pour, inside));
    EXPECT_FALSE(PcbNet::HasConnectionPointAt(pour, At(Mil(500), Mil(500)), 1));

    ASSERT_TRUE(pour->Repour(false, false));
    ASSERT_TRUE(pour->HasFill());
    CopperPourIsland* island = pour->GetImage()->GetIslands()[0];
    EXPECT_TRUE(PcbNet::ObjectsTouch(pour, inside));
    EXPECT_TRUE(PcbNet::ObjectsTouch(inside, pour));
    EXPECT_TRUE(PcbNet::ObjectsTouch(island, inside));
    EXPECT_FALSE(PcbNet::ObjectsTouch(pour, outside));
    EXPECT_FALSE(PcbNet::ObjectsTouch(outside, island));
    EXPECT_TRUE(PcbNet::HasConnectionPointAt(pour, At(Mil(100), Mil(100)), 1));
    EXPECT_FALSE(PcbNet::HasConnectionPointAt(pour, At(Mil(100), Mil(100)), 2));
    EXPECT_FALSE(PcbNet::HasConnectionPointAt(island, At(Mil(1500), Mil(500)), 1));
}

}  // namespace
