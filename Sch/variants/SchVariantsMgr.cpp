// The schematic variants manager's answers from the net manager's component table.
#define ZASSERT_SOURCE "Sch/SchVariantsMgr"
#include "Sch/variants/SchVariantsMgr.h"

#include <set>
#include <string>
#include <unordered_map>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Symbol.h"
#include "Sch/reports/SchCustomReports.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "gen/Assert.h"

namespace {

// Answers questions about components by walking or searching the net manager's table and passing
// on only those of the Normal type. The full lists share one walk and drop repeated names through
// a NameSet, while the list for selected objects goes by component id. Both ways of making a
// variant component end in MakeVariantComponent, which copies the name and the attributes into a
// new object that the caller owns.
bool IsNormal(const CmpInst* component) {
    return component->componentType == Symbol::kNormal;
}

// The names met so far, answered under the design's string comparison. Names are bucketed by
// their A-to-Z folded text, which equal names share under either comparison.
class NameSet {
public:
    // False when an equal name is in the set already.
    bool Insert(const AString& name) {
        // Only names in the same bucket are compared, so a lookup does not run through the whole
        // set. "R1" and "r1" share the bucket "r1", and Compare then decides whether they are the
        // same name.
        std::vector<AString>& bucket = buckets_[Folded(name)];
        for (const AString& known : bucket) {
            if (known.Compare(name)) {
                return false;
            }
        }
        bucket.push_back(name);
        return true;
    }

private:
    static std::string Folded(const std::string& text) {
        std::string folded = text;
        for (char& c : folded) {
            // Folds A to Z alone, independent of the locale; other bytes stay as they are.
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c + ('a' - 'A'));
            }
        }
        return folded;
    }
    std::unordered_map<std::string, std::vector<AString>> buckets_;
};

AString UpperCase(const std::string& text) {
    AString upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - ('a' - 'A'));
        }
    }
    return upper;
}

}  // namespace

SchNetMgr* SchVariantsMgr::Nets() const {
    auto* design = dynamic_cast<SchDesign*>(GetDesign());
    SchNetMgr* nets = design != nullptr ? design->GetSchNetMgr() : nullptr;
    if (nets == nullptr) {
        ZASSERT_FAILED();
    }
    return nets;
}

// The walk is finished before any caller works on the components, so nothing a caller does can
// disturb the net manager's position in its table. Empty when there is no net manager.
std::vector<CmpInst*> SchVariantsMgr::NormalComponents() const {
    std::vector<CmpInst*> components;
    if (SchNetMgr* nets = Nets()) {
        for (CmpInst* c = nets->FirstComponent(nullptr); c != nullptr;
             c = nets->NextComponent(nullptr)) {
            if (IsNormal(c)) {
                components.push_back(c);
            }
        }
    }
    return components;
}

void SchVariantsMgr::GetAllComponents(VariantComponentList& list) const {
    list.clear();
    NameSet seen;
    for (CmpInst* component : NormalComponents()) {
        // Of several components with an equal name the first in table order is taken and the
        // others are skipped.
        if (!seen.Insert(AString(component->GetNameString()))) {
            continue;
        }
        if (std::unique_ptr<VariantComponent> made = MakeVariantComponent(component)) {
            list.push_back(std::move(made));
        }
    }
}

void SchVariantsMgr::GetAllComponentNames(std::vector<AString>& list) const {
    list.clear();
    NameSet seen;
    for (CmpInst* component : NormalComponents()) {
        AString name(component->GetNameString());
        ZASSERT(!name.empty());
        // Insert stores its own copy of the name, so the name can be moved into the list
        // afterwards; the two steps must keep this order.
        if (seen.Insert(name)) {
            list.push_back(std::move(name));
        }
    }
}

void SchVariantsMgr::GetComponentNamesOf(const std::vector<DrawObj*>& objects,
                                         std::vector<AString>& list) const {
    // The set both orders the ids and drops repeats: symbols with the ids 7, 3 and 7 give 3 and 7,
    // so a component drawn as several symbols is named once.
    std::set<int32_t> ids;
    for (DrawObj* object : objects) {
        if (object != nullptr && object->GetKind() == ObjKind::kSymbol) {
            ids.insert(static_cast<const Symbol*>(object)->GetComponentId());
        }
    }
    // Leaves before Nets is called, so a selection without symbols raises no assertion in a design
    // that has no net manager. The list keeps what it held, since this method only appends.
    if (ids.empty()) {
        return;
    }
    SchNetMgr* nets = Nets();
    if (nets == nullptr) {
        return;
    }
    for (int32_t id : ids) {
        const CmpInst* component = nets->FindComponentById(id);
        if (component == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (IsNormal(component)) {
            list.push_back(UpperCase(component->GetNameString()));
        }
    }
}

void SchVariantsMgr::ShowCustomReports() {
    SchCustomReports dialog(GetDesign());
    dialog.LoadSettings();
    dialog.RunModal();
}

// A missing net manager and an unknown name both count as internal errors and give null; a
// component of another type gives null without an assertion.
std::unique_ptr<VariantComponent> SchVariantsMgr::MakeComponent(const AString& refDes) const {
    ZASSERT(!refDes.empty());
    SchNetMgr* nets = Nets();
    const CmpInst* component = nets != nullptr ? nets->FindComponentByName(refDes.c_str()) : nullptr;
    if (component == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return MakeVariantComponent(component);
}

std::unique_ptr<VariantComponent> SchVariantsMgr::MakeVariantComponent(const CmpInst* component) {
    if (component == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (!IsNormal(component)) {
        return nullptr;
    }
    auto made = std::make_unique<VariantComponent>(AString(component->GetNameString()));
    AttrMgr* attrs = component->GetAttrMgr();
    // A component without an attribute manager still takes part in variants, by its name alone.
    if (attrs == nullptr) {
        return made;
    }
    for (const Attr* attr : attrs->Attributes()) {
        if (attr == nullptr || attr->IsTypeOrFirstAttr()) {
            continue;
        }
        // The entry gets a copy, so the variant component can be changed or destroyed without
        // touching the component's own attributes. An attribute that cannot be copied is left out
        // and the others still follow.
        std::unique_ptr<Attr> copy = CloneAttr(*attr);
        if (copy == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        made->AddEntry(std::move(copy));
    }
    return made;
}
