// The manual route tool: the commands of its pop-up, the layer and via-layer choices, the
// online-check switch, the width rules and the prompt and status texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/route/ManualRouteTool.h"
#include "bench/generators/BoardGenerator.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/shell/Environment.h"
#include "platform/framework/Menu.h"
#include "platform/framework/MessageBox.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {


// A route tool whose left clicks are counted with the obstacle mode each one saw; the route
// stays in progress, as when a click does not reach its target.
class ClickRecorder : public ManualRouteTool {
public:
    bool OnLButtonDown(const AppPoint& point, bool inWorkspace) override {
        modes.push_back(GetPcbConfigMgr()->obstacleMode);
        clicks.push_back(point);
        return true;
    }
    std::vector<int32_t> modes;
    std::vector<AppPoint> clicks;
};

class ManualRouteToolTest : public builtboard::BuiltBoard {
protected:
    ManualRouteToolTest() : previous(GetConfigMgr()), previousEnvironment(TheEnvironment) {
        SetConfigMgr(&config);
        TheEnvironment = &environmentWidths;
        environmentWidths.SetCurrentLineWidth(builtboard::Mil(10));
        previousId = design.GetCurrentToolId();
        previousTool = design.SetCurrentTool(&tool, ManualRouteTool::kRouteKind);
        viaStyle = AddStyle(ObjKind::kViaStyle, "V30", PadShape::kEllipse, 30, 30, 15);
    }
    ~ManualRouteToolTest() override {
        tool.EndRoute();
        design.SetCurrentTool(previousTool, previousId);
        SetConfigMgr(previous);
        TheEnvironment = previousEnvironment;
    }

    PadVia* AddVia(const AppPoint& at, int32_t net) {
        auto* via = new PadVia(ObjKind::kVia, static_cast<uint16_t>(viaStyle->GetIndex()), at, 0);
        via->SetNetIndex(net);
        return Add(via);
    }

    // A route started on a via of a new net, the tool routing.
    PadVia* StartOnVia(ManualRouteTool& on) {
        PcbNet& net = AddNet("N1");
        PadVia* via = AddVia(builtboard::P(1000, 1000), net.GetIndex());
        EXPECT_TRUE(on.LeftClick(builtboard::P(1000, 1000)));
        EXPECT_EQ(on.GetState(), ManualRouteTool::kRouting);
        return via;
    }

    PcbConfigMgr config;
    ConfigMgr* previous;
    Environment environmentWidths;
    Environment* previousEnvironment;
    ManualRouteTool tool;
    Tool* previousTool = nullptr;
    int32_t previousId = 1;
    PadViaStyle* viaStyle = nullptr;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(ManualRouteToolTest, OnlineChecksStayOnUnlessCorneredRoutingMeetsObstacles) {
    for (int32_t routeMode : {0, 1, 2}) {
        for (uint8_t arc : {0, 1}) {
            for (int32_t obstacle : {0, 1, 2, 3}) {
                config.routeMode = routeMode;
                config.obstacleMode = obstacle;
                tool.arcMode = arc;
                const bool suspended = (routeMode == 1 || routeMode == 2) && arc == 0 &&
                                       obstacle != 0;
                EXPECT_EQ(tool.KeepsOnlineChecks(), !suspended)
                    << "route " << routeMode << " arc " << int{arc} << " obstacles " << obstacle;
            }
        }
    }
}

TEST_F(ManualRouteToolTest, CommandsWithoutARouteBeepAndAreStillHandled) {
    for (int32_t id : {ManualRouteTool::kCmdBackUp, ManualRouteTool::kCmdSwitchViaLayer,
                       ManualRouteTool::kCmdTerminateVia, ManualRouteTool::kCmdOtherEnd,
                       ManualRouteTool::kCmdComplete}) {
        const int64_t beeps = plat::BeepCount();
        EXPECT_TRUE(tool.OnCommand(id)) << id;
        EXPECT_EQ(plat::BeepCount(), beeps + 1) << id;
        EXPECT_EQ(tool.GetState(), ManualRouteTool::kIdle);
    }
    EXPECT_FALSE(tool.OnCommand(ManualRouteTool::kFirstCommand - 1));
    EXPECT_FALSE(tool.OnCommand(ManualRouteTool::kLastCommand + 1));
    // The pop-up menu carries every command of the tool.
    std::unique_ptr<plat::Menu> menu = plat::LoadMenu(ManualRouteTool::kPopupMenu);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->Submenu(0), nullptr);
    for (int32_t id = ManualRouteTool::kFirstCommand; id <= ManualRouteTool::kLastCommand; ++id) {
        EXPECT_NE(menu->Submenu(0)->FindCommand(static_cast<uint32_t>(id)), nullptr) << id;
    }
}

TEST_F(ManualRouteToolTest, TheOptionsAndWidthCommandsOpenTheirDialogs) {
    test::ScriptedDialogs dialogs;
    dialogs.OnAny([](plat::Dialog& d) { d.Click(plat::kIdCancel); });
    {
        // The sheet is asked for its routing page, which it does not have yet.
        test::AssertRecorder asserts;
        EXPECT_TRUE(tool.OnCommand(ManualRouteTool::kCmdOptions));
        EXPECT_TRUE(asserts.Raised("cmn/MorvelPropertySheet"));
    }
    EXPECT_TRUE(tool.OnCommand(ManualRouteTool::kCmdWidthDialog));
    ASSERT_EQ(dialogs.Count(), 2u);
    EXPECT_EQ(dialogs.Runs()[0].caption, "Options");
    EXPECT_EQ(dialogs.Runs()[1].caption, "Current Line Width");
    // The viewer's empty handlers.
    for (int32_t id : {ManualRouteTool::kCmdNothing, ManualRouteTool::kCmdNothing2,
                       ManualRouteTool::kCmdNothing3}) {
        EXPECT_TRUE(tool.OnCommand(id));
    }
    EXPECT_EQ(dialogs.Count(), 2u);
}

TEST_F(ManualRouteToolTest, StartsOnANetObjectOnlyAndBackingUpAtOnceBeeps) {
    EXPECT_EQ(tool.GetKind(), 50);
    EXPECT_TRUE(tool.WantsFreeMoves());
    // Nothing of a net under the press: no route.
    AddVia(builtboard::P(500, 500), 0);
    const int64_t before = plat::BeepCount();
    EXPECT_FALSE(tool.LeftClick(builtboard::P(500, 500)));
    EXPECT_EQ(tool.GetState(), ManualRouteTool::kIdle);
    EXPECT_EQ(plat::BeepCount(), before + 1);

    PadVia* via = StartOnVia(tool);
    EXPECT_EQ(tool.startObject, via);
    EXPECT_EQ(tool.startPoint, builtboard::P(1000, 1000));
    ASSERT_GE(tool.records.size(), 1u);
    EXPECT_EQ(tool.records.front().layer, PcbLayerMgr::kTop);
    EXPECT_EQ(tool.undoMark, tool.startStamp);

    const int64_t beeps = plat::BeepCount();
    EXPECT_TRUE(tool.OnCommand(ManualRouteTool::kCmdBackUp));
    EXPECT_EQ(plat::BeepCount(), beeps + 1);
    EXPECT_EQ(tool.GetState(), ManualRouteTool::kRouting);

    // Esc ends the route.
    KeyInfo escape;
    escape.key = 0x1B;
    EXPECT_TRUE(tool.OnKeyDown(escape));
    EXPECT_EQ(tool.GetState(), ManualRouteTool::kIdle);
    EXPECT_TRUE(tool.records.empty());
    EXPECT_EQ(tool.net, nullptr);
}

TEST_F(ManualRouteToolTest, SignalLayerCommandsCountOnlyTheSignalLayers) {
    AddLayer(12, 0, "Inner1");
    AddLayer(13, 2, "Notes");
    StartOnVia(tool);
    // Three signal layers (Top, Bottom, Inner1): index 5 does nothing.
    EXPECT_TRUE(tool.OnCommand(ManualRouteTool::kCmdSignalLayer1 + 4));
    EXPECT_EQ(Layers().GetCurrentLayerNumber(), PcbLayerMgr::kTop);
    // Index 3 is the inner layer, the non-signal layer between not counted.
    EXPECT_TRUE(tool.OnCommand(ManualRouteTool::kCmdSignalLayer1 + 2));
    EXPECT_EQ(Layers().GetCurrentLayerNumber(), 12);
    // A disabled layer is not made current.
    Layers().GetPcbLayer(PcbLayerMgr::kBottom)->SetEnabled(false);
    EXPECT_TRUE(tool.OnCommand(ManualRouteTool::kCmdSignalLayer1 + 1));
    EXPECT_EQ(Layers().GetCurrentLayerNumber(), 12);
}

TEST_F(ManualRouteToolTest, SwitchingTheViaLayerStepsThroughSignalLayersAndWraps) {
    AddLayer(12, 0, "Inner1");
    AddLayer(14, 2, "Notes");
    StartOnVia(tool);
    ASSERT_FALSE(tool.chain.empty());
    for (int32_t expected : {PcbLayerMgr::kBottom, 12, PcbLayerMgr::kTop}) {
        tool.OnCommand(ManualRouteTool::kCmdSwitchViaLayer);
        EXPECT_EQ(Layers().GetCurrentLayerNumber(), expected);
        // The single record follows the layer.
        EXPECT_EQ(tool.records.back().layer, expected);
    }
    // The end of the route on a line: nothing to switch on.
    Line* line = AddLine(PcbLayerMgr::kTop, builtboard::P(1000, 1000), builtboard::P(1200, 1000), builtboard::Mil(10),
                         tool.net->GetIndex());
    tool.chain.push_back(line);
    const int64_t beeps = plat::BeepCount();
    tool.OnCommand(ManualRouteTool::kCmdSwitchViaLayer);
    EXPECT_EQ(plat::BeepCount(), beeps + 1);
    EXPECT_EQ(Layers().GetCurrentLayerNumber(), PcbLayerMgr::kTop);
}

TEST_F(ManualRouteToolTest, CompletingInPushModeRetriesOnceWalkingAroundAndKeepsTheMode) {
    ClickRecorder recorder;
    design.SetCurrentTool(&recorder, ManualRouteTool::kRouteKind);
    PadVia* via = StartOnVia(recorder);
    recorder.modes.clear();
    recorder.target = via;
    config.obstacleMode = 2;
    const int64_t beeps = plat::BeepCount();
    recorder.OnCommand(ManualRouteTool::kCmdComplete);
    EXPECT_EQ(recorder.modes, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(recorder.clicks.back(), recorder.GetHeadPoint());
    EXPECT_EQ(config.obstacleMode, 2);
    EXPECT_EQ(recorder.completing, 0);
    // Still routing afterwards: the route was not completed.
    EXPECT_EQ(plat::BeepCount(), beeps + 1);
    // Walking around already: one click only.
    recorder.modes.clear();
    config.obstacleMode = 1;
    recorder.OnCommand(ManualRouteTool::kCmdComplete);
    EXPECT_EQ(recorder.modes, (std::vector<int32_t>{1}));
    recorder.EndRoute();
    design.SetCurrentTool(&tool, ManualRouteTool::kRouteKind);
}

TEST_F(ManualRouteToolTest, WidthsFollowTheNetsRules) {
    PadVia* via = StartOnVia(tool);
    PcbNet& net = *tool.net;
    ASSERT_TRUE(TheEnvironment->SetLineWidthList({builtboard::Mil(6), builtboard::Mil(8), builtboard::Mil(10), builtboard::Mil(12), builtboard::Mil(20)}));
    TheEnvironment->SetCurrentLineWidth(builtboard::Mil(10));
    // Without rules the width commands do nothing.
    tool.OnCommand(ManualRouteTool::kCmdMinWidth);
    EXPECT_EQ(TheEnvironment->GetCurrentLineWidth(), builtboard::Mil(10));

    AddRule(net.GetAttrs(), ManualRouteTool::kRuleMinWidth, "8mil");
    AddRule(net.GetAttrs(), ManualRouteTool::kRuleMaxWidth, "12mil");
    struct Case {
        int32_t command;
        int32_t from;
        int32_t to;
    };
    const Case cases[] = {
        {ManualRouteTool::kCmdMinWidth, builtboard::Mil(10), builtboard::Mil(8)},
        {ManualRouteTool::kCmdMaxWidth, builtboard::Mil(10), builtboard::Mil(12)},
        // No preferred rule: nothing.
        {ManualRouteTool::kCmdPreferredWidth, builtboard::Mil(10), builtboard::Mil(10)},
        // Stepping stays between the rules and wraps: 12 up skips 20 and 6, gives 8.
        {ManualRouteTool::kCmdStepWidthUp, builtboard::Mil(12), builtboard::Mil(8)},
        {ManualRouteTool::kCmdStepWidthDown, builtboard::Mil(8), builtboard::Mil(12)},
        // The used widths alone, rules aside.
        {ManualRouteTool::kCmdNextWidth, builtboard::Mil(12), builtboard::Mil(20)},
        {ManualRouteTool::kCmdPreviousWidth, builtboard::Mil(6), builtboard::Mil(20)},
    };
    for (const Case& c : cases) {
        TheEnvironment->SetCurrentLineWidth(c.from);
        tool.OnCommand(c.command);
        EXPECT_EQ(TheEnvironment->GetCurrentLineWidth(), c.to) << c.command;
    }

    // After a layer change a width outside the rules becomes the nearest rule there is.
    struct Adjust {
        int32_t from;
        int32_t to;
    };
    for (const Adjust a : {Adjust{builtboard::Mil(20), builtboard::Mil(8)}, Adjust{builtboard::Mil(6), builtboard::Mil(8)}, Adjust{builtboard::Mil(10), builtboard::Mil(10)}}) {
        TheEnvironment->SetCurrentLineWidth(a.from);
        tool.AdjustWidthToRules();
        EXPECT_EQ(TheEnvironment->GetCurrentLineWidth(), a.to) << a.from;
    }
    AddRule(net.GetAttrs(), ManualRouteTool::kRulePreferredWidth, "11mil");
    TheEnvironment->SetCurrentLineWidth(builtboard::Mil(20));
    tool.AdjustWidthToRules();
    EXPECT_EQ(TheEnvironment->GetCurrentLineWidth(), builtboard::Mil(11));
    (void)via;
}

TEST_F(ManualRouteToolTest, PromptAndStatusNameTheNetItsClassRulesAndPads) {
    PcbNet& net = AddNet("CLK");
    auto netClass = std::make_unique<NetClass>(int16_t{4});
    netClass->SetName("FAST");
    ASSERT_TRUE(design.netClassMgr->Add(netClass.get()));
    netClass.release();
    net.SetClassIndex(4);
    AddRule(net.GetAttrs(), ManualRouteTool::kRuleMaxLength, "2000mil");
    AddRule(net.GetAttrs(), ManualRouteTool::kRuleMaxVias, "3");

    const PadViaStyle* padStyle =
        AddStyle(ObjKind::kPadStyle, "P40", PadShape::kEllipse, 40, 40, 20);
    Cmponent* part = Define("RES", 1);
    Pattern* r1 = Place(part, "FP", "R1", builtboard::P(0, 0), padStyle, {builtboard::P(0, 0)});
    Pattern* r2 = Place(part, "FP", "R2", builtboard::P(2000, 0), padStyle, {builtboard::P(0, 0)});
    ASSERT_TRUE(net.AddNode(r1->GetPadAt(0)));
    ASSERT_TRUE(net.AddNode(r2->GetPadAt(0)));
    AddLine(PcbLayerMgr::kTop, builtboard::P(0, 0), builtboard::P(1000, 0), builtboard::Mil(10), net.GetIndex());
    // A piece of the net's copper off the connection's path: in the net's length, not in the
    // connection's.
    AddLine(PcbLayerMgr::kTop, builtboard::P(0, 4000), builtboard::P(500, 4000), builtboard::Mil(10), net.GetIndex());

    ASSERT_TRUE(tool.LeftClick(builtboard::P(0, 0)));
    ASSERT_EQ(tool.net, &net);
    const std::string prompt = tool.GetPrompt();
    const std::string expected = "Routing net CLK, class FAST, length at most 2000";
    EXPECT_EQ(prompt.substr(0, expected.size()), expected) << prompt;
    EXPECT_NE(prompt.find(", at most 3 vias"), std::string::npos) << prompt;

    EXPECT_EQ(tool.GetRouteStatus(0).rfind("Net length: 1500", 0), 0u) << tool.GetRouteStatus(0);
    // The two pads by reference and pin, the routed length, the unrouted length.
    const std::string connection = tool.GetRouteStatus(1);
    EXPECT_NE(connection.find("R1-1"), std::string::npos) << connection;
    EXPECT_NE(connection.find("R2-1"), std::string::npos) << connection;
    EXPECT_NE(connection.find(": routed 1000.0mil, unrouted 2000.0mil"), std::string::npos)
        << connection;
}

}  // namespace

namespace {

TEST_F(ManualRouteToolTest, BackingUpToTheFirstRecordRebasesTheUndoMark) {
    config.obstacleMode = 0;
    StartOnVia(tool);
    const uint64_t before = boardgen::DesignDigest(design);
    const int32_t firstMark = tool.undoMark;
    ASSERT_EQ(tool.firstGroupEdited, 0);
    // A committed step, then backing up over it (and the tentative step after it).
    tool.LeftClick(builtboard::P(1200, 1000));
    ASSERT_EQ(tool.records.size(), 2u);
    tool.OnMouseMove(builtboard::P(1400, 1200), false, 0);
    tool.OnCommand(ManualRouteTool::kCmdBackUp);
    tool.OnCommand(ManualRouteTool::kCmdBackUp);
    // Only the first record is left (a tentative step follows the cursor again): the mark
    // moved on past the groups that are gone.
    EXPECT_GT(tool.undoMark, firstMark);
    tool.CancelRoute();
    EXPECT_EQ(boardgen::DesignDigest(design), before);
}

}  // namespace
