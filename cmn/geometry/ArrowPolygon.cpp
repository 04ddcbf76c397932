// The arrowhead triangle of dimensions.
#define ZASSERT_SOURCE "cmn/MorvelLib"
#include "cmn/geometry/ArrowPolygon.h"

#include <new>

#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// The coordinate moved by d, saturated to the int32 range.
int32_t Shift(int32_t v, int64_t d) {
    return TruncToCoord(static_cast<double>(int64_t{v} + d));
}

}  // namespace

MorvelPoly* MakeArrowPolygon(const AppPoint& tip, const AppPoint& toward, int32_t length,
                             int32_t width) {
    if (length < 1 || width < 1 || tip == toward) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // Integer halving: width 5 gives half 2 and a base 4 wide.
    const int64_t half = width / 2;
    AppPoint a;
    AppPoint b;
    if (toward.y == tip.y) {
        // Only the side on which the direction point lies counts, not its distance: tip (0, 0),
        // toward (-50, 0), length 10 and width 4 give (-10, 2) and (-10, -2).
        const int64_t l = toward.x > tip.x ? length : -int64_t{length};
        a = AppPoint(Shift(tip.x, l), Shift(tip.y, half));
        b = AppPoint(Shift(tip.x, l), Shift(tip.y, -half));
    } else if (toward.x == tip.x) {
        const int64_t l = toward.y > tip.y ? length : -int64_t{length};
        a = AppPoint(Shift(tip.x, -half), Shift(tip.y, l));
        b = AppPoint(Shift(tip.x, half), Shift(tip.y, l));
    } else {
        a = AppPoint(Shift(tip.x, length), Shift(tip.y, half));
        b = AppPoint(Shift(tip.x, length), Shift(tip.y, -half));
        // The tip is the pivot, so it stays exact and only the two base ends pass through the
        // rotation.
        const int32_t angle = VectorAngle(tip, toward);
        a.Rotate(angle, tip);
        b.Rotate(angle, tip);
    }
    auto* arrow = new (std::nothrow) MorvelPoly();
    if (arrow == nullptr) {
        return nullptr;
    }
    AppPoly triangle;
    // Appending the tip first makes it vertex 0. On failure the new object is deleted here, since
    // the caller gets null and has nothing to free.
    if (!triangle.Append(tip) || !triangle.Append(a) || !triangle.Append(b) ||
        !arrow->SetPolygon(triangle, false)) {
        delete arrow;
        return nullptr;
    }
    return arrow;
}
