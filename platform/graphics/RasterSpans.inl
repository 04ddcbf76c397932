// The scan conversion of RasterSpans.h: an active edge list over the clip's rows, taken a
// stretch of rows at a time between the rows where an edge starts or ends.
#pragma once

#include <algorithm>
#include <limits>
#include <type_traits>

namespace plat::raster {

inline void ColumnBits::operator()(int32_t y, int32_t x0, int32_t x1) const {
    const auto w0 = static_cast<int64_t>(x0 >> 6);
    const auto w1 = static_cast<int64_t>((x1 - 1) >> 6);
    const uint64_t head = ~uint64_t{0} << (x0 & 63);
    const uint64_t tail = ~uint64_t{0} >> (~(x1 - 1) & 63);
    uint64_t* word = words + w0 * height + y;
    if (w0 == w1) {
        *word |= head & tail;
        return;
    }
    *word |= head;
    for (int64_t w = w0 + 1; w < w1; ++w) {
        word += height;
        *word = ~uint64_t{0};
    }
    word[height] |= tail;
}

namespace detail {

// Masks of a word's bits: from[k] those at and above k (k < 64), below[k] those under k
// (k <= 64).
struct WordMasks {
    uint64_t from[64];
    uint64_t below[65];
};

inline constexpr WordMasks kWordMasks = [] {
    WordMasks m{};
    for (int k = 0; k < 64; ++k) {
        m.from[k] = ~uint64_t{0} << k;
        m.below[k] = (uint64_t{1} << k) - 1;
    }
    m.below[64] = ~uint64_t{0};
    return m;
}();

inline int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Rows and columns: the pixel whose sample lies at or after the coordinate (the shift
// floors).
inline int64_t Cell(int64_t fixed) {
    return (fixed + 127) >> 8;
}

// An edge from its upper end, with its crossing of the current row carried from row to row as
// a quotient and remainder against dy: x = upper x + floor((row sample - upper y) * dx / dy).
struct Edge {
    int64_t x = 0;
    int64_t rest = 0;  // in [0, dy)
    int64_t stepX = 0;  // floor(256 dx / dy)
    int64_t stepRest = 0;
    int64_t dy = 0;  // > 0
    int64_t firstRow = 0;
    int64_t endRow = 0;
    int32_t dir = 0;

    void Start(const FixedPoint& top, int64_t dx, int64_t row) {
        const int64_t numerator = (row * 256 + 127 - top.y) * dx;
        const int64_t q = FloorDiv(numerator, dy);
        x = top.x + q;
        rest = numerator - q * dy;
        stepX = FloorDiv(256 * dx, dy);
        stepRest = 256 * dx - stepX * dy;
    }
    // The edge k rows further down (k >= 0, at most a raster's height).
    Edge Advanced(int64_t k) const {
        Edge e = *this;
        const __int128 r = __int128{rest} + __int128{k} * stepRest;
        const auto q = static_cast<int64_t>(r / dy);
        e.x = x + k * stepX + q;
        e.rest = static_cast<int64_t>(r - __int128{q} * dy);
        return e;
    }
    // Without a branch: the carry is as often taken as not.
    void Step() {
        rest += stepRest;
        const int64_t carry = rest >= dy ? 1 : 0;
        rest -= carry * dy;
        x += stepX + carry;
    }
};

struct Crossing {
    int64_t x = 0;
    int32_t dir = 0;
};

// Where a parallel stretch sets its bits: the word column of the last run that took the general
// way, shift being 256 times its first pixel (or far off before there is one), and the first
// crossing held relative to it.
struct BitColumn {
    int64_t shift = 0;
    int64_t xc = 0;
    uint64_t* column = nullptr;

    // The run [l, r) relative to the column, of row y, set the general way; the column moves
    // to the run's. Out of line: the loop keeps its registers.
    __attribute__((noinline)) static BitColumn Elsewhere(const ColumnBits& bits, BitColumn at,
                                                         int64_t y, uint64_t l, uint64_t r) {
        const int64_t left = static_cast<int64_t>(l) + (at.shift >> 8);
        const int64_t right = static_cast<int64_t>(r) + (at.shift >> 8);
        if (left < right) {
            bits(static_cast<int32_t>(y), static_cast<int32_t>(left), static_cast<int32_t>(right));
            const int64_t crossing = at.xc + at.shift;
            at.shift = (left & ~int64_t{63}) * 256;
            at.xc = crossing - at.shift;
            at.column = bits.words + (left >> 6) * bits.height;
        }
        return at;
    }
};

// Two edges of the same slope and height, as the sides of a wide line are, over rows [from, to):
// the second's crossing follows from the first's as x + base + (rest >= threshold), its
// remainder being the first's shifted by a constant modulo dy, so that only one edge is stepped.
// The second lies right of the first when base >= 0, left of it otherwise. Both crossings move
// one way from row to row, so a stretch whose first and last runs lie within the clip's columns
// needs no cutting; the last is bounded without stepping there.
template <bool kSecondRight, typename Run>
void ParallelRows(Edge& a, Edge& b, int64_t from, int64_t to, const DevRect& clip, Run& run) {
    constexpr int64_t kStretch = 64;
    const int64_t dy = a.dy;
    const int64_t delta = b.rest - a.rest;
    const int64_t wrap = delta < 0 ? delta + dy : delta;
    const int64_t threshold = dy - wrap;
    // Cell(x) is (x + 127) >> 8: the crossings are held biased.
    const int64_t base = b.x - a.x - (delta < 0 ? 1 : 0);
    const int64_t stepUp = a.stepX + 1;
    const int64_t restDown = a.stepRest - dy;
    const int64_t clipLeft = clip.left;
    const int64_t clipRight = clip.right;
    int64_t x = a.x + 127;
    int64_t rest = a.rest;
    // Rows [y0, y0 + n), cut to the clip's columns or known to lie within them.
    auto rows = [&](int64_t y0, int64_t n, auto cut) {
        for (int64_t i = 0; i < n; ++i) {
            // All ones when rest >= threshold, the second crossing then one further.
            const int64_t over = (threshold - 1 - rest) >> 63;
            const int64_t u = x >> 8;
            const int64_t v = (x + base - over) >> 8;
            int64_t left = kSecondRight ? u : v;
            int64_t right = kSecondRight ? v : u;
            if constexpr (decltype(cut)::value) {
                left = std::max(left, clipLeft);
                right = std::min(right, clipRight);
            }
            if (left < right) {
                run(static_cast<int32_t>(y0 + i), static_cast<int32_t>(left),
                    static_cast<int32_t>(right));
            }
            // All ones when the remainder does not carry.
            const int64_t r = rest + restDown;
            const int64_t stay = r >> 63;
            rest = r + (dy & stay);
            x += stepUp + stay;
        }
    };
    // Rows [y0, y0 + n) within the clip's columns, as bits (see BitColumn): a run within the
    // column, or reaching from it into the next, is a masked store or two there.
    int64_t shift = std::numeric_limits<int64_t>::min() / 4;
    uint64_t* column = nullptr;
    auto bitRows = [&](int64_t y0, int64_t n, const auto& sink) {
        const ColumnBits bits = sink;
        const uint64_t* const from = kWordMasks.from;
        const uint64_t* const below = kWordMasks.below;
        const int64_t thresholdLess = threshold - 1;
        // Held here rather than in the stretches' variables, which stay in memory.
        BitColumn at{shift, x - shift, column != nullptr ? column : bits.words};
        for (int64_t i = 0; i < n; ++i) {
            const int64_t over = (thresholdLess - rest) >> 63;
            const int64_t u = at.xc >> 8;
            const int64_t v = (at.xc + base - over) >> 8;
            const auto l = static_cast<uint64_t>(kSecondRight ? u : v);
            const auto r = static_cast<uint64_t>(kSecondRight ? v : u);
            uint64_t* const word = at.column + y0 + i;
            if ((l | (r - 1)) < 64) [[likely]] {
                // Within the column (none when the run is empty).
                *word |= from[l] & below[r];
            } else if (l < 64 && r - 65 < 64) {
                // From it into the next.
                word[0] |= from[l];
                word[bits.height] |= below[r - 64];
            } else {
                at = BitColumn::Elsewhere(bits, at, y0 + i, l, r);
            }
            const int64_t r2 = rest + restDown;
            const int64_t stay = r2 >> 63;
            rest = r2 + (dy & stay);
            at.xc += stepUp + stay;
        }
        shift = at.shift;
        column = at.column;
        x = at.xc + shift;
    };
    // Rows [y0, y0 + n) whose runs all lie within word column c: a masked store each, with
    // no test.
    auto columnRows = [&](int64_t y0, int64_t n, const auto& sink, int64_t c) {
        const ColumnBits bits = sink;
        const uint64_t* const from = kWordMasks.from;
        const uint64_t* const below = kWordMasks.below;
        const int64_t thresholdLess = threshold - 1;
        const int64_t shiftHere = c * 64 * 256;
        int64_t xc = x - shiftHere;
        uint64_t* const word = bits.words + c * bits.height + y0;
        for (int64_t i = 0; i < n; ++i) {
            const int64_t over = (thresholdLess - rest) >> 63;
            const int64_t u = xc >> 8;
            const int64_t v = (xc + base - over) >> 8;
            word[i] |= from[kSecondRight ? u : v] & below[kSecondRight ? v : u];
            const int64_t r2 = rest + restDown;
            const int64_t stay = r2 >> 63;
            rest = r2 + (dy & stay);
            xc += stepUp + stay;
        }
        x = xc + shiftHere;
    };
    for (int64_t y0 = from; y0 < to; y0 += kStretch) {
        const int64_t n = std::min(kStretch, to - y0);
        // The last row's first crossing lies within n - 1 of (n - 1) stepX on, the carries
        // being at most one a row.
        const int64_t lastLow = x + (n - 1) * a.stepX;
        const int64_t lastHigh = lastLow + (n - 1);
        const int64_t firstU = x >> 8;
        const int64_t firstV = (x + base + (rest >= threshold ? 1 : 0)) >> 8;
        // The bounds of the stretch's runs' first and end columns (each run's first no greater
        // than its end).
        const int64_t leftLow = kSecondRight ? std::min(firstU, lastLow >> 8)
                                             : std::min(firstV, (lastLow + base) >> 8);
        const int64_t leftHigh = kSecondRight ? std::max(firstU, lastHigh >> 8)
                                              : std::max(firstV, (lastHigh + base + 1) >> 8);
        const int64_t rightHigh = kSecondRight ? std::max(firstV, (lastHigh + base + 1) >> 8)
                                               : std::max(firstU, lastHigh >> 8);
        const bool inside = leftLow >= clipLeft && rightHigh <= clipRight;
        if constexpr (std::is_same_v<std::remove_cv_t<Run>, ColumnBits>) {
            if (inside) {
                const int64_t c = leftLow >> 6;
                if (leftHigh < c * 64 + 64 && rightHigh <= c * 64 + 64) {
                    columnRows(y0, n, run, c);
                } else {
                    bitRows(y0, n, run);
                }
                continue;
            }
        }
        if (inside) {
            rows(y0, n, std::false_type{});
        } else {
            rows(y0, n, std::true_type{});
        }
    }
    a = a.Advanced(to - from);
    const int64_t carry = a.rest >= threshold ? 1 : 0;
    b.x = a.x + base + carry;
    b.rest = a.rest + wrap - carry * dy;
}

// Rows crossed by just two edges, as most rows of a convex shape are: one run between them,
// whatever the rule, since their directions differ.
template <typename Run>
void TwoEdgeRows(Edge& a, Edge& b, int64_t from, int64_t to, const DevRect& clip, Run& run) {
    if (a.dy == b.dy && a.stepX == b.stepX && a.stepRest == b.stepRest) {
        const int64_t delta = b.rest - a.rest;
        if (b.x - a.x - (delta < 0 ? 1 : 0) >= 0) {
            ParallelRows<true>(a, b, from, to, clip, run);
        } else {
            ParallelRows<false>(a, b, from, to, clip, run);
        }
        return;
    }
    Edge p = a;
    Edge q = b;
    for (int64_t y = from; y < to; ++y) {
        const int64_t u = Cell(p.x);
        const int64_t v = Cell(q.x);
        const int64_t left = std::max<int64_t>(std::min(u, v), clip.left);
        const int64_t right = std::min<int64_t>(std::max(u, v), clip.right);
        if (left < right) {
            run(static_cast<int32_t>(y), static_cast<int32_t>(left), static_cast<int32_t>(right));
        }
        p.Step();
        q.Step();
    }
    a = p;
    b = q;
}

// Any other row: its crossings in order, runs joined across single-pixel gaps.
template <typename Run>
void OneRow(std::vector<Edge>& active, std::vector<Crossing>& crossings, int32_t mask, int64_t y,
            const DevRect& clip, Run& run) {
    constexpr int64_t kNone = std::numeric_limits<int64_t>::min();
    crossings.clear();
    for (Edge& e : active) {
        const int64_t x = e.x;
        // Insertion: rows cross few edges.
        size_t k = crossings.size();
        crossings.push_back(Crossing{x, e.dir});
        while (k > 0 && crossings[k - 1].x > x) {
            crossings[k] = crossings[k - 1];
            --k;
        }
        crossings[k] = Crossing{x, e.dir};
        e.Step();
    }
    int32_t sum = 0;
    int64_t start = kNone;
    for (size_t i = 0; i < crossings.size(); ++i) {
        const int64_t end = Cell(crossings[i].x);
        sum += crossings[i].dir;
        if ((sum & mask) == 0) {
            if (i + 1 == crossings.size() || Cell(crossings[i + 1].x) > end + 1) {
                const int64_t from = std::max<int64_t>(start, clip.left);
                const int64_t to = std::min<int64_t>(end, clip.right);
                if (start != kNone && from < to) {
                    run(static_cast<int32_t>(y), static_cast<int32_t>(from),
                        static_cast<int32_t>(to));
                }
                start = kNone;
            }
        } else if (start == kNone) {
            start = end;
        }
    }
}

// A polygon whose vertices, taken round, go down and then up once by the rows they sample
// (an edge crossing no row's sample counts for neither, however it slopes): two chains from
// its top row to its bottom row, each crossing every row between once, so that each row has
// just two crossings and one run between them, whatever the rule. The chains are walked edge
// by edge, without sorting the edges. False, having drawn nothing, for other polygons.
template <typename Run>
bool MonotoneSpans(const std::vector<FixedPoint>& polygon, const DevRect& clip, Run& run) {
    const size_t n = polygon.size();
    auto next = [n](size_t i) { return i + 1 == n ? 0 : i + 1; };
    auto previous = [n](size_t i) { return i == 0 ? n - 1 : i - 1; };
    int32_t firstTurn = 0;
    int32_t lastTurn = 0;
    int32_t changes = 0;
    size_t top = 0;
    int64_t topRow = Cell(polygon[0].y);
    int64_t bottomRow = topRow;
    int64_t row = topRow;
    for (size_t i = 0; i < n; ++i) {
        if (row < topRow) {
            top = i;
            topRow = row;
        }
        bottomRow = std::max(bottomRow, row);
        const int64_t following = Cell(polygon[next(i)].y);
        const int32_t turn = following > row ? 1 : following < row ? -1 : 0;
        row = following;
        if (turn == 0) {
            continue;
        }
        if (firstTurn == 0) {
            firstTurn = turn;
        } else if (turn != lastTurn) {
            ++changes;
        }
        lastTurn = turn;
    }
    changes += lastTurn != firstTurn ? 1 : 0;
    if (changes != 2) {
        return false;
    }
    // A chain from the top, one way round: its edges going down a row or more, each with its
    // rows cut to the clip's; those that cross no row are passed over.
    struct Chain {
        size_t at;
        bool forward;
    };
    auto take = [&](Chain& chain, Edge& e) {
        while (Cell(polygon[chain.at].y) < bottomRow) {
            const size_t from = chain.at;
            chain.at = chain.forward ? next(from) : previous(from);
            const FixedPoint& a = polygon[from];
            const FixedPoint& b = polygon[chain.at];
            if (Cell(a.y) == Cell(b.y)) {
                continue;
            }
            e.dy = b.y - a.y;
            e.firstRow = std::max<int64_t>(Cell(a.y), clip.top);
            e.endRow = std::min<int64_t>(Cell(b.y), clip.bottom);
            if (e.firstRow < e.endRow) {
                e.Start(a, b.x - a.x, e.firstRow);
                return true;
            }
        }
        return false;
    };
    Chain one{top, true};
    Chain other{top, false};
    Edge a;
    Edge b;
    if (!take(one, a) || !take(other, b)) {
        return true;
    }
    int64_t y = std::max(a.firstRow, b.firstRow);
    for (;;) {
        const int64_t to = std::min(a.endRow, b.endRow);
        TwoEdgeRows(a, b, y, to, clip, run);
        y = to;
        if ((a.endRow == y && !take(one, a)) || (b.endRow == y && !take(other, b))) {
            return true;
        }
    }
}

}  // namespace detail

template <typename Run>
void ForEachSpan(const std::vector<FixedPoint>& polygon, bool winding, const DevRect& clip,
                 Run&& run) {
    using detail::Cell;
    using detail::Edge;
    thread_local std::vector<Edge> edges;
    thread_local std::vector<Edge> active;
    thread_local std::vector<detail::Crossing> crossings;
    edges.clear();
    const size_t n = polygon.size();
    if (n < 3 || clip.IsEmpty()) {
        return;
    }
    if (detail::MonotoneSpans(polygon, clip, run)) {
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        FixedPoint a = polygon[i];
        FixedPoint b = polygon[i + 1 == n ? 0 : i + 1];
        if (a.y == b.y) {
            continue;
        }
        int32_t dir = 1;
        if (a.y > b.y) {
            std::swap(a, b);
            dir = -1;
        }
        Edge e;
        e.dy = b.y - a.y;
        e.firstRow = std::max<int64_t>(Cell(a.y), clip.top);
        e.endRow = std::min<int64_t>(Cell(b.y), clip.bottom);
        e.dir = dir;
        if (e.firstRow < e.endRow) {
            e.Start(a, b.x - a.x, e.firstRow);
            edges.push_back(e);
        }
    }
    if (edges.empty()) {
        return;
    }
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.firstRow < b.firstRow; });
    const int32_t mask = winding ? ~0 : 1;
    active.clear();
    size_t waiting = 0;
    int64_t y = edges.front().firstRow;
    while (waiting < edges.size() || !active.empty()) {
        if (active.empty()) {
            y = std::max(y, edges[waiting].firstRow);
        }
        while (waiting < edges.size() && edges[waiting].firstRow <= y) {
            active.push_back(edges[waiting++]);
        }
        // The stretch of rows over which the same edges stay active.
        int64_t until = waiting < edges.size() ? edges[waiting].firstRow
                                               : std::numeric_limits<int64_t>::max();
        for (const Edge& e : active) {
            until = std::min(until, e.endRow);
        }
        if (active.size() == 2) {
            detail::TwoEdgeRows(active[0], active[1], y, until, clip, run);
        } else {
            for (int64_t row = y; row < until; ++row) {
                detail::OneRow(active, crossings, mask, row, clip, run);
            }
        }
        y = until;
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](const Edge& e) { return e.endRow <= y; }),
                     active.end());
    }
}

}  // namespace plat::raster
