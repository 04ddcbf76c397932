// The base view of both viewers: one design in one child window. It owns the drawing port,
// becomes the current view when created or activated, repaints through an off-screen bitmap
// (or straight onto the window while zooming and panning) by letting the view manager redraw
// the dirty rectangle, keeps its world window in step with its size, scroll bars and wheel,
// and turns mouse and key messages into calls on the design's current tool.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/view/APort.h"
#include "cmn/view/KeyInfo.h"
#include "cmn/view/ViewMgr.h"
#include "gen/GenRect.h"
#include "platform/framework/View.h"

class AMouseCursor;
class Design;

class AView : public plat::View, public PortWindow {
public:
    static constexpr int32_t kScrollMin = 1;
    static constexpr int32_t kScrollMax = 10000;
    static constexpr uint32_t kHoverPeriodMs = 250;
    // Scroll bar numbers of IsScrollBarHidden and ShowScrollBarEx.
    static constexpr int32_t kHorizontalBar = 1;
    static constexpr int32_t kVerticalBar = 2;
    // Directions of MoveCursorByGrid.
    static constexpr int32_t kNoStep = 0;
    static constexpr int32_t kStepDown = 1;
    static constexpr int32_t kStepUp = 2;

    AView();
    ~AView() override;

    // The design the view shows: its document as a design.
    Design* GetDesign() const;
    APort* GetPort() const { return port_.get(); }

    // --- framework slots ---
    void OnInitialUpdate() override;
    void OnActivateView(bool active) override;
    // Window painting only; the dirty rectangle is the paint rectangle.
    virtual void OnDraw(plat::Dc* paintDc, const plat::Rect& paintRect);

    // --- slots of the base view ---
    virtual void SaveCurrentLayer() {}
    virtual void RestoreCurrentLayer() {}
    virtual bool OnMouseEnter(bool buttonDown);
    // The device rectangle, or the whole window; with updateNow repainted at once.
    virtual void InvalidateArea(const plat::Rect* rect, bool updateNow);
    virtual bool RepaintNow();
    virtual void ShowCursorFeedback(bool show);

    // --- the port's window ---
    plat::Dc* AcquireDc() override;
    bool ReleaseDc(plat::Dc* dc) override;

    bool Activate();
    bool ScrollToH(int32_t position);
    bool ScrollToV(int32_t position);
    void SyncHScroll(int32_t worldLeft);
    void SyncVScroll(int32_t worldBottom);
    int32_t ScrollStep(bool page, bool horizontal);
    void LineUp() { StepScroll(false, false, -1); }
    void LineDown() { StepScroll(false, false, 1); }
    void LineLeft() { StepScroll(true, false, -1); }
    void LineRight() { StepScroll(true, false, 1); }
    void PageUp() { StepScroll(false, true, -1); }
    void PageDown() { StepScroll(false, true, 1); }
    void PageLeft() { StepScroll(true, true, -1); }
    void PageRight() { StepScroll(true, true, 1); }
    bool IsScrollBarHidden(int32_t bar) const;
    void ShowScrollBarEx(int32_t bar, bool show);
    // This is the current view and the mouse lies over it, inside the workspace.
    bool IsCursorInWorkspace();
    void MoveCursorByGrid(int32_t xDirection, int32_t yDirection, int32_t count);
    void CursorUp() { MoveCursorByGrid(kNoStep, kStepUp, 1); }
    void CursorUpTen() { MoveCursorByGrid(kNoStep, kStepUp, 10); }
    void CursorDown() { MoveCursorByGrid(kNoStep, kStepDown, 1); }
    void CursorDownTen() { MoveCursorByGrid(kNoStep, kStepDown, 10); }
    void CursorLeft() { MoveCursorByGrid(kStepDown, kNoStep, 1); }
    void CursorLeftTen() { MoveCursorByGrid(kStepDown, kNoStep, 10); }
    void CursorRight() { MoveCursorByGrid(kStepUp, kNoStep, 1); }
    void CursorRightTen() { MoveCursorByGrid(kStepUp, kNoStep, 10); }
    void KeyboardLeftClick();
    void KeyboardRightClick();
    void CycleCursorShape();
    // Makes the view's pointer the shape's; the previous shape (0 for none).
    int32_t SetViewCursor(int32_t shape);
    void ConfineCursor();
    void ReleaseCursor();
    // 0x8001 while the key that plays the role is down; the configuration may swap them.
    uint32_t IsCtrlRoleDown() const;
    uint32_t IsShiftRoleDown() const;
    // Fits the world window to the union of the displayed layers' extents, plus 5 pixels.
    virtual void ZoomToExtents();
    // The window over the extent widened by 5 pixels on each side, kept in the workspace; the
    // current window becomes the previous one.
    void FitToExtent(GenRect extent);
    void SyncCursorToMouse();
    // The move processing of a mouse move at a device point.
    void ProcessMouseMove(int32_t x, int32_t y, bool leftFlag);
    // Hands a move to the pick mode or the tool.
    void ToolMouseMove(const AppPoint& raw, const AppPoint& snapped, bool snappedChanged,
                       bool buttonDown, int32_t extra);
    // The device point under the mouse, in client coordinates.
    plat::Point MouseClientPosition() const;
    // Moves the mouse to a client point.
    void SetMouseClientPosition(const plat::Point& client);
    // --- view commands both viewers share ---
    // Shows the command's own prompt: the status text of the string whose id is the command's,
    // without the tool tip after it.
    static void ShowCommandPrompt(uint32_t commandId);
    // The zoom-window pick; only a beep while the current tool is in a state the viewer calls
    // busy.
    void ZoomWindowUnlessBusy(bool (*busy)(int32_t toolState));
    // Switches the application cursor on or off and records the switch as a macro line.
    void ToggleAppCursorRecorded();
    void ZoomAtCursor(bool zoomIn);
    // Centres the view on the cursor unless a pick is pending; the view takes the focus.
    void CentreAtCursor();

    // The stored window placement goes to the frame at the first update.
    void SetStoredPlacement(const plat::WindowPlacement& placement) { storedPlacement = placement; }

    // State kept for the view manager and the application cursor.
    bool directDraw = false;
    bool leftButtonDown = false;
    bool rightButtonDown = false;
    bool redrawAborted = false;
    std::unique_ptr<AMouseCursor> cursorObject;
    plat::Point lastCursorPosition{-1, -1};
    bool appCursorDrawn = false;
    // The hot-spot point of the drawn image, then the point of the cross-hair lines.
    plat::Point drawnCursorPoint{-1, -1};
    plat::Point crossHairPoint{-1, -1};
    bool crossHairDrawn = false;
    uint32_t hoverTimerId = 0;
    bool fastScroll = false;
    bool hScrollShown = false;
    bool vScrollShown = false;
    ViewMgr::PickFn pendingPick = nullptr;
    std::optional<plat::WindowPlacement> storedPlacement;
    bool appCursorOn = false;
    bool altCursorOn = false;
    std::unique_ptr<plat::Dc> backgroundBitmap;
    std::unique_ptr<AMouseCursor> cursorImage;
    GenRect previousWindow;
    bool previousWindowValid = false;

protected:
    // The command's handler shows the command's own prompt first.
    void MapPromptedCommand(uint32_t commandId, std::function<void()> action);
    // The ids of the keyboard commands both viewers have, in this order: the cursor one and
    // ten grid steps up, down, left and right (one, then ten, for each direction); a page up,
    // down, left and right; the tool's click and the escape at the cursor; zoom in, zoom out
    // and centre at the cursor.
    using KeyboardCommandIds = std::array<uint32_t, 17>;
    void MapKeyboardCommands(const KeyboardCommandIds& ids);
    int64_t OnCreate();
    void OnDestroy();
    void OnSize(uint64_t kind, int32_t width, int32_t height);
    void OnPaint();
    void OnTimer(uint32_t timerId);
    void OnMouseMove(uint64_t keyFlags, int32_t x, int32_t y);
    void OnLButtonDown(int32_t x, int32_t y);
    void OnLButtonUp(int32_t x, int32_t y);
    void OnLButtonDblClk(int32_t x, int32_t y);
    void OnRButtonDown(int32_t x, int32_t y);
    void OnRButtonUp(int32_t x, int32_t y);
    void OnRButtonDblClk(int32_t x, int32_t y);
    int64_t OnKeyDown(uint32_t key, uint32_t repeatCount, uint32_t keyFlags);
    void OnScroll(bool horizontal, int32_t code, int32_t position);
    void OnMouseWheel(uint64_t keyFlags, int32_t delta);
    bool OnSetCursor();

private:
    void MapMessages();
    void DrawDirect(plat::Dc* paintDc, const plat::Rect& paintRect);
    void DrawBuffered(plat::Dc* paintDc, const plat::Rect& paintRect);
    bool WorldDirtyRect(const plat::Rect& paintRect, GenRect& dirty) const;
    bool InDeviceRect(int32_t x, int32_t y) const;
    bool InWorkspace(const AppPoint& point) const;
    void SnapIfWanted(AppPoint& point) const;
    void StartHoverTimer();
    void StopHoverTimer();
    void CheckMouseLeft();
    // A left press or release offered to the pick modes and hooks, then to the tool.
    void LeftButtonProcessing(AppPoint point, bool inView, bool release);
    // A right press or release at a world point, offered likewise.
    void RightButtonProcessing(AppPoint world, bool release);
    void RightUpHandling(int32_t x, int32_t y);
    void DoubleClick(int32_t x, int32_t y, bool right);
    void StepScroll(bool horizontal, bool page, int32_t sign);
    // The workspace the scroll bars span; null (an internal error) without a design or port.
    const AppRect* ScrollWorkspace() const;
    void SetThumb(bool horizontal, int32_t position);
    void DeleteOwnedObjects();

    std::unique_ptr<APort> port_;
};
