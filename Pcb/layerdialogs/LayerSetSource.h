// What the layer sets page reads and changes of the board's layer sets: the sets by row, the
// current set, each set's members and current layer. The layer manager's layer sets answer it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LayerSetSource {
public:
    virtual ~LayerSetSource() = default;
    virtual int32_t GetSetCount() const = 0;
    virtual std::string GetSetName(int32_t row) const = 0;
    virtual int32_t GetCurrentSet() const = 0;
    virtual void SetCurrentSet(int32_t row) = 0;
    // Layer numbers, in the set's order.
    virtual std::vector<int32_t> GetSetLayers(int32_t row) const = 0;
    // 0 or less when the set has none.
    virtual int32_t GetSetCurrentLayer(int32_t row) const = 0;
    virtual void SetSetCurrentLayer(int32_t row, int32_t layer) = 0;
};

// The current board's layer sets; null until the layer manager keeps them.
LayerSetSource* CurrentLayerSets();
// For the layer manager and tests (not owned); returns the previous source.
LayerSetSource* SetCurrentLayerSets(LayerSetSource* source);
