// One named electrical net of a design: a member of the design's net set holding its nodes
// (pads, pins, placeholder nodes) and routed objects in one doubly linked member list, with
// its net class, attributes, per-layer rules and connectivity graph; the placeholder node and
// the two filtered member iterators.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/FixedDrawObj.h"
#include "cmn/database/SetObj.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/util/MorvelIter.h"

class Net;
class NetConnectivityGraph;
class NetMgr;
class ReportWriter;

// A node that stands for a pin before the pads exist: component and pin name.
class TempNode : public FixedDrawObj {
public:
    TempNode();
    bool SetNames(const char* component, const char* pin);
    int32_t GetComponentName(char* buffer, int32_t size) const;
    int32_t GetPinName(char* buffer, int32_t size) const;
    const std::string* ComponentName() const { return component_.get(); }
    const std::string* PinName() const { return pin_.get(); }

    bool IsNetNode() const override { return true; }
    bool Read(FileObj*) override { return false; }
    bool Write(FileObj*) override { return false; }
    void UpdateBounds() override {}
    bool HitTestRect(const AppRect&) const override { return false; }
    bool ContainsPoint(const AppPoint&) const override { return false; }
    DrawObj* Clone() const override;

private:
    std::unique_ptr<std::string> component_;
    std::unique_ptr<std::string> pin_;
};

// Walks a net's member list by its links, passing only nodes or only routed objects.
class MorvelIterNetMember : public MorvelIter {
public:
    MorvelIterNetMember(DrawObj* start, bool nodes) : current_(start), start_(start), nodes_(nodes) {}
    bool First(void** out) override;
    bool Next(void** out) override;
    bool Prev(void** out) override;
    bool Last(void** out) override;
    bool Current(void** out) override;
    void Reset() override { current_ = start_; }
    void Start(DrawObj* start) { current_ = start_ = start; }

private:
    bool Passes(const DrawObj* obj) const { return obj->IsNetNode() == nodes_; }
    bool Found(DrawObj* obj, void** out);

    DrawObj* current_;
    DrawObj* start_;
    bool nodes_;
};

class MorvelIterNetNode : public MorvelIterNetMember {
public:
    explicit MorvelIterNetNode(DrawObj* start = nullptr) : MorvelIterNetMember(start, true) {}
};

class MorvelIterNetObject : public MorvelIterNetMember {
public:
    explicit MorvelIterNetObject(DrawObj* start = nullptr) : MorvelIterNetMember(start, false) {}
};

class Net : public SetObj {
public:
    static constexpr int32_t kMaxName = 30;
    static constexpr uint8_t kStartRecord = 34;
    static constexpr uint8_t kNodeRecord = 1;
    // Message of a node that claims another net while the net is written.
    static constexpr uint32_t kNodeNetMismatch = 5072;

    explicit Net(int16_t index = 0);
    ~Net() override;

    // Upper case; more than 30 characters is refused.
    bool SetName(const char* name) override;
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    SetObj* Clone() const override;
    int32_t MaxNameSize() const override { return kMaxName + 1; }

    // --- the operations a derived net fills in ---
    // The end of a line or arc that no other member touches.
    virtual bool GetFreeEnd(DrawObj* obj, AppPoint& out) { return false; }
    virtual int32_t GetNodeComponentName(DrawObj* node, char* buffer, int32_t size);
    virtual int32_t GetNodePinName(DrawObj* node, char* buffer, int32_t size);
    virtual bool AddNode(DrawObj* obj);
    virtual bool AddNodeNotify(DrawObj* obj) { return AddNode(obj); }
    virtual bool RemoveNode(DrawObj* obj, int32_t leaveStub = 0, int32_t flag = 0);
    virtual bool RemoveNodeNotify(DrawObj* obj, int32_t leaveStub = 0, int32_t flag = 0) {
        return RemoveNode(obj, leaveStub, flag);
    }
    virtual bool AddObject(DrawObj* obj);
    virtual bool RemoveObject(DrawObj* obj, int32_t leaveConnection = 0);
    virtual void RefreshConnections(int32_t mode) {}
    virtual bool Revalidate(int32_t flag) { return false; }
    virtual AppPoint GetContactPoint(DrawObj* a, DrawObj* b) { return {}; }
    virtual void AddConnectionLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {}
    virtual void ShowRubberLines() {}
    virtual void HideRubberLines() {}
    virtual bool AddMovePair(DrawObj* obj, DrawObj* copy) { return false; }

    // The netlist body of the text design format: a line per node (but those that carry the
    // visited mark when skipMarked is set), then the attributes and the per-layer rules.
    bool WriteNetlist(ReportWriter* writer, bool skipMarked);

    // --- membership ---
    bool AddTempNode(const char* component, const char* pin);
    // A node that names a component pin only by text, as a netlist gives it before the pins
    // are placed: it joins the node list as it stands, whatever the derived net asks of nodes.
    bool AddPlaceholderNode(TempNode* node);
    bool RemoveTempNode(const char* component, const char* pin);
    bool RefreshAllConnections();
    bool SelectObjects();
    bool IsEmpty() const { return nodeCount + objectCount == 0; }
    bool SetHighlightColor(uint8_t colour);

    // The net's own cursors: one walk at a time.
    DrawObj* FirstNode();
    DrawObj* NextNode();
    DrawObj* FirstObject();
    DrawObj* NextObject();
    // The caller owns it; null when the net has no objects.
    MorvelIterNetObject* NewObjectIterator() const;
    DrawObj* GetHead() const { return head; }

    // Into a net made a moment before; the members stay where they are.
    bool CopyTo(Net& target) const;
    void SetClassIndex(int32_t index);
    int32_t GetClassIndex() const { return classIndex; }
    // 1 on, 0 off, 255 when the net does not say.
    uint8_t GetRipupState() const;
    uint8_t IsConnectionsDirty() const;
    void RebuildGraph();

    int32_t GetNodeCount() const { return nodeCount; }
    int32_t GetObjectCount() const { return objectCount; }
    AttrMgr& GetAttrs() { return attrs; }
    const AttrMgr& GetAttrs() const { return attrs; }
    LayerRulesMgr& GetLayerRules() { return layerRules; }
    NetConnectivityGraph* GetGraph() const { return graph; }
    // The net manager that holds the net (set as it enters the set).
    NetMgr* GetOwner() const;
    void SetOwner(NetMgr* mgr) { owner = mgr; }

    // The connectivity graph's running number of objects added.
    int32_t connectionCounter = 0;
    // The undo group number of the last routing edit of one of the net's objects; 0 for none.
    int32_t changeStamp = 0;

    // For a board being closed, which deletes every member right after its nets: the net is
    // then deleted without unlinking its members one by one (each would wait on memory), and
    // the members keep their links until they go. A net holding placeholders, which it owns
    // and deletes, still walks its list.
    void DropListWhenDeleted() { dropListWhenDeleted_ = true; }

    // Counts every link and unlink of a member: a list of members kept beside the net is
    // stale once the count moves.
    uint32_t GetMemberChanges() const { return memberChanges_; }

protected:
    // The member list without any check; the caller counts.
    void PushMember(DrawObj* obj);
    void UnlinkMember(DrawObj* obj);
    int32_t BatchGeneration() const;

    DrawObj* head = nullptr;
    int32_t nodeCount = 0;
    int32_t objectCount = 0;
    int32_t classIndex = 0;
    // The member the net's own node and object walks last found: a pointer each, not an
    // iterator each, as boards hold nets by the thousand.
    DrawObj* nodeCursor = nullptr;
    DrawObj* objectCursor = nullptr;
    NetConnectivityGraph* graph = nullptr;
    AttrMgr attrs;
    LayerRulesMgr layerRules;
    NetMgr* owner = nullptr;
    // Members of kind placeholder in the list.
    int32_t placeholderCount_ = 0;
    uint32_t memberChanges_ = 0;
    bool dropListWhenDeleted_ = false;
};

// Whether the kind joins a net as a node (placeholder, pad, schematic pin).
bool IsNodeKind(int32_t kind);
// Whether the kind joins a net as a routed object.
bool IsRoutedKind(int32_t kind);

// Calls fn with each node of the net, in member order, with a cursor of its own (the net's
// own walk stays where it was), until fn answers false; the nodes visited.
template <class Fn>
int64_t ForEachNetNode(Net& net, Fn fn) {
    int64_t visited = 0;
    MorvelIterNetNode it(net.GetHead());
    void* p = nullptr;
    for (bool more = it.First(&p); more; more = it.Next(&p)) {
        ++visited;
        if (!fn(*static_cast<DrawObj*>(p))) {
            break;
        }
    }
    return visited;
}
