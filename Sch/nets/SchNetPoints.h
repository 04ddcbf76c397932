// Where a schematic net member connects, and the small searches the net passes share: the
// points of a pin end, junction, bus entry, wire, port pin or port, and walks of a sheet's
// index at a point or over a box.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"

class DrawObj;
class Locator;
class SchNet;
class SchPort;

// At most two connection points: a wire's two ends, a double port's two pins.
struct ConnectionPoints {
    AppPoint at[2];
    int32_t count = 0;
};

// The object's connection points; false (no point) for a kind that has none of its own.
bool GetConnectionPoints(const DrawObj& obj, ConnectionPoints& out);
// The point of a port's first pin (the port's own point) and of its second pin, when it has one.
AppPoint PortFirstPoint(const SchPort& port);
bool PortSecondPoint(const SchPort& port, AppPoint& out);

// The empty box at the point: what searches at a point ask the index for.
inline AppRect PointBox(const AppPoint& p) { return AppRect(AppRect::kCorners, p.x, p.y, p.x, p.y); }

// The objects of the kinds whose boxes touch the rectangle, collected before anything changes:
// the index refuses changes while it is walked. Empty without an index.
std::vector<DrawObj*> ObjectsTouching(Locator* index, const AppRect& rect, const int32_t* kinds);
