// The open libraries as the symbol page lists and loads them.
#include "Sch/library/SchLibraryPageMakers.h"

#include "Sch/document/SchDesign.h"
#include "Sch/library/SchLibLoad.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "cmn/shell/LibraryTable.h"
#include "cmn/util/MorvelLibFiles.h"
#include "etc/LibFile.h"
#include "etc/LibraryFiles.h"

namespace {

// The list's index is the table's place: the table fills its places from the start.
LibFile* LibraryOfIndex(int32_t index) {
    // Checking the range before the lookup means -1, the value for no library chosen, and an index
    // past the last slot both give null, so callers need only one test.
    return index >= 0 && index < LibraryTable::kSlots ? LibraryFileAt(index) : nullptr;
}

}  // namespace

void SchLibraryPageMakers::ListOpenLibraries(std::vector<std::string>& fileNames) {
    fileNames.clear();
    // Stopping at the first empty slot keeps row and slot equal: row 2 of the list is slot 2 of
    // the table, which the other methods rely on.
    for (int32_t slot = 0; slot < LibraryTable::kSlots && !LibraryTable::At(slot).empty();
         ++slot) {
        fileNames.push_back(FileNameOfPath(LibraryTable::At(slot)));
    }
}

void SchLibraryPageMakers::ListLibrarySymbolNames(int32_t libraryIndex,
                                                  std::vector<std::string>& names) {
    names.clear();
    // No library chosen: the type names of the design's components.
    if (libraryIndex < 0) {
        // Without a net manager the list stays empty, which is not treated as an error.
        if (SchNetMgr* nets = CurrentSchNetMgr()) {
            nets->ListComponentTypeNames(names);
        }
        return;
    }
    LibFile* library = LibraryOfIndex(libraryIndex);
    if (library == nullptr) {
        return;
    }
    // The extra character leaves room for the terminator after a name of the greatest length.
    std::vector<char> buffer(Cmponent::kMaxName + 1);
    // The library holds the place of the walk between the two calls, so nothing in the loop body
    // may start another walk on it. A length of zero or less ends the walk.
    for (int32_t length = library->FirstRecordName(LibFile::kComponent, buffer.data(),
                                                   static_cast<int32_t>(buffer.size()));
         length > 0; length = library->NextRecordName(LibFile::kComponent, buffer.data(),
                                                      static_cast<int32_t>(buffer.size()))) {
        names.emplace_back(buffer.data());
    }
}

bool SchLibraryPageMakers::LoadLibraryComponent(int32_t libraryIndex, const std::string& name,
                                                std::unique_ptr<CmpInst>& out,
                                                uint32_t& errorId) {
    // This refusal comes before the reset, so the caller's component survives a bad index but not
    // a failed load.
    if (LibraryOfIndex(libraryIndex) == nullptr) {
        errorId = kNoLibraryMessage;
        return false;
    }
    out.reset();
    if (!SchLibLoadComponent(name.c_str(), LibraryTable::At(libraryIndex).c_str(), "", out,
                             false)) {
        // The loader's code is read right after the failure, before another load could replace it.
        errorId = static_cast<uint32_t>(SchLibGetLastErrorCode());
        return false;
    }
    return true;
}

void SchLibraryPageMakers::SetMostRecentLibrary(int32_t libraryIndex, bool changed) {
    SchDesign* design = CurrentSchDesign();
    if (design == nullptr || LibraryOfIndex(libraryIndex) == nullptr) {
        return;
    }
    design->mostRecentLibrary = libraryIndex;
    // The flag only gathers: once a change was reported, a later call with false leaves it set.
    design->libraryChoiceChanged = design->libraryChoiceChanged || changed;
}

int32_t SchLibraryPageMakers::MostRecentLibrary() {
    const SchDesign* design = CurrentSchDesign();
    return design != nullptr ? design->mostRecentLibrary : -1;
}
