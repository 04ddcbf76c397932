// The board's engineering-change manager: what it refuses before touching the board, net
// changes through the board net manager, and the rows in which added components go.
#include "Pcb/eco/PcbEcMgr.h"

#include <gtest/gtest.h>

#include "tests/Pcb/nets/NetFixture.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;

class PcbEcMgrTest : public nettest::NetBoard {
protected:
    PcbEcoMgr eco{&design};
    test::ScriptedMessageBoxes boxes;
};

TEST_F(PcbEcMgrTest, IsTheBoardsManagerAndRefusesWhatOnlySchematicsDo) {
    EXPECT_TRUE(eco.IsBoardManager());
    EXPECT_FALSE(eco.GetLibraryLoadFlag());
    eco.SetLibraryLoadFlag(true);
    EXPECT_TRUE(eco.GetLibraryLoadFlag());
    EXPECT_FALSE(eco.ApplyGateSwap());
    EXPECT_FALSE(eco.ApplyPinSwap());
    EXPECT_FALSE(eco.ApplyPartAttrAdd());
    EXPECT_FALSE(eco.ApplyPartAttrModify());
    EXPECT_FALSE(eco.ApplyPartAttrDelete());
}

TEST_F(PcbEcMgrTest, AValueOfEightyOneCharactersIsRefusedBeforeTheLibraryIsAsked) {
    EXPECT_FALSE(eco.ApplyCompAdd("RES", "R1", std::string(81, 'v').c_str()));
    EXPECT_EQ(boxes.Count(), 0u);
    // Eighty characters get as far as the library, which this board has none of.
    EXPECT_FALSE(eco.ApplyCompAdd("RES", "R1", std::string(80, 'v').c_str()));
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(PcbEcMgrTest, NetsAreAddedRenamedAndDeleted) {
    EXPECT_TRUE(eco.ApplyNetAdd("N1"));
    EXPECT_FALSE(eco.ApplyNetAdd("N1"));
    nettest::NetBoard::AddNet("TAKEN");
    EXPECT_FALSE(eco.ApplyNetRename("N1", "TAKEN"));
    EXPECT_FALSE(eco.ApplyNetRename("NONE", "N3"));
    EXPECT_TRUE(eco.ApplyNetRename("N1", "N2"));
    EXPECT_EQ(Mgr().FindNet("N1"), nullptr);
    EXPECT_TRUE(eco.ApplyNetDelete("MISSING"));
    EXPECT_TRUE(eco.ApplyNetDelete("N2"));
    EXPECT_EQ(Mgr().FindNet("N2"), nullptr);
    PcbNet& held = nettest::NetBoard::AddNet("HELD");
    AddPad(held, At(0));
    EXPECT_FALSE(eco.ApplyNetDelete("HELD"));
    EXPECT_NE(Mgr().FindNet("HELD"), nullptr);
}

AppRect Square(int32_t size) {
    return AppRect(AppRect::kCorners, -size / 2, -size / 2, size / 2, size / 2);
}

void SnapTo100(AppPoint& p) {
    p.x = (p.x + 50) / 100 * 100;
    p.y = (p.y + 50) / 100 * 100;
}

TEST(EcoPlacementTest, EachComponentGoesOneRowAboveTheHighestSoFarStrictlyInside) {
    EcoPlacement rows;
    const AppRect area(AppRect::kCorners, 0, 0, 10000, 10000);
    AppPoint first;
    ASSERT_TRUE(rows.Place(Square(1010), area, 100, SnapTo100, first));
    EXPECT_EQ(first.x % 100, 0);
    EXPECT_GT(first.x - 505, 0);  // the left edge strictly inside
    AppPoint second;
    ASSERT_TRUE(rows.Place(Square(1010), area, 100, SnapTo100, second));
    EXPECT_EQ(second.x, first.x);
    EXPECT_GE(second.y - 505, first.y + 505);  // above the first
    EXPECT_EQ(rows.GetCursor().x, 0);

    const AppPoint before = rows.GetCursor();
    AppPoint none;
    EXPECT_FALSE(rows.Place(Square(20000), area, 100, SnapTo100, none));
    EXPECT_EQ(rows.GetCursor(), before);
}

// The placement used to live for the whole program: after rows on a large board a small one
// refused every addition.
TEST(EcoPlacementTest, ASmallerBoardAfterALargerOneStartsAtItsOwnCorner) {
    PcbEcoMgr large;
    AppPoint offset;
    for (int32_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(large.GetPlacement().Place(Square(1010), AppRect(AppRect::kCorners, 0, 0, 50000, 50000),
                                               100, SnapTo100, offset));
    }
    PcbEcoMgr small;
    EXPECT_TRUE(small.GetPlacement().Place(Square(1010), AppRect(AppRect::kCorners, 0, 0, 3000, 3000),
                                           100, SnapTo100, offset));
}

}  // namespace
