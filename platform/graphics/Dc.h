// The device context that drawing ports draw through: pens, brushes, raster operations,
// clipping, saved states and the drawing calls, all in device pixels with y growing downwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// 0x00BBGGRR.
using Colour = uint32_t;

constexpr Colour MakeColour(uint32_t r, uint32_t g, uint32_t b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr uint32_t RedOf(Colour c) {
    return c & 0xFF;
}
constexpr uint32_t GreenOf(Colour c) {
    return (c >> 8) & 0xFF;
}
constexpr uint32_t BlueOf(Colour c) {
    return (c >> 16) & 0xFF;
}

struct DevPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const DevPoint&) const = default;
};

// Right and bottom edges are outside the rectangle.
struct DevRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const DevRect&) const = default;
    int64_t Width() const { return int64_t{right} - left; }
    int64_t Height() const { return int64_t{bottom} - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

// The left-top corner and the right-bottom corner in either order make the same rectangle.
DevRect NormalisedRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Empty when the two do not overlap. Inline: every drawing call cuts its box by the clip.
inline DevRect IntersectRects(const DevRect& a, const DevRect& b) {
    const DevRect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                    a.right < b.right ? a.right : b.right,
                    a.bottom < b.bottom ? a.bottom : b.bottom};
    return r.IsEmpty() ? DevRect{} : r;
}

// Numbered as the pen styles that the drawing code stores and the metafile records carry.
enum class PenStyle : int32_t {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Null = 5
};

// Width in device pixels. 0 and 1 draw one-pixel lines; wider solid pens have round ends and
// round joins. Dashed and dotted pens are always one pixel wide; their gaps take the background
// colour while the background mode is opaque.
struct Pen {
    PenStyle style = PenStyle::Solid;
    int32_t width = 1;
    Colour colour = 0;
    bool operator==(const Pen&) const = default;
};

enum class BrushStyle : int32_t { Solid = 0, Null = 1, Hatched = 2 };

// An 8 by 8 pixel pattern; the hatch lines take the brush colour, the gaps the background
// colour while the background mode is opaque.
enum class Hatch : int32_t {
    Horizontal = 0,
    Vertical = 1,
    ForwardDiagonal = 2,
    BackwardDiagonal = 3,
    Cross = 4,
    DiagonalCross = 5
};

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Hatch hatch = Hatch::Horizontal;  // only for BrushStyle::Hatched
    Colour colour = 0;
    bool operator==(const Brush&) const = default;
};

// The stock objects that ports select around their own.
inline constexpr Pen kWhitePen{PenStyle::Solid, 1, 0xFFFFFF};
inline constexpr Pen kBlackPen{PenStyle::Solid, 1, 0x000000};
inline constexpr Pen kNullPen{PenStyle::Null, 1, 0};
inline constexpr Brush kWhiteBrush{BrushStyle::Solid, Hatch::Horizontal, 0xFFFFFF};
inline constexpr Brush kBlackBrush{BrushStyle::Solid, Hatch::Horizontal, 0x000000};
inline constexpr Brush kNullBrush{BrushStyle::Null, Hatch::Horizontal, 0};

// How a pen or brush colour P combines with the pixel D already there, numbered as the drawing
// code and the metafile records store them. Copy is the normal mode, Xor draws what a second
// drawing removes, Merge is a bitwise or.
enum class RasterOp : int32_t {
    Black = 1,         // 0
    NotMergePen = 2,   // ~(D | P)
    MaskNotPen = 3,    // D & ~P
    NotCopyPen = 4,    // ~P
    MaskPenNot = 5,    // P & ~D
    Not = 6,           // ~D
    Xor = 7,           // D ^ P
    NotMaskPen = 8,    // ~(D & P)
    MaskPen = 9,       // D & P
    NotXorPen = 10,    // ~(D ^ P)
    Nop = 11,          // D
    MergeNotPen = 12,  // D | ~P
    Copy = 13,         // P
    MergePenNot = 14,  // P | ~D
    Merge = 15,        // D | P
    White = 16         // 1
};

// Combines one 24-bit colour with another by the operation; the shared rule of every raster.
Colour CombineColours(RasterOp op, Colour pen, Colour dest);

// Operations of bitmap copies (source S, current brush B, destination D).
enum class BlitOp : int32_t {
    SourceCopy,     // S
    SourcePaint,    // D | S
    SourceAnd,      // D & S
    SourceInvert,   // D ^ S
    DestInvert,     // ~D
    PatternCopy,    // B
    PatternInvert,  // D ^ B
    Blackness,      // 0
    Whiteness       // 1
};

enum class BackgroundMode : int32_t { Transparent = 1, Opaque = 2 };
enum class FillMode : int32_t { Alternate = 1, Winding = 2 };
enum class ClipKind : int32_t { Null = 1, Simple = 2 };

// Text alignment bits, combined: one of left/right/centre with one of top/bottom/baseline.
inline constexpr uint32_t kAlignLeft = 0;
inline constexpr uint32_t kAlignRight = 2;
inline constexpr uint32_t kAlignCentre = 6;
inline constexpr uint32_t kAlignTop = 0;
inline constexpr uint32_t kAlignBottom = 8;
inline constexpr uint32_t kAlignBaseline = 24;
inline constexpr uint32_t kAlignUpdatePosition = 1;

// A font request. Until the text renderer comes, every device draws it with one plain sans
// face of |height| pixels; escapement turns the text (tenths of a degree, counter-clockwise).
struct Font {
    std::string face = "Arial";
    int32_t height = 12;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const Font&) const = default;
};

struct DeviceCaps {
    int32_t width = 0;  // pixels of the drawable (printable) area
    int32_t height = 0;
    int32_t pixelsPerInchX = 96;
    int32_t pixelsPerInchY = 96;
};

enum class DeviceKind : int32_t { Raster, Printer, Metafile, Recording };

// Everything that save and restore put back.
struct DcState {
    Pen pen = kBlackPen;
    Brush brush = kWhiteBrush;
    RasterOp rop = RasterOp::Copy;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    Colour backgroundColour = 0xFFFFFF;
    Colour textColour = 0x000000;
    uint32_t textAlign = kAlignLeft | kAlignTop;
    FillMode fillMode = FillMode::Alternate;
    Font font;
    bool clipped = false;
    DevRect clip;  // meaningful while clipped
    DevPoint position;
    DevPoint windowOrg;
    DevPoint windowExt{1, 1};
};

class RasterDc;

// Every setter answers the value it replaced where the drawing code needs to put it back.
// The raster operation applies to pens and brushes; pixels, frames, flood fills, text and
// copies ignore it (copies have their own operation).
// Shapes follow one convention: a box (left, top, right, bottom) covers the pixels from left to
// right - 1 and top to bottom - 1; a line leaves out its last pixel, so a closed figure drawn
// with lines touches each corner once (which keeps XOR drawing reversible).
class Dc {
public:
    virtual ~Dc();
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;

    virtual DeviceKind Kind() const = 0;
    virtual DeviceCaps Caps() const = 0;

    // State.
    virtual Pen SetPen(const Pen& pen);
    virtual Brush SetBrush(const Brush& brush);
    virtual RasterOp SetRop(RasterOp op);
    virtual BackgroundMode SetBackgroundMode(BackgroundMode mode);
    virtual Colour SetBackgroundColour(Colour colour);
    virtual Colour SetTextColour(Colour colour);
    virtual uint32_t SetTextAlign(uint32_t align);
    virtual FillMode SetFillMode(FillMode mode);
    virtual void SetFont(const Font& font);
    const Pen& GetPen() const { return state_.pen; }
    const Brush& GetBrush() const { return state_.brush; }
    RasterOp GetRop() const { return state_.rop; }
    BackgroundMode GetBackgroundMode() const { return state_.backgroundMode; }
    Colour GetBackgroundColour() const { return state_.backgroundColour; }
    Colour GetTextColour() const { return state_.textColour; }
    uint32_t GetTextAlign() const { return state_.textAlign; }
    FillMode GetFillMode() const { return state_.fillMode; }
    const Font& GetFont() const { return state_.font; }
    DevPoint GetCurrentPosition() const { return state_.position; }

    // Clipping to one rectangle. SetClipRect replaces the clip, IntersectClipRect narrows it,
    // RemoveClip lets the whole device be drawn again.
    virtual void SetClipRect(const DevRect& rect);
    virtual void IntersectClipRect(const DevRect& rect);
    virtual void RemoveClip();
    // The visible box: the clip within the device, or the whole device. Null when empty.
    ClipKind GetClipBox(DevRect& box) const;

    // SaveState answers the new depth; RestoreState puts back the last saved state and is
    // false when nothing is saved.
    virtual int32_t SaveState();
    virtual bool RestoreState();

    // The picture space of a metafile (its window origin and extent). Only a metafile device
    // records them; every device keeps them for the asking. An extent of 0 is refused.
    virtual bool SetWindowOrg(int32_t x, int32_t y);
    virtual bool SetWindowExt(int32_t width, int32_t height);
    DevPoint GetWindowOrg() const { return state_.windowOrg; }
    DevPoint GetWindowExt() const { return state_.windowExt; }

    // Drawing with the current pen (outlines) and brush (interiors).
    virtual void MoveTo(int32_t x, int32_t y);
    virtual void LineTo(int32_t x, int32_t y) = 0;
    virtual void Polyline(const DevPoint* points, int32_t count) = 0;
    virtual void Polygon(const DevPoint* points, int32_t count) = 0;
    virtual void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                           int32_t cornerWidth, int32_t cornerHeight) = 0;
    virtual void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // Counter-clockwise along the ellipse of the box, from the ray towards (startX, startY)
    // to the ray towards (endX, endY); equal rays give the whole ellipse. Chord closes the arc
    // with a straight line, Pie with two lines to the centre; both are filled.
    virtual void Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                     int32_t startY, int32_t endX, int32_t endY) = 0;
    virtual void Chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                       int32_t startY, int32_t endX, int32_t endY) = 0;
    virtual void Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                     int32_t startY, int32_t endX, int32_t endY) = 0;
    virtual void SetPixel(int32_t x, int32_t y, Colour colour) = 0;
    // With the current font, text colour, alignment and background.
    virtual void TextOut(int32_t x, int32_t y, std::string_view text) = 0;
    // A one-pixel border of the rectangle in the brush.
    virtual void FrameRect(const DevRect& rect, const Brush& brush) = 0;
    // Fills from (x, y) while the pixels differ from the border colour.
    virtual void FloodFill(int32_t x, int32_t y, Colour border) = 0;

    // Bitmaps. CreateCompatible makes an off-screen bitmap device of the given size (white,
    // all of it drawable); null when the size is not positive or too large.
    virtual std::unique_ptr<Dc> CreateCompatible(int32_t width, int32_t height);
    // Copies the source's pixels from (srcX, srcY) to (x, y), width by height, combined by
    // the operation; the source may be this device (overlapping copies are safe). Pattern and
    // fill operations ignore the source. False when the source has no pixels to give.
    virtual bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Dc* source,
                        int32_t srcX, int32_t srcY, BlitOp op) = 0;
    // Fills the rectangle with the current brush by the operation.
    bool PatBlt(int32_t x, int32_t y, int32_t width, int32_t height, BlitOp op) {
        return BitBlt(x, y, width, height, nullptr, 0, 0, op);
    }
    // The raster behind this device, when it has one.
    virtual RasterDc* AsRaster() { return nullptr; }

    // Print documents. Only a printer (and the recording device) answers true.
    virtual bool StartDoc(std::string_view name) { return false; }
    virtual bool StartPage() { return false; }
    virtual bool EndPage() { return false; }
    virtual bool EndDoc() { return false; }
    virtual bool AbortDoc() { return false; }
    // The pages started from now on lie with their long side across (landscape) or down; the
    // device's page size then reads turned. False, and nothing changed, on a device whose pages
    // keep one orientation, or inside a page.
    virtual bool SetPageLandscape(bool landscape) { return false; }

protected:
    Dc() = default;

    DcState state_;
    std::vector<DcState> saved_;
};

// The display's resolution, for code that asks the screen while drawing elsewhere.
bool GetDisplayPixelsPerInch(int32_t& x, int32_t& y);

// Frees the font caches that text drawing fills; at program end, after the last drawing.
void ReleaseGraphicsCaches();

}  // namespace plat
