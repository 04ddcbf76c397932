// The route options: corner mode cycling, the grid rules of the obstacle modes, the route
// bar's obstacle list and the per-design companion file names.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/route/CycleRouteMode.h"
#include "Pcb/route/RouteConfigMgr.h"
#include "Pcb/route/RouteOptionChecks.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/Tool.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// A tool that records the mouse moves it is sent.
class MoveRecorder : public Tool {
public:
    MoveRecorder() { kind = 50; }
    bool OnMouseMove(const AppPoint& point, bool buttonDown, int32_t) override {
        moves.push_back(point);
        // Sticky: one move with the button held keeps it true, so a single check at the end covers
        // the moves before it.
        pressed = pressed || buttonDown;
        return true;
    }
    bool IsActive() override { return active; }
    bool AcceptsNonUniformGrid() override { return false; }
    bool AcceptsOddGrid() override { return false; }
    std::vector<AppPoint> moves;
    bool pressed = false;
    bool active = true;
};

class RouteOptionsTest : public builtboard::BuiltBoard {
protected:
    RouteOptionsTest() : previous(GetConfigMgr()) {
        SetConfigMgr(&config);
        design.cursorPosition = builtboard::P(100, 200);
        // Read before the tool is swapped in, since the call below makes 50 the current id.
        previousId = design.GetCurrentToolId();
        previousTool = design.SetCurrentTool(&tool, 50);
    }
    // The tool and the config are members of the fixture, so the design and the global pointer
    // must let go of them before they are destroyed; a destructor's body runs ahead of its
    // members' destruction.
    ~RouteOptionsTest() override {
        design.SetCurrentTool(previousTool, previousId);
        SetConfigMgr(previous);
    }

    GridMngr& Grid() { return *design.gridMngr; }
    // The active grid of the steps (database units) with the relative origin.
    void UseGrid(const GridMngr::Grid& steps, const AppPoint& origin) {
        Grid().SetAbsoluteMode(false);
        // A failed lookup leaves the helper at the ASSERT, so the start value -1 never becomes the
        // relative grid.
        int32_t index = -1;
        ASSERT_TRUE(Grid().FindOrAddGrid(steps, &index, nullptr));
        Grid().SetRelativeGrid(index);
        Grid().SetOrigin(origin);
    }

    PcbConfigMgr config;
    ConfigMgr* previous;
    MoveRecorder tool;
    Tool* previousTool = nullptr;
    int32_t previousId = 1;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(RouteOptionsTest, CornerModesCycleThroughTheEnabledOnesOnly) {
    // Only 45 degrees by default: the mode stays and the tool is not disturbed.
    EXPECT_FALSE(CycleRouteMode(true));
    EXPECT_EQ(config.routeMode, 1);
    EXPECT_TRUE(tool.moves.empty());

    config.anyAngleEnabled = config.orthogonalEnabled = 1;
    struct Case {
        int32_t from;
        bool forward;
        int32_t to;
    };
    // Forward runs 0, 1, 2 and wraps to 0; backward from 0 wraps to 2. The cases set the mode
    // themselves and do not build on each other.
    for (const Case c : {Case{2, true, 0}, Case{0, true, 1}, Case{0, false, 2}, Case{1, false, 0}}) {
        config.routeMode = c.from;
        EXPECT_TRUE(CycleRouteMode(c.forward));
        EXPECT_EQ(config.routeMode, c.to) << c.from << (c.forward ? " forward" : " backward");
    }
    // Each change moved the tool to the cursor with no button held.
    ASSERT_EQ(tool.moves.size(), 4u);
    EXPECT_EQ(tool.moves.back(), design.cursorPosition);
    EXPECT_FALSE(tool.pressed);

    // A disabled mode is skipped: from 1 forward, 2 is off, so 0.
    config.orthogonalEnabled = 0;
    config.routeMode = 1;
    EXPECT_TRUE(StepRouteMode(config, true));
    EXPECT_EQ(config.routeMode, 0);
}

TEST_F(RouteOptionsTest, ObstacleModesNeedASingleEvenGridAndAnEvenOrigin) {
    struct Case {
        const char* what;
        GridMngr::Grid steps;
        AppPoint origin;
        uint32_t refusal;
    };
    // The first three break one rule apiece: 63500 and 127000 are both even, so the number of
    // steps is what is refused; 63501 is a single step but odd; the origin (1, 0) has one odd
    // coordinate, and that is enough. A refusal of 0 means the grid will do.
    const Case cases[] = {
        {"two steps", {63500, 127000}, AppPoint(0, 0), 57557},
        {"an odd step", {63501}, AppPoint(0, 0), 57559},
        {"an odd origin", {63500}, AppPoint(1, 0), 57700},
        {"even step and origin", {63500}, AppPoint(2, 4), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseGrid(c.steps, c.origin);
        EXPECT_EQ(ObstacleModeGridFault(Grid()), c.refusal);
        // Starts from 1 so that both outcomes show: a refused change leaves 1, an accepted one
        // gives 2.
        config.obstacleMode = 1;
        boxes.Clear();
        EXPECT_EQ(SetObstacleMode(2), c.refusal == 0);
        EXPECT_EQ(config.obstacleMode, c.refusal == 0 ? 2 : 1);
        EXPECT_EQ(boxes.Count(), c.refusal == 0 ? 0u : 1u);
        // Ignoring obstacles needs no grid at all.
        EXPECT_TRUE(SetObstacleMode(0));
        EXPECT_EQ(config.obstacleMode, 0);
    }
}

TEST_F(RouteOptionsTest, AnObstacleListChoiceOnAnUnsuitableGridFallsBackToIgnoring) {
    UseGrid({63500, 127000}, AppPoint(0, 0));
    // Stored directly, past SetObstacleMode, so the choice is in place before its grid has been
    // checked.
    config.obstacleMode = 3;
    tool.active = false;
    CheckObstacleListChoice();
    EXPECT_EQ(config.obstacleMode, 3);
    EXPECT_EQ(boxes.Count(), 0u);

    // Grid and mode are as before; the active tool alone makes the check act, and one message is
    // shown.
    tool.active = true;
    CheckObstacleListChoice();
    EXPECT_EQ(config.obstacleMode, 0);
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(RouteOptionsTest, CompanionNamesFollowTheDesignPathWithEitherSeparator) {
    struct Case {
        const char* path;
        const char* strategy;
        const char* doFile;
        const char* routed;
        const char* log;
    };
    // The extension runs from the last dot after the last separator and is swapped for STR or DO.
    // The routed name puts R before the file name and keeps the extension, and the log swaps it on
    // that name. Without an extension, as in /b.d/board, the new one is appended.
    const Case cases[] = {
        {"C:\\b\\board.pcb", "C:\\b\\board.STR", "C:\\b\\board.DO", "C:\\b\\Rboard.pcb",
         "C:\\b\\Rboard.LOG"},
        {"/b/board.pcb", "/b/board.STR", "/b/board.DO", "/b/Rboard.pcb", "/b/Rboard.LOG"},
        // A dot in a folder name is not the extension's.
        {"/b.d/board", "/b.d/board.STR", "/b.d/board.DO", "/b.d/Rboard", "/b.d/Rboard.LOG"},
        {"board.pcb", "board.STR", "board.DO", "Rboard.pcb", "Rboard.LOG"},
    };
    for (const Case& c : cases) {
        design.SetDocumentPath(c.path);
        // A new manager for each path, so that no name can be left over from the one before.
        RouteConfigMgr mgr;
        EXPECT_TRUE(mgr.DeriveFileNames(&design)) << c.path;
        EXPECT_EQ(mgr.GetStrategyFileName(), c.strategy);
        EXPECT_EQ(mgr.GetDoFileName(), c.doFile);
        EXPECT_EQ(mgr.GetRoutedFileName(), c.routed);
        EXPECT_EQ(mgr.GetRouteLogFileName(), c.log);
    }
    // No path: no names, and that is no failure.
    design.SetDocumentPath("");
    RouteConfigMgr mgr;
    EXPECT_TRUE(mgr.DeriveFileNames(&design));
    EXPECT_TRUE(mgr.GetRoutedFileName().empty());
}

TEST_F(RouteOptionsTest, APathTooLongForTheNamesIsReportedAndLeavesNone) {
    // One character for the slash, PATH_MAX - 4 letters and four for .pcb make PATH_MAX + 1: with
    // a PATH_MAX of 4096 the path has 4097 characters.
    design.SetDocumentPath("/" + std::string(PATH_MAX - 4, 'a') + ".pcb");
    RouteConfigMgr mgr;
    EXPECT_FALSE(mgr.DeriveFileNames(&design));
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(mgr.GetStrategyFileName().empty());
    EXPECT_TRUE(mgr.GetRoutedFileName().empty());

    // The base answers nothing of its own and says so.
    test::AssertRecorder asserts;
    // A plain base object, so its own answer is seen: 0 together with a raised assert. The manager
    // answers 4 and 1 even though its names could not be made.
    RouteConfigBase base;
    EXPECT_EQ(base.GetArcOutputMode(), 0);
    EXPECT_TRUE(asserts.Raised("cmn/RtCfgBase"));
    EXPECT_EQ(mgr.GetArcOutputMode(), 4);
    EXPECT_EQ(mgr.GetRipUpDefault(), 1);
}

}  // namespace

namespace {

TEST_F(RouteOptionsTest, AnOpenedBoardDerivesItsCompanionNamesFromItsPath) {
    InstallBinaryBoardReader();
    const std::string path = ZENTOR_EXAMPLE_BOARD;
    // Keeps the slash. Without one, npos + 1 wraps to 0 and the folder is empty, which still fits
    // the names expected below.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    PcbDesign opened;
    CurrentDesign = &opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    ASSERT_NE(opened.GetRouteConfigMgr(), nullptr);
    EXPECT_EQ(opened.GetRouteConfigMgr()->GetRoutedFileName(), folder + "Rgenerated.pcb");
    EXPECT_EQ(opened.GetRouteConfigMgr()->GetDoFileName(), folder + "generated.DO");
    EXPECT_EQ(opened.routeConfigMgr, opened.GetRouteConfigMgr());
    // The opened design is destroyed at the end of this scope, so the global goes back to the
    // fixture's design while both are alive.
    CurrentDesign = &design;
}

}  // namespace
