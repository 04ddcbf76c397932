// The text styles of a text design file's library, with their fonts.
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextBuildValues.h"

class MorvelFont;

inline constexpr uint32_t kTextDefaultStyleName = 2171;

// A stroke (type 3) or TrueType (type 4) font; another type gives error 5310 and null. The
// face is taken.
MorvelFont* MakeTextFont(int32_t type, int32_t family, std::string* face, int32_t height,
                         int32_t strokeWidth, int32_t weight, int32_t italic, int32_t charSet,
                         int32_t outPrecision, int32_t clipPrecision, int32_t quality,
                         int32_t pitchAndFamily);
// Whether a style (pad, via or text) may take the name; a longer one than styles hold is
// refused with error 55297, which names the style and the limit.
bool TextStyleNameFits(const std::string& name);
// A text style of the fonts; an existing style of the name takes the fonts and flags. The name
// and fonts are taken. False with error 55297 for a name too long, else with error 5310.
bool AddTextTextStyle(std::string* name, MorvelFont* first, MorvelFont* second, int32_t allowed,
                      int32_t shown);
// The design's text style of the name, or the default style with warning 5286 (no name: the
// default without a warning).
int32_t FindTextStyleIndex(const std::string* name);
// The style's index, or -1 when the design has no text style of that name.
int32_t FindTextStyleExact(const std::string& name);
