// Screen mapping of recorded points.
#include "cmn/events/EventScreen.h"

#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "platform/framework/Window.h"

namespace {
const plat::Window* mainWindow = nullptr;
}

void SetEventMainWindow(const plat::Window* window) {
    mainWindow = window;
}

const plat::Window* GetEventMainWindow() {
    return mainWindow;
}

bool ScreenToDesign(int32_t& x, int32_t& y) {
    if (CurrentView == nullptr || CurrentPort == nullptr) {
        return false;
    }
    const plat::Point client = CurrentView->ScreenToClient(plat::Point{x, y});
    AppPoint p(client.x, client.y);
    if (!CurrentPort->DeviceToWorld(p)) {
        return false;
    }
    x = p.x;
    y = p.y;
    return true;
}

bool DesignToScreen(int32_t& x, int32_t& y) {
    if (CurrentView == nullptr || CurrentPort == nullptr) {
        return false;
    }
    AppPoint p(x, y);
    if (!CurrentPort->WorldToDevice(p)) {
        return false;
    }
    const plat::Point screen = CurrentView->ClientToScreen(plat::Point{p.x, p.y});
    x = screen.x;
    y = screen.y;
    return true;
}

void ScreenToFrame(int32_t& x, int32_t& y) {
    if (mainWindow != nullptr) {
        const plat::Rect r = mainWindow->ScreenRect();
        x -= r.left;
        y -= r.top;
    }
}

void FrameToScreen(int32_t& x, int32_t& y) {
    if (mainWindow != nullptr) {
        const plat::Rect r = mainWindow->ScreenRect();
        x += r.left;
        y += r.top;
    }
}

bool IsInCurrentView(int32_t x, int32_t y) {
    return CurrentView != nullptr && CurrentView->ScreenRect().Contains(plat::Point{x, y});
}

bool IsInMainWindow(int32_t x, int32_t y) {
    return mainWindow != nullptr && mainWindow->ScreenRect().Contains(plat::Point{x, y});
}
