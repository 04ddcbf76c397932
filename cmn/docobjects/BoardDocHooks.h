// What the documentation objects ask of the board document that is not part of the shared
// design core: pads, vias and patterns, the board layer manager's flags, layer sets and layer
// stack, drill symbols, the block-file reader and the net manager's batches. The board
// document installs the real answers; the defaults answer as a board without any of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"

class DrawObj;
class Layer;

// One entry of the board's layer stack, as the user typed it.
struct StackEntry {
    std::string name;
    std::string material;
    std::string thickness;
    std::string dielectric;
    uint8_t shown = 0;
};

// A drill symbol of the board's drill symbol manager.
struct DrillSymbolInfo {
    int32_t holeSize = 0;
    bool plated = false;
    std::string name;
};

class BoardDocHooks {
public:
    virtual ~BoardDocHooks() = default;

    // --- pads, vias and patterns ---
    // A pad's or via's location; false for any other object.
    virtual bool GetPadViaLocation(const DrawObj* object, AppPoint& location) { return false; }
    // The hole diameter of its style (0: no hole) and its plated flag.
    virtual int32_t GetHoleDiameter(const DrawObj* object) { return 0; }
    virtual bool IsHolePlated(const DrawObj* object) { return false; }
    // A pattern's reference point; false for any other object.
    virtual bool GetPatternReference(const DrawObj* pattern, AppPoint& point) { return false; }
    // A pattern's pads and its vias (not owned).
    virtual void GetPatternParts(const DrawObj* pattern, std::vector<DrawObj*>& pads,
                                 std::vector<DrawObj*>& vias) {}

    // --- the board layer manager ---
    virtual bool IsLayerVisible(const Layer* layer);
    virtual void SetLayerVisible(Layer* layer, bool visible) {}
    // The name of the drill-symbol display configuration assigned to the layer.
    virtual std::string GetDrillSymbolConfigName(const Layer* layer) { return {}; }
    virtual int32_t GetLayerSetCount() { return 0; }
    virtual std::string GetLayerSetName(int32_t set) { return {}; }
    virtual bool GetLayerSetLayers(int32_t set, std::vector<int32_t>& layers) { return false; }
    virtual int32_t GetStackEntryCount() { return 0; }
    // False (an internal failure) for an index outside the stack.
    virtual bool GetStackEntry(int32_t index, StackEntry& entry) { return false; }

    // --- drill symbols ---
    virtual bool HasDrillSymbolMgr() { return false; }
    virtual bool FindDrillSymbol(int32_t holeDiameter, bool plated, DrillSymbolInfo& symbol) {
        return false;
    }
    // Draws the drill symbols that the layer's display configuration of the name accepts,
    // for the pads and vias given; false when no configuration has the name.
    virtual bool DrawDrillSymbols(const std::string& configName, const Layer* layer,
                                  const std::vector<DrawObj*>& padsAndVias) {
        return false;
    }

    // --- block files and the net manager ---
    // The block file's origin, extent and a list of new objects that the caller deletes.
    virtual bool ReadBlockFile(const char* path, AppPoint& origin, AppRect& extent,
                               std::vector<DrawObj*>& objects) {
        return false;
    }
    virtual void BeginNetBatch() {}
    virtual void EndNetBatch(int32_t flag) {}
};

// Install (not owned); null goes back to the defaults. Answers the previous hooks.
BoardDocHooks* SetBoardDocHooks(BoardDocHooks* hooks);
BoardDocHooks& GetBoardDocHooks();
