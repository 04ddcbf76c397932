// The edge side of the router's sweep: pending and active edges, event heights and the
// crossings of each band's bottom and top.
#define ZASSERT_SOURCE "Pcb/Point2PointRouter"
#include "Pcb/router/EdgeSweep.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "cmn/geometry/AppRect.h"
#include "cmn/util/MorvelLibGeom.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/tvector.h"

namespace {

constexpr int32_t kSweepNoHeight = std::numeric_limits<int32_t>::max();

// The scratch lists of the sweep grow by this many edges at a time.
constexpr uint32_t kSweepScratchGrowth = 10;

// Coordinates this small keep every cross product of their differences inside 64 bits.
constexpr int32_t kNarrowLimit = 1 << 30;

bool IsNarrow(const AppPoint& p) {
    return p.x > -kNarrowLimit && p.x < kNarrowLimit && p.y > -kNarrowLimit && p.y < kNarrowLimit;
}

// The side of the line o-b that c lies on (1, -1, or 0 on it), for narrow points.
int32_t NarrowSide(const AppPoint& o, const AppPoint& b, const AppPoint& c) {
    const int64_t cross =
        (int64_t{b.x} - o.x) * (int64_t{c.y} - o.y) - (int64_t{b.y} - o.y) * (int64_t{c.x} - o.x);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

// How the segments meet, for narrow points whose bounding boxes meet, as
// SegmentsIntersectExact answers it (0 apart, 1 a proper crossing, 2 a touch, 3 a collinear
// overlap): with every cross product inside 64 bits the exact test needs no wide arithmetic.
[[gnu::always_inline]] inline int32_t NarrowSegmentsMeetInBox(const AppPoint& a0,
                                                              const AppPoint& a1,
                                                              const AppPoint& b0,
                                                              const AppPoint& b1) {
    // One segment wholly on one side of the other's line: apart, whatever the other two say.
    const int32_t o3 = NarrowSide(a0, a1, b0);
    const int32_t o4 = NarrowSide(a0, a1, b1);
    if (o3 != 0 && o3 == o4) {
        return 0;
    }
    const int32_t o1 = NarrowSide(b0, b1, a0);
    const int32_t o2 = NarrowSide(b0, b1, a1);
    if (o1 != 0 && o1 == o2) {
        return 0;
    }
    if (o1 != 0 && o2 != 0 && o3 != 0 && o4 != 0) {
        return (o1 != o2 && o3 != o4) ? 1 : 0;
    }
    if (o1 != 0 || o2 != 0 || o3 != 0 || o4 != 0) {
        return (o1 * o2 <= 0 && o3 * o4 <= 0) ? 2 : 0;
    }
    // Collinear: the rare case goes to the exact test itself.
    return SegmentsIntersectExact(a0, a1, b0, b1);
}

std::unique_ptr<Locator> MakeSweepEdgeIndex() {
    auto index = std::make_unique<Locator>(
        AppRect(AppRect::kCorners, -152400000, -152400000, 152400000, 152400000), true,
        Locator::kCellSize, Locator::kCellSize, Locator::kFactor, Locator::kFactor);
    index->SetMarksDesignModified(false);
    return index;
}

}  // namespace

namespace {

double SlopeOf(const SweepEdge& edge) {
    const AppPoint& low = edge.Low();
    const AppPoint& high = edge.High();
    return static_cast<double>(int64_t{high.x} - low.x) /
           static_cast<double>(int64_t{high.y} - low.y);
}

int32_t CrossingXAt(const SweepEdge& edge, int32_t y, bool keptSlope) {
    const AppPoint& low = edge.Low();
    const AppPoint& high = edge.High();
    if (low.x == high.x || y == low.y) {
        return low.x;
    }
    if (y == high.y) {
        return high.x;
    }
    const int64_t dx = int64_t{high.x} - low.x;
    const int64_t dy = int64_t{high.y} - low.y;
    const int64_t up = int64_t{y} - low.y;
    if (dx == dy) {
        return Clamp32(low.x + up);
    }
    if (-dx == dy) {
        return Clamp32(low.x - up);
    }
    const double slope = keptSlope ? edge.slope : SlopeOf(edge);
    return TruncToCoord(slope * static_cast<double>(up) + low.x);
}

}  // namespace

int32_t SweepCrossingX(const SweepEdge& edge, int32_t y) {
    return CrossingXAt(edge, y, false);
}

int32_t SweepCrossingXWithSlope(const SweepEdge& edge, int32_t y) {
    return CrossingXAt(edge, y, true);
}

EdgeSweep::EdgeSweep() : edgeIndex(MakeSweepEdgeIndex()), coarsest(CoarsestCellOf(*edgeIndex)) {}

EdgeSweep::~EdgeSweep() = default;

void EdgeSweep::Reset() {
    pending.clear();
    active.clear();
    indexedEdges.clear();
    indexedBoxes.clear();
    wideIndexedEdges = 0;
    edgeGrid.Clear();
    gridEdges = 0;
    crossings.clear();
    crossingHeights.clear();
    topCrossings.clear();
    topListed = false;
    currentY = 0;
    nextY = 0;
    started = false;
}

bool EdgeSweep::AddEdge(const AppPoint& a, const AppPoint& b, bool held) {
    return AddEdgeWithDirection(a, b, held, b.y >= a.y ? 1 : -1);
}

bool EdgeSweep::AddEdgeWithDirection(const AppPoint& a, const AppPoint& b, bool held,
                                     int32_t direction) {
    if (started) {
        ZASSERT_FAILED();
        return false;
    }
    if (a.y == b.y) {
        return true;
    }
    if (direction == 0 || direction < INT8_MIN || direction > INT8_MAX) {
        ZASSERT_FAILED();
        return false;
    }
    SweepEdge edge;
    edge.p0 = a;
    edge.p1 = b;
    edge.direction = static_cast<int8_t>(direction);
    edge.held = held ? 1 : 0;
    edge.id = static_cast<int32_t>(crossings.size());
    edge.slope = a.x == b.x ? 0 : SlopeOf(edge);
    crossings.emplace_back();
    pending.push_back(edge);
    // An edge the index cannot hold (beyond its workspace) still sweeps; it is only not
    // found by the others' crossing search.
    const AppRect box(AppRect::kCorners, std::min(a.x, b.x), std::min(a.y, b.y),
                      std::max(a.x, b.x), std::max(a.y, b.y));
    if (IndexHolds(box)) {
        indexedEdges.push_back(SweepEdgeGrid::Segment{a, b});
        indexedBoxes.push_back(EdgeBox{box.left, box.bottom, box.right, box.top});
        if (!IsNarrow(a) || !IsNarrow(b)) {
            ++wideIndexedEdges;
        }
    }
    return true;
}

EdgeSweep::CoarsestCell EdgeSweep::CoarsestCellOf(const Locator& index) {
    CoarsestCell cell;
    const FTree& tree = index.GetTree();
    if (tree.GetXLevelCount() == 0 || tree.GetYLevelCount() == 0) {
        return cell;
    }
    const FTreeLevel& x = tree.GetXLevel(tree.GetXLevelCount() - 1);
    const FTreeLevel& y = tree.GetYLevel(tree.GetYLevelCount() - 1);
    // One cell from the origin on: it holds [lo, hi] when lo lies at or past the origin and hi
    // short of the cell's end, as the level itself answers.
    if (x.count != 1 || x.offset != 0 || y.count != 1 || y.offset != 0) {
        return cell;
    }
    cell.known = true;
    cell.left = x.origin;
    cell.width = x.size;
    cell.bottom = y.origin;
    cell.height = y.size;
    return cell;
}

bool EdgeSweep::IndexHolds(const AppRect& box) const {
    // The coarsest cell holding the box is an answer of the index's own search, and holds
    // nearly every edge: the search runs only for the others.
    const CoarsestCell& c = coarsest;
    if (c.known && box.left >= c.left && int64_t{box.right} - c.left < c.width &&
        box.bottom >= c.bottom && int64_t{box.top} - c.bottom < c.height) {
        return true;
    }
    return edgeIndex->GetTree().FindCell(box).IsValid();
}

bool EdgeSweep::CrossingsAtCurrent(CrossingList& out) {
    out.clear();
    if (!started) {
        if (pending.empty()) {
            ZASSERT_FAILED();
            return false;
        }
        SortPending();
        topListed = false;
        currentY = nextY = NextPending().Low().y;
        while (!pending.empty() && NextPending().Low().y == currentY) {
            active.push_back(NextPending());
            pending.pop_back();
        }
        started = true;
        CrossingsAt(currentY, out);
        return true;
    }
    ZASSERT(pending.empty() || NextPending().Low().y >= currentY);
    // The edges that go on lead the active list, in the last top's order.
    if (topY != currentY || topCrossings.size() != active.size()) {
        topListed = false;
    }
    tvector<SweepEdge> setAside;
    uint32_t setAsideCount = 0;
    while (!pending.empty() && NextPending().Low().y == currentY) {
        SweepEdge edge = NextPending();
        pending.pop_back();
        if (edge.held == 0) {
            active.push_back(edge);
            continue;
        }
        edge.held = 0;
        if (setAsideCount == setAside.GetCount() &&
            !setAside.Resize(setAside.GetCount() + kSweepScratchGrowth)) {
            pending.push_back(edge);
            break;
        }
        setAside[setAsideCount++] = edge;
    }
    // They begin at the current height, lowest of all that wait: back to the back.
    for (uint32_t i = 0; i < setAsideCount; ++i) {
        pending.push_back(setAside[i]);
    }
    CrossingsAtBottom(out);
    return true;
}

void EdgeSweep::CrossingsAtBottom(CrossingList& out) {
    if (!topListed) {
        CrossingsAt(currentY, out);
        return;
    }
    // The band's bottom is the last top: the crossings there are already known.
    topListed = false;
    out.reserve(active.size());
    out.assign(topCrossings.begin(), topCrossings.end());
    for (size_t i = out.size(); i < active.size(); ++i) {
        out.emplace_back(SweepCrossingXWithSlope(active[i], currentY), active[i].direction);
    }
    MergeEnteringWithCrossings(out, topCrossings.size());
}

void EdgeSweep::MergeEnteringWithCrossings(CrossingList& out, size_t goingOn) {
    // The same order as SortActiveWithCrossings over the whole list: the edges that go on are
    // sorted among themselves, each entering edge lands after every crossing it does not come
    // before, and equal entering ones keep their order. Merged from the back, every edge moves
    // once instead of once for each entering edge behind it.
    const CrossingOrder before;
    const size_t count = out.size();
    enteringCrossings.assign(out.begin() + static_cast<std::ptrdiff_t>(goingOn), out.end());
    enteringEdges.assign(active.begin() + static_cast<std::ptrdiff_t>(goingOn), active.end());
    out.resize(goingOn);
    active.resize(goingOn);
    SortWithEdges(out, active);
    SortWithEdges(enteringCrossings, enteringEdges);
    out.resize(count);
    active.resize(count);
    size_t kept = goingOn;
    size_t entering = enteringCrossings.size();
    for (size_t at = count; entering > 0; --at) {
        if (kept > 0 && before(enteringCrossings[entering - 1], out[kept - 1])) {
            --kept;
            out[at - 1] = out[kept];
            active[at - 1] = active[kept];
        } else {
            --entering;
            out[at - 1] = enteringCrossings[entering];
            active[at - 1] = enteringEdges[entering];
        }
    }
}

void EdgeSweep::SortPending() {
    // The lower end's height is the lesser y, whichever end comes first.
    const auto lowY = [](const SweepEdge& edge) { return std::min(edge.p0.y, edge.p1.y); };
    if (pending.size() > UINT32_MAX) {
        std::sort(pending.begin(), pending.end(),
                  [&](const SweepEdge& a, const SweepEdge& b) { return lowY(a) > lowY(b); });
        return;
    }
    // Keys of the height (offset to stay unsigned) over the place sort faster than the edges.
    pendingKeys.resize(pending.size());
    for (size_t i = 0; i < pending.size(); ++i) {
        const uint32_t height = static_cast<uint32_t>(lowY(pending[i])) ^ 0x80000000u;
        pendingKeys[i] = (uint64_t{height} << 32) | i;
    }
    std::sort(pendingKeys.begin(), pendingKeys.end(), std::greater<uint64_t>());
    sortedPending.resize(pending.size());
    for (size_t i = 0; i < pendingKeys.size(); ++i) {
        sortedPending[i] = pending[static_cast<uint32_t>(pendingKeys[i])];
    }
    pending.swap(sortedPending);
}

bool EdgeSweep::CrossingsAtNext(CrossingList& out) {
    out.clear();
    if (!started) {
        ZASSERT_FAILED();
        return false;
    }
    nextY = pending.empty() ? kSweepNoHeight : NextPending().Low().y;
    nextY = std::min(nextY, NextCrossingY());
    for (const SweepEdge& edge : active) {
        nextY = std::min(nextY, edge.HighY());
    }
    if (nextY == kSweepNoHeight) {
        ZASSERT_FAILED();
        return false;
    }
    // Two edges that meet between whole heights (45-degree sides on an odd grid meet half way
    // between two) have passed each other at the band's top, while the bottom lists them in the
    // order they had below: paired by place, the two sides would disagree on which intervals
    // are free, and the free one between the pair would be lost. Each edge left of another at
    // the bottom is taken at the top no further left than the other, as if they met there; the
    // next bottom lists the true crossings again.
    out.reserve(active.size());
    bool inverted = false;
    for (const SweepEdge& edge : active) {
        const int32_t x = SweepCrossingXWithSlope(edge, nextY);
        inverted = inverted || (!out.empty() && x < out.back().x);
        out.emplace_back(x, edge.direction);
    }
    bool met = false;
    if (inverted) {
        // The edges sharing a bottom point may leave it in any order; only those left of it at
        // the bottom count.
        int32_t leftOfGroup = INT32_MIN;
        int32_t inGroup = INT32_MIN;
        int32_t groupBottom = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            const int32_t bottomX = SweepCrossingXWithSlope(active[i], currentY);
            if (i == 0 || bottomX != groupBottom) {
                leftOfGroup = std::max(leftOfGroup, inGroup);
                inGroup = INT32_MIN;
                groupBottom = bottomX;
            }
            if (out[i].x < leftOfGroup) {
                out[i].x = leftOfGroup;
                met = true;
            }
            inGroup = std::max(inGroup, out[i].x);
        }
    }
    SortActiveWithCrossings(out);
    if (met) {
        topListed = false;
        return true;
    }
    topCrossings.assign(out.begin(), out.end());
    topListed = true;
    topY = nextY;
    return true;
}

int32_t EdgeSweep::NextCrossingY() {
    int32_t lowest = kSweepNoHeight;
    for (const SweepEdge& edge : active) {
        if (edge.Low().x == edge.High().x || edge.id < 0 ||
            static_cast<size_t>(edge.id) >= crossings.size()) {
            continue;
        }
        EdgeCrossings& found = crossings[static_cast<size_t>(edge.id)];
        if (!found.known) {
            FindCrossings(edge, found);
        }
        // The sweep only rises: heights passed once stay passed.
        while (found.next < found.end && crossingHeights[found.next] <= currentY) {
            ++found.next;
        }
        if (found.next < found.end) {
            lowest = std::min(lowest, crossingHeights[found.next]);
        }
    }
    return lowest;
}

void EdgeSweep::FindCrossings(const SweepEdge& edge, EdgeCrossings& found) {
    const AppPoint low = edge.Low();
    const AppPoint high = edge.High();
    found.known = true;
    found.first = static_cast<uint32_t>(crossingHeights.size());
    if (gridEdges != indexedEdges.size()) {
        edgeGrid.Build(indexedEdges);
        gridEdges = indexedEdges.size();
    }
    const int32_t left = std::min(low.x, high.x);
    const int32_t right = std::max(low.x, high.x);
    const auto search = [&](auto meet) {
        edgeGrid.ForEachFiledNear(left, low.y, right, high.y, [&](uint32_t number) {
            // Edges whose boxes miss the probe's do not meet it (the exact test says so first):
            // one test of the four sides, most edges near a probe missing it.
            const EdgeBox& box = indexedBoxes[number];
            const bool apart =
                (box.right < left) | (box.left > right) | (box.top < low.y) | (box.bottom > high.y);
            if (apart || !edgeGrid.FirstInQuery(number)) {
                return;
            }
            const AppPoint& s = indexedEdges[number].p0;
            const AppPoint& e = indexedEdges[number].p1;
            // Lines from the edge's own ends meet it there, at heights that are events anyway;
            // collinear overlaps have no single crossing and their ends are events too.
            if (s == low || e == high || s == high || e == low) {
                return;
            }
            const int32_t code = meet(s, e);
            if (code == 0 || code == 3) {
                return;
            }
            crossingHeights.push_back(LineIntersectionY(low, high, s, e));
        });
    };
    // Indexed edges lie in the index's workspace, so nearly always every edge is narrow enough
    // for the narrow test; the boxes are known to meet.
    const bool narrow = IsNarrow(low) && IsNarrow(high);
    if (narrow && wideIndexedEdges == 0) {
        search([&](const AppPoint& s, const AppPoint& e) {
            return NarrowSegmentsMeetInBox(low, high, s, e);
        });
    } else {
        search([&](const AppPoint& s, const AppPoint& e) {
            return narrow && IsNarrow(s) && IsNarrow(e) ? NarrowSegmentsMeetInBox(low, high, s, e)
                                                        : SegmentsIntersectExact(low, high, s, e);
        });
    }
    std::sort(crossingHeights.begin() + found.first, crossingHeights.end());
    found.end = static_cast<uint32_t>(crossingHeights.size());
    found.next = found.first;
}

void EdgeSweep::CrossingsAt(int32_t y, CrossingList& out) {
    out.reserve(active.size());
    for (const SweepEdge& edge : active) {
        out.emplace_back(SweepCrossingXWithSlope(edge, y), edge.direction);
    }
    SortActiveWithCrossings(out);
}

void EdgeSweep::SortActiveWithCrossings(CrossingList& out) {
    // The active edges keep the order of the last band side asked, and edges swap places only
    // where they cross, at event heights, or where they enter: nearly sorted, which an
    // insertion sort finishes in about one pass. Equal crossings are the same point, so any
    // sort gives exactly the heap's pop order.
    SortWithEdges(out, active);
}

void EdgeSweep::SortWithEdges(CrossingList& crossingsOf, std::vector<SweepEdge>& edges) {
    const CrossingOrder before;
    for (size_t i = 1; i < crossingsOf.size(); ++i) {
        if (!before(crossingsOf[i], crossingsOf[i - 1])) {
            continue;
        }
        const AppPoint crossing = crossingsOf[i];
        const SweepEdge edge = edges[i];
        size_t j = i;
        for (; j > 0 && before(crossing, crossingsOf[j - 1]); --j) {
            crossingsOf[j] = crossingsOf[j - 1];
            edges[j] = edges[j - 1];
        }
        crossingsOf[j] = crossing;
        edges[j] = edge;
    }
}

bool EdgeSweep::EndStep() {
    const int32_t top = nextY;
    DropEndedEdges(top);
    if (pending.empty() && active.empty()) {
        started = false;
        return false;
    }
    currentY = nextY;
    return true;
}

void EdgeSweep::DropEndedEdges(int32_t top) {
    // The top's crossings follow the active edges, as long as they were listed for them.
    const bool follow = topListed && topCrossings.size() == active.size();
    size_t kept = 0;
    for (size_t i = 0; i < active.size(); ++i) {
        if (active[i].HighY() <= top) {
            continue;
        }
        if (follow) {
            topCrossings[kept] = topCrossings[i];
        }
        active[kept++] = active[i];
    }
    active.resize(kept);
    if (follow) {
        topCrossings.resize(kept);
    } else {
        topListed = false;
    }
}
