// One-pixel lines: a Bresenham walk that only visits the pixels within a rectangle, so that a
// line of any length costs the rectangle's size.
#pragma once

#include <algorithm>
#include <cstdlib>

namespace plat::figure {

namespace detail {
// floor(a / b) for b > 0.
inline __int128 FloorDiv(__int128 a, __int128 b) {
    __int128 q = a / b;
    if ((a % b != 0) && (a < 0)) {
        --q;
    }
    return q;
}

// Pixels iFirst..iLast of a line along its major axis; the minor coordinate is carried with
// its remainder against den (it moves by at most one a step, up when kRising, down otherwise)
// and kept to [minorLo, minorHi). The carry goes without a branch: it is as often taken as not.
template <bool kXMajor, bool kRising, typename Plot>
inline void WalkLine(int64_t major0, int64_t step, int64_t minor, int64_t rest, int64_t add,
                     int64_t den, int64_t iFirst, int64_t iLast, int64_t minorLo, int64_t minorHi,
                     Plot&& plot) {
    const uint64_t minorSpan = static_cast<uint64_t>(minorHi - minorLo);
    int64_t major = major0 + iFirst * step;
    for (int64_t i = iFirst; i <= iLast; ++i, major += step) {
        if (static_cast<uint64_t>(minor - minorLo) < minorSpan) {
            if constexpr (kXMajor) {
                plot(static_cast<int32_t>(major), static_cast<int32_t>(minor), i);
            } else {
                plot(static_cast<int32_t>(minor), static_cast<int32_t>(major), i);
            }
        }
        rest += add;
        if constexpr (kRising) {
            const int64_t carry = rest >= den ? 1 : 0;
            rest -= carry * den;
            minor += carry;
        } else {
            const int64_t borrow = rest < 0 ? 1 : 0;
            rest += borrow * den;
            minor -= borrow;
        }
    }
}

template <bool kXMajor, typename Plot>
inline void WalkLine(int64_t major0, int64_t step, int64_t minor, int64_t rest, int64_t add,
                     int64_t den, int64_t iFirst, int64_t iLast, int64_t minorLo, int64_t minorHi,
                     Plot&& plot) {
    if (add >= 0) {
        WalkLine<kXMajor, true>(major0, step, minor, rest, add, den, iFirst, iLast, minorLo,
                                minorHi, plot);
    } else {
        WalkLine<kXMajor, false>(major0, step, minor, rest, add, den, iFirst, iLast, minorLo,
                                 minorHi, plot);
    }
}

}  // namespace detail

namespace detail {

// A line's walk within a rectangle: pixels iFirst..iLast along the major axis, the minor
// coordinate of pixel i being minor0 + floor((2 i dMinor + n) / 2n) (halves rounded up), that
// of iFirst held as minor0 + quotient with its remainder rest against 2n.
struct LineWalk {
    bool xMajor = true;
    int64_t major0 = 0;
    int64_t step = 1;
    int64_t minor0 = 0;
    int64_t dMinor = 0;
    int64_t n = 0;
    int64_t iFirst = 0;
    int64_t iLast = -1;
    int64_t quotient = 0;
    int64_t rest = 0;
    int64_t minorLo = 0;
    int64_t minorHi = 0;
};

// Within 64 bits on any screen; wider only for lines far out.
constexpr int64_t kNarrow = int64_t{1} << 30;

// False when no pixel of the line lies within the limit's major range.
// Inlined into each walk: most lines are short, and a call costs a good part of the setup.
[[gnu::always_inline]] inline bool StartWalk(int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                                             const DevRect& limit, LineWalk& w) {
    if (limit.IsEmpty()) {
        return false;
    }
    const int64_t dx = x1 - x0;
    const int64_t dy = y1 - y0;
    const int64_t adx = std::llabs(dx);
    const int64_t ady = std::llabs(dy);
    w.n = std::max(adx, ady);
    if (w.n == 0) {
        return false;
    }
    w.xMajor = adx >= ady;
    w.major0 = w.xMajor ? x0 : y0;
    w.step = w.xMajor ? (dx > 0 ? 1 : -1) : (dy > 0 ? 1 : -1);
    const int64_t lo = w.xMajor ? limit.left : limit.top;
    const int64_t hi = (w.xMajor ? limit.right : limit.bottom) - 1;
    // major0 + i * step within [lo, hi]
    w.iFirst = std::max<int64_t>(w.step > 0 ? lo - w.major0 : w.major0 - hi, 0);
    w.iLast = std::min<int64_t>(w.step > 0 ? hi - w.major0 : w.major0 - lo, w.n - 1);
    w.minor0 = w.xMajor ? y0 : x0;
    w.dMinor = w.xMajor ? dy : dx;
    w.minorLo = w.xMajor ? limit.top : limit.left;
    w.minorHi = w.xMajor ? limit.bottom : limit.right;
    if (w.iFirst > w.iLast) {
        return false;
    }
    // Divided once at the first pixel and then carried from pixel to pixel (|dMinor| <= n, so
    // the quotient moves by at most one a step).
    const int64_t den = 2 * w.n;
    if (w.iFirst == 0) {
        // Most lines start within the limit.
        w.quotient = 0;
        w.rest = w.n;
    } else if (w.iFirst < kNarrow && std::llabs(w.dMinor) < kNarrow && w.n < kNarrow) {
        const int64_t first = 2 * w.iFirst * w.dMinor + w.n;
        w.quotient = first / den;
        if (first % den != 0 && first < 0) {
            --w.quotient;
        }
        w.rest = first - w.quotient * den;
    } else {
        const __int128 first = __int128{2} * w.iFirst * w.dMinor + w.n;
        w.quotient = static_cast<int64_t>(FloorDiv(first, den));
        w.rest = static_cast<int64_t>(first - __int128{w.quotient} * den);
    }
    return true;
}

inline int64_t FloorDiv64(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The runs of a line narrow enough for 64-bit sums. Counting the minor steps k = 0, 1, ...
// away from minor0, the last pixel of step k is floor(((2k + 1) n - c) / 2|dMinor|), c being 1
// when the minor coordinate rises (a half goes up, to the next step) and 0 when it falls; that
// quotient grows by a fixed amount and a carry from step to step.
// Steps kA..kB of a line's runs (see WalkRuns), the last pixel of step kA - 1 given as a
// quotient and remainder; the major axis runs the way kForward says. Only the first step can
// start before iFirst and only the last end after iLast, so the steps between go unclamped:
// each is the next addQ or addQ + 1 pixels on from the one before, kept as the run's edge on
// the major axis so that a step costs a carry and a call.
template <bool kForward, typename Run>
inline void WalkSteps(const LineWalk& w, int64_t kA, int64_t kB, int64_t last, int64_t rest,
                      int64_t addQ, int64_t addR, int64_t divisor, int64_t sign, Run& run) {
    auto emit = [&](int64_t minor, int64_t iStart, int64_t iEnd) {
        const int64_t a = kForward ? w.major0 + iStart : w.major0 - iEnd;
        run(static_cast<int32_t>(minor), static_cast<int32_t>(a),
            static_cast<int32_t>(a + (iEnd - iStart) + 1));
    };
    auto advance = [&]() {
        rest += addR;
        const int64_t carry = rest >= divisor ? 1 : 0;
        rest -= carry * divisor;
        last += addQ + carry;
    };
    int64_t minor = w.minor0 + sign * kA;
    const int64_t start = std::max(w.iFirst, last + 1);
    advance();
    if (kA == kB) {
        emit(minor, start, std::min(w.iLast, last));
        return;
    }
    emit(minor, start, last);
    // The edge of the next run: its first column (or row) going forward, one past its last
    // going back.
    auto edge = static_cast<int32_t>(kForward ? w.major0 + last + 1 : w.major0 - last);
    auto m = static_cast<int32_t>(minor);
    const auto step = static_cast<int32_t>(sign);
    // The length of the next run: counted down, and the carry taken as a mask, to keep the
    // loop's values in registers. A run type with Steps takes the loop over itself, to carry
    // its own state from run to run.
    auto next = [&]() {
        rest += addR;
        const int64_t over = -static_cast<int64_t>(rest >= divisor);
        rest -= divisor & over;
        return static_cast<int32_t>(addQ - over);
    };
    const int64_t count = kB - kA - 1;
    if constexpr (requires { run.template Steps<kForward>(m, step, edge, count, next); }) {
        edge = run.template Steps<kForward>(m, step, edge, count, next);
    } else {
        for (int64_t left = count; left > 0; --left) {
            m += step;
            const int32_t length = next();
            if constexpr (kForward) {
                run(m, edge, edge + length);
                edge += length;
            } else {
                run(m, edge - length, edge);
                edge -= length;
            }
        }
    }
    // Step kB starts at the edge.
    const int64_t startB = kForward ? edge - w.major0 : w.major0 - edge + 1;
    last = startB - 1;
    advance();
    emit(minor + sign * (kB - kA), startB, std::min(w.iLast, last));
}

// The runs of a line narrow enough for 64-bit sums. Counting the minor steps k = 0, 1, ...
// away from minor0, the last pixel of step k is floor(((2k + 1) n - c) / 2|dMinor|), c being 1
// when the minor coordinate rises (a half goes up, to the next step) and 0 when it falls; that
// quotient grows by a fixed amount and a carry from step to step.
template <typename Run>
void WalkRuns(const LineWalk& w, Run& run) {
    const int64_t sign = w.dMinor > 0 ? 1 : -1;
    const int64_t d = std::llabs(w.dMinor);
    if (d == 0) {
        if (w.minor0 >= w.minorLo && w.minor0 < w.minorHi) {
            const int64_t a = w.step > 0 ? w.major0 + w.iFirst : w.major0 - w.iLast;
            run(static_cast<int32_t>(w.minor0), static_cast<int32_t>(a),
                static_cast<int32_t>(a + (w.iLast - w.iFirst) + 1));
        }
        return;
    }
    // The steps of iFirst and iLast, then those within the limit's minor range.
    const int64_t den = 2 * w.n;
    const int64_t kFirst = sign * w.quotient;
    // The step of the line's own last pixel, n - 1: d less one where 2d passes n (reaches it,
    // falling), the half of pixel n - 1 rounding to d or short of it.
    const int64_t kLast = w.iLast == w.n - 1
                              ? (sign > 0 ? (2 * d > w.n ? d - 1 : d) : (2 * d >= w.n ? d - 1 : d))
                              : sign * FloorDiv64(2 * w.iLast * w.dMinor + w.n, den);
    const int64_t kLo = sign > 0 ? w.minorLo - w.minor0 : w.minor0 - (w.minorHi - 1);
    const int64_t kHi = sign > 0 ? w.minorHi - 1 - w.minor0 : w.minor0 - w.minorLo;
    const int64_t kA = std::max(kFirst, kLo);
    const int64_t kB = std::min(kLast, kHi);
    if (kA > kB) {
        return;
    }
    const int64_t c = sign > 0 ? 1 : 0;
    const int64_t divisor = 2 * d;
    // The last pixel of step kA - 1, as quotient and remainder.
    const int64_t numerator = (2 * (kA - 1) + 1) * w.n - c;
    const int64_t last = FloorDiv64(numerator, divisor);
    const int64_t rest = numerator - last * divisor;
    const int64_t addQ = den / divisor;
    const int64_t addR = den % divisor;
    if (w.step > 0) {
        WalkSteps<true>(w, kA, kB, last, rest, addQ, addR, divisor, sign, run);
    } else {
        WalkSteps<false>(w, kA, kB, last, rest, addQ, addR, divisor, sign, run);
    }
}

}  // namespace detail

template <typename Plot>
void ForEachLinePixel(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const DevRect& limit,
                      Plot&& plot) {
    detail::LineWalk w;
    if (!detail::StartWalk(x0, y0, x1, y1, limit, w)) {
        return;
    }
    if (w.xMajor) {
        detail::WalkLine<true>(w.major0, w.step, w.minor0 + w.quotient, w.rest, 2 * w.dMinor,
                               2 * w.n, w.iFirst, w.iLast, w.minorLo, w.minorHi, plot);
    } else {
        detail::WalkLine<false>(w.major0, w.step, w.minor0 + w.quotient, w.rest, 2 * w.dMinor,
                                2 * w.n, w.iFirst, w.iLast, w.minorLo, w.minorHi, plot);
    }
}

template <typename RowRun, typename ColumnRun>
void ForEachLineRun(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const DevRect& limit,
                    RowRun&& rowRun, ColumnRun&& columnRun) {
    detail::LineWalk w;
    if (!detail::StartWalk(x0, y0, x1, y1, limit, w)) {
        return;
    }
    if (w.n >= detail::kNarrow || std::llabs(w.minor0) >= detail::kNarrow ||
        std::llabs(w.major0) >= detail::kNarrow) {
        // Far out: pixel by pixel, each a run of one.
        ForEachLinePixel(x0, y0, x1, y1, limit, [&](int32_t x, int32_t y, int64_t) {
            if (w.xMajor) {
                rowRun(y, x, x + 1);
            } else {
                columnRun(x, y, y + 1);
            }
        });
        return;
    }
    if (w.xMajor) {
        detail::WalkRuns(w, rowRun);
    } else {
        detail::WalkRuns(w, columnRun);
    }
}

}  // namespace plat::figure
