// The board's answers to the documentation objects, from a small board: pads, vias and patterns,
// the layers' enabled flags, layer sets, the stack-up list and drill symbols; and a table and a
// design view drawn on the board without an internal failure.
#include "Pcb/document/PcbBoardDocHooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Pcb/docobjects/DesignView.h"
#include "Pcb/drill/DrillSym.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/view/APort.h"
#include "cmn/view/PortHooks.h"
#include "platform/graphics/RasterDc.h"
#include "tests/Pcb/fixtures/PatternFixture.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using boardtest::Mil;

using test::RasterWindow;

// The cases put to the board's hooks the questions that documentation objects ask, and compare the
// answers with what the fixture board's styles, layer manager and drill symbol manager hold
// themselves. Changes are made on one side and read on the other, so a hook that answered from its
// own copy would be caught. The last case goes the other way: a design view and a table draw
// through a port into a raster window, and the test then reads a pixel and the layer flags.
class PcbBoardDocHooksTest : public ::testing::Test {
protected:
    boardtest::PatternBoard board;
    // Members are initialised in declaration order, so the board is already built when the hooks
    // are fetched. Keep this line below the board.
    BoardDocHooks& hooks = GetBoardDocHooks();
};

TEST_F(PcbBoardDocHooksTest, TheBoardDocumentInstallsThem) {
    // The cast gives null when another implementation of the hooks is installed, so this checks
    // the concrete type and not just that some hooks exist.
    EXPECT_NE(dynamic_cast<PcbBoardDocHooks*>(&hooks), nullptr);
}

TEST_F(PcbBoardDocHooksTest, PadsViasAndPatternsAnswerFromTheirStyles) {
    PadViaStyle* drilled = board.AddStyle(ObjKind::kViaStyle, "V28", Mil(28));
    PadVia* via = board.Place(ObjKind::kVia, drilled, {Mil(300), Mil(400)});
    AppPoint at;
    ASSERT_TRUE(hooks.GetPadViaLocation(via, at));
    EXPECT_EQ(at, AppPoint(Mil(300), Mil(400)));
    EXPECT_EQ(hooks.GetHoleDiameter(via), Mil(28));
    EXPECT_EQ(hooks.IsHolePlated(via), drilled->IsPlated());
    // A pad of the fixture's pad style answers 0, which is also the answer for an object that has
    // no hole at all, such as the line further down.
    EXPECT_EQ(hooks.GetHoleDiameter(board.Place(ObjKind::kPad, board.pad, {Mil(100), Mil(100)})), 0);

    auto pattern = board.MakePattern();
    // One via is added to a pattern that brings its own pads. The three pads expected below are
    // therefore the fixture's, and the via has to come back in the other list.
    auto* inner = new PadVia(ObjKind::kVia, static_cast<uint16_t>(drilled->GetIndex()),
                             AppPoint(Mil(50), 0), 0);
    ASSERT_TRUE(pattern->AddItem(inner));
    std::vector<DrawObj*> pads;
    std::vector<DrawObj*> vias;
    hooks.GetPatternParts(pattern.get(), pads, vias);
    EXPECT_EQ(pads.size(), 3u);
    EXPECT_EQ(vias, std::vector<DrawObj*>{inner});
    ASSERT_TRUE(hooks.GetPatternReference(pattern.get(), at));
    EXPECT_EQ(at, AppPoint());

    // Other objects are neither.
    std::unique_ptr<Line> line(Line::LineFromCoords(0, 0, Mil(10), 0, Mil(5), 0));
    EXPECT_FALSE(hooks.GetPadViaLocation(line.get(), at));
    EXPECT_FALSE(hooks.GetPatternReference(line.get(), at));
    EXPECT_EQ(hooks.GetHoleDiameter(line.get()), 0);
    // A via is no pattern, so the call has to leave both lists alone. The count of 3 is left over
    // from the earlier call: clearing the list or appending to it would change it.
    hooks.GetPatternParts(via, pads, vias);
    EXPECT_EQ(pads.size(), 3u);
}

TEST_F(PcbBoardDocHooksTest, LayersSetsAndStackComeFromTheLayerManager) {
    PcbLayer& silk = board.Layer(PcbLayerMgr::kTopSilk);
    // The flag is set through the hooks and read back both on the layer and through the hooks,
    // which shows that the two sides share one flag.
    hooks.SetLayerVisible(&silk, false);
    EXPECT_FALSE(silk.IsEnabled());
    EXPECT_FALSE(hooks.IsLayerVisible(&silk));
    hooks.SetLayerVisible(&silk, true);
    EXPECT_TRUE(hooks.IsLayerVisible(&silk));
    silk.SetDrillSymConfig("Drawing");
    EXPECT_EQ(hooks.GetDrillSymbolConfigName(&silk), "Drawing");

    PcbLayerMgr& layers = board.Layers();
    ASSERT_EQ(hooks.GetLayerSetCount(), layers.GetLayerSetCount());
    EXPECT_EQ(hooks.GetLayerSetName(PcbLayerMgr::kSetSignal),
              layers.GetSetName(PcbLayerMgr::kSetSignal));
    std::vector<int32_t> numbers;
    ASSERT_TRUE(hooks.GetLayerSetLayers(PcbLayerMgr::kSetSignal, numbers));
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, boardtest::Board::kInner}));
    // The count used as an index is one past the last set, so the call fails. A negative index
    // gives an empty name.
    EXPECT_FALSE(hooks.GetLayerSetLayers(hooks.GetLayerSetCount(), numbers));
    EXPECT_EQ(hooks.GetLayerSetName(-1), "");

    // The list is rebuilt first and the material set afterwards, so that the material belongs to
    // the list the hooks then read.
    layers.RebuildStackupList();
    layers.SetStackupMaterial(0, "FR-4");
    ASSERT_EQ(hooks.GetStackEntryCount(), layers.StackupEntryCount());
    StackEntry entry;
    ASSERT_TRUE(hooks.GetStackEntry(0, entry));
    EXPECT_EQ(entry.name, layers.GetStackupEntry(0).name);
    EXPECT_EQ(entry.material, "FR-4");
    // The recorder starts just before the out-of-range request. An index one past the end has to
    // return false and also raise exactly one assertion.
    test::AssertRecorder assertions;
    EXPECT_FALSE(hooks.GetStackEntry(hooks.GetStackEntryCount(), entry));
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST_F(PcbBoardDocHooksTest, DrillSymbolsAreTheDrillSymbolManagers) {
    ASSERT_TRUE(hooks.HasDrillSymbolMgr());
    // The manager is dereferenced without a test of its own, which is why the line above has to
    // stop the test when there is none.
    DrillSymMgr& mgr = *board.design.GetDrillSymMgr();
    mgr.SetSymbolHole(5, Mil(35), 1);
    DrillSymbolInfo symbol;
    ASSERT_TRUE(hooks.FindDrillSymbol(Mil(35), true, symbol));
    EXPECT_EQ(symbol.holeSize, Mil(35));
    EXPECT_TRUE(symbol.plated);
    EXPECT_EQ(symbol.name, mgr.GetSymbol(5)->GetNameString());
    // Plating is part of the search: the 35 mil hole is found as plated, while the same size asked
    // for as unplated finds nothing.
    EXPECT_FALSE(hooks.FindDrillSymbol(Mil(35), false, symbol));
    // No configuration of the name: nothing drawn.
    EXPECT_FALSE(hooks.DrawDrillSymbols("none", &board.Layer(PcbLayerMgr::kTopAssy), {}));
}

// The design view shows layer 1 in its frame and hands the layers back as they were; the table
// draws its members with the display's colours.
TEST_F(PcbBoardDocHooksTest, TableAndDesignViewDrawWithoutInternalFailures) {
    // The window maps a square of 10000 mil onto 200 pixels, about 50 mil to a pixel. The 100 mil
    // wide line below is then about two pixels thick, enough for a single pixel to be tested on
    // it.
    RasterWindow window;
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, 200, 200);
    port.SetWorldWindow(0, 0, Mil(10000), Mil(10000), false);
    port.isMapped = true;
    test::ScopedCurrentContext context{nullptr, &port, &board.design};
    ASSERT_TRUE(board.design.CreateManagers());

    Line* line = Line::LineFromCoords(Mil(100), Mil(100), Mil(500), Mil(100), Mil(100), 0);
    line->SetLayer(1);
    ASSERT_TRUE(board.Layer(1).GetLocator()->Insert(line));
    // Layer 2 is switched off before drawing so that restoring can be told from enabling: a view
    // that left all layers on afterwards would fail the check at the end.
    board.Layer(2).SetEnabled(false);
    BitArray shown(DesignView::kLayerBits);
    shown.Allocate();
    shown.Set(1);
    DesignView view(AppPoint(Mil(4000), Mil(1000)), 0, 1.0, 0, nullptr, nullptr,
                    AppRect(AppRect::kCorners, 0, 0, Mil(1000), Mil(1000)), shown);
    view.SetLayer(PcbLayerMgr::kTopAssy);
    NoteDrawTbl table(0);
    table.title = "Notes";
    table.BuildPlaceholder();
    table.SetLayer(PcbLayerMgr::kTopAssy);

    // Created after the setup, so that only assertions raised while drawing are counted.
    test::AssertRecorder assertions;
    port.BeginDraw();
    view.Draw(0, 0);
    table.SetSelected(true);
    table.Draw(0, 0);
    port.EndDraw();
    EXPECT_EQ(assertions.Count(), 0u);

    const AppRect frame = view.GetViewRect();
    // The line runs from x 100 to x 500 mil at y 100, and the view's source rectangle starts at 0,
    // 0. An offset of 300, 100 from the frame's lower left corner therefore falls on the middle of
    // the drawn line.
    AppPoint p(frame.left + Mil(300), frame.bottom + Mil(100));
    // The point is converted in place: from here on p holds pixels and no longer world units.
    ASSERT_TRUE(port.WorldToDevice(p));
    EXPECT_NE(window.dc->GetPixel(p.x, p.y), 0x000000u);
    EXPECT_TRUE(board.Layer(1).IsEnabled());
    EXPECT_FALSE(board.Layer(2).IsEnabled());
    EXPECT_TRUE(board.Layer(PcbLayerMgr::kTopSilk).IsEnabled());
    EXPECT_EQ(board.Layers().GetCurrentLayerNumber(), 1);
}

}  // namespace
