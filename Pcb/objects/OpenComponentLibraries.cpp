// Components and patterns from the open library files.
#include "Pcb/objects/OpenComponentLibraries.h"

#include "Pcb/objects/Pattern.h"
#include "cmn/shell/LibraryTable.h"
#include "etc/Cmponent.h"
#include "etc/LibFile.h"
#include "etc/LibObjectKinds.h"
#include "etc/LibraryFiles.h"

namespace {

// A pattern read from one library only to be stored in another: no design takes the styles
// that travel with it, so it frees them.
class CopiedPattern : public Pattern {
public:
    ~CopiedPattern() override { FreeStyleRefs(); }
};

std::unique_ptr<MorvelObj> MakePattern() {
    return std::make_unique<CopiedPattern>();
}

bool RenamePattern(MorvelObj& object, const char* name) {
    return static_cast<Pattern&>(object).SetPatternName(name);
}

}  // namespace

std::string OpenComponentLibraries::GetPath(int32_t slot) {
    return LibraryTable::At(slot);
}

bool OpenComponentLibraries::HasComponent(int32_t slot, const char* name) {
    LibFile* library = LibraryFileAt(slot);
    return library != nullptr && name != nullptr && library->HasRecord(LibFile::kComponent, name);
}

bool OpenComponentLibraries::ReadComponent(int32_t slot, const char* name, Cmponent& out) {
    LibFile* library = LibraryFileAt(slot);
    return library != nullptr && name != nullptr &&
           library->SeekRecord(LibFile::kComponent, name, &out);
}

bool OpenComponentLibraries::HasPattern(int32_t slot, const char* name) {
    LibFile* library = LibraryFileAt(slot);
    return library != nullptr && name != nullptr && library->HasRecord(LibFile::kPattern, name);
}

bool OpenComponentLibraries::ReadPattern(int32_t slot, const char* name, Pattern& out) {
    LibFile* library = LibraryFileAt(slot);
    return library != nullptr && name != nullptr &&
           library->SeekRecord(LibFile::kPattern, name, &out);
}

void RegisterPatternLibraryKind() {
    RegisterLibraryObjectKind(LibFile::kPattern, {MakePattern, RenamePattern});
}
