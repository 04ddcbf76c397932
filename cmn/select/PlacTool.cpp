// The placing tool.
#define ZASSERT_SOURCE "cmn/PlacTool"

#include "cmn/select/PlacTool.h"

#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "gen/Assert.h"
#include "platform/framework/Window.h"

PlaceTool::~PlaceTool() {
    placed_.reset();
    ZASSERT(kind != 0);
    SetPrompt("");
    SetStatusText("");
}

bool PlaceTool::PortDrawing() {
    return CurrentPort != nullptr && CurrentPort->IsDrawing();
}

void PlaceTool::Capture() {
    if (AView* view = CurrentView) {
        plat::SetCapture(view);
        view->ConfineCursor();
    }
}

void PlaceTool::Release() {
    plat::ReleaseCapture();
    if (AView* view = CurrentView) {
        view->ReleaseCursor();
    }
}

bool PlaceTool::OnMouseMove(const AppPoint& point, bool buttonDown, int32_t inside) {
    if (!buttonDown || inside == 0 || !PortDrawing() || placed_ == nullptr) {
        return true;
    }
    if (!placed_->DragTo(point)) {
        ZASSERT_FAILED();
    }
    return true;
}

bool PlaceTool::OnLButtonDown(const AppPoint& point, bool inside) {
    if (!inside || !PortDrawing() || placed_ == nullptr) {
        return true;
    }
    Capture();
    if (!placed_->BeginDrag(point)) {
        ZASSERT_FAILED();
    }
    return true;
}

bool PlaceTool::OnLButtonUp(const AppPoint& point, bool inside) {
    if (!PortDrawing() || placed_ == nullptr) {
        return true;
    }
    Release();
    return placed_->EndDrag(point);
}

bool PlaceTool::OnRButtonUp(const AppPoint& point, bool inside) {
    if (!PortDrawing()) {
        return true;
    }
    Release();
    if (placed_ != nullptr) {
        ZASSERT(placed_->IsDragging());
        placed_->EndDrag(point);
        placed_.reset();
    }
    return true;
}

void PlaceTool::Suspend() {
    if (suspended != 0) {
        return;
    }
    suspended = 1;
    if (PortDrawing() && placed_ != nullptr) {
        placed_->Erase();
    }
}

void PlaceTool::Resume() {
    if (suspended == 0) {
        return;
    }
    suspended = 0;
    if (PortDrawing() && placed_ != nullptr) {
        placed_->Draw(0, 0);
    }
}
