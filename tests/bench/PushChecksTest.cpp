// The checks after a push find each thing a push must not leave behind.
#include "bench/generators/PushChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/push/PushUtils.h"
#include "Pcb/route/RouteToolUtils.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/PushBoard.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

using pushboard::PushBoard;

// A recorded edit as a push makes one: in a batch, stamped.
void AddStamped(PushBoard& s, const AppPoint& a, const AppPoint& b, int32_t net) {
    // The line is added and stamped between BeginBatch and EndBatch, so that both belong to one
    // batch.
    ASSERT_TRUE(RouteToolUtils::BeginBatch());
    Line* line = Line::LineFromPoints(a, b, MilsToUnits(10), Line::kPenContinuous);
    line->SetLayer(PcbLayerMgr::kTop);
    line->SetNetIndex(net);
    line->UpdateBounds();
    ASSERT_TRUE(RouteToolUtils::AddObject(line));
    PushUtils::Stamp({line});
    RouteToolUtils::EndBatch();
}

// One change to a fresh scene and the findings it must lead to: change gets the scene and the
// middle one of its three joined segments, expect gets what CheckAfter returned.
struct Case {
    const char* what;
    // Handed to CheckAfter as the outcome of the push. It is false in the last case alone, whose
    // line runs straight between two grid points, so that digestKept is what has to tell of it.
    bool pushed;
    std::function<void(PushBoard&, Line* middle)> change;
    std::function<void(const pushchecks::Findings&)> expect;
};

TEST(PushChecks, EachBrokenRuleIsFoundAndAnUntouchedBoardPasses) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    const std::string fonts = (test::BuiltResourceFolder() / "fonts").string();
    boardgen::BoardEnvironment environment{fonts};
    const Case cases[] = {
        {"nothing changed", true, [](PushBoard&, Line*) {},
         [](const pushchecks::Findings& f) { EXPECT_TRUE(f.Sound()) << f.Describe(); }},
        {"a pushed trace at an odd angle", true,
         [](PushBoard& s, Line*) { AddStamped(s, s.At(2, 10), s.At(9, 13), s.OtherNet(3)); },
         [](const pushchecks::Findings& f) {
             // From (2, 10) to (9, 13) is 7 steps one way and 3 the other, so neither straight nor
             // at 45 degrees.
             EXPECT_EQ(f.notOctilinear, 1);
             EXPECT_FALSE(f.Sound());
         }},
        {"a pushed trace ending off the grid", true,
         [](PushBoard& s, Line*) {
             // At 2540 units to the mil this is about 0.4 mil. The shift is along x alone, so the
             // trace stays level: one vertex leaves the grid and no angle is wrong.
             AppPoint off = s.At(9, 10);
             off.x += 1000;
             AddStamped(s, s.At(2, 10), off, s.OtherNet(3));
         },
         [](const pushchecks::Findings& f) {
             EXPECT_EQ(f.offGridVertices, 1);
             EXPECT_EQ(f.notOctilinear, 0);
         }},
        {"a trace between two pads cut in the middle", true,
         [](PushBoard&, Line* middle) {
             // Without the segment from 8 to 12 the pads at 4 and 16 are no longer joined, which
             // must show as one entry in changedIslands.
             ASSERT_TRUE(RouteToolUtils::BeginBatch());
             ASSERT_TRUE(RouteToolUtils::DeleteObject(middle));
             RouteToolUtils::EndBatch();
         },
         [](const pushchecks::Findings& f) { EXPECT_EQ(f.changedIslands.size(), 1u); }},
        {"the route's own net joined", true,
         [](PushBoard& s, Line*) { AddStamped(s, s.At(0, 0), s.At(12, 0), s.RouteNet()); },
         [](const pushchecks::Findings& f) { EXPECT_TRUE(f.Sound()) << f.Describe(); }},
        {"a refused push that left a line", false,
         [](PushBoard& s, Line*) { AddStamped(s, s.At(2, 10), s.At(9, 10), s.OtherNet(3)); },
         [](const pushchecks::Findings& f) { EXPECT_FALSE(f.digestKept); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MorvelObj::ResetSerialCounter();
        std::string error;
        std::unique_ptr<PushBoard> scene = PushBoard::Make(fonts, &error);
        ASSERT_NE(scene, nullptr) << error;
        // Two pads of one net joined by three segments, and a pad of the route net.
        const int32_t net = scene->OtherNet(2);
        scene->Pad(scene->At(4, -8), net, true);
        scene->Pad(scene->At(16, -8), net, true);
        scene->Trace(scene->At(4, -8), scene->At(8, -8), net);
        Line* middle = scene->Trace(scene->At(8, -8), scene->At(12, -8), net);
        scene->Trace(scene->At(12, -8), scene->At(16, -8), net);
        // The case that joins the route's own net ends its trace on this pad. The net's
        // connections change, yet the findings must stay sound; CheckAfter is told which net that
        // is.
        scene->Pad(scene->At(12, 0), scene->RouteNet(), true);
        // Taken once the pads and traces stand, so that only what change does counts as a
        // difference.
        const pushchecks::Before before = pushchecks::TakeBefore(scene->Design());
        c.change(*scene, middle);
        c.expect(pushchecks::CheckAfter(scene->Design(), before, c.pushed, scene->RouteNet()));
    }
}

}  // namespace
