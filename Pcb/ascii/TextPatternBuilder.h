// The library patterns of a text design file and the patterns placed on its board.
#pragma once

#include "etc/ascii/TextBoardValues.h"

#include <cstdint>
#include <string>

#include "etc/ascii/TextBuildValues.h"
#include "Pcb/objects/PatternGraphics.h"

class AppPoint;
class Pattern;

inline constexpr uint32_t kTextGraphicsTwice = 5155;
inline constexpr uint32_t kTextUnknownGraphics = 5156;
inline constexpr uint32_t kTextOrientationGraphics = 5157;
inline constexpr uint32_t kTextNetRemoved = 5296;
inline constexpr uint32_t kTextPatternNameDiffers = 5299;
inline constexpr uint32_t kTextUnknownDesignator = 5325;
inline constexpr uint32_t kTextNoDesignator = 5326;
inline constexpr uint32_t kTextInvalidPattern = 5330;
inline constexpr uint32_t kTextObjectRefused = 5349;
inline constexpr uint32_t kTextPadsNotNumbered = 5350;
inline constexpr uint32_t kTextNoRefDesAttr = 5351;
inline constexpr uint32_t kTextUnknownPattern = 5354;
inline constexpr uint32_t kTextPadNumberRange = 5363;
inline constexpr uint32_t kTextBadGraphicsName = 59314;

using TextGraphicsList = TextValueList<PatternGraphics>;

// "(PATTERNDEF": the definition goes into the import's table; false with the error logged.
// Takes every argument.
bool DefineTextPattern(std::string* name, std::string* originalName, TextObjectList* multiLayer,
                       TextObjectLists* layerContents);
// "(PATTERN": the placed pattern, or null with its error. Takes every argument.
Pattern* PlaceTextPattern(std::string* patternName, std::string* designator, AppPoint* location,
                          int32_t rotation, int32_t flipped, int32_t fixed,
                          std::string* graphicsName, TextGraphicsRefList* graphicsRefs,
                          TextObjectList* attributes);
// "(PATTERNGRAPHICSDEF": one named graphics of a pattern, or null with its error. Takes every
// argument.
PatternGraphics* MakeTextPatternGraphics(std::string* name, TextObjectList* multiLayer,
                                         TextObjectLists* layerContents);
TextOrientationEntry* MakeTextOrientationEntry(std::string* graphics, int32_t code);
// "(PATTERNDEFEXTENDED": a definition of several graphics, the named one current; false with
// the error logged. Takes every argument.
bool DefineTextMultiPattern(std::string* name, std::string* originalName, std::string* current,
                            TextGraphicsList* graphics, TextOrientationList* orientations);
