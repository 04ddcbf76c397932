// The cursor module: shapes, the drawn application cursor with its cross-hair lines, moving
// the mouse to design points, the wait cursor and the stored style.
#include "cmn/view/ACursor.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "cmn/view/AMouseCursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/Paint.h"
#include "platform/framework/Pointer.h"

namespace {

// Shows the cursor in one of two ways: as the view's system pointer, or as an image painted into
// the window over saved pixels. The design holds the shape and position, the view holds what is
// painted and where, and the module holds the system's show count and the wait depth. A mouse move
// is snapped to the grid, handed to the tool and then painted. Painting takes the old cross-hair
// lines and image away before it saves and draws at the new place. Code that changes the shape,
// the image or the show count has to erase first, because erasing depends on all three.
constexpr uint32_t kStyleKey = 6006;
constexpr uint32_t kStyleArrow = 6007;
constexpr uint32_t kStyleCross = 6008;
constexpr uint32_t kStyleSmallCross = 6009;
constexpr uint32_t kStyleLargeCross = 6010;
constexpr uint32_t kStyleDiagonalCross = 6011;

// State shared by all views. The member defaults are the start-up state, and ResetCursorModule
// relies on them, so a new field needs a default too.
struct CursorModule {
    // The value last answered by the system's show-cursor call.
    int32_t displayCount = 1;
    // Depth of nested waits. The outermost begin and its matching end do the work, and no
    // cross-hair lines are drawn while this is above zero.
    int32_t waitNesting = 0;
    std::unique_ptr<AMouseCursor> waitCursor;
    bool schematicRules = false;
};

CursorModule module;

// The shapes that SetCursorShape remembers as the one to come back to when a passing shape such as
// the zoom or the wait ends.
bool IsMainShape(int32_t shape) {
    return shape == kCursorShapeArrow || shape == kCursorShapeCross ||
           shape == kCursorShapeSmallCross || shape == kCursorShapeLargeCross ||
           shape == kCursorShapeDiagonalCross;
}

// Both shapes of the large and the diagonal pair are listed, so switching to the pick variant
// keeps the lines.
bool HasCrossHair(int32_t shape) {
    return shape == kCursorShapeLargeCross || shape == kCursorShapeMorePointsLarge ||
           shape == kCursorShapeDiagonalCross || shape == kCursorShapeDiagonalArrow;
}

// A design without a layer manager has no workspace, so no point counts as inside.
bool InWorkspace(const Design& design, const AppPoint& point) {
    return design.layerMgr != nullptr && design.layerMgr->GetWorkspace().ContainsPoint(point);
}

// The system call steps a counter instead of setting a state, hence the loop: from -1 it passes 0
// and stops at 1. The call is made at least once, so a count of 1 becomes 2.
void ShowSystemCursor() {
    do {
        module.displayCount = plat::ShowCursor(true);
    } while (module.displayCount < 1);
}

// Counts down until the value is negative, for example from 1 over 0 to -1. From then on
// DrawAppCursor returns at once, so anything painted has to be erased before this call.
void HideSystemCursor() {
    do {
        module.displayCount = plat::ShowCursor(false);
    } while (module.displayCount >= 0);
}

// The port converts its argument in place, so this works on a copy. The device point is written
// only when the conversion succeeds.
bool DevicePoint(const AppPoint& world, plat::Point& device) {
    AppPoint p = world;
    if (CurrentPort == nullptr || !CurrentPort->WorldToDevice(p)) {
        return false;
    }
    device = plat::Point{p.x, p.y};
    return true;
}

// Points on any of the four edges count as inside.
bool InsideDeviceRect(const APort& port, const plat::Point& p) {
    const plat::DevRect& d = port.deviceRect;
    return p.x >= d.left && p.x <= d.right && p.y >= d.top && p.y <= d.bottom;
}

}  // namespace

void SetSchematicCursorRules(bool on) {
    module.schematicRules = on;
}

bool UsesSchematicCursorRules() {
    return module.schematicRules;
}

void ResetCursorModule() {
    module = CursorModule{};
}

int32_t GetCursorShape() {
    return CurrentDesign != nullptr ? CurrentDesign->cursorShape : kCursorShapeArrow;
}

// Swaps the shape with the painted cursor taken off the screen when the view is the current one;
// another view just gets a new pointer. Without a design nothing changes and the answer is 0, the
// same value as the arrow.
int32_t SetCursorShape(int32_t shape, AView* view) {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        return 0;
    }
    ZASSERT(shape >= 0 && shape < kCursorShapeCount);
    const int32_t previous = design->cursorShape;
    if (view != nullptr && view == CurrentView) {
        // This must come before the shape changes: DrawCrossHairLines reads the design's shape to
        // choose which lines to remove, so the old lines would stay on the screen or the wrong
        // ones would be drawn.
        const bool drawn = SetAppCursorShown(false);
        design->cursorShape = shape;
        // With the application cursor on, the view's own pointer stays the empty one and just the
        // painted image is replaced.
        if (view->appCursorOn) {
            view->cursorImage = std::make_unique<AMouseCursor>(shape);
        } else {
            view->SetViewCursor(shape);
        }
        SetAppCursorShown(drawn);
    } else {
        design->cursorShape = shape;
        if (view != nullptr) {
            view->SetViewCursor(shape);
        }
    }
    // A passing shape leaves the remembered one alone: going from arrow to zoom to wait stores the
    // arrow at the first change and nothing at the second, so the arrow can still come back.
    if (IsMainShape(previous)) {
        design->lastMainCursorShape = previous;
    }
    return previous;
}

int32_t OpeningViewCursorShape(int32_t shape, bool diagonals) {
    switch (shape) {
        case kCursorShapeArrow:
        case kCursorShapeCross:
        case kCursorShapeSmallCross:
        case kCursorShapeLargeCross:
            return shape;
        case kCursorShapeMorePoints:
            return kCursorShapeArrow;
        case kCursorShapeMorePointsSmall:
            return kCursorShapeSmallCross;
        case kCursorShapeMorePointsLarge:
            return kCursorShapeLargeCross;
        case kCursorShapeSize:
        case kCursorShapeIBeam:
        case kCursorShapeUpArrow:
        case kCursorShapeWait:
        case kCursorShapeZoom:
        case kCursorShapeNone:
            return kCursorShapeArrow;
        case kCursorShapeDiagonalCross:
        case kCursorShapeDiagonalArrow:
            if (diagonals) {
                return kCursorShapeDiagonalCross;
            }
            // Leaves for the assertion and the arrow below, shared with unknown values.
            break;
        default:
            break;
    }
    ZASSERT_FAILED();
    return kCursorShapeArrow;
}

void CycleCursorShapeOfDesign() {
    if (CurrentDesign == nullptr) {
        return;
    }
    const int32_t shape = CurrentDesign->cursorShape;
    // A shape outside the cycle is set again unchanged.
    int32_t next = shape;
    if (shape == kCursorShapeArrow) {
        next = kCursorShapeSmallCross;
    } else if (shape == kCursorShapeSmallCross) {
        next = kCursorShapeLargeCross;
    } else if (shape == kCursorShapeLargeCross) {
        next = module.schematicRules ? kCursorShapeArrow : kCursorShapeDiagonalCross;
    } else if (shape == kCursorShapeDiagonalCross) {
        next = kCursorShapeArrow;
    }
    SetCursorShape(next, CurrentView);
}

void SelectCursorVariant(bool variant) {
    if (CurrentView == nullptr || CurrentDesign == nullptr) {
        return;
    }
    const int32_t shape = CurrentDesign->cursorShape;
    if (shape >= kCursorShapeCount) {
        ZASSERT_FAILED();
        return;
    }
    // The first column holds the main shape, the second its pick variant. The plain cross has no
    // pair and stays as it is.
    static constexpr int32_t kPairs[][2] = {
        {kCursorShapeArrow, kCursorShapeMorePoints},
        {kCursorShapeSmallCross, kCursorShapeMorePointsSmall},
        {kCursorShapeLargeCross, kCursorShapeMorePointsLarge},
        {kCursorShapeDiagonalCross, kCursorShapeDiagonalArrow},
    };
    for (const auto& pair : kPairs) {
        // Looks in the column to be left and takes the other one: shape 6 with variant true gives
        // 10, and 10 with false gives 6. Shape 10 with true matches nothing, so a repeated call
        // has no effect.
        if (shape == pair[variant ? 0 : 1]) {
            SetCursorShape(pair[variant ? 1 : 0], CurrentView);
            return;
        }
    }
}

AppPoint GetCursorWorldPos() {
    if (CurrentDesign == nullptr) {
        ZASSERT_FAILED();
        return AppPoint();
    }
    return CurrentDesign->cursorPosition;
}

// Draws with exclusive-or, so the same lines drawn a second time bring the screen back. An erase
// therefore needs the point and the kind of shape used for the drawing, and crossHairDrawn stops a
// second call in the same direction from undoing the first.
void DrawCrossHairLines(AView* view, int32_t x, int32_t y, bool on) {
    // The wait and workspace tests apply to drawing alone, so lines already on the screen can
    // still be removed during a wait or after the mouse has left the workspace.
    if ((on && module.waitNesting > 0) || CurrentView == nullptr || CurrentDesign == nullptr ||
        view == nullptr || on == view->crossHairDrawn || (on && !view->IsCursorInWorkspace()) ||
        !HasCrossHair(CurrentDesign->cursorShape)) {
        return;
    }
    plat::Dc* dc = plat::AcquireWindowDc(*view);
    if (dc == nullptr) {
        return;
    }
    const plat::RasterOp rop = dc->SetRop(plat::RasterOp::Xor);
    const plat::Pen pen = dc->SetPen(plat::kWhitePen);
    const plat::Rect client = view->ClientRect();
    const int32_t w = client.Width();
    const int32_t h = client.Height();
    // The longer side is enough for the diagonals to reach the window's edges from any point in
    // it. In an 800 by 600 window with the point at (100, 50), one line runs from (-700, -750) to
    // (900, 850), and the window clips it.
    const int32_t d = std::max(w, h);
    const int32_t shape = CurrentDesign->cursorShape;
    if (shape == kCursorShapeLargeCross || shape == kCursorShapeMorePointsLarge) {
        dc->MoveTo(x, 0);
        dc->LineTo(x, h);
        dc->MoveTo(0, y);
        dc->LineTo(w, y);
    } else {
        dc->MoveTo(x - d, y - d);
        dc->LineTo(x + d, y + d);
        dc->MoveTo(x - d, y + d);
        dc->LineTo(x + d, y - d);
    }
    dc->SetPen(pen);
    dc->SetRop(rop);
    plat::ReleaseWindowDc(*view, dc);
    // Callers that erase pass this stored point back, so it has to be the one just drawn.
    view->crossHairPoint = plat::Point{x, y};
    view->crossHairDrawn = on;
}

// Erases and repaints in strict reverse order of painting: lines off, saved pixels back, new
// pixels saved, image drawn, lines on. It does nothing while the system count is negative or the
// view's application cursor is off.
void DrawAppCursor(bool show, const AppPoint* world) {
    AView* view = CurrentView;
    Design* design = CurrentDesign;
    if (view == nullptr || design == nullptr || CurrentPort == nullptr || !view->appCursorOn ||
        module.displayCount < 0) {
        return;
    }
    plat::Point position;
    if (show) {
        // A point given by the caller wins. Otherwise the zoom shape follows the mouse itself, and
        // other shapes sit on the design's stored position.
        if (world != nullptr) {
            DevicePoint(*world, position);
        } else if (design->cursorShape == kCursorShapeZoom) {
            position = view->MouseClientPosition();
        } else {
            DevicePoint(design->cursorPosition, position);
        }
        // An image already at this place is left alone, which spares a needless erase and repaint.
        if (view->appCursorDrawn && position == view->drawnCursorPoint) {
            return;
        }
    } else if (!view->appCursorDrawn) {
        return;
    }
    if (view->cursorImage == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    plat::Dc* dc = plat::AcquireWindowDc(*view);
    plat::Dc* saved = view->backgroundBitmap.get();
    if (dc == nullptr || saved == nullptr) {
        if (dc != nullptr) {
            plat::ReleaseWindowDc(*view, dc);
        }
        return;
    }
    const plat::Point hot = view->cursorImage->HotSpot();
    const plat::Point size = plat::Point{plat::SystemCursorWidth(), plat::SystemCursorHeight()};
    // The lines lie on top of the image, so they come off first. Left on, they would get into the
    // pixels saved below and come back as stray marks at the next move.
    DrawCrossHairLines(view, view->crossHairPoint.x, view->crossHairPoint.y, false);
    if (view->appCursorDrawn) {
        const plat::Point& at = view->drawnCursorPoint;
        // The offset comes from the present image's hot spot, so an image must be erased before it
        // is replaced by one with another hot spot.
        dc->BitBlt(at.x - hot.x, at.y - hot.y, size.x, size.y, saved, 0, 0,
                   plat::BlitOp::SourceCopy);
        view->appCursorDrawn = false;
    }
    if (show) {
        view->drawnCursorPoint = position;
        // Saving comes before the image is drawn, or the image itself would be saved. With a hot
        // spot of (15, 15) and a position of (200, 100), the saved block starts at (185, 85).
        saved->BitBlt(0, 0, size.x, size.y, dc, position.x - hot.x, position.y - hot.y,
                      plat::BlitOp::SourceCopy);
        view->appCursorDrawn = true;
        view->cursorImage->DrawImage(*dc, position.x - hot.x, position.y - hot.y);
        DrawCrossHairLines(view, position.x, position.y, true);
    }
    plat::ReleaseWindowDc(*view, dc);
}

// Handles a move in the order the tool depends on: snap, tell the tool, store the new position,
// paint.
void MoveAppCursor(int32_t deviceX, int32_t deviceY, const AppPoint& world, bool leftButton) {
    AView* view = CurrentView;
    Design* design = CurrentDesign;
    if (view == nullptr || design == nullptr || design->layerMgr == nullptr) {
        return;
    }
    const plat::Point device{deviceX, deviceY};
    const bool samePlace = device == view->lastCursorPosition;
    // A move to the same pixel is dropped, unless the image should be on the screen and is not;
    // then the call goes on so that it gets painted again.
    if (samePlace && !(view->appCursorOn && !view->appCursorDrawn && module.displayCount >= 0)) {
        return;
    }
    // Outside the workspace the last place, the design's position and the tool are all left
    // untouched.
    if (!InWorkspace(*design, world)) {
        return;
    }
    view->lastCursorPosition = device;
    AppPoint snapped = world;
    if (design->gridMngr != nullptr) {
        design->gridMngr->SnapPoint(snapped, GridMngr::kActiveGrid);
    }
    const bool changed = !(snapped == design->cursorPosition);
    // The tool still sees the design's cursor position at its old value.
    view->ToolMouseMove(world, snapped, changed, leftButton, 1);
    if (changed) {
        design->cursorPosition = snapped;
    }
    // While the zoom shape is dragged with the left button, the image follows the unsnapped point;
    // the design's position is still the snapped one.
    const bool followsMouse = design->cursorShape == kCursorShapeZoom && leftButton;
    DrawAppCursor(true, followsMouse ? &world : &snapped);
}

namespace {

// Puts the device point one pixel inside the port's device rectangle when it lies outside.
bool ClampIntoDeviceRect(const APort& port, plat::Point& device) {
    // The answer tells the caller that its world point no longer fits the device point. With a
    // rectangle from 0 to 799, x = 850 becomes 798, while x = 799 lies on the edge and stays.
    if (InsideDeviceRect(port, device)) {
        return false;
    }
    const plat::DevRect& d = port.deviceRect;
    if (device.x < d.left) {
        device.x = d.left + 1;
    } else if (device.x > d.right) {
        device.x = d.right - 1;
    }
    if (device.y < d.top) {
        device.y = d.top + 1;
    } else if (device.y > d.bottom) {
        device.y = d.bottom - 1;
    }
    return true;
}

// Finds a pixel for the target, moves the mouse there with the cursor hidden, then reports the
// move to the tool. A target outside the workspace, or one the port can't convert, leaves
// everything as it was.
void MovePointerAndCursor(const AppPoint& target, bool snap, bool alwaysHide) {
    AView* view = CurrentView;
    Design* design = CurrentDesign;
    if (view == nullptr || design == nullptr || CurrentPort == nullptr) {
        return;
    }
    if (design->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    AppPoint world = target;
    if (snap && design->gridMngr != nullptr) {
        design->gridMngr->SnapPoint(world, GridMngr::kActiveGrid);
    }
    if (!InWorkspace(*design, world)) {
        return;
    }
    plat::Point device;
    if (!DevicePoint(world, device)) {
        return;
    }
    // When the pixel was pulled into the window, the world point is worked out again from it, so
    // the design's position matches where the mouse ends up.
    if (ClampIntoDeviceRect(*CurrentPort, device)) {
        AppPoint back(device.x, device.y);
        CurrentPort->DeviceToWorld(back);
        world = back;
        // The point converted back from a pixel is in general off the grid, so it is snapped a
        // second time.
        if (snap && design->gridMngr != nullptr) {
            design->gridMngr->SnapPoint(world, GridMngr::kActiveGrid);
        }
    }
    const bool wasShown = module.displayCount >= 0;
    // Hiding first puts back the pixels under the old image before the mouse moves. Without
    // alwaysHide, a cursor that was hidden stays hidden.
    if (alwaysHide || wasShown) {
        HideAppCursor();
    }
    view->SetMouseClientPosition(device);
    if (alwaysHide || wasShown) {
        ShowAppCursor();
    }
    if (!(world == design->cursorPosition)) {
        // The design's position is still the old one here, so the tool is told of a change.
        MoveAppCursor(device.x, device.y, world, false);
        // MoveAppCursor stores a snapped point or may return early; this assignment makes the
        // position exactly the target, which matters when no snapping was asked for.
        design->cursorPosition = world;
    }
}

}  // namespace

// Goes to the exact point and leaves a hidden cursor hidden.
void WarpCursorTo(const AppPoint& world) {
    MovePointerAndCursor(world, false, false);
}

// Shows the cursor after the move even if it was hidden before.
void PlaceCursorAt(const AppPoint& world) {
    MovePointerAndCursor(world, true, true);
}

void ShowAppCursor() {
    AView* view = CurrentView;
    if (view == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The count has to be raised first, because DrawAppCursor paints nothing while it is negative.
    ShowSystemCursor();
    if (view->IsCursorInWorkspace()) {
        DrawAppCursor(true, nullptr);
        view->ShowCursorFeedback(true);
    }
}

void HideAppCursor() {
    AView* view = CurrentView;
    if (view == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The reverse order of ShowAppCursor: once the system count is negative, the image could no
    // longer be erased.
    DrawAppCursor(false, nullptr);
    view->ShowCursorFeedback(false);
    HideSystemCursor();
}

// Leaves the system's show count alone, so it can bracket a short change of the screen: pass
// false, keep the answer, make the change, pass the answer back. With the system cursor hidden or
// no view it does nothing and answers false.
bool SetAppCursorShown(bool show) {
    AView* view = CurrentView;
    if (module.displayCount < 0 || view == nullptr) {
        return false;
    }
    const bool wasDrawn = view->appCursorDrawn;
    if (!show) {
        DrawAppCursor(false, nullptr);
        // With the application cursor off, DrawAppCursor returns before it reaches the lines, so
        // they are removed here.
        if (!view->appCursorOn) {
            DrawCrossHairLines(view, view->crossHairPoint.x, view->crossHairPoint.y, false);
        }
        return wasDrawn;
    }
    if (!view->IsCursorInWorkspace()) {
        return wasDrawn;
    }
    DrawAppCursor(true, nullptr);
    if (view->cursorObject != nullptr && view->cursorObject->IsLoaded()) {
        plat::SetCurrentCursor(view->cursorObject->GetCursor());
    }
    if (view->appCursorOn) {
        return wasDrawn;
    }
    // The system pointer with cross-hair lines.
    const plat::Point mouse = view->MouseClientPosition();
    // Lines at another place go first; lines already at the mouse stay, and the drawing call below
    // then finds them drawn and does nothing.
    if (!(mouse == view->crossHairPoint)) {
        DrawCrossHairLines(view, view->crossHairPoint.x, view->crossHairPoint.y, false);
    }
    DrawCrossHairLines(view, mouse.x, mouse.y, true);
    return wasDrawn;
}

bool EnableAppCursor(bool on) {
    AView* view = CurrentView;
    if (view == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (on == view->appCursorOn) {
        return on;
    }
    if (on) {
        // The empty pointer keeps the system's own picture from showing beside the painted image.
        view->SetViewCursor(kCursorShapeNone);
        view->cursorImage = std::make_unique<AMouseCursor>(GetCursorShape());
        const plat::Point size = plat::Point{plat::SystemCursorWidth(), plat::SystemCursorHeight()};
        if (plat::Dc* dc = plat::AcquireWindowDc(*view)) {
            view->backgroundBitmap = dc->CreateCompatible(size.x, size.y);
            plat::ReleaseWindowDc(*view, dc);
        }
        // The new bitmap holds no saved pixels yet. A true flag would make the first drawing copy
        // its contents onto the screen.
        view->appCursorDrawn = false;
        view->appCursorOn = true;
        view->altCursorOn = true;
        DrawAppCursor(true, nullptr);
        return false;
    }
    // Erasing needs the flag, the bitmap and the image, so it comes before all three are cleared.
    DrawAppCursor(false, nullptr);
    view->appCursorOn = false;
    view->backgroundBitmap.reset();
    view->cursorImage.reset();
    view->SetViewCursor(GetCursorShape());
    return true;
}

bool IsAppCursorVisible() {
    AView* view = CurrentView;
    if (view == nullptr) {
        return false;
    }
    if (CurrentDesign == nullptr) {
        ZASSERT_FAILED();
        return view->appCursorOn;
    }
    // A wait switches the application cursor off and keeps the earlier state in altCursorOn, so
    // that one is the answer while the wait shape is set.
    return CurrentDesign->cursorShape == kCursorShapeWait ? view->altCursorOn : view->appCursorOn;
}

void BeginWaitCursor() {
    ZASSERT(module.waitNesting >= 0);
    // Inner calls just raise the depth: two begins make it 2, the first end brings it to 1 and
    // returns, and the second restores the cursor.
    if (module.waitNesting++ != 0) {
        return;
    }
    DrawAppCursor(false, nullptr);
    AView* view = CurrentView;
    if (view != nullptr) {
        view->ShowCursorFeedback(false);
        // The state that comes back after the wait.
        view->altCursorOn = EnableAppCursor(false);
    }
    const int32_t previous = SetCursorShape(kCursorShapeWait, view);
    // SetCursorShape remembers the main shapes alone. The pick variants are added here, so a wait
    // in the middle of a pick goes back to the pick shape; after a size or zoom shape, the main
    // shape remembered earlier comes back.
    const bool restorable = IsMainShape(previous) || previous == kCursorShapeMorePoints ||
                            previous == kCursorShapeMorePointsSmall ||
                            previous == kCursorShapeMorePointsLarge ||
                            previous == kCursorShapeDiagonalArrow;
    if (restorable) {
        if (CurrentDesign != nullptr) {
            CurrentDesign->lastMainCursorShape = previous;
        } else {
            ZASSERT_FAILED();
        }
    }
    if (view != nullptr) {
        view->ShowCursorFeedback(false);
    }
    module.waitCursor = std::make_unique<AMouseCursor>(kCursorShapeWait);
    if (module.waitCursor->IsLoaded()) {
        plat::SetCurrentCursor(module.waitCursor->GetCursor());
    }
    if (view != nullptr) {
        view->ShowCursorFeedback(true);
        // Mouse input goes to this view until EndWaitCursor releases the capture.
        plat::SetCapture(view);
    }
}

void EndWaitCursor() {
    if (module.waitNesting <= 0) {
        // Unmatched: reported, then restored as a last call would.
        ZASSERT_FAILED();
    } else if (--module.waitNesting != 0) {
        return;
    }
    module.waitCursor.reset();
    plat::ReleaseCapture();
    plat::ShowCursor(true);
    AView* view = CurrentView;
    if (view != nullptr) {
        // Brings back the state stored by BeginWaitCursor. The design still has the wait shape at
        // this point, so an application cursor switched on here starts with the wait image.
        EnableAppCursor(view->altCursorOn);
    }
    if (CurrentDesign != nullptr) {
        // Replaces the wait shape, and with it the image just made, by the shape from before the
        // wait.
        SetCursorShape(CurrentDesign->lastMainCursorShape, view);
    }
    if (view != nullptr) {
        DrawAppCursor(true, nullptr);
    }
}

void SaveCursorStyle(IniFile* settings) {
    if (settings == nullptr || CurrentView == nullptr || CurrentDesign == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // A pick variant is stored as its main shape; 0 means that the shape has no style of its own.
    auto styleOf = [](int32_t shape) -> uint32_t {
        switch (shape) {
            case kCursorShapeArrow:
                return kStyleArrow;
            case kCursorShapeCross:
                return kStyleCross;
            case kCursorShapeSmallCross:
            case kCursorShapeMorePointsSmall:
                return kStyleSmallCross;
            case kCursorShapeLargeCross:
            case kCursorShapeMorePointsLarge:
                return kStyleLargeCross;
            case kCursorShapeDiagonalCross:
            case kCursorShapeDiagonalArrow:
                return kStyleDiagonalCross;
            default:
                return 0;
        }
    };
    const int32_t shape = CurrentDesign->cursorShape;
    const int32_t lastMain = CurrentDesign->lastMainCursorShape;
    uint32_t style = 0;
    if (shape >= kCursorShapeCount || shape < 0) {
        ZASSERT_FAILED();
    } else if (shape == kCursorShapeSize || shape == kCursorShapeIBeam ||
               shape == kCursorShapeUpArrow || shape == kCursorShapeWait ||
               shape == kCursorShapeZoom || shape == kCursorShapeMorePoints ||
               shape == kCursorShapeNone) {
        // A passing shape (the empty one while a band is drawn, the program may end in the
        // middle of it): the main shape behind it is the style.
        if (lastMain > kCursorShapeDiagonalArrow || lastMain < 0 ||
            lastMain == kCursorShapeMorePointsSmall) {
            ZASSERT_FAILED();
        } else {
            style = styleOf(lastMain);
            // The remembered shape can be the arrow's pick variant, stored when a wait began
            // during a pick. It has no style, so the settings keep their earlier value.
            if (style == 0) {
                return;
            }
        }
    } else {
        style = styleOf(shape);
    }
    const std::string value = style != 0 ? LoadResString(style) : std::string();
    settings->WriteStringById(kStyleKey, value.c_str());
}

void LoadCursorStyle(IniFile* settings) {
    if (settings == nullptr || CurrentView == nullptr || CurrentDesign == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    char value[20] = "";
    settings->GetStringById(kStyleKey, value, sizeof value, "");
    if (value[0] != '\0') {
        static constexpr std::pair<uint32_t, int32_t> kStyles[] = {
            {kStyleArrow, kCursorShapeArrow},
            {kStyleCross, kCursorShapeCross},
            {kStyleSmallCross, kCursorShapeSmallCross},
            {kStyleLargeCross, kCursorShapeLargeCross},
            {kStyleDiagonalCross, kCursorShapeDiagonalCross},
        };
        // The settings hold the resource's text, not a number, so a text that differs from the
        // present resource strings matches no style.
        const AString text(value);
        for (const auto& [id, shape] : kStyles) {
            // The schematic viewer has no diagonal cross: a settings file that names it (the
            // board viewer's style, or a hand's) leaves the shape as it is.
            if (shape == kCursorShapeDiagonalCross && module.schematicRules) {
                continue;
            }
            if (text.Equals(LoadResString(id).c_str())) {
                CurrentDesign->lastMainCursorShape = shape;
                CurrentView->SetViewCursor(shape);
                break;
            }
        }
    }
    // Runs without a match too: the design then takes its last main shape, and a passing shape it
    // may still have is dropped.
    CurrentDesign->cursorShape = CurrentDesign->lastMainCursorShape;
}
