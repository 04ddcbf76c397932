// Recording drawing into enhanced-metafile bytes, record by record, little-endian field by
// field.
#include <uemf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/graphics/Metafile.h"

namespace plat {

namespace {

// Object table slots: two each for pens, brushes and fonts, used in turn, so that a new
// object is made and selected before the one it replaces is deleted.
constexpr uint32_t kPenSlots[2] = {1, 2};
constexpr uint32_t kBrushSlots[2] = {3, 4};
constexpr uint32_t kFontSlots[2] = {5, 6};
// Slots 1 to 6 plus index 0, which the format keeps for the metafile itself. Adding a slot means
// raising this count, as it goes into the header.
constexpr uint16_t kHandleCount = 7;
constexpr uint32_t kStockNullBrush = U_NULL_BRUSH;
constexpr uint32_t kStockNullPen = U_NULL_PEN;
// The header's fixed part, and so also the offset at which the description starts. It equals the
// sum of the fields Close writes before the text, so a field added there must be counted here.
constexpr uint32_t kHeaderSize = 108;
constexpr int32_t kRegionCopy = U_RGN_COPY;

}  // namespace

// Collects records in memory and keeps what the header later needs: the record count and the drawn
// bounds. Close uses a second instance purely as a byte buffer for the header itself.
struct MetafileDc::Writer {
    std::vector<uint8_t> body;
    uint32_t records = 0;
    // An index rather than a pointer, since body may reallocate while a record is being written.
    size_t recordStart = 0;
    // Keeps the zeros in the bounds from counting as a drawn point: a first shape at 50,50 must
    // not stretch the bounds back to 0,0.
    bool drawn = false;
    int64_t bl = 0, bt = 0, br = 0, bb = 0;  // inclusive bounds, device pixels
    int penTurn = 0, brushTurn = 0, fontTurn = 0;
    uint32_t pen = 0, brush = 0, font = 0;  // current slots, 0 for stock objects

    // Writes the type and a zero where the size belongs; End fills it in once the length is known.
    // There is one recordStart, so a record must be ended before the next begins.
    void Begin(uint32_t type) {
        recordStart = body.size();
        Put32(type);
        Put32(0);
    }
    // Pads first and measures second, because the format wants sizes that are multiples of four
    // and the size must include the padding. The size overwrites bytes 4 to 7 of the record, low
    // byte first.
    void End() {
        while (body.size() % 4 != 0) {
            body.push_back(0);
        }
        const uint32_t size = static_cast<uint32_t>(body.size() - recordStart);
        for (int i = 0; i < 4; ++i) {
            body[recordStart + 4 + i] = static_cast<uint8_t>(size >> (8 * i));
        }
        ++records;
    }
    void Put32(uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            body.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    }
    void PutI(int32_t v) { Put32(static_cast<uint32_t>(v)); }
    // Leaves the body on a half boundary after an odd number of calls, so the caller or End has to
    // pad before the next 32-bit field.
    void Put16(uint16_t v) {
        body.push_back(static_cast<uint8_t>(v));
        body.push_back(static_cast<uint8_t>(v >> 8));
    }
    void PutRect(int64_t l, int64_t t, int64_t r, int64_t b) {
        PutI(Clamp(l));
        PutI(Clamp(t));
        PutI(Clamp(r));
        PutI(Clamp(b));
    }
    // Saturates instead of wrapping. Bounds are summed in 64 bits, and text starting near
    // INT32_MAX would otherwise end at a negative right edge.
    static int32_t Clamp(int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    }
    // Builds a whole record whose fields are all 32 bits wide: 8 bytes plus 4 for each value, so a
    // MoveTo takes 16 bytes.
    void Simple(uint32_t type, std::initializer_list<int32_t> values) {
        Begin(type);
        for (int32_t v : values) {
            PutI(v);
        }
        End();
    }
    // Hands the points' box back through l, t, r and b so the caller can grow the drawing's bounds
    // without a second pass. With count at 0 the starting extremes would be left in place and
    // written out, hence the count check in Polyline and Polygon.
    void PutPoly(uint32_t type, const DevPoint* points, int32_t count, int64_t& l, int64_t& t,
                 int64_t& r, int64_t& b) {
        l = t = INT64_MAX;
        r = b = INT64_MIN;
        for (int32_t i = 0; i < count; ++i) {
            l = std::min<int64_t>(l, points[i].x), r = std::max<int64_t>(r, points[i].x);
            t = std::min<int64_t>(t, points[i].y), b = std::max<int64_t>(b, points[i].y);
        }
        Begin(type);
        PutRect(l, t, r, b);
        Put32(static_cast<uint32_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            PutI(points[i].x);
            PutI(points[i].y);
        }
        End();
    }
    // Takes inclusive edges in either order, since LineTo passes its old and new points unsorted.
    // The first call sets the bounds outright; later ones widen them.
    void Grow(int64_t l, int64_t t, int64_t r, int64_t b) {
        if (l > r) {
            std::swap(l, r);
        }
        if (t > b) {
            std::swap(t, b);
        }
        if (!drawn) {
            bl = l, bt = t, br = r, bb = b;
            drawn = true;
            return;
        }
        bl = std::min(bl, l), bt = std::min(bt, t), br = std::max(br, r), bb = std::max(bb, b);
    }
};

MetafileDc::MetafileDc(std::string description)
    : w_(std::make_unique<Writer>()), description_(std::move(description)) {}

MetafileDc::~MetafileDc() = default;

// Fixed figures, with no device asked. Close writes the same reference width and height into the
// header, so a layout made from these matches the recorded device.
DeviceCaps MetafileDc::Caps() const {
    return DeviceCaps{kReferenceWidth, kReferenceHeight, 102, 102};
}

// Works once: a second call returns an empty vector. Setting closed_ also stops the other methods
// from recording, while the setters still pass their values on to Dc.
std::vector<uint8_t> MetafileDc::Close() {
    if (closed_) {
        return {};
    }
    closed_ = true;
    Writer& w = *w_;
    // The end record goes in before anything is measured, because the total size and record count
    // in the header must include it.
    w.Begin(U_EMR_EOF);
    w.Put32(0);   // palette entries
    w.Put32(16);  // their offset
    w.Put32(20);  // this record's size, repeated at its end
    w.End();

    // Each character takes two bytes, and the text is rounded up to a multiple of four. Five
    // characters need 10 bytes, rounded to 12, giving a header of 120.
    const size_t descBytes = description_.size() * 2;
    const uint32_t headerSize = static_cast<uint32_t>(kHeaderSize + ((descBytes + 3) / 4) * 4);
    const uint32_t total = static_cast<uint32_t>(headerSize + w.body.size());
    Writer h;
    h.Put32(U_EMR_HEADER);
    h.Put32(headerSize);
    // Nothing drawn: the empty rectangle.
    const int64_t l = w.drawn ? w.bl : 0, t = w.drawn ? w.bt : 0;
    // Edges are inclusive, so -1 against a left of 0 means no width at all.
    const int64_t r = w.drawn ? w.br : -1, b = w.drawn ? w.bb : -1;
    h.PutRect(l, t, r, b);
    const int64_t mm = 100 / kPixelsPerMm;  // 0.01 mm per pixel
    // Turns inclusive pixels into inclusive hundredths of a millimetre: r + 1 is the exclusive
    // edge, scaled and then stepped back by one. For an empty drawing this gives 0 * mm - 1, again
    // -1, so the frame stays empty too.
    h.PutRect(l * mm, t * mm, (r + 1) * mm - 1, (b + 1) * mm - 1);
    h.Put32(U_ENHMETA_SIGNATURE);
    h.Put32(0x10000);
    h.Put32(total);
    // One more for the header, which was not written through Begin and End and so is not in the
    // count.
    h.Put32(w.records + 1);
    h.Put16(kHandleCount);
    h.Put16(0);
    h.Put32(static_cast<uint32_t>(description_.size()));
    h.Put32(description_.empty() ? 0 : kHeaderSize);
    h.Put32(0);  // palette entries
    h.PutI(kReferenceWidth);
    h.PutI(kReferenceHeight);
    h.PutI(kReferenceWidth / kPixelsPerMm);
    h.PutI(kReferenceHeight / kPixelsPerMm);
    h.Put32(0);  // pixel format size
    h.Put32(0);  // and offset
    h.Put32(0);  // no OpenGL
    h.PutI(kReferenceWidth / kPixelsPerMm * 1000);
    h.PutI(kReferenceHeight / kPixelsPerMm * 1000);
    // Widens byte by byte to 16 bits with no decoding; unsigned char keeps bytes above 127 from
    // being sign-extended.
    for (unsigned char c : description_) {
        h.Put16(c);
    }
    // Fills the gap that rounding left, so that the first record starts exactly at headerSize.
    while (h.body.size() < headerSize) {
        h.body.push_back(0);
    }
    std::vector<uint8_t> out = std::move(h.body);
    out.insert(out.end(), w.body.begin(), w.body.end());
    return out;
}

// State records.

Pen MetafileDc::SetPen(const Pen& pen) {
    // The first pen takes slot 1 and the next slot 2, after which slot 1 is deleted and free for
    // the third. A null pen uses a stock object, takes no slot and leaves the turn as it was.
    if (!closed_) {
        Writer& w = *w_;
        const uint32_t old = w.pen;
        if (pen.style == PenStyle::Null) {
            w.Simple(U_EMR_SELECTOBJECT, {static_cast<int32_t>(U_STOCK_OBJECT | kStockNullPen)});
            w.pen = 0;
        } else {
            const uint32_t slot = kPenSlots[w.penTurn];
            w.penTurn ^= 1;
            // Style and colour go out as their own numeric values, so the PenStyle enumerators
            // have to keep the format's numbering. The 0 is the unused second half of the width,
            // which the format stores as a point.
            w.Simple(U_EMR_CREATEPEN, {static_cast<int32_t>(slot), static_cast<int32_t>(pen.style),
                                       pen.width, 0, static_cast<int32_t>(pen.colour)});
            w.Simple(U_EMR_SELECTOBJECT, {static_cast<int32_t>(slot)});
            w.pen = slot;
        }
        // Comes after the select, as an object must not be deleted while it is still selected.
        // Stock objects, kept as 0, are not deleted.
        if (old != 0) {
            w.Simple(U_EMR_DELETEOBJECT, {static_cast<int32_t>(old)});
        }
    }
    return Dc::SetPen(pen);
}

// Takes turns as SetPen does, using slots 3 and 4, and likewise writes create, select and delete
// in that order.
Brush MetafileDc::SetBrush(const Brush& brush) {
    if (!closed_) {
        Writer& w = *w_;
        const uint32_t old = w.brush;
        if (brush.style == BrushStyle::Null) {
            w.Simple(U_EMR_SELECTOBJECT, {static_cast<int32_t>(U_STOCK_OBJECT | kStockNullBrush)});
            w.brush = 0;
        } else {
            const uint32_t slot = kBrushSlots[w.brushTurn];
            w.brushTurn ^= 1;
            w.Simple(U_EMR_CREATEBRUSHINDIRECT,
                     {static_cast<int32_t>(slot), static_cast<int32_t>(brush.style),
                      static_cast<int32_t>(brush.colour), static_cast<int32_t>(brush.hatch)});
            w.Simple(U_EMR_SELECTOBJECT, {static_cast<int32_t>(slot)});
            w.brush = slot;
        }
        if (old != 0) {
            w.Simple(U_EMR_DELETEOBJECT, {static_cast<int32_t>(old)});
        }
    }
    return Dc::SetBrush(brush);
}

void MetafileDc::SetFont(const Font& font) {
    if (!closed_) {
        Writer& w = *w_;
        const uint32_t old = w.font;
        // There is no stock case here, so once a font has been set, every later call replaces and
        // deletes one.
        const uint32_t slot = kFontSlots[w.fontTurn];
        w.fontTurn ^= 1;
        w.Begin(U_EMR_EXTCREATEFONTINDIRECTW);
        w.Put32(slot);
        w.PutI(font.height);
        w.PutI(font.width);
        w.PutI(font.escapement);
        w.PutI(font.orientation);
        w.PutI(font.weight);
        w.body.push_back(font.italic ? 1 : 0);
        w.body.push_back(font.underline ? 1 : 0);
        w.body.push_back(font.strikeOut ? 1 : 0);
        // These five follow the three flags to make eight single bytes, which puts the face name
        // at its fixed place in the record.
        for (int i = 0; i < 5; ++i) {
            w.body.push_back(0);  // character set, precisions, quality, pitch
        }
        // The name field is always 32 units long. At most 31 come from the face, so the last is
        // always the terminating zero; a 40-character name is cut to its first 31.
        for (size_t i = 0; i < 32; ++i) {
            w.Put16(i < 31 && i < font.face.size() ? static_cast<unsigned char>(font.face[i]) : 0);
        }
        w.End();
        w.Simple(U_EMR_SELECTOBJECT, {static_cast<int32_t>(slot)});
        w.font = slot;
        if (old != 0) {
            w.Simple(U_EMR_DELETEOBJECT, {static_cast<int32_t>(old)});
        }
    }
    Dc::SetFont(font);
}

RasterOp MetafileDc::SetRop(RasterOp op) {
    if (!closed_) {
        w_->Simple(U_EMR_SETROP2, {static_cast<int32_t>(op)});
    }
    return Dc::SetRop(op);
}

BackgroundMode MetafileDc::SetBackgroundMode(BackgroundMode mode) {
    if (!closed_) {
        w_->Simple(U_EMR_SETBKMODE, {static_cast<int32_t>(mode)});
    }
    return Dc::SetBackgroundMode(mode);
}

Colour MetafileDc::SetBackgroundColour(Colour colour) {
    if (!closed_) {
        // The top byte of a colour field is reserved, so it is cleared in the record: 0xFF112233
        // is written as 0x112233. Dc gets the value unmasked.
        w_->Simple(U_EMR_SETBKCOLOR, {static_cast<int32_t>(colour & 0xFFFFFF)});
    }
    return Dc::SetBackgroundColour(colour);
}

Colour MetafileDc::SetTextColour(Colour colour) {
    if (!closed_) {
        w_->Simple(U_EMR_SETTEXTCOLOR, {static_cast<int32_t>(colour & 0xFFFFFF)});
    }
    return Dc::SetTextColour(colour);
}

uint32_t MetafileDc::SetTextAlign(uint32_t align) {
    if (!closed_) {
        w_->Simple(U_EMR_SETTEXTALIGN, {static_cast<int32_t>(align)});
    }
    return Dc::SetTextAlign(align);
}

FillMode MetafileDc::SetFillMode(FillMode mode) {
    if (!closed_) {
        w_->Simple(U_EMR_SETPOLYFILLMODE, {static_cast<int32_t>(mode)});
    }
    return Dc::SetFillMode(mode);
}

void MetafileDc::SetClipRect(const DevRect& rect) {
    if (!closed_) {
        Writer& w = *w_;
        w.Begin(U_EMR_EXTSELECTCLIPRGN);
        // 32 bytes of region header plus 16 for the rectangle. This has to agree with the fields
        // written below, since End works out only the size of the whole record.
        w.Put32(48);  // region data: its header and one rectangle
        w.PutI(kRegionCopy);
        w.Put32(32);  // header size
        w.Put32(1);   // rectangles
        w.Put32(1);   // count
        w.Put32(16);  // their bytes
        // Written twice: first as the region's bounds, then as its only rectangle.
        w.PutRect(rect.left, rect.top, rect.right, rect.bottom);
        w.PutRect(rect.left, rect.top, rect.right, rect.bottom);
        w.End();
    }
    Dc::SetClipRect(rect);
}

void MetafileDc::IntersectClipRect(const DevRect& rect) {
    if (!closed_) {
        w_->Simple(U_EMR_INTERSECTCLIPRECT, {rect.left, rect.top, rect.right, rect.bottom});
    }
    Dc::IntersectClipRect(rect);
}

void MetafileDc::RemoveClip() {
    if (!closed_) {
        // A copy with zero bytes of region data puts the default clip back.
        w_->Simple(U_EMR_EXTSELECTCLIPRGN, {0, kRegionCopy});
    }
    Dc::RemoveClip();
}

int32_t MetafileDc::SaveState() {
    if (!closed_) {
        w_->Simple(U_EMR_SAVEDC, {});
    }
    return Dc::SaveState();
}

bool MetafileDc::RestoreState() {
    // Dc goes first here, unlike in the setters, because its answer decides whether a record is
    // written. A restore that it refuses leaves no trace in the metafile.
    const bool ok = Dc::RestoreState();
    if (ok && !closed_) {
        // Relative: -1 means the most recently saved state.
        w_->Simple(U_EMR_RESTOREDC, {-1});
    }
    return ok;
}

bool MetafileDc::SetWindowOrg(int32_t x, int32_t y) {
    if (!closed_) {
        w_->Simple(U_EMR_SETWINDOWORGEX, {x, y});
    }
    return Dc::SetWindowOrg(x, y);
}

bool MetafileDc::SetWindowExt(int32_t width, int32_t height) {
    // Zero extents are turned away before both the record and Dc, since the extent is a divisor in
    // the window mapping.
    if (width == 0 || height == 0) {
        return false;
    }
    if (!closed_) {
        w_->Simple(U_EMR_SETWINDOWEXTEX, {width, height});
    }
    return Dc::SetWindowExt(width, height);
}

// Drawing records. Bounds are kept in device pixels: the logical point less the window origin.

namespace {
// How far a wide pen's ink may pass the geometry on each side, rounded up: width 5 gives 5 / 2 + 1
// = 3. Width 1 and the other styles add nothing.
int64_t PenReach(const Pen& pen) {
    return pen.style == PenStyle::Solid && pen.width > 1 ? pen.width / 2 + 1 : 0;
}
}  // namespace

// Widens the bounds by a logical box with inclusive edges, using the pen and window origin in
// force at that moment. Use it only where w_ is open and before state_ changes. The braces reject
// arguments that would narrow.
#define MF_GROW(l, t, r, b)                                                                       \
    do {                                                                                          \
        const int64_t reach_ = PenReach(state_.pen);                                              \
        const int64_t ox_ = state_.windowOrg.x, oy_ = state_.windowOrg.y;                         \
        w_->Grow(int64_t{l} - ox_ - reach_, int64_t{t} - oy_ - reach_, int64_t{r} - ox_ + reach_, \
                 int64_t{b} - oy_ + reach_);                                                      \
    } while (0)

void MetafileDc::MoveTo(int32_t x, int32_t y) {
    if (!closed_) {
        // Moving leaves no ink, so the bounds are not touched.
        w_->Simple(U_EMR_MOVETOEX, {x, y});
    }
    Dc::MoveTo(x, y);
}

void MetafileDc::LineTo(int32_t x, int32_t y) {
    if (!closed_) {
        w_->Simple(U_EMR_LINETO, {x, y});
        // Needs the old position as the line's start, so it has to run before the assignment
        // below.
        MF_GROW(state_.position.x, state_.position.y, x, y);
    }
    // Outside the check, so the position is still tracked after Close.
    state_.position = DevPoint{x, y};
}

void MetafileDc::Polyline(const DevPoint* points, int32_t count) {
    if (!closed_ && points && count > 0) {
        int64_t l, t, r, b;
        w_->PutPoly(U_EMR_POLYLINE, points, count, l, t, r, b);
        MF_GROW(l, t, r, b);
    }
}

void MetafileDc::Polygon(const DevPoint* points, int32_t count) {
    if (!closed_ && points && count > 0) {
        int64_t l, t, r, b;
        w_->PutPoly(U_EMR_POLYGON, points, count, l, t, r, b);
        MF_GROW(l, t, r, b);
    }
}

void MetafileDc::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!closed_) {
        w_->Simple(U_EMR_RECTANGLE, {left, top, right, bottom});
        // The right and bottom edges are exclusive while the bounds are inclusive: 0 to 10 covers
        // pixels 0 to 9. Widening before the subtraction avoids overflow at INT32_MIN.
        MF_GROW(left, top, int64_t{right} - 1, int64_t{bottom} - 1);
    }
}

void MetafileDc::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                           int32_t cornerWidth, int32_t cornerHeight) {
    if (!closed_) {
        w_->Simple(U_EMR_ROUNDRECT, {left, top, right, bottom, cornerWidth, cornerHeight});
        MF_GROW(left, top, int64_t{right} - 1, int64_t{bottom} - 1);
    }
}

void MetafileDc::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!closed_) {
        w_->Simple(U_EMR_ELLIPSE, {left, top, right, bottom});
        MF_GROW(left, top, int64_t{right} - 1, int64_t{bottom} - 1);
    }
}

void MetafileDc::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                     int32_t startY, int32_t endX, int32_t endY) {
    if (!closed_) {
        w_->Simple(U_EMR_ARC, {left, top, right, bottom, startX, startY, endX, endY});
        // Counts the whole ellipse's box, not just the part swept between the start and end
        // points. The bounds may be larger than the ink; Chord and Pie do the same.
        MF_GROW(left, top, int64_t{right} - 1, int64_t{bottom} - 1);
    }
}

void MetafileDc::Chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                       int32_t startY, int32_t endX, int32_t endY) {
    if (!closed_) {
        w_->Simple(U_EMR_CHORD, {left, top, right, bottom, startX, startY, endX, endY});
        MF_GROW(left, top, int64_t{right} - 1, int64_t{bottom} - 1);
    }
}

void MetafileDc::Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                     int32_t startY, int32_t endX, int32_t endY) {
    if (!closed_) {
        w_->Simple(U_EMR_PIE, {left, top, right, bottom, startX, startY, endX, endY});
        MF_GROW(left, top, int64_t{right} - 1, int64_t{bottom} - 1);
    }
}

void MetafileDc::SetPixel(int32_t x, int32_t y, Colour colour) {
    if (!closed_) {
        w_->Simple(U_EMR_SETPIXELV, {x, y, static_cast<int32_t>(colour & 0xFFFFFF)});
        const int64_t ox = state_.windowOrg.x, oy = state_.windowOrg.y;
        // Bypasses MF_GROW because a pixel is not drawn with the pen and gets no reach.
        w_->Grow(x - ox, y - oy, x - ox, y - oy);
    }
}

void MetafileDc::TextOut(int32_t x, int32_t y, std::string_view text) {
    if (closed_ || text.empty()) {
        return;
    }
    Writer& w = *w_;
    // Longer text is cut to 1,048,576 characters, which keeps the byte counts below well within 32
    // bits.
    const int32_t n = static_cast<int32_t>(std::min<size_t>(text.size(), 1 << 20));
    const int32_t size = state_.font.height == 0 ? 12 : std::abs(state_.font.height);
    // An estimate of the advance of each character: the stand-in face is not measured here.
    const int32_t advance = std::max(1, size * 3 / 5);
    const int64_t width = int64_t{advance} * n;
    const int64_t l = x, t = y, r = x + width, b = int64_t{y} + size;
    const uint32_t fixed = 76;  // up to the string
    // Three characters take 6 bytes, rounded up to 8, which puts the advances at 76 + 8 = 84.
    const uint32_t stringBytes = static_cast<uint32_t>(((n * 2 + 3) / 4) * 4);
    w.Begin(U_EMR_EXTTEXTOUTW);
    w.PutRect(l, t, r, b);
    w.Put32(U_GM_COMPATIBLE);
    w.Put32(0);  // scales, unused
    w.Put32(0);
    w.PutI(x);
    w.PutI(y);
    w.Put32(static_cast<uint32_t>(n));
    w.Put32(fixed);
    w.Put32(0);  // options
    // An empty rectangle, as no option asks for clipping or an opaque background.
    w.PutRect(0, 0, -1, -1);
    w.Put32(fixed + stringBytes);
    for (int32_t i = 0; i < n; ++i) {
        w.Put16(static_cast<unsigned char>(text[i]));
    }
    // Has to end exactly at fixed + stringBytes, the offset already written for the advances. It
    // is measured from the record's start, as that offset is.
    while ((w.body.size() - w.recordStart) % 4 != 0) {
        w.body.push_back(0);
    }
    for (int32_t i = 0; i < n; ++i) {
        w.PutI(advance);
    }
    w.End();
    MF_GROW(l, t, r, b);
}

void MetafileDc::FrameRect(const DevRect& rect, const Brush& brush) {
    // No accepted record frames a rectangle: four one-pixel bars in the brush.
    const DevRect r = NormalisedRect(rect.left, rect.top, rect.right, rect.bottom);
    if (closed_ || r.IsEmpty() || brush.style == BrushStyle::Null) {
        return;
    }
    SaveState();
    // Without an outline the bars are brush alone, and PenReach adds nothing to the bounds.
    SetPen(kNullPen);
    SetBrush(brush);
    // For 0,0 to 10,8 the bars are row 0, row 7, column 0 and column 9.
    Rectangle(r.left, r.top, r.right, r.top + 1);
    Rectangle(r.left, r.bottom - 1, r.right, r.bottom);
    Rectangle(r.left, r.top, r.left + 1, r.bottom);
    Rectangle(r.right - 1, r.top, r.right, r.bottom);
    RestoreState();
}

void MetafileDc::FloodFill(int32_t x, int32_t y, Colour border) {
    if (!closed_) {
        // The closing 0 selects filling up to the border colour. How far the fill spreads depends
        // on the pixels at playback, so the bounds are left alone.
        w_->Simple(U_EMR_EXTFLOODFILL, {x, y, static_cast<int32_t>(border & 0xFFFFFF), 0});
    }
}

std::unique_ptr<Dc> MetafileDc::CreateCompatible(int32_t width, int32_t height) {
    return Dc::CreateCompatible(width, height);
}

bool MetafileDc::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Dc* source,
                        int32_t srcX, int32_t srcY, BlitOp op) {
    // Writes no record and leaves the bounds as they are; the result tells the caller that nothing
    // was copied.
    return false;
}

#undef MF_GROW

}  // namespace plat
