// The geometry helpers of pushing and of the route tool: obstacles as grid-aligned octilinear
// outlines grown by the clearance and their union, a set of pushed objects ordered into one
// chain, the template line and width of rerouted segments, the workspace test, and the change
// stamps through which an edit finds what it touched. Free functions without state; they
// never change the design.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class AppPoly;
class AbstractPolygon;
class DrawObj;
class Line;
class Net;
class PadVia;
class Shape;

namespace PushUtils {

// Chain codes: a pad or via, a line running along the chain (start first), or against it.
constexpr int32_t kChainPadVia = 0;
constexpr int32_t kChainForward = 1;
constexpr int32_t kChainBackward = 2;

// The pad or via of the net under the point (on the current layer), or null. With the limit
// flag, only one made before the limit stamp; with the hole flag, only one with a hole.
PadVia* FindPadAtPoint(Net* net, const AppPoint& point, bool needHole, bool limitFlag,
                       int32_t limit);
// True when every object's bounds lie strictly inside the design's workspace.
bool InsideWorkspace(const std::vector<DrawObj*>& objects);
// The objects of stamped nets whose own stamp is at or after the mark.
void CollectChangedSince(int32_t mark, std::vector<DrawObj*>& objects);
// Stamps each object and its net with the current undo group number.
void Stamp(const std::vector<DrawObj*>& objects);
// An object's last-change stamp; 0 when it was never stamped.
int32_t StampOf(const DrawObj& object);

// The shape as a grid polygon enclosing it (an octagon, a polygon or a box); the output must
// be empty on entry. False for a shape of another kind.
bool SnapToGridPolygon(const Shape& shape, std::unique_ptr<Shape>& polygon);
// The obstacle's shape on the line's layer grown by their clearance plus half the width, and
// its grid polygon; only for obstacles on the line's layer, the Multi layer or the Board
// layer. The grown shape belongs to the violation utilities' shape cache.
bool InflateAgainst(const DrawObj& obstacle, const Line& line, int32_t width, const Shape*& grown,
                    std::unique_ptr<Shape>& polygon);
// The union of the shapes into the polygon; with clean-up, corners cut off the grid are put
// back onto it and redundant vertices go.
bool UniteOutlines(const std::vector<const Shape*>& shapes, AppPoly& polygon, bool cleanUp);
void RemoveRedundantVertices(AppPoly& polygon);

// The objects joined to the line at one end (1 its end, 2 its start; swapped when backward):
// pads and vias there first (code 0), then lines and arcs with their direction codes.
bool ConnectedAtEnd(Line* line, int32_t endCode, bool backward, std::vector<DrawObj*>& objects,
                    std::vector<int32_t>& codes);
// Orders the objects into one chain along the trace, in the order of the input's first and
// last objects; the outputs must be empty on entry. True when every object is in the chain.
bool ExtractChain(const std::vector<DrawObj*>& objects, std::vector<DrawObj*>& chain,
                  std::vector<int32_t>& codes);
// Whether the chain's first, inner or last objects are anything but free lines.
void ChainFlags(const std::vector<DrawObj*>& chain, bool& firstBlocked, bool& middleBlocked,
                bool& lastBlocked);
// A copy of the chain's first line, or a new line of width 1 on the layer in the net; the
// caller owns it.
Line* TemplateLine(int32_t net, int16_t layer, const std::vector<DrawObj*>& chain);
// The widest line of the chain; the default trace width without lines.
int32_t ChainWidth(const std::vector<DrawObj*>& chain);
int32_t IndexOf(const std::vector<DrawObj*>& list, const DrawObj* object);

}  // namespace PushUtils
