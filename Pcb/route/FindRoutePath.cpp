// The route path front end: the cache key of the decomposition, the search window sized from
// the layer's density, the obstacles fed to the router and the lines made of its answer.
#define ZASSERT_SOURCE "Pcb/FindRoutePath"
#include "Pcb/route/FindRoutePath.h"

#include <cmath>
#include <strings.h>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/layers/PcbLiter.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/push/PushUtils.h"
#include "Pcb/router/Point2PointRouter.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/AColor.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"
#include "platform/graphics/Dc.h"

namespace {

// Kinds that count towards a layer's density.
constexpr int32_t kDensityKinds[] = {3, 4, 5, 7, 73, 13, 14, 15, 20, 21, 0};
// Obstacles of the multi-layer index and of the route's own layer.
constexpr int32_t kMultiLayerKinds[] = {3, 4, 20, 21, 13, 15, 14, 0};
// Differs from the multi-layer list in having kinds 5, 7 and 73 in place of 3 and 4; the zero ends
// each list.
constexpr int32_t kLayerKinds[] = {5, 7, 73, 13, 14, 15, 20, 21, 0};
// The board outline's segments.
constexpr int32_t kOutlineKinds[] = {5, 7, 0};

PcbLayerMgr* LayerManager() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? design->GetPcbLayerMgr() : nullptr;
}

GridMngr* Grid() {
    return CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
}

int32_t CurrentWidth() {
    return TheEnvironment != nullptr ? TheEnvironment->GetCurrentLineWidth() : 0;
}

int32_t CurrentLayer() {
    PcbLayerMgr* layers = LayerManager();
    return layers != nullptr ? layers->GetCurrentLayerNumber() : 0;
}

Locator* LayerIndex(int32_t number) {
    PcbLayerMgr* layers = LayerManager();
    Layer* layer = layers != nullptr ? layers->GetLayer(number) : nullptr;
    return layer != nullptr ? layer->GetLocator() : nullptr;
}

std::string GridText(bool absolute) {
    std::string text;
    if (const GridMngr* grid = Grid()) {
        absolute ? grid->GetAbsoluteGridText(text) : grid->GetRelativeGridText(text);
    }
    return text;
}

bool SameText(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The corner moved onto the active grid in the directions given, unless that takes it out of
// the workspace.
void SnapCorner(AppPoint& corner, int32_t mode) {
    const GridMngr* grid = Grid();
    const PcbLayerMgr* layers = LayerManager();
    if (grid == nullptr) {
        return;
    }
    AppPoint snapped = corner;
    grid->SnapPointDirectional(snapped, mode, mode, GridMngr::kActiveGrid);
    if (layers == nullptr || layers->GetWorkspace().ContainsPoint(snapped)) {
        corner = snapped;
    }
}

// The corners snapped outward onto the active grid inside the workspace.
AppRect SnapBox(const AppRect& box) {
    AppPoint low(box.left, box.bottom);
    AppPoint high(box.right, box.top);
    // The low corner moves down and the high one up, so snapping does not shrink the box: on a
    // grid of 25 from zero, 110 to 190 becomes 100 to 200.
    SnapCorner(low, GridMngr::kAtOrBelow);
    SnapCorner(high, GridMngr::kAtOrAbove);
    AppRect snapped(AppRect::kCorners, low.x, low.y, high.x, high.y);
    snapped.Normalize();
    return snapped;
}

// The sums are made in 64 bits and clamped, so a side near the end of the range stops there
// instead of wrapping: 2147483000 grown by 1000 gives 2147483647.
AppRect Grown(const AppRect& r, int64_t dx, int64_t dy) {
    auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return AppRect(AppRect::kCorners, clamp(r.left - dx), clamp(r.bottom - dy),
                   clamp(r.right + dx), clamp(r.top + dy));
}

// Strict on both axes, so a strip of zero width or height, as GrowBox leaves on a side that did
// not grow, has no area.
bool HasArea(const AppRect& r) {
    return r.right > r.left && r.top > r.bottom;
}

}  // namespace

FindRoutePath::FindRoutePath() : router(std::make_unique<Point2PointRouter>(0)) {
    ComputeDensity();
}

namespace {

// The objects that count towards the density of a layer. Every route asks twice, so the last
// count is kept while no index of the process has filed or taken out an object since.
struct DensityCount {
    // CountDensityObjects calls through its index, so a null here matches no call and the first
    // one has to count.
    const Locator* index = nullptr;
    const Locator* multi = nullptr;
    int32_t layer = 0;
    int32_t indexObjects = -1;
    int32_t multiObjects = -1;
    uint64_t changes = 0;
    int64_t count = 0;
};

DensityCount& LastDensityCount() {
    static DensityCount last;
    return last;
}

// Compares indexes, layer, object counts and the process's change counter with the last call; when
// all match, the kept count is returned, otherwise the layer is walked again.
int64_t CountDensityObjects(Locator* index, const Locator* multi, int32_t layer) {
    DensityCount& last = LastDensityCount();
    const DensityCount now{index, multi, layer, index->GetObjectCount(),
                           multi != nullptr ? multi->GetObjectCount() : -1,
                           Locator::ChangeCount(), 0};
    if (now.index == last.index && now.multi == last.multi && now.layer == last.layer &&
        now.indexObjects == last.indexObjects && now.multiObjects == last.multiObjects &&
        now.changes == last.changes) {
        return last.count;
    }
    // This copies the new key together with a count of zero, from which the walk below counts up.
    last = now;
    PcbLiter walk(index, layer, false);
    for (DrawObj* object = walk.StartAll(kDensityKinds); object != nullptr; object = walk.Next()) {
        ++last.count;
    }
    return last.count;
}

// The router's own indexes (its obstacles, cells and strips) count among the process's
// changes but hold none of the layer's objects: when the count was good before the router's
// work began, it stays good through it.
void KeepDensityCountThrough(uint64_t changesBefore) {
    DensityCount& last = LastDensityCount();
    // With the count stamped 500 and the router taking the counter from 500 to 530, the stamp
    // moves to 530 and the next count is a hit. A stamp of 480 was already out of date and stays
    // so, which forces a recount. Callers must make sure that no layer object changes in between.
    if (last.changes == changesBefore) {
        last.changes = Locator::ChangeCount();
    }
}

}  // namespace

FindRoutePath::~FindRoutePath() {
    // Taking down the router's own indexes leaves the layers' objects as they were, so the
    // density count stays good for the next route's front end.
    const uint64_t changesBefore = Locator::ChangeCount();
    // Reset by hand, because as a member the router would be destroyed after this body, too late
    // for the new stamp.
    router.reset();
    KeepDensityCountThrough(changesBefore);
}

// Density is objects per square mil: 200 objects over 1000 by 2000 mils give 0.0001. kEmptyDensity
// stands when the current layer has no index, no objects were counted or the extent is flat on
// either axis.
void FindRoutePath::ComputeDensity() {
    density = kEmptyDensity;
    const int32_t current = CurrentLayer();
    Locator* index = LayerIndex(current);
    Locator* multi = LayerIndex(PcbLayerMgr::kMultiLayer);
    if (index == nullptr) {
        return;
    }
    const int64_t count = CountDensityObjects(index, multi, current);
    AppRect extent = index->GetExtent();
    if (multi != nullptr) {
        const AppRect& multiExtent = multi->GetExtent();
        if (extent.right == extent.left || extent.top == extent.bottom) {
            extent = multiExtent;
        } else if (HasArea(multiExtent)) {
            extent = AppRect(AppRect::kCorners, std::min(extent.left, multiExtent.left),
                             std::min(extent.bottom, multiExtent.bottom),
                             std::max(extent.right, multiExtent.right),
                             std::max(extent.top, multiExtent.top));
        }
    }
    const double widthMils = UnitsToMils(extent.right - extent.left);
    const double heightMils = UnitsToMils(extent.top - extent.bottom);
    if (count != 0 && widthMils != 0 && heightMils != 0) {
        density = static_cast<double>(count) / (widthMils * heightMils);
    }
}

// Sizes a window from the area that holds kTargetObjects at the layer's density, shaped like the
// points' box. For a target of 1,000,000 square mils and points 300 by 200 mils apart, the margin
// is 969, the ratio 1268 to 1168 and the added sides 1042 and 960, giving about 1342 by 1160 mils
// before clamping and snapping, as long as kMinSideMils is smaller.
AppRect FindRoutePath::SearchBox(const AppPoint& p, const AppPoint& q) const {
    AppRect r(AppRect::kCorners, p.x, p.y, q.x, q.y);
    if (density == 0) {
        ZASSERT_FAILED();
        return r;
    }
    const double w = UnitsToMils(r.right - r.left);
    const double h = UnitsToMils(r.top - r.bottom);
    const double area = w * h;
    const double target = kTargetObjects / density;
    ZASSERT(target > 0);
    double sx = kMinSideMils;
    double sy = kMinSideMils;
    if (target > area) {
        sx = sy = std::sqrt(target - area);
    }
    // Points in one row or column, a single point or a square box keep equal margins; a single
    // point thus gets a square window around it.
    if (w != 0 && h != 0 && w != h) {
        // A box of the target area with the aspect of the two points' box grown by the margin.
        const int64_t left = static_cast<int64_t>(UnitsToMils(r.left));
        const int64_t bottom = static_cast<int64_t>(UnitsToMils(r.bottom));
        const int64_t right = static_cast<int64_t>(UnitsToMils(r.right));
        const int64_t top = static_cast<int64_t>(UnitsToMils(r.top));
        const int64_t gx = static_cast<int64_t>(sx) / 2;
        const int64_t gy = static_cast<int64_t>(sy) / 2;
        const int64_t grownWidth = std::llabs((right + gx) - (left - gx));
        const int64_t grownHeight = std::llabs((top + gy) - (bottom - gy));
        const double ratio = grownHeight != 0 ? static_cast<double>(grownWidth) /
                                                    static_cast<double>(grownHeight)
                                              : 0.0;
        if (ratio > 0) {
            sx = std::sqrt(ratio * target);
            sy = sx / ratio;
        } else {
            ZASSERT_FAILED();
        }
    }
    sx = std::max(sx, kMinSideMils);
    sy = std::max(sy, kMinSideMils);
    const int64_t halfX = MilsToUnits(sx) / 2;
    const int64_t halfY = MilsToUnits(sy) / 2;
    // Half of each side on either side of the points' box.
    AppRect box = Grown(r, halfX, halfY);
    box.Normalize();
    // Clamped to coordinates from 0 to kMaxCoordinate. A box wholly outside that range has its
    // sides crossed by this, which the swaps below put back in order.
    box.right = std::min(box.right, kMaxCoordinate);
    box.top = std::min(box.top, kMaxCoordinate);
    box.left = std::max(box.left, 0);
    box.bottom = std::max(box.bottom, 0);
    if (box.top < box.bottom) {
        std::swap(box.top, box.bottom);
    }
    if (box.right < box.left) {
        std::swap(box.right, box.left);
    }
    AppRect snapped = SnapBox(box);
    snapped.Normalize();
    return snapped;
}

// True when a setting the router's present window was built for has changed. The fields compared
// here are those Remember stores, so a setting added to one must be added to the other.
bool FindRoutePath::IsStale(int32_t mode) const {
    const PcbConfigMgr* config = GetPcbConfigMgr();
    const GridMngr* grid = Grid();
    const uint8_t flag = grid != nullptr && grid->IsAbsoluteMode() ? 1 : 0;
    if (width != CurrentWidth() || gridModeFlag != flag) {
        return true;
    }
    if (flag != 0) {
        if (!SameText(currentGridText, GridText(true))) {
            return true;
        }
    } else {
        // In relative mode the origin counts as well as the text, since moving it shifts the grid
        // while the text can read the same.
        const AppPoint origin = grid != nullptr ? grid->GetRelativeOrigin() : AppPoint();
        if (!SameText(alternateGridText, GridText(false)) || !(gridOrigin == origin)) {
            return true;
        }
    }
    return routeMode != mode || (config != nullptr && obstacleMode != config->obstacleMode) ||
           layer != CurrentLayer() ||
           (config != nullptr && layerDirectionFlag != config->layerDirectionFlag);
}

void FindRoutePath::Remember(int32_t mode) {
    const PcbConfigMgr* config = GetPcbConfigMgr();
    const GridMngr* grid = Grid();
    width = CurrentWidth();
    currentGridText = GridText(true);
    alternateGridText = GridText(false);
    gridModeFlag = grid != nullptr && grid->IsAbsoluteMode() ? 1 : 0;
    gridOrigin = grid != nullptr ? grid->GetRelativeOrigin() : AppPoint();
    routeMode = mode;
    obstacleMode = config != nullptr ? config->obstacleMode : 1;
    layer = CurrentLayer();
    layerDirectionFlag = config != nullptr ? config->layerDirectionFlag : 0;
    // Recounts for the windows that SearchBox sizes later; the current one was sized from the
    // density before.
    ComputeDensity();
}

// Takes the anchor's own run when layer directions are off, else the layer's bias, else the
// layer's place among the signal layers. Anchors of kinds other than kLine and kFromTo give false,
// meaning not horizontal.
bool FindRoutePath::PreferHorizontal(const DrawObj* anchor, int32_t onLayer) const {
    if (anchor == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (anchor->GetKind() != ObjKind::kLine && anchor->GetKind() != ObjKind::kFromTo) {
        return false;
    }
    const PcbConfigMgr* config = GetPcbConfigMgr();
    if (config == nullptr || config->layerDirectionFlag == 0) {
        AppPoint s;
        AppPoint e;
        if (const Line* line = anchor->AsLine()) {
            s = line->StartPoint();
            e = line->EndPoint();
        } else {
            const AppRect& box = anchor->GetBounds();
            s = AppPoint(box.left, box.bottom);
            e = AppPoint(box.right, box.top);
        }
        // The differences are taken in 64 bits so that points far apart cannot overflow. From (0,
        // 0) to (300, 100) is horizontal; an exact diagonal is not.
        return std::llabs(int64_t{e.y} - s.y) < std::llabs(int64_t{e.x} - s.x);
    }
    ZASSERT(onLayer != 0);
    PcbLayerMgr* layers = LayerManager();
    auto* target = layers != nullptr ? dynamic_cast<PcbLayer*>(layers->GetLayer(onLayer)) : nullptr;
    if (target == nullptr) {
        return false;
    }
    const int32_t direction = target->GetBias();
    if (direction == 1) {
        return true;
    }
    if (direction == 2) {
        return false;
    }
    if (direction != 0) {
        ZASSERT_FAILED();
    }
    Locator* board = LayerIndex(PcbLayerMgr::kBoard);
    if (board == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const AppRect extent =
        board->GetObjectCount() > 0 ? board->GetExtent() : layers->GetObjectsExtent(true);
    bool horizontal = (extent.top - extent.bottom) < (extent.right - extent.left);
    // Signal layers alternate in stack order, starting with the board's longer side.
    for (int32_t position = 1;; ++position) {
        const int32_t number = layers->NumberAtPosition(position);
        if (number < 0) {
            break;
        }
        auto* each = dynamic_cast<PcbLayer*>(layers->GetLayer(number));
        if (each == nullptr || each->GetType() != 0) {
            continue;
        }
        if (number == onLayer) {
            return horizontal;
        }
        // With an extent 4000 wide and 3000 high the first three signal layers come out
        // horizontal, vertical and horizontal. Layers of another type are passed over above
        // without a flip.
        horizontal = !horizontal;
    }
    // Reached when onLayer is not a signal layer in the stack.
    ZASSERT_FAILED();
    return false;
}

// The greatest clearance plus half the width rounded up: clearance 8 and width 7 give 12. The
// member probeLine must be set even when the line passed in supplies the width, or the assertion
// trips and the margin is 0.
int32_t FindRoutePath::ClearanceMargin(const DrawObj* line) const {
    PcbDesign* design = CurrentPcbDesign();
    auto* rules = design != nullptr ? dynamic_cast<PcbRulesMgr*>(design->rulesMgr) : nullptr;
    if (line == nullptr || probeLine == nullptr || rules == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    const Line* asLine = line->GetKind() == ObjKind::kLine ? line->AsLine() : nullptr;
    const int32_t w = asLine != nullptr ? asLine->GetWidth() : probeLine->GetWidth();
    return rules->GetMaxClearance() + (w + 1) / 2;
}

bool FindRoutePath::IsSameNetPolygon(const DrawObj* a, const DrawObj* b) {
    // A board polygon belongs to the net it carries.
    auto belongs = [](const DrawObj* polygon, const DrawObj* other) {
        // Net index 0 matches nothing here, so a polygon without a net stays an obstacle.
        return polygon->GetKind() == ObjKind::kPcbPoly && polygon->GetNetIndex() != 0 &&
               polygon->GetNetIndex() == other->GetNetIndex();
    };
    if (a == nullptr || b == nullptr) {
        return false;
    }
    return belongs(b, a) || belongs(a, b);
}

// Gathers candidates from up to three indexes: multi-layer, the route's layer and the board
// outline. The pointers are borrowed, and nothing is filtered by net or clearance yet;
// AddObstacles does that.
void FindRoutePath::CollectObstacles(const AppRect& rect, int32_t onLayer,
                                     std::vector<DrawObj*>& out) const {
    if (Locator* multi = LayerIndex(PcbLayerMgr::kMultiLayer)) {
        LocIter walk(multi);
        for (DrawObj* object = walk.StartTouching(rect, kMultiLayerKinds); object != nullptr;
             object = walk.Next()) {
            const int32_t objectLayer = object->GetLayer();
            if (objectLayer == onLayer || objectLayer == 0 || objectLayer == PcbLayerMgr::kBoard) {
                out.push_back(object);
            }
        }
    }
    Locator* own = LayerIndex(onLayer);
    if (own == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    LocIter walk(own);
    for (DrawObj* object = walk.StartTouching(rect, kLayerKinds); object != nullptr;
         object = walk.Next()) {
        out.push_back(object);
    }
    // The board outline's lines and arcs bound every signal layer: a path that walks around
    // the other obstacles must not leave the board either.
    if (onLayer != PcbLayerMgr::kBoard) {
        // Skipped for a route on the board layer, where the walk above has already brought in
        // kinds 5 and 7.
        if (Locator* board = LayerIndex(PcbLayerMgr::kBoard)) {
            LocIter outline(board);
            for (DrawObj* object = outline.StartTouching(rect, kOutlineKinds); object != nullptr;
                 object = outline.Next()) {
                if (object->GetLayer() == PcbLayerMgr::kBoard) {
                    out.push_back(object);
                }
            }
        }
    }
}

// Feeds the router the objects that may come within the margin of rect. They are gathered over the
// wider reach, then those in 45-degree directions are tested against the narrower box. Target and
// line default to the member router and probeLine.
bool FindRoutePath::AddObstacles(const AppRect& rect, Point2PointRouter* target,
                                 const Line* line) {
    Point2PointRouter& into = target != nullptr ? *target : *router;
    const Line* probe = line != nullptr ? line : probeLine;
    if (probe == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t margin = ClearanceMargin(probe);
    AppRect grown = Grown(rect, margin, margin);
    grown.Normalize();
    // The outline of an object off the 45-degree directions reaches past its box grown by the
    // margin, and may reach the rectangle from further out.
    const int64_t reach = Point2PointRouter::OutlineReach(margin, false);
    AppRect reached = Grown(rect, reach, reach);
    reached.Normalize();
    BeginWaitCursor();
    std::vector<DrawObj*> candidates;
    CollectObstacles(reached, probe->GetLayer(), candidates);
    const PcbConfigMgr* config = GetPcbConfigMgr();
    const int32_t mode = config != nullptr ? config->obstacleMode : 1;
    bool ok = true;
    for (DrawObj* object : candidates) {
        // In the push modes what the push can move is left to it; what it cannot move (a
        // keepout, fixed copper, the board outline) is walked around like in mode 1, or the
        // walk that the push step asks for could not leave it.
        const bool pushedInstead = mode != 1 && object->IsOrtho45() && object->CanBePushed() &&
                                   object->GetLayer() != PcbLayerMgr::kBoard;
        // With a margin of 12, a 45-degree object starting 14 units off the rectangle is dropped,
        // while a gathered one at another angle is kept because its outline may still reach in.
        const bool farOff = object->IsOrtho45() && !RectsTouch(object->GetBounds(), grown);
        // Copper of the route's own net is no obstacle. Net 0 is left out of that test, or objects
        // without a net would count as one net.
        if (pushedInstead || farOff ||
            (probe->GetNetIndex() != 0 && object->GetNetIndex() == probe->GetNetIndex()) ||
            IsSameNetPolygon(object, probe)) {
            continue;
        }
        if (!into.AddObstacle(object, margin)) {
            ok = false;
            // Leaves the loop rather than the method, so that the wait cursor is ended.
            break;
        }
    }
    EndWaitCursor();
    return ok;
}

// Widens the window to hold box and returns the added area as strips that do not overlap. A window
// of 0 to 100 on both axes and a box of 50 to 150 by -20 to 80 give right as 100 to 150 by 0 to
// 100 and bottom as 0 to 150 by -20 to 0; left and top stay without area.
void FindRoutePath::GrowBox(const AppRect& box, Point2PointRouter& target, AppRect& left,
                            AppRect& right, AppRect& top, AppRect& bottom) {
    AppRect windowCopy = target.window;
    const AppRect c = target.FromRouterRect(windowCopy);
    left = AppRect(AppRect::kCorners, c.left, c.bottom, c.left, c.top);
    right = AppRect(AppRect::kCorners, c.right, c.bottom, c.right, c.top);
    top = AppRect(AppRect::kCorners, c.left, c.top, c.right, c.top);
    bottom = AppRect(AppRect::kCorners, c.left, c.bottom, c.right, c.bottom);
    AppRect added = SnapBox(box);
    added.Normalize();
    const AppRect u(AppRect::kCorners, std::min(c.left, added.left),
                    std::min(c.bottom, added.bottom), std::max(c.right, added.right),
                    std::max(c.top, added.top));
    if (u.left < c.left) {
        left = AppRect(AppRect::kCorners, u.left, c.bottom, c.left, c.top);
    }
    if (u.right > c.right) {
        right = AppRect(AppRect::kCorners, c.right, c.bottom, u.right, c.top);
    }
    if (u.top > c.top) {
        // Top and bottom span the full new width, corners included, so left and right must be
        // settled first.
        top = AppRect(AppRect::kCorners, left.left, c.top, right.right, u.top);
    }
    if (u.bottom < c.bottom) {
        bottom = AppRect(AppRect::kCorners, left.left, u.bottom, right.right, c.bottom);
    }
    target.ExtendBounds(u);
}

// Obstacles are sought just in the new strips; the area the window already covered is not searched
// again.
bool FindRoutePath::ExtendBox(const AppRect& box, Point2PointRouter* target, const Line* line) {
    Point2PointRouter& into = target != nullptr ? *target : *router;
    AppRect strips[4];
    GrowBox(box, into, strips[0], strips[1], strips[2], strips[3]);
    for (const AppRect& strip : strips) {
        if (HasArea(strip) && !AddObstacles(strip, &into, line)) {
            return false;
        }
    }
    return true;
}

bool FindRoutePath::InsideRouterWindow(const AppPoint& point) const {
    AppRect windowCopy = router->window;
    const AppRect w = router->FromRouterRect(windowCopy);
    // A point on the edge counts as outside, so the window is extended for it.
    return point.x > w.left && point.x < w.right && point.y > w.bottom && point.y < w.top;
}

void FindRoutePath::RefreshRouter() {
    const PcbConfigMgr* config = GetPcbConfigMgr();
    const bool show = config != nullptr && config->showRouterDisplay != 0;
    router->Update(show, probeLine, probeLine->GetWidth(), probeLine->GetLayer(), Grid());
}

// Prepares the router's window for a route and hands back no lines; RouteAlong does that. Stale
// settings start a new window, a target outside the present one extends it, and otherwise the
// router is left as it is.
void FindRoutePath::RouteToPoint(int32_t mode, const AppPoint& from, const AppPoint& to,
                                 int32_t lineWidth, int32_t onLayer, int16_t net,
                                 const DrawObj* anchor) {
    // Points past the router's workspace come only from damaged files; they are not routed.
    if (!Point2PointRouter::InsideWorkspace(from) || !Point2PointRouter::InsideWorkspace(to)) {
        return;
    }
    std::unique_ptr<Line> probe(Line::LineFromPoints(from, to, lineWidth, Line::kPenContinuous));
    if (probe == nullptr) {
        return;
    }
    probe->SetLayer(static_cast<int16_t>(onLayer));
    probe->SetNetIndex(net);
    // Borrowed from the local probe for AddObstacles, ClearanceMargin and RefreshRouter; it is
    // cleared at the end, before the probe is destroyed.
    probeLine = probe.get();
    if (IsStale(mode)) {
        // From here to the recount nothing but the router's own indexes changes.
        const uint64_t changesBefore = Locator::ChangeCount();
        if (router->obstacles != nullptr) {
            router->obstacles->Clear(false);
        }
        router->maxClearance = 0;
        const AppRect box = SearchBox(from, to);
        router->Begin(box, PreferHorizontal(anchor, onLayer));
        BeginWaitCursor();
        AddObstacles(box);
        RefreshRouter();
        // Must come before Remember, whose recount can then find the stamp current and reuse the
        // kept count.
        KeepDensityCountThrough(changesBefore);
        Remember(mode);
        EndWaitCursor();
    } else if (!InsideRouterWindow(to)) {
        // Both corners are the target, so the box is a window around it alone; GrowBox joins it
        // with the present one.
        const AppRect box = SearchBox(to, to);
        if (HasArea(box) && ExtendBox(box)) {
            RefreshRouter();
        }
    }
    probeLine = nullptr;
}

// Routes from the start of the first segment to the end of the last; the segments between are not
// read. It does not test for stale settings and relies on the window RouteToPoint set up. The
// lines added to out belong to the caller.
bool FindRoutePath::RouteAlong(const Line& templateLine, const std::vector<Line*>& segments,
                               ViolationDetector* detector, std::vector<Line*>& out) {
    (void)detector;
    if (segments.empty() || segments.front() == nullptr || segments.back() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const AppPoint start = segments.front()->StartPoint();
    const AppPoint end = segments.back()->EndPoint();
    if (!Point2PointRouter::InsideWorkspace(start) || !Point2PointRouter::InsideWorkspace(end)) {
        return false;
    }
    probeLine = const_cast<Line*>(&templateLine);
    const PcbConfigMgr* config = GetPcbConfigMgr();
    const int32_t merge = config != nullptr ? config->routeChoice7563 : 0;
    if (merge != 0 && merge != 1) {
        ZASSERT_FAILED();
    }
    router->mergePreference = merge;
    PcbDesign* design = CurrentPcbDesign();
    if (auto* rules = design != nullptr ? dynamic_cast<PcbRulesMgr*>(design->rulesMgr) : nullptr) {
        // Done before ExtendBox, since ClearanceMargin reads this value for each strip.
        rules->RefreshMaxClearance();
    }
    bool grew = false;
    if (!InsideRouterWindow(end)) {
        const AppRect box = SearchBox(end, end);
        grew = HasArea(box) && ExtendBox(box);
    }
    const bool wait = router->needsRebuild || grew;
    if (wait) {
        BeginWaitCursor();
    }
    // A list of its own, because EmitSegments may lengthen the last line in the list it is given
    // and must not touch lines already in out.
    std::vector<Line*> lines;
    lines.reserve(4);
    const bool found = TracePath(start, end, lines);
    if (wait) {
        EndWaitCursor();
    }
    if (found) {
        for (Line* line : lines) {
            ZASSERT(line != nullptr);
            if (line != nullptr) {
                out.push_back(line);
            }
        }
    }
    probeLine = nullptr;
    return found;
}

// All or nothing: on failure the lines appended by this call are deleted and the list returns to
// its former length.
bool FindRoutePath::TracePath(const AppPoint& start, const AppPoint& end,
                              std::vector<Line*>& output) {
    const size_t before = output.size();
    if (EmitSegments(start, end, output)) {
        return true;
    }
    for (size_t i = before; i < output.size(); ++i) {
        delete output[i];
    }
    output.resize(before);
    return false;
}

bool FindRoutePath::EmitSegments(const AppPoint& start, const AppPoint& end,
                                 std::vector<Line*>& output) {
    if (probeLine == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const PcbConfigMgr* config = GetPcbConfigMgr();
    const bool show = config != nullptr && config->showRouterDisplay != 0;
    AppPoint a;
    AppPoint b;
    if (!router->FindPath(start, end, show, probeLine, probeLine->GetWidth(),
                          probeLine->GetLayer(), &a, &b, Grid(), 0, 0, 0, 0)) {
        return false;
    }
    // FindPath has already filled the first pair, so the loop asks for the next one at its end.
    do {
        std::unique_ptr<Line> segment(
            Line::LineFromPoints(a, b, probeLine->GetWidth(), Line::kPenContinuous));
        if (segment == nullptr) {
            return false;
        }
        segment->UpdateBounds();
        // Returning false here leaves the earlier lines in output; TracePath deletes them.
        if (!PushUtils::InsideWorkspace({segment.get()})) {
            return false;
        }
        Line* last = output.empty() ? nullptr : output.back();
        // Segments (0, 0) to (100, 0) and (100, 0) to (250, 0) become one line ending at (250, 0);
        // the second segment is then freed by its own pointer.
        if (last != nullptr && last->ContinuesCollinear(*segment, true)) {
            last->SetSecondEnd(b);
            last->UpdateBounds();
        } else {
            output.push_back(segment.release());
        }
    } while (router->NextSegment(&a, &b));
    return true;
}

bool FindRoutePath::NearestReachable(const AppPoint& point, AppPoint& result, const Line* line) {
    // Without the route's line the router has nothing to measure against.
    if (line == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!Point2PointRouter::InsideWorkspace(point)) {
        return false;
    }
    return router->NearestReachable(point, &result, line, AppPoint(0, 0), nullptr);
}

void FindRoutePath::DrawDebug() {
    router->DrawDebug(2, CurrentWidth(), AColor(plat::MakeColour(128, 128, 128)));
}

void FindRoutePath::InvalidateDecomposition() {
    ZASSERT(CurrentPort != nullptr && CurrentView != nullptr);
    // Before the first decomposition there is nothing to invalidate.
    if (router->decomposition != nullptr) {
        router->InvalidateTrapezoids(router->decomposition);
    }
}
