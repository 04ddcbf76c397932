// The drawing port object: sessions on the window's device context, off-screen repaints, the
// world-to-device mapping, the pen and brush caches, clipping and erasing.
#include "cmn/view/APort.h"

#include <cmath>
#include <cstdlib>

#include "cmn/view/DeviceRound.h"
#include "cmn/view/DisplayMgr.h"
#include "gen/Assert.h"

// Keeps a device context open across nested drawing calls and draws through it in world units. The
// outermost BeginDraw takes the context from the window and the matching EndDraw gives it back,
// while an off-screen repaint swaps a bitmap's context in underneath. Setting the device or world
// window refits the scale, then drops the pen and brush caches, since a cached pen holds a pixel
// width made for the old scale. Selecting a pen or brush, as well as erasing, needs an open
// context; mapping calls need isMapped instead.
bool PlatformIsNT = true;

namespace {

PortHooks gDefaultHooks;
PortHooks* gHooks = nullptr;

constexpr uint32_t kEvictionLimit = 0xFFFE;

}  // namespace

// Falls back to black when there is no display manager. This default never reports failure, so
// EraseBackground can rely on getting a colour from it.
bool PortHooks::GetBackgroundColour(plat::Colour& colour) {
    colour = TheDisplayMgr != nullptr ? TheDisplayMgr->BackgroundColor() : 0x000000;
    return true;
}

// Returns the hooks that were installed, so a caller can put them back later. Null brings the
// default hooks back. The port only keeps the pointer, so the object has to live as long as it is
// installed.
PortHooks* SetPortHooks(PortHooks* hooks) {
    PortHooks* previous = gHooks;
    gHooks = hooks;
    return previous;
}

PortHooks& GetPortHooks() {
    return gHooks != nullptr ? *gHooks : gDefaultHooks;
}

APort::APort(PortWindow* w, int32_t k) : window(w), kind(k) {
    if (kind != kKindPrinter && window == nullptr) {
        ZASSERT_FAILED();
    }
}

// Each session must be closed by then: a count left above 0 means an EndDraw or EndOffscreen was
// missed.
APort::~APort() {
    if (nesting_ != 0) {
        ZASSERT_FAILED();
    }
}

// --- Sessions ---

void APort::SelectStockObjects() {
    ZASSERT(!stockSaved_);
    savedPen_ = dc_->SetPen(plat::kWhitePen);
    savedBrush_ = dc_->SetBrush(plat::kWhiteBrush);
    stockSaved_ = true;
}

bool APort::RestoreStockObjects() {
    if (!stockSaved_ || dc_ == nullptr) {
        ZASSERT_FAILED();
        stockSaved_ = false;
        return false;
    }
    dc_->SetPen(savedPen_);
    dc_->SetBrush(savedBrush_);
    stockSaved_ = false;
    return true;
}

// Sessions nest by count: only the step from 0 to 1 acquires the context and selects the stock
// objects. On failure the count returns to 0, so the caller must not pair the failed call with
// EndDraw.
bool APort::BeginDraw() {
    // During an off-screen repaint the bitmap's context is already in place and BeginOffscreen has
    // counted it, so inner calls neither count nor acquire. EndDraw skips in the same way, which
    // keeps the pairs balanced.
    if (offscreen_) {
        return true;
    }
    if (nesting_++ > 0) {
        return true;
    }
    ZASSERT(dc_ == nullptr);
    if (window == nullptr) {
        ZASSERT_FAILED();
        nesting_ = 0;
        return false;
    }
    plat::Dc* dc = window->AcquireDc();
    if (dc == nullptr) {
        nesting_ = 0;
        return false;
    }
    dc_ = dc;
    SelectStockObjects();
    return true;
}

void APort::EndDraw() {
    if (offscreen_) {
        return;
    }
    if (nesting_ == 0) {
        ZASSERT_FAILED();
        return;
    }
    if (--nesting_ > 0) {
        return;
    }
    // The stock flag is cleared here first, so ReleaseCaches does not select the saved objects a
    // second time. Both steps need dc_ and so come before it is set to null and handed back to the
    // window.
    RestoreStockObjects();
    ReleaseCaches();
    plat::Dc* dc = dc_;
    dc_ = nullptr;
    if (window == nullptr || !window->ReleaseDc(dc)) {
        ZASSERT_FAILED();
    }
}

// Works inside an open session or without one: the context in use, possibly null, is kept and
// comes back in EndOffscreen. A second call while already off-screen is ignored and not counted,
// so a single EndOffscreen closes the repaint.
void APort::BeginOffscreen(plat::Dc* paintDc) {
    if (paintDc == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (offscreen_) {
        return;
    }
    ZASSERT(window != nullptr);
    offscreenPrevious_ = dc_;
    offscreen_ = true;
    ++nesting_;
    // The caches hold pens of the previous context; the bitmap starts with none selected.
    const int32_t w = static_cast<int32_t>(deviceRect.Width());
    const int32_t h = static_cast<int32_t>(deviceRect.Height());
    // If no bitmap context can be made, dc_ is null but the off-screen state stays on.
    // EndOffscreen must still be called then, to restore the previous context and the count.
    offscreenDc_ = paintDc->CreateCompatible(w, h);
    dc_ = offscreenDc_.get();
    if (dc_ != nullptr) {
        offscreenSavedPen_ = dc_->SetPen(plat::kWhitePen);
        offscreenSavedBrush_ = dc_->SetBrush(plat::kWhiteBrush);
        offscreenStockSaved_ = true;
    }
}

void APort::EndOffscreen(plat::Dc* paintDc, const plat::DevRect& paintRect) {
    if (paintDc == nullptr || !offscreen_ || nesting_ <= 0) {
        ZASSERT_FAILED();
        return;
    }
    if (offscreenDc_ != nullptr) {
        // Source and target use the same coordinates, so a pixel drawn at device (30, 40) is
        // copied from (30, 40) in the bitmap.
        paintDc->BitBlt(paintRect.left, paintRect.top, static_cast<int32_t>(paintRect.Width()),
                        static_cast<int32_t>(paintRect.Height()), offscreenDc_.get(),
                        paintRect.left, paintRect.top, plat::BlitOp::SourceCopy);
        if (offscreenStockSaved_) {
            offscreenDc_->SetPen(offscreenSavedPen_);
            offscreenDc_->SetBrush(offscreenSavedBrush_);
        }
    } else {
        ZASSERT_FAILED();
    }
    offscreenStockSaved_ = false;
    // Has to run before the bitmap's context is destroyed: dc_ still points to it, and
    // ReleaseCaches may select the saved objects through dc_.
    ReleaseCaches();
    offscreenDc_.reset();
    --nesting_;
    offscreen_ = false;
    dc_ = offscreenPrevious_;
    offscreenPrevious_ = nullptr;
}

bool APort::GetPixelsPerInchX(int32_t& value) {
    if (dc_ == nullptr) {
        value = 0;
        return false;
    }
    value = dc_->Caps().pixelsPerInchX;
    return true;
}

bool APort::GetPixelsPerInchY(int32_t& value) {
    if (dc_ == nullptr) {
        value = 0;
        return false;
    }
    value = dc_->Caps().pixelsPerInchY;
    return true;
}

// --- Mapping ---

void APort::FitMapping() {
    const GenRect& w = worldWindow;
    const plat::DevRect& d = deviceRect;
    if (!uniformScale || d.right == d.left || d.bottom == d.top || w.right == w.left ||
        w.top == w.bottom) {
        return;
    }
    double sx = static_cast<double>(int64_t{d.right} - d.left) /
                static_cast<double>(int64_t{w.right} - w.left);
    double sy = static_cast<double>(int64_t{d.bottom} - d.top) /
                static_cast<double>(int64_t{w.top} - w.bottom);
    if (sx < sy) {
        sy = sx;
    } else {
        sx = sy;
    }
    scaleX = sx;
    scaleY = sy;
    snapshot.world = w;
    snapshot.device = d;
    segWorldWidth = -1;
    segDeviceWidth = -1;
    const bool mapped = isMapped;
    // DeviceToWorld refuses to work while the port is unmapped, so the flag is raised for the two
    // corners only. It is then put back, so fitting alone does not turn mapping on.
    isMapped = true;
    AppPoint a(d.left, d.top);
    AppPoint b(d.right, d.bottom);
    DeviceToWorld(a);
    DeviceToWorld(b);
    isMapped = mapped;
    GenRect widened(a.x, a.y, b.x, b.y);
    widened.Normalize();
    worldWindow = widened;
    snapshot.world = widened;
}

// World length of one pixel, never below 1. At scale 0.1 it is 10; at scale 4 it would round to 0
// and becomes 1. An unmapped port also gets 1, because LengthToWorldX then leaves the length
// untouched.
void APort::UpdatePixelLength() {
    int32_t length = 1;
    LengthToWorldX(length);
    pixelLength = length > 0 ? length : 1;
}

bool APort::SetDeviceWindow(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // An empty side is stretched to one pixel, so 5 to 5 becomes 5 to 6. FitMapping would
    // otherwise return early and keep the old scale.
    if (left == right) {
        ++right;
    }
    if (top == bottom) {
        ++bottom;
    }
    deviceRect = plat::NormalisedRect(left, top, right, bottom);
    FitMapping();
    ReleaseCaches();
    UpdatePixelLength();
    return true;
}

bool APort::SetWorldWindow(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool wholeUnits) {
    if (x0 == x1) {
        ++x1;
    }
    if (y0 == y1) {
        ++y1;
    }
    const int64_t width = int64_t{x1} - x0;
    const int64_t height = int64_t{y1} - y0;
    // A window of unchanged size is only a move: the scale still holds, so fitting is skipped and
    // only the position changes.
    if (width == int64_t{worldWindow.right} - worldWindow.left &&
        height == int64_t{worldWindow.top} - worldWindow.bottom) {
        GenRect w(x0, y0, x1, y1);
        w.Normalize();
        worldWindow = w;
        snapshot.world = w;
    } else {
        if (wholeUnits) {
            const int64_t dw = deviceRect.Width();
            const int64_t dh = deviceRect.Height();
            // A device side of 0 would leave nothing to divide by: keep the window as given.
            if (dw != 0) {
                // Rounds the width up to a whole multiple of the device width, always by at least
                // one unit: on a device 300 wide, 1000 becomes 1200, and an exact 900 also becomes
                // 1200.
                x1 = TruncToCoord(static_cast<double>(x0 + (width / dw + 1) * dw));
            }
            if (dh != 0) {
                y1 = TruncToCoord(static_cast<double>(y0 + (height / dh + 1) * dh));
            }
        }
        GenRect w(x0, y0, x1, y1);
        w.Normalize();
        worldWindow = w;
        FitMapping();
    }
    ReleaseCaches();
    UpdatePixelLength();
    return true;
}

bool APort::WorldToDevice(AppPoint& p) const {
    return MapToDevice(p);
}

// Undoes scale and offset only, not mirror or rotate, so a caller has to allow for those
// beforehand, as GetVisibleWorldRect does. Device y runs down and world y up, so y is measured
// from the device bottom: with bottom 100, scale 0.5 and world bottom 0, pixel row 90 gives 20. On
// failure the point is left unchanged.
bool APort::DeviceToWorld(AppPoint& p) const {
    const GenRect& w = worldWindow;
    const plat::DevRect& d = deviceRect;
    if (!isMapped || w.right == w.left || w.top == w.bottom || d.right == d.left ||
        d.bottom == d.top || scaleX == 0.0 || scaleY == 0.0) {
        return false;
    }
    const double x = (static_cast<double>(p.x) - d.left) / scaleX + w.left;
    const double y = (static_cast<double>(d.bottom) - p.y) / scaleY + w.bottom;
    p.x = RoundToCoord(x);
    p.y = RoundToCoord(y);
    return true;
}

bool APort::RejectMissingLength() {
    ZASSERT_FAILED();
    return false;
}

bool APort::LengthToWorldX(int32_t& length) const {
    if (!isMapped || worldWindow.right == worldWindow.left ||
        worldWindow.top == worldWindow.bottom || deviceRect.right == deviceRect.left ||
        deviceRect.bottom == deviceRect.top || scaleX == 0.0) {
        return false;
    }
    length = RoundToCoord(length / scaleX);
    return true;
}

bool APort::LengthToWorldY(int32_t& length) const {
    if (!isMapped || worldWindow.top == worldWindow.bottom || deviceRect.bottom == deviceRect.top ||
        scaleY == 0.0) {
        return false;
    }
    length = RoundToCoord(length / scaleY);
    return true;
}

bool APort::RectToDevice(const GenRect& world, plat::DevRect& device) const {
    AppPoint p(world.left, world.top);
    AppPoint q(world.right, world.bottom);
    if (!MapToDevice(p) || !MapToDevice(q)) {
        return false;
    }
    // The far edges lie one past the last pixel: corners at 10 and 20 give 10 to 21, and a
    // rectangle that falls on a single pixel still has a side of 1.
    plat::DevRect r{p.x, p.y, q.x + 1, q.y + 1};
    if (r.bottom < r.top) {
        r.top = q.y + 1;
        r.bottom = p.y;
    }
    if (r.right < r.left) {
        r.left = q.x + 1;
        r.right = p.x;
    }
    device = r;
    return true;
}

void APort::CopyMapping(APort& other) const {
    other.deviceRect = deviceRect;
    other.worldWindow = worldWindow;
    other.isMapped = isMapped;
    other.scaleX = scaleX;
    other.scaleY = scaleY;
    other.mirror = mirror;
    other.rotate = rotate;
    other.uniformScale = uniformScale;
    other.snapshot = snapshot;
    other.segWorldWidth = segWorldWidth;
    other.segDeviceWidth = segDeviceWidth;
    other.pixelLength = pixelLength;
    // The other port's pens were made with pixel widths for its former scale, so they must not be
    // found again under the new one.
    other.ReleaseCaches();
}

void APort::GetVisibleWorldRect(GenRect& world) const {
    plat::DevRect box;
    // Only a clip that is one plain rectangle on an unrotated port narrows the result. In all
    // other cases, including no open context, the whole world window is returned.
    if (!rotate && dc_ != nullptr && dc_->GetClipBox(box) == plat::ClipKind::Simple) {
        if (mirror) {
            // Reflects the box within the device rectangle, since DeviceToWorld ignores the
            // mirror. On a device from 0 to 100, a box from 10 to 30 becomes 90 to 70; Normalize
            // puts the sides back in order after mapping.
            const int32_t l = deviceRect.left + deviceRect.right - box.left;
            const int32_t r = deviceRect.left + deviceRect.right - box.right;
            box.left = l;
            box.right = r;
        }
        AppPoint a(box.left, box.top);
        AppPoint b(box.right, box.bottom);
        if (DeviceToWorld(a) && DeviceToWorld(b)) {
            GenRect r(a.x, a.y, b.x, b.y);
            r.Normalize();
            world = r;
            return;
        }
    }
    world = worldWindow;
}

// --- Pens and brushes ---

void APort::GetCurrentPen(int32_t* style, int32_t* width, plat::Colour* colour) const {
    if (currentPen < 0 || currentPen >= kCacheSize || !pens[currentPen].hasHandle) {
        return;
    }
    if (style != nullptr) {
        *style = currentPenKey.style;
    }
    if (width != nullptr) {
        *width = currentPenKey.width;
    }
    if (colour != nullptr) {
        *colour = static_cast<plat::Colour>(currentPenKey.colour);
    }
}

namespace {

// The victim of a full cache: the smallest use count below the limit, not the current entry,
// the lowest index among equals. When every other entry is at the limit, the lowest-index one
// of them, so that room is always found.
template <typename Entry>
int32_t ChooseVictim(const Entry* entries, int32_t current) {
    int32_t victim = -1;
    for (int32_t i = 0; i < APort::kCacheSize; ++i) {
        if (i == current || entries[i].useCount >= kEvictionLimit) {
            continue;
        }
        // The strict comparison keeps the earlier of two equals: with counts 5, 2, 2 and entry 1
        // current, entry 2 is chosen.
        if (victim < 0 || entries[i].useCount < entries[victim].useCount) {
            victim = i;
        }
    }
    if (victim < 0) {
        victim = current == 0 ? 1 : 0;
    }
    return victim;
}

bool MakeDevicePen(int32_t style, int32_t deviceWidth, plat::Colour colour, plat::Pen& pen) {
    // The style number is cast straight to the platform's enumeration, so anything outside its
    // range is refused first. A device width of 0 is accepted.
    if (style < 0 || style > static_cast<int32_t>(plat::PenStyle::Null) || deviceWidth < 0) {
        return false;
    }
    pen = plat::Pen{static_cast<plat::PenStyle>(style), deviceWidth, colour};
    return true;
}

}  // namespace

bool APort::SelectPen(int32_t style, int32_t width, plat::Colour colour) {
    if (currentPen >= 0 && currentPen < kCacheSize && currentPenKey.style == style &&
        currentPenKey.width == width && currentPenKey.colour == static_cast<int64_t>(colour)) {
        ++pens[currentPen].useCount;
        return true;
    }
    if (dc_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    int32_t index = -1;
    bool create = false;
    if (!penCacheHoles_ && previousPen_ >= 0 && previousPen_ < kCacheSize) {
        const PenEntry& e = pens[previousPen_];
        // The remembered index may have been evicted and refilled since, so its full key is
        // checked again before it is used.
        if (e.hasHandle && e.style == style && e.width == width && e.colour == colour) {
            index = previousPen_;
        }
    }
    for (int32_t i = 0; index < 0 && i < kCacheSize; ++i) {
        PenEntry& e = pens[i];
        if (!e.hasHandle) {
            index = i;
            create = true;
            break;
        }
        if (e.style == style && e.width == width && e.colour == colour) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        index = ChooseVictim(pens, currentPen);
        pens[index].hasHandle = false;
        create = true;
    }
    PenEntry& e = pens[index];
    if (create) {
        // The key keeps the world width while the pen itself gets pixels: width 100 at scaleX 0.25
        // makes a pen 25 wide. On an unmapped port the width is passed on as it is.
        int32_t deviceWidth = width;
        LengthToDeviceX(deviceWidth);
        e.style = style;
        e.width = width;
        e.colour = colour;
        e.useCount = 1;
        e.hasHandle = MakeDevicePen(style, deviceWidth, colour, e.pen);
        if (e.hasHandle) {
            dc_->SetPen(e.pen);
        } else {
            // A failed entry can leave a gap in a full cache. With a gap at 2 the scan stops there
            // even if entry 5 matches, so the shortcut through the previous pen is turned off
            // until the caches are released.
            penCacheHoles_ = true;
        }
    } else {
        dc_->SetPen(e.pen);
        ++e.useCount;
    }
    previousPen_ = currentPen;
    currentPen = index;
    currentPenKey = PenKey{style, width, static_cast<int64_t>(colour)};
    return true;
}

bool APort::SelectBrush(plat::Colour colour, bool hatched) {
    if (currentBrush >= 0 && currentBrush < kCacheSize) {
        BrushEntry& cur = brushes[currentBrush];
        if (cur.hasHandle && cur.colour == colour && IsHatchedBrush(cur) == hatched) {
            ++cur.useCount;
            return true;
        }
    }
    if (dc_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Brushes are always made, so their entries are filled from the first on, each with its
    // own key.
    int32_t index = -1;
    if (previousBrush_ >= 0 && previousBrush_ < kCacheSize) {
        const BrushEntry& e = brushes[previousBrush_];
        if (e.hasHandle && e.colour == colour && IsHatchedBrush(e) == hatched) {
            index = previousBrush_;
        }
    }
    for (int32_t i = 0; index < 0 && i < kCacheSize; ++i) {
        const BrushEntry& e = brushes[i];
        // The first empty entry ends the search, because no filled one can follow it.
        if (!e.hasHandle || (e.colour == colour && IsHatchedBrush(e) == hatched)) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        index = ChooseVictim(brushes, currentBrush);
        brushes[index].hasHandle = false;
    }
    BrushEntry& e = brushes[index];
    if (!e.hasHandle) {
        e.brush = hatched
                      ? plat::Brush{plat::BrushStyle::Hatched, plat::Hatch::DiagonalCross, colour}
                      : plat::Brush{plat::BrushStyle::Solid, plat::Hatch::Horizontal, colour};
        e.colour = colour;
        // Starts at 0 because the shared increment below counts this first use, for new and found
        // entries alike.
        e.useCount = 0;
        e.hasHandle = true;
    }
    dc_->SetBrush(e.brush);
    previousBrush_ = currentBrush;
    currentBrush = index;
    ++e.useCount;
    return true;
}

// The value is recorded in any case, but reaches the device only with a context open and when it
// lies within 1 to 16.
void APort::SetRop(int32_t op) {
    rop = op;
    if (dc_ != nullptr && op >= 1 && op <= 16) {
        dc_->SetRop(static_cast<plat::RasterOp>(op));
    }
}

void APort::ReleaseCaches() {
    // Puts the session's saved objects back on the device before the entries are dropped. The next
    // selection then misses the cache and makes its pen or brush anew at the current scale.
    if (dc_ != nullptr && stockSaved_) {
        dc_->SetPen(savedPen_);
        dc_->SetBrush(savedBrush_);
    }
    for (PenEntry& e : pens) {
        e.hasHandle = false;
        e.useCount = 0;
    }
    for (BrushEntry& e : brushes) {
        e.hasHandle = false;
        e.useCount = 0;
    }
    currentBrush = -1;
    currentPen = -1;
    previousBrush_ = -1;
    previousPen_ = -1;
    penCacheHoles_ = false;
    currentPenKey.width = -1;
    currentPenKey.colour = -1;
}

// --- Clipping and erasing ---

void APort::SetClipRect(const GenRect* world) {
    // Outside a session it opens a short one of its own and closes it again; inside one, or
    // off-screen, it uses the context already there. A null rectangle removes the clip.
    const bool opened = !IsDrawing();
    if (opened && !BeginDraw()) {
        return;
    }
    if (dc_ != nullptr) {
        if (world != nullptr) {
            AppPoint a(world->left, world->bottom);
            AppPoint b(world->right, world->top);
            if (MapToDevice(a) && MapToDevice(b)) {
                // Mirroring or a quarter turn can swap the mapped corners, so the sides are put in
                // order before clipping.
                dc_->SetClipRect(plat::NormalisedRect(a.x, a.y, b.x, b.y));
            } else {
                ZASSERT_FAILED();
            }
        } else {
            dc_->RemoveClip();
        }
    }
    if (opened) {
        EndDraw();
    }
}

void APort::EraseBackground(const GenRect& world) {
    PortHooks& hooks = GetPortHooks();
    hooks.HideCursorFeedback();
    plat::Colour background = 0;
    if (!hooks.GetBackgroundColour(background)) {
        ZASSERT_FAILED();
        return;
    }
    if (dc_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const plat::Brush previous =
        dc_->SetBrush(plat::Brush{plat::BrushStyle::Solid, plat::Hatch::Horizontal, background});
    plat::DevRect r;
    if (!RectToDevice(world, r)) {
        r = plat::DevRect{};
    }
    dc_->PatBlt(r.left, r.top, static_cast<int32_t>(r.Width()), static_cast<int32_t>(r.Height()),
                plat::BlitOp::PatternCopy);
    // The erasing brush bypasses the cache, so the displaced one must go back. Otherwise
    // SelectBrush would take currentBrush as still selected and later fills would use the
    // background colour.
    dc_->SetBrush(previous);
}
