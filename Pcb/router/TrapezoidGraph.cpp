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

// A cell of the decomposition has a few neighbours above and below: room for them at once
// spares the list its first regrowths.
constexpr size_t kNeighbourRoom = 4;

void AppendNeighbour(std::vector<RouterTrapezoid*>& list, RouterTrapezoid* t) {
    // An emptied list keeps its storage, so the reserve runs only for a list that has none yet.
    if (list.capacity() == 0) {
        list.reserve(kNeighbourRoom);
    }
    list.push_back(t);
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
        LinkTree(a, b);
    } else {
        AppendNeighbour(a->neighbours, b);
        AppendNeighbour(b->neighbours, a);
    }
}

// In tree mode the order of the arguments counts: a is the child and b the parent, and a call with
// the two swapped looks for the opposite link. In graph mode either order does the same.
void TrapezoidGraph::Unlink(RouterTrapezoid* a, RouterTrapezoid* b) {
    if (a == nullptr || b == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (treeMode != 0) {
        UnlinkTree(a, b);
    } else {
        EraseFirstLink(a->neighbours, b);
        EraseFirstLink(b->neighbours, a);
    }
}

void TrapezoidGraph::Relink(RouterTrapezoid* a, RouterTrapezoid* b) {
    ZASSERT(a != b);
    // Unlinking comes first so that a pair not yet linked ends up linked; the other way round, the
    // new link would be the one taken out again.
    Unlink(a, b);
    Link(a, b);
}

void TrapezoidGraph::Remove(RouterTrapezoid* t) {
    if (t == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (treeMode != 0) {
        // Unlink changes the very lists being walked, so both loops run over copies. A parent
        // linked twice is in the copy twice, and each pass takes one of its links.
        std::vector<RouterTrapezoid*> parents;
        Neighbours(t, parents);
        for (RouterTrapezoid* parent : parents) {
            Unlink(t, parent);
        }
        std::vector<RouterTrapezoid*> children;
        Children(t, children);
        for (RouterTrapezoid* child : children) {
            Unlink(child, t);
        }
    } else {
        const std::vector<RouterTrapezoid*> neighbours = t->neighbours;
        for (RouterTrapezoid* neighbour : neighbours) {
            Unlink(t, neighbour);
        }
    }
    // Only the first entry goes, so a cell added twice is still a member once. A cell that was
    // never added has already lost its links when this reports it.
    if (!EraseFirstLink(members, t)) {
        ZASSERT_FAILED();
    }
}

void TrapezoidGraph::Neighbours(const RouterTrapezoid* t,
                                std::vector<RouterTrapezoid*>& out) const {
    // A failed call thus leaves no old entries behind. In graph mode out must not be t's own
    // neighbour list, which would be emptied before it is copied.
    out.clear();
    if (t == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (treeMode == 0) {
        out.insert(out.end(), t->neighbours.begin(), t->neighbours.end());
        return;
    }
    for (int32_t slot = t->treeParents.first; slot >= 0; slot = treeLinks[slot].nextParent) {
        // The check comes before the slot is read. On failure the parents gathered so far stay in
        // out.
        if (!HoldsLink(slot)) {
            ZASSERT_FAILED();
            return;
        }
        out.push_back(treeLinks[slot].parent);
    }
}

void TrapezoidGraph::Children(const RouterTrapezoid* t, std::vector<RouterTrapezoid*>& out) const {
    out.clear();
    if (t == nullptr || treeMode == 0) {
        ZASSERT_FAILED();
        return;
    }
    for (int32_t slot = t->treeChildren.first; slot >= 0; slot = treeLinks[slot].nextChild) {
        if (!HoldsLink(slot)) {
            ZASSERT_FAILED();
            return;
        }
        out.push_back(treeLinks[slot].child);
    }
}

void TrapezoidGraph::Clear() {
    if (treeMode != 0) {
        ClearTree();
    } else {
        // Only members are reached here: a cell that was linked but never added keeps its list.
        for (RouterTrapezoid* t : members) {
            if (t == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            t->neighbours.clear();
        }
    }
    members.clear();
    members.shrink_to_fit();
}

void TrapezoidGraph::LinkTree(RouterTrapezoid* child, RouterTrapezoid* parent) {
    // Freed slots are used up before the store grows. Growth may move the links, so the lists name
    // them by index; a pointer kept across emplace_back could dangle.
    int32_t slot = firstFreeLink;
    if (slot >= 0) {
        firstFreeLink = treeLinks[slot].nextParent;
    } else {
        slot = static_cast<int32_t>(treeLinks.size());
        treeLinks.emplace_back();
    }
    // The new link ends both lists, hence no successor in either. With slot 0 already linking a
    // child to p, a second child's link in slot 1 sets treeLinks[0].nextChild to 1 and p's last to
    // 1, while the second child's own list starts and ends at 1.
    treeLinks[slot] = TreeLink{child, parent, -1, -1};
    RouterTrapezoid::TreeList& parents = child->treeParents;
    (parents.last >= 0 ? treeLinks[parents.last].nextParent : parents.first) = slot;
    parents.last = slot;
    RouterTrapezoid::TreeList& children = parent->treeChildren;
    (children.last >= 0 ? treeLinks[children.last].nextChild : children.first) = slot;
    children.last = slot;
}

// Both lists hold the links of one pair in the order they were made, and each unlink takes the
// first: the first such link of the child's parent list is the first of the parent's child
// list, and goes from both.
void TrapezoidGraph::UnlinkTree(RouterTrapezoid* child, RouterTrapezoid* parent) {
    RouterTrapezoid::TreeList& parents = child->treeParents;
    int32_t previous = -1;
    for (int32_t slot = parents.first; slot >= 0; slot = treeLinks[slot].nextParent) {
        if (!HoldsLink(slot)) {
            ZASSERT_FAILED();
            return;
        }
        if (treeLinks[slot].parent == parent) {
            const int32_t next = treeLinks[slot].nextParent;
            (previous >= 0 ? treeLinks[previous].nextParent : parents.first) = next;
            if (parents.last == slot) {
                parents.last = previous;
            }
            // This must run before the slot is wiped: it needs the link's parent and nextChild,
            // and HoldsLink refuses a slot whose child is null.
            DetachChild(slot);
            treeLinks[slot] = TreeLink{};
            // The free chain is last in, first out: with slot 2 free, freeing slot 5 makes 5 the
            // first and 2 its nextParent, so the next LinkTree takes 5.
            treeLinks[slot].nextParent = firstFreeLink;
            firstFreeLink = slot;
            return;
        }
        previous = slot;
    }
}

// The match is by slot and not by child, so with several links between one pair exactly this one
// goes. The list is singly linked, so the walk from its start is what finds the predecessor.
void TrapezoidGraph::DetachChild(int32_t slot) {
    RouterTrapezoid::TreeList& children = treeLinks[slot].parent->treeChildren;
    int32_t previous = -1;
    for (int32_t at = children.first; at >= 0; at = treeLinks[at].nextChild) {
        if (!HoldsLink(at)) {
            break;
        }
        if (at == slot) {
            (previous >= 0 ? treeLinks[previous].nextChild : children.first) =
                treeLinks[at].nextChild;
            if (children.last == slot) {
                children.last = previous;
            }
            return;
        }
        previous = at;
    }
    ZASSERT_FAILED();
}

// The slot must not be negative; the callers' loops end at the first negative index. True means in
// range and in use, not that the link belongs to the cell whose list named it.
bool TrapezoidGraph::HoldsLink(int32_t slot) const {
    return slot < static_cast<int32_t>(treeLinks.size()) && treeLinks[slot].child != nullptr;
}

// Every linked cell is an end of a live link: resetting the ends of those empties all lists.
void TrapezoidGraph::ClearTree() {
    for (const TreeLink& link : treeLinks) {
        if (link.child != nullptr) {
            link.child->treeParents = RouterTrapezoid::TreeList{};
            link.parent->treeChildren = RouterTrapezoid::TreeList{};
        }
    }
    // The store keeps its capacity for the next tree. The free chain has to be reset with it, or
    // LinkTree would index into the emptied store.
    treeLinks.clear();
    firstFreeLink = -1;
}
