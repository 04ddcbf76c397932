// The online check's runs over changed traces of a generated board.
#include "bench/benches/DrcOnlineRuns.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/DrcChangedObjects.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/drc/OnlineDRC.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "bench/benches/BenchSupport.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/reports/RptWritr.h"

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

// The layers the online run takes its islands from: the signal layers, then the multi-layer.
std::vector<Layer*> IslandLayers(PcbDesign& design) {
    PcbLayerMgr& layers = *design.GetPcbLayerMgr();
    std::vector<Layer*> islandLayers;
    for (int32_t position = 1; position <= layers.GetMaxPosition(); ++position) {
        PcbLayer* layer = layers.LayerAtPosition(position);
        if (layer != nullptr && layer->IsSignal() && layer->GetNumber() != PcbLayerMgr::kMultiLayer) {
            islandLayers.push_back(layer);
        }
    }
    if (PcbLayer* multi = layers.GetPcbLayer(PcbLayerMgr::kMultiLayer)) {
        islandLayers.push_back(multi);
    }
    return islandLayers;
}

struct Scan {
    double ns = 0;        // per board object, the best of three
    int64_t walked = 0;   // objects handed to the check
    int64_t kept = 0;     // of those, the ones it checks
};

// The objects an online run takes for the copper islands, gathered as the run gathers them:
// every layer's changed objects in the order of the layer's walk, or, where that order cannot be
// had from the cells, the walk of the whole layer, each object passed over unless it changed.
// With wholeWalk the whole walk of every layer, as the run took them before.
Scan SkipScan(PcbDesign& design, const DrcChangedObjects& changed, int32_t objects,
              bool wholeWalk) {
    DrcMgr& drc = *design.drcMgr;
    const std::vector<Layer*> islandLayers = IslandLayers(design);
    drc.BeginOnline(changed);
    Scan scan;
    std::vector<DrawObj*> taken;
    for (int32_t run = 0; run < 3; ++run) {
        int64_t kept = 0;
        int64_t walked = 0;
        const double ms = Millis([&] {
            for (Layer* layer : islandLayers) {
                if (layer->GetLocator() == nullptr) {
                    continue;
                }
                if (!wholeWalk && drc.ChangedOnLayerInWalkOrder(*layer, &taken)) {
                    walked += static_cast<int64_t>(taken.size());
                    kept += static_cast<int64_t>(taken.size());
                    continue;
                }
                LocIter walk(layer->GetLocator());
                for (DrawObj* obj = walk.StartAll(); obj != nullptr; obj = walk.Next()) {
                    ++walked;
                    kept += drc.IsObjectSkipped(obj) ? 0 : 1;
                }
            }
        });
        scan.kept = kept;
        scan.walked = walked;
        scan.ns = run == 0 ? ms : std::min(scan.ns, ms);
    }
    drc.EndOnline();
    scan.ns = 1e6 * scan.ns / objects;
    return scan;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The markers on the board after the runs, in the walk's order: number, kind, rule and place.
void AddMarkers(PcbDesign& design, Digest& digest) {
    Layer* board = design.layerMgr != nullptr ? design.layerMgr->GetLayer(0) : nullptr;
    if (board == nullptr || board->GetLocator() == nullptr) {
        return;
    }
    const int32_t kinds[] = {ObjKind::kInfoPoint, 0};
    LocIter walk(board->GetLocator());
    for (DrawObj* obj = walk.StartAll(kinds); obj != nullptr; obj = walk.Next()) {
        const auto* marker = static_cast<const InfoPoint*>(obj);
        digest.Add(marker->number);
        digest.Add(marker->GetInfoKind());
        digest.Add(marker->rule);
        digest.Add(marker->GetPoint().x);
        digest.Add(marker->GetPoint().y);
    }
}

}  // namespace

uint64_t PrintOnlineRuns(PcbDesign& design, int32_t objects, double goalMs,
                         const std::filesystem::path& folder) {
    const std::vector<DrawObj*> traces = TracesOffPlanes(design);
    if (traces.size() < 1000) {
        Fail("the board of " + std::to_string(objects) + " objects has only " +
             std::to_string(traces.size()) + " traces off the plane nets for the online runs");
        return 0;
    }
    design.SetDocumentPath((folder / ("online" + std::to_string(objects) + ".pcb")).string());
    OnlineDRC& online = design.onlineDrc;
    const OnlineDRC saved = online;
    online = OnlineDRC();
    online.settings[OnlineDRC::kEnabled] = 1;
    // The reports' date line at a fixed time, so that their bytes can be compared across runs.
    PagedReportWriter::SetFixedTime(1700000000);
    Digest digest;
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
            digest.Add(errors);
            digest.AddText(ReadWhole(OnlineReportPath(design)));
        }
        std::printf("objects %d: online run of %zu changed traces (categories 10, 11, 17, report "
                    "included) %.2f ms, %d errors",
                    objects, changed.Size(), best, errors);
        if (count == 1) {
            const Scan scan = SkipScan(design, changed, objects, false);
            const Scan whole = SkipScan(design, changed, objects, true);
            std::printf(", whole run %.1f ns/object, skip scan %.1f ns/object (goal at most %.0f: "
                        "%s; %" PRId64 " objects taken, %" PRId64 " kept; walking every layer "
                        "whole %.1f ns/object, %" PRId64 " walked)",
                        1e6 * best / objects, scan.ns, kSkipScanGoalNs,
                        Met(scan.ns <= kSkipScanGoalNs), scan.walked, scan.kept, whole.ns,
                        whole.walked);
        } else if (count == 100) {
            std::printf(" (goal under %.0f ms: %s)", goalMs, Met(best < goalMs));
        }
        std::printf("\n");
    }
    AddMarkers(design, digest);
    std::printf("objects %d: online runs' reports and markers digest %016" PRIx64 "\n", objects,
                digest.Value());
    PagedReportWriter::SetFixedTime(0);
    saved.CopySettings(online);
    online.nextNumber = saved.nextNumber;
    return digest.Value();
}

}  // namespace bench
