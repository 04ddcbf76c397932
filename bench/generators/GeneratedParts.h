// The parts a generated board places: the pattern shapes of its library components, pads in
// rows at a pitch, and the pattern of a shape built with its pads, silk outline, reference
// point and attributes.
#pragma once

#include <cstdint>
#include <memory>

class AppPoint;
class PadViaStyle;
class Pattern;

namespace boardgen {

struct PatternShape {
    const char* name;
    const char* component;
    int32_t rows;
    int32_t padsPerRow;
    double pitchMils;
    double rowGapMils;
};

// The library's components, in their index order from 1, each with its pad style's place.
constexpr PatternShape kShapes[] = {
    {"DIP8", "LM358", 2, 4, 100, 300},
    {"SIP4", "CONN4", 1, 4, 100, 0},
    {"SO14", "74HC00", 2, 7, 50, 200},
};
constexpr int32_t kShapeCount = 3;

// The pattern of the component numbered |component|, its first pad at |at|, the others along
// x at the pitch and the rows above at the gap, every pad of the style.
std::unique_ptr<Pattern> MakePattern(const PatternShape& shape, int16_t component,
                                     const PadViaStyle& style, const AppPoint& at,
                                     const char* refDes);

}  // namespace boardgen
