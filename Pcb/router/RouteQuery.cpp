// The router's answer to one query: the trapezoids of the two ends, the chain between them, two
// candidate polylines through the chain (one from each end) merged by their stretch lengths,
// and the finished path handed out segment by segment.
#define ZASSERT_SOURCE "Pcb/Point2PointRouter"
#include "gen/Assert.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

#include "Pcb/router/Point2PointRouter.h"
#include "Pcb/router/RouterTrapezoid.h"
#include "Pcb/router/StepLength.h"
#include "Pcb/router/TrapezoidGraph.h"
#include "cmn/database/LocIter.h"
#include "cmn/util/MorvelLibGeom.h"

namespace {

using Trapezoid = Point2PointRouter::Trapezoid;
using RouteVertexList = Point2PointRouter::RouteVertexList;

int32_t NormalAngle(int32_t angle) {
    const int32_t a = angle % 3600;
    return a < 0 ? a + 3600 : a;
}

int32_t TruncatedLength(const AppPoint& from, const AppPoint& to) {
    return TruncToCoord(StepLength(from, to));
}

bool Parallel(const AppPoint& o, const AppPoint& a, const AppPoint& b) {
    const int64_t ax = int64_t{a.x} - o.x;
    const int64_t ay = int64_t{a.y} - o.y;
    const int64_t bx = int64_t{b.x} - o.x;
    const int64_t by = int64_t{b.y} - o.y;
    return ax * by == ay * bx;
}

// The exact coordinate rounded toward the ray's origin: the integer between them nearest to it.
int32_t TowardOrigin(double exact, int32_t origin) {
    const double rounded = exact >= origin ? std::floor(exact) : std::ceil(exact);
    return RoundToCoord(rounded);
}

// The point of the side from `near` to `far` at x, rounded half away from zero.
AppPoint PointOnSideAtX(const AppPoint& near, const AppPoint& far, int32_t x) {
    if (far.x == near.x) {
        return AppPoint(x, far.y);
    }
    const double y = double(near.y) + (double(far.y) - near.y) / (double(far.x) - near.x) *
                                          (double(x) - near.x);
    return AppPoint(x, RoundToCoord(y));
}

// The point of the side from `near` to `far` at height y, rounded half away from zero.
AppPoint PointOnSideAtY(const AppPoint& near, const AppPoint& far, int32_t y) {
    if (far.y == near.y) {
        return AppPoint(far.x, y);
    }
    const double x = double(near.x) + (double(far.x) - near.x) / (double(far.y) - near.y) *
                                          (double(y) - near.y);
    return AppPoint(RoundToCoord(x), y);
}

// The first trapezoid of the decomposition that holds the point.
Trapezoid* TrapezoidAt(Locator* decomposition, const AppPoint& p) {
    if (decomposition == nullptr) {
        return nullptr;
    }
    LocIter it(decomposition);
    for (DrawObj* object = it.StartTouching(AppRect(AppRect::kCorners, p.x, p.y, p.x, p.y));
         object != nullptr; object = it.Next()) {
        auto* t = static_cast<Trapezoid*>(object);
        if (t->ContainsPoint(p)) {
            return t;
        }
    }
    return nullptr;
}

// The trapezoids outlive the tree: their parent and child lists go with it.
void DropTree(std::unique_ptr<Point2PointRouter::TrapezoidGraph>& tree) {
    if (tree != nullptr) {
        tree->Clear();
        tree.reset();
    }
}

}  // namespace

bool Point2PointRouter::InsideWorkspace(const AppPoint& p) {
    return -kWorkspaceLimit <= p.x && p.x <= kWorkspaceLimit && -kWorkspaceLimit <= p.y &&
           p.y <= kWorkspaceLimit;
}

bool Point2PointRouter::FindPath(const AppPoint& from, const AppPoint& to, bool invalidate,
                                 const Line* line, int32_t width, int32_t layer, AppPoint* first,
                                 AppPoint* second, GridMngr* gridMngr, double startEscape,
                                 int32_t startAngle, double goalEscape, int32_t goalAngle) {
    if (window.left == window.right && window.bottom == window.top) {
        return false;
    }
    // Ends past the workspace come only from damaged input; no trapezoid can hold them.
    if (!InsideWorkspace(from) || !InsideWorkspace(to)) {
        return false;
    }
    grid = gridMngr;
    start = ToRouterPoint(from);
    goal = ToRouterPoint(to);
    const AppPoint s0 = start;
    const AppPoint g0 = goal;
    startAngle = ToRouterAngle(startAngle);
    goalAngle = ToRouterAngle(goalAngle);
    pathPoints.clear();
    if (!Update(invalidate, line, width, layer, gridMngr) || decomposition == nullptr) {
        return false;
    }
    Trapezoid* s = TrapezoidAt(decomposition, start);
    Trapezoid* g = TrapezoidAt(decomposition, goal);
    if (s != nullptr && startEscape > 0) {
        AdvanceAlong(&start, startAngle, startEscape, &s);
    }
    if (g != nullptr && goalEscape > 0) {
        AdvanceAlong(&goal, goalAngle, goalEscape, &g);
    }
    DropTree(searchTree);
    searchTree = std::make_unique<TrapezoidGraph>(true);
    if (s == nullptr || g == nullptr ||
        !SearchTrapezoids(g, s, goal, start, decomposition, adjacency.get(), searchTree.get())) {
        DropTree(searchTree);
        return false;
    }
    bool chained = s->ContainsPoint(start) && FollowParents(s, g);
    // The channels hold the chain now. The tree's links go at once: a repair of the
    // decomposition may delete any of its trapezoids before the next query.
    searchTree->Clear();
    bool built = chained && BuildPaths(start, goal);
    if (chained && !built) {
        // A chain through a sliver whose crossings cannot be found: once more without them.
        DropTree(searchTree);
        searchTree = std::make_unique<TrapezoidGraph>(true);
        avoidSlivers = true;
        chained = SearchTrapezoids(g, s, goal, start, decomposition, adjacency.get(),
                                   searchTree.get()) &&
                  FollowParents(s, g);
        avoidSlivers = false;
        searchTree->Clear();
        built = chained && BuildPaths(start, goal);
    }
    if (!built || !FinishPath()) {
        return false;
    }
    if (startEscape > 0 && s0 != start) {
        if (pathPoints.size() >= 2 && Parallel(pathPoints[0], s0, pathPoints[1])) {
            pathPoints[0] = s0;
        } else {
            pathPoints.insert(pathPoints.begin(), s0);
        }
    }
    if (goalEscape > 0 && g0 != goal) {
        ZASSERT(!pathPoints.empty());
        const size_t n = pathPoints.size();
        if (n >= 2 && Parallel(pathPoints[n - 1], pathPoints[n - 2], g0)) {
            pathPoints[n - 1] = g0;
        } else {
            pathPoints.push_back(g0);
        }
    }
    if (pathPoints.empty()) {
        return false;
    }
    AppPoint a = pathPoints.front();
    pathPoints.erase(pathPoints.begin());
    AppPoint b = a;
    if (!pathPoints.empty()) {
        b = pathPoints.front();
        pathPoints.erase(pathPoints.begin());
    }
    lastEnd = b;
    *first = FromRouterPoint(a);
    *second = FromRouterPoint(b);
    return true;
}

bool Point2PointRouter::FollowParents(Trapezoid* s, Trapezoid* g) {
    forwardChannel.clear();
    backwardChannel.clear();
    // Parent links from the start's trapezoid lead to the goal's; a broken tree cannot loop
    // longer than it has members.
    std::vector<Trapezoid*> parents;
    size_t steps = searchTree->Members().size();
    for (Trapezoid* t = s; t != nullptr;) {
        forwardChannel.push_back(t);
        backwardChannel.insert(backwardChannel.begin(), t);
        if (t == g) {
            return true;
        }
        searchTree->Neighbours(t, parents);
        if (parents.size() != 1 || steps-- == 0) {
            ZASSERT_FAILED();
            break;
        }
        t = parents[0];
    }
    forwardChannel.clear();
    backwardChannel.clear();
    return false;
}

bool Point2PointRouter::NextSegment(AppPoint* from, AppPoint* to) {
    if (pathPoints.empty()) {
        return false;
    }
    AppPoint a = lastEnd;
    AppPoint b = pathPoints.front();
    pathPoints.erase(pathPoints.begin());
    lastEnd = b;
    *from = FromRouterPoint(a);
    *to = FromRouterPoint(b);
    return true;
}

void Point2PointRouter::AdvanceAlong(AppPoint* point, int32_t angle, double length,
                                     Trapezoid** trapezoid) {
    // Each pass moves the point on by at least one unit, or stops; the cap only guards against
    // a decomposition whose links are broken.
    for (int32_t pass = 0; pass < 1 << 20; ++pass) {
        Trapezoid* t = *trapezoid;
        if (t == nullptr || !t->ContainsPoint(*point)) {
            ZASSERT_FAILED();
            return;
        }
        if (!(length > 0)) {
            return;
        }
        angle = NormalAngle(angle);
        AppPoint exit;
        if (!RayExit(*point, angle, t, &exit)) {
            return;
        }
        std::vector<Trapezoid*> neighbours;
        adjacency->Neighbours(t, neighbours);
        if (exit == *point) {
            Trapezoid* onward = nullptr;
            for (Trapezoid* n : neighbours) {
                AppPoint beyond;
                if (n->ContainsPoint(*point) && RayExit(*point, angle, n, &beyond) &&
                    beyond != *point) {
                    onward = n;
                    exit = beyond;
                    break;
                }
            }
            if (onward == nullptr) {
                return;
            }
            *trapezoid = t = onward;
            adjacency->Neighbours(t, neighbours);
        }
        const double rest = length - StepLength(*point, exit);
        if (rest == 0) {
            *point = exit;
            return;
        }
        if (rest < 0) {
            PointAtDistance(point, *point, angle, length);
            return;
        }
        *point = exit;
        Trapezoid* next = nullptr;
        for (Trapezoid* n : neighbours) {
            if (n->ContainsPoint(*point)) {
                next = n;
                break;
            }
        }
        if (next == nullptr) {
            return;
        }
        *trapezoid = next;
        length = rest;
    }
}

bool Point2PointRouter::RayExit(const AppPoint& point, int32_t angle, Trapezoid* t,
                                AppPoint* exit) {
    if (t == nullptr || !t->ContainsPoint(point)) {
        ZASSERT_FAILED();
        return false;
    }
    angle = NormalAngle(angle);
    if (angle == 0) {
        return RayHitsEdge(point, angle, t->LowerRight(), t->UpperRight(), exit);
    }
    if (angle == 1800) {
        return RayHitsEdge(point, angle, t->UpperLeft(), t->Origin(), exit);
    }
    const bool upward = angle < 1800;
    const bool across = upward ? RayHitsEdge(point, angle, t->UpperLeft(), t->UpperRight(), exit)
                               : RayHitsEdge(point, angle, t->Origin(), t->LowerRight(), exit);
    if (across) {
        return true;
    }
    AppPoint right;
    AppPoint left;
    const bool hitsRight = RayHitsEdge(point, angle, t->LowerRight(), t->UpperRight(), &right);
    const bool hitsLeft = RayHitsEdge(point, angle, t->UpperLeft(), t->Origin(), &left);
    if (hitsRight && hitsLeft) {
        // The one further along the ray's vertical direction; the left one when level.
        const bool takeRight = upward ? right.y > left.y : right.y < left.y;
        *exit = takeRight ? right : left;
        return true;
    }
    if (hitsRight || hitsLeft) {
        *exit = hitsRight ? right : left;
        return true;
    }
    return false;
}

bool Point2PointRouter::RayHitsEdge(const AppPoint& point, int32_t angle, const AppPoint& a,
                                    const AppPoint& b, AppPoint* hit) {
    angle = NormalAngle(angle);
    const double t = angle * std::numbers::pi / 1800.0;
    const double cx = angle == 900 || angle == 2700 ? 0.0 : std::cos(t);
    const double cy = angle == 0 || angle == 1800 ? 0.0 : std::sin(t);
    // Ahead of the origin, or on it: the line test answers both directions.
    const auto ahead = [&](double x, double y) {
        return (x - point.x) * cx + (y - point.y) * cy >= -1e-9;
    };
    double x = 0;
    double y = 0;
    switch (IntersectLineAtAngle(a, b, point, angle, x, y)) {
        case 1:
            if (!ahead(x, y)) {
                return false;
            }
            *hit = AppPoint(TowardOrigin(x, point.x), TowardOrigin(y, point.y));
            return true;
        case 3: {
            if (!ahead(a.x, a.y) && !ahead(b.x, b.y)) {
                return false;
            }
            const int64_t da = std::llabs(int64_t{a.x} - point.x) + std::llabs(int64_t{a.y} - point.y);
            const int64_t db = std::llabs(int64_t{b.x} - point.x) + std::llabs(int64_t{b.y} - point.y);
            *hit = da < db ? a : b;
            return true;
        }
        default:
            return false;
    }
}

void Point2PointRouter::PointAtDistance(AppPoint* out, const AppPoint& from, int32_t angle,
                                        double length) {
    if (!(length > 0)) {
        *out = from;
        return;
    }
    const double m = length / std::numbers::sqrt2;
    double dx = 0;
    double dy = 0;
    switch (NormalAngle(angle)) {
        case 0: dx = length; break;
        case 450: dx = m; dy = m; break;
        case 900: dy = length; break;
        case 1350: dx = -m; dy = m; break;
        case 1800: dx = -length; break;
        case 2250: dx = -m; dy = -m; break;
        case 2700: dy = -length; break;
        case 3150: dx = m; dy = -m; break;
        default: {
            const double t = angle * std::numbers::pi / 1800.0;
            dx = length * std::cos(t);
            dy = length * std::sin(t);
        }
    }
    *out = AppPoint(RoundToCoord(from.x + dx), RoundToCoord(from.y + dy));
}

bool Point2PointRouter::BuildPaths(const AppPoint& from, const AppPoint& to) {
    forwardPath.clear();
    backwardPath.clear();
    if (!BuildChannelPath(from, to, &forwardChannel, &forwardPath)) {
        return false;
    }
    RouteVertexList reversed;
    if (!BuildChannelPath(to, from, &backwardChannel, &reversed)) {
        forwardPath.clear();
        return false;
    }
    // Turned round, each length belongs to the segment to the next vertex again.
    backwardPath.reserve(reversed.size());
    for (size_t i = reversed.size(); i-- > 0;) {
        backwardPath.push_back(RouteVertex{reversed[i].point, i > 0 ? reversed[i - 1].length : 0});
    }
    return true;
}

bool Point2PointRouter::BuildChannelPath(const AppPoint& from, const AppPoint& to,
                                         std::vector<Trapezoid*>* channel,
                                         RouteVertexList* list) {
    list->clear();
    bool result = false;
    if (channel->empty()) {
        ZASSERT_FAILED();
    } else if (!(*channel)[0]->ContainsPoint(from)) {
        ZASSERT_FAILED();
    } else {
        result = true;
        list->push_back(RouteVertex{from, 0});
        AppPoint current = from;
        Trapezoid* a = (*channel)[0];
        for (size_t i = 1; i < channel->size() && result; ++i) {
            Trapezoid* b = (*channel)[i];
            stepPoints.clear();
            result = CrossTrapezoid(current, a, to, b) && FlushStepPoints(list);
            current = list->back().point;
            a = b;
        }
        if (result && current != to) {
            stepPoints.clear();
            result = CrossTrapezoidPart(current, a, to) && FlushStepPoints(list);
        }
        // A chain whose crossings could not be found gives no path rather than one that stops
        // short of its end.
        result = result && list->back().point == to;
    }
    if (!result) {
        list->clear();
    }
    channel->clear();
    return result;
}

bool Point2PointRouter::CrossTrapezoid(const AppPoint& p, Trapezoid* a, const AppPoint& q,
                                       Trapezoid* b) {
    AppPoint low;
    AppPoint high;
    if (!SharedEdgeSpan(*a, *b, low, high)) {
        return false;
    }
    AppPoint c;
    if (low == high) {
        c = low;
    } else if (q.y == low.y && low.x <= q.x && q.x <= high.x) {
        c = q;
    } else if (p.x < low.x) {
        c = low;
    } else if (p.x > high.x) {
        c = high;
    } else {
        c = AppPoint(p.x, low.y);
    }
    AppendStepPoint(p);
    if (c.y == p.y) {
        AppendStepPoint(c);
        return true;
    }
    // The crossing lies on a's side at its height: the lower or upper side, or, where b only
    // touches a at a corner or along a slanted side, a point of a's left or right side. Which
    // way b lies does not tell which: a cell touching a's lower corner from the side lies no
    // lower than a. The step runs vertically to that height, or up or down to the slanted side
    // p stands over and along it, then across: every piece horizontal, vertical or along a side.
    const AppPoint bottomLeft = a->Origin();
    const AppPoint bottomRight = a->LowerRight();
    const AppPoint topLeft = a->UpperLeft();
    const AppPoint topRight = a->UpperRight();
    const int32_t y = c.y;
    const int32_t left = y == bottomLeft.y ? bottomLeft.x
                         : y == topLeft.y  ? topLeft.x
                                           : PointOnSideAtY(bottomLeft, topLeft, y).x;
    const int32_t right = y == bottomRight.y ? bottomRight.x
                          : y == topRight.y  ? topRight.x
                                             : PointOnSideAtY(bottomRight, topRight, y).x;
    if (left <= p.x && p.x <= right) {
        AppendStepPoint(AppPoint(p.x, y));
        AppendStepPoint(c);
        return true;
    }
    const bool overLeft = p.x < left;
    const AppPoint sideLow = overLeft ? bottomLeft : bottomRight;
    const AppPoint sideHigh = overLeft ? topLeft : topRight;
    if (p.x < std::min(sideLow.x, sideHigh.x) || p.x > std::max(sideLow.x, sideHigh.x)) {
        // p is not in a: no octilinear step reaches the crossing from it.
        return false;
    }
    AppendStepPoint(PointOnSideAtX(sideLow, sideHigh, p.x));
    AppendStepPoint(AppPoint(overLeft ? left : right, y));
    AppendStepPoint(c);
    return true;
}

bool Point2PointRouter::CrossTrapezoidPart(const AppPoint& p, Trapezoid* t, const AppPoint& q) {
    Trapezoid copy(*t);
    Trapezoid* cut = q.y < p.y ? copy.SplitBelow(q.y) : copy.SplitAbove(q.y);
    bool crossed = true;
    if (cut != nullptr) {
        crossed = CrossTrapezoid(p, &copy, q, cut);
        delete cut;
    }
    return crossed;
}

void Point2PointRouter::AppendStepPoint(const AppPoint& p) {
    if (stepPoints.empty() || stepPoints.back() != p) {
        stepPoints.push_back(p);
    }
}

bool Point2PointRouter::FlushStepPoints(RouteVertexList* list) {
    if (list->empty()) {
        ZASSERT_FAILED();
        return false;
    }
    AppPoint previous = list->back().point;
    for (const AppPoint& p : stepPoints) {
        AppendRouteVertex(TruncatedLength(previous, p), p, list);
        previous = p;
    }
    stepPoints.clear();
    return true;
}

void Point2PointRouter::AppendRouteVertex(int32_t length, const AppPoint& p, RouteVertexList* list) {
    if (list->empty()) {
        ZASSERT_FAILED();
        return;
    }
    list->back().length = length;
    list->push_back(RouteVertex{p, 0});
}

bool Point2PointRouter::MergeStep() {
    if (forwardPath.empty() && backwardPath.empty()) {
        return true;
    }
    if (forwardPath.size() == 1) {
        pathPoints.push_back(forwardPath[0].point);
        forwardPath.clear();
        backwardPath.clear();
        return true;
    }
    int64_t f = 0;
    for (size_t i = 1; i < forwardPath.size(); ++i) {
        f += forwardPath[i - 1].length;
        int64_t b = 0;
        for (size_t j = 1; j < backwardPath.size(); ++j) {
            b += backwardPath[j - 1].length;
            if (forwardPath[i].point != backwardPath[j].point) {
                continue;
            }
            const bool keepForward = mergePreference == 0 ? f >= b : f <= b;
            RouteVertexList& kept = keepForward ? forwardPath : backwardPath;
            const size_t keptCount = keepForward ? i : j;
            for (size_t k = 0; k < keptCount; ++k) {
                pathPoints.push_back(kept[k].point);
            }
            forwardPath.erase(forwardPath.begin(), forwardPath.begin() + static_cast<ptrdiff_t>(i));
            backwardPath.erase(backwardPath.begin(), backwardPath.begin() + static_cast<ptrdiff_t>(j));
            return true;
        }
    }
    return false;
}

bool Point2PointRouter::FinishPath() {
    bool result = true;
    while (!forwardPath.empty()) {
        result = MergeStep();
        if (!result) {
            break;
        }
    }
    forwardPath.clear();
    backwardPath.clear();
    if (pathPoints.size() >= 3) {
        // The collinear middle points dropped in place: the next kept point goes to `kept`,
        // which stays behind the point read.
        size_t kept = 1;
        AppPoint r = pathPoints[0];
        AppPoint q = pathPoints[1];
        for (size_t i = 2; i < pathPoints.size(); ++i) {
            const AppPoint p = pathPoints[i];
            if (!Parallel(q, r, p)) {
                pathPoints[kept++] = q;
                r = q;
            }
            q = p;
        }
        pathPoints[kept++] = q;
        pathPoints.resize(kept);
    }
    return result;
}
