// The view manager's pick modes, in which the next click in the view picks the point of a
// centre, a zoom or a zoom window, and the macro lines of its view operations.
#define ZASSERT_SOURCE "cmn/ViewMgr"

#include <cstdlib>
#include <string>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/Window.h"

namespace {

// Arms a pick by storing a member function pointer in the current view's pendingPick, then sends
// each press, release, move or cancel to that callback with a mode number. The callbacks for
// centre and single zooms act on a press, while the zoom window callback runs a whole drag between
// press and release and keeps its rectangle in zoomRect. Disarming is left to the callbacks, so a
// pick outlives events they ignore. The recorder at the end turns a finished view operation into
// one macro line, and does nothing unless a macro is being recorded.
constexpr uint32_t kCenterPrompt = 3020;
constexpr uint32_t kZoomInPrompt = 3021;
constexpr uint32_t kZoomOutPrompt = 3022;
constexpr uint32_t kZoomWindowPrompt = 3023;
constexpr uint32_t kZoomWindowDragPrompt = 3024;
constexpr int32_t kDragStyle = 2;

// Without a design or layer manager no point counts as inside, so a drag can neither start nor
// move.
bool InWorkspace(const AppPoint& point) {
    return CurrentDesign != nullptr && CurrentDesign->layerMgr != nullptr &&
           CurrentDesign->layerMgr->GetWorkspace().ContainsPoint(point);
}

}  // namespace

void ViewMgr::BeginPick(uint32_t promptId, PickFn callback) {
    if (CurrentView == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    GetShellHooks().ShowPrompt(LoadResString(promptId));
    // The shape is saved only when it is not yet the zoom shape. Saving it on a second call would
    // store the zoom shape itself, and RestoreCursorShape could not bring the earlier one back.
    if (GetCursorShape() != kCursorShapeZoom) {
        savedCursorShape = SetCursorShape(kCursorShapeZoom, CurrentView);
    }
    // An armed pick stays armed.
    if (CurrentView->pendingPick == nullptr) {
        CurrentView->pendingPick = callback;
    }
}

void ViewMgr::BeginCenterPick() {
    BeginPick(kCenterPrompt, &ViewMgr::CenterOn);
}

void ViewMgr::BeginZoomInPick() {
    BeginPick(kZoomInPrompt, &ViewMgr::ZoomInAt);
}

void ViewMgr::BeginZoomOutPick() {
    BeginPick(kZoomOutPrompt, &ViewMgr::ZoomOutAt);
}

void ViewMgr::BeginZoomWindowPick() {
    BeginPick(kZoomWindowPrompt, &ViewMgr::ZoomWindowPick);
}

namespace {

bool Dispatch(ViewMgr& mgr, const AppPoint& point, int32_t mode) {
    // The pointer is copied before the call because the callback may clear pendingPick while it
    // runs.
    const ViewMgr::PickFn pick = CurrentView != nullptr ? CurrentView->pendingPick : nullptr;
    if (pick == nullptr) {
        return false;
    }
    (mgr.*pick)(point, mode);
    // True means that a pick was armed, even if its callback ignored the event.
    return true;
}

}  // namespace

bool ViewMgr::PickLeftDown(const AppPoint& point) {
    return Dispatch(*this, point, kPickLeftDown);
}

bool ViewMgr::PickLeftUp(const AppPoint& point) {
    return Dispatch(*this, point, kPickLeftUp);
}

bool ViewMgr::PickMouseMove(const AppPoint& point) {
    return Dispatch(*this, point, kPickMove);
}

bool ViewMgr::PickRightUp(const AppPoint& point) {
    return Dispatch(*this, point, kPickCancel);
}

bool ViewMgr::IsPickPending() const {
    return CurrentView != nullptr && CurrentView->pendingPick != nullptr;
}

void ViewMgr::ZoomWindowPick(const AppPoint& point, int32_t mode) {
    AView* view = CurrentView;
    if (view == nullptr || CurrentPort == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    ShellHooks& shell = GetShellHooks();
    // Shared by cancel and release. It leaves pendingPick alone, so each path must settle that
    // itself, and it also runs on a cancel that comes before any press.
    auto endDrag = [&]() {
        zoomRect.reset();
        plat::ReleaseCapture();
        view->ReleaseCursor();
        shell.ClearPrompt();
        RestoreCursorShape();
    };
    switch (mode) {
        case kPickCancel:
            endDrag();
            view->pendingPick = nullptr;
            return;
        case kPickLeftDown:
            // A press while a rectangle exists is ignored, and a press outside the workspace
            // starts no drag but leaves the pick armed.
            if (zoomRect == nullptr && InWorkspace(point)) {
                plat::SetCapture(view);
                view->ConfineCursor();
                const plat::Colour colour =
                    TheDisplayMgr != nullptr ? TheDisplayMgr->HighlightRgb() : 0xFFFF00;
                zoomRect = shell.CreateDragRect(point, colour, kDragStyle);
                shell.ShowPrompt(LoadResString(kZoomWindowDragPrompt));
            }
            return;
        case kPickMove:
            // Outside the workspace the corner stays at its last accepted position.
            if (zoomRect != nullptr && InWorkspace(point)) {
                zoomRect->MoveCorner(point);
            }
            return;
        case kPickLeftUp:
            break;
        default:
            return;
    }
    // A release with no drag under way, as after a press outside the workspace, keeps the pick
    // armed for another try.
    if (zoomRect == nullptr) {
        return;
    }
    if (InWorkspace(point)) {
        zoomRect->MoveCorner(point);
    }
    // The rectangle is copied out first because endDrag destroys zoomRect.
    const GenRect rect = zoomRect->GetRect();
    endDrag();
    int32_t width = rect.right - rect.left;
    int32_t height = rect.top - rect.bottom;
    CurrentPort->LengthToDeviceX(width);
    CurrentPort->LengthToDeviceY(&height);
    // The size is tested in pixels, so the limit does not depend on the zoom, and one side above
    // it is enough: 7 by 0 passes, 6 by 6 beeps and ends the pick. ZoomToRectCentered clears
    // pendingPick on the accepted path.
    if (std::abs(width) > kMinZoomWindowPixels || std::abs(height) > kMinZoomWindowPixels) {
        ZoomToRectCentered(rect);
    } else {
        view->pendingPick = nullptr;
        ErrorBeep();
    }
}

void ViewMgr::RecordViewOperation(int32_t kind, const AppPoint* point, const GenRect* rect) {
    ShellHooks& shell = GetShellHooks();
    if (!shell.IsMacroRecording()) {
        return;
    }
    // needsPoint only drives the assertion, while point and rect decide which parameters are
    // written. A centre therefore demands a point but writes just its command.
    struct Operation {
        int32_t kind;
        uint32_t command;
        bool needsPoint;
        bool point;
        bool rect;
    };
    static constexpr Operation kOperations[] = {
        {kRecordCenter, 7101, true, false, false},
        {kRecordFit, 7102, false, false, false},
        {kRecordZoomIn, 7103, true, false, false},
        {kRecordZoomPrevious, 7104, false, false, false},
        {kRecordZoomOut, 7105, true, false, false},
        {kRecordZoomRect, 7107, false, false, true},
        {kRecordPanToPoint, 7110, true, true, true},
    };
    const Operation* operation = nullptr;
    for (const Operation& o : kOperations) {
        if (o.kind == kind) {
            operation = &o;
        }
    }
    if (operation == nullptr) {
        ZASSERT_FAILED();
        shell.MacroEndLine();
        return;
    }
    ZASSERT(!operation->needsPoint || point != nullptr);
    const std::string command = LoadResString(operation->command);
    shell.MacroWriteCommand(command);
    // Each value is written after a separator text loaded from the string resources, converted
    // from internal to application units.
    auto param = [&](uint32_t separator, int32_t value) {
        shell.MacroWriteParam(LoadResString(separator), UnitsToCString(value, kUnitApp, true));
    };
    if (operation->point && point != nullptr) {
        param(7003, point->x);
        param(7004, point->y);
    }
    if (operation->rect && rect != nullptr) {
        param(7016, rect->left);
        param(7017, rect->bottom);
        param(7018, rect->right);
        param(7019, rect->top);
    }
    shell.MacroEndLine();
}
