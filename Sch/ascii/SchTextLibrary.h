// The library of a schematic read from a text design file: symbol definitions, which placed
// symbols are copied from, and the header of a component definition.
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextSchematicValues.h"

class Cmponent;
class Symbol;

inline constexpr uint32_t kSchTextDefinitionObjectRefused = 5327;
inline constexpr uint32_t kSchTextPinsNotNumbered = 5328;
inline constexpr uint32_t kSchTextDefinitionWithoutRefDes = 5329;
inline constexpr uint32_t kSchTextDefinitionStyles = 5330;
// The parts a component's part bits can hold.
inline constexpr int32_t kSchTextMaxParts = 5000;

// "(SYMBOLDEF": a symbol of no component holding a copy of each object in file order, its
// pins numbered 1 to their count and a reference designator attribute with a value. A refused
// object shows its box and gives error 5327; the other checks give 5328, 5329 and 5330; each
// answers null. Takes every argument; the objects are deleted once copied.
Symbol* BuildSymbolDef(std::string* name, std::string* originalName, TextObjectList* objects);
// "(SYMBOLDEF" as the library reads it: the definition built and filed under its name (the
// first of a name is the one placed symbols find); false, the error written, ends the read.
// Takes every argument.
bool DefineTextSymbol(std::string* name, std::string* originalName, TextObjectList* objects);

// "(COMPHEADER": the component a definition starts from. A part count outside 0..5000, more
// than the instances' part bits hold, gives error 5310 and null. Takes both texts.
Cmponent* BuildSchCompHeader(std::string* sourceLibrary, int32_t componentType,
                             int32_t partCount, int32_t composition, int32_t alternates,
                             std::string* prefix, int32_t numbering);
