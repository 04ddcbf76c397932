// The base view: creation and destruction, activation, painting, resizing and the fit.
#include "cmn/view/AView.h"

#include <cstdio>
#include <algorithm>

#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/AMouseCursor.h"
#include "cmn/view/Tool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/Document.h"
#include "platform/framework/Paint.h"
#include "platform/framework/Pointer.h"
#include "platform/framework/WindowScrollBars.h"

namespace {

// What the context manager asks of views and designs.
class ViewContextHooks : public ContextHooks {
public:
    APort* GetViewPort(AView* view) override { return view->GetPort(); }
    Design* GetViewDocument(AView* view) override { return view->GetDesign(); }
    bool HasLayerMgr(Design* design) override { return design->layerMgr != nullptr; }
    void SaveCurrentLayer(AView* view) override { view->SaveCurrentLayer(); }
    void RestoreCurrentLayer(AView* view) override { view->RestoreCurrentLayer(); }
    void ShowDesignPanel(Design* design, bool show) override { design->ShowDesignPanel(show); }
    void SetFrameToolCommand(Design* design) override {
        // With no main frame there is nowhere to show the command, so the call is left out.
        ShellHooks& shell = GetShellHooks();
        if (shell.HasMainFrame()) {
            shell.SetFrameToolCommand(design->GetCurrentToolId());
        }
    }
    void ShowToolPrompt(Design* design) override {
        if (Tool* tool = design->GetCurrentTool()) {
            tool->ShowPrompt();
        }
    }
};

// One object serves all views. The AView constructor registers its address, so it must live as
// long as the context manager may call it; static storage sees to that.
ViewContextHooks viewContextHooks;

// Takes the tool of the current design, not of a particular view's. The drawing code calls it
// after pushing its own context for that reason.
Tool* CurrentTool() {
    return CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
}

}  // namespace

AView::AView() {
    SetContextHooks(&viewContextHooks);
    MapMessages();
}

AView::~AView() {
    if (Exists()) {
        // Destroyed without its window going first: take down what the destroy handler would.
        OnDestroy();
    }
    ZASSERT(port_ == nullptr && cursorObject == nullptr);
    DeleteOwnedObjects();
    if (CurrentView == this) {
        CurrentView = nullptr;
        CurrentPort = nullptr;
    }
}

// Null if there is no document or it is of another type, so callers test the result.
Design* AView::GetDesign() const {
    return dynamic_cast<Design*>(GetDocument());
}

void AView::MapMessages() {
    MapMessage(plat::kMsgCreate, [this](const plat::Message&) { return OnCreate(); });
    // The view's own cleanup comes before the default handling of the message.
    MapMessage(plat::kMsgDestroy, [this](const plat::Message& m) {
        OnDestroy();
        return View::DefaultMessage(m);
    });
    // Reports the background as erased. The drawing code clears the dirty area itself, and an
    // extra erase in the window would flicker.
    MapMessage(plat::kMsgEraseBackground, [](const plat::Message&) { return int64_t{1}; });
    MapMessage(plat::kMsgPaint, [this](const plat::Message&) {
        OnPaint();
        return int64_t{0};
    });
    MapMessage(plat::kMsgSize, [this](const plat::Message& m) {
        OnSize(m.first, plat::PointX(m.second), plat::PointY(m.second));
        return int64_t{0};
    });
    MapMessage(plat::kMsgTimer, [this](const plat::Message& m) {
        OnTimer(static_cast<uint32_t>(m.first));
        return int64_t{0};
    });
    MapMessage(plat::kMsgSetCursor,
               [this](const plat::Message&) { return int64_t{OnSetCursor() ? 1 : 0}; });
    MapMessage(plat::kMsgMouseMove, [this](const plat::Message& m) {
        OnMouseMove(m.first, plat::PointX(m.second), plat::PointY(m.second));
        return int64_t{0};
    });
    const std::pair<uint32_t, void (AView::*)(int32_t, int32_t)> buttons[] = {
        {plat::kMsgLeftDown, &AView::OnLButtonDown},
        {plat::kMsgLeftUp, &AView::OnLButtonUp},
        {plat::kMsgLeftDoubleClick, &AView::OnLButtonDblClk},
        {plat::kMsgRightDown, &AView::OnRButtonDown},
        {plat::kMsgRightUp, &AView::OnRButtonUp},
    };
    for (const auto& [id, handler] : buttons) {
        // The member pointer is copied into the lambda, because the table is local and gone by the
        // time a message arrives. Cursor feedback is switched off while the handler runs and back
        // on afterwards.
        MapMessage(id, [this, handler = handler](const plat::Message& m) {
            ShowCursorFeedback(false);
            (this->*handler)(plat::PointX(m.second), plat::PointY(m.second));
            ShowCursorFeedback(true);
            return int64_t{0};
        });
    }
    // One press per message; the modifiers are read from the key state.
    MapMessage(plat::kMsgKeyDown, [this](const plat::Message& m) {
        return OnKeyDown(static_cast<uint32_t>(m.first), 1, 0);
    });
    // The low 32 bits of the first parameter and its high 32 bits are two separate values, handed
    // on as two arguments.
    MapMessage(plat::kMsgHScroll, [this](const plat::Message& m) {
        OnScroll(true, static_cast<int32_t>(m.first & 0xFFFFFFFF),
                 static_cast<int32_t>(m.first >> 32));
        return int64_t{0};
    });
    MapMessage(plat::kMsgVScroll, [this](const plat::Message& m) {
        OnScroll(false, static_cast<int32_t>(m.first & 0xFFFFFFFF),
                 static_cast<int32_t>(m.first >> 32));
        return int64_t{0};
    });
    MapMessage(plat::kMsgMouseWheel, [this](const plat::Message& m) {
        // The high word is a signed amount. The cast to 16 bits restores its sign, so 0xFF88
        // arrives as -120 and not as 65416.
        OnMouseWheel(m.first & 0xFFFF, static_cast<int16_t>((m.first >> 16) & 0xFFFF));
        return int64_t{0};
    });
}

int64_t AView::OnCreate() {
    // The port must exist before Activate, since the context manager can ask for it through
    // GetViewPort.
    port_ = std::make_unique<APort>(this, APort::kKindWindow);
    // Still about the view that was current before.
    const bool appCursorWasOn = IsAppCursorVisible();
    int32_t shape = kCursorShapeArrow;
    // The new view takes over the main cursor shape of the design in use until now, and a
    // different design of its own records it too. This has to precede Activate, which may change
    // CurrentDesign.
    if (CurrentDesign != nullptr) {
        shape = CurrentDesign->lastMainCursorShape;
        Design* design = GetDesign();
        if (design != nullptr && design != CurrentDesign) {
            design->cursorShape = shape;
            design->lastMainCursorShape = shape;
        }
    }
    SetViewCursor(shape);
    Activate();
    if (appCursorWasOn) {
        EnableAppCursor(true);
    }
    for (const plat::WindowBar bar : {plat::WindowBar::Horizontal, plat::WindowBar::Vertical}) {
        plat::SetWindowBarRange(*this, bar, kScrollMin, kScrollMax, false);
        plat::ShowWindowBar(*this, bar, false);
    }
    // The flags must agree with the bars just hidden above.
    hScrollShown = false;
    vScrollShown = false;
    return 0;
}

// Resetting an empty pointer does nothing, so this can run from OnDestroy and again from the
// destructor.
void AView::DeleteOwnedObjects() {
    port_.reset();
    cursorObject.reset();
    cursorImage.reset();
    backgroundBitmap.reset();
}

void AView::OnDestroy() {
    // The timer goes first, so that no tick arrives for a view whose port is gone.
    StopHoverTimer();
    // A port still in a nested drawing means that a begin lacks its end; offscreen drawing is
    // exempt from the check.
    if (port_ != nullptr && port_->GetNesting() > 0 && !port_->IsOffscreen()) {
        ZASSERT_FAILED();
    }
    DeleteOwnedObjects();
    // The object outlives its window until the framework deletes it; the port has gone now.
    if (CurrentView == this) {
        CurrentView = nullptr;
        CurrentPort = nullptr;
    }
}

void AView::OnInitialUpdate() {
    View::OnInitialUpdate();
    // The stored placement is applied before the client area is measured, so that the device
    // window gets the final size.
    if (storedPlacement) {
        if (Parent() != nullptr) {
            Parent()->SetPlacement(*storedPlacement);
        } else {
            ZASSERT_FAILED();
        }
    }
    if (port_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const plat::Rect client = ClientRect();
    port_->SetDeviceWindow(0, 0, client.Width(), client.Height());
    // The fit sets the world window right away.
    port_->isMapped = true;
    ZoomToExtents();
}

void AView::OnActivateView(bool active) {
    if (active && Activate()) {
        if (Design* design = GetDesign()) {
            // Another view may have changed what this one shows.
            if (design->viewCount > 1 || design->viewCountAtActivation > 1) {
                InvalidateArea(nullptr, false);
            }
            design->viewCountAtActivation = design->viewCount;
        }
    }
    View::OnActivateView(active);
    if (!active) {
        Design* design = GetDesign();
        // The tool hears of the deactivation after the base class has handled it.
        if (Tool* tool = design != nullptr ? design->GetCurrentTool() : nullptr) {
            tool->OnViewDeactivate();
        }
    }
}

bool AView::Activate() {
    return TheContextMgr.ActivateView(this);
}

plat::Dc* AView::AcquireDc() {
    return plat::AcquireWindowDc(*this);
}

bool AView::ReleaseDc(plat::Dc* dc) {
    return plat::ReleaseWindowDc(*this, dc);
}

void AView::OnPaint() {
    const plat::PaintInfo paint = plat::BeginPaint(*this);
    if (paint.dc != nullptr && paint.paintRect.Width() > 0 && paint.paintRect.Height() > 0) {
        OnDraw(paint.dc, paint.paintRect);
    }
    // Called even when nothing was drawn, so that each BeginPaint has its match.
    plat::EndPaint(*this, paint);
}

// Converts two opposite corners to world units; Normalize is needed because device y runs the
// other way. If a corner cannot be converted, the whole world window is marked dirty. Callers can
// therefore use the rectangle whatever the result.
bool AView::WorldDirtyRect(const plat::Rect& paintRect, GenRect& dirty) const {
    AppPoint a(paintRect.left, paintRect.top);
    AppPoint b(paintRect.right, paintRect.bottom);
    if (!port_->DeviceToWorld(a) || !port_->DeviceToWorld(b)) {
        dirty = port_->worldWindow;
        return false;
    }
    dirty = GenRect(a.x, a.y, b.x, b.y);
    dirty.Normalize();
    return true;
}

void AView::OnDraw(plat::Dc* paintDc, const plat::Rect& paintRect) {
    if (TheViewMgr == nullptr || paintDc == nullptr || port_ == nullptr) {
        return;
    }
    // A view not laid out yet (a window never shown, as in a batch conversion) has no pixels
    // to draw into: its paint is not a drawing.
    if (port_->deviceRect.Width() <= 0 || port_->deviceRect.Height() <= 0) {
        return;
    }
    if (directDraw) {
        DrawDirect(paintDc, paintRect);
    } else {
        DrawBuffered(paintDc, paintRect);
    }
}

void AView::DrawDirect(plat::Dc* paintDc, const plat::Rect& paintRect) {
    // The context is pushed first because CurrentTool and the redraw work on the current view. The
    // steps after the redraw undo those before it, and the context is popped last, once the port
    // has finished.
    TheContextMgr.PushContext(this);
    GenRect dirty;
    WorldDirtyRect(paintRect, dirty);
    port_->BeginDraw();
    port_->SetClipRect(&dirty);
    // The tool is suspended and the drawn cursor hidden before the erase, so that neither leaves
    // marks in the new picture.
    if (Tool* tool = CurrentTool()) {
        tool->Suspend();
    }
    HideAppCursor();
    port_->EraseBackground(dirty);
    TheViewMgr->Redraw(dirty);
    if (Tool* tool = CurrentTool()) {
        tool->Resume();
    }
    ShowAppCursor();
    port_->SetClipRect(nullptr);
    port_->EndDraw();
    TheContextMgr.PopContext();
    ShowCursorFeedback(true);
}

void AView::DrawBuffered(plat::Dc* paintDc, const plat::Rect& paintRect) {
    TheContextMgr.PushContext(this);
    HideAppCursor();
    GenRect dirty;
    WorldDirtyRect(paintRect, dirty);
    // Offscreen drawing starts before the clip is set, so that the clip applies to the bitmap and
    // not to the window.
    port_->BeginOffscreen(paintDc);
    port_->SetClipRect(&dirty);
    if (Tool* tool = CurrentTool()) {
        tool->Suspend();
    }
    port_->EraseBackground(dirty);
    // The drawn cursor stays on the screen while the bitmap is composed.
    ShowAppCursor();
    TheViewMgr->Redraw(dirty);
    // The cursor is taken off the screen again before EndOffscreen puts the finished bitmap there,
    // and is shown anew at the very end.
    HideAppCursor();
    if (Tool* tool = CurrentTool()) {
        tool->Resume();
    }
    port_->SetClipRect(nullptr);
    port_->EndOffscreen(
        paintDc, plat::DevRect{paintRect.left, paintRect.top, paintRect.right, paintRect.bottom});
    TheContextMgr.PopContext();
    ShowAppCursor();
}

// A null rectangle stands for the whole client area. With updateNow the paint happens before the
// call returns; otherwise it waits for the next paint message.
void AView::InvalidateArea(const plat::Rect* rect, bool updateNow) {
    plat::InvalidateRect(*this, rect, false);
    if (updateNow) {
        plat::UpdateWindow(*this);
    }
}

bool AView::RepaintNow() {
    InvalidateArea(nullptr, true);
    return true;
}

void AView::OnSize(uint64_t kind, int32_t width, int32_t height) {
    if (kind == plat::kSizeMinimized || width == 0 || height == 0 || port_ == nullptr) {
        return;
    }
    // The first real size only sets up a mapping of one world unit to a pixel; the fit in
    // OnInitialUpdate or a later one replaces it.
    if (port_->deviceRect.IsEmpty()) {
        port_->SetDeviceWindow(0, 0, width, height);
        port_->SetWorldWindow(0, 0, width, height, false);
        port_->isMapped = true;
        return;
    }
    if (port_->deviceRect.Width() == width && port_->deviceRect.Height() == height) {
        return;
    }
    // Keeps the world point under the top-left pixel and the world size of a pixel.
    AppPoint a(0, 0);
    AppPoint b(width, height);
    // Both conversions must use the old mapping, so they come before SetDeviceWindow. If 800
    // pixels showed 1600 units and the width grows to 1000, the new corner maps to 2000 units,
    // still 2 to a pixel.
    port_->DeviceToWorld(a);
    port_->DeviceToWorld(b);
    GenRect r(a.x, a.y, b.x, b.y);
    r.Normalize();
    const Design* design = GetDesign();
    GenRect limit;
    if (design != nullptr && design->layerMgr != nullptr) {
        limit = design->layerMgr->GetWorkspace();
    } else {
        const plat::DevRect& d = port_->deviceRect;
        limit = GenRect(d.left, d.top, d.right, d.bottom);
    }
    // The visible part is cut to the workspace; with no layer manager, the old device rectangle
    // serves as the limit.
    r = GenRect(std::max(r.left, limit.left), std::max(r.bottom, limit.bottom),
                std::min(r.right, limit.right), std::min(r.top, limit.top));
    port_->SetDeviceWindow(0, 0, width, height);
    // An exact match of one unit to a pixel passes false as the last argument, as the first sizing
    // does.
    const bool pixelSized =
        int64_t{r.right} - r.left == width && int64_t{r.top} - r.bottom == height;
    port_->SetWorldWindow(r.left, r.bottom, r.right, r.top, !pixelSized);
    if (TheViewMgr != nullptr) {
        TheViewMgr->UpdateScrollBars(this);
    }
}

void AView::ZoomToExtents() {
    Design* design = GetDesign();
    if (design == nullptr || design->layerMgr == nullptr || port_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    ZASSERT(GetShellHooks().HasMainFrame());
    LayerMgr& layers = *design->layerMgr;
    const AppRect& workspace = layers.GetWorkspace();
    // The box starts inside out, so that the first extent replaces all its sides. In a workspace
    // from 0 to 1000, extents of 200 to 300 and 250 to 600 give 200 to 600. If no layer adds
    // anything, Normalize in FitToExtent turns the box over and the view shows the area from 0 to
    // the workspace's far corner.
    GenRect extent(workspace.right, workspace.top, 0, 0);
    for (Layer* layer : layers.GetLayers()) {
        Locator* locator = layer != nullptr && layer->IsDisplayed() ? layer->GetLocator() : nullptr;
        if (locator == nullptr) {
            continue;
        }
        // The extent is brought up to date before it is read, as the stored one may be older than
        // the layer's contents.
        locator->RecomputeExtent();
        const AppRect& e = locator->GetExtent();
        // An extent without width and height is taken as empty; including it would stretch the box
        // to a stray point.
        if (e.right == e.left && e.top == e.bottom) {
            continue;
        }
        extent.left = std::min(extent.left, e.left);
        extent.bottom = std::min(extent.bottom, e.bottom);
        extent.right = std::max(extent.right, e.right);
        extent.top = std::max(extent.top, e.top);
    }
    FitToExtent(extent);
}

void AView::FitToExtent(GenRect extent) {
    if (port_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    extent.Normalize();
    // The first fit has no earlier window worth keeping; from the second on, the one being left is
    // saved.
    if (previousWindowValid) {
        previousWindow = port_->worldWindow;
    }
    previousWindowValid = true;
    // This first setting fixes the scale, without which the margin of 5 pixels cannot be turned
    // into world units. At 2 units to a pixel it becomes 10.
    port_->SetWorldWindow(extent.left, extent.bottom, extent.right, extent.top, true);
    int32_t marginX = 5;
    int32_t marginY = 5;
    port_->LengthToWorldX(marginX);
    port_->LengthToWorldY(marginY);
    extent = GenRect(extent.left - marginX, extent.bottom - marginY, extent.right + marginX,
                     extent.top + marginY);
    extent.Normalize();
    if (TheViewMgr != nullptr) {
        TheViewMgr->ClampToWorkspace(extent);
    } else {
        ZASSERT_FAILED();
    }
    // The second setting applies the extent with its margin, after it has been held to the
    // workspace.
    port_->SetWorldWindow(extent.left, extent.bottom, extent.right, extent.top, true);
}
