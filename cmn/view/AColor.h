// One colour (0x00BBGGRR) and the standard list of 20 colours that highlight codes, display
// managers and the palette control index.
#pragma once

#include <cstdint>

#include "platform/graphics/Dc.h"

class AColor {
public:
    static constexpr int32_t kStandardCount = 20;

    AColor() = default;
    explicit AColor(plat::Colour colour) : value(colour) {}

    // Entry 0 to 19; another index is an internal error and gives black.
    static plat::Colour StandardColor(int32_t index);
    // The entry nearest in RGB distance; the first on ties.
    int32_t NearestStandardIndex() const;
    // The entry after (before) the nearest one, wrapping round.
    void NextStandardColor();
    void PreviousStandardColor();

    plat::Colour value = 0;
};
