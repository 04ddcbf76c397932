// The counting global allocator of the benchmarks.
#include "bench/benches/HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Counts the bytes callers asked for, without the 16-byte header that operator new puts before
// each block to remember its size.
std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> allocations{0};
std::atomic<int64_t> peakBytes{0};

}  // namespace

int64_t bench::LiveHeapBytes() {
    return liveBytes.load();
}

int64_t bench::HeapAllocations() {
    // A running total that delete does not lower.
    return allocations.load();
}

int64_t bench::PeakHeapBytes() {
    return peakBytes.load();
}

void bench::ResetHeapPeak() {
    // The peak restarts from what is live now, so a later reading covers only what follows.
    peakBytes = liveBytes.load();
}

void* operator new(size_t size) {
    // A request for 100 bytes takes 116 and adds 100 to the count. Moving the caller's pointer by
    // 16 keeps malloc's alignment up to that size.
    void* p = std::malloc(size + 16);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<size_t*>(p) = size;
    const int64_t live = liveBytes += static_cast<int64_t>(size);
    ++allocations;
    // The benches run on one thread: a plain raise is enough.
    if (live > peakBytes.load(std::memory_order_relaxed)) {
        peakBytes.store(live, std::memory_order_relaxed);
    }
    return static_cast<char*>(p) + 16;
}
void* operator new[](size_t size) {
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept {
    if (p != nullptr) {
        char* base = static_cast<char*>(p) - 16;
        liveBytes -= static_cast<int64_t>(*reinterpret_cast<size_t*>(base));
        std::free(base);
    }
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, size_t) noexcept {
    // The size passed in is ignored; the header holds the figure that was added.
    operator delete(p);
}
void operator delete[](void* p, size_t) noexcept {
    operator delete(p);
}

