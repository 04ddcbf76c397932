// The printer device context on a Cairo PDF surface: the page is measured in device pixels at
// the print resolution and scaled to points, so drawing code sees the same device as on
// screen.
#include "platform/graphics/PdfDc.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/graphics/Figure.h"
#include "platform/graphics/RasterDc.h"

namespace plat {

namespace {

using figure::DPoint;
using figure::DRect;
using figure::Figure;

void SetColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

// A repeating 8 by 8 pattern of the hatch; the gaps are clear unless the background is
// painted.
cairo_pattern_t* HatchPattern(const Brush& brush, bool opaque, Colour background) {
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    auto pixel = [](Colour c) {
        return 0xFF000000u | (RedOf(c) << 16) | (GreenOf(c) << 8) | BlueOf(c);
    };
    for (int y = 0; y < 8; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < 8; ++x) {
            const bool h = y == 0, v = x == 0, f = ((x - y) & 7) == 0, b = ((x + y) & 7) == 7;
            bool on = false;
            switch (brush.hatch) {
                case Hatch::Horizontal:
                    on = h;
                    break;
                case Hatch::Vertical:
                    on = v;
                    break;
                case Hatch::ForwardDiagonal:
                    on = f;
                    break;
                case Hatch::BackwardDiagonal:
                    on = b;
                    break;
                case Hatch::Cross:
                    on = h || v;
                    break;
                case Hatch::DiagonalCross:
                    on = f || b;
                    break;
            }
            row[x] = on ? pixel(brush.colour) : opaque ? pixel(background) : 0;
        }
    }
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    return pattern;
}

bool SetBrushSource(cairo_t* cr, const DcState& s, const Brush& brush) {
    if (brush.style == BrushStyle::Null) {
        return false;
    }
    if (brush.style == BrushStyle::Hatched) {
        cairo_pattern_t* p =
            HatchPattern(brush, s.backgroundMode == BackgroundMode::Opaque, s.backgroundColour);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
    } else {
        SetColour(cr, brush.colour);
    }
    return true;
}

void AddPolyline(cairo_t* cr, const std::vector<DPoint>& points, bool closed, double shift) {
    cairo_move_to(cr, points[0].x + shift, points[0].y + shift);
    for (size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(cr, points[i].x + shift, points[i].y + shift);
    }
    if (closed) {
        cairo_close_path(cr);
    }
}

std::string& PrinterError() {
    static std::string reason;
    return reason;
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
}

DeviceCaps PdfDc::Caps() const {
    return DeviceCaps{target_.pageWidth, target_.pageHeight, target_.pixelsPerInch,
                      target_.pixelsPerInch};
}

bool PdfDc::StartDoc(std::string_view name) {
    if (inDoc_) {
        return false;
    }
    const double toPoints = 72.0 / target_.pixelsPerInch;
    surface_ = cairo_pdf_surface_create(target_.outputPath.c_str(), target_.pageWidth * toPoints,
                                        target_.pageHeight * toPoints);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        SetPrinterError("cannot write " + target_.outputPath + ": " +
                        cairo_status_to_string(cairo_surface_status(surface_)));
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return false;
    }
    ClearPrinterError();
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, std::string(name).c_str());
    inDoc_ = true;
    pages_ = 0;
    return true;
}

bool PdfDc::StartPage() {
    if (!inDoc_) {
        return false;
    }
    // A page started again before it was ended was never finished: it is dropped.
    DiscardPage();
    page_ = cairo_create(surface_);
    const double toPoints = 72.0 / target_.pixelsPerInch;
    cairo_scale(page_, toPoints, toPoints);
    cairo_rectangle(page_, 0, 0, target_.pageWidth, target_.pageHeight);
    cairo_clip(page_);
    // White paper first: when the page is written out, Cairo gathers the area of its figures,
    // which stays one rectangle (and cheap to grow) once the first figure covers the page.
    cairo_set_source_rgb(page_, 1, 1, 1);
    cairo_paint(page_);
    inPage_ = true;
    if (cairo_status(page_) != CAIRO_STATUS_SUCCESS) {
        DiscardPage();
        return false;
    }
    return true;
}

void PdfDc::DiscardPage() {
    if (page_ != nullptr) {
        if (inPage_) {
            // A clear over the whole page, without a clip, empties what the surface keeps of
            // the page: nothing drawn on it reaches the file, and the next page starts blank.
            cairo_reset_clip(page_);
            cairo_set_operator(page_, CAIRO_OPERATOR_CLEAR);
            cairo_paint(page_);
        }
        cairo_destroy(page_);
        page_ = nullptr;
    }
    inPage_ = false;
}

bool PdfDc::EndPage() {
    if (!inPage_) {
        return false;
    }
    inPage_ = false;
    cairo_show_page(page_);
    const bool ok = cairo_status(page_) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(page_);
    page_ = nullptr;
    if (ok) {
        ++pages_;
    }
    return ok;
}

bool PdfDc::EndDoc() {
    if (!inDoc_) {
        return false;
    }
    DiscardPage();
    cairo_surface_finish(surface_);
    const bool written = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
    if (!written) {
        SetPrinterError("cannot write " + target_.outputPath + ": " +
                        cairo_status_to_string(cairo_surface_status(surface_)));
    } else if (pages_ == 0) {
        SetPrinterError("nothing was drawn on any page, so no file was written");
    }
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    inDoc_ = false;
    if (!written || pages_ == 0) {
        std::remove(target_.outputPath.c_str());
        return false;
    }
    return true;
}

bool PdfDc::AbortDoc() {
    if (!inDoc_) {
        return false;
    }
    DiscardPage();
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    inDoc_ = false;
    std::remove(target_.outputPath.c_str());
    return true;
}

cairo_t* PdfDc::Begin(bool saveState) {
    if (!inPage_ || state_.rop == RasterOp::Nop) {
        return nullptr;
    }
    DevRect box;
    if (GetClipBox(box) == ClipKind::Null) {
        return nullptr;
    }
    const bool wholePage = box.left <= 0 && box.top <= 0 && box.right >= target_.pageWidth &&
                           box.bottom >= target_.pageHeight;
    saved_ = saveState || !wholePage;
    if (saved_) {
        cairo_save(page_);
    }
    if (!wholePage) {
        cairo_rectangle(page_, box.left, box.top, double(box.Width()), double(box.Height()));
        cairo_clip(page_);
    }
    return page_;
}

void PdfDc::End(cairo_t* cr) {
    if (saved_) {
        cairo_restore(cr);
        saved_ = false;
    }
}

namespace {

// Strokes what addPath adds with the state's pen: its width, caps and dashes and, for a broken
// pen over an opaque background, the background between the dashes.
template <typename AddPath>
void StrokeWithPen(cairo_t* cr, const DcState& s, AddPath addPath) {
    const bool wide = s.pen.style == PenStyle::Solid && s.pen.width > 1;
    cairo_set_line_width(cr, wide ? s.pen.width : 1.0);
    cairo_set_line_cap(cr, wide ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The state is not restored after every figure: a dash set before would stay.
    cairo_set_dash(cr, nullptr, 0, 0);
    if (s.pen.style != PenStyle::Solid && s.backgroundMode == BackgroundMode::Opaque) {
        SetColour(cr, s.backgroundColour);
        addPath();
        cairo_stroke(cr);
    }
    static const double dash[] = {18, 6};
    static const double dot[] = {3, 3};
    static const double dashDot[] = {9, 6, 3, 6};
    static const double dashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (s.pen.style) {
        case PenStyle::Dash:
            cairo_set_dash(cr, dash, 2, 0);
            break;
        case PenStyle::Dot:
            cairo_set_dash(cr, dot, 2, 0);
            break;
        case PenStyle::DashDot:
            cairo_set_dash(cr, dashDot, 4, 0);
            break;
        case PenStyle::DashDotDot:
            cairo_set_dash(cr, dashDotDot, 6, 0);
            break;
        default:
            break;
    }
    if (s.pen.style != PenStyle::Solid) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
    SetColour(cr, s.pen.colour);
    addPath();
    cairo_stroke(cr);
}

// A one-pixel outline in the colour of a solid fill covers only the fill's own edge pixels:
// the file need not hold it.
bool OutlineInsideFill(const DcState& s) {
    return s.pen.style == PenStyle::Solid && s.pen.width <= 1 &&
           s.brush.style == BrushStyle::Solid && s.pen.colour == s.brush.colour;
}

// Draws a figure with the state's pen and brush, cut to the page so that far coordinates stay
// in range.
void DrawFigure(cairo_t* cr, const DcState& s, const Figure& f, const DRect& page) {
    bool filled = false;
    if (s.brush.style != BrushStyle::Null && f.interior.size() >= 3) {
        std::vector<DPoint> poly = figure::ClipPolygon(f.interior, page);
        if (poly.size() >= 3 && SetBrushSource(cr, s, s.brush)) {
            AddPolyline(cr, poly, true, 0);
            cairo_set_fill_rule(cr, s.fillMode == FillMode::Winding ? CAIRO_FILL_RULE_WINDING
                                                                    : CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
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
    StrokeWithPen(cr, s, [&] {
        if (inRange) {
            AddPolyline(cr, f.outline, f.closed, 0.5);
            return;
        }
        for (size_t i = 0; i < segments; ++i) {
            DPoint a = f.outline[i], b = f.outline[(i + 1) % n];
            if (figure::ClipSegment(a, b, keep)) {
                cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
                cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
            }
        }
    });
}

// An ellipse as four Bezier quarters: the file holds a few numbers where a polygon would hold
// dozens.
void AddEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    constexpr double k = 0.5522847498307936;
    cairo_move_to(cr, cx + rx, cy);
    cairo_curve_to(cr, cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry);
    cairo_curve_to(cr, cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy);
    cairo_curve_to(cr, cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry);
    cairo_curve_to(cr, cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy);
    cairo_close_path(cr);
}

// What a curve may show: the page grown by the pen, as DrawFigure keeps its segments.
DRect PageKeep(const DcState& s, double pageWidth, double pageHeight) {
    const double width = s.pen.style == PenStyle::Solid && s.pen.width > 1 ? s.pen.width : 1.0;
    const double grow = 2.0 + width + 2.0;
    return DRect{-grow, -grow, pageWidth + grow, pageHeight + grow};
}

}  // namespace

#define PDF_KEEP PageKeep(state_, target_.pageWidth, target_.pageHeight)

#define PDF_DRAW(figureExpr)                                                                  \
    do {                                                                                      \
        if (cairo_t* cr = Begin()) {                                                          \
            DrawFigure(cr, state_, figureExpr,                                                \
                       DRect{-2.0, -2.0, target_.pageWidth + 2.0, target_.pageHeight + 2.0}); \
            End(cr);                                                                          \
        }                                                                                     \
    } while (0)

void PdfDc::LineTo(int32_t x, int32_t y) {
    // One-pixel lines leave out their last pixel, as on the raster.
    const DevPoint from = state_.position;
    state_.position = DevPoint{x, y};
    if (from == state_.position) {
        return;
    }
    const bool thin = !(state_.pen.style == PenStyle::Solid && state_.pen.width > 1);
    if (cairo_t* cr = Begin()) {
        Figure f = figure::Line(from.x, from.y, x, y);
        if (thin) {
            const double dx = x - from.x, dy = y - from.y;
            const double len = std::max(std::abs(dx), std::abs(dy));
            f.outline[1] = {x - dx / len, y - dy / len};
        }
        Brush none = kNullBrush;
        std::swap(none, state_.brush);
        DrawFigure(cr, state_, f,
                   DRect{-2.0, -2.0, target_.pageWidth + 2.0, target_.pageHeight + 2.0});
        std::swap(none, state_.brush);
        End(cr);
    }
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
    PDF_DRAW(figure::Rectangle(left, top, right, bottom));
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
    cairo_t* cr = Begin();
    if (!cr) {
        return;
    }
    const double cx = (double(box.left) + box.right) / 2;
    const double cy = (double(box.top) + box.bottom) / 2;
    const double w = box.Width(), h = box.Height();
    const bool filled = SetBrushSource(cr, state_, state_.brush);
    if (filled) {
        AddEllipse(cr, cx, cy, w / 2, h / 2);
        cairo_fill(cr);
    }
    if (state_.pen.style != PenStyle::Null && !(filled && OutlineInsideFill(state_))) {
        StrokeWithPen(cr, state_, [&] { AddEllipse(cr, cx, cy, (w - 1) / 2, (h - 1) / 2); });
    }
    End(cr);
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
    if (cairo_t* cr = Begin()) {
        SetColour(cr, colour);
        cairo_rectangle(cr, x, y, 1, 1);
        cairo_fill(cr);
        End(cr);
    }
}

void PdfDc::TextOut(int32_t x, int32_t y, std::string_view text) {
    if (text.empty()) {
        return;
    }
    cairo_t* cr = Begin(true);
    if (!cr) {
        return;
    }
    const figure::TextRun run = figure::MakeTextRun(state_, x, y, text);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           run.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, run.size);
    cairo_font_extents_t fe;
    cairo_text_extents_t te;
    cairo_font_extents(cr, &fe);
    cairo_text_extents(cr, run.utf8.c_str(), &te);
    const figure::DPoint start =
        figure::AlignText(state_.textAlign, te.x_advance, fe.ascent, fe.descent);
    cairo_translate(cr, run.x, run.y);
    cairo_rotate(cr, run.angle);
    if (state_.backgroundMode == BackgroundMode::Opaque) {
        SetColour(cr, state_.backgroundColour);
        cairo_rectangle(cr, start.x, start.y - fe.ascent, te.x_advance, fe.ascent + fe.descent);
        cairo_fill(cr);
    }
    SetColour(cr, state_.textColour);
    cairo_move_to(cr, start.x, start.y);
    cairo_show_text(cr, run.utf8.c_str());
    End(cr);
    if (run.fromPosition) {
        state_.position.x =
            static_cast<int32_t>(std::lround(run.x + te.x_advance * std::cos(run.angle)));
        state_.position.y =
            static_cast<int32_t>(std::lround(run.y + te.x_advance * std::sin(run.angle)));
    }
}

void PdfDc::FrameRect(const DevRect& rect, const Brush& brush) {
    const DevRect r = NormalisedRect(rect.left, rect.top, rect.right, rect.bottom);
    if (r.IsEmpty()) {
        return;
    }
    if (cairo_t* cr = Begin()) {
        if (SetBrushSource(cr, state_, brush)) {
            const double w = double(r.Width()), h = double(r.Height());
            cairo_rectangle(cr, r.left, r.top, w, h);
            if (w > 2 && h > 2) {
                cairo_rectangle(cr, r.left + 1.0, r.top + 1.0, w - 2, h - 2);
            }
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
        }
        End(cr);
    }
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
    if (width <= 0 || height <= 0) {
        return true;
    }
    cairo_t* cr = Begin(true);
    if (!cr) {
        return true;
    }
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    // Paper has no inversions: sources print as copies, inversions print nothing.
    switch (op) {
        case BlitOp::SourceCopy:
        case BlitOp::SourcePaint:
        case BlitOp::SourceAnd:
        case BlitOp::SourceInvert:
            cairo_set_source_surface(cr, src->Surface(), double(x) - srcX, double(y) - srcY);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            break;
        case BlitOp::PatternCopy:
            if (SetBrushSource(cr, state_, state_.brush)) {
                cairo_paint(cr);
            }
            break;
        case BlitOp::Blackness:
            SetColour(cr, 0);
            cairo_paint(cr);
            break;
        case BlitOp::Whiteness:
            SetColour(cr, 0xFFFFFF);
            cairo_paint(cr);
            break;
        default:
            break;
    }
    End(cr);
    return true;
}

}  // namespace plat
