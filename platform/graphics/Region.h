// Regions: sets of pixels made of rectangles, combined by intersection, union, exclusive or
// and difference, and read back as the banded rectangles that make them up (top to bottom,
// left to right within a band). Coordinates are signed 32-bit, right and bottom edges outside.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/Dc.h"

struct pixman_region32;

namespace plat {

class Region {
public:
    // How two regions combine; Copy takes the first as it is.
    enum class Mode : int32_t { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

    Region();
    // The rectangle's pixels; an empty or inverted rectangle gives an empty region.
    explicit Region(const DevRect& rect);
    // The union of the rectangles, made at once (empty and inverted ones add nothing): far
    // quicker than one union per rectangle for many of them.
    static Region UnionOf(const std::vector<DevRect>& rects);
    Region(const Region& other);
    Region& operator=(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(Region&& other) noexcept;
    ~Region();

    // This region becomes a combined with b (b is not read for Copy). False, the region left
    // empty, when memory runs out.
    bool Combine(const Region& a, const Region& b, Mode mode);
    // The same with this region as the first operand.
    bool CombineWith(const Region& b, Mode mode) { return Combine(*this, b, mode); }

    bool IsEmpty() const;
    // The smallest rectangle around the region; empty for an empty region.
    DevRect Bounds() const;
    std::vector<DevRect> Rects() const;
    bool Contains(DevPoint point) const;
    void Translate(int32_t dx, int32_t dy);

    bool operator==(const Region& other) const;

private:
    std::unique_ptr<pixman_region32> region_;
};

}  // namespace plat
