// Windows fonts: measured with the face's advances one inch high, drawn with plain text
// output line by line, turned about the box's upper-left corner.
#include "cmn/text/WinFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "platform/graphics/FontFace.h"

namespace {

// Measures and draws multi-line text in a single Windows face. Select stores the font's properties
// and builds a logical font, and Clone repeats Select on a new object. Measure and Draw work from
// the stored face, falling back to the default one when it is empty, and both step through the
// text with ForEachTextLine, so their line breaks agree.
constexpr const char* kDefaultFace = "Modern";

// The clamp comes before the cast because converting a double outside the int32_t range is
// undefined; 3e9 becomes 2147483647.
int32_t Round32(double v) {
    return static_cast<int32_t>(std::clamp(RoundHalfAway(v), -2147483648.0, 2147483647.0));
}

}  // namespace

WinFont::WinFont(int32_t fontKind) : MorvelFont(0, 0, fontKind, 0, nullptr, 0, 400, 0) {}

WinFont::~WinFont() = default;

void WinFont::SetName(const char* name) {
    StoreFace(name, kFaceSize - 1);
}

// Reads kind and family, so Select must store the family first. The stored face becomes the chosen
// name too, so an empty name leaves "Modern" in both places.
void WinFont::BuildLogFont(const char* name) {
    logFont_->charSet = kind == kKindWindows ? 255 : 0;
    logFont_->quality = 2;
    logFont_->pitchAndFamily = family == 2 ? 0x12 : family == 3 ? 0x22 : 0x32;
    const char* chosen = name != nullptr && *name != '\0' ? name : kDefaultFace;
    std::memset(logFont_->face, 0, sizeof logFont_->face);
    // Copying one byte less than the zeroed array holds keeps a long name terminated.
    std::strncpy(logFont_->face, chosen, sizeof logFont_->face - 1);
    StoreFace(chosen, kFaceSize - 1);
}

bool WinFont::Select(const char* name, int32_t fam, int32_t h, int32_t width, int16_t w,
                     uint8_t it) {
    // When the allocation fails the previous logical font is already gone, while the other
    // properties keep their old values.
    logFont_.reset(new (std::nothrow) WinLogFont());
    if (!logFont_) {
        return false;
    }
    strokeWidth = width;
    family = fam;
    height = h;
    italic = it;
    weight = w;
    BuildLogFont(name);
    return true;
}

MorvelFont* WinFont::Clone() const {
    auto* copy = new (std::nothrow) WinFont(kind);
    if (copy != nullptr && !copy->Select(face, family, height, strokeWidth, weight, italic)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

bool WinFont::Measure(const char* text, TextExtent& extent) {
    extent = {};
    ZASSERT(text != nullptr);
    if (text == nullptr) {
        return false;
    }
    const auto fontFace =
        plat::FontFace::Open(face[0] != '\0' ? face : kDefaultFace, weight, italic != 0);
    if (!fontFace) {
        return false;
    }
    // The face one inch high on the screen.
    const double cell = kMeasureResolution;
    // Widths add up at a fixed cell of 96 and are scaled to the font's height at the end, so the
    // result does not depend on a view. With height 1000, two lines of which the wider is 48 give
    // a width of 500 and a height of 2000.
    double widest = 0.0;
    double total = 0.0;
    ForEachTextLine(text, [&](const char* line, int32_t length) {
        double width = 0.0;
        for (int32_t i = 0; i < length; ++i) {
            width +=
                fontFace->Advance(plat::Windows1252ToUnicode(static_cast<uint8_t>(line[i])), cell);
        }
        widest = std::max(widest, width);
        total += cell;
    });
    extent.width = Round32(widest * height / kMeasureResolution);
    extent.height = Round32(total * height / kMeasureResolution);
    return true;
}

bool WinFont::Draw(APort* port, const char* text, const GenRect& box, uint32_t colour,
                   int32_t angle, bool mirror, bool transparent) {
    plat::Dc* dc = port != nullptr ? port->GetDc() : nullptr;
    ZASSERT(dc != nullptr && text != nullptr);
    if (dc == nullptr || text == nullptr) {
        return false;
    }
    AppPoint corner(box.left, box.top);
    port->WorldToDevice(corner);
    int32_t lineHeight = height;
    port->LengthToDeviceY(&lineHeight);
    plat::Font font;
    font.face = face[0] != '\0' ? face : kDefaultFace;
    // A text that shrinks to nothing at the port's scale still asks for a font height of 1.
    font.height = std::max(lineHeight, 1);
    font.escapement = angle;
    font.orientation = angle;
    font.weight = weight;
    font.italic = italic != 0;
    // The device context is shared with other drawing, so each setting changed here is kept and
    // put back at the end.
    const plat::Font oldFont = dc->GetFont();
    dc->SetFont(font);
    const plat::BackgroundMode oldMode = dc->SetBackgroundMode(
        transparent ? plat::BackgroundMode::Transparent : plat::BackgroundMode::Opaque);
    const plat::Colour oldColour = dc->SetTextColour(colour);
    const uint32_t oldAlign = dc->SetTextAlign(plat::kAlignLeft | plat::kAlignTop);

    const double left = corner.x;
    const double top = corner.y;
    const double phi = (3600 - angle) * (4.0 * std::atan(1.0)) / 1800.0;
    const double s = angle == 0 ? 0.0 : std::sin(phi);
    const double c = angle == 0 ? 1.0 : std::cos(phi);
    double y = top;
    ForEachTextLine(text, [&](const char* line, int32_t length) {
        const double dy = y - top;
        dc->TextOut(Round32(left - dy * s), Round32(top + dy * c),
                    std::string_view(line, static_cast<size_t>(length)));
        y += lineHeight;
    });

    dc->SetTextAlign(oldAlign);
    dc->SetTextColour(oldColour);
    dc->SetBackgroundMode(oldMode);
    dc->SetFont(oldFont);
    return true;
}
