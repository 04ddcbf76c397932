// The library part of a schematic text design.
#include "Sch/ascii/SchTextLibrary.h"

#include <memory>

#include "Sch/objects/Symbol.h"
#include "etc/Cmponent.h"

bool BuildSymbolDef(std::string* name, std::string* sourceName, TextObjectList* objects,
                    Symbol*&) {
    delete name;
    delete sourceName;
    delete objects;
    return true;
}

bool AddTextSymbolDef(Symbol* symbol) {
    delete symbol;
    return true;
}

bool AddTextCompDef(Cmponent* component) {
    delete component;
    return true;
}
