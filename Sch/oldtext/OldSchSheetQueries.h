// What lies at a point of the older text sheet being completed, asked of the sheet's index.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class DrawObj;
class Locator;
class Wire;
struct OldSchReader;

namespace oldsch {

// The index of the sheet being read; null without a current sheet.
Locator* CurrentSheetIndex(OldSchReader& reader);
// The objects of the kind whose bounds hold the point, in the index's order.
std::vector<DrawObj*> ObjectsAt(Locator* index, const AppPoint& at, int32_t kind);
// The wires the point lies on, ends included.
std::vector<Wire*> WiresThrough(Locator* index, const AppPoint& at);

}  // namespace oldsch
