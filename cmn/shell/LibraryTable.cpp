// The open library table and its keys in the settings file.
#define ZASSERT_SOURCE "cmn/LibraryTable"
#include "cmn/shell/LibraryTable.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "cmn/files/FileObj.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "gen/Assert.h"

namespace {

// Keeps one process-wide array of places, each a path with the file it owns, and moves it between
// memory and the settings file. Load empties the array and refills it through the installed
// opener; Save writes each place back under the key PlaceKey builds for it. A place is free when
// its path is empty, whatever its file pointer holds, so the path alone decides what Add may fill
// and what Save removes.
constexpr int32_t kPathLimit = 260;

struct Place {
    std::string path;
    std::unique_ptr<FileObj> file;
};

// Built on the first call, so code that runs during the start-up of another source file still
// finds a constructed table.
std::array<Place, LibraryTable::kSlots>& Places() {
    static std::array<Place, LibraryTable::kSlots> table;
    return table;
}

LibraryTable::Opener gOpener = nullptr;
bool gChanged = false;

// The key of a place; false without the prefix string.
bool PlaceKey(int32_t slot, char (&key)[100]) {
    // A prefix of at most 80 characters plus a place number of at most two digits (0 to 99) fits
    // the 100 characters of the key. With the prefix "Lib", place 7 gets "Lib7".
    char prefix[81];
    const bool ok = LoadStringToBuffer(LibraryTable::kKeyPrefix, prefix, sizeof prefix);
    ZASSERT(ok);
    if (ok) {
        std::snprintf(key, sizeof key, "%s%d", prefix, slot);
    }
    return ok;
}

}  // namespace

LibraryTable::Opener LibraryTable::SetOpener(Opener opener) {
    const Opener previous = gOpener;
    gOpener = opener;
    return previous;
}

bool LibraryTable::IsChanged() {
    return gChanged;
}

void LibraryTable::SetChanged() {
    gChanged = true;
}

const std::string& LibraryTable::At(int32_t slot) {
    static const std::string none;
    return slot >= 0 && slot < kSlots ? Places()[slot].path : none;
}

FileObj* LibraryTable::FileAt(int32_t slot) {
    return slot >= 0 && slot < kSlots ? Places()[slot].file.get() : nullptr;
}

int32_t LibraryTable::Count() {
    return static_cast<int32_t>(std::count_if(Places().begin(), Places().end(),
                                              [](const Place& p) { return !p.path.empty(); }));
}

void LibraryTable::CloseAll() {
    for (Place& place : Places()) {
        if (place.file != nullptr) {
            place.file->Close();
        }
        place.file.reset();
        // Clearing the path is what frees the place; the changed mark and the settings file are
        // left alone.
        place.path.clear();
    }
}

// The path must not be empty, or the place would still count as free. The file is taken over in
// either case: when the table is full it is destroyed on return. The changed mark is the caller's
// to set.
bool LibraryTable::Add(const std::string& path, std::unique_ptr<FileObj> file) {
    for (Place& place : Places()) {
        if (place.path.empty()) {
            place.path = path;
            place.file = std::move(file);
            return true;
        }
    }
    return false;
}

bool LibraryTable::Load() {
    CloseAll();
    if (TheIniFile == nullptr) {
        return true;
    }
    bool ok = true;
    int32_t next = 0;
    for (int32_t i = 0; i < kSlots; ++i) {
        char key[100];
        if (!PlaceKey(i, key)) {
            return false;
        }
        // One character more than a path may have tells a path that is too long.
        char path[kPathLimit + 2];
        const int32_t length = TheIniFile->GetString(key, path, sizeof path, "");
        if (length == 0) {
            continue;
        }
        // The buffer holds 261 characters, so a path of 260 still passes while a longer one is
        // seen by its length.
        if (length > kPathLimit || !FileExists(path, true) || !IsReadableFile(path, true)) {
            ok = false;
            continue;
        }
        std::unique_ptr<FileObj> file;
        if (gOpener != nullptr) {
            file = gOpener(path);
            if (file == nullptr) {
                ok = false;
                continue;
            }
        }
        // The target place advances only on success, so no gaps arise: paths stored under 0, 2 and
        // 5 land in places 0, 1 and 2.
        Places()[next].path = path;
        Places()[next++].file = std::move(file);
    }
    // A library left out makes the table differ from the settings. If the second of three fails,
    // the next Save writes keys 0 and 1 and deletes key 2.
    gChanged = !ok;
    return ok;
}

void LibraryTable::Save() {
    if (TheIniFile == nullptr) {
        return;
    }
    for (int32_t i = 0; i < kSlots; ++i) {
        char key[100];
        if (!PlaceKey(i, key)) {
            return;
        }
        if (Places()[i].path.empty()) {
            // A key left behind by a longer table would bring its library back at the next Load.
            TheIniFile->DeleteKey(key);
        } else {
            TheIniFile->WriteString(key, Places()[i].path.c_str());
        }
    }
    gChanged = false;
}
