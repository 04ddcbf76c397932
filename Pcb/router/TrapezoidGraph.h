// The links between the router's cells: the adjacency of the free-space decomposition (graph
// mode) or the search tree of one route query (tree mode). The adjacency lives in the cells'
// own lists; the tree's links live in one store of the tree's, so that a search does not
// allocate for each cell it reaches. The graph keeps the cells it has taken, in order. The
// router names it Point2PointRouter::TrapezoidGraph.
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
    // Tree mode: t's children, in order.
    void Children(const RouterTrapezoid* t, std::vector<RouterTrapezoid*>& out) const;
    // Empties every member's lists of this mode (in tree mode, the lists of every linked
    // cell), then the members.
    void Clear();

    const std::vector<RouterTrapezoid*>& Members() const { return members; }

private:
    // One link of the tree: `parent` in the child's parent list and `child` in the parent's
    // child list, each list chained through the store in the order of linking.
    struct TreeLink {
        RouterTrapezoid* child = nullptr;  // null: a free slot
        RouterTrapezoid* parent = nullptr;
        int32_t nextParent = -1;  // in the child's parent list; in the free chain when free
        int32_t nextChild = -1;   // in the parent's child list
    };
    void LinkTree(RouterTrapezoid* child, RouterTrapezoid* parent);
    void UnlinkTree(RouterTrapezoid* child, RouterTrapezoid* parent);
    // Takes the link out of its parent's child list.
    void DetachChild(int32_t slot);
    // Whether the slot holds a link of this tree: a cell's list may only name such slots.
    bool HoldsLink(int32_t slot) const;
    void ClearTree();

    uint8_t treeMode = 0;
    std::vector<RouterTrapezoid*> members;
    std::vector<TreeLink> treeLinks;
    int32_t firstFreeLink = -1;
};
