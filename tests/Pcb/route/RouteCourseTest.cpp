// Whole routes on a generated routing board, driven through the tool calls the view makes: a
// cancelled route leaves the board as it was, a finished one undoes in one step.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/route/ManualRouteTool.h"
#include "bench/generators/BoardDigest.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/RouteBoard.h"
#include "bench/generators/RouteDriver.h"
#include "Pcb/drc/ViolationUtils.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

class RouteCourseTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousConfig = GetConfigMgr();
        SetConfigMgr(&config);
        boardgen::routeboard::Options options;
        options.connections = 2;
        options.density = 10;
        options.fontFolder = (test::BuiltResourceFolder() / "fonts").string();
        std::string error;
        board = boardgen::routeboard::RouteBoard::Make(options, &error);
        ASSERT_NE(board, nullptr) << error;
        CurrentDesign = &board->Design();
        board->Design().GetPcbLayerMgr()->SetCurrentLayer(PcbLayerMgr::kTop);
        driver = std::make_unique<routedriver::RouteDriver>(board->Design());
        connections = routedriver::ConnectionLines(board->Design());
        ASSERT_FALSE(connections.empty());
    }
    void TearDown() override {
        driver.reset();
        board.reset();
        CurrentDesign = nullptr;
        SetConfigMgr(previousConfig);
    }

    uint64_t Digest() { return boardgen::DesignDigest(board->Design()); }
    ManualRouteTool& Tool() { return driver->GetTool(); }
    bool Routing() { return Tool().GetState() == ManualRouteTool::kRouting; }

    test::ScopedBuiltResourceModule resources{"Brasca"};
    boardgen::BoardEnvironment environment{(test::BuiltResourceFolder() / "fonts").string()};
    ConfigMgr* previousConfig = nullptr;
    PcbConfigMgr config;
    std::unique_ptr<boardgen::routeboard::RouteBoard> board;
    std::unique_ptr<routedriver::RouteDriver> driver;
    std::vector<routedriver::Connection> connections;
};

// Found by the route-steps fuzzer: a press beside a pad picks the net's trace that ends there,
// which the route turns to grow from its end; the cancel must turn it back.
TEST_F(RouteCourseTest, ARouteBegunAtATracesStartCancelsToTheBoardAsItWas) {
    config.routeMode = 0;
    config.obstacleMode = 2;
    config.glossLevel = 1;
    const routedriver::Connection& c = connections[0];
    const uint64_t before = Digest();
    driver->Press(AppPoint(c.to.x - 61, c.to.y));
    ASSERT_TRUE(Routing());
    ASSERT_EQ(Tool().startObject->GetKind(), ObjKind::kLine);
    driver->Press(AppPoint(c.to.x, c.to.y + 15));
    driver->Press(AppPoint(c.from.x, c.from.y + 1));
    driver->Press(AppPoint(c.from.x, c.from.y + 4));
    ASSERT_TRUE(Routing());
    Tool().CancelRoute();
    EXPECT_EQ(Digest(), before);
}

// Thirty committed steps from the first pad, a staircase of grid steps towards the far pad:
// each lays a step of its own; cancelled, the board is as before the press; finished, one undo
// takes the whole route back.
TEST_F(RouteCourseTest, AFinishedRouteUndoesInOneStepAndACancelledOneLeavesTheBoard) {
    config.routeMode = 1;
    config.obstacleMode = 1;
    const routedriver::Connection& c = connections[0];
    const int32_t step = boardgen::routeboard::kGridStep;
    const int32_t dx = c.to.x >= c.from.x ? step : -step;
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "finished" : "cancelled");
        const uint64_t before = Digest();
        ASSERT_TRUE(driver->Press(c.from));
        ASSERT_TRUE(Routing());
        AppPoint at = c.from;
        for (int32_t i = 0; i < 30; ++i) {
            at = (i % 2) == 0 ? AppPoint(at.x + dx, at.y) : AppPoint(at.x, at.y + step);
            driver->Move(at);
            driver->Press(at);
            ASSERT_TRUE(Routing()) << "step " << i;
            ASSERT_EQ(Tool().records.size(), static_cast<size_t>(i + 2)) << "step " << i;
            ASSERT_EQ(Tool().GetHeadPoint(), at) << "step " << i;
        }
        if (finish) {
            Tool().FinishRoute();
            EXPECT_NE(Digest(), before);
            board->Design().GetPcbNetMgr()->GetUndoMgr().Undo();
        } else {
            Tool().CancelRoute();
        }
        EXPECT_FALSE(Routing());
        EXPECT_EQ(Digest(), before);
        // The shapes the walk-arounds were judged by went with the route.
        EXPECT_EQ(ViolationUtils::CachedShapeCount(), 0);
    }
}

// A route that went down a via to the other side: cancelled, it leaves the layer current that
// was current before the press, so that the program state is as it was too.
TEST_F(RouteCourseTest, ACancelledRouteMakesTheLayerBeforeItCurrentAgain) {
    config.routeMode = 1;
    config.obstacleMode = 0;
    const routedriver::Connection& c = connections[0];
    const int32_t step = boardgen::routeboard::kGridStep;
    const auto programState = [&] {
        return boardgen::DesignDigestParts(board->Design()).at("program state");
    };
    const uint64_t before = programState();
    ASSERT_TRUE(driver->Press(c.from));
    const AppPoint via(c.from.x, c.from.y + 4 * step);
    driver->Move(via);
    driver->Press(via);
    driver->ChangeLayer(PcbLayerMgr::kBottom);
    ASSERT_TRUE(Routing());
    ASSERT_EQ(board->Design().GetPcbLayerMgr()->GetCurrentLayerNumber(), PcbLayerMgr::kBottom);
    ASSERT_GE(Tool().records.size(), 3u);
    Tool().CancelRoute();
    EXPECT_EQ(board->Design().GetPcbLayerMgr()->GetCurrentLayerNumber(), PcbLayerMgr::kTop);
    EXPECT_EQ(programState(), before);
}

// The 1,000-connection board of seed 2: connection 1000's search found a chain of cells
// through a sliver (a cell of no width where two grown outlines meet along a slanted side),
// but no crossing into it lay on it, so the path could not be built and the connection stayed
// unrouted although a legal path exists. A second search passes over slivers.
TEST(RouteCourseBoards, AChainThroughASliverIsSearchedAgainWithoutIt) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    const std::string fonts = (test::BuiltResourceFolder() / "fonts").string();
    boardgen::BoardEnvironment environment{fonts};
    ConfigMgr* previousConfig = GetConfigMgr();
    PcbConfigMgr config;
    SetConfigMgr(&config);
    config.routeMode = 1;
    config.obstacleMode = 1;
    MorvelObj::ResetSerialCounter();
    ViolationUtils::ClearViolationShapes();
    boardgen::routeboard::Options options;
    options.connections = 1000;
    options.density = 20;
    options.seed = 2;
    options.fontFolder = fonts;
    std::string error;
    auto board = boardgen::routeboard::RouteBoard::Make(options, &error);
    ASSERT_NE(board, nullptr) << error;
    CurrentDesign = &board->Design();
    board->Design().GetPcbLayerMgr()->SetCurrentLayer(PcbLayerMgr::kTop);
    const boardgen::routeboard::Connection& last = board->GetConnections().back();
    {
        routedriver::RouteDriver driver(board->Design());
        const routedriver::RouteResult result =
            driver.RouteConnection({last.net, last.from, last.to});
        EXPECT_TRUE(result.routed);
        EXPECT_GT(result.segments, 0);
    }
    CurrentDesign = nullptr;
    SetConfigMgr(previousConfig);
}

}  // namespace
