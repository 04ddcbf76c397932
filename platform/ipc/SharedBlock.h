// Blocks of shared memory that other programs hand over (memfd descriptors sealed against
// shrinking), kept by handle the way a mapping handle is kept: the handle stands for the
// descriptor in this process, can be mapped and closed, and is never given out twice. Only a
// sealed block is mapped, so a client cannot cut the memory from under a view.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ipc/UniqueFd.h"

namespace plat {

using BlockHandle = int64_t;  // 0: none

// Takes the descriptor over; 0 for an invalid one.
BlockHandle AdoptBlockDescriptor(UniqueFd descriptor);
// The descriptor of an open handle; -1 for none.
int BlockDescriptor(BlockHandle handle);
// False when the handle is not open.
bool CloseBlockHandle(BlockHandle handle);
// Open handles (tests: nothing may be left behind).
size_t OpenBlockHandleCount();

// The size of the view the channel maps: the page size times (65535 / page size + 1), which is
// 65536 bytes for 4 KB and 64 KB pages alike.
size_t BlockViewSize();
size_t BlockViewSizeFor(size_t granularity);

// A read-write view of the first size bytes of the block; null when the handle is not open,
// the block is not sealed against shrinking or is shorter than the view.
void* MapBlockView(BlockHandle handle, size_t size);
void UnmapBlockView(void* view, size_t size);

// The client's side: a new block of the size, sealed against shrinking; invalid on failure.
UniqueFd CreateSealedBlock(const char* name, size_t size);

// The system's tick count: milliseconds of the monotonic clock, cut to 32 bits.
uint32_t TickCount();

}  // namespace plat
