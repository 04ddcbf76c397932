// The board view's middle-button drag, which pans.
#include "Pcb/view/Brasca.h"

#include <algorithm>
#include <cstdint>

#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/ViewMgr.h"
#include "platform/framework/Message.h"
#include "platform/framework/Window.h"

// Three handlers run the drag through panFrom_, which is empty when no drag is on and otherwise
// holds the client point the last step reached. Middle down sets it and takes the capture, each
// move is turned into a world distance for PanBy, and a release or an unusable port or view clears
// it. Moves outside a drag go to the tips and OnMouseMove.
void Brasca::MapMiddlePan() {
    MapMessage(plat::kMsgMiddleDown, [this](const plat::Message& m) {
        BeginMiddlePan(plat::PointX(m.second), plat::PointY(m.second));
        return int64_t{0};
    });
    MapMessage(plat::kMsgMiddleUp, [this](const plat::Message&) {
        EndMiddlePan();
        return int64_t{0};
    });
    MapMessage(plat::kMsgMouseMove, [this](const plat::Message& m) {
        const int32_t x = plat::PointX(m.second);
        const int32_t y = plat::PointY(m.second);
        // A release that went elsewhere (the capture was taken away) ends the drag too.
        if (panFrom_ && (m.first & plat::kMouseFlagMiddle) == 0) {
            EndMiddlePan();
        }
        if (panFrom_) {
            MiddlePanTo(x, y);
        } else {
            TipMouseMove(x, y);
            OnMouseMove(m.first, x, y);
        }
        return int64_t{0};
    });
}

void Brasca::BeginMiddlePan(int32_t x, int32_t y) {
    // The view manager pans the current view only.
    if (panFrom_ || CurrentView != this || GetPort() == nullptr || TheViewMgr == nullptr) {
        return;
    }
    panFrom_ = plat::Point{x, y};
    plat::SetCapture(this);
}

void Brasca::MiddlePanTo(int32_t x, int32_t y) {
    APort* port = GetPort();
    int32_t pixelX = 1;
    int32_t pixelY = 1;
    // Both lengths go in as one pixel and are converted in place, so afterwards they hold the
    // world size of a pixel along each axis.
    if (port == nullptr || TheViewMgr == nullptr || CurrentView != this ||
        !port->LengthToWorldX(pixelX) || !port->LengthToWorldY(pixelY)) {
        EndMiddlePan();
        return;
    }
    // Device y grows downwards, world y upwards: the window moves against the pointer.
    const int64_t dx = -int64_t{x - panFrom_->x} * pixelX;
    // With 100 units a pixel, a move of 3 right and 2 down gives dx -300 and dy 200.
    const int64_t dy = int64_t{y - panFrom_->y} * pixelY;
    panFrom_ = plat::Point{x, y};
    if (dx == 0 && dy == 0) {
        return;
    }
    ShowCursorFeedback(false);
    TheViewMgr->PanBy(static_cast<int32_t>(std::clamp<int64_t>(dx, INT32_MIN, INT32_MAX)),
                      static_cast<int32_t>(std::clamp<int64_t>(dy, INT32_MIN, INT32_MAX)));
    SyncCursorToMouse();
    ShowCursorFeedback(true);
}

void Brasca::EndMiddlePan() {
    if (!panFrom_) {
        return;
    }
    // Cleared before the capture is released, so code that the release sets off finds the drag
    // already over.
    panFrom_.reset();
    if (plat::CaptureWindow() == this) {
        plat::ReleaseCapture();
    }
}
