// The installed colour picker.
#include "cmn/dialogs/SolidColorPicker.h"

namespace {
// Holds one picker for all callers as a plain pointer that is not deleted here, so an installed
// picker must be replaced before it is destroyed.
SolidColorPicker* installed = nullptr;
}  // namespace

SolidColorPicker* SetSolidColorPicker(SolidColorPicker* picker) {
    SolidColorPicker* previous = installed;
    installed = picker;
    return previous;
}

plat::Colour PickSolidColor(plat::Colour initial, int32_t x, int32_t y, plat::Window* parent) {
    return installed != nullptr ? installed->Pick(initial, x, y, parent) : initial;
}
