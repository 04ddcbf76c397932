// Dialog units: a quarter of the dialog font's average character width across and an eighth of
// its height down. The base units follow the font size alone (6 by 13 pixels at 8 points), so
// that a dialog lays out the same with and without a display.
#pragma once

#include <cstdint>

#include "platform/framework/Window.h"
#include "platform/resources/DialogTemplate.h"

namespace plat {

class DialogUnits {
public:
    explicit DialogUnits(int32_t fontPoints = 8);

    int32_t BaseX() const { return baseX_; }  // the average character width in pixels
    int32_t BaseY() const { return baseY_; }  // the character height in pixels
    int32_t ToPixelsX(int32_t units) const;
    int32_t ToPixelsY(int32_t units) const;
    // A rectangle of a template, in the pixels of its parent's client area.
    Rect ToPixels(const DialogRect& rect) const;

private:
    int32_t baseX_;
    int32_t baseY_;
};

}  // namespace plat
