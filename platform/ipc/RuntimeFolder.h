// The per-user folder that holds the suite's sockets and locks. It is private to the user:
// made with mode 0700, and refused when it is a symbolic link, belongs to another user or is
// open to others, so that nobody else can reach or replace what lies in it.
#pragma once

#include <string>

namespace plat {

struct RuntimeFolder {
    std::string path;     // empty when there is no safe folder
    std::string problem;  // why not, in words for standard error
    explicit operator bool() const { return !path.empty(); }
};

// $XDG_RUNTIME_DIR/zentor when XDG_RUNTIME_DIR is an absolute path, else zentor-UID in the
// system temporary folder ($TMPDIR when it is an absolute path, else /tmp); made when missing.
RuntimeFolder UserRuntimeFolder();

// The folder at the path, made (mode 0700) when missing, with the checks above.
RuntimeFolder PrivateFolder(const std::string& path);

// The longest socket path the system takes.
inline constexpr size_t kLongestSocketPath = 107;

}  // namespace plat
