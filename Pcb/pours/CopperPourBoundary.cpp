// The boundary list of a fill run: the outline's and every obstacle's contour, with a record
// at each crossing of another contour and the depth of each contour's start.
#define ZASSERT_SOURCE "Pcb/CuPour"
#include <algorithm>
#include <cstdlib>
#include <new>
#include <tuple>

#include "Pcb/pours/BoundObj.h"
#include "Pcb/pours/CopperPour.h"
#include "cmn/database/LocIter.h"
#include "cmn/util/MorvelLibGeom.h"
#include "gen/Assert.h"
#include "gen/GeometricUtils.h"

namespace {

// What edge a of polygon A meets in the other contour.
constexpr int32_t kObstacleAgainstObstacle = 1;
constexpr int32_t kObstacleAgainstOutline = 2;
// The type steers two things: which sign CrossingDirection gives a code, and which sign
// StartInside takes for entering. Both must treat a type alike, or the start depths no longer
// agree with the crossings that follow them.
constexpr int32_t kOutlineAgainstObstacle = 3;

// One crossing on the edge being walked, held until the edge's crossings are sorted. The direction
// is the change of depth when passing it: +1 for going into an obstacle, -1 for leaving one.
// Against the outline it is the reverse, because there the outside is what counts as covered.
struct CrossingEntry {
    AppPoint at;
    int8_t direction;
    // The crossed contour: the obstacle's own reference, or 0 where an obstacle's edge meets the
    // outline.
    int32_t reference;
    // The result of SegmentsIntersectExact, 1 or 2; CleanContour drops repeats only after a
    // crossing of kind 2.
    uint8_t kind;
};

// Wraps the index both ways, so callers may ask for the neighbours of an edge without checking the
// ends: with 4 vertices, -1 gives vertex 3 and 5 gives vertex 1. The polygon must have at least
// one vertex, since the count is the divisor.
AppPoint Vertex(const AppPoly& poly, int32_t i) {
    const int32_t n = poly.GetCount();
    i %= n;
    return poly[i < 0 ? i + n : i];
}

// The direction a crossing code gives for the operation type; 0 for none.
int8_t CrossingDirection(int32_t code, int32_t type) {
    switch (code) {
        case 66:
        case 42:
            return type == kObstacleAgainstOutline ? -1 : 1;
        case 129:
        case 12:
            return type == kObstacleAgainstOutline ? 1 : -1;
        // Codes 19 and 49 count only while an obstacle's contour is walked, codes 70 and 131 only
        // while the outline is. Such a contact is thus recorded on one kind of walk and left out
        // on the other.
        case 19:
            return type == kOutlineAgainstObstacle ? 0 : (type == kObstacleAgainstOutline ? -1 : 1);
        case 49:
            return type == kOutlineAgainstObstacle ? 0 : (type == kObstacleAgainstOutline ? 1 : -1);
        case 70:
            return type == kOutlineAgainstObstacle ? 1 : 0;
        case 131:
            return type == kOutlineAgainstObstacle ? -1 : 0;
        // Known contacts that change no depth. They are listed so that the default branch asserts
        // only on a code this table does not know.
        case 7:
        case 10:
        case 17:
        case 56:
        case 68:
        case 80:
        case 133:
        case 136:
            return 0;
        default:
            ZASSERT_FAILED();
            return 0;
    }
}

GenRect SegmentRect(const AppPoint& p, const AppPoint& q) {
    GenRect r;
    r.left = std::min(p.x, q.x);
    r.right = std::max(p.x, q.x);
    r.bottom = std::min(p.y, q.y);
    r.top = std::max(p.y, q.y);
    return r;
}

// The edges of a polygon with many vertices, bucketed by rows of their y range, so that an
// edge query looks only at the edges its rectangle's rows hold (in edge order).
class EdgeRows {
public:
    // Below this count no rows are built, and Candidates hands out every edge instead.
    static constexpr int32_t kMinEdges = 64;

    // Keeps edge numbers only, not the polygon, so the polygon must stay unchanged while the rows
    // are in use. An edge is entered in each row its y range touches.
    explicit EdgeRows(const AppPoly& poly) : n(poly.GetCount()) {
        if (n < kMinEdges) {
            return;
        }
        const AppRect& b = poly.GetBounds();
        bottom = b.bottom;
        rowCount = std::max(1, n / 4);
        // The added 1 keeps the top of the bounds inside the last row: 100 edges over a height of
        // 1000 give 25 rows of 41, and the offset 1000 falls in row 24. It also keeps the divisor
        // in Row above zero for a flat polygon. The difference is taken in 64 bits because it can
        // exceed an int32_t.
        rowHeight = std::max<int64_t>(1, (int64_t{b.top} - b.bottom) / rowCount + 1);
        rows.resize(static_cast<size_t>(rowCount));
        for (int32_t i = 0; i < n; ++i) {
            const GenRect r = SegmentRect(poly[i], Vertex(poly, i + 1));
            for (int32_t row = Row(r.bottom); row <= Row(r.top); ++row) {
                rows[static_cast<size_t>(row)].push_back(i);
            }
        }
        stamp.assign(static_cast<size_t>(n), 0);
    }

    // The edges to test against the rectangle, ascending.
    void Candidates(const GenRect& r, std::vector<int32_t>& out) {
        out.clear();
        if (rows.empty()) {
            for (int32_t i = 0; i < n; ++i) {
                out.push_back(i);
            }
            return;
        }
        // An edge that spans several rows turns up once per row. Its stamp shows whether this
        // query has already taken it, which saves clearing the marks between queries. Stamps begin
        // at 0, so the generation must be raised before the first comparison.
        ++generation;
        for (int32_t row = Row(r.bottom); row <= Row(r.top); ++row) {
            for (const int32_t i : rows[static_cast<size_t>(row)]) {
                if (stamp[static_cast<size_t>(i)] != generation) {
                    stamp[static_cast<size_t>(i)] = generation;
                    out.push_back(i);
                }
            }
        }
        // Rows deliver the edges out of order. Sorting restores the order of a full scan, and with
        // it the order of crossings at equal distance in IntersectEdge.
        std::sort(out.begin(), out.end());
    }

private:
    // A y beyond the polygon's bounds is clamped to the first or last row. That can only add
    // candidates, which the rectangle test in IntersectEdge then rejects.
    int32_t Row(int32_t y) const {
        const int64_t row = (int64_t{y} - bottom) / rowHeight;
        return static_cast<int32_t>(std::clamp<int64_t>(row, 0, rowCount - 1));
    }

    int32_t n;
    int32_t bottom = 0;
    int32_t rowCount = 0;
    int64_t rowHeight = 1;
    std::vector<std::vector<int32_t>> rows;
    std::vector<uint32_t> stamp;
    uint32_t generation = 0;
};

// Appends the crossings of edge a of A with B (edges of B from the list) and sorts the whole
// buffer by Manhattan distance from the edge's start, keeping the order of equals.
int32_t IntersectEdge(const AppPoly& a, int32_t edge, const AppPoly& b, int32_t reference,
                      int32_t type, const std::vector<int32_t>* bEdges,
                      std::vector<CrossingEntry>& buffer) {
    const AppPoint p = Vertex(a, edge);
    const AppPoint q = Vertex(a, edge + 1);
    const GenRect r = SegmentRect(p, q);
    const size_t before = buffer.size();
    const int32_t nb = b.GetCount();
    // Tests edge i of B against the edge p-q: a cheap rectangle rejection first, then the exact
    // intersection, then the classification. The classification also needs the vertices before and
    // after both edges, because a contact at an end point is a crossing or a mere touch depending
    // on where the contours go next.
    const auto test = [&](int32_t i) {
        const AppPoint& u = b[i];
        const AppPoint v = Vertex(b, i + 1);
        if ((u.x < r.left && v.x < r.left) || (u.x > r.right && v.x > r.right) ||
            (u.y < r.bottom && v.y < r.bottom) || (u.y > r.top && v.y > r.top)) {
            return;
        }
        const int32_t kind = SegmentsIntersectExact(p, q, u, v);
        if (kind != 1 && kind != 2) {
            return;
        }
        AppPoint at;
        const AppPoint aPrev = Vertex(a, edge - 1);
        const AppPoint aNext = Vertex(a, edge + 2);
        const AppPoint bPrev = Vertex(b, i - 1);
        const AppPoint bNext = Vertex(b, i + 2);
        const int32_t code = ClassifyCrossing(p, q, u, v, aPrev, aNext, bPrev, bNext, at);
        if (code < 0) {
            ZASSERT_FAILED();
            return;
        }
        // Both contours meet this crossing, each with its own edge first: the point is always
        // rounded from the same edge, so that the two stretches that end there share it.
        if (std::tie(u.x, u.y, v.x, v.y) < std::tie(p.x, p.y, q.x, q.y)) {
            // Only the point is taken from this second call. The code, and so the direction, must
            // stay that of the first call, where A is the contour being walked.
            ClassifyCrossing(u, v, p, q, bPrev, bNext, aPrev, aNext, at);
        }
        const int8_t direction = CrossingDirection(code, type);
        if (direction == 0) {
            return;
        }
        buffer.push_back(
            CrossingEntry{at, direction, reference, static_cast<uint8_t>(kind)});
    };
    if (bEdges != nullptr) {
        for (const int32_t i : *bEdges) {
            test(i);
        }
    } else {
        for (int32_t i = 0; i < nb; ++i) {
            test(i);
        }
    }
    // Along a straight edge the Manhattan distance grows with the true one, so no root is needed:
    // from (0,0), crossings at (30,10) and (60,20) sort as 40 and 80. The sums are 64-bit so that
    // far apart coordinates cannot overflow.
    const auto distance = [&](const CrossingEntry& e) {
        return std::llabs(int64_t{e.at.x} - p.x) + std::llabs(int64_t{e.at.y} - p.y);
    };
    // The buffer may already hold this edge's crossings with other contours. Sorting it whole
    // merges them into one sequence along the edge, so callers must clear it before they go on to
    // the next edge.
    std::stable_sort(buffer.begin(), buffer.end(),
                     [&](const CrossingEntry& x, const CrossingEntry& y) {
                         return distance(x) < distance(y);
                     });
    return static_cast<int32_t>(buffer.size() - before);
}

// Whether the contour A's vertex 0 lies inside B, decided by the first crossing along A's
// edges: a leaving crossing away from vertex 0, or an entering one at it. Without crossings,
// whether some vertex of A lies inside B. Entering is +1 unless the type reverses the sign.
bool StartInside(const AppPoly& a, const AppPoly& b, int32_t type, EdgeRows* bRows) {
    // Passing rows for B only speeds up the search; they must have been built from that same
    // polygon.
    std::vector<CrossingEntry> buffer;
    std::vector<int32_t> candidates;
    const int8_t entering = type == kObstacleAgainstOutline ? -1 : 1;
    for (int32_t h = 0; h < a.GetCount(); ++h) {
        buffer.clear();
        const GenRect r = SegmentRect(Vertex(a, h), Vertex(a, h + 1));
        // An edge whose rectangle misses B's bounds cannot cross B and is passed over.
        if (r.right < b.GetBounds().left || r.left > b.GetBounds().right ||
            r.top < b.GetBounds().bottom || r.bottom > b.GetBounds().top) {
            continue;
        }
        if (bRows != nullptr) {
            bRows->Candidates(r, candidates);
        }
        if (IntersectEdge(a, h, b, 0, type, bRows != nullptr ? &candidates : nullptr, buffer) <=
            0) {
            continue;
        }
        // The nearest crossing tells the side the walk came from. If A leaves B there, vertex 0
        // was inside. A crossing exactly at vertex 0 is read the other way, as the state just
        // after it: entering there counts as inside. For an obstacle against the outline, entering
        // is -1, so a first crossing of +1 away from the start means inside.
        const CrossingEntry& first = buffer.front();
        const bool atStart = first.at == a[0];
        return atStart ? first.direction == entering : first.direction == -entering;
    }
    // Contours that merely touch also get here, since contacts of direction 0 never enter the
    // buffer.
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        if (b.IsInside(a[i])) {
            return true;
        }
    }
    return false;
}

void AppendCrossings(const std::vector<CrossingEntry>& buffer, std::vector<BoundaryRecord>& out) {
    for (const CrossingEntry& e : buffer) {
        BoundaryRecord r;
        r.x = e.at.x;
        r.y = e.at.y;
        r.direction = e.direction;
        r.reference = e.reference;
        r.kind = e.kind;
        out.push_back(r);
    }
}

// The record of a plain corner: only the point is set, the other fields keep the defaults of
// BoundaryRecord.
void AppendVertex(const AppPoint& p, std::vector<BoundaryRecord>& out) {
    BoundaryRecord r;
    r.x = p.x;
    r.y = p.y;
    out.push_back(r);
}

// In a start record the direction field holds the absolute depth, not a change, and contourStart
// tells the two uses apart. The depth is clamped to what int8_t can hold, so 200 overlapping
// obstacles are stored as 127.
void AppendStart(const AppPoint& p, int32_t depth, std::vector<BoundaryRecord>& out) {
    BoundaryRecord r;
    r.x = p.x;
    r.y = p.y;
    r.direction = static_cast<int8_t>(std::clamp(depth, -128, 127));
    r.contourStart = 1;
    out.push_back(r);
}

// Drops the repeats of a point after a contour start, and after a touching crossing the
// records of the same reference at its point.
void CleanContour(std::vector<BoundaryRecord>& list, size_t from) {
    std::vector<BoundaryRecord> kept;
    kept.reserve(list.size() - from);
    size_t i = from;
    while (i < list.size()) {
        const BoundaryRecord& r = list[i];
        kept.push_back(r);
        size_t j = i + 1;
        std::vector<BoundaryRecord> same;
        for (; j < list.size() && list[j].x == r.x && list[j].y == r.y; ++j) {
            const BoundaryRecord& s = list[j];
            // The start depth already includes a crossing at the start point, as StartInside reads
            // it, so keeping that crossing would count it twice. For a touching crossing the same
            // contour can be met again at the point by the next edge: with reference 3 recorded
            // twice there, the second goes, while crossings of other references stay.
            const bool drop = r.contourStart != 0 ||
                              (s.reference == r.reference && r.direction != 0 && r.kind == 2);
            if (!drop) {
                same.push_back(s);
            }
        }
        // The kept records of the same point are scanned in their turn.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i + 1),
                   list.begin() + static_cast<std::ptrdiff_t>(j));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i + 1), same.begin(), same.end());
        ++i;
    }
    list.resize(from);
    list.insert(list.end(), kept.begin(), kept.end());
}

}  // namespace

// Writes one contour after another into the boundary member: a start record with its depth, then
// for each edge its sorted crossings and its end vertex. Adding the directions to the start depth
// gives the depth of every stretch. The member must be empty on entry, because the first clean-up
// runs from index 0. The locator may hold nothing but BoundObj, as its objects are cast unchecked.
bool CopperPour::BuildBoundaryList(const AppPoly& outline, Locator& obstacles) {
    std::vector<BoundaryRecord>& list = boundary;
    const int32_t n = outline.GetCount();
    if (n < 3) {
        fillStatus = kFillNoMemory;
        return false;
    }
    // Built once and shared by all obstacles, as each of them is tested against the outline.
    EdgeRows outlineRows(outline);
    std::vector<BoundObj*> all;
    {
        LocIter it(&obstacles);
        for (DrawObj* obj = it.StartAll(); obj != nullptr; obj = it.Next()) {
            all.push_back(static_cast<BoundObj*>(obj));
        }
    }
    // The outline's start lies as deep as the obstacles that hold it.
    int32_t depth = 0;
    for (const BoundObj* obstacle : all) {
        if (StartInside(outline, obstacle->GetPolygon(), kOutlineAgainstObstacle, nullptr)) {
            ++depth;
        }
    }
    // Example: a square outline starts clear of a single obstacle that covers its first edge from
    // x = 20 to 40. The records are the start with depth 0, the crossing at 20 with +1, the one at
    // 40 with -1, then vertices 1, 2, 3 and again 0.
    AppendStart(outline[0], depth, list);
    std::vector<CrossingEntry> buffer;
    for (int32_t h = 0; h < n; ++h) {
        // A false result cancels the run. The records written so far stay in the boundary list.
        if (!ReportProgress(4, h + 1, n)) {
            fillStatus = kFillCancelled;
            return false;
        }
        // One buffer gathers the crossings of this edge with all obstacles near it, so that they
        // are written in the order the edge meets them and not obstacle by obstacle.
        buffer.clear();
        const GenRect r = SegmentRect(outline[h], Vertex(outline, h + 1));
        LocIter it(&obstacles);
        for (DrawObj* obj = it.StartHitTest(AppRect(AppRect::kCorners, r.left, r.bottom, r.right,
                                                    r.top));
             obj != nullptr; obj = it.Next()) {
            const auto* obstacle = static_cast<const BoundObj*>(obj);
            IntersectEdge(outline, h, obstacle->GetPolygon(), obstacle->GetReference(),
                          kOutlineAgainstObstacle, nullptr, buffer);
        }
        AppendCrossings(buffer, list);
        // The end vertex follows the crossings of its edge. The last edge writes vertex 0 again,
        // which closes the contour.
        AppendVertex(Vertex(outline, h + 1), list);
    }
    CleanContour(list, 0);

    std::vector<int32_t> candidates;
    int32_t ordinal = 0;
    const auto count = static_cast<int32_t>(all.size());
    for (const BoundObj* obstacle : all) {
        if (!ReportProgress(5, ++ordinal, count)) {
            fillStatus = kFillCancelled;
            return false;
        }
        const AppPoly& poly = obstacle->GetPolygon();
        const int32_t m = poly.GetCount();
        if (m < 3) {
            continue;
        }
        // For an obstacle's contour, lying outside the outline counts as one level of depth, just
        // like lying in another obstacle. A start outside the outline and within two other
        // obstacles has depth 3; entering the outline lowers it to 2. Depth 0 therefore marks a
        // stretch inside the outline and clear of the other obstacles.
        int32_t obstacleDepth =
            StartInside(poly, outline, kObstacleAgainstOutline, &outlineRows) ? 0 : 1;
        {
            LocIter it(&obstacles);
            for (DrawObj* obj = it.StartHitTest(obstacle->GetBounds()); obj != nullptr;
                 obj = it.Next()) {
                const auto* other = static_cast<const BoundObj*>(obj);
                // The obstacle finds itself in the query and must be left out. The test is by
                // identity, so a second obstacle of the same shape still counts.
                if (other != obstacle &&
                    StartInside(poly, other->GetPolygon(), kObstacleAgainstObstacle, nullptr)) {
                    ++obstacleDepth;
                }
            }
        }
        // Remembered before the start record is written, so that CleanContour sees this contour
        // alone and leaves the earlier ones as they are.
        const size_t first = list.size();
        AppendStart(poly[0], obstacleDepth, list);
        for (int32_t u = 0; u < m; ++u) {
            buffer.clear();
            const GenRect r = SegmentRect(poly[u], Vertex(poly, u + 1));
            {
                LocIter it(&obstacles);
                for (DrawObj* obj = it.StartHitTest(AppRect(AppRect::kCorners, r.left, r.bottom,
                                                            r.right, r.top));
                     obj != nullptr; obj = it.Next()) {
                    const auto* other = static_cast<const BoundObj*>(obj);
                    if (other != obstacle) {
                        IntersectEdge(poly, u, other->GetPolygon(), other->GetReference(),
                                      kObstacleAgainstObstacle, nullptr, buffer);
                    }
                }
            }
            const AppRect& ob = outline.GetBounds();
            // The rows sort edges by y only and clamp what lies beyond them, so an edge wholly
            // beside, above or below the outline would still get candidates. This check spares
            // that work.
            if (!(r.right < ob.left || r.left > ob.right || r.top < ob.bottom ||
                  r.bottom > ob.top)) {
                outlineRows.Candidates(r, candidates);
                // The outline's crossings join those with the other obstacles in the same buffer,
                // and the sort in IntersectEdge puts them all in order along the edge.
                IntersectEdge(poly, u, outline, 0, kObstacleAgainstOutline, &candidates, buffer);
            }
            AppendCrossings(buffer, list);
            AppendVertex(Vertex(poly, u + 1), list);
        }
        CleanContour(list, first);
    }
    return true;
}
