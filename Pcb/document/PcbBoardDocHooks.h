// What the documentation objects ask of the board, answered from the current board: pads,
// vias and patterns, its layer manager's enabled flags, layer sets and stack-up list, its drill
// symbol manager, its block-file reader and its net manager's batches.
#pragma once

#include "cmn/docobjects/BoardDocHooks.h"

class PcbBoardDocHooks : public BoardDocHooks {
public:
    bool GetPadViaLocation(const DrawObj* object, AppPoint& location) override;
    int32_t GetHoleDiameter(const DrawObj* object) override;
    bool IsHolePlated(const DrawObj* object) override;
    bool GetPatternReference(const DrawObj* pattern, AppPoint& point) override;
    // The pads of its graphics, and its vias (the via items of its graphics).
    void GetPatternParts(const DrawObj* pattern, std::vector<DrawObj*>& pads,
                         std::vector<DrawObj*>& vias) override;

    // A board layer is shown when it is enabled.
    bool IsLayerVisible(const Layer* layer) override;
    void SetLayerVisible(Layer* layer, bool visible) override;
    std::string GetDrillSymbolConfigName(const Layer* layer) override;
    int32_t GetLayerSetCount() override;
    std::string GetLayerSetName(int32_t set) override;
    bool GetLayerSetLayers(int32_t set, std::vector<int32_t>& layers) override;
    int32_t GetStackEntryCount() override;
    bool GetStackEntry(int32_t index, StackEntry& entry) override;

    bool HasDrillSymbolMgr() override;
    bool FindDrillSymbol(int32_t holeDiameter, bool plated, DrillSymbolInfo& symbol) override;
    bool DrawDrillSymbols(const std::string& configName, const Layer* layer,
                          const std::vector<DrawObj*>& padsAndVias) override;

    bool ReadBlockFile(const char* path, AppPoint& origin, AppRect& extent,
                       std::vector<DrawObj*>& objects) override;
    void BeginNetBatch() override;
    // A flag other than 0 rolls the batch back.
    void EndNetBatch(int32_t flag) override;
};

// Installs the board's answers unless another owner installed some; the board document calls
// it, so that any board has them.
void InstallBoardDocHooks();
