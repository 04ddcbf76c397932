// The route bench's peer: CGAL's vertical decomposition of the same window and grown
// obstacle outlines the router decomposes, with its free-space cell count and its time.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"

namespace routetwin {

struct Decomposition {
    int64_t cells = 0;
    double ms = 0;
};

// The outlines are closed rings; the cells counted are those of the free space inside the
// window and outside every outline.
Decomposition Decompose(const AppRect& window, const std::vector<std::vector<AppPoint>>& outlines);

}  // namespace routetwin
