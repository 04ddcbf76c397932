// Faces through fontconfig and FreeType. Outlines are read unhinted in font units and scaled
// here, so measurements do not depend on a pixel size the engine rounds.
#include "platform/graphics/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <map>

namespace plat {

namespace {

// Initialises FreeType on first use and remembers a failed attempt, so later calls return null
// without trying again.
FT_Library Library() {
    static FT_Library library = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
        }
    }
    return library;
}

std::map<std::string, std::shared_ptr<FontFace>>& Faces() {
    static std::map<std::string, std::shared_ptr<FontFace>> faces;
    return faces;
}

// Bytes 0x80..0x9F of Windows-1252; 0 where the code page leaves the byte undefined.
constexpr uint16_t kHigh1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string MatchFile(const std::string& family, int32_t weight, bool italic, std::string& name,
                      int& index) {
    std::string path;
    // This loads a new configuration that belongs to the caller, hence the destroy at the end.
    // Open's map spares repeated requests for an opened face this work.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return path;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Weights collapse to two classes, 599 giving regular and 600 bold. Open's key uses the same
    // threshold, so the two must change together.
    FcPatternAddInteger(pattern, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    // Both substitutions must precede FcFontMatch, which expects a pattern with the
    // configuration's rules and the defaults filled in.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        // The strings read here belong to the match, so they are copied into path and name before
        // it is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
            path = reinterpret_cast<const char*>(file);
        }
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            matchedFamily != nullptr) {
            name = reinterpret_cast<const char*>(matchedFamily);
        }
        // Selects the face within a file that holds several. Without the property, index keeps the
        // caller's value.
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return path;
}

struct Collector {
    std::vector<OutlineContour>* out;
    double scale;
};

// Appends to the last contour, so MoveTo must have opened one. Scaling happens here, turning font
// units into pixels.
void Push(Collector* c, const FT_Vector* v, int32_t kind) {
    c->out->back().push_back({v->x * c->scale, v->y * c->scale, kind});
}

int MoveTo(const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    c->out->emplace_back();
    Push(c, to, 0);
    return 0;
}
int LineTo(const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    // A segment before any MoveTo has no contour to join. The nonzero result stops
    // FT_Outline_Decompose, and Outline then reports failure.
    if (c->out->empty()) {
        return 1;
    }
    Push(c, to, 0);
    return 0;
}
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    if (c->out->empty()) {
        return 1;
    }
    // The control point goes in ahead of the end point, and the curve's start is the point already
    // last in the contour.
    Push(c, control, 1);
    Push(c, to, 0);
    return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    if (c->out->empty()) {
        return 1;
    }
    Push(c, c1, 2);
    Push(c, c2, 2);
    Push(c, to, 0);
    return 0;
}

}  // namespace

// Byte 0x80 gives 0x20AC through the table, 0x81 finds a zero there and stays 0x81, and 0x41 lies
// outside the range and stays 0x41.
uint32_t Windows1252ToUnicode(uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F && kHigh1252[byte - 0x80] != 0) {
        return kHigh1252[byte - 0x80];
    }
    return byte;
}

FontFace::~FontFace() {
    if (face_ != nullptr) {
        FT_Done_Face(static_cast<FT_Face>(face_));
    }
}

std::shared_ptr<FontFace> FontFace::Open(const std::string& family, int32_t weight, bool italic) {
    // The key holds the weight class rather than the weight: "Arial" at 700, upright, becomes
    // "Arial/10", and so does "Arial" at 900.
    const std::string key = family + "/" + std::to_string(weight >= 600) + std::to_string(italic);
    auto found = Faces().find(key);
    if (found != Faces().end()) {
        return found->second;
    }
    FT_Library library = Library();
    if (library == nullptr) {
        return nullptr;
    }
    std::string name;
    int index = 0;
    const std::string path = MatchFile(family, weight, italic, name, index);
    if (path.empty()) {
        return nullptr;
    }
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library, path.c_str(), index, &ftFace) != 0 || ftFace == nullptr) {
        return nullptr;
    }
    std::shared_ptr<FontFace> face(new FontFace());
    // From here the FontFace owns the FreeType face and its destructor releases it.
    face->face_ = ftFace;
    face->family_ = name;
    face->path_ = path;
    face->unitsPerEm_ = ftFace->units_per_EM > 0 ? ftFace->units_per_EM : 1000.0;
    // The cell of the Windows metrics where the face has them, as the system's text uses.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_OS2));
    // Either branch needs a positive sum, because Scale divides by it; otherwise the defaults of
    // 800 and 200 stay. FreeType's descender is normally negative below the baseline, so it is
    // negated to fit descender_.
    if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
        face->ascender_ = os2->usWinAscent;
        face->descender_ = os2->usWinDescent;
    } else if (ftFace->ascender - ftFace->descender > 0) {
        face->ascender_ = ftFace->ascender;
        face->descender_ = -ftFace->descender;
    }
    // Advance and Outline look glyphs up by Unicode value, which needs this character map to be
    // the active one.
    FT_Select_Charmap(ftFace, FT_ENCODING_UNICODE);
    // Only opened faces are stored, so a failed request is matched afresh next time.
    Faces()[key] = face;
    return face;
}

// Pixels per font unit. With 800 above and 200 below the baseline, a cell of 20 gives 0.02, hence
// an ascent of 16 and a descent of 4.
double FontFace::Scale(double cellHeight) const {
    return cellHeight / (ascender_ + descender_);
}

double FontFace::Ascent(double cellHeight) const {
    return ascender_ * Scale(cellHeight);
}

double FontFace::Descent(double cellHeight) const {
    return descender_ * Scale(cellHeight);
}

double FontFace::Advance(uint32_t character, double cellHeight) const {
    auto* ftFace = static_cast<FT_Face>(face_);
    // A character the face lacks maps to glyph 0, so the advance of the missing-glyph shape is
    // returned. Loading replaces the glyph held in the shared face's slot.
    const FT_UInt glyph = FT_Get_Char_Index(ftFace, character);
    if (FT_Load_Glyph(ftFace, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
        return 0.0;
    }
    return ftFace->glyph->metrics.horiAdvance * Scale(cellHeight);
}

bool FontFace::Outline(uint32_t character, double cellHeight,
                       std::vector<OutlineContour>& out) const {
    out.clear();
    auto* ftFace = static_cast<FT_Face>(face_);
    const FT_UInt glyph = FT_Get_Char_Index(ftFace, character);
    if (FT_Load_Glyph(ftFace, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0 ||
        ftFace->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return false;
    }
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;
    Collector collector{&out, Scale(cellHeight)};
    if (FT_Outline_Decompose(&ftFace->glyph->outline, &funcs, &collector) != 0) {
        // Drops the contours gathered before the failure, so a false result never leaves a partial
        // glyph in out.
        out.clear();
        return false;
    }
    // A glyph that loads but has no contours, such as a space, also answers false; its width still
    // comes from Advance.
    return !out.empty();
}

void ReleaseFontFaces() {
    // Drops only the map's references. A face still held elsewhere lives until its last holder
    // lets go.
    Faces().clear();
}

}  // namespace plat
