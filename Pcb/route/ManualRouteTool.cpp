// The manual route tool's course of a route: its start, backing up, finishing, cancelling and
// ending, the via and layer commands, the width rules, the status texts and the tool calls the
// view makes.
#define ZASSERT_SOURCE "Pcb/ManualRouteTool"
#include "Pcb/route/ManualRouteTool.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <strings.h>
#include <unordered_set>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/options/PcbCurrentLineDlg.h"
#include "Pcb/options/PcbOptionsSheet.h"
#include "Pcb/push/PushUtils.h"
#include "Pcb/route/FindRoutePath.h"
#include "Pcb/route/RouteOptionChecks.h"
#include "Pcb/route/RouteStatusLine.h"
#include "Pcb/route/RouteToolUtils.h"
#include "Pcb/router/SnappedOutlines.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/NetConnectivityGraph.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"
#include "platform/framework/Menu.h"
#include "platform/framework/Message.h"
#include "platform/framework/PopupMenu.h"

namespace {

// A press picks an object of a net and BeginRoute puts a base record on the `records` stack; from
// then on a mouse move takes back the tentative step and lays another, while a click lays the step
// for good. Records and undo groups run in parallel, so stepping back removes one of both.
// `startStamp` marks where the routed changes begin and `undoMark` how far back a cancel goes, and
// both must be read before EndRoute clears them. Finishing, cancelling and ending with a via all
// close through EndRoute. Current width and layer live outside the tool, so BeginRoute saves them
// and CancelRoute puts them back.
constexpr uint32_t kKeyEscape = 0x1B;
constexpr uint32_t kKeyBackspace = 0x08;
// The highlight colour of the routed net's pads.
constexpr int32_t kHighlightColour = 1;
// Objects a press may start a route on.
constexpr int32_t kStartKinds[] = {3, 4, 5, 6, 7, 11, 0};

PcbNetMgr* RouteNets() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? design->GetPcbNetMgr() : nullptr;
}

PcbLayerMgr* RouteLayers() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? design->GetPcbLayerMgr() : nullptr;
}

// The design's rules manager is held under a more general type, so the cast gives null when it is
// of another class. Callers must treat null as a board without rules.
PcbRulesMgr* RouteRules() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? dynamic_cast<PcbRulesMgr*>(design->rulesMgr) : nullptr;
}

// Without a design this gives 0, the same number an object reports when it has no single layer of
// its own, so 0 must not be taken for a layer to route on.
int32_t RouteLayer() {
    PcbLayerMgr* layers = RouteLayers();
    return layers != nullptr ? layers->GetCurrentLayerNumber() : 0;
}

int32_t RouteWidth() {
    return TheEnvironment != nullptr ? TheEnvironment->GetCurrentLineWidth() : 0;
}

void SetRouteWidth(int32_t width) {
    // A width of zero or less is ignored, so a missing rule, which NetWidthRule reports as 0,
    // cannot wipe out the current width.
    if (TheEnvironment != nullptr && width > 0) {
        TheEnvironment->SetCurrentLineWidth(width);
    }
}

bool ToolLayerUsable(int32_t number) {
    PcbLayerMgr* layers = RouteLayers();
    PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(number) : nullptr;
    return layer != nullptr && layer->IsEnabled();
}

// Layer type 0 is the one that counts as signal here; a missing layer manager gives false rather
// than a match.
bool ToolIsSignal(int32_t number) {
    PcbLayerMgr* layers = RouteLayers();
    return layers != nullptr && layers->GetLayerType(number) == 0;
}

// Makes the layer current when it exists, is enabled and is not current already.
bool ToolMakeLayerCurrent(int32_t number) {
    PcbLayerMgr* layers = RouteLayers();
    // The false result covers both a refusal and a layer that is current already, so callers use
    // true as the sign that the layer really changed and dependent widths need another look.
    if (layers == nullptr || number == RouteLayer() || !ToolLayerUsable(number)) {
        return false;
    }
    return layers->SetCurrentLayer(number);
}

bool ToolIsPadOrVia(const DrawObj* object) {
    return object != nullptr && (object->GetKind() == 3 || object->GetKind() == 4);
}

std::string ToolFormat(uint32_t id, const MessageArg& arg) {
    const std::string format = LoadResString(id);
    const MessageArg args[] = {arg};
    return FormatMessage(format.c_str(), std::span(args, 1));
}

std::string ToolLengthText(double length) {
    char text[64] = {};
    UnitsToTextEx(length, text, sizeof text, ConfiguredDisplayUnit(), true, 0, false);
    return text;
}

// The objects along the connection line, or the copper joined to any other object: the
// object, and what its links reach without passing another connection line, in the order
// they are reached.
std::vector<DrawObj*> ToolPathObjects(DrawObj* from) {
    std::vector<DrawObj*> path;
    if (from == nullptr) {
        return path;
    }
    // Objects enter `seen` when they are queued, not when they are taken out. Copper that closes a
    // loop therefore ends the walk instead of running round it, and no object is listed twice.
    std::unordered_set<const DrawObj*> seen{from};
    std::deque<DrawObj*> open{from};
    while (!open.empty()) {
        DrawObj* object = open.front();
        open.pop_front();
        path.push_back(object);
        for (int32_t i = 0; i < LinkCount(object); ++i) {
            DrawObj* other = LinkAt(object, i);
            // Kind 6 is refused as a neighbour but not as the starting object, so a connection
            // line can appear in the result just once, at its front.
            if (other != nullptr && other->GetKind() != 6 && seen.insert(other).second) {
                open.push_back(other);
            }
        }
    }
    return path;
}

// The route's own re-evaluations and rebuilds do not spread to what its objects touch.
class ToolPropagationOff {
public:
    ToolPropagationOff() { PcbNetConnectivityGraph::SetSplitCrossingTraces(false); }
    // The destructor switches splitting on instead of restoring an earlier value. Scopes of this
    // class must not be nested, or the inner one's end would switch it on for the rest of the
    // outer one.
    ~ToolPropagationOff() { PcbNetConnectivityGraph::SetSplitCrossingTraces(true); }
    ToolPropagationOff(const ToolPropagationOff&) = delete;
    ToolPropagationOff& operator=(const ToolPropagationOff&) = delete;
};

double ToolObjectLength(const DrawObj* object) {
    if (object->GetKind() == 5 || object->GetKind() == 6) {
        AppPoint s;
        AppPoint e;
        static_cast<const Line*>(object)->GetEndPoints(s, e);
        // The first operand is widened to double before the subtraction, so ends far apart on the
        // board cannot overflow 32-bit coordinates. A line from (0, 0) to (300, 400) gives 500.
        return std::hypot(static_cast<double>(e.x) - s.x, static_cast<double>(e.y) - s.y);
    }
    if (object->GetKind() == 7) {
        return static_cast<const MorvelArc*>(object)->Length();
    }
    // Pads, vias and the remaining kinds add no length, so callers may pass any object they meet
    // on a walk.
    return 0.0;
}

}  // namespace

ManualRouteTool::ManualRouteTool() : ownDetector(std::make_unique<ViolationDetector>()) {
    kind = kRouteKind;
    // `detector` is a plain pointer to the object `ownDetector` holds, so it stays valid as long
    // as the tool and must not be deleted through this pointer.
    detector = ownDetector.get();
}

ManualRouteTool::~ManualRouteTool() = default;

FindRoutePath& ManualRouteTool::PathFinder() {
    // The path finder is built on first use and dropped by EndRoute, so the decomposition it
    // caches lasts for one route at most and the next route starts from nothing.
    if (pathFinder == nullptr) {
        pathFinder = std::make_unique<FindRoutePath>();
    }
    return *pathFinder;
}

bool ManualRouteTool::KeepsOnlineChecks() const {
    const PcbConfigMgr* config = GetPcbConfigMgr();
    if (config == nullptr) {
        return true;
    }
    // The result is false just when three things hold together: route mode 1 or 2, arc mode off
    // and an obstacle mode other than 0. With route mode 1 and obstacle mode 0, for example,
    // `cornered` is true but the last test fails, so the checks are kept.
    const bool cornered = config->routeMode == 1 || config->routeMode == 2;
    return !(cornered && arcMode == 0 && config->obstacleMode != 0);
}

// --- the view's calls ---

bool ManualRouteTool::OnMouseMove(const AppPoint& point, bool buttonDown, int32_t extra) {
    // Moves mean nothing until a press has started a route, and false tells the caller that the
    // tool did not use the move.
    if (state != kRouting) {
        return false;
    }
    // The step of the previous move is undone before the next is laid, so however long the mouse
    // wanders the history holds one tentative step at most. Without this each move would add its
    // own tracks on top of the last.
    if (tentative != 0) {
        UndoStep(false, false);
    }
    RouteStep(point, false);
    UpdateStatus();
    return true;
}

bool ManualRouteTool::OnLButtonDown(const AppPoint& point, bool inWorkspace) {
    LeftClick(point);
    return true;
}

bool ManualRouteTool::OnLButtonDblClk(const AppPoint& point, bool inWorkspace) {
    // By the time a double click arrives, its first press may have ended the route itself by
    // reaching the target, hence the test of the state.
    if (state == kRouting) {
        FinishRoute();
    }
    return true;
}

bool ManualRouteTool::OnRButtonDown(const AppPoint& point, bool inWorkspace) {
    ShowPopup(point);
    return true;
}

void ManualRouteTool::ShowPopup(const AppPoint& point) {
    AView* view = CurrentView;
    if (view == nullptr || view->GetPort() == nullptr) {
        return;
    }
    std::unique_ptr<plat::Menu> menu = plat::LoadMenu(kPopupMenu);
    plat::Menu* popup = menu != nullptr ? menu->Submenu(0) : nullptr;
    if (popup == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    AppPoint device = point;
    if (!view->GetPort()->WorldToDevice(device)) {
        return;
    }
    // The menu wants screen coordinates, so the point goes from world to device units through the
    // port and then from the view's client area to the screen. If the first conversion fails, no
    // menu is shown.
    const plat::Point screen = view->ClientToScreen(plat::Point{device.x, device.y});
    // The tool serves the choice itself: the view's command route does not reach it.
    if (const uint32_t chosen = plat::TrackPopupMenu(*popup, screen, *view, false)) {
        OnCommand(static_cast<int32_t>(chosen));
    }
}

bool ManualRouteTool::OnKeyDown(KeyInfo key) {
    // The Ctrl state is recorded even while no route runs, before the early return, so it is
    // already right when a press begins one.
    SetCtrlDown(key.Test(KeyInfo::kCtrl));
    if (state != kRouting) {
        return false;
    }
    if (key.key == kKeyEscape) {
        CancelRoute();
        return true;
    }
    if (key.key == kKeyBackspace) {
        BackUp();
        return true;
    }
    return false;
}

void ManualRouteTool::OnLayersChanged() {
    if (state != kRouting) {
        return;
    }
    // The cursor's position is where the via is wanted; the head of the route stands in when no
    // design is open.
    PcbDesign* design = CurrentPcbDesign();
    const AppPoint point = design != nullptr ? design->cursorPosition : GetHeadPoint();
    // The tentative step was laid on the layer before the change, so it has to go before the via
    // is placed, or the via would follow a piece of track that was never clicked.
    if (tentative != 0) {
        UndoStep(false, false);
    }
    if (!PlaceVia(point, false)) {
        // No via: the tentative step is laid again on the layer now current.
        SyntheticMove(point);
        return;
    }
    UpdateStatus();
    SyntheticMove(point);
}

void ManualRouteTool::Exit() {
    // Leaving the tool with a route open counts as cancelling it: its changes are undone instead
    // of being left half finished.
    if (state == kRouting) {
        CancelRoute();
    }
    Tool::Exit();
}

// Commands use this to have the tentative step laid again with the settings now in force, without
// waiting for the mouse to move.
void ManualRouteTool::SyntheticMove(const AppPoint& point) { OnMouseMove(point, false, 1); }

// Picks the routable object of a net under the point: the current layer's first, then the pads
// and vias; a connection line passing over the point without ending there only when nothing
// else is there.
namespace {
DrawObj* ToolPickNetObject(const AppPoint& point) {
    PcbLayerMgr* layers = RouteLayers();
    if (layers == nullptr) {
        return nullptr;
    }
    const std::array<int32_t, 2> numbers = {RouteLayer(), PcbLayerMgr::kMultiLayer};
    // A connection line that only passes over the point, on its way between two pads of
    // another net, comes last.
    DrawObj* passing = nullptr;
    for (const int32_t number : numbers) {
        Layer* layer = layers->GetLayer(number);
        Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        if (index == nullptr) {
            continue;
        }
        LocIter walk(index);
        for (DrawObj* object = walk.StartAtPoint(point, kStartKinds); object != nullptr;
             object = walk.Next()) {
            // The index yields candidates, so the exact test of the point follows here. Objects
            // with a net index of 0 or less belong to no net and cannot start a route.
            if (object->GetNetIndex() <= 0 || !object->ContainsPoint(point)) {
                continue;
            }
            if (object->GetKind() == ObjKind::kFromTo) {
                const auto* line = static_cast<const PcbFromTo*>(object);
                // A connection line that ends exactly on the point is taken at once like any other
                // object. One that just crosses it is remembered, the first such line winning, and
                // the search goes on through both layers before it is used.
                if (line->StartPoint() != point && line->EndPoint() != point) {
                    if (passing == nullptr) {
                        passing = object;
                    }
                    continue;
                }
            }
            return object;
        }
    }
    return passing;
}
}  // namespace

bool ManualRouteTool::LeftClick(const AppPoint& point) {
    if (state != kRouting) {
        DrawObj* object = ToolPickNetObject(point);
        if (object == nullptr) {
            ErrorBeep();
            return false;
        }
        // The rule cache is switched on before BeginRoute, which already asks for width rules, and
        // it stays on until EndRoute. If the start fails EndRoute does not run, so the branch
        // below must release the held undo groups and switch the cache off itself.
        if (PcbRulesMgr* rules = RouteRules()) {
            rules->SetCacheEnabled(true);
        }
        if (!BeginRoute(point, object)) {
            RouteToolUtils::ReleaseHeldGroups();
            if (PcbRulesMgr* rules = RouteRules()) {
                rules->SetCacheEnabled(false);
            }
            ErrorBeep();
            return false;
        }
        // The state changes only after BeginRoute has succeeded. During the set-up the tool still
        // counts as idle, which keeps nested calls such as StepWidth from triggering a mouse move
        // before the base record exists.
        state = kRouting;
        UpdateStatus();
        return true;
    }
    if (tentative != 0) {
        UndoStep(false, false);
    }
    // The tentative step is not converted but undone and laid afresh with the final flag. Clearing
    // `tentative` afterwards is what protects the new step from being undone by the next move.
    const bool laid = RouteStep(point, true);
    tentative = 0;
    // The route closes by itself when the step ended on a target and no connection line leads on
    // from the head. If one is still there, the route continues from that point.
    if (laid && onTarget != 0 && GetHeadConnection() == nullptr) {
        FinishRoute();
        return true;
    }
    UpdateStatus();
    return laid;
}

// --- the course of a route ---

bool ManualRouteTool::BeginRoute(const AppPoint& point, DrawObj* object) {
    splitParts = {nullptr, nullptr};
    // One more than the present stamp is the stamp of the first group the route will make. With a
    // present stamp of 41 both marks become 42, so a change stamped 41 or lower does not belong to
    // the route.
    startStamp = RouteToolUtils::ChangeStamp() + 1;
    undoMark = startStamp;
    firstGroupEdited = 0;
    // While the route runs no group of it may leave the history, however many steps it takes.
    RouteToolUtils::HoldGroupsFrom(undoMark);
    PcbFromTo* connection = nullptr;
    AppPoint resolved;
    startObject = ResolveStart(point, object, resolved, connection);
    if (startObject == nullptr) {
        return false;
    }
    startPoint = resolved;
    // Layer and width are saved before the lines below choose new ones for the start object;
    // CancelRoute needs the values from before the press.
    layerBeforeRoute = RouteLayer();
    widthBeforeRoute = RouteWidth();

    // The start layer.
    if (startObject->GetLayer() != 0) {
        // The result is not checked: if the object's layer is disabled or current already, routing
        // begins on the current layer.
        ToolMakeLayerCurrent(startObject->GetLayer());
    } else if (ToolIsPadOrVia(startObject)) {
        const auto* pad = static_cast<const PadVia*>(startObject);
        // A pad or via without a layer of its own may lack a shape on the current one. The loop
        // then takes the lowest usable signal layer where it has a shape, and the start fails when
        // there is none. `found` being non-zero also proves that `layers` is not null.
        if (!pad->HasShapeOnLayer(RouteLayer())) {
            PcbLayerMgr* layers = RouteLayers();
            int32_t found = 0;
            for (int32_t number = 0; layers != nullptr && number <= 999 && found == 0;
                 ++number) {
                if (ToolLayerUsable(number) && ToolIsSignal(number) && pad->HasShapeOnLayer(number)) {
                    found = number;
                }
            }
            if (found == 0) {
                return false;
            }
            layers->SetCurrentLayer(found);
        }
    }

    // HighlightNet works on the `net` member, so the old net's highlight must be cleared before
    // `net` is replaced and the new colour set after it.
    HighlightNet(0);
    net = RouteNets() != nullptr ? RouteNets()->GetPcbNet(startObject->GetNetIndex()) : nullptr;
    if (net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    HighlightNet(kHighlightColour);

    // The initial width.
    if (const int32_t preferred = NetWidthRule(kRulePreferredWidth); preferred > 0) {
        SetRouteWidth(preferred);
    } else if (startObject->GetKind() == 5) {
        SetRouteWidth(static_cast<Line*>(startObject)->GetWidth());
    } else if (startObject->GetKind() == 7) {
        SetRouteWidth(static_cast<MorvelArc*>(startObject)->GetWidth());
    } else {
        const int32_t low = NetWidthRule(kRuleMinWidth);
        const int32_t high = NetWidthRule(kRuleMaxWidth);
        const int32_t width = RouteWidth();
        if ((low > 0 && width < low) || (high > 0 && width > high)) {
            StepWidth(true);
        }
    }

    // This comes after the choice of layer and width because both are part of the key by which the
    // path finder decides whether its decomposition still holds. It also has to precede the split
    // below, which replaces `startObject`, here handed over as the anchor.
    PathFinder().RouteToPoint(GetPcbConfigMgr() != nullptr ? GetPcbConfigMgr()->routeMode : 1,
                              startPoint, point, RouteWidth(), RouteLayer(),
                              static_cast<int16_t>(net->GetIndex()), startObject);

    const bool splittable = startObject->GetKind() == 5 || startObject->GetKind() == 7;
    bool atEnd = true;
    if (splittable && startObject->GetKind() == 5) {
        AppPoint s;
        AppPoint e;
        static_cast<Line*>(startObject)->GetEndPoints(s, e);
        atEnd = startPoint == s || startPoint == e;
    } else if (splittable) {
        const AppArc& arc = static_cast<MorvelArc*>(startObject)->GetAppArc();
        atEnd = startPoint == arc.GetStartPoint() || startPoint == arc.GetEndPoint();
    }
    // A start in the middle of a track or arc cuts it in two, so that the route joins at an end
    // point. A start on either end needs no cut.
    if (splittable && !atEnd) {
        RouteToolUtils::BeginBatch();
        DrawObj* first = nullptr;
        DrawObj* second = nullptr;
        SplitAt(startObject, startPoint, first, second);
        RouteToolUtils::EndBatch();
        if (first != nullptr && second != nullptr) {
            startObject = first;
            splitParts = {first, second};
            // `startStamp` moves past the split but `undoMark` does not. Glossing and
            // re-evaluation thus leave the two halves alone as older copper, while a cancel still
            // joins them again. If the stamp after the split is 42, routed changes count from 43
            // and the cancel still goes back to the earlier mark.
            startStamp = RouteToolUtils::ChangeStamp() + 1;
            firstGroupEdited = 1;
        }
    } else if ((startPoint.x & 1) != 0 || (startPoint.y & 1) != 0) {
        RouteToolUtils::BeginBatch();
        AddStartStub();
        RouteToolUtils::EndBatch();
        firstGroupEdited = 1;
    }

    // ResolveStart may already have supplied the connection to follow. Otherwise the connections
    // are recomputed or an existing one at the start object is re-anchored to the start point.
    if (connection == nullptr) {
        if (ShouldRecomputeConnections()) {
            RouteToolUtils::BeginBatch();
            // The stamp is read inside the batch, before the recompute, so that the search below
            // can tell whether the recompute left a group in the history.
            const int32_t recomputed = RouteToolUtils::ChangeStamp();
            RecomputeConnections(startObject, startPoint);
            RouteToolUtils::EndBatch();
            // A recompute that only deleted connection lines changed the board too: backing
            // up must not move the mark past it, or a cancel would leave them deleted.
            PcbNetMgr* nets = RouteNets();
            if (connectionsMade != 0 ||
                (nets != nullptr && nets->GetUndoMgr().FindGroupFrom(recomputed) >= 0)) {
                firstGroupEdited = 1;
            }
        } else {
            // The start object's first connection line leads on from the start.
            for (int32_t i = 0; i < LinkCount(startObject); ++i) {
                DrawObj* other = LinkAt(startObject, i);
                if (other != nullptr && other->GetKind() == 6) {
                    ReanchorConnection(startPoint, static_cast<PcbFromTo*>(other));
                    break;
                }
            }
        }
    }

    // The base record describes the start before any step. UndoStep refuses to pop it, so
    // `records.back()` stays valid for the whole route, and a size of 1 means that nothing has
    // been routed yet.
    records.push_back({RouteLayer(), RouteLayer(), RouteWidth(), sector, previousSector});

    AppPoint snapped = point;
    if (PcbDesign* design = CurrentPcbDesign(); design != nullptr && design->gridMngr != nullptr) {
        design->gridMngr->SnapPoint(snapped, GridMngr::kActiveGrid);
    }
    // The chain is brought up to date with the split, stub and connections made above before the
    // first step builds on it, and again once that step is laid.
    RebuildChain(true);
    RouteStep(snapped, false);
    RebuildChain(true);
    return true;
}

void ManualRouteTool::UndoStep(bool redraw, bool restoreLayer) {
    // The base record has no undo group of its own to take back. Calling Undo for it would reach
    // into the set-up changes or into edits made before the route.
    if (records.size() < 2) {
        ZASSERT_FAILED();
        return;
    }
    if (PcbNetMgr* nets = RouteNets()) {
        nets->GetUndoMgr().Undo();
    }
    // One group undone goes with one record popped. If the two ever drift apart, later steps back
    // would undo the wrong change or restore the wrong layer.
    records.pop_back();
    // Callers that lay a step again at once pass false and stay on the layer now current, which
    // matters after a layer change. The width is looked at again only when the layer really
    // changed, since the width rules depend on it.
    if (restoreLayer && records.back().layer != RouteLayer() &&
        ToolMakeLayerCurrent(records.back().layer)) {
        AdjustWidthToRules();
    }
    // Back at the base record with a set-up that changed nothing, the route has no edits left, so
    // the mark moves past the present stamp. Had the set-up split a track or added a stub, the old
    // mark must stay or a cancel would leave that edit behind.
    if (records.size() == 1 && firstGroupEdited == 0) {
        undoMark = RouteToolUtils::ChangeStamp() + 1;
        RouteToolUtils::HoldGroupsFrom(undoMark);
    }
    tentative = 0;
    // Whatever the undone step snapped to, the head is back before it.
    target = nullptr;
    onTarget = 0;
    RebuildChain(true);
}

void ManualRouteTool::BackUp() {
    if (state != kRouting) {
        ErrorBeep();
        return;
    }
    if (tentative != 0) {
        // Two records are the base and the tentative step, so there is no clicked step to take
        // back. The test comes before any undo, which leaves the tentative step on screen when the
        // command is refused.
        if (records.size() <= 2) {
            ErrorBeep();
            return;
        }
        // The head is read while the tentative step still exists, so the replacement step aims at
        // the same place. With base, one clicked step and the tentative one, three records shrink
        // to one and the route is drawn again from its start.
        const AppPoint head = GetHeadPoint();
        UndoStep(false, true);
        UndoStep(true, true);
        // UndoStep brings back the layer but not the width the record was made with, so that is
        // set here, before the new tentative step is laid with it.
        SetRouteWidth(records.back().width);
        SyntheticMove(head);
        return;
    }
    if (records.size() < 2) {
        ErrorBeep();
        return;
    }
    UndoStep(true, true);
    // Here the head is read after the undo, so the new tentative step begins where the route now
    // ends.
    SyntheticMove(GetHeadPoint());
}

void ManualRouteTool::CancelRoute() {
    // The undo has to run before EndRoute, which merges the groups and clears the mark. It reaches
    // back to the set-up edits as well, such as a split of the start track.
    if (state == kRouting && undoMark != 0) {
        RouteToolUtils::UndoToGroup(undoMark);
    }
    // Nothing of the route stays, the layers it made current neither.
    if (state == kRouting && layerBeforeRoute != 0 && layerBeforeRoute != RouteLayer()) {
        ToolMakeLayerCurrent(layerBeforeRoute);
    }
    if (state == kRouting && widthBeforeRoute > 0) {
        SetRouteWidth(widthBeforeRoute);
    }
    EndRoute();
}

void ManualRouteTool::FinishRoute() {
    if (state != kRouting) {
        return;
    }
    // The tentative step follows the mouse and was never accepted, so it is dropped and just the
    // clicked steps are kept.
    if (tentative != 0) {
        UndoStep(false, false);
    }
    // Glossing comes first because it may alter the tracks; the re-evaluation and the rebuilt
    // connections then see the final copper. All three must precede EndRoute, which clears
    // `startStamp` and `net`.
    GlossRoute(startStamp);
    ReevaluateRouteObjects();
    RouteToolUtils::BeginBatch();
    if (net != nullptr) {
        const ToolPropagationOff propagationOff;
        net->RebuildConnections();
    }
    DrawRouterPicture();
    RouteToolUtils::EndBatch();
    EndRoute();
}

void ManualRouteTool::ReevaluateRouteObjects() {
    PcbNetMgr* nets = RouteNets();
    if (net == nullptr || nets == nullptr) {
        return;
    }
    std::vector<DrawObj*> stamped;
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        // An object belongs to the route if it was added at or after `startStamp`, or if an older
        // object was changed since. With a start of 43, one added at 20 but changed at 45 is
        // included.
        if (m->addedInBatch >= startStamp || nets->GetChangeStamp(m->GetSerial()) >= startStamp) {
            stamped.push_back(m);
        }
    }
    const ToolPropagationOff propagationOff;
    // The objects are gathered before the first is refreshed, so the walk along the net's list is
    // over when memberships start to be re-evaluated.
    for (DrawObj* object : stamped) {
        RouteToolUtils::RefreshNetMembership(object);
    }
}

// The path finder's trapezoids, where a view shows the route.
void ManualRouteTool::DrawRouterPicture() {
    if (pathFinder != nullptr && CurrentPort != nullptr && CurrentView != nullptr) {
        pathFinder->DrawDebug();
    }
}

void ManualRouteTool::EndRoute() {
    // An empty stack means that no route got as far as its base record, so there is nothing to
    // merge. The merge comes before the held groups are released and while the mark is still
    // known.
    if (!records.empty() && undoMark != 0) {
        RouteToolUtils::MergeGroupsSince(undoMark);
    }
    // The router's picture goes with the route, where a view shows it.
    if (pathFinder != nullptr && state == kRouting && CurrentPort != nullptr &&
        CurrentView != nullptr) {
        DrawRouterPicture();
        pathFinder->InvalidateDecomposition();
    }
    pathFinder.reset();
    // The highlight is removed here because HighlightNet does nothing once `net` is null, and the
    // pads would keep their colour.
    HighlightNet(0);
    records.clear();
    startStamp = 0;
    undoMark = 0;
    firstGroupEdited = 0;
    state = kIdle;
    onTarget = 0;
    target = nullptr;
    connectionsMade = 0;
    startObject = nullptr;
    startPoint = AppPoint();
    chain.clear();
    splitParts = {nullptr, nullptr};
    completing = 0;
    touchedRoute = 0;
    tentative = 0;
    net = nullptr;
    layerBeforeRoute = 0;
    widthBeforeRoute = 0;
    // The tool owns the feedback object through a plain pointer, so it is deleted here and nulled
    // to keep a second EndRoute from deleting it again.
    if (feedback != nullptr) {
        feedback->Invalidate(false);
        delete feedback;
        feedback = nullptr;
    }
    RouteToolUtils::ReleaseHeldGroups();
    if (PcbNetMgr* nets = RouteNets()) {
        nets->RunPendingOnlineChecks();
    }
    // The shapes the route's checks judged by go with it: its objects may be gone or moved.
    // So do the snapped outlines its windows were decomposed around.
    ViolationUtils::ClearViolationShapes();
    SnappedOutlines::Shared().Clear();
    if (PcbRulesMgr* rules = RouteRules()) {
        rules->SetCacheEnabled(false);
    }
    SelectCursorVariant(false);
}

void ManualRouteTool::TerminateWithVia(const AppPoint& point) {
    if (state != kRouting) {
        ErrorBeep();
        return;
    }
    if (tentative != 0) {
        UndoStep(false, false);
    }
    arcMode = 0;
    AppPoint snapped = point;
    if (PcbDesign* design = CurrentPcbDesign(); design != nullptr && design->gridMngr != nullptr) {
        design->gridMngr->SnapPoint(snapped, GridMngr::kActiveGrid);
    }
    // If the via cannot be placed the route stays open from its last clicked step, and the next
    // mouse move lays a tentative step again.
    const bool placed = PlaceVia(snapped, true);
    UpdateStatus();
    if (placed) {
        // The via is in place before the gloss, so the gloss covers the complete route. The status
        // was written just before, since EndRoute leaves no net to describe.
        GlossRoute(startStamp);
        tentative = 0;
        RouteToolUtils::BeginBatch();
        if (net != nullptr) {
            const ToolPropagationOff propagationOff;
            net->RebuildConnections();
        }
        RouteToolUtils::EndBatch();
        EndRoute();
    }
}

void ManualRouteTool::CompleteToTarget() {
    if (state != kRouting) {
        ErrorBeep();
        return;
    }
    AppPoint goal;
    if (target != nullptr) {
        // A step that has snapped to a target already has its head there. The point is copied
        // because the click below undoes the tentative step and moves the head back.
        goal = GetHeadPoint();
    } else {
        PcbFromTo* connection = GetHeadConnection();
        if (connection == nullptr) {
            // No target and no connection line means there is nothing left to reach, so the route
            // is closed with what it has.
            EndRoute();
            return;
        }
        if (!FarEndReachable(connection)) {
            ErrorBox(0, kMsgFarEndUnreachable);
            return;
        }
        AppPoint s;
        connection->GetEndPoints(s, goal);
    }
    completing = 1;
    OnLButtonDown(goal, true);
    PcbConfigMgr* config = GetPcbConfigMgr();
    // Still routing after the click means that the goal was not reached. Modes 2 and 3, which push
    // obstacles, get a second try in mode 1, which walks around them, and then the user's mode is
    // restored from the saved copy.
    if (state == kRouting && config != nullptr &&
        (config->obstacleMode == 2 || config->obstacleMode == 3)) {
        const int32_t mode = config->obstacleMode;
        config->obstacleMode = 1;
        OnLButtonDown(goal, true);
        config->obstacleMode = mode;
    }
    completing = 0;
    if (state == kRouting) {
        ErrorBeep();
    }
}

void ManualRouteTool::RouteFromOtherEnd() {
    if (state != kRouting) {
        ErrorBeep();
        return;
    }
    if (GetHeadConnection() == nullptr) {
        ErrorBeep();
        return;
    }
    if (tentative != 0) {
        UndoStep(false, false);
    }
    // The connection is fetched again because undoing the tentative step may have changed what
    // hangs at the head; a pointer from the test above could be out of date.
    PcbFromTo* connection = GetHeadConnection();
    const AppPoint head = GetHeadPoint();
    AppPoint s;
    AppPoint e;
    if (connection != nullptr) {
        connection->GetEndPoints(s, e);
    }
    if (connection == nullptr || (s != head && e != head)) {
        ErrorBeep();
        return;
    }
    // The far end is whichever end the head is not on. A connection from (0, 0) to (500, 300) with
    // the head at (0, 0) gives (500, 300), where the second route begins.
    const AppPoint far = s == head ? e : s;
    PcbNetMgr* nets = RouteNets();
    auto* copy = static_cast<PcbFromTo*>(connection->Clone());
    RouteToolUtils::BeginBatch();
    if (nets != nullptr) {
        nets->UnplaceObject(connection, 1, 1, 1, true);
        nets->PlaceObject(copy, 1, 1);
    }
    RouteToolUtils::EndBatch();
    // Finishing resets the whole route state, so `far` and `copy` had to be settled before it. It
    // also switches the rule cache off, which is why the cache is switched on again before
    // BeginRoute, as LeftClick does.
    FinishRoute();
    if (PcbRulesMgr* rules = RouteRules()) {
        rules->SetCacheEnabled(true);
    }
    if (BeginRoute(far, copy)) {
        state = kRouting;
        UpdateStatus();
    } else {
        RouteToolUtils::ReleaseHeldGroups();
        if (PcbRulesMgr* rules = RouteRules()) {
            rules->SetCacheEnabled(false);
        }
        ErrorBeep();
    }
}

void ManualRouteTool::SwitchViaLayer() {
    if (state != kRouting) {
        ErrorBeep();
        return;
    }
    if (tentative != 0) {
        UndoStep(false, false);
    }
    const AppPoint head = GetHeadPoint();
    // With no routed object yet, the start object itself may be the pad or via whose layer is
    // switched.
    DrawObj* last = chain.empty() ? startObject : chain.back();
    if (!ToolIsPadOrVia(last)) {
        ErrorBeep();
        SyntheticMove(head);
        return;
    }
    const auto* pad = static_cast<const PadVia*>(last);
    const int32_t current = RouteLayer();
    int32_t found = 0;
    // The search begins above the current layer, wraps from 999 to 1 and stops on its return. From
    // layer 32 it looks at 33 to 999 and then 1 to 31, so repeated commands go round all layers on
    // which the pad or via has a shape.
    for (int32_t number = current >= 999 ? 1 : current + 1; number != current;
         number = number >= 999 ? 1 : number + 1) {
        if (ToolLayerUsable(number) && ToolIsSignal(number) && pad->HasShapeOnLayer(number)) {
            found = number;
            break;
        }
    }
    if (found == 0) {
        ErrorBeep();
    } else {
        ToolMakeLayerCurrent(found);
        AdjustWidthToRules();
        // Before the first step the route can still be said to begin on the new layer. Without
        // this change to the base record, backing up to the start would jump back to the layer of
        // the press.
        if (records.size() == 1) {
            records.back().layer = found;
        }
    }
    SyntheticMove(head);
}

void ManualRouteTool::SelectSignalLayer(int32_t index) {
    PcbLayerMgr* layers = RouteLayers();
    if (layers == nullptr) {
        return;
    }
    if (layers->IndexOfSet("Signal Layers") < 0) {
        ZASSERT_FAILED();
    }
    std::vector<int32_t> signal;
    for (int32_t number = 1; number <= 999; ++number) {
        if (layers->GetPcbLayer(number) != nullptr && layers->GetLayerType(number) == 0) {
            signal.push_back(number);
        }
    }
    // The index counts from 1 over the signal layers that exist, enabled or not. With signal
    // layers 1, 2 and 32, index 3 selects number 32 and index 4 does nothing.
    if (index < 1 || index > static_cast<int32_t>(signal.size())) {
        return;
    }
    const int32_t number = signal[static_cast<size_t>(index - 1)];
    // A disabled layer or the current one gives false, so no via is attempted without a real
    // change of layer.
    if (ToolMakeLayerCurrent(number)) {
        OnLayersChanged();
    }
}

// --- widths ---

int32_t ManualRouteTool::NetWidthRule(int32_t attribute) const {
    PcbRulesMgr* rules = RouteRules();
    if (rules == nullptr || net == nullptr) {
        return 0;
    }
    int32_t value = 0;
    if (!rules->GetNetLayerRule(attribute, net->GetIndex(), RouteLayer(), value,
                                PcbRulesMgr::kTypeDisplayUnit)) {
        return 0;
    }
    // Zero stands for "no rule" to every caller, and a value that is negative or above
    // `kMaxRuleWidth` is treated the same way. The rule is asked for the current layer, so the
    // answer can differ after a layer change.
    return value > 0 && value <= kMaxRuleWidth ? value : 0;
}

void ManualRouteTool::AdjustWidthToRules() {
    const int32_t low = NetWidthRule(kRuleMinWidth);
    const int32_t preferred = NetWidthRule(kRulePreferredWidth);
    const int32_t high = NetWidthRule(kRuleMaxWidth);
    const int32_t width = RouteWidth();
    if (width == preferred && preferred > 0) {
        return;
    }
    // A missing limit is replaced by the preferred width. With no rules at all both bounds are 0,
    // which the next test accepts for any width.
    const int32_t lower = low > 0 ? low : preferred;
    const int32_t upper = high > 0 ? high : preferred;
    if (width >= lower && (upper == 0 || width <= upper)) {
        return;
    }
    // The minimum is tried before the maximum, whichever side was broken. With limits 10 and 20
    // and no preferred width, both 8 and 25 become 10.
    if (preferred > 0) {
        SetRouteWidth(preferred);
    } else if (low > 0) {
        SetRouteWidth(low);
    } else if (high > 0) {
        SetRouteWidth(high);
    }
}

void ManualRouteTool::StepWidth(bool upwards) {
    if (TheEnvironment == nullptr) {
        return;
    }
    const int32_t start = RouteWidth();
    std::vector<int32_t> used;
    TheEnvironment->GetLineWidthList(used);
    const int32_t low = NetWidthRule(kRuleMinWidth);
    const int32_t high = NetWidthRule(kRuleMaxWidth);
    if (low > 0) {
        SetRouteWidth(low);
    }
    if (high > 0) {
        SetRouteWidth(high);
    }
    // Without a rule the first and last entries of the width list serve as bounds, and with an
    // empty list the starting width does. The list was read before the limits were made current
    // above, so those assignments do not affect these bounds.
    const int32_t lower = low > 0 ? low : (used.empty() ? start : used.front());
    const int32_t upper = high > 0 ? high : (used.empty() ? start : used.back());
    SetRouteWidth(start);
    // The current width is put back to `start` and then stepped until one lies within the bounds,
    // passing over the others. With bounds 10 and 20 and a start of 8, a next width of 9 is
    // skipped and 12 is kept. Coming round to `start` again ends the search without a change.
    for (;;) {
        if (upwards) {
            TheEnvironment->NextLineWidth();
        } else {
            TheEnvironment->PreviousLineWidth();
        }
        const int32_t width = RouteWidth();
        if (width == start) {
            return;
        }
        if (width >= lower && width <= upper) {
            // While BeginRoute uses this to choose the first width, the tool is still idle and no
            // step is laid.
            if (PcbDesign* design = CurrentPcbDesign(); design != nullptr && state == kRouting) {
                SyntheticMove(design->cursorPosition);
            }
            return;
        }
    }
}

void ManualRouteTool::SetWidthFromRule(int32_t attribute) {
    const int32_t width = NetWidthRule(attribute);
    if (width <= 0) {
        return;
    }
    SetRouteWidth(width);
    if (PcbDesign* design = CurrentPcbDesign(); design != nullptr && state == kRouting) {
        SyntheticMove(design->cursorPosition);
    }
}

void ManualRouteTool::SetUsedWidth(bool larger) {
    if (TheEnvironment == nullptr) {
        return;
    }
    // The width rules are not consulted here, unlike in StepWidth, so the neighbouring width is
    // taken even outside the net's limits.
    if (larger) {
        TheEnvironment->NextLineWidth();
    } else {
        TheEnvironment->PreviousLineWidth();
    }
    if (PcbDesign* design = CurrentPcbDesign(); design != nullptr && state == kRouting) {
        SyntheticMove(design->cursorPosition);
    }
}

// --- texts and highlight ---

std::string ManualRouteTool::FormatPrompt() const {
    if (net == nullptr) {
        return {};
    }
    const std::string name = net->GetNameString();
    std::string text = ToolFormat(kPromptNet, name);
    PcbDesign* design = CurrentPcbDesign();
    if (net->GetClassIndex() > 0 && design != nullptr && design->netClassMgr != nullptr) {
        if (const NetClass* cls = design->netClassMgr->GetClass(net->GetClassIndex())) {
            const std::string className = cls->GetNameString();
            text += ToolFormat(kPromptClass, className);
        }
    }
    if (PcbRulesMgr* rules = RouteRules()) {
        int32_t length = 0;
        // The length and via limits are asked for with layer 0 instead of the current layer, since
        // they concern the net as a whole. A rule that is absent or not above zero adds nothing to
        // the prompt.
        if (rules->GetNetLayerRule(kRuleMaxLength, net->GetIndex(), 0, length,
                                   PcbRulesMgr::kTypeDisplayUnit) &&
            length > 0) {
            const std::string lengthText = ToolLengthText(length);
            text += ToolFormat(kPromptLength, lengthText);
        }
        int32_t count = 0;
        if (rules->GetNetLayerRule(kRuleMaxVias, net->GetIndex(), 0, count,
                                   PcbRulesMgr::kTypeInteger) &&
            count > 0) {
            text += ToolFormat(kPromptCount, count);
        }
    }
    return text;
}

std::string ManualRouteTool::FormatLengthStatus() const {
    if (net == nullptr) {
        return {};
    }
    double total = 0.0;
    // The net itself keeps the position of this walk, so the loop body must not start another walk
    // over the same net's objects.
    for (DrawObj* object = net->FirstObject(); object != nullptr; object = net->NextObject()) {
        // Connection lines are left out because they are not copper yet, although ToolObjectLength
        // would measure them.
        if (object->GetKind() == 5 || object->GetKind() == 7) {
            total += ToolObjectLength(object);
        }
    }
    const std::string lengthText = ToolLengthText(total);
    return ToolFormat(kStatusLength, lengthText);
}

std::string ManualRouteTool::FormatConnectionStatus() const {
    if (net == nullptr) {
        return {};
    }
    // What lies along the connection at the head, else the copper the route's end joins.
    DrawObj* from = GetHeadConnection();
    if (from == nullptr) {
        from = chain.empty() ? startObject : chain.back();
    }
    std::vector<std::string> names;
    double routed = 0.0;
    double unrouted = 0.0;
    for (DrawObj* object : ToolPathObjects(from)) {
        const int32_t kind = object->GetKind();
        if (kind == 5 || kind == 7) {
            routed += ToolObjectLength(object);
        } else if (kind == 6) {
            unrouted += ToolObjectLength(object);
        } else if (kind == 3 && names.size() < 2) {
            char component[64] = {};
            char pin[64] = {};
            if (net->GetNodeComponentName(object, component, sizeof component) > 0 &&
                net->GetNodePinName(object, pin, sizeof pin) > 0) {
                char joined[160] = {};
                std::snprintf(joined, sizeof joined, "%s-%s", component, pin);
                names.emplace_back(joined);
            }
        }
    }
    // The text takes two names whatever was found, so empty ones fill the gaps and `names[0]` and
    // `names[1]` below are valid.
    while (names.size() < 2) {
        names.emplace_back();
    }
    const std::string format = LoadResString(kStatusConnection);
    const std::string routedText = ToolLengthText(routed);
    const std::string unroutedText = ToolLengthText(unrouted);
    const MessageArg args[] = {names[0], names[1], routedText, unroutedText};
    return FormatMessage(format.c_str(), std::span(args, 4));
}

void ManualRouteTool::UpdateStatus() {
    SetPrompt(FormatPrompt());
    routeStatus[0] = FormatLengthStatus();
    routeStatus[1] = FormatConnectionStatus();
    for (int32_t field = 0; field < 2; ++field) {
        ShowRouteStatus(field, routeStatus[static_cast<size_t>(field)]);
    }
}

void ManualRouteTool::HighlightNet(int32_t colour) {
    PcbConfigMgr* config = GetPcbConfigMgr();
    const bool whole = config != nullptr && config->highlightWholeNet != 0;
    if (net == nullptr) {
        return;
    }
    // The net's nodes are coloured in either case, and its other objects too when the option asks
    // for the whole net. Colour 0 passes through the same code and removes the highlight.
    for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
        node->SetHighlightColor(static_cast<uint8_t>(colour));
    }
    if (whole) {
        for (DrawObj* object = net->FirstObject(); object != nullptr;
             object = net->NextObject()) {
            object->SetHighlightColor(static_cast<uint8_t>(colour));
        }
    }
}

// --- the pop-up commands ---

bool ManualRouteTool::OnCommand(int32_t id) {
    if (id < kFirstCommand || id > kLastCommand) {
        return false;
    }
    PcbConfigMgr* config = GetPcbConfigMgr();
    PcbDesign* design = CurrentPcbDesign();
    const AppPoint cursor = design != nullptr ? design->cursorPosition : AppPoint();
    if (id >= kCmdSignalLayer1 && id <= kCmdSignalLayer16) {
        // The first command of the range gives index 1, so the command two above it selects the
        // third signal layer.
        SelectSignalLayer(id - kCmdSignalLayer1 + 1);
        return true;
    }
    switch (id) {
    case kCmdFinish:
        FinishRoute();
        break;
    case kCmdComplete:
        CompleteToTarget();
        break;
    case kCmdCancel:
        CancelRoute();
        break;
    case kCmdBackUp:
        BackUp();
        break;
    case kCmdArcMode:
        // The mode takes effect with the next step; the tentative one on screen is not laid again
        // here.
        arcMode = arcMode != 0 ? 0 : 1;
        break;
    case kCmdWalkAround:
        SetObstacleMode(1);
        break;
    case kCmdPushShove:
        SetObstacleMode(3);
        break;
    case kCmdPush:
        SetObstacleMode(2);
        break;
    case kCmdNoObstacles:
        SetObstacleMode(0);
        break;
    case kCmdMinWidth:
        SetWidthFromRule(kRuleMinWidth);
        break;
    case kCmdPreferredWidth:
        SetWidthFromRule(kRulePreferredWidth);
        break;
    case kCmdMaxWidth:
        SetWidthFromRule(kRuleMaxWidth);
        break;
    case kCmdStepWidthUp:
        StepWidth(true);
        break;
    case kCmdStepWidthDown:
        StepWidth(false);
        break;
    case kCmdNextWidth:
        SetUsedWidth(true);
        break;
    case kCmdPreviousWidth:
        SetUsedWidth(false);
        break;
    case kCmdPushLevel0:
    case kCmdPushLevel0 + 1:
    case kCmdPushLevel0 + 2:
        if (config != nullptr) {
            // The three commands are consecutive, so the distance from the first is the level
            // itself, from 0 to 2.
            config->pushLevel = id - kCmdPushLevel0;
        }
        break;
    case kCmdGlossLevel0:
    case kCmdGlossLevel0 + 1:
    case kCmdGlossLevel0 + 2:
        if (config != nullptr) {
            config->glossLevel = id - kCmdGlossLevel0;
        }
        break;
    case kCmdTerminateVia:
        TerminateWithVia(cursor);
        break;
    case kCmdOtherEnd:
        RouteFromOtherEnd();
        break;
    case kCmdFixNewRoutes:
        if (config != nullptr) {
            config->fixNewRoutes = config->fixNewRoutes != 0 ? 0 : 1;
        }
        break;
    case kCmdRouterDisplay:
        if (config != nullptr) {
            config->showRouterDisplay = config->showRouterDisplay != 0 ? 0 : 1;
            // Outside a route there is no path finder and so no picture to repaint. During one,
            // repainting its area makes the new setting visible.
            if (pathFinder != nullptr && CurrentPort != nullptr && CurrentView != nullptr) {
                pathFinder->InvalidateDecomposition();
            }
        }
        break;
    case kCmdSwitch7835:
        if (config != nullptr) {
            config->routeSwitch7835 = config->routeSwitch7835 != 0 ? 0 : 1;
        }
        break;
    case kCmdSwitchViaLayer:
        SwitchViaLayer();
        break;
    case kCmdOptions: {
        // The sheet opens on its routing page.
        PcbOptionsSheet sheet(2, TheMainFrame);
        // A sheet that is not confirmed is dropped without Apply, so its entries do not reach the
        // settings.
        if (ADialog::IsConfirmed(sheet.RunModal())) {
            sheet.Apply();
        }
        break;
    }
    case kCmdLayers:
    case kCmdViaStyle:
        // Routed directly: the route in progress makes the frame's rule disable them.
        if (TheMainFrame != nullptr) {
            TheMainFrame->ExecuteCommand(id == kCmdLayers ? kFrameLayersSheet : kFrameViaStyle);
        }
        break;
    case kCmdWidthDialog: {
        PcbCurrentLineDlg dialog(TheMainFrame);
        dialog.RunModal();
        break;
    }
    default:
        // 34098, 34124 and 34125: the viewer's handler that does nothing.
        break;
    }
    // Every command number inside the range counts as handled, even one that no case serves.
    return true;
}
