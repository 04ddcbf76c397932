// The push step for one pusher and the triage of what it violates: movable traces are left to
// the displacement loop, vias are hugged or shoved, and what cannot move is queued as a
// pusher of the next wave.
#define ZASSERT_SOURCE "Pcb/PushEngine"
#include "Pcb/push/PushEngine.h"

#include <algorithm>
#include <unordered_set>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/push/Probe.h"
#include "Pcb/push/PushUtils.h"
#include "Pcb/route/RouteToolUtils.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/nets/NetConnectivityGraph.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

PcbDesign* StepDesign() {
    return dynamic_cast<PcbDesign*>(CurrentDesign);
}

bool IsVia(const DrawObj* object) {
    return object != nullptr && object->GetKind() == ObjKind::kVia;
}

void DeleteAll(std::vector<DrawObj*>& segments) {
    for (DrawObj* segment : segments) {
        delete segment;
    }
    segments.clear();
}

// The objects of the kinds whose bounds touch the point on the layer, read before use.
std::vector<DrawObj*> TouchingPoint(int32_t layerNumber, const AppPoint& point,
                                    const int32_t* kinds) {
    std::vector<DrawObj*> found;
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(layerNumber) : nullptr;
    if (layer == nullptr || layer->GetLocator() == nullptr) {
        return found;
    }
    LocIter it(layer->GetLocator());
    for (DrawObj* object = it.StartTouching(AppRect(AppRect::kCorners, point.x, point.y, point.x,
                                                    point.y),
                                            kinds);
         object != nullptr; object = it.Next()) {
        found.push_back(object);
    }
    return found;
}

// Whether the via's style gives it a pad on the layer (its plated hole aside).
bool ViaPadOn(const PadVia& via, int32_t layer) {
    PadShapeParams params;
    return via.GetLayerShape(layer, params) && params.HasSize();
}

// A via of the net at the trace's end point with no pad on the trace's layer.
bool EndsOnViaWithoutCopper(const Line& line) {
    static constexpr int32_t kVias[] = {ObjKind::kVia, 0};
    for (const AppPoint& end : {line.StartPoint(), line.EndPoint()}) {
        for (const DrawObj* object : TouchingPoint(PcbLayerMgr::kMultiLayer, end, kVias)) {
            const auto* via = static_cast<const PadVia*>(object);
            if (!via->removedInBatch && via->GetNetIndex() == line.GetNetIndex() &&
                via->location == end && !ViaPadOn(*via, line.GetLayer())) {
                return true;
            }
        }
    }
    return false;
}

// A trace of the via's net ending on it on a signal layer where the via has no pad.
bool TraceEndsWhereViaHasNoCopper(const PadVia& via) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return false;
    }
    static constexpr int32_t kTraces[] = {ObjKind::kLine, 0};
    for (Layer* each : layers->GetLayers()) {
        auto* layer = dynamic_cast<PcbLayer*>(each);
        if (layer == nullptr || !layer->IsSignal() || layer->GetNumber() == 0 ||
            ViaPadOn(via, layer->GetNumber())) {
            continue;
        }
        for (const DrawObj* object : TouchingPoint(layer->GetNumber(), via.location, kTraces)) {
            const auto* line = static_cast<const Line*>(object);
            if (!line->removedInBatch && line->GetNetIndex() == via.GetNetIndex() &&
                (line->StartPoint() == via.location || line->EndPoint() == via.location)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool PushEngine::IsDamagedCopper(const DrawObj* object) {
    if (object == nullptr || object->GetNetIndex() <= 0) {
        return false;
    }
    if (object->GetKind() == ObjKind::kLine) {
        const auto& line = static_cast<const Line&>(*object);
        PcbLayerMgr* layers = CurrentPcbLayerMgr();
        const bool signal = layers != nullptr && layers->IsSignalLayer(line.GetLayer());
        return signal && (!line.IsOrtho45() || EndsOnViaWithoutCopper(line));
    }
    if (object->GetKind() == ObjKind::kVia) {
        return TraceEndsWhereViaHasNoCopper(static_cast<const PadVia&>(*object));
    }
    return false;
}

bool PushEngine::MeetsDamagedCopper(const std::vector<DrawObj*>& objects) {
    return std::any_of(objects.begin(), objects.end(), &PushEngine::IsDamagedCopper);
}

bool PushEngine::PushProbe(Probe& probe) {
    // A step that is too deep leaves the counter raised: the shove-list handling of the steps
    // above it sees the exhausted depth and gives up instead of queuing.
    if (++depth > depthLimit) {
        return false;
    }
    const int32_t mark = RouteToolUtils::ChangeStamp();
    std::vector<PadVia*> hugList;
    std::vector<PadVia*> shoveList;
    if (!TriageObstacles(probe, hugList, shoveList)) {
        // Damaged copper in the way: nothing is changed yet, the step is refused.
        --depth;
        return false;
    }
    HugVias(hugList, probe, shoveList);
    Protect(probe);
    // A copy: a displacement may add objects to a queued probe, this one among them.
    const std::vector<DrawObj*> pushers = probe.Objects();
    const bool result = ShoveVias(shoveList, pushers) && DisplaceConflicts(probe);
    if (!result) {
        Rollback(mark);
    }
    --depth;
    return result;
}

bool PushEngine::TriageObstacles(Probe& probe, std::vector<PadVia*>& hugList,
                                 std::vector<PadVia*>& shoveList) {
    PcbDesign* design = StepDesign();
    if (design == nullptr || detector == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    std::vector<Violation> violations;
    detector->Detect(*design, probe.Objects(), clearanceReach, violations);
    const int32_t probeLayer = probe.GetLayer();
    const bool allMovable = AllMovable(probe.Objects());
    // What is queued when the triage starts: obstacles queued by the triage itself are in the
    // seen list from then on.
    std::unordered_set<const DrawObj*> queued;
    for (const QueueEntry& entry : queue) {
        if (entry.probe != nullptr) {
            queued.insert(entry.probe->Objects().begin(), entry.probe->Objects().end());
        }
    }
    const bool frontMovableVia = wave > 0 && !queue.empty() && FrontHasMovableVia() != 0;
    std::unordered_set<const DrawObj*> seen;
    for (auto it = violations.rbegin(); it != violations.rend(); ++it) {
        DrawObj* obstacle = it->second;
        if (obstacle == nullptr || seen.count(obstacle) != 0) {
            continue;
        }
        if (queued.count(obstacle) != 0 || IsProtected(obstacle)) {
            continue;
        }
        seen.insert(obstacle);
        if (IsDamagedCopper(obstacle)) {
            return false;
        }
        if (IsVia(obstacle) && obstacle->GetNetIndex() > 0) {
            // In wave 0 the displacement loop meets these vias again.
            auto* via = static_cast<PadVia*>(obstacle);
            if (wave == 1 || (wave == 2 && !frontMovableVia)) {
                if (allMovable && ViaFreeOnLayer(via, probeLayer)) {
                    hugList.push_back(via);
                } else if (!frontMovableVia) {
                    shoveList.push_back(via);
                }
            } else if (wave >= 2 && frontMovableVia) {
                shoveList.push_back(via);
            }
            continue;
        }
        if (obstacle->CanBePushed() || TiedToViolatedVia(violations, obstacle)) {
            continue;
        }
        Enqueue(std::make_unique<Probe>(obstacle));
    }
    return true;
}

void PushEngine::HugVias(const std::vector<PadVia*>& hugList, Probe& probe,
                         std::vector<PadVia*>& shoveList) {
    if (wave != 1 && wave != 2) {
        return;
    }
    PcbDesign* design = StepDesign();
    if (design == nullptr) {
        return;
    }
    for (PadVia* via : hugList) {
        std::vector<DrawObj*>& objects = probe.Objects();
        std::vector<DrawObj*> run;
        for (DrawObj* object : objects) {
            if (object != nullptr && ViolationDetector::IsViolation(*design, *object, *via)) {
                run.push_back(object);
            }
        }
        if (run.empty()) {
            continue;
        }
        const auto first = std::find(objects.begin(), objects.end(), run.front());
        const auto last = std::find(objects.begin(), objects.end(), run.back());
        const std::vector<DrawObj*> before(objects.begin(), first);
        const std::vector<DrawObj*> after(last + 1, objects.end());

        const std::vector<DrawObj*> pusher{via};
        std::vector<DrawObj*> oldSegments;
        std::vector<DrawObj*> newSegments;
        std::vector<DrawObj*> blockers;
        int32_t side = -1;
        bool farEndInside = false;
        // A trial hug the shorter way picks the side; the real hug keeps to it.
        PushUtils::ComputeContour(pusher, run, PushUtils::kContourHugShorter, directPath != 0,
                                  detector, oldSegments, newSegments, side, blockers, farEndInside);
        DeleteAll(newSegments);
        const int32_t mode =
            side == 1 ? PushUtils::kContourHugForward : PushUtils::kContourHugBackward;
        oldSegments.clear();
        blockers.clear();
        const int32_t made =
            PushUtils::ComputeContour(pusher, run, mode, directPath != 0, detector, oldSegments,
                                      newSegments, side, blockers, farEndInside);
        bool hugged = made == PushUtils::kContourMade;
        if (hugged) {
            Probe candidate(&newSegments);
            hugged = !CandidateViolates(candidate) && PushUtils::InsideWorkspace(newSegments) &&
                      PushUtils::OnGridOctilinear(newSegments);
        }
        if (!hugged) {
            DeleteAll(newSegments);
            if (wave > 0 && !queue.empty() && FrontHasMovableVia() != 0) {
                Enqueue(std::make_unique<Probe>(via));
            } else {
                shoveList.push_back(via);
            }
            continue;
        }
        ReplaceInDesign(oldSegments, newSegments);
        // Spliced into the whole list: a run of one line has no neighbour of its own to orient
        // the new segments by, the probe's objects around it do. The run is contiguous here
        // (the contour took it as one chain), so this is the list before the run, the updated
        // run and the list after it.
        std::vector<DrawObj*> updated = before;
        updated.insert(updated.end(), run.begin(), run.end());
        updated.insert(updated.end(), after.begin(), after.end());
        if (updated.size() == 1 && oldSegments.size() == 1 &&
            updated.front() == oldSegments.front()) {
            updated = newSegments;
        } else {
            SpliceChain(oldSegments, newSegments, updated);
        }
        probe.Assign(updated);
    }
}

bool PushEngine::ShoveVias(const std::vector<PadVia*>& shoveList,
                           const std::vector<DrawObj*>& pusherObjects) {
    for (PadVia* via : shoveList) {
        if (via == nullptr || via->removedInBatch) {
            continue;
        }
        if (ShoveVia(via, pusherObjects)) {
            continue;
        }
        const bool frontMovableVia = wave > 0 && !queue.empty() && FrontHasMovableVia() != 0;
        if (depth > depthLimit || !frontMovableVia || IsProtected(via)) {
            return false;
        }
        Enqueue(std::make_unique<Probe>(via));
    }
    return true;
}

bool PushEngine::AllMovable(const std::vector<DrawObj*>& objects) {
    return std::all_of(objects.begin(), objects.end(), [](const DrawObj* object) {
        return object != nullptr && object->CanBePushed();
    });
}

bool PushEngine::ViaFreeOnLayer(const PadVia* via, int32_t layer) {
    if (via == nullptr) {
        return false;
    }
    const int32_t links = LinkCount(via);
    for (int32_t i = 0; i < links; ++i) {
        const DrawObj* other = LinkAt(via, i);
        if (other != nullptr && other != via && other->GetLayer() == layer) {
            return false;
        }
    }
    return true;
}

int32_t PushEngine::FrontHasMovableVia() const {
    ZASSERT(!queue.empty() && wave > 0);
    if (queue.empty() || queue.front().probe == nullptr) {
        return 0;
    }
    for (const DrawObj* object : queue.front().probe->Objects()) {
        if (IsVia(object) && object->GetFixed() == DrawObj::kNotFixed &&
            object->GetNetIndex() > 0) {
            return 1;
        }
    }
    return 0;
}

bool PushEngine::TiedToViolatedVia(const std::vector<Violation>& violations, DrawObj* object) {
    if (object == nullptr || object->GetNetIndex() <= 0) {
        return false;
    }
    const int32_t group = object->UpdateNetConnections();
    for (auto it = violations.rbegin(); it != violations.rend(); ++it) {
        DrawObj* via = it->second;
        if (IsVia(via) && via->GetNetIndex() == object->GetNetIndex() &&
            via->UpdateNetConnections() == group) {
            return true;
        }
    }
    return false;
}
