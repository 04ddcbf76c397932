// The board viewer on the bundled routing example, headless, with the route tool made
// current: the right button's pop-up and the keyboard reach the tool through the view, and
// clicks injected on two pads route their connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/route/ManualRouteTool.h"
#include "Pcb/route/RouteStatusLine.h"
#include "bench/RouteBoard.h"
#include "bench/RouteDriver.h"
#include "cmn/database/MorvelObj.h"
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
};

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

// The board's active grid is 100 mil, its pads lie on the 25 mil routing grid: the view snaps
// the pointer to the active grid, so the routing grid is chosen first, as a user would.
TEST_F(RouteEndToEnd, InjectedClicksRouteAConnectionFromPadToPad) {
    ASSERT_TRUE(std::filesystem::exists(RoutingExample()));
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({RoutingExample().string()}), 1);
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    AView* view = CurrentView;
    ASSERT_NE(view, nullptr);
    GridMngr& grid = *design->gridMngr;
    int32_t index = -1;
    ASSERT_TRUE(grid.FindOrAddGrid({boardgen::routeboard::kGridStep}, &index, nullptr));
    grid.SetAbsoluteGrid(index);
    grid.SetAbsoluteMode(true);
    const GenRect window = view->GetPort()->worldWindow;
    routedriver::Connection chosen;
    for (const boardgen::routeboard::Connection& c :
         boardgen::routeboard::FindConnections(*design)) {
        if (window.ContainsPoint(c.from) && window.ContainsPoint(c.to)) {
            chosen = {c.net, c.from, c.to};
            break;
        }
    }
    ASSERT_NE(chosen.net, 0);
    PcbNet* net = design->GetPcbNetMgr()->GetPcbNet(chosen.net);
    ASSERT_NE(net, nullptr);
    ASSERT_EQ(routedriver::CountConnectionLines(*design, chosen.net), 1);
    ASSERT_TRUE(CopperOf(*net).empty());

    routedriver::RouteDriver driver(*design);
    ManualRouteTool& tool = driver.GetTool();
    const auto click = [&](const AppPoint& world) {
        const plat::Point at = ScreenOf(*view, world);
        backend_.MouseMove(at);
        backend_.MouseDown(plat::MouseButton::Left, at);
        backend_.MouseUp(plat::MouseButton::Left, at);
        plat::TheMessageQueue().Pump();
    };
    click(chosen.from);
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
    click(chosen.to);
    EXPECT_EQ(tool.GetState(), ManualRouteTool::kIdle);
    EXPECT_EQ(routedriver::CountConnectionLines(*design, chosen.net), 0);
    EXPECT_FALSE(CopperOf(*net).empty());
}

}  // namespace
}  // namespace test

