// The corner rule of handle drags.
#include "cmn/docobjects/DocHandleDrag.h"

#include <cmath>
#include <cstdlib>

#include "gen/GenMath.h"

AppRect DragCorner(const AppRect& box, int32_t handle, const AppPoint& dragStart,
                   const AppPoint& point, int32_t startWidth, int32_t startHeight, double aspect) {
    int64_t dx = int64_t{dragStart.x} - point.x;
    int64_t dy = int64_t{dragStart.y} - point.y;
    const bool alongX = std::llabs(dx) > std::llabs(dy);
    const bool notAlongY = std::llabs(dx) >= std::llabs(dy);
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
            r.right = notAlongY ? xMinus : xPlus;
            r.top = notAlongY ? yPlus : yMinus;
            break;
        case 4:
            r.left = notAlongY ? xMinus : xPlus;
            r.bottom = notAlongY ? yPlus : yMinus;
            break;
        default:
            break;
    }
    return r;
}
