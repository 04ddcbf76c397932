// EnhPoly: outlines with straight and arc edges.
#include "gen/EnhPoly.h"

#include <algorithm>
#include <cstdlib>

#include "gen/Assert.h"
#include "gen/GenArc.h"
#include "gen/GenPoly.h"
#include "gen/GenPolyDetail.h"
#include "gen/GeometricUtils.h"

using genpoly::Box;

namespace {

// Margin of the edge boxes that preselect edge pairs: covers the 10-unit widths and
// tolerances of the arc tests and their rounding.
constexpr int64_t kBoxMargin = 16;

// The arc of edge (v, next) as (centre, start, end) counterclockwise.
ArcPoints EdgeArc(const EnhVertex& v, const EnhVertex& next) {
    // A positive sweep runs counterclockwise from v to next and is taken as it is; a negative one
    // runs clockwise, so the ends are swapped to describe the same arc counterclockwise. An edge
    // from A to B with sweep -900 gives start B and end A. Callers pass only edges whose sweep is
    // not 0.
    ArcPoints arc;
    ArcCentre(arc.centre, v.Point(), next.Point(), v.sweep);
    if (v.sweep > 0) {
        arc.start = v.Point();
        arc.end = next.Point();
    } else {
        arc.start = next.Point();
        arc.end = v.Point();
    }
    return arc;
}

}  // namespace

EnhVertex EnhPoly::At(int32_t index) const {
    if (index < 0 || index >= Count()) {
        ZASSERT_FAILED();
        return EnhVertex{};
    }
    return vertices_[static_cast<size_t>(index)];
}

// An edge is named by the index of its first vertex, and that vertex carries the edge's sweep. The
// modulo closes the outline: in a polygon of 4, edge 3 runs from vertex 3 to vertex 0.
void EnhPoly::GetEdge(int32_t index, EnhVertex& first, EnhVertex& second) const {
    if (index < 0 || index >= Count()) {
        ZASSERT_FAILED();
        first = EnhVertex{};
        second = EnhVertex{};
        return;
    }
    first = vertices_[static_cast<size_t>(index)];
    second = vertices_[static_cast<size_t>((index + 1) % Count())];
}

void EnhPoly::SetVertex(const EnhVertex& v, int32_t index) {
    if (index < 0 || index > Count()) {
        ZASSERT_FAILED();
        return;
    }
    if (index == Count()) {
        vertices_.push_back(v);  // the check lets the count through: it appends
    } else {
        vertices_[static_cast<size_t>(index)] = v;
    }
}

// The removed vertex takes its sweep with it. The vertex before it keeps its own sweep, which from
// then on describes the edge to the new neighbour, so removing the end of an arc changes the arc's
// shape.
void EnhPoly::RemoveAt(int32_t index) {
    if (index >= 0 && index < Count()) {
        vertices_.erase(vertices_.begin() + index);
    }
}

// Only the positions are handed over, so arc edges become their chords. The two checks merely
// report: the points are appended to whatever the target already holds.
void EnhPoly::ToGenPoly(GenPoly& out) const {
    ZASSERT(out.Count() == 0);
    ZASSERT(Count() >= 3);
    for (const EnhVertex& v : vertices_) {
        out.Append(v.Point());
    }
}

// A straight edge adds only its first vertex, since its end is the next edge's start. An arc adds
// the box of the arc itself, which can reach beyond both ends. For an empty polygon left stays
// above right, so IsValid, IsInside and OnBoundary turn it down by its box.
GenRect EnhPoly::GetBounds() const {
    // 60 inches in database units of 10 nm: an empty polygon's box starts beyond any board.
    const int32_t start = 60 * 2540000;
    GenRect box(start, start, 0, 0);
    auto add = [&box](int32_t x, int32_t y) {
        box.left = std::min(box.left, x);
        box.bottom = std::min(box.bottom, y);
        box.right = std::max(box.right, x);
        box.top = std::max(box.top, y);
    };
    const int32_t n = Count();
    for (int32_t i = 0; i < n; ++i) {
        const EnhVertex& v = vertices_[static_cast<size_t>(i)];
        if (v.sweep == 0) {
            add(v.x, v.y);
            continue;
        }
        const ArcPoints arc = EdgeArc(v, vertices_[static_cast<size_t>((i + 1) % n)]);
        const GenArc genArc(arc.centre, PointDistance(arc.centre, arc.start),
                            AngleTenths(arc.centre, arc.start), AngleTenths(arc.centre, arc.end));
        GenRect r;
        genArc.GetBounds(r);
        add(r.left, r.bottom);
        add(r.right, r.top);
    }
    return box;
}

void EnhPoly::Reverse() {
    const int32_t n = Count();
    if (n < 3) {
        return;
    }
    // Vertex 0 stays in place while the others swap order, so the sweeps have to move by one
    // vertex as well as change sign. With vertices A, B, C, D and sweeps a, b, c, d the result is
    // A, D, C, B with -d, -c, -b, -a: the edge from A to D now carries the negated sweep of the
    // one from D to A.
    std::reverse(vertices_.begin() + 1, vertices_.end());
    // Saved first because the loop's first pass overwrites it; it belongs to the edge that now
    // ends the outline.
    const int16_t firstSweep = vertices_[0].sweep;
    for (int32_t i = 1; i < n; ++i) {
        vertices_[static_cast<size_t>(i - 1)].sweep =
            static_cast<int16_t>(-vertices_[static_cast<size_t>(i)].sweep);
        vertices_[static_cast<size_t>(i)].sweep = 0;
    }
    vertices_[static_cast<size_t>(n - 1)].sweep = static_cast<int16_t>(-firstSweep);
}

// Judged from the vertices alone, as if each arc were its chord.
bool EnhPoly::IsClockwise() const {
    if (vertices_.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    return genpoly::RingIsClockwise(
        Count(), [this](int32_t i) { return vertices_[static_cast<size_t>(i)].Point(); });
}

void EnhPoly::MakeClockwise() {
    // The test for an empty polygon comes first because IsClockwise reports that case as an error.
    if (!vertices_.empty() && !IsClockwise()) {
        Reverse();
    }
}

void EnhPoly::MakeCounterClockwise() {
    if (!vertices_.empty() && IsClockwise()) {
        Reverse();
    }
}

bool EnhPoly::IsValid() const {
    const GenRect b = GetBounds();
    // The cheap tests come first, and the edge searches run only for an outline with an area and
    // at least three vertices.
    return b.right > b.left && b.top > b.bottom && Count() >= 3 && !HasProblems();
}

bool EnhPoly::HasProblems() const {
    return HasAdjacentOverlap() || HasSelfIntersection();
}

// Neighbouring edges share a vertex, so a single common point is normal and only a second one
// counts as overlap. All n pairs are tested, the closing pair of last and first edge included.
bool EnhPoly::HasAdjacentOverlap() const {
    const int32_t n = Count();
    if (n < 3) {
        return false;
    }
    for (int32_t i = 0; i < n; ++i) {
        EnhVertex a0;
        EnhVertex a1;
        EnhVertex b0;
        EnhVertex b1;
        GetEdge(i, a0, a1);
        GetEdge((i + 1) % n, b0, b1);
        if (!(a1 == b0)) {
            ZASSERT_FAILED();
            continue;
        }
        AppPoint out1;
        AppPoint out2;
        if (a0.sweep != 0 && b0.sweep != 0) {
            if (ArcArcIntersection(EdgeArc(a0, a1), EdgeArc(b0, b1), out1, out2) == 2) {
                return true;
            }
        } else if (a0.sweep != 0) {
            const ArcPoints arc = EdgeArc(a0, a1);
            if (ArcSegmentIntersection(arc.centre, arc.start, arc.end, b0.Point(), b1.Point(),
                                       kTolerance, out1, out2) > 1) {
                return true;
            }
        } else if (b0.sweep != 0) {
            const ArcPoints arc = EdgeArc(b0, b1);
            if (ArcSegmentIntersection(arc.centre, arc.start, arc.end, a0.Point(), a1.Point(),
                                       kTolerance, out1, out2) > 1) {
                return true;
            }
        } else if (IsNearSegment(a0.Point(), a1.Point(), b1.Point(), kTolerance) ||
                   IsNearSegment(b0.Point(), b1.Point(), a0.Point(), kTolerance)) {
            return true;
        }
    }
    return false;
}

bool EnhPoly::HasSelfIntersection() const {
    const int32_t n = Count();
    // In a triangle every two edges are neighbours, and those pairs belong to HasAdjacentOverlap.
    if (n <= 3) {
        return false;
    }
    // Only edges whose grown boxes meet can intersect; the tree keeps the pair search near
    // linear on large outlines.
    std::vector<Box> boxes(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const EnhVertex& v = vertices_[static_cast<size_t>(i)];
        const EnhVertex& next = vertices_[static_cast<size_t>((i + 1) % n)];
        Box b = Box::Of(v.Point(), next.Point(), kBoxMargin);
        // An arc can bulge away from the box of its two ends, so the box of its full circle is
        // added. That is larger than needed, but it cannot leave out a part of the arc.
        if (v.sweep != 0) {
            const ArcPoints arc = EdgeArc(v, next);
            const int64_t r = PointDistance(arc.centre, arc.start) + kBoxMargin;
            b.Add(Box{arc.centre.x - r, arc.centre.y - r, arc.centre.x + r, arc.centre.y + r});
        }
        boxes[static_cast<size_t>(i)] = b;
    }
    const genpoly::EdgeBoxTree tree(n,
                                    [&boxes](int64_t i) { return boxes[static_cast<size_t>(i)]; });
    // Each pair is visited once and neighbours are skipped. Edge 0 stops at n - 2 because edge n -
    // 1 touches it at vertex 0. With 5 edges the pairs are 0-2, 0-3, 1-3, 1-4 and 2-4.
    for (int32_t i = 0; i + 2 < n; ++i) {
        const int32_t last = i == 0 ? n - 2 : n - 1;
        const Box& query = boxes[static_cast<size_t>(i)];
        if (tree.Visit(i + 2, last, query, [&](int64_t j) {
                return boxes[static_cast<size_t>(j)].Meets(query) &&
                       EdgesIntersect(i, static_cast<int32_t>(j));
            })) {
            return true;
        }
    }
    return false;
}

bool EnhPoly::EdgesIntersect(int32_t a, int32_t b) const {
    const int32_t n = Count();
    if (a < 0 || a >= n) {
        ZASSERT_FAILED();
        return false;
    }
    if (b < 0 || b >= n) {
        ZASSERT_FAILED();
        return false;
    }
    if (a == b) {
        return false;
    }
    EnhVertex a0;
    EnhVertex a1;
    EnhVertex b0;
    EnhVertex b1;
    GetEdge(a, a0, a1);
    GetEdge(b, b0, b1);
    if (a0.sweep != 0 && b0.sweep != 0) {
        return ArcArcIntersectionWidths(EdgeArc(a0, a1), EdgeArc(b0, b1), kTolerance, kTolerance);
    }
    if (a0.sweep == 0 && b0.sweep == 0) {
        const int32_t c = ClassifySegments(a0.Point(), a1.Point(), b0.Point(), b1.Point());
        return c == 1 || c == 2;
    }
    // Exactly one of the two edges is an arc here, so the arc comes from that one and the
    // segment's ends from the other.
    const ArcPoints arc = a0.sweep != 0 ? EdgeArc(a0, a1) : EdgeArc(b0, b1);
    const AppPoint p1 = a0.sweep != 0 ? b0.Point() : a0.Point();
    const AppPoint p2 = a0.sweep != 0 ? b1.Point() : a1.Point();
    return ArcSegmentIntersects(arc.centre, arc.start, arc.end, p1, p2, kTolerance);
}

int32_t EnhPoly::FindEdgeNear(EnhVertex& first, EnhVertex& second, const AppPoint& p,
                              int32_t tolerance) const {
    if (tolerance < 0) {
        ZASSERT_FAILED();
    }
    const int32_t n = Count();
    if (n == 0) {
        return 0;
    }
    // Two vertices stand for a full circle: vertex 0 is the centre, with a sweep of 3600 tenths of
    // a degree, and vertex 1 a point on the circle. The tolerance is a full width, half of it on
    // each side: with radius 1000 and tolerance 10, distances from 995 to 1005 match.
    if (n == 2) {
        const EnhVertex& v0 = vertices_[0];
        ZASSERT(v0.sweep == 3600);
        const int64_t r = PointDistance(v0.Point(), vertices_[1].Point());
        const int64_t d = PointDistance(v0.Point(), p);
        if (r - tolerance / 2 <= d && d <= r + tolerance / 2) {
            first = v0;
            second = vertices_[1];
            return 0;
        }
        return -1;
    }
    // The first match in index order wins, not the nearest edge, so a point close to a corner can
    // be near both edges and gets the lower index.
    for (int32_t i = 0; i < n; ++i) {
        const EnhVertex& v = vertices_[static_cast<size_t>(i)];
        const EnhVertex& next = vertices_[static_cast<size_t>((i + 1) % n)];
        bool near = false;
        if (v.sweep != 0) {
            const ArcPoints arc = EdgeArc(v, next);
            near = IsOnArc(arc.centre, arc.start, arc.end, p, tolerance);
        } else {
            near = IsNearSegment(v.Point(), next.Point(), p, tolerance);
        }
        if (near) {
            first = v;
            second = next;
            return i;
        }
    }
    return -1;
}

namespace {

bool InRect(const GenRect& r, const AppPoint& p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top;
}

}  // namespace

bool EnhPoly::IsInside(const AppPoint& p) const {
    // This has to come before IsClockwise, which reports an empty polygon as an error; the box of
    // an empty polygon holds no point.
    if (!InRect(GetBounds(), p)) {
        return false;
    }
    // The point is first tested against the polygon of chords, and then each arc may correct the
    // answer. An outward arc adds the area beyond its chord, an inward arc takes some away.
    const bool cw = IsClockwise();
    GenPoly chord;
    for (const EnhVertex& v : vertices_) {
        chord.Append(v.Point());
    }
    const bool inChord = chord.IsInside(p);
    const int32_t n = Count();
    for (int32_t i = 0; i < n; ++i) {
        const EnhVertex& v = vertices_[static_cast<size_t>(i)];
        if (v.sweep == 0) {
            continue;
        }
        const ArcPoints arc = EdgeArc(v, vertices_[static_cast<size_t>((i + 1) % n)]);
        // A point within the tolerance of an arc counts as boundary, not as inside. ContainsPoint
        // accepts it through OnBoundary.
        if (IsOnArc(arc.centre, arc.start, arc.end, p, kTolerance)) {
            return false;
        }
        // An arc bulges outward when it turns the same way as the outline. Take a counterclockwise
        // square from (0,0) to (1000,1000) whose right side has sweep 1800: (1200,500) is outside
        // the chords but within the arc's half disc, so the answer becomes true. With sweep -1800
        // the arc cuts inward, and (800,500) turns from inside to outside.
        const bool outward = (v.sweep > 0) != cw;
        if (outward != inChord && IsInArcSector(arc.centre, arc.start, arc.end, p)) {
            return !inChord;
        }
    }
    return inChord;
}

bool EnhPoly::OnBoundary(const AppPoint& p) const {
    if (!InRect(GetBounds(), p)) {
        return false;
    }
    const int32_t n = Count();
    for (const EnhVertex& v : vertices_) {
        if (v.Point() == p) {
            return true;
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        const EnhVertex& v = vertices_[static_cast<size_t>(i)];
        const EnhVertex& next = vertices_[static_cast<size_t>((i + 1) % n)];
        if (v.sweep != 0) {
            const ArcPoints arc = EdgeArc(v, next);
            if (IsOnArc(arc.centre, arc.start, arc.end, p, kTolerance)) {
                return true;
            }
        } else if (IsNearSegment(v.Point(), next.Point(), p, kTolerance)) {
            return true;
        }
    }
    return false;
}

bool EnhPoly::ContainsPoint(const AppPoint& p) const {
    return OnBoundary(p) || IsInside(p);
}

// With both ends in the polygon, the segment can leave it only by crossing an edge, so the loop
// looks for a crossing. An arc does not count when either end of the segment lies on it, which
// lets a segment start or stop on the outline.
bool EnhPoly::SegmentInside(const AppPoint& p1, const AppPoint& p2) const {
    if (!ContainsPoint(p1) || !ContainsPoint(p2)) {
        return false;
    }
    const int32_t n = Count();
    for (int32_t i = 0; i < n; ++i) {
        const EnhVertex& v = vertices_[static_cast<size_t>(i)];
        const EnhVertex& next = vertices_[static_cast<size_t>((i + 1) % n)];
        if (v.sweep != 0) {
            const ArcPoints arc = EdgeArc(v, next);
            if (ArcSegmentIntersects(arc.centre, arc.start, arc.end, p1, p2, kTolerance) &&
                !IsOnArc(arc.centre, arc.start, arc.end, p1, kTolerance) &&
                !IsOnArc(arc.centre, arc.start, arc.end, p2, kTolerance)) {
                return false;
            }
        } else if (SegmentsIntersect(v.Point(), next.Point(), p1, p2) &&
                   ClassifySegments(v.Point(), next.Point(), p1, p2) == 1) {
            return false;
        }
    }
    return true;
}

bool EnhPoly::IntersectsRect(const GenRect& rect) const {
    const GenRect bounds = GetBounds();
    const GenRect clipped(std::max(rect.left, bounds.left), std::max(rect.bottom, bounds.bottom),
                          std::min(rect.right, bounds.right), std::min(rect.top, bounds.top));
    if (clipped.left > clipped.right || clipped.bottom > clipped.top) {
        return false;
    }
    // The clipped rectangle equals the polygon's box only when the given one covers that box, so
    // the whole polygon lies in it and the remaining tests can be left out.
    if (clipped == bounds) {
        return true;
    }
    const AppPoint corners[4] = {AppPoint(rect.left, rect.bottom),
                                 AppPoint(rect.right, rect.bottom), AppPoint(rect.right, rect.top),
                                 AppPoint(rect.left, rect.top)};
    for (const AppPoint& c : corners) {
        if (ContainsPoint(c)) {
            return true;
        }
    }
    // The sides are those of the clipped rectangle: for a box from 0 to 1000 and a rectangle from
    // 900 to 1200 they run from 900 to 1000. The first corner is repeated at the end so that four
    // consecutive pairs make the closed loop.
    const AppPoint sides[5] = {
        AppPoint(clipped.left, clipped.bottom), AppPoint(clipped.right, clipped.bottom),
        AppPoint(clipped.right, clipped.top), AppPoint(clipped.left, clipped.top),
        AppPoint(clipped.left, clipped.bottom)};
    for (int i = 0; i < 4; ++i) {
        if (SegmentInside(sides[i], sides[i + 1])) {
            return true;
        }
    }
    return false;
}

// Vertices are compared by position and index, so the same outline begun at another vertex is not
// equal. Sweeps are not compared.
bool EnhPoly::IsEqual(const EnhPoly& other) const {
    if (Count() != other.Count()) {
        return false;
    }
    for (int32_t i = 0; i < Count(); ++i) {
        if (vertices_[static_cast<size_t>(i)].Point() !=
            other.vertices_[static_cast<size_t>(i)].Point()) {
            return false;
        }
    }
    return true;
}

// The sums are made in 64 bits and then held to the int32 range, whereas AppPoint::Sum wraps.
// Sweeps stay valid because moving an outline does not change its turns.
EnhPoly& EnhPoly::Translate(int32_t dx, int32_t dy) {
    for (EnhVertex& v : vertices_) {
        v.x = Clamp32(int64_t{v.x} + dx);
        v.y = Clamp32(int64_t{v.y} + dy);
    }
    return *this;
}

// The angle is in tenths of a degree. Sweeps are left alone, since a rotation keeps both the size
// and the direction of each turn.
EnhPoly& EnhPoly::Rotate(const AppPoint& centre, int32_t angle) {
    for (EnhVertex& v : vertices_) {
        AppPoint p = v.Point();
        p.Rotate(angle, centre);
        v.x = p.x;
        v.y = p.y;
    }
    return *this;
}

EnhPoly& EnhPoly::Rotate90(const AppPoint& c, int32_t angle) {
    if (angle % 900 != 0) {
        ZASSERT_FAILED();
    }
    for (EnhVertex& v : vertices_) {
        // Both offsets are taken before the switch because v.x is overwritten before v.y is
        // computed. For 900 about (0,0) the point (100,0) has dx 100 and dy 0 and goes to (0,100),
        // a counterclockwise quarter turn. Only 900, 1800 and 2700 move the vertices.
        const int64_t dx = int64_t{v.x} - c.x;
        const int64_t dy = int64_t{v.y} - c.y;
        switch (angle) {
            case 900:
                v.x = Clamp32(c.x - dy);
                v.y = Clamp32(c.y + dx);
                break;
            case 1800:
                v.x = Clamp32(c.x - dx);
                v.y = Clamp32(c.y - dy);
                break;
            case 2700:
                v.x = Clamp32(c.x + dy);
                v.y = Clamp32(c.y - dx);
                break;
            default:
                break;
        }
    }
    return *this;
}

// Mirrors about the vertical line x = c: with c = 1000, an x of 300 becomes 1700. A mirror
// reverses every turn, so the sweeps change sign to keep the arcs on the right side of their
// chords. The vertex order stays, so a clockwise outline comes out counterclockwise.
bool EnhPoly::MirrorAboutX(int32_t c) {
    for (EnhVertex& v : vertices_) {
        v.x = Clamp32(2 * int64_t{c} - v.x);
        v.sweep = static_cast<int16_t>(-int32_t{v.sweep});
    }
    return true;
}
