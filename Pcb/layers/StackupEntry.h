// One entry of a board's layer stack-up list: a layer name with its material, thickness and
// dielectric constant as free texts, and whether the entry is shown.
#pragma once

#include <string>

struct StackupEntry {
    static constexpr uint8_t kRecordType = 170;

    // What a new entry holds.
    std::string name = "Substrate";
    std::string material = "FR-4";
    std::string thickness = "20mil";
    std::string dielectric = "4.7";
    bool shown = true;
};
