// The symbol's registration with the library files.
#include "Sch/objects/SymbolLibraryKind.h"

#include "Sch/objects/Symbol.h"
#include "etc/LibFile.h"
#include "etc/LibObjectKinds.h"

namespace {

std::unique_ptr<MorvelObj> MakeSymbol() {
    return std::make_unique<Symbol>();
}

bool RenameSymbol(MorvelObj& object, const char* name) {
    // The downcast is unchecked, so the object must be a Symbol, as those from MakeSymbol are,
    // which is registered beside it for the same kind.
    return static_cast<Symbol&>(object).SetSymbolName(name);
}

}  // namespace

void RegisterSymbolLibraryKind() {
    RegisterLibraryObjectKind(LibFile::kSymbol, {MakeSymbol, RenameSymbol});
}
