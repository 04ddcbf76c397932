// The board document's own parts: the managers a new board starts with, the seams it fills for
// itself, the board outline from the Board layer, and its library components behind the board
// objects' component seam.
#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"

#include <gtest/gtest.h>

#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/rules/RulesCheckMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/GridMngr.h"
#include "etc/Cmponent.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using boardtest::Mil;

// These cases check what a board document sets up for itself, how it chains its outline, and how
// it serves library components. The fixture keeps a board and the outline lines put on it; the
// lines belong to the fixture, while the layer's locator only refers to them, so they are taken
// out before they are freed. The managers' case does without the fixture, because it needs built
// resources, fonts and a design that has gone through OnNewDocument().
class PcbDesignTest : public testing::Test {
protected:
    // Points, layer and bounds are set before the line goes into the locator. The line is also
    // handed to the vector before the assertion, so a failed insert still leaves it owned. A
    // failed ASSERT here ends only this helper, not the calling test.
    void AddBoardLine(AppPoint from, AppPoint to) {
        auto* line = new Line(Mil(10), Line::kPenContinuous);
        line->SetPoints(from, to, Mil(10));
        line->SetLayer(PcbLayerMgr::kBoard);
        line->UpdateBounds();
        lines.emplace_back(line);
        ASSERT_TRUE(board.Layer(PcbLayerMgr::kBoard).GetLocator()->Insert(line));
    }
    // The body of a destructor runs before the members are destroyed, so the lines still exist
    // while they are removed. Without this the locator would be left with pointers to freed lines
    // when the board goes.
    ~PcbDesignTest() override {
        for (auto& line : lines) {
            board.Layer(PcbLayerMgr::kBoard).GetLocator()->Remove(line.get());
        }
    }
    boardtest::Board board;
    std::vector<std::unique_ptr<Line>> lines;
};

TEST(PcbDesignManagers, ANewBoardStartsWithEveryManagerInItsDefaults) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    test::FontScope fonts;
    fonts.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
    PcbDesign design;
    // The design is made current before OnNewDocument() runs, with no view and no port.
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    ASSERT_TRUE(design.OnNewDocument());
    // Filling in the defaults must not count as an edit of the new document.
    EXPECT_FALSE(design.IsModified());
    // The board's own engineering-change manager, with its keywords.
    ASSERT_NE(design.ecoMgr, nullptr);
    EXPECT_TRUE(design.ecoMgr->IsBoardManager());
    EXPECT_EQ(design.ecoMgr->GetKeywords().CountMembers(), EcoMgr::kKeywordCount);
    // The managers have unrelated types, so the table holds them as plain pointers; the name next
    // to each is printed when that one is null.
    const std::pair<const char*, const void*> managers[] = {
        {"nets", design.GetPcbNetMgr()},      {"dimensions", design.dimensionMgr},
        {"rules", design.rulesMgr},           {"rooms", design.roomMgr},
        {"classes", design.netClassMgr},      {"reports", design.reportMgr},
        {"variants", design.variantsMgr},     {"print", design.GetPrintMgr()},
        {"drill", design.GetDrillSymMgr()},   {"gerber", design.GetGerberMgr()},
        {"nc drill", design.GetNcDrillMgr()}, {"rules check", design.GetRulesCheckMgr()}};
    for (const auto& [name, manager] : managers) {
        EXPECT_NE(manager, nullptr) << name;
    }
    ASSERT_NE(design.gridMngr, nullptr);
    EXPECT_TRUE(design.gridMngr->IsInitialised());
    // The default clearance every rule falls back to and the silk clearances, not shown.
    for (const auto& [id, value] : {std::pair<int32_t, const char*>{14550, "12.0mil"},
                                    {14737, "12.0mil"},
                                    {14738, "13.0mil"}}) {
        // The attribute names are read from the string table, so the lookup depends on the
        // resource module loaded at the top of the test.
        const Attr* rule = design.GetAttrMgr()->FindByName(LoadResString(id).c_str());
        ASSERT_NE(rule, nullptr) << id;
        EXPECT_EQ(rule->GetValue(), value);
        EXPECT_EQ(rule->GetVisibility(), DrawObj::kHidden);
    }
    // One default style in each of the six sets.
    for (StyleMgr* set : {&design.GetPadStyles(), &design.GetViaStyles(), &design.GetTextStyles(),
                          &design.GetFallbackPadStyles(), &design.GetFallbackViaStyles()}) {
        EXPECT_EQ(set->CountMembers(), 1);
    }
    // Made once: a second call keeps what is there.
    EcoMgr* eco = design.ecoMgr;
    ASSERT_TRUE(design.CreateManagers());
    EXPECT_EQ(design.ecoMgr, eco);
    EXPECT_EQ(design.GetAttrMgr()->GetCount(), 3);
}

TEST_F(PcbDesignTest, ABoardHasItsObserversAndFieldsWithoutAProgramsMakers) {
    // Only the constructor runs here, without OnNewDocument(), and both managers have to exist
    // already.
    PcbDesign design;
    EXPECT_NE(design.GetObserverMgr(), nullptr);
    EXPECT_NE(design.fieldMgr, nullptr);
}

TEST_F(PcbDesignTest, TheBoardOutlineIsChainedFromTheBoardLayer) {
    // With no lines on the layer there is nothing to chain, and the call reports that by returning
    // false.
    EXPECT_FALSE(board.design.ComputeBoardPolygon());
    const int32_t lo = Mil(1000);
    const int32_t hi = Mil(2000);
    // The four lines go round a square from 1000 to 2000 mil, and each starts where the one before
    // ended. Three of them still leave the left side open.
    AddBoardLine({lo, lo}, {hi, lo});
    AddBoardLine({hi, lo}, {hi, hi});
    AddBoardLine({hi, hi}, {lo, hi});
    EXPECT_FALSE(board.design.ComputeBoardPolygon());  // open on one side
    AddBoardLine({lo, hi}, {lo, lo});
    ASSERT_TRUE(board.design.ComputeBoardPolygon());
    // Four corners are the least a square can have. A larger count passes too, so the test does
    // not fix how the polygon lists its points.
    EXPECT_GE(board.design.GetBoardPolygon().GetCount(), 4);
}

TEST_F(PcbDesignTest, LibraryComponentsAreTheBoardsOwn) {
    // The board net manager holds them; the board objects' seam answers from it.
    BoardComponentHooks& components = GetBoardComponentHooks();
    ASSERT_TRUE(board.design.CreateNetMgr());
    PcbNetMgr* nets = board.design.GetPcbNetMgr();
    ASSERT_NE(nets, nullptr);
    // The index comes from the manager before the component is made and has to fit in 16 bits. The
    // lookup by index below uses the same number.
    auto* component = new Cmponent(static_cast<int16_t>(nets->GetFreeLibComponentIndex()));
    ASSERT_TRUE(component->SetName("R0805"));
    ASSERT_TRUE(nets->AddLibComponent(component));
    EXPECT_EQ(components.FindLibComponent("R0805"), component);
    EXPECT_EQ(components.GetLibComponent(component->GetIndex()), component);
    // An index below the range gives null and not some component.
    EXPECT_EQ(components.GetLibComponent(-1), nullptr);
    EXPECT_EQ(board.design.SaveAsTextCheck(), 0);
}

}  // namespace
