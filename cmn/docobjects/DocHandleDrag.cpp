// The corner rules of box handles.
#include "cmn/docobjects/DocHandleDrag.h"

#include <cmath>
#include <cstdlib>

#include "gen/GenMath.h"

AppPoint HandleCorner(const AppRect& box, int32_t handle) {
    switch (handle) {
        case 1:
            return AppPoint(box.left, box.top);
        case 2:
            return AppPoint(box.right, box.top);
        case 3:
            return AppPoint(box.right, box.bottom);
        default:
            return AppPoint(box.left, box.bottom);
    }
}

AppRect DragCorner(const AppRect& box, int32_t handle, const AppPoint& dragStart,
                   const AppPoint& point, int32_t startWidth, int32_t startHeight, double aspect) {
    int64_t dx = int64_t{dragStart.x} - point.x;
    int64_t dy = int64_t{dragStart.y} - point.y;
    const bool alongX = std::llabs(dx) > std::llabs(dy);
    // Handles 2 and 4 pick their corner by the same strict test as the axis: with a test of
    // its own a drag of equal x and y movement took the other branch's corner and folded the
    // box onto its opposite side.
    if (aspect != 0.0 && std::isfinite(aspect)) {
        if (alongX) {
            dy = TruncToCoord((double(startWidth) - dx) / aspect - startHeight);
        } else {
            dx = TruncToCoord((double(startHeight) - dy) * aspect - startWidth);
        }
    }
    AppRect r = box;
    const int32_t xMinus = Clamp32(int64_t{dragStart.x} - dx);
    const int32_t yMinus = Clamp32(int64_t{dragStart.y} - dy);
    const int32_t xPlus = Clamp32(int64_t{dragStart.x} + dx);
    const int32_t yPlus = Clamp32(int64_t{dragStart.y} + dy);
    switch (handle) {
        case 1:
            r.left = xMinus;
            r.top = yMinus;
            break;
        case 3:
            r.right = xMinus;
            r.bottom = yMinus;
            break;
        case 2:
            r.right = alongX ? xMinus : xPlus;
            r.top = alongX ? yPlus : yMinus;
            break;
        case 4:
            r.left = alongX ? xMinus : xPlus;
            r.bottom = alongX ? yPlus : yMinus;
            break;
        default:
            break;
    }
    return r;
}
