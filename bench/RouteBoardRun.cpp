// Routes every connection of a board with the manual route tool:
//   route_board BOARD [--mode 0..3] [--out FILE]
// A connection is a net joined by one connection line, from its first pad to its far pad, as
// the routing board lays its two-pin nets. The other nets' connection lines join scattered
// pieces of their own copper, the obstacles the connections are routed around: they are no
// connections of the board, are not routed and are counted apart. Each connection in turn: a
// press on its first end, a committed step to the far end, completion to the target and
// finish. Per connection
// it prints the result, the length, the segments and the time; then the completion, the
// length over the octilinear lower bound, the violations among the new objects, the nets
// whose islands split or joined (a routed net may only join its own), the connection lines
// left and a digest of the board.
// --mode sets the obstacle mode (0 ignore, 1 walk around, 2 push, 3 walk around then push);
// --out writes the routed board as a text design file.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "bench/AssertionTally.h"
#include "bench/BenchSupport.h"
#include "bench/BoardGenerator.h"
#include "bench/BoardTools.h"
#include "bench/PushChecks.h"
#include "bench/RouteBoard.h"
#include "bench/RouteDriver.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: route_board BOARD [--mode 0..3] [--out FILE]\n");
    return 2;
}

double Mils(double units) { return units / MilsToUnits(1.0); }

// The lines, arcs and vias of every net, in net order.
std::vector<DrawObj*> NetCopper(PcbDesign& design) {
    std::vector<DrawObj*> copper;
    PcbNetMgr* nets = design.GetPcbNetMgr();
    for (SetObj* member = nets != nullptr ? nets->First() : nullptr; member != nullptr;
         member = nets->Next()) {
        auto* net = dynamic_cast<PcbNet*>(member);
        for (DrawObj* object = net != nullptr ? net->GetHead() : nullptr; object != nullptr;
             object = object->GetNextInNet()) {
            const int32_t kind = object->GetKind();
            if (kind == ObjKind::kLine || kind == ObjKind::kArc || kind == ObjKind::kVia) {
                copper.push_back(object);
            }
        }
    }
    return copper;
}

std::unordered_set<const DrawObj*> NetObjects(PcbDesign& design) {
    const std::vector<DrawObj*> copper = NetCopper(design);
    return std::unordered_set<const DrawObj*>(copper.begin(), copper.end());
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bench::Start(argc, argv);
    if (argc < 2) {
        return Usage();
    }
    const char* board = argv[1];
    int32_t mode = 1;
    const char* out = nullptr;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--mode") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || value < 0 || value > 3) {
                return Usage();
            }
            mode = static_cast<int32_t>(value);
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else {
            return Usage();
        }
    }
    bench::CountAssertions();
    const auto resources = boardgen::LoadBoardResourcesFor("route_board");
    if (resources == nullptr) {
        return 1;
    }
    PcbConfigMgr config;
    SetConfigMgr(&config);
    config.obstacleMode = mode;
    boardgen::BoardEnvironment environment;
    InstallBinaryBoardReader();
    PcbDesign design;
    CurrentDesign = &design;
    if (!design.OnOpenDocument(board)) {
        std::fprintf(stderr, "route_board: %s did not open\n", board);
        SetConfigMgr(nullptr);
        return 1;
    }

    // The board's connections to route: the nets joined by one connection line.
    std::vector<routedriver::Connection> connections;
    for (const boardgen::routeboard::Connection& c : boardgen::routeboard::FindConnections(design)) {
        connections.push_back({c.net, c.from, c.to});
    }
    int64_t routed = 0;
    double length = 0.0;
    double bound = 0.0;
    double totalMs = 0.0;
    const std::unordered_set<const DrawObj*> before = NetObjects(design);
    const pushchecks::Before islands = pushchecks::TakeBefore(design, {}, false);
    std::set<int32_t> routeNets;
    for (const routedriver::Connection& connection : connections) {
        routeNets.insert(connection.net);
    }
    {
        routedriver::RouteDriver driver(design);
        int32_t number = 0;
        for (const routedriver::Connection& connection : connections) {
            ++number;
            // A connection an earlier route already joined is gone.
            bool present = false;
            for (const routedriver::Connection& now : routedriver::ConnectionLines(design)) {
                present = present || (now.net == connection.net && now.from == connection.from &&
                                      now.to == connection.to);
            }
            if (!present) {
                std::printf("connection %d net %d: joined before\n", number, connection.net);
                continue;
            }
            const routedriver::RouteResult result = driver.RouteConnection(connection);
            totalMs += result.ms;
            std::printf("connection %d net %d: %s, length %.1f mil, %d segments, %.2f ms\n",
                        number, connection.net, result.routed ? "routed" : "not routed",
                        Mils(result.length), result.segments, result.ms);
            if (result.routed) {
                ++routed;
                length += result.length;
                bound += routedriver::OctilinearBound(connection.from, connection.to);
            }
        }
    }

    // The new copper still on the board (what a later route or gloss replaced is not).
    std::vector<DrawObj*> made;
    for (DrawObj* object : NetCopper(design)) {
        if (before.count(object) == 0) {
            made.push_back(object);
        }
    }
    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    std::vector<ViolationDetector::Violation> violations;
    ViolationDetector().Detect(design, made, rules != nullptr ? rules->GetMaxClearance() : 0,
                               violations);
    int64_t left = 0;
    for (const routedriver::Connection& connection : connections) {
        left += routedriver::CountConnectionLines(design, connection.net);
    }
    int64_t obstacleLines = 0;
    for (const routedriver::Connection& line : routedriver::ConnectionLines(design)) {
        obstacleLines += routeNets.count(line.net) == 0 ? 1 : 0;
    }
    const size_t total = connections.size();
    std::printf("completion: %" PRId64 " of %zu connections (%.1f%%)\n", routed, total,
                total > 0 ? 100.0 * static_cast<double>(routed) / static_cast<double>(total)
                          : 100.0);
    std::printf("length over octilinear bound: %.3f\n", bound > 0 ? length / bound : 0.0);
    std::printf("time per connection: %.2f ms\n",
                total > 0 ? totalMs / static_cast<double>(total) : 0.0);
    std::printf("violations among new objects: %zu\n", violations.size());
    std::printf("nets with islands changed: %zu\n",
                pushchecks::NetsWithChangedIslands(design, islands, routeNets).size());
    std::printf("connection lines left: %" PRId64 "\n", left);
    std::printf("obstacle nets' connection lines (no connections, not routed): %" PRId64 "\n",
                obstacleLines);
    if (out != nullptr) {
        bench::Check(SaveTextDesign(design, out), std::string(out) + " is written");
    }
    SetConfigMgr(nullptr);
    return bench::Finish(boardgen::DesignDigest(design));
}
