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

template <typename Plot>
void ForEachLinePixel(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const DevRect& limit,
                      Plot&& plot) {
    if (limit.IsEmpty()) {
        return;
    }
    const int64_t dx = x1 - x0;
    const int64_t dy = y1 - y0;
    const int64_t adx = std::llabs(dx);
    const int64_t ady = std::llabs(dy);
    const int64_t n = std::max(adx, ady);
    if (n == 0) {
        return;
    }
    const bool xMajor = adx >= ady;
    const int64_t major0 = xMajor ? x0 : y0;
    const int64_t step = xMajor ? (dx > 0 ? 1 : -1) : (dy > 0 ? 1 : -1);
    const int64_t lo = xMajor ? limit.left : limit.top;
    const int64_t hi = (xMajor ? limit.right : limit.bottom) - 1;
    // major0 + i * step within [lo, hi]
    int64_t iFirst = step > 0 ? lo - major0 : major0 - hi;
    int64_t iLast = step > 0 ? hi - major0 : major0 - lo;
    iFirst = std::max<int64_t>(iFirst, 0);
    iLast = std::min<int64_t>(iLast, n - 1);
    const int64_t minor0 = xMajor ? y0 : x0;
    const int64_t dMinor = xMajor ? dy : dx;
    if (iFirst > iLast) {
        return;
    }
    // minor0 + round(i * dMinor / n), halves rounded up: floor((2 i dMinor + n) / 2n), divided
    // once at the first pixel and then carried from pixel to pixel (|dMinor| <= n, so the
    // quotient moves by at most one a step).
    const int64_t den = 2 * n;
    int64_t quotient = 0;
    int64_t rest = 0;
    // Within 64 bits on any screen; wider only for lines far out.
    constexpr int64_t kNarrow = int64_t{1} << 30;
    if (iFirst < kNarrow && std::llabs(dMinor) < kNarrow && n < kNarrow) {
        const int64_t first = 2 * iFirst * dMinor + n;
        quotient = first / den;
        if (first % den != 0 && first < 0) {
            --quotient;
        }
        rest = first - quotient * den;
    } else {
        const __int128 first = __int128{2} * iFirst * dMinor + n;
        quotient = static_cast<int64_t>(detail::FloorDiv(first, den));
        rest = static_cast<int64_t>(first - __int128{quotient} * den);
    }
    const int64_t minorLo = xMajor ? limit.top : limit.left;
    const int64_t minorHi = xMajor ? limit.bottom : limit.right;
    if (xMajor) {
        detail::WalkLine<true>(major0, step, minor0 + quotient, rest, 2 * dMinor, den, iFirst, iLast,
                               minorLo, minorHi, plot);
    } else {
        detail::WalkLine<false>(major0, step, minor0 + quotient, rest, 2 * dMinor, den, iFirst,
                                iLast, minorLo, minorHi, plot);
    }
}

}  // namespace plat::figure
