// The links between the router's cells: the adjacency of the free-space decomposition (graph
// mode) or the search tree of one route query (tree mode). The links live in the cells' own
// lists; the graph keeps the cells it has taken, in order. The router names it
// Point2PointRouter::TrapezoidGraph.
#pragma once

#include <cstdint>
#include <vector>

class RouterTrapezoid;

class TrapezoidGraph {
public:
    explicit TrapezoidGraph(bool treeMode = false) : treeMode(treeMode) {}

    bool IsTreeMode() const { return treeMode; }
    // No duplicate check.
    void Add(RouterTrapezoid* t);
    // Graph mode: each in the other's neighbours. Tree mode: b becomes a's parent.
    void Link(RouterTrapezoid* a, RouterTrapezoid* b);
    // The first occurrence of each in the other's list goes; a missing one is ignored.
    void Unlink(RouterTrapezoid* a, RouterTrapezoid* b);
    void UnlinkPair(RouterTrapezoid* a, RouterTrapezoid* b) { Unlink(a, b); }
    // Moves each to the end of the other's list.
    void Relink(RouterTrapezoid* a, RouterTrapezoid* b);
    // Unlinks t from everything it is linked to, then drops it from the members.
    void Remove(RouterTrapezoid* t);
    // t's neighbours (graph mode) or parents (tree mode), in order.
    void Neighbours(const RouterTrapezoid* t, std::vector<RouterTrapezoid*>& out) const;
    // Empties every member's lists of this mode, then the members.
    void Clear();

    const std::vector<RouterTrapezoid*>& Members() const { return members; }

private:
    uint8_t treeMode = 0;
    std::vector<RouterTrapezoid*> members;
};
