// The exact contact tests between a board net's copper objects.
#define ZASSERT_SOURCE "Pcb/PcbNet"
#include <cstddef>
#include <cstdint>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/BoardPourHooks.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

bool IsContactPadOrVia(const DrawObj* obj) {
    return obj->GetKind() == ObjKind::kPad || obj->GetKind() == ObjKind::kVia;
}

// GetTraceEnds casts these kinds to Line, so only kinds that really are Lines may be listed. Arcs
// also have two ends but are read through their own class.
bool IsTraceLike(int32_t kind) {
    return kind == ObjKind::kLine || kind == ObjKind::kFromTo;
}

bool IsPolygonKind(int32_t kind) {
    return kind == ObjKind::kPoly || kind == ObjKind::kPcbPoly;
}

bool IsPourKind(int32_t kind) {
    return kind == ObjKind::kCopperPour || kind == ObjKind::kCopperPourIsland;
}

// A pour touches through the islands of its fill, an island through its own copper.
bool PourTouches(const DrawObj* pour, const DrawObj* other) {
    BoardPourHooks& pours = GetBoardPourHooks();
    return pour->GetKind() == ObjKind::kCopperPour ? pours.PourTouches(pour, other)
                                                   : pours.IslandTouches(pour, other);
}

// Whether the pad or via is on the layer: a shape there, or its hole through it. Sure when
// the pad's style and the layer were both found, so that asking again gives the same answer
// and reports nothing.
bool WorkPadOnLayer(const PadVia& pad, int32_t layer, bool& sure) {
    // sure tells PadOnLayer whether the answer may be kept. It is set on both ways out, whatever
    // the caller passed in.
    PadShapeParams params;
    if (!pad.GetLayerShape(layer, params)) {
        // Without a shape record the hole alone decides. The answer isn't kept, so the next
        // question works it out and reports the failure again.
        ZASSERT_FAILED();
        sure = false;
        return pad.IsHoleThroughLayer(layer);
    }
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    sure = layers != nullptr && layers->GetPcbLayer(layer) != nullptr;
    return params.HasSize() || pad.IsHoleThroughLayer(layer);
}

// The facts an open scope keeps, in slots by key (a later fact taking the slot of an earlier
// one). A key holds the layer, the kind, the side and the style index, and is never 0.
struct PadLayerFacts {
    // Tied to the shift in SlotOf, which yields one byte; the static_assert there guards the pair.
    static constexpr size_t kSlots = 256;
    struct Slot {
        // 0 marks an empty slot, which no real key can match.
        uint64_t key = 0;
        bool onLayer = false;
    };

    // Counts nested scopes on this thread; only the outermost one sets the design and clears the
    // slots.
    int32_t depth = 0;
    const Design* design = nullptr;
    Slot slots[kSlots];

    // If the current design changes while a scope is open, the facts are neither read nor added
    // to, because a style index means something only within its own design. A scope opened with no
    // current design stays closed in this sense for its whole life.
    bool Open() const { return depth > 0 && design != nullptr && design == CurrentDesign; }
};

PadLayerFacts& KeptPadLayerFacts() {
    // Each thread has its own facts and depth, so no lock is needed, and a scope opened on one
    // thread does nothing for another.
    thread_local PadLayerFacts facts;
    return facts;
}

// The layer fills the upper 32 bits, bit 31 is always set, bit 17 tells pad from via, bit 16 is
// the flip, and the style index sits below. An unflipped pad of style 5 on layer 2 gives
// 0x280020005. The style index must stay under 65536 or it would run into the flip bit. Position
// and net are left out, so all pads of one style share an answer.
uint64_t PadLayerKey(const PadVia& pad, int32_t layer) {
    return uint64_t{static_cast<uint32_t>(layer)} << 32 | uint64_t{1} << 31 |
           uint64_t{pad.IsPad() ? 1u : 0u} << 17 | uint64_t{pad.IsFlipped() ? 1u : 0u} << 16 |
           pad.GetStyleIndex();
}

size_t SlotOf(uint64_t key) {
    static_assert(PadLayerFacts::kSlots == 256, "the slot is the hash's top byte");
    // The unsigned product wraps at 64 bits, and shifting by 56 leaves its top byte, 0 to 255,
    // which always fits the table.
    return static_cast<size_t>(key * 0x9E3779B97F4A7C15ull >> 56);
}

bool PadOnLayer(const PadVia& pad, int32_t layer) {
    bool sure = false;
    PadLayerFacts& facts = KeptPadLayerFacts();
    if (!facts.Open()) {
        return WorkPadOnLayer(pad, layer, sure);
    }
    const uint64_t key = PadLayerKey(pad, layer);
    PadLayerFacts::Slot& slot = facts.slots[SlotOf(key)];
    // The whole key is compared, so two keys sharing a slot cost a fresh calculation but never
    // give a wrong answer.
    if (slot.key == key) {
        return slot.onLayer;
    }
    const bool onLayer = WorkPadOnLayer(pad, layer, sure);
    if (sure) {
        slot.key = key;
        slot.onLayer = onLayer;
    }
    return onLayer;
}

// Pads and vias touch only when their locations are exactly equal; overlapping copper with
// different centres doesn't count. What more is needed depends on how many of the two are surface
// mounted.
bool PadsTouch(const PadVia& a, const PadVia& b) {
    if (!(a.location == b.location)) {
        return false;
    }
    const bool smdA = a.IsSurfaceMount();
    const bool smdB = b.IsSurfaceMount();
    if (smdA && smdB) {
        // Both need copper on the same outer layer: one with a shape only on layer 1 and one only
        // on layer 2 don't touch, though they share a location.
        return (a.HasShapeOnLayer(1) && b.HasShapeOnLayer(1)) ||
               (a.HasShapeOnLayer(2) && b.HasShapeOnLayer(2));
    }
    if (smdA != smdB) {
        const PadVia& smd = smdA ? a : b;
        const PadVia& through = smdA ? b : a;
        // The hole must reach an outer layer on which the surface pad has copper.
        for (int32_t layer = 1; layer <= 2; ++layer) {
            if (through.IsHoleThroughLayer(layer) && smd.HasShapeOnLayer(layer)) {
                return true;
            }
        }
        return false;
    }
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return false;
    }
    // Two holes need one signal layer that both pass through. Vias spanning layers 1 to 3 and 4 to
    // 6 at one spot share none and don't touch. Plane layers aren't considered.
    for (Layer* layer : layers->GetLayers()) {
        auto* board = static_cast<PcbLayer*>(layer);
        if (board->IsSignal() && board->GetNumber() >= 1 &&
            a.IsHoleThroughLayer(board->GetNumber()) && b.IsHoleThroughLayer(board->GetNumber())) {
            return true;
        }
    }
    return false;
}

// Either end of the trace-like object is a connection point of the other, on the layer.
bool EndsOn(const DrawObj* ends, const DrawObj* other, int32_t layer) {
    AppPoint s;
    AppPoint e;
    GetTraceEnds(ends, s, e);
    return PcbNet::HasConnectionPointAt(other, s, layer) ||
           PcbNet::HasConnectionPointAt(other, e, layer);
}

}  // namespace

// While a scope is open, PadOnLayer keeps its answers and doesn't refresh them, so pad styles and
// layers must not change until it closes. It must close on the thread that opened it.
PadLayerFactsScope::PadLayerFactsScope() {
    PadLayerFacts& facts = KeptPadLayerFacts();
    if (facts.depth++ == 0) {
        facts.design = CurrentDesign;
    }
}

PadLayerFactsScope::~PadLayerFactsScope() {
    PadLayerFacts& facts = KeptPadLayerFacts();
    if (--facts.depth == 0) {
        facts.design = nullptr;
        // Emptying the slots makes the next outermost scope start without facts from this one.
        for (PadLayerFacts::Slot& slot : facts.slots) {
            slot = {};
        }
    }
}

// For null or a kind without ends it returns false and leaves start and end as they were.
bool GetTraceEnds(const DrawObj* obj, AppPoint& start, AppPoint& end) {
    if (obj == nullptr) {
        return false;
    }
    if (IsTraceLike(obj->GetKind())) {
        static_cast<const Line*>(obj)->GetEndPoints(start, end);
        return true;
    }
    if (obj->GetKind() == ObjKind::kArc) {
        const AppArc& arc = static_cast<const MorvelArc*>(obj)->GetAppArc();
        start = arc.GetStartPoint();
        end = arc.GetEndPoint();
        return true;
    }
    return false;
}

// Layer 0 in the question means any layer, and an object on layer 0 isn't ruled out by its layer
// number. A trace on layer 1 fails for layer 2 but is tested for 1 and 0. Traces and arcs answer
// only at their exact ends, pads and vias at their location, polygons over their whole area.
bool PcbNet::HasConnectionPointAt(const DrawObj* obj, const AppPoint& point, int32_t layer) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (layer != 0 && obj->GetLayer() != 0 && obj->GetLayer() != layer) {
        return false;
    }
    const int32_t kind = obj->GetKind();
    if (IsContactPadOrVia(obj)) {
        ZASSERT(obj->GetLayer() == 0);
        const auto& pad = static_cast<const PadVia&>(*obj);
        if (!(point == pad.location)) {
            return false;
        }
        return layer == 0 || PadOnLayer(pad, layer);
    }
    if (IsTraceLike(kind) || kind == ObjKind::kArc) {
        AppPoint s;
        AppPoint e;
        GetTraceEnds(obj, s, e);
        return point == s || point == e;
    }
    if (IsPolygonKind(kind)) {
        return obj->ContainsPoint(point);
    }
    if (kind == ObjKind::kPlane || kind == ObjKind::kPlaneLayerObj) {
        return false;
    }
    if (IsPourKind(kind)) {
        // The point is a trace of no length, 10 units wide, on the layer.
        Line probe(10, Line::kPenContinuous);
        probe.SetPoints(point, point, 10);
        probe.SetLayer(static_cast<int16_t>(layer != 0 ? layer : obj->GetLayer()));
        probe.UpdateBounds();
        return PourTouches(obj, &probe);
    }
    ZASSERT_FAILED();
    return false;
}

// The order of the tests matters: pours go first because they have their own test against other
// kinds, then whatever has ends, then pads and vias. Each step relies on the earlier kinds being
// gone, so a new kind must be placed with care.
bool PcbNet::ObjectsTouch(const DrawObj* a, const DrawObj* b) {
    if (a == nullptr || b == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t ka = a->GetKind();
    const int32_t kb = b->GetKind();
    if (IsPourKind(ka)) {
        return PourTouches(a, b);
    }
    if (IsPourKind(kb)) {
        return PourTouches(b, a);
    }
    if (IsTraceLike(ka)) {
        return EndsOn(a, b, a->GetLayer());
    }
    if (IsTraceLike(kb)) {
        return EndsOn(b, a, b->GetLayer());
    }
    if (ka == ObjKind::kArc) {
        return EndsOn(a, b, a->GetLayer());
    }
    if (kb == ObjKind::kArc) {
        return EndsOn(b, a, b->GetLayer());
    }
    if (IsContactPadOrVia(a) && IsContactPadOrVia(b)) {
        return PadsTouch(static_cast<const PadVia&>(*a), static_cast<const PadVia&>(*b));
    }
    if (IsContactPadOrVia(a) || IsContactPadOrVia(b)) {
        const auto& pad = static_cast<const PadVia&>(IsContactPadOrVia(a) ? *a : *b);
        const DrawObj& other = IsContactPadOrVia(a) ? *b : *a;
        // HasConnectionPointAt below looks only at the other object, so the pad's presence on that
        // layer has to be settled here.
        if (other.GetLayer() != 0 && !PadOnLayer(pad, other.GetLayer())) {
            return false;
        }
        return HasConnectionPointAt(&other, pad.location, other.GetLayer());
    }
    if (ka == ObjKind::kPlane || kb == ObjKind::kPlane || ka == ObjKind::kPlaneLayerObj ||
        kb == ObjKind::kPlaneLayerObj) {
        return false;
    }
    if (ka == ObjKind::kPcbPoly && kb != ObjKind::kPcbPoly) {
        ZASSERT_FAILED();
        return false;
    }
    if (IsPolygonKind(ka)) {
        if (a->GetLayer() != b->GetLayer()) {
            return false;
        }
        // An object whose kind says polygon but whose class isn't a VPolyObj gives a null cast and
        // counts as not touching.
        const auto* pa = dynamic_cast<const VPolyObj*>(a);
        const auto* pb = dynamic_cast<const VPolyObj*>(b);
        return pa != nullptr && pb != nullptr && pa->GetPolygonRef().Overlaps(pb->GetPolygonRef());
    }
    ZASSERT_FAILED();
    return false;
}
