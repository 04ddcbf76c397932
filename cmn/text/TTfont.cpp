// TrueType fonts: record 89, measuring with the face's advances, drawing glyph outlines.
#include "cmn/text/TTfont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/GenStr.h"
#include "platform/graphics/FontFace.h"

namespace {

// Heights are rounded to whole points here, so log font heights and measured widths move in steps
// of one point.
int32_t Points(int64_t length) {
    return static_cast<int32_t>(
        RoundHalfAway(static_cast<double>(length) / TTFont::kUnitsPerPoint));
}

// Curves become this many straight pieces.
constexpr int32_t kCurveSteps = 8;

// Point kind 1 is the control point of a quadratic curve and is followed by its end; kind 2 is the
// first of two cubic control points, also followed by the end. A curve whose end isn't in the
// contour adds its points as straight corners. The contour is not closed here; Draw does that.
void Flatten(const plat::OutlineContour& contour, std::vector<std::pair<double, double>>& out) {
    out.clear();
    if (contour.empty()) {
        return;
    }
    out.emplace_back(contour[0].x, contour[0].y);
    size_t i = 1;
    while (i < contour.size()) {
        const plat::OutlinePoint& p = contour[i];
        // The start is copied, not referenced, because emplace_back may move the vector's storage
        // while the curve is being added.
        const auto [x0, y0] = out.back();
        if (p.kind == 1 && i + 1 < contour.size()) {
            const plat::OutlinePoint& e = contour[i + 1];
            for (int32_t s = 1; s <= kCurveSteps; ++s) {
                // t starts at 1/8, since the start point is already in the list, and reaches
                // exactly 1, so the last piece ends on the curve's end. From (0, 0) with control
                // (8, 16) and end (16, 0), the fourth step gives (8, 8).
                const double t = static_cast<double>(s) / kCurveSteps;
                const double u = 1 - t;
                out.emplace_back(u * u * x0 + 2 * u * t * p.x + t * t * e.x,
                                 u * u * y0 + 2 * u * t * p.y + t * t * e.y);
            }
            i += 2;
        } else if (p.kind == 2 && i + 2 < contour.size()) {
            const plat::OutlinePoint& q = contour[i + 1];
            const plat::OutlinePoint& e = contour[i + 2];
            for (int32_t s = 1; s <= kCurveSteps; ++s) {
                const double t = static_cast<double>(s) / kCurveSteps;
                const double u = 1 - t;
                out.emplace_back(
                    u * u * u * x0 + 3 * u * u * t * p.x + 3 * u * t * t * q.x + t * t * t * e.x,
                    u * u * u * y0 + 3 * u * u * t * p.y + 3 * u * t * t * q.y + t * t * t * e.y);
            }
            i += 3;
        } else {
            out.emplace_back(p.x, p.y);
            ++i;
        }
    }
}

}  // namespace

// Faces are compared with regard to case here, unlike in IsEqual, so a change of case alone makes
// Measure work the text out again.
bool TTLogFont::operator==(const TTLogFont& o) const {
    return height == o.height && width == o.width && escapement == o.escapement &&
           orientation == o.orientation && weight == o.weight && italic == o.italic &&
           underline == o.underline && strikeOut == o.strikeOut && charSet == o.charSet &&
           outPrecision == o.outPrecision && clipPrecision == o.clipPrecision &&
           quality == o.quality && pitchAndFamily == o.pitchAndFamily &&
           std::strcmp(face, o.face) == 0;
}

// At 2540000 units to the inch, 317500 is an eighth of an inch, or 9 points. The pen width is a
// sixteenth of the height with the fraction dropped: 317500 / 16 = 19843. There is no log font
// yet, so Select must run before measuring, drawing or writing.
TTFont::TTFont() : MorvelFont(317500, 19843, kKindTrueType, 1, "Arial", 0, 400, 0) {}

TTFont::~TTFont() = default;

void TTFont::SetName(const char* name) {
    ZASSERT(name != nullptr && *name != '\0');
    if (name != nullptr && *name != '\0') {
        StoreFace(name, kFaceSize - 1);
    }
}

void TTFont::SetStrokeWidth(int32_t) {
    // The pen width of a TrueType font follows its height.
    ZASSERT_FAILED();
}

bool TTFont::Select(const char* name, int32_t fam, int32_t h, int32_t, int16_t w, uint8_t it) {
    SetName(name);
    family = fam;
    height = h;
    italic = it;
    weight = w;
    // The pen width passed in is ignored and derived from the height, as in SetHeight.
    strokeWidth = h / 16;
    // Select works once per object, because an existing log font makes it fail. Later changes of
    // height go through SetHeight.
    ZASSERT(!logFont_);
    if (logFont_) {
        return false;
    }
    logFont_ = std::make_unique<TTLogFont>();
    BuildLogFont();
    return true;
}

// Rebuilds only the height, weight, italic and face. The character set, precision, quality and
// pitch bytes are left alone, so values set by Read or SetLogFontBytes outlive a change of height.
void TTFont::BuildLogFont() {
    logFont_->height = RoundToCoord(static_cast<double>(Points(height)) * kDpi / 72.0);
    logFont_->weight = weight;
    logFont_->italic = italic;
    std::memset(logFont_->face, 0, sizeof logFont_->face);
    StrCopyBounded(logFont_->face, face, static_cast<int32_t>(sizeof logFont_->face));
}

void TTFont::SetHeight(int32_t newHeight) {
    height = newHeight;
    strokeWidth = newHeight / 16;
    // Before Select there is nothing to rebuild; Select will use the new members when it makes the
    // log font.
    if (logFont_) {
        BuildLogFont();
    }
}

bool TTFont::WriteTextExtras(ReportWriter* writer) const {
    if (!logFont_) {
        ZASSERT_FAILED();
        return false;
    }
    auto clause = [&](uint32_t keyword, int32_t value) {
        return WriteAsciiKeyword(writer, keyword) && ReportInt(writer, "%d)\n", value);
    };
    // The clauses are joined by &&, so the order here is the order in the output and the first
    // failed write stops the rest. The italic clause appears only for an italic font and carries a
    // keyword instead of a number.
    return clause(10494, weight) &&
           (italic == 0 || (WriteAsciiKeyword(writer, 10493) && WriteAsciiKeyword(writer, 10474) &&
                            writer->WriteText(")\n"))) &&
           clause(10502, logFont_->charSet) && clause(10497, logFont_->outPrecision) &&
           clause(10498, logFont_->clipPrecision) && clause(10499, logFont_->quality) &&
           clause(10500, logFont_->pitchAndFamily);
}

bool TTFont::SetLogFontBytes(uint8_t charSet, uint8_t outPrecision, uint8_t clipPrecision,
                             uint8_t quality, uint8_t pitchAndFamily) {
    ZASSERT(logFont_ != nullptr);
    // The bytes live in the log font, so Select must have run first.
    if (!logFont_) {
        return false;
    }
    logFont_->charSet = charSet;
    logFont_->outPrecision = outPrecision;
    logFont_->clipPrecision = clipPrecision;
    logFont_->quality = quality;
    logFont_->pitchAndFamily = pitchAndFamily;
    return true;
}

bool TTFont::Read(FileObj& stream) {
    RecordHead head;
    if (!ReadRecordHead(stream, head)) {
        return false;
    }
    // A record may end before the weight or before the italic byte; the missing values then stay
    // at 400 and 0. Both are read before Select because Select takes them as arguments.
    int16_t storedWeight = 400;
    uint8_t storedItalic = 0;
    if (stream.HasBytesLeft() && !stream.GetInt16(&storedWeight)) {
        return false;
    }
    if (stream.HasBytesLeft() && !stream.GetByte(&storedItalic)) {
        return false;
    }
    // Select makes the log font that the rest of the record is stored into, so it has to succeed
    // before those fields are read. As it works only once, Read needs a font that has not been
    // selected yet.
    if (head.face[0] == '\0' || !Select(head.face, head.family, head.height, head.strokeWidth,
                                        storedWeight, storedItalic)) {
        return false;
    }
    if (stream.HasBytesLeft()) {
        // These four come as a group: once any bytes are left, all four must be readable. They are
        // stored as 16-bit values and narrowed to the byte members.
        int16_t out = 0, clip = 0, quality = 0, pitch = 0;
        if (!stream.GetInt16(&out) || !stream.GetInt16(&clip) || !stream.GetInt16(&quality) ||
            !stream.GetInt16(&pitch)) {
            return false;
        }
        logFont_->outPrecision = static_cast<uint8_t>(out);
        logFont_->clipPrecision = static_cast<uint8_t>(clip);
        logFont_->quality = static_cast<uint8_t>(quality);
        logFont_->pitchAndFamily = static_cast<uint8_t>(pitch);
    }
    if (stream.HasBytesLeft() && !stream.GetByte(&logFont_->charSet)) {
        return false;
    }
    return true;
}

bool TTFont::Write(FileObj& stream) const {
    ZASSERT(logFont_ != nullptr);
    if (!logFont_) {
        return false;
    }
    // The order after the pen width must match Read: weight, italic, the four 16-bit values, then
    // the character set byte. A failed put ends the chain, and the record is then not closed.
    return stream.BeginRecord(GetRecordType()) && stream.PutInt16(static_cast<int16_t>(kind)) &&
           stream.PutInt16(static_cast<int16_t>(family)) && stream.PutString(face) &&
           stream.PutInt32(height) && stream.PutInt32(height / 16) && stream.PutInt16(weight) &&
           stream.PutByte(italic) && stream.PutInt16(logFont_->outPrecision) &&
           stream.PutInt16(logFont_->clipPrecision) && stream.PutInt16(logFont_->quality) &&
           stream.PutInt16(logFont_->pitchAndFamily) && stream.PutByte(logFont_->charSet) &&
           stream.EndRecord();
}

MorvelFont* TTFont::Clone() const {
    auto* copy = new TTFont();
    // Select gives the copy a log font of its own. On failure the half-made copy is deleted and
    // the result is null; otherwise the caller owns it.
    if (!copy->Select(face, family, height, GetStrokeWidth(), weight, italic)) {
        delete copy;
        return nullptr;
    }
    if (logFont_) {
        *copy->logFont_ = *logFont_;
    }
    return copy;
}

bool TTFont::IsEqual(const MorvelFont& other) const {
    ZASSERT(logFont_ != nullptr);
    // The cast rejects fonts of other classes, whose log font could not be compared.
    const auto* o = dynamic_cast<const TTFont*>(&other);
    if (!logFont_ || o == nullptr || !o->logFont_) {
        return false;
    }
    return height == o->height && GetStrokeWidth() == o->GetStrokeWidth() && kind == o->kind &&
           family == o->family && StrCompareNoCase(face, o->face) == 0 && weight == o->weight &&
           italic == o->italic && logFont_->outPrecision == o->logFont_->outPrecision &&
           logFont_->clipPrecision == o->logFont_->clipPrecision &&
           logFont_->quality == o->logFont_->quality &&
           logFont_->pitchAndFamily == o->logFont_->pitchAndFamily;
}

// The face is opened anew for each measure or draw from the current name, weight and italic, so a
// change to them needs no reset here. Callers must check for null.
std::shared_ptr<plat::FontFace> TTFont::GetFace() const {
    return plat::FontFace::Open(face, weight, italic != 0);
}

double TTFont::AscentRatio() const {
    const auto fontFace = GetFace();
    if (!fontFace) {
        return 0.0;
    }
    // The metrics scale with the cell, so any cell measures the ratio.
    constexpr double cell = 1000.0;
    const double ratio = fontFace->Ascent(cell) / cell;
    // 0.0 stands for no usable ratio: no face, or an ascent that isn't finite and positive. An
    // ascent of 905 on the cell of 1000 gives 0.905.
    return std::isfinite(ratio) && ratio > 0.0 ? ratio : 0.0;
}

void TTFont::MeasurePixels(const char* text, double cellHeight, double& width,
                           int32_t& lines) const {
    width = 0.0;
    lines = 0;
    // Without a face both results stay 0, which Measure has to allow for. The text must not be
    // null; Measure checks that before calling.
    const auto fontFace = GetFace();
    if (!fontFace) {
        return;
    }
    ForEachTextLine(text, [&](const char* line, int32_t length) {
        double lineWidth = 0.0;
        for (int32_t i = 0; i < length; ++i) {
            // A line's width is the plain sum of its advances, and the widest line counts.
            lineWidth += fontFace->Advance(
                plat::Windows1252ToUnicode(static_cast<uint8_t>(line[i])), cellHeight);
        }
        width = std::max(width, lineWidth);
        ++lines;
    });
}

bool TTFont::Measure(const char* text, TextExtent& extent) {
    extent = {};
    ZASSERT(text != nullptr && logFont_ != nullptr);
    if (text == nullptr || !logFont_) {
        return false;
    }
    if (cached_ && cachedLogFont_ == *logFont_ && cachedText_ == text) {
        extent = cachedExtent_;
        return true;
    }
    // The face is measured one inch high and scaled to the nominal height.
    double width = 0.0;
    int32_t lines = 0;
    MeasurePixels(text, kDpi, width, lines);
    const double total = static_cast<double>(kDpi) * lines;
    double nominal = 0.0;
    // The total is 0 when no face was opened, and the guard avoids dividing by it; the text then
    // gets width 0 and height 0.
    if (total > 0) {
        // Scales the width from the one-inch cell down to the font's size in pixels. One line at
        // height 317500 is 9 points, or an eighth of an inch, so a text 3 × kDpi wide becomes 3 ×
        // kDpi / 8, rounded to a whole pixel. The number of lines stands both above and below the
        // division.
        nominal = RoundHalfAway(static_cast<double>(Points(int64_t{height} * lines)) * kDpi / 72.0 *
                                width / total);
    }
    extent.width = RoundToCoord(2540000.0 / kDpi * nominal);
    // The product is formed in 64 bits and held between 0 and INT32_MAX: two lines of 317500 make
    // 635000.
    extent.height =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{height} * lines, 0, INT32_MAX));
    cachedLogFont_ = *logFont_;
    cachedText_ = text;
    cachedExtent_ = extent;
    cached_ = true;
    return true;
}

bool TTFont::Draw(APort* port, const char* text, const GenRect& box, uint32_t colour, int32_t angle,
                  bool mirror, bool transparent) {
    ZASSERT(port != nullptr && text != nullptr && logFont_ != nullptr);
    plat::Dc* dc = port != nullptr ? port->GetDc() : nullptr;
    ZASSERT(dc != nullptr);
    if (dc == nullptr || text == nullptr || !logFont_) {
        return false;
    }
    const auto fontFace = GetFace();
    if (!fontFace) {
        return false;
    }
    AppPoint corner(box.left, box.bottom);
    port->WorldToDevice(corner);
    // A box whose top lies below its bottom counts as height 0.
    int32_t hd =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{box.top} - box.bottom, 0, INT32_MAX));
    int32_t fontHd = height;
    port->LengthToDeviceY(&hd);
    port->LengthToDeviceY(&fontHd);
    // The glyph cell is one device unit smaller than the font height but never negative, while
    // lines are still spaced by the full height.
    const double cell = std::max(fontHd - 1, 0);
    const double left = corner.x;
    const double bottom = corner.y;
    const double top = bottom - hd;

    // Quarter turns get exact values, because a computed sine or cosine of such an angle is not
    // exactly 0 and could shift rounded points.
    double s = 0.0;
    double c = 1.0;
    switch (angle) {
        case 0:
        case 3600:
            break;
        case 900:
            s = 1.0;
            c = 0.0;
            break;
        case 1800:
            s = 0.0;
            c = -1.0;
            break;
        case 2700:
            s = -1.0;
            c = 0.0;
            break;
        default: {
            // Tenths of a degree to radians, with 4 × atan(1) as pi: 450 gives pi / 4.
            const double a = angle * (4.0 * std::atan(1.0)) / 1800.0;
            s = std::sin(a);
            c = std::cos(a);
        }
    }
    const double ascent = fontFace->Ascent(cell);

    // The setters hand back the former brush, pen and fill mode, which are put back at the end.
    // Any new return between here and there must restore them too.
    const plat::Brush oldBrush =
        dc->SetBrush({plat::BrushStyle::Solid, plat::Hatch::Horizontal, colour});
    // With the null pen glyphs are only filled, so no outline thickens them and the joins between
    // contours leave no line.
    const plat::Pen oldPen = dc->SetPen(plat::kNullPen);
    const plat::FillMode oldFill = dc->SetFillMode(plat::FillMode::Alternate);

    std::vector<plat::OutlineContour> contours;
    std::vector<std::pair<double, double>> flat;
    std::vector<plat::DevPoint> points;
    int32_t lineIndex = 0;
    ForEachTextLine(text, [&](const char* line, int32_t length) {
        // The line's top-left corner relative to the box's left-bottom corner, unturned.
        const double lineDy = (top + lineIndex * static_cast<double>(fontHd)) - bottom;
        ++lineIndex;
        double pen = 0.0;
        for (int32_t i = 0; i < length; ++i) {
            // The cast to an unsigned byte matters from 0x80 up, where a signed char would be
            // negative: 0xE9 must arrive as 233.
            const uint32_t ch = plat::Windows1252ToUnicode(static_cast<uint8_t>(line[i]));
            // A character without an outline draws nothing, but the pen below still moves on by
            // its advance.
            if (fontFace->Outline(ch, cell, contours)) {
                points.clear();
                plat::DevPoint anchor{};
                for (size_t k = 0; k < contours.size(); ++k) {
                    Flatten(contours[k], flat);
                    const size_t first = points.size();
                    for (const auto& [gx, gy] : flat) {
                        const double dx = pen + gx;
                        // Outline y grows upwards from the baseline and device y downwards, hence
                        // the minus: with lineDy -240 and ascent 90, a point 30 above the baseline
                        // gets -180.
                        const double dy = lineDy + ascent - gy;
                        // Turns the offset about the box's left-bottom corner. At 900, s is 1 and
                        // c is 0, so the offset (10, -20) lands 20 to the left of the corner and
                        // 10 above it: the text runs upwards.
                        double x = left + dx * c + dy * s;
                        const double y = bottom - dx * s + dy * c;
                        if (mirror) {
                            // The mirror acts after the turn, about the box's left edge: with left
                            // at 100, x = 130 becomes 70.
                            x = 2 * left - x;
                        }
                        points.push_back({RoundToCoord(x), RoundToCoord(y)});
                    }
                    // An empty contour adds nothing, and points[first] below would lie past the
                    // end.
                    if (points.size() == first) {
                        continue;
                    }
                    // Contours join through their first points; the joins cancel out in the
                    // alternate fill, so holes stay open.
                    if (first == 0) {
                        anchor = points[0];
                    }
                    // Closes the contour, then returns to the anchor for any contour after the
                    // first. Contours A B C and D E F give A B C A D E F D A, where the join from
                    // A to D is run back from D to A.
                    points.push_back(points[first]);
                    if (first != 0) {
                        points.push_back(anchor);
                    }
                }
                // Fewer than three points enclose no area.
                if (points.size() >= 3) {
                    dc->Polygon(points.data(), static_cast<int32_t>(points.size()));
                }
            }
            // The pen stays a double and only finished points are rounded, so rounding errors
            // don't add up along the line.
            pen += fontFace->Advance(ch, cell);
        }
    });

    dc->SetFillMode(oldFill);
    dc->SetPen(oldPen);
    dc->SetBrush(oldBrush);
    return true;
}
