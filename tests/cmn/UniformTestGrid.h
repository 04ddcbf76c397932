// A grid of one step for the octilinear tests: lines every `period` units from the origin.
#pragma once

#include <cstdint>

#include "cmn/Ortho45Utils.h"

// Snaps x and y separately to multiples of one period counted from the origin. Snapping and the
// on-grid test share that period and origin, so they agree on the lines; the grid argument is
// ignored. The period must be positive, since it divides.
class UniformTestGrid : public Ortho45Grid {
public:
    explicit UniformTestGrid(int32_t period, AppPoint origin = AppPoint(0, 0))
        : period_(period), origin_(origin) {}

    void SnapPointDirectional(AppPoint& p, int32_t xMode, int32_t yMode,
                              int32_t grid) const override {
        p.x = Snap(p.x, origin_.x, xMode);
        p.y = Snap(p.y, origin_.y, yMode);
    }
    bool IsOnGrid(const AppPoint& p) const override {
        return (static_cast<int64_t>(p.x) - origin_.x) % period_ == 0 &&
               (static_cast<int64_t>(p.y) - origin_.y) % period_ == 0;
    }
    int32_t GridPeriod(int32_t grid) const override { return period_; }
    bool IsAbsolute() const override { return origin_ == AppPoint(0, 0); }
    AppPoint GetOrigin() const override { return origin_; }

private:
    int32_t Snap(int32_t v, int32_t o, int32_t mode) const {
        int64_t rel = static_cast<int64_t>(v) - o;
        // Floors for negative values too: with period 100, rel -30 has remainder -30, lifted to
        // 70, so below is -100, above is 0 and the nearest is 0.
        int64_t below = rel - ((rel % period_) + period_) % period_;
        int64_t above = below == rel ? rel : below + period_;
        int64_t r =
            mode == 1 ? below : (mode == 2 ? above : (rel - below <= above - rel ? below : above));
        r += o;  // half-way goes down
        return r > INT32_MAX ? INT32_MAX : (r < INT32_MIN ? INT32_MIN : static_cast<int32_t>(r));
    }

    int32_t period_;
    AppPoint origin_;
};
