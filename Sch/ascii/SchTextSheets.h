// The sheets of a schematic text design, their title sheets and the symbols placed on them.
// Each builder takes what its record holds; a false answer (the error written) ends the read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "etc/ascii/TextSchematicValues.h"

class Symbol;
class TitleSheet;

inline constexpr uint32_t kTextTitleSheetCannotHold = 5283;
inline constexpr uint32_t kTextOutsideWorkspace = 5284;
inline constexpr uint32_t kTextZoneStyleUnknown = 5286;
inline constexpr uint32_t kTextAttachedSymbolDiffers = 5291;
inline constexpr uint32_t kTextSymbolAttrNotAdded = 5316;
inline constexpr uint32_t kTextSymbolWithoutDefinition = 5324;
inline constexpr uint32_t kTextSymbolWithoutComponent = 5325;
inline constexpr uint32_t kTextSymbolWithoutReference = 5326;
inline constexpr uint32_t kTextSheetRefused = 5333;
inline constexpr uint32_t kTextSheetNumberTaken = 5334;
inline constexpr uint32_t kTextSheetObjectRefused = 5335;
// The title sheet's own name, when an attribute of its drawing carries it.
inline constexpr uint32_t kTextTitleSheetNameAttr = 2800;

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

// A zone record from "(HORIZONTALZONES" or "(VERTICALZONES" count NUMDIRECTION NUMTYPE, whose
// words give 1 ascending, 0 descending and 1 alphabetic, 0 numeric.
void SetTextZoneRecord(int32_t (&record)[3], int32_t count, int32_t direction, int32_t numbering);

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

// The title sheet in built. Objects a title sheet cannot hold give warning 5283, those not
// strictly inside the workspace 5284 (an invisible attribute excepted); an attribute named by
// string 2800 names a title sheet that has no name yet. False only for memory (5310).
bool BuildTitleSheet(TextTitleSheetValues& values, TitleSheet*& built);
// The sheet with its title sheet (taken) and its objects, filed in the design: sheet 1 takes
// the name, any other number is a new sheet (taken: 5334; outside 1..999: 5333). An order
// position past the last one moves the sheet to the end.
bool BuildSheet(TextSheetValues& values, TitleSheet* titleSheet);
// The placed symbol in built: a copy of its definition for the component instance's part.
// A part outside 0..5000 gives 5310.
bool BuildSymbol(TextSymbolValues& values, Symbol*& built);
