// The outline of a round-capped segment as Cairo's stroker makes it: the faces at the half
// width along the segment's normal, and Cairo's pen (a regular polygon fine enough for the
// default tolerance of a tenth of a pixel) fanned around each end.
#include "platform/graphics/RasterSpans.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

#if defined(__x86_64__)
#include <immintrin.h>
#include <numbers>
#endif

namespace plat::raster {

namespace {

constexpr double kTolerance = 0.1;
// Ends farther out than this leave the 24.8 grid's safe range.
constexpr int64_t kMaxCoordinate = int64_t{1} << 22;

// Rounds half to even onto the 1/256 grid, as Cairo converts doubles.
int64_t ToFixed(double v) {
    constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
    return static_cast<int64_t>((v * 256 + kShift) - kShift);
}

int32_t PenVertexCount(double radius) {
    if (kTolerance >= 4 * radius) {
        return 1;
    }
    if (kTolerance >= radius) {
        return 4;
    }
    const double divisor = std::acos(1 - kTolerance / radius);
    if (divisor == 0.0) {
        return 4;
    }
    auto n = static_cast<int32_t>(std::ceil(2 * std::numbers::pi / divisor));
    n += n % 2;
    return std::max(n, 4);
}

// A pen: its vertices counter-clockwise from the x axis (y down), and whether they make a
// strictly convex polygon going round once, as they do but for the smallest pens: each edge
// turns the same way from the one before, and their direction passes a given one once.
struct PenShape {
    std::vector<FixedPoint> vertices;
    bool convex = false;
    // About a pixel centre, the rows the pen crosses, from `firstRow` (relative to the
    // centre's) on: for each, the pen's edges that cross the row's sample on the left and on the
    // right (edge e runs from vertex e to e + 1) and where, in 1/256 pixel from the centre, as
    // an edge of an outline there crosses it. Empty but for strictly convex pens, whose rows
    // each cross two edges.
    struct Row {
        int32_t leftEdge = 0;
        int32_t rightEdge = 0;
        int64_t leftX = 0;
        int64_t rightX = 0;
    };
    int64_t firstRow = 0;
    std::vector<Row> rows;
    // Each edge's direction taken backwards round the pen, as a fan takes it: 1 going down.
    std::vector<int8_t> backward;
    // The highest vertex and the lowest, which bound any run of vertices that holds them; the
    // ends of one that holds neither bound it, the pen being convex.
    int32_t highest = 0;
    int32_t lowest = 0;
};

bool StrictlyConvex(const std::vector<FixedPoint>& v) {
    const size_t n = v.size();
    if (n < 3) {
        return false;
    }
    auto edge = [&](size_t i) {
        const FixedPoint& p = v[i];
        const FixedPoint& q = v[i + 1 == n ? 0 : i + 1];
        return FixedPoint{q.x - p.x, q.y - p.y};
    };
    int32_t sign = 0;
    size_t rounds = 0;
    for (size_t i = 0; i < n; ++i) {
        const FixedPoint e = edge(i);
        const FixedPoint f = edge(i + 1 == n ? 0 : i + 1);
        const __int128 turn = __int128{e.x} * f.y - __int128{e.y} * f.x;
        const int32_t s = turn > 0 ? 1 : turn < 0 ? -1 : 0;
        if (s == 0 || (sign != 0 && s != sign)) {
            return false;
        }
        sign = s;
        rounds += e.y < 0 && f.y >= 0 ? 1 : 0;
    }
    return rounds == 1;
}

// The pen's rows about a pixel centre (see PenShape), its edges' crossings as an outline's
// edges between the same points cross them: x = top x + floor((sample - top y) dx / dy).
void MakePenRows(PenShape& pen) {
    const std::vector<FixedPoint>& v = pen.vertices;
    const auto n = static_cast<int32_t>(v.size());
    pen.backward.resize(static_cast<size_t>(n));
    struct Crossed {
        int64_t row;
        int32_t edge;
        int64_t x;
    };
    std::vector<Crossed> crossed;
    for (int32_t e = 0; e < n; ++e) {
        const FixedPoint& a = v[static_cast<size_t>(e)];
        const FixedPoint& b = v[static_cast<size_t>(e + 1 == n ? 0 : e + 1)];
        pen.backward[static_cast<size_t>(e)] = a.y > b.y ? 1 : -1;
        const FixedPoint& top = a.y < b.y ? a : b;
        const FixedPoint& bottom = a.y < b.y ? b : a;
        for (int64_t k = detail::Cell(128 + top.y); k < detail::Cell(128 + bottom.y); ++k) {
            const int64_t x = top.x + detail::FloorDiv((k * 256 - 1 - top.y) * (bottom.x - top.x),
                                                       bottom.y - top.y);
            crossed.push_back(Crossed{k, e, x});
        }
    }
    for (int32_t i = 1; i < n; ++i) {
        pen.highest =
            v[static_cast<size_t>(i)].y < v[static_cast<size_t>(pen.highest)].y ? i : pen.highest;
        pen.lowest =
            v[static_cast<size_t>(i)].y > v[static_cast<size_t>(pen.lowest)].y ? i : pen.lowest;
    }
    if (!pen.convex || crossed.empty()) {
        return;
    }
    int64_t first = crossed[0].row;
    int64_t end = first + 1;
    for (const Crossed& c : crossed) {
        first = std::min(first, c.row);
        end = std::max(end, c.row + 1);
    }
    std::vector<int32_t> counts(static_cast<size_t>(end - first), 0);
    pen.firstRow = first;
    pen.rows.assign(static_cast<size_t>(end - first), PenShape::Row{});
    for (const Crossed& c : crossed) {
        const auto at = static_cast<size_t>(c.row - first);
        PenShape::Row& row = pen.rows[at];
        if (counts[at]++ == 0) {
            row = PenShape::Row{c.edge, c.edge, c.x, c.x};
        } else if (c.x < row.leftX) {
            row.leftEdge = c.edge;
            row.leftX = c.x;
        } else {
            row.rightEdge = c.edge;
            row.rightX = c.x;
        }
    }
    if (std::any_of(counts.begin(), counts.end(), [](int32_t c) { return c != 2; })) {
        pen.rows.clear();
    }
}

// The pen of a width, made once.
const PenShape& Pen(int32_t width) {
    thread_local std::unordered_map<int32_t, PenShape> pens;
    // Lines come in runs of one width; the map's nodes stay where they are made.
    thread_local int32_t lastWidth = 0;
    thread_local const PenShape* lastPen = nullptr;
    if (lastPen != nullptr && width == lastWidth) {
        return *lastPen;
    }
    auto [it, made] = pens.try_emplace(width);
    if (made) {
        const double radius = width / 2.0;
        const int32_t n = PenVertexCount(radius);
        std::vector<FixedPoint>& vertices = it->second.vertices;
        vertices.resize(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            const double theta = 2 * std::numbers::pi * i / static_cast<double>(n);
            vertices[static_cast<size_t>(i)] =
                FixedPoint{ToFixed(radius * std::cos(theta)), ToFixed(radius * std::sin(theta))};
        }
        it->second.convex = StrictlyConvex(vertices);
        MakePenRows(it->second);
    }
    lastWidth = width;
    lastPen = &it->second;
    return it->second;
}

// A fan: the pen's vertices from vertex `from` backwards round the pen, `count` of them (none
// where the count is 0).
struct Fan {
    int32_t from = 0;
    int32_t count = 0;
};

// The fan's vertices about the centre.
void AppendVertices(const PenShape& pen, const FixedPoint& centre, const Fan& fan,
                    std::vector<FixedPoint>& out) {
    const auto n = static_cast<int32_t>(pen.vertices.size());
    for (int32_t k = 0, i = fan.from; k < fan.count; ++k, i = i == 0 ? n - 1 : i - 1) {
        const FixedPoint& v = pen.vertices[static_cast<size_t>(i)];
        out.push_back(FixedPoint{centre.x + v.x, centre.y + v.y});
    }
}

// The fan of a strictly convex pen (see FanOf) found by bisection: against d the signs of its
// edges, in order round the pen, are one run of positives, perhaps a zero, one run of negatives
// and perhaps a zero; the fan is the vertices on the positive edges, with those on a zero edge
// where the direction touches. False where edge 0 or the edge halfway round is one of the
// zeros.
template <typename Wide>
bool ConvexFan(const PenShape& shape, int64_t dx, int64_t dy, Fan& fan) {
    const std::vector<FixedPoint>& pen = shape.vertices;
    const auto n = static_cast<int32_t>(pen.size());
    // Edge i of the pen, for i below 2n.
    auto sign = [&](int32_t i) {
        i = i >= n ? i - n : i;
        const FixedPoint& p = pen[static_cast<size_t>(i)];
        const FixedPoint& q = pen[static_cast<size_t>(i + 1 == n ? 0 : i + 1)];
        const Wide d = Wide{q.y - p.y} * dx - Wide{q.x - p.x} * dy;
        return (d > 0) - (d < 0);
    };
    const int32_t half = n / 2;
    const int32_t s0 = sign(0);
    const int32_t sh = sign(half);
    if (s0 == 0 || sh == 0 || s0 == sh) {
        return false;
    }
    // The last positive edge in (lo, hi), sign(lo) > 0 >= sign(hi), and the first in
    // (lo2, hi2], sign(lo2) <= 0 < sign(hi2): each halving takes a side without a branch, and
    // each search as many as the other whichever way the pen faces.
    const bool ahead = s0 > 0;
    int32_t lo = ahead ? 0 : half;
    int32_t hi = ahead ? half : n;
    int32_t lo2 = ahead ? half : 0;
    int32_t hi2 = ahead ? n : half;
    while (hi - lo > 1) {
        const int32_t mid = lo + (hi - lo) / 2;
        const bool positive = sign(mid) > 0;
        lo = positive ? mid : lo;
        hi = positive ? hi : mid;
    }
    while (hi2 - lo2 > 1) {
        const int32_t mid = lo2 + (hi2 - lo2) / 2;
        const bool positive = sign(mid) > 0;
        hi2 = positive ? mid : hi2;
        lo2 = positive ? lo2 : mid;
    }
    const int32_t last = lo;
    const int32_t first = hi2 == n ? 0 : hi2;
    const bool touching = dx > 0 || (dx == 0 && dy < 0);
    // Vertex i lies on edges i - 1 and i.
    const bool before = (sign(first + n - 1) == 0) & touching;
    const bool after = (sign(last + 1) == 0) & touching;
    const int32_t from = before ? first + n - 1 : first;
    const int32_t to = after ? last + 2 : last + 1;
    // to - from lies in (-2n, n], to in [1, n + 1].
    int32_t span = to - from;
    span += span < 0 ? n : 0;
    span += span < 0 ? n : 0;
    const int32_t count = (span >= n ? span - n : span) + 1;
    // Every vertex: no vertex ends the fan.
    fan = count >= n ? Fan{} : Fan{to >= n ? to - n : to, count};
    return true;
}

template <typename Wide>
Fan AnyFan(const PenShape& shape, int64_t dx, int64_t dy) {
    const std::vector<FixedPoint>& pen = shape.vertices;
    const auto n = static_cast<int32_t>(pen.size());
    const bool touching = dx > 0 || (dx == 0 && dy < 0);
    // The outward normal of each pen edge, from vertex i to i + 1, against d: the sign of
    // every edge once, as each vertex asks about the edges on both of its sides. Pens of
    // the usual widths keep theirs on the stack.
    constexpr int32_t kOnStack = 128;
    int8_t aheadOnStack[kOnStack];
    uint8_t fanOnStack[kOnStack];
    thread_local std::vector<int8_t> aheadFar;
    thread_local std::vector<uint8_t> fanFar;
    int8_t* ahead = aheadOnStack;
    uint8_t* fan = fanOnStack;
    if (n > kOnStack) {
        aheadFar.resize(static_cast<size_t>(n));
        fanFar.resize(static_cast<size_t>(n));
        ahead = aheadFar.data();
        fan = fanFar.data();
    }
    for (int32_t i = 0; i < n; ++i) {
        const FixedPoint& p = pen[static_cast<size_t>(i)];
        const FixedPoint& q = pen[static_cast<size_t>(i + 1 == n ? 0 : i + 1)];
        const Wide d = Wide{q.y - p.y} * dx - Wide{q.x - p.x} * dy;
        ahead[i] = static_cast<int8_t>((d > 0) - (d < 0));
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t before = ahead[i == 0 ? n - 1 : i - 1];
        const int32_t after = ahead[i];
        fan[i] = before > 0 || after > 0 || (touching && (before == 0 || after == 0)) ? 1 : 0;
    }
    auto onFan = [&](int32_t i) { return fan[i] != 0; };
    int32_t first = -1;
    for (int32_t i = 0; i < n; ++i) {
        if (onFan(i) && !onFan(i + 1 == n ? 0 : i + 1)) {
            first = i;
            break;
        }
    }
    if (first < 0) {
        return Fan{};
    }
    int32_t count = 0;
    for (int32_t i = first; count < n && onFan(i); i = i == 0 ? n - 1 : i - 1) {
        ++count;
    }
    return Fan{first, count};
}

// The pen vertices on the outline around an end whose outward direction is d, from the side
// of the face at +normal to the one at -normal: those whose normal cone reaches the open half
// plane ahead of d, and, for the directions Cairo's slope comparison breaks that way, those
// whose cone only touches it. The cross products fit 64 bits for pens below 2^16 pixels wide
// (their vertices' differences below 2^25, d's parts below 2^31).
Fan FanOf(const PenShape& pen, int32_t width, int64_t dx, int64_t dy) {
    Fan fan;
    if (width < (1 << 16)) {
        if (!pen.convex || !ConvexFan<int64_t>(pen, dx, dy, fan)) {
            fan = AnyFan<int64_t>(pen, dx, dy);
        }
    } else {
        if (!pen.convex || !ConvexFan<__int128>(pen, dx, dy, fan)) {
            fan = AnyFan<__int128>(pen, dx, dy);
        }
    }
    return fan;
}

#if defined(__x86_64__)
// Lane k of four.
template <int32_t k>
__attribute__((target("avx2"))) inline int64_t Lane(__m256i v) {
    return _mm256_extract_epi64(v, k);
}

// What the row blocks of a pair of parallel sides share.
struct BlockSteps {
    __m256i ones;
    __m256i zero;
    __m256i spread;
    __m256i farLess;
    // Eight rows on, e gains gain, less m where it carries, and u moves carried or one less.
    __m256i gain;
    __m256i step;
    __m256i carried;
    __m256i low;
    __m256i high;
    __m256i pair;
};

// Four rows' runs, a row a lane.
struct BlockRuns {
    __m256i left;
    __m256i right;
};

template <bool kSecondRight, bool kCut>
__attribute__((target("avx2"))) inline BlockRuns RunsOf(__m256i u, __m256i e, const BlockSteps& k) {
    const __m256i v =
        _mm256_sub_epi64(_mm256_add_epi64(u, k.spread), _mm256_cmpgt_epi64(e, k.farLess));
    BlockRuns runs{kSecondRight ? u : v, kSecondRight ? v : u};
    if constexpr (kCut) {
        // An empty run, cut, keeps its end at or past its start.
        runs.left = _mm256_blendv_epi8(runs.left, k.low, _mm256_cmpgt_epi64(k.low, runs.left));
        runs.right = _mm256_blendv_epi8(runs.right, k.high, _mm256_cmpgt_epi64(runs.right, k.high));
        runs.right =
            _mm256_blendv_epi8(runs.right, runs.left, _mm256_cmpgt_epi64(runs.left, runs.right));
    }
    return runs;
}

// The runs, which keep to the word column at |column| and, where |two|, the next, from pixel
// |base| on: masks by shifts, which give nothing for counts of 64 or more (or below 0), so that
// bits at and above k of the first word are ~0 << k, bits below k of the second ~0 >> (128 - k).
__attribute__((target("avx2"))) inline void SetRuns(uint64_t* column, int64_t height,
                                                    const BlockRuns& runs, __m256i base, bool two,
                                                    const BlockSteps& k) {
    const __m256i l = _mm256_sub_epi64(runs.left, base);
    const __m256i r = _mm256_sub_epi64(runs.right, base);
    auto* at = reinterpret_cast<__m256i*>(column);
    const __m256i head =
        _mm256_andnot_si256(_mm256_sllv_epi64(k.ones, r), _mm256_sllv_epi64(k.ones, l));
    _mm256_storeu_si256(at, _mm256_or_si256(_mm256_loadu_si256(at), head));
    if (two) {
        auto* next = reinterpret_cast<__m256i*>(column + height);
        const __m256i tail =
            _mm256_andnot_si256(_mm256_srlv_epi64(k.ones, _mm256_sub_epi64(k.pair, l)),
                                _mm256_srlv_epi64(k.ones, _mm256_sub_epi64(k.pair, r)));
        _mm256_storeu_si256(next, _mm256_or_si256(_mm256_loadu_si256(next), tail));
    }
}

// Four rows' runs from row y of the bits, their first pixel and end (within the clip) given: in
// two word columns where they keep to them, else one by one.
__attribute__((target("avx2"))) inline void SetFour(const ColumnBits& bits, int64_t y,
                                                    const BlockRuns& runs, int64_t first,
                                                    int64_t end, const BlockSteps& k) {
    if (first >= end) {
        return;
    }
    const int64_t c = first >> 6;
    if (end - c * 64 <= 128) {
        SetRuns(bits.words + c * bits.height + y, bits.height, runs, _mm256_set1_epi64x(c * 64),
                end - c * 64 > 64, k);
        return;
    }
    alignas(32) int64_t lefts[4];
    alignas(32) int64_t rights[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lefts), runs.left);
    _mm256_store_si256(reinterpret_cast<__m256i*>(rights), runs.right);
    for (int32_t j = 0; j < 4; ++j) {
        if (lefts[j] < rights[j]) {
            bits(static_cast<int32_t>(y + j), static_cast<int32_t>(lefts[j]),
                 static_cast<int32_t>(rights[j]));
        }
    }
}

// Eight rows at a time, a row a lane of two vectors, each lane stepped eight rows on. The runs
// move one way, so the first and last lanes bound a block's runs; a block whose runs keep to
// two word columns sets them there, in the columns of the block before where it can. The next
// column lies within the clip wherever a run reaches it, and so within the raster.
template <bool kSecondRight, bool kRightward, bool kCut>
__attribute__((target("avx2"))) void ParallelBlocks(const ColumnBits bits, int64_t y, int64_t n,
                                                    int64_t clipLeft, int64_t clipRight,
                                                    detail::ParallelCells& cells) {
    int64_t lanesU[8];
    int64_t lanesE[8];
    detail::ParallelCells row = cells;
    for (int32_t j = 0; j < 8; ++j) {
        lanesU[j] = row.u;
        lanesE[j] = row.e;
        row.Step();
    }
    __m256i u0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanesU));
    __m256i e0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanesE));
    __m256i u1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanesU + 4));
    __m256i e1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanesE + 4));
    // Eight rows are twice four, r4 below m.
    const int64_t carries = 2 * cells.q4 - 8 * cells.q + (2 * cells.r4 >= cells.m ? 1 : 0);
    const int64_t gain = 2 * cells.r4 - (2 * cells.r4 >= cells.m ? cells.m : 0);
    const BlockSteps k{_mm256_set1_epi64x(-1),
                       _mm256_setzero_si256(),
                       _mm256_set1_epi64x(cells.spread),
                       _mm256_set1_epi64x(cells.far - 1),
                       _mm256_set1_epi64x(gain),
                       _mm256_set1_epi64x(cells.m - gain),
                       _mm256_set1_epi64x(8 * cells.q + carries + 1),
                       _mm256_set1_epi64x(clipLeft),
                       _mm256_set1_epi64x(clipRight),
                       _mm256_set1_epi64x(128)};
    // Held apart from the bits, which the stores might otherwise reach.
    uint64_t* const words = bits.words + y;
    const int64_t height = bits.height;
    int64_t at = -1;
    uint64_t* column = nullptr;
    __m256i base = k.zero;
    for (int64_t i = 0; i < n; i += 8) {
        const BlockRuns runs0 = RunsOf<kSecondRight, kCut>(u0, e0, k);
        const BlockRuns runs1 = RunsOf<kSecondRight, kCut>(u1, e1, k);
        // An empty run may lie past the clip.
        const int64_t first = kRightward ? Lane<0>(runs0.left) : Lane<3>(runs1.left);
        const int64_t end =
            std::min(kRightward ? Lane<3>(runs1.right) : Lane<0>(runs0.right), clipRight);
        if (first < end) {
            const int64_t c = first >> 6;
            if (end - c * 64 <= 128) {
                if (c != at) {
                    at = c;
                    column = words + c * height;
                    base = _mm256_set1_epi64x(c * 64);
                }
                const bool two = end - c * 64 > 64;
                SetRuns(column + i, height, runs0, base, two, k);
                SetRuns(column + i + 4, height, runs1, base, two, k);
            } else {
                // Each half on its own.
                const int64_t middle = kRightward ? Lane<0>(runs1.left) : Lane<3>(runs0.left);
                const int64_t reach =
                    std::min(kRightward ? Lane<3>(runs0.right) : Lane<0>(runs1.right), clipRight);
                SetFour(bits, y + i, runs0, kRightward ? first : middle, kRightward ? reach : end,
                        k);
                SetFour(bits, y + i + 4, runs1, kRightward ? middle : first,
                        kRightward ? end : reach, k);
            }
        }
        const __m256i down0 = _mm256_sub_epi64(e0, k.step);
        const __m256i down1 = _mm256_sub_epi64(e1, k.step);
        const __m256i stays0 = _mm256_cmpgt_epi64(k.zero, down0);
        const __m256i stays1 = _mm256_cmpgt_epi64(k.zero, down1);
        e0 = _mm256_blendv_epi8(down0, _mm256_add_epi64(e0, k.gain), stays0);
        e1 = _mm256_blendv_epi8(down1, _mm256_add_epi64(e1, k.gain), stays1);
        u0 = _mm256_add_epi64(_mm256_add_epi64(u0, k.carried), stays0);
        u1 = _mm256_add_epi64(_mm256_add_epi64(u1, k.carried), stays1);
    }
    cells.u = Lane<0>(u0);
    cells.e = Lane<0>(e0);
}
#endif

bool vectorRows = true;

}  // namespace

void UseVectorRows(bool on) {
    vectorRows = on;
}

namespace detail {

bool SetParallelBlocks(const ColumnBits& bits, int64_t y, int64_t n, int64_t clipLeft,
                       int64_t clipRight, bool cut, bool secondRight, ParallelCells& cells) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (!avx2 || !vectorRows) {
        return false;
    }
    using Blocks = void (*)(ColumnBits, int64_t, int64_t, int64_t, int64_t, ParallelCells&);
    // By the side the second edge lies on, the way the runs move and whether they are cut.
    static constexpr Blocks kBlocks[2][2][2] = {
        {{ParallelBlocks<false, false, false>, ParallelBlocks<false, false, true>},
         {ParallelBlocks<false, true, false>, ParallelBlocks<false, true, true>}},
        {{ParallelBlocks<true, false, false>, ParallelBlocks<true, false, true>},
         {ParallelBlocks<true, true, false>, ParallelBlocks<true, true, true>}}};
    const bool rightward = cells.q >= 0;
    kBlocks[secondRight][rightward][cut](bits, y, n, clipLeft, clipRight, cells);
    return true;
#else
    return false;
#endif
}

}  // namespace detail

namespace {

// A segment between two pixel centres stroked with round caps as Cairo's stroker makes it: its
// ends, the offset of its sides at the half width along the normal, and its pen.
struct Stroke {
    FixedPoint p;
    FixedPoint q;
    int64_t dx = 0;
    int64_t dy = 0;
    FixedPoint off;
    int32_t width = 0;
    const PenShape* pen = nullptr;

    // Every vertex about an end, its side points and its pen's, lies within the half width of
    // it (both are rounded from at most that distance), and so does every edge among them: so
    // do the crossings of the rows a cap changes. Those a pixel or more clear of the columns
    // leave the runs cut to them as they are, even where a run joins the next across a pixel.
    int64_t Reach() const { return int64_t{width} * 128; }
    bool CapShows(const FixedPoint& centre, const DevRect& shown) const {
        const int64_t reach = Reach();
        return detail::Cell(centre.y + reach) > shown.top &&
               detail::Cell(centre.y - reach) < shown.bottom &&
               detail::Cell(centre.x + reach) >= shown.left &&
               detail::Cell(centre.x - reach) <= shown.right;
    }
};

// False when the ends coincide or lie too far out for the 1/256 grid.
bool StrokeOf(const DevPoint& a, const DevPoint& b, int32_t width, Stroke& stroke) {
    if (a == b || width < 2 || std::llabs(a.x) > kMaxCoordinate ||
        std::llabs(a.y) > kMaxCoordinate || std::llabs(b.x) > kMaxCoordinate ||
        std::llabs(b.y) > kMaxCoordinate) {
        return false;
    }
    // Pixel centres.
    stroke.p = FixedPoint{int64_t{a.x} * 256 + 128, int64_t{a.y} * 256 + 128};
    stroke.q = FixedPoint{int64_t{b.x} * 256 + 128, int64_t{b.y} * 256 + 128};
    stroke.dx = stroke.q.x - stroke.p.x;
    stroke.dy = stroke.q.y - stroke.p.y;
    double sx = stroke.dx / 256.0;
    double sy = stroke.dy / 256.0;
    if (sx == 0.0) {
        sy = sy > 0 ? 1.0 : -1.0;
    } else if (sy == 0.0) {
        sx = sx > 0 ? 1.0 : -1.0;
    } else {
        const double magnitude = std::hypot(sx, sy);
        sx /= magnitude;
        sy /= magnitude;
    }
    const double half = width / 2.0;
    stroke.off = FixedPoint{ToFixed(-sy * half), ToFixed(sx * half)};
    stroke.width = width;
    stroke.pen = &Pen(width);
    return true;
}

// A straight edge of an outline, from its upper end: the rows whose samples it crosses, where
// it crosses them as the scan conversion does, and which way it goes round.
struct Side {
    FixedPoint top;
    int64_t dx = 0;
    int64_t dy = 0;
    int64_t firstRow = 0;
    int64_t endRow = 0;
    int32_t dir = 0;

    Side() = default;
    Side(const FixedPoint& from, const FixedPoint& to)
        : top(from.y < to.y ? from : to), dir(from.y < to.y ? 1 : -1) {
        const FixedPoint& bottom = from.y < to.y ? to : from;
        dx = bottom.x - top.x;
        dy = bottom.y - top.y;
        firstRow = detail::Cell(top.y);
        endRow = detail::Cell(bottom.y);
    }
    bool Crosses(int64_t row) const { return firstRow <= row && row < endRow; }
    int64_t X(int64_t row) const {
        return top.x + detail::FloorDiv((row * 256 + 127 - top.y) * dx, dy);
    }
    // The edge as the chains step it, from row `from` on.
    detail::Edge From(int64_t from) const {
        detail::Edge e;
        e.dy = dy;
        e.firstRow = from;
        e.endRow = endRow;
        e.dir = dir;
        e.Start(top, dx, from);
        return e;
    }
};

// An end of a stroke as the outline goes round it: from one side point, over the fan's pen
// vertices about the end, to the other side point; straight across where it has no fan.
struct Cap {
    FixedPoint centre;
    Fan fan;
    Side in;
    Side out;
    int64_t zoneTop = 0;
    int64_t zoneBottom = 0;

    Cap(const Stroke& stroke, const FixedPoint& centre, const FixedPoint& from,
        const FixedPoint& to, const Fan& fan)
        : centre(centre), fan(fan) {
        const std::vector<FixedPoint>& v = stroke.pen->vertices;
        const auto n = static_cast<int32_t>(v.size());
        // The rows its edges cross: those between its highest and lowest points.
        int64_t high = std::min(from.y, to.y);
        int64_t low = std::max(from.y, to.y);
        if (fan.count > 0) {
            const int32_t lastAt = fan.from - fan.count + 1;
            const FixedPoint& first = v[static_cast<size_t>(fan.from)];
            const FixedPoint& last = v[static_cast<size_t>(lastAt < 0 ? lastAt + n : lastAt)];
            in = Side(from, FixedPoint{centre.x + first.x, centre.y + first.y});
            out = Side(FixedPoint{centre.x + last.x, centre.y + last.y}, to);
            auto holds = [&](int32_t i) {
                const int32_t back = fan.from - i;
                return (back < 0 ? back + n : back) < fan.count;
            };
            const PenShape& pen = *stroke.pen;
            const int64_t fanHigh = holds(pen.highest) ? v[static_cast<size_t>(pen.highest)].y
                                                       : std::min(first.y, last.y);
            const int64_t fanLow = holds(pen.lowest) ? v[static_cast<size_t>(pen.lowest)].y
                                                     : std::max(first.y, last.y);
            high = std::min(high, centre.y + fanHigh);
            low = std::max(low, centre.y + fanLow);
        } else {
            in = Side(from, to);
        }
        zoneTop = detail::Cell(high);
        zoneBottom = detail::Cell(low);
    }

    // Adds the cap's crossings of the row.
    size_t Crossings(const PenShape& pen, int64_t row, detail::Crossing* out) const {
        size_t count = 0;
        if (in.Crosses(row)) {
            out[count++] = detail::Crossing{in.X(row), in.dir};
        }
        if (fan.count == 0) {
            return count;
        }
        if (this->out.Crosses(row)) {
            out[count++] = detail::Crossing{this->out.X(row), this->out.dir};
        }
        // The fan's edges are the pen's from fan.from - 1 back, fan.count - 1 of them.
        const int64_t k = row - (centre.y >> 8) - pen.firstRow;
        if (fan.count > 1 && k >= 0 && k < static_cast<int64_t>(pen.rows.size())) {
            const auto n = static_cast<int32_t>(pen.vertices.size());
            const PenShape::Row& r = pen.rows[static_cast<size_t>(k)];
            auto onFan = [&](int32_t e) {
                const int32_t back = fan.from - 1 - e;
                return (back < 0 ? back + n : back) < fan.count - 1;
            };
            if (onFan(r.leftEdge)) {
                out[count++] = detail::Crossing{centre.x + r.leftX,
                                                pen.backward[static_cast<size_t>(r.leftEdge)]};
            }
            if (onFan(r.rightEdge)) {
                out[count++] = detail::Crossing{centre.x + r.rightX,
                                                pen.backward[static_cast<size_t>(r.rightEdge)]};
            }
        }
        return count;
    }
};

}  // namespace

bool RoundCapSegment(const DevPoint& a, const DevPoint& b, int32_t width,
                     std::vector<FixedPoint>& outline, const DevRect& shown) {
    outline.clear();
    Stroke stroke;
    if (!StrokeOf(a, b, width, stroke)) {
        return false;
    }
    const FixedPoint& p = stroke.p;
    const FixedPoint& q = stroke.q;
    const FixedPoint& off = stroke.off;
    const PenShape& pen = *stroke.pen;
    outline.push_back(FixedPoint{p.x + off.x, p.y + off.y});
    outline.push_back(FixedPoint{q.x + off.x, q.y + off.y});
    if (stroke.CapShows(q, shown)) {
        AppendVertices(pen, q, FanOf(pen, width, stroke.dx, stroke.dy), outline);
    }
    outline.push_back(FixedPoint{q.x - off.x, q.y - off.y});
    outline.push_back(FixedPoint{p.x - off.x, p.y - off.y});
    if (stroke.CapShows(p, shown)) {
        AppendVertices(pen, p, FanOf(pen, width, -stroke.dx, -stroke.dy), outline);
    }
    return true;
}

bool StrokeSpans(const DevPoint& a, const DevPoint& b, int32_t width, const DevRect& shown,
                 const ColumnBits& bits) {
    Stroke stroke;
    if (!StrokeOf(a, b, width, stroke)) {
        return false;
    }
    const PenShape& pen = *stroke.pen;
    if (pen.rows.empty()) {
        thread_local std::vector<FixedPoint> outline;
        RoundCapSegment(a, b, width, outline, shown);
        ForEachSpan(outline, true, shown, bits);
        return true;
    }
    const FixedPoint& p = stroke.p;
    const FixedPoint& q = stroke.q;
    const FixedPoint& off = stroke.off;
    // The outline round: p + off to q + off, q's cap, q - off to p - off, p's cap.
    const FixedPoint p1{p.x + off.x, p.y + off.y};
    const FixedPoint p2{q.x + off.x, q.y + off.y};
    const FixedPoint p3{q.x - off.x, q.y - off.y};
    const FixedPoint p4{p.x - off.x, p.y - off.y};
    const Side one(p1, p2);
    const Side other(p3, p4);
    const Cap atQ(stroke, q, p2, p3,
                  stroke.CapShows(q, shown) ? FanOf(pen, width, stroke.dx, stroke.dy) : Fan{});
    const Cap atP(stroke, p, p4, p1,
                  stroke.CapShows(p, shown) ? FanOf(pen, width, -stroke.dx, -stroke.dy) : Fan{});
    // Rows away from the caps cross the sides alone; the caps' rows, one by one, every edge
    // that crosses them.
    const Cap& upper = atP.zoneTop <= atQ.zoneTop ? atP : atQ;
    const Cap& lower = atP.zoneTop <= atQ.zoneTop ? atQ : atP;
    const int64_t top = std::max<int64_t>(upper.zoneTop, shown.top);
    const int64_t bottom =
        std::min<int64_t>(std::max(upper.zoneBottom, lower.zoneBottom), shown.bottom);
    // The caps' rows [from, to) one by one, the sides stepped through them.
    auto capRows = [&](int64_t from, int64_t to) {
        if (from >= to) {
            return;
        }
        const Side* const lines[2] = {&one, &other};
        detail::Edge sides[2];
        for (int32_t k = 0; k < 2; ++k) {
            if (lines[k]->firstRow < to && lines[k]->endRow > from) {
                sides[k] = lines[k]->From(std::max(from, lines[k]->firstRow));
            }
        }
        detail::Crossing crossings[10];
        for (int64_t row = from; row < to; ++row) {
            size_t count = 0;
            for (int32_t k = 0; k < 2; ++k) {
                if (lines[k]->Crosses(row)) {
                    crossings[count++] = detail::Crossing{sides[k].x, lines[k]->dir};
                    sides[k].Step();
                }
            }
            count += atQ.Crossings(pen, row, crossings + count);
            count += atP.Crossings(pen, row, crossings + count);
            if (count == 2) {
                const int64_t u = detail::Cell(crossings[0].x);
                const int64_t v = detail::Cell(crossings[1].x);
                const int64_t left = std::max<int64_t>(std::min(u, v), shown.left);
                const int64_t right = std::min<int64_t>(std::max(u, v), shown.right);
                if (left < right) {
                    bits(static_cast<int32_t>(row), static_cast<int32_t>(left),
                         static_cast<int32_t>(right));
                }
                continue;
            }
            // In order, as the general scan converts the row.
            for (size_t i = 1; i < count; ++i) {
                for (size_t k = i; k > 0 && crossings[k - 1].x > crossings[k].x; --k) {
                    std::swap(crossings[k - 1], crossings[k]);
                }
            }
            detail::RowRuns(crossings, count, ~0, row, shown, bits);
        }
    };
    const int64_t middleTop = std::max(top, upper.zoneBottom);
    const int64_t middleBottom = std::min(bottom, lower.zoneTop);
    capRows(top, std::min(bottom, middleTop));
    if (middleTop < middleBottom) {
        detail::Edge e1 = one.From(middleTop);
        detail::Edge e2 = other.From(middleTop);
        const ColumnBits run = bits;
        detail::TwoEdgeRows(e1, e2, middleTop, middleBottom, shown, run);
    }
    capRows(std::max(top, std::max(middleTop, middleBottom)), bottom);
    return true;
}

}  // namespace plat::raster
