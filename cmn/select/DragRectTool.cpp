// The rubber-band rectangle tool.
#define ZASSERT_SOURCE "cmn/DragRectTool"

#include "cmn/select/DragRectTool.h"

#include <algorithm>
#include <cstdio>

#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/AView.h"
#include "gen/Assert.h"
#include "platform/framework/Window.h"

namespace {

// Lets the user pull out a rectangle with the left button: the press captures the mouse and
// anchors a new band, moves drag its free corner, and the release frees the mouse while band and
// corners stay for reading. The corner fields keep the order of the drag, with x1_ and y1_ at the
// anchor, until a right-button release sorts them. Prompt and status are renewed through virtual
// methods, so a derived tool can word them its own way.
constexpr plat::Colour kBandColour = 0xFFFFFF;
constexpr int32_t kBandStyle = 2;

std::string Coordinate(int32_t value) {
    const ConfigMgr* config = GetConfigMgr();
    ZASSERT(config != nullptr);
    const int32_t unit = config != nullptr ? config->m_nDisplayUnits : 0;
    char text[64] = {};
    UnitsToText(value, text, sizeof text, unit, false);
    return text;
}

// Capture and cursor confinement are taken together and given back together by Release, which
// drops the capture even when there is no current view.
void Capture() {
    if (AView* view = CurrentView) {
        plat::SetCapture(view);
        view->ConfineCursor();
    }
}

void Release() {
    plat::ReleaseCapture();
    if (AView* view = CurrentView) {
        view->ReleaseCursor();
    }
}

}  // namespace

DragRectTool::DragRectTool() {
    kind = kDragRectKind;
    state = kAtRest;
}

DragRectTool::~DragRectTool() {
    band_.reset();
    ZASSERT(kind != 0);
    SetPrompt("");
    SetStatusText("");
}

std::string DragRectTool::RectStatusText(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    char text[160];
    // Taking the smaller and larger coordinates names the corners correctly whichever way the band
    // was pulled. The format pads each number to five characters and also cuts it there, so
    // 1234.56 appears as "1234.", and the line keeps a fixed length within the buffer.
    std::snprintf(text, sizeof text,
                  "Lower left Corner (%5.5s,%5.5s), Upper right Corner (%5.5s,%5.5s)",
                  Coordinate(std::min(x1, x2)).c_str(), Coordinate(std::min(y1, y2)).c_str(),
                  Coordinate(std::max(x1, x2)).c_str(), Coordinate(std::max(y1, y2)).c_str());
    return text;
}

void DragRectTool::ShowRectPrompt() {
    SetPromptId(kPrompt);
}

void DragRectTool::ShowRectStatus() {
    SetStatusText(RectStatusText(x1_, y1_, x2_, y2_));
}

bool DragRectTool::OnLButtonDown(const AppPoint& point, bool inside) {
    if (!inside) {
        return true;
    }
    Capture();
    // Destroying the old band erases it, so its frame is gone before the new one is drawn.
    band_.reset();
    x1_ = x2_ = point.x;
    y1_ = y2_ = point.y;
    band_ = std::make_unique<DragRect>(point.x, point.y, kBandColour, kBandStyle);
    ShowRectPrompt();
    ShowRectStatus();
    state = kDraggingCorner;
    return true;
}

bool DragRectTool::OnMouseMove(const AppPoint& point, bool buttonDown, int32_t inside) {
    if (!buttonDown || inside == 0 || state != kDraggingCorner) {
        return false;
    }
    x2_ = point.x;
    y2_ = point.y;
    if (band_ != nullptr) {
        band_->MoveCorner(point.x, point.y);
    }
    ShowRectPrompt();
    ShowRectStatus();
    return true;
}

bool DragRectTool::OnLButtonUp(const AppPoint& point, bool inside) {
    if (!inside) {
        // A release outside ends the drag with the corner the last accepted move recorded; this
        // point is ignored.
        if (state == kDraggingCorner) {
            Release();
            state = kAtRest;
        }
        return false;
    }
    Release();
    x2_ = point.x;
    y2_ = point.y;
    if (band_ != nullptr) {
        band_->MoveCorner(point.x, point.y);
    }
    ShowRectPrompt();
    ShowRectStatus();
    state = kAtRest;
    return true;
}

bool DragRectTool::OnRButtonUp(const AppPoint&, bool inside) {
    if (!inside) {
        return false;
    }
    Release();
    // Only the fields are sorted; the band keeps its anchor. A drag from (50, 10) to (20, 40)
    // becomes (20, 10) to (50, 40).
    if (x1_ > x2_) {
        std::swap(x1_, x2_);
    }
    if (y1_ > y2_) {
        std::swap(y1_, y2_);
    }
    ShowRectPrompt();
    ShowRectStatus();
    state = kAtRest;
    return true;
}

bool DragRectTool::SetRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    band_ = std::make_unique<DragRect>(x1, y1, kBandColour, kBandStyle);
    // The new band has no extent yet; it was shown by its constructor, which MoveCorner needs
    // before it will stretch it.
    band_->MoveCorner(x2, y2);
    ShowRectPrompt();
    ShowRectStatus();
    return true;
}

bool DragRectTool::WantsSnap() {
    return CurrentView != nullptr && IsAppCursorVisible();
}

void DragRectTool::Suspend() {
    Tool::Suspend();
    if (band_ != nullptr) {
        band_->Hide();
        band_->MarkNotDrawn();
    }
}

void DragRectTool::Resume() {
    Tool::Resume();
    if (band_ != nullptr) {
        // Show draws only while the band counts as not drawn, so a Resume without a Suspend before
        // it does not erase the band.
        band_->Show();
    }
}
