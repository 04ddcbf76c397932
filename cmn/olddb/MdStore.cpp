// File slots, the page cache, the XDR file stream, record sizing and the chunk allocator.
#include "cmn/olddb/MdStore.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace {

// Serves reads and writes at a slot's position through one ring of pages that the open slots
// share, and goes straight to the file when the ring is empty. A transfer looks up its page, or
// writes back a victim and refills it, then moves the page to the head. The first open creates the
// pages and the last close releases them. The XDR stream maps codec calls onto these reads and
// writes, so coding moves the slot's position. Record sizing and the chunk allocator stand apart
// from the cache. Nothing here takes a lock, so calls must not overlap.
struct MdPage {
    int32_t dirty = 0;
    MdFileSlot* owner = nullptr;
    // A multiple of the page size while the page has an owner; -1 otherwise, which no lookup of a
    // non-negative offset can match.
    int32_t pageOffset = -1;
    // The links form a closed ring; a lone page points to itself both ways.
    MdPage* next = nullptr;
    MdPage* previous = nullptr;
    unsigned char data[kMdPageSize];
};

struct MdChunk {
    // Leads to the chunk filled before this one, and is followed when all chunks are freed.
    MdChunk* previous;
    unsigned char space[kMdChunkSize];
};

// A fixed array, so a slot's address is stable and can identify the owner of a page.
MdFileSlot slots[kMdSlotCount];
int32_t openSlots = 0;
MdPage* head = nullptr;  // the most recently used page; its previous is the least

MdChunk* chunks = nullptr;
int32_t chunkUsed = kMdChunkSize;

enum class Direction { Read, Write };

// ReadWrite wins when WriteOnly is set too, and neither means read only. For example, 0x302 gives
// O_RDWR, O_CREAT and O_TRUNC. Binary has no counterpart here and adds nothing.
int32_t SystemFlags(int32_t flags) {
    int32_t result = O_RDONLY;
    if (flags & MdOpen::ReadWrite) {
        result = O_RDWR;
    } else if (flags & MdOpen::WriteOnly) {
        result = O_WRONLY;
    }
    if (flags & MdOpen::Append) result |= O_APPEND;
    if (flags & MdOpen::Create) result |= O_CREAT;
    if (flags & MdOpen::Truncate) result |= O_TRUNC;
    if (flags & MdOpen::Exclusive) result |= O_EXCL;
    return result | O_CLOEXEC;
}

// --- the ring ---

void Unlink(MdPage* page) {
    // Removing a lone page empties the ring. Otherwise head moves off the page before the
    // neighbours are joined, so it still points into the ring.
    if (page->next == page) {
        head = nullptr;
    } else {
        if (page == head) {
            head = page->next;
        }
        page->previous->next = page->next;
        page->next->previous = page->previous;
    }
    page->next = page->previous = page;
}

// Inserted in front of the head, at the least recently used end.
void InsertBeforeHead(MdPage* page) {
    if (head == nullptr) {
        page->next = page->previous = page;
        head = page;
        return;
    }
    page->next = head;
    page->previous = head->previous;
    head->previous->next = page;
    head->previous = page;
}

// Using C in the ring A B C D unlinks it, giving A B D, inserts it before A, giving A B D C, and
// then moves head, giving C A B D. A page that isn't the head implies a second page, so Unlink
// can't empty the ring here.
void MakeHead(MdPage* page) {
    if (page == head) {
        return;
    }
    Unlink(page);
    InsertBeforeHead(page);
    head = page;
}

void AddPages(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        auto* page = static_cast<MdPage*>(std::calloc(1, sizeof(MdPage)));
        // A failed allocation just means a smaller ring; with no page at all, transfers bypass the
        // cache.
        if (page == nullptr) {
            continue;
        }
        page->pageOffset = -1;
        InsertBeforeHead(page);
    }
}

MdPage* Victim() {
    // Walks from the least recently used page towards the head, passing dirty pages whose owner
    // has keepDirty set. If the walk reaches the head, the least recently used page is taken after
    // all, so a victim always comes back. The ring must not be empty.
    MdPage* candidate = head->previous;
    while (candidate != head && candidate->dirty && candidate->owner != nullptr &&
           candidate->owner->keepDirty) {
        candidate = candidate->previous;
    }
    return candidate == head ? head->previous : candidate;
}

int32_t TransferDirect(Direction direction, MdFileSlot* slot, int32_t offset, void* buffer,
                       int32_t count) {
    if (offset < 0 || count <= 0 || ::lseek(slot->handle, offset, SEEK_SET) != offset) {
        return 0;
    }
    if (direction == Direction::Write) {
        const ssize_t written = ::write(slot->handle, buffer, static_cast<size_t>(count));
        if (written <= 0) {
            return 0;
        }
        // Both sizes grow by what was really written; a short write is reported through the
        // returned count.
        const int32_t end = offset + static_cast<int32_t>(written);
        slot->logicalSize = std::max(slot->logicalSize, end);
        slot->physicalSize = std::max(slot->physicalSize, end);
        return static_cast<int32_t>(written);
    }
    // Clipped to the logical end: with a size of 10000, a page read at 8192 asks for 1808 bytes.
    count = std::min(count, slot->logicalSize - offset);
    if (count <= 0) {
        return 0;
    }
    int32_t done = 0;
    // One read call may deliver less than asked, so it is repeated until the count is met, the
    // file ends or an error occurs.
    while (done < count) {
        const ssize_t got = ::read(slot->handle, static_cast<char*>(buffer) + done,
                                   static_cast<size_t>(count - done));
        if (got <= 0) {
            break;
        }
        done += static_cast<int32_t>(got);
    }
    return done;
}

int32_t WriteBack(MdPage* page) {
    int32_t result = 0;
    if (page->dirty && page->owner != nullptr) {
        // The last page is cut at the logical size so the file isn't padded to a full page: size
        // 10000 and page offset 8192 write 1808 bytes. A length of 0 writes nothing and counts as
        // success.
        const int32_t length =
            std::max(0, std::min(kMdPageSize, page->owner->logicalSize - page->pageOffset));
        if (TransferDirect(Direction::Write, page->owner, page->pageOffset, page->data, length) <
            length) {
            result = -1;
        }
        page->dirty = 0;
    }
    // The page ends up without an owner, so the next access to this range has to load it again.
    page->owner = nullptr;
    page->pageOffset = -1;
    return result;
}

void RemovePages(int32_t count) {
    while (head != nullptr && count-- > 0) {
        MdPage* victim = Victim();
        // Taken out of the ring before it is freed, so no neighbour or head is left pointing at
        // it.
        Unlink(victim);
        WriteBack(victim);
        std::free(victim);
    }
}

MdPage* FindPage(MdFileSlot* slot, int32_t pageOffset) {
    // The ring must not be empty. Owner and offset both have to match, since different slots hold
    // pages with equal offsets.
    MdPage* page = head;
    do {
        if (page->pageOffset == pageOffset && page->owner == slot) {
            return page;
        }
        page = page->next;
    } while (page != head);
    return nullptr;
}

int32_t TransferCached(Direction direction, MdFileSlot* slot, int32_t offset, void* buffer,
                       int32_t count) {
    if (head == nullptr) {
        return TransferDirect(direction, slot, offset, buffer, count);
    }
    if (offset < 0) {
        return 0;
    }
    if (direction == Direction::Read) {
        // Reads stop at the logical end; writes are not clipped, because they may extend the file.
        count = std::max(0, std::min(count, slot->logicalSize - offset));
    }
    if (count <= 0) {
        return 0;
    }
    // Most reads are a few bytes inside the page read last.
    const int32_t within = offset & (kMdPageSize - 1);
    // The head is already the most recently used page, so this path needs no reordering.
    if (direction == Direction::Read && head->owner == slot &&
        head->pageOffset == (offset & ~(kMdPageSize - 1)) && within + count <= kMdPageSize) {
        std::memcpy(buffer, head->data + within, static_cast<size_t>(count));
        return count;
    }
    int32_t done = 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (done < count) {
        // The masks rely on the page size being a power of two. Five bytes at offset 8190 take two
        // steps: 2 bytes at 8190 in page 0, then 3 bytes at 0 in page 8192.
        const int32_t at = offset + done;
        const int32_t pageOffset = at & ~(kMdPageSize - 1);
        const int32_t inPage = at & (kMdPageSize - 1);
        MdPage* page = FindPage(slot, pageOffset);
        if (page == nullptr) {
            page = Victim();
            // The victim may hold the only copy of another range, so it is written back before its
            // owner and offset change.
            if (WriteBack(page) != 0) {
                return -1;
            }
            page->owner = slot;
            page->pageOffset = pageOffset;
            // Zeros stand in for whatever the file can't supply, as for a page beyond its end. The
            // page is loaded for writes too, because the bytes around a partial write go back to
            // disk with it.
            std::memset(page->data, 0, kMdPageSize);
            TransferDirect(Direction::Read, slot, pageOffset, page->data, kMdPageSize);
        }
        MakeHead(page);
        const int32_t step = std::min(kMdPageSize - inPage, count - done);
        if (direction == Direction::Write) {
            std::memcpy(page->data + inPage, bytes + done, static_cast<size_t>(step));
            page->dirty = 1;
            // The logical size grows at once so that later reads see the new bytes; the physical
            // size follows when the page is written back.
            slot->logicalSize = std::max(slot->logicalSize, at + step);
        } else {
            std::memcpy(bytes + done, page->data + inPage, static_cast<size_t>(step));
        }
        done += step;
    }
    return done;
}

// --- the XDR file stream ---

MdFileSlot* SlotOf(XDR* xdrs) {
    return static_cast<MdFileSlot*>(xdrs->x_private);
}

// Units are four bytes in network order. The cast to int32_t extends the sign where long is wider,
// so FF FF FF FF decodes to -1 and not 4294967295.
bool_t GetLong(XDR* xdrs, long* value) {
    uint32_t unit = 0;
    if (md_file_read(SlotOf(xdrs), 4, &unit) != 4) {
        return FALSE;
    }
    *value = static_cast<int32_t>(ntohl(unit));
    return TRUE;
}

bool_t PutLong(XDR* xdrs, const long* value) {
    // The low 32 bits go to disk: -2 is stored as FF FF FF FE.
    const uint32_t unit = htonl(static_cast<uint32_t>(*value));
    return md_file_write(SlotOf(xdrs), 4, &unit) == 4;
}

bool_t GetBytes(XDR* xdrs, char* buffer, u_int count) {
    if (count == 0) {
        return TRUE;
    }
    // The file functions count in int32_t, and a larger count would turn negative in the cast.
    if (count > INT32_MAX) {
        return FALSE;
    }
    return md_file_read(SlotOf(xdrs), static_cast<int32_t>(count), buffer) ==
           static_cast<int32_t>(count);
}

bool_t PutBytes(XDR* xdrs, const char* buffer, u_int count) {
    if (count == 0) {
        return TRUE;
    }
    if (count > INT32_MAX) {
        return FALSE;
    }
    return md_file_write(SlotOf(xdrs), static_cast<int32_t>(count), buffer) ==
           static_cast<int32_t>(count);
}

u_int GetPosition(XDR* xdrs) {
    return static_cast<u_int>(md_file_tell(SlotOf(xdrs)));
}

bool_t SetPosition(XDR* xdrs, u_int position) {
    if (position > INT32_MAX) {
        return FALSE;
    }
    return md_file_seek(SlotOf(xdrs), static_cast<int32_t>(position), 0) >= 0;
}

int32_t* Inline(XDR*, u_int) {
    // A null answer makes the XDR routines fall back to GetLong and PutLong; data may straddle two
    // pages, so there is no single buffer to point into.
    return nullptr;
}

void Destroy(XDR* xdrs) {
    // Pushes the slot's data to disk but leaves the slot open; closing it is up to its user.
    md_file_commit(SlotOf(xdrs));
}

bool_t Control(XDR*, int, void*) {
    return FALSE;
}

using XdrOps = std::remove_const_t<std::remove_pointer_t<decltype(XDR::x_ops)>>;

// Filled by position, so the entries have to keep the order of the library's operations table.
const XdrOps kFileOps = {GetLong,     PutLong, GetBytes, PutBytes, GetPosition,
                          SetPosition, Inline,  Destroy,  Control};

}  // namespace

MdFileSlot* md_file_open(const char* path, int32_t flags) {
    if (path == nullptr) {
        return nullptr;
    }
    // With no slot open, all are reset to free, handle -1, which the search below looks for.
    if (openSlots == 0) {
        for (MdFileSlot& slot : slots) {
            slot = MdFileSlot();
        }
    }
    MdFileSlot* slot = nullptr;
    for (MdFileSlot& candidate : slots) {
        if (candidate.handle == -1) {
            slot = &candidate;
            break;
        }
    }
    if (slot == nullptr) {
        return nullptr;
    }
    // Opened without waiting on a FIFO, and only a regular file is taken: a device or FIFO
    // never ends.
    const int handle = ::open(path, SystemFlags(flags | MdOpen::Binary) | O_NONBLOCK, 0600);
    if (handle < 0) {
        return nullptr;
    }
    struct stat info {};
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        return nullptr;
    }
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    // Measured after the open, so a file truncated by it starts with size 0. Files longer than
    // INT32_MAX are refused because offsets and sizes are int32_t.
    const off_t length = ::lseek(handle, 0, SEEK_END);
    if (length < 0 || length > INT32_MAX || ::lseek(handle, 0, SEEK_SET) != 0) {
        ::close(handle);
        return nullptr;
    }
    if (openSlots == 0 && head == nullptr) {
        AddPages(kMdPageCount);
    }
    // Reached after the last check, so a refused open leaves the slot free and the count
    // unchanged.
    ++openSlots;
    *slot = MdFileSlot{handle, static_cast<int32_t>(length), static_cast<int32_t>(length), 0, 0};
    return slot;
}

int32_t md_file_close(MdFileSlot* slot) {
    if (slot == nullptr || slot->handle == -1) {
        return -1;
    }
    // The flush needs the handle and so comes before the close. The slot is given up even if
    // either step fails, and the result then tells of it.
    int32_t result = md_file_flush(slot);
    if (::close(slot->handle) != 0) {
        result = -1;
    }
    slot->handle = -1;
    if (--openSlots == 0) {
        RemovePages(INT32_MAX);
    }
    return result;
}

int32_t md_file_read(MdFileSlot* slot, int32_t count, void* buffer) {
    // The decoder reads a few bytes at a time, nearly always inside the page read last: those
    // are copied here without the cache's walk.
    const int32_t offset = slot->position;
    const int32_t within = offset & (kMdPageSize - 1);
    // The sum is made in 64 bits, and a range reaching past the logical end is left to
    // TransferCached, which clips it.
    if (head != nullptr && head->owner == slot && count > 0 && offset >= 0 &&
        int64_t{offset} + count <= slot->logicalSize &&
        head->pageOffset == (offset & ~(kMdPageSize - 1)) && within + count <= kMdPageSize) {
        std::memcpy(buffer, head->data + within, static_cast<size_t>(count));
        slot->position += count;
        return count;
    }
    const int32_t done = TransferCached(Direction::Read, slot, slot->position, buffer, count);
    // The position moves by the bytes delivered; an answer of 0 or -1 leaves it alone.
    if (done > 0) {
        slot->position += done;
    }
    return done;
}

int32_t md_file_write(MdFileSlot* slot, int32_t count, const void* buffer) {
    const int32_t done =
        TransferCached(Direction::Write, slot, slot->position, const_cast<void*>(buffer), count);
    if (done > 0) {
        slot->position += done;
    }
    return done;
}

int32_t md_file_tell(const MdFileSlot* slot) {
    return slot->position;
}

int32_t md_file_seek(MdFileSlot* slot, int32_t offset, int32_t whence) {
    // Computed in 64 bits so that a result outside int32_t gives -1 with the position unchanged.
    // Whence 2 counts from the logical end: size 100 and offset -4 give 96. Positions past the end
    // are accepted, and a write there extends the file.
    int64_t position = slot->position;
    switch (whence) {
        case 0: position = offset; break;
        case 1: position += offset; break;
        case 2: position = int64_t{slot->logicalSize} + offset; break;
        default: return slot->position;
    }
    if (position < INT32_MIN || position > INT32_MAX) {
        return -1;
    }
    slot->position = static_cast<int32_t>(position);
    return slot->position;
}

int32_t md_file_flush(MdFileSlot* slot) {
    if (head == nullptr) {
        return 0;
    }
    int32_t result = 0;
    MdPage* page = head;
    do {
        // WriteBack leaves the links alone, so the walk can go on through the ring. It also goes
        // on after a failure, giving the slot's other pages their chance, and the slot has no
        // cached pages afterwards.
        if (page->owner == slot && WriteBack(page) != 0) {
            result = -1;
        }
        page = page->next;
    } while (page != head);
    return result;
}

int32_t md_file_commit(MdFileSlot* slot) {
    // The sync would miss pages that failed to reach the file, so it is skipped then.
    if (md_file_flush(slot) != 0) {
        return -1;
    }
    return ::fsync(slot->handle) == 0 ? 0 : -1;
}

int32_t md_cache_view(MdPageView* pages, int32_t most) {
    int32_t n = 0;
    if (head == nullptr) {
        return 0;
    }
    const MdPage* page = head;
    do {
        if (n < most) {
            pages[n] = {page->owner, page->pageOffset};
        }
        // Counts the whole ring even when the array is full: with room for 2 and 4 pages in the
        // ring, 2 are filled in and 4 is returned.
        ++n;
        page = page->next;
    } while (page != head);
    return n;
}

int32_t md_open_slot_count() {
    return openSlots;
}

void md_xdr_file_create(XDR* xdrs, MdFileSlot* slot, xdr_op operation) {
    xdrs->x_op = operation;
    xdrs->x_ops = &kFileOps;
    xdrs->x_public = nullptr;
    // The stream keeps just a pointer and shares the slot's position, so the slot has to stay open
    // as long as the stream is used.
    xdrs->x_private = slot;
    xdrs->x_base = nullptr;
    xdrs->x_handy = 0;
}

bool md_record_size(MdCodec codec, int32_t memorySize, int32_t& size) {
    // Characters take a whole unit on disk, so the encoded form may outgrow the row.
    for (int64_t room = memorySize; room <= int64_t{memorySize} * 8; room += memorySize) {
        // Each try starts from a fresh zeroed row and a larger buffer: a 12-byte row is tried with
        // 12, 24 and so on up to 96 bytes. memorySize must be positive, since the room grows by
        // it. size is also set by tries that fail, so it counts only when the result is true.
        void* row = std::calloc(1, static_cast<size_t>(memorySize));
        char* buffer = static_cast<char*>(std::calloc(1, static_cast<size_t>(room)));
        if (row == nullptr || buffer == nullptr) {
            std::free(row);
            std::free(buffer);
            return false;
        }
        XDR xdrs;
        xdrmem_create(&xdrs, buffer, static_cast<u_int>(room), XDR_ENCODE);
        const bool ok = codec(&xdrs, row);
        size = static_cast<int32_t>(xdr_getpos(&xdrs));
        xdr_destroy(&xdrs);
        std::free(row);
        std::free(buffer);
        if (ok) {
            return true;
        }
    }
    return false;
}

int32_t md_chunk_init() {
    // Repeated calls keep the existing chunks and the space already handed out.
    if (chunks != nullptr) {
        return 0;
    }
    chunks = static_cast<MdChunk*>(std::calloc(1, sizeof(MdChunk)));
    if (chunks == nullptr) {
        chunkUsed = kMdChunkSize;
        return -99;
    }
    chunkUsed = 0;
    return 0;
}

void* md_chunk_alloc(int32_t size) {
    if (size <= 0 || size > kMdChunkSize) {
        return nullptr;
    }
    // A request never spans chunks. With 16000 bytes used, 500 more don't fit into 16384, so a new
    // chunk is started and the 384 bytes left over stay unused. This also makes the first chunk if
    // md_chunk_init hasn't run.
    if (chunks == nullptr || chunkUsed + size > kMdChunkSize) {
        auto* chunk = static_cast<MdChunk*>(std::calloc(1, sizeof(MdChunk)));
        if (chunk == nullptr) {
            return nullptr;
        }
        chunk->previous = chunks;
        chunks = chunk;
        chunkUsed = 0;
    }
    // The chunk was zeroed when allocated and its space is handed out once, so rows start as
    // zeros.
    void* space = chunks->space + chunkUsed;
    chunkUsed += size;
    return space;
}

void md_chunk_free_all() {
    while (chunks != nullptr) {
        // The link is read before its chunk is freed. Afterwards pointers from md_chunk_alloc are
        // invalid, as there is no way to release a single row.
        MdChunk* previous = chunks->previous;
        std::free(chunks);
        chunks = previous;
    }
    chunkUsed = kMdChunkSize;
}
