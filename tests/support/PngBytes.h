// The head of a PNG file of a given size (signature and header chunk), enough for readers that
// only take the size from it.
#pragma once

#include <cstdint>
#include <string>

namespace test {

inline std::string PngHead(uint32_t width, uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    auto put32 = [&bytes](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((v >> shift) & 0xFF);
        }
    };
    put32(13);
    bytes += "IHDR";
    put32(width);
    put32(height);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
    put32(0);                                         // the CRC is not read
    return bytes;
}

}  // namespace test
