// Damaged copper in a route's way: the push is refused, everything it did is taken back (the
// board's digest is the one before), no operation is left running and no batch open; a push
// that goes through anyway leaves octilinear copper on the grid and every net's islands.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <vector>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/push/PushEngine.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/PushBoard.h"
#include "bench/generators/PushSceneBytes.h"
#include "bench/generators/RouteBoard.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/view/GridMngr.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

using pushboard::PushBoard;

struct Damage {
    const char* what;
    std::function<void(PushBoard&)> make;
};

// The route runs along row 0 from the pad to cell 30; every damage lies across it.
const Damage kDamages[] = {
    {"overlapping traces of two other nets",
     [](PushBoard& s) {
         s.Trace(s.At(6, 0), s.At(20, 0), s.OtherNet(0));
         s.Trace(s.At(10, 0), s.At(24, 0), s.OtherNet(1));
     }},
    {"a trace that is not octilinear",
     [](PushBoard& s) { s.Trace(s.At(8, -3), s.At(20, 2), s.OtherNet(0)); }},
    {"a zero-length line in a pushed trace",
     [](PushBoard& s) {
         s.Trace(s.At(8, 0), s.At(16, 0), s.OtherNet(0));
         s.Trace(s.At(16, 0), s.At(16, 0), s.OtherNet(0));
         s.Trace(s.At(16, 0), s.At(22, 0), s.OtherNet(0));
     }},
    {"a via without a shape on the route's layer",
     [](PushBoard& s) {
         const uint16_t bottomOnly = s.AddViaStyle("BOTTOMVIA", 2);
         s.Via(s.At(14, 0), s.OtherNet(0), bottomOnly);
         s.Trace(s.At(14, 0), s.At(14, 6), s.OtherNet(0));
         s.Trace(s.At(8, 0), s.At(14, 0), s.OtherNet(0));
     }},
    {"a grid of two steps",
     [](PushBoard& s) {
         s.Trace(s.At(8, 0), s.At(20, 0), s.OtherNet(0));
         GridMngr& grid = *s.Design().gridMngr;
         int32_t index = -1;
         ASSERT_TRUE(grid.FindOrAddGrid(
             {boardgen::routeboard::kGridStep, boardgen::routeboard::kGridStep / 2}, &index,
             nullptr));
         grid.SetAbsoluteGrid(index);
     }},
};

TEST(PushDamagedBoard, EachDamageInTheRoutesWayRefusesThePushAndLeavesTheBoardAsItWas) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    const std::string fonts = (test::BuiltResourceFolder() / "fonts").string();
    boardgen::BoardEnvironment environment{fonts};
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        MorvelObj::ResetSerialCounter();
        PushEngine::ResetForTests();
        std::string error;
        std::unique_ptr<PushBoard> scene = PushBoard::Make(fonts, &error);
        ASSERT_NE(scene, nullptr) << error;
        damage.make(*scene);
        const auto route = scene->LayRoute({scene->At(0, 0), scene->At(30, 0)});
        ASSERT_EQ(route.size(), 1u);
        // What a damaged board trips on its way to the refusal is no fault here.
        test::AssertRecorder tolerated;
        for (const int32_t level : {0, 2}) {
            SCOPED_TRACE(level);
            const pushboard::Outcome outcome = scene->Push(route, level);
            EXPECT_FALSE(outcome.pushed);
            EXPECT_TRUE(outcome.found.Sound()) << outcome.found.Describe();
            EXPECT_FALSE(PushEngine::Instance()->IsRunning());
            EXPECT_FALSE(scene->Design().GetPcbNetMgr()->GetUndoMgr().IsGroupOpen());
        }
    }
}

// Scenes the fuzz target found (bench/PushSceneBytes), each pushed once: a diagonal trace
// ending on the route's pad in 90-degree mode, two one-step grids the copper does not follow,
// short traces by the pad. Each push laid a line with an end off the grid.
const std::vector<uint8_t> kFoundScenes[] = {
    {1, 1, 16, 1, 1, 0, 2, 50, 15, 0, 0, 0, 15, 6, 43, 8, 0, 0, 29, 48, 15, 0, 0, 15, 6, 0, 8, 0, 0, 29},
    {1, 0, 1, 0, 4, 0, 86, 65, 82, 73, 65, 78, 84, 68, 69, 83, 67, 82, 1, 0, 13, 32, 6, 2, 0, 20, 29},
    {1, 1, 1, 0, 2, 34, 15, 0, 0, 53, 15, 0, 0, 15, 6, 0, 130, 130, 130, 8, 0, 0, 29},
    {1, 0, 1, 0, 3, 0, 6, 0, 0, 1, 0, 1, 0, 13, 32, 6, 2, 255, 235, 253, 255, 242, 255, 255, 226},
};

// Scenes the fuzz target found that changed another net's islands: a push answered true and
// one other net came out with its islands joined to copper the push never moved (in the
// second, the rerouted copy of a diagonal trace ending on the route's far end meets its net's
// parallel trace).
const std::vector<uint8_t> kIslandScenes[] = {
    {1, 0, 238, 0, 8, 0, 0, 1, 8, 0, 12, 61, 0, 0, 0, 0, 1, 0, 93, 0, 13, 32, 18},
    {1, 0, 1, 0, 27, 0, 1, 1, 0, 29, 1, 0, 2, 0, 0, 1, 0, 1, 0, 27, 0},
    {1, 1, 16, 50, 15, 0, 0, 48, 15, 0, 0, 15, 6, 0, 8, 0, 32, 32, 32, 32,
     2, 0, 48, 15, 0, 8, 0, 0, 29, 48, 15, 0, 0, 15, 6, 0, 8, 0, 0, 29},
    {1, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
     255, 255, 255, 255, 255, 1, 96, 3, 0, 8, 0, 0, 255, 7, 0, 1, 0, 0, 0, 29},
    // Islands the push rerouted whole, each on its own, whose copies meet: a join the push may
    // make (the checks once took it for a change).
    {1, 0, 1, 0, 4, 0, 86, 0, 0, 0, 0, 0, 0, 0, 30, 32, 32, 32, 32, 32,
     32, 32, 32, 32, 32, 32, 83, 67, 82, 1, 0, 13, 32, 6, 2, 0, 20, 29},
};

void PushEachScene(const std::vector<uint8_t>* scenes, size_t count) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    const std::string fonts = (test::BuiltResourceFolder() / "fonts").string();
    boardgen::BoardEnvironment environment{fonts};
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i + 1);
        const std::vector<uint8_t>& bytes = scenes[i];
        MorvelObj::ResetSerialCounter();
        PushEngine::ResetForTests();
        std::string error;
        std::unique_ptr<PushBoard> board = PushBoard::Make(fonts, &error);
        ASSERT_NE(board, nullptr) << error;
        const pushboard::BytesScene made =
            pushboard::SceneFromBytes(*board, bytes.data(), bytes.size());
        ASSERT_FALSE(made.route.empty());
        test::AssertRecorder tolerated;
        const pushboard::Outcome outcome = board->Push(made.route, made.pushLevel);
        EXPECT_TRUE(outcome.found.Sound()) << outcome.found.Describe();
        EXPECT_FALSE(PushEngine::Instance()->IsRunning());
    }
}

TEST(PushDamagedBoard, APushLaysNoLineOffTheGridOrRefuses) {
    PushEachScene(kFoundScenes, std::size(kFoundScenes));
}

TEST(PushDamagedBoard, APushJoinsNoOtherNetsIslandsToCopperItLeftOrRefuses) {
    PushEachScene(kIslandScenes, std::size(kIslandScenes));
}

}  // namespace
