// Path splitting, name checks, path rebuilding, file size and directory-tree deletion.
#include "gen/GenFile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "gen/Assert.h"

namespace GenFile {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool HasWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

// Writes text cut to length - 1 characters; null (buffer emptied) when the part is refused.
char* WritePart(const std::string& text, bool refused, char* buffer, int32_t length) {
    if (refused) {
        buffer[0] = '\0';
        return nullptr;
    }
    const size_t count = std::min(text.size(), static_cast<size_t>(length - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return buffer;
}

bool CheckSplitArguments(const char* path, char* buffer, int32_t length, int32_t minimum) {
    if (path == nullptr || buffer == nullptr || length < minimum) {
        ZASSERT_FAILED();
        if (buffer != nullptr && length > 0) {
            buffer[0] = '\0';
        }
        return false;
    }
    return true;
}

bool HasAnyOf(const char* text, const char* forbidden) {
    return std::strpbrk(text, forbidden) != nullptr;
}

}  // namespace

PathParts SplitPath(const char* path) {
    PathParts parts;
    std::string rest = path != nullptr ? path : "";
    if (rest.size() >= 2 && rest[1] == ':') {
        parts.drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    size_t nameStart = 0;
    for (size_t i = rest.size(); i > 0; --i) {
        if (IsSeparator(rest[i - 1])) {
            nameStart = i;
            break;
        }
    }
    parts.directory = rest.substr(0, nameStart);
    const size_t dot = rest.rfind('.');
    if (dot != std::string::npos && dot >= nameStart) {
        parts.name = rest.substr(nameStart, dot - nameStart);
        parts.extension = rest.substr(dot);
    } else {
        parts.name = rest.substr(nameStart);
    }
    return parts;
}

std::string MakePath(const std::string& drive, const std::string& directory,
                     const std::string& name, const std::string& extension) {
    std::string path = drive;
    path += directory;
    if (!directory.empty() && !IsSeparator(directory.back())) {
        path += '\\';
    }
    path += name;
    if (!extension.empty() && extension[0] != '.') {
        path += '.';
    }
    path += extension;
    return path;
}

char* GetBaseName(const char* path, char* buffer, int32_t length) {
    if (!CheckSplitArguments(path, buffer, length, kMaxComponent)) {
        return nullptr;
    }
    const PathParts parts = SplitPath(path);
    return WritePart(parts.name, parts.name.empty() || HasWildcard(parts.name), buffer, length);
}

char* GetDirectory(const char* path, char* buffer, int32_t length) {
    if (!CheckSplitArguments(path, buffer, length, kMaxComponent)) {
        return nullptr;
    }
    std::string directory = SplitPath(path).directory;
    if (directory.size() > 1) {
        if (!IsSeparator(directory.back())) {
            ZASSERT_FAILED();
        } else {
            directory.pop_back();
        }
    }
    return WritePart(directory, directory.empty() || HasWildcard(directory), buffer, length);
}

char* GetDrive(const char* path, char* buffer, int32_t length) {
    if (!CheckSplitArguments(path, buffer, length, 3)) {
        return nullptr;
    }
    const std::string drive = SplitPath(path).drive;
    return WritePart(drive, drive.empty(), buffer, length);
}

char* GetExtension(const char* path, char* buffer, int32_t length) {
    if (!CheckSplitArguments(path, buffer, length, kMaxComponent)) {
        return nullptr;
    }
    const std::string extension = SplitPath(path).extension;
    return WritePart(extension, extension.empty() || HasWildcard(extension), buffer, length);
}

char* GetFileName(const char* path, char* buffer, int32_t length) {
    if (!CheckSplitArguments(path, buffer, length, kMaxComponent)) {
        return nullptr;
    }
    const PathParts parts = SplitPath(path);
    const bool refused =
        parts.name.empty() || HasWildcard(parts.name) || HasWildcard(parts.extension);
    return WritePart(parts.name + parts.extension, refused, buffer, length);
}

char* AddTrailingBackslash(char* path) {
    if (path == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const size_t length = std::strlen(path);
    if (length > 0 && !IsSeparator(path[length - 1])) {
        path[length] = '\\';
        path[length + 1] = '\0';
    }
    return path;
}

char* RemoveTrailingBackslash(char* path) {
    if (path == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const size_t length = std::strlen(path);
    if (length > 0 && IsSeparator(path[length - 1])) {
        path[length - 1] = '\0';
    }
    return path;
}

int32_t GetFileSize(const char* path) {
    struct stat status;
    if (path == nullptr || ::stat(path, &status) != 0 || status.st_size > INT32_MAX) {
        return -1;
    }
    return static_cast<int32_t>(status.st_size);
}

bool IsValidFileName(const char* name) {
    if (name == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return std::strlen(name) < static_cast<size_t>(kMaxComponent) && !HasAnyOf(name, "\"*/:<>?\\|");
}

bool IsValidExtension(const char* extension) {
    if (extension == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const size_t length = std::strlen(extension);
    return length >= 1 && length < static_cast<size_t>(kMaxComponent) && extension[0] == '.' &&
           !HasAnyOf(extension + 1, "\"*./:<>?\\|");
}

bool IsValidNameAndExtension(const char* path) {
    if (path == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const size_t length = std::strlen(path);
    if (length == 0 || length >= static_cast<size_t>(kMaxComponent)) {
        return false;
    }
    const PathParts parts = SplitPath(path);
    return IsValidFileName(parts.name.c_str()) && IsValidExtension(parts.extension.c_str());
}

void ReplaceFileName(char* path, int32_t length, const char* newName) {
    if (path == nullptr || newName == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (length < kMaxComponent) {
        ZASSERT_FAILED();
        return;
    }
    if (!IsValidFileName(newName)) {
        ZASSERT_FAILED();
        return;
    }
    const PathParts parts = SplitPath(path);
    const std::string result = MakePath(parts.drive, parts.directory, newName, parts.extension);
    if (result.size() >= static_cast<size_t>(length)) {
        ZASSERT_FAILED();
        return;
    }
    std::memcpy(path, result.c_str(), result.size() + 1);
}

void ChangeExtension(char* path, int32_t length, const char* extension) {
    if (path == nullptr || extension == nullptr || (extension[0] != '\0' && extension[0] != '.')) {
        ZASSERT_FAILED();
        return;
    }
    const PathParts parts = SplitPath(path);
    const std::string result = MakePath(parts.drive, parts.directory, parts.name, extension);
    if (length <= 0 || result.size() >= static_cast<size_t>(length)) {
        ZASSERT_FAILED();
        return;
    }
    std::memcpy(path, result.c_str(), result.size() + 1);
}

void ReplaceNameAndExtension(char* path, int32_t length, const char* newFileName) {
    if (path == nullptr || newFileName == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (!IsValidNameAndExtension(newFileName)) {
        ZASSERT_FAILED();
        return;
    }
    if (length < kMaxComponent) {
        ZASSERT_FAILED();
        return;
    }
    const PathParts parts = SplitPath(newFileName);
    ReplaceFileName(path, length, parts.name.c_str());
    ChangeExtension(path, length, parts.extension.c_str());
}

bool DeleteDirectoryTree(std::vector<std::string> directories, std::string& failedPath) {
    failedPath.clear();
    while (!directories.empty()) {
        std::string directory = directories.back();
        if (!directory.empty() && IsSeparator(directory.back())) {
            directory.pop_back();
        }
        const std::string pattern = directory + "/*";
        if (directory.size() > static_cast<size_t>(kMaxPath) ||
            pattern.size() > static_cast<size_t>(kMaxPath)) {
            failedPath = directory;
            return false;
        }
        const std::string open = directory.empty() ? "/" : directory;
        struct stat status;
        if (::stat(open.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
            ZASSERT_FAILED();
            return false;
        }
        DIR* search = ::opendir(open.c_str());
        if (search == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        bool failed = false;
        bool hasSubdirectories = false;
        for (;;) {
            errno = 0;
            const dirent* entry = ::readdir(search);
            if (entry == nullptr) {
                if (errno != 0) {
                    ZASSERT_FAILED();
                    failed = true;
                }
                break;
            }
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
                continue;
            }
            const std::string full = directory + "/" + entry->d_name;
            struct stat entryStatus;
            // A link is removed as itself and never followed out of the tree.
            if (::lstat(full.c_str(), &entryStatus) != 0) {
                failedPath = full;
                failed = true;
                break;
            }
            if (!S_ISLNK(entryStatus.st_mode) && (entryStatus.st_mode & S_IWUSR) == 0) {
                failedPath = full;
                failed = true;
                break;
            }
            if (S_ISDIR(entryStatus.st_mode)) {
                directories.push_back(full);
                hasSubdirectories = true;
            } else if (full.size() > static_cast<size_t>(kMaxPath) || ::unlink(full.c_str()) != 0) {
                failedPath = full;
                failed = true;
                break;
            }
        }
        ::closedir(search);
        if (failed) {
            return false;
        }
        if (!hasSubdirectories) {
            directories.pop_back();
            if (::rmdir(open.c_str()) != 0) {
                failedPath = directory;
                return false;
            }
        }
    }
    return true;
}

}  // namespace GenFile
