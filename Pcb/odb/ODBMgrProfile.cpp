// The step's profile: the board outline chained from the Board layer's lines and arcs, or the
// bounding rectangle of the board when they close no ring.
#define ZASSERT_SOURCE "Pcb/ODBMgr"
#include <climits>
#include <cmath>
#include <cstdlib>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/odb/ODBMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/reports/RptWritr.h"

namespace {

// Arc pieces are about this long at the arc's outer edge.
constexpr int32_t kArcPieceLength = 63500;
// End points this close (in x and in y) meet.
constexpr int32_t kJoinTolerance = 2540;

// Tests a square, not a circle: points 2540 apart in both x and y still meet, while 2541 in one of
// them is too far. The 64-bit difference can't overflow.
bool Near(const AppPoint& a, const AppPoint& b) {
    return std::llabs(int64_t{a.x} - b.x) <= kJoinTolerance &&
           std::llabs(int64_t{a.y} - b.y) <= kJoinTolerance;
}

// Compares the ends exactly, without the tolerance of Near. Ends that nearly meet are left to
// ChainOutline.
bool SharesEnd(const Line& a, const Line& b) {
    return a.StartPoint() == b.StartPoint() || a.StartPoint() == b.EndPoint() ||
           a.EndPoint() == b.StartPoint() || a.EndPoint() == b.EndPoint();
}

// Two lines that meet at an end point and may still overlap: the first has no length, or both
// are horizontal on one y.
bool ContinuesInLine(const Line& a, const Line& b) {
    if (!SharesEnd(a, b)) {
        return false;
    }
    if (a.StartPoint() == a.EndPoint()) {
        return true;
    }
    return a.StartPoint().y == a.EndPoint().y && b.StartPoint().y == b.EndPoint().y &&
           a.StartPoint().y == b.StartPoint().y;
}

int64_t Cross(const AppPoint& origin, const AppPoint& a, const AppPoint& b) {
    // Zero when the three points lie on one straight line. From origin (0, 0) with a at (10, 0), a
    // b at (4, 0) gives 0 and a b at (4, 3) gives 30.
    return (int64_t{a.x} - origin.x) * (int64_t{b.y} - origin.y) -
           (int64_t{a.y} - origin.y) * (int64_t{b.x} - origin.x);
}

// The first change the pair allows, made; false when it allows none.
bool MergePair(Line& l, const Line& m, bool& removeM) {
    removeM = false;
    // Lines that merely meet at a corner are left as they are before any overlap is looked for.
    if (SharesEnd(l, m) && !ContinuesInLine(l, m)) {
        return false;
    }
    const AppPoint ls = l.StartPoint();
    const AppPoint le = l.EndPoint();
    const AppPoint ms = m.StartPoint();
    const AppPoint me = m.EndPoint();
    const bool msOnL = l.ContainsPoint(ms);
    const bool meOnL = l.ContainsPoint(me);
    // Both ends of m lie on l, so m adds nothing. The caller does the erasing, since it owns the
    // list.
    if (msOnL && meOnL) {
        removeM = true;
        return true;
    }
    // The four cases below cut the overlap off l and leave m whole, so that the two then meet in
    // one point. Here m starts on l and covers l's start: with l from 0 to 10 and m from 4 to -6,
    // l becomes 4 to 10.
    if (msOnL && m.ContainsPoint(ls) && Cross(me, le, ms) == 0) {
        // The lines already meet at this point and there is nothing left to cut. Reporting a
        // change here would keep MergeOutlineSegments looping forever, and the same check guards
        // each of the other cases.
        if (ls == ms) {
            return false;
        }
        l.SetPoints(ms, le, -1);
        return true;
    }
    // m starts on l and covers l's end: with l from 0 to 10 and m from 6 to 15, l becomes 0 to 6.
    if (msOnL && m.ContainsPoint(le) && Cross(me, ls, ms) == 0) {
        if (le == ms) {
            return false;
        }
        l.SetPoints(ls, ms, -1);
        return true;
    }
    // The same two cuts for an m that ends on l. With m from -6 to 4, an l from 0 to 10 becomes 4
    // to 10.
    if (meOnL && m.ContainsPoint(ls) && Cross(ms, me, ls) == 0) {
        if (ls == me) {
            return false;
        }
        l.SetPoints(me, le, -1);
        return true;
    }
    if (meOnL && m.ContainsPoint(le) && Cross(ms, me, le) == 0) {
        if (le == me) {
            return false;
        }
        l.SetPoints(ls, me, -1);
        return true;
    }
    return false;
}

}  // namespace

// Tries the pairs until a full pass finds nothing to change. Both orders of a pair are tried,
// because MergePair shortens only its first line and drops only its second.
void ODBMgr::MergeOutlineSegments(std::vector<std::unique_ptr<Line>>& segments) {
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t i = 0; i < segments.size() && !changed; ++i) {
            for (size_t j = 0; j < segments.size() && !changed; ++j) {
                if (i == j) {
                    continue;
                }
                bool removeM = false;
                if (MergePair(*segments[i], *segments[j], removeM)) {
                    if (removeM) {
                        segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(j));
                    }
                    // Ends both loops and starts over from the first pair: an erase shifts the
                    // indexes, and a shortened line may now fit others differently.
                    changed = true;
                }
            }
        }
    }
}

// Uses up the segments: each is erased as it joins the chain. The outline is filled only when all
// of them are used and the chain comes back to its start. Otherwise it stays empty, which is how
// WriteProfile knows to fall back to the rectangle.
void ODBMgr::ChainOutline(std::vector<std::unique_ptr<Line>>& segments, AppPoly& outline) {
    outline.Clear();
    if (segments.empty()) {
        return;
    }
    MergeOutlineSegments(segments);
    // The start is kept for the closing test and not stored as a vertex, since the last segment
    // ends there anyway. Sides A-B, B-C, C-D and D-A give the vertices B, C, D, A.
    const AppPoint start = segments.front()->StartPoint();
    AppPoint current = segments.front()->EndPoint();
    segments.erase(segments.begin());
    std::vector<AppPoint> vertices = {current};
    while (!segments.empty()) {
        bool found = false;
        for (size_t i = 0; i < segments.size(); ++i) {
            const Line& next = *segments[i];
            // Segments may run either way, so both ends are tried and the chain goes on from the
            // far one. Where several fit, the first in the list wins.
            if (Near(next.StartPoint(), current)) {
                current = next.EndPoint();
            } else if (Near(next.EndPoint(), current)) {
                current = next.StartPoint();
            } else {
                continue;
            }
            vertices.push_back(current);
            segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(i));
            found = true;
            break;
        }
        // One segment that can't be reached is enough to give up, even when the others close a
        // ring.
        if (!found) {
            return;
        }
    }
    if (Near(current, start)) {
        outline.SetPoints(vertices);
    }
}

void ODBMgr::BuildBoardOutline(AppPoly& outline) {
    outline.Clear();
    PcbLayerMgr* layers = design_.GetPcbLayerMgr();
    const PcbLayer* board = layers != nullptr ? layers->GetPcbLayer(PcbLayerMgr::kBoard) : nullptr;
    if (board == nullptr || board->GetLocator() == nullptr) {
        return;
    }
    std::vector<std::unique_ptr<Line>> segments;
    board->GetLocator()->GetTree().ForEachObject([&](DrawObj* object) {
        if (object->GetKind() == ObjKind::kLine) {
            // Works on copies, since merging moves the end points and the board's own lines must
            // not change.
            segments.emplace_back(static_cast<Line*>(object->Clone()));
        } else if (object->GetKind() == ObjKind::kArc) {
            const auto& arc = static_cast<const MorvelArc&>(*object);
            const double reach =
                static_cast<double>(arc.GetAppArc().GetRadius()) + arc.GetWidth() / 2;
            AppPoly points;
            // The angle of one piece, from its length and the outer radius: a reach of 635000
            // gives atan(0.1), about 5.7 degrees, so some 63 pieces to a full circle. The lower
            // bound of 1 keeps a zero radius out of the division.
            arc.AppendToPolygon(points, std::atan(kArcPieceLength / std::max(reach, 1.0)));
            // Each pair of neighbouring points makes a line, so n points give n - 1 lines.
            for (int32_t i = 1; i < points.GetCount(); ++i) {
                segments.emplace_back(Line::LineFromPoints(points[i - 1], points[i],
                                                           arc.GetWidth(), Line::kPenContinuous));
            }
        }
    });
    ChainOutline(segments, outline);
}

void ODBMgr::WriteProfile() {
    if (!OpenJobFile(jobPath_ + "steps/pcbdata/profile")) {
        return;
    }
    Put("#\n#Layer Features\n#\nS P 0\n");
    AppPoly outline;
    BuildBoardOutline(outline);
    std::vector<AppPoint> ring;
    if (outline.GetCount() > 0) {
        // The ring is written as an island contour ("I"), which runs clockwise. The rectangle
        // below is listed in that direction already.
        if (!outline.IsClockwise()) {
            outline.MakeClockwise();
        }
        outline.GetPoints(ring);
    } else {
        const AppRect& workspace = design_.GetPcbLayerMgr()->GetWorkspace();
        // The corners start out swapped, low at the workspace's far corner and high at the origin,
        // so that the extents can pull them apart. If no layer holds anything, they stay there and
        // the ring spans the origin to that far corner.
        AppPoint low(workspace.right, workspace.top);
        AppPoint high(0, 0);
        for (Layer* layer : design_.GetPcbLayerMgr()->GetLayers()) {
            Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
            if (index == nullptr || (index->GetObjectCount() == 0 && index->GetSideList().empty())) {
                continue;
            }
            // Has to come before GetExtent, so that the rectangle is taken from the objects as
            // they are now.
            index->RecomputeExtent();
            const AppRect& extent = index->GetExtent();
            low = AppPoint(std::min(low.x, extent.left), std::min(low.y, extent.bottom));
            high = AppPoint(std::max(high.x, extent.right), std::max(high.y, extent.top));
        }
        ring = {low, AppPoint(low.x, high.y), high, AppPoint(high.x, low.y)};
    }
    std::string text = "OB " + InchesText(ring[0].x) + " " + InchesText(ring[0].y) + " I\n";
    // Runs one past the last point and wraps to the first, which closes the contour: four points
    // give lines to 1, 2, 3 and 0.
    for (size_t i = 1; i <= ring.size(); ++i) {
        const AppPoint& p = ring[i % ring.size()];
        text += "OS " + InchesText(p.x) + " " + InchesText(p.y) + " I\n";
    }
    Put(text + "OE\nSE\n");
    CloseJobFile();
}
