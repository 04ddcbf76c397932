// Name comparisons and symbol lookups of the hierarchy.
#include "Sch/hierarchy/HierNames.h"

#include <cctype>

#include "Sch/hierarchy/HierTree.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "etc/CmpPin.h"

namespace hier {

// Both texts are cut to n characters before their lengths are compared. With n = 3, "ABCD" equals
// "abcE", but "AB" does not equal "ABC".
bool EqualNoCase(std::string_view a, std::string_view b, size_t n) {
    a = a.substr(0, n);
    b = b.substr(0, n);
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts are needed because toupper is undefined for negative values, which a plain
        // char above 127 may have.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool NamesEqual(std::string_view a, std::string_view b) {
    return EqualNoCase(a, b, HierTree::kMaxName);
}

bool DesignatorsEqual(std::string_view a, std::string_view b) {
    return EqualNoCase(a, b, HierTree::kMaxDesignator);
}

// The library pin's designator wins, even when it is an empty string; the pin's own is read only
// when the library gives none.
std::string PinDesignator(const Pin& pin) {
    if (const CmpPin* library = pin.GetComponentPin(); library != nullptr) {
        if (const char* designator = library->GetDesignator(); designator != nullptr) {
            return designator;
        }
    }
    char buffer[HierTree::kMaxDesignator + 1] = {};
    pin.GetDesignator(buffer, sizeof buffer);
    return buffer;
}

std::string SymbolName(const Symbol& symbol) {
    char buffer[HierTree::kMaxName + 1] = {};
    symbol.GetName(buffer, sizeof buffer, 0);
    return buffer;
}

// NextSymbol takes no position, so the walk's state lies outside this loop; the collected list
// lets callers run through the symbols without depending on it.
std::vector<Symbol*> SymbolsOf(const CmpInst& component) {
    std::vector<Symbol*> symbols;
    for (Symbol* s = component.FirstSymbol(); s != nullptr; s = component.NextSymbol()) {
        symbols.push_back(s);
    }
    return symbols;
}

CmpInst* ComponentOf(const Symbol& symbol) {
    const int32_t id = symbol.GetComponentId();
    // Ids of 0 or below mean no component and are never looked up.
    return id > 0 ? GetSchNetlistHooks().FindComponentById(id) : nullptr;
}

}  // namespace hier
