// The undo history of one design: groups of undo records, one group per batch of changes, at
// most ten kept; a group is undone as a whole, and undone groups wait on a redo side until the
// next group begins.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class DrawObj;
class Line;
class Net;
class NetMgr;

class UndoMgr {
public:
    // How many groups the history keeps unless told otherwise.
    static constexpr int32_t kGroupLimit = 10;

    // One recorded change.
    class UndoEvent {
    public:
        virtual ~UndoEvent() = default;
        virtual void Undo(UndoMgr& mgr) = 0;
        virtual void Redo(UndoMgr& mgr) = 0;
        // The record leaves the history while its change is in force.
        virtual void ForgetDone() {}
        // The record is dropped from the redo side: its change stays undone.
        virtual void ForgetUndone() {}
        virtual DrawObj* AddedObject() const { return nullptr; }
        virtual DrawObj* DeletedObject() const { return nullptr; }
        virtual void SetBatchStamp(int32_t key) {}
    };

    struct UndoGroup {
        std::vector<std::unique_ptr<UndoEvent>> records;
        int32_t batchKey = 0;
    };

    // The owner is the net manager the records put objects and nets back into.
    explicit UndoMgr(NetMgr* owner);
    virtual ~UndoMgr();
    UndoMgr(const UndoMgr&) = delete;
    UndoMgr& operator=(const UndoMgr&) = delete;

    bool BeginGroup();
    // A cancelled group is undone at once and leaves no trace.
    bool EndGroup(bool cancel);

    // Operation 0 records an addition, 1 a deletion; any other is refused.
    bool RecordObject(int32_t op, DrawObj* obj);
    bool RecordNode(int32_t op, DrawObj* obj, int32_t netIndex);
    bool RecordNet(int32_t op, Net* net);
    // For a group whose history is cleared as soon as it ends (the steps after loading):
    // additions and node changes are then not kept, as forgetting them frees nothing, while
    // deletions and nets still are, since the group owns what they hold until it is forgotten.
    // Such a group cannot be undone.
    void SetKeepingAdditions(bool keep) { keepingAdditions_ = keep; }
    // Appends a record of another kind to the open group.
    bool RecordEvent(std::unique_ptr<UndoEvent> event);
    // The routing edits, undone and redone through the route edit hooks: b joined to a; a
    // run of objects replaced between two neighbour lists in the batch of the number; a
    // line's start about to move (its start now is kept).
    bool RecordObjectConnectedToObj(DrawObj* obj, DrawObj* connected);
    bool RecordReplaceConnectedNetObjects(const std::vector<DrawObj*>& replaced,
                                          const std::vector<DrawObj*>& replacements,
                                          const std::vector<DrawObj*>& startNeighbours,
                                          const std::vector<DrawObj*>& endNeighbours,
                                          int32_t batchNumber);
    bool RecordMoveLineOneEndPoint(Line* line);

    bool CanUndo() const { return current_ >= 0; }
    bool CanRedo() const;
    void Undo();
    int32_t FindGroup(int32_t key) const;
    // The oldest group in force numbered at or after the key; -1 when none. A mark whose own
    // group recorded nothing (and so was dropped) still finds the groups after it.
    int32_t FindGroupFrom(int32_t key) const;
    // Undo and merge start at the first group numbered at or after the key.
    bool UndoTo(int32_t key);
    void MergeGroupsFrom(int32_t key);
    // While a route holds its mark, no group numbered at or after it is forgotten, however
    // many steps it takes; the history keeps its limit again once released.
    void HoldGroupsFrom(int32_t key);
    void ReleaseHeldGroups();
    bool IsHolding() const { return holding_; }
    int32_t HeldFrom() const { return heldFrom_; }
    void CollectAddedSince(int32_t key, std::vector<DrawObj*>& out) const;
    void CollectDeletedSince(int32_t key, std::vector<DrawObj*>& out) const;

    void DiscardRedoGroups();
    void DiscardUndoGroups();
    void Clear();

    // The number of groups the history keeps, at least 1; the oldest goes past it.
    int32_t GetGroupLimit() const { return groupLimit_; }
    void SetGroupLimit(int32_t limit) { groupLimit_ = limit >= 1 ? limit : 1; }

    bool IsGroupOpen() const { return groupOpen_; }
    bool IsUndoing() const { return undoing_; }
    int32_t GetGroupCount() const { return static_cast<int32_t>(groups_.size()); }
    int32_t GetCurrent() const { return current_; }
    const UndoGroup& GetGroup(int32_t i) const { return *groups_[static_cast<size_t>(i)]; }
    NetMgr* GetOwner() const { return owner_; }

private:
    bool CanRecord() const;
    void UndoCurrentGroup();
    void BeginUndoing();
    void EndUndoing();

    NetMgr* owner_;
    std::vector<std::unique_ptr<UndoGroup>> groups_;
    int32_t current_ = -1;
    int32_t groupLimit_ = kGroupLimit;
    bool groupOpen_ = false;
    bool undoing_ = false;
    bool keepingAdditions_ = true;
    bool holding_ = false;
    int32_t heldFrom_ = 0;
};
