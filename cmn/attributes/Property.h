// One named, typed value of a design object as tables, queries and reports see it: which
// property it is, and the value it owns.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/attributes/PropertyArena.h"
#include "cmn/attributes/PropertyValue.h"
#include "cmn/util/AString.h"

class Property : public PropertyArenaObject {
public:
    // The two ids whose properties carry a name of their own.
    static constexpr int32_t kNamedPropertyId1 = 18201;
    static constexpr int32_t kNamedPropertyId2 = 18202;
    static bool IsNamedId(int32_t id) { return id == kNamedPropertyId1 || id == kNamedPropertyId2; }

    // Takes the value (which may be null). A name for an id that carries none is an internal
    // error; the name is kept.
    Property(int32_t id, const AString& name, std::unique_ptr<PropertyValue> value);
    virtual ~Property() = default;
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    int32_t GetId() const { return m_id; }
    // The own name for the ids 18201 and 18202, else the resource text of the id.
    AString GetName() const;
    const AString& GetOwnName() const { return m_name; }
    PropertyValue* GetValue() const { return m_value.get(); }
    void SetValue(std::unique_ptr<PropertyValue> value) { m_value = std::move(value); }
    uint8_t GetFlag() const { return m_flag; }
    void SetFlag(uint8_t flag) { m_flag = flag; }

    // Same id, name and flag with a clone of the value.
    virtual std::unique_ptr<Property> Clone() const;
    // Equal ids and, for 18201 and 18202, names equal ignoring case.
    bool HasSameKey(const Property& other) const;

    // False whenever the keys differ. With both values present the result is this value's
    // comparison with the other value; with neither, equality holds; with only one, false.
    virtual bool IsEqual(const Property& other) const;
    virtual bool IsLessOrEqual(const Property& other) const;
    virtual bool IsLess(const Property& other) const;
    virtual bool IsGreater(const Property& other) const;
    virtual bool IsGreaterOrEqual(const Property& other) const;
    virtual bool IsNotEqual(const Property& other) const { return !IsEqual(other); }
    // The other property's value is the pattern.
    virtual bool Matches(const Property& other) const;
    virtual bool NotMatches(const Property& other) const { return !Matches(other); }

private:
    int32_t m_id;
    AString m_name;
    std::unique_ptr<PropertyValue> m_value;
    uint8_t m_flag = 1;
};
