// The kinds of object a component library stores, as their owners register them: how to make
// an empty object of the kind to read a stored one into, and how to give it a new name. The
// library component is etc's own; patterns and symbols come with the viewer that owns them.
#pragma once

#include <cstdint>
#include <memory>

class MorvelObj;

struct LibraryObjectKind {
    std::unique_ptr<MorvelObj> (*make)();
    bool (*rename)(MorvelObj& object, const char* name);
};

// Kinds 19 and 35 only (kind 9 is always there); a later registration replaces an earlier.
bool RegisterLibraryObjectKind(int32_t kind, const LibraryObjectKind& entry);
// Null for a kind nobody registered.
const LibraryObjectKind* FindLibraryObjectKind(int32_t kind);
// Drops the registered kinds (tests).
void ResetLibraryObjectKinds();
