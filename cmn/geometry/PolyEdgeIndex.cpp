// Bucketed edges of a polygon for its point and segment tests.
#include "cmn/geometry/PolyEdgeIndex.h"

#include <algorithm>
#include <limits>

#include "cmn/geometry/AppPoly.h"
#include "cmn/util/MorvelLibGeom.h"
#include "gen/GeometricUtils.h"

namespace {

// The ray of the crossing test runs this far to the right of the origin (as the polygon's).
constexpr int32_t kRayEndX = 152400000;
// Each edge is filed in this many buckets of an axis on average at most; fewer otherwise.
constexpr int64_t kMaxFilingsPerEdge = 8;

using Wide = __int128;

bool BoxesMeet(const GenRect& a, const GenRect& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

GenRect SegmentBox(const AppPoint& a, const AppPoint& b) {
    return GenRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// Sign of (b - a) x (p - a), exact for any int32 points.
int Orientation(const AppPoint& a, const AppPoint& b, const AppPoint& p) {
    const Wide cross =
        static_cast<Wide>(static_cast<int64_t>(b.x) - a.x) * (static_cast<int64_t>(p.y) - a.y) -
        static_cast<Wide>(static_cast<int64_t>(b.y) - a.y) * (static_cast<int64_t>(p.x) - a.x);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

int32_t Coordinate(const AppPoint& p, int32_t axis) {
    return axis == 0 ? p.x : p.y;
}

}  // namespace

PolyEdgeIndex::PolyEdgeIndex(const AppPoly& polygon)
    : polygon_(polygon), count_(polygon.GetCount()) {
    direct_ = count_ < kMinIndexedEdges;
    if (direct_) {
        return;
    }
    clockwise_ = polygon.IsClockwise();
    int32_t minX = std::numeric_limits<int32_t>::max();
    int32_t minY = std::numeric_limits<int32_t>::max();
    for (int32_t i = 0; i < count_; ++i) {
        const AppPoint& v = polygon[i];
        // The crossing pass walks from the last vertex at or below and left of all before it.
        if (v.x <= minX && v.y <= minY) {
            rayStart_ = i;
            minX = v.x;
            minY = v.y;
        }
        vertexX_.push_back(v.x);
        vertexY_.push_back(v.y);
    }
    std::sort(vertexX_.begin(), vertexX_.end());
    std::sort(vertexY_.begin(), vertexY_.end());
    File(byX_, 0);
    File(byY_, 1);
    seen_.assign(static_cast<size_t>(count_), 0);
}

int32_t PolyEdgeIndex::Buckets::Of(int64_t v) const {
    const int64_t b = (std::clamp(v, min, min + span - 1) - min) * count / span;
    return static_cast<int32_t>(std::clamp<int64_t>(b, 0, count - 1));
}

void PolyEdgeIndex::File(Buckets& buckets, int32_t axis) const {
    const std::vector<int32_t>& sorted = axis == 0 ? vertexX_ : vertexY_;
    buckets.min = sorted.front();
    buckets.span = int64_t{sorted.back()} - sorted.front() + 1;
    auto range = [this, axis, &buckets](int32_t e, int32_t& first, int32_t& last) {
        const int32_t s = Coordinate(polygon_[e], axis);
        const int32_t t = Coordinate(polygon_[(e + 1) % count_], axis);
        first = buckets.Of(std::min(s, t));
        last = buckets.Of(std::max(s, t));
    };
    auto filings = [&]() {
        int64_t total = 0;
        for (int32_t e = 0; e < count_; ++e) {
            int32_t first = 0;
            int32_t last = 0;
            range(e, first, last);
            total += last - first + 1;
        }
        return total;
    };
    buckets.count = std::max(1, count_ / 2);
    while (buckets.count > 1 && filings() > kMaxFilingsPerEdge * count_) {
        buckets.count /= 2;
    }
    buckets.start.assign(static_cast<size_t>(buckets.count) + 1, 0);
    for (int32_t e = 0; e < count_; ++e) {
        int32_t first = 0;
        int32_t last = 0;
        range(e, first, last);
        for (int32_t b = first; b <= last; ++b) {
            ++buckets.start[static_cast<size_t>(b) + 1];
        }
    }
    for (size_t b = 1; b < buckets.start.size(); ++b) {
        buckets.start[b] += buckets.start[b - 1];
    }
    buckets.edges.resize(static_cast<size_t>(buckets.start.back()));
    std::vector<int32_t> fill(buckets.start.begin(), buckets.start.end() - 1);
    for (int32_t e = 0; e < count_; ++e) {
        int32_t first = 0;
        int32_t last = 0;
        range(e, first, last);
        for (int32_t b = first; b <= last; ++b) {
            buckets.edges[static_cast<size_t>(fill[static_cast<size_t>(b)]++)] = e;
        }
    }
}

void PolyEdgeIndex::Gather(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    found_.clear();
    if (x1 < byX_.min || x0 >= byX_.min + byX_.span || y1 < byY_.min ||
        y0 >= byY_.min + byY_.span) {
        return;
    }
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    const int32_t fx = byX_.Of(x0);
    const int32_t lx = byX_.Of(x1);
    const int32_t fy = byY_.Of(y0);
    const int32_t ly = byY_.Of(y1);
    const bool alongX = byX_.Size(fx, lx) <= byY_.Size(fy, ly);
    const Buckets& buckets = alongX ? byX_ : byY_;
    const int32_t last = alongX ? lx : ly;
    for (int32_t b = alongX ? fx : fy; b <= last; ++b) {
        for (int32_t k = buckets.start[static_cast<size_t>(b)];
             k < buckets.start[static_cast<size_t>(b) + 1]; ++k) {
            const int32_t e = buckets.edges[static_cast<size_t>(k)];
            uint32_t& seen = seen_[static_cast<size_t>(e)];
            if (seen == stamp_) {
                continue;
            }
            seen = stamp_;
            const AppPoint& s = polygon_[e];
            const AppPoint& t = polygon_[(e + 1) % count_];
            if (std::min(s.y, t.y) <= y1 && std::max(s.y, t.y) >= y0 &&
                std::min(s.x, t.x) <= x1 && std::max(s.x, t.x) >= x0) {
                found_.push_back(e);
            }
        }
    }
}

bool PolyEdgeIndex::HasVertexOn(const std::vector<int32_t>& sorted, int32_t v) const {
    return std::binary_search(sorted.begin(), sorted.end(), v);
}

bool PolyEdgeIndex::IsInside(const AppPoint& p) {
    if (direct_) {
        return polygon_.IsInside(p);
    }
    if (!polygon_.GetBounds().ContainsPoint(p)) {
        return false;
    }
    constexpr int64_t kLow = std::numeric_limits<int64_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int64_t>::max();
    // On an edge is outside.
    Gather(p.x, p.y, p.x, p.y);
    for (const int32_t e : found_) {
        if (SideOfLine(polygon_[e], polygon_[(e + 1) % count_], p) == 0) {
            return false;
        }
    }
    // The crossing parity: along a ray that meets no vertex any ray gives the rightward one's,
    // so the cheaper of a ray up and one to the right is taken; else the rightward walk itself.
    const bool upClear = !HasVertexOn(vertexX_, p.x);
    const bool rightClear = !HasVertexOn(vertexY_, p.y);
    const int32_t bx = byX_.Of(p.x);
    const int32_t by = byY_.Of(p.y);
    bool odd = false;
    if (upClear && (!rightClear || byX_.Size(bx, bx) <= byY_.Size(by, by))) {
        Gather(p.x, kLow, p.x, kHigh);
        odd = CrossingsUpOdd(p);
    } else {
        Gather(kLow, p.y, kHigh, p.y);
        odd = rightClear ? CrossingsRightOdd(p) : RayCrossingsOdd(p);
    }
    if (odd) {
        return true;
    }
    // A point strictly on one side of every edge counts as inside whatever the ray says; two
    // edges across its line seeing it on different sides (or it on the line of one) rule that
    // out, else the whole ring is asked.
    bool left = false;
    bool right = false;
    for (const int32_t e : found_) {
        const int32_t side = SideOfLine(polygon_[e], polygon_[(e + 1) % count_], p);
        if (side == 0 || (side > 0 ? right : left)) {
            return false;
        }
        (side > 0 ? left : right) = true;
    }
    return polygon_.IsInside(p);
}

bool PolyEdgeIndex::CrossingsUpOdd(const AppPoint& p) {
    int32_t crossings = 0;
    for (const int32_t e : found_) {
        AppPoint a = polygon_[e];
        AppPoint b = polygon_[(e + 1) % count_];
        if (b.x < a.x) {
            std::swap(a, b);
        }
        // No vertex on the ray's line: the edge spans it strictly; p below a left-to-right edge.
        if (a.x < p.x && p.x < b.x && Orientation(a, b, p) < 0) {
            ++crossings;
        }
    }
    return (crossings & 1) != 0;
}

bool PolyEdgeIndex::CrossingsRightOdd(const AppPoint& p) {
    int32_t crossings = 0;
    for (const int32_t e : found_) {
        AppPoint a = polygon_[e];
        AppPoint b = polygon_[(e + 1) % count_];
        if (b.y < a.y) {
            std::swap(a, b);
        }
        // p left of an upward edge.
        if (a.y < p.y && p.y < b.y && Orientation(a, b, p) > 0) {
            ++crossings;
        }
    }
    return (crossings & 1) != 0;
}

bool PolyEdgeIndex::RayCrossingsOdd(const AppPoint& p) {
    const GenRect& bounds = polygon_.GetBounds();
    int32_t rayX = kRayEndX;
    if (bounds.right >= kRayEndX) {
        rayX = bounds.right == std::numeric_limits<int32_t>::max() ? bounds.right : bounds.right + 1;
    }
    const AppPoint rayEnd(rayX, p.y);
    // The edges met by the ray, by their place in the walk from the start vertex.
    order_.clear();
    for (const int32_t e : found_) {
        if (SegmentsIntersect(polygon_[e], polygon_[(e + 1) % count_], p, rayEnd)) {
            order_.push_back((e - rayStart_ + count_) % count_);
        }
    }
    std::sort(order_.begin(), order_.end());
    // The walk decides a crossing by the y of the edge's start and of the first vertex after
    // it off the ray's line; the vertices on that line (and their edges) are passed over.
    int64_t resume = 0;
    int32_t crossings = 0;
    for (const int64_t w : order_) {
        if (w < resume) {
            continue;
        }
        const int32_t i = static_cast<int32_t>((rayStart_ + w) % count_);
        int32_t skip = 1;
        int32_t l = p.y;
        while (skip <= count_) {
            const AppPoint& v = polygon_[static_cast<int32_t>((int64_t{i} + skip) % count_)];
            if (v.y != p.y) {
                l = v.y;
                break;
            }
            ++skip;
        }
        const int32_t h = polygon_[i].y;
        if (l != p.y && h != p.y &&
            ((static_cast<int64_t>(p.y) - l < 0) != (static_cast<int64_t>(p.y) - h < 0))) {
            ++crossings;
        }
        resume = w + skip;
    }
    return (crossings & 1) != 0;
}

bool PolyEdgeIndex::SegmentEntersInterior(const AppPoint& a, const AppPoint& b) {
    if (direct_) {
        return polygon_.SegmentEntersInterior(a, b, false);
    }
    if (a == b) {
        return IsInside(a);
    }
    const GenRect box = SegmentBox(a, b);
    if (!BoxesMeet(box, polygon_.GetBounds())) {
        return false;
    }
    if (IsInside(a) || IsInside(b)) {
        return true;
    }
    // The ring is walked counterclockwise, a clockwise one backwards; edges away from the
    // segment's box neither meet nor touch it.
    auto at = [this](int32_t i) -> const AppPoint& {
        const int32_t k = ((i % count_) + count_) % count_;
        return polygon_[clockwise_ ? count_ - 1 - k : k];
    };
    Gather(box.left, box.bottom, box.right, box.top);
    order_.clear();
    for (const int32_t e : found_) {
        order_.push_back(clockwise_ ? ((count_ - 2 - e) % count_ + count_) % count_ : e);
    }
    std::sort(order_.begin(), order_.end());
    std::vector<int32_t> vertices;
    std::vector<int32_t> edgesA;
    std::vector<int32_t> edgesB;
    for (const int64_t w : order_) {
        const auto i = static_cast<int32_t>(w);
        const AppPoint& s = at(i);
        const AppPoint& t = at(i + 1);
        const int32_t code = SegmentsIntersectExact(s, t, a, b);
        if (code == 1) {
            return true;
        }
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
    for (const int32_t i : edgesA) {
        if (cross(at(i), at(i + 1), a, b) > 0) {
            return true;
        }
    }
    for (const int32_t i : edgesB) {
        if (cross(at(i), at(i + 1), b, a) > 0) {
            return true;
        }
    }
    for (const int32_t i : vertices) {
        const AppPoint& v = at(i);
        const int32_t sa = SectorTest(v, at(i + 1), at(i - 1), a);
        const int32_t sb = SectorTest(v, at(i + 1), at(i - 1), b);
        if (sa == -1 || sb == -1) {
            // A vertex without a sector: the polygon's own test reports it.
            return polygon_.SegmentEntersInterior(a, b, false);
        }
        if (sa == 1 || sb == 1) {
            return true;
        }
    }
    return false;
}
