// A layer set: a named group of board layers with the layer made current when the set is
// applied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LayerSet {
    static constexpr uint8_t kRecordType = 82;
    static constexpr int32_t kMaxName = 20;

    std::string name;
    std::vector<int16_t> layers;
    int16_t currentLayer = -1;

    bool Has(int32_t number) const;
};
