// One entry of a board's layer stack-up list: a layer name with its material, thickness and
// dielectric constant as free texts, and whether the entry is shown.
#pragma once

#include <string>

struct StackupEntry {
    static constexpr uint8_t kRecordType = 170;

    std::string name;
    std::string material;
    std::string thickness;
    std::string dielectric;
    bool shown = true;
};
