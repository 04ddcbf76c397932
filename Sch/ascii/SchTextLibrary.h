// The library part of a schematic text design: symbol definitions built from their object
// lists and filed by name, and the component definitions the shared builder made, filed by
// name for the instances of the netlist.
#pragma once

#include <string>

#include "etc/ascii/TextSchematicValues.h"

class Cmponent;
class Symbol;

// "(SYMBOLDEF" name ORIGINALNAME objects: the definition in built; false (the error written)
// ends the read.
bool BuildSymbolDef(std::string* name, std::string* sourceName, TextObjectList* objects,
                    Symbol*& built);
// Files a definition under its name (the first of a name is the one found); false (5310)
// when memory runs out. Takes the definition either way.
bool AddTextSymbolDef(Symbol* symbol);
// Files a component definition under its name; false (5310) when memory runs out. Takes the
// component either way.
bool AddTextCompDef(Cmponent* component);
