// The library components of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiComponents"
#include "etc/ascii/TextComponentBuilder.h"

#include <memory>

#include "etc/ascii/TextImportState.h"
#include "cmn/attributes/Attr.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "etc/PadPinMap.h"
#include "gen/Assert.h"

namespace {

// Builds library components in steps. MakeTextComponentHeader makes the bare component and
// MakeTextComponentPin its pins; DefineTextComponent then adds pins, symbols, patterns and
// attributes and stores the result in the import's tables. Pins must go in before patterns,
// because AttachPattern looks them up by designator. The first failure is logged and stops the
// building, but the lists are still emptied, so one bad definition gives one error and not a chain
// of them.
constexpr size_t kAttrNameLimit = 21;

// Returns a copy cut to 21 characters for use in an error: a 30-character name shows its first 21.
std::string AttrNameOf(const Attr& attr) {
    return attr.GetName().substr(0, kAttrNameLimit);
}

// The pad-pin map of the attached pattern; every failure is logged. The map replaces the maps
// the component held.
bool AttachPattern(Cmponent& component, const std::string& definition, TextAttachedPattern& pattern) {
    // The count is checked before it sizes the map and bounds the loops below; 0 and kTextMaxPads
    // are both accepted.
    if (!CheckTextRange("NUMPADS", pattern.padCount, 0, kTextMaxPads)) {
        return false;
    }
    if (!component.AttachPattern(pattern.name.c_str(), pattern.padCount)) {
        TextImportError(kTextPadPinMapRefused, pattern.name.c_str());
        return false;
    }
    // Pads start without a pin, so a pad that no pair mentions keeps -1.
    for (int32_t pad = 0; pad < pattern.padCount; ++pad) {
        component.SetPinOfPad(pad, -1);
    }
    // A pattern without pairs is refused only when there is something to connect: 8 pads with 8
    // pins fail, while 8 pads with no pins, or no pads at all, pass with the pads left at -1.
    if (pattern.map == nullptr || pattern.map->Empty()) {
        if (pattern.padCount > 0 && component.GetPinCount() > 0) {
            TextImportError(kTextMapWithoutPairs, definition.c_str());
            return false;
        }
        return true;
    }
    bool ok = true;
    // After a failure the loop goes on only to pop and free the remaining pairs.
    while (std::unique_ptr<TextPadPin> pair = pattern.map->PopFirst()) {
        if (!ok) {
            continue;
        }
        // The map holds one entry per pad, and a pin index no larger than it.
        if (pair->padIndex < 0 || pair->padIndex >= pattern.padCount) {
            // The message adds the one back that padIndex had taken off: with 8 pads, the file's
            // pad 9 arrives as index 8, is refused and is reported as 9.
            TextImportError(kTextPadOutOfMap, pair->padIndex + 1, pattern.name.c_str(),
                            pattern.padCount);
            ok = false;
            continue;
        }
        const int32_t pin = component.FindPinIndex(pair->pin.c_str());
        // Two cases share this error: a designator the component does not have, and a pin whose
        // index does not fit the pad count, such as index 9 with 8 pads.
        if (pin < 0 || pin >= pattern.padCount) {
            TextImportError(kTextPinNotFound, pair->pin.c_str());
            ok = false;
            continue;
        }
        component.SetPinOfPad(pair->padIndex, pin);
    }
    return ok;
}

}  // namespace

// Both bounds belong to the range: for -1 to 5000, the values -1 and 5000 pass, while -2 and 5001
// are logged and refused.
bool CheckTextRange(const char* what, int32_t value, int32_t low, int32_t high) {
    if (value < low || value > high) {
        TextImportError(kTextValueOutOfRange, what, value, low, high);
        return false;
    }
    return true;
}

// The designator is required and the name is optional. Both texts are owned before the first test,
// so a refused pin frees them too. Apart from the part number, the numbers go to the pin as given.
// The caller owns the result.
CmpPin* MakeTextComponentPin(std::string* designator, std::string* name, int32_t part,
                             int32_t symbolPin, int32_t gateEquivalence, int32_t pinEquivalence,
                             int32_t pinType) {
    const std::unique_ptr<std::string> ownedDesignator(designator);
    const std::unique_ptr<std::string> ownedName(name);
    if (ownedDesignator == nullptr || ownedDesignator->empty()) {
        TextImportError(kTextPinWithoutDesignator);
        return nullptr;
    }
    // Part -1 is a pin of every part, 0 a hidden power pin.
    if (!CheckTextRange("PARTNUM", part, -1, kTextMaxParts)) {
        return nullptr;
    }
    auto pin = std::make_unique<CmpPin>();
    pin->SetDesignator(ownedDesignator->c_str());
    if (ownedName != nullptr) {
        pin->SetPinName(ownedName->c_str());
    }
    pin->SetPartNumber(part);
    pin->SetSymbolPinNumber(symbolPin);
    pin->gateEquivalence = gateEquivalence;
    pin->pinEquivalence = pinEquivalence;
    pin->SetPinType(pinType);
    return pin.release();
}

// Consumes the header and returns a component that has no name, pins or patterns yet;
// DefineTextComponent supplies those. The part count is checked before the component is created.
Cmponent* MakeTextComponentHeader(TextComponentHeader* header) {
    const std::unique_ptr<TextComponentHeader> owned(header);
    if (owned == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (!CheckTextRange("NUMPARTS", owned->partCount, 0, kTextMaxParts)) {
        return nullptr;
    }
    auto component = std::make_unique<Cmponent>();
    if (owned->hasSourceLibrary) {
        // A longer library name than the component holds is left out.
        component->SetLongName(owned->sourceLibrary.c_str());
    }
    component->componentType = owned->componentType;
    // Only composition 1 counts as homogeneous. That is also the header's initial value, so a
    // header that leaves it alone gives a homogeneous component.
    component->SetHomogeneous(owned->composition == 1);
    if (!component->ResizePartTexts(owned->partCount, true, owned->ieee != 0,
                                    owned->deMorgan != 0)) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    // A longer prefix than the component holds is cut.
    component->SetRefDesPrefix(
        owned->prefix.substr(0, static_cast<size_t>(Cmponent::kPrefixSize - 1)).c_str());
    component->alphanumeric = owned->numbering == 1;
    return component.release();
}

// Takes over all seven pointers, whatever the outcome. The component is held in a unique_ptr that
// is not const because it moves into the table at the end; on any earlier return it is freed with
// all it has gathered. The four lists may be null.
bool DefineTextComponent(std::string* name, std::string* originalName, Cmponent* component,
                         TextPinList* pins, TextAttachedSymbolList* symbols,
                         TextAttachedPatternList* patterns, TextObjectList* attributes) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<std::string> ownedOriginal(originalName);
    std::unique_ptr<Cmponent> ownedComponent(component);
    const std::unique_ptr<TextPinList> ownedPins(pins);
    const std::unique_ptr<TextAttachedSymbolList> ownedSymbols(symbols);
    const std::unique_ptr<TextAttachedPatternList> ownedPatterns(patterns);
    const std::unique_ptr<TextObjectList> ownedAttributes(attributes);
    if (ownedName == nullptr || ownedOriginal == nullptr || ownedComponent == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    TextImportTables& tables = TheTextImport().tables;
    ownedComponent->SetName(ownedName->c_str());
    // Shared by the four loops below: once false, they add nothing more and only drain their
    // lists.
    bool ok = true;
    if (ownedPins != nullptr) {
        int32_t number = 0;
        while (std::unique_ptr<CmpPin> pin = ownedPins->PopFirst()) {
            if (!ok) {
                continue;
            }
            // Copied before InsertPin so that the error text does not depend on the state of the
            // pin after a failed call.
            const std::string designator = pin->GetDesignator() != nullptr ? pin->GetDesignator() : "";
            if (!ownedComponent->InsertPin(pin.get(), number)) {
                TextImportError(kTextPinNotInserted, designator.c_str());
                ok = false;
                continue;
            }
            // The component owns the pin only once InsertPin has succeeded. Releasing it earlier
            // would leak a refused pin, and not releasing it would free a pin the component still
            // uses.
            pin.release();
            // Only inserted pins count, so the positions run 0, 1, 2 without gaps in file order.
            ++number;
        }
    }
    if (ownedSymbols != nullptr) {
        while (std::unique_ptr<TextAttachedSymbol> symbol = ownedSymbols->PopFirst()) {
            if (ok && !ownedComponent->SetPartText(symbol->name.c_str(), symbol->part,
                                                   symbol->alternate)) {
                TextImportError(kTextSymbolRefused, symbol->name.c_str());
                ok = false;
            }
        }
    }
    if (ownedPatterns != nullptr) {
        while (std::unique_ptr<TextAttachedPattern> pattern = ownedPatterns->PopFirst()) {
            if (ok && !AttachPattern(*ownedComponent, *ownedName, *pattern)) {
                ok = false;
            }
        }
    }
    if (ownedAttributes != nullptr) {
        while (std::unique_ptr<DrawObj> item = ownedAttributes->PopFirst()) {
            if (!ok || item->GetKind() != ObjKind::kAttr) {
                continue;
            }
            auto* attr = static_cast<Attr*>(item.get());
            // Taken while the attribute is surely intact, for the error below. Ownership follows
            // the pin loop: release only after AddAttr has accepted it.
            const std::string attrName = AttrNameOf(*attr);
            if (!ownedComponent->AddAttr(attr)) {
                TextImportError(kTextAttrRefused, attrName.c_str());
                ok = false;
                continue;
            }
            item.release();
        }
    }
    if (!ok) {
        return false;
    }
    // Both tables must exist before either is filled, so a failure to get one leaves no
    // half-stored definition.
    auto* names = EnsureTextTable(tables.componentNames);
    auto* definitions = EnsureTextTable(tables.componentDefinitions);
    if (names == nullptr || definitions == nullptr) {
        return false;
    }
    // Both tables use the component's name as their key; the pair lets that name be traced back to
    // the original one.
    auto pair = std::make_unique<TextNamePair>();
    pair->first = *ownedName;
    pair->second = *ownedOriginal;
    if (!names->Insert(*ownedName, std::move(pair)) ||
        !definitions->Insert(*ownedName, std::move(ownedComponent))) {
        ReportTextOutOfMemory();
        return false;
    }
    return true;
}
