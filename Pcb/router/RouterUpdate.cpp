// Keeping the decomposition current: added obstacles mark rectangles that are decomposed
// afresh and put in place of the old trapezoids there; a growing window gets border strips,
// decomposed by themselves and stitched to the old cells along the seams.
#define ZASSERT_SOURCE "Pcb/Point2PointRouter"

#include <algorithm>

#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/router/EdgeSweep.h"
#include "Pcb/router/Point2PointRouter.h"
#include "Pcb/router/RouterCells.h"
#include "Pcb/router/SnappedOutlines.h"
#include "Pcb/router/TrapezoidGraph.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/ShapeUtils.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

using routercells::Touching;

namespace {

using Trapezoid = Point2PointRouter::Trapezoid;

// Coordinates stay well inside 32 bits however large a clearance comes in, so that a quarter
// turn of the box cannot overflow.
constexpr int64_t kBoxLimit = int64_t{2} * Point2PointRouter::kWorkspaceLimit;

int32_t ClampToBox(int64_t v) {
    return static_cast<int32_t>(std::clamp(v, -kBoxLimit, kBoxLimit));
}

bool Contains(const AppRect& outer, const AppRect& inner) {
    return outer.left <= inner.left && outer.right >= inner.right &&
           outer.bottom <= inner.bottom && outer.top >= inner.top;
}

bool HasArea(const AppRect& r) {
    return r.right > r.left && r.top > r.bottom;
}

// The part of the box over the window: the cells lie inside the window only, and a box that
// reaches past the workspace would give cells the cell index cannot file. Empty when the two
// share no area. The sides are compared before the rectangle is made: made from corners, a box
// beside the window would turn into the gap between the two.
bool OverWindow(const AppRect& box, const AppRect& window, AppRect* part) {
    const int32_t left = std::max(box.left, window.left);
    const int32_t bottom = std::max(box.bottom, window.bottom);
    const int32_t right = std::min(box.right, window.right);
    const int32_t top = std::min(box.top, window.top);
    if (left >= right || bottom >= top) {
        *part = AppRect();
        return false;
    }
    *part = AppRect(AppRect::kCorners, left, bottom, right, top);
    return true;
}

bool InsideClosed(const AppRect& r, const AppPoint& p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top;
}

// Whether the span from low to high shares part of the span from lo to hi: some length, or
// for a span of none (a cell without width or height) a point of the closed span.
bool SpansMeet(int32_t low, int32_t high, int32_t lo, int32_t hi) {
    if (low == high) {
        return lo <= low && low <= hi;
    }
    return std::min(high, hi) > std::max(low, lo);
}

// Which sides of the rectangle cross the trapezoid (8 left, 4 top, 2 right, 1 bottom). A cell
// of no width on the line of a vertical side (or of no height on a horizontal one) is crossed
// by the other sides as well: the part of it past the rectangle is outside it.
int32_t CrossingCode(const Trapezoid& t, const AppRect& r) {
    const AppRect& b = t.GetBounds();
    const bool overlapX = SpansMeet(b.left, b.right, r.left, r.right);
    const bool overlapY = SpansMeet(b.bottom, b.top, r.bottom, r.top);
    int32_t code = 0;
    if (b.left < r.left && r.left < b.right && overlapY) {
        code |= 8;
    }
    if (b.bottom < r.top && r.top < b.top && overlapX) {
        code |= 4;
    }
    if (b.left < r.right && r.right < b.right && overlapY) {
        code |= 2;
    }
    if (b.bottom < r.bottom && r.bottom < b.top && overlapX) {
        code |= 1;
    }
    return code;
}

AppRect GrownBy(const AppRect& r, int64_t by) {
    return AppRect(AppRect::kCorners, ClampToBox(r.left - by), ClampToBox(r.bottom - by),
                   ClampToBox(r.right + by), ClampToBox(r.top + by));
}

// The rectangle (board coordinates) grown over the outlines of the obstacles whose part over
// the window it holds, as the decomposition grows them: an outline may reach past the object's
// bounds by more than the clearance and the snap (the octilinear outline of a slanted trace
// without width does), and every old cell over the outline of an obstacle just added must go.
AppRect OverOutlines(const Point2PointRouter& router, const AppRect& rect, const AppRect& window,
                     const Line& line, int32_t width, int32_t layer) {
    AppRect reach = rect;
    // The outline snaps outward to the grid, and the grid snaps no rectangle below 0.
    const int64_t snap = router.SnapAllowance();
    // An obstacle's outline may reach the window where its bounds do not.
    const AppRect near =
        GrownBy(rect, Point2PointRouter::OutlineReach(router.maxClearance, false) + snap);
    LocIter it(router.obstacles.get());
    for (DrawObj* object = it.StartTouching(near); object != nullptr; object = it.Next()) {
        if (object->GetNetIndex() == line.GetNetIndex() ||
            !Contains(Point2PointRouter::Workspace(), object->GetBounds())) {
            continue;
        }
        const int64_t margin =
            int64_t{std::max(width, 0) / 2} + ViolationUtils::Clearance(line, *object, layer);
        const int64_t outlineReach = Point2PointRouter::OutlineReach(margin, object->IsOrtho45());
        const AppRect box = GrownBy(object->GetBounds(), outlineReach + snap);
        AppRect part;
        if (!OverWindow(box, window, &part) || !Contains(rect, part)) {
            continue;
        }
        const Shape* outline = ViolationUtils::GrownShape(
            *object, layer,
            static_cast<int32_t>(
                std::clamp<int64_t>(margin, 0, Point2PointRouter::kWorkspaceLimit)));
        if (outline == nullptr) {
            continue;
        }
        reach.Union(AppRect(AppRect::kCorners, ClampToBox(outline->GetLeft() - snap),
                            ClampToBox(outline->GetBottom() - snap),
                            ClampToBox(outline->GetRight() + snap),
                            ClampToBox(outline->GetTop() + snap)));
    }
    it.Reset();
    return reach;
}

bool RunsEndToEnd(const Trapezoid& o, const Trapezoid& n) {
    return o.origin.x + o.bottomWidth == n.origin.x || o.origin.x == n.origin.x + n.bottomWidth;
}

bool StrictlyWithinHeight(const Trapezoid& t, int32_t y) {
    return t.origin.y < y && y < t.Top();
}

}  // namespace

bool Point2PointRouter::AddObstacle(DrawObj* object, int32_t clearance) {
    if (object == nullptr) {
        return false;
    }
    // A damaged file's object reaching past the workspace is no obstacle: the decomposition
    // leaves it out, as its outline would overflow the sweep's sums.
    const AppRect& bounds = object->GetBounds();
    if (!Contains(Workspace(), bounds)) {
        return false;
    }
    // The outline snaps outward to the grid, past the box grown by its reach alone.
    AppRect box = GrownBy(bounds, OutlineReach(clearance, object->IsOrtho45()) + SnapAllowance());
    ToRouterRect(box);
    maxClearance = std::max(maxClearance, clearance);

    AppRect rebuild;
    const bool rebuilds =
        decomposition != nullptr && !IgnoredForRebuild(*object) && OverWindow(box, window, &rebuild);
    if (grown) {
        // An obstacle offered for a strip may reach back over the old window too.
        if (rebuilds) {
            RecordRebuild(rebuild);
        }
        const AppRect* strips[4] = {&leftStrip, &rightStrip, &topStrip, &bottomStrip};
        for (int32_t i = 0; i < 4; ++i) {
            if (!RectsTouch(box, *strips[i])) {
                continue;
            }
            stripObstacles[i]->Remove(object);
            if (!stripObstacles[i]->Insert(object)) {
                return FileObstacle(object);
            }
        }
    } else if (decomposition != nullptr && !IgnoredForRebuild(*object)) {
        // An obstacle offered to a standing decomposition is new or changed: its kept outline
        // goes with the cells around it.
        SnappedOutlines::Shared().Forget(object->GetSerial());
        if (rebuilds) {
            RecordRebuild(rebuild);
        }
    }
    return FileObstacle(object);
}

bool Point2PointRouter::FileObstacle(DrawObj* object) {
    if (object->GetKind() == ObjKind::kFromTo) {
        // Filed in the index's side list, which the count below leaves out.
        obstacles->Remove(object);
        return obstacles->Insert(object);
    }
    // The owner empties the index between windows.
    if (obstacles->GetObjectCount() == 0) {
        filedObstacles.clear();
    }
    if (!filedObstacles.insert(object).second) {
        obstacles->Remove(object);
    }
    if (obstacles->Insert(object)) {
        return true;
    }
    filedObstacles.erase(object);
    return false;
}

// Net 0 is "no net" on both sides: a router without an ignored net rebuilds around every
// obstacle, those without a net included.
bool Point2PointRouter::IgnoredForRebuild(const DrawObj& object) const {
    return ignoredNet != 0 && object.GetNetIndex() == ignoredNet;
}

void Point2PointRouter::RecordRebuild(const AppRect& box) {
    for (AppRect& dirty : dirtyRects) {
        if (Contains(dirty, box)) {
            return;
        }
        if (Contains(box, dirty)) {
            dirty = box;
            return;
        }
    }
    needsRebuild = true;
    if (dirtyRects.size() == dirtyRects.capacity()) {
        dirtyRects.reserve(dirtyRects.size() + 50);
    }
    dirtyRects.push_back(box);
}

void Point2PointRouter::ExtendBounds(const AppRect& boardRect) {
    AppRect r = boardRect;
    ToRouterRect(r);
    if (decomposition == nullptr) {
        window.Union(r);
        return;
    }
    const AppRect& w = window;
    newWindow = r;
    leftStrip = AppRect(AppRect::kCorners, w.left, w.bottom, w.left, w.top);
    rightStrip = AppRect(AppRect::kCorners, w.right, w.bottom, w.right, w.top);
    topStrip = AppRect(AppRect::kCorners, w.left, w.top, w.right, w.top);
    bottomStrip = AppRect(AppRect::kCorners, w.left, w.bottom, w.right, w.bottom);
    if (r.left < w.left) {
        leftStrip = AppRect(AppRect::kCorners, r.left, w.bottom, w.left, w.top);
        grown = true;
    }
    if (w.right < r.right) {
        rightStrip = AppRect(AppRect::kCorners, w.right, w.bottom, r.right, w.top);
        grown = true;
    }
    if (w.top < r.top) {
        topStrip = AppRect(AppRect::kCorners, leftStrip.left, w.top, rightStrip.right, r.top);
        grown = true;
    }
    if (r.bottom < w.bottom) {
        bottomStrip =
            AppRect(AppRect::kCorners, leftStrip.left, r.bottom, rightStrip.right, w.bottom);
        grown = true;
    }
}

bool Point2PointRouter::Update(bool invalidate, const Line* line, int32_t width, int32_t layer,
                               GridMngr* gridMngr) {
    // A window without width or height holds no free space: there is nothing to build.
    if (!HasArea(window)) {
        return false;
    }
    grid = gridMngr;
    if (needsRebuild) {
        if (decomposition != nullptr && !dirtyRects.empty()) {
            for (size_t i = 0; i < dirtyRects.size(); ++i) {
                rebuildRect = dirtyRects[i];
                AppRect board = rebuildRect;
                FromRouterRect(board);
                if (line != nullptr) {
                    AppRect boardWindow = window;
                    FromRouterRect(boardWindow);
                    OverWindow(OverOutlines(*this, board, boardWindow, *line, width, layer),
                               boardWindow, &board);
                    rebuildRect = board;
                    ToRouterRect(rebuildRect);
                }
                if (grid != nullptr) {
                    AppPoint low(board.left, board.bottom);
                    AppPoint high(board.right, board.top);
                    grid->SnapPoint(low, GridMngr::kActiveGrid);
                    grid->SnapPointInWorkspace(low, 1, 1, GridMngr::kActiveGrid);
                    grid->SnapPoint(high, GridMngr::kActiveGrid);
                    grid->SnapPointInWorkspace(high, 2, 2, GridMngr::kActiveGrid);
                    // The grid snaps nothing below 0 and keeps a step that would leave the
                    // workspace undone, so a corner may land inside the box; the rebuild must
                    // still take in the whole box, or old cells over the obstacle stay.
                    rebuildRect = AppRect(AppRect::kCorners, std::min(low.x, board.left),
                                          std::min(low.y, board.bottom),
                                          std::max(high.x, board.right),
                                          std::max(high.y, board.top));
                    ToRouterRect(rebuildRect);
                }
                TrapezoidLocator* fresh =
                    Decompose(obstacles.get(), rebuildRect, line, width, layer);
                if (fresh == nullptr) {
                    ZASSERT_FAILED();
                    // The rectangles not yet done stay recorded.
                    dirtyRects.erase(dirtyRects.begin(),
                                     dirtyRects.begin() + static_cast<std::ptrdiff_t>(i));
                    return false;
                }
                ReplaceRegion(fresh, 4);
                delete fresh;
            }
            dirtyRects.clear();
        } else {
            DeleteDecomposition();
            decomposition = Decompose(obstacles.get(), window, line, width, layer);
        }
        if (decomposition == nullptr) {
            ClearDecomposition();
            return false;
        }
        if (invalidate) {
            InvalidateTrapezoids(decomposition);
        }
    }
    if (!grown) {
        return true;
    }
    // The rebuild above has already taken the obstacles that reach back over the old window.
    const AppRect strips[4] = {leftStrip, rightStrip, topStrip, bottomStrip};
    for (int32_t i = 0; i < 4; ++i) {
        if (!HasArea(strips[i])) {
            continue;
        }
        // Every obstacle is filed in `obstacles` too, and those filed before the window grew
        // may reach into the strip as well.
        TrapezoidLocator* fresh = Decompose(obstacles.get(), strips[i], line, width, layer);
        if (fresh == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        if (invalidate) {
            InvalidateTrapezoids(fresh);
        }
        ReplaceRegion(fresh, i);
        delete fresh;
    }
    window = newWindow;
    newWindow = AppRect();
    leftStrip = rightStrip = topStrip = bottomStrip = AppRect();
    for (auto& strip : stripObstacles) {
        strip->Clear(false);
    }
    grown = false;
    return true;
}

bool Point2PointRouter::ReplaceRegion(TrapezoidLocator* fresh, int32_t kind) {
    if (fresh == nullptr || decomposition == nullptr || kind < 0 || kind > 4) {
        ZASSERT_FAILED();
        return false;
    }
    if (kind < 4) {
        const AppRect seams[4] = {
            AppRect(AppRect::kCorners, leftStrip.right, leftStrip.bottom, leftStrip.right,
                    leftStrip.top),
            AppRect(AppRect::kCorners, rightStrip.left, rightStrip.bottom, rightStrip.left,
                    rightStrip.top),
            AppRect(AppRect::kCorners, topStrip.left, topStrip.bottom, topStrip.right,
                    topStrip.bottom),
            AppRect(AppRect::kCorners, bottomStrip.left, bottomStrip.top, bottomStrip.right,
                    bottomStrip.top),
        };
        StitchSeam(seams[kind], kind, decomposition, fresh);
    } else {
        ClipToWindow(fresh);
        CutOutRebuildRect();
        const AppRect& r = rebuildRect;
        const AppRect sides[4] = {
            AppRect(AppRect::kCorners, r.left, r.bottom, r.left, r.top),
            AppRect(AppRect::kCorners, r.right, r.bottom, r.right, r.top),
            AppRect(AppRect::kCorners, r.left, r.top, r.right, r.top),
            AppRect(AppRect::kCorners, r.left, r.bottom, r.right, r.bottom),
        };
        for (int32_t side = 0; side < 4; ++side) {
            StitchSeam(sides[side], side, fresh, decomposition);
        }
    }
    std::vector<DrawObj*> moved;
    fresh->GetTree().ForEachObject([&](DrawObj* object) { moved.push_back(object); });
    fresh->Clear(false);
    for (DrawObj* object : moved) {
        if (!decomposition->Insert(object)) {
            ZASSERT_FAILED();
        }
    }
    return true;
}

void Point2PointRouter::ClipToWindow(TrapezoidLocator* fresh) {
    // Every fresh cell not wholly inside the window is cut by it; the pieces outside go.
    std::vector<Trapezoid*> work;
    fresh->GetTree().ForEachObject([&](DrawObj* object) {
        if (!Contains(window, object->GetBounds())) {
            work.push_back(static_cast<Trapezoid*>(object));
        }
    });
    while (!work.empty()) {
        Trapezoid* t = work.back();
        work.pop_back();
        std::vector<Trapezoid*> neighbours;
        std::vector<Trapezoid*> outside;
        std::vector<Trapezoid*> inside;
        TakeOutAndSplit(fresh, t, window, &neighbours, &outside, &inside);
        for (Trapezoid* piece : outside) {
            delete piece;
        }
        std::vector<Trapezoid*> kept;
        for (Trapezoid* piece : inside) {
            if (RectsTouch(piece->GetBounds(), window) && InsideClosed(window, piece->Anchor()) &&
                fresh->Insert(piece)) {
                adjacency->Add(piece);
                kept.push_back(piece);
            } else {
                delete piece;
            }
        }
        for (Trapezoid* piece : kept) {
            for (Trapezoid* other : neighbours) {
                if (other != piece && piece->IsAdjacent(*other)) {
                    adjacency->Relink(piece, other);
                }
            }
        }
    }
}

void Point2PointRouter::TakeOutAndSplit(TrapezoidLocator* cells, Trapezoid* t, const AppRect& r,
                                        std::vector<Trapezoid*>* neighbours,
                                        std::vector<Trapezoid*>* outside,
                                        std::vector<Trapezoid*>* inside) {
    if (!cells->Remove(t)) {
        ZASSERT_FAILED();
    }
    *neighbours = t->neighbours;
    adjacency->Remove(t);
    SplitByRect(CrossingCode(*t, r), r.left, r.right, r.top, r.bottom, t, outside, inside);
}

void Point2PointRouter::CutOutRebuildRect() {
    const AppRect& r = rebuildRect;
    const AppRect& w = window;
    // A cell of no width or height on a side of the rectangle that is a side of the window as
    // well goes with the cells inside: the fresh cells take that side as the window's own, and
    // an obstacle reaching past the window may now cover it.
    const auto onWindowSide = [](int32_t low, int32_t high, int32_t side, int32_t windowSide) {
        return low == high && low == side && side == windowSide;
    };
    std::vector<Trapezoid*> old;
    decomposition->GetTree().ForEachObject([&](DrawObj* object) {
        const AppRect& b = object->GetBounds();
        const AppRect clip(AppRect::kCornerSize, std::max(b.left, r.left),
                           std::max(b.bottom, r.bottom), 0, 0);
        const int32_t right = std::min(b.right, r.right);
        const int32_t top = std::min(b.top, r.top);
        if (clip.left > right || clip.bottom > top) {
            return;
        }
        const int64_t cx2 = int64_t{clip.left} + right;
        const int64_t cy2 = int64_t{clip.bottom} + top;
        const bool acrossX = (cx2 > 2 * int64_t{r.left} && cx2 < 2 * int64_t{r.right}) ||
                             onWindowSide(b.left, b.right, r.left, w.left) ||
                             onWindowSide(b.left, b.right, r.right, w.right);
        const bool acrossY = (cy2 > 2 * int64_t{r.bottom} && cy2 < 2 * int64_t{r.top}) ||
                             onWindowSide(b.bottom, b.top, r.bottom, w.bottom) ||
                             onWindowSide(b.bottom, b.top, r.top, w.top);
        if (acrossX && acrossY) {
            old.push_back(static_cast<Trapezoid*>(object));
        }
    });
    for (Trapezoid* t : old) {
        std::vector<Trapezoid*> neighbours;
        std::vector<Trapezoid*> outside;
        std::vector<Trapezoid*> inside;
        TakeOutAndSplit(decomposition, t, r, &neighbours, &outside, &inside);
        for (Trapezoid* piece : inside) {
            delete piece;
        }
        for (Trapezoid* piece : outside) {
            if (!decomposition->Insert(piece)) {
                ZASSERT_FAILED();
            }
            adjacency->Add(piece);
        }
        for (Trapezoid* piece : outside) {
            for (Trapezoid* other : neighbours) {
                if (other != piece && piece->IsAdjacent(*other)) {
                    adjacency->Relink(piece, other);
                }
            }
            for (Trapezoid* other : Touching(decomposition, piece->GetBounds())) {
                if (other != piece && piece->IsAdjacent(*other)) {
                    adjacency->Relink(piece, other);
                }
            }
        }
    }
}

void Point2PointRouter::SplitByRect(int32_t code, int32_t left, int32_t right, int32_t top,
                                    int32_t bottom, Trapezoid* trapezoid,
                                    std::vector<Trapezoid*>* outside,
                                    std::vector<Trapezoid*>* inside) {
    if (trapezoid == nullptr || outside == nullptr || inside == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (code < 0 || code > 15) {
        ZASSERT_FAILED();
        code = 0;
    }
    if (code == 0) {
        inside->push_back(trapezoid);
        return;
    }
    const bool pinned = trapezoid->IsPinned();
    // Every crossing side cuts every piece it passes through; the pieces are then sorted by
    // where they lie, which does not hang on the order the cuts hand them out in.
    std::vector<Trapezoid*> pieces = {trapezoid};
    const auto cutEach = [&](auto&& crosses, auto&& cut) {
        const size_t count = pieces.size();
        for (size_t i = 0; i < count; ++i) {
            if (crosses(pieces[i]->GetBounds())) {
                cut(pieces[i]);
            }
        }
    };
    if ((code & 4) != 0) {
        cutEach([&](const AppRect& b) { return b.bottom < top && top < b.top; },
                [&](Trapezoid* t) {
                    if (Trapezoid* below = t->SplitBelow(top)) {
                        pieces.push_back(below);
                    }
                });
    }
    if ((code & 1) != 0) {
        cutEach([&](const AppRect& b) { return b.bottom < bottom && bottom < b.top; },
                [&](Trapezoid* t) {
                    if (Trapezoid* above = t->SplitAbove(bottom)) {
                        pieces.push_back(above);
                    }
                });
    }
    const auto cutAtX = [&](int32_t x, bool newLeft) {
        cutEach([&](const AppRect& b) { return b.left < x && x < b.right; },
                [&](Trapezoid* t) {
                    Trapezoid* out[3] = {};
                    if (newLeft) {
                        t->SplitLeftAtX(x, out);
                    } else {
                        t->SplitRightAtX(x, out);
                    }
                    for (Trapezoid* piece : out) {
                        if (piece != nullptr) {
                            pieces.push_back(piece);
                        }
                    }
                });
    };
    if ((code & 8) != 0) {
        cutAtX(left, false);
    }
    if ((code & 2) != 0) {
        cutAtX(right, true);
    }
    const AppRect rect(AppRect::kCorners, left, bottom, right, top);
    for (Trapezoid* piece : pieces) {
        piece->SetPinned(pinned);
        (Contains(rect, piece->GetBounds()) ? inside : outside)->push_back(piece);
    }
}

void Point2PointRouter::MoveLinks(Trapezoid* from, Trapezoid* to, bool all) {
    const std::vector<Trapezoid*> links = from->neighbours;
    for (Trapezoid* other : links) {
        if (other == to || other == from) {
            continue;
        }
        if (!all && !to->IsAdjacent(*other)) {
            continue;
        }
        adjacency->Relink(to, other);
        if (all || !from->IsAdjacent(*other)) {
            adjacency->Unlink(from, other);
        }
    }
}

Point2PointRouter::Trapezoid* Point2PointRouter::CutAtHeight(TrapezoidLocator* cells,
                                                             Trapezoid* t, int32_t y,
                                                             bool lowerNew) {
    if (!cells->Remove(t)) {
        ZASSERT_FAILED();
    }
    Trapezoid* piece = lowerNew ? t->SplitBelow(y) : t->SplitAbove(y);
    if (!cells->Insert(t)) {
        ZASSERT_FAILED();
    }
    if (piece == nullptr) {
        return nullptr;
    }
    piece->SetPinned(t->IsPinned());
    if (!cells->Insert(piece)) {
        ZASSERT_FAILED();
    }
    adjacency->Add(piece);
    MoveLinks(t, piece, false);
    adjacency->Relink(t, piece);
    return piece;
}

bool Point2PointRouter::StitchSeam(const AppRect& seam, int32_t side, TrapezoidLocator* first,
                                   TrapezoidLocator* second) {
    const bool vertical = side == 0 || side == 1;
    std::vector<Trapezoid*> work = Touching(first, seam);
    std::vector<Trapezoid*> seamCells;
    // Cut the cells on both sides so that their heights meet along the seam.
    while (!work.empty()) {
        Trapezoid* n = work.back();
        work.pop_back();
        seamCells.push_back(n);
        std::vector<Trapezoid*> across = Touching(second, n->GetBounds());
        for (auto it = across.rbegin(); it != across.rend(); ++it) {
            Trapezoid* o = *it;
            if (vertical && RunsEndToEnd(*o, *n) && StrictlyWithinHeight(*o, n->origin.y) &&
                RectsTouch(o->GetBounds(), n->GetBounds()) && o->IsAdjacent(*n) &&
                (o->ContainsPoint(n->Origin()) || o->ContainsPoint(n->LowerRight()))) {
                CutAtHeight(second, o, n->origin.y, true);
            }
            if (StrictlyWithinHeight(*o, n->Top()) && RectsTouch(o->GetBounds(), n->GetBounds()) &&
                o->IsAdjacent(*n) &&
                (o->ContainsPoint(n->UpperRight()) || o->ContainsPoint(n->UpperLeft()))) {
                CutAtHeight(second, o, n->Top(), false);
            }
            if (StrictlyWithinHeight(*n, o->origin.y) && n->IsAdjacent(*o) &&
                (n->ContainsPoint(o->Origin()) || n->ContainsPoint(o->LowerRight()))) {
                if (Trapezoid* lower = CutAtHeight(first, n, o->origin.y, true)) {
                    work.push_back(lower);
                }
            }
            if (StrictlyWithinHeight(*n, o->Top()) && n->IsAdjacent(*o) &&
                (n->ContainsPoint(o->UpperRight()) || n->ContainsPoint(o->UpperLeft()))) {
                if (Trapezoid* upper = CutAtHeight(first, n, o->Top(), false)) {
                    work.push_back(upper);
                }
            }
        }
    }
    // Side by side across a vertical seam: one band becomes one cell, else the two are linked.
    if (vertical) {
        for (Trapezoid* n : seamCells) {
            std::vector<Trapezoid*> across = Touching(second, n->GetBounds());
            for (auto it = across.rbegin(); it != across.rend(); ++it) {
                Trapezoid* o = *it;
                if (!RunsEndToEnd(*o, *n)) {
                    continue;
                }
                const bool wholeSide =
                    o->origin.y == n->origin.y && o->Top() == n->Top() &&
                    ((o->UpperRight() == n->UpperLeft() && o->LowerRight() == n->Origin()) ||
                     (n->UpperRight() == o->UpperLeft() && n->LowerRight() == o->Origin()));
                if (wholeSide && AbsorbInto(first, n, second, o)) {
                    break;
                }
                if (n->IsAdjacent(*o)) {
                    adjacency->Relink(n, o);
                }
            }
        }
    }
    // Cells stacked on the seam merge where they form one trapezoid, else they are linked.
    while (!seamCells.empty()) {
        Trapezoid* n = seamCells.back();
        seamCells.pop_back();
        std::vector<Trapezoid*> across = Touching(second, n->GetBounds());
        for (auto it = across.rbegin(); it != across.rend(); ++it) {
            Trapezoid* o = *it;
            const bool stacked = o->Top() == n->origin.y || n->Top() == o->origin.y;
            if (stacked && !n->IsPinned() && !o->IsPinned() && AbsorbInto(first, n, second, o)) {
                break;
            }
            if (o != n && n->IsAdjacent(*o)) {
                adjacency->Relink(n, o);
            }
        }
    }
    return true;
}

bool Point2PointRouter::AbsorbInto(TrapezoidLocator* nCells, Trapezoid* n,
                                   TrapezoidLocator* oCells, Trapezoid* o) {
    Trapezoid joined(*n);
    if (!joined.MergeTrapezoids(*o)) {
        return false;
    }
    const bool pinned = n->IsPinned() || o->IsPinned();
    if (!nCells->Remove(n)) {
        ZASSERT_FAILED();
    }
    n->CopyGeometry(joined);
    n->SetPinned(pinned);
    if (!nCells->Insert(n)) {
        ZASSERT_FAILED();
    }
    MoveLinks(o, n, true);
    adjacency->Remove(o);
    if (!oCells->Remove(o)) {
        ZASSERT_FAILED();
    }
    delete o;
    return true;
}
