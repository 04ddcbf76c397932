// Attributes and free texts of a text design file.
#pragma once

#include <cstdint>
#include <string>

class AppPoint;
class Attr;
class MorvelText;

inline constexpr uint32_t kTextAttrWithoutName = 5311;
inline constexpr uint32_t kTextUnknownStyle = 5331;

struct TextAttrValues {
    std::string* name = nullptr;
    std::string* value = nullptr;
    AppPoint* location = nullptr;
    int32_t rotation = 0;
    int32_t flipped = 0;
    int32_t visible = 1;
    int32_t justify = 0;
    std::string* style = nullptr;
    std::string* formula = nullptr;
    std::string* comment = nullptr;
    int32_t units = 53;
    int32_t rightReading = 0;
};

// "(ATTR": the attribute, or null with its error. Takes every pointer of the values.
Attr* MakeTextAttribute(TextAttrValues& values);
// "(TEXT": the text on the named style, or null (error 5310 without a part, 5331 for an
// unknown style). Takes the location, the text and the style name.
MorvelText* MakeTextText(AppPoint* location, std::string* text, std::string* style,
                         int32_t rotation, int32_t flipped, int32_t justify);
// A file value of a two-bit state: 0 no, 255 mixed (2), anything else yes.
uint8_t TextTriState(int32_t value);
