// Texts as geometry for outputs that cannot carry fonts: the centre lines of stroke text and
// the outlines of TrueType text, in database units.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "gen/GenRect.h"

class Morvel3Font;
class MorvelText;

using StrokePolyline = std::vector<AppPoint>;
using StrokePolylineList = std::vector<StrokePolyline>;

namespace TextStrokeUtils {

// Strokes the text of the font into the world box (database units), in the arithmetic of the
// stroke drawing; polylines of fewer than 2 points are left out. False without font data.
bool StrokeTextBox(const Morvel3Font& font, const char* text, const GenRect& box, int32_t angle,
                   bool mirror, StrokePolylineList& out);

}  // namespace TextStrokeUtils

class AppPoly;
class TTFont;

// The outlines of one character: outer contours (clockwise) and, per outer contour, its holes
// (counter-clockwise). The two lists always have the same length.
struct GlyphOutlineSet {
    std::vector<AppPoly> outers;
    std::vector<std::vector<AppPoly>> holes;
};
using GlyphOutlineSets = std::vector<GlyphOutlineSet>;

namespace TextStrokeUtils {

// The glyph outlines of a TrueType text of cell height h (database units) whose first line's
// top-left corner lies h × lines above the anchor, turned by the rotation about the anchor and,
// when mirrored, mirrored about the anchor's x. Lines break at CR LF. False when the face or a
// glyph outline cannot be had.
bool StrokeTrueTypeOutlines(const TTFont& font, const char* text, int32_t h, int32_t rotation,
                            bool mirrored, const AppPoint& anchor, GlyphOutlineSets& out);

// Groups the closed contours of one character into outer contours and their holes.
void GroupContours(std::vector<AppPoly>& contours, GlyphOutlineSet& set);

}  // namespace TextStrokeUtils

namespace TextStrokeUtils {

// Gives a copy of a right-reading text the rotation and justification it is drawn with, the box
// kept in place.
void NormalizeTextPlacement(MorvelText& copy);
// The overline bars (2-point polylines) and then the strokes of a stroke-font text. False
// without a style, and for a TrueType text that is not mirrored (left to StrokeTrueTypeText).
bool StrokeText(const MorvelText& text, StrokePolylineList& out);
// The glyph outlines of a TrueType text. False without a style, for a stroke-font text, and for
// a mirrored text where the platform cannot draw one.
bool StrokeTrueTypeText(const MorvelText& text, GlyphOutlineSets& out);

}  // namespace TextStrokeUtils
