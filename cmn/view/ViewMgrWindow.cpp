// The view manager's changes of the world window: fits, zooms, pans and clamping to the
// workspace, with the previous window kept for zoom-previous.
#define ZASSERT_SOURCE "cmn/ViewMgr"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/PortHooks.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Paint.h"

namespace {

// Computes a new world window for each fit, zoom, centre or pan, sets it on CurrentPort and gets
// the view repainted. Zooms typically clamp the rectangle to the workspace, save the old window in
// CurrentView, set the new one and then let the scroll bars update or repaint. Pans go through
// PanBy, which first tries to copy the pixels that stay and otherwise repaints the whole view.
// Sums are made in 64 bits and narrowed at the end, since window edges may lie near the 32-bit
// limits. The port's worldWindow, the view's previousWindow and its pendingPick are the state
// these steps share.
GenRect Moved(const GenRect& r, int64_t dx, int64_t dy) {
    return GenRect(Clamp32(r.left + dx), Clamp32(r.bottom + dy), Clamp32(r.right + dx),
                   Clamp32(r.top + dy));
}

// The returned pointer refers to the layer manager's own rectangle, so callers must not keep it
// beyond the design. Null comes back after an assertion when there is no design or layer manager.
const AppRect* CurrentWorkspace() {
    if (CurrentDesign == nullptr || CurrentDesign->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return &CurrentDesign->layerMgr->GetWorkspace();
}

bool HaveViewAndPort() {
    if (CurrentView == nullptr || CurrentPort == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

}  // namespace

// The port may grow the requested window when it rounds its scale, so code that needs the real
// edges must read worldWindow again afterwards.
void ViewMgr::SetWorldWindow(const GenRect& r) {
    CurrentPort->SetWorldWindow(r.left, r.bottom, r.right, r.top, true);
}

// Must run before SetWorldWindow, or the new window would be saved as the previous one. Nothing is
// saved while previousWindowValid is false.
void ViewMgr::SavePreviousWindow() {
    if (CurrentView->previousWindowValid) {
        CurrentView->previousWindow = CurrentPort->worldWindow;
    }
}

void ViewMgr::UpdateOrRepaint() {
    // A true result means that the view has already been resized and repainted, so painting again
    // would be wasted work.
    if (!UpdateScrollBars()) {
        CurrentView->RepaintNow();
    }
}

void ViewMgr::RepaintDirect() {
    // Zoom repaints draw directly, so the user sees them build up and can abort them.
    CurrentView->directDraw = true;
    CurrentView->RepaintNow();
    CurrentView->directDraw = false;
}

void ViewMgr::MoveCursorToMouse() {
    const plat::Point mouse = CurrentView->MouseClientPosition();
    const plat::DevRect& d = CurrentPort->deviceRect;
    // The right and bottom edges are exclusive: with a device rectangle from 0 to 800, x = 799 is
    // inside and x = 800 is not. A mouse outside leaves the application cursor where it was.
    if (mouse.x >= d.left && mouse.x < d.right && mouse.y >= d.top && mouse.y < d.bottom) {
        AppPoint world(mouse.x, mouse.y);
        if (CurrentPort->DeviceToWorld(world)) {
            MoveAppCursor(mouse.x, mouse.y, world, false);
        }
    }
}

// Shifts the rectangle back inside before cutting it, so its size survives where the workspace has
// room. With a workspace 1000 wide, 900..1200 becomes 700..1000, while -200..900 first becomes
// 0..1100 and is then cut to 0..1000. The lower left corner of the workspace is taken to be the
// origin.
void ViewMgr::ClampToWorkspace(GenRect& rect) const {
    const AppRect* workspace = CurrentWorkspace();
    if (workspace == nullptr) {
        return;
    }
    const int64_t wr = workspace->right;
    const int64_t wt = workspace->top;
    int64_t l = rect.left;
    int64_t b = rect.bottom;
    int64_t r = rect.right;
    int64_t t = rect.top;
    if (l < 0) {
        r -= l;
        l = 0;
    }
    if (b < 0) {
        t -= b;
        b = 0;
    }
    if (r > wr) {
        l -= r - wr;
        r = wr;
        if (l < 0) {
            l = 0;
        }
    }
    if (t > wt) {
        b -= t - wt;
        t = wt;
        if (b < 0) {
            b = 0;
        }
    }
    const int64_t minimum = MinViewSize();
    // If either side is too small, both are replaced by a square of the minimum size about the
    // centre. With a minimum of 100, a rectangle of 1000..1040 by 0..500 becomes 970..1070 by
    // 200..300.
    if (r - l < minimum || t - b < minimum) {
        const int64_t cx = (l + r) / 2;
        const int64_t cy = (b + t) / 2;
        const int64_t half = minimum / 2;
        l = cx - half;
        r = cx + half;
        b = cy - half;
        t = cy + half;
    }
    rect = GenRect(Clamp32(l), Clamp32(b), Clamp32(r), Clamp32(t));
    rect.Normalize();
}

// Takes effect once, showing the whole workspace. The flag is set at the very end, so a call that
// returns early for lack of a view, port or workspace can be repeated later.
void ViewMgr::FirstFit() {
    if (initialised || !HaveViewAndPort()) {
        return;
    }
    const AppRect* workspace = CurrentWorkspace();
    if (workspace == nullptr) {
        return;
    }
    SetWorldWindow(*workspace);
    UpdateOrRepaint();
    const plat::Point mouse = CurrentView->MouseClientPosition();
    // The mouse position is converted after the window change, so the cursor lands on the world
    // point that is now under the mouse.
    AppPoint world(mouse.x, mouse.y);
    CurrentPort->DeviceToWorld(world);
    WarpCursorTo(world);
    initialised = true;
}

// Uses the rectangle as given, with no clamping and no macro line, and leaves an armed pick alone.
// The fits to the workspace, board, highlighted objects and selection all end here.
void ViewMgr::ZoomToRect(const GenRect& rect) {
    if (!HaveViewAndPort()) {
        return;
    }
    SavePreviousWindow();
    // Set after the save, so when the flag was clear the window being left is not stored, and
    // saving starts with the next change.
    CurrentView->previousWindowValid = true;
    SetWorldWindow(rect);
    UpdateOrRepaint();
    MoveCursorToMouse();
}

void ViewMgr::ZoomToWorkspace() {
    if (const AppRect* workspace = CurrentWorkspace()) {
        ZoomToRect(*workspace);
    }
}

// Returns false and leaves bounds untouched when no object matches, so callers must test the
// result before zooming.
bool ViewMgr::CollectBounds(const int32_t* kinds, bool boardLayerOnly, bool highlightedOnly,
                            GenRect& bounds) {
    if (CurrentDesign == nullptr || CurrentDesign->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    bool found = false;
    for (Layer* layer : CurrentDesign->layerMgr->GetLayers()) {
        if (layer == nullptr || (boardLayerOnly && layer->GetNumber() != kBoardLayer) ||
            layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter iter(layer->GetLocator());
        for (DrawObj* obj = iter.StartAll(kinds); obj != nullptr; obj = iter.Next()) {
            // A highlight colour of 0 means that the object is not highlighted.
            if (highlightedOnly && obj->GetHighlightColor(0) == 0) {
                continue;
            }
            // The first match replaces bounds instead of joining it, so the caller's initial
            // rectangle never widens the union.
            if (!found) {
                bounds = obj->GetBounds();
                found = true;
            } else {
                bounds.left = std::min(bounds.left, obj->GetBounds().left);
                bounds.bottom = std::min(bounds.bottom, obj->GetBounds().bottom);
                bounds.right = std::max(bounds.right, obj->GetBounds().right);
                bounds.top = std::max(bounds.top, obj->GetBounds().top);
            }
        }
    }
    return found;
}

void ViewMgr::ZoomToBoard() {
    // The array is passed without a length, so the closing 0 has to stay as its end mark.
    static constexpr int32_t kOutlineKinds[] = {ObjKind::kLine, ObjKind::kArc, 0};
    GenRect bounds;
    if (CollectBounds(kOutlineKinds, true, false, bounds)) {
        ZoomToRect(bounds);
    }
}

void ViewMgr::ZoomToHighlighted() {
    GenRect bounds;
    if (CollectBounds(nullptr, false, true, bounds)) {
        ZoomToRect(bounds);
    }
}

void ViewMgr::ZoomToSelection() {
    GenRect bounds;
    if (GetPortHooks().GetSelectionBounds(bounds)) {
        ZoomToRect(bounds);
    }
}

void ViewMgr::ZoomToFit() {
    if (!HaveViewAndPort()) {
        return;
    }
    CurrentView->ZoomToExtents();
    if (UpdateScrollBars()) {
        // The client area changed: fit again to the new size.
        CurrentView->ZoomToExtents();
    }
    // Needed even when UpdateScrollBars has painted, because the second fit has changed the window
    // since.
    CurrentView->RepaintNow();
    RecordViewOperation(kRecordFit, nullptr, nullptr);
    MoveCursorToMouse();
}

// Restores the saved shape only while the zoom shape is still showing, so a shape set by other
// code in the meantime is kept.
void ViewMgr::RestoreCursorShape() {
    if (GetCursorShape() == kCursorShapeZoom) {
        SetCursorShape(savedCursorShape, CurrentView);
    }
}

void ViewMgr::ClearPendingPick() {
    // The prompt is cleared only if a pick was armed, so a zoom made outside a pick does not wipe
    // another command's prompt.
    if (CurrentView->pendingPick != nullptr) {
        GetShellHooks().ClearPrompt();
    }
    CurrentView->pendingPick = nullptr;
}

// True tells the caller that the event was a cancel and is fully handled, so it must not zoom or
// pan.
bool ViewMgr::CancelPick(int32_t mode) {
    if (mode != kPickCancel) {
        return false;
    }
    ClearPendingPick();
    RestoreCursorShape();
    return true;
}

// Serves both as a pick callback and as a direct zoom, centring the scaled window on the point.
// With a factor of 2, zooming in at x = 600 on a window 1000 wide gives a half width of 250 and
// the range 350..850.
void ViewMgr::Zoom(const AppPoint& point, int32_t mode, bool zoomIn) {
    if (!HaveViewAndPort() || CancelPick(mode)) {
        return;
    }
    // While a pick mode is armed, only its own click triggers it.
    if (CurrentView->pendingPick != nullptr && mode != kPickLeftDown) {
        return;
    }
    const GenRect& w = CurrentPort->worldWindow;
    const ConfigMgr* config = GetConfigMgr();
    const double factor = config != nullptr ? config->m_fZoomFactor : 2.0;
    const double width = static_cast<double>(int64_t{w.right} - w.left);
    const double height = static_cast<double>(int64_t{w.top} - w.bottom);
    const double limit = static_cast<double>(INT32_MAX);
    // The size is capped as a double before the cast, because casting a double beyond the
    // integer's range is undefined, and repeated zooming out can grow it without limit.
    const auto newWidth =
        static_cast<int64_t>(std::min(zoomIn ? width / factor : width * factor, limit));
    const auto newHeight =
        static_cast<int64_t>(std::min(zoomIn ? height / factor : height * factor, limit));
    const int64_t halfWidth = newWidth >> 1;
    const int64_t halfHeight = newHeight >> 1;
    GenRect rect(Clamp32(point.x - halfWidth), Clamp32(point.y - halfHeight),
                 Clamp32(point.x + halfWidth), Clamp32(point.y + halfHeight));
    // Clamping can shift the window so that the point is no longer in its centre. The later warp
    // goes to the point itself, not to the middle of the view.
    ClampToWorkspace(rect);
    SavePreviousWindow();
    SetWorldWindow(rect);
    if (!UpdateScrollBars()) {
        RepaintDirect();
    }
    RecordViewOperation(zoomIn ? kRecordZoomIn : kRecordZoomOut, &point, nullptr);
    ClearPendingPick();
    WarpCursorTo(point);
    RestoreCursorShape();
    // WorldToDevice converts in place, hence the copy. The move is processed here at once, and the
    // posted one is then removed so that it is not handled a second time.
    AppPoint device = point;
    if (CurrentPort->WorldToDevice(device)) {
        CurrentView->ProcessMouseMove(device.x, device.y, false);
    }
    // The warp has posted a move of its own.
    plat::TheMessageQueue().RemovePosted(CurrentView->Id(), plat::kMsgMouseMove);
}

void ViewMgr::ZoomInAt(const AppPoint& point, int32_t mode) {
    Zoom(point, mode, true);
}

void ViewMgr::ZoomOutAt(const AppPoint& point, int32_t mode) {
    Zoom(point, mode, false);
}

// Turns the point into an offset from the window's centre and leaves the move to PanBy. For a
// window of 1000..3000 and x = 2500 the offset is 2500 - 1000 - 1000 = 500. PanBy stops at the
// workspace edge, so a point near it may end up off centre.
void ViewMgr::CenterOn(const AppPoint& point, int32_t mode) {
    if (!HaveViewAndPort() || CancelPick(mode)) {
        return;
    }
    if (CurrentView->pendingPick != nullptr && mode != kPickLeftDown) {
        return;
    }
    const GenRect& w = CurrentPort->worldWindow;
    const int64_t dx = int64_t{point.x} - (int64_t{w.right} - w.left) / 2 - w.left;
    const int64_t dy = int64_t{point.y} - (int64_t{w.top} - w.bottom) / 2 - w.bottom;
    PanBy(Clamp32(dx), Clamp32(dy));
    RecordViewOperation(kRecordCenter, &point, nullptr);
    ClearPendingPick();
    WarpCursorTo(point);
    RestoreCursorShape();
}

void ViewMgr::ZoomPrevious() {
    if (!HaveViewAndPort()) {
        return;
    }
    GenRect target = CurrentView->previousWindow;
    // An empty saved window means there is nothing to go back to, so the current window is set
    // again.
    if (target.right - target.left <= 0 || target.top - target.bottom <= 0) {
        target = CurrentPort->worldWindow;
    }
    // Saving first makes two zoom-previous commands toggle between two windows.
    SavePreviousWindow();
    SetWorldWindow(target);
    UpdateOrRepaint();
    RecordViewOperation(kRecordZoomPrevious, nullptr, nullptr);
    CurrentView->pendingPick = nullptr;
}

void ViewMgr::ZoomToRectCentered(const GenRect& rect) {
    if (!HaveViewAndPort()) {
        return;
    }
    GenRect copy = rect;
    ClampToWorkspace(copy);
    SavePreviousWindow();
    SetWorldWindow(copy);
    // The whole-unit rounding has grown the window: centre it on the rectangle again.
    const GenRect& w = CurrentPort->worldWindow;
    // Compares the two centres and shifts by the difference. If 100..200 was asked for and the
    // port made it 100..240, the centres are 150 and 170, so the window moves by -20 to 80..220.
    const int64_t dx =
        ((int64_t{copy.left} + copy.right) >> 1) - ((int64_t{w.left} + w.right) >> 1);
    const int64_t dy =
        ((int64_t{copy.bottom} + copy.top) >> 1) - ((int64_t{w.bottom} + w.top) >> 1);
    SetWorldWindow(Moved(w, dx, dy));
    UpdateOrRepaint();
    // Records the rectangle the caller passed, not the clamped or grown window.
    RecordViewOperation(kRecordZoomRect, nullptr, &rect);
    CurrentView->pendingPick = nullptr;
    MoveCursorToMouse();
}

void ViewMgr::PanToShowPoint(const AppPoint& point, int32_t marginPercent) {
    if (!HaveViewAndPort()) {
        return;
    }
    const GenRect w = CurrentPort->worldWindow;
    const int64_t sx = (int64_t{w.right} - w.left) / 100;
    const int64_t sy = (int64_t{w.top} - w.bottom) / 100;
    // Gives the pan that puts an outside coordinate marginPercent inside the edge it lay beyond,
    // and 0 for one already visible. With a window of 0..1000, a step of 10 and a margin of 10, v
    // = 1200 gives 1200 - 900 - 0 = 300, so the window becomes 300..1300 and the point sits at 90
    // percent.
    auto delta = [marginPercent](int64_t v, int64_t low, int64_t high, int64_t step) -> int64_t {
        if (v < low) {
            return v - marginPercent * step - low;
        }
        if (v > high) {
            return v - step * (100 - marginPercent) - low;
        }
        return 0;
    };
    PanBy(Clamp32(delta(point.x, w.left, w.right, sx)),
          Clamp32(delta(point.y, w.bottom, w.top, sy)));
    WarpCursorTo(point);
    // Read after the pan, so the macro gets the window actually reached rather than the one
    // requested.
    const GenRect now = CurrentPort->worldWindow;
    RecordViewOperation(kRecordPanToPoint, &point, &now);
    plat::SetFocus(CurrentView);
}

// Rounds the move to whole pixels and stops it at the workspace edges. It does not save the
// previous window, so zoom-previous skips over pans.
void ViewMgr::PanBy(int32_t dxIn, int32_t dyIn) {
    CheckInitialised();
    if (!HaveViewAndPort()) {
        return;
    }
    const AppRect* workspace = CurrentWorkspace();
    if (workspace == nullptr) {
        return;
    }
    const GenRect w = CurrentPort->worldWindow;
    const int64_t wr = workspace->right;
    const int64_t wt = workspace->top;
    // A window can reach beyond the workspace, so the limit test uses the part inside it. Once
    // that part touches the edge, a further move that way comes out as 0.
    const int64_t visibleRight = std::min<int64_t>(w.right, wr);
    const int64_t visibleTop = std::min<int64_t>(w.top, wt);
    // One device pixel is converted to its world length. A length of 0 must stop here, because the
    // rounding below divides by it.
    int32_t px = 1;
    int32_t py = 1;
    if (!CurrentPort->LengthToWorldX(px) || !CurrentPort->LengthToWorldY(py) || px == 0 ||
        py == 0) {
        ZASSERT_FAILED();
        return;
    }
    // Whole pixels, widened away from zero.
    auto wholePixels = [](int64_t d, int64_t low, int64_t high, int64_t limit, int64_t pixel) {
        if (d > 0) {
            d += pixel - 1;
        } else if (d < 0) {
            d += 1 - pixel;
        }
        if (low + d < 0) {
            return -low;
        }
        if (high + d > limit) {
            return limit - high;
        }
        return d / pixel * pixel;
    };
    const int64_t dx = wholePixels(dxIn, w.left, visibleRight, wr, px);
    const int64_t dy = wholePixels(dyIn, w.bottom, visibleTop, wt, py);
    if (dx == 0 && dy == 0) {
        return;
    }
    // Copying pays only if part of the old picture stays visible in both directions. FastPan
    // returns false before it touches the world window, so the full repaint below can still start
    // from w.
    if (std::llabs(dx) < int64_t{w.right} - w.left && std::llabs(dy) < int64_t{w.top} - w.bottom &&
        FastPan(static_cast<int32_t>(dx), static_cast<int32_t>(dy))) {
        return;
    }
    GenRect moved = Moved(w, dx, dy);
    ClampToWorkspace(moved);
    SetWorldWindow(moved);
    CurrentView->RepaintNow();
}

bool ViewMgr::FastPan(int32_t dx, int32_t dy) {
    AView& view = *CurrentView;
    APort& port = *CurrentPort;
    // Pending paint is finished first, since the copy would otherwise carry stale pixels into
    // areas no longer marked for repainting.
    plat::UpdateWindow(view);
    int32_t pdx = dx;
    int32_t pdy = dy;
    port.LengthToDeviceX(pdx);
    port.LengthToDeviceY(&pdy);
    // The copy needs the whole client area on the screen.
    const plat::Rect onScreen = view.ScreenRect();
    const plat::Rect screen = plat::ScreenBounds();
    const plat::Rect client = view.ClientRect();
    if (onScreen.left < screen.left || onScreen.top < screen.top ||
        onScreen.left + client.Width() > screen.right ||
        onScreen.top + client.Height() > screen.bottom) {
        return false;
    }
    // The cursor and floating bars must be off the view before the copy, or their pixels would be
    // moved along with the design. The failure path below undoes these steps before it returns.
    HideAppCursor();
    view.fastScroll = true;
    ShellHooks& shell = GetShellHooks();
    shell.HideFloatingBars();
    if (!port.BeginDraw()) {
        ShowAppCursor();
        shell.ShowFloatingBars();
        view.fastScroll = false;
        return false;
    }
    // A world move right shifts the pixels left; a move up shifts them down.
    const int32_t width = port.deviceRect.right - port.deviceRect.left;
    const int32_t height = port.deviceRect.bottom - port.deviceRect.top;
    const int32_t shiftX = std::abs(pdx);
    const int32_t shiftY = std::abs(pdy);
    // For a move right of 30 pixels on a view 800 wide, the 770 columns starting at 30 are copied
    // to column 0.
    port.ScrollBits(pdx > 0 ? 0 : shiftX, pdy > 0 ? shiftY : 0, width - shiftX, height - shiftY,
                    pdx > 0 ? shiftX : 0, pdy > 0 ? 0 : shiftY, plat::BlitOp::SourceCopy);
    const GenRect moved = Moved(port.worldWindow, dx, dy);
    SetWorldWindow(moved);
    ShowAppCursor();
    shell.ShowFloatingBars();
    view.fastScroll = false;

    // The uncovered strips of the new window; the horizontal one without the corner that
    // the vertical one has.
    const GenRect& n = port.worldWindow;
    // If the window is now 300..1300 after dx = 300, the vertical strip is 1000..1300 at full
    // height and a horizontal strip covers just 300..1000, so the shared corner is not drawn
    // twice.
    std::vector<GenRect> strips;
    int32_t stripLeft = n.left;
    int32_t stripRight = n.right;
    if (dx > 0) {
        strips.emplace_back(n.right - dx, n.bottom, n.right, n.top);
        stripRight = n.right - dx;
    } else if (dx < 0) {
        // dx is negative here, so subtracting it gives an edge to the right of n.left.
        strips.emplace_back(n.left, n.bottom, n.left - dx, n.top);
        stripLeft = n.left - dx;
    }
    if (dy > 0) {
        strips.emplace_back(stripLeft, n.top - dy, stripRight, n.top);
    } else if (dy < 0) {
        strips.emplace_back(stripLeft, n.bottom, stripRight, n.bottom - dy);
    }
    for (const GenRect& strip : strips) {
        plat::DevRect d;
        if (!port.RectToDevice(strip, d)) {
            continue;
        }
        // One extra pixel on each side covers rounding at the seam between copied and redrawn
        // pixels.
        const plat::Rect grown{d.left - 1, d.top - 1, d.right + 1, d.bottom + 1};
        view.directDraw = true;
        view.InvalidateArea(&grown, true);
        view.directDraw = false;
    }
    // This path skips UpdateScrollBars, so the thumbs are moved to the new origin here.
    view.SyncHScroll(n.left);
    view.SyncVScroll(n.bottom);
    port.EndDraw();
    return true;
}
