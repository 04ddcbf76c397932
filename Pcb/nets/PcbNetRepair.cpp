// Board net repairs after edits: free trace ends joined to pad centres, the split, prune and
// dissolution of nets, placeholder nodes turned into pads, chains of traces.
#define ZASSERT_SOURCE "Pcb/PcbNet"
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/nets/PortDrawing.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// Arcs and lines are handled alike wherever an object's two ends matter. A from-to also has two
// ends, so IsEnded is the wider test that the chain walk uses.
bool IsTraceOrArc(const DrawObj* obj) {
    return obj->GetKind() == ObjKind::kLine || obj->GetKind() == ObjKind::kArc;
}

bool IsEnded(const DrawObj* obj) {
    return IsTraceOrArc(obj) || obj->GetKind() == ObjKind::kFromTo;
}

bool IsRepairPadOrVia(const DrawObj* obj) {
    return obj->GetKind() == ObjKind::kPad || obj->GetKind() == ObjKind::kVia;
}

// Tells a component's pad from a free pad by its owner. CollectChainAt stops at a pattern pad but
// walks on through free pads and vias.
bool IsPatternPad(const DrawObj* obj) {
    return obj->GetKind() == ObjKind::kPad && static_cast<const PadVia*>(obj)->ownerPattern != nullptr;
}

// The distance stays squared, which is enough for comparing: (0, 0) to (3, 4) gives 25. Both
// differences are widened to 64 bits before the subtraction, so two far apart 32-bit coordinates
// do not overflow.
int64_t Distance2(const AppPoint& a, const AppPoint& b) {
    const int64_t dx = static_cast<int64_t>(a.x) - b.x;
    const int64_t dy = static_cast<int64_t>(a.y) - b.y;
    return dx * dx + dy * dy;
}

// An arc yields 0, which RouteToPadCentre reads as "no width known" and replaces with the pad's
// smaller side.
int32_t LineWidth(const DrawObj* obj) {
    return obj->GetKind() == ObjKind::kLine ? static_cast<const Line*>(obj)->GetWidth() : 0;
}

EcoMgr* CurrentEco() {
    return CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr;
}

// Tells the change list about a node, naming it by component and pin. A free pad has no component
// to name, so it is skipped, as is a net without a name or a design without an EcoMgr.
void RecordNodeChange(PcbNet& net, PadVia* pad, bool added) {
    EcoMgr* eco = CurrentEco();
    if (eco == nullptr || pad->ownerPattern == nullptr || net.GetNameText() == nullptr) {
        return;
    }
    char component[64];
    char pin[64];
    pad->GetComponentRefDes(component, sizeof component);
    pad->GetPinDes(pin, sizeof pin);
    if (added) {
        eco->RecordNetNodeAdd(net.GetNameText(), component, pin, true);
    } else {
        eco->RecordNetNodeDelete(net.GetNameText(), component, pin, true);
    }
}

// A pattern pad by its component's reference designator and pin designator, or (without a
// component) the free pad of the key.
PadVia* FindBoardPad(const std::string& component, const std::string& pin) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    Layer* multi = layers != nullptr ? layers->GetLayer(PcbLayerMgr::kMultiLayer) : nullptr;
    if (multi == nullptr || multi->GetLocator() == nullptr) {
        return nullptr;
    }
    // The list of wanted kinds ends with 0. Only pads are asked for, so the cast in the loop
    // holds.
    static const int32_t kPads[] = {ObjKind::kPad, 0};
    LocIter iter(multi->GetLocator());
    // This is a walk over the pads of the multi layer for each call, and the first match wins. A
    // lookup for many pins pays for that walk each time.
    for (DrawObj* obj = iter.StartAll(kPads); obj != nullptr; obj = iter.Next()) {
        auto* pad = static_cast<PadVia*>(obj);
        if (component.empty()) {
            if (pad->ownerPattern == nullptr && pad->MatchesFreePadKey(pin.c_str())) {
                return pad;
            }
            continue;
        }
        if (pad->ownerPattern == nullptr) {
            continue;
        }
        char refDes[64];
        char pinDes[64];
        pad->GetComponentRefDes(refDes, sizeof refDes);
        pad->GetPinDes(pinDes, sizeof pinDes);
        if (component == refDes && pin == pinDes) {
            return pad;
        }
    }
    return nullptr;
}

}  // namespace

// --- trace ends ---

PadVia* PcbNet::FindPadViaAt(const AppPoint& point, int32_t layer) {
    for (DrawObj* m = head; m != nullptr; m = m->GetNextInNet()) {
        if (!IsRepairPadOrVia(m)) {
            continue;
        }
        auto* pad = static_cast<PadVia*>(m);
        const AppRect& box = pad->GetBounds();
        // The box's edges are sorted with min and max, so the test does not depend on which of two
        // opposite edges holds the larger value. Points on an edge count as inside.
        const bool inBox = point.x >= std::min(box.left, box.right) &&
                           point.x <= std::max(box.left, box.right) &&
                           point.y >= std::min(box.bottom, box.top) &&
                           point.y <= std::max(box.bottom, box.top);
        if (inBox && pad->ShapeContainsPoint(point, layer)) {
            return pad;
        }
    }
    return nullptr;
}

// Draws one or two new lines from a trace end to the pad's centre, on the trace's layer and in
// this net. Returns false if a segment was refused; the other segment is still tried and stays if
// it was placed.
bool PcbNet::RouteToPadCentre(DrawObj* trace, PadVia* pad, const AppPoint& end) {
    PcbNetMgr* mgr = GetPcbOwner();
    if (trace == nullptr || pad == nullptr || mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t layer = trace->GetLayer();
    int32_t width = LineWidth(trace);
    const int32_t padSize = std::min(pad->GetShapeWidth(layer), pad->GetShapeHeight(layer));
    // The new line is never wider than the pad's smaller side: a trace 12 wide entering a pad of 8
    // by 20 continues at 8, while one 6 wide stays at 6. A pad size of 0 on this layer leaves the
    // trace's width alone.
    if (padSize > 0 && (width == 0 || padSize < width)) {
        width = padSize;
    }
    const AppPoint centre = pad->location;
    std::vector<AppPoint> path{end};
    const int64_t dx = static_cast<int64_t>(centre.x) - end.x;
    const int64_t dy = static_cast<int64_t>(centre.y) - end.y;
    // Horizontal, vertical and 45 degree offsets need no corner: (0, 7) and (10, 10) are joined by
    // one line, whereas (10, 4) asks for a bend. If no corner is found, the path stays a single
    // straight segment.
    if (dx != 0 && dy != 0 && std::llabs(dx) != std::llabs(dy)) {
        AppPoint bend;
        if (DoglegCorner(end, centre, bend)) {
            // The longer leg goes first.
            AppPoint other;
            if (Distance2(bend, centre) < Distance2(end, bend) && DoglegCorner(centre, end, other)) {
                bend = other;
            }
            path.push_back(bend);
        }
    }
    path.push_back(centre);
    bool placed = true;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        Line* line = Line::LineFromPoints(path[i], path[i + 1], width, Line::kPenContinuous);
        line->SetLayer(static_cast<int16_t>(layer));
        // The net index is set before placing, because PlaceObject attaches the line to its net
        // from what the object itself carries.
        line->SetNetIndex(index);
        line->UpdateBounds();
        if (!mgr->PlaceObject(line, 1, 1)) {
            ZASSERT_FAILED();
            // A refused line was not taken over by the board, so it is still owned here and must
            // be freed.
            delete line;
            placed = false;
            continue;
        }
        line->Invalidate(false);
    }
    return placed;
}

// Looks at the traces newly added to the net and, where an end lies inside a pad or via without
// being joined to anything there, extends it to the centre. It does nothing when the setting is
// off.
void PcbNet::CompleteTraceEnds() {
    PcbNetMgr* mgr = GetPcbOwner();
    if (mgr == nullptr || !mgr->GetSetting(kCompleteTraceEndsSetting)) {
        return;
    }
    // The kAdded marks read below are only up to date once the pending ones are applied.
    GetPcbGraph()->ApplyPendingMarks();
    // The traces are gathered first, since RouteToPadCentre places further lines in this same net
    // while the second loop runs. Those new lines are thus not examined themselves.
    std::vector<DrawObj*> added;
    for (DrawObj* m = head; m != nullptr; m = m->GetNextInNet()) {
        if (IsTraceOrArc(m) && m->GetMark(NetConnectivityGraph::kAdded)) {
            added.push_back(m);
        }
    }
    for (DrawObj* trace : added) {
        AppPoint s;
        AppPoint e;
        GetTraceEnds(trace, s, e);
        bool startTouched = false;
        bool endTouched = false;
        const int32_t links = LinkCount(trace);
        for (int32_t i = 0; i < links; ++i) {
            DrawObj* other = LinkAt(trace, i);
            const int32_t kind = other->GetKind();
            // A connection line or poured copper at an end does not count as a routed join, so
            // such an end may still be led to its pad.
            if (kind == ObjKind::kFromTo || kind == ObjKind::kCopperPourIsland ||
                kind == ObjKind::kPcbPoly) {
                continue;
            }
            if (HasConnectionPointAt(other, s, trace->GetLayer())) {
                startTouched = true;
            } else if (HasConnectionPointAt(other, e, trace->GetLayer())) {
                endTouched = true;
            }
        }
        PadVia* atStart = startTouched ? nullptr : FindPadViaAt(s, trace->GetLayer());
        PadVia* atEnd = endTouched ? nullptr : FindPadViaAt(e, trace->GetLayer());
        // A short trace may have both ends inside one pad. Only the end nearer the centre is
        // extended: with the start 3 away and the end 5 away, the start is kept. On a tie the
        // start wins too.
        if (atStart != nullptr && atStart == atEnd) {
            if (Distance2(s, atStart->location) <= Distance2(e, atStart->location)) {
                atEnd = nullptr;
            } else {
                atStart = nullptr;
            }
        }
        // If the chain followed from the trace's other end already finishes at this pad, a further
        // line would only close a loop, so none is drawn.
        if (atStart != nullptr && FindChainEnd(trace, e) != atStart) {
            RouteToPadCentre(trace, atStart, s);
        }
        if (atEnd != nullptr && FindChainEnd(trace, s) != atEnd) {
            RouteToPadCentre(trace, atEnd, e);
        }
    }
}

// --- chains ---

AppPoint PcbNet::OtherEnd(const DrawObj* obj, const AppPoint& end) {
    AppPoint s;
    AppPoint e;
    if (obj == nullptr || !GetTraceEnds(obj, s, e)) {
        ZASSERT_FAILED();
        return end;
    }
    ZASSERT(end == s || end == e);
    return end == s ? e : s;
}

PadVia* PcbNet::FindChainEnd(DrawObj* obj, const AppPoint& point) {
    return PcbNetMgr::WalkChainEnd(obj, point);
}

// Fills the list with the objects chained to the first one, the first one at its head. A null
// object or one of another net leaves the list as it was; an object that is neither a via nor has
// two ends leaves it empty.
void PcbNet::CollectChain(DrawObj* first, std::vector<DrawObj*>& out) {
    if (first == nullptr || first->GetNetIndex() != index) {
        ZASSERT_FAILED();
        return;
    }
    out.clear();
    if (first->GetKind() == ObjKind::kVia) {
        out.push_back(first);
        CollectChainAt(first, static_cast<PadVia*>(first)->location, out);
        return;
    }
    AppPoint s;
    AppPoint e;
    if (!GetTraceEnds(first, s, e)) {
        return;
    }
    // The starting object is listed before either walk, so that a walk cannot come back through
    // it. The second walk sees what the first one listed, so a closed ring is collected once.
    out.push_back(first);
    CollectChainAt(first, s, out);
    CollectChainAt(first, e, out);
}

// Walks from one end of an object and appends what it meets. For trace, via, trace: the via at the
// point is listed and takes over the step, then the second trace is found among the via's links
// and the walk goes on from its far end. The list doubles as the visited set, so the caller must
// put the starting object in it.
void PcbNet::CollectChainAt(DrawObj* obj, const AppPoint& point, std::vector<DrawObj*>& out) {
    // A work list in place of recursion, so that a chain of any length is walked in the same
    // order without growing the stack.
    struct Step {
        DrawObj* obj;
        AppPoint point;
        // The next link to look at when the step resumes. A value of 0 also says that the search
        // for a pad at the point has not been done yet.
        size_t next = 0;
    };
    auto listed = [&](DrawObj* o) { return std::find(out.begin(), out.end(), o) != out.end(); };
    std::vector<Step> stack{{obj, point}};
    while (!stack.empty()) {
        Step& step = stack.back();
        // The object and point are copied out because pushing onto the stack may move its elements
        // and leave the step reference dangling. After each push or pop the code leaves this round
        // without using the reference again.
        DrawObj* current = step.obj;
        const AppPoint at = step.point;
        if (step.next == 0) {
            // A pad or via at the point ends the chain or carries it on from the same point.
            bool padFound = false;
            const int32_t links = LinkCount(current);
            for (int32_t i = 0; i < links && !padFound; ++i) {
                DrawObj* other = LinkAt(current, i);
                if (!IsRepairPadOrVia(other) || !HasConnectionPointAt(other, at, 0)) {
                    continue;
                }
                padFound = true;
                if (!listed(other)) {
                    out.push_back(other);
                    // A pattern pad is listed but not walked through: the chain ends at a
                    // component.
                    if (!IsPatternPad(other)) {
                        stack.pop_back();
                        stack.push_back({other, at});
                        goto continueWalk;
                    }
                }
            }
            // Reached for a pattern pad or a pad already listed. The other links at this point are
            // deliberately not followed, so the step is finished.
            if (padFound) {
                stack.pop_back();
                continue;
            }
        }
        {
            const int32_t links = LinkCount(current);
            bool descended = false;
            while (step.next < static_cast<size_t>(links)) {
                // The position moves on before anything is pushed, so the resumed step starts at
                // the following link.
                DrawObj* other = LinkAt(current, static_cast<int32_t>(step.next++));
                const int32_t kind = other->GetKind();
                if (kind == ObjKind::kPlane || kind == ObjKind::kPlaneLayerObj ||
                    kind == ObjKind::kCopperPourIsland || kind == ObjKind::kPcbPoly ||
                    listed(other) || !HasConnectionPointAt(other, at, 0)) {
                    continue;
                }
                out.push_back(other);
                // An object without two ends is listed, but the walk does not continue from it.
                if (IsEnded(other)) {
                    // Continue from the other end; this step resumes afterwards.
                    const AppPoint far = OtherEnd(other, at);
                    stack.push_back({other, far});
                    descended = true;
                    break;
                }
            }
            if (!descended) {
                stack.pop_back();
            }
        }
    continueWalk:;
    }
}

// --- net checks ---

bool PcbNet::DissolveObjects(PcbNetMgr& mgr) {
    // The first object is taken again and again. One that cannot be taken off the board ends
    // the walk and the net stays, so a refusal cannot hold the walk for ever.
    while (DrawObj* obj = FirstObject()) {
        DrawObj* copy = nullptr;
        if (obj->GetKind() != ObjKind::kFromTo) {
            // The copy is made before the original is taken off, as UnplaceAndHide may delete the
            // original. Index 0 keeps the copy from joining this net again when it is placed,
            // which would make the loop endless.
            copy = obj->Clone();
            if (copy != nullptr) {
                copy->SetNetIndex(0);
            }
        }
        // UnplaceAndHide clears the pointer it is given, so it receives a separate variable.
        DrawObj* ref = obj;
        if (!mgr.UnplaceAndHide(ref)) {
            ZASSERT_FAILED();
            delete copy;
            return false;
        }
        if (copy == nullptr) {
            continue;
        }
        if (!mgr.PlaceObject(copy, 1, 1)) {
            ZASSERT_FAILED();
            delete copy;
        } else if (IsPortDrawing()) {
            copy->Draw(0, 0);
        }
    }
    if (CurrentDesign != nullptr && CurrentDesign->layerMgr != nullptr) {
        CurrentDesign->layerMgr->GetObjectsExtent(true);
    }
    return true;
}

bool PcbNet::SplitByConnectivity() {
    GetPcbGraph()->SplitNet();
    return true;
}

// Splits a net that is waiting for it, then either rebuilds the net or takes it off the board with
// its leftovers. True does not mean that the net is still there: after a removal the result is
// true as well, so a caller must look the net up again.
bool PcbNet::CheckAndPrune(bool forced) {
    Validate();
    if ((displayFlags & kSplitPending) != 0) {
        if (!forced && nodeCount >= 2) {
            SplitByConnectivity();
        }
        displayFlags &= static_cast<uint8_t>(~kSplitPending);
    }
    // A net with two nodes stays. One with a single node stays if it has other members too, such
    // as a trace; a lone pad gives a count of 1 and lets the net go. Even then it goes only if
    // members were removed and the call is not forced, so a net that simply starts out small
    // survives.
    const bool keep = nodeCount >= 2 || (nodeCount == 1 && CountNonConnectionMembers() != 1) ||
                      forced || !graph->membersRemoved;
    if (keep) {
        graph->Rebuild(true);
        return true;
    }
    PcbNetMgr* mgr = GetPcbOwner();
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // At most one node is left here. It has to leave the net before the objects are dissolved, and
    // its removal is recorded so that undo can restore it.
    if (DrawObj* node = FirstNode(); node != nullptr) {
        RemoveNode(node);
        ZASSERT(nodeCount == 0);
        mgr->RecordNodeUndo(1, node, index);
        if (node->GetKind() == ObjKind::kPad) {
            RecordNodeChange(*this, static_cast<PadVia*>(node), false);
        }
    }
    if (!DissolveObjects(*mgr)) {
        return true;
    }
    ZASSERT(objectCount == 0);
    Net* removed = mgr->RemoveNet(index);
    if (removed == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(removed == this);
    displayFlags &= static_cast<uint8_t>(~kSplitPending);
    // The removed net is handed to the undo history or kept by the manager, never deleted here:
    // this method is still running on it.
    if (mgr->GetUndoMgr().IsGroupOpen()) {
        mgr->RecordNetUndo(1, removed);
    } else {
        mgr->KeepRemovedNet(removed);
    }
    return true;
}

// Milder than CheckAndPrune: a single remaining node is enough to keep the net, with or without
// copper. Only a net with no nodes that has lost members is dissolved and removed.
bool PcbNet::PruneIfEmpty() {
    Validate();
    if (nodeCount > 1) {
        ZASSERT(SplitByConnectivity());
    }
    displayFlags &= static_cast<uint8_t>(~kSplitPending);
    if (nodeCount > 0 || !graph->membersRemoved) {
        graph->Rebuild(true);
        return true;
    }
    PcbNetMgr* mgr = GetPcbOwner();
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!DissolveObjects(*mgr)) {
        return true;
    }
    Net* removed = mgr->RemoveNet(index);
    if (removed == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (mgr->GetUndoMgr().IsGroupOpen()) {
        mgr->RecordNetUndo(1, removed);
    } else {
        mgr->KeepRemovedNet(removed);
    }
    return true;
}

// --- placeholder nodes ---

bool PcbNet::ResolvePlaceholderNodes(bool setNet) {
    PcbNetMgr* mgr = GetPcbOwner();
    return ResolvePlaceholderNodes(setNet, [mgr](const std::string& component, const std::string& pin) {
        ZASSERT(!pin.empty());
        PadVia* pad = FindBoardPad(component, pin);
        // A missing pad is expected only when its component is not on the board at all. A
        // component that is present without the named pin trips the assertion.
        ZASSERT(pad != nullptr || (!component.empty() && mgr != nullptr &&
                                   mgr->FindComponent(component.c_str()) == nullptr));
        return pad;
    });
}

// Replaces each placeholder by the pad that the lookup finds for its component and pin names. The
// work has two phases, so pads become nodes only after the lookups are over. If one is not found
// the result is false, and placeholders handled up to then are already gone.
bool PcbNet::ResolvePlaceholderNodes(bool setNet, const PadLookup& lookup) {
    // The net's real nodes stay as they are; only its placeholders become pads.
    std::vector<TempNode*> temps;
    for (DrawObj* node = FirstNode(); node != nullptr; node = NextNode()) {
        if (node->GetKind() == ObjKind::kDrawObj) {
            temps.push_back(static_cast<TempNode*>(node));
        }
    }
    std::vector<PadVia*> pads;
    pads.reserve(temps.size());
    bool ok = true;
    for (TempNode* temp : temps) {
        if (!Net::RemoveNode(temp)) {
            ZASSERT_FAILED();
            break;
        }
        // The names are copied because the placeholder that owns them is deleted before the loop
        // ends.
        const std::string component = temp->ComponentName() != nullptr ? *temp->ComponentName() : "";
        const std::string pin = temp->PinName() != nullptr ? *temp->PinName() : "";
        PadVia* pad = lookup(component, pin);
        delete temp;
        if (pad == nullptr) {
            ok = false;
            break;
        }
        if (setNet) {
            pad->SetNetIndex(index);
        }
        ZASSERT(pad->GetNetIndex() == index);
        pads.push_back(pad);
    }
    // After a failure no pad found so far keeps the net's index without being a node.
    if (!ok) {
        for (PadVia* pad : pads) {
            pad->SetNetIndex(0);
        }
        return false;
    }
    for (PadVia* pad : pads) {
        // The index is cleared so that the pad reaches AddNode as one that belongs to no net, the
        // same order as in Validate.
        pad->SetNetIndex(0);
        if (!Net::AddNode(pad)) {
            ZASSERT_FAILED();
            continue;
        }
        // The base class's AddNode is called directly, so the graph has to be told of the new
        // member here.
        graph->AddMember(pad);
    }
    return ok;
}
