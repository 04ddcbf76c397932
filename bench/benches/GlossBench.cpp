// The glossing engine on a routing board:
//   gloss_bench [CONNECTIONS [DENSITY [SEED]]]
// Lays a staircase route of 50 segments from the first pad of each of the first 40
// connections toward its second pad (among the other nets' copper of a board of about 10^5
// objects by default) and glosses it as the route tool does after a step: per run the
// processor milliseconds (median and slowest), the segments and the violations against other nets
// before and after, and a digest of the glossed geometry.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/gloss/Glossing.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/CopperGaps.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/RouteBoard.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/Tool.h"
#include "gen/GenStr.h"

namespace {

using boardgen::routeboard::Connection;

// The bench lays and glosses one route at a time, and each result stays on the board while the
// next is laid, so later routes meet the copper of earlier ones. The rule checker and the gap
// check both measure a route before and after its gloss, and only the engine's run is timed. The
// totals and the digest therefore depend on the order of the connections.
constexpr int32_t kSegments = 50;
// An upper limit: a board with fewer connections glosses just those it has.
constexpr int32_t kRoutes = 40;

// Glossing chooses Ortho Corner only under the route tool.
class RouteToolStandIn : public Tool {
public:
    RouteToolStandIn() { kind = GlossEngine::kRouteToolKind; }
};

// A staircase of 25 mil steps from the first pad toward the second, alternately along x and y.
std::vector<DrawObj*> LayStaircase(PcbDesign& design, const Connection& connection) {
    const int32_t step = boardgen::routeboard::kGridStep;
    // Equal coordinates count as forward, so the staircase still steps along an axis on which the
    // two pads are aligned.
    const int32_t sx = connection.to.x >= connection.from.x ? step : -step;
    const int32_t sy = connection.to.y >= connection.from.y ? step : -step;
    std::vector<DrawObj*> route;
    AppPoint at = connection.from;
    for (int32_t i = 0; i < kSegments; ++i) {
        // Even steps move along x and odd ones along y. From (0, 0) with step s the corners are
        // (s, 0), (s, s), (2s, s), and the 50 segments end at (25s, 25s), wherever the second pad
        // lies.
        const AppPoint next = i % 2 == 0 ? AppPoint(at.x + sx, at.y) : AppPoint(at.x, at.y + sy);
        Line* line = Line::LineFromPoints(at, next, MilsToUnits(10), Line::kPenContinuous);
        line->SetLayer(PcbLayerMgr::kTop);
        line->SetNetIndex(connection.net);
        line->UpdateBounds();
        // The line goes to the net manager, and the returned vector keeps plain pointers that this
        // bench never deletes.
        design.GetPcbNetMgr()->AddObject(line);
        route.push_back(line);
        at = next;
    }
    return route;
}

// The net's lines on the top layer around the route.
std::vector<DrawObj*> NetLines(PcbDesign& design, const Connection& connection) {
    // The staircase goes 25 steps along each axis, so 50 steps on both sides cover it in any
    // direction and leave as much again for segments that glossing moves outward.
    const int32_t reach = kSegments * boardgen::routeboard::kGridStep;
    const AppRect box(AppRect::kCorners, connection.from.x - reach, connection.from.y - reach,
                      connection.from.x + reach, connection.from.y + reach);
    std::vector<DrawObj*> lines;
    LocIter it(design.GetPcbLayerMgr()->GetLayer(PcbLayerMgr::kTop)->GetLocator());
    // The list is passed without a length; the 0 closes it.
    const int32_t kinds[] = {ObjKind::kLine, 0};
    for (DrawObj* o = it.StartTouching(box, kinds); o != nullptr; o = it.Next()) {
        // The search returns lines of every net in the box. Matching on the net finds the route
        // again without relying on the pointers laid earlier, which glossing may have replaced.
        if (o->GetNetIndex() == connection.net) {
            lines.push_back(o);
        }
    }
    return lines;
}

// Returns the digest of the glossed routes.
uint64_t GlossBoard(const char* name, PcbDesign& design,
                    const std::vector<Connection>& connections) {
    CurrentDesign = &design;
    design.GetPcbLayerMgr()->SetCurrentLayer(PcbLayerMgr::kTop);
    ViolationUtils::ClearViolationShapes();
    RouteToolStandIn tool;
    // The tool is a local of this function, so it has to be taken back from the design before the
    // return.
    design.SetCurrentTool(&tool, 1);
    PcbConfigMgr* config = GetPcbConfigMgr();
    config->routeMode = 1;
    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    // Without a rules manager of the expected type, the checks and the gloss run with a clearance
    // of 0.
    const int32_t clearance = rules != nullptr ? rules->GetMaxClearance() : 0;
    GlossEngine* engine = GlossEngine::Instance();
    ViolationDetector detector;

    std::vector<double> ms;
    int64_t before = 0;
    int64_t after = 0;
    int64_t violations = 0;
    int64_t violationsBefore = 0;
    int64_t gapsBefore = 0;
    int64_t gapsAfter = 0;
    int64_t offAngle = 0;
    bench::Digest digest;
    const size_t routes = std::min<size_t>(connections.size(), kRoutes);
    for (size_t i = 0; i < routes; ++i) {
        const std::vector<DrawObj*> route = LayStaircase(design, connections[i]);
        before += static_cast<int64_t>(route.size());
        std::vector<ViolationDetector::Violation> laid;
        // This has to come before the run, which changes the segments being counted.
        detector.Detect(design, route, clearance, laid);
        violationsBefore += static_cast<int64_t>(laid.size());
        gapsBefore += static_cast<int64_t>(coppergaps::CheckGaps(design, route).violations.size());
        // The route tool's configuration after a step.
        engine->DisableAll();
        // The engine is one shared instance, so every option is cleared and these four are set
        // again for each route, leaving nothing from an earlier setup.
        for (const int32_t code : {GlossEngine::kCollinear, GlossEngine::kShortTrace,
                                   GlossEngine::kTopHat, GlossEngine::kOrthoCorner}) {
            engine->SetOption(code, true);
        }
        engine->SetLevel(1);
        // The lambda holds nothing but the run, which keeps laying, checking and digesting out of
        // the figure.
        ms.push_back(bench::CpuMillis(
            [&] { engine->Run(route, connections[i].net, &detector, clearance, config, &design); }));
        std::vector<DrawObj*> glossed = NetLines(design, connections[i]);
        after += static_cast<int64_t>(glossed.size());
        std::vector<ViolationDetector::Violation> found;
        detector.Detect(design, glossed, clearance, found);
        violations += static_cast<int64_t>(found.size());
        gapsAfter += static_cast<int64_t>(coppergaps::CheckGaps(design, glossed).violations.size());
        offAngle += static_cast<int64_t>(coppergaps::CheckAngles(glossed, 1).off.size());
        std::vector<AppPoint> ends;
        for (const DrawObj* o : glossed) {
            // The cast holds because NetLines asks the locator for lines alone.
            const auto* line = static_cast<const Line*>(o);
            ends.push_back(line->StartPoint());
            ends.push_back(line->EndPoint());
        }
        // Sorting by x, then y, frees the digest from the order in which the locator returns the
        // lines. Both ends of each line are kept, so a joint counts twice: 0-10-20 along x gives
        // 0, 10, 10, 20, while one merged line gives 0, 20.
        std::sort(ends.begin(), ends.end(), [](const AppPoint& a, const AppPoint& b) {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        });
        for (const AppPoint& p : ends) {
            digest.Add(p.x);
            digest.Add(p.y);
        }
    }
    design.TakeCurrentTool();
    std::sort(ms.begin(), ms.end());
    // With an even count this is the upper of the two middle values: for 40 runs, index 20, the
    // 21st smallest.
    const double median = ms.empty() ? 0 : ms[ms.size() / 2];
    const double slowest = ms.empty() ? 0 : ms.back();
    std::printf("%s: %zu routes of %d segments glossed\n", name, routes, kSegments);
    std::printf("  gloss run: median %.3f ms (goal under 2 ms: %s), slowest %.3f ms\n", median,
                bench::Met(median < 2.0), slowest);
    std::printf("  segments: %" PRId64 " before, %" PRId64 " after\n", before, after);
    std::printf("  violations against other nets: %" PRId64 " before, %" PRId64
                " after by the rule checker, %" PRId64 " before, %" PRId64
                " after by the gap check (goal: no more): %s\n",
                violationsBefore, violations, gapsBefore, gapsAfter,
                coppergaps::Judge(violations <= violationsBefore && gapsAfter <= gapsBefore,
                                  "glossing added violations"));
    std::printf("  segments off 0, 45 and 90 degrees after: %" PRId64 " (goal 0): %s\n", offAngle,
                coppergaps::Judge(offAngle == 0, "glossing laid segments off 0, 45 and 90 degrees"));
    std::printf("  digest %016" PRIx64 "\n", digest.Value());
    CurrentDesign = nullptr;
    return digest.Value();
}

}  // namespace

int main(int argc, char** argv) {
    // Line buffering sends out each finished line at once, even when the output goes to a file or
    // a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = boardgen::LoadBoardResourcesFor("gloss_bench");
    if (resources == nullptr) {
        return 1;
    }
    PcbConfigMgr config;
    // Installed before the board is made and before GlossBoard fetches it; cleared again at the
    // end, since the manager is a local of main.
    SetConfigMgr(&config);
    boardgen::BoardEnvironment environment;
    boardgen::routeboard::Options options;
    // Text that is not a number reads as 0 here, not as the default.
    options.connections = argc > 1 ? std::atoi(argv[1]) : 1000;
    options.density = argc > 2 ? std::atoi(argv[2]) : 100;
    options.seed = argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 1;
    std::string error;
    auto board = boardgen::routeboard::RouteBoard::Make(options, &error);
    if (board == nullptr) {
        std::fprintf(stderr, "gloss_bench: %s\n", error.c_str());
        return 1;
    }
    // Counted before any staircase is laid, so the printed name gives the size of the board as
    // generated.
    const boardgen::Census census = boardgen::TakeCensus(board->Design());
    const std::string name = std::to_string(census.total) + " objects";
    const uint64_t digest = GlossBoard(name.c_str(), board->Design(), board->GetConnections());
    SetConfigMgr(nullptr);
    return bench::Finish(digest);
}
