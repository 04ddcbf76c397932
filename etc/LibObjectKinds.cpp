// The table of library object kinds.
#define ZASSERT_SOURCE "etc/LibFile"
#include "etc/LibObjectKinds.h"

#include "etc/Cmponent.h"
#include "etc/LibFile.h"
#include "gen/Assert.h"

namespace {

// Keeps one entry per library object kind, holding the functions that make and rename an object of
// it. The component entry is constant; the pattern and symbol entries start empty, and
// registration fills them, lookup reads them and a reset empties them. A pattern or symbol lookup
// before registration therefore gives null.
std::unique_ptr<MorvelObj> MakeComponent() {
    return std::make_unique<Cmponent>();
}

bool RenameComponent(MorvelObj& object, const char* name) {
    return object.SetName(name);
}

constexpr LibraryObjectKind kComponentKind{MakeComponent, RenameComponent};

LibraryObjectKind gPatternKind{};
LibraryObjectKind gSymbolKind{};

LibraryObjectKind* Registered(int32_t kind) {
    switch (kind) {
        case LibFile::kPattern:
            return &gPatternKind;
        case LibFile::kSymbol:
            return &gSymbolKind;
        default:
            return nullptr;
    }
}

}  // namespace

bool RegisterLibraryObjectKind(int32_t kind, const LibraryObjectKind& entry) {
    LibraryObjectKind* slot = Registered(kind);
    // The component kind has no slot here, so an attempt to replace it ends in this branch too.
    if (slot == nullptr || entry.make == nullptr || entry.rename == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    *slot = entry;
    return true;
}

const LibraryObjectKind* FindLibraryObjectKind(int32_t kind) {
    if (kind == LibFile::kComponent) {
        return &kComponentKind;
    }
    const LibraryObjectKind* slot = Registered(kind);
    // A null make marks an empty slot, which is why registration insists on both functions.
    return slot != nullptr && slot->make != nullptr ? slot : nullptr;
}

void ResetLibraryObjectKinds() {
    gPatternKind = {};
    gSymbolKind = {};
}
