// The 8 by 8 cell that repeats in a hatched brush, shared by every device that fills with one.
#pragma once

#include <cstdint>

#include "platform/graphics/Dc.h"

namespace plat {

// Whether the pixel at (x, y), taken modulo the cell, takes the brush colour.
inline bool HatchOn(Hatch hatch, int32_t x, int32_t y) {
    const uint32_t ux = static_cast<uint32_t>(x) & 7, uy = static_cast<uint32_t>(y) & 7;
    const bool h = uy == 0, v = ux == 0;
    const bool f = ((ux - uy) & 7) == 0, b = ((ux + uy) & 7) == 7;
    switch (hatch) {
        case Hatch::Horizontal:
            return h;
        case Hatch::Vertical:
            return v;
        case Hatch::ForwardDiagonal:
            return f;
        case Hatch::BackwardDiagonal:
            return b;
        case Hatch::Cross:
            return h || v;
        case Hatch::DiagonalCross:
            return f || b;
    }
    return false;
}

}  // namespace plat
