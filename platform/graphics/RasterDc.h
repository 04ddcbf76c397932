// A device context on an in-memory raster: the screen's off-screen bitmaps and picture
// exports. Every raster operation, hatch and copy is exact to the pixel (no smoothing).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/Dc.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace plat {

class RasterDc : public Dc {
public:
    // Sides of at most this many pixels.
    static constexpr int32_t kMaxSide = 32767;
    static constexpr int64_t kMaxPixels = int64_t{1} << 28;

    // Null when a side is not positive, or too large, or the memory cannot be had.
    static std::unique_ptr<RasterDc> Create(int32_t width, int32_t height, Colour fill = 0xFFFFFF);
    // The picture of a PNG file over white; null when the file cannot be read as a PNG or is
    // larger than a raster may be.
    static std::unique_ptr<RasterDc> FromPng(const std::string& path);
    ~RasterDc() override;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // 0xFFFFFFFF outside the raster.
    Colour GetPixel(int32_t x, int32_t y) const;
    // False when the file cannot be written.
    bool WritePng(const std::string& path) const;
    // Sets the device resolution that Caps reports (default 96 by 96).
    void SetResolution(int32_t pixelsPerInchX, int32_t pixelsPerInchY);

    DeviceKind Kind() const override { return DeviceKind::Raster; }
    DeviceCaps Caps() const override;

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
    std::unique_ptr<Dc> CreateCompatible(int32_t width, int32_t height) override;
    bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Dc* source, int32_t srcX,
                int32_t srcY, BlitOp op) override;
    RasterDc* AsRaster() override { return this; }

    // The pixels, for a device that paints this raster into its own output.
    cairo_surface_t* Surface() const;
    // Draws every shape through a coverage mask, and combines every copied pixel on its own,
    // even where copying solid colours or rows of pixels could go straight onto the raster;
    // both give the same pixels.
    void DrawThroughMasks(bool on) { masksOnly_ = on; }

private:
    RasterDc(cairo_surface_t* surface, int32_t width, int32_t height);

    struct Impl;
    struct PendingRuns;
    // Writes out the runs still pending.
    void Settle() const;

    cairo_surface_t* surface_ = nullptr;
    // Solid runs of one colour that lines have covered and that are not written yet: lines
    // cross the same pixels many times, and a bit per pixel stays in the cache where the
    // pixels do not. Written out before anything else reads, shows or draws the pixels.
    mutable std::unique_ptr<PendingRuns> pending_;
    // Draws solid copies straight onto the pixels; made on first use.
    cairo_t* context_ = nullptr;
    DevRect contextClip_;
    bool masksOnly_ = false;
    // The surface's pixels, which stay where Cairo made them.
    unsigned char* pixels_ = nullptr;
    int32_t stride_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t ppiX_ = 96;
    int32_t ppiY_ = 96;
};

// Copies the whole source onto the destination rectangle of the target, each target pixel
// taking the source pixel nearest to it (the picture grows or shrinks to fit); the target's
// clip applies. False when the rectangle is empty.
bool StretchRaster(Dc& target, const DevRect& destination, const RasterDc& source);

}  // namespace plat
