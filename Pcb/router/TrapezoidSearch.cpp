// The search for a chain of touching trapezoids between the two ends of a route: a shortest
// path by rectilinear length through the crossing points, recorded as a tree of parent links.
#define ZASSERT_SOURCE "Pcb/Point2PointRouter"
#include "gen/Assert.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Pcb/router/Point2PointRouter.h"
#include "Pcb/router/RouterTrapezoid.h"
#include "Pcb/router/TPriorityQueue.h"
#include "Pcb/router/TrapezoidGraph.h"
#include "cmn/database/LocIter.h"

namespace {

using Trapezoid = Point2PointRouter::Trapezoid;
using SearchEntry = Point2PointRouter::SearchEntry;

// Cheapest first. Equal keys do not stop a rising entry, so the latest of equal costs comes out
// first; a sinking one stays above equal children.
struct CheaperEntry {
    bool operator()(const SearchEntry& a, const SearchEntry& b) const { return a.cost < b.cost; }
};

// Keeps each queued trapezoid's slot, so that a neighbour's entry is found without a scan.
struct EntrySlots {
    void operator()(const SearchEntry& e, int32_t slot) const { e.trapezoid->heapSlot = slot; }
};

using SearchQueue = TPriorityQueue<SearchEntry, CheaperEntry, EntrySlots>;

// The cost of a chain saturates below the unreached mark instead of wrapping.
int32_t AddCost(int32_t cost, int32_t step) {
    const int64_t sum = int64_t{cost} + step;
    return static_cast<int32_t>(std::min<int64_t>(sum, Point2PointRouter::kUnreached - 1));
}

}  // namespace

int32_t Point2PointRouter::StepCost(Trapezoid* from, const AppPoint& entry, Trapezoid* to,
                                    Trapezoid* goalTrapezoid, const AppPoint& goalPoint,
                                    AppPoint* crossing) {
    AppPoint low;
    AppPoint high;
    if (to == goalTrapezoid) {
        *crossing = goalPoint;
    } else if (from != nullptr && to != nullptr && SharedEdgeSpan(*from, *to, low, high)) {
        const int32_t x = entry.x < low.x ? low.x : std::min(high.x, entry.x);
        *crossing = AppPoint(x, low.y);
    } else if (to != nullptr) {
        *crossing = to->Anchor();
    } else {
        *crossing = entry;
    }
    const int64_t cost = std::llabs(int64_t{crossing->x} - entry.x) +
                         std::llabs(int64_t{crossing->y} - entry.y);
    return static_cast<int32_t>(std::min<int64_t>(cost, kUnreached - 1));
}

bool Point2PointRouter::SearchTrapezoids(Trapezoid* root, Trapezoid* goalTrapezoid,
                                         const AppPoint& rootPoint, const AppPoint& goalPoint,
                                         TrapezoidLocator* trapezoids, TrapezoidGraph* graph,
                                         TrapezoidGraph* tree) {
    if (tree == nullptr || trapezoids == nullptr || graph == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Every cell is queued: room for all of them at once.
    searchRoom.reserve(static_cast<size_t>(std::max(trapezoids->GetObjectCount(), 10)));
    SearchQueue queue(std::move(searchRoom));
    {
        LocIter it(trapezoids);
        for (DrawObj* object = it.StartAll(); object != nullptr; object = it.Next()) {
            auto* t = static_cast<Trapezoid*>(object);
            if (t == root) {
                queue.Push(SearchEntry{t, 0, rootPoint});
            } else {
                queue.Push(SearchEntry{t, kUnreached, t->Anchor()});
            }
        }
    }
    std::vector<Trapezoid*> neighbours;
    std::vector<Trapezoid*> parents;
    bool found = false;
    while (!queue.IsEmpty()) {
        SearchEntry e;
        queue.Pop(e);
        if (e.cost == kUnreached) {
            break;
        }
        // Only the root is popped before it was reached: every other entry of a finite cost
        // joined the tree when its cost first came down.
        if (e.trapezoid == root) {
            tree->Add(e.trapezoid);
        }
        if (e.trapezoid == goalTrapezoid) {
            found = true;
            break;
        }
        graph->Neighbours(e.trapezoid, neighbours);
        for (Trapezoid* n : neighbours) {
            if (avoidSlivers && n != goalTrapezoid && n->Origin() == n->LowerRight() &&
                n->UpperLeft() == n->UpperRight()) {
                continue;
            }
            const int32_t slot = n->heapSlot;
            if (slot < 0 || slot >= queue.Count() || queue.At(slot).trapezoid != n) {
                continue;  // already popped
            }
            AppPoint crossing;
            const int32_t step =
                StepCost(e.trapezoid, e.entry, n, goalTrapezoid, goalPoint, &crossing);
            const int32_t cost = AddCost(e.cost, step);
            const bool reached = queue.At(slot).cost != kUnreached;
            if (cost >= queue.At(slot).cost) {
                continue;
            }
            queue.Update(slot, SearchEntry{n, cost, crossing});
            if (reached) {
                tree->Neighbours(n, parents);
                ZASSERT(parents.size() == 1);
                for (Trapezoid* parent : parents) {
                    tree->Unlink(n, parent);
                }
            } else {
                tree->Add(n);
            }
            tree->Link(n, e.trapezoid);
            if (n == goalTrapezoid) {
                found = true;
                break;
            }
        }
        if (found) {
            break;
        }
    }
    // The slots of what is still queued are the search's own business; leave none behind.
    searchRoom = queue.TakeRoom();
    return found;
}
