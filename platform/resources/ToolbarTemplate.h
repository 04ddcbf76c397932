// Toolbars as a resource module holds them: buttons by command id and separators, with the
// size of a button image and an optional image strip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct ToolbarTemplate {
    int32_t buttonWidth = 16;
    int32_t buttonHeight = 15;
    // Path of a PNG strip of button images, one per button in order; empty for none.
    std::string imagePath;
    std::string resolvedImagePath;  // empty when the module was parsed without a folder
    std::vector<uint32_t> buttons;  // command ids; 0 is a separator
};

}  // namespace plat
