// The default actions of the schematic constructs: each reads its construct and drops what it
// holds.
#include "etc/ascii/TextDesignActions.h"

#include <memory>

#include "etc/ascii/TextGrammarValues.h"

// Accepts schematic constructs without building anything from them: the first actions free the
// pointers they are given and report success. Deleting null does nothing, so an optional part that
// was absent needs no check. The table and component actions at the end do build something, by
// dropping the arguments they have no use for and forwarding the rest to shared builders.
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

// The reference parameter is left unnamed and never assigned, so the caller's pointer keeps the
// value it had before the call. The caller has to initialise it before reading it afterwards.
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

// The location is passed on as a pointer to const and is not freed here. The two trailing numbers
// are dropped.
DrawObj* TextDesignActions::MakeTextTableOf(int32_t kind, const AppPoint* location, int32_t width,
                                            int32_t rotation, int32_t flipped, std::string* title,
                                            std::string* styleName, TextTableInfo* info, int32_t,
                                            int32_t) {
    return MakeTextTable(kind, location, width, rotation, flipped, title, styleName, info);
}

// The prefix is owned but not used, so it is freed first, whether or not the information block can
// be made.
TextTableInfo* TextDesignActions::MakeTextPowerTableInfo(int32_t allPins, int32_t,
                                                         std::string* prefix) {
    delete prefix;
    TextTableInfo* info = MakeTextTableInfo(allPins, 0);
    // The builder's result can be null, and that null is passed on to the caller.
    if (info != nullptr) {
        info->count = -1;
    }
    return info;
}

Cmponent* TextDesignActions::MakeTextComponentHeaderOf(std::string* sourceLibrary, int32_t type,
                                                       int32_t parts, int32_t composition,
                                                       int32_t alternates, std::string* prefix,
                                                       int32_t numbering) {
    // The leading :: selects the function at global scope rather than a class member.
    return ::MakeTextComponentHeader(sourceLibrary, type, parts, composition, alternates, prefix,
                                     numbering);
}
