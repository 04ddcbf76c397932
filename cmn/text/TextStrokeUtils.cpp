// Texts as geometry: stroke text as polylines, TrueType text as grouped outlines, in
// database units.
#include "cmn/text/TextStrokeUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/FontData.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/GenStr.h"
#include "platform/graphics/FontFace.h"

namespace TextStrokeUtils {

// Turns placed texts into geometry, as polylines for stroke fonts and as outer contours with holes
// for TrueType fonts. StrokeText() and StrokeTrueTypeText() check the style, then work on a copy
// with its right reading resolved and its tildes removed, and leave the caller's text alone. The
// first measures the copy, builds an unturned box and has StrokeTextBox() append the turned
// strokes; the second walks the glyphs in StrokeTrueTypeOutlines() and sorts each glyph's contours
// with GroupContours(). StrokeText() changes the line spacing of the style's own font while it
// works and must put it back.
bool StrokeTextBox(const Morvel3Font& font, const char* text, const GenRect& box, int32_t angle,
                   bool mirror, StrokePolylineList& out) {
    ZASSERT(text != nullptr);
    const StrokeFontData* data = font.GetFontData();
    ZASSERT(data != nullptr);
    if (text == nullptr || data == nullptr) {
        return false;
    }
    if (data->layout != 0) {
        // Only the stroke file layout is stroked.
        ZASSERT_FAILED();
        return true;
    }
    const int32_t x1 = box.left;
    const int32_t y1 = box.bottom;
    const int32_t w = Clamp32(int64_t{box.right} - box.left);
    const int32_t h = Clamp32(int64_t{box.top} - box.bottom);
    const int32_t cell = data->cellHeight;
    const int32_t fontH = font.height;
    // The box width cancels out apart from truncation, so scale() takes font units to the font's
    // height. With a cell of 30, a width of 200 and a height of 60, e is 100 and scale(15) is 30,
    // as 15 * 60 / 30 is.
    const int32_t e = MulDivTrunc(cell, w, fontH);
    ZASSERT(e <= 0x7FFF);
    auto scale = [&](int64_t v) -> int64_t { return MulDivTrunc(v, w, e); };

    // The quotient comes down to lineSpacing, so a height of 80 with a spacing of 20 advances 100
    // per line.
    const int32_t advance = fontH + MulDivTrunc(fontH, font.lineSpacing, fontH);
    const int64_t offset = scale(std::abs(cell - static_cast<int32_t>(data->CapHeight())));
    const int32_t turn = 3600 - angle;
    // Unturned, unmirrored strokes skip the turning: an angle of 0 gives a turn of 3600.
    const bool direct = (turn == 0 || turn == 3600) && !mirror;

    StrokePolyline pending;
    AppPoint start;
    // Ends the pending polyline. A single point draws nothing and is dropped. The turn is about
    // the start of the current line, so this must run before start moves on to the next line.
    auto emit = [&]() {
        if (pending.size() >= 2) {
            if (!direct) {
                const StrokeTurn turned(turn, start.x, start.y, mirror, x1);
                for (AppPoint& p : pending) {
                    turned.Apply(p.x, p.y);
                }
            }
            out.push_back(pending);
        }
        pending.clear();
    };

    int64_t lineY = int64_t{y1} - h + advance;
    ForEachTextLine(text, [&](const char* line, int32_t length) {
        StrokeLineStart(x1, y1, lineY, angle, start.x, start.y);
        lineY += advance;
        auto penAt = [&](int64_t widthSum) { return int64_t{scale(widthSum)}; };
        ForEachLineStroke(
            *data, line, length, start.x, penAt, [&](const StrokeOp& op, int64_t penX) {
                // An op of 2 begins a new polyline, so what was gathered before it is finished
                // first; other ops extend the pending one.
                if (op.op == 2 && !pending.empty()) {
                    emit();
                }
                pending.emplace_back(Clamp32(penX + scale(op.x)),
                                     Clamp32(int64_t{start.y} - offset - scale(op.y)));
            });
        // As in drawing, the line's last stroke is kept.
        emit();
    });
    return true;
}

}  // namespace TextStrokeUtils

namespace TextStrokeUtils {

// Sorts one glyph's contours so that holes[n] belongs to outers[n], outers clockwise and holes
// counter-clockwise. The contours are used up: each one that is taken is cleared, and an empty
// count marks it as done. A B gives one outer with two holes, an i two outers without holes.
void GroupContours(std::vector<AppPoly>& contours, GlyphOutlineSet& set) {
    for (size_t i = 0; i < contours.size(); ++i) {
        if (contours[i].GetCount() == 0) {
            continue;
        }
        bool received = false;
        for (size_t j = 0; j < contours.size(); ++j) {
            if (j == i || contours[j].GetCount() == 0 ||
                !contours[i].IsPolygonInside(contours[j])) {
                continue;
            }
            contours[i].MakeClockwise();
            contours[j].MakeCounterClockwise();
            // The outer is stored once, at its first hole and after it was made clockwise; later
            // holes join the same entry.
            if (!received) {
                set.outers.push_back(contours[i]);
                set.holes.emplace_back();
                received = true;
            }
            set.holes.back().push_back(contours[j]);
            contours[j].Clear();
        }
        // Cleared only after the inner loop, which still needs the contour for its inside tests.
        if (received) {
            contours[i].Clear();
        }
    }
    // What is left neither holds another contour nor lies in one, so it becomes an outer with an
    // empty hole list, which keeps the two lists in step.
    for (AppPoly& contour : contours) {
        if (contour.GetCount() == 0) {
            continue;
        }
        contour.MakeClockwise();
        set.outers.push_back(contour);
        set.holes.emplace_back();
        contour.Clear();
    }
    ZASSERT(set.outers.size() == set.holes.size());
}

// Lays the text out with the lower-left corner of its last line on the anchor, then turns and
// mirrors every point. The rotation is in tenths of a degree and h is the height of a line's cell.
// A character without an outline adds no set, so sets do not match characters one to one.
bool StrokeTrueTypeOutlines(const TTFont& font, const char* text, int32_t h, int32_t rotation,
                            bool mirrored, const AppPoint& anchor, GlyphOutlineSets& out) {
    out.clear();
    ZASSERT(text != nullptr);
    const auto face = font.GetFace();
    if (text == nullptr || !face) {
        return false;
    }
    const double a = TenthsToRadians(rotation);
    // The library gives about 6e-17 for the cosine of a right angle; an exact zero keeps such a
    // remainder from tipping a coordinate when it is rounded.
    const double c = rotation == 900 || rotation == 2700 ? 0.0 : std::cos(a);
    const double s = rotation == 1800 ? 0.0 : std::sin(a);
    const double cell = h;
    const double ascent = face->Ascent(cell);
    auto place = [&](double x, double y) {
        // Turned about the anchor; (x, y) relative to it.
        double wx = anchor.x + x * c - y * s;
        const double wy = anchor.y + x * s + y * c;
        if (mirrored) {
            // Mirrored after the turn, across the vertical line through the anchor: with the
            // anchor at 100, 130 becomes 70.
            wx = 2.0 * anchor.x - wx;
        }
        return AppPoint(RoundToCoord(wx), RoundToCoord(wy));
    };

    // The lines are counted beforehand because they are placed from the bottom up.
    int32_t lines = 1;
    for (const char* p = text; *p != '\0'; ++p) {
        lines += *p == '\r' ? 1 : 0;
    }
    int32_t lineIndex = 0;
    const char* p = text;
    std::vector<plat::OutlineContour> contours;
    while (true) {
        // For two lines with h = 100 the tops are at 200 and 100. With an ascent of 80 the
        // baselines lie at 120 and 20.
        const double lineTop = static_cast<double>(h) * (lines - lineIndex);
        double pen = 0.0;
        for (; *p != '\0' && *p != '\r'; ++p) {
            // The cast keeps bytes above 127 from becoming negative before they are converted.
            const uint32_t ch = plat::Windows1252ToUnicode(static_cast<uint8_t>(*p));
            if (face->Outline(ch, cell, contours)) {
                std::vector<AppPoly> polys;
                for (const plat::OutlineContour& contour : contours) {
                    std::vector<AppPoint> pts;
                    auto add = [&](const AppPoint& q) {
                        // The start is never repeated, nor a point twice in a row.
                        if (!(q == pts.back()) && !(q == pts.front())) {
                            pts.push_back(q);
                        }
                    };
                    auto at = [&](const plat::OutlinePoint& q) {
                        return std::pair<double, double>(pen + q.x, lineTop - ascent + q.y);
                    };
                    // The current point stays in unturned layout coordinates; only what goes into
                    // pts is turned and rounded, so rounding does not build up along the curve.
                    std::pair<double, double> current = at(contour[0]);
                    // The start is stored directly because add() looks at the front and back of
                    // pts, which must not be empty.
                    pts.push_back(place(current.first, current.second));
                    for (size_t k = 1; k < contour.size(); ++k) {
                        const plat::OutlinePoint& q = contour[k];
                        // A control point needs an end point after it; one that closes the contour
                        // is taken as a plain corner.
                        if (q.kind == 1 && k + 1 < contour.size()) {
                            // A quadratic piece: its midpoint, then its end.
                            const auto ctrl = at(q);
                            const auto end = at(contour[k + 1]);
                            // The curve's point at one half is a quarter of each end plus half of
                            // the control point: (0,0), (10,20) and (20,0) give (10,10).
                            add(place(current.first / 4 + ctrl.first / 2 + end.first / 4,
                                      current.second / 4 + ctrl.second / 2 + end.second / 4));
                            add(place(end.first, end.second));
                            current = end;
                            // The end point was used with its control point and is skipped.
                            ++k;
                        } else {
                            current = at(q);
                            add(place(current.first, current.second));
                        }
                    }
                    // Fewer than three points enclose no area, which can happen once small details
                    // round together.
                    if (pts.size() >= 3) {
                        polys.emplace_back(pts);
                    }
                }
                // Grouping is done per character, so a contour is not taken as a hole of a
                // neighbouring glyph.
                GlyphOutlineSet set;
                GroupContours(polys, set);
                if (!set.outers.empty()) {
                    out.push_back(std::move(set));
                }
            }
            // The pen also moves for characters without an outline, such as a space.
            pen += face->Advance(ch, cell);
        }
        if (*p == '\0') {
            break;
        }
        // A CR must be followed by LF.
        ZASSERT(p[1] == '\n');
        // At least the CR is passed, so the loop moves on even without the LF.
        p += p[1] == '\n' ? 2 : 1;
        ++lineIndex;
    }
    ZASSERT(lineIndex + 1 == lines);
    return true;
}

}  // namespace TextStrokeUtils

namespace TextStrokeUtils {

// Writes the angle and justification that right reading leads to into the copy itself, so that
// later steps can take its placement as it stands. A text without right reading is left unchanged.
void NormalizeTextPlacement(MorvelText& copy) {
    if (copy.GetRightReading() == 0) {
        return;
    }
    int32_t angle = copy.GetRotation();
    int32_t code = copy.GetJustification();
    copy.ApplyRightReading(angle, code);
    // A half turn with the justification mirrored point-wise covers the same box.
    copy.SetPlacement(copy.GetLocation(), angle, code,
                      copy.GetFlipped() == 2 ? 255 : copy.GetFlipped());
}

namespace {

bool HasMark(const std::string& text, char mark) {
    return text.find(mark) != std::string::npos;
}

// The copy placed as the text is drawn; false when it cannot be made.
bool NormalizedCopy(const MorvelText& text, MorvelText& copy) {
    if (!text.CopyTo(copy)) {
        return false;
    }
    NormalizeTextPlacement(copy);
    return true;
}

std::string WithoutMarks(const std::string& text) {
    // Removing marks can only shorten the text, so its size plus the terminator is enough.
    std::vector<char> buffer(text.size() + 1);
    StripTildes(text.c_str(), buffer.data(), static_cast<int32_t>(buffer.size()));
    return buffer.data();
}

}  // namespace

bool StrokeText(const MorvelText& text, StrokePolylineList& out) {
    const TextStyle* style = text.GetTextStyle();
    if (style == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A text shown in TrueType is left to StrokeTrueTypeText(), except a mirrored one, which can
    // be stroked here. The list is not cleared in this case.
    if (style->IsTrueTypeShown() && !text.IsMirrored()) {
        return false;
    }
    out.clear();
    const std::string string = text.GetTextString();
    if (string.empty()) {
        return true;
    }
    auto* font = dynamic_cast<Morvel3Font*>(style->GetStrokeFont());
    if (font == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    MorvelText copy(text.GetStyleIndex());
    if (!NormalizedCopy(text, copy)) {
        return false;
    }
    // The overlines come from the original text, since the copy loses its marks and is turned
    // below. Each bar becomes a polyline of two points, ahead of the glyph strokes.
    if (HasMark(string, '~')) {
        std::vector<std::unique_ptr<Line>> bars;
        text.OverlineSegments(bars);
        for (const auto& bar : bars) {
            AppPoint a;
            AppPoint b;
            bar->GetEndPoints(a, b);
            out.push_back({a, b});
        }
    }
    const std::string shown = WithoutMarks(string);
    copy.SetText(shown.c_str());
    copy.SetJustification(0, false);
    const AppPoint anchor = copy.GetLocation();
    // The half turn and the flip come before justification, angle and mirroring are read, so the
    // values below are those of the changed copy.
    copy.Rotate(1800, &anchor, 0);
    copy.Flip(&anchor, 0);

    const int32_t h = font->height;
    const int32_t savedSpacing = font->lineSpacing;
    // Measure() and StrokeTextBox() both read this spacing, so it has to stay set across the two.
    // At a height of 80 it is 20 for several lines and 10 for one. A return added before the
    // restore would leave the style's font changed.
    font->lineSpacing = HasMark(string, '\r') ? h / 4 : h / 8;
    TextExtent extent;
    font->Measure(shown.c_str(), extent);
    // A negative code counts as 0. The remainder by 4 counts half widths and the quotient half
    // heights: code 6 shifts by two half widths and one half height.
    const int32_t code = std::max(copy.GetJustification(), 0);
    const int64_t dx = int64_t{code % 4} * (extent.width / 2);
    AppPoint at(Clamp32(copy.IsMirrored() ? anchor.x + dx : anchor.x - dx),
                Clamp32(anchor.y - int64_t{code / 4} * (extent.height / 2)));
    const int32_t angle = copy.GetRotation();
    // Turns the shifted corner about the anchor, the other way round for a mirrored text: 900
    // becomes 2700, and the remainder keeps 0 at 0.
    at.Rotate(copy.IsMirrored() ? (3600 - angle) % 3600 : angle, anchor);
    // The box itself is not turned; StrokeTextBox() applies the angle to the strokes.
    const GenRect box(at.x, at.y, Clamp32(int64_t{at.x} + extent.width),
                      Clamp32(int64_t{at.y} + extent.height));
    const bool ok = StrokeTextBox(*font, shown.c_str(), box, angle, copy.IsMirrored(), out);
    font->lineSpacing = savedSpacing;
    return ok;
}

bool StrokeTrueTypeText(const MorvelText& text, GlyphOutlineSets& out) {
    ZASSERT(CurrentPort != nullptr);
    const TextStyle* style = text.GetTextStyle();
    if (style == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Mirrored text is outlined only when PlatformIsNT is set; otherwise it is left to
    // StrokeText(), which accepts it.
    if (!style->IsTrueTypeShown() || (!PlatformIsNT && text.IsMirrored())) {
        return false;
    }
    out.clear();
    std::string string = text.GetTextString();
    if (string.empty()) {
        return true;
    }
    const TTFont* font = style->GetTrueTypeFont();
    if (font == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    MorvelText copy(text.GetStyleIndex());
    if (!NormalizedCopy(text, copy)) {
        return false;
    }
    // Lines are placed from the bottom up, so each trailing break would raise the text by one
    // cell: at a height of 100, two of them would lift it by 200.
    while (string.size() >= 2 && string.compare(string.size() - 2, 2, "\r\n") == 0) {
        string.resize(string.size() - 2);
    }
    ZASSERT(string.empty() || string.back() != '\r');
    copy.SetText(WithoutMarks(string).c_str());
    if (copy.GetRightReading() != 1) {
        copy.SetJustification(0, false);
    }
    // The copy's location becomes the anchor, the point about which the outlines are turned and
    // mirrored.
    return StrokeTrueTypeOutlines(*font, copy.GetTextPtr(), font->height, copy.GetRotation(),
                                  copy.IsMirrored(), copy.GetLocation(), out);
}

}  // namespace TextStrokeUtils
