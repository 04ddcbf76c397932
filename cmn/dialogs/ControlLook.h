// How the shell paints its own controls: the dialog font a window's texts use and their
// measure, the system colours of dialogs and tips, and the small drawing steps they share.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/framework/Window.h"
#include "platform/graphics/Dc.h"

struct TextSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const TextSize&) const = default;
};

// System colours (0x00BBGGRR).
inline constexpr plat::Colour kColourButtonFace = 0xF0F0F0;
inline constexpr plat::Colour kColourWindowText = 0x000000;
inline constexpr plat::Colour kColourHighlight3d = 0xFFFFFF;
inline constexpr plat::Colour kColourShadow3d = 0xA0A0A0;
inline constexpr plat::Colour kColourInfoBackground = 0xE1FFFF;
inline constexpr plat::Colour kColourInfoText = 0x000000;

// The font of the dialog that the window belongs to (as a control, a page, or a popup owned by
// one); the default dialog font when there is none.
plat::Font ControlFont(const plat::Window& window);
// The text's width and height in that font.
TextSize MeasureControlText(const plat::Window& window, std::string_view text);

plat::DevRect ToDevRect(const plat::Rect& rect);
void FillSolid(plat::Dc& dc, const plat::Rect& rect, plat::Colour colour);
// The text at (x, y), clipped to the rectangle, which is first filled with the background.
void DrawOpaqueText(plat::Dc& dc, const plat::Rect& clip, int32_t x, int32_t y,
                    std::string_view text, plat::Colour textColour, plat::Colour background);
