// Links of the router's cells: adjacency lists in graph mode, parent and child lists in tree
// mode.
#define ZASSERT_SOURCE "Pcb/Point2PointRouter"
#include "Pcb/router/TrapezoidGraph.h"

#include <algorithm>

#include "Pcb/router/RouterTrapezoid.h"
#include "gen/Assert.h"

namespace {

// The first occurrence goes, the rest close up; false when there is none.
bool EraseFirstLink(std::vector<RouterTrapezoid*>& list, const RouterTrapezoid* t) {
    const auto it = std::find(list.begin(), list.end(), t);
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

}  // namespace

void TrapezoidGraph::Add(RouterTrapezoid* t) {
    ZASSERT(t != nullptr);
    if (t != nullptr) {
        members.push_back(t);
    }
}

void TrapezoidGraph::Link(RouterTrapezoid* a, RouterTrapezoid* b) {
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

void TrapezoidGraph::Unlink(RouterTrapezoid* a, RouterTrapezoid* b) {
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

void TrapezoidGraph::Relink(RouterTrapezoid* a, RouterTrapezoid* b) {
    ZASSERT(a != b);
    Unlink(a, b);
    Link(a, b);
}

void TrapezoidGraph::Remove(RouterTrapezoid* t) {
    if (t == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (treeMode != 0) {
        const std::vector<RouterTrapezoid*> parents = t->parents;
        for (RouterTrapezoid* parent : parents) {
            Unlink(t, parent);
        }
        const std::vector<RouterTrapezoid*> children = t->children;
        for (RouterTrapezoid* child : children) {
            Unlink(child, t);
        }
    } else {
        const std::vector<RouterTrapezoid*> neighbours = t->neighbours;
        for (RouterTrapezoid* neighbour : neighbours) {
            Unlink(t, neighbour);
        }
    }
    if (!EraseFirstLink(members, t)) {
        ZASSERT_FAILED();
    }
}

void TrapezoidGraph::Neighbours(const RouterTrapezoid* t,
                                std::vector<RouterTrapezoid*>& out) const {
    out.clear();
    if (t == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const std::vector<RouterTrapezoid*>& list = treeMode != 0 ? t->parents : t->neighbours;
    out.insert(out.end(), list.begin(), list.end());
}

void TrapezoidGraph::Clear() {
    for (RouterTrapezoid* t : members) {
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
