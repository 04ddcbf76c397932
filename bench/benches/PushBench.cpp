// The push engine's costs on crowded routing boards, through the route tool's calls for a
// committed step and through the engine's via push for a placed via.
#include "bench/benches/PushBench.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/push/PushEngine.h"
#include "Pcb/push/PushUtils.h"
#include "Pcb/route/ManualRouteTool.h"
#include "Pcb/route/RouteToolUtils.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/generators/CopperGaps.h"
#include "bench/generators/CrowdedTile.h"
#include "bench/generators/PushChecks.h"
#include "bench/generators/RouteBoard.h"
#include "bench/generators/RouteDriver.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibUnits.h"

namespace pushbench {

namespace {

using boardgen::routeboard::Connection;

// A placed via sits this far below the connection's row, over the gap between a via and a
// fixed pad of the row between the buses: too near the bus on the row, with room a grid step
// down in the gap. (Beside the row's via, the one obstacle the push moves it away from, the
// nearest grid point lay on the bus, which the push does not move: no via push was ever kept.)
constexpr double kPlacedViaColumn = 550;
constexpr double kPlacedViaDrop = 25;

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

double Mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (const double v : values) {
        sum += v;
    }
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// One kind of push: its times, the objects it displaced, how many were kept and what the
// checks found.
struct Tally {
    std::vector<double> ms;
    std::vector<double> displaced;
    int32_t kept = 0;
    int32_t unsound = 0;
    int64_t violations = 0;
    // By the bench's own gap check.
    int64_t gapViolations = 0;

    void Add(PcbDesign& design, double time, bool pushed, const pushchecks::Findings& found,
             int32_t net, int32_t mark) {
        ms.push_back(time);
        kept += pushed ? 1 : 0;
        unsound += found.Sound() ? 0 : 1;
        violations += found.violations;
        const std::vector<DrawObj*> changed =
            pushed ? pushchecks::ChangedCopper(mark) : std::vector<DrawObj*>();
        int32_t moved = 0;
        for (const DrawObj* object : changed) {
            moved += object->GetNetIndex() != net ? 1 : 0;
        }
        displaced.push_back(moved);
        if (!changed.empty()) {
            gapViolations +=
                static_cast<int64_t>(coppergaps::CheckGaps(design, changed).violations.size());
        }
    }
};

int32_t CopperCount(PcbDesign& design, int32_t index) {
    PcbNet* net = design.GetPcbNetMgr()->GetPcbNet(index);
    int32_t count = 0;
    for (DrawObj* object = net != nullptr ? net->GetHead() : nullptr; object != nullptr;
         object = object->GetNextInNet()) {
        const int32_t kind = object->GetKind();
        count += !object->removedInBatch && (kind == ObjKind::kLine || kind == ObjKind::kVia);
    }
    return count;
}

AppPoint TileCorner(const Connection& tile) {
    return AppPoint(tile.from.x - MilsToUnits(boardgen::routeboard::crowded::kFromColumn),
                    tile.from.y - MilsToUnits(boardgen::routeboard::crowded::kRouteRow));
}

// A committed step from the connection's first pad to its second, the push inside it timed
// with the step. A refused step is checked once the route is cancelled: the board must be as
// before the route began.
void RouteStep(PcbDesign& design, routedriver::RouteDriver& driver, const Connection& tile,
               Tally& tally) {
    ManualRouteTool& tool = driver.GetTool();
    const pushchecks::Before before = pushchecks::TakeBefore(design, {}, true, {ObjKind::kFromTo});
    if (!driver.Press(tile.from) || tool.GetState() != ManualRouteTool::kRouting) {
        return;
    }
    driver.Move(tile.to);
    const int32_t copperBefore = CopperCount(design, tile.net);
    const double ms = bench::Millis([&] { driver.Press(tile.to); });
    const bool laid = CopperCount(design, tile.net) > copperBefore;
    if (!laid && tool.GetState() == ManualRouteTool::kRouting) {
        tool.CancelRoute();
    }
    tally.Add(design, ms, laid, pushchecks::CheckAfter(design, before, laid, tile.net), tile.net,
              before.mark);
    if (tool.GetState() == ManualRouteTool::kRouting) {
        tool.CancelRoute();
    }
}

// A via of the connection's net placed beside the row of vias, then pushed; a refused push
// takes the via away again, as the route tool does.
void ViaPush(PcbDesign& design, const Connection& tile, uint16_t viaStyle, Tally& tally) {
    using boardgen::routeboard::crowded::kRouteRow;
    const AppPoint corner = TileCorner(tile);
    const AppPoint at(corner.x + MilsToUnits(kPlacedViaColumn),
                      corner.y + MilsToUnits(kRouteRow - kPlacedViaDrop));
    if (!RouteToolUtils::BeginBatch()) {
        return;
    }
    const int32_t placedGroup = RouteToolUtils::ChangeStamp();
    auto* via = new PadVia(ObjKind::kVia, viaStyle, at, 0);
    via->SetNetIndex(tile.net);
    via->UpdateBounds();
    if (!RouteToolUtils::AddObject(via)) {
        delete via;
        RouteToolUtils::AbortBatch();
        return;
    }
    PushUtils::Stamp({via});
    RouteToolUtils::EndBatch();
    const PcbConfigMgr* config = GetPcbConfigMgr();
    const pushchecks::Before before = pushchecks::TakeBefore(design);
    ViolationDetector detector;
    bool pushed = false;
    const double ms = bench::Millis([&] {
        pushed = PushEngine::Instance()->PushVia(via, &detector, config->pushLevel,
                                                 config->glossLevel);
    });
    tally.Add(design, ms, pushed, pushchecks::CheckAfter(design, before, pushed, tile.net), tile.net,
              before.mark);
    if (!pushed) {
        RouteToolUtils::UndoToGroup(placedGroup);
    }
}

// The same route laid straight along a tile's row (with the fixed pad on it) and pushed twice
// by the engine: free, so that the pad pushes it around itself (kept, then undone), and fixed,
// so that pad and route push each other until the fourth ring is refused and rolled back.
void KeptAndRolledBack(PcbDesign& design, const Connection& tile, Tally& kept,
                       Tally& rolledBack) {
    const PcbConfigMgr* config = GetPcbConfigMgr();
    for (const bool fixed : {false, true}) {
        if (!RouteToolUtils::BeginBatch()) {
            return;
        }
        const int32_t laidGroup = RouteToolUtils::ChangeStamp();
        Line* line = Line::LineFromPoints(tile.from, tile.to, MilsToUnits(10),
                                          Line::kPenContinuous);
        line->SetLayer(PcbLayerMgr::kTop);
        line->SetNetIndex(tile.net);
        line->SetFixed(fixed ? DrawObj::kFixed : DrawObj::kNotFixed);
        line->UpdateBounds();
        if (!RouteToolUtils::AddObject(line)) {
            delete line;
            RouteToolUtils::AbortBatch();
            return;
        }
        PushUtils::Stamp({line});
        RouteToolUtils::EndBatch();
        const pushchecks::Before before = pushchecks::TakeBefore(design);
        ViolationDetector detector;
        uint8_t touched = 0;
        bool pushed = false;
        const double ms = bench::Millis([&] {
            pushed = PushEngine::Instance()->PushRoute({line}, &detector, 1, false,
                                                       config->pushLevel, config->glossLevel,
                                                       touched);
        });
        (fixed ? rolledBack : kept)
            .Add(design, ms, pushed, pushchecks::CheckAfter(design, before, pushed, tile.net), tile.net,
                 before.mark);
        RouteToolUtils::UndoToGroup(laidGroup);
    }
}

// The tally's line; with a goal (milliseconds, above 0), the median against it.
void PrintTally(const char* what, const Tally& tally, double goalMs) {
    const size_t n = tally.ms.size();
    const double median = Percentile(tally.ms, 0.5);
    const std::string goal = goalMs > 0 ? " (goal under " + std::to_string(static_cast<int>(goalMs)) +
                                              " ms: " + bench::Met(median < goalMs) + ")"
                                        : "";
    std::printf("  %s: median %.2f ms%s, 95th percentile %.2f ms, kept %d of %zu (%.0f%%), "
                "displaced objects per push %.1f\n",
                what, median, goal.c_str(), Percentile(tally.ms, 0.95), tally.kept, n,
                n > 0 ? 100.0 * tally.kept / static_cast<double>(n) : 0.0,
                Mean(tally.displaced));
}

}  // namespace

uint64_t Run(const char* name, PcbDesign& design, const std::vector<Connection>& tiles,
             int32_t samples) {
    CurrentDesign = &design;
    design.GetPcbLayerMgr()->SetCurrentLayer(PcbLayerMgr::kTop);
    PcbConfigMgr* config = GetPcbConfigMgr();
    if (config == nullptr) {
        bench::Fail("the push needs the route options");
        return 0;
    }
    config->routeMode = 1;
    config->obstacleMode = 2;
    config->pushLevel = 1;
    StyleObj* viaStyle = design.GetViaStyles().FindByNameNoCase("ROUTEVIA");
    if (viaStyle == nullptr) {
        bench::Fail("the crowded board has no ROUTEVIA style");
        return 0;
    }
    // Tiles by their place in a row of four: 0 a committed step into the bus, 1 (with the
    // fixed pad on its row) the engine's push of one route kept and then rolled back, 2 a via
    // push, 3 (with the pad) a committed step into the bus and the pad. Each tile is pushed on
    // alone, so that no push meets another's copper.
    const size_t stride = std::max<size_t>(1, tiles.size() / 4 / std::max(samples, 1));
    Tally steps;
    Tally padSteps;
    Tally kept;
    Tally rolledBack;
    Tally vias;
    {
        routedriver::RouteDriver driver(design);
        for (size_t row = 0; row + 3 < tiles.size(); row += 4 * stride) {
            RouteStep(design, driver, tiles[row], steps);
            RouteStep(design, driver, tiles[row + 3], padSteps);
        }
    }
    for (size_t row = 0; row + 3 < tiles.size(); row += 4 * stride) {
        KeptAndRolledBack(design, tiles[row + 1], kept, rolledBack);
        ViaPush(design, tiles[row + 2], static_cast<uint16_t>(viaStyle->GetIndex()), vias);
    }
    std::printf("%s: push, %zu crowded tiles, %zu of each kind pushed\n", name, tiles.size(),
                steps.ms.size());
    PrintTally("committed push step at push level 1 into a bus", steps, 100);
    PrintTally("committed push step into a bus and a fixed pad", padSteps, 100);
    PrintTally("engine push of a route a fixed pad moves", kept, 0);
    PrintTally("the same route fixed: fourth ring, rolled back", rolledBack, 0);
    const double keptMedian = Percentile(kept.ms, 0.5);
    const double rolledBackRatio = keptMedian > 0 ? Percentile(rolledBack.ms, 0.5) / keptMedian : 0.0;
    std::printf("  rolled-back push over the kept one: %.2f (goal at most 2: %s)\n",
                rolledBackRatio, bench::Met(rolledBackRatio <= 2.0));
    PrintTally("via push", vias, 30);
    // Each placed via has room a grid step away: a push that finds none has failed.
    std::printf("  via pushes with room kept: %d of %zu (goal all): %s\n", vias.kept,
                vias.ms.size(),
                coppergaps::Judge(vias.kept == static_cast<int32_t>(vias.ms.size()),
                                  "a via push with room was refused"));
    // A committed step into the bus must move the bus, not only walk around it.
    const double displaced = std::min(Mean(steps.displaced), Mean(padSteps.displaced));
    std::printf("  objects a committed step displaces: %.1f (goal more than 0): %s\n", displaced,
                coppergaps::Judge(displaced > 0, "a committed push step into the bus moved nothing"));
    const size_t stepCount = steps.ms.size() + padSteps.ms.size();
    std::printf("  share of committed route steps kept: %.0f%%\n",
                stepCount > 0 ? 100.0 * (steps.kept + padSteps.kept) /
                                    static_cast<double>(stepCount)
                              : 0.0);
    const int32_t unsound = steps.unsound + padSteps.unsound + kept.unsound +
                            rolledBack.unsound + vias.unsound;
    int64_t routeViolations = 0;
    int64_t routeGaps = 0;
    for (const Tally* tally : {&steps, &padSteps, &kept, &rolledBack}) {
        routeViolations += tally->violations;
        routeGaps += tally->gapViolations;
    }
    std::printf("  checks: %d unsound pushes (goal 0): %s; violations left by route pushes %" PRId64
                ", by via pushes %" PRId64 " by the rule checker, %" PRId64 " and %" PRId64
                " by the gap check (goal 0): %s\n",
                unsound, coppergaps::Judge(unsound == 0, "unsound pushes"), routeViolations,
                vias.violations, routeGaps, vias.gapViolations,
                coppergaps::Judge(routeViolations == 0 && vias.violations == 0 && routeGaps == 0 &&
                                      vias.gapViolations == 0,
                                  "pushes kept with violations"));
    bench::Digest digest;
    digest.Add(static_cast<int64_t>(boardgen::DesignDigest(design)));
    for (const Tally* tally : {&steps, &padSteps, &kept, &rolledBack, &vias}) {
        digest.Add(tally->kept);
    }
    std::printf("  digest %016" PRIx64 "\n", digest.Value());
    CurrentDesign = nullptr;
    return digest.Value();
}

}  // namespace pushbench
