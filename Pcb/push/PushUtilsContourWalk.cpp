// The walks of a contour along the pusher's outline, the reference side of a shove, and the
// tidying of the new segments' joints onto the grid.
#define ZASSERT_SOURCE "Pcb/PushUtils"
#include "Pcb/push/PushUtils.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "Pcb/push/OutlineGeometry.h"
#include "Pcb/push/ProbeUtils.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "gen/Assert.h"

namespace PushUtils {

namespace {

using outline::BoundaryKey;
using outline::Hit;
using outline::KeyOf;

Crossing AsCrossing(const BoundaryPoint& p) {
    return Crossing{kCrossingOnOutline, p.point, p.index, p.isVertex != 0};
}

// The same boundary point on the outline with its vertex order reversed.
Crossing Reversed(const AppPoly& outline, const Crossing& c) {
    const int32_t n = outline.GetCount();
    Crossing r = c;
    if (c.atVertex) {
        r.index = n - 1 - c.index;
    } else {
        r.index = ((n - 2 - c.index) % n + n) % n;
    }
    return r;
}

AppPoly ReversedOutline(const AppPoly& outline) {
    std::vector<AppPoint> points;
    outline.GetPoints(points);
    std::reverse(points.begin(), points.end());
    return AppPoly(points);
}

// The walk in vertex order: from, the vertices passed, to.
void WalkForward(const AppPoly& outline, const Crossing& from, const Crossing& to,
                 std::vector<AppPoint>& points) {
    const int32_t n = outline.GetCount();
    const BoundaryKey f = KeyOf(outline, from);
    const BoundaryKey t = KeyOf(outline, to);
    points.push_back(from.point);
    const bool aheadOnSameEdge = t.edge == f.edge && f.along < t.along;
    if (!(f == t) && !aheadOnSameEdge) {
        int32_t j = (f.edge + 1) % n;
        for (int32_t steps = 0; steps < n; ++steps) {
            points.push_back(outline[j]);
            if (j == t.edge) {
                break;
            }
            j = (j + 1) % n;
        }
    }
    points.push_back(to.point);
    points.erase(std::unique(points.begin(), points.end()), points.end());
}

double PathLength(const std::vector<AppPoint>& points) {
    double length = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        length += outline::Distance(points[i], points[i + 1]);
    }
    return length;
}

// The outline crossings candidate for one end: the crossing itself, or for an end inside
// the outline the boundary points nearest to it.
std::vector<Crossing> Candidates(const AppPoly& outline, const Crossing& c) {
    std::vector<Crossing> out;
    if (c.state != kCrossingInside) {
        out.push_back(c);
        return out;
    }
    std::vector<BoundaryPoint> nearest;
    Ortho45Utils::NearestOutlinePoints(outline, c.point, AppPoint(-1, -1), nearest);
    for (const BoundaryPoint& p : nearest) {
        out.push_back(AsCrossing(p));
    }
    return out;
}

bool IsLineObject(const DrawObj* object) {
    return ProbeUtils::IsLine(object);
}

// The end of a that lies nearest to an end of b, and that end of b.
void NearestEnds(const Line& a, const Line& b, bool& aAtEnd, bool& bAtEnd) {
    double best = -1;
    for (const bool ae : {true, false}) {
        for (const bool be : {false, true}) {
            const AppPoint pa = ae ? a.EndPoint() : a.StartPoint();
            const AppPoint pb = be ? b.EndPoint() : b.StartPoint();
            const double d = outline::Distance(pa, pb);
            if (best < 0 || d < best) {
                best = d;
                aAtEnd = ae;
                bAtEnd = be;
            }
        }
    }
}

void SetEnd(Line& line, bool atEnd, const AppPoint& p) {
    if (atEnd) {
        line.SetSecondEnd(p);
    } else {
        line.SetFirstEnd(p);
    }
    line.UpdateBounds();
}

Line* ConnectingSegment(const Line& like, const AppPoint& a, const AppPoint& b) {
    Line* line = Line::LineFromPoints(a, b, like.GetWidth(), Line::kPenContinuous);
    line->SetLayer(like.GetLayer());
    line->SetNetIndex(like.GetNetIndex());
    line->UpdateBounds();
    return line;
}

// Puts the joint of segments i and i + 1 onto the grid: each side's joint end moves along its
// own segment to the nearest grid point, and a short piece (or a dogleg of two) joins them.
void GridJoint(const Ortho45Grid& grid, std::vector<DrawObj*>& segments, size_t i) {
    auto& a = *static_cast<Line*>(segments[i]);
    auto& b = *static_cast<Line*>(segments[i + 1]);
    bool aAtEnd = true;
    bool bAtEnd = false;
    NearestEnds(a, b, aAtEnd, bAtEnd);
    const AppPoint ja = aAtEnd ? a.EndPoint() : a.StartPoint();
    const AppPoint jb = bAtEnd ? b.EndPoint() : b.StartPoint();
    if (ja == jb && grid.IsOnGrid(ja)) {
        return;
    }
    const AppPoint ga = outline::GridPointTowards(grid, ja, aAtEnd ? a.StartPoint() : a.EndPoint());
    const AppPoint gb = outline::GridPointTowards(grid, jb, bAtEnd ? b.StartPoint() : b.EndPoint());
    std::vector<AppPoint> bridge{ga};
    AppPoint corner;
    if (ga != gb && !IsOctilinear(ga, gb)) {
        if (!DoglegCorner(ga, gb, corner)) {
            return;
        }
        bridge.push_back(corner);
    }
    bridge.push_back(gb);
    SetEnd(a, aAtEnd, ga);
    SetEnd(b, bAtEnd, gb);
    std::vector<DrawObj*> pieces;
    for (size_t k = 0; k + 1 < bridge.size(); ++k) {
        if (bridge[k] != bridge[k + 1]) {
            pieces.push_back(ConnectingSegment(a, bridge[k], bridge[k + 1]));
        }
    }
    segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(i) + 1, pieces.begin(),
                    pieces.end());
}

// Moves the free end of an end segment that lies inside the outline onto it, along the
// segment.
void EndOntoOutline(const AppPoly& outline, Line& segment, bool freeAtEnd) {
    AppPoint free = freeAtEnd ? segment.EndPoint() : segment.StartPoint();
    const AppPoint other = freeAtEnd ? segment.StartPoint() : segment.EndPoint();
    if (outline::StrictlyInside(outline, free)) {
        std::vector<Hit> hits;
        outline::SegmentHits(outline, free, other, hits);
        Hit nearest;
        if (outline::NearestHit(hits, free, nearest) && nearest.point != other) {
            free = nearest.point;
        }
    }
    // A dangling end stays on the grid: along the segment, which keeps it on the outline
    // when the segment runs along it.
    if (const Ortho45Grid* grid = CurrentGrid()) {
        const AppPoint snapped = outline::GridPointTowards(*grid, free, other);
        if (snapped != other) {
            free = snapped;
        }
    }
    SetEnd(segment, freeAtEnd, free);
}

void DropZeroLength(std::vector<DrawObj*>& segments) {
    auto zero = [](DrawObj* object) {
        const auto* line = static_cast<const Line*>(object);
        if (line->StartPoint() != line->EndPoint()) {
            return false;
        }
        delete object;
        return true;
    };
    segments.erase(std::remove_if(segments.begin(), segments.end(), zero), segments.end());
}

// Whether the line reaches the outline's boundary or beyond.
bool ReachesBoundary(const AppPoly& outline, const Line& line) {
    if (!outline::StrictlyInside(outline, line.StartPoint()) ||
        !outline::StrictlyInside(outline, line.EndPoint())) {
        return true;
    }
    std::vector<Hit> hits;
    outline::SegmentHits(outline, line.StartPoint(), line.EndPoint(), hits);
    return !hits.empty();
}

// The chain's start on an arc that leads on from it (by its path code), and the direction
// opposite to the arc's tangent there; false for a degenerate arc.
bool ArcBackwardsAtStart(const MorvelArc& arc, int32_t code, AppPoint& start, double& dx,
                         double& dy) {
    const AppArc& circle = arc.GetAppArc();
    start = code == kChainBackward ? arc.PathEnd() : arc.PathStart();
    const double rx = static_cast<double>(start.x) - circle.centre.x;
    const double ry = static_cast<double>(start.y) - circle.centre.y;
    if (rx == 0 && ry == 0) {
        return false;
    }
    // The arc runs counter-clockwise from its start point to its end point: leading on from
    // its start point the tangent turns the radius a quarter left, from its end point a
    // quarter right. Backwards is the other way.
    const bool fromStartPoint = start == circle.startPoint;
    dx = fromStartPoint ? ry : -ry;
    dy = fromStartPoint ? -rx : rx;
    return true;
}

}  // namespace

double WalkOutline(const AppPoly& outline, const Crossing& from, const Crossing& to,
                   int32_t direction, std::vector<AppPoint>& points) {
    points.clear();
    if (outline.GetCount() < 3 || from.index < 0 || to.index < 0) {
        ZASSERT_FAILED();
        return 0.0;
    }
    if (direction == kWalkForward) {
        WalkForward(outline, from, to, points);
    } else {
        const AppPoly reversed = ReversedOutline(outline);
        WalkForward(reversed, Reversed(outline, from), Reversed(outline, to), points);
    }
    return PathLength(points);
}

int32_t WalkDirection(const AppPoly& outline, const Crossing& from, const Crossing& to,
                      const Crossing& reference) {
    if (outline.GetCount() < 3 || from.index < 0 || to.index < 0 || reference.index < 0) {
        ZASSERT_FAILED();
        return kWalkForward;
    }
    const BoundaryKey f = KeyOf(outline, from);
    const BoundaryKey t = KeyOf(outline, to);
    const BoundaryKey r = KeyOf(outline, reference);
    if (f == t || f == r || t == r) {
        ZASSERT_FAILED();
        return kWalkForward;
    }
    const bool between = f < t ? (f < r && r < t) : (t < r ? f < r : true);
    return between ? kWalkForward : kWalkBackward;
}

bool OutlinePath(const AppPoly& outline, const Crossing& first, const Crossing& last,
                 const Crossing& reference, int32_t mode, bool allowEmpty,
                 std::vector<AppPoint>& path, int32_t& side) {
    path.clear();
    side = -1;
    if (outline.GetCount() <= 2 || first.state == kCrossingNone || last.state == kCrossingNone) {
        ZASSERT_FAILED();
        return false;
    }
    if (outline.IsClockwise()) {
        ZASSERT_FAILED();
        return false;
    }
    bool found = false;
    double best = 0;
    std::vector<AppPoint> walk;
    for (const Crossing& from : Candidates(outline, first)) {
        for (const Crossing& to : Candidates(outline, last)) {
            std::vector<int32_t> directions;
            if (KeyOf(outline, from) == KeyOf(outline, to)) {
                directions.push_back(kWalkForward);  // the walk stays put either way
            } else if (mode == kContourShove &&
                       !(KeyOf(outline, reference) == KeyOf(outline, from)) &&
                       !(KeyOf(outline, reference) == KeyOf(outline, to))) {
                directions.push_back(WalkDirection(outline, from, to, reference));
            } else if (mode == kContourHugForward) {
                directions.push_back(kWalkForward);
            } else if (mode == kContourHugBackward) {
                directions.push_back(kWalkBackward);
            } else {
                directions = {kWalkForward, kWalkBackward};
            }
            for (const int32_t direction : directions) {
                const double length = WalkOutline(outline, from, to, direction, walk);
                if ((length > 0 || allowEmpty) && (!found || length < best)) {
                    found = true;
                    best = length;
                    path = walk;
                    side = direction;
                }
            }
        }
    }
    return found;
}

bool CheckStartSide(const AppPoly& outline, const std::vector<DrawObj*>& chain,
                    Crossing& reference) {
    reference = Crossing{};
    std::vector<int32_t> codes;
    if (outline.GetCount() < 3 || !ChainCodes(chain, codes)) {
        return false;
    }
    size_t at = 0;
    while (at < chain.size() && codes[at] == kChainPadVia) {
        ++at;
    }
    if (at == chain.size()) {
        return false;
    }
    // The trace's direction into the outline at the point it is carried on from.
    AppPoint from;
    double dx = 0;
    double dy = 0;
    if (chain[at]->GetKind() == ObjKind::kArc) {
        // An arc leads on from the chain's start along its tangent there; carried on
        // backwards from that point.
        if (!ArcBackwardsAtStart(static_cast<const MorvelArc&>(*chain[at]), codes[at], from, dx,
                                 dy)) {
            return false;
        }
    } else if (IsLineObject(chain[at])) {
        auto* line = static_cast<Line*>(chain[at]);
        int32_t code = codes[at];
        // Back along the trace until a line that reaches the outline's boundary.
        std::unordered_set<const DrawObj*> seen{line};
        while (!ReachesBoundary(outline, *line)) {
            std::vector<DrawObj*> found;
            std::vector<int32_t> foundCodes;
            ConnectedAtEnd(line, code, true, found, foundCodes);
            if (found.size() != 1 || !IsLineObject(found[0]) || !seen.insert(found[0]).second) {
                return false;
            }
            line = static_cast<Line*>(found[0]);
            code = foundCodes[0];
        }
        // The trace runs into the outline towards its end inside (the chain's start on the
        // first line, the joint with the line walked from on the others); carried on straight
        // from there it leaves the outline on the reference's side.
        const AppPoint tail = code == kChainBackward ? line->EndPoint() : line->StartPoint();
        const AppPoint head = code == kChainBackward ? line->StartPoint() : line->EndPoint();
        const bool walked = line != chain[at];
        from = walked ? head : tail;
        const AppPoint back = walked ? tail : head;
        dx = static_cast<double>(from.x) - back.x;
        dy = static_cast<double>(from.y) - back.y;
    } else {
        return false;
    }
    const double length = std::hypot(dx, dy);
    if (length <= 0) {
        return false;
    }
    const AppRect& box = outline.GetBounds();
    const Ortho45Grid* grid = CurrentGrid();
    const double reach = std::hypot(static_cast<double>(box.right) - box.left,
                                    static_cast<double>(box.top) - box.bottom) +
                         (grid != nullptr ? grid->GridPeriod(-1) : 0) + 1;
    const AppPoint to(static_cast<int32_t>(std::llround(from.x + dx / length * reach)),
                      static_cast<int32_t>(std::llround(from.y + dy / length * reach)));
    std::vector<Hit> hits;
    outline::SegmentHits(outline, from, to, hits);
    hits.erase(
        std::remove_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.point == from; }),
        hits.end());
    Hit nearest;
    if (!outline::NearestHit(hits, from, nearest)) {
        return false;
    }
    int32_t index = -1;
    bool atVertex = false;
    if (!outline::OnBoundary(outline, nearest.point, index, atVertex)) {
        index = nearest.edge;
    }
    reference = Crossing{kCrossingOnOutline, nearest.point, index, atVertex};
    return true;
}

void TidySegments(const AppPoly& outline, int32_t firstState, int32_t lastState, int32_t /*side*/,
                  std::vector<DrawObj*>& newSegments) {
    if (!std::all_of(newSegments.begin(), newSegments.end(), IsLineObject)) {
        return;
    }
    DropZeroLength(newSegments);
    if (newSegments.empty()) {
        return;
    }
    const Ortho45Grid* grid = CurrentGrid();
    if (grid != nullptr && newSegments.size() >= 2) {
        if (lastState == kCrossingOnOutline) {
            GridJoint(*grid, newSegments, newSegments.size() - 2);
        }
        if (firstState == kCrossingOnOutline) {
            GridJoint(*grid, newSegments, 0);
        }
    }
    // An end left inside the outline is brought back onto it; a single segment may have
    // either end there.
    const size_t n = newSegments.size();
    auto freeEnd = [&](size_t at, size_t neighbour) {
        bool atEnd = true;
        bool otherAtEnd = false;
        NearestEnds(*static_cast<Line*>(newSegments[at]),
                    *static_cast<Line*>(newSegments[neighbour]), atEnd, otherAtEnd);
        EndOntoOutline(outline, *static_cast<Line*>(newSegments[at]), !atEnd);
    };
    if (n == 1 && (firstState == kCrossingInside || lastState == kCrossingInside)) {
        // The free end is the one at the outline; the other joins the rest of the trace.
        auto& only = *static_cast<Line*>(newSegments[0]);
        int32_t index = -1;
        bool atVertex = false;
        for (const bool atEnd : {false, true}) {
            const AppPoint p = atEnd ? only.EndPoint() : only.StartPoint();
            if (outline::StrictlyInside(outline, p) ||
                outline::OnBoundary(outline, p, index, atVertex)) {
                EndOntoOutline(outline, only, atEnd);
                break;
            }
        }
    } else if (n >= 2) {
        if (firstState == kCrossingInside) {
            freeEnd(0, 1);
        }
        if (lastState == kCrossingInside) {
            freeEnd(n - 1, n - 2);
        }
    }
    DropZeroLength(newSegments);
}

}  // namespace PushUtils
