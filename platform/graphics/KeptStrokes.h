// The pixels of wide open outlines (polylines, arcs), worked out once for each shape and pen
// width and kept: a stroke font draws the same few strokes of each glyph over and over, and a
// footprint's arcs come again with every part. An outline whose points on Cairo's 1/256 grid
// are those of another moved by whole pixels covers the same pixels moved, so a shape is its
// points on that grid relative to a whole-pixel origin, and its pixels are kept relative to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Dc.h"
#include "platform/graphics/KeptEllipses.h"

namespace plat {

class KeptStrokes {
public:
    // Outlines reaching at most this many pixels across are kept.
    static constexpr int32_t kLargestSide = 200;
    // Past this many shapes the kept ones are dropped and kept anew.
    static constexpr size_t kMostEntries = 4096;

    // The runs of the shape (its points in 1/256 pixel from the origin) and width, made empty
    // on first use (made is then true).
    std::vector<KeptRun>& Entry(int32_t width, const std::vector<DevPoint>& offsets, bool& made);

private:
    struct Key {
        int32_t width = 0;
        std::vector<DevPoint> offsets;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    Key probe_;
    std::unordered_map<Key, std::vector<KeptRun>, KeyHash> entries_;
};

}  // namespace plat
