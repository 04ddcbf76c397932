// The board variants manager's answers from the net manager's component table.
#include "Pcb/variants/PcbVariantsMgr.h"

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "gen/Assert.h"

std::vector<DrawObj*> PcbVariantsMgr::BoardComponents() const {
    std::vector<DrawObj*> components;
    const Design* design = GetDesign();
    if (design == nullptr || design->netMgr == nullptr) {
        ZASSERT_FAILED();
        return components;
    }
    GetDesignHooks().GetComponents(design->netMgr, components);
    return components;
}

void PcbVariantsMgr::GetAllComponents(VariantComponentList& list) const {
    list.clear();
    for (DrawObj* component : BoardComponents()) {
        list.push_back(MakeVariantComponent(component));
    }
}

void PcbVariantsMgr::GetAllComponentNames(std::vector<AString>& list) const {
    list.clear();
    for (DrawObj* component : BoardComponents()) {
        list.push_back(AString(component->GetNameString()));
    }
}

void PcbVariantsMgr::GetComponentNamesOf(const std::vector<DrawObj*>& objects,
                                         std::vector<AString>& list) const {
    for (DrawObj* object : objects) {
        if (object == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (object->GetKind() == ObjKind::kPattern) {
            list.push_back(AString(object->GetNameString()));
        }
    }
}

std::unique_ptr<VariantComponent> PcbVariantsMgr::MakeComponent(const AString& refDes) const {
    const Design* design = GetDesign();
    if (design == nullptr || design->netMgr == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    DrawObj* component = GetDesignHooks().FindComponent(design->netMgr, refDes.c_str());
    return component != nullptr ? MakeVariantComponent(component) : nullptr;
}

std::unique_ptr<VariantComponent> PcbVariantsMgr::MakeVariantComponent(DrawObj* component) {
    auto made = std::make_unique<VariantComponent>(AString(component->GetNameString()));
    AttrMgr* attrs = GetDesignHooks().GetComponentAttrs(component);
    if (attrs == nullptr) {
        return made;
    }
    for (Attr* attr = attrs->First(); attr != nullptr; attr = attrs->Next()) {
        if (attr->IsTypeOrFirstAttr()) {
            continue;
        }
        if (std::unique_ptr<Attr> copy = CloneAttr(*attr)) {
            made->AddEntry(std::move(copy));
        }
    }
    return made;
}
