// Shorthands of the record tables: an int field, a text field and the four ints of a
// bounding box. Included by the files that define tables, and only there.
#pragma once

#include "cmn/addon/KyxRecords.h"

namespace kyxfields {

constexpr KyxField I(int32_t offset, const char* name) {
    return KyxField{offset, KyxFieldType::Int32, 4, name};
}
constexpr KyxField S(int32_t offset, int32_t size, const char* name) {
    return KyxField{offset, KyxFieldType::Text, size, name};
}

}  // namespace kyxfields

#define KYX_BOUNDS(at) \
    I(at, "bounds x1"), I(at + 4, "bounds y1"), I(at + 8, "bounds x2"), I(at + 12, "bounds y2")
