// The views the redraw benches draw a generated board in: fitted to what its layers hold, and a
// window of 1% of that area in the port's aspect, about the middle.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "gen/GenRect.h"

namespace bench {

// The extents of what the layers' indexes hold.
inline GenRect LayerExtents(PcbDesign& design) {
    GenRect extents;
    bool first = true;
    for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
        Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        if (index == nullptr || index->GetObjectCount() == 0) {
            continue;
        }
        index->RecomputeExtent();
        const AppRect& e = index->GetExtent();
        extents = first
                      ? GenRect(e.left, e.bottom, e.right, e.top)
                      : GenRect(std::min(extents.left, e.left), std::min(extents.bottom, e.bottom),
                                std::max(extents.right, e.right), std::max(extents.top, e.top));
        first = false;
    }
    return extents;
}

// 1% of the extents' area in the aspect of a port |width| by |height|, about the middle.
inline GenRect CentreWindow(const GenRect& extents, int32_t width, int32_t height) {
    const double area =
        0.01 * (double(extents.right) - extents.left) * (double(extents.top) - extents.bottom);
    const auto h = static_cast<int32_t>(std::sqrt(area * height / width));
    const auto w = static_cast<int32_t>(double(h) * width / height);
    const int32_t cx = extents.left / 2 + extents.right / 2;
    const int32_t cy = extents.bottom / 2 + extents.top / 2;
    return GenRect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
}

}  // namespace bench
