// The clear chord search: the obstacles around a chord and the position it replaces, and the
// bisection on the grid toward the unblocked chord nearest to the ideal one.
#define ZASSERT_SOURCE "Pcb/GlossingUtils"
#include "Pcb/gloss/GlossingUtils.h"

#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/geometry/ShapeUtils.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

namespace GlossingUtils {

namespace {

// The bounds of the segment as a line of width 1.
AppRect SegmentBox(const AppPoint& a, const AppPoint& b) {
    Line line(1, 0);
    line.SetPoints(a, b, 1);
    return line.GetBounds();
}

AppRect Union(const AppRect& a, const AppRect& b) {
    return AppRect(AppRect::kCorners, std::min(a.left, b.left), std::min(a.bottom, b.bottom),
                   std::max(a.right, b.right), std::max(a.top, b.top));
}

// The subtraction and addition run in 64 bits because the amount is an int64_t, and each side is
// then clamped to the 32-bit range. A left side of -2147483000 grown by 1000 gives -2147484000,
// which is held at -2147483648 instead of wrapping round to a large positive coordinate.
AppRect Grown(const AppRect& box, int64_t by) {
    const auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return AppRect(AppRect::kCorners, clamp(box.left - by), clamp(box.bottom - by),
                   clamp(box.right + by), clamp(box.top + by));
}

// Appends without clearing, so the results of several layers gather in one list; a layer without a
// locator adds nothing.
void AppendTouching(Locator* locator, const AppRect& box, std::vector<DrawObj*>& out) {
    if (locator == nullptr) {
        return;
    }
    LocIter it(locator);
    for (DrawObj* object = it.StartTouching(box); object != nullptr; object = it.Next()) {
        out.push_back(object);
    }
}

}  // namespace

// Each obstacle comes out already grown by its clearance and half the reference's width, so a
// chord can afterwards be tested as a bare centre line. The shapes therefore hold only for this
// reference's width, net and layer. They are appended to the list, which is not cleared here.
void CollectObstacles(const Line& reference, const AppPoint& a1, const AppPoint& a2,
                      const AppPoint& b1, const AppPoint& b2, std::vector<const Shape*>& out) {
    PcbDesign* design = CurrentPcbDesign();
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    auto* rules = design != nullptr ? dynamic_cast<PcbRulesMgr*>(design->rulesMgr) : nullptr;
    const int32_t width = reference.GetWidth();
    const int32_t clearance = rules != nullptr ? rules->GetMaxClearance() : 0;
    // One box spans both positions, so the same obstacles serve each chord tried between them. The
    // margin uses the largest clearance of the rules because the clearance of a single pair is not
    // known until the candidates are found.
    const AppRect box = Grown(Union(SegmentBox(a1, a2), SegmentBox(b1, b2)),
                              static_cast<int64_t>(width) + clearance);

    const int32_t layerNumber = reference.GetLayer();
    PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(layerNumber) : nullptr;
    ZASSERT(layer != nullptr && layer->IsSignal() && layer->GetLocator() != nullptr);
    std::vector<DrawObj*> candidates;
    if (layers != nullptr) {
        if (PcbLayer* multi = layers->GetPcbLayer(PcbLayerMgr::kMultiLayer)) {
            AppendTouching(multi->GetLocator(), box, candidates);
        }
        if (layer != nullptr) {
            AppendTouching(layer->GetLocator(), box, candidates);
        }
        // The board layer's copper stands on every layer.
        if (layerNumber != PcbLayerMgr::kBoard) {
            if (PcbLayer* board = layers->GetPcbLayer(PcbLayerMgr::kBoard)) {
                AppendTouching(board->GetLocator(), box, candidates);
            }
        }
    }

    for (DrawObj* candidate : candidates) {
        const int32_t candidateLayer = candidate->GetLayer();
        // Copper of the reference's own net may be touched, which also keeps the segments being
        // replaced from blocking their own replacement.
        if (candidate->GetNetIndex() == reference.GetNetIndex() ||
            (candidateLayer != layerNumber && candidateLayer != PcbLayerMgr::kMultiLayer &&
             candidateLayer != PcbLayerMgr::kBoard) ||
            !RectsTouch(candidate->GetBounds(), box)) {
            continue;
        }
        const int32_t kind = candidate->GetKind();
        if (candidateLayer == PcbLayerMgr::kMultiLayer &&
            (kind == ObjKind::kPad || kind == ObjKind::kVia) &&
            !static_cast<const PadVia*>(candidate)->HasShapeOnLayer(layerNumber)) {
            continue;
        }
        // With a width of 100000 and a pair clearance of 60000 the shape grows by 110000: a centre
        // line just outside it leaves the trace's edge, 50000 nearer, still 60000 away.
        const int32_t pair = ViolationUtils::Clearance(reference, *candidate, 0);
        if (const Shape* shape =
                ViolationUtils::GrownShape(*candidate, layerNumber, pair + width / 2)) {
            out.push_back(shape);
        }
    }
}

bool IsPathBlocked(const std::vector<const Shape*>& obstacles, const AppPoint& p,
                   const AppPoint& q) {
    const Abstract45Line path(p, q);
    return std::any_of(obstacles.begin(), obstacles.end(),
                       [&path](const Shape* obstacle) { return obstacle->OverlapsLine(path); });
}

// Gives a chord parallel to p1-p2 with its ends on the legs p1-q1 and p2-q2. The outputs count
// only when the result is true, since a failed attempt may have written them.
bool MidChord(const AppPoint& p1, const AppPoint& p2, const AppPoint& q1, const AppPoint& q2,
              AppPoint& out1, AppPoint& out2) {
    ZASSERT(IsOctilinear(p1, p2));
    const Ortho45Grid* grid = CurrentGrid();
    const int32_t period = grid != nullptr ? grid->GridPeriod(-1) : 0;
    const int32_t len1 = Abstract45Line(p1, q1).Length();
    const int32_t len2 = Abstract45Line(p2, q2).Length();
    // Both legs must be longer than one grid period, or there is no room for a grid position
    // between their ends; this is what ends the bisection.
    if (!(period < len1 && period < len2)) {
        return false;
    }
    // The chord moves halfway along leg 1. Where the legs differ in length and direction
    // (a top hat's two sides), that can carry its other end past the end of leg 2, out of the
    // area between the two positions whose obstacles were collected: then it moves halfway
    // along leg 2 instead.
    const auto onLeg = [](const AppPoint& from, const AppPoint& to, const AppPoint& point) {
        // The point already lies on the leg's carrying line, being an intersection with it, so
        // comparing it with the leg's bounds is enough.
        return point.x >= std::min(from.x, to.x) && point.x <= std::max(from.x, to.x) &&
               point.y >= std::min(from.y, to.y) && point.y <= std::max(from.y, to.y);
    };
    const Ortho45Line leg1(p1, q1);
    const Ortho45Line leg2(p2, q2);
    bool met1 = false;
    bool met2 = false;
    // Take p1 (0,0), p2 (30,0), q1 (0,40) and q2 (30,10), leaving the grid aside. Half of leg 1
    // shifts the chord to y = 20, beyond q2; the second pass shifts it by half of leg 2 to y = 5,
    // which meets both legs.
    for (const bool alongFirst : {true, false}) {
        Ortho45Line chord(p1, p2);
        ShiftLineToGrid(grid, chord, (alongFirst ? leg1 : leg2).GetDirection(),
                        (alongFirst ? len1 : len2) / 2);
        met1 = IntersectLines(chord, leg1, out1);
        met2 = IntersectLines(chord, leg2, out2);
        ZASSERT(met1 && met2);
        if (met1 && met2 && onLeg(p1, q1, out1) && onLeg(p2, q2, out2)) {
            break;
        }
        met1 = met2 = false;
    }
    // A chord snapped back onto p at either end is no progress: BisectChord would call itself with
    // the same points again without end.
    if (!met1 || !met2 || out1 == p1 || out2 == p2) {
        return false;
    }
    ZASSERT(IsOctilinear(out1, out2));
    return true;
}

// p is the side wanted and q the side to fall back on. A blocked middle becomes the new p, a clear
// one the new q. With a period of 10, legs of 80 and everything up to 50 blocked, it tries 40
// (blocked), 60 (clear) and 50 (blocked), then has no middle left between 50 and 60 and returns
// 60.
bool BisectChord(const std::vector<const Shape*>& obstacles, const AppPoint& p1,
                 const AppPoint& p2, const AppPoint& q1, const AppPoint& q2, AppPoint& outStart,
                 AppPoint& outEnd) {
    if (p1 == q1 || p2 == q2) {
        return false;
    }
    AppPoint m1;
    AppPoint m2;
    if (MidChord(p1, p2, q1, q2, m1, m2)) {
        if (IsPathBlocked(obstacles, m1, m2)) {
            return BisectChord(obstacles, m1, m2, q1, q2, outStart, outEnd);
        }
        // Clear: look for one nearer to the ideal chord, else take this one.
        if (m1 != q1 && m2 != q2 && BisectChord(obstacles, p1, p2, m1, m2, outStart, outEnd)) {
            return true;
        }
        outStart = m1;
        outEnd = m2;
        return true;
    }
    if (!IsPathBlocked(obstacles, p1, p2)) {
        outStart = p1;
        outEnd = p2;
        return true;
    }
    if (!IsPathBlocked(obstacles, q1, q2)) {
        outStart = q1;
        outEnd = q2;
        return true;
    }
    return false;
}

// p1-p2 is the ideal chord and q1-q2 the position it would replace. The outputs may be written
// even when the result is false, so they are to be read only after true.
bool FindClearChord(const Line& reference, const AppPoint& p1, const AppPoint& p2,
                    const AppPoint& q1, const AppPoint& q2, AppPoint& outStart,
                    AppPoint& outEnd) {
    // At 90 degrees a trace runs only along the axes: a diagonal chord would lead it off
    // them, whatever it saves.
    const PcbConfigMgr* config = GetPcbConfigMgr();
    if (config != nullptr && config->routeMode == 2 && p1.x != p2.x && p1.y != p2.y) {
        return false;
    }
    std::vector<const Shape*> obstacles;
    CollectObstacles(reference, p1, p2, q1, q2, obstacles);
    // Trying the ideal chord first also covers a chord that shares an end with the old position,
    // which BisectChord refuses at once.
    if (!IsPathBlocked(obstacles, p1, p2)) {
        outStart = p1;
        outEnd = p2;
        return true;
    }
    const bool found = BisectChord(obstacles, p1, p2, q1, q2, outStart, outEnd);
    // Ending up on the old position changes nothing, so it counts as not found.
    return found && !(outStart == q1 && outEnd == q2);
}

}  // namespace GlossingUtils
