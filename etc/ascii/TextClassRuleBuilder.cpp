// The class-to-class rules of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiClassRule"
#include "etc/ascii/TextClassRuleBuilder.h"

#include <memory>

#include "etc/ascii/TextImportState.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

// Adds the rules between two net classes of the current design. The arguments are owned from the
// first lines on, so each return frees them. Both classes are looked up before anything changes,
// the first one first, so an error names the first unknown class. The attributes are then gathered
// into a local AttrMgr and handed to the net class manager, and only after that can the pair's
// entry be fetched and offered to layerRules.
bool AddTextClassToClassRule(std::string* first, std::string* second, TextObjectList* attributes,
                             TextLayerAttrsList* layerAttributes,
                             TextLayerRulesAdder layerRules) {
    const std::unique_ptr<std::string> ownedFirst(first);
    const std::unique_ptr<std::string> ownedSecond(second);
    const std::unique_ptr<TextObjectList> ownedAttributes(attributes);
    const std::unique_ptr<TextLayerAttrsList> ownedLayers(layerAttributes);
    Design* design = CurrentDesign;
    NetClassMgr* classes = design != nullptr ? design->netClassMgr : nullptr;
    if (classes == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A null name becomes an empty string, so it goes through the same lookup and error as a name
    // that is not found.
    const std::string firstName = ownedFirst != nullptr ? *ownedFirst : std::string();
    const std::string secondName = ownedSecond != nullptr ? *ownedSecond : std::string();
    NetClass* a = classes->FindClass(firstName);
    if (a == nullptr) {
        TextImportError(kTextUnknownRuleClass, firstName.c_str());
        return false;
    }
    NetClass* b = classes->FindClass(secondName);
    if (b == nullptr) {
        TextImportError(kTextUnknownRuleClass, secondName.c_str());
        return false;
    }
    // The manager copies the rules; the list keeps and frees its own.
    AttrMgr rules;
    if (ownedAttributes != nullptr) {
        while (std::unique_ptr<DrawObj> item = ownedAttributes->PopFirst()) {
            if (item->GetKind() == ObjKind::kAttr) {
                // The attribute leaves the list and passes to rules; an object of another kind
                // stays with item and is freed at the end of the pass.
                rules.Add(static_cast<Attr*>(item.release()));
            }
        }
    }
    if (!classes->AddClassToClassRule(a, b, rules)) {
        ReportTextOutOfMemory();
        return false;
    }
    // The entry's per-layer rules are kept for its attribute list.
    ClassToClassEntry* entry = classes->GetClassToClassEntry(a->GetIndex(), b->GetIndex());
    // Without an entry or an adder the answer is true and the per-layer rules are dropped.
    // Otherwise the adder's answer counts. It only borrows the layer list, which may be null and
    // is freed on return.
    return entry == nullptr || layerRules == nullptr ||
           layerRules(entry->attrs.get(), ownedLayers.get());
}
