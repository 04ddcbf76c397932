// Singly linked list of object pointers.
#include "cmn/util/MorvelSList.h"

#include <new>

#define ZASSERT_SOURCE "cmn/MorvSlst"
#include "gen/Assert.h"

MorvelSList::~MorvelSList() {
    // The list must have been emptied; the nodes are freed anyway so nothing leaks.
    ZASSERT(head == nullptr);
    while (head != nullptr) {
        // Read ahead of the delete, because the link is gone once its node is freed.
        Node* next = head->next;
        delete head;
        head = next;
    }
}

// Goes straight to the end through tail, without a walk. A failed allocation is answered before
// any link or count changes, so the list stays as it was.
bool MorvelSList::Append(void* item) {
    Node* node = new (std::nothrow) Node{nullptr, item};
    if (node == nullptr) {
        return false;
    }
    if (tail != nullptr) {
        tail->next = node;
    } else {
        head = node;
    }
    tail = node;
    ++count;
    return true;
}

MorvelSList::Node* MorvelSList::FindPrevNode(const Node* node) const {
    // Null has to be turned away here: the last node's next is null, so the walk would answer the
    // tail.
    if (node == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    for (Node* n = head; n != nullptr; n = n->next) {
        if (n->next == node) {
            return n;
        }
    }
    return nullptr;
}

// Keeps head, tail, cursor and count in step with the nodes. A caller that has just walked the
// list passes the node before, which saves a second walk. A prev that does not lead to the node is
// asserted and nothing changes.
void MorvelSList::Unlink(Node* node, Node* prev) {
    if (node == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The head has no node before it: popping the first of a long list must not walk it.
    if (prev == nullptr && node != head) {
        prev = FindPrevNode(node);
    }
    // A null prev at this point means that the node is the head or is not in the list; the else
    // branch tells the two apart.
    if (prev != nullptr) {
        if (prev->next != node) {
            ZASSERT_FAILED();
            return;
        }
        prev->next = node->next;
        // Without this step the next Append would link its node to freed memory.
        if (tail == node) {
            tail = prev;
        }
    } else {
        if (head != node) {
            ZASSERT_FAILED();
            return;
        }
        head = node->next;
        if (head == nullptr) {
            tail = nullptr;
            cursor = nullptr;
        }
    }
    // A cursor on the removed node is cleared, not moved on. Next, Prev and Current then answer
    // false until First or Last places it again.
    if (cursor == node) {
        cursor = nullptr;
    }
    delete node;
    --count;
    ZASSERT(count >= 0);
}

void* MorvelSList::PopFirst() {
    if (head == nullptr) {
        return nullptr;
    }
    void* item = head->item;
    Unlink(head, nullptr);
    return item;
}

void* MorvelSList::Remove(void* item) {
    Node* prev = nullptr;
    // prev trails n by one node, so Unlink gets both and need not search. Items are matched by
    // address.
    for (Node* n = head; n != nullptr; prev = n, n = n->next) {
        if (n->item == item) {
            Unlink(n, prev);
            return item;
        }
    }
    return nullptr;
}

// An item that is not found answers false and leaves the list untouched. Cutting A, B, C, D from C
// frees two nodes and leaves A, B with tail on B.
bool MorvelSList::TruncateFrom(void* item) {
    if (head == nullptr && item == nullptr) {
        return true;
    }
    Node* prev = nullptr;
    Node* node = head;
    if (item != nullptr) {
        while (node != nullptr && node->item != item) {
            prev = node;
            node = node->next;
        }
        if (node == nullptr) {
            return false;
        }
    }
    while (node != nullptr) {
        Node* next = node->next;
        delete node;
        --count;
        node = next;
    }
    if (prev != nullptr) {
        prev->next = nullptr;
        tail = prev;
    } else {
        head = nullptr;
        tail = nullptr;
    }
    // Cleared even when its node survived the cut, so an iteration has to start again after a
    // successful truncation.
    cursor = nullptr;
    return true;
}

bool MorvelSList::First(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    cursor = head;
    if (cursor == nullptr) {
        return false;
    }
    *out = cursor->item;
    return true;
}

bool MorvelSList::Next(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // On the last node the cursor stays where it is, so Current still answers that item and Next
    // can go on after a later Append.
    if (cursor == nullptr || cursor->next == nullptr) {
        return false;
    }
    cursor = cursor->next;
    *out = cursor->item;
    return true;
}

bool MorvelSList::Prev(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (cursor == nullptr || cursor == head) {
        return false;
    }
    // Each step back is a walk from the head; going backwards through a long list costs time in
    // the order of its length squared.
    Node* prev = FindPrevNode(cursor);
    if (prev == nullptr) {
        return false;
    }
    cursor = prev;
    *out = cursor->item;
    return true;
}

bool MorvelSList::Last(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (tail == nullptr) {
        return false;
    }
    cursor = tail;
    *out = cursor->item;
    return true;
}

bool MorvelSList::Current(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (cursor == nullptr) {
        return false;
    }
    *out = cursor->item;
    return true;
}

bool MorvelSList::IsEqual(const MorvelCollection& other) const {
    if (other.GetKind() != kKindSList) {
        ZASSERT_FAILED();
        return false;
    }
    // The kind check above is what makes this cast valid. Equality then means the same pointers in
    // the same order, not objects with equal contents.
    const auto& list = static_cast<const MorvelSList&>(other);
    if (count != list.count) {
        return false;
    }
    for (Node *a = head, *b = list.head; a != nullptr && b != nullptr; a = a->next, b = b->next) {
        if (a->item != b->item) {
            return false;
        }
    }
    return true;
}

bool MorvelSList::CopyTo(MorvelCollection& target) const {
    if (target.GetCount() != 0) {
        return false;
    }
    // Pointers are copied, so both collections refer to the same objects. If an Append fails, the
    // items added before it stay in the target.
    for (Node* n = head; n != nullptr; n = n->next) {
        if (!target.Append(n->item)) {
            return false;
        }
    }
    return true;
}

// Expects a list already in the order of compare. Equal items are stepped over, so a new 3 put
// into 1, 3, 5 lands between the old 3 and the 5.
bool MorvelSList::InsertSorted(void* item, MorvelCompareFn compare) {
    Node* prev = nullptr;
    Node* at = head;
    while (at != nullptr && compare(item, at->item) >= 0) {
        prev = at;
        at = at->next;
    }
    return LinkAfter(prev, item);
}

bool MorvelSList::InsertAt(void* item, int32_t position) {
    if (position < 0 || position > count) {
        return false;
    }
    Node* prev = nullptr;
    // The first turn lands on the head and later ones move on by one: position 2 stops at the
    // second node and the item becomes the third. Position 0 leaves prev null.
    for (int32_t i = 0; i < position; ++i) {
        prev = prev == nullptr ? head : prev->next;
    }
    return LinkAfter(prev, item);
}

bool MorvelSList::LinkAfter(Node* prev, void* item) {
    // The new node takes over the rest of the list before prev is pointed at it, so nothing is cut
    // off.
    Node* node = new (std::nothrow) Node{prev != nullptr ? prev->next : head, item};
    if (node == nullptr) {
        return false;
    }
    if (prev != nullptr) {
        prev->next = node;
    } else {
        head = node;
    }
    // Holds for an insert at the end and for the first item of an empty list.
    if (node->next == nullptr) {
        tail = node;
    }
    ++count;
    return true;
}
