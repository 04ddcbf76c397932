// The board document's own parts: the seams it fills for itself, the board outline from the
// Board layer, and its library components behind the board objects' component seam.
#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"

#include <gtest/gtest.h>

#include "Pcb/objects/BoardHooks.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "etc/Cmponent.h"
#include "tests/Pcb/fixtures/BoardFixture.h"

namespace {

using boardtest::Mil;

class PcbDesignTest : public testing::Test {
protected:
    void AddBoardLine(AppPoint from, AppPoint to) {
        auto* line = new Line(Mil(10), Line::kPenContinuous);
        line->SetPoints(from, to, Mil(10));
        line->SetLayer(PcbLayerMgr::kBoard);
        line->UpdateBounds();
        lines.emplace_back(line);
        ASSERT_TRUE(board.Layer(PcbLayerMgr::kBoard).GetLocator()->Insert(line));
    }
    ~PcbDesignTest() override {
        for (auto& line : lines) {
            board.Layer(PcbLayerMgr::kBoard).GetLocator()->Remove(line.get());
        }
    }
    boardtest::Board board;
    std::vector<std::unique_ptr<Line>> lines;
};

TEST_F(PcbDesignTest, ABoardHasItsObserversAndFieldsWithoutAProgramsMakers) {
    PcbDesign design;
    EXPECT_NE(design.GetObserverMgr(), nullptr);
    EXPECT_NE(design.fieldMgr, nullptr);
}

TEST_F(PcbDesignTest, TheBoardOutlineIsChainedFromTheBoardLayer) {
    EXPECT_FALSE(board.design.ComputeBoardPolygon());
    const int32_t lo = Mil(1000);
    const int32_t hi = Mil(2000);
    AddBoardLine({lo, lo}, {hi, lo});
    AddBoardLine({hi, lo}, {hi, hi});
    AddBoardLine({hi, hi}, {lo, hi});
    EXPECT_FALSE(board.design.ComputeBoardPolygon());  // open on one side
    AddBoardLine({lo, hi}, {lo, lo});
    ASSERT_TRUE(board.design.ComputeBoardPolygon());
    EXPECT_GE(board.design.GetBoardPolygon().GetCount(), 4);
}

TEST_F(PcbDesignTest, LibraryComponentsAreTheBoardsOwn) {
    // The board net manager holds them; the board objects' seam answers from it.
    BoardComponentHooks& components = GetBoardComponentHooks();
    ASSERT_TRUE(board.design.CreateNetMgr());
    PcbNetMgr* nets = board.design.GetPcbNetMgr();
    ASSERT_NE(nets, nullptr);
    auto* component = new Cmponent(static_cast<int16_t>(nets->GetFreeLibComponentIndex()));
    ASSERT_TRUE(component->SetName("R0805"));
    ASSERT_TRUE(nets->AddLibComponent(component));
    EXPECT_EQ(components.FindLibComponent("R0805"), component);
    EXPECT_EQ(components.GetLibComponent(component->GetIndex()), component);
    EXPECT_EQ(components.GetLibComponent(-1), nullptr);
    EXPECT_EQ(board.design.SaveAsTextCheck(), 0);
}

}  // namespace
