// The sheets of a schematic text design, their title sheets and the symbols placed on them.
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextSchematicValues.h"

class Symbol;
class TitleSheet;

// "(BORDER": visible flag, height, width, offset.
struct TextTitleBorder {
    int32_t visible = 0;
    int32_t height = 0;
    int32_t width = 0;
    std::unique_ptr<AppPoint> offset;
};

// "(ZONES": visible flag, the horizontal and vertical zone records (count, numbering type
// 1 alphabetic 2 numeric, direction 1 ascending 2 descending), the text style's name.
struct TextTitleZones {
    int32_t visible = 0;
    int32_t horizontal[3] = {1, 2, 1};
    int32_t vertical[3] = {1, 2, 1};
    std::unique_ptr<std::string> styleName;
};

// "(TITLESHEET" [name] [number] [ISVISIBLE] [OFFSET] [BORDER] [ZONES] {object}.
struct TextTitleSheetValues {
    std::unique_ptr<std::string> name;
    double number = 1.0;
    int32_t visible = 0;
    std::unique_ptr<AppPoint> offset;
    std::unique_ptr<TextTitleBorder> border;
    std::unique_ptr<TextTitleZones> zones;
    std::unique_ptr<TextObjectList> objects;
};

// The title sheet in built; false ends the read.
bool BuildTitleSheet(TextTitleSheetValues& values, TitleSheet*& built);
// The sheet with its title sheet (taken) and its objects, filed in the design; false ends the
// read.
bool BuildSheet(TextSheetValues& values, TitleSheet* titleSheet);
// The placed symbol in built; false (the error written) ends the read.
bool BuildSymbol(TextSymbolValues& values, Symbol*& built);
