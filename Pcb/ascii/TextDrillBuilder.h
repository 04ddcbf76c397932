// The NC drill settings and the drill symbol assignments of a text design file.
#pragma once

#include "etc/ascii/TextBoardValues.h"

#include <cstdint>
#include <string>

inline constexpr uint32_t kTextToolRefused = 5340;
inline constexpr uint32_t kTextToolAssignmentRefused = 5341;
inline constexpr uint32_t kTextDrillPathRefused = 5375;
inline constexpr uint32_t kTextBadDrillLetter = 5368;

// "(NCDRILLMMFORMAT": the pair 3 2 gives 3, 3 3 gives 2, any other pair 1.
int32_t TextMetricDrillFormat(int32_t integerDigits, int32_t decimalDigits);
// "(NCDRILLSETTINGS": the tools, assignments and CAM queue entries of its block are gathered
// from its opener on.
void BeginTextDrillSettings();
// "(TOOLDEF" and "(TOOLASSN" of the open block.
void AddTextTool(int32_t code, int32_t diameter);
void AddTextToolAssignment(int32_t holeDiameter, int32_t plated, int32_t code);
// The block onto the design's NC drill manager: the metric format when the unit is MM and 0
// for IN, the formats, path and flags, then the tools (refused: 5340), assignments (5341) and
// CAM queue entries (5342), which replace the manager's. False with the error logged.
bool SetTextDrillSettings(int32_t unit, int32_t metricFormat, int32_t codeFormat,
                          int32_t zeroFormat, std::string* outputPath, int32_t viewLog,
                          int32_t autoClear);
// A drill symbol given by a letter: X or x 1, Y 2, T 3, A to S 24 on, U V W 43 to 45, Z 46,
// a to w 47 on, y 70, z 71. False (error 5368 with the text) for any other first character.
bool DrillSymbolFromLetter(const std::string& text, int32_t* code);
// "(DRILLSYM": the symbol of that code marks the holes of the diameter and plating.
void AssignTextDrillSymbol(int32_t code, int32_t holeDiameter, int32_t plated);
// "(DRILLSYMDISPLAYCONFIGDEF": a display configuration of the values (hole kind and item kind
// from their flag pairs, both or neither giving both) handed to the drill symbol manager. One
// that fails its own check, or that the manager refuses, is left out without a message. Takes
// the name.
void AddTextDrillSymbolConfig(std::string* name, int32_t size, int32_t plated, int32_t nonPlated,
                              uint32_t colour, int32_t pads, int32_t vias, int32_t startLayer,
                              int32_t endLayer);
