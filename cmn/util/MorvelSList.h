// Singly linked list of object pointers. Never owns the objects; must be emptied before it
// is destroyed.
#pragma once

#include <cstdint>

#include "cmn/util/MorvelCollection.h"

class MorvelSList : public MorvelCollection {
public:
    struct Node {
        Node* next;
        void* item;
    };

    MorvelSList() : MorvelCollection(kKindSList) {}
    MorvelSList(const MorvelSList&) = delete;
    MorvelSList& operator=(const MorvelSList&) = delete;
    ~MorvelSList() override;

    bool Append(void* item) override;
    // Unlinks the first node holding the item.
    void* Remove(void* item) override;
    void* Pop() override { return PopFirst(); }
    bool Truncate(void* item) override { return TruncateFrom(item); }
    bool First(void** out) override;
    bool Next(void** out) override;
    // Found from the head.
    bool Prev(void** out) override;
    bool Last(void** out) override;
    bool Current(void** out) override;
    bool IsEqual(const MorvelCollection& other) const override;

    void* PopFirst();
    // Frees the item's node and every node after it; null means the first item.
    bool TruncateFrom(void* item);

    // The node whose next is the given node; null for the head or an absent node.
    Node* FindPrevNode(const Node* node) const;
    // Frees the node; finds its previous node when none is given.
    void Unlink(Node* node, Node* prev);
    // Appends every item to an empty target.
    bool CopyTo(MorvelCollection& target) const;
    bool InsertSorted(void* item, MorvelCompareFn compare);
    // Position 0 makes the item the head; otherwise it goes behind the position-th node.
    bool InsertAt(void* item, int32_t position);

    Node* GetHead() const { return head; }
    Node* GetTail() const { return tail; }

private:
    // A new node for the item behind prev (at the head when prev is null); false when memory
    // runs out.
    bool LinkAfter(Node* prev, void* item);

    Node* head = nullptr;
    Node* tail = nullptr;
    Node* cursor = nullptr;
};
