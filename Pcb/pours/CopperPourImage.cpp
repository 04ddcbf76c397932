// The fill image: the island index, tracing boundary records into islands and nesting them,
// island removal, obstacle kinds, copies, the island list records, drawing and text.
#define ZASSERT_SOURCE "Pcb/CuPourIm"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/PourRects.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <unordered_map>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GeometricUtils.h"

namespace {

// The boundary walk asks for progress once per this many records.
constexpr size_t kRecordsPerProgress = 500;

// The area of the island index, the same square that the obstacle index covers.
AppRect Workspace() {
    return AppRect(AppRect::kCorners, -CopperPour::kWorkspaceHalf, -CopperPour::kWorkspaceHalf,
                   CopperPour::kWorkspaceHalf, CopperPour::kWorkspaceHalf);
}

// Packs a point into one sortable number, x in the high half and y in the low. Going through
// uint32_t keeps a negative y from spreading into x: (1, -1) gives 0x00000001FFFFFFFF. Negative
// values sort after positive ones, which is harmless where only a consistent order is needed.
uint64_t PointKey(const AppPoint& p) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) |
           static_cast<uint32_t>(p.y);
}

// Shared edges count as inside, so two equal boxes are each inside the other.
bool BoxInside(const GenRect& inner, const GenRect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right &&
           inner.bottom >= outer.bottom && inner.top <= outer.top;
}

// Exact: coordinates are 32-bit, their products need more than 64.
int32_t Orientation3(const AppPoint& a, const AppPoint& b, const AppPoint& c) {
    // The sign tells the turn from a through b to c: 1 for left, -1 for right, 0 for a straight
    // line. For (0,0), (10,0), (0,10) the product is 100, so the result is 1. The operands are
    // widened before the subtraction, which could overflow in 32 bits.
    const __int128 cross = static_cast<__int128>(int64_t{b.x} - a.x) * (int64_t{c.y} - a.y) -
                           static_cast<__int128>(int64_t{b.y} - a.y) * (int64_t{c.x} - a.x);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

// Drops the vertices that lie on the line through their neighbours.
void DropCollinear(std::vector<AppPoint>& ring) {
    bool changed = true;
    // Dropping a vertex gives its neighbours new neighbours, so passes repeat until one drops
    // nothing. A ring without area can fall below three vertices, and Close then discards it.
    while (changed && ring.size() >= 3) {
        changed = false;
        std::vector<AppPoint> kept;
        kept.reserve(ring.size());
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            // Judging against the last vertex kept, not the last one seen, lets a straight run
            // collapse in one pass: for a, b, c, d on a line, b and then c are both tested from a.
            const AppPoint& prev = kept.empty() ? ring[(i + n - 1) % n] : kept.back();
            const AppPoint& next = ring[(i + 1) % n];
            // The result is also 0 for a repeated vertex and for a spike that returns to where it
            // came from, so both go as well.
            if (Orientation3(prev, ring[i], next) == 0) {
                changed = true;
                continue;
            }
            kept.push_back(ring[i]);
        }
        ring.swap(kept);
    }
}

}  // namespace

// Chains the segments that the boundary walk keeps into closed outlines: each segment joins
// the chain that ends at one of its points. Where the walk kept collinear pieces that overlap
// (grown obstacles, or an obstacle and the pour's outline, that share part of an edge), the
// overlap is held once when the pieces run the same way and cancels when they run opposite
// ways, so that the chains meet at the pieces' ends. A chain that still does not close is an
// internal error. The segments at each point are found through one sorted table of
// (point, segment), in the order the segments came.
class CopperPourImage::Tracer {
public:
    void Add(const AppPoint& a, const AppPoint& b) {
        // A segment without length has no direction, and KeyOf would divide by a gcd of 0.
        if (a == b) {
            return;
        }
        segments.push_back(Segment{a, b, false});
    }

    // The number of chains that did not close (their segments are left out).
    int32_t Close(std::vector<AppPoly>& outlines) {
        // Must run before BuildTable: it replaces the list of segments, and the table refers to
        // them by index.
        ResolveCollinearOverlaps();
        BuildTable();
        int32_t open = 0;
        // Chains start in the order in which the segments were kept, so the same input gives the
        // same outlines in the same order.
        for (size_t first = 0; first < segments.size(); ++first) {
            if (segments[first].used) {
                continue;
            }
            std::vector<AppPoint> ring;
            segments[first].used = true;
            const AppPoint start = segments[first].a;
            AppPoint current = segments[first].b;
            ring.push_back(start);
            bool closed = false;
            while (true) {
                // The start point is stored once; coming back to it closes the ring without
                // repeating it.
                if (current == start) {
                    closed = true;
                    break;
                }
                ring.push_back(current);
                const int32_t next = NextFrom(current);
                if (next < 0) {
                    break;
                }
                Segment& s = segments[static_cast<size_t>(next)];
                // Marked at once, so that NextFrom passes over the segment at both of its ends.
                s.used = true;
                // Chains follow shared points and not directions, so a segment may be entered at
                // either end and is left at the other.
                current = s.a == current ? s.b : s.a;
            }
            if (!closed) {
                // The segments of the lost chain stay marked as used, so no later chain picks them
                // up.
                ++open;
                continue;
            }
            DropCollinear(ring);
            // A chain that closes but encloses nothing is dropped here without counting as open.
            if (ring.size() >= 3) {
                outlines.emplace_back(ring);
            }
        }
        return open;
    }

private:
    struct Segment {
        AppPoint a;
        AppPoint b;
        bool used;
    };
    // One end of one segment; each segment has two entries in the sort.
    struct Entry {
        uint64_t point;
        int32_t segment;
    };
    // The stretch [begin, end) of the table that holds the segments at one point. The cursor marks
    // the first of them that may still be unused.
    struct Group {
        uint64_t point;
        uint32_t begin;
        uint32_t end;
        uint32_t cursor;
    };

    // The line a segment lies on: its direction reduced to lowest terms and made to point
    // right (or up), and the line's offset along the normal; exact for 32-bit points.
    struct LineKey {
        // Two segments lie on one line exactly when all three values agree. For (0,0) to (4,2)
        // they are 2, 1 and 0. The segment (6,3) to (2,1) reduces to (-2, -1), is turned round and
        // gives the same key, with forward false.
        int64_t dx;
        int64_t dy;
        __int128 offset;
        bool operator==(const LineKey& o) const {
            return dx == o.dx && dy == o.dy && offset == o.offset;
        }
    };
    struct LineHash {
        // Mixes both halves of the 128-bit offset. Different lines may still share a hash, so
        // ResolveCollinearOverlaps compares the keys as well.
        size_t operator()(const LineKey& k) const {
            const auto low = static_cast<uint64_t>(k.offset);
            const auto high = static_cast<uint64_t>(k.offset >> 64);
            uint64_t h = static_cast<uint64_t>(k.dx) * 0x9E3779B97F4A7C15ull;
            h ^= static_cast<uint64_t>(k.dy) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
            h ^= low + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
            h ^= high + (h << 6) + (h >> 2);
            return static_cast<size_t>(h);
        }
    };
    static LineKey KeyOf(const Segment& s, bool& forward) {
        int64_t dx = int64_t{s.b.x} - s.a.x;
        int64_t dy = int64_t{s.b.y} - s.a.y;
        // The gcd is above 0 because Add lets no segment without length in.
        const int64_t g = std::gcd(dx, dy);
        dx /= g;
        dy /= g;
        forward = dx > 0 || (dx == 0 && dy > 0);
        if (!forward) {
            dx = -dx;
            dy = -dy;
        }
        // dy * x - dx * y has the same value at every point of the line, so either end of the
        // segment would do.
        return LineKey{dx, dy, static_cast<__int128>(dy) * s.a.x - static_cast<__int128>(dx) * s.a.y};
    }

    // On each line whose segments overlap, the segments are cut at every end point of the
    // others; a stretch covered by pieces that run one way more often than the other is kept
    // once, in that way, and a stretch whose pieces cancel is left out. The pieces take the
    // place of the line's first segment; every other segment keeps its place.
    void ResolveCollinearOverlaps() {
        // Segments of one line are found by sorting (hash of the line, segment): a run of one
        // hash holds the segments of its lines, and the common case, a line of one segment,
        // costs no more than its place in the sort.
        std::vector<std::pair<uint64_t, uint32_t>> byLine(segments.size());
        std::vector<LineKey> keys(segments.size());
        for (size_t i = 0; i < segments.size(); ++i) {
            bool forward = true;
            keys[i] = KeyOf(segments[i], forward);
            byLine[i] = {LineHash()(keys[i]), static_cast<uint32_t>(i)};
        }
        // Equal hashes are ordered by segment index, so the first member of each line is its
        // earliest segment, the place where its pieces will go.
        std::sort(byLine.begin(), byLine.end());
        std::vector<std::vector<size_t>> lines;
        for (size_t run = 0; run < byLine.size();) {
            size_t end = run + 1;
            while (end < byLine.size() && byLine[end].first == byLine[run].first) {
                ++end;
            }
            if (end - run > 1) {
                // Equal hashes of different lines are told apart here.
                std::vector<size_t> members;
                for (size_t k = run; k < end; ++k) {
                    members.push_back(byLine[k].second);
                }
                // Each round takes out the line of the first member and leaves the rest for the
                // next, so the list shrinks every time and the loop ends.
                while (!members.empty()) {
                    std::vector<size_t> same;
                    std::vector<size_t> others;
                    for (const size_t i : members) {
                        (keys[i] == keys[members.front()] ? same : others).push_back(i);
                    }
                    // A line with a single segment has nothing to overlap.
                    if (same.size() > 1) {
                        lines.push_back(std::move(same));
                    }
                    members.swap(others);
                }
            }
            run = end;
        }
        // (position along the line, point, change of the count of pieces running forward)
        struct Mark {
            __int128 at;
            AppPoint point;
            int32_t change;
        };
        // pieces[i] holds what is put out at the place of segment i; it is filled only for the
        // first segment of an overlapping line.
        std::vector<std::vector<Segment>> pieces(segments.size());
        std::vector<bool> replaced(segments.size(), false);
        bool any = false;
        for (const std::vector<size_t>& members : lines) {
            const LineKey& key = keys[members.front()];
            std::vector<Mark> marks;
            std::vector<std::pair<__int128, __int128>> spans;
            for (const size_t i : members) {
                bool forward = true;
                KeyOf(segments[i], forward);
                const AppPoint& low = forward ? segments[i].a : segments[i].b;
                const AppPoint& high = forward ? segments[i].b : segments[i].a;
                const int32_t way = forward ? 1 : -1;
                // Each segment changes the count at its low end and undoes that at its high end,
                // with the sign of its direction. Forward pieces from 0 to 10 and from 5 to 15
                // give +1, +1, -1, -1 at 0, 5, 10 and 15.
                marks.push_back({Along(key, low), low, way});
                marks.push_back({Along(key, high), high, -way});
                spans.emplace_back(marks[marks.size() - 2].at, marks.back().at);
            }
            // Segments that follow one another along the line, or only touch, stay as they are.
            std::sort(spans.begin(), spans.end());
            bool overlapping = false;
            for (size_t k = 1; k < spans.size() && !overlapping; ++k) {
                // Strictly less, so that pieces meeting at a point do not count as overlapping.
                overlapping = spans[k].first < spans[k - 1].second;
                spans[k].second = std::max(spans[k].second, spans[k - 1].second);
            }
            if (!overlapping) {
                continue;
            }
            std::sort(marks.begin(), marks.end(),
                      [](const Mark& x, const Mark& y) { return x.at < y.at; });
            any = true;
            std::vector<Segment>& into = pieces[members.front()];
            int32_t depth = 0;
            for (size_t m = 0; m + 1 < marks.size(); ++m) {
                // For 0 to 10 and 5 to 15 both forward, the depth runs 1, 2, 1 and each stretch is
                // kept once. If the second runs from 15 to 5, the depth runs 1, 0, -1: 0 to 5
                // stays, 5 to 10 cancels, and 15 to 10 stays in its backward direction.
                depth += marks[m].change;
                // Marks at one position may come in any order: the stretches between them have no
                // length and are skipped, and the depth is used only after all of them are added.
                if (depth == 0 || marks[m + 1].at == marks[m].at) {
                    continue;
                }
                const AppPoint& from = marks[m].point;
                const AppPoint& to = marks[m + 1].point;
                into.push_back(depth > 0 ? Segment{from, to, false} : Segment{to, from, false});
            }
            for (const size_t i : members) {
                // Every segment of the line is replaced, even one that overlaps nothing itself,
                // because the marks above have produced it again as a piece.
                replaced[i] = true;
            }
        }
        if (!any) {
            return;
        }
        std::vector<Segment> kept;
        kept.reserve(segments.size());
        // Walking the old indexes keeps the untouched segments in order and puts all pieces of a
        // line where its first segment stood.
        for (size_t i = 0; i < segments.size(); ++i) {
            if (!replaced[i]) {
                kept.push_back(segments[i]);
            }
            kept.insert(kept.end(), pieces[i].begin(), pieces[i].end());
        }
        segments.swap(kept);
    }
    // The position of a point along the line, growing in the forward direction. It is scaled by
    // the direction, so it compares only within one line: on direction (2, 1), the point (4,2) is
    // at 10 and (6,3) at 15.
    static __int128 Along(const LineKey& key, const AppPoint& p) {
        return static_cast<__int128>(key.dx) * p.x + static_cast<__int128>(key.dy) * p.y;
    }

    // Sorts the segment ends by point and records each point's stretch as a group. It adds to
    // groups, which must be empty before; this holds because BuildIslands makes a tracer for each
    // run and closes it once.
    void BuildTable() {
        std::vector<Entry> entries;
        entries.reserve(segments.size() * 2);
        for (size_t i = 0; i < segments.size(); ++i) {
            if (!segments[i].used) {
                entries.push_back(Entry{PointKey(segments[i].a), static_cast<int32_t>(i)});
                entries.push_back(Entry{PointKey(segments[i].b), static_cast<int32_t>(i)});
            }
        }
        // The second key keeps the segments at one point in the order they came, which decides the
        // path where more than two meet.
        std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
            return x.point != y.point ? x.point < y.point : x.segment < y.segment;
        });
        table.resize(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            table[i] = entries[i].segment;
            if (groups.empty() || groups.back().point != entries[i].point) {
                const auto at = static_cast<uint32_t>(i);
                groups.push_back(Group{entries[i].point, at, at, at});
            }
            // Moves with each entry, so that the group ends just past its last one.
            groups.back().end = static_cast<uint32_t>(i + 1);
        }
    }

    // The first segment at the point that no chain took yet.
    int32_t NextFrom(const AppPoint& p) {
        const uint64_t key = PointKey(p);
        const auto it = std::lower_bound(groups.begin(), groups.end(), key,
                                         [](const Group& g, uint64_t k) { return g.point < k; });
        if (it == groups.end() || it->point != key) {
            return -1;
        }
        // A used segment never becomes free again during the walk, so the cursor need not go back,
        // and all lookups at a point together pass each entry at most once.
        while (it->cursor < it->end && segments[static_cast<size_t>(table[it->cursor])].used) {
            ++it->cursor;
        }
        return it->cursor < it->end ? table[it->cursor] : -1;
    }

    std::vector<Segment> segments;
    std::vector<int32_t> table;
    std::vector<Group> groups;
};

// Where a point lies against a traced outline of many vertices, through its edges bucketed by
// rows of their height: outside, on the boundary or inside.
class CopperPourImage::OutlineRows {
public:
    // Outlines with fewer edges are tested directly in ContainsIsland, without building rows.
    static constexpr int32_t kMinEdges = 64;

    explicit OutlineRows(const AppPoly& outline) : poly(outline) {
        const int32_t n = poly.GetCount();
        const AppRect& b = poly.GetBounds();
        bottom = b.bottom;
        // About four edges for each row, and at least one row: 64 edges give 16 rows.
        rowCount = std::max(1, n / 4);
        // The + 1 makes the rows together taller than the outline, so that its top edge falls into
        // the last row: a height of 100 in 16 rows gives 6 + 1 = 7, and 16 * 7 = 112.
        rowHeight = std::max<int64_t>(1, (int64_t{b.top} - b.bottom) / rowCount + 1);
        rows.resize(static_cast<size_t>(rowCount));
        for (int32_t i = 0; i < n; ++i) {
            const AppPoint& s = poly[i];
            const AppPoint& t = poly[(i + 1) % n];
            // An edge is listed in every row that it passes through. The row of a point therefore
            // holds each edge that reaches the point's height, and Locate can leave the others
            // unread.
            for (int32_t row = Row(std::min(s.y, t.y)); row <= Row(std::max(s.y, t.y)); ++row) {
                rows[static_cast<size_t>(row)].push_back(i);
            }
        }
    }

    // -1 outside, 0 on the boundary, 1 inside.
    int32_t Locate(const AppPoint& p) const {
        // Points outside the box are settled here, so Row is not asked about heights beyond the
        // outline.
        if (!poly.GetBounds().ContainsPoint(p)) {
            return -1;
        }
        const int32_t n = poly.GetCount();
        bool inside = false;
        for (const int32_t i : rows[static_cast<size_t>(Row(p.y))]) {
            const AppPoint& s = poly[i];
            const AppPoint& t = poly[(i + 1) % n];
            const __int128 cross =
                static_cast<__int128>(int64_t{t.x} - s.x) * (int64_t{p.y} - s.y) -
                static_cast<__int128>(int64_t{t.y} - s.y) * (int64_t{p.x} - s.x);
            // A zero product puts the point on the edge's line; the four comparisons then put it
            // between the edge's ends. Horizontal edges are caught here too, since the count below
            // skips them.
            if (cross == 0 && p.x >= std::min(s.x, t.x) && p.x <= std::max(s.x, t.x) &&
                p.y >= std::min(s.y, t.y) && p.y <= std::max(s.y, t.y)) {
                return 0;
            }
            // Even-odd count of the edges that cross the ray to the right of the point.
            if ((s.y > p.y) != (t.y > p.y)) {
                // An end at the point's own height counts as below the ray, so a vertex that the
                // ray passes through is not counted twice. The edge crosses to the right when the
                // point is left of a rising edge or right of a falling one: for (10,0) to (10,10)
                // and the point (5,5), the product is 50 on a rising edge, so inside flips.
                const bool rising = t.y > s.y;
                if ((cross > 0) == rising) {
                    inside = !inside;
                }
            }
        }
        return inside ? 1 : -1;
    }

private:
    // The clamp keeps the index within rows whatever height is asked for.
    int32_t Row(int32_t y) const {
        const int64_t row = (int64_t{y} - bottom) / rowHeight;
        return static_cast<int32_t>(std::clamp<int64_t>(row, 0, rowCount - 1));
    }

    // A copy of its own, so that the rows and the vertices they refer to stay in step.
    const AppPoly poly;
    int32_t bottom = 0;
    int32_t rowCount = 1;
    int64_t rowHeight = 1;
    std::vector<std::vector<int32_t>> rows;
};

CopperPourImage::CopperPourImage(CopperPour* pour)
    : owner(pour),
      index(Workspace(), true, Locator::kCellSize, Locator::kCellSize, Locator::kFactor,
            Locator::kFactor) {
    // The islands are the pour's own: the editing paths that change them mark the design.
    index.SetMarksDesignModified(false);
}

CopperPourImage::~CopperPourImage() {
    // The obstacle layers list board objects that they do not own.
    EmptyObstacleLayers();
    index.Clear(true);
}

// A snapshot of the islands, from the index's tree and from its side list. Callers rely on this to
// remove and delete islands while they walk the result.
std::vector<CopperPourIsland*> CopperPourImage::GetIslands() const {
    std::vector<CopperPourIsland*> out;
    index.GetTree().ForEachObject(
        [&](DrawObj* obj) { out.push_back(static_cast<CopperPourIsland*>(obj)); });
    for (DrawObj* obj : index.GetSideList()) {
        out.push_back(static_cast<CopperPourIsland*>(obj));
    }
    return out;
}

// Files an island and gives it the pour's layer and net. On success the index owns the island; on
// failure the caller still does and must free it.
bool CopperPourImage::AddIsland(CopperPourIsland* island) {
    if (island == nullptr || owner == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    island->SetOwner(owner);
    island->SetLayer(owner->GetLayer());
    island->SetNetIndex(owner->GetNetIndex());
    island->UpdateBounds();
    if (!index.Insert(island)) {
        return false;
    }
    ++islandCount;
    return true;
}

// Takes the island out without deleting it: ownership passes to the caller, who deletes it or
// hands it to an outer island.
bool CopperPourImage::RemoveIsland(CopperPourIsland* island) {
    if (island == nullptr || !index.Remove(island)) {
        return false;
    }
    --islandCount;
    return true;
}

// Takes out one island and hands it to the caller, or returns null when the image is empty.
CopperPourIsland* CopperPourImage::PopIsland() {
    LocIter it(&index);
    DrawObj* first = it.StartAll();
    // The iterator lets go of the index before the removal changes it.
    it.Reset();
    auto* island = static_cast<CopperPourIsland*>(first);
    if (island != nullptr && !RemoveIsland(island)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return island;
}

// --- tracing and nesting ---

bool CopperPourImage::BuildIslands(const std::vector<BoundaryRecord>& records) {
    // Islands are built only into an empty image that has a pour.
    if (islandCount != 0 || owner == nullptr) {
        ZASSERT(islandCount == 0);
        ZASSERT(owner != nullptr);
        return false;
    }
    Tracer tracer;
    // How many obstacles or outside regions cover the current stretch of a contour; 0 means that
    // the stretch is an edge of the fill. A contour's first record sets it, and each later one
    // adds its direction.
    int32_t depth = 0;
    AppPoint current;
    bool started = false;
    const auto n = static_cast<int32_t>(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const BoundaryRecord& r = records[i];
        const AppPoint p(r.x, r.y);
        if (r.contourStart != 0) {
            depth = r.direction;
            current = p;
            started = true;
        } else if (started) {
            // Records before the first contour start belong to no contour.
            if (depth == 0) {
                // The segment that ends at this record is judged by the depth before the record
                // changes it. With a start at depth 0 and then +1, -1 and 0, the first segment is
                // kept, the second dropped and the third kept. All segments are added from the new
                // point back to the old one, so their directions remain comparable when overlaps
                // are resolved.
                tracer.Add(p, current);
            }
            depth += r.direction;
            current = p;
        }
        if (i % kRecordsPerProgress == 0 &&
            !owner->ReportProgress(6, static_cast<int32_t>(i), n)) {
            return false;
        }
    }
    std::vector<AppPoly> outlines;
    // Kept for ComputeFill, which asserts that it is 0. Lost chains do not fail the build.
    openChains = tracer.Close(outlines);
    if (!FileTracedOutlines(outlines)) {
        return false;
    }
    // A single outline cannot be a hole, so there is nothing to nest.
    if (islandCount > 1 && !NestIslands()) {
        return false;
    }
    // Comes after nesting, when the holes have left the index and only pieces of copper are
    // judged.
    RemoveSmallIslands();
    return true;
}

// Makes an island from each outline. Only lack of memory fails the whole; an outline that cannot
// be filed is deleted and the rest go on.
bool CopperPourImage::FileTracedOutlines(std::vector<AppPoly>& outlines) {
    for (AppPoly& outline : outlines) {
        auto* island = new (std::nothrow) CopperPourIsland(owner, outline);
        if (island == nullptr) {
            return false;
        }
        if (!AddIsland(island)) {
            delete island;
        }
    }
    return true;
}

bool CopperPourImage::ContainsIsland(const CopperPourIsland& a, const CopperPourIsland& b) const {
    return ContainsIsland(a, b, nullptr);
}

// Tells whether b lies within a. Without a cache, the polygon's own tests are used whatever its
// size.
bool CopperPourImage::ContainsIsland(const CopperPourIsland& a, const CopperPourIsland& b,
                                     RowsCache* cache) const {
    const AppPoly& outer = a.GetOutlinePolygon();
    const AppPoly& inner = b.GetOutlinePolygon();
    if (inner.GetCount() == 0) {
        ZASSERT_FAILED();
        return false;
    }
    // A cheap test that settles most distant pairs before any vertex is looked at.
    if (!BoxInside(inner.GetBounds(), outer.GetBounds())) {
        return false;
    }
    // Traced outlines never cross: the first vertex off the other's boundary decides. A large
    // outline answers through its rows of edges.
    const OutlineRows* rows = nullptr;
    if (cache != nullptr && outer.GetCount() >= OutlineRows::kMinEdges) {
        // The rows are built when an outline is first asked about and serve every later question
        // to it. The key is the island's address, and the cache lives for one run of NestIslands.
        std::unique_ptr<OutlineRows>& held = (*cache)[&a];
        if (held == nullptr) {
            held = std::make_unique<OutlineRows>(outer);
        }
        rows = held.get();
    }
    for (int32_t i = 0; i < inner.GetCount(); ++i) {
        if (rows != nullptr) {
            const int32_t where = rows->Locate(inner[i]);
            // A vertex on the boundary decides nothing, so the next one is tried.
            if (where != 0) {
                return where > 0;
            }
            continue;
        }
        if (outer.IsInside(inner[i])) {
            return true;
        }
        if (!outer.ContainsPoint(inner[i])) {
            return false;
        }
    }
    // Every vertex lies on the other outline's boundary, so the vertices cannot decide, and the
    // polygons are compared as a whole.
    return outer.IsPolygonWithin(inner);
}

int32_t CopperPourImage::NestingDepth(const CopperPourIsland& island) {
    return NestingDepth(island, nullptr);
}

// The number of other islands that contain this one. An even depth is copper and an odd one a
// hole: four rings inside each other have depths 0, 1, 2 and 3.
int32_t CopperPourImage::NestingDepth(const CopperPourIsland& island, RowsCache* cache) {
    int32_t depth = 0;
    std::vector<CopperPourIsland*> near;
    {
        LocIter it(&index);
        // An island that contains this one must touch its box, so the others need no test.
        for (DrawObj* obj = it.StartTouching(island.GetBounds()); obj != nullptr; obj = it.Next()) {
            near.push_back(static_cast<CopperPourIsland*>(obj));
        }
    }
    for (CopperPourIsland* other : near) {
        // Two islands with the same outline would each count as inside the other, so equals are
        // passed over.
        if (other == &island ||
            other->GetOutlinePolygon().IsEqual(island.GetOutlinePolygon())) {
            continue;
        }
        if (ContainsIsland(*other, island, cache)) {
            ++depth;
        }
    }
    return depth;
}

// Turns the flat set of outlines into islands with cutouts, two levels at a time. For rings A, B,
// C, D from the outside in, A takes B in the first round; C and D drop to depths 0 and 1, and C
// takes D in the second. A and C stay in the index. False means that the user cancelled.
bool CopperPourImage::NestIslands() {
    std::vector<CopperPourIsland*> islands = GetIslands();
    std::unordered_map<const CopperPourIsland*, int32_t> depths;
    RowsCache rows;
    int32_t ordinal = 0;
    for (CopperPourIsland* island : islands) {
        // All depths are taken before the first hole leaves the index, because a missing outline
        // would lower the counts of those inside it.
        depths[island] = NestingDepth(*island, &rows);
        if (!owner->ReportProgress(9, ++ordinal)) {
            return false;
        }
    }
    // The loop below looks only at the front, so depth 0 has to come first. Subtracting 2 from all
    // that remain keeps the order, so one sort is enough.
    std::stable_sort(islands.begin(), islands.end(),
                     [&](const auto* a, const auto* b) { return depths[a] < depths[b]; });
    int32_t handled = 0;
    while (!islands.empty() && depths[islands.front()] == 0) {
        std::vector<CopperPourIsland*> outers;
        std::vector<CopperPourIsland*> rest;
        for (CopperPourIsland* island : islands) {
            (depths[island] == 0 ? outers : rest).push_back(island);
        }
        for (size_t k = 0; k < outers.size(); ++k) {
            CopperPourIsland* outer = outers[k];
            if (!owner->ReportProgress(9, ++handled)) {
                return false;
            }
            // The last outer outline gets every hole of depth 1 still left without a containment
            // test, since the others have already taken theirs. With a single outer outline no
            // test is made at all.
            const bool last = k + 1 == outers.size();
            std::vector<CopperPourIsland*> taken;
            if (last) {
                for (CopperPourIsland* island : rest) {
                    const auto it = depths.find(island);
                    if (it != depths.end() && it->second == 1) {
                        taken.push_back(island);
                    }
                }
            } else {
                LocIter it(&index);
                for (DrawObj* obj = it.StartTouching(outer->GetBounds()); obj != nullptr;
                     obj = it.Next()) {
                    auto* island = static_cast<CopperPourIsland*>(obj);
                    // Outer islands of earlier rounds are still in the index but no longer in
                    // depths. The count test passes over them and also keeps the lookup from
                    // adding an entry with depth 0.
                    if (depths.count(island) != 0 && depths[island] == 1 && island != outer &&
                        ContainsIsland(*outer, *island, &rows)) {
                        taken.push_back(island);
                    }
                }
            }
            for (CopperPourIsland* hole : taken) {
                // The index must give the hole up before the outer island becomes its owner, or it
                // would have two.
                if (!RemoveIsland(hole)) {
                    ZASSERT_FAILED();
                    continue;
                }
                depths.erase(hole);
                outer->AddCutout(std::unique_ptr<CopperPourIsland>(hole));
            }
            // The outer island is finished; it stays in the index as a piece of the fill.
            depths.erase(outer);
        }
        islands.clear();
        for (CopperPourIsland* island : rest) {
            const auto it = depths.find(island);
            // A hole that has been taken has no depth any more and drops out of the work list.
            if (it == depths.end()) {
                continue;
            }
            // The outer outline and the hole around each remaining island are done, so depth 2
            // becomes 0 and depth 3 becomes 1.
            it->second -= 2;
            // A hole that could not be taken from the index still has depth 1 and arrives at -1.
            // It is treated as an outer outline from then on, which also lets the loop go on.
            if (it->second < 0) {
                ZASSERT_FAILED();
                it->second = 0;
            }
            islands.push_back(island);
        }
    }
    for (CopperPourIsland* island : GetIslands()) {
        island->UpdateBounds();
    }
    return true;
}

// --- island removal ---

void CopperPourImage::RemoveSmallIslands() {
    // The removal type is a set of bits, and 0 turns removal off.
    const uint8_t type = owner->GetIslandRemovalType();
    if (type == 0) {
        return;
    }
    owner->ReportProgress(7);
    AppPoly pourOutline;
    owner->GetPolygon(pourOutline);
    for (CopperPourIsland* island : GetIslands()) {
        // An island exactly at the area limit is removed too. The two reasons are independent:
        // either one is enough.
        const bool small = (type & CopperPour::kRemoveSmall) != 0 &&
                           island->Area() <= owner->GetIslandRemovalArea();
        const bool interior = (type & CopperPour::kRemoveInterior) != 0 &&
                              pourOutline.IsPolygonInside(island->GetOutlinePolygon());
        if (small || interior) {
            // Out of the index first, so that it never holds a deleted island.
            RemoveIsland(island);
            delete island;
        }
    }
}

void CopperPourImage::RemoveUnconnectedIslands() {
    // A fill of a single island is kept whether it is connected or not.
    if ((owner->GetIslandRemovalType() & CopperPour::kRemoveUnconnected) == 0 ||
        islandCount < 2) {
        return;
    }
    owner->ReportProgress(7);
    auto* design = dynamic_cast<PcbDesign*>(CurrentDesign);
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    const int32_t pourLayer = owner->GetLayer();
    // Half the line width plus half the wider spoke width, each rounded up, so that the search
    // also meets objects just off the island's box. Line width 10 with spoke widths 8 and 12 gives
    // 5 + 6 = 11.
    const int32_t grow = (owner->GetLineWidth() + 1) / 2 +
                         (std::max(owner->GetThermalWidth(), owner->GetViaThermalWidth()) + 1) / 2;
    std::vector<CopperPourIsland*> unconnected;
    const std::vector<CopperPourIsland*> islands = GetIslands();
    for (CopperPourIsland* island : islands) {
        // A spoke already joins the island to a pad or via, so no search is needed.
        if (island->GetSpokeCount() > 0) {
            continue;
        }
        bool connected = false;
        // Looks through one layer and sets connected at the first object that the island touches.
        // A missing layer adds no connection.
        const auto examine = [&](int32_t layerNumber, bool padsOnly) {
            Layer* layer = layers != nullptr ? layers->GetLayer(layerNumber) : nullptr;
            if (layer == nullptr || layer->GetLocator() == nullptr) {
                return;
            }
            LocIter it(layer->GetLocator());
            for (DrawObj* obj = it.StartTouching(GrownRect(island->GetBounds(), grow));
                 obj != nullptr && !connected; obj = it.Next()) {
                // Pads and vias live on layer 0: they count when they have copper here.
                if (padsOnly) {
                    const auto* pad = dynamic_cast<const PadVia*>(obj);
                    if (pad == nullptr || !pad->HasShapeOnLayer(pourLayer)) {
                        continue;
                    }
                }
                if (IsObstacleKind(obj->GetKind()) && obj->GetNetIndex() != 0 &&
                    island->Touches(obj)) {
                    connected = true;
                }
            }
        };
        examine(pourLayer, false);
        // Layer 0 is searched only when the pour's own layer gave no connection.
        if (!connected) {
            examine(0, true);
        }
        if (!connected) {
            unconnected.push_back(island);
        }
    }
    // If no island is connected, none is removed; otherwise the pour would lose its whole fill.
    // This is why the islands are judged first and deleted afterwards.
    if (unconnected.size() >= islands.size()) {
        return;
    }
    for (CopperPourIsland* island : unconnected) {
        RemoveIsland(island);
        delete island;
    }
}

// The kinds that can take part in a fill. CollectObstacles, RemoveUnconnectedIslands and
// IsObstacleFor share this list, so a kind added here affects all three. The rooms of
// AddWorkspaceEdges go into the obstacle index without being asked about here.
bool CopperPourImage::IsObstacleKind(int32_t kind) {
    switch (kind) {
        case ObjKind::kPad:
        case ObjKind::kVia:
        case ObjKind::kLine:
        case ObjKind::kArc:
        case ObjKind::kCopperPour:
        case ObjKind::kText:
        case ObjKind::kAttr:
        case ObjKind::kField:
        case ObjKind::kPattern:
        case ObjKind::kPolyCutout:
        case ObjKind::kPlane:
        case ObjKind::kPcbPoly:
            return true;
        default:
            return false;
    }
}

bool CopperPourImage::IsObstacleFor(const DrawObj* object) const {
    if (owner == nullptr || object == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t kind = object->GetKind();
    // Pads and vias count even on the pour's own net, because they may need a gap with spokes;
    // other objects of that net do not. For a pour without a net, every listed kind counts.
    return IsObstacleKind(kind) &&
           (owner->GetNetIndex() == 0 || object->GetNetIndex() != owner->GetNetIndex() ||
            kind == ObjKind::kPad || kind == ObjKind::kVia);
}

// --- copies, records, drawing, text ---

std::unique_ptr<CopperPourImage> CopperPourImage::Clone(CopperPour* newOwner) const {
    // The copy belongs to the new pour, and each island is a twin of its own. On failure the
    // unfinished copy is destroyed together with the twins it already holds, and null is returned.
    auto copy = std::make_unique<CopperPourImage>(newOwner);
    for (const CopperPourIsland* island : GetIslands()) {
        auto* twin = new (std::nothrow) CopperPourIsland(newOwner);
        if (twin == nullptr || !twin->CopyFrom(*island) || !copy->AddIsland(twin)) {
            // A twin that was not filed has no other owner. Deleting null is harmless when the
            // allocation was what failed.
            delete twin;
            return nullptr;
        }
    }
    // The obstacle layers list board objects without owning them, so the copy refers to the same
    // objects and makes no twins.
    if (obstacleLayers != nullptr) {
        copy->EnsurePourLayer();
        for (Layer* layer : obstacleLayers->GetLayers()) {
            LocIter it(layer->GetLocator());
            for (DrawObj* obj = it.StartAll(); obj != nullptr; obj = it.Next()) {
                copy->AddChangedObstacle(obj);
            }
        }
    }
    // The island count is not copied here, because AddIsland has already counted each twin.
    copy->changed = changed;
    copy->removedArea = removedArea;
    return copy;
}

// Reads the islands up to the end marker into an empty image. The caller must already have read
// the list's opening record, since the stream is expected to stand on it.
bool CopperPourImage::ReadIslands(FileObj* stream) {
    if (stream == nullptr || owner == nullptr || islandCount != 0) {
        ZASSERT_FAILED();
        return false;
    }
    if (stream->GetRecordType() != kListRecord) {
        return false;
    }
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        // The first record that is not an island ends the list. It is a success only if that
        // record is the end marker.
        if (stream->GetRecordType() != CopperPourIsland::kRecordType) {
            return stream->GetRecordType() == FileObj::kListEnd;
        }
        auto island = std::make_unique<CopperPourIsland>(owner);
        // The island is released only after it has been filed, so one that fails to read or file
        // is freed here. Islands read before it stay in the image.
        if (!island->Read(stream) || !AddIsland(island.get())) {
            return false;
        }
        island.release();
    }
}

// Writes the opening record, the islands and the end marker, in the order that ReadIslands
// expects. An empty image gives a valid empty list.
bool CopperPourImage::WriteIslands(FileObj* stream) {
    if (!stream->BeginRecord(kListRecord) || !stream->EndRecord()) {
        return false;
    }
    for (CopperPourIsland* island : GetIslands()) {
        if (!island->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

void CopperPourImage::DrawIslands(int32_t plain, int32_t colour) {
    APort* port = CurrentPort;
    if (port == nullptr) {
        return;
    }
    GenRect visible;
    port->GetVisibleWorldRect(visible);
    // The index yields only the islands that touch the visible part of the board, so the cost
    // follows the view and not the size of the fill.
    LocIter it(&index);
    for (DrawObj* obj = it.StartTouching(AppRect(AppRect::kCorners, visible.left, visible.bottom,
                                                 visible.right, visible.top));
         obj != nullptr; obj = it.Next()) {
        auto* island = static_cast<CopperPourIsland*>(obj);
        // A selected island ignores the caller's plain and colour arguments and is drawn with
        // zeros.
        if (island->IsSelected()) {
            island->Draw(0, 0);
        } else {
            island->Draw(plain, colour);
        }
    }
}

bool CopperPourImage::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Starts as true so that an image without islands counts as written. The first island that
    // fails stops the loop and gives the result.
    bool ok = true;
    for (CopperPourIsland* island : GetIslands()) {
        ok = island->WriteAscii(writer, origin);
        if (!ok) {
            break;
        }
    }
    return ok;
}
