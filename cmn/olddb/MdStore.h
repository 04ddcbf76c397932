// The storage layer of the older design database: ten file slots, a write-back cache of four
// 8192-byte pages kept in least-recently-used order, an XDR stream over a slot, the size on
// disk of a record kind, and the 16 KB chunks that table rows are carved from. Plain functions
// over process-wide state, as the database above them is.
#pragma once

#include <rpc/xdr.h>

#include <cstdint>

struct MdFileSlot {
    int32_t handle = -1;        // -1 when the slot is free
    int32_t logicalSize = 0;    // the end of the file as this layer sees it
    int32_t physicalSize = 0;   // the largest offset written to the disk file
    int32_t position = 0;
    int32_t keepDirty = 0;      // nothing in the system sets it
};

inline constexpr int32_t kMdSlotCount = 10;
inline constexpr int32_t kMdPageSize = 8192;
inline constexpr int32_t kMdPageCount = 4;
inline constexpr int32_t kMdChunkSize = 16384;

// Open flags as the database stores them; md_file_open turns them into the system's.
namespace MdOpen {
inline constexpr int32_t WriteOnly = 0x1;
inline constexpr int32_t ReadWrite = 0x2;
inline constexpr int32_t Append = 0x8;
inline constexpr int32_t Create = 0x100;
inline constexpr int32_t Truncate = 0x200;
inline constexpr int32_t Exclusive = 0x400;
inline constexpr int32_t Binary = 0x8000;
}  // namespace MdOpen

// File slots. Offsets and sizes are byte counts.
MdFileSlot* md_file_open(const char* path, int32_t flags);
int32_t md_file_close(MdFileSlot* slot);
int32_t md_file_read(MdFileSlot* slot, int32_t count, void* buffer);
int32_t md_file_write(MdFileSlot* slot, int32_t count, const void* buffer);
int32_t md_file_tell(const MdFileSlot* slot);
int32_t md_file_seek(MdFileSlot* slot, int32_t offset, int32_t whence);
int32_t md_file_flush(MdFileSlot* slot);
int32_t md_file_commit(MdFileSlot* slot);

// The cache as it stands, for tests: the pages of the ring from the most recently used on,
// each as its owner and page offset (none and -1 for an empty page).
struct MdPageView {
    const MdFileSlot* owner;
    int32_t pageOffset;
};
int32_t md_cache_view(MdPageView* pages, int32_t most);
int32_t md_open_slot_count();

// An XDR stream over the slot at its current position; x_op is XDR_ENCODE or XDR_DECODE.
void md_xdr_file_create(XDR* xdrs, MdFileSlot* slot, xdr_op operation);

// A record kind's codec: encodes or decodes one row of its memory layout.
using MdCodec = bool_t (*)(XDR* xdrs, void* row);
// The bytes one record of the kind takes on disk: the length of a zeroed row encoded.
bool md_record_size(MdCodec codec, int32_t memorySize, int32_t& size);

// Zeroed space for table rows; sizes are multiples of 4.
int32_t md_chunk_init();
void* md_chunk_alloc(int32_t size);
void md_chunk_free_all();
