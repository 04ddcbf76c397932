// The placed symbols of a schematic's components, as the reports ask for them: a report asks
// for the parts of every component, and a walk per component would make large designs crawl.
// The parts come from the net manager's index by component, which keeps the designator
// table's order and is made again only when the table or a symbol's component changes; a
// report that does not change the design walks no table for them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Symbol.h"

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
