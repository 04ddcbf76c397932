// Shared blocks by handle.
#include "platform/ipc/SharedBlock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <unordered_map>

namespace plat {
namespace {

struct HandleTable {
    std::unordered_map<BlockHandle, UniqueFd> open;
    // Counts up only, from 1: 0 stays free to mean none, and a closed handle's number does not
    // come back to name another block.
    BlockHandle next = 1;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

BlockHandle AdoptBlockDescriptor(UniqueFd descriptor) {
    if (!descriptor) {
        return 0;
    }
    HandleTable& table = Table();
    const BlockHandle handle = table.next++;
    table.open.emplace(handle, std::move(descriptor));
    return handle;
}

// The table keeps ownership: the caller must not close the result, which is good only until
// CloseBlockHandle.
int BlockDescriptor(BlockHandle handle) {
    const auto found = Table().open.find(handle);
    return found != Table().open.end() ? found->second.Get() : -1;
}

bool CloseBlockHandle(BlockHandle handle) {
    return Table().open.erase(handle) != 0;
}

size_t OpenBlockHandleCount() {
    return Table().open.size();
}

size_t BlockViewSizeFor(size_t granularity) {
    // The division rounds down: for 4096 it is 15, and 16 pages make 65536; for 131072 it is 0,
    // and one page of 131072 results. The granularity must not be 0.
    return granularity * (65535 / granularity + 1);
}

size_t BlockViewSize() {
    const long page = ::sysconf(_SC_PAGESIZE);
    return BlockViewSizeFor(page > 0 ? static_cast<size_t>(page) : 4096);
}

void* MapBlockView(BlockHandle handle, size_t size) {
    const int fd = BlockDescriptor(handle);
    if (fd < 0 || size == 0) {
        return nullptr;
    }
    // Without the seal the client could shrink the block and a read of the view would fault.
    const int seals = ::fcntl(fd, F_GET_SEALS);
    struct stat info = {};
    // The seals are read before the size, so a size found large enough here cannot shrink
    // afterwards. A descriptor that knows no seals fails the first test.
    if (seals < 0 || (seals & F_SEAL_SHRINK) == 0 || ::fstat(fd, &info) != 0 ||
        !S_ISREG(info.st_mode) || info.st_size < 0 || static_cast<size_t>(info.st_size) < size) {
        return nullptr;
    }
    // The mapping does not depend on the descriptor: the view stays usable after the handle is
    // closed, until UnmapBlockView.
    void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return view != MAP_FAILED ? view : nullptr;
}

void UnmapBlockView(void* view, size_t size) {
    if (view != nullptr) {
        ::munmap(view, size);
    }
}

UniqueFd CreateSealedBlock(const char* name, size_t size) {
    UniqueFd block(::memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING));
    // The size is set before the seals go on. F_SEAL_SEAL then fixes the set of seals, while
    // writing to the block stays possible, as the shared view needs.
    if (!block || ::ftruncate(block.Get(), static_cast<off_t>(size)) != 0 ||
        ::fcntl(block.Get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL) != 0) {
        return UniqueFd();
    }
    return block;
}

uint32_t TickCount() {
    timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t milliseconds =
        static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
    // Wraps to 0 after 2^32 ms, about 49.7 days. Unsigned subtraction still gives the time between
    // two ticks: from 4294967290 to 5 is 11 ms.
    return static_cast<uint32_t>(milliseconds);
}

}  // namespace plat
