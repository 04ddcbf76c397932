// Octilinear polygons: object outlines, doglegs and staircases, clean-up and grid snapping.
#define ZASSERT_SOURCE "cmn/Ortho45Utils"
#include "cmn/geometry/Ortho45PolyUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/geometry/PolyEdgeIndex.h"
#include "cmn/util/MorvelLibGeom.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/GenPolyDetail.h"
#include "gen/GeometricUtils.h"

namespace {

// Staircase steps are at least 50 mil.
constexpr int32_t kMinStaircaseStep = 127000;
// Orthogonal subdivisions: one piece per 2 mil of the edge's smaller extent, plus one.
constexpr int32_t kOrthoPieceSpan = 5080;
// The grid snap of a polygon gives up after this many vertex visits.
constexpr int32_t kMaxSnapVisits = 1000;
// Two arc ends this close in x and in y count as one place.
constexpr int32_t kArcJoinSlack = 20;
// The width a line keepout is outlined with.
constexpr int32_t kKeepoutOutlineWidth = 254;
using Ring = std::vector<AppPoint>;

// The index wraps round the ring, so callers may ask for the neighbours of an end vertex: with
// four points, -1 gives point 3 and 5 gives point 1. The ring must not be empty.
AppPoint At(const Ring& v, int64_t i) {
    return v[static_cast<size_t>(genpoly::WrapIndex(i, static_cast<int64_t>(v.size())))];
}

// Two equal points count as axis-parallel too, so a zero-length edge passes without a corner.
bool IsAxisParallel(const AppPoint& a, const AppPoint& b) {
    return a.x == b.x || a.y == b.y;
}

// The point j/k of the way from a to b, worked out in doubles so that neither the difference nor
// the product can overflow. From x = 0 to x = 10 with j = 1 and k = 3 the result is 3.
AppPoint Lerp(const AppPoint& a, const AppPoint& b, int64_t j, int64_t k) {
    const double dj = static_cast<double>(j);
    const double dk = static_cast<double>(k);
    return AppPoint(RoundToCoord(a.x + (static_cast<double>(b.x) - a.x) * dj / dk),
                    RoundToCoord(a.y + (static_cast<double>(b.y) - a.y) * dj / dk));
}

// The distance of the corner from the edge a-b.
double CornerDistance(const AppPoint& a, const AppPoint& b, const AppPoint& corner) {
    return VectorProject(VectorBetween(a, corner), VectorBetween(a, b)).rejectionLength;
}

// Each edge that does not pass as it is is cut into pieces, every piece contributing its start
// and its corner; a piece that passes (rounding made it straight) needs no corner.
template <class PassesFn, class PiecesFn, class CornerFn>
void ConvertEdges(const AppPoly& polygon, Ring& out, PassesFn passes, PiecesFn pieces,
                  CornerFn corner) {
    out.clear();
    const int32_t n = polygon.GetCount();
    for (int32_t i = 0; i < n; ++i) {
        const AppPoint a = polygon[i];
        const AppPoint b = polygon[(i + 1) % n];
        // An edge contributes its start but not its end, which the next edge adds as its own
        // start. The ring therefore has no doubled corners and no repeated closing point.
        out.push_back(a);
        AppPoint c;
        if (passes(a, b) || !corner(a, b, c)) {
            continue;
        }
        // A tolerance absurdly small against the edge would plan more pieces than memory holds.
        const int64_t k = std::min(pieces(a, b, c), genpoly::kMaxBuilderPoints);
        if (k <= 1) {
            out.push_back(c);
            continue;
        }
        // With k = 3 the edge yields a, corner, cut, corner, cut, corner. The first start is
        // skipped because a is already in the ring, and the last piece ends at b itself so that
        // rounding cannot open a gap to the next edge.
        AppPoint start = a;
        for (int64_t j = 1; j <= k; ++j) {
            const AppPoint end = j == k ? b : Lerp(a, b, j, k);
            if (j > 1) {
                out.push_back(start);
            }
            AppPoint pieceCorner;
            if (corner(start, end, pieceCorner)) {
                out.push_back(pieceCorner);
            }
            start = end;
        }
    }
}

// The target is assigned only after the ring is complete, so out may be the very polygon the ring
// was made from.
AppPoly& Finish(AppPoly& out, const Ring& ring) {
    AppPoly result(ring);
    SimplifyOctilinear(result);
    out = std::move(result);
    return out;
}

int32_t DirectionOf(const AppPoint& a, const AppPoint& b) {
    return Ortho45Line(a, b).GetDirection();
}

// Works on a copy of the point, so the caller keeps the unsnapped one for comparison. The two
// codes choose the rounding for x and y, usually by way of GridSnapCodes.
AppPoint Snapped(const Ortho45Grid* grid, AppPoint p, int32_t xCode, int32_t yCode) {
    grid->SnapPointDirectional(p, xCode, yCode, -1);
    return p;
}

// The octilinear hull of a segment (the outline of a line without width): the two corner
// paths between its ends, of neighbouring directions in dogleg mode and axis-parallel
// otherwise. An octilinear segment stays as it is, a hull without area.
AppPoly SegmentHull(const AppPoint& a, const AppPoint& b, int32_t mode) {
    // Both corner functions answer false when the segment needs no corner. For (0, 0) to (100, 40)
    // in orthogonal mode the two paths bend at (100, 0) and (0, 40) and the hull is the rectangle
    // between them; equal ends leave a single point.
    const auto corner = mode == kOctilinearDogleg ? DoglegCorner : OrthoCorner;
    Ring ring{a};
    AppPoint c;
    if (corner(a, b, c)) {
        ring.push_back(c);
    }
    if (b != a) {
        ring.push_back(b);
    }
    if (corner(b, a, c)) {
        ring.push_back(c);
    }
    AppPoly hull(ring);
    // FinishOctilinearOutline grows by a positive distance and expects a counterclockwise ring for
    // it.
    hull.MakeCounterClockwise();
    return hull;
}

// The distance is tested per axis, not along the diagonal: a gap of 20 in both x and y still
// joins, 21 in either does not. The differences are taken in 64 bits against overflow.
bool ArcsMeet(const AppPoint& a, const AppPoint& b) {
    return std::llabs(int64_t{a.x} - b.x) <= kArcJoinSlack &&
           std::llabs(int64_t{a.y} - b.y) <= kArcJoinSlack;
}

}  // namespace

// --- outlines of objects ---

namespace {

// The outline an octilinear outline is made from; false when the object has none.
bool SourceOutline(const DrawObj& object, int32_t layer, AppPoly& outline) {
    if (object.GetKind() == ObjKind::kPolyKeepout) {
        const auto* poly = dynamic_cast<const VPolyObj*>(&object);
        if (poly == nullptr || !poly->GetPolygon(outline)) {
            ZASSERT_FAILED();
        }
        outline.MakeCounterClockwise();
        return true;
    }
    if (const auto* keepout = dynamic_cast<const Line*>(&object);
        keepout != nullptr && object.GetKind() == ObjKind::kLineKeepout) {
        // A keepout line is outlined at a fixed width whatever it is drawn with.
        Line widened(*keepout);
        // The width is set on a copy, so the keepout object itself keeps the one it is drawn with.
        widened.SetWidth(kKeepoutOutlineWidth);
        return widened.GetOutline(outline, 0, layer, 0);
    }
    return object.GetOutline(outline, 0, layer, 0);
}

}  // namespace

// Takes the object's outline without clearance, makes it octilinear, and only then grows it in
// FinishOctilinearOutline. An object whose outline has no points gives true with an empty result;
// an outline that vanishes in the clean-up gives false.
bool GetOctilinearOutline(const DrawObj& object, int32_t layer, int32_t mode, int32_t clearance,
                          AppPoly& out) {
    ZASSERT(layer != 0);
    ZASSERT(clearance >= 0);
    out.Clear();
    AppPoly outline;
    if (!SourceOutline(object, layer, outline)) {
        return false;
    }
    if (outline.GetCount() == 0) {
        return true;
    }
    if (outline.GetCount() <= 2) {
        out = SegmentHull(outline[0], outline[outline.GetCount() - 1], mode);
        // The hull is returned before the clean-up, because RemoveSpikes sees a two-point ring as
        // a spike and would empty it. With a clearance the segment goes on to be widened into an
        // area.
        if (out.GetCount() <= 2 && clearance == 0) {
            return true;  // the octilinear segment itself
        }
    } else {
        // The clearance doubles as the allowed deviation of the corners from a slanted edge. In
        // dogleg mode a small positive clearance is raised to the minimum, which limits the number
        // of pieces; a clearance of zero stays zero and asks for one corner per edge.
        const int32_t tolerance = mode == kOctilinearDogleg && clearance > 0
                                      ? std::max(clearance, kMinDoglegTolerance)
                                      : clearance;
        OctilinearizePolygon(out, outline, mode, tolerance);
    }
    return FinishOctilinearOutline(out, mode, clearance) && out.GetCount() >= 1;
}

// The grown outline of an object with at least one slanted edge, keeping those edges slanted.
// False covers a clearance of zero or less, a missing outline, one of two points or fewer, and one
// that is octilinear already.
bool GetSlantedGrownOutline(const DrawObj& object, int32_t layer, int32_t clearance,
                            AppPoly& out) {
    ZASSERT(layer != 0);
    ZASSERT(clearance > 0);
    out.Clear();
    AppPoly outline;
    if (clearance <= 0 || !SourceOutline(object, layer, outline) || outline.GetCount() <= 2) {
        return false;
    }
    const int32_t n = outline.GetCount();
    bool slanted = false;
    for (int32_t i = 0; i < n && !slanted; ++i) {
        slanted = !IsOctilinear(outline[i], outline[(i + 1) % n]);
    }
    if (!slanted) {
        return false;
    }
    // The positive clearance below has to move the edges outward, which calls for a
    // counterclockwise ring.
    outline.MakeCounterClockwise();
    MorvelPoly carrier;
    carrier.SetPolygon(outline, true);
    return carrier.GetMitredOutline(out, clearance, 0, 0, 3599) && out.GetCount() > 2;
}

// Any mode other than dogleg is handled as orthogonal; the assertion reports one that is neither.
AppPoly& OctilinearizePolygon(AppPoly& out, const AppPoly& polygon, int32_t mode,
                              int32_t tolerance) {
    if (mode == kOctilinearDogleg) {
        return DoglegPolygon(out, polygon, tolerance);
    }
    ZASSERT(mode == kOctilinearOrthogonal);
    return OrthogonalizePolygon(out, polygon, tolerance);
}

AppPoly& DoglegPolygon(AppPoly& out, const AppPoly& polygon, int32_t tolerance) {
    ZASSERT(polygon.GetCount() > 2);
    Ring ring;
    ConvertEdges(
        polygon, ring, [](const AppPoint& a, const AppPoint& b) { return IsOctilinear(a, b); },
        [tolerance](const AppPoint& a, const AppPoint& b, const AppPoint& c) -> int64_t {
            if (tolerance <= 0) {
                return 1;
            }
            // Cutting an edge into k pieces makes each corner's distance k times smaller, and this
            // k brings it below the tolerance before rounding. A corner 250 away at tolerance 100
            // gives 3 pieces with corners about 83 away; one exactly 200 away also gives 3.
            return static_cast<int64_t>(std::trunc(CornerDistance(a, b, c) / tolerance)) + 1;
        },
        DoglegCorner);
    return Finish(out, ring);
}

AppPoly& OrthogonalizePolygon(AppPoly& out, const AppPoly& polygon, int32_t tolerance) {
    ZASSERT(polygon.GetCount() > 2);
    Ring ring;
    ConvertEdges(
        polygon, ring, IsAxisParallel,
        [tolerance](const AppPoint& a, const AppPoint& b, const AppPoint& c) -> int64_t {
            const int64_t adx = std::llabs(int64_t{b.x} - a.x);
            const int64_t ady = std::llabs(int64_t{b.y} - a.y);
            // An upper limit on the pieces from the edge's smaller extent. For an edge of 20000 by
            // 12000 the quotients are 3 and 2, so at most 3 pieces are made.
            const int64_t m = std::min(adx / kOrthoPieceSpan, ady / kOrthoPieceSpan) + 1;
            if (tolerance <= 0) {
                return m;
            }
            const int64_t k =
                static_cast<int64_t>(std::trunc(CornerDistance(a, b, c) / tolerance)) + 1;
            // The tolerance can only lower the number of pieces below that limit, so a very small
            // tolerance does not turn a short edge into a mass of tiny steps. The deviation may
            // then exceed the tolerance.
            return std::min(k, m);
        },
        OrthoCorner);
    return Finish(out, ring);
}

// Grows the outline by the distance and cleans it; a distance of zero only cleans. The sign has to
// suit the orientation: not negative for a counterclockwise ring, not positive for a clockwise
// one. When growing fails the polygon is left empty.
bool FinishOctilinearOutline(AppPoly& polygon, int32_t mode, int32_t distance) {
    if (polygon.GetCount() > 0) {
        if (polygon.IsClockwise()) {
            ZASSERT(distance <= 0);
        } else {
            ZASSERT(distance >= 0);
        }
    }
    if (distance != 0) {
        MorvelPoly carrier;
        carrier.SetPolygon(polygon, true);
        AppPoly grown;
        if (!carrier.GetMitredOutline(grown, distance, 0, 0, 3599)) {
            polygon.Clear();
            return false;
        }
        // Growing may leave edges that are not octilinear, so the result is converted once more.
        // Tolerance 0 means one corner per slanted edge in dogleg mode, and in orthogonal mode a
        // division by extent alone.
        OctilinearizePolygon(polygon, grown, mode, 0);
    }
    SimplifyOctilinear(polygon);
    return true;
}

namespace {

// The octilinear joint from the current point to p (doglegs on the outer side when outward),
// then p itself.
void JoinTo(Ring& out, AppPoint& current, const AppPoint& p, bool outward) {
    // Swapping the two ends makes DoglegCorner choose the bend on the other side of the segment,
    // which is how the outward flag takes effect.
    AppPoint corner;
    if (outward ? DoglegCorner(p, current, corner) : DoglegCorner(current, p, corner)) {
        out.push_back(corner);
        // Moving current to the bend makes the test below drop p when the bend already lies on it,
        // so no point is doubled.
        current = corner;
    }
    if (p != current) {
        out.push_back(p);
        current = p;
    }
}

// A line is taken from its start to its end whatever the current point is. If its start lies
// elsewhere, JoinTo bridges the gap with an octilinear joint.
bool AppendLineEdge(Ring& out, AppPoint& current, const Line& line, bool outward) {
    const AppPoint s = line.StartPoint();
    const AppPoint e = line.EndPoint();
    JoinTo(out, current, s, outward);
    JoinTo(out, current, e, outward);
    return true;
}

bool AppendArcEdge(Ring& out, AppPoint& current, const MorvelArc& arcObj, bool outward) {
    const AppArc& arc = arcObj.GetAppArc();
    // The direction of travel follows from the arc end that lies at the current point. If both
    // ends do, the arc is walked from its start; if neither does, the edges are not connected and
    // the outline fails.
    bool forward = ArcsMeet(current, arc.startPoint);
    if (!forward && !ArcsMeet(current, arc.endPoint)) {
        ZASSERT_FAILED();
        return false;
    }
    // The current point may be up to the join slack away from the arc's end, so the small gap is
    // bridged before the arc's own points follow.
    JoinTo(out, current, forward ? arc.startPoint : arc.endPoint, outward);
    std::vector<AppPoint> path;
    if (forward != outward) {
        ArcToOctilinearOuter(arc.centre, arc.GetRadius(), arc.GetStartAngle(), arc.GetEndAngle(),
                             path);
    } else {
        ArcToOctilinearInner(arc.centre, arc.GetRadius(), arc.GetStartAngle(), arc.GetEndAngle(),
                             path);
    }
    auto take = [&out, &current](const AppPoint& p) {
        if (p != current) {
            out.push_back(p);
            current = p;
        }
    };
    const int64_t count = static_cast<int64_t>(path.size());
    // The path runs from the arc's start to its end, and the point at the entry end is left out
    // because the joint has just placed that end. With five points the forward walk takes 1 to 4
    // and the backward walk 3 to 0; the signed count lets an empty path pass through both loops
    // untouched.
    if (forward) {
        for (int64_t k = 1; k < count; ++k) {
            take(path[static_cast<size_t>(k)]);
        }
    } else {
        for (int64_t k = count - 2; k >= 0; --k) {
            take(path[static_cast<size_t>(k)]);
        }
    }
    return true;
}

// The first line, else the arc of the largest radius; -1 when there is none.
int64_t StartEdge(const std::vector<const DrawObj*>& edges) {
    for (size_t i = 0; i < edges.size(); ++i) {
        if (edges[i] != nullptr && edges[i]->GetKind() == ObjKind::kLine) {
            return static_cast<int64_t>(i);
        }
    }
    int64_t best = -1;
    // Starting below zero lets an arc of radius 0 be chosen. The comparison is strict, so the
    // first of several equally large arcs wins.
    int32_t bestRadius = -1;
    for (size_t i = 0; i < edges.size(); ++i) {
        const auto* arc = dynamic_cast<const MorvelArc*>(edges[i]);
        if (arc == nullptr || edges[i]->GetKind() != ObjKind::kArc) {
            ZASSERT_FAILED();
            continue;
        }
        if (arc->GetAppArc().GetRadius() > bestRadius) {
            bestRadius = arc->GetAppArc().GetRadius();
            best = static_cast<int64_t>(i);
        }
    }
    ZASSERT(best >= 0);
    return best;
}

}  // namespace

// Walks the edges once round in list order, beginning at StartEdge, and carries the last point
// placed from edge to edge. An empty list gives true and an empty outline. A null or foreign edge,
// a break at an arc, or fewer than three points gives false, with out left empty.
bool EdgesToOctilinearOutline(const std::vector<const DrawObj*>& edges, bool outward,
                              AppPoly& out) {
    out.Clear();
    if (edges.empty()) {
        return true;
    }
    const int64_t first = StartEdge(edges);
    if (first < 0) {
        return false;
    }
    const DrawObj* start = edges[static_cast<size_t>(first)];
    // StartEdge has checked the kind of the edge it returns, which is what permits the plain casts
    // here. A starting arc is entered at its start point and so walked forward.
    AppPoint current = start->GetKind() == ObjKind::kLine
                           ? static_cast<const Line*>(start)->StartPoint()
                           : static_cast<const MorvelArc*>(start)->GetAppArc().startPoint;
    Ring ring{current};
    const int64_t n = static_cast<int64_t>(edges.size());
    bool ok = true;
    for (int64_t k = 0; k < n && ok; ++k) {
        const DrawObj* edge = edges[static_cast<size_t>((first + k) % n)];
        const auto* line = dynamic_cast<const Line*>(edge);
        const auto* arc = dynamic_cast<const MorvelArc*>(edge);
        if (line != nullptr && edge->GetKind() == ObjKind::kLine) {
            ok = AppendLineEdge(ring, current, *line, outward);
        } else if (arc != nullptr && edge->GetKind() == ObjKind::kArc) {
            ok = AppendArcEdge(ring, current, *arc, outward);
        } else {
            ok = false;
        }
    }
    // The last edge usually returns to the first point. The ring closes implicitly, so that
    // repeated point is dropped.
    if (ok && ring.size() > 1 && ring.back() == ring.front()) {
        ring.pop_back();
    }
    if (!ok || ring.size() < 3) {
        return false;
    }
    out.SetPoints(ring);
    return true;
}

// --- staircases ---

void DiagonalToStaircase(const Ortho45Grid* grid, const AppPoint& a, const AppPoint& b,
                         std::vector<AppPoint>& out) {
    out.clear();
    ZASSERT(grid != nullptr);
    const int32_t period = grid != nullptr ? grid->GridPeriod(-1) : 0;
    const int64_t step = period > kMinStaircaseStep ? period : kMinStaircaseStep;
    if (!IsOctilinear(a, b)) {
        ZASSERT_FAILED();
        return;
    }
    if (IsAxisParallel(a, b)) {
        // An axis-parallel segment needs no steps and leaves the list empty, without the assertion
        // that reports a slanted one.
        return;
    }
    const int64_t dx = int64_t{b.x} - a.x;
    const int64_t dy = int64_t{b.y} - a.y;
    const int64_t adx = std::llabs(dx);
    // The number of steps is rounded up and the length then divided evenly. With 300000 in x and a
    // step of 127000, n is 3 and s is 100000.
    const int64_t n = (adx + step - 1) / step;
    ZASSERT(n >= 1);
    const int64_t s = adx / n;
    const int64_t sx = dx > 0 ? s : -s;
    const int64_t sy = dy > 0 ? s : -s;
    // Rising segments step in x first and falling ones in y first, which puts the corners to the
    // right of the direction of travel in all four diagonal directions. On a counterclockwise ring
    // that is the outside, so the staircase adds area and does not cut into the polygon.
    const bool rising = (dx > 0) == (dy > 0);
    AppPoint p = a;
    for (int64_t i = 0; i + 1 < n; ++i) {
        if (rising) {
            p.x = static_cast<int32_t>(p.x + sx);
            out.push_back(p);
            p.y = static_cast<int32_t>(p.y + sy);
            out.push_back(p);
        } else {
            p.y = static_cast<int32_t>(p.y + sy);
            out.push_back(p);
            p.x = static_cast<int32_t>(p.x + sx);
            out.push_back(p);
        }
    }
    // The last step runs straight to the end's coordinate and so takes up what the division by n
    // lost: for 300002 in 3 steps of 100000 it is 100002 long. Neither a nor b is put into the
    // list; the caller supplies both.
    if (rising) {
        p.x = b.x;
    } else {
        p.y = b.y;
    }
    out.push_back(p);
}

// Replaces each diagonal edge by steps on the polygon's outer side. A slanted edge makes it fail;
// the corners then stay as they were, and the orientation is restored in either case.
bool StaircasePolygon(const Ortho45Grid* grid, AppPoly& polygon) {
    ZASSERT(polygon.GetCount() > 2);
    if (polygon.GetCount() == 0) {
        return false;
    }
    const bool wasClockwise = polygon.IsClockwise();
    // DiagonalToStaircase puts its corners on the right of each edge, which is outside only for
    // this orientation.
    polygon.MakeCounterClockwise();
    Ring ring;
    std::vector<AppPoint> corners;
    bool ok = true;
    const int32_t n = polygon.GetCount();
    for (int32_t i = 0; i < n && ok; ++i) {
        const AppPoint a = polygon[i];
        const AppPoint b = polygon[(i + 1) % n];
        ring.push_back(a);
        if (IsAxisParallel(a, b)) {
            continue;
        }
        if (!IsOctilinear(a, b)) {
            ok = false;
            break;
        }
        DiagonalToStaircase(grid, a, b, corners);
        ring.insert(ring.end(), corners.begin(), corners.end());
    }
    if (ok) {
        AppPoly result(ring);
        SimplifyOctilinear(result);
        polygon = std::move(result);
    }
    if (wasClockwise) {
        polygon.MakeClockwise();
    }
    return ok;
}

// --- clean-up ---

void SimplifyOctilinear(AppPoly& polygon) {
    // Straight vertices and spikes go first so that the loop search sees fewer edges. They are
    // removed again afterwards because each loop cut inserts a crossing point, which may lie
    // straight between its neighbours or form a new spike.
    RemoveCollinearVertices(polygon, 0);
    RemoveSpikes(polygon);
    RemoveOutlineLoops(polygon);
    RemoveCollinearVertices(polygon, 0);
    RemoveSpikes(polygon);
}

void RemoveCollinearVertices(AppPoly& polygon, int32_t tolerance) {
    // One pass over the ring: vertex i's neighbours are the last vertex kept and the next one
    // not yet looked at, which is how the ring stands while the scan removes in place.
    Ring input;
    polygon.GetPoints(input);
    const size_t n = input.size();
    Ring kept;
    kept.reserve(n);
    bool removed = false;
    for (size_t j = 0; j < n; ++j) {
        const AppPoint& v = input[j];
        const bool lastLeft = j + 1 == n;
        // The first vertex looks back to the ring's last input vertex, and the last one looks
        // forward to the first vertex kept, so the seam is treated like any other place. A ring of
        // one vertex meets itself here and is emptied.
        const AppPoint& prev = !kept.empty() ? kept.back() : lastLeft ? v : input[n - 1];
        const AppPoint& next = !lastLeft ? input[j + 1] : !kept.empty() ? kept.front() : v;
        // A vertex equal to a neighbour goes as well. In (0, 0), (50, 0), (100, 0), (100, 100),
        // (0, 100) only (50, 0) is dropped at tolerance 0.
        if (v == prev || v == next || IsNearSegment(prev, next, v, tolerance)) {
            removed = true;
            continue;
        }
        kept.push_back(v);
    }
    if (removed) {
        polygon.SetPoints(kept);
    }
}

void RemoveSpikes(AppPoly& polygon) {
    Ring v;
    polygon.GetPoints(v);
    const int64_t count = static_cast<int64_t>(v.size());
    if (count == 0) {
        return;
    }
    // The ring as a circular list, so that a staircase with thousands of spikes is cleaned in
    // one pass. `i` is the position of `at` counted from the ring's current first vertex; the
    // scan stays at the same position after removing the spike (and its doubled predecessor),
    // and ends when the position reaches the end of the shrunken ring.
    std::vector<int64_t> next(static_cast<size_t>(count));
    std::vector<int64_t> prev(static_cast<size_t>(count));
    for (int64_t k = 0; k < count; ++k) {
        next[static_cast<size_t>(k)] = k + 1 == count ? 0 : k + 1;
        prev[static_cast<size_t>(k)] = k == 0 ? count - 1 : k - 1;
    }
    int64_t first = 0;
    int64_t size = count;
    // The removed entry keeps its own links, and the ring's first vertex moves on when it is the
    // one removed, so that the final walk starts at a vertex still in the ring.
    auto unlink = [&](int64_t k) {
        const int64_t before = prev[static_cast<size_t>(k)];
        const int64_t after = next[static_cast<size_t>(k)];
        next[static_cast<size_t>(before)] = after;
        prev[static_cast<size_t>(after)] = before;
        if (k == first) {
            first = after;
        }
        --size;
    };
    int64_t at = first;
    for (int64_t i = 0; i < size;) {
        const int64_t before = prev[static_cast<size_t>(at)];
        const int64_t after = next[static_cast<size_t>(at)];
        const AppPoint p = v[static_cast<size_t>(before)];
        const AppPoint q = v[static_cast<size_t>(at)];
        const AppPoint r = v[static_cast<size_t>(after)];
        // A spike is a vertex where the outline turns back on itself: the next vertex lies on the
        // edge just walked, or the previous one on the edge ahead. With p = (0, 0), q = (100, 0)
        // and r = (40, 0) the tip q goes. A vertex lying straight between its neighbours is not a
        // spike and stays.
        if (!IsNearSegment(p, q, r, 0) && !IsNearSegment(q, r, p, 0)) {
            ++i;
            at = after;
            continue;
        }
        unlink(at);
        at = after;
        // If the outline returned exactly to where it left, removing the tip makes two equal
        // vertices neighbours, and one of them has to go too. A ring that consists of nothing but
        // a spike ends up empty here.
        if (p == r && size > 0) {
            unlink(before);
            if (size == 0) {
                break;
            }
            // The predecessor stood before the scan's position unless the scan was at the
            // ring's first vertex, whose predecessor is the last.
            if (i > 0) {
                at = next[static_cast<size_t>(at)];
            }
        }
    }
    if (size == count) {
        return;
    }
    Ring kept;
    kept.reserve(static_cast<size_t>(size));
    // The length is counted down from size because a circular list has no end to test for.
    for (int64_t k = first, left = size; left > 0; --left, k = next[static_cast<size_t>(k)]) {
        kept.push_back(v[static_cast<size_t>(k)]);
    }
    polygon.SetPoints(kept);
}

namespace {

// The two edges are classified on their own first, and only a pair that meets goes on to the
// fuller test, which also looks at the vertex before and after each edge. At wraps those
// neighbours, so edge 0 has the last vertex before it.
bool RingLoopCrossing(const Ring& v, int64_t i, int64_t j) {
    const int32_t meet = ClassifySegments(At(v, i), At(v, i + 1), At(v, j), At(v, j + 1));
    if (meet != 1 && meet != 2) {
        return false;
    }
    AppPoint point;
    const int32_t code =
        ClassifyCrossing(At(v, i), At(v, i + 1), At(v, j), At(v, j + 1), At(v, i - 1), At(v, i + 2),
                         At(v, j - 1), At(v, j + 2), point);
    return genpoly::IsCrossingCode(code);
}

}  // namespace

// Copies the polygon's vertices on each call, so it suits single questions; RemoveOutlineLoops
// asks RingLoopCrossing directly on the ring it already holds.
bool IsLoopCrossing(const AppPoly& polygon, int32_t i, int32_t j) {
    const int32_t n = polygon.GetCount();
    ZASSERT(i >= 0 && i < n);
    ZASSERT(j >= 0 && j < n);
    if (n == 0) {
        return false;
    }
    Ring v;
    polygon.GetPoints(v);
    return RingLoopCrossing(v, i, j);
}

// Picks, among the vertices on the bounding box, the one whose nearest other vertex is farthest
// away; the first wins a tie. Such a vertex lies on the outer boundary, which makes it a suitable
// start for RemoveOutlineLoops.
int32_t FindAnchorVertex(const AppPoly& polygon) {
    const int32_t n = polygon.GetCount();
    const AppRect& box = polygon.GetBounds();
    // Twice the longer side exceeds the box's diagonal, so in a box with any extent the first
    // other vertex already beats this start value. A box of 100 by 60 gives 200 against a diagonal
    // of about 117.
    const double span = 2.0 * std::max(static_cast<double>(box.right) - box.left,
                                       static_cast<double>(box.top) - box.bottom);
    int32_t best = -1;
    double bestDistance = -1.0;
    for (int32_t i = 0; i < n; ++i) {
        const AppPoint& c = polygon[i];
        if (c.x != box.left && c.x != box.right && c.y != box.bottom && c.y != box.top) {
            continue;
        }
        double nearest = span;
        bool beaten = false;
        for (int32_t k = 0; k < n; ++k) {
            if (k == i) {
                continue;
            }
            const double d = PointDistanceD(c.x, c.y, polygon[k].x, polygon[k].y);
            if (d < nearest) {
                nearest = d;
                beaten = true;
            }
        }
        ZASSERT(beaten);
        if (nearest > bestDistance) {
            bestDistance = nearest;
            best = i;
        }
    }
    ZASSERT(best >= 0);
    return std::max(best, 0);
}

void RemoveOutlineLoops(AppPoly& polygon) {
    if (polygon.GetCount() == 0) {
        return;
    }
    AppPoly rotated(polygon);
    // A cut removes only vertices after the edge being scanned, so vertex 0 survives all of them.
    // It must therefore be a vertex of the outer boundary; starting within a loop would keep the
    // loop and drop the outline.
    rotated.SetStartVertex(FindAnchorVertex(polygon));
    Ring v;
    rotated.GetPoints(v);
    // Edges that meet have meeting boxes: a tree of edge boxes, rebuilt after each cut,
    // offers each edge its partners in the scan's order.
    auto edgeBox = [&v](int64_t e) {
        return genpoly::Box::Of(v[static_cast<size_t>(e)], At(v, e + 1));
    };
    int64_t s = 0;
    bool cut = true;
    while (cut) {
        cut = false;
        const int64_t n = static_cast<int64_t>(v.size());
        const genpoly::EdgeBoxTree edges(n, edgeBox);
        // Partners start two edges on, since neighbouring edges share a vertex anyway. The tree's
        // indices are out of date after a cut, so the scan stops there and the outer loop builds a
        // new tree.
        for (int64_t i = s; i <= n - 3 && !cut; ++i) {
            const genpoly::Box box = edgeBox(i);
            int64_t partner = -1;
            edges.Visit(i + 2, n - 1, box, [&](int64_t j) {
                if (edgeBox(j).Meets(box) && RingLoopCrossing(v, i, j)) {
                    partner = j;
                    return true;
                }
                return false;
            });
            if (partner < 0) {
                continue;
            }
            AppPoint x;
            LineIntersectionPoint(v[static_cast<size_t>(i)], At(v, i + 1),
                                  v[static_cast<size_t>(partner)], At(v, partner + 1), x);
            // The vertices from i + 1 to the partner form the loop and are replaced by the
            // crossing point: with i = 2 and partner 5, vertices 3, 4 and 5 give way to x between
            // 2 and the old 6. At least two go for the one that comes, so the ring shrinks with
            // each cut and the search ends.
            v.erase(v.begin() + (i + 1), v.begin() + (partner + 1));
            v.insert(v.begin() + (i + 1), x);
            // The scan resumes at the same edge, because its shortened remainder may still cross a
            // later one.
            s = i;
            cut = true;
        }
    }
    // The ring is written back from the anchor vertex on, so vertex indices held by a caller may
    // change even when no loop was found.
    polygon.SetPoints(v);
}

// --- boundary points ---

bool FindPointOnBoundary(const AppPoly& polygon, const AppPoint& point, int32_t& index,
                         uint8_t& isVertex) {
    // On false the index stays -1 and the vertex flag 0.
    index = -1;
    isVertex = 0;
    const int32_t n = polygon.GetCount();
    for (int32_t i = 0; i < n; ++i) {
        const AppPoint& a = polygon[i];
        const int32_t next = (i + 1) % n;
        const AppPoint& b = polygon[next];
        // Exact vertices are tested before the edge, and the edge test accepts points up to 2
        // units off. For a point on an edge the index is that of the edge's start vertex. The
        // first matching edge in ring order decides.
        if (a == point) {
            index = i;
            isVertex = 1;
        } else if (b == point) {
            index = next;
            isVertex = 1;
        } else if (IsNearSegment(a, b, point, 2)) {
            index = i;
        } else {
            continue;
        }
        return true;
    }
    return false;
}

// Collects all places of the boundary at the smallest distance, each with its vertex index or the
// index of its edge. For the centre of a 100 by 100 square the first foot, 50 away, displaces the
// corner found before it, and the other three feet join it as ties. The excluded point, if given,
// is passed over.
void NearestBoundaryPoints(const AppPoly& polygon, const AppPoint& point, const AppPoint* excluded,
                           std::vector<BoundaryPoint>& out) {
    out.clear();
    const int32_t n = polygon.GetCount();
    ZASSERT(n > 2);
    int32_t best = std::numeric_limits<int32_t>::max();
    auto offer = [&out, &best](const AppPoint& p, int32_t d, int32_t i, uint8_t isVertex,
                               bool tieAllowed) {
        if (d < best) {
            out.clear();
            out.push_back({p, i, isVertex});
            best = d;
        } else if (d == best && tieAllowed) {
            out.push_back({p, i, isVertex});
        }
    };
    for (int32_t i = 0; i < n; ++i) {
        const AppPoint& v = polygon[i];
        const AppPoint& w = polygon[(i + 1) % n];
        if (excluded == nullptr || v != *excluded) {
            offer(v, PointDistance(point, v), i, 1, true);
        }
        AppPoint foot;
        double distance = 0.0;
        // A foot on the edge's end is left to the next edge, which offers that point as its
        // vertex.
        if (ProjectOntoSegment(v, w, point, foot, distance) && foot != w &&
            (excluded == nullptr || foot != *excluded)) {
            // The distance is rounded to whole units so that it can tie with the integer vertex
            // distances. A foot on the edge's start may not tie, since that vertex has just been
            // offered and would be listed twice.
            offer(foot, TruncToCoord(RoundHalfAway(distance)), i, 0, foot != v);
        }
    }
    ZASSERT(!out.empty());
}

// Moves a point to a grid point on the polygon's boundary. A vertex is returned as it is, on the
// grid or not, and an edge without a usable grid point gives one of its ends. For an empty polygon
// the point comes back unchanged.
void SnapOntoBoundary(const Ortho45Grid* grid, const AppPoly& polygon, const AppPoint& point,
                      bool side, AppPoint& out) {
    out = point;
    ZASSERT(polygon.GetCount() > 2);
    if (polygon.GetCount() == 0) {
        return;
    }
    const bool clockwise = polygon.IsClockwise();
    int32_t index = -1;
    uint8_t isVertex = 0;
    if (!FindPointOnBoundary(polygon, point, index, isVertex)) {
        std::vector<BoundaryPoint> nearest;
        NearestBoundaryPoints(polygon, point, nullptr, nearest);
        if (nearest.empty()) {
            ZASSERT_FAILED();
            return;
        }
        // Only the edge or vertex is taken from the search, the first of several equally near; the
        // snapping below still starts from the caller's point.
        index = nearest.front().index;
        isVertex = nearest.front().isVertex;
    }
    const int32_t n = polygon.GetCount();
    if (isVertex != 0) {
        out = polygon[index];
        return;
    }
    const AppPoint p = polygon[index];
    const AppPoint q = polygon[(index + 1) % n];
    // The side is meant relative to the outline, so the orientation enters the choice: equal flags
    // move toward the edge's end, unequal ones toward its start. The snap codes below use the same
    // comparison.
    const AppPoint end = clockwise == side ? q : p;
    if (!IsOnGridLine(grid, p, q)) {
        out = end;
        return;
    }
    int32_t xCode = 0;
    int32_t yCode = 0;
    GridSnapCodes(DirectionOf(p, q), clockwise != side, xCode, yCode);
    out = Snapped(grid, point, xCode, yCode);
    // The snapped point can land beyond the edge's end or beside the edge, for instance on an edge
    // shorter than the grid. The chosen end replaces it then.
    if (!IsNearSegment(p, q, out, 0)) {
        out = end;
    }
}

// --- grid snapping ---

namespace {

// The ring of a scan in progress: the vertices already passed (in order) followed by those
// still to visit (a stack, the vertex being visited on top). Replacing or dropping the visited
// vertex and stepping back cost O(1), where editing one vector in place costs O(n).
class ScanRing {
public:
    // The vertices go in reversed, which puts the ring's first one on top of the stack as the
    // first to be visited.
    explicit ScanRing(const Ring& ring) : todo_(ring.rbegin(), ring.rend()) {}

    bool Done() const { return todo_.empty(); }
    int64_t Size() const { return static_cast<int64_t>(done_.size() + todo_.size()); }
    const AppPoint& Current() const { return todo_.back(); }
    // The neighbours of the visited vertex, round the ring's ends.
    AppPoint Prev() const { return Get(static_cast<int64_t>(done_.size()) - 1); }
    AppPoint Next() const { return Get(static_cast<int64_t>(done_.size()) + 1); }

    void Pass() {
        done_.push_back(todo_.back());
        todo_.pop_back();
    }
    // The dropped vertex goes into neither list, and the vertex after it becomes the visited one.
    void Drop() { todo_.pop_back(); }
    // The visited vertex gives way to a and b, each left out when it equals its neighbour on
    // that side; the scan goes on at the first of them.
    void Replace(const AppPoint& a, const AppPoint& before, const AppPoint& b,
                 const AppPoint& after) {
        // The second point is pushed first so that a ends on top and is visited before b. Both are
        // still to visit, so a scan examines the points it has just inserted.
        todo_.pop_back();
        if (b != after) {
            todo_.push_back(b);
        }
        if (a != before) {
            todo_.push_back(a);
        }
    }
    // Does nothing at the ring's first vertex: the scan does not go backward across the seam.
    void StepBack() {
        if (!done_.empty()) {
            todo_.push_back(done_.back());
            done_.pop_back();
        }
    }
    void Take(Ring& out) {
        out.assign(done_.begin(), done_.end());
        out.insert(out.end(), todo_.rbegin(), todo_.rend());
    }

private:
    // Ring positions count through the passed vertices and then down the stack. With three passed
    // and two to visit, position 3 is the top of the stack, which is the visited vertex, and
    // position 5 wraps to the first one passed.
    AppPoint Get(int64_t i) const {
        const int64_t k = genpoly::WrapIndex(i, Size());
        const auto passed = static_cast<int64_t>(done_.size());
        return k < passed ? done_[static_cast<size_t>(k)]
                          : todo_[todo_.size() - 1 - static_cast<size_t>(k - passed)];
    }

    Ring done_;
    Ring todo_;
};

// Step 3: corners of Q on the wrong side of P are cut off with two points stepped back along
// their edges; false when the visits run out.
bool CutWrongSideCorners(const Ortho45Grid* grid, PolyEdgeIndex& input, bool clockwise, Ring& q) {
    // Every vertex takes a visit at least, so a longer ring runs out of them for sure.
    if (static_cast<int64_t>(q.size()) > kMaxSnapVisits) {
        return false;
    }
    const int32_t period = grid->GridPeriod(-1);
    int32_t visits = 0;
    ScanRing ring(q);
    while (!ring.Done()) {
        if (++visits > kMaxSnapVisits) {
            return false;
        }
        const AppPoint v = ring.Current();
        // Of a counterclockwise polygon the corners must not lie inside the input, of a clockwise
        // one they must. In both cases the comparison passes those on the proper side.
        if (input.IsInside(v) == clockwise) {
            ring.Pass();
            continue;
        }
        const AppPoint prev = ring.Prev();
        const AppPoint next = ring.Next();
        // A full step would overshoot an edge shorter than the grid period, and an off-grid vertex
        // has no full step to the next grid point, so both cases ask for half steps.
        const bool half =
            !grid->IsOnGrid(v) || Distance(v, prev) < period || Distance(v, next) < period;
        AppPoint back = v;
        AppPoint forward = v;
        // One point goes back along the incoming edge and one ahead along the outgoing edge, so
        // the wrong corner becomes a cut between them. Both are visited in turn and cut again if
        // they are still on the wrong side.
        StepAlongDirection(grid, back, DirectionOf(prev, v), true, half);
        StepAlongDirection(grid, forward, DirectionOf(v, next), false, half);
        ring.Replace(back, prev, forward, next);
    }
    // The caller's ring is rewritten only here; when the visits run out it keeps its old vertices.
    ring.Take(q);
    return true;
}

// Step 5: vertices off the grid are replaced by the two grid points on their edges, or dropped
// when their neighbours join straight; sets whether anything changed. False when the visits
// run out: a replacement that brings new off-grid vertices (a grid point clamped at the limits
// of the coordinates) would otherwise go on, and on, growing the ring.
bool SettleOffGridVertices(const Ortho45Grid* grid, PolyEdgeIndex& input, Ring& q,
                           bool& changed) {
    changed = false;
    // The limit grows with the ring, as each vertex needs one visit even when nothing changes: 50
    // vertices allow 1200 visits.
    const int64_t maxVisits = kMaxSnapVisits + 4 * static_cast<int64_t>(q.size());
    int64_t visits = 0;
    ScanRing ring(q);
    while (!ring.Done()) {
        if (++visits > maxVisits) {
            return false;
        }
        const AppPoint v = ring.Current();
        if (grid->IsOnGrid(v) || ring.Size() < 3) {
            ring.Pass();
            continue;
        }
        const AppPoint p = ring.Prev();
        const AppPoint n = ring.Next();
        int32_t xCode = 0;
        int32_t yCode = 0;
        // The incoming edge is snapped with one sense and the outgoing edge with the other, which
        // gives one grid candidate on either side of the vertex.
        GridSnapCodes(DirectionOf(p, v), true, xCode, yCode);
        const AppPoint r = Snapped(grid, v, xCode, yCode);
        GridSnapCodes(DirectionOf(v, n), false, xCode, yCode);
        const AppPoint t = Snapped(grid, v, xCode, yCode);
        // The cut from r to t is taken only if it stays out of the input's interior, is
        // octilinear, and starts and ends on the two edges it shortens. Otherwise the outline
        // would lose clearance or get a slanted or reversed edge.
        if (!input.SegmentEntersInterior(r, t) && IsOctilinear(r, t) &&
            IsNearSegment(p, v, r, 0) && IsNearSegment(v, n, t, 0)) {
            ring.Replace(r, p, t, n);
            // The vertex before has a new neighbour now, so the scan goes back to look at it
            // again.
            ring.StepBack();
            changed = true;
        } else if (!input.SegmentEntersInterior(p, n) && IsOctilinear(p, n) &&
                   PointDistance(v, p) == PointDistance(v, n)) {
            ring.Drop();
            changed = true;
        } else {
            // A vertex that neither way can settle stays off the grid, and the function still
            // answers true; a caller that needs all vertices on the grid has to test them.
            ring.Pass();
        }
    }
    ring.Take(q);
    return true;
}

}  // namespace

// Snaps the edges as whole lines, intersects them to get new corners, then repairs corners that
// fell on the wrong side or off the grid. The polygon is written only at the very end, so on false
// it is unchanged.
bool SnapOctilinearPolygonToGrid(const Ortho45Grid* grid, AppPoly& polygon, int32_t mode) {
    const int32_t n = polygon.GetCount();
    if (grid == nullptr || n == 0) {
        ZASSERT(grid != nullptr);
        return false;
    }
    const bool clockwise = polygon.IsClockwise();
    std::vector<Ortho45Line> lines;
    lines.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const AppPoint& a = polygon[i];
        const AppPoint& b = polygon[(i + 1) % n];
        const bool accepted = mode == kOctilinearOrthogonal ? a == b : IsOctilinear(a, b);
        if (!accepted) {
            return false;
        }
        lines.emplace_back(a, b);
        // Each line moves to the right of its direction: outward for a counterclockwise outline,
        // inward for a clockwise one. This keeps the snapped ring from eating into the clearance.
        lines.back().SnapToGrid(grid, false, false);
    }
    Ring q(static_cast<size_t>(n));
    for (int32_t j = 0; j < n; ++j) {
        // Corner j is where the lines of edges j - 1 and j meet, so corner 0 uses the last line.
        // Neighbouring lines without an intersection, such as parallel ones, end the attempt.
        if (!IntersectLines(lines[static_cast<size_t>((j + n - 1) % n)],
                            lines[static_cast<size_t>(j)], q[static_cast<size_t>(j)])) {
            return false;
        }
    }
    // The index is built from the polygon before any change, so both repair steps measure their
    // points against the input and not against the ring being altered.
    PolyEdgeIndex input(polygon);
    if (!CutWrongSideCorners(grid, input, clockwise, q)) {
        return false;
    }
    AppPoly simplified(q);
    // The cuts may have left straight vertices, spikes and loops. They are removed before the
    // off-grid vertices are settled, because that step judges a vertex by its direct neighbours.
    SimplifyOctilinear(simplified);
    simplified.GetPoints(q);
    bool changed = false;
    if (!SettleOffGridVertices(grid, input, q, changed)) {
        return false;
    }
    if (changed) {
        AppPoly settled(q);
        // Settling can leave a vertex straight between its new neighbours, so only that part of
        // the clean-up is repeated.
        RemoveCollinearVertices(settled, 0);
        settled.GetPoints(q);
    }
    polygon.SetPoints(q);
    return true;
}
