// Windows metafiles: recording 16-bit records field by field, and reading them back onto an
// enhanced-metafile device with every count, size and object index checked.
#include "platform/graphics/WinMetafile.h"

#include <uwmf.h>

#include <algorithm>
#include <optional>

#include "platform/graphics/Metafile.h"

namespace plat {

namespace {

// A record's function number: the record type of the format (its low byte) and the high byte
// the published numbering gives it.
constexpr uint16_t Fn(uint8_t type, uint8_t high) {
    // The high byte lands in bits 8 to 15: LineTo, type 0x13 with 0x02, becomes 0x0213. Writer and
    // reader both use these full numbers, so a record with a known type but another high byte is
    // not recognised.
    return static_cast<uint16_t>((high << 8) | type);
}

// In the published numbering the high byte is usually the number of parameter words, but nothing
// here derives a length from it; the size stored in each record decides.
constexpr uint16_t kEof = Fn(U_WMR_EOF, 0x00);
constexpr uint16_t kSetBkColor = Fn(U_WMR_SETBKCOLOR, 0x02);
constexpr uint16_t kSetBkMode = Fn(U_WMR_SETBKMODE, 0x01);
constexpr uint16_t kSetRop2 = Fn(U_WMR_SETROP2, 0x01);
constexpr uint16_t kSetPolyFillMode = Fn(U_WMR_SETPOLYFILLMODE, 0x01);
constexpr uint16_t kSetTextColor = Fn(U_WMR_SETTEXTCOLOR, 0x02);
constexpr uint16_t kSetWindowOrg = Fn(U_WMR_SETWINDOWORG, 0x02);
constexpr uint16_t kSetWindowExt = Fn(U_WMR_SETWINDOWEXT, 0x02);
constexpr uint16_t kLineTo = Fn(U_WMR_LINETO, 0x02);
constexpr uint16_t kMoveTo = Fn(U_WMR_MOVETO, 0x02);
constexpr uint16_t kIntersectClipRect = Fn(U_WMR_INTERSECTCLIPRECT, 0x04);
constexpr uint16_t kArc = Fn(U_WMR_ARC, 0x08);
constexpr uint16_t kEllipse = Fn(U_WMR_ELLIPSE, 0x04);
constexpr uint16_t kPie = Fn(U_WMR_PIE, 0x08);
constexpr uint16_t kRectangle = Fn(U_WMR_RECTANGLE, 0x04);
constexpr uint16_t kRoundRect = Fn(U_WMR_ROUNDRECT, 0x06);
constexpr uint16_t kSaveDc = Fn(U_WMR_SAVEDC, 0x00);
constexpr uint16_t kSetPixel = Fn(U_WMR_SETPIXEL, 0x04);
constexpr uint16_t kTextOut = Fn(U_WMR_TEXTOUT, 0x05);
constexpr uint16_t kPolygon = Fn(U_WMR_POLYGON, 0x03);
constexpr uint16_t kPolyline = Fn(U_WMR_POLYLINE, 0x03);
constexpr uint16_t kRestoreDc = Fn(U_WMR_RESTOREDC, 0x01);
constexpr uint16_t kSelectObject = Fn(U_WMR_SELECTOBJECT, 0x01);
constexpr uint16_t kSetTextAlign = Fn(U_WMR_SETTEXTALIGN, 0x01);
constexpr uint16_t kChord = Fn(U_WMR_CHORD, 0x08);
constexpr uint16_t kFloodFill = Fn(U_WMR_FLOODFILL, 0x04);
constexpr uint16_t kDeleteObject = Fn(U_WMR_DELETEOBJECT, 0x01);
constexpr uint16_t kCreatePen = Fn(U_WMR_CREATEPENINDIRECT, 0x02);
constexpr uint16_t kCreateFont = Fn(U_WMR_CREATEFONTINDIRECT, 0x02);
constexpr uint16_t kCreateBrush = Fn(U_WMR_CREATEBRUSHINDIRECT, 0x02);

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
// The plain header's length in 16-bit words, 18 bytes in all; the header stores this number
// itself, and the reader tests for it.
constexpr uint16_t kHeaderWords = 9;
constexpr uint16_t kVersion = 0x0300;
// A file this long is no picture of ours: its records would not fit 32-bit word counts.
constexpr size_t kMaxBytes = size_t{1} << 31;

// Values outside the 16-bit range stick at its ends instead of wrapping: 40000 becomes 32767,
// where a plain cast would give -25536 and throw the point to the other side.
int16_t Clamp16(int64_t v) {
    return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX));
}

}  // namespace

// --- recording ---

struct WinMetafileDc::Writer {
    // The records written so far, without the file header, which Close can only build once the
    // totals are known.
    std::vector<uint8_t> body;
    // Byte offset in body of the record being written. There is only one, so records cannot nest:
    // End must come before the next Begin.
    size_t recordStart = 0;
    // The largest record so far, in words, for the header. It starts at the header's own length,
    // so a picture of small records reports 9.
    uint32_t maxRecordWords = kHeaderWords;
    // The format's object table: a created object takes the lowest free index.
    std::vector<bool> used;
    // Table indexes of the objects now selected, -1 before the first of each kind.
    int32_t pen = -1, brush = -1, font = -1;

    // Low byte first, whatever the machine's own byte order; Put32 likewise stores the low word
    // first.
    void Put16(uint16_t v) {
        body.push_back(static_cast<uint8_t>(v));
        body.push_back(static_cast<uint8_t>(v >> 8));
    }
    // For coordinates and other signed values, which are clamped. Bit patterns that may use the
    // top bit go through Put16 or Put32 instead.
    void PutS(int64_t v) { Put16(static_cast<uint16_t>(Clamp16(v))); }
    void Put32(uint32_t v) {
        Put16(static_cast<uint16_t>(v));
        Put16(static_cast<uint16_t>(v >> 16));
    }
    // Writes a zero size as a placeholder, which End replaces once the record's length is known.
    void Begin(uint16_t function) {
        recordStart = body.size();
        Put32(0);
        Put16(function);
    }
    void End() {
        // Sizes are counted in words, so an odd record gets one zero byte. Every record therefore
        // starts at an even offset, and the parity of the whole body is that of the current
        // record.
        if (body.size() % 2 != 0) {
            body.push_back(0);
        }
        // The count includes the size and function fields: a MoveTo has 4 + 2 + 4 bytes, which is
        // 5 words.
        const uint32_t words = static_cast<uint32_t>((body.size() - recordStart) / 2);
        for (int i = 0; i < 4; ++i) {
            body[recordStart + static_cast<size_t>(i)] = static_cast<uint8_t>(words >> (8 * i));
        }
        maxRecordWords = std::max(maxRecordWords, words);
    }
    // A record of 16-bit parameters, in the order the format stores them.
    void Simple(uint16_t function, std::initializer_list<int64_t> values) {
        Begin(function);
        for (int64_t v : values) {
            PutS(v);
        }
        End();
    }
    // Reserves an index only; the caller must write the create record next and then call Replace.
    // With pen, brush and font at 0, 1 and 2, a new pen takes 3, and once Replace frees 0 the next
    // object takes 0. The index must match the slot a player picks, since create records do not
    // carry one.
    int32_t Take() {
        const auto free = std::find(used.begin(), used.end(), false);
        const auto index = static_cast<int32_t>(free - used.begin());
        if (free == used.end()) {
            used.push_back(true);
        } else {
            *free = true;
        }
        return index;
    }
    // Selects the new object and deletes the one it replaced.
    void Replace(int32_t& slot, int32_t made) {
        // The new object is selected first, so the old one is no longer in use when its delete
        // record is played. Both are records of their own, which is why the create record must
        // already be closed with End.
        Simple(kSelectObject, {made});
        if (slot >= 0) {
            Simple(kDeleteObject, {slot});
            used[static_cast<size_t>(slot)] = false;
        }
        slot = made;
    }
    void PutPoints(uint16_t function, const DevPoint* points, int32_t count) {
        // The count is a signed word, so points after the 32767th are left out. Such a record
        // takes 3 + 1 + 65534 = 65538 words, more than 16 bits can count, hence the 32-bit size
        // field.
        const int32_t n = std::min(count, int32_t{INT16_MAX});
        Begin(function);
        PutS(n);
        for (int32_t i = 0; i < n; ++i) {
            PutS(points[i].x);
            PutS(points[i].y);
        }
        End();
    }
};

WinMetafileDc::WinMetafileDc() : w_(std::make_unique<Writer>()) {}

WinMetafileDc::~WinMetafileDc() = default;

DeviceCaps WinMetafileDc::Caps() const {
    // The same reference size as the enhanced recorder, which is also the device the reader below
    // plays onto.
    return DeviceCaps{MetafileDc::kReferenceWidth, MetafileDc::kReferenceHeight, 102, 102};
}

// Ends the recording and returns the finished file. Only the first call does so; later ones return
// an empty vector, and drawing calls after it add no more records.
std::vector<uint8_t> WinMetafileDc::Close() {
    if (closed_) {
        return {};
    }
    closed_ = true;
    Writer& w = *w_;
    // The end record must be in the body before the header is built, because the header's total
    // counts it. A picture with no drawing is 9 + 3 words, 24 bytes.
    w.Begin(kEof);
    w.End();
    // A second Writer serves only for its Put methods; the header is no record, so Begin and End
    // are not used on it.
    Writer h;
    h.Put16(1);  // a memory picture
    h.Put16(kHeaderWords);
    h.Put16(kVersion);
    h.Put32(static_cast<uint32_t>(kHeaderWords + w.body.size() / 2));
    // The table never shrinks, so its size is the highest number of slots ever in use, which is
    // the limit the reader applies. It is given as at least 1.
    h.Put16(static_cast<uint16_t>(std::max<size_t>(w.used.size(), 1)));
    h.Put32(w.maxRecordWords);
    h.Put16(0);
    std::vector<uint8_t> out = std::move(h.body);
    out.insert(out.end(), w.body.begin(), w.body.end());
    return out;
}

// The recording setters share this pattern: write the record while the picture is open, then let
// the base class update its state and hand back the former value, which also works after Close.
Pen WinMetafileDc::SetPen(const Pen& pen) {
    if (!closed_) {
        Writer& w = *w_;
        const int32_t made = w.Take();
        w.Begin(kCreatePen);
        w.Put16(static_cast<uint16_t>(pen.style));
        // The width is stored as a point, of which only x carries the value; y is written as zero.
        w.PutS(pen.width);
        w.PutS(0);
        // The colour keeps its low 24 bits, so nothing above them reaches the record.
        w.Put32(pen.colour & 0xFFFFFF);
        w.End();
        w.Replace(w.pen, made);
    }
    return Dc::SetPen(pen);
}

Brush WinMetafileDc::SetBrush(const Brush& brush) {
    if (!closed_) {
        Writer& w = *w_;
        const int32_t made = w.Take();
        w.Begin(kCreateBrush);
        // The order is style, colour, hatch. The hatch is written for every style, so the record
        // always has the same length.
        w.Put16(static_cast<uint16_t>(brush.style));
        w.Put32(brush.colour & 0xFFFFFF);
        w.Put16(static_cast<uint16_t>(brush.hatch));
        w.End();
        w.Replace(w.brush, made);
    }
    return Dc::SetBrush(brush);
}

void WinMetafileDc::SetFont(const Font& font) {
    if (!closed_) {
        Writer& w = *w_;
        const int32_t made = w.Take();
        w.Begin(kCreateFont);
        // Five words, eight single bytes and a 32-byte name: with the size and function that makes
        // 28 words, always the same. The loop order is the stored order and must match the
        // reader's.
        for (int32_t v : {font.height, font.width, font.escapement, font.orientation, font.weight}) {
            w.PutS(v);
        }
        w.body.push_back(font.italic ? 1 : 0);
        w.body.push_back(font.underline ? 1 : 0);
        w.body.push_back(font.strikeOut ? 1 : 0);
        for (int i = 0; i < 5; ++i) {
            w.body.push_back(0);  // character set, precisions, quality, pitch
        }
        for (size_t i = 0; i < 32; ++i) {
            // At most 31 bytes of the name are kept, so the field always ends in a NUL; a shorter
            // name is filled up with zeros.
            w.body.push_back(i < 31 && i < font.face.size() ? static_cast<uint8_t>(font.face[i])
                                                            : 0);
        }
        w.End();
        w.Replace(w.font, made);
    }
    Dc::SetFont(font);
}

RasterOp WinMetafileDc::SetRop(RasterOp op) {
    if (!closed_) {
        // The second word is reserved in the format; the reader here takes only the first.
        w_->Simple(kSetRop2, {static_cast<int32_t>(op), 0});
    }
    return Dc::SetRop(op);
}

BackgroundMode WinMetafileDc::SetBackgroundMode(BackgroundMode mode) {
    if (!closed_) {
        w_->Simple(kSetBkMode, {static_cast<int32_t>(mode), 0});
    }
    return Dc::SetBackgroundMode(mode);
}

Colour WinMetafileDc::SetBackgroundColour(Colour colour) {
    if (!closed_) {
        // Colours are not sent through Simple, whose words are clamped as signed: the low half of
        // 0xC0C0C0 would turn from 0xC0C0 into 0x7FFF.
        w_->Begin(kSetBkColor);
        w_->Put32(colour & 0xFFFFFF);
        w_->End();
    }
    return Dc::SetBackgroundColour(colour);
}

Colour WinMetafileDc::SetTextColour(Colour colour) {
    if (!closed_) {
        w_->Begin(kSetTextColor);
        w_->Put32(colour & 0xFFFFFF);
        w_->End();
    }
    return Dc::SetTextColour(colour);
}

uint32_t WinMetafileDc::SetTextAlign(uint32_t align) {
    if (!closed_) {
        w_->Simple(kSetTextAlign, {static_cast<int32_t>(align & 0xFFFF), 0});
    }
    return Dc::SetTextAlign(align);
}

FillMode WinMetafileDc::SetFillMode(FillMode mode) {
    if (!closed_) {
        w_->Simple(kSetPolyFillMode, {static_cast<int32_t>(mode), 0});
    }
    return Dc::SetFillMode(mode);
}

void WinMetafileDc::SetClipRect(const DevRect& rect) {
    IntersectClipRect(rect);
}

void WinMetafileDc::IntersectClipRect(const DevRect& rect) {
    if (!closed_) {
        // The format stores parameters last to first, so a rectangle goes out as bottom, right,
        // top, left. The shape records below follow the same order, and the reader takes them back
        // in it.
        w_->Simple(kIntersectClipRect, {rect.bottom, rect.right, rect.top, rect.left});
    }
    Dc::IntersectClipRect(rect);
}

int32_t WinMetafileDc::SaveState() {
    if (!closed_) {
        w_->Simple(kSaveDc, {});
    }
    return Dc::SaveState();
}

bool WinMetafileDc::RestoreState() {
    // The base class goes first here, unlike in the other methods: a restore without a matching
    // save must not be recorded. The -1 means the most recently saved state.
    const bool ok = Dc::RestoreState();
    if (ok && !closed_) {
        w_->Simple(kRestoreDc, {-1});
    }
    return ok;
}

bool WinMetafileDc::SetWindowOrg(int32_t x, int32_t y) {
    if (!closed_) {
        w_->Simple(kSetWindowOrg, {y, x});
    }
    return Dc::SetWindowOrg(x, y);
}

bool WinMetafileDc::SetWindowExt(int32_t width, int32_t height) {
    // A zero extent is refused before anything is recorded, so the picture and the base state stay
    // in step.
    if (width == 0 || height == 0) {
        return false;
    }
    if (!closed_) {
        w_->Simple(kSetWindowExt, {height, width});
    }
    return Dc::SetWindowExt(width, height);
}

void WinMetafileDc::MoveTo(int32_t x, int32_t y) {
    if (!closed_) {
        w_->Simple(kMoveTo, {y, x});
    }
    Dc::MoveTo(x, y);
}

void WinMetafileDc::LineTo(int32_t x, int32_t y) {
    if (!closed_) {
        w_->Simple(kLineTo, {y, x});
    }
    // Only the current position is kept up to date, as the line itself exists just as a record. A
    // LineTo that follows starts from here.
    state_.position = DevPoint{x, y};
}

void WinMetafileDc::Polyline(const DevPoint* points, int32_t count) {
    // A null pointer or a count below one leaves no record behind.
    if (!closed_ && points != nullptr && count > 0) {
        w_->PutPoints(kPolyline, points, count);
    }
}

void WinMetafileDc::Polygon(const DevPoint* points, int32_t count) {
    if (!closed_ && points != nullptr && count > 0) {
        w_->PutPoints(kPolygon, points, count);
    }
}

void WinMetafileDc::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!closed_) {
        w_->Simple(kRectangle, {bottom, right, top, left});
    }
}

void WinMetafileDc::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                              int32_t cornerWidth, int32_t cornerHeight) {
    if (!closed_) {
        // The corner size comes after the rectangle in the call, so it goes first in the record,
        // height before width.
        w_->Simple(kRoundRect, {cornerHeight, cornerWidth, bottom, right, top, left});
    }
}

void WinMetafileDc::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!closed_) {
        w_->Simple(kEllipse, {bottom, right, top, left});
    }
}

void WinMetafileDc::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                        int32_t startY, int32_t endX, int32_t endY) {
    if (!closed_) {
        // Eight words, last parameter first: the end point, the start point, then the rectangle,
        // each with y before x. Chord and Pie use the same layout, and the reader handles all
        // three in one case.
        w_->Simple(kArc, {endY, endX, startY, startX, bottom, right, top, left});
    }
}

void WinMetafileDc::Chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                          int32_t startY, int32_t endX, int32_t endY) {
    if (!closed_) {
        w_->Simple(kChord, {endY, endX, startY, startX, bottom, right, top, left});
    }
}

void WinMetafileDc::Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                        int32_t startY, int32_t endX, int32_t endY) {
    if (!closed_) {
        w_->Simple(kPie, {endY, endX, startY, startX, bottom, right, top, left});
    }
}

void WinMetafileDc::SetPixel(int32_t x, int32_t y, Colour colour) {
    if (!closed_) {
        w_->Begin(kSetPixel);
        // The colour comes first, then y and x, since it is the last parameter of the call.
        w_->Put32(colour & 0xFFFFFF);
        w_->PutS(y);
        w_->PutS(x);
        w_->End();
    }
}

void WinMetafileDc::TextOut(int32_t x, int32_t y, std::string_view text) {
    if (closed_ || text.empty()) {
        return;
    }
    Writer& w = *w_;
    // The length is a signed word, so text is cut at 32767 bytes; this counts bytes, not
    // characters.
    const size_t n = std::min<size_t>(text.size(), INT16_MAX);
    w.Begin(kTextOut);
    w.PutS(static_cast<int64_t>(n));
    w.body.insert(w.body.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    // The fill byte belongs between the text and the coordinates, so the one End could add would
    // come too late. "abc" gives 3 + 1 + 2 + 2 = 8 words, with one zero after the c.
    if (n % 2 != 0) {
        w.body.push_back(0);
    }
    w.PutS(y);
    w.PutS(x);
    w.End();
}

void WinMetafileDc::FrameRect(const DevRect& rect, const Brush& brush) {
    // The format's frame record needs a region: four one-pixel bars in the brush.
    const DevRect r = NormalisedRect(rect.left, rect.top, rect.right, rect.bottom);
    if (closed_ || r.IsEmpty() || brush.style == BrushStyle::Null) {
        return;
    }
    // The drawing below goes through this class's own methods, so each step is recorded and the
    // base state follows along.
    SaveState();
    SetPen(kNullPen);
    SetBrush(brush);
    // Right and bottom lie outside, so for a rectangle from 10 to 20 the top bar spans rows 10 to
    // 11 and the bottom bar 19 to 20.
    Rectangle(r.left, r.top, r.right, r.top + 1);
    Rectangle(r.left, r.bottom - 1, r.right, r.bottom);
    Rectangle(r.left, r.top, r.left + 1, r.bottom);
    Rectangle(r.right - 1, r.top, r.right, r.bottom);
    RestoreState();
}

void WinMetafileDc::FloodFill(int32_t x, int32_t y, Colour border) {
    if (!closed_) {
        w_->Begin(kFloodFill);
        // The same layout as SetPixel, with the border colour in place of the pixel's.
        w_->Put32(border & 0xFFFFFF);
        w_->PutS(y);
        w_->PutS(x);
        w_->End();
    }
}

bool WinMetafileDc::BitBlt(int32_t, int32_t, int32_t, int32_t, Dc*, int32_t, int32_t, BlitOp) {
    // Copying pixels is not recorded; the false result tells the caller that nothing was drawn.
    return false;
}

// --- reading ---

namespace {

// The parameters of one record, read from their start; reading past them fails the record.
class Params {
public:
    Params(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // at_ never passes size_, so the subtraction cannot wrap; adding bytes to at_ instead could
    // overflow for a huge count.
    bool Has(size_t bytes) const { return bytes <= size_ - at_; }
    bool U16(uint16_t& v) {
        if (!Has(2)) {
            return false;
        }
        v = static_cast<uint16_t>(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }
    bool S16(int32_t& v) {
        uint16_t u = 0;
        if (!U16(u)) {
            return false;
        }
        // The cast restores the sign: the stored word 0xFFFF comes back as -1.
        v = static_cast<int16_t>(u);
        return true;
    }
    bool U32(uint32_t& v) {
        uint16_t lo = 0, hi = 0;
        if (!U16(lo) || !U16(hi)) {
            return false;
        }
        v = lo | (uint32_t{hi} << 16);
        return true;
    }
    // Several signed words, in the order stored.
    bool Words(std::initializer_list<int32_t*> out) {
        // On failure the earlier targets are already set, so callers must drop the whole record.
        for (int32_t* v : out) {
            if (!S16(*v)) {
                return false;
            }
        }
        return true;
    }
    bool Bytes(size_t n, std::string& out) {
        if (!Has(n)) {
            return false;
        }
        // The length decides, not a terminator, so NUL bytes within the text are kept.
        out.assign(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return true;
    }
    // Stops at the end instead of failing, which suits fill bytes that a record may lack.
    void Skip(size_t n) { at_ += std::min(n, size_ - at_); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// An entry of the picture's object table. kind tells which of the three members counts; Other
// marks an object that only holds its place.
struct Object {
    enum class Kind { Pen, Brush, Font, Other } kind = Kind::Other;
    Pen pen;
    Brush brush;
    Font font;
};

class Reader {
public:
    // The device is held by reference and must outlive the reader. limit_ has to be set before the
    // first Play, since at 0 no object can be created.
    explicit Reader(Dc& dc) : dc_(dc) {}

    // False with the reason for a record that cannot be read or may not be in a picture.
    bool Play(uint16_t function, Params& p, std::string& why) {
        int32_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0;
        uint32_t u = 0;
        switch (function) {
            case kSetBkColor:
                // The comma operator makes the call and then yields true, so the device's own
                // return value is dropped.
                return p.U32(u) ? (dc_.SetBackgroundColour(u & 0xFFFFFF), true) : Bad(why);
            case kSetTextColor:
                return p.U32(u) ? (dc_.SetTextColour(u & 0xFFFFFF), true) : Bad(why);
            case kSetBkMode:
                // The range is tested before the cast, so no value outside these two reaches the
                // device as a mode.
                if (!p.S16(a) || (a != 1 && a != 2)) {
                    return Bad(why);
                }
                dc_.SetBackgroundMode(static_cast<BackgroundMode>(a));
                return true;
            case kSetRop2:
                if (!p.S16(a) || a < 1 || a > 16) {
                    return Bad(why);
                }
                dc_.SetRop(static_cast<RasterOp>(a));
                return true;
            case kSetPolyFillMode:
                if (!p.S16(a) || (a != 1 && a != 2)) {
                    return Bad(why);
                }
                dc_.SetFillMode(static_cast<FillMode>(a));
                return true;
            case kSetTextAlign:
                // S16 extends the sign into the upper half; the mask takes it off again and leaves
                // the 16 stored bits.
                return p.S16(a) ? (dc_.SetTextAlign(static_cast<uint32_t>(a) & 0xFFFF), true)
                                : Bad(why);
            case kSetWindowOrg:
                // Parameters are stored last to first, so y is read into b before x into a. The
                // cases below list their targets backwards for the same reason, and the device
                // call then has them in normal order.
                return p.Words({&b, &a}) ? (dc_.SetWindowOrg(a, b), true) : Bad(why);
            case kSetWindowExt:
                if (!p.Words({&b, &a})) {
                    return Bad(why);
                }
                // An empty extent maps nothing: the record is left out.
                if (a != 0 && b != 0) {
                    dc_.SetWindowExt(a, b);
                }
                return true;
            case kSaveDc:
                dc_.SaveState();
                return true;
            case kRestoreDc:
                if (!p.S16(a)) {
                    return Bad(why);
                }
                dc_.RestoreState();
                return true;
            case kIntersectClipRect:
                if (!p.Words({&d, &c, &b, &a})) {
                    return Bad(why);
                }
                // The corners may be stored in either order; they are sorted before clipping.
                dc_.IntersectClipRect(NormalisedRect(a, b, c, d));
                return true;
            case kMoveTo:
                return p.Words({&b, &a}) ? (dc_.MoveTo(a, b), true) : Bad(why);
            case kLineTo:
                return p.Words({&b, &a}) ? (dc_.LineTo(a, b), true) : Bad(why);
            case kPolyline:
            case kPolygon: {
                // A point takes 4 bytes, and the count is held against what the record has left
                // before memory is reserved. A count of 30000 in a short record therefore fails
                // here, and the reads in the loop cannot.
                if (!p.S16(a) || a < 0 || !p.Has(static_cast<size_t>(a) * 4)) {
                    return Bad(why);
                }
                std::vector<DevPoint> points(static_cast<size_t>(a));
                for (DevPoint& point : points) {
                    p.Words({&point.x, &point.y});
                }
                // A count of zero is accepted and draws nothing.
                if (!points.empty()) {
                    function == kPolyline ? dc_.Polyline(points.data(), a)
                                          : dc_.Polygon(points.data(), a);
                }
                return true;
            }
            case kRectangle:
            case kEllipse:
                if (!p.Words({&d, &c, &b, &a})) {
                    return Bad(why);
                }
                function == kRectangle ? dc_.Rectangle(a, b, c, d) : dc_.Ellipse(a, b, c, d);
                return true;
            case kRoundRect:
                // The record starts with the corner height and width, which land in f and e.
                if (!p.Words({&f, &e, &d, &c, &b, &a})) {
                    return Bad(why);
                }
                dc_.RoundRect(a, b, c, d, e, f);
                return true;
            case kArc:
            case kChord:
            case kPie:
                // The reverse of the order the recorder writes: end point in h and g, start point
                // in f and e, then the rectangle.
                if (!p.Words({&h, &g, &f, &e, &d, &c, &b, &a})) {
                    return Bad(why);
                }
                if (function == kArc) {
                    dc_.Arc(a, b, c, d, e, f, g, h);
                } else if (function == kChord) {
                    dc_.Chord(a, b, c, d, e, f, g, h);
                } else {
                    dc_.Pie(a, b, c, d, e, f, g, h);
                }
                return true;
            case kSetPixel:
                if (!p.U32(u) || !p.Words({&b, &a})) {
                    return Bad(why);
                }
                dc_.SetPixel(a, b, u & 0xFFFFFF);
                return true;
            case kFloodFill:
                if (!p.U32(u) || !p.Words({&b, &a})) {
                    return Bad(why);
                }
                dc_.FloodFill(a, b, u & 0xFFFFFF);
                return true;
            case kTextOut: {
                std::string text;
                // A negative length is refused before the cast, which would otherwise turn it into
                // a huge size.
                if (!p.S16(a) || a < 0 || !p.Bytes(static_cast<size_t>(a), text)) {
                    return Bad(why);
                }
                // Text of odd length is followed by a fill byte; without the skip, y and x would
                // be read one byte off.
                p.Skip(static_cast<size_t>(a) % 2);
                if (!p.Words({&c, &b})) {
                    return Bad(why);
                }
                dc_.TextOut(b, c, text);
                return true;
            }
            case Fn(U_WMR_EXTTEXTOUT, 0x0A): {
                int32_t options = 0;
                std::string text;
                // Unlike in the plain text record, the position comes before the text: y, x,
                // length, options. A rectangle, if there is one, is passed over, and whatever
                // follows the text, such as character spacing, is not read.
                if (!p.Words({&c, &b, &a, &options}) || a < 0) {
                    return Bad(why);
                }
                // ETO_OPAQUE and ETO_CLIPPED bring a rectangle before the text.
                if ((options & 0x0006) != 0 && !p.Has(8)) {
                    return Bad(why);
                }
                if ((options & 0x0006) != 0) {
                    p.Skip(8);
                }
                if (!p.Bytes(static_cast<size_t>(a), text)) {
                    return Bad(why);
                }
                dc_.TextOut(b, c, text);
                return true;
            }
            case kCreatePen: {
                Object object;
                object.kind = Object::Kind::Pen;
                if (!p.S16(a) || !p.Words({&b, &c}) || !p.U32(u)) {
                    return Bad(why);
                }
                // The low byte holds the line style; the bits above it describe ends and joins and
                // are dropped. 0x0102 gives style 2, and a style above 5 is drawn solid.
                const int32_t style = a & 0xFF;
                object.pen = Pen{style >= 0 && style <= 5 ? static_cast<PenStyle>(style)
                                                          : PenStyle::Solid,
                                 std::max(b, 0), u & 0xFFFFFF};
                return Create(object, why);
            }
            case kCreateBrush: {
                Object object;
                object.kind = Object::Kind::Brush;
                if (!p.S16(a) || !p.U32(u) || !p.S16(b)) {
                    return Bad(why);
                }
                // Styles from 3 up need a bitmap or pattern that this record does not carry, so
                // they end the conversion with a reason of their own.
                if (a < 0 || a > 2) {
                    why = "a pattern brush";
                    return false;
                }
                // The hatch field may hold anything when the style does not use it, so an unknown
                // value is replaced instead of refused.
                object.brush = Brush{static_cast<BrushStyle>(a),
                                     b >= 0 && b <= 5 ? static_cast<Hatch>(b) : Hatch::Horizontal,
                                     u & 0xFFFFFF};
                return Create(object, why);
            }
            case kCreateFont: {
                Object object;
                object.kind = Object::Kind::Font;
                Font& font = object.font;
                std::string flags;
                std::string face;
                // The reverse of SetFont above: five words, then eight bytes of which only the
                // first three are used.
                if (!p.Words({&font.height, &font.width, &font.escapement, &font.orientation,
                              &font.weight}) ||
                    !p.Bytes(8, flags)) {
                    return Bad(why);
                }
                font.italic = flags[0] != 0;
                font.underline = flags[1] != 0;
                font.strikeOut = flags[2] != 0;
                // The face name: up to 32 bytes, ended by a NUL or by the record.
                uint16_t pair = 0;
                // Records consist of whole words, so the name is read two bytes at a time and each
                // half is tested for the NUL: "Arial" arrives as "Ar", "ia" and "l" with a NUL.
                // Running out of bytes ends the name without an error.
                while (face.size() < 32 && p.U16(pair)) {
                    const char first = static_cast<char>(pair & 0xFF);
                    const char second = static_cast<char>(pair >> 8);
                    if (first == '\0') {
                        break;
                    }
                    face += first;
                    if (second == '\0') {
                        break;
                    }
                    face += second;
                }
                // A record without a name gets the default face of Font.
                font.face = face.empty() ? Font{}.face : face;
                return Create(object, why);
            }
            // Objects the picture never selects as drawing tools still take their places.
            case Fn(U_WMR_CREATEPALETTE, 0x00):
                // A palette is never drawn with, but without its entry every later create record
                // would land one index too low.
                return Create(Object{}, why);
            case kSelectObject: {
                // The index must lie in the table and its slot must be filled; a deleted object
                // cannot be selected again.
                if (!p.S16(a) || a < 0 || static_cast<size_t>(a) >= objects_.size() ||
                    !objects_[static_cast<size_t>(a)]) {
                    return Bad(why);
                }
                const Object& object = *objects_[static_cast<size_t>(a)];
                // Selecting an object of kind Other succeeds and leaves the device as it is.
                if (object.kind == Object::Kind::Pen) {
                    dc_.SetPen(object.pen);
                } else if (object.kind == Object::Kind::Brush) {
                    dc_.SetBrush(object.brush);
                } else if (object.kind == Object::Kind::Font) {
                    dc_.SetFont(object.font);
                }
                return true;
            }
            case kDeleteObject:
                if (!p.S16(a) || a < 0 || static_cast<size_t>(a) >= objects_.size() ||
                    !objects_[static_cast<size_t>(a)]) {
                    return Bad(why);
                }
                // The slot is emptied, not erased, so the indexes of the other objects stay valid
                // and the next create record can reuse it.
                objects_[static_cast<size_t>(a)].reset();
                return true;
            // Settings that change nothing an enhanced picture keeps.
            case Fn(U_WMR_SETMAPMODE, 0x01):
            case Fn(U_WMR_SETRELABS, 0x01):
            case Fn(U_WMR_SETSTRETCHBLTMODE, 0x01):
            case Fn(U_WMR_SETTEXTCHAREXTRA, 0x01):
            case Fn(U_WMR_SETTEXTJUSTIFICATION, 0x02):
            case Fn(U_WMR_SETVIEWPORTORG, 0x02):
            case Fn(U_WMR_SETVIEWPORTEXT, 0x02):
            case Fn(U_WMR_SETMAPPERFLAGS, 0x02):
            case Fn(U_WMR_SELECTPALETTE, 0x02):
            case Fn(U_WMR_REALIZEPALETTE, 0x00):
            case Fn(U_WMR_ESCAPE, 0x06):
                return true;
            default:
                // Any function number not listed above ends the conversion rather than being
                // skipped.
                why = "a record no picture may hold";
                return false;
        }
    }

private:
    // Also used for values out of range and for bad object indexes, so the message does not always
    // mean a short record.
    static bool Bad(std::string& why) {
        why = "a record shorter than its parameters";
        return false;
    }
    bool Create(const Object& object, std::string& why) {
        // The lowest free slot is taken, by the same rule as Writer::Take. That is what makes the
        // indexes in later select and delete records refer to the right objects.
        auto free = std::find_if(objects_.begin(), objects_.end(),
                                 [](const std::optional<Object>& slot) { return !slot; });
        if (free != objects_.end()) {
            *free = object;
            return true;
        }
        // The limit applies only when the table has to grow: with a limit of 3, a fourth object
        // fails while all three slots are filled but fits once one has been deleted.
        if (objects_.size() >= limit_) {
            why = "more objects than the header gives";
            return false;
        }
        objects_.emplace_back(object);
        return true;
    }

public:
    // The object count from the file header, a 16-bit value, so the table can hold at most 65535
    // entries.
    size_t limit_ = 0;

private:
    Dc& dc_;
    // Indexed by the numbers used in the records; an empty optional is a free slot.
    std::vector<std::optional<Object>> objects_;
};

uint16_t Word(const uint8_t* p) {
    // Put together from single bytes, so neither the data's alignment nor the machine's byte order
    // matters. The caller must know that the bytes are there.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Long(const uint8_t* p) {
    return Word(p) | (uint32_t{Word(p + 2)} << 16);
}

// Where the plain header starts: after a placeable header, when there is one.
size_t HeaderStart(const uint8_t* data, size_t size) {
    // The size is tested first, so the key is read only when 22 bytes exist. Everything else in
    // the placeable header is ignored.
    return size >= 22 && Long(data) == kPlaceableKey ? 22 : 0;
}

}  // namespace

bool IsWinMetafile(const uint8_t* data, size_t size) {
    if (data == nullptr) {
        return false;
    }
    // A placeable file needs at least 22 + 18 = 40 bytes, a plain one 18. Both fields tested below
    // lie within those 18.
    const size_t at = HeaderStart(data, size);
    if (size < at + 18) {
        return false;
    }
    const uint16_t type = Word(data + at);
    // The format knows type 1 for a picture in memory and 2 for one on disk; both have the same
    // layout here.
    return (type == 1 || type == 2) && Word(data + at + 2) == kHeaderWords;
}

bool ConvertWinMetafile(const uint8_t* data, size_t size, std::vector<uint8_t>& enhanced,
                        std::string* error) {
    // Cleared at the start and filled only at the very end, so every failure leaves the output
    // empty.
    enhanced.clear();
    std::string why;
    const auto fail = [&](const char* reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return false;
    };
    // This test also guarantees that the whole 18-byte header is present, which the fixed offsets
    // below depend on.
    if (!IsWinMetafile(data, size) || size > kMaxBytes) {
        return fail("not a Windows metafile");
    }
    const size_t start = HeaderStart(data, size);
    MetafileDc dc;
    Reader reader(dc);
    // The object count sits at byte 10, after type, header length, version and the 32-bit file
    // size.
    reader.limit_ = Word(data + start + 10);
    size_t at = start + kHeaderWords * 2;
    bool ended = false;
    while (!ended) {
        // at never exceeds size, so the subtraction cannot wrap. Six bytes are the least a record
        // can have: its size and its function number.
        if (size - at < 6) {
            return fail("no end record");
        }
        // Held in 64 bits so that doubling cannot overflow; in 32 bits a size of 0x80000000 words
        // would double to 0 and pass the test below.
        const uint64_t words = Long(data + at);
        const uint16_t function = Word(data + at + 4);
        // Fewer than 3 words would not even cover the record's own head, and a size of 0 would
        // keep the loop on the same spot forever.
        if (words < 3 || words * 2 > size - at) {
            return fail("a record size outside the file");
        }
        // The record's parameters alone, without its 6-byte head: a 5-word record leaves 4 bytes.
        // Play can therefore never read into the next record.
        Params params(data + at + 6, static_cast<size_t>(words * 2 - 6));
        if (function == kEof) {
            // The end record stops the loop, so bytes after it are not looked at; the file size
            // given in the header is not consulted either.
            ended = true;
        } else if (!reader.Play(function, params, why)) {
            if (error != nullptr) {
                *error = why;
            }
            return false;
        }
        at += static_cast<size_t>(words * 2);
    }
    enhanced = dc.Close();
    return true;
}

}  // namespace plat
