// Path and file helpers for the system's paths: byte strings where both "\" and "/"
// separate folders and a drive ("C:") stays part of the text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace GenFile {

inline constexpr int32_t kMaxPath = 260;
inline constexpr int32_t kMaxComponent = 256;

// Each writes its part of the path (cut to length - 1 characters) and answers the buffer,
// or null with the buffer emptied when the part is missing or holds "*" or "?".
char* GetBaseName(const char* path, char* buffer, int32_t length);
// Without the trailing backslash; a one-character directory keeps it.
char* GetDirectory(const char* path, char* buffer, int32_t length);
// Needs only 3 bytes.
char* GetDrive(const char* path, char* buffer, int32_t length);
// With its point.
char* GetExtension(const char* path, char* buffer, int32_t length);
// Name and extension.
char* GetFileName(const char* path, char* buffer, int32_t length);

// Either separator counts as trailing; the buffer must have room for one more byte.
char* AddTrailingBackslash(char* path);
char* RemoveTrailingBackslash(char* path);

// -1 when the file cannot be examined.
int32_t GetFileSize(const char* path);

bool IsValidFileName(const char* name);
bool IsValidExtension(const char* extension);
bool IsValidNameAndExtension(const char* path);

// Builders: the path buffer holds length bytes; it stays unchanged when the input is
// invalid or the result does not fit.
void ReplaceFileName(char* path, int32_t length, const char* newName);
void ChangeExtension(char* path, int32_t length, const char* extension);
void ReplaceNameAndExtension(char* path, int32_t length, const char* newFileName);

// Deletes every directory of the list with all it holds, depth first; stops at the first
// failure (a read-only entry among them) and reports the path that failed.
bool DeleteDirectoryTree(std::vector<std::string> directories, std::string& failedPath);

// The parts of a path as the runtime's path splitter gives them: the directory keeps its
// trailing separator, the extension its point.
struct PathParts {
    std::string drive;
    std::string directory;
    std::string name;
    std::string extension;
};
PathParts SplitPath(const char* path);
std::string MakePath(const std::string& drive, const std::string& directory,
                     const std::string& name, const std::string& extension);

}  // namespace GenFile
