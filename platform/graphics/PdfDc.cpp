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

}  // namespace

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
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return false;
    }
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, std::string(name).c_str());
    inDoc_ = true;
    pages_ = 0;
    return true;
}

bool PdfDc::StartPage() {
    if (!inDoc_ || inPage_) {
        return false;
    }
    page_ = cairo_create(surface_);
    if (cairo_status(page_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(page_);
        page_ = nullptr;
        return false;
    }
    cairo_scale(page_, 72.0 / target_.pixelsPerInch, 72.0 / target_.pixelsPerInch);
    inPage_ = true;
    return true;
}

bool PdfDc::EndPage() {
    if (!inPage_) {
        return false;
    }
    cairo_show_page(page_);
    const bool ok = cairo_status(page_) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(page_);
    page_ = nullptr;
    inPage_ = false;
    if (ok) {
        ++pages_;
    }
    return ok;
}

bool PdfDc::EndDoc() {
    if (!inDoc_) {
        return false;
    }
    bool ok = true;
    if (inPage_) {
        ok = EndPage();
    }
    cairo_surface_finish(surface_);
    ok = ok && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && pages_ > 0;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    inDoc_ = false;
    if (!ok) {
        std::remove(target_.outputPath.c_str());
    }
    return ok;
}

bool PdfDc::AbortDoc() {
    if (!inDoc_) {
        return false;
    }
    if (page_) {
        cairo_destroy(page_);
        page_ = nullptr;
    }
    inPage_ = false;
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    inDoc_ = false;
    std::remove(target_.outputPath.c_str());
    return true;
}

cairo_t* PdfDc::Begin() {
    if (!inPage_ || state_.rop == RasterOp::Nop) {
        return nullptr;
    }
    DevRect box;
    if (GetClipBox(box) == ClipKind::Null) {
        return nullptr;
    }
    cairo_save(page_);
    cairo_rectangle(page_, box.left, box.top, double(box.Width()), double(box.Height()));
    cairo_clip(page_);
    return page_;
}

void PdfDc::End(cairo_t* cr) {
    cairo_restore(cr);
}

namespace {

// Draws a figure with the state's pen and brush, cut to the page so that far coordinates stay
// in range.
void DrawFigure(cairo_t* cr, const DcState& s, const Figure& f, const DRect& page) {
    if (s.brush.style != BrushStyle::Null && f.interior.size() >= 3) {
        std::vector<DPoint> poly = figure::ClipPolygon(f.interior, page);
        if (poly.size() >= 3 && SetBrushSource(cr, s, s.brush)) {
            AddPolyline(cr, poly, true, 0);
            cairo_set_fill_rule(cr, s.fillMode == FillMode::Winding ? CAIRO_FILL_RULE_WINDING
                                                                    : CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
        }
    }
    if (s.pen.style == PenStyle::Null || f.outline.size() < 2) {
        return;
    }
    const bool wide = s.pen.style == PenStyle::Solid && s.pen.width > 1;
    const double width = wide ? s.pen.width : 1.0;
    const DRect keep{page.left - width - 2, page.top - width - 2, page.right + width + 2,
                     page.bottom + width + 2};
    const size_t n = f.outline.size();
    const size_t segments = f.closed ? n : n - 1;
    bool inRange = true;
    for (const DPoint& p : f.outline) {
        inRange = inRange && std::abs(p.x) < 4e6 && std::abs(p.y) < 4e6;
    }
    auto path = [&] {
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
    };
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, wide ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (s.pen.style != PenStyle::Solid && s.backgroundMode == BackgroundMode::Opaque) {
        SetColour(cr, s.backgroundColour);
        path();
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
    path();
    cairo_stroke(cr);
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
    const DRect keep = PDF_KEEP;
    PDF_DRAW(figure::Ellipse(left, top, right, bottom, &keep));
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
    PDF_DRAW(figure::Arc(figure::ArcKind::Chord, left, top, right, bottom, startX, startY, endX, endY,
                         &keep));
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
    cairo_t* cr = Begin();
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
    cairo_t* cr = Begin();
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
