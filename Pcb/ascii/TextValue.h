// The value that each token and each construct of the text design grammar carries: a number,
// or a pointer to what the construct owns until its holder takes or frees it.
#pragma once

#include <cstdint>
#include <string>

class AppPoint;
class AppPoly;
class BitArray;
template <typename T>
class TextValueList;
using TextStringList = TextValueList<std::string>;

union TextValue {
    // Real and integer number tokens, numbers.
    double real;
    // Integers, measures in database units, booleans, angles in tenths, enumeration codes.
    int32_t integer;
    // Hex data words and colours.
    uint32_t word;
    std::string* text;
    AppPoint* point;
    AppPoly* poly;
    BitArray* layers;
    TextStringList* strings;
};
static_assert(sizeof(TextValue) == 8);
