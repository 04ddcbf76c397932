// Library files in the open-library table.
#include "etc/LibraryFiles.h"

#include "cmn/shell/LibraryTable.h"
#include "etc/LibFile.h"

namespace {

std::unique_ptr<FileObj> OpenForTable(const std::string& path) {
    return OpenLibraryFile(path);
}

}  // namespace

std::unique_ptr<LibFile> OpenLibraryFile(const std::string& path) {
    auto library = std::make_unique<LibFile>();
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
    return dynamic_cast<LibFile*>(LibraryTable::FileAt(slot));
}
