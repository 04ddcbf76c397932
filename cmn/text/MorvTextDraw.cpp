// Drawing and erasing a text through the current port: the colour rules of the display
// manager, the box of a text too small to read, the right-reading and unmirror rules, line
// breaks and overlined runs.
#define ZASSERT_SOURCE "cmn/MorvText"
#include <algorithm>
#include <cstring>
#include <string>

#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/Dbcs.h"
#include "gen/GenMath.h"

namespace {

// The font of the text being drawn; one program-wide, as the port's text font is.
MorvelFont* gCurrentTextFont = nullptr;

constexpr plat::Colour kDragColour = 0xFFFFFF;
constexpr int32_t kTextPortKind = 3;

int32_t MirrorHorizontalPart(int32_t code) {
    return code / 4 * 4 + (2 - code % 4);
}

int32_t MirrorVerticalPart(int32_t code) {
    return (2 - code / 4) * 4 + code % 4;
}

TextExtent MeasureWith(MorvelFont* font, const char* text) {
    TextExtent extent;
    if (!font->Measure(text, extent)) {
        ZASSERT_FAILED();
    }
    return extent;
}

// The lines of a text up to each CR or LF; runs of them are one break.
std::vector<std::string> SplitAtBreaks(const char* text) {
    std::vector<std::string> lines;
    ForEachTextLine(text, [&](const char* line, int32_t length) {
        lines.emplace_back(line, static_cast<size_t>(length));
    });
    return lines;
}

}  // namespace

MorvelFont* GetCurrentTextFont() {
    return gCurrentTextFont;
}

plat::Colour MorvelText::StateColour() const {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (display == nullptr) {
        return 0;
    }
    if (selected != 0) {
        return display->SelectionColor();
    }
    if (highlight != 0) {
        return display->PaletteColor(highlight);
    }
    if (fixed != kNotFixed && display->ShowsFixedObjects()) {
        return display->FixedColor();
    }
    return display->GetLayerColor(layer, 4);
}

void MorvelText::DrawInPen(MorvelFont* font, int32_t penWidth, plat::Colour colour,
                           int32_t ropToSet) {
    APort* port = CurrentPort;
    const int32_t foundRop = port->rop;
    gCurrentTextFont = font;
    port->textFont = font;
    if (dragging != 0) {
        port->SetRop(APort::kRopXor);
        port->SelectPen(APort::kPenSolid, 1, kDragColour);
    } else {
        if (ropToSet >= 0) {
            port->SetRop(ropToSet);
        }
        port->SelectPen(APort::kPenSolid, penWidth, colour);
    }
    DrawBody();
    port->SetRop(foundRop);
    port->textFont = nullptr;
    gCurrentTextFont = nullptr;
}

void MorvelText::DrawWith(bool useColour, plat::Colour colour) {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (port == nullptr || display == nullptr) {
        ZASSERT(port != nullptr);
        ZASSERT(display != nullptr);
        return;
    }
    MorvelFont* font = GetFont(nullptr);
    if (font == nullptr) {
        return;
    }
    plat::Colour c = useColour ? colour : StateColour();
    const int32_t width =
        port->kind != kTextPortKind && display->DrawsThinText() ? 1 : font->GetStrokeWidth();
    int32_t rop = -1;
    if (selected != 0 || highlight != 0 || fixed != kNotFixed) {
        rop = APort::kRopCopy;
    } else if (display->IsDimming()) {
        c = display->DimColor(c);
    } else if (display->IsMergeDrawing()) {
        rop = APort::kRopMerge;
    }
    DrawInPen(font, width, c, rop);
}

void MorvelText::Draw(int32_t plain, int32_t color) {
    if (!text_ || GetStyleIndex() == kNoStyle || anchor.x == -1 || anchor.y == -1) {
        return;
    }
    DrawWith(plain != 0, static_cast<plat::Colour>(color));
}

void MorvelText::Erase() {
    if (!text_) {
        return;
    }
    MorvelFont* font = GetFont(nullptr);
    if (font == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (port == nullptr || !port->IsDrawing() || display == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const int32_t width = display->DrawsThinText() ? 1 : font->GetStrokeWidth();
    DrawInPen(font, width, display->BackgroundColor(), APort::kRopCopy);
}

void MorvelText::DrawBody() {
    APort* port = CurrentPort;
    MorvelFont* font = gCurrentTextFont;
    if (port == nullptr || font == nullptr || !text_) {
        ZASSERT(port != nullptr && font != nullptr);
        return;
    }
    const int32_t h = font->height;
    const int64_t pixel = std::max(port->pixelLength, 1);

    if (h < 6 * pixel) {
        // Too small to read: only the box.
        AppRect box = bounds;
        GetTextBox(box, GetTextStyle());
        if (GetRotation() % 900 == 0) {
            if (GetRotation() != 0) {
                box.Rotate90(anchor, GetRotation());
            }
            if (IsMirrored()) {
                box.MirrorAboutX(anchor);
            }
            port->DrawRect(box);
        } else {
            AppPoly poly;
            box.ToPolygon(anchor, GetRotation(), poly);
            if (IsMirrored()) {
                poly.MirrorAboutX(anchor);
            }
            port->DrawClosedPolyline(poly);
        }
        return;
    }

    AppPoint pen = anchor;
    int32_t angle = GetRotation();
    int32_t code = std::max(GetJustification(), 0);
    bool mirror = IsMirrored();
    const bool tilde = DbcsStrChr(text_->c_str(), '~') != nullptr;
    const bool cr = text_->find('\r') != std::string::npos;

    if (rightReading != kRightReadingOff) {
        ApplyRightReading(angle, code);
    } else {
        if (RightReadingSwitch) {
            if (angle == 1800 || angle == 2700) {
                code = MirrorJustification(code);
                angle = angle == 1800 ? 0 : 900;
            }
            ZASSERT(angle == 0 || angle == 900);
        }
        if (UnmirrorSwitch && mirror) {
            if (angle == 0 || angle == 1800) {
                code = MirrorHorizontalPart(code);
            } else if (angle == 900 || angle == 2700) {
                code = MirrorVerticalPart(code);
            } else {
                ZASSERT_FAILED();
            }
            mirror = false;
        }
    }

    const int32_t savedSpacing = font->lineSpacing;
    font->lineSpacing = cr ? h / 4 : h / 8;
    const std::string shown = DisplayedText(text_->c_str());
    const TextExtent extent = MeasureWith(font, shown.c_str());
    if (tilde || cr) {
        font->lineSpacing = h / 4;
    }
    const int64_t dx = int64_t{code % 4} * (extent.width / 2);
    pen.x = Clamp32(mirror ? pen.x + dx : pen.x - dx);
    pen.y = Clamp32(pen.y - int64_t{code / 4} * (extent.height / 2));

    if (!tilde) {
        DrawSegment(text_->c_str(), pen, false, angle, mirror);
    } else {
        const std::vector<std::string> lines = SplitAtBreaks(text_->c_str());
        const int32_t total = MeasureWith(font, shown.c_str()).height;
        const int32_t first =
            lines.empty() ? 0 : MeasureWith(font, DisplayedText(lines[0].c_str()).c_str()).height;
        int64_t y = int64_t{pen.y} + (int64_t{total} - first);
        std::vector<char> run;
        for (const std::string& line : lines) {
            run.assign(line.size() + 1, '\0');
            AppPoint at(pen.x, Clamp32(y));
            const char* rest = line.c_str();
            while (rest != nullptr && *rest != '\0') {
                bool marked = false;
                rest =
                    NextTildeSegment(rest, run.data(), static_cast<int32_t>(run.size()), &marked);
                if (rest == nullptr) {
                    break;
                }
                const TextExtent runExtent = DrawSegment(run.data(), at, marked, angle, mirror);
                at.x = Clamp32(mirror ? int64_t{at.x} - runExtent.width
                                      : int64_t{at.x} + runExtent.width);
            }
            y -= MeasureWith(font, DisplayedText(line.c_str()).c_str()).height;
        }
    }
    font->lineSpacing = savedSpacing;
}

TextExtent MorvelText::DrawSegment(const char* run, const AppPoint& at, bool overline,
                                   int32_t angle, bool mirror) {
    APort* port = CurrentPort;
    MorvelFont* font = gCurrentTextFont;
    if (port == nullptr || font == nullptr || run == nullptr) {
        ZASSERT_FAILED();
        return {};
    }
    const TextExtent extent = MeasureWith(font, run);
    AppPoint r = at;
    r.Rotate(mirror ? (3600 - angle) % 3600 : angle, anchor);
    const AppRect box(AppRect::kCorners, r.x, r.y, Clamp32(int64_t{r.x} + extent.width),
                      Clamp32(int64_t{r.y} + extent.height));
    if (dragging != 0) {
        AppPoly poly;
        box.ToPolygon(r, angle, poly);
        if (mirror) {
            poly.MirrorAboutX(r);
        }
        port->SelectPen(APort::kPenSolid, 1, kDragColour);
        port->DrawClosedPolyline(poly);
        return extent;
    }
    port->DrawText(run, box, angle, mirror, 1);
    if (overline) {
        const int32_t savedSpacing = font->lineSpacing;
        font->lineSpacing = font->height / 8;
        const TextExtent bar = MeasureWith(font, run);
        font->lineSpacing = savedSpacing;
        AppPoint a(r.x, Clamp32(int64_t{r.y} + bar.height));
        AppPoint b(Clamp32(int64_t{r.x} + bar.width), a.y);
        a.Rotate(angle, r);
        b.Rotate(angle, r);
        if (mirror) {
            a.MirrorAboutX(r);
            b.MirrorAboutX(r);
        }
        DisplayMgrHooks* display = GetDisplayMgrHooks();
        if (display != nullptr && display->DrawsWideTextLines() && !display->DrawsThinText()) {
            int32_t style = 0;
            int32_t width = 0;
            plat::Colour colour = 0;
            port->GetCurrentPen(&style, &width, &colour);
            port->DrawWideLine(a, b, width, colour);
        } else {
            port->MoveToPoint(a);
            port->LineToPoint(b);
        }
    }
    return extent;
}
