// The design-level settings of a schematic read from a text design file: the header's point
// and junction sizes, the sheet made current, the grid state, change logging, the current text
// style, the rule-check states that a schematic ignores, print settings and report settings.
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextSchematicValues.h"

class AppPoint;

inline constexpr uint32_t kSchTextPointSizeRange = 6106;
inline constexpr uint32_t kSchTextAbsoluteGridUnknown = 5268;
inline constexpr uint32_t kSchTextRelativeGridUnknown = 5269;
inline constexpr uint32_t kSchTextViaGridIgnored = 5271;
inline constexpr uint32_t kSchTextDisabledSheetsIgnored = 5274;
inline constexpr uint32_t kSchTextCurrentSheetUnusable = 5275;
inline constexpr uint32_t kSchTextRuleCheckStateIgnored = 5301;
// The largest point or junction size a header may give: 10 mm.
inline constexpr int32_t kSchTextMaxPointSize = 1000000;

// Stores the six sizes in the current schematic; one outside 0..10 mm gives error 6106, stores
// none and answers false.
bool ApplySchHeaderSizes(const TextSchHeaderSizes& sizes);

// "(LAYERSTATE": disabled sheets give warning 5274 once and are ignored; the sheet of the
// number becomes current, or, for a number outside 1..999 or without a sheet, sheet 1 with
// warning 5275.
void ApplySchLayerState(int32_t currentSheet, bool anyDisabled);

// "(GRIDSTATE": the grids whose texts are given become current (warnings 5268 and 5269 for
// texts the grid definitions do not hold), a via grid gives warning 5271 and is ignored, then
// the four modes are set. Takes the texts.
void ApplyGridState(std::string* absoluteGrid, std::string* relativeGrid, std::string* viaGrid,
                    int32_t absolute, int32_t dotted, int32_t visible, int32_t promptForRelative);

// "(ECOSTATE": change logging on or off, without asking.
void SetSchEcoRecording(int32_t on);
// "(ONLINEDRCSTATE" or "(DRCSTATE": warning 5301; a schematic keeps no board checks.
void IgnoreSchRuleCheckState();
// "(CURRENTTEXTSTYLE": the style of the name, compared without regard to case, becomes
// current; an unknown name changes nothing and says nothing. Takes the name.
void SetSchCurrentTextStyle(std::string* name);

// "(SCHEMATICPRINTSETTINGS": a schematic prints no sheets of its own yet, so the sheet flags
// and the print options are read and dropped.
bool ApplySchPrintSettings(TextSchPrintValues& values);

// "(REPORTSETTINGS": the report manager's style, destination and point, and the definitions the
// construct read in place of the manager's. Takes the point.
void SetSchReportSettings(int32_t style, int32_t destination, AppPoint* point);

// "(WORKSPACESIZE": the sheets' workspace, clamped to 1 to 60 inches a side with warnings;
// false with error 5332 when an object would lie outside it.
bool SetSchWorkspaceSize(int32_t width, int32_t height);

// "(GLOBALATTRS": the design's attributes become those of the list, in file order. Takes the
// list.
bool ApplySchGlobalAttrs(TextObjectList* attributes);
