// The objects of a layer and the ends of its outline segments, as the outputs that describe a
// board's outline walk them.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class DrawObj;
class PcbLayer;

// The objects of the kinds (a list ending with 0) in the layer's index, in its order; none for
// a missing layer.
std::vector<DrawObj*> LayerObjects(const PcbLayer* layer, const int32_t* kinds);
// The two ends of a line, or of an arc in its own sweep order (exchanged when the arc is
// reversed); false for any other object.
bool SegmentEnds(const DrawObj& object, AppPoint& first, AppPoint& second);
