// The library of a schematic read from a text design file.
#define ZASSERT_SOURCE "Sch/SchTextLibrary"
#include "Sch/ascii/SchTextLibrary.h"

#include <memory>
#include <new>

#include "Sch/ascii/SchTextImport.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "etc/Cmponent.h"
#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextGrammarValues.h"
#include "etc/ascii/TextImportState.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"

namespace {

// The objects offered one by one, their pin numbers marked in the set; false at the first the
// symbol refuses (its box shown, error 5327 written).
bool AddDefinitionObjects(Symbol& symbol, TextObjectList& objects, BitArray& usedPins) {
    int32_t refPoints = 0;
    AppPoint origin;
    while (std::unique_ptr<DrawObj> object = objects.PopFirst()) {
        if (!symbol.AddDefinitionObject(object.get(), refPoints, usedPins, origin, true)) {
            TextImportError(kSchTextDefinitionObjectRefused);
            return false;
        }
    }
    if (refPoints > 0) {
        symbol.SetOrigin(origin);
    }
    symbol.UpdateBounds();
    return true;
}

}  // namespace

Symbol* BuildSymbolDef(std::string* name, std::string* originalName, TextObjectList* objects) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<std::string> ownedOriginal(originalName);
    const std::unique_ptr<TextObjectList> ownedObjects(objects);
    if (ownedName == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // A definition belongs to no component.
    auto symbol = std::unique_ptr<Symbol>(new (std::nothrow) Symbol(0));
    if (symbol == nullptr) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    BitArray usedPins(Symbol::kMaxPinNumber + 1);
    if (!usedPins.Allocate()) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    TextObjectList none;
    if (!AddDefinitionObjects(*symbol, ownedObjects != nullptr ? *ownedObjects : none, usedPins)) {
        return nullptr;
    }
    // No box here: each pin was accepted, only their numbering fails.
    if (!symbol->CheckPinNumbers(usedPins, false)) {
        TextImportError(kSchTextPinsNotNumbered, ownedName->c_str());
        return nullptr;
    }
    const Attr* refDes = symbol->FindAttribute(Attr::kFirstSpecialId);
    if (refDes == nullptr || refDes->GetValue().empty()) {
        TextImportError(kSchTextDefinitionWithoutRefDes, ownedName->c_str());
        return nullptr;
    }
    // The definition is known by its name in the import's table (a symbol's own name is its
    // reference designator, which the placed copies set). A library name longer than a symbol
    // holds is left out, without a message.
    if (ownedOriginal != nullptr) {
        symbol->SetSymbolName(ownedOriginal->c_str());
    }
    if (!symbol->CollectTextStyles()) {
        TextImportError(kSchTextDefinitionStyles, ownedName->c_str());
        return nullptr;
    }
    return symbol.release();
}

bool DefineTextSymbol(std::string* name, std::string* originalName, TextObjectList* objects) {
    const std::string key = name != nullptr ? *name : std::string();
    std::unique_ptr<Symbol> symbol(BuildSymbolDef(name, originalName, objects));
    if (symbol == nullptr) {
        return false;
    }
    auto* table = EnsureTextTable(TheSchTextImport().symbolDefinitions);
    if (table == nullptr) {
        return false;
    }
    if (!table->Insert(key, std::move(symbol))) {
        ReportTextOutOfMemory();
        return false;
    }
    return true;
}

Cmponent* BuildSchCompHeader(std::string* sourceLibrary, int32_t componentType,
                             int32_t partCount, int32_t composition, int32_t alternates,
                             std::string* prefix, int32_t numbering) {
    std::unique_ptr<std::string> ownedLibrary(sourceLibrary);
    std::unique_ptr<std::string> ownedPrefix(prefix);
    if (partCount < 0 || partCount > kSchTextMaxParts) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    return MakeTextComponentHeader(ownedLibrary.release(), componentType, partCount,
                                   composition, alternates, ownedPrefix.release(), numbering);
}
