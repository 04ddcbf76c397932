// Dialog fonts, text measure and the shared painting steps of the shell's controls.
#include "cmn/dialogs/ControlLook.h"

#include <cmath>

#include "platform/framework/Dialog.h"
#include "platform/graphics/FontFace.h"

namespace {

// The dialog whose template gives the window's font: the window itself, a parent, or the
// window a popup belongs to.
const plat::Dialog* FontDialog(const plat::Window& window) {
    for (const plat::Window* w = &window; w != nullptr;) {
        if (const auto* dialog = dynamic_cast<const plat::Dialog*>(w)) {
            if (dialog->Template() != nullptr) {
                return dialog;
            }
        }
        w = w->Parent() != nullptr ? w->Parent() : w->Owner();
    }
    return nullptr;
}

int32_t FontPoints(const plat::Window& window) {
    const plat::Dialog* dialog = FontDialog(window);
    return dialog != nullptr ? dialog->Template()->fontPoints : plat::DialogTemplate().fontPoints;
}

}  // namespace

plat::Font ControlFont(const plat::Window& window) {
    const plat::Dialog* dialog = FontDialog(window);
    plat::Font font;
    font.face = dialog != nullptr ? dialog->Template()->fontFace : plat::DialogTemplate().fontFace;
    font.height = plat::DialogUnits(FontPoints(window)).BaseY();
    return font;
}

TextSize MeasureControlText(const plat::Window& window, std::string_view text) {
    const plat::Font font = ControlFont(window);
    const std::shared_ptr<plat::FontFace> face =
        plat::FontFace::Open(font.face, font.weight, font.italic);
    if (face == nullptr) {
        // Without any font file: the average character width of the dialog units.
        const int32_t average = plat::DialogUnits(FontPoints(window)).BaseX();
        return {static_cast<int32_t>(text.size()) * average, font.height};
    }
    double width = 0.0;
    for (const char c : text) {
        width += face->Advance(plat::Windows1252ToUnicode(static_cast<uint8_t>(c)), font.height);
    }
    return {static_cast<int32_t>(std::lround(width)), font.height};
}

plat::DevRect ToDevRect(const plat::Rect& rect) {
    return plat::DevRect{rect.left, rect.top, rect.right, rect.bottom};
}

void FillSolid(plat::Dc& dc, const plat::Rect& rect, plat::Colour colour) {
    const plat::Brush before = dc.SetBrush(plat::Brush{plat::BrushStyle::Solid, {}, colour});
    dc.PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), plat::BlitOp::PatternCopy);
    dc.SetBrush(before);
}

void DrawOpaqueText(plat::Dc& dc, const plat::Rect& clip, int32_t x, int32_t y,
                    std::string_view text, plat::Colour textColour, plat::Colour background) {
    if (clip.right <= clip.left || clip.bottom <= clip.top) {
        return;
    }
    dc.SaveState();
    dc.SetClipRect(ToDevRect(clip));
    FillSolid(dc, clip, background);
    dc.SetTextColour(textColour);
    dc.SetBackgroundMode(plat::BackgroundMode::Transparent);
    dc.SetTextAlign(plat::kAlignLeft | plat::kAlignTop);
    dc.TextOut(x, y, text);
    dc.RestoreState();
}
