// The board net manager's net edits, node operations, trace chains and style updates.
#define ZASSERT_SOURCE "Pcb/PcbNtMgr"
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/nets/PortDrawing.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"

namespace {

bool IsEditTraceOrArc(const DrawObj* obj) {
    return obj->GetKind() == ObjKind::kLine || obj->GetKind() == ObjKind::kArc;
}

EcoMgr* CurrentEditEco() {
    return CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr;
}

Locator* MultiLayerIndex() {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    Layer* multi = layers != nullptr ? layers->GetLayer(PcbLayerMgr::kMultiLayer) : nullptr;
    return multi != nullptr ? multi->GetLocator() : nullptr;
}

}  // namespace

// The net leaves the set, changes its name and is added again, so the set does not hold a net
// while its name changes. Change recording is off meanwhile, and one rename is recorded at the end
// instead of a removal and an add.
bool PcbNetMgr::RenameNet(const char* oldName, const char* newName) {
    Net* net = FindNet(oldName);
    if (net == nullptr || newName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(FindByName(newName) == nullptr);
    // Copied as text, because SetName replaces the name while the old one is still needed for the
    // way back and for the rename record.
    const std::string previous = net->GetNameText() != nullptr ? net->GetNameText() : "";
    EcoMgr* eco = CurrentEditEco();
    const bool recording = eco != nullptr && eco->IsRecording();
    if (eco != nullptr) {
        eco->SetRecording(false);
    }
    const int32_t index = net->GetIndex();
    ZASSERT(RemoveNet(index) == net);
    bool renamed = net->SetName(newName) && Add(net);
    if (!renamed) {
        // The net goes back under its old name rather than being lost.
        net->SetName(previous.c_str());
        // The slot is looked at first so that a net the set already holds is not added twice. If
        // even the old name is refused, the manager keeps the net so that it is not leaked.
        if (GetNet(index) != net && !Add(net)) {
            ZASSERT_FAILED();
            KeepRemovedNet(net);
        }
    }
    if (eco != nullptr) {
        // The earlier state is restored rather than simply switching recording on, so a caller
        // that had it off finds it off again.
        eco->SetRecording(recording);
        if (renamed) {
            eco->RecordNetRename(previous.c_str(), newName, undo.IsGroupOpen());
        }
    }
    return renamed;
}

// Moves the plane layers, then the nodes, then the other members to the target, and finally takes
// the emptied source out of the set. A refused step returns at once and moves nothing back, so
// undoing the earlier steps is up to the caller.
bool PcbNetMgr::MergeNets(PcbNet* target, PcbNet* source) {
    if (target == nullptr || source == nullptr || target == source) {
        ZASSERT_FAILED();
        return false;
    }
    if (source->GetPcbGraph()->GetPlaneLayerObjCount() > 0) {
        if (PcbLayerMgr* layers = CurrentPcbLayerMgr(); layers != nullptr) {
            for (Layer* layer : layers->GetLayers()) {
                auto* board = static_cast<PcbLayer*>(layer);
                if (board->IsPlane() && board->GetPlaneNet() == source->GetIndex()) {
                    board->SetPlaneNet(target->GetIndex());
                }
            }
        }
    }
    std::vector<DrawObj*> nodes;
    std::vector<DrawObj*> objects;
    // The members are collected before any of them moves, because moving one changes the list
    // links this walk follows. Nodes are kept apart since they change nets through RemoveNode and
    // AddNode, while the other objects also leave and re-enter the board.
    for (DrawObj* m = source->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        (m->IsNetNode() ? nodes : objects).push_back(m);
    }
    for (DrawObj* node : nodes) {
        if (!source->RemoveNode(node, 0, 1) || !target->AddNode(node) ||
            node->GetNetIndex() != target->GetIndex()) {
            ZASSERT_FAILED();
            return false;
        }
    }
    for (DrawObj* obj : objects) {
        if (!RemoveObject(obj)) {
            ZASSERT_FAILED();
            return false;
        }
        // The index changes exactly between the two calls: RemoveObject has to find the object in
        // the source net, and AddObject puts it into the net that its index names.
        obj->SetNetIndex(target->GetIndex());
        if (!AddObject(obj)) {
            ZASSERT_FAILED();
            return false;
        }
    }
    Net* removed = RemoveNet(source->GetIndex());
    if (removed != source) {
        ZASSERT_FAILED();
        return false;
    }
    // The removed net needs an owner: the undo group when one is open, otherwise the manager,
    // which holds it until its own end.
    if (undo.IsGroupOpen()) {
        RecordNetUndo(1, removed);
    } else {
        KeepRemovedNet(removed);
    }
    return true;
}

// The old net is emptied, its properties are copied, and it leaves its slot before the new net
// enters under the same index; the members and plane layers follow. Most refused steps only clear
// the result and the work goes on, but a new net that cannot be added ends it at once.
bool PcbNetMgr::ReplaceNet(PcbNet* oldNet, PcbNet* newNet) {
    if (oldNet == nullptr || newNet == nullptr || oldNet == newNet ||
        oldNet->GetKind() != ObjKind::kNet || newNet->GetKind() != ObjKind::kNet ||
        GetNet(oldNet->GetIndex()) != oldNet) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t index = oldNet->GetIndex();
    if (oldNet->HasNetColor()) {
        newNet->SetNetColor(oldNet->GetNetColor());
    }
    // The plane layers are let go of here and bound to the new net at the end.
    std::vector<PcbLayer*> planes;
    if (PcbLayerMgr* layers = CurrentPcbLayerMgr(); layers != nullptr) {
        for (Layer* layer : layers->GetLayers()) {
            auto* board = static_cast<PcbLayer*>(layer);
            if (board->IsPlane() && board->GetPlaneNet() == index) {
                planes.push_back(board);
                board->SetPlaneNet(0);
            }
        }
    }
    EcoMgr* eco = CurrentEditEco();
    const bool recording = eco != nullptr && eco->IsRecording();
    if (eco != nullptr) {
        eco->SetRecording(false);
    }
    std::vector<DrawObj*> members;
    for (DrawObj* m = oldNet->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        members.push_back(m);
    }
    std::vector<DrawObj*> nodes;
    std::vector<std::unique_ptr<DrawObj>> copies;
    bool ok = true;
    for (DrawObj* m : members) {
        // A pad without an owning pattern is a board object of its own and can be replaced by a
        // copy. The pad of a pattern must stay the same object, so it only changes its net
        // membership.
        const bool freePad =
            m->GetKind() == ObjKind::kPad && static_cast<PadVia*>(m)->ownerPattern == nullptr;
        if (m->IsNetNode() && !freePad) {
            // The call stands left of the && so that it runs even after an earlier step has
            // failed; the other way round, the remaining nodes would stay in the old net.
            ok = oldNet->RemoveNode(m, 0, 0) && ok;
            RecordNodeUndo(1, m, index);
            nodes.push_back(m);
            continue;
        }
        // The copy is made while the original is still in place. If the original cannot be taken
        // off, popping the copy deletes it, so the object does not end up on the board twice.
        copies.emplace_back(m->Clone());
        if (copies.back() == nullptr || !UnplaceObject(m, 0, 1, 0, true)) {
            ok = false;
            copies.pop_back();
            continue;
        }
        if (!undo.IsGroupOpen()) {
            delete m;
        }
    }
    const uint8_t display = newNet->displayFlags;
    newNet->GetAttrs().Clear(true);
    ok = newNet->CopyFrom(*oldNet) && ok;
    // The low three bits come from the old net and the others from the new net as they were before
    // CopyFrom. With 0x1A in the new net and 0x05 in the old, the result is 0x18 | 0x05 = 0x1D.
    newNet->displayFlags = static_cast<uint8_t>((display & ~7) | (oldNet->displayFlags & 7));
    newNet->SetClassIndex(oldNet->GetClassIndex());
    if (RemoveNetObject(oldNet) != oldNet) {
        ZASSERT_FAILED();
        ok = false;
    } else if (undo.IsGroupOpen()) {
        RecordNetUndo(1, oldNet);
    } else {
        KeepRemovedNet(oldNet);
    }
    // This exit skips the common end of the method, so it restores the recording state itself; the
    // copies not yet placed are deleted with their vector.
    if (!Add(newNet)) {
        ZASSERT_FAILED();
        if (eco != nullptr) {
            eco->SetRecording(recording);
        }
        return false;
    }
    RecordNetUndo(0, newNet);
    for (DrawObj* node : nodes) {
        if (newNet->AddNode(node)) {
            RecordNodeUndo(0, node, index);
        } else {
            ok = false;
        }
    }
    for (std::unique_ptr<DrawObj>& copy : copies) {
        copy->SetNetIndex(index);
        // Ownership passes to the board only when the copy was placed. A refused copy stays with
        // its unique_ptr and is deleted on return.
        if (PlaceObject(copy.get(), 1, 1)) {
            copy.release();
        } else {
            ok = false;
        }
    }
    for (PcbLayer* layer : planes) {
        layer->SetPlaneNet(index);
    }
    if (eco != nullptr) {
        eco->SetRecording(recording);
    }
    ZASSERT(ok);
    return ok;
}

PadVia* PcbNetMgr::FindFreePadByKey(const char* key) {
    long x = 0;
    long y = 0;
    // The key starts with the pad's position, so "1200,-350" looks at the point (1200, -350).
    // Where long has 64 bits, the range test stops a value such as 4294967296 from narrowing to 0
    // and finding a pad at the wrong place.
    if (key == nullptr || std::sscanf(key, "%ld,%ld", &x, &y) != 2 || x < INT32_MIN ||
        x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) {
        return nullptr;
    }
    Locator* index = MultiLayerIndex();
    if (index == nullptr) {
        return nullptr;
    }
    static const int32_t kPads[] = {ObjKind::kPad, 0};
    LocIter iter(index);
    const AppPoint at(static_cast<int32_t>(x), static_cast<int32_t>(y));
    for (DrawObj* obj = iter.StartAtPoint(at, kPads); obj != nullptr; obj = iter.Next()) {
        auto* pad = static_cast<PadVia*>(obj);
        // Several pads can lie at one point, and sscanf ignores text after the second number, so
        // the whole key is compared here. Pads that already belong to a net do not count.
        if (pad->GetNetIndex() == 0 && pad->MatchesFreePadKey(key)) {
            return pad;
        }
    }
    return nullptr;
}

// Takes the lines and arcs linked to the node off the board and then frees the node from its net.
// A pad stays the same object, but a via is replaced by a copy without a net. Outside an undo
// group the old via is deleted, so the caller must not use its pointer afterwards.
void PcbNetMgr::DisconnectNode(PadVia* padOrVia) {
    if (padOrVia == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    PcbNet* net = GetPcbNet(padOrVia->GetNetIndex());
    if (net == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    std::vector<DrawObj*> linked;
    // The links are gathered into a list first, as taking the objects off changes the graph they
    // are read from.
    net->GetPcbGraph()->CollectConnected(padOrVia, linked);
    for (DrawObj* obj : linked) {
        if (!IsEditTraceOrArc(obj)) {
            continue;
        }
        if (IsPortDrawing()) {
            obj->Erase();
        }
        UnplaceObject(obj, 1, 1, 0, true);
        if (!undo.IsGroupOpen()) {
            delete obj;
        }
    }
    if (padOrVia->IsPad()) {
        padOrVia->DetachFromNet(1);
    } else {
        DrawObj* copy = padOrVia->Clone();
        if (IsPortDrawing()) {
            padOrVia->Erase();
        }
        UnplaceObject(padOrVia, 1, 1, 0, true);
        if (copy != nullptr) {
            copy->SetNetIndex(0);
            if (!PlaceObject(copy, 1, 1)) {
                ZASSERT_FAILED();
                delete copy;
            }
        }
        if (!undo.IsGroupOpen()) {
            delete padOrVia;
            // Cleared so that the deleted via is not passed to MarkNetChanged below.
            padOrVia = nullptr;
        }
    }
    if (padOrVia != nullptr) {
        MarkNetChanged(padOrVia);
    }
}

void PcbNetMgr::ConnectNode(PadVia* padOrVia) {
    if (padOrVia == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (padOrVia->IsPad()) {
        padOrVia->AttachToNet();
        Net* net = GetNet(padOrVia->GetNetIndex());
        if (padOrVia->ownerPattern != nullptr && net != nullptr && CurrentEditEco() != nullptr) {
            char refDes[64];
            char pin[64];
            padOrVia->GetComponentRefDes(refDes, sizeof refDes);
            padOrVia->GetPinDes(pin, sizeof pin);
            // The record takes at most the first 30 characters of the net name; a name of 34
            // characters loses its last four.
            CurrentEditEco()->RecordNetNodeAdd(
                std::string(net->GetNameText()).substr(0, 30).c_str(), refDes, pin,
                undo.IsGroupOpen());
        }
        MarkNetChanged(padOrVia);
        return;
    }
    // A via is exchanged for a copy that carries the net index. The copy is placed first, so when
    // it is refused the original is still on the board unchanged.
    DrawObj* copy = padOrVia->Clone();
    if (copy == nullptr || !PlaceObject(copy, 1, 1)) {
        ZASSERT_FAILED();
        delete copy;
        return;
    }
    if (IsPortDrawing()) {
        padOrVia->Erase();
    }
    // With its index at 0 the original leaves as a via of no net, and the net keeps the copy. That
    // is also why the copy, not the original, is marked as changed.
    padOrVia->SetNetIndex(0);
    UnplaceObject(padOrVia, 1, 1, 0, true);
    MarkNetChanged(copy);
    if (!undo.IsGroupOpen()) {
        delete padOrVia;
    }
}

// Follows the links from object to object, looking only at those that touch the current point.
// From a line (0,0)-(10,0) left at (10,0), a line (10,0)-(10,20) moves the point to (10,20), and a
// via there is the result.
PadVia* PcbNetMgr::WalkChainEnd(DrawObj* start, const AppPoint& point) {
    if (start == nullptr || !IsEditTraceOrArc(start)) {
        return nullptr;
    }
    std::vector<DrawObj*> visited{start};
    DrawObj* current = start;
    AppPoint at = point;
    for (;;) {
        DrawObj* next = nullptr;
        int32_t continuing = 0;
        const int32_t links = LinkCount(current);
        for (int32_t i = 0; i < links; ++i) {
            DrawObj* other = LinkAt(current, i);
            if (other == nullptr || !PcbNet::HasConnectionPointAt(other, at, current->GetLayer())) {
                continue;
            }
            // A pad or via at the point ends the walk at once, even when several lines meet there
            // too; the branch test below matters only where there is none.
            if (other->GetKind() == ObjKind::kPad || other->GetKind() == ObjKind::kVia) {
                return static_cast<PadVia*>(other);
            }
            if (IsEditTraceOrArc(other)) {
                ++continuing;
                if (next == nullptr) {
                    next = other;
                }
            }
        }
        // The visited list guarantees an end: without it a closed ring of lines with no pad would
        // be walked forever.
        if (next == nullptr || continuing > 1 ||
            std::find(visited.begin(), visited.end(), next) != visited.end()) {
            return nullptr;
        }
        visited.push_back(next);
        at = PcbNet::OtherEnd(next, at);
        current = next;
    }
}

void PcbNetMgr::FindChainEnds(DrawObj* start, PadVia** outFirst, PadVia** outSecond) {
    AppPoint s;
    AppPoint e;
    // A start that is no line or arc, or whose ends cannot be read, gives null for both results.
    // Either output pointer may be null when the caller needs just one end.
    const bool ends = start != nullptr && IsEditTraceOrArc(start) && GetTraceEnds(start, s, e);
    if (outFirst != nullptr) {
        *outFirst = ends ? WalkChainEnd(start, s) : nullptr;
    }
    if (outSecond != nullptr) {
        *outSecond = ends ? WalkChainEnd(start, e) : nullptr;
    }
}

bool PcbNetMgr::ResolveAllNets(bool assignNets) {
    for (int32_t i = 1; i < GetCount(); ++i) {
        // Empty slots are skipped, but the first net that fails stops the walk, so the nets after
        // it keep their placeholder nodes.
        if (PcbNet* net = GetPcbNet(i); net != nullptr && !net->ResolvePlaceholderNodes(assignNets)) {
            return false;
        }
    }
    return true;
}

void PcbNetMgr::ApplyPadViaStyleChange(const BitArray& styleSet, bool pads) {
    const int32_t kind = pads ? ObjKind::kPad : ObjKind::kVia;
    if (!styleSet.IsAllocated()) {
        return;
    }
    auto changed = [&](const PadVia* pad) {
        const int32_t style = pad->GetStyleIndex();
        // A style index beyond the set counts as unchanged: with 40 bits, style 45 is not tested.
        return style < styleSet.GetBitCount() && styleSet.Test(style);
    };
    bool any = false;
    for (int32_t i = 1; i < GetCount(); ++i) {
        PcbNet* net = GetPcbNet(i);
        if (net == nullptr) {
            continue;
        }
        // Members taken out and put back return at the head of the list: collect them first so
        // that the walk meets each one once.
        std::vector<PadVia*> members;
        for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
            if (m->GetKind() == kind && changed(static_cast<PadVia*>(m))) {
                members.push_back(static_cast<PadVia*>(m));
            }
        }
        for (PadVia* member : members) {
            any = true;
            // Taking a member out and adding it again makes the net file it anew with its changed
            // style. Pads go through the node calls and vias through the object calls, and a
            // member that could not be removed is not added a second time.
            const bool ok = pads ? net->RemoveNode(member, 0, 1) && net->AddNode(member)
                                 : net->RemoveObject(member, 0) && net->AddObject(member);
            ZASSERT(ok);
        }
    }
    if (!any) {
        return;
    }
    if (Locator* index = MultiLayerIndex(); index != nullptr) {
        // A new style can change the size of a pad or via, so the spatial index is filed again
        // before the nets are rebuilt from it.
        ZASSERT(index->RefileAll());
    }
    RebuildNets(1);
}

// The outline is brought up to date before the nets are revalidated, and the event goes out once
// after the last net, so its receivers do not meet a half rebuilt board.
void PcbNetMgr::RebuildNets(int32_t flag) {
    UpdateBoardOutline();
    removedComponents_.clear();
    for (int32_t i = 1; i < GetCount(); ++i) {
        if (PcbNet* net = GetPcbNet(i); net != nullptr) {
            net->Revalidate(flag);
        }
    }
    PostNetsChanged();
}
