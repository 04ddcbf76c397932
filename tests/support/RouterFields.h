// Seeded obstacle fields for the router's tests and fuzzing: pads, vias and short traces of a
// few nets scattered over a square of a board that routes on one 25 mil grid from the origin.
#pragma once

#include <cstdint>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "bench/benches/ObstacleBoard.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/view/GridMngr.h"

namespace routerfields {

constexpr int32_t kGridStep = 63500;  // 25 mil
constexpr int32_t kNets = 4;
// The routed trace's net: none of the field's.
constexpr int32_t kRoutedNet = kNets + 1;

// Makes the design's active grid the single 25 mil step.
inline bool UseRoutingGrid(Design& design) {
    GridMngr* grid = design.gridMngr;
    if (grid == nullptr || (!grid->IsInitialised() && !grid->Init(true))) {
        return false;
    }
    int32_t index = -1;
    bool existed = false;
    if (!grid->FindOrAddGrid(GridMngr::Grid{kGridStep}, &index, &existed)) {
        return false;
    }
    grid->SetActiveGrid(index);
    return true;
}

// The objects of the design's multi layer and of the layer whose bounds touch the rectangle.
inline std::vector<DrawObj*> ObjectsAround(PcbDesign& design, int16_t layer, const AppRect& rect) {
    std::vector<DrawObj*> objects;
    for (const int32_t number : {0, static_cast<int32_t>(layer)}) {
        Layer* filed = design.GetPcbLayerMgr()->GetLayer(number);
        if (filed == nullptr || filed->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(filed->GetLocator());
        for (DrawObj* object = it.StartTouching(rect); object != nullptr; object = it.Next()) {
            objects.push_back(object);
        }
    }
    return objects;
}

// Files a seeded field of the count's obstacles over the square (the design's layers own
// them) and answers the objects of the square.
inline std::vector<DrawObj*> MakeField(PcbDesign& design, uint32_t seed, int32_t count,
                                       const AppRect& square, int16_t layer) {
    obstacleboard::Options options;
    options.count = count;
    options.left = square.left;
    options.bottom = square.bottom;
    options.side = square.right - square.left;
    options.nets = kNets;
    options.seed = seed;
    options.layer = layer;
    obstacleboard::AddObstacles(design, options);
    return ObjectsAround(design, layer, square);
}

}  // namespace routerfields
