// The user's configuration folder and the WIN.INI stand-in.
#include "platform/system/ConfigPaths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/system/ProfileFile.h"

namespace plat {
namespace {

// An existing entry counts as success only when it is a directory. Because stat follows links, a
// symbolic link to a folder passes, while a plain file of that name fails.
bool MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    return false;
}

// Creates every missing folder of an absolute path.
bool MakeFolders(const std::string& path) {
    // The search starts at index 1 so that the leading slash does not give an empty prefix. For
    // "/home/u/.config" the loop makes "/home" and "/home/u", and the call after it makes the full
    // path.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (!MakeFolder(path.substr(0, slash))) {
            return false;
        }
    }
    return MakeFolder(path);
}

}  // namespace

std::string UserConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty value is treated as if the variable were not set, and HOME is tried
    // next.
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.config";
    }
    return std::string();
}

std::string SuiteConfigFolder() {
    const std::string base = UserConfigFolder();
    // An empty base is passed on as it is; appending to it would give "/zentor" at the root of the
    // file system.
    return base.empty() ? base : base + "/zentor";
}

std::string SuiteDataFolder(std::string_view subfolder) {
    std::string folder;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        folder = std::string(xdg) + "/zentor";
    } else if (home != nullptr && home[0] == '/') {
        folder = std::string(home) + "/.local/share/zentor";
    } else {
        return std::string();
    }
    if (!subfolder.empty()) {
        folder += '/';
        folder += subfolder;
    }
    // The folder is created on the way out, so a caller that gets a non-empty path can write there
    // at once.
    return MakeFolders(folder) ? folder : std::string();
}

std::string WinIniPath() {
    const std::string folder = SuiteConfigFolder();
    return folder.empty() ? folder : folder + "/win.ini";
}

std::optional<std::string> ReadWinIniString(std::string_view section, std::string_view key) {
    const std::string path = WinIniPath();
    if (path.empty()) {
        return std::nullopt;
    }
    return ProfileReadString(path, section, key);
}

bool WriteWinIniString(std::string_view section, std::string_view key,
                       std::optional<std::string_view> value) {
    const std::string folder = SuiteConfigFolder();
    // The folder has to exist before the profile file in it can be created. The two read functions
    // skip this step and make no folder themselves.
    if (folder.empty() || !MakeFolders(folder)) {
        return false;
    }
    return ProfileWriteString(WinIniPath(), section, key, value);
}

std::optional<std::string> ReadClassesRootValue(std::string_view key) {
    const std::string path = WinIniPath();
    if (path.empty()) {
        return std::nullopt;
    }
    // For the key ".abc" this reads the entry "@" in the section "HKEY_CLASSES_ROOT\.abc".
    return ProfileReadRawString(path, "HKEY_CLASSES_ROOT\\" + std::string(key), "@");
}

}  // namespace plat
