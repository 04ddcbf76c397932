// A point of a sheet as a hash key, for the passes that look up what meets each point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "cmn/geometry/AppPoint.h"

struct SheetPointKey {
    int32_t sheet;
    int32_t x;
    int32_t y;
    bool operator==(const SheetPointKey&) const = default;

    static SheetPointKey Of(int32_t sheet, const AppPoint& p) { return {sheet, p.x, p.y}; }
};

struct SheetPointKeyHash {
    size_t operator()(const SheetPointKey& k) const {
        const uint64_t xy =
            (uint64_t{static_cast<uint32_t>(k.x)} << 32) | static_cast<uint32_t>(k.y);
        return std::hash<uint64_t>()(xy * 0x9E3779B97F4A7C15ull ^ uint64_t(k.sheet));
    }
};
