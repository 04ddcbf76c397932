// INI files with profile semantics: sections of key=value lines, section and key names trimmed
// and compared without regard to letter case, values trimmed and stripped of one pair of
// surrounding quotes, CR LF and LF line ends alike, lines kept byte for byte. A file is parsed
// once and read again only when it changed on disk; every write goes straight to the file,
// unless a write batch (below) holds it back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The value of the key in the section; none when the file, section or key is missing.
std::optional<std::string> ProfileReadString(const std::string& path, std::string_view section,
                                             std::string_view key);

// The same value as it stands in the file (trimmed, its quotes kept), as the registry's
// values read.
std::optional<std::string> ProfileReadRawString(const std::string& path, std::string_view section,
                                                std::string_view key);

// Writes key=value into the section, adding the section or key when missing and creating the
// file when it does not exist. A null value removes the key. False when the file cannot be
// written, or when a name or value holds a line end, or a name is empty or could be taken for
// something else in the file ("=" in a key, "]" in a section): such a write would make a file
// that reads back differently. False too, and the file left as it is, when the file exists but
// cannot be read, or is cut (below). An existing key keeps its spelling.
bool ProfileWriteString(const std::string& path, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value);

bool ProfileDeleteKey(const std::string& path, std::string_view section, std::string_view key);
bool ProfileDeleteSection(const std::string& path, std::string_view section);

// Key names of the section in file order; empty when it is missing.
std::vector<std::string> ProfileKeys(const std::string& path, std::string_view section);

// A settings file of more than 16 MiB is cut: only what lies before the limit is read (and the
// cut is logged), and writes to it fail, so that the keys past the cut are not lost.
enum class ProfileFileState { Missing, Unreadable, Whole, Cut };
ProfileFileState GetProfileFileState(const std::string& path);

// While one of these lives, profile writes keep the changed file in memory and write each file
// once, when the last batch ends; reads in this process see every write meanwhile, and a batch
// left open at exit is written then. A write still fails at once when the file cannot be
// written; a failure of the final write is logged. Batches nest.
class ProfileWriteBatch {
public:
    ProfileWriteBatch();
    ~ProfileWriteBatch();
    ProfileWriteBatch(const ProfileWriteBatch&) = delete;
    ProfileWriteBatch& operator=(const ProfileWriteBatch&) = delete;
};

// Writes what open batches hold back, then forgets every parsed file, so that the next read
// parses from disk (for benchmarks).
void ProfileDropCache();

// Whether the file exists as a regular file.
bool ProfileFileExists(const std::string& path);

// Whether the file may be written: it carries a write permission bit and the process may write
// it. A file with every write bit cleared counts as read-only for every user, as a read-only
// file of the profile's home platform does.
bool IsProfileFileWritable(const std::string& path);

}  // namespace plat
