// Positioned I/O and open-file-description byte-range locks.
#include "platform/system/LockedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

LockedFile::~LockedFile() { Close(); }

// Whatever was open is closed first, which also drops its locks, so after a failed call the object
// is closed rather than still on the earlier file.
int LockedFile::Open(const std::string& path, Mode mode) {
    Close();
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::ReadOnly: flags |= O_RDONLY; break;
    case Mode::ReadWrite: flags |= O_RDWR; break;
    case Mode::CreateNew: flags |= O_RDWR | O_CREAT | O_EXCL; break;
    case Mode::CreateOrTruncate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    }
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) return errno != 0 ? errno : EIO;
    struct stat st {};
    // Opening a folder read-only succeeds on Linux, so the type is checked here. Whatever is not a
    // regular file gives EISDIR too, and fd_ is set only after this check.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return EISDIR;
    }
    fd_ = fd;
    return 0;
}

void LockedFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    // The reset lets Close run again harmlessly, as it does from Open and the destructor.
    fd_ = -1;
}

// Repeats pread until the buffer is full or the file ends: 100 bytes asked at offset 950 of a
// 1000-byte file give 50, then 0, and the answer is 50. An error after some bytes still answers
// -1, not the partial count.
int64_t LockedFile::ReadAt(void* buffer, size_t size, int64_t offset) const {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd_, static_cast<char*>(buffer) + done, size - done, offset + done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
}

int64_t LockedFile::WriteAt(const void* data, size_t size, int64_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pwrite(fd_, static_cast<const char*>(data) + done, size - done, offset + done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure, since retrying it could loop forever.
        if (n <= 0) return -1;
        done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
}

// fdatasync covers the contents and the size needed to read them back, but not the name of a new
// file; SyncParentFolder does that.
bool LockedFile::Sync() { return fd_ >= 0 && ::fdatasync(fd_) == 0; }

bool LockedFile::Truncate(int64_t size) { return fd_ >= 0 && ::ftruncate(fd_, size) == 0; }

int64_t LockedFile::Size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return st.st_size;
}

namespace {

// A length of 0 reaches to the end of the file, however far it grows. The retry on EINTR matters
// most for the waiting command, which a signal can interrupt.
bool SetLock(int fd, int command, short type, int64_t start, int64_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    lock.l_pid = 0;  // required by open-file-description locks
    for (;;) {
        if (::fcntl(fd, command, &lock) == 0) return true;
        if (errno != EINTR) return false;
    }
}

}  // namespace

// False can also mean that the descriptor does not allow the lock: an exclusive one needs a file
// open for writing. Locking a range this opening already holds converts the lock instead of
// conflicting.
bool LockedFile::TryLock(int64_t start, int64_t length, bool exclusive) {
    return fd_ >= 0 && SetLock(fd_, F_OFD_SETLK, exclusive ? F_WRLCK : F_RDLCK, start, length);
}

bool LockedFile::Lock(int64_t start, int64_t length, bool exclusive) {
    return fd_ >= 0 && SetLock(fd_, F_OFD_SETLKW, exclusive ? F_WRLCK : F_RDLCK, start, length);
}

bool LockedFile::Unlock(int64_t start, int64_t length) {
    return fd_ >= 0 && SetLock(fd_, F_OFD_SETLK, F_UNLCK, start, length);
}

// Asks the kernel whether an exclusive lock could be placed, without placing it. This opening's
// own locks do not count, and the answer may be outdated as soon as it returns.
bool LockedFile::LockedByOther(int64_t start, int64_t length) const {
    if (fd_ < 0) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    // When the query itself fails, the range is reported as locked, the cautious answer.
    if (::fcntl(fd_, F_OFD_GETLK, &lock) != 0) return true;
    return lock.l_type != F_UNLCK;
}

bool SyncParentFolder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // "a/b.txt" gives "a", "b.txt" gives ".", and "/b.txt" gives "/", where cutting at the slash
    // would leave an empty name.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace plat
