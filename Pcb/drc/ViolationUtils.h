// The clearance that a pair of board objects must keep for interactive routing, and the cache
// of inflated object shapes the violation tests use: one per (object, layer, inflation, shape
// mode), built once and kept until the cache is cleared.
#pragma once

#include <cstdint>

class DrawObj;
class Shape;

namespace ViolationUtils {

// The clearance the pair must keep: 0 when both lie on the board layer, 1 between a netted
// object and a keepout on a shared layer (0 on different ones), else the rules' clearance on
// the pair's single layer, the hint (when not 0) or the largest over the signal layers.
int32_t Clearance(const DrawObj& a, const DrawObj& b, int32_t layerHint);

// The object's shape on the layer grown by the inflation, from the cache or built and cached;
// null when the object has no copper there. The cache owns the shape.
const Shape* GrownShape(const DrawObj& object, int32_t layer, int32_t inflation);

// 1 while the route tool is current and the board routes by box centres, else 0.
int32_t RoutingShapeMode();

// Deletes every cached shape: callers that moved or changed objects clear the cache before
// they test those objects again.
void ClearViolationShapes();

// Deletes the object's cached shapes: an object moved or replaced by a copy that keeps its
// serial number would otherwise be judged by its old shape.
void ForgetViolationShapes(const DrawObj& object);

// How many shapes the cache holds.
int32_t CachedShapeCount();

}  // namespace ViolationUtils
