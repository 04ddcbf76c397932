// Objects entering and leaving the board, batches, rebuilds and the nets-changed event.
#include "Pcb/nets/PcbNtMgr.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/NetPrefetch.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PortDrawing.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/rooms/Room.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/select/SelectFormat.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"

namespace {

// The route tool, which the online check asks whether it keeps every category.
constexpr int32_t kRouteToolKind = 50;
constexpr uint32_t kComponentDescription = 2034;
constexpr uint32_t kRoomDescription = 25002;

// The first test is a range, so it depends on the order of the kinds: one inserted between kVia
// and kArc would count as joining nets.
bool JoinsNetOnBoard(int32_t kind) {
    return (kind >= ObjKind::kVia && kind <= ObjKind::kArc) || kind == ObjKind::kPlane ||
           kind == ObjKind::kPcbPoly || kind == ObjKind::kCopperPour;
}

}  // namespace

PcbNetMgr::PcbNetMgr() {
    changedNets_.reserve(1000);
}

PcbNetMgr::~PcbNetMgr() {
    // The undo history may still hold nets that were removed; it lets go of them first.
    undo.EndGroup(false);
    undo.Clear();
}

Net* PcbNetMgr::NewNet(int16_t index) {
    return new PcbNet(index);
}

// The cast holds because NewNet creates nothing but PcbNet objects.
PcbNet* PcbNetMgr::GetPcbNet(int32_t index) {
    return static_cast<PcbNet*>(GetNet(index));
}

// Reads the slot without changing the manager. Index 0 stands for "no net" and is refused, as is
// anything above the 16-bit range that NewNet's index allows.
const PcbNet* PcbNetMgr::PeekPcbNet(int32_t index) const {
    void* slot = nullptr;
    if (members == nullptr || index < 1 || index > INT16_MAX || !members->GetAt(index, &slot)) {
        return nullptr;
    }
    // Only nets fill the slots of a board's net manager.
    return static_cast<const PcbNet*>(static_cast<const SetObj*>(slot));
}

// One bit per net index, 64 to a word: net 70 is bit 6 of word 1. Indexes beyond the stored words
// simply answer no. A negative index turns into a huge word number, but the first test rejects it
// before the vector is read.
bool PcbNetMgr::MayHoldPlanes(int32_t index) const {
    const auto word = static_cast<size_t>(index) >> 6;
    return index >= 0 && word < planeNets_.size() && (planeNets_[word] >> (index & 63) & 1) != 0;
}

// Grows the words as needed and only ever sets a bit. A yes from MayHoldPlanes is therefore a hint
// to look closer, not proof that planes are still there.
void PcbNetMgr::NotePlanesHeld(int32_t index) {
    if (index < 0) {
        return;
    }
    const auto word = static_cast<size_t>(index) >> 6;
    if (word >= planeNets_.size()) {
        planeNets_.resize(word + 1, 0);
    }
    planeNets_[word] |= uint64_t{1} << (index & 63);
}

void PcbNetMgr::OnEntered(SetObj* member, const char* name) {
    NetMgr::OnEntered(member, name);
    if (static_cast<const PcbNet*>(member)->GetPlaneCount() != 0) {
        NotePlanesHeld(member->GetIndex());
    }
}

// Plane layers assigned to the net are released first, while the net can still be found by its
// index. Otherwise they would go on naming an index that no longer has this net.
Net* PcbNetMgr::RemoveNet(int32_t index) {
    auto* net = static_cast<PcbNet*>(GetNet(index));
    if (net != nullptr && net->GetPcbGraph()->GetPlaneLayerObjCount() > 0) {
        if (PcbLayerMgr* layers = CurrentPcbLayerMgr(); layers != nullptr) {
            layers->ClearPlaneNet(index);
        }
    }
    return NetMgr::RemoveNet(index);
}

// A setting that was never set counts as off, except for the completion of trace ends, which is on
// by default.
bool PcbNetMgr::GetSetting(uint32_t key) const {
    const auto it = settings_.find(key);
    if (it != settings_.end()) {
        return it->second;
    }
    return key == PcbNet::kCompleteTraceEndsSetting;
}

void PcbNetMgr::SetSetting(uint32_t key, bool on) {
    settings_[key] = on;
}

// Takes over ownership of a net removed outside an undo group, so that it outlives the net method
// that asked for its removal.
void PcbNetMgr::KeepRemovedNet(Net* net) {
    if (net != nullptr) {
        removedNets_.emplace_back(net);
    }
}

// Recomputes the board's polygon once after any number of outline edits, then refreshes each
// component's on-board state. Without a current design the flag stays set, so the work is only
// postponed.
void PcbNetMgr::UpdateBoardOutline() {
    PcbDesign* design = CurrentPcbDesign();
    if (!outlineChanged || design == nullptr) {
        return;
    }
    const bool hadOutline = design->GetBoardPolygon().GetCount() > 0;
    design->ComputeBoardPolygon();
    outlineChanged = false;
    const bool hasOutline = design->GetBoardPolygon().GetCount() > 0;
    // With no outline before or after, no component's state can have changed.
    if (!hadOutline && !hasOutline) {
        return;
    }
    for (DrawObj* c = FirstComponent(); c != nullptr; c = NextComponent()) {
        if (auto* pattern = dynamic_cast<Pattern*>(c)) {
            if (hasOutline) {
                pattern->UpdateOnBoard();
            } else {
                pattern->ClearOnBoard();
            }
        }
    }
    GetDesignHooks().RefreshDesignPanels(design);
}

// While a step of undo or redo runs, links are put off; OnUndoRedoDone makes them together once
// the objects are back in place.
void PcbNetMgr::OnUndoRedoStarting() {
    BeginJoiningAll();
}

void PcbNetMgr::OnUndoRedoDone() {
    EndJoiningAll();
    UpdateBoardOutline();
    PostNetsChanged();
}

void PcbNetMgr::CheckAllNets() {
    UpdateBoardOutline();
    removedComponents_.clear();
    // The count is read in each round because checking a net can split it or remove it. Nets that
    // a split appends are thus checked as well.
    for (int32_t i = 1; i < GetCount(); ++i) {
        if (PcbNet* net = GetPcbNet(i); net != nullptr) {
            net->CheckAndPrune(false);
        }
    }
    PostNetsChanged();
}

// Returns 0 or a failure code and leaves lastFailure to the caller, whereas Unfile sets it itself.
// The layer manager's result 2 becomes kFailNoLayer and any other non-zero result becomes
// kFailDuplicate.
int32_t PcbNetMgr::File(DrawObj* obj) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr || layers->GetLayer(obj->GetLayer()) == nullptr) {
        ZASSERT_FAILED();
        return kFailNoLayer;
    }
    const int32_t result = layers->AddObject(obj);
    return result == 0 ? 0 : (result == 2 ? kFailNoLayer : kFailDuplicate);
}

bool PcbNetMgr::Unfile(DrawObj* obj) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (obj == nullptr || layers == nullptr || layers->GetLayer(obj->GetLayer()) == nullptr) {
        ZASSERT_FAILED();
        lastFailure = kFailNoLayer;
        return false;
    }
    const int32_t result = layers->RemoveObject(obj);
    if (result != 0) {
        lastFailure = result == 2 ? kFailNoLayer : kFailDuplicate;
        return false;
    }
    return true;
}

namespace {

// A room filed or taken out is one of the design's rooms or no longer: the room manager
// keeps their set. A name already used, as a file may hold one twice, gets a free one, as a
// read room does.
void TellRoomManager(DrawObj* obj, bool filed) {
    auto* room = obj->GetKind() == ObjKind::kPcbRoom ? dynamic_cast<Room*>(obj) : nullptr;
    PcbDesign* design = CurrentPcbDesign();
    RoomMgr* rooms = design != nullptr ? design->roomMgr : nullptr;
    if (room == nullptr || rooms == nullptr) {
        return;
    }
    if (filed) {
        if (!rooms->AddRoom(room)) {
            rooms->AddReadRoom(room);
        }
    } else {
        rooms->RemoveRoom(room);
    }
}

}  // namespace

// The checks by kind before an object is filed.
bool PcbNetMgr::Refuses(DrawObj* obj) {
    switch (obj->GetKind()) {
        case ObjKind::kLine: {
            const auto* line = static_cast<const Line*>(obj);
            if (line->StartPoint() == line->EndPoint()) {
                lastFailure = kFailZeroLine;
                return true;
            }
            // The flag is raised even though filing may still fail; the cost is then one extra
            // computation of the outline.
            outlineChanged |= obj->GetLayer() == PcbLayerMgr::kBoard;
            return false;
        }
        case ObjKind::kArc:
            if (static_cast<const MorvelArc*>(obj)->GetAppArc().GetRadius() == 0) {
                lastFailure = kFailZeroArc;
                return true;
            }
            outlineChanged |= obj->GetLayer() == PcbLayerMgr::kBoard;
            return false;
        case ObjKind::kPoly:
            ZASSERT_FAILED();
            return false;
        case ObjKind::kPattern:
            // The name is looked up only while the component buckets exist.
            if (HasComponentBuckets() &&
                FindComponent(obj->GetNameString().c_str()) != nullptr) {
                lastFailure = kFailDuplicate;
                return true;
            }
            return false;
        default:
            return false;
    }
}

// The plain way onto the board: it joins the net the object already names, records no undo and
// does not queue the object for the online check. PlaceObject is the way for an edit. A false
// result leaves the object with the caller.
bool PcbNetMgr::AddObject(DrawObj* obj) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        lastFailure = kFailNoLayer;
        return false;
    }
    if (Refuses(obj)) {
        return false;
    }
    if (const int32_t failure = File(obj); failure != 0) {
        lastFailure = failure;
        return false;
    }
    // During undo the batch stamps are left alone, so an object coming back keeps the stamp of its
    // creation.
    if (!undo.IsUndoing()) {
        obj->addedInBatch = batchGeneration;
        obj->removedInBatch = 0;
    }
    const int32_t kind = obj->GetKind();
    if (JoinsNetOnBoard(kind) && obj->GetNetIndex() != 0) {
        ZASSERT(AddObjectToNet(obj));
    } else if (kind == ObjKind::kPattern) {
        ZASSERT(AddComponent(obj));
        if (auto* pattern = dynamic_cast<Pattern*>(obj)) {
            pattern->UpdateOnBoard();
        }
    }
    TellRoomManager(obj, true);
    JoinPours(obj);
    NotifyPoursObjectAdded(obj);
    MarkNetChanged(obj);
    return true;
}

bool PcbNetMgr::RemoveObject(DrawObj* obj) {
    if (!Unfile(obj)) {
        return false;
    }
    if (!undo.IsUndoing()) {
        obj->removedInBatch = batchGeneration;
    }
    const int32_t kind = obj->GetKind();
    if ((kind == ObjKind::kLine || kind == ObjKind::kArc) && obj->GetLayer() == PcbLayerMgr::kBoard) {
        outlineChanged = true;
    }
    if (JoinsNetOnBoard(kind) && obj->GetNetIndex() != 0) {
        ZASSERT(RemoveObjectFromNet(obj, 0));
    } else if (kind == ObjKind::kPattern) {
        if (!RemoveComponent(obj)) {
            lastFailure = kFailDuplicate;
            return false;
        }
        // At most the first 30 characters of the name are kept, so a comparison with this list
        // must cut names the same way.
        removedComponents_.push_back(obj->GetNameString().substr(0, 30));
    }
    TellRoomManager(obj, false);
    LeavePours(obj);
    NotifyPoursObjectRemoved(obj);
    MarkNetChanged(obj);
    // The object may be deleted after it leaves the board, so the list for the next online check
    // must not keep its pointer.
    changedObjects_.Remove(obj);
    return true;
}

// Places an object as part of an edit: it is filed, recorded for undo, attached to its net and
// queued for the online check. The two numbers are ignored. On false nothing was taken over and
// the caller still owns the object.
bool PcbNetMgr::PlaceObject(DrawObj* obj, int32_t, int32_t) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        lastFailure = kFailNoLayer;
        return false;
    }
    if (Refuses(obj)) {
        return false;
    }
    // Tested before File so that the user gets a message, and a missing layer does not run into
    // File's assertion.
    if (PcbLayerMgr* layers = CurrentPcbLayerMgr();
        layers == nullptr || layers->GetLayer(obj->GetLayer()) == nullptr) {
        GetDesignHooks().ErrorBox(5370);
        lastFailure = kFailNoLayer;
        return false;
    }
    if (const int32_t failure = File(obj); failure != 0) {
        lastFailure = failure;
        return false;
    }
    if (!undo.IsUndoing()) {
        obj->addedInBatch = batchGeneration;
        obj->removedInBatch = 0;
    }
    if (obj->GetKind() == ObjKind::kPattern) {
        ZASSERT(AddComponent(obj));
    }
    TellRoomManager(obj, true);
    JoinPours(obj);
    // The addition is recorded before the pads join their nets: undo runs the group backwards,
    // so the pads leave their nets while the object is still filed, and taking the object out
    // then finds no node of it left to remove.
    if (undo.IsGroupOpen()) {
        undo.RecordObject(0, obj);
    }
    obj->AttachToNet();
    NotifyPoursObjectAdded(obj);
    MarkNetChanged(obj);
    NoteChangedObject(obj);
    return true;
}

// The counterpart of PlaceObject. The net is left before the undo record is made, and the object
// itself is not deleted: that is up to the caller or the undo history.
bool PcbNetMgr::UnplaceObject(DrawObj* obj, int32_t netFlag, int32_t, int32_t, bool recordUndo) {
    if (!Unfile(obj)) {
        return false;
    }
    obj->removedInBatch = batchGeneration;
    const int32_t kind = obj->GetKind();
    LeavePours(obj);
    if (kind == ObjKind::kPattern) {
        if (!RemoveComponent(obj)) {
            lastFailure = kFailDuplicate;
            return false;
        }
        removedComponents_.push_back(obj->GetNameString().substr(0, 30));
    } else if ((kind == ObjKind::kLine || kind == ObjKind::kArc) &&
               obj->GetLayer() == PcbLayerMgr::kBoard) {
        outlineChanged = true;
    }
    TellRoomManager(obj, false);
    obj->DetachFromNet(netFlag);
    if (recordUndo && undo.IsGroupOpen()) {
        undo.RecordObject(1, obj);
    }
    NotifyPoursObjectRemoved(obj);
    MarkNetChanged(obj);
    changedObjects_.Remove(obj);
    return true;
}

// Takes the object off the screen, out of the selection and off the board, in that order, as the
// first two need it still in place. On success the caller's pointer is null; on failure it is
// unchanged and the object stays.
bool PcbNetMgr::UnplaceAndHide(DrawObj*& obj) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (IsPortDrawing()) {
        obj->Erase();
    }
    if (obj->IsSelected() && CurrentDesign != nullptr && CurrentDesign->selectTool != nullptr) {
        GetDesignHooks().Deselect(CurrentDesign->selectTool, obj);
    }
    // With a group open the removal is recorded there and the history keeps the object. Without
    // one there is no other owner.
    const bool owned = undo.IsGroupOpen();
    if (!UnplaceObject(obj, 0, 1, 0, true)) {
        return false;
    }
    // Without an undo group nothing keeps the object: it goes now.
    if (!owned) {
        delete obj;
    }
    obj = nullptr;
    return true;
}

// Called for the undo history, which already holds the object, so nothing is recorded. The area is
// invalidated while the object is still on the board.
bool PcbNetMgr::TakeOutForUndo(DrawObj* obj) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    obj->Invalidate(false);
    return UnplaceObject(obj, 0, 1, 1, false);
}

bool PcbNetMgr::PutBackForUndo(DrawObj* obj) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!AddObject(obj)) {
        // AddObject is used and not PlaceObject, because restoring an object must not create a new
        // undo record.
        return false;
    }
    // A component's pads come back to their nets through their own node records; its items
    // left theirs with it and have none.
    if (auto* pattern = dynamic_cast<Pattern*>(obj)) {
        for (DrawObj* item : pattern->Items()) {
            item->AttachToNet();
        }
    }
    // Back on the board: no removal stamp, while its creation stamp stays.
    obj->removedInBatch = false;
    obj->Invalidate(false);
    return true;
}

// All or nothing: the first refusal ends the loop and the batch is rolled back. The refused object
// and those after it were never placed. A null entry is passed over and does not count as a
// refusal.
bool PcbNetMgr::AddObjects(const std::vector<DrawObj*>& objects) {
    ZASSERT(!undo.IsGroupOpen());
    BeginBatch();
    bool refused = false;
    for (DrawObj* obj : objects) {
        if (obj == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (!PlaceObject(obj, 1, 1)) {
            refused = true;
            break;
        }
    }
    EndBatch(refused);
    return !refused;
}

bool PcbNetMgr::BeginBatch() {
    BeginPourImageEdits();
    removedComponents_.clear();
    return NetMgr::BeginBatch();
}

// The online checks run only after the batch has ended, and not for one that was rolled back. The
// list is cleared either way, so that no changed object carries over into the next batch.
bool PcbNetMgr::EndBatch(bool rollback) {
    const bool ended = NetMgr::EndBatch(rollback);
    if (!rollback) {
        RunPendingOnlineChecks();
    }
    changedObjects_.Clear();
    return ended;
}

void PcbNetMgr::RunPendingOnlineChecks() {
    PcbDesign* design = CurrentPcbDesign();
    // The checking flag guards against re-entry, as the check places markers of its own. A manager
    // that does not belong to the current design runs no check.
    if (runOnlineCheck && !checking_ && !changedObjects_.Empty() && design != nullptr &&
        design->GetPcbNetMgr() == this) {
        checking_ = true;
        OnlineDRC& check = design->onlineDrc;
        // The two categories may be switched off for this run only, so their settings are saved
        // here and put back afterwards.
        const uint8_t pairs = check.settings[OnlineDRC::kCategory10];
        const uint8_t judged = check.settings[OnlineDRC::kCategory16];
        // A route that walks around its obstacles keeps its clearances itself.
        const Tool* tool = design->GetCurrentTool();
        if (tool != nullptr && tool->GetKind() == kRouteToolKind && !tool->KeepsOnlineChecks()) {
            check.settings[OnlineDRC::kCategory10] = 0;
            check.settings[OnlineDRC::kCategory16] = 0;
        }
        check.Prepare(*design);
        check.Run(*design, changedObjects_);
        check.settings[OnlineDRC::kCategory10] = pairs;
        check.settings[OnlineDRC::kCategory16] = judged;
        checking_ = false;
    }
    changedObjects_.Clear();
}

void PcbNetMgr::NoteChangedObject(DrawObj* obj) {
    // The check's own markers are never what it checks.
    if (checking_ || obj == nullptr || undo.IsUndoing() || obj->GetKind() == ObjKind::kInfoPoint) {
        return;
    }
    // With the online check disabled nothing is gathered, so enabling it later does not bring up
    // earlier edits.
    const PcbDesign* design = CurrentPcbDesign();
    if (design != nullptr && design->onlineDrc.IsEnabled()) {
        changedObjects_.Add(obj);
    }
}

void PcbNetMgr::MarkAllNetsDirty() {
    for (int32_t i = 1; i < GetCount(); ++i) {
        if (PcbNet* net = GetPcbNet(i); net != nullptr) {
            net->GetPcbGraph()->MarkAllDirtyLater();
        }
    }
}

// From here until EndJoiningAll the graphs put off their links, which spares linking objects that
// are still coming and going.
void PcbNetMgr::BeginJoiningAll() {
    for (int32_t i = 1; i < GetCount(); ++i) {
        if (PcbNet* net = GetPcbNet(i); net != nullptr) {
            net->GetPcbGraph()->DeferLinks();
        }
    }
}

void PcbNetMgr::EndJoiningAll() {
    // Linking adds or removes no net; the members of a batch of nets are fetched together first.
    // No style or layer changes meanwhile: the pads' facts by style serve every net.
    const PadLayerFactsScope padFacts;
    constexpr int32_t kBatch = 16;
    PcbNet* batch[kBatch];
    const int32_t count = GetCount();
    for (int32_t i = 1; i < count; i += kBatch) {
        const int32_t end = std::min(count, i + kBatch);
        int32_t waiting = 0;
        for (int32_t k = i; k < end; ++k) {
            PcbNet* net = GetPcbNet(k);
            // Only nets with links to make are fetched in advance; the others leave a null entry.
            batch[k - i] = net != nullptr && net->GetPcbGraph()->HasDeferredLinks() ? net : nullptr;
            waiting += batch[k - i] != nullptr ? 1 : 0;
        }
        if (waiting > 0) {
            PrefetchNetMembers(batch, static_cast<size_t>(end - i));
        }
        for (int32_t k = i; k < end; ++k) {
            // Deferring is ended for every net, including those with nothing waiting, or they
            // would go on putting off later links.
            if (PcbNet* net = GetPcbNet(k); net != nullptr) {
                net->GetPcbGraph()->EndDeferring();
            }
        }
    }
}

void PcbNetMgr::RebuildAll() {
    UpdateBoardOutline();
    RefreshCopperPours();
    removedComponents_.clear();
    // Nets are rebuilt a batch at a time, each batch's members fetched together beforehand. A
    // rebuild changes no style or layer: the pads' facts by style serve every net.
    const PadLayerFactsScope padFacts;
    constexpr int32_t kBatch = 16;
    PcbNet* batch[kBatch];
    // A rebuild may add nets (a split) or take them away: the count is asked every time.
    for (int32_t i = 1; i < GetCount();) {
        // With a count of 40 the batches are nets 1 to 16, 17 to 32 and 33 to 39; slot 0 is not a
        // net.
        const int32_t end = std::min(GetCount(), i + kBatch);
        for (int32_t k = i; k < end; ++k) {
            batch[k - i] = GetPcbNet(k);
        }
        PrefetchNetMembers(batch, static_cast<size_t>(end - i));
        for (; i < end && i < GetCount(); ++i) {
            // The net is looked up anew and not taken from the batch array, since rebuilding an
            // earlier net may have removed it. The array serves the prefetch alone.
            if (PcbNet* net = GetPcbNet(i); net != nullptr) {
                net->RebuildConnections();
            }
        }
    }
    PostNetsChanged();
}

// Rebuilds all nets of a freshly loaded board inside one batch and then drops the history, so that
// loading cannot be undone. The switches changed on the way have to be reset before the batch
// ends.
void PcbNetMgr::RebuildAfterLoad() {
    MarkAllNetsDirty();
    ShowWaitMessage(kRebuildingText);
    ZASSERT(!undo.IsGroupOpen());
    BeginBatch();
    // The history goes when the rebuild ends: only what the group must free is recorded.
    undo.SetKeepingAdditions(false);
    runOnlineCheck = false;
    // What was loaded is kept as it was drawn: no crossing trace is cut.
    const bool splitting = PcbNetConnectivityGraph::IsSplitCrossingTraces();
    PcbNetConnectivityGraph::SetSplitCrossingTraces(false);
    RebuildAll();
    TrimComponentBuckets();
    PcbNetConnectivityGraph::SetSplitCrossingTraces(splitting);
    runOnlineCheck = true;
    undo.SetKeepingAdditions(true);
    EndBatch(false);
    ClearUndoHistory();
}

// The flags are indexed by net number, so net 5 needs at least 6 entries. Objects without a net
// are ignored.
void PcbNetMgr::MarkNetChanged(DrawObj* obj) {
    const int32_t n = obj != nullptr ? obj->GetNetIndex() : 0;
    if (n <= 0) {
        return;
    }
    if (changedNets_.size() < static_cast<size_t>(n) + 1) {
        changedNets_.resize(static_cast<size_t>(n) + 1, 0);
    }
    changedNets_[static_cast<size_t>(n)] = 1;
}

// Sends one event with the names of the nets changed since the last call. Flags are cleared as the
// names are gathered, so a second call without new changes sends nothing. Without a design or
// observer manager the gathered names are dropped.
void PcbNetMgr::PostNetsChanged() {
    std::vector<AString> names;
    for (size_t i = 1; i < changedNets_.size(); ++i) {
        if (changedNets_[i] == 0) {
            continue;
        }
        // An index whose net is gone keeps its flag, so a net that later takes that index is
        // reported.
        if (Net* net = GetNet(static_cast<int32_t>(i)); net != nullptr) {
            names.emplace_back(net->GetNameText() != nullptr ? net->GetNameText() : "");
            changedNets_[i] = 0;
        }
    }
    if (names.empty() || CurrentDesign == nullptr || CurrentDesign->GetObserverMgr() == nullptr) {
        return;
    }
    CurrentDesign->GetObserverMgr()->Notify(new NetsChangedEvent(names));
    CurrentDesign->GetObserverMgr()->Flush();
}

// Writes a description for components and rooms only. On false the buffer has not been touched.
bool PcbNetMgr::DescribeObject(DrawObj* object, char* buffer, int32_t length) {
    if (object == nullptr || buffer == nullptr || length < 1) {
        return false;
    }
    uint32_t format = 0;
    if (object->GetKind() == ObjKind::kPattern) {
        format = kComponentDescription;
    } else if (object->GetKind() == ObjKind::kPcbRoom) {
        format = kRoomDescription;
    } else {
        return false;
    }
    const std::string name = object->GetNameString();
    const std::string text = FormatSelectText(format, {name});
    // Room is needed for the terminator too: a length of 8 takes a text of up to 7 characters. A
    // longer text is refused and not cut short.
    if (text.size() >= static_cast<size_t>(length)) {
        return false;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}
