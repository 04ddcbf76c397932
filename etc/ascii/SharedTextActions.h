// What both viewers' text actions do alike: the constructs that the shared builders make the
// same way in a board and in a schematic (text styles, component definitions, design
// information and its notes, grids, variants, fields).
#pragma once

#include "etc/ascii/TextDesignActions.h"

class SharedTextActions : public TextDesignActions {
public:
    bool AddTextTextStyle(std::string* name, MorvelFont* first, MorvelFont* second, int32_t allowed,
                          int32_t shown) override;
    bool DefineTextComponent(std::string* name, std::string* originalName, Cmponent* component,
                             TextPinList* pins, TextAttachedSymbolList* symbols,
                             TextAttachedPatternList* patterns,
                             TextObjectList* attributes) override;
    void AddTextFieldNote(int32_t kind, std::string* text) override;
    void SetTextFieldNoteAnnotation(int32_t code) override;
    void EndTextDesignInfo(std::string* title, std::string* author, std::string* date,
                           std::string* time, std::string* revision) override;
    bool AddTextGrids(AppPoint* origin, TextStringList* grids, int32_t unitCode) override;
    bool AddTextVariant(std::string* name, std::string* description, TextStringList* excluded,
                        TextVariantComponentList* components) override;
    DrawObj* MakeTextNamedField(std::string* name) override;
    DrawObj* PlaceTextField(DrawObj* field, AppPoint* location, int32_t rotation, int32_t flipped,
                            int32_t justify, std::string* style, bool* failed) override;
};
