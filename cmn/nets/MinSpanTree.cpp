// Kruskal over the point pairs of different islands, consumed in ascending length while the
// rest of the edge list is still unsorted; the chain and the greedy fallback.
#include "cmn/nets/MinSpanTree.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <unordered_map>

#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetConnectivityGraph.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

int64_t gMemoryLimitForTests = -1;
constexpr int64_t kAlwaysAffordable = int64_t{16} << 20;
constexpr uint32_t kInformationCaption = 5020;
constexpr size_t kQuestionLength = 1000;
constexpr int32_t kNetNameLength = 31;

int64_t AvailableBytes() {
    if (gMemoryLimitForTests >= 0) {
        return gMemoryLimitForTests;
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || size <= 0) {
        return INT64_MAX;
    }
    return static_cast<int64_t>(pages) * size;
}

// Island ids are relabelled by merging sets; the equality of two ids is what the tree reads.
class IdSets {
public:
    explicit IdSets(const std::vector<int32_t>& ids) : parent_(ids.size()) {
        // Points that start with one id share a set from the outset. The islands of a net are
        // numbered from 1, so a table by id serves; other ids go through a hash.
        const auto [lo, hi] = std::minmax_element(ids.begin(), ids.end());
        if (lo != ids.end() && *lo >= 0 && *hi <= 4 * static_cast<int64_t>(ids.size()) + 16) {
            std::vector<uint32_t> firstOf(static_cast<size_t>(*hi) + 1, UINT32_MAX);
            for (uint32_t p = 0; p < ids.size(); ++p) {
                uint32_t& first = firstOf[static_cast<size_t>(ids[p])];
                if (first == UINT32_MAX) {
                    first = p;
                }
                parent_[p] = first;
            }
            return;
        }
        std::unordered_map<int32_t, uint32_t> firstOf;
        for (uint32_t p = 0; p < ids.size(); ++p) {
            parent_[p] = firstOf.emplace(ids[p], p).first->second;
        }
    }
    uint32_t Find(uint32_t p) {
        while (parent_[p] != p) {
            parent_[p] = parent_[parent_[p]];
            p = parent_[p];
        }
        return p;
    }
    bool Same(uint32_t a, uint32_t b) { return Find(a) == Find(b); }
    // Every point of b's set takes a's id.
    void Join(uint32_t a, uint32_t b) { parent_[Find(b)] = Find(a); }

private:
    std::vector<uint32_t> parent_;
};

// A candidate join of points i and j. Small nets (the most) take the packed form, which
// halves what the sort moves; both sort alike, as only the lengths are compared.
struct WideEdge {
    uint32_t i;
    uint32_t j;
    int64_t length;
};

struct PackedEdge {
    uint16_t i;
    uint16_t j;
    uint32_t length;
};

// Whether every index and every distance of the points fits the packed form.
bool FitsPackedEdges(const std::vector<int32_t>& x, const std::vector<int32_t>& y) {
    if (x.size() > size_t{UINT16_MAX} + 1 || x.empty()) {
        return x.empty();
    }
    const auto [xlo, xhi] = std::minmax_element(x.begin(), x.end());
    const auto [ylo, yhi] = std::minmax_element(y.begin(), y.end());
    const int64_t span = (int64_t{*xhi} - *xlo) + (int64_t{*yhi} - *ylo);
    return span <= int64_t{UINT32_MAX};
}

// The split of a range of edges around the length at hi - 1, with lo and hi already holding no
// longer and no shorter lengths: the classic two-cursor scheme, in which the left cursor stops at
// lengths not below the pivot, the right one at lengths not above it, and the two are swapped
// until they cross. The same swaps are made here, but the stops are found a block at a time
// without a branch per edge, whose outcome the lengths do not let a processor predict.
// Between the last swapped pair nothing has moved yet, and each swapped place holds what stops
// the cursor that reaches it, so a cursor's next stop is its next stop in the block, or the
// other cursor's last place when that comes first. Returns where the pivot goes.
template <class Edge>
int64_t SplitAtPivot(Edge* edges, int64_t lo, int64_t hi) {
    constexpr int32_t kBlock = 64;
    const auto v = static_cast<int64_t>(edges[hi - 1].length);
    int64_t leftStops[kBlock];
    int64_t rightStops[kBlock];
    int32_t leftCount = 0;
    int32_t leftAt = 0;
    int32_t rightCount = 0;
    int32_t rightAt = 0;
    int64_t nextLeft = lo + 1;
    int64_t nextRight = hi - 2;
    // The places of the last swap, or where the cursors start.
    int64_t lastLeft = lo;
    int64_t lastRight = hi - 1;
    for (;;) {
        // lastRight stops the left cursor (the pivot, or a length moved there that stops it):
        // a cursor that has scanned up to it stops there.
        int64_t i = lastRight;
        for (;;) {
            if (leftAt < leftCount) {
                i = std::min(leftStops[leftAt], lastRight);
                break;
            }
            if (nextLeft > lastRight) {
                break;
            }
            leftAt = 0;
            leftCount = 0;
            const int64_t end = std::min(nextLeft + kBlock, lastRight + 1);
            for (int64_t k = nextLeft; k < end; ++k) {
                leftStops[leftCount] = k;
                leftCount += static_cast<int64_t>(edges[k].length) >= v ? 1 : 0;
            }
            nextLeft = end;
        }
        int64_t j = lastLeft;
        for (;;) {
            if (rightAt < rightCount) {
                j = std::max(rightStops[rightAt], lastLeft);
                break;
            }
            if (nextRight < lastLeft) {
                break;
            }
            rightAt = 0;
            rightCount = 0;
            const int64_t end = std::max(nextRight - kBlock, lastLeft - 1);
            for (int64_t k = nextRight; k > end; --k) {
                rightStops[rightCount] = k;
                rightCount += static_cast<int64_t>(edges[k].length) <= v ? 1 : 0;
            }
            nextRight = end;
        }
        if (i >= j) {
            std::swap(edges[i], edges[hi - 1]);
            return i;
        }
        std::swap(edges[i], edges[j]);
        lastLeft = i;
        lastRight = j;
        ++leftAt;
        ++rightAt;
    }
}

}  // namespace

void MinSpanTree::SetMemoryLimitForTests(int64_t bytes) {
    gMemoryLimitForTests = bytes;
}

void MinSpanTree::Reserve(int64_t n) {
    ZASSERT(x_.empty() && y_.empty() && group_.empty());
    if (n <= 0) {
        return;
    }
    const auto size = static_cast<size_t>(n);
    x_.reserve(size);
    y_.reserve(size);
    group_.reserve(size);
}

void MinSpanTree::AddPoint(const AppPoint& point, int32_t group) {
    x_.push_back(point.x);
    y_.push_back(point.y);
    group_.push_back(group);
}

int32_t MinSpanTree::Count() const {
    ZASSERT(x_.size() == y_.size() && y_.size() == group_.size());
    return static_cast<int32_t>(std::min({x_.size(), y_.size(), group_.size()}));
}

int64_t MinSpanTree::Distance(int32_t i, int32_t j) const {
    const auto a = static_cast<size_t>(i);
    const auto b = static_cast<size_t>(j);
    return std::llabs(static_cast<int64_t>(x_[a]) - x_[b]) +
           std::llabs(static_cast<int64_t>(y_[a]) - y_[b]);
}

bool MinSpanTree::HasRealConnection(const DrawObj* obj) {
    const int32_t n = LinkCount(obj);
    for (int32_t i = 0; i < n; ++i) {
        const DrawObj* other = LinkAt(obj, i);
        if (other != nullptr && other->GetKind() != ObjKind::kFromTo) {
            return true;
        }
    }
    return false;
}

void MinSpanTree::AddObjectPoints(DrawObj* obj, int32_t group) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    switch (obj->GetKind()) {
        case ObjKind::kPad:
        case ObjKind::kVia: {
            AppPoint at;
            obj->GetReferencePoint(at);
            AddPoint(at, group);
            return;
        }
        case ObjKind::kLine:
        case ObjKind::kArc: {
            AppPoint end;
            if (net_ != nullptr && net_->GetFreeEnd(obj, end)) {
                AddPoint(end, group);
            }
            return;
        }
        case ObjKind::kPoly:
        case ObjKind::kPcbPoly: {
            if (HasRealConnection(obj)) {
                return;
            }
            const auto* poly = dynamic_cast<const VPolyObj*>(obj);
            if (poly == nullptr) {
                ZASSERT_FAILED();
                return;
            }
            const AppPoly& outline = poly->GetPolygonRef();
            const int32_t count = outline.GetCount();
            const int32_t step = count <= 10 ? 1 : (count + 5) / 10;
            for (int32_t v = 0; v < count; v += step) {
                AddPoint(outline[v], group);
            }
            return;
        }
        case ObjKind::kCopperPourIsland: {
            if (HasRealConnection(obj)) {
                return;
            }
            const auto* poly = dynamic_cast<const VPolyObj*>(obj);
            if (poly == nullptr || poly->GetPolygonRef().GetCount() == 0) {
                ZASSERT_FAILED();
                return;
            }
            AddPoint(poly->GetPolygonRef()[0], group);
            return;
        }
        case ObjKind::kDrawObj:  // a placeholder node has no copper
        case ObjKind::kFromTo:
        case ObjKind::kCopperPour:
        case ObjKind::kPlane:
        case ObjKind::kPlaneLayerObj:
            return;
        default:
            ZASSERT_FAILED();
            return;
    }
}

int64_t MinSpanTree::CandidateEdgeCount() const {
    // Runs of consecutive points with the expected id; pairs across runs are candidates.
    const int32_t n = Count();
    int64_t sum = 1;
    int64_t runStart = 0;
    int32_t expected = 1;
    for (int32_t p = 0; p < n; ++p) {
        if (group_[static_cast<size_t>(p)] == expected) {
            continue;
        }
        sum += runStart * (p - runStart);
        runStart = p;
        ++expected;
    }
    sum += runStart * (n - runStart);
    return sum;
}

void MinSpanTree::MakeLine(int32_t from, int32_t to) {
    const auto a = static_cast<size_t>(from);
    const auto b = static_cast<size_t>(to);
    if (contextCallback_ != nullptr) {
        contextCallback_(context_, net_, x_[a], y_[a], x_[b], y_[b]);
    } else if (callback_ != nullptr) {
        callback_(net_, x_[a], y_[a], x_[b], y_[b]);
    } else if (net_ != nullptr) {
        net_->AddConnectionLine(x_[a], y_[a], x_[b], y_[b]);
    }
}

bool MinSpanTree::Compute(int32_t, int32_t groups, bool create, double* total) {
    const int32_t n = Count();
    if (n < 1) {
        ZASSERT_FAILED();
        return true;
    }
    const int64_t edgeCount = CandidateEdgeCount();
    const int64_t bytes = edgeCount * static_cast<int64_t>(sizeof(WideEdge));
    // Asking the system costs a call; a list this small always fits.
    if ((gMemoryLimitForTests >= 0 || bytes > kAlwaysAffordable) && bytes > AvailableBytes()) {
        // Without room for the exact method the user chooses the slower shortest search (Yes)
        // or a chain in feed order (No).
        if (AskForGreedySearch(bytes)) {
            ComputeGreedy(create, total);
        } else {
            Chain();
        }
        return true;
    }
    if (FitsPackedEdges(x_, y_)) {
        ComputeExact<PackedEdge>(groups, create, total);
    } else {
        ComputeExact<WideEdge>(groups, create, total);
    }
    return true;
}

bool MinSpanTree::AskForGreedySearch(int64_t bytes) const {
    char name[kNetNameLength + 1] = "";
    if (net_ != nullptr) {
        net_->GetName(name, sizeof name);
    }
    const MessageArg args[] = {MessageArg(bytes), MessageArg(name)};
    std::string text = FormatMessage(LoadResString(kLowMemoryText).c_str(), args);
    text.resize(std::min(text.size(), kQuestionLength - 1));
    text += LoadResString(kLowMemoryQuestion);
    const std::string caption = LoadResString(kInformationCaption);
    return ShowMessageBox(kSeverityInfo, kButtonsYesNo, text.c_str(), caption.c_str(), nullptr) ==
           kAnswerOkYes;
}

template <class Edge>
void MinSpanTree::ComputeExact(int32_t groups, bool create, double* total) {
    // Every pair of points of different groups, in index order.
    const int32_t n = Count();
    std::vector<Edge> edges;
    edges.reserve(static_cast<size_t>(CandidateEdgeCount()));
    const int32_t* xs = x_.data();
    const int32_t* ys = y_.data();
    const int32_t* gs = group_.data();
    for (int32_t i = 0; i < n; ++i) {
        const int64_t xi = xs[i];
        const int64_t yi = ys[i];
        const int32_t gi = gs[i];
        for (int32_t j = i + 1; j < n; ++j) {
            if (gs[j] != gi) {
                const int64_t d = std::llabs(xi - xs[j]) + std::llabs(yi - ys[j]);
                edges.push_back({static_cast<decltype(Edge::i)>(i), static_cast<decltype(Edge::j)>(j),
                                 static_cast<decltype(Edge::length)>(d)});
            }
        }
    }
    IdSets ids(group_);
    int32_t merges = 0;
    bool done = false;
    auto consume = [&](int64_t lo, int64_t hi) {
        for (int64_t k = lo; k <= hi && !done; ++k) {
            if (merges + 1 == groups) {
                done = true;
                return;
            }
            const Edge& e = edges[static_cast<size_t>(k)];
            if (ids.Same(e.i, e.j)) {
                continue;
            }
            ++merges;
            ids.Join(e.i, e.j);
            if (total != nullptr) {
                *total += static_cast<double>(e.length);
            }
            if (create) {
                MakeLine(static_cast<int32_t>(e.i), static_cast<int32_t>(e.j));
            }
        }
    };
    auto len = [&](int64_t k) { return int64_t{edges[static_cast<size_t>(k)].length}; };
    auto swap = [&](int64_t a, int64_t b) {
        std::swap(edges[static_cast<size_t>(a)], edges[static_cast<size_t>(b)]);
    };
    auto insertionSort = [&](int64_t lo, int64_t hi) {
        for (int64_t k = lo + 1; k <= hi; ++k) {
            const Edge e = edges[static_cast<size_t>(k)];
            int64_t m = k - 1;
            while (m >= lo && edges[static_cast<size_t>(m)].length > e.length) {
                edges[static_cast<size_t>(m + 1)] = edges[static_cast<size_t>(m)];
                --m;
            }
            edges[static_cast<size_t>(m + 1)] = e;
        }
    };
    auto partition = [&](int64_t lo, int64_t hi) {
        const int64_t m = (lo + hi) / 2;
        if (len(m) < len(lo)) swap(lo, m);
        if (len(hi) < len(lo)) swap(lo, hi);
        if (len(hi) < len(m)) swap(m, hi);
        swap(m, hi - 1);
        return SplitAtPivot(edges.data(), lo, hi);
    };
    // Pending ranges wait on a stack that grows as needed; the left part is always finished
    // first, then the most recently pushed range.
    std::vector<std::pair<int64_t, int64_t>> pending;
    int64_t lo = 0;
    int64_t hi = static_cast<int64_t>(edges.size()) - 1;
    for (;;) {
        while (hi - lo > kSmallRange - 1) {
            const int64_t p = partition(lo, hi);
            pending.emplace_back(p, hi);
            hi = p - 1;
        }
        if (lo <= hi) {
            insertionSort(lo, hi);
            consume(lo, hi);
        }
        if (done || pending.empty()) {
            break;
        }
        std::tie(lo, hi) = pending.back();
        pending.pop_back();
    }
}

void MinSpanTree::ComputeGreedy(bool create, double* total) {
    const int32_t n = Count();
    IdSets ids(group_);
    for (;;) {
        int64_t best = -1;
        int32_t bestK = -1;
        int32_t bestL = -1;
        for (int32_t k = 0; k < n; ++k) {
            for (int32_t l = k + 1; l < n; ++l) {
                if (ids.Same(static_cast<uint32_t>(k), static_cast<uint32_t>(l))) {
                    continue;
                }
                const int64_t d = Distance(k, l);
                if (best < 0 || d < best) {
                    best = d;
                    bestK = k;
                    bestL = l;
                }
            }
        }
        if (best < 0) {
            return;
        }
        ids.Join(static_cast<uint32_t>(bestK), static_cast<uint32_t>(bestL));
        if (total != nullptr) {
            *total += static_cast<double>(best);
        }
        if (create) {
            MakeLine(bestK, bestL);
        }
    }
}

void MinSpanTree::Chain() {
    const int32_t n = Count();
    int32_t anchor = 0;
    for (int32_t i = 1; i < n; ++i) {
        if (group_[static_cast<size_t>(i)] != group_[static_cast<size_t>(anchor)]) {
            MakeLine(i, anchor);
            anchor = i;
        }
    }
}

void MinSpanTree::Clear() {
    x_.clear();
    y_.clear();
    group_.clear();
}
