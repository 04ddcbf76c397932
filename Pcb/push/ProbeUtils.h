// Small helpers on design objects shared by pushing, glossing and the route tool: the end
// points of any object, which ends of two objects touch, orienting and reversing lines, and
// whether a group of objects keeps to one net and one layer.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/AppPoint.h"

class DrawObj;
class Line;

namespace ProbeUtils {

// What ClassifyObjects makes of a group.
constexpr int32_t kNoClass = 0;
constexpr int32_t kOctilinearTraces = 1;
constexpr int32_t kCopper = 2;
constexpr int32_t kLineKeepouts = 3;
constexpr int32_t kBoardOutline = 4;
constexpr int32_t kPolygonKeepouts = 5;
constexpr int32_t kTexts = 7;

bool IsLine(const DrawObj* object);
bool IsPadOrVia(const DrawObj* object);

// A line's start and end; a pad's or via's location twice; an arc's ends in its path
// direction; the centre of the bounds of anything else.
AppPoint StartPoint(const DrawObj* object);
AppPoint EndPoint(const DrawObj* object);

// The 45-degree line shape through the line's two end points.
Abstract45Line FromLine(const Line& line);

// With checkNet, every object has the first one's net; every object off layer 0 has the
// layer of the first such object. True for an empty list.
bool SameNetAndLayer(const std::vector<DrawObj*>& objects, bool checkNet);
// 0 (mixed or unknown), 1 octilinear traces, 2 general copper, 3 line keepouts, 4 board
// outline, 5 polygon keepouts, 7 texts.
int32_t ClassifyObjects(const std::vector<DrawObj*>& objects, bool checkNet);
// Which end touches: byFirst names a's end (1 second, -1 first), otherwise b's; 0 for none.
int32_t TouchingEnd(const DrawObj* a, const DrawObj* b, bool byFirst);
// Swaps a line's end points; other objects stay as they are.
void ReverseLine(DrawObj* object);
// Turns a line of the pair so that a's end leads into b; false when the two do not meet end
// to end (nothing is reversed then). Arcs are never reversed.
bool OrientPair(DrawObj* a, DrawObj* b);

}  // namespace ProbeUtils
