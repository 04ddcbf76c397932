// The size of a PNG image, read from its header without decoding it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plat {

struct PngSize {
    int32_t width = 0;
    int32_t height = 0;
};

// None when the file cannot be read, is not a PNG file or gives a size of 0 or above 2^31-1.
std::optional<PngSize> ReadPngSize(const std::string& path);

}  // namespace plat
