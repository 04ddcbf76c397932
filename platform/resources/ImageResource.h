// Cursors and icons of a resource module: PNG files beside the module, and a cursor's hot spot.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

struct ImageResource {
    std::string path;          // as written: relative to the module's folder
    std::string resolvedPath;  // the file; empty when the module was parsed without a folder
    std::string name;          // cursors may also be found by a name; empty for none
    int32_t width = 0;         // from the PNG header; 0 when the file was not read
    int32_t height = 0;
    int32_t hotSpotX = 0;  // cursors only
    int32_t hotSpotY = 0;
    int32_t sourceLine = 0;  // the line that named it, for messages
};

}  // namespace plat
