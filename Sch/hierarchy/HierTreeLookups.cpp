// What the hierarchy reads of single components and symbols: the link reference, the pins that
// stand for each other across a module and its link, and the net agreement of a node's links.
#include <algorithm>
#include <cctype>

#include "Sch/hierarchy/HierNames.h"
#include "Sch/hierarchy/HierTree.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// The link component a module component names; null when it names none or none exists.
CmpInst* LinkOf(const CmpInst& module) {
    std::string reference;
    // The type is tested first, so a component of another type is turned away without its
    // attributes being read.
    if (module.componentType != HierTree::kModule ||
        !HierTree::GetLinkReference(module, reference)) {
        return nullptr;
    }
    return HierTree::FindLinkComponent(reference);
}

Pin* FindPinOf(const Symbol& symbol, const std::string& designator) {
    for (Pin* pin : symbol.Pins()) {
        // PinDesignator is applied on both sides of the match, here and by the callers, so library
        // designators are compared with library designators where the pins have them.
        if (hier::DesignatorsEqual(hier::PinDesignator(*pin), designator)) {
            return pin;
        }
    }
    return nullptr;
}

}  // namespace

bool HierTree::GetLinkReference(const CmpInst& component, std::string& out) {
    // The attribute's name comes from the string resources, so an attribute is found only under
    // the name loaded there.
    const std::string name = LoadResString(kLinkReferenceAttr);
    const Attr* attr = name.empty() ? nullptr : component.FindAttrByName(name.c_str());
    if (attr == nullptr) {
        return false;
    }
    std::string value = attr->GetValue().substr(0, kMaxName);
    if (value.empty()) {
        return false;
    }
    // Taking unsigned char matters, as toupper is undefined for negative values other than EOF. A
    // value of "psu_main" becomes "PSU_MAIN".
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    out = std::move(value);
    return true;
}

CmpInst* HierTree::FindLinkComponent(const std::string& reference) {
    SchNetlistHooks& nets = GetSchNetlistHooks();
    if (CmpInst* exact = nets.FindComponentByName(reference.c_str())) {
        return exact;
    }
    // Ids run from 1 to below the id a new component would take.
    for (int32_t id = 1; id < nets.ComponentCount(); ++id) {
        // Reached when the direct lookup fails, as for a component "Psu_Main" and the reference
        // "PSU_MAIN". Ids may have gaps, hence the null test, and the lowest matching id wins.
        CmpInst* component = nets.FindComponentById(id);
        if (component != nullptr && hier::NamesEqual(component->GetNameString(), reference)) {
            return component;
        }
    }
    return nullptr;
}

Pin* HierTree::FindLinkPin(const Pin& modulePin) {
    const Symbol* symbol = modulePin.GetOwner();
    // A pin without a symbol or a symbol without its component leads nowhere.
    const CmpInst* module = symbol != nullptr ? hier::ComponentOf(*symbol) : nullptr;
    const CmpInst* link = module != nullptr ? LinkOf(*module) : nullptr;
    if (link == nullptr) {
        return nullptr;
    }
    const std::string designator = hier::PinDesignator(modulePin);
    // The link's pins may be spread over several symbols, so they are searched in table order
    // until one matches.
    for (const Symbol* s : hier::SymbolsOf(*link)) {
        if (Pin* pin = FindPinOf(*s, designator)) {
            return pin;
        }
    }
    return nullptr;
}

Pin* HierTree::FindModulePin(const Pin& linkPin, const Symbol& moduleSymbol) {
    const Symbol* symbol = linkPin.GetOwner();
    const CmpInst* link = symbol != nullptr ? hier::ComponentOf(*symbol) : nullptr;
    // A pin of any component other than a link has no counterpart above it.
    if (link == nullptr || link->componentType != kLink) {
        return nullptr;
    }
    // Only the given symbol is searched, because the caller has already settled which module
    // symbol to go to.
    return FindPinOf(moduleSymbol, hier::PinDesignator(linkPin));
}

bool HierTree::CollectModuleSymbols(const Symbol& linkSymbol, std::vector<Symbol*>& list) {
    std::string name = hier::SymbolName(linkSymbol);
    std::string base;
    // A name with a part suffix is cut to its base, so "U5:2" is looked for as "U5" and each part
    // of a link finds the same modules.
    if (SplitPartRef(name.c_str(), &base) > 0) {
        name = base;
    }
    SchNetlistHooks& nets = GetSchNetlistHooks();
    // The table has one shared cursor, so nothing called in this loop may start another walk;
    // hier::SymbolsOf, for one, would disturb it. Matches are appended and earlier entries of the
    // list stay.
    for (Symbol* s = nets.FirstSymbol(); s != nullptr; s = nets.NextSymbol()) {
        if (s->GetKind() != ObjKind::kSymbol) {
            continue;
        }
        const CmpInst* component = hier::ComponentOf(*s);
        std::string reference;
        if (component != nullptr && component->componentType == kModule &&
            GetLinkReference(*component, reference) && hier::NamesEqual(reference, name)) {
            list.push_back(s);
        }
    }
    return true;
}

bool HierNode::CheckLinks() const {
    for (const Symbol* module : moduleSymbols) {
        const CmpInst* definition = hier::ComponentOf(*module);
        const CmpInst* link = definition != nullptr ? LinkOf(*definition) : nullptr;
        // Definition and link are looked up afresh, not taken from the build, so a missing one
        // ends the check as a failure.
        if (link == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        // SymbolsOf returns a finished list, so its walk of the table is over before the pins are
        // compared.
        for (const Symbol* s : hier::SymbolsOf(*link)) {
            for (const Pin* pin : s->Pins()) {
                const Pin* outer = FindPinOf(*module, hier::PinDesignator(*pin));
                if (outer == nullptr) {
                    return false;
                }
                const int32_t inner = pin->GetNetIndex();
                const int32_t upper = outer->GetNetIndex();
                // A net index of 0 on either side is no conflict: 5 and 5 agree, 5 and 0 pass, 5
                // and 8 fail the whole node.
                if (inner != 0 && upper != 0 && inner != upper) {
                    return false;
                }
            }
        }
    }
    return true;
}
