// The board side of the documentation objects' tests: pads and patterns with locations, the
// layers' visible flags, layer sets, a layer stack and drill symbols answered by the test.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "cmn/database/Layer.h"
#include "cmn/docobjects/BoardDocHooks.h"

namespace boardtest {

class TestBoard : public BoardDocHooks {
public:
    TestBoard() : previous_(SetBoardDocHooks(this)) {}
    ~TestBoard() override { SetBoardDocHooks(previous_); }
    TestBoard(const TestBoard&) = delete;
    TestBoard& operator=(const TestBoard&) = delete;

    bool GetPadViaLocation(const DrawObj* object, AppPoint& at) override {
        auto it = locations.find(object);
        if (it == locations.end()) {
            return false;
        }
        at = it->second;
        return true;
    }
    int32_t GetHoleDiameter(const DrawObj* object) override {
        auto it = holes.find(object);
        return it != holes.end() ? it->second : 0;
    }
    bool IsHolePlated(const DrawObj* object) override { return plated.count(object) != 0; }
    bool FindDrillSymbol(int32_t diameter, bool isPlated, DrillSymbolInfo& symbol) override {
        for (const DrillSymbolInfo& s : symbols) {
            if (s.holeSize == diameter && s.plated == isPlated) {
                symbol = s;
                return true;
            }
        }
        return false;
    }
    bool IsLayerVisible(const Layer* layer) override {
        auto it = visible.find(layer->GetNumber());
        return it == visible.end() || it->second;
    }
    void SetLayerVisible(Layer* layer, bool on) override { visible[layer->GetNumber()] = on; }
    int32_t GetLayerSetCount() override { return static_cast<int32_t>(layerSets.size()); }
    std::string GetLayerSetName(int32_t set) override {
        return set >= 0 && set < GetLayerSetCount() ? layerSets[static_cast<size_t>(set)].first
                                                    : std::string();
    }
    bool GetLayerSetLayers(int32_t set, std::vector<int32_t>& layers) override {
        if (set < 0 || set >= GetLayerSetCount()) {
            return false;
        }
        layers = layerSets[static_cast<size_t>(set)].second;
        return true;
    }
    int32_t GetStackEntryCount() override { return static_cast<int32_t>(stack.size()); }
    bool GetStackEntry(int32_t index, StackEntry& entry) override {
        if (index < 0 || index >= GetStackEntryCount()) {
            return false;
        }
        entry = stack[static_cast<size_t>(index)];
        return true;
    }
    bool HasDrillSymbolMgr() override { return drillSymbols; }

    std::map<const DrawObj*, AppPoint> locations;
    std::map<const DrawObj*, int32_t> holes;
    std::map<const DrawObj*, bool> plated;
    std::vector<DrillSymbolInfo> symbols;
    std::map<int32_t, bool> visible;
    std::vector<std::pair<std::string, std::vector<int32_t>>> layerSets;
    std::vector<StackEntry> stack;
    bool drillSymbols = false;

private:
    BoardDocHooks* previous_;
};

}  // namespace boardtest
