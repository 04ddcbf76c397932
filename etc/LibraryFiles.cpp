// Library files in the open-library table.
#include "etc/LibraryFiles.h"

#include <filesystem>

#include "etc/LibFile.h"

namespace {

// Connects the open-library table to library files. The installed opener lets the table open a
// path through the same routine that other callers use directly, and the lookup functions turn the
// table's general file objects back into library files. This wrapper exists because the table's
// opener returns the base type.
std::unique_ptr<FileObj> OpenForTable(const std::string& path) {
    return OpenLibraryFile(path);
}

}  // namespace

std::unique_ptr<LibFile> OpenLibraryFile(const std::string& path) {
    auto library = std::make_unique<LibFile>();
    // The order matters: read only is tried on the same object only after opening for writing has
    // failed.
    if (library->Open(path.c_str(), FileObj::kReadWrite) ||
        library->Open(path.c_str(), FileObj::kRead)) {
        return library;
    }
    return nullptr;
}

void InstallLibraryFiles() {
    LibraryTable::SetOpener(OpenForTable);
}

void RemoveLibraryFiles() {
    LibraryTable::SetOpener(nullptr);
}

LibFile* LibraryFileAt(int32_t slot) {
    // The cast also gives null when the place holds a file of another type.
    return dynamic_cast<LibFile*>(LibraryTable::FileAt(slot));
}

std::vector<LibraryContents> ListLibraryContents() {
    std::vector<LibraryContents> libraries;
    for (int32_t slot = 0; slot < LibraryTable::kSlots; ++slot) {
        LibFile* library = LibraryFileAt(slot);
        const std::string& path = LibraryTable::At(slot);
        if (library == nullptr || path.empty()) {
            continue;
        }
        // A library without components still gets an entry, with an empty component list.
        LibraryContents& contents = libraries.emplace_back();
        contents.fileName = std::filesystem::path(path).filename().string();
        char name[256];
        // A length of zero or less ends the walk.
        for (int32_t length = library->FirstRecordName(LibFile::kComponent, name, sizeof name);
             length > 0; length = library->NextRecordName(LibFile::kComponent, name, sizeof name)) {
            contents.components.emplace_back(name);
        }
    }
    return libraries;
}
