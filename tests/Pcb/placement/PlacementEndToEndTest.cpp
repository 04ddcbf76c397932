// The board viewer on the bundled generated board, headless with injected input: a component
// chosen with the mouse gets its clearance area painted around it by command 33089 in the
// display manager's area colour, the design manager's cluster command carries three
// components, turns them and drops them, and the locate command puts a named component down
// where the user clicks.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Pcb/designmgr/DMVComponentsList.h"
#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/designmgr/DesignPanels.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/placement/ClusterTool.h"
#include "Pcb/placement/VisualPlacementAreaManager.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/optiondialogs/SelectStringsDlg.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "platform/framework/CommandUi.h"
#include "platform/framework/ListBox.h"
#include "platform/graphics/RasterDc.h"
#include "tests/Pcb/app/PcbAppFixture.h"
#include "tests/bench/GeneratedBoards.h"
#include "tests/cmn/fixtures/ViewFixtures.h"
#include "tests/support/ScriptedDialogs.h"

namespace test {
namespace {

// Runs the whole application against a board file and drives it through posted commands and
// backend mouse and key events, then checks selection, pixels and component positions. Each test
// starts PcbApp with a board path, finds components the view shows, acts on them and ends with
// ExitInstance. Input and commands take effect only when the message queue is pumped, so a Pump
// comes between an action and its check. The helpers read the global CurrentView, so they work
// only once a board is open.
std::filesystem::path GeneratedBoard() {
    // The climb is on the path's text alone: two parent_path calls take /r/a/b to /r. A trailing
    // slash would use up one of the two steps.
    return std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() / "examples" /
           "generated.pcb";
}

// A generated board with a closed outline, written into the folder.
std::filesystem::path BoardWithOutline(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "outlined.pcb";
    // Bound to this function, so the module is released before the caller builds its PcbApp.
    ScopedBuiltResourceModule resources("Brasca");
    boardgen::Options options;
    options.objects = 400;
    options.seed = 24;
    options.outline = true;
    auto generated = MakeGeneratedBoard(options);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. The path therefore comes back even when writing failed, and the null test keeps Write
    // from being reached without a board.
    EXPECT_NE(generated, nullptr);
    EXPECT_TRUE(generated != nullptr && generated->Write(path.string()));
    return path;
}

// The picker takes the row of this object.
DrawObj* gWanted = nullptr;
// Stands in for the choice a user makes among the objects under a click. The index is written only
// on a match; with no matching row it stays as it was and the result is false.
bool PickWanted(std::vector<PickObject>& candidates, bool, int32_t& index) {
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].object == gWanted) {
            index = static_cast<int32_t>(i);
            candidates[i].checked = 1;
            return true;
        }
    }
    return false;
}

class PlacementEndToEnd : public PcbAppTest {
protected:
    void Pump() { plat::TheMessageQueue().Pump(); }
    // WorldToDevice converts in place, so it works on a copy. Its result is relative to the view's
    // client area, while the backend takes screen points, hence the second conversion.
    plat::Point ScreenOf(const AppPoint& world) {
        AppPoint device = world;
        EXPECT_TRUE(CurrentView->GetPort()->WorldToDevice(device));
        return CurrentView->ClientToScreen(plat::Point{device.x, device.y});
    }
    // The pointer moves before the press so that a tool that follows it is already at the point.
    // All three events are queued up before the single Pump.
    void ClickAt(const AppPoint& world) {
        const plat::Point at = ScreenOf(world);
        backend_.MouseMove(at);
        backend_.MouseDown(plat::MouseButton::Left, at);
        backend_.MouseUp(plat::MouseButton::Left, at);
        Pump();
    }
    // The unfixed components whose origin the view shows, far enough from its edges.
    static std::vector<Pattern*> ShownComponents(PcbDesign& design, size_t wanted,
                                                 bool onBoard = false) {
        // May hold fewer than wanted when the view shows too few, so callers assert the size
        // before indexing.
        std::vector<Pattern*> shown;
        GenRect window = CurrentView->GetPort()->worldWindow;
        // An eighth of the width is taken off all four sides, the height's too: a window 8000 wide
        // and 4000 high keeps its middle 6000 by 2000. World y grows upward, so bottom gains the
        // inset and top loses it.
        const int32_t inset = (window.right - window.left) / 8;
        window = GenRect(window.left + inset, window.bottom + inset, window.right - inset,
                         window.top - inset);
        // NextComponent takes no position, so the walk's place is kept by the net manager; do not
        // start another walk inside this loop.
        for (DrawObj* c = design.netMgr->FirstComponent(); c != nullptr && shown.size() < wanted;
             c = design.netMgr->NextComponent()) {
            auto* pattern = static_cast<Pattern*>(c);
            if (window.ContainsPoint(pattern->GetOrigin()) && !pattern->IsFixed() &&
                (!onBoard || pattern->IsOnBoard())) {
                shown.push_back(pattern);
            }
        }
        return shown;
    }
};

TEST_F(PlacementEndToEnd, TheClearanceAreaOfAChosenComponentIsPaintedAroundIt) {
    const std::filesystem::path board = BoardWithOutline(folders_.Root());
    // Declared before the app so that it is destroyed after it, and the views have their surfaces
    // for as long as the app lives.
    TestSurfaces surfaces(true);
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({board.string()}), 1);
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    ASSERT_GT(design->GetBoardPolygon().GetCount(), 3);
    const std::vector<Pattern*> shown = ShownComponents(*design, 1, true);
    ASSERT_EQ(shown.size(), 1U);
    Pattern* component = shown[0];
    gWanted = component;
    // The picker runner is static and shared by all select tools, so the previous one is put back
    // right after the click, before an assertion can leave the test.
    const PcbSelectTool::PickerRunner previous = PcbSelectTool::SetPickerRunner(PickWanted);
    ClickAt(component->GetOrigin());
    PcbSelectTool::SetPickerRunner(previous);
    SelectTool* tool = SelectToolOf(design);
    ASSERT_EQ(tool->GetSelection().ToVector(), std::vector<DrawObj*>{component});

    // The areas take the board display manager's colour.
    auto* display = dynamic_cast<PcbDisplayMgr*>(TheDisplayMgr);
    ASSERT_NE(display, nullptr);
    display->SetSpecialColor5(0x2468AC);
    // Shows that the area colour is read from the display manager just changed. The mask leaves
    // the low 24 bits, the part the pixel comparison below uses too.
    ASSERT_EQ(VisualPlacementAreaManager::AreaColour() & 0xFFFFFF, 0x2468ACu);
    app.GetPcbMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(33089));
    Pump();
    VisualPlacementAreaManager* areas = design->PeekPlacementAreaManager();
    ASSERT_NE(areas, nullptr);
    EXPECT_TRUE(areas->IsClearanceAreaOn());
    ASSERT_FALSE(areas->GetAreaRects().empty());
    ASSERT_FALSE(areas->GetKeepOuts().empty());
    // The pixels are read only after this repaint has run in the Pump; before it the surface could
    // still show the view without the areas.
    CurrentView->InvalidateArea(nullptr, true);
    Pump();
    auto* raster = static_cast<plat::RasterDc*>(surfaces.Of(*CurrentView));
    // Count the area colour and the background over the board's area rectangles: both show,
    // the keep-outs around the other components in the background colour.
    int32_t area = 0;
    int32_t background = 0;
    const plat::Colour areaColour = VisualPlacementAreaManager::AreaColour() & 0xFFFFFF;
    const plat::Colour backgroundColour = VisualPlacementAreaManager::BackgroundColour() & 0xFFFFFF;
    const plat::Rect client = CurrentView->ClientRect();
    // Samples every second pixel of every second row, a quarter of the view, so 100 hits stand for
    // about 400 pixels of area colour.
    for (int32_t y = client.top; y < client.bottom; y += 2) {
        for (int32_t x = client.left; x < client.right; x += 2) {
            const plat::Colour pixel = raster->GetPixel(x, y) & 0xFFFFFF;
            area += pixel == areaColour ? 1 : 0;
            background += pixel == backgroundColour ? 1 : 0;
        }
    }
    EXPECT_GT(area, 100);
    EXPECT_GT(background, 0);
    // The command's check follows the switch.
    EXPECT_EQ(app.GetPcbMainFrame()->QueryCommand(33089).Check(), 1);
    // The neighbouring command keeps a check of its own, which 33089 must not turn on.
    EXPECT_EQ(app.GetPcbMainFrame()->QueryCommand(33090).Check(), 0);
    app.ExitInstance(0);
}

TEST_F(PlacementEndToEnd, TheClusterCommandCarriesTurnsAndDropsThreeComponents) {
    TestSurfaces surfaces(true);
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({GeneratedBoard().string()}), 1);
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    DesignManagerView* panel = DesignPanels::Find(design);
    ASSERT_NE(panel, nullptr);
    panel->ShowPage(0);
    DMVComponentsList& list = *panel->GetComponentsList();
    const std::vector<Pattern*> three = ShownComponents(*design, 3);
    ASSERT_EQ(three.size(), 3U);
    // A set, so the comparison with the selection at the end does not depend on the order of
    // either.
    std::set<std::string> names;
    for (Pattern* p : three) {
        names.insert(p->GetNameString());
    }
    list.SelectRowsByKey(std::vector<std::string>(names.begin(), names.end()));
    ASSERT_TRUE(list.RunCommand(34010));
    Pump();
    auto* cluster = dynamic_cast<ClusterTool*>(design->GetCurrentTool());
    ASSERT_NE(cluster, nullptr);
    EXPECT_EQ(cluster->GetCluster().size(), 3U);

    const GenRect window = CurrentView->GetPort()->worldWindow;
    const AppPoint drop((window.left + window.right) / 2, (window.bottom + window.top) / 2);
    const plat::Point at = ScreenOf(drop);
    backend_.MouseMove(at);
    // The button stays down until after the turn: the moving copies are there from the press on,
    // and the release is what drops them.
    backend_.MouseDown(plat::MouseButton::Left, at);
    Pump();
    ASSERT_EQ(cluster->GetMovingCopies().size(), 3U);
    backend_.KeyDown('R');
    backend_.KeyUp('R');
    Pump();
    EXPECT_EQ(cluster->GetRotation(), 900);
    backend_.MouseUp(plat::MouseButton::Left, at);
    Pump();

    SelectTool* tool = SelectToolOf(design);
    EXPECT_EQ(design->GetCurrentTool(), tool);
    std::set<std::string> selected;
    for (DrawObj* object : tool->GetSelection().ToVector()) {
        selected.insert(object->GetNameString());
        // The name must lead back to the very same object, which shows that the selection holds
        // the board's components and not the moving copies.
        EXPECT_EQ(design->netMgr->FindComponent(object->GetNameString().c_str()), object);
    }
    EXPECT_EQ(selected, names);
    app.ExitInstance(0);
}

// The locate command offers the components by name; the chosen one follows the next click.
TEST_F(PlacementEndToEnd, TheLocateCommandPutsTheNamedComponentDownWhereTheUserClicks) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({GeneratedBoard().string()}), 1);
    InstallUnexpectedAssertionHandler();
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    const std::vector<Pattern*> shown = ShownComponents(*design, 2);
    ASSERT_EQ(shown.size(), 2U);
    // Name and origin are copied before the command runs, since the component is looked up anew by
    // name afterwards and its origin will have changed.
    const std::string name = shown[0]->GetNameString();
    const AppPoint start = shown[0]->GetOrigin();
    // Where the second one sits, inside the view; the drop snaps to the grid.
    const AppPoint target = shown[1]->GetOrigin();
    const int32_t step = design->gridMngr->GridPeriod(-1);
    ASSERT_GT(step, 0);
    ScriptedDialogs dialogs;
    int32_t offered = 0;
    dialogs.On(SelectStringsDlg::kTemplateId, [&](plat::Dialog& dialog) {
        // The first dialog picks the name, any later one is cancelled. The count also tells the
        // checks below how often the dialog came.
        if (++offered > 1) {
            dialog.Click(plat::kIdCancel);
            return;
        }
        auto& list = *dynamic_cast<plat::ListBox*>(dialog.GetControl(SelectStringsDlg::kList));
        // Clears the whole list first, so that only the row whose text equals the name stays
        // selected, whatever the dialog had preselected.
        list.SelectRange(0, list.Count() - 1, false);
        for (int32_t i = 0; i < list.Count(); ++i) {
            if (list.ItemText(i) == name) {
                list.SetSel(i, true);
            }
        }
        dialog.Click(plat::kIdOk);
    });
    app.GetPcbMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(33093));
    Pump();
    // The dialog has to be finished before the click, or there would be no component to put down.
    ASSERT_EQ(offered, 1);
    ClickAt(target);
    auto* placed = dynamic_cast<Pattern*>(design->netMgr->FindComponent(name.c_str()));
    ASSERT_NE(placed, nullptr);
    const AppPoint at = placed->GetOrigin();
    EXPECT_NE(at, start);
    // Each axis may be off by one grid step: with a step of 100 and a target of 1040, both 1000
    // and 1100 pass and 1200 does not. The subtraction is done in 64 bits so that far apart
    // coordinates cannot overflow.
    EXPECT_LE(std::abs(int64_t{at.x} - target.x), step);
    EXPECT_LE(std::abs(int64_t{at.y} - target.y), step);
    // After the last name the dialog comes again; cancelled, the walk ends.
    EXPECT_EQ(offered, 2);
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

}  // namespace
}  // namespace test
