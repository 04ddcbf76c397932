// A second look at laid copper, made apart from the rule checker: the gaps between new copper
// and every other net's copper, keepout and board outline measured on exact circles, capsules
// and polygons of its own (the rule checker works on octilinear outlines), the segments that
// leave the route mode's directions, and a search on a fine grid of whether a connection has a
// legal path at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/benches/BenchSupport.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"

class DrawObj;
class PcbDesign;

namespace coppergaps {

// A rule the laid copper must keep, judged beside its figure: "met", or "MISSED" and a
// failure of the run (a wrong result, not a slow one).
inline const char* Judge(bool held, const std::string& what) {
    return bench::Check(held, what) ? "met" : "MISSED";
}

// One piece of copper, keepout or outline on one signal layer (or on the Board layer, which
// meets every signal layer): a capsule (a segment with a radius; a point when both ends
// agree) or a polygon.
struct Piece {
    const DrawObj* object = nullptr;
    int32_t net = 0;
    int32_t layer = 0;
    bool keepout = false;
    bool outline = false;
    double ax = 0, ay = 0, bx = 0, by = 0;
    double radius = 0;
    // Counter-clockwise or not, closed implicitly; empty for a capsule.
    std::vector<double> ring;
    double left = 0, bottom = 0, right = 0, top = 0;
};

// The pieces of an object on the board's signal layers.
std::vector<Piece> PiecesOf(PcbDesign& design, const DrawObj& object);

// The gap between two pieces (negative when they overlap; -1 for any overlap of a polygon).
double Gap(const Piece& a, const Piece& b);

// Every other net's piece of the board, bucketed for lookups by box.
class Field {
public:
    explicit Field(PcbDesign& design);
    ~Field();
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // The pieces whose boxes come within reach of the box.
    void Near(double left, double bottom, double right, double top,
              std::vector<const Piece*>& out) const;
    size_t Size() const;

private:
    struct Grid;
    std::unique_ptr<Grid> grid_;
};

// The clearance a piece of the object must keep from the other piece, by the board's rules
// (1 unit from a keepout: copper may not touch it).
int32_t Required(PcbDesign& design, const Piece& mine, const Piece& other);

struct Finding {
    const DrawObj* object = nullptr;
    const DrawObj* other = nullptr;
    double gap = 0;
    int32_t required = 0;
    AppPoint near;
};

struct Gaps {
    int64_t objects = 0;
    int64_t pairs = 0;
    // One per pair of objects closer than their clearance allows.
    std::vector<Finding> violations;
    // The smallest gap over the required clearance (units); 0 without pairs.
    double worstSlack = 0;

    // "gap check: N violations among M objects (K pairs in reach), worst slack S mil", with
    // the first few violations on the lines after.
    std::string Describe(int32_t shown = 5) const;
};

// The new objects (lines, arcs, vias) against every other net's copper, keepout and outline
// of the board, the new objects among them.
Gaps CheckGaps(PcbDesign& design, const std::vector<DrawObj*>& objects);
// The same against a field taken before (objects kept off the board meet only the field).
Gaps CheckGaps(PcbDesign& design, const Field& field, const std::vector<DrawObj*>& objects);

// The lines among the objects that run off the mode's directions: none in route mode 0, the
// 0, 45 and 90 degree directions in mode 1, 0 and 90 in mode 2. A line that lies along a line
// its net had before (a pushed trace keeping part of its own course) is its net's, not a
// direction anything chose: the courses before are left to the caller to give.
struct Course {
    int32_t net = 0;
    AppPoint a;
    AppPoint b;
};
struct Angles {
    int64_t lines = 0;
    std::vector<const DrawObj*> off;
    std::string Describe(int32_t shown = 3) const;
};
Angles CheckAngles(const std::vector<DrawObj*>& objects, int32_t routeMode,
                   const std::vector<Course>& before = {});
// The courses of the lines of every net of the board.
std::vector<Course> LineCourses(PcbDesign& design);

// Whether a trace of the width on the layer can join the two points inside the window, asked
// of a grid of the step over the window: kRoutes when a path of octilinear grid steps (of
// steps along the axes only when orthogonal, as the 90 degree route mode lays them) keeps
// every clearance with room to spare, kNoPath when not even a search that lets each point of
// the grid stand for the square around it finds one (so no path of any shape exists in the
// window), kUndecided between the two.
// With kRoutes, outsideGridOutlines tells whether such a path also stays outside every
// obstacle's outline grown by the clearance and half the width and snapped outward to the
// active grid, the outlines the router decomposes the free space around: where it does not, the
// router's rules close the way that the exact clearances leave open.
enum class Reach { kRoutes, kNoPath, kUndecided };
struct Search {
    Reach reach = Reach::kUndecided;
    bool outsideGridOutlines = true;
    int64_t nodes = 0;
    double step = 0;
};
Search SearchPath(PcbDesign& design, const Field& field, int32_t net, const AppPoint& from,
                  const AppPoint& to, int32_t width, int32_t layer, const AppRect& window,
                  bool orthogonal = false);
const char* ReachName(Reach reach);

}  // namespace coppergaps
