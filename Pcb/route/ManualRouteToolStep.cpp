// One route step: what the cursor snaps to, the segments of the corner mode (or the arc that
// continues the route), neck-down at pads, the walk around obstacles and the gloss, the
// connection line at the head, and placing a via.
#define ZASSERT_SOURCE "Pcb/ManualRouteTool"
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <unordered_set>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/gloss/Glossing.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/layers/PcbLiter.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/push/PushEngine.h"
#include "Pcb/push/PushUtils.h"
#include "Pcb/route/FindRoutePath.h"
#include "Pcb/route/ManualRouteTool.h"
#include "Pcb/route/RouteStepGeometry.h"
#include "Pcb/route/RouteToolUtils.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"
#include "gen/GeometricUtils.h"
#include "gen/GenMath.h"
#include "platform/framework/MessageBox.h"

namespace {

// The glossing engine's phase codes.
constexpr int32_t kGlossLoop = GlossEngine::kLoop;
constexpr int32_t kGlossCollinear = GlossEngine::kCollinear;
constexpr int32_t kGlossTopHat = GlossEngine::kTopHat;
constexpr int32_t kGlossOrthoCorner = GlossEngine::kOrthoCorner;
constexpr int32_t kGlossShortTrace = GlossEngine::kShortTrace;

// Null both when no design is open and when the open one is of another type; callers test for it.
PcbDesign* StepDesign() {
    return dynamic_cast<PcbDesign*>(CurrentDesign);
}

PcbLayerMgr* StepLayers() {
    return CurrentDesign != nullptr ? dynamic_cast<PcbLayerMgr*>(CurrentDesign->layerMgr)
                                    : nullptr;
}

PcbNetMgr* StepNets() {
    return CurrentDesign != nullptr ? dynamic_cast<PcbNetMgr*>(CurrentDesign->netMgr) : nullptr;
}

int32_t StepLayer() {
    const PcbLayerMgr* layers = StepLayers();
    return layers != nullptr ? layers->GetCurrentLayerNumber() : 0;
}

int32_t StepWidthNow() {
    return TheEnvironment != nullptr ? TheEnvironment->GetCurrentLineWidth() : 0;
}

PcbRulesMgr* StepRules() {
    PcbDesign* design = StepDesign();
    return design != nullptr ? dynamic_cast<PcbRulesMgr*>(design->rulesMgr) : nullptr;
}

// Without a rules manager the clearance handed to the violation search and the gloss is 0.
int32_t StepMaxClearance() {
    PcbRulesMgr* rules = StepRules();
    return rules != nullptr ? rules->GetMaxClearance() : 0;
}

// Whether the active grid has one step value: obstacle handling needs it.
bool SingleStepGrid() {
    // CommitStep and PushVia accept what was laid unchanged when this is false.
    const GridMngr* grid = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
    return grid != nullptr && grid->IsActiveGridUniform();
}

AppPoint SnapToGrid(const AppPoint& point) {
    // Works on a copy, so the caller keeps its original point. Without a design or grid the point
    // comes back unchanged.
    AppPoint snapped = point;
    if (const GridMngr* grid = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr) {
        grid->SnapPointDirectional(snapped, 0, 0, -1);
    }
    return snapped;
}

bool StepIsPadOrVia(const DrawObj* object) {
    return object != nullptr &&
           (object->GetKind() == ObjKind::kPad || object->GetKind() == ObjKind::kVia);
}

// Whatever is neither arc nor line is read as a pad or via, so connection lines and areas must not
// be passed in.
AppPoint SegmentStart(const DrawObj* segment) {
    if (segment->GetKind() == ObjKind::kArc) {
        return static_cast<const MorvelArc*>(segment)->PathStart();
    }
    if (segment->GetKind() == ObjKind::kLine) {
        return static_cast<const Line*>(segment)->StartPoint();
    }
    return static_cast<const PadVia*>(segment)->location;
}

AppPoint SegmentEnd(const DrawObj* segment) {
    if (segment->GetKind() == ObjKind::kArc) {
        return static_cast<const MorvelArc*>(segment)->PathEnd();
    }
    if (segment->GetKind() == ObjKind::kLine) {
        return static_cast<const Line*>(segment)->EndPoint();
    }
    return static_cast<const PadVia*>(segment)->location;
}

void SetSegmentWidth(DrawObj* segment, int32_t width) {
    if (segment->GetKind() == ObjKind::kLine) {
        static_cast<Line*>(segment)->SetWidth(width);
    } else if (segment->GetKind() == ObjKind::kArc) {
        static_cast<MorvelArc*>(segment)->SetWidth(width);
    }
    // The bounds include the width, so they are renewed after the change.
    segment->UpdateBounds();
}

// The width a pad lets a segment on the layer have: its shape's smaller side, not below the
// minimum-width rule.
int32_t NeckWidth(const PadVia& pad, int32_t layer, int32_t minimumRule) {
    // Example with a minimum of 8: a 60 by 40 shape gives 40, a 60 by 6 shape gives 8.
    const int32_t w = std::min(pad.GetShapeWidth(layer), pad.GetShapeHeight(layer));
    return std::max(w, minimumRule);
}

// Whether the pad's copper covers the segment grown by half its width.
bool PadContains(const PadVia& pad, const DrawObj* segment) {
    // Arcs are reported as not covered, so they are not narrowed on this ground.
    if (segment->GetKind() != ObjKind::kLine) {
        return false;
    }
    const auto* line = static_cast<const Line*>(segment);
    const int32_t layer = line->GetLayer();
    // Tests the two ends with half the line's width as margin, so the line's current width affects
    // the answer.
    return pad.ContainsPointOnLayer(line->GetWidth() / 2, layer, line->StartPoint()) &&
           pad.ContainsPointOnLayer(line->GetWidth() / 2, layer, line->EndPoint());
}

// Remembers fixed states and sets them fixed for the time of an obstacle pass.
class FixedStates {
public:
    // The start object, the previous end and the target can be one and the same object. Recording
    // it twice would store kFixed as its earlier state, so a second call does nothing.
    void Fix(DrawObj* object) {
        if (object == nullptr) {
            return;
        }
        for (const auto& held : held_) {
            if (held.first == object) {
                return;
            }
        }
        held_.emplace_back(object, object->GetFixed());
        object->SetFixed(DrawObj::kFixed);
    }
    // Runs on each way out of the pass, early returns and exceptions included, so no object stays
    // fixed by accident.
    ~FixedStates() {
        for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
            it->first->SetFixed(it->second);
        }
    }

private:
    // Plain pointers, not owned: the objects must outlive the guard, even if the pass takes them
    // off the board.
    std::vector<std::pair<DrawObj*, uint8_t>> held_;
};

// The design's online checks off for the time of an obstacle pass.
class OnlineChecksOff {
public:
    // The design is remembered along with the setting, so the same one gets its value back even if
    // the current design has changed meanwhile.
    OnlineChecksOff() : design_(StepDesign()) {
        if (design_ != nullptr) {
            was_ = design_->onlineDrc.settings[OnlineDRC::kEnabled];
            design_->onlineDrc.settings[OnlineDRC::kEnabled] = 0;
        }
    }
    ~OnlineChecksOff() {
        if (design_ != nullptr) {
            design_->onlineDrc.settings[OnlineDRC::kEnabled] = was_;
        }
    }

private:
    PcbDesign* design_;
    uint8_t was_ = 0;
};

void RunGloss(const std::vector<DrawObj*>& objects, PcbNet* net, ViolationDetector* detector);

}  // namespace

// What a push changed is glossed at the route's gloss level; without one, only collinear
// segments are joined.
void ManualRouteTool::GlossChangedObjects(const std::vector<DrawObj*>& changed,
                                          int32_t level) {
    // The engine is shared and keeps its options between runs, so both branches set the full
    // selection before running.
    GlossEngine& engine = *GlossEngine::Instance();
    if (level != 0) {
        engine.EnableAll();
        engine.SetLevel(level);
    } else {
        engine.DisableAll();
        engine.SetOption(kGlossCollinear, true);
    }
    // Taken before the gloss runs, so that StampAddedSince covers what the gloss adds and not what
    // was there earlier.
    const int32_t mark = RouteToolUtils::ChangeStamp();
    RunGloss(changed, net, detector);
    PushUtils::StampAddedSince(changed, mark);
}

namespace {

void RunGloss(const std::vector<DrawObj*>& objects, PcbNet* net, ViolationDetector* detector) {
    PcbDesign* design = StepDesign();
    // With nothing to gloss the engine is not started at all. A missing net is passed as index 0.
    if (design == nullptr || objects.empty()) {
        return;
    }
    GlossEngine::Instance()->Run(objects, net != nullptr ? net->GetIndex() : 0, detector,
                                 StepMaxClearance(), GetPcbConfigMgr(), design);
}

}  // namespace

// Writes sector and previousSector from the step's direction. RouteStep saves both beforehand and
// puts them back when the step comes to nothing.
void ManualRouteTool::UpdateSectors(int32_t dx, int32_t dy) {
    const PcbConfigMgr* config = GetPcbConfigMgr();
    RouteStepGeometry::UpdateSectors(config != nullptr ? config->routeMode : 1, dx, dy, sector,
                                     previousSector);
}

// Finds the point of the object where a route should start or end: a pad's location, a spot on a
// trace, or the grid point for an area.
AppPoint ManualRouteTool::NearestPointOf(const DrawObj* object, const AppPoint& p) const {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return p;
    }
    switch (object->GetKind()) {
        case ObjKind::kPad:
        case ObjKind::kVia:
            return static_cast<const PadVia*>(object)->location;
        case ObjKind::kLine: {
            const auto* line = static_cast<const Line*>(object);
            const AppPoint s = line->StartPoint();
            const AppPoint e = line->EndPoint();
            const int32_t half = line->GetWidth() / 2;
            if (PointDistance(p, s) <= half) {
                return s;
            }
            if (PointDistance(p, e) <= half) {
                return e;
            }
            AppPoint q = p;
            const int32_t dx = e.x - s.x;
            const int32_t dy = e.y - s.y;
            // Just horizontal, vertical and 45 degree lines use the grid; on other slopes the
            // projection starts from the point itself.
            if (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) {
                q = SnapToGrid(p);
            }
            const double length = std::hypot(double(dx), double(dy));
            // A line without length has no direction, and the divisions below would yield no
            // usable numbers.
            if (length == 0.0) {
                return s;
            }
            const double ux = dx / length;
            const double uy = dy / length;
            // The distance from the start along the line. For (0, 0) to (300, 400) the unit vector
            // is (0.6, 0.8), so the point (100, 50) gives 60 + 40 = 100 and the result (60, 80).
            const double t =
                RoundHalfAway((double(q.x) - s.x) * ux + (double(q.y) - s.y) * uy);
            // Beyond either end the nearer end is returned, judged by the original point and not
            // the snapped one.
            if (t < 0.0 || t > length) {
                return PointDistance(p, s) <= PointDistance(p, e) ? s : e;
            }
            return AppPoint(RoundToCoord(s.x + t * ux), RoundToCoord(s.y + t * uy));
        }
        case ObjKind::kArc: {
            const auto* arc = static_cast<const MorvelArc*>(object);
            const AppArc& a = arc->GetAppArc();
            const int32_t half = arc->GetWidth() / 2;
            if (PointDistance(p, a.startPoint) <= half) {
                return a.startPoint;
            }
            if (PointDistance(p, a.endPoint) <= half) {
                return a.endPoint;
            }
            // An arc that starts and ends at the point's angle gives the matching point on the
            // circle. SplitAt cuts with the same construction, so the two have to stay in step.
            const AppArc at(a.centre, a.GetRadius(), AngleTenths(a.centre, p),
                            AngleTenths(a.centre, p));
            return at.startPoint;
        }
        // An area has no line to project onto, so the grid point is taken as it is.
        case ObjKind::kCopperPour:
        case ObjKind::kPcbPoly:
            return SnapToGrid(p);
        default:
            ZASSERT_FAILED();
            return p;
    }
}

// Creates the new segments off the board; the caller must add or delete them. An empty list means
// that there is no step to lay.
void ManualRouteTool::BuildSegments(bool unconstrained, const AppPoint& from, const AppPoint& to,
                                    std::vector<DrawObj*>& segments) {
    segments.clear();
    if (from == to) {
        return;
    }
    const PcbConfigMgr* config = GetPcbConfigMgr();
    const int32_t mode = config != nullptr ? config->routeMode : 1;
    const int32_t width = StepWidthNow();
    const auto layer = static_cast<int16_t>(StepLayer());
    const int32_t netIndex = net != nullptr ? net->GetIndex() : 0;
    // Lines take the width, layer and net read once above, so the legs of a corner match.
    auto addLine = [&](const AppPoint& a, const AppPoint& b) {
        Line* line = Line::LineFromPoints(a, b, width, Line::kPenContinuous);
        line->SetLayer(layer);
        line->SetNetIndex(netIndex);
        line->UpdateBounds();
        segments.push_back(line);
    };
    if (arcMode) {
        // An arc continues the direction of the last object, so there must be a line or arc to
        // take it from.
        const DrawObj* last = chain.empty() ? nullptr : chain.back();
        AppPoint a;
        AppPoint b;
        if (last != nullptr && last->GetKind() == ObjKind::kLine) {
            a = static_cast<const Line*>(last)->StartPoint();
            b = static_cast<const Line*>(last)->EndPoint();
        } else if (last != nullptr && last->GetKind() == ObjKind::kArc) {
            a = static_cast<const MorvelArc*>(last)->PathStart();
            b = static_cast<const MorvelArc*>(last)->PathEnd();
        } else {
            // After a pad, a via or an empty chain there is no direction to continue. Arc mode is
            // switched off and this call lays nothing; the next one builds straight segments.
            arcMode = 0;
            return;
        }
        // Orders the ends so that the object runs into the head. With ends (0, 0) and (100, 0) and
        // the head at (100, 0), the incoming direction is (100, 0); stored the other way round,
        // the swap gives the same.
        if (a == from) {
            std::swap(a, b);
        }
        const AppPoint incoming(b.x - a.x, b.y - a.y);
        RouteStepGeometry::ArcStep step;
        if (!RouteStepGeometry::BuildArcStep(mode, incoming, from, to, step)) {
            ZASSERT_FAILED();
            return;
        }
        if (step.end == from) {
            return;
        }
        // These sweeps describe no arc with two distinct ends, so a straight line goes to the
        // wanted point instead.
        if (step.sweep == 0 || std::abs(step.sweep) == 3600) {
            addLine(from, to);
            return;
        }
        // Counter-clockwise from start to end: from starts a left turn, the end a right one.
        auto* arc = new MorvelArc(width);
        if (step.sweep > 0) {
            arc->SetAppArc(AppArc(step.centre, from, step.end));
            arc->SetEndOrder(0);
        } else {
            arc->SetAppArc(AppArc(step.centre, step.end, from));
            // The stored order is the reverse of the travel here, and the flag makes up for it:
            // PathStart is again the head, which BuildStep and RebuildChain need to link the arc
            // on.
            arc->SetEndOrder(1);
        }
        ZASSERT(arc->GetAppArc().startPoint != arc->GetAppArc().endPoint);
        arc->SetLayer(layer);
        arc->SetNetIndex(netIndex);
        arc->UpdateBounds();
        segments.push_back(arc);
        return;
    }
    AppPoint end = to;
    AppPoint corner;
    bool twoLegs = false;
    // A single straight line: no corner, no Ctrl constraint and no change of the sectors.
    if (mode == RouteStepGeometry::kAnyAngle) {
        addLine(from, end);
        return;
    }
    if (mode == RouteStepGeometry::kDiagonal) {
        // Ctrl applies just to steps that follow the cursor. PlaceVia builds unconstrained, so
        // that the trace reaches the via's location.
        if (!unconstrained && IsCtrlDown()) {
            end = RouteStepGeometry::ConstrainDiagonal(from, end);
        }
        // Comes after the constraint and before the corner, because the corner is chosen from the
        // sectors of the end finally used.
        UpdateSectors(end.x - from.x, end.y - from.y);
        twoLegs = RouteStepGeometry::DiagonalCorner(from, end, sector, previousSector, corner);
    } else if (mode == RouteStepGeometry::kOrthogonal) {
        if (!unconstrained && IsCtrlDown()) {
            end = RouteStepGeometry::ConstrainOrthogonal(from, end);
        }
        UpdateSectors(end.x - from.x, end.y - from.y);
        twoLegs = RouteStepGeometry::OrthogonalCorner(from, end, sector, previousSector, corner);
    } else {
        return;
    }
    // The constraint can pull the end back onto the head, which would leave a line without length.
    if (end == from) {
        return;
    }
    if (twoLegs) {
        addLine(from, corner);
        addLine(corner, end);
    } else {
        addLine(from, end);
    }
}

// Builds the step's segments, narrows them and links them onto the chain. Towards the cursor the
// end may snap to a target; otherwise target and onTarget are left as they were. The caller must
// have a batch open, since the segments join the board here.
void ManualRouteTool::BuildStep(const AppPoint& head, const AppPoint& point,
                                std::vector<DrawObj*>& segments, AppPoint& endPoint,
                                bool towardsCursor) {
    endPoint = point;
    if (towardsCursor) {
        endPoint = SnapToTarget(head, point);
    }
    BuildSegments(!towardsCursor, head, endPoint, segments);
    if (segments.empty()) {
        return;
    }
    // These segments have not joined the board yet, so they are deleted directly and without undo.
    // One segment outside the workspace is enough to drop the step.
    if (!PushUtils::InsideWorkspace(segments)) {
        for (DrawObj* segment : segments) {
            delete segment;
        }
        segments.clear();
        return;
    }
    // Done while the segments are still off the board, so they are added in their final width.
    NarrowAtPads(segments);
    DrawObj* previous = chain.empty() ? nullptr : chain.back();
    for (DrawObj* segment : segments) {
        // Each segment is tied to the one before, the first to the end of the chain; RebuildChain
        // later finds the route along these links.
        RouteToolUtils::AddConnected(previous, segment);
        // The end actually built can differ from the snapped one, through the Ctrl constraint or
        // an arc, so it is read back from the last segment.
        endPoint = SegmentEnd(segment);
        previous = segment;
    }
}

// Looks for an object of the net that the route could end on. Pads and vias are tried first, at
// the point and at its grid point, then older traces and areas on the current layer.
DrawObj* ManualRouteTool::FindTarget(const AppPoint& point) const {
    if (net == nullptr) {
        return nullptr;
    }
    const AppPoint snapped = SnapToGrid(point);
    for (const AppPoint& at : {point, snapped}) {
        PadVia* pad = PushUtils::FindPadAtPoint(net, at, false, true, startStamp);
        // The pad the route began on is not a target; otherwise a short first step would snap back
        // to it.
        if (pad != nullptr && pad != startObject) {
            return pad;
        }
    }
    PcbLayerMgr* layers = StepLayers();
    const int32_t layerNumber = StepLayer();
    PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(layerNumber) : nullptr;
    if (layer == nullptr || layer->GetLocator() == nullptr) {
        return nullptr;
    }
    static const int32_t kKinds[] = {ObjKind::kLine, ObjKind::kArc, ObjKind::kCopperPour,
                                     ObjKind::kPcbPoly, 0};
    for (const AppPoint& at : {point, snapped}) {
        PcbLiter it(layer->GetLocator(), layerNumber, false);
        // A box without extent picks the candidates; ContainsPoint below makes the exact decision.
        const AppRect box(AppRect::kCorners, at.x, at.y, at.x, at.y);
        for (DrawObj* object = it.StartTouching(box, kKinds); object != nullptr;
             object = it.Next()) {
            // The stamp leaves out what this route has laid itself, so the route does not end on
            // its own trace.
            if (object->GetLayer() == layerNumber && object->addedInBatch < startStamp &&
                object->GetNetIndex() == net->GetIndex() && object->ContainsPoint(at)) {
                return object;
            }
        }
        // When the grid point is the point itself, a second pass would repeat the same search.
        if (snapped == point) {
            break;
        }
    }
    return nullptr;
}

// Sets target and onTarget afresh on each call, so a target from an earlier cursor position does
// not linger. Returns the point where the step should end.
AppPoint ManualRouteTool::SnapToTarget(const AppPoint& head, const AppPoint& point) {
    onTarget = 0;
    target = nullptr;
    const PcbConfigMgr* config = GetPcbConfigMgr();
    const bool snapOn = config == nullptr || config->snapToObjects != 0;
    AppPoint endPoint = point;
    const AppPoint snapped = SnapToGrid(point);
    for (const AppPoint& at : {point, snapped}) {
        DrawObj* found = FindTarget(at);
        if (found == nullptr) {
            continue;
        }
        const int32_t kind = found->GetKind();
        if (snapOn) {
            if (kind == ObjKind::kCopperPour || kind == ObjKind::kPcbPoly) {
                // With snapping on, an area does not attract the end; the grid point still gets
                // its turn.
                continue;
            }
            const AppPoint nearest = NearestPointOf(found, at);
            // A nearest point equal to the head would make a step without length, so it is passed
            // over.
            if (nearest != head) {
                onTarget = 1;
                target = found;
                return nearest;
            }
        } else if (StepIsPadOrVia(found) || kind == ObjKind::kLine || kind == ObjKind::kArc) {
            // With snapping off the end stays at the tested point and the object is just noted.
            // The loop goes on, so a hit at the grid point replaces one at the raw point.
            endPoint = at;
            target = found;
            // Touching the object is not enough: the route counts as arrived when the object has a
            // connection point exactly there on the current layer.
            onTarget = PcbNet::HasConnectionPointAt(found, at, StepLayer()) ? 1 : 0;
        }
    }
    return endPoint;
}

// Narrows the segments next to a pad that is smaller than the current width. Runs after
// SnapToTarget, since it reads target.
void ManualRouteTool::NarrowAtPads(std::vector<DrawObj*>& segments) {
    const PcbConfigMgr* config = GetPcbConfigMgr();
    if (config == nullptr || !config->neckDownAtPads || segments.empty()) {
        return;
    }
    const int32_t preferred = NetWidthRule(kRulePreferredWidth);
    const int32_t minimum = NetWidthRule(kRuleMinWidth);
    // With a preferred width set, narrowing needs a minimum below it: preferred 10 with minimum 6
    // goes on, preferred 10 with minimum 10 or none stops. Without a preferred width it goes on.
    if (preferred > 0 && !(minimum > 0 && minimum < preferred)) {
        return;
    }
    const int32_t width = StepWidthNow();
    DrawObj* first = segments.front();
    DrawObj* last = segments.back();
    // A step adds a record when it succeeds, so a single record means that no step follows the
    // opening entry yet and this one leaves the starting pad.
    if (records.size() == 1) {
        PadVia* pad = PushUtils::FindPadAtPoint(net, SegmentStart(first), false, true, startStamp);
        if (pad != nullptr) {
            const int32_t w = NeckWidth(*pad, first->GetLayer(), minimum);
            // Widths are reduced and not raised: a pad wider than the trace changes nothing.
            if (w < width) {
                SetSegmentWidth(first, w);
                // The second leg is narrowed too when it still lies inside the pad, so that it
                // does not stick out beyond the pad's copper.
                if (segments.size() == 2 && PadContains(*pad, segments[1])) {
                    SetSegmentWidth(segments[1], w);
                }
            }
        }
    }
    if (StepIsPadOrVia(target)) {
        const auto* pad = static_cast<const PadVia*>(target);
        const int32_t w = NeckWidth(*pad, first->GetLayer(), minimum);
        if (w < width) {
            SetSegmentWidth(last, w);
            const DrawObj* end = chain.empty() ? nullptr : chain.back();
            // The first leg follows when it starts at a pad or via, or lies within the target pad;
            // otherwise it keeps its width and the neck begins at the corner.
            if (segments.size() == 2 && (StepIsPadOrVia(end) || PadContains(*pad, first))) {
                SetSegmentWidth(first, w);
            }
        }
    }
}

// Lays one step towards the point: the segments in a first batch, then obstacle handling, then the
// connection lines in a further batch, with the groups merged at the end. A failed step is undone
// and gives false. A step without segments changes nothing and gives true, with tentative still 0.
bool ManualRouteTool::RouteStep(const AppPoint& point, bool commit) {
    bool result = true;
    tentative = 0;
    PcbConfigMgr* config = GetPcbConfigMgr();
    if (config == nullptr || net == nullptr || StepNets() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t obstacleMode = config->obstacleMode;
    const int32_t layer = StepLayer();
    const int32_t width = StepWidthNow();
    const auto netIndex = static_cast<int16_t>(net->GetIndex());
    try {
        const AppPoint head = GetHeadPoint();
        // Comes before the queries below: NearestReachable here and RouteAlong in WalkAround ask
        // the same path finder.
        PathFinder().RouteToPoint(config->routeMode, head, point, width, layer, netIndex,
                                  startObject);
        AppPoint goal = point;
        // A preview in mode 2 keeps the cursor's point, whereas modes 1 and 3 limit it already
        // while the cursor moves. Mode 0 does not limit it, not even on commit.
        if ((commit || obstacleMode == 1 || obstacleMode == 3) && obstacleMode != 0) {
            Line probe(width, Line::kPenContinuous);
            probe.SetEnds(100, 100, 200, 200, width);
            probe.SetLayer(static_cast<int16_t>(layer));
            probe.SetNetIndex(netIndex);
            AppPoint reachable;
            // The probe tells the path finder the width, layer and net; it is a local object and
            // does not join the board. If no reachable point is found, the goal stays the cursor's
            // point.
            if (PathFinder().NearestReachable(point, reachable, &probe)) {
                goal = reachable;
            }
        }
        RouteToolUtils::BeginBatch();
        // Fetched before the step is laid, while the old head still has the connection linked to
        // it; it is moved to the new head afterwards.
        PcbFromTo* connection = GetHeadConnection();
        // BuildStep overwrites both sectors. An abandoned step has to give them back, or the next
        // corner would be chosen from a move that did not happen.
        const int32_t savedSector = sector;
        const int32_t savedPrevious = previousSector;
        // Marks the beginning of this step: CommitStep finds its objects by it, and undoing and
        // merging the groups start from it.
        const int32_t stamp = RouteToolUtils::ChangeStamp();
        DrawObj* previousEnd = chain.empty() ? nullptr : chain.back();
        std::vector<DrawObj*> segments;
        AppPoint endPoint;
        BuildStep(head, goal, segments, endPoint, true);
        // The cursor is still at the head or the step left the workspace. The batch is aborted,
        // and this does not count as a failure.
        if (segments.empty()) {
            sector = savedSector;
            previousSector = savedPrevious;
            RouteToolUtils::AbortBatch();
            return true;
        }
        if (commit) {
            StepNets()->RunPendingOnlineChecks();
        }
        RouteToolUtils::EndBatch();
        // A preview in mode 2 skips this, so nothing is pushed until the step is committed.
        if ((commit || obstacleMode == 1 || obstacleMode == 3) &&
            !CommitStep(stamp, previousEnd, segments, endPoint)) {
            sector = savedSector;
            previousSector = savedPrevious;
            RouteToolUtils::UndoToGroup(stamp);
            // The step that snapped to the target is gone: the route does not reach it.
            target = nullptr;
            onTarget = 0;
            result = false;
        }
        // Needed in both cases: after success to take in the new segments, after an undo to drop
        // pointers to objects that are gone.
        RebuildChain(true);
        if (result) {
            const AppPoint newHead = GetHeadPoint();
            tentative = 1;
            if (!commit) {
                const uint8_t colour = HighlightColour();
                for (DrawObj* object : chain) {
                    // Limits the colour to what this step laid; earlier parts of the chain and the
                    // start object are not repainted.
                    if (object->addedInBatch >= stamp) {
                        object->SetHighlightColor(colour);
                    }
                }
            }
            // The connection lines follow in a batch of their own, because they depend on the head
            // after obstacle handling and not on the point aimed at.
            RouteToolUtils::BeginBatch();
            if (ShouldRecomputeConnections()) {
                RecomputeConnections(chain.empty() ? startObject : chain.back(), newHead);
            } else if (connection != nullptr) {
                MoveConnectionStart(connection, newHead);
            }
            RouteToolUtils::EndBatch();
            records.push_back(
                RouteStepRecord{layer, layer, StepWidthNow(), sector, previousSector});
        }
        // The segments, the obstacle pass and the connection lines were separate groups; merged,
        // they are undone as one step.
        RouteToolUtils::MergeGroupsSince(stamp);
    } catch (const std::exception&) {
        // Batches the step left open are closed, rolled back, before it is reported.
        RouteToolUtils::AbortOpenBatches();
        ZASSERT_FAILED();
    } catch (...) {
        RouteToolUtils::AbortOpenBatches();
        ZASSERT_FAILED();
    }
    return result;
}

// Fits freshly laid segments into their surroundings according to the obstacle mode. It does not
// undo anything itself: on false the caller must go back to the stamp. On the way segments may be
// replaced by the objects finally laid.
bool ManualRouteTool::CommitStep(int32_t stamp, DrawObj* previousEnd,
                                 std::vector<DrawObj*>& segments, const AppPoint& endPoint) {
    // Without a uniform grid the segments stay as laid and count as a success.
    if (!SingleStepGrid()) {
        return true;
    }
    for (const DrawObj* segment : segments) {
        if (segment->GetKind() == ObjKind::kArc) {
            // One arc among the segments leaves the entire step without obstacle handling.
            return true;
        }
    }
    const PcbConfigMgr* config = GetPcbConfigMgr();
    if (config == nullptr) {
        return false;
    }
    // The guards are destroyed in reverse order, so the fixed states are restored while the online
    // checks are still off.
    const OnlineChecksOff checksOff;
    FixedStates fixed;
    fixed.Fix(startObject);
    fixed.Fix(previousEnd);
    fixed.Fix(target);
    // The parts of a split start count just while both are on the board; after an undo of the
    // split they may be gone.
    if (splitParts[0] != nullptr && splitParts[1] != nullptr && !splitParts[0]->removedInBatch &&
        !splitParts[1]->removedInBatch) {
        fixed.Fix(splitParts[0]);
        fixed.Fix(splitParts[1]);
    }
    bool result = true;
    if (config->routeMode == 1 || config->routeMode == 2) {
        PushEngine& engine = *PushEngine::Instance();
        if (config->obstacleMode != 0) {
            // Cleared first, because the engine reports through this member.
            touchedRoute = 0;
            result = engine.TrimAtBoardOutline(detector, segments, touchedRoute);
        }
        // Trimming can use up the segments; the step then passes on to the gloss without a walk or
        // push.
        if (result && !segments.empty()) {
            if (config->obstacleMode == 1) {
                std::vector<DrawObj*> output;
                // Mode 1 moves nothing else: the new trace itself has to find a way round, and it
                // is glossed on the way.
                result = WalkAround(segments, true, output);
                if (result) {
                    segments = output;
                }
            } else if (config->obstacleMode == 2 || config->obstacleMode == 3) {
                for (DrawObj* segment : segments) {
                    segment->SetHighlightColor(0);
                }
                // Taken before the walk, so that the gloss further down receives what the walk and
                // the push have changed.
                const int32_t mark = RouteToolUtils::ChangeStamp();
                touchedRoute = 0;
                std::vector<DrawObj*> output;
                // In the push modes the walk detours just around what cannot be pushed. It must
                // come first, since PushRoute then starts from a path that avoids those obstacles.
                result = WalkAround(segments, false, output);
                if (result) {
                    segments = output;
                }
                if (result && !segments.empty()) {
                    result = engine.PushRoute(segments, detector, 1, false, config->pushLevel,
                                              config->glossLevel, touchedRoute);
                }
                if (result) {
                    std::vector<DrawObj*> changed;
                    PushUtils::CollectChangedSince(mark, changed);
                    // Includes the objects that were pushed aside, not just the new trace.
                    GlossChangedObjects(changed, config->glossLevel);
                }
            }
        }
        // With gloss level 0 a small clean-up still runs, limited to what belongs to this step.
        if (result && config->glossLevel == 0) {
            GlossRoute(stamp);
        }
        // Whatever the walk, the pushes and the gloss laid must keep the rules; a step that
        // would leave a violation has not found its way and is taken back by the caller.
        if (result && config->obstacleMode != 0 && LaysViolations(stamp)) {
            result = false;
        }
    } else {
        if (config->glossLevel == 0) {
            // In the other route modes there is no trimming, walking or pushing, and the step is
            // accepted.
            GlossRoute(stamp);
        }
    }
    return result;
}

// Checks the copper that is new or changed since the stamp. Without a design or detector nothing
// can be checked, and the answer is false.
bool ManualRouteTool::LaysViolations(int32_t stamp) const {
    PcbDesign* design = StepDesign();
    if (design == nullptr || detector == nullptr) {
        return false;
    }
    // The route's own new objects carry their creation stamp; what pushes moved, its change
    // stamp.
    std::vector<DrawObj*> changed;
    PushUtils::CollectChangedSince(stamp, changed);
    std::unordered_set<const DrawObj*> seen(changed.begin(), changed.end());
    for (DrawObj* m = net != nullptr ? net->GetHead() : nullptr; m != nullptr;
         m = m->GetNextInNet()) {
        // The insertion succeeds just for objects not yet listed, so one that is both new and
        // changed is checked once.
        if (m->addedInBatch >= stamp && seen.insert(m).second) {
            changed.push_back(m);
        }
    }
    std::vector<DrawObj*> copper;
    for (DrawObj* object : changed) {
        const int32_t kind = object->GetKind();
        // Objects removed since then no longer matter, and pads are not laid by a step.
        if (!object->removedInBatch &&
            (kind == ObjKind::kLine || kind == ObjKind::kArc || kind == ObjKind::kVia)) {
            copper.push_back(object);
        }
    }
    std::vector<ViolationDetector::Violation> violations;
    detector->Detect(*design, copper, StepMaxClearance(), violations);
    return !violations.empty();
}

// Replaces segments that hit an obstacle by a path around it. If nothing is in the way, output is
// the input and the result is true; false means that no way was found and the segments are still
// in place.
bool ManualRouteTool::WalkAround(std::vector<DrawObj*>& segments, bool gloss,
                                 std::vector<DrawObj*>& output) {
    output = segments;
    // A via cannot be led around anything. PlaceVia passes a list with just the via, which leaves
    // here unchanged.
    if (segments.empty() || StepIsPadOrVia(segments.back())) {
        return true;
    }
    PcbDesign* design = StepDesign();
    const PcbConfigMgr* config = GetPcbConfigMgr();
    if (design == nullptr || config == nullptr || detector == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::vector<ViolationDetector::Violation> violations;
    detector->Detect(*design, segments, StepMaxClearance(), violations);
    const bool pushModes = config->obstacleMode == 2 || config->obstacleMode == 3;
    bool counting = false;
    for (const auto& violation : violations) {
        // Example: a violation against one pushable trace leaves the segments alone in mode 2 but
        // forces a detour in mode 1. A violation without a second object forces it in either.
        if (!pushModes || violation.second == nullptr || !violation.second->CanBePushed()) {
            counting = true;
            break;
        }
    }
    if (!counting) {
        return true;
    }
    std::vector<Line*> lines;
    for (DrawObj* segment : segments) {
        // The path finder is guided by lines, so another kind of segment ends the attempt.
        if (segment->GetKind() != ObjKind::kLine) {
            return false;
        }
        lines.push_back(static_cast<Line*>(segment));
    }
    std::unique_ptr<Line> probe(static_cast<Line*>(lines.front()->Clone()));
    probe->SetLayer(static_cast<int16_t>(StepLayer()));
    probe->SetNetIndex(net != nullptr ? net->GetIndex() : 0);
    std::vector<Line*> routed;
    const bool found = PathFinder().RouteAlong(*probe, lines, detector, routed);
    probe.reset();
    // The returned lines are not on the board yet and belong to this method, so on failure they
    // are deleted directly.
    if (!found || routed.empty()) {
        for (Line* line : routed) {
            delete line;
        }
        return false;
    }
    RouteToolUtils::BeginBatch();
    // The old segments are on the board, so they are removed through the batch and come back if
    // the caller undoes the step.
    for (DrawObj* segment : segments) {
        RouteToolUtils::DeleteObject(segment);
    }
    // The chain still names the segments just removed. Rebuilding it gives the object in front of
    // them, to which the new path is linked.
    RebuildChain(false);
    DrawObj* previous = chain.empty() ? nullptr : chain.back();
    std::vector<DrawObj*> added;
    for (Line* line : routed) {
        line->SetNetIndex(net != nullptr ? net->GetIndex() : 0);
        line->SetLayer(static_cast<int16_t>(StepLayer()));
        line->UpdateBounds();
        RouteToolUtils::AddConnected(previous, line);
        added.push_back(line);
        previous = line;
    }
    RouteToolUtils::EndBatch();
    PushUtils::Stamp(added);
    if (gloss && config->glossLevel != 0) {
        GlossEngine& engine = *GlossEngine::Instance();
        // Clears what an earlier run selected, so that the four phases named next are the ones in
        // effect.
        engine.DisableAll();
        for (int32_t code : {kGlossCollinear, kGlossShortTrace, kGlossTopHat, kGlossOrthoCorner}) {
            engine.SetOption(code, true);
        }
        RunGloss(added, net, detector);
    }
    // The gloss may have merged or replaced the new lines, so the route is read again from the
    // board.
    RebuildChain(false);
    // After a detour the caller receives the whole chain, start object included, and not just the
    // lines of this step.
    output = chain;
    return true;
}

// Joins collinear segments and removes loops among the net's objects that are new or changed since
// the stamp.
void ManualRouteTool::GlossRoute(int32_t stamp) {
    if (net == nullptr) {
        return;
    }
    PcbNetMgr* nets = StepNets();
    std::vector<DrawObj*> objects;
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        // Both stamps are needed: the first finds objects created by the step, the second older
        // ones that it altered.
        if (m->addedInBatch >= stamp ||
            (nets != nullptr && nets->GetChangeStamp(m->GetSerial()) >= stamp)) {
            objects.push_back(m);
        }
    }
    GlossEngine& engine = *GlossEngine::Instance();
    engine.DisableAll();
    engine.SetOption(kGlossCollinear, true);
    engine.SetOption(kGlossLoop, true);
    engine.SetLevel(2);
    RunGloss(objects, net, detector);
    // The engine is shared, so the narrow selection is widened again for whoever uses it next.
    engine.EnableAll();
}

// Creates a via for a change from fromLayer to the current layer, or for ending the route when
// terminate is set. The via is not on the board, so the caller owns it until it is added. Null
// means refused.
PadVia* ManualRouteTool::CreateVia(const AppPoint& point, int32_t fromLayer, bool terminate) {
    const int32_t layer = StepLayer();
    // Without a change of layer a via has no purpose, unless it ends the route.
    if (!terminate && fromLayer == layer) {
        plat::Beep();
        return nullptr;
    }
    PcbDesign* design = StepDesign();
    PcbLayerMgr* layers = StepLayers();
    if (design == nullptr || layers == nullptr || net == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    StyleMgr& styles = design->GetViaStyles();
    PadViaStyle* style = nullptr;
    int32_t index = -1;
    PcbRulesMgr* rules = StepRules();
    if (rules != nullptr && rules->GetNetLayerRule(kRuleViaStyle, net->GetIndex(), layer, index,
                                                   0) &&
        index >= 0 && index <= 0xFFFF) {
        style = dynamic_cast<PadViaStyle*>(styles.GetByIndex(static_cast<uint16_t>(index)));
    }
    if (style == nullptr) {
        // A rule naming no style falls back on the design's default via style.
        index = design->defaultViaStyle;
        style = dynamic_cast<PadViaStyle*>(styles.GetByIndex(static_cast<uint16_t>(index)));
    }
    if (style == nullptr) {
        plat::Beep();
        return nullptr;
    }
    const PcbLayer* current = layers->GetPcbLayer(layer);
    const std::string layerName = current != nullptr ? current->GetNameString() : std::string();
    // A closing via needs a shape just on the layer where the route ends; a changing one must
    // reach from the old layer to the new.
    if (terminate) {
        if (!style->HasShapeOnLayer(layer)) {
            ErrorBox(kButtonsOk, kMsgViaNoShape, nullptr, style->GetNameString().c_str(),
                     layerName.c_str());
            return nullptr;
        }
    } else if (!style->SpansLayers(fromLayer, layer)) {
        const PcbLayer* from = layers->GetPcbLayer(fromLayer);
        ErrorBox(kButtonsOk, kMsgViaLayers, nullptr, style->GetNameString().c_str(),
                 from != nullptr ? from->GetNameString().c_str() : "", layerName.c_str());
        return nullptr;
    }
    // index belongs to the style found last, whether by rule or by default, so via and style
    // agree.
    auto* via = new PadVia(ObjKind::kVia, static_cast<uint16_t>(index), point, 0);
    via->SetNetIndex(net->GetIndex());
    via->UpdateBounds();
    return via;
}

// Ends the trace at a via on the layer used so far, then adds the via and goes on from it on the
// new layer. When called, the current layer is already the new one; the old one is taken from the
// last record. True means that the via was laid.
bool ManualRouteTool::PlaceVia(const AppPoint& point, bool terminate) {
    bool result = true;
    tentative = 0;
    PcbConfigMgr* config = GetPcbConfigMgr();
    PcbLayerMgr* layers = StepLayers();
    if (records.empty() || config == nullptr || layers == nullptr || net == nullptr ||
        StepNets() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    try {
        AppPoint at = point;
        const int32_t width = StepWidthNow();
        const int32_t layer = StepLayer();
        const auto netIndex = static_cast<int16_t>(net->GetIndex());
        // With obstacle handling on, the via goes to a spot the path finder can reach; otherwise
        // exactly to the point.
        if (config->obstacleMode != 0) {
            Line probe(width, Line::kPenContinuous);
            probe.SetEnds(100, 100, 200, 200, width);
            probe.SetLayer(static_cast<int16_t>(layer));
            probe.SetNetIndex(netIndex);
            AppPoint reachable;
            if (PathFinder().NearestReachable(at, reachable, &probe)) {
                at = reachable;
            }
        }
        if (!terminate && PushUtils::FindPadAtPoint(net, at, true, false, 0) != nullptr) {
            // A drilled pad or via of the net already stands there: the layer just changes.
            records.back().layer = layer;
            AdjustWidthToRules();
            // The result is false because no via was laid, although the layer change has taken
            // effect. The width follows the rules of the new layer.
            return false;
        }
        RouteToolUtils::BeginBatch();
        PcbFromTo* connection = GetHeadConnection();
        AppPoint head = GetHeadPoint();
        int32_t stamp = RouteToolUtils::ChangeStamp();
        DrawObj* previousEnd = chain.empty() ? nullptr : chain.back();
        const int32_t fromLayer = records.back().layer;
        // Created before the trace, so that a refused via ends the step with nothing laid.
        PadVia* via = CreateVia(at, fromLayer, terminate);
        if (via == nullptr) {
            RouteToolUtils::AbortBatch();
            return false;
        }
        const int32_t newLayer = layer;
        const PcbLayer* back = layers->GetPcbLayer(fromLayer);
        if (back != nullptr && back->IsEnabled()) {
            // BuildSegments takes the current layer, and the trace leading to the via belongs on
            // the old one, so that layer is made current for a while. A disabled layer is not
            // switched to.
            layers->SetCurrentLayer(fromLayer);
        }
        PathFinder().RouteToPoint(config->routeMode, head, at, width, StepLayer(), netIndex,
                                  startObject);
        std::vector<DrawObj*> segments;
        AppPoint endPoint;
        // Neither snapping nor Ctrl applies, so the trace heads for the via and target keeps its
        // value.
        BuildStep(head, via->location, segments, endPoint, false);
        StepNets()->RunPendingOnlineChecks();
        RouteToolUtils::EndBatch();
        // A via right at the head needs no trace, so there is nothing to fit in.
        if (!segments.empty() && !CommitStep(stamp, previousEnd, segments, endPoint)) {
            RouteToolUtils::UndoToGroup(stamp);
            result = false;
        }
        // Comes before the failure return below, so that the new layer is current again whatever
        // happened to the trace.
        layers->SetCurrentLayer(newLayer);
        AdjustWidthToRules();
        // The path finder was last set up for the old layer; the via and what follows need the new
        // layer and its width.
        PathFinder().RouteToPoint(config->routeMode, head, at, StepWidthNow(), newLayer,
                                  netIndex, startObject);
        RebuildChain(true);
        if (!result) {
            // At this point the via has not been added to the board, so it is deleted directly;
            // once added, it is taken back by undo.
            delete via;
            return false;
        }
        head = GetHeadPoint();
        // Walking or trimming may have ended the trace elsewhere than planned, so the via moves to
        // the actual head.
        via->SetLocation(head);
        via->UpdateBounds();
        RouteToolUtils::BeginBatch();
        // With no trace laid, the via's own group is the first one to undo. With a trace, the
        // earlier stamp stays, so that a failing via takes the trace back too.
        if (segments.empty()) {
            stamp = RouteToolUtils::ChangeStamp();
        }
        RouteToolUtils::AddConnected(chain.empty() ? nullptr : chain.back(), via);
        RouteToolUtils::EndBatch();
        segments.push_back(via);
        if (config->obstacleMode == 1) {
            FixedStates fixed;
            // PushVia fixes the start, the target and the split parts itself, but does not know
            // the previous end of the chain.
            fixed.Fix(previousEnd);
            if (!PushVia(stamp, via)) {
                RouteToolUtils::UndoToGroup(stamp);
                result = false;
            }
        } else {
            std::vector<DrawObj*> viaOnly{via};
            // WalkAround lets a list ending in a via pass, so in modes 2 and 3 the via goes on to
            // the push stage.
            if (!CommitStep(stamp, previousEnd, viaOnly, head)) {
                RouteToolUtils::UndoToGroup(stamp);
                result = false;
            }
        }
        // Takes the via into the chain, or drops what the undo removed; the head read next is then
        // the via's location.
        RebuildChain(true);
        if (result) {
            head = GetHeadPoint();
            RouteToolUtils::BeginBatch();
            if (ShouldRecomputeConnections()) {
                RecomputeConnections(chain.empty() ? startObject : chain.back(), head);
            } else if (connection != nullptr) {
                MoveConnectionStart(connection, head);
            }
            RouteToolUtils::EndBatch();
            // The second value is the layer of the record before. After a change from layer 1 to
            // layer 4 the new record begins with 4, 1, whereas RouteStep writes the same layer
            // twice.
            records.push_back(RouteStepRecord{StepLayer(), records.back().layer, StepWidthNow(),
                                              sector, previousSector});
        }
        RouteToolUtils::MergeGroupsSince(stamp);
    } catch (const std::exception&) {
        RouteToolUtils::AbortOpenBatches();
        ZASSERT_FAILED();
    } catch (...) {
        RouteToolUtils::AbortOpenBatches();
        ZASSERT_FAILED();
    }
    return result;
}

// Makes room for a via already on the board. On false the caller must undo to the stamp, as with
// CommitStep.
bool ManualRouteTool::PushVia(int32_t stamp, PadVia* via) {
    if (!SingleStepGrid()) {
        return true;
    }
    const PcbConfigMgr* config = GetPcbConfigMgr();
    if (config == nullptr) {
        return false;
    }
    const OnlineChecksOff checksOff;
    FixedStates fixed;
    fixed.Fix(startObject);
    fixed.Fix(target);
    if (splitParts[0] != nullptr && splitParts[1] != nullptr) {
        fixed.Fix(splitParts[0]);
        fixed.Fix(splitParts[1]);
    }
    // In these modes nothing is pushed: the via stays where it is and just the small gloss may
    // run.
    if ((config->routeMode != 1 && config->routeMode != 2) || config->obstacleMode == 0) {
        if (config->glossLevel == 0) {
            GlossRoute(stamp);
        }
        return true;
    }
    if (detector == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!PushEngine::Instance()->PushVia(via, detector, config->pushLevel, config->glossLevel)) {
        return false;
    }
    // Runs after the push, so that traces which the push altered are cleaned up along with the new
    // ones.
    if (config->glossLevel == 0) {
        GlossRoute(stamp);
    }
    return true;
}

uint8_t ManualRouteTool::HighlightColour() {
    const int32_t code = TheDisplayMgr != nullptr ? TheDisplayMgr->HighlightColor() : 1;
    // Codes from 1 to 255 pass; others become 1. Without the test a code of 300 would be cut down
    // to 44, an unrelated colour.
    return static_cast<uint8_t>(code > 0 && code < 256 ? code : 1);
}
