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
class ViolationDetector;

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
// True when every line runs octilinear with both ends on the active grid: what a push may lay.
// A damaged board (copper off the grid, a grid the copper does not follow) gives new segments
// that fail it, and the push refuses rather than lay them.
bool OnGridOctilinear(const std::vector<DrawObj*>& segments);
// The objects of stamped nets whose own stamp is at or after the mark.
void CollectChangedSince(int32_t mark, std::vector<DrawObj*>& objects);
// Stamps each object and its net with the current undo group number.
void Stamp(const std::vector<DrawObj*>& objects);
// Stamps the objects that the nets of the given objects gained since the mark (a gloss of
// pushed copper replaces it with new objects that belong to the push as much).
void StampAddedSince(const std::vector<DrawObj*>& objects, int32_t mark);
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

// --- Contours: rerouting a pushed chain around its pusher's clearance outline ---

// What ComputeContour asks of the new segments.
constexpr int32_t kContourShove = 0;        // pass on the side the old chain chose
constexpr int32_t kContourHugShorter = 1;   // hug the outline the shorter way
constexpr int32_t kContourCutBack = 2;      // cut back at a board outline
constexpr int32_t kContourHugForward = 3;   // hug in the outline's vertex order
constexpr int32_t kContourHugBackward = 4;  // hug against the vertex order

// What ComputeContour answers.
constexpr int32_t kContourMade = 0;
constexpr int32_t kContourNotAChain = 1;
constexpr int32_t kContourBlocked = 2;
constexpr int32_t kContourNoCrossing = 3;
constexpr int32_t kContourEndConnected = 4;
constexpr int32_t kContourBoardEndConnected = 5;
constexpr int32_t kContourUnionFailed = 6;
constexpr int32_t kContourStartSideFailed = 7;

// Where one end of the chain meets the outline.
constexpr int32_t kCrossingNone = 0;       // no crossing found
constexpr int32_t kCrossingInside = 1;     // the chain's end lies strictly inside
constexpr int32_t kCrossingOnOutline = 2;  // the chain enters the outline at the point

struct Crossing {
    int32_t state = kCrossingNone;
    AppPoint point{-1, -1};
    // The outline edge (from vertex index to index + 1) or vertex the point lies on.
    int32_t index = -1;
    bool atVertex = false;
};

// Reroutes the pushed objects' chain around the pusher's clearance outline, or cuts it back
// there. The new lines run in chain order, belong to the caller and are not in the design;
// the design is not changed. side is -1 when no outline path was made; blockers holds the
// chain when it cannot be rerouted. Answers one of the kContour* results.
int32_t ComputeContour(const std::vector<DrawObj*>& pusher, const std::vector<DrawObj*>& pushed,
                       int32_t mode, bool directPath, ViolationDetector* detector,
                       std::vector<DrawObj*>& oldSegments, std::vector<DrawObj*>& newSegments,
                       int32_t& side, std::vector<DrawObj*>& blockers, bool& farEndInside);

// The crossing of the chain's first (endIndex 0) or last (1) object with the outline.
void EndCrossing(const DrawObj* endObject, int32_t endIndex, int32_t code, const AppPoly& outline,
                 Crossing& crossing);
// False when an end lying inside the outline has something connected there.
bool EndsFree(const std::vector<DrawObj*>& chain, const std::vector<int32_t>& codes,
              const Crossing& first, const Crossing& last);
// Keeps the part of the chain outside the outline when exactly one end lies inside.
bool CutBackPath(const std::vector<DrawObj*>& chain, const std::vector<int32_t>& codes,
                 const Crossing& first, const Crossing& last, std::vector<DrawObj*>& oldSegments,
                 std::vector<DrawObj*>& newSegments);
// Joins the chain's end object to the crossing: a new line between its outer end and the
// crossing, in chain order, at the front (first object) or back (last object) of the new
// list, or the line kept as it is (taken out of the old list). endIndex as for EndCrossing.
void JoinEnd(DrawObj* endObject, int32_t endIndex, int32_t code, const Crossing& crossing,
             int32_t width, std::vector<DrawObj*>& oldSegments, std::vector<DrawObj*>& newSegments);
// The walk along the outline from the first crossing to the last; side is the walk's
// direction (kWalkForward or kWalkBackward).
constexpr int32_t kWalkForward = 1;   // in the outline's vertex order (mode 3 takes it again)
constexpr int32_t kWalkBackward = 0;  // against it (mode 4)
bool OutlinePath(const AppPoly& outline, const Crossing& first, const Crossing& last,
                 const Crossing& reference, int32_t mode, bool allowEmpty,
                 std::vector<AppPoint>& path, int32_t& side);
// The direction of a walk from one outline point to another that runs on the reference's
// side; each point with its edge index.
int32_t WalkDirection(const AppPoly& outline, const Crossing& from, const Crossing& to,
                      const Crossing& reference);
// The points of the walk (from, the vertices passed, to) and its length.
double WalkOutline(const AppPoly& outline, const Crossing& from, const Crossing& to,
                   int32_t direction, std::vector<AppPoint>& points);
// Drops zero-length segments and puts off-grid joints at the outline crossings back onto
// the grid; the crossing states are those of the chain's first and last ends.
void TidySegments(const AppPoly& outline, int32_t firstState, int32_t lastState, int32_t side,
                  std::vector<DrawObj*>& newSegments);
// The reference point of a shove whose chain starts inside the outline: where the trace
// leading into the chain, extended, leaves the outline.
bool CheckStartSide(const AppPoly& outline, const std::vector<DrawObj*>& chain,
                    Crossing& reference);
// The direction codes of consecutive objects; false when two do not meet end to end.
bool ChainCodes(const std::vector<DrawObj*>& objects, std::vector<int32_t>& codes);

}  // namespace PushUtils
