// Standard font measures from FreeType: the face is opened once per font, its advances read
// for the code page's 256 bytes and the face closed again.
#include "platform/graphics/PdfFontMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

#include "platform/graphics/FontFace.h"

namespace plat {

namespace {

// The values are usable whichever step fails: the widths start at a fixed default, and without a
// face or FreeType the ascent and descent keep those m came with.
void Read(PdfFontMetrics& m, bool bold) {
    for (double& a : m.advance) {
        a = 0.556;
    }
    const std::shared_ptr<FontFace> face = FontFace::Open("Helvetica", bold ? 700 : 400, false);
    FT_Library library = nullptr;
    if (face == nullptr || FT_Init_FreeType(&library) != 0) {
        return;
    }
    FT_Face ft = nullptr;
    if (FT_New_Face(library, face->FilePath().c_str(), 0, &ft) == 0 && ft != nullptr) {
        const double em = ft->units_per_EM > 0 ? ft->units_per_EM : 1000.0;
        // FreeType gives a descender below the baseline as negative, so the sign is turned.
        if (ft->ascender - ft->descender > 0) {
            m.ascent = ft->ascender / em;
            m.descent = -ft->descender / em;
        }
        FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
        for (int c = 0; c < 256; ++c) {
            const FT_UInt glyph = FT_Get_Char_Index(ft, Windows1252ToUnicode(uint8_t(c)));
            // Unscaled loading gives font units with no size set: 1139 units in an em of 2048
            // become 0.556. A byte without a glyph keeps the default.
            if (glyph != 0 && FT_Load_Glyph(ft, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
                m.advance[c] = ft->glyph->metrics.horiAdvance / em;
            }
        }
        FT_Done_Face(ft);
    }
    FT_Done_FreeType(library);
}

}  // namespace

double PdfFontMetrics::Width(std::string_view text) const {
    double width = 0;
    // Unsigned, since bytes from 0x80 up could otherwise index before the table.
    for (unsigned char c : text) {
        width += advance[c];
    }
    return width;
}

const PdfFontMetrics& PdfFontMetrics::Of(PdfFont font) {
    static PdfFontMetrics metrics[2];
    static bool read[2] = {false, false};
    const int index = font == PdfFont::HelveticaBold ? 1 : 0;
    if (!read[index]) {
        Read(metrics[index], index == 1);
        // Set even when no face was found, so the search is not repeated.
        read[index] = true;
    }
    return metrics[index];
}

}  // namespace plat
