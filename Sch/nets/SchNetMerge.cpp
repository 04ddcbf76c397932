// Nets changed as wholes: merging nets and bus nets, moving a connected group to another net,
// replacing and renaming nets, linking nets through ports; the edit batches; the validation
// passes run after edits and reads, and the refreshes after settings change.
#define ZASSERT_SOURCE "Sch/SchNtMgr"
#include <algorithm>
#include <memory>
#include <string>

#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNetEdit.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PortPin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Moves the members of one net to another and runs the checks that follow such edits. Merges,
// group moves and renames pass wires and ports through Refile, which takes an object out of the
// manager, renumbers it and files it again, while pins move by RemoveNode and AddNode. Change
// recording is paused during this, and one summary record is written once it is back on. When an
// undo group is open, the merges file clones and leave the originals to the undo record. The
// validation passes take the net ids first and look each net up again, since a step may remove
// nets.
constexpr int32_t kNameRead = 31;

EcoMgr* Eco() { return CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr; }

SelectTool* Selection() {
    return CurrentDesign != nullptr ? dynamic_cast<SelectTool*>(CurrentDesign->selectTool)
                                    : nullptr;
}

// Copies at most 30 characters (kNameRead - 1), so a 40-character name is cut to its first 30. A
// null name gives an empty string. The result is a copy, so it stays usable after the net itself
// is renamed, removed or deleted.
std::string NameOf(const SetObj& obj) {
    const char* name = obj.GetNameText();
    return name != nullptr ? std::string(name).substr(0, kNameRead - 1) : std::string();
}

// Change recording off for the re-filing, back to what it was at the end.
class RecordingPause {
public:
    // Remembers the state found here, not simply "on". Pauses can therefore nest: one made inside
    // another finds recording off, and its Restore leaves it off until the outer one ends.
    RecordingPause() : eco_(Eco()), was_(eco_ != nullptr && eco_->IsRecording()) {
        if (eco_ != nullptr) {
            eco_->SetRecording(false);
        }
    }
    ~RecordingPause() { Restore(); }
    // May be called before the scope ends, so that a summary can be recorded while the object
    // still lives. The destructor then writes the same state once more, which changes nothing.
    void Restore() {
        if (eco_ != nullptr) {
            eco_->SetRecording(was_);
        }
    }
    RecordingPause(const RecordingPause&) = delete;
    RecordingPause& operator=(const RecordingPause&) = delete;

private:
    EcoMgr* eco_;
    bool was_;
};

// The merge summary: while change recording is on, the observers learn which net went where.
void RecordNetMerge(const std::string& into, const std::string& from) {
    // Must run after the pause has been restored, since with recording off it returns without
    // telling anyone. That is also how a merge inside a paused rename stays silent.
    EcoMgr* eco = Eco();
    ObserverMgr* observers = CurrentDesign != nullptr ? CurrentDesign->GetObserverMgr() : nullptr;
    if (eco == nullptr || !eco->IsRecording() || observers == nullptr) {
        return;
    }
    observers->Notify(new (std::nothrow) NetMergeEvent(AString(into.c_str()), AString(from.c_str())));
}

void ResetPick() {
    if (SelectTool* tool = Selection(); tool != nullptr) {
        tool->ResetPickCycle();
    }
}

// Sets the net id in the way the kind of object needs: a port through SetNetAll, others by their
// index alone. Wires and buses refresh their label last, because the label has to be made from the
// new id.
void GiveNet(DrawObj* obj, int32_t id) {
    if (obj->GetKind() == ObjKind::kPort) {
        static_cast<SchPort*>(obj)->SetNetAll(id);
    } else {
        obj->SetNetIndex(id);
    }
    if (obj->GetKind() == ObjKind::kWire || obj->GetKind() == ObjKind::kBus) {
        static_cast<Wire*>(obj)->RefreshNetLabel();
    }
}

}  // namespace

// Takes the object out and files it, or a copy of it, under the new id. When the filing is
// refused the object goes back as it was and the copy is dropped: no object is lost from the
// design and none leaks. The filed object comes back in placed; null on failure.
static DrawObj* Refile(SchNetMgr& mgr, DrawObj* obj, int32_t id, bool copy, bool interactive,
                       bool port) {
    // Cloned before anything is touched, so a failed clone leaves the design as it was. With copy
    // set, obj itself is never renumbered and stays fit for putting back or for the undo record.
    DrawObj* put = copy ? obj->Clone() : obj;
    if (put == nullptr) {
        return nullptr;
    }
    // The selection state is noted here and handed on at the end: to the filed object on success,
    // or back to the original if the removal or the filing is refused.
    const bool wasSelected = DeselectMember(*obj);
    const int32_t oldId = obj->GetNetIndex();
    if (!mgr.RemoveObject(obj, false, 1, 0, false)) {
        if (copy) {
            delete put;
        }
        if (wasSelected) {
            SelectMember(*obj);
        }
        return nullptr;
    }
    EraseIfShown(*obj);
    AppPoint noted;
    bool hasSecond = false;
    if (port) {
        auto* p = static_cast<SchPort*>(put);
        // The free end of the second pin is read before the port is restyled and renumbered.
        // KeepPortConnection gets this earlier point afterwards, to hold the connection under the
        // new id.
        if (p->SecondPin() != nullptr) {
            noted = p->SecondPin()->FreeEnd();
            hasSecond = true;
        }
        p->SetNetAndStyle(id, -1);
    }
    GiveNet(put, id);
    if (port && hasSecond) {
        mgr.KeepPortConnection(noted, static_cast<SchPort*>(put), id);
    }
    // Past this point there are two ways back. A copy is simply deleted, as the original still has
    // its old id; an object moved without a copy must first get oldId again, or PutBack would file
    // it under the new net.
    if (!mgr.AddObject(put, interactive, false)) {
        if (copy) {
            delete put;
        } else {
            GiveNet(obj, oldId);
        }
        mgr.PutBack(obj);
        if (wasSelected) {
            SelectMember(*obj);
        }
        return nullptr;
    }
    DrawIfShown(*put);
    // The original now belongs to the undo record, as its clone has taken its place in the design.
    // Without a copy, obj and put are the same object and there is nothing to record.
    if (copy) {
        mgr.RecordUndoObject(SchNetMgr::kUndoRemoved, obj);
    }
    if (wasSelected) {
        SelectMember(*put);
    }
    return put;
}

// Empties fromId into intoId in three rounds: nodes, then the objects of the list, then ports. The
// emptied net stays in the table; RenameNet takes it out afterwards with RemoveEmptyNet. A refusal
// partway returns false and leaves the members moved so far in the target. Equal ids succeed with
// nothing done.
bool SchNetMgr::MergeNets(int32_t fromId, int32_t intoId) {
    if (fromId == intoId) {
        return true;
    }
    ResetPick();
    RecordingPause pause;
    NetPassScope scope;
    SchNet* from = GetSchNet(fromId);
    SchNet* into = GetSchNet(intoId);
    if (from == nullptr || into == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string fromName = NameOf(*from);
    const std::string intoName = NameOf(*into);
    // The first node is asked for again on each turn, so the loop ends only when the list is
    // empty. A refused removal has to return, or the same node would come up forever.
    while (DrawObj* node = from->FirstNode()) {
        if (!from->RemoveNode(node, 0, node->GetMark(schmark::kChanged) ? 0 : 1)) {
            ZASSERT_FAILED();
            return false;
        }
        // Between the two nets the node carries index 0, which stands for no net; net ids start at
        // 1.
        node->SetNetIndex(0);
        if (!into->AddNode(node)) {
            ZASSERT_FAILED();
            return false;
        }
    }
    // With an undo group open, the objects are replaced by clones and the originals recorded;
    // otherwise the objects themselves move.
    const bool copy = IsUndoGroupOpen();
    while (DrawObj* obj = from->FirstObject()) {
        if (Refile(*this, obj, intoId, copy, true, false) == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
    }
    // A copy of the port list, because each Refile takes a port out of the net whose list would
    // otherwise be walked.
    const std::vector<SchPort*> ports = from->Ports();
    for (SchPort* port : ports) {
        if (Refile(*this, port, intoId, copy, true, true) == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
    }
    // Recording must be back before the next call, which drops the summary while recording is off.
    pause.Restore();
    RecordNetMerge(intoName, fromName);
    return true;
}

// Does for bus nets what MergeNets does for nets, with one difference at the end: the emptied bus
// net is taken out of the manager and deleted here. Pointers to it are dead after a successful
// return, while its id simply no longer finds it.
bool SchNetMgr::MergeBusNets(int32_t fromId, int32_t intoId) {
    if (fromId == intoId) {
        return true;
    }
    ResetPick();
    RecordingPause pause;
    NetPassScope scope;
    BusNet* from = GetBusNetById(fromId);
    BusNet* into = GetBusNetById(intoId);
    if (from == nullptr || into == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Both names are copied now because the source bus net is deleted before the summary is
    // written.
    const std::string fromName = NameOf(*from);
    const std::string intoName = NameOf(*into);
    const bool copy = IsUndoGroupOpen();
    // Entries are tied to their bus net through SetBusNet and not through the net index, so
    // Refile, which sets the net index, does not fit them. The loop repeats its order by hand:
    // clone, remove, renumber, add, and undo the steps if the add is refused.
    while (ChicFoot* entry = from->FirstEntry()) {
        ChicFoot* put = copy ? static_cast<ChicFoot*>(entry->Clone()) : entry;
        if (put == nullptr || !RemoveObject(entry, false, 1, 0, false)) {
            ZASSERT_FAILED();
            if (copy) {
                delete put;
            }
            return false;
        }
        put->SetBusNet(intoId);
        if (!AddObject(put, true, false)) {
            ZASSERT_FAILED();
            if (copy) {
                delete put;
            }
            // Needed when the entry moved without a copy, as it then already carries intoId. For a
            // clone it rewrites the value the original still has.
            entry->SetBusNet(fromId);
            PutBack(entry);
            return false;
        }
        if (copy) {
            RecordUndoObject(kUndoRemoved, entry);
        }
    }
    while (Wire* segment = from->FirstSegment()) {
        if (Refile(*this, segment, intoId, copy, true, false) == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
    }
    BusNet* removed = RemoveBusNetById(fromId);
    if (removed != from) {
        ZASSERT_FAILED();
        return false;
    }
    // Nothing holds the emptied bus net any more.
    delete removed;
    pause.Restore();
    RecordNetMerge(intoName, fromName);
    return true;
}

// Moves the members of one connected group to target. The source net is taken from the first
// member, so the group's nodes are expected to share that net. Members already on the target are
// skipped. With recordSplit, the single moves go unrecorded and one split record is written at the
// end; without it, recording stays as it was throughout.
bool SchNetMgr::MoveGroupToNet(const std::vector<DrawObj*>& group, SchNet* target,
                               bool recordSplit) {
    if (group.empty() || group.front() == nullptr || target == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string targetName = NameOf(*target);
    EcoMgr* eco = Eco();
    const bool wasRecording = eco != nullptr && eco->IsRecording();
    if (recordSplit && eco != nullptr) {
        eco->SetRecording(false);
    }
    // Called on each way out after this point. Without recordSplit the state was not changed, and
    // this writes the same value back.
    auto restore = [&]() {
        if (eco != nullptr) {
            eco->SetRecording(wasRecording);
        }
    };
    SchNet* source = GetSchNet(group.front()->GetNetIndex());
    if (source == nullptr) {
        ZASSERT_FAILED();
        restore();
        return false;
    }
    const std::string sourceName = NameOf(*source);
    NetPassScope scope;
    std::vector<DrawObj*> ports;
    for (DrawObj* m : group) {
        const int32_t kind = m->GetKind();
        if (kind == ObjKind::kPort) {
            // Ports wait until the other members have moved, so that they are refiled when the
            // group's wires and pins are already on the target.
            ports.push_back(m);
            continue;
        }
        if (m->GetNetIndex() == target->GetIndex()) {
            continue;
        }
        if (kind == ObjKind::kPin || kind == ObjKind::kDrawObj) {
            if (!source->RemoveNode(m, 0, 1)) {
                restore();
                return false;
            }
            m->SetNetIndex(0);
            if (!target->AddNode(m)) {
                restore();
                return false;
            }
            if (eco != nullptr) {
                // Room for 31 characters and the closing zero. Both start zeroed, so a name that
                // is not filled in is recorded as an empty string.
                char component[kNameRead + 1] = {};
                char pin[kNameRead + 1] = {};
                target->GetNodeComponentName(m, component, sizeof component);
                target->GetNodePinName(m, pin, sizeof pin);
                eco->RecordNetNodeAdd(targetName.c_str(), component, pin, IsUndoGroupOpen());
            }
            continue;
        }
        // A clone is filed here whether or not an undo group is open, unlike in the merges.
        // Pointers in group to wires and ports therefore name the replaced originals afterwards,
        // not the objects now in the design.
        if (Refile(*this, m, target->GetIndex(), true, false, false) == nullptr) {
            restore();
            return false;
        }
    }
    for (DrawObj* p : ports) {
        if (p->GetNetIndex() != target->GetIndex() &&
            Refile(*this, p, target->GetIndex(), true, false, true) == nullptr) {
            restore();
            return false;
        }
    }
    restore();
    if (recordSplit && eco != nullptr) {
        if (sourceName.empty()) {
            ZASSERT_FAILED();
        }
        // Comes after restore, so that the split is recorded in the state the caller had set.
        eco->RecordNetSplit(sourceName.c_str(), {AString(targetName.c_str())}, IsUndoGroupOpen());
    }
    return true;
}

// Puts newNet in the place of oldNet under the same id and name. The order matters: the members
// come out first, then oldNet leaves the table, and only then can newNet take the id and receive
// the members. The old net goes to the undo record as removed, the new one as added.
void SchNetMgr::ReplaceNet(SchNet* oldNet, SchNet* newNet) {
    if (oldNet == nullptr || newNet == nullptr || oldNet->GetKind() != ObjKind::kNet ||
        newNet->GetKind() != ObjKind::kNet) {
        ZASSERT_FAILED();
        return;
    }
    RecordingPause pause;
    const int32_t id = oldNet->GetIndex();
    std::vector<DrawObj*> nodes;
    while (DrawObj* node = oldNet->FirstNode()) {
        if (!oldNet->RemoveNode(node, 0, 1)) {
            ZASSERT_FAILED();
            // A refused node would stay first in the list, so going on would loop forever.
            break;
        }
        node->SetNetIndex(0);
        nodes.push_back(node);
    }
    std::vector<DrawObj*> objects;
    while (DrawObj* obj = oldNet->FirstObject()) {
        if (!RemoveObject(obj, false, 1, 0, false)) {
            ZASSERT_FAILED();
            break;
        }
        objects.push_back(obj);
    }
    const std::vector<SchPort*> ports = oldNet->Ports();
    for (SchPort* port : ports) {
        if (!RemoveObject(port, false, 1, 0, false)) {
            ZASSERT_FAILED();
        }
    }
    oldNet->GetAttrs().CopyTo(newNet->GetAttrs());
    newNet->SetIndex(static_cast<int16_t>(id));
    newNet->SetName(oldNet->GetNameText());
    newNet->SetClassIndex(oldNet->GetClassIndex());
    oldNet->GetDirtySheets().CopyTo(newNet->GetDirtySheets());
    // The low three flag bits are cleared and then set as the old net had them; higher bits of
    // newNet stay. Old flags 0x0D, for example, give 0x0D & 0x07 = 0x05, and bit 0x08 is not
    // carried over.
    newNet->SetFlag(0x07, false);
    newNet->SetFlag(static_cast<uint8_t>(oldNet->GetFlags() & 0x07), true);
    // The id must be free before newNet is added, since both nets carry the same one.
    if (RemoveNet(id) != oldNet) {
        ZASSERT_FAILED();
    }
    RecordUndoNet(kUndoRemoved, oldNet);
    if (!Add(newNet)) {
        ZASSERT_FAILED();
        return;
    }
    RecordUndoNet(kUndoAdded, newNet);
    for (DrawObj* node : nodes) {
        if (!newNet->AddNode(node)) {
            ZASSERT_FAILED();
        }
    }
    for (DrawObj* obj : objects) {
        GiveNet(obj, id);
        if (!AddObject(obj, true, true)) {
            ZASSERT_FAILED();
        }
    }
    for (SchPort* port : ports) {
        port->SetNetAndStyle(id, -1);
        port->SetNetAll(id);
        if (!AddObject(port, true, true)) {
            ZASSERT_FAILED();
        }
    }
}

// Renaming is a merge: the old net's members go to the net called newName, which is made if there
// is none. If that net exists, the two become one and it keeps its own attributes and class. If it
// is new, it takes them from the old net. The caller's undo group is used if one is open;
// otherwise the call runs a batch of its own.
bool SchNetMgr::RenameNet(bool isBus, const char* oldName, const char* newName) {
    if (oldName == nullptr || newName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const bool ownBatch = !IsUndoGroupOpen();
    if (ownBatch) {
        BeginBatch();
    }
    // Ends the batch on each return below, but only if it was begun here. Being declared before
    // the recording pauses, it is destroyed after them, so recording is already restored when the
    // batch closes.
    struct BatchEnd {
        SchNetMgr& mgr;
        bool own;
        ~BatchEnd() {
            if (own) {
                mgr.EndBatch(false);
            }
        }
    } batchEnd{*this, ownBatch};
    // Names differing only in case count as equal: "clk" to "CLK" succeeds and leaves the name as
    // it was.
    if (StrCompareNoCase(oldName, newName) == 0) {
        return true;
    }
    if (isBus) {
        BusNet* old = FindBusNetByName(oldName);
        if (old == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        BusNet* target = FindBusNetByName(newName);
        if (target == nullptr) {
            const int16_t id = FindFreeBusNetId();
            // Id 0 means that no free id was found. A bus net that cannot be named or added was
            // not taken by the manager, so it is deleted here.
            auto* made = id != 0 ? new (std::nothrow) BusNet(id) : nullptr;
            if (made == nullptr || !made->SetName(newName) || !AddBusNet(made)) {
                delete made;
                return false;
            }
            target = made;
        }
        MergeBusNets(old->GetIndex(), target->GetIndex());
        return true;
    }
    auto* old = static_cast<SchNet*>(FindNet(oldName));
    if (old == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto* target = static_cast<SchNet*>(FindNet(newName));
    const bool fresh = target == nullptr;
    // A rename to a new name is recorded as the rename alone: the merge into the new net and
    // its validation are not.
    std::unique_ptr<RecordingPause> quiet;
    if (fresh) {
        quiet = std::make_unique<RecordingPause>();
        target = AddNamedNet(newName);
        if (target == nullptr) {
            return false;
        }
    }
    if (!MergeNets(old->GetIndex(), target->GetIndex())) {
        return false;
    }
    if (fresh && !old->GetAttrs().CopyTo(target->GetAttrs())) {
        ErrorBox(kButtonsOk, kAttributeCloneFailed);
        return false;
    }
    NetPassScope scope;
    target->ValidateIfDirty();
    if (fresh) {
        // A class index of 0 or less is not passed on, so the new net keeps the one it was created
        // with.
        if (old->GetClassIndex() > 0) {
            target->SetClassIndex(old->GetClassIndex());
        }
        // Copied while the net is still in place, because the next two calls may take it out of
        // the design.
        const std::string oldText = NameOf(*old);
        old->ValidateIfDirty();
        RemoveEmptyNet(old);
        // Ends the pause before the rename is recorded. The merge, validation and removal above it
        // have gone by unrecorded.
        quiet.reset();
        if (EcoMgr* eco = Eco(); eco != nullptr) {
            eco->RecordNetRename(oldText.c_str(), newName, true);
        }
    } else {
        // The merge has already been recorded by MergeNets, so only the tidying of the emptied net
        // is kept quiet here.
        RecordingPause pause;
        old->ValidateIfDirty();
        RemoveEmptyNet(old);
    }
    return true;
}

bool SchNetMgr::RemoveEmptyNet(SchNet* net) {
    // The last test makes sure the table still holds this very net under its index. If validation
    // has already taken it out, or another net has the id, nothing is removed and the result is
    // false.
    if (net == nullptr || !net->IsEmpty() || GetNet(net->GetIndex()) != net) {
        return false;
    }
    if (RemoveNet(net->GetIndex()) != net) {
        ZASSERT_FAILED();
        return false;
    }
    return RecordUndoNet(kUndoRemoved, net);
}

// Brings both nets to a port under netIdA, which is what links them. With ids 5 and 9, a net
// without ports gets one at its given pin under 5, and if net 9 already has ports, the group at
// objectB is renumbered to 5. A net without ports needs a pin as its object; objectA is ignored
// when net A has ports.
bool SchNetMgr::LinkNetsByPorts(int32_t netIdA, DrawObj* objectA, int32_t netIdB,
                                DrawObj* objectB) {
    SchNet* a = GetSchNet(netIdA);
    SchNet* b = GetSchNet(netIdB);
    if (a == nullptr || b == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (a->Ports().empty() && (objectA == nullptr || objectA->GetKind() != ObjKind::kPin ||
                               !a->AddPortAtPin(static_cast<Pin*>(objectA), netIdA))) {
        ZASSERT_FAILED();
        return false;
    }
    const bool ok = !b->Ports().empty()
                        ? b->RenumberGroupPorts(objectB, netIdA)
                        : objectB != nullptr && objectB->GetKind() == ObjKind::kPin &&
                              b->AddPortAtPin(static_cast<Pin*>(objectB), netIdA);
    if (!ok) {
        ZASSERT_FAILED();
    }
    return ok;
}

// --- batches ---

static void ClearMarks(SchNetMgr& mgr) {
    // Starts at 1, as slot 0 holds no net; empty slots between are skipped.
    for (int32_t i = 1; i < mgr.GetCount(); ++i) {
        if (SchNet* net = mgr.GetSchNet(i); net != nullptr) {
            net->ClearChangeMarks();
        }
    }
    for (BusNet* bus = mgr.FirstBusNet(); bus != nullptr; bus = mgr.NextBusNet()) {
        bus->ClearSegmentMarks();
    }
}

// The marks are cleared here as well as in EndBatch, so a batch begins without marks left from
// earlier edits.
bool SchNetMgr::BeginBatch() {
    ClearMarks(*this);
    return NetMgr::BeginBatch();
}

bool SchNetMgr::EndBatch(bool postChanges) {
    ClearMarks(*this);
    // The base class gets false whatever the caller asked for. Posting is done below instead, once
    // the batch is closed, by flushing the observers.
    const bool ok = NetMgr::EndBatch(false);
    if (postChanges && CurrentDesign != nullptr && CurrentDesign->GetObserverMgr() != nullptr) {
        CurrentDesign->GetObserverMgr()->Flush();
    }
    return ok;
}

bool SchNetMgr::TakeOutForUndo(DrawObj* obj) { return ExtractObject(obj, 0, 1, 0); }

bool SchNetMgr::PutBackForUndo(DrawObj* obj) { return InsertObject(obj); }

// --- validation passes ---

namespace {

// The nets by id, taken before a pass: a net may leave the table while the pass runs.
std::vector<int32_t> NetIds(SchNetMgr& mgr) {
    std::vector<int32_t> ids;
    for (int32_t i = 1; i < mgr.GetCount(); ++i) {
        if (mgr.GetSchNet(i) != nullptr) {
            ids.push_back(i);
        }
    }
    return ids;
}

// Collected up front because FirstBusNet and NextBusNet keep their place in the manager, and a
// step that removes a bus net could upset the walk.
std::vector<int32_t> BusNetIds(SchNetMgr& mgr) {
    std::vector<int32_t> ids;
    for (BusNet* bus = mgr.FirstBusNet(); bus != nullptr; bus = mgr.NextBusNet()) {
        ids.push_back(bus->GetIndex());
    }
    return ids;
}

// Reads the member lists of the nets, many lists side by side: a list read alone waits on
// memory for each member in turn, lists read together wait once for many members. Nothing is
// changed; the nets' passes then find their members, ports and dirty sheets at hand.
void ReadMemberListsAhead(SchNetMgr& mgr, const int32_t* ids, size_t count) {
    // Sixteen lists are walked in turn, one member each per round. When a list ends, its lane
    // takes the next net, so with 32 filled nets the last 16 start as earlier ones finish.
    constexpr size_t kLanes = 16;
    const DrawObj* lanes[kLanes] = {};
    std::vector<const SchNet*> nets;
    nets.reserve(count);
    size_t nextNet = 0;
    const auto refill = [&](const DrawObj*& lane) {
        lane = nullptr;
        // A net with an empty list does not occupy a lane, but it is still noted in nets, so its
        // ports are read ahead too.
        while (lane == nullptr && nextNet < count) {
            if (const SchNet* net = mgr.GetSchNet(ids[nextNet++]); net != nullptr) {
                __builtin_prefetch(net->GetDirtySheets().GetWords());
                __builtin_prefetch(&net->Ports());
                nets.push_back(net);
                lane = net->GetHead();
            }
        }
    };
    for (const DrawObj*& lane : lanes) {
        refill(lane);
    }
    // Ends after a round in which all lanes were empty. A lane refilled during a round is walked
    // from the next round on.
    for (bool busy = true; busy;) {
        busy = false;
        for (const DrawObj*& lane : lanes) {
            if (lane != nullptr) {
                busy = true;
                // The member's first line (its kind and sheet) beside the one of its link.
                __builtin_prefetch(lane);
                lane = lane->GetNextInNet();
                if (lane == nullptr) {
                    refill(lane);
                }
            }
        }
    }
    for (const SchNet* net : nets) {
        for (const SchPort* port : net->Ports()) {
            __builtin_prefetch(port);
        }
    }
}

// The step on every net, in id order. The nets go in small batches whose member lists are
// read ahead together, few enough for the members to stay at hand until their net's turn.
template <class Step>
void EachNet(SchNetMgr& mgr, Step step) {
    constexpr size_t kBatch = 32;
    const std::vector<int32_t> ids = NetIds(mgr);
    for (size_t first = 0; first < ids.size(); first += kBatch) {
        // The last batch may be short: 70 nets give batches of 32, 32 and 6.
        const size_t count = std::min(kBatch, ids.size() - first);
        ReadMemberListsAhead(mgr, ids.data() + first, count);
        for (size_t i = first; i < first + count; ++i) {
            // The net is looked up again because an earlier step may have removed it. Nets that
            // get an id during the pass which was not in the list are not visited. A step that
            // returns false raises the assertion, and the pass goes on with the next net.
            if (SchNet* net = mgr.GetSchNet(ids[i]); net != nullptr && !step(*net)) {
                ZASSERT_FAILED();
            }
        }
    }
}

template <class Step>
void EachBusNet(SchNetMgr& mgr, Step step) {
    for (int32_t id : BusNetIds(mgr)) {
        if (BusNet* bus = mgr.GetBusNetById(id); bus != nullptr && !step(*bus)) {
            ZASSERT_FAILED();
        }
    }
}

}  // namespace

void SchNetMgr::RemoveUnplacedComponents() {
    // Gathered first and removed afterwards, so that the removal does not disturb the walk through
    // the components.
    std::vector<CmpInst*> unplaced;
    for (CmpInst* c = FirstComponent(nullptr); c != nullptr; c = NextComponent(nullptr)) {
        if (!c->HasUsedPart()) {
            unplaced.push_back(c);
        }
    }
    for (CmpInst* c : unplaced) {
        // After a successful removal the component is kept in keptComponents_, but only if the
        // table no longer finds it under its id. The index is read after the removal, so
        // RemoveComponent must leave the object alive.
        if (RemoveComponent(c) && FindComponentById(c->GetIndex()) != c) {
            keptComponents_.emplace_back(c);
        }
    }
}

// Shows at most one message for a whole pass, however many nets met a conflict. The flag is
// cleared even without a message, so a conflict seen in a silent pass does not turn up in a later
// one.
void SchNetMgr::ReportConflict(bool message) {
    if (message && conflictSeen) {
        ErrorBox(kButtonsOk, kNetConflict);
    }
    conflictSeen = false;
}

// Unplaced components go first, then bus nets, then nets. The result is true even if a step
// failed, as EachNet and EachBusNet only assert. The conflict message is held back here, as in
// ValidateDirty.
bool SchNetMgr::ValidateAfterDelete() {
    NetPassScope scope;
    RemoveUnplacedComponents();
    EachBusNet(*this, [](BusNet& b) { return b.ValidateOrRemove(); });
    EachNet(*this, [](SchNet& n) { return n.ValidateAfterDelete(false); });
    UpdateSheetConnectors();
    ReportConflict(false);
    return true;
}

bool SchNetMgr::ValidateAll() {
    NetPassScope scope;
    EachNet(*this, [](SchNet& n) { return n.ValidateAll(); });
    EachBusNet(*this, [](BusNet& b) { return b.ValidateAll(); });
    UpdateSheetConnectors();
    ReportConflict(true);
    return true;
}

bool SchNetMgr::ValidateAndSplit() {
    NetPassScope scope;
    EachNet(*this, [](SchNet& n) { return n.ValidateAndSplit(); });
    EachBusNet(*this, [](BusNet& b) { return b.Validate(); });
    UpdateSheetConnectors();
    ReportConflict(true);
    return true;
}

bool SchNetMgr::ValidateFull() {
    NetPassScope scope;
    EachNet(*this, [](SchNet& n) { return n.Validate(1); });
    EachBusNet(*this, [](BusNet& b) { return b.Validate(); });
    UpdateSheetConnectors();
    ReportConflict(true);
    return true;
}

bool SchNetMgr::ValidateDirty() {
    NetPassScope scope;
    // Runs before the unplaced components are removed, the reverse of the order after a delete.
    // Bus nets are not visited in this pass.
    EachNet(*this, [](SchNet& n) { return n.ValidateIfDirty(); });
    RemoveUnplacedComponents();
    UpdateSheetConnectors();
    ReportConflict(false);
    return true;
}

bool SchNetMgr::RemoveEmpty() {
    NetPassScope scope;
    RemoveUnplacedComponents();
    EachNet(*this, [](SchNet& n) { return n.RemoveIfEmpty(); });
    EachBusNet(*this, [](BusNet& b) { return b.RemoveIfEmpty(); });
    // Cleared directly, without a message. This pass does not refresh the sheet connectors either.
    conflictSeen = false;
    return true;
}

bool SchNetMgr::RevalidateSharedPins() {
    NetPassScope scope;
    EachNet(*this, [](SchNet& n) { return n.RevalidateSharedPins(); });
    UpdateSheetConnectors();
    return true;
}

bool SchNetMgr::UpdateSheetConnectors() {
    // Cross-references are laid out for the drawing port; without one there is nothing shown
    // to refresh.
    if (CurrentPort == nullptr || CurrentDesign == nullptr) {
        return true;
    }
    ResetPick();
    bool ok = true;
    for (int32_t id : NetIds(*this)) {
        SchNet* net = GetSchNet(id);
        std::vector<Symbol*> connectors;
        if (net != nullptr && net->CollectSheetConnectors(connectors) && !connectors.empty()) {
            // The call stands left of the && so that it still runs for the remaining nets after
            // one has failed.
            ok = net->UpdateCrossReferences() && ok;
        }
    }
    return ok;
}

// --- rebuilds after a read ---

bool SchNetMgr::ResolvePlaceholderNodesAll(CancelDlg*, bool setIds, bool markEnds) {
    bool ok = true;
    EachNet(*this, [&](SchNet& n) {
        // The result is gathered in ok while the step itself reports success, so a failing net
        // does not assert and the others are still resolved. The three passes below work the same
        // way.
        ok = n.ResolvePlaceholderNodes(setIds, markEnds) && ok;
        return true;
    });
    return ok;
}

bool SchNetMgr::ApplyHiddenPinNetsAll() {
    bool ok = true;
    EachNet(*this, [&](SchNet& n) {
        ok = n.ApplyHiddenPinNets() && ok;
        return true;
    });
    return ok;
}

bool SchNetMgr::JoinCommonPinInstancesAll() {
    bool ok = true;
    EachNet(*this, [&](SchNet& n) {
        ok = n.JoinCommonPinInstances(true) && ok;
        return true;
    });
    return ok;
}

bool SchNetMgr::JoinTiedPinInstancesAll() {
    bool ok = true;
    EachNet(*this, [&](SchNet& n) {
        ok = n.JoinTiedPinInstances(true) && ok;
        return true;
    });
    return ok;
}

bool SchNetMgr::RebuildHierarchyNets() {
    // The hierarchy tree links its nets through LinkNetsByPorts; nothing is kept here.
    return true;
}

void SchNetMgr::RefreshPortsOfTextStyle(int32_t styleIndex) {
    for (int32_t id : NetIds(*this)) {
        SchNet* net = GetSchNet(id);
        const std::vector<SchPort*> ports = net->Ports();
        // Copied so that restyling a port cannot disturb the loop.
        for (SchPort* port : ports) {
            if (port->GetTextStyleIndex() != styleIndex) {
                continue;
            }
            // Erased while it still has its old look, then restyled under its own net index and
            // drawn again.
            EraseIfShown(*port);
            port->SetNetAndStyle(port->GetNetIndex(), styleIndex);
            DrawIfShown(*port);
        }
    }
}
