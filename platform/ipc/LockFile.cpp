// Locks on files of the runtime folder, as open-file-description locks.
#include "platform/ipc/LockFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace plat {

namespace {

struct flock WholeFile(short type) {
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    // A length of 0 reaches to the end of the file however far it grows, so an empty file can be
    // locked too.
    lock.l_len = 0;
    return lock;
}

}  // namespace

bool IsLockFileHeld(const std::string& path) {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        return false;
    }
    struct flock lock = WholeFile(F_WRLCK);
    // Nothing is locked here: the kernel overwrites the request with a conflicting lock, or sets
    // its type to F_UNLCK when there is none.
    return ::fcntl(fd.Get(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

UniqueFd HoldLockFile(const std::string& path) {
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) {
        return UniqueFd();
    }
    struct flock lock = WholeFile(F_WRLCK);
    // F_OFD_SETLK fails at once instead of waiting.
    if (::fcntl(fd.Get(), F_OFD_SETLK, &lock) != 0) {
        return UniqueFd();
    }
    return fd;
}

}  // namespace plat
