// The board viewer on the bundled routing example, headless, with the route tool made
// current: the right button's pop-up and the keyboard reach the tool through the view, clicks
// injected on two pads route their connection, and a route laid across another net is checked
// online as it is laid.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/OnlineDRC.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/route/ManualRouteTool.h"
#include "Pcb/route/RouteStatusLine.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "bench/generators/RouteBoard.h"
#include "bench/generators/RouteDriver.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/GridMngr.h"
#include "gen/GenRect.h"
#include "platform/framework/MessageQueue.h"
#include "tests/Pcb/app/PcbAppFixture.h"
#include "tests/support/ScriptedPopupMenus.h"

namespace test {
namespace {

std::filesystem::path RoutingExample() {
    return std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() / "examples" /
           "routing.pcb";
}

class RouteEndToEnd : public PcbAppTest {
protected:
    plat::Point ScreenOf(AView& view, const AppPoint& world) {
        AppPoint device = world;
        EXPECT_TRUE(view.GetPort()->WorldToDevice(device));
        return view.ClientToScreen(plat::Point{device.x, device.y});
    }
    void Click(AView& view, const AppPoint& world) {
        const plat::Point at = ScreenOf(view, world);
        backend_.MouseMove(at);
        backend_.MouseDown(plat::MouseButton::Left, at);
        backend_.MouseUp(plat::MouseButton::Left, at);
        plat::TheMessageQueue().Pump();
    }
    // The pointer snaps to the active grid, so the routing grid the pads lie on is chosen first,
    // as a user would; then the first connection of the routing nets in view.
    routedriver::Connection ConnectionInView(PcbDesign& design, AView& view) {
        GridMngr& grid = *design.gridMngr;
        int32_t index = -1;
        EXPECT_TRUE(grid.FindOrAddGrid({boardgen::routeboard::kGridStep}, &index, nullptr));
        grid.SetAbsoluteGrid(index);
        grid.SetAbsoluteMode(true);
        const GenRect window = view.GetPort()->worldWindow;
        for (const boardgen::routeboard::Connection& c :
             boardgen::routeboard::FindConnections(design)) {
            if (window.ContainsPoint(c.from) && window.ContainsPoint(c.to)) {
                return {c.net, c.from, c.to};
            }
        }
        return {};
    }
};

int32_t CountMarkers(PcbDesign& design) {
    const int32_t kinds[] = {ObjKind::kInfoPoint, 0};
    int32_t count = 0;
    LocIter walk(design.GetPcbLayerMgr()->GetLayer(0)->GetLocator());
    for (DrawObj* obj = walk.StartAll(kinds); obj != nullptr; obj = walk.Next()) {
        ++count;
    }
    return count;
}

std::vector<DrawObj*> CopperOf(PcbNet& net) {
    std::vector<DrawObj*> copper;
    for (DrawObj* object = net.GetHead(); object != nullptr; object = object->GetNextInNet()) {
        if (object->GetKind() == ObjKind::kLine || object->GetKind() == ObjKind::kArc) {
            copper.push_back(object);
        }
    }
    return copper;
}

TEST_F(RouteEndToEnd, TheViewPassesTheRouteToolItsPopupAndItsKeys) {
    ASSERT_TRUE(std::filesystem::exists(RoutingExample()));
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({RoutingExample().string()}), 1);
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    AView* view = CurrentView;
    ASSERT_NE(view, nullptr);
    const GenRect window = view->GetPort()->worldWindow;

    // A connection of the routing nets (their pads on the grid the view snaps to), in view.
    const auto onGrid = [](const AppPoint& p) {
        return p.x % boardgen::routeboard::kGridStep == 0 &&
               p.y % boardgen::routeboard::kGridStep == 0;
    };
    routedriver::Connection chosen;
    for (const routedriver::Connection& c : routedriver::ConnectionLines(*design)) {
        if (onGrid(c.from) && onGrid(c.to) && window.ContainsPoint(c.from) &&
            window.ContainsPoint(c.to)) {
            chosen = c;
            break;
        }
    }
    ASSERT_NE(chosen.net, 0);
    PcbNet* net = design->GetPcbNetMgr()->GetPcbNet(chosen.net);
    ASSERT_NE(net, nullptr);
    const int32_t connectionsBefore = routedriver::CountConnectionLines(*design, chosen.net);
    const std::vector<DrawObj*> copperBefore = CopperOf(*net);

    routedriver::RouteDriver driver(*design);
    ManualRouteTool& tool = driver.GetTool();
    ASSERT_EQ(design->GetCurrentTool(), &tool);
    // The right button shows the tool's pop-up; its choice reaches the tool.
    {
        ScriptedPopupMenus menus{ManualRouteTool::kCmdArcMode};
        const plat::Point at = ScreenOf(*view, chosen.from);
        backend_.MouseMove(at);
        backend_.MouseDown(plat::MouseButton::Right, at);
        backend_.MouseUp(plat::MouseButton::Right, at);
        plat::TheMessageQueue().Pump();
        ASSERT_EQ(menus.ShownMenus().size(), 1u);
        EXPECT_EQ(tool.arcMode, 1);
        EXPECT_TRUE(tool.OnCommand(ManualRouteTool::kCmdArcMode));
        EXPECT_EQ(tool.arcMode, 0);
    }
    // A route started on the connection's pad, then Esc at the keyboard: the net's copper and
    // connection lines are as they were.
    ASSERT_TRUE(driver.Press(chosen.from));
    ASSERT_EQ(tool.GetState(), ManualRouteTool::kRouting);
    EXPECT_EQ(tool.startPoint, chosen.from);
    backend_.KeyDown(0x1B);
    backend_.KeyUp(0x1B);
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(tool.GetState(), ManualRouteTool::kIdle);
    EXPECT_EQ(routedriver::CountConnectionLines(*design, chosen.net), connectionsBefore);
    EXPECT_EQ(CopperOf(*net), copperBefore);
}

// The board's active grid is 100 mil, its pads lie on the 25 mil routing grid.
TEST_F(RouteEndToEnd, InjectedClicksRouteAConnectionFromPadToPad) {
    ASSERT_TRUE(std::filesystem::exists(RoutingExample()));
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({RoutingExample().string()}), 1);
    InstallUnexpectedAssertionHandler();
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    AView* view = CurrentView;
    ASSERT_NE(view, nullptr);
    const routedriver::Connection chosen = ConnectionInView(*design, *view);
    ASSERT_NE(chosen.net, 0);
    PcbNet* net = design->GetPcbNetMgr()->GetPcbNet(chosen.net);
    ASSERT_NE(net, nullptr);
    ASSERT_EQ(routedriver::CountConnectionLines(*design, chosen.net), 1);
    ASSERT_TRUE(CopperOf(*net).empty());

    routedriver::RouteDriver driver(*design);
    ManualRouteTool& tool = driver.GetTool();
    Click(*view, chosen.from);
    ASSERT_EQ(tool.GetState(), ManualRouteTool::kRouting);
    EXPECT_EQ(tool.startPoint, chosen.from);
    // The frame's route status line shows the tool's two fields.
    RouteStatusLine* status = CurrentRouteStatusLine;
    ASSERT_NE(status, nullptr);
    for (int32_t field = 0; field < RouteStatusLine::kFieldCount; ++field) {
        SCOPED_TRACE(field);
        EXPECT_FALSE(tool.GetRouteStatus(field).empty());
        EXPECT_EQ(status->GetField(field), tool.GetRouteStatus(field));
        const plat::Control* control = status->GetControl(RouteStatusLine::kFieldIds[field]);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Text(), tool.GetRouteStatus(field));
    }
    // A field the line does not have changes none.
    auto text = std::make_shared<const std::vector<uint8_t>>(3, uint8_t{'x'});
    plat::TheMessageQueue().Send(status->Id(), RouteStatusLine::kMsgSetField, 2, 0, text);
    EXPECT_EQ(status->GetField(0), tool.GetRouteStatus(0));
    EXPECT_EQ(status->GetField(1), tool.GetRouteStatus(1));
    // The click on the far pad lands on the target and finishes the route.
    Click(*view, chosen.to);
    EXPECT_EQ(tool.GetState(), ManualRouteTool::kIdle);
    EXPECT_EQ(routedriver::CountConnectionLines(*design, chosen.net), 0);
    EXPECT_FALSE(CopperOf(*net).empty());
}

// With the board's online check on and obstacles ignored, a route laid straight across another
// net's trace is checked as its steps are laid: the short is marked on the board and reported
// beside it.
TEST_F(RouteEndToEnd, ARouteAcrossAnotherNetIsCheckedOnlineAsItIsLaid) {
    const std::filesystem::path board = folders_.Folder("boards") / "routing.pcb";
    std::filesystem::copy_file(RoutingExample(), board);
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({board.string()}), 1);
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    AView* view = CurrentView;
    ASSERT_NE(view, nullptr);
    const routedriver::Connection chosen = ConnectionInView(*design, *view);
    ASSERT_NE(chosen.net, 0);
    PcbNetMgr& nets = *design->GetPcbNetMgr();
    const int32_t otherNet = chosen.net == 1 ? 2 : 1;
    ASSERT_NE(nets.GetPcbNet(otherNet), nullptr);

    // Across the connection's box, on the layer the route takes.
    const bool across = std::abs(chosen.to.x - chosen.from.x) >= std::abs(chosen.to.y - chosen.from.y);
    const int32_t margin = 4 * boardgen::routeboard::kGridStep;
    const AppPoint middle((chosen.from.x + chosen.to.x) / 2, (chosen.from.y + chosen.to.y) / 2);
    const int32_t low = across ? std::min(chosen.from.y, chosen.to.y) - margin
                               : std::min(chosen.from.x, chosen.to.x) - margin;
    const int32_t high = across ? std::max(chosen.from.y, chosen.to.y) + margin
                                : std::max(chosen.from.x, chosen.to.x) + margin;
    Line* blocker = across ? Line::LineFromPoints(AppPoint(middle.x, low), AppPoint(middle.x, high),
                                                  254000, Line::kPenContinuous)
                           : Line::LineFromPoints(AppPoint(low, middle.y), AppPoint(high, middle.y),
                                                  254000, Line::kPenContinuous);
    blocker->SetLayer(design->GetPcbLayerMgr()->GetCurrentLayerNumber());
    blocker->SetNetIndex(otherNet);
    nets.BeginBatch();
    ASSERT_TRUE(nets.PlaceObject(blocker, 1, 1));
    nets.EndBatch(false);
    ASSERT_EQ(CountMarkers(*design), 0);

    design->onlineDrc.settings[OnlineDRC::kEnabled] = 1;
    GetPcbConfigMgr()->obstacleMode = 0;
    InstallUnexpectedAssertionHandler();
    {
        routedriver::RouteDriver driver(*design);
        ManualRouteTool& tool = driver.GetTool();
        ASSERT_TRUE(tool.KeepsOnlineChecks());
        Click(*view, chosen.from);
        ASSERT_EQ(tool.GetState(), ManualRouteTool::kRouting);
        Click(*view, chosen.to);
        EXPECT_EQ(tool.GetState(), ManualRouteTool::kIdle);
    }
    EXPECT_EQ(routedriver::CountConnectionLines(*design, chosen.net), 0);
    EXPECT_GT(CountMarkers(*design), 0);
    const std::string report = ReadFileText(OnlineReportPath(*design));
    EXPECT_NE(report.find("Short between net"), std::string::npos) << report;
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

}  // namespace
}  // namespace test

