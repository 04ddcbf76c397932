// The base view's input: mouse moves and buttons (offered to the pick modes, the grid
// manager and the event recorder before the tool, snapped when the tool asks), the hover
// timer, keys, keyboard clicks and the view's pointer.
#define ZASSERT_SOURCE "cmn/AView"

#include <memory>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/AMouseCursor.h"
#include "cmn/view/AView.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/Tool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/Input.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Pointer.h"

namespace {

constexpr uint32_t kRoleDown = 0x8001;

// Gives null both without a design and without a current tool, so callers need one test only.
Tool* ToolOf(const Design* design) {
    return design != nullptr ? design->GetCurrentTool() : nullptr;
}

GridMngr* GridOf(const Design* design) {
    return design != nullptr ? design->gridMngr : nullptr;
}

bool PrimaryButtonDown() {
    // With swapped buttons the right button's key is the one asked for, as the key codes name the
    // physical buttons.
    return plat::IsAsyncKeyDown(plat::AreMouseButtonsSwapped() ? plat::kKeyRightButton
                                                               : plat::kKeyLeftButton);
}

}  // namespace

plat::Point AView::MouseClientPosition() const {
    return ScreenToClient(plat::PointerPosition());
}

void AView::SetMouseClientPosition(const plat::Point& client) {
    plat::WarpPointer(ClientToScreen(client));
}

// The right and bottom edges lie outside: in a rectangle from 0 to 800, x = 799 is in and 800 is
// out. True also means that there is a port, which the button handlers rely on when they use
// GetPort() without a test of their own.
bool AView::InDeviceRect(int32_t x, int32_t y) const {
    if (GetPort() == nullptr) {
        return false;
    }
    const plat::DevRect& d = GetPort()->deviceRect;
    return x >= d.left && x < d.right && y >= d.top && y < d.bottom;
}

bool AView::InWorkspace(const AppPoint& point) const {
    const Design* design = GetDesign();
    return design != nullptr && design->layerMgr != nullptr &&
           design->layerMgr->GetWorkspace().ContainsPoint(point);
}

// Changes the point in place. It stays as it was when there is no tool or grid manager, or the
// tool does not ask for snapping.
void AView::SnapIfWanted(AppPoint& point) const {
    const Design* design = GetDesign();
    Tool* tool = ToolOf(design);
    GridMngr* grid = GridOf(design);
    if (tool != nullptr && grid != nullptr && tool->WantsSnap()) {
        grid->SnapPoint(point, GridMngr::kActiveGrid);
    }
}

bool AView::IsCursorInWorkspace() {
    if (CurrentView != this || plat::WindowUnderPointer() != this || GetPort() == nullptr) {
        return false;
    }
    const plat::Point client = MouseClientPosition();
    if (!ClientRect().Contains(client)) {
        return false;
    }
    AppPoint world(client.x, client.y);
    // The conversion rewrites the point in place, so it has to stand before the workspace test,
    // which expects world units.
    return GetPort()->DeviceToWorld(world) && InWorkspace(world);
}

void AView::ShowCursorFeedback(bool show) {
    // While another view is current this one shows the plain arrow, whatever was asked for, and
    // leaves the application cursor alone.
    if (CurrentView != this) {
        plat::SetCurrentCursor(plat::Cursor::System(plat::kCursorArrow));
        return;
    }
    if (!fastScroll) {
        SetAppCursorShown(show);
    }
}

bool AView::OnMouseEnter(bool buttonDown) {
    if (Tool* tool = ToolOf(GetDesign())) {
        tool->OnMouseEnter(buttonDown);
    }
    return true;
}

void AView::OnMouseMove(uint64_t keyFlags, int32_t x, int32_t y) {
    const bool left = (keyFlags & plat::kMouseFlagLeft) != 0;
    // A move with the left button held is followed even outside the workspace, so a drag does not
    // break off at its edge.
    if (IsCursorInWorkspace() || left) {
        if (!appCursorOn) {
            ShowCursorFeedback(false);
        }
        ProcessMouseMove(x, y, left);
        if (!appCursorOn) {
            ShowCursorFeedback(true);
        }
    } else if (hoverTimerId != 0) {
        // A nonzero timer id means that the mouse was inside until now, so the leave is checked at
        // once instead of at the next timer tick.
        CheckMouseLeft();
    }
}

void AView::ProcessMouseMove(int32_t x, int32_t y, bool leftFlag) {
    if (CurrentView != this) {
        return;
    }
    // The timer id doubles as the mark that the mouse is inside: zero until the first move, set by
    // StartHoverTimer, and zeroed again when CheckMouseLeft finds the mouse gone. This block
    // therefore runs once for each entry.
    if (hoverTimerId == 0) {
        // The mouse has just entered the view.
        if (appCursorOn) {
            SetViewCursor(kCursorShapeNone);
        }
        SetCursorShape(GetCursorShape(), CurrentView);
        StartHoverTimer();
        OnMouseEnter(leftFlag);
    }
    // Tested after the entry handling, so an entry counts even where the point itself is outside
    // the device rectangle.
    if (!InDeviceRect(x, y)) {
        return;
    }
    AppPoint world(x, y);
    if (GetPort()->DeviceToWorld(world)) {
        MoveAppCursor(x, y, world, leftFlag);
    }
}

void AView::ToolMouseMove(const AppPoint& raw, const AppPoint& snapped, bool snappedChanged,
                          bool buttonDown, int32_t extra) {
    // A pick mode that uses the move keeps it from the tool altogether.
    if (TheViewMgr != nullptr && TheViewMgr->PickMouseMove(raw)) {
        return;
    }
    // The stored flag is needed besides the argument because KeyboardLeftClick sets it with no
    // mouse button held; moves after such a press still reach the tool as a drag.
    const bool button = buttonDown || leftButtonDown;
    Tool* tool = ToolOf(GetDesign());
    // With no button down, moves go only to a tool that asks for them.
    if (tool == nullptr || (!button && !tool->WantsFreeMoves())) {
        return;
    }
    if (!tool->WantsSnap()) {
        ShowCursorFeedback(false);
        tool->OnMouseMove(raw, button, extra);
    } else if (snappedChanged) {
        // A move within one grid cell does not reach the tool.
        ShowCursorFeedback(false);
        tool->OnMouseMove(snapped, button, extra);
    }
}

void AView::StartHoverTimer() {
    // A second start would overwrite the id of the running timer, which could then no longer be
    // killed.
    ZASSERT(hoverTimerId == 0);
    hoverTimerId = plat::TheMessageQueue().SetTimer(Id(), Id(), kHoverPeriodMs);
}

void AView::StopHoverTimer() {
    if (hoverTimerId != 0) {
        plat::TheMessageQueue().KillTimer(Id(), hoverTimerId);
        // Zeroing the id makes the next move over the view count as a new entry.
        hoverTimerId = 0;
    }
}

void AView::CheckMouseLeft() {
    // A held primary button counts as still inside, so a drag beyond the window does not end in a
    // leave. The timer goes on, and a later tick finds the leave once the button is up.
    if (PrimaryButtonDown() || IsCursorInWorkspace()) {
        return;
    }
    ShowCursorFeedback(false);
    StopHoverTimer();
    SetViewCursor(kCursorShapeArrow);
    if (Tool* tool = ToolOf(GetDesign())) {
        tool->OnMouseLeave(0);
    }
}

void AView::OnTimer(uint32_t timerId) {
    // Ticks with another id belong to the design's timer target, if it has one.
    if (hoverTimerId != 0 && timerId == hoverTimerId) {
        CheckMouseLeft();
        return;
    }
    Design* design = GetDesign();
    if (design != nullptr && design->timerTarget != nullptr) {
        design->timerTarget->OnTimer(timerId);
    }
}

// Shared by mouse and keyboard clicks. The pick modes are asked in turn and the first to take the
// point ends the search; the tool gets the point only if none did.
void AView::LeftButtonProcessing(AppPoint point, bool inView, bool release) {
    ShowCursorFeedback(false);
    Design* design = GetDesign();
    const bool inWorkspace = InWorkspace(point);
    bool taken = false;
    // A point outside the workspace, or one that could not be converted, skips the pick modes but
    // still reaches the tool, with its flag false.
    if (inView && inWorkspace) {
        GridMngr* grid = GridOf(design);
        if (release) {
            taken = (TheViewMgr != nullptr && TheViewMgr->PickLeftUp(point)) ||
                    (grid != nullptr && grid->PickLeftUp(point));
        } else {
            // The order sets the priority: view manager, grid manager, then the recorder, which is
            // asked about presses only.
            taken = (TheViewMgr != nullptr && TheViewMgr->PickLeftDown(point)) ||
                    (grid != nullptr && grid->PickLeftDown(point)) ||
                    GetShellHooks().RecorderPicksPoint(point);
        }
    }
    // Snapped whether or not the point was taken.
    SnapIfWanted(point);
    // Read after the pick calls, so a tool they have changed is the one that gets the event.
    Tool* tool = ToolOf(design);
    if (!taken && tool != nullptr) {
        if (release) {
            tool->OnLButtonUp(point, inView && inWorkspace);
        } else {
            tool->OnLButtonDown(point, inView && inWorkspace);
        }
    }
    ShowCursorFeedback(true);
    // Set even when a pick took the point, since KeyboardLeftClick reads it to tell whether a
    // press or a release is next.
    leftButtonDown = !release;
}

void AView::OnLButtonDown(int32_t x, int32_t y) {
    if (!InDeviceRect(x, y)) {
        return;
    }
    if (appCursorOn) {
        // Processed before the cursor's point is read, so that the press uses the cursor as this
        // move left it.
        ProcessMouseMove(x, y, false);
        const AppPoint point = GetCursorWorldPos();
        LeftButtonProcessing(point, true, false);
        // The mouse jumps onto the snapped point.
        AppPoint device = point;
        if (GetPort()->WorldToDevice(device)) {
            SetMouseClientPosition(plat::Point{device.x, device.y});
        }
        return;
    }
    AppPoint world(x, y);
    const bool converted = GetPort()->DeviceToWorld(world);
    // A failed conversion is passed on as not in view: no pick mode is asked, and the tool is told
    // that the point lies outside.
    LeftButtonProcessing(world, converted, false);
}

void AView::OnLButtonUp(int32_t x, int32_t y) {
    if (!InDeviceRect(x, y) || plat::IsAsyncKeyDown(plat::kKeyAlt)) {
        return;
    }
    if (appCursorOn) {
        LeftButtonProcessing(GetCursorWorldPos(), true, true);
        return;
    }
    AppPoint world(x, y);
    const bool converted = GetPort()->DeviceToWorld(world);
    LeftButtonProcessing(world, converted, true);
}

void AView::OnLButtonDblClk(int32_t x, int32_t y) {
    DoubleClick(x, y, false);
}

void AView::DoubleClick(int32_t x, int32_t y, bool right) {
    if (!InDeviceRect(x, y)) {
        return;
    }
    AppPoint world(x, y);
    // Conversion first, as the workspace test needs world units. An unusable point is not snapped,
    // yet the tool still gets the double click with the flag false. Pick modes are not asked here.
    const bool usable = GetPort()->DeviceToWorld(world) && InWorkspace(world);
    if (usable) {
        SnapIfWanted(world);
    }
    Tool* tool = ToolOf(GetDesign());
    if (tool == nullptr) {
        return;
    }
    if (right) {
        tool->OnRButtonDblClk(world, usable);
    } else {
        tool->OnLButtonDblClk(world, usable);
    }
}

// Unlike the left button, the view manager is asked even for a point outside the workspace, so a
// pick can be cancelled from there; the grid manager still needs a point inside.
void AView::RightButtonProcessing(AppPoint world, bool release) {
    const bool inWorkspace = InWorkspace(world);
    GridMngr* grid = GridOf(GetDesign());
    bool taken = false;
    if (release) {
        // A release cancels an armed pick mode.
        taken = (TheViewMgr != nullptr && TheViewMgr->PickRightUp(world)) ||
                (inWorkspace && grid != nullptr && grid->PickRightUp(world));
    } else {
        // The press is only held back from the tool while a pick is pending; the pick itself is
        // dealt with on release.
        taken = (TheViewMgr != nullptr && TheViewMgr->IsPickPending()) ||
                (inWorkspace && grid != nullptr && grid->PickRightDown(world));
    }
    if (inWorkspace) {
        SnapIfWanted(world);
    }
    Tool* tool = ToolOf(GetDesign());
    if (!taken && tool != nullptr) {
        if (release) {
            tool->OnRButtonUp(world, inWorkspace);
        } else {
            tool->OnRButtonDown(world, inWorkspace);
        }
    }
    rightButtonDown = !release;
}

void AView::OnRButtonDown(int32_t x, int32_t y) {
    // After an aborted redraw the press is ignored; RightUpHandling clears the flag at the
    // release.
    if (!InDeviceRect(x, y) || redrawAborted) {
        return;
    }
    AppPoint world(x, y);
    if (GetPort()->DeviceToWorld(world)) {
        RightButtonProcessing(world, false);
    }
}

void AView::RightUpHandling(int32_t x, int32_t y) {
    // The flag is saved and cleared first, so one release is swallowed after an aborted redraw and
    // the next one works as usual.
    const bool wasAborted = redrawAborted;
    redrawAborted = false;
    if (wasAborted) {
        return;
    }
    AppPoint world(x, y);
    // The port is tested here because KeyboardRightClick arrives without the device rectangle test
    // that OnRButtonUp makes.
    if (GetPort() != nullptr && GetPort()->DeviceToWorld(world)) {
        RightButtonProcessing(world, true);
    }
    rightButtonDown = false;
}

void AView::OnRButtonUp(int32_t x, int32_t y) {
    if (!InDeviceRect(x, y)) {
        return;
    }
    RightUpHandling(x, y);
}

void AView::OnRButtonDblClk(int32_t x, int32_t y) {
    if (!redrawAborted) {
        DoubleClick(x, y, true);
    }
}

void AView::KeyboardLeftClick() {
    // A real press in progress wins, as a keyboard click would mix up the press and release order.
    if (plat::IsAsyncKeyDown(plat::kKeyLeftButton) || GetPort() == nullptr) {
        return;
    }
    const plat::Point client = MouseClientPosition();
    AppPoint world(client.x, client.y);
    GetPort()->DeviceToWorld(world);
    // Repeated presses alternate press and release.
    if (leftButtonDown) {
        LeftButtonProcessing(world, true, true);
    } else {
        LeftButtonProcessing(world, true, false);
    }
}

void AView::KeyboardRightClick() {
    if (plat::IsAsyncKeyDown(plat::kKeyLeftButton)) {
        return;
    }
    const plat::Point client = MouseClientPosition();
    // Only the release is sent, with no press before it.
    RightUpHandling(client.x, client.y);
    redrawAborted = false;
}

int64_t AView::OnKeyDown(uint32_t key, uint32_t repeatCount, uint32_t keyFlags) {
    const KeyInfo info{keyFlags, KeyInfo::ReadModifiers(), key, repeatCount};
    // A hidden view answers 1 without offering the key to the tool or the shell.
    if (!IsShown()) {
        return 1;
    }
    // The tool has first claim on the key; the shell translates what it declines.
    if (Tool* tool = ToolOf(GetDesign())) {
        if (tool->OnKeyDown(info)) {
            return 1;
        }
    }
    return GetShellHooks().TranslateKey(info);
}

void AView::MoveCursorByGrid(int32_t xDirection, int32_t yDirection, int32_t count) {
    Design* design = GetDesign();
    GridMngr* grid = GridOf(design);
    if (design == nullptr || grid == nullptr || GetPort() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    AppPoint point = design->cursorPosition;
    // Snapped first, so that the steps are counted from a grid point even when the cursor lies
    // between two.
    grid->SnapPoint(point, GridMngr::kActiveGrid);
    for (int32_t i = 0; i < count; ++i) {
        grid->SnapPointInWorkspace(point, xDirection, yDirection, GridMngr::kActiveGrid);
    }
    // A separate copy, because the conversion overwrites its point and the calls below need world
    // units.
    AppPoint device = point;
    GetPort()->WorldToDevice(device);
    const ConfigMgr* config = GetConfigMgr();
    const int32_t margin = config != nullptr ? config->m_nOption7366 : 25;
    // A target outside the device rectangle pans the view, with 25 as the margin when there is no
    // configuration. A margin of 0 turns panning off, and the cursor is placed directly.
    if (!InDeviceRect(device.x, device.y) && margin != 0 && TheViewMgr != nullptr) {
        TheViewMgr->PanToShowPoint(point, margin);
    } else {
        PlaceCursorAt(point);
    }
}

void AView::CycleCursorShape() {
    CycleCursorShapeOfDesign();
    // The new shape belongs over the workspace only; elsewhere the view's pointer goes back to the
    // arrow.
    if (!IsCursorInWorkspace()) {
        SetViewCursor(kCursorShapeArrow);
    }
}

int32_t AView::SetViewCursor(int32_t shape) {
    // Paired with the show below; an early return between the two would leave the pointer hidden.
    plat::ShowCursor(false);
    // Read before the replacement, which destroys the old object.
    const int32_t previous = cursorObject != nullptr ? cursorObject->GetShape() : 0;
    auto next = std::make_unique<AMouseCursor>(shape);
    // A shape that fails to load is dropped and the old pointer stays in use.
    if (next->IsLoaded()) {
        cursorObject = std::move(next);
    }
    plat::ShowCursor(true);
    // The system shows the new pointer at once where the mouse is.
    if (CurrentView == this && cursorObject != nullptr && cursorObject->IsLoaded()) {
        plat::SetCurrentCursor(cursorObject->GetCursor());
    }
    return previous;
}

bool AView::OnSetCursor() {
    // True is returned only when the pointer has been set here; a view that is not current, or has
    // no loaded pointer, leaves it alone.
    if (cursorObject == nullptr || !cursorObject->IsLoaded() || CurrentView != this) {
        return false;
    }
    plat::SetCurrentCursor(cursorObject->GetCursor());
    return true;
}

void AView::ConfineCursor() {
    const plat::Rect client = ClientRect();
    const plat::Point topLeft = ClientToScreen(plat::Point{client.left, client.top});
    // Only the corner is converted and the size is carried over: an 800 by 600 client area at
    // screen point 100, 50 gives 100, 50, 900, 650.
    const plat::Rect screen{topLeft.x, topLeft.y, topLeft.x + client.Width(),
                            topLeft.y + client.Height()};
    plat::ClipPointer(&screen);
}

void AView::ReleaseCursor() {
    plat::ClipPointer(nullptr);
}

namespace {

bool SwapsCtrlAndShift() {
    const ConfigMgr* config = GetConfigMgr();
    // No configuration means no swap. It is read at each call, so a changed setting holds from the
    // next query on.
    return config != nullptr && config->GetFlag(ConfigMgr::kSwapCtrlShift) != 0;
}

}  // namespace

uint32_t AView::IsCtrlRoleDown() const {
    // With the swap on, holding Shift reports the Ctrl role; IsShiftRoleDown mirrors this, so the
    // roles stay on different keys.
    return plat::IsAsyncKeyDown(SwapsCtrlAndShift() ? plat::kKeyShift : plat::kKeyControl)
               ? kRoleDown
               : 0;
}

uint32_t AView::IsShiftRoleDown() const {
    return plat::IsAsyncKeyDown(SwapsCtrlAndShift() ? plat::kKeyControl : plat::kKeyShift)
               ? kRoleDown
               : 0;
}

void AView::SyncCursorToMouse() {
    // Works on the current view and design, which need not be this view or its own design.
    AView* view = CurrentView;
    Design* design = CurrentDesign;
    if (view == nullptr || design == nullptr || view->GetPort() == nullptr) {
        return;
    }
    const plat::Point client = view->MouseClientPosition();
    AppPoint world(client.x, client.y);
    view->GetPort()->DeviceToWorld(world);
    // With the application cursor on, the point is snapped before it is used, so the cursor and
    // the design's stored position both get the grid point, whether or not the tool wants
    // snapping.
    if (view->appCursorOn && design->gridMngr != nullptr) {
        design->gridMngr->SnapPoint(world, GridMngr::kActiveGrid);
    }
    MoveAppCursor(client.x, client.y, world, false);
    design->cursorPosition = world;
    // Hidden and shown again last, after the new position is stored.
    HideAppCursor();
    ShowAppCursor();
}
