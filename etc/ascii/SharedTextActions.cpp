// The text actions both viewers share: each hands its construct to the shared builder.
#include "etc/ascii/SharedTextActions.h"

#include "etc/ascii/TextComponentBuilder.h"
#include "etc/ascii/TextFieldBuilder.h"
#include "etc/ascii/TextFieldSetBuilder.h"
#include "etc/ascii/TextGridBuilder.h"
#include "etc/ascii/TextStyleBuilder.h"
#include "etc/ascii/TextVariantBuilder.h"

bool SharedTextActions::AddTextTextStyle(std::string* name, MorvelFont* first, MorvelFont* second,
                                         int32_t allowed, int32_t shown) {
    return ::AddTextTextStyle(name, first, second, allowed, shown);
}

bool SharedTextActions::DefineTextComponent(std::string* name, std::string* originalName,
                                            Cmponent* component, TextPinList* pins,
                                            TextAttachedSymbolList* symbols,
                                            TextAttachedPatternList* patterns,
                                            TextObjectList* attributes) {
    return ::DefineTextComponent(name, originalName, component, pins, symbols, patterns,
                                 attributes);
}

void SharedTextActions::AddTextFieldNote(int32_t kind, std::string* text) {
    ::AddTextFieldNote(kind, text);
}

void SharedTextActions::SetTextFieldNoteAnnotation(int32_t code) {
    ::SetTextFieldNoteAnnotation(code);
}

void SharedTextActions::EndTextDesignInfo(std::string* title, std::string* author,
                                          std::string* date, std::string* time,
                                          std::string* revision) {
    ::EndTextDesignInfo(title, author, date, time, revision);
}

bool SharedTextActions::AddTextGrids(AppPoint* origin, TextStringList* grids, int32_t unitCode) {
    return ::AddTextGrids(origin, grids, unitCode);
}

bool SharedTextActions::AddTextVariant(std::string* name, std::string* description,
                                       TextStringList* excluded,
                                       TextVariantComponentList* components) {
    return ::AddTextVariant(name, description, excluded, components);
}

DrawObj* SharedTextActions::MakeTextNamedField(std::string* name) {
    return ::MakeTextNamedField(name);
}

DrawObj* SharedTextActions::PlaceTextField(DrawObj* field, AppPoint* location, int32_t rotation,
                                           int32_t flipped, int32_t justify, std::string* style,
                                           bool* failed) {
    return ::PlaceTextField(field, location, rotation, flipped, justify, style, failed);
}
