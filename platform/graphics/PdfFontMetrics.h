// The measures of the standard PDF fonts that the printer's text uses, taken from the installed
// face the font matcher gives for the name (a metric-compatible one), so that alignment and the
// advance of the current position match what readers show.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/graphics/PdfWriter.h"

namespace plat {

struct PdfFontMetrics {
    // In ems.
    double ascent = 0.905;
    double descent = 0.212;
    // By byte of the Windows code page.
    double advance[256] = {};

    double Width(std::string_view text) const;
    // Read once; a standard width where no face can be found.
    static const PdfFontMetrics& Of(PdfFont font);
};

}  // namespace plat
