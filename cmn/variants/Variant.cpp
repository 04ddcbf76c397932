// Variants: excluded components, overrides and their merging, and the variant records.
#include "cmn/variants/Variant.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <string>
#include <unordered_map>

#include "cmn/attributes/Attr.h"
#include "cmn/files/FileObj.h"
#include "cmn/variants/VariantsMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

// The key under which names equal ignoring case meet.
std::string Folded(const std::string& name) {
    std::string key = name;
    for (char& c : key) {
        // tolower is defined for the unsigned char range; a plain char above 127 can be negative.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

}  // namespace

Variant::Variant(const AString& name) : name_(name) {
    ZASSERT(!name.empty());
}

// The members start out empty and the assignment fills them, so the deep copy is written in one
// place.
Variant::Variant(const Variant& other) {
    *this = other;
}

Variant& Variant::operator=(const Variant& other) {
    // Assigning a variant to itself would otherwise clear overrides_ and then copy from the
    // emptied list.
    if (&other == this) {
        return *this;
    }
    name_ = other.name_;
    description_ = other.description_;
    excluded_ = other.excluded_;
    overrides_.clear();
    for (const auto& component : other.overrides_) {
        // Overrides are cloned, so two variants share no component. The undo record
        // ChangeVariantComponentList depends on this: its kept copy must not change along with the
        // manager's variant.
        overrides_.push_back(std::make_unique<VariantComponent>(*component));
    }
    return *this;
}

Variant::~Variant() = default;

void Variant::SetName(const AString& name) {
    if (!name_.Compare(name)) {
        name_ = name;
    }
}

void Variant::SetDescription(const AString& text) {
    if (!description_.Compare(text)) {
        description_ = text;
    }
}

void Variant::SetExcludedNames(const std::vector<AString>& names) {
    excluded_.clear();
    for (const AString& name : names) {
        ZASSERT(!name.empty());
        excluded_.push_back(name);
    }
}

void Variant::SetOverrides(const std::vector<const VariantComponent*>& components) {
    overrides_.clear();
    for (const VariantComponent* component : components) {
        if (component == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        overrides_.push_back(std::make_unique<VariantComponent>(*component));
    }
}

bool Variant::IsComponentExcluded(const AString& name) const {
    return std::any_of(excluded_.begin(), excluded_.end(),
                       [&](const AString& e) { return SameName(e, name); });
}

bool Variant::ExcludeComponent(const AString& name) {
    if (IsComponentExcluded(name)) {
        return false;
    }
    excluded_.push_back(name);
    RemoveOverride(name);
    return true;
}

bool Variant::IncludeComponent(const AString& name) {
    const auto found = std::find_if(excluded_.begin(), excluded_.end(),
                                    [&](const AString& e) { return SameName(e, name); });
    if (found == excluded_.end()) {
        return false;
    }
    excluded_.erase(found);
    return true;
}

bool Variant::HasOverride(const AString& name) const {
    return FindOverride(name) != nullptr;
}

// The component stays owned by overrides_; the pointer is good until that override is removed or
// the list is replaced.
VariantComponent* Variant::FindOverride(const AString& name) const {
    for (const auto& component : overrides_) {
        if (SameName(component->GetName(), name)) {
            return component.get();
        }
    }
    return nullptr;
}

bool Variant::AddOverride(const AString& name) {
    if (HasOverride(name)) {
        return false;
    }
    overrides_.push_back(std::make_unique<VariantComponent>(name));
    return true;
}

bool Variant::RemoveOverride(const AString& name) {
    const auto found =
        std::find_if(overrides_.begin(), overrides_.end(),
                     [&](const auto& component) { return SameName(component->GetName(), name); });
    if (found == overrides_.end()) {
        return false;
    }
    overrides_.erase(found);
    return true;
}

// The override must exist already, made by AddOverride for example; a missing one is asserted. An
// attribute whose name is new to the override joins as it is, with no comparison against the
// board's value.
bool Variant::SetOverrideAttr(const AString& name, std::unique_ptr<Attr> attr,
                              const VariantsMgr* mgr) {
    VariantComponent* component = FindOverride(name);
    if (component == nullptr || attr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (component->HasAttr(*attr)) {
        component->ReplaceAttr(*attr, mgr);
        // If the override holds just Value = 22k and the board has 10k, setting Value to 10k makes
        // ReplaceAttr drop the attribute, and the empty override goes with it. component must not
        // be used after that.
        if (component->GetAttrCount() == 0) {
            RemoveOverride(name);
        }
    } else {
        component->AddEntry(std::move(attr));
    }
    return true;
}

void Variant::RenameComponent(const AString& oldName, const AString& newName) {
    ZASSERT(!oldName.empty() && !newName.empty());
    // IncludeComponent takes the old entry out and its answer tells whether there was one, so
    // renaming a fitted component does not exclude it.
    if (IncludeComponent(oldName)) {
        excluded_.push_back(newName);
    }
    for (auto& component : overrides_) {
        if (SameName(component->GetName(), oldName)) {
            component->SetName(newName);
        }
    }
}

std::vector<AString> Variant::GetOverrideNames() const {
    std::vector<AString> names;
    for (const auto& component : overrides_) {
        names.push_back(component->GetName());
    }
    return names;
}

void Variant::GetIncludedComponents(const VariantsMgr& mgr, VariantComponentList& list) const {
    list.clear();
    mgr.GetAllComponents(list);
    // Each excluded name takes out the first entry of its name still in the list; the
    // entries of a name wait in list order.
    std::unordered_map<std::string, std::deque<size_t>> byName;
    // With R1, r1 and C1 in the list, the key "r1" holds the indices 0 and 1. A single exclusion
    // of R1 takes index 0 and leaves the second entry fitted.
    for (size_t i = 0; i < list.size(); ++i) {
        byName[Folded(list[i]->GetName())].push_back(i);
    }
    // Entries are marked first and removed later, because removing them here would shift the
    // indices stored in byName.
    std::vector<bool> excluded(list.size(), false);
    for (const AString& name : excluded_) {
        const auto found = byName.find(Folded(name));
        // A text design may exclude a component the board does not have.
        if (found == byName.end() || found->second.empty()) {
            ZASSERT_FAILED();
            continue;
        }
        excluded[found->second.front()] = true;
        found->second.pop_front();
    }
    // Closes the gaps in one pass and keeps the order: with index 1 of three excluded, entry 2
    // moves to slot 1 and kept ends at 2. Before the first gap each pointer is moved onto itself,
    // which unique_ptr assignment leaves intact.
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!excluded[i]) {
            list[kept++] = std::move(list[i]);
        }
    }
    // Cuts off the leftover slots at the end, along with any excluded components still in them.
    list.resize(kept);
}

void Variant::GetComponents(const VariantsMgr& mgr, VariantComponentList& list) const {
    GetIncludedComponents(mgr, list);
    for (auto& component : list) {
        MergeOverride(*component);
    }
}

// excluded_ is not consulted, so an excluded component is answered too. A caller that needs to
// know asks IsComponentExcluded.
std::unique_ptr<VariantComponent> Variant::GetEffectiveComponent(const VariantsMgr& mgr,
                                                                 const AString& name) const {
    std::unique_ptr<VariantComponent> component = mgr.MakeComponent(name);
    if (component != nullptr) {
        MergeOverride(*component);
    }
    return component;
}

void Variant::MergeOverride(VariantComponent& component) const {
    const VariantComponent* found = FindOverride(component.GetName());
    if (found == nullptr) {
        return;
    }
    // The merged list borrows pointers from the component itself and from the override.
    // SetAttributes clones them before it lets go of the component's old attributes, and this
    // merge depends on that order.
    std::vector<const Attr*> merged = component.GetAttributePointers();
    MergeAttributes(found->GetAttributePointers(), merged);
    // SetAttributes asserts on an empty list, so a component with no attributes on either side is
    // left as it is.
    if (!merged.empty()) {
        component.SetAttributes(merged);
    }
}

// Works on borrowed pointers and clones nothing, so the owners of both lists must outlive the use
// of target. Value = 10k, Tol = 5% merged with an override Value = 22k gives Tol = 5%, Value =
// 22k.
void Variant::MergeAttributes(const std::vector<const Attr*>& overrideAttrs,
                              std::vector<const Attr*>& target) {
    for (const Attr* attr : overrideAttrs) {
        const AString name(attr->GetName());
        const auto found = std::find_if(target.begin(), target.end(), [&](const Attr* t) {
            return AString(t->GetName()).Compare(name);
        });
        if (found != target.end()) {
            target.erase(found);
        }
    }
    // Added after the loop, so the override's attributes are compared with the target's own and
    // not with each other.
    target.insert(target.end(), overrideAttrs.begin(), overrideAttrs.end());
}

// Meant for a fresh variant: excluded names are added to those already there and overrides_ is
// asserted empty. A failure part of the way leaves what was read so far in the variant.
bool Variant::Read(FileObj* file) {
    if (file == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::string name;
    std::string description;
    int32_t excludedCount = 0;
    // The order of the fields mirrors Write. The && chain stops at the first failure, so name and
    // description are taken over together or not at all.
    bool ok = file->ReadRecord(kRecordType) && file->GetStringValue(&name) &&
              file->GetStringValue(&description) && file->GetInt16AsInt(&excludedCount);
    if (ok) {
        name_ = AString(std::move(name));
        description_ = AString(std::move(description));
    }
    for (int32_t i = 0; ok && i < excludedCount; ++i) {
        std::string excluded;
        ok = file->GetStringValue(&excluded);
        // An empty name excludes nothing; it is not kept.
        if (ok && !excluded.empty()) {
            excluded_.push_back(AString(std::move(excluded)));
        }
    }
    ZASSERT(overrides_.empty());
    // This count still belongs to the variant's own record; the overrides follow as records of
    // their own.
    int32_t overrideCount = 0;
    ok = ok && file->GetInt16AsInt(&overrideCount);
    for (int32_t i = 0; ok && i < overrideCount; ++i) {
        auto component = std::make_unique<VariantComponent>();
        if (!component->Read(file)) {
            return false;
        }
        // Added after a complete read, so a component that failed halfway does not end up in the
        // variant.
        overrides_.push_back(std::move(component));
    }
    return ok;
}

bool Variant::Write(FileObj* file) const {
    if (file == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The counts are stored as 16-bit signed numbers, where 32768 would turn into -32768. The
    // sizes are tested before BeginRecord, so a variant that is too large writes nothing.
    if (excluded_.size() > 32767 || overrides_.size() > 32767 || !file->BeginRecord(kRecordType) ||
        !file->PutString(name_.c_str()) || !file->PutString(description_.c_str()) ||
        !file->PutInt16(static_cast<int16_t>(excluded_.size()))) {
        return false;
    }
    for (const AString& name : excluded_) {
        if (!file->PutString(name.c_str())) {
            return false;
        }
    }
    // The record is closed before the overrides are written, because each component begins a
    // record of its own.
    if (!file->PutInt16(static_cast<int16_t>(overrides_.size())) || !file->EndRecord()) {
        return false;
    }
    for (const auto& component : overrides_) {
        if (!component->Write(file)) {
            return false;
        }
    }
    return true;
}
