// The octagon shape: separating-axis tests on x, y, y - x and x + y, the crossing-box rule,
// and its eight edges as 45-degree lines.
#include "cmn/geometry/Abstract45Octagon.h"

#include <utility>

#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "gen/Assert.h"
#include "gen/GenRect.h"

// Describes an octagon by a box and two chamfers, and answers overlap, touch and containment by
// comparing its spans on x, y, y - x and x + y. Right, Top and the diagonal spans are computed in
// 64 bits from the stored fields, and values are clamped to int32 when handed out. Lines, octagons
// and points are decided from these spans, with BoxesCross as an early answer between octagons,
// while polygons are tested against the octagon's edges. Set and Rotate90 refresh the stored shape
// class after changing the fields it depends on.
Abstract45Octagon::Abstract45Octagon(int32_t l, int32_t b, int32_t w, int32_t h, int32_t c1,
                                     int32_t c2) {
    Set(l, b, w, h, c1, c2);
}

// The values are stored as given. The vertices keep their order around the outline while chamfer1
// + chamfer2 exceeds neither width nor height.
void Abstract45Octagon::Set(int32_t l, int32_t b, int32_t w, int32_t h, int32_t c1, int32_t c2) {
    left = l;
    bottom = b;
    width = w;
    height = h;
    chamfer1 = c1;
    chamfer2 = c2;
    shapeClass = ComputeShapeClass();
}

int32_t Abstract45Octagon::ComputeShapeClass() const {
    if (chamfer1 == chamfer2) {
        return width >= height ? 1 : 2;
    }
    // Width and height play no part once the chamfers differ.
    return chamfer2 < chamfer1 ? 3 : 4;
}

void Abstract45Octagon::Rotate90(const AppPoint& centre, int32_t angle) {
    ZASSERT(angle % 900 == 0);
    int32_t a = angle % 3600;
    if (a < 0) {
        a += 3600;  // a clockwise quarter turn is three counterclockwise ones
    }
    // A quarter turn carries the top-left corner to a corner of the other diagonal pair, so the
    // two chamfers trade places. A half turn maps each pair onto itself.
    if (a == 900 || a == 2700) {
        std::swap(chamfer1, chamfer2);
    }
    GenRect box(left, bottom, GetRight(), GetTop());
    box.Rotate90(centre, a);
    left = box.left;
    bottom = box.bottom;
    // The size is read back from the turned box, so a 40 by 20 octagon becomes 20 by 40 after a
    // quarter turn.
    width = Clamp32(static_cast<int64_t>(box.right) - box.left);
    height = Clamp32(static_cast<int64_t>(box.top) - box.bottom);
    // The swap can turn class 3 into 4, and exchanged sides can turn 1 into 2, so the class is
    // derived last.
    shapeClass = ComputeShapeClass();
}

bool Abstract45Octagon::Overlaps(const Shape& other) const {
    return other.OverlapsOctagon(*this);
}
bool Abstract45Octagon::Touches(const Shape& other) const {
    return other.TouchesOctagon(*this);
}

bool Abstract45Octagon::OverlapsLine(const Abstract45Line& line) const {
    return TestLine(line, true);
}
bool Abstract45Octagon::TouchesLine(const Abstract45Line& line) const {
    return TestLine(line, false);
}
bool Abstract45Octagon::OverlapsOctagon(const Abstract45Octagon& other) const {
    return TestOctagon(other, true);
}
bool Abstract45Octagon::TouchesOctagon(const Abstract45Octagon& other) const {
    return TestOctagon(other, false);
}
bool Abstract45Octagon::OverlapsPolygon(const AbstractPolygon& poly) const {
    return TestPolygon(poly, true);
}
bool Abstract45Octagon::TouchesPolygon(const AbstractPolygon& poly) const {
    return TestPolygon(poly, false);
}
bool Abstract45Octagon::OverlapsRectangle(const AbstractRectangle& rect) const {
    return rect.OverlapsOctagon(*this);
}
bool Abstract45Octagon::TouchesRectangle(const AbstractRectangle& rect) const {
    return rect.TouchesOctagon(*this);
}

// The sides of the octagon and a 45-degree line have their normals among the four axes, so four
// overlapping spans prove that the two meet.
bool Abstract45Octagon::TestLine(const Abstract45Line& line, bool strict) const {
    auto test = strict ? IntervalsOverlap : IntervalsTouch;
    if (!test(line.GetLeft(), line.GetRight(), left, Right()) ||
        !test(line.GetBottom(), line.GetTop(), bottom, Top())) {
        return false;
    }
    AppPoint first, second;
    line.ProjectionEnds(first, second);
    if (!test(static_cast<int64_t>(first.y) - first.x, static_cast<int64_t>(second.y) - second.x,
              LowYX(), HighYX())) {
        return false;
    }
    const AppPoint& s = line.GetStart();
    const AppPoint& e = line.GetEnd();
    // Catches a line passing outside a cut corner: for a 100 by 100 octagon at the origin with
    // chamfers of 30, the line (0, 20)-(20, 0) has x + y = 20, below the low span of 30, although
    // the boxes overlap.
    return test(static_cast<int64_t>(s.x) + s.y, static_cast<int64_t>(e.x) + e.y, LowXY(),
                HighXY());
}

bool Abstract45Octagon::TestOctagon(const Abstract45Octagon& other, bool strict) const {
    // A positive answer from BoxesCross is final and skips the span tests.
    if (BoxesCross(*this, other, strict)) {
        return true;
    }
    auto test = strict ? IntervalsOverlap : IntervalsTouch;
    if (!test(left, Right(), other.left, other.Right()) ||
        !test(bottom, Top(), other.bottom, other.Top())) {
        return false;
    }
    if (!test(LowYX(), HighYX(), other.LowYX(), other.HighYX())) {
        return false;
    }
    // With chamfers of 30, 100 by 100 octagons at (0, 0) and (90, 90) have overlapping boxes, yet
    // the first ends at x + y = 170 and the second begins at 210. The facing cuts keep them apart.
    return test(LowXY(), HighXY(), other.LowXY(), other.HighXY());
}

bool Abstract45Octagon::TestPolygon(const AbstractPolygon& poly, bool strict) const {
    auto test = strict ? IntervalsOverlap : IntervalsTouch;
    // The cheap box comparison comes first, so polygons away from the octagon never reach the edge
    // loop.
    if (!test(poly.GetLeft(), poly.GetRight(), left, Right()) ||
        !test(poly.GetBottom(), poly.GetTop(), bottom, Top())) {
        return false;
    }
    if (BoxesCross(*this, poly, strict)) {
        return true;
    }
    // The cuts first: they are where a box test alone would be wrong.
    static constexpr int32_t kEdgeOrder[] = {1, 3, 5, 7, 0, 2, 4, 6};
    // One line object is reused, with GetEdge overwriting it on each pass. A zero chamfer makes
    // its cut a single point, which is tested like the other edges.
    Abstract45Line edge;
    for (int32_t i : kEdgeOrder) {
        GetEdge(i, edge);
        if (strict ? poly.OverlapsLine(edge) : poly.TouchesLine(edge)) {
            return true;
        }
    }
    return false;
}

// The point must lie within all four spans. With a 100 by 100 octagon at the origin and chamfers
// of 30, (10, 10) is inside the box but outside the octagon, as its x + y is 20; (10, 20) sits on
// the cut and counts only when strict is false.
bool Abstract45Octagon::TestPoint(const AppPoint& p, bool strict) const {
    int64_t x = p.x;
    int64_t y = p.y;
    auto within = [strict](int64_t lo, int64_t v, int64_t hi) {
        return strict ? (lo < v && v < hi) : (lo <= v && v <= hi);
    };
    return within(left, x, Right()) && within(bottom, y, Top()) &&
           within(LowYX(), y - x, HighYX()) && within(LowXY(), x + y, HighXY());
}

bool Abstract45Octagon::ContainsPointStrictly(const AppPoint& p) const {
    return TestPoint(p, true);
}
bool Abstract45Octagon::ContainsPoint(const AppPoint& p) const {
    return TestPoint(p, false);
}

namespace {

// |p - q|^2 exactly: int32 differences squared need up to 65 bits.
__int128 SquaredDistance(const AppPoint& p, const AppPoint& q) {
    __int128 dx = static_cast<int64_t>(p.x) - q.x;
    __int128 dy = static_cast<int64_t>(p.y) - q.y;
    return dx * dx + dy * dy;
}

}  // namespace

int32_t Abstract45Octagon::IntersectLine(const Abstract45Line& line, AppPoint& a, int32_t& edgeA,
                                         AppPoint& b, int32_t& edgeB) const {
    const int32_t found = IntersectEdges(*this, 8, line, a, edgeA, b, edgeB);
    // IntersectEdges reports in edge order, so two points are put in order along the line here,
    // and the edge numbers move with them. Equal distances keep the edge order, and b is read only
    // when two points were found.
    if (found == 2 && SquaredDistance(b, line.GetStart()) < SquaredDistance(a, line.GetStart())) {
        std::swap(a, b);
        std::swap(edgeA, edgeB);
    }
    return found;
}

// For a box at (0, 0) of 100 by 60 with chamfers 10 and 20 the vertices are (0, 20), (0, 50), (10,
// 60), (80, 60), (100, 40), (100, 10), (90, 0) and (20, 0). Sums are formed in 64 bits and clamped
// at the end.
AppPoint Abstract45Octagon::Vertex(int32_t i) const {
    int64_t l = left;
    int64_t b = bottom;
    int64_t r = Right();
    int64_t t = Top();
    int64_t x = 0;
    int64_t y = 0;
    switch (i) {
        case 0:
            x = l;
            y = b + chamfer2;
            break;
        case 1:
            x = l;
            y = t - chamfer1;
            break;
        case 2:
            x = l + chamfer1;
            y = t;
            break;
        case 3:
            x = r - chamfer2;
            y = t;
            break;
        case 4:
            x = r;
            y = t - chamfer2;
            break;
        case 5:
            x = r;
            y = b + chamfer1;
            break;
        case 6:
            x = r - chamfer1;
            y = b;
            break;
        default:
            x = l + chamfer2;
            y = b;
            break;
    }
    return AppPoint(Clamp32(x), Clamp32(y));
}

bool Abstract45Octagon::GetEdge(int32_t i, Abstract45Line& out) const {
    // An index past the last edge is an ordinary false, which lets a caller count upwards until it
    // fails. A negative one breaks the precondition asserted below, and where execution continues
    // it is treated as 0.
    if (i > 7) {
        return false;
    }
    ZASSERT(i >= 0);
    // From / to vertex of each edge.
    static constexpr int32_t kEnds[8][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4},
                                            {5, 4}, {6, 5}, {7, 6}, {0, 7}};
    int32_t k = i < 0 ? 0 : i;
    // SetEnds does no snapping and needs none here: a cut spans its chamfer in both x and y, so it
    // already runs at 45 degrees unless a vertex was clamped.
    out.SetEnds(Vertex(kEnds[k][0]), Vertex(kEnds[k][1]));
    return true;
}

bool Abstract45Octagon::GetVertex(int32_t i, AppPoint& out) const {
    if (i > 7) {
        return false;
    }
    ZASSERT(i >= 0);
    // The index rules match those of GetEdge: above 7 gives false with out unchanged, and below 0
    // falls back to vertex 0 after the assertion.
    out = Vertex(i < 0 ? 0 : i);
    return true;
}
