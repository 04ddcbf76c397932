// A file opened for positioned reads and writes with byte-range locks that belong to the opening
// (open-file-description locks): they conflict between two openings of one process and vanish
// when the opening is closed or its process ends. The locks are advisory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

class LockedFile {
public:
    enum class Mode { ReadOnly, ReadWrite, CreateNew, CreateOrTruncate };

    LockedFile() = default;
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // 0 or the errno of the failure; CreateNew fails with EEXIST on an existing path.
    int Open(const std::string& path, Mode mode);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }

    // Bytes transferred (short only at the end of the file), -1 on error.
    int64_t ReadAt(void* buffer, size_t size, int64_t offset) const;
    int64_t WriteAt(const void* data, size_t size, int64_t offset);
    bool Sync();
    bool Truncate(int64_t size);
    int64_t Size() const;

    // Locks bytes [start, start + length). TryLock answers false at once when another opening
    // holds a conflicting lock; Lock waits (blocking, no spinning).
    bool TryLock(int64_t start, int64_t length, bool exclusive);
    bool Lock(int64_t start, int64_t length, bool exclusive);
    bool Unlock(int64_t start, int64_t length);
    // True when another opening holds a lock that would conflict with an exclusive one.
    bool LockedByOther(int64_t start, int64_t length) const;

private:
    int fd_ = -1;
};

// Makes a directory entry durable: syncs the folder that holds `path`.
bool SyncParentFolder(const std::string& path);

}  // namespace plat
