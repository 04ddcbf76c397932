// GenPoly container operations, transforms, orientation and inclusion tests.
#include "gen/GenPoly.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "gen/Assert.h"
#include "gen/GenPolyDetail.h"
#include "gen/GenRect.h"
#include "gen/GeometricUtils.h"


// Keeps a ring of vertices in one vector, edits and transforms it in place, and answers
// orientation and inclusion questions about it. The closing edge is never stored; tests reach it
// by taking the next index modulo the count. ContainsPoint builds on the others: it tries the
// bounds, the vertices and FindEdgeNear before it leaves the interior to IsInside.
AppPoint GenPoly::At(int32_t index) const {
    if (index < 0) {
        ZASSERT_FAILED();
        return AppPoint();
    }
    if (index >= Count()) {
        ZASSERT_FAILED();
        return AppPoint();
    }
    return vertices_[static_cast<size_t>(index)];
}

AppPoint GenPoly::AtWrapped(int32_t index) const {
    const int64_t n = Count();
    if (n == 0) {
        return AppPoint();
    }
    // The remainder of a negative index is negative or zero, hence the added n: with 4 vertices,
    // -1 gives (-1 + 4) % 4 = 3, and -4 gives 0.
    int64_t i = (int64_t{index} % n + n) % n;
    return vertices_[static_cast<size_t>(i)];
}

bool GenPoly::SetVertex(const AppPoint& p, int32_t index) {
    if (index < 0 || index >= Count()) {
        return false;
    }
    vertices_[static_cast<size_t>(index)] = p;
    return true;
}

void GenPoly::InsertAt(const AppPoint& p, int32_t index) {
    if (index > Count()) {
        ZASSERT_FAILED();
        index = Count();
    }
    if (index < 0) {
        index = 0;
    }
    vertices_.insert(vertices_.begin() + index, p);
}

void GenPoly::RemoveLast() {
    if (!vertices_.empty()) {
        vertices_.pop_back();
    }
}

void GenPoly::RemoveAt(int32_t index) {
    if (index < 0 || index >= Count()) {
        return;
    }
    vertices_.erase(vertices_.begin() + index);
}

bool GenPoly::AppendRange(const GenPoly& source, int32_t from, int32_t to) {
    const int32_t n = source.Count();
    if (to == -1) {
        to = n - 1;
    }
    from = std::max(from, 0);
    to = std::min(to, n - 1);
    // Appending a polygon to itself reads from a snapshot, so the growing vector cannot disturb
    // the range being copied.
    if (&source == this) {
        const std::vector<AppPoint> copy(vertices_);
        for (int32_t i = from; i <= to; ++i) {
            vertices_.push_back(copy[static_cast<size_t>(i)]);
        }
        return true;
    }
    for (int32_t i = from; i <= to; ++i) {
        vertices_.push_back(source.vertices_[static_cast<size_t>(i)]);
    }
    return true;
}

// With p1 lower left and p2 upper right the ring runs counterclockwise; swapping the corners along
// one axis only makes it clockwise.
bool GenPoly::SetRectCorners(const AppPoint& p1, const AppPoint& p2) {
    vertices_.assign(
        {AppPoint(p1.x, p1.y), AppPoint(p2.x, p1.y), AppPoint(p2.x, p2.y), AppPoint(p1.x, p2.y)});
    return true;
}

// Vertices saturate one by one, so a ring pushed past the int32 range is flattened against the
// limit and does not regain its shape when moved back.
void GenPoly::Translate(int32_t dx, int32_t dy) {
    for (AppPoint& p : vertices_) {
        p = genpoly::AddSat(p, dx, dy);
    }
}

void GenPoly::Rotate(const AppPoint& centre, int32_t angle) {
    for (AppPoint& p : vertices_) {
        p.Rotate(angle, centre);
    }
}

bool GenPoly::MirrorAboutX(int32_t c) {
    if (vertices_.empty()) {
        return false;
    }
    // The vertex order stays while the shape is reflected, so a clockwise ring comes out
    // counterclockwise and the reverse.
    for (AppPoint& p : vertices_) {
        p.x = Clamp32(2 * int64_t{c} - p.x);
    }
    return true;
}

void GenPoly::GetBounds(GenRect& out) const {
    out = GenRect::Around(vertices_.data(), vertices_.size());
}

void GenPoly::RotateStart(int32_t start) {
    const int32_t n = Count();
    if (n == 0) {
        return;
    }
    int32_t first = 0;
    if (start == -1) {
        for (int32_t i = 1; i < n; ++i) {
            // The <= lets a later vertex win a tie: x values 5, 2, 2, 7 choose index 2.
            if (vertices_[static_cast<size_t>(i)].x <= vertices_[static_cast<size_t>(first)].x) {
                first = i;
            }
        }
    } else {
        first = static_cast<int32_t>((int64_t{start} % n + n) % n);
    }
    if (first != 0) {
        std::rotate(vertices_.begin(), vertices_.begin() + first, vertices_.end());
    }
}

bool GenPoly::IsClockwise() const {
    if (vertices_.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    return genpoly::RingIsClockwise(
        Count(), [this](int32_t i) { return vertices_[static_cast<size_t>(i)]; });
}

// Reversal also renumbers: the old last vertex becomes vertex 0. A ring without any turn counts as
// not clockwise, so this reverses it on each call, while MakeCounterClockwise leaves it alone.
void GenPoly::MakeClockwise() {
    if (!vertices_.empty() && !IsClockwise()) {
        std::reverse(vertices_.begin(), vertices_.end());
    }
}

void GenPoly::MakeCounterClockwise() {
    if (!vertices_.empty() && IsClockwise()) {
        std::reverse(vertices_.begin(), vertices_.end());
    }
}

bool GenPoly::FindVertexNear(const AppPoint& p, int32_t tolerance, AppPoint& out,
                             int32_t& index) const {
    if (tolerance < 0) {
        ZASSERT_FAILED();
    }
    for (int32_t i = 0; i < Count(); ++i) {
        const AppPoint& v = vertices_[static_cast<size_t>(i)];
        // Differences are taken in 64 bits because two int32 coordinates can lie further apart
        // than int32 holds. Without a match, out and index keep their old values.
        if (std::llabs(int64_t{v.x} - p.x) <= tolerance &&
            std::llabs(int64_t{v.y} - p.y) <= tolerance) {
            out = v;
            index = i;
            return true;
        }
    }
    return false;
}

bool GenPoly::FindEdgeNear(AppPoint& a, AppPoint& b, bool closed, const AppPoint& p,
                           int32_t tolerance) const {
    if (tolerance < 0) {
        ZASSERT_FAILED();
    }
    const int32_t n = Count();
    if (n == 0) {
        return false;
    }
    const GenRect square(Clamp32(int64_t{p.x} - tolerance), Clamp32(int64_t{p.y} - tolerance),
                         Clamp32(int64_t{p.x} + tolerance), Clamp32(int64_t{p.y} + tolerance));
    // A single vertex has one edge to itself when closed and none when open.
    const int32_t edges = closed ? n : n - 1;
    for (int32_t i = 0; i < edges; ++i) {
        const AppPoint& e0 = vertices_[static_cast<size_t>(i)];
        const AppPoint& e1 = vertices_[static_cast<size_t>((i + 1) % n)];
        if (SegmentMeetsRect(e0, e1, square)) {
            a = e0;
            b = e1;
            return true;
        }
    }
    return false;
}

namespace {

bool InBox(const GenRect& r, const AppPoint& p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top;
}

}  // namespace

bool GenPoly::IsInside(const AppPoint& p) const {
    const int32_t n = Count();
    if (n == 0) {
        return false;
    }
    GenRect bounds;
    GetBounds(bounds);
    if (!InBox(bounds, p)) {
        return false;
    }
    int64_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        const AppPoint& a = vertices_[static_cast<size_t>(i)];
        const AppPoint& b = vertices_[static_cast<size_t>((i + 1) % n)];
        const int32_t side = SideOfLine(a, b, p);
        if (side == 0) {
            // Side 0 only says that p lies on the endless line through a and b; the box of the
            // edge decides whether p is on the edge itself.
            if (p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) &&
                p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y)) {
                return false;  // on the outline
            }
        }
        sum += side;
    }
    // When every edge reports the same unit side, as in a convex ring around p, the sum reaches n
    // in size and the ray is not needed.
    if (std::llabs(sum) == n) {
        return true;
    }

    // Ray to the right; a run of vertices on the ray's line counts as one crossing when the
    // outline passes from one side of the line to the other across it.
    const AppPoint rayEnd(std::numeric_limits<int32_t>::max(), p.y);
    int32_t start = 0;
    AppPoint kept(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max());
    for (int32_t i = 0; i < n; ++i) {
        const AppPoint& v = vertices_[static_cast<size_t>(i)];
        // The first vertex always qualifies; a later one replaces it only when neither coordinate
        // is greater. From (5, 5), (3, 8), (4, 4) the walk starts at index 2.
        if (v.x <= kept.x && v.y <= kept.y) {
            kept = v;
            start = i;
        }
    }
    auto at = [this, n](int64_t k) { return vertices_[static_cast<size_t>(k % n)]; };
    int64_t crossings = 0;
    // h holds the height of the outline just before the edge under test, so that it can be
    // compared with the height where the outline leaves the ray's line.
    int64_t h = at(start).y;
    int64_t k = start;
    while (k < int64_t{start} + n) {
        const AppPoint a = at(k);
        const AppPoint b = at(k + 1);
        if (!SegmentsIntersect(p, rayEnd, a, b)) {
            h = b.y;
            ++k;
            continue;
        }
        int64_t m = k + 1;
        // The limit ends the skip after one full turn, should no vertex leave the line.
        const int64_t limit = k + 1 + n;
        while (m < limit && at(m).y == p.y) {
            ++m;
        }
        const int64_t l = at(m).y;
        // With p.y = 5, heights 2, 5, 5, 8 count one crossing and 2, 5, 5, 2 none, since there the
        // outline turns back to the side it came from.
        if (l != p.y && h != p.y && ((l - p.y) < 0) != ((h - p.y) < 0)) {
            ++crossings;
        }
        h = l;
        k = m;
    }
    return (crossings & 1) != 0;
}

bool GenPoly::ContainsPoint(const AppPoint& p) const {
    if (vertices_.empty()) {
        return false;
    }
    GenRect bounds;
    GetBounds(bounds);
    if (!InBox(bounds, p)) {
        return false;
    }
    if (std::find(vertices_.begin(), vertices_.end(), p) != vertices_.end()) {
        return true;
    }
    AppPoint a;
    AppPoint b;
    // Tolerance 0 shrinks the square to p itself. This must come before IsInside, which answers
    // false for points on the outline.
    if (FindEdgeNear(a, b, true, p, 0)) {
        return true;
    }
    return IsInside(p);
}
