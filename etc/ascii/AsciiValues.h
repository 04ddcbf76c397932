// The value forms of the text design format that the grammar's rules build: points and point
// lists, layer sets, string lists, colours, and the checks of names.
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextValue.h"

class AppPoint;
class AppPoly;
class BitArray;

// The value of an absent "(CONSTRAINTUNITS".
inline constexpr int32_t kNoConstraintUnits = 53;
// Layer sets hold layers 0 to 999.
inline constexpr int32_t kTextLayerCount = 1000;

// The unit of the file's measures without a unit word (0 mil, 1 inch, 2 mm).
int32_t TextFileUnit();

// A new point; null with error 5310 when memory runs out.
AppPoint* MakeTextPoint(int32_t x, int32_t y);
// A point list with the point appended (the first point makes the list); null, both freed,
// on failure.
AppPoly* AppendTextPoint(AppPoly* points, AppPoint* point);

// The layer set with the layer's bit set (the first layer makes the set). A layer outside
// 0..999 gives error 5285, frees the set and null.
BitArray* AddTextLayer(BitArray* layers, int32_t layer);

// A string list of the text, or the list with the text appended; null on failure.
TextStringList* TextStringListOf(std::string* text);
TextStringList* AppendToTextStringList(TextStringList* list, std::string* text);

// A component instance name that is no valid designator gives warning 5302; the name is kept.
void CheckTextInstanceName(const std::string& name);

// A colour written as a hexadecimal number in a string, read as 32 bits: a value beyond them
// is 0xFFFFFFFF (warning 5025), a text without hex digits 0.
uint32_t TextColour(const std::string& text);
