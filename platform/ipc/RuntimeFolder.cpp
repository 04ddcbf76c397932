// The per-user runtime folder.
#include "platform/ipc/RuntimeFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ipc/UniqueFd.h"

namespace plat {
namespace {

RuntimeFolder Refused(const std::string& path, const std::string& why) {
    return RuntimeFolder{std::string(), "the runtime folder " + path + " " + why};
}

// A relative value is treated like an unset one, since it would name a different folder in each
// working directory.
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

RuntimeFolder PrivateFolder(const std::string& path) {
    if (path.empty() || path[0] != '/') {
        return Refused(path, "is not an absolute path");
    }
    // Keeps 32 of the 107 bytes for the slash and the socket's name, so the folder's path may have
    // at most 75.
    if (path.size() > kLongestSocketPath - 32) {
        return Refused(path, "is too long to hold sockets");
    }
    // Only the last part of the path is made; its parent must exist. A folder already there is no
    // error, but it has to pass the same checks below as a new one.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return Refused(path, std::string("cannot be made: ") + std::strerror(errno));
    }
    // Opened without following a link, so that the checks are made on what the path names.
    UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) {
        // The open has failed already; this look only picks the clearer message.
        struct stat link = {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            return Refused(path, "is a symbolic link");
        }
        return Refused(path, std::string("cannot be opened: ") + std::strerror(errno));
    }
    struct stat info = {};
    // Asks the open descriptor, not the path, so the type, owner and mode all come from the one
    // folder that was opened.
    if (::fstat(folder.Get(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return Refused(path, "is not a folder");
    }
    if (info.st_uid != ::geteuid()) {
        return Refused(path, "belongs to another user");
    }
    // Any permission for group or others refuses the folder: 0750 leaves 050 and fails, 0700
    // leaves 0 and passes.
    if ((info.st_mode & 077) != 0) {
        char mode[16];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        return Refused(path, std::string("is open to other users (mode ") + mode + ")");
    }
    return RuntimeFolder{path, std::string()};
}

RuntimeFolder UserRuntimeFolder() {
    const std::string runtime = AbsoluteVariable("XDG_RUNTIME_DIR");
    if (!runtime.empty()) {
        return PrivateFolder(runtime + "/zentor");
    }
    std::string temporary = AbsoluteVariable("TMPDIR");
    if (temporary.empty()) {
        temporary = "/tmp";
    }
    // "/tmp/" becomes "/tmp"; the size check keeps a lone "/" from becoming empty.
    while (temporary.size() > 1 && temporary.back() == '/') {
        temporary.pop_back();
    }
    // The temporary folder may be shared by all users, so the user's number keeps their folders
    // apart.
    return PrivateFolder(temporary + "/zentor-" + std::to_string(::geteuid()));
}

}  // namespace plat
