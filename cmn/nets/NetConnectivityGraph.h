// The graph of which members of one net touch which: the links live on the members' connected
// objects records (always on both objects); the graph marks what changed so that a derived
// graph can renumber islands and lay connection lines later.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/database/ConnectionLinks.h"

class DrawObj;
class Net;

// The links of one object, read from its connected objects record.
int32_t LinkCount(const DrawObj* obj);
DrawObj* LinkAt(const DrawObj* obj, int32_t i);

// The links of one object for a walk over them all: the record is found once rather than at
// every link. Empty for an object without a record, which it does not make. Valid while no
// link of the object is added or removed.
class LinkView {
public:
    explicit LinkView(const DrawObj* obj);
    int32_t Count() const { return count_; }
    DrawObj* At(int32_t i) const {
        void* out = nullptr;
        links_->GetAt(i, &out);
        return static_cast<DrawObj*>(out);
    }

private:
    const ConnectionLinks* links_ = nullptr;
    int32_t count_ = 0;
};

class NetConnectivityGraph {
public:
    // Member state bits kept in the objects' marks.
    static constexpr int32_t kVisited = 0;
    static constexpr int32_t kNewPiece = 1;
    static constexpr int32_t kAdded = 2;
    static constexpr int32_t kLostConnection = 3;

    explicit NetConnectivityGraph(Net* net) : net(net) {}
    virtual ~NetConnectivityGraph() = default;
    NetConnectivityGraph(const NetConnectivityGraph&) = delete;
    NetConnectivityGraph& operator=(const NetConnectivityGraph&) = delete;

    // The members the object touches, appended to the list.
    virtual void CollectTouching(DrawObj* obj, std::vector<DrawObj*>& out) = 0;
    virtual bool Touches(DrawObj* a, DrawObj* b) = 0;
    virtual void ComputeIslands() = 0;
    virtual void Rebuild(bool forced) = 0;
    virtual void AddMember(DrawObj* obj);
    virtual void RemoveMember(DrawObj* obj);
    void AppendConnected(DrawObj* obj, std::vector<DrawObj*>& out) const;
    // The net's member list is about to change.
    virtual void MembersChanging() {}
    // The net's member list gained the object at its head, or lost it.
    virtual void MemberLinked(DrawObj*) {}
    virtual void MemberUnlinked(DrawObj*) {}

    void AddLink(DrawObj* a, DrawObj* b);
    void RemoveLink(DrawObj* a, DrawObj* b);
    bool HasLink(const DrawObj* a, const DrawObj* b) const;
    // Changes are recorded (flags and member bits) only outside rebuilds and undo replays.
    bool IsImmediate() const;

    Net* GetNet() const { return net; }
    bool IsLinksChanged() const { return linksChanged; }
    bool IsRebuilding() const { return rebuilding; }
    bool membersAdded = false;
    bool membersRemoved = false;

protected:
    bool rebuilding = false;
    Net* net;
    bool linksChanged = false;
};
