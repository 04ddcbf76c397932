// The variants manager: the list and its operations by name, the change notifications that
// keep variants consistent with the board, undo copies and the variants section.
#include "cmn/variants/VariantsMgr.h"

#include <algorithm>
#include <string>

#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/files/FileObj.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/variants/ChangeVariantComponentList.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Owns the design's variants as an ordered list in which the name, compared without case, is the
// key. Operations by name look the variant up first and report false when there is none. Change
// notifications sweep the whole list, so that no variant keeps entries for a component that is
// gone or renamed. Questions about the board go through the design or through MakeComponent, which
// the derived manager supplies. Saving writes a count record followed by the variants; loading
// expects the section record to be consumed first and repairs names before adding.
bool SameVariantName(const std::string& a, const std::string& b) {
    return StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

constexpr char kUnnamedVariant[] = "Variant";

}  // namespace

VariantsMgr::VariantsMgr(Design* design) : design_(design) {}

VariantsMgr::~VariantsMgr() = default;

// The current design is looked up on each call and not stored, so a manager without its own design
// follows whichever one is current.
Design* VariantsMgr::GetDesign() const {
    return design_ != nullptr ? design_ : CurrentDesign;
}

void VariantsMgr::GetAllComponents(VariantComponentList& list) const {
    ZASSERT_FAILED();
    list.clear();
}

void VariantsMgr::ShowCustomReports() {
    ZASSERT_FAILED();
}

bool VariantsMgr::IsComponentAbsent(const AString& refDes) const {
    ZASSERT(!refDes.empty());
    const Design* design = GetDesign();
    if (design == nullptr || design->netMgr == nullptr) {
        ZASSERT_FAILED();
        // With no component table to search, the component counts as absent.
        return true;
    }
    return design->netMgr->FindComponent(refDes.c_str()) == nullptr;
}

AString VariantsMgr::GetComponentAttrValue(const AString& refDes, const AString& attrName) const {
    const std::unique_ptr<VariantComponent> component = MakeComponent(refDes);
    const Attr* attr = component != nullptr ? component->FindAttr(attrName) : nullptr;
    // The attribute belongs to the local component, so its value is returned as a string of its
    // own and not as a pointer into it.
    return attr != nullptr ? AString(attr->GetValue()) : AString();
}

void VariantsMgr::RenameSuffixedComponent(const AString& suffixed, const AString& newName) {
    // The last underscore decides: "A_B_3" gives "A_B". A name without one, such as "R1", or with
    // nothing before it, such as "_2", gives an empty base and is refused below.
    const size_t cut = suffixed.rfind('_');
    const AString base(cut == std::string::npos ? std::string() : suffixed.substr(0, cut));
    if (base.empty() || newName.empty()) {
        ZASSERT_FAILED();
        return;
    }
    OnWasIs(base, newName);
}

void VariantsMgr::OnCompDelete(const AString& refDes) {
    // While the net manager still finds the designator, the variants keep what they hold for it.
    if (!IsComponentAbsent(refDes)) {
        return;
    }
    for (auto& variant : variants_) {
        // Both traces go, the exclusion and the override, so that a later component with the same
        // designator does not inherit them.
        variant->IncludeComponent(refDes);
        variant->RemoveOverride(refDes);
    }
}

void VariantsMgr::OnWasIs(const AString& was, const AString& is) {
    for (auto& variant : variants_) {
        variant->RenameComponent(was, is);
    }
}

void VariantsMgr::OnCompAttrDelete(const AString& component, const AString& attrName) {
    for (auto& variant : variants_) {
        VariantComponent* override = variant->FindOverride(component);
        if (override == nullptr) {
            continue;
        }
        override->RemoveAttr(attrName);
        // An override without attributes is removed, since HasOverride would otherwise still
        // report the component as overridden. The pointer must not be used after that.
        if (override->GetAttrCount() == 0) {
            variant->RemoveOverride(component);
        }
    }
}

bool VariantsMgr::AddVariant(std::unique_ptr<Variant> variant) {
    if (variant == nullptr || variant->GetName().empty() || HasVariant(variant->GetName())) {
        ZASSERT_FAILED();
        return false;
    }
    variants_.push_back(std::move(variant));
    return true;
}

bool VariantsMgr::IsNameFree(const AString& name) const {
    return !name.empty() && !HasVariant(name);
}

Variant* VariantsMgr::FindVariant(const AString& name) const {
    for (const auto& variant : variants_) {
        if (SameVariantName(variant->GetName(), name)) {
            return variant.get();
        }
    }
    return nullptr;
}

void VariantsMgr::GetVariantNames(std::vector<AString>& names) const {
    for (const auto& variant : variants_) {
        names.push_back(variant->GetName());
    }
}

// The pointers are not owned. They survive reordering, but not deletion of the variant or
// SetVariants.
std::vector<Variant*> VariantsMgr::GetVariants() const {
    std::vector<Variant*> list;
    for (const auto& variant : variants_) {
        list.push_back(variant.get());
    }
    return list;
}

void VariantsMgr::SetVariants(VariantList variants) {
    variants_ = std::move(variants);
}

bool VariantsMgr::CreateVariant(const AString& name) {
    if (name.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    if (HasVariant(name)) {
        // A taken name is an ordinary refusal, unlike an empty one, which is an internal failure.
        return false;
    }
    variants_.push_back(std::make_unique<Variant>(name));
    return true;
}

bool VariantsMgr::DeleteVariant(const AString& name) {
    // Searched here and not through FindVariant because erasing needs the position.
    const auto found = std::find_if(variants_.begin(), variants_.end(), [&](const auto& variant) {
        return SameVariantName(variant->GetName(), name);
    });
    if (found == variants_.end()) {
        return false;
    }
    variants_.erase(found);
    return true;
}

bool VariantsMgr::RenameVariant(const AString& oldName, const AString& newName) {
    if (oldName.empty() || newName.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    const auto found = std::find_if(variants_.begin(), variants_.end(), [&](const auto& variant) {
        return SameVariantName(variant->GetName(), oldName);
    });
    if (found == variants_.end()) {
        return false;
    }
    // Moved out before the erase, which would otherwise delete the variant. Renaming A to D in A,
    // B, C leaves B, C, D.
    std::unique_ptr<Variant> variant = std::move(*found);
    variants_.erase(found);
    variant->SetName(newName);
    variants_.push_back(std::move(variant));
    return true;
}

bool VariantsMgr::ReplaceVariant(std::unique_ptr<Variant>& variant) {
    if (variant == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const AString name = variant->GetName();
    const auto found = std::find_if(variants_.begin(), variants_.end(), [&](const auto& v) {
        return SameVariantName(v->GetName(), name);
    });
    if (found == variants_.end()) {
        return false;
    }
    // The two variants trade places between list and caller. With A, B, C and a new B, the list
    // becomes A, C, new B and the caller holds the old B; calling again with that one brings its
    // contents back, still at the end.
    std::unique_ptr<Variant> replaced = std::move(*found);
    variants_.erase(found);
    variants_.push_back(std::move(variant));
    variant = std::move(replaced);
    return true;
}

bool VariantsMgr::SetVariantDescription(const AString& variantName, const AString& description) {
    Variant* variant = FindVariant(variantName);
    if (variant == nullptr) {
        return false;
    }
    variant->SetDescription(description);
    return true;
}

bool VariantsMgr::IncludeComponent(const AString& variantName, const AString& refDes) {
    Variant* variant = FindVariant(variantName);
    return variant != nullptr && variant->IncludeComponent(refDes);
}

bool VariantsMgr::ExcludeComponent(const AString& variantName, const AString& refDes) {
    Variant* variant = FindVariant(variantName);
    return variant != nullptr && variant->ExcludeComponent(refDes);
}

bool VariantsMgr::SetComponentAttrValue(const AString& variantName, const AString& refDes,
                                        const AString& attrName, const AString& value) {
    if (variantName.empty() || refDes.empty() || attrName.empty() || value.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    Variant* variant = FindVariant(variantName);
    // A component left out of the variant takes no value.
    if (variant == nullptr || variant->IsComponentExcluded(refDes)) {
        return false;
    }
    // The engineering-change manager passes on any name: a component or attribute the board
    // does not have changes nothing.
    std::unique_ptr<VariantComponent> component = variant->GetEffectiveComponent(*this, refDes);
    const Attr* attr = component != nullptr ? component->FindAttr(attrName) : nullptr;
    // The attribute found belongs to a temporary component, so a clone is changed and handed to
    // the variant.
    std::unique_ptr<Attr> clone = attr != nullptr ? CloneAttr(*attr) : nullptr;
    if (clone == nullptr) {
        return false;
    }
    clone->SetValue(value.c_str());
    // The override is added only once the clone exists, so a failed lookup leaves no empty
    // override behind.
    if (!variant->HasOverride(refDes)) {
        variant->AddOverride(refDes);
    }
    return variant->SetOverrideAttr(refDes, std::move(clone), this);
}

Variant* VariantsMgr::SaveVariantForUndo(Variant* variant) {
    Design* design = GetDesign();
    if (variant == nullptr || design == nullptr || design->netMgr == nullptr) {
        ZASSERT_FAILED();
        return variant;
    }
    UndoMgr& undo = design->netMgr->GetUndoMgr();
    // Copies are kept only inside an open group, and not during an undo, which would otherwise
    // record its own changes.
    if (!undo.IsGroupOpen() || undo.IsUndoing()) {
        return variant;
    }
    // Keeping the copy is no change of the design: the change manager records nothing.
    EcoMgr* eco = design->ecoMgr;
    const bool recording = eco != nullptr && eco->IsRecording();
    if (eco != nullptr) {
        eco->SetRecording(false);
    }
    // The copy holds the variant's present state, so this method has to be called before the
    // variant is changed.
    undo.RecordEvent(
        std::make_unique<ChangeVariantComponentList>(this, std::make_unique<Variant>(*variant)));
    if (eco != nullptr) {
        // Puts back the remembered state instead of switching recording on, so a manager that was
        // not recording stays that way.
        eco->SetRecording(recording);
    }
    return variant;
}

void VariantsMgr::SaveVariantsForUndo(const AString& refDes) {
    for (auto& variant : variants_) {
        // A variant that neither excludes nor overrides the component holds nothing about it that
        // needs a copy.
        if (variant->IsComponentExcluded(refDes) || variant->HasOverride(refDes)) {
            SaveVariantForUndo(variant.get());
        }
    }
}

AString VariantsMgr::MakeFreeName(const AString& name) const {
    if (IsNameFree(name)) {
        return name;
    }
    // The bare default name is not tried: an empty name gives "Variant_1" at the earliest.
    const std::string base = name.empty() ? std::string(kUnnamedVariant) : std::string(name);
    // Ends because the list is finite. With "V1" and "v1_1" taken, asking for "V1" tries "V1_1",
    // which matches ignoring case, and returns "V1_2".
    for (int32_t n = 1;; ++n) {
        const AString candidate(base + "_" + std::to_string(n));
        if (IsNameFree(candidate)) {
            return candidate;
        }
    }
}

bool VariantsMgr::Read(FileObj* file) {
    if (file == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(file->AtRecordStart());
    ZASSERT(variants_.empty());
    int32_t count = 0;
    // A count of zero reads no variants and still succeeds.
    if (!file->GetInt16AsInt(&count)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        auto variant = std::make_unique<Variant>();
        if (!variant->Read(file)) {
            return false;
        }
        const AString name = variant->GetName();
        // The name is settled before AddVariant, which would refuse and delete a variant with an
        // empty or taken name. If the file holds "A" and then "a", the second becomes "a_1".
        const AString free = MakeFreeName(name);
        if (free != name) {
            variant->SetName(free);
        }
        AddVariant(std::move(variant));
    }
    return true;
}

bool VariantsMgr::Write(FileObj* file) const {
    if (file == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The count is stored in 16 signed bits, so a longer list is refused before anything is
    // written and the cast cannot wrap. The chain stops at the first step that fails.
    if (variants_.size() > 32767 || !file->BeginRecord(kSectionRecord) ||
        !file->PutInt16(static_cast<int16_t>(variants_.size())) || !file->EndRecord()) {
        return false;
    }
    // The variants follow the closed count record in list order, which is the order Read restores.
    for (const auto& variant : variants_) {
        if (!variant->Write(file)) {
            return false;
        }
    }
    return true;
}

bool ReadVariantsSection(FileObj* file, VariantsMgr* mgr) {
    if (file == nullptr || mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The section record must be consumed first, as Read starts at the count; if it cannot be
    // read, the manager is left untouched.
    return file->ReadRecord(VariantsMgr::kSectionRecord) && mgr->Read(file);
}
