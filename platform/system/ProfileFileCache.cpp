// The cache of parsed INI files.
#include "platform/system/ProfileFileCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <string>

#include "platform/system/DiagnosticLog.h"

namespace plat::profile {
namespace {

// Larger files are not settings files: what lies before the limit is read, and the file is
// never rewritten, so that nothing past the cut is lost.
constexpr size_t kMaxFileSize = 16u * 1024 * 1024;
// A few settings files are in use at a time (the program's, WIN.INI's stand-in).
constexpr size_t kMaxCachedFiles = 8;

struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;

    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const struct stat& info) {
    return Stamp{info.st_dev, info.st_ino, info.st_size,
                 int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// A change made within one tick of the file system's clock after the stamp was taken may leave
// the stamp as it was. A stamp taken long enough after the file's last change is safe; others
// are checked by reading the file again. File systems with whole-second times get two seconds.
bool StampIsSafe(const Stamp& stamp, int64_t takenNs) {
    const int64_t margin = stamp.modifiedNs % 1'000'000'000 == 0 ? 2'000'000'000 : 50'000'000;
    return takenNs - stamp.modifiedNs >= margin;
}

struct Entry {
    std::shared_ptr<const ParsedFile> file;
    Stamp stamp;
    bool safe = false;
    // Held back by an open write batch: the file on disk is older than this one.
    bool dirty = false;
    uint64_t lastUse = 0;
};

bool WriteBack(const std::string& path, Entry& entry);

struct Cache {
    std::mutex lock;
    std::map<std::string, Entry> entries;
    uint64_t uses = 0;
    int batchDepth = 0;

    void Put(const std::string& path, Entry entry) {
        entry.lastUse = ++uses;
        entries[path] = std::move(entry);
        while (entries.size() > kMaxCachedFiles) {
            auto oldest = entries.begin();
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->second.lastUse < oldest->second.lastUse) {
                    oldest = it;
                }
            }
            if (oldest->second.dirty) {
                WriteBack(oldest->first, oldest->second);
            }
            entries.erase(oldest);
        }
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Reads a regular file up to one byte past the limit; false when it cannot be read. A FIFO or
// device is refused without waiting on it.
bool ReadRegularFile(const std::string& path, std::string& text, Stamp& stamp) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        stamp = StampOf(info);
        text.resize(std::min<size_t>(static_cast<size_t>(info.st_size), kMaxFileSize) + 1);
        size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) {
                break;
            }
            got += static_cast<size_t>(n);
        }
        text.resize(got);
    }
    ::close(fd);
    return ok;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Whether the path names a regular file this process may write, creating it when missing.
bool CanWrite(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    return ::close(fd) == 0 && ok;
}

// The file a path names, through symbolic links: a link stays a link, and what it points to
// is what gets replaced.
std::string WrittenPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// Writes the entry's text into a new file beside the old one and renames it over the old one,
// so that the file is never seen cut short (a program killed in the middle of a write leaves
// the old text); takes the file's new stamp. The new file keeps the old one's permissions.
bool WriteBack(const std::string& path, Entry& entry) {
    entry.dirty = false;
    const std::string target = WrittenPath(path);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && !S_ISREG(old.st_mode)) {
        return false;
    }
    static uint32_t writes = 0;
    const std::string temporary =
        target + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(++writes);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool ok = (!existed || ::fchmod(fd, old.st_mode & 07777) == 0) &&
              WriteAll(fd, entry.file->Text()) && ::fstat(fd, &info) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    entry.stamp = StampOf(info);
    entry.safe = StampIsSafe(entry.stamp, NowNs());
    return true;
}

// Writes every held-back file; one that fails is dropped, so that its next use reads the disk.
void FlushLocked(Cache& cache) {
    for (auto it = cache.entries.begin(); it != cache.entries.end();) {
        if (it->second.dirty && !WriteBack(it->first, it->second)) {
            LogLine("settings file " + it->first + " could not be written");
            it = cache.entries.erase(it);
        } else {
            ++it;
        }
    }
}

// A batch still open when the program ends (exit from inside a save) loses nothing.
void FlushAtExit() {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    cache.batchDepth = 0;
    FlushLocked(cache);
}

}  // namespace

std::shared_ptr<const ParsedFile> LoadProfile(const std::string& path, LoadResult* result) {
    LoadResult ignored;
    LoadResult& why = result != nullptr ? *result : ignored;
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    if (const auto held = cache.entries.find(path);
        held != cache.entries.end() && held->second.dirty) {
        held->second.lastUse = ++cache.uses;
        why = LoadResult::Loaded;
        return held->second.file;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        cache.entries.erase(path);
        why = errno == ENOENT || errno == ENOTDIR ? LoadResult::Missing : LoadResult::Unreadable;
        return nullptr;
    }
    const auto found = cache.entries.find(path);
    if (found != cache.entries.end() && found->second.safe &&
        found->second.stamp == StampOf(info)) {
        found->second.lastUse = ++cache.uses;
        why = LoadResult::Loaded;
        return found->second.file;
    }
    Entry entry;
    std::string text;
    const int64_t takenNs = NowNs();
    if (!ReadRegularFile(path, text, entry.stamp)) {
        cache.entries.erase(path);
        why = LoadResult::Unreadable;
        return nullptr;
    }
    const bool cut = text.size() > kMaxFileSize;
    const bool toldBefore = found != cache.entries.end() && found->second.file->cut &&
                            found->second.stamp == entry.stamp;
    if (cut) {
        text.resize(kMaxFileSize);
    }
    if (cut && !toldBefore) {
        LogLine("settings file " + path +
                " is larger than 16 MiB: only its first 16 MiB are read, and it is not rewritten");
    }
    entry.file = std::make_shared<const ParsedFile>(ParseProfileText(text, cut));
    entry.safe = StampIsSafe(entry.stamp, takenNs);
    std::shared_ptr<const ParsedFile> file = entry.file;
    cache.Put(path, std::move(entry));
    why = LoadResult::Loaded;
    return file;
}

bool StoreProfile(const std::string& path, ParsedFile file) {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    const auto found = cache.entries.find(path);
    const bool alreadyHeld = found != cache.entries.end() && found->second.dirty;
    if (file.cut) {
        cache.entries.erase(path);
        return false;
    }
    Entry entry;
    entry.file = std::make_shared<const ParsedFile>(std::move(file));
    if (cache.batchDepth > 0) {
        // The first write of a batch proves the file can be written; the text follows when
        // the batch ends.
        if (!alreadyHeld && !CanWrite(path)) {
            cache.entries.erase(path);
            return false;
        }
        entry.dirty = true;
        cache.Put(path, std::move(entry));
        return true;
    }
    if (!WriteBack(path, entry)) {
        cache.entries.erase(path);
        return false;
    }
    cache.Put(path, std::move(entry));
    return true;
}

void BeginProfileBatch() {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    static const bool flushAtExit = [] { return std::atexit(FlushAtExit) == 0; }();
    (void)flushAtExit;
    ++cache.batchDepth;
}

void EndProfileBatch() {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    if (cache.batchDepth > 0 && --cache.batchDepth == 0) {
        FlushLocked(cache);
    }
}

void DropProfileCache() {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    FlushLocked(cache);
    cache.entries.clear();
}

}  // namespace plat::profile
