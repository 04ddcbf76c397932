// The corner rules of the documentation objects' box handles: where each handle stands, and
// how the dragged corner of the box follows the cursor along the axis of larger movement,
// keeping the aspect factor.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppRect.h"

// The corner of the box that handle 1 to 4 stands at; any other handle stands at the lower left.
AppPoint HandleCorner(const AppRect& box, int32_t handle);
// Handles 1 to 4 are the corners upper left, upper right, lower right and lower left. The box
// comes back with the corners the handle moves set from the drag start and the point.
AppRect DragCorner(const AppRect& box, int32_t handle, const AppPoint& dragStart,
                   const AppPoint& point, int32_t startWidth, int32_t startHeight, double aspect);
