// Snapping and stepping on the current design's active grid.
#include "cmn/ActiveGridHooks.h"

#include "cmn/ContextMgr.h"
#include "cmn/Design.h"
#include "cmn/GridMngr.h"

namespace {

// Snap and Step ask here for the current design's grid manager and get null unless the active grid
// exists too, so one test covers a missing design, manager or grid.
GridMngr* ActiveGrid() {
    GridMngr* grid = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
    return grid != nullptr && grid->GetGrid(GridMngr::kActiveGrid) != nullptr ? grid : nullptr;
}

}  // namespace

AppPoint ActiveGridHooks::Snap(const AppPoint& p) {
    AppPoint snapped = p;
    if (GridMngr* grid = ActiveGrid()) {
        grid->SnapPoint(snapped, GridMngr::kActiveGrid);
    }
    return snapped;
}

AppPoint ActiveGridHooks::Step(const AppPoint& p, int32_t xDirection, int32_t yDirection) {
    AppPoint stepped = p;
    if (GridMngr* grid = ActiveGrid()) {
        // The copy is changed in place; the caller's point stays untouched.
        grid->SnapPointInWorkspace(stepped, xDirection, yDirection, GridMngr::kActiveGrid);
    }
    return stepped;
}
