// Property lists: lookups by key and by displayed name, cloning, and the keys on which two
// lists differ.
#include "cmn/attributes/PropertyList.h"

#include "gen/Assert.h"
#include "gen/GenStr.h"

void PropertyList::Add(std::unique_ptr<Property> property) {
    if (property == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    m_items.push_back(std::move(property));
}

Property* PropertyList::GetAt(int32_t index) const {
    if (index < 0 || index >= GetSize()) {
        return nullptr;
    }
    return m_items[static_cast<size_t>(index)].get();
}

Property* PropertyList::FindSameKey(const Property& property) const {
    for (const auto& item : m_items) {
        if (item->HasSameKey(property)) {
            return item.get();
        }
    }
    return nullptr;
}

Property* PropertyList::FindByName(const AString& name) const {
    for (const auto& item : m_items) {
        if (StrCompareNoCase(item->GetName().c_str(), name.c_str()) == 0) {
            return item.get();
        }
    }
    return nullptr;
}

Property* PropertyList::FindById(int32_t stringId) const {
    return FindByName(AString::LoadResString(static_cast<uint32_t>(stringId)));
}

std::unique_ptr<PropertyList> PropertyList::Clone() const {
    auto copy = std::make_unique<PropertyList>();
    for (const auto& item : m_items) {
        std::unique_ptr<Property> clone = item->Clone();
        // A value that could not be cloned leaves the member out.
        if (clone == nullptr || (item->GetValue() != nullptr && clone->GetValue() == nullptr)) {
            ZASSERT_FAILED();
            continue;
        }
        copy->Add(std::move(clone));
    }
    return copy;
}

namespace {

std::unique_ptr<Property> KeyOnly(const Property& property) {
    const AString name = Property::IsNamedId(property.GetId()) ? property.GetOwnName() : AString();
    return std::make_unique<Property>(property.GetId(), name, nullptr);
}

}  // namespace

void PropertyList::CollectDifferences(const PropertyList& first, const PropertyList& second) {
    ZASSERT(m_items.empty());
    ZASSERT(this != &first);
    ZASSERT(this != &second);
    if (this == &first || this == &second) {
        return;
    }
    for (const auto& p : first.m_items) {
        if (FindSameKey(*p) != nullptr) {
            continue;
        }
        const Property* q = second.FindSameKey(*p);
        if (q != nullptr && p->IsEqual(*q)) {
            continue;
        }
        Add(KeyOnly(*p));
    }
    for (const auto& q : second.m_items) {
        if (FindSameKey(*q) != nullptr || first.FindSameKey(*q) != nullptr) {
            continue;
        }
        Add(KeyOnly(*q));
    }
}
