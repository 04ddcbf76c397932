// The pixels of wide polylines, worked out once for each shape and pen width and kept: a stroke
// font draws the same few strokes of each glyph over and over. The points are whole pixels, so
// a polyline moved by whole pixels covers the same pixels moved; the pixels are kept relative to
// its first point.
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
    // Polylines reaching at most this many pixels across are kept.
    static constexpr int32_t kLargestSide = 200;
    // Past this many shapes the kept ones are dropped and kept anew.
    static constexpr size_t kMostEntries = 4096;

    // The runs of the shape and width, made empty on first use (made is then true).
    std::vector<KeptRun>& Entry(int32_t width, const DevPoint* points, int32_t count, bool& made);

private:
    struct Key {
        int32_t width = 0;
        std::vector<DevPoint> offsets;  // from the first point
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    Key probe_;
    std::unordered_map<Key, std::vector<KeptRun>, KeyHash> entries_;
};

}  // namespace plat
