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
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "bench/BenchSupport.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"

namespace bench {
namespace {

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
    const size_t step = std::max<size_t>(1, traces.size() / count);
    for (size_t i = 0; i < traces.size() && changed.Size() < count; i += step) {
        changed.Add(traces[i]);
    }
    return changed;
}

}  // namespace

bool PrintOnlineRuns(PcbDesign& design, int32_t objects, double goalMs,
                     const std::filesystem::path& folder) {
    const std::vector<DrawObj*> traces = TracesOffPlanes(design);
    if (traces.size() < 1000) {
        std::printf("objects %d: online runs: only %zu traces off the plane nets\n", objects,
                    traces.size());
        return false;
    }
    design.SetDocumentPath((folder / ("online" + std::to_string(objects) + ".pcb")).string());
    OnlineDRC& online = design.onlineDrc;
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
            const double ns = 1e6 * best / objects;
            met = met && ns <= kSkipScanGoalNs;
            std::printf(", skip scan %.1f ns/object (goal at most %.0f)", ns, kSkipScanGoalNs);
        } else if (count == 100) {
            met = met && best < goalMs;
            std::printf(" (goal under %.0f ms)", goalMs);
        }
        std::printf("\n");
    }
    saved.CopySettings(online);
    online.nextNumber = saved.nextNumber;
    return met;
}

}  // namespace bench
