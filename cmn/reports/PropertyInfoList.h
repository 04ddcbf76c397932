// The fixed registry of report fields: for each standard field id (also the resource string of
// its title), the type of its values and the flag that columns made from it carry.
#pragma once

#include <cstdint>

#include "cmn/attributes/PropertyValue.h"
#include "cmn/util/AString.h"

struct PropertyInfo {
    int32_t id;
    PropertyValueType type;
    uint8_t flag;
};

class PropertyInfoList {
public:
    static constexpr int32_t kCount = 47;

    // The first entry whose title equals the text ignoring case; false when none.
    static bool FindByTitle(const AString& title, PropertyInfo* out);
    // The entry of the id; false when the id is not registered.
    static bool FindById(int32_t id, PropertyInfo* out);
    // An index out of range is an internal failure and gives the first entry.
    static const PropertyInfo& GetAt(int32_t index);
};
