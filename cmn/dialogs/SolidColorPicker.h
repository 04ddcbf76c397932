// The colour picker dialog that palettes open to edit a colour, placed with its top-left corner
// at a screen point. The dialog comes with the option dialogs; until it is installed the
// picker answers as a user who cancelled: with the colour it was given.
#pragma once

#include <cstdint>

#include "platform/graphics/Dc.h"

namespace plat {
class Window;
}

class SolidColorPicker {
public:
    virtual ~SolidColorPicker() = default;
    // Runs the dialog modally; the chosen colour, or the initial one when cancelled. The
    // dialog opens at (x, y) when both are positive.
    virtual plat::Colour Pick(plat::Colour initial, int32_t x, int32_t y, plat::Window* parent) = 0;
};

// Installs the picker (not owned); null goes back to the default. Returns the previous one.
SolidColorPicker* SetSolidColorPicker(SolidColorPicker* picker);
plat::Colour PickSolidColor(plat::Colour initial, int32_t x, int32_t y, plat::Window* parent);
