// File and folder helpers of the shared helper module.
#define ZASSERT_SOURCE "cmn/MorvelLib"

#include "cmn/util/MorvelLibFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelArray.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"
#include "platform/framework/MessageBox.h"
#include "platform/system/ConfigPaths.h"
#include "platform/system/Process.h"
#include "platform/system/ProgramPath.h"

// The file checks set this to 0 before anything else and leave it 0 for a null path.
// ReportFileCheck takes its message from here, so a report has to come before the next check
// overwrites the id.
int32_t LastFileCheckId = 0;

namespace {

constexpr size_t kListTextSize = 260;

bool IsPathSeparator(char c) {
    return c == '\\' || c == '/';
}

// The path as the file system takes it: both separators become "/".
std::string NativePath(const std::string& path) {
    std::string native = path;
    for (char& c : native) {
        if (c == '\\') {
            c = '/';
        }
    }
    return native;
}

// "C:" with an optional separator and nothing else.
bool IsDriveSpec(const char* path) {
    // The tests run left to right so that no byte past the terminator is read: path[1] is looked
    // at only after a letter, path[3] only after a separator.
    if (!std::isalpha(static_cast<unsigned char>(path[0])) || path[1] != ':') {
        return false;
    }
    return path[2] == '\0' || (IsPathSeparator(path[2]) && path[3] == '\0');
}

// Looks at the first two characters alone, so "C:/x" passes here although IsDriveSpec refuses it.
bool HasDrive(const std::string& path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool StatPath(const char* path, struct stat& status) {
    // Null has to be refused before NativePath builds a string from the pointer. The status is
    // meaningful only when the answer is true.
    return path != nullptr && *path != '\0' && ::stat(NativePath(path).c_str(), &status) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat status;
    return !path.empty() && ::stat(NativePath(path).c_str(), &status) == 0 &&
           S_ISDIR(status.st_mode);
}

// The read-only attribute: no write permission bit at all (holds for every user, root too).
bool IsReadOnlyFile(const struct stat& status) {
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool CanWrite(const char* path, const struct stat& status) {
    // Both tests are needed: access() lets root write to a file without write bits, and the bits
    // alone do not tell whether this user is among those allowed.
    return !IsReadOnlyFile(status) && ::access(NativePath(path).c_str(), W_OK) == 0;
}

bool CanRead(const char* path, const struct stat& status) {
    // As in CanWrite, the mode bits come first because access() would let root read a file of mode
    // 000.
    return (status.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0 &&
           ::access(NativePath(path).c_str(), R_OK) == 0;
}

// What a file check looks at. The file system stands in for the drive: every path lies on a
// fixed one, unless it names a drive letter, which this system has none of.
struct CheckedPath {
    GenFile::PathParts parts;
    std::string folder;  // drive and directory as the check sees them
    bool driveUnknown = false;
    bool driveReadOnly = false;
    bool exists = false;
    struct stat status {};
};

// Gathers the facts the file checks choose their message from. The calls made here overwrite
// errno, so a check that needs the failed operation's errno has to save it before calling this.
CheckedPath ExaminePath(const char* path) {
    CheckedPath checked;
    checked.parts = GenFile::SplitPath(path);
    checked.folder = checked.parts.drive + checked.parts.directory;
    // A drive letter settles the matter: the folder stays as written and the read-only probe below
    // is skipped.
    if (!checked.parts.drive.empty()) {
        checked.driveUnknown = true;
    } else if (checked.parts.directory.empty() || !IsPathSeparator(checked.parts.directory[0])) {
        // A relative path lies in the current folder.
        char current[4096];
        // When the current folder cannot be read, the folder stays relative and the probe below
        // goes on with that text.
        if (::getcwd(current, sizeof(current)) == nullptr) {
            ZASSERT_FAILED();
        } else {
            checked.folder = std::string(current) + "/" + checked.parts.directory;
        }
    }
    if (!checked.driveUnknown) {
        // The nearest existing folder tells whether the file system is mounted read-only.
        std::string probe = NativePath(checked.folder);
        struct statvfs volume;
        while (!probe.empty() && !IsDirectory(probe)) {
            // The search starts before a trailing separator, otherwise the same text would come
            // back each time: "/x/y/" is searched from index 3, finds the separator at 2 and
            // becomes "/x/".
            const size_t cut = probe.find_last_of('/', probe.size() > 1 ? probe.size() - 2 : 0);
            probe = cut == std::string::npos ? std::string() : probe.substr(0, cut + 1);
        }
        // No part of a relative folder exists, so the current folder stands for the file system.
        if (probe.empty()) {
            probe = ".";
        }
        // A failing statvfs counts as writable, so the check goes on to the later causes.
        checked.driveReadOnly =
            ::statvfs(probe.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0;
    }
    // Only a regular file counts as existing; a folder or device of that name leaves this false,
    // although its status has been filled in.
    checked.exists = StatPath(path, checked.status) && S_ISREG(checked.status.st_mode);
    return checked;
}

void Finish(const char* path, bool report, const plat::Window* dialog, int32_t id) {
    // The id must be stored before the report, since ReportFileCheck gets it from LastFileCheckId
    // and not as an argument.
    LastFileCheckId = id;
    if (report) {
        ReportFileCheck(path, dialog);
    }
}

}  // namespace

bool FileExists(const char* path, bool) {
    struct stat status;
    // stat follows symbolic links, so a link to a regular file passes and a dangling link does
    // not.
    return StatPath(path, status) && S_ISREG(status.st_mode);
}

bool IsReadableFile(const char* path, bool) {
    struct stat status;
    return StatPath(path, status) && S_ISREG(status.st_mode) && CanRead(path, status);
}

std::FILE* OpenRegularFile(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        errno = ENOENT;
        return nullptr;
    }
    // Non-blocking, so that a FIFO does not hold the program before it is refused.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    // The kind is taken from the open descriptor, not from the path, so the file tested is the
    // very file that will be read, even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // Set after the close, which could itself change errno.
        errno = EINVAL;
        return nullptr;
    }
    // O_NONBLOCK was wanted for the open alone; it is cleared so that the stream reads in the
    // ordinary way.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    // From here the stream owns the descriptor and fclose releases both. Only when fdopen fails
    // must the descriptor be closed by hand.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
    }
    return file;
}

bool IsWritableFile(const char* path, bool) {
    struct stat status;
    return StatPath(path, status) && S_ISREG(status.st_mode) && CanWrite(path, status);
}

int32_t IsExistingDrive(const char* path) {
    if (path == nullptr) {
        return -1;
    }
    if (IsPathSeparator(path[0]) && path[1] == '\0') {
        return 1;
    }
    return IsDriveSpec(path) ? 0 : -1;
}

std::string FolderOfPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FileNameOfPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool DirectoryExists(const char* path, bool) {
    const int32_t drive = IsExistingDrive(path);
    // A drive text is answered here and never reaches the file system: the lone separator is the
    // root and exists, "C:" does not.
    if (drive >= 0) {
        return drive == 1;
    }
    if (path == nullptr) {
        return false;
    }
    std::string folder = path;
    if (!folder.empty() && IsPathSeparator(folder.back())) {
        folder.pop_back();
    }
    return IsDirectory(folder);
}

bool IsUsableDirectory(const char* path, bool quiet) {
    if (!DirectoryExists(path, quiet)) {
        return false;
    }
    std::string folder = path;
    // The size test keeps a lone "/" whole, which would otherwise become an empty path and fail.
    // Null needs no test here, as DirectoryExists has already refused it.
    if (folder.size() > 1 && IsPathSeparator(folder.back())) {
        folder.pop_back();
    }
    return ::access(NativePath(folder).c_str(), X_OK) == 0;
}

int CreateFileBeside(const std::string& path, std::string& tempPath) {
    // mkstemp makes the file new and never follows a planted name.
    std::string pattern = path + ".XXXXXX";
    // mkstemp writes the chosen suffix over the six X in the string's own buffer, so afterwards
    // the pattern holds the real path. The caller has to close the descriptor and deal with the
    // file.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return -1;
    }
    // mkstemp gives the file mode 0600. The umask can only be read by setting it, so it is put
    // back at once; a mask of 022 then yields 0666 & ~022 = 0644. The mask belongs to the whole
    // process, so for a moment other threads see 0.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    tempPath = pattern;
    return fd;
}

bool CreateDirectoryPath(const char* path) {
    if (path == nullptr) {
        return false;
    }
    // The work text always ends in a separator, so that every folder of the path, the last one
    // included, is a prefix ending just before a "/". An empty path becomes "/" and succeeds with
    // nothing created.
    std::string work = NativePath(path);
    if (work.empty() || work.back() != '/') {
        work += '/';
    }
    // Walking back to the deepest folder that exists or can be made.
    size_t end = work.size() - 1;
    for (;;) {
        const std::string folder = work.substr(0, end);
        if (folder.empty()) {
            break;  // the root
        }
        if (HasDrive(folder) && folder.size() == 2) {
            // A drive is never created.
            if (!IsDirectory(folder)) {
                return false;
            }
            break;
        }
        // The longest prefix is tried first. For "/a/b/c" with only "/a" present, "/a/b/c" fails
        // with ENOENT, "/a/b" is made and ends the walk back, and the forward loop then makes
        // "/a/b/c".
        if (::mkdir(folder.c_str(), 0777) == 0) {
            break;
        }
        if (errno == EEXIST) {
            if (!IsDirectory(folder)) {
                return false;
            }
            break;
        }
        // Only a missing parent is worth a shorter prefix; any other error, such as a denied
        // permission, would not be cured by walking back.
        if (errno != ENOENT) {
            return false;
        }
        const size_t previous = end > 0 ? work.rfind('/', end - 1) : std::string::npos;
        // A relative path has run out of parents, so there is nothing left to build on.
        if (previous == std::string::npos) {
            return false;
        }
        end = previous;
    }
    // Walking forward to the end of the path.
    for (size_t next = work.find('/', end + 1); next != std::string::npos;
         next = work.find('/', next + 1)) {
        // An existing directory is accepted here as well, because a doubled separator names the
        // same folder twice ("/a//b" and then "/a//b/") and another process may have made it
        // meanwhile.
        const std::string folder = work.substr(0, next);
        if (::mkdir(folder.c_str(), 0777) != 0 && !(errno == EEXIST && IsDirectory(folder))) {
            return false;
        }
    }
    return true;
}

MorvelArray* ListMatchingFiles(const char* pattern) {
    if (pattern == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const std::string text = pattern;
    const size_t cut = text.find_last_of("\\/");
    if (cut == std::string::npos) {
        return nullptr;
    }
    const char separator = text[cut];
    // The folder keeps a lone root separator.
    const std::string folder = text.substr(0, cut == 0 ? 1 : cut);
    std::string name = text.substr(cut + 1);
    // fnmatch would demand a dot for "*.*" and leave out names such as "README", whereas the DOS
    // pattern means every file.
    if (name == "*.*") {
        name = "*";
    }
    if (!IsDirectory(folder)) {
        return nullptr;
    }
    DIR* directory = ::opendir(NativePath(folder).c_str());
    if (directory == nullptr) {
        return nullptr;
    }
    const std::string lead = cut == 0 ? folder : folder + separator;
    MorvelArray* list = new MorvelArray(4);
    while (const dirent* entry = ::readdir(directory)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        // Without FNM_PERIOD a leading dot is nothing special, so "*" lists hidden entries too.
        // Folders that match are listed like files.
        if (::fnmatch(name.c_str(), entry->d_name, FNM_CASEFOLD) != 0) {
            continue;
        }
        // The texts come from malloc because FreeFileList releases them with free; delete must not
        // be used on them.
        char* full = static_cast<char*>(std::malloc(kListTextSize));
        if (full == nullptr) {
            ZASSERT_FAILED();
            break;
        }
        std::snprintf(full, kListTextSize, "%s%s", lead.c_str(), entry->d_name);
        // Once Append fails the text has no owner, so it is freed here. The entries gathered so
        // far are still returned, so a list cut short looks like a complete one.
        if (!list->Append(full)) {
            ZASSERT_FAILED();
            std::free(full);
            break;
        }
    }
    ::closedir(directory);
    return list;
}

void FreeFileList(MorvelArray* list) {
    if (list == nullptr) {
        return;
    }
    // Each text is freed before the array is emptied, as the array does not own what it points to.
    // The array object itself remains the caller's to delete.
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        void* item = nullptr;
        if (list->GetAt(i, &item)) {
            std::free(item);
        }
    }
    list->Truncate(nullptr);
}

bool OpenFileInViewer(const char* path) {
    if (path == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Nobody is there to look: no program is started, and the file goes to standard error.
    if (plat::IsUnattended()) {
        plat::WriteFileToStandardError(path);
        return true;
    }
    // A program without a configuration (a tool, a batch run) takes the setting's default.
    char program[ConfigMgr::kTextLimit + 1] = {};
    // Both branches leave the program's name in the same buffer, which the error messages below
    // show as well.
    if (const ConfigMgr* config = GetConfigMgr()) {
        config->GetText(ConfigMgr::kViewerPath, program, sizeof(program));
    } else {
        const std::string viewer = LoadResString(
            static_cast<uint32_t>(ConfigMgr::kTextTable[ConfigMgr::kViewerPath].defaultValue));
        std::snprintf(program, sizeof program, "%s", viewer.c_str());
    }
    // The path is one argument of its own: no shell ever sees it.
    const plat::StartResult result = plat::StartDetachedProgram({program, path});
    // True means that the program was started, not that it managed to show the file; it runs
    // detached and is not waited for.
    if (result.started) {
        return true;
    }
    if (result.error == ENOMEM) {
        ErrorBox(kButtonsOk, kViewerNoMemory, nullptr);
    } else if (result.error == ENOENT || result.error == ENOTDIR) {
        ErrorBox(kButtonsOk, kViewerNotFound, nullptr, program);
    } else {
        ErrorBox(kButtonsOk, kViewerFailed, nullptr, program);
    }
    return false;
}

std::string FindFileOnPath(const char* section, const char* keyBase, const char* file) {
    if (file == nullptr) {
        ZASSERT_FAILED();
        return std::string();
    }
    // Only the name and extension are searched for; a folder in the text is dropped, so
    // "sub/x.txt" is looked for as "x.txt" in every place.
    const GenFile::PathParts parts = GenFile::SplitPath(file);
    const std::string name = parts.name + parts.extension;
    if (name.empty()) {
        return file;
    }
    std::vector<std::string> folders;
    if (section != nullptr && keyBase != nullptr) {
        const std::optional<std::string> stored =
            plat::ReadWinIniString(section, std::string(keyBase) + "-PATH");
        if (stored && !stored->empty()) {
            folders.push_back(*stored);
        }
    }
    folders.push_back(plat::CurrentFolder());
    folders.push_back(plat::ProgramFolder());
    // The order is the precedence: the stored folder wins over the current one, and that over the
    // program's. An empty folder is skipped, since joining it would give a path at the root.
    for (const std::string& folder : folders) {
        if (folder.empty()) {
            continue;
        }
        const std::string candidate =
            IsPathSeparator(folder.back()) ? folder + name : folder + "/" + name;
        if (FileExists(candidate.c_str())) {
            return candidate;
        }
    }
    // Getting the text back unchanged does not prove that the file exists; the caller still has to
    // handle a failing open.
    return file;
}

void CheckFilePath(const char* path, bool report, const plat::Window* dialog, bool checkExisting) {
    // Saved first, because the stat and getcwd calls of ExaminePath would replace the error of the
    // failed operation.
    const int error = errno;
    LastFileCheckId = 0;
    if (path == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const CheckedPath checked = ExaminePath(path);
    int32_t id;
    // The first cause that applies wins, from the outermost inwards: drive, folder, name, file
    // system, file, then errno. A denied open of an existing file gives kFileAccess with
    // checkExisting and kFileOpenDenied without it. With checkExisting a missing file is no cause
    // by itself; without it, it gives kFileMissing.
    if (checked.driveUnknown) {
        id = kFileNoDrive;
    } else if (!checked.parts.directory.empty() && !IsDirectory(checked.folder)) {
        id = kFileNoFolder;
    } else if (!GenFile::IsValidFileName(checked.parts.name.c_str()) ||
               (!checked.parts.extension.empty() &&
                !GenFile::IsValidExtension(checked.parts.extension.c_str()))) {
        id = kFileBadName;
    } else if (checked.driveReadOnly) {
        id = kFileDriveReadOnly;
    } else if (checkExisting && checked.exists && IsReadOnlyFile(checked.status)) {
        id = kFileReadOnly;
    } else if (checkExisting && checked.exists && error == EACCES) {
        id = kFileAccess;
    } else if (!checkExisting && !checked.exists) {
        id = kFileMissing;
    } else if (error == EACCES) {
        id = kFileOpenDenied;
    } else if (error == ENOMEM) {
        id = kFileNoMemory;
    } else if (error == EMFILE) {
        id = kFileTooManyOpen;
    } else {
        id = kFileOpenFailed;
    }
    Finish(path, report, dialog, id);
}

namespace {

// Shared by the write and close checks, which differ only in the id used when no cause is found.
// The file had been opened, so folder and name are not examined again.
void CheckWriteOrClose(const char* path, bool report, const plat::Window* dialog,
                       int32_t otherwise) {
    // Read before ExaminePath, whose system calls change errno.
    const int error = errno;
    LastFileCheckId = 0;
    if (path == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const CheckedPath checked = ExaminePath(path);
    int32_t id;
    if (checked.driveUnknown) {
        id = kFileNoDrive;
    } else if (checked.driveReadOnly) {
        id = kFileDriveReadOnly;
    } else if (checked.exists && IsReadOnlyFile(checked.status)) {
        id = kFileReadOnly;
    } else if (checked.exists && error == EACCES) {
        id = kFileAccess;
    } else if (!checked.exists && error == EACCES) {
        id = kFileOpenDenied;
    } else {
        id = otherwise;
    }
    Finish(path, report, dialog, id);
}

}  // namespace

void CheckFileWriteError(const char* path, bool report, const plat::Window* dialog) {
    CheckWriteOrClose(path, report, dialog, kFileWriteFailed);
}

void CheckFileCloseError(const char* path, bool report, const plat::Window* dialog) {
    CheckWriteOrClose(path, report, dialog, kFileCloseFailed);
}

void CheckFileReadError(const char* path, bool report, const plat::Window* dialog,
                        bool alternateMessage) {
    LastFileCheckId = 0;
    if (path == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const CheckedPath checked = ExaminePath(path);
    int32_t id;
    // Chosen from the path alone, without errno. A file that has vanished meanwhile is not told
    // apart and gets the general read message.
    if (checked.driveUnknown) {
        id = kFileNoDrive;
    } else if (checked.exists && !CanRead(path, checked.status)) {
        id = kFileAccess;
    } else {
        id = alternateMessage ? kFileReadError : kFileReadFailed;
    }
    Finish(path, report, dialog, id);
}

void ReportFileCheck(const char* path, const plat::Window* dialog) {
    const int32_t id = LastFileCheckId;
    if (id == 0) {
        return;
    }
    const std::string whole = path != nullptr ? path : "";
    const GenFile::PathParts parts = GenFile::SplitPath(whole.c_str());
    std::string first;
    std::string second;
    // Each group fills the texts its messages name: the file name, the folder, the drive or the
    // whole path. An id not listed here asserts and shows nothing, so a new message id has to be
    // added to a group.
    switch (id) {
        case kFileBadName:
            first = parts.name + parts.extension;
            break;
        case kFileNoFolder:
        case 5387:
            first = parts.drive + parts.directory;
            second = parts.directory;
            break;
        case kFileNoDrive:
        case 5383:
        case kFileDriveReadOnly:
        case kFileRemovableReadOnly:
            first = parts.drive;
            break;
        case kFileReadFailed:
        case kFileAccess:
        case kFileMissing:
        case kFileReadOnly:
        case kFileOpenDenied:
        case 5391:
        case kFileNoMemory:
        case kFileTooManyOpen:
        case kFileOpenFailed:
        case kFileReadError:
        case kFileWriteFailed:
        case kFileCloseFailed:
            first = whole;
            break;
        default:
            ZASSERT_FAILED();
            return;
    }
    // A part may be empty: a read-only file system under "/mnt/a.txt" has no drive text, so the
    // message names the whole path.
    if (first.empty()) {
        first = whole;
    }
    // Tested after the switch, so an unknown id asserts even when there is no dialog.
    if (dialog == nullptr) {
        return;
    }
    ErrorBox(kButtonsOk, static_cast<uint32_t>(id), dialog, first, second);
}

namespace {

// The entries of the open folder, then the folder itself (by its name in the parent); every
// step is relative to a descriptor opened without following links.
bool DeleteTreeAt(int parent, const std::string& name, const std::string& path,
                  std::string* failedPath) {
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A link or a plain file goes as itself.
        if ((errno == ENOTDIR || errno == ELOOP) && ::unlinkat(parent, name.c_str(), 0) == 0) {
            return true;
        }
        *failedPath = path;
        return false;
    }
    // On success the stream takes over the descriptor and closedir closes it, so fd stays usable
    // for the calls below until then. Each level of the recursion holds one descriptor open.
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        *failedPath = path;
        return false;
    }
    bool ok = true;
    while (ok) {
        // readdir answers null both at the end and on an error. Only errno tells them apart, and
        // it is not cleared by readdir, so it must be 0 before each call.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            ok = errno == 0;
            if (!ok) {
                *failedPath = path;
            }
            break;
        }
        const std::string child = entry->d_name;
        if (child == "." || child == "..") {
            continue;
        }
        struct stat status;
        // The entry is examined without following it, so a link to a folder counts as a link and
        // is unlinked, never descended into.
        if (::fstatat(fd, child.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            *failedPath = path + "/" + child;
            ok = false;
        } else if (S_ISDIR(status.st_mode)) {
            // The deeper call records the path that failed; this level adds nothing, so the caller
            // sees the innermost entry. What was deleted before the failure stays deleted.
            ok = DeleteTreeAt(fd, child, path + "/" + child, failedPath);
        } else if (::unlinkat(fd, child.c_str(), 0) != 0) {
            *failedPath = path + "/" + child;
            ok = false;
        }
    }
    ::closedir(dir);
    // A folder can be removed only when empty, hence last, and by name through the parent's
    // descriptor.
    if (ok && ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0) {
        *failedPath = path;
        ok = false;
    }
    return ok;
}

}  // namespace

bool DeleteFolderTrees(const std::vector<std::string>& folders, std::string* failedPath) {
    std::string ignored;
    std::string& failed = failedPath != nullptr ? *failedPath : ignored;
    // A copy, since the trailing separators are trimmed. Only "/" counts as a separator here; a
    // backslash is part of a name.
    for (std::string folder : folders) {
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        const size_t slash = folder.rfind('/');
        // "/tmp/a" splits into "/tmp" and "a", "/a" into "/" and "a", and a bare "a" lies in ".".
        // For "/" alone the name is empty, so the open in DeleteTreeAt fails and the root is
        // refused.
        const std::string parentPath =
            slash == std::string::npos ? "." : (slash == 0 ? "/" : folder.substr(0, slash));
        const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
        // Links in the parent's path are followed as usual; only the folder itself and what lies
        // below it are opened without following. A folder that does not exist counts as a failure.
        const int parent = ::open(parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parent < 0) {
            failed = folder;
            return false;
        }
        const bool ok = DeleteTreeAt(parent, name, folder, &failed);
        ::close(parent);
        if (!ok) {
            return false;
        }
    }
    return true;
}
