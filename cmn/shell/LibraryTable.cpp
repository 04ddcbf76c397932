// The open library table and its keys in the settings file.
#define ZASSERT_SOURCE "cmn/LibraryTable"
#include "cmn/shell/LibraryTable.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "gen/Assert.h"

namespace {

constexpr int32_t kPathLimit = 260;

std::array<std::string, LibraryTable::kSlots>& Places() {
    static std::array<std::string, LibraryTable::kSlots> table;
    return table;
}

// The key of a place; false without the prefix string.
bool PlaceKey(int32_t slot, char (&key)[100]) {
    char prefix[81];
    const bool ok = LoadStringToBuffer(LibraryTable::kKeyPrefix, prefix, sizeof prefix);
    ZASSERT(ok);
    if (ok) {
        std::snprintf(key, sizeof key, "%s%d", prefix, slot);
    }
    return ok;
}

}  // namespace

const std::string& LibraryTable::At(int32_t slot) {
    static const std::string none;
    return slot >= 0 && slot < kSlots ? Places()[slot] : none;
}

int32_t LibraryTable::Count() {
    return static_cast<int32_t>(std::count_if(Places().begin(), Places().end(),
                                              [](const std::string& p) { return !p.empty(); }));
}

void LibraryTable::CloseAll() {
    for (std::string& path : Places()) {
        path.clear();
    }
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
        // The library file classes come later: a library is kept while its file reads.
        if (length > kPathLimit || !FileExists(path, true) || !IsReadableFile(path, true)) {
            ok = false;
            continue;
        }
        Places()[next++] = path;
    }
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
        if (Places()[i].empty()) {
            TheIniFile->DeleteKey(key);
        } else {
            TheIniFile->WriteString(key, Places()[i].c_str());
        }
    }
}
