// The board view's interactive router: a route grows from a net object step by step after the
// cursor, changes layer with vias, walks around obstacles, is glossed, keeps the net's
// connection line at its end and undoes as one step. No command of the viewer makes it
// current; whoever installs it drives it through the ordinary tool calls.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/view/Tool.h"

class DrawObj;
class FindRoutePath;
class Line;
class MorvelArc;
class Net;
class PadVia;
class PcbFromTo;
class PcbNet;
class ViolationDetector;

// One route step: the layer after it, the layer before it (they differ after a via), the width
// and the direction sectors at the step.
struct RouteStepRecord {
    int32_t layer = 0;
    int32_t previousLayer = 0;
    int32_t width = 0;
    int32_t sector = 0;
    int32_t previousSector = 0;
};

class ManualRouteTool : public Tool {
public:
    static constexpr int32_t kRouteKind = 50;
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kRouting = 1;

    // The pop-up menu's commands.
    static constexpr int32_t kCmdFinish = 34082;
    static constexpr int32_t kCmdComplete = 34083;
    static constexpr int32_t kCmdCancel = 34084;
    static constexpr int32_t kCmdBackUp = 34085;
    static constexpr int32_t kCmdOptions = 34086;
    static constexpr int32_t kCmdLayers = 34087;
    static constexpr int32_t kCmdViaStyle = 34088;
    static constexpr int32_t kCmdArcMode = 34089;
    static constexpr int32_t kCmdWalkAround = 34090;
    static constexpr int32_t kCmdPushShove = 34091;
    static constexpr int32_t kCmdPush = 34092;
    static constexpr int32_t kCmdMinWidth = 34093;
    static constexpr int32_t kCmdPreferredWidth = 34094;
    static constexpr int32_t kCmdMaxWidth = 34095;
    static constexpr int32_t kCmdStepWidthUp = 34096;
    static constexpr int32_t kCmdNextWidth = 34097;
    static constexpr int32_t kCmdNothing = 34098;
    static constexpr int32_t kCmdPushLevel0 = 34099;
    static constexpr int32_t kCmdGlossLevel0 = 34102;
    static constexpr int32_t kCmdStepWidthDown = 34105;
    static constexpr int32_t kCmdPreviousWidth = 34106;
    static constexpr int32_t kCmdWidthDialog = 34107;
    static constexpr int32_t kCmdSignalLayer1 = 34108;
    static constexpr int32_t kCmdSignalLayer16 = 34123;
    static constexpr int32_t kCmdNothing2 = 34124;
    static constexpr int32_t kCmdNothing3 = 34125;
    static constexpr int32_t kCmdTerminateVia = 34126;
    static constexpr int32_t kCmdOtherEnd = 34127;
    static constexpr int32_t kCmdFixNewRoutes = 34128;
    static constexpr int32_t kCmdNoObstacles = 34129;
    static constexpr int32_t kCmdRouterDisplay = 34130;
    static constexpr int32_t kCmdSwitch7835 = 34131;
    static constexpr int32_t kCmdSwitchViaLayer = 34132;
    static constexpr int32_t kFirstCommand = kCmdFinish;
    static constexpr int32_t kLastCommand = kCmdSwitchViaLayer;
    // The main frame's commands the pop-up passes on: the layers sheet, the via style dialog.
    static constexpr uint32_t kFrameLayersSheet = 32883;
    static constexpr uint32_t kFrameViaStyle = 32889;
    // The pop-up menu in the resource module.
    static constexpr uint32_t kPopupMenu = 148;

    // Texts.
    static constexpr uint32_t kPromptNet = 2824;
    static constexpr uint32_t kPromptClass = 10774;
    static constexpr uint32_t kPromptLength = 12114;
    static constexpr uint32_t kPromptCount = 10832;
    static constexpr uint32_t kStatusLength = 10771;
    static constexpr uint32_t kStatusConnection = 2823;
    static constexpr uint32_t kMsgFarEndUnreachable = 5659;
    static constexpr uint32_t kMsgViaNoShape = 5632;
    static constexpr uint32_t kMsgViaLayers = 5633;

    // Net rule attributes.
    static constexpr int32_t kRuleMinWidth = 14654;
    static constexpr int32_t kRulePreferredWidth = 14652;
    static constexpr int32_t kRuleMaxWidth = 14653;
    static constexpr int32_t kRuleViaStyle = 14650;
    static constexpr int32_t kRuleMaxLength = 14576;
    static constexpr int32_t kRuleMaxVias = 14625;
    static constexpr int32_t kAttrRecompute = 14540;
    // A width rule above this (1000 mm) counts as absent.
    static constexpr int32_t kMaxRuleWidth = 100000000;
    // The width of a connection line the route makes: 8 mil.
    static constexpr int32_t kConnectionWidth = 20320;

    ManualRouteTool();
    ~ManualRouteTool() override;

    // --- the view's calls ---
    bool WantsFreeMoves() override { return true; }
    bool OnMouseMove(const AppPoint& point, bool buttonDown, int32_t extra) override;
    bool OnLButtonDown(const AppPoint& point, bool inWorkspace) override;
    bool OnLButtonDblClk(const AppPoint& point, bool inWorkspace) override;
    bool OnRButtonDown(const AppPoint& point, bool inWorkspace) override;
    bool OnKeyDown(KeyInfo key) override;
    void OnLayersChanged() override;
    bool IsActive() override { return state == kRouting; }
    void Exit() override;
    // A pop-up command; true when it is one of the tool's.
    bool OnCommand(int32_t id);
    // The left-click operation: idle, starts a route on the net object at the point; routing,
    // lays a committed step there and finishes when the step reaches the connection's target.
    bool LeftClick(const AppPoint& point);
    // A mouse move of the tool's own, without buttons, so the tentative step follows a new
    // setting.
    void SyntheticMove(const AppPoint& point);
    // The state of the Ctrl key for the step constraint; the view passes it with each move.
    void SetCtrlDown(bool down) { ctrlDown = down; }
    bool IsCtrlDown() const { return ctrlDown; }

    // --- the course of a route ---
    bool BeginRoute(const AppPoint& point, DrawObj* object);
    bool RouteStep(const AppPoint& point, bool commit);
    bool PlaceVia(const AppPoint& point, bool terminate);
    void UndoStep(bool redraw, bool restoreLayer);
    void BackUp();
    void FinishRoute();
    void CancelRoute();
    void EndRoute();
    // Each object of the net the route made or changed finds its links again, spreading to
    // nothing it touches.
    void ReevaluateRouteObjects();
    // The path finder's trapezoid picture, drawn where a view shows the route.
    void DrawRouterPicture();
    void TerminateWithVia(const AppPoint& point);
    void CompleteToTarget();
    void RouteFromOtherEnd();
    void SwitchViaLayer();
    void SelectSignalLayer(int32_t index);
    bool KeepsOnlineChecks() const override;

    // --- widths ---
    // The net's width rule of the attribute on the current layer; 0 when absent.
    int32_t NetWidthRule(int32_t attribute) const;
    void AdjustWidthToRules();
    void StepWidth(bool upwards);
    void SetWidthFromRule(int32_t attribute);
    void SetUsedWidth(bool larger);

    // --- texts and highlight ---
    void UpdateStatus();
    std::string FormatPrompt() const;
    std::string FormatLengthStatus() const;
    std::string FormatConnectionStatus() const;
    void HighlightNet(int32_t colour);

    // --- route start, chain and connection lines ---
    DrawObj* ResolveStart(const AppPoint& point, DrawObj* picked, AppPoint& startPointOut,
                          PcbFromTo*& connectionOut);
    void SplitAt(DrawObj* object, const AppPoint& point, DrawObj*& firstPart,
                 DrawObj*& secondPart);
    void AddStartStub();
    void RebuildChain(bool fix);
    AppPoint GetHeadPoint() const;
    PcbFromTo* GetHeadConnection() const;
    bool ShouldRecomputeConnections() const;
    void RecomputeConnections(DrawObj* headObject, const AppPoint& headPoint);
    void ReanchorConnection(const AppPoint& point, PcbFromTo* connection);
    void AdoptConnection(const AppPoint& point, PcbFromTo* connection, AppPoint& nearerEnd);
    // After a step: the connection's start to the new head, or a copy when an edit took it
    // off the board.
    void MoveConnectionStart(PcbFromTo* connection, const AppPoint& head);
    bool FarEndReachable(PcbFromTo* connection) const;
    void AddConnection(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The spanning tree's creation callback.
    static void AddConnectionCallback(Net* net, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The same handed the tool itself, which the spanning tree passes back.
    static void AddConnectionToTool(void* tool, Net* net, int32_t x1, int32_t y1, int32_t x2,
                                    int32_t y2);

    // --- step geometry and obstacle handling ---
    void BuildStep(const AppPoint& head, const AppPoint& point, std::vector<DrawObj*>& segments,
                   AppPoint& endPoint, bool towardsCursor);
    void BuildSegments(bool unconstrained, const AppPoint& from, const AppPoint& to,
                       std::vector<DrawObj*>& segments);
    bool CommitStep(int32_t stamp, DrawObj* previousEnd, std::vector<DrawObj*>& segments,
                    const AppPoint& endPoint);
    PadVia* CreateVia(const AppPoint& point, int32_t fromLayer, bool terminate);
    void GlossRoute(int32_t stamp);
    void GlossChangedObjects(const std::vector<DrawObj*>& changed, int32_t level);
    void UpdateSectors(int32_t dx, int32_t dy);
    // The nearest point of a target object to p.
    AppPoint NearestPointOf(const DrawObj* object, const AppPoint& p) const;
    // The net object made before the route under the point that the route's end may snap to.
    DrawObj* FindTarget(const AppPoint& point) const;
    // The step's end from the cursor point: on the target when it snaps (target, onTarget).
    AppPoint SnapToTarget(const AppPoint& head, const AppPoint& point);
    // The first and last segments narrowed to the pads they touch.
    void NarrowAtPads(std::vector<DrawObj*>& segments);
    // The segments rerouted around what they violate; output holds the route's chain after.
    bool WalkAround(std::vector<DrawObj*>& segments, bool gloss, std::vector<DrawObj*>& output);
    // Whether the copper laid or moved since the stamp breaks a clearance.
    bool LaysViolations(int32_t stamp) const;
    // Obstacle handling from a placed via.
    bool PushVia(int32_t stamp, PadVia* via);
    // The display manager's highlight colour as a highlight code.
    static uint8_t HighlightColour();

    // The route status line's two fields as last formatted (and sent to the frame's route
    // status line).
    const std::string& GetRouteStatus(int32_t field) const { return routeStatus[field & 1]; }

    // --- fields ---
    int32_t GetRouteState() const { return state; }
    PcbNet* net = nullptr;
    int32_t startStamp = 0;
    int32_t undoMark = 0;
    uint8_t firstGroupEdited = 0;
    std::vector<RouteStepRecord> records;
    DrawObj* startObject = nullptr;
    AppPoint startPoint;
    std::vector<DrawObj*> chain;
    std::array<DrawObj*, 2> splitParts{};
    DrawObj* target = nullptr;
    uint8_t onTarget = 0;
    uint8_t arcMode = 0;
    uint8_t tentative = 0;
    uint8_t connectionsMade = 0;
    uint8_t completing = 0;
    std::unique_ptr<FindRoutePath> pathFinder;
    DrawObj* feedback = nullptr;
    uint8_t touchedRoute = 0;
    ViolationDetector* detector = nullptr;
    int32_t sector = 0;
    int32_t previousSector = 0;
    // The layer and width current when the route began, which a cancel makes current again.
    int32_t layerBeforeRoute = 0;
    int32_t widthBeforeRoute = 0;

protected:
    // The path finder, made on first use.
    FindRoutePath& PathFinder();
    // The pop-up menu at the point; the view shows it.
    virtual void ShowPopup(const AppPoint& point);

private:
    bool ctrlDown = false;
    std::array<std::string, 2> routeStatus;
    std::unique_ptr<ViolationDetector> ownDetector;
};
