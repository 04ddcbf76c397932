// Chains of outline segments and arcs from chords.
#define ZASSERT_SOURCE "Pcb/IdfPoly"
#include "Pcb/idf/IdfPoly.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "Pcb/layers/LayerObjects.h"
#include "cmn/database/DrawObj.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppPoly.h"
#include "gen/Assert.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Everything else in a source list is passed over by Build, so chains hold lines and arcs only.
bool IsSegment(const DrawObj& object) {
    return object.GetKind() == ObjKind::kLine || object.GetKind() == ObjKind::kArc;
}

AppRect Union(const AppRect& a, const AppRect& b) {
    return AppRect(AppRect::kCorners, std::min(a.left, b.left), std::min(a.bottom, b.bottom),
                   std::max(a.right, b.right), std::max(a.top, b.top));
}

// Shifting by INT32_MIN makes every coordinate non-negative before the division. Without it the
// division would round towards zero and the cell around 0 would be twice as wide. Coordinate 0
// becomes 2147483648 / 12700, cell 169093.
int64_t CellOf(int32_t coordinate) {
    return (int64_t{coordinate} - INT32_MIN) / kIdfTouchTolerance;
}

// Cell numbers reach at most 338186, so x in the upper and y in the lower 32 bits cannot collide.
uint64_t CellKey(int64_t x, int64_t y) {
    return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint64_t>(y);
}

// The direction of the vector from the centre to the point, 0 to 2 pi.
double ArcPointAngle(double cx, double cy, double x, double y) {
    const double dx = x - cx;
    const double dy = y - cy;
    double angle = 0.0;
    // A point straight above or below the centre gets its angle without atan2; a point on the
    // centre itself counts as above and gives a quarter turn.
    if (dx == 0.0) {
        angle = dy >= 0.0 ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0;
    } else {
        angle = std::atan2(dy, dx);
    }
    return angle < 0.0 ? angle + kTwoPi : angle;
}

// Both angles brought to 0 and up, truncated to whole radians, compared.
bool SameWholeRadians(double a, double b) {
    a = a < 0.0 ? a + kTwoPi : a;
    b = b < 0.0 ? b + kTwoPi : b;
    return std::trunc(a) == std::trunc(b);
}

// A segment's geometry, alike whichever way it runs: its kind, its two ends in order and an
// arc's centre.
using DrawnSegment = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>;

DrawnSegment Drawn(const DrawObj& object, AppPoint p, AppPoint q) {
    // Ordering the ends by x, then y, gives a line from (5, 0) to (0, 0) the same key as one from
    // (0, 0) to (5, 0).
    if (std::tie(q.x, q.y) < std::tie(p.x, p.y)) {
        std::swap(p, q);
    }
    AppPoint centre;
    if (object.GetKind() == ObjKind::kArc) {
        centre = static_cast<const MorvelArc&>(object).GetAppArc().GetCentre();
    }
    return {object.GetKind(), p.x, p.y, q.x, q.y, centre.x, centre.y};
}

}  // namespace

// The differences are taken in 64 bits, since two 32-bit coordinates can lie further apart than 32
// bits hold. The axes are tested separately, so (0, 0) and (12700, 12700) still touch.
bool IdfPointsTouch(const AppPoint& a, const AppPoint& b) {
    return std::llabs(int64_t{a.x} - b.x) <= kIdfTouchTolerance &&
           std::llabs(int64_t{a.y} - b.y) <= kIdfTouchTolerance;
}

// --- chains ---

bool CIdfPoly::AddUnique(DrawObj* segment) {
    if (std::find(segments_.begin(), segments_.end(), segment) != segments_.end()) {
        return false;
    }
    segments_.push_back(segment);
    return true;
}

bool CIdfPoly::IsConnectedTo(const AppPoint& point, int32_t index) const {
    const int32_t count = GetCount();
    if (count == 1 || count == 0) {
        return false;
    }
    // The wrap lets a caller walk past either end of the chain: in a chain of four, index 4 means
    // segment 0 and index -1 means segment 3.
    if (index < 0) {
        index = count - 1;
    } else if (index >= count) {
        index = 0;
    }
    AppPoint p;
    AppPoint q;
    return SegmentEnds(*GetAt(index), p, q) &&
           (IdfPointsTouch(point, p) || IdfPointsTouch(point, q));
}

// Asks of each segment whether one of its ends touches the next one, with the last compared to the
// first through the wrap in IsConnectedTo.
bool CIdfPoly::IsClosed() const {
    const int32_t count = GetCount();
    if (count == 0) {
        return false;
    }
    AppPoint p;
    AppPoint q;
    if (count == 1) {
        // A lone segment has no neighbour to ask, so it must be an arc whose ends are exactly
        // equal; ends that merely touch are not enough.
        return GetAt(0)->GetKind() == ObjKind::kArc && SegmentEnds(*GetAt(0), p, q) && p == q;
    }
    for (int32_t i = 1; i <= count; ++i) {
        if (!SegmentEnds(*GetAt(i - 1), p, q) ||
            (!IsConnectedTo(p, i) && !IsConnectedTo(q, i))) {
            return false;
        }
    }
    return true;
}

AppRect CIdfPoly::GetBounds() const {
    AppRect bounds;
    for (size_t i = 0; i < segments_.size(); ++i) {
        // The first segment sets the bounds by itself. Starting the union from the empty rectangle
        // would pull the origin into it.
        bounds = i == 0 ? segments_[i]->GetBounds() : Union(bounds, segments_[i]->GetBounds());
    }
    return bounds;
}

// Lays the segments' ends out as one ring in walking order and leaves the orientation to the
// polygon. Arcs count by their ends alone, so a single full circle yields one point and the answer
// is false.
bool CIdfPoly::IsClockwise() const {
    std::vector<AppPoint> ring;
    const int32_t count = GetCount();
    for (int32_t i = 1; i <= count; ++i) {
        AppPoint p;
        AppPoint q;
        const DrawObj& segment = *GetAt(i - 1);
        if (!SegmentEnds(segment, p, q)) {
            continue;
        }
        // A full circle has one distinct end, so it adds a single point.
        if (segment.GetKind() == ObjKind::kArc && p == q) {
            // When P is the end that meets the next segment, the walk enters at Q and leaves at P,
            // so Q goes in first.
            ring.push_back(p);
        } else if (IsConnectedTo(p, i)) {
            ring.push_back(q);
            ring.push_back(p);
        } else {
            ring.push_back(p);
            ring.push_back(q);
        }
    }
    // Where two segments meet, the corner is in the ring twice. Walking backwards keeps the
    // indices still to be visited valid after an erase. A square A, B, C, D starts as A B B C C D
    // D A and shrinks to A B C D A; the last point is not compared with the first.
    for (size_t j = ring.size(); j-- > 1;) {
        if (IdfPointsTouch(ring[j], ring[j - 1])) {
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
    if (ring.size() < 3) {
        return false;
    }
    AppPoly polygon;
    for (const AppPoint& point : ring) {
        polygon.Append(point);
    }
    return polygon.IsClockwise();
}

// Only the order of the segments turns round; the objects and their own P and Q are left as they
// are.
void CIdfPoly::Reverse() {
    std::reverse(segments_.begin(), segments_.end());
}

// --- the list of chains ---

CIdfPolyList::CIdfPolyList(std::vector<DrawObj*> source) {
    Build(std::move(source));
}

CIdfPolyList::~CIdfPolyList() = default;

// Files the segment under the cells of both ends. When the ends share a cell it is entered once
// there.
void CIdfPolyList::Index(size_t segment) {
    const Segment& s = segments_[segment];
    const uint64_t first = CellKey(CellOf(s.p.x), CellOf(s.p.y));
    const uint64_t second = CellKey(CellOf(s.q.x), CellOf(s.q.y));
    cells_[first].push_back(segment);
    if (second != first) {
        cells_[second].push_back(segment);
    }
}

std::vector<size_t> CIdfPolyList::SegmentsNear(const AppPoint& point) const {
    std::vector<size_t> found;
    const int64_t cx = CellOf(point.x);
    const int64_t cy = CellOf(point.y);
    // The newest chain is the one being grown, so Build must add a chain before it starts a walk.
    const auto current = static_cast<int32_t>(chains_.size()) - 1;
    // Touching points differ by at most one tolerance on each axis, which is one cell, so the nine
    // cells around the point hold every candidate. Some of them may still be too far away; Grow
    // tests the exact distance.
    for (int64_t x = cx - 1; x <= cx + 1; ++x) {
        for (int64_t y = cy - 1; y <= cy + 1; ++y) {
            const auto cell = cells_.find(CellKey(x, y));
            if (cell == cells_.end()) {
                continue;
            }
            for (const size_t i : cell->second) {
                // Segments of finished chains have left the index.
                if (segments_[i].chain < 0 || segments_[i].chain == current) {
                    found.push_back(i);
                }
            }
        }
    }
    // A short segment can have its ends in two of the nine cells and turn up twice. Sorting makes
    // the duplicates adjacent for unique and puts the candidates in source order, which fixes the
    // way a walk takes at a branch.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// The mark and the append belong together: the mark is what stops a walk from taking a segment
// twice, as Append does not search. The chain must already exist.
bool CIdfPolyList::Take(int32_t chain, size_t segment) {
    Segment& s = segments_[segment];
    if (s.chain == chain) {
        return false;
    }
    s.chain = chain;
    chains_[static_cast<size_t>(chain)]->Append(s.object);
    return true;
}

// Follows a taken segment to its far end and goes on from there before trying the next candidate,
// so the chain's order is the order of the walk. A frame is pushed only after a successful Take,
// which bounds the stack by the number of segments and ends the walk on loops.
void CIdfPolyList::Grow(int32_t chain, const AppPoint& point) {
    // Each frame is one call of the walk: the point, its segments and where the loop over
    // them stands (second: the segment's second end is next).
    struct Frame {
        AppPoint point;
        std::vector<size_t> near;
        size_t next = 0;
        bool second = false;
    };
    std::vector<Frame> stack;
    stack.push_back({point, SegmentsNear(point)});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= frame.near.size()) {
            stack.pop_back();
            continue;
        }
        const size_t i = frame.near[frame.next];
        const Segment& s = segments_[i];
        // The point is copied and the frame's position moved on before any push, because push_back
        // may move the stack's storage and leave the frame reference dangling.
        const AppPoint at = frame.point;
        if (!frame.second) {
            frame.second = true;
            if (IdfPointsTouch(at, s.p) && Take(chain, i)) {
                stack.push_back({s.q, SegmentsNear(s.q)});
            }
        } else {
            // Both ends have now been tried, so the frame moves to its next candidate. If the
            // first end already took this segment, Take refuses it here.
            frame.second = false;
            ++frame.next;
            if (IdfPointsTouch(at, s.q) && Take(chain, i)) {
                stack.push_back({s.p, SegmentsNear(s.p)});
            }
        }
    }
}

// Works in three passes: filter the source, index the ends, then grow one chain from each segment
// still free. All segments are stored before the first walk, so the references Grow holds into the
// list stay valid.
void CIdfPolyList::Build(std::vector<DrawObj*> source) {
    std::unordered_set<const DrawObj*> seen;
    std::set<DrawnSegment> drawn;
    for (DrawObj* object : source) {
        // An object listed twice is caught by its pointer, before its geometry is looked at.
        if (object == nullptr || !IsSegment(*object) || !seen.insert(object).second) {
            continue;
        }
        Segment s{object, {}, {}, -1};
        SegmentEnds(*object, s.p, s.q);
        // A segment drawn twice is one edge: a chain that took both would run along it and
        // back, and its loop would close before its last point.
        if (!drawn.insert(Drawn(*object, s.p, s.q)).second) {
            continue;
        }
        segments_.push_back(s);
    }
    for (size_t i = 0; i < segments_.size(); ++i) {
        Index(i);
    }
    // Chains start from the last segment left.
    for (size_t k = segments_.size(); k-- > 0;) {
        if (segments_[k].chain >= 0) {
            continue;
        }
        const auto chain = static_cast<int32_t>(chains_.size());
        chains_.push_back(std::make_unique<CIdfPoly>());
        Take(chain, k);
        const Segment s = segments_[k];
        // The walk from P usually uses up a closed outline, leaving nothing for Q. For an open one
        // started in the middle, the part beyond P is appended first and the part beyond Q after
        // it. In a square AB, BC, CD, DA the start is DA, and the walk from D takes CD, BC and AB.
        if (s.object->GetKind() == ObjKind::kLine) {
            Grow(chain, s.p);
            // An arc whose ends touch starts no walk, so a full circle does not gather segments
            // that happen to end at its start point.
            Grow(chain, s.q);
        } else if (!IdfPointsTouch(s.p, s.q)) {
            Grow(chain, s.p);
            Grow(chain, s.q);
        }
    }
}

CIdfPoly* CIdfPolyList::FindLargestClosed() const {
    CIdfPoly* best = nullptr;
    double bestArea = 0.0;
    for (const auto& chain : chains_) {
        if (!chain->IsClosed()) {
            continue;
        }
        const AppRect bounds = chain->GetBounds();
        // Doubles hold the sides and their product where 32-bit integers would overflow. The size
        // is that of the bounding box, not of the enclosed area.
        const double area = std::fabs((static_cast<double>(bounds.right) - bounds.left) *
                                      (static_cast<double>(bounds.top) - bounds.bottom));
        // The strict comparison keeps the first of equal chains, and a closed chain whose bounds
        // have no area is never chosen.
        if (area > bestArea) {
            best = chain.get();
            bestArea = area;
        }
    }
    return best;
}

// Open chains count here as well as closed ones; without chains the result is the default
// rectangle.
AppRect CIdfPolyList::GetBounds() const {
    AppRect bounds;
    for (size_t i = 0; i < chains_.size(); ++i) {
        bounds = i == 0 ? chains_[i]->GetBounds() : Union(bounds, chains_[i]->GetBounds());
    }
    return bounds;
}

// --- arcs from chords ---

IdfArc ArcFromChord(double x0, double y0, double x1, double y1, double angle) {
    const double chord = std::hypot(x1 - x0, y1 - y0);
    // The law of cosines for two equal sides. An angle of 0 divides by zero, and the centres that
    // result are not finite.
    const double radius = std::sqrt(chord * chord / (2.0 * (1.0 - std::cos(angle))));
    const double mx = (x0 + x1) / 2.0;
    const double my = (y0 + y1) / 2.0;
    // The distance from the middle of the chord to either centre.
    const double d = std::sqrt(radius * radius - (chord / 2.0) * (chord / 2.0));
    double centres[2][2];
    if (y0 != y1) {
        // The slope of the bisector; a horizontal chord would divide by zero here and has its own
        // branch with the centres straight below and above.
        const double k = -(x0 - x1) / (y0 - y1);
        const double offset = d / std::sqrt(k * k + 1.0);
        for (int i = 0; i < 2; ++i) {
            const double x = i == 0 ? mx - offset : mx + offset;
            centres[i][0] = x;
            centres[i][1] = my + k * (x - mx);
        }
    } else {
        centres[0][0] = mx;
        centres[0][1] = my - d;
        centres[1][0] = mx;
        centres[1][1] = my + d;
    }
    for (const auto& centre : centres) {
        const double first = ArcPointAngle(centre[0], centre[1], x0, y0);
        const double second = ArcPointAngle(centre[0], centre[1], x1, y1);
        if (!std::isfinite(centre[0]) || !std::isfinite(centre[1]) ||
            !SameWholeRadians(second - first, angle)) {
            continue;
        }
        IdfArc arc;
        arc.centreX = centre[0];
        arc.centreY = centre[1];
        arc.radius = radius;
        // A negative angle runs clockwise, so its ends are exchanged to keep the result
        // counter-clockwise. The end angle may be smaller than the start when the arc crosses 0
        // degrees.
        const double start = angle > 0.0 ? first : second;
        const double end = angle > 0.0 ? second : first;
        arc.startAngle = start * 180.0 / std::numbers::pi;
        arc.endAngle = end * 180.0 / std::numbers::pi;
        return arc;
    }
    // Reached when neither centre passed, for instance for an angle of 0. Start and end angle both
    // stay 0.
    IdfArc circle;
    circle.centreX = x0;
    circle.centreY = y0;
    circle.radius = chord;
    return circle;
}
