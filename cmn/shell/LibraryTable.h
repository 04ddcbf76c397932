// The program's table of open component libraries: 100 places filled from the start, each an
// owned open library file and its path (empty when free), stored under the keys
// "<string 7340><place>" of the settings file. Both viewers' environments load and save it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FileObj;

// What an open library holds, as the library reports list it: its file name and the names of
// its components in the library's order.
struct LibraryContents {
    std::string fileName;
    std::vector<std::string> components;
};

class LibraryTable {
public:
    static constexpr int32_t kSlots = 100;
    static constexpr uint32_t kKeyPrefix = 7340;
    // Shown once when a stored library could not be opened.
    static constexpr uint32_t kMsgLibrariesDropped = 5750;

    // Opens the library file of a path for the table: read and write, else read only; null
    // when neither opens. The library files install theirs; without one the table keeps the
    // paths of readable files and holds no file.
    using Opener = std::unique_ptr<FileObj> (*)(const std::string& path);
    // Answers the previous opener.
    static Opener SetOpener(Opener opener);

    // Empty for a free place or a place out of range.
    static const std::string& At(int32_t slot);
    // The open library of a place; null for a free place (or without an opener).
    static FileObj* FileAt(int32_t slot);
    static int32_t Count();
    // Closes and deletes every library.
    static void CloseAll();
    // Puts the library into the first free place; false when all 100 are taken.
    static bool Add(const std::string& path, std::unique_ptr<FileObj> file);
    // Closes every library, then opens the stored ones into the next free places; false when
    // a stored path is too long or does not open (it is left out).
    static bool Load();
    // Each place's key gets its path, or is removed when the place is free; the table is then
    // unchanged.
    static void Save();
    // Whether the table differs from what the settings file holds: a library the last Load
    // left out, or an edit of the list. The environments save it then.
    static bool IsChanged();
    static void SetChanged();
};
