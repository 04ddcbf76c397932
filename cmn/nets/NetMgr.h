// The design's manager of nets: a named set of nets by 16-bit index and name, the placed
// components by reference designator (1009 buckets), the batch generation stamped on nodes and
// objects, the undo history, default net names and unique reference designators.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cmn/database/SetMgr.h"
#include "cmn/nets/UndoMgr.h"

class DrawObj;
class Net;

class NetMgr : public SetMgr {
public:
    static constexpr uint32_t kBuckets = 1009;
    static constexpr int32_t kMaxNumberDigits = 5;
    static constexpr int32_t kMaxRefDes = 29;

    // The net set with 1009 name buckets and no index 0.
    NetMgr();
    ~NetMgr() override;

    // --- the set ---
    bool Add(SetObj* member) override;
    // Nets are stored upper-cased.
    SetObj* FindByName(const char* name) override;
    bool Clear(bool keepSlotZero) override;
    Net* GetNet(int32_t index);
    Net* FindNet(const char* name);
    // The net taken out; the caller owns it.
    virtual Net* RemoveNet(int32_t index);
    Net* RemoveNetObject(Net* net);
    // A new empty net of the manager's kind.
    virtual Net* NewNet(int16_t index);

    // Every net of the set is deleted without unlinking its members (see
    // Net::DropListWhenDeleted): only for a board that deletes all members right after.
    void DropMemberListsWhenDeleted();

    // --- members ---
    bool AddObjectToNet(DrawObj* obj);
    bool RemoveObjectFromNet(DrawObj* obj, int32_t flag);
    void RefreshAllNets(int32_t mode);
    void RevalidateAll();

    // --- the component table ---
    static uint32_t HashDesignator(const char* name);
    bool AddComponent(DrawObj* component);
    bool RemoveComponent(DrawObj* component);
    DrawObj* FindComponent(const char* refDes) const;
    int32_t GetComponentCount() const;
    bool HasComponentBuckets() const { return !componentBuckets_.empty(); }
    DrawObj* FirstComponent();
    DrawObj* NextComponent();
    // Every filed component in the order of FirstComponent and NextComponent, leaving their
    // cursor where it is.
    template <typename Visit>
    void ForEachComponent(Visit&& visit) const {
        for (const auto& bucket : componentBuckets_) {
            for (const ComponentEntry& entry : bucket) {
                visit(entry.component);
            }
        }
    }
    // Changes whenever a component is filed, taken out (a rename does both) or cleared away.
    uint64_t GetComponentTableChanges() const { return componentTableChanges_; }
    void ClearComponents();
    // The buckets give back their spare room, filing order kept (after a board is read).
    void TrimComponentBuckets();
    // Gives the component the name, renaming first another component that holds it.
    bool RenameComponent(DrawObj* component, const char* newName);

    // --- names ---
    // The first free "NET%05ld" name; the counter is not advanced.
    int32_t MakeNewNetName(char* buffer, int32_t size);
    std::string MakeNewNetName();
    static bool IsDefaultNetName(const char* name);
    static bool IncrementNameNumber(char* buffer, int32_t size, int32_t step);
    bool MakeUniqueName(const char* proposal, char* buffer, int32_t size, bool makeUnique,
                        int32_t step, bool force);
    static void ResetDefaultNameCounter();

    // --- batches and undo ---
    virtual bool BeginBatch();
    virtual bool EndBatch(bool rollback);
    int32_t GetBatchGeneration() const { return batchGeneration; }
    UndoMgr& GetUndoMgr() { return undo; }
    bool RecordNetUndo(int32_t op, Net* net);
    bool RecordNodeUndo(int32_t op, DrawObj* node, int32_t netIndex);
    bool RecordObjectUndo(int32_t op, DrawObj* obj);
    // What the undo records do to objects: take one off the design and put it back.
    virtual bool TakeOutForUndo(DrawObj* obj);
    virtual bool PutBackForUndo(DrawObj* obj);
    // Around the records of an undo or redo putting objects back and taking them out.
    virtual void OnUndoRedoStarting() {}
    virtual void OnUndoRedoDone() {}

    // The one-line description of an object that the status line shows while it is the only
    // one selected, into the buffer; false for kinds the design does not describe, or when the
    // text does not fit.
    virtual bool DescribeObject(DrawObj* object, char* buffer, int32_t length) { return false; }

protected:
    int32_t batchGeneration = 0;
    UndoMgr undo;

private:
    // A placed component with the hash of the name it was filed under: a component is renamed
    // only out of the table, so a lookup compares names only where the hashes agree.
    struct ComponentEntry {
        DrawObj* component;
        size_t nameHash;
    };
    static size_t NameHash(std::string_view refDes);
    std::vector<ComponentEntry>* BucketOf(const char* refDes);
    // A name for the component that holds the wanted name.
    bool MakeDisplacedName(const std::string& wanted, std::string& out) const;
    bool RenameOne(DrawObj* component, const std::string& name);

    std::vector<std::vector<ComponentEntry>> componentBuckets_;
    size_t componentCount_ = 0;
    uint64_t componentTableChanges_ = 0;
    uint32_t walkBucket_ = 0;
    size_t walkEntry_ = 0;
    int32_t busy_ = 0;
};
