// Files and folders of the shared helper module: existence and permission tests, folder
// creation, wildcard listing, the external viewer, and the explanation of a failed file
// operation as a message id. Paths may use "\" or "/"; a drive ("C:") stays text and names no
// drive on this system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class MorvelArray;

namespace plat {
class Window;
}

// Message ids of the file checks.
inline constexpr int32_t kFileReadFailed = 5239;
inline constexpr int32_t kFileBadName = 5380;
inline constexpr int32_t kFileNoFolder = 5381;
inline constexpr int32_t kFileNoDrive = 5382;
inline constexpr int32_t kFileAccess = 5384;
inline constexpr int32_t kFileMissing = 5385;
inline constexpr int32_t kFileReadOnly = 5386;
inline constexpr int32_t kFileDriveReadOnly = 5388;
inline constexpr int32_t kFileRemovableReadOnly = 5389;
inline constexpr int32_t kFileOpenDenied = 5390;
inline constexpr int32_t kFileNoMemory = 5392;
inline constexpr int32_t kFileTooManyOpen = 5393;
inline constexpr int32_t kFileOpenFailed = 5394;
inline constexpr int32_t kFileReadError = 5395;
inline constexpr int32_t kFileWriteFailed = 5396;
inline constexpr int32_t kFileCloseFailed = 5397;

// Message ids of OpenFileInViewer.
inline constexpr int32_t kViewerNotFound = 5251;
inline constexpr int32_t kViewerNoMemory = 5252;
inline constexpr int32_t kViewerFailed = 5253;

// The id the last file check chose, 0 when none; tests reset it.
extern int32_t LastFileCheckId;

// `quiet` is kept for the callers: there are no critical-error boxes to switch off here.
bool FileExists(const char* path, bool quiet = false);
bool IsReadableFile(const char* path, bool quiet = false);
// Opens only a regular file for reading, without waiting on a FIFO and without taking a device
// or folder for a file; null otherwise (errno tells why: EINVAL for what is no regular file).
std::FILE* OpenRegularFile(const char* path);
bool IsWritableFile(const char* path, bool quiet = false);
// 1 for a lone separator; -1 when the text is not a drive ("C:", "C:\"); 0 for a drive, since
// no drive letter names a drive on this system.
int32_t IsExistingDrive(const char* path);
bool DirectoryExists(const char* path, bool quiet = false);
// A directory that may also be searched (execute permission).
bool IsUsableDirectory(const char* path, bool quiet = false);
// Creates every missing folder of the path; a leading drive is never created.
bool CreateDirectoryPath(const char* path);
// The folder of a path, without its last separator (either kind); empty for a bare name.
std::string FolderOfPath(const std::string& path);
// What follows the last separator; the whole path when it has none.
std::string FileNameOfPath(const std::string& path);
// A new empty file of our own beside the path (its name and a random suffix), never one of
// the user's, with the permissions a new file of the user's gets: its open descriptor, its
// path in tempPath. -1 when it cannot be made.
int CreateFileBeside(const std::string& path, std::string& tempPath);
// Deletes each folder with everything in it. Symbolic links are removed, never followed, so
// nothing outside the folders goes. Stops at the first entry that cannot be deleted (its path
// in failedPath) and answers false; true when every folder is gone.
bool DeleteFolderTrees(const std::vector<std::string>& folders, std::string* failedPath);

// A new array (the caller's) of the full paths, each a 260-byte heap text, of the entries of
// the pattern's folder that match its wildcard name ("*", "?", without regard to case), in
// the order found; "." and ".." are left out. Null when the pattern has no folder or the
// folder is not a directory.
MorvelArray* ListMatchingFiles(const char* pattern);
// Frees every text of such a list and empties it.
void FreeFileList(MorvelArray* list);

// Starts the configured viewer program with the path as its one argument (no shell).
bool OpenFileInViewer(const char* path);

// The file's name and extension looked for in the folder stored in WIN.INI under the section
// and the key keyBase + "-PATH", then the current folder, then the program's folder; the text
// unchanged when none holds it.
std::string FindFileOnPath(const char* section, const char* keyBase, const char* file);

// Each reads errno as the failed operation left it and sets LastFileCheckId; with `report`
// the message is shown through ReportFileCheck.
void CheckFilePath(const char* path, bool report, const plat::Window* dialog, bool checkExisting);
void CheckFileWriteError(const char* path, bool report, const plat::Window* dialog);
void CheckFileReadError(const char* path, bool report, const plat::Window* dialog,
                        bool alternateMessage);
void CheckFileCloseError(const char* path, bool report, const plat::Window* dialog);
// Shows the message of LastFileCheckId with the part of the path it names; nothing without a
// dialog.
void ReportFileCheck(const char* path, const plat::Window* dialog);
