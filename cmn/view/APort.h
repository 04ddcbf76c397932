// The drawing port through which every picture of a design is drawn: it ties one device
// context to the design's world units (10 nm, y up), maps them to device pixels (y down) with
// mirror and quarter-turn options, caches pens and brushes, and carries the drawing operations.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/geometry/AppPoint.h"
#include "cmn/view/DeviceRound.h"
#include "cmn/view/PortHooks.h"
#include "gen/GenRect.h"
#include "platform/graphics/Dc.h"

class AppArc;
class AppEllps;
class AppPoly;

// While false, coordinates handed to the device stay within 16 bits. Set once by the main frame.
extern bool PlatformIsNT;

// The outline form of a wide line (the line drawing object's end points and width).
struct LineOutline {
    AppPoint p1;
    AppPoint p2;
    int32_t width = 0;
};

// The outline form of a wide arc (the arc drawing object's geometry and width).
struct ArcOutline {
    AppPoint centre;
    int32_t radius = 0;
    int32_t startAngle = 0;
    int32_t endAngle = 0;
    int32_t width = 0;
};

class APort {
public:
    static constexpr int32_t kKindWindow = 0;
    static constexpr int32_t kKindPrinter = 1;
    static constexpr int32_t kKindPreview = 4;
    static constexpr int32_t kCacheSize = 10;

    // Raster operations the drawing code sets.
    static constexpr int32_t kRopCopy = 13;
    static constexpr int32_t kRopXor = 7;
    static constexpr int32_t kRopMerge = 15;

    // Pen styles.
    static constexpr int32_t kPenSolid = 0;
    static constexpr int32_t kPenDash = 1;
    static constexpr int32_t kPenDot = 2;

    struct PenEntry {
        int32_t style = 0;
        int32_t width = 0;
        plat::Colour colour = 0;
        bool hasHandle = false;
        plat::Pen pen;  // the device pen, width in pixels
        uint32_t useCount = 0;
    };
    struct PenKey {
        int32_t style = -1;
        int32_t width = -1;
        int64_t colour = -1;
    };
    struct BrushEntry {
        plat::Colour colour = 0;
        bool hasHandle = false;
        plat::Brush brush;
        uint32_t useCount = 0;
    };
    struct MappingSnapshot {
        plat::DevRect device;
        GenRect world;
    };

    APort(PortWindow* window, int32_t kind);
    virtual ~APort();
    APort(const APort&) = delete;
    APort& operator=(const APort&) = delete;

    // --- Drawing sessions ---
    virtual bool BeginDraw();
    virtual void EndDraw();
    virtual bool IsDrawing() const { return nesting_ > 0; }
    virtual void ReportDrawProblem(uint32_t messageId) {}
    virtual bool GetPixelsPerInchX(int32_t& value);
    virtual bool GetPixelsPerInchY(int32_t& value);
    // Redirects drawing into a bitmap of the device rectangle's size and copies the paint
    // rectangle to the paint context at the end.
    void BeginOffscreen(plat::Dc* paintDc);
    void EndOffscreen(plat::Dc* paintDc, const plat::DevRect& paintRect);

    // --- Mapping ---
    virtual bool WorldToDevice(AppPoint& p) const;
    virtual bool DeviceToWorld(AppPoint& p) const;
    bool SetDeviceWindow(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool SetWorldWindow(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool wholeUnits);
    void CopyMapping(APort& other) const;
    bool RectToDevice(const GenRect& world, plat::DevRect& device) const;
    bool LengthToDeviceX(int32_t& length) const {
        if (!isMapped) {
            return false;
        }
        length = RoundDeviceCoord(length * scaleX);
        return true;
    }
    bool LengthToDeviceY(int32_t* length) const {
        if (!isMapped || worldWindow.top == worldWindow.bottom ||
            deviceRect.bottom == deviceRect.top) {
            return false;
        }
        if (length == nullptr) {
            return RejectMissingLength();
        }
        *length = RoundDeviceCoord(*length * scaleY);
        return true;
    }
    bool LengthToWorldX(int32_t& length) const;
    bool LengthToWorldY(int32_t& length) const;
    void GetVisibleWorldRect(GenRect& world) const;

    // --- Pens, brushes and modes ---
    virtual void GetCurrentPen(int32_t* style, int32_t* width, plat::Colour* colour) const;
    virtual bool SelectPen(int32_t style, int32_t width, plat::Colour colour);
    bool SelectBrush(plat::Colour colour, bool hatched);
    static bool IsHatchedBrush(const BrushEntry& entry) {
        return entry.hasHandle && entry.brush.style == plat::BrushStyle::Hatched;
    }
    void SetRop(int32_t rop);
    void ReleaseCaches();

    // --- Clipping and erasing ---
    void SetClipRect(const GenRect* world);
    void EraseBackground(const GenRect& world);

    virtual bool IsMetafile() const { return false; }

    // --- Drawing operations ---
    virtual int32_t DrawText(const char* text, const GenRect& placement, int32_t angle,
                             bool mirrored, int32_t extra);
    virtual void MoveTo(int32_t x, int32_t y) { MoveToPoint(AppPoint(x, y)); }
    virtual void MoveToPoint(const AppPoint& p);
    virtual void LineTo(int32_t x, int32_t y) { LineToPoint(AppPoint(x, y)); }
    virtual void LineToPoint(const AppPoint& p);
    virtual void DrawPolyline(const AppPoly& poly, bool close);
    virtual void DevicePolyline(plat::Dc* dc, const plat::DevPoint* points, int32_t count);
    virtual void DevicePolylineCopy(plat::Dc* dc, const plat::DevPoint* points, int32_t count);
    virtual void DrawArcAt(const AppPoint& centre, int32_t radius, int32_t a, int32_t b);
    virtual void DrawArc(const AppArc& arc);
    virtual void DrawRect(const GenRect& rect);
    virtual void DrawRoundRect(const GenRect& rect, int32_t divisor);
    virtual void DrawEllipse(const AppEllps& ellipse);
    virtual void DrawClosedPolyline(const AppPoly& poly) { DrawPolyline(poly, true); }
    virtual void DrawLineOutline(const LineOutline& line);
    virtual void DrawArcOutline(const ArcOutline& arc);
    virtual void DrawRectLines(const GenRect& rect);
    virtual void DrawRoundRectLines(const GenRect& rect, int32_t divisor);
    virtual void DrawEllipseLines(const AppEllps& ellipse);
    virtual void DrawPolygonLines(const AppPoly& poly);
    virtual void FillRect(const GenRect& rect);
    virtual void FillRoundRect(const GenRect& rect, int32_t divisor);
    virtual void FillEllipse(const AppEllps& ellipse);
    virtual void FillPolygon(const AppPoly& poly);
    virtual void FillHatchedRect(const GenRect& rect, plat::Colour colour);

    void DrawWideLine(const AppPoint& p1, const AppPoint& p2, int32_t width, plat::Colour colour);
    void DrawClippedWideLine(const AppPoint& p1, const AppPoint& p2, int32_t width,
                             plat::Colour colour, int32_t style);
    void DrawArcPen(const AppArc& arc, int32_t width, plat::Colour colour);
    void SetPixelAt(const AppPoint& p, plat::Colour colour);
    void SetDevicePixel(int32_t x, int32_t y, plat::Colour colour);
    void ScrollBits(int32_t x, int32_t y, int32_t width, int32_t height, int32_t srcX, int32_t srcY,
                    plat::BlitOp op);
    // Whether both points, and the distance between them, stay within 16 bits (always, on NT).
    static bool IsDeviceRangeSafe(const plat::DevPoint& p, const plat::DevPoint& q) {
        if (PlatformIsNT) {
            return true;
        }
        constexpr int64_t limit = 32767;
        return Magnitude(int64_t{p.x} - q.x) < limit && Magnitude(int64_t{p.y} - q.y) < limit &&
               Magnitude(p.x) < limit && Magnitude(p.y) < limit && Magnitude(q.x) < limit &&
               Magnitude(q.y) < limit;
    }
    // Whether the box of the two points is at most three pixels a side, but not three by three.
    static bool IsDotSized(const plat::DevPoint& p, const plat::DevPoint& q) {
        const int64_t dx = Magnitude(int64_t{p.x} - q.x);
        const int64_t dy = Magnitude(int64_t{p.y} - q.y);
        return dx <= 2 && dy <= 2 && !(dx == 2 && dy == 2);
    }
    void DrawDeviceArc(plat::Dc* dc, int32_t cx, int32_t cy, int32_t r, int32_t a, int32_t b);
    void FillEllipseSpans(const plat::DevPoint& centre, int32_t a, int32_t b);

    // --- State read by views, printing and the drawing objects ---
    PortWindow* window = nullptr;
    int32_t kind = 0;
    plat::DevRect deviceRect;  // left, top, right, bottom
    GenRect worldWindow;       // left, bottom, right, top
    double scaleX = 0.0;
    double scaleY = 0.0;
    bool isMapped = false;
    bool uniformScale = true;
    bool mirror = false;
    bool rotate = false;
    MappingSnapshot snapshot;
    int32_t pixelLength = 0;
    int32_t segWorldWidth = 0;
    int32_t segDeviceWidth = 0;
    int32_t rop = kRopCopy;
    PenEntry pens[kCacheSize];
    int32_t currentPen = -1;
    PenKey currentPenKey;
    BrushEntry brushes[kCacheSize];
    int32_t currentBrush = -1;
    plat::DevPoint position;
    PortTextFont* textFont = nullptr;

    // The open device context, or null.
    plat::Dc* GetDc() const { return dc_; }
    int32_t GetNesting() const { return nesting_; }
    bool IsOffscreen() const { return offscreen_; }

protected:
    static int64_t Magnitude(int64_t v) { return v < 0 ? -v : v; }
    // The world point in device pixels, as WorldToDevice maps it: the port's own drawing maps
    // through here, inline, rather than through the virtual call.
    [[gnu::always_inline]] bool MapToDevice(AppPoint& p) const {
        if (!isMapped) {
            return false;
        }
        const GenRect& w = worldWindow;
        const plat::DevRect& d = deviceRect;
        const double x = mirror ? static_cast<double>(int64_t{w.left} + w.right - p.x)
                                : static_cast<double>(p.x);
        if (!rotate) {
            p.x = RoundDeviceCoord(scaleX * (x - w.left) + d.left);
            p.y = RoundDeviceCoord(d.bottom - scaleY * (static_cast<double>(p.y) - w.bottom));
        } else {
            const double y = p.y;
            p.x = TruncToCoord(scaleX * (y - w.bottom) + d.left);
            p.y = TruncToCoord(d.bottom - scaleY * (w.right - x));
        }
        return true;
    }
    // A length asked for without a place to put it: reported, and false.
    static bool RejectMissingLength();
    // Selects the stock white pen and brush and keeps what they displaced.
    void SelectStockObjects();
    // Selects the saved pen and brush back; false when either was missing.
    bool RestoreStockObjects();
    void FitMapping();
    void UpdatePixelLength();
    // The pen colour of the current entry (asserts a valid index).
    plat::Colour PenColour() const;
    // Steps of DrawArcAt before the device arc: false when the arc became a pixel.
    bool PrepareArc(const AppPoint& centre, int32_t radius, int32_t& a, int32_t& b,
                    plat::DevPoint& c, int32_t& r);
    // Both corners of a rectangle, and the dot and range rules: false when done (dot) or
    // dropped (range).
    bool PrepareBox(const GenRect& rect, plat::DevPoint& p, plat::DevPoint& q);
    // The rectangle and the rounded rectangle, filled with the current brush or outlined.
    void PaintRect(const GenRect& rect, bool filled);
    void PaintRoundRect(const GenRect& rect, int32_t divisor, bool filled);
    void DrawSegment(plat::DevPoint c, plat::DevPoint d);

    plat::Dc* dc_ = nullptr;
    int32_t nesting_ = 0;
    bool offscreen_ = false;
    bool stockSaved_ = false;
    plat::Pen savedPen_;
    plat::Brush savedBrush_;

private:
    // The entries current before the last change, which drawing often asks for again (a pad and
    // its hole). A pen entry is taken without the cache's scan only while no pen failed to be
    // made: until then the entries are filled from the first on, each with its own key, so the
    // one found is the one the scan finds.
    int32_t previousPen_ = -1;
    int32_t previousBrush_ = -1;
    bool penCacheHoles_ = false;
    plat::Dc* offscreenPrevious_ = nullptr;
    std::unique_ptr<plat::Dc> offscreenDc_;
    bool offscreenStockSaved_ = false;
    plat::Pen offscreenSavedPen_;
    plat::Brush offscreenSavedBrush_;
};
