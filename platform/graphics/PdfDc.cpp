// The printer device context on our own PDF writer: the page is measured in device pixels at
// the print resolution and one matrix maps them to points, so drawing code sees the same device
// as on screen and each figure becomes a few path operators in the page's content stream.
#include "platform/graphics/PdfDc.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "platform/graphics/Figure.h"
#include "platform/graphics/HatchCell.h"
#include "platform/graphics/PdfFontMetrics.h"
#include "platform/graphics/RasterDc.h"

namespace plat {

namespace {

using figure::DPoint;
using figure::DRect;
using figure::Figure;

constexpr int32_t kCapButt = 0;
constexpr int32_t kCapRound = 1;
constexpr int32_t kCapSquare = 2;
constexpr int32_t kJoinRound = 1;

std::string& PrinterError() {
    static std::string reason;
    return reason;
}

// A one-pixel outline in the colour of a solid fill covers only the fill's own edge pixels:
// the file need not hold it.
bool OutlineInsideFill(const DcState& s) {
    return s.pen.style == PenStyle::Solid && s.pen.width <= 1 &&
           s.brush.style == BrushStyle::Solid && s.pen.colour == s.brush.colour;
}

// What a curve may show: the page grown by the pen, as DrawFigure keeps its segments.
DRect PageKeep(const DcState& s, double pageWidth, double pageHeight) {
    const double width = s.pen.style == PenStyle::Solid && s.pen.width > 1 ? s.pen.width : 1.0;
    const double grow = 2.0 + width + 2.0;
    return DRect{-grow, -grow, pageWidth + grow, pageHeight + grow};
}

// A colour's three operands, each as short as it goes ("0 .502 1 ").
struct OperandText {
    char text[24];
    size_t size = 0;
    std::string_view View() const { return std::string_view(text, size); }
};

// Each channel's operand and its blank, padded so that it is copied as a block.
struct ChannelOperands {
    char text[256][8] = {};
    uint8_t size[256] = {};
    ChannelOperands() {
        for (int i = 0; i < 256; ++i) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%.3f", i / 255.0);
            std::string t = buffer;
            while (t.back() == '0') {
                t.pop_back();
            }
            if (t.back() == '.') {
                t.pop_back();
            }
            if (t[0] == '0' && t.size() > 1) {
                t.erase(0, 1);
            }
            t += ' ';
            std::memcpy(text[i], t.data(), t.size());
            size[i] = static_cast<uint8_t>(t.size());
        }
    }
};

OperandText ColourOperands(Colour c) {
    static const ChannelOperands channels;
    OperandText out;
    for (const uint32_t channel : {RedOf(c), GreenOf(c), BlueOf(c)}) {
        std::memcpy(out.text + out.size, channels.text[channel], sizeof channels.text[channel]);
        out.size += channels.size[channel];
    }
    return out;
}

}  // namespace

const std::string& LastPrinterError() {
    return PrinterError();
}

void SetPrinterError(std::string reason) {
    PrinterError() = std::move(reason);
}

void ClearPrinterError() {
    PrinterError().clear();
}

std::unique_ptr<PdfDc> PdfDc::Create(const PrintTarget& target) {
    if (target.outputPath.empty() || target.pixelsPerInch < 1 || target.pixelsPerInch > 10000 ||
        target.pageWidth < 1 || target.pageHeight < 1 || target.pageWidth > 1000000 ||
        target.pageHeight > 1000000) {
        return nullptr;
    }
    return std::unique_ptr<PdfDc>(new PdfDc(target));
}

PdfDc::PdfDc(const PrintTarget& target) : target_(target) {}

PdfDc::~PdfDc() {
    if (inDoc_) {
        AbortDoc();
    }
    // A shared file never finished is not left half written.
    if (writer_.IsOpen()) {
        writer_.Abandon();
    }
}

DeviceCaps PdfDc::Caps() const {
    return DeviceCaps{target_.pageWidth, target_.pageHeight, target_.pixelsPerInch,
                      target_.pixelsPerInch};
}

bool PdfDc::StartDoc(std::string_view name) {
    if (inDoc_) {
        return false;
    }
    // A shared file is opened by its first job and named after it.
    const bool opened = shared_ && writer_.IsOpen();
    std::string error;
    if (!opened && !writer_.Open(target_.outputPath, error)) {
        SetPrinterError(error);
        return false;
    }
    ClearPrinterError();
    if (!opened) {
        title_ = std::string(name);
        pages_ = 0;
    }
    held_.clear();
    inDoc_ = true;
    return true;
}

bool PdfDc::StartPage() {
    if (!inDoc_) {
        return false;
    }
    // A page started again before it was ended was never finished: it is dropped.
    DiscardPage();
    inPage_ = true;
    // Device pixels, y downwards, onto points.
    const double toPoints = 72.0 / target_.pixelsPerInch;
    content_.Num(toPoints).Raw("0 0 ").Num(-toPoints).Raw("0 ");
    content_.Num(target_.pageHeight * toPoints).Op("cm");
    return true;
}

void PdfDc::DiscardPage() {
    content_.Clear();
    resources_.clear();
    patterns_.clear();
    images_ = 0;
    fonts_ = 0;
    ink_ = Ink{};
    streamClipped_ = false;
    inPage_ = false;
}

bool PdfDc::EndPage() {
    if (!inPage_) {
        return false;
    }
    SetStreamClip(false, DevRect{});
    if (shared_) {
        held_.push_back(HeldPage{content_.Finish(), resources_, fonts_, target_.pageWidth,
                                 target_.pageHeight});
        DiscardPage();
        return true;
    }
    const double toPoints = 72.0 / target_.pixelsPerInch;
    writer_.AddPage(target_.pageWidth * toPoints, target_.pageHeight * toPoints,
                    content_.Finish(), resources_, fonts_);
    DiscardPage();
    ++pages_;
    return true;
}

bool PdfDc::SetPageLandscape(bool landscape) {
    if (inPage_) {
        return false;
    }
    if ((target_.pageWidth > target_.pageHeight) != landscape) {
        std::swap(target_.pageWidth, target_.pageHeight);
    }
    return true;
}

bool PdfDc::EndDoc() {
    if (!inDoc_) {
        return false;
    }
    DiscardPage();
    inDoc_ = false;
    if (shared_) {
        const double toPoints = 72.0 / target_.pixelsPerInch;
        for (const HeldPage& page : held_) {
            writer_.AddPage(page.width * toPoints, page.height * toPoints, page.content,
                            page.resources, page.fonts);
        }
        pages_ += static_cast<int32_t>(held_.size());
        const bool printed = !held_.empty();
        held_.clear();
        if (!printed) {
            SetPrinterError("nothing was drawn on any page of the job");
        }
        return printed;
    }
    return WriteFile();
}

bool PdfDc::WriteFile() {
    if (pages_ == 0) {
        writer_.Abandon();
        SetPrinterError("nothing was drawn on any page, so no file was written");
        return false;
    }
    std::string error;
    if (!writer_.Finish(title_, error)) {
        SetPrinterError(error);
        return false;
    }
    return true;
}

bool PdfDc::AbortDoc() {
    if (!inDoc_) {
        return false;
    }
    DiscardPage();
    inDoc_ = false;
    // A shared file keeps the jobs before this one.
    if (shared_) {
        held_.clear();
        return true;
    }
    writer_.Abandon();
    return true;
}

bool PdfDc::FinishShared() {
    if (inDoc_) {
        AbortDoc();
    }
    return writer_.IsOpen() && WriteFile();
}

bool PdfDc::Begin() {
    if (!inPage_ || state_.rop == RasterOp::Nop) {
        return false;
    }
    // The clip box as GetClipBox gives it, the device being the page (Caps is final here).
    const DevRect page{0, 0, target_.pageWidth, target_.pageHeight};
    const DevRect box = state_.clipped ? IntersectRects(page, state_.clip) : page;
    if (box.IsEmpty()) {
        return false;
    }
    const bool wholePage = box.left <= 0 && box.top <= 0 && box.right >= target_.pageWidth &&
                           box.bottom >= target_.pageHeight;
    SetStreamClip(!wholePage, box);
    return true;
}

void PdfDc::SetStreamClip(bool clipped, const DevRect& box) {
    if (clipped == streamClipped_ && (!clipped || box == streamClip_)) {
        return;
    }
    if (streamClipped_) {
        content_.Op("Q");
        ink_ = inkOutsideClip_;
        streamClipped_ = false;
    }
    if (clipped) {
        content_.Op("q");
        inkOutsideClip_ = ink_;
        content_.Int(box.left).Int(box.top).Int(box.Width()).Int(box.Height()).Op("re W n");
        streamClipped_ = true;
        streamClip_ = box;
    }
}

void PdfDc::FillColour(Colour colour) {
    if (ink_.fillPattern < 0 && ink_.fill == colour) {
        return;
    }
    ink_.fill = colour;
    ink_.fillPattern = -1;
    content_.Raw(ColourOperands(colour).View()).Op("rg");
}

void PdfDc::StrokeColour(Colour colour) {
    if (ink_.stroke == colour) {
        return;
    }
    ink_.stroke = colour;
    content_.Raw(ColourOperands(colour).View()).Op("RG");
}

bool PdfDc::SetFillBrush(const Brush& brush) {
    if (brush.style == BrushStyle::Null) {
        return false;
    }
    if (brush.style != BrushStyle::Hatched) {
        FillColour(brush.colour);
        return true;
    }
    // A tiling pattern of the 8 by 8 cell, anchored at the page's first pixel as the raster
    // anchors its hatches; the gaps are clear unless the background is painted.
    const PatternKey key{brush.hatch, brush.colour,
                         state_.backgroundMode == BackgroundMode::Opaque,
                         state_.backgroundMode == BackgroundMode::Opaque ? state_.backgroundColour
                                                                         : 0};
    int32_t index = 0;
    while (index < static_cast<int32_t>(patterns_.size()) && !(patterns_[index] == key)) {
        ++index;
    }
    if (index == static_cast<int32_t>(patterns_.size())) {
        patterns_.push_back(key);
        const double toPoints = 72.0 / target_.pixelsPerInch;
        std::string text;
        if (key.opaque) {
            text += ColourOperands(key.background).View();
            text += "rg 0 0 8 8 re f\n";
        }
        text += ColourOperands(key.colour).View();
        text += "rg\n";
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (HatchOn(key.hatch, x, y)) {
                    text += std::to_string(x) + " " + std::to_string(y) + " 1 1 re\n";
                }
            }
        }
        text += "f\n";
        char matrix[96];
        std::snprintf(matrix, sizeof matrix, "[%.6f 0 0 %.6f 0 %.6f]", toPoints, -toPoints,
                      target_.pageHeight * toPoints);
        resources_.push_back(PdfResource{
            PdfResource::Kind::Pattern, "P" + std::to_string(index),
            std::string("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 8 "
                        "8] /XStep 8 /YStep 8 /Resources << >> /Matrix ") +
                matrix,
            text});
    }
    if (ink_.fillPattern != index) {
        ink_.fillPattern = index;
        content_.Raw("/Pattern cs /P").Raw(std::to_string(index)).Op(" scn");
    }
    return true;
}

void PdfDc::LineStyle(double width, int32_t cap, int32_t join, int32_t dash) {
    if (ink_.width != width) {
        ink_.width = width;
        content_.Num(width).Op("w");
    }
    if (ink_.cap != cap) {
        ink_.cap = cap;
        content_.Int(cap).Op("J");
    }
    if (ink_.join != join) {
        ink_.join = join;
        content_.Int(join).Op("j");
    }
    if (ink_.dash != dash) {
        ink_.dash = dash;
        switch (static_cast<PenStyle>(dash)) {
            case PenStyle::Dash:
                content_.Op("[18 6] 0 d");
                break;
            case PenStyle::Dot:
                content_.Op("[3 3] 0 d");
                break;
            case PenStyle::DashDot:
                content_.Op("[9 6 3 6] 0 d");
                break;
            case PenStyle::DashDotDot:
                content_.Op("[9 3 3 3 3 3] 0 d");
                break;
            default:
                content_.Op("[] 0 d");
                break;
        }
    }
}

void PdfDc::Point(double x, double y, const char* op) {
    content_.Num(x).Num(y).Op(op);
}

void PdfDc::AddPolyline(const std::vector<DPoint>& points, bool closed, double shift) {
    Point(points[0].x + shift, points[0].y + shift, "m");
    for (size_t i = 1; i < points.size(); ++i) {
        Point(points[i].x + shift, points[i].y + shift, "l");
    }
    if (closed) {
        content_.Op("h");
    }
}

// An ellipse as four Bezier quarters: the file holds a few numbers where a polygon would hold
// dozens.
void PdfDc::AddEllipse(double cx, double cy, double rx, double ry) {
    constexpr double k = 0.5522847498307936;
    auto curve = [this](double x1, double y1, double x2, double y2, double x3, double y3) {
        content_.Num(x1).Num(y1).Num(x2).Num(y2).Num(x3).Num(y3).Op("c");
    };
    Point(cx + rx, cy, "m");
    curve(cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry);
    curve(cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy);
    curve(cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry);
    curve(cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy);
    content_.Op("h");
}

// Strokes what addPath adds with the state's pen: its width, caps and dashes and, for a broken
// pen over an opaque background, the background between the dashes.
template <typename AddPath>
void PdfDc::StrokeWithPen(AddPath addPath) {
    const DcState& s = state_;
    const bool wide = s.pen.style == PenStyle::Solid && s.pen.width > 1;
    const double width = wide ? s.pen.width : 1.0;
    const bool broken = s.pen.style != PenStyle::Solid;
    if (broken && s.backgroundMode == BackgroundMode::Opaque) {
        LineStyle(width, kCapSquare, kJoinRound, int32_t(PenStyle::Solid));
        StrokeColour(s.backgroundColour);
        addPath();
        content_.Op("S");
    }
    LineStyle(width, wide ? kCapRound : broken ? kCapButt : kCapSquare, kJoinRound,
              int32_t(broken ? s.pen.style : PenStyle::Solid));
    StrokeColour(s.pen.colour);
    addPath();
    content_.Op("S");
}

// Draws a figure with the state's pen and brush, cut to the page so that far coordinates stay
// in range.
void PdfDc::DrawFigure(const Figure& f) {
    const DcState& s = state_;
    const DRect page{-2.0, -2.0, target_.pageWidth + 2.0, target_.pageHeight + 2.0};
    bool filled = false;
    if (s.brush.style != BrushStyle::Null && f.interior.size() >= 3) {
        std::vector<DPoint> poly = figure::ClipPolygon(f.interior, page);
        if (poly.size() >= 3 && FillBrush(s.brush)) {
            AddPolyline(poly, true, 0);
            content_.Op(s.fillMode == FillMode::Winding ? "f" : "f*");
            filled = true;
        }
    }
    if (s.pen.style == PenStyle::Null || f.outline.size() < 2 || (filled && OutlineInsideFill(s))) {
        return;
    }
    const double width = s.pen.style == PenStyle::Solid && s.pen.width > 1 ? s.pen.width : 1.0;
    const DRect keep{page.left - width - 2, page.top - width - 2, page.right + width + 2,
                     page.bottom + width + 2};
    const size_t n = f.outline.size();
    const size_t segments = f.closed ? n : n - 1;
    bool inRange = true;
    for (const DPoint& p : f.outline) {
        inRange = inRange && std::abs(p.x) < 4e6 && std::abs(p.y) < 4e6;
    }
    StrokeWithPen([&] {
        if (inRange) {
            AddPolyline(f.outline, f.closed, 0.5);
            return;
        }
        for (size_t i = 0; i < segments; ++i) {
            DPoint a = f.outline[i], b = f.outline[(i + 1) % n];
            if (figure::ClipSegment(a, b, keep)) {
                Point(a.x + 0.5, a.y + 0.5, "m");
                Point(b.x + 0.5, b.y + 0.5, "l");
            }
        }
    });
}

#define PDF_KEEP PageKeep(state_, target_.pageWidth, target_.pageHeight)

#define PDF_DRAW(figureExpr)        \
    do {                            \
        if (Begin()) {              \
            DrawFigure(figureExpr); \
        }                           \
    } while (0)

void PdfDc::LineTo(int32_t x, int32_t y) {
    // One-pixel lines leave out their last pixel, as on the raster.
    const DevPoint from = state_.position;
    state_.position = DevPoint{x, y};
    if (from == state_.position || !Begin()) {
        return;
    }
    const bool thin = !(state_.pen.style == PenStyle::Solid && state_.pen.width > 1);
    const DPoint a{double(from.x), double(from.y)};
    DPoint b{double(x), double(y)};
    if (thin) {
        const double dx = x - from.x, dy = y - from.y;
        const double len = std::max(std::abs(dx), std::abs(dy));
        b = {x - dx / len, y - dy / len};
    }
    // A line has no interior: what the figure's way would write is the stroke of its two
    // points, written here without building the figure. Far lines take that way to be cut.
    const bool inRange =
        std::abs(a.x) < 4e6 && std::abs(a.y) < 4e6 && std::abs(b.x) < 4e6 && std::abs(b.y) < 4e6;
    if (inRange) {
        if (state_.pen.style != PenStyle::Null) {
            StrokeWithPen([&] {
                Point(a.x + 0.5, a.y + 0.5, "m");
                Point(b.x + 0.5, b.y + 0.5, "l");
            });
        }
        return;
    }
    Figure f = figure::Line(from.x, from.y, x, y);
    f.outline[1] = b;
    Brush none = kNullBrush;
    std::swap(none, state_.brush);
    DrawFigure(f);
    std::swap(none, state_.brush);
}

void PdfDc::Polyline(const DevPoint* points, int32_t count) {
    if (points && count >= 2) {
        Brush none = kNullBrush;
        std::swap(none, state_.brush);
        PDF_DRAW(figure::Polyline(points, count, false));
        std::swap(none, state_.brush);
    }
}

void PdfDc::Polygon(const DevPoint* points, int32_t count) {
    if (points && count >= 2) {
        PDF_DRAW(figure::Polyline(points, count, true));
    }
}

void PdfDc::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const DevRect r = NormalisedRect(left, top, right, bottom);
    if (r.IsEmpty()) {
        return;
    }
    // Far boxes take the figure's way, which cuts them to the page; the rest are one
    // operator each for the interior and the outline.
    const int32_t limit = 1000000;
    if (r.left < -limit || r.top < -limit || r.right > limit || r.bottom > limit) {
        PDF_DRAW(figure::Rectangle(left, top, right, bottom));
        return;
    }
    if (!Begin()) {
        return;
    }
    const int64_t w = r.Width(), h = r.Height();
    const bool filled = FillBrush(state_.brush);
    if (filled) {
        content_.Int(r.left).Int(r.top).Int(w).Int(h).Op("re f");
    }
    if (state_.pen.style != PenStyle::Null && !(filled && OutlineInsideFill(state_))) {
        StrokeWithPen([&] {
            content_.Num(r.left + 0.5).Num(r.top + 0.5).Int(w - 1).Int(h - 1).Op("re");
        });
    }
}

void PdfDc::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                      int32_t cornerHeight) {
    const DRect keep = PDF_KEEP;
    PDF_DRAW(figure::RoundRect(left, top, right, bottom, cornerWidth, cornerHeight, &keep));
}

void PdfDc::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const DevRect box = NormalisedRect(left, top, right, bottom);
    if (box.IsEmpty()) {
        return;
    }
    // The interior fills the box; the outline runs through the centres of its edge pixels.
    // Thin and far ellipses take the figure's way, which cuts them to the page.
    const double limit = 1e6;
    if (box.Width() <= 1 || box.Height() <= 1 || std::abs(double(box.left)) > limit ||
        std::abs(double(box.right)) > limit || std::abs(double(box.top)) > limit ||
        std::abs(double(box.bottom)) > limit) {
        const DRect keep = PDF_KEEP;
        PDF_DRAW(figure::Ellipse(left, top, right, bottom, &keep));
        return;
    }
    if (!Begin()) {
        return;
    }
    const double cx = (double(box.left) + box.right) / 2;
    const double cy = (double(box.top) + box.bottom) / 2;
    const double w = box.Width(), h = box.Height();
    bool filled = false;
    if (w == h && state_.brush.style == BrushStyle::Solid) {
        // A disc is a closed path of one point stroked with round ends as wide as the disc:
        // a tenth of the bytes of four curves, and a board's pads and holes are mostly discs.
        LineStyle(w, kCapRound, kJoinRound, int32_t(PenStyle::Solid));
        StrokeColour(state_.brush.colour);
        content_.Num(cx).Num(cy).Op("m h S");
        filled = true;
    } else if (FillBrush(state_.brush)) {
        AddEllipse(cx, cy, w / 2, h / 2);
        content_.Op("f");
        filled = true;
    }
    if (state_.pen.style != PenStyle::Null && !(filled && OutlineInsideFill(state_))) {
        StrokeWithPen([&] { AddEllipse(cx, cy, (w - 1) / 2, (h - 1) / 2); });
    }
}

void PdfDc::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                int32_t startY, int32_t endX, int32_t endY) {
    const DRect keep = PDF_KEEP;
    PDF_DRAW(figure::Arc(figure::ArcKind::Arc, left, top, right, bottom, startX, startY, endX, endY,
                         &keep));
}

void PdfDc::Chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                  int32_t startY, int32_t endX, int32_t endY) {
    const DRect keep = PDF_KEEP;
    PDF_DRAW(figure::Arc(figure::ArcKind::Chord, left, top, right, bottom, startX, startY, endX,
                         endY, &keep));
}

void PdfDc::Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                int32_t startY, int32_t endX, int32_t endY) {
    const DRect keep = PDF_KEEP;
    PDF_DRAW(figure::Arc(figure::ArcKind::Pie, left, top, right, bottom, startX, startY, endX, endY,
                         &keep));
}

#undef PDF_DRAW
#undef PDF_KEEP

void PdfDc::SetPixel(int32_t x, int32_t y, Colour colour) {
    if (Begin()) {
        FillColour(colour);
        content_.Int(x).Int(y).Op("1 1 re f");
    }
}

// Device text in the standard sans font of every reader: the design's bytes are in the Windows
// code page, which the font's WinAnsi encoding takes as they are.
void PdfDc::TextOut(int32_t x, int32_t y, std::string_view text) {
    if (text.empty() || !Begin()) {
        return;
    }
    const figure::TextRun run = figure::MakeTextRun(state_, x, y, text);
    const PdfFont font = run.bold ? PdfFont::HelveticaBold : PdfFont::Helvetica;
    const PdfFontMetrics& metrics = PdfFontMetrics::Of(font);
    const double advance = metrics.Width(text) * run.size;
    const double ascent = metrics.ascent * run.size;
    const double descent = metrics.descent * run.size;
    const DPoint start = figure::AlignText(state_.textAlign, advance, ascent, descent);
    const double c = std::cos(run.angle), s = std::sin(run.angle);
    auto place = [&](double u, double v) {
        return DPoint{run.x + u * c - v * s, run.y + u * s + v * c};
    };
    if (state_.backgroundMode == BackgroundMode::Opaque) {
        FillColour(state_.backgroundColour);
        const DPoint corners[] = {place(start.x, start.y - ascent),
                                  place(start.x + advance, start.y - ascent),
                                  place(start.x + advance, start.y + descent),
                                  place(start.x, start.y + descent)};
        Point(corners[0].x, corners[0].y, "m");
        for (int i = 1; i < 4; ++i) {
            Point(corners[i].x, corners[i].y, "l");
        }
        content_.Op("h f");
    }
    FillColour(state_.textColour);
    const DPoint origin = place(start.x, start.y);
    fonts_ |= 1u << static_cast<int32_t>(font);
    content_.Raw(font == PdfFont::HelveticaBold ? "BT /F1 " : "BT /F0 ").Num(run.size).Op("Tf");
    // Text space has y upwards; the page's pixels have it downwards.
    content_.Num(c).Num(s).Num(s).Num(-c).Num(origin.x).Num(origin.y).Op("Tm");
    content_.String(text).Op("Tj ET");
    if (run.fromPosition) {
        state_.position.x = static_cast<int32_t>(std::lround(run.x + advance * c));
        state_.position.y = static_cast<int32_t>(std::lround(run.y + advance * s));
    }
}

void PdfDc::FrameRect(const DevRect& rect, const Brush& brush) {
    const DevRect r = NormalisedRect(rect.left, rect.top, rect.right, rect.bottom);
    if (r.IsEmpty() || !Begin() || !FillBrush(brush)) {
        return;
    }
    const int64_t w = r.Width(), h = r.Height();
    content_.Int(r.left).Int(r.top).Int(w).Int(h).Op("re");
    if (w > 2 && h > 2) {
        content_.Int(r.left + 1).Int(r.top + 1).Int(w - 2).Int(h - 2).Op("re");
    }
    content_.Op("f*");
}

// Paper cannot be read back; a flood fill prints nothing.
void PdfDc::FloodFill(int32_t x, int32_t y, Colour border) {}

bool PdfDc::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Dc* source, int32_t srcX,
                   int32_t srcY, BlitOp op) {
    const bool usesSource = figure::BlitUsesSource(op);
    RasterDc* src = source ? source->AsRaster() : nullptr;
    if (usesSource && !src) {
        return false;
    }
    if (width <= 0 || height <= 0 || !Begin()) {
        return true;
    }
    auto fillBox = [&] {
        content_.Int(x).Int(y).Int(width).Int(height).Op("re f");
    };
    // Paper has no inversions: sources print as copies, inversions print nothing.
    switch (op) {
        case BlitOp::SourceCopy:
        case BlitOp::SourcePaint:
        case BlitOp::SourceAnd:
        case BlitOp::SourceInvert: {
            // The part of the source that is there; beyond its edges nothing prints.
            const DevRect from = IntersectRects(
                DevRect{srcX, srcY, static_cast<int32_t>(std::min<int64_t>(int64_t{srcX} + width,
                                                                          INT32_MAX)),
                        static_cast<int32_t>(std::min<int64_t>(int64_t{srcY} + height, INT32_MAX))},
                DevRect{0, 0, src->Width(), src->Height()});
            if (from.IsEmpty()) {
                break;
            }
            const int32_t w = static_cast<int32_t>(from.Width());
            const int32_t h = static_cast<int32_t>(from.Height());
            std::string pixels;
            pixels.reserve(size_t(w) * h * 3);
            for (int32_t row = from.top; row < from.bottom; ++row) {
                for (int32_t col = from.left; col < from.right; ++col) {
                    const Colour c = src->GetPixel(col, row);
                    pixels.push_back(static_cast<char>(RedOf(c)));
                    pixels.push_back(static_cast<char>(GreenOf(c)));
                    pixels.push_back(static_cast<char>(BlueOf(c)));
                }
            }
            std::string packed = DeflateBytes(pixels);
            const std::string name = "Im" + std::to_string(images_++);
            resources_.push_back(PdfResource{
                PdfResource::Kind::Image, name,
                "/Type /XObject /Subtype /Image /Width " + std::to_string(w) + " /Height " +
                    std::to_string(h) +
                    " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode",
                std::move(packed)});
            // The image's first row at the top of its box, in the page's downward pixels.
            const double left = double(x) + (from.left - srcX);
            const double top = double(y) + (from.top - srcY);
            content_.Op("q").Int(w).Raw("0 0 ").Int(-int64_t{h}).Num(left).Num(top + h).Op("cm");
            content_.Raw("/").Raw(name).Op(" Do Q");
            break;
        }
        case BlitOp::PatternCopy:
            if (FillBrush(state_.brush)) {
                fillBox();
            }
            break;
        case BlitOp::Blackness:
            FillColour(0);
            fillBox();
            break;
        case BlitOp::Whiteness:
            FillColour(0xFFFFFF);
            fillBox();
            break;
        default:
            break;
    }
    return true;
}

}  // namespace plat
