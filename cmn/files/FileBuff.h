// A disk file read through a small cache of fixed-size pages, for readers that jump around in
// a large file; without memory for the pages it reads the file directly.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

class FileBuffer {
public:
    static constexpr int32_t kMaxPageSize = 64000;

    FileBuffer();
    virtual ~FileBuffer();
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;

    // The mode must be a binary one ("rb"). True once the file is open, paged or not.
    bool Open(const char* path, const char* mode, int32_t pageCount, int32_t pageSize);
    // Delivers count bytes from the offset and moves the position behind them. False at or
    // beyond the end of the file, or when the read runs past it (the bytes that exist are
    // delivered).
    bool ReadAt(void* buffer, int32_t count, int32_t offset);
    bool Read(void* buffer, int32_t count) { return ReadAt(buffer, count, position_); }
    void Close();

    bool IsOpen() const { return open_; }
    bool IsPaged() const { return paged_; }
    int32_t GetPosition() const { return position_; }
    int32_t GetFileSize() const { return fileSize_; }
    int32_t GetCurrentPage() const { return currentPage_; }
    // Page state, for the cache's own checks.
    int32_t GetPageOffset(int32_t page) const;
    int32_t GetPageScore(int32_t page) const;

private:
    struct Page {
        int32_t offset = -1;  // file offset of its first byte; -1 free
        int32_t score = 0;
        std::unique_ptr<uint8_t[]> data;  // guard byte, page bytes, guard byte
    };

    bool LoadPage(int32_t offset);
    void FreePages();

    std::FILE* file_ = nullptr;
    bool paged_ = false;
    std::unique_ptr<Page[]> pages_;
    int32_t pageSize_ = 0;
    int32_t pageCount_ = 0;
    int32_t currentPage_ = -1;
    bool open_ = false;
    int32_t position_ = 0;
    int32_t fileSize_ = 0;
};
