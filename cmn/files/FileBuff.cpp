// The paged file buffer.
#include "cmn/files/FileBuff.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "gen/Assert.h"

namespace {
// A byte of this value stands on either side of a page's data. FreePages compares both, so a write
// past either end of a page can be noticed when the buffer closes.
constexpr uint8_t kGuard = 0xFF;
// Scores decide which page LoadPage gives up. A page enters at kLoadScore, gains 1 for each piece
// copied from it up to kMaxScore, and loses an eighth when a load passes it over.
constexpr int32_t kMaxScore = 32000;
constexpr int32_t kLoadScore = 1000;
}  // namespace

FileBuffer::FileBuffer() = default;

FileBuffer::~FileBuffer() {
    Close();
}

// The fields are set only once the file is open and its size known, so a failed Open leaves the
// object closed. A missing file is an ordinary false; bad arguments or a size beyond int32_t are
// internal failures. An empty file opens, but reads from it fail.
bool FileBuffer::Open(const char* path, const char* mode, int32_t pageCount, int32_t pageSize) {
    if (open_ || path == nullptr || mode == nullptr || std::strchr(mode, 'b') == nullptr ||
        pageCount < 1 || pageSize < 1 || pageSize > kMaxPageSize) {
        ZASSERT_FAILED();
        return false;
    }
    std::FILE* f = std::fopen(path, mode);
    if (f == nullptr) {
        return false;
    }
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        size = std::ftell(f);
    }
    if (size < 0 || size > INT32_MAX || std::fseek(f, 0, SEEK_SET) != 0) {
        ZASSERT_FAILED();
        std::fclose(f);
        return false;
    }
    file_ = f;
    fileSize_ = static_cast<int32_t>(size);
    pageSize_ = pageSize;
    pageCount_ = pageCount;
    position_ = 0;
    currentPage_ = -1;
    open_ = true;

    // Without memory for the pages the file is read directly.
    pages_.reset(new (std::nothrow) Page[static_cast<size_t>(pageCount)]);
    paged_ = pages_ != nullptr;
    for (int32_t i = 0; paged_ && i < pageCount; ++i) {
        // Two bytes more than the page, for the guards: the page's own bytes are at index 1 to
        // pageSize.
        uint8_t* data = new (std::nothrow) uint8_t[static_cast<size_t>(pageSize) + 2];
        if (data == nullptr) {
            paged_ = false;
            break;
        }
        data[0] = kGuard;
        data[pageSize + 1] = kGuard;
        pages_[i].data.reset(data);
    }
    if (!paged_) {
        pages_.reset();
    }
    return true;
}

// Needs pageSize_ and pageCount_ as they were at allocation, so Close calls it before it zeroes
// them.
void FileBuffer::FreePages() {
    if (pages_) {
        for (int32_t i = 0; i < pageCount_; ++i) {
            const uint8_t* data = pages_[i].data.get();
            if (data != nullptr) {
                ZASSERT(data[0] == kGuard && data[pageSize_ + 1] == kGuard);
            }
        }
    }
    pages_.reset();
}

void FileBuffer::Close() {
    FreePages();
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    file_ = nullptr;
    paged_ = false;
    pageSize_ = 0;
    pageCount_ = 0;
    currentPage_ = -1;
    open_ = false;
    position_ = 0;
    fileSize_ = 0;
}

int32_t FileBuffer::GetPageOffset(int32_t page) const {
    return pages_ && page >= 0 && page < pageCount_ ? pages_[page].offset : -1;
}

int32_t FileBuffer::GetPageScore(int32_t page) const {
    return pages_ && page >= 0 && page < pageCount_ ? pages_[page].score : 0;
}

// Brings the page that holds the offset into memory and makes it current. A free page is taken
// first, otherwise the one with the lowest score.
bool FileBuffer::LoadPage(int32_t offset) {
    int32_t victim = -1;
    for (int32_t i = 0; i < pageCount_ && victim < 0; ++i) {
        if (pages_[i].offset == -1) {
            victim = i;
        }
    }
    if (victim < 0) {
        // The current page is spared, since a reader is likely to return to it. On equal scores
        // the lowest index goes.
        for (int32_t i = 0; i < pageCount_; ++i) {
            if (i != currentPage_ && (victim < 0 || pages_[i].score < pages_[victim].score)) {
                victim = i;
            }
        }
        if (victim < 0) {
            victim = 0;  // a single page is always the current one
        }
    }
    // Ageing lets pages that were busy long ago fall behind: 1000 becomes 875, then 766. Below 8
    // the integer division gives 0 and the score stays.
    for (int32_t i = 0; i < pageCount_; ++i) {
        if (i != currentPage_ && i != victim) {
            pages_[i].score = std::max(0, pages_[i].score - pages_[i].score / 8);
        }
    }
    Page& page = pages_[victim];
    // Pages start at multiples of the page size: with 100-byte pages, offset 250 loads the page at
    // 200.
    const int32_t start = offset / pageSize_ * pageSize_;
    // Marked free before the read overwrites it, so that a failed load does not leave
    // half-replaced bytes under the old offset.
    page.offset = -1;
    if (std::fseek(file_, start, SEEK_SET) != 0) {
        ZASSERT_FAILED();
        return false;
    }
    uint8_t* bytes = page.data.get() + 1;
    const size_t got = std::fread(bytes, 1, static_cast<size_t>(pageSize_), file_);
    // A short read is right only for the file's last page. In a 250-byte file with 100-byte pages,
    // the page at 200 gets 50 bytes and the rest is zeroed.
    if (got < static_cast<size_t>(pageSize_)) {
        if (std::ferror(file_) ||
            static_cast<int64_t>(start) + static_cast<int64_t>(got) < fileSize_) {
            ZASSERT_FAILED();
            std::clearerr(file_);
            return false;
        }
        std::memset(bytes + got, 0, static_cast<size_t>(pageSize_) - got);
    }
    page.offset = start;
    page.score = kLoadScore;
    currentPage_ = victim;
    return true;
}

bool FileBuffer::ReadAt(void* buffer, int32_t count, int32_t offset) {
    if (!open_ || buffer == nullptr || count < 0 || offset < 0) {
        ZASSERT_FAILED();
        return false;
    }
    // Reading at the end is an ordinary false and leaves the position alone.
    if (offset >= fileSize_) {
        return false;
    }
    auto* out = static_cast<uint8_t*>(buffer);
    position_ = offset;
    if (!paged_) {
        if (std::fseek(file_, offset, SEEK_SET) != 0) {
            return false;
        }
        const size_t got = std::fread(out, 1, static_cast<size_t>(count), file_);
        position_ = offset + static_cast<int32_t>(got);
        return got == static_cast<size_t>(count);
    }
    // Each turn copies what one page can give. With 100-byte pages and a 250-byte file, 120 bytes
    // from offset 180 come as 20 from the page at 100 and 50 from the page at 200; then the file
    // is over and the result is false.
    while (count > 0) {
        int32_t found = -1;
        for (int32_t i = 0; i < pageCount_; ++i) {
            const Page& p = pages_[i];
            if (p.offset != -1 && p.offset <= offset && offset - p.offset < pageSize_) {
                found = i;
                break;
            }
        }
        if (found >= 0) {
            currentPage_ = found;
        } else if (!LoadPage(offset)) {
            return false;
        }
        Page& page = pages_[currentPage_];
        const int32_t n = std::min({count, page.offset + pageSize_ - offset, fileSize_ - offset});
        std::memcpy(out, page.data.get() + 1 + (offset - page.offset), static_cast<size_t>(n));
        page.score = std::min(kMaxScore, page.score + 1);
        offset += n;
        position_ = offset;
        out += n;
        count -= n;
        if (count > 0 && offset >= fileSize_) {
            return false;  // the read runs past the end; what exists was delivered
        }
    }
    return true;
}
