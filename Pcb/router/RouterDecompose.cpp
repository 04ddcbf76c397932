// The free-space decomposition: a slab sweep over the grown obstacle outlines that turns every
// free interval between two event heights into a trapezoid, merges it with the one below when
// the two form one trapezoid, and links the trapezoids that touch.
#define ZASSERT_SOURCE "Pcb/Point2PointRouter"

#include <algorithm>
#include <optional>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/push/PushUtils.h"
#include "Pcb/router/EdgeSweep.h"
#include "Pcb/router/Point2PointRouter.h"
#include "Pcb/router/RouterCells.h"
#include "Pcb/router/SnappedOutlines.h"
#include "Pcb/router/SweepCellFront.h"
#include "Pcb/router/TrapezoidGraph.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/geometry/ShapeUtils.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

using routercells::IsFlat;
using routercells::LinkPinned;

namespace {

using Trapezoid = Point2PointRouter::Trapezoid;

// The window's sides count as blocked space outside, the obstacles' edges as their winding.
int32_t WindingOf(int32_t code) {
    return code == 2 ? -1 : code == -2 ? 1 : code;
}

bool IsPoint(const Trapezoid& t) {
    const AppRect& b = t.GetBounds();
    return b.left == b.right && b.bottom == b.top;
}

// What the outline snap reads besides the shape, with the current grid; no grid when it is
// not a grid manager, whose state the cache could not tell apart.
SnappedOutlines::Context OutlineSnapContext() {
    SnappedOutlines::Context context;
    const auto* manager = dynamic_cast<const GridMngr*>(CurrentGrid());
    if (manager == nullptr) {
        return context;
    }
    int32_t steps[GridMngr::kMaxActiveSteps] = {};
    const int32_t n = manager->GetActiveGridSteps(steps);
    context.grid = manager;
    context.steps.assign(steps, steps + std::clamp(n, 0, GridMngr::kMaxActiveSteps));
    context.origin = manager->GetOrigin();
    context.absolute = manager->IsAbsolute();
    const PcbConfigMgr* config = GetPcbConfigMgr();
    context.orthogonal = config != nullptr && config->routeMode == 2;
    return context;
}

}  // namespace

Point2PointRouter::TrapezoidLocator* Point2PointRouter::Decompose(Locator* obstacleIndex,
                                                                  const AppRect& requested,
                                                                  const Line* line, int32_t width,
                                                                  int32_t layer) {
    // The cell index ends at the workspace: a cell past it could not be filed.
    const auto inWorkspace = [](int32_t v) {
        return std::clamp(v, -kWorkspaceLimit, kWorkspaceLimit);
    };
    const AppRect area(AppRect::kCorners, inWorkspace(requested.left), inWorkspace(requested.bottom),
                       inWorkspace(requested.right), inWorkspace(requested.top));
    sweep->Reset();
    if (sweep->AddEdgeWithDirection(AppPoint(area.right, area.bottom),
                                   AppPoint(area.right, area.top), true, -2)) {
        sweep->AddEdgeWithDirection(AppPoint(area.left, area.top), AppPoint(area.left, area.bottom),
                                   true, 2);
    }
    if (!AddObstacleEdges(obstacleIndex, area, line, width, layer)) {
        return nullptr;
    }

    auto* cells = new TrapezoidLocator();
    sweepFront.Reset(cells);
    CrossingList bottom;
    CrossingList top;
    // One cell takes each interval's shape in turn; each interval after the first takes a
    // serial number as a cell made for it would.
    std::optional<Trapezoid> formed;
    // The sweep must not start without an edge: a window without height has none.
    bool more = sweep->PendingCount() > 0;
    while (more) {
        sweep->CrossingsAtCurrent(bottom);
        sweep->CrossingsAtNext(top);
        const int32_t yLow = sweep->CurrentY();
        const int32_t yHigh = sweep->NextY();
        if (yLow >= area.top) {
            break;  // every slab from here on lies above the area
        }
        if (yLow >= area.bottom && yHigh <= area.top) {
            sweepFront.DropBelow(yLow);
            int32_t windingBottom = 1;
            int32_t windingTop = 1;
            // Both sides list the same edges; each interval runs from one crossing to the next.
            const size_t count = std::min(bottom.size(), top.size());
            for (size_t i = 0; i < count; ++i) {
                const AppPoint& b = bottom[i];
                const AppPoint& t = top[i];
                windingBottom += WindingOf(b.y);
                windingTop += WindingOf(t.y);
                if (windingBottom != 0 || windingTop != 0 || i + 1 == count) {
                    continue;
                }
                const int32_t bottomRight = bottom[i + 1].x;
                const int32_t topRight = top[i + 1].x;
                if (bottomRight == b.x && t.x == b.x && topRight == b.x && yHigh == yLow) {
                    continue;  // an empty interval at a zero-height step
                }
                if (formed.has_value()) {
                    MorvelObj::ReserveSerials(1);
                } else {
                    formed.emplace();
                }
                formed->SetTrapezoidShape(AppPoint(b.x, yLow), bottomRight - b.x, t.x - b.x,
                                          yHigh - yLow, topRight - b.x);
                PlaceTrapezoid(*formed, area);
            }
        }
        more = sweep->EndStep();
    }
    if (!sweepFront.FileAll()) {
        ZASSERT_FAILED();
    }
    sweepFront.Reset(nullptr);
    needsRebuild = false;
    return cells;
}

bool Point2PointRouter::AddObstacleEdges(Locator* obstacleIndex, const AppRect& area,
                                         const Line* line, int32_t width, int32_t layer) {
    if (obstacleIndex == nullptr) {
        return true;
    }
    AppRect boardArea = area;
    FromRouterRect(boardArea);
    const auto grown = [&](int64_t by) {
        const int32_t grow = static_cast<int32_t>(std::clamp<int64_t>(by, 0, kWorkspaceLimit));
        return AppRect(AppRect::kCorners, std::max(boardArea.left - grow, -kWorkspaceLimit),
                       std::max(boardArea.bottom - grow, -kWorkspaceLimit),
                       std::min(boardArea.right + grow, kWorkspaceLimit),
                       std::min(boardArea.top + grow, kWorkspaceLimit));
    };
    const int64_t snap = SnapAllowance();
    // Objects within the clearance of the area always take part; one further out, when its
    // outline reaches the area.
    const AppRect near = grown(int64_t{maxClearance} + snap);
    const AppRect query = grown(OutlineReach(maxClearance, false) + snap);
    const AppRect reached = grown(snap);

    int32_t addedIndex = -1;
    int32_t previousIndex = -1;
    const bool addedGrid = UseCommonGrid(&addedIndex, &previousIndex);
    const AppRect workspace = Workspace();
    const PcbDesign* design = CurrentPcbDesign();
    bool complete = true;
    SnappedOutlines& outlines = SnappedOutlines::Shared();
    const bool keepOutlines = outlines.Use(OutlineSnapContext(), rotated);
    // The rules stay as they are through the run, so the clearance of a pair of nets and kinds
    // is worked out once; the route tool keeps the rules' cache on through a route already.
    auto* rules = design != nullptr ? dynamic_cast<PcbRulesMgr*>(design->rulesMgr) : nullptr;
    const bool cacheClearances = rules != nullptr && !rules->IsCacheEnabled();
    if (cacheClearances) {
        rules->SetCacheEnabled(true);
    }
    LocIter it(obstacleIndex);
    std::vector<AppPoint> vertices;
    for (DrawObj* object = it.StartTouching(query); object != nullptr; object = it.Next()) {
        if (line != nullptr && object->GetNetIndex() == line->GetNetIndex()) {
            continue;
        }
        if (design == nullptr || design->rulesMgr == nullptr || line == nullptr) {
            ZASSERT_FAILED();
            complete = false;
            break;
        }
        // A damaged file's object past the workspace would overflow the sweep's sums.
        const AppRect& bounds = object->GetBounds();
        if (bounds.left < workspace.left || bounds.right > workspace.right ||
            bounds.bottom < workspace.bottom || bounds.top > workspace.top) {
            continue;
        }
        const int64_t margin =
            int64_t{std::max(width, 0) / 2} + ViolationUtils::Clearance(*line, *object, layer);
        const Shape* outline = ViolationUtils::GrownShape(
            *object, layer, static_cast<int32_t>(std::clamp<int64_t>(margin, 0, kWorkspaceLimit)));
        if (outline == nullptr || outline->GetVertexCount() <= 2) {
            continue;
        }
        if (!RectsTouch(bounds, near) &&
            (outline->GetLeft() > reached.right || outline->GetRight() < reached.left ||
             outline->GetBottom() > reached.top || outline->GetTop() < reached.bottom)) {
            continue;
        }
        if (keepOutlines) {
            if (outlines.Find(object->GetSerial(), *outline, vertices)) {
                AddOutlineEdges(vertices);
                continue;
            }
        }
        std::unique_ptr<Shape> polygon;
        if (!PushUtils::SnapToGridPolygon(*outline, polygon) || polygon == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        ToRouterPolygon(polygon.get());
        vertices.clear();
        PolygonVertices(polygon.get(), &vertices);
        if (vertices.size() < 3) {
            ZASSERT_FAILED();
            continue;
        }
        if (keepOutlines) {
            outlines.Keep(object->GetSerial(), *outline, vertices);
        }
        AddOutlineEdges(vertices);
    }
    it.Reset();
    if (cacheClearances) {
        rules->SetCacheEnabled(false);
    }
    RestoreGrid(addedGrid, addedIndex, previousIndex);
    return complete;
}

void Point2PointRouter::PolygonVertices(const Shape* outline, std::vector<AppPoint>* vertices) {
    if (outline == nullptr || vertices == nullptr) {
        return;
    }
    const size_t first = vertices->size();
    const int32_t n = outline->GetVertexCount();
    int64_t twiceArea = 0;
    for (int32_t i = 0; i < n; ++i) {
        AppPoint p;
        if (!outline->GetVertex(i, p)) {
            break;
        }
        vertices->push_back(p);
    }
    // Orientation from the signed area, y up.
    const size_t count = vertices->size() - first;
    for (size_t i = 0; i < count; ++i) {
        const AppPoint& a = (*vertices)[first + i];
        const AppPoint& b = (*vertices)[first + (i + 1) % count];
        twiceArea += int64_t{a.x} * b.y - int64_t{b.x} * a.y;
    }
    if (twiceArea < 0) {
        std::reverse(vertices->begin() + static_cast<std::ptrdiff_t>(first), vertices->end());
    }
}

void Point2PointRouter::AddOutlineEdges(const std::vector<AppPoint>& v) {
    const int64_t n = static_cast<int64_t>(v.size());
    // The edges look at most three corners on and two back: with three corners or more that is
    // less than one turn either way, which one step brings back.
    const auto at = [&](int64_t i) -> const AppPoint& {
        if (n < 3) {
            return v[static_cast<size_t>(((i % n) + n) % n)];
        }
        return v[static_cast<size_t>(i < 0 ? i + n : (i >= n ? i - n : i))];
    };
    for (int64_t k = 0; k < n; ++k) {
        const AppPoint& a = at(k);
        const AppPoint& b = at(k + 1);
        // An edge beside a lower horizontal side waits one zero-height step, which leaves a
        // flat trapezoid along that side.
        bool held = false;
        if (b.y < a.y) {
            held = at(k + 2).y == b.y &&
                   (n < 5 || (at(k + 3).y > b.y && at(k - 2).y > b.y));
        } else if (b.y > a.y) {
            held = at(k - 1).y == a.y &&
                   (n < 5 || (at(k + 3).y > a.y && at(k - 2).y > a.y));
        }
        sweep->AddEdge(a, b, held);
    }
}

void Point2PointRouter::SweepTouching(const AppRect& rect, std::vector<Trapezoid*>& found) {
    sweepFront.Touching(rect, found);
}

void Point2PointRouter::PlaceTrapezoid(const Trapezoid& formed, const AppRect& area) {
    // Every corner must lie in the area: the bottom ones at the origin's height, the top ones
    // at the top.
    const int32_t top = formed.Top();
    if (formed.origin.y < area.bottom || formed.origin.y > area.top || top < area.bottom ||
        top > area.top) {
        return;
    }
    for (const int32_t x :
         {formed.origin.x, formed.LowerRight().x, formed.UpperRight().x, formed.UpperLeft().x}) {
        if (x < area.left || x > area.right) {
            return;
        }
    }
    if (area.bottom >= top) {
        return;
    }
    // The cells around the new one, asked once: the merge, the flats under it and its
    // neighbours all look at the same rectangle, and only a trimmed flat changes them.
    std::vector<Trapezoid*>& touching = placeScratch.touching;
    SweepTouching(formed.GetBounds(), touching);
    if (MergeBelow(formed, touching)) {
        return;
    }
    if (formed.bottomWidth > 0 && TrimFlatsUnder(formed, touching)) {
        SweepTouching(formed.GetBounds(), touching);
    }
    std::vector<Trapezoid*>& neighbours = placeScratch.neighbours;
    neighbours.clear();
    for (Trapezoid* other : touching) {
        if (formed.IsAdjacent(*other)) {
            neighbours.push_back(other);
        }
    }
    Trapezoid* created = nullptr;
    if (IsFlat(formed)) {
        // The new cell's number comes before the pieces': it is made only when no piece is.
        const int32_t serial = MorvelObj::ReserveSerials(1);
        std::vector<Trapezoid*>& pieces = placeScratch.pieces;
        pieces.clear();
        if (ResolveFlatTrapezoid(&formed, neighbours, &pieces)) {
            InsertPieces(pieces, neighbours);
            return;
        }
        const ReservedSerials numbered(serial);
        created = new Trapezoid(formed);
    } else {
        created = new Trapezoid(formed);
    }
    // Every one of the neighbours was found adjacent to the new cell just now.
    adjacency->Add(created);
    for (Trapezoid* other : neighbours) {
        LinkPinned(*adjacency, created, other);
    }
    FileLinked(created);
}

bool Point2PointRouter::MergeBelow(const Trapezoid& formed,
                                   const std::vector<Trapezoid*>& touching) {
    for (Trapezoid* below : touching) {
        if (below->IsPinned()) {
            continue;
        }
        // Each trial takes a serial number, as a trial copy of the cell would, so that the
        // numbers of the objects made after a decomposition stay as they are.
        MorvelObj::ReserveSerials(1);
        // The merge itself takes only a cell stacked on the other side to side or two that
        // meet at a bottom corner.
        Trapezoid::Form merged;
        const Trapezoid::MergeResult result = below->MergedForm(formed, &merged);
        if (result == Trapezoid::MergeResult::kNone) {
            continue;
        }
        const AppRect before = below->GetBounds();
        if (result == Trapezoid::MergeResult::kOther) {
            below->CopyGeometry(formed);
        } else if (result == Trapezoid::MergeResult::kNewForm) {
            below->SetTrapezoidShape(merged);
        }
        const bool grew = !(below->GetBounds() == before);
        // A cell that grew is filed again, as the last of its grid cell.
        if (grew && !sweepFront.File(below)) {
            ZASSERT_FAILED();
        }
        for (Trapezoid* other : touching) {
            if (other != below && below->IsAdjacent(*other)) {
                adjacency->Relink(below, other);
            }
        }
        return true;
    }
    return false;
}

bool Point2PointRouter::TrimFlatsUnder(const Trapezoid& formed,
                                       const std::vector<Trapezoid*>& touching) {
    const int32_t x0 = formed.origin.x;
    const int32_t x1 = formed.origin.x + formed.bottomWidth;
    std::vector<Trapezoid*>& flats = placeScratch.flats;
    flats.clear();
    for (Trapezoid* t : touching) {
        if (IsFlat(*t) && t->origin.y == formed.origin.y && t->UpperLeft().x < x1 &&
            t->UpperRight().x > x0) {
            flats.push_back(t);
        }
    }
    std::vector<Trapezoid*>& aroundFlat = placeScratch.aroundFlat;
    std::vector<Trapezoid*>& neighbours = placeScratch.flatNeighbours;
    for (Trapezoid* flat : flats) {
        SweepTouching(flat->GetBounds(), aroundFlat);
        neighbours.clear();
        for (Trapezoid* other : aroundFlat) {
            if (other != flat && flat->IsAdjacent(*other)) {
                neighbours.push_back(other);
            }
        }
        // Keep the parts of the flat trapezoid outside the new one's lower side.
        std::vector<Trapezoid*>& kept = placeScratch.kept;
        kept.clear();
        auto* rest = new Trapezoid(*flat);
        bool cutLeft = false;
        if (rest->GetBounds().left < x0 && rest->GetBounds().right > x0) {
            Trapezoid* out[3] = {};
            if (rest->SplitRightAtX(x0, out) != 0 || out[0] == nullptr) {
                ZASSERT_FAILED();
            }
            delete out[1];
            delete out[2];
            if (out[0] != nullptr) {
                kept.push_back(rest);
                rest = out[0];
                cutLeft = true;
            }
        }
        if (rest->GetBounds().left < x1 && rest->GetBounds().right > x1) {
            Trapezoid* out[3] = {};
            if (rest->SplitLeftAtX(x1, out) != 0 || out[0] == nullptr) {
                ZASSERT_FAILED();
            }
            delete out[0];
            delete out[1];
            delete out[2];
            kept.push_back(rest);
        } else if (rest->GetBounds().right <= x1) {
            delete rest;
        } else {
            if (!cutLeft) {
                ZASSERT_FAILED();
            }
            kept.push_back(rest);
        }
        adjacency->Remove(flat);
        if (!sweepFront.Unfile(flat)) {
            ZASSERT_FAILED();
        }
        delete flat;
        InsertPieces(kept, neighbours);
    }
    return !flats.empty();
}

void Point2PointRouter::InsertPieces(const std::vector<Trapezoid*>& pieces,
                                     const std::vector<Trapezoid*>& neighbours) {
    for (Trapezoid* piece : pieces) {
        // A cut never leaves a point behind.
        if (IsPoint(*piece)) {
            ZASSERT_FAILED();
            delete piece;
            continue;
        }
        InsertLinked(piece, neighbours);
    }
}

void Point2PointRouter::InsertLinked(Trapezoid* t, const std::vector<Trapezoid*>& neighbours) {
    adjacency->Add(t);
    for (Trapezoid* other : neighbours) {
        if (t->IsAdjacent(*other)) {
            LinkPinned(*adjacency, t, other);
        }
    }
    FileLinked(t);
}

void Point2PointRouter::FileLinked(Trapezoid* t) {
    if (!sweepFront.FileNew(t)) {
        // A cell the index cannot hold would be lost to both: it goes.
        ZASSERT_FAILED();
        adjacency->Remove(t);
        delete t;
    }
}

bool Point2PointRouter::ResolveFlatTrapezoid(const Trapezoid* flat,
                                             const std::vector<Trapezoid*>& below,
                                             std::vector<Trapezoid*>* pieces) {
    if (flat == nullptr || pieces == nullptr) {
        return false;
    }
    std::vector<Trapezoid*>& uppers = placeScratch.uppers;
    uppers.clear();
    for (Trapezoid* t : below) {
        if (t->UpperLeft() != t->UpperRight()) {
            uppers.push_back(t);
        }
    }
    // By the left end of the top, stably: an insertion sort, as a cell has few neighbours and a
    // stable sort would take a buffer from the heap each time.
    for (size_t i = 1; i < uppers.size(); ++i) {
        Trapezoid* const t = uppers[i];
        const int32_t x = t->UpperLeft().x;
        size_t j = i;
        for (; j > 0 && x < uppers[j - 1]->UpperLeft().x; --j) {
            uppers[j] = uppers[j - 1];
        }
        uppers[j] = t;
    }
    auto* rest = new Trapezoid(*flat);
    bool cut = false;
    const auto starts = [&] { return rest->GetBounds().left; };
    const auto ends = [&] { return rest->GetBounds().right; };
    for (const Trapezoid* upper : uppers) {
        const int32_t ul = upper->UpperLeft().x;
        const int32_t ur = upper->UpperRight().x;
        if (starts() < ul && ends() > ul) {
            Trapezoid* out[3] = {};
            if (rest->SplitRightAtX(ul, out) != 0 || out[0] == nullptr) {
                ZASSERT_FAILED();
            }
            delete out[1];
            delete out[2];
            if (out[0] == nullptr) {
                break;
            }
            pieces->push_back(rest);
            rest = out[0];
            cut = true;
        } else if (ends() <= ul) {
            break;
        }
        if (starts() < ur && ends() > ur) {
            Trapezoid* out[3] = {};
            if (rest->SplitLeftAtX(ur, out) != 0 || out[0] == nullptr) {
                ZASSERT_FAILED();
            }
            delete out[0];
            delete out[1];
            delete out[2];
            cut = true;
        } else if (ends() <= ur) {
            delete rest;
            return true;
        }
    }
    if (cut) {
        pieces->push_back(rest);
    } else {
        delete rest;
    }
    return cut;
}
