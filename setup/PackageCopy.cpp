// Checking the setup package and copying it in one pass, with OpenSSL's SHA-256.
#include "setup/PackageCopy.h"

#include <errno.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Copies a package into a fresh private folder while hashing it, and hands the copy out only when
// size and digest match. VerifyPackageCopy opens the package once and makes its checks on that
// descriptor; each buffer it reads goes both to the digest and to the copy. A local PackageCopy
// owns the folder and the file as soon as they exist, so every early return deletes them again.
// Only the last step moves that ownership into the result.
constexpr size_t kChunk = 1 << 20;

std::string Hex(const unsigned char* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * size);
    for (size_t i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

// Touches A to F only, which is enough for text that has passed IsSha256Hex.
std::string Lowercase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'F') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// A SHA-256 digest is 32 bytes, hence 64 digits. Either case is accepted, and an empty text is
// refused.
bool IsSha256Hex(const std::string& text) {
    if (text.size() != 64) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

std::string FileKind(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

// Owns one descriptor, with a negative number meaning none. It cannot be copied, since two owners
// would close the same number twice.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int Get() const { return fd_; }
    // Closes now, for a write whose close can still fail.
    bool Close() {
        // The member is cleared before closing, so the destructor cannot close the number a second
        // time after the system has given it to another file.
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

struct DigestContext {
    // The context is null when allocation fails; the user of this struct tests for that, and
    // EVP_MD_CTX_free accepts null.
    DigestContext() : context(EVP_MD_CTX_new()) {}
    ~DigestContext() { EVP_MD_CTX_free(context); }
    EVP_MD_CTX* context;
};

// A single write may take only part of the data, so the loop advances by what was written and
// retries after a signal.
bool WriteAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        const ssize_t wrote = ::write(fd, data, size);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as a failure too, as a write that makes no progress would keep the loop
        // running forever.
        if (wrote <= 0) {
            return false;
        }
        data += wrote;
        size -= static_cast<size_t>(wrote);
    }
    return true;
}

// The last part of a path.
std::string FileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Exchanging with empty strings, rather than plainly moving them, guarantees that the source names
// nothing any more and its destructor deletes nothing.
PackageCopy::PackageCopy(PackageCopy&& other) noexcept
    : folder_(std::exchange(other.folder_, std::string())),
      path_(std::exchange(other.path_, std::string())) {}

PackageCopy& PackageCopy::operator=(PackageCopy&& other) noexcept {
    if (this != &other) {
        // The copy held so far is deleted first, or its folder would stay on disk with no owner.
        // The self-assignment test keeps this from deleting the very copy being assigned.
        Remove();
        folder_ = std::exchange(other.folder_, std::string());
        path_ = std::exchange(other.path_, std::string());
    }
    return *this;
}

PackageCopy::~PackageCopy() { Remove(); }

// The file goes before the folder because rmdir takes only an empty one. Clearing both paths makes
// a second call do nothing.
void PackageCopy::Remove() {
    if (!path_.empty()) {
        ::unlink(path_.c_str());
        path_.clear();
    }
    if (!folder_.empty()) {
        ::rmdir(folder_.c_str());
        folder_.clear();
    }
}

PackageCheck VerifyPackageCopy(const std::string& packagePath, const PackageIdentity& expected,
                               const std::string& temporaryBase) {
    PackageCheck check;
    if (!IsSha256Hex(expected.sha256)) {
        check.problem = "this setup program carries no digest of its package, so " +
                        packagePath + " cannot be checked";
        return check;
    }
    // Without blocking, so that a FIFO in the package's place is refused, not waited on.
    FileHandle package(::open(packagePath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (package.Get() < 0) {
        check.problem = errno == ENOENT ? "there is no package " + packagePath
                                        : "cannot read " + packagePath + ": " + std::strerror(errno);
        return check;
    }
    struct stat status;
    // Asks about the open descriptor, not the path, so the answer concerns the same file that is
    // read below.
    if (::fstat(package.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        check.problem = packagePath + " is " + FileKind(status.st_mode) + ", not the package";
        return check;
    }
    const uint64_t size = static_cast<uint64_t>(status.st_size);
    // A wrong size is refused here, before a folder is made or a byte is copied.
    if (size != expected.size) {
        check.problem = packagePath + " holds " + std::to_string(size) + " bytes, the package " +
                        std::to_string(expected.size) + ": it is truncated or another file";
        return check;
    }

    // mkdtemp replaces the six X in place, so the string must be writable and holds the real
    // folder name afterwards.
    std::string folder = temporaryBase + "/zentor-setup.XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        check.problem = "cannot make a private folder in " + temporaryBase + ": " +
                        std::strerror(errno);
        return check;
    }
    // Declared before the output handle, so on an early return the handle is closed first and the
    // file and folder are deleted after it.
    PackageCopy copy;
    copy.folder_ = folder;
    const std::string copyPath = folder + "/" + FileName(packagePath);
    // O_EXCL makes the open fail if the name already exists, so the copy is always a new file,
    // readable and writable by its owner alone.
    FileHandle out(
        ::open(copyPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.Get() < 0) {
        check.problem = "cannot copy " + packagePath + " to " + copyPath + ": " +
                        std::strerror(errno);
        return check;
    }
    // Set only once the file has been created; until then there is just the folder to remove.
    copy.path_ = copyPath;

    DigestContext digest;
    if (digest.context == nullptr ||
        EVP_DigestInit_ex(digest.context, EVP_sha256(), nullptr) != 1) {
        check.problem = "cannot compute the SHA-256 digest of " + packagePath;
        return check;
    }
    std::vector<unsigned char> buffer(kChunk);
    uint64_t copied = 0;
    for (;;) {
        const ssize_t got = ::read(package.Get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            check.problem = "cannot read " + packagePath + ": " + std::strerror(errno);
            return check;
        }
        if (got == 0) {
            break;
        }
        const size_t n = static_cast<size_t>(got);
        copied += n;
        // Tested before writing, so the copy never grows past the expected size. With 3000000
        // bytes expected and full reads, copied goes 1048576, 2097152, 3000000, and one more byte
        // ends the loop.
        if (copied > expected.size) {
            break;  // grew while read: refused below
        }
        if (EVP_DigestUpdate(digest.context, buffer.data(), n) != 1 ||
            !WriteAll(out.Get(), buffer.data(), n)) {
            check.problem = "cannot copy " + packagePath + " to " + copyPath + ": " +
                            std::strerror(errno);
            return check;
        }
    }
    if (!out.Close()) {
        check.problem = "cannot copy " + packagePath + " to " + copyPath + ": " +
                        std::strerror(errno);
        return check;
    }
    // Catches a package that shrank after the size check as well as one that grew and left the
    // loop early.
    if (copied != expected.size) {
        check.problem = packagePath + " changed while it was read";
        return check;
    }
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(digest.context, value, &length) != 1) {
        check.problem = "cannot compute the SHA-256 digest of " + packagePath;
        return check;
    }
    const std::string actual = Hex(value, length);
    // Hex writes lowercase while the expected digest may hold capitals, so it is lowered before
    // comparing.
    if (actual != Lowercase(expected.sha256)) {
        check.problem = packagePath + " is not the package this setup program was made for " +
                        "(SHA-256 " + actual + ", expected " + Lowercase(expected.sha256) + ")";
        return check;
    }
    check.verified = true;
    // Empties the local copy's paths, so its destructor leaves the verified file in place.
    check.copy = std::move(copy);
    return check;
}

// Returns an empty string when hashing fails, which no real digest can equal.
std::string Sha256Hex(const void* data, size_t size) {
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data, size, value, &length, EVP_sha256(), nullptr) != 1) {
        return std::string();
    }
    return Hex(value, length);
}
