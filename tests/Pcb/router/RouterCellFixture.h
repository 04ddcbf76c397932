// Router cells made from their shape values, for the tests of the cells, their cuts and merges.
#pragma once

#include <cstdint>
#include <memory>

#include "Pcb/router/Point2PointRouter.h"

namespace routercelltest {

using Trapezoid = Point2PointRouter::Trapezoid;

// Origin (x0, y0), bottom width a, top-left offset b, height c, top-right offset d.
inline std::unique_ptr<Trapezoid> MakeCell(int32_t x0, int32_t y0, int32_t a, int32_t b, int32_t c,
                                           int32_t d) {
    auto t = std::make_unique<Trapezoid>();
    t->SetTrapezoidShape(AppPoint(x0, y0), a, b, c, d);
    return t;
}

}  // namespace routercelltest
