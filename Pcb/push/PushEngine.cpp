// The push engine's operations, the wave loop over the work queue, and rollback.
#define ZASSERT_SOURCE "Pcb/PushEngine"
#include "Pcb/push/PushEngine.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/gloss/Glossing.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/push/Probe.h"
#include "Pcb/push/PushUtils.h"
#include "Pcb/route/RouteToolUtils.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

namespace {

// The engine is built empty-handed: the slot starts null and Instance fills it. Handing out a
// reference to the slot itself, not to the engine, is what lets ResetForTests swap in another
// engine.
std::unique_ptr<PushEngine>& EngineSlot() {
    static std::unique_ptr<PushEngine> engine;
    return engine;
}

PcbDesign* BoardDesign() {
    return dynamic_cast<PcbDesign*>(CurrentDesign);
}

PcbNetMgr* BoardNets() {
    return CurrentDesign != nullptr ? dynamic_cast<PcbNetMgr*>(CurrentDesign->netMgr) : nullptr;
}

// Yields 0 when no board design or no rules manager is there, so callers then search with boxes
// that are not widened at all.
int32_t LargestClearance() {
    PcbDesign* design = BoardDesign();
    auto* rules = design != nullptr ? dynamic_cast<PcbRulesMgr*>(design->rulesMgr) : nullptr;
    return rules != nullptr ? rules->GetMaxClearance() : 0;
}

// Pushing needs a grid of one step value: every pushed vertex lies on it.
bool GridIsUniform() {
    const GridMngr* grid = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
    // A missing design or grid counts as not uniform, which makes PushRoute refuse before it has
    // changed anything.
    return grid != nullptr && grid->IsActiveGridUniform();
}

// Depth limit and violation limit by push level.
struct Limits {
    int32_t depth;
    int32_t violations;
};
// Indexed by push level: level 1, for instance, allows a depth of 25 and 100 violations.
constexpr Limits kLimits[] = {{10, 30}, {25, 100}, {50, 300}};

// Null is answered with false, so a violation's obstacle can be passed in unchecked.
bool IsBoardSegment(const DrawObj* object) {
    return object != nullptr && object->GetLayer() == PcbLayerMgr::kBoard &&
           (object->GetKind() == ObjKind::kLine || object->GetKind() == ObjKind::kArc);
}

// The board-outline lines and arcs that the segments violate, in segment order.
void FindBoardOutlineViolations(PcbDesign& design, const std::vector<DrawObj*>& segments,
                                int32_t reach, std::vector<PushEngine::Violation>& out) {
    // The list is emptied even when no board layer is found, so an empty result means nothing was
    // hit, not that old entries survived.
    out.clear();
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    PcbLayer* board = layers != nullptr ? layers->GetPcbLayer(PcbLayerMgr::kBoard) : nullptr;
    if (board == nullptr || board->GetLocator() == nullptr) {
        return;
    }
    static constexpr int32_t kOutlineKinds[] = {ObjKind::kLine, ObjKind::kArc, 0};
    for (size_t i = 0; i < segments.size(); ++i) {
        const DrawObj* segment = segments[i];
        if (segment == nullptr) {
            continue;
        }
        const AppRect& bounds = segment->GetBounds();
        // The sum is made in 64 bits and clamped, because a box near the edge of the coordinate
        // range would otherwise wrap round: INT32_MIN + 5 shrunk by a reach of 10 gives INT32_MIN,
        // not a large positive value.
        const auto grown = [reach](int32_t v, int32_t sign) {
            return static_cast<int32_t>(
                std::clamp<int64_t>(int64_t{v} + sign * int64_t{reach}, INT32_MIN, INT32_MAX));
        };
        const AppRect box(AppRect::kCorners, grown(bounds.left, -1), grown(bounds.bottom, -1),
                          grown(bounds.right, 1), grown(bounds.top, 1));
        // The locator walk is finished before any candidate is tested, so nothing the clearance
        // test does can disturb the iterator.
        std::vector<DrawObj*> candidates;
        LocIter it(board->GetLocator());
        for (DrawObj* object = it.StartTouching(box, kOutlineKinds); object != nullptr;
             object = it.Next()) {
            candidates.push_back(object);
        }
        for (DrawObj* object : candidates) {
            if (IsBoardSegment(object) &&
                ViolationDetector::IsViolation(design, *segment, *object)) {
                // The index is the position in the caller's list with skipped nulls counted, since
                // TrimRoute uses it to slice the route.
                out.emplace_back(static_cast<int32_t>(i), object);
            }
        }
    }
}

}  // namespace

// An existing hold is only ever widened to an earlier group. With a hold from 12 and a request
// from 8 it moves to 8; with a hold from 5 it stays at 5. Without a net manager undo_ remains null
// and the destructor does nothing.
PushEngine::HeldUndoHistory::HeldUndoHistory(int32_t from) {
    PcbNetMgr* nets = BoardNets();
    if (nets == nullptr) {
        return;
    }
    undo_ = &nets->GetUndoMgr();
    wasHolding_ = undo_->IsHolding();
    previousFrom_ = undo_->HeldFrom();
    if (!wasHolding_ || previousFrom_ > from) {
        undo_->HoldGroupsFrom(from);
    }
}

PushEngine::HeldUndoHistory::~HeldUndoHistory() {
    if (undo_ == nullptr) {
        return;
    }
    // The earlier hold is put back at its own start, so one that was widened to this operation's
    // mark shrinks again; a hold that did not exist before is released.
    if (wasHolding_) {
        undo_->HoldGroupsFrom(previousFrom_);
    } else {
        undo_->ReleaseHeldGroups();
    }
}

PushEngine* PushEngine::Instance() {
    std::unique_ptr<PushEngine>& engine = EngineSlot();
    if (engine == nullptr) {
        engine = std::make_unique<PushEngine>();
    }
    return engine.get();
}

// The old engine is destroyed here, so a pointer obtained earlier from Instance must not be used
// afterwards.
void PushEngine::ResetForTests() {
    EngineSlot() = std::make_unique<PushEngine>();
}

PushEngine::PushEngine() = default;
// Defined here and not in the header because the queue owns Probe objects through unique_ptr, and
// destroying them needs the complete Probe type, which the header only forward-declares.
PushEngine::~PushEngine() = default;

// Either sign is enough, so an object the user has route-locked still reports protected after
// SetProtected(object, false).
bool PushEngine::IsProtected(const DrawObj* object) {
    return object != nullptr && (object->IsRouteLocked() || object->GetProtectionMark());
}

// The mark is the push's own: the route lock is the user's, and stays as the user left it.
void PushEngine::SetProtected(DrawObj* object, bool on) {
    if (object != nullptr) {
        object->SetProtectionMark(on);
    }
}

// Resets the per-operation state but not the detector, which the caller has set beforehand. A
// level outside 0 to 2 is treated as level 0.
void PushEngine::BeginOperation(int32_t level) {
    ZASSERT(level >= 0 && level <= 2);
    const Limits& limits = kLimits[level >= 0 && level <= 2 ? level : 0];
    clearanceReach = LargestClearance();
    // Must be read before the first change: groups made by the operation get higher numbers, so
    // with a mark of 40 undoing back to group 41 takes away the whole operation.
    operationMark = RouteToolUtils::ChangeStamp();
    pushLevel = level >= 0 && level <= 2 ? level : 0;
    depthLimit = limits.depth;
    violationLimit = limits.violations;
    depth = 0;
    wave = 0;
    touchedRoute = 0;
    directPath = 0;
    routeNet = 0;
    routeConnectionGroup = 0;
    islands.Clear();
}

void PushEngine::EndOperation() {
    // The queue goes first because ClearMarksSince spares the objects of queued probes; in the
    // other order their marks would outlive the operation.
    ClearQueue();
    ClearMarksSince(operationMark);
    depth = 0;
    wave = 0;
    detector = nullptr;
}

// The route acts as the first pusher, the wave loop then works through what that step queued, and
// the outcome is checked for broken islands and remaining violations. The detector is set early,
// so the exit for an unsuitable grid has to clear it again or the engine would appear to be
// running.
bool PushEngine::PushRoute(const std::vector<DrawObj*>& route, ViolationDetector* routeDetector,
                           int32_t, bool directPathFlag, int32_t level, int32_t, uint8_t& touched) {
    ZASSERT(!route.empty());
    ZASSERT(routeDetector != nullptr);
    ZASSERT(!IsRunning());
    touched = 0;
    if (route.empty() || route.front() == nullptr || routeDetector == nullptr || IsRunning()) {
        return false;
    }
    detector = routeDetector;
    if (!GridIsUniform()) {
        detector = nullptr;
        return false;
    }
    BeginOperation(level);
    directPath = directPathFlag ? 1 : 0;
    routeNet = route.front()->GetNetIndex();
    routeConnectionGroup = route.front()->UpdateNetConnections();
    bool result = false;
    {
        // The inner scope keeps the hold alive until the undo calls below have run.
        const HeldUndoHistory held(operationMark);
        Probe probe(&route);
        result = PushProbe(probe) && RunWaves() && KeepsIslands();
        // A push that leaves the route or what it moved breaking a clearance has not made
        // room: refused like one that could not move the obstacles.
        if (result && LeavesViolations(route)) {
            RouteToolUtils::UndoToGroup(operationMark + 1);
            result = false;
        }
        // RunWaves rolls back only to its own mark, taken after the first push step, so this undo
        // is what takes back that first step as well.
        if (!result) {
            // A refused push leaves the board as the operation found it.
            RouteToolUtils::UndoToGroup(operationMark + 1);
        }
    }
    EndOperation();
    // EndOperation leaves touchedRoute alone, so it can still be read here.
    touched = touchedRoute;
    return result;
}

bool PushEngine::KeepsIslands() {
    if (!islands.Broken(routeNet).empty()) {
        RouteToolUtils::UndoToGroup(operationMark + 1);
        return false;
    }
    return true;
}

// Works through the queue first in, first out, with an empty entry closing each ring. From [A,
// separator], if pushing A queues C, the queue becomes [separator, C]; the separator is popped,
// the wave count rises to 2 and a new separator goes behind C. The loop ends when a separator is
// popped with nothing behind it.
bool PushEngine::RunWaves() {
    wave = 1;
    queue.push_back(QueueEntry{});
    const int32_t rollbackMark = RouteToolUtils::ChangeStamp();
    bool result = true;
    while (!queue.empty()) {
        // Marks are rebuilt on each turn, so objects whose probe has left the queue lose theirs
        // while those still waiting are protected.
        ClearMarksSince(operationMark);
        for (QueueEntry& entry : queue) {
            if (entry.probe != nullptr) {
                Protect(*entry.probe);
            }
        }
        QueueEntry& front = queue.front();
        if (front.probe != nullptr) {
            Probe& pusher = *front.probe;
            // The pusher drops its own marks for its turn, after the loop above has just set them
            // along with the others'.
            for (DrawObj* object : pusher.Objects()) {
                SetProtected(object, false);
            }
            // The entry must stay at the front during the step, because it owns the probe that
            // pusher refers to. Entries appended to a deque meanwhile do not invalidate that
            // reference, and Rollback spares the front entry.
            const bool stepDone = PushProbe(pusher);
            queue.pop_front();
            if (!stepDone) {
                result = false;
                break;
            }
            continue;
        }
        queue.pop_front();
        if (queue.empty()) {
            break;
        }
        // At most three rings: the route's obstacles, theirs, and one more.
        if (++wave > 3) {
            result = false;
            break;
        }
        queue.push_back(QueueEntry{});
    }
    wave = 0;
    if (!result) {
        Rollback(rollbackMark);
    }
    return result;
}

void PushEngine::Protect(Probe& probe) {
    const int32_t net = probe.GetNet();
    // A probe without a net gets no marks: ClearMarksSince finds objects through their nets and
    // could not remove them again.
    if (net <= 0) {
        return;
    }
    for (DrawObj* object : probe.Objects()) {
        SetProtected(object, true);
    }
    PcbNetMgr* nets = BoardNets();
    if (Net* owner = nets != nullptr ? nets->GetNet(net) : nullptr) {
        // The stamp is what makes ClearMarksSince visit this net, even if no object of it has been
        // changed yet.
        owner->changeStamp = RouteToolUtils::ChangeStamp();
    }
}

void PushEngine::ClearMarksSince(int32_t mark) {
    PcbNetMgr* nets = BoardNets();
    if (nets == nullptr) {
        return;
    }
    std::unordered_set<const DrawObj*> queued;
    for (const QueueEntry& entry : queue) {
        if (entry.probe != nullptr) {
            queued.insert(entry.probe->Objects().begin(), entry.probe->Objects().end());
        }
    }
    for (SetObj* member = nets->First(); member != nullptr; member = nets->Next()) {
        auto* net = dynamic_cast<Net*>(member);
        // A net stamped with exactly the mark is still visited, since Protect may stamp one before
        // the operation has made its first undo group.
        if (net == nullptr || net->changeStamp < mark) {
            continue;
        }
        // Pads are the net's nodes, not among its objects; a queued pad is marked too.
        for (DrawObj* object = net->FirstObject(); object != nullptr; object = net->NextObject()) {
            if (queued.count(object) == 0) {
                SetProtected(object, false);
            }
        }
        for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
            if (queued.count(node) == 0) {
                SetProtected(node, false);
            }
        }
    }
}

bool PushEngine::IsQueued(const DrawObj* object) const {
    for (const QueueEntry& entry : queue) {
        if (entry.probe == nullptr) {
            continue;
        }
        for (const DrawObj* queued : entry.probe->Objects()) {
            if (queued == object) {
                return true;
            }
        }
    }
    return false;
}

void PushEngine::Enqueue(std::unique_ptr<Probe> probe) {
    // A null probe would be read by the wave loop as a separator, so it is turned away.
    if (probe == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (probe->GetNet() > 0) {
        Protect(*probe);
    }
    queue.push_back(QueueEntry{std::move(probe), RouteToolUtils::ChangeStamp()});
}

void PushEngine::Rollback(int32_t mark) {
    // Every group made after the mark is undone, and every entry queued after it goes with
    // them: its objects may be among those undone.
    RouteToolUtils::UndoToGroup(mark + 1);
    bool separatorRemoved = false;
    while (queue.size() > 1) {
        QueueEntry& last = queue.back();
        // Entries queued at the mark itself stay, as their objects predate the undone groups. With
        // mark 40, [A(38), separator, C(42)] loses C and then the separator, which has no probe to
        // stop the loop, and keeps A.
        if (last.probe != nullptr && last.mark <= mark) {
            break;
        }
        separatorRemoved = separatorRemoved || last.probe == nullptr;
        queue.pop_back();
    }
    // The separator dropped on the way is put back at the end, so that the wave loop still finds
    // the boundary of the current ring: the example above ends as [A, separator].
    if (separatorRemoved) {
        queue.push_back(QueueEntry{});
    }
}

void PushEngine::ClearQueue() {
    queue.clear();
}

bool PushEngine::TrimAtBoardOutline(ViolationDetector* routeDetector, std::vector<DrawObj*>& route,
                                    uint8_t& touched) {
    ZASSERT(!route.empty());
    ZASSERT(routeDetector != nullptr);
    ZASSERT(!IsRunning());
    touched = 0;
    if (route.empty() || route.front() == nullptr || routeDetector == nullptr || IsRunning()) {
        return false;
    }
    detector = routeDetector;
    // BeginOperation is not called for a trim, so the flag is cleared by hand.
    touchedRoute = 0;
    const bool result = TrimRoute(route);
    touched = touchedRoute;
    // The detector marks a running operation: it never outlives the call.
    detector = nullptr;
    return result;
}

// Every false return comes before the design or the route vector is changed, so there is nothing
// to undo.
bool PushEngine::TrimRoute(std::vector<DrawObj*>& route) {
    PcbDesign* design = BoardDesign();
    if (design == nullptr) {
        return false;
    }
    clearanceReach = LargestClearance();
    std::vector<Violation> violations;
    detector->Detect(*design, route, clearanceReach, violations);
    // Points into violations, which may therefore be refilled only while this is still null.
    const Violation* outline = nullptr;
    for (const Violation& violation : violations) {
        if (IsBoardSegment(violation.second)) {
            outline = &violation;
            break;
        }
    }
    // The detector searches a signal layer's segments against their own layer and the
    // layer-independent objects only: the board outline is looked for on its own layer.
    if (outline == nullptr) {
        FindBoardOutlineViolations(*design, route, clearanceReach, violations);
        if (!violations.empty()) {
            outline = &violations.front();
        }
    }
    if (outline == nullptr) {
        return true;
    }
    // The index is used to slice the route, so one outside it is refused.
    if (outline->first < 0 || outline->first >= static_cast<int32_t>(route.size())) {
        ZASSERT_FAILED();
        return false;
    }
    // The roles are turned round: the outline segment is the pusher, and the route from the
    // crossing segment to its end is what gives way. A hit on segment 2 of five hands over
    // segments 2, 3 and 4.
    const std::vector<DrawObj*> pusher{outline->second};
    const std::vector<DrawObj*> tail(route.begin() + outline->first, route.end());
    std::vector<DrawObj*> oldSegments;
    std::vector<DrawObj*> newSegments;
    std::vector<DrawObj*> blockers;
    int32_t side = -1;
    bool farEndInside = false;
    const int32_t made =
        PushUtils::ComputeContour(pusher, tail, PushUtils::kContourCutBack, directPath != 0,
                                  detector, oldSegments, newSegments, side, blockers, farEndInside);
    if (made != PushUtils::kContourMade || oldSegments.empty() ||
        !PushUtils::InsideWorkspace(newSegments)) {
        // These segments have not been put into the design yet, so they must be deleted here.
        for (DrawObj* segment : newSegments) {
            delete segment;
        }
        return false;
    }
    // Read before the replacement, which takes the front segment out of the design when the cut
    // begins at index 0.
    routeNet = route.front()->GetNetIndex();
    routeConnectionGroup = route.front()->UpdateNetConnections();
    ReplaceInDesign(oldSegments, newSegments);
    SpliceChain(oldSegments, newSegments, route);
    // An empty replacement is possible, for which the group is 0.
    const int32_t group = newSegments.empty() ? 0 : newSegments.front()->UpdateNetConnections();
    if (farEndInside && IsRouteConnected(group, newSegments)) {
        touchedRoute = 1;
    }
    return true;
}

bool PushEngine::GlossChanged(int32_t net, const std::vector<DrawObj*>& changed,
                              int32_t glossLevel) {
    GlossEngine& engine = *GlossEngine::Instance();
    if (glossLevel != 0) {
        engine.EnableAll();
        engine.SetLevel(glossLevel);
    } else {
        // The glossing engine is shared and keeps its options between runs, so both branches set
        // them afresh; level 0 leaves just the collinear option on.
        engine.DisableAll();
        engine.SetOption(GlossEngine::kCollinear, true);
    }
    // Taken before the run, so that the stamping afterwards can tell what glossing added.
    const int32_t mark = RouteToolUtils::ChangeStamp();
    const bool glossed =
        engine.Run(changed, net, detector, clearanceReach, GetPcbConfigMgr(), BoardDesign());
    PushUtils::StampAddedSince(changed, mark);
    return glossed;
}
