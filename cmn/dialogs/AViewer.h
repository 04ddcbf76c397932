// The small viewer window of dialogs: a static control of the dialog becomes a drawing surface
// with its own port, keeps a world rectangle fitted into it at one scale on both axes, clears
// itself in the display background colour, and hands painting and mouse input (in world units)
// to the hooks of the dialog that owns it. It knows nothing of what is drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/dialogs/ViewerHooks.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/view/APort.h"
#include "gen/GenRect.h"
#include "platform/framework/Window.h"

class ADialog;

class AViewer : public PortWindow {
public:
    AViewer();
    ~AViewer() override;
    AViewer(const AViewer&) = delete;
    AViewer& operator=(const AViewer&) = delete;

    // Takes over the dialog's static control with the id (in the dialog or one of its pages)
    // and shows the control's client area. False (an internal error) when the dialog is null,
    // the control does not exist or cannot be taken over.
    bool Attach(uint32_t controlId, ADialog* dialog);
    // The world rectangle to show, centred in the spare width or height. An empty one, or one
    // asked for before the viewer is attached, keeps the previous mapping.
    void SetViewRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Clears and repaints the whole viewer at once.
    void Redraw();

    uint32_t GetControlId() const { return controlId_; }
    ADialog* GetDialog() const { return dialog_; }
    // Null until the first SetViewRect.
    APort* GetPort() const { return port_.get(); }
    // Left, bottom, right, top as last asked for.
    const GenRect& GetViewRect() const { return viewRect_; }
    // The control the viewer took over; null before Attach and once its window is gone.
    plat::Window* GetWindow() const;

    // --- the port's window ---
    plat::Dc* AcquireDc() override;
    bool ReleaseDc(plat::Dc* dc) override;

    // --- window messages of the control ---
    void OnPaint();
    // Answers whether the background was filled.
    bool OnEraseBackground();
    void OnSize();
    // A mouse message at a client point; false when it was not passed on.
    bool OnMouse(uint32_t messageId, uint32_t keyFlags, int32_t x, int32_t y);

protected:
    // Each passes the control id (and the key flags and world point) to the dialog's hook.
    virtual void NotifyFit();
    virtual void NotifyDraw();
    virtual void NotifyMouseMove(uint32_t keyFlags, const AppPoint& point);
    virtual void NotifyLButtonDblClk(uint32_t keyFlags, const AppPoint& point);
    virtual void NotifyLButtonDown(uint32_t keyFlags, const AppPoint& point);
    virtual void NotifyLButtonUp(uint32_t keyFlags, const AppPoint& point);
    virtual void NotifyRButtonDblClk(uint32_t keyFlags, const AppPoint& point);
    virtual void NotifyRButtonDown(uint32_t keyFlags, const AppPoint& point);
    virtual void NotifyRButtonUp(uint32_t keyFlags, const AppPoint& point);

private:
    class ControlWindow;
    ControlWindow* Control() const;
    // Forgets the control without touching it (its window object is going).
    void ControlGone() { windowId_ = 0; }
    template <class... Params, class... Given>
    void ToDialog(void (ViewerHooks::*hook)(uint32_t, Params...), Given&&... args);

    ADialog* dialog_ = nullptr;
    std::unique_ptr<APort> port_;
    uint32_t controlId_ = 0;
    GenRect viewRect_;
    uint8_t painting_ = 0;
    plat::WindowId windowId_ = 0;
};
