// A report row's text cell: a property of the field, named only for attribute fields, holding
// the text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/attributes/Property.h"
#include "cmn/attributes/PropertyValue.h"
#include "cmn/util/AString.h"

inline std::unique_ptr<Property> TextProperty(int32_t id, const std::string& text,
                                              const AString& name = AString()) {
    return std::make_unique<Property>(id, name,
                                      std::make_unique<PropertyValueString>(AString(text)));
}
