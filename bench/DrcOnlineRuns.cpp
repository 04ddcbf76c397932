// The online check's runs over changed traces of a generated board.
#include "bench/DrcOnlineRuns.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/DrcChangedObjects.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/drc/OnlineDRC.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "bench/BenchSupport.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"

namespace bench {
namespace {

// Gathers the traces on nets without planes once, then times online checks over 1, 100 and 1000 of
// them, keeping the fastest of three runs each time. For the duration the design's own OnlineDRC
// is reset to defaults with checking enabled, and its settings and numbering are put back at the
// end. Two figures decide the returned bool: the skip scan with the single trace and the whole run
// with 100 traces; the run with 1000 is only printed. The skip scan asks DrcMgr directly instead
// of going through OnlineDRC.
constexpr double kSkipScanGoalNs = 30;

// Every routed trace of the copper layers whose net holds no plane, in layer walk order.
std::vector<DrawObj*> TracesOffPlanes(PcbDesign& design) {
    std::vector<DrawObj*> traces;
    PcbNetMgr* nets = design.GetPcbNetMgr();
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    if (nets == nullptr || layers == nullptr) {
        return traces;
    }
    const int32_t kinds[] = {ObjKind::kLine, 0};
    for (const int32_t number : {PcbLayerMgr::kTop, PcbLayerMgr::kBottom}) {
        Layer* layer = layers->GetLayer(number);
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter walk(layer->GetLocator());
        for (DrawObj* obj = walk.StartAll(kinds); obj != nullptr; obj = walk.Next()) {
            const int32_t net = obj->GetNetIndex();
            // An object with net index 0 or below is left out, and the order of the tests means
            // MayHoldPlanes is asked only about positive indices.
            if (net > 0 && !nets->MayHoldPlanes(net)) {
                traces.push_back(obj);
            }
        }
    }
    return traces;
}

// Spread over the board: every step-th trace.
DrcChangedObjects Pick(const std::vector<DrawObj*>& traces, size_t count) {
    DrcChangedObjects changed;
    // The division rounds down, so the size test in the loop ends the walk: 2500 traces and a
    // count of 1000 give a step of 2, and the last index taken is 1998. The lower bound of 1 keeps
    // i moving when there are fewer traces than count. count itself must not be 0.
    const size_t step = std::max<size_t>(1, traces.size() / count);
    for (size_t i = 0; i < traces.size() && changed.Size() < count; i += step) {
        changed.Add(traces[i]);
    }
    return changed;
}

// The scan over the board that an online run makes for the copper islands: every object of the
// signal layers and the multi-layer, each passed over unless it is among the changed ones. The
// best of three walks in ns per board object; the objects walked go to *scanned, those left to
// check to *checked.
double SkipScanNs(PcbDesign& design, const DrcChangedObjects& changed, int32_t objects,
                  int64_t* scanned, int64_t* checked) {
    DrcMgr& drc = *design.drcMgr;
    PcbLayerMgr& layers = *design.GetPcbLayerMgr();
    std::vector<Layer*> islandLayers;
    for (int32_t position = 1; position <= layers.GetMaxPosition(); ++position) {
        PcbLayer* layer = layers.LayerAtPosition(position);
        // The multi-layer is left out here because it is appended after the loop; taken in both
        // places, its objects would be counted twice.
        if (layer != nullptr && layer->IsSignal() && layer->GetNumber() != PcbLayerMgr::kMultiLayer) {
            islandLayers.push_back(layer);
        }
    }
    if (PcbLayer* multi = layers.GetPcbLayer(PcbLayerMgr::kMultiLayer)) {
        islandLayers.push_back(multi);
    }
    // The changed set must be in place before IsObjectSkipped is asked. This call and the matching
    // EndOnline both lie outside the timed part.
    drc.BeginOnline(changed);
    double best = 0;
    for (int32_t run = 0; run < 3; ++run) {
        // Both counters start again in each run, so the figures handed back are those of one walk
        // and not the sum of three.
        int64_t kept = 0;
        int64_t walked = 0;
        const double ms = Millis([&] {
            for (Layer* layer : islandLayers) {
                if (layer->GetLocator() == nullptr) {
                    continue;
                }
                LocIter walk(layer->GetLocator());
                for (DrawObj* obj = walk.StartAll(); obj != nullptr; obj = walk.Next()) {
                    ++walked;
                    kept += drc.IsObjectSkipped(obj) ? 0 : 1;
                }
            }
        });
        *checked = kept;
        *scanned = walked;
        // The first run sets best outright, since a minimum taken against the initial 0 would stay
        // 0.
        best = run == 0 ? ms : std::min(best, ms);
    }
    drc.EndOnline();
    // Milliseconds become nanoseconds, shared over the caller's object count and not over the
    // objects walked: 3 ms on a board of 100000 objects gives 30 ns.
    return 1e6 * best / objects;
}

}  // namespace

bool PrintOnlineRuns(PcbDesign& design, int32_t objects, double goalMs,
                     const std::filesystem::path& folder) {
    const std::vector<DrawObj*> traces = TracesOffPlanes(design);
    // 1000 is the largest count picked below, so past this test each pick can be filled. The early
    // return comes before the online settings are touched.
    if (traces.size() < 1000) {
        std::printf("objects %d: online runs: only %zu traces off the plane nets\n", objects,
                    traces.size());
        return false;
    }
    design.SetDocumentPath((folder / ("online" + std::to_string(objects) + ".pcb")).string());
    OnlineDRC& online = design.onlineDrc;
    // online refers to the design's own object, so the copy has to be taken before the reset on
    // the next line.
    const OnlineDRC saved = online;
    online = OnlineDRC();
    online.settings[OnlineDRC::kEnabled] = 1;
    bool met = true;
    for (const size_t count : {size_t{1}, size_t{100}, size_t{1000}}) {
        const DrcChangedObjects changed = Pick(traces, count);
        double best = 0;
        int32_t errors = 0;
        for (int32_t run = 0; run < 3; ++run) {
            const double ms = Millis([&] {
                online.Prepare(design);
                errors = online.Run(design, changed);
            });
            best = run == 0 ? ms : std::min(best, ms);
        }
        std::printf("objects %d: online run of %zu changed traces (categories 10, 11, 17, report "
                    "included) %.2f ms, %d errors",
                    objects, changed.Size(), best, errors);
        if (count == 1) {
            int64_t scanned = 0;
            int64_t checked = 0;
            const double scan = SkipScanNs(design, changed, objects, &scanned, &checked);
            // The scan may equal its goal, while the run of 100 traces below must stay strictly
            // under goalMs.
            met = met && scan <= kSkipScanGoalNs;
            std::printf(", whole run %.1f ns/object, skip scan %.1f ns/object (goal at most %.0f; "
                        "%" PRId64 " objects walked, %" PRId64 " kept)",
                        1e6 * best / objects, scan, kSkipScanGoalNs, scanned, checked);
        } else if (count == 100) {
            met = met && best < goalMs;
            std::printf(" (goal under %.0f ms)", goalMs);
        }
        std::printf("\n");
    }
    // saved is const, so the settings go from it into online. nextNumber is put back separately,
    // so that numbering goes on from its value before the runs.
    saved.CopySettings(online);
    online.nextNumber = saved.nextNumber;
    return met;
}

}  // namespace bench
