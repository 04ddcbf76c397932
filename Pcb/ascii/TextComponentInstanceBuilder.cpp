// The component instances of a text design file's netlist, joined to the board's library
// components.
#define ZASSERT_SOURCE "Pcb/AsciiComponents"
#include "Pcb/ascii/TextComponentInstanceBuilder.h"

#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/attributes/Attr.h"
#include "etc/Cmponent.h"
#include "etc/PadPinMap.h"
#include "etc/ascii/TextComponentBuilder.h"
#include "etc/ascii/TextImportState.h"
#include "gen/Assert.h"

namespace {

// Library names are cut to this many characters before both lookup and naming, so two original
// names that share their first 30 characters mean the same library component.
constexpr size_t kLibraryNameLimit = 30;

}  // namespace

// Finds the definition, finds or adds the library component of its original name, then records the
// instance under its designator, with its value and attributes in tables of their own. The
// definition tables must already be filled when this runs.
bool AddTextComponentInstance(std::string* designator, std::string* definition,
                              std::string* originalName, std::string* value,
                              std::string* patternName, TextObjectList* attributes) {
    // All six arguments are taken over before the first check, so each early return frees them.
    const std::unique_ptr<std::string> ownedDesignator(designator);
    const std::unique_ptr<std::string> ownedDefinition(definition);
    const std::unique_ptr<std::string> ownedOriginal(originalName);
    const std::unique_ptr<std::string> ownedValue(value);
    const std::unique_ptr<std::string> ownedPattern(patternName);
    const std::unique_ptr<TextObjectList> ownedAttributes(attributes);
    TextImportTables& tables = TheTextImport().tables;
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    if (nets == nullptr || ownedDesignator == nullptr || ownedDefinition == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A file without component definitions cannot place an instance: said, not silent.
    if (tables.componentDefinitions == nullptr) {
        TextImportError(kTextNoComponents, ownedDesignator->c_str());
        return false;
    }
    // Both tables are keyed by the definition's name in the file: one gives the component, the
    // other the pair whose second part is the original name. An instance needs both.
    Cmponent* defined = tables.componentDefinitions->Find(*ownedDefinition);
    const TextNamePair* names =
        tables.componentNames != nullptr ? tables.componentNames->Find(*ownedDefinition) : nullptr;
    if (defined == nullptr || names == nullptr) {
        TextImportError(kTextUnknownComponent, ownedDefinition->c_str());
        return false;
    }
    const std::string original = names->second.substr(0, kLibraryNameLimit);
    Cmponent* library = nets->FindLibComponent(original.c_str());
    if (library == nullptr) {
        // The board gets a renamed copy, and the definition stays in its table for later
        // instances.
        auto copy = std::make_unique<Cmponent>();
        if (!defined->CopyTo(*copy) || !copy->SetName(original.c_str())) {
            TextImportError(kTextComponentNotAdded, original.c_str());
            return false;
        }
        // The component and its active pad pin map must carry the same index, so both are set
        // before the component is added.
        const auto index = static_cast<int16_t>(nets->GetFreeLibComponentIndex());
        if (PadPinMap* map = copy->GetActivePadPinMap()) {
            map->SetIndex(index);
        }
        copy->SetIndex(index);
        if (!nets->AddLibComponent(copy.get())) {
            TextImportError(kTextComponentNotAdded, original.c_str());
            return false;
        }
        // The copy is released only after the board has accepted it; until then a failure frees
        // it.
        library = copy.release();
    } else if (defined != tables.agreedDefinition || library != tables.agreedLibrary) {
        // Every instance of one original name shares the component: the definitions must agree.
        auto named = std::make_unique<Cmponent>();
        // The comparison uses a copy under the cut original name, so the definition's own name in
        // the file cannot count as a difference.
        if (!defined->CopyTo(*named) || !named->SetName(original.c_str()) ||
            !named->IsSameAs(library)) {
            TextImportError(kTextComponentsDiffer, original.c_str());
            return false;
        }
        tables.agreedDefinition = defined;
        tables.agreedLibrary = library;
    }
    auto* instances = EnsureTextTable(tables.instances);
    if (instances == nullptr) {
        return false;
    }
    auto entry = std::make_unique<TextInstanceEntry>();
    entry->designator = *ownedDesignator;
    // The instance refers to its component by index, which is why the library component has to be
    // settled first.
    entry->componentIndex = library->GetIndex();
    if (!instances->Insert(*ownedDesignator, std::move(entry))) {
        ReportTextOutOfMemory();
        return false;
    }
    // A null value leaves no entry, whereas an empty string is recorded as a value.
    if (ownedValue != nullptr) {
        auto* values = EnsureTextTable(tables.instanceValues);
        auto pair = std::make_unique<TextNamePair>();
        pair->first = *ownedDesignator;
        pair->second = *ownedValue;
        if (values == nullptr || !values->Insert(*ownedDesignator, std::move(pair))) {
            ReportTextOutOfMemory();
            return false;
        }
    }
    if (ownedAttributes != nullptr && !ownedAttributes->Empty()) {
        auto* attrTable = EnsureTextTable(tables.instanceAttrs);
        auto attrs = std::make_unique<TextInstanceAttrs>();
        attrs->designator = *ownedDesignator;
        // The list is emptied item by item. Attributes move into the entry, and an item of another
        // kind is destroyed at the end of its pass.
        while (std::unique_ptr<DrawObj> item = ownedAttributes->PopFirst()) {
            if (item->GetKind() == ObjKind::kAttr) {
                attrs->attributes.emplace_back(static_cast<Attr*>(item.release()));
            }
        }
        if (attrTable == nullptr || !attrTable->Insert(*ownedDesignator, std::move(attrs))) {
            ReportTextOutOfMemory();
            return false;
        }
    }
    return true;
}
