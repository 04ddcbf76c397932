// The board net's connectivity graph: which members touch, islands of joined copper, the
// connection lines between islands laid as a minimum spanning tree, redundant and broken
// connection lines, and the links between pads and the planes they feed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Pcb/nets/MemberBoxes.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/nets/NetConnectivityGraph.h"

class MinSpanTree;
class PadVia;
class PcbNet;
class PlaneLayerObj;

class PcbNetConnectivityGraph : public NetConnectivityGraph {
public:
    explicit PcbNetConnectivityGraph(PcbNet* net);
    ~PcbNetConnectivityGraph() override;

    void CollectTouching(DrawObj* obj, std::vector<DrawObj*>& out) override;
    bool Touches(DrawObj* a, DrawObj* b) override;
    void ComputeIslands() override;
    void Rebuild(bool forced) override;
    void AddMember(DrawObj* obj) override;
    void RemoveMember(DrawObj* obj) override;
    void MembersChanging() override;
    void MemberLinked(DrawObj* obj) override;
    void MemberUnlinked(DrawObj* obj) override;

    // While a board is read its members only join: the boxes of the member list are kept in
    // one array, so that finding what a new member touches reads no member it cannot touch.
    // Room is made for the members joining later that are expected. By points, members that
    // touch only at their points are also kept by those points: worth it for one net whose
    // room is made at once (the connection lines of a rebuild), not while a reader fills all
    // nets a member at a time.
    void BeginJoining(size_t expected = 0, bool byPoints = false);
    void EndJoining();

    // While a reader fills all nets a member at a time, the links of each new member are
    // found later, net by net, with that net's members at hand: a member joins at once (its
    // place, group and marks), and what it touches among the members before it is linked when
    // the net is next asked about its links, or at the end. The links come out as if each had
    // been found as the member joined.
    void DeferLinks();
    void EndDeferring();
    bool HasDeferredLinks() const { return rare_ != nullptr && !rare_->deferred.empty(); }
    void LinkDeferred() {
        if (rare_ != nullptr && !rare_->deferred.empty()) {
            LinkDeferredMembers();
        }
    }

    // Every member counts as added and as having lost a connection.
    void MarkAllDirty();
    // The same, but the members' bits are set only when the net is next used (a change of its
    // members, its planes, a check or a rebuild), so that a rebuild of all nets walks each
    // member list while it is still at hand rather than once more beforehand.
    void MarkAllDirtyLater();
    void ApplyPendingMarks() {
        if (marksPending_) {
            MarkAllDirty();
        }
    }
    // The number of groups fed.
    int32_t FeedIslands(MinSpanTree& tree);
    // The spanning tree of connection lines for the net as it stands, without a batch and
    // without touching the change flags: what a move shows.
    void RecomputeConnectionLines();
    void CollectRedundantConnections(std::vector<DrawObj*>& out);
    void ProcessChangedMembers();
    // True when the line was taken off the board or its chain was laid anew.
    bool ValidateConnectionLine(DrawObj* line);
    // Splits the trace and the traces it crosses at their crossing points, and then each piece
    // of the trace in turn; pieces of traces that had no net, and the pads and vias without a
    // net that the trace took into its net, are appended to the list. True when anything on
    // the board was replaced.
    bool SplitCrossingTraces(DrawObj* trace, std::vector<DrawObj*>& newPieces);
    // Whether the crossing traces of an added member are split now: the current tool decides,
    // or the design-wide switch.
    static bool ShouldSplitCrossingTraces();
    // The design-wide switch: on at start-up, off while a loaded design's nets are rebuilt.
    static void SetSplitCrossingTraces(bool on);
    static bool IsSplitCrossingTraces();
    void CollectConnected(DrawObj* obj, std::vector<DrawObj*>& out) const;
    int32_t CollectAtPoint(DrawObj* obj, const AppPoint& point, std::vector<DrawObj*>& out) const;
    void ClearVisitMarks();
    // Cuts the net into one net per group of joined copper; the group of the first plane (or
    // of the first node) keeps the net.
    void SplitNet();

    // --- planes ---
    DrawObj* FindPlaneUnderPad(PadVia* pad, int32_t layer);
    void CollectPlanesUnder(PadVia* pad, std::vector<DrawObj*>& out);
    void LinkViaToPlanes(DrawObj* via);
    void AddPlane(DrawObj* plane);
    void RemovePlane(DrawObj* plane);
    void SetPlaneLayer(bool add, int32_t layer);
    bool IsLinkedToPlane(const DrawObj* obj, int32_t layer) const;
    int32_t GetPlaneLayerObjCount() const { return static_cast<int32_t>(PlaneLayers().size()); }
    PlaneLayerObj* GetPlaneLayerObj(int32_t i) const {
        return PlaneLayers()[static_cast<size_t>(i)].get();
    }

private:
    PcbNet* BoardNet() const;
    void NumberIsland(DrawObj* start, int32_t n);
    void FeedIsland(DrawObj* start, int32_t n, MinSpanTree& tree);
    // One split of the trace at the first crossing that cuts it; the two pieces when it was.
    bool SplitTraceOnce(DrawObj* trace, std::vector<DrawObj*>& newPieces, bool& changed,
                        DrawObj* pieces[2]);
    // Lays the chain of connection lines through the line anew between its anchors on copper.
    bool RebuildConnectionChain(DrawObj* line);

    // The touch scan over the member list, or over its boxes while joining.
    void CollectTouchingMembers(DrawObj* obj, std::vector<DrawObj*>& out);
    void CollectTouchingBoxes(DrawObj* obj, std::vector<DrawObj*>& out);

    // Adds the member's box in corner order; planes and placeholders are passed by.
    void KeepBox(DrawObj* obj);
    void LinkDeferredMembers();

    // The plane layers tied to the net, and the members whose links are still to be found in
    // the order they joined. Most nets tie no plane layer and members wait only while a board
    // is read, so both live in a block made with the first of either: a net otherwise keeps a
    // pointer in place of two empty lists.
    struct RareLists {
        std::vector<std::unique_ptr<PlaneLayerObj>> planeLayers;
        std::vector<DrawObj*> deferred;
    };
    RareLists& Rare();
    // An empty list without the block.
    const std::vector<std::unique_ptr<PlaneLayerObj>>& PlaneLayers() const;
    // The block goes once both lists are empty.
    void DropRareWhenEmpty();

    // The member list's boxes in the order they joined (the list holds them newest first);
    // held only while joining and while no member has left, so that a net keeps no more than
    // the pointer otherwise.
    std::unique_ptr<MemberBoxes> joined_;
    bool joining_ = false;
    bool byPoints_ = false;
    bool marksPending_ = false;
    bool deferring_ = false;
    std::unique_ptr<RareLists> rare_;
};

// The whole-layer plane that stands for a plane layer bound to a net.
bool IsPlaneLike(const DrawObj* obj);
