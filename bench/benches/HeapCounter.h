// Live heap bytes of the benchmark process, counted by a replaced global allocator, to weigh
// what a structure allocates per object.
#pragma once

#include <cstdint>

namespace bench {

int64_t LiveHeapBytes();
// Allocations made since the process started.
int64_t HeapAllocations();
// The most that was live since the last reset (the start, at first).
int64_t PeakHeapBytes();
void ResetHeapPeak();

}  // namespace bench
