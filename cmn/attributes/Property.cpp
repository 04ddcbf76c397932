// Properties: identity by id (and, for the two named ids, by name) and comparison by value.
#include "cmn/attributes/Property.h"

#include "gen/Assert.h"
#include "gen/GenStr.h"

// Decides whether two properties are about the same thing before comparing what they hold. The
// comparison methods share one template that checks the keys, settles missing values and then
// hands both values to a virtual method of this property's value. The left operand's value type
// therefore picks the conversion, and swapping the operands can change the answer. PropertyList
// uses the same key test to look up members and collect differences.
Property::Property(int32_t id, const AString& name, std::unique_ptr<PropertyValue> value)
    : m_id(id), m_name(name), m_value(std::move(value)) {
    if (!m_name.empty() && !IsNamedId(m_id)) {
        ZASSERT_FAILED();
    }
}

AString Property::GetName() const {
    if (IsNamedId(m_id)) {
        return m_name;
    }
    return AString::LoadResString(static_cast<uint32_t>(m_id));
}

std::unique_ptr<Property> Property::Clone() const {
    std::unique_ptr<PropertyValue> value;
    if (m_value != nullptr) {
        value = m_value->Clone();
    }
    // A value that failed to clone arrives here as null and the copy is still made;
    // PropertyList::Clone detects that by looking at the source. The flag is no constructor
    // argument, so it must be copied separately.
    auto copy = std::make_unique<Property>(m_id, m_name, std::move(value));
    copy->m_flag = m_flag;
    return copy;
}

bool Property::HasSameKey(const Property& other) const {
    if (m_id != other.m_id) {
        return false;
    }
    return !IsNamedId(m_id) || StrCompareNoCase(m_name.c_str(), other.m_name.c_str()) == 0;
}

namespace {

// The table of a property comparison: different keys or a single value answer false,
// neither value answers `neither`, both compare by value.
template <class Compare>
bool CompareProperties(const Property& self, const Property& other, bool neither, Compare compare) {
    if (!self.HasSameKey(other)) {
        return false;
    }
    const PropertyValue* a = self.GetValue();
    const PropertyValue* b = other.GetValue();
    // With neither value, "less or equal" and "greater or equal" hold along with equality, while
    // the strict orders do not. With just one value all of them are false, so a false IsLess does
    // not imply IsGreaterOrEqual.
    if (a == nullptr && b == nullptr) {
        return neither;
    }
    if (a == nullptr || b == nullptr) {
        return false;
    }
    return compare(*a, *b);
}

}  // namespace

bool Property::IsEqual(const Property& other) const {
    return CompareProperties(
        *this, other, true,
        [](const PropertyValue& a, const PropertyValue& b) { return a.IsEqual(b); });
}

bool Property::IsLessOrEqual(const Property& other) const {
    return CompareProperties(
        *this, other, true,
        [](const PropertyValue& a, const PropertyValue& b) { return a.IsLessOrEqual(b); });
}

bool Property::IsLess(const Property& other) const {
    return CompareProperties(
        *this, other, false,
        [](const PropertyValue& a, const PropertyValue& b) { return a.IsLess(b); });
}

bool Property::IsGreater(const Property& other) const {
    return CompareProperties(
        *this, other, false,
        [](const PropertyValue& a, const PropertyValue& b) { return a.IsGreater(b); });
}

bool Property::IsGreaterOrEqual(const Property& other) const {
    return CompareProperties(
        *this, other, true,
        [](const PropertyValue& a, const PropertyValue& b) { return a.IsGreaterOrEqual(b); });
}

bool Property::Matches(const Property& other) const {
    return CompareProperties(
        *this, other, true,
        [](const PropertyValue& a, const PropertyValue& b) { return a.Matches(b); });
}
