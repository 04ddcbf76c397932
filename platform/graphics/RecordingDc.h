// A device context that writes down every call with its arguments, one text line each, for
// tests of drawing code to compare.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Dc.h"

namespace plat {

// Lines look like "LineTo 10 20", "SetPen solid 3 0x0000ff", "Rectangle 0 0 5 5"; colours as
// 0x and six hex digits (BBGGRR). An off-screen bitmap made from it writes into the same log
// with "[bitmap] " before each line.
class RecordingDc : public Dc {
public:
    explicit RecordingDc(DeviceCaps caps = {1000, 1000, 96, 96},
                         DeviceKind kind = DeviceKind::Recording);

    const std::vector<std::string>& Lines() const { return *log_; }
    // The lines joined with "\n".
    std::string Text() const;
    void Clear() { log_->clear(); }

    DeviceKind Kind() const override { return kind_; }
    DeviceCaps Caps() const override { return caps_; }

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
    void RemoveClip() override;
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
    std::unique_ptr<Dc> CreateCompatible(int32_t width, int32_t height) override;
    bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Dc* source, int32_t srcX,
                int32_t srcY, BlitOp op) override;

    bool StartDoc(std::string_view name) override;
    bool StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;
    bool AbortDoc() override;

private:
    RecordingDc(std::shared_ptr<std::vector<std::string>> log, std::string prefix, DeviceCaps caps);
    void Log(std::string line);

    std::shared_ptr<std::vector<std::string>> log_;
    std::string prefix_;
    DeviceCaps caps_;
    DeviceKind kind_;
};

// The text forms the log uses, shared with tests.
std::string ColourText(Colour colour);
std::string PenText(const Pen& pen);
std::string BrushText(const Brush& brush);
const char* RopText(RasterOp op);

}  // namespace plat
