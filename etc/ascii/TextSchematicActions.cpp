// The default actions of the schematic constructs: each reads its construct and drops what it
// holds.
#include "etc/ascii/TextDesignActions.h"

bool TextDesignActions::SchematicGlobalAttrs(TextObjectList* attributes) {
    delete attributes;
    return true;
}

bool TextDesignActions::EndSchematicDesign(std::string* name) {
    delete name;
    return true;
}

bool TextDesignActions::SymbolDef(std::string* name, std::string* originalName,
                                  TextObjectList* objects) {
    delete name;
    delete originalName;
    delete objects;
    return true;
}

bool TextDesignActions::Wire(DrawObj* line, int32_t, DrawObj* label, DrawObj*&) {
    delete line;
    delete label;
    return true;
}

bool TextDesignActions::Bus(std::string* name, AppPoint* first, AppPoint* second, int32_t,
                            DrawObj* label, DrawObj*&) {
    delete name;
    delete first;
    delete second;
    delete label;
    return true;
}

bool TextDesignActions::IeeeSymbol(int32_t, AppPoint* position, int32_t, int32_t, int32_t,
                                   DrawObj*&) {
    delete position;
    return true;
}

bool TextDesignActions::CrossReference(DrawObj* text, DrawObj*&) {
    delete text;
    return true;
}
