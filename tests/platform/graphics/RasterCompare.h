// What the raster tests compare two drawings by: every pixel in row order, and a reproducible
// sequence of numbers for scenes drawn at random places.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/RasterDc.h"

namespace test {

inline std::vector<plat::Colour> Pixels(const plat::RasterDc& dc) {
    std::vector<plat::Colour> out;
    out.reserve(static_cast<size_t>(dc.Width()) * static_cast<size_t>(dc.Height()));
    for (int32_t y = 0; y < dc.Height(); ++y) {
        for (int32_t x = 0; x < dc.Width(); ++x) {
            out.push_back(dc.GetPixel(x, y));
        }
    }
    return out;
}

// next(n) is in [0, n).
class Sequence {
public:
    explicit Sequence(uint32_t seed) : seed_(seed) {}
    int32_t operator()(uint32_t n) {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<int32_t>((seed_ >> 8) % n);
    }

private:
    uint32_t seed_;
};

}  // namespace test
