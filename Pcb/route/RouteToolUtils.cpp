// The route edit primitives over the current board's net manager, layer manager and undo
// history, and the route edit hooks through which the undo records call them back.
#define ZASSERT_SOURCE "Pcb/RouteToolUtils"
#include "Pcb/route/RouteToolUtils.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/nets/NetConnectivityGraph.h"
#include "cmn/nets/RouteEditHooks.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/shell/IniFile.h"
#include "gen/Assert.h"

namespace {

// The null is still returned after the assertion, and the callers test for it, so an edit without
// a board ends early.
PcbNetMgr* Nets() {
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    ZASSERT(nets != nullptr);
    return nets;
}

PcbLayerMgr* Layers() {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    ZASSERT(layers != nullptr);
    return layers;
}

// An index of 0 or less counts as a failure and asserts, so callers whose object may have no net
// check the index first.
PcbNet* NetAt(int32_t index) {
    PcbNetMgr* nets = Nets();
    PcbNet* net = nets != nullptr && index > 0 ? nets->GetPcbNet(index) : nullptr;
    ZASSERT(net != nullptr);
    return net;
}

// The net index alone does not prove membership, because an object can carry it while off the
// net's list. The head test catches the sole object of a net, which has neither a next nor a
// previous one.
bool IsMember(const PcbNet& net, const DrawObj* obj) {
    return obj->GetNetIndex() == net.GetIndex() &&
           (obj->GetNextInNet() != nullptr || obj->GetPrevInNet() != nullptr ||
            net.GetHead() == obj);
}

// The debugging check of the settings value "VALIDATE_NET_CONNECTIVITY", read once a run.
bool NetValidationOn() {
    // The first call fixes the answer: with no settings file at that moment the check stays off
    // for the rest of the run. The comparison ignores case.
    static std::optional<bool> on;
    if (!on.has_value()) {
        char value[16] = {};
        if (TheIniFile != nullptr) {
            TheIniFile->GetString("VALIDATE_NET_CONNECTIVITY", value, sizeof value, "");
        }
        on = strcasecmp(value, "true") == 0;
    }
    return *on;
}

// Every object that lacks the link back to an object listing it is marked and repainted.
void ValidateNet(PcbNet* net) {
    // A null net is accepted, so callers can pass the result of NetAt straight in.
    if (net == nullptr || !NetValidationOn()) {
        return;
    }
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        for (int32_t i = 0; i < LinkCount(m); ++i) {
            DrawObj* other = LinkAt(m, i);
            if (other != nullptr && !net->GetGraph()->HasLink(other, m)) {
                other->SetHighlightColor(1);
                other->Invalidate(false);
            }
        }
    }
}

// Links a and b unless the net found the link itself: the joins an undo defers are found
// first, so that none is made twice.
void EnsureLink(PcbNet& net, DrawObj* a, DrawObj* b) {
    PcbNetConnectivityGraph* graph = net.GetPcbGraph();
    graph->LinkDeferred();
    // Objects outside the net, and an object paired with itself, are passed over silently, so a
    // neighbour list may hold entries that no longer belong to the net.
    if (a != b && IsMember(net, a) && IsMember(net, b) && !graph->HasLink(a, b)) {
        graph->AddLink(a, b);
    }
}

// The callbacks go to the unrecorded primitives and not to AddConnected, ReplaceObjects or
// MoveLineStart, which would write new undo records while an old one is being played back.
class BoardRouteEditHooks : public RouteEditHooks {
public:
    void Connect(DrawObj* a, DrawObj* b) override { RouteToolUtils::Connect(a, b); }
    void Disconnect(DrawObj* a, DrawObj* b) override { RouteToolUtils::Disconnect(a, b); }
    void ApplyReplace(const std::vector<DrawObj*>& replaced,
                      const std::vector<DrawObj*>& replacements,
                      const std::vector<DrawObj*>& startNeighbours,
                      const std::vector<DrawObj*>& endNeighbours, int32_t stamp,
                      bool keepStamps) override {
        RouteToolUtils::ApplyReplace(replaced, replacements, startNeighbours, endNeighbours, stamp,
                                     keepStamps);
    }
    void MoveStart(Line* line, const AppPoint& point) override {
        RouteToolUtils::MoveStart(line, point);
    }
};

// The records call back through the hooks: they are in place before the first is made.
UndoMgr* RecordingUndo() {
    // The registered pointer outlives this call, so the object is static.
    static BoardRouteEditHooks hooks;
    if (GetRouteEditHooks() != &hooks) {
        SetRouteEditHooks(&hooks);
    }
    PcbNetMgr* nets = Nets();
    if (nets == nullptr) {
        return nullptr;
    }
    UndoMgr& undo = nets->GetUndoMgr();
    ZASSERT(undo.IsGroupOpen());
    // Null stands for both a missing net manager and a closed group; the callers then make the
    // edit without a record.
    return undo.IsGroupOpen() ? &undo : nullptr;
}

bool Contains(const std::vector<DrawObj*>& objects, const DrawObj* obj) {
    return std::find(objects.begin(), objects.end(), obj) != objects.end();
}

// The objects linked to the line but the run's own, only those at the point when one is given.
std::vector<DrawObj*> NeighboursOf(Line* line, const std::vector<DrawObj*>& run,
                                   const AppPoint* at) {
    // The run's own members are left out because they leave the board together with the line; the
    // rest are what its replacement has to be joined to again.
    std::vector<DrawObj*> out;
    for (int32_t i = 0; i < LinkCount(line); ++i) {
        DrawObj* other = LinkAt(line, i);
        if (other == nullptr || Contains(run, other)) {
            continue;
        }
        if (at == nullptr || PcbNet::HasConnectionPointAt(other, *at, line->GetLayer())) {
            out.push_back(other);
        }
    }
    return out;
}

void SwapEnds(Line& line) {
    // Both ends are copied before SetEnds overwrites them. Turning twice restores the line, so the
    // same function serves the edit, its undo and its redo.
    const AppPoint s = line.StartPoint();
    const AppPoint e = line.EndPoint();
    line.SetEnds(e.x, e.y, s.x, s.y, 0);
}

// A line turned end for end: undo and redo turn it again. The line is the design's.
class LineReversalRecord : public UndoMgr::UndoEvent {
public:
    explicit LineReversalRecord(Line* line) : line_(line) {}
    void Undo(UndoMgr&) override { SwapEnds(*line_); }
    void Redo(UndoMgr&) override { SwapEnds(*line_); }

private:
    // A bare pointer, not owned: the line has to stay in memory as long as this record can still
    // be played, even after it has left the board.
    Line* line_;
};

}  // namespace

namespace RouteToolUtils {

// --- batches and undo groups ---

bool BeginBatch() {
    PcbNetMgr* nets = Nets();
    return nets != nullptr && nets->BeginBatch();
}

bool EndBatch() {
    PcbNetMgr* nets = Nets();
    return nets != nullptr && nets->EndBatch(false);
}

bool AbortBatch() {
    PcbNetMgr* nets = Nets();
    return nets != nullptr && nets->EndBatch(true);
}

int32_t AbortOpenBatches() {
    PcbNetMgr* nets = Nets();
    if (nets == nullptr) {
        return 0;
    }
    // Batches do not nest: one group at most is open.
    int32_t closed = 0;
    // Asking first makes this callable at any time: with no group open it ends nothing and returns
    // 0.
    if (nets->GetUndoMgr().IsGroupOpen()) {
        nets->EndBatch(true);
        ++closed;
    }
    return closed;
}

bool UndoToGroup(int32_t group) {
    PcbNetMgr* nets = Nets();
    return nets != nullptr && nets->GetUndoMgr().UndoTo(group);
}

void MergeGroupsSince(int32_t group) {
    if (PcbNetMgr* nets = Nets()) {
        nets->GetUndoMgr().MergeGroupsFrom(group);
    }
}

void HoldGroupsFrom(int32_t group) {
    if (PcbNetMgr* nets = Nets()) {
        nets->GetUndoMgr().HoldGroupsFrom(group);
    }
}

void ReleaseHeldGroups() {
    if (PcbNetMgr* nets = Nets()) {
        nets->GetUndoMgr().ReleaseHeldGroups();
    }
}

int32_t ChangeStamp() {
    PcbNetMgr* nets = Nets();
    return nets != nullptr ? nets->GetBatchGeneration() : 0;
}

// --- queries ---

int32_t FirstLayer(const std::vector<DrawObj*>& objects) {
    for (const DrawObj* obj : objects) {
        if (obj != nullptr && obj->GetLayer() != 0) {
            return obj->GetLayer();
        }
    }
    return 0;
}

int32_t FirstNet(const std::vector<DrawObj*>& objects) {
    for (const DrawObj* obj : objects) {
        if (obj != nullptr && obj->GetNetIndex() > 0) {
            return obj->GetNetIndex();
        }
    }
    // No index above 0 was found, so this passes on the last object's own value, 0 or negative:
    // indexes of 0 and -1 give -1.
    return objects.empty() || objects.back() == nullptr ? 0 : objects.back()->GetNetIndex();
}

// --- unrecorded edits ---

bool AddToLayer(DrawObj* object) {
    PcbLayerMgr* layers = Layers();
    // A null object becomes layer -1, so the range test below refuses it along with the bad
    // layers.
    const int32_t layer = object != nullptr ? object->GetLayer() : -1;
    if (layers == nullptr || layer < 0 || layer > 999 || layers->GetLayer(layer) == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The layer manager reports success as 0, whereas the net manager's AddObject returns true for
    // it.
    const bool filed = layers->AddObject(object) == 0;
    ZASSERT(filed);
    return filed;
}

bool RemoveFromLayer(DrawObj* object) {
    PcbLayerMgr* layers = Layers();
    if (layers == nullptr || object == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t result = layers->RemoveObject(object);
    ZASSERT(result == 0);
    return result == 0;
}

void RefreshNetMembership(DrawObj* object) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (object->GetNetIndex() > 0) {
        PcbNet* net = NetAt(object->GetNetIndex());
        // An object that is not in the net is left out of it; a refresh does not make it a member.
        if (net == nullptr || !IsMember(*net, object)) {
            return;
        }
        // Taking the object out drops the links of its former place, and adding it again lets the
        // net find those of the present one.
        net->GetPcbGraph()->RemoveMember(object);
        net->GetPcbGraph()->AddMember(object);
        ValidateNet(net);
    } else if (object->GetKind() == ObjKind::kPattern) {
        // A pattern without a net of its own stands for its pads, each of which may lie on a
        // different net. The recursion goes one level deep, since a pad with a net takes the first
        // branch.
        for (PadVia* pad : static_cast<Pattern*>(object)->Pads()) {
            if (pad != nullptr && pad->GetNetIndex() > 0) {
                RefreshNetMembership(pad);
            }
        }
    }
}

void ValidateNetOf(DrawObj* object) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    ValidateNet(NetAt(object->GetNetIndex()));
}

void Connect(DrawObj* a, DrawObj* b) {
    PcbNetMgr* nets = Nets();
    // The net comes from a, which must already have one; b joins it whatever net it had before.
    PcbNet* net = a != nullptr && b != nullptr ? NetAt(a->GetNetIndex()) : nullptr;
    if (nets == nullptr || net == nullptr) {
        return;
    }
    if (b->GetNetIndex() != net->GetIndex()) {
        b->SetNetIndex(net->GetIndex());
    }
    // The net manager files b and takes it into its net once; the net finds what b touches.
    if (!nets->AddObject(b)) {
        ZASSERT_FAILED();
        return;
    }
    // This has to follow AddObject, because EnsureLink ignores an object that is not yet a member.
    EnsureLink(*net, a, b);
    ValidateNet(net);
    nets->NoteChangedObject(b);
    b->Invalidate(false);
}

void Disconnect(DrawObj* a, DrawObj* b) {
    PcbNetMgr* nets = Nets();
    // The object a serves as a check that both are on the same net. What goes is b as a whole,
    // with all its links, and not just the link between the two.
    if (nets == nullptr || a == nullptr || b == nullptr || b->GetNetIndex() == 0 ||
        a->GetNetIndex() != b->GetNetIndex()) {
        ZASSERT_FAILED();
        return;
    }
    PcbNet* net = NetAt(b->GetNetIndex());
    b->Invalidate(false);
    // Off the board, out of its net and its links, and out of the online check's queue.
    if (!nets->RemoveObject(b)) {
        ZASSERT_FAILED();
        return;
    }
    b->removedInBatch = true;
    ValidateNet(net);
}

void MoveStart(Line* line, const AppPoint& point) {
    if (line == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The first Invalidate covers the line's old place and the last one its new place. In between,
    // the line leaves its layer before its end and bounds change, and goes back only if it was
    // really filed there.
    line->Invalidate(false);
    const bool filed = RemoveFromLayer(line);
    line->SetFirstEnd(point);
    line->UpdateBounds();
    if (filed) {
        AddToLayer(line);
    }
    RefreshNetMembership(line);
    line->Invalidate(false);
}

void ApplyReplace(const std::vector<DrawObj*>& oldObjects, const std::vector<DrawObj*>& newObjects,
                  const std::vector<DrawObj*>& oldNeighbours,
                  const std::vector<DrawObj*>& newNeighbours, int32_t removalStamp,
                  bool keepStamps) {
    // An undone replacement by nothing puts the old run back from an empty list.
    if (oldObjects.empty() && newObjects.empty()) {
        ZASSERT_FAILED();
        return;
    }
    // The net is taken from one object and used for both lists, so a replacement has to stay
    // within a single net.
    const DrawObj* first = !oldObjects.empty() ? oldObjects.front() : newObjects.front();
    PcbNet* net = first != nullptr ? NetAt(first->GetNetIndex()) : nullptr;
    if (net == nullptr) {
        return;
    }
    ValidateNet(net);
    for (DrawObj* obj : oldObjects) {
        RemoveFromLayer(obj);
        obj->Invalidate(false);
        // The object keeps only that it left; the batch is the removal stamp's.
        obj->removedInBatch = true;
    }
    const int32_t stamp = ChangeStamp();
    for (DrawObj* obj : newObjects) {
        AddToLayer(obj);
        obj->Invalidate(false);
        // A fresh edit stamps the new objects with the current batch; with keepStamps they keep
        // the stamp they already carry.
        if (!keepStamps) {
            obj->addedInBatch = stamp;
        }
        obj->removedInBatch = false;
    }
    // The old leave the net first, so that the new find their links among what stays.
    for (DrawObj* obj : oldObjects) {
        if (IsMember(*net, obj)) {
            net->RemoveObject(obj, 0);
        }
    }
    for (DrawObj* obj : newObjects) {
        if (obj->GetNetIndex() != net->GetIndex()) {
            obj->SetNetIndex(net->GetIndex());
        }
        ZASSERT(net->AddObject(obj));
    }
    // Whatever their names suggest, oldNeighbours are joined to the first new object, at the run's
    // start, and newNeighbours to the last, at its end. A single new object gets both. With
    // nothing new there is nothing to join.
    if (!newObjects.empty()) {
        for (DrawObj* n : oldNeighbours) {
            EnsureLink(*net, newObjects.front(), n);
        }
        for (DrawObj* n : newNeighbours) {
            EnsureLink(*net, newObjects.back(), n);
        }
    }
    ValidateNet(net);
}

// --- recorded edits ---

bool AddObject(DrawObj* object) {
    PcbNetMgr* nets = Nets();
    if (nets == nullptr || object == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const bool placed = nets->PlaceObject(object, 1, 1);
    ZASSERT(placed);
    if (placed) {
        object->Invalidate(false);
        // Objects without a net are left out, as ValidateNetOf would assert on them.
        if (object->GetNetIndex() > 0) {
            ValidateNetOf(object);
        }
    }
    return placed;
}

bool DeleteObject(DrawObj* object) {
    PcbNetMgr* nets = Nets();
    if (nets == nullptr || object == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The index is read beforehand and the object is not touched after its removal, so the check
    // does not depend on what UnplaceObject leaves of it.
    const int32_t netIndex = object->GetNetIndex();
    object->Invalidate(false);
    const bool removed = nets->UnplaceObject(object, 0, 1, 0, true);
    ZASSERT(removed);
    if (removed && netIndex > 0) {
        ValidateNet(NetAt(netIndex));
    }
    return removed;
}

void AddConnected(DrawObj* a, DrawObj* b) {
    if (a == nullptr || b == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The edit itself is the same Connect that the undo hooks call, so a played-back record takes
    // the same path as the first edit.
    if (UndoMgr* undo = RecordingUndo()) {
        undo->RecordObjectConnectedToObj(a, b);
    }
    Connect(a, b);
}

void ReplaceObjects(const std::vector<DrawObj*>& oldObjects,
                    const std::vector<DrawObj*>& newObjects) {
    if (oldObjects.empty() || Contains(oldObjects, nullptr) || Contains(newObjects, nullptr)) {
        ZASSERT_FAILED();
        return;
    }
    // Connection lines from the run that no new object touches would dangle.
    std::vector<DrawObj*> stale;
    for (DrawObj* obj : oldObjects) {
        for (int32_t i = 0; i < LinkCount(obj); ++i) {
            DrawObj* other = LinkAt(obj, i);
            if (other == nullptr || other->GetKind() != ObjKind::kFromTo || Contains(stale, other)) {
                continue;
            }
            const bool touched = std::any_of(newObjects.begin(), newObjects.end(),
                                             [&](DrawObj* n) { return PcbNet::ObjectsTouch(other, n); });
            if (!touched) {
                stale.push_back(other);
            }
        }
    }
    // This comes before the neighbours are gathered, so that neither the undo record nor the new
    // links refer to a deleted connection line.
    for (DrawObj* line : stale) {
        DeleteObject(line);
    }
    DrawObj* first = oldObjects.front();
    DrawObj* last = oldObjects.back();
    // The casts below need lines at both ends of the run; the objects between them may be of
    // another kind.
    if (first->GetKind() != ObjKind::kLine || last->GetKind() != ObjKind::kLine) {
        ZASSERT_FAILED();
        return;
    }
    auto* firstLine = static_cast<Line*>(first);
    auto* lastLine = static_cast<Line*>(last);
    // A single line has both ends in one object, so the neighbours are told apart by the point
    // they touch. In a longer run the first and last lines each have one outer side, and leaving
    // out the run's own members is enough.
    const bool single = oldObjects.size() == 1;
    const AppPoint start = firstLine->StartPoint();
    const AppPoint end = lastLine->EndPoint();
    const std::vector<DrawObj*> oldNeighbours =
        NeighboursOf(firstLine, oldObjects, single ? &start : nullptr);
    const std::vector<DrawObj*> newNeighbours =
        NeighboursOf(lastLine, oldObjects, single ? &end : nullptr);
    const int32_t stamp = ChangeStamp();
    // The record gets the same lists and stamp as the edit below, so both describe one and the
    // same replacement.
    if (UndoMgr* undo = RecordingUndo()) {
        undo->RecordReplaceConnectedNetObjects(oldObjects, newObjects, oldNeighbours,
                                               newNeighbours, stamp);
    }
    ApplyReplace(oldObjects, newObjects, oldNeighbours, newNeighbours, stamp, false);
}

void MoveLineStart(Line* line, const AppPoint& point) {
    if (line == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (UndoMgr* undo = RecordingUndo()) {
        // The record is given the line but not the new point, so it is made while the line still
        // has its old start.
        undo->RecordMoveLineOneEndPoint(line);
    }
    MoveStart(line, point);
}

void ReverseLine(Line* line) {
    if (line == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (UndoMgr* undo = RecordingUndo()) {
        undo->RecordEvent(std::make_unique<LineReversalRecord>(line));
    }
    SwapEnds(*line);
}

}  // namespace RouteToolUtils
