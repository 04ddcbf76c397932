// The placed symbols of a schematic's components, gathered in one walk of the designator
// table: a report asks for the parts of every component, and a walk per component would make
// large designs crawl. Each component's symbols keep the table's order.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Symbol.h"

class SchReportSymbols {
public:
    explicit SchReportSymbols(SchNetMgr& nets) {
        for (DrawObj* member = nets.NetMgr::FirstComponent(); member != nullptr;
             member = nets.NetMgr::NextComponent()) {
            auto* symbol = dynamic_cast<Symbol*>(member);
            all_.push_back(member);
            if (symbol != nullptr) {
                byComponent_[symbol->GetComponentId()].push_back(symbol);
            }
        }
    }

    // Empty for a component without a placed part.
    const std::vector<Symbol*>& Of(const CmpInst& component) const {
        const auto found = byComponent_.find(component.GetIndex());
        return found != byComponent_.end() ? found->second : none_;
    }
    const Symbol* First(const CmpInst& component) const {
        const std::vector<Symbol*>& symbols = Of(component);
        return symbols.empty() ? nullptr : symbols.front();
    }
    // Every member of the designator table, in its order.
    const std::vector<DrawObj*>& All() const { return all_; }

private:
    std::unordered_map<int32_t, std::vector<Symbol*>> byComponent_;
    std::vector<DrawObj*> all_;
    std::vector<Symbol*> none_;
};
