// The placed symbols of a schematic's components, as the reports ask for them: a report asks
// for the parts of every component, and a walk per component would make large designs crawl.
// The parts come from the net manager's index by component, which keeps the designator
// table's order and is made again only when the table or a symbol's component changes; a
// report that does not change the design walks no table for them.
#pragma once

#include <cstdint>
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
