// The objects one net member is directly connected to, in the order they were linked. Most
// members have one to three links, so those are held in place and only a longer list (a
// plane's pads, a busy pad) takes a heap buffer. Never owns the objects.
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
    static int64_t GrownCapacity(int64_t count);

    // More links than fit in place live on the heap; fewer are always moved back in place.
    bool OnHeap() const { return count > kInPlace; }
    void* const* Items() const { return OnHeap() ? heap.items : inPlace; }
    void** Items() { return OnHeap() ? heap.items : inPlace; }

    struct Heap {
        void** items;
        int64_t capacity;
    };
    union {
        void* inPlace[kInPlace] = {};
        Heap heap;
    };
    int32_t count = 0;
};
