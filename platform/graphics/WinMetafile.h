// Windows metafiles, the older picture format of 16-bit records: a device context that records
// drawing into one, and the conversion of one (a memory picture or a file with its placeable
// header) into an enhanced metafile, record for record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Dc.h"

namespace plat {

// Records drawing into Windows metafile bytes (a memory picture: header type 1, no placeable
// header). Coordinates are logical and 16-bit: larger ones are clamped. Objects are created
// as they are selected and deleted when replaced. The format has no stock objects, no way to
// widen a clip and no bitmaps: a null pen or brush is a created one of the null style, a clip
// only narrows, and a blit records nothing. Drawing after Close is ignored.
class WinMetafileDc : public Dc {
public:
    WinMetafileDc();
    ~WinMetafileDc() override;

    // The finished picture; an empty vector when called twice.
    std::vector<uint8_t> Close();
    bool IsClosed() const { return closed_; }

    DeviceKind Kind() const override { return DeviceKind::Metafile; }
    DeviceCaps Caps() const override;

    Pen SetPen(const Pen& pen) override;
    Brush SetBrush(const Brush& brush) override;
    RasterOp SetRop(RasterOp op) override;
    BackgroundMode SetBackgroundMode(BackgroundMode mode) override;
    Colour SetBackgroundColour(Colour colour) override;
    Colour SetTextColour(Colour colour) override;
    uint32_t SetTextAlign(uint32_t align) override;
    FillMode SetFillMode(FillMode mode) override;
    void SetFont(const Font& font) override;
    void SetClipRect(const DevRect& rect) override;
    void IntersectClipRect(const DevRect& rect) override;
    int32_t SaveState() override;
    bool RestoreState() override;
    bool SetWindowOrg(int32_t x, int32_t y) override;
    bool SetWindowExt(int32_t width, int32_t height) override;

    void MoveTo(int32_t x, int32_t y) override;
    void LineTo(int32_t x, int32_t y) override;
    void Polyline(const DevPoint* points, int32_t count) override;
    void Polygon(const DevPoint* points, int32_t count) override;
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                   int32_t cornerHeight) override;
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
             int32_t startY, int32_t endX, int32_t endY) override;
    void Chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
               int32_t startY, int32_t endX, int32_t endY) override;
    void Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
             int32_t startY, int32_t endX, int32_t endY) override;
    void SetPixel(int32_t x, int32_t y, Colour colour) override;
    void TextOut(int32_t x, int32_t y, std::string_view text) override;
    void FrameRect(const DevRect& rect, const Brush& brush) override;
    void FloodFill(int32_t x, int32_t y, Colour border) override;
    bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Dc* source, int32_t srcX,
                int32_t srcY, BlitOp op) override;

private:
    struct Writer;
    std::unique_ptr<Writer> w_;
    bool closed_ = false;
};

// Whether the bytes begin as a Windows metafile: a placeable header, or a plain one of type 1
// or 2 with its nine words.
bool IsWinMetafile(const uint8_t* data, size_t size);

// The picture as an enhanced metafile, as the platform converts one without a reference
// device: every record drawn again in its logical coordinates, the window origin and extent
// among them. False, with the reason, for bytes that are not a well-formed Windows metafile (a
// size, count or object index outside its record or the file, no end record) or that hold a
// record no picture may hold (bitmaps, regions, pattern brushes, poly-polygons).
bool ConvertWinMetafile(const uint8_t* data, size_t size, std::vector<uint8_t>& enhanced,
                        std::string* error = nullptr);

}  // namespace plat
