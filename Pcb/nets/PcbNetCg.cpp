// Links, islands, the connection lines between islands and the links to planes.
#include "Pcb/nets/PcbNetCg.h"

#include <algorithm>
#include <deque>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/nets/PlaneLayerObj.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Plane.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/nets/MinSpanTree.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/AString.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

// The queue of the island walks. A walk runs to its end before another starts, so the graphs
// of every net on a thread share this one, kept between walks so that none allocates and no
// net holds a queue of its own after its walks.
std::vector<DrawObj*>& IslandQueue() {
    thread_local std::vector<DrawObj*> queue;
    return queue;
}

// Puts the corners of both boxes in order first, so either may come with left and right or top and
// bottom swapped. The comparisons include equality, so boxes that share only an edge touch: spans
// 0 to 10 and 10 to 20 pass, since 0 <= 20 and 10 <= 10.
bool BoxesTouch(const AppRect& a, const AppRect& b) {
    const int32_t al = std::min(a.left, a.right);
    const int32_t ar = std::max(a.left, a.right);
    const int32_t ab = std::min(a.bottom, a.top);
    const int32_t at = std::max(a.bottom, a.top);
    const int32_t bl = std::min(b.left, b.right);
    const int32_t br = std::max(b.left, b.right);
    const int32_t bb = std::min(b.bottom, b.top);
    const int32_t bt = std::max(b.bottom, b.top);
    return al <= br && bl <= ar && ab <= bt && bb <= at;
}

bool IsGraphPadOrVia(const DrawObj* obj) {
    return obj->GetKind() == ObjKind::kPad || obj->GetKind() == ObjKind::kVia;
}

// The points at which alone the object can touch another member (and another member can touch
// it): a pad's or via's location, a trace's or arc's ends. 0 for objects that touch by area.
int32_t ConnectionPoints(const DrawObj* obj, AppPoint points[2]) {
    if (IsGraphPadOrVia(obj)) {
        points[0] = static_cast<const PadVia*>(obj)->location;
        return 1;
    }
    const int32_t kind = obj->GetKind();
    if (kind == ObjKind::kLine || kind == ObjKind::kFromTo || kind == ObjKind::kArc) {
        // When the ends cannot be read the answer is 0, and the callers then treat the object as
        // one that touches by area and use its whole box.
        return GetTraceEnds(obj, points[0], points[1]) ? 2 : 0;
    }
    return 0;
}

// Decides by the corners of the inner polygon alone. One without corners is within nothing, hence
// the count test at the end.
bool PolygonWithin(const AppPoly& inner, const AppPoly& outer) {
    for (int32_t i = 0; i < inner.GetCount(); ++i) {
        if (!outer.ContainsPoint(inner[i])) {
            return false;
        }
    }
    return inner.GetCount() > 0;
}

// The pad's hole must go through the layer, and the shape it has there must have a positive hole
// diameter and a shape code from 5 to 9. The order of the tests matters: params is read only after
// GetLayerShape has filled it.
bool FeedsPlane(const PadVia& pad, int32_t layer) {
    PadShapeParams params;
    return pad.IsHoleThroughLayer(layer) && pad.GetLayerShape(layer, params) &&
           params.holeDiameter > 0 && params.shape >= 5 && params.shape <= 9;
}

}  // namespace

// Accepts null, so the result of LinkAt can be passed without a test of its own.
bool IsPlaneLike(const DrawObj* obj) {
    return obj != nullptr &&
           (obj->GetKind() == ObjKind::kPlane || obj->GetKind() == ObjKind::kPlaneLayerObj);
}

PcbNetConnectivityGraph::PcbNetConnectivityGraph(PcbNet* owner) : NetConnectivityGraph(owner) {}

// The graph owns its plane layer objects, so their links are taken off here while those objects
// still exist. Running from the last link down keeps the remaining indexes valid as the list
// shrinks.
PcbNetConnectivityGraph::~PcbNetConnectivityGraph() {
    for (const auto& plane : PlaneLayers()) {
        for (int32_t i = LinkCount(plane.get()) - 1; i >= 0; --i) {
            RemoveLink(plane.get(), LinkAt(plane.get(), i));
        }
    }
}

// Makes the lists on first use, so call it only to add something; PlaneLayers reads without
// allocating. The reference is good only until DropRareWhenEmpty frees the lists.
PcbNetConnectivityGraph::RareLists& PcbNetConnectivityGraph::Rare() {
    if (rare_ == nullptr) {
        rare_ = std::make_unique<RareLists>();
    }
    return *rare_;
}

// Without rare lists the answer is one shared empty list, so callers can loop over the result with
// no test for null.
const std::vector<std::unique_ptr<PlaneLayerObj>>& PcbNetConnectivityGraph::PlaneLayers() const {
    static const std::vector<std::unique_ptr<PlaneLayerObj>> kNone;
    return rare_ != nullptr ? rare_->planeLayers : kNone;
}

// Frees the lists once neither plane layers nor waiting members are left. A reference from Rare or
// PlaneLayers must not be used across this call unless one of the two lists is known to hold
// something.
void PcbNetConnectivityGraph::DropRareWhenEmpty() {
    if (rare_ != nullptr && rare_->planeLayers.empty() && rare_->deferred.empty()) {
        rare_.reset();
    }
}

PcbNet* PcbNetConnectivityGraph::BoardNet() const {
    return static_cast<PcbNet*>(net);
}

bool PcbNetConnectivityGraph::Touches(DrawObj* a, DrawObj* b) {
    return PcbNet::ObjectsTouch(a, b);
}

void PcbNetConnectivityGraph::CollectTouching(DrawObj* obj, std::vector<DrawObj*>& out) {
    LinkDeferred();
    if (obj == nullptr || obj->GetNetIndex() == 0) {
        ZASSERT_FAILED();
        return;
    }
    // A plane gets no touching members from here: its links are made from the side of the pads and
    // vias, in AddPlane and CollectPlanesUnder. During a joining pass the box array answers in
    // place of the walk over the member list.
    if (!IsPlaneLike(obj)) {
        if (joining_) {
            CollectTouchingBoxes(obj, out);
        } else {
            CollectTouchingMembers(obj, out);
        }
    }
    // The plane search goes through the board's layers for each pad or via, so a net that holds no
    // plane skips it.
    if (IsGraphPadOrVia(obj) && BoardNet()->GetPlaneCount() > 0) {
        CollectPlanesUnder(static_cast<PadVia*>(obj), out);
    }
}

void PcbNetConnectivityGraph::CollectTouchingMembers(DrawObj* obj, std::vector<DrawObj*>& out) {
    const AppRect box = obj->GetBounds();
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        // Passes over planes, which are linked through holes and not through contact, and plain
        // kDrawObj members. KeepBox gives the same two cases the reach kPassedBy; the two rules
        // must agree or the box array and this walk give different answers.
        if (m == obj || IsPlaneLike(m) || m->GetKind() == ObjKind::kDrawObj) {
            continue;
        }
        // The box test comes first because it is the cheaper one and rejects distant members
        // before the exact contact test.
        if (BoxesTouch(box, m->GetBounds()) && PcbNet::ObjectsTouch(obj, m)) {
            out.push_back(m);
        }
    }
}

void PcbNetConnectivityGraph::CollectTouchingBoxes(DrawObj* obj, std::vector<DrawObj*>& out) {
    // The output may already hold entries from the caller, so the debug comparison below starts at
    // this position.
    const size_t first = out.size();
    const AppRect& b = obj->GetBounds();
    auto visit = [&](DrawObj* other) {
        if (other != obj && PcbNet::ObjectsTouch(obj, other)) {
            out.push_back(other);
        }
    };
    // Newest first, as the member list runs. An object that touches only at its points meets
    // only members at those points or reached by box.
    AppPoint points[2];
    if (const int32_t count = byPoints_ ? ConnectionPoints(obj, points) : 0; count > 0) {
        joined_->ForEachMeetingAt(std::min(b.left, b.right), std::min(b.bottom, b.top),
                                 std::max(b.left, b.right), std::max(b.bottom, b.top), points,
                                 count, visit);
    } else {
        joined_->ForEachMeeting(std::min(b.left, b.right), std::min(b.bottom, b.top),
                               std::max(b.left, b.right), std::max(b.bottom, b.top), visit);
    }
#ifndef NDEBUG
    // Debug builds repeat the search over the member list and require the same objects in the same
    // order. A change to the box array, to KeepBox or to the member walk that breaks this
    // agreement shows up here.
    std::vector<DrawObj*> walked;
    CollectTouchingMembers(obj, walked);
    ZASSERT(std::equal(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), walked.begin(),
                       walked.end()));
#else
    (void)first;
#endif
}

// Adds the object's box to the array in use, with how it can be met: not at all, at its points or
// by its whole box. With byPoints_ off the point count is 0, so whatever is not passed over is met
// by box.
void PcbNetConnectivityGraph::KeepBox(DrawObj* obj) {
    const AppRect& b = obj->GetBounds();
    AppPoint points[2];
    const int32_t count = byPoints_ ? ConnectionPoints(obj, points) : 0;
    const MemberBoxes::Reach reach = IsPlaneLike(obj) || obj->GetKind() == ObjKind::kDrawObj
                                         ? MemberBoxes::Reach::kPassedBy
                                     : count > 0 ? MemberBoxes::Reach::kAtPoints
                                                 : MemberBoxes::Reach::kByBox;
    joined_->Add(obj, std::min(b.left, b.right), std::min(b.bottom, b.top), std::max(b.left, b.right),
                std::max(b.bottom, b.top), reach, points, count);
}

void PcbNetConnectivityGraph::BeginJoining(size_t expected, bool byPoints) {
    // Waiting links are made before the array is built, because LinkDeferredMembers puts an array
    // of its own in joined_ for a time.
    LinkDeferred();
    joined_ = std::make_unique<MemberBoxes>(byPoints);
    byPoints_ = byPoints;
    std::vector<DrawObj*> members;
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        members.push_back(m);
    }
    joined_->Reserve(members.size() + expected);
    // The member list runs newest first, so it is read backwards here to add the oldest box first.
    // Queries then return the newest first, in the order the member walk gives.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        KeepBox(*it);
    }
    // Set only once the array holds the present members; from here CollectTouching asks the array
    // and MemberLinked adds to it.
    joining_ = true;
}

void PcbNetConnectivityGraph::EndJoining() {
    joining_ = false;
    joined_.reset();
}

// During a joining pass the member's box goes into the array, so that members joining later in the
// same pass can meet it.
void PcbNetConnectivityGraph::MemberLinked(DrawObj* obj) {
    if (joining_) {
        KeepBox(obj);
    }
}

void PcbNetConnectivityGraph::MemberUnlinked(DrawObj*) {
    LinkDeferred();
    // A member that leaves ends the box array: the list is walked again from here on.
    if (joining_) {
        EndJoining();
    }
}

// From here AddMember only queues new members, as long as they are no planes and the net holds
// none. The queue is worked off by LinkDeferred, which the queries and changes in this graph call
// before they rely on links.
void PcbNetConnectivityGraph::DeferLinks() {
    deferring_ = true;
}

void PcbNetConnectivityGraph::EndDeferring() {
    LinkDeferred();
    deferring_ = false;
    DropRareWhenEmpty();
}

void PcbNetConnectivityGraph::LinkDeferredMembers() {
    // Oldest first, as they joined; each deferred member meets the boxes of those before it,
    // newest first, just as the box scan would have when it joined.
    std::vector<DrawObj*> members;
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        members.push_back(m);
    }
    std::reverse(members.begin(), members.end());
    // KeepBox writes to joined_ according to byPoints_, so the state of a joining pass that may be
    // under way is set aside here and put back at the end. This pass needs an array that starts
    // empty and grows in join order.
    const bool joining = joining_;
    std::unique_ptr<MemberBoxes> outer = std::move(joined_);
    const bool outerByPoints = byPoints_;
    joined_ = std::make_unique<MemberBoxes>(false);
    byPoints_ = false;
    joined_->Reserve(members.size());
    std::vector<DrawObj*> deferred;
    // The waiting list is taken out of the graph before any link is made, so the graph itself
    // holds nothing waiting while AddLink runs.
    deferred.swap(Rare().deferred);
    std::vector<DrawObj*> touching;
    size_t next = 0;
    // With members A, B and C in join order and B and C waiting, A is only boxed, B is tested
    // against A, and C against B and then A. A pair is thus tested once, from its younger member.
    // One forward cursor is enough because both lists are in join order.
    for (DrawObj* m : members) {
        if (next < deferred.size() && deferred[next] == m) {
            ++next;
            touching.clear();
            const AppRect& b = m->GetBounds();
            joined_->ForEachMeeting(std::min(b.left, b.right), std::min(b.bottom, b.top),
                                    std::max(b.left, b.right), std::max(b.bottom, b.top),
                                    [&](DrawObj* other) {
                                        if (PcbNet::ObjectsTouch(m, other)) {
                                            touching.push_back(other);
                                        }
                                    });
            // Links are made after the box walk has ended, in the order in which the walk met the
            // objects.
            for (DrawObj* other : touching) {
                AddLink(m, other);
            }
        }
        // The box is added after the member's own query, so a member cannot meet itself and the
        // visitor needs no test for that.
        KeepBox(m);
    }
    // Only joins happen while links wait: every deferred member is still in the list, in order.
    ZASSERT(next == deferred.size());
    joined_ = std::move(outer);
    byPoints_ = outerByPoints;
    joining_ = joining;
    DropRareWhenEmpty();
}

// Deferral is limited to nets without planes, because links to planes come from a separate search
// that the deferred pass does not run. A null object, a plane or a net holding planes takes the
// direct way, after the waiting links are made.
void PcbNetConnectivityGraph::AddMember(DrawObj* obj) {
    ApplyPendingMarks();
    if (deferring_ && obj != nullptr && !IsPlaneLike(obj) && BoardNet()->GetPlaneCount() == 0) {
        // What the base adds at once, without the links.
        if (IsImmediate()) {
            obj->SetMark(kAdded, true);
            membersAdded = true;
        }
        // Until its links are made, the waiting member has a group number of its own: with the
        // counter at 4 it becomes 5. ComputeIslands later replaces it.
        obj->SetConnectionGroup(++net->connectionCounter);
        Rare().deferred.push_back(obj);
        return;
    }
    LinkDeferred();
    // CollectTouching finds no members for a plane, so its links to pads and vias are made here.
    if (IsPlaneLike(obj)) {
        AddPlane(obj);
    }
    NetConnectivityGraph::AddMember(obj);
}

// A plane does not go through the base class: RemovePlane cuts its links and gives its pads to
// another plane where there is one. The two change marks are then cleared so that the plane does
// not carry them out of the net.
void PcbNetConnectivityGraph::RemoveMember(DrawObj* obj) {
    LinkDeferred();
    ApplyPendingMarks();
    if (IsPlaneLike(obj)) {
        RemovePlane(obj);
        obj->SetMark(kAdded, false);
        obj->SetMark(kLostConnection, false);
        return;
    }
    NetConnectivityGraph::RemoveMember(obj);
}

// Sets only the flags, at a cost that does not grow with the net. The marks on the members are
// written when ApplyPendingMarks runs, but Rebuild already sees the net as changed.
void PcbNetConnectivityGraph::MarkAllDirtyLater() {
    marksPending_ = true;
    membersAdded = true;
    membersRemoved = true;
}

// Pending marks apply to the members present when they were asked for, so they are written before
// the list changes.
void PcbNetConnectivityGraph::MembersChanging() {
    ApplyPendingMarks();
}

// Sets both marks on the members and both flags, so that the next Rebuild checks the connection
// lines again, looks for separated groups and looks for redundant lines.
void PcbNetConnectivityGraph::MarkAllDirty() {
    marksPending_ = false;
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        m->SetMark(kAdded, true);
        m->SetMark(kLostConnection, true);
    }
    membersAdded = true;
    membersRemoved = true;
}

void PcbNetConnectivityGraph::ClearVisitMarks() {
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        m->SetMark(kVisited, false);
    }
    // Plane layer objects are not in the member list, but the walks reach and mark them through
    // links. A mark left on one would make the next walk stop short of it and miss the pads behind
    // it.
    for (const auto& plane : PlaneLayers()) {
        plane->SetMark(kVisited, false);
    }
}

// Gives the number n to what is joined to the start by copper. Connection lines get 0 and are not
// walked through, so two pads joined only by such a line get different numbers, such as 1 and 2.
// The caller must have marked the start as visited, or a link back would queue it again.
void PcbNetConnectivityGraph::NumberIsland(DrawObj* start, int32_t n) {
    ZASSERT(start->GetKind() != ObjKind::kFromTo);
    // First in, first out over the one vector that every walk reuses.
    std::vector<DrawObj*>& queue = IslandQueue();
    queue.assign(1, start);
    for (size_t next = 0; next < queue.size(); ++next) {
        DrawObj* obj = queue[next];
        obj->SetConnectionGroup(n);
        const int32_t links = LinkCount(obj);
        for (int32_t i = 0; i < links; ++i) {
            DrawObj* other = LinkAt(obj, i);
            if (other == nullptr || other->GetMark(kVisited)) {
                continue;
            }
            // Marked when queued and not when taken out, so an object reachable over several links
            // enters the queue once.
            other->SetMark(kVisited, true);
            if (other->GetKind() == ObjKind::kFromTo) {
                other->SetConnectionGroup(0);
            } else {
                queue.push_back(other);
            }
        }
    }
}

// Renumbers the islands from 1 and marks the numbers as current. The counter ends one past the
// last island: two islands get 1 and 2 and leave it at 3. A plane layer object is numbered only if
// a pad or via links to it, since it is not in the member list.
void PcbNetConnectivityGraph::ComputeIslands() {
    LinkDeferred();
    linksChanged = false;
    net->connectionCounter = 1;
    int32_t n = 1;
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (m->GetMark(kVisited)) {
            continue;
        }
        m->SetMark(kVisited, true);
        if (m->GetKind() == ObjKind::kFromTo) {
            m->SetConnectionGroup(0);
            continue;
        }
        NumberIsland(m, n);
        n = net->connectionCounter + 1;
        net->connectionCounter = n;
    }
    ClearVisitMarks();
}

// Unlike NumberIsland, this walk goes through connection lines as well. Islands already joined by
// a line therefore reach the tree as one group and get no second line between them.
void PcbNetConnectivityGraph::FeedIsland(DrawObj* start, int32_t n, MinSpanTree& tree) {
    std::vector<DrawObj*>& queue = IslandQueue();
    queue.assign(1, start);
    for (size_t next = 0; next < queue.size(); ++next) {
        DrawObj* obj = queue[next];
        tree.AddObjectPoints(obj, n);
        const LinkView links(obj);
        for (int32_t i = 0; i < links.Count(); ++i) {
            DrawObj* other = links.At(i);
            if (other != nullptr && !other->GetMark(kVisited)) {
                other->SetMark(kVisited, true);
                queue.push_back(other);
            }
        }
    }
}

// Returns the number of groups, 0 for an empty net. It leaves the members' stored group numbers
// alone; only the tree gets the numbers used here.
int32_t PcbNetConnectivityGraph::FeedIslands(MinSpanTree& tree) {
    LinkDeferred();
    int32_t n = 1;
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (m->GetMark(kVisited)) {
            continue;
        }
        m->SetMark(kVisited, true);
        FeedIsland(m, n, tree);
        ++n;
    }
    ClearVisitMarks();
    return n - 1;
}

void PcbNetConnectivityGraph::CollectRedundantConnections(std::vector<DrawObj*>& out) {
    LinkDeferred();
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (m->GetKind() != ObjKind::kFromTo) {
            continue;
        }
        // A line is worth keeping only if its links lead to two different islands. Groups 3 and 5
        // keep it; 0, 3 and 3 make it redundant, since 0 stands for another connection line or an
        // object without a record. A line without links is redundant too.
        int32_t first = 0;
        bool two = false;
        const int32_t links = LinkCount(m);
        for (int32_t i = 0; i < links && !two; ++i) {
            DrawObj* other = LinkAt(m, i);
            // The numbers are refreshed only when a line with links is met while they are out of
            // date. ComputeIslands clears the flag, so this does not repeat for the following
            // links.
            if (linksChanged) {
                ComputeIslands();
            }
            const int32_t island =
                other != nullptr && other->HasConnectivityRecord() ? other->GetConnectedObjects()->group : 0;
            if (island == 0) {
                continue;
            }
            if (first == 0) {
                first = island;
            } else if (island != first) {
                two = true;
            }
        }
        if (!two) {
            out.push_back(m);
        }
    }
}

// Appends to the list without clearing it and returns only the number added by this call. The
// points are compared on the layer of the object itself.
int32_t PcbNetConnectivityGraph::CollectAtPoint(DrawObj* obj, const AppPoint& point,
                                                std::vector<DrawObj*>& out) const {
    // Links still waiting are found first: the answer is as if none had waited.
    const_cast<PcbNetConnectivityGraph*>(this)->LinkDeferred();
    int32_t found = 0;
    const int32_t links = LinkCount(obj);
    for (int32_t i = 0; i < links; ++i) {
        DrawObj* other = LinkAt(obj, i);
        if (other != nullptr && PcbNet::HasConnectionPointAt(other, point, obj->GetLayer())) {
            out.push_back(other);
            ++found;
        }
    }
    return found;
}

// Returns true when the line was taken off or its chain was laid anew. The caller must then not
// rely on its place in the member list.
bool PcbNetConnectivityGraph::ValidateConnectionLine(DrawObj* line) {
    LinkDeferred();
    AppPoint s;
    AppPoint e;
    GetTraceEnds(line, s, e);
    std::vector<DrawObj*> atStart;
    std::vector<DrawObj*> atEnd;
    CollectAtPoint(line, s, atStart);
    CollectAtPoint(line, e, atEnd);
    PcbNetMgr* mgr = BoardNet()->GetPcbOwner();
    auto takeOff = [&] {
        if (mgr != nullptr) {
            DrawObj* ref = line;
            ZASSERT(mgr->UnplaceAndHide(ref));
        }
        return true;
    };
    // A connection line needs something linked at both of its ends; one with a free end is taken
    // off.
    if (LinkCount(line) == 0 || atStart.empty() || atEnd.empty()) {
        return takeOff();
    }
    auto copper = [](const std::vector<DrawObj*>& list) {
        int32_t n = 0;
        for (DrawObj* obj : list) {
            n += obj->GetKind() != ObjKind::kFromTo ? 1 : 0;
        }
        return n;
    };
    // A line of no length has both ends at one point, so both lists describe the same place. It
    // stays only if at least two objects other than connection lines meet there; with one or none
    // it joins nothing.
    if (s == e) {
        return copper(atStart) <= 1 ? takeOff() : false;
    }
    if (copper(atStart) > 0 && copper(atEnd) > 0) {
        return false;
    }
    // One end meets only connection lines: the chain through that point is laid anew.
    return RebuildConnectionChain(line);
}

void PcbNetConnectivityGraph::ProcessChangedMembers() {
    DrawObj* m = net->GetHead();
    while (m != nullptr) {
        DrawObj* next = m->GetNextInNet();
        const bool added = m->GetMark(kAdded);
        const bool lost = m->GetMark(kLostConnection);
        // The marks are cleared before the work on the member. The walk can start again from the
        // head, and members already handled are then passed over; with the marks still set it
        // could repeat without end.
        m->SetMark(kAdded, false);
        m->SetMark(kLostConnection, false);
        m->SetMark(kNewPiece, false);
        if (added && m->GetKind() == ObjKind::kLine && ShouldSplitCrossingTraces()) {
            // The member may leave the board here; the walk then starts again from the head.
            std::vector<DrawObj*> pieces;
            bool split = SplitCrossingTraces(m, pieces);
            // Goes by index because SplitCrossingTraces is handed the same vector and can append
            // to it. Pieces added on the way are split in their turn.
            for (size_t k = 0; k < pieces.size(); ++k) {
                pieces[k]->SetMark(kNewPiece, false);
                // The call stands before the || so that it runs even when an earlier piece was
                // already split.
                split = SplitCrossingTraces(pieces[k], pieces) || split;
            }
            if (split) {
                m = net->GetHead();
                continue;
            }
        }
        if (m->GetKind() == ObjKind::kFromTo && (added || lost) && ValidateConnectionLine(m)) {
            // The line, and others of its chain, may have left the net, so the next member read
            // earlier cannot be relied on and the walk goes back to the head.
            next = net->GetHead();
        }
        m = next;
    }
}

// Works in two halves after the changed members are processed. A removal may have separated
// groups, so lines are laid between them; an addition may have joined islands, so lines that have
// become redundant are taken off.
void PcbNetConnectivityGraph::Rebuild(bool forced) {
    LinkDeferred();
    ApplyPendingMarks();
    if (net->IsEmpty()) {
        membersAdded = membersRemoved = false;
        return;
    }
    rebuilding = true;
    PcbNetMgr* mgr = BoardNet()->GetPcbOwner();
    bool openedBatch = false;
    const bool changed = membersAdded || membersRemoved;
    // A batch is opened only if no undo group is open. A batch opened here is also closed here and
    // the undo manager cleared after it; inside a caller's group the changes stay with that group.
    if (changed && mgr != nullptr && !mgr->GetUndoMgr().IsGroupOpen()) {
        mgr->BeginBatch();
        openedBatch = true;
    }
    if (changed) {
        ProcessChangedMembers();
    }
    if (membersRemoved) {
        MinSpanTree tree(net);
        // Room for two points per member, counted in 64 bits: 3 nodes and 4 objects reserve 14.
        tree.Reserve(2 * (static_cast<int64_t>(net->GetNodeCount()) + net->GetObjectCount()));
        const int32_t groups = FeedIslands(tree);
        if (tree.Count() > 0 && groups > 1) {
            // The connection lines only join the net while the tree is laid.
            const bool outer = joining_;
            if (!outer) {
                // A line between each two islands, found by its ends.
                BeginJoining(static_cast<size_t>(groups - 1), true);
            }
            // The spanning tree is computed only on a forced rebuild of a net whose optimize flag
            // is set; otherwise the groups are joined by Chain.
            if (forced && BoardNet()->GetOptimizeFlag()) {
                tree.Compute(0, groups, true, nullptr);
            } else {
                tree.Chain();
            }
            if (!outer) {
                EndJoining();
            }
        }
    }
    if (membersAdded) {
        const bool before = linksChanged;
        std::vector<DrawObj*> redundant;
        CollectRedundantConnections(redundant);
        // The lines are collected first and taken off afterwards, since taking one off changes the
        // member list that the search walks.
        for (DrawObj* line : redundant) {
            if (mgr == nullptr || !mgr->UnplaceAndHide(line)) {
                ZASSERT_FAILED();
            }
        }
        // The island numbers count as out of date if they were so before or if a line was taken
        // off. Otherwise the flag is cleared.
        linksChanged = before || !redundant.empty();
    }
    if (openedBatch) {
        mgr->EndBatch(false);
        mgr->GetUndoMgr().Clear();
    }
    rebuilding = false;
    // Cleared last, so that changes made by the rebuild itself do not count as new ones for the
    // next.
    membersAdded = membersRemoved = false;
}

// Lays the tree lines between separated groups whatever the change flags say. The flags are kept
// and put back, so a change that was waiting for Rebuild before the call still waits after it.
void PcbNetConnectivityGraph::RecomputeConnectionLines() {
    LinkDeferred();
    ApplyPendingMarks();
    const bool added = membersAdded;
    const bool removed = membersRemoved;
    MinSpanTree tree(net);
    tree.Reserve(2 * (static_cast<int64_t>(net->GetNodeCount()) + net->GetObjectCount()));
    const int32_t groups = FeedIslands(tree);
    // EndDraw is owed only if BeginDraw succeeded, hence the stored result.
    const bool drawing = CurrentPort != nullptr && CurrentPort->BeginDraw();
    if (tree.Count() > 0 && groups > 1 && !tree.Compute(0, groups, true, nullptr)) {
        ZASSERT_FAILED();
    }
    if (drawing) {
        CurrentPort->EndDraw();
    }
    membersAdded = added;
    membersRemoved = removed;
}

void PcbNetConnectivityGraph::CollectConnected(DrawObj* obj, std::vector<DrawObj*>& out) const {
    // Links still waiting are found first: the answer is as if none had waited.
    const_cast<PcbNetConnectivityGraph*>(this)->LinkDeferred();
    AppendConnected(obj, out);
}

// --- planes ---

DrawObj* PcbNetConnectivityGraph::FindPlaneUnderPad(PadVia* pad, int32_t layerNumber) {
    // Finds the plane that reaches the pad's hole on the layer. Of nested plane objects the
    // innermost counts, and this net's plane layer object stands in when no plane object holds the
    // hole. The result is null when the plane found belongs to another net.
    LinkDeferred();
    if (pad == nullptr || layerNumber < 1 || layerNumber > 999) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (!FeedsPlane(*pad, layerNumber)) {
        return nullptr;
    }
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(layerNumber) : nullptr;
    if (layer == nullptr || layer->GetLocator() == nullptr || !layer->IsPlane()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const AppPoint hole = pad->GetHolePosition();
    DrawObj* candidate = nullptr;
    bool stopped = false;
    static const int32_t kKinds[] = {ObjKind::kLine, ObjKind::kArc, ObjKind::kPcbPoly,
                                     ObjKind::kPlane, 0};
    LocIter iter(layer->GetLocator());
    auto visit = [&](DrawObj* obj) {
        const int32_t kind = obj->GetKind();
        if (kind == ObjKind::kPlane) {
            auto* plane = static_cast<Plane*>(obj);
            // A hole on the plane's own lines ends the search with no plane, as does a trace, arc
            // or polygon with a connection point at the hole.
            if (plane->LinesContainPoint(hole)) {
                stopped = true;
                return;
            }
            if (!plane->ContainsPoint(hole)) {
                return;
            }
            if (candidate == nullptr) {
                candidate = plane;
                return;
            }
            const AppPoly& mine = plane->GetPolygonRef();
            const AppPoly& theirs = static_cast<Plane*>(candidate)->GetPolygonRef();
            // The inner of two nested planes wins in whichever order they are met: a 50 by 50
            // plane inside one of 100 by 100 replaces it, and is not replaced by it. Where neither
            // lies within the other, the plane of another net is preferred, so the net test at the
            // end answers null.
            if (PolygonWithin(mine, theirs) ||
                (plane->GetNetIndex() != pad->GetNetIndex() && !PolygonWithin(theirs, mine))) {
                candidate = plane;
            }
        } else if ((kind == ObjKind::kLine || kind == ObjKind::kArc || kind == ObjKind::kPcbPoly) &&
                   PcbNet::HasConnectionPointAt(obj, hole, layerNumber)) {
            stopped = true;
        }
    };
    for (DrawObj* obj = iter.StartAll(kKinds); obj != nullptr && !stopped; obj = iter.Next()) {
        visit(obj);
    }
    if (stopped) {
        return nullptr;
    }
    // Plane layer objects are held by the graph and looked up in its own list, after the plane
    // objects found by the locator.
    if (candidate == nullptr) {
        for (const auto& plane : PlaneLayers()) {
            if (plane->GetLayer() == layerNumber) {
                candidate = plane.get();
                break;
            }
        }
    }
    return candidate != nullptr && candidate->GetNetIndex() == pad->GetNetIndex() ? candidate
                                                                                  : nullptr;
}

void PcbNetConnectivityGraph::CollectPlanesUnder(PadVia* pad, std::vector<DrawObj*>& out) {
    LinkDeferred();
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return;
    }
    // Adds at most one plane per plane layer, because FindPlaneUnderPad settles on a single one.
    for (Layer* layer : layers->GetLayers()) {
        auto* board = static_cast<PcbLayer*>(layer);
        if (!board->IsPlane()) {
            continue;
        }
        if (DrawObj* plane = FindPlaneUnderPad(pad, board->GetNumber()); plane != nullptr) {
            ZASSERT(plane->GetLayer() == board->GetNumber());
            out.push_back(plane);
        }
    }
}

// Does nothing for null, for an object that is not a via, or when the net holds no plane.
void PcbNetConnectivityGraph::LinkViaToPlanes(DrawObj* via) {
    LinkDeferred();
    if (via == nullptr || via->GetKind() != ObjKind::kVia || BoardNet()->GetPlaneCount() <= 0) {
        return;
    }
    std::vector<DrawObj*> planes;
    CollectPlanesUnder(static_cast<PadVia*>(via), planes);
    for (DrawObj* plane : planes) {
        AddLink(via, plane);
    }
}

// Goes through the pads and vias whose hole lies in the plane and makes this plane their one plane
// on its layer if FindPlaneUnderPad chooses it. A small plane set inside a large one thus takes
// over the pads within it. The plane must already be findable by that search, or it gets no link.
void PcbNetConnectivityGraph::AddPlane(DrawObj* plane) {
    LinkDeferred();
    ApplyPendingMarks();
    PcbNet* board = BoardNet();
    const int32_t layer = plane->GetLayer();
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (!IsGraphPadOrVia(m)) {
            continue;
        }
        auto* pad = static_cast<PadVia*>(m);
        // These tests need only the pad and the plane, so they come before the search over the
        // layer.
        if (!FeedsPlane(*pad, layer) || !plane->ContainsPoint(pad->GetHolePosition())) {
            continue;
        }
        DrawObj* found = FindPlaneUnderPad(pad, layer);
        if (found != nullptr && found != plane) {
            continue;
        }
        if (found == plane && !HasLink(pad, plane)) {
            AddLink(pad, plane);
        }
        // Links to other planes on the same layer go, also when the search found no plane. The
        // loop runs backwards because RemoveLink shortens the list.
        for (int32_t i = LinkCount(pad) - 1; i >= 0; --i) {
            DrawObj* other = LinkAt(pad, i);
            if (other != plane && IsPlaneLike(other) && other->GetLayer() == layer) {
                RemoveLink(pad, other);
                if (IsImmediate()) {
                    // A pad taken from another plane may leave a part of the net separated, so the
                    // next Rebuild has to look for groups to join.
                    membersRemoved = true;
                }
            }
        }
    }
    (void)board;
    if (IsImmediate()) {
        plane->SetMark(kAdded, true);
        membersAdded = true;
    }
}

void PcbNetConnectivityGraph::RemovePlane(DrawObj* plane) {
    LinkDeferred();
    ApplyPendingMarks();
    const bool immediate = IsImmediate();
    // First the links are cut and the neighbours marked as having lost a connection; only then are
    // the pads offered to another plane, which needs the plane's outline but not its links.
    for (int32_t i = LinkCount(plane) - 1; i >= 0; --i) {
        DrawObj* other = LinkAt(plane, i);
        RemoveLink(plane, other);
        if (immediate) {
            other->SetMark(kLostConnection, true);
            membersRemoved = true;
        }
    }
    const int32_t layer = plane->GetLayer();
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (!IsGraphPadOrVia(m) || m == plane) {
            continue;
        }
        auto* pad = static_cast<PadVia*>(m);
        if (!plane->ContainsPoint(pad->GetHolePosition()) || !FeedsPlane(*pad, layer)) {
            continue;
        }
        DrawObj* other = FindPlaneUnderPad(pad, layer);
        // The search may still find the plane being removed, and that must not count as a
        // replacement. A real one sets membersAdded, so that Rebuild also looks for lines the new
        // link makes redundant.
        if (other != nullptr && other != plane) {
            AddLink(pad, other);
            if (immediate) {
                membersAdded = true;
            }
        }
    }
}

void PcbNetConnectivityGraph::SetPlaneLayer(bool add, int32_t layer) {
    LinkDeferred();
    if (add) {
        auto plane = std::make_unique<PlaneLayerObj>(static_cast<int16_t>(layer), net->GetIndex());
        plane->SetConnectionGroup(++net->connectionCounter);
        PlaneLayerObj* raw = plane.get();
        // The object goes into the list before AddPlane runs, because FindPlaneUnderPad looks for
        // it there. The raw pointer stays good when the vector grows, since the vector holds only
        // the owning pointers.
        Rare().planeLayers.push_back(std::move(plane));
        AddPlane(raw);
        return;
    }
    if (rare_ == nullptr) {
        return;
    }
    std::vector<std::unique_ptr<PlaneLayerObj>>& planes = rare_->planeLayers;
    for (auto it = planes.begin(); it != planes.end(); ++it) {
        if ((*it)->GetLayer() == layer) {
            // Taken out of the list before RemovePlane, so that the search for a replacement no
            // longer finds it, but kept alive until its links are cut. The list may be freed by
            // DropRareWhenEmpty, so nothing after that touches it.
            std::unique_ptr<PlaneLayerObj> plane = std::move(*it);
            planes.erase(it);
            RemovePlane(plane.get());
            DropRareWhenEmpty();
            return;
        }
    }
}

// Layer 0 asks for a link to a plane on any layer.
bool PcbNetConnectivityGraph::IsLinkedToPlane(const DrawObj* obj, int32_t layer) const {
    // Links still waiting are found first: the answer is as if none had waited.
    const_cast<PcbNetConnectivityGraph*>(this)->LinkDeferred();
    const int32_t links = LinkCount(obj);
    for (int32_t i = 0; i < links; ++i) {
        const DrawObj* other = LinkAt(obj, i);
        if (IsPlaneLike(other) && (layer == 0 || other->GetLayer() == layer)) {
            return true;
        }
    }
    return false;
}

// --- split ---

void PcbNetConnectivityGraph::SplitNet() {
    LinkDeferred();
    ApplyPendingMarks();
    PcbNet* board = BoardNet();
    PcbNetMgr* mgr = board->GetPcbOwner();
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    std::vector<DrawObj*> nodes;
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (m->IsNetNode()) {
            nodes.push_back(m);
        }
    }
    if (nodes.empty()) {
        return;
    }
    std::reverse(nodes.begin(), nodes.end());
    // A split is considered only if the nodes do not share one island: groups 2, 2 and 2 return
    // early, 1 and 2 go on. Numbers that are out of date are refreshed first.
    if (linksChanged) {
        ComputeIslands();
    }
    auto island = [](DrawObj* obj) {
        return obj->HasConnectivityRecord() ? obj->GetConnectedObjects()->group : 0;
    };
    const int32_t first = island(nodes.front());
    if (std::all_of(nodes.begin(), nodes.end(), [&](DrawObj* n) { return island(n) == first; })) {
        return;
    }
    // Nodes in node order: the iterator's order, newest first.
    nodes.clear();
    for (DrawObj* n = net->FirstNode(); n != nullptr; n = net->NextNode()) {
        nodes.push_back(n);
    }
    std::vector<DrawObj*> seeds;
    // A plane goes in front of the nodes because the first group keeps the old net. The part that
    // holds this plane therefore keeps its name and index.
    if (board->GetPlaneCount() > 0) {
        if (!PlaneLayers().empty()) {
            seeds.push_back(PlaneLayers().front().get());
        } else {
            for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
                if (m->GetKind() == ObjKind::kPlane) {
                    seeds.push_back(m);
                    break;
                }
            }
        }
    }
    seeds.insert(seeds.end(), nodes.begin(), nodes.end());

    // Recording is off while the objects move, so that the split is recorded once as a whole
    // further down and not step by step.
    EcoMgr* eco = CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr;
    const bool recording = eco != nullptr && eco->IsRecording();
    if (eco != nullptr) {
        eco->SetRecording(false);
    }
    const int32_t oldIndex = net->GetIndex();
    // The groups are collected first: moving a group replaces objects that later seeds name.
    std::vector<std::vector<DrawObj*>> groups;
    for (DrawObj* seed : seeds) {
        // The kNewPiece mark serves as the visited mark here; a seed already collected with an
        // earlier group starts none of its own.
        if (seed->GetNetIndex() != oldIndex || seed->GetMark(kNewPiece)) {
            continue;
        }
        std::vector<DrawObj*>& group = groups.emplace_back();
        std::deque<DrawObj*> queue{seed};
        seed->SetMark(kNewPiece, true);
        // This walk also follows connection lines, unlike the island numbers tested above. Nodes
        // joined only by such lines therefore form one group, and if that is the only group no new
        // net is made.
        while (!queue.empty()) {
            DrawObj* obj = queue.front();
            queue.pop_front();
            group.push_back(obj);
            const int32_t links = LinkCount(obj);
            for (int32_t i = 0; i < links; ++i) {
                DrawObj* other = LinkAt(obj, i);
                if (other->GetNetIndex() == oldIndex && !other->GetMark(kNewPiece)) {
                    other->SetMark(kNewPiece, true);
                    queue.push_back(other);
                }
            }
        }
    }
    std::vector<DrawObj*> collected;
    std::vector<std::string> newNames;
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::vector<DrawObj*>& group = groups[g];
        // The first group stays where it is, so three groups make two new nets.
        if (g == 0) {
            collected.insert(collected.end(), group.begin(), group.end());
            continue;
        }
        PcbNet* fresh = static_cast<PcbNet*>(mgr->NewNet(static_cast<int16_t>(mgr->FindFreeIndex())));
        const std::string name = mgr->MakeNewNetName();
        fresh->SetName(name.c_str());
        if (!mgr->Add(fresh)) {
            ZASSERT_FAILED();
            delete fresh;
            // The group stays in the old net, and its objects still need their marks cleared.
            collected.insert(collected.end(), group.begin(), group.end());
            continue;
        }
        mgr->RecordNetUndo(0, fresh);
        newNames.push_back(name);
        const int32_t newIndex = fresh->GetIndex();
        for (DrawObj* obj : group) {
            // The plane layer object is owned by this graph, so it stays with the old net.
            if (obj->GetKind() == ObjKind::kPlaneLayerObj) {
                collected.push_back(obj);
                continue;
            }
            // A pad with an owner pattern moves itself, while other objects are replaced by
            // copies. Its removal is recorded with the old index before the index is cleared, and
            // its arrival after AddNode, which must have set the new index.
            if (obj->GetKind() == ObjKind::kPad && static_cast<PadVia*>(obj)->ownerPattern != nullptr) {
                board->RemoveNode(obj);
                mgr->RecordNodeUndo(1, obj, oldIndex);
                obj->SetNetIndex(0);
                fresh->AddNode(obj);
                mgr->RecordNodeUndo(0, obj, newIndex);
                ZASSERT(obj->GetNetIndex() == newIndex);
                collected.push_back(obj);
                continue;
            }
            DrawObj* ref = obj;
            // Connection lines are taken off and not copied; the check of the new nets at the end
            // can lay what they need.
            if (obj->GetKind() == ObjKind::kFromTo) {
                ZASSERT(mgr->UnplaceAndHide(ref));
                continue;
            }
            DrawObj* copy = obj->Clone();
            if (copy == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            // The copy may have taken over the mark from its original. It is not in the collected
            // list, so the mark has to be cleared here.
            copy->SetMark(kNewPiece, false);
            copy->SetNetIndex(newIndex);
            // The original leaves the board before its copy is placed, so the two do not lie there
            // together.
            ZASSERT(mgr->UnplaceAndHide(ref));
            if (!mgr->PlaceObject(copy, 1, 1)) {
                ZASSERT_FAILED();
                delete copy;
            } else if (CurrentPort != nullptr && CurrentPort->IsDrawing()) {
                copy->Draw(0, 0);
            }
        }
    }
    // The objects replaced by copies are gone; the rest lose the collected mark.
    for (DrawObj* obj : collected) {
        obj->SetMark(kNewPiece, false);
    }
    if (eco != nullptr) {
        // Put back before the split is recorded, so the record is made under the state the caller
        // had set.
        eco->SetRecording(recording);
    }
    if (newNames.empty()) {
        return;
    }
    if (eco != nullptr && net->GetNameText() != nullptr) {
        std::vector<AString> names(newNames.begin(), newNames.end());
        eco->RecordNetSplit(net->GetNameText(), names, mgr->GetUndoMgr().IsGroupOpen());
    }
    InfoBox(kButtonsOk, PcbNet::kSplitMessage, nullptr, net->GetNameText() != nullptr ? net->GetNameText() : "");
    // The new nets are looked up again by name, and a name that leads nowhere or back to this net
    // is passed over. Marking a net's members as changed makes its check treat them as new.
    for (const std::string& name : newNames) {
        Net* found = mgr->FindNet(name.c_str());
        if (found != nullptr && found != net) {
            auto* split = static_cast<PcbNet*>(found);
            split->GetPcbGraph()->MarkAllDirty();
            split->CheckAndPrune(false);
        }
    }
}
