// The objects one net member is directly connected to, in the order they were linked. Most
// members have one to three links, so those are held in place. A longer list (a connection
// line meets four to eight objects, a plane many pads) keeps its first two in place and the
// rest in a heap buffer. The list takes three words and no more: the items are objects, at
// least four-aligned, so the count lives in the low bits of the first two words, and only a
// list longer than ten keeps it at the head of its buffer. The buffer's room follows from the
// count alone. Never owns the objects.
#pragma once

#include <cstdint>

class ConnectionLinks {
public:
    ConnectionLinks() = default;
    ConnectionLinks(const ConnectionLinks&) = delete;
    ConnectionLinks& operator=(const ConnectionLinks&) = delete;
    ~ConnectionLinks();

    int32_t GetCount() const {
        if (!OnHeap()) {
            return static_cast<int32_t>(words[0] & kTagMask);
        }
        const uintptr_t code = Code();
        return code != kCountInBuffer ? static_cast<int32_t>(code) + kInPlace + 1
                                      : static_cast<int32_t>(Buffer()[0]);
    }
    // False (out untouched) outside 0..count-1.
    bool GetAt(int32_t index, void** out) const {
        if (out == nullptr || index < 0 || index >= GetCount()) {
            return false;
        }
        *out = reinterpret_cast<void*>(Get(index));
        return true;
    }
    // False when the list cannot grow, or for an item that is not four-aligned. Inline while
    // the list stays in place, as most do.
    bool Append(void* item) {
        const auto value = reinterpret_cast<uintptr_t>(item);
        const uintptr_t inPlace = words[0] & kTagMask;
        if (!OnHeap() && inPlace < kInPlace && (value & kTagMask) == 0) {
            words[inPlace] = value;
            words[0] = (words[0] & ~kTagMask) | (inPlace + 1);
            return true;
        }
        return AppendBeyondPlace(item);
    }
    // The last entry is tried first, since removing the newest link is the common case.
    int32_t IndexOf(const void* item) const;
    // Removes the entry IndexOf finds, keeping the others in order; null when absent.
    void* Remove(void* item);

private:
    static constexpr int32_t kInPlace = 3;
    // Entries kept in place while the rest are on the heap.
    static constexpr int32_t kHeadInPlace = kInPlace - 1;
    static constexpr uintptr_t kTagMask = 3;
    // On the heap, bit 0 of the second word is set and three bits code the count less four:
    // the first word's two and bit 1 of the second. Code 7: the count heads the buffer.
    static constexpr uintptr_t kHeapBit = 1;
    static constexpr uintptr_t kCountInBuffer = 7;
    static constexpr int32_t kLongestCoded = kInPlace + static_cast<int32_t>(kCountInBuffer);

    // More links than fit in place spill to the heap; fewer are always moved back in place.
    bool OnHeap() const { return (words[1] & kHeapBit) != 0; }
    uintptr_t Code() const { return (words[0] & kTagMask) | ((words[1] & 2) << 1); }
    uintptr_t* Buffer() const { return reinterpret_cast<uintptr_t*>(words[2]); }
    // The entries from kHeadInPlace onwards, on the heap.
    uintptr_t* Tail() const { return Code() == kCountInBuffer ? Buffer() + 1 : Buffer(); }
    // The heap buffer's room for a tail of the length: it is at least this, since it only
    // grows to it and removals leave it as it was.
    static int64_t TailCapacity(int64_t length);

    uintptr_t Get(int32_t index) const {
        if (index < kHeadInPlace) {
            return words[index] & ~kTagMask;
        }
        return OnHeap() ? Tail()[index - kHeadInPlace] : words[index];
    }
    void Set(int32_t index, uintptr_t value) {
        if (index < kHeadInPlace) {
            words[index] = value | (words[index] & kTagMask);
        } else if (OnHeap()) {
            Tail()[index - kHeadInPlace] = value;
        } else {
            words[index] = value;
        }
    }
    // Append for a list on the heap or about to go there, and for a refused item.
    bool AppendBeyondPlace(void* item);
    // Stores the count in the tags (in place, or coded on the heap) or in the buffer's head.
    void SetInPlaceCount(int32_t count);
    void SetHeapCount(int32_t count, bool inBuffer);

    // In place: the entries, the count in the first word's tag. On the heap: the first two
    // entries with the tags, and the buffer.
    uintptr_t words[kInPlace] = {};
};
