// The scattered routing board: no obstacle comes near a connection's pads, so every pad can be
// left and no pad starts out shorted to another net.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/RouteBoard.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

TEST(RouteBoard, NoObstacleComesWithinReachOfAConnectionsPads) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    const std::string fonts = (test::BuiltResourceFolder() / "fonts").string();
    boardgen::BoardEnvironment environment{fonts};
    MorvelObj::ResetSerialCounter();
    ViolationUtils::ClearViolationShapes();
    boardgen::routeboard::Options options;
    options.connections = 200;
    options.density = 100;
    options.fontFolder = fonts;
    std::string error;
    auto board = boardgen::routeboard::RouteBoard::Make(options, &error);
    ASSERT_NE(board, nullptr) << error;
    PcbDesign& design = board->Design();
    CurrentDesign = &design;
    // The pads with a margin that leaves a trace's way out: any obstacle within it is found.
    std::vector<DrawObj*> pads;
    for (const auto& connection : board->GetConnections()) {
        PcbNet* net = design.GetPcbNetMgr()->GetPcbNet(connection.net);
        // NextNode takes no argument, so the place in the walk is not kept here: a second walk of
        // the same net must not start inside this one.
        for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
            pads.push_back(node);
        }
    }
    // With no pads the detector would have nothing to report and the test would pass for nothing.
    // The count also catches two connections sharing a net: each would bring all four pads, 8
    // instead of 4.
    ASSERT_EQ(pads.size(), 2 * board->GetConnections().size());
    std::vector<ViolationDetector::Violation> found;
    // 50 mils is 127000 units. Each violation pairs a position in the list handed over with the
    // object found too near to it.
    ViolationDetector().Detect(design, pads, MilsToUnits(50), found);
    for (const auto& [index, object] : found) {
        // ADD_FAILURE does not end the test, so one run names every pair found.
        ADD_FAILURE() << "kind " << object->GetKind() << " of net " << object->GetNetIndex()
                      << " by the pad of net " << pads[static_cast<size_t>(index)]->GetNetIndex();
    }
    // The board is freed when the test returns, and the global pointer must not outlive it.
    CurrentDesign = nullptr;
}

// The base the tiles stand beside is a generated board whose traces lie at random: on seed 4
// two of its nets' traces crossed, and the board was born with a short.
TEST(RouteBoard, NoSeedIsBornWithTracesBreakingAClearance) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    const std::string fonts = (test::BuiltResourceFolder() / "fonts").string();
    boardgen::BoardEnvironment environment{fonts};
    for (const uint32_t seed : {1u, 2u, 3u, 4u}) {
        MorvelObj::ResetSerialCounter();
        ViolationUtils::ClearViolationShapes();
        boardgen::routeboard::Options options;
        // Few connections and a density of zero, so that the base board makes up most of what is
        // checked.
        options.connections = 4;
        options.density = 0;
        options.seed = seed;
        options.fontFolder = fonts;
        std::string error;
        auto board = boardgen::routeboard::RouteBoard::Make(options, &error);
        ASSERT_NE(board, nullptr) << error;
        PcbDesign& design = board->Design();
        CurrentDesign = &design;
        std::vector<DrawObj*> copper;
        PcbNetMgr* nets = design.GetPcbNetMgr();
        for (SetObj* member = nets->First(); member != nullptr; member = nets->Next()) {
            // A member that is no PcbNet gives null here; the loop below then starts from null and
            // passes it over.
            auto* net = dynamic_cast<PcbNet*>(member);
            for (DrawObj* object = net != nullptr ? net->GetHead() : nullptr; object != nullptr;
                 object = object->GetNextInNet()) {
                const int32_t kind = object->GetKind();
                // Pads and other kinds are not handed over for checking; the test asks about the
                // traces and vias.
                if (kind == ObjKind::kLine || kind == ObjKind::kArc || kind == ObjKind::kVia) {
                    copper.push_back(object);
                }
            }
        }
        auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
        std::vector<ViolationDetector::Violation> found;
        // The reach is the largest clearance in the board's own rules, not a fixed margin as in
        // the test above.
        ViolationDetector().Detect(design, copper, rules->GetMaxClearance(), found);
        for (const auto& [index, object] : found) {
            ADD_FAILURE() << "seed " << seed << ": kind "
                          << copper[static_cast<size_t>(index)]->GetKind() << " of net "
                          << copper[static_cast<size_t>(index)]->GetNetIndex() << " by kind "
                          << object->GetKind() << " of net " << object->GetNetIndex();
        }
        // Cleared on each round, since the board of this seed is freed at the end of the loop
        // body.
        CurrentDesign = nullptr;
    }
}

}  // namespace
