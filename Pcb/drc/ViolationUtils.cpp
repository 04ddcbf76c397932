// The pair clearance of the violation tests and the process-wide cache of inflated shapes.
#include "Pcb/drc/ViolationUtils.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/geometry/ShapeUtils.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"

namespace {

// Supplies both inputs of a violation test: Clearance gives the gap a pair must keep, and
// GrownShape an object's shape enlarged by a given amount. The shapes live in one process-wide map
// that owns them and lends out raw pointers, valid until ClearViolationShapes or
// ForgetViolationShapes drops the entry. The key holds the object's serial but nothing of its
// geometry, so a changed object must be forgotten before its shape is asked for again.
constexpr int32_t kRouteToolKind = 50;
constexpr int32_t kRouteByBoxCentres = 2;

// Serial (unsigned), layer, inflation, shape mode.
struct ShapeKey {
    uint32_t serial;
    int32_t layer;
    int32_t inflation;
    int32_t mode;
    // The serial must be compared first: it keeps one object's entries side by side, which
    // ForgetViolationShapes relies on.
    bool operator<(const ShapeKey& o) const {
        return std::tie(serial, layer, inflation, mode) <
               std::tie(o.serial, o.layer, o.inflation, o.mode);
    }
};

std::map<ShapeKey, std::unique_ptr<Shape>>& Cache() {
    static std::map<ShapeKey, std::unique_ptr<Shape>> cache;
    return cache;
}

bool IsKeepoutKind(int32_t kind) {
    return kind == ObjKind::kLineKeepout || kind == ObjKind::kPolyKeepout;
}

bool IsSingleLayer(int32_t layer) {
    return layer != PcbLayerMgr::kMultiLayer && layer != PcbLayerMgr::kBoard;
}

bool HasViolationShape(int32_t kind) {
    switch (kind) {
        case ObjKind::kPad:
        case ObjKind::kVia:
        case ObjKind::kLine:
        case ObjKind::kArc:
        case ObjKind::kText:
        case ObjKind::kAttr:
        case ObjKind::kField:
        case ObjKind::kLineKeepout:
        case ObjKind::kPolyKeepout:
        case ObjKind::kPcbPoly:
            return true;
        default:
            return false;
    }
}

}  // namespace

namespace ViolationUtils {

int32_t Clearance(const DrawObj& a, const DrawObj& b, int32_t layerHint) {
    const int32_t la = a.GetLayer();
    const int32_t lb = b.GetLayer();
    if (la == PcbLayerMgr::kBoard && lb == PcbLayerMgr::kBoard) {
        return 0;
    }
    // A net object against a keepout bypasses the rules: the gap is 1 if they share a layer or
    // either is multi-layer, otherwise 0.
    if ((a.GetNetIndex() > 0 && IsKeepoutKind(b.GetKind())) ||
        (b.GetNetIndex() > 0 && IsKeepoutKind(a.GetKind()))) {
        const bool shared = la == lb || la == PcbLayerMgr::kMultiLayer ||
                            lb == PcbLayerMgr::kMultiLayer;
        return shared ? 1 : 0;
    }
    PcbDesign* design = CurrentPcbDesign();
    auto* rules = design != nullptr ? dynamic_cast<PcbRulesMgr*>(design->rulesMgr) : nullptr;
    if (rules == nullptr) {
        return 0;
    }
    if (IsSingleLayer(la) && IsSingleLayer(lb)) {
        ZASSERT(la == lb);
    }
    // The first object's single layer wins, then the second's, then the hint: a multi-layer pad
    // and a line on layer 3 give 3 even with a hint of 5.
    int32_t layer = IsSingleLayer(la) ? la : IsSingleLayer(lb) ? lb : layerHint;
    if (layer != 0) {
        return rules->GetClearance(&a, &b, layer);
    }
    // No layer was named, so the strictest signal layer decides: 8, 12 and 10 give 12. Without
    // signal layers the result is 0.
    int32_t largest = 0;
    if (PcbLayerMgr* layers = design->GetPcbLayerMgr()) {
        for (Layer* each : layers->GetLayers()) {
            auto* pcbLayer = dynamic_cast<PcbLayer*>(each);
            if (pcbLayer != nullptr && pcbLayer->IsSignal() && pcbLayer->GetNumber() != 0) {
                largest = std::max(largest, rules->GetClearance(&a, &b, pcbLayer->GetNumber()));
            }
        }
    }
    return largest;
}

int32_t RoutingShapeMode() {
    PcbDesign* design = CurrentPcbDesign();
    const Tool* tool = design != nullptr ? design->GetCurrentTool() : nullptr;
    const PcbConfigMgr* config = GetPcbConfigMgr();
    return tool != nullptr && tool->GetKind() == kRouteToolKind && config != nullptr &&
                   config->routeMode == kRouteByBoxCentres
               ? 1
               : 0;
}

const Shape* GrownShape(const DrawObj& object, int32_t layer, int32_t inflation) {
    // The mode is part of the key, so changing the tool or the route option selects other entries
    // instead of returning shapes built for the former mode.
    const int32_t mode = RoutingShapeMode();
    const ShapeKey key{static_cast<uint32_t>(object.GetSerial()), layer, inflation, mode};
    auto& cache = Cache();
    const auto found = cache.find(key);
    if (found != cache.end()) {
        return found->second.get();
    }
    if (layer == 0) {
        ZASSERT_FAILED();
        return nullptr;
    }
    ZASSERT(!IsSingleLayer(object.GetLayer()) || object.GetLayer() == layer);
    if (!HasViolationShape(object.GetKind())) {
        return nullptr;
    }
    // Negative inflation is built as 0, but the key keeps the value passed in, so -5 and 0 take
    // two entries with equal shapes.
    std::unique_ptr<Shape> shape(object.GetShape(layer, std::max(inflation, 0), mode != 0));
    if (shape == nullptr) {
        // Pads and vias have no copper on some layers; any other kind always has a shape.
        ZASSERT(object.GetKind() == ObjKind::kPad || object.GetKind() == ObjKind::kVia);
        // Null results are not stored, so the cache holds real shapes only and the next request
        // asks the object again.
        return nullptr;
    }
    // Inserting into a std::map does not move other entries, so pointers handed out earlier stay
    // valid.
    return cache.emplace(key, std::move(shape)).first->second.get();
}

void ClearViolationShapes() {
    auto& cache = Cache();
    for (const auto& entry : cache) {
        ZASSERT(entry.second != nullptr);
    }
    cache.clear();
}

void ForgetViolationShapes(const DrawObj& object) {
    auto& cache = Cache();
    const auto serial = static_cast<uint32_t>(object.GetSerial());
    // The smallest possible key of this serial finds its first entry, negative layers and
    // inflations included; erase then returns the next one until the serial changes.
    auto it = cache.lower_bound(ShapeKey{serial, INT32_MIN, INT32_MIN, INT32_MIN});
    while (it != cache.end() && it->first.serial == serial) {
        it = cache.erase(it);
    }
}

int32_t CachedShapeCount() {
    return static_cast<int32_t>(Cache().size());
}

}  // namespace ViolationUtils
