// The placed symbols of a schematic's components, as the reports ask for them: a report asks
// for the parts of every component, and a walk per component would make large designs crawl.
// The parts come from the net manager's index by component, which keeps the designator
// table's order and is made again only when the table or a symbol's component changes; a
// report that does not change the design walks no table for them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"

class SchReportSymbols {
public:
    explicit SchReportSymbols(SchNetMgr& nets) : nets_(nets) {}

    // Empty for a component without a placed part.
    const std::vector<Symbol*>& Of(const CmpInst& component) const {
        return nets_.SymbolsOfComponent(component.GetIndex());
    }
    const Symbol* First(const CmpInst& component) const {
        const std::vector<Symbol*>& symbols = Of(component);
        return symbols.empty() ? nullptr : symbols.front();
    }
    // Every member of the designator table, in its order.
    std::vector<DrawObj*> All() const {
        std::vector<DrawObj*> all;
        for (DrawObj* member = nets_.NetMgr::FirstComponent(); member != nullptr;
             member = nets_.NetMgr::NextComponent()) {
            all.push_back(member);
        }
        return all;
    }

private:
    SchNetMgr& nets_;
};

// The type of each component by its identifier, read in one walk of the component table: the
// reports ask it once per placed part or pin, and asking the component itself each time takes
// a cache miss per ask on large designs, where the walk streams through the table.
class SchComponentTypes {
public:
    explicit SchComponentTypes(SchNetMgr& nets) {
        for (const CmpInst* c = nets.FirstComponent(nullptr); c != nullptr;
             c = nets.NextComponent(nullptr)) {
            const auto id = static_cast<size_t>(c->GetIndex());
            if (id >= types_.size()) {
                types_.resize(id + 1, kNone);
            }
            types_[id] = c->componentType;
        }
    }

    // None for an identifier no component has.
    std::optional<int32_t> Of(int32_t componentId) const {
        if (componentId < 1 || static_cast<size_t>(componentId) >= types_.size() ||
            types_[static_cast<size_t>(componentId)] == kNone) {
            return std::nullopt;
        }
        return types_[static_cast<size_t>(componentId)];
    }
    // What the symbol reports as its component's type: a normal one when it has no component.
    int32_t OfSymbol(const Symbol& symbol) const {
        return Of(symbol.GetComponentId()).value_or(Symbol::kNormal);
    }

private:
    static constexpr int32_t kNone = INT32_MIN;
    std::vector<int32_t> types_;
};

// Asks the memory early for the attributes of the symbols a walk reads a few steps later: a
// symbol's attribute list, the list's array, each attribute and its text lie in allocations of
// their own, far from the symbol on a large design, so the walk would otherwise wait for one
// miss after another at each symbol. The stages run at falling distances, so that each one
// reads only what the stage before has already brought in. Every step is inlined: the compiler
// takes a function that only prefetches for one without effects and drops its calls.
class SchSymbolAttrPrefetch {
public:
    // symbolAt(step) is the symbol the walk reads at that step, or null; addressAt(step) is
    // where the object of that step lies, read before the object is known to be a symbol.
    template <class SymbolAt, class AddressAt>
    [[gnu::always_inline]] static void Ahead(size_t step, size_t steps, SymbolAt symbolAt,
                                             AddressAt addressAt) {
        if (step + kSymbolAhead < steps) {
            FetchWhole<Symbol>(addressAt(step + kSymbolAhead));
        }
        if (step + kListAhead < steps) {
            FetchList(symbolAt(step + kListAhead));
        }
        if (step + kArrayAhead < steps) {
            FetchArray(symbolAt(step + kArrayAhead));
        }
        if (step + kAttrsAhead < steps) {
            FetchAttrs(symbolAt(step + kAttrsAhead));
        }
        if (step + kTextsAhead < steps) {
            FetchTexts(symbolAt(step + kTextsAhead));
        }
    }

private:
    // Finding a symbol's attribute list reads the symbol, its type and its list pointer.
    static constexpr size_t kSymbolAhead = 16;
    static constexpr size_t kListAhead = 12;
    static constexpr size_t kArrayAhead = 8;
    static constexpr size_t kAttrsAhead = 4;
    static constexpr size_t kTextsAhead = 2;
    // Most symbols have a handful of attributes; the rest are read as they come.
    static constexpr size_t kAttrsFetched = 8;

    static constexpr size_t kLineBytes = 64;

    // Every cache line of an object of the type at that place.
    template <class T>
    [[gnu::always_inline]] static void FetchWhole(const void* object) {
        const char* at = static_cast<const char*>(object);
        for (size_t offset = 0; offset < sizeof(T); offset += kLineBytes) {
            __builtin_prefetch(at + offset);
        }
    }
    static const AttrMgr* ListOf(const Symbol* symbol) {
        return symbol != nullptr ? symbol->GetAttributes() : nullptr;
    }
    [[gnu::always_inline]] static void FetchList(const Symbol* symbol) {
        if (const AttrMgr* attrs = ListOf(symbol)) {
            __builtin_prefetch(attrs);
        }
    }
    [[gnu::always_inline]] static void FetchArray(const Symbol* symbol) {
        if (const AttrMgr* attrs = ListOf(symbol)) {
            __builtin_prefetch(attrs->Attributes().data());
        }
    }
    [[gnu::always_inline]] static void FetchAttrs(const Symbol* symbol) {
        const AttrMgr* attrs = ListOf(symbol);
        if (attrs == nullptr) {
            return;
        }
        const std::vector<Attr*>& list = attrs->Attributes();
        const size_t fetched = std::min(list.size(), kAttrsFetched);
        // An attribute's text pointer lies past its first line.
        for (size_t i = 0; i < fetched; ++i) {
            FetchWhole<Attr>(list[i]);
        }
    }
    // A long value lies in a block of its own; a short one in the attribute.
    [[gnu::always_inline]] static void FetchTexts(const Symbol* symbol) {
        const AttrMgr* attrs = ListOf(symbol);
        if (attrs == nullptr) {
            return;
        }
        const std::vector<Attr*>& list = attrs->Attributes();
        const size_t fetched = std::min(list.size(), kAttrsFetched);
        for (size_t i = 0; i < fetched && list[i] != nullptr; ++i) {
            __builtin_prefetch(list[i]->GetTextPtr());
        }
    }
};

// One attribute of a symbol as the reports read it; a built-in text keeps no name.
struct SchSymbolAttrText {
    int32_t id = 0;
    bool special = false;
    std::string name;
    std::string value;
};

// The attributes of the symbols a report reads, copied out in one walk of the symbols in
// address order: in the report's order the symbols lie megabytes apart on a large design,
// and each one read there costs cache and page misses that the ordered walk mostly saves.
class SchSymbolAttrTexts {
public:
    // A null symbol has no attributes.
    explicit SchSymbolAttrTexts(const std::vector<const Symbol*>& symbols)
        : texts_(symbols.size()) {
        std::vector<size_t> byAddress(symbols.size());
        std::iota(byAddress.begin(), byAddress.end(), size_t{0});
        std::sort(byAddress.begin(), byAddress.end(), [&](size_t a, size_t b) {
            return std::less<const Symbol*>()(symbols[a], symbols[b]);
        });
        const auto symbolAt = [&](size_t step) { return symbols[byAddress[step]]; };
        for (size_t step = 0; step < byAddress.size(); ++step) {
            SchSymbolAttrPrefetch::Ahead(step, byAddress.size(), symbolAt, symbolAt);
            if (const Symbol* symbol = symbolAt(step)) {
                CopyAttrs(*symbol, texts_[byAddress[step]]);
            }
        }
    }

    // The attributes of the symbol at that position, in the symbol's order.
    const std::vector<SchSymbolAttrText>& Of(size_t position) const { return texts_[position]; }
    // The first attribute of the id, as the symbol finds it; none for an empty value.
    static const std::string* ValueOf(const std::vector<SchSymbolAttrText>& texts, uint32_t id) {
        for (const SchSymbolAttrText& text : texts) {
            if (text.id == static_cast<int32_t>(id)) {
                return text.value.empty() ? nullptr : &text.value;
            }
        }
        return nullptr;
    }

private:
    // The list ends at its first empty entry, as the attribute walk does.
    static void CopyAttrs(const Symbol& symbol, std::vector<SchSymbolAttrText>& out) {
        const AttrMgr* attrs = symbol.GetAttributes();
        if (attrs == nullptr) {
            return;
        }
        out.reserve(attrs->Attributes().size());
        for (const Attr* attr : attrs->Attributes()) {
            if (attr == nullptr) {
                break;
            }
            SchSymbolAttrText text;
            text.id = attr->GetId();
            text.special = attr->IsSpecialTextAttr();
            if (!text.special) {
                text.name = attr->GetName();
            }
            text.value = attr->GetValue();
            out.push_back(std::move(text));
        }
    }

    std::vector<std::vector<SchSymbolAttrText>> texts_;
};
