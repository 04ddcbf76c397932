// The board's design rule checks on generated routed boards of 10^4 and 10^5 objects with
// seeded faults: a full check of every object (connectivity, net rules, widths) beside KiCad 6's
// check (pcbnew's WriteDRCReport, through the system python3 that holds its module) of a KiCad
// twin of the same board, loading excluded, in the same run. Prints the time of each, their
// ratio, the seeded faults each finds and a digest of our markers; then the time per finding on
// boards of many findings at two sizes: the full check, an online run over every trace, and a
// router session import with the online check on and the design manager listing the nets,
// beside the same import with the nets list's former walk of its rows for each changed net.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Pcb/designmgr/DMVNetsList.h"
#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/designmgr/DesignPanels.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/session/SESimporter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/LocIter.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/drc/DrcChangedObjects.h"
#include "Pcb/drc/OnlineDRC.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/DrcOnlineRuns.h"
#include "bench/generators/GeneratedFaults.h"
#include "bench/peers/KiCadTwin.h"
#include "bench/generators/SessionWriter.h"
#include "cmn/database/Observer.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "platform/framework/HeadlessBackend.h"

namespace {

// The clearance every layer of a generated board starts with.
constexpr double kBoardClearanceMils = 10;

struct Finding {
    int32_t rule;
    AppPoint at;
};

struct FullCheck {
    double ms = 0;
    std::map<int32_t, int64_t> byRule;
    std::vector<Finding> findings;
    uint64_t digest = 0;
};

// A finding counts for a seeded fault when it lies in the fault's cell.
bool Near(const AppPoint& a, const AppPoint& b) {
    const int32_t reach = MilsToUnits(250);
    return std::abs(a.x - b.x) <= reach && std::abs(a.y - b.y) <= reach;
}

FullCheck RunFullCheck(DrcMgr& mgr) {
    FullCheck result;
    result.ms = bench::Millis([&] {
        mgr.Reset();
        mgr.CheckConnectivity(false, nullptr);
        mgr.CheckNetVias();
        mgr.CheckTraceWidths();
    });
    bench::Digest digest;
    for (const int32_t category : DrcMgr::kListCategories) {
        const DrcMgr::ViolationList* list = mgr.GetViolationList(category);
        if (list == nullptr) {
            continue;
        }
        for (const InfoPoint* marker : *list) {
            ++result.byRule[marker->rule];
            result.findings.push_back({marker->rule, marker->GetPoint()});
            digest.Add(marker->ruleClass);
            digest.Add(marker->rule);
            digest.Add(marker->GetPoint().x);
            digest.Add(marker->GetPoint().y);
        }
    }
    result.digest = digest.Value();
    return result;
}

int64_t Seeded(const std::vector<boardgen::SeededFault>& faults, int32_t rule) {
    return std::count_if(faults.begin(), faults.end(),
                         [rule](const boardgen::SeededFault& f) { return f.rule == rule; });
}

// The seeded faults of the rule with a finding of that rule in their cell.
int64_t Found(const std::vector<boardgen::SeededFault>& faults, int32_t rule,
              const std::vector<Finding>& findings) {
    return std::count_if(faults.begin(), faults.end(), [&](const boardgen::SeededFault& f) {
        return f.rule == rule && std::any_of(findings.begin(), findings.end(), [&](const Finding& x) {
                   return x.rule == rule && Near(x.at, f.at);
               });
    });
}

// KiCad's clearance and short findings stand for both rules.
int64_t FoundByKiCad(const std::vector<boardgen::SeededFault>& faults,
                     const bench::KiCadDrcRun& run) {
    return std::count_if(faults.begin(), faults.end(), [&](const boardgen::SeededFault& f) {
        return (f.rule == boardgen::kShortRule || f.rule == boardgen::kClearanceRule) &&
               std::any_of(run.places.begin(), run.places.end(), [&](const auto& p) {
                   return Near(AppPoint(p.first, p.second), f.at);
               });
    });
}

// Every signal layer of the board asks this much between copper: most objects become findings.
constexpr int32_t kDenseClearanceMils = 40;

struct DenseRun {
    double fullMs = 0;
    double onlineMs = 0;
    int64_t findings = 0;
    int32_t onlineErrors = 0;
    // The session import with the online check on: the whole command, its errors, and the
    // nets list's update for the import's changed nets, beside the walk it did before.
    double importMs = 0;
    int32_t importErrors = 0;
    size_t changedNets = 0;
    double listMs = 0;
    double walkMs = 0;
    bool imported = false;
    // The same import again once every marker of the first is ignored: each finding meets its
    // ignored twin. Beside it the linear search of the matched markers done before.
    double againMs = 0;
    int64_t matched = 0;
    int32_t againErrors = 0;
    double matchedSetMs = 0;
    double matchedWalkMs = 0;
};

// Every error marker on the board becomes an ignored one; their number.
int64_t IgnoreMarkers(PcbDesign& design) {
    Layer* board = design.layerMgr != nullptr ? design.layerMgr->GetLayer(0) : nullptr;
    if (board == nullptr || board->GetLocator() == nullptr) {
        return 0;
    }
    const int32_t kinds[] = {ObjKind::kInfoPoint, 0};
    int64_t count = 0;
    LocIter walk(board->GetLocator());
    for (DrawObj* obj = walk.StartAll(kinds); obj != nullptr; obj = walk.Next()) {
        count += static_cast<InfoPoint*>(obj)->SetKind(3) ? 1 : 0;
    }
    return count;
}

// How a report makes sure that no ignored marker serves two findings, one question per finding
// that met its twin: the check's own set of the markers matched so far, or before a search of
// their list, over the board's ignored markers. The fastest of five runs: one that the
// machine's other work slowed says nothing of the set.
double AskMatched(DrcMgr& mgr, const std::vector<const InfoPoint*>& markers, int64_t matched,
                  bool listed) {
    const auto count = static_cast<size_t>(std::min<int64_t>(matched, markers.size()));
    double best = -1;
    for (int32_t run = 0; run < 5; ++run) {
        std::vector<const void*> list;
        list.reserve(count);
        size_t missed = 0;
        mgr.ClearMatchedMarkers();
        const double ms = bench::Millis([&] {
            for (size_t i = 0; i < count; ++i) {
                const InfoPoint* marker = markers[i];
                if (listed) {
                    missed += std::find(list.begin(), list.end(), marker) == list.end() ? 1 : 0;
                    list.push_back(marker);
                } else {
                    missed += mgr.IsMatchedMarker(marker) ? 0 : 1;
                    mgr.AddMatchedMarker(marker);
                }
            }
        });
        mgr.ClearMatchedMarkers();
        if (missed != count) {
            return -1;
        }
        best = run == 0 ? ms : std::min(best, ms);
    }
    return best;
}

// The error and ignored markers on the board.
std::vector<const InfoPoint*> BoardMarkers(PcbDesign& design) {
    std::vector<const InfoPoint*> markers;
    Layer* board = design.layerMgr != nullptr ? design.layerMgr->GetLayer(0) : nullptr;
    if (board == nullptr || board->GetLocator() == nullptr) {
        return markers;
    }
    const int32_t kinds[] = {ObjKind::kInfoPoint, 0};
    LocIter walk(board->GetLocator());
    for (DrawObj* obj = walk.StartAll(kinds); obj != nullptr; obj = walk.Next()) {
        markers.push_back(static_cast<const InfoPoint*>(obj));
    }
    return markers;
}

// How the nets list found each changed net before: a walk of its rows to the first whose key
// is the net's name in the program's string equality.
double WalkRowsPerName(DMVListControl& list, const std::vector<AString>& names) {
    const auto column = static_cast<size_t>(list.KeyColumn());
    int64_t found = 0;
    const double ms = bench::Millis([&] {
        for (const AString& name : names) {
            for (const DMVRow& row : list.GetRows()) {
                if (column < row.size() && AString(row[column]).Compare(AString(name))) {
                    ++found;
                    break;
                }
            }
        }
    });
    // Every changed net has its row: a walk that misses one has timed something else.
    return found == static_cast<int64_t>(names.size()) ? ms : -1;
}

// The names of every nets-changed notice the design's observers hear.
class NetsChangedRecorder : public Observer {
public:
    void OnNetsChanged(const std::vector<AString>& nets) override { notices.push_back(nets); }
    std::vector<std::vector<AString>> notices;
};

// The error markers on the board.
int64_t CountMarkers(PcbDesign& design) {
    Layer* board = design.layerMgr != nullptr ? design.layerMgr->GetLayer(0) : nullptr;
    if (board == nullptr || board->GetLocator() == nullptr) {
        return 0;
    }
    const int32_t kinds[] = {ObjKind::kInfoPoint, 0};
    int64_t count = 0;
    LocIter walk(board->GetLocator());
    for (DrawObj* obj = walk.StartAll(kinds); obj != nullptr; obj = walk.Next()) {
        ++count;
    }
    return count;
}

// The board's own routes imported back as a router session, the online check on and the design
// manager's lists made as the program makes them: what the import command costs.
void RunSessionImport(PcbDesign& design, DenseRun& result) {
    plat::HeadlessBackend backend;
    PcbDisplayMgr display;
    DisplayMgr* previousDisplay = TheDisplayMgr;
    TheDisplayMgr = &display;
    DesignManagerView* view = DesignPanels::Refresh(&design, nullptr);
    PcbNetMgr* nets = design.GetPcbNetMgr();
    ObserverMgr* observers = design.GetObserverMgr();
    if (view != nullptr && nets != nullptr && observers != nullptr) {
        NetsChangedRecorder recorder;
        observers->AddObserver(&recorder);
        const std::string session = sessiongen::WriteSession(design, "dense").text;
        design.onlineDrc.settings[OnlineDRC::kEnabled] = 1;
        SESimporter importer(design);
        const int64_t markers = CountMarkers(design);
        result.importMs = bench::Millis([&] {
            result.imported = importer.SetText(session) && importer.Parse();
            nets->BeginBatch();
            result.imported = importer.Apply() && result.imported;
            nets->EndBatch(false);
        });
        result.importErrors = static_cast<int32_t>(CountMarkers(design) - markers);
        observers->RemoveObserver(&recorder);
        result.matched = IgnoreMarkers(design);
        SESimporter again(design);
        const int64_t ignored = CountMarkers(design);
        result.againMs = bench::Millis([&] {
            result.imported = again.SetText(session) && again.Parse() && result.imported;
            nets->BeginBatch();
            result.imported = again.Apply() && result.imported;
            nets->EndBatch(false);
        });
        result.againErrors = static_cast<int32_t>(CountMarkers(design) - ignored);
        // Each finding of the first import meets its ignored twin.
        const std::vector<const InfoPoint*> placed = BoardMarkers(design);
        result.matchedSetMs = AskMatched(*design.drcMgr, placed, result.importErrors, false);
        result.matchedWalkMs = AskMatched(*design.drcMgr, placed, result.importErrors, true);
        // The notices the import gave the nets list, again: as the list takes them now, and
        // as its walk per name took them before.
        // The list's update is taken three times and its fastest counts, as one that the
        // machine's other work slowed says nothing of the update.
        DMVNetsList& list = *view->GetNetsList();
        result.listMs = -1;
        result.walkMs = 0;
        for (int32_t run = 0; run < 3; ++run) {
            double listMs = 0;
            for (const std::vector<AString>& names : recorder.notices) {
                listMs += bench::Millis([&] { list.OnNetsChanged(names); });
            }
            result.listMs = run == 0 ? listMs : std::min(result.listMs, listMs);
        }
        for (const std::vector<AString>& names : recorder.notices) {
            result.changedNets += names.size();
            const double walk = WalkRowsPerName(list, names);
            result.walkMs = walk < 0 || result.walkMs < 0 ? -1 : result.walkMs + walk;
        }
    }
    DesignPanels::Drop(&design);
    TheDisplayMgr = previousDisplay;
}

// The full check and an online run over every trace (as after a session import) on a board
// whose clearances make findings of most of its objects.
DenseRun RunDense(int32_t objects, const std::filesystem::path& folder) {
    DenseRun result;
    boardgen::Options options;
    options.objects = objects;
    options.finished = true;
    options.outline = true;
    options.faults = true;
    std::string error;
    auto board = boardgen::GeneratedBoard::Make(options, &error);
    if (board == nullptr) {
        return result;
    }
    PcbDesign& design = board->Design();
    CurrentDesign = &design;
    if (design.drcMgr == nullptr && !design.CreateDrcMgr()) {
        CurrentDesign = nullptr;
        return result;
    }
    for (Layer* base : design.GetPcbLayerMgr()->GetLayers()) {
        auto* layer = static_cast<PcbLayer*>(base);
        if (!layer->IsNonSignal()) {
            for (int32_t i = 0; i < 6; ++i) {
                layer->SetClearance(i, MilsToUnits(kDenseClearanceMils));
            }
        }
    }
    if (design.rulesMgr != nullptr) {
        design.rulesMgr->RecomputeMaxClearance();
    }
    const FullCheck full = RunFullCheck(*design.drcMgr);
    result.fullMs = full.ms;
    result.findings = static_cast<int64_t>(full.findings.size());
    DrcChangedObjects changed;
    for (const int32_t number : {PcbLayerMgr::kTop, PcbLayerMgr::kBottom}) {
        Layer* layer = design.GetPcbLayerMgr()->GetLayer(number);
        const int32_t kinds[] = {ObjKind::kLine, 0};
        LocIter walk(layer->GetLocator());
        for (DrawObj* obj = walk.StartAll(kinds); obj != nullptr; obj = walk.Next()) {
            changed.Add(obj);
        }
    }
    design.SetDocumentPath((folder / ("dense" + std::to_string(objects) + ".pcb")).string());
    OnlineDRC& online = design.onlineDrc;
    online = OnlineDRC();
    online.settings[OnlineDRC::kEnabled] = 1;
    result.onlineMs = bench::Millis([&] {
        online.Prepare(design);
        result.onlineErrors = online.Run(design, changed);
    });
    RunSessionImport(design, result);
    CurrentDesign = nullptr;
    return result;
}

// The check's time per finding on two boards, the second ten times the first: it stays about
// the same when the check grows with its objects and findings, not with the findings squared.
void PrintDenseFindings(int32_t largest, const std::filesystem::path& folder) {
    const DenseRun small = RunDense(largest / 10, folder);
    const DenseRun large = RunDense(largest, folder);
    if (!bench::Check(small.findings > 0 && large.findings > 0,
                      "the dense boards' checks make findings")) {
        return;
    }
    for (const auto& [objects, run] : {std::pair{largest / 10, small}, std::pair{largest, large}}) {
        std::printf("objects %d at %d mil: full check %.1f ms with %" PRId64
                    " findings (%.2f us/finding), online run over every trace %.1f ms with %d "
                    "errors\n",
                    objects, kDenseClearanceMils, run.fullMs, run.findings,
                    1000.0 * run.fullMs / static_cast<double>(run.findings), run.onlineMs,
                    run.onlineErrors);
    }
    const double fullGrowth = (large.fullMs / static_cast<double>(large.findings)) /
                              std::max(small.fullMs / static_cast<double>(small.findings), 1e-9);
    const double onlineGrowth = (large.onlineMs / static_cast<double>(large.findings)) /
                                std::max(small.onlineMs / static_cast<double>(small.findings), 1e-9);
    std::printf("  time per finding, ten times the board: full check x%.2f, online run x%.2f "
                "(goal at most x2): %s\n",
                fullGrowth, onlineGrowth, bench::Met(fullGrowth <= 2.0 && onlineGrowth <= 2.0));
    if (!bench::Check(small.imported && large.imported && small.importErrors > 0 &&
                          large.importErrors > 0 && small.walkMs >= 0 && large.walkMs >= 0,
                      "the session import with the online check on imports and finds errors")) {
        return;
    }
    // Before: the same import with the nets list's walk per changed net in place of its update.
    const auto before = [](const DenseRun& run) {
        return run.importMs - run.listMs + run.walkMs;
    };
    for (const auto& [objects, run] : {std::pair{largest / 10, small}, std::pair{largest, large}}) {
        std::printf("objects %d: session import with the online check on %.1f ms with %d errors "
                    "(%.2f us/error); the nets list's update for the %zu changed nets it was told of "
                    "%.1f ms, by a walk of its rows per net as before %.1f ms: the import before "
                    "%.1f ms\n",
                    objects, run.importMs, run.importErrors,
                    1000.0 * run.importMs / run.importErrors, run.changedNets, run.listMs,
                    run.walkMs, before(run));
    }
    const auto perError = [](double ms, const DenseRun& run) { return ms / run.importErrors; };
    const double importGrowth =
        perError(large.importMs, large) / std::max(perError(small.importMs, small), 1e-9);
    const double beforeGrowth =
        perError(before(large), large) / std::max(perError(before(small), small), 1e-9);
    const bool importMet = importGrowth <= 2.0;
    std::printf("  session import's time per error, ten times the board: x%.2f (goal at most x2): "
                "%s; before x%.2f: %s\n",
                importGrowth, bench::Met(importMet), beforeGrowth,
                beforeGrowth <= 2.0 ? "met" : "MISSED");
    const auto perNet = [](double ms, const DenseRun& run) {
        return ms / static_cast<double>(std::max<size_t>(run.changedNets, 1));
    };
    const double listGrowth =
        perNet(large.listMs, large) / std::max(perNet(small.listMs, small), 1e-9);
    const double walkGrowth =
        perNet(large.walkMs, large) / std::max(perNet(small.walkMs, small), 1e-9);
    const bool listMet = listGrowth <= 2.0;
    std::printf("  the nets list's time per changed net, ten times the board: x%.2f (goal at most "
                "x2): %s; its walk per net before x%.2f: %s\n",
                listGrowth, bench::Met(listMet), walkGrowth,
                walkGrowth <= 2.0 ? "met" : "MISSED");
    if (!bench::Check(small.matchedWalkMs >= 0 && large.matchedWalkMs >= 0 &&
                          small.matchedSetMs >= 0 && large.matchedSetMs >= 0,
                      "the findings of the import over ignored markers find their matched markers")) {
        return;
    }
    for (const auto& [objects, run] : {std::pair{largest / 10, small}, std::pair{largest, large}}) {
        std::printf("objects %d: the import again over its %" PRId64 " markers ignored %.1f ms, %d "
                    "new errors; its %d findings asked the matched markers in %.1f ms, by a "
                    "search of their list as before %.1f ms\n",
                    objects, run.matched, run.againMs, run.againErrors, run.importErrors,
                    run.matchedSetMs, run.matchedWalkMs);
    }
    const auto perFinding = [](double ms, const DenseRun& run) { return ms / run.importErrors; };
    const double setGrowth = perFinding(large.matchedSetMs, large) /
                             std::max(perFinding(small.matchedSetMs, small), 1e-9);
    const double searchGrowth = perFinding(large.matchedWalkMs, large) /
                                std::max(perFinding(small.matchedWalkMs, small), 1e-9);
    const bool setMet = setGrowth <= 2.0;
    std::printf("  the matched markers' time per finding, ten times the board: x%.2f (goal at "
                "most x2): %s; their search before x%.2f: %s\n",
                setGrowth, bench::Met(setMet), searchGrowth,
                searchGrowth <= 2.0 ? "met" : "MISSED");
    const auto perMarker = [](double ms, const DenseRun& run) {
        return ms / static_cast<double>(run.matched);
    };
    const double againGrowth =
        perMarker(large.againMs, large) / std::max(perMarker(small.againMs, small), 1e-9);
    const double againBefore =
        perMarker(large.againMs + large.matchedWalkMs, large) /
        std::max(perMarker(small.againMs + small.matchedWalkMs, small), 1e-9);
    const bool againMet = againGrowth <= 2.0;
    std::printf("  the import over ignored markers, time per marker at ten times the board: x%.2f "
                "(goal at most x2): %s; before x%.2f: %s\n",
                againGrowth, bench::Met(againMet), againBefore,
                againBefore <= 2.0 ? "met" : "MISSED");
}

}  // namespace

// The larger board's object count may be given (default 100,000); the smaller is a tenth.
// With --dense first, only the boards of many findings are checked.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = boardgen::LoadBoardResourcesFor("drc_bench");
    if (resources == nullptr) {
        return 1;
    }
    DrcMgr::InitChecks();
    const bool denseOnly = argc > 1 && std::string(argv[1]) == "--dense";
    const int argument = denseOnly ? 2 : 1;
    const int32_t largest =
        argc > argument ? std::max(1000, std::atoi(argv[argument])) : 100000;
    const std::filesystem::path folder = bench::ScratchPath("drc_bench");
    std::filesystem::create_directories(folder);
    bench::Digest digest;
    if (denseOnly) {
        PrintDenseFindings(largest, folder);
        std::filesystem::remove_all(folder);
        return bench::Finish(digest.Value());
    }
    for (const int32_t objects : {largest / 10, largest}) {
        boardgen::Options options;
        options.objects = objects;
        options.finished = true;
        options.outline = true;
        options.faults = true;
        std::string error;
        auto board = boardgen::GeneratedBoard::Make(options, &error);
        if (board == nullptr) {
            std::fprintf(stderr, "drc_bench: board of %d objects: %s\n", objects, error.c_str());
            return 1;
        }
        PcbDesign& design = board->Design();
        CurrentDesign = &design;
        if (design.drcMgr == nullptr && !design.CreateDrcMgr()) {
            bench::Fail("the board has no design rule check manager");
            return bench::Finish(digest.Value());
        }
        const auto& faults = board->GetSeededFaults();
        FullCheck best;
        for (int32_t run = 0; run < 3; ++run) {
            FullCheck check = RunFullCheck(*design.drcMgr);
            if (run == 0 || check.ms < best.ms) {
                best = check;
            }
        }
        std::printf("objects %d: full check (categories 10, 11, 17) %.1f ms, %.2f us/object, "
                    "digest %016" PRIx64 "\n",
                    objects, best.ms, 1000.0 * best.ms / objects, best.digest);
        digest.Add(static_cast<int64_t>(best.digest));
        std::printf("  seeded faults found: ");
        for (const int32_t rule : {boardgen::kShortRule, boardgen::kClearanceRule,
                                   boardgen::kFreePadRule, boardgen::kWidthRule,
                                   boardgen::kViaCountRule}) {
            const int64_t seeded = Seeded(faults, rule);
            const int64_t found = Found(faults, rule, best.findings);
            std::printf("rule %d %" PRId64 "/%" PRId64 "  ", rule, found, seeded);
            bench::Check(found >= seeded, "the full check of the board of " +
                                              std::to_string(objects) + " objects finds every "
                                              "seeded fault of rule " + std::to_string(rule));
        }
        std::printf("\n  markers by rule:");
        for (const auto& [rule, count] : best.byRule) {
            std::printf(" %d:%" PRId64, rule, count);
        }
        std::printf("\n");

        const std::string twin = (folder / ("board" + std::to_string(objects) + ".kicad_pcb")).string();
        bench::KiCadTwinCounts counts;
        if (!bench::WriteKiCadTwin(design, twin, &counts)) {
            bench::Fail("the KiCad twin could not be written");
            return bench::Finish(digest.Value());
        }
        std::string why;
        const bench::KiCadDrcRun peer =
            bench::RunKiCadDrc(twin, (folder / "kicad_drc.rpt").string(),
                               MilsToUnits(kBoardClearanceMils), why);
        if (peer.drcMs < 0) {
            bench::Fail("kicad did not run (install the bench packages: scripts/install-deps "
                        "scripts/bench-packages.txt): " + why);
        } else {
            std::printf("  kicad WriteDRCReport of its twin (%" PRId64 " footprints, %" PRId64
                        " pads, %" PRId64 " segments, %" PRId64 " vias, %" PRId64
                        " nets): %.1f ms (load %.1f ms excluded), shorts %" PRId64
                        ", clearance %" PRId64 ", all %" PRId64 " (%s)\n",
                        counts.footprints, counts.pads, counts.segments, counts.vias, counts.nets,
                        peer.drcMs, peer.loadMs, peer.shorts, peer.clearance, peer.total,
                        peer.kinds.c_str());
            const int64_t seeded =
                Seeded(faults, boardgen::kShortRule) + Seeded(faults, boardgen::kClearanceRule);
            const int64_t found = FoundByKiCad(faults, peer);
            std::printf("  kicad finds %" PRId64 "/%" PRId64 " seeded shorts and clearance faults\n",
                        found, seeded);
            bench::Check(found >= seeded, "kicad's check of the twin of the board of " +
                                              std::to_string(objects) +
                                              " objects finds every seeded short and clearance fault");
            const double ratio = best.ms / std::max(peer.drcMs, 0.001);
            std::printf("  ours / kicad: %.3f (goal at most 0.5: %s)\n", ratio,
                        bench::Met(ratio <= 0.5));
        }
        if (objects == largest) {
            digest.Add(static_cast<int64_t>(bench::PrintOnlineRuns(design, objects, 10, folder)));
        }
        CurrentDesign = nullptr;
    }
    PrintDenseFindings(largest, folder);
    // The online runs on a board ten times the larger one.
    {
        boardgen::Options options;
        options.objects = largest * 10;
        options.finished = true;
        options.outline = true;
        options.faults = true;
        std::string error;
        auto board = boardgen::GeneratedBoard::Make(options, &error);
        if (board == nullptr || (board->Design().drcMgr == nullptr && !board->Design().CreateDrcMgr())) {
            bench::Fail("the board of " + std::to_string(options.objects) + " objects: " + error);
            return bench::Finish(digest.Value());
        }
        CurrentDesign = &board->Design();
        digest.Add(static_cast<int64_t>(
            bench::PrintOnlineRuns(board->Design(), options.objects, 80, folder)));
        CurrentDesign = nullptr;
    }
    std::filesystem::remove_all(folder);
    return bench::Finish(digest.Value());
}
