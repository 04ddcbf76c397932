// The small viewer window: the control it takes over, the fitted mapping, painting through its
// port and mouse input in world units.
#include "cmn/dialogs/AViewer.h"

#include <utility>

#include "cmn/dialogs/ADialog.h"
#include "cmn/dialogs/DialogControlAttach.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/DisplayMgr.h"
#include "gen/Assert.h"
#include "platform/framework/Paint.h"
#include "platform/framework/StaticControl.h"
#include "platform/graphics/Dc.h"

// The static control in the dialog's place, owned by the dialog: its messages go to the viewer
// while both exist.
class AViewer::ControlWindow : public plat::StaticControl {
public:
    ControlWindow(uint32_t id, uint64_t style, AViewer* viewer)
        : plat::StaticControl(plat::ControlKind::Static, id, style), viewer_(viewer) {
        MapMessage(plat::kMsgPaint, [this](const plat::Message& m) -> int64_t {
            if (viewer_ == nullptr) {
                return DefaultMessage(m);
            }
            viewer_->OnPaint();
            return 0;
        });
        MapMessage(plat::kMsgEraseBackground, [this](const plat::Message& m) -> int64_t {
            return viewer_ != nullptr ? int64_t{viewer_->OnEraseBackground() ? 1 : 0}
                                      : DefaultMessage(m);
        });
        MapMessage(plat::kMsgSize, [this](const plat::Message& m) -> int64_t {
            const int64_t answer = DefaultMessage(m);
            if (viewer_ != nullptr) {
                viewer_->OnSize();
            }
            return answer;
        });
        for (const uint32_t id :
             {plat::kMsgMouseMove, plat::kMsgLeftDoubleClick, plat::kMsgLeftDown, plat::kMsgLeftUp,
              plat::kMsgRightDoubleClick, plat::kMsgRightDown, plat::kMsgRightUp}) {
            MapMessage(id, [this](const plat::Message& m) -> int64_t {
                if (viewer_ != nullptr) {
                    viewer_->OnMouse(m.id, static_cast<uint32_t>(m.first), plat::PointX(m.second),
                                     plat::PointY(m.second));
                }
                return DefaultMessage(m);
            });
        }
    }
    ~ControlWindow() override {
        if (viewer_ != nullptr) {
            viewer_->ControlGone();
        }
        DestroyUnmapped();
    }

    AViewer* Viewer() const { return viewer_; }
    void ForgetViewer() { viewer_ = nullptr; }

private:
    AViewer* viewer_;
};

namespace {

// A fitted span beyond this cannot be a world window.
constexpr double kLargestSpan = 1e12;

}  // namespace

AViewer::AViewer() = default;

AViewer::~AViewer() {
    if (ControlWindow* control = Control()) {
        control->ForgetViewer();
    }
    dialog_ = nullptr;
    controlId_ = 0;
    port_.reset();
}

AViewer::ControlWindow* AViewer::Control() const {
    auto* control = dynamic_cast<ControlWindow*>(plat::Window::FromId(windowId_));
    return control != nullptr && control->Viewer() == this ? control : nullptr;
}

plat::Window* AViewer::GetWindow() const {
    return Control();
}

bool AViewer::Attach(uint32_t controlId, ADialog* dialog) {
    if (ControlWindow* previous = Control()) {
        previous->ForgetViewer();
    }
    windowId_ = 0;
    dialog_ = dialog;
    controlId_ = controlId;
    port_.reset();
    painting_ = 0;
    ControlWindow* control = dialog != nullptr
                                 ? AttachDialogControl<ControlWindow>(
                                       *dialog, controlId, plat::ControlKind::Static, this)
                                 : nullptr;
    if (control == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    windowId_ = control->Id();
    const plat::Rect client = control->ClientRect();
    SetViewRect(0, 0, client.Width(), client.Height());
    return true;
}

void AViewer::SetViewRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (port_ == nullptr) {
        port_ = std::make_unique<APort>(this, APort::kKindWindow);
    }
    ControlWindow* control = Control();
    const int64_t width = int64_t{x2} - x1;
    const int64_t height = int64_t{y2} - y1;
    if (dialog_ == nullptr || control == nullptr || width < 1 || height < 1) {
        return;
    }
    viewRect_ = GenRect(x1, y1, x2, y2);
    // An empty control has no shape to fit: the rectangle waits for its first size.
    const plat::Rect client = control->ClientRect();
    if (client.Width() < 1 || client.Height() < 1) {
        return;
    }
    port_->SetDeviceWindow(0, 0, client.Width(), client.Height());
    // The world window keeps the client's shape; the spare width or height is split evenly.
    const double aspect = static_cast<double>(client.Width()) / client.Height();
    int64_t left = x1;
    int64_t bottom = y1;
    if (aspect > static_cast<double>(width) / static_cast<double>(height)) {
        const double span = aspect * static_cast<double>(height);
        if (!(span < kLargestSpan)) {
            return;
        }
        left -= (static_cast<int64_t>(span) - width) / 2;
    } else {
        const double span = static_cast<double>(width) / aspect;
        if (!(span < kLargestSpan)) {
            return;
        }
        bottom -= (static_cast<int64_t>(span) - height) / 2;
    }
    if (left < INT32_MIN || bottom < INT32_MIN || left + width > INT32_MAX ||
        bottom + height > INT32_MAX) {
        return;
    }
    port_->SetWorldWindow(static_cast<int32_t>(left), static_cast<int32_t>(bottom),
                          static_cast<int32_t>(left + width), static_cast<int32_t>(bottom + height),
                          false);
    port_->isMapped = true;
}

void AViewer::Redraw() {
    ControlWindow* control = Control();
    if (control == nullptr || port_ == nullptr) {
        return;
    }
    plat::InvalidateRect(*control, nullptr, true);
    plat::UpdateWindow(*control);
}

plat::Dc* AViewer::AcquireDc() {
    ControlWindow* control = Control();
    return control != nullptr ? plat::AcquireWindowDc(*control) : nullptr;
}

bool AViewer::ReleaseDc(plat::Dc* dc) {
    ControlWindow* control = Control();
    return control != nullptr && plat::ReleaseWindowDc(*control, dc);
}

void AViewer::OnPaint() {
    ControlWindow* control = Control();
    if (control == nullptr) {
        return;
    }
    plat::EndPaint(*control, plat::BeginPaint(*control));
    if (painting_ != 0 || dialog_ == nullptr) {
        return;
    }
    painting_ = 1;
    NotifyFit();
    if (port_ != nullptr) {
        APort* previous = CurrentPort;
        CurrentPort = port_.get();
        if (port_->BeginDraw()) {
            NotifyDraw();
            ZASSERT(CurrentPort == port_.get());
            port_->EndDraw();
        }
        CurrentPort = previous;
    }
    painting_ = 0;
}

bool AViewer::OnEraseBackground() {
    ControlWindow* control = Control();
    if (control == nullptr) {
        return false;
    }
    if (TheDisplayMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    plat::Dc* dc = plat::AcquireWindowDc(*control);
    if (dc == nullptr) {
        return false;
    }
    const plat::Rect client = control->ClientRect();
    dc->SaveState();
    dc->IntersectClipRect(plat::DevRect{client.left, client.top, client.right, client.bottom});
    dc->SetBrush(plat::Brush{plat::BrushStyle::Solid, plat::Hatch::Horizontal,
                             TheDisplayMgr->BackgroundColor()});
    dc->PatBlt(client.left, client.top, client.Width(), client.Height(), plat::BlitOp::PatternCopy);
    dc->RestoreState();
    plat::ReleaseWindowDc(*control, dc);
    return true;
}

void AViewer::OnSize() {
    SetViewRect(viewRect_.left, viewRect_.bottom, viewRect_.right, viewRect_.top);
}

bool AViewer::OnMouse(uint32_t messageId, uint32_t keyFlags, int32_t x, int32_t y) {
    if (dialog_ == nullptr || port_ == nullptr) {
        return false;
    }
    AppPoint point(x, y);
    if (!port_->DeviceToWorld(point)) {
        return false;
    }
    switch (messageId) {
        case plat::kMsgMouseMove:
            NotifyMouseMove(keyFlags, point);
            return true;
        case plat::kMsgLeftDoubleClick:
            NotifyLButtonDblClk(keyFlags, point);
            return true;
        case plat::kMsgLeftDown:
            NotifyLButtonDown(keyFlags, point);
            return true;
        case plat::kMsgLeftUp:
            NotifyLButtonUp(keyFlags, point);
            return true;
        case plat::kMsgRightDoubleClick:
            NotifyRButtonDblClk(keyFlags, point);
            return true;
        case plat::kMsgRightDown:
            NotifyRButtonDown(keyFlags, point);
            return true;
        case plat::kMsgRightUp:
            NotifyRButtonUp(keyFlags, point);
            return true;
        default:
            return false;
    }
}

template <class... Params, class... Given>
void AViewer::ToDialog(void (ViewerHooks::*hook)(uint32_t, Params...), Given&&... args) {
    if (dialog_ != nullptr) {
        (dialog_->*hook)(controlId_, std::forward<Given>(args)...);
    }
}

void AViewer::NotifyFit() {
    ToDialog(&ViewerHooks::OnViewerFit);
}

void AViewer::NotifyDraw() {
    ToDialog(&ViewerHooks::OnViewerDraw);
}

void AViewer::NotifyMouseMove(uint32_t keyFlags, const AppPoint& point) {
    ToDialog(&ViewerHooks::OnViewerMouseMove, keyFlags, point);
}

void AViewer::NotifyLButtonDblClk(uint32_t keyFlags, const AppPoint& point) {
    ToDialog(&ViewerHooks::OnViewerLButtonDblClk, keyFlags, point);
}

void AViewer::NotifyLButtonDown(uint32_t keyFlags, const AppPoint& point) {
    ToDialog(&ViewerHooks::OnViewerLButtonDown, keyFlags, point);
}

void AViewer::NotifyLButtonUp(uint32_t keyFlags, const AppPoint& point) {
    ToDialog(&ViewerHooks::OnViewerLButtonUp, keyFlags, point);
}

void AViewer::NotifyRButtonDblClk(uint32_t keyFlags, const AppPoint& point) {
    ToDialog(&ViewerHooks::OnViewerRButtonDblClk, keyFlags, point);
}

void AViewer::NotifyRButtonDown(uint32_t keyFlags, const AppPoint& point) {
    ToDialog(&ViewerHooks::OnViewerRButtonDown, keyFlags, point);
}

void AViewer::NotifyRButtonUp(uint32_t keyFlags, const AppPoint& point) {
    ToDialog(&ViewerHooks::OnViewerRButtonUp, keyFlags, point);
}
