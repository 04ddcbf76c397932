// The router's state, its coordinate frame, and the grid helpers around each decomposition.
#define ZASSERT_SOURCE "Pcb/Point2PointRouter"

#include "Pcb/router/Point2PointRouter.h"

#include "cmn/geometry/ShapeUtils.h"
#include "gen/Assert.h"

AppRect Point2PointRouter::Workspace() {
    return AppRect(AppRect::kCorners, -kWorkspaceLimit, -kWorkspaceLimit, kWorkspaceLimit,
                   kWorkspaceLimit);
}

std::unique_ptr<Locator> Point2PointRouter::MakeLocator() {
    auto locator = std::make_unique<Locator>(Workspace(), true, Locator::kCellSize,
                                             Locator::kCellSize, Locator::kFactor,
                                             Locator::kFactor);
    // The router's indexes only refer to board objects: filing one changes no design.
    locator->SetMarksDesignModified(false);
    return locator;
}

// --- coordinates ---

AppPoint Point2PointRouter::ToRouterPoint(const AppPoint& p) const {
    return rotated ? AppPoint(-p.y, p.x) : p;
}

AppPoint Point2PointRouter::FromRouterPoint(AppPoint& p) const {
    if (rotated) {
        p = AppPoint(p.y, -p.x);
    }
    return p;
}

AppRect Point2PointRouter::ToRouterRect(AppRect& r) const {
    if (rotated) {
        r.Rotate90(AppPoint(), 900);
    }
    return r;
}

AppRect Point2PointRouter::FromRouterRect(AppRect& r) const {
    if (rotated) {
        r.Rotate90(AppPoint(), 2700);
    }
    return r;
}

void Point2PointRouter::ToRouterPolygon(Shape* polygon) const {
    if (rotated && polygon != nullptr) {
        polygon->Rotate90(AppPoint(), 900);
    }
}

int32_t Point2PointRouter::ToRouterAngle(int32_t angle) const {
    return rotated ? (angle + 900) % 3600 : angle;
}

// --- grid helpers ---

int32_t Point2PointRouter::CommonGridStep(int32_t* values, int32_t n) {
    if (values == nullptr || n <= 0) {
        return 0;
    }
    for (int32_t k = 0; k + 1 < n; ++k) {
        values[k + 1] = Gcd(values[k], values[k + 1]);
    }
    return values[n - 1];
}

int32_t Point2PointRouter::Gcd(int32_t a, int32_t b) {
    // A step of 0 (or below) divides nothing: the other step is the answer.
    if (b <= 0) {
        return a;
    }
    while (a > 0) {
        if (a < b) {
            std::swap(a, b);
        }
        a %= b;
    }
    return b;
}
