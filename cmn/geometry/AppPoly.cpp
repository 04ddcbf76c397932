// Storage, editing, orientation, hit tests, transforms and the record of the application
// polygon. The outline builders and the report output are in AppPolyOutline and
// AppPolyReport.
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/AppPoint.h"

#include <algorithm>
#include <new>
#include <utility>

#include "cmn/files/FileObj.h"
#include "cmn/util/MorvelLibGeom.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/GeometricUtils.h"

namespace {

// Keeps a polygon as a ring of vertices: edge i joins vertex i to vertex i + 1, and the last
// vertex joins the first, which need not be repeated. points_ holds the vertices, count_ their
// number, capacity_ a slot count that is also saved, and bounds_ the box around them. Queries use
// bounds_ to reject early, so code that changes coordinates must bring it up to date before the
// next query. Two notions of containment run through the queries: tests built on RingIsInside
// leave the boundary out, while those built on ContainsPoint take it in.
constexpr uint8_t kPolyRecord = 5;
constexpr int32_t kGrowStep = 8;
// The ray of the crossing test runs 60 inches to the right of the origin.
constexpr int32_t kRayEndX = 152400000;

using Wide = __int128;

// Keeps the low 32 bits, so 2147483648 becomes -2147483648. A translation that leaves the range
// can therefore be undone by the opposite one, which clamping would not allow.
int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// Sign of (b - a) x (c - a), exact for any int32 points.
int Orientation(const AppPoint& a, const AppPoint& b, const AppPoint& c) {
    // Coordinate differences can come close to 2^32 and their products overflow 64 bits, hence the
    // 128-bit cross product. For a (0, 0), b (10, 0), c (0, 10) it is 100, so the result is 1, a
    // left turn.
    const Wide cross =
        static_cast<Wide>(static_cast<int64_t>(b.x) - a.x) * (static_cast<int64_t>(c.y) - a.y) -
        static_cast<Wide>(static_cast<int64_t>(b.y) - a.y) * (static_cast<int64_t>(c.x) - a.x);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

bool InBox(const AppPoint& p, const AppPoint& a, const AppPoint& b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// p lies exactly on the segment a-b.
bool OnSegment(const AppPoint& p, const AppPoint& a, const AppPoint& b) {
    // The box test is needed because a point on the line beyond either end also has orientation 0.
    return InBox(p, a, b) && Orientation(a, b, p) == 0;
}

bool BoxesMeet(const GenRect& a, const GenRect& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

GenRect SegmentBox(const AppPoint& a, const AppPoint& b) {
    return GenRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

}  // namespace

// --- Construction and storage ---

AppPoly::AppPoly() = default;

AppPoly::AppPoly(const std::vector<AppPoint>& points) {
    for (const AppPoint& p : points) {
        if (!Append(p)) {
            break;
        }
    }
}

AppPoly::AppPoly(const AppPoly& other) {
    other.CopyTo(*this);
}

AppPoly& AppPoly::operator=(const AppPoly& other) {
    if (this != &other) {
        if (!other.CopyTo(*this)) {
            ZASSERT_FAILED();
        }
        UpdateBounds();
    }
    return *this;
}

AppPoly::AppPoly(AppPoly&& other) noexcept
    : points_(std::move(other.points_)),
      count_(other.count_),
      capacity_(other.capacity_),
      bounds_(other.bounds_) {
    // Moving the vector does not reset the plain members, so the source is emptied by hand and
    // stays usable as an empty polygon.
    other.points_.clear();
    other.count_ = 0;
    other.capacity_ = 0;
    other.bounds_ = AppRect();
}

AppPoly& AppPoly::operator=(AppPoly&& other) noexcept {
    if (this != &other) {
        points_ = std::move(other.points_);
        count_ = other.count_;
        capacity_ = other.capacity_;
        bounds_ = other.bounds_;
        other.points_.clear();
        other.count_ = 0;
        other.capacity_ = 0;
        other.bounds_ = AppRect();
    }
    return *this;
}

AppPoly::~AppPoly() = default;

bool AppPoly::CopyTo(AppPoly& target) const {
    if (&target == this) {
        return true;
    }
    target.Clear();
    try {
        target.points_.reserve(static_cast<size_t>(capacity_));
        target.points_.assign(points_.begin(), points_.end());
    } catch (const std::bad_alloc&) {
        ZASSERT_FAILED();
        // The target's old vertices are gone by now, so a failed copy leaves it empty, with count,
        // capacity and bounds in agreement.
        target.Clear();
        return false;
    }
    target.count_ = count_;
    target.capacity_ = capacity_;
    target.bounds_ = bounds_;
    return true;
}

// Takes the list whole: the slot count equals the number of points and a failed allocation leaves
// nothing, unlike LoadPoints, which appends point by point and keeps what fitted.
void AppPoly::SetPoints(const std::vector<AppPoint>& points) {
    Clear();
    if (points.empty()) {
        return;
    }
    try {
        points_.assign(points.begin(), points.end());
    } catch (const std::bad_alloc&) {
        Clear();
        return;
    }
    count_ = static_cast<int32_t>(points_.size());
    capacity_ = count_;
    UpdateBounds();
}

void AppPoly::LoadPoints(const std::vector<AppPoint>& points) {
    Clear();
    for (const AppPoint& p : points) {
        if (!Append(p)) {
            return;
        }
    }
}

void AppPoly::GetPoints(std::vector<AppPoint>& points) const {
    points.clear();
    points.reserve(static_cast<size_t>(count_));
    points.insert(points.end(), points_.begin(), points_.end());
}

bool AppPoly::Reserve(int32_t slots) {
    if (slots <= capacity_) {
        return true;
    }
    int64_t grown = capacity_;
    // Growth runs in steps of 8 from the present slot count, not to multiples of 8: from 4, a
    // request for 5 gives 12. The 64-bit total lets the range check below see a value past
    // INT32_MAX.
    while (grown < slots) {
        grown += kGrowStep;
    }
    if (grown > INT32_MAX) {
        return false;
    }
    try {
        // The physical block grows geometrically; the slot count follows the 8-slot rule.
        if (points_.capacity() < static_cast<size_t>(grown)) {
            points_.reserve(std::max(static_cast<size_t>(grown), points_.capacity() * 2));
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    capacity_ = static_cast<int32_t>(grown);
    return true;
}

// --- Vertex editing ---

bool AppPoly::InsertAt(const AppPoint& vertex, int32_t i) {
    // A copy: the vertex may be one of this polygon's own, which growing moves.
    const AppPoint p = vertex;
    if (i < 0) {
        return false;
    }
    if (i > count_) {
        ZASSERT_FAILED();
        return false;
    }
    if (count_ == capacity_ && !Reserve(capacity_ + 1)) {
        return false;
    }
    try {
        points_.insert(points_.begin() + i, p);
    } catch (const std::bad_alloc&) {
        return false;
    }
    ++count_;
    // The first vertex sets the box alone, since merging it would pull in the coordinates of the
    // empty polygon's default box. Later ones can only widen it, so no pass over the ring is
    // needed.
    if (count_ == 1) {
        bounds_ = AppRect(AppRect::kCorners, p.x, p.y, p.x, p.y);
    } else {
        bounds_.left = std::min(bounds_.left, p.x);
        bounds_.right = std::max(bounds_.right, p.x);
        bounds_.bottom = std::min(bounds_.bottom, p.y);
        bounds_.top = std::max(bounds_.top, p.y);
    }
    return true;
}

void AppPoly::RemoveAt(int32_t i) {
    if (i < 0 || i >= count_) {
        return;
    }
    points_.erase(points_.begin() + i);
    --count_;
    // The removed vertex may have defined a side of the box, so the box is rebuilt from the rest.
    UpdateBounds();
}

bool AppPoly::SetVertex(const AppPoint& p, int32_t i) {
    if (i < 0 || i >= count_) {
        return false;
    }
    points_[static_cast<size_t>(i)] = p;
    UpdateBounds();
    return true;
}

bool AppPoly::GetVertex(int32_t i, AppPoint& p) const {
    if (i < 0 || i >= count_) {
        return false;
    }
    p = points_[static_cast<size_t>(i)];
    return true;
}

void AppPoly::Clear() {
    // Swapping with a temporary releases the memory, which points_.clear() would keep, so a
    // capacity_ of 0 matches the storage.
    std::vector<AppPoint>().swap(points_);
    count_ = 0;
    capacity_ = 0;
    bounds_ = AppRect();
}

bool AppPoly::AppendRange(const AppPoly& source, int32_t from, int32_t to) {
    // Appending to the polygon being read would move its vertices and raise its count, so a
    // self-append works from a copy.
    if (&source == this) {
        const AppPoly copy(source);
        return AppendRange(copy, from, to);
    }
    if (to < 0) {
        to = source.count_ - 1;
    }
    if (from < 0) {
        return false;
    }
    // An index past the end fails only when reached: from 2 to 5 on four vertices appends 2 and 3,
    // then returns false with both kept. With from past to, nothing is appended and the result is
    // true.
    for (int32_t i = from; i <= to; ++i) {
        if (i >= source.count_ || !Append(source.points_[static_cast<size_t>(i)])) {
            return false;
        }
    }
    return true;
}

void AppPoly::RemoveDuplicateVertices() {
    if (count_ < 2) {
        return;
    }
    // Of each run of equal neighbours the last one stays; then a closing repeat of the first
    // vertex goes.
    size_t kept = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
        if (i + 1 < points_.size() && points_[i + 1] == points_[i]) {
            continue;
        }
        points_[kept++] = points_[i];
    }
    points_.resize(kept);
    // A, A, B, C, A has become A, B, C, A here, and the loop drops the last A. One vertex stays
    // when all are equal.
    while (points_.size() >= 2 && points_.back() == points_.front()) {
        points_.pop_back();
    }
    count_ = static_cast<int32_t>(points_.size());
    UpdateBounds();
}

bool AppPoly::SetStartVertex(int32_t k) {
    if (count_ == 0) {
        return true;
    }
    int32_t first = 0;
    // -1 is reserved for the leftmost vertex, the last of them on a tie; other values wrap round
    // the ring, so with four vertices 5 means 1 and -2 means 2. The rotation leaves the set of
    // vertices, and so the box, unchanged.
    if (k == -1) {
        for (int32_t i = 1; i < count_; ++i) {
            if (points_[static_cast<size_t>(i)].x <= points_[static_cast<size_t>(first)].x) {
                first = i;
            }
        }
    } else {
        first = k % count_;
        if (first < 0) {
            first += count_;
        }
    }
    std::rotate(points_.begin(), points_.begin() + first, points_.end());
    return true;
}

bool AppPoly::SetRectCorners(const AppPoint& p1, const AppPoint& p2) {
    if (count_ != 4) {
        Clear();
        try {
            points_.resize(4);
        } catch (const std::bad_alloc&) {
            Clear();
            return false;
        }
        count_ = 4;
        capacity_ = 4;
    }
    // This order makes the ring counterclockwise when p2 lies above right or below left of p1, and
    // clockwise for the other diagonal.
    points_[0] = p1;
    points_[1] = AppPoint(p2.x, p1.y);
    points_[2] = p2;
    points_[3] = AppPoint(p1.x, p2.y);
    UpdateBounds();
    return true;
}

bool AppPoly::SetRect(const AppRect& rect) {
    return SetRectCorners(AppPoint(rect.left, rect.bottom), AppPoint(rect.right, rect.top));
}

void AppPoly::UpdateBounds() {
    if (count_ == 0) {
        bounds_ = AppRect();
        return;
    }
    static_cast<GenRect&>(bounds_) = GenRect::Around(points_.data(), points_.size());
}

// --- Orientation ---

bool AppPoly::IsClockwise() const {
    if (count_ == 0) {
        ZASSERT_FAILED();
        return false;
    }
    // The lowest vertex, leftmost on a tie, is an extreme point of the ring, so the turn there has
    // the direction of the whole ring even when other corners are concave.
    int32_t e = 0;
    for (int32_t i = 1; i < count_; ++i) {
        const AppPoint& p = points_[static_cast<size_t>(i)];
        const AppPoint& best = points_[static_cast<size_t>(e)];
        if (p.y < best.y || (p.y == best.y && p.x < best.x)) {
            e = i;
        }
    }
    const AppPoint prev = points_[static_cast<size_t>((e + count_ - 1) % count_)];
    int32_t cur = e;
    int32_t next = (e + 1) % count_;
    for (int32_t step = 0; step < count_ - 2; ++step) {
        const AppPoint& c = points_[static_cast<size_t>(cur)];
        const AppPoint& n = points_[static_cast<size_t>(next)];
        const int turn = Orientation(prev, c, n);
        // Vertices in line with prev decide nothing, so the pair moves on until one turns off. For
        // (0, 0), (0, 10), (10, 10), (10, 0) the first vertex is chosen, prev is (10, 0), and the
        // turn up to (0, 10) is to the right: clockwise.
        if (turn == 0) {
            cur = next;
            next = (next + 1) % count_;
            continue;
        }
        // A = prev - next, B = cur - next; clockwise when A x B < 0, i.e. prev, cur, next
        // turn right.
        return Orientation(n, prev, c) < 0;
    }
    // All vertices on one line: the drawing port's message hook would get 5202 and ignores it.
    return false;
}

void AppPoly::Reverse() {
    std::reverse(points_.begin(), points_.end());
}

void AppPoly::MakeClockwise() {
    if (count_ > 0 && !IsClockwise()) {
        Reverse();
    }
}

void AppPoly::MakeCounterClockwise() {
    if (count_ > 0 && IsClockwise()) {
        Reverse();
    }
}

// --- Queries ---

bool AppPoly::FindVertexNear(AppPoint& vertex, int32_t& index, const AppPoint& p,
                             int32_t tolerance) const {
    ZASSERT(tolerance >= 0);
    for (int32_t i = 0; i < count_; ++i) {
        const AppPoint& v = points_[static_cast<size_t>(i)];
        // The tolerance applies to each axis separately, so 5 accepts an offset of (5, 5). The
        // first match in ring order wins, not the nearest; without a match the outputs keep their
        // values.
        if (std::llabs(static_cast<int64_t>(v.x) - p.x) <= tolerance &&
            std::llabs(static_cast<int64_t>(v.y) - p.y) <= tolerance) {
            vertex = v;
            index = i;
            return true;
        }
    }
    return false;
}

bool AppPoly::FindEdgeAt(AppPoint& a, AppPoint& b, bool closed, const AppPoint& p) const {
    // An open path leaves out the closing edge. At 0 or less the loop does not run, and with it
    // the modulo by count_.
    const int32_t edges = closed ? count_ : count_ - 1;
    for (int32_t i = 0; i < edges; ++i) {
        const AppPoint& s = points_[static_cast<size_t>(i)];
        const AppPoint& t = points_[static_cast<size_t>((i + 1) % count_)];
        if (IsNearSegment(s, t, p, 0)) {
            a = s;
            b = t;
            return true;
        }
    }
    return false;
}

bool AppPoly::RingIsInside(const AppPoint* ring, int32_t count, const GenRect& bounds,
                           const AppPoint& p) {
    if (count == 0 || !bounds.ContainsPoint(p)) {
        return false;
    }
    // Side pass: on an edge is outside; strictly on one side of every edge is the convex case.
    int64_t sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        const AppPoint& s = ring[i];
        const AppPoint& t = ring[(i + 1) % count];
        const int32_t side = SideOfLine(s, t, p);
        if (side == 0) {
            // A zero side outside the edge's box means p is on the edge's extension. It adds
            // nothing to the sum, so the convex shortcut below cannot apply and the ray decides.
            if (InBox(p, s, t)) {
                return false;
            }
        } else {
            sum += side;
        }
    }
    if (sum == count || sum == -static_cast<int64_t>(count)) {
        return true;
    }
    // Ray pass. A polygon reaching past the usual ray end gets a ray past its bounds.
    int32_t rayX = kRayEndX;
    if (bounds.right >= kRayEndX) {
        rayX = bounds.right == INT32_MAX ? INT32_MAX : bounds.right + 1;
    }
    const AppPoint rayEnd(rayX, p.y);
    int32_t start = 0;
    int32_t minX = INT32_MAX;
    int32_t minY = INT32_MAX;
    for (int32_t i = 0; i < count; ++i) {
        const AppPoint& v = ring[i];
        if (v.x <= minX && v.y <= minY) {
            start = i;
            minX = v.x;
            minY = v.y;
        }
    }
    // h is the height of the last vertex passed, l that of the next one off the ray's line; a
    // crossing counts when they lie on opposite sides of it.
    int32_t h = ring[start].y;
    int32_t crossings = 0;
    int64_t walked = 0;
    while (walked < count) {
        const int32_t i = static_cast<int32_t>((start + walked) % count);
        const AppPoint& s = ring[i];
        const AppPoint& t = ring[(i + 1) % count];
        if (SegmentsIntersect(s, t, p, rayEnd)) {
            // Skip the vertices on the ray's line; the crossing is decided by the first one off it.
            int32_t skip = 1;
            int32_t l = p.y;
            // With p at height 5 and the ring rising to its right through (20, 0), (20, 5), (20,
            // 10), the first edge meets the ray, the vertex at 5 is skipped and l is 10. h is 0,
            // so this counts once although two edges touch the ray. Had the ring turned back to
            // height 0, it would count nothing. The limit ends the loop for a ring lying wholly on
            // the line.
            while (skip <= count) {
                const AppPoint& v = ring[(i + skip) % count];
                if (v.y != p.y) {
                    l = v.y;
                    break;
                }
                ++skip;
            }
            if (l != p.y && h != p.y &&
                ((static_cast<int64_t>(p.y) - l < 0) != (static_cast<int64_t>(p.y) - h < 0))) {
                ++crossings;
            }
            h = l;
            walked += skip;
        } else {
            h = t.y;
            ++walked;
        }
    }
    return (crossings & 1) != 0;
}

bool AppPoly::IsInside(const AppPoint& p) const {
    return RingIsInside(points_.data(), count_, bounds_, p);
}

bool AppPoly::ContainsPoint(const AppPoint& p) const {
    if (count_ == 0 || !bounds_.ContainsPoint(p)) {
        return false;
    }
    // The boundary has to be tested here because IsInside reports a point on an edge as outside.
    for (int32_t i = 0; i < count_; ++i) {
        const AppPoint& s = points_[static_cast<size_t>(i)];
        if (s == p || OnSegment(p, s, points_[static_cast<size_t>((i + 1) % count_)])) {
            return true;
        }
    }
    return IsInside(p);
}

bool AppPoly::ContainsPointWithin(const AppPoint& p, int32_t tolerance) const {
    if (ContainsPoint(p)) {
        return true;
    }
    // The reach is a square, not a circle: with tolerance 10 a polygon corner at offset (9, 9) is
    // accepted although it is about 12.7 away. Clamping keeps the square's sides from wrapping
    // near the ends of the range.
    AppRect square(AppRect::kCorners, Clamp32(static_cast<int64_t>(p.x) - tolerance),
                   Clamp32(static_cast<int64_t>(p.y) - tolerance),
                   Clamp32(static_cast<int64_t>(p.x) + tolerance),
                   Clamp32(static_cast<int64_t>(p.y) + tolerance));
    return IntersectsRect(square);
}

bool AppPoly::IntersectsRect(const AppRect& rect) const {
    if (count_ == 0) {
        return false;
    }
    // The copy is put in order because the caller's rectangle may have swapped sides, and the
    // comparisons below need left <= right and bottom <= top.
    GenRect r = rect;
    r.Normalize();
    const GenRect clipped(std::max(bounds_.left, r.left), std::max(bounds_.bottom, r.bottom),
                          std::min(bounds_.right, r.right), std::min(bounds_.top, r.top));
    if (clipped.right < clipped.left || clipped.top < clipped.bottom) {
        return false;
    }
    // The overlap equals the polygon's whole box, so the polygon lies in the rectangle.
    if (clipped == static_cast<const GenRect&>(bounds_)) {
        return true;
    }
    const AppPoint corners[4] = {AppPoint(r.left, r.bottom), AppPoint(r.right, r.bottom),
                                 AppPoint(r.right, r.top), AppPoint(r.left, r.top)};
    for (const AppPoint& c : corners) {
        if (ContainsPoint(c)) {
            return true;
        }
    }
    // What remains is a crossing without any corner inside, such as a flat rectangle laid across a
    // tall polygon. The box test spares distant edges the four segment tests.
    for (int32_t i = 0; i < count_; ++i) {
        const AppPoint& s = points_[static_cast<size_t>(i)];
        const AppPoint& t = points_[static_cast<size_t>((i + 1) % count_)];
        if (!BoxesMeet(SegmentBox(s, t), r)) {
            continue;
        }
        for (int32_t k = 0; k < 4; ++k) {
            if (SegmentsIntersect(s, t, corners[k], corners[(k + 1) % 4])) {
                return true;
            }
        }
    }
    return false;
}

bool AppPoly::RingsOverlap(const AppPoint* a, int32_t aCount, const GenRect& aBounds,
                           const AppPoint* b, int32_t bCount, const GenRect& bBounds) {
    if (aCount == 0 || bCount == 0 || !BoxesMeet(aBounds, bBounds)) {
        return false;
    }
    // Either ring may lie wholly in the other without their edges meeting, so vertices are tried
    // both ways. The edge pass then finds rings that cross like a plus sign, with no vertex inside
    // the other.
    for (int32_t j = 0; j < bCount; ++j) {
        if (RingIsInside(a, aCount, aBounds, b[j])) {
            return true;
        }
    }
    for (int32_t i = 0; i < aCount; ++i) {
        if (RingIsInside(b, bCount, bBounds, a[i])) {
            return true;
        }
    }
    for (int32_t i = 0; i < aCount; ++i) {
        const AppPoint& s = a[i];
        const AppPoint& t = a[(i + 1) % aCount];
        const GenRect box = SegmentBox(s, t);
        if (!BoxesMeet(box, bBounds)) {
            continue;
        }
        for (int32_t j = 0; j < bCount; ++j) {
            const AppPoint& u = b[j];
            const AppPoint& w = b[(j + 1) % bCount];
            if (BoxesMeet(box, SegmentBox(u, w)) && SegmentsIntersect(s, t, u, w)) {
                return true;
            }
        }
    }
    return false;
}

bool AppPoly::Overlaps(const AppPoly& other) const {
    return RingsOverlap(points_.data(), count_, bounds_, other.points_.data(), other.count_,
                        other.bounds_);
}

bool AppPoly::EdgesEnterInterior(const AppPoly& other) const {
    const int32_t l = std::max(bounds_.left, other.bounds_.left);
    const int32_t r = std::min(bounds_.right, other.bounds_.right);
    const int32_t b = std::max(bounds_.bottom, other.bounds_.bottom);
    const int32_t t = std::min(bounds_.top, other.bounds_.top);
    // Boxes that only share a side have no common area for an interior, hence <= here, where
    // BoxesMeet accepts equality.
    if (count_ == 0 || other.count_ == 0 || r <= l || t <= b) {
        return false;
    }
    // The question is one-sided: when other surrounds this polygon without its edges entering, the
    // answer is false.
    for (int32_t j = 0; j < other.count_; ++j) {
        if (SegmentEntersInterior(other.points_[static_cast<size_t>(j)],
                                  other.points_[static_cast<size_t>((j + 1) % other.count_)],
                                  false)) {
            return true;
        }
    }
    return false;
}

bool AppPoly::IsSegmentInside(const AppPoint& a, const AppPoint& b) const {
    if (!IsInside(a) || !IsInside(b)) {
        return false;
    }
    for (int32_t i = 0; i < count_; ++i) {
        if (SegmentsIntersect(points_[static_cast<size_t>(i)],
                              points_[static_cast<size_t>((i + 1) % count_)], a, b)) {
            return false;
        }
    }
    return true;
}

bool AppPoly::IsSegmentWithin(const AppPoint& a, const AppPoint& b) const {
    if (!ContainsPoint(a) || !ContainsPoint(b)) {
        return false;
    }
    for (int32_t i = 0; i < count_; ++i) {
        const AppPoint& s = points_[static_cast<size_t>(i)];
        const AppPoint& t = points_[static_cast<size_t>((i + 1) % count_)];
        // Only result code 1 rejects, so contact with the boundary under the other codes is
        // allowed.
        if (SegmentsIntersect(s, t, a, b) && SegmentsIntersectExact(s, t, a, b) == 1) {
            return false;
        }
    }
    return true;
}

bool AppPoly::SegmentTouches(const AppPoint& a, const AppPoint& b) const {
    if (count_ == 0 || !BoxesMeet(SegmentBox(a, b), bounds_)) {
        return false;
    }
    if (ContainsPoint(a) || ContainsPoint(b)) {
        return true;
    }
    for (int32_t i = 0; i < count_; ++i) {
        const int32_t code = SegmentsIntersectExact(
            points_[static_cast<size_t>(i)], points_[static_cast<size_t>((i + 1) % count_)], a, b);
        if (code >= 1 && code <= 3) {
            return true;
        }
    }
    return false;
}

bool AppPoly::SegmentEntersInterior(const AppPoint& a, const AppPoint& b, bool flag) const {
    if (a == b) {
        return IsInside(a);
    }
    if (count_ == 0 || !BoxesMeet(SegmentBox(a, b), bounds_)) {
        return false;
    }
    // With an end inside the answer is true, unless flag is set: then a segment lying wholly
    // inside, meeting no edge, gives false.
    if (IsInside(a) || IsInside(b)) {
        return flag ? !IsSegmentInside(a, b) : true;
    }
    // Walk the ring counterclockwise; a clockwise ring is read backwards instead of reversed.
    const bool reversed = IsClockwise();
    // Maps an index onto the ring, including -1 for the vertex before the first. On a clockwise
    // ring of four, at(0) is points_[3], at(1) is points_[2] and at(-1) is points_[0], so the walk
    // has the interior on its left.
    auto at = [&](int32_t i) -> const AppPoint& {
        const int32_t k = ((i % count_) + count_) % count_;
        return points_[static_cast<size_t>(reversed ? count_ - 1 - k : k)];
    };
    std::vector<int32_t> vertices;
    std::vector<int32_t> edgesA;
    std::vector<int32_t> edgesB;
    for (int32_t i = 0; i < count_; ++i) {
        const AppPoint& s = at(i);
        const AppPoint& t = at(i + 1);
        const int32_t code = SegmentsIntersectExact(s, t, a, b);
        if (code == 1) {
            return true;
        }
        // When t is an end of the segment, the contact is left to the next edge, which starts at
        // that vertex; it is then judged as a vertex with both neighbours.
        if (code == 2 && t != a && t != b) {
            if (IsNearSegment(a, b, s, 0)) {
                vertices.push_back(i);
            } else if (IsNearSegment(s, t, a, 0)) {
                edgesA.push_back(i);
            } else if (IsNearSegment(s, t, b, 0)) {
                edgesB.push_back(i);
            }
        } else if (code == 3 && IsNearSegment(a, b, s, 0)) {
            vertices.push_back(i);
        }
    }
    auto cross = [](const AppPoint& from, const AppPoint& to, const AppPoint& from2,
                    const AppPoint& to2) {
        const Wide ux = static_cast<int64_t>(to.x) - from.x;
        const Wide uy = static_cast<int64_t>(to.y) - from.y;
        const Wide wx = static_cast<int64_t>(to2.x) - from2.x;
        const Wide wy = static_cast<int64_t>(to2.y) - from2.y;
        return ux * wy - uy * wx;
    };
    for (int32_t i : edgesA) {
        // Positive means the segment leaves the edge to the left, into the interior. In the square
        // from (0, 0) to (10, 10), a at (5, 0) on the bottom edge and b at (5, 10) give 10 * 10 =
        // 100, so a segment with both ends on the boundary is found to enter.
        if (cross(at(i), at(i + 1), a, b) > 0) {
            return true;
        }
    }
    for (int32_t i : edgesB) {
        if (cross(at(i), at(i + 1), b, a) > 0) {
            return true;
        }
    }
    for (int32_t i : vertices) {
        const AppPoint& v = at(i);
        const AppPoint& next = at(i + 1);
        const AppPoint& prev = at(i - 1);
        // At a vertex no single edge decides: an end of the segment within the angle from the next
        // to the previous edge means that it runs into the interior there, as a square's diagonal
        // does.
        const int32_t sa = SectorTest(v, next, prev, a);
        const int32_t sb = SectorTest(v, next, prev, b);
        if (sa == -1 || sb == -1) {
            ZASSERT_FAILED();
        }
        if (sa == 1 || sb == 1) {
            return true;
        }
    }
    return false;
}

bool AppPoly::IsPolygonInside(const AppPoly& other) const {
    if (!BoxesMeet(bounds_, other.bounds_)) {
        return false;
    }
    // Edges are tested, not just vertices, since an edge of other can span a notch of this ring
    // while both its ends are inside.
    for (int32_t j = 0; j < other.count_; ++j) {
        if (!IsSegmentInside(other.points_[static_cast<size_t>(j)],
                             other.points_[static_cast<size_t>((j + 1) % other.count_)])) {
            return false;
        }
    }
    return true;
}

bool AppPoly::IsPolygonWithin(const AppPoly& other) const {
    if (!BoxesMeet(bounds_, other.bounds_)) {
        return false;
    }
    for (int32_t j = 0; j < other.count_; ++j) {
        if (!IsSegmentWithin(other.points_[static_cast<size_t>(j)],
                             other.points_[static_cast<size_t>((j + 1) % other.count_)])) {
            return false;
        }
    }
    return true;
}

bool AppPoly::IsEqual(const AppPoly& other) const {
    // An empty polygon equals nothing, not even another empty one.
    if (count_ == 0 || count_ != other.count_) {
        return false;
    }
    int32_t offset = -1;
    for (int32_t j = 0; j < count_; ++j) {
        if (other.points_[static_cast<size_t>(j)] == points_[0]) {
            offset = j;
            break;
        }
    }
    if (offset < 0) {
        return false;
    }
    // The first match of points_[0] fixes the shift between the rings. A, B, C and C, A, B give
    // offset 1 and are equal; C, B, A runs the other way and is not.
    for (int32_t j = 0; j < count_; ++j) {
        if (points_[static_cast<size_t>(j)] !=
            other.points_[static_cast<size_t>((offset + j) % count_)]) {
            return false;
        }
    }
    return true;
}

// --- Transforms ---

AppPoly& AppPoly::Translate(int32_t dx, int32_t dy) {
    for (AppPoint& p : points_) {
        p.x = Wrap(static_cast<int64_t>(p.x) + dx);
        p.y = Wrap(static_cast<int64_t>(p.y) + dy);
    }
    bounds_.left = Wrap(static_cast<int64_t>(bounds_.left) + dx);
    bounds_.right = Wrap(static_cast<int64_t>(bounds_.right) + dx);
    bounds_.bottom = Wrap(static_cast<int64_t>(bounds_.bottom) + dy);
    bounds_.top = Wrap(static_cast<int64_t>(bounds_.top) + dy);
    return *this;
}

void AppPoly::Rotate(const AppPoint& centre, int32_t angle) {
    for (AppPoint& p : points_) {
        p.Rotate(angle, centre);
    }
    // A turned box is in general no longer axis-parallel, so the bounds come from the turned
    // vertices.
    UpdateBounds();
}

void AppPoly::RotateRadians(const AppPoint& centre, double angle) {
    for (AppPoint& p : points_) {
        p.RotateRad(angle, centre);
    }
    UpdateBounds();
}

void AppPoly::RotateQuarterTurns(const AppPoint& centre, int32_t angle) {
    ZASSERT(angle % 900 == 0);
    if (angle == 0 || count_ == 0) {
        return;
    }
    const int64_t cx = centre.x;
    const int64_t cy = centre.y;
    for (AppPoint& p : points_) {
        const int64_t x = p.x;
        const int64_t y = p.y;
        // Integer arithmetic keeps these turns exact within the int32 range. About (10, 0), the
        // point (15, 0) goes to (10, 5) for 900 and to (10, -5) for 2700. Callers must pass 900,
        // 1800 or 2700 to get a turn; another multiple leaves the points alone.
        if (angle == 900) {
            p = AppPoint(Clamp32(cx + cy - y), Clamp32(x + cy - cx));
        } else if (angle == 1800) {
            p = AppPoint(Clamp32(2 * cx - x), Clamp32(2 * cy - y));
        } else if (angle == 2700) {
            p = AppPoint(Clamp32(cx - cy + y), Clamp32(cx + cy - x));
        }
    }
    UpdateBounds();
}

bool AppPoly::MirrorAboutX(const AppPoint& p) {
    if (count_ == 0) {
        return false;
    }
    for (AppPoint& v : points_) {
        // This reflects across the vertical line x = p.x: with p.x 10, 13 becomes 7. The vertex
        // order stays, so the ring's direction flips and a caller relying on it must set it again.
        v.x = Clamp32(2 * static_cast<int64_t>(p.x) - v.x);
    }
    UpdateBounds();
    return true;
}

// --- Records ---

bool AppPoly::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    ZASSERT(capacity_ == 0);
    Clear();
    if (stream->GetRecordType() != kPolyRecord) {
        return false;
    }
    int32_t capacity = 0;
    int32_t count = 0;
    if (!stream->GetInt16AsInt(&capacity) || !stream->GetInt16AsInt(&count)) {
        return false;
    }
    // Record input is outside input: a count beyond the block, or negative, is refused.
    if (capacity < 0 || count < 0 || count > capacity) {
        return false;
    }
    try {
        points_.reserve(static_cast<size_t>(capacity));
    } catch (const std::bad_alloc&) {
        return false;
    }
    capacity_ = capacity;
    bool ok = true;
    for (int32_t i = 0; i < count; ++i) {
        AppPoint p;
        if (!stream->ReadRecord(kPointRecord) || !p.Read(stream)) {
            ok = false;
            break;
        }
        // count does not exceed the reserved capacity, so this cannot reallocate, which matters as
        // it stands outside the try block.
        points_.push_back(p);
        ++count_;
    }
    // Also reached after a failed point: the vertices read before it stay, and the box must cover
    // them although the result is false.
    UpdateBounds();
    return ok;
}

bool AppPoly::Write(FileObj* stream) const {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The record holds 16-bit numbers: a larger ring cannot be written faithfully.
    if (count_ > INT16_MAX) {
        return false;
    }
    // Read refuses a count above the capacity. As count_ is at most 32767 by now, cutting a
    // capacity of, say, 32768 to 32767 keeps the pair valid.
    const int16_t capacity = static_cast<int16_t>(std::min<int32_t>(capacity_, INT16_MAX));
    if (!stream->BeginRecord(kPolyRecord) || !stream->PutInt16(capacity) ||
        !stream->PutInt16(static_cast<int16_t>(count_)) || !stream->EndRecord()) {
        return false;
    }
    // The points follow as records of their own after the polygon's record is closed, the order in
    // which Read fetches them.
    for (const AppPoint& p : points_) {
        if (!p.Write(stream)) {
            return false;
        }
    }
    return true;
}
