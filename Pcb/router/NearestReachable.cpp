// The point of the free space nearest to a cursor point, the clips of a segment against a
// trapezoid that it needs, and the drawings of the decomposition for the view.
#define ZASSERT_SOURCE "Pcb/Point2PointRouter"
#include "gen/Assert.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Pcb/router/Point2PointRouter.h"
#include "Pcb/router/RouterTrapezoid.h"
#include "Pcb/router/StepLength.h"
#include "cmn/database/LocIter.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/Ortho45PolyUtils.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/IniFile.h"
#include "cmn/util/MorvelLibGeom.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/AColor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"

namespace {

using Trapezoid = Point2PointRouter::Trapezoid;

// The half side of the square searched round a point without a direction: two inches.
const int32_t kSearchHalfSide = MilsToUnits(4000) >> 1;

// The sum is formed in double, which holds the sum of two int32 values exactly, so nothing wraps
// before RoundToCoord turns it back into a coordinate.
int32_t SaturatedSum(int32_t a, int32_t b) {
    return RoundToCoord(double(a) + double(b));
}

int32_t OctilinearDistance(const AppPoint& a, const AppPoint& b) {
    return RoundToCoord(StepLength(a, b));
}

// Widened to 64 bits before subtracting, so neither a difference nor the sum of the two can
// overflow.
int64_t RectilinearDistance(const AppPoint& a, const AppPoint& b) {
    return std::llabs(int64_t{a.x} - b.x) + std::llabs(int64_t{a.y} - b.y);
}

// The limits count as inside. For a point already known to be on the line through a and b, this
// box test decides whether it lies on the segment between them.
bool WithinExtent(const AppPoint& p, const AppPoint& a, const AppPoint& b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Lists the cells before the caller works on them, in the index's order. The pointers stay owned
// by the decomposition, and the cast relies on its index holding nothing but trapezoids.
std::vector<Trapezoid*> TrapezoidsTouching(Locator* decomposition, const AppRect& area) {
    std::vector<Trapezoid*> found;
    LocIter it(decomposition);
    for (DrawObj* object = it.StartTouching(area); object != nullptr; object = it.Next()) {
        found.push_back(static_cast<Trapezoid*>(object));
    }
    return found;
}

}  // namespace

// With a direction, the answer is the place nearest to the point where the segment from it along
// the direction meets a cell outline; without one, it is the point itself when a cell contains it,
// else the nearest outline point of the cells around it. On false, result is left as it was.
bool Point2PointRouter::NearestReachable(const AppPoint& point, AppPoint* result, const Line* line,
                                         const AppPoint& direction, GridMngr* gridMngr) {
    // A direction longer than the workspace is wide is no cursor movement.
    const int64_t reach = int64_t{2} * kWorkspaceLimit;
    // Tested in board coordinates: a quarter turn only swaps and negates x and y, so the limits
    // hold for router coordinates too. They also keep the segment's end small enough for a
    // coordinate, at most 152400000 + 304800000 = 457200000 along an axis.
    if (!InsideWorkspace(point) || std::llabs(direction.x) > reach ||
        std::llabs(direction.y) > reach) {
        return false;
    }
    const AppPoint p = ToRouterPoint(point);
    if (needsRebuild || grown) {
        // The decomposition is brought up to date for the routed line; without one there is
        // nothing current to answer from.
        if (line == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        AppPoint scratchA;
        AppPoint scratchB;
        // A path from the point to itself, asked for only to get the decomposition updated: its
        // result and both scratch points are dropped, and the null test that follows catches the
        // case where there is none.
        FindPath(point, point, false, line, line->GetWidth(), line->GetLayer(), &scratchA,
                 &scratchB, gridMngr, 0, 0, 0, 0);
    }
    if (decomposition == nullptr) {
        return false;
    }
    // The turn is about the origin and shifts nothing, so it serves a direction as well as a
    // point.
    const AppPoint d = ToRouterPoint(direction);
    const bool directed = d.x != 0 || d.y != 0;
    const AppPoint end(SaturatedSum(p.x, d.x), SaturatedSum(p.y, d.y));
    const AppRect area =
        directed ? AppRect(AppRect::kCorners, p.x, p.y, end.x, end.y)
                 : AppRect(AppRect::kCorners, SaturatedSum(p.x, -kSearchHalfSide),
                           SaturatedSum(p.y, -kSearchHalfSide), SaturatedSum(p.x, kSearchHalfSide),
                           SaturatedSum(p.y, kSearchHalfSide));
    const std::vector<Trapezoid*> listed = TrapezoidsTouching(decomposition, area);
    if (listed.empty()) {
        return false;
    }
    AppPoint best;
    if (directed) {
        bool any = false;
        int64_t bestDistance = 0;
        for (const Trapezoid* t : listed) {
            AppPoint clips[2];
            const int32_t count = ClipToTrapezoid(t, p, end, &clips[0], &clips[1]);
            // Guards the loop below, which reads clips by this count and has room for two.
            if (count < 0 || count > 2) {
                ZASSERT_FAILED();
                continue;
            }
            for (int32_t i = 0; i < count; ++i) {
                const int64_t distance = RectilinearDistance(clips[i], p);
                // The clips come in the order of the cells and their sides, not along the segment,
                // so each is measured from p. On a tie the first one found stays.
                if (!any || distance < bestDistance) {
                    any = true;
                    bestDistance = distance;
                    best = clips[i];
                }
            }
        }
        // Cells touch the segment's box but no clip was found on the segment itself. The search
        // starts again without a direction, which cannot come back here, so it goes only one level
        // deep. It hands on the board point, since the call turns it again.
        if (!any) {
            return NearestReachable(point, result, line, AppPoint(0, 0), gridMngr);
        }
    } else {
        bool inside = false;
        // A cell holding the point settles the answer, so no outline is measured in that case.
        for (const Trapezoid* t : listed) {
            if (t->ContainsPoint(p)) {
                inside = true;
                break;
            }
        }
        if (inside) {
            best = p;
        } else {
            bool any = false;
            int32_t bestDistance = 0;
            std::vector<BoundaryPoint> nearest;
            for (const Trapezoid* t : listed) {
                AppPoly outline;
                outline.Append(t->Origin());
                outline.Append(t->LowerRight());
                outline.Append(t->UpperRight());
                outline.Append(t->UpperLeft());
                // The list is shared by all cells, so it is emptied first; otherwise nearest[0]
                // could still be a point of the previous cell.
                nearest.clear();
                NearestBoundaryPoints(outline, p, nullptr, nearest);
                if (nearest.empty()) {
                    ZASSERT_FAILED();
                    continue;
                }
                const int32_t distance = OctilinearDistance(nearest[0].point, p);
                if (!any || distance < bestDistance) {
                    any = true;
                    bestDistance = distance;
                    best = nearest[0].point;
                }
            }
            // The list of cells was not empty, so this is reached only when no outline gave a
            // boundary point.
            if (!any) {
                ZASSERT_FAILED();
                return false;
            }
        }
    }
    *result = FromRouterPoint(best);
    return true;
}

// Returns how many distinct points the segment shares with the outline as ClipToEdge finds them, 0
// to 2, and writes a and b only as far as that count. A segment wholly inside the cell touches no
// side and gives 0.
int32_t Point2PointRouter::ClipToTrapezoid(const Trapezoid* t, const AppPoint& p1,
                                           const AppPoint& p2, AppPoint* a, AppPoint* b) const {
    if (t == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    // A cell of no height has its upper and lower side on one line, so its lower side alone stands
    // for the outline.
    if (t->height == 0) {
        return ClipToEdge(p1, p2, t->Origin(), t->LowerRight(), a, b);
    }
    const AppPoint corners[4] = {t->Origin(), t->LowerRight(), t->UpperRight(), t->UpperLeft()};
    AppPoint kept[2];
    int32_t count = 0;
    for (int32_t side = 0; side < 4; ++side) {
        AppPoint hits[2];
        // The remainder closes the outline: side 3 runs from corner 3 back to corner 0. A side
        // whose two corners coincide gives no hit, because ClipToEdge refuses an edge of no
        // length.
        const int32_t n =
            ClipToEdge(p1, p2, corners[side], corners[(side + 1) % 4], &hits[0], &hits[1]);
        for (int32_t i = 0; i < n; ++i) {
            bool seen = false;
            for (int32_t k = 0; k < count; ++k) {
                // Neighbouring sides share a corner, so a segment through the lower right corner
                // is hit by sides 0 and 1 and must count once.
                seen = seen || kept[k] == hits[i];
            }
            if (seen) {
                continue;
            }
            // A straight segment has at most two separate clips on a convex outline. A third is
            // reported and the whole clip dropped, before a or b has been written.
            if (count == 2) {
                ZASSERT_FAILED();
                return 0;
            }
            kept[count++] = hits[i];
        }
    }
    if (count > 0) {
        *a = kept[0];
    }
    if (count > 1) {
        *b = kept[1];
    }
    return count;
}

// Returns the number of points written, filling a before b. A segment or an edge of no length
// gives none.
int32_t Point2PointRouter::ClipToEdge(const AppPoint& p1, const AppPoint& p2, const AppPoint& e1,
                                      const AppPoint& e2, AppPoint* a, AppPoint* b) {
    if (p1 == p2 || e1 == e2) {
        return 0;
    }
    switch (SegmentsIntersectExact(p1, p2, e1, e2)) {
        case 1:
        case 2:
            LineIntersection(p1, p2, e1, e2, *a);
            return 1;
        // Here the edge's own ends are taken where they lie within the segment, not the ends of
        // the common stretch. For the segment (0,0)-(10,0), the edge (4,0)-(8,0) gives both ends,
        // (4,0)-(20,0) only (4,0), and (-5,0)-(20,0) none.
        case 3: {
            int32_t taken = 0;
            if (WithinExtent(e1, p1, p2)) {
                *a = e1;
                ++taken;
            }
            // The second end goes into a when the first was not taken, so a count of 1 always
            // means that a is set.
            if (WithinExtent(e2, p1, p2)) {
                *(taken == 1 ? b : a) = e2;
                ++taken;
            }
            return taken;
        }
        default:
            return 0;
    }
}

// Draws the outlines of the cells that touch the visible part of the board. Once BeginDraw has
// succeeded, every way out must pass EndDraw.
void Point2PointRouter::DrawDebug(uint32_t mode, int32_t width, const AColor& colour) {
    if (decomposition == nullptr) {
        return;
    }
    APort* port = CurrentPort;
    if (port == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The port lends its window's context only while it draws; a window without a surface
    // (the headless backend's) lends none, and the picture is left out.
    if (!port->BeginDraw()) {
        return;
    }
    if (port->GetDc() == nullptr) {
        ZASSERT_FAILED();
        port->EndDraw();
        return;
    }
    port->SelectPen(APort::kPenSolid, 0, colour.value);
    plat::Dc* dc = port->GetDc();
    plat::RasterOp rop = mode != 0 ? dc->GetRop() : plat::RasterOp::Merge;
    // Outside Windows NT every mode is drawn as mode 0, with the merging raster operation in place
    // of the context's own.
    if (mode != 0 && !IsWindowsNT()) {
        mode = 0;
        rop = plat::RasterOp::Merge;
    }
    // LengthToDeviceX converts its argument in place, so it works on a copy.
    int32_t penWidth = width;
    port->LengthToDeviceX(penWidth);
    plat::Brush brush{plat::BrushStyle::Solid, plat::Hatch::Horizontal, colour.value};
    if (IsWindowsNT()) {
        brush.style = plat::BrushStyle::Hatched;
        brush.hatch = mode == 1 ? plat::Hatch::BackwardDiagonal : plat::Hatch::DiagonalCross;
    }
    // The pen takes the brush's colour at the width; the device has no patterned pens.
    const plat::Pen pen{plat::PenStyle::Solid, penWidth, colour.value};
    const plat::Pen oldPen = dc->SetPen(pen);
    const plat::Brush oldBrush = dc->SetBrush(brush);
    const plat::BackgroundMode oldMode = dc->SetBackgroundMode(plat::BackgroundMode::Transparent);
    // The four old settings are kept so that they can be put back before EndDraw, while the
    // context is still lent.
    const plat::RasterOp oldRop = dc->SetRop(rop);
    GenRect visible;
    port->GetVisibleWorldRect(visible);
    LocIter it(decomposition);
    std::vector<const Trapezoid*> shown;
    for (DrawObj* object = it.StartAll(); object != nullptr; object = it.Next()) {
        const auto* t = static_cast<const Trapezoid*>(object);
        // The box is a copy, turned in place to board coordinates to compare with the visible
        // rectangle; the cell keeps its router coordinates, which is why DrawOutline is told about
        // the turn.
        AppRect box = t->GetBounds();
        FromRouterRect(box);
        if (RectsTouch(box, visible)) {
            shown.push_back(t);
        }
    }
    it.Reset();
    for (const Trapezoid* t : shown) {
        t->DrawOutline(rotated);
    }
    dc->SetRop(oldRop);
    dc->SetBackgroundMode(oldMode);
    dc->SetBrush(oldBrush);
    dc->SetPen(oldPen);
    port->EndDraw();
}

// Joins the boxes of all cells into one board rectangle and has the view repaint that. Without a
// current port or view it does nothing and reports nothing.
void Point2PointRouter::InvalidateTrapezoids(TrapezoidLocator* locator) {
    if (locator == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    APort* port = CurrentPort;
    AView* view = CurrentView;
    if (port == nullptr || view == nullptr) {
        return;
    }
    bool any = false;
    AppRect area;
    {
        LocIter it(locator);
        for (DrawObj* object = it.StartAll(); object != nullptr; object = it.Next()) {
            AppRect box = object->GetBounds();
            FromRouterRect(box);
            if (box.IsZero()) {
                continue;
            }
            // The first box starts the area, so the rectangle's default value never enters the
            // union.
            if (!any) {
                area = box;
                any = true;
            } else {
                area.Union(box);
            }
        }
    }
    if (!any) {
        return;
    }
    plat::DevRect device;
    if (!port->RectToDevice(area, device)) {
        return;
    }
    // One device unit wider on each side, so 10 to 20 becomes 9 to 21. This local rectangle hides
    // the router's flag of the same name.
    const plat::DevRect grown = plat::NormalisedRect(device.left - 1, device.top - 1,
                                                     device.right + 1, device.bottom + 1);
    const plat::Rect dirty{grown.left, grown.top, grown.right, grown.bottom};
    view->InvalidateArea(&dirty, false);
}

// Unlike InvalidateTrapezoids, this reports a missing port or view; a missing decomposition is
// simply nothing to repaint.
void Point2PointRouter::InvalidateDecomposition() {
    if (CurrentPort == nullptr || CurrentView == nullptr) {
        ZASSERT(CurrentPort != nullptr);
        ZASSERT(CurrentView != nullptr);
        return;
    }
    if (decomposition != nullptr) {
        InvalidateTrapezoids(decomposition);
    }
}
