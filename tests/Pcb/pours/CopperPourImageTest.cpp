// The fill image: tracing boundary records into nested islands, island removal by area, by
// inner position and by connection, and the island list's tolerance of stray records.
#include "Pcb/pours/CopperPourImage.h"

#include <gtest/gtest.h>

#include "Pcb/objects/PadVia.h"
#include "bench/benches/ObstacleBoard.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "cmn/database/Layer.h"
#include "tests/Pcb/pours/PourFixtures.h"

namespace {

using boardtest::Mil;
using pourtest::AddSquare;

// Hands made-up boundary records straight to the pour's image builder, so the expected islands
// follow from the squares alone. The pour is declared after the board and is therefore destroyed
// before it.
class CopperPourImageTest : public testing::Test {
protected:
    CopperPourImageTest() {
        pour.SetRectangle(AppPoint(0, 0), AppPoint(Mil(2000), Mil(2000)));
        pour.SetLayer(1);
        // Type 0 keeps islands of whatever size or place; a test that wants removal sets its own
        // type before it builds.
        pour.SetIslandRemovalType(0);
    }
    // Uses EXPECT because an ASSERT cannot be used in a function that returns a value. A pour left
    // without a fill gives an empty list, so the image is only read when there is one.
    std::vector<CopperPourIsland*> Build(const std::vector<BoundaryRecord>& records) {
        EXPECT_TRUE(pour.BuildImageFromBoundary(records));
        return pour.HasFill() ? pour.GetImage()->GetIslands() : std::vector<CopperPourIsland*>{};
    }

    boardtest::Board board;
    CopperPour pour;
};

TEST_F(CopperPourImageTest, NestedContoursAlternateBetweenIslandsAndCutouts) {
    std::vector<BoundaryRecord> two;
    AddSquare(two, 0, 0, Mil(1000), 0);
    AddSquare(two, Mil(100), Mil(100), Mil(800), 0);
    auto islands = Build(two);
    ASSERT_EQ(islands.size(), 1u);
    EXPECT_EQ(islands[0]->GetCutoutCount(), 1);
    EXPECT_FALSE(islands[0]->GetOutlinePolygon().IsClockwise());

    std::vector<BoundaryRecord> three = two;
    // This square spans 300 to 500 mil, inside the hole that spans 100 to 900 mil, so at the third
    // level of nesting it is copper again.
    AddSquare(three, Mil(300), Mil(300), Mil(200), 0);
    pour.ClearFill();
    islands = Build(three);
    ASSERT_EQ(islands.size(), 2u);
    // The counts are summed so that the check does not depend on the order of the two islands.
    const int32_t cutouts = islands[0]->GetCutoutCount() + islands[1]->GetCutoutCount();
    EXPECT_EQ(cutouts, 1);
    // Records before the first contour start belong to no contour and are skipped.
    std::vector<BoundaryRecord> stray(1);
    stray[0].x = Mil(5000);
    stray[0].direction = 1;
    stray.insert(stray.end(), two.begin(), two.end());
    pour.ClearFill();
    EXPECT_EQ(Build(stray).size(), 1u);
}

TEST_F(CopperPourImageTest, StretchesInsideObstaclesLeaveNoBoundary) {
    // An outline whose start lies inside one obstacle: its contour adds nothing.
    std::vector<BoundaryRecord> records;
    AddSquare(records, 0, 0, Mil(100), 1);
    // Passes both when the build returns false and when it succeeds with no islands; the short
    // circuit keeps the image from being read after a failed build.
    EXPECT_FALSE(pour.BuildImageFromBoundary(records) && pour.GetImage()->GetIslandCount() > 0);
}

TEST_F(CopperPourImageTest, IslandsUpToTheRemovalAreaAndInnerIslandsGo) {
    pour.SetIslandRemovalType(CopperPour::kRemoveSmall);
    // The limit is 10,000 square mils; the 101 mil square has 10,201, so the two squares test both
    // sides of it.
    pour.SetIslandRemovalArea(static_cast<double>(Mil(100)) * Mil(100));
    std::vector<BoundaryRecord> records;
    AddSquare(records, Mil(10), Mil(10), Mil(100), 0);   // exactly the area: removed
    AddSquare(records, Mil(300), Mil(10), Mil(101), 0);  // larger: kept
    auto islands = Build(records);
    ASSERT_EQ(islands.size(), 1u);
    // An island's bounds include half the pen width around its outline, while the outline
    // polygon's own bounds, checked further down, do not.
    EXPECT_EQ(islands[0]->GetBounds().left, Mil(300) - pour.GetLineWidth() / 2);

    pour.ClearFill();
    // The area limit is still set, yet the 100 mil square at the outline stays: this type goes by
    // position, not size.
    pour.SetIslandRemovalType(CopperPour::kRemoveInterior);
    records.clear();
    AddSquare(records, Mil(500), Mil(500), Mil(100), 0);  // does not reach the outline
    AddSquare(records, 0, 0, Mil(100), 0);                // reaches it
    islands = Build(records);
    ASSERT_EQ(islands.size(), 1u);
    EXPECT_EQ(islands[0]->GetOutlinePolygon().GetBounds().left, 0);
}

TEST_F(CopperPourImageTest, IslandTiedOnlyByADirectPadIsConnected) {
    PadViaStyle* style =
        obstacleboard::MakeRoundStyle(board.design, ObjKind::kPadStyle, "P60", Mil(60), 0);
    pour.SetNetIndex(1);
    pour.SetIslandRemovalType(CopperPour::kRemoveUnconnected);
    std::vector<BoundaryRecord> records;
    AddSquare(records, 0, 0, Mil(300), 0);           // a pad of net 1 on layer 0
    AddSquare(records, Mil(500), 0, Mil(300), 0);    // a trace of net 1 on layer 1
    AddSquare(records, Mil(1000), 0, Mil(300), 0);   // nothing
    // Built before any net 1 copper is on the board; the pad and trace come afterwards and removal
    // is then called directly.
    Build(records);
    PadVia* pad = board.Place(ObjKind::kPad, style, AppPoint(Mil(150), Mil(150)));
    pad->SetNetIndex(1);
    Line* trace = Line::LineFromPoints(AppPoint(Mil(600), Mil(150)), AppPoint(Mil(700), Mil(150)),
                                       Mil(10), Line::kPenContinuous);
    trace->SetLayer(1);
    trace->SetNetIndex(1);
    trace->UpdateBounds();
    ASSERT_TRUE(board.Layers().GetLayer(1)->GetLocator()->Insert(trace));
    pour.GetImage()->RemoveUnconnectedIslands();
    const auto islands = pour.GetImage()->GetIslands();
    ASSERT_EQ(islands.size(), 2u);
    for (const CopperPourIsland* island : islands) {
        EXPECT_LT(island->GetOutlinePolygon().GetBounds().left, Mil(1000));
    }
    // With every island unconnected, all stay.
    pour.ClearFill();
    std::vector<BoundaryRecord> far;
    AddSquare(far, Mil(1000), Mil(1000), Mil(300), 0);
    // The pad and trace are still on the board, but both lie below and left of these squares.
    AddSquare(far, Mil(1500), Mil(1500), Mil(300), 0);
    Build(far);
    pour.GetImage()->RemoveUnconnectedIslands();
    EXPECT_EQ(pour.GetImage()->GetIslandCount(), 2);
}

}  // namespace
