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

    // The crossing of row `row` (firstRow, endRow and dy set), and the step to the next where
    // the edge crosses more rows than one: a step past an edge's last row is never used.
    void Start(const FixedPoint& top, int64_t dx, int64_t row) {
        const int64_t numerator = (row * 256 + 127 - top.y) * dx;
        const int64_t q = FloorDiv(numerator, dy);
        x = top.x + q;
        rest = numerator - q * dy;
        if (endRow - firstRow > 1) {
            stepX = FloorDiv(256 * dx, dy);
            stepRest = 256 * dx - stepX * dy;
        } else {
            stepX = 0;
            stepRest = 0;
        }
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

// Two edges of the same slope and height, as the sides of a wide line are, taken in whole
// pixels: the first's cell u, with the remainder e of its exact crossing against m = 256 dy,
// moves q pixels a row and one more when e carries; the second's cell is u + spread, one more
// when e >= far. One remainder serves both, and the cells need no shift.
struct ParallelCells {
    int64_t u = 0;
    int64_t e = 0;  // in [0, m)
    int64_t m = 0;
    int64_t q = 0;
    int64_t r = 0;  // what e gains a row, in [0, m)
    int64_t spread = 0;
    int64_t far = 0;  // in (0, m]
    // Four rows on: u moves q4 pixels, one more where e + r4 carries (r4 in [0, m)).
    int64_t q4 = 0;
    int64_t r4 = 0;

    ParallelCells(const Edge& a, const Edge& b) {
        const int64_t dy = a.dy;
        // Cell(x) is (x + 127) >> 8: the crossings are held biased.
        const int64_t x = a.x + 127;
        u = x >> 8;
        e = (x & 255) * dy + a.rest;
        m = 256 * dy;
        q = a.stepX >> 8;
        r = (a.stepX & 255) * dy + a.stepRest;
        // The second crossing is the first's plus base, and one more when the first's
        // remainder reaches dy - wrap.
        const int64_t delta = b.rest - a.rest;
        const int64_t wrap = delta < 0 ? delta + dy : delta;
        const int64_t base = b.x - a.x - (delta < 0 ? 1 : 0);
        spread = base >> 8;
        far = m - ((base & 255) * dy + wrap);
        // 4 r is below 4 m.
        const int64_t carries =
            (4 * r >= m ? 1 : 0) + (4 * r >= 2 * m ? 1 : 0) + (4 * r >= 3 * m ? 1 : 0);
        q4 = 4 * q + carries;
        r4 = 4 * r - carries * m;
    }
    int64_t Second() const { return u + spread + (e >= far ? 1 : 0); }
    // Without a branch: the carry is as often taken as not.
    void Step() {
        const int64_t down = e - (m - r);
        // All ones where e does not carry.
        const int64_t stays = down >> 63;
        e = down + (m & stays);
        u += q + 1 + stays;
    }
    // The cells k rows on (k >= 0, at most a raster's height).
    ParallelCells Advanced(int64_t k) const {
        ParallelCells c = *this;
        const auto total =
            static_cast<uint64_t>(e) + static_cast<uint64_t>(k) * static_cast<uint64_t>(r);
        const uint64_t carries = total / static_cast<uint64_t>(m);
        c.u = u + k * q + static_cast<int64_t>(carries);
        c.e = static_cast<int64_t>(total - carries * static_cast<uint64_t>(m));
        return c;
    }
    // The first edge's crossing held as Edge holds it.
    void Into(Edge& a) const {
        const int64_t dy = m >> 8;
        const int64_t x = u * 256 + e / dy;
        a.x = x - 127;
        a.rest = e % dy;
    }
};

// Sets the runs of rows [y, y + n) of two parallel sides into the bits, n a multiple of eight,
// cut to the clip's columns where `cut`, eight rows at a time; the cells move on past them.
// False, having set nothing, where the processor cannot.
bool SetParallelBlocks(const ColumnBits& bits, int64_t y, int64_t n, int64_t clipLeft,
                       int64_t clipRight, bool cut, bool secondRight, ParallelCells& cells);

// Two edges of the same slope and height over rows [from, to), by ParallelCells. The second
// lies right of the first when its spread is not negative. Both cells move one way from row to
// row, so that the first and last rows bound every run: where they keep to the clip's columns
// no run needs cutting.
template <bool kSecondRight, typename Run>
void ParallelRows(Edge& a, Edge& b, int64_t from, int64_t to, const DevRect& clip, Run& run) {
    // The second edge follows from the first as in ParallelCells, here in 1/256 pixel.
    const int64_t delta = b.rest - a.rest;
    const int64_t wrap = delta < 0 ? delta + a.dy : delta;
    const int64_t threshold = a.dy - wrap;
    const int64_t base = b.x - a.x - (delta < 0 ? 1 : 0);
    ParallelCells cells(a, b);
    const int64_t clipLeft = clip.left;
    const int64_t clipRight = clip.right;
    const ParallelCells last = cells.Advanced(to - from - 1);
    const bool inside = (kSecondRight ? std::min(cells.u, last.u)
                                      : std::min(cells.Second(), last.Second())) >= clipLeft &&
                        (kSecondRight ? std::max(cells.Second(), last.Second())
                                      : std::max(cells.u, last.u)) <= clipRight;
    int64_t y = from;
    if constexpr (std::is_same_v<std::remove_cv_t<Run>, ColumnBits>) {
        const int64_t blocks = (to - from) & ~int64_t{7};
        if (blocks > 0 && SetParallelBlocks(run, from, blocks, clipLeft, clipRight, !inside,
                                            kSecondRight, cells)) {
            y += blocks;
        }
    }
    for (; y < to; ++y) {
        const int64_t u = cells.u;
        const int64_t v = cells.Second();
        const int64_t left = std::max(kSecondRight ? u : v, clipLeft);
        const int64_t right = std::min(kSecondRight ? v : u, clipRight);
        if (left < right) {
            run(static_cast<int32_t>(y), static_cast<int32_t>(left), static_cast<int32_t>(right));
        }
        cells.Step();
    }
    cells.Into(a);
    const int64_t carry = a.rest >= threshold ? 1 : 0;
    b.x = a.x + base + carry;
    b.rest = a.rest + wrap - carry * a.dy;
}

// Rows crossed by just two edges, as most rows of a convex shape are: one run between them,
// whatever the rule, since their directions differ.
template <typename Run>
void TwoEdgeRows(Edge& a, Edge& b, int64_t from, int64_t to, const DevRect& clip, Run& run) {
    // Round ends cross many short edges, a row or so each.
    if (to - from == 1) {
        const int64_t u = Cell(a.x);
        const int64_t v = Cell(b.x);
        const int64_t left = std::max<int64_t>(std::min(u, v), clip.left);
        const int64_t right = std::min<int64_t>(std::max(u, v), clip.right);
        if (left < right) {
            run(static_cast<int32_t>(from), static_cast<int32_t>(left),
                static_cast<int32_t>(right));
        }
        a.Step();
        b.Step();
        return;
    }
    // Both edges cross more rows than one: their steps are known.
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

// The runs of row y from its crossings in order: by the rule, joined across single-pixel gaps,
// cut to the clip.
template <typename Run>
void RowRuns(const Crossing* crossings, size_t count, int32_t mask, int64_t y, const DevRect& clip,
             Run& run) {
    constexpr int64_t kNone = std::numeric_limits<int64_t>::min();
    int32_t sum = 0;
    int64_t start = kNone;
    for (size_t i = 0; i < count; ++i) {
        const int64_t end = Cell(crossings[i].x);
        sum += crossings[i].dir;
        if ((sum & mask) == 0) {
            if (i + 1 == count || Cell(crossings[i + 1].x) > end + 1) {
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

// Any other row: its crossings in order, runs joined across single-pixel gaps.
template <typename Run>
void OneRow(std::vector<Edge>& active, std::vector<Crossing>& crossings, int32_t mask, int64_t y,
            const DevRect& clip, Run& run) {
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
    RowRuns(crossings.data(), crossings.size(), mask, y, clip, run);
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
    // Each vertex's row, worked out once: the chains ask for them again.
    constexpr size_t kOnStack = 64;
    int64_t rowsOnStack[kOnStack];
    thread_local std::vector<int64_t> rowsFar;
    int64_t* rows = rowsOnStack;
    if (n > kOnStack) {
        rowsFar.resize(n);
        rows = rowsFar.data();
    }
    for (size_t i = 0; i < n; ++i) {
        rows[i] = Cell(polygon[i].y);
    }
    int32_t firstTurn = 0;
    int32_t lastTurn = 0;
    int32_t changes = 0;
    size_t top = 0;
    int64_t topRow = rows[0];
    int64_t bottomRow = topRow;
    for (size_t i = 0; i < n; ++i) {
        const int64_t row = rows[i];
        if (row < topRow) {
            top = i;
            topRow = row;
        }
        bottomRow = std::max(bottomRow, row);
        const int64_t following = rows[next(i)];
        const int32_t turn = following > row ? 1 : following < row ? -1 : 0;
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
        while (rows[chain.at] < bottomRow) {
            const size_t from = chain.at;
            chain.at = chain.forward ? next(from) : previous(from);
            const int64_t fromRow = rows[from];
            const int64_t toRow = rows[chain.at];
            if (fromRow == toRow) {
                continue;
            }
            const FixedPoint& a = polygon[from];
            const FixedPoint& b = polygon[chain.at];
            e.dy = b.y - a.y;
            e.firstRow = std::max<int64_t>(fromRow, clip.top);
            e.endRow = std::min<int64_t>(toRow, clip.bottom);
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
