// An ordered list of properties that owns its members: a table row, a query's conditions, a
// report's columns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/attributes/Property.h"
#include "cmn/attributes/PropertyArena.h"
#include "cmn/util/AString.h"

class PropertyList : public PropertyArenaObject {
public:
    PropertyList() = default;
    virtual ~PropertyList() = default;
    PropertyList(const PropertyList&) = delete;
    PropertyList& operator=(const PropertyList&) = delete;

    // Appends and owns the property; a null one is an internal error and is not stored.
    void Add(std::unique_ptr<Property> property);

    void Clear() { m_items.clear(); }
    int32_t GetSize() const { return static_cast<int32_t>(m_items.size()); }
    // Null for an index out of range.
    Property* GetAt(int32_t index) const;

    // The first member with the same key.
    Property* FindSameKey(const Property& property) const;
    // The first member whose displayed name equals the name ignoring case.
    Property* FindByName(const AString& name) const;
    // By the resource text of the id, as displayed.
    Property* FindById(int32_t stringId) const;

    // A clone of every member in order; a member whose clone fails is an internal error and
    // is left out.
    std::unique_ptr<PropertyList> Clone() const;

    // Fills this empty list with value-less properties for every key whose value differs
    // between the two lists or that only one has: keys of the first list first, in order.
    void CollectDifferences(const PropertyList& first, const PropertyList& second);

private:
    std::vector<std::unique_ptr<Property>, PropertyArenaAllocator<std::unique_ptr<Property>>>
        m_items;
};
