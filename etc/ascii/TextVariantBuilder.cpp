// The design variants of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiVariant"
#include "etc/ascii/TextVariantBuilder.h"

#include <memory>
#include <vector>

#include "etc/ascii/TextImportState.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/variants/Variant.h"
#include "cmn/variants/VariantComponent.h"
#include "cmn/variants/VariantsMgr.h"
#include "gen/Assert.h"

// Builds variant components from their designators and attributes, gathers them in a list, and
// turns that list into a variant in the current design. Components come first, are appended one by
// one, and the finished list goes to AddTextVariant, which consumes it. Functions that take raw
// pointers here own them from the call on. A component without a designator costs only a warning,
// while a variant without a name is refused.
VariantComponent* MakeTextVariantComponent(std::string* name, TextObjectList* attributes) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<TextObjectList> ownedAttributes(attributes);
    // A component needs its designator: an empty one is legal input, not a broken program.
    if (ownedName == nullptr || ownedName->empty()) {
        TextImportWarning(kTextVariantComponentWithoutName);
        return nullptr;
    }
    auto component = std::make_unique<VariantComponent>(AString(*ownedName));
    if (ownedAttributes != nullptr) {
        // PopFirst hands over ownership and ends the loop with null. An item that is not an
        // attribute is freed at the end of its pass.
        while (std::unique_ptr<DrawObj> item = ownedAttributes->PopFirst()) {
            if (item->GetKind() == ObjKind::kAttr) {
                // The kind check above is what makes this static_cast valid.
                component->AddEntry(std::unique_ptr<Attr>(static_cast<Attr*>(item.release())));
            }
        }
    }
    return component.release();
}

TextVariantComponentList* AppendTextVariantComponent(TextVariantComponentList* list,
                                                     VariantComponent* component) {
    return AppendToValueList(list, component);
}

void DeleteTextVariantComponent(VariantComponent* component) {
    // The header only forward-declares VariantComponent. The delete belongs here, where the full
    // type is included and its destructor is known.
    delete component;
}

void DeleteTextVariantComponents(TextVariantComponentList* list) {
    delete list;
}

// All four arguments are owned before the first check, so a refusal frees them too. The variant is
// built on its own and handed to the manager last, so a refused name leaves the manager unchanged.
bool AddTextVariant(std::string* name, std::string* description, TextStringList* excluded,
                    TextVariantComponentList* components) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<std::string> ownedDescription(description);
    const std::unique_ptr<TextStringList> ownedExcluded(excluded);
    const std::unique_ptr<TextVariantComponentList> ownedComponents(components);
    if (ownedName == nullptr || ownedName->empty()) {
        TextImportError(kTextVariantWithoutName);
        return false;
    }
    Design* design = CurrentDesign;
    VariantsMgr* variants = design != nullptr ? design->GetVariantsMgr() : nullptr;
    if (variants == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const AString variantName(*ownedName);
    if (!variants->IsNameFree(variantName)) {
        TextImportError(kTextVariantNameUsed, ownedName->c_str());
        return false;
    }
    auto variant = std::make_unique<Variant>(variantName);
    if (ownedDescription != nullptr && !ownedDescription->empty()) {
        variant->SetDescription(AString(*ownedDescription));
    }
    if (ownedExcluded != nullptr) {
        std::vector<AString> names;
        while (std::unique_ptr<std::string> refDes = ownedExcluded->PopFirst()) {
            if (refDes->empty()) {
                TextImportWarning(kTextVariantComponentWithoutName);
                // Only the empty entry is lost: "R1", "", "R3" excludes R1 and R3 and gives one
                // warning.
                continue;
            }
            names.emplace_back(*refDes);
        }
        variant->SetExcludedNames(names);
    }
    if (ownedComponents != nullptr) {
        // Keeps the components alive while SetOverrides reads them through the plain pointers.
        // Both vectors end with this block, so held must not be cleared or moved from before that
        // call.
        std::vector<std::unique_ptr<VariantComponent>> held;
        std::vector<const VariantComponent*> pointers;
        while (std::unique_ptr<VariantComponent> component = ownedComponents->PopFirst()) {
            pointers.push_back(component.get());
            held.push_back(std::move(component));
        }
        variant->SetOverrides(pointers);
    }
    return variants->AddVariant(std::move(variant));
}
