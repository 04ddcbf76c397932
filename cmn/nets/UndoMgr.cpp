// Undo groups and the object, node and net records.
#include "cmn/nets/UndoMgr.h"

#include <algorithm>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/nets/RouteEditHooks.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"

namespace {

// Opens an update on the current design, or does nothing when there is none. The pairs nest: a
// cancelled EndGroup runs Undo, with its own pair, inside the one BeginGroup opened.
void BeginDesignUpdate() {
    if (CurrentDesign != nullptr) {
        CurrentDesign->BeginUpdate();
    }
}

void EndDesignUpdate() {
    if (CurrentDesign != nullptr) {
        CurrentDesign->EndUpdate();
    }
}

// Ownership follows the state of the change: while the addition stands the record only points at
// the object, and once it is undone the record holds it, so ForgetUndone frees it and ForgetDone
// does nothing.
class AddObjectRecord : public UndoMgr::UndoEvent {
public:
    explicit AddObjectRecord(DrawObj* obj) : obj_(obj) {}
    void Undo(UndoMgr& mgr) override { ZASSERT(mgr.GetOwner()->TakeOutForUndo(obj_)); }
    void Redo(UndoMgr& mgr) override { ZASSERT(mgr.GetOwner()->PutBackForUndo(obj_)); }
    void ForgetUndone() override { delete obj_; }
    DrawObj* AddedObject() const override { return obj_; }
    void SetBatchStamp(int32_t key) override { obj_->addedInBatch = key; }

private:
    DrawObj* obj_;
};

// The mirror of AddObjectRecord: the record holds the object while the deletion stands, so
// ForgetDone frees it. Once undone, the object is back on the design and must survive the record.
class DeleteObjectRecord : public UndoMgr::UndoEvent {
public:
    explicit DeleteObjectRecord(DrawObj* obj) : obj_(obj) {}
    void Undo(UndoMgr& mgr) override { ZASSERT(mgr.GetOwner()->PutBackForUndo(obj_)); }
    void Redo(UndoMgr& mgr) override { ZASSERT(mgr.GetOwner()->TakeOutForUndo(obj_)); }
    void ForgetDone() override { delete obj_; }
    // The object lives on with its deletion dropped from history. A stamp left here would make
    // CollectAddedSince take it for removed and skip it.
    void ForgetUndone() override { obj_->removedInBatch = 0; }
    DrawObj* DeletedObject() const override { return obj_; }
    void SetBatchStamp(int32_t key) override { obj_->removedInBatch = key; }

private:
    DrawObj* obj_;
};

// A node joins (add) or leaves its net again.
void ApplyNode(UndoMgr& mgr, DrawObj* obj, int32_t netIndex, bool add) {
    Net* net = mgr.GetOwner()->GetNet(netIndex);
    if (net == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Sampled once so that Erase and Draw stay paired. The object is erased before its net changes
    // and drawn after, since its looks may depend on the net.
    const bool drawing = CurrentPort != nullptr && CurrentPort->IsDrawing();
    if (drawing) {
        obj->Erase();
    }
    if (add) {
        // A via on net 0 is given the index before it joins; a via that already has an index, and
        // objects of other kinds, keep what they have.
        if (obj->GetKind() == ObjKind::kVia && obj->GetNetIndex() == 0) {
            obj->SetNetIndex(netIndex);
        }
        net->AddNode(obj);
    } else {
        net->RemoveNode(obj, 0, 1);
    }
    if (drawing) {
        obj->Draw(0, 0);
    }
}

// Holds no ownership, so neither Forget method is overridden. One flag serves both directions: for
// a recorded removal (added_ false), Undo passes !added_, which is true, and the node joins the
// net again.
class NodeRecord : public UndoMgr::UndoEvent {
public:
    NodeRecord(DrawObj* obj, int32_t netIndex, bool added)
        : obj_(obj), netIndex_(netIndex), added_(added) {}
    void Undo(UndoMgr& mgr) override { ApplyNode(mgr, obj_, netIndex_, !added_); }
    void Redo(UndoMgr& mgr) override { ApplyNode(mgr, obj_, netIndex_, added_); }
    DrawObj* AddedObject() const override { return added_ ? obj_ : nullptr; }
    DrawObj* DeletedObject() const override { return added_ ? nullptr : obj_; }

private:
    DrawObj* obj_;
    int32_t netIndex_;
    bool added_;
};

void ApplyNet(UndoMgr& mgr, Net* net, bool add) {
    NetMgr* owner = mgr.GetOwner();
    if (add) {
        ZASSERT(owner->Add(net));
    } else {
        // Taken out by index, then compared with the recorded pointer, to catch another net having
        // come to sit in that slot.
        ZASSERT(owner->RemoveNet(net->GetIndex()) == net);
    }
}

// Owns the net whenever the set does not: a removed net while the removal stands, an added net
// while the addition is undone. Each Forget method therefore deletes in just one of the two cases.
class NetRecord : public UndoMgr::UndoEvent {
public:
    NetRecord(Net* net, bool added) : net_(net), added_(added) {}
    void Undo(UndoMgr& mgr) override { ApplyNet(mgr, net_, !added_); }
    void Redo(UndoMgr& mgr) override { ApplyNet(mgr, net_, added_); }
    void ForgetDone() override {
        if (!added_) {
            delete net_;
        }
    }
    void ForgetUndone() override {
        if (added_) {
            delete net_;
        }
    }

private:
    Net* net_;
    bool added_;
};

RouteEditHooks* gRouteEditHooks = nullptr;

// The routing records act only through the route edit primitives; a record made without them
// has nothing to call.
RouteEditHooks* RouteEdits() {
    // Callers still test the result for null, so an undo without hooks leaves the line or the
    // objects as they are.
    ZASSERT(gRouteEditHooks != nullptr);
    return gRouteEditHooks;
}

void DeleteAll(const std::vector<DrawObj*>& objects) {
    for (DrawObj* obj : objects) {
        delete obj;
    }
}

// b was added connected to a; b belongs to the record while the addition is undone.
class ObjectConnectedRecord : public UndoMgr::UndoEvent {
public:
    ObjectConnectedRecord(DrawObj* obj, DrawObj* connected) : obj_(obj), connected_(connected) {}
    void Undo(UndoMgr&) override {
        if (RouteEditHooks* hooks = RouteEdits()) {
            hooks->Disconnect(obj_, connected_);
        }
    }
    void Redo(UndoMgr&) override {
        if (RouteEditHooks* hooks = RouteEdits()) {
            hooks->Connect(obj_, connected_);
        }
    }
    void ForgetUndone() override { delete connected_; }

private:
    DrawObj* obj_;
    DrawObj* connected_;
};

// A run replaced in the batch of the number: the replaced objects belong to the record while
// the replacement stands, the replacements while it is undone.
class ReplaceRecord : public UndoMgr::UndoEvent {
public:
    ReplaceRecord(const std::vector<DrawObj*>& replaced, const std::vector<DrawObj*>& replacements,
                  const std::vector<DrawObj*>& startNeighbours,
                  const std::vector<DrawObj*>& endNeighbours, int32_t batchNumber)
        : replaced_(replaced),
          replacements_(replacements),
          startNeighbours_(startNeighbours),
          endNeighbours_(endNeighbours),
          batchNumber_(batchNumber) {}
    // The replacements go with the batch number as their removal stamp, the replaced come
    // back between the same neighbours.
    void Undo(UndoMgr&) override {
        if (RouteEditHooks* hooks = RouteEdits()) {
            hooks->ApplyReplace(replacements_, replaced_, startNeighbours_, endNeighbours_,
                                batchNumber_, true);
        }
    }
    void Redo(UndoMgr&) override {
        if (RouteEditHooks* hooks = RouteEdits()) {
            hooks->ApplyReplace(replaced_, replacements_, startNeighbours_, endNeighbours_,
                                batchNumber_, true);
        }
    }
    void ForgetDone() override { DeleteAll(replaced_); }
    void ForgetUndone() override { DeleteAll(replacements_); }

private:
    // The lists are copied, so the caller may reuse its own. The neighbours are only borrowed:
    // neither Forget method deletes them.
    std::vector<DrawObj*> replaced_;
    std::vector<DrawObj*> replacements_;
    std::vector<DrawObj*> startNeighbours_;
    std::vector<DrawObj*> endNeighbours_;
    int32_t batchNumber_;
};

// Undo and redo are the same swap of the kept point with the line's start.
class MoveLineEndRecord : public UndoMgr::UndoEvent {
public:
    explicit MoveLineEndRecord(Line* line) : line_(line), point_(line->StartPoint()) {}
    void Undo(UndoMgr&) override { Swap(); }
    void Redo(UndoMgr&) override { Swap(); }

private:
    void Swap() {
        RouteEditHooks* hooks = RouteEdits();
        if (hooks == nullptr) {
            return;
        }
        // Copied before MoveStart changes it. With a start recorded at A and then moved to B, Undo
        // moves the line to A and keeps B; Redo moves it to B and keeps A.
        const AppPoint was = line_->StartPoint();
        hooks->MoveStart(line_, point_);
        point_ = was;
    }

    Line* line_;
    AppPoint point_;
};

// Forgets in recording order, for a group whose changes stay in force. An object added and later
// deleted in the group is freed once, by its delete record.
void ForgetGroupDone(UndoMgr::UndoGroup& group) {
    for (auto& record : group.records) {
        record->ForgetDone();
    }
    group.records.clear();
}

void ForgetGroupUndone(UndoMgr::UndoGroup& group) {
    // Newest first, because an object added and then deleted in the same group has two records:
    // the delete record still writes removedInBatch, so it must run before the add record frees
    // the object.
    for (auto it = group.records.rbegin(); it != group.records.rend(); ++it) {
        (*it)->ForgetUndone();
    }
    group.records.clear();
}

}  // namespace

// The records look the hooks up when they are undone or redone, not when they are made, so the
// hooks must stay installed as long as such records can still act.
RouteEditHooks* SetRouteEditHooks(RouteEditHooks* hooks) {
    RouteEditHooks* previous = gRouteEditHooks;
    gRouteEditHooks = hooks;
    return previous;
}

RouteEditHooks* GetRouteEditHooks() {
    return gRouteEditHooks;
}

UndoMgr::UndoMgr(NetMgr* owner) : owner_(owner) {}

// Closes an open group without undoing it, as Clear expects none, then frees the objects and nets
// that only the history still holds. Neither step goes through owner_.
UndoMgr::~UndoMgr() {
    EndGroup(false);
    Clear();
}

// Drops the redo side, makes room under the limit and opens a new group at the end. The design
// update begun here lasts until EndGroup.
bool UndoMgr::BeginGroup() {
    ZASSERT(!groupOpen_);
    DiscardRedoGroups();
    // A held route keeps every group from its mark on, past the limit.
    while (static_cast<int32_t>(groups_.size()) >= groupLimit_ &&
           !(holding_ && groups_.front()->batchKey >= heldFrom_)) {
        ForgetGroupDone(*groups_.front());
        groups_.erase(groups_.begin());
        // Every index shifts down with the front group gone. With a limit of 10 and 10 groups,
        // current_ goes from 9 to 8, then back to 9 for the new group.
        --current_;
    }
    ++current_;
    auto group = std::make_unique<UndoGroup>();
    // Read once, so the owner's generation must already be that of the new batch. FindGroupFrom
    // relies on these keys never falling from one group to the next.
    group->batchKey = owner_ != nullptr ? owner_->GetBatchGeneration() : 0;
    groups_.push_back(std::move(group));
    ZASSERT(static_cast<int32_t>(groups_.size()) == current_ + 1);
    groupOpen_ = true;
    BeginDesignUpdate();
    return true;
}

bool UndoMgr::EndGroup(bool cancel) {
    if (!groupOpen_) {
        return true;
    }
    // Cleared before anything else, since Undo refuses to run while a group is open.
    groupOpen_ = false;
    const bool inRange = current_ >= 0 && current_ < static_cast<int32_t>(groups_.size());
    ZASSERT(inRange);
    if (inRange) {
        UndoGroup& group = *groups_[static_cast<size_t>(current_)];
        // An empty group is dropped, cancelled or not, so that no undo step does nothing. A later
        // FindGroup with its key then finds no match.
        if (group.records.empty()) {
            groups_.erase(groups_.begin() + current_);
            --current_;
        } else if (cancel) {
            if (CurrentDesign != nullptr && CurrentDesign->GetObserverMgr() != nullptr) {
                CurrentDesign->GetObserverMgr()->Discard();
            }
            Undo();
            // Undo has left the group on the redo side; discarding it frees the objects it had
            // added and keeps the cancelled work from being redone.
            DiscardRedoGroups();
        }
    }
    EndDesignUpdate();
    return true;
}

bool UndoMgr::CanRecord() const {
    ZASSERT(groupOpen_);
    ZASSERT(current_ >= 0);
    return groupOpen_ && current_ >= 0 && current_ < static_cast<int32_t>(groups_.size());
}

// Takes the event over in every case. A refused one is destroyed, but the records here free their
// objects only in the Forget methods, so the object itself is untouched.
bool UndoMgr::RecordEvent(std::unique_ptr<UndoEvent> event) {
    if (event == nullptr || !CanRecord()) {
        return false;
    }
    groups_[static_cast<size_t>(current_)]->records.push_back(std::move(event));
    return true;
}

bool UndoMgr::RecordObjectConnectedToObj(DrawObj* obj, DrawObj* connected) {
    ZASSERT(obj != nullptr && connected != nullptr);
    if (obj == nullptr || connected == nullptr) {
        return false;
    }
    return RecordEvent(std::make_unique<ObjectConnectedRecord>(obj, connected));
}

bool UndoMgr::RecordReplaceConnectedNetObjects(const std::vector<DrawObj*>& replaced,
                                               const std::vector<DrawObj*>& replacements,
                                               const std::vector<DrawObj*>& startNeighbours,
                                               const std::vector<DrawObj*>& endNeighbours,
                                               int32_t batchNumber) {
    ZASSERT(!replaced.empty());
    if (replaced.empty()) {
        return false;
    }
    return RecordEvent(std::make_unique<ReplaceRecord>(replaced, replacements, startNeighbours,
                                                       endNeighbours, batchNumber));
}

bool UndoMgr::RecordMoveLineOneEndPoint(Line* line) {
    ZASSERT(line != nullptr);
    if (line == nullptr) {
        return false;
    }
    return RecordEvent(std::make_unique<MoveLineEndRecord>(line));
}

bool UndoMgr::RecordObject(int32_t op, DrawObj* obj) {
    ZASSERT(obj != nullptr);
    if (obj == nullptr || (op != 0 && op != 1)) {
        ZASSERT(op == 0 || op == 1);
        return false;
    }
    if (op == 0) {
        if (!keepingAdditions_) {
            // Nothing is stored, yet the answer is the same as if it had been. A group with only
            // such additions stays empty and is dropped by EndGroup.
            return CanRecord();
        }
        return RecordEvent(std::make_unique<AddObjectRecord>(obj));
    }
    return RecordEvent(std::make_unique<DeleteObjectRecord>(obj));
}

bool UndoMgr::RecordNode(int32_t op, DrawObj* obj, int32_t netIndex) {
    ZASSERT(obj != nullptr);
    ZASSERT(netIndex >= 1 && netIndex <= 0xFFFF);
    if (obj == nullptr || (op != 0 && op != 1)) {
        ZASSERT(op == 0 || op == 1);
        return false;
    }
    if (!keepingAdditions_) {
        return CanRecord();
    }
    return RecordEvent(std::make_unique<NodeRecord>(obj, netIndex & 0xFFFF, op == 0));
}

bool UndoMgr::RecordNet(int32_t op, Net* net) {
    ZASSERT(net != nullptr);
    if (net == nullptr || (op != 0 && op != 1)) {
        ZASSERT(op == 0 || op == 1);
        return false;
    }
    return RecordEvent(std::make_unique<NetRecord>(net, op == 0));
}

bool UndoMgr::CanRedo() const {
    // current_ is the last group in force and everything behind it is undone. With 3 groups and
    // current_ 1, group 2 can be redone; with current_ -1 all three can.
    return !groups_.empty() && static_cast<int32_t>(groups_.size()) != current_ + 1;
}

void UndoMgr::BeginUndoing() {
    // Set before the owner is called and cleared only after its closing call, so IsUndoing is true
    // during both callbacks.
    undoing_ = true;
    if (owner_ != nullptr) {
        owner_->OnUndoRedoStarting();
    }
}

void UndoMgr::EndUndoing() {
    if (owner_ != nullptr) {
        owner_->OnUndoRedoDone();
    }
    undoing_ = false;
}

void UndoMgr::UndoCurrentGroup() {
    UndoGroup& group = *groups_[static_cast<size_t>(current_)];
    // Newest record first, so that each one meets the state it was recorded in. The group stays in
    // groups_ and passes to the redo side by the step of current_; callers check beforehand that
    // there is one.
    for (auto it = group.records.rbegin(); it != group.records.rend(); ++it) {
        (*it)->Undo(*this);
    }
    --current_;
}

void UndoMgr::Undo() {
    if (groupOpen_ || !CanUndo()) {
        plat::Beep();
        return;
    }
    BeginDesignUpdate();
    BeginUndoing();
    UndoCurrentGroup();
    EndUndoing();
    EndDesignUpdate();
}

// Wants the exact key, newest first, among groups in force. With keys 3, 5 and 8, key 4 gives -1
// here, whereas FindGroupFrom gives index 1.
int32_t UndoMgr::FindGroup(int32_t key) const {
    for (int32_t i = current_; i >= 0; --i) {
        if (i < static_cast<int32_t>(groups_.size()) && groups_[static_cast<size_t>(i)]->batchKey == key) {
            return i;
        }
    }
    return -1;
}

int32_t UndoMgr::FindGroupFrom(int32_t key) const {
    // Batch keys grow with the groups: the first at or after the key starts the run.
    const int32_t last = std::min(current_, static_cast<int32_t>(groups_.size()) - 1);
    for (int32_t i = 0; i <= last; ++i) {
        if (groups_[static_cast<size_t>(i)]->batchKey >= key) {
            return i;
        }
    }
    return -1;
}

// Only a front group numbered at or after the key stops BeginGroup from forgetting; older groups
// still go once the limit is reached.
void UndoMgr::HoldGroupsFrom(int32_t key) {
    holding_ = true;
    heldFrom_ = key;
}

// Nothing is trimmed here; the next BeginGroup does it. With 14 groups and a limit of 10 it
// forgets 5, then adds its own as the tenth.
void UndoMgr::ReleaseHeldGroups() {
    holding_ = false;
    heldFrom_ = 0;
}

// Undoes the whole run inside one pair of owner callbacks. With keys 3, 5 and 8 in force, key 5
// undoes group 2, then group 1, and leaves current_ at 0. Returns false, without a beep, when a
// group is open or none matches.
bool UndoMgr::UndoTo(int32_t key) {
    BeginDesignUpdate();
    const int32_t i = groupOpen_ || !CanUndo() ? -1 : FindGroupFrom(key);
    if (i >= 0) {
        BeginUndoing();
        while (current_ >= i) {
            UndoCurrentGroup();
        }
        EndUndoing();
    }
    EndDesignUpdate();
    return i >= 0;
}

void UndoMgr::MergeGroupsFrom(int32_t key) {
    const int32_t i = FindGroupFrom(key);
    if (i < 0) {
        return;
    }
    // Has to come before the loop below, which runs to the end of groups_ and would otherwise mix
    // undone records with those in force.
    DiscardRedoGroups();
    UndoGroup& target = *groups_[static_cast<size_t>(i)];
    for (size_t g = static_cast<size_t>(i) + 1; g < groups_.size(); ++g) {
        for (auto& record : groups_[g]->records) {
            // Appended in recording order, so undoing the merged group backwards still reverses
            // the changes in the right sequence.
            target.records.push_back(std::move(record));
        }
    }
    for (auto& record : target.records) {
        // Objects added or deleted in the later groups now carry the one key, as if done in a
        // single batch. Record kinds that do not override SetBatchStamp are unaffected.
        record->SetBatchStamp(key);
    }
    groups_.resize(static_cast<size_t>(i) + 1);
    current_ = i;
}

// Appends to out the added objects that carry no removal stamp. An object with both an add record
// and a node record in the span is appended twice; records without an AddedObject are passed over.
void UndoMgr::CollectAddedSince(int32_t key, std::vector<DrawObj*>& out) const {
    const int32_t i = FindGroup(key);
    if (i < 0 || i > current_) {
        return;
    }
    for (int32_t g = i; g <= current_; ++g) {
        for (const auto& record : groups_[static_cast<size_t>(g)]->records) {
            DrawObj* obj = record->AddedObject();
            if (obj != nullptr && obj->removedInBatch == 0) {
                out.push_back(obj);
            }
        }
    }
}

void UndoMgr::CollectDeletedSince(int32_t key, std::vector<DrawObj*>& out) const {
    const int32_t i = FindGroup(key);
    if (i < 0 || i > current_) {
        return;
    }
    for (int32_t g = i; g <= current_; ++g) {
        for (const auto& record : groups_[static_cast<size_t>(g)]->records) {
            DrawObj* obj = record->DeletedObject();
            if (obj != nullptr &&
                static_cast<uint32_t>(obj->addedInBatch) < static_cast<uint32_t>(key)) {
                out.push_back(obj);
            }
        }
    }
}

// Pops from the newest group back, for the same reason that ForgetGroupUndone runs backwards: a
// later group may hold the delete record of an object that an earlier one added and will free.
void UndoMgr::DiscardRedoGroups() {
    if (!CanRedo()) {
        return;
    }
    ZASSERT(current_ >= -1);
    while (static_cast<int32_t>(groups_.size()) > current_ + 1 && !groups_.empty()) {
        ForgetGroupUndone(*groups_.back());
        groups_.pop_back();
    }
}

void UndoMgr::DiscardUndoGroups() {
    if (!CanUndo()) {
        return;
    }
    ZASSERT(current_ < static_cast<int32_t>(groups_.size()));
    // current_ stays fixed during the loop, so exactly current_ + 1 groups go, oldest first.
    // Undone groups behind them survive and move to the front, which is why current_ becomes -1.
    for (int32_t n = 0; n <= current_ && !groups_.empty(); ++n) {
        ForgetGroupDone(*groups_.front());
        groups_.erase(groups_.begin());
    }
    current_ = -1;
}

// Both sides are forgotten, each by its own ownership rule; the changes in force stay on the
// design.
void UndoMgr::Clear() {
    ZASSERT(!groupOpen_);
    DiscardRedoGroups();
    DiscardUndoGroups();
    ZASSERT(current_ == -1 && groups_.empty());
}
