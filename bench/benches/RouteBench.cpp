// The route path finder on routing boards:
//   route_bench [--router FILE] [CONNECTIONS [DENSITY [SEED]]]
//   route_bench --tool [CONNECTIONS]: the manual route tool's step times instead
//   route_bench --push [CONNECTIONS]: the push engine's costs on crowded boards of 10^4 and
//   10^5 objects (or of the connections given) instead
// With --router it opens the board file and routes each two-pin net's connection line
// through the front end; otherwise it routes generated boards of 10^3 to 10^5 objects. Per
// board: the decomposition of the target window a route starts in (the front end's window
// around the press point, as the route tool makes it), then per connection the trapezoids of
// the window around both ends, the times of its decomposition, of a path search in it and of
// a nearest-point query, the path length over the octilinear lower bound, the violations the
// rule checker and a gap check of the bench's own find on the paths, the segments off 0, 45
// and 90 degrees, for each connection left unrouted whether a search on a fine grid finds a
// legal path in its window, and a digest of the paths. Every goal is judged met or MISSED; the
// bench exits with 1 when one was missed.
#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/route/FindRoutePath.h"
#include "Pcb/router/Point2PointRouter.h"
#include "Pcb/router/RouterTrapezoid.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/CopperGaps.h"
#include "bench/benches/PushBench.h"
#include "bench/generators/RouteBoard.h"
#include "bench/benches/RouteToolBench.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/database/LocIter.h"
#include "cmn/geometry/ShapeUtils.h"
#include "gen/GenStr.h"
#ifdef ZENTOR_CGAL_TWIN
#include "bench/peers/RouteCgalTwin.h"
#endif

namespace {

using boardgen::routeboard::Connection;

// The digests of every board's paths.
bench::Digest run;

// The shortest octilinear length between the points.
double OctilinearBound(const AppPoint& a, const AppPoint& b) {
    const double dx = std::fabs(static_cast<double>(a.x) - b.x);
    const double dy = std::fabs(static_cast<double>(a.y) - b.y);
    return std::max(dx, dy) + (std::sqrt(2.0) - 1.0) * std::min(dx, dy);
}

double LineLength(const Line& line) {
    const AppPoint s = line.StartPoint();
    const AppPoint e = line.EndPoint();
    return std::hypot(static_cast<double>(e.x) - s.x, static_cast<double>(e.y) - s.y);
}

struct Figures {
    int64_t routed = 0;
    int64_t trapezoids = 0;
    int64_t windows = 0;
    int64_t obstacles = 0;
    double decomposeMs = 0;
    int64_t startObstacles = 0;
    double startMs = 0;
    double findPathMs = 0;
    double nearestMs = 0;
    double length = 0;
    double bound = 0;
    int64_t violations = 0;
    int64_t gapViolations = 0;
    int64_t lines = 0;
    int64_t offAngle = 0;
    // The connections left unrouted, with the router's window each was searched in.
    std::vector<std::pair<Connection, AppRect>> unrouted;
    int64_t twinCells = 0;
    double twinMs = 0;
    bench::Digest digest;
};

#ifdef ZENTOR_CGAL_TWIN
// The router's window and its obstacles' grown outlines, for the peer to decompose.
struct TwinInput {
    AppRect board;
    std::vector<std::vector<AppPoint>> outlines;
};

TwinInput CaptureTwinInput(Point2PointRouter& router, int32_t margin) {
    TwinInput input;
    AppRect window = router.window;
    input.board = router.FromRouterRect(window);
    if (router.obstacles != nullptr) {
        LocIter walk(router.obstacles.get());
        for (DrawObj* object = walk.StartAll(); object != nullptr; object = walk.Next()) {
            const Shape* grown = ViolationUtils::GrownShape(*object, PcbLayerMgr::kTop, margin);
            if (grown == nullptr || grown->GetVertexCount() < 3) {
                continue;
            }
            std::vector<AppPoint> ring(static_cast<size_t>(grown->GetVertexCount()));
            for (int32_t i = 0; i < grown->GetVertexCount(); ++i) {
                grown->GetVertex(i, ring[static_cast<size_t>(i)]);
            }
            input.outlines.push_back(std::move(ring));
        }
    }
    return input;
}

// The peer's decomposition of the same window, run after the router's timed steps: its heap
// traffic would otherwise land in the path search's allocations.
void DecomposeTwin(const TwinInput& input, Figures& figures) {
    const routetwin::Decomposition twin = routetwin::Decompose(input.board, input.outlines);
    figures.twinCells += twin.cells;
    figures.twinMs += twin.ms;
}
#endif

int32_t TrapezoidCount(Point2PointRouter& router) {
    return router.decomposition != nullptr ? router.decomposition->GetObjectCount() : 0;
}

int64_t ObstacleCount(Point2PointRouter& router) {
    return router.obstacles != nullptr ? router.obstacles->GetObjectCount() : 0;
}

// The window a route starts in: the route tool presses on the connection's first pad and the
// front end sizes its target window around that one point.
void StartRoute(const Connection& connection, int32_t width, const Line& anchor, Figures& figures) {
    FindRoutePath finder;
    figures.startMs += bench::Millis([&] {
        finder.RouteToPoint(1, connection.from, connection.from, width, PcbLayerMgr::kTop,
                            static_cast<int16_t>(connection.net), &anchor);
    });
    figures.startObstacles += ObstacleCount(finder.GetRouter());
}

// One connection: a fresh front end (as the route tool makes one per route), a window
// decomposed, a path found and checked, and the nearest point to a spot beside the path.
void RouteOne(PcbDesign& design, const coppergaps::Field& field, const Connection& connection,
              int32_t width, Figures& figures) {
    FindRoutePath finder;
    Line* anchorLine = Line::LineFromPoints(connection.from, connection.to, width,
                                            Line::kPenContinuous);
    const std::unique_ptr<Line> anchor(anchorLine);
    anchor->SetLayer(PcbLayerMgr::kTop);
    anchor->SetNetIndex(connection.net);
    StartRoute(connection, width, *anchor, figures);
    figures.decomposeMs += bench::Millis([&] {
        finder.RouteToPoint(1, connection.from, connection.to, width, PcbLayerMgr::kTop,
                            static_cast<int16_t>(connection.net), anchor.get());
    });
    figures.trapezoids += TrapezoidCount(finder.GetRouter());
    figures.obstacles += ObstacleCount(finder.GetRouter());
    ++figures.windows;
#ifdef ZENTOR_CGAL_TWIN
    auto* boardRules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    const TwinInput twinInput = CaptureTwinInput(
        finder.GetRouter(),
        (boardRules != nullptr ? boardRules->GetMaxClearance() : 0) + (width + 1) / 2);
#endif
    std::vector<Line*> path;
    bool found = false;
    figures.findPathMs += bench::Millis(
        [&] { found = finder.RouteAlong(*anchor, {anchor.get()}, nullptr, path); });
    AppPoint nearest;
    figures.nearestMs += bench::Millis([&] {
        finder.NearestReachable(AppPoint(connection.from.x + MilsToUnits(50), connection.from.y),
                                nearest, anchor.get());
    });
#ifdef ZENTOR_CGAL_TWIN
    DecomposeTwin(twinInput, figures);
#endif
    if (!found) {
        AppRect window = finder.GetRouter().window;
        figures.unrouted.emplace_back(connection, finder.GetRouter().FromRouterRect(window));
        return;
    }
    ++figures.routed;
    figures.bound += OctilinearBound(connection.from, connection.to);
    std::vector<DrawObj*> segments;
    for (Line* line : path) {
        line->SetLayer(PcbLayerMgr::kTop);
        line->SetNetIndex(connection.net);
        line->UpdateBounds();
        figures.length += LineLength(*line);
        figures.digest.Add(line->StartPoint().x);
        figures.digest.Add(line->StartPoint().y);
        figures.digest.Add(line->EndPoint().x);
        figures.digest.Add(line->EndPoint().y);
        segments.push_back(line);
    }
    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    std::vector<ViolationDetector::Violation> violations;
    ViolationDetector().Detect(design, segments, rules != nullptr ? rules->GetMaxClearance() : 0,
                               violations);
    figures.violations += static_cast<int64_t>(violations.size());
    const coppergaps::Gaps gaps = coppergaps::CheckGaps(design, field, segments);
    figures.gapViolations += static_cast<int64_t>(gaps.violations.size());
    if (!gaps.violations.empty() && figures.gapViolations <= 3) {
        std::printf("  %s\n", gaps.Describe(1).c_str());
    }
    const coppergaps::Angles angles = coppergaps::CheckAngles(segments, 1);
    figures.lines += angles.lines;
    figures.offAngle += static_cast<int64_t>(angles.off.size());
    for (Line* line : path) {
        delete line;
    }
}

// Windows of growing size over the board, each decomposed afresh by a router of its own: the
// time per obstacle vertex, which should stay flat, and the trapezoids per vertex.
void DecomposeWindows(PcbDesign& design, const AppRect& area) {
    CurrentDesign = &design;
    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    const int32_t width = MilsToUnits(10);
    const int32_t margin = (rules != nullptr ? rules->GetMaxClearance() : 0) + (width + 1) / 2;
    std::unique_ptr<Line> probe(Line::LineFromPoints(AppPoint(area.left, area.bottom),
                                                     AppPoint(area.left, area.bottom), width,
                                                     Line::kPenContinuous));
    probe->SetLayer(PcbLayerMgr::kTop);
    const double areaSide = std::min(area.right - area.left, area.top - area.bottom);
    for (const double fraction : {0.1, 0.3, 1.0}) {
        const int32_t side = static_cast<int32_t>(areaSide * fraction);
        const AppRect box(AppRect::kCorners, area.left, area.bottom, area.left + side,
                          area.bottom + side);
        FindRoutePath finder;
        Point2PointRouter router(0);
        router.Begin(box, false);
        // The front end's obstacles of the box grown by the margin; the probe has no net.
        std::vector<DrawObj*> candidates;
        AppRect grownBox(AppRect::kCorners, box.left - margin, box.bottom - margin,
                         box.right + margin, box.top + margin);
        finder.CollectObstacles(grownBox, PcbLayerMgr::kTop, candidates);
        for (DrawObj* object : candidates) {
            router.AddObstacle(object, margin);
        }
        int64_t obstacles = 0;
        int64_t vertices = 0;
        LocIter walk(router.obstacles.get());
        for (DrawObj* object = walk.StartAll(); object != nullptr; object = walk.Next()) {
            ++obstacles;
            if (const Shape* grown = ViolationUtils::GrownShape(*object, PcbLayerMgr::kTop, margin)) {
                vertices += grown->GetVertexCount();
            }
        }
        const double ms = bench::Millis([&] {
            router.Update(false, probe.get(), width, PcbLayerMgr::kTop, design.gridMngr);
        });
        const int32_t cells = TrapezoidCount(router);
        const double perVertex = vertices > 0 ? static_cast<double>(cells) / vertices : 0.0;
        std::printf("  window of %" PRId64 " obstacles, %" PRId64
                    " vertices: %.3f ms, %.3f us per vertex, %.2f trapezoids per vertex "
                    "(goal at most 3: %s)\n",
                    obstacles, vertices, ms, vertices > 0 ? 1000.0 * ms / vertices : 0.0,
                    perVertex, bench::Met(perVertex <= 3.0));
    }
    CurrentDesign = nullptr;
}

void RouteAll(const char* name, PcbDesign& design, const std::vector<Connection>& connections) {
    CurrentDesign = &design;
    design.GetPcbLayerMgr()->SetCurrentLayer(PcbLayerMgr::kTop);
    ViolationUtils::ClearViolationShapes();
    Figures figures;
    const int32_t width = MilsToUnits(10);
    const coppergaps::Field field(design);
    for (const Connection& connection : connections) {
        RouteOne(design, field, connection, width, figures);
    }
    const double n = std::max<double>(1.0, static_cast<double>(connections.size()));
    std::printf("%s: %zu connections, %" PRId64 " routed\n", name, connections.size(),
                figures.routed);
    const double windows = std::max<double>(1.0, static_cast<double>(figures.windows));
    // The goal is set for a window of about 120 objects; these hold more, and the time per
    // object sets them beside it.
    const double startObjects = static_cast<double>(figures.startObstacles) / n;
    const double startUsPerObject =
        startObjects > 0 ? 1000.0 * figures.startMs / n / startObjects : 0.0;
    std::printf(
        "  decomposition of a route's target window (%.0f objects, %.1f us each): %.3f ms, "
        "%.3f ms for 120 objects at that time each (goal under 2 ms for about 120 objects: "
        "%s)\n",
        startObjects, startUsPerObject, figures.startMs / n, 0.12 * startUsPerObject,
        bench::Met(0.12 * startUsPerObject < 2.0));
    std::printf("  trapezoids per connection's window: %.1f\n",
                static_cast<double>(figures.trapezoids) / windows);
    std::printf("  decomposition of a connection's window (%.0f objects): %.3f ms\n",
                static_cast<double>(figures.obstacles) / windows, figures.decomposeMs / n);
#ifdef ZENTOR_CGAL_TWIN
    const double cellRatio =
        figures.twinCells > 0 ? static_cast<double>(figures.trapezoids) / figures.twinCells : 0.0;
    std::printf("  CGAL vertical decomposition of the same window: %.3f ms, %.1f cells; router "
                "cells %.2f times these (goal at most 1.1: %s)\n",
                figures.twinMs / n, static_cast<double>(figures.twinCells) / n, cellRatio,
                bench::Met(cellRatio <= 1.1));
#endif
    const double findPathUs = 1000.0 * figures.findPathMs / n;
    const double nearestUs = 1000.0 * figures.nearestMs / n;
    std::printf("  path search: %.1f us (goal under 200 us: %s)\n", findPathUs,
                bench::Met(findPathUs < 200));
    std::printf("  nearest reachable point: %.1f us (goal under 100 us: %s)\n", nearestUs,
                bench::Met(nearestUs < 100));
    std::printf("  path length over the octilinear bound: %.4f\n",
                figures.bound > 0 ? figures.length / figures.bound : 0.0);
    std::printf("  violations: %" PRId64 " by the rule checker, %" PRId64
                " by the gap check (goal 0): %s\n",
                figures.violations, figures.gapViolations,
                coppergaps::Judge(figures.violations == 0 && figures.gapViolations == 0,
                                  std::string(name) + ": the paths break a clearance"));
    std::printf("  segments off 0, 45 and 90 degrees: %" PRId64 " of %" PRId64 " (goal 0): %s\n",
                figures.offAngle, figures.lines,
                coppergaps::Judge(figures.offAngle == 0,
                                  std::string(name) + ": paths run off 0, 45 and 90 degrees"));
    // Each connection left: a legal path in the window the router searched would have been
    // the router's to find.
    int64_t withPath = 0;
    int64_t proven = 0;
    for (const auto& [connection, window] : figures.unrouted) {
        const coppergaps::Search search = coppergaps::SearchPath(
            design, field, connection.net, connection.from, connection.to, width,
            PcbLayerMgr::kTop, window);
        // A way that only the exact clearances leave open, which the outlines snapped to the
        // routing grid close, is not the router's to find.
        const bool gridClosed =
            search.reach == coppergaps::Reach::kRoutes && !search.outsideGridOutlines;
        withPath += search.reach == coppergaps::Reach::kRoutes && !gridClosed ? 1 : 0;
        proven += search.reach == coppergaps::Reach::kNoPath || gridClosed ? 1 : 0;
        std::printf("  unrouted net %d: %s%s (a %.1f mil grid of %" PRId64 " nodes)\n",
                    connection.net, coppergaps::ReachName(search.reach),
                    gridClosed ? ", none outside the obstacles' outlines snapped to the routing grid"
                               : "",
                    search.step / MilsToUnits(1.0), search.nodes);
    }
    const double share = static_cast<double>(figures.routed) / n;
    std::printf("  completion: %.1f%% (goal at least 95%%: %s); %" PRId64
                " unrouted with a legal path in their window (goal 0): %s; %" PRId64
                " without one on the routing grid, %" PRId64 " undecided\n",
                100.0 * share, bench::Met(share >= 0.95), withPath,
                coppergaps::Judge(withPath == 0,
                                  std::string(name) + ": a connection with a legal path is "
                                                      "left unrouted"),
                proven, static_cast<int64_t>(figures.unrouted.size()) - withPath - proven);
    std::printf("  digest %016" PRIx64 "\n", figures.digest.Value());
    run.Add(static_cast<int64_t>(figures.digest.Value()));
    CurrentDesign = nullptr;
}

// A whole number of the command line within [low, high]; false for anything else.
bool ParseNumber(const char* text, int64_t low, int64_t high, int64_t& value) {
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

// The routing board of the options with its name by census ("N objects"); none, said on
// standard error, when it cannot be made.
std::unique_ptr<boardgen::routeboard::RouteBoard> MakeNamedBoard(
    const boardgen::routeboard::Options& options, std::string& name) {
    std::string error;
    auto board = boardgen::routeboard::RouteBoard::Make(options, &error);
    if (board == nullptr) {
        std::fprintf(stderr, "route_bench: %s\n", error.c_str());
        return nullptr;
    }
    name = std::to_string(boardgen::TakeCensus(board->Design()).total) + " objects";
    return board;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: route_bench [--router FILE] [CONNECTIONS [DENSITY [SEED]]]\n"
                 "       route_bench --tool [CONNECTIONS]\n"
                 "  CONNECTIONS 1 to 100000, DENSITY 0 to 10000\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Each figure as soon as it is known: the large boards take a while.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = boardgen::LoadBoardResourcesFor("route_bench");
    if (resources == nullptr) {
        return 1;
    }
    PcbConfigMgr config;
    SetConfigMgr(&config);
    boardgen::BoardEnvironment environment;
    if (argc >= 2 && std::string(argv[1]) == "--tool") {
        // The route tool on a routing board of about 10^5 objects (or the connections given).
        boardgen::routeboard::Options options;
        int64_t connections = 1000;
        if (argc > 3 || (argc > 2 && !ParseNumber(argv[2], 1, 100000, connections))) {
            return Usage();
        }
        options.connections = static_cast<int32_t>(connections);
        options.density = 100;
        std::string name;
        auto board = MakeNamedBoard(options, name);
        if (board == nullptr) {
            return 1;
        }
        run.Add(static_cast<int64_t>(routetoolbench::Run(name.c_str(), board->Design(), 50)));
    } else if (argc >= 2 && std::string(argv[1]) == "--push") {
        // A crowded tile holds about 43 objects.
        std::vector<int32_t> sizes = {230, 2320};
        if (argc > 2) {
            sizes = {std::atoi(argv[2])};
        }
        for (const int32_t connections : sizes) {
            boardgen::routeboard::Options options;
            options.connections = connections;
            options.crowded = true;
            std::string name;
            auto board = MakeNamedBoard(options, name);
            if (board == nullptr) {
                return 1;
            }
            run.Add(static_cast<int64_t>(
                pushbench::Run(name.c_str(), board->Design(), board->GetConnections(), 20)));
        }
    } else if (argc == 3 && std::string(argv[1]) == "--router") {
        InstallBinaryBoardReader();
        PcbDesign design;
        CurrentDesign = &design;
        if (!design.OnOpenDocument(argv[2])) {
            std::fprintf(stderr, "route_bench: %s did not open\n", argv[2]);
            return 1;
        }
        RouteAll(argv[2], design, boardgen::routeboard::FindConnections(design));
    } else {
        boardgen::routeboard::Options options;
        int64_t connections = 0;
        int64_t density = 100;
        int64_t seed = 1;
        if (argc > 4 || (argc > 1 && !ParseNumber(argv[1], 1, 100000, connections)) ||
            (argc > 2 && !ParseNumber(argv[2], 0, 10000, density)) ||
            (argc > 3 && !ParseNumber(argv[3], 0, UINT32_MAX, seed))) {
            return Usage();
        }
        options.density = static_cast<int32_t>(density);
        options.seed = static_cast<uint32_t>(seed);
        std::vector<int32_t> sizes = {10, 100, 1000};
        if (argc > 1) {
            sizes = {static_cast<int32_t>(connections)};
        }
        for (const int32_t connections : sizes) {
            options.connections = connections;
            std::string name;
            auto board = MakeNamedBoard(options, name);
            if (board == nullptr) {
                return 1;
            }
            RouteAll(name.c_str(), board->Design(), board->GetConnections());
            if (connections == sizes.back()) {
                const auto& all = board->GetConnections();
                AppRect area(AppRect::kCorners, all.front().from.x, all.front().from.y,
                             all.back().to.x, all.back().to.y);
                area.Normalize();
                DecomposeWindows(board->Design(), area);
            }
        }
    }
    SetConfigMgr(nullptr);
    return bench::Finish(run.Value());
}
