// Routes every connection of a board with the manual route tool:
//   route_board BOARD [--mode 0..3] [--route-mode 0..2] [--out FILE]
// A connection is a net joined by one connection line, from its first pad to its far pad, as
// the routing board lays its two-pin nets. The other nets' connection lines join scattered
// pieces of their own copper, the obstacles the connections are routed around: they are no
// connections of the board, are not routed and are counted apart. Each connection in turn: a
// press on its first end, a committed step to the far end, completion to the target and
// finish. Per connection
// it prints the result, the length, the segments and the time; then the completion, the
// length over the octilinear lower bound, the violations among the new objects, the nets
// whose islands split or joined (a routed net may only join its own), the connection lines
// left and a digest of the board. The new copper is judged twice, by the rule checker and by
// a gap check of its own, its segments against the route mode's directions, and each
// connection left unrouted by a search on a fine grid of whether a legal path exists; the
// run exits with 1 when a violation, a segment off the directions, a split or wrongly joined
// net, an assertion or an unrouted connection with a legal path remains.
// --mode sets the obstacle mode (0 ignore, 1 walk around, 2 push, 3 walk around then push);
// --route-mode the corners (0 any angle, 1 45 degrees, the default, 2 90 degrees);
// --out writes the routed board as a text design file. BOARD may be a binary or a text design,
// opened as the viewer opens it.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "Pcb/ascii/PcbTextActions.h"
#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/HeadlessWindow.h"
#include "bench/generators/CopperGaps.h"
#include "bench/generators/PushChecks.h"
#include "bench/generators/RouteBoard.h"
#include "bench/generators/RouteDriver.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: route_board BOARD [--mode 0..3] [--route-mode 0..2] [--out FILE]\n");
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

// Boxes are written to standard error and answered by the headless rule, but a question is
// answered No: on a board of 10^5 objects the nets' rebuild asks whether to join a net's
// thousands of islands by the slower shortest search, which does not end in a bench's time,
// or in a chain (No). Which it takes changes only the obstacle nets' connection lines.
class QuestionsAnsweredNo : public plat::MessageBoxPolicy {
public:
    plat::MessageAnswer Answer(const plat::MessageBoxRequest& request) override {
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
        const bool question = request.buttons == plat::MessageButtons::YesNo ||
                              request.buttons == plat::MessageButtons::YesNoCancel;
        return question ? plat::MessageAnswer::No : plat::UnattendedAnswer(request);
    }
};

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
    int32_t routeMode = 1;
    const char* out = nullptr;
    for (int i = 2; i < argc; ++i) {
        const bool obstacles = std::strcmp(argv[i], "--mode") == 0;
        if ((obstacles || std::strcmp(argv[i], "--route-mode") == 0) && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || value < 0 || value > (obstacles ? 3 : 2)) {
                return Usage();
            }
            (obstacles ? mode : routeMode) = static_cast<int32_t>(value);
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
    config.routeMode = routeMode;
    boardgen::BoardEnvironment environment;
    InstallBinaryBoardReader();
    InstallPcbTextImport();
    // A text design's import shows its progress in a window over the main frame.
    bench::HeadlessWindow window;
    QuestionsAnsweredNo boxes;
    plat::SetMessageBoxPolicy(&boxes);
    PcbDesign design;
    CurrentDesign = &design;
    if (!bench::Check(design.OnOpenDocument(board), std::string(board) + " did not open")) {
        SetConfigMgr(nullptr);
        window.Close();
        plat::SetMessageBoxPolicy(nullptr);
        return bench::Finish(bench::Digest().Value());
    }

    // The board's connections to route: the nets joined by one connection line.
    std::vector<routedriver::Connection> connections;
    for (const boardgen::routeboard::Connection& c : boardgen::routeboard::FindConnections(design)) {
        connections.push_back({c.net, c.from, c.to});
    }
    std::vector<routedriver::Connection> unrouted;
    int32_t width = 0;
    int64_t routed = 0;
    double length = 0.0;
    double bound = 0.0;
    double totalMs = 0.0;
    const std::unordered_set<const DrawObj*> before = NetObjects(design);
    const pushchecks::Before islands = pushchecks::TakeBefore(design, {}, false);
    const std::vector<coppergaps::Course> courses = coppergaps::LineCourses(design);
    std::set<int32_t> routeNets;
    for (const routedriver::Connection& connection : connections) {
        routeNets.insert(connection.net);
    }
    {
        routedriver::RouteDriver driver(design);
        width = TheEnvironment != nullptr ? TheEnvironment->GetCurrentLineWidth() : 0;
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
            if (!result.routed) {
                unrouted.push_back(connection);
            } else {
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
    const double checkMs = bench::Millis([&] {
        ViolationDetector().Detect(design, made, rules != nullptr ? rules->GetMaxClearance() : 0,
                                   violations);
    });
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
    std::printf("rule check time: %.0f ms\n", checkMs);
    const coppergaps::Gaps gaps = coppergaps::CheckGaps(design, made);
    std::printf("%s\n", gaps.Describe().c_str());
    const coppergaps::Angles angles = coppergaps::CheckAngles(made, routeMode, courses);
    std::printf("%s\n", angles.Describe().c_str());
    const size_t changedIslands =
        pushchecks::NetsWithChangedIslands(design, islands, routeNets).size();
    std::printf("nets with islands changed: %zu\n", changedIslands);
    // What the pushes moved: the other nets' copper laid anew in the place of their old.
    int64_t displaced = 0;
    for (const DrawObj* object : made) {
        displaced += routeNets.count(object->GetNetIndex()) == 0 ? 1 : 0;
    }
    std::printf("other nets' copper laid anew by pushes: %" PRId64 "\n", displaced);
    // Each connection left: whether a legal path joins its pads around its tile.
    int64_t shouldRoute = 0;
    int64_t gridClosed = 0;
    if (!unrouted.empty()) {
        const coppergaps::Field field(design);
        for (const routedriver::Connection& connection : unrouted) {
            AppRect window(AppRect::kCorners, connection.from.x, connection.from.y,
                           connection.to.x, connection.to.y);
            window.Normalize();
            window = AppRect(AppRect::kCorners, window.left - MilsToUnits(500),
                             window.bottom - MilsToUnits(500), window.right + MilsToUnits(500),
                             window.top + MilsToUnits(500));
            const coppergaps::Search search =
                coppergaps::SearchPath(design, field, connection.net, connection.from,
                                       connection.to, width, PcbLayerMgr::kTop, window,
                                       routeMode == 2);
            // A way that only the exact clearances leave open, which the outlines snapped to
            // the routing grid close, is not the router's to find.
            const bool legal =
                search.reach == coppergaps::Reach::kRoutes && search.outsideGridOutlines;
            shouldRoute += legal ? 1 : 0;
            gridClosed += search.reach == coppergaps::Reach::kRoutes && !legal ? 1 : 0;
            std::printf("unrouted net %d: %s%s (a %.1f mil grid of %" PRId64 " nodes)\n",
                        connection.net, coppergaps::ReachName(search.reach),
                        search.reach == coppergaps::Reach::kRoutes && !legal
                            ? ", none outside the obstacles' outlines snapped to the routing grid"
                            : "",
                        Mils(search.step), search.nodes);
        }
    }
    if (!unrouted.empty()) {
        std::printf("unrouted with a legal path: %" PRId64 "; with one only inside the outlines "
                    "snapped to the routing grid: %" PRId64 "\n",
                    shouldRoute, gridClosed);
    }
    std::printf("connection lines left: %" PRId64 "\n", left);
    std::printf("obstacle nets' connection lines (no connections, not routed): %" PRId64 "\n",
                obstacleLines);
    bench::Check(violations.empty(), "the rule checker finds violations among the new copper");
    bench::Check(gaps.violations.empty(), "the gap check finds violations among the new copper");
    bench::Check(angles.off.empty(), "new segments run off the route mode's directions");
    bench::Check(changedIslands == 0, "routing changed other nets' islands");
    bench::Check(shouldRoute == 0, "connections with a legal path are left unrouted");
    if (out != nullptr) {
        bench::Check(SaveTextDesign(design, out), std::string(out) + " is written");
    }
    SetConfigMgr(nullptr);
    const uint64_t digest = boardgen::DesignDigest(design);
    window.Close();
    plat::SetMessageBoxPolicy(nullptr);
    return bench::Finish(digest);
}
