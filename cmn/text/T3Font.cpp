// Measuring and drawing stroke text.
#include "cmn/text/T3Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/text/FontData.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/T3FntMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/Dbcs.h"
#include "gen/GenMath.h"
#include "gen/GenStr.h"

namespace {

constexpr const char* kFallbackFace = "QUALITY";
// The port kind whose text is never drawn as wide segments.
constexpr int32_t kT3TextPortKind = 3;

std::set<std::string>& WarnedFaces() {
    static std::set<std::string> faces;
    return faces;
}

std::string UpperName(const char* face) {
    std::string key = face != nullptr ? face : "";
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

// Warning 5053 for a face that could not be loaded, once per face.
void WarnFallback(const char* face) {
    // The insert reports true only for a name not yet in the set. Names are keyed in upper case,
    // so "abc" and "ABC" share one warning; null counts as the empty name.
    if (WarnedFaces().insert(UpperName(face)).second) {
        WarningBox(kButtonsOk, kMsgFontFallback, nullptr, face != nullptr ? face : "",
                   kFallbackFace);
    }
}

int32_t Round(double v) {
    const double r = RoundHalfAway(v);
    // Casting a double outside the int32 range is undefined behaviour, so the value saturates
    // before the cast.
    if (r > 2147483647.0) {
        return INT32_MAX;
    }
    if (r < -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(r);
}

// One line's glyph drawing: collects a polyline at a time and hands it to the port.
struct LineDrawer {
    APort* port;
    plat::Dc* dc;
    // A reference to the shared scratch buffer, so its capacity lasts from line to line and no
    // drawer owns the points.
    std::vector<plat::DevPoint>& points;
    plat::DevPoint start;
    int32_t turn;  // tenths of a degree
    int32_t axis;  // mirror axis X0
    bool mirror;
    bool direct;

    // Ends the pending polyline: its points are turned in place, drawn and dropped. A caller that
    // wants to go on from the last point must copy it before the call, because afterwards it is
    // gone, and it would also have been turned already.
    void Flush() {
        const int32_t n = static_cast<int32_t>(points.size());
        // A single point draws nothing on any device.
        if (n >= 2) {
            if (!direct) {
                // Points are gathered unturned about the line's start, and turn and mirror are
                // applied only here, once for each point. A direct drawer skips this, since
                // neither would move a point.
                const StrokeTurn turned(turn, start.x, start.y, mirror, axis);
                for (plat::DevPoint& p : points) {
                    turned.Apply(p.x, p.y);
                }
            }
            DisplayMgrHooks* display = GetDisplayMgrHooks();
            if (display != nullptr && display->DrawsWideTextLines() && !display->DrawsThinText() &&
                port->kind != kT3TextPortKind) {
                DrawWideSegments();
            } else {
                port->DevicePolyline(dc, points.data(), n);
            }
        }
        points.clear();
    }

    // The pending points as wide segments in world units at the pen's width and colour, with
    // the port's orientation flags off so that the points map back where they came from.
    void DrawWideSegments() {
        int32_t style = 0;
        int32_t width = 0;
        plat::Colour colour = 0;
        // The port's current pen supplies the width and colour, so the caller must have selected
        // the pen before drawing the text.
        port->GetCurrentPen(&style, &width, &colour);
        const bool mirrored = port->mirror;
        const bool rotated = port->rotate;
        port->mirror = false;
        port->rotate = false;
        // n points give n - 1 segments; writing the bound as i + 1 avoids the unsigned wrap that
        // size() - 1 would have on an empty list.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            AppPoint a(points[i].x, points[i].y);
            AppPoint b(points[i + 1].x, points[i + 1].y);
            port->DeviceToWorld(a);
            port->DeviceToWorld(b);
            port->DrawWideLine(a, b, width, colour);
        }
        port->mirror = mirrored;
        port->rotate = rotated;
    }
};

// The glyphs of one line in the double-byte layout: a lead byte and the byte after it form one
// character (wide); a pair without a glyph, a glyph of width 0 and a lead byte that ends the
// line become "?" (the last also ends the line).
template <typename Fn>
void ForEachKanjiGlyph(const StrokeFontData& data, const char* line, int32_t length, Fn&& fn) {
    constexpr int32_t kQuestionMark = 63;
    for (int32_t i = 0; i < length;) {
        const auto lead = static_cast<unsigned char>(line[i]);
        if (!IsDbcsLeadByte(lead)) {
            fn(static_cast<int32_t>(lead), false);
            ++i;
            continue;
        }
        if (i + 1 >= length) {
            fn(kQuestionMark, true);
            return;
        }
        // The lead byte becomes the high half: 0x82 followed by 0xA0 gives 0x82A0. The casts to
        // unsigned char keep bytes from 0x80 up from being sign-extended.
        const auto code =
            static_cast<uint16_t>((lead << 8) | static_cast<unsigned char>(line[i + 1]));
        const uint16_t glyph = SjisToGlyphIndex(code);
        // Both bytes are used up before the glyph is checked, so a pair without a glyph yields a
        // single "?" and the next character starts at the right byte.
        i += 2;
        if (glyph == kNoGlyph || data.Width(glyph) == 0) {
            fn(kQuestionMark, true);
        } else {
            fn(static_cast<int32_t>(glyph), true);
        }
    }
}

// One buffer serves all stroke drawing. Draw empties it before use, and two drawings must not run
// at the same time over it.
std::vector<plat::DevPoint>& ScratchPoints() {
    static std::vector<plat::DevPoint> points;
    if (points.capacity() < 256) {
        points.reserve(256);
    }
    return points;
}

// One line of the double-byte layout: every glyph read from the font file, the double-byte
// ones scaled by the divisor of 16 units without the descender, twice their width in advance.
void DrawKanjiLine(StrokeFontData& data, const char* line, int32_t length, LineDrawer& drawer,
                   int64_t baseline, int32_t wd, int32_t e, int32_t d16) {
    constexpr int32_t kSpace = 32;
    StrokeOp ops[StrokeFontData::kMaxOps];
    const plat::DevPoint start = drawer.start;
    int64_t penX = start.x;
    int64_t widthSum = 0;
    ForEachKanjiGlyph(data, line, length, [&](int32_t glyph, bool) {
        if (!data.InRange(glyph)) {
            return;
        }
        if (data.GetGlyph(glyph, ops, StrokeFontData::kMaxOps) == nullptr) {
            return;
        }
        // The glyph index picks the scale. From 256 up, a glyph is scaled by d16 and stands on the
        // line's start; below that it is scaled by e and stands on the baseline, which lies higher
        // by the descent.
        const bool wide = glyph >= 256;
        const int32_t divisor = wide ? d16 : e;
        const int64_t y0 = wide ? start.y : baseline;
        const int32_t count = data.glyphCounts[static_cast<size_t>(glyph)];
        for (int32_t k = 0; k < count; ++k) {
            const StrokeOp& op = ops[k];
            if (op.op == 0) {
                // The advance is added when the end op is met. The pen is worked out afresh from
                // the sum of widths, so truncation doesn't pile up: three glyphs of width 10 with
                // wd 100 and e 30 put the pen at 33, 66 and 100, where adding truncated steps
                // would give 99.
                widthSum += (wide ? 2 : 1) * data.Width(glyph);
                penX = start.x + int64_t{MulDivTrunc(widthSum, wd, e)};
                break;
            }
            if (op.op != 2 && op.op != 3) {
                continue;
            }
            if (op.op == 2 && !drawer.points.empty()) {
                if (glyph == kSpace) {
                    drawer.points.clear();
                } else {
                    drawer.Flush();
                }
            }
            if (drawer.points.size() >= 256) {
                // The copy is taken before Flush, which turns the points and then clears them.
                // Pushed back unturned, it starts the next piece, so the two pieces meet without a
                // gap.
                const plat::DevPoint last = drawer.points.back();
                drawer.Flush();
                drawer.points.push_back(last);
            }
            drawer.points.push_back({Clamp32(penX + MulDivTrunc(op.x, wd, divisor)),
                                     Clamp32(y0 - MulDivTrunc(op.y, wd, divisor))});
        }
    });
    drawer.Flush();
}

}  // namespace

int32_t MulDivTrunc(int64_t a, int64_t b, int64_t c) {
    if (c == 0) {
        return 0;
    }
    // Operands are 32-bit, so the product fits in 64 bits exactly.
    return Clamp32(a * b / c);
}

void StrokeLineStart(int32_t x0, int32_t y0, int64_t lineY, int32_t angle, int32_t& x, int32_t& y) {
    x = x0;
    y = Clamp32(lineY);
    if (angle != 0 && angle != 3600) {
        const double phi = TenthsToRadians(3600 - angle);
        const double dy = static_cast<double>(lineY - y0);
        x = Round(x0 - dy * std::sin(phi));
        y = Round(y0 + dy * std::cos(phi));
    }
}

// Sine and cosine are worked out once here, since Apply runs for each point of a polyline.
StrokeTurn::StrokeTurn(int32_t turn, int32_t startX, int32_t startY, bool mirror, int32_t axis)
    : turn_(turn),
      startX_(startX),
      startY_(startY),
      mirror_(mirror),
      axis_(axis),
      cos_(std::cos(TenthsToRadians(turn))),
      sin_(std::sin(TenthsToRadians(turn))) {}

void StrokeTurn::Apply(int32_t& x, int32_t& y) const {
    // The differences are taken in 64 bits, because two int32 coordinates can lie further apart
    // than an int32 holds.
    const int64_t dx = int64_t{x} - startX_;
    const int64_t dy = int64_t{y} - startY_;
    int64_t rx = dx;
    int64_t ry = dy;
    // Device y grows downwards, so a turn of 900 takes the offset (10, 0) to (0, 10), below the
    // start, and 2700 takes it to (0, -10), above it.
    switch (turn_) {
        case 900:
            rx = -dy;
            ry = dx;
            break;
        case 1800:
            rx = -dx;
            ry = -dy;
            break;
        case 2700:
            rx = dy;
            ry = -dx;
            break;
        case 0:
        case 3600:
            break;
        default:
            rx = Round(dx * cos_ - dy * sin_);
            ry = Round(dx * sin_ + dy * cos_);
            break;
    }
    int64_t turnedX = startX_ + rx;
    if (mirror_) {
        // Mirroring comes after the turn, so it flips the turned text as a whole: with the axis at
        // 100, x = 130 becomes 70.
        turnedX = 2 * axis_ - turnedX;
    }
    x = Clamp32(turnedX);
    y = Clamp32(startY_ + ry);
}

// After this, a face that was already reported can raise its warning again.
void Morvel3Font::ResetFallbackWarnings() {
    WarnedFaces().clear();
}

Morvel3Font::Morvel3Font() : MorvelFont(0, 0, kKindStroke, 0, nullptr, 0, 400, 0) {}

bool Morvel3Font::Select(const char* name, int32_t fam, int32_t h, int32_t width, int16_t w,
                         uint8_t it) {
    ZASSERT(name != nullptr && *name != '\0');
    Morvel3FontMgr* mgr = GetEnvStrokeFontMgr();
    ZASSERT(mgr != nullptr);
    ZASSERT(kind == kKindStroke);
    if (mgr == nullptr) {
        return false;
    }
    family = fam;
    // The asked-for face is stored before loading. If the fallback is used, its name replaces it
    // below, so that GetFontData finds the data that was really loaded. If the fallback fails as
    // well, the asked-for name stays and the result is false.
    StoreFace(name, kFaceSize - 1);
    height = h;
    strokeWidth = width;
    weight = w;
    italic = it;
    if (name != nullptr && *name != '\0' && mgr->Load(name)) {
        return true;
    }
    WarnFallback(name);
    if (!mgr->Load(kFallbackFace)) {
        return false;
    }
    StoreFace(kFallbackFace, kFaceSize - 1);
    return true;
}

void Morvel3Font::SetName(const char* name) {
    ZASSERT(name != nullptr && *name != '\0');
    Morvel3FontMgr* mgr = GetEnvStrokeFontMgr();
    ZASSERT(mgr != nullptr);
    // Without a manager or a name the current face stays. An empty name, by contrast, goes on to
    // the warning and the fallback.
    if (mgr == nullptr || name == nullptr) {
        return;
    }
    if (*name != '\0' && mgr->Load(name)) {
        // Eight characters are enough here, because the manager compares no more than that.
        StoreFace(name, 8);
        return;
    }
    WarnFallback(name);
    const bool loaded = mgr->Load(kFallbackFace);
    ZASSERT(loaded);
    StoreFace(kFallbackFace, 8);
}

// The members are copied directly instead of through Select, so cloning loads no face and raises
// no warning. The copy starts with an empty look-up of its own. The caller owns the result.
MorvelFont* Morvel3Font::Clone() const {
    auto* copy = new Morvel3Font();
    copy->kind = kind;
    copy->family = family;
    std::memcpy(copy->face, face, sizeof face);
    copy->height = height;
    copy->strokeWidth = strokeWidth;
    copy->weight = weight;
    copy->italic = italic;
    return copy;
}

bool Morvel3Font::IsEqual(const MorvelFont& other) const {
    // Weight and italic don't count, and neither Measure nor Draw uses them. Faces match without
    // regard to case, as they do in the manager.
    return height == other.height && GetStrokeWidth() == other.GetStrokeWidth() &&
           kind == other.kind && family == other.family && StrCompareNoCase(face, other.face) == 0;
}

StrokeFontData* Morvel3Font::GetFontData() const {
    Morvel3FontMgr* mgr = GetEnvStrokeFontMgr();
    if (mgr == nullptr) {
        return nullptr;
    }
    // Every measure and draw comes through here: the manager is asked again only when the face
    // or a manager changed. It looks faces up by their first eight characters.
    if (found_.mgr != mgr || found_.stamp != Morvel3FontMgr::Stamp() ||
        std::strncmp(found_.key, face, 8) != 0) {
        found_.mgr = mgr;
        found_.stamp = Morvel3FontMgr::Stamp();
        std::memset(found_.key, 0, sizeof found_.key);
        std::memcpy(found_.key, face, strnlen(face, 8));
        // A failed look-up is kept too: Find gives -1, GetAt turns it into null, and that null is
        // the answer until the stamp, the manager or the face changes.
        found_.data = mgr->GetAt(mgr->Find(face));
    }
    StrokeFontData* data = found_.data;
    return data != nullptr && data->loaded ? data : nullptr;
}

bool Morvel3Font::Measure(const char* text, TextExtent& extent) {
    extent = {};
    ZASSERT(text != nullptr);
    const StrokeFontData* data = GetFontData();
    if (text == nullptr || data == nullptr) {
        return false;
    }
    const int32_t cell = data->cellHeight;
    // The line spacing is converted from world units to font units: with cell 20, height 1000 and
    // spacing 200, a line is 20 + 4 = 24 units high. A height of 0 makes the added part 0.
    const int32_t lineHeight = cell + MulDivTrunc(cell, lineSpacing, height);
    int64_t maxWidth = 0;
    int64_t lines = 0;
    ForEachTextLine(text, [&](const char* line, int32_t length) {
        int64_t width = 0;
        if (data->layout == 1) {
            ForEachKanjiGlyph(*data, line, length, [&](int32_t glyph, bool wide) {
                if (data->InRange(glyph)) {
                    width += (wide ? 2 : 1) * data->Width(glyph);
                }
            });
        } else {
            for (int32_t i = 0; i < length; ++i) {
                const int32_t code = static_cast<unsigned char>(line[i]);
                if (data->InRange(code)) {
                    width += data->Width(code);
                }
            }
        }
        maxWidth = std::max(maxWidth, width);
        ++lines;
    });
    // Widths are summed in font units and scaled only once, so there is a single truncation. With
    // cell 20 and height 1000, a widest line of 45 units measures 2250, and two lines of 24 units
    // measure 2400.
    extent.width = MulDivTrunc(height, maxWidth, cell);
    extent.height = MulDivTrunc(height, lines * lineHeight, cell);
    return true;
}

bool Morvel3Font::Draw(APort* port, const char* text, const GenRect& box, uint32_t colour,
                       int32_t angle, bool mirror, bool transparent) {
    ZASSERT(port != nullptr && text != nullptr);
    if (port == nullptr || text == nullptr) {
        return false;
    }
    ZASSERT(GetEnvStrokeFontMgr() != nullptr);
    StrokeFontData* data = GetFontData();
    ZASSERT(data != nullptr);
    plat::Dc* dc = port->GetDc();
    ZASSERT(dc != nullptr);
    if (data == nullptr || dc == nullptr) {
        return false;
    }
    std::vector<plat::DevPoint>& points = ScratchPoints();
    points.clear();

    const int32_t cell = data->cellHeight;
    const int32_t w = Clamp32(int64_t{box.right} - box.left);
    const int32_t h = Clamp32(int64_t{box.top} - box.bottom);
    // The box width expressed in font units, so that v font units make v × wd ÷ e device units.
    // With cell 20, height 1000 and w 3000, e is 60; if wd is 300, one font unit is 5 device
    // units, and the whole cell gives 100, the font height on the device.
    const int32_t e = MulDivTrunc(cell, w, height);
    ZASSERT(e <= 0x7FFF);
    // The divisor of the double-byte glyphs.
    const int32_t d16 = MulDivTrunc(16, w, height);

    AppPoint corner(box.left, box.bottom);
    port->WorldToDevice(corner);
    int32_t wd = w;
    int32_t hd = h;
    int32_t fontHd = height;
    // These calls convert in place; w and h keep the world lengths, which e and d16 were made
    // from.
    port->LengthToDeviceX(wd);
    port->LengthToDeviceY(&hd);
    port->LengthToDeviceY(&fontHd);
    const int32_t x0 = corner.x;
    const int32_t y0 = corner.y;

    // The distance between lines on the device: a font height of 100 with spacing 200 and world
    // height 1000 gives 100 + 20 = 120.
    const int32_t advance = fontHd + MulDivTrunc(lineSpacing, fontHd, height);
    const int32_t descent = std::abs(static_cast<int32_t>(data->Descender()));
    // The turn runs the other way round from the text angle because device y grows downwards: an
    // angle of 900 becomes a turn of 2700, which makes the text run upwards.
    const int32_t turn = 3600 - angle;
    const bool direct = (turn == 0 || turn == 3600) && !mirror;
    const bool wide = wd >= 65536;
    // Font units to device units; the pen and baseline join before truncation on huge scales.
    auto scaled = [&](int64_t base, int64_t v, int32_t sign) -> int32_t {
        // In a box so narrow that e truncates to 0 there is no scale to divide by, so the points
        // collapse onto the base.
        if (e == 0) {
            return Clamp32(base);
        }
        if (wide) {
            // With wd 70000, e 20000 and v -1, the offset is -3.5: from a base of 100 the joined
            // sum 96.5 truncates to 96, whereas truncating the offset first gives 97.
            return Clamp32(static_cast<int64_t>(
                std::trunc(static_cast<double>(base) + sign * (double(v) * wd / e))));
        }
        return Clamp32(base + sign * int64_t{MulDivTrunc(v, wd, e)});
    };

    // lineY is the bottom edge of a line. With y0 500, hd 240 and an advance of 120, the first
    // line starts at 380 and the second at 500, the bottom of the box.
    int64_t lineY = int64_t{y0} - hd + advance;
    ForEachTextLine(text, [&](const char* line, int32_t length) {
        plat::DevPoint start;
        StrokeLineStart(x0, y0, lineY, angle, start.x, start.y);
        lineY += advance;

        // The line's start is already turned about the box corner, so the drawer turns the strokes
        // about that start only. The mirror axis is the box's left edge, the same for all lines.
        LineDrawer drawer{port, dc, points, start, turn, x0, mirror, direct};
        // Glyph y counts up from the baseline, which lies above the line's bottom by the descent:
        // 4 units at 5 device units each put it 20 higher.
        const int64_t baseline = int64_t{start.y} - MulDivTrunc(descent, wd, e);
        if (data->layout == 1) {
            DrawKanjiLine(*data, line, length, drawer, baseline, wd, e, d16);
            return;
        }
        auto penAt = [&](int64_t widthSum) { return int64_t{MulDivTrunc(widthSum, wd, e)}; };
        ForEachLineStroke(*data, line, length, start.x, penAt,
                          [&](const StrokeOp& op, int64_t penX) {
                              // Op 2 starts a new polyline, so whatever is pending is drawn first;
                              // otherwise a line would join the two strokes.
                              if (op.op == 2 && !points.empty()) {
                                  drawer.Flush();
                              }
                              if (points.size() >= 256) {
                                  // A polyline longer than the buffer goes on from its last point.
                                  const plat::DevPoint last = points.back();
                                  drawer.Flush();
                                  points.push_back(last);
                              }
                              points.push_back({scaled(penX, op.x, 1), scaled(baseline, op.y, -1)});
                          });
        // The last stroke of the line is drawn too.
        drawer.Flush();
    });
    points.clear();
    return true;
}
