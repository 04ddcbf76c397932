// Via push and via relocation: a via that gives way moves to the nearest free grid point, the
// traces that ended at it follow by short doglegs, and the moved via and the doglegs push in
// their turn. A placed via asks for room the same way.
#define ZASSERT_SOURCE "Pcb/PushEngine"
#include "Pcb/push/PushEngine.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/push/Probe.h"
#include "Pcb/push/ProbeUtils.h"
#include "Pcb/push/PushUtils.h"
#include "Pcb/route/RouteToolUtils.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/geometry/ShapeUtils.h"
#include "cmn/nets/NetConnectivityGraph.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

namespace {

// Rounding modes (x, y) by octant: into the octant itself (A), the octant after it
// counter-clockwise (B) and the one before it (C).
struct GridRounding {
    int32_t x;
    int32_t y;
};
constexpr GridRounding kRoundingIntoOctant[8] = {{2, 0}, {2, 2}, {0, 2}, {1, 2},
                                                 {1, 0}, {1, 1}, {0, 1}, {2, 1}};

// Table 1 shifts the octant one on, table 2 shifts it by 7, which modulo 8 is one back, and other
// values leave it alone. For octant 0 the tables 0, 1 and 2 give entries 0, 1 and 7, that is {2,
// 0}, {2, 2} and {2, 1}.
GridRounding RoundingFromTable(int32_t table, int32_t octant) {
    const int32_t shift = table == 1 ? 1 : table == 2 ? 7 : 0;
    return kRoundingIntoOctant[(octant + shift) % 8];
}

// Null when there is no current design or the design has no grid manager. Callers answer that
// differently: OnActiveGrid lets the location pass, PushVia refuses to start.
GridMngr* ActiveGridMngr() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? design->gridMngr : nullptr;
}

// A via off the grid would be reconnected by doglegs starting off it: a damaged board, whose
// via stays where it is.
bool OnActiveGrid(const AppPoint& location) {
    const GridMngr* grid = ActiveGridMngr();
    return grid == nullptr || grid->IsOnGrid(location);
}

bool ListHolds(const std::vector<DrawObj*>& list, const DrawObj* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

// The larger of the pad's or via's two sizes on the layer.
int32_t LargerPadSize(const PadVia& object, int32_t layer) {
    return std::max(object.GetShapeWidth(layer), object.GetShapeHeight(layer));
}

// The style's copper on the layer, read through the object (mirrored when flipped).
bool StyleCopperOn(const PadVia& object, int32_t layer) {
    PadShapeParams params;
    return object.GetLayerShape(layer, params) && params.HasSize();
}

// Calls visit with the number of each signal layer in the manager's order, skipping number 0,
// until visit returns true. The return value means "stop", not "found"; without a layer manager
// visit is not called at all.
template <typename Visit>
void VisitSignalLayers(Visit visit) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return;
    }
    for (Layer* each : layers->GetLayers()) {
        auto* layer = dynamic_cast<PcbLayer*>(each);
        if (layer != nullptr && layer->IsSignal() && layer->GetNumber() != 0 &&
            visit(layer->GetNumber())) {
            return;
        }
    }
}

// The object must be a line or an arc, since anything that is not a line is cast to an arc
// unchecked. ReconnectTraces keeps this by gathering only those two kinds.
int32_t ReconnectWidth(const DrawObj& object) {
    return object.GetKind() == ObjKind::kLine ? static_cast<const Line&>(object).GetWidth()
                                              : static_cast<const MorvelArc&>(object).GetWidth();
}

// For segments that were made but not put into the design, which still belong to the caller. The
// list is cleared as well, so no dangling pointers stay in it.
void DeleteContourSegments(std::vector<DrawObj*>& objects) {
    for (DrawObj* object : objects) {
        delete object;
    }
    objects.clear();
}

}  // namespace

// Makes one push step for the via, then checks the outcome against the design before accepting it.
// Returns true also when nothing was in the way. The via passed in may have been replaced by a
// moved copy afterwards, so a caller must not go on using the old pointer as the placed via.
bool PushEngine::PushVia(PadVia* via, ViolationDetector* violationDetector, int32_t level,
                         int32_t glossLevel) {
    if (via == nullptr || !via->IsVia() || violationDetector == nullptr || IsRunning()) {
        ZASSERT_FAILED();
        return false;
    }
    // Set before any step runs, because PushViaStep, CandidateViolates, ResolveGroup and
    // LeavesViolations all read the detector from the member and give up without it.
    detector = violationDetector;
    const GridMngr* grid = ActiveGridMngr();
    // Checked before BeginOperation, so this refusal has no operation to end and only has to take
    // the detector back.
    if (grid == nullptr || !grid->IsActiveGridUniform()) {
        detector = nullptr;
        return false;
    }
    BeginOperation(level);
    routeNet = via->GetNetIndex();
    routeConnectionGroup = via->UpdateNetConnections();
    bool result = false;
    {
        // The inner block ends the life of this object before EndOperation is called, while the
        // step, a possible undo and the glossing all happen within it. Moving work out of the
        // block changes that order.
        const HeldUndoHistory held(operationMark);
        result = PushViaStep(via) && KeepsIslands();
        // The via moves away from one cluster of obstacles; where it lands next to others, or
        // its doglegs could not clear theirs, the push has not made room and says so.
        if (result && LeavesViolations({via})) {
            // The + 1 names the first change after the operation's mark, in the same way as the
            // mark in PushViaStep, so the moved via and its doglegs are taken back together.
            RouteToolUtils::UndoToGroup(operationMark + 1);
            result = false;
        }
        // No wave loop runs here: whatever the step queued is dropped.
        ClearQueue();
        // Collected after the possible undo and the dropping of the queue, so glossing gets the
        // changes as they stand at the end of the step.
        std::vector<DrawObj*> changed;
        PushUtils::CollectChangedSince(operationMark, changed);
        if (result) {
            GlossChanged(routeNet, changed, glossLevel);
        }
    }
    EndOperation();
    return result;
}

// Runs the detector once more over the copper changed since the operation's mark, together with
// the pushers. One violation of any sort is enough, even against an object that could be pushed.
// Without a design or a detector it reports none.
bool PushEngine::LeavesViolations(const std::vector<DrawObj*>& pushers) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || detector == nullptr) {
        return false;
    }
    std::vector<DrawObj*> changed;
    PushUtils::CollectChangedSince(operationMark, changed);
    std::vector<DrawObj*> copper;
    for (DrawObj* object : changed) {
        const int32_t kind = object->GetKind();
        // Objects removed since the mark are still among the changes but are no longer on the
        // board. Of the rest only lines, arcs and vias are tested.
        if (!object->removedInBatch &&
            (kind == ObjKind::kLine || kind == ObjKind::kArc || kind == ObjKind::kVia)) {
            copper.push_back(object);
        }
    }
    // A pusher that did not have to move was never stamped.
    for (DrawObj* pusher : pushers) {
        // A pusher that was relocated is represented by its copy, which MoveVia stamped. The test
        // against the list keeps a pusher that is already there from being checked twice.
        if (pusher != nullptr && !pusher->removedInBatch && !ListHolds(copper, pusher)) {
            copper.push_back(pusher);
        }
    }
    std::vector<Violation> violations;
    detector->Detect(*design, copper, clearanceReach, violations);
    return !violations.empty();
}

// Detects once, relocates the via away from one cluster of obstacles and then clears the doglegs
// that reconnect it. Whether the new place has room for everything is left to LeavesViolations.
// When it returns false, its own changes have been taken back.
bool PushEngine::PushViaStep(PadVia* via) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || detector == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const Probe pusher(via);
    std::vector<Violation> violations;
    detector->Detect(*design, pusher.Objects(), clearanceReach, violations);
    // With the flag true a movable obstacle is picked as well, so a negative result here means
    // there are no violations at all.
    const int32_t picked = PickViolation(violations, true);
    if (picked < 0) {
        return true;
    }
    std::vector<DrawObj*> cluster;
    GatherTouching(pusher, violations[static_cast<size_t>(picked)], violations, true, cluster);
    // Taken before the relocation, so that undoing to it removes the moved via and the doglegs as
    // well as any contour a group has made since.
    const int32_t mark = RouteToolUtils::ChangeStamp() + 1;
    std::vector<std::unique_ptr<Probe>> groups;
    // No undo is needed on failure: RelocateVia either changed nothing or has aborted its own
    // batch.
    if (!RelocateVia(via, cluster, groups)) {
        return false;
    }
    // The moved via itself does not push again: only its reconnections are cleared.
    for (const std::unique_ptr<Probe>& group : groups) {
        if (!ResolveGroup(*group, true)) {
            RouteToolUtils::UndoToGroup(mark);
            return false;
        }
    }
    return true;
}

// Here the via is the obstacle and pusherObjects are what it has to leave. Unlike RelocateVia it
// asks whether the via can be pushed, and it lets the moved via push in its turn before the
// doglegs do. It returns false with the changes rolled back if one of these pushes fails.
bool PushEngine::ShoveVia(PadVia* via, const std::vector<DrawObj*>& pusherObjects) {
    if (via == nullptr || !via->CanBePushed() || !OnActiveGrid(via->location)) {
        return false;
    }
    AppPoint point;
    // The place is searched before the batch is opened, so a via with nowhere to go leaves the
    // design untouched.
    if (!NewViaPosition(pusherObjects, via, point)) {
        return false;
    }
    const int32_t mark = RouteToolUtils::ChangeStamp();
    RouteToolUtils::BeginBatch();
    std::vector<std::unique_ptr<Probe>> groups;
    // Must come before MoveVia: the traces are found through the links of the old via, which
    // MoveVia deletes. The old via keeps its location, since only the copy is given the new one.
    ReconnectTraces(via->location, point, via, groups);
    PadVia* moved = MoveVia(point, via);
    if (moved == nullptr) {
        ZASSERT_FAILED();
        RouteToolUtils::AbortBatch();
        return false;
    }
    RouteToolUtils::EndBatch();
    Probe movedProbe(moved);
    // The via goes first and the groups follow in order; the first failure stops the loop, and the
    // remaining groups are not pushed because everything is rolled back anyway.
    bool pushed = PushProbe(movedProbe);
    for (size_t i = 0; pushed && i < groups.size(); ++i) {
        pushed = PushProbe(*groups[i]);
        if (pushed) {
            for (DrawObj* segment : groups[i]->Objects()) {
                SetProtected(segment, false);
            }
        }
    }
    if (!pushed) {
        Rollback(mark);
    }
    return pushed;
}

// The part of a via move without any pushing: find a place, add the doglegs and replace the via in
// one batch. The dogleg groups are handed to the caller, who has to clear them.
bool PushEngine::RelocateVia(PadVia* via, const std::vector<DrawObj*>& cluster,
                             std::vector<std::unique_ptr<Probe>>& groups) {
    AppPoint point;
    if (via == nullptr || !OnActiveGrid(via->location) || !NewViaPosition(cluster, via, point)) {
        return false;
    }
    RouteToolUtils::BeginBatch();
    ReconnectTraces(via->location, point, via, groups);
    if (MoveVia(point, via) == nullptr) {
        ZASSERT_FAILED();
        // These probes refer to doglegs added in the batch that is about to be aborted, so the
        // caller must not be left with them.
        groups.clear();
        RouteToolUtils::AbortBatch();
        return false;
    }
    RouteToolUtils::EndBatch();
    return true;
}

// Tries the nearest point outside the obstacles' grown outline first and, if that place is bad,
// grid points around it. The output point is written only on success, so callers may not read it
// after false.
bool PushEngine::NewViaPosition(const std::vector<DrawObj*>& obstacles, PadVia* via,
                                AppPoint& point) {
    if (via == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    AppPoint candidate;
    // Around a region with a hole there is no nearest outline point to go to: no position.
    if (!NearestFreePoint(obstacles, via, candidate)) {
        return false;
    }
    if (!PositionIsBad(candidate, via)) {
        point = candidate;
        return true;
    }
    const GridMngr* grid = ActiveGridMngr();
    const int32_t gridIndex = grid != nullptr ? grid->GetActiveGridIndex() : -1;
    if (grid == nullptr || gridIndex < 0 || gridIndex >= grid->GetGridCount()) {
        ZASSERT_FAILED();
        return false;
    }
    const PcbConfigMgr* config = GetPcbConfigMgr();
    const int32_t tries = config != nullptr && config->pushLevel == 2 ? 9 : 6;
    // The octant is that of the move from the via's present place to the rejected candidate, so
    // the first rounding tried carries on in the direction the via was already going.
    return TryGridCorners(candidate, via, Octant(via->location, candidate), tries, point);
}

// Rounds the candidate with the octant's own modes, then with those of its two neighbours, and
// takes the first result PositionIsBad accepts. The octant has to lie in 0 to 7, as it indexes the
// rounding table.
bool PushEngine::TryGridCorners(const AppPoint& candidate, PadVia* via, int32_t octant,
                                int32_t tries, AppPoint& point) {
    const GridMngr* grid = ActiveGridMngr();
    if (grid == nullptr || via == nullptr || octant < 0 || octant > 7) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t gridIndex = grid->GetActiveGridIndex();
    const bool onGrid = grid->IsOnGrid(candidate);
    for (int32_t i = 0; i < tries; ++i) {
        const GridRounding mode = RoundingFromTable(i % 3, octant);
        AppPoint trial = candidate;
        grid->SnapPointDirectional(trial, mode.x, mode.y, gridIndex);
        if (onGrid) {
            // A point on the grid stays where it is; it is only kept inside the workspace.
            PcbLayerMgr* layers = CurrentPcbLayerMgr();
            if (layers != nullptr && !layers->GetWorkspace().ContainsPoint(trial)) {
                trial = candidate;
            }
        }
        if (!PositionIsBad(trial, via)) {
            point = trial;
            return true;
        }
        if (!onGrid) {
            // Starts from the point already rounded above, not from the candidate, and is reached
            // only when that point was bad. A candidate on the grid gets just the first test.
            grid->SnapPointInWorkspace(trial, mode.x, mode.y, gridIndex);
            if (!PositionIsBad(trial, via)) {
                point = trial;
                return true;
            }
        }
    }
    return false;
}

// Angles are in tenths of a degree and each octant is centred on its direction, so octant 0 wraps
// round zero, from 3376 to 225. An angle of 900 gives 674 / 450 + 1 = 2, and 3375 gives 3149 / 450
// + 1 = 7.
int32_t PushEngine::Octant(const AppPoint& from, const AppPoint& to) {
    const int32_t a = VectorAngle(from, to);
    if (a < 0) {
        ZASSERT_FAILED();
        return 0;
    }
    if (a <= 225 || a >= 3376) {
        return 0;
    }
    // 226..675 is octant 1, each further 450 tenths one more.
    return std::min(7, (a - 226) / 450 + 1);
}

// Finds where the via's centre should go, without judging the place; NewViaPosition does that with
// PositionIsBad. It fails only when the obstacles' union is no single polygon. With nothing to
// avoid it returns the via's own location.
bool PushEngine::NearestFreePoint(const std::vector<DrawObj*>& obstacles, PadVia* via,
                                  AppPoint& point) {
    AppPoly region;
    if (!ForbiddenRegion(obstacles, via, region)) {
        return false;
    }
    if (region.GetCount() < 3) {
        // Nothing to leave: the via's own place is all there is to test.
        point = via->location;
        return true;
    }
    std::vector<BoundaryPoint> nearest;
    Ortho45Utils::NearestOutlinePoints(region, via->location, AppPoint(-1, -1), nearest);
    if (nearest.empty()) {
        ZASSERT_FAILED();
        point = via->location;
        return true;
    }
    AppPoint candidate = nearest.front().point;
    const GridMngr* grid = ActiveGridMngr();
    // A vertex of the region is taken as it is. A point within an edge may fall between grid
    // points, and rounding it the wrong way would put the via back into the region it is leaving.
    if (nearest.front().isVertex == 0 && grid != nullptr && !grid->IsOnGrid(candidate)) {
        // Snapped outward, away from the via; across the direction to the nearest line.
        int32_t direction = Ortho45Line(via->location, candidate).GetDirection();
        // A negative direction means the line gave none that can be used for the snap codes, so
        // the octant nearest to the move stands in for it.
        if (direction < 0) {
            direction = Octant(via->location, candidate);
        }
        int32_t xMode = 0;
        int32_t yMode = 0;
        GridSnapCodes(direction, false, xMode, yMode);
        grid->SnapPointDirectional(candidate, xMode, yMode, GridMngr::kActiveGrid);
    }
    point = candidate;
    return true;
}

// Builds the area the via's centre has to stay out of. Growing each obstacle by half the via plus
// the clearance lets the via be treated as a point. True with an empty region means nothing
// restricts the via; false means the union could not be made a polygon.
bool PushEngine::ForbiddenRegion(const std::vector<DrawObj*>& obstacles, PadVia* via,
                                 AppPoly& region) {
    region.Clear();
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (via == nullptr || layers == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    // The layer used for obstacles that have no single copper layer of their own: that of the
    // first obstacle with a layer number other than 0, or else the current layer.
    int32_t referenceLayer = layers->GetCurrentLayerNumber();
    for (const DrawObj* obstacle : obstacles) {
        if (obstacle != nullptr && obstacle->GetLayer() != 0) {
            referenceLayer = obstacle->GetLayer();
            break;
        }
    }
    const int32_t viaSize = LargerPadSize(*via, referenceLayer);
    std::vector<std::unique_ptr<Shape>> polygons;
    for (auto it = obstacles.rbegin(); it != obstacles.rend(); ++it) {
        const DrawObj* obstacle = *it;
        const int32_t layer = obstacle != nullptr ? CheckLayer(via, referenceLayer, obstacle) : 0;
        if (layer == 0) {
            if (!polygons.empty()) {
                break;
            }
            continue;
        }
        // With a via size of 600 and a clearance of 200 the obstacle grows by 300 + 200 = 500, so
        // a centre on the grown outline leaves exactly the clearance between the two edges.
        const int32_t amount = viaSize / 2 + ViolationUtils::Clearance(*via, *obstacle, layer);
        const Shape* grown = ViolationUtils::GrownShape(*obstacle, layer, amount);
        std::unique_ptr<Shape> polygon;
        if (grown != nullptr && PushUtils::SnapToGridPolygon(*grown, polygon) &&
            polygon != nullptr) {
            polygons.push_back(std::move(polygon));
        }
    }
    if (polygons.empty()) {
        return true;
    }
    // Plain pointers into polygons, which keeps the ownership and has to outlive the union below.
    std::vector<const Shape*> shapes;
    for (const std::unique_ptr<Shape>& polygon : polygons) {
        shapes.push_back(polygon.get());
    }
    // A cluster of touching obstacles may close a ring (traces of one net laid round a
    // square): the union has a hole and is no polygon. That is the board's, not a fault.
    if (!PushUtils::UniteOutlines(shapes, region, true)) {
        region.Clear();
        return false;
    }
    return true;
}

// Picks the layer on which the clearance between via and obstacle is measured, or 0 when they
// share none. An ordinary object is checked on its own layer, a multi-layer or board object on the
// reference layer, and a pad or via on the shared layer where the two are largest together.
int32_t PushEngine::CheckLayer(const PadVia* via, int32_t referenceLayer, const DrawObj* obstacle) {
    if (via == nullptr || obstacle == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    if (!ProbeUtils::IsPadOrVia(obstacle)) {
        const int32_t layer = obstacle->GetLayer();
        if (layer != PcbLayerMgr::kMultiLayer && layer != PcbLayerMgr::kBoard) {
            return via->HasShapeOnLayer(layer) ? layer : 0;
        }
        return via->HasShapeOnLayer(referenceLayer) ? referenceLayer : 0;
    }
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    std::vector<int16_t> signalLayers;
    if (layers == nullptr || !layers->GetLayerSetLayers(1, signalLayers)) {
        return 0;
    }
    const auto& other = static_cast<const PadVia&>(*obstacle);
    int32_t best = 0;
    // Below any real sum, so the first shared layer is accepted even if its sizes are zero. Sums
    // of 1100 on layer 1 and 1500 on layer 2 give layer 2; on a tie the earlier layer stays,
    // because the comparison is strict.
    int32_t bestReach = -1;
    for (const int16_t layer : signalLayers) {
        if (layer <= 0) {
            ZASSERT_FAILED();
            continue;
        }
        if (!via->HasShapeOnLayer(layer) || !other.HasShapeOnLayer(layer)) {
            continue;
        }
        const int32_t reach = LargerPadSize(*via, layer) + LargerPadSize(other, layer);
        if (reach > bestReach) {
            best = layer;
            bestReach = reach;
        }
    }
    return best;
}

// Tests a place with a temporary clone that is not added to the design, so the via itself does not
// move during the search. A null via or a failed clone counts as a bad place, which makes the
// callers try on or give up.
bool PushEngine::PositionIsBad(const AppPoint& point, PadVia* via) {
    if (via == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    std::unique_ptr<PadVia> candidate(static_cast<PadVia*>(via->Clone()));
    if (candidate == nullptr) {
        return true;
    }
    candidate->SetLocation(point);
    candidate->UpdateBounds();
    if (StacksOnSameNet(via, *candidate)) {
        return true;
    }
    // Declared after the clone, so it is destroyed before the clone it points to.
    Probe probe(candidate.get());
    return CandidateViolates(probe);
}

// True if the place would put the via on another pad or via of its own net that covers the centre
// and either has the same style or has copper on a common signal layer. The via being moved is
// left out of the search, or its own old place would count as a stack.
bool PushEngine::StacksOnSameNet(const PadVia* via, const PadVia& candidate) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    PcbLayer* multi = layers != nullptr ? layers->GetPcbLayer(PcbLayerMgr::kMultiLayer) : nullptr;
    if (multi == nullptr || multi->GetLocator() == nullptr) {
        return false;
    }
    static constexpr int32_t kPadsAndVias[] = {ObjKind::kPad, ObjKind::kVia, 0};
    std::vector<PadVia*> found;
    LocIter it(multi->GetLocator());
    for (DrawObj* object = it.StartAtPoint(candidate.location, kPadsAndVias); object != nullptr;
         object = it.Next()) {
        if (object != via && ProbeUtils::IsPadOrVia(object) &&
            object->GetNetIndex() == candidate.GetNetIndex()) {
            found.push_back(static_cast<PadVia*>(object));
        }
    }
    for (const PadVia* other : found) {
        bool covers = false;
        bool sharesLayer = false;
        // The two answers are gathered separately and may come from different layers: a pad
        // covering the centre on one layer and sharing copper on another still counts. The visit
        // stops once both are true.
        VisitSignalLayers([&](int32_t layer) {
            covers = covers || other->ShapeContainsPoint(candidate.location, layer);
            sharesLayer =
                sharesLayer || (StyleCopperOn(*other, layer) && StyleCopperOn(candidate, layer));
            return covers && sharesLayer;
        });
        if (covers && (other->GetStyle() == candidate.GetStyle() || sharesLayer)) {
            return true;
        }
    }
    return false;
}

// Decides whether violations at a trial place rule it out. In obstacle mode 1 one violation is
// enough; otherwise obstacles that can be pushed are tolerated, since the push deals with them
// afterwards. Without a design or a detector the place is refused.
bool PushEngine::CandidateViolates(Probe& probe) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || detector == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    std::vector<Violation> violations;
    detector->Detect(*design, probe.Objects(), clearanceReach, violations);
    const PcbConfigMgr* config = GetPcbConfigMgr();
    // Walking around, anything in the way counts; pushing, only what cannot be pushed.
    if (config != nullptr && config->obstacleMode == 1 && !violations.empty()) {
        return true;
    }
    return std::any_of(violations.begin(), violations.end(), [](const Violation& violation) {
        // A violation without an obstacle has nothing that could be pushed aside, so it counts as
        // fixed.
        return violation.second == nullptr || !violation.second->CanBePushed();
    });
}

// Bridges the gap between the old and the new location with one dogleg per layer, not per trace.
// Three traces on one layer and one on another give two groups. The traces themselves stay as they
// are and go on ending at the old location.
void PushEngine::ReconnectTraces(const AppPoint& oldLocation, const AppPoint& newLocation,
                                 PadVia* via, std::vector<std::unique_ptr<Probe>>& groups) {
    if (via == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Gathered first: adding the doglegs links them to the via.
    std::vector<DrawObj*> traces;
    for (int32_t i = 0; i < LinkCount(via); ++i) {
        DrawObj* other = LinkAt(via, i);
        if (other != nullptr && !other->removedInBatch &&
            (other->GetKind() == ObjKind::kLine || other->GetKind() == ObjKind::kArc)) {
            traces.push_back(other);
        }
    }
    std::vector<int32_t> layersDone;
    for (DrawObj* trace : traces) {
        const int32_t layer = trace->GetLayer();
        if (std::find(layersDone.begin(), layersDone.end(), layer) != layersDone.end()) {
            continue;
        }
        // The first trace found on a layer settles the dogleg's width; later traces on that layer
        // are skipped and share it.
        layersDone.push_back(layer);
        // The cast selects the constructor that takes a list, since a bare null pointer would fit
        // the one taking an object too. The probe starts empty and Dogleg fills it.
        auto group = std::make_unique<Probe>(static_cast<const std::vector<DrawObj*>*>(nullptr));
        Dogleg(layer, ReconnectWidth(*trace), via->GetNetIndex(), oldLocation, newLocation, *group);
        std::vector<DrawObj*>& segments = group->Objects();
        if (segments.empty()) {
            continue;
        }
        // The doglegs belong to the via's island.
        islands.Replacing({via}, segments);
        // The segments run in order from the old location to the new one, so each can be added as
        // connected to the one before it. The first has no predecessor and is added alone.
        RouteToolUtils::AddObject(segments.front());
        for (size_t i = 1; i < segments.size(); ++i) {
            RouteToolUtils::AddConnected(segments[i - 1], segments[i]);
        }
        // Without the stamp the doglegs would not be among the changes that LeavesViolations
        // checks and PushVia glosses.
        PushUtils::Stamp(segments);
        groups.push_back(std::move(group));
    }
}

// Joins two points by a diagonal piece followed by a straight one. From (0, 0) to (300, 100) the
// diagonal part is 100, so the corner is (100, 100); in route mode 2 it is (300, 0). The lines are
// only made here; ReconnectTraces adds them to the design.
void PushEngine::Dogleg(int32_t layer, int32_t width, int32_t net, const AppPoint& from,
                        const AppPoint& to, Probe& group) {
    // Taken in 64 bits, because the difference of two 32-bit coordinates may not fit in 32.
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = int64_t{to.y} - from.y;
    const int64_t g = std::min(std::llabs(dx), std::llabs(dy));
    AppPoint mid(static_cast<int32_t>(from.x + (dx > 0   ? g
                                                : dx < 0 ? -g
                                                         : 0)),
                 static_cast<int32_t>(from.y + (dy > 0   ? g
                                                : dy < 0 ? -g
                                                         : 0)));
    // At 90 degrees the dogleg turns a right angle instead, along x first.
    const PcbConfigMgr* config = GetPcbConfigMgr();
    if (config != nullptr && config->routeMode == 2) {
        mid = AppPoint(to.x, from.y);
    }
    std::vector<DrawObj*> lines;
    auto addLine = [&](const AppPoint& a, const AppPoint& b) {
        Line* line = Line::LineFromPoints(a, b, width, Line::kPenContinuous);
        line->SetLayer(static_cast<int16_t>(layer));
        line->SetNetIndex(net);
        line->UpdateBounds();
        lines.push_back(line);
    };
    // A piece of zero length is left out: a purely horizontal or vertical move has its corner at
    // the start and a purely diagonal one at the end, so either gives a single line. Equal ends
    // would give none, which the assertion below rejects.
    if (mid != from) {
        addLine(from, mid);
    }
    if (to != mid) {
        addLine(mid, to);
    }
    ZASSERT(!lines.empty());
    group.Assign(lines);
}

// Replaces the via by a copy at the new location instead of changing it in place, so that undo can
// bring the old one back. Callers open the batch around it and must use the returned via from then
// on; null means the clone failed and nothing was changed.
PadVia* PushEngine::MoveVia(const AppPoint& newLocation, PadVia* via) {
    if (via == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto* copy = static_cast<PadVia*>(via->Clone());
    if (copy == nullptr) {
        return nullptr;
    }
    islands.Replacing({via}, {copy});
    ViolationUtils::ForgetViolationShapes(*via);
    // The old via stays in the undo history.
    RouteToolUtils::DeleteObject(via);
    // The location and bounds are settled before the copy is added, so it enters the design at its
    // final place.
    copy->SetLocation(newLocation);
    copy->UpdateBounds();
    RouteToolUtils::AddObject(copy);
    PushUtils::Stamp({copy});
    return copy;
}

// Repeats detection on the group until nothing is left to pick, each round either leading the
// group around a cluster or queueing the obstacles' chain to move later. It fails when there are
// too many violations, when an obstacle returns or when no contour can be made. It undoes nothing
// itself; PushViaStep does that.
bool PushEngine::ResolveGroup(Probe& group, bool flag) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || detector == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Two different memories: handled lists the obstacles already dealt with, to notice one coming
    // back, while excluded is given to the detector to pass over. An obstacle that was hugged goes
    // only into the first, so if the contour still violates it the next rounds see it.
    std::vector<DrawObj*> handled;
    std::vector<const DrawObj*> excluded;
    for (;;) {
        std::vector<Violation> violations;
        detector->DetectViolations(*design, group.Objects(), clearanceReach, &excluded, violations);
        if (static_cast<int32_t>(violations.size()) > violationLimit) {
            return false;
        }
        const int32_t picked = PickViolation(violations, flag);
        if (picked < 0) {
            return true;
        }
        const Violation& pick = violations[static_cast<size_t>(picked)];
        if (ListHolds(handled, pick.second)) {
            // The same obstacle came back: it cannot be cleared.
            return false;
        }
        std::vector<DrawObj*> cluster;
        GatherTouching(group, pick, violations, flag, cluster);
        handled.insert(handled.end(), cluster.begin(), cluster.end());
        std::vector<DrawObj*> run;
        CollectRuns(cluster, violations, group, run);
        // A run ending in a via is not led around the cluster; the obstacles of the cluster's net
        // are queued as a chain instead. During PushVia that queue is dropped unprocessed, and
        // LeavesViolations then decides whether the result can stand.
        if (!run.empty() && run.back()->GetKind() == ObjKind::kVia) {
            const int32_t net = RouteToolUtils::FirstNet(cluster);
            std::vector<DrawObj*> ofNet;
            for (const Violation& violation : violations) {
                if (violation.second != nullptr && violation.second->GetNetIndex() == net &&
                    !ListHolds(ofNet, violation.second)) {
                    ofNet.push_back(violation.second);
                }
            }
            std::vector<DrawObj*> chain;
            std::vector<int32_t> codes;
            if (PushUtils::ExtractChain(ofNet, chain, codes) && !chain.empty()) {
                Enqueue(std::make_unique<Probe>(&chain));
                // Excluded only once the chain is queued. If no chain could be extracted, the
                // obstacle stays visible and the next round fails on finding it already handled.
                excluded.insert(excluded.end(), cluster.begin(), cluster.end());
            }
            continue;
        }
        if (!HugCluster(cluster, run, group)) {
            return false;
        }
    }
}

// Returns an index in three steps of preference: a fixed obstacle on the board layer, then another
// fixed one, then, only with the flag, the first violation. For a movable trace, a fixed pad and a
// fixed board object in that order the result is 2; with the trace alone it is 0 with the flag and
// -1 without.
int32_t PushEngine::PickViolation(const std::vector<Violation>& violations, bool flag) {
    auto fixedObstacle = [](const Violation& violation) {
        return violation.second != nullptr && !violation.second->CanBePushed();
    };
    for (size_t i = 0; i < violations.size(); ++i) {
        if (fixedObstacle(violations[i]) &&
            violations[i].second->GetLayer() == PcbLayerMgr::kBoard) {
            return static_cast<int32_t>(i);
        }
    }
    for (size_t i = 0; i < violations.size(); ++i) {
        if (fixedObstacle(violations[i])) {
            return static_cast<int32_t>(i);
        }
    }
    return flag && !violations.empty() ? 0 : -1;
}

// Starts from the picked obstacle and adds others that touch a member. The cluster grows while the
// list is read, so if B touches the picked A and C touches only B, a list in the order B, C brings
// in both. Without the flag, movable obstacles are left out.
void PushEngine::GatherTouching(const Probe& /*pusher*/, const Violation& picked,
                                const std::vector<Violation>& violations, bool flag,
                                std::vector<DrawObj*>& cluster) {
    cluster.clear();
    if (picked.second == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    cluster.push_back(picked.second);
    for (const Violation& violation : violations) {
        DrawObj* obstacle = violation.second;
        if (obstacle == nullptr || (!flag && obstacle->CanBePushed()) ||
            ListHolds(cluster, obstacle)) {
            continue;
        }
        const bool touches =
            std::any_of(cluster.begin(), cluster.end(),
                        [&](const DrawObj* member) { return Touches(obstacle, member); });
        if (touches) {
            cluster.push_back(obstacle);
        }
    }
}

// Decides whether two obstacles have to be avoided as one. Objects of the same net must really
// touch, line keepouts must share an end point exactly, and for polygon keepouts overlapping
// bounds are enough, edges included. Other pairs, such as traces of different nets, do not count
// as touching.
bool PushEngine::Touches(const DrawObj* a, const DrawObj* b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    if (a->GetNetIndex() > 0 && a->GetNetIndex() == b->GetNetIndex()) {
        return PcbNet::ObjectsTouch(a, b);
    }
    if (a->GetKind() == ObjKind::kLineKeepout && b->GetKind() == ObjKind::kLineKeepout) {
        const auto* p = static_cast<const Line*>(a);
        const auto* q = static_cast<const Line*>(b);
        return p->StartPoint() == q->StartPoint() || p->StartPoint() == q->EndPoint() ||
               p->EndPoint() == q->StartPoint() || p->EndPoint() == q->EndPoint();
    }
    if (a->GetKind() == ObjKind::kPolyKeepout && b->GetKind() == ObjKind::kPolyKeepout) {
        const AppRect& p = a->GetBounds();
        const AppRect& q = b->GetBounds();
        return p.left <= q.right && q.left <= p.right && p.bottom <= q.top && q.bottom <= p.top;
    }
    return false;
}

// Finds the group's objects that violate the cluster. The first member of a violation is an index
// into the group's objects, so sorting puts the run in the group's order and removing duplicates
// keeps an object with several violations from appearing twice: 3, 1, 3 becomes 1, 3.
void PushEngine::CollectRuns(const std::vector<DrawObj*>& cluster,
                             const std::vector<Violation>& violations, const Probe& group,
                             std::vector<DrawObj*>& run) {
    run.clear();
    std::vector<int32_t> indices;
    for (const Violation& violation : violations) {
        if (ListHolds(cluster, violation.second)) {
            indices.push_back(violation.first);
        }
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    const std::vector<DrawObj*>& objects = group.Objects();
    for (const int32_t index : indices) {
        if (index < 0 || index >= static_cast<int32_t>(objects.size())) {
            ZASSERT_FAILED();
            continue;
        }
        run.push_back(objects[static_cast<size_t>(index)]);
    }
    GrowCluster(cluster, run);
}

// Replaces the run by a contour around the cluster, in the design and in the group alike. The new
// segments belong to this method until ReplaceInDesign takes them, so a refused contour is deleted
// here and the design stays as it was.
bool PushEngine::HugCluster(const std::vector<DrawObj*>& cluster, std::vector<DrawObj*>& run,
                            Probe& group) {
    std::vector<DrawObj*> oldSegments;
    std::vector<DrawObj*> newSegments;
    std::vector<DrawObj*> blockers;
    int32_t side = -1;
    bool farEndInside = false;
    const int32_t result =
        PushUtils::ComputeContour(cluster, run, PushUtils::kContourHugShorter, directPath != 0,
                                  detector, oldSegments, newSegments, side, blockers, farEndInside);
    if (result != PushUtils::kContourMade || oldSegments.empty() ||
        !PushUtils::InsideWorkspace(newSegments) || !PushUtils::OnGridOctilinear(newSegments)) {
        DeleteContourSegments(newSegments);
        return false;
    }
    // Both answers are read from the old segments while they are still in the design; after
    // ReplaceInDesign their connections could no longer be relied on.
    const int32_t connectionGroup = oldSegments.front()->UpdateNetConnections();
    const bool inRoute = IsRouteConnected(connectionGroup, oldSegments);
    ReplaceInDesign(oldSegments, newSegments);
    if (group.Objects().size() == oldSegments.size()) {
        // The run was the whole group (a one-segment dogleg, say): there is nothing to splice
        // into, the new segments are the group.
        group.Assign(newSegments);
    } else {
        // The group's list has to follow the design, because ResolveGroup detects on these objects
        // again in its next round and CollectRuns indexes into them.
        SpliceChain(oldSegments, newSegments, group.Objects());
    }
    if (inRoute && farEndInside) {
        touchedRoute = 1;
    }
    return true;
}
