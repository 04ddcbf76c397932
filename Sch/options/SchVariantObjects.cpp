// The objects printing shows under a variant filter: the variant's symbols and, in mode 2,
// the wiring that leads away from their pins.
#define ZASSERT_SOURCE "Sch/SchPrintDisplayMgr"
#include <algorithm>
#include <unordered_set>
#include <utility>

#include "Sch/document/SchDesign.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PortPin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/options/SchPrintDisplayMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/variants/Variant.h"
#include "cmn/variants/VariantsMgr.h"
#include "gen/Assert.h"

namespace {

const int32_t kWiringKinds[] = {ObjKind::kSymbol, ObjKind::kJunction, ObjKind::kBusEntry,
                                ObjKind::kWire,   ObjKind::kBus,      ObjKind::kPort,
                                0};

bool SymbolHasPinAt(const Symbol& symbol, const AppPoint& point, int32_t net) {
    return std::any_of(symbol.Pins().begin(), symbol.Pins().end(), [&](const Pin* pin) {
        return pin->GetNetIndex() == net && pin->GetEndPoint() == point;
    });
}

// Whether the object found by the index at the point joins the net there.
bool MeetsAt(const DrawObj& obj, const AppPoint& point, int32_t net) {
    if (obj.GetKind() == ObjKind::kSymbol) {
        return SymbolHasPinAt(static_cast<const Symbol&>(obj), point, net);
    }
    if (obj.GetNetIndex() != net) {
        return false;
    }
    switch (obj.GetKind()) {
        case ObjKind::kJunction:
            return static_cast<const Junction&>(obj).GetLocation() == point;
        case ObjKind::kBusEntry: {
            AppPoint wirePoint;
            static_cast<const ChicFoot&>(obj).GetWirePoint(wirePoint);
            return wirePoint == point;
        }
        case ObjKind::kWire: {
            const auto& wire = static_cast<const Wire&>(obj);
            return wire.StartPoint() == point || wire.EndPoint() == point;
        }
        case ObjKind::kBus:
            return true;
        case ObjKind::kPort: {
            const auto& port = static_cast<const SchPort&>(obj);
            return (port.FirstPin() != nullptr && port.FirstPin()->FreeEnd() == point) ||
                   (port.SecondPin() != nullptr && port.SecondPin()->FreeEnd() == point);
        }
        default:
            return false;
    }
}

// The walks of one symbol's pins along its sheet's wiring.
class WiringWalk {
public:
    WiringWalk(Locator& index, std::vector<DrawObj*>& list) : index_(index), list_(list) {
        seen_.insert(list.begin(), list.end());
    }

    void FromSymbol(Symbol& symbol) {
        for (const Pin* pin : symbol.Pins()) {
            if (pin->GetNetIndex() > 0) {
                FromPin(symbol, pin->GetEndPoint(), pin->GetNetIndex());
            }
        }
        for (const auto& [junction, net] : junctions_) {
            if (!Listed(junction) && CountAt(*junction, net) <= 2) {
                Append(junction);
            }
        }
    }

private:
    struct Found {
        std::vector<DrawObj*> wires;
        std::vector<DrawObj*> entries;
        bool ends = false;  // a symbol, a bus or a port
    };

    void FromPin(DrawObj& symbol, AppPoint at, int32_t net) {
        DrawObj* from = &symbol;
        for (;;) {
            const Found found = Step(from, at, net);
            if (found.ends) {
                return;
            }
            if (found.entries.empty() && found.wires.size() == 1) {
                auto* wire = static_cast<Wire*>(found.wires.front());
                Append(wire);
                at = wire->StartPoint() == at ? wire->EndPoint() : wire->StartPoint();
                from = wire;
                continue;
            }
            if (!found.entries.empty() && found.wires.empty()) {
                for (DrawObj* entry : found.entries) {
                    Append(entry);
                }
            }
            return;
        }
    }

    Found Step(const DrawObj* from, const AppPoint& at, int32_t net) {
        Found found;
        LocIter it(&index_);
        for (DrawObj* obj = it.StartTouching(AppRect(AppRect::kCorners, at.x, at.y, at.x, at.y),
                                             kWiringKinds);
             obj != nullptr; obj = it.Next()) {
            if (obj == from || Listed(obj) || !MeetsAt(*obj, at, net)) {
                continue;
            }
            switch (obj->GetKind()) {
                case ObjKind::kJunction:
                    Remember(obj, net);
                    break;
                case ObjKind::kBusEntry:
                    found.entries.push_back(obj);
                    break;
                case ObjKind::kWire:
                    found.wires.push_back(obj);
                    break;
                default:
                    found.ends = true;
                    break;
            }
        }
        return found;
    }

    // The other objects of the net at the junction that are not printed yet.
    int32_t CountAt(const DrawObj& junction, int32_t net) {
        const AppPoint& at = static_cast<const Junction&>(junction).GetLocation();
        int32_t count = 0;
        LocIter it(&index_);
        for (DrawObj* obj = it.StartTouching(AppRect(AppRect::kCorners, at.x, at.y, at.x, at.y),
                                             kWiringKinds);
             obj != nullptr; obj = it.Next()) {
            if (obj != &junction && !Listed(obj) && MeetsAt(*obj, at, net)) {
                ++count;
            }
        }
        return count;
    }

    void Remember(DrawObj* junction, int32_t net) {
        const bool known = std::any_of(junctions_.begin(), junctions_.end(),
                                       [junction](const auto& j) { return j.first == junction; });
        if (!known) {
            junctions_.emplace_back(junction, net);
        }
    }

    bool Listed(const DrawObj* obj) const { return seen_.count(obj) != 0; }
    void Append(DrawObj* obj) {
        list_.push_back(obj);
        seen_.insert(obj);
    }

    Locator& index_;
    std::vector<DrawObj*>& list_;
    std::unordered_set<const DrawObj*> seen_;
    std::vector<std::pair<DrawObj*, int32_t>> junctions_;
};

Locator* SheetIndexOf(SchDesign& design, const DrawObj& obj) {
    SheetMgr* sheets = design.GetSheetMgr();
    Sheet* sheet = sheets != nullptr ? sheets->GetSheet(obj.GetLayer()) : nullptr;
    return sheet != nullptr ? sheet->GetLocator() : nullptr;
}

}  // namespace

void SchPrintDisplayMgr::CollectVariantObjects(std::vector<DrawObj*>& list) {
    list.clear();
    // Without a variant filter printing shows everything and nothing is collected.
    if (variantName_.empty()) {
        return;
    }
    SchDesign* design = CurrentSchDesign();
    if (design == nullptr || design->netMgr == nullptr || design->GetSheetMgr() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    VariantsMgr* variants = design->GetVariantsMgr();
    const Variant* variant = variants != nullptr ? variants->FindVariant(variantName_) : nullptr;
    if (variant == nullptr) {
        return;
    }
    VariantComponentList components;
    variant->GetIncludedComponents(*variants, components);
    SchNetlistHooks& netlist = GetSchNetlistHooks();
    for (const auto& component : components) {
        const CmpInst* instance = netlist.FindComponentByName(component->GetName().c_str());
        if (instance == nullptr) {
            continue;
        }
        // The symbol table has one cursor: the symbols are taken before any walk.
        std::vector<Symbol*> symbols;
        for (Symbol* s = instance->FirstSymbol(); s != nullptr; s = instance->NextSymbol()) {
            symbols.push_back(s);
        }
        for (Symbol* symbol : symbols) {
            if (std::find(list.begin(), list.end(), symbol) != list.end()) {
                continue;
            }
            list.push_back(symbol);
            Locator* index = variantMode_ == 2 ? SheetIndexOf(*design, *symbol) : nullptr;
            if (index != nullptr) {
                WiringWalk(*index, list).FromSymbol(*symbol);
            }
        }
    }
}
