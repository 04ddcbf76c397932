// Connection links held in place up to three, then two in place and the rest in a heap
// buffer that grows.
#include "cmn/database/ConnectionLinks.h"

#include <algorithm>
#include <climits>
#include <new>

ConnectionLinks::~ConnectionLinks() {
    if (OnHeap()) {
        delete[] tail();
    }
}

bool ConnectionLinks::GetAt(int32_t index, void** out) const {
    if (out == nullptr || index < 0 || index >= count) {
        return false;
    }
    *out = At(index);
    return true;
}

// Short tails (a connection line meets four or five objects) grow one slot at a time, so
// they hold no spare room; longer ones grow by half.
int64_t ConnectionLinks::TailCapacity(int64_t length) {
    constexpr int64_t kExact = 8 - kHeadInPlace;
    if (length <= kExact) {
        return length;
    }
    int64_t capacity = kExact;
    while (capacity < length) {
        capacity += capacity / 2;
    }
    return capacity;
}

bool ConnectionLinks::Append(void* item) {
    if (count < kInPlace) {
        entries[count++] = item;
        return true;
    }
    if (count == INT32_MAX) {
        return false;
    }
    const int64_t length = count - kHeadInPlace;
    if (count == kInPlace || length == TailCapacity(length)) {
        const int64_t capacity = TailCapacity(length + 1);
        auto* items = new (std::nothrow) void*[capacity];
        if (items == nullptr) {
            return false;
        }
        if (count == kInPlace) {
            items[0] = entries[kHeadInPlace];
        } else {
            std::copy(tail(), tail() + length, items);
            delete[] tail();
        }
        entries[kHeadInPlace] = items;
    }
    tail()[length] = item;
    ++count;
    return true;
}

int32_t ConnectionLinks::IndexOf(const void* item) const {
    if (count == 0) {
        return -1;
    }
    if (At(count - 1) == item) {
        return count - 1;
    }
    for (int32_t i = 0; i < count - 1; ++i) {
        if (At(i) == item) {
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
    void* removed = At(index);
    for (int32_t i = index; i < count - 1; ++i) {
        At(i) = At(i + 1);
    }
    if (count == kInPlace + 1) {
        // Back in place: the heap buffer goes.
        void** items = tail();
        entries[kHeadInPlace] = items[0];
        delete[] items;
    }
    --count;
    return removed;
}
