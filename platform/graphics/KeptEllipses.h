// The pixels of small ellipses, worked out once for each size and kept: a board seen whole
// draws tens of thousands of pads and vias a few pixels across, in a handful of sizes. A
// shape moved by whole pixels covers the same pixels moved, so the pixels are kept relative to
// the shape's box.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace plat {

// Pixels [x0, x1) of row y, relative to the shape's box.
struct KeptRun {
    int16_t y = 0;
    int16_t x0 = 0;
    int16_t x1 = 0;
};

struct KeptEllipse {
    std::vector<KeptRun> interior;
    std::vector<KeptRun> outline;
};

class KeptEllipses {
public:
    // Sides of at most this many pixels are kept.
    static constexpr int32_t kLargestSide = 64;

    // The entry of the size and the drawing that covers it, made empty on first use.
    KeptEllipse& Entry(int32_t width, int32_t height, bool outline, bool fill, bool winding,
                       bool& made);

private:
    std::unordered_map<uint32_t, KeptEllipse> entries_;
};

}  // namespace plat
