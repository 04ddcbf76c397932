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
#endif

namespace plat::raster {

namespace {

constexpr double kPi = 3.14159265358979323846;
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
    auto n = static_cast<int32_t>(std::ceil(2 * kPi / divisor));
    n += n % 2;
    return std::max(n, 4);
}

// A pen: its vertices counter-clockwise from the x axis (y down), and whether they make a
// strictly convex polygon going round once, as they do but for the smallest pens: each edge
// turns the same way from the one before, and their direction passes a given one once. About a
// pixel centre, a vertex whose row (the row whose sample it lies at or before) is that of both
// its neighbours adds no crossing of a row: inside a fan it is left out.
struct PenShape {
    std::vector<FixedPoint> vertices;
    std::vector<uint8_t> inRow;
    bool convex = false;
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
            const double theta = 2 * kPi * i / static_cast<double>(n);
            vertices[static_cast<size_t>(i)] =
                FixedPoint{ToFixed(radius * std::cos(theta)), ToFixed(radius * std::sin(theta))};
        }
        it->second.convex = StrictlyConvex(vertices);
        auto row = [&](int32_t i) {
            return detail::Cell(128 + vertices[static_cast<size_t>((i + n) % n)].y);
        };
        it->second.inRow.resize(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            it->second.inRow[static_cast<size_t>(i)] = row(i - 1) == row(i) && row(i) == row(i + 1);
        }
    }
    lastWidth = width;
    lastPen = &it->second;
    return it->second;
}

// The pen's vertices about the centre from vertex `from` backwards round the pen, `count` of
// them, but for those within that add no crossing.
void AppendVertices(const PenShape& pen, const FixedPoint& centre, int32_t from, int32_t count,
                    std::vector<FixedPoint>& out) {
    const auto n = static_cast<int32_t>(pen.vertices.size());
    const FixedPoint* const vertices = pen.vertices.data();
    const uint8_t* const inRow = pen.inRow.data();
    for (int32_t k = 0, i = from; k < count; ++k, i = i == 0 ? n - 1 : i - 1) {
        if (k == 0 || k + 1 == count || inRow[i] == 0) {
            out.push_back(FixedPoint{centre.x + vertices[i].x, centre.y + vertices[i].y});
        }
    }
}

// The fan of a strictly convex pen (see AppendFan) found by bisection: against d the signs of
// its edges, in order round the pen, are one run of positives, perhaps a zero, one run of
// negatives and perhaps a zero; the fan is the vertices on the positive edges, with those on a
// zero edge where the direction touches. False, having added nothing, where edge 0 or the
// edge halfway round is one of the zeros.
template <typename Wide>
bool AppendConvexFan(const PenShape& shape, const FixedPoint& centre, int64_t dx, int64_t dy,
                     std::vector<FixedPoint>& out) {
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
    // The last positive edge in (lo, hi), sign(lo) > 0 >= sign(hi); the first in (lo, hi],
    // sign(lo) <= 0 < sign(hi).
    auto lastPositive = [&](int32_t lo, int32_t hi) {
        while (hi - lo > 1) {
            const int32_t mid = lo + (hi - lo) / 2;
            (sign(mid) > 0 ? lo : hi) = mid;
        }
        return lo;
    };
    auto firstPositive = [&](int32_t lo, int32_t hi) {
        while (hi - lo > 1) {
            const int32_t mid = lo + (hi - lo) / 2;
            (sign(mid) > 0 ? hi : lo) = mid;
        }
        return hi % n;
    };
    const int32_t last = s0 > 0 ? lastPositive(0, half) : lastPositive(half, n);
    const int32_t first = s0 > 0 ? firstPositive(half, n) : firstPositive(0, half);
    const bool touching = dx > 0 || (dx == 0 && dy < 0);
    // Vertex i lies on edges i - 1 and i.
    int32_t from = first;
    int32_t to = last + 1;
    if (touching && sign(first + n - 1) == 0) {
        from = first + n - 1;
    }
    if (touching && sign(last + 1) == 0) {
        to = last + 2;
    }
    const int32_t count = ((to - from) % n + n) % n + 1;
    if (count >= n) {
        // Every vertex: no vertex ends the fan.
        return true;
    }
    AppendVertices(shape, centre, to % n, count, out);
    return true;
}

template <typename Wide>
void AppendFan(const PenShape& shape, const FixedPoint& centre, int64_t dx, int64_t dy,
               std::vector<FixedPoint>& out) {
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
        return;
    }
    int32_t count = 0;
    for (int32_t i = first; count < n && onFan(i); i = i == 0 ? n - 1 : i - 1) {
        ++count;
    }
    AppendVertices(shape, centre, first, count, out);
}

// The pen vertices on the outline around an end whose outward direction is d, from the side
// of the face at +normal to the one at -normal: those whose normal cone reaches the open half
// plane ahead of d, and, for the directions Cairo's slope comparison breaks that way, those
// whose cone only touches it. The cross products fit 64 bits for pens below 2^16 pixels wide
// (their vertices' differences below 2^25, d's parts below 2^31).
void AppendFan(const PenShape& pen, int32_t width, const FixedPoint& centre, int64_t dx,
               int64_t dy, std::vector<FixedPoint>& out) {
    if (width < (1 << 16)) {
        if (!pen.convex || !AppendConvexFan<int64_t>(pen, centre, dx, dy, out)) {
            AppendFan<int64_t>(pen, centre, dx, dy, out);
        }
    } else {
        if (!pen.convex || !AppendConvexFan<__int128>(pen, centre, dx, dy, out)) {
            AppendFan<__int128>(pen, centre, dx, dy, out);
        }
    }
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
    const int64_t carries = 8 * cells.r / cells.m;
    const int64_t gain = 8 * cells.r - carries * cells.m;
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

bool RoundCapSegment(const DevPoint& a, const DevPoint& b, int32_t width,
                     std::vector<FixedPoint>& outline, const DevRect& shown) {
    outline.clear();
    if (a == b || width < 2 || std::llabs(a.x) > kMaxCoordinate ||
        std::llabs(a.y) > kMaxCoordinate || std::llabs(b.x) > kMaxCoordinate ||
        std::llabs(b.y) > kMaxCoordinate) {
        return false;
    }
    // Pixel centres.
    const FixedPoint p{int64_t{a.x} * 256 + 128, int64_t{a.y} * 256 + 128};
    const FixedPoint q{int64_t{b.x} * 256 + 128, int64_t{b.y} * 256 + 128};
    const int64_t dx = q.x - p.x;
    const int64_t dy = q.y - p.y;
    double sx = dx / 256.0;
    double sy = dy / 256.0;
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
    const FixedPoint off{ToFixed(-sy * half), ToFixed(sx * half)};
    const PenShape& pen = Pen(width);
    // Every vertex about an end, its side points and its pen's, lies within the half width of
    // it (both are rounded from at most that distance), and so does every edge among them: so
    // do the crossings of the rows a cap changes. Those a pixel or more clear of the columns
    // leave the runs cut to them as they are, even where a run joins the next across a pixel.
    const int64_t reach = int64_t{width} * 128;
    auto capShows = [&](const FixedPoint& centre) {
        return detail::Cell(centre.y + reach) > shown.top &&
               detail::Cell(centre.y - reach) < shown.bottom &&
               detail::Cell(centre.x + reach) >= shown.left &&
               detail::Cell(centre.x - reach) <= shown.right;
    };
    outline.push_back(FixedPoint{p.x + off.x, p.y + off.y});
    outline.push_back(FixedPoint{q.x + off.x, q.y + off.y});
    if (capShows(q)) {
        AppendFan(pen, width, q, dx, dy, outline);
    }
    outline.push_back(FixedPoint{q.x - off.x, q.y - off.y});
    outline.push_back(FixedPoint{p.x - off.x, p.y - off.y});
    if (capShows(p)) {
        AppendFan(pen, width, p, -dx, -dy, outline);
    }
    return true;
}

}  // namespace plat::raster
