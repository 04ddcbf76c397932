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
    for (int64_t i = iFirst; i <= iLast; ++i) {
        // minor0 + round(i * dMinor / n), halves rounded up
        const __int128 num = __int128{2} * i * dMinor + n;
        const int64_t minor = minor0 + static_cast<int64_t>(detail::FloorDiv(num, __int128{2} * n));
        const int64_t major = major0 + i * step;
        const int64_t x = xMajor ? major : minor;
        const int64_t y = xMajor ? minor : major;
        if (x >= limit.left && x < limit.right && y >= limit.top && y < limit.bottom) {
            plot(static_cast<int32_t>(x), static_cast<int32_t>(y), i);
        }
    }
}

}  // namespace plat::figure
