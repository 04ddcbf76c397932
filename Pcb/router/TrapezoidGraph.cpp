// Links of the router's cells: adjacency lists in graph mode, parent and child lists in tree
// mode.
#define ZASSERT_SOURCE "Pcb/Point2PointRouter"
#include "Pcb/router/TrapezoidGraph.h"

#include <algorithm>

#include "Pcb/router/RouterTrapezoid.h"
#include "gen/Assert.h"

namespace {

// The first occurrence goes, the rest close up; false when there is none.
bool EraseFirstLink(std::vector<Point2PointRouter::Trapezoid*>& list,
                    const Point2PointRouter::Trapezoid* t) {
    const auto it = std::find(list.begin(), list.end(), t);
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

}  // namespace

void Point2PointRouter::TrapezoidGraph::Add(Trapezoid* t) {
    ZASSERT(t != nullptr);
    if (t != nullptr) {
        members.push_back(t);
    }
}

void Point2PointRouter::TrapezoidGraph::Link(Trapezoid* a, Trapezoid* b) {
    if (a == nullptr || b == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (treeMode != 0) {
        a->parents.push_back(b);
        b->children.push_back(a);
    } else {
        a->neighbours.push_back(b);
        b->neighbours.push_back(a);
    }
}

void Point2PointRouter::TrapezoidGraph::Unlink(Trapezoid* a, Trapezoid* b) {
    if (a == nullptr || b == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (treeMode != 0) {
        EraseFirstLink(a->parents, b);
        EraseFirstLink(b->children, a);
    } else {
        EraseFirstLink(a->neighbours, b);
        EraseFirstLink(b->neighbours, a);
    }
}

void Point2PointRouter::TrapezoidGraph::Relink(Trapezoid* a, Trapezoid* b) {
    ZASSERT(a != b);
    Unlink(a, b);
    Link(a, b);
}

void Point2PointRouter::TrapezoidGraph::Remove(Trapezoid* t) {
    if (t == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (treeMode != 0) {
        const std::vector<Trapezoid*> parents = t->parents;
        for (Trapezoid* parent : parents) {
            Unlink(t, parent);
        }
        const std::vector<Trapezoid*> children = t->children;
        for (Trapezoid* child : children) {
            Unlink(child, t);
        }
    } else {
        const std::vector<Trapezoid*> neighbours = t->neighbours;
        for (Trapezoid* neighbour : neighbours) {
            Unlink(t, neighbour);
        }
    }
    if (!EraseFirstLink(members, t)) {
        ZASSERT_FAILED();
    }
}

void Point2PointRouter::TrapezoidGraph::Neighbours(const Trapezoid* t,
                                                   std::vector<Trapezoid*>& out) const {
    out.clear();
    if (t == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const std::vector<Trapezoid*>& list = treeMode != 0 ? t->parents : t->neighbours;
    out.insert(out.end(), list.begin(), list.end());
}

void Point2PointRouter::TrapezoidGraph::Clear() {
    for (Trapezoid* t : members) {
        if (t == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (treeMode != 0) {
            t->parents.clear();
            t->children.clear();
        } else {
            t->neighbours.clear();
        }
    }
    members.clear();
    members.shrink_to_fit();
}
