// The board net: the shared net with its connectivity graph, the display state of its
// connection lines, its own and its plane colour, its record 35, the connection lines it lays
// and the contact tests between its copper objects.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/nets/RubberMgr.h"
#include "cmn/nets/Net.h"
#include "platform/graphics/Dc.h"

class PcbFromTo;
class PcbNetConnectivityGraph;
class PcbNetMgr;
class PadVia;
class ReportWriter;

class PcbNet : public Net {
public:
    static constexpr uint8_t kRecordType = 35;
    static constexpr plat::Colour kNoColour = 0xFF000000;
    // Display flags.
    static constexpr uint8_t kConnectionsShown = 1;
    static constexpr uint8_t kConnectionsMarked = 2;
    static constexpr uint8_t kSplitPending = 4;
    // Attribute ids: whether connection lines follow a spanning tree, and the net tie name.
    static constexpr int32_t kOptimizeAttr = 14540;
    static constexpr int32_t kNetTieAttr = 14542;
    // Setting: a removed route leaves no connection line behind where the tree replaces it.
    static constexpr uint32_t kNoLeftoverSetting = 7556;
    // Setting: free trace ends on a pad are joined to its centre (on by default).
    static constexpr uint32_t kCompleteTraceEndsSetting = 7841;
    // Message naming a net that was split.
    static constexpr uint32_t kSplitMessage = 10772;

    explicit PcbNet(int16_t index = 0);
    ~PcbNet() override;

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // The net in the text design format: name, display state, colours, then nodes,
    // attributes and per-layer rules one level in.
    bool WriteAscii(ReportWriter* writer);
    SetObj* Clone() const override;
    bool CopyFrom(const PcbNet& other);

    bool GetFreeEnd(DrawObj* obj, AppPoint& out) override;
    int32_t GetNodeComponentName(DrawObj* node, char* buffer, int32_t size) override;
    int32_t GetNodePinName(DrawObj* node, char* buffer, int32_t size) override;
    bool AddNode(DrawObj* obj) override;
    bool RemoveNode(DrawObj* obj, int32_t leaveStub = 0, int32_t flag = 0) override;
    bool AddObject(DrawObj* obj) override;
    bool RemoveObject(DrawObj* obj, int32_t leaveConnection = 0) override;
    bool Revalidate(int32_t flag) override;
    AppPoint GetContactPoint(DrawObj* a, DrawObj* b) override;
    void AddConnectionLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;

    // --- repair after edits ---
    // Joins free trace ends that lie on a pad of the net to the pad's centre.
    void CompleteTraceEnds();
    PadVia* FindPadViaAt(const AppPoint& point, int32_t layer);
    bool RouteToPadCentre(DrawObj* trace, PadVia* pad, const AppPoint& end);
    // Split check, rebuild or dissolution; true unless the manager no longer holds the net.
    bool CheckAndPrune(bool forced);
    bool PruneIfEmpty();
    bool SplitByConnectivity();
    // Every object leaves the net for a copy without a net; false when one cannot leave.
    bool DissolveObjects(PcbNetMgr& mgr);
    // Every placeholder node becomes its pad; false when a component or pad is missing.
    bool ResolvePlaceholderNodes(bool setNet);
    // The pad of a node's component and pin names; null when there is none.
    using PadLookup = std::function<PadVia*(const std::string& component, const std::string& pin)>;
    // The same with the pads found by the lookup instead of a walk over the board's pads.
    bool ResolvePlaceholderNodes(bool setNet, const PadLookup& lookup);
    static AppPoint OtherEnd(const DrawObj* obj, const AppPoint& end);
    void CollectChain(DrawObj* first, std::vector<DrawObj*>& out);
    void CollectChainAt(DrawObj* obj, const AppPoint& point, std::vector<DrawObj*>& out);
    // The pad or via where the chain of traces leaving the object at the point ends.
    PadVia* FindChainEnd(DrawObj* obj, const AppPoint& point);

    // The joined-pad check; the pads' library components stand behind a seam.
    void Validate();
    void Rebuild(bool forced);
    void RebuildConnections() { Rebuild(true); }
    PadVia* FirstPad();
    PadVia* NextPad();
    void SetConnectionDisplay(uint8_t state);
    void SetConnectionsMarked(bool on);
    int32_t CountPinNodes();
    int32_t CountNonConnectionMembers() const;
    bool IsPadUnconnected(PadVia* pad);
    bool AddConnectionBetween(DrawObj* from, DrawObj* to, bool place, bool draw);
    bool AddStubConnection(DrawObj* pad);
    void PlaceConnectionLine(PcbFromTo* line);
    bool GetOptimizeFlag() const;

    // --- rubber-banding while members move ---
    bool AddMovePair(DrawObj* obj, DrawObj* copy) override { return Rubber().AddMovePair(obj, copy); }
    void ShowRubberLines() override { Rubber().Show(); }
    void HideRubberLines() override { Rubber().Hide(); }
    // The moving member and its moving copy; both carry this net's index.
    bool BeginRubberBand(DrawObj* member, DrawObj* copy);
    void HandToRubberBand(DrawObj* line) { Rubber().AddTemporaryLine(line); }
    bool RubberStart() {
        Rubber().Begin();
        return Rubber().IsActive();
    }
    void RubberMove(const AppPoint& offset) { Rubber().MoveBy(offset); }
    void RubberRotate(int32_t angle, const AppPoint& point) { Rubber().Rotate(angle, point); }
    void RubberRotate90(const AppPoint& point) { Rubber().Rotate90(point); }
    void RubberFlip(const AppPoint& point) { Rubber().Flip(point); }
    void RubberAccept() { Rubber().Finish(); }
    void RubberCancel() { Rubber().Cancel(); }
    // Connection ends move from one pad to the other; both must be pads.
    void RubberSwapPads(DrawObj* pad, DrawObj* newPad, const AppPoint& offset);
    RubberMgr& GetRubberMgr() { return Rubber(); }
    // Made when a move first asks for it: most nets never rubber-band, and boards have nets
    // by the thousand.
    RubberMgr& Rubber() {
        if (rubber == nullptr) {
            rubber = std::make_unique<RubberMgr>(this);
        }
        return *rubber;
    }

    void SetNetColor(plat::Colour colour);
    plat::Colour GetNetColor() const { return ownColour; }
    bool HasNetColor() const { return ownColourSet != 0; }
    plat::Colour ClearNetColor();

    // The group of copper ties the net was found joined through by the connectivity check;
    // never stored.
    int32_t tieGroup = 0;

    // --- contact tests ---
    static bool HasConnectionPointAt(const DrawObj* obj, const AppPoint& point, int32_t layer);
    static bool ObjectsTouch(const DrawObj* a, const DrawObj* b);

    PcbNetConnectivityGraph* GetPcbGraph() const;
    PcbNetMgr* GetPcbOwner() const;

    // The planes the net holds: plane layers tied to it and its plane objects. Counted through
    // AddPlanes only, so that its manager knows which nets hold any.
    int32_t GetPlaneCount() const { return planeCount; }
    void AddPlanes(int32_t by);

    uint8_t displayFlags = kConnectionsShown;
    int32_t checkScratch = 0;
    plat::Colour planeColour = kNoColour;
    plat::Colour ownColour = 0;
    uint8_t ownColourSet = 0;

private:
    // In the room before the pointer, so that a net stays the same size.
    int32_t planeCount = 0;
    std::unique_ptr<RubberMgr> rubber;
};

// While one is alive on the current board, the contact tests keep whether a pad or via lies on
// a layer by the pad's kind, style index and side and the layer, so that a pass over many
// members looks each style's shape up once. Open one only around a pass that changes no pad
// style, no pad's style or side and no layer; a nested one shares the outer one's facts.
class PadLayerFactsScope {
public:
    PadLayerFactsScope();
    ~PadLayerFactsScope();
    PadLayerFactsScope(const PadLayerFactsScope&) = delete;
    PadLayerFactsScope& operator=(const PadLayerFactsScope&) = delete;
};

// The ends of a trace, connection line or arc (the arc's in its own direction).
bool GetTraceEnds(const DrawObj* obj, AppPoint& start, AppPoint& end);
