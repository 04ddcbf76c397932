// The program's table of open component libraries: 100 places filled from the start, each the
// path of a library file (empty when free), stored under the keys "<string 7340><place>" of the
// settings file. Both viewers' environments load and save it.
#pragma once

#include <cstdint>
#include <string>

class LibraryTable {
public:
    static constexpr int32_t kSlots = 100;
    static constexpr uint32_t kKeyPrefix = 7340;
    // Shown once when a stored library could not be opened.
    static constexpr uint32_t kMsgLibrariesDropped = 5750;

    // Empty for a free place or a place out of range.
    static const std::string& At(int32_t slot);
    static int32_t Count();
    static void CloseAll();
    // Closes every library, then opens the stored ones into the next free places; false when
    // a stored path is too long or names no readable file (it is left out).
    static bool Load();
    // Each place's key gets its path, or is removed when the place is free.
    static void Save();
};
