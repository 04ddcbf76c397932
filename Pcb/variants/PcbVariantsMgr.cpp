// The board variants manager's answers from the net manager's component table.
#include "Pcb/variants/PcbVariantsMgr.h"

#include "Pcb/objects/Pattern.h"
#include "Pcb/reports/PcbCustomReports.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/nets/NetMgr.h"
#include "gen/Assert.h"

namespace {

// Answers questions about the placed components by reading the net manager's component table anew
// at each call; nothing is cached here. The two full listings share one walk over that table, and
// the single lookups search it by reference designator. Both routes fetch the net manager through
// one helper that gives null when there is none, and their answers are then empty. Attributes are
// reached only through a component that is a pattern; any other object, or null, counts as having
// no attributes.
AttrMgr* AttributesOf(const DrawObj* component) {
    const auto* pattern = dynamic_cast<const Pattern*>(component);
    return pattern != nullptr ? pattern->GetAttrMgr() : nullptr;
}

}  // namespace

NetMgr* PcbVariantsMgr::Nets() const {
    Design* design = GetDesign();
    if (design == nullptr || design->netMgr == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return design->netMgr;
}

// The walk is finished before a caller handles the first component: NextComponent takes no
// argument, so the net manager itself holds the position.
std::vector<DrawObj*> PcbVariantsMgr::BoardComponents() const {
    std::vector<DrawObj*> components;
    if (NetMgr* nets = Nets()) {
        for (DrawObj* c = nets->FirstComponent(); c != nullptr; c = nets->NextComponent()) {
            components.push_back(c);
        }
    }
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

// Names are appended, so what the list already holds stays, unlike in the two full listings. A
// null entry is reported and skipped; objects other than patterns give no name.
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

void PcbVariantsMgr::ShowCustomReports() {
    PcbCustomReportsDlg dialog(GetDesign());
    dialog.LoadSettings();
    dialog.RunModal();
}

std::unique_ptr<VariantComponent> PcbVariantsMgr::MakeComponent(const AString& refDes) const {
    NetMgr* nets = Nets();
    DrawObj* component = nets != nullptr ? nets->FindComponent(refDes.c_str()) : nullptr;
    return component != nullptr ? MakeVariantComponent(component) : nullptr;
}

// A missing component, a missing attribute and an empty value all give the same empty string.
AString PcbVariantsMgr::GetComponentAttrValue(const AString& refDes,
                                              const AString& attrName) const {
    NetMgr* nets = Nets();
    const DrawObj* component = nets != nullptr ? nets->FindComponent(refDes.c_str()) : nullptr;
    AttrMgr* attrs = AttributesOf(component);
    const Attr* attr = attrs != nullptr ? attrs->FindByName(attrName.c_str()) : nullptr;
    return attr != nullptr ? AString(attr->GetValue()) : AString();
}

// The component must not be null: its name is read before anything is checked.
std::unique_ptr<VariantComponent> PcbVariantsMgr::MakeVariantComponent(const DrawObj* component) {
    auto made = std::make_unique<VariantComponent>(AString(component->GetNameString()));
    AttrMgr* attrs = AttributesOf(component);
    if (attrs == nullptr) {
        return made;
    }
    for (const Attr* attr = attrs->First(); attr != nullptr; attr = attrs->Next()) {
        if (attr->IsTypeOrFirstAttr()) {
            continue;
        }
        // An attribute whose clone comes back null is left out; the others are handed over to the
        // new component.
        if (std::unique_ptr<Attr> copy = CloneAttr(*attr)) {
            made->AddEntry(std::move(copy));
        }
    }
    return made;
}
