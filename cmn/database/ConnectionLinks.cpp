// Connection links held in place up to three, then in a growing heap buffer.
#include "cmn/database/ConnectionLinks.h"

#include <algorithm>
#include <new>

ConnectionLinks::~ConnectionLinks() {
    if (OnHeap()) {
        delete[] heap.items;
    }
}

bool ConnectionLinks::GetAt(int32_t index, void** out) const {
    if (out == nullptr || index < 0 || index >= count) {
        return false;
    }
    *out = Items()[index];
    return true;
}

bool ConnectionLinks::Append(void* item) {
    if (count < kInPlace) {
        inPlace[count++] = item;
        return true;
    }
    if (count == INT32_MAX) {
        return false;
    }
    if (count == kInPlace) {
        const int64_t capacity = 2 * kInPlace;
        auto* items = new (std::nothrow) void*[capacity];
        if (items == nullptr) {
            return false;
        }
        std::copy(inPlace, inPlace + kInPlace, items);
        heap = {items, capacity};
    } else if (count == heap.capacity) {
        const int64_t capacity = std::min<int64_t>(2 * heap.capacity, INT32_MAX);
        auto* items = new (std::nothrow) void*[capacity];
        if (items == nullptr) {
            return false;
        }
        std::copy(heap.items, heap.items + count, items);
        delete[] heap.items;
        heap = {items, capacity};
    }
    heap.items[count++] = item;
    return true;
}

int32_t ConnectionLinks::IndexOf(const void* item) const {
    if (count == 0) {
        return -1;
    }
    void* const* items = Items();
    if (items[count - 1] == item) {
        return count - 1;
    }
    for (int32_t i = 0; i < count - 1; ++i) {
        if (items[i] == item) {
            return i;
        }
    }
    return -1;
}

void* ConnectionLinks::Remove(void* item) {
    const int32_t index = IndexOf(item);
    if (index < 0) {
        return nullptr;
    }
    void** items = Items();
    void* removed = items[index];
    std::copy(items + index + 1, items + count, items + index);
    --count;
    if (count == kInPlace) {
        // Back in place: the heap buffer goes.
        void* kept[kInPlace];
        std::copy(items, items + kInPlace, kept);
        delete[] items;
        std::copy(kept, kept + kInPlace, inPlace);
    }
    return removed;
}
