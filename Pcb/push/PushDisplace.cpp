// Displacement of obstacle clusters: the pusher's nearest conflicts rerouted around it or
// queued, and the two design edits every displacement uses.
#define ZASSERT_SOURCE "Pcb/PushEngine"
#include "Pcb/push/PushEngine.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/push/Probe.h"
#include "Pcb/push/ProbeUtils.h"
#include "Pcb/push/PushUtils.h"
#include "Pcb/route/RouteToolUtils.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/OctagonUtils.h"
#include "cmn/geometry/ShapeUtils.h"
#include "cmn/nets/NetConnectivityGraph.h"
#include "gen/Assert.h"
#include "gen/Geom.h"

// Helpers of this file only (named: the unity build joins the push sources).
namespace displace {

using ProbeUtils::IsLine;
using ProbeUtils::IsPadOrVia;

bool IsVia(const DrawObj* object) {
    return object != nullptr && object->GetKind() == ObjKind::kVia;
}

bool Contains(const std::vector<DrawObj*>& list, const DrawObj* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

// Only the object's own links are read; the other object's list is not consulted.
bool LinkedTo(const DrawObj* object, const DrawObj* other) {
    const int32_t links = LinkCount(object);
    for (int32_t i = 0; i < links; ++i) {
        if (LinkAt(object, i) == other) {
            return true;
        }
    }
    return false;
}

int32_t ManhattanDistance(const AppPoint& a, const AppPoint& b) {
    // Widening to 64 bits keeps the differences exact for coordinates at opposite ends of the
    // range, and the sum is capped on return. From (0,0) to (3,4) the result is 7, which serves
    // for ranking obstacles, not for clearances.
    const int64_t d = std::llabs(int64_t{a.x} - b.x) + std::llabs(int64_t{a.y} - b.y);
    return static_cast<int32_t>(std::min<int64_t>(d, INT32_MAX));
}

int32_t PointLineDistance(const AppPoint& p, const Line& line) {
    const AppPoint s = line.StartPoint();
    const AppPoint e = line.EndPoint();
    // The distance runs to the line's centre, with its width left out.
    return RoundHalfDown(PointSegmentDistance(p.x, p.y, s.x, s.y, e.x, e.y));
}

// 0 inside the board polygon, else the distance to its nearest edge.
int32_t PointPolygonDistance(const AppPoint& p, const DrawObj& polygonObject) {
    AppPoly outline;
    // An object that yields no outline counts as distance 0, the same as a point inside, so no
    // other obstacle can rank nearer.
    if (!polygonObject.GetOutline(outline, 0, 0, 1) || outline.GetCount() == 0) {
        return 0;
    }
    if (outline.IsInside(p)) {
        return 0;
    }
    // A negative value marks that no edge has been measured yet; real distances are never below
    // zero.
    double nearest = -1.0;
    const int32_t n = outline.GetCount();
    for (int32_t i = 0; i < n; ++i) {
        const AppPoint& a = outline[i];
        // The modulo joins the last vertex to the first, so the closing edge is measured too.
        const AppPoint& b = outline[(i + 1) % n];
        const double d = PointSegmentDistance(p.x, p.y, a.x, a.y, b.x, b.y);
        if (nearest < 0.0 || d < nearest) {
            nearest = d;
        }
    }
    return RoundHalfDown(nearest);
}

int32_t BoxDistance(const AppRect& a, const AppRect& b) {
    // Each gap is zero when the boxes overlap or touch on that axis, since both differences are
    // then zero or less. Boxes spanning 0 to 10 and 13 to 20 in x have a gap of 3.
    const int64_t gapX =
        std::max<int64_t>({0, int64_t{b.left} - a.right, int64_t{a.left} - b.right});
    const int64_t gapY =
        std::max<int64_t>({0, int64_t{b.bottom} - a.top, int64_t{a.bottom} - b.top});
    // With one gap at zero the boxes face each other and the sum is simply the other gap; with
    // both at zero the result is 0. Only boxes lying diagonally, with gaps such as 3 and 4, need
    // CoordDistance.
    if (gapX == 0 || gapY == 0) {
        return static_cast<int32_t>(std::min<int64_t>(gapX + gapY, INT32_MAX));
    }
    return CoordDistance(0, 0, static_cast<int32_t>(std::min<int64_t>(gapX, INT32_MAX)),
                         static_cast<int32_t>(std::min<int64_t>(gapY, INT32_MAX)));
}

// Whether a trace object has nothing connected at the point.
bool FreeAt(DrawObj* object, const AppPoint& point) {
    const int32_t links = LinkCount(object);
    for (int32_t i = 0; i < links; ++i) {
        const DrawObj* other = LinkAt(object, i);
        // From-tos and pours do not hold a trace end in place, so a point touched only by them
        // still counts as free.
        if (other == nullptr || other == object || other->GetKind() == ObjKind::kFromTo ||
            other->GetKind() == ObjKind::kCopperPour) {
            continue;
        }
        if (PcbNet::HasConnectionPointAt(other, point, object->GetLayer())) {
            return false;
        }
    }
    return true;
}

// A cluster is worked from a connected end: reversed when it starts at a pad or via, or when
// its first trace has a free end.
void OrientCluster(std::vector<DrawObj*>& cluster) {
    if (cluster.size() < 2) {
        return;
    }
    DrawObj* first = cluster.front();
    bool reverse = IsPadOrVia(first);
    if (!reverse && (IsLine(first) || first->GetKind() == ObjKind::kArc)) {
        // Only the first object is examined. A cluster whose traces are free at both extremes is
        // therefore reversed as well, and no second test follows the reversal.
        reverse = FreeAt(first, ProbeUtils::StartPoint(first)) ||
                  FreeAt(first, ProbeUtils::EndPoint(first));
    }
    if (reverse) {
        std::reverse(cluster.begin(), cluster.end());
    }
}

// Movable: the object's own can-be-pushed test.
bool AllMovableLines(const std::vector<DrawObj*>& cluster) {
    // An empty cluster also passes, but NextConflict never reports success with one.
    return std::all_of(cluster.begin(), cluster.end(),
                       [](const DrawObj* o) { return IsLine(o) && o->CanBePushed(); });
}

// Another object of the line (from-tos, pours and board polygons aside) attaches where the
// other line meets it; there the trace branches and growth stops.
bool MeetsAtJunction(const Line& line, const DrawObj& other) {
    const int32_t end = ProbeUtils::TouchingEnd(&line, &other, true);
    // Two linked lines that share no end point, such as one ending in the middle of the other, are
    // treated as a junction, so growth does not pass between them.
    if (end == 0) {
        return true;
    }
    // TouchingEnd was asked about the line's own end, so 1 stands for its end point and -1 for its
    // start.
    const AppPoint at = end == 1 ? line.EndPoint() : line.StartPoint();
    const int32_t links = LinkCount(&line);
    for (int32_t i = 0; i < links; ++i) {
        const DrawObj* third = LinkAt(&line, i);
        if (third == nullptr || third == &other || third == &line) {
            continue;
        }
        const int32_t kind = third->GetKind();
        if (kind == ObjKind::kFromTo || kind == ObjKind::kCopperPour || kind == ObjKind::kPcbPoly) {
            continue;
        }
        if (PcbNet::HasConnectionPointAt(third, at, line.GetLayer())) {
            return true;
        }
    }
    return false;
}

bool AllLines(const std::vector<DrawObj*>& objects) {
    return std::all_of(objects.begin(), objects.end(), ProbeUtils::IsLine);
}

// Meant for segments that have not entered the design, as the objects themselves are freed. The
// list is emptied so that no caller keeps the dead pointers.
void DeleteSegments(std::vector<DrawObj*>& segments) {
    for (DrawObj* segment : segments) {
        delete segment;
    }
    segments.clear();
}

// A queued probe that is a lone via with a cluster object among its connections.
Probe* QueuedViaProbeHolding(std::deque<PushEngine::QueueEntry>& queue,
                             const std::vector<DrawObj*>& cluster) {
    for (PushEngine::QueueEntry& entry : queue) {
        // The pointer handed back still belongs to its queue entry and is good only while that
        // entry stays in the queue.
        Probe* probe = entry.probe.get();
        if (probe == nullptr || probe->Objects().size() != 1 || !IsVia(probe->Objects().front())) {
            continue;
        }
        const DrawObj* via = probe->Objects().front();
        if (std::any_of(cluster.begin(), cluster.end(),
                        [via](const DrawObj* c) { return LinkedTo(via, c); })) {
            return probe;
        }
    }
    return nullptr;
}

}  // namespace displace

// Each round searches again and deals with one cluster: it is rerouted, queued or added to a
// queued via probe, or else the push fails. Searching afresh matters because the round before may
// have replaced objects in the design. A reroute leaves its new segments in newPusher, and these
// go through PushProbe before the next search, so a failure there ends this loop too.
bool PushEngine::DisplaceConflicts(Probe& probe) {
    bool extended = false;
    bool result = true;
    uint8_t tooMany = 0;
    Conflict conflict;
    while (result && NextConflict(probe, detector, clearanceReach, tooMany, conflict)) {
        // The end pad joins once, and only after a first conflict shows that there is something to
        // push. Conflicts of the pad itself therefore appear from the second search onwards. It is
        // appended at the back, so the indices of the objects already in the probe stay the same.
        if (!extended) {
            extended = true;
            if (probe.GetNet() == routeNet) {
                ExtendToEndPad(probe);
            }
        }
        std::vector<DrawObj*>& cluster = conflict.cluster;
        displace::OrientCluster(cluster);
        // One protected member is enough to give up, before anything in the cluster is queued or
        // changed. QueueCluster relies on this when it queues a whole chain without testing it
        // again.
        if (std::any_of(cluster.begin(), cluster.end(), &PushEngine::IsProtected)) {
            result = false;
            break;
        }
        // Only movable lines can be rerouted in place. A cluster holding a via, an arc or a fixed
        // line is queued as a probe of its own unless it meets damaged copper.
        if (!displace::AllMovableLines(cluster)) {
            if (MeetsDamagedCopper(cluster)) {
                result = false;
                break;
            }
            QueueCluster(cluster);
            continue;
        }
        if (Probe* viaProbe = displace::QueuedViaProbeHolding(queue, cluster)) {
            // The lines move with the via when its probe is worked.
            std::vector<DrawObj*>& objects = viaProbe->Objects();
            // Being in a queued probe also keeps these lines out of the next search, so the loop
            // does not meet them again.
            objects.insert(objects.end(), cluster.begin(), cluster.end());
            continue;
        }
        // The cast selects the list constructor; a bare nullptr would fit both pointer
        // constructors and not compile.
        Probe newPusher(static_cast<const std::vector<DrawObj*>*>(nullptr));
        result = DisplaceCluster(probe, cluster, newPusher);
        if (result && !newPusher.Objects().empty()) {
            result = PushProbe(newPusher);
        }
    }
    // NextConflict returns false both when no conflict is left and when there are too many, and
    // result is still true in either case. Only this flag separates success from giving up.
    if (tooMany != 0) {
        return false;
    }
    return result;
}

// A false return covers a finished search, a search over the limit and a failed precondition;
// tooMany is set for the second alone. The conflict is cleared first, so nothing from the round
// before remains in it.
bool PushEngine::NextConflict(Probe& probe, ViolationDetector* violationDetector, int32_t reach,
                              uint8_t& tooMany, Conflict& conflict) {
    conflict = Conflict{};
    PcbDesign* design = CurrentPcbDesign();
    if (violationDetector == nullptr || design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Objects waiting in the queue are left out of the search because they will be worked later.
    // Without this the same queued obstacle would come back in every round.
    std::vector<const DrawObj*> excluded;
    for (const QueueEntry& entry : queue) {
        if (entry.probe != nullptr) {
            excluded.insert(excluded.end(), entry.probe->Objects().begin(),
                            entry.probe->Objects().end());
        }
    }
    std::vector<Violation> violations;
    violationDetector->DetectViolations(*design, probe.Objects(), reach, &excluded, violations);
    // A count equal to the limit is still worked; only a larger one stops the push.
    if (static_cast<int64_t>(violations.size()) > violationLimit) {
        tooMany = 1;
        return false;
    }
    if (violations.empty()) {
        return false;
    }
    // The first violation picks the probe object that pushes in this round. Violations of the
    // other probe objects wait for later searches. The index is checked because it addresses the
    // probe's own list.
    const int32_t index = violations.front().first;
    if (index < 0 || index >= static_cast<int32_t>(probe.Objects().size())) {
        ZASSERT_FAILED();
        return false;
    }
    NearestObstacle(index, probe.Objects()[static_cast<size_t>(index)], violations, conflict);
    return !conflict.cluster.empty();
}

void PushEngine::NearestObstacle(int32_t index, DrawObj* pusherObject,
                                 const std::vector<Violation>& violations, Conflict& conflict) {
    struct Entry {
        int32_t distance;
        DrawObj* obstacle;
    };
    std::vector<Entry> entries;
    for (const Violation& violation : violations) {
        DrawObj* obstacle = violation.second;
        if (violation.first != index || obstacle == nullptr) {
            continue;
        }
        // The value stays 0 when LineEntryPoint finds no meeting point, so such an obstacle is
        // taken before one that the line meets 40 units along.
        int32_t distance = 0;
        if (ProbeUtils::IsPadOrVia(pusherObject)) {
            const AppPoint at = static_cast<const PadVia*>(pusherObject)->location;
            if (ProbeUtils::IsPadOrVia(obstacle)) {
                distance =
                    displace::ManhattanDistance(at, static_cast<const PadVia*>(obstacle)->location);
            } else if (ProbeUtils::IsLine(obstacle)) {
                distance = displace::PointLineDistance(at, *static_cast<const Line*>(obstacle));
            } else if (obstacle->GetKind() == ObjKind::kPcbPoly) {
                distance = displace::PointPolygonDistance(at, *obstacle);
            } else {
                // A keepout or other copper by a pad that joined the route probe at its far
                // end: it was never triaged, so it is met here on ordinary boards.
                distance = displace::BoxDistance(pusherObject->GetBounds(), obstacle->GetBounds());
            }
        } else if (ProbeUtils::IsLine(pusherObject)) {
            const auto* line = static_cast<const Line*>(pusherObject);
            AppPoint entry;
            if (LineEntryPoint(*line, *obstacle, entry)) {
                // For a line, what counts is how far along it the obstacle is met, measured from
                // its start, so the obstacles are worked in the order the line reaches them.
                distance = displace::ManhattanDistance(line->StartPoint(), entry);
            }
        } else {
            distance = displace::BoxDistance(pusherObject->GetBounds(), obstacle->GetBounds());
        }
        entries.push_back(Entry{distance, obstacle});
    }
    if (entries.empty()) {
        return;
    }
    const auto nearest =
        std::min_element(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.distance < b.distance; });
    BuildCluster(pusherObject, nearest->obstacle, violations, conflict);
}

// The obstacle is grown by the clearance and half the line's width, which lets the line be treated
// as its bare centre line. The entry point is where that centre line meets the grown outline, and
// entry is written only on a true return.
bool PushEngine::LineEntryPoint(const Line& line, const DrawObj& obstacle, AppPoint& entry) {
    // A line on layer 0 borrows the obstacle's layer; if that is below 1 as well, there is no
    // layer to grow the shape on.
    const int32_t layer = line.GetLayer() >= 1 ? line.GetLayer() : obstacle.GetLayer();
    if (layer < 1) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t clearance = ViolationUtils::Clearance(line, obstacle, 0);
    const int32_t halfWidth = line.GetWidth() / 2;
    Abstract45Octagon around;
    const Shape* outline = nullptr;
    if (ProbeUtils::IsLine(&obstacle)) {
        const auto& other = static_cast<const Line&>(obstacle);
        // The octagon takes a full width, hence the doubling: a clearance of 10 with line widths
        // of 20 and 30 gives 2 * (10 + 10 + 15) = 70. The sum is made in 64 bits and capped.
        const int64_t size = 2 * (int64_t{clearance} + halfWidth + other.GetWidth() / 2);
        OctagonAroundLine(Abstract45Line(other.StartPoint(), other.EndPoint()),
                          static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX)), around);
        // This points at the local octagon, so outline must not outlive the call.
        outline = &around;
    } else {
        outline = ViolationUtils::GrownShape(obstacle, layer, clearance + halfWidth);
    }
    if (outline == nullptr) {
        return false;
    }
    const AppPoint start = line.StartPoint();
    const Abstract45Line form(start, line.EndPoint());
    AppPoint a;
    AppPoint b;
    int32_t edgeA = -1;
    int32_t edgeB = -1;
    const int32_t found = outline->IntersectLine(form, a, edgeA, b, edgeB);
    if (found <= 0) {
        return false;
    }
    // The meeting point met first going from the line's start, whichever way its 45-degree
    // form runs.
    entry =
        found >= 2 && displace::ManhattanDistance(start, b) < displace::ManhattanDistance(start, a)
            ? b
            : a;
    return true;
}

// Only objects linked directly to the nearest one join, and it stays at the front. With A linked
// to B and B to C, and A nearest, B joins but C does not; GrowCluster may still add C later.
// Violations of all the probe's objects are considered, not just those of the pusher.
void PushEngine::BuildCluster(DrawObj* pusherObject, DrawObj* nearest,
                              const std::vector<Violation>& violations, Conflict& conflict) {
    conflict.pusher = pusherObject;
    conflict.cluster.clear();
    conflict.cluster.push_back(nearest);
    for (const Violation& violation : violations) {
        DrawObj* obstacle = violation.second;
        if (obstacle == nullptr || obstacle == nearest ||
            obstacle->GetNetIndex() != nearest->GetNetIndex()) {
            continue;
        }
        // Layer 0 is compatible with every layer here, as in SameNetAndLayer.
        const bool sameLayer = obstacle->GetLayer() == nearest->GetLayer() ||
                               obstacle->GetLayer() == 0 || nearest->GetLayer() == 0;
        if (sameLayer && !displace::Contains(conflict.cluster, obstacle) &&
            displace::LinkedTo(nearest, obstacle)) {
            conflict.cluster.push_back(obstacle);
        }
    }
}

void PushEngine::QueueCluster(const std::vector<DrawObj*>& cluster) {
    // A cluster with a pad or via is kept together as one chain, so that its traces travel with
    // the pad or via. When no chain can be extracted, the objects are queued one by one below.
    if (std::any_of(cluster.begin(), cluster.end(), ProbeUtils::IsPadOrVia)) {
        std::vector<DrawObj*> chain;
        std::vector<int32_t> codes;
        PushUtils::ExtractChain(cluster, chain, codes);
        if (!chain.empty()) {
            if (ProbeUtils::IsPadOrVia(chain.front())) {
                // The pad or via goes to the back, so the probe begins with a trace: via, A, B
                // becomes B, A, via.
                std::reverse(chain.begin(), chain.end());
            }
            Enqueue(std::make_unique<Probe>(&chain));
            return;
        }
    }
    for (DrawObj* object : cluster) {
        if (!IsProtected(object)) {
            Enqueue(std::make_unique<Probe>(object));
        }
    }
}

// The cluster is grown, a contour is computed around the pushers, and the result is either put
// into the design or thrown away. True with segments in newPusher means a reroute that must be
// pushed in turn; true with newPusher empty means that blockers were queued instead. New segments
// belong to this method until ReplaceInDesign takes them, so every other way out after the contour
// frees them.
bool PushEngine::DisplaceCluster(Probe& probe, std::vector<DrawObj*>& cluster, Probe& newPusher) {
    newPusher.Objects().clear();
    // A copy, so that the line added below for a lone via does not become part of the caller's
    // probe.
    std::vector<DrawObj*> pushing = probe.Objects();
    if (pushing.size() == 1 && displace::IsVia(pushing.front())) {
        // A lone via pushes together with its line on the cluster's layer.
        DrawObj* via = pushing.front();
        DrawObj* lead = nullptr;
        const int32_t links = LinkCount(via);
        for (int32_t i = 0; i < links; ++i) {
            DrawObj* other = LinkAt(via, i);
            if (ProbeUtils::IsLine(other) &&
                std::any_of(cluster.begin(), cluster.end(), [other](const DrawObj* c) {
                    return c->GetLayer() == other->GetLayer();
                })) {
                // The search does not stop at a match, so the last suitable line among the links
                // is the one used.
                lead = other;
            }
        }
        if (lead != nullptr) {
            pushing.insert(pushing.begin(), lead);
        }
    }
    GrowCluster(pushing, cluster);
    // For clusters made of movable lines this is the first such test, and it has to follow the
    // growth so that the added lines are covered.
    if (MeetsDamagedCopper(cluster)) {
        return false;
    }
    std::vector<DrawObj*> oldSegments;
    std::vector<DrawObj*> newSegments;
    std::vector<DrawObj*> blockers;
    int32_t side = -1;
    bool farEndInside = false;
    const int32_t result =
        PushUtils::ComputeContour(pushing, cluster, PushUtils::kContourShove, directPath != 0,
                                  detector, oldSegments, newSegments, side, blockers, farEndInside);
    // A contour that replaces nothing does not count as success: it falls through to the cleanup
    // below and, not being kContourBlocked, returns false.
    if (result == PushUtils::kContourMade && !oldSegments.empty()) {
        // The segments are checked before the design is touched, so a rejected contour needs only
        // its own objects freed and nothing restored.
        if (!displace::AllLines(newSegments) || !PushUtils::InsideWorkspace(newSegments) ||
            !PushUtils::OnGridOctilinear(newSegments)) {
            ZASSERT(displace::AllLines(newSegments));
            displace::DeleteSegments(newSegments);
            return false;
        }
        // The old segment is asked for its connection group while it is still in the design, so
        // this has to come before the replacement. Copper of the current route keeps its running
        // direction; other traces are taken as the contour gives them.
        if (IsRouteConnected(oldSegments.front()->UpdateNetConnections(), newSegments)) {
            OrientLikeOld(oldSegments, newSegments);
        }
        ReplaceInDesign(oldSegments, newSegments);
        newPusher.Assign(newSegments);
        return true;
    }
    displace::DeleteSegments(newSegments);
    // Blockers go into a single probe, and only if none of them is protected. Returning true lets
    // the caller search on, with these objects now left out as queued.
    if (result == PushUtils::kContourBlocked && !blockers.empty() &&
        std::none_of(blockers.begin(), blockers.end(), &PushEngine::IsProtected)) {
        Enqueue(std::make_unique<Probe>(&blockers));
        return true;
    }
    return false;
}

// Adds the traces that continue from the cluster's lines, as far as the pushers' inflated shapes
// reach. Those shapes are made once, for the layer and width of the first line, and serve for
// every line added afterwards. A cluster without a line is left as it is.
void PushEngine::GrowCluster(const std::vector<DrawObj*>& pusherObjects,
                             std::vector<DrawObj*>& cluster) {
    const auto firstLine = std::find_if(cluster.begin(), cluster.end(), ProbeUtils::IsLine);
    if (firstLine == cluster.end()) {
        return;
    }
    const auto& reference = static_cast<const Line&>(**firstLine);
    const int32_t layer = reference.GetLayer();
    std::vector<std::unique_ptr<Shape>> polygons;
    for (const DrawObj* pusher : pusherObjects) {
        const int32_t on = pusher->GetLayer();
        // Pushers on the multi-layer or the board layer matter to a trace on any layer; others
        // only on its own.
        if (on != layer && on != PcbLayerMgr::kMultiLayer && on != PcbLayerMgr::kBoard) {
            continue;
        }
        const Shape* grown = nullptr;
        std::unique_ptr<Shape> polygon;
        if (PushUtils::InflateAgainst(*pusher, reference, reference.GetWidth(), grown, polygon)) {
            polygons.push_back(std::move(polygon));
        }
    }
    if (polygons.empty()) {
        return;
    }
    // The cluster grows while it is walked: every line taken is grown from in turn.
    for (size_t i = 0; i < cluster.size(); ++i) {
        if (!ProbeUtils::IsLine(cluster[i])) {
            continue;
        }
        // The reference is to the line object, not to its slot in the vector, so it stays good
        // when push_back below moves the storage. The same growth is why the outer loop counts by
        // index and reads the size anew each time.
        const auto& line = static_cast<const Line&>(*cluster[i]);
        const int32_t links = LinkCount(&line);
        for (int32_t k = 0; k < links; ++k) {
            DrawObj* other = LinkAt(&line, k);
            // The null test is part of IsLine. The test against the cluster also ends the walk
            // when traces form a closed loop, since each line is taken only once.
            if (!ProbeUtils::IsLine(other) || !other->CanBePushed() ||
                displace::Contains(cluster, other) ||
                (other->GetLayer() != 0 && other->GetLayer() != layer) ||
                displace::MeetsAtJunction(line, *other)) {
                continue;
            }
            const auto* next = static_cast<const Line*>(other);
            const Abstract45Line form(next->StartPoint(), next->EndPoint());
            // One overlapping shape is enough. A line that none of them overlaps is not taken and
            // so not grown from either: when A leads to B and B to C, and B lies out of reach, C
            // is not visited through B.
            if (std::any_of(
                    polygons.begin(), polygons.end(),
                    [&form](const std::unique_ptr<Shape>& p) { return p->Overlaps(form); })) {
                cluster.push_back(other);
            }
        }
    }
}

// Only the first start points are compared; if they differ, the new run is taken to go the other
// way. With the old run starting at (0,0), the new run (9,9)-(5,5), (5,5)-(0,0) becomes
// (0,0)-(5,5), (5,5)-(9,9). Both the list and every line must turn, or the segments would no
// longer lead into one another.
void PushEngine::OrientLikeOld(const std::vector<DrawObj*>& oldSegments,
                               std::vector<DrawObj*>& newSegments) {
    if (oldSegments.empty() || newSegments.empty() || !ProbeUtils::IsLine(oldSegments.front()) ||
        !ProbeUtils::IsLine(newSegments.front())) {
        ZASSERT_FAILED();
        return;
    }
    const AppPoint oldStart = static_cast<const Line*>(oldSegments.front())->StartPoint();
    if (static_cast<const Line*>(newSegments.front())->StartPoint() == oldStart) {
        return;
    }
    std::reverse(newSegments.begin(), newSegments.end());
    for (DrawObj* segment : newSegments) {
        ProbeUtils::ReverseLine(segment);
    }
}

// The islands and the stored violation shapes are dealt with first, while the old objects are
// still in the design. After the call the added segments are part of the design, and callers must
// not free them. An empty added list turns the replacement into a plain deletion.
void PushEngine::ReplaceInDesign(const std::vector<DrawObj*>& oldSegments,
                                 const std::vector<DrawObj*>& added) {
    if (oldSegments.empty()) {
        ZASSERT_FAILED();
        return;
    }
    islands.Replacing(oldSegments, added);
    for (const DrawObj* old : oldSegments) {
        ViolationUtils::ForgetViolationShapes(*old);
    }
    RouteToolUtils::BeginBatch();
    if (!added.empty()) {
        RouteToolUtils::ReplaceObjects(oldSegments, added);
    } else {
        for (DrawObj* old : oldSegments) {
            ZASSERT(!IsProtected(old));
            RouteToolUtils::DeleteObject(old);
        }
    }
    RouteToolUtils::EndBatch();
    if (!added.empty()) {
        PushUtils::Stamp(added);
    }
}

// Swaps a run of the chain for its replacement without touching the design. The old segments must
// lie next to each other in the chain. Both segment lists may be reversed in place, which callers
// will see, but the end points of the lines are left alone.
void PushEngine::SpliceChain(std::vector<DrawObj*>& oldSegments, std::vector<DrawObj*>& newSegments,
                             std::vector<DrawObj*>& chain) {
    if (oldSegments.empty()) {
        ZASSERT_FAILED();
        return;
    }
    // A run listed against the chain's direction is turned together with its replacement, so that
    // they still correspond. In chain A B C D, old C B with new X Y becomes old B C with new Y X,
    // and the chain ends as A Y X D.
    if (chain.size() >= 2 && oldSegments.size() >= 2 &&
        PushUtils::IndexOf(chain, oldSegments.back()) <
            PushUtils::IndexOf(chain, oldSegments.front())) {
        std::reverse(oldSegments.begin(), oldSegments.end());
        std::reverse(newSegments.begin(), newSegments.end());
    }
    // A single old segment has no direction of its own, so the neighbours in the chain decide how
    // the new ones are ordered. A single new segment needs no ordering.
    if (oldSegments.size() == 1 && newSegments.size() >= 2) {
        const int32_t at = PushUtils::IndexOf(chain, oldSegments.front());
        if (at < 0) {
            ZASSERT_FAILED();
            return;
        }
        const auto touches = [](const DrawObj* a, const DrawObj* b) {
            return ProbeUtils::TouchingEnd(a, b, true) != 0;
        };
        bool keep = true;
        if (at == 0) {
            // A run of one segment that is the whole chain (a hug of a lone crossing): there is
            // nothing to orient the new segments by, and they take its place as they are.
            keep = chain.size() < 2 || touches(newSegments.back(), chain[1]);
        } else {
            // The segment before the gap has to touch the first new one. For chain A B C with B
            // replaced by X Y, the order is kept if X touches A; otherwise it becomes Y X.
            keep = touches(newSegments.front(), chain[static_cast<size_t>(at) - 1]);
        }
        if (!keep) {
            std::reverse(newSegments.begin(), newSegments.end());
        }
    }
    // Looked up only now, because the reversal above may have changed which old segment is in
    // front.
    const int32_t at = PushUtils::IndexOf(chain, oldSegments.front());
    // The length is compared before std::equal runs, which would otherwise read past the end of
    // the chain: at index 4 of 5 only one element is left for a run of two.
    const bool inPlace = at >= 0 && chain.size() - static_cast<size_t>(at) >= oldSegments.size() &&
                         std::equal(oldSegments.begin(), oldSegments.end(), chain.begin() + at);
    if (!inPlace) {
        ZASSERT_FAILED();
        return;
    }
    const auto from = chain.begin() + at;
    // The iterator returned by erase marks the gap, and the ones from before are no longer usable.
    // With no new segments the chain just gets shorter.
    const auto position = chain.erase(from, from + static_cast<std::ptrdiff_t>(oldSegments.size()));
    chain.insert(position, newSegments.begin(), newSegments.end());
}

// The net alone is not enough, as one net can have several connection groups. Only the first
// segment's net is read, so the list is expected to keep to one net.
bool PushEngine::IsRouteConnected(int32_t connectionGroup,
                                  const std::vector<DrawObj*>& segments) const {
    return !segments.empty() && segments.front()->GetNetIndex() == routeNet &&
           connectionGroup == routeConnectionGroup;
}

// Looks only at the end point of the probe's last object, which must be a line, so the probe has
// to run towards its open end. True means that a pad or via was appended.
bool PushEngine::ExtendToEndPad(Probe& probe) {
    std::vector<DrawObj*>& objects = probe.Objects();
    if (objects.empty() || !ProbeUtils::IsLine(objects.back())) {
        return false;
    }
    auto* line = static_cast<Line*>(objects.back());
    const AppPoint end = line->EndPoint();
    const int32_t links = LinkCount(line);
    for (int32_t i = 0; i < links; ++i) {
        DrawObj* other = LinkAt(line, i);
        if (ProbeUtils::IsPadOrVia(other) &&
            PcbNet::HasConnectionPointAt(other, end, line->GetLayer())) {
            // A pad or via already in the probe ends the search, as a second entry would make it
            // push twice.
            if (displace::Contains(objects, other)) {
                return false;
            }
            objects.push_back(other);
            return true;
        }
    }
    return false;
}
