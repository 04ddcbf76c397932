// Small helpers over the router's cells that the decomposition and its upkeep share: the
// cells of an index around a rectangle, the degenerate shapes, and links that pin them.
#pragma once

#include <vector>

#include "Pcb/router/Point2PointRouter.h"
#include "Pcb/router/TrapezoidGraph.h"
#include "cmn/database/LocIter.h"

namespace routercells {

// The cells whose bounds touch the rectangle, in the index's order; collected first, so that
// the caller may change the index while it walks them.
inline std::vector<Point2PointRouter::Trapezoid*> Touching(Locator* cells, const AppRect& rect) {
    std::vector<Point2PointRouter::Trapezoid*> found;
    if (cells == nullptr) {
        return found;
    }
    LocIter it(cells);
    for (DrawObj* object = it.StartTouching(rect); object != nullptr; object = it.Next()) {
        found.push_back(static_cast<Point2PointRouter::Trapezoid*>(object));
    }
    return found;
}

inline bool IsFlat(const Point2PointRouter::Trapezoid& t) {
    return t.height == 0;
}

inline bool IsNeedle(const Point2PointRouter::Trapezoid& t) {
    return t.bottomWidth == 0 && t.topLeftOffset == t.topRightOffset;
}

// Links the two; a flat cell or a needle pins both, so that neither is merged later.
inline void LinkPinned(Point2PointRouter::TrapezoidGraph& graph, Point2PointRouter::Trapezoid* a, Point2PointRouter::Trapezoid* b) {
    graph.Link(a, b);
    if (IsFlat(*a) || IsNeedle(*a) || IsFlat(*b) || IsNeedle(*b)) {
        a->SetPinned(true);
        b->SetPinned(true);
    }
}

}  // namespace routercells
