// Sockets of the runtime folder.
#include "platform/ipc/SocketFolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace plat {
namespace {

// The cast keeps bytes of 128 and up from reaching isalnum as negative values, for which its
// behaviour is undefined.
bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// "NAME-PID" followed by the suffix: the name and the process id, or nothing.
bool ParseSocketName(std::string_view file, std::string_view suffix, std::string_view* name,
                     int32_t* pid) {
    // A file that is nothing but the suffix is refused too, since no name or process id would be
    // left.
    if (file.size() <= suffix.size() || file.substr(file.size() - suffix.size()) != suffix) {
        return false;
    }
    file.remove_suffix(suffix.size());
    const size_t dash = file.rfind('-');
    // At most 9 digits are taken, so the value stays at or below 999999999 and cannot overflow
    // int32_t. With the suffix ".topics", "PCB-4711.topics" shrinks to "PCB-4711", the dash is at
    // 3 and the four digits give 4711.
    if (dash == std::string_view::npos || dash == 0 || dash + 1 >= file.size() ||
        file.size() - dash - 1 > 9) {
        return false;
    }
    int32_t value = 0;
    for (char c : file.substr(dash + 1)) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    *name = file.substr(0, dash);
    *pid = value;
    return std::all_of(name->begin(), name->end(), IsNameCharacter);
}

}  // namespace

std::vector<FoundSocket> FindSockets(const std::string& folder, std::string_view name,
                                     std::string_view suffix, int32_t leaveOut) {
    struct Entry {
        FoundSocket socket;
        int64_t made;
    };
    std::vector<Entry> entries;
    // A folder that cannot be opened counts as one without sockets.
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return {};
    }
    while (const dirent* entry = ::readdir(listing)) {
        std::string_view named;
        int32_t pid = 0;
        if (!ParseSocketName(entry->d_name, suffix, &named, &pid) || pid == leaveOut ||
            (!name.empty() && !EqualsNoCase(named, name))) {
            continue;
        }
        const std::string path = folder + "/" + entry->d_name;
        struct stat info = {};
        // lstat looks at the entry itself, so a symbolic link to a socket is passed over, as is a
        // socket owned by another user.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) ||
            info.st_uid != ::geteuid()) {
            continue;
        }
        const int64_t made =
            static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        entries.push_back(Entry{FoundSocket{path, pid}, made});
    }
    ::closedir(listing);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Sockets made at the same nanosecond are ordered by the higher process id, which keeps
        // the result independent of the directory's order.
        return a.made != b.made ? a.made > b.made : a.socket.pid > b.socket.pid;
    });
    std::vector<FoundSocket> found;
    for (Entry& entry : entries) {
        found.push_back(std::move(entry.socket));
    }
    return found;
}

// Does not test whether somebody still listens: the caller must know that, as ConnectLive does
// after ECONNREFUSED. Other kinds of files and other users' sockets stay in place.
void RemoveStaleSocket(const std::string& path) {
    struct stat info = {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) &&
        info.st_uid == ::geteuid()) {
        ::unlink(path.c_str());
    }
}

}  // namespace plat
