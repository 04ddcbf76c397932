// Connection links held in place up to three, then two in place and the rest in a heap
// buffer that grows, with the count in the words' low bits or, past ten, at the buffer's head.
#include "cmn/database/ConnectionLinks.h"

#include <algorithm>
#include <climits>
#include <new>

ConnectionLinks::~ConnectionLinks() {
    if (OnHeap()) {
        delete[] Buffer();
    }
}

// Short tails (a connection line meets four to eight objects) grow one slot at a time, so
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

void ConnectionLinks::SetInPlaceCount(int32_t count) {
    words[0] = (words[0] & ~kTagMask) | static_cast<uintptr_t>(count);
    words[1] &= ~kTagMask;
}

void ConnectionLinks::SetHeapCount(int32_t count, bool inBuffer) {
    const uintptr_t code =
        inBuffer ? kCountInBuffer : static_cast<uintptr_t>(count - kInPlace - 1);
    words[0] = (words[0] & ~kTagMask) | (code & kTagMask);
    words[1] = (words[1] & ~kTagMask) | kHeapBit | ((code >> 2) << 1);
    if (inBuffer) {
        Buffer()[0] = static_cast<uintptr_t>(count);
    }
}

bool ConnectionLinks::AppendBeyondPlace(void* item) {
    const auto value = reinterpret_cast<uintptr_t>(item);
    if ((value & kTagMask) != 0) {
        return false;
    }
    const int32_t count = GetCount();
    if (count < kInPlace) {
        Set(count, value);
        SetInPlaceCount(count + 1);
        return true;
    }
    if (count == INT32_MAX) {
        return false;
    }
    const int64_t length = count - kHeadInPlace;
    const bool counted = OnHeap() && Code() == kCountInBuffer;
    const bool countInBuffer = counted || count + 1 > kLongestCoded;
    uintptr_t* tail = nullptr;
    if (count == kInPlace || length == TailCapacity(length) || countInBuffer != counted) {
        const int64_t head = countInBuffer ? 1 : 0;
        auto* buffer = new (std::nothrow) uintptr_t[head + TailCapacity(length + 1)];
        if (buffer == nullptr) {
            return false;
        }
        if (count == kInPlace) {
            buffer[head] = words[kHeadInPlace];
        } else {
            std::copy(Tail(), Tail() + length, buffer + head);
            delete[] Buffer();
        }
        words[kHeadInPlace] = reinterpret_cast<uintptr_t>(buffer);
        tail = buffer + head;
    } else {
        tail = Tail();
    }
    tail[length] = value;
    SetHeapCount(count + 1, countInBuffer);
    return true;
}

int32_t ConnectionLinks::IndexOf(const void* item) const {
    const int32_t count = GetCount();
    if (count == 0) {
        return -1;
    }
    const auto value = reinterpret_cast<uintptr_t>(item);
    if (Get(count - 1) == value) {
        return count - 1;
    }
    for (int32_t i = 0; i < count - 1; ++i) {
        if (Get(i) == value) {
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
    const int32_t count = GetCount();
    void* removed = reinterpret_cast<void*>(Get(index));
    for (int32_t i = index; i < count - 1; ++i) {
        Set(i, Get(i + 1));
    }
    if (count == kInPlace + 1) {
        // Back in place: the heap buffer goes.
        uintptr_t* buffer = Buffer();
        const uintptr_t third = Tail()[0];
        delete[] buffer;
        words[kHeadInPlace] = third;
        SetInPlaceCount(kInPlace);
    } else if (OnHeap()) {
        SetHeapCount(count - 1, Code() == kCountInBuffer);
    } else {
        SetInPlaceCount(count - 1);
    }
    return removed;
}

static_assert(sizeof(ConnectionLinks) == 3 * sizeof(void*), "connection links stay three words");
