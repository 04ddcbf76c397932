// The state every device context keeps, and the shared rules of colours and rectangles.
#include "platform/graphics/Dc.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/graphics/RasterDc.h"

namespace plat {

// Implements the state half of a device context: setters change the current DcState and mostly
// hand back the old value, so that callers can restore it, while SaveState and RestoreState copy
// the whole state to and from a stack. Clipping is one rectangle plus a flag, because an empty
// rectangle must mean that nothing shows, not that there is no clip. The rest is shared colour and
// rectangle arithmetic and the release of library caches.
DevRect NormalisedRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return DevRect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// Works on all three channels at once, bit by bit. Xor undoes itself: pen 0x0000FF over 0xFFFFFF
// gives 0xFFFF00, and a second pass gives 0xFFFFFF again.
Colour CombineColours(RasterOp op, Colour p, Colour d) {
    uint32_t v = 0;
    switch (op) {
        case RasterOp::Black:
            v = 0;
            break;
        case RasterOp::NotMergePen:
            v = ~(d | p);
            break;
        case RasterOp::MaskNotPen:
            v = d & ~p;
            break;
        case RasterOp::NotCopyPen:
            v = ~p;
            break;
        case RasterOp::MaskPenNot:
            v = p & ~d;
            break;
        case RasterOp::Not:
            v = ~d;
            break;
        case RasterOp::Xor:
            v = d ^ p;
            break;
        case RasterOp::NotMaskPen:
            v = ~(d & p);
            break;
        case RasterOp::MaskPen:
            v = d & p;
            break;
        case RasterOp::NotXorPen:
            v = ~(d ^ p);
            break;
        case RasterOp::Nop:
            v = d;
            break;
        case RasterOp::MergeNotPen:
            v = d | ~p;
            break;
        case RasterOp::Copy:
            v = p;
            break;
        case RasterOp::MergePenNot:
            v = p | ~d;
            break;
        case RasterOp::Merge:
            v = d | p;
            break;
        case RasterOp::White:
            v = 0xFFFFFF;
            break;
    }
    // The complements also set the unused top byte: ~0x0000FF is 0xFFFFFF00, which the mask turns
    // into 0xFFFF00.
    return v & 0xFFFFFF;
}

Dc::~Dc() = default;

Pen Dc::SetPen(const Pen& pen) {
    Pen old = state_.pen;
    state_.pen = pen;
    return old;
}

Brush Dc::SetBrush(const Brush& brush) {
    Brush old = state_.brush;
    state_.brush = brush;
    return old;
}

RasterOp Dc::SetRop(RasterOp op) {
    RasterOp old = state_.rop;
    // An enum can be cast from any stored number, so values outside 1 to 16 are ignored; the
    // caller still gets the operation in force.
    if (static_cast<int32_t>(op) >= 1 && static_cast<int32_t>(op) <= 16) {
        state_.rop = op;
    }
    return old;
}

BackgroundMode Dc::SetBackgroundMode(BackgroundMode mode) {
    BackgroundMode old = state_.backgroundMode;
    if (mode == BackgroundMode::Transparent || mode == BackgroundMode::Opaque) {
        state_.backgroundMode = mode;
    }
    return old;
}

Colour Dc::SetBackgroundColour(Colour colour) {
    Colour old = state_.backgroundColour;
    state_.backgroundColour = colour & 0xFFFFFF;
    return old;
}

Colour Dc::SetTextColour(Colour colour) {
    Colour old = state_.textColour;
    state_.textColour = colour & 0xFFFFFF;
    return old;
}

uint32_t Dc::SetTextAlign(uint32_t align) {
    uint32_t old = state_.textAlign;
    state_.textAlign = align;
    return old;
}

FillMode Dc::SetFillMode(FillMode mode) {
    FillMode old = state_.fillMode;
    if (mode == FillMode::Alternate || mode == FillMode::Winding) {
        state_.fillMode = mode;
    }
    return old;
}

void Dc::SetFont(const Font& font) {
    state_.font = font;
}

void Dc::SetClipRect(const DevRect& rect) {
    state_.clipped = true;
    // The flag stays set for an empty rectangle, so it hides everything; inverted edges are stored
    // as plain zeros.
    state_.clip = rect.IsEmpty() ? DevRect{} : rect;
}

void Dc::IntersectClipRect(const DevRect& rect) {
    if (!state_.clipped) {
        // Not through SetClipRect: devices that record calls record this one only.
        const DeviceCaps caps = Caps();
        state_.clipped = true;
        // With no clip yet, the device itself is the starting area: on a 100 by 100 device, (-10,
        // 20, 50, 200) becomes (0, 20, 50, 100).
        state_.clip = IntersectRects(DevRect{0, 0, caps.width, caps.height}, rect);
        return;
    }
    state_.clip = IntersectRects(state_.clip, rect);
}

void Dc::RemoveClip() {
    state_.clipped = false;
    state_.clip = DevRect{};
}

ClipKind Dc::GetClipBox(DevRect& box) const {
    DeviceCaps caps = Caps();
    DevRect device{0, 0, caps.width, caps.height};
    // Cut by the device again, since SetClipRect stores its rectangle without looking at the
    // device's size.
    box = state_.clipped ? IntersectRects(device, state_.clip) : device;
    if (box.IsEmpty()) {
        box = DevRect{};
        return ClipKind::Null;
    }
    return ClipKind::Simple;
}

int32_t Dc::SaveState() {
    saved_.push_back(state_);
    return static_cast<int32_t>(saved_.size());
}

bool Dc::RestoreState() {
    if (saved_.empty()) {
        return false;
    }
    // The whole state returns, including clip, font and current position, so changes made since
    // the matching save are lost.
    state_ = saved_.back();
    saved_.pop_back();
    return true;
}

bool Dc::SetWindowOrg(int32_t x, int32_t y) {
    state_.windowOrg = DevPoint{x, y};
    return true;
}

bool Dc::SetWindowExt(int32_t width, int32_t height) {
    // Only zero is refused; a negative extent is kept as given.
    if (width == 0 || height == 0) {
        return false;
    }
    state_.windowExt = DevPoint{width, height};
    return true;
}

void Dc::MoveTo(int32_t x, int32_t y) {
    state_.position = DevPoint{x, y};
}

std::unique_ptr<Dc> Dc::CreateCompatible(int32_t width, int32_t height) {
    std::unique_ptr<RasterDc> bitmap = RasterDc::Create(width, height);
    if (bitmap) {
        DeviceCaps caps = Caps();
        // The bitmap takes over this device's resolution, so that sizes worked out from pixels per
        // inch match on both.
        bitmap->SetResolution(caps.pixelsPerInchX, caps.pixelsPerInchY);
    }
    return bitmap;
}

bool GetDisplayPixelsPerInch(int32_t& x, int32_t& y) {
    x = 96;
    y = 96;
    return true;
}

void ReleaseGraphicsCaches() {
    // Cairo goes first, because its cached fonts hold fontconfig objects that must be released
    // before FcFini shuts the library down.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace plat
