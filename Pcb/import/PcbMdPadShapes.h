// The shapes of the older database's pad stacks as pad style entries: polygons of circles,
// rectangles and oblongs placed off the pad origin, thermal shapes read from arcs, and the
// fold of a stack's per-layer entries into the class entries of its styles.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Pcb/objects/PolyShape.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/AppRect.h"

class PcbLayerMgr;

// 48 corners: the top point, 11 more at 7.5-degree steps, the right point, and the other
// three quadrants mirrored from the first; fractions cut off.
AppPoly CirclePolygon(const AppPoint& centre, int32_t radius);
// Without force and at 0 or 180 degrees only the box (a quarter turn swaps its halves);
// otherwise the rectangle's corners turned about the centre, mirrored when asked.
AppPoly RectPolygon(const AppPoint& centre, int32_t width, int32_t height, AppRect& box,
                    int32_t rotation, bool mirror, bool force);
// The same for an oblong.
AppPoly ShapePolygon(const AppPoint& centre, int32_t width, int32_t height, AppRect& box,
                     int32_t rotation, bool mirror, bool force);
// A polygon that a pad style takes (three corners or more, around the pad's origin) becomes
// the entry's shape (code 4); false, the entry unchanged, otherwise.
bool PolygonToShapeEntry(const AppPoly& polygon, int32_t& shape,
                         std::unique_ptr<PolyShape>& entry);

// The thermal shape an arc of a thermal pad stands for (start and end in tenths of a degree);
// -1 when it is none.
int32_t ThermalShapeOfArc(int32_t start, int32_t end);
// The spoke width of that thermal in file units, at least 1.
double ThermalSpokeOfArc(int32_t shape, int32_t start, double radius, double lineWidth);

// One layer entry of a stack, its sizes in database units.
struct StackLayerEntry {
    int32_t layer = 0;
    int32_t shape = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t extra = 0;
    std::unique_ptr<PolyShape> polygon;
};

// What the fold of a stack's layer entries decides.
struct StackFold {
    const StackLayerEntry* classSignal = nullptr;  // the class-0 entry, when set
    const StackLayerEntry* classPlane = nullptr;   // the last thermal of a plane layer
    int32_t planeDiameter = -1;                    // a round plane entry's diameter
    bool sidesDisagree = false;
    bool singleSided = false;  // holes 0, no plane connection
    bool empty = false;        // no top, bottom or inner entry at all
};
StackFold FoldStackEntries(const std::vector<StackLayerEntry>& entries,
                           const PcbLayerMgr& layers);
