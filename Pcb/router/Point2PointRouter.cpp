// The router's state, its coordinate frame, and the grid helpers around each decomposition.
#define ZASSERT_SOURCE "Pcb/Point2PointRouter"

#include "Pcb/router/Point2PointRouter.h"

#include <algorithm>

#include "Pcb/router/EdgeSweep.h"
#include "Pcb/router/TrapezoidGraph.h"
#include "cmn/geometry/ShapeUtils.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

// The square is centred on the origin, so a quarter turn maps it onto itself and the same bounds
// serve the router turned or not.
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

Point2PointRouter::Point2PointRouter(int32_t ignoredNet)
    : obstacles(MakeLocator()),
      sweep(std::make_unique<EdgeSweep>()),
      adjacency(std::make_unique<TrapezoidGraph>(false)),
      ignoredNet(ignoredNet) {
    for (auto& strip : stripObstacles) {
        strip = MakeLocator();
    }
}

Point2PointRouter::~Point2PointRouter() {
    // Done in the body, while the sweep and the graph still exist. The decomposition is a plain
    // pointer that no member's destructor would free.
    ClearDecomposition();
    // The locators only refer to board objects.
    obstacles->Clear(false);
    for (auto& strip : stripObstacles) {
        strip->Clear(false);
    }
}

void Point2PointRouter::Begin(const AppRect& boardWindow, bool rotate) {
    needsRebuild = true;
    ClearDecomposition();
    // Must be set before the window is converted, since ToRouterRect reads it.
    rotated = rotate;
    window = boardWindow;
    ToRouterRect(window);
    dirtyRects.clear();
    newWindow = AppRect();
    leftStrip = rightStrip = topStrip = bottomStrip = AppRect();
    for (auto& strip : stripObstacles) {
        strip->Clear(false);
    }
    grown = false;
}

// Drops the cells and what was derived from them; the obstacles and the window stay. The search
// tree goes first, and the channels are emptied because they hold pointers to the deleted cells.
void Point2PointRouter::ClearDecomposition() {
    sweep->Reset();
    searchTree.reset();
    DeleteDecomposition();
    stepPoints.clear();
    forwardChannel.clear();
    backwardChannel.clear();
    forwardPath.clear();
    backwardPath.clear();
    pathPoints.clear();
}

void Point2PointRouter::DeleteDecomposition() {
    if (decomposition == nullptr) {
        return;
    }
    // The cells are listed first, so the index is not changed while it is walked. All of them
    // leave the graph and the index before the first is deleted, so neither is left pointing at a
    // freed cell.
    std::vector<DrawObj*> cells;
    decomposition->GetTree().ForEachObject([&](DrawObj* object) { cells.push_back(object); });
    for (DrawObj* object : cells) {
        adjacency->Remove(static_cast<Trapezoid*>(object));
    }
    decomposition->Clear(false);
    for (DrawObj* object : cells) {
        delete object;
    }
    delete decomposition;
    decomposition = nullptr;
}

// --- coordinates ---

AppPoint Point2PointRouter::ToRouterPoint(const AppPoint& p) const {
    // A quarter turn about the origin: (3,1) becomes (-1,3), and FromRouterPoint takes that back
    // to (3,1).
    return rotated ? AppPoint(-p.y, p.x) : p;
}

// Changes its argument as well as returning it, as the two rectangle conversions do; pass a copy
// where the original is still needed.
AppPoint Point2PointRouter::FromRouterPoint(AppPoint& p) const {
    if (rotated) {
        p = AppPoint(p.y, -p.x);
    }
    return p;
}

AppRect Point2PointRouter::ToRouterRect(AppRect& r) const {
    if (rotated) {
        // Angles are in tenths of a degree: 900 is a quarter turn, and the 2700 of FromRouterRect
        // completes the full circle.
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
    // Wraps past the full circle when turned: 3000 becomes 3900 and then 300. Unturned, the angle
    // is passed on as it is.
    return rotated ? (angle + 900) % 3600 : angle;
}

// --- grid helpers ---

bool Point2PointRouter::UseCommonGrid(int32_t* addedIndex, int32_t* previousIndex) {
    *addedIndex = -1;
    *previousIndex = -1;
    if (grid == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    *previousIndex = grid->GetActiveGridIndex();
    int32_t steps[GridMngr::kMaxActiveSteps] = {};
    const int32_t n = grid->GetActiveGridSteps(steps);
    // A single step has nothing to be combined with. The active grid stays, and false tells
    // RestoreGrid that there is none to delete.
    if (n <= 1) {
        return false;
    }
    const int32_t common = CommonGridStep(steps, n);
    int32_t index = -1;
    bool existed = true;
    if (!grid->FindOrAddGrid(GridMngr::Grid{common}, &index, &existed)) {
        return false;
    }
    grid->SetActiveGrid(index);
    *addedIndex = index;
    // True only when the grid was newly made. One that was there before must survive RestoreGrid.
    return !existed;
}

// Takes the result and both indexes of the matching UseCommonGrid call. A previous index of -1
// means that none was recorded, and the active grid is then left alone.
void Point2PointRouter::RestoreGrid(bool added, int32_t addedIndex, int32_t previousIndex) {
    if (grid == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (added) {
        grid->DeleteGrid(addedIndex);
    }
    if (previousIndex >= 0) {
        grid->SetActiveGrid(previousIndex);
    }
}

int32_t Point2PointRouter::SnapAllowance() const {
    if (grid == nullptr) {
        return 0;
    }
    // Doubled in 64 bits and then clamped, so a huge period cannot overflow; a period of 100 gives
    // 200.
    return static_cast<int32_t>(
        std::clamp<int64_t>(2 * int64_t{grid->GridPeriod(GridMngr::kActiveGrid)}, 0,
                            kWorkspaceLimit));
}

int32_t Point2PointRouter::CommonGridStep(int32_t* values, int32_t n) {
    if (values == nullptr || n <= 0) {
        return 0;
    }
    // Each entry becomes the divisor of all up to it: 12, 18, 8 turns into 12, 6, 2, and the
    // answer is 2. The caller's steps are overwritten.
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
    // The larger value is kept in a and reduced by b until nothing remains: 12 and 18 swap to 18
    // and 12, leaving 6; then 12 and 6 leave 0, so the answer is 6. If a starts at 0 or below, b
    // is returned at once.
    while (a > 0) {
        if (a < b) {
            std::swap(a, b);
        }
        a %= b;
    }
    return b;
}
