// The pad and via styles of a text design file's library, with their shapes.
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextBuildValues.h"

class AppPoint;

inline constexpr uint32_t kTextShapeNotTaller = 5306;
inline constexpr uint32_t kTextShapeBelowHole = 5307;
inline constexpr uint32_t kTextSpokeOutOfRange = 5308;
inline constexpr uint32_t kTextBadPolygonShape = 5940;

// The style with its shapes in the design's pad (or via) style set; a style named like the
// default style changes nothing. Takes the name, the head and the shapes. False with error
// 55297 for a name longer than styles hold, and with error 5310 when the style cannot be made
// or added.
bool AddTextPadViaStyle(bool via, std::string* name, TextPadStyleHead* head,
                        TextPadShapeList* shapes);
// A pad (or via) style definition: the head is gathered and the style added. Everything given
// is taken.
bool AddTextStyleDef(bool via, std::string* name, int32_t holeDiameter, int32_t plated,
                     AppPoint* holeOffset, int32_t useGlobalSwell, int32_t localSwell,
                     int32_t startRange, int32_t endRange, TextPadShapeList* shapes);
