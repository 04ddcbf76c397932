// A walk of its own over a layer manager's list of layers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cmn/util/MorvelIter.h"

class Layer;

class MorvelLayerIterator : public MorvelIter {
public:
    // The list is not owned and may be null.
    explicit MorvelLayerIterator(const std::vector<Layer*>* layers) : layers(layers) {}

    bool First(void** out) override;
    bool Next(void** out) override;
    bool Prev(void** out) override;
    bool Last(void** out) override;
    bool Current(void** out) override;

    int32_t GetCursor() const { return cursor; }

private:
    int32_t Count() const { return layers ? static_cast<int32_t>(layers->size()) : 0; }

    const std::vector<Layer*>* layers;
    int32_t cursor = 0;
};
