// Connection links held in place up to three, then in a heap buffer that grows.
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

// Short lists (a connection line meets four or five objects) grow one slot at a time, so
// they hold no spare room; longer ones grow by half.
int64_t ConnectionLinks::GrownCapacity(int64_t count) {
    return std::min<int64_t>(count < 8 ? count + 1 : count + count / 2, INT32_MAX);
}

bool ConnectionLinks::Append(void* item) {
    if (count < kInPlace) {
        inPlace[count++] = item;
        return true;
    }
    if (count == INT32_MAX) {
        return false;
    }
    if (count == kInPlace || count == heap.capacity) {
        const int64_t capacity = GrownCapacity(count);
        auto* items = new (std::nothrow) void*[capacity];
        if (items == nullptr) {
            return false;
        }
        void** old = Items();
        std::copy(old, old + count, items);
        if (count > kInPlace) {
            delete[] old;
        }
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
