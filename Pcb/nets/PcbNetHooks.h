// The board nets as the board objects' net seam answers them: from the current design's board
// net manager, as if there were no net when it has none.
#pragma once

#include "Pcb/objects/BoardHooks.h"

class PcbBoardNetHooks : public BoardNetHooks {
public:
    bool HasNet(int32_t netIndex) override;
    std::string GetNetName(int32_t netIndex) override;
    int32_t GetPlaneCount(int32_t netIndex) override;
    plat::Colour GetPlaneColor(int32_t netIndex) override;
    bool AddNode(int32_t netIndex, PadVia* pad) override;
    bool RemoveNode(int32_t netIndex, PadVia* pad, bool leaveConnection) override;
    void RecordNodeUndo(int32_t operation, PadVia* pad, int32_t netIndex) override;
    void CollectConnected(DrawObj* obj, std::vector<DrawObj*>& out) override;
    AttrMgr* GetNetAttrs(int32_t netIndex) override;
    void GetNetIndexes(std::vector<int32_t>& out) override;
    // Leaves no connection line behind: the object's layer is going with everything on it.
    void RemoveFromNet(DrawObj* obj) override;
    void SetPlaneLayer(int32_t netIndex, int32_t layerNumber, bool add) override;
    // A pad that brings no moving copy leaves the move to the net manager's own tracking.
    void BeginRubberBand(DrawObj* obj, DrawObj* line) override;
    bool IsUndoGroupOpen() override;
    void OnPatternGraphicsChange(Pattern* pattern, PatternGraphics* oldGraphics,
                                 PatternGraphics* newGraphics) override;
    void ApplyPadViaStyleChange(const BitArray& changed, StyleMgr* styles, bool isPad) override;
    // Whether a component of the current board's table uses the style.
    bool AnyPatternUsesStyle(const StyleObj* style) override;
    // Every placed component still fits the workspace with the changed style.
    bool AllPatternsFitStyle(const StyleObj* style) override;
};

// The library components and reference designators as the board net manager of the current
// design holds them; without one, as if there were no components.
class PcbBoardComponentHooks : public BoardComponentHooks {
public:
    Cmponent* GetLibComponent(int32_t componentIndex) override;
    std::string MakeUniqueRefDes(const std::string& name) override;
    Cmponent* FindLibComponent(const char* name) override;
    bool AddLibComponent(Cmponent* component) override;
    void RemoveLibComponent(Cmponent* component) override;
    // The board document's outline polygon; null while it has none.
    const AppPoly* GetBoardPolygon() override;
};

// The board nets' answers, the default of the board objects' net seam.
BoardNetHooks& DefaultBoardNetHooks();
// The net manager's components, the default of the board objects' component seam.
BoardComponentHooks& DefaultBoardComponentHooks();
