// The schematic's title sheet: the shared title sheet, which also reads a title block stored
// as a schematic symbol, and draws in the title sheet colour of the schematic display
// settings. Every title sheet the schematic viewer makes is one.
#pragma once

#include <cstdint>

#include "cmn/docobjects/TitleSheet.h"

class DrawCollection;
class FileObj;
class Symbol;

class SchTitleSheet : public TitleSheet {
public:
    // The index of the title sheet colour among the display settings' object colours.
    static constexpr int32_t kTitleSheetColour = 5;

    SchTitleSheet();
    ~SchTitleSheet() override;

    // Record 93, then a title block as a symbol (record 28) or a drawing collection (record
    // 98), or none. False when a record fails; the drawing held before stays then.
    bool Read(FileObj* stream) override;
    // The title sheet colour of the current schematic display settings; 0 without them.
    plat::Colour GetDrawColor() const;
    plat::Colour GetColor() override { return GetDrawColor(); }
    // Texts, attributes and fields naming a text style beyond the design's list take style 0.
    static void ClampTextStyles(Symbol& symbol);
    // Copies of the symbol's members (graphics, pins, attributes) at their places.
    static void AddSymbolMembers(Symbol& symbol, DrawCollection& drawing);

private:
    // Record 28 next: the symbol's drawing becomes the title block.
    bool ReadSymbolBlock(FileObj* stream);
    // The symbol's members, at their places, as the new title block.
    void TakeSymbolDrawing(Symbol& symbol);
};
