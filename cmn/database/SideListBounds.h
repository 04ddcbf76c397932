// The bounds of every entry of a layer's side list (its from-to connections) in 16-bit steps
// of the list's extent, so that a walk of the connections touching a rectangle tests these and
// not every connection. Like the side list's grid it is a cache: the index drops it whenever
// the list changes, and it is made again when any connection has moved since.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cmn/geometry/AppRect.h"

class DrawObj;

class SideListBounds {
public:
    void Build(const std::vector<DrawObj*>& list);
    void Drop();
    // Built from the list as it is now and no connection moved since.
    bool IsCurrent() const;
    // Sets the bit of every position whose bounds (as built) may touch the rectangle: both are
    // stepped alike, rounding down, which keeps every entry that touches it and few others. A
    // null entry is a candidate of every query. The bit set must have a bit for every list
    // position.
    void MarkTouching(const AppRect& rect, std::vector<uint64_t>& bits) const;

    // Bytes held, for reports of memory per object.
    size_t HeldBytes() const;

private:
    struct SteppedBox {
        uint16_t left;
        uint16_t bottom;
        uint16_t right;
        uint16_t top;
    };
    static constexpr int64_t kSteps = 65536;

    SteppedBox Stepped(const AppRect& rect) const;

    bool built_ = false;
    uint64_t epoch_ = 0;
    AppRect extent_;
    int64_t stepWidth_ = 1;
    int64_t stepHeight_ = 1;
    // By position.
    std::vector<SteppedBox> boxes_;
};
