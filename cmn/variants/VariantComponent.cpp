// Variant components: their attributes, the board's values they replace, and their records.
#include "cmn/variants/VariantComponent.h"

#include <algorithm>
#include <string>

#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/variants/VariantsMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

bool SameComponentName(const std::string& a, const std::string& b) {
    return StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

}  // namespace

// Clone answers the base type DrawObj and the caller has to free it. A clone that is not an Attr
// is deleted and null is answered, so callers check the result before storing it.
std::unique_ptr<Attr> CloneAttr(const Attr& attr) {
    DrawObj* clone = attr.Clone();
    auto* copy = dynamic_cast<Attr*>(clone);
    if (copy == nullptr) {
        delete clone;
        return nullptr;
    }
    return std::unique_ptr<Attr>(copy);
}

VariantComponent::VariantComponent(const AString& name) : name_(name) {
    ZASSERT(!name.empty());
}

VariantComponent::VariantComponent(const VariantComponent& other) {
    *this = other;
}

VariantComponent& VariantComponent::operator=(const VariantComponent& other) {
    // Clearing attributes_ below would otherwise destroy the source of a self-assignment.
    if (&other == this) {
        return *this;
    }
    name_ = other.name_;
    attributes_.clear();
    for (const auto& attr : other.attributes_) {
        // An attribute that cannot be cloned is left out, so attributes_ holds no null pointers
        // and the loops over it need no check.
        if (std::unique_ptr<Attr> copy = CloneAttr(*attr)) {
            attributes_.push_back(std::move(copy));
        }
    }
    return *this;
}

VariantComponent::~VariantComponent() = default;

void VariantComponent::SetName(const AString& name) {
    if (!name_.Compare(name)) {
        name_ = name;
    }
}

void VariantComponent::AddEntry(std::unique_ptr<Attr> attr) {
    if (attr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    attributes_.push_back(std::move(attr));
}

// Answers the first match ignoring case. The attribute stays owned by this component.
Attr* VariantComponent::FindAttr(const AString& name) const {
    for (const auto& attr : attributes_) {
        if (SameComponentName(attr->GetName(), name)) {
            return attr.get();
        }
    }
    return nullptr;
}

// Compares names and not values: Tol = 1% is found in a component that has Tol = 5%.
bool VariantComponent::HasAttr(const Attr& attr) const {
    return FindAttr(AString(attr.GetName())) != nullptr;
}

bool VariantComponent::RemoveAttr(const AString& name) {
    const auto found = std::find_if(attributes_.begin(), attributes_.end(), [&](const auto& attr) {
        return SameComponentName(attr->GetName(), name);
    });
    if (found == attributes_.end()) {
        return false;
    }
    attributes_.erase(found);
    return true;
}

// Changes an attribute the component already has; a name it lacks is ignored, which is why
// SetOverrideAttr asks HasAttr first. The last attribute may go here, and dropping the empty
// override is left to the caller.
void VariantComponent::ReplaceAttr(const Attr& attr, const VariantsMgr* mgr) {
    const AString name(attr.GetName());
    if (name.empty()) {
        ZASSERT_FAILED();
        return;
    }
    const auto found = std::find_if(attributes_.begin(), attributes_.end(), [&](const auto& a) {
        return SameComponentName(a->GetName(), name);
    });
    if (found == attributes_.end()) {
        return;
    }
    std::unique_ptr<Attr> clone = CloneAttr(attr);
    // The old attribute goes in either case. A replacement that differs from the board is added at
    // the end, so the attribute can change its place in the list.
    attributes_.erase(found);
    const AString boardValue = GetDesignAttrValue(name, mgr);
    // Values are compared ignoring case as well: "10K" counts as equal to the board's "10k" and is
    // not kept as an override.
    if (clone != nullptr && !SameComponentName(attr.GetValue(), boardValue)) {
        attributes_.push_back(std::move(clone));
    }
}

void VariantComponent::SetAttributes(const std::vector<const Attr*>& list) {
    ZASSERT(!list.empty());
    // Built up separately because the list may point at this component's own attributes, as it
    // does in MergeOverride. Clearing attributes_ first would leave those pointers dangling.
    std::vector<std::unique_ptr<Attr>> copies;
    for (const Attr* attr : list) {
        if (attr == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (std::unique_ptr<Attr> copy = CloneAttr(*attr)) {
            copies.push_back(std::move(copy));
        }
    }
    attributes_ = std::move(copies);
}

// Borrowed pointers, good until attributes_ next changes.
std::vector<const Attr*> VariantComponent::GetAttributePointers() const {
    std::vector<const Attr*> list;
    for (const auto& attr : attributes_) {
        list.push_back(attr.get());
    }
    return list;
}

std::unique_ptr<Attr> VariantComponent::GetOverriddenAttr(const Attr& boardAttr) const {
    const Attr* mine = FindAttr(AString(boardAttr.GetName()));
    if (mine == nullptr) {
        return nullptr;
    }
    // The result is the board's attribute in all but its value, which comes from this component.
    // Null means that the component has no attribute of that name or that the clone failed.
    std::unique_ptr<Attr> copy = CloneAttr(boardAttr);
    if (copy != nullptr) {
        copy->SetValue(mine->GetValue().c_str());
    }
    return copy;
}

AString VariantComponent::GetValue() const {
    for (const auto& attr : attributes_) {
        if (attr->IsValueAttr()) {
            return AString(attr->GetValue());
        }
    }
    return AString();
}

AString VariantComponent::GetDesignAttrValue(const AString& attrName,
                                             const VariantsMgr* mgr) const {
    // Without a manager the current design's is used. If there is no design, or it has no manager,
    // the call asserts and answers an empty string.
    if (mgr == nullptr) {
        const Design* design = CurrentDesign;
        mgr = design != nullptr ? design->GetVariantsMgr() : nullptr;
    }
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return AString();
    }
    // Looked up under this component's name, so name_ must match the board's component.
    return mgr->GetComponentAttrValue(name_, attrName);
}

bool VariantComponent::Read(FileObj* file) {
    if (file == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(attributes_.empty());
    std::string name;
    int32_t count = 0;
    // A missing record, name or count fails the read rather than giving an empty override.
    if (!file->ReadRecord(kRecordType) || !file->GetStringValue(&name) ||
        !file->GetInt16AsInt(&count)) {
        return false;
    }
    name_ = AString(std::move(name));
    for (int32_t i = 0; i < count; ++i) {
        auto attr = std::make_unique<Attr>(0);
        // The attribute's record is opened here and its Read takes the contents, whereas a
        // component opens its own record. A failure leaves the attributes read so far;
        // Variant::Read then discards the whole component.
        if (!file->ReadRecord(Attr::kRecordType) || !attr->Read(file)) {
            return false;
        }
        AddEntry(std::move(attr));
    }
    return true;
}

bool VariantComponent::Write(FileObj* file) const {
    if (file == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The count has to fit a signed 16-bit field, and it is tested before the record is begun. The
    // record ends ahead of the attributes, which Read expects as separate records after it.
    if (attributes_.size() > 32767 || !file->BeginRecord(kRecordType) ||
        !file->PutString(name_.c_str()) ||
        !file->PutInt16(static_cast<int16_t>(attributes_.size())) || !file->EndRecord()) {
        return false;
    }
    for (const auto& attr : attributes_) {
        if (!attr->Write(file)) {
            return false;
        }
    }
    return true;
}
