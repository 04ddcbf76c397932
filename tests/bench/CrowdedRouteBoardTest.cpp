// The crowded routing board: its obstacles clear one another, and each connection's straight
// way runs into the first trace of a bus (and the via on its row) and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/route/ManualRouteTool.h"
#include "Pcb/route/RouteToolUtils.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/PushChecks.h"
#include "bench/generators/RouteDriver.h"
#include "bench/generators/RouteBoard.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

// Tests the crowded routing board first as it stands, by running the violation detector over its
// copper and over a straight trace for each connection, and then by driving a push route through
// it. This helper walks the nets and gathers their lines and vias, of one net or, with 0, of all.
// Each test sets up the board environment and resets the serial counter before making its board,
// then makes the design current until the end.
std::vector<DrawObj*> NetCopper(PcbDesign& design, int32_t only = 0) {
    std::vector<DrawObj*> copper;
    PcbNetMgr& nets = *design.GetPcbNetMgr();
    for (SetObj* member = nets.First(); member != nullptr; member = nets.Next()) {
        auto* net = dynamic_cast<PcbNet*>(member);
        // The manager's set can yield members that are not a PcbNet; the cast gives null for them
        // and they are passed over.
        if (net == nullptr || (only != 0 && net->GetIndex() != only)) {
            continue;
        }
        for (DrawObj* object = net->GetHead(); object != nullptr;
             object = object->GetNextInNet()) {
            if (object->GetKind() == ObjKind::kLine || object->GetKind() == ObjKind::kVia) {
                copper.push_back(object);
            }
        }
    }
    return copper;
}

TEST(CrowdedRouteBoard, ObstaclesClearEachOtherAndEachConnectionRunsIntoItsBus) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    const std::string fonts = (test::BuiltResourceFolder() / "fonts").string();
    boardgen::BoardEnvironment environment{fonts};
    MorvelObj::ResetSerialCounter();
    boardgen::routeboard::Options options;
    options.connections = 4;
    options.crowded = true;
    options.fontFolder = fonts;
    std::string error;
    auto board = boardgen::routeboard::RouteBoard::Make(options, &error);
    ASSERT_NE(board, nullptr) << error;
    PcbDesign& design = board->Design();
    CurrentDesign = &design;
    // The largest clearance in the rules serves as the detector's reach, so that the widest rule
    // is still covered.
    const int32_t reach = dynamic_cast<PcbRulesMgr*>(design.rulesMgr)->GetMaxClearance();

    std::vector<ViolationDetector::Violation> among;
    ViolationDetector().Detect(design, NetCopper(design), reach, among);
    // Each violation becomes a failure of its own with net, kind and position, which tells more
    // than a count; an empty list passes.
    for (const auto& [index, object] : among) {
        ADD_FAILURE() << "an obstacle of net " << object->GetNetIndex() << " kind "
                      << object->GetKind() << " at " << object->GetBounds().left << ","
                      << object->GetBounds().bottom;
    }
    const auto netOf = [&](const char* name) {
        return design.GetPcbNetMgr()->FindNet(name)->GetIndex();
    };
    const auto& connections = board->GetConnections();
    for (size_t tile = 0; tile < connections.size(); ++tile) {
        SCOPED_TRACE(tile);
        const auto& connection = connections[tile];
        std::unique_ptr<Line> way(Line::LineFromPoints(connection.from, connection.to,
                                                       MilsToUnits(10), Line::kPenContinuous));
        // The line is never filed in the design; the unique_ptr owns it and the detector only
        // borrows it. Its layer and net are therefore set by hand, and its bounds brought up to
        // date, before detection.
        way->SetLayer(PcbLayerMgr::kTop);
        way->SetNetIndex(connection.net);
        way->UpdateBounds();
        std::vector<ViolationDetector::Violation> found;
        ViolationDetector().Detect(design, {way.get()}, reach, found);
        // The bus's first trace (its run and both legs' feet), the via on the row and, in
        // every other tile, the fixed pad.
        int32_t busLines = 0;
        int32_t vias = 0;
        int32_t fixedPads = 0;
        for (const auto& violation : found) {
            const DrawObj& hit = *violation.second;
            busLines += hit.GetKind() == ObjKind::kLine && hit.GetNetIndex() == netOf("BUS1");
            vias += hit.GetKind() == ObjKind::kVia;
            fixedPads += hit.GetKind() == ObjKind::kPad && hit.IsFixed();
        }
        // Tiles count from 0, so tile 0 expects no fixed pad and 4 violations in all, while tile 1
        // expects one pad and 3 + 1 + 1 = 5.
        const int32_t padOnRow = tile % 2 == 1 ? 1 : 0;
        EXPECT_EQ(busLines, 3);
        EXPECT_EQ(vias, 1);
        EXPECT_EQ(fixedPads, padOnRow);
        // The three counts ignore whatever they do not recognise; the total is what shows that the
        // way meets nothing else.
        EXPECT_EQ(found.size(), 4u + padOnRow);
    }
    CurrentDesign = nullptr;
}

// A committed push step into the bus moves the bus traces; the gloss of what moved replaces
// them with new lines, which are the step's changes as much and carry its stamp.
TEST(CrowdedRouteBoard, APushedStepStampsTheBusTracesItMovedThroughTheirGloss) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    const std::string fonts = (test::BuiltResourceFolder() / "fonts").string();
    boardgen::BoardEnvironment environment{fonts};
    MorvelObj::ResetSerialCounter();
    // Shapes are kept by serial number, which the reset hands out again.
    ViolationUtils::ClearViolationShapes();
    boardgen::routeboard::Options options;
    options.connections = 1;
    options.crowded = true;
    options.fontFolder = fonts;
    std::string error;
    auto board = boardgen::routeboard::RouteBoard::Make(options, &error);
    ASSERT_NE(board, nullptr) << error;
    PcbDesign& design = board->Design();
    CurrentDesign = &design;
    PcbConfigMgr config;
    // The manager is a local object registered globally, so it has to be unregistered before this
    // function returns.
    SetConfigMgr(&config);
    config.obstacleMode = 2;
    config.pushLevel = 1;
    const auto& connection = board->GetConnections().front();
    {
        routedriver::RouteDriver driver(design);
        // Taken before the first press, so that ChangedCopper reports what the route changed from
        // here on.
        const int32_t mark = RouteToolUtils::ChangeStamp();
        ASSERT_TRUE(driver.Press(connection.from));
        driver.Move(connection.to);
        // The first press starts the route, the move leads it to the far end, and this second
        // press at the same point commits the step.
        driver.Press(connection.to);
        // Read before the route is cancelled, so it shows the stamps as the commit left them.
        const std::vector<DrawObj*> changed = pushchecks::ChangedCopper(mark);
        const int32_t bus = design.GetPcbNetMgr()->FindNet("BUS1")->GetIndex();
        // The connection's own new trace can be among the changes, so a list that is not empty
        // would prove little; a member of the bus's net is needed.
        EXPECT_TRUE(std::any_of(changed.begin(), changed.end(), [&](const DrawObj* o) {
            return o->GetNetIndex() == bus;
        }));
        // The route is ended while the driver, the configuration and the current design are all
        // still in place; they go only afterwards.
        driver.GetTool().CancelRoute();
    }
    SetConfigMgr(nullptr);
    CurrentDesign = nullptr;
}

}  // namespace
