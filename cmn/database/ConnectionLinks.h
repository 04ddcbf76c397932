// The objects one net member is directly connected to, in the order they were linked. Most
// members have one to three links, so those are held in place. A longer list (a connection
// line meets four or five objects, a plane many pads) keeps its first two in place and the
// rest in a heap buffer, whose room follows from the count alone, so that no slot is spent
// on it. Never owns the objects.
#pragma once

#include <cstdint>

class ConnectionLinks {
public:
    ConnectionLinks() = default;
    ConnectionLinks(const ConnectionLinks&) = delete;
    ConnectionLinks& operator=(const ConnectionLinks&) = delete;
    ~ConnectionLinks();

    int32_t GetCount() const { return count; }
    // False (out untouched) outside 0..count-1.
    bool GetAt(int32_t index, void** out) const;
    // False when the list cannot grow.
    bool Append(void* item);
    // The last entry is tried first, since removing the newest link is the common case.
    int32_t IndexOf(const void* item) const;
    // Removes the entry IndexOf finds, keeping the others in order; null when absent.
    void* Remove(void* item);

private:
    static constexpr int32_t kInPlace = 3;
    // Entries kept in place while the rest are on the heap.
    static constexpr int32_t kHeadInPlace = kInPlace - 1;

    // More links than fit in place spill to the heap; fewer are always moved back in place.
    bool OnHeap() const { return count > kInPlace; }
    // The heap buffer's room for a tail of the length: it is at least this, since it only
    // grows to it and removals leave it as it was.
    static int64_t TailCapacity(int64_t length);
    void* At(int32_t index) const {
        return index < kHeadInPlace || !OnHeap() ? entries[index] : tail()[index - kHeadInPlace];
    }
    void*& At(int32_t index) {
        return index < kHeadInPlace || !OnHeap() ? entries[index] : tail()[index - kHeadInPlace];
    }
    void** tail() const { return static_cast<void**>(entries[kHeadInPlace]); }

    // On the heap, the last slot points at the buffer of entries kHeadInPlace onwards.
    void* entries[kInPlace] = {};
    int32_t count = 0;
};
