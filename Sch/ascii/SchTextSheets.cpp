// The sheets of a schematic text design.
#include "Sch/ascii/SchTextSheets.h"

#include "Sch/objects/Symbol.h"
#include "cmn/docobjects/TitleSheet.h"

bool BuildTitleSheet(TextTitleSheetValues&, TitleSheet*&) { return true; }

bool BuildSheet(TextSheetValues&, TitleSheet* titleSheet) {
    delete titleSheet;
    return true;
}

bool BuildSymbol(TextSymbolValues&, Symbol*&) { return true; }
